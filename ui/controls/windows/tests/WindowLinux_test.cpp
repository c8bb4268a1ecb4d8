// Fenster als echte Fenster des Linux-Hosts. Auf einem eigenen Xvfb unter openbox: Titel und WM_TRANSIENT_FOR
// liest xprop, wmctrl verschiebt, ändert die Grösse, maximiert und bittet ums Schliessen, xdotool
// minimiert und aktiviert, zieht ein MDI-Kindfenster. Auf sway ohne Bildschirm: Titel, Grösse und
// Schliessbitten über swaymsg. Der Fenstermanager meldet alles zurück, und das Fenster schreibt es in seine
// Eigenschaften.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/PixelFlaeche.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/windows/MdiClient.h"
#include "ui/controls/windows/WebView.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui {
namespace {

using test::Ablauf;
using test::Lauf;

// xprop prints window ids as lowercase hex with a 0x prefix and no padding, so a search in its
// output only matches an id written the same way, for example 0x1a00007 for 27262983. wmctrl -i
// and xdotool take the same form as an argument. A 64-bit id needs at most 19 characters with the
// terminator, well within the 32.
std::string Hex(unsigned long id) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "0x%lx", id);
  return puffer;
}

class WindowX11Test : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the tests below may rely on a
  // usable desktop without asking again.
  void SetUp() override {
    if (!schreibtisch_.Bereit())
      GTEST_SKIP() << schreibtisch_.Fehlt();
  }

  // googletest builds a new fixture object for every test, so no desktop object, and no window
  // left on it, is shared between two tests.
  test::X11Schreibtisch schreibtisch_{{"xdotool", "xprop"}};
};

