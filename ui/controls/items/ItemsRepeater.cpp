#include "ui/controls/items/ItemsRepeater.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/ContentPresenter.h"

namespace velmor::ui {

template class VelmorProperty<VirtualizingLayoutRef>;
template class Wertspeicher<VirtualizingLayoutRef>;

namespace {

double Nichtnegativ(double w) noexcept {
  return w != w || w < 0 ? 0 : w;
}

}  // namespace

const Typ& ItemsRepeater::KlassenTyp() {
  static const Typ typ("ItemsRepeater", &Panel::KlassenTyp(), &ItemsRepeater::Einrichten);
  return typ;
}

void ItemsRepeater::Einrichten() {
  ItemsSourceProperty = VelmorProperty<>::Register<ItemsRepeater, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef&, const ObjektRef& neu) {
        static_cast<ItemsRepeater&>(o).Elemente().SetzeQuelle(neu);
      }});
  ItemTemplateProperty = VelmorProperty<>::Register<ItemsRepeater, DataTemplateRef>(
      "ItemTemplate", PropertyMetadata<DataTemplateRef>{
                          .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) {
                            static_cast<ItemsRepeater&>(o).AllesZurueck(true);
                          }});
  LayoutProperty = VelmorProperty<>::Register<ItemsRepeater, VirtualizingLayoutRef>(
      "Layout",
      PropertyMetadata<VirtualizingLayoutRef>{
          .Changed = [](VelmorObject& o, const VirtualizingLayoutRef& alt, const VirtualizingLayoutRef& neu) {
            static_cast<ItemsRepeater&>(o).LayoutGewechselt(alt, neu);
          }});
  CacheLengthProperty = VelmorProperty<>::Register<ItemsRepeater, double>(
      "CacheLength", PropertyMetadata<double>{
                         .DefaultValue = 1.0,
                         .Changed = [](VelmorObject& o, const double&,
                                       const double&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
                         .Validate = [](const double& w) { return std::isfinite(w) && w >= 0 && w <= 10; }});
}

ItemsRepeater::ItemsRepeater()
    : standardLayout_(Neu<StackLayout>()),
      elemente_(Neu<ItemCollection>(
          this, [this](const NotifyCollectionChangedEventArgs& a) { ElementeGeaendert(a); })) {
  kontext_.Besitzer = this;
  kontext_.Ziel = -1;
}

ItemsRepeater::~ItemsRepeater() {
  elemente_->LoeseBesitzer();
}

void ItemsRepeater::NachDemBau() {
  Panel::NachDemBau();
  Abonniere(*standardLayout_);
}

void ItemsRepeater::Abonniere(VirtualizingLayout& layout) {
  // Schwach: ein geteiltes Layout hält keinen seiner Repeater am Leben.
  layoutAbo_ = layout.Geaendert().Abonniere(
      [schwach = Schwach<ItemsRepeater>(std::static_pointer_cast<ItemsRepeater>(shared_from_this()))](
          VirtualizingLayout&, const EventArgs&) {
        if (Ref<ItemsRepeater> r = schwach.lock())
          r->LayoutGeaendert();
      });
}

const VirtualizingLayout& ItemsRepeater::WirksamesLayout() const {
  VirtualizingLayoutRef l = Layout();
  return l ? *l : *standardLayout_;
}

bool ItemsRepeater::Waagrecht() const {
  return WirksamesLayout().IstWaagrecht();
}

// ---- Tafeln --------------------------------------------------------------------------------------

ItemsRepeater::Eintrag* ItemsRepeater::Suche(Tafel& tafel, std::int32_t index) noexcept {
  auto it = std::lower_bound(tafel.begin(), tafel.end(), index,
                             [](const auto& e, std::int32_t i) { return e.first < i; });
  return it != tafel.end() && it->first == index && it->second.Element ? &it->second : nullptr;
}

ItemsRepeater::Eintrag& ItemsRepeater::Fuege(Tafel& tafel, std::int32_t index, Eintrag eintrag) {
  // Layouts verlangen meist aufsteigend: dann hängt das Einfügen nur an.
  if (tafel.empty() || tafel.back().first < index) {
    tafel.emplace_back(index, std::move(eintrag));
    return tafel.back().second;
  }
  auto it = std::lower_bound(tafel.begin(), tafel.end(), index,
                             [](const auto& e, std::int32_t i) { return e.first < i; });
  if (it != tafel.end() && it->first == index) {
    it->second = std::move(eintrag);
    return it->second;
  }
  return tafel.emplace(it, index, std::move(eintrag))->second;
}

