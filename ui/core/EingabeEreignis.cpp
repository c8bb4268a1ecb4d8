/*
 * Builds and describes the two values passed between host and user interface. Each factory starts
 * from a default event, rejects an unsuitable kind where the caller chooses one, and fills just
 * the fields that belong to that kind, cleaning several of them on the way in. Equality, hash and
 * text form then work on all fields, whatever the kind, so fields that were left alone count with
 * their defaults. The small helpers at the top keep these three in step: Gleich and ZahlHash agree
 * on NaN and zero, while Name and FlaggenName turn enum values into text through tables indexed by
 * number or bit position. The code holds no mutable state, so no call depends on an earlier one.
 */
#include "ui/core/EingabeEreignis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

// The position in this table is the numeric value of Key, so entry 22 must be "D0" because Key::D0
// is 22. A new key needs its name at the matching index; swapping two entries compiles but gives
// both keys the wrong name. A missing entry at the end also compiles and leaves an empty view,
// which Name then shows as a number.
constexpr std::array<std::string_view, kKeyAnzahl> kKeyNamen = {"None",
                                                                "Back",
                                                                "Tab",
                                                                "Enter",
                                                                "Escape",
                                                                "Space",
                                                                "PageUp",
                                                                "PageDown",
                                                                "End",
                                                                "Home",
                                                                "Left",
                                                                "Up",
                                                                "Right",
                                                                "Down",
                                                                "Insert",
                                                                "Delete",
                                                                "PrintScreen",
                                                                "Pause",
                                                                "CapsLock",
                                                                "NumLock",
                                                                "Scroll",
                                                                "Apps",
                                                                "D0",
                                                                "D1",
                                                                "D2",
                                                                "D3",
                                                                "D4",
                                                                "D5",
                                                                "D6",
                                                                "D7",
                                                                "D8",
                                                                "D9",
                                                                "A",
                                                                "B",
                                                                "C",
                                                                "D",
                                                                "E",
                                                                "F",
                                                                "G",
                                                                "H",
                                                                "I",
                                                                "J",
                                                                "K",
                                                                "L",
                                                                "M",
                                                                "N",
                                                                "O",
                                                                "P",
                                                                "Q",
                                                                "R",
                                                                "S",
                                                                "T",
                                                                "U",
                                                                "V",
                                                                "W",
                                                                "X",
                                                                "Y",
                                                                "Z",
                                                                "NumPad0",
                                                                "NumPad1",
                                                                "NumPad2",
                                                                "NumPad3",
                                                                "NumPad4",
                                                                "NumPad5",
                                                                "NumPad6",
                                                                "NumPad7",
                                                                "NumPad8",
                                                                "NumPad9",
                                                                "Multiply",
                                                                "Add",
                                                                "Separator",
                                                                "Subtract",
                                                                "Decimal",
                                                                "Divide",
                                                                "F1",
                                                                "F2",
                                                                "F3",
                                                                "F4",
                                                                "F5",
                                                                "F6",
                                                                "F7",
                                                                "F8",
                                                                "F9",
                                                                "F10",
                                                                "F11",
                                                                "F12",
                                                                "F13",
                                                                "F14",
                                                                "F15",
                                                                "F16",
                                                                "F17",
                                                                "F18",
                                                                "F19",
                                                                "F20",
                                                                "F21",
                                                                "F22",
                                                                "F23",
                                                                "F24",
                                                                "LeftShift",
                                                                "RightShift",
                                                                "LeftCtrl",
                                                                "RightCtrl",
                                                                "LeftAlt",
                                                                "RightAlt",
                                                                "LWin",
                                                                "RWin",
                                                                "OemSemicolon",
                                                                "OemPlus",
                                                                "OemComma",
                                                                "OemMinus",
                                                                "OemPeriod",
                                                                "OemQuestion",
                                                                "OemTilde",
                                                                "OemOpenBrackets",
                                                                "OemPipe",
                                                                "OemCloseBrackets",
                                                                "OemQuotes",
                                                                "Oem8",
                                                                "OemBackslash"};

