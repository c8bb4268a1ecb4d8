// Der Objektdienst über einem echten Barrierebaum eines Headless-Fensters, mit Aufrufen, wie sie
// vom Bus kommen, und der Aufzeichnung der Antworten.

#include "ui/accessibility/atspi/AtspiObjekte.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/accessibility/atspi/tests/Atspitest.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

using U = AtspiUebersetzung;
using dbus::DBusLeser;
using dbus::DBusSchreiber;

// Two kinds of refusal: this one for a member or property that the object does not have, kArgs for
// a wrong signature or an unreadable body. A path that names no object gets neither; Beantworte
// returns false there.
constexpr const char* kUnbekannt = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr const char* kArgs = "org.freedesktop.DBus.Error.InvalidArgs";

// Fixture that talks to the object service without a bus. Frage builds a call, hands it to
// Beantworte and returns the recorded answer, which the other helpers decode; effects are read
// from the recording patterns of the sample window f. Expected values come from the state of the
// tree or from the translation functions where the layout decides them.
class AtspiObjekteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the unique name on the bus. It comes back as the first half of references, as
    // the test of the parent of the root shows.
    o.SetzeBusname(":1.7");
    // Scale 2 and the origin x = 100 (low half), y = 50 (high half). The tests of extents and hits
    // calculate with these numbers.
    ASSERT_TRUE(o.Fuege(
        f.fenster->Baum, [] { return 2.0; }, [] { return std::int64_t{50} << 32 | 100; }));
  }

  std::int32_t Id(UIElement& e) { return IdVon(e); }
  const BarriereKnoten& Knoten(UIElement& e) { return *f.fenster->Knoten(e); }

  // Ein Aufruf an den Knoten (-1: die Anwendung); schreibe füllt den Körper.
  Aufzeichnung Frage(std::int32_t id, const std::string& schnittstelle, const std::string& mitglied,
                     const std::string& signatur = "",
                     const std::function<void(DBusSchreiber&)>& schreibe = {}) {
    // Checks for every call that the object was found and that exactly one answer came. These are
    // EXPECT and not ASSERT, because an ASSERT cannot leave a function that returns a value.
    DBusSchreiber w;
    if (schreibe)
      schreibe(w);
    Aufzeichnung a;
    const auto m = Ruf(U::Pfad(id), schnittstelle, mitglied, signatur, &w);
    EXPECT_TRUE(o.Beantworte(m, a));
    EXPECT_EQ(a.Antworten, 1);
    return a;
  }
  // The answer to Get is a variant: callers first read its signature with Signatur() and only then
  // the value, otherwise they would read the signature as data.
  Aufzeichnung Eigenschaft(std::int32_t id, const std::string& schnittstelle, const std::string& name) {
    return Frage(id, "org.freedesktop.DBus.Properties", "Get", "ss", [&](DBusSchreiber& w) {
      w.String(schnittstelle);
      w.String(name);
    });
  }
  // A reference (so) is a structure and starts at a multiple of 8; skipping the padding comes
  // first. The bus name precedes the path on the wire, so it must be read first even where only
  // the path is of interest.
  static std::pair<std::string, std::string> Verweis(DBusLeser& l) {
    l.Richte(8);
    auto bus = l.String();
    return {bus, l.String()};
  }
  // Feld returns the position where the array ends, so the loop needs no count and an empty array
  // gives an empty list. Only the paths are kept.
  static std::vector<std::string> Verweise(const Aufzeichnung& a) {
    auto l = a.Leser();
    const auto ende = l.Feld(8);
    std::vector<std::string> pfade;
    while (l.Position() < ende)
      pfade.push_back(Verweis(l).second);
    return pfade;
  }
  // Checks the signature before reading, so an error answer is not read as a boolean. It gives
  // false but also records a failure, so EXPECT_FALSE(Wahr(...)) does not pass on an error.
  static bool Wahr(const Aufzeichnung& a) {
    EXPECT_EQ(a.Signatur, "b") << a.Fehlername << " " << a.Text;
    return a.Signatur == "b" && a.Leser().Bool();
  }

  // Declared before o, so the service is destroyed while the window and its tree still exist.
  Musterfenster f;
  AtspiObjekte o;
};

