// The control as the client drives it: Run and its percentage, the cases it answers 0.001, a
// missing or broken presentation, the row loop's end, the put of ansname, the file-name
// property, persistence, and the library loaded by class id through the client's dispatch ids.
#include "grading/slidemark/control.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "grading/engine/testing/run_by_class_id.h"
#include "grading/slidemark/testing/slide_fixture.h"
#include "platform/com/library.h"
#include "platform/com/property_bag.h"
#include "platform/office/common/testing/converter.h"
#include "platform/office/excel/testing/xlsx_writer.h"
#include "platform/office/opc/testing/sparse_part.h"
#include "platform/win/codepage.h"
#include "platform/win/confined_file.h"
#include "platform/win/message_box.h"
#include "platform/win/testing/scoped_env.h"

namespace slidemark {
namespace {

namespace fs = std::filesystem;
namespace pt = powerpoint::testing;
using testing::Rows;

// Three slides, the first with "Hello".
pt::PptxContent ThreeSlides() {
  pt::PptxContent content;
  pt::SlideXml first;
  first.shapes = pt::TextBox(2, "Box", pt::Box{}, pt::TextPara("Hello"));
  content.slides = {first, pt::SlideXml{}, pt::SlideXml{}};
  return content;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Changes : public com::ControlSite {
 public:
  void OnPropertyChanged(com::DispId, std::string_view name) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pt::WritePptx(folders_.CandidateHost() / "p1.pptx", ThreeSlides()));
    control_.SetSite(&changes_);
  }
  void WriteAnswer(const std::string& fullMarks, const Rows& rules, bool end = true) {
    ASSERT_TRUE(testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "p1.pptx", fullMarks,
                                             rules, end));
  }
  // Copies the candidate and answer folder names into named strings before handing them to the
  // control, and returns the percentage that Run answers.
  double Run(std::string answerName = "p1.xls", bool debug = false) {
    std::string check = folders_.Candidate(), answer = folders_.Answer();
    return control_.Run(check, answer, answerName, debug);
  }
  double RunDebugging(std::string answerName = "p1.xls") { return Run(answerName, true); }
  // Reads the debug log from the candidate's folder; a missing log reads as an empty string, so a
  // search in it then fails rather than throwing.
  std::string Log() { return ReadText(folders_.CandidateHost() / "slidemark.txt"); }

  testing::GradingFolders folders_;
  // Declared before control_ because members are built in declaration order and control_ is built
  // from state_; swapping the two would hand the control a state that does not exist yet.
  SlideState state_;
  slidemark control_{state_};
  Changes changes_;
  // Captures the message boxes shown during a test, so tests can assert that no box appeared or
  // check the one that did.
  win::MessageCapture boxes_;
};

// Each case writes its own answer workbook over p1.xls, so the assertions after the loop see what
// the last case left behind.
TEST_F(Control, RunAnswersThePercentageOfTheFullMarks) {
  struct Case {
    const char* name;
    const char* fullMarks;
    Rows rules;
    double percent;
  } cases[] = {
      {"7 of 30", "30", {{"FINDTEXT", "hello", "7", "r"}, {"SLIDENUMBER", "4", "9", "r"}}, 23.333},
      {"not clamped", "8", {{"SLIDENUMBER", "3", "9", "r"}}, 112.5},
      {"a level-2 row under a failed row",
       "10",
       {{"SLIDENUMBER", "2", "4", "r"}, {"", "FINDTEXT", "Hello", "6", "r"}},
       0},
  };
  // First case: FINDTEXT "hello" finds "Hello" on slide one for 7 points, and SLIDENUMBER 4 fails
  // on three slides, so 7 of 30 is expected as 23.333. Second case: 9 of 8 gives 112.5, so the
  // percentage is not capped at 100. Third case: SLIDENUMBER 2 fails, and the level-2 row beneath
  // it is not awarded its 6 points, giving 0.
  for (const Case& c : cases) {
    WriteAnswer(c.fullMarks, c.rules);
    EXPECT_DOUBLE_EQ(Run(), c.percent) << c.name;
  }
  EXPECT_EQ(control_.ansname, "p1.xls");
  EXPECT_EQ(control_.PathOfPptFile, folders_.Candidate());
  // The last case's full marks were 10, so PptAllGrade keeps that value after the loop.
  EXPECT_EQ(control_.PptAllGrade, 10);
  EXPECT_TRUE(changes_.names.empty());  // Run stores its paths without announcing them
  EXPECT_TRUE(boxes_.Shown().empty());
}

