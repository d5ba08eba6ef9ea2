// A control's keyword table as the engine's hooks run it, and the hooks a pass sets.
#include "grading/engine/keyword_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "grading/engine/keyword_hooks.h"

namespace engine {
namespace {

struct Row {
  std::string_view keyword;
  std::string_view letters;
  bool holds;
};

constexpr Row kRows[] = {{"HOLDS", "SS", true}, {"FAILS", "", false}, {"ONE", "I", false}};

TEST(KeywordIndex, RunUpperCasesReadsTheRowsCellsAndAnswersItsVerdict) {
  struct Case {
    const char* name;
    const char* token;
    const char* upperCased;
    int16_t answer;
    std::optional<std::vector<std::string>> cells;  // what the check was handed; none: not run
  } cases[] = {
      {"holds, in any case", "hOlds", "HOLDS", kCheckHolds, std::vector<std::string>{"a", "7"}},
      {"fails, reading no cell", "fails", "FAILS", kCheckFails, std::vector<std::string>{}},
      {"one cell", "One", "ONE", kCheckFails, std::vector<std::string>{"a"}},
      {"no keyword: no check, no cell", "Other", "OTHER", kNoSuchKeyword, std::nullopt},
  };
  const KeywordIndex<Row> index{std::span<const Row>(kRows)};
  for (const Case& c : cases) {
    EngineState state;
    state.AnswerGrid.SetCell(2, 1, c.token);
    state.AnswerGrid.SetCell(2, 2, "a");
    state.AnswerGrid.SetCell(2, 3, "7");
    state.GridRow = 2;
    state.GridColumn = 1;

    std::string accepted = c.token;
    EXPECT_EQ(index.Accepts(accepted), c.answer != kNoSuchKeyword) << c.name;
    EXPECT_EQ(accepted, c.upperCased) << c.name;

    std::optional<std::vector<std::string>> handed;
    std::string token = c.token;
    const int16_t answer = index.Run(state, token, [&handed](const Row& row, const Arguments& a) {
      handed.emplace();
      for (size_t i = 0; i < a.Count(); ++i) handed->push_back(a.S(i));
      return row.holds;
    });
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_EQ(token, c.upperCased) << c.name;
    EXPECT_EQ(handed, c.cells) << c.name;
    EXPECT_EQ(state.GridColumn, 1 + static_cast<int>(c.cells ? c.cells->size() : 0)) << c.name;
  }
}

TEST(KeywordHooks, SetForThePassOnlyAndNoneLeftFromAnother) {
  EngineState state;
  state.HandleOwnRow = [](const std::string&) { return true; };  // a previous control's
  {
    const KeywordHooks hooks(
        state, [](std::string&) { return true; }, [](std::string&) -> int16_t { return 1; });
    EXPECT_TRUE(state.IsCheckKeyword && state.RunCheck);
    EXPECT_FALSE(state.HandleOwnRow || state.ReportRowFault);
  }
  {
    const KeywordHooks hooks(
        state, [](std::string&) { return true; }, [](std::string&) -> int16_t { return 1; },
        [](const std::string&) { return false; }, [](RowFault) {});
    EXPECT_TRUE(state.IsCheckKeyword && state.RunCheck && state.HandleOwnRow &&
                state.ReportRowFault);
  }
  EXPECT_FALSE(state.IsCheckKeyword || state.RunCheck || state.HandleOwnRow ||
               state.ReportRowFault);
}

}  // namespace
}  // namespace engine
