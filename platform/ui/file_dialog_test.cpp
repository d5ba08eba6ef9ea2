// The common file dialog: the drives it shows, typed paths, the checks before it ends, and
// where it starts; Qt's own texts in Chinese.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "platform/ui/chinese_texts.h"
#include "platform/ui/testing/file_dialog_answers.h"
#include "platform/ui/testing/qt_test_app.h"
#include "platform/ui/work_area.h"
#include "platform/win/message_box.h"
#include "platform/win/paths.h"
#include "platform/win/testing/scoped_env.h"
#include "platform/win/testing/test_folder.h"

namespace {

namespace fs = std::filesystem;
using win::testing::ScopedEnv;

TEST(ExamDrives, CAndDWithTheMappedLettersNeverTheHostRoot) {
  ScopedEnv e("KIRV_DRIVE_E", "/mnt/stick");
  ScopedEnv z("KIRV_DRIVE_Z", "/");
  ScopedEnv t("KIRV_DRIVE_T", nullptr);
  EXPECT_EQ(ui::ExamDrives(), (std::vector<char>{'C', 'D', 'E'}));
}

TEST(FileFilters, ReadTheCommonDialogForm) {
  const auto filters = ui::ParseFileFilter("网页(*.htm;*.html)|*.htm; *.html|All Files(*.*)|*.*||");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].description, "网页(*.htm;*.html)");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.htm", "*.html"}));
  EXPECT_EQ(filters[1].patterns, std::vector<std::string>{"*.*"});
  // No filter at all shows every file.
  ASSERT_EQ(ui::ParseFileFilter("").size(), 1u);
  EXPECT_EQ(ui::ParseFileFilter("")[0].patterns, std::vector<std::string>{"*.*"});
}

TEST(TypedPaths, AreTakenAsTheSystemsDialogTakesThem) {
  const std::vector<char> drives{'C', 'D'};
  struct Case {
    const char* name;
    const char* typed;
    std::optional<std::string> path;
  } cases[] = {
      {"a name in the folder", "saved.htm", "D:\\KirvExam\\001\\saved.htm"},
      {"a relative path", "Netkt\\saved.htm", "D:\\KirvExam\\001\\Netkt\\saved.htm"},
      {"a full path", "D:\\KirvExam\\002\\Netkt\\a.htm", "D:\\KirvExam\\002\\Netkt\\a.htm"},
      {"a lower-case drive and slashes", "c:/tmp//x.txt", "C:\\tmp\\x.txt"},
      {"from the drive's root", "\\x.htm", "D:\\x.htm"},
      {"up and here", "..\\.\\002\\a.htm", "D:\\KirvExam\\002\\a.htm"},
      {"above the root stays at the root", "D:\\..\\..\\a", "D:\\a"},
      {"a drive alone", "C:", "C:\\"},
      {"quoted, with blanks", "  \"b c.htm\" ", "D:\\KirvExam\\001\\b c.htm"},
      {"a drive not shown", "E:\\a.htm", std::nullopt},
      {"the host's root", "Z:\\etc\\passwd", std::nullopt},
      {"a host path", "/etc/passwd", "D:\\etc\\passwd"},
      {"a character no name holds", "a|b.htm", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::ResolveTypedPath("D:\\KirvExam\\001", c.typed, drives), c.path) << c.name;
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::TestApp();
    fs::create_directories(Host("KirvExam\\001\\Netkt"));
    std::ofstream(Host("KirvExam\\001\\page.htm")) << "<html></html>";
    std::ofstream(Host("KirvExam\\001\\notes.txt")) << "n";
  }
  fs::path Host(const std::string& relative) const { return win::ToHostPath(d_.Win(relative)); }
  ui::FileDialogRequest Request(ui::FileDialogKind kind) const {
    ui::FileDialogRequest request;
    request.kind = kind;
    request.filter = "HTML文件(*.htm)|*.htm|All Files(*.*)|*.*||";
    request.folder = "D:\\KirvExam\\001\\";
    request.drives = {'C', 'D'};
    return request;
  }

  win::testing::TestFolder c_{'C'};
  win::testing::TestFolder d_{'D'};
  win::MessageCapture boxes_{win::IDYES};
};