// An answer workbook that cannot be loaded leaves the control's ansname untouched, and the run
// answers kNotGraded.
TEST_F(Control, RunAnswersNotGradedWithALogLineForWhatTheGraderCannotReadOfItsOwn) {
  EXPECT_EQ(RunDebugging("absent.xls"), kNotGraded);
  EXPECT_EQ(control_.ansname, "");  // nothing changed
  EXPECT_NE(Log().find("not graded"), std::string::npos);

  // An empty, non-numeric or zero full-marks cell each makes the run not graded. So does 70000,
  // which is beyond the int16_t range that GradeAnswerWorkbook reads full marks into. The old log
  // is removed before each case so each search checks only that run's lines.
  for (const char* d1 : {"", "abc", "0", "70000"}) {
    fs::remove(folders_.CandidateHost() / "slidemark.txt");
    WriteAnswer(d1, {{"FINDTEXT", "hello", "5", "r"}});
    EXPECT_EQ(RunDebugging(), kNotGraded) << d1;
    EXPECT_NE(Log().find("not graded"), std::string::npos) << d1;
  }
}

// Outside debug mode a grading leaves nothing in the candidate's folder, not even what it could
// not read.
TEST_F(Control, RunWritesTheLogOnlyInDebugMode) {
  const fs::path log = folders_.CandidateHost() / "slidemark.txt";
  // The two rules give 4 + 6 = 10 of 10, so 100 is expected.
  WriteAnswer("10", {{"FINDTEXT", "Hello", "4", "found"}, {"SLIDENUMBER", "3", "6", "count"}});
  EXPECT_DOUBLE_EQ(Run(), 100.0);
  EXPECT_EQ(Run("absent.xls"), kNotGraded);
  {
    // A file that starts with a zip signature but holds no package passes the compound-file check
    // and fails to open. Keep logs that failure and the run scores 0, not kNotGraded.
    std::ofstream broken(folders_.CandidateHost() / "p1.pptx", std::ios::binary | std::ios::trunc);
    broken << "PK\x03\x04 this is no presentation";
  }
  EXPECT_DOUBLE_EQ(Run(), 0.0);
  // None of the three runs above was in debug mode, so no log file may exist yet.
  EXPECT_FALSE(fs::exists(log));

  EXPECT_EQ(RunDebugging(), 0.0);
  EXPECT_NE(Log().find("cannot open"), std::string::npos);
}

TEST_F(Control, AMissingOrBrokenPresentationScoresZero) {
  // A rule that would hold on any presentation without the text.
  WriteAnswer("10", {{"not", "FINDTEXT", "zz-absent", "10", "r"}});
  EXPECT_DOUBLE_EQ(Run(), 100.0);

  {
    std::ofstream broken(folders_.CandidateHost() / "p1.pptx", std::ios::binary | std::ios::trunc);
    broken << "PK\x03\x04 this is no presentation";
  }
  EXPECT_DOUBLE_EQ(RunDebugging(), 0.0);
  EXPECT_NE(Log().find("cannot open"), std::string::npos);

  // Without the file, OpenStudentPresentation returns false and no rule row runs, so the run
  // scores 0 and no box is shown.
  fs::remove(folders_.CandidateHost() / "p1.pptx");
  EXPECT_DOUBLE_EQ(Run(), 0.0);
  EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(Control, ABinaryPresentationWithoutAConverterIsNotGradedWithTheReasonLogged) {
  // Any compound file stands for one: the converter is what is missing.
  fs::copy_file(fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls",
                folders_.CandidateHost() / "old.ppt");
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "old.ppt", "10",
                                           {{"not", "FINDTEXT", "zz-absent", "10", "r"}}, true));
  // A converter that cannot be found yields an error that LeavesUngraded accepts. UnreadableFormat
  // is set from it, and GradeAnswerWorkbook then returns an error, which the run answers as
  // kNotGraded.
  state_.Conversion.program = "kirv-no-such-converter";
  EXPECT_EQ(RunDebugging(), kNotGraded);
  EXPECT_NE(Log().find("cannot read the format of old.ppt: no converter"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find("not graded"), std::string::npos);
}

