// The exam store's statements on a real exam database: the exam screen's reads and writes, the
// login dialog's lists, and every statement failing, not answering "no row", without a database.
#include "client/store/ado_exam_store.h"

#include <gtest/gtest.h>

#include <chrono>

#include "client/store/db/ado_record_set.h"
#include "client/store/db/exam_database.h"
#include "client/testing/temp_folder.h"

namespace {

class AdoExamStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const base::Status created = CreateExamDatabase(tmp.Windows("kirv.mdb"));
    ASSERT_TRUE(created) << created.error().message;
    // Opens with the store's own password; the rows below are written through Connection(), so
    // every later statement meets the same six rows.
    ASSERT_TRUE(store.Open(tmp.Windows("kirv.mdb")));
    // Module 2 is inserted with Enabled -1 and module 3 without Enabled and with an empty name;
    // paper 5 has no AnsFile and paper 4 no PaperFile, which the tests below read back as "" or as
    // a row.
    for (const char* sql :
         {"insert into [Stu](examcode, TimeLeft, Papers) values ('0101', 2700, '2-5|0-a,b')",
          "insert into [Paper](PaperID, ModuleID, Name, PaperFile) values (5, 2, 'W5', 'w5.rtf')",
          "insert into [Paper](PaperID, ModuleID, Name, AnsFile) values (4, 2, 'W4', 'w4.xls*1')",
          "insert into [Module](ModuleID, Name, Enabled) values (2, '文字处理', -1)",
          "insert into [Module](ModuleID, Name) values (3, '')",
          "insert into [Group](GroupID, Name, Modules) values (7, '综合', '2-5')"})
      ASSERT_TRUE(store.Connection().Execute(sql)) << sql;
  }
  void TearDown() override { store.Close(); }
  TempFolder tmp;
  AdoExamStore store;
};

TEST_F(AdoExamStoreTest, ReadsCandidatePaperAndModule) {
  const std::optional<CandidateRecord> row = store.FindCandidate("0101").value();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->examCode, "0101");
  EXPECT_EQ(row->timeLeft, 2700);
  EXPECT_EQ(row->papers, "2-5|0-a,b");
  // The quotes are bound as data, so this text matches no exam code: the answer is an empty
  // optional, not the 0101 row.
  EXPECT_FALSE(store.FindCandidate("0102' or '1'='1").value());
  EXPECT_EQ(store.PaperFile(5).value(), "w5.rtf");
  EXPECT_FALSE(store.PaperFile(6).value());
  EXPECT_EQ(store.ModuleName(2).value(), "文字处理");
  // An empty name is still a found row, so it reads as "" and not as an empty optional; module 9
  // has no row.
  EXPECT_EQ(store.ModuleName(3).value(), "");
  EXPECT_FALSE(store.ModuleName(9).value());
}

TEST_F(AdoExamStoreTest, SavesTheRemainingTimeAndTheEnd) {
  ASSERT_TRUE(store.SaveTimeLeft("0101", 2690));
  EXPECT_EQ(store.FindCandidate("0101").value()->timeLeft, 2690);
  ASSERT_TRUE(store.MarkFinished("0101"));
  // After MarkFinished the started row still carries the papers text the setup stored.
  EXPECT_EQ(store.FindStarted("0101").value(), (StartedRow{1, 0, false, "2-5|0-a,b"}));
}