// Ordered by the values of EingabeArt: index 3 is "ZeigerRad" and index 12 is "Zurueck". The
// literals are padded into columns, so read them row by row when checking an index.
constexpr std::array<std::string_view, 16> kArtNamen = {
    "ZeigerGedrueckt",      "ZeigerBewegt",    "ZeigerLosgelassen", "ZeigerRad",      "ZeigerVerlassen",
    "ZeigerAbgebrochen",    "TasteGedrueckt",  "TasteLosgelassen",  "Text",           "KompositionBeginn",
    "KompositionAenderung", "KompositionEnde", "Zurueck",           "AblageDarueber", "AblageVerlassen",
    "AblageAbgelegt"};

// Shared by all MitgliedsName overloads. N comes from the table itself, so the bound follows when
// a table grows.
template <std::size_t N>
std::string_view Nachschlagen(const std::array<std::string_view, N>& namen, std::uint8_t w) noexcept {
  // An enum with a fixed underlying type may hold a number that has no enumerator, for example
  // after a cast. The comparison keeps such a value from reading past the table and returns an
  // empty view instead, which callers must be ready for.
  return w < N ? namen[w] : std::string_view();
}

// Joins the names of the set bits, lowest bit first, so namen[i] must belong to the flag with
// value 1 << i. For ZeigerTasten the value 5 has bits 0 and 2 set and gives "Links, Mitte".
template <class E, std::size_t N>
std::string FlaggenName(E w, const std::array<std::string_view, N>& namen, std::string_view null) {
  const auto bits = static_cast<std::uint8_t>(w);
  // Zero has no bit for the loop to find, so its name comes in separately; it differs between the
  // enums ("Keine" or "None").
  if (bits == 0)
    return std::string(null);
  std::string text;
  for (std::size_t i = 0; i < N; ++i)
    if (bits & (1u << i)) {
      // Empty text means that no name has been written yet, so the separator goes between names
      // and not in front of the first.
      if (!text.empty())
        text += ", ";
      text += namen[i];
    }
  // Bits beyond the table have no name. One such bit discards the names collected so far and
  // returns the whole value as a number, so that nothing is dropped silently: with five names, 33
  // has bits 0 and 5 set, 33 >> 5 is 1, and the result is the number 33 rather than "Links".
  if (bits >> N)
    return wertart_detail::Zahl(static_cast<std::int64_t>(bits));
  return text;
}

