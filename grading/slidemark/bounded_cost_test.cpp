// Costly presentations graded through slidemark.ocx loaded by class id: each shape is made here,
// the most the heap held while it was graded stays under the control's budget, and the score is
// the one the rules earn. Time is the benchmark's to hold, not these tests'.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "grading/engine/testing/run_by_class_id.h"
#include "grading/slidemark/control.h"
#include "grading/slidemark/testing/slide_fixture.h"
#include "platform/base/testing/heap_peak.h"
#include "platform/com/testing/scratch_registration.h"
#include "platform/office/opc/package.h"
#include "platform/win/message_box.h"

namespace slidemark {
namespace {

namespace fs = std::filesystem;
namespace pt = powerpoint::testing;

// What one grading may hold on the heap, whatever the candidate's presentation holds.
constexpr uint64_t kMemoryBudget = 256ull << 20;
// What Run answers for a presentation it cannot grade.
constexpr double kNotGraded = 0.001;
// The most slides a presentation is read with.
constexpr int kSlideCap = 20000;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Box(int32_t id, std::string_view paragraphs) {
  return pt::TextBox(id, "TextBox " + std::to_string(id), {}, paragraphs);
}

// `levels` groups around `inner`, the innermost numbered `innermostId`: each group's own text
// made once rather than copied with everything inside it at every level.
std::string NestedGroups(int32_t innermostId, int32_t levels, std::string_view inner) {
  std::vector<std::string> closings;
  std::string nested;
  for (int32_t id = innermostId + levels - 1; id >= innermostId; --id) {
    const std::string group = pt::Group(id, "Group", {}, "\x01");
    const size_t cut = group.find('\x01');
    nested += group.substr(0, cut);
    closings.push_back(group.substr(cut + 1));
  }
  nested += inner;
  for (auto closing = closings.rbegin(); closing != closings.rend(); ++closing) nested += *closing;
  return nested;
}

// `slides` slides after a first one holding the text the rules look for.
pt::PptxContent Presentation(const std::vector<pt::SlideXml>& slides) {
  pt::PptxContent content;
  content.slides.emplace_back(Box(2, pt::TextPara("needle")));
  content.slides.insert(content.slides.end(), slides.begin(), slides.end());
  return content;
}

struct Shape {
  const char* name;
  std::function<pt::PptxContent()> make;
  int slides;  // how many the presentation has, which a rule checks
};

// A package listing `slides` slides that all name one part: what is listed is refused before
// any slide is read.
base::Status WriteListingSlides(const fs::path& file, int slides) {
  constexpr std::string_view kRelationships =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string list;
  for (int i = 0; i < slides; ++i)
    list += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rId1\"/>";
  return opc::WriteZip(
      file,
      {{"[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
       {"ppt/presentation.xml",
        "<p:presentation xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
        "xmlns:r=\"" +
            std::string(kRelationships) + "\"><p:sldIdLst>" + list +
            "</p:sldIdLst></p:presentation>"},
       {"ppt/_rels/presentation.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
            std::string(kRelationships) +
            "/slide\" Target=\"slides/slide1.xml\"/></Relationships>"}});
}

class BoundedCost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const com::testing::ScratchRegistration slidemark(KIRV_SLIDEMARK_OCX,
                                                             "slidemark_bounded_");
    ASSERT_TRUE(slidemark.Registered()) << slidemark.Registered().error().message;
  }

