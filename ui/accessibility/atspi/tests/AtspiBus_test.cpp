// Die Brücke gegen echte Gegenstellen: ein eigener Sitzungsbus, der Busstarter von at-spi2-core mit
// seinem Barrierebus und dem Verzeichnis, gdbus zum Schalten des Status und pyatspi unter Debians
// python3 als Bildschirmleser.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/accessibility/atspi/tests/Atspitest.h"
#include "ui/accessibility/atspi/tests/Barrierebus.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/X11Testbasis.h"

namespace velmor::ui::test {
namespace {

using dbus::DBusNachricht;
using dbus::DBusSchreiber;
using dbus::DBusVerbindung;

// Fixture for the tests with a real accessibility bus. A test calls Starte, pumps with Drehe until
// Eingebettet holds and then compares what arrives over the bus with the state of the sample
// window f_. Everything is asynchronous, so a condition is waited for before the expectations that
// depend on it.
class AtspiBusTest : public Barrierebustest {
 protected:
  void Starte() {
    auto sitzung = Verbinde(bus_.Adresse());
    ASSERT_TRUE(sitzung);
    // Kept so that a test can listen on the very connection the bridge uses and see messages in
    // the order the bridge gets them.
    brueckensitzung_ = sitzung;
    dienst_ = std::make_shared<AtspiDienst>(
        sitzung,
        [this](const std::string& a) {
          // Counts the attempts to open the accessibility bus, not the successes.
          // AusWaehrendGetAddress relies on this to show that no attempt was made.
          ++verbunden_;
          return Verbinde(a);
        },
        [this](DBusVerbindung& v) { Entferne(v); });
    // Scale 2 and an origin packed into 64 bits: y = 50 in the high half, x = 100 in the low half.
    // The shift binds tighter than the |. The extents expected further down use the same 100, 50
    // and 2.
    dienst_->Fuege(
        f_.fenster->Baum, [] { return 2.0; }, [] { return std::int64_t{50} << 32 | 100; });
  }

  // The order of the checks matters: the connection is null while the status is off, and its name
  // is empty until the bus has assigned one. Tests dereference Name() without a check once this
  // has returned true.
  bool Eingebettet() {
    return dienst_->Barrierebus() && dienst_->Barrierebus()->Name() &&
           !dienst_->Objekte().ElternBus().empty();
  }

  // Its patterns record what reaches them, such as Geklickt and Gesetzt, so a test can check the
  // effect of a call and not only its answer.
  Musterfenster f_;
  int verbunden_ = 0;

