// The grading dialog's flow (see grading_flow.h).
#include "client/grading/grading_flow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "client/common/system_utils.h"
#include "client/exam/exam_session.h"
#include "client/grading/grading_record.h"
#include "client/grading/score_string.h"
#include "client/grading/score_upload.h"
#include "client/server/server_protocol.h"
#include "platform/base/text.h"
#include "platform/office/common/convert.h"
#include "platform/win/attributes.h"
#include "platform/win/codepage.h"
#include "platform/win/files.h"

namespace {

constexpr std::string_view kCloseDocuments = "请关闭所有打开的文档然后进行评分";
constexpr std::string_view kNoPapers = "无法读取考生抽取试题的数据，尝试退出程序重新评分";
constexpr std::string_view kNoFolder = "考生目录不存在，无法评分，原有成绩保持不变：";
constexpr std::string_view kStillRunning = "以下程序未能结束，无法评分，原有成绩保持不变：\n";
constexpr std::string_view kLeftRunning = "评分后以下程序未能结束：";
constexpr std::string_view kUploadFailed = "成绩更新失败";
constexpr size_t kReasonField = 4;  // of the server's reply to an upload
constexpr int kFullProgress = 100;
constexpr std::string_view kNothingStored = "\n本次评分未保存成绩，原有成绩保持不变。";

// A number the way the C library's text-to-integer conversion reads it, kept within int.
int ToInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Truncated toward zero and kept within int; not a number gives 0.
int Truncate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp<double>(value, INT_MIN, INT_MAX)));
}

}  // namespace

GradingFlow::GradingFlow(ExamSession& session, GradingCandidate candidate, ScoreDlgWindow& window,
                         GradingSystem& system)
    : session_(session), candidate_(std::move(candidate)), window_(window), system_(system) {
  context_.programFolder = session_.ProgramFolder();
  context_.studentFolder = candidate_.studentFolder;
  context_.examCode = candidate_.examCode;
  context_.training = session_.TrainingMode();
  context_.parent = window_.ControlParent();
  state_.autoScore = session_.Settings().Read("KIRV", "AutoScore") == "1";
  state_.autoRestart = session_.Settings().Read("KIRV", "AutoRestart") == "1";
}

void GradingFlow::Refresh() {
  window_.Show(state_);
}

void GradingFlow::ShowPicture(const char* skin) {
  state_.picture = session_.ProgramFolder() + "Skins\\" + skin;
  Refresh();
}

void GradingFlow::Message(const std::string& text) {
  window_.Message(text);
}

void GradingFlow::Line(const std::string& text) {
  state_.lines.push_back(text);
  Refresh();
}

void GradingFlow::StartWordWatchdog() {
  window_.StartTimer(kWatchdogTimer, kWatchdogMs);
}

void GradingFlow::StopWordWatchdog() {
  window_.StopTimer(kWatchdogTimer);
}

std::string GradingFlow::ClipboardText() {
  return system_.ClipboardText();
}

void GradingFlow::OnInitDialog() {
  state_.viewVisible = session_.TrainingMode();
  if (state_.autoScore) {
    countdown_ = kAutoStartSeconds;
    window_.StartTimer(kAutoStartTimer, kAutoStartTickMs);
  }
  ShowPicture("Timer.jpg");
}

void GradingFlow::EnableButtons(bool on) {
  state_.buttonsEnabled = on;
  state_.viewEnabled = on;
  state_.uploadEnabled = !encodedScore_.empty();
  Refresh();
}

void GradingFlow::OnStartGrading() {
  if (busy_) return;
  busy_ = true;
  ShowPicture("Timer.jpg");
  const base::Status stored = GradeAll(candidate_.examCode);
  state_.waitCursor = false;
  ShowPicture(stored ? "ScoreOK.jpg" : "Error.jpg");
  EnableButtons(true);
  busy_ = false;
  const std::string script = session_.ProgramFolder() + "Script\\";
  if (FileExists(script + "score.bat")) RunAndWait(script + "score.bat", script);
}

base::Status GradingFlow::GradeAll(const std::string& examCode) {
  base::Status graded = GradeAndStore(examCode);
  if (!graded) Message(graded.error().message);
  return graded;
}

base::Status GradingFlow::GradeAndStore(const std::string& examCode) {
  if (examCode.empty()) return base::Error{"评哪位考生？"};
  ShowRunBegins();
  KIRV_TRY(SweepBeforeGrading());
  ShowGradingBegins(examCode);
  encodedScore_.clear();
  KIRV_TRY(CheckStudentFolder());
  std::optional<GradingRecord> record = BeginRecord();
  // The controls' files in old formats share one converter for the run: it starts once.
  const office::ConversionRun conversions;
  KIRV_ASSIGN_OR_RETURN(const std::vector<GradedItem> items, ReadPaper(examCode));
  KIRV_ASSIGN_OR_RETURN(const std::vector<ModuleScore> scores, GradePaper(items));
  KIRV_ASSIGN_OR_RETURN(std::string encoded, ScrambledScore(ScoreString(scores), examCode));
  KIRV_TRY(StoreEncodedScore(examCode, std::move(encoded)));
  if (record) FinishTraining(examCode, *record);
  SweepAfterGrading();
  HideStudentFolder();
  return base::Ok();
}

