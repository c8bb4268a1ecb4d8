#pragma once

// Ein versiegelter Stil, angewendet auf ein Element: die Triggerzustände des Elements für diesen
// Stil, ein Abonnement je Eigenschaft, die eine Bedingung prüft, und das Schreiben der Werte in
// zwei Stufen (Grund- und Triggerstufe; beim Stil des Themes beide Theme).
//
// Jede Auswertung prüft erst alle Trigger und schreibt dann, so sieht jeder Stilwert denselben
// Stand. Fehler eines Tests oder eines Schreibens gehen einmal an die Fehlersenke; die übrigen
// laufen weiter, der erste unbehandelte kommt danach. Eine Bedingungsänderung schreibt nur die
// Werte neu, die Trigger setzen; Trigger, die einander auslösen, enden nach 16 Stufen mit einer
// Meldung.
//
// Das Element besitzt seine Zustände; ein Zustand verweist nur zurück. Während ein Rückruf läuft,
// hält er sich selbst, damit ihn ein Stilwechsel darin nicht unter ihm abbaut.

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "ui/core/IVerwerfbar.h"
#include "ui/core/Ref.h"
#include "ui/core/Style.h"
#include "ui/core/Vorrang.h"

namespace velmor::ui {

namespace stil_detail {
// Die Regel „einmal melden“: behandelt fällt der Fehler weg, sonst merkt sich halter den ersten.
void Halte(std::exception_ptr fehler, std::exception_ptr& halter);
}  // namespace stil_detail

class StilZustand : public std::enable_shared_from_this<StilZustand> {
 public:
  static constexpr std::int32_t kMaxTiefe = 16;

  // Versiegelt den Stil; schreibt nichts.
  StilZustand(FrameworkElement& element, Ref<Style> stil, Vorrang grundstufe, Vorrang triggerstufe);
  StilZustand(const StilZustand&) = delete;
  StilZustand& operator=(const StilZustand&) = delete;
  ~StilZustand();

  // Wendet den Stil an oder erneut (liest Schlüssel neu und prüft jeden Trigger).
  void Wende();
  // Gibt den Zustand frei; mit einem Nachfolger bleiben die Eigenschaften stehen, die er auch setzt.
  void Loese(Style* neuerStyle);
  // Wird zum Zustand des versiegelten Stils neu, mit derselben Wirkung wie Loese(neu) und ein
  // frischer Zustand für neu: prüft neu dieselben Eigenschaften in derselben Reihenfolge, bleiben die
  // Abonnements stehen, solange jedes nach dem Entfernen der alten Werte noch zuletzt in seiner Liste
  // steht (dort, wo ein neues hinkäme); sonst enden sie, und das nächste Wende legt sie an. Nur für
  // einen Zustand, den niemand sonst hält und der gerade keinen Rückruf ausführt.
  void Wechsle(Ref<Style> neu);
  // Schaltet das Wechseln an Ort und Stelle ab (jeder Wechsel löst und legt neu an, und das Lösen
  // fragt den neuen Stil nach jeder Eigenschaft); für den Vergleich in Tests.
  static void SetzeOhneWechsel(bool an) noexcept;
  static bool OhneWechsel() noexcept;
  // Schaltet das Merken der Speicher ab (jedes Anwenden sucht den Speicher jeder Eigenschaft am
  // Element); für den Vergleich in Tests und Benchmarks.
  static void SetzeOhneGemerkteSpeicher(bool an) noexcept;
  void BedingungGeaendert();

  const Ref<Style>& Stil() const noexcept { return stil_; }
  std::size_t AboAnzahl() const noexcept { return abos_.size(); }
  bool Aktiv(std::size_t trigger) const noexcept {
    return trigger < daten_->AlleTrigger.size() && aktiv_[trigger];
  }

 private:
  void Abonniere();
  void EntferneWerte(Style* neuerStyle);
  // gemerkt: je Stilwert aus werte der Speicher seiner Eigenschaft am Element oder nullptr; ohne
  // gemerkt sucht jedes Schreiben.
  void Schreibe(const std::vector<const Stilwert<>*>& werte, Wertspeicher<>** gemerkt = nullptr);

  FrameworkElement& element_;
  Ref<Style> stil_;
  const Style::Flach* daten_;
  bool klein_[8] = {};
  std::unique_ptr<bool[]> gross_;
  bool* aktiv_;
  std::size_t platz_;  // für so viele Trigger reicht aktiv_
  std::vector<std::unique_ptr<IVerwerfbar>> abos_;
  // Der Abostand des Elements, als jedes Abonnement zuletzt in seiner Liste stand; steht er noch, gilt
  // das weiter.
  std::uint64_t abostand_ = 0;
  std::int32_t tiefe_ = 0;
  Vorrang grundstufe_;
  Vorrang triggerstufe_;
  bool geloest_ = false;
  // Die Speicher der ersten Eigenschaften des Stils am Element, in der Reihenfolge seiner Werte
  // (Speicher bleiben, solange ihr Objekt lebt); ein Eintrag gilt nur, solange der Index seines
  // Speichers der seiner Eigenschaft ist. So sucht ein erneutes Anwenden, auch nach einem Wechsel auf
  // einen Stil mit denselben Eigenschaften, keinen Speicher.
  static constexpr std::size_t kGemerkt = 16;
  Wertspeicher<>* gemerkt_[kGemerkt] = {};
};

}  // namespace velmor::ui
