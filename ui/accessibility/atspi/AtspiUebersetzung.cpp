/*
 * Translates accessibility nodes and tree events into the numbers, names and strings that AT-SPI
 * expects, and object paths back into node ids. The results depend on the arguments and on two
 * constant tables, so no call order is needed. Several methods lean on each other: the state bits
 * and the interface list both ask HatText, and the interface list asks Aktionen whether there is
 * anything to do. Text offsets go through Schritt, because the tree counts UTF-16 units while the
 * bus counts whole characters. Signale appends one or more bus signals per handled event to the
 * caller's list.
 */
#include "ui/accessibility/atspi/AtspiUebersetzung.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Utf.h"

namespace velmor::ui {

namespace {

using M = BarriereMuster;
using Z = AutomationZustand;

// Die Zustandsnummern von AT-SPI.
enum : int {
  kActive = 1,
  kChecked = 4,
  kCollapsed = 5,
  kEditable = 7,
  kEnabled = 8,
  kExpandable = 9,
  kExpanded = 10,
  kFocusable = 11,
  kFocused = 12,
  kHasTooltip = 13,
  kHorizontal = 14,
  kModal = 16,
  kMultiLine = 17,
  kMultiselectable = 18,
  kSelectable = 22,
  kSelected = 23,
  kSensitive = 24,
  kShowing = 25,
  kSingleLine = 26,
  kVertical = 29,
  kVisible = 30,
  kIndeterminate = 32,
  kCheckable = 41,
  kHasPopup = 42,
  kReadOnly = 43,
};

struct Rollenzeile {
  std::uint32_t Nummer;
  std::string_view Name;
};

// Je AutomationRolle in ihrer Reihenfolge.
constexpr std::uint32_t kRollen[] = {67, 23, 39, 29, 43, 7,  44, 79, 31,  32, 65, 91, 37, 33, 35,
                                     48, 51, 42, 27, 64, 11, 62, 62, 52,  38, 34, 50, 49, 40, 55,
                                     90, 56, 57, 88, 50, 16, 5,  12, 129, 79, 39, 63, 54, 101};

// Each number used in kRollen has a row here. A number added there without a row would be
// announced as "unknown". The search is linear, so the ascending order is only for reading.
constexpr Rollenzeile kRollennamen[] = {
    {5, "calendar"},
    {7, "check box"},
    {11, "combo box"},
    {12, "date editor"},
    {16, "dialog"},
    {23, "frame"},
    {27, "image"},
    {29, "label"},
    {31, "list"},
    {32, "list item"},
    {33, "menu"},
    {34, "menu bar"},
    {35, "menu item"},
    {37, "page tab"},
    {38, "page tab list"},
    {39, "panel"},
    {40, "password text"},
    {42, "progress bar"},
    {43, "push button"},
    {44, "radio button"},
    {48, "scroll bar"},
    {49, "scroll pane"},
    {50, "separator"},
    {51, "slider"},
    {52, "spin button"},
    {54, "status bar"},
    {55, "table"},
    {56, "table cell"},
    {57, "table column header"},
    {62, "toggle button"},
    {63, "tool bar"},
    {64, "tool tip"},
    {65, "tree"},
    {67, "unknown"},
    {79, "entry"},
    {88, "link"},
    {90, "table row"},
    {91, "tree item"},
    {101, "notification"},
    {129, "push button menu"},
};

// 24 characters hold even the smallest 64-bit value, which takes 20 with its sign. to_chars writes
// no terminator, so the string is built from the end pointer.
std::string Zahl(std::int64_t v) {
  char puffer[24];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v);
  (void)fehler;
  return std::string(puffer, ende);
}

bool Hoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool Tief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// True for a read-only node: either the state says so, or it has the Value pattern and its value
// is marked read-only. WertNurLesen without that pattern is ignored.
bool Lesbar(const BarriereKnoten& k) noexcept {
  return Hat(k.Zustand, Z::Schreibgeschuetzt) || (Hat(k.Muster, M::Value) && k.WertNurLesen);
}

}  // namespace

