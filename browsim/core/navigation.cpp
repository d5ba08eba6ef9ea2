// The navigation hook's dispatch and the search service.
#include "browsim/core/navigation.h"

#include "browsim/core/database_calls.h"
#include "browsim/core/query_params.h"
#include "platform/ado/variant_convert.h"
#include "platform/base/text.h"
#include "platform/win/codepage.h"

namespace browsim {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

NavigationKind ClassifyAddress(std::string_view address) {
  if (StartsWith(address, "email://")) return NavigationKind::Mail;
  if (StartsWith(address, "search://")) return NavigationKind::Search;
  if (win::Utf8ToGbk(address).size() > kLongestExaminedAddress) return NavigationKind::Unexamined;
  if (StartsWith(address, "http") || StartsWith(address, "ftp")) return NavigationKind::Web;
  return NavigationKind::Local;
}

bool MayShowLocalFile(std::string_view address, const BrowserPaths& paths) {
  const char drive = address.empty() ? 0 : base::AsciiUpper(address[0]);
  const bool local = drive >= 'A' && drive <= 'Z' && address.size() >= 2 && address[1] == ':' &&
                     (address.size() == 2 || address[2] == '\\' || address[2] == '/');
  if (!local) return true;
  for (char exam : paths.examDrives)
    if (base::AsciiUpper(exam) == drive) return true;
  // The site folder may lie anywhere, the host's tree included; below it means below it, not
  // back up out of it.
  for (std::string_view up : {"\\..\\", "\\../", "/..\\", "/../"})
    if (address.find(up) != std::string_view::npos) return false;
  return base::StartsWithNoCase(address, paths.SiteFolder());
}

NavigationOutcome NavigationDispatch::BeforeNavigate(std::string_view rawAddress, bool record) {
  const std::string address = base::AsciiLower(rawAddress);
  NavigationOutcome outcome;
  // Before the length rule: a host file is refused however long its address.
  if (!MayShowLocalFile(address, host_.Paths())) {
    outcome.proceed = false;
    outcome.refused = true;
    if (record && ClassifyAddress(address) == NavigationKind::Local)
      history_.RecordVisit(MapLocalToUrl(host_, address));
    return outcome;
  }
  switch (ClassifyAddress(address)) {
    case NavigationKind::Unexamined:
      break;
    case NavigationKind::Web: {
      const std::string local = MapUrlToLocal(host_, address);
      if (local == address) {
        if (record) history_.RecordVisit(address);
      } else {
        outcome.proceed = false;
        outcome.loadInstead = host_.Paths().SiteFolder() + local;
      }
      break;
    }
    case NavigationKind::Mail:
      outcome.proceed = false;
      if (extensions_.mail) extensions_.mail(host_, address);
      break;
    case NavigationKind::Search:
      outcome.proceed = false;
      HandleSearch(address);
      break;
    case NavigationKind::Local:
      if (record) history_.RecordVisit(MapLocalToUrl(host_, address));
      break;
  }
  return outcome;
}

std::string SearchEngineAddress(std::string_view engine, std::string_view keyword) {
  const std::string name = engine.empty() ? "so" : base::AsciiLower(engine);
  if (name == "baidu") return "http://www.baidu.com/s?wd=" + std::string(keyword);
  if (name == "so") return "http://www.so.com/s?q=" + std::string(keyword);
  if (name == "google") return "http://www.google.com/#newwindow=1&q=" + std::string(keyword);
  return {};
}

void NavigationDispatch::HandleSearch(const std::string& address) {
  std::string keyword = GetQueryParam(address, "keyword");
  std::erase(keyword, '/');
  if (keyword.empty()) return;
  RecordsetPtr rs;
  auto& db = host_.Database();
  if (base::Status opened =
          OpenRecordsetOrShowError(db, rs, "Select * From URLs where keyword=? order by ID",
                                   {ado::Variant::String(keyword)});
      !opened) {
    host_.ReportFailure("网络数据库无法读取: " + opened.error().message);
    return;
  }
  std::string target;
  if (!rs->IsEOF()) {
    ado::Variant url;
    if (rs->GetValue("URL", url)) target = ado::VariantToString(url);
  } else {
    std::string engine = GetQueryParam(address, "engine");
    std::erase(engine, '/');
    target = SearchEngineAddress(engine, keyword);
  }
  CAdoConnection::ReleaseRecordset(rs);
  if (!target.empty()) host_.Navigate(target);
}

}  // namespace browsim
