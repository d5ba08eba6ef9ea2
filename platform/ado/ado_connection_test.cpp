// CAdoConnection: the Jet open, files that are no database, the error of each failing call and
// the Errors collection's text, the recordset operations, a released connection; no box ever.
#include "platform/ado/ado_connection.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/testing/test_folder.h"

namespace {

// examcode uses NOCASE, so a bound "B" later matches the row 'b'.
constexpr std::string_view kSchema =
    "create table Stu (examcode TEXT COLLATE NOCASE primary key, State INTEGER);"
    "insert into Stu values ('a', 1), ('b', 0);";

// Each test gets a new database in its own temporary folder; boxes_ captures any message box, so a
// test can check that none appeared.
class AdoConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const base::Status created = ado::CreateDatabase(File().string(), kSchema);
    ASSERT_TRUE(created) << created.error().message;
  }
  // The file has an .mdb name but is made by ado::CreateDatabase from kSchema, so the Jet-style
  // opens below reach that file.
  std::filesystem::path File() const { return tmp_.Path() / "kirv.mdb"; }
  std::string Path() const { return win::ToWindowsPath(File()); }

  win::testing::ScopedTempFolder tmp_{"ado_connection_"};
  win::MessageCapture boxes_;
};

// The expected strings pin OpenJet's exact text: a space after the first semicolon and, with a
// password, a security part ending in ";".
TEST_F(AdoConnectionTest, OpenJetWithAndWithoutPassword) {
  struct Case {
    std::string password;
    std::string expected;
  } cases[] = {
      {"", "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + Path()},
      {"kestrelqu", "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + Path() +
                        ";Persist Security Info=False;Jet OLEDB:Database Password=kestrelqu;"},
  };
  for (const auto& c : cases) {
    CAdoConnection db;
    // -1 is adConnectUnspecified, passed explicitly.
    const base::Status opened = db.OpenJet(Path(), c.password, -1);
    EXPECT_TRUE(opened) << db.GetLastError();
    EXPECT_EQ(db.GetConnectionString(), c.expected);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.Close());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.Close());  // nothing to close is no failure
    EXPECT_TRUE(db.Open());   // the stored string again
  }
}

TEST_F(AdoConnectionTest, OpenWithoutStringFails) {
  CAdoConnection db;
  // A new object has no stored string, so Open fails before the provider is reached and records no
  // provider error.
  const base::Status opened = db.Open();
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message, "no connection string");
  EXPECT_EQ(db.GetLastError(), "");
}

TEST_F(AdoConnectionTest, NonDatabaseFilesFailWithTheProvidersDescription) {
  // One file exists but holds filler bytes; the other does not exist. Both must fail the same way.
  std::ofstream(tmp_.Path() / "junk.mdb") << std::string(4096, '\x01');
  for (const char* name : {"junk.mdb", "missing.mdb"}) {
    CAdoConnection db;
    const base::Status opened = db.OpenJet(win::ToWindowsPath(tmp_.Path() / name), "kestrelqu");
    ASSERT_FALSE(opened) << name;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(opened.error().message.empty()) << name;
    // The text must match the returned error field by field, so Failure and GetLastError read the
    // same first entry.
    EXPECT_EQ(db.GetLastError(), "Description: " + opened.error().message +
                                     "\r\nState: " + db.GetConnection()->Errors().front().sqlState +
                                     ", Native: " + std::to_string(opened.error().code) +
                                     ", Source: " + db.GetConnection()->Errors().front().source +
                                     "\r\n");
    // A failed open leaves the connection closed, so statements fail as well.
    EXPECT_FALSE(db.Execute("select * from Stu"));
  }
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(AdoConnectionTest, ABadStatementGivesItsDescriptionAndTheErrorsText) {
  CAdoConnection db;
  ASSERT_TRUE(db.OpenJet(Path(), "kestrelqu"));
  const base::Result<RecordsetPtr> failed = db.Execute("update [Stu] set nosuchcolumn=1");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("nosuchcolumn"), std::string::npos)
      << failed.error().message;
  // The code is the provider's native error number, here 1, and the message must name the bad
  // column.
  EXPECT_EQ(failed.error().code, 1);
  const std::string text = db.GetLastError();
  EXPECT_EQ(text, "Description: " + failed.error().message +
                      "\r\nState: 42000, Native: 1, Source: SQLite\r\n");

  // Set to -1, so the test can tell that Execute wrote the count.
  long changed = -1;
  // SqlText("B") matches 'b' through NOCASE, so exactly one row changes.
  ASSERT_TRUE(db.Execute("update [Stu] set State=1 where examcode=?", {SqlText("B")},
                         ado::adCmdText, &changed));
  EXPECT_EQ(changed, 1);
  // A successful statement leaves no errors behind.
  EXPECT_EQ(db.GetLastError(), "");
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(AdoConnectionTest, OpenRecordsetIsStaticAndUpdatableOrSaysWhyNot) {
  CAdoConnection db;
  ASSERT_TRUE(db.OpenJet(Path()));
  RecordsetPtr rs;  // made by the open
  ASSERT_TRUE(
      db.OpenRecordset(rs, "Select * From Stu where State=? order by examcode", {SqlInt(1)}));
  EXPECT_TRUE(CAdoConnection::IsRecordsetOpen(rs));
  EXPECT_EQ(rs->RecordCount(), 1);
  ASSERT_TRUE(rs->SetValue("State", SqlInt(5)));
  ASSERT_TRUE(rs->Update());

  // Opening again closes what the recordset held first.
  ASSERT_TRUE(db.OpenRecordset(rs, "Select * From Stu where State=5"));
  EXPECT_EQ(rs->RecordCount(), 1);

  // A failed query leaves `rs` allocated but closed.
  const base::Status failed = db.OpenRecordset(rs, "Select * From NoTable");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().message.find("NoTable"), std::string::npos) << failed.error().message;
  EXPECT_FALSE(CAdoConnection::IsRecordsetOpen(rs));
  EXPECT_TRUE(boxes_.Shown().empty());

  CAdoConnection::ReleaseRecordset(rs);
  EXPECT_EQ(rs, nullptr);
  // CloseRecordset accepts a null pointer.
  CAdoConnection::CloseRecordset(rs);  // nothing held: nothing to do
  EXPECT_FALSE(CAdoConnection::IsRecordsetOpen(rs));
}

// After Release every call fails with the released message, and no provider error is recorded.
TEST_F(AdoConnectionTest, ReleasedConnectionFailsEveryCall) {
  CAdoConnection db;
  ASSERT_TRUE(db.OpenJet(Path()));
  db.Release();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.GetConnection(), nullptr);
  EXPECT_FALSE(db.Close());
  EXPECT_FALSE(db.Open());
  EXPECT_FALSE(db.SetBusyTimeout(10));
  EXPECT_FALSE(db.Execute("select 1"));
  RecordsetPtr rs;
  const base::Status query = db.OpenRecordset(rs, "select 1");
  ASSERT_FALSE(query);
  EXPECT_EQ(query.error().message, "the connection was released");
  EXPECT_EQ(db.GetLastError(), "");
}

}  // namespace