// Where the converter's sandbox cannot start, the converter is not run outside it: the file is
// not graded, with the reason logged.
TEST_F(Control, ABinaryPresentationWithoutASandboxIsNotGraded) {
  fs::copy_file(fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls",
                folders_.CandidateHost() / "old.ppt");
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "old.ppt", "10",
                                           {{"not", "FINDTEXT", "zz-absent", "10", "r"}}, true));
  const fs::path converter = folders_.AnswerHost() / "soffice";
  // This script exits at once, so the conversion can only fail because the named sandbox cannot
  // start.
  std::ofstream(converter, std::ios::binary) << "#!/bin/sh\nexit 0\n";
  fs::permissions(converter, fs::perms::owner_all);
  state_.Conversion.program = converter.string();
  state_.Conversion.sandbox = "kirv-no-such-sandbox";
  EXPECT_EQ(RunDebugging(), kNotGraded);
  EXPECT_NE(Log().find("cannot read the format of old.ppt: no sandbox kirv-no-such-sandbox"),
            std::string::npos)
      << Log();
}

// A converter that passes its memory bound says nothing of the candidate's file: it is not graded,
// with the reason logged, rather than scored as a presentation that does not open.
TEST_F(Control, ABinaryPresentationTheConverterCannotHoldIsNotGraded) {
  fs::copy_file(fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls",
                folders_.CandidateHost() / "old.ppt");
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "old.ppt", "10",
                                           {{"not", "FINDTEXT", "zz-absent", "10", "r"}}, true));
  const fs::path converter = folders_.AnswerHost() / "growing-soffice";
  // The script builds a string of 64 MiB (67108864 bytes) while the limit set below is 16 MiB, so
  // the converter is stopped at its memory bound instead of finishing.
  std::ofstream(converter, std::ios::binary)
      << "#!/bin/sh\nx=$(head -c 67108864 /dev/zero | tr '\\0' a)\nsleep 60\n";
  fs::permissions(converter, fs::perms::owner_all);
  state_.Conversion.program = converter.string();
  state_.Conversion.memoryLimit = 16ull << 20;
  EXPECT_EQ(RunDebugging(), kNotGraded);
  EXPECT_NE(Log().find("cannot read the format of old.ppt: the converter passed its memory bound"),
            std::string::npos)
      << Log();
}

// Skipped when no converter for pptx is available. Otherwise a flat presentation holding the
// Chinese text is saved in the binary PowerPoint format and graded.
TEST_F(Control, ABinaryPresentationIsGradedThroughTheConverter) {
  const std::string missing = office::testing::ConverterMissing(office::PackageFormat::Pptx);
  if (!missing.empty()) GTEST_SKIP() << missing;
  const fs::path flat = folders_.AnswerHost() / "old.fodp";
  std::ofstream(flat, std::ios::binary) << office::testing::FlatPresentation("旧格式的演示文稿");
  base::Result<fs::path> saved =
      office::testing::SaveWithLibreOffice(flat, "ppt:MS PowerPoint 97", folders_.AnswerHost());
  ASSERT_TRUE(saved) << saved.error().message;
  fs::copy_file(*saved, folders_.CandidateHost() / "old.ppt");
  ASSERT_TRUE(testing::WriteAnswerWorkbook(
      folders_.AnswerHost() / "p1.xls", "old.ppt", "10",
      {{"FINDTEXT", "旧格式的演示文稿", "6", "r"}, {"FINDTEXT", "zz-absent", "4", "r"}}, true));
  // The found text scores 6 and the absent text misses 4, so 6 of 10 gives 60. The log is
  // converted from GBK to UTF-8 only so the failure message can be read.
  state_.Conversion.timeLimit = office::testing::kConversionTimeLimit;
  EXPECT_DOUBLE_EQ(RunDebugging(), 60.0) << win::GbkToUtf8(Log());
}