void GradingFlow::ShowRunBegins() {
  EnableButtons(false);
  state_.lines.clear();
  if (state_.autoScore) {
    state_.caption = kCloseDocuments;
    window_.StopTimer(kAutoStartTimer);
  }
}

base::Status GradingFlow::SweepBeforeGrading() {
  Line("正在对 影响评分的进程进行关闭...");
  CloseExplorerWindows();
  // A program still running could write into what is being graded.
  if (const std::vector<win::ProcessEntry> left = KillListedProcesses(); !left.empty())
    return base::Error{std::string(kStillRunning) + ProcessNames(left)};
  return base::Ok();
}

void GradingFlow::ShowGradingBegins(const std::string& examCode) {
  Line("正在对 " + examCode + " 进行评分...");
  Line("");
  state_.progress = 0;
  Refresh();
}

base::Status GradingFlow::CheckStudentFolder() const {
  // Without his folder there is nothing of his to grade: a run would only put zeros over the
  // score he has.
  if (!win::IsFolder(candidate_.studentFolder))
    return base::Error{std::string(kNoFolder) + candidate_.studentFolder};
  return base::Ok();
}

std::optional<GradingRecord> GradingFlow::BeginRecord() {
  if (!context_.training) return std::nullopt;
  GradingRecord record(candidate_.studentFolder);
  if (base::Status begun = record.Begin(); !begun)
    Line("无法写入评分记录：" + begun.error().message);
  return record;
}

base::Result<std::vector<GradedItem>> GradingFlow::ReadPaper(const std::string& examCode) {
  auto row = session_.Store().FindCandidate(examCode);
  if (!row || !*row || (*row)->papers.empty())
    return base::Error{std::string(kNoPapers) + (row ? "" : "\n" + row.error().message)};
  return GradedItems((*row)->papers);
}

base::Result<std::vector<ModuleScore>> GradingFlow::GradePaper(
    const std::vector<GradedItem>& items) {
  std::vector<ModuleScore> scores;
  const int count = static_cast<int>(items.size());
  for (const GradedItem& item : items) {
    KIRV_ASSIGN_OR_RETURN(const int score, GradeItemShown(item));
    scores.push_back({item.moduleId, score});
    state_.progress = kFullProgress * static_cast<int>(scores.size()) / count;
    Refresh();
  }
  Line("");
  Line("所有考试模块评分完成");
  return scores;
}

base::Result<int> GradingFlow::GradeItemShown(const GradedItem& item) {
  auto found = session_.Store().ModuleName(ToInt(item.moduleId));
  const std::string name = found && *found ? **found : "未知模块";
  state_.waitCursor = true;
  const size_t progressLine = state_.lines.size();
  Line("正在对 " + name + " 进行评分...");
  base::Result<int> score = GradeModule(item.moduleId, item.paperId);
  state_.waitCursor = false;
  if (!score) return score;
  state_.lines.erase(state_.lines.begin() + static_cast<long>(progressLine));
  Line(name + " : " + (context_.training ? std::to_string(*score) : "评分完毕"));
  return score;
}

base::Status GradingFlow::StoreEncodedScore(const std::string& examCode, std::string encoded) {
  if (base::Status stored = session_.Store().StoreScore(examCode, encoded); !stored)
    return base::Error{"评分完毕但更新考生成绩记录失败" + stored.error().message};
  encodedScore_ = std::move(encoded);
  return base::Ok();
}

void GradingFlow::SweepAfterGrading() {
  if (const std::vector<win::ProcessEntry> left = KillListedProcesses(); !left.empty())
    Line(std::string(kLeftRunning) + ProcessNames(left));
  CloseExplorerWindows();
}

// Best effort: a folder left visible is no reason to fail a stored score.
void GradingFlow::HideStudentFolder() {
  std::string folder = candidate_.studentFolder;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  if (const uint32_t attributes = win::GetFileAttributes(folder);
      attributes != win::INVALID_FILE_ATTRIBUTES)
    (void)win::SetFileAttributes(folder, attributes | win::FILE_ATTRIBUTE_HIDDEN);
}

base::Result<int> GradingFlow::GradeModule(const std::string& moduleId,
                                           const std::string& paperId) {
  if (moduleId == "0") {
    const base::Result<double> single = GradeSingleChoice(context_, *this, "");
    if (!single) return base::Error{single.error().message + std::string(kNothingStored)};
    return Truncate(*single);
  }
  auto answers = session_.Store().AnswerFiles(ToInt(paperId));
  if (!answers) return base::Error{"评分时读取考试数据库发生错误:" + answers.error().message};
  std::vector<std::string> items;
  SplitString(answers->value_or(""), "|", items);
  const int module = ToInt(moduleId);
  int score = 0;
  for (const std::string& item : items) {
    const size_t star = item.find('*');
    if (star == std::string::npos) continue;  // no weight: the item scores 0
    const double weight = std::strtod(item.c_str() + star + 1, nullptr);
    const base::Result<double> result =
        GradeAnswerItem(module, context_, *this, item.substr(0, star));
    if (!result) return base::Error{result.error().message + std::string(kNothingStored)};
    const int percent = std::clamp(Truncate(*result), 0, 100);
    score = Truncate(weight * percent + score);
  }
  return score;
}

