// Opening the network database with the system's connection class: read-write for the browser,
// read-only, or a private copy of a candidate's file for the grader. The file is checked first:
// only the SQLite file both programs write and read opens, never a Jet file at its path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "netdb/net_settings.h"
#include "platform/ado/ado_connection.h"
#include "platform/base/result.h"

namespace netdb {

// The browser writes; the grader only reads.
enum class OpenMode { ReadWrite, ReadOnly };

// The connection string for a database path: "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
// path, with the read-only mode when asked.
std::string ConnectionString(std::string_view windowsPath, OpenMode mode);

// StudentFolder + net.ini's [DB] UserDB ("Netkt\net.net" when absent).
std::string CandidateDatabasePath(const PathGlobals& globals);

// Opens the network database at a Windows-form path on `db`, closing what was open. Fails, with
// what failed, for a missing file, a file that is no SQLite database (a Jet file is named as one
// and left untouched), or an engine error; the caller decides what to show.
base::Status OpenNetworkDatabase(CAdoConnection& db, std::string_view windowsPath,
                                 OpenMode mode = OpenMode::ReadWrite);

// Opens a private copy of a database someone else wrote (`hostCopy`, in a folder of our own)
// under the limits for his files (ado::ReadLimits): an unfinished write its journal holds is
// rolled back in the copy, nothing else is written, only tables are read, each statement within
// its budget; no yes/no triggers. Failures name `shownAs`, the file the copy was made of.
base::Status OpenPrivateCopy(CAdoConnection& db, const std::filesystem::path& hostCopy,
                             std::string_view shownAs);

}  // namespace netdb
