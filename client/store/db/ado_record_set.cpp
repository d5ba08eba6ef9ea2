// CAdoRecordSet over the ADO layer.
#include "client/store/db/ado_record_set.h"

#include "platform/ado/variant_convert.h"

// The ADO recordset is made here and lives as long as this object; the connection stays unbound
// until SetConnection, so Open fails until then.
CAdoRecordSet::CAdoRecordSet() : recordset_(std::make_unique<ado::Recordset>()) {}

// Only an open recordset is closed.
CAdoRecordSet::~CAdoRecordSet() {
  if (IsOpen()) recordset_->Close();
}

// The pointer is not owned: the connection must outlive every Open, Failure and read made through
// this recordset.
void CAdoRecordSet::SetConnection(CAdoConnection* connection) {
  connection_ = connection;
}

// The connection's Failure supplies the provider's error text; with no connection bound, the error
// holds only `what`.
base::Error CAdoRecordSet::Failure(std::string_view what) const {
  return connection_ ? connection_->Failure(what) : base::Error::Of(what);
}

base::Status CAdoRecordSet::NeedOpen() const {
  if (recordset_ && recordset_->State() == ado::adStateOpen) return base::Ok();
  return base::Error::WithCode(ado::adErrObjectClosed, "the recordset is not open");
}

// An empty text reruns the stored statement with its stored parameters; for example, after
// Open(sql, {SqlInt(1)}), Open() binds SqlInt(1) again. A non-empty text gets no parameters.
base::Status CAdoRecordSet::Open(const std::string& sql, long options, long cursorType,
                                 long lockType) {
  if (sql.empty()) return Open(sql, params_, options, cursorType, lockType);
  return Open(sql, SqlParams{}, options, cursorType, lockType);
}

base::Status CAdoRecordSet::Open(const std::string& sql, const SqlParams& params, long options,
                                 long cursorType, long lockType) {
  // The statement and parameters are kept only when new text is given, so a later Open() can
  // repeat them.
  if (!sql.empty()) {
    sql_ = sql;
    params_ = params;
  }
  if (!connection_ || !connection_->GetConnection())
    return base::Error::Of("the recordset has no connection");
  if (sql_.empty()) return base::Error::Of("the recordset has no statement");
  // Closing first means a failed open leaves the recordset closed, and IsOpen is false afterwards.
  if (recordset_->State() == ado::adStateOpen) recordset_->Close();
  if (!recordset_->Open(sql_, *connection_->GetConnection(), cursorType, lockType, options,
                        params_))
    return Failure("the query failed");
  return base::Ok();
}

bool CAdoRecordSet::IsOpen() {
  return NeedOpen().has_value();
}

base::Status CAdoRecordSet::Close() {
  // Nothing to close is no failure.
  if (IsOpen() && !recordset_->Close()) return Failure("cannot close the recordset");
  return base::Ok();
}

base::Status CAdoRecordSet::AddNew() {
  KIRV_TRY(NeedOpen());
  if (!recordset_->AddNew()) return Failure("cannot add a row");
  return base::Ok();
}

// The error is taken before CancelUpdate, so it describes the failed store; the cancel then leaves
// no pending edit, and the edit mode returns to none.
base::Status CAdoRecordSet::Update() {
  KIRV_TRY(NeedOpen());
  if (recordset_->Update()) return base::Ok();
  base::Error error = Failure("cannot store the row");
  recordset_->CancelUpdate();
  return error;
}

base::Status CAdoRecordSet::CancelUpdate() {
  KIRV_TRY(NeedOpen());
  if (!recordset_->CancelUpdate()) return Failure("cannot cancel the edit");
  return base::Ok();
}

base::Status CAdoRecordSet::MoveFirst() {
  KIRV_TRY(NeedOpen());
  if (!recordset_->MoveFirst()) return Failure("cannot move to the first row");
  return base::Ok();
}

