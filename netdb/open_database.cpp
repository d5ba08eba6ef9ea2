// Opening the network database.
#include "netdb/open_database.h"

#include "netdb/network_database.h"
#include "platform/win/paths.h"

namespace netdb {

std::string ConnectionString(std::string_view windowsPath, OpenMode mode) {
  std::string source(windowsPath);
  // Quoted when it holds the string's separator, so a ";" in a folder name stays in the path.
  if (source.find(';') != std::string::npos) source = "\"" + source + "\"";
  std::string text = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + source;
  if (mode == OpenMode::ReadOnly) text += ";Mode=Read";
  return text;
}

std::string CandidateDatabasePath(const PathGlobals& globals) {
  return globals.StudentFolder + ReadIniString(globals, "DB", "UserDB", kDefaultUserDb);
}

base::Status OpenNetworkDatabase(CAdoConnection& db, std::string_view windowsPath, OpenMode mode) {
  KIRV_TRY(db.Close());
  // Checked first: the data layer would open a Jet file read-only as a copy, and the network
  // database must be the SQLite file both programs write and read.
  KIRV_TRY(CheckDatabaseFile(win::ToHostPath(windowsPath)));
  return db.Open(ConnectionString(windowsPath, mode));
}

base::Status OpenPrivateCopy(CAdoConnection& db, const std::filesystem::path& hostCopy,
                             std::string_view shownAs) {
  KIRV_TRY(db.Close());
  KIRV_TRY(CheckDatabaseFile(hostCopy, shownAs));
  ado::ReadLimits limits;
  limits.folder = hostCopy.parent_path().string();
  const std::string copy = win::ToWindowsPath(hostCopy);
  base::Status opened = db.OpenWithLimits(ConnectionString(copy, OpenMode::ReadWrite), limits);
  if (opened) return opened;
  // The copy's name means nothing to the reader of the message.
  std::string why = opened.error().message;
  for (size_t at = why.find(copy); at != std::string::npos; at = why.find(copy, at))
    why.replace(at, copy.size(), shownAs), at += shownAs.size();
  return base::Error::WithCode(opened.error().code, why);
}

}  // namespace netdb