void GradingFlow::FinishTraining(const std::string& examCode, GradingRecord& record) {
  if (base::Status reset = session_.Store().ResetState(examCode); !reset)
    Line("更新考生状态出错:" + reset.error().message);
  for (std::string_view log : kGradingLogs) {
    if (base::Status taken = record.AppendGradingLog(candidate_.studentFolder + std::string(log));
        !taken)
      Line("无法读取评分日志：" + taken.error().message);
  }
  if (base::Status written = record.Finish(); !written) {
    Line("无法写入评分记录：" + written.error().message);
    return;
  }
  Line("评分日志采集完毕,可以点击『查看结果』 按钮查看");
}

std::vector<win::ProcessEntry> GradingFlow::KillListedProcesses() {
  return ::KillListedProcesses(session_.KillProcessList(), system_);
}

void GradingFlow::KillWordProcesses() {
  (void)::KillListedProcesses("winword.exe", system_);
}

void GradingFlow::CloseExplorerWindows() {
  system_.CloseExplorerWindows();
}

void GradingFlow::OnTimer(int id) {
  if (id == kWatchdogTimer) {
    if (system_.WindowExists("docmark")) {
      system_.CloseWindow("docmark");
      KillWordProcesses();
    }
    return;
  }
  if (id != kAutoStartTimer) return;
  --countdown_;
  if (countdown_ <= 0) {
    state_.caption = "考试系统正在评分...";
    window_.StopTimer(kAutoStartTimer);
    Refresh();
    OnStartGrading();
  }
  state_.caption = "请关闭所有打开的文档窗口 - " + std::to_string(countdown_) + " 秒后自动开始评分";
  Refresh();
}

void GradingFlow::WriteSetting(const char* key, bool on) {
  if (!session_.Settings().Write("KIRV", key, on ? "1" : "0"))
    Line(std::string("无法写入设置 ") + key);
}

void GradingFlow::OnAutoScore(bool ticked) {
  state_.autoScore = ticked;
  if (ticked) {
    countdown_ = kAutoStartSeconds;
    window_.StartTimer(kAutoStartTimer, kAutoStartTickMs);
  } else {
    window_.StopTimer(kAutoStartTimer);
    state_.caption = kCloseDocuments;
  }
  WriteSetting("AutoScore", ticked);
  Refresh();
}

void GradingFlow::OnAutoRestart(bool ticked) {
  state_.autoRestart = ticked;
  WriteSetting("AutoRestart", ticked);
  Refresh();
}

bool GradingFlow::UploadScore() {
  const std::string& code = candidate_.examCode;
  if (code.empty() || encodedScore_.empty()) return false;
  state_.caption = "正在上传分数";
  Refresh();
  busy_ = true;
  const bool sent = ::UploadScore(
      session_, code, encodedScore_, [this](const std::string& text) { Line(text); },
      [](const std::vector<std::string>& reply) {
        // The server's reason behind the dialog's own words, or what failed when it gave none.
        const std::string reason = ReplyField(reply, kReasonField);
        return base::Trim(reason).empty() ? RefusalText(reply, kReasonField, kUploadFailed)
                                          : std::string(kUploadFailed) + " " + reason;
      });
  busy_ = false;
  return sent;
}

void GradingFlow::OnUploadAgain() {
  ShowPicture("ScoreOK.jpg");
  ShowPicture(UploadScore() ? "UploadOK.jpg" : "Error.jpg");
}

void GradingFlow::RestartProgram() {
  const std::string& program = session_.ProgramFolder();
  const std::string script = program + "restart.vbs";
  if (!FileExists(script)) {
    const std::string text =
        "Wscript.Sleep 1000\r\nset a=CreateObject(\"Wscript.Shell\")\r\na.run \"" + program +
        "kirv.exe\"\r\n";
    if (base::Status kept =
            win::WriteFileAtomically(script, win::Utf8ToGbk(text), win::FILE_ATTRIBUTE_NORMAL);
        !kept)
      Line("无法写入 restart.vbs：" + kept.error().message);
  }
  if (base::Status started = system_.Restart(program); !started) {
    Message("考试系统无法重新启动：" + started.error().message);
    return;
  }
  window_.EndDialog(1);
}

void GradingFlow::OnViewRecord() {
  const std::string record = candidate_.studentFolder + std::string(kGradingRecordName);
  if (FileExists(record)) system_.Open(record, candidate_.studentFolder);
}