TEST_F(FileDialogTest, ShowsTheExamDrivesAndTheCandidatesFolder) {
  ui::CFileDialog dialog(Request(ui::FileDialogKind::Open), nullptr);
  EXPECT_EQ(dialog.Folder(), "D:\\KirvExam\\001");
  QStringList lookIn;
  for (int i = 0; i < dialog.LookIn()->count(); ++i)
    lookIn << dialog.LookIn()->itemText(i).trimmed();
  EXPECT_EQ(lookIn,
            (QStringList{"本地磁盘 (C:)", "本地磁盘 (D:)", "D:\\KirvExam", "D:\\KirvExam\\001"}));
  EXPECT_EQ(dialog.LookIn()->currentIndex(), 3);
  // Folders first, then the files the filter lets through.
  QStringList names;
  for (int i = 0; i < dialog.FileList()->topLevelItemCount(); ++i)
    names << dialog.FileList()->topLevelItem(i)->text(0);
  EXPECT_EQ(names, (QStringList{"Netkt", "page.htm"}));

  // Another drive from the list, and a folder that does not exist starts at its nearest parent.
  dialog.LookIn()->activated(0);
  EXPECT_EQ(dialog.Folder(), "C:\\");
  ui::FileDialogRequest gone = Request(ui::FileDialogKind::Open);
  gone.folder = "D:\\KirvExam\\009\\Netkt";
  EXPECT_EQ(ui::CFileDialog(gone, nullptr).Folder(), "D:\\KirvExam");
  gone.folder = "Z:\\etc";
  EXPECT_EQ(ui::CFileDialog(gone, nullptr).Folder().substr(0, 3), "C:\\");
}

TEST_F(FileDialogTest, TypedPathsEndTheDialogInWindowsForm) {
  // A whole path typed into a save dialog: the default extension, and no prompt for a new file.
  ui::FileDialogRequest save = Request(ui::FileDialogKind::Save);
  save.defaultExtension = "htm";
  {
    ui::testing::FileDialogAnswers answers({"D:\\KirvExam\\001\\Netkt\\saved"});
    const auto chosen = ui::RunFileDialog(nullptr, save);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "D:\\KirvExam\\001\\Netkt\\saved.htm");
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(answers.StartFolders(), std::vector<std::string>{"D:\\KirvExam\\001"});
    EXPECT_TRUE(boxes_.Shown().empty());
  }
  // A file that exists is replaced only when confirmed.
  boxes_.SetAnswer(win::IDNO);
  {
    ui::testing::FileDialogAnswers answers({"page.htm"});
    EXPECT_FALSE(ui::RunFileDialog(nullptr, save));
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].text, "D:\\KirvExam\\001\\page.htm 已经存在。\n要替换它吗?");
  }
  // A folder typed is entered; an open of a missing file, or into a missing folder, is refused
  // with the system's texts, and the dialog stays until a good name comes.
  boxes_.Clear();
  {
    ui::testing::FileDialogAnswers answers({"Netkt", "..\\gone.htm", "E:\\a.htm", "..\\page.htm"});
    const auto chosen = ui::RunFileDialog(nullptr, Request(ui::FileDialogKind::Open));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "D:\\KirvExam\\001\\page.htm");
    ASSERT_EQ(boxes_.Shown().size(), 2u);
    EXPECT_EQ(boxes_.Shown()[0].text,
              "D:\\KirvExam\\001\\gone.htm\n找不到文件。\n请检查文件名是否正确。");
    EXPECT_EQ(boxes_.Shown()[1].text, "E:\\a.htm\n路径不存在。\n请检查路径是否正确。");
  }
  // A folder browser answers the folder shown.
  ui::FileDialogRequest browse = Request(ui::FileDialogKind::Folder);
  {
    ui::testing::FileDialogAnswers answers({"Netkt"});
    const auto chosen = ui::RunFileDialog(nullptr, browse);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, "D:\\KirvExam\\001\\Netkt");
  }
  // Cancelled: nothing.
  {
    ui::testing::FileDialogAnswers answers({});
    EXPECT_FALSE(ui::RunFileDialog(nullptr, save));
    EXPECT_EQ(answers.Shown(), 1);
  }
}

TEST_F(FileDialogTest, APatternTypedListsWhatItMatches) {
  ui::CFileDialog dialog(Request(ui::FileDialogKind::Open), nullptr);
  dialog.FileNameEdit()->setText("*.txt");
  dialog.accept();
  EXPECT_FALSE(dialog.result());
  ASSERT_EQ(dialog.FileList()->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.FileList()->topLevelItem(1)->text(0), "notes.txt");
}

TEST(WorkArea, IsTheScreenLessTheWidestStripAtEachEdge) {
  const QRect screen(0, 0, 1280, 1024);
  struct Case {
    const char* name;
    std::vector<ui::Strut> struts;
    QRect area;
  } cases[] = {
      {"nothing reserved", {}, screen},
      {"a bar at the top", {{0, 0, 341, 0}}, QRect(0, 341, 1280, 683)},
      {"a bar at the left and one at the bottom",
       {{420, 0, 0, 0}, {0, 0, 0, 30}},
       QRect(420, 0, 860, 994)},
      {"two bars at one edge", {{0, 0, 100, 0}, {0, 0, 341, 0}}, QRect(0, 341, 1280, 683)},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::WorkAreaLeft(screen, c.struts), c.area) << c.name;
}

TEST(ChineseTexts, QtsOwnTextsAreChinese) {
  ui::TestApp();
  ASSERT_TRUE(ui::UseChineseTexts());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
  EXPECT_EQ(QLocale().name(), "zh_CN");
}

}  // namespace
