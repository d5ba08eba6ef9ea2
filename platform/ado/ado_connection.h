// CAdoConnection: the system's one connection class over the data-access layer, used by the exam
// client's store, the browser simulation and the network-part grader alike. Every failure comes
// back as an error holding the provider's description (its native number as the code), never as
// an exception or a message box: the caller decides what the person sees. Values reach
// statements only as bound parameters.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/base/result.h"

// How a connection is opened: the system leaves it to the provider.
enum ConnectOption : long { adConnectUnspecified = -1, adAsyncConnect = 0x10 };

// Statement parameters, bound in the order of the "?" marks.
using SqlParams = std::vector<ado::Variant>;
// A recordset the caller holds.
using RecordsetPtr = std::unique_ptr<ado::Recordset>;

// A text or a number as a statement parameter.
inline ado::Variant SqlText(std::string_view text) {
  return ado::Variant::String(std::string(text));
}
inline ado::Variant SqlInt(int value) {
  return ado::Variant::I4(value);
}

class CAdoConnection {
 public:
  CAdoConnection();
  virtual ~CAdoConnection();
  CAdoConnection(const CAdoConnection&) = delete;
  CAdoConnection& operator=(const CAdoConnection&) = delete;

  // A non-empty string replaces the stored one; an error with none stored. Closes an open
  // connection first.
  base::Status Open(const std::string& connectionString = "", long options = adConnectUnspecified);

  // Opens a Jet file: "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path, and the password
  // part when the password is not empty.
  base::Status OpenJet(const std::string& path, const std::string& password = "",
                       long options = adConnectUnspecified);

  // Opens a database someone else wrote under the limits for his files (ado::ReadLimits).
  base::Status OpenWithLimits(const std::string& connectionString, const ado::ReadLimits& limits);

  // Runs a statement given as command text. The recordset may be a closed one for statements
  // without rows. `recordsAffected`, when given, receives the count of rows the statement
  // changed.
  base::Result<RecordsetPtr> Execute(const std::string& sql, const SqlParams& params = {},
                                     long options = ado::adCmdText,
                                     long* recordsAffected = nullptr);

  // Opens the recordset (created when null) with the query and its parameters: static cursor,
  // optimistic lock, command type unknown. Closes it first when it is open.
  base::Status OpenRecordset(RecordsetPtr& rs, std::string_view sql, const SqlParams& params = {});

  // A new, closed recordset in `rs`, replacing what it held.
  static void CreateRecordset(RecordsetPtr& rs);
  static bool IsRecordsetOpen(const RecordsetPtr& rs);
  static void CloseRecordset(RecordsetPtr& rs);
  static void ReleaseRecordset(RecordsetPtr& rs);

  bool IsOpen() const;
  // How long a statement waits for a database another program has locked before it fails (the
  // provider's command time-out); an error when the connection is not open.
  base::Status SetBusyTimeout(int milliseconds);
  // Closes when open; an error only when closing fails or the connection was released.
  base::Status Close();
  // Closes when open and drops the connection; every later call fails.
  void Release();

  // The provider's Errors collection of the last failure as text, one block
  // "Description: %s\r\nState: %s, Native: %d, Source: %s\r\n" per error; "" when there is none.
  std::string GetLastError() const;

  const std::string& GetConnectionString() const { return connectionString_; }
  // The connection underneath; null after Release.
  ado::Connection* GetConnection() { return connection_.get(); }

  // The error of the operation that just failed: the provider's first description and native
  // number, or `otherwise` when the provider recorded none.
  base::Error Failure(std::string_view otherwise) const;

 private:
  std::string connectionString_;
  std::unique_ptr<ado::Connection> connection_;
};
