// CAdoRecordSet on an exam database made from the schema: the reading rules, counts and
// positions, adding rows, and values that must stay data.
#include "client/store/db/ado_record_set.h"

#include <gtest/gtest.h>

#include "client/store/db/exam_database.h"
#include "client/testing/temp_folder.h"
#include "platform/win/message_box.h"

namespace {

class RecordSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const base::Status created = CreateExamDatabase(tmp_.Windows("kirv.mdb"));
    ASSERT_TRUE(created) << created.error().message;
    // The database is opened directly; rs_ is then bound to it, and the tests query through rs_.
    ASSERT_TRUE(db_.OpenJet(tmp_.Windows("kirv.mdb"), "kestrelqu"));
    const char* rows[] = {
        ("insert into [Stu](examcode,Name,State,timeleft,scoreok) values "
         "('0101020301','Ann',1,600,1)"),
        "insert into [Stu](examcode,Name,State,timeleft) values ('0101020302','Bob',0,0)",
        "insert into [Stu](examcode,Name,State,timeleft,Score) values ('AbC','Cy',10,30,'1-80')",
        "insert into [Module](ModuleID,Name,Enabled) values (0,'单选',true),(2,'Word',false)",
    };
    for (const char* sql : rows) ASSERT_TRUE(db_.Execute(sql)) << db_.GetLastError();
    rs_.SetConnection(&db_);
  }
  TempFolder tmp_;
  CAdoConnection db_;
  CAdoRecordSet rs_;
};

// The three spellings match the one 'AbC' row, and the field name is matched without case too
// ("NAME").
TEST_F(RecordSetTest, ExamCodesCompareWithoutCase) {
  for (const char* code : {"abc", "ABC", "AbC"}) {
    ASSERT_TRUE(rs_.Open("select * from [Stu] where examcode=?", {SqlText(code)}));
    EXPECT_EQ(rs_.GetRecordCount(), 1) << code;
    std::string name;
    EXPECT_TRUE(rs_.GetString("NAME", name));
    EXPECT_EQ(name, "Cy");
  }
}

TEST_F(RecordSetTest, QuoteInAnExamCodeIsData) {
  ASSERT_TRUE(
      db_.Execute("insert into [Stu](examcode,Name,State,timeleft,papers) values (?,?,1,?,?)",
                  {SqlText("O'Neil"), SqlText("未知"), SqlInt(2700), SqlText("1-3|2-5")}))
      << db_.GetLastError();
  // The lower-case 'o'neil' reaches the row inserted as O'Neil, and the quoted papers text is
  // stored exactly as given.
  ASSERT_TRUE(db_.Execute("update [stu] set State=1,timeleft=?,papers=? where examcode = ?",
                          {SqlInt(60), SqlText("x' or '1'='1"), SqlText("o'neil")}));
  ASSERT_TRUE(rs_.Open("Select * from [Stu] where State<>0 And examcode=?", {SqlText("O'NEIL")}));
  ASSERT_EQ(rs_.GetRecordCount(), 1);
  std::string papers;
  int timeleft = -1;
  EXPECT_TRUE(rs_.GetString("Papers", papers));
  EXPECT_TRUE(rs_.GetInt("timeleft", timeleft));
  EXPECT_EQ(papers, "x' or '1'='1");
  EXPECT_EQ(timeleft, 60);
  ASSERT_TRUE(rs_.Open("select * from stu"));
  // The three setup rows plus O'Neil make 4: the update changed a row but added none.
  EXPECT_EQ(rs_.GetRecordCount(), 4);
}

TEST_F(RecordSetTest, GetBoolOnYesNoVersusIntegerColumns) {
  ASSERT_TRUE(rs_.Open("select * from [Stu] where examcode=?", {SqlText("0101020301")}));
  struct Case {
    const char* field;
    bool ok;
    bool value;
  } cases[] = {{"scoreok", true, true},
               {"sendok", true, false},
               {"State", true, false},
               {"timeleft", true, false},
               {"nosuch", false, false}};
  for (const auto& c : cases) {
    // It starts at the opposite of the expected value, so each case shows GetBool wrote its
    // output, even on failure.
    bool value = !c.value;
    EXPECT_EQ(rs_.GetBool(c.field, value).has_value(), c.ok) << c.field;
    EXPECT_EQ(value, c.value) << c.field;
  }
  ASSERT_TRUE(rs_.Open("select * from [Module] where Enabled order by ModuleID"));
  // Only module 0 has Enabled true, so the filter keeps one row.
  EXPECT_EQ(rs_.GetRecordCount(), 1);
}

