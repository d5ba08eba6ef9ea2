// The folder window's operations on a drive of the test's own: the desktop's names, refusals
// and questions, and what each leaves on disk as platform/win reads it.
#include "platform/ui/folder_window/file_operations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/attributes.h"
#include "platform/win/message_box.h"
#include "platform/win/testing/test_folder.h"

namespace ui::folder {
namespace {

namespace fs = std::filesystem;
using win::testing::TestFolder;

TEST(FileOperations, NewEntriesTakeTheNextFreeDesktopName) {
  TestFolder t;
  fs::create_directories(t.Root() / "w" / "新建文件夹");
  fs::create_directories(t.Root() / "w" / "新建文件夹 (2)");
  t.Write("w/新建 文本文档.txt", "");
  win::MessageCapture boxes;
  EXPECT_EQ(NewFolder(t.Win("w")), t.Win("w\\新建文件夹 (3)"));
  EXPECT_TRUE(fs::is_directory(t.Root() / "w" / "新建文件夹 (3)"));
  EXPECT_EQ(NewTextDocument(t.Win("w")), t.Win("w\\新建 文本文档 (2).txt"));
  EXPECT_EQ(fs::file_size(t.Root() / "w" / "新建 文本文档 (2).txt"), 0u);
  EXPECT_EQ(NewFolder(t.Win("none")), std::nullopt);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(FileOperations, NamesTheDesktopRefusesAreRefusedWithItsMessage) {
  const std::string characters = "文件名不能包含下列任何字符之一:\n\\ / : * ? \" < > |";
  struct Case {
    const char* name;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {"a\\b", characters.c_str()}, {"a/b", characters.c_str()}, {"a:b", characters.c_str()},
      {"a*b", characters.c_str()},  {"a?b", characters.c_str()}, {"a\"b", characters.c_str()},
      {"a<b", characters.c_str()},  {"a>b", characters.c_str()}, {"a|b", characters.c_str()},
      {"", "必须键入文件名。"},     {" . ", "必须键入文件名。"}, {".profile", nullptr},
      {"final.txt", nullptr},       {"报告 2026", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = RefusedName(c.name);
    if (c.refusal) {
      EXPECT_EQ(refused, c.refusal);
    } else {
      EXPECT_EQ(refused, std::nullopt);
    }
  }
}

TEST(FileOperations, RenameRefusesAClashAndTakesANewSpelling) {
  TestFolder t;
  t.Write("w/a.txt", "a");
  t.Write("w/b.txt", "b");
  win::MessageCapture boxes(win::IDNO);
  EXPECT_EQ(Rename(t.Win("w\\a.txt"), "B.TXT", false), std::nullopt);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text,
            "无法重命名 a.txt: 指定的文件名与现有文件重名。请指定另一文件名。");
  EXPECT_EQ(Rename(t.Win("w\\a.txt"), "a*.txt", false), std::nullopt);
  // A changed extension is asked about when extensions show; "no" keeps the name.
  EXPECT_EQ(Rename(t.Win("w\\a.txt"), "a.doc", true), std::nullopt);
  EXPECT_EQ(boxes.Shown().back().text,
            "如果改变文件扩展名，可能会导致文件不可用。\n\n确实要更改吗?");
  EXPECT_TRUE(fs::exists(t.Root() / "w" / "a.txt"));
  EXPECT_EQ(Rename(t.Win("w\\a.txt"), "A.txt. ", false), t.Win("w\\A.txt"));
  EXPECT_EQ(TestFolder::Read(t.Root() / "w" / "A.txt"), "a");
}

TEST(FileOperations, PasteAsksBeforeReplacingAndNamesCopiesInTheSameFolder) {
  TestFolder t;
  t.Write("src/a.txt", "new");
  t.Write("src/b.txt", "b");
  t.Write("dst/a.txt", "old");
  t.Write("dst/b.txt", "old b");
  win::MessageCapture boxes(win::IDNO);
  const std::vector<std::string> both = {t.Win("src\\a.txt"), t.Win("src\\b.txt")};
  EXPECT_TRUE(Paste(both, t.Win("dst"), false).empty());
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].caption, "确认文件替换");
  EXPECT_EQ(boxes.Shown()[0].text,
            "此文件夹已包含一个名为“a.txt”的文件。\n\n是否用这个文件替换现有文件？");
  EXPECT_EQ(TestFolder::Read(t.Root() / "dst" / "a.txt"), "old");
  // Cancel ends the paste at once; yes replaces.
  boxes.Clear();
  boxes.SetAnswer(win::IDCANCEL);
  EXPECT_TRUE(Paste(both, t.Win("dst"), true).empty());
  EXPECT_EQ(boxes.Shown().size(), 1u);
  boxes.SetAnswer(win::IDYES);
  EXPECT_EQ(Paste(both, t.Win("dst"), true),
            (std::vector<std::string>{t.Win("dst\\a.txt"), t.Win("dst\\b.txt")}));
  EXPECT_EQ(TestFolder::Read(t.Root() / "dst" / "a.txt"), "new");
  EXPECT_FALSE(fs::exists(t.Root() / "src" / "a.txt"));
  // Copies in their own folder.
  boxes.Clear();
  EXPECT_EQ(Paste({t.Win("dst\\a.txt")}, t.Win("dst"), false),
            std::vector<std::string>{t.Win("dst\\复件 a.txt")});
  EXPECT_EQ(Paste({t.Win("dst\\a.txt")}, t.Win("dst"), false),
            std::vector<std::string>{t.Win("dst\\复件 (2) a.txt")});
  EXPECT_TRUE(boxes.Shown().empty());
  // A folder into itself, a cut onto itself: refused, nothing moved.
  fs::create_directories(t.Root() / "dst" / "sub");
  EXPECT_TRUE(Paste({t.Win("dst")}, t.Win("dst\\sub"), true).empty());
  EXPECT_TRUE(Paste({t.Win("dst\\b.txt")}, t.Win("dst"), true).empty());
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "无法移动 dst: 目标文件夹是源文件夹的子文件夹。");
  EXPECT_EQ(boxes.Shown()[1].text, "无法移动 b.txt: 源文件名和目标文件名相同。");
  EXPECT_TRUE(fs::exists(t.Root() / "dst" / "b.txt"));
}

