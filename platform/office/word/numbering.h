// The numbering part, as far as the text needs it: the paragraph properties (indents above all)
// a list level gives the paragraphs that belong to it. The part is indexed when the document
// opens (each w:num and w:abstractNum by its id, charged to the package's budget); a level is
// read when a paragraph of its list is first formatted and kept by its definition (the w:lvl it
// is read from, shared by every list of one abstract definition) while the budget takes it. List
// numbers themselves are no part of a story's text and are not built.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/base/result.h"
#include "platform/office/word/properties.h"

namespace word {

class Numbering {
 public:
  // Indexes the w:numbering element, charging the index before making it; an error when the
  // budget refuses it. An empty node gives no lists; an empty charge takes anything. The
  // numbering reads the tree it was made from, which must outlive it unedited.
  static base::Result<std::unique_ptr<Numbering>> Read(pugi::xml_node numbering,
                                                       const ReadContext& context,
                                                       MemoryCharge charge = {});

  enum class Use { kKeep, kPassing };

  // The paragraph properties of `level` (0..8) of list `numId`, a level override of the list
  // before its abstract definition (of each, the part's last definition of the level); null when
  // there is no such list or level, or the level gives the paragraph no properties. Kept once
  // read, or read into `scratch` when the budget keeps no more or `use` is a pass over every
  // paragraph (which must not keep a level for each of a flood of lists).
  const ParagraphProps* Level(int32_t numId, int32_t level, ParagraphProps& scratch,
                              Use use = Use::kKeep) const;

  // How many levels have been read: what the document's use has cost.
  size_t LevelsRead() const { return levelsRead_; }

 private:
  struct Entry {
    int32_t id;
    // Of a list, its abstract definition's id as the last w:num of the id names it.
    int32_t abstractId = -1;
    pugi::xml_node node;
    // Of a list, whether a w:num of the id up to this one defines levels of its own.
    bool ownLevels = false;
  };

  Numbering(const ReadContext& context, MemoryCharge charge);
  base::Status Index(pugi::xml_node numbering);
  // The w:lvl of `level` that list `numId` takes; empty when there is none.
  pugi::xml_node LevelNode(int32_t numId, int32_t level) const;
  // The part's last w:lvl of `level` among the entries of `id`, found once per id and level.
  pugi::xml_node LastLevel(const std::vector<Entry>& entries, int32_t id, int32_t level) const;

  ReadContext context_;
  MemoryCharge charge_;
  std::vector<Entry> abstract_;  // w:abstractNum by w:abstractNumId, in the part's order
  std::vector<Entry> lists_;     // w:num by w:numId, in the part's order
  // The w:lvl found for an abstract definition's level, or a list's that defines its own: a
  // list without levels of its own costs nothing here, and a definition of many children is
  // searched once, not once per list.
  mutable std::unordered_map<int64_t, pugi::xml_node> found_;
  mutable std::unordered_map<const void*, ParagraphProps> kept_;  // by w:lvl
  mutable size_t levelsRead_ = 0;
};

}  // namespace word
