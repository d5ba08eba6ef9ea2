// The browser's database calls: a query or a Log row the database refuses is told in one
// "ADO Error" box with the engine's description and comes back as the error; a call that works
// shows nothing.
#include "browsim/core/database_calls.h"

#include <gtest/gtest.h>

#include <functional>

#include "browsim/core/testing/fake_host.h"
#include "netdb/action_log.h"

namespace browsim {
namespace {

TEST(DatabaseCalls, ARefusedCallIsShownOnceWithTheEnginesDescription) {
  struct Case {
    const char* name;
    const char* before;  // a statement that breaks the call, or ""
    std::function<base::Status(CAdoConnection&)> call;
    const char* named;  // what the description names when the call fails
  } cases[] = {
      {"a query that works", "",
       [](CAdoConnection& db) {
         RecordsetPtr rs;
         return OpenRecordsetOrShowError(db, rs, "Select * From URLs where URL=?",
                                         {SqlText("it's.cn")});
       },
       nullptr},
      {"a query of a table that is gone", "DROP TABLE History",
       [](CAdoConnection& db) {
         RecordsetPtr rs;
         return OpenRecordsetOrShowError(db, rs, "Select * From History order by ID");
       },
       "History"},
      {"a logged action", "",
       [](CAdoConnection& db) { return LogActionOrShowError(db, netdb::action::kHome, ""); },
       nullptr},
      {"a logged action without the Log table", "DROP TABLE Log",
       [](CAdoConnection& db) { return LogActionOrShowError(db, netdb::action::kStop, ""); },
       "Log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeHost host;
    if (*c.before) {
      ASSERT_TRUE(host.Database().Execute(c.before));
    }
    const base::Status result = c.call(host.Database());
    if (!c.named) {
      EXPECT_TRUE(result) << result.error().message;
      EXPECT_TRUE(host.boxes.Shown().empty());
      continue;
    }
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().message.find(c.named), std::string::npos) << result.error().message;
    ASSERT_EQ(host.boxes.Shown().size(), 1u);
    EXPECT_EQ(host.boxes.Shown()[0].text, "ADO Error: " + result.error().message);
    EXPECT_EQ(host.boxes.Shown()[0].caption, "");
  }
}

}  // namespace
}  // namespace browsim
