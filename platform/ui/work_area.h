// The work area: the screen less the strips that docked bars reserve (the question bar, an
// AppBarWnd). A window manager works it out from the bars' struts and publishes it, and Qt gives
// it as the screen's available geometry; on an X server without a window manager the struts of
// the mapped top-level windows are read here instead. A window "shown maximised" fills it.
#pragma once

#include <QRect>
#include <vector>

class QScreen;
class QWidget;

namespace ui {

// What one window reserves at each edge of the screen, in pixels.
struct Strut {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// `screen` less the widest strip reserved at each of its edges.
QRect WorkAreaLeft(const QRect& screen, const std::vector<Strut>& struts);

// The work area of `screen` (the primary screen when null).
QRect WorkArea(const QScreen* screen);

// Shows a top-level window maximised within the work area; its normal size stays what it was
// given, for when it is restored.
void ShowMaximized(QWidget& window);

}  // namespace ui
