/*
 * Tests the General page functions against a FakeHost whose database starts without Options rows
 * and whose message-box answers are scripted. Loading takes the last Options row. Saving
 * lower-cases the start page, logs on every call and writes the first row or creates one. A save
 * the database refuses is reported once. The cookie, temporary-file and history prompts log only
 * after OK, and the history list is reloaded even after Cancel. Logs are compared whole as
 * "action|parameter" strings.
 */
#include "browsim/options/general_page.h"

#include <gtest/gtest.h>

#include "browsim/core/testing/fake_host.h"
#include "netdb/action_log.h"

namespace browsim::options {
namespace {

using testing::FakeHost;

// Goes in as the first of two rows, so tests can tell which row is read or written.
constexpr const char* kOptionsRow =
    "INSERT INTO Options (StartPage, HistoryReservedDays) VALUES ('http://www.a.com/', 20);";

// Both columns come from the same ordered query, so index i of each belongs to the same Log row.
std::vector<std::string> LogRows(FakeHost& host) {
  std::vector<std::string> rows;
  const auto actions = host.Column("Select * From Log order by ID", "Action");
  const auto parameters = host.Column("Select * From Log order by ID", "Parameter");
  for (size_t i = 0; i < actions.size(); ++i) rows.push_back(actions[i] + "|" + parameters[i]);
  return rows;
}

TEST(GeneralPage, LoadsTheLastOptionsRowOrTheInitialValues) {
  {
    FakeHost host;
    const GeneralSettings settings = LoadGeneralSettings(host);
    EXPECT_EQ(settings.startPage, "about:blank");
    EXPECT_EQ(settings.historyDays, 22);
  }
  FakeHost host(std::string(kOptionsRow) +
                "INSERT INTO Options (StartPage, HistoryReservedDays) VALUES ('http://b/', 7);");
  const GeneralSettings settings = LoadGeneralSettings(host);
  EXPECT_EQ(settings.startPage, "http://b/");
  EXPECT_EQ(settings.historyDays, 7);
}

TEST(GeneralPage, SaveLogsEveryTimeInLowerCaseAndWritesTheFirstRow) {
  FakeHost host(std::string(kOptionsRow) +
                "INSERT INTO Options (StartPage, HistoryReservedDays) VALUES ('http://b/', 7);");
  ASSERT_TRUE(SaveGeneralSettings(host, {"HTTP://WWW.Sina.COM.cn/首页", 30}));
  ASSERT_TRUE(SaveGeneralSettings(host, {"HTTP://WWW.Sina.COM.cn/首页", 30}));
  EXPECT_EQ(LogRows(host), (std::vector<std::string>{"设定起始页|http://www.sina.com.cn/首页",
                                                     "设定起始页|http://www.sina.com.cn/首页"}));
  EXPECT_EQ(host.Column("Select * From Options order by ID", "StartPage"),
            (std::vector<std::string>{"http://www.sina.com.cn/首页", "http://b/"}));
  EXPECT_EQ(host.Column("Select * From Options order by ID", "HistoryReservedDays"),
            (std::vector<std::string>{"30", "7"}));
}

// The new row is actually stored: reading back 0 replaces the default 22, and no failure is
// reported.
TEST(GeneralPage, SaveCreatesAMissingOptionsRow) {
  FakeHost host;
  ASSERT_TRUE(SaveGeneralSettings(host, {"about:blank", 0}));
  EXPECT_EQ(host.Column("Select * From Options", "StartPage"),
            std::vector<std::string>{"about:blank"});
  EXPECT_EQ(LoadGeneralSettings(host).historyDays, 0);
  EXPECT_TRUE(host.failures.empty());
}

// With Options dropped, the open fails. Save returns false and reports exactly once, even though
// logging succeeded.
TEST(GeneralPage, SaveThatTheDatabaseRefusesIsReported) {
  FakeHost host(kOptionsRow);
  ASSERT_TRUE(host.Database().Execute("DROP TABLE Options"));
  EXPECT_FALSE(SaveGeneralSettings(host, {"http://a/", 1}));
  EXPECT_EQ(host.failures.size(), 1u);
}

// Each case gets a fresh host. Cancel yields false and no log. OK, given twice, yields two
// identical log rows. All three boxes are recorded, and the first has the expected caption and
// OK/Cancel question flags.
TEST(GeneralPage, PromptsLogOnlyWhenConfirmed) {
  struct Case {
    const char* name;
    bool (*run)(BrowserHost&);
    const char* caption;
    const char* logged;
  } cases[] = {
      {"cookies", DeleteCookies, "删除 Cookies", "删除Cookies|"},
      {"files", DeleteTemporaryFiles, "删除文件", "删除临时文件|"},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.boxes.SetAnswer(win::IDCANCEL);
    EXPECT_FALSE(c.run(host)) << c.name;
    EXPECT_TRUE(LogRows(host).empty()) << c.name;
    host.boxes.SetAnswer(win::IDOK);
    EXPECT_TRUE(c.run(host)) << c.name;
    EXPECT_TRUE(c.run(host)) << c.name;
    EXPECT_EQ(LogRows(host), (std::vector<std::string>{c.logged, c.logged})) << c.name;
    ASSERT_EQ(host.boxes.Shown().size(), 3u) << c.name;
    EXPECT_EQ(host.boxes.Shown()[0].caption, c.caption) << c.name;
    EXPECT_EQ(host.boxes.Shown()[0].flags, win::MB_OKCANCEL | win::MB_ICONQUESTION) << c.name;
  }
}

// Cancel keeps all three rows and logs nothing, yet still reloads the list once. OK deletes every
// row, logs once and reloads a second time.
TEST(GeneralPage, ClearHistoryDeletesOnOkAndRefillsTheListEitherWay) {
  FakeHost host(
      "INSERT INTO History (URL, Times) VALUES ('http://a/', 1), ('http://b/', 2), ('c', 1);");
  host.boxes.SetAnswer(win::IDCANCEL);
  EXPECT_FALSE(ClearHistory(host));
  EXPECT_EQ(host.Count("Select * From History"), 3);
  EXPECT_TRUE(LogRows(host).empty());
  EXPECT_EQ(host.historyReloads, 1);

  host.boxes.SetAnswer(win::IDOK);
  EXPECT_TRUE(ClearHistory(host));
  EXPECT_EQ(host.Count("Select * From History"), 0);
  EXPECT_EQ(LogRows(host), std::vector<std::string>{"清除历史记录|"});
  EXPECT_EQ(host.historyReloads, 2);
  EXPECT_EQ(host.boxes.Shown().back().caption, "Internet 选项");
}

}  // namespace
}  // namespace browsim::options