Ref<UIElement> ItemsRepeater::ElementBei(std::int32_t index) const {
  auto it = std::lower_bound(realisiert_.begin(), realisiert_.end(), index,
                             [](const auto& e, std::int32_t i) { return e.first < i; });
  return it != realisiert_.end() && it->first == index ? it->second.Element : nullptr;
}

std::int32_t ItemsRepeater::GetElementIndex(const UIElement* element) const {
  if (!element)
    throw base::ArgumentNullFehler("element");
  for (const auto& [index, e] : realisiert_)
    if (e.Element.get() == element)
      return index;
  return -1;
}

// ---- Verwirklichen und Zurückgeben ---------------------------------------------------------------

Ref<UIElement> ItemsRepeater::Realisiere(std::int32_t index) {
  ObjektRef element;
  if (index >= 0 && index < elemente_->Count())
    element = elemente_->Item(index);
  Ref<UIElement> ergebnis;
  // Ein Element ohne Elter zeigt sich selbst. Hat es schon einen, ist es anderswo gezeigt, auch hier
  // unter einem anderen Index (es steht zweimal in der Liste): dann bekommt es einen Container.
  if (element && element->TypVon().IstEin(UIElement::KlassenTyp()) &&
      !std::static_pointer_cast<UIElement>(element)->VisualParent()) {
    ergebnis = std::static_pointer_cast<UIElement>(element);
    FuegeHinzu(ergebnis);
    ergebnis->SetVisibility(Visibility::Visible);
  } else {
    Ref<ContentPresenter> presenter;
    if (vorrat_.empty())
      Leihe(index);
    if (!vorrat_.empty()) {
      presenter = std::static_pointer_cast<ContentPresenter>(std::move(vorrat_.back()));
      vorrat_.pop_back();
      presenter->SetVisibility(Visibility::Visible);
    } else {
      presenter = Neu<ContentPresenter>();
      eigene_.insert(presenter.get());
      FuegeHinzu(presenter);
    }
    presenter->SetContentTemplate(ItemTemplate());
    presenter->SetContent(element);
    // Ein Element als DataContext seines Containers erbte es als eigenen DataContext: ein Kreis.
    if (element && element->TypVon().IstEin(UIElement::KlassenTyp()))
      presenter->ClearValue(FrameworkElement::DataContextProperty);
    else
      presenter->SetValue(FrameworkElement::DataContextProperty, element);
    ergebnis = std::move(presenter);
  }
  return ergebnis;
}

void ItemsRepeater::Leihe(std::int32_t index) {
  // Ist der Vorrat leer, gibt der erzeugte Container des letzten Durchgangs nach, der am weitesten
  // vom verlangten Index liegt und in diesem Durchgang noch nicht verlangt wurde: nach einem Sprung
  // um mehr als den Vorrat liegt er ausserhalb des neuen Fensters, und ein Seitenschritt legt keine
  // neuen Container an. Verlangt das Layout ihn doch noch, wird er neu verwirklicht.
  std::size_t vorn = 0, hinten = realisiert_.size();
  const auto leihbar = [&](std::size_t i) {
    const Eintrag& e = realisiert_[i].second;
    return e.Element && eigene_.contains(e.Element.get());
  };
  while (vorn < hinten && !leihbar(vorn))
    ++vorn;
  while (hinten > vorn && !leihbar(hinten - 1))
    --hinten;
  if (vorn >= hinten)
    return;
  const std::int64_t abstandVorn = std::abs(std::int64_t{realisiert_[vorn].first} - index);
  const std::int64_t abstandHinten = std::abs(std::int64_t{realisiert_[hinten - 1].first} - index);
  Eintrag& e = realisiert_[abstandVorn >= abstandHinten ? vorn : hinten - 1].second;
  Ref<UIElement> element = std::move(e.Element);
  Gib(element);
}

void ItemsRepeater::Bereitet(const Ref<UIElement>& element, std::int32_t index) {
  ItemsRepeaterElementPreparedEventArgs args;
  args.Element = element;
  args.Index = index;
  prepared_.Loese(*this, args);
}

void ItemsRepeater::Gib(const Ref<UIElement>& element) {
  // Ein Fehler eines Handlers hält das Zurückgeben nicht auf; er geht danach weiter.
  std::exception_ptr fehler;
  try {
    ItemsRepeaterElementClearingEventArgs args;
    args.Element = element;
    clearing_.Loese(*this, args);
  } catch (...) {
    fehler = std::current_exception();
  }
  if (eigene_.contains(element.get())) {
    auto& presenter = static_cast<ContentPresenter&>(*element);
    presenter.SetContent(nullptr);
    presenter.SetVisibility(Visibility::Collapsed);
    vorrat_.push_back(element);
  } else if (element->VisualParent().get() == this) {
    Entferne(element);
  }
  if (fehler)
    std::rethrow_exception(fehler);
}

