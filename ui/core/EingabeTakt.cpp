// Bildtakt und eingebettete Systemansichten der Eingabeverwaltung.

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

template <class T>
bool EntferneLetztes(std::vector<std::shared_ptr<T>>& liste, const T* eintrag) {
  for (std::size_t i = liste.size(); i-- > 0;)
    if (liste[i].get() == eintrag) {
      liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

}  // namespace

void EingabeVerwaltung::MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer) {
  if (!teilnehmer)
    throw base::ArgumentNullFehler("teilnehmer");
  PruefeThread();
  if (std::find(teilnehmer_.begin(), teilnehmer_.end(), teilnehmer) != teilnehmer_.end())
    return;
  teilnehmer_.push_back(teilnehmer);
  taktAngefordert_.Loese();
}

bool EingabeVerwaltung::EntferneTaktTeilnehmer(const ITaktTeilnehmer* teilnehmer) {
  if (!teilnehmer)
    throw base::ArgumentNullFehler("teilnehmer");
  PruefeThread();
  return EntferneLetztes(teilnehmer_, teilnehmer);
}

bool EingabeVerwaltung::Takt(std::int64_t zeit) {
  PruefeThread();
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  // Rückwärts, damit Neue (hinten angehängt) erst im nächsten Bild laufen; wer während des
  // Durchgangs entfernt wurde, fällt über die Grenze heraus.
  for (std::size_t i = teilnehmer_.size(); i-- > 0;) {
    if (i >= teilnehmer_.size())
      continue;
    // Gehalten, damit ein Teilnehmer sich im eigenen Takt abmelden darf.
    const std::shared_ptr<ITaktTeilnehmer> t = teilnehmer_[i];
    bool weiter = false;
    try {
      weiter = t->Takt(zeit);
    } catch (...) {
      auto fehler = std::current_exception();
      if (!SignalArgs::MeldeEinmal(fehler))
        f.Merke(std::move(fehler));
    }
    if (!weiter)
      EntferneLetztes(teilnehmer_, t.get());
  }
  f.WirfWennNoetig();
  return !teilnehmer_.empty();
}

void EingabeVerwaltung::MeldeSystemansicht(const std::shared_ptr<ISystemansichtWirt>& wirt) {
  if (!wirt)
    throw base::ArgumentNullFehler("wirt");
  PruefeThread();
  if (!wirte_)
    wirte_ = std::make_unique<std::vector<std::shared_ptr<ISystemansichtWirt>>>();
  if (std::find(wirte_->begin(), wirte_->end(), wirt) == wirte_->end())
    wirte_->push_back(wirt);
}

void EingabeVerwaltung::FuehreSystemansichtenNach() {
  PruefeThread();
  if (!wirte_)
    return;
  for (std::size_t i = wirte_->size(); i-- > 0;) {
    // Ein Wirt darf beim Nachführen andere melden oder die Liste wegnehmen lassen.
    if (!wirte_ || i >= wirte_->size())
      continue;
    const std::shared_ptr<ISystemansichtWirt> w = (*wirte_)[i];
    if (!w->Nachfuehren(*this) && wirte_)
      EntferneLetztes(*wirte_, w.get());
  }
}

void EingabeVerwaltung::TrenneSystemansichten() {
  PruefeThread();
  auto liste = std::move(wirte_);
  if (!liste)
    return;
  // Alle werden getrennt, auch wenn einer scheitert; der erste Fehler läuft danach hinaus.
  Fehler f;
  for (const auto& w : *liste) {
    try {
      w->Trenne();
    } catch (...) {
      f.Merke(std::current_exception());
    }
  }
  f.WirfWennNoetig();
}

}  // namespace velmor::ui
