// The exam store's statements (see ado_exam_store.h). Single-row look-ups read the row and close
// the recordset again, so no query stays open between two questions.
#include "client/store/ado_exam_store.h"

#include "platform/ado/backup.h"
#include "platform/win/paths.h"

namespace {

// A row is read field by field; a field that cannot be read keeps what its reader started with
// (0, false, ""), as the client has always read its rows.
void ReadField(CAdoRecordSet& rs, const std::string& field, std::string& out) {
  static_cast<void>(rs.GetString(field, out));
}
void ReadField(CAdoRecordSet& rs, const std::string& field, int& out) {
  static_cast<void>(rs.GetInt(field, out));
}
void ReadField(CAdoRecordSet& rs, const std::string& field, bool& out) {
  static_cast<void>(rs.GetBool(field, out));
}

PaperRow ReadPaper(CAdoRecordSet& rs) {
  PaperRow p;
  ReadField(rs, "PaperID", p.paperId);
  ReadField(rs, "AttFile", p.attFile);
  ReadField(rs, "TimeLimit", p.timeLimit);
  return p;
}

// Closes the recordset when the look-up is done, however it ended.
struct CloseAfter {
  CAdoRecordSet& rs;
  // A look-up that has its rows has nothing to tell of a close that fails.
  ~CloseAfter() { static_cast<void>(rs.Close()); }
};

// One text field of a row.
auto Field(const char* name) {
  return [name](CAdoRecordSet& rs) {
    std::string text;
    ReadField(rs, name, text);
    return text;
  };
}

CandidateRecord ReadCandidate(CAdoRecordSet& rs) {
  CandidateRecord r;
  ReadField(rs, "examcode", r.examCode);
  ReadField(rs, "Name", r.name);
  ReadField(rs, "Sex", r.sex);
  ReadField(rs, "Room", r.room);
  ReadField(rs, "Session", r.session);
  ReadField(rs, "Seat", r.seat);
  ReadField(rs, "School", r.school);
  ReadField(rs, "Class", r.className);
  ReadField(rs, "No", r.no);
  ReadField(rs, "State", r.state);
  ReadField(rs, "timeleft", r.timeLeft);
  ReadField(rs, "Papers", r.papers);
  ReadField(rs, "Score", r.score);
  ReadField(rs, "scoreok", r.scoreOk);
  ReadField(rs, "sendok", r.sendOk);
  return r;
}

}  // namespace

// The first row of a query as `read` makes it; none when the query finds nothing.
template <class Read>
auto AdoExamStore::FirstRow(CAdoRecordSet& rs, const std::string& sql, const SqlParams& params,
                            Read read) -> base::Result<std::optional<decltype(read(rs))>> {
  using Row = decltype(read(rs));
  CloseAfter done{rs};
  if (auto s = Query(rs, sql, params); !s) return s.error();
  if (rs.IsEOF()) return std::optional<Row>();
  return std::optional<Row>(read(rs));
}

AdoExamStore::AdoExamStore() = default;

base::Status AdoExamStore::Open(const std::string& path) {
  main_.SetConnection(nullptr);
  second_.SetConnection(nullptr);
  if (base::Status opened = connection_.OpenJet(path, std::string(kExamDatabasePassword)); !opened)
    return Failure(opened.error());
  main_.SetConnection(&connection_);
  second_.SetConnection(&connection_);
  return base::Ok();
}

base::Error AdoExamStore::Failure(const base::Error& cause) {
  // The client shows the provider's whole Errors collection.
  std::string text = connection_.GetLastError();
  if (text.empty()) text = connection_.IsOpen() ? cause.message : "the exam database is not open";
  return base::Error{text, cause.code};
}

base::Status AdoExamStore::Run(const std::string& sql, const SqlParams& params) {
  if (auto done = connection_.Execute(sql, params); !done) return Failure(done.error());
  return base::Ok();
}

base::Status AdoExamStore::UpdateRow(const std::string& sql, const SqlParams& params) {
  long changed = 0;
  if (auto done = connection_.Execute(sql, params, ado::adCmdText, &changed); !done)
    return Failure(done.error());
  if (changed == 0) return base::Error{"no candidate row took the change", 0};
  return base::Ok();
}

base::Status AdoExamStore::Next(CAdoRecordSet& rs) {
  if (base::Status moved = rs.MoveNext(); !moved) return Failure(moved.error());
  return base::Ok();
}

base::Status AdoExamStore::Query(CAdoRecordSet& rs, const std::string& sql,
                                 const SqlParams& params) {
  if (base::Status opened = rs.Open(sql, params); !opened) return Failure(opened.error());
  return base::Ok();
}

base::Result<std::optional<ConstRow>> AdoExamStore::ReadConst() {
  return FirstRow(main_, "Select SelectCount,TestDir from Const", {}, [](CAdoRecordSet& rs) {
    ConstRow row;
    ReadField(rs, "SelectCount", row.selectCount);
    ReadField(rs, "TestDir", row.testDir);
    return row;
  });
}

