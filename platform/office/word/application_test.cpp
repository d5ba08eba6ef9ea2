// Opening (from a file and from bytes), files that are no document, SaveAs, Close and Quit.
#include "platform/office/word/application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/office/word/range.h"
#include "platform/office/word/selection.h"
#include "platform/office/word/testing/docx_writer.h"
#include "platform/win/confined_file.h"
#include "platform/win/paths.h"

namespace word {
namespace {

using testing::DocxContent;
using testing::TempFolder;
using testing::TextPara;

// Reads the file in binary mode so the bytes compare exactly and can be fed unchanged to
// OpenBytes.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expected to read back as "第一段\rsecond\r": each paragraph ends in \r. Offsets count characters,
// not UTF-8 bytes, so "second" spans 4 to 10 (3 characters, \r at 3), although 第一段 takes 9 bytes.
DocxContent TwoParagraphs() {
  DocxContent content;
  content.body = TextPara("第一段") + TextPara("second") + testing::SectPr();
  return content;
}

TEST(Application, OpensAFileOrItsBytesAndTheLastOpenedIsActive) {
  TempFolder tmp("word_open");
  const auto file = tmp.Path() / "report.docx";
  ASSERT_TRUE(testing::WriteDocx(file, TwoParagraphs()));
  Application app;
  // With no document open, Selection fails rather than returning a null pointer.
  EXPECT_FALSE(app.Selection());
  base::Result<Document*> first = app.Documents().Open(win::ToWindowsPath(file));
  ASSERT_TRUE(first) << first.error().message;
  // The path passed to OpenBytes only names the document: Name() takes its last component, and the
  // bytes are the package itself.
  base::Result<Document*> second = app.Documents().OpenBytes("C:\\x\\copy.doc", ReadAll(file));
  ASSERT_TRUE(second) << second.error().message;
  EXPECT_EQ(app.ActiveDocument(), *second);
  EXPECT_EQ(app.Documents().Count(), 2);
  EXPECT_EQ((*second)->Name(), "copy.doc");
  // Item matches names regardless of case and counts positions from 1.
  EXPECT_EQ(*app.Documents().Item("COPY.DOC"), *second);
  EXPECT_EQ(*app.Documents().Item(1), *first);
  // Asking for a third document when only two are open fails with code 5941.
  EXPECT_EQ(app.Documents().Item(3).error().code, 5941);
  // Opening an open document again makes it active and reads nothing.
  EXPECT_EQ(*app.Documents().Open(win::ToWindowsPath(file)), *first);
  EXPECT_EQ(app.ActiveDocument(), *first);
  // The name differs from the open one only in case, so the open document is returned. These bytes
  // would fail to open as a package.
  EXPECT_EQ(*app.Documents().OpenBytes("c:\\X\\COPY.DOC", "not even a package"), *second);
  EXPECT_EQ(app.Documents().Count(), 2);
  EXPECT_EQ(*(*first)->Content().Text(), "第一段\rsecond\r");
  base::Result<Selection*> selection = app.Selection();
  ASSERT_TRUE(selection);
  // The active document's selection starts collapsed at position 0.
  EXPECT_EQ((*selection)->Start(), 0);
  EXPECT_EQ((*selection)->End(), 0);
  (*second)->Close();
  // Closing the active document hands activity back to the one still open.
  EXPECT_EQ(app.ActiveDocument(), *first);
  app.Quit();
  EXPECT_EQ(app.Documents().Count(), 0);
  EXPECT_EQ(app.ActiveDocument(), nullptr);
}

TEST(Application, FilesThatAreNoDocumentFailWithAReason) {
  TempFolder tmp("word_bad");
  const auto text = tmp.Path() / "notes.doc";
  // The content of each case file decides the failure, not its .doc or .docx extension.
  std::ofstream(text) << "plain text";
  const auto binary = tmp.Path() / "old.doc";
  std::ofstream(binary, std::ios::binary)
      << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(500, '\0');
  const auto rtf = tmp.Path() / "rich.doc";
  std::ofstream(rtf) << "{\\rtf1 hello}";
  const auto workbookLike = tmp.Path() / "book.docx";
  // A package whose main part is no w:document: write one and swap its root.
  ASSERT_TRUE(opc::WriteZip(
      workbookLike,
      {{"[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
       {"_rels/.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
       {"xl/workbook.xml", "<workbook/>"}}));
  // Each case pairs a file with a piece of text that its error message must contain.
  struct Case {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {{text, "no zip signature"},
               {binary, "binary word-processor file"},
               {rtf, "RTF"},
               {workbookLike, "no w:document"},
               {tmp.Path() / "missing.docx", "no such file"},
               {tmp.Path(), "not a regular file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    // A fresh Application for each case, so that a Count of 0 shows the failed open added nothing.
    Application app;
    base::Result<Document*> opened = app.Documents().Open(win::ToWindowsPath(c.file));
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().message.find(c.reason), std::string::npos) << opened.error().message;
    EXPECT_EQ(app.Documents().Count(), 0);
  }
  Application app;
  // Besides its message, a missing file's error is one that win::ReadsAsMissing recognises, so
  // callers can tell it apart from unreadable content.
  base::Result<Document*> missing = app.Documents().Open(win::ToWindowsPath(tmp.Path() / "no.doc"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(win::ReadsAsMissing(missing.error()));
}

TEST(Application, SaveAsWritesACopyUnderAnyNameAndNeverTouchesTheSource) {
  TempFolder tmp("word_save");
  const auto source = tmp.Path() / "doc1.doc";  // a package under a .doc name: content decides
  ASSERT_TRUE(testing::WriteDocx(source, TwoParagraphs()));
  const std::string before = ReadAll(source);
  Application app;
  base::Result<Document*> opened = app.Documents().Open(win::ToWindowsPath(source));
  ASSERT_TRUE(opened) << opened.error().message;
  Document* document = *opened;
  const auto copy = tmp.Path() / "doc1tmq.doc";
  // The target already exists with other content, so SaveAs has to replace it.
  std::ofstream(copy) << "an older copy";
  base::Status saved = document->SaveAs(win::ToWindowsPath(copy));
  ASSERT_TRUE(saved) << saved.error().message;
  // After SaveAs the document carries the new name and counts as saved.
  EXPECT_EQ(document->Name(), "doc1tmq.doc");
  EXPECT_TRUE(document->Saved());
  EXPECT_EQ(ReadAll(source), before);
  EXPECT_EQ(ReadAll(copy), before);  // unchanged: byte for byte
  Application again;
  base::Result<Document*> reopened = again.Documents().Open(win::ToWindowsPath(copy));
  ASSERT_TRUE(reopened) << reopened.error().message;
  EXPECT_EQ(*(*reopened)->Content().Text(), "第一段\rsecond\r");
  // Only the copy and its source are in the folder: the temporary file is gone.
  int files = 0;
  // Exactly two entries (source and copy) means no temporary file was left beside them.
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) {
    static_cast<void>(entry);
    ++files;
  }
  EXPECT_EQ(files, 2);

  // The folder does not exist, so the save fails with code 4198 and the name from the last good
  // save stays.
  base::Status refused = document->SaveAs(win::ToWindowsPath(tmp.Path() / "no" / "such" / "x.doc"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, 4198);
  EXPECT_EQ(document->Name(), "doc1tmq.doc");
}

// An edited document is written with its edits and carries the name given; a save that cannot
// be written fails and changes nothing.
TEST(Application, SaveAsOfAnEditedDocumentWritesItsEditsAndAFailureChangesNothing) {
  TempFolder tmp("word_save_to");
  const auto source = tmp.Path() / "doc1.docx";
  ASSERT_TRUE(testing::WriteDocx(source, TwoParagraphs()));
  Application app;
  base::Result<Document*> opened = app.Documents().Open(win::ToWindowsPath(source));
  ASSERT_TRUE(opened) << opened.error().message;
  Document* document = *opened;
  Selection& selection = document->Selection();
  selection.SetRange(4, 10);  // "second"
  ASSERT_TRUE(selection.Copy());
  // Pasting at 0 puts the copied "second" ahead of the first paragraph. This marks the document
  // unsaved.
  selection.SetRange(0, 0);
  ASSERT_TRUE(selection.Paste());
  ASSERT_FALSE(document->Saved());

  const auto copy = tmp.Path() / "copy.doc";
  // The failed save must leave both Saved and Name as they were.
  base::Status refused = document->SaveAs(win::ToWindowsPath(tmp.Path() / "no" / "copy.doc"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, 4198);
  EXPECT_FALSE(document->Saved());
  EXPECT_EQ(document->Name(), "doc1.docx");

  base::Status saved = document->SaveAs(win::ToWindowsPath(copy));
  ASSERT_TRUE(saved) << saved.error().message;
  EXPECT_TRUE(document->Saved());
  EXPECT_EQ(document->Name(), "copy.doc");
  Application again;
  base::Result<Document*> reopened = again.Documents().Open(win::ToWindowsPath(copy));
  ASSERT_TRUE(reopened) << reopened.error().message;
  // The reopened copy holds the edit: the pasted "second" in front of 第一段, with the paragraphs
  // unchanged otherwise.
  EXPECT_EQ(*(*reopened)->Content().Text(), "second第一段\rsecond\r");
}

TEST(Application, MeasurementUnitTakesOnlyTheUnitsThereAre) {
  Application app;
  // A new Application starts with centimetres as its unit.
  EXPECT_EQ(app.Options().MeasurementUnit(), wdCentimeters);
  EXPECT_TRUE(app.Options().SetMeasurementUnit(wdPoints));
  EXPECT_EQ(app.Options().MeasurementUnit(), wdPoints);
  // 5 and -1 are refused, and the unit set before (points) stays.
  EXPECT_FALSE(app.Options().SetMeasurementUnit(5));
  EXPECT_FALSE(app.Options().SetMeasurementUnit(-1));
  EXPECT_EQ(app.Options().MeasurementUnit(), wdPoints);
}

}  // namespace
}  // namespace word