TEST_F(Control, AFileNameWithAFolderIsReadBelowTheCheckFolder) {
  fs::create_directories(folders_.CandidateHost() / "sub");
  ASSERT_TRUE(pt::WritePptx(folders_.CandidateHost() / "sub" / "p2.pptx", ThreeSlides()));
  // The file name in the answer uses a backslash separator and is read from the sub folder below
  // the check folder.
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "sub\\p2.pptx", "10",
                                           {{"SLIDENUMBER", "3", "10", "r"}}));
  EXPECT_DOUBLE_EQ(Run(), 100.0);
}

TEST_F(Control, ALinkOutOfTheCandidatesFolderReadsAsMissing) {
  const fs::path outside = folders_.AnswerHost() / "elsewhere.pptx";
  ASSERT_TRUE(pt::WritePptx(outside, ThreeSlides()));
  fs::remove(folders_.CandidateHost() / "p1.pptx");
  // The link replaces the candidate's file. Opening a file confined to the candidate's folder
  // rejects it as missing, so no rule runs and the score is 0.
  fs::create_symlink(outside, folders_.CandidateHost() / "p1.pptx");
  WriteAnswer("10", {{"SLIDENUMBER", "3", "10", "r"}});
  EXPECT_DOUBLE_EQ(Run(), 0.0);
}

// A Pptkt that is a link out of the candidate's folder (to a folder elsewhere, or to the answer
// folder) reads as missing, and the debug log is not written where it leads.
TEST_F(Control, ACheckFolderLinkedOutOfTheCandidatesFolderReadsAsMissing) {
  const fs::path elsewhere = folders_.LinkTaskFolderOut();
  ASSERT_TRUE(pt::WritePptx(elsewhere / "p1.pptx", ThreeSlides()));
  ASSERT_TRUE(pt::WritePptx(folders_.AnswerHost() / "p1.pptx", ThreeSlides()));
  WriteAnswer("10", {{"SLIDENUMBER", "3", "10", "r"}});
  // For both link targets, the check folder is a link leading outside the candidate's folder. Each
  // run scores 0 and must not write slidemark.txt into the folder the link leads to.
  for (const fs::path& target : {elsewhere, folders_.AnswerHost()}) {
    SCOPED_TRACE(target.string());
    fs::remove(folders_.CandidateHost());
    fs::create_directory_symlink(target, folders_.CandidateHost());
    std::string check = folders_.Candidate(), answer = folders_.Answer(), name = "p1.xls";
    bool debug = true;
    EXPECT_DOUBLE_EQ(control_.Run(check, answer, name, debug), 0.0);
    EXPECT_FALSE(fs::exists(target / "slidemark.txt"));
  }
}

// A presentation with a video in it, far beyond the office file cap, is graded: its slides are
// read from the file piece by piece and the video is never inflated.
TEST_F(Control, APresentationWithALargeVideoIsGraded) {
  const fs::path file = folders_.CandidateHost() / "p1.pptx";
  // A stored part of 300 MiB pushes the file past the office file cap. The opening in
  // OpenStudentPresentation only checks against the package cap, and the compound-file check does
  // not match a zip, so the file is still opened.
  ASSERT_TRUE(opc::testing::AppendSparseStoredPart(file, "ppt/media/media1.mp4", 300u << 20));
  ASSERT_GT(fs::file_size(file), win::kOfficeFileCap);
  // Three slides for 7 points and "hello" for 3 points give 10 of 10, so 100 is expected.
  WriteAnswer("10", {{"SLIDENUMBER", "3", "7", "r"}, {"FINDTEXT", "hello", "3", "r"}});
  EXPECT_DOUBLE_EQ(Run(), 100.0);
}