TEST_F(AtspiObjekteTest, PfadeUndSignaturen) {
  Aufzeichnung a;
  // 0 is not a valid number for a node and "x1" is not a number at all. The third path is well
  // formed but names no node of the tree. In each case Beantworte returns false and leaves the
  // answer to its caller, hence the count of 0.
  EXPECT_FALSE(
      o.Beantworte(Ruf(std::string(U::kKnotenpfad) + "0", "org.a11y.atspi.Accessible", "GetRole"), a));
  EXPECT_FALSE(
      o.Beantworte(Ruf(std::string(U::kKnotenpfad) + "x1", "org.a11y.atspi.Accessible", "GetRole"), a));
  EXPECT_FALSE(o.Beantworte(Ruf(U::Pfad(999999), "org.a11y.atspi.Accessible", "GetRole"), a));
  EXPECT_EQ(a.Antworten, 0);

  // The signature is compared before the body is read: one "i" instead of "ii" fails with both
  // signatures in the text.
  auto r = Frage(Id(*f.feld), "org.a11y.atspi.Text", "GetText", "i", [](DBusSchreiber& w) { w.UInt32(0); });
  EXPECT_EQ(r.Fehlername, kArgs);
  EXPECT_EQ(r.Text, "org.a11y.atspi.Text.GetText erwartet „ii“, bekam „i“.");
  // The signature is right here, but the application object has no text, so the answer is
  // UnknownMethod and not InvalidArgs.
  r = Frage(-1, "org.a11y.atspi.Text", "GetText", "ii", [](DBusSchreiber& w) {
    w.UInt32(0);
    w.UInt32(1);
  });
  EXPECT_EQ(r.Fehlername, kUnbekannt);
  EXPECT_EQ(r.Text, "Unbekannt: org.a11y.atspi.Text.GetText");
  // Die Signatur stimmt, der Körper fehlt: InvalidArgs mit dem Formatfehler.
  r = Frage(Id(*f.feld), "org.a11y.atspi.Text", "GetText", "ii");
  EXPECT_EQ(r.Fehlername, kArgs);
  EXPECT_FALSE(r.Text.empty());
  // Nicht geprüfte Paare gehen ohne Prüfung durch und sind unbekannt.
  r = Frage(Id(*f.feld), "org.a11y.atspi.Value", "SetCurrentValue", "d",
            [](DBusSchreiber& w) { w.Double(1); });
  EXPECT_EQ(r.Fehlername, kUnbekannt);
}

