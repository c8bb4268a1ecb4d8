// Die Übersetzungstafeln: Pfade, Zustände, Ausdehnungen, Versätze, Merkmale und Signale.

#include "ui/accessibility/atspi/AtspiUebersetzung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmor::ui {
namespace {

using U = AtspiUebersetzung;
using M = BarriereMuster;
using Z = AutomationZustand;

// Tests bit n of the state mask, counted from the lowest; n must stay within 0 to 63, since a
// wider shift is undefined.
bool Bit(std::uint64_t s, int n) {
  return (s >> n) & 1;
}

BarriereEreignis Ereignis(BarriereEreignisArt art, std::int32_t id,
                          BarriereEigenschaft bits = BarriereEigenschaft::Keine) {
  BarriereEreignis e;
  e.Art = art;
  e.Id = id;
  e.Eigenschaften = bits;
  return e;
}

// Pins both directions between object path and id. The root is -1, while 0 means no node, so a
// path ending in 0 gives the same result as a malformed one. Only plain digits count: a sign, a
// blank or a trailing letter yields 0, leading zeros are accepted (007 is 7), and 2147483648, one
// past the int32 range, yields 0 instead of wrapping.
TEST(AtspiUebersetzung, KennungIstStreng) {
  const std::string p(U::kKnotenpfad);
  const struct {
    std::optional<std::string> Pfad;
    std::int32_t Id;
  } faelle[] = {
      {std::nullopt, 0},
      {std::string(U::kWurzelpfad), -1},
      {p + "0", 0},
      {p + "-5", 0},
      {p + "12a", 0},
      {p + "+12", 0},
      {p + " 12", 0},
      {p + "12345678901", 0},
      {p + "2147483648", 0},
      {p + "2147483647", 2147483647},
      {p + "17", 17},
      {p + "007", 7},
      {p, 0},
      {std::string(U::kWurzelpfad) + "/1", 0},
      {"/org/a11y/atspi/accessible17", 0},
      {"", 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Pfad.value_or("<keiner>"));
    EXPECT_EQ(U::Kennung(f.Pfad ? std::optional<std::string_view>(*f.Pfad) : std::nullopt), f.Id);
  }
  EXPECT_EQ(U::Pfad(-1), U::kWurzelpfad);
  EXPECT_EQ(U::Kennung(U::Pfad(123456)), 123456);
}

TEST(AtspiUebersetzung, RollenUndNamen) {
  EXPECT_EQ(U::Rolle(AutomationRolle::Schaltflaeche), 43u);
  EXPECT_EQ(U::Rollenname(43), "push button");
  EXPECT_EQ(U::Rolle(AutomationRolle::Teilknopf), 129u);
  EXPECT_EQ(U::Rollenname(129), "push button menu");
  EXPECT_EQ(U::Rolle(AutomationRolle::Benachrichtigung), 101u);
  // A value outside the enumeration's table must fall back to a fixed role instead of failing. The
  // loop below covers roles 1 to 43 only, so a role added beyond that needs a larger bound.
  EXPECT_EQ(U::Rolle(static_cast<AutomationRolle>(200)), 67u);
  EXPECT_EQ(U::Rollenname(75), "unknown");
  // Jede Rolle hat einen Namen ausser unknown.
  for (int r = 1; r <= 43; ++r)
    EXPECT_NE(U::Rollenname(U::Rolle(static_cast<AutomationRolle>(r))), "unknown") << r;
}

TEST(AtspiUebersetzung, Zustaende) {
  BarriereKnoten haken;
  haken.Rolle = AutomationRolle::Kontrollkaestchen;
  haken.Muster = M::Toggle;
  haken.Breite = 10;
  haken.Hoehe = 10;
  haken.Umschaltzustand = ToggleState::On;
  auto s = U::Zustand(haken, false);
  EXPECT_TRUE(Bit(s, 41) && Bit(s, 4) && Bit(s, 30) && Bit(s, 25));
  EXPECT_FALSE(Bit(s, 12));
  EXPECT_TRUE(Bit(U::Zustand(haken, true), 12));
  // Indeterminate is not a kind of checked: bit 32 replaces bit 4, while bit 41 stays because the
  // node still has the Toggle pattern.
  haken.Umschaltzustand = ToggleState::Indeterminate;
  s = U::Zustand(haken, false);
  EXPECT_TRUE(Bit(s, 41) && Bit(s, 32));
  EXPECT_FALSE(Bit(s, 4));

  // Having the ExpandCollapse pattern is not enough: a LeafNode gets neither bit 9 nor an action.
  // Once Expanded, the same node has bits 9 and 10 and offers only the opposite step, collapse.
  BarriereKnoten blatt;
  blatt.Muster = M::ExpandCollapse;
  blatt.Klappzustand = ExpandCollapseState::LeafNode;
  EXPECT_FALSE(Bit(U::Zustand(blatt, false), 9));
  EXPECT_TRUE(U::Aktionen(blatt).empty());
  blatt.Klappzustand = ExpandCollapseState::Expanded;
  s = U::Zustand(blatt, false);
  EXPECT_TRUE(Bit(s, 9) && Bit(s, 10) && !Bit(s, 5));
  ASSERT_EQ(U::Aktionen(blatt).size(), 1u);
  EXPECT_EQ(U::Aktionen(blatt)[0].first, "collapse");

  BarriereKnoten feld;
  feld.Muster = M::Text | M::Value;
  feld.WertNurLesen = true;
  s = U::Zustand(feld, false);
  EXPECT_TRUE(Bit(s, 43) && Bit(s, 26));
  EXPECT_FALSE(Bit(s, 7) || Bit(s, 30));
  feld.WertNurLesen = false;
  // Mehrzeilig trades bit 26 for bit 17, and dropping WertNurLesen brings bit 7.
  feld.Zustand = Z::Mehrzeilig;
  s = U::Zustand(feld, false);
  EXPECT_TRUE(Bit(s, 7) && Bit(s, 17) && !Bit(s, 26));

  BarriereKnoten dialog;
  dialog.Rolle = AutomationRolle::Dialog;
  dialog.Hilfetext = "Hilfe";
  s = U::Zustand(dialog, false);
  EXPECT_TRUE(Bit(s, 1) && Bit(s, 16) && Bit(s, 13));
}

TEST(AtspiUebersetzung, SchnittstellenEinesKennwortfelds) {
  BarriereKnoten k;
  k.Muster = M::Value;
  k.Kennwort = true;
  const auto s = U::Schnittstellen(k);
  // The vectors are compared whole, so order counts as well as content. A password held only as a
  // Value still appears as text.
  EXPECT_EQ(s, (std::vector<std::string_view>{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component",
                                              "org.a11y.atspi.Text", "org.a11y.atspi.EditableText"}));
  k.Muster = M::Invoke | M::RangeValue | M::Selection | M::Table | M::TableItem;
  EXPECT_EQ(U::Schnittstellen(k).size(), 7u);
}

// Was einen Text zum Lesen und Bearbeiten hat: Textmuster und Werte als Text, Bereiche nicht; ein
// schreibbarer Wert ist EDITABLE, ein nur lesbarer READ_ONLY.
TEST(AtspiUebersetzung, TextUndBearbeitbarkeitNachMuster) {
  const struct Fall {
    const char* Was;
    M Muster;
    bool NurLesen;
    bool Text, Bearbeitbar;
  } faelle[] = {
      {"Zelle", M::Value | M::TableItem | M::GridItem | M::SelectionItem, false, true, true},
      {"Zelle nur lesbar", M::Value | M::TableItem | M::GridItem, true, true, false},
      {"Wähler", M::Value | M::ExpandCollapse, false, true, true},
      {"Textfeld", M::Text | M::Value, false, true, true},
      {"Bereich mit Text", M::Value | M::RangeValue, false, false, false},
      {"Knopf", M::Invoke, false, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Was);
    BarriereKnoten k;
    k.Muster = f.Muster;
    k.WertNurLesen = f.NurLesen;
    const auto s = U::Schnittstellen(k);
    const auto hat = [&](std::string_view n) { return std::find(s.begin(), s.end(), n) != s.end(); };
    EXPECT_EQ(U::HatText(k), f.Text);
    EXPECT_EQ(hat("org.a11y.atspi.Text"), f.Text);
    // EditableText goes with having text, not with being writable: the read-only cell offers the
    // interface too, and only bits 7 and 43 tell it apart from a writable one.
    EXPECT_EQ(hat("org.a11y.atspi.EditableText"), f.Text);
    const auto z = U::Zustand(k, false);
    EXPECT_EQ(Bit(z, 7), f.Bearbeitbar);
    EXPECT_EQ(Bit(z, 43), f.NurLesen);
  }
}

TEST(AtspiUebersetzung, Attribute) {
  BarriereKnoten k;
  k.Id = 9;
  k.Rolle = AutomationRolle::Tabellenzelle;
  // Row and column count from 0 in the node but from 1 in the attributes, so 2 and 0 become 3 and
  // 1.
  k.Zeile = 2;
  k.Spalte = 0;
  k.Live = AutomationLiveSetting::Polite;
  const std::vector<U::Paar> erwartet{
      {"toolkit", "Velmor.UI"}, {"id", "k9"}, {"rowindex", "3"}, {"colindex", "1"}, {"live", "polite"}};
  EXPECT_EQ(U::Attribute(k), erwartet);
  k = {};
  k.Rolle = AutomationRolle::Suchfeld;
  EXPECT_EQ(U::Attribute(k).back(), (U::Paar{"xml-roles", "searchbox"}));
}

TEST(AtspiUebersetzung, Textattribute) {
  Textattributsatz s;
  s.Familie = "DejaVu Sans";
  s.Gewicht = 700;
  s.Kursiv = true;
  s.Lage = 2;
  // The first component is absent from the expected result; the other three are scaled so that 255
  // becomes 65535 (255 * 257).
  s.Vordergrund = graphics::Color{255, 255, 0, 0};
  const struct {
    // Points are three quarters of the pixel size: 15 * 0.75 = 11.25. Trailing zeros are dropped,
    // so 16 gives 12 and not 12.00.
    double Pixel;
    std::string Punkte;
  } groessen[] = {{16, "12"}, {15, "11.25"}, {14, "10.5"}, {0, "0"}};
  for (const auto& g : groessen) {
    s.Groesse = g.Pixel;
    const auto a = U::Textattribute(s);
    ASSERT_GE(a.size(), 2u);
    EXPECT_EQ(a[1], (U::Paar{"size", g.Punkte}));
  }
  // With NaN the size pair is left out entirely, whereas 0 above is still written as 0.
  s.Groesse = std::numeric_limits<double>::quiet_NaN();
  const std::vector<U::Paar> erwartet{
      {"family-name", "DejaVu Sans"}, {"weight", "700"},          {"style", "italic"},
      {"underline", "none"},          {"strikethrough", "false"}, {"text-position", "sub"},
      {"fg-color", "65535,0,0"}};
  EXPECT_EQ(U::Textattribute(s), erwartet);
}

TEST(AtspiUebersetzung, Ausdehnung) {
  const graphics::Rect r{10.5, 20, 30, 40};
  // Type 0 scales and then adds the window origin: 10.5 * 1.5 + 100 = 115.75, rounded 116, and 20
  // * 1.5 + 50 = 80. Type 1 leaves the origin out.
  EXPECT_EQ(U::Ausdehnung(0, 100, 50, r, 1.5, 0, 0), (U::Rechteck4{116, 80, 45, 60}));
  EXPECT_EQ(U::Ausdehnung(1, 100, 50, r, 1.5, 0, 0), (U::Rechteck4{16, 30, 45, 60}));
  // Type 2 subtracts the last two arguments before scaling: (10.5 - 4) * 1.5 = 9.75, rounded 10,
  // and (20 - 8) * 1.5 = 18. Subtracting after scaling would give 12 and 22.
  EXPECT_EQ(U::Ausdehnung(2, 100, 50, r, 1.5, 4, 8), (U::Rechteck4{10, 18, 45, 60}));
  EXPECT_EQ(U::Ausdehnung(0, 100, 50, {10, 20, 30, 40}, 2, 0, 0), (U::Rechteck4{120, 90, 60, 80}));
  for (std::uint32_t art : {0u, 1u, 2u})
    EXPECT_EQ(U::Ausdehnung(art, 100, 50, {10, 20, 0, 40}, 1, 0, 0), U::Rechteck4{});
  // Halbe Werte zur geraden Nachbarzahl; Riesen bleiben im Bereich.
  EXPECT_EQ(U::Ausdehnung(1, 0, 0, {0.5, 1.5, 2.5, 1e300}, 1, 0, 0), (U::Rechteck4{0, 2, 2, 2147483647}));
}

TEST(AtspiUebersetzung, Versaetze) {
  const std::u16string t = u"a\U0001F600b";  // vier Einheiten
  // The units are a, high surrogate, low surrogate, b. Offset 3 lies behind a and the emoji, hence
  // 2; offset 2 falls inside the pair and still counts the emoji as whole. Offsets below 0 or past
  // the end are clamped.
  EXPECT_EQ(U::ZuUnicode(t, 3), 2);
  EXPECT_EQ(U::ZuUnicode(t, 2), 2);
  EXPECT_EQ(U::ZuUnicode(t, -4), 0);
  EXPECT_EQ(U::ZuUnicode(t, 99), 3);
  EXPECT_EQ(U::ZuUtf16(t, 2), 3);
  EXPECT_EQ(U::ZuUtf16(t, 9), 4);
  EXPECT_EQ(U::ZuUtf16(t, 0), 0);
  // The step is in units: 2 from the start of a pair, but 1 from its second half, as that half
  // alone begins no pair.
  EXPECT_EQ(U::Schritt(t, 1), 2);
  EXPECT_EQ(U::Schritt(t, 2), 1);
  // Einzelne Surrogate zählen je einen Codepunkt.
  const std::u16string kaputt{u'x', static_cast<char16_t>(0xDC00), static_cast<char16_t>(0xD800)};
  // The low surrogate stands before the high one, so they form no pair and the three units count
  // separately; in the other order the result would be 2.
  EXPECT_EQ(U::ZuUnicode(kaputt, 3), 3);
  EXPECT_EQ(U::ZuUtf16(kaputt, 3), 3);
  // Hin und zurück für jeden Codepunktversatz.
  for (std::int32_t i = 0; i <= 3; ++i)
    EXPECT_EQ(U::ZuUnicode(t, U::ZuUtf16(t, i)), i);
}

TEST(AtspiUebersetzung, Signale) {
  BarriereKnoten feld;
  feld.Id = 5;
  feld.Muster = M::Text;
  feld.Wert = "h\xC3\xA4\xF0\x9F\x98\x80";  // drei Codepunkte, vier UTF-16-Einheiten
  feld.Text.Caret = 4;
  feld.Zustand = Z::Aktiv;
  BarriereKnoten wurzel;
  wurzel.Id = 1;
  wurzel.Kinder = {5};
  feld.Eltern = 1;
  BarriereStand stand({feld, wurzel}, 1, 5, false);

  std::vector<AtspiSignal> l;
  // Node 7 is not in the Stand, so the signal comes from node 1, the root, and carries 7 as its
  // last value.
  U::Signale(stand, Ereignis(BarriereEreignisArt::Entfernt, 7), l);
  U::Signale(stand, Ereignis(BarriereEreignisArt::KinderGeaendert, 5), l);
  U::Signale(stand, Ereignis(BarriereEreignisArt::FokusGeaendert, 5), l);
  U::Signale(stand, {BarriereEreignisArt::Meldung, 5, {}, "Fertig", AutomationLiveSetting::Assertive}, l);
  const std::string o = "org.a11y.atspi.Event.Object";
  std::vector<AtspiSignal> erwartet{
      {o, "ChildrenChanged", "remove", std::nullopt, 1, -1, 7},
      {o, "ChildrenChanged", "add", std::nullopt, 5, -1, 0},
      {o, "StateChanged", "focused", std::nullopt, 5, 1, 0},
      {"org.a11y.atspi.Event.Focus", "Focus", "", std::nullopt, 5, 0, 0},
      {o, "Announcement", "", "Fertig", 5, 2, 0},
  };
  // Signale appends to l, so this one comparison also checks the order across the four calls; the
  // focus change accounts for two of the five entries.
  EXPECT_EQ(l, erwartet);

  l.clear();
  using E = BarriereEigenschaft;
  // Wert and Text changing together yield a single TextChanged. Its 3 is the length in code
  // points, and the caret, 4 in UTF-16 units, is likewise sent as 3.
  U::Signale(
      stand,
      Ereignis(BarriereEreignisArt::EigenschaftGeaendert, 5, E::Wert | E::Text | E::Zustand | E::Rolle), l);
  erwartet = {
      {o, "StateChanged", "selected", std::nullopt, 5, 0, 0},
      {o, "StateChanged", "enabled", std::nullopt, 5, 1, 0},
      {o, "TextChanged", "insert", feld.Wert, 5, 0, 3},
      {o, "TextCaretMoved", "", std::nullopt, 5, 3, 0},
  };
  EXPECT_EQ(l, erwartet);

  // Kein Knoten mehr, oder ein Kennwort: nichts über den Text.
  l.clear();
  U::Signale(stand, Ereignis(BarriereEreignisArt::EigenschaftGeaendert, 99, E::Name), l);
  EXPECT_TRUE(l.empty());
  // stand holds copies of the nodes, so changing feld does not reach it and a second BarriereStand
  // is built.
  feld.Kennwort = true;
  BarriereStand geheim({feld, wurzel}, 2, 5, false);
  U::Signale(geheim, Ereignis(BarriereEreignisArt::EigenschaftGeaendert, 5, E::Wert), l);
  EXPECT_TRUE(l.empty());
}

}  // namespace
}  // namespace velmor::ui
