/*
 * Turns row changes and sort keys into readable text and passes a change on to the subscribed
 * handlers. Both stream operators go through Druckform, and MeldeSicher takes the exceptions that
 * handlers throw.
 */
#include "ui/controls/datagrid/Zeilenquelle.h"

#include <ostream>

#include "ui/core/Anwendung.h"

namespace velmor::ui {

std::string_view MitgliedsName(ZeilenAenderungsArt a) noexcept {
  switch (a) {
    case ZeilenAenderungsArt::Neu:
      return "Neu";
    case ZeilenAenderungsArt::Eingefuegt:
      return "Eingefuegt";
    case ZeilenAenderungsArt::Entfernt:
      return "Entfernt";
    case ZeilenAenderungsArt::Ersetzt:
      return "Ersetzt";
    case ZeilenAenderungsArt::Geladen:
      return "Geladen";
  }
  // Reached only by a value outside the enumerators. The empty view tells Druckform to print the
  // number instead, so a value of 9 gives "Art = 9".
  return {};
}

std::string Druckform(const ZeilenAenderung& a) {
  std::string art(MitgliedsName(a.Art));
  if (art.empty())
    art = std::to_string(static_cast<int>(a.Art));
  return "ZeilenAenderung { Art = " + art + ", Index = " + std::to_string(a.Index) +
         ", Anzahl = " + std::to_string(a.Anzahl) + " }";
}
std::ostream& operator<<(std::ostream& aus, const ZeilenAenderung& a) {
  return aus << Druckform(a);
}

std::string Druckform(const Sortierung& s) {
  std::string richtung(MitgliedsName(s.Richtung));
  if (richtung.empty())
    richtung = std::to_string(static_cast<int>(s.Richtung));
  return "Sortierung { Schluessel = " + s.Schluessel + ", Richtung = " + richtung + " }";
}
std::ostream& operator<<(std::ostream& aus, const Sortierung& s) {
  return aus << Druckform(s);
}

void Zeilenquelle::MeldeAenderung(const ZeilenAenderung& aenderung) {
  geaendert_.LoeseEinzeln([](const std::exception_ptr& f) { MeldeSicher(f); }, aenderung);
}

void Zeilenquelle::MeldeSicher(const std::exception_ptr& fehler) noexcept {
  // Swallowing everything keeps the noexcept promise: an exception that left this function would
  // end the program through std::terminate.
  try {
    Anwendung::Melde(fehler);
  } catch (...) {
  }
}

}  // namespace velmor::ui