TEST_F(AtspiObjekteTest, Anwendung) {
  const auto wurzel = f.fenster->Stand()->Wurzel().Id;
  EXPECT_EQ(Verweise(Frage(-1, "org.a11y.atspi.Accessible", "GetChildren")),
            std::vector<std::string>{U::Pfad(wurzel)});
  // The -1 is written as its 32 bits, 0xFFFFFFFF, and read back as a signed index. An index
  // without a child gives the null reference with an empty bus name, not an error.
  auto r =
      Frage(-1, "org.a11y.atspi.Accessible", "GetChildAtIndex", "i", [](DBusSchreiber& w) { w.UInt32(-1); });
  auto l = r.Leser();
  EXPECT_EQ(Verweis(l), (std::pair<std::string, std::string>{"", std::string(U::kNullpfad)}));
  r = Frage(-1, "org.a11y.atspi.Accessible", "GetRole");
  EXPECT_EQ(r.Leser().UInt32(), 75u);

  r = Frage(-1, "org.freedesktop.DBus.Properties", "GetAll", "s",
            [](DBusSchreiber& w) { w.String("org.a11y.atspi.Accessible"); });
  auto l1 = r.Leser();
  const auto ende = l1.Feld(8);
  std::vector<std::string> namen;
  // Each entry starts at a multiple of 8 and consists of a name and a variant. The value is
  // skipped by means of its signature, as the types differ; without this the next name would be
  // read from the middle of a value.
  while (l1.Position() < ende) {
    l1.Richte(8);
    namen.push_back(l1.String());
    std::size_t i = 0;
    const auto sig = l1.Signatur();
    l1.UeberspringeEinen(sig, i, 0);
  }
  EXPECT_EQ(namen, (std::vector<std::string>{"Name", "Description", "ChildCount", "ToolkitName", "Version",
                                             "AtspiVersion", "Id"}));

  // The one value of the application that can be set, as the registry does when it assigns an Id
  // to an application.
  r = Frage(-1, "org.freedesktop.DBus.Properties", "Set", "ssv", [](DBusSchreiber& w) {
    w.String("org.a11y.atspi.Application");
    w.String("Id");
    w.VarianteInt32(17);
  });
  EXPECT_EQ(r.Signatur, "");
  EXPECT_TRUE(r.Fehlername.empty());
  EXPECT_EQ(o.AnwendungsId(), 17);
  r = Eigenschaft(-1, "org.a11y.atspi.Application", "Id");
  auto l2 = r.Leser();
  EXPECT_EQ(l2.Signatur(), "i");
  EXPECT_EQ(l2.UInt32(), 17u);
  // Andere Werte der Anwendung und eine Id anderer Art bleiben, wie sie sind; die Antwort ist
  // trotzdem leer.
  const auto setzeAnwendung = [&](const char* name, const std::function<void(DBusSchreiber&)>& wert) {
    return Frage(-1, "org.freedesktop.DBus.Properties", "Set", "ssv", [&](DBusSchreiber& w) {
      w.String("org.a11y.atspi.Application");
      w.String(name);
      wert(w);
    });
  };
  // Three writes without effect: a property that is only readable, the Id as a string instead of
  // an integer, and a name that does not exist. Each gets the same empty answer as a successful
  // write, so only the Id read afterwards shows the difference.
  for (const auto& antwort : {setzeAnwendung("Version", [](DBusSchreiber& w) { w.VarianteString("9"); }),
                              setzeAnwendung("Id", [](DBusSchreiber& w) { w.VarianteString("18"); }),
                              setzeAnwendung("Gibts", [](DBusSchreiber& w) { w.VarianteInt32(18); })}) {
    EXPECT_TRUE(antwort.Fehlername.empty()) << antwort.Text;
    EXPECT_EQ(antwort.Signatur, "");
  }
  EXPECT_EQ(o.AnwendungsId(), 17);
  // Reading an unknown property is an error, in contrast to writing one.
  EXPECT_EQ(Eigenschaft(-1, "org.a11y.atspi.Accessible", "Gibts").Fehlername, kUnbekannt);
}

