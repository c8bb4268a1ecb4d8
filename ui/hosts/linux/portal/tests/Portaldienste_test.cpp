/*
 * Runs the portal-backed file chooser, print and colour services against a mock portal on a
 * private bus, and once against the real portal with its GTK dialog. A test usually schedules the
 * mock's next behaviour with Plane, starts an asynchronous call, turns the loop with Fertig or Bis
 * and then compares the result with the arguments the mock recorded. The services make progress
 * only while that loop turns, so a pending task stays pending between two statements that do not
 * turn it.
 */
#include "ui/hosts/linux/portal/Portaldienste.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/Fehler.h"
#include "base/Fehlertext.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/linux/portal/Fensterportal.h"
#include "ui/hosts/linux/portal/Portalplan.h"
#include "ui/hosts/linux/portal/Portalverbindung.h"
#include "ui/hosts/linux/portal/tests/Portalumgebung.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

using test::Portalumgebung;

std::vector<std::string> Pfade(const std::vector<std::shared_ptr<Datei>>& dateien) {
  std::vector<std::string> p;
  for (const auto& d : dateien)
    p.push_back(d->Pfad());
  return p;
}

// Gives the text of the task's error, so a failed assertion shows the portal's reason and tests
// can compare exact messages.
template <class T>
std::string Meldung(const base::Aufgabe<T>& a) {
  return base::MeldungVon(a.Fehler(), "");
}

// The fixed handle comes back as the first argument in the recorded portal calls, which shows that
// the service asks for its parent window.
Elternfenster Eltern() {
  return [] { return std::string("x11:2a0001"); };
}

TEST(Portaldienste, DateienWaehlenAmPortal) {
  Portalumgebung u;
  ASSERT_TRUE(u.bereit);
  PortalDateiauswahl auswahl(u.verbindung, Eltern());
  EXPECT_TRUE(auswahl.KannOeffnen());

  DateiOeffnenOptionen optionen;
  optionen.Titel = "Öffnen";
  optionen.Dateitypen = {
      std::make_shared<Dateityp>(Dateityp{"Quelltext", {"*.Cpp", "*.*"}, {"text/x-c++", "*/*"}}), nullptr,
      std::make_shared<Dateityp>(Dateityp{"Alles", {"*.*"}, {}})};
  optionen.Startpfad = "/tmp";
  auto eine = auswahl.OeffneAsync(optionen, {});
  // Die erste Anfrage liegt auf dem Pfad aus dem eindeutigen Namen und „velmor1“.
  EXPECT_EQ(auswahl.Anfragen().Pfade(),
            std::vector<std::string>{Portalplan::Anfragepfad(*u.verbindung->Name(), "velmor1")});
  ASSERT_TRUE(u.Fertig(eine));
  ASSERT_TRUE(eine.IstErfolgreich()) << Meldung(eine);
  // Von vier Uris sind zwei lokale Dateien; ohne Mehrfach bleibt die erste.
  EXPECT_EQ(Pfade(eine.Ergebnis()), std::vector<std::string>{"/tmp/a b"});
  EXPECT_EQ(eine.Ergebnis()[0]->Name(), "a b");
  // The first filter doubles as current_filter, and the start folder travels as a byte string with
  // its terminating zero.
  EXPECT_EQ(u.Letzte("OpenFile"),
            "['x11:2a0001', 'Öffnen', {handle_token: 'velmor1', modal: true, multiple: false, "
            "filters: [['Quelltext', [[0, '*.[cC][pP][pP]'], [0, '*'], [1, 'text/x-c++']]], ['Alles', [[0, "
            "'*']]]], "
            "current_filter: ['Quelltext', [[0, '*.[cC][pP][pP]'], [0, '*'], [1, 'text/x-c++']]], "
            "current_folder: b'/tmp\\x00'}]");

  // With Mehrfach set, both local files of the same mock answer come back instead of just the
  // first.
  optionen.Mehrfach = true;
  optionen.Dateitypen.clear();
  auto mehrere = auswahl.OeffneAsync(optionen, {});
  ASSERT_TRUE(u.Fertig(mehrere));
  EXPECT_EQ(Pfade(mehrere.Ergebnis()), (std::vector<std::string>{"/tmp/a b", "/tmp/c"}));

  OrdnerOptionen ordner;
  ordner.Titel = "Ordner";
  auto o = auswahl.WaehleOrdnerAsync(ordner, {});
  ASSERT_TRUE(u.Fertig(o));
  ASSERT_EQ(o.Ergebnis().size(), 1u);
  EXPECT_EQ(o.Ergebnis()[0]->Name(), "a b");
  // The token counter runs on per service object: this is the third request, hence velmor3.
  // Without file types or a start path, those options are left out altogether.
  EXPECT_EQ(
      u.Letzte("OpenFile"),
      "['x11:2a0001', 'Ordner', {handle_token: 'velmor3', modal: true, multiple: false, directory: true}]");

  // Abbruch im Dialog: leer.
  u.Plane("OpenFile", "abbruch");
  // A cancelled dialog counts as success with an empty list; neither an error nor a cancelled task
  // is reported.
  auto leer = auswahl.OeffneAsync(optionen, {});
  ASSERT_TRUE(u.Fertig(leer));
  EXPECT_TRUE(leer.Ergebnis().empty());

  u.Plane("OpenFile", "fehler");
  auto fehler = auswahl.OeffneAsync(optionen, {});
  ASSERT_TRUE(u.Fertig(fehler));
  EXPECT_EQ(Meldung(fehler),
            "xdg-desktop-portal ist nicht erreichbar (org.freedesktop.portal.Error.Failed).");
  // Every way a request ended above, by answer, cancel or error, must have removed it from the
  // list of open requests.
  EXPECT_EQ(auswahl.Anfragen().Offen(), 0u);
}