TEST_F(RecordSetTest, GetIntOfAFieldNotSelected) {
  ASSERT_TRUE(rs_.Open("select Name from [Stu] where examcode='AbC'"));
  int value = 99;
  // State is not in the selection, so the read fails and the output is reset to 0 rather than left
  // at 99.
  EXPECT_FALSE(rs_.GetInt("State", value));
  EXPECT_EQ(value, 0);
  ASSERT_TRUE(rs_.Open("select State from [Stu] where examcode='AbC'"));
  EXPECT_TRUE(rs_.GetInt("state", value));
  EXPECT_EQ(value, 10);
}

TEST_F(RecordSetTest, GetStringPastTheEndLeavesTheText) {
  ASSERT_TRUE(rs_.Open("select * from [Stu] where examcode='AbC'"));
  std::string text;
  ASSERT_TRUE(rs_.GetString("Score", text));
  EXPECT_EQ(text, "1-80");
  // The result has one row, so one move reaches the end; a read there fails with the text kept,
  // and a further move fails.
  ASSERT_TRUE(rs_.MoveNext());
  ASSERT_TRUE(rs_.IsEOF());
  text = "kept";
  EXPECT_FALSE(rs_.GetString("Score", text));
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(rs_.MoveNext());

  // Null text reads as "".
  ASSERT_TRUE(rs_.Open("select * from [Stu] where examcode='0101020302'"));
  // Bob's Papers was never set, so the null reads as "".
  EXPECT_TRUE(rs_.GetString("Papers", text));
  EXPECT_EQ(text, "");
}

TEST_F(RecordSetTest, ClosedRecordsetSaysTheDatabaseMayBeGone) {
  // The capture records any message box, which shows that the recordset reports errors without
  // showing them.
  win::MessageCapture capture;
  std::string text = "kept";
  // rs_ was bound but never opened, so the read gives kDatabaseMayBeGone with adErrObjectClosed
  // and leaves the text as it was.
  const base::Status read = rs_.GetString("Name", text);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().message, "数据库可能已经断开,\r\n请重新连接、然后重试.");
  EXPECT_EQ(read.error().code, ado::adErrObjectClosed);
  EXPECT_EQ(text, "kept");

  // Not open: at end, no count, nothing to move, closing is no failure.
  EXPECT_TRUE(rs_.IsEOF());
  EXPECT_TRUE(rs_.Close());
  EXPECT_EQ(rs_.GetRecordCount(), -1);
  EXPECT_FALSE(rs_.MoveFirst());
  bool b = true;
  int i = 5;
  EXPECT_FALSE(rs_.GetBool("scoreok", b));
  EXPECT_FALSE(rs_.GetInt("State", i));
  // GetBool and GetInt reset their outputs before the open check, so a closed recordset still
  // leaves false and 0.
  EXPECT_FALSE(b);
  EXPECT_EQ(i, 0);
  // The caller decides what the person sees.
  EXPECT_TRUE(capture.Shown().empty());
}

TEST_F(RecordSetTest, OpenNeedsAConnectionAndAStatement) {
  CAdoRecordSet unbound;
  EXPECT_FALSE(unbound.Open("select * from Stu"));
  // No statement is stored yet, so an empty text fails.
  EXPECT_FALSE(rs_.Open(""));
  // Only Ann has State 1 (Bob has 0, Cy has 10), so the count is 1.
  ASSERT_TRUE(rs_.Open("select * from Stu where State=?", {SqlInt(1)}));
  EXPECT_EQ(rs_.GetRecordCount(), 1);
  ASSERT_TRUE(rs_.Open());  // the stored statement with its parameters
  EXPECT_EQ(rs_.GetRecordCount(), 1);
  // The failed open carries the provider's text, which names the table; the earlier result was
  // closed first, so nothing stays open.
  const base::Status failed = rs_.Open("select * from NoTable");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("NoTable"), std::string::npos) << failed.error().message;
  EXPECT_FALSE(rs_.IsOpen());
  EXPECT_NE(db_.GetLastError(), "");
}