std::string AtspiUebersetzung::Pfad(std::int32_t id) {
  // -1 stands for the application root, and Kennung maps the root path back to -1. Positive ids
  // survive the round trip too; 0 does not, since Kennung uses it for "no object".
  if (id == -1)
    return std::string(kWurzelpfad);
  return std::string(kKnotenpfad) + Zahl(id);
}

// Returns -1 for the root, a positive id for a node, and 0 for a missing or malformed path.
// Callers must treat 0 as not found.
std::int32_t AtspiUebersetzung::Kennung(std::optional<std::string_view> pfad) noexcept {
  if (!pfad)
    return 0;
  const std::string_view p = *pfad;
  if (p == kWurzelpfad)
    return -1;
  // Requires one to ten characters after the prefix. Ten digits stay below 10^10, so the 64-bit
  // accumulation below cannot overflow whatever the caller sends.
  if (p.size() <= kKnotenpfad.size() || p.size() > kKnotenpfad.size() + 10 || !p.starts_with(kKnotenpfad))
    return 0;
  const std::string_view rest = p.substr(kKnotenpfad.size());
  std::int64_t wert = 0;
  for (char c : rest) {
    if (c < '0' || c > '9')
      return 0;
    wert = wert * 10 + (c - '0');
  }
  // Ten digits can still exceed the id range: 2147483648 passes the length test and is turned down
  // here. Zero is refused as well, while leading zeros are accepted, so "007" yields 7.
  if (wert <= 0 || wert > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(wert);
}

std::uint32_t AtspiUebersetzung::Rolle(AutomationRolle rolle) noexcept {
  // The role is the index into kRollen, so a new enum value needs its entry at the same position.
  // Values past the end, or negative ones that wrap to a huge index, become 67, "unknown".
  const auto i = static_cast<std::size_t>(rolle);
  return i < std::size(kRollen) ? kRollen[i] : 67;
}

std::string_view AtspiUebersetzung::Rollenname(std::uint32_t rolle) noexcept {
  for (const auto& z : kRollennamen)
    if (z.Nummer == rolle)
      return z.Name;
  return "unknown";
}

std::uint64_t AtspiUebersetzung::Zustand(const BarriereKnoten& k, bool fokussiert) noexcept {
  std::uint64_t s = 0;
  // The constants are bit positions, not masks. The 64-bit one matters, because kIndeterminate and
  // others sit at 32 or above, where shifting a plain int would be undefined.
  auto setze = [&s](int bit) { s |= std::uint64_t{1} << bit; };
  const bool text = Hat(k.Muster, M::Text);
  if (k.Breite > 0 && k.Hoehe > 0) {
    setze(kVisible);
    setze(kShowing);
  }
  if (Hat(k.Zustand, Z::Aktiv)) {
    setze(kEnabled);
    setze(kSensitive);
  }
  if (Hat(k.Zustand, Z::Fokussierbar))
    setze(kFocusable);
  // The caller can report focus that the node's own state does not carry; either source is enough.
  if (Hat(k.Zustand, Z::Fokussiert) || fokussiert)
    setze(kFocused);
  if (Hat(k.Zustand, Z::Ausgewaehlt))
    setze(kSelected);
  if (Hat(k.Muster, M::SelectionItem))
    setze(kSelectable);
  // Checked has two independent sources: the toggle state, which counts only with the Toggle
  // pattern, and the Angekreuzt flag below, which works without it.
  if (Hat(k.Muster, M::Toggle)) {
    setze(kCheckable);
    if (k.Umschaltzustand == ToggleState::On)
      setze(kChecked);
  }
  if (Hat(k.Zustand, Z::Angekreuzt))
    setze(kChecked);
  if (Hat(k.Zustand, Z::Unbestimmt) || k.Umschaltzustand == ToggleState::Indeterminate)
    setze(kIndeterminate);
  // A leaf has nothing to open, so it gets none of the three bits. Otherwise expandable comes with
  // exactly one of expanded or collapsed; Aktionen applies the same leaf test.
  if (Hat(k.Muster, M::ExpandCollapse) && k.Klappzustand != ExpandCollapseState::LeafNode) {
    setze(kExpandable);
    setze(k.Klappzustand == ExpandCollapseState::Expanded ? kExpanded : kCollapsed);
  }
  // Read-only wins over editable, so the two bits are never set together, even if the node carries
  // the Editierbar flag.
  if (Lesbar(k))
    setze(kReadOnly);
  else if (Hat(k.Zustand, Z::Editierbar) || HatText(k))
    setze(kEditable);
  // Uses the Text pattern itself rather than HatText, so a node with only a Value pattern gets
  // neither line bit.
  if (text)
    setze(Hat(k.Zustand, Z::Mehrzeilig) ? kMultiLine : kSingleLine);
  if (Hat(k.Zustand, Z::Mehrfachauswahl) || k.Mehrfachauswahl)
    setze(kMultiselectable);
  if (Hat(k.Zustand, Z::HatPopup))
    setze(kHasPopup);
  if (!k.Hilfetext.empty())
    setze(kHasTooltip);
  if (k.Rolle == AutomationRolle::Fenster || k.Rolle == AutomationRolle::Dialog)
    setze(kActive);
  if (k.Rolle == AutomationRolle::Dialog)
    setze(kModal);
  switch (k.TeilerAusrichtung()) {
    case AutomationOrientation::Vertical:
      setze(kVertical);
      break;
    case AutomationOrientation::Horizontal:
      setze(kHorizontal);
      break;
    case AutomationOrientation::None:
      break;
  }
  return s;
}

std::vector<std::string_view> AtspiUebersetzung::Schnittstellen(const BarriereKnoten& k) {
  std::vector<std::string_view> s{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
  // Offered only when at least one action exists; an ExpandCollapse leaf with no other action
  // pattern therefore has no Action interface.
  if (!Aktionen(k).empty())
    s.emplace_back("org.a11y.atspi.Action");
  if (Hat(k.Muster, M::RangeValue))
    s.emplace_back("org.a11y.atspi.Value");
  // HatText already covers a Value without a range. The second half adds password nodes that carry
  // both Value and RangeValue.
  if (HatText(k) || (Hat(k.Muster, M::Value) && k.Kennwort)) {
    s.emplace_back("org.a11y.atspi.Text");
    s.emplace_back("org.a11y.atspi.EditableText");
  }
  if (Hat(k.Muster, M::Selection))
    s.emplace_back("org.a11y.atspi.Selection");
  if (Hat(k.Muster, M::Table))
    s.emplace_back("org.a11y.atspi.Table");
  if (Hat(k.Muster, M::TableItem))
    s.emplace_back("org.a11y.atspi.TableCell");
  return s;
}

bool AtspiUebersetzung::HatText(const BarriereKnoten& k) noexcept {
  // A value that belongs to a range, as on a slider, is a number and not text, unless the node
  // also has the Text pattern.
  return Hat(k.Muster, M::Text) || (Hat(k.Muster, M::Value) && !Hat(k.Muster, M::RangeValue));
}

// AT-SPI clients address actions by their index, so the order of these tests matters. For a node
// with Invoke and ExpandCollapse, "click" is 0 and "expand" is 1; once opened, "collapse" takes
// over index 1 and later entries keep their places.
std::vector<AtspiUebersetzung::Aktion> AtspiUebersetzung::Aktionen(const BarriereKnoten& k) {
  std::vector<Aktion> a;
  if (Hat(k.Muster, M::Invoke))
    a.emplace_back("click", BarriereAktion::Ausloesen);
  if (Hat(k.Muster, M::Toggle))
    a.emplace_back("toggle", BarriereAktion::Umschalten);
  if (Hat(k.Muster, M::ExpandCollapse) && k.Klappzustand != ExpandCollapseState::LeafNode) {
    if (k.Klappzustand == ExpandCollapseState::Expanded)
      a.emplace_back("collapse", BarriereAktion::Zuklappen);
    else
      a.emplace_back("expand", BarriereAktion::Aufklappen);
  }
  if (Hat(k.Muster, M::SelectionItem))
    a.emplace_back("select", BarriereAktion::Waehlen);
  if (Hat(k.Muster, M::ScrollItem))
    a.emplace_back("scroll into view", BarriereAktion::InSichtRollen);
  return a;
}

std::vector<AtspiUebersetzung::Paar> AtspiUebersetzung::Attribute(const BarriereKnoten& k) {
  using R = AutomationRolle;
  std::vector<Paar> a;
  a.emplace_back("toolkit", "Velmor.UI");
  a.emplace_back("id", "k" + Zahl(k.Id));
  // Zero or less means not set for level, position and set size, and the attribute is then left
  // out instead of being sent as 0.
  if (k.Ebene > 0)
    a.emplace_back("level", Zahl(k.Ebene));
  if (k.Stelle > 0)
    a.emplace_back("posinset", Zahl(k.Stelle));
  if (k.Satzgroesse > 0)
    a.emplace_back("setsize", Zahl(k.Satzgroesse));
  // Stelle already counts from one, while Zeile counts from zero and needs the added one: Zeile 0
  // gives "1". Widening to 64 bits first keeps the largest index from overflowing. A table row
  // without a Stelle falls through to Zeile.
  if (k.Rolle == R::Tabellenzeile && k.Stelle > 0)
    a.emplace_back("rowindex", Zahl(k.Stelle));
  else if (k.Zeile >= 0)
    a.emplace_back("rowindex", Zahl(std::int64_t{k.Zeile} + 1));
  // Cells use the zero-based Spalte plus one, headers their one-based Stelle, so a cell with
  // Spalte 2 matches the header at position 3.
  if (k.Rolle == R::Tabellenzelle && k.Spalte >= 0)
    a.emplace_back("colindex", Zahl(std::int64_t{k.Spalte} + 1));
  else if (k.Rolle == R::Spaltenkopf && k.Stelle > 0)
    a.emplace_back("colindex", Zahl(k.Stelle));
  if (k.Zeilen > 0)
    a.emplace_back("rowcount", Zahl(k.Zeilen));
  if (k.Rolle == R::Tabelle && k.Spalten > 0)
    a.emplace_back("colcount", Zahl(k.Spalten));
  if (k.Live == AutomationLiveSetting::Assertive)
    a.emplace_back("live", "assertive");
  else if (k.Live == AutomationLiveSetting::Polite)
    a.emplace_back("live", "polite");
  if (k.Rolle == R::Suchfeld)
    a.emplace_back("xml-roles", "searchbox");
  else if (k.Rolle == R::Optionsgruppe)
    a.emplace_back("xml-roles", "radiogroup");
  return a;
}

std::vector<AtspiUebersetzung::Paar> AtspiUebersetzung::Textattribute(const Textattributsatz& s) {
  std::vector<Paar> a;
  a.emplace_back("family-name", s.Familie);
  // An infinite or NaN size yields no "size" entry at all. Otherwise the size is scaled by 72/96:
  // 14 becomes 10.5, is written as "10.50" and trimmed to "10.5"; 16 ends as "12".
  if (std::isfinite(s.Groesse)) {
    char puffer[64];
    auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, s.Groesse * 72 / 96, std::chars_format::fixed, 2);
    // A huge size does not fit the buffer in fixed notation; to_chars then reports an error and
    // "0" is sent.
    std::string text = fehler == std::errc() ? std::string(puffer, ende) : std::string("0");
    // "0.##": Nullen am Ende und ein leerer Bruchteil fallen weg.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0')
        text.pop_back();
      if (text.back() == '.')
        text.pop_back();
    }
    // A tiny negative size such as -0.001 is written as "-0.00" and trimmed to "-0"; the sign is
    // dropped here.
    if (text == "-0")
      text = "0";
    a.emplace_back("size", std::move(text));
  }
  a.emplace_back("weight", Zahl(s.Gewicht));
  a.emplace_back("style", s.Kursiv ? "italic" : "normal");
  a.emplace_back("underline", s.Unterstrichen ? "single" : "none");
  a.emplace_back("strikethrough", s.Durchgestrichen ? "true" : "false");
  a.emplace_back("text-position", s.Lage == 1 ? "super" : s.Lage == 2 ? "sub" : "baseline");
  auto farbe = [](const graphics::Color& c) {
    // Multiplying by 257 spreads 0 to 255 evenly over 0 to 65535, so full intensity stays full:
    // 255 * 257 = 65535.
    return Zahl(c.R * 257) + "," + Zahl(c.G * 257) + "," + Zahl(c.B * 257);
  };
  if (s.Vordergrund)
    a.emplace_back("fg-color", farbe(*s.Vordergrund));
  if (s.Hintergrund)
    a.emplace_back("bg-color", farbe(*s.Hintergrund));
  return a;
}

