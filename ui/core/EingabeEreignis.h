/*
 * Declares two plain value types and the enumerations they are made of. An event is one flat
 * structure for all kinds: Art tells which fields mean something, the static factories fill those,
 * and the others keep their defaults. The enum numbers carry weight, since name tables are indexed
 * by them and range checks on Art sort events into groups. Both value types offer equality, hash
 * and text form, and the std::hash specialisations at the end forward to the member Hash.
 */
#pragma once

// Die zwei Werte an der Naht zwischen Host und Oberfläche: EingabeEreignis trägt jedes Ereignis
// eines Fensters (Zeiger, Rad, Tasten, Text, Komposition, Zurück, Ablage) zur Eingabeverwaltung,
// TexteingabeZustand in die Gegenrichtung, was der fokussierte Editor an Texteingabe braucht.
// Dazu die Aufzählungen, die die ganze Oberfläche benutzt.
//
// Die Fabriken sind das Tor für Eingaben des Hosts: sie klemmen Druck und Raddeltas, schneiden
// Kompositionstext nach 4096 UTF-16-Einheiten (nie mitten in einem Paar), reparieren den Cursor
// und ersetzen Codepunkte, die keine Unicode-Skalarwerte sind, und ungültiges UTF-8 durch U+FFFD.
// Hinter dem Tor darf sich jeder Leser auf diese Grenzen verlassen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/Rect.h"
#include "ui/core/Flaggen.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

// A declaration is enough here, because the event holds the object just through a Ref.
class DataObject;

// The grouping matters: IstZeiger relies on 0 to 5, Komposition on 9 to 11 and Ablage on 13 to 15.
// Renumbering or inserting a kind means adjusting those checks and the name table together.
enum class EingabeArt : std::uint8_t {
  ZeigerGedrueckt = 0,
  ZeigerBewegt = 1,
  ZeigerLosgelassen = 2,
  ZeigerRad = 3,
  ZeigerVerlassen = 4,
  ZeigerAbgebrochen = 5,
  TasteGedrueckt = 6,
  TasteLosgelassen = 7,
  Text = 8,
  KompositionBeginn = 9,
  KompositionAenderung = 10,
  KompositionEnde = 11,
  Zurueck = 12,
  AblageDarueber = 13,
  AblageVerlassen = 14,
  AblageAbgelegt = 15,
};

enum class ZeigerArt : std::uint8_t { Maus = 0, Touch = 1, Stift = 2 };

// One bit per button, so several can be held at once; Links and Rechts together are 3. The names
// are found by bit position.
enum class ZeigerTasten : std::uint8_t { Keine = 0, Links = 1, Rechts = 2, Mitte = 4, X1 = 8, X2 = 16 };

enum class ModifierKeys : std::uint8_t { None = 0, Alt = 1, Control = 2, Shift = 4, Windows = 8 };

// All is exactly the union of the other three (1 + 2 + 4), and Ablage masks with the same 7.
enum class DragDropEffects : std::uint8_t { None = 0, Copy = 1, Move = 2, Link = 4, All = 7 };

