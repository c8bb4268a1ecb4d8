#include "ui/hosts/linux/x11/X11.h"

#include <clocale>
#include <cstring>
#include <memory>

#include "ui/hosts/linux/Bibliotheken.h"

namespace velmor::ui {

namespace {

constexpr const char* kX11 = "libX11";
constexpr const char* kXext = "libXext";
constexpr const char* kXcursor = "libXcursor";

// Ein Text mit abschließender Null: kurze aus dem Stapel, längere aus einem Puffer, der mit dem
// Objekt geht, auch wenn der Aufruf wirft.
class Nullterminiert {
 public:
  explicit Nullterminiert(std::string_view text) {
    char* ziel = stapel_;
    if (text.size() >= sizeof stapel_) {
      halde_ = std::make_unique<char[]>(text.size() + 1);
      ziel = halde_.get();
    }
    if (!text.empty())
      std::memcpy(ziel, text.data(), text.size());
    ziel[text.size()] = '\0';
    zeiger_ = ziel;
  }
  Nullterminiert(const Nullterminiert&) = delete;
  Nullterminiert& operator=(const Nullterminiert&) = delete;
  const char* c_str() const noexcept { return zeiger_; }

 private:
  char stapel_[256];
  std::unique_ptr<char[]> halde_;
  const char* zeiger_ = nullptr;
};

template <class Sig>
using F = NativeFunktion<Sig>;

}  // namespace

#define VELMOR_X11(bibliothek, name, sig) \
  static F<sig> f {                       \
    bibliothek, name                      \
  }

Display* X11::OpenDisplay(std::string_view name) {
  static F<Display*(const char*)> f{kX11, "XOpenDisplay"};
  if (name.empty())
    return f(nullptr);
  Nullterminiert n(name);
  return f(n.c_str());
}
int X11::CloseDisplay(Display* d) {
  VELMOR_X11(kX11, "XCloseDisplay", int(Display*));
  return f(d);
}
int X11::ConnectionNumber(Display* d) {
  VELMOR_X11(kX11, "XConnectionNumber", int(Display*));
  return f(d);
}
int X11::DefaultScreen(Display* d) {
  VELMOR_X11(kX11, "XDefaultScreen", int(Display*));
  return f(d);
}
Window X11::RootWindow(Display* d, int s) {
  VELMOR_X11(kX11, "XRootWindow", Window(Display*, int));
  return f(d, s);
}
Visual* X11::DefaultVisual(Display* d, int s) {
  VELMOR_X11(kX11, "XDefaultVisual", Visual * (Display*, int));
  return f(d, s);
}
int X11::DefaultDepth(Display* d, int s) {
  VELMOR_X11(kX11, "XDefaultDepth", int(Display*, int));
  return f(d, s);
}
char* X11::ResourceManagerString(Display* d) {
  VELMOR_X11(kX11, "XResourceManagerString", char*(Display*));
  return f(d);
}

Window X11::CreateSimpleWindow(Display* d, Window eltern, int x, int y, unsigned b, unsigned h, unsigned rand,
                               unsigned long randFarbe, unsigned long hintergrund) {
  VELMOR_X11(kX11, "XCreateSimpleWindow",
             Window(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long, unsigned long));
  return f(d, eltern, x, y, b, h, rand, randFarbe, hintergrund);
}
int X11::DestroyWindow(Display* d, Window w) {
  VELMOR_X11(kX11, "XDestroyWindow", int(Display*, Window));
  return f(d, w);
}
int X11::SelectInput(Display* d, Window w, long maske) {
  VELMOR_X11(kX11, "XSelectInput", int(Display*, Window, long));
  return f(d, w, maske);
}
int X11::MapWindow(Display* d, Window w) {
  VELMOR_X11(kX11, "XMapWindow", int(Display*, Window));
  return f(d, w);
}
int X11::MoveWindow(Display* d, Window w, int x, int y) {
  VELMOR_X11(kX11, "XMoveWindow", int(Display*, Window, int, int));
  return f(d, w, x, y);
}
int X11::ResizeWindow(Display* d, Window w, unsigned b, unsigned h) {
  VELMOR_X11(kX11, "XResizeWindow", int(Display*, Window, unsigned, unsigned));
  return f(d, w, b, h);
}
Status X11::IconifyWindow(Display* d, Window w, int s) {
  VELMOR_X11(kX11, "XIconifyWindow", Status(Display*, Window, int));
  return f(d, w, s);
}
int X11::StoreName(Display* d, Window w, std::string_view name) {
  VELMOR_X11(kX11, "XStoreName", int(Display*, Window, const char*));
  Nullterminiert n(name);
  return f(d, w, n.c_str());
}
int X11::SetTransientForHint(Display* d, Window w, Window fuer) {
  VELMOR_X11(kX11, "XSetTransientForHint", int(Display*, Window, Window));
  return f(d, w, fuer);
}
Status X11::SetWMProtocols(Display* d, Window w, Atom* p, int n) {
  VELMOR_X11(kX11, "XSetWMProtocols", Status(Display*, Window, Atom*, int));
  return f(d, w, p, n);
}
Bool X11::TranslateCoordinates(Display* d, Window von, Window nach, int x, int y, int* zx, int* zy,
                               Window* kind) {
  VELMOR_X11(kX11, "XTranslateCoordinates", Bool(Display*, Window, Window, int, int, int*, int*, Window*));
  *zx = 0;
  *zy = 0;
  *kind = 0;
  return f(d, von, nach, x, y, zx, zy, kind);
}

Atom X11::InternAtom(Display* d, std::string_view name, Bool nurVorhandene) {
  VELMOR_X11(kX11, "XInternAtom", Atom(Display*, const char*, Bool));
  Nullterminiert n(name);
  return f(d, n.c_str(), nurVorhandene);
}
char* X11::GetAtomName(Display* d, Atom a) {
  VELMOR_X11(kX11, "XGetAtomName", char*(Display*, Atom));
  return f(d, a);
}
int X11::ChangeProperty(Display* d, Window w, Atom e, Atom typ, int format, int modus,
                        const unsigned char* daten, int n) {
  VELMOR_X11(kX11, "XChangeProperty", int(Display*, Window, Atom, Atom, int, int, const unsigned char*, int));
  return f(d, w, e, typ, format, modus, daten, n);
}
int X11::DeleteProperty(Display* d, Window w, Atom e) {
  VELMOR_X11(kX11, "XDeleteProperty", int(Display*, Window, Atom));
  return f(d, w, e);
}
int X11::GetWindowProperty(Display* d, Window w, Atom e, long versatz, long laenge, Bool loeschen,
                           Atom gewuenscht, Atom* typ, int* format, unsigned long* n, unsigned long* rest,
                           unsigned char** daten) {
  VELMOR_X11(kX11, "XGetWindowProperty",
             int(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*, unsigned long*,
                 unsigned char**));
  return f(d, w, e, versatz, laenge, loeschen, gewuenscht, typ, format, n, rest, daten);
}
int X11::Free(void* daten) {
  VELMOR_X11(kX11, "XFree", int(void*));
  return f(daten);
}

int X11::SetSelectionOwner(Display* d, Atom a, Window w, Time t) {
  VELMOR_X11(kX11, "XSetSelectionOwner", int(Display*, Atom, Window, Time));
  return f(d, a, w, t);
}
Window X11::GetSelectionOwner(Display* d, Atom a) {
  VELMOR_X11(kX11, "XGetSelectionOwner", Window(Display*, Atom));
  return f(d, a);
}
int X11::ConvertSelection(Display* d, Atom a, Atom ziel, Atom e, Window w, Time t) {
  VELMOR_X11(kX11, "XConvertSelection", int(Display*, Atom, Atom, Atom, Window, Time));
  return f(d, a, ziel, e, w, t);
}

int X11::Pending(Display* d) {
  VELMOR_X11(kX11, "XPending", int(Display*));
  return f(d);
}
int X11::NextEvent(Display* d, XEvent* e) {
  VELMOR_X11(kX11, "XNextEvent", int(Display*, XEvent*));
  return f(d, e);
}
Bool X11::CheckTypedWindowEvent(Display* d, Window w, int typ, XEvent* e) {
  VELMOR_X11(kX11, "XCheckTypedWindowEvent", Bool(Display*, Window, int, XEvent*));
  return f(d, w, typ, e);
}
Status X11::SendEvent(Display* d, Window w, Bool weiter, long maske, XEvent* e) {
  VELMOR_X11(kX11, "XSendEvent", Status(Display*, Window, Bool, long, XEvent*));
  return f(d, w, weiter, maske, e);
}
int X11::Flush(Display* d) {
  VELMOR_X11(kX11, "XFlush", int(Display*));
  return f(d);
}
int X11::Sync(Display* d, Bool verwerfen) {
  VELMOR_X11(kX11, "XSync", int(Display*, Bool));
  return f(d, verwerfen);
}
Bool X11::FilterEvent(XEvent* e, Window w) {
  VELMOR_X11(kX11, "XFilterEvent", Bool(XEvent*, Window));
  return f(e, w);
}

KeySym X11::LookupKeysym(XKeyEvent* e, int index) {
  VELMOR_X11(kX11, "XLookupKeysym", KeySym(XKeyEvent*, int));
  return f(e, index);
}
int X11::LookupString(XKeyEvent* e, char* p, int n, KeySym* k, XComposeStatus* z) {
  VELMOR_X11(kX11, "XLookupString", int(XKeyEvent*, char*, int, KeySym*, XComposeStatus*));
  return f(e, p, n, k, z);
}
int X11::Utf8LookupString(XIC ic, XKeyPressedEvent* e, char* p, int n, KeySym* k, Status* z) {
  VELMOR_X11(kX11, "Xutf8LookupString", int(XIC, XKeyPressedEvent*, char*, int, KeySym*, Status*));
  return f(ic, e, p, n, k, z);
}
Bool X11::XkbSetDetectableAutoRepeat(Display* d, Bool an, Bool* unterstuetzt) {
  VELMOR_X11(kX11, "XkbSetDetectableAutoRepeat", Bool(Display*, Bool, Bool*));
  return f(d, an, unterstuetzt);
}
char* X11::SetLocaleModifiers(std::string_view m) {
  VELMOR_X11(kX11, "XSetLocaleModifiers", char*(const char*));
  Nullterminiert n(m);
  return f(n.c_str());
}
XIM X11::OpenIM(Display* d) {
  VELMOR_X11(kX11, "XOpenIM", XIM(Display*, XrmDatabase, char*, char*));
  return f(d, nullptr, nullptr, nullptr);
}
Status X11::CloseIM(XIM im) {
  VELMOR_X11(kX11, "XCloseIM", Status(XIM));
  return f(im);
}
XIC X11::CreateIC(XIM im, const char* n1, void* w1, const char* n2, void* w2, const char* n3, void* w3) {
  // XCreateIC nimmt eine Liste mit variabler Länge; sie wird als solche aufgerufen.
  using Typ = XIC (*)(XIM, ...);
  static std::atomic<void*> zeiger{nullptr};
  void* p = zeiger.load(std::memory_order_acquire);
  if (!p) {
    p = Bibliotheken::Symbol(kX11, "XCreateIC");
    zeiger.store(p, std::memory_order_release);
  }
  return reinterpret_cast<Typ>(p)(im, n1, w1, n2, w2, n3, w3, static_cast<void*>(nullptr));
}
void X11::DestroyIC(XIC ic) {
  VELMOR_X11(kX11, "XDestroyIC", void(XIC));
  f(ic);
}
void X11::SetICFocus(XIC ic) {
  VELMOR_X11(kX11, "XSetICFocus", void(XIC));
  f(ic);
}
void X11::UnsetICFocus(XIC ic) {
  VELMOR_X11(kX11, "XUnsetICFocus", void(XIC));
  f(ic);
}

X11::Fehlerbehandler X11::SetErrorHandler(Fehlerbehandler h) {
  VELMOR_X11(kX11, "XSetErrorHandler", Fehlerbehandler(Fehlerbehandler));
  return f(h);
}
X11::EaFehlerbehandler X11::SetIOErrorHandler(EaFehlerbehandler h) {
  VELMOR_X11(kX11, "XSetIOErrorHandler", EaFehlerbehandler(EaFehlerbehandler));
  return f(h);
}
void* X11::SetErrorHandlerZeiger(void* h) {
  VELMOR_X11(kX11, "XSetErrorHandler", void*(void*));
  return f(h);
}
void* X11::SetIOErrorHandlerZeiger(void* h) {
  VELMOR_X11(kX11, "XSetIOErrorHandler", void*(void*));
  return f(h);
}

GC X11::CreateGC(Display* d, Drawable z, unsigned long maske, XGCValues* werte) {
  VELMOR_X11(kX11, "XCreateGC", GC(Display*, Drawable, unsigned long, XGCValues*));
  return f(d, z, maske, werte);
}
int X11::FreeGC(Display* d, GC gc) {
  VELMOR_X11(kX11, "XFreeGC", int(Display*, GC));
  return f(d, gc);
}
XImage* X11::CreateImage(Display* d, Visual* v, unsigned tiefe, int format, int versatz, char* daten,
                         unsigned b, unsigned h, int auffuellung, int zeilenBytes) {
  VELMOR_X11(kX11, "XCreateImage",
             XImage * (Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int));
  return f(d, v, tiefe, format, versatz, daten, b, h, auffuellung, zeilenBytes);
}
int X11::PutImage(Display* d, Drawable z, GC gc, XImage* bild, int qx, int qy, int zx, int zy, unsigned b,
                  unsigned h) {
  VELMOR_X11(kX11, "XPutImage", int(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned));
  return f(d, z, gc, bild, qx, qy, zx, zy, b, h);
}

Bool X11::ShmQueryExtension(Display* d) {
  VELMOR_X11(kXext, "XShmQueryExtension", Bool(Display*));
  return f(d);
}
XImage* X11::ShmCreateImage(Display* d, Visual* v, unsigned tiefe, int format, char* daten,
                            XShmSegmentInfo* s, unsigned b, unsigned h) {
  VELMOR_X11(kXext, "XShmCreateImage",
             XImage * (Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned, unsigned));
  return f(d, v, tiefe, format, daten, s, b, h);
}
Bool X11::ShmAttach(Display* d, XShmSegmentInfo* s) {
  VELMOR_X11(kXext, "XShmAttach", Bool(Display*, XShmSegmentInfo*));
  return f(d, s);
}
Bool X11::ShmDetach(Display* d, XShmSegmentInfo* s) {
  VELMOR_X11(kXext, "XShmDetach", Bool(Display*, XShmSegmentInfo*));
  return f(d, s);
}
Bool X11::ShmPutImage(Display* d, Drawable z, GC gc, XImage* bild, int qx, int qy, int zx, int zy, unsigned b,
                      unsigned h, Bool melden) {
  VELMOR_X11(kXext, "XShmPutImage",
             Bool(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool));
  return f(d, z, gc, bild, qx, qy, zx, zy, b, h, melden);
}

char* X11::SetLocale(int kategorie, std::string_view wert) {
  VELMOR_X11("libc", "setlocale", char*(int, const char*));
  Nullterminiert n(wert);
  return f(kategorie, n.c_str());
}

::Cursor Xcursor::LibraryLoadCursor(Display* d, std::string_view name) {
  VELMOR_X11(kXcursor, "XcursorLibraryLoadCursor", ::Cursor(Display*, const char*));
  Nullterminiert n(name);
  return f(d, n.c_str());
}
XcursorImage* Xcursor::ImageCreate(int b, int h) {
  VELMOR_X11(kXcursor, "XcursorImageCreate", XcursorImage * (int, int));
  return f(b, h);
}
void Xcursor::ImageDestroy(XcursorImage* bild) {
  VELMOR_X11(kXcursor, "XcursorImageDestroy", void(XcursorImage*));
  f(bild);
}
::Cursor Xcursor::ImageLoadCursor(Display* d, const XcursorImage* bild) {
  VELMOR_X11(kXcursor, "XcursorImageLoadCursor", ::Cursor(Display*, const XcursorImage*));
  return f(d, bild);
}

::Cursor Xcursor::CreateFontCursor(Display* d, unsigned glyphe) {
  VELMOR_X11(kX11, "XCreateFontCursor", ::Cursor(Display*, unsigned));
  return f(d, glyphe);
}
int Xcursor::DefineCursor(Display* d, Window w, ::Cursor c) {
  VELMOR_X11(kX11, "XDefineCursor", int(Display*, Window, ::Cursor));
  return f(d, w, c);
}
int Xcursor::FreeCursor(Display* d, ::Cursor c) {
  VELMOR_X11(kX11, "XFreeCursor", int(Display*, ::Cursor));
  return f(d, c);
}
Pixmap Xcursor::CreateBitmapFromData(Display* d, Drawable z, const char* daten, unsigned b, unsigned h) {
  VELMOR_X11(kX11, "XCreateBitmapFromData", Pixmap(Display*, Drawable, const char*, unsigned, unsigned));
  return f(d, z, daten, b, h);
}
::Cursor Xcursor::CreatePixmapCursor(Display* d, Pixmap q, Pixmap m, XColor* vorne, XColor* hinten,
                                     unsigned x, unsigned y) {
  VELMOR_X11(kX11, "XCreatePixmapCursor",
             ::Cursor(Display*, Pixmap, Pixmap, XColor*, XColor*, unsigned, unsigned));
  return f(d, q, m, vorne, hinten, x, y);
}
int Xcursor::FreePixmap(Display* d, Pixmap p) {
  VELMOR_X11(kX11, "XFreePixmap", int(Display*, Pixmap));
  return f(d, p);
}

#undef VELMOR_X11

}  // namespace velmor::ui
