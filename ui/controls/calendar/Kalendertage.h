#pragma once

// Die gewählten und die gesperrten Tage eines Kalenders. Beide Sammlungen sind geordnet, dürfen von
// Anwendungen und Markup direkt geändert werden, prüfen jede Änderung gegen die Auswahlart und die
// andere Sammlung und melden sie dann ihren Besitzern (den Kalendern und Datumswählern, die sie
// zeigen). Besitzer werden schwach gehalten. Meldungen, die sich immer wieder selbst auslösen,
// werden nach fester Tiefe und fester Zahl von Wiederholungen abgeschnitten und einmal gemeldet.
//
// Tage sind Daten um Mitternacht; verglichen wird ohne Art. Die Sammlungen gehören dem UI-Thread
// ihrer Besitzer und haben keine Sperren; nur die Ereignisse eines Bereichs dürfen von jedem Thread
// abonniert werden.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/Ereignis.h"

namespace velmor::ui {

enum class CalendarSelectionMode : std::uint8_t {
  SingleDate = 0,
  SingleRange = 1,
  MultipleRange = 2,
  None = 3
};

class IKalenderBesitzer {
 public:
  virtual ~IKalenderBesitzer() = default;
  virtual void GewaehltGeaendert(std::span<const base::DateTime> entfernt,
                                 std::span<const base::DateTime> hinzu) = 0;
  virtual void SperrenGeaendert() = 0;
};

// Schwach gehaltene Besitzer, höchstens 256.
class BesitzerListe {
 public:
  static constexpr std::size_t kMaxBesitzer = 256;

  // Kein Besitzer ist ein ArgumentNullFehler („besitzer“). Abmelden gibt es nicht: Besitzer gehen,
  // wenn sie abgebaut werden.
  void Anmelden(const std::shared_ptr<IKalenderBesitzer>& besitzer);
  // Die noch lebenden Besitzer in der Reihenfolge der Anmeldung.
  std::vector<std::shared_ptr<IKalenderBesitzer>> Lebende();

 private:
  void RaeumeAuf();
  std::vector<std::weak_ptr<IKalenderBesitzer>> besitzer_;
  bool ueberlaufGemeldet_ = false;
};

class CalendarDateRange {
 public:
  // Der ganze darstellbare Bereich.
  CalendarDateRange();
  CalendarDateRange(base::DateTime start, base::DateTime end);

  base::DateTime Start() const noexcept { return start_; }
  base::DateTime End() const noexcept { return end_; }
  // Ein gleicher Wert tut nichts; sonst Aendert mit der künftigen Spanne, dann speichern, dann
  // Geaendert. Wirft ein Handler von Aendert, bleibt der Bereich, wie er war, und der Fehler
  // erreicht den Schreiber.
  void SetzeStart(base::DateTime wert);
  void SetzeEnd(base::DateTime wert);

  // Der wirksame erste und letzte Tag: ein Ende vor dem Start deckt nur den Tag des Starts.
  base::DateTime ErsterTag() const noexcept { return start_.Date(); }
  base::DateTime LetzterTag() const noexcept { return (end_ < start_ ? start_ : end_).Date(); }

  // (Bereich, neuer Start, neues wirksames Ende) vor einer Änderung; (Bereich) danach.
  base::Abonnierbar<CalendarDateRange&, base::DateTime, base::DateTime>& Aendert() noexcept {
    return aendert_;
  }
  base::Abonnierbar<CalendarDateRange&>& Geaendert() noexcept { return geaendert_; }

 private:
  base::DateTime start_, end_;
  base::Ereignis<CalendarDateRange&, base::DateTime, base::DateTime> aendert_;
  base::Ereignis<CalendarDateRange&> geaendert_;
};

class CalendarBlackoutDatesCollection;

class SelectedDatesCollection {
 public:
  static constexpr std::size_t kMaxTage = 100'000;
  static constexpr int kMaxTiefe = 16;

  std::size_t Count() const noexcept { return tage_.size(); }
  base::DateTime operator[](std::size_t i) const { return tage_.at(i); }
  std::span<const base::DateTime> Tage() const noexcept { return tage_; }
  bool Contains(base::DateTime tag) const { return EnthaeltTag(tag); }

  void Add(base::DateTime tag) { InsertItem(tage_.size(), tag); }
  void InsertItem(std::size_t index, base::DateTime tag);
  void RemoveItem(std::size_t index);
  void ClearItems();