// A dense numbering without gaps, which the name table needs. These are not character codes: A is
// 32 here, not 65. Digits (22 to 31) and letters (32 to 57) each run consecutively.
enum class Key : std::uint8_t {
  None = 0,
  Back = 1,
  Tab = 2,
  Enter = 3,
  Escape = 4,
  Space = 5,
  PageUp = 6,
  PageDown = 7,
  End = 8,
  Home = 9,
  Left = 10,
  Up = 11,
  Right = 12,
  Down = 13,
  Insert = 14,
  Delete = 15,
  PrintScreen = 16,
  Pause = 17,
  CapsLock = 18,
  NumLock = 19,
  Scroll = 20,
  Apps = 21,
  D0 = 22,
  D1 = 23,
  D2 = 24,
  D3 = 25,
  D4 = 26,
  D5 = 27,
  D6 = 28,
  D7 = 29,
  D8 = 30,
  D9 = 31,
  A = 32,
  B = 33,
  C = 34,
  D = 35,
  E = 36,
  F = 37,
  G = 38,
  H = 39,
  I = 40,
  J = 41,
  K = 42,
  L = 43,
  M = 44,
  N = 45,
  O = 46,
  P = 47,
  Q = 48,
  R = 49,
  S = 50,
  T = 51,
  U = 52,
  V = 53,
  W = 54,
  X = 55,
  Y = 56,
  Z = 57,
  NumPad0 = 58,
  NumPad1 = 59,
  NumPad2 = 60,
  NumPad3 = 61,
  NumPad4 = 62,
  NumPad5 = 63,
  NumPad6 = 64,
  NumPad7 = 65,
  NumPad8 = 66,
  NumPad9 = 67,
  Multiply = 68,
  Add = 69,
  Separator = 70,
  Subtract = 71,
  Decimal = 72,
  Divide = 73,
  F1 = 74,
  F2 = 75,
  F3 = 76,
  F4 = 77,
  F5 = 78,
  F6 = 79,
  F7 = 80,
  F8 = 81,
  F9 = 82,
  F10 = 83,
  F11 = 84,
  F12 = 85,
  F13 = 86,
  F14 = 87,
  F15 = 88,
  F16 = 89,
  F17 = 90,
  F18 = 91,
  F19 = 92,
  F20 = 93,
  F21 = 94,
  F22 = 95,
  F23 = 96,
  F24 = 97,
  LeftShift = 98,
  RightShift = 99,
  LeftCtrl = 100,
  RightCtrl = 101,
  LeftAlt = 102,
  RightAlt = 103,
  LWin = 104,
  RWin = 105,
  OemSemicolon = 106,
  OemPlus = 107,
  OemComma = 108,
  OemMinus = 109,
  OemPeriod = 110,
  OemQuestion = 111,
  OemTilde = 112,
  OemOpenBrackets = 113,
  OemPipe = 114,
  OemCloseBrackets = 115,
  OemQuotes = 116,
  Oem8 = 117,
  OemBackslash = 118
};
// Must stay one above the last key, 118 + 1. It sets the size of the name table, so a key added
// without raising it has no room for its name.
inline constexpr std::int32_t kKeyAnzahl = 119;

enum class Tastaturart : std::uint8_t {
  Text = 0,
  Keine = 1,
  Ziffern = 2,
  Zahl = 3,
  Dezimalzahl = 4,
  Telefon = 5,
  EMail = 6,
  Url = 7,
  Suche = 8,
};

enum class Eingabeaktion : std::uint8_t {
  Standard = 0,
  Fertig = 1,
  Weiter = 2,
  Los = 3,
  Suchen = 4,
  Senden = 5
};

// Die drei Flaggenaufzählungen (Rechnung in Flaggen.h).
template <>
inline constexpr bool IstFlaggen<ZeigerTasten> = true;
template <>
inline constexpr bool IstFlaggen<ModifierKeys> = true;
template <>
inline constexpr bool IstFlaggen<DragDropEffects> = true;

// Mitgliedsnamen; Flaggen als Namen mit ", " verbunden, leer für Werte ohne Mitglied.
std::string_view MitgliedsName(EingabeArt w) noexcept;
std::string_view MitgliedsName(ZeigerArt w) noexcept;
std::string_view MitgliedsName(Key w) noexcept;
std::string_view MitgliedsName(Tastaturart w) noexcept;
std::string_view MitgliedsName(Eingabeaktion w) noexcept;
// The parameter only selects the overload by type; its value is not looked at.
constexpr std::string_view ArtName(Tastaturart) noexcept {
  return "Tastaturart";
}
constexpr std::string_view ArtName(Eingabeaktion) noexcept {
  return "Eingabeaktion";
}
// Returns an owned string, since joined names exist in no table. Values with unnamed bits come
// back as a number, not as empty text.
std::string FlaggenText(ZeigerTasten w);
std::string FlaggenText(ModifierKeys w);
std::string FlaggenText(DragDropEffects w);

struct EingabeEreignis {
  // Counted in UTF-16 units, not bytes. A unit takes at most 3 bytes in UTF-8, so the stored text
  // can reach 12288 bytes.
  static constexpr std::size_t kMaxKomposition = 4096;

