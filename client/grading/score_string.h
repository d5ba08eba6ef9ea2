// From the paper list to the stored score: the items grading reads from the candidate's paper
// list, the score string of their module scores ("0-80|2-95"), and that string scrambled under
// the exam code for the database and the exam server.
#pragma once

#include <string>
#include <vector>

#include "platform/base/result.h"

// One item of the paper list as grading reads it.
struct GradedItem {
  std::string moduleId;
  std::string paperId;  // for the single-choice module, the ids of its questions
};

// Every piece of the paper list up to each "|" (empty pieces included), each cut at its first
// "-"; an item without "-" has no paper id.
std::vector<GradedItem> GradedItems(const std::string& papers);

struct ModuleScore {
  std::string moduleId;
  int score = 0;
};

// "ModuleID-score" items joined by "|", in paper order.
std::string ScoreString(const std::vector<ModuleScore>& scores);

// The score string scrambled under the exam code (score_scrambler); an error for a record too
// short to hold a whole "ModuleID-score" item, which only a broken paper list gives.
base::Result<std::string> ScrambledScore(const std::string& scoreString,
                                         const std::string& examCode);
