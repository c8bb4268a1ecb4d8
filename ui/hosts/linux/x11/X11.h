#pragma once

// Die Bindungen an libX11, libXext (MIT-SHM), libXcursor und setlocale: jede Funktion leitet eins
// zu eins an die C-Funktion weiter, die beim ersten Aufruf nachgeschlagen und behalten wird. Eine
// fehlende Bibliothek oder Funktion wirft BibliothekFehltFehler; nur wer ohne sie auskommt, fängt.
// Texte kommen als string_view und gehen nullterminiert hinaus.

#include <cstdint>
#include <string_view>

#include "ui/hosts/linux/x11/X11Kopf.h"

namespace velmor::ui {

class X11 {
 public:
  X11() = delete;

  using Fehlerbehandler = int (*)(Display*, XErrorEvent*);
  using EaFehlerbehandler = int (*)(Display*);

  // Anzeige und Bildschirm; ein leerer Name nimmt DISPLAY.
  static Display* OpenDisplay(std::string_view name);
  static int CloseDisplay(Display* d);
  static int ConnectionNumber(Display* d);
  static int DefaultScreen(Display* d);
  static ::Window RootWindow(Display* d, int bildschirm);
  // ::Visual ist das von Xlib; unqualifiziert träfe der Name je nach Einbindung das Visual des Kerns.
  static ::Visual* DefaultVisual(Display* d, int bildschirm);
  static int DefaultDepth(Display* d, int bildschirm);
  static char* ResourceManagerString(Display* d);

  // Fenster
  static ::Window CreateSimpleWindow(Display* d, ::Window eltern, int x, int y, unsigned breite,
                                     unsigned hoehe, unsigned rand, unsigned long randFarbe,
                                     unsigned long hintergrund);
  static int DestroyWindow(Display* d, ::Window w);
  static int SelectInput(Display* d, ::Window w, long maske);
  static int MapWindow(Display* d, ::Window w);
  static int MoveWindow(Display* d, ::Window w, int x, int y);
  static int ResizeWindow(Display* d, ::Window w, unsigned breite, unsigned hoehe);
  static Status IconifyWindow(Display* d, ::Window w, int bildschirm);
  static int StoreName(Display* d, ::Window w, std::string_view name);
  static int SetTransientForHint(Display* d, ::Window w, ::Window fuer);
  static Status SetWMProtocols(Display* d, ::Window w, Atom* protokolle, int anzahl);
  // x, y und Kind lesen 0, wenn der Aufruf scheitert.
  static Bool TranslateCoordinates(Display* d, ::Window von, ::Window nach, int x, int y, int* zx, int* zy,
                                   ::Window* kind);

  // Atome und Eigenschaften
  static Atom InternAtom(Display* d, std::string_view name, Bool nurVorhandene);
  static char* GetAtomName(Display* d, Atom a);
  static int ChangeProperty(Display* d, ::Window w, Atom eigenschaft, Atom typ, int format, int modus,
                            const unsigned char* daten, int elemente);
  static int DeleteProperty(Display* d, ::Window w, Atom eigenschaft);
  static int GetWindowProperty(Display* d, ::Window w, Atom eigenschaft, long versatz, long laenge,
                               Bool loeschen, Atom gewuenscht, Atom* typ, int* format,
                               unsigned long* elemente, unsigned long* rest, unsigned char** daten);
  static int Free(void* daten);

  // Auswahlen
  static int SetSelectionOwner(Display* d, Atom auswahl, ::Window besitzer, Time zeit);
  static ::Window GetSelectionOwner(Display* d, Atom auswahl);
  static int ConvertSelection(Display* d, Atom auswahl, Atom ziel, Atom eigenschaft, ::Window anforderer,
                              Time zeit);

  // Ereignisse
  static int Pending(Display* d);
  static int NextEvent(Display* d, XEvent* e);
  static Bool CheckTypedWindowEvent(Display* d, ::Window w, int typ, XEvent* e);
  static Status SendEvent(Display* d, ::Window w, Bool weiterreichen, long maske, XEvent* e);
  static int Flush(Display* d);
  static int Sync(Display* d, Bool verwerfen);
  static Bool FilterEvent(XEvent* e, ::Window w);