TEST(Portaldienste, UmzugAbbruchUndGrenzeDerAnfragen) {
  Portalumgebung u;
  ASSERT_TRUE(u.bereit);
  PortalDateiauswahl auswahl(u.verbindung, Eltern());

  // Ein anderer Anfragepfad als erwartet: die Anfrage zieht um und bekommt dort ihre Antwort.
  u.Plane("OpenFile", "umziehen");
  auto umgezogen = auswahl.OeffneAsync({}, {});
  ASSERT_TRUE(u.Fertig(umgezogen));
  EXPECT_EQ(Pfade(umgezogen.Ergebnis()), std::vector<std::string>{"/tmp/a b"});

  // Abbruch von einem anderen Thread: die Arbeit geht an den UI-Thread, dort folgt Close.
  u.Plane("OpenFile", "warte");
  std::stop_source stopp;
  auto abgebrochen = auswahl.OeffneAsync({}, stopp.get_token());
  // Waits until the request has a path, because the Close expected below is checked against
  // exactly this one.
  ASSERT_TRUE(
      u.Bis([&] { return !auswahl.Anfragen().Pfade().empty() && auswahl.Anfragen().Pfade()[0] != ""; }));
  const std::string pfad = auswahl.Anfragen().Pfade()[0];
  // Stop callbacks run in the thread that calls request_stop, so joining at once means the
  // cancellation has been handed over before the loop turns again.
  std::thread([&] { stopp.request_stop(); }).join();
  ASSERT_TRUE(u.Fertig(abgebrochen));
  EXPECT_TRUE(abgebrochen.IstAbgebrochen());
  EXPECT_EQ(auswahl.Anfragen().Offen(), 0u);
  // Close reaches the mock on its own time, so this polls. The list must hold this one path, which
  // also shows that the moved request before it was not closed.
  EXPECT_TRUE(u.Bis([&] { return u.Geschlossen() == std::vector<std::string>{pfad}; }));

  // A token that was stopped before the call must give a cancelled task as well, without waiting
  // for a dialog.
  std::stop_source schon;
  schon.request_stop();
  auto vorher = auswahl.OeffneAsync({}, schon.get_token());
  ASSERT_TRUE(u.Fertig(vorher));
  EXPECT_TRUE(vorher.IstAbgebrochen());

  std::vector<base::Aufgabe<std::vector<std::shared_ptr<Datei>>>> offen;
  // The loop is not turned between these calls, so all sixteen are still open when the seventeenth
  // arrives and hits the limit.
  for (int i = 0; i < 16; ++i)
    offen.push_back(auswahl.OeffneAsync({}, {}));
  auto siebzehnte = auswahl.OeffneAsync({}, {});
  ASSERT_TRUE(u.Fertig(siebzehnte));
  EXPECT_EQ(Meldung(siebzehnte), "Zu viele offene Dateidialoge.");
  // Disposing the service ends the sixteen waiting tasks as cancelled, so no caller is left
  // waiting for an answer.
  auswahl.Dispose();
  for (const auto& a : offen) {
    ASSERT_TRUE(u.Fertig(a));
    EXPECT_TRUE(a.IstAbgebrochen());
  }
}