base::Status CAdoRecordSet::MoveNext() {
  KIRV_TRY(NeedOpen());
  if (!recordset_->MoveNext()) return Failure("cannot move to the next row");
  return base::Ok();
}

// A closed recordset counts as at the end, so a loop on !IsEOF() stops at once.
bool CAdoRecordSet::IsEOF() {
  return !IsOpen() || recordset_->IsEOF();
}

// A closed recordset gives -1, as does any failed move while counting.
int CAdoRecordSet::GetRecordCount() {
  if (!IsOpen()) return -1;
  long count = recordset_->RecordCount();
  if (count != -1) return static_cast<int>(count);
  // The cursor does not know its count: walk the rows and come back.
  const long position = recordset_->AbsolutePosition();
  count = 0;
  // An empty result is at both BOF and EOF, so the count stays 0 without moving.
  if (!recordset_->IsEOF() || !recordset_->IsBOF()) {
    if (!recordset_->MoveFirst()) return -1;
    while (!recordset_->IsEOF()) {
      ++count;
      if (!recordset_->MoveNext()) return -1;
    }
  }
  // A position below 1 is not restored, and the cursor is left past the last row.
  if (position >= 1 && !recordset_->SetAbsolutePosition(position)) return -1;
  return static_cast<int>(count);
}

long CAdoRecordSet::GetEditMode() {
  return IsOpen() ? recordset_->EditMode() : -1;
}

long CAdoRecordSet::GetAbsolutePosition() {
  return IsOpen() ? recordset_->AbsolutePosition() : ado::adPosUnknown;
}

base::Status CAdoRecordSet::SetAbsolutePosition(long position) {
  KIRV_TRY(NeedOpen());
  if (!recordset_->SetAbsolutePosition(position)) return Failure("no row at that position");
  return base::Ok();
}

// This does not go through NeedOpen, so it answers even when the recordset is not open.
long CAdoRecordSet::GetState() {
  return recordset_ ? recordset_->State() : ado::adStateClosed;
}

base::Status CAdoRecordSet::GetBool(const std::string& field, bool& out) {
  // The output is reset before the open check, so every failure leaves it false. A field that is
  // not a true boolean, such as an integer 1, also reads false (see the tests).
  out = false;
  ado::Variant value;
  KIRV_TRY(NeedOpen());
  if (!recordset_->GetValue(field, value)) return Failure("cannot read " + field);
  out = value.BoolValue();
  return base::Ok();
}

base::Status CAdoRecordSet::GetInt(const std::string& field, int& out) {
  // As in GetBool, every failure leaves the output at 0.
  out = 0;
  ado::Variant value;
  KIRV_TRY(NeedOpen());
  if (!recordset_->GetValue(field, value)) return Failure("cannot read " + field);
  out = ado::VariantToInt(value);
  return base::Ok();
}

// Unlike GetBool and GetInt, this leaves `out` unchanged on every failure; the end of the rows is
// checked before reading and gives adErrNoCurrentRecord.
base::Status CAdoRecordSet::GetString(const std::string& field, std::string& out) {
  if (!IsOpen())
    return base::Error::WithCode(ado::adErrObjectClosed, std::string(kDatabaseMayBeGone));
  if (recordset_->IsEOF())
    return base::Error::WithCode(ado::adErrNoCurrentRecord, "no current row");
  ado::Variant value;
  if (!recordset_->GetValue(field, value)) return Failure("cannot read " + field);
  out = ado::VariantToString(value);
  return base::Ok();
}

base::Status CAdoRecordSet::SetValue(const std::string& field, const ado::Variant& value) {
  KIRV_TRY(NeedOpen());
  if (!recordset_->SetValue(field, value)) return Failure("cannot write " + field);
  return base::Ok();
}

// An empty text is stored as null, and GetString reads null back as "", so "" round-trips.
base::Status CAdoRecordSet::SetString(const std::string& field, const std::string& text) {
  return SetValue(field, text.empty() ? ado::Variant::Null() : ado::Variant::String(text));
}
