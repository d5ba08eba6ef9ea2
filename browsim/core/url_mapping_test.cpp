/*
 * Tests for the address helpers and the visit record, run against FakeHost. FakeHost is a host
 * whose database is seeded with SQL inserts, and which the test can query, count or close. Each
 * test checks both what the call returns and the rows it leaves in History, Log or URLs. It also
 * checks whether anything landed in host.failures.
 */
#include "browsim/core/url_mapping.h"

#include <gtest/gtest.h>

#include "browsim/core/testing/fake_host.h"
#include "platform/base/text.h"

namespace browsim {
namespace {

using testing::FakeHost;

TEST(AddressFromTypedText, AddsTheSchemeWhereNoColonFollowsTheFirstCharacter) {
  struct Case {
    const char* typed;
    const char* address;
  } cases[] = {
      {"WWW.Sina.com", "http://www.sina.com"},
      {"HTTP://WWW.X.COM/A", "http://www.x.com/a"},
      {":x", "http://:x"},
      {":a:B", ":a:b"},
      {"C:\\Site\\A.htm", "c:\\site\\a.htm"},
      {"", "http://"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddressFromTypedText(c.typed), c.address) << c.typed;
}

// Two History rows are seeded with different times, then the list is loaded and three visits are
// made, one address visited twice.
TEST(VisitHistory, CountsVisitsInHistoryAndKeepsTheListInStep) {
  FakeHost host(
      "INSERT INTO History (URL, Times, Date, Time) VALUES "
      "('http://old.com/', 3, '2026-01-01', '08:00:00'),"
      "('http://older.com/', 1, '2026-01-01', '07:00:00');");
  VisitHistory history(host);
  int changes = 0;
  history.OnChanged([&] { ++changes; });
  history.LoadHistoryList();
  // Oldest first: each row of the newest-first query is put at the top in turn.
  EXPECT_EQ(history.Addresses(),
            (std::vector<std::string>{"http://old.com/", "http://older.com/"}));

  // The first visit makes the list new, old, older. The second visit only selects new at index 0,
  // because new.com is already listed.
  history.RecordVisit("http://new.com/");
  history.RecordVisit("http://new.com/");
  history.RecordVisit("http://old.com/");
  EXPECT_EQ(history.Addresses().front(), "http://new.com/");
  // old.com was already listed, so it is selected where it stands, at index 1, and is not moved to
  // the top.
  EXPECT_EQ(history.Selected(), 1);
  // new.com's row is made by its first visit and counted by its second, giving 2. old.com goes
  // from its seeded 3 to 4.
  EXPECT_EQ(host.Column("Select Times From History where URL='http://new.com/'", "Times"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(host.Column("Select Times From History where URL='http://old.com/'", "Times"),
            std::vector<std::string>{"4"});
  EXPECT_EQ(host.Count("Select * From Log where Action='打开网址'"), 3);
  // One change comes from the load and one from each of the three visits.
  EXPECT_EQ(changes, 4);
  EXPECT_TRUE(host.failures.empty());
}

// The list still holds gone.com after History is emptied underneath it. The visit must then make a
// fresh row counting 1, not add to the old count of 2.
TEST(VisitHistory, AListedAddressWithoutItsRowGetsTheRowAgain) {
  FakeHost host("INSERT INTO History (URL, Times) VALUES ('http://gone.com/', 2);");
  VisitHistory history(host);
  history.LoadHistoryList();
  ASSERT_EQ(host.Count("Delete From History"), 0);
  history.RecordVisit("http://gone.com/");
  EXPECT_EQ(host.Column("Select Times From History", "Times"), std::vector<std::string>{"1"});
}

// With the connection closed, the History write fails, and the visit must show up in
// host.failures.
TEST(VisitHistory, AVisitThatCannotBeStoredIsReportedNotPassedOff) {
  FakeHost host;
  VisitHistory history(host);
  ASSERT_TRUE(host.Database().Close());
  history.RecordVisit("http://x.com/");
  EXPECT_FALSE(host.failures.empty());
}

// The stored FakeURL is lower case and the lookup uses "INDEX", so it matches only because the
// rest is lower-cased. The match also sets Browsed to TRUE.
TEST(MapLocalToUrl, StripsTheSiteFolderAndLooksTheRestUp) {
  FakeHost host("INSERT INTO URLs (URL, FakeURL) VALUES ('http://www.a.com/', 'a\\index.htm');");
  const std::string site = host.Paths().SiteFolder();
  EXPECT_EQ(MapLocalToUrl(host, base::AsciiLower(site) + "a\\INDEX.htm"), "http://www.a.com/");
  EXPECT_EQ(host.Column("Select Browsed From URLs", "Browsed"), std::vector<std::string>{"TRUE"});
  // No row has "b\\x.htm", so the answer is the site folder plus the rest. That equals the input,
  // as both are lower case.
  EXPECT_EQ(MapLocalToUrl(host, base::AsciiLower(site) + "b\\x.htm"),
            base::AsciiLower(site) + "b\\x.htm");
  // Outside the site folder no row is looked up and the site's path is never put in front.
  for (const char* outside : {"d:\\kirvexam\\001\\a\\index.htm", "z:\\etc\\passwd"})
    EXPECT_EQ(MapLocalToUrl(host, outside), outside);
}

}  // namespace
}  // namespace browsim
