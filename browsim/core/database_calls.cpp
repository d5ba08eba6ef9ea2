// The browser's database calls and their "ADO Error" box.
#include "browsim/core/database_calls.h"

#include <string>

#include "netdb/action_log.h"
#include "platform/win/message_box.h"

namespace browsim {
namespace {

base::Status ShownIfFailed(base::Status status) {
  if (!status) win::MessageBox("ADO Error: " + status.error().message, "", win::MB_OK);
  return status;
}

}  // namespace

base::Status OpenRecordsetOrShowError(CAdoConnection& db, RecordsetPtr& rs, std::string_view sql,
                                      const SqlParams& params) {
  return ShownIfFailed(db.OpenRecordset(rs, sql, params));
}

base::Status LogActionOrShowError(CAdoConnection& db, std::string_view action,
                                  std::string_view parameter) {
  return ShownIfFailed(netdb::LogAction(db, action, parameter));
}

}  // namespace browsim
