// The General page's rules over the Options, History and Log tables.
#include "browsim/options/general_page.h"

#include <algorithm>

#include "browsim/core/database_calls.h"
#include "browsim/core/record_fields.h"
#include "netdb/action_log.h"
#include "platform/win/message_box.h"

namespace browsim::options {
namespace {

// Only an IDOK answer counts as consent; any other result of the OK/Cancel question box is a
// refusal.
bool Confirmed(std::string_view text, std::string_view caption) {
  return win::MessageBox(text, caption, win::MB_OKCANCEL | win::MB_ICONQUESTION) == win::IDOK;
}

std::string AsciiLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

}  // namespace

GeneralSettings LoadGeneralSettings(BrowserHost& host) {
  GeneralSettings settings;
  RecordsetPtr rs;
  if (base::Status opened = OpenRecordsetOrShowError(host.Database(), rs, "Select * From Options");
      !opened) {
    host.ReportFailure("网络数据库无法读取 Internet 选项: " + opened.error().message);
    return settings;
  }
  // Every row overwrites the previous one, so the last row the recordset yields wins. With no
  // rows, the GeneralSettings defaults are returned as they are.
  for (; !rs->IsEOF(); rs->MoveNext()) {
    settings.startPage = FieldText(rs, "StartPage");
    settings.historyDays = FieldInt(rs, "HistoryReservedDays");
  }
  return settings;
}

bool SaveGeneralSettings(BrowserHost& host, const GeneralSettings& settings) {
  // The action is logged before the write and whatever its outcome, so a refused write still
  // leaves a log row. The function returns true only when both logging and storing succeed.
  const std::string startPage = AsciiLower(settings.startPage);
  const bool logged = host.Log(netdb::action::kSetStartPage, startPage);
  auto& db = host.Database();
  RecordsetPtr rs;
  // Ordered by ID so that the row written is the first one; any later Options rows are left
  // untouched.
  bool stored = OpenRecordsetOrShowError(db, rs, "Select * From Options order by ID").has_value();
  if (stored) {
    // The start page is used at the next start: a missing row would lose it.
    if (rs->IsEOF()) stored = rs->AddNew();
    // The chain stops at the first failing step. historyDays is stored as its decimal text (30
    // gives "30"). CancelUpdate drops a half-made edit so it is not carried into the next write.
    stored = stored && rs->SetValue("StartPage", TextValue(startPage)) &&
             rs->SetValue("HistoryReservedDays", TextValue(std::to_string(settings.historyDays))) &&
             rs->Update();
    if (!stored) rs->CancelUpdate();
  }
  // One report covers both a table that cannot be opened and a write that is refused.
  if (!stored) host.ReportFailure("网络数据库无法写入，起始页未能保存: " + db.Failure("").message);
  return logged && stored;
}

// Nothing is actually deleted. On OK, only the action is logged, with an empty parameter. On
// Cancel, nothing is logged and the result is false.
bool DeleteCookies(BrowserHost& host) {
  return Confirmed("删除 “Temporary Internet Files”文件夹中的所有 Cookies 吗?", "删除 Cookies") &&
         host.Log(netdb::action::kDeleteCookies, "");
}

bool DeleteTemporaryFiles(BrowserHost& host) {
  return Confirmed(
             "是否删除 Internet 临时文件夹中的所有内容?\n您也可以删除本地存储的所有脱机内容。",
             "删除文件") &&
         host.Log(netdb::action::kDeleteTemporaryFiles, "");
}

// After confirmation, History is walked in descending ID order and each row is deleted. The walk
// stops at the first delete that fails, which leaves the remaining rows in place.
bool ClearHistory(BrowserHost& host) {
  bool cleared = false;
  if (Confirmed("是否要让Windows删除您访问的所有网站记录？", "Internet 选项")) {
    const bool logged = host.Log(netdb::action::kClearHistory, "");
    auto& db = host.Database();
    RecordsetPtr rs;
    bool deleted =
        OpenRecordsetOrShowError(db, rs, "Select * From History order by ID desc").has_value();
    for (; deleted && !rs->IsEOF(); rs->MoveNext()) deleted = rs->Delete();
    if (!deleted)
      host.ReportFailure("网络数据库无法写入，历史记录未能清除: " + db.Failure("").message);
    cleared = logged && deleted;
  }
  // The history list is reloaded in every case: after a refusal, after a failed delete, and after
  // success.
  host.LoadHistoryList();
  return cleared;
}

}  // namespace browsim::options
