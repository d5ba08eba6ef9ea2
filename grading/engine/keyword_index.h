// A control's keyword table looked up by keyword: the rows of a table indexed once, by the
// upper-case keyword each row names, and the start every keyword hook shares (the token
// upper-cased in place, its row found, its argument cells read). Every control's table has a
// `keyword` and a `letters` member.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "grading/engine/arguments.h"
#include "grading/engine/engine_state.h"
#include "platform/vb/strings.h"

namespace engine {

template <class Row>
class KeywordIndex {
 public:
  explicit KeywordIndex(std::span<const Row> rows) {
    for (const Row& row : rows) rows_.emplace(row.keyword, &row);
  }

  // The row of an upper-case keyword; null when the table has none.
  const Row* Find(std::string_view keyword) const {
    const auto it = rows_.find(keyword);
    return it == rows_.end() ? nullptr : it->second;
  }

  // Upper-cases the token in place (the evaluator goes on with it so); its row or null.
  const Row* Take(std::string& token) const {
    token = vb::UCase(token);
    return Find(token);
  }

  // The IsCheckKeyword hook over this table.
  bool Accepts(std::string& token) const { return Take(token) != nullptr; }

  // The RunCheck hook over this table: kNoSuchKeyword, reading no cell, for a token that is no
  // keyword; otherwise the row's argument cells are read and `holds(row, args)` decides between
  // kCheckHolds and kCheckFails.
  template <class Holds>
  int16_t Run(EngineState& engine, std::string& token, Holds holds) const {
    const Row* row = Take(token);
    if (row == nullptr) return kNoSuchKeyword;
    const Arguments args = Arguments::Read(engine, row->letters);
    return holds(*row, args) ? kCheckHolds : kCheckFails;
  }

 private:
  std::unordered_map<std::string_view, const Row*> rows_;
};

}  // namespace engine
