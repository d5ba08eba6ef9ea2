// CAdoRecordSet: one recordset on a CAdoConnection, with the exam client's reading rules for
// truth values, integers and text. Every failure is an error holding the provider's description
// (as CAdoConnection's are); what the person sees is the caller's choice.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ado/ado_connection.h"
#include "platform/ado/recordset.h"
#include "platform/base/result.h"

// The error of a read from a recordset that is not open: the database has most likely gone away
// (its code is ado::adErrObjectClosed).
inline constexpr std::string_view kDatabaseMayBeGone =
    "数据库可能已经断开,\r\n请重新连接、然后重试.";

class CAdoRecordSet {
 public:
  CAdoRecordSet();
  virtual ~CAdoRecordSet();
  CAdoRecordSet(const CAdoRecordSet&) = delete;
  CAdoRecordSet& operator=(const CAdoRecordSet&) = delete;

  // Binds the recordset to a connection it does not own (null unbinds).
  void SetConnection(CAdoConnection* connection);

  // A non-empty text replaces the stored statement (and its parameters); an error when no
  // connection is bound or no statement is stored. Closes an open recordset first. Every query
  // of the client is command text on a static cursor with optimistic locking.
  base::Status Open(const std::string& sql = "", long options = ado::adCmdText,
                    long cursorType = ado::adOpenStatic, long lockType = ado::adLockOptimistic);
  base::Status Open(const std::string& sql, const SqlParams& params, long options = ado::adCmdText,
                    long cursorType = ado::adOpenStatic, long lockType = ado::adLockOptimistic);

  bool IsOpen();
  // Closes when open; an error only when closing fails.
  base::Status Close();
  base::Status AddNew();
  // Stores the pending row; on failure the pending edit is cancelled.
  base::Status Update();
  base::Status CancelUpdate();
  base::Status MoveFirst();
  base::Status MoveNext();
  // At end also when the recordset is not open, so no walk runs without end.
  bool IsEOF();
  // The row count; counted by walking when the cursor does not know it; -1 on failure.
  int GetRecordCount();
  long GetEditMode();
  long GetAbsolutePosition();
  base::Status SetAbsolutePosition(long position);
  long GetState();

  // out = the field holds a boolean that is true; false when it cannot be read.
  base::Status GetBool(const std::string& field, bool& out);
  // out = VariantToInt of the field; 0 when it cannot be read.
  base::Status GetInt(const std::string& field, int& out);
  // out = VariantToString of the field; left as it was at the end of the rows or on failure.
  // A recordset that is not open gives kDatabaseMayBeGone.
  base::Status GetString(const std::string& field, std::string& out);

  base::Status SetValue(const std::string& field, const ado::Variant& value);
  // Stores the text, or null when it is empty.
  base::Status SetString(const std::string& field, const std::string& text);

 private:
  // The error of the recordset operation that just failed (`what` when the provider gave none).
  base::Error Failure(std::string_view what) const;
  // Ok when the recordset is open; otherwise the error of an operation on a closed one.
  base::Status NeedOpen() const;

  CAdoConnection* connection_ = nullptr;
  std::unique_ptr<ado::Recordset> recordset_;
  std::string sql_;
  SqlParams params_;
};