TEST_F(Control, TheRowLoopEndsAtABlankRowOrWithoutEnd) {
  struct Case {
    const char* name;
    Rows rules;
    bool end;
    double percent;
  } cases[] = {
      {"a blank row between rules",
       {{"SLIDENUMBER", "3", "4", "r"}, {}, {"FINDTEXT", "Hello", "6", "r"}},
       true,
       100},
      {"no END", {{"SLIDENUMBER", "3", "4", "r"}, {"FINDTEXT", "Hello", "6", "r"}}, false, 100},
      {"lower-case end first", {{"end"}, {"SLIDENUMBER", "3", "4", "r"}}, true, 0},
  };
  // With a blank row between the two rules, both still score, 4 + 6 of 10. Without an END row,
  // both rules are still graded. With a lower-case "end" before every rule, no rule scores, so the
  // end marker is matched without regard to case.
  for (const Case& c : cases) {
    WriteAnswer("10", c.rules, c.end);
    EXPECT_DOUBLE_EQ(Run(), c.percent) << c.name;
  }
}

TEST_F(Control, AHeaderWithoutFilenameShowsTheBoxAndGradesNothing) {
  // The first header cell is "file" rather than "filename". StartPresentationGrading therefore
  // reports the header error under "File" and grades no row.
  Rows rows = {{"file", "p1.pptx", "", "10"}, {"SLIDENUMBER", "3", "10", "r"}, {"END"}};
  excel::testing::XlsxContent content;
  content.sheets = {excel::testing::TextSheet("Sheet1", rows, content.sharedStrings)};
  ASSERT_TRUE(excel::testing::WriteXlsx(folders_.AnswerHost() / "p1.xls", content));
  EXPECT_DOUBLE_EQ(Run(), 0.0);
  ASSERT_EQ(boxes_.Shown().size(), 1u);
  EXPECT_EQ(boxes_.Shown()[0].text, "Ppt的答案文件有错误，请与开发人员联系！");
  EXPECT_EQ(boxes_.Shown()[0].caption, "错误——File");
}

TEST_F(Control, RunLeavesTheCandidatesPresentationAsItWas) {
  const fs::path file = folders_.CandidateHost() / "p1.pptx";
  const std::string before = ReadText(file);
  const auto written = fs::last_write_time(file);
  WriteAnswer("10", {{"FINDTEXT", "Hello", "10", "r"}});
  EXPECT_DOUBLE_EQ(Run(), 100.0);
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(fs::last_write_time(file), written);
  // StartPresentationGrading drops the current presentation, quits the application and resets it
  // whatever the outcome, so nothing stays open after Run.
  EXPECT_EQ(state_.PptApp, nullptr);
  EXPECT_EQ(state_.CurrentPresentation, nullptr);
}