  bool EnthaeltTag(base::DateTime datum) const;
  bool EntferneTag(base::DateTime datum);
  int IndexVon(base::DateTime tag) const noexcept;
  void Ersetze(base::DateTime datum);
  // Wählt Tage von einem Datum zum anderen; (ein wählbarer Tag kam vor, der letzte solche).
  std::pair<bool, std::optional<base::DateTime>> AddRangeGekappt(
      base::DateTime von, base::DateTime bis, bool ersetzen, int hoechstens,
      const std::function<bool(base::DateTime)>& gesperrt = nullptr);
  std::optional<base::DateTime> Kleinster() const noexcept;
  std::optional<base::DateTime> Groesster() const noexcept;
  bool EnthaeltTagIn(base::DateTime erster, base::DateTime letzter) const noexcept;

  CalendarSelectionMode Auswahlart() const noexcept { return auswahlart_; }
  void SetzeAuswahlart(CalendarSelectionMode art) noexcept { auswahlart_ = art; }
  // Die verbundene Sammlung gesperrter Tage; sie muss die Verbindung überleben.
  CalendarBlackoutDatesCollection* Sperren() const noexcept { return sperren_; }
  void SetzeSperren(CalendarBlackoutDatesCollection* sperren) noexcept { sperren_ = sperren; }
  BesitzerListe& Besitzer() noexcept { return besitzer_; }

 private:
  bool Gesperrt(base::DateTime tag) const;
  void Melde(std::vector<base::DateTime> entfernt, std::vector<base::DateTime> hinzu);
  void Verteile(std::span<const base::DateTime> entfernt, std::span<const base::DateTime> hinzu);
  void FuegeEin(std::size_t index, base::DateTime tag);

  std::vector<base::DateTime> tage_;
  std::unordered_set<std::int64_t> menge_;
  BesitzerListe besitzer_;
  CalendarBlackoutDatesCollection* sperren_ = nullptr;
  CalendarSelectionMode auswahlart_ = CalendarSelectionMode::SingleDate;
  int tiefe_ = 0;
  std::vector<base::DateTime> offenEntfernt_, offenHinzu_;
};

class CalendarBlackoutDatesCollection {
 public:
  static constexpr std::size_t kMaxBereiche = 10'000;
  static constexpr std::size_t kLinear = 16;

  CalendarBlackoutDatesCollection() = default;
  CalendarBlackoutDatesCollection(const CalendarBlackoutDatesCollection&) = delete;
  CalendarBlackoutDatesCollection& operator=(const CalendarBlackoutDatesCollection&) = delete;

  std::size_t Count() const noexcept { return bereiche_.size(); }
  const std::shared_ptr<CalendarDateRange>& operator[](std::size_t i) const {
    return bereiche_.at(i).bereich;
  }

  void Add(const std::shared_ptr<CalendarDateRange>& bereich) { InsertItem(bereiche_.size(), bereich); }
  void InsertItem(std::size_t index, const std::shared_ptr<CalendarDateRange>& bereich);
  void RemoveItem(std::size_t index);
  void ClearItems();

  bool Contains(base::DateTime datum);
  // Kein Bereich ist ein ArgumentNullFehler („range“).
  bool ContainsAny(const CalendarDateRange* bereich);
  // Liegt ein Tag der Spanne (in beliebiger Reihenfolge) in einem Bereich?
  bool EnthaeltIrgendeinen(base::DateTime a, base::DateTime b);
  // Wie Contains, für Tage, die meist aufsteigend gefragt werden: stelle (anfangs kNeuerLauf) merkt
  // sich zwischen den Fragen, wo im Suchindex der vorige Tag lag, und rückt von dort vor, statt neu
  // zu suchen. Jede Folge von Tagen gibt dasselbe wie Contains, auch wenn die Sammlung sich dazwischen
  // ändert; nur die Zeit hängt an der Folge.
  static constexpr std::size_t kNeuerLauf = static_cast<std::size_t>(-1);
  bool EnthaeltImLauf(base::DateTime datum, std::size_t& stelle);

  SelectedDatesCollection* Gewaehlt() const noexcept { return gewaehlt_; }
  void SetzeGewaehlt(SelectedDatesCollection* gewaehlt) noexcept { gewaehlt_ = gewaehlt; }
  BesitzerListe& Besitzer() noexcept { return besitzer_; }

 private:
  struct Eintrag {
    std::shared_ptr<CalendarDateRange> bereich;
    base::Abonnement aendert, geaendert;
  };
  void Gemeldet();
  void Verteile();
  void BaueIndex();
  void PruefeGewaehlt(base::DateTime erster, base::DateTime letzter) const;

  std::vector<Eintrag> bereiche_;
  BesitzerListe besitzer_;
  SelectedDatesCollection* gewaehlt_ = nullptr;
  std::vector<std::int64_t> ersteTage_, groessteLetzte_;
  bool indexVeraltet_ = true;
  int tiefe_ = 0;
  bool offen_ = false;
};

}  // namespace velmor::ui