// Drives one main window through title, owner hints, geometry, window states and closing. Each
// change that comes from outside is made by a tool, and the step then waits until the window's own
// properties show it.
TEST_F(WindowX11Test, TitelBesitzerGroesseZustandUndSchliessen) {
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt, vorher, nachher;
  bool ablehnen = true;
  std::int32_t anfragen = 0, lagen = 0;
  std::vector<base::Abonnement> abos;
  // Returns the number itself, because xprop -id also accepts decimal; idHaupt below keeps the hex
  // form. The cast reaches through the connection to the X11 window, so the tests ask for it only
  // after Show.
  const auto id = [](const Ref<Window>& w) {
    return std::dynamic_pointer_cast<X11Fenster>(w->Verbindung()->Fenster())->FensterId();
  };
  std::string idHaupt;

  // Die Schritte laufen nach dem Start auf dem Dispatcher: was sie benutzen, lebt hier.
  const auto xprop = [&](const Ref<Window>& w, const char* was) {
    return Lauf("xprop -id " + std::to_string(id(w)) + " " + was);
  };
  // With -i, wmctrl reads the argument of -r as a window id instead of a piece of a title. That
  // matters here because the title changes halfway through the test. idHaupt is captured by
  // reference and read at the call, so the lambda can exist before the id is known.
  const auto wmctrl = [&](const std::string& argumente) {
    Lauf("wmctrl -i -r " + idHaupt + " " + argumente);
  };
  // Action for steps that only observe. It has to be a callable function: invoking an empty
  // std::function would throw.
  const std::function<void()> nichts = [] {};

  // Starte blocks until the run ends, so the lambdas inside may capture the locals above by
  // reference, and the expectations below see the final state.
  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor Hauptfenster");
    haupt->SetWidth(400);
    haupt->SetHeight(300);
    // The handler reads ablehnen at the moment of the request, so one subscription serves both the
    // refused and the granted close. The flag has to be set before the request goes out.
    abos.push_back(haupt->Closing().Abonniere([&](Window&, CancelEventArgs& a) {
      ++anfragen;
      a.Cancel = ablehnen;
    }));
    abos.push_back(haupt->LocationChanged().Abonniere([&](Window&, EventArgs&) { ++lagen; }));
    // One owned window is shown before its owner and the other after it. At the first Show the
    // owner is not on screen yet, so the hint on vorher also covers the case where the owner's id
    // only becomes known later.
    vorher = Neu<Window>();
    vorher->SetTitle("Vorher");
    vorher->SetOwner(haupt);
    vorher->Show(&host);
    haupt->Show(&host);
    nachher = Neu<Window>();
    nachher->SetTitle("Nachher");
    nachher->SetOwner(haupt);
    nachher->Show(&host);
    // Can only be read once haupt has been shown; all steps below use this string.
    idHaupt = Hex(id(haupt));

    // A step is a name, an action and a condition that is asked repeatedly until it holds. The
    // order matters, since each step starts from the state the last one left. wmctrl -e takes
    // gravity, x, y, width and height, so the window goes from 400x300 to 520x410. Maximising is
    // therefore recognised by a width above 520, not above 400. Activation follows minimising and
    // has to bring the state back to Normal.
    ablauf.Schritte = {
        {"Titel", nichts,
         [&] { return xprop(haupt, "_NET_WM_NAME").find("\"Velmor Hauptfenster\"") != std::string::npos; }},
        {"Besitzer vorher", nichts,
         [&] { return xprop(vorher, "WM_TRANSIENT_FOR").find(idHaupt) != std::string::npos; }},
        {"Besitzer nachher", nichts,
         [&] { return xprop(nachher, "WM_TRANSIENT_FOR").find(idHaupt) != std::string::npos; }},
        {"Titel aus dem Code", [&] { haupt->SetTitle("Velmor umbenannt"); },
         [&] { return xprop(haupt, "_NET_WM_NAME").find("\"Velmor umbenannt\"") != std::string::npos; }},
        {"Grösse und Lage", [&] { wmctrl("-e 0,150,120,520,410"); },
         [&] { return haupt->Width() == 520 && haupt->Height() == 410 && lagen > 0; }},
        {"Minimiert", [&] { Lauf("xdotool windowminimize " + idHaupt); },
         [&] { return haupt->WindowState() == WindowState::Minimized; }},
        {"Aktiviert", [&] { Lauf("xdotool windowactivate " + idHaupt); },
         [&] { return haupt->IsActive() && haupt->WindowState() == WindowState::Normal; }},
        {"Maximiert", [&] { wmctrl("-b add,maximized_vert,maximized_horz"); },
         [&] { return haupt->WindowState() == WindowState::Maximized && haupt->Width() > 520; }},
        {"Schliessen abgelehnt", [&] { Lauf("wmctrl -i -c " + idHaupt); }, [&] { return anfragen == 1; }},
        {"Schliessen gewährt",
         [&] {
           // The refused request has been counted by now, so this is the place to check that the
           // window survived it. After the flag is cleared, the second request goes through and
           // raises the count to 2.
           EXPECT_TRUE(haupt->IstGezeigt());
           ablehnen = false;
           Lauf("wmctrl -i -c " + idHaupt);
         },
         [&] { return haupt->IstGeschlossen(); }},
    };
    // Runs over windows that may not exist yet or are already closed, hence both checks. Owned
    // windows come before their owner.
    ablauf.Ende = [&] {
      // Was noch offen ist, geht zu; mit dem letzten Fenster endet der Lauf.
      for (const auto& w : {nachher, vorher, haupt})
        if (w && !w->IstGeschlossen()) {
          // After a step that hung, ablehnen may still be true. The Closing handler would then
          // cancel this Close as well, the last window would stay open and Starte would not
          // return.
          ablehnen = false;
          w->Close();
        }
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // One refused and one granted request. When all steps pass, haupt is already closed at the end
  // and the cleanup adds none.
  EXPECT_EQ(anfragen, 2);
  // Stops the test before the pointers are dereferenced, in case the start function did not get as
  // far as creating the window.
  ASSERT_TRUE(haupt);
  EXPECT_TRUE(haupt->IstGeschlossen());
  EXPECT_TRUE(vorher->IstGeschlossen());
  EXPECT_TRUE(nachher->IstGeschlossen());
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

// Modale Dialoge: was xdotool dem gesperrten Besitzer schickt, kommt nicht an; WM_TRANSIENT_FOR
// zeigt auf ihn, wmctrl schliesst einen Dialog mit false, und erst der letzte gibt ihn frei. Ein
// Dialog ohne Besitzer sperrt nichts.
TEST_F(WindowX11Test, ModaleDialogeSperrenDenBesitzer) {
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> besitzer, frei, a, b;
  // The outer optional says whether a result has arrived at all, the inner one is the dialog's
  // result. A dialog that is still open thus differs from one that ended with false, and comparing
  // with optional(false) fails as long as nothing has arrived.
  std::optional<std::optional<bool>> ergebnisFrei, ergebnisA, ergebnisB;
  std::int32_t klicks = 0;
  std::string idBesitzer;
  std::chrono::steady_clock::time_point gesendet;
  const auto id = [](const Ref<Window>& w) {
    return Hex(std::dynamic_pointer_cast<X11Fenster>(w->Verbindung()->Fenster())->FensterId());
  };
  // Opens a dialog without waiting for it, so that several can be open at once. The owner must be
  // set before showing; without an owner the host is passed instead. The result is delivered
  // through the current dispatcher into ziel, which is held by reference and therefore has to be
  // one of the locals that outlive Starte.
  const auto dialog = [&](const char* titel, bool mitBesitzer, std::optional<std::optional<bool>>& ziel) {
    auto w = Neu<Window>();
    w->SetTitle(titel);
    w->SetWidth(200);
    w->SetHeight(120);
    if (mitBesitzer)
      w->SetOwner(besitzer);
    auto aufgabe = mitBesitzer ? w->ZeigeDialogAsync() : w->ZeigeDialogAsync(&host);
    aufgabe.Dann(*Dispatcher::Aktuell(), [&ziel](std::optional<bool> e) { ziel = e; });
    return w;
  };
  // Taste und Klick an den Besitzer; danach eine Weile Zeit, sie anzunehmen oder zu verwerfen.
  const auto drueckeBesitzer = [&] {
    // --sync waits until the window is really active before the input follows. Return triggers the
    // default button and the mouse click hits the same button at 60,40, so one pass over an
    // unlocked owner adds exactly two clicks. The time is taken last, after all input has been
    // sent.
    Lauf("xdotool windowactivate --sync " + idBesitzer);
    Lauf("xdotool key --window " + idBesitzer + " Return");
    Lauf("xdotool mousemove --window " + idBesitzer + " 60 40 click 1");
    gesendet = std::chrono::steady_clock::now();
  };
  // Input that is discarded leaves nothing to wait for. The condition therefore only lets 400 ms
  // pass, and the step after it checks that the click count has not moved.
  const auto verworfen = [&] {
    return std::chrono::steady_clock::now() - gesendet > std::chrono::milliseconds(400);
  };
  const std::function<void()> nichts = [] {};

  host.Starte([&] {
    besitzer = Neu<Window>();
    besitzer->SetTitle("Velmor Besitzer");
    besitzer->SetWidth(400);
    besitzer->SetHeight(300);
    auto knopf = Neu<Button>();
    // Makes Return reach the button without it having the focus; key and mouse then end in the
    // same Click counter.
    knopf->SetIsDefault(true);
    auto flaeche = Neu<Border>();
    flaeche->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 40, 40, 200}));
    knopf->SetContent(flaeche);
    knopf->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                  [&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
    besitzer->SetContent(knopf);
    besitzer->Show(&host);
    idBesitzer = id(besitzer);

    // The click count carries the proof: 0 at the start, 2 after the pass beside the ownerless
    // dialog, still 2 after the two passes while A and B or only B are open, and 4 once B has
    // closed. After A closes, !ergebnisB makes sure that B is still open, otherwise the next pass
    // would not test the remaining lock.
    ablauf.Schritte = {
        {"Dialog ohne Besitzer", [&] { frei = dialog("Velmor frei", false, ergebnisFrei); },
         [&] { return frei->IstGezeigt(); }},
        {"sperrt nichts", drueckeBesitzer, [&] { return klicks == 2; }},
        {"wmctrl schliesst ihn mit false", [&] { Lauf("wmctrl -i -c " + id(frei)); },
         [&] { return ergebnisFrei == std::optional<bool>(false); }},
        {"zwei Dialoge",
         [&] {
           // Both dialogs get the same owner and are open together, so the lock has to count them
           // rather than end with the first one that closes.
           a = dialog("Velmor A", true, ergebnisA);
           b = dialog("Velmor B", true, ergebnisB);
         },
         [&] {
           return Lauf("xprop -id " + id(a) + " WM_TRANSIENT_FOR").find(idBesitzer) != std::string::npos &&
                  Lauf("xprop -id " + id(b) + " WM_TRANSIENT_FOR").find(idBesitzer) != std::string::npos;
         }},
        {"gesperrt", drueckeBesitzer, verworfen},
        {"nichts kam an", nichts, [&] { return klicks == 2; }},
        {"wmctrl schliesst A", [&] { Lauf("wmctrl -i -c " + id(a)); },
         [&] { return ergebnisA == std::optional<bool>(false) && !ergebnisB; }},
        {"noch gesperrt", drueckeBesitzer, verworfen},
        {"weiter nichts", nichts, [&] { return klicks == 2; }},
        {"B mit true", [&] { b->SetDialogResult(true); },
         [&] { return ergebnisB == std::optional<bool>(true); }},
        {"frei", drueckeBesitzer, [&] { return klicks == 4; }},
    };
    // Dialogs are closed before their owner. After a full run only the owner is still open, and
    // closing it ends Starte.
    ablauf.Ende = [&] {
      for (const auto& w : {frei, a, b, besitzer})
        if (w && !w->IstGeschlossen())
          w->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  // An exact count also catches input that arrived late: a click that slipped through a lock would
  // make it more than 4.
  EXPECT_EQ(klicks, 4);
  EXPECT_EQ(ergebnisA, std::optional<bool>(false));
  EXPECT_EQ(ergebnisB, std::optional<bool>(true));
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

// The task is taken by value, so the coroutine frame keeps its own copy while it is suspended. The
// target is a plain pointer and has to outlive the coroutine; it is written only after co_await
// resumes.
base::Aufgabe<void> Erwarte(base::Aufgabe<std::optional<bool>> dialog,
                            std::optional<std::optional<bool>>* ziel) {
  *ziel = co_await dialog;
}

// Nimmt der Besitzer eine Schliessbitte an, geht sein Dialog mit ihm zu, und mit dem letzten Fenster
// endet der Lauf: wer auf den Dialog wartet, mit Dann oder als Koroutine, bekommt sein false noch,
// bevor Starte zurückkehrt.
TEST_F(WindowX11Test, DialogErgebnisKommtAuchNachDemLetztenFenster) {
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> besitzer, dialog;
  // Two independent waiters on the same dialog, one through Dann and one through the coroutine.
  // Both start out empty, so a result that never arrives shows up as a failed comparison.
  std::optional<std::optional<bool>> dann, koroutine;
  // Lives outside the start function so that the coroutine's task is still there to be asked after
  // Starte has returned.
  base::Aufgabe<void> warten;
  const auto id = [](const Ref<Window>& w) {
    return Hex(std::dynamic_pointer_cast<X11Fenster>(w->Verbindung()->Fenster())->FensterId());
  };
  const std::function<void()> nichts = [] {};

  host.Starte([&] {
    besitzer = Neu<Window>();
    besitzer->SetTitle("Velmor Besitzer");
    besitzer->SetWidth(300);
    besitzer->SetHeight(200);
    besitzer->Show(&host);
    dialog = Neu<Window>();
    dialog->SetTitle("Velmor Dialog");
    dialog->SetWidth(200);
    dialog->SetHeight(120);
    dialog->SetOwner(besitzer);
    // The same task is used twice: first a continuation is attached, then a copy goes to the
    // coroutine, which suspends because the dialog is still open.
    auto aufgabe = dialog->ZeigeDialogAsync();
    aufgabe.Dann(*Dispatcher::Aktuell(), [&dann](std::optional<bool> e) { dann = e; });
    warten = Erwarte(aufgabe, &koroutine);

    // Both windows must be in the window manager's list before the close request is sent through
    // it. The last condition looks only at the owner and deliberately not at the two results: they
    // may arrive after the last window has gone, and are checked once Starte has returned.
    ablauf.Schritte = {
        {"beide verwaltet", nichts,
         [&] {
           const std::string liste = Lauf("wmctrl -l");
           return liste.find("Velmor Besitzer") != std::string::npos &&
                  liste.find("Velmor Dialog") != std::string::npos;
         }},
        {"Besitzer nimmt die Schliessbitte an", [&] { Lauf("wmctrl -i -c " + id(besitzer)); },
         [&] { return besitzer->IstGeschlossen(); }},
    };
    // Has nothing left to close if the dialog went away with its owner; it matters when a step
    // hangs.
    ablauf.Ende = [&] {
      for (const auto& w : {dialog, besitzer})
        if (w && !w->IstGeschlossen())
          w->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->IstGeschlossen());
  // Nobody set a dialog result, so closing through the owner must give false to both waiters, and
  // the coroutine must have run to its end.
  EXPECT_EQ(dann, std::optional<bool>(false));
  EXPECT_EQ(koroutine, std::optional<bool>(false));
  EXPECT_TRUE(warten.IstFertig());
  EXPECT_EQ(host.Fensterzahl(), 0u);
  host.Dispose();
}

// Ein MDI-Kindfenster, mit xdotool an seiner Titelleiste gezogen: Druck, zwei Bewegungen, Loslassen
// kommen als echte X11-Ereignisse an, der Client zieht unter seinem Fang, und am Ende ist der Fang frei.
TEST_F(WindowX11Test, MdiKindMitXdotoolGezogen) {
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<MdiClient> client;
  Ref<MdiChildWindow> kind;
  std::string idHaupt;
  const std::function<void()> nichts = [] {};

  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor MDI");
    haupt->SetWidth(400);
    haupt->SetHeight(300);
    client = Neu<MdiClient>();
    client->SetDarstellung(MdiDarstellung::Fenster);
    // The child starts at 20,20 with 200x150. The drag below presses at 60,30 in the main window,
    // which is 40 right and 10 down inside the child and so on its title bar.
    kind = Neu<MdiChildWindow>();
    kind->SetTitle("Dokument");
    kind->SetLeft(20);
    kind->SetTop(20);
    kind->SetWidth(200);
    kind->SetHeight(150);
    client->MdiChildren().Add(kind);
    haupt->SetContent(client);
    haupt->Show(&host);
    idHaupt = Hex(std::dynamic_pointer_cast<X11Fenster>(haupt->Verbindung()->Fenster())->FensterId());

    // The first step also waits for the child's arranged width, because before layout there would
    // be nothing under the pointer. The last step compares Lage with Left and Top: the drag
    // changes the properties, and the arranged rectangle follows with layout.
    ablauf.Schritte = {
        {"aktiv", [&] { Lauf("xdotool windowactivate --sync " + idHaupt); },
         [&] { return haupt->IsActive() && kind->Lage().Width == 200; }},
        {"gezogen",
         [&] {
           // One xdotool call keeps press, moves and release in order. The pointer goes from 60,30
           // over 110,60 to 160,90, that is 100 right and 60 down, so the child moves from 20,20
           // to 120,80. ZugLaeuft must be false again, which shows that the release arrived too.
           Lauf("xdotool mousemove --window " + idHaupt + " --sync 60 30 mousedown 1 mousemove --window " +
                idHaupt + " --sync 110 60 mousemove --window " + idHaupt + " --sync 160 90 mouseup 1");
         },
         [&] { return kind->Left() == 120 && kind->Top() == 80 && !client->ZugLaeuft(); }},
        {"angeordnet", nichts, [&] { return kind->Lage().X == 120 && kind->Lage().Y == 80; }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->Left(), 120);
  EXPECT_EQ(kind->Top(), 80);
  // The drag may only move the child; a changed width would mean that it was taken for a resize.
  EXPECT_EQ(kind->GetValue(FrameworkElement::WidthProperty), 200);
  host.Dispose();
}

// Ein P6-Bild (Tiefe 255, wie import es schreibt) als deckende Fläche; leer, wenn es keins ist.
std::optional<graphics::PixelFlaeche> AusPpm(const std::string& text) {
  std::size_t i = 0;
  // Reads the next word of the header and moves i behind it. At the end of the text it returns an
  // empty string. The cast is needed because isspace is undefined for negative char values.
  const auto wort = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    const std::size_t anfang = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    return text.substr(anfang, i - anfang);
  };
  if (wort() != "P6")
    return std::nullopt;
  // The declarators are evaluated from left to right, so the three calls read width, height and
  // depth in file order.
  const std::string b = wort(), h = wort(), tiefe = wort();
  // At most five digits keeps the numbers up to 99999, which stoi can convert without overflow.
  if (b.empty() || h.empty() || tiefe != "255" || b.size() > 5 || h.size() > 5)
    return std::nullopt;
  const int breite = std::stoi(b), hoehe = std::stoi(h);
  // Exactly one whitespace character separates the header from the pixels. Skipping more would
  // swallow pixel bytes that happen to have the value of a space or a line break.
  ++i;
  if (breite <= 0 || hoehe <= 0 || text.size() - i < std::size_t(breite) * hoehe * 3)
    return std::nullopt;
  graphics::PixelFlaeche f(breite, hoehe);
  // Packs three bytes into one opaque pixel: 10, 20, 30 in hex become 0xFF102030. The casts to
  // uint8_t come first because a negative char would otherwise extend its sign into the higher
  // channels.
  for (std::size_t p = 0; p < std::size_t(breite) * hoehe; ++p, i += 3)
    f.Pixel()[p] = 0xFF000000u | std::uint32_t(std::uint8_t(text[i])) << 16 |
                   std::uint32_t(std::uint8_t(text[i + 1])) << 8 | std::uint8_t(text[i + 2]);
  return f;
}

// Der Linux-Host bietet keine Systemansichten: eine Webansicht zeigt im echten Fenster ihren grauen
// Platzhalter mit der Beschriftung, als Goldbild verglichen.
TEST_F(WindowX11Test, WebViewPlatzhalterImEchtenFenster) {
  if (!test::Vorhanden("import"))
    GTEST_SKIP() << "import fehlt";
  LinuxHost host({}, schreibtisch_.Umgebung());
  Ablauf ablauf;
  Ref<Window> haupt;
  Ref<WebView> web;
  std::string idHaupt;
  std::optional<graphics::PixelFlaeche> bild, vorher;
  // Takes a picture of the window through import, which writes it to standard output as PPM. If
  // that is not a readable image the result is empty and the step simply tries again.
  const auto lies = [&] { return AusPpm(Lauf("import -window " + idHaupt + " -depth 8 ppm:-")); };

  host.Starte([&] {
    haupt = Neu<Window>();
    haupt->SetTitle("Velmor Platzhalter");
    haupt->SetWidth(200);
    haupt->SetHeight(100);
    web = Neu<WebView>();
    web->SetMargin(Thickness{10, 10, 10, 10});
    haupt->SetContent(web);
    haupt->Show(&host);
    idHaupt = Hex(std::dynamic_pointer_cast<X11Fenster>(haupt->Verbindung()->Fenster())->FensterId());
    ablauf.Schritte = {
        {"gezeichnet und still", [] {},
         [&] {
           // Erst wenn zwei Aufnahmen gleich sind, steht das Bild.
           vorher = std::exchange(bild, lies());
           // The first round can never succeed, because vorher is still empty. The size check
           // rejects pictures taken before the window has its 200x100, even if two of them are
           // equal.
           return web->HatBestellt() && bild && vorher && bild->Breite() == 200 && bild->Hoehe() == 100 &&
                  bild->Pixel() == vorher->Pixel();
         }},
    };
    ablauf.Ende = [&] {
      if (haupt && !haupt->IstGeschlossen())
        haupt->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  ASSERT_TRUE(web);
  // Without a system view there must be no native view object, although the control has already
  // asked for one.
  EXPECT_EQ(web->Ansicht(), nullptr);
  ASSERT_TRUE(bild);
  // Counts the pixels whose value differs from the golden image. The count is judged only when the
  // comparison returns true.
  int abweichend = 0;
  if (text::test::VergleicheGoldbild(
          "webview_platzhalter_x11.png", *bild,
          [&](std::uint32_t soll, std::uint32_t ist) { abweichend += soll != ist; })) {
    EXPECT_EQ(abweichend, 0);
  }
  host.Dispose();
}

TEST(WindowWayland, TitelGroesseUndSchliessenAufSway) {
  test::Compositor c(test::Compositor::Art::Sway);
  if (!c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  // Must come before WAYLAND_DISPLAY is read, so that the name belongs to this compositor.
  c.Waehle();
  const std::string socket = std::getenv("WAYLAND_DISPLAY");
  // Answers for WAYLAND_DISPLAY alone and reports every other variable as unset, so the host
  // learns of no X11 display it could use instead. The name is captured by value.
  LinuxHost host({}, [socket](const std::string& name) -> std::optional<std::string> {
    if (name == "WAYLAND_DISPLAY")
      return socket;
    return std::nullopt;
  });
  Ablauf ablauf;
  Ref<Window> w;
  bool ablehnen = true;
  std::int32_t anfragen = 0;
  base::Abonnement abo;
  // The title in the criterion is a regular expression anchored at both ends, so a command reaches
  // only a window with exactly this title. That is why a successful focus is enough to prove the
  // title in the first step.
  const auto sway = [&](const std::string& befehl) {
    return c.Swaymsg("[title=\"^Velmor Wayland$\"] " + befehl);
  };
  const std::function<void()> nichts = [] {};
  host.Starte([&] {
    w = Neu<Window>();
    w->SetTitle("Velmor Wayland");
    w->SetWidth(400);
    w->SetHeight(300);
    abo = w->Closing().Abonniere([&](Window&, CancelEventArgs& a) {
      ++anfragen;
      a.Cancel = ablehnen;
    });
    w->Show(&host);
    ablauf.Schritte = {
        {"Titel", nichts, [&] { return sway("focus") == 0; }},
        // sway kachelt: die Grösse der Kachel kommt über configure zurück.
        {"Kachelgrösse", nichts,
         [&] {
           // The requested width was 400. Requiring a different one keeps the step from passing
           // before the tile size has arrived; after that the properties must agree with the size
           // the host window reports.
           const auto g = w->Verbindung()->Fenster()->Groesse();
           return w->Width() != 400 && w->Width() == g.Width && w->Height() == g.Height;
         }},
        {"Schliessen abgelehnt", [&] { sway("kill"); }, [&] { return anfragen == 1; }},
        {"Schliessen gewährt",
         [&] {
           // Checked after the first request was counted and before the second goes out: the
           // refusal must have left the window open.
           EXPECT_TRUE(w->IstGezeigt());
           ablehnen = false;
           sway("kill");
         },
         [&] { return w->IstGeschlossen(); }},
    };
    ablauf.Ende = [&] {
      // Cleared first, since the Closing handler would otherwise cancel this Close too and the run
      // would not end.
      ablehnen = false;
      if (w && !w->IstGeschlossen())
        w->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(anfragen, 2);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->IstGeschlossen());
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui
