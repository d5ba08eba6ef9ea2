// The work area from the screen and the bars' struts.
#include "platform/ui/work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/x11.h"

namespace ui {
namespace {

#if KIRV_HAVE_XCB
// The CARDINAL values of a window's property; empty when it has none.
std::vector<uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                uint32_t count) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, count), nullptr);
  if (reply && reply->format == 32) {
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

xcb_window_t Root(xcb_connection_t* c) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  return xcb_setup_roots_iterator(setup).data->root;
}

// The window a _NET_SUPPORTING_WM_CHECK property of `window` names; 0 when none.
xcb_window_t CheckWindow(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, window, X11Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
      nullptr);
  xcb_window_t named = 0;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  free(reply);
  return named;
}

// A window manager that follows the desktop hints names a window of its own on the root window,
// which names itself; a manager that has gone leaves the root's name behind, its window gone.
bool WindowManagerRuns(xcb_connection_t* c) {
  const xcb_window_t check = CheckWindow(c, Root(c));
  return check != 0 && CheckWindow(c, check) == check;
}

// The struts of the mapped top-level windows, in device pixels.
std::vector<Strut> MappedStruts(xcb_connection_t* c) {
  std::vector<Strut> struts;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr);
  if (!tree) return struts;
  const xcb_atom_t partial = X11Atom(c, "_NET_WM_STRUT_PARTIAL"),
                   plain = X11Atom(c, "_NET_WM_STRUT");
  const xcb_window_t* children = xcb_query_tree_children(tree);
  for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
    const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!mapped) continue;
    std::vector<uint32_t> v = Cardinals(c, children[i], partial, 12);
    if (v.size() < 4) v = Cardinals(c, children[i], plain, 4);
    if (v.size() >= 4) struts.push_back({int(v[0]), int(v[1]), int(v[2]), int(v[3])});
  }
  free(tree);
  return struts;
}
#endif

}  // namespace

QRect WorkAreaLeft(const QRect& screen, const std::vector<Strut>& struts) {
  Strut widest;
  for (const Strut& s : struts) {
    widest.left = std::max(widest.left, s.left);
    widest.right = std::max(widest.right, s.right);
    widest.top = std::max(widest.top, s.top);
    widest.bottom = std::max(widest.bottom, s.bottom);
  }
  return screen.adjusted(widest.left, widest.top, -widest.right, -widest.bottom);
}

QRect WorkArea(const QScreen* screen) {
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  QRect area = screen->availableGeometry();
#if KIRV_HAVE_XCB
  if (xcb_connection_t* c = X11Connection(); c && !WindowManagerRuns(c)) {
    // Struts count from the edges of the whole X screen, in device pixels.
    const double dpr = screen->devicePixelRatio();
    std::vector<Strut> struts = MappedStruts(c);
    for (Strut& s : struts)
      s = {int(s.left / dpr), int(s.right / dpr), int(s.top / dpr), int(s.bottom / dpr)};
    area &= WorkAreaLeft(screen->virtualGeometry(), struts);
  }
#endif
  return area;
}

#if KIRV_HAVE_XCB
namespace {

// Qt makes a window's X window anew when a child needs another kind of surface (a web view
// does, once shown), and the new one reaches the window manager without the maximised state
// the old one had. At the first exposure of the new X window, that state is asked for again.
class KeepMaximised : public QObject {
 public:
  explicit KeepMaximised(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WinIdChange) {
      if (!window_.windowHandle()) {
        remake_ = window_.isMaximized();
      } else {
        window_.windowHandle()->installEventFilter(this);
      }
    } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose && remake_ &&
               window_.windowHandle()->isExposed()) {
      remake_ = false;
      window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
    return false;
  }

 private:
  QWidget& window_;
  bool remake_ = false;  // the X window went while the window was maximised
};

}  // namespace
#endif

void ShowMaximized(QWidget& window) {
#if KIRV_HAVE_XCB
  if (xcb_connection_t* c = X11Connection()) {
    // Nothing would act on the maximised state without a window manager: the window is given
    // the work area itself.
    if (!WindowManagerRuns(c)) {
      window.setGeometry(WorkArea(window.screen()));
      window.show();
      return;
    }
    new KeepMaximised(window);
  }
#endif
  window.showMaximized();
}

}  // namespace ui