TEST_F(Control, TheAnsnamePutGradesFromPptGradeUnlessIsGetName) {
  WriteAnswer("10", {{"FINDTEXT", "Hello", "4", "r"}});
  control_.pathofans = folders_.Answer();
  control_.PathOfPptFile = folders_.Candidate();
  // The rule scores 4 on top of the PptGrade of 3 set here, so the put of ansname leaves 7. It
  // also loads full marks of 10 and announces only "ansname" to the site.
  control_.PptGrade = 3;
  control_.EDebug2 = false;
  ASSERT_TRUE(control_.Put(slidemark::kAnsname, com::Variant::String("p1.xls")));
  EXPECT_EQ(control_.PptGrade, 7);
  EXPECT_EQ(control_.PptAllGrade, 10);
  EXPECT_EQ(changes_.names, std::vector<std::string>{"ansname"});

  // While IsGetName is set, putting ansname grades nothing, so PptGrade stays at 7.
  control_.IsGetName = true;
  ASSERT_TRUE(control_.Put(slidemark::kAnsname, com::Variant::String("p1.xls")));
  EXPECT_EQ(control_.PptGrade, 7);

  control_.IsGetName = false;
  // Full marks of "abc" cannot be read, so the put fails and PptGrade keeps its earlier value.
  WriteAnswer("abc", {{"FINDTEXT", "Hello", "4", "r"}});
  EXPECT_FALSE(control_.Put(slidemark::kAnsname, com::Variant::String("p1.xls")));
  EXPECT_EQ(control_.PptGrade, 7);
}

TEST_F(Control, PptxFileNameStarDotStarTakesTheWorkbooksNameHalfWidth) {
  // The workbook names the file in full-width characters. Putting "*.*" takes that name from the
  // workbook and stores it as half-width "p1.pptx".
  ASSERT_TRUE(
      testing::WriteAnswerWorkbook(folders_.AnswerHost() / "p1.xls", "ｐ１．ｐｐｔｘ", "10", {}));
  control_.pathofans = folders_.Answer();
  control_.ansname = "p1.xls";
  ASSERT_TRUE(control_.Put(slidemark::kPptxFileName, com::Variant::String("*.*")));
  EXPECT_EQ(control_.PptxFileName, "p1.pptx");

  // With no answer folder set, GetFileName leaves the engine's StudentFileName as it was.
  control_.pathofans.clear();
  state_.engine.StudentFileName = "kept";
  control_.GetFileName();
  EXPECT_EQ(state_.engine.StudentFileName, "kept");
}

TEST(Persistence, DefaultsAndKeysInDeclarationOrder) {
  SlideState state;
  slidemark control(state);
  control.InitProperties();
  com::PropertyBag bag;
  // The bag's keys come back in the order WriteProperties wrote them. After InitProperties,
  // EDebug2 is true, IsGetName is false and PptGrade is 0.
  ASSERT_TRUE(control.WriteProperties(bag));
  std::vector<std::string> keys;
  for (const auto& [key, value] : bag.Items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"ansname", "PptxFileName", "pathofans", "IsGetName",
                                      "PptAllGrade", "PptGrade", "PathOfPptFile", "EDebug2"}));
  EXPECT_TRUE(control.EDebug2);
  EXPECT_FALSE(control.IsGetName);
  EXPECT_EQ(control.PptGrade, 0);
}

TEST(Library, GradesThroughRunByClassId) {
  testing::GradingFolders folders;
  // Points the registry at a file in the answer folder, so registering and unregistering the
  // library only touch this test's folders.
  win::testing::ScopedEnv registry("KIRV_REGISTRY",
                                   (folders.AnswerHost() / "registry.ini").string());
  base::Result<const com::Library*> library = com::LoadControlLibrary(KIRV_SLIDEMARK_OCX);
  ASSERT_TRUE(library) << library.error().message;
  ASSERT_TRUE((*library)->RegisterServer());
  ASSERT_TRUE(pt::WritePptx(folders.CandidateHost() / "p1.pptx", ThreeSlides()));
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders.AnswerHost() / "p1.xls", "p1.pptx", "8",
                                           {{"SLIDENUMBER", "3", "1", "r"}}));

  // The control is created by class id and driven through dispatch id 114. One rule scoring 1 of 8
  // returns 12.5 as a double variant.
  base::Result<com::Variant> result = engine::testing::RunControl(
      slidemark::kClass.clsid, 114, {folders.CandidateHost(), folders.AnswerHost()}, "p1.xls");
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(*result, com::Variant::R8(12.5));
  EXPECT_TRUE((*library)->UnregisterServer());
}

}  // namespace
}  // namespace slidemark