base::Status AdoExamStore::ResetState(const std::string& examCode) {
  return Run("update [Stu] set State=0 where examcode=?", {SqlText(examCode)});
}

base::Result<std::optional<StartedRow>> AdoExamStore::FindStarted(const std::string& examCode) {
  return FirstRow(main_, "Select * from [Stu] where State<>0 And examcode=?", {SqlText(examCode)},
                  [](CAdoRecordSet& rs) {
                    StartedRow row;
                    ReadField(rs, "State", row.state);
                    ReadField(rs, "TimeLeft", row.timeLeft);
                    ReadField(rs, "ScoreOK", row.scoreOk);
                    ReadField(rs, "Papers", row.papers);
                    return row;
                  });
}

base::Result<std::optional<PaperRow>> AdoExamStore::FindPaper(int paperId) {
  return FirstRow(main_, "select * from paper where paperid=?", {SqlInt(paperId)}, ReadPaper);
}

base::Result<std::optional<std::string>> AdoExamStore::GroupModules(int groupId) {
  return FirstRow(main_, "select * from [Group] where groupid=?", {SqlInt(groupId)},
                  Field("Modules"));
}

base::Result<std::vector<int>> AdoExamStore::EnabledModules() {
  CloseAfter done{main_};
  if (auto s = Query(main_, "select * from [module] where enabled order by moduleid"); !s)
    return s.error();
  std::vector<int> ids;
  while (!main_.IsEOF()) {
    int id = 0;
    if (main_.GetInt("ModuleID", id)) ids.push_back(id);
    KIRV_TRY(Next(main_));
  }
  return ids;
}

base::Result<std::vector<PaperRow>> AdoExamStore::PapersOfModule(int moduleId) {
  CloseAfter done{second_};
  if (auto s = Query(second_, "select * from paper where moduleid=?", {SqlInt(moduleId)}); !s)
    return s.error();
  std::vector<PaperRow> papers;
  while (!second_.IsEOF()) {
    papers.push_back(ReadPaper(second_));
    KIRV_TRY(Next(second_));
  }
  return papers;
}

base::Result<bool> AdoExamStore::RowExists(const std::string& examCode) {
  CloseAfter done{main_};
  if (auto s = Query(main_, "select * from [Stu] where examcode =?", {SqlText(examCode)}); !s)
    return s.error();
  return !main_.IsEOF();
}

base::Status AdoExamStore::UpdateAttempt(const std::string& examCode, int seconds,
                                         const std::string& papers) {
  return Run("update [stu] set State=1,timeleft=?,papers=? where examcode = ?",
             {SqlInt(seconds), SqlText(papers), SqlText(examCode)});
}

base::Status AdoExamStore::InsertAttempt(const AttemptRow& row) {
  return Run(
      "insert into [Stu](examcode,Name,[Room],[Session],[Seat],State,timeleft,papers) "
      "values (?,?,?,?,?,1,?,?)",
      {SqlText(row.examCode), SqlText(row.name), SqlText(row.room), SqlText(row.session),
       SqlText(row.seat), SqlInt(row.seconds), SqlText(row.papers)});
}

base::Result<std::vector<ListEntry>> AdoExamStore::List(const std::string& sql,
                                                        const SqlParams& params,
                                                        const std::string& idField) {
  CloseAfter done{main_};
  if (auto s = Query(main_, sql, params); !s) return s.error();
  std::vector<ListEntry> entries;
  while (!main_.IsEOF()) {
    ListEntry e;
    ReadField(main_, "Name", e.name);
    ReadField(main_, idField, e.id);
    entries.push_back(std::move(e));
    KIRV_TRY(Next(main_));
  }
  return entries;
}

base::Result<std::vector<ListEntry>> AdoExamStore::GroupList() {
  return List("select * from [Group]  order by GroupID", {}, "GroupID");
}

base::Result<std::vector<ListEntry>> AdoExamStore::ModuleList() {
  return List("select * from [Module]  where Enabled order by ModuleID", {}, "ModuleID");
}

base::Result<std::vector<ListEntry>> AdoExamStore::PaperList(int moduleId) {
  return List("select * from [Paper]  where ModuleID=? order by PaperID", {SqlInt(moduleId)},
              "PaperID");
}

base::Result<std::optional<CandidateRecord>> AdoExamStore::FindCandidate(
    const std::string& examCode) {
  return FirstRow(main_, "Select * from [Stu] where examcode=?", {SqlText(examCode)},
                  ReadCandidate);
}

base::Result<std::optional<std::string>> AdoExamStore::PaperFile(int paperId) {
  return FirstRow(second_, "select PaperFile from [Paper] where PaperID=?", {SqlInt(paperId)},
                  Field("PaperFile"));
}

base::Result<std::optional<std::string>> AdoExamStore::ModuleName(int moduleId) {
  return FirstRow(second_, "select Name from [Module] where ModuleID=?", {SqlInt(moduleId)},
                  Field("Name"));
}

