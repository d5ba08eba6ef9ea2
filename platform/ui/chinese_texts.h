// Chinese for the texts Qt itself shows: Qt's own translations (Debian's qt6-translations-l10n)
// for its dialogs and message boxes (standard buttons, print and page setup, the web engine's
// menus), and Chinese (China) as the programs' locale, which the web engine also takes for the
// pages of its own (an address that cannot be reached) and asks sites for. Both programs call it
// once, right after the application object is made and before any web view exists.
#pragma once

namespace ui {

// False when Qt's Chinese translations are not installed: Qt's own texts then stay English.
bool UseChineseTexts();

}  // namespace ui
