#include "ui/controls/diagram/DiagramSurface.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/Fehler.h"
#include "ui/controls/diagram/DiagrammFlaeche.h"
#include "ui/controls/diagram/Kantenumweg.h"

namespace velmor::ui {

const Typ& DiagramSurface::KlassenTyp() {
  static const Typ typ("DiagramSurface", &Control::KlassenTyp(), &DiagramSurface::Einrichten);
  return typ;
}

void DiagramSurface::Einrichten() {
  ZoomProperty = VelmorProperty<>::Register<DiagramSurface, double>(
      "Zoom", PropertyMetadata<double>{
                  .DefaultValue = 1,
                  .Changed =
                      [](VelmorObject& o, const double&, const double&) {
                        if (const Ref<DiagrammFlaeche>& f = static_cast<DiagramSurface&>(o).Flaeche())
                          f->ZoomGeaendert();
                      },
                  .Coerce = [](VelmorObject&, const double& w) { return std::clamp(w, kMinZoom, kMaxZoom); },
                  .Validate = [](const double& w) { return std::isfinite(w); }});
}

DiagramSurface::DiagramSurface()
    : knoten_(std::make_unique<DiagramNodeCollection>(*this)),
      kanten_(std::make_unique<DiagramEdgeCollection>(*this)) {
  SetValue(PaddingProperty, Thickness{20, 20, 20, 20});
  SetValue(BorderThicknessProperty, Thickness{1, 1, 1, 1});
}

DiagramSurface::~DiagramSurface() = default;

std::function<void(DiagramSurface&, PointerWheelEventArgs&)>& DiagramSurface::RadHaken() {
  static std::function<void(DiagramSurface&, PointerWheelEventArgs&)> haken;
  return haken;
}

void DiagramSurface::Rad(PointerWheelEventArgs& args) {
  if (const auto& haken = RadHaken())
    haken(*this, args);
}

void DiagramSurface::PruefeSchreibbar(bool knoten) const {
  if (neuaufbau_)
    return;
  if (knoten && knotenQuelle_)
    throw base::UngueltigeOperationFehler("Mit NodesSource sind die Knoten nur zu lesen.");
  if (!knoten && kantenQuelle_)
    throw base::UngueltigeOperationFehler("Mit EdgesSource sind die Kanten nur zu lesen.");
}

// ---- Wege ----

bool DiagramSurface::Zeichenbar(const DiagramEdge& kante) const {
  if (kante.Besitzer().get() != this)
    return false;
  const Ref<DiagramNode> s = kante.Source();
  const Ref<DiagramNode> t = kante.Target();
  return s && t && s->Besitzer().get() == this && t->Besitzer().get() == this;
}

double DiagramSurface::Versatz(const DiagramEdge& kante) const {
  const auto it = versaetze_.find(&kante);
  return it == versaetze_.end() ? 0 : it->second;
}

void DiagramSurface::Weg(const DiagramEdge& kante, Kantenweg::Punkte& weg) {
  weg.clear();
  if (!Zeichenbar(kante))
    return;
  if (!wegeGueltig_) {
    wege_.clear();
    versaetze_.clear();
    wegeGueltig_ = true;
    Versaetze();
  }
  if (const auto it = wege_.find(&kante); it != wege_.end()) {
    weg = it->second;
    return;
  }
  const graphics::Rect a = kante.Source()->WorldRect();
  const graphics::Rect b = kante.Target()->WorldRect();
  Kantenweg::Bestimme(kante.Routing(), weg, a, b, Versatz(kante));
  if (kante.Routing() == EdgeRouting::Orthogonal && weg.size() >= 2)
    Weiche(kante, weg, a, b);
  wege_.emplace(&kante, weg);
}

void DiagramSurface::Versaetze() {
  using Paar = std::pair<const DiagramNode*, const DiagramNode*>;
  std::map<Paar, std::size_t> gruppeVon;
  std::vector<std::pair<Paar, std::vector<const DiagramEdge*>>> gruppen;
  for (const Ref<DiagramEdge>& kante : *kanten_) {
    if (!Zeichenbar(*kante))
      continue;
    const DiagramNode* s = kante->Source().get();
    const DiagramNode* t = kante->Target().get();
    if (s == t)
      continue;
    Paar schluessel{s, t};
    if (gruppeVon.count({t, s}))
      schluessel = {t, s};
    auto [it, neu] = gruppeVon.try_emplace(schluessel, gruppen.size());
    if (neu)
      gruppen.push_back({schluessel, {}});
    gruppen[it->second].second.push_back(kante.get());
  }
  for (const auto& [schluessel, kanten] : gruppen) {
    const std::size_t n = kanten.size();
    if (n < 2)
      continue;
    for (std::size_t i = 0; i < n; ++i) {
      const double wert = (static_cast<double>(i) - static_cast<double>(n - 1) / 2) * 8;
      versaetze_[kanten[i]] = kanten[i]->Source().get() == schluessel.first ? wert : -wert;
    }
  }
}

void DiagramSurface::Weiche(const DiagramEdge& kante, Kantenweg::Punkte& weg, const graphics::Rect& a,
                            const graphics::Rect& b) {
  const double x0 = std::min(a.X, b.X), x1 = std::max(a.Right(), b.Right());
  const double y0 = std::min(a.Y, b.Y), y1 = std::max(a.Bottom(), b.Bottom());
  const graphics::Point c{(x0 + x1) / 2, (y0 + y1) / 2};
  const double ax0 = x0 - kSuchrand, ax1 = x1 + kSuchrand, ay0 = y0 - kSuchrand, ay1 = y1 + kSuchrand;
  const DiagramNode* quelle = kante.Source().get();
  const DiagramNode* ziel = kante.Target().get();
  hindernisse_.clear();
  for (const Ref<DiagramNode>& knoten : *knoten_) {
    if (knoten.get() == quelle || knoten.get() == ziel)
      continue;
    const graphics::Rect r = knoten->WorldRect();
    if (!(r.Width > 0 && r.Height > 0))
      continue;
    if (r.X <= ax1 && r.Right() >= ax0 && r.Y <= ay1 && r.Bottom() >= ay0)
      hindernisse_.push_back(r);
  }
  bool gesperrt = false;
  for (std::size_t i = 1; i < weg.size() && !gesperrt; ++i)
    gesperrt = Kantenumweg::Gesperrt(hindernisse_, weg[i - 1], weg[i]);
  if (!gesperrt)
    return;
  if (hindernisse_.size() > kHoechstensHindernisse) {
    sortiert_.clear();
    for (const graphics::Rect& r : hindernisse_)
      sortiert_.push_back({std::abs(r.X + r.Width / 2 - c.X) + std::abs(r.Y + r.Height / 2 - c.Y), r});
    std::stable_sort(sortiert_.begin(), sortiert_.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    hindernisse_.clear();
    for (std::size_t i = 0; i < kHoechstensHindernisse; ++i)
      hindernisse_.push_back(sortiert_[i].second);
  }
  ++umwegsuchen_;
  if (Kantenumweg::Suche(hindernisse_, umweg_, a, b, weg.front(), weg.back()))
    weg = umweg_;
}

bool DiagramSurface::Trifft(const DiagramEdge& kante, Kantenweg::Punkte& weg, graphics::Point w) {
  Weg(kante, weg);
  if (weg.empty())
    return false;
  const double toleranz = kante.Thickness() / 2 + 4 / Zoom();
  for (std::size_t i = 1; i < weg.size(); ++i) {
    const graphics::Point p = weg[i - 1], q = weg[i];
    const double dx = q.X - p.X, dy = q.Y - p.Y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((w.X - p.X) * dx + (w.Y - p.Y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    if (std::hypot(w.X - (p.X + t * dx), w.Y - (p.Y + t * dy)) <= toleranz)
      return true;
  }
  return false;
}

graphics::Rect DiagramSurface::Huelle() const {
  if (knoten_->Count() == 0)
    return {};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Ref<DiagramNode>& k : *knoten_) {
    const graphics::Rect r = k->WorldRect();
    x0 = std::min(x0, r.X);
    y0 = std::min(y0, r.Y);
    x1 = std::max(x1, r.Right());
    y1 = std::max(y1, r.Bottom());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// ---- Auswahl ----

void DiagramSurface::Setze(std::vector<Ref<DiagramNode>> knoten, std::vector<Ref<DiagramEdge>> kanten) {
  if (knoten == auswahlKnoten_ && kanten == auswahlKanten_)
    return;
  for (const Ref<DiagramNode>& k : auswahlKnoten_)
    if (std::find(knoten.begin(), knoten.end(), k) == knoten.end())
      k->SetValue(DiagramNode::IsSelectedPropertyKey, false);
  for (const Ref<DiagramEdge>& k : auswahlKanten_)
    if (std::find(kanten.begin(), kanten.end(), k) == kanten.end())
      k->ausgewaehlt_ = false;
  auswahlKnoten_ = std::move(knoten);
  auswahlKanten_ = std::move(kanten);
  for (const Ref<DiagramNode>& k : auswahlKnoten_)
    k->SetValue(DiagramNode::IsSelectedPropertyKey, true);
  for (const Ref<DiagramEdge>& k : auswahlKanten_)
    k->ausgewaehlt_ = true;
  if (flaeche_)
    flaeche_->KantenEbene()->InvalidateVisual();
  auswahlGeaendert_.Loese(*this, EventArgs{});
}

void DiagramSurface::AusAuswahl(const DiagramNode& knoten) {
  auto it = std::find_if(auswahlKnoten_.begin(), auswahlKnoten_.end(),
                         [&](const Ref<DiagramNode>& k) { return k.get() == &knoten; });
  if (it == auswahlKnoten_.end())
    return;
  std::vector<Ref<DiagramNode>> rest = auswahlKnoten_;
  rest.erase(rest.begin() + (it - auswahlKnoten_.begin()));
  Setze(std::move(rest), auswahlKanten_);
}

void DiagramSurface::AusAuswahl(const DiagramEdge& kante) {
  auto it = std::find_if(auswahlKanten_.begin(), auswahlKanten_.end(),
                         [&](const Ref<DiagramEdge>& k) { return k.get() == &kante; });
  if (it == auswahlKanten_.end())
    return;
  std::vector<Ref<DiagramEdge>> rest = auswahlKanten_;
  rest.erase(rest.begin() + (it - auswahlKanten_.begin()));
  Setze(auswahlKnoten_, std::move(rest));
}

// ---- Zeichenebene ----

void DiagramSurface::NimmFlaeche(Ref<DiagrammFlaeche> neu) {
  if (flaeche_)
    flaeche_->LoeseKnoten();
  flaeche_ = std::move(neu);
  if (flaeche_)
    flaeche_->UebernimmKnoten();
}

void DiagramSurface::AnsichtGeaendert() {
  ansichtGeaendert_.Loese(*this, EventArgs{});
}

}  // namespace velmor::ui