TEST(Portaldienste, FremdesResponseZaehltNicht) {
  Portalumgebung u;
  ASSERT_TRUE(u.bereit);
  // Eine breite Regel, wie sie andere Teile des Programms anlegen könnten: das gefälschte Signal
  // kommt an, auch ohne Ziel.
  dbus::DBusSchreiber regel;
  regel.String("type='signal',interface='org.freedesktop.portal.Request'");
  u.verbindung->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", "s",
                     &regel, nullptr);
  PortalDateiauswahl auswahl(u.verbindung, Eltern());
  // The delayed answer leaves a window in which the request is open and the foreign signals can
  // arrive first.
  u.Plane("OpenFile", "spaet");
  auto a = auswahl.OeffneAsync({}, {});
  const std::string pfad = auswahl.Anfragen().Pfade().at(0);
  // The mock must have recorded the call before the signals go out; the extra rounds after it let
  // messages still under way be handled.
  ASSERT_TRUE(u.Bis([&] { return !u.Letzte("OpenFile").empty(); }));
  u.Drehe(std::chrono::milliseconds(100));

  // Ein zweites Programm am Bus sendet ein Response auf den vorhersagbaren Pfad, einmal gezielt an
  // uns, einmal an alle.
  for (const bool gezielt : {true, false}) {
    base::ProzessStart start;
    start.Programm = "gdbus";
    start.Argumente = {"emit",
                       "--address",
                       u.bus.Adresse(),
                       "--object-path",
                       pfad,
                       "--signal",
                       "org.freedesktop.portal.Request.Response",
                       "uint32 0",
                       "{'uris': <['file:///etc/passwd']>}"};
    if (gezielt) {
      // Index 3 lies just behind the address value, so the arguments become emit, --address, the
      // address, --dest, our unique name and then the rest.
      start.Argumente.insert(start.Argumente.begin() + 3, {"--dest", *u.verbindung->Name()});
    }
    start.Eingabe = start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    auto p = base::Prozess::Starte(start);
    ASSERT_TRUE(u.Bis([&] { return p->Ende().has_value(); }));
    // Exit code 0 shows that the signal was really sent; otherwise the test would pass without
    // having tried anything.
    EXPECT_EQ(p->Ende()->Code, 0);
  }
  // Gives both signals time to arrive. The task must still be open, and its later result must hold
  // the mock's file instead of the path sent here.
  u.Drehe(std::chrono::milliseconds(200));
  EXPECT_FALSE(a.IstFertig());
  ASSERT_TRUE(u.Fertig(a));
  EXPECT_EQ(Pfade(a.Ergebnis()), std::vector<std::string>{"/tmp/a b"});
}

