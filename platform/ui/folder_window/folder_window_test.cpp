// The folder window on drives of the test's own, driven as a person drives it: what it shows
// and refuses to show, and what its keys, menus, drags and dialogs leave on disk.
#include "platform/ui/folder_window/folder_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/folder_window/folder_windows.h"
#include "platform/ui/folder_window/testing/folder_window_driver.h"
#include "platform/ui/work_area.h"
#include "platform/win/attributes.h"
#include "platform/win/message_box.h"
#include "platform/win/process.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using testing::DialogAnswers;
using win::testing::TestFolder;

// Drives C: and D: of the test's own (D: holds the files), the options as the desktop starts.
class FolderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::TestApp();
    CFolderWindow::SetOptions({});
  }
  void TearDown() override {
    CloseFolderWindows();
    CFolderWindow::SetOptions({});
  }
  std::unique_ptr<CFolderWindow> Open(const std::string& relative) {
    auto window = std::make_unique<CFolderWindow>(d_.Win(relative));
    window->show();
    return window;
  }
  // The names the list shows, in its order.
  static std::vector<std::string> Shown(const CFolderWindow& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.FileList()->topLevelItemCount(); ++i)
      names.push_back(window.FileList()->topLevelItem(i)->text(0).toStdString());
    return names;
  }
  // Every text the window shows in its list, tree, address box and title.
  static std::vector<std::string> Texts(const CFolderWindow& window) {
    std::vector<std::string> texts = {window.Address()->text().toStdString(),
                                      window.windowTitle().toStdString()};
    for (QTreeWidget* tree : {static_cast<QTreeWidget*>(window.FileList()), window.FolderTree()})
      for (QTreeWidgetItemIterator it(tree); *it; ++it)
        for (int c = 0; c < tree->columnCount(); ++c) texts.push_back((*it)->text(c).toStdString());
    return texts;
  }

  TestFolder c_{'C'};
  TestFolder d_{'D'};
};

