#pragma once

// Welche Zeilen eines Datengitters gewählt sind: eine sortierte Liste von Indexbereichen, dazu die
// aktuelle Zeile und der Anker der Shift-Gesten. Gespeichert wird nie etwas je Zeile; alle Zeilen
// sind ein Bereich, und jede Operation kostet eine Binärsuche über die Bereiche und das Verschieben
// des Felds. Die Auswahl kennt nur Indizes 0 bis n - 1; n liefert die Zählfunktion des Besitzers.
//
// Nach jeder Operation gilt: jeder Bereich ist nicht leer, die Bereiche sind nach Von sortiert,
// zwei Bereiche überlappen und berühren sich nie (dazwischen liegt mindestens ein nicht gewählter
// Index), AnzahlGewaehlt ist die Summe der Längen, kein Bis liegt über 2 147 483 647.
//
// Gesten und Änderungen laufen in einer Charge; ihr Abschluss meldet Geaendert einmal mit den
// hinzugekommenen und weggefallenen Indizes. Was an der Grenze maxBereiche scheitern würde, lässt
// alles, wie es war, und meldet nichts. Nur der Thread, der die Auswahl angelegt hat, darf sie
// ändern; lesen darf jeder, Handler abonnieren ebenfalls.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/datagrid/Meldeereignis.h"
#include "ui/controls/items/Auswahlmodell.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {

struct Zeilenbereich {
  std::int32_t Von = 0;
  std::int32_t Bis = 0;  // ausschliesslich
  friend bool operator==(const Zeilenbereich&, const Zeilenbereich&) = default;
};
std::string Druckform(const Zeilenbereich& b);
std::ostream& operator<<(std::ostream& aus, const Zeilenbereich& b);

struct AuswahlAenderung {
  std::int32_t Hinzugekommen = 0;
  std::int32_t Weggefallen = 0;
  friend bool operator==(const AuswahlAenderung&, const AuswahlAenderung&) = default;
};
std::string Druckform(const AuswahlAenderung& a);
std::ostream& operator<<(std::ostream& aus, const AuswahlAenderung& a);

class Bereichsauswahl {
 public:
  using Zaehler = std::function<std::int32_t()>;
  static constexpr std::int32_t kMaxBereiche = 1'000'000;
  static constexpr std::int32_t kGrenze = 2'147'483'647;
  static constexpr const char* kFremderThread =
      "Die Bereichsauswahl gehört dem Thread, der sie angelegt hat.";

  // Die lebende, nur lesbare Sicht auf die Bereiche.
  class Ansicht {
   public:
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(auswahl_->bereiche_.size()); }
    // Ausserhalb von 0 bis Count() - 1 ein ArgumentBereichFehler („index“).
    const Zeilenbereich& operator[](std::int32_t index) const;
    const Zeilenbereich* begin() const noexcept { return auswahl_->bereiche_.data(); }
    const Zeilenbereich* end() const noexcept { return begin() + auswahl_->bereiche_.size(); }

   private:
    friend class Bereichsauswahl;
    explicit Ansicht(const Bereichsauswahl* a) noexcept : auswahl_(a) {}
    const Bereichsauswahl* auswahl_;
  };

  // Ohne Zählfunktion ArgumentNullFehler („anzahl“); maxBereiche ausserhalb 1 bis 1 000 000
  // ArgumentBereichFehler („maxBereiche“).
  Bereichsauswahl(Zaehler anzahl, std::int32_t maxBereiche);
  Bereichsauswahl(const Bereichsauswahl&) = delete;
  Bereichsauswahl& operator=(const Bereichsauswahl&) = delete;

  // Lesen, ohne Threadprüfung und ohne Meldung.
  std::int32_t Erste() const noexcept { return bereiche_.empty() ? -1 : bereiche_.front().Von; }
  bool IstAusgewaehlt(std::int32_t index) const noexcept;
  std::int32_t AnzahlGewaehlt() const noexcept { return anzahlGewaehlt_; }
  std::int32_t Aktuell() const noexcept { return aktuell_; }
  std::int32_t Anker() const noexcept { return anker_; }
  SelectionMode Modus() const noexcept { return modus_; }
  const Ansicht& Bereiche() const noexcept { return ansicht_; }
  std::int32_t MaxBereiche() const noexcept { return maxBereiche_; }

  // Ein Wert über 2 ist ein ArgumentBereichFehler („value“). Einzelwahl mit mehr als einem
  // gewählten Index behält nur den ersten.
  void SetModus(SelectionMode modus);

  void Klicke(std::int32_t index, ModifierKeys tasten);
  void Navigiere(std::int32_t index, ModifierKeys tasten);
  void Leertaste(ModifierKeys tasten);
  void AlleAuswaehlen();
  void Leere();
  void Waehle(std::int32_t index);
  void Fuege(std::int32_t von, std::int32_t bis);
  void Entferne(std::int32_t von, std::int32_t bis);
  void SetzeAktuell(std::int32_t index);
  void SetzeAnker(std::int32_t index);
  // Zeilen wurden am Index eingefügt (delta > 0) oder entfernt (delta < 0).
  void Verschiebe(std::int32_t index, std::int32_t delta);
  // Nach einem Neuaufbau der Zeilen: alles ab n fällt weg.
  void Begrenze();

  base::Abonnierbar<const AuswahlAenderung&>& Geaendert() noexcept { return geaendert_; }

 private:
  void Pruefe() const;
  std::optional<std::int32_t> Lies() const;
  void Oeffne() noexcept { hinzu_ = 0, weg_ = 0; }
  void Schliesse();

  std::int32_t ErsterMitBisUeber(std::int64_t x) const noexcept;
  std::int32_t ErsterMitVonAb(std::int64_t x) const noexcept;
  std::int64_t Schnitt(std::int64_t von, std::int64_t bis) const noexcept;
  void ErsetzeAlles(std::int32_t von, std::int32_t bis);
  bool Nimm(std::int32_t von, std::int32_t bis);
  bool Lass(std::int32_t von, std::int32_t bis);
  void Setze(std::int32_t index);
  bool Schalte(std::int32_t index);
  bool Bereich(std::int32_t anker, std::int32_t index, std::int32_t n, bool hinzu);
  void Ersetze(std::int32_t position, std::int32_t entfernt, const Zeilenbereich* neue, std::int32_t anzahl);
  void Rueck(std::int32_t position, std::int64_t delta);
  void Einfuegen(std::int32_t start, std::int32_t delta);
  void Entfernen(std::int32_t start, std::int32_t delta);

  Zaehler anzahl_;
  Ansicht ansicht_{this};
  std::vector<Zeilenbereich> bereiche_;
  Meldeereignis<const AuswahlAenderung&> geaendert_;
  std::int32_t maxBereiche_;
  std::int32_t besitzer_;
  std::int32_t anzahlGewaehlt_ = 0;
  std::int64_t hinzu_ = 0;
  std::int64_t weg_ = 0;
  std::int32_t aktuell_ = -1;
  std::int32_t anker_ = -1;
  SelectionMode modus_ = SelectionMode::Single;
};

}  // namespace velmor::ui
