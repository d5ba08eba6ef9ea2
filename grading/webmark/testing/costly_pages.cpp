// The costliest admitted pages and their answer workbook (see costly_pages.h).
#include "grading/webmark/testing/costly_pages.h"

#include <vector>

#include "grading/webmark/testing/web_fixture.h"
#include "platform/office/frontpage/testing/pages.h"

namespace webmark::testing {

std::string CostliestPage(bool list) {
  return frontpage::testing::PageAtTheCaps(list);
}

bool WriteCostlyAnswer(const std::filesystem::path& file, std::string_view page, size_t walks) {
  // Each object row names something the page does not hold, so each rule looks through it all.
  const std::vector<std::vector<std::string>> objects = {
      {"O", "Table", "none"},     {"O", "TableCell", "none", "0", "0"},
      {"O", "Font", "none"},      {"O", "Link", "none.htm"},
      {"O", "Image", "none.gif"}, {"O", "Meta", "name", "none"},
  };
  const std::vector<std::vector<std::string>> properties = {
      {"border", "1"},      {"bgcolor", "#00ff00"}, {"color", "#ff0000"},
      {"target", "_blank"}, {"width", "1"},         {"content", "x"},
  };
  Rows rows = {{"T", "", "100"},
               {"F", std::string(page)},
               {"O", "Doc"},
               {"A", "1", "50", "标题", "title", "ok"}};
  for (size_t i = 0; i < walks; ++i) {
    rows.push_back(objects[i % objects.size()]);
    std::vector<std::string> rule = {"A", std::to_string(i + 2), "1", "walk"};
    for (const std::string& p : properties[i % properties.size()]) rule.push_back(p);
    rows.push_back(std::move(rule));
  }
  rows.push_back({"E"});
  return WriteAnswerBook(file, rows);
}

}  // namespace webmark::testing
