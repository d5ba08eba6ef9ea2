// The animation checks as rule rows over a presentation built in code: a shape's entry effect,
// order, advance, after effect, dim colour, text level and unit, sound and whether it is
// animated; the type and timing of the effects of a slide's main sequence; and what a missing
// slide, shape or effect reads as.
#include <gtest/gtest.h>

#include "grading/slidemark/testing/rule_cases.h"
#include "grading/slidemark/testing/slide_fixture.h"
#include "platform/office/powerpoint/testing/timing_writer.h"

namespace slidemark {
namespace {

namespace pt = powerpoint::testing;
using testing::RunCases;

// Slide 1, shapes 1-6 (ids 2-7) and the main sequence's effects 1-5:
//   1. shape 1 flies in from the left on a click, 0.5 s;
//   -  shape 2 is not animated;
//   2. shape 3 fades in after the previous effect, 1.5 s later, for 2 s, three times, by word,
//      with "Applause.wav", its text by second-level paragraphs;
//   3. shape 4 wipes in from the bottom with the previous effect and is hidden after it;
//   4. shape 5 appears on a click and is dimmed red by the next effect;
//   5. shape 6 appears on a click, 2.5 times.
// Slide 2 has a shape and no timing.
pt::PptxContent Deck() {
  // Only the preset and its subtype are set, so the rows that read effect 1 as shape 1, on a
  // click, 0.5 s and one repeat are checking what EffectXml leaves by default.
  pt::EffectXml fly;
  fly.presetId = 2;
  fly.presetSubtype = 8;
  // Times are written in milliseconds and read back in seconds: delay 1500 is the 1.5 the on-time
  // and delay rows expect, duration 2000 reads 2, and repeatCount 3000 is three times. groupId 1
  // matches the build paragraph entry passed to MainSequenceTiming, which gives shape 3 its text
  // level.
  pt::EffectXml fade;
  fade.shapeId = 4;
  fade.nodeType = "afterEffect";
  fade.delay = "1500";
  fade.duration = "2000";
  fade.repeatCount = "3000";
  fade.iterate = "wd";
  fade.sound = "Applause.wav";
  fade.groupId = 1;
  // As a withEffect the wipe starts with the previous effect inside fly's click; the hide
  // behaviour on shape id 5 is what SETANIMATIONEFFECT reads as 1, hidden after the effect.
  pt::EffectXml wipe;
  wipe.shapeId = 5;
  wipe.presetId = 22;
  wipe.presetSubtype = 4;
  wipe.nodeType = "withEffect";
  wipe.behaviours = pt::HideBehaviour(5, true, false);
  pt::EffectXml appear;
  appear.shapeId = 6;
  appear.presetId = 1;
  // appear animates shape id 6 (shape 5) and this effect shape id 7 (shape 6), but the dim
  // behaviour it carries names shape id 6, so it is shape 5 that reads as dimmed by the next
  // effect; repeatCount 2500 is the 2.5 that rounds to 2.
  pt::EffectXml dimmer;
  dimmer.shapeId = 7;
  dimmer.presetId = 1;
  dimmer.repeatCount = "2500";
  dimmer.behaviours = pt::DimBehaviour(6, "FF0000", true);

  // Ids 2 to 7 are shapes 1 to 6 in slide order, the index the rows use; each holds text so the
  // text level and text unit checks have something to read.
  std::string shapes;
  for (int32_t id = 2; id <= 7; ++id)
    shapes += pt::AutoShape(id, "Shape " + std::to_string(id), "rect", pt::Box{},
                            pt::TextPara("Text of shape " + std::to_string(id)));
  pt::SlideXml first(shapes);
  // Each inner list is one click group, and the main sequence numbers effects across them in
  // order: 1 fly, 2 fade, 3 wipe, 4 appear, 5 dimmer, the numbering the SLD rows use. The build
  // paragraph names shape id 4 and group 1, the fade, with the level the text-level row reads as
  // 2.
  first.timing = pt::MainSequenceTiming({{fly, fade, wipe}, {appear}, {dimmer}},
                                        pt::BuildParagraph(4, 1, "p", "2"));
  pt::PptxContent content;
  // Slide 2 gets no timing, so its main-sequence reads fall back to 0.
  content.slides = {first, pt::SlideXml(pt::AutoShape(2, "Alone", "rect", pt::Box{}))};
  return content;
}

class Animations : public ::testing::Test {
 protected:
  // Each test parses Deck() afresh, and a failed open stops the test before any row runs.
  void SetUp() override { ASSERT_TRUE(opened_.Opened()); }
  testing::OpenedPresentation opened_{Deck()};
};

// Each case is a name, the rule row (keyword, slide, shape, expected value) and whether the row
// should hold. A missing slide or shape reads 0, so a row expecting 0 holds there while any real
// effect number fails.
TEST_F(Animations, EntryEffectOfAShape) {
  RunCases(opened_, {
                        {"fly in from the left reads 3329", {"SETANIMATION", "1", "1", "3329"}, 1},
                        {"not fly in from the top", {"SETANIMATION", "1", "1", "3330"}, 0},
                        {"appear", {"SETANIMATION", "1", "5", "3844"}, 1},
                        {"wipe from the bottom moves up", {"SETANIMATION", "1", "4", "2818"}, 1},
                        {"a shape not animated has none", {"SETANIMATION", "1", "2", "0"}, 1},
                        {"a missing shape reads 0", {"SETANIMATION", "1", "9", "0"}, 1},
                        {"a missing shape has no effect", {"SETANIMATION", "1", "9", "3329"}, 0},
                        {"a missing slide reads 0", {"SETANIMATION", "9", "1", "0"}, 1},
                    });
}

// GETANIMATIONORDER takes no value and holds only for an animated shape. PPTANIMATIONORDER holds
// when the first shape's effect comes before the second's; by these rows a first shape that is
// missing or not animated still holds, while a second that is not animated, or the same shape
// twice, does not.
TEST_F(Animations, OrderOfOneShapeAndOfTwo) {
  RunCases(opened_, {
                        {"the first build", {"GETANIMATIONORDER", "1", "1"}, 1},
                        {"the second build", {"GETANIMATIONORDER", "1", "3"}, 1},
                        {"a shape not animated", {"GETANIMATIONORDER", "1", "2"}, 0},
                        {"a shape beyond the last", {"GETANIMATIONORDER", "1", "9"}, 0},
                        {"two shapes in order", {"PPTANIMATIONORDER", "1", "1", "3"}, 1},
                        {"two shapes the other way", {"PPTANIMATIONORDER", "1", "3", "1"}, 0},
                        {"a shape against itself", {"PPTANIMATIONORDER", "1", "1", "1"}, 0},
                        {"the first not animated", {"PPTANIMATIONORDER", "1", "2", "1"}, 1},
                        {"the second not animated", {"PPTANIMATIONORDER", "1", "1", "2"}, 0},
                        {"neither animated", {"PPTANIMATIONORDER", "1", "2", "2"}, 0},
                        {"the first missing", {"PPTANIMATIONORDER", "1", "9", "1"}, 1},
                    });
}

// After-previous and with-previous both read 2 (on time) and a shape with no effect reads 1 like a
// click, so only a missing shape reads 0. The delay is compared exactly: 1.4 fails against 1.5.
TEST_F(Animations, AdvanceModeAndTime) {
  RunCases(opened_,
           {
               {"on a click", {"SHAPEANIMATIONMODE", "1", "1", "1"}, 1},
               {"after the previous is on time", {"SHAPEANIMATIONMODE", "1", "3", "2"}, 1},
               {"with the previous is on time", {"SHAPEANIMATIONMODE", "1", "4", "2"}, 1},
               {"a shape not animated waits for a click", {"SHAPEANIMATIONMODE", "1", "2", "1"}, 1},
               {"a missing shape reads 0", {"SHAPEANIMATIONMODE", "1", "9", "0"}, 1},
               {"a missing shape has no mode", {"SHAPEANIMATIONMODE", "1", "9", "1"}, 0},
               {"the delay", {"SHAPEANIMATIONONTIME", "1", "3", "1.5"}, 1},
               {"no tolerance", {"SHAPEANIMATIONONTIME", "1", "3", "1.4"}, 0},
               {"no delay", {"SHAPEANIMATIONONTIME", "1", "1", "0"}, 1},
           });
}

// FF0000 is written red-green-blue but read with red in the low byte, so it compares as 255, and
// 16711680 is the blue of that packing. After-effect values here: 0 nothing, 1 hidden after, 2
// dimmed by the next effect.
TEST_F(Animations, AfterEffectAndDimColour) {
  RunCases(opened_,
           {
               {"hidden after its effect", {"SETANIMATIONEFFECT", "1", "4", "1"}, 1},
               {"not hidden on the next click", {"SETANIMATIONEFFECT", "1", "4", "3"}, 0},
               {"dimmed by the next effect", {"SETANIMATIONEFFECT", "1", "5", "2"}, 1},
               {"nothing after", {"SETANIMATIONEFFECT", "1", "1", "0"}, 1},
               {"dimmed red, red in the low byte", {"SETANIMATIONEFFECTCOLOR", "1", "5", "255"}, 1},
               {"not blue", {"SETANIMATIONEFFECTCOLOR", "1", "5", "16711680"}, 0},
               {"no dim reads 0", {"SETANIMATIONEFFECTCOLOR", "1", "1", "0"}, 1},
           });
}

// Shape 1 has no build entry and no iterate, so it reads level 0 and text unit 0 (by paragraph),
// while "wd" reads 1. The sound name is compared without case, and an effect with no sound reads
// as the empty text.
TEST_F(Animations, TextLevelTextUnitAndSound) {
  RunCases(opened_,
           {
               {"second-level paragraphs", {"SETANIMATIONEFFECTTEXTLEVEL", "1", "3", "2"}, 1},
               {"as one object", {"SETANIMATIONEFFECTTEXTLEVEL", "1", "1", "0"}, 1},
               {"by word", {"SETANIMATIONTEXTEFFECT", "1", "3", "1"}, 1},
               {"not by letter", {"SETANIMATIONTEXTEFFECT", "1", "3", "2"}, 0},
               {"by paragraph", {"SETANIMATIONTEXTEFFECT", "1", "1", "0"}, 1},
               {"a sound named in lower case",
                {"SETANIMATIONEFFECTSOUNDEFFECT", "1", "3", "applause.wav"},
                1},
               {"another sound", {"SETANIMATIONEFFECTSOUNDEFFECT", "1", "3", "cheer.wav"}, 0},
               {"no sound is empty", {"SETANIMATIONEFFECTSOUNDEFFECT", "1", "1", ""}, 1},
           });
}

// An animated shape reads -1, not 1; a shape not animated and a missing shape both read 0.
TEST_F(Animations, WhetherAShapeIsAnimated) {
  RunCases(opened_, {
                        {"animated is -1", {"SLIDESHAPEISANIMATE", "1", "1", "-1"}, 1},
                        {"not animated is 0", {"SLIDESHAPEISANIMATE", "1", "2", "0"}, 1},
                        {"not animated is not -1", {"SLIDESHAPEISANIMATE", "1", "2", "-1"}, 0},
                        {"a missing shape reads 0", {"SLIDESHAPEISANIMATE", "1", "9", "0"}, 1},
                    });
}

// Index 0, indexes past the fifth effect and slide 2 without timing read 0. Triggers read 1 on a
// click, 2 with and 3 after the previous, unlike SHAPEANIMATIONMODE. The delay is held in single
// precision with no tolerance, so 1.50001 fails. A count of 2.5 rounds half to even, to 2, and an
// effect with no count reads 1.
TEST_F(Animations, EffectsOfTheMainSequence) {
  RunCases(opened_,
           {
               {"the first effect flies", {"SLDANIMATIONSETTING", "1", "1", "2"}, 1},
               {"the third wipes", {"SLDANIMATIONSETTING", "1", "3", "22"}, 1},
               {"past the end holds for 0", {"SLDANIMATIONSETTING", "1", "6", "0"}, 1},
               {"past the end holds for nothing else", {"SLDANIMATIONSETTING", "1", "6", "2"}, 0},
               {"effect 0 is no effect", {"SLDANIMATIONSETTING", "1", "0", "0"}, 1},
               {"a slide without timing", {"SLDANIMATIONSETTING", "2", "1", "0"}, 1},
               {"on a page click", {"SLDANIMATIONTRIGGER", "1", "1", "1"}, 1},
               {"after the previous", {"SLDANIMATIONTRIGGER", "1", "2", "3"}, 1},
               {"with the previous", {"SLDANIMATIONTRIGGER", "1", "3", "2"}, 1},
               {"no trigger past the end", {"SLDANIMATIONTRIGGER", "1", "9", "0"}, 1},
               {"the delay", {"SLDANIMATIONTRIGGERDELAYTIME", "1", "2", "1.5"}, 1},
               {"no delay", {"SLDANIMATIONTRIGGERDELAYTIME", "1", "1", "0"}, 1},
               {"a delay is not 0", {"SLDANIMATIONTRIGGERDELAYTIME", "1", "2", "0"}, 0},
               {"single precision, no tolerance",
                {"SLDANIMATIONTRIGGERDELAYTIME", "1", "2", "1.50001"},
                0},
               {"the duration", {"SLDANIMATIONDURATION", "1", "2", "2"}, 1},
               {"half a second", {"SLDANIMATIONDURATION", "1", "1", "0.5"}, 1},
               {"not another", {"SLDANIMATIONDURATION", "1", "1", "0.6"}, 0},
               {"three times", {"SLDANIMATIONREPEATCOUNT", "1", "2", "3"}, 1},
               {"2.5 times rounds to the even 2", {"SLDANIMATIONREPEATCOUNT", "1", "5", "2"}, 1},
               {"once without a count", {"SLDANIMATIONREPEATCOUNT", "1", "1", "1"}, 1},
               {"past the end reads 0", {"SLDANIMATIONREPEATCOUNT", "1", "9", "0"}, 1},
           });
}

// Effects repeating 1.5 and 2.7 times: the count is rounded, not cut.
TEST(RepeatCount, RoundsToTheNearestWholeCount) {
  // 1500 and 2700 thousandths are 1.5 and 2.7 times; rounding to the nearest gives 2 and 3, where
  // cutting would give 1 and 2, which the "is not" rows reject.
  pt::EffectXml oneAndAHalf;
  oneAndAHalf.repeatCount = "1500";
  pt::EffectXml twoPointSeven;
  twoPointSeven.shapeId = 3;
  twoPointSeven.repeatCount = "2700";
  pt::SlideXml slide(pt::AutoShape(2, "One", "rect", pt::Box{}) +
                     pt::AutoShape(3, "Two", "rect", pt::Box{}));
  slide.timing = pt::MainSequenceTiming({{oneAndAHalf}, {twoPointSeven}});
  pt::PptxContent content;
  content.slides = {slide};
  testing::OpenedPresentation opened(content);
  ASSERT_TRUE(opened.Opened());
  RunCases(opened, {
                       {"1.5 times is 2", {"SLDANIMATIONREPEATCOUNT", "1", "1", "2"}, 1},
                       {"1.5 times is not 1", {"SLDANIMATIONREPEATCOUNT", "1", "1", "1"}, 0},
                       {"2.7 times is 3", {"SLDANIMATIONREPEATCOUNT", "1", "2", "3"}, 1},
                       {"2.7 times is not 2", {"SLDANIMATIONREPEATCOUNT", "1", "2", "2"}, 0},
                   });
}

}  // namespace
}  // namespace slidemark