// Zero pages and null page elements are enough, because the SchreibePdf replacement in the test
// ignores the job and writes fixed bytes.
class Testauftrag final : public Druckauftrag {
 public:
  std::string Titel() const override { return "Bericht"; }
  std::int32_t Seitenzahl() const override { return 0; }
  // A5 in landscape: the expected page setup swaps the sides to a width of 210 and a height of
  // 148.
  Seiteneinrichtung Einrichtung() const override { return {Seitenformat::A5(), true}; }
  void SetzeEinrichtung(const Seiteneinrichtung&) override {}
  std::shared_ptr<UIElement> Seite(std::int32_t) const override { return nullptr; }
};

TEST(Portaldienste, DruckenInZweiSchritten) {
  Portalumgebung u;
  ASSERT_TRUE(u.bereit);
  const std::string pdf = "%PDF-1.7\n% Ersatz des PDF-Schreibers\n%%EOF\n";
  auto anschluss = std::make_shared<DruckAnschluss>();
  // Captures pdf by reference, so this writer is usable only while the test's local string lives;
  // the empty registration further down takes its place.
  anschluss->SchreibePdf = [&](const Druckauftrag&, std::vector<std::uint8_t>& ziel, std::stop_token) {
    ziel.insert(ziel.end(), pdf.begin(), pdf.end());
  };
  Anschluesse::Registriere(anschluss);
  PortalDruck druck(u.verbindung, Eltern());
  ASSERT_TRUE(druck.KannDrucken());
  auto gedruckt = druck.DruckeAsync(std::make_shared<Testauftrag>(), {});
  ASSERT_TRUE(u.Fertig(gedruckt));
  ASSERT_TRUE(gedruckt.IstErfolgreich()) << Meldung(gedruckt);
  EXPECT_TRUE(gedruckt.Ergebnis());
  EXPECT_EQ(u.Gedruckt(), pdf);
  // Printing takes two requests with a token each. The number 77 from the PreparePrint answer has
  // to turn up again as token in the Print call below.
  EXPECT_EQ(
      u.Letzte("PreparePrint"),
      "['x11:2a0001', 'Bericht', {}, {Name: 'iso_a5', DisplayName: 'A5', Width: 210.0, Height: 148.0, "
      "MarginTop: 0.0, MarginBottom: 0.0, MarginLeft: 0.0, MarginRight: 0.0, Orientation: 'landscape'}, "
      "{handle_token: 'velmor1', modal: true}]");
  EXPECT_EQ(u.Letzte("Print"),
            "['x11:2a0001', 'Bericht', {handle_token: 'velmor2', modal: true, token: 77}]");

  u.Plane("PreparePrint", "abbruch");
  auto abgelehnt = druck.DruckeAsync(std::make_shared<Testauftrag>(), {});
  ASSERT_TRUE(u.Fertig(abgelehnt));
  // Declining the print dialog is a normal result of false; only a portal error makes the task
  // fail.
  EXPECT_FALSE(abgelehnt.Ergebnis());
  u.Plane("PreparePrint", "fehler");
  auto fehler = druck.DruckeAsync(std::make_shared<Testauftrag>(), {});
  ASSERT_TRUE(u.Fertig(fehler));
  EXPECT_EQ(Meldung(fehler), "xdg-desktop-portal kann nicht drucken (org.freedesktop.portal.Error.Failed).");
  // A null job throws straight from the call instead of producing a failed task.
  EXPECT_THROW(druck.DruckeAsync(nullptr, {}), base::ArgumentNullFehler);
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>());

  // Der memfd ist zurückgespult und trägt alle Bytes.
  const std::vector<std::uint8_t> bytes(pdf.begin(), pdf.end());
  const int fd = PortalDruck::Speicherdatei(bytes);
  // One byte more than expected: a read that still returns exactly bytes.size() shows that nothing
  // follows the data.
  std::string gelesen(bytes.size() + 1, '\0');
  EXPECT_EQ(read(fd, gelesen.data(), gelesen.size()), static_cast<ssize_t>(bytes.size()));
  gelesen.resize(bytes.size());
  EXPECT_EQ(gelesen, pdf);
  // readlink writes no terminating zero. The zeroed buffer and the length reduced by one keep name
  // a valid C string.
  char name[64] = {};
  EXPECT_GT(readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name, sizeof name - 1), 0);
  EXPECT_STREQ(name, "/memfd:velmor-druck (deleted)");
  // Speicherdatei hands the descriptor over to its caller, who has to close it.
  close(fd);
}