TEST_F(FolderWindowTest, TypedPathsShowNothingOutsideTheExamDrives) {
  d_.Write("KirvExam/001/Winkt/a.txt", "a");
  const std::string host = d_.Root().parent_path().string();
  struct Case {
    const char* typed;
    const char* shown;  // the folder shown after it, relative to D:
    bool refused;
  } cases[] = {
      {"C:\\..\\..\\etc", "KirvExam\\001", true},
      {"\\\\server\\share", "KirvExam\\001", true},
      {"/etc", "KirvExam\\001", true},
      {"~", "KirvExam\\001", true},
      {"Z:\\", "KirvExam\\001", true},
      {"Winkt", "KirvExam\\001\\Winkt", false},
      {"..\\..\\..\\..\\..", "", false},
      {"d:/kirvexam/001/WINKT", "KirvExam\\001\\Winkt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto window = Open("KirvExam\\001");
    win::MessageCapture boxes;
    window->Address()->setText(QString::fromStdString(c.typed));
    QTest::keyClick(window->Address(), Qt::Key_Return);
    EXPECT_EQ(window->Folder(), d_.Win(c.shown));
    ASSERT_EQ(boxes.Shown().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(boxes.Shown()[0].text, "找不到“" + std::string(c.typed) + "”。请检查拼写并重试。");
    }
    for (const std::string& text : Texts(*window))
      EXPECT_EQ(text.find(host), std::string::npos) << text;
    // Only the exam's drives in the tree.
    ASSERT_EQ(window->FolderTree()->topLevelItemCount(), 2);
    EXPECT_EQ(window->FolderTree()->topLevelItem(0)->text(0).toStdString(), "本地磁盘 (C:)");
    EXPECT_EQ(window->FolderTree()->topLevelItem(1)->text(0).toStdString(), "本地磁盘 (D:)");
  }
}

TEST_F(FolderWindowTest, BackForwardAndUpRetraceTheFoldersShown) {
  d_.Write("a/b/c/x.txt", "x");
  auto window = Open("a");
  window->GoTo("b\\c");
  window->Up();
  EXPECT_EQ(window->Folder(), d_.Win("a\\b"));
  window->Back();
  EXPECT_EQ(window->Folder(), d_.Win("a\\b\\c"));
  window->Back();
  EXPECT_EQ(window->Folder(), d_.Win("a"));
  window->Forward();
  EXPECT_EQ(window->Folder(), d_.Win("a\\b\\c"));
  EXPECT_EQ(window->windowTitle().toStdString(), "c");
  window->GoTo("\\");
  EXPECT_EQ(window->windowTitle().toStdString(), "本地磁盘 (D:)");
}

TEST_F(FolderWindowTest, NamesAreGivenInPlaceAndRefusedAsTheDesktopRefusesThem) {
  d_.Write("w/keep.txt", "k");
  auto window = Open("w");
  ASSERT_TRUE(testing::Activate(*window));
  win::MessageCapture boxes;
  testing::Trigger(*window, "newFolder");
  ASSERT_TRUE(testing::TypeName(*window, "NEWS"));
  EXPECT_TRUE(fs::is_directory(d_.Root() / "w" / "NEWS"));
  testing::Trigger(*window, "newTextDocument");
  ASSERT_TRUE(testing::TypeName(*window, "a?b"));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "文件名不能包含下列任何字符之一:\n\\ / : * ? \" < > |");
  EXPECT_TRUE(fs::exists(d_.Root() / "w" / "新建 文本文档.txt"));
  // F2 on it; its hidden extension stays.
  ASSERT_TRUE(testing::Select(*window, {"新建 文本文档.txt"}));
  testing::Press(*window, Qt::Key_F2);
  ASSERT_TRUE(testing::TypeName(*window, "notes"));
  EXPECT_TRUE(fs::exists(d_.Root() / "w" / "notes.txt"));
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"NEWS", "keep", "notes"}));
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(FolderWindowTest, KeysCopyCutAndPasteAndAskBeforeReplacing) {
  d_.Write("w/src/a.txt", "new");
  d_.Write("w/dst/a.txt", "old");
  auto window = Open("w\\src");
  ASSERT_TRUE(testing::Activate(*window));
  win::MessageCapture boxes(win::IDNO);
  ASSERT_TRUE(testing::Select(*window, {"a.txt"}));
  testing::Press(*window, Qt::Key_C, Qt::ControlModifier);
  window->GoTo("..\\dst");
  testing::Press(*window, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "确认文件替换");
  EXPECT_EQ(TestFolder::Read(d_.Root() / "w/dst/a.txt"), "old");
  boxes.SetAnswer(win::IDYES);
  testing::Press(*window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TestFolder::Read(d_.Root() / "w/dst/a.txt"), "new");
  // Pasted again where it came from: a copy of its own.
  window->GoTo("..\\src");
  testing::Press(*window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TestFolder::Read(d_.Root() / "w/src/复件 a.txt"), "new");
  // Cut, then pasted once.
  ASSERT_TRUE(testing::Select(*window, {"复件 a.txt"}));
  testing::Press(*window, Qt::Key_X, Qt::ControlModifier);
  window->GoTo("..");
  testing::Press(*window, Qt::Key_V, Qt::ControlModifier);
  testing::Press(*window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(fs::exists(d_.Root() / "w/复件 a.txt"));
  EXPECT_FALSE(fs::exists(d_.Root() / "w/src/复件 a.txt"));
  EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(FolderWindowTest, DeleteKeysUseTheRecycleBinOrDeleteForGood) {
  d_.Write("w/old.txt", "o");
  d_.Write("w/gone.txt", "g");
  auto window = Open("w");
  ASSERT_TRUE(testing::Activate(*window));
  win::MessageCapture boxes(win::IDYES);
  ASSERT_TRUE(testing::Select(*window, {"old.txt"}));
  // Del in the folder tree deletes nothing of the list.
  window->FolderTree()->setFocus();
  QTest::keyClick(window->FolderTree(), Qt::Key_Delete);
  EXPECT_TRUE(boxes.Shown().empty());
  ASSERT_TRUE(testing::Select(*window, {"old.txt"}));
  testing::Press(*window, Qt::Key_Delete);
  ASSERT_TRUE(testing::Select(*window, {"gone.txt"}));
  testing::Press(*window, Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].text, "确实要把“old.txt”放入回收站吗？");
  EXPECT_EQ(boxes.Shown()[1].text, "确实要删除“gone.txt”吗？");
  const fs::path bin = d_.Root() / (".Trash-" + std::to_string(::getuid()));
  EXPECT_EQ(TestFolder::Read(bin / "files" / "old.txt"), "o");
  EXPECT_FALSE(fs::exists(bin / "files" / "gone.txt"));
  EXPECT_TRUE(Shown(*window).empty());
  // The bin stays out of sight, even with hidden entries shown.
  CFolderWindow::SetOptions({true, true});
  window->GoTo("\\");
  EXPECT_EQ(Shown(*window), std::vector<std::string>{"w"});
}

TEST_F(FolderWindowTest, HiddenEntriesAndExtensionsFollowTheFolderOptions) {
  d_.Write("w/.profile", "");
  d_.Write("w/list.txt", "");
  d_.Write("w/data.xyz", "");
  fs::create_directories(d_.Root() / "w/music");
  ASSERT_TRUE(win::SetFileAttributes(d_.Win("w\\music"), win::FILE_ATTRIBUTE_HIDDEN));
  struct Case {
    ShowOptions options;
    std::vector<std::string> shown;
  } cases[] = {
      {{false, true}, {".profile", "data.xyz", "list"}},
      {{true, true}, {"music", ".profile", "data.xyz", "list"}},
      {{true, false}, {"music", ".profile", "data.xyz", "list.txt"}},
  };
  auto window = Open("w");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.size());
    CFolderWindow::SetOptions(c.options);
    EXPECT_EQ(Shown(*window), c.shown);
  }
  // The options dialog sets them for every window.
  DialogAnswers answers({{"folderOptionsDialog", [](QDialog& d) {
                            d.findChild<QRadioButton*>("hideHidden")->setChecked(true);
                            d.findChild<QCheckBox*>("hideExtensions")->setChecked(false);
                            d.accept();
                          }}});
  testing::Trigger(*window, "folderOptions");
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{".profile", "data.xyz", "list.txt"}));
}