void ItemsRepeater::GibAlle(Tafel& tafel, bool nurUnplatzierte, std::exception_ptr& erster) {
  for (auto& [index, e] : tafel) {
    if (!e.Element || (nurUnplatzierte && e.Platziert))
      continue;
    Ref<UIElement> element = std::move(e.Element);
    try {
      Gib(element);
    } catch (...) {
      if (!erster)
        erster = std::current_exception();
    }
  }
}

void ItemsRepeater::BeschneideVorrat(std::size_t hoechstens) {
  while (vorrat_.size() > hoechstens) {
    Ref<UIElement> c = std::move(vorrat_.back());
    vorrat_.pop_back();
    eigene_.erase(c.get());
    if (c->VisualParent().get() == this)
      Entferne(c);
  }
}

void ItemsRepeater::Abschliessen() {
  // Jedes Element geht zurück, auch wenn ein Handler wirft; der erste Fehler danach.
  std::exception_ptr erster;
  GibAlle(realisiert_, false, erster);
  realisiert_.clear();
  GibAlle(naechste_, true, erster);
  std::erase_if(naechste_, [](const auto& e) { return !e.second.Element; });
  std::swap(realisiert_, naechste_);
  if (erster)
    std::rethrow_exception(erster);
}

std::pair<double, double> ItemsRepeater::MissElement(std::int32_t index, bool behalten, double quer,
                                                     double entlang) {
  Ref<UIElement> element;
  bool neu = false;
  if (Eintrag* e = Suche(naechste_, index)) {
    element = e->Element;
  } else if (Eintrag* alt = Suche(realisiert_, index)) {
    if (behalten) {
      Eintrag weiter{std::move(alt->Element), false, {}};
      element = weiter.Element;
      Fuege(naechste_, index, std::move(weiter));
    } else {
      // Nur gemessen: es bleibt, wo es ist.
      element = alt->Element;
    }
  } else {
    element = Realisiere(index);
    neu = true;
    // Ein behaltenes Element gibt Abschliessen zurück, wenn das Layout es nicht platziert, auch
    // nach einem Fehler.
    if (behalten)
      Fuege(naechste_, index, Eintrag{element, false, {}});
  }
  const auto miss = [&] {
    if (neu)
      Bereitet(element, index);
    const double q = Nichtnegativ(quer), l = Nichtnegativ(entlang);
    if (kontext_.Waagrecht)
      element->Measure(l, q);
    else
      element->Measure(q, l);
    const graphics::Size b = element->Bedarf();
    return kontext_.Waagrecht ? std::pair{b.Height, b.Width} : std::pair{b.Width, b.Height};
  };
  if (behalten || !neu)
    return miss();
  // Nur gemessen und neu: geht gleich wieder zurück.
  std::pair<double, double> groesse;
  try {
    groesse = miss();
  } catch (...) {
    try {
      Gib(element);
    } catch (...) {
    }
    throw;
  }
  Gib(element);
  return groesse;
}

void ItemsRepeater::PlatziereElement(std::int32_t index, double posQuer, double posEntlang,
                                     double groesseQuer, double groesseEntlang) {
  Eintrag* e = Suche(naechste_, index);
  if (!e) {
    MissElement(index, true, groesseQuer, groesseEntlang);
    e = Suche(naechste_, index);
  }
  const double q = Nichtnegativ(groesseQuer), l = Nichtnegativ(groesseEntlang);
  e->Platziert = true;
  e->Rechteck = kontext_.Waagrecht ? graphics::Rect{posEntlang, posQuer, l, q}
                                   : graphics::Rect{posQuer, posEntlang, q, l};
}

// ---- Layout --------------------------------------------------------------------------------------