TEST(FileOperations, DeleteAsksThenUsesTheRecycleBinOrDeletesForGood) {
  TestFolder t;
  t.Write("w/old.txt", "old");
  t.Write("w/music/list.txt", "l");
  t.Write("w/x.tmp", "x");
  t.Write("w/y.tmp", "y");
  const fs::path bin = t.Root() / (".Trash-" + std::to_string(::getuid())) / "files";
  struct Case {
    std::vector<std::string> paths;
    bool forGood;
    int answer;
    const char* caption;
    const char* text;
    bool gone, binned;
  } cases[] = {
      {{"w\\old.txt"},
       false,
       win::IDNO,
       "确认文件删除",
       "确实要把“old.txt”放入回收站吗？",
       false,
       false},
      {{"w\\old.txt"},
       false,
       win::IDYES,
       "确认文件删除",
       "确实要把“old.txt”放入回收站吗？",
       true,
       true},
      {{"w\\music"},
       true,
       win::IDYES,
       "确认文件夹删除",
       "确实要删除文件夹“music”和其中的所有内容吗？",
       true,
       false},
      {{"w\\x.tmp", "w\\y.tmp"},
       false,
       win::IDYES,
       "确认删除多个文件",
       "确实要把这 2 项放入回收站吗？",
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> paths;
    for (const std::string& p : c.paths) paths.push_back(t.Win(p));
    win::MessageCapture boxes(c.answer);
    EXPECT_EQ(Delete(paths, c.forGood).size(), c.gone ? paths.size() : 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, c.caption);
    EXPECT_EQ(boxes.Shown()[0].text, c.text);
    for (const std::string& p : paths) {
      const std::string name = p.substr(p.rfind('\\') + 1);
      EXPECT_EQ(fs::exists(t.Root() / "w" / name), !c.gone) << name;
      EXPECT_EQ(fs::exists(bin / name), c.binned) << name;
    }
  }
}

TEST(FileOperations, ShortcutsAreNamedAsTheDesktopNamesThemAndLeadToTheirTarget) {
  TestFolder t;
  t.Write("w/draft.txt", "d");
  win::MessageCapture boxes;
  const std::string first = ShortcutName(t.Win("w"), "draft.txt");
  EXPECT_EQ(first, "快捷方式 到 draft.txt");
  const auto link = MakeShortcut(t.Win("w"), first, t.Win("w\\draft.txt"));
  EXPECT_EQ(link, t.Win("w\\快捷方式 到 draft.txt.desktop"));
  EXPECT_EQ(ShortcutName(t.Win("w"), "draft.txt"), "快捷方式 (2) 到 draft.txt");
  ASSERT_TRUE(link);
  EXPECT_EQ(ShortcutTarget(*link), t.Win("w\\draft.txt"));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(FileOperations, AttributesChangeOnEveryEntryAndBelowFoldersWhenAsked) {
  TestFolder t;
  t.Write("w/a.txt", "a");
  t.Write("w/f/inner.txt", "i");
  win::MessageCapture boxes;
  AttributeChange hide;
  hide.hidden = Change::Set;
  EXPECT_TRUE(ApplyAttributes({t.Win("w\\a.txt"), t.Win("w\\f")}, hide, false));
  EXPECT_EQ(win::GetFileAttributes(t.Win("w\\a.txt")), 0x22u);
  EXPECT_EQ(win::GetFileAttributes(t.Win("w\\f")), 0x12u);
  EXPECT_EQ(win::GetFileAttributes(t.Win("w\\f\\inner.txt")), 0x20u);
  AttributeChange readOnly;
  readOnly.readOnly = Change::Set;
  readOnly.archive = Change::Clear;
  EXPECT_TRUE(ApplyAttributes({t.Win("w\\f")}, readOnly, true));
  EXPECT_EQ(win::GetFileAttributes(t.Win("w\\f")), 0x13u);
  EXPECT_EQ(win::GetFileAttributes(t.Win("w\\f\\inner.txt")), 0x1u);
  EXPECT_FALSE(ApplyAttributes({t.Win("w\\none")}, hide, false));
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(FileOperations, SearchFindsNamesByPatternAtAnyDepth) {
  TestFolder t;
  t.Write("w/temp/a1.tmp", "");
  t.Write("w/temp/keep.txt", "");
  t.Write("w/deep/er/b2.TMP", "");
  t.Write("w/hid.tmp", "");
  ASSERT_TRUE(win::SetFileAttributes(t.Win("w\\hid.tmp"), win::FILE_ATTRIBUTE_HIDDEN));
  struct Case {
    const char* pattern;
    bool showHidden;
    std::vector<std::string> found;
  } cases[] = {
      {"*.tmp", false, {"w\\deep\\er\\b2.TMP", "w\\temp\\a1.tmp"}},
      {"*.tmp", true, {"w\\deep\\er\\b2.TMP", "w\\hid.tmp", "w\\temp\\a1.tmp"}},
      {"?1.*", false, {"w\\temp\\a1.tmp"}},
      {"EE", false, {"w\\deep", "w\\temp\\keep.txt"}},
      {"  ", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> expected;
    for (const std::string& p : c.found) expected.push_back(t.Win(p));
    EXPECT_EQ(Search(t.Win("w"), c.pattern, c.showHidden), expected);
  }
}

}  // namespace
}  // namespace ui::folder