// Rounds and saturates. The limits are tested before the cast, since converting an out-of-range
// double to an integer is undefined. 2.5 gives 2 and 3.5 gives 4.
std::int32_t AtspiUebersetzung::Runde(double v) noexcept {
  if (!std::isfinite(v))
    return 0;
  const double r = std::nearbyint(v);  // die Standardrundung: halbe Werte zur geraden Zahl
  if (r >= 2147483647.0)
    return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// With X = 10, scale 1.5, window origin 100 and parent X = 4, the result is 115 for koordinaten 0
// (screen), 9 for 2 (relative to the parent) and 15 otherwise (relative to the window). The origin
// is added after scaling, so it must already be in device pixels; the parent offset is subtracted
// before, in the units of r.
AtspiUebersetzung::Rechteck4 AtspiUebersetzung::Ausdehnung(std::uint32_t koordinaten, std::int32_t ursprungX,
                                                           std::int32_t ursprungY, const graphics::Rect& r,
                                                           double skala, double elternX,
                                                           double elternY) noexcept {
  // Written as a negated comparison so that NaN also ends in the empty rectangle, just like zero
  // or negative sizes.
  if (!(r.Width > 0) || !(r.Height > 0))
    return {};
  auto plus = [](std::int32_t a, std::int32_t b) {
    // Adds in 64 bits and clamps, because Runde may already return the int32 limit.
    const std::int64_t s = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
  };
  Rechteck4 e;
  if (koordinaten == 0) {
    e.X = plus(Runde(r.X * skala), ursprungX);
    e.Y = plus(Runde(r.Y * skala), ursprungY);
  } else if (koordinaten == 2) {
    e.X = Runde((r.X - elternX) * skala);
    e.Y = Runde((r.Y - elternY) * skala);
  } else {
    e.X = Runde(r.X * skala);
    e.Y = Runde(r.Y * skala);
  }
  e.Breite = Runde(r.Width * skala);
  e.Hoehe = Runde(r.Height * skala);
  return e;
}

// Length in UTF-16 units of the character at index: 2 only for a high surrogate directly followed
// by a low one. A lone surrogate counts as one character, so loops always advance. The index must
// not be negative; the callers below start at 0 and step forward.
std::int32_t AtspiUebersetzung::Schritt(std::u16string_view text, std::int32_t index) noexcept {
  const auto i = static_cast<std::size_t>(index);
  return i + 1 < text.size() && Hoch(text[i]) && Tief(text[i + 1]) ? 2 : 1;
}

// Counts the characters that begin before index, which is clamped to the text. For "a", a
// surrogate pair and "b", index 4 gives 3; index 2, in the middle of the pair, gives 2, so the
// pair counts whole.
std::int32_t AtspiUebersetzung::ZuUnicode(std::u16string_view text, std::int32_t index) noexcept {
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
  const std::int32_t ende = std::clamp(index, 0, n);
  std::int32_t zahl = 0;
  for (std::int32_t i = 0; i < ende; i += Schritt(text, i))
    ++zahl;
  return zahl;
}

// The inverse of ZuUnicode: in that same text, 2 characters end at unit 3. A count past the end
// yields the text length, and the result never splits a pair.
std::int32_t AtspiUebersetzung::ZuUtf16(std::u16string_view text, std::int32_t anzahl) noexcept {
  if (anzahl <= 0)
    return 0;
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 0x7FFFFFFF));
  std::int32_t i = 0;
  for (std::int32_t k = 0; k < anzahl && i < n; ++k)
    i += Schritt(text, i);
  return i;
}