TEST_F(AtspiObjekteTest, ZugangEinesKnotens) {
  const auto& stand = *f.fenster->Stand();
  const auto knopf = Id(*f.knopf);
  EXPECT_EQ(Frage(knopf, "org.a11y.atspi.Accessible", "GetRole").Leser().UInt32(), 43u);
  EXPECT_EQ(Frage(knopf, "org.a11y.atspi.Accessible", "GetRoleName").Leser().String(), "push button");
  auto l = Eigenschaft(knopf, "org.a11y.atspi.Accessible", "Name").Leser();
  EXPECT_EQ(l.Signatur(), "s");
  EXPECT_EQ(l.String(), "OK");
  auto l3 = Frage(knopf, "org.a11y.atspi.Accessible", "GetState").Leser();
  // The array length is in bytes: 8, that is two 32-bit words.
  ASSERT_EQ(l3.UInt32(), 8u);
  // The declarators are evaluated from left to right, so the low word is read first, as it comes
  // on the wire. Both are 64 bits wide, because the shift by 32 needs that.
  const std::uint64_t unten = l3.UInt32(), oben = l3.UInt32();
  EXPECT_EQ(unten | oben << 32, U::Zustand(Knoten(*f.knopf), stand.Fokus() == knopf));
  EXPECT_EQ(Frage(knopf, "org.a11y.atspi.Accessible", "GetIndexInParent").Leser().UInt32(), 0u);
  EXPECT_EQ(Frage(Id(*f.liste), "org.a11y.atspi.Accessible", "GetIndexInParent").Leser().UInt32(), 4u);
  // The root has no parent node in the tree. Its index is the one among the children of the
  // application, here 0 for the only window.
  EXPECT_EQ(Frage(stand.Wurzel().Id, "org.a11y.atspi.Accessible", "GetIndexInParent").Leser().UInt32(), 0u);

  std::vector<std::string> kinder;
  for (auto id : stand.Wurzel().Kinder)
    kinder.push_back(U::Pfad(id));
  EXPECT_EQ(Verweise(Frage(stand.Wurzel().Id, "org.a11y.atspi.Accessible", "GetChildren")), kinder);
  auto l4 = Eigenschaft(knopf, "org.a11y.atspi.Accessible", "Parent").Leser();
  EXPECT_EQ(l4.Signatur(), "(so)");
  EXPECT_EQ(Verweis(l4).second, U::Pfad(Knoten(*f.knopf).Eltern));
  // The parent of the root is the application object of this same process, so the reference
  // carries the service's own bus name.
  auto l5 = Eigenschaft(stand.Wurzel().Id, "org.a11y.atspi.Accessible", "Parent").Leser();
  // Read only to move past the signature of the variant to the reference.
  l5.Signatur();
  EXPECT_EQ(Verweis(l5), (std::pair<std::string, std::string>{":1.7", std::string(U::kWurzelpfad)}));
}

