// Indexing the numbering part and reading list levels on first use.
#include "platform/office/word/numbering.h"

#include <algorithm>
#include <limits>

#include "platform/office/common/xml_names.h"

namespace word {
namespace {

using office::Attr;
using office::Child;
using office::IsElement;

// What a kept level costs beyond its own size: the hash map's node and bucket.
constexpr uint64_t kKeptEntryCost = 48;

}  // namespace

Numbering::Numbering(const ReadContext& context, MemoryCharge charge)
    : context_(context), charge_(std::move(charge)) {}

base::Result<std::unique_ptr<Numbering>> Numbering::Read(pugi::xml_node numbering,
                                                         const ReadContext& context,
                                                         MemoryCharge charge) {
  std::unique_ptr<Numbering> read(new Numbering(context, std::move(charge)));
  if (base::Status indexed = read->Index(numbering); !indexed) return indexed.error();
  return read;
}

base::Status Numbering::Index(pugi::xml_node numbering) {
  size_t abstracts = 0;
  size_t lists = 0;
  for (pugi::xml_node c = numbering.first_child(); c; c = c.next_sibling()) {
    if (IsElement(c, "abstractNum")) ++abstracts;
    if (IsElement(c, "num")) ++lists;
  }
  if (abstracts + lists > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    return base::Error::Of("the numbering part holds too many lists");
  if (charge_) {
    if (base::Status charged = charge_((abstracts + lists) * sizeof(Entry)); !charged)
      return charged.error();
  }
  abstract_.reserve(abstracts);
  lists_.reserve(lists);
  for (pugi::xml_node c = numbering.first_child(); c; c = c.next_sibling()) {
    if (IsElement(c, "abstractNum")) {
      abstract_.push_back({Attr(c, "abstractNumId").as_int(-1), -1, c});
    } else if (IsElement(c, "num")) {
      Entry list{Attr(c, "numId").as_int(-1), -1, c};
      bool named = false;
      for (pugi::xml_node d = c.first_child(); d; d = d.next_sibling()) {
        if (!named && IsElement(d, "abstractNumId")) {
          list.abstractId = Attr(d, "val").as_int(-1);
          named = true;
        }
        if (IsElement(d, "lvl") || (IsElement(d, "lvlOverride") && Child(d, "lvl")))
          list.ownLevels = true;
      }
      lists_.push_back(list);
    }
  }
  const auto byId = [](const Entry& a, const Entry& b) { return a.id < b.id; };
  std::stable_sort(abstract_.begin(), abstract_.end(), byId);
  std::stable_sort(lists_.begin(), lists_.end(), byId);
  for (size_t i = 1; i < lists_.size(); ++i) {
    if (lists_[i].id == lists_[i - 1].id && lists_[i - 1].ownLevels) lists_[i].ownLevels = true;
  }
  return base::Ok();
}

namespace {

// The entries of `id`, in the part's order.
template <class Entries>
auto EntriesOf(const Entries& entries, int32_t id) {
  const auto first = std::partition_point(entries.begin(), entries.end(),
                                          [id](const auto& e) { return e.id < id; });
  const auto last =
      std::partition_point(first, entries.end(), [id](const auto& e) { return e.id == id; });
  return std::pair(first, last);
}

}  // namespace

pugi::xml_node Numbering::LastLevel(const std::vector<Entry>& entries, int32_t id,
                                    int32_t level) const {
  const int64_t key = (static_cast<int64_t>(id) * 9 + level) * 2 + (&entries == &lists_ ? 1 : 0);
  if (auto it = found_.find(key); it != found_.end()) return it->second;
  // A later definition of the level replaces an earlier one; a w:lvlOverride's own w:lvl counts.
  pugi::xml_node found;
  const auto [first, last] = EntriesOf(entries, id);
  for (auto e = first; e != last; ++e) {
    for (pugi::xml_node c = e->node.first_child(); c; c = c.next_sibling()) {
      const pugi::xml_node lvl = IsElement(c, "lvlOverride") ? Child(c, "lvl") : c;
      if (IsElement(lvl, "lvl") && Attr(lvl, "ilvl").as_int(-1) == level) found = lvl;
    }
  }
  if (!charge_ || charge_(sizeof(std::pair<const int64_t, pugi::xml_node>) + kKeptEntryCost))
    found_.emplace(key, found);
  return found;
}

pugi::xml_node Numbering::LevelNode(int32_t numId, int32_t level) const {
  const auto [first, last] = EntriesOf(lists_, numId);
  if (first == last) return {};
  const Entry& list = *(last - 1);
  if (list.ownLevels) {
    if (pugi::xml_node own = LastLevel(lists_, numId, level)) return own;
  }
  return LastLevel(abstract_, list.abstractId, level);
}

const ParagraphProps* Numbering::Level(int32_t numId, int32_t level, ParagraphProps& scratch,
                                       Use use) const {
  if (level < 0 || level > 8) return nullptr;
  const pugi::xml_node lvl = LevelNode(numId, level);
  const pugi::xml_node pPr = Child(lvl, "pPr");
  if (!pPr) return nullptr;
  if (auto it = kept_.find(lvl.internal_object()); it != kept_.end()) return &it->second;
  ParagraphProps props = ReadParagraphProps(pPr, context_);
  ++levelsRead_;
  if (use == Use::kKeep) {
    const uint64_t cost =
        sizeof(std::pair<const void* const, ParagraphProps>) + kKeptEntryCost + HeapBytes(props);
    if (!charge_ || charge_(cost))
      return &kept_.emplace(lvl.internal_object(), std::move(props)).first->second;
  }
  scratch = std::move(props);
  return &scratch;
}

}  // namespace word