// The grading's statements: the answer items, the stored score and the acknowledged upload; an
// update that reaches no row is not taken as done.
TEST_F(AdoExamStoreTest, GradingStoresTheScoreAndTheUpload) {
  EXPECT_EQ(store.AnswerFiles(4).value(), "w4.xls*1");
  // Paper 5 exists but has no AnsFile, so its null reads as ""; paper 6 has no row, so the
  // optional is empty.
  EXPECT_EQ(store.AnswerFiles(5).value(), "");
  EXPECT_FALSE(store.AnswerFiles(6).value());
  ASSERT_TRUE(store.StoreScore("0101", "AAABAC"));
  ASSERT_TRUE(store.MarkScoreSent("0101"));
  CAdoRecordSet rs;
  rs.SetConnection(&store.Connection());
  ASSERT_TRUE(rs.Open("select scoreok, sendok, score from [Stu] where examcode='0101'"));
  bool scoreOk = false, sendOk = false;
  std::string score;
  ASSERT_TRUE(rs.GetBool("scoreok", scoreOk));
  ASSERT_TRUE(rs.GetBool("sendok", sendOk));
  ASSERT_TRUE(rs.GetString("score", score));
  EXPECT_TRUE(scoreOk);
  EXPECT_TRUE(sendOk);
  EXPECT_EQ(score, "AAABAC");
  // No 0102 row exists, so UpdateRow finds no row changed and the score and the upload mark both
  // fail.
  EXPECT_FALSE(store.StoreScore("0102", "AAAB"));
  EXPECT_FALSE(store.MarkScoreSent("0102"));
}

TEST_F(AdoExamStoreTest, ListsOfTheLoginDialog) {
  EXPECT_EQ(store.GroupList().value(), (std::vector<ListEntry>{{7, "综合"}}));
  // Only module 2 is listed: module 3 was inserted without Enabled.
  EXPECT_EQ(store.ModuleList().value(), (std::vector<ListEntry>{{2, "文字处理"}}));
  // Paper 4 comes before paper 5 although 5 was inserted first; a module with no papers gives an
  // empty list, not an error.
  EXPECT_EQ(store.PaperList(2).value(), (std::vector<ListEntry>{{4, "W4"}, {5, "W5"}}));
  EXPECT_TRUE(store.PaperList(3).value().empty());
}

// Another program holds the database: the countdown's save gives up at once (and succeeds at a
// later save), a read fails after the usual wait; neither answers "no row".
TEST_F(AdoExamStoreTest, LockedDatabaseFailsQuicklyForTheSaves) {
  CAdoConnection other;
  ASSERT_TRUE(other.OpenJet(tmp.Windows("kirv.mdb")));
  ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
  const auto start = std::chrono::steady_clock::now();
  const base::Status saved = store.SaveTimeLeft("0101", 2680);
  // Finishing in under half of kBusyWaitMs (1000 ms) shows the save used the short kSaveBusyWaitMs
  // wait and not the usual one.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kBusyWaitMs / 2));
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().message.find("locked"), std::string::npos) << saved.error().message;
  // The reads fail as errors while the lock is held; an empty optional here would wrongly say the
  // candidate has no row.
  EXPECT_FALSE(store.FindStarted("0101"));
  EXPECT_FALSE(store.FindCandidate("0101"));
  ASSERT_TRUE(other.Execute("ROLLBACK"));
  ASSERT_TRUE(store.SaveTimeLeft("0101", 2670));
  EXPECT_EQ(store.FindCandidate("0101").value()->timeLeft, 2670);
}

// Open fails on the missing file, so the recordsets stay unbound and each statement below returns
// an error; the save's message must be non-empty so the caller has text to show.
TEST(AdoExamStore, WithoutADatabaseEveryStatementFails) {
  TempFolder tmp;
  AdoExamStore store;
  EXPECT_FALSE(store.Open(tmp.Windows("missing.mdb")));
  EXPECT_FALSE(store.ReadConst());
  EXPECT_FALSE(store.FindStarted("0101"));
  EXPECT_FALSE(store.FindCandidate("0101"));
  EXPECT_FALSE(store.ModuleList());
  EXPECT_FALSE(store.AnswerFiles(4));
  EXPECT_FALSE(store.StoreScore("0101", "AAAB"));
  const base::Status saved = store.SaveTimeLeft("0101", 10);
  ASSERT_FALSE(saved);
  EXPECT_FALSE(saved.error().message.empty());
}

}  // namespace