TEST_F(AtspiObjekteTest, Eigenschaften) {
  const auto knopf = Id(*f.knopf), regler = Id(*f.regler);
  // A button has no table: reading a single property is an error, but GetAll answers with an empty
  // dictionary of length 0.
  EXPECT_EQ(Eigenschaft(knopf, "org.a11y.atspi.Table", "NRows").Fehlername, kUnbekannt);
  auto r = Frage(knopf, "org.freedesktop.DBus.Properties", "GetAll", "s",
                 [](DBusSchreiber& w) { w.String("org.a11y.atspi.Table"); });
  EXPECT_EQ(r.Signatur, "a{sv}");
  EXPECT_EQ(r.Leser().UInt32(), 0u);

  auto setze = [&](std::int32_t id, const std::string& s, const std::string& n,
                   const std::function<void(DBusSchreiber&)>& wert) {
    return Frage(id, "org.freedesktop.DBus.Properties", "Set", "ssv", [&](DBusSchreiber& w) {
      w.String(s);
      w.String(n);
      wert(w);
    });
  };
  // Jedes Set bekommt die leere Antwort. Ein Wert ausserhalb des Bereichs (0 bis 100) kommt an seiner
  // Grenze an.
  const std::string value = "org.a11y.atspi.Value";
  // Gesetzt is what has to reach the range pattern. An empty list means that the write was dropped
  // although the answer looks like success.
  struct Fall {
    const char* Name;
    std::string Schnittstelle, Eigenschaft;
    std::function<void(DBusSchreiber&)> Wert;
    std::vector<double> Gesetzt;
  };
  // Captures the number by value, because the returned function runs only after zahl has returned.
  const auto zahl = [](double d) { return [d](DBusSchreiber& w) { w.VarianteDouble(d); }; };
  // The range takes only doubles: the integer 30 is dropped, the double 30 arrives. 500 becomes
  // 100 and -7 becomes 0, the ends of the range.
  const Fall faelle[] = {
      {"ganze Zahl", value, "CurrentValue", [](DBusSchreiber& w) { w.VarianteInt32(30); }, {}},
      {"im Bereich", value, "CurrentValue", zahl(30), {30}},
      {"über dem Bereich", value, "CurrentValue", zahl(500), {100}},
      {"unter dem Bereich", value, "CurrentValue", zahl(-7), {0}},
      {"nur lesbar",
       "org.a11y.atspi.Accessible",
       "Name",
       [](DBusSchreiber& w) { w.VarianteString("x"); },
       {}},
      {"unbekannt", value, "Gibts", [](DBusSchreiber& w) { w.VarianteString("x"); }, {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    // The recording grows with each write, so it is emptied before each case; otherwise the 30 of
    // the second case would still be there in the third.
    f.bereich->Gesetzt.clear();
    r = setze(regler, fall.Schnittstelle, fall.Eigenschaft, fall.Wert);
    EXPECT_TRUE(r.Fehlername.empty()) << r.Text;
    EXPECT_EQ(r.Signatur, "");
    EXPECT_EQ(f.bereich->Gesetzt, fall.Gesetzt);
  }
  // Ein Knoten ohne Bereich bekommt die Zahl unverändert angeboten und lehnt sie ab, ohne Fehler.
  r = setze(knopf, value, "CurrentValue", zahl(500));
  EXPECT_TRUE(r.Fehlername.empty()) << r.Text;

  auto l = Eigenschaft(regler, value, "MaximumValue").Leser();
  EXPECT_EQ(l.Signatur(), "d");
  EXPECT_EQ(l.Double(), 100);
  auto l6 = Eigenschaft(Id(*f.feld), "org.a11y.atspi.Text", "CharacterCount").Leser();
  l6.Signatur();
  // "ab  cd" with its two spaces has 6 characters.
  EXPECT_EQ(l6.UInt32(), 6u);
}

TEST_F(AtspiObjekteTest, KomponenteUndTreffer) {
  const auto& k = Knoten(*f.haken);
  auto r = Frage(k.Id, "org.a11y.atspi.Component", "GetExtents", "u", [](DBusSchreiber& w) { w.UInt32(0); });
  ASSERT_EQ(r.Signatur, "(iiii)");
  auto l = r.Leser();
  // Position times scale plus origin; the size is only scaled. The 40 by 20 expected below is a
  // node of 20 by 10 units at scale 2.
  const auto e = U::Ausdehnung(0, 100, 50, k.Rechteck(), 2, 0, 0);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), e.X);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), e.Y);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), 40);
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), 20);

  const auto wurzel = f.fenster->Stand()->Wurzel().Id;
  // Asks the root which node lies at a point. The detour through int32 matters for negative
  // values: converting -5.0 directly to an unsigned type is undefined, while -5 as int32 keeps its
  // bits.
  auto punkt = [&](double x, double y, std::uint32_t art) {
    auto a = Frage(wurzel, "org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu", [&](DBusSchreiber& w) {
      w.UInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(x)));
      w.UInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(y)));
      w.UInt32(art);
    });
    auto le = a.Leser();
    return Verweis(le).second;
  };
  // Mitte des Hakens in Bildschirmpunkten (Skala 2, Ursprung 100, 50) und in Fensterkoordinaten.
  const double mx = (k.X + k.Breite / 2) * 2, my = (k.Y + k.Hoehe / 2) * 2;
  // The same point in three systems. The screen adds the origin 100, 50; the window does not. For
  // the root, coordinates relative to the parent match those of the window. A point outside gives
  // the null path.
  EXPECT_EQ(punkt(mx + 100, my + 50, 0), U::Pfad(k.Id));
  EXPECT_EQ(punkt(mx, my, 1), U::Pfad(k.Id));
  EXPECT_EQ(punkt(mx, my, 2), U::Pfad(k.Id));
  EXPECT_EQ(punkt(-5, -5, 1), U::kNullpfad);

  // Halboffen: der rechte Rand gehört nicht dazu.
  auto enthaelt = [&](double x) {
    return Wahr(Frage(k.Id, "org.a11y.atspi.Component", "Contains", "iiu", [&](DBusSchreiber& w) {
      w.UInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(x)));
      w.UInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(my)));
      w.UInt32(1);
    }));
  };
  // With 20 units of width at scale 2 the node covers the 40 points from X * 2 to X * 2 + 39. The
  // left edge belongs to it, X * 2 + 40 no longer does.
  EXPECT_TRUE(enthaelt(k.X * 2));
  EXPECT_FALSE(enthaelt((k.X + k.Breite) * 2));
}

