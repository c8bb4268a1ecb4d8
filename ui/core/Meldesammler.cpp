#include "ui/core/Meldesammler.h"

#include <exception>
#include <utility>

#include "ui/core/UIElement.h"

namespace velmor::ui {

Meldesammler::~Meldesammler() {
  try {
    Gib();
  } catch (...) {
  }
}

void Meldesammler::Sammle(Visual& v) {
  v.PruefeZugriff();
  if (v.sammler_)
    return;
  Ref<VelmorObject> selbst = v.weak_from_this().lock();
  if (!selbst)
    return;
  if (static_cast<std::size_t>(anzahl_) == eintraege_.size())
    eintraege_.emplace_back();
  Eintrag& e = eintraege_[static_cast<std::size_t>(anzahl_)];
  e = Eintrag{};
  e.Wer = std::static_pointer_cast<Visual>(std::move(selbst));
  v.sammler_ = this;
  v.sammelPlatz_ = anzahl_++;
}

void Meldesammler::NimmBereich(std::int32_t platz, const graphics::Rect& r) noexcept {
  Eintrag& e = eintraege_[static_cast<std::size_t>(platz)];
  e.Bereich = e.Bereich.Union(r);
}

void Meldesammler::NimmMarke(std::int32_t platz, bool messen, bool neu) noexcept {
  Eintrag& e = eintraege_[static_cast<std::size_t>(platz)];
  e.Markiert = true;
  e.Messen = e.Messen || messen;
  e.Neu = e.Neu || neu;
}

void Meldesammler::Gib() {
  std::exception_ptr fehler;
  while (anzahl_ > 0) {
    Eintrag& e = eintraege_[static_cast<std::size_t>(--anzahl_)];
    const Ref<Visual> wer = std::move(e.Wer);
    const graphics::Rect bereich = e.Bereich;
    const bool markiert = e.Markiert, messen = e.Messen, neu = e.Neu;
    e = Eintrag{};
    // Erst aufhören zu sammeln: die eigene Meldung geht am eigenen Platz vorbei nach oben.
    wer->sammler_ = nullptr;
    try {
      if (!bereich.IsEmpty())
        wer->MeldeFlaeche(wer->LokalZuEltern(), bereich);
      if (markiert)
        UIElement::MarkiereAb(wer.get(), messen, neu);
    } catch (...) {
      if (!fehler)
        fehler = std::current_exception();
    }
  }
  if (fehler)
    std::rethrow_exception(fehler);
}

}  // namespace velmor::ui
