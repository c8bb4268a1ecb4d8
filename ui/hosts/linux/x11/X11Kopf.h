#pragma once

// Die Typen und Konstanten von Xlib, MIT-SHM und Xcursor, nur aus den Kopfdateien: gebunden wird
// nichts, die Funktionen kommen zur Laufzeit über X11.h. Xlib definiert Makros mit Allerweltsnamen;
// die mit den Namen des Systems zusammenstoßen, werden hier entfernt und als Konstanten ersetzt.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

// Makros, die als Funktionen der Bindung oder als Namen von Aufzählungen und Testhilfen vorkommen.
#undef None
#undef Bool
#undef Status
#undef ConnectionNumber
#undef RootWindow
#undef DefaultScreen
#undef DefaultVisual
#undef DefaultDepth

using Bool = int;
using Status = int;

namespace velmor::ui::x11 {
inline constexpr unsigned long kKein = 0;
}  // namespace velmor::ui::x11
