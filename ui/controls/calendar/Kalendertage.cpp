/*
 * Keeps the selected days and the blocked ranges of calendars and tells the registered owners
 * about changes. The two collections guard each other: a blocked day cannot be selected, and a
 * range covering a selected day cannot be blocked. Changes are made first and reported afterwards,
 * so an owner that looks back into the collection sees the new state. Owners may change the
 * collection again while being told; a depth counter lets such nested reports through up to a
 * limit, then holds them back for the outermost call to deliver in a bounded number of rounds.
 */
#include "ui/controls/calendar/Kalendertage.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

using base::DateTime;

namespace {

std::int64_t TagNummer(DateTime d) noexcept {
  return d.Tageszahl();
}

// Ruft jeden Besitzer; der Fehler eines Besitzers geht an die Anwendung und hält die übrigen nur
// auf, wenn ihn niemand behandelt.
template <class F>
void RufeBesitzer(BesitzerListe& liste, int& tiefe, F&& ruf) {
  // Melde and Gemeldet read this counter to tell an outermost report from a nested one. The guard
  // lowers it even when an exception leaves the loop; otherwise later reports would be taken for
  // nested ones.
  ++tiefe;
  struct Zurueck {
    int& t;
    ~Zurueck() { --t; }
  } zurueck{tiefe};
  // Lebende returns a separate list of strong pointers, so owners stay alive during the round and
  // a call may register another owner without disturbing the loop.
  for (const auto& besitzer : liste.Lebende()) {
    try {
      ruf(*besitzer);
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
  }
}

}  // namespace

// ---- BesitzerListe -------------------------------------------------------------------------

void BesitzerListe::RaeumeAuf() {
  std::erase_if(besitzer_, [](const auto& b) { return b.expired(); });
}

void BesitzerListe::Anmelden(const std::shared_ptr<IKalenderBesitzer>& besitzer) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  // Expired owners go first, so they do not use up places under kMaxBesitzer.
  RaeumeAuf();
  for (const auto& b : besitzer_)
    if (b.lock() == besitzer)
      return;
  if (besitzer_.size() >= kMaxBesitzer) {
    if (!ueberlaufGemeldet_) {
      // Set before reporting, so a further attempt during the report stays silent. The next
      // successful registration clears it and allows a new report.
      ueberlaufGemeldet_ = true;
      Kalenderregeln::MeldeUeberlauf(
          fmt::format("Eine Sammlung von Kalendertagen hat schon {} Besitzer; weitere Kalender erhalten ihre "
                      "Änderungen nicht.",
                      kMaxBesitzer));
    }
    return;
  }
  besitzer_.push_back(besitzer);
  ueberlaufGemeldet_ = false;
}

std::vector<std::shared_ptr<IKalenderBesitzer>> BesitzerListe::Lebende() {
  RaeumeAuf();
  std::vector<std::shared_ptr<IKalenderBesitzer>> lebende;
  lebende.reserve(besitzer_.size());
  for (const auto& b : besitzer_)
    if (auto l = b.lock())
      lebende.push_back(std::move(l));
  return lebende;
}

// ---- CalendarDateRange ---------------------------------------------------------------------

CalendarDateRange::CalendarDateRange() : start_(DateTime::MinValue()), end_(DateTime::MaxValue()) {}
CalendarDateRange::CalendarDateRange(DateTime start, DateTime end) : start_(start), end_(end) {}

void CalendarDateRange::SetzeStart(DateTime wert) {
  if (wert == start_)
    return;
  // Fires before the write, with the range as it would become. For 5 to 10, a start of 12 is
  // announced as 12 to 12 while end_ stays 10; a later start of 8 therefore gives 8 to 10 again.
  aendert_.Loese(*this, wert, end_ < wert ? wert : end_);
  start_ = wert;
  geaendert_.Loese(*this);
}

void CalendarDateRange::SetzeEnd(DateTime wert) {
  if (wert == end_)
    return;
  aendert_.Loese(*this, start_, wert < start_ ? start_ : wert);
  end_ = wert;
  geaendert_.Loese(*this);
}

// ---- SelectedDatesCollection ---------------------------------------------------------------

bool SelectedDatesCollection::EnthaeltTag(DateTime datum) const {
  return menge_.contains(TagNummer(datum));
}

int SelectedDatesCollection::IndexVon(DateTime tag) const noexcept {
  const auto t = TagNummer(tag);
  for (std::size_t i = 0; i < tage_.size(); ++i)
    if (TagNummer(tage_[i]) == t)
      return static_cast<int>(i);
  return -1;
}

