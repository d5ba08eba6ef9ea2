// The login's machine side (see login_host.h).

#include "client/exam/login_host.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "client/common/system_utils.h"
#include "client/exam/single_choice_record.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

// Each of the first two host calls passes the path straight to the client's system utility of the
// same name, with no change to the path first.
bool SystemLoginHost::FileExists(const std::string& path) {
  return ::FileExists(path);
}

bool SystemLoginHost::RenameFile(const std::string& from, const std::string& to) {
  return ::RenameFile(from, to);
}

// ::MakeDirPath reports nothing, so success is judged only by whether a folder stands at the path
// afterwards.
base::Status SystemLoginHost::MakeDirPath(const std::string& path) {
  ::MakeDirPath(path);
  if (win::IsFolder(path)) return base::Ok();
  // The creation failed somewhere along the path: once more, for the reason.
  std::error_code ec;
  std::filesystem::create_directories(win::ToHostPath(path), ec);
  if (!ec && win::IsFolder(path)) return base::Ok();
  // When create_directories raised no error but the path still is not a folder, the message is
  // "not a folder" with code 0, so the caller always gets some reason.
  return base::Error{ec ? ec.message() : "not a folder", ec.value()};
}

// A removal that remove_all reported as done is still checked, so a path that is left behind gives
// an error with code 0 and is never reported as removed.
base::Status SystemLoginHost::RemoveFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(win::ToHostPath(path), ec);
  if (ec) return base::Error{ec.message(), ec.value()};
  if (win::PathExists(path)) return base::Error{"still there after its removal", 0};
  return base::Ok();
}

bool SystemLoginHost::RunAndWait(const std::string& commandLine, const std::string& folder) {
  return ::RunAndWait(commandLine, folder);
}

std::vector<std::string> SystemLoginHost::ListFiles(const std::string& pattern) {
  std::vector<std::string> names;
  for (const win::FindData& f : win::FindFiles(pattern))
    if (!f.isFolder) names.push_back(f.name);
  return names;
}

base::Status SystemLoginHost::WriteLog(const std::string& studentFolder, const std::string& code,
                                       const std::string& text) {
  return ::WriteLog(studentFolder, code, text);
}

base::Status SystemLoginHost::WriteAnswerRecord(const std::string& studentFolder,
                                                const std::string& code,
                                                const std::string& papers) {
  // The paper list reaches the record through a callback that returns it; the lambda captures
  // `papers` by reference, so it is valid only while this call runs.
  SingleChoiceRecord record;
  return record.Open(studentFolder, code, [&] { return papers; });
}

std::string SystemLoginHost::Timestamp() {
  return GetDateString() + GetTimeString();
}

void SystemLoginHost::SeedRandom() {
  // The seed is the current time in whole seconds, so two logins seeded within the same second
  // draw the same sequence from Random.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

int SystemLoginHost::Random() {
  return std::rand();
}