  // Asks the status service for the address and pumps until the answer is there. A reply with a
  // signature other than "s", such as an empty one, sets the empty string, so the wait ends on it;
  // the optional keeps "no answer yet" apart from "answered without an address".
  std::string Barriereadresse() {
    std::optional<std::string> adresse;
    sitzung_->Rufe("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", "", nullptr,
                   [&](const DBusNachricht& m) { adresse = m.Signatur == "s" ? m.Leser().String() : ""; });
    Drehe([&] { return adresse.has_value(); });
    return adresse.value_or("");
  }
};

TEST_F(AtspiBusTest, BildschirmleserLiestUndBedient) {
  // Switched on before the bridge starts, so this covers a status that is already on at start. The
  // next test covers switching during operation.
  SchalteStatus(true);
  Starte();
  ASSERT_TRUE(Drehe([&] { return Eingebettet(); })) << "nicht eingebettet";
  EXPECT_EQ(dienst_->Objekte().ElternPfad(), "/org/a11y/atspi/accessible/root");

  const auto datei = laufzeit_.Pfad() / "leser.json";
  // libatspi 2.46 gibt nach jeder Fehlerantwort auf Properties.Set eine leere Nachricht frei, was
  // libdbus mit abort beantwortet: der Leser läuft mit tödlichen Warnungen, und die Brücke darf auf
  // Set nie mit einem Fehler antworten.
  ASSERT_EQ(
      Laufe(kPython, {"-X", "faulthandler", (base::test::Testdaten() / "leser.py").string(), datei.string()},
            {{"DBUS_FATAL_WARNINGS", "1"}}),
      0);
  std::ifstream ein(datei);
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  const auto j = base::JsonLeser().Lies(inhalt.str());
  ASSERT_TRUE(j.IstObjekt()) << inhalt.str();
  EXPECT_TRUE(Teil(j, "fehler").Elemente().empty()) << inhalt.str();
  EXPECT_EQ(Teil(Teil(j, "anwendung"), "rolle").Inhalt(), "application");
  EXPECT_EQ(Teil(Teil(j, "anwendung"), "toolkit").Inhalt(), "Velmor.UI");
  // value_or(-1) turns a missing or non-numeric entry into a value that cannot match, so it shows
  // up as a failed comparison.
  EXPECT_EQ(Teil(Teil(j, "anwendung"), "kinder").AlsDouble().value_or(-1), 1);

  // Jeder Knoten, den pyatspi las, gleicht dem Stand: Rolle, Name, Kinder.
  const auto stand = f_.fenster->Stand();
  // Counts the nodes that were compared. Without the check against the size of the state after the
  // loop, a reader that returned an empty list would pass.
  std::size_t gesehen = 0;
  for (const auto& k : Teil(j, "knoten").Elemente()) {
    const auto id = AtspiUebersetzung::Kennung(Teil(k, "pfad").Inhalt());
    // Skips the application object (-1) and paths that name no node (0); what remains must exist
    // in the state.
    if (id <= 0)
      continue;
    const auto* n = stand->Knoten(id);
    ASSERT_NE(n, nullptr) << Teil(k, "pfad").Inhalt();
    ++gesehen;
    EXPECT_EQ(Teil(k, "rolle").Inhalt(), AtspiUebersetzung::Rollenname(AtspiUebersetzung::Rolle(*n)));
    EXPECT_EQ(Teil(k, "name").Inhalt(), n->Name);
    // Children are compared as whole lists of paths, so a wrong order fails as well as a missing
    // child.
    std::vector<std::string> kinder;
    for (auto c : n->Kinder)
      kinder.push_back(AtspiUebersetzung::Pfad(c));
    std::vector<std::string> gelesen;
    for (const auto& c : Teil(k, "kinder").Elemente())
      gelesen.push_back(c.Inhalt());
    EXPECT_EQ(gelesen, kinder);
  }
  EXPECT_EQ(gesehen, stand->Knoten().size());

  EXPECT_TRUE(Teil(j, "klick").Wahrheit());
  EXPECT_EQ(f_.klick->Geklickt, 1);
  const auto& knopf = *f_.fenster->Knoten(*f_.knopf);
  // Coordinate type 0 is the screen, so the origin 100, 50 and the scale 2 from Starte go in. The
  // parent offsets are 0 because they belong to type 2.
  const auto e = AtspiUebersetzung::Ausdehnung(0, 100, 50, knopf.Rechteck(), 2, 0, 0);
  std::vector<double> erwartet{double(e.X), double(e.Y), double(e.Breite), double(e.Hoehe)};
  std::vector<double> gelesen;
  for (const auto& v : Teil(j, "ausdehnung").Elemente())
    gelesen.push_back(v.AlsDouble().value_or(-1));
  EXPECT_EQ(gelesen, erwartet);
  EXPECT_EQ(Teil(j, "treffer").Inhalt(), "OK");
  EXPECT_EQ(Teil(j, "text").Inhalt(), "ab  cd");
  EXPECT_EQ(Teil(j, "wort").Elemente()[0].Inhalt(), "cd");
  EXPECT_EQ(Teil(j, "zeichen").AlsDouble().value_or(-1), 6);
  EXPECT_TRUE(Teil(j, "gesetzt").Wahrheit());
  EXPECT_EQ(f_.wert->Gesetzt, std::vector<std::string>{"neu"});
  EXPECT_TRUE(Teil(j, "ueber").Wahrheit());
  // Both numbers went through the bridge: 30 lies within the range from 0 to 100, and 100 is its
  // upper end, where a larger number is cut off.
  EXPECT_EQ(f_.bereich->Gesetzt, (std::vector<double>{30, 100}));
}

TEST_F(AtspiBusTest, StatusSchaltetUndFremdeSignaleZaehlenNicht) {
  // No SchalteStatus comes first, so the bridge starts while the status is off.
  Starte();
  // Aus: keine Verbindung zum Barrierebus, der Baum bleibt wie er war.
  ASSERT_TRUE(Drehe([&] { return !dienst_->Statusbesitzer().empty(); }));
  EXPECT_FALSE(dienst_->Eingeschaltet());

  // Ein anderer Teilnehmer des Sitzungsbusses fälscht das Statussignal.
  DBusSchreiber w;
  // The body has the signature sa{sv}as: the interface, the changed properties and the names of
  // invalidated ones. The dictionary entry is aligned to 8 bytes, and the boolean in the variant
  // travels as a 32-bit 1.
  w.String("org.a11y.Status");
  auto marke = w.BeginneFeld(8);
  w.Richte(8);
  w.String("IsEnabled");
  w.Signatur("b");
  w.UInt32(1);
  w.BeendeFeld(marke);
  // The third argument is an empty array of strings, begun and ended at once so that its length of
  // 0 is written.
  w.BeendeFeld(w.BeginneFeld(4));
  sitzung_->SendeSignal("/org/a11y/bus", "org.freedesktop.DBus.Properties", "PropertiesChanged", "sa{sv}as",
                        &w);
  // The condition is never true, so this pumps for the full 300 ms. That something does not happen
  // cannot be waited for, so the forged signal gets time to arrive before the expectations.
  Drehe([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(dienst_->Eingeschaltet());
  EXPECT_FALSE(dienst_->Barrierebus());

  SchalteStatus(true);
  ASSERT_TRUE(Drehe([&] { return Eingebettet(); }));
  EXPECT_TRUE(dienst_->Eingeschaltet());

  // Copied, because the connection that owns the name is gone after switching off, and the name is
  // needed twice below.
  const auto name = *dienst_->Barrierebus()->Name();
  // Ein Beobachter des Barrierebusses sieht das Unembed beim Ausschalten.
  auto beobachter = Verbinde(Barriereadresse());
  ASSERT_TRUE(beobachter);
  ASSERT_TRUE(Drehe([&] { return beobachter->Name().has_value(); }));
  std::vector<std::string> gesehen;
  // Subscribed before the connection becomes a monitor, so that no call slips past between the
  // two. A monitor receives copies of calls meant for others and may not send any more itself, so
  // whatever the observer has to ask comes before.
  auto abo = beobachter->Aufruf().Abonniere([&](const DBusNachricht& m) {
    gesehen.push_back(m.Mitglied.value_or("") + " " + m.Absender.value_or(""));
  });
  // The body of BecomeMonitor, signature asu: an array with a single match rule, then the flags,
  // which are 0.
  DBusSchreiber regeln;
  auto feld = regeln.BeginneFeld(4);
  regeln.String("member='Unembed'");
  regeln.BeendeFeld(feld);
  regeln.UInt32(0);
  bool beobachtet = false;
  // Only a method return counts. An error answer leaves beobachtet false and the wait below fails.
  beobachter->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring",
                   "BecomeMonitor", "asu", &regeln,
                   [&](const DBusNachricht& m) { beobachtet = m.Art == dbus::DBusArt::Rueckgabe; });
  ASSERT_TRUE(Drehe([&] { return beobachtet; }));
  // Switched off only now that the monitor is confirmed; an earlier Unembed could pass unseen.
  SchalteStatus(false);
  ASSERT_TRUE(Drehe([&] { return !dienst_->Barrierebus(); }));
  EXPECT_FALSE(f_.fenster->Baum->Aktiv());
  ASSERT_TRUE(Drehe([&] { return !gesehen.empty(); }));
  // Exactly one call, sent under the old unique name: with the name ":1.5" the list holds only
  // "Unembed :1.5".
  EXPECT_EQ(gesehen, std::vector<std::string>{"Unembed " + name});
  SchalteStatus(true);
  ASSERT_TRUE(Drehe([&] { return Eingebettet(); }));
  // A bus does not give out a unique name twice, so a different name proves a new connection and
  // not a revived one.
  EXPECT_NE(*dienst_->Barrierebus()->Name(), name);
}

TEST_F(AtspiBusTest, SignaleUndVerlustDesBusses) {
  SchalteStatus(true);
  Starte();
  ASSERT_TRUE(Drehe([&] { return Eingebettet(); }));
  const auto name = *dienst_->Barrierebus()->Name();

  // Ein Zuhörer auf dem Barrierebus, wie ein Bildschirmleser ihn hat.
  auto horcher = Verbinde(Barriereadresse());
  ASSERT_TRUE(horcher);
  ASSERT_TRUE(Drehe([&] { return horcher->Name().has_value(); }));
  // One received event, taken apart into plain values, because the message is read inside the
  // callback and compared only later.
  struct Gesehen {
    std::string Pfad, Mitglied, Detail, Variante, Verweis;
    std::int32_t Detail1 = 0, Detail2 = 0;
  };
  std::vector<Gesehen> gesehen;
  auto abo = horcher->Signal().Abonniere([&](const DBusNachricht& m) {
    // Keeps only events of the bridge in the form detail, detail1, detail2, value, properties.
    // This also drops what the bus itself sends to the listener, such as NameAcquired.
    if (m.Absender != name || m.Signatur != "siiva{sv}")
      return;
    auto l = m.Leser();
    Gesehen g;
    g.Pfad = m.Pfad.value_or("");
    g.Mitglied = m.Mitglied.value_or("");
    g.Detail = l.String();
    // The reader delivers the 32 bits unsigned and the cast restores the sign: 0xFFFFFFFF becomes
    // -1, which ChildrenChanged carries below.
    g.Detail1 = static_cast<std::int32_t>(l.UInt32());
    g.Detail2 = static_cast<std::int32_t>(l.UInt32());
    g.Variante = l.Signatur();
    // A reference is a structure and starts at a multiple of 8. Its first string is the bus name,
    // which is read only to get to the path.
    if (g.Variante == "(so)") {
      l.Richte(8);
      l.String();
      g.Verweis = l.String();
    }
    gesehen.push_back(g);
  });
  // A bus passes broadcast signals only to connections with a matching rule. The handler is
  // already in place, and the wait for the answer makes sure that the rule applies before anything
  // changes.
  DBusSchreiber regel;
  regel.String("type='signal',interface='org.a11y.atspi.Event.Object'");
  bool angemeldet = false;
  horcher->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", "s",
                &regel, [&](const DBusNachricht&) { angemeldet = true; });
  ASSERT_TRUE(Drehe([&] { return angemeldet; }));

  // Das Caret wandert und ein Kind kommt hinzu.
  f_.text->Caret = 4;
  auto neu = Mit(AutomationRolle::Text);
  f_.wurzel->FuegeHinzu(neu);
  f_.fenster->Baum->MarkiereGeaendert();
  f_.fenster->Takt();
  f_.fenster->Baum->Aktualisiere();
  const auto feld = AtspiUebersetzung::Pfad(IdVon(*f_.feld));
  const auto wurzel = AtspiUebersetzung::Pfad(IdVon(*f_.wurzel));
  // Searches all events so far, because the two awaited ones may come in either order and with
  // others around them.
  auto hat = [&](const std::string& pfad, const std::string& mitglied) {
    return std::any_of(gesehen.begin(), gesehen.end(),
                       [&](const Gesehen& g) { return g.Pfad == pfad && g.Mitglied == mitglied; });
  };
  ASSERT_TRUE(Drehe([&] { return hat(feld, "TextCaretMoved") && hat(wurzel, "ChildrenChanged"); }))
      << gesehen.size();
  // Checks every event of the two kinds that arrived, not just the first hit. Events of other
  // kinds may be in the list and pass unchecked.
  for (const auto& g : gesehen) {
    if (g.Mitglied == "TextCaretMoved") {
      EXPECT_EQ(g.Detail1, 4);
      EXPECT_EQ(g.Variante, "i");
    }
    if (g.Mitglied == "ChildrenChanged") {
      EXPECT_EQ(g.Detail, "add");
      EXPECT_EQ(g.Detail1, -1);
      EXPECT_EQ(g.Detail2, 0);
      EXPECT_EQ(g.Variante, "(so)");
      // The reference names the parent itself and not the new child; this is the case that
      // AtspiSignal describes with the value 0.
      EXPECT_EQ(g.Verweis, g.Pfad);
    }
  }

  // Der Barrierebus stirbt: die Brücke lässt die Verbindung fallen und deaktiviert die Bäume.
  EXPECT_TRUE(f_.fenster->Baum->Aktiv());
  // Ends the launcher together with its process group, so that the bus daemon it started goes down
  // as well.
  starter_->BeendeGruppe(std::chrono::milliseconds(2000));
  starter_.reset();
  ASSERT_TRUE(Drehe([&] { return !dienst_->Barrierebus(); }));
  EXPECT_FALSE(f_.fenster->Baum->Aktiv());
  // The status belongs to the session bus, which is still running: losing the connection is not
  // the same as switching off.
  EXPECT_TRUE(dienst_->Eingeschaltet());
}

TEST_F(AtspiBusTest, LeserFolgtDemFokus) {
  SchalteStatus(true);
  Starte();
  ASSERT_TRUE(Drehe([&] { return Eingebettet(); }));
  // Both elements must be focusable before Focus() is called below, where a refusal ends the test.
  f_.knopf->SetValue(UIElement::FocusableProperty, true);
  f_.feld->SetValue(UIElement::FocusableProperty, true);
  f_.fenster->Takt();

  const auto datei = laufzeit_.Pfad() / "fokus.json";
  // This file is the handshake: the reader writes its count into it and the test reads it.
  const auto bereit = laufzeit_.Pfad() / "gelesen";
  base::ProzessStart s;
  s.Programm = kPython;
  s.Argumente = {"-X", "faulthandler", (base::test::Testdaten() / "fokus.py").string(), datei.string(),
                 bereit.string()};
  s.Umgebung = Umgebung();
  // Only the error output is passed on, so a trace from faulthandler appears in the output of the
  // test.
  s.Eingabe = s.Ausgabe = base::Umleitung::Verwerfen;
  s.Fehlerausgabe = base::Umleitung::Erben;
  auto leser = base::Prozess::Starte(s);
  // Der Leser meldet, wie viele Fokusereignisse er beantwortet hat; der Fokus wandert erst weiter,
  // wenn er den vorigen gelesen hat.
  auto gelesen = [&](const char* stand) {
    // Opens the file anew on each pass; while it does not exist, the line stays empty and matches
    // no count. The end of the reader also ends the wait, so a crash does not cost the full 20
    // seconds; it is caught later by the exit code.
    return Drehe(
        [&] {
          std::ifstream e(bereit);
          std::string z;
          std::getline(e, z);
          return z == stand || leser->Ende().has_value();
        },
        std::chrono::seconds(20));
  };
  // "0" means that the reader is listening but has seen no focus event. Moving the focus earlier
  // could lose the first one.
  ASSERT_TRUE(gelesen("0"));
  ASSERT_TRUE(f_.knopf->Focus());
  f_.fenster->Takt();
  ASSERT_TRUE(gelesen("1"));
  ASSERT_TRUE(f_.feld->Focus());
  f_.fenster->Takt();
  ASSERT_TRUE(gelesen("2"));
  // The new child comes after both focus changes, so it cannot disturb their order, and it gives
  // the reader a changed list of children to read.
  f_.wurzel->FuegeHinzu(
      Mit(AutomationRolle::Text, [](Ersatzpeer& p) { p.Name = [] { return std::string("Neu"); }; }));
  f_.fenster->Takt();
  std::optional<base::ProzessEnde> ende;
  // The assignment inside the condition keeps the result for the check of the exit code.
  ASSERT_TRUE(Drehe([&] { return (ende = leser->Ende()).has_value(); }, std::chrono::seconds(30)));
  ASSERT_EQ(ende->Code, 0);

  std::ifstream ein(datei);
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  const auto j = base::JsonLeser().Lies(inhalt.str());
  ASSERT_TRUE(j.IstObjekt()) << inhalt.str();
  EXPECT_TRUE(Teil(j, "fehler").Elemente().empty()) << inhalt.str();
  // Taken after the reader has ended, so it contains the added child that the comparison of the
  // children needs.
  const auto stand = f_.fenster->Stand();
  std::vector<std::string> gefolgt;
  for (const auto& e : Teil(j, "fokus").Elemente()) {
    const auto* k = stand->Knoten(AtspiUebersetzung::Kennung(Teil(e, "pfad").Inhalt()));
    ASSERT_NE(k, nullptr) << inhalt.str();
    gefolgt.push_back(k->Name);
    EXPECT_EQ(Teil(e, "rolle").Inhalt(), AtspiUebersetzung::Rollenname(AtspiUebersetzung::Rolle(*k)));
    EXPECT_EQ(Teil(e, "name").Inhalt(), k->Name);
    EXPECT_EQ(Teil(e, "beschreibung").Inhalt(), k->Hilfetext);
    std::vector<std::string> zustaende;
    for (const auto& z : Teil(e, "zustaende").Elemente())
      zustaende.push_back(z.Inhalt());
    // Holds only if the reader queried the node while it still had the focus, which is what the
    // handshake ensures.
    EXPECT_NE(std::find(zustaende.begin(), zustaende.end(), "focused"), zustaende.end());
    if (k->Name == "Suche") {
      EXPECT_EQ(Teil(e, "zeile").Inhalt(), "ab  cd");
    }
  }
  // A whole-list comparison: a repeated, missing or swapped focus event fails.
  EXPECT_EQ(gefolgt, (std::vector<std::string>{"OK", "Suche"})) << inhalt.str();
  // Nach der Änderung liest der Leser die Kinder, wie der Stand sie hat.
  ASSERT_FALSE(Teil(j, "kinder").Elemente().empty()) << inhalt.str();
  for (const auto& e : Teil(j, "kinder").Elemente()) {
    const auto* k = stand->Knoten(AtspiUebersetzung::Kennung(Teil(e, "pfad").Inhalt()));
    ASSERT_NE(k, nullptr);
    std::vector<std::string> erwartet, gelesen;
    for (auto c : k->Kinder)
      erwartet.push_back(AtspiUebersetzung::Pfad(c));
    for (const auto& c : Teil(e, "kinder").Elemente())
      gelesen.push_back(c.Inhalt());
    EXPECT_EQ(gelesen, erwartet);
  }
}

// dbusmock als Statusdienst: er meldet beim GetAddress zuerst, dass die Barrierefreiheit aus ist,
// und antwortet dann. Die späte Antwort darf keine Verbindung mehr öffnen.
class AtspiStatusattrappeTest : public AtspiBusTest {
 protected:
  // Puts the mock in the place of the real status service, under the same bus name, path and
  // interface, so that the test decides what GetAddress does.
  std::pair<std::string, std::vector<std::string>> Statusdienst() override {
    return {kPython, {"-m", "dbusmock", "--session", "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus"}};
  }
  // Calls the control interface of the mock through gdbus; an exit code other than 0 is a failure.
  // It must run before Starte, so that the bridge finds the prepared service.
  void Mock(const std::string& methode, std::vector<std::string> argumente) {
    std::vector<std::string> a{
        "call",          "--session",     "--dest",   "org.a11y.Bus",
        "--object-path", "/org/a11y/bus", "--method", "org.freedesktop.DBus.Mock." + methode};
    a.insert(a.end(), argumente.begin(), argumente.end());
    ASSERT_EQ(Laufe("gdbus", a), 0);
  }
};

TEST_F(AtspiStatusattrappeTest, AusWaehrendGetAddress) {
  // IsEnabled starts as true, as otherwise the bridge would have no reason to ask for the address.
  Mock("AddProperties", {"org.a11y.Status", "{'IsEnabled': <true>, 'ScreenReaderEnabled': <false>}"});
  // The method first emits the signal with IsEnabled false and only then returns the address.
  // Messages from one sender arrive in order, so the bridge learns "off" while its question is
  // still open.
  Mock("AddMethod", {"org.a11y.Bus", "GetAddress", "", "s",
                     "self.EmitSignal('org.freedesktop.DBus.Properties', 'PropertiesChanged', 'sa{sv}as', "
                     "['org.a11y.Status', {'IsEnabled': False}, []]); ret = 'unix:path=/nirgends'"});
  Starte();
  // Das Signal kommt nur aus GetAddress: wer es sieht, weiss, dass die Brücke fragte.
  bool aus = false;
  auto abo = brueckensitzung_->Signal().Abonniere(
      [&](const DBusNachricht& m) { aus = aus || m.Mitglied == "PropertiesChanged"; });
  ASSERT_TRUE(Drehe([&] { return aus; }));
  // Gives the late answer the full 300 ms to arrive and be handled.
  Drehe([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_FALSE(dienst_->Verbindet());
  EXPECT_FALSE(dienst_->Eingeschaltet());
  // The address leads nowhere, so a missing connection alone would prove little. The counter shows
  // that opening one was not even tried.
  EXPECT_EQ(verbunden_, 0);
  EXPECT_FALSE(dienst_->Barrierebus());
}

// Ein X11-Fenster auf Xvfb meldet seinen Baum bei der laufenden Brücke an, mit seiner Lage als
// Ursprung, und nimmt ihn beim Wechsel und beim Schliessen wieder heraus.
class AtspiX11Test : public X11Testbasis {
 protected:
  // The service goes first, then the registration, which is global and would otherwise reach
  // windows of later tests, and the X11 connection of the base class last. dienst_ is null if the
  // test stopped early.
  void TearDown() override {
    if (dienst_)
      dienst_->Dispose();
    Anschluesse::Registriere(std::shared_ptr<const AtspiAnschluss>());
    X11Testbasis::TearDown();
  }
  // Declared before dienst_, so it is destroyed after it and the bus outlives the service.
  dbus::TestBus bus_;
  std::shared_ptr<AtspiDienst> dienst_;
};

TEST_F(AtspiX11Test, FensterMeldetBaumMitUrsprung) {
  // The registration and SetzeLaufend both precede SetzeBarriere, because the window looks for the
  // running bridge when it gets its tree.
  AtspiDienst::RegistriereBeimHost();
  auto sitzung = bus_.Verbinde();
  ASSERT_TRUE(sitzung);
  // No functions for opening or removing connections: this test stays on the session bus and calls
  // the object service directly.
  dienst_ =
      std::make_shared<AtspiDienst>(std::shared_ptr<DBusVerbindung>(std::move(sitzung)), nullptr, nullptr);
  AtspiDienst::SetzeLaufend(dienst_);
  Musterfenster m;

  FensterOptionen o;
  o.Breite = 200;
  o.Hoehe = 100;
  auto f = std::dynamic_pointer_cast<X11Fenster>(verbindung_->ErzeugeFenster(&o));
  ASSERT_TRUE(f);
  f->Zeige();
  f->SetzeLage(30, 40);
  // Waits until the X server has processed the requests for showing and moving before the position
  // is read.
  X11::Sync(verbindung_->Anzeige(), False);
  f->SetzeBarriere(m.fenster->Baum);
  EXPECT_EQ(dienst_->Objekte().Fensterzahl(), 1u);

  const auto ursprung = f->Ursprung();
  // Unpacks the origin: the low half is x, the high half is y. The detour through unsigned types
  // keeps the bits, so a negative coordinate gets its sign back in the last cast.
  const auto x = static_cast<std::int32_t>(static_cast<std::uint32_t>(ursprung));
  const auto y = static_cast<std::int32_t>(static_cast<std::uint64_t>(ursprung) >> 32);
  const auto lage = f->Lage();
  ASSERT_TRUE(lage);
  EXPECT_EQ(x, AtspiUebersetzung::Runde(lage->X * f->Skalierung()));
  EXPECT_EQ(y, AtspiUebersetzung::Runde(lage->Y * f->Skalierung()));
  // Compares with the requested 30 as well, so that Lage and Ursprung cannot merely agree with
  // each other on a wrong place.
  EXPECT_EQ(x, AtspiUebersetzung::Runde(30 * f->Skalierung()));

  // Bildschirmkoordinaten eines Knotens: Rechteck mal Skalierung plus Lage des X11-Fensters.
  const auto& k = *m.fenster->Knoten(*m.haken);
  Aufzeichnung a;
  DBusSchreiber w;
  w.UInt32(0);
  ASSERT_TRUE(dienst_->Objekte().Beantworte(
      Ruf(AtspiUebersetzung::Pfad(k.Id), "org.a11y.atspi.Component", "GetExtents", "u", &w), a));
  auto l = a.Leser();
  const auto e = AtspiUebersetzung::Ausdehnung(0, x, y, k.Rechteck(), f->Skalierung(), 0, 0);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), e.X);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), e.Y);

  // Null takes the tree out; setting it again must register it once more and not be taken for a
  // repetition.
  f->SetzeBarriere(nullptr);
  EXPECT_EQ(dienst_->Objekte().Fensterzahl(), 0u);
  f->SetzeBarriere(m.fenster->Baum);
  EXPECT_EQ(dienst_->Objekte().Fensterzahl(), 1u);
  // Disposed with the tree still set, so the window itself has to take it out. Afterwards the
  // origin is 0 and not the last position.
  f->Dispose();
  EXPECT_EQ(dienst_->Objekte().Fensterzahl(), 0u);
  EXPECT_EQ(f->Ursprung(), 0);
}

}  // namespace
}  // namespace velmor::ui::test