TEST_F(AtspiObjekteTest, AktionenUndAuswahl) {
  const auto knopf = Id(*f.knopf);
  auto r = Frage(knopf, "org.a11y.atspi.Action", "GetActions");
  auto l = r.Leser();
  // The answer is an array of structures with three strings each. Entering the array and aligning
  // to 8 leads to the first string.
  l.Feld(8);
  l.Richte(8);
  EXPECT_EQ(l.String(), "click");
  EXPECT_EQ(l.String(), "click");
  EXPECT_EQ(l.String(), "");
  auto tu = [&](std::int32_t id, const char* mitglied, std::int32_t i) {
    return Frage(id, "org.a11y.atspi.Action", mitglied, "i",
                 [&](DBusSchreiber& w) { w.UInt32(static_cast<std::uint32_t>(i)); });
  };
  EXPECT_TRUE(Wahr(tu(knopf, "DoAction", 0)));
  EXPECT_EQ(f.klick->Geklickt, 1);
  // Indexes without an action are not errors: DoAction answers false and GetName with an empty
  // string.
  EXPECT_FALSE(Wahr(tu(knopf, "DoAction", -1)));
  EXPECT_EQ(tu(knopf, "GetName", 99).Leser().String(), "");
  EXPECT_TRUE(Wahr(tu(Id(*f.haken), "DoAction", 0)));
  EXPECT_EQ(f.umschalter->Umgeschaltet, 1);

  const auto liste = Id(*f.liste);
  ASSERT_EQ(Knoten(*f.liste).Auswahl.size(), 2u);
  // Lets the first of the two selected entries refuse. The service still has to try the second, so
  // the trace holds both, and the answer is false because not all could be removed.
  f.eintragProben[0]->Scheitert = true;
  EXPECT_FALSE(Wahr(Frage(liste, "org.a11y.atspi.Selection", "ClearSelection")));
  EXPECT_EQ(f.spur, (std::vector<std::string>{"weg e0", "weg e1"}));
  // Emptied so that the check with front() below sees the first selection call and not the
  // deselection from above.
  f.spur.clear();
  f.eintragProben[0]->Scheitert = false;
  auto wahl = [&](const char* mitglied, std::int32_t i) {
    return Frage(liste, "org.a11y.atspi.Selection", mitglied, "i",
                 [&](DBusSchreiber& w) { w.UInt32(static_cast<std::uint32_t>(i)); });
  };
  EXPECT_TRUE(Wahr(wahl("SelectChild", 1)));
  EXPECT_FALSE(Wahr(wahl("SelectChild", 2)));
  // Still selected, although ClearSelection ran: the sample entries only record the calls, and the
  // service answers from the state of the tree.
  EXPECT_TRUE(Wahr(wahl("IsChildSelected", 0)));
  EXPECT_FALSE(Wahr(wahl("DeselectChild", -1)));
  EXPECT_FALSE(Wahr(Frage(liste, "org.a11y.atspi.Selection", "SelectAll")));
  ASSERT_FALSE(f.spur.empty());
  // The same SelectChild has two effects: where several entries may be selected it adds to the
  // selection, otherwise it replaces it. Only the first entry is checked, as later calls may add
  // more.
  EXPECT_EQ(f.spur.front(), Knoten(*f.liste).Mehrfachauswahl ? "dazu e1" : "waehle e1");
}