// Ordinary comparison says NaN is unequal to itself, so an event with NaN in one of these numbers
// would not equal its own copy. Two NaNs count as equal here, and +0 equals -0 as usual. ZahlHash
// has to follow the same two rules.
bool Gleich(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

std::string Wahr(bool w) {
  return w ? "True" : "False";
}

// Text for an enum value that never comes out empty: the member name if there is one, otherwise
// the number. EingabeArt 20, for instance, has no table entry and appears as 20.
template <class E>
std::string Name(E w) {
  const std::string_view n = MitgliedsName(w);
  return n.empty() ? wertart_detail::Zahl(static_cast<std::int64_t>(static_cast<std::uint8_t>(w)))
                   : std::string(n);
}

// Folds one more value into a running hash. The old h enters through the shifts as well as the
// xor, so the same values in another order generally give another result. Sums wrap around, which
// is well defined for unsigned types.
void Mische(std::size_t& h, std::size_t w) noexcept {
  h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
// Hashes a number so that whatever Gleich treats as equal gets the same result.
std::size_t ZahlHash(double w) noexcept {
  // NaN has many bit patterns, and std::hash gives no promise that they agree. One fixed result
  // for all of them matches Gleich.
  if (std::isnan(w))
    return 0x7FF8;
  return std::hash<double>{}(w == 0 ? 0.0 : w);  // +0 und -0 sind gleich
}

// Accepts 0 to 0x10FFFF except the surrogate range 0xD800 to 0xDFFF, which UTF-16 reserves for
// halves of pairs. So 0xD7FF and 0xE000 pass, while 0xD800, 0x110000 and -1 do not.
bool IstSkalarwert(std::int64_t cp) noexcept {
  return cp >= 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

// The view refers to string literals, so it stays valid for the whole run and needs no copy.
std::string_view MitgliedsName(EingabeArt w) noexcept {
  return Nachschlagen(kArtNamen, static_cast<std::uint8_t>(w));
}
std::string_view MitgliedsName(ZeigerArt w) noexcept {
  static constexpr std::array<std::string_view, 3> namen = {"Maus", "Touch", "Stift"};
  return Nachschlagen(namen, static_cast<std::uint8_t>(w));
}
// Key values from kKeyAnzahl upward give an empty view.
std::string_view MitgliedsName(Key w) noexcept {
  return Nachschlagen(kKeyNamen, static_cast<std::uint8_t>(w));
}
// The order must follow the values of Tastaturart, where "Text" is 0 and "Keine" is 1; the empty
// choice is not the first one here.
std::string_view MitgliedsName(Tastaturart w) noexcept {
  static constexpr std::array<std::string_view, 9> namen = {
      "Text", "Keine", "Ziffern", "Zahl", "Dezimalzahl", "Telefon", "EMail", "Url", "Suche"};
  return Nachschlagen(namen, static_cast<std::uint8_t>(w));
}
std::string_view MitgliedsName(Eingabeaktion w) noexcept {
  static constexpr std::array<std::string_view, 6> namen = {"Standard", "Fertig", "Weiter",
                                                            "Los",      "Suchen", "Senden"};
  return Nachschlagen(namen, static_cast<std::uint8_t>(w));
}
// Entry i names the flag 1 << i: "Links" is 1, "Mitte" is 4, "X2" is 16.
std::string FlaggenText(ZeigerTasten w) {
  static constexpr std::array<std::string_view, 5> namen = {"Links", "Rechts", "Mitte", "X1", "X2"};
  return FlaggenName(w, namen, "Keine");
}
// Control (2) and Shift (4) together give "Control, Shift"; the order follows the bits and not the
// order in which keys went down.
std::string FlaggenText(ModifierKeys w) {
  static constexpr std::array<std::string_view, 4> namen = {"Alt", "Control", "Shift", "Windows"};
  return FlaggenName(w, namen, "None");
}
// All has to be tested first. Its value 7 is also Copy, Move and Link combined, so FlaggenName
// would otherwise write "Copy, Move, Link".
std::string FlaggenText(DragDropEffects w) {
  if (w == DragDropEffects::All)
    return "All";
  static constexpr std::array<std::string_view, 3> namen = {"Copy", "Move", "Link"};
  return FlaggenName(w, namen, "None");
}

// ---- Fabriken ----------------------------------------------------------------------------------

EingabeEreignis EingabeEreignis::Zeiger(EingabeArt art, std::uint32_t zeigerId,
                                        ::velmor::ui::ZeigerArt zeigerArt, ZeigerTasten tasten,
                                        ZeigerTasten geaendert, ModifierKeys modifikatoren, std::int64_t zeit,
                                        double x, double y, float druck) {
  // Admits kinds 0, 1, 2, 4 and 5. Number 3 lies inside the pointer range but is the wheel, whose
  // deltas this factory has no parameters for. The check runs before anything is built, so a wrong
  // kind produces an exception and no half-filled event.
  const auto a = static_cast<std::uint8_t>(art);
  if (a > 5 || a == 3)
    throw base::ArgumentBereichFehler("Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad).", "art",
                                      std::to_string(a));
  EingabeEreignis e;
  e.Art = art;
  e.ZeigerId = zeigerId;
  e.ZeigerArt = zeigerArt;
  e.Tasten = tasten;
  e.GeaenderteTaste = geaendert;
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  // The coordinates are stored as given. Unlike pressure and wheel deltas they are not clamped, so
  // negative or non-finite values reach the reader.
  e.Position = graphics::Point{x, y};
  // NaN needs its own branch because std::clamp works by comparisons, all of which are false for
  // NaN, and would hand it through. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
  e.Druck = std::isnan(druck) ? 0.0f : std::clamp(druck, 0.0f, 1.0f);
  return e;
}

double EingabeEreignis::KlemmeRad(double wert) noexcept {
  // This test must precede the clamp: an infinite delta would otherwise turn into a full 100 and
  // NaN would pass unchanged. Finite values keep their sign, so -250 becomes -100.
  if (!std::isfinite(wert))
    return 0;
  return std::clamp(wert, -100.0, 100.0);
}

// Takes no kind, so there is nothing to reject. Pressed buttons and pressure are not parameters
// either and keep their defaults, Keine and 0.
EingabeEreignis EingabeEreignis::Rad(std::uint32_t zeigerId, ModifierKeys modifikatoren, std::int64_t zeit,
                                     double x, double y, double radX, double radY) {
  EingabeEreignis e;
  e.Art = EingabeArt::ZeigerRad;
  e.ZeigerId = zeigerId;
  // The wheel event is always reported as coming from a mouse.
  e.ZeigerArt = ZeigerArt::Maus;
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  e.Position = graphics::Point{x, y};
  e.RadX = KlemmeRad(radX);
  e.RadY = KlemmeRad(radY);
  return e;
}

// Chooses the kind from gedrueckt. The key is stored unchecked; a number without a name still
// prints, because Name falls back to digits.
EingabeEreignis EingabeEreignis::Taste(bool gedrueckt, ::velmor::ui::Key key, ModifierKeys modifikatoren,
                                       bool wiederholung, std::int64_t zeit) {
  EingabeEreignis e;
  e.Art = gedrueckt ? EingabeArt::TasteGedrueckt : EingabeArt::TasteLosgelassen;
  e.Key = key;
  e.Modifikatoren = modifikatoren;
  // A release is never a repetition, so the flag is dropped there even when the host sets it.
  e.Wiederholung = gedrueckt && wiederholung;
  e.Zeit = zeit;
  return e;
}

EingabeEreignis EingabeEreignis::Text(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit) {
  EingabeEreignis e;
  e.Art = EingabeArt::Text;
  // Replaces instead of throwing, so one bad code point does not break input: 0xD83D, a lone half
  // of a pair, becomes the replacement character. Zero is a valid scalar value and stays as it is.
  e.Zeichen = IstSkalarwert(zeichen) ? zeichen : static_cast<std::int32_t>(base::kErsatzzeichen);
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  return e;
}

EingabeEreignis EingabeEreignis::Komposition(EingabeArt art, std::string_view text, std::int32_t cursor,
                                             std::int64_t zeit) {
  const auto a = static_cast<std::uint8_t>(art);
  // Only the three composition kinds, 9 to 11, are admitted; kind 8 is finished text and goes
  // through Text.
  if (a < 9 || a > 11)
    throw base::ArgumentBereichFehler("Keine Kompositionsart.", "art", std::to_string(a));
  EingabeEreignis e;
  e.Art = art;
  e.Zeit = zeit;
  // In UTF-8 liegt ein Zeichen ausserhalb der BMP in einem Stück; SchneideUtf16 schneidet
  // deshalb vor dem Paar, wenn Einheit 4095 seine erste Hälfte wäre.
  std::string sauber = base::IstGueltigesUtf8(text) ? std::string(text) : base::BereinigeUtf8(text);
  // Cutting comes after the repair, so the limit counts the text that is really kept. The event
  // owns its own copy.
  e.KompositionsText = std::string(base::SchneideUtf16(sauber, kMaxKomposition));
  // Measured after the cut, because the cursor must fit the stored text and not the longer one the
  // host sent.
  const auto laenge = static_cast<std::int64_t>(base::Utf16Laenge(e.KompositionsText));
  std::int64_t c = cursor;
  // A cursor outside the text goes to the end, negative ones included: with length 4, both -1 and
  // 9 become 4. The wider type of c lets it be compared with the length without a sign conversion.
  if (c < 0 || c > laenge)
    c = laenge;
  // The two ends can never split a pair, so just the positions in between are examined.
  if (c > 0 && c < laenge) {
    const std::size_t stelle = base::Utf8StelleVonUtf16(e.KompositionsText, static_cast<std::size_t>(c));
    // Counts back from the byte position to UTF-16 units. If the numbers differ, no character
    // starts at c. Take "a", a character outside the BMP, then "b", 4 units in all: for c = 2 no
    // character boundary has exactly 2 units before it, so c moves back to 1, in front of the
    // pair. For c = 3 the count is 3 and c stays.
    const auto davor =
        static_cast<std::int64_t>(base::Utf16Laenge(std::string_view(e.KompositionsText).substr(0, stelle)));
    if (davor != c)
      c -= 1;  // zwischen den Hälften eines Paars
  }
  // The cast loses nothing, since c now lies between 0 and the length, which is at most
  // kMaxKomposition.
  e.KompositionsCursor = static_cast<std::int32_t>(c);
  return e;
}

EingabeEreignis EingabeEreignis::Ablage(EingabeArt art, Ref<DataObject> daten, DragDropEffects erlaubt,
                                        ModifierKeys modifikatoren, std::int64_t zeit, double x, double y) {
  const auto a = static_cast<std::uint8_t>(art);
  // Admits kinds 13 to 15. The data is not checked here, so an event may carry an empty reference.
  if (a < 13 || a > 15)
    throw base::ArgumentBereichFehler("Keine Art einer Ablage.", "art", std::to_string(a));
  EingabeEreignis e;
  e.Art = art;
  e.Daten = std::move(daten);
  // Keeps the three defined effects and clears all higher bits: 11 (binary 1011) becomes 3, which
  // is Copy and Move.
  e.Erlaubt = static_cast<DragDropEffects>(static_cast<std::uint8_t>(erlaubt) & 7u);
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  e.Position = graphics::Point{x, y};
  return e;
}

// ---- Gleichheit und Textform --------------------------------------------------------------------

bool operator==(const EingabeEreignis& a, const EingabeEreignis& b) noexcept {
  // Compares every field, including those unused by the event's kind. A field added to the struct
  // belongs here, and in Hash if it is to help tell events apart. Zeit takes part, so two
  // otherwise identical presses at different times are unequal.
  return a.Art == b.Art && a.Zeit == b.Zeit && a.ZeigerId == b.ZeigerId && a.ZeigerArt == b.ZeigerArt &&
         a.Position == b.Position && a.Tasten == b.Tasten && a.GeaenderteTaste == b.GeaenderteTaste &&
         Gleich(a.Druck, b.Druck) && Gleich(a.RadX, b.RadX) && Gleich(a.RadY, b.RadY) && a.Key == b.Key &&
         a.Modifikatoren == b.Modifikatoren && a.Wiederholung == b.Wiederholung && a.Zeichen == b.Zeichen &&
         a.KompositionsText == b.KompositionsText && a.KompositionsCursor == b.KompositionsCursor &&
         a.Daten == b.Daten && a.Erlaubt == b.Erlaubt;
}

// Must give equal results for equal events, which is why the floating-point fields go through
// ZahlHash and not straight to std::hash.
std::size_t EingabeEreignis::Hash() const noexcept {
  std::size_t h = static_cast<std::size_t>(Art);
  Mische(h, std::hash<std::int64_t>{}(Zeit));
  Mische(h, ZeigerId);
  Mische(h, static_cast<std::size_t>(ZeigerArt));
  Mische(h, ZahlHash(Position.X));
  Mische(h, ZahlHash(Position.Y));
  // Each set of buttons gets its own byte, so swapping Tasten and GeaenderteTaste changes the
  // mixed value.
  Mische(h, static_cast<std::size_t>(Tasten) | (static_cast<std::size_t>(GeaenderteTaste) << 8));
  Mische(h, ZahlHash(Druck));
  Mische(h, ZahlHash(RadX));
  Mische(h, ZahlHash(RadY));
  // Four small fields share one word without overlap: Key in bits 0 to 7, Modifikatoren from 8,
  // Wiederholung at 16, Erlaubt from 24. The highest bit used is 31, so this also fits a 32-bit
  // size_t.
  Mische(h, static_cast<std::size_t>(Key) | (static_cast<std::size_t>(Modifikatoren) << 8) |
                (static_cast<std::size_t>(Wiederholung) << 16) | (static_cast<std::size_t>(Erlaubt) << 24));
  Mische(h, static_cast<std::size_t>(Zeichen));
  Mische(h, std::hash<std::string>{}(KompositionsText));
  Mische(h, static_cast<std::size_t>(KompositionsCursor));
  // Hashes the address and not the content of the data object. The hash can therefore differ from
  // one run to the next and is not fit for storing.
  Mische(h, std::hash<const void*>{}(Daten.get()));
  return h;
}

std::string EingabeEreignis::ToString() const {
  std::string zeichen;
  // Zeichen is 0 in events that carry no character. Skipping it leaves the place empty instead of
  // putting a NUL character into the text.
  if (Zeichen != 0)
    base::HaengeUtf8An(zeichen, static_cast<char32_t>(Zeichen));
  // Writes all fields in a fixed order regardless of kind. Of Daten it shows just whether an
  // object is attached, not what is in it.
  return "EingabeEreignis { Art = " + Name(Art) + ", Zeit = " + wertart_detail::Zahl(Zeit) +
         ", ZeigerId = " + wertart_detail::Zahl(static_cast<std::uint64_t>(ZeigerId)) +
         ", ZeigerArt = " + Name(ZeigerArt) + ", Position = " + graphics::Druckform(Position) +
         ", Tasten = " + FlaggenText(Tasten) + ", GeaenderteTaste = " + FlaggenText(GeaenderteTaste) +
         ", Druck = " + wertart_detail::Zahl(static_cast<double>(Druck)) +
         ", RadX = " + wertart_detail::Zahl(RadX) + ", RadY = " + wertart_detail::Zahl(RadY) +
         ", Key = " + Name(Key) + ", Modifikatoren = " + FlaggenText(Modifikatoren) +
         ", Wiederholung = " + Wahr(Wiederholung) + ", Zeichen = " + zeichen +
         ", KompositionsText = " + KompositionsText +
         ", KompositionsCursor = " + wertart_detail::Zahl(static_cast<std::int64_t>(KompositionsCursor)) +
         ", Daten = " + (Daten ? "DataObject" : "") + ", Erlaubt = " + FlaggenText(Erlaubt) +
         ", IstZeiger = " + Wahr(IstZeiger()) + " }";
}

// All seven fields count, so a caret that merely moved already makes the state a different one.
bool operator==(const TexteingabeZustand& a, const TexteingabeZustand& b) noexcept {
  return a.Aktiv == b.Aktiv && a.ImeErlaubt == b.ImeErlaubt && a.Caret == b.Caret &&
         a.Tastatur == b.Tastatur && a.Aktion == b.Aktion && a.Mehrzeilig == b.Mehrzeilig &&
         a.Kennwort == b.Kennwort;
}

// The four switches take bits 0 to 3, Tastatur starts at bit 8 and Aktion at bit 16, so none
// covers another. Aktiv and Mehrzeilig with Zahl (3) and Senden (5) give 1 + 4 + 0x300 + 0x50000 =
// 0x50305. The caret is then mixed in number by number.
std::size_t TexteingabeZustand::Hash() const noexcept {
  std::size_t h = static_cast<std::size_t>(Aktiv) | (static_cast<std::size_t>(ImeErlaubt) << 1) |
                  (static_cast<std::size_t>(Mehrzeilig) << 2) | (static_cast<std::size_t>(Kennwort) << 3) |
                  (static_cast<std::size_t>(Tastatur) << 8) | (static_cast<std::size_t>(Aktion) << 16);
  Mische(h, ZahlHash(Caret.X));
  Mische(h, ZahlHash(Caret.Y));
  Mische(h, ZahlHash(Caret.Width));
  Mische(h, ZahlHash(Caret.Height));
  return h;
}

// Same form as the event's text. An unknown Tastatur or Aktion appears as its number.
std::string TexteingabeZustand::ToString() const {
  return "TexteingabeZustand { Aktiv = " + Wahr(Aktiv) + ", ImeErlaubt = " + Wahr(ImeErlaubt) +
         ", Caret = " + graphics::Druckform(Caret) + ", Tastatur = " + Name(Tastatur) +
         ", Aktion = " + Name(Aktion) + ", Mehrzeilig = " + Wahr(Mehrzeilig) +
         ", Kennwort = " + Wahr(Kennwort) + " }";
}

}  // namespace velmor::ui