void AtspiUebersetzung::Signale(const BarriereStand& stand, const BarriereEreignis& e,
                                std::vector<AtspiSignal>& liste) {
  constexpr std::string_view kObjekt = "org.a11y.atspi.Event.Object";
  // Returns a reference to the entry just appended so that a caller can adjust a field at once.
  // The next push_back may invalidate it, so it must not be kept.
  auto neu = [&](std::string_view name, std::string_view detail, std::optional<std::string> text,
                 std::int32_t d1, std::int32_t d2) -> AtspiSignal& {
    liste.push_back(AtspiSignal{std::string(kObjekt), std::string(name), std::string(detail), std::move(text),
                                e.Id, d1, d2});
    return liste.back();
  };
  using A = BarriereEreignisArt;
  switch (e.Art) {
    case A::Neuaufbau:
    case A::KinderGeaendert:
      neu("ChildrenChanged", "add", std::nullopt, -1, 0);
      return;
    case A::Entfernt:
      // The removed node does not serve as the source; the root sends the signal and the removed
      // id travels in the second number.
      neu("ChildrenChanged", "remove", std::nullopt, -1, e.Id).Quelle = stand.Wurzel().Id;
      return;
    case A::FokusGeaendert:
      // One focus event yields two signals, the state change first and then the separate Focus
      // signal on its own interface.
      neu("StateChanged", "focused", std::nullopt, 1, 0);
      neu("Focus", "", std::nullopt, 0, 0).Schnittstelle = "org.a11y.atspi.Event.Focus";
      return;
    case A::LiveGeaendert:
    case A::Meldung:
      neu("Announcement", "", e.Text, e.Dringlichkeit == AutomationLiveSetting::Assertive ? 2 : 1, 0);
      return;
    case A::EigenschaftGeaendert:
      break;
    default:
      return;
  }
  // Property signals carry current values, so the node must still exist in this stand. If it has
  // gone, nothing is appended.
  const BarriereKnoten* k = stand.Knoten(e.Id);
  if (!k)
    return;
  using E = BarriereEigenschaft;
  // One event can bundle several changed properties; the tests are independent, and each set bit
  // adds its own signals.
  const auto bits = e.Eigenschaften;
  if (Hat(bits, E::Name))
    neu("PropertyChange", "accessible-name", k->Name, 0, 0);
  if (Hat(bits, E::Hilfetext))
    neu("PropertyChange", "accessible-description", k->Hilfetext, 0, 0);
  if (Hat(bits, E::Umschalten))
    neu("StateChanged", k->Umschaltzustand == ToggleState::Indeterminate ? "indeterminate" : "checked",
        std::nullopt, k->Umschaltzustand == ToggleState::Off ? 0 : 1, 0);
  if (Hat(bits, E::Klappen))
    neu("StateChanged", "expanded", std::nullopt, k->Klappzustand == ExpandCollapseState::Expanded ? 1 : 0,
        0);
  // The bit does not tell which state changed, so selected and enabled are both sent with their
  // present values.
  if (Hat(bits, E::Zustand)) {
    neu("StateChanged", "selected", std::nullopt, Hat(k->Zustand, Z::Ausgewaehlt) ? 1 : 0, 0);
    neu("StateChanged", "enabled", std::nullopt, Hat(k->Zustand, Z::Aktiv) ? 1 : 0, 0);
  }
  if (Hat(bits, E::Bereich))
    neu("PropertyChange", "accessible-value", std::nullopt, 0, 0);
  std::u16string wert;
  const bool brauchtWert = Hat(bits, E::Wert) || Hat(bits, E::Text);
  // The conversion walks the whole value, so it is done only when a text length or caret offset is
  // needed.
  if (brauchtWert)
    wert = base::Utf8ZuUtf16(k->Wert);
  // Reports the whole new value as inserted at 0, with its length in characters rather than UTF-16
  // units. Password nodes are left out because the signal would carry their value.
  if (Hat(bits, E::Wert) && Hat(k->Muster, M::Text) && !k->Kennwort)
    neu("TextChanged", "insert", k->Wert, 0, ZuUnicode(wert, static_cast<std::int32_t>(wert.size())));
  // The caret is a UTF-16 offset into the value and is converted to characters; a caret beyond the
  // text is clamped to its end.
  if (Hat(bits, E::Text))
    neu("TextCaretMoved", "", std::nullopt, ZuUnicode(wert, k->Text.Caret), 0);
  if (Hat(bits, E::Auswahl))
    neu("SelectionChanged", "", std::nullopt, 0, 0);
}

}  // namespace velmor::ui