bool SelectedDatesCollection::Gesperrt(DateTime tag) const {
  return sperren_ && sperren_->Contains(tag);
}

// Keeps tage_ (order) and menge_ (fast lookup by day number) in step. The caller must have ruled
// out a duplicate: the list would take it twice, the set once. An index past the end appends.
void SelectedDatesCollection::FuegeEin(std::size_t index, DateTime tag) {
  tage_.insert(tage_.begin() + static_cast<std::ptrdiff_t>(std::min(index, tage_.size())), tag);
  menge_.insert(TagNummer(tag));
}

void SelectedDatesCollection::InsertItem(std::size_t index, DateTime datum) {
  const DateTime tag = datum.Date();
  // Comes before the mode checks, so adding a day that is already selected is silently accepted
  // even in None or SingleDate. The checks that throw all run before anything is changed.
  if (EnthaeltTag(tag))
    return;
  if (auswahlart_ == CalendarSelectionMode::None)
    throw base::UngueltigeOperationFehler("Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
  if (auswahlart_ == CalendarSelectionMode::SingleDate && !tage_.empty())
    throw base::UngueltigeOperationFehler(
        "Der Kalender erlaubt nur einen gewählten Tag (SelectionMode = SingleDate).");
  if (Gesperrt(tag))
    throw base::ArgumentBereichFehler("Der Tag ist gesperrt.", "item", base::Druckform(tag));
  std::vector<DateTime> entfernt;
  // In SingleRange a new day replaces the old selection, so the size limit needs no check here and
  // the index starts again at 0.
  if (auswahlart_ == CalendarSelectionMode::SingleRange && !tage_.empty()) {
    entfernt = std::move(tage_);
    tage_.clear();
    menge_.clear();
    index = 0;
  } else if (tage_.size() >= kMaxTage) {
    throw base::ArgumentBereichFehler(fmt::format("Es sind höchstens {} gewählte Tage möglich.", kMaxTage),
                                      "item", base::Druckform(tag));
  }
  FuegeEin(index, tag);
  Melde(std::move(entfernt), {tag});
}

void SelectedDatesCollection::RemoveItem(std::size_t index) {
  if (index >= tage_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  const DateTime tag = tage_[index];
  tage_.erase(tage_.begin() + static_cast<std::ptrdiff_t>(index));
  menge_.erase(TagNummer(tag));
  Melde({tag}, {});
}

void SelectedDatesCollection::ClearItems() {
  if (tage_.empty())
    return;
  auto entfernt = std::move(tage_);
  tage_.clear();
  menge_.clear();
  Melde(std::move(entfernt), {});
}

bool SelectedDatesCollection::EntferneTag(DateTime datum) {
  const int i = IndexVon(datum);
  if (i < 0)
    return false;
  RemoveItem(static_cast<std::size_t>(i));
  return true;
}

void SelectedDatesCollection::Ersetze(DateTime datum) {
  if (auswahlart_ == CalendarSelectionMode::None)
    throw base::UngueltigeOperationFehler("Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
  const DateTime tag = datum.Date();
  // Checked before the old selection is dropped, so a refused day leaves it intact.
  if (Gesperrt(tag))
    throw base::ArgumentBereichFehler("Der Tag ist gesperrt.", "tag", base::Druckform(tag));
  if (tage_.size() == 1 && tage_[0] == tag)
    return;
  auto entfernt = std::move(tage_);
  tage_.clear();
  menge_.clear();
  FuegeEin(0, tag);
  // A day that was one of several appears in both lists: with 3, 4 and 5 selected, replacing by 4
  // reports all three as removed and 4 as added.
  Melde(std::move(entfernt), {tag});
}

std::pair<bool, std::optional<DateTime>> SelectedDatesCollection::AddRangeGekappt(
    DateTime von, DateTime bis, bool ersetzen, int hoechstens,
    const std::function<bool(DateTime)>& gesperrt) {
  if (auswahlart_ == CalendarSelectionMode::None)
    return {false, std::nullopt};
  const std::int64_t grenze =
      hoechstens < 1 ? 1 : (hoechstens > static_cast<int>(kMaxTage) ? kMaxTage : hoechstens);
  const std::int64_t schritt = bis.Date() < von.Date() ? -1 : 1;
  // Counts both ends, in either direction: from 10 to 7 gives (7 - 10) * -1 + 1 = 4 days. All days
  // built from it lie between von and bis, so the dereference in tagNr has a value.
  const std::int64_t spanne = (bis.Tageszahl() - von.Tageszahl()) * schritt + 1;
  const std::int64_t anzahl = spanne < grenze ? spanne : grenze;
  const DateTime erster = von.Date();
  const auto tagNr = [&](std::int64_t i) { return *erster.PlusTage(i * schritt); };
  const auto istGesperrt = [&](DateTime d) { return Gesperrt(d) || (gesperrt && gesperrt(d)); };

  // Takes the first free day, walking from von; blocked days use up part of the allowed number
  // too.
  if (auswahlart_ == CalendarSelectionMode::SingleDate) {
    for (std::int64_t i = 0; i < anzahl; ++i) {
      const DateTime d = tagNr(i);
      if (!istGesperrt(d)) {
        Ersetze(d);
        return {true, d};
      }
    }
    return {false, std::nullopt};
  }

  std::vector<DateTime> entfernt, hinzu;
  if (ersetzen && !tage_.empty()) {
    entfernt = std::move(tage_);
    tage_.clear();
    menge_.clear();
  }
  bool getroffen = false;
  std::optional<DateTime> letzter;
  // Two limits apply: the number of days walked and the total size. Without ersetzen, days already
  // held count as well: with a limit of 5 and 3 held, at most 2 are added.
  for (std::int64_t i = 0; i < anzahl && static_cast<std::int64_t>(tage_.size()) < grenze; ++i) {
    const DateTime d = tagNr(i);
    if (istGesperrt(d)) {
      // A single range must not have gaps. From 3 to 8 with 5 blocked, SingleRange ends with 3 and
      // 4, while the other remaining mode skips on to 6, 7 and 8.
      if (auswahlart_ == CalendarSelectionMode::SingleRange)
        break;
      continue;
    }
    // Also set for days already selected, so the result can be true although nothing was added or
    // reported.
    getroffen = true;
    letzter = d;
    if (!EnthaeltTag(d)) {
      FuegeEin(tage_.size(), d);
      hinzu.push_back(d);
    }
  }
  // Replacing met only blocked days, so the old selection is put back and its set rebuilt. Owners
  // hear nothing, since for them nothing changed.
  if (!entfernt.empty() && hinzu.empty()) {
    tage_ = std::move(entfernt);
    menge_.clear();
    for (const auto& t : tage_)
      menge_.insert(TagNummer(t));
    return {false, std::nullopt};
  }
  if (!entfernt.empty()) {
    // Compared as sets because the order may differ: selecting 5 back to 3 over an existing 3, 4,
    // 5 is no change to report, though tage_ keeps the new order.
    std::unordered_set<std::int64_t> alt, neu;
    for (const auto& t : entfernt)
      alt.insert(TagNummer(t));
    for (const auto& t : hinzu)
      neu.insert(TagNummer(t));
    if (alt == neu)
      return {getroffen, letzter};
  }
  Melde(std::move(entfernt), std::move(hinzu));
  return {getroffen, letzter};
}

std::optional<DateTime> SelectedDatesCollection::Kleinster() const noexcept {
  if (tage_.empty())
    return std::nullopt;
  // The days stand in insertion order, so the whole list has to be searched.
  return *std::min_element(tage_.begin(), tage_.end());
}

std::optional<DateTime> SelectedDatesCollection::Groesster() const noexcept {
  if (tage_.empty())
    return std::nullopt;
  return *std::max_element(tage_.begin(), tage_.end());
}

bool SelectedDatesCollection::EnthaeltTagIn(DateTime erster, DateTime letzter) const noexcept {
  const auto a = TagNummer(erster), b = TagNummer(letzter);
  for (const auto& t : tage_)
    if (TagNummer(t) >= a && TagNummer(t) <= b)
      return true;
  return false;
}

void SelectedDatesCollection::Verteile(std::span<const DateTime> entfernt, std::span<const DateTime> hinzu) {
  // The spans point into vectors that live only for this report; an owner that needs the days
  // later must copy them.
  RufeBesitzer(besitzer_, tiefe_, [&](IKalenderBesitzer& b) { b.GewaehltGeaendert(entfernt, hinzu); });
}

void SelectedDatesCollection::Melde(std::vector<DateTime> entfernt, std::vector<DateTime> hinzu) {
  if (entfernt.empty() && hinzu.empty())
    return;
  // Too deeply nested: the days are collected instead of delivered, which ends the recursion. The
  // selection itself has already changed.
  if (tiefe_ >= kMaxTiefe) {
    offenEntfernt_.insert(offenEntfernt_.end(), entfernt.begin(), entfernt.end());
    offenHinzu_.insert(offenHinzu_.end(), hinzu.begin(), hinzu.end());
    return;
  }
  const bool aussen = tiefe_ == 0;
  Verteile(entfernt, hinzu);
  if (!aussen)
    return;
  for (int runde = 0; runde < kMaxTiefe && !(offenEntfernt_.empty() && offenHinzu_.empty()); ++runde) {
    // Emptied before distributing, because the owners called may fill both lists again for the
    // next round.
    auto e = std::move(offenEntfernt_);
    auto h = std::move(offenHinzu_);
    offenEntfernt_.clear();
    offenHinzu_.clear();
    Verteile(e, h);
  }
  if (!offenEntfernt_.empty() || !offenHinzu_.empty()) {
    offenEntfernt_.clear();
    offenHinzu_.clear();
    Kalenderregeln::MeldeUeberlauf(
        "Die Handler der gewählten Tage lösen sich immer wieder selbst aus; weitere Meldungen entfallen.");
  }
}

// ---- CalendarBlackoutDatesCollection -------------------------------------------------------

void CalendarBlackoutDatesCollection::PruefeGewaehlt(DateTime erster, DateTime letzter) const {
  if (gewaehlt_ && gewaehlt_->EnthaeltTagIn(erster, letzter))
    throw base::ArgumentBereichFehler(
        "Der Bereich enthält einen gewählten Tag und kann nicht gesperrt werden.", "start",
        base::Druckform(erster));
}

void CalendarBlackoutDatesCollection::InsertItem(std::size_t index,
                                                 const std::shared_ptr<CalendarDateRange>& bereich) {
  if (!bereich)
    throw base::ArgumentNullFehler("item");
  if (bereiche_.size() >= kMaxBereiche)
    throw base::UngueltigeOperationFehler(
        fmt::format("Es sind höchstens {} gesperrte Bereiche möglich.", kMaxBereiche));
  PruefeGewaehlt(bereich->ErsterTag(), bereich->LetzterTag());
  Eintrag e;
  e.bereich = bereich;
  // A later edit of the range passes the same check as its insertion, before the new bounds are
  // stored. Both subscriptions belong to the entry and end with it.
  e.aendert = bereich->Aendert().Abonniere([this](CalendarDateRange&, DateTime start, DateTime ende) {
    PruefeGewaehlt(start.Date(), ende.Date());
  });
  e.geaendert = bereich->Geaendert().Abonniere([this](CalendarDateRange&) { Gemeldet(); });
  bereiche_.insert(bereiche_.begin() + static_cast<std::ptrdiff_t>(std::min(index, bereiche_.size())),
                   std::move(e));
  Gemeldet();
}

void CalendarBlackoutDatesCollection::RemoveItem(std::size_t index) {
  if (index >= bereiche_.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  bereiche_.erase(bereiche_.begin() + static_cast<std::ptrdiff_t>(index));  // beendet beide Abonnements
  Gemeldet();
}

void CalendarBlackoutDatesCollection::ClearItems() {
  bereiche_.clear();
  // Reports even if there was nothing to clear, unlike the selected days.
  Gemeldet();
}

void CalendarBlackoutDatesCollection::BaueIndex() {
  std::vector<std::pair<std::int64_t, std::int64_t>> paare;
  paare.reserve(bereiche_.size());
  for (const auto& e : bereiche_)
    paare.emplace_back(e.bereich->ErsterTag().Tageszahl(), e.bereich->LetzterTag().Tageszahl());
  std::sort(paare.begin(), paare.end());
  ersteTage_.resize(paare.size());
  groessteLetzte_.resize(paare.size());
  // Ranges 1 to 20, 5 to 8 and 10 to 12 give the starts 1, 5, 10 and the running maxima 20, 20,
  // 20. The maximum is needed because a long early range can outlast later ones.
  std::int64_t groesster = INT64_MIN;
  for (std::size_t i = 0; i < paare.size(); ++i) {
    ersteTage_[i] = paare[i].first;
    groesster = std::max(groesster, paare[i].second);
    groessteLetzte_[i] = groesster;
  }
  indexVeraltet_ = false;
}

bool CalendarBlackoutDatesCollection::EnthaeltIrgendeinen(DateTime a, DateTime b) {
  std::int64_t von = a.Tageszahl(), bis = b.Tageszahl();
  if (bis < von)
    std::swap(von, bis);
  if (bereiche_.size() <= kLinear) {
    for (const auto& e : bereiche_)
      if (e.bereich->ErsterTag().Tageszahl() <= bis && e.bereich->LetzterTag().Tageszahl() >= von)
        return true;
    return false;
  }
  if (indexVeraltet_)
    BaueIndex();
  // Ranges starting by bis stand before it, and one of them meets the query exactly when the
  // largest end among them reaches von. With the starts 1, 5, 10 and maximum 20, day 15 is hit and
  // 22 to 25 is not.
  const auto it = std::upper_bound(ersteTage_.begin(), ersteTage_.end(), bis);
  if (it == ersteTage_.begin())
    return false;
  return groessteLetzte_[static_cast<std::size_t>(it - ersteTage_.begin()) - 1] >= von;
}

bool CalendarBlackoutDatesCollection::EnthaeltImLauf(DateTime datum, std::size_t& stelle) {
  if (bereiche_.size() <= kLinear)
    return EnthaeltIrgendeinen(datum, datum);
  if (indexVeraltet_)
    BaueIndex();
  // Gesucht ist die Stelle hinter dem letzten Bereich, der spätestens am Tag beginnt. Liegen alle vor
  // der gemerkten Stelle nicht später, genügt es, von ihr aus über die Anfänge bis zum Tag zu gehen;
  // sonst (ein neuer Lauf, ein früherer Tag, ein neuer Index) und nach einigen Schritten wird gesucht.
  const std::int64_t tag = datum.Tageszahl();
  const std::size_t n = ersteTage_.size();
  // The caller keeps stelle between calls, so it may be left over from a longer index or a later
  // day; both cases search afresh.
  if (stelle > n || (stelle > 0 && ersteTage_[stelle - 1] > tag)) {
    stelle = static_cast<std::size_t>(std::upper_bound(ersteTage_.begin(), ersteTage_.end(), tag) -
                                      ersteTage_.begin());
  } else {
    for (int schritte = 0; stelle < n && ersteTage_[stelle] <= tag; ++stelle)
      if (++schritte > 4) {
        // Bounds the cost of a wide jump: at the fifth step the rest is searched by halving. The
        // break skips the loop's increment, so the found position stands.
        stelle = static_cast<std::size_t>(
            std::upper_bound(ersteTage_.begin() + static_cast<std::ptrdiff_t>(stelle), ersteTage_.end(),
                             tag) -
            ersteTage_.begin());
        break;
      }
  }
  return stelle > 0 && groessteLetzte_[stelle - 1] >= tag;
}

bool CalendarBlackoutDatesCollection::Contains(DateTime datum) {
  return EnthaeltIrgendeinen(datum, datum);
}

bool CalendarBlackoutDatesCollection::ContainsAny(const CalendarDateRange* bereich) {
  if (!bereich)
    throw base::ArgumentNullFehler("range");
  return EnthaeltIrgendeinen(bereich->ErsterTag(), bereich->LetzterTag());
}

void CalendarBlackoutDatesCollection::Verteile() {
  RufeBesitzer(besitzer_, tiefe_, [](IKalenderBesitzer& b) { b.SperrenGeaendert(); });
}

void CalendarBlackoutDatesCollection::Gemeldet() {
  // Must precede the reports, since an owner may ask for blocked days at once and would otherwise
  // get answers from the old index.
  indexVeraltet_ = true;
  if (tiefe_ > SelectedDatesCollection::kMaxTiefe - 1) {
    // A flag is enough because this report carries no data; several held-back changes merge into
    // one.
    offen_ = true;
    return;
  }
  const bool aussen = tiefe_ == 0;
  Verteile();
  if (!aussen)
    return;
  for (int runde = 0; runde < SelectedDatesCollection::kMaxTiefe && offen_; ++runde) {
    // Cleared before distributing, so that a change made during this round asks for another one.
    offen_ = false;
    Verteile();
  }
  if (offen_) {
    offen_ = false;
    Kalenderregeln::MeldeUeberlauf(
        "Die Handler der gesperrten Tage lösen sich immer wieder selbst aus; weitere Meldungen entfallen.");
  }
}

}  // namespace velmor::ui
