// Moving a candidate between exam machines (see candidate_transfer.h).
#include "client/proctor/candidate_transfer.h"

#include "client/common/system_utils.h"
#include "client/exam/login.h"
#include "client/exam/login_host.h"
#include "client/grading/process_sweep.h"
#include "client/store/ado_exam_store.h"
#include "platform/win/attributes.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

constexpr uint32_t kHiddenCopy = win::FILE_ATTRIBUTE_READONLY | win::FILE_ATTRIBUTE_HIDDEN;

// Removes a folder when the operation ends, however it ended. A staging folder left behind holds
// only a copy of the package, and the next import stages under a new name.
struct RemoveAfter {
  LoginHost& host;
  std::string folder;
  ~RemoveAfter() { (void)host.RemoveFolder(folder); }
};

}  // namespace

std::string QuoteArgument(std::string_view text) {
  std::string quoted = "\"";
  for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

std::string PackCommand(std::string_view programFolder, std::string_view archive,
                        std::string_view folder) {
  return std::string(programFolder) + "7za.exe a " + QuoteArgument(archive) + " " +
         QuoteArgument(folder);
}

std::string UnpackAllCommand(std::string_view programFolder, std::string_view archive,
                             std::string_view folder) {
  return std::string(programFolder) + "7za.exe x -aoa " + QuoteArgument(archive) + " -o" +
         QuoteArgument(folder) + " ";
}

std::string PackageCode(std::string_view packagePath) {
  std::string name = win::FileNamePart(packagePath);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

void CandidateTransfer::Export(const Selection& selection) {
  const auto code = c_.Selected(selection, proctor_text::NoExportSelection);
  if (!code) return;
  c_.Show(std::string(proctor_text::ExportNotice));
  if (!c_.AskOkCancel(std::string(proctor_text::ExportQuestion))) return;
  const auto folder = c_.StudentFolder(*code);
  if (!folder) return;
  std::optional<std::string> target =
      c_.Ui().ChooseFolder(std::string(proctor_text::ExportFolderTitle), c_.ChooserFolder());
  if (!target || target->empty()) return;
  HostProcesses processes;
  if (const auto left = KillListedProcesses(c_.Session().KillProcessList(), processes);
      !left.empty()) {
    c_.Show(std::string(proctor_text::StillRunning) + ProcessNames(left));
    return;
  }
  if (!win::IsFolder(*folder)) {
    c_.Show(std::string(proctor_text::NoCandidateFolder) + *folder);
    return;
  }

  // The database as it is now, replacing the read-only copy of an earlier export.
  const std::string copy = *folder + "log\\KIRV.mdb";
  base::Status copied = host_.MakeDirPath(*folder + "log");
  if (copied) copied = c_.Store().CopyDatabase(copy);
  if (!copied) {
    c_.Show(std::string(proctor_text::DatabaseNotCopied) + copy + "\n" + copied.error().message);
    return;
  }
  win::SetFileAttributes(copy, kHiddenCopy);

  // An archive left by an earlier attempt would be updated rather than made anew.
  const std::string archive = *folder + *code + ".zip";
  win::DeleteFile(archive);
  const std::string& program = c_.Session().ProgramFolder();
  if (!host_.RunAndWait(PackCommand(program, archive, *folder), program) ||
      !win::PathExists(archive)) {
    win::DeleteFile(archive);
    c_.Show(std::string(proctor_text::NotPacked));
    return;
  }
  if (target->back() != '\\') *target += "\\";
  const std::string package = *target + *code + ".zip";
  const bool delivered = win::CopyFile(archive, package, false);
  win::DeleteFile(archive);
  c_.Show(delivered ? std::string(proctor_text::Exported)
                    : std::string(proctor_text::PackageNotCopied) + package);
}

std::string CandidateTransfer::TakeBack(const std::string& folder, const std::string& aside) {
  if (!host_.RemoveFolder(folder))
    return std::string(proctor_text::NewFolderStays) + folder +
           (aside.empty() ? "" : std::string(proctor_text::OldFolderKept) + aside);
  if (!aside.empty() && !host_.RenameFile(aside, folder))
    return std::string(proctor_text::OldFolderNotBack) + folder +
           std::string(proctor_text::OldFolderKept) + aside;
  return {};
}

bool CandidateTransfer::Import() {
  const std::optional<std::string> package =
      c_.Ui().ChooseFileToOpen(std::string(proctor_text::PackageFilter), c_.ChooserFolder());
  if (!package) return false;
  const std::string code = PackageCode(*package);
  const auto folder = c_.StudentFolder(code);
  if (!folder) return false;

  // Unpacked beside the candidate folders first, so that only the candidate's own folder of the
  // package reaches the root, and only once its database has been read. An unpack that failed
  // may have left some of his files out: nothing of it is taken.
  const std::string stamp = host_.Timestamp();
  const RemoveAfter staging{host_, StagingFolder(*folder, stamp, "import")};
  const std::string& program = c_.Session().ProgramFolder();
  const std::string unpacked = staging.folder + code + "\\";
  if (!host_.RunAndWait(UnpackAllCommand(program, *package, staging.folder), program) ||
      !win::IsFolder(unpacked)) {
    c_.Show(std::string(proctor_text::NotUnpacked));
    return false;
  }

  CandidateRecord record;
  {
    AdoExamStore packaged;
    if (!packaged.Open(unpacked + "log\\KIRV.mdb")) {
      c_.Show(std::string(proctor_text::PackageDbFailed));
      return false;
    }
    const base::Result<std::optional<CandidateRecord>> row = packaged.FindCandidate(code);
    packaged.Close();
    if (!row || !*row) {
      c_.Show(row ? std::string(proctor_text::NotInPackage) : row.error().message);
      return false;
    }
    record = **row;
  }

  std::string aside;
  if (host_.FileExists(*folder)) {
    aside = BackupFolderName(*folder, stamp);
    if (!host_.RenameFile(*folder, aside)) {
      c_.Show(std::string(proctor_text::OldFolderStays) + *folder);
      return false;
    }
  }
  if (!host_.RenameFile(unpacked, *folder)) {
    c_.Show(std::string(proctor_text::NotUnpacked) + TakeBack(*folder, aside));
    return false;
  }
  const base::Result<bool> known = c_.Store().RowExists(code);
  const base::Status written = !known   ? base::Status(known.error())
                               : *known ? c_.Store().UpdateTransferred(record)
                                        : c_.Store().InsertTransferred(record);
  if (!written) {
    c_.Show(written.error().message + TakeBack(*folder, aside));
    return false;
  }
  win::SetFileAttributes(*folder + "log\\KIRV.mdb", kHiddenCopy);
  c_.Show("成功导入 " + code + " 的考生考试信息\n现在可以返回登录界面登录继续考试!");
  return true;
}
