// Where the proctor's choosers start: on the drive of the candidate folders, whichever operation
// asks, so that a package exported is found again by the import, with the seating database.
#include "client/proctor/proctor_context.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/proctor/candidate_transfer.h"
#include "client/proctor/score_export.h"
#include "client/proctor/seating_import.h"
#include "client/testing/proctor_machine.h"

namespace {

TEST(ProctorChoosers, StartOnTheDriveOfTheCandidateFolders) {
  struct Case {
    const char* testDir;
    const char* start;
  } dirs[] = {
      {"D:\\KirvExam", "D:\\"},
      {"e:\\考生\\2026", "e:\\"},
      {"\\KirvExam", ""},  // the program's drive, as the rule puts it in front
  };
  const std::function<void(ProctorContext&)> operations[] = {
      [](ProctorContext& c) { CandidateTransfer(c).Export(std::string("C1")); },
      [](ProctorContext& c) { CandidateTransfer(c).Import(); },
      [](ProctorContext& c) { SeatingImport(c).Run(); },
      [](ProctorContext& c) { ScoreExport(c).ExportDatabase(); },
  };
  for (const Case& d : dirs) {
    ProctorMachine m;
    m.Sql(std::string("update [Const] set TestDir='") + d.testDir + "'");
    const std::string programDrive = m.Program().substr(0, 3);
    const std::string expected = *d.start ? d.start : programDrive;
    for (const auto& run : operations) run(m.context);
    EXPECT_EQ(m.ui.startFolders, std::vector<std::string>(4, expected)) << d.testDir;
  }
  // [Const] unreadable: the chooser's own place, and no box for it.
  ProctorMachine m;
  m.Sql("delete from [Const]");
  EXPECT_EQ(m.context.ChooserFolder(), "");
  EXPECT_TRUE(m.ui.Shown().empty());
}

}  // namespace
