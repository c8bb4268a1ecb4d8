#include "ui/controls/docking/DockTrennerEbene.h"

#include <algorithm>

namespace velmor::ui {

const Typ& DockManager::DockTrennerEbene::KlassenTyp() {
  static const Typ t("DockManager::DockTrennerEbene", &Panel::KlassenTyp());
  return t;
}

void DockManager::TrennerGeaendert() {
  if (!trennerebene_ || &trennerebene_->TypVon() != &DockTrennerEbene::KlassenTyp())
    return;
  static_cast<DockTrennerEbene&>(*trennerebene_).Gleiche(TeilungenIn(Root()));
}

void DockManager::DockTrennerEbene::Gleiche(const std::vector<Ref<DockSplitPanel>>& teilungen) {
  std::size_t gewollt = 0;
  bool gleich = true;
  for (const Ref<DockSplitPanel>& t : teilungen) {
    const std::int32_t n = t->TrennerAnzahl();
    for (std::int32_t i = 0; i < n; ++i, ++gewollt)
      if (gleich && (gewollt >= trenner_.size() || trenner_[gewollt]->Teilung() != t ||
                     trenner_[gewollt]->Index() != i))
        gleich = false;
  }
  if (!gleich || gewollt != trenner_.size()) {
    alt_.swap(trenner_);
    trenner_.clear();
    trenner_.reserve(gewollt);
    for (const Ref<DockSplitPanel>& t : teilungen) {
      const std::int32_t n = t->TrennerAnzahl();
      for (std::int32_t i = 0; i < n; ++i) {
        const auto it = std::find_if(alt_.begin(), alt_.end(), [&](const Ref<DockSplitter>& s) {
          return s && s->Index() == i && s->Teilung() == t;
        });
        if (it != alt_.end()) {
          trenner_.push_back(std::move(*it));
        } else {
          trenner_.push_back(Neu<DockSplitter>(t, i));
        }
      }
    }
    for (const Ref<DockSplitter>& s : alt_)
      if (s && s->VisualParent().get() == this) {
        Entferne(s);
        InvalidateMeasure();
      }
    alt_.clear();
    for (const Ref<DockSplitter>& s : trenner_)
      if (!s->VisualParent())
        FuegeHinzu(s);
  }
  InvalidateArrange();
}

bool DockManager::DockTrennerEbene::HitTestCore(double, double) {
  return false;
}

graphics::Size DockManager::DockTrennerEbene::MeasureOverride(double breite, double hoehe) {
  for (const Ref<DockSplitter>& s : trenner_)
    s->Measure(breite, hoehe);
  return {};
}

graphics::Size DockManager::DockTrennerEbene::ArrangeOverride(double breite, double hoehe) {
  graphics::Matrix umkehr;
  if (!LokalZuWurzel().TryInvert(umkehr))
    return {breite, hoehe};
  for (const Ref<DockSplitter>& s : trenner_) {
    const Ref<DockSplitPanel> t = s->Teilung();
    if (!t)
      continue;
    const graphics::Rect r = t->TrennerLage(s->Index());
    const graphics::Point p = (t->LokalZuWurzel() * umkehr).Transform(r.X, r.Y);
    s->Arrange(p.X, p.Y, r.Width, r.Height);
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