TEST_F(FolderWindowTest, DetailsSortByTheColumnClickedFoldersFirst) {
  d_.Write("w/b.txt", std::string(3000, 'b'));
  d_.Write("w/a.doc", std::string(10, 'a'));
  d_.Write("w/c.bmp", std::string(2000, 'c'));
  fs::create_directories(d_.Root() / "w/z");
  auto window = Open("w");
  QHeaderView* header = window->FileList()->header();
  const auto click = [&](int column) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"z", "a", "b", "c"}));
  click(1);
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"z", "a", "c", "b"}));
  click(1);
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"b", "c", "a", "z"}));
  click(2);
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"z", "c", "a", "b"}));
  EXPECT_EQ(window->FileList()->topLevelItem(1)->text(2).toStdString(), "BMP 图像");
  EXPECT_EQ(window->FileList()->topLevelItem(3)->text(1).toStdString(), "3 KB");
}

TEST_F(FolderWindowTest, DroppedEntriesMoveOrWithCtrlAreCopied) {
  d_.Write("w/a.txt", "a");
  d_.Write("w/b.txt", "b");
  fs::create_directories(d_.Root() / "w/into");
  auto window = Open("w");
  win::MessageCapture boxes;
  FileListWidget* list = window->FileList();
  const QPoint folder = list->visualItemRect(window->ItemFor("into")).center();
  for (const auto& [name, modifiers] :
       {std::pair{"a.txt", Qt::ControlModifier}, std::pair{"b.txt", Qt::NoModifier}}) {
    auto* data = new QMimeData;
    data->setData(FileListWidget::kPathsType,
                  QByteArray::fromStdString(d_.Win(std::string("w\\") + name)));
    // As a drag over the list goes: it enters, moves over the folder and drops there.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(folder, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(folder, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(folder, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(list->viewport(), &drop);
    delete data;
  }
  EXPECT_TRUE(fs::exists(d_.Root() / "w/a.txt"));
  EXPECT_TRUE(fs::exists(d_.Root() / "w/into/a.txt"));
  EXPECT_FALSE(fs::exists(d_.Root() / "w/b.txt"));
  EXPECT_TRUE(fs::exists(d_.Root() / "w/into/b.txt"));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FolderWindowTest, PropertiesSetAttributesOfSeveralEntriesAndFolders) {
  d_.Write("w/a.txt", "a");
  d_.Write("w/f/inner.txt", "i");
  auto window = Open("w");
  ASSERT_TRUE(testing::Select(*window, {"f", "a.txt"}));
  DialogAnswers answers({
      {"propertiesDialog",
       [](QDialog& d) {
         d.findChild<QCheckBox*>("hidden")->setChecked(true);
         d.findChild<QPushButton*>("advanced")->click();
         d.accept();
       }},
      {"advancedAttributesDialog",
       [](QDialog& d) {
         d.findChild<QCheckBox*>("archive")->setCheckState(Qt::Unchecked);
         d.accept();
       }},
      {"attributeScopeDialog",
       [](QDialog& d) {
         d.findChild<QRadioButton*>("folderOnly")->setChecked(true);
         d.accept();
       }},
  });
  testing::Trigger(*window, "properties");
  EXPECT_EQ(answers.Shown(),
            (std::vector<std::string>{"propertiesDialog", "advancedAttributesDialog",
                                      "attributeScopeDialog"}));
  EXPECT_EQ(win::GetFileAttributes(d_.Win("w\\a.txt")), 0x2u);
  EXPECT_EQ(win::GetFileAttributes(d_.Win("w\\f")), 0x12u);
  EXPECT_EQ(win::GetFileAttributes(d_.Win("w\\f\\inner.txt")), 0x20u);
  EXPECT_TRUE(Shown(*window).empty());
}