  // Grades the shape by rules that read every slide (the count, a search of all text, a font
  // read from every text) and one that does not hold, so the score is 75.
  static void Grade(const Shape& shape, const testing::Rows& more = {}) {
    testing::GradingFolders folders;
    testing::Rows rules = {{"SLIDENUMBER", std::to_string(shape.slides), "2", "count"},
                           {"FINDTEXT", "needle", "2", "find"},
                           {"FINDTEXT", "zz-absent", "2", "absent"},
                           {"PPTTXTFONT", "needle", "Calibri", "2", "font"}};
    rules.insert(rules.end(), more.begin(), more.end());
    const std::string fullMarks = std::to_string(8 + 2 * more.size());
    ASSERT_TRUE(testing::WriteAnswerWorkbook(folders.AnswerHost() / "p1.xlsx", "p1.pptx", fullMarks,
                                             rules));
    ASSERT_TRUE(pt::WritePptx(folders.CandidateHost() / "p1.pptx", shape.make())) << shape.name;
    const engine::testing::GradingPaths paths(folders.CandidateHost(), folders.AnswerHost());
    base::testing::HeapPeak probe;
    const double percent =
        engine::testing::RunByClassId(slidemark::kClass.clsid, 114, paths, "p1.xlsx");
    const uint64_t held = probe.Held();
    const double earned = 6 + 2.0 * static_cast<double>(more.size());
    EXPECT_NEAR(percent, 100 * earned / (8 + 2.0 * static_cast<double>(more.size())), 0.001)
        << shape.name;
    EXPECT_LT(held, kMemoryBudget) << shape.name << ": " << (held >> 20) << " MiB";
  }

  win::MessageCapture boxes_;
};

TEST_F(BoundedCost, FloodsOfSlidesShapesAndRuns) {
  const Shape shapes[] = {
      {"slides up to the cap",
       [] { return Presentation(std::vector<pt::SlideXml>(kSlideCap - 1, pt::SlideXml(""))); },
       kSlideCap},
      {"shapes on one slide",
       [] {
         std::string many;
         for (int32_t id = 3; id < 30003; ++id) many += Box(id, pt::TextPara("x"));
         return Presentation({pt::SlideXml(many)});
       },
       2},
      {"runs in one shape",
       [] { return Presentation({pt::SlideXml(Box(3, pt::Para(Repeat(pt::Run("x"), 100000))))}); },
       2},
      {"paragraphs in one shape",
       [] { return Presentation({pt::SlideXml(Box(3, Repeat(pt::TextPara("x"), 100000)))}); }, 2},
      {"a text of four million characters",
       [] { return Presentation({pt::SlideXml(Box(3, pt::TextPara(std::string(4 << 20, 'x'))))}); },
       2},
      {"groups nested a thousand deep",
       [] {
         return Presentation({pt::SlideXml(NestedGroups(3, 1000, Box(5000, pt::TextPara("x"))))});
       },
       2},
      {"a slide declared huge",
       [] {
         pt::PptxContent content = Presentation({});
         content.slideWidthEmu = content.slideHeightEmu = 2147483647;
         return content;
       },
       1},
  };
  for (const Shape& shape : shapes) Grade(shape);
}

// As many rules as a table holds, each searching the whole of a long presentation.
TEST_F(BoundedCost, ManyRulesOverManySlides) {
  const Shape shape{"rules",
                    [] {
                      return Presentation(
                          std::vector<pt::SlideXml>(500, pt::SlideXml(Box(3, pt::TextPara("x")))));
                    },
                    501};
  testing::Rows more;
  for (int i = 0; i < 90; ++i) more.push_back({"FINDTEXT", "needle", "2", "again"});
  Grade(shape, more);
}

// More slides than the cap are not read at all: the presentation is not graded, for a reason
// that is no fault of the file.
TEST_F(BoundedCost, SlidesPastTheCapAreNotGraded) {
  testing::GradingFolders folders;
  ASSERT_TRUE(testing::WriteAnswerWorkbook(folders.AnswerHost() / "p1.xlsx", "p1.pptx", "2",
                                           {{"SLIDENUMBER", "0", "2", "count"}}));
  ASSERT_TRUE(WriteListingSlides(folders.CandidateHost() / "p1.pptx", kSlideCap + 1));
  const engine::testing::GradingPaths paths(folders.CandidateHost(), folders.AnswerHost());
  base::testing::HeapPeak probe;
  const double percent =
      engine::testing::RunByClassId(slidemark::kClass.clsid, 114, paths, "p1.xlsx");
  EXPECT_LT(probe.Held(), kMemoryBudget);
  EXPECT_NEAR(percent, kNotGraded, 1e-9);
}

}  // namespace
}  // namespace slidemark
