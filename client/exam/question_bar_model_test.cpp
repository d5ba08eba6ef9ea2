// Tests of the question bar's model: tabs, captions and questions from the store, the fallbacks
// of a failed read, and the countdown's saves with the notice line.
#include "client/exam/question_bar_model.h"

#include <gtest/gtest.h>

#include <set>

#include "client/testing/fake_exam_store.h"
#include "client/testing/manual_clock.h"

namespace {

const std::string kProgram = "C:\\KIRV\\";
const std::string kQuestion = kProgram + "\\Data\\Paper\\w1.rtf";
const std::string kFailure = "Description: database is locked\r\n";

// A tab as one line: kind, caption, control id and what its view shows.
std::string Describe(const QuestionBarTab& tab) {
  if (tab.kind == PaperTab::Kind::SingleChoice) return "S " + tab.caption;
  const QuestionSource& q = tab.question;
  return "Q" + std::to_string(tab.controlId) + " " + tab.caption + " " +
         (q.kind == QuestionSource::Kind::File ? q.path : q.text);
}

class QuestionBarModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.modules[0] = {"单选题", true};
    store_.modules[2] = {"文字处理", true};
    store_.modules[3] = {"电子表格", true};
    store_.AddPaper(2, 1, "", 0, "w1.rtf");
    store_.AddPaper(3, 2, "", 0, "gone.rtf");
    store_.AddPaper(3, 3, "", 0, "");
    store_.AddPaper(9, 4, "", 0, "w1.rtf");
  }
  QuestionBarModel Read(const ExamCandidate& candidate) {
    return QuestionBarModel::Read(
        store_, candidate, kProgram, [](const std::string& p) { return p == kQuestion; },
        clock_.Fn());
  }
  std::vector<std::string> Tabs(const QuestionBarModel& model) {
    std::vector<std::string> out;
    for (const QuestionBarTab& tab : model.Tabs()) out.push_back(Describe(tab));
    return out;
  }

  FakeExamStore store_;
  ManualClock clock_;
  ExamCandidate candidate_{"0101", "未知", kProgram + "0101\\", 2700, "2-1"};
};

TEST_F(QuestionBarModelTest, TabsCaptionsAndQuestionsFromTheStore) {
  store_.stu["0101"].timeLeft = 1500;
  store_.stu["0101"].papers = "2-1|0-q1,q2|3-2|3-3|9-4|2-x";
  const QuestionBarModel model = Read(candidate_);
  const std::vector<std::string> expected = {
      "Q1 文字处理 " + kQuestion, "S 单选题",
      "Q2 电子表格 找不到题签",   "Q3 电子表格 无题签",
      "Q4 未知模块 " + kQuestion, "Q5 文字处理 无题签",
  };
  EXPECT_EQ(Tabs(model), expected);
  EXPECT_EQ(model.Remaining(), 1500);
  EXPECT_EQ(model.InitialCaption(), "考生目录: " + kProgram + "0101\\ 时间: 25 分钟");
  EXPECT_EQ(model.Notice(), "");
}

// Each failing read falls back without leaving the candidate without time or questions.
TEST_F(QuestionBarModelTest, FailedReadsFallBack) {
  struct Case {
    const char* failing;
    int remaining;
    std::vector<std::string> tabs;
    std::string notice;
  } cases[] = {
      {"FindCandidate",
       2700,
       {"Q1 文字处理 " + kQuestion},
       std::string(kReadFailedNotice) + kFailure},
      {"ModuleName", 600, {"S ", "Q1 未知模块 " + kQuestion}, ""},
      {"PaperFile",
       600,
       {"S 单选题", "Q1 文字处理 " + std::string(kReadFailedNotice) + kFailure},
       ""},
  };
  for (const Case& c : cases) {
    store_.stu["0101"].timeLeft = 600;
    store_.stu["0101"].papers = "0-q1|2-1";
    store_.failing = {c.failing};
    const QuestionBarModel model = Read(candidate_);
    EXPECT_EQ(Tabs(model), c.tabs) << c.failing;
    EXPECT_EQ(model.Remaining(), c.remaining) << c.failing;
    EXPECT_EQ(model.Notice(), c.notice) << c.failing;
  }
}

// A row that is not there (yet) leaves what the login found.
TEST_F(QuestionBarModelTest, NoRowKeepsTheLoginsTimeAndPaper) {
  const QuestionBarModel model = Read(candidate_);
  EXPECT_EQ(Tabs(model), std::vector<std::string>{"Q1 文字处理 " + kQuestion});
  EXPECT_EQ(model.Remaining(), 2700);
  EXPECT_EQ(model.Notice(), "");
}

// A due save is written; a failed one sets the notice and the next that goes through clears it.
// The notice of a failed read stays until the first save.
TEST_F(QuestionBarModelTest, TicksSaveAndKeepTheNotice) {
  store_.failing = {"FindCandidate"};
  candidate_.examSeconds = 25;
  QuestionBarModel model = Read(candidate_);
  store_.failing.clear();
  store_.stu["0101"].timeLeft = 25;
  clock_.Advance(1);
  EXPECT_FALSE(model.Tick().saveTimeLeft);
  EXPECT_EQ(model.Notice(), kReadFailedNotice + kFailure);

  store_.failing = {"SaveTimeLeft"};
  clock_.Advance(4);
  EXPECT_TRUE(model.Tick().saveTimeLeft);  // 20
  EXPECT_EQ(model.Notice(), kSaveFailedNotice + kFailure);
  EXPECT_EQ(store_.stu["0101"].timeLeft, 25);

  store_.failing.clear();
  clock_.Advance(3);
  EXPECT_FALSE(model.Tick().saveTimeLeft);  // 17
  EXPECT_FALSE(model.Notice().empty());
  clock_.Advance(7);
  EXPECT_TRUE(model.Tick().saveTimeLeft);  // 10
  EXPECT_EQ(model.Notice(), "");
  EXPECT_EQ(store_.stu["0101"].timeLeft, 10);

  clock_.Advance(30);
  const CountdownStep last = model.Tick();
  EXPECT_TRUE(last.timeUp);
  EXPECT_TRUE(model.IsOver());
  EXPECT_EQ(store_.stu["0101"].timeLeft, 0);
  EXPECT_EQ(store_.writes.back(), "time 0101 0");
}

}  // namespace