TEST_F(FolderWindowTest, AShellOpenShowsOneWindowPerFolderInTheWorkAreaAndGradingClosesThem) {
  d_.Write("KirvExam/001/Winkt/a.txt", "a");
  InstallFolderWindows();
  QWidget other;
  other.setWindowTitle("question bar");
  other.show();
  const std::string folder = d_.Win("KirvExam\\001\\");
  ASSERT_TRUE(win::ShellExecute("Open", folder, "", folder, win::SW_SHOWMAXIMIZED));
  ASSERT_TRUE(win::ShellExecute("Open", d_.Win("kirvexam\\001"), "", "", win::SW_SHOWMAXIMIZED));
  ASSERT_EQ(FolderWindows().size(), 1u);
  CFolderWindow* window = FolderWindows().front();
  EXPECT_EQ(window->Folder(), d_.Win("KirvExam\\001"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry() == WorkArea(window->screen()); },
                              testing::kWaitMs))
      << window->geometry().x() << "," << window->geometry().y() << " "
      << window->geometry().width() << "x" << window->geometry().height() << " in "
      << WorkArea(window->screen()).width() << "x" << WorkArea(window->screen()).height();
  ASSERT_TRUE(
      win::ShellExecute("Open", d_.Win("KirvExam\\001\\Winkt"), "", "", win::SW_SHOWNORMAL));
  EXPECT_EQ(FolderWindows().size(), 2u);
  {
    win::MessageCapture boxes;
    EXPECT_FALSE(win::ShellExecute("Open", "Z:\\etc", "", "", win::SW_SHOWNORMAL));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  QPointer<CFolderWindow> first(window);
  CloseFolderWindows();
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, testing::kWaitMs));
  EXPECT_TRUE(FolderWindows().empty());
  EXPECT_TRUE(other.isVisible());
  win::SetFolderWindowOpener({});
}