graphics::Size ItemsRepeater::MeasureOverride(double breite, double hoehe) {
  VirtualizingLayoutRef gesetzt = Layout();
  VirtualizingLayout& layout = gesetzt ? *gesetzt : *standardLayout_;
  if (aktuellesLayout_.lock().get() != &layout || !zustand_) {
    aktuellesLayout_ = std::static_pointer_cast<VirtualizingLayout>(layout.shared_from_this());
    zustand_ = layout.NeuerZustand();
  }
  LayoutKontext& k = kontext_;
  k.Waagrecht = layout.IstWaagrecht();
  k.Sicht = k.Waagrecht ? breite : hoehe;
  k.Quer = k.Waagrecht ? hoehe : breite;
  verfuegbar_ = {breite, hoehe};
  k.Anzahl = elemente_->Count();
  k.Vorlauf = std::isfinite(k.Sicht) ? CacheLength() * k.Sicht * 0.5 : 0;
  k.Zustand = zustand_.get();
  k.Ziel = zielIndex_ < k.Anzahl ? zielIndex_ : -1;

  double g = k.Waagrecht ? versatz_.X : versatz_.Y;
  for (std::int32_t durchgang = 0; durchgang < kMaxDurchgaenge; ++durchgang) {
    k.Versatz = g;
    k.Ausdehnung = k.Quermass = 0;
    naechste_.clear();
    {
      struct Ende {
        ItemsRepeater& r;
        ~Ende() { r.Abschliessen(); }
      } ende{*this};
      layout.Miss(k);
    }
    if (std::abs(k.Versatz - g) < 0.5 || durchgang + 1 == kMaxDurchgaenge)
      break;
    g = k.Versatz;
  }
  zielIndex_ = -1;
  versatz_ = k.Waagrecht ? graphics::Point{k.Versatz, 0} : graphics::Point{0, k.Versatz};
  ausdehnung_ =
      k.Waagrecht ? graphics::Size{k.Ausdehnung, k.Quermass} : graphics::Size{k.Quermass, k.Ausdehnung};
  BeschneideVorrat(kMaxVorrat);
  const double entlang = std::min(k.Sicht, k.Ausdehnung);
  const double quer = std::isfinite(k.Quer) ? std::min(k.Quer, k.Quermass) : k.Quermass;
  return k.Waagrecht ? graphics::Size{entlang, quer} : graphics::Size{quer, entlang};
}

graphics::Size ItemsRepeater::ArrangeOverride(double breite, double hoehe) {
  for (const auto& [index, e] : realisiert_)
    e.Element->Arrange(e.Rechteck.X - versatz_.X, e.Rechteck.Y - versatz_.Y, e.Rechteck.Width,
                       e.Rechteck.Height);
  for (const auto& c : vorrat_)
    LegeLeerWennZusammengeklappt(*c);
  return {breite, hoehe};
}

void ItemsRepeater::SetOffset(graphics::Point p) {
  PruefeZugriff();
  graphics::Point neu = versatz_;
  if (Waagrecht()) {
    if (p.X == p.X)
      neu.X = std::clamp(p.X, 0.0, std::max(0.0, ausdehnung_.Width - verfuegbar_.Width));
    neu.Y = 0;
  } else {
    if (p.Y == p.Y)
      neu.Y = std::clamp(p.Y, 0.0, std::max(0.0, ausdehnung_.Height - verfuegbar_.Height));
    neu.X = 0;
  }
  zielIndex_ = -1;
  if (neu.X != versatz_.X || neu.Y != versatz_.Y) {
    versatz_ = neu;
    InvalidateMeasure();
  }
}

void ItemsRepeater::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  if (index < 0 || index >= elemente_->Count())
    return;
  zielIndex_ = index;
  InvalidateMeasure();
}

// ---- Änderungen ----------------------------------------------------------------------------------

void ItemsRepeater::ElementeGeaendert(const NotifyCollectionChangedEventArgs& args) {
  std::int32_t erster = args.OldStartingIndex;
  switch (args.Action) {
    case NotifyCollectionChangedAction::Add:
      erster = args.NewStartingIndex;
      break;
    case NotifyCollectionChangedAction::Move:
      erster = std::min(args.NewStartingIndex, args.OldStartingIndex);
      break;
    case NotifyCollectionChangedAction::Reset:
      erster = -1;
      break;
    default:
      break;
  }
  if (Ref<VirtualizingLayout> layout = aktuellesLayout_.lock(); layout && zustand_)
    layout->ElementeGeaendert(zustand_.get(), erster);
  AllesZurueck(false);
}

void ItemsRepeater::AllesZurueck(bool beschneiden) {
  std::exception_ptr erster;
  GibAlle(realisiert_, false, erster);
  realisiert_.clear();
  if (beschneiden)
    BeschneideVorrat(0);
  InvalidateMeasure();
  if (erster)
    std::rethrow_exception(erster);
}

void ItemsRepeater::LayoutGewechselt(const VirtualizingLayoutRef& alt, const VirtualizingLayoutRef& neu) {
  (void)alt;
  // Das Abonnement des alten endet mit dem Ersetzen.
  Abonniere(neu ? *neu : *standardLayout_);
  InvalidateMeasure();
}

void ItemsRepeater::LayoutGeaendert() {
  aktuellesLayout_.reset();
  InvalidateMeasure();
}

}  // namespace velmor::ui
