#pragma once

// Woraus ein Datengitter seine Zeilen liest: wie viele es gibt, das Element einer Zeile samt ihrem
// Zustand, und Meldungen, wenn sich etwas ändert. Eine Quelle kennt ihre Leser nicht; sie löst nur
// Geaendert aus. Leser fragen Anzahl und Zustand auf dem UI-Thread, wann immer sie Zeilen brauchen.
// Es gibt zwei Arten: die Listenquelle über einer Liste und die sortierte, gefilterte Sicht über
// einer anderen Quelle; wer eine Kette abläuft, prüft auf die Sicht und nimmt sonst das Ende.

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <memory>
#include <string>

#include "ui/controls/datagrid/Meldeereignis.h"
#include "ui/core/IList.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

class SortierteQuelle;

enum class ZeilenAenderungsArt : std::uint8_t {
  Neu = 0,         // alles kann anders sein; Index und Anzahl 0
  Eingefuegt = 1,  // Anzahl Zeilen bei Index eingefügt
  Entfernt = 2,    // Anzahl Zeilen bei Index entfernt
  Ersetzt = 3,     // Anzahl Zeilen ab Index haben neue Elemente
  Geladen = 4,     // der Inhalt von Anzahl Zeilen ab Index ist da
};
std::string_view MitgliedsName(ZeilenAenderungsArt a) noexcept;

struct ZeilenAenderung {
  ZeilenAenderungsArt Art = ZeilenAenderungsArt::Neu;
  std::int32_t Index = 0;
  std::int32_t Anzahl = 0;
  friend bool operator==(const ZeilenAenderung&, const ZeilenAenderung&) = default;
};
std::string Druckform(const ZeilenAenderung& a);
std::ostream& operator<<(std::ostream& aus, const ZeilenAenderung& a);

// Der Zustand einer Zeile. Leser behandeln jeden Wert ausser Vorhanden und Fehler wie Keine.
enum class Zeilenzustand : std::int32_t {
  Keine = 0,      // keine Zeile an diesem Index, kein Element
  Vorhanden = 2,  // die Zeile gibt es; ihr Element (das auch leer sein darf) ist gesetzt
  Fehler = 3,     // das Lesen der Zeile scheiterte, kein Element
};

// Ein Sortierschlüssel; das Gitter legt ihn nicht an, er gehört zum Wortschatz der Quellen.
struct Sortierung {
  std::string Schluessel;
  ListSortDirection Richtung = ListSortDirection::Ascending;
  friend bool operator==(const Sortierung&, const Sortierung&) = default;
};
std::string Druckform(const Sortierung& s);
std::ostream& operator<<(std::ostream& aus, const Sortierung& s);

class Zeilenquelle : public std::enable_shared_from_this<Zeilenquelle> {
 public:
  Zeilenquelle() = default;
  Zeilenquelle(const Zeilenquelle&) = delete;
  Zeilenquelle& operator=(const Zeilenquelle&) = delete;
  virtual ~Zeilenquelle() = default;

  // Abonnieren und Abbestellen von jedem Thread.
  base::Abonnierbar<const ZeilenAenderung&>& Geaendert() noexcept { return geaendert_; }

  virtual std::int32_t Anzahl() = 0;
  // Setzt element zuerst auf keins.
  virtual Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) = 0;
  // Die Zeilen von bis ausschliesslich bis werden gleich gezeigt.
  virtual void Fordere(std::int32_t von, std::int32_t bis) = 0;
  // Hört auf zu beobachten, was darunter liegt.
  virtual void Trenne() = 0;

  // Die Sicht, wenn diese Quelle eine ist; so laufen Ketten ohne dynamic_cast ab.
  virtual SortierteQuelle* AlsSortierte() noexcept { return nullptr; }

  // Meldet jedem Handler der Reihe nach; der Fehler eines Handlers geht an die Fehlersenke, der
  // nächste läuft trotzdem.
  void MeldeAenderung(const ZeilenAenderung& aenderung);
  // Meldet einen Fehler an die Fehlersenke; was die Meldung selbst wirft, wird verschluckt.
  static void MeldeSicher(const std::exception_ptr& fehler) noexcept;

 private:
  Meldeereignis<const ZeilenAenderung&> geaendert_;
};

}  // namespace velmor::ui
