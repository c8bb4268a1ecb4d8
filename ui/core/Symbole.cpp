/*
 * Keeps a fixed set of vector icons as path strings and hands out the geometries parsed from them.
 * The first call to any accessor, to Alle or to HatRichtung parses the whole table once; after
 * that they all read the same constant inventory. A number from the enum links the parts: it
 * selects the row in the template table and the geometry at the same index. Since each icon exists
 * as one shared object, HatRichtung can recognise it by its address alone.
 */
#include "ui/core/Symbole.h"

#include <array>

namespace velmor::ui {

namespace {

// Each value is the row of the icon in kVorlagen and its index in Bestand::geometrien, counted
// from 0: Haken is 0, Suche 12, SternHalb 32. Inserting or moving an entry here without doing the
// same in the table makes accessors return the wrong drawing, and the compiler does not notice.
enum class Nummer : int {
  Haken,
  Schliessen,
  Plus,
  Minus,
  Maximieren,
  Wiederherstellen,
  ChevronOben,
  ChevronUnten,
  ChevronLinks,
  ChevronRechts,
  PfeilLinks,
  PfeilRechts,
  Suche,
  Menue,
  Info,
  Warnung,
  Fehler,
  Frage,
  Schild,
  Ordner,
  Datei,
  Anheften,
  Speichern,
  Loeschen,
  Bearbeiten,
  Kopieren,
  Aktualisieren,
  Startseite,
  Stern,
  Kalender,
  Uhr,
  SternUmriss,
  SternHalb,
};

// Has to equal the number of enum values and of table rows. Too small a number does not compile;
// too large a one leaves zero-filled rows at the end, with an empty name and path.
constexpr int kAnzahl = 33;
// Length of the public list, seven less than kAnzahl: Frage, Schild, Anheften, Kalender, Uhr,
// SternUmriss and SternHalb have accessors but do not appear in Alle.
constexpr int kAlle = 26;

struct Vorlage {
  std::string_view name;
  // True for drawings that point to one side. It does not change the geometry; only HatRichtung
  // reads it.
  bool gespiegelt;
  // Path data in SVG notation: capital letters take absolute coordinates, small ones relative.
  // Minus, for example, is a bar from x 2 to 14 and y 7.25 to 8.75, so centred on 8.
  std::string_view pfad;
};

// Rows stand in the order of Nummer. The direction of an outline matters: in Maximieren the outer
// square runs clockwise and the inner one the other way, so under nonzero winding they add up to 0
// inside and leave a frame. A new icon with a hole should keep to this.
constexpr Vorlage kVorlagen[kAnzahl] = {
    {"Haken", false, "M2.3 8.6L3.4 7.5L6.2 10.3L12.6 3.9L13.7 5L6.2 12.5Z"},
    {"Schliessen", false,
     "M3.5 2.4L8 6.9L12.5 2.4L13.6 3.5L9.1 8L13.6 12.5L12.5 13.6L8 9.1L3.5 13.6L2.4 12.5L6.9 8L2.4 3.5Z"},
    {"Plus", false, "M7.25 2h1.5v5.25H14v1.5H8.75V14h-1.5V8.75H2v-1.5h5.25Z"},
    {"Minus", false, "M2 7.25h12v1.5H2Z"},
    {"Maximieren", false, "M2.5 2.5H13.5V13.5H2.5Z M4 4V12H12V4Z"},
    {"Wiederherstellen", false, "M5 2.5H13.5V11H12V4H5Z M2.5 5H11V13.5H2.5Z M4 6.5V12H9.5V6.5Z"},
    {"ChevronOben", false, "M8 4.4L14.1 10.5L13 11.6L8 6.6L3 11.6L1.9 10.5Z"},
    {"ChevronUnten", false, "M8 11.6L1.9 5.5L3 4.4L8 9.4L13 4.4L14.1 5.5Z"},
    {"ChevronLinks", true, "M4.4 8L10.5 1.9L11.6 3L6.6 8L11.6 13L10.5 14.1Z"},
    {"ChevronRechts", true, "M11.6 8L5.5 14.1L4.4 13L9.4 8L4.4 3L5.5 1.9Z"},
    {"PfeilLinks", true, "M2 8L7 3L8.06 4.06L4.87 7.25H14V8.75H4.87L8.06 11.94L7 13Z"},
    {"PfeilRechts", true, "M14 8L9 13L7.94 11.94L11.13 8.75H2V7.25H11.13L7.94 4.06L9 3Z"},
    {"Suche", false,
     "M6.5 1.5A5 5 0 1 1 6.5 11.5A5 5 0 1 1 6.5 1.5Z M6.5 3A3.5 3.5 0 1 0 6.5 10A3.5 3.5 0 1 0 6.5 3Z M10.1 "
     "9.04L14.53 13.47L13.47 14.53L9.04 10.1Z"},
    {"Menue", false, "M2 3.25h12v1.5H2Z M2 7.25h12v1.5H2Z M2 11.25h12v1.5H2Z"},
    {"Info", false,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z M8 4.1A0.9 0.9 0 1 "
     "1 8 5.9A0.9 0.9 0 1 1 8 4.1Z M7.25 7h1.5v4.5h-1.5Z"},
    {"Warnung", false,
     "M8 1.5L15 14H1Z M8 4.6L3.6 12.5H12.4Z M7.3 6.5h1.4v3.5H7.3Z M8 10.6A0.8 0.8 0 1 1 8 12.2A0.8 0.8 0 1 1 "
     "8 10.6Z"},
    {"Fehler", false,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z M5.6 4.5L8 "
     "6.9L10.4 4.5L11.5 5.6L9.1 8L11.5 10.4L10.4 11.5L8 9.1L5.6 11.5L4.5 10.4L6.9 8L4.5 5.6Z"},
    {"Frage", false,
     "M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z M8 3A5 5 0 1 0 8 13A5 5 0 1 0 8 3Z M5.6 6.1A2.4 2.4 0 "
     "0 1 10.4 6.1C10.4 7.9 8.75 8.3 8.75 9.5V9.9H7.25V9.1C7.25 7.8 9.1 7.6 9.1 6.1A1.1 1.1 0 0 0 6.9 6.1Z "
     "M8 10.9A0.8 0.8 0 1 1 8 12.5A0.8 0.8 0 1 1 8 10.9Z"},
    {"Schild", false,
     "M8 1L14 3V8C14 11.4 11.6 13.9 8 15C4.4 13.9 2 11.4 2 8V3Z M8 2.6L3.6 4.1V8C3.6 10.5 5.3 12.3 8 "
     "13.3C10.7 12.3 12.4 10.5 12.4 8V4.1Z M7.25 4.8h1.5v4.6h-1.5Z M8 10.3A0.85 0.85 0 1 1 8 12A0.85 0.85 0 "
     "1 1 8 10.3Z"},
    {"Ordner", false, "M1.5 3.5H6L7.5 5H14.5V13H1.5Z M3 6.5V11.5H13V6.5Z"},
    {"Datei", false, "M3 1.5H9.5L13 5V14.5H3Z M4.5 3V13H11.5V6H8.5V3Z"},
    {"Anheften", false,
     "M10 1.5L14.5 6L13.4 7.1L12.6 6.3L9.8 9.1L10.3 12.2L9.2 13.3L6.5 10.6L2.6 14.5L1.5 13.4L5.4 9.5L2.7 "
     "6.8L3.8 5.7L6.9 6.2L9.7 3.4L8.9 2.6Z"},
    {"Speichern", false,
     "M2 2H11.5L14 4.5V14H2Z M3.5 3.5V12.5H12.5V5.1L10.9 3.5Z M5 3.5H10V6.5H5Z M5 9H11V12.5H5Z"},
    {"Loeschen", false,
     "M2 3.5H14V5H2Z M6 1.5h4v2h-4Z M3.5 5H12.5L11.7 14.5H4.3Z M5 6.5L5.6 13H10.4L11 6.5Z"},
    {"Bearbeiten", false, "M11 1.9L14.1 5L5.5 13.6L1.9 14.1L2.4 10.5Z"},
    {"Kopieren", false, "M5 1.5H14.5V11H13V3H5Z M1.5 4.5H11.5V14.5H1.5Z M3 6V13H10V6Z"},
    {"Aktualisieren", false, "M13.5 8A5.5 5.5 0 1 1 11.89 4.11L10.83 5.17A4 4 0 1 0 12 8Z M9.5 1.8H14V6.3Z"},
    {"Startseite", false,
     "M8 1.5L15 8L13.9 9.1L13 8.3V14.5H3V8.3L2.1 9.1L1 8Z M4.5 7V13H6.75V9.5H9.25V13H11.5V7L8 3.7Z"},
    {"Stern", false, "M8 1.6L9.7 6.05L14.47 6.3L10.76 9.3L12 13.9L8 11.3L4 13.9L5.24 9.3L1.53 6.3L6.3 6.05Z"},
    {"Kalender", false,
     "M3 2.5H13A1.5 1.5 0 0 1 14.5 4V13A1.5 1.5 0 0 1 13 14.5H3A1.5 1.5 0 0 1 1.5 13V4A1.5 1.5 0 0 1 3 2.5Z "
     "M3 6V13H13V6Z M4.5 1H6V3.5H4.5Z M10 1H11.5V3.5H10Z M4.25 7.5H6.25V9.5H4.25Z M7 7.5H9V9.5H7Z M9.75 "
     "7.5H11.75V9.5H9.75Z M4.25 10.5H6.25V12.5H4.25Z M7 10.5H9V12.5H7Z"},
    {"Uhr", false,
     "M8 1.5A6.5 6.5 0 1 1 7.99 1.5Z M8 2.75A5.25 5.25 0 1 0 8.01 2.75Z M7.4 4H8.6V7.7L11.1 9.6L10.4 "
     "10.6L7.4 8.3Z"},
    {"SternUmriss", false,
     "M8 1.6L9.7 6.05L14.47 6.3L10.76 9.3L12 13.9L8 11.3L4 13.9L5.24 9.3L1.53 6.3L6.3 6.05Z M6.84 6.71L3.6 "
     "6.88L6.12 8.92L5.28 12.04L8 10.28L10.72 12.04L9.88 8.92L12.4 6.88L9.16 6.71L8 3.68Z"},
    {"SternHalb", true,
     "M8 1.6L9.7 6.05L14.47 6.3L10.76 9.3L12 13.9L8 11.3L4 13.9L5.24 9.3L1.53 6.3L6.3 6.05Z M6.84 6.71L3.6 "
     "6.88L6.12 8.92L5.28 12.04L8 10.28L10.72 12.04L9.88 8.92L12.4 6.88L9.16 6.71L8 3.68Z M8 1.6L8 11.3L4 "
     "13.9L5.24 9.3L1.53 6.3L6.3 6.05Z"},
};

// The parsed inventory: geometrien is ordered by Nummer, alle in its own display order, so an
// index into one must not be used for the other.
struct Bestand {
  std::array<Symbole::Geometrie, kAnzahl> geometrien;
  std::array<Symbole::Eintrag, kAlle> alle;
};

// Builds the inventory on first use. The language guarantees that a local static is initialised
// once even when several threads arrive together, and later calls only read. The references handed
// out stay valid until static objects are destroyed at program end.
const Bestand& Vorrat() {
  static const Bestand bestand = [] {
    Bestand b;
    // Has to run before the list below is filled, which takes its geometries from here.
    for (int i = 0; i < kAnzahl; ++i)
      b.geometrien[i] = graphics::PathGeometry::Parse(kVorlagen[i].pfad);
    // Order of the public list, independent of the enum: position 4 is ChevronOben, whose number
    // is 6, while Maximieren, number 4, comes at position 24. Fewer entries than kAlle would fill
    // the rest with 0 and so repeat Haken.
    constexpr Nummer reihenfolge[kAlle] = {
        Nummer::Haken,       Nummer::Schliessen,       Nummer::Plus,         Nummer::Minus,
        Nummer::ChevronOben, Nummer::ChevronUnten,     Nummer::ChevronLinks, Nummer::ChevronRechts,
        Nummer::PfeilLinks,  Nummer::PfeilRechts,      Nummer::Suche,        Nummer::Menue,
        Nummer::Info,        Nummer::Warnung,          Nummer::Fehler,       Nummer::Ordner,
        Nummer::Datei,       Nummer::Speichern,        Nummer::Loeschen,     Nummer::Bearbeiten,
        Nummer::Kopieren,    Nummer::Aktualisieren,    Nummer::Startseite,   Nummer::Stern,
        Nummer::Maximieren,  Nummer::Wiederherstellen,
    };
    for (int i = 0; i < kAlle; ++i) {
      // Translates the list position into the table row; name and geometry both have to use k, not
      // i.
      const int k = static_cast<int>(reihenfolge[i]);
      b.alle[i] = {kVorlagen[k].name, b.geometrien[k]};
    }
    return b;
  }();
  return bestand;
}

}  // namespace

// Like the accessors below, returns a reference into the shared inventory, so repeated calls give
// the same object and cost only an index once it is built.
const Symbole::Geometrie& Symbole::Haken() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Haken)];
}
const Symbole::Geometrie& Symbole::Schliessen() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Schliessen)];
}
const Symbole::Geometrie& Symbole::Plus() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Plus)];
}
const Symbole::Geometrie& Symbole::Minus() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Minus)];
}
const Symbole::Geometrie& Symbole::Maximieren() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Maximieren)];
}
const Symbole::Geometrie& Symbole::Wiederherstellen() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Wiederherstellen)];
}
const Symbole::Geometrie& Symbole::ChevronOben() {
  return Vorrat().geometrien[static_cast<int>(Nummer::ChevronOben)];
}
const Symbole::Geometrie& Symbole::ChevronUnten() {
  return Vorrat().geometrien[static_cast<int>(Nummer::ChevronUnten)];
}
// Counts as directed, as do ChevronRechts and both arrows; the chevrons pointing up and down do
// not.
const Symbole::Geometrie& Symbole::ChevronLinks() {
  return Vorrat().geometrien[static_cast<int>(Nummer::ChevronLinks)];
}
const Symbole::Geometrie& Symbole::ChevronRechts() {
  return Vorrat().geometrien[static_cast<int>(Nummer::ChevronRechts)];
}
const Symbole::Geometrie& Symbole::PfeilLinks() {
  return Vorrat().geometrien[static_cast<int>(Nummer::PfeilLinks)];
}
const Symbole::Geometrie& Symbole::PfeilRechts() {
  return Vorrat().geometrien[static_cast<int>(Nummer::PfeilRechts)];
}
const Symbole::Geometrie& Symbole::Suche() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Suche)];
}
const Symbole::Geometrie& Symbole::Menue() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Menue)];
}
const Symbole::Geometrie& Symbole::Info() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Info)];
}
const Symbole::Geometrie& Symbole::Warnung() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Warnung)];
}
const Symbole::Geometrie& Symbole::Fehler() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Fehler)];
}
const Symbole::Geometrie& Symbole::Frage() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Frage)];
}
const Symbole::Geometrie& Symbole::Schild() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Schild)];
}
const Symbole::Geometrie& Symbole::Ordner() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Ordner)];
}
const Symbole::Geometrie& Symbole::Datei() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Datei)];
}
const Symbole::Geometrie& Symbole::Anheften() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Anheften)];
}
const Symbole::Geometrie& Symbole::Speichern() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Speichern)];
}
const Symbole::Geometrie& Symbole::Loeschen() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Loeschen)];
}
const Symbole::Geometrie& Symbole::Bearbeiten() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Bearbeiten)];
}
const Symbole::Geometrie& Symbole::Kopieren() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Kopieren)];
}
const Symbole::Geometrie& Symbole::Aktualisieren() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Aktualisieren)];
}
const Symbole::Geometrie& Symbole::Startseite() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Startseite)];
}
const Symbole::Geometrie& Symbole::Stern() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Stern)];
}
const Symbole::Geometrie& Symbole::Kalender() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Kalender)];
}
// The circles of this drawing are single arcs that end 0.01 beside their start and are closed by
// Z, because an SVG arc with identical end points draws nothing.
const Symbole::Geometrie& Symbole::Uhr() {
  return Vorrat().geometrien[static_cast<int>(Nummer::Uhr)];
}
// Uses the same outer outline as Stern plus a smaller star running the other way, so full, empty
// and half stars cover each other exactly.
const Symbole::Geometrie& Symbole::SternUmriss() {
  return Vorrat().geometrien[static_cast<int>(Nummer::SternUmriss)];
}
// The outline star with its left half drawn over it, hence directed. On the left rim two outlines
// run the same way and wind to 2, which nonzero winding fills but even-odd would leave bare.
const Symbole::Geometrie& Symbole::SternHalb() {
  return Vorrat().geometrien[static_cast<int>(Nummer::SternHalb)];
}

// A view into the static inventory, not a copy; the caller owns nothing and may keep it.
std::span<const Symbole::Eintrag> Symbole::Alle() {
  return Vorrat().alle;
}

// Tells whether the geometry is one of the five directed icons of this inventory. Identity counts,
// not shape: a geometry parsed separately from the same path string gives false.
bool Symbole::HatRichtung(const graphics::PathGeometry* geometrie) noexcept {
  if (!geometrie)
    return false;
  const auto& bestand = Vorrat();
  // The flag is tested first, so pointers are compared only for directed rows.
  for (int i = 0; i < kAnzahl; ++i)
    if (kVorlagen[i].gespiegelt && bestand.geometrien[i].get() == geometrie)
      return true;
  return false;
}

}  // namespace velmor::ui
