// QuestionBarModel (see question_bar_model.h).
#include "client/exam/question_bar_model.h"

#include <optional>

namespace {

// The time and paper the bar starts from, and the notice when the row could not be read.
struct BarStart {
  int timeLeft = 0;
  std::string papers;
  std::string notice;
};

// The login has just read or written this row; when it cannot be read now, what the login found
// stands in for it, never an exam without time or questions.
BarStart ReadStart(ExamStore& store, const ExamCandidate& candidate) {
  BarStart start{candidate.examSeconds, candidate.papers, {}};
  const auto read = store.FindCandidate(candidate.examCode);
  if (!read) {
    start.notice = kReadFailedNotice + read.error().message;
  } else if (*read) {
    start.timeLeft = (*read)->timeLeft;
    start.papers = (*read)->papers;
  }
  return start;
}

// A module name that cannot be read shows as none.
std::string ModuleNameOf(ExamStore& store, const std::string& moduleId) {
  const std::optional<int> id = ParseId(moduleId);
  if (!id) return {};
  return store.ModuleName(*id).value_or(std::nullopt).value_or(std::string());
}

// A question file that cannot be looked up says so in its tab.
QuestionSource QuestionOf(ExamStore& store, const std::string& paperId,
                          const std::string& programFolder,
                          const QuestionBarModel::FileExists& exists) {
  const std::optional<int> id = ParseId(paperId);
  base::Result<std::optional<std::string>> file = std::optional<std::string>();
  if (id) file = store.PaperFile(*id);
  const std::string name = file ? file->value_or(std::string()) : std::string();
  QuestionSource source = QuestionSourceFor(programFolder, name, exists);
  if (!file) source.text = kReadFailedNotice + file.error().message;
  return source;
}

std::vector<QuestionBarTab> ReadTabs(ExamStore& store, const std::string& papers,
                                     const std::string& programFolder,
                                     const QuestionBarModel::FileExists& exists) {
  std::vector<QuestionBarTab> tabs;
  for (const PaperTab& paper : PaperTabs(papers)) {
    QuestionBarTab tab;
    tab.kind = paper.kind;
    tab.caption = ModuleNameOf(store, paper.moduleId);
    if (paper.kind == PaperTab::Kind::Question) {
      tab.caption = ModuleTabLabel(tab.caption);
      tab.controlId = paper.controlId;
      tab.question = QuestionOf(store, paper.paperId, programFolder, exists);
    }
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

}  // namespace

QuestionBarModel QuestionBarModel::Read(ExamStore& store, const ExamCandidate& candidate,
                                        const std::string& programFolder, const FileExists& exists,
                                        ExamCountdown::Clock clock) {
  BarStart start = ReadStart(store, candidate);
  ExamCountdown countdown(candidate.studentFolder, start.timeLeft, std::move(clock));
  return QuestionBarModel(store, candidate.examCode, std::move(start.notice), std::move(countdown),
                          ReadTabs(store, start.papers, programFolder, exists));
}

QuestionBarModel::QuestionBarModel(ExamStore& store, std::string examCode, std::string notice,
                                   ExamCountdown countdown, std::vector<QuestionBarTab> tabs)
    : store_(store),
      examCode_(std::move(examCode)),
      notice_(std::move(notice)),
      countdown_(std::move(countdown)),
      tabs_(std::move(tabs)) {}

CountdownStep QuestionBarModel::Tick() {
  CountdownStep step = countdown_.Tick();
  if (step.saveTimeLeft) {
    // A busy database is tried again at the next save; meanwhile the notice says so.
    const base::Status saved = store_.SaveTimeLeft(examCode_, step.remaining);
    notice_ = saved ? std::string() : kSaveFailedNotice + saved.error().message;
  }
  return step;
}