TEST(Portaldienste, EineFarbeZurZeit) {
  Portalumgebung u;
  ASSERT_TRUE(u.bereit);
  PortalPipette pipette(u.verbindung, Eltern());
  ASSERT_TRUE(pipette.KannWaehlen());
  auto erste = pipette.WaehleAsync({});
  // While the first pick is open, a second one finishes at once with an empty result, without a
  // round of the loop.
  auto zweite = pipette.WaehleAsync({});
  ASSERT_TRUE(zweite.IstFertig());
  EXPECT_FALSE(zweite.Ergebnis());
  EXPECT_FALSE(erste.IstFertig());
  ASSERT_TRUE(u.Fertig(erste));
  ASSERT_TRUE(erste.Ergebnis());
  EXPECT_EQ(*erste.Ergebnis(), (graphics::Color{255, 128, 255, 0}));
  // The last recorded call still carries number 1, so the second pick sent no call of its own.
  EXPECT_EQ(u.Letzte("PickColor"), "['x11:2a0001', {handle_token: 'velmorfarbe1'}]");

  u.Plane("PickColor", "fehler");
  auto fehler = pipette.WaehleAsync({});
  ASSERT_TRUE(u.Fertig(fehler));
  EXPECT_EQ(Meldung(fehler),
            "xdg-desktop-portal kann keine Farbe wählen (org.freedesktop.portal.Error.Failed).");
}

TEST(Portaldienste, FensterdiensteOhneUndMitSitzungsbus) {
  Portalumgebung u(false);
  // Without the mock, bereit stays false by design, so the test checks the connection itself.
  ASSERT_TRUE(u.verbindung);
  // Nothing is registered in Portalverbindung yet. The services must report themselves unavailable
  // and return tasks that have already failed, since no loop turns here.
  Fensterportale ohne(Eltern());
  EXPECT_FALSE(ohne.Datei.KannOeffnen());
  EXPECT_FALSE(ohne.Druck.KannDrucken());
  EXPECT_FALSE(ohne.Pipette.KannWaehlen());
  EXPECT_EQ(Meldung(ohne.Datei.OeffneAsync({}, {})), "Ohne Sitzungsbus gibt es kein xdg-desktop-portal.");
  EXPECT_EQ(Meldung(ohne.Druck.DruckeAsync(std::make_shared<Testauftrag>(), {})),
            "Ohne Sitzungsbus gibt es kein Druckportal.");
  EXPECT_EQ(Meldung(ohne.Pipette.WaehleAsync({})), "Ohne Sitzungsbus gibt es keine Pipette.");

  Portalverbindung::Setze(u.verbindung);
  Fensterportale mit(Eltern());
  EXPECT_TRUE(mit.Datei.KannOeffnen());
  EXPECT_TRUE(mit.Druck.KannDrucken());
  EXPECT_TRUE(mit.Pipette.KannWaehlen());
  auto* vorher = mit.Datei.Auswahl();
  // Asking again with the same connection must return the same service object, because open
  // requests live in it.
  EXPECT_EQ(mit.Datei.Auswahl(), vorher);
  // Eine geschlossene Verbindung: offene Anfragen enden, und es gibt keinen Dienst mehr.
  auto offen = mit.Pipette.WaehleAsync({});
  u.verbindung->Dispose();
  ASSERT_TRUE(u.Fertig(offen));
  EXPECT_EQ(Meldung(offen), "Ohne Sitzungsbus gibt es keine Pipette.");
  EXPECT_FALSE(mit.Datei.KannOeffnen());
  // Disposing the connection does not unregister it. The first Leere finds the same address and
  // empties the slot; the second finds it empty and returns false.
  EXPECT_TRUE(Portalverbindung::Leere(u.verbindung.get()));
  EXPECT_FALSE(Portalverbindung::Leere(u.verbindung.get()));
  mit.Dispose();
}

}  // namespace
}  // namespace velmor::ui

