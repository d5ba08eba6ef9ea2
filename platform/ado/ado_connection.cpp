// CAdoConnection over the ADO layer.
#include "platform/ado/ado_connection.h"

#include <sqlite3.h>

namespace {

// The message each call gives once Release has dropped the underlying connection.
constexpr std::string_view kReleased = "the connection was released";

}  // namespace

// The connection underneath exists from construction; only Release nulls it, and each method
// checks for that before using it.
CAdoConnection::CAdoConnection() : connection_(std::make_unique<ado::Connection>()) {}

CAdoConnection::~CAdoConnection() {
  // Destruction goes through Release, so an open connection is closed before the object goes.
  Release();
}

base::Error CAdoConnection::Failure(std::string_view otherwise) const {
  // Only the first provider error becomes the code and message; the full list stays readable
  // through GetLastError. With no connection or no recorded error, the result holds only
  // `otherwise`.
  if (connection_ && !connection_->Errors().empty()) {
    const ado::Error& first = connection_->Errors().front();
    return base::Error::WithCode(static_cast<int>(first.nativeError), first.description);
  }
  return base::Error::Of(otherwise);
}

base::Status CAdoConnection::Open(const std::string& connectionString, long options) {
  // The argument is stored before the released check. An empty argument reuses the stored string,
  // so Open() after Close reopens the same database.
  if (!connectionString.empty()) connectionString_ = connectionString;
  if (!connection_) return base::Error::Of(kReleased);
  if (connectionString_.empty()) return base::Error::Of("no connection string");
  // An open connection is closed first, so a second Open switches databases instead of failing.
  if (connection_->IsOpen()) connection_->Close();
  if (!connection_->Open(connectionString_, options)) return Failure("cannot open the database");
  return base::Ok();
}

base::Status CAdoConnection::OpenJet(const std::string& path, const std::string& password,
                                     long options) {
  std::string text = "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path;
  if (!password.empty())
    text += ";Persist Security Info=False;Jet OLEDB:Database Password=" + password + ";";
  return Open(text, options);
}

base::Status CAdoConnection::OpenWithLimits(const std::string& connectionString,
                                            const ado::ReadLimits& limits) {
  if (!connection_) return base::Error::Of(kReleased);
  // Unlike Open, the stored string is always replaced, even by an empty one.
  connectionString_ = connectionString;
  if (connection_->IsOpen()) connection_->Close();
  if (!connection_->OpenWithLimits(connectionString_, limits))
    return Failure("cannot open the database");
  return base::Ok();
}

base::Result<RecordsetPtr> CAdoConnection::Execute(const std::string& sql, const SqlParams& params,
                                                   long options, long* recordsAffected) {
  // Zeroed first, so a caller reading the count after a failure sees 0, not a stale value.
  if (recordsAffected) *recordsAffected = 0;
  if (!connection_) return base::Error::Of(kReleased);
  RecordsetPtr rs = connection_->Execute(sql, params, recordsAffected, options);
  if (!rs) return Failure("the statement failed");
  return rs;
}

base::Status CAdoConnection::OpenRecordset(RecordsetPtr& rs, std::string_view sql,
                                           const SqlParams& params) {
  // A null `rs` is created and an open one closed, so one RecordsetPtr serves query after query;
  // after a failed open it stays allocated but closed.
  if (!rs) CreateRecordset(rs);
  CloseRecordset(rs);
  if (!connection_) return base::Error::Of(kReleased);
  if (!rs->Open(sql, *connection_, ado::adOpenStatic, ado::adLockOptimistic, ado::adCmdUnknown,
                params))
    return Failure("the query failed");
  return base::Ok();
}

void CAdoConnection::CreateRecordset(RecordsetPtr& rs) {
  rs = std::make_unique<ado::Recordset>();
}

bool CAdoConnection::IsRecordsetOpen(const RecordsetPtr& rs) {
  return rs && rs->State() == ado::adStateOpen;
}

void CAdoConnection::CloseRecordset(RecordsetPtr& rs) {
  if (IsRecordsetOpen(rs)) rs->Close();
}

void CAdoConnection::ReleaseRecordset(RecordsetPtr& rs) {
  CloseRecordset(rs);
  rs.reset();
}

bool CAdoConnection::IsOpen() const {
  return connection_ && connection_->IsOpen();
}

base::Status CAdoConnection::SetBusyTimeout(int milliseconds) {
  if (!IsOpen()) return base::Error::Of("the database is not open");
  // The data-access layer offers no command time-out yet; the handle it shares takes one.
  const int code = sqlite3_busy_timeout(connection_->Shared()->db, milliseconds);
  // A non-OK code comes back with SQLite's own text for that code.
  if (code != SQLITE_OK) return base::Error::WithCode(code, sqlite3_errstr(code));
  return base::Ok();
}

base::Status CAdoConnection::Close() {
  if (!connection_) return base::Error::Of(kReleased);
  // Nothing to close is no failure.
  if (connection_->IsOpen() && !connection_->Close()) return Failure("cannot close the database");
  return base::Ok();
}

void CAdoConnection::Release() {
  // Unlike Close, nothing is reported: the close result is ignored and the connection is dropped
  // regardless, so GetConnection returns null afterwards.
  if (IsOpen()) connection_->Close();
  connection_.reset();
}

std::string CAdoConnection::GetLastError() const {
  // After Release there is no Errors collection to read, hence "" as when no error was recorded.
  if (!connection_) return "";
  std::string text;
  for (const ado::Error& e : connection_->Errors()) {
    text += "Description: " + e.description + "\r\nState: " + e.sqlState +
            ", Native: " + std::to_string(static_cast<int>(e.nativeError)) +
            ", Source: " + e.source + "\r\n";
  }
  return text;
}