// What a search found takes the operations of a folder's entries: a rename keeps it listed by
// its new name, the attributes dialog and deletion act on the entries where they lie.
TEST_F(FolderWindowTest, SearchResultsTakeTheSameOperations) {
  d_.Write("w/a/x1.tmp", "1");
  d_.Write("w/b/x2.tmp", "2");
  d_.Write("w/keep.txt", "k");
  auto window = Open("w");
  win::MessageCapture boxes(win::IDYES);
  window->SearchName()->setText("*.TMP");
  QTest::keyClick(window->SearchName(), Qt::Key_Return);
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"x1.tmp", "x2.tmp"}));
  EXPECT_EQ(window->FileList()->topLevelItem(0)->text(4).toStdString(), d_.Win("w\\a"));
  ASSERT_TRUE(testing::Select(*window, {d_.Win("w\\a\\x1.tmp")}));
  ASSERT_TRUE(testing::Press(*window, Qt::Key_F2));
  ASSERT_TRUE(testing::TypeName(*window, "y1.tmp"));
  EXPECT_EQ(Shown(*window), (std::vector<std::string>{"x2.tmp", "y1.tmp"}));
  EXPECT_TRUE(fs::exists(d_.Root() / "w/a/y1.tmp"));
  ASSERT_TRUE(testing::Select(*window, {d_.Win("w\\b\\x2.tmp")}));
  DialogAnswers answers({{"propertiesDialog", [](QDialog& d) {
                            d.findChild<QCheckBox*>("readOnly")->setChecked(true);
                            d.accept();
                          }}});
  testing::Trigger(*window, "properties");
  EXPECT_EQ(win::GetFileAttributes(d_.Win("w\\b\\x2.tmp")), 0x21u);
  ASSERT_TRUE(testing::Press(*window, Qt::Key_A, Qt::ControlModifier));
  ASSERT_TRUE(testing::Press(*window, Qt::Key_Delete));
  EXPECT_TRUE(Shown(*window).empty());
  EXPECT_FALSE(fs::exists(d_.Root() / "w/b/x2.tmp"));
  EXPECT_TRUE(fs::exists(d_.Root() / "w/keep.txt"));
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A document opens (Enter, as a double click) in the program the desktop names for its type; with
// none the candidate is told in the desktop's words. The host's tools are stood in for by
// scripts on a PATH of the test's own.
TEST_F(FolderWindowTest, DocumentsOpenInTheProgramTheDesktopNamesForThem) {
  d_.Write("w/draft.txt", "d");
  const fs::path bin = d_.Root() / "bin";
  fs::create_directories(bin);
  const auto script = [&](const char* name, const std::string& body) {
    std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / name, fs::perms::owner_all);
  };
  script("xdg-mime", "[ \"$2\" = filetype ] && echo text/plain || echo editor.desktop");
  script("xdg-open", "echo \"$1\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.said\"");
  win::testing::ScopedEnv path("PATH", bin.string());
  auto window = Open("w");
  win::MessageCapture boxes;
  ASSERT_TRUE(testing::Select(*window, {"draft.txt"}));
  ASSERT_TRUE(testing::Press(*window, Qt::Key_Return));
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(bin / "xdg-open.said"); }, testing::kWaitMs));
  EXPECT_EQ(TestFolder::Read(bin / "xdg-open.said"), (d_.Root() / "w/draft.txt").string() + "\n");
  EXPECT_TRUE(boxes.Shown().empty());
  fs::remove(bin / "xdg-open");
  ASSERT_TRUE(testing::Press(*window, Qt::Key_Return));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, win::NothingToRunText(d_.Win("w\\draft.txt"), true));
}

// The grading may start while the candidate has a dialog of a folder window open: the window
// closes with it, and goes once nothing of it runs any more.
TEST_F(FolderWindowTest, AWindowClosedWhileItsDialogIsOpenGoesAfterTheDialog) {
  d_.Write("w/a.txt", "a");
  ASSERT_TRUE(OpenFolderWindow(d_.Win("w"), win::SW_SHOWNORMAL));
  QPointer<CFolderWindow> window(FolderWindows().front());
  ASSERT_TRUE(testing::Select(*window, {"a.txt"}));
  DialogAnswers answers({{"propertiesDialog", [](QDialog& d) {
                            d.findChild<QCheckBox*>("hidden")->setChecked(true);
                            CloseFolderWindows();
                          }}});
  testing::Trigger(*window, "properties");
  EXPECT_EQ(answers.Shown(), std::vector<std::string>{"propertiesDialog"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, testing::kWaitMs));
  EXPECT_EQ(win::GetFileAttributes(d_.Win("w\\a.txt")), 0x20u);
}

}  // namespace
}  // namespace ui
