// What the question bar shows, without a window: the tabs of the candidate's paper with their
// captions and questions, the countdown, and the notice line. Everything is read from the exam
// store once, when the bar is made; where a read fails the bar falls back rather than leave the
// candidate without time or questions: the time and paper the login found stand in for a row
// that cannot be read, a module name that cannot be read shows as none, and a question file that
// cannot be looked up says so in its tab. Each tick of the countdown writes the time left when
// it is due and keeps the notice line telling of a failed read or save.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/exam/countdown.h"
#include "client/exam/exam_session.h"
#include "client/exam/paper_tabs.h"
#include "client/store/exam_store.h"

// What the notice line says when the database fails the bar.
inline constexpr const char* kReadFailedNotice = "读取考试数据库发生错误:";
inline constexpr const char* kSaveFailedNotice =
    "剩余时间没有保存到考试数据库，下次保存时再试；如一直出现请通知监考教师。";

struct QuestionBarTab {
  PaperTab::Kind kind = PaperTab::Kind::Question;
  std::string caption;
  int controlId = 0;        // the question view's id (1, 2, ... in paper order); 0 otherwise
  QuestionSource question;  // what a question view shows; unused for the single-choice page
};

class QuestionBarModel {
 public:
  using FileExists = std::function<bool(const std::string& path)>;

  // Reads the candidate's row, the module names and the question files of his paper.
  static QuestionBarModel Read(ExamStore& store, const ExamCandidate& candidate,
                               const std::string& programFolder, const FileExists& exists,
                               ExamCountdown::Clock clock = std::chrono::steady_clock::now);

  const std::vector<QuestionBarTab>& Tabs() const { return tabs_; }
  // Empty while the last read or save went through.
  const std::string& Notice() const { return notice_; }
  std::string InitialCaption() const { return countdown_.InitialCaption(); }

  // One second of the countdown; a save that is due is written here. A failed save only sets
  // the notice: the countdown goes on and the next save tries again.
  CountdownStep Tick();
  int Remaining() const { return countdown_.Remaining(); }
  bool IsOver() const { return countdown_.IsOver(); }

 private:
  QuestionBarModel(ExamStore& store, std::string examCode, std::string notice,
                   ExamCountdown countdown, std::vector<QuestionBarTab> tabs);

  ExamStore& store_;
  std::string examCode_;
  std::string notice_;
  ExamCountdown countdown_;
  std::vector<QuestionBarTab> tabs_;
};
