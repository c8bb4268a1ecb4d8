#pragma once

// Das eine Auswahlmodell des Frameworks: welche Elemente einer indizierten Liste gewählt sind, in
// der Reihenfolge des Wählens, dazu der aktuelle Index (der Tastaturfokus der Liste), der Anker
// für Bereiche und der Index, an dem zuletzt ein einzelnes Element gewählt wurde. Es setzt die
// Regeln der drei Modi für Klicks, Pfeiltasten und die Leertaste mit Strg und Umschalt um.
//
// Jede Änderung läuft in einer Charge, die mit genau einer Meldung Geaendert (die netto neuen und
// die netto weggefallenen Elemente) endet oder bei einem Fehler ganz zurückgenommen wird. Eine
// Charge in einer Charge gehört zur äusseren. Abgewählte Elemente bleiben in der Reihenfolge, bis
// Verdichte sie in einem Gang entfernt; so kostet das Leeren einer grossen Auswahl linear.
//
// Das Modell kennt keine Elemente der Oberfläche: es sieht die Liste über zwei Rückrufe (Anzahl und
// Element am Index). Mitgliedschaft nach der Gleichheit der Elemente. Es gehört dem Thread, der es
// anlegt; ohne Sperre.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

enum class SelectionMode : std::uint8_t { Single = 0, Multiple = 1, Extended = 2 };

constexpr std::string_view MitgliedsName(SelectionMode m) noexcept {
  switch (m) {
    case SelectionMode::Single:
      return "Single";
    case SelectionMode::Multiple:
      return "Multiple";
    case SelectionMode::Extended:
      return "Extended";
  }
  return {};
}
constexpr std::string_view ArtName(SelectionMode) noexcept {
  return "SelectionMode";
}

class Auswahlmodell {
 public:
  using Anzahl = std::function<std::int32_t()>;
  using ElementAn = std::function<ObjektRef(std::int32_t)>;
  using NochDa = std::function<bool(const ObjektRef&)>;
  using Ersatz = std::function<std::int32_t()>;
  using Menge = std::unordered_set<ObjektRef, ObjektStreuung, ObjektGleich>;

  struct Protokolleintrag {
    ObjektRef Element;
    bool Hinzu;
    bool WarAusstehend;
  };

  static constexpr const char* kFremderThread = "Das Auswahlmodell gehört dem Thread, der es angelegt hat.";

  Auswahlmodell(Anzahl anzahl, ElementAn element);
  Auswahlmodell(const Auswahlmodell&) = delete;
  Auswahlmodell& operator=(const Auswahlmodell&) = delete;

  SelectionMode Modus() const noexcept { return modus_; }
  void SetModus(SelectionMode modus);
  std::int32_t Aktuell() const noexcept { return aktuell_; }
  std::int32_t Anker() const noexcept { return anker_; }
  std::int32_t ZuletztGewaehlt() const noexcept { return zuletzt_; }

  const std::vector<ObjektRef>& Gewaehlte();
  bool IstGewaehlt(const ObjektRef& element) const;
  std::size_t Zahl() const noexcept { return menge_.size(); }
  bool InCharge() const noexcept { return charge_.has_value(); }

  void Klicke(std::int32_t index, ModifierKeys tasten);
  void Navigiere(std::int32_t index, ModifierKeys tasten);
  void Leertaste(ModifierKeys tasten);
  void AlleAuswaehlen();
  void SetzeAktuell(std::int32_t index);
  void SetzeAnker(std::int32_t index);
  void Waehle(const ObjektRef& element, std::int32_t index);
  void Fuege(const ObjektRef& element);
  void Entferne(const ObjektRef& element);
  void Leere();
  void Verschiebe(std::int32_t index, std::int32_t delta);
  // Nach dem Verschieben eines Elements von einem Index an einen anderen: ein Index auf dem
  // verschobenen Element folgt ihm, die übrigen rücken wie nach Entfernen und Einfügen.
  void Bewege(std::int32_t von, std::int32_t nach);
  void Bereinige(const NochDa& nochDa, const Ersatz& ersatz);
  void Bereinige(const std::vector<ObjektRef>* kandidaten, const NochDa& nochDa, const Ersatz& ersatz);

  // Führt den Schritt als Charge aus (in einer laufenden als Teil von ihr). In einer Charge
  // verdichtet Verdichte nicht, und Gewaehlte liest eine gefilterte Sicht.
  void Aktion(const std::function<void()>& schritt);
  void Pruefe() const;
  void Verdichte();
  bool Gueltig(std::int32_t index) const { return index >= 0 && index < anzahl_(); }

  // (netto neu, netto weg), einmal je ändernder Charge, wenn aller Zustand fertig ist.
  base::Abonnierbar<const Objektliste&, const Objektliste&>& Geaendert() noexcept { return geaendert_; }

 private:
  struct Charge {
    Objektliste neu;
    Menge neuMenge;
    Objektliste weg;
    Menge wegMenge;
    std::vector<Protokolleintrag> protokoll;
    // Erst am Ende der Charge wird verdichtet. Ohne Vorgabewert im Feld, damit die Charge auch für
    // clang einfach baubar bleibt; emplace() setzt es auf false.
    bool abschluss;
  };

  void Nimm(const ObjektRef& element);
  void Lass(const ObjektRef& element);
  void Vermerke(const ObjektRef& element, bool hinzu);
  void Ersetze(const ObjektRef& element, std::int32_t von, std::int32_t bis, bool behalten, bool mitElement);
  void Setze(const ObjektRef& element, std::int32_t index);
  void Schalte(const ObjektRef& element, std::int32_t index);
  void Bereich(std::int32_t a, std::int32_t b, bool behalten);
  void Begrenze();
  void WaehleErsatz(const Ersatz& ersatz);
  void Zuruecknehmen();
  static Objektliste Fertig(Objektliste& liste, Menge& menge);

  Anzahl anzahl_;
  ElementAn element_;
  std::vector<ObjektRef> reihenfolge_;
  std::vector<ObjektRef> sicht_;
  Menge menge_;
  Menge ausstehend_;
  std::optional<Charge> charge_;
  base::Ereignis<const Objektliste&, const Objektliste&> geaendert_;
  std::int32_t besitzerThread_;
  std::int32_t aktuell_ = -1;
  std::int32_t anker_ = -1;
  std::int32_t zuletzt_ = -1;
  SelectionMode modus_ = SelectionMode::Single;
};

}  // namespace velmor::ui
