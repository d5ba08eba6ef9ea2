// The operation-record list and report.
#include "browsim/panes/action_log_view.h"

#include "browsim/core/database_calls.h"
#include "browsim/core/record_fields.h"

namespace browsim::panes {

// The number field is the row's position counted from 0, not its ID. time keeps only what follows
// the date: a value formatted as "YYYY-MM-DD hh:mm:ss" gives "hh:mm:ss" from index 11. It stays ""
// when Time is missing or not a valid date-time.
std::vector<ActionLogRow> ReadActionLog(BrowserHost& host) {
  std::vector<ActionLogRow> rows;
  RecordsetPtr rs;
  if (base::Status opened =
          OpenRecordsetOrShowError(host.Database(), rs, "Select * From Log order by ID");
      !opened) {
    host.ReportFailure("网络数据库无法读取操作记录: " + opened.error().message);
    return rows;
  }
  for (; !rs->IsEOF(); rs->MoveNext()) {
    ActionLogRow row{std::to_string(rows.size()), FieldText(rs, "Action"),
                     FieldText(rs, "Parameter"), ""};
    ado::Variant value;
    if (rs->GetValue("Time", value)) {
      const ado::DateTime time = ado::VariantToDateTime(value);
      const std::string text = time.Format();  // "%Y-%m-%d %H:%M:%S"
      if (time.valid && text.size() > 11) row.time = text.substr(11);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The report starts with the candidate name, the folder name and a title, then an 89-dash rule.
// Each row then adds its four tab-separated fields, CRLF and another rule, so an empty list gives
// the header and one rule.
std::string ActionLogReport(const netdb::PathGlobals& globals,
                            const std::vector<ActionLogRow>& rows) {
  const std::string rule = std::string(89, '-') + "\r\n";
  std::string report = globals.CandidateName + " " + globals.StudentFolderName +
                       " 网络部分的系统操作记录\r\n" + rule;
  for (const ActionLogRow& row : rows)
    report +=
        row.number + "\t" + row.action + "\t" + row.parameter + "\t" + row.time + "\r\n" + rule;
  return report;
}

}  // namespace browsim::panes