TEST_F(RecordSetTest, CountAndPositionOfAForwardCursorByWalking) {
  // The three numbers are the options, the cursor type and the lock type; as the test's name says,
  // the count here is reached by walking the rows.
  ASSERT_TRUE(rs_.Open("select * from [Stu] order by examcode", 1, 0, 1));
  ASSERT_TRUE(rs_.MoveNext());
  EXPECT_EQ(rs_.GetAbsolutePosition(), 2);
  EXPECT_EQ(rs_.GetRecordCount(), 3);
  EXPECT_EQ(rs_.GetAbsolutePosition(), 2);  // back where it was
  ASSERT_TRUE(rs_.Open("select * from [Stu] order by examcode"));
  EXPECT_EQ(rs_.GetRecordCount(), 3);
  // Ordered by examcode, the rows are 0101020301, 0101020302 and AbC, so position 3 is AbC;
  // position 0 holds no row.
  ASSERT_TRUE(rs_.SetAbsolutePosition(3));
  std::string code;
  ASSERT_TRUE(rs_.GetString("examcode", code));
  EXPECT_EQ(code, "AbC");
  EXPECT_FALSE(rs_.SetAbsolutePosition(0));
}

TEST_F(RecordSetTest, AddNewUpdateRoundTrip) {
  // No 0202 row exists, so the recordset starts at its end, and AddNew adds to an empty result.
  ASSERT_TRUE(rs_.Open("select * from [stu] where examcode = ?", {SqlText("0202")}));
  ASSERT_TRUE(rs_.IsEOF());
  ASSERT_TRUE(rs_.AddNew());
  EXPECT_EQ(rs_.GetEditMode(), ado::adEditAdd);
  ASSERT_TRUE(rs_.SetString("examcode", "0202"));
  ASSERT_TRUE(rs_.SetString("Name", "张三"));
  // The empty Room is stored as null and reads back as "", and the text "100" given for State
  // reads back as the integer 100.
  ASSERT_TRUE(rs_.SetString("Room", ""));
  ASSERT_TRUE(rs_.SetValue("State", SqlText("100")));
  ASSERT_TRUE(rs_.SetValue("sendok", SqlInt(1)));
  ASSERT_TRUE(rs_.Update());
  EXPECT_EQ(rs_.GetEditMode(), ado::adEditNone);

  CAdoRecordSet check;
  check.SetConnection(&db_);
  ASSERT_TRUE(check.Open("select * from [Stu] where examcode='0202'"));
  std::string name, room = "x";
  int state = 0;
  bool sendok = false;
  EXPECT_TRUE(check.GetString("name", name));
  EXPECT_TRUE(check.GetString("room", room));
  EXPECT_TRUE(check.GetInt("state", state));
  EXPECT_TRUE(check.GetBool("sendok", sendok));
  EXPECT_EQ(name, "张三");
  EXPECT_EQ(room, "");
  EXPECT_EQ(state, 100);
  EXPECT_TRUE(sendok);

  // A failing update (duplicate key) is cancelled and reported.
  ASSERT_TRUE(rs_.AddNew());
  // 'abc' equals the existing 'AbC' without case, so the store fails as a duplicate; Update
  // cancels the pending row, and the connection keeps the provider's error.
  ASSERT_TRUE(rs_.SetString("examcode", "abc"));
  const base::Status stored = rs_.Update();
  ASSERT_FALSE(stored);
  EXPECT_FALSE(stored.error().message.empty());
  EXPECT_EQ(rs_.GetEditMode(), ado::adEditNone);
  EXPECT_NE(db_.GetLastError(), "");
}

}  // namespace