base::Status AdoExamStore::SaveTimeLeft(const std::string& examCode, int seconds) {
  // A busy database is tried again at the next save rather than waited for.
  KIRV_TRY(connection_.SetBusyTimeout(kSaveBusyWaitMs));
  base::Status saved =
      Run("update [Stu] set TimeLeft=? where examcode=?", {SqlInt(seconds), SqlText(examCode)});
  KIRV_TRY(connection_.SetBusyTimeout(kBusyWaitMs));
  return saved;
}

base::Status AdoExamStore::MarkFinished(const std::string& examCode) {
  return Run("update [Stu] set timeleft=0,state = 1 where examcode=?", {SqlText(examCode)});
}

base::Result<std::vector<CandidateRecord>> AdoExamStore::Records(const std::string& sql) {
  CloseAfter done{main_};
  if (auto s = Query(main_, sql); !s) return s.error();
  std::vector<CandidateRecord> rows;
  while (!main_.IsEOF()) {
    rows.push_back(ReadCandidate(main_));
    KIRV_TRY(Next(main_));
  }
  return rows;
}

base::Result<std::vector<CandidateRecord>> AdoExamStore::ProctorList() {
  return Records("select * from [stu] where state <> 0 order by [Room],[Session],[Seat],examcode");
}

base::Result<std::vector<CandidateRecord>> AdoExamStore::AllCandidates() {
  return Records("select * from [stu] order by examcode");
}

base::Status AdoExamStore::ExtendTime(const std::string& examCode, int seconds) {
  return Run("update [stu] set timeleft = timeleft + ? where examcode = ?",
             {SqlInt(seconds), SqlText(examCode)});
}

base::Status AdoExamStore::UpdateTransferred(const CandidateRecord& r) {
  return Run("update [stu] set state = ?,timeleft=?,papers=?,score=? where examcode =?",
             {SqlInt(r.state), SqlInt(r.timeLeft), SqlText(r.papers), SqlText(r.score),
              SqlText(r.examCode)});
}

base::Status AdoExamStore::InsertTransferred(const CandidateRecord& r) {
  return Run(
      "insert into [Stu](examcode,[Name],Sex,[Room],[Session],[Seat],School,Class,[No],State,"
      "timeleft,Papers,Score) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {SqlText(r.examCode), SqlText(r.name), SqlText(r.sex), SqlText(r.room), SqlText(r.session),
       SqlText(r.seat), SqlText(r.school), SqlText(r.className), SqlText(r.no), SqlInt(r.state),
       SqlInt(r.timeLeft), SqlText(r.papers), SqlText(r.score)});
}

base::Result<bool> AdoExamStore::HasCandidates() {
  CloseAfter done{main_};
  if (auto s = Query(main_, "select * from [stu]"); !s) return s.error();
  return !main_.IsEOF();
}

base::Status AdoExamStore::ClearCandidates() {
  return Run("delete from [stu]", {});
}

base::Status AdoExamStore::WriteSeatingRow(const std::string& examCode, bool lookUp,
                                           const std::vector<FieldValue>& fields) {
  CloseAfter done{main_};
  if (auto s = Query(main_, "select * from [stu] where examcode = ?", {SqlText(examCode)}); !s)
    return s;
  if (!lookUp || main_.IsEOF()) {
    if (base::Status added = main_.AddNew(); !added) return Failure(added.error());
  }
  for (const FieldValue& f : fields) {
    if (base::Status set = main_.SetString(f.field, f.value); !set) {
      base::Error error = Failure(set.error());
      static_cast<void>(main_.CancelUpdate());  // the failure above is the one to tell
      return error;
    }
  }
  if (base::Status stored = main_.Update(); !stored) return Failure(stored.error());
  return base::Ok();
}

base::Status AdoExamStore::CopyDatabase(const std::string& windowsPath) {
  ado::Connection* connection = connection_.GetConnection();
  if (!connection || !connection_.IsOpen()) return Failure(base::Error::Of("not open"));
  return ado::BackupDatabase(*connection, win::ToHostPath(windowsPath));
}

base::Result<std::optional<std::string>> AdoExamStore::AnswerFiles(int paperId) {
  return FirstRow(second_, "select AnsFile from [paper] where paperid=?", {SqlInt(paperId)},
                  Field("AnsFile"));
}

base::Status AdoExamStore::StoreScore(const std::string& examCode, const std::string& encoded) {
  return UpdateRow("update [Stu] set scoreok=1,score=? where examcode=?",
                   {SqlText(encoded), SqlText(examCode)});
}

base::Status AdoExamStore::MarkScoreSent(const std::string& examCode) {
  return UpdateRow("update [Stu] set sendok=1 where examcode=?", {SqlText(examCode)});
}

void AdoExamStore::Close() {
  // Closing at the end has no one left to tell of a failure.
  static_cast<void>(main_.Close());
  static_cast<void>(second_.Close());
  static_cast<void>(connection_.Close());
}
