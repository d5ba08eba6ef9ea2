// Tests and the benchmark only: the costliest candidate folders for the desktop control, made in
// a DeskFixture, and rules that walk them: a folder of many files and its copy, every file of
// which each rule looks at (its name, size, time or attributes).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grading/deskmark/testing/desk_fixture.h"

namespace deskmark::testing {

// `files` files of a few bytes named "f<n>.txt" in `folder` and the same in `copy`.
void MakeCopiedFiles(DeskFixture& f, const std::string& folder, const std::string& copy,
                     size_t files);

// `count` rules (at most 99), 1 point each, that each look at every file of `folder` and `copy`
// made above: all pass when the copies are there, followed by "END".
std::vector<std::vector<std::string>> WalkingRules(const std::string& folder,
                                                   const std::string& copy, size_t count);

}  // namespace deskmark::testing
