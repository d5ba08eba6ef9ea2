// What the X11 pieces of this folder share: the X server connection of the Qt application and
// atoms by name. Only where Qt runs on xcb (KIRV_HAVE_XCB).
#pragma once

#if KIRV_HAVE_XCB
#include <xcb/xcb.h>

namespace ui {

// The application's connection; null when Qt does not run on xcb.
xcb_connection_t* X11Connection();

// The atom of `name`; XCB_ATOM_NONE when the server gives none.
xcb_atom_t X11Atom(xcb_connection_t* c, const char* name);

}  // namespace ui
#endif
