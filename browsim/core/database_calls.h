// The browser's calls on the network database, with what the person sees when one fails: a
// query or a Log row the database refuses is told in the box "ADO Error: %s" with the engine's
// description, as every database call of the browser tells it. The error comes back as well, so
// that the caller can say in its band what was lost.
#pragma once

#include <string_view>

#include "platform/ado/ado_connection.h"
#include "platform/base/result.h"

namespace browsim {

// CAdoConnection::OpenRecordset, and the box when it fails.
base::Status OpenRecordsetOrShowError(CAdoConnection& db, RecordsetPtr& rs, std::string_view sql,
                                      const SqlParams& params = {});

// netdb::LogAction at the current time, and the box when the row is not stored.
base::Status LogActionOrShowError(CAdoConnection& db, std::string_view action,
                                  std::string_view parameter);

}  // namespace browsim
