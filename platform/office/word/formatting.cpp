// Resolving paragraph and run properties through styles, lists and defaults.
#include "platform/office/word/formatting.h"

#include <initializer_list>

#include "platform/office/common/xml_names.h"

namespace word {
namespace {

using office::Attr;
using office::Child;

const void* Key(pugi::xml_node node) {
  return node.internal_object();
}

// A synthetic paragraph has no node: key it on its table (or on nothing).
const void* ParagraphKey(pugi::xml_node paragraph, pugi::xml_node table) {
  return paragraph ? Key(paragraph) : Key(table);
}

// Toggle property `member` across the style kinds: XOR of the kinds that set it, else the base.
void Toggle(std::optional<bool> RunProps::*member, RunProps& result, const RunProps& base,
            std::initializer_list<const RunProps*> layers) {
  std::optional<bool> value;
  for (const RunProps* layer : layers) {
    if (layer == nullptr || !(layer->*member)) continue;
    value = value.value_or(false) != *(layer->*member);
  }
  result.*member = value ? value : base.*member;
}

// The styles a bare element's properties come from.
int64_t StylesKey(int32_t tableStyle, int32_t paragraphStyle) {
  return (static_cast<int64_t>(tableStyle) << 32) | static_cast<uint32_t>(paragraphStyle);
}

}  // namespace

Formatting::Formatting(const StyleSheet& styles, const Numbering& numbering,
                       const ReadContext& context)
    : styles_(styles), numbering_(numbering), context_(context) {}

void Formatting::Clear() {
  paragraphs_.clear();
  runs_.clear();
  marks_.clear();
  bareParagraphs_.clear();
  bareRuns_.clear();
  bareMarks_.clear();
  lastParagraph_ = {};
  lastTable_ = {};
}

int32_t Formatting::ParagraphStyle(pugi::xml_node paragraph) const {
  if (paragraph && paragraph == lastParagraph_) return lastParagraphStyle_;
  const int32_t named =
      styles_.IndexOf(Attr(Child(Child(paragraph, "pPr"), "pStyle"), "val").value());
  const int32_t style = named >= 0 && styles_.TypeOf(named) == StyleType::kParagraph
                            ? named
                            : styles_.DefaultOf(StyleType::kParagraph);
  lastParagraph_ = paragraph;
  lastParagraphStyle_ = style;
  return style;
}

int32_t Formatting::TableStyle(pugi::xml_node table) const {
  if (!table) return -1;
  if (table == lastTable_) return lastTableStyle_;
  const int32_t named =
      styles_.IndexOf(Attr(Child(Child(table, "tblPr"), "tblStyle"), "val").value());
  const int32_t style = named >= 0 && styles_.TypeOf(named) == StyleType::kTable
                            ? named
                            : styles_.DefaultOf(StyleType::kTable);
  lastTable_ = table;
  lastTableStyle_ = style;
  return style;
}

const ParagraphProps& Formatting::Paragraph(pugi::xml_node paragraph, pugi::xml_node table) {
  const bool bare = !Child(paragraph, "pPr");
  const int64_t bareKey = StylesKey(TableStyle(table), -1);
  const void* key = ParagraphKey(paragraph, table);
  if (bare) {
    if (auto it = bareParagraphs_.find(bareKey); it != bareParagraphs_.end()) return it->second;
    return bareParagraphs_.emplace(bareKey, ResolveParagraph(paragraph, table)).first->second;
  }
  if (auto it = paragraphs_.find(key); it != paragraphs_.end()) return it->second;
  return paragraphs_.emplace(key, ResolveParagraph(paragraph, table)).first->second;
}

const ParagraphProps& Formatting::PassingParagraph(pugi::xml_node paragraph, pugi::xml_node table,
                                                   ParagraphProps& scratch) {
  if (!Child(paragraph, "pPr")) return Paragraph(paragraph, table);
  if (auto it = paragraphs_.find(ParagraphKey(paragraph, table)); it != paragraphs_.end())
    return it->second;
  scratch = ResolveParagraph(paragraph, table, Numbering::Use::kPassing);
  return scratch;
}

ParagraphProps Formatting::ResolveParagraph(pugi::xml_node paragraph, pugi::xml_node table,
                                            Numbering::Use use) const {
  ParagraphProps props = styles_.DefaultParagraph();
  ParagraphProps tableScratch;
  ParagraphProps styleScratch;
  if (const int32_t t = TableStyle(table); t >= 0)
    props.Overlay(styles_.ChainParagraph(t, tableScratch));
  const ParagraphProps direct = ReadParagraphProps(Child(paragraph, "pPr"), context_);
  const int32_t style = ParagraphStyle(paragraph);
  const ParagraphProps* styled =
      style >= 0 ? &styles_.ChainParagraph(style, styleScratch) : nullptr;
  // The list a paragraph belongs to: its own w:numPr, else its style's.
  std::optional<int32_t> numId = direct.numId;
  std::optional<int32_t> level = direct.level;
  if (!numId && styled != nullptr) numId = styled->numId;
  if (!level && styled != nullptr) level = styled->level;
  if (numId && *numId != 0) {
    ParagraphProps listScratch;
    if (const ParagraphProps* listLevel =
            numbering_.Level(*numId, level.value_or(0), listScratch, use))
      props.Overlay(*listLevel);
  }
  if (styled != nullptr) props.Overlay(*styled);
  props.Overlay(direct);
  props.mark = direct.mark;
  return props;
}

RunProps Formatting::Resolve(const RunProps& direct, pugi::xml_node paragraph,
                             pugi::xml_node table) const {
  const RunProps& base = styles_.DefaultRun();
  const int32_t t = TableStyle(table);
  const int32_t p = ParagraphStyle(paragraph);
  int32_t c = direct.style ? styles_.IndexOf(*direct.style) : -1;
  if (c >= 0 && styles_.TypeOf(c) != StyleType::kCharacter) c = -1;
  RunProps scratch[3];
  const RunProps* tableLayer = t >= 0 ? &styles_.ChainRun(t, scratch[0]) : nullptr;
  const RunProps* paragraphLayer = p >= 0 ? &styles_.ChainRun(p, scratch[1]) : nullptr;
  const RunProps* characterLayer = c >= 0 ? &styles_.ChainRun(c, scratch[2]) : nullptr;

  RunProps props = base;
  for (const RunProps* layer : {tableLayer, paragraphLayer, characterLayer}) {
    if (layer != nullptr) props.Overlay(*layer);
  }
  for (auto member : {&RunProps::bold, &RunProps::italic, &RunProps::shadow, &RunProps::strike,
                      &RunProps::caps, &RunProps::smallCaps, &RunProps::hidden}) {
    Toggle(member, props, base, {tableLayer, paragraphLayer, characterLayer});
  }
  props.Overlay(direct);
  return props;
}

const RunProps& Formatting::Run(pugi::xml_node run, pugi::xml_node paragraph,
                                pugi::xml_node table) {
  if (!run) return Mark(paragraph, table);
  const pugi::xml_node rPr = Child(run, "rPr");
  if (!rPr) {
    const int64_t key = StylesKey(TableStyle(table), ParagraphStyle(paragraph));
    if (auto it = bareRuns_.find(key); it != bareRuns_.end()) return it->second;
    return bareRuns_.emplace(key, Resolve(RunProps{}, paragraph, table)).first->second;
  }
  const void* key = Key(run);
  if (auto it = runs_.find(key); it != runs_.end()) return it->second;
  RunProps props = Resolve(ReadRunProps(rPr, context_), paragraph, table);
  return runs_.emplace(key, std::move(props)).first->second;
}

const RunProps& Formatting::Mark(pugi::xml_node paragraph, pugi::xml_node table) {
  if (!Child(Child(paragraph, "pPr"), "rPr")) {
    const int64_t key = StylesKey(TableStyle(table), ParagraphStyle(paragraph));
    if (auto it = bareMarks_.find(key); it != bareMarks_.end()) return it->second;
    return bareMarks_.emplace(key, Resolve(RunProps{}, paragraph, table)).first->second;
  }
  const void* key = ParagraphKey(paragraph, table);
  if (auto it = marks_.find(key); it != marks_.end()) return it->second;
  RunProps props = Resolve(Paragraph(paragraph, table).mark, paragraph, table);
  return marks_.emplace(key, std::move(props)).first->second;
}

const RunProps& Formatting::PassingRun(pugi::xml_node run, pugi::xml_node paragraph,
                                       pugi::xml_node table, RunProps& scratch) {
  const pugi::xml_node rPr = Child(run, "rPr");
  if (!run || !rPr) return Run(run, paragraph, table);
  if (auto it = runs_.find(Key(run)); it != runs_.end()) return it->second;
  scratch = Resolve(ReadRunProps(rPr, context_), paragraph, table);
  return scratch;
}

const RunProps& Formatting::PassingMark(pugi::xml_node paragraph, pugi::xml_node table,
                                        RunProps& scratch) {
  if (!Child(Child(paragraph, "pPr"), "rPr")) return Mark(paragraph, table);
  if (auto it = marks_.find(ParagraphKey(paragraph, table)); it != marks_.end()) return it->second;
  ParagraphProps props;
  scratch = Resolve(PassingParagraph(paragraph, table, props).mark, paragraph, table);
  return scratch;
}

}  // namespace word