  // Decides which of the following fields are meaningful. The default is a real kind,
  // ZeigerGedrueckt, so a default-built event cannot be recognised as empty.
  EingabeArt Art = EingabeArt::ZeigerGedrueckt;
  std::int64_t Zeit = 0;
  std::uint32_t ZeigerId = 0;
  ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Maus;
  graphics::Point Position;
  ZeigerTasten Tasten = ZeigerTasten::Keine;
  ZeigerTasten GeaenderteTaste = ZeigerTasten::Keine;
  // From 0 to 1 when built by Zeiger; the other factories leave it at 0.
  float Druck = 0;
  double RadX = 0;
  double RadY = 0;
  ::velmor::ui::Key Key = Key::None;
  ModifierKeys Modifikatoren = ModifierKeys::None;
  // Set by Taste for presses only.
  bool Wiederholung = false;
  // A whole Unicode code point, not a UTF-16 unit, so one event can carry a character outside the
  // BMP.
  std::int32_t Zeichen = 0;
  std::string KompositionsText;
  // In UTF-16 units from the start of KompositionsText, between 0 and its length. It is not a byte
  // index and must be converted before cutting the UTF-8 string.
  std::int32_t KompositionsCursor = 0;
  Ref<DataObject> Daten;
  DragDropEffects Erlaubt = DragDropEffects::None;

  // Includes the wheel (3). Drop events carry a Position too but do not count as pointer events.
  bool IstZeiger() const noexcept { return static_cast<std::uint8_t>(Art) < 6; }

  static EingabeEreignis Zeiger(EingabeArt art, std::uint32_t zeigerId, ::velmor::ui::ZeigerArt zeigerArt,
                                ZeigerTasten tasten, ZeigerTasten geaendert, ModifierKeys modifikatoren,
                                std::int64_t zeit, double x, double y, float druck);
  static EingabeEreignis Rad(std::uint32_t zeigerId, ModifierKeys modifikatoren, std::int64_t zeit, double x,
                             double y, double radX, double radY);
  static EingabeEreignis Taste(bool gedrueckt, ::velmor::ui::Key key, ModifierKeys modifikatoren,
                               bool wiederholung, std::int64_t zeit);
  static EingabeEreignis Text(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit);
  static EingabeEreignis Komposition(EingabeArt art, std::string_view text, std::int32_t cursor,
                                     std::int64_t zeit);
  static EingabeEreignis Ablage(EingabeArt art, Ref<DataObject> daten, DragDropEffects erlaubt,
                                ModifierKeys modifikatoren, std::int64_t zeit, double x, double y);

  // Die Klemme der Raddeltas: NaN und unendlich werden 0, sonst -100..100.
  static double KlemmeRad(double wert) noexcept;

  std::string ToString() const;
  // Equal events must have equal hashes, so a change to the comparison usually requires one here.
  std::size_t Hash() const noexcept;
  friend bool operator==(const EingabeEreignis& a, const EingabeEreignis& b) noexcept;
};

// By default inactive, without IME, with the plain text keyboard and the standard action.
struct TexteingabeZustand {
  bool Aktiv = false;
  bool ImeErlaubt = false;
  graphics::Rect Caret;
  Tastaturart Tastatur = Tastaturart::Text;
  Eingabeaktion Aktion = Eingabeaktion::Standard;
  bool Mehrzeilig = false;
  bool Kennwort = false;

  std::string ToString() const;
  std::size_t Hash() const noexcept;
  friend bool operator==(const TexteingabeZustand& a, const TexteingabeZustand& b) noexcept;
};

}  // namespace velmor::ui

// Lets events serve as keys in unordered containers without naming a hash function; operator==
// supplies the matching comparison.
template <>
struct std::hash<velmor::ui::EingabeEreignis> {
  std::size_t operator()(const velmor::ui::EingabeEreignis& e) const noexcept { return e.Hash(); }
};
template <>
struct std::hash<velmor::ui::TexteingabeZustand> {
  std::size_t operator()(const velmor::ui::TexteingabeZustand& z) const noexcept { return z.Hash(); }
};
