// Appending a Log row through an empty updatable recordset, as every logged action does.
#include "netdb/action_log.h"

#include <string>

namespace netdb {
namespace {

std::string LocalText(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char buffer[32];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, n);
}

}  // namespace

base::Status LogAction(CAdoConnection& connection, std::string_view action,
                       std::string_view parameter, std::time_t when) {
  const std::string date = LocalText(when, "%Y-%m-%d");
  const std::string time = LocalText(when, "%H:%M:%S");
  RecordsetPtr rs;
  KIRV_TRY(connection.OpenRecordset(rs, "Select * From Log where ID is NULL"));
  const auto text = [](std::string_view s) { return ado::Variant::String(std::string(s)); };
  const bool stored = rs->AddNew() && rs->SetValue("Action", text(action)) &&
                      rs->SetValue("Parameter", text(parameter)) &&
                      rs->SetValue("Date", text(date)) && rs->SetValue("Time", text(time)) &&
                      rs->Update();
  base::Status result = base::Ok();
  if (!stored) {
    result = connection.Failure("the Log row was not stored");
    rs->CancelUpdate();
  }
  CAdoConnection::ReleaseRecordset(rs);
  return result;
}

base::Status LogAction(CAdoConnection& connection, std::string_view action,
                       std::string_view parameter) {
  return LogAction(connection, action, parameter, std::time(nullptr));
}

}  // namespace netdb
