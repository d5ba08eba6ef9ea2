// The real converter (LibreOffice), where it is installed with the modules a test needs; each
// test skips, saying why, elsewhere. A conversion may take minutes on a loaded machine: the time
// limits here are generous, and every wait ends as soon as the conversion does.
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/office/common/convert.h"
#include "platform/office/common/testing/converter.h"
#include "platform/office/opc/package.h"
#include "platform/win/testing/test_folder.h"

namespace office {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using win::testing::TestFolder;

constexpr std::chrono::milliseconds kGenerous = testing::kConversionTimeLimit;

void Write(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

ConvertOptions Generous() {
  ConvertOptions options;
  options.timeLimit = kGenerous;
  return options;
}

// The names the kernel reported for a watch, and whether it reported anything at all.
std::vector<std::string> Events(int watch) {
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      names.push_back(event->len > 0 ? std::string(event->name) : std::string("(the folder)"));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return names;
}

bool AnySocketName(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name.starts_with("OSL_PIPE_")) return true;
  return false;
}

// A legacy binary file saved by an office suite comes back as a package whose main part holds
// its text; one converter, started once, converts the document, the workbook and the
// presentation, and leaves no socket in the host's /tmp.
TEST(RealConverter, TurnsLegacyFilesIntoPackages) {
  struct Row {
    const char* name;
    PackageFormat format;
    fs::path source;
    const char* part;
    std::vector<std::string> texts;
  } rows[] = {
      {"document",
       PackageFormat::Docx,
       fs::path(KIRV_WORD_TESTDATA) / "suite_legacy.doc",
       "word/document.xml",
       {"旧格式的文档标题", "转换以后仍能读出这段文字"}},
      {"workbook",
       PackageFormat::Xlsx,
       fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls",
       "xl/sharedStrings.xml",
       {"旧格式的工作簿"}},
      {"presentation",
       PackageFormat::Pptx,
       "",  // made here: a saved one is too large to keep
       "ppt/slides/slide1.xml",
       {"旧格式的演示文稿"}},
  };
  win::testing::ScopedTempFolder folder("convert_");
  const int tmp = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(tmp, 0);
  ASSERT_GE(::inotify_add_watch(tmp, "/tmp", IN_CREATE), 0);
  Converter converter;
  int converted = 0;
  std::string skipped;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string missing = testing::ConverterMissing(row.format);
    if (!missing.empty()) {
      skipped += std::string(row.name) + ": " + missing + "; ";
      continue;
    }
    fs::path source = row.source;
    if (source.empty()) {
      Write(folder.Path() / "slides.fodp", testing::FlatPresentation("旧格式的演示文稿"));
      base::Result<fs::path> saved = testing::SaveWithLibreOffice(
          folder.Path() / "slides.fodp", "ppt:MS PowerPoint 97", folder.Path());
      ASSERT_TRUE(saved) << saved.error().message;
      source = *saved;
    }
    const base::Result<std::string> package = converter.Convert(
        TestFolder::Read(source), source.filename().string(), row.format, Generous());
    ASSERT_TRUE(package) << package.error().message;
    auto opened = opc::Package::OpenMemory(*package);
    ASSERT_TRUE(opened) << opened.error().message;
    const base::Result<std::string_view> part = (*opened)->PartBytes(row.part);
    ASSERT_TRUE(part) << part.error().message;
    for (const std::string& text : row.texts)
      EXPECT_NE(part->find(text), std::string_view::npos) << text;
    ++converted;
  }
  EXPECT_FALSE(AnySocketName(Events(tmp))) << "a socket was made in the host's /tmp";
  ::close(tmp);
  if (converted == 0) GTEST_SKIP() << skipped;
  if (!skipped.empty()) std::cout << "[ SKIPPED  ] " << skipped << "\n";
}

// A document of his with a picture linked to a file outside his folder is converted without the
// outside file ever being opened: the kernel reports nothing in its folder.
TEST(RealConverter, NeverOpensAFileADocumentLinksTo) {
  const std::string missing = testing::ConverterMissing(PackageFormat::Docx);
  if (!missing.empty()) GTEST_SKIP() << missing;
  win::testing::ScopedTempFolder folder("convert_");
  const fs::path outside = folder.Path() / "outside", make = folder.Path() / "make";
  // Saved while the picture is not there, so the document keeps only its link.
  Write(make / "linked.fodt", testing::FlatTextWithLinkedPicture(
                                  "带链接图片的文档", "file://" + (outside / "pic.png").string()));
  base::Result<fs::path> saved =
      testing::SaveWithLibreOffice(make / "linked.fodt", "doc:MS Word 97", make);
  ASSERT_TRUE(saved) << saved.error().message;
  const std::string doc = TestFolder::Read(*saved);
  ASSERT_NE(doc.find((outside / "pic.png").string()), std::string::npos) << "no link was saved";
  Write(outside / "pic.png", testing::OnePixelPng());
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, outside.c_str(), IN_ALL_EVENTS), 0);

  const base::Result<std::string> docx =
      ConvertBytesToPackage(doc, "linked.doc", PackageFormat::Docx, Generous());

  ASSERT_TRUE(docx) << docx.error().message;
  auto opened = opc::Package::OpenMemory(*docx);
  ASSERT_TRUE(opened) << opened.error().message;
  const base::Result<std::string_view> body = (*opened)->PartBytes("word/document.xml");
  ASSERT_TRUE(body) << body.error().message;
  EXPECT_NE(body->find("带链接图片的文档"), std::string_view::npos);
  const std::vector<std::string> touched = Events(watch);
  ::close(watch);
  EXPECT_TRUE(touched.empty()) << "the linked file was touched: " << touched.front();
}

// A flat workbook of a few hundred bytes whose repeated rows and columns declare a hundred
// million numbers: the spreadsheet fills every one of them in memory.
std::string FlatWorkbookOfRepeatedCells() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\" "
         "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
         "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"
         "<table:table-row table:number-rows-repeated=\"1048576\">"
         "<table:table-cell table:number-columns-repeated=\"100\" office:value-type=\"float\" "
         "office:value=\"1\"/></table:table-row></table:table></office:spreadsheet></office:body>"
         "</office:document>\n";
}

// The memory bound holds over everything the real converter runs in its sandbox: a bound below
// what its start needs, and a file that needs more than the bound it is given by default, end
// it, and the file is not graded rather than read as nothing.
TEST(RealConverter, IsEndedAtItsMemoryBound) {
  const std::string missing = testing::ConverterMissing(PackageFormat::Xlsx);
  if (!missing.empty()) GTEST_SKIP() << missing;
  const struct {
    const char* name;
    std::string bytes;
    uint64_t memoryLimit;
  } rows[] = {
      {"a bound below its start",
       TestFolder::Read(fs::path(KIRV_CONVERT_TESTDATA) / "legacy_book.xls"), 48ull << 20},
      {"a workbook past the usual bound", FlatWorkbookOfRepeatedCells(),
       ConvertOptions{}.memoryLimit},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConvertOptions options = Generous();
    options.memoryLimit = row.memoryLimit;

    const base::Result<std::string> xlsx =
        ConvertBytesToPackage(row.bytes, "book.xls", PackageFormat::Xlsx, options);

    ASSERT_FALSE(xlsx) << "converted: " << xlsx->size() << " bytes";
    EXPECT_EQ(xlsx.error().code, kConverterOutOfMemory) << xlsx.error().message;
    EXPECT_TRUE(LeavesUngraded(xlsx.error().code));
  }
}

}  // namespace
}  // namespace office