TEST_F(AtspiObjekteTest, TextEinheiten) {
  const auto feld = Id(*f.feld);
  // One query: the method, the offset, the unit asked for, and the text expected with its start
  // and exclusive end.
  struct Fall {
    const char* Mitglied;
    std::int32_t Versatz;
    std::uint32_t Art;
    std::string Text;
    std::int32_t Anfang, Ende;
  };
  // The text is "ab  cd": a and b at 0 and 1, spaces at 2 and 3, c and d at 4 and 5, end at 6.
  // Offsets outside are pulled in: 99 gives the last character, 5 to 6. Where no unit lies before
  // or after, the answer is empty, at 0 or at 6. The older methods pass their unit through
  // AlteGrenze, so 2 means a word there but the whole text for GetStringAtOffset.
  const Fall faelle[] = {
      {"GetStringAtOffset", 2, 1, "ab  ", 0, 4},   {"GetStringAtOffset", 3, 1, " ", 3, 4},
      {"GetStringAtOffset", 4, 1, "cd", 4, 6},     {"GetStringAtOffset", 1, 0, "b", 1, 2},
      {"GetStringAtOffset", 1, 2, "ab  cd", 0, 6}, {"GetTextAtOffset", 4, 2, "cd", 4, 6},
      {"GetTextBeforeOffset", 4, 1, "ab  ", 0, 4}, {"GetTextAfterOffset", 1, 1, "cd", 4, 6},
      {"GetTextBeforeOffset", 1, 1, "", 0, 0},     {"GetTextAfterOffset", 5, 2, "", 6, 6},
      {"GetTextBeforeOffset", 2, 0, "b", 1, 2},    {"GetTextAfterOffset", 2, 0, " ", 3, 4},
      {"GetTextAtOffset", 99, 0, "d", 5, 6},       {"GetTextAtOffset", -3, 5, "ab  cd", 0, 6},
  };
  for (const auto& c : faelle) {
    SCOPED_TRACE(std::string(c.Mitglied) + " " + std::to_string(c.Versatz) + " " + std::to_string(c.Art));
    auto r = Frage(feld, "org.a11y.atspi.Text", c.Mitglied, "iu", [&](DBusSchreiber& w) {
      w.UInt32(static_cast<std::uint32_t>(c.Versatz));
      w.UInt32(c.Art);
    });
    ASSERT_EQ(r.Signatur, "sii") << r.Text;
    auto l = r.Leser();
    EXPECT_EQ(l.String(), c.Text);
    EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), c.Anfang);
    EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), c.Ende);
  }
  auto text = [&](std::int32_t a, std::int32_t e) {
    return Frage(feld, "org.a11y.atspi.Text", "GetText", "ii",
                 [&](DBusSchreiber& w) {
                   w.UInt32(static_cast<std::uint32_t>(a));
                   w.UInt32(static_cast<std::uint32_t>(e));
                 })
        .Leser()
        .String();
  };
  // An end of -1 stands for the end of the text. An end before the start gives the empty text and
  // is not swapped, and a negative start counts as 0.
  EXPECT_EQ(text(4, -1), "cd");
  EXPECT_EQ(text(5, 2), "");
  EXPECT_EQ(text(-7, 2), "ab");
  // The answer holds start and end of the selection: it runs from 1 to 3, that is "b" and one
  // space.
  auto l =
      Frage(feld, "org.a11y.atspi.Text", "GetSelection", "i", [](DBusSchreiber& w) { w.UInt32(0); }).Leser();
  EXPECT_EQ(l.UInt32(), 1u);
  EXPECT_EQ(l.UInt32(), 3u);
  // The ends arrive in reverse order, 5 and 2, and are put in order. The pattern receives start
  // and length, so 2 to 5 becomes {2, 3}.
  EXPECT_TRUE(Wahr(Frage(feld, "org.a11y.atspi.Text", "SetSelection", "iii", [](DBusSchreiber& w) {
    w.UInt32(0);
    w.UInt32(5);
    w.UInt32(2);
  })));
  ASSERT_FALSE(f.text->Gewaehlt.empty());
  EXPECT_EQ(f.text->Gewaehlt.back(), (std::pair<std::int32_t, std::int32_t>{2, 3}));
  EXPECT_TRUE(Wahr(Frage(feld, "org.a11y.atspi.EditableText", "SetTextContents", "s",
                         [](DBusSchreiber& w) { w.String("neu"); })));
  EXPECT_EQ(f.wert->Gesetzt, std::vector<std::string>{"neu"});
  // Am Textende: vier Nullen.
  auto l7 = Frage(feld, "org.a11y.atspi.Text", "GetCharacterExtents", "iu", [](DBusSchreiber& w) {
              w.UInt32(6);
              w.UInt32(0);
            }).Leser();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(l7.UInt32(), 0u);
}