namespace velmor::ui {
namespace {

// Das echte xdg-desktop-portal mit dem GTK-Dialog auf einem eigenen Xvfb; der Bus startet beide aus
// ihren Dienstdateien. xdotool schliesst den Dialog mit Escape: das ist ein Abbruch im Dialog.
TEST(Portaldienste, EchtesPortalAbbruchMitEscape) {
  for (const char* programm :
       {"/usr/libexec/xdg-desktop-portal", "/usr/libexec/xdg-desktop-portal-gtk", "/usr/bin/xdotool"})
    if (access(programm, X_OK) != 0)
      GTEST_SKIP() << programm << " fehlt";
  test::Xvfb xvfb({"-noreset"}, "1024x768x24");
  if (!xvfb.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  // Was der Bus startet, erbt diese Umgebung: die Anzeige und den Desktop, für den das GTK-Portal
  // gilt.
  setenv("DISPLAY", xvfb.Name().c_str(), 1);
  // Both variables must be set before Portalumgebung is built, since its bus member starts during
  // construction; the desktop name is removed right afterwards so later tests do not see it.
  setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  Portalumgebung u(false);
  unsetenv("XDG_CURRENT_DESKTOP");
  ASSERT_TRUE(u.verbindung);
  PortalDateiauswahl auswahl(u.verbindung, [] { return std::string(); });
  DateiOeffnenOptionen optionen;
  optionen.Titel = "Velmor wählt";
  auto a = auswahl.OeffneAsync(optionen, {});

  // Runs one xdotool command and returns its output. The loop keeps turning while the child runs,
  // so bus messages for the open dialog are still handled.
  auto xdotool = [&](std::vector<std::string> argumente) {
    base::ProzessStart start;
    start.Programm = "/usr/bin/xdotool";
    start.Argumente = std::move(argumente);
    start.Eingabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
    auto p = base::Prozess::Starte(start);
    std::string aus;
    // Die Ausgabe ist kurz; gelesen wird erst nach dem Ende, die Schleife dreht derweil weiter.
    u.Bis([&] { return p->Ende().has_value(); });
    aus = p->Ausgabe()->LiesAlles();
    return aus;
  };
  std::string fenster;
  u.Bis(
      [&] {
        // If the portal has already answered, for example with an error, no window will appear;
        // this ends the search before its twenty seconds are over.
        if (a.IstFertig())
          return true;
        const auto aus = xdotool({"search", "--onlyvisible", "--name", "^Velmor wählt$"});
        // xdotool prints one window id per line and the first is taken. Without a newline, find
        // returns npos and substr keeps the whole text.
        fenster = aus.substr(0, aus.find('\n'));
        return !fenster.empty();
      },
      std::chrono::seconds(20));
  if (fenster.empty()) {
    // No window was found: the task must still finish by itself, and its message then becomes the
    // reason for skipping.
    ASSERT_TRUE(u.Fertig(a));
    GTEST_SKIP() << "das Portal zeigte keinen Dialog: " << Meldung(a);
  }
  // The key press below names no window and goes to whichever has the focus, so the dialog must be
  // focused first.
  xdotool({"windowfocus", "--sync", fenster});
  xdotool({"key", "--clearmodifiers", "Escape"});
  ASSERT_TRUE(u.Bis([&] { return a.IstFertig(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(a.IstErfolgreich()) << Meldung(a);
  EXPECT_TRUE(a.Ergebnis().empty());
}

}  // namespace
}  // namespace velmor::ui
