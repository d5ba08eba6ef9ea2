// Text of cells and string items: a shared string item (<si>) or an inline string (<is>) is its
// plain <t> or the concatenation of its rich-text runs, phonetic runs left out; line ends follow
// the XML rule (CR LF and a lone CR read as LF), then entity references and the "_xHHHH_"
// escapes of control characters are decoded.
#pragma once

#include <string>
#include <string_view>

namespace excel {

// The inner XML text of a string item (as the cell scanner hands <is> over).
std::string StringItemText(std::string_view innerXml);

// Decodes "_x000D_"-style escapes ("_x005F_" escapes the underscore itself).
std::string DecodeEscapes(std::string_view text);

// Character data as XML reads it: CR LF and a lone CR become LF, then entity and character
// references are decoded ("&amp;", "&#x4E2D;"; "&#13;" stays a CR); unknown ones stay.
std::string DecodeXmlText(std::string_view text);

// True when the text holds what DecodeXmlText changes (a reference or a CR).
bool NeedsXmlDecoding(std::string_view text);

}  // namespace excel