TEST(AtspiObjekteEinheit, EinheitenUndZeichen) {
  using S = AtspiObjekte::Spanne;
  const std::u16string t = u"one\ntwo";
  // Unit 3 is the line, and the line break belongs to the line it ends: index 1 gives 0 to 4,
  // index 5 gives 4 to 7.
  EXPECT_EQ(AtspiObjekte::Einheit(t, 1, 3), (S{0, 4}));
  EXPECT_EQ(AtspiObjekte::Einheit(t, 5, 3), (S{4, 7}));
  // An index beyond an empty text is pulled back to 0 and gives an empty span.
  EXPECT_EQ(AtspiObjekte::Einheit(u"", 3, 1), (S{0, 0}));
  // The middle character takes two UTF-16 units, 1 and 2. An index on either half gives the whole
  // pair, 1 to 3, as half a pair could not be encoded as text.
  const std::u16string paar = u"a\U0001F600b";
  EXPECT_EQ(AtspiObjekte::Einheit(paar, 2, 0), (S{1, 3}));
  EXPECT_EQ(AtspiObjekte::Einheit(paar, 1, 0), (S{1, 3}));
  // 5 and 6 mean the line, and an unknown number such as 77 is treated the same way instead of
  // being refused.
  for (std::uint32_t alt : {5u, 6u, 77u})
    EXPECT_EQ(AtspiObjekte::AlteGrenze(alt), 3u);
  EXPECT_EQ(AtspiObjekte::AlteGrenze(2), 1u);
  BarriereKnoten k;
  k.Name = "Name";
  k.Wert = "Wert";
  // Without a pattern for text a node reads as its name, even if it has a value; with the text
  // pattern the value takes over.
  EXPECT_EQ(AtspiObjekte::Text(k), u"Name");
  k.Muster = BarriereMuster::Text;
  EXPECT_EQ(AtspiObjekte::Text(k), u"Wert");
  // Ein Wert als Text (eine Zelle, ein Wähler) liest seinen Wert, ein Bereich bleibt beim Namen.
  k.Muster = BarriereMuster::Value | BarriereMuster::TableItem;
  EXPECT_EQ(AtspiObjekte::Text(k), u"Wert");
  k.Muster = BarriereMuster::Value | BarriereMuster::RangeValue;
  EXPECT_EQ(AtspiObjekte::Text(k), u"Name");
  // Set last, on a node that would otherwise give its name: for a password neither name nor value
  // comes out.
  k.Kennwort = true;
  EXPECT_EQ(AtspiObjekte::Text(k), u"");
}

TEST_F(AtspiObjekteTest, HoechstensVierundsechzigFenster) {
  // Collects the reported errors, so that the number of messages can be checked below.
  Fehlersenke senke;
  // Counts from 1, because SetUp has already added one window. The same tree may be added
  // repeatedly, and each time takes up a place.
  for (std::size_t i = 1; i < AtspiObjekte::kMaxFenster; ++i)
    EXPECT_TRUE(o.Fuege(f.fenster->Baum, {}, {}));
  // Refused twice but reported once, so further attempts do not flood the log.
  EXPECT_FALSE(o.Fuege(f.fenster->Baum, {}, {}));
  EXPECT_FALSE(o.Fuege(f.fenster->Baum, {}, {}));
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{std::string(AtspiObjekte::kZuVieleFenster)});
  // Removes every entry with this tree, not just one: the number falls from kMaxFenster to 0.
  o.Entferne(f.fenster->Baum.get());
  EXPECT_EQ(o.Fensterzahl(), 0u);
}

}  // namespace
}  // namespace velmor::ui::test