  // Tastatur und Eingabemethode
  static KeySym LookupKeysym(XKeyEvent* e, int index);
  static int LookupString(XKeyEvent* e, char* puffer, int laenge, KeySym* keysym, XComposeStatus* zustand);
  static int Utf8LookupString(XIC ic, XKeyPressedEvent* e, char* puffer, int laenge, KeySym* keysym,
                              Status* zustand);
  static Bool XkbSetDetectableAutoRepeat(Display* d, Bool an, Bool* unterstuetzt);
  static char* SetLocaleModifiers(std::string_view modifikatoren);
  static XIM OpenIM(Display* d);
  static Status CloseIM(XIM im);
  // Drei Paare aus Name und Wert, dann die abschließende Null.
  static XIC CreateIC(XIM im, const char* n1, void* w1, const char* n2, void* w2, const char* n3, void* w3);
  static void DestroyIC(XIC ic);
  static void SetICFocus(XIC ic);
  static void UnsetICFocus(XIC ic);

  // Fehlerbehandler; die Zeiger-Formen setzen einen beim Start gefundenen Wert zurück.
  static Fehlerbehandler SetErrorHandler(Fehlerbehandler f);
  static EaFehlerbehandler SetIOErrorHandler(EaFehlerbehandler f);
  static void* SetErrorHandlerZeiger(void* f);
  static void* SetIOErrorHandlerZeiger(void* f);

  // Zeichnen
  static GC CreateGC(Display* d, Drawable ziel, unsigned long maske, XGCValues* werte);
  static int FreeGC(Display* d, GC gc);
  static XImage* CreateImage(Display* d, ::Visual* v, unsigned tiefe, int format, int versatz, char* daten,
                             unsigned breite, unsigned hoehe, int auffuellung, int zeilenBytes);
  static int PutImage(Display* d, Drawable ziel, GC gc, XImage* bild, int qx, int qy, int zx, int zy,
                      unsigned breite, unsigned hoehe);

  // MIT-SHM (libXext)
  static Bool ShmQueryExtension(Display* d);
  static XImage* ShmCreateImage(Display* d, ::Visual* v, unsigned tiefe, int format, char* daten,
                                XShmSegmentInfo* segment, unsigned breite, unsigned hoehe);
  static Bool ShmAttach(Display* d, XShmSegmentInfo* segment);
  static Bool ShmDetach(Display* d, XShmSegmentInfo* segment);
  static Bool ShmPutImage(Display* d, Drawable ziel, GC gc, XImage* bild, int qx, int qy, int zx, int zy,
                          unsigned breite, unsigned hoehe, Bool melden);

  // libc
  static char* SetLocale(int kategorie, std::string_view wert);
};

class Xcursor {
 public:
  Xcursor() = delete;

  // libXcursor
  static ::Cursor LibraryLoadCursor(Display* d, std::string_view name);
  static XcursorImage* ImageCreate(int breite, int hoehe);
  static void ImageDestroy(XcursorImage* bild);
  static ::Cursor ImageLoadCursor(Display* d, const XcursorImage* bild);

  // Die Zeiger von libX11
  static ::Cursor CreateFontCursor(Display* d, unsigned glyphe);
  static int DefineCursor(Display* d, ::Window w, ::Cursor c);
  static int FreeCursor(Display* d, ::Cursor c);
  static Pixmap CreateBitmapFromData(Display* d, Drawable ziel, const char* daten, unsigned breite,
                                     unsigned hoehe);
  static ::Cursor CreatePixmapCursor(Display* d, Pixmap quelle, Pixmap maske, XColor* vorne, XColor* hinten,
                                     unsigned x, unsigned y);
  static int FreePixmap(Display* d, Pixmap p);
};

}  // namespace velmor::ui
