#include "grading/sheetmark/testing/sheet_fixture.h"

#include <system_error>

#include "grading/engine/answer_grid.h"
#include "grading/sheetmark/control.h"
#include "grading/sheetmark/keywords.h"
#include "grading/sheetmark/workbook_helpers.h"
#include "platform/win/paths.h"

namespace sheetmark::testing {

namespace fs = std::filesystem;

OpenedWorkbook::OpenedWorkbook(const excel::testing::XlsxContent& content) {
  file_ = folder_.Path() / "book.xlsx";
  if (base::Status written = excel::testing::WriteXlsx(file_, content); !written) {
    error_ = written.error().message;
    return;
  }
  Open();
}

OpenedWorkbook::OpenedWorkbook(const fs::path& file) {
  file_ = folder_.Path() / file.filename();
  std::error_code ec;
  fs::copy_file(file, file_, ec);
  if (ec) {
    error_ = "cannot copy " + file.string() + ": " + ec.message();
    return;
  }
  Open();
}

void OpenedWorkbook::Open() {
  state_.SpreadsheetApp = std::make_unique<excel::Application>();
  if (!OpenStudentWorkbook(state_, win::ToWindowsPath(file_))) {
    error_ = "no workbook at " + file_.string();
    return;
  }
  if (state_.SpreadsheetApp->ActiveWorkbook() == nullptr) error_ = "the workbook did not open";
}

int16_t OpenedWorkbook::Rule(const std::vector<std::string>& cells) {
  engine::EngineState& engine = state_.engine;
  constexpr int kRow = 2;
  for (int column = 1; column <= engine::kGridColumns; ++column) {
    const size_t i = static_cast<size_t>(column - 1);
    engine.AnswerGrid.SetCell(kRow, column, i < cells.size() ? cells[i] : std::string());
  }
  engine.GridRow = kRow;
  engine.GridColumn = 1;
  std::string token = cells.empty() ? std::string() : cells[0];
  return RunCheck(state_, token);
}

base::Status WriteAnswerWorkbook(const fs::path& file, std::string_view candidate,
                                 std::string_view fullMarks, const Rows& rules, bool end) {
  Rows rows = {{"filename", std::string(candidate), "", std::string(fullMarks)}};
  rows.insert(rows.end(), rules.begin(), rules.end());
  if (end) rows.push_back({"END"});
  excel::testing::XlsxContent content;
  content.sheets = {excel::testing::TextSheet("Sheet1", rows, content.sharedStrings)};
  return excel::testing::WriteXlsx(file, content);
}

base::Result<std::unique_ptr<com::ControlWindow>> ControlByClassId(const GradingFolders& folders) {
  com::CreateParams params;
  params.childId = 113;
  base::Result<std::unique_ptr<com::ControlWindow>> window =
      com::ControlWindow::Create(sheetmark::kClass.clsid, params);
  if (!window) return window;
  com::ControlWindow& w = **window;
  for (const auto& [id, value] : {std::pair{0x68030008, com::Variant::Bool(false)},
                                  {0x68030002, com::Variant::I2(0)},
                                  {0x68030005, com::Variant::String(folders.Answer())},
                                  {0x68030000, com::Variant::String(folders.Candidate())}}) {
    if (base::Status put = w.Put(static_cast<com::DispId>(id), value); !put) return put.error();
  }
  return window;
}

}  // namespace sheetmark::testing
