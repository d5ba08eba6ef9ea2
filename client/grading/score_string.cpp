// The paper list's items, the score string and its scrambled record (see score_string.h).
#include "client/grading/score_string.h"

#include <cstddef>

#include "client/common/system_utils.h"
#include "client/grading/score_scrambler.h"

namespace {

// The scrambler writes two letters per byte, so this record holds two bytes: an item without its
// module id ("-0"), never a whole "ModuleID-score" (three bytes at least).
constexpr size_t kScrambledLettersPerByte = 2;
constexpr size_t kBrokenRecordSize = 2 * kScrambledLettersPerByte;

}  // namespace

std::vector<GradedItem> GradedItems(const std::string& papers) {
  std::vector<std::string> pieces;
  SplitString(papers, "|", pieces);
  std::vector<GradedItem> items;
  items.reserve(pieces.size());
  for (const std::string& piece : pieces) {
    const size_t dash = piece.find('-');
    items.push_back({piece.substr(0, dash),
                     dash == std::string::npos ? std::string() : piece.substr(dash + 1)});
  }
  return items;
}

std::string ScoreString(const std::vector<ModuleScore>& scores) {
  std::string text;
  for (const ModuleScore& s : scores)
    text += (text.empty() ? "" : "|") + s.moduleId + "-" + std::to_string(s.score);
  return text;
}

base::Result<std::string> ScrambledScore(const std::string& scoreString,
                                         const std::string& examCode) {
  std::string encoded = EncodeScore(scoreString, examCode);
  if (encoded.size() == kBrokenRecordSize)
    return base::Error{"成绩加密后有问题，可能为不正确的成绩"};
  return encoded;
}
