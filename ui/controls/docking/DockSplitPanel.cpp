/*
 * Lines up its visible children in a row or column, with draggable gaps between them. Each child
 * carries a length, in pixels or as a star weight, and a minimum as attached properties; changing
 * them has the parent measured again. Both layout passes first collect the visible children and
 * then distribute the space into laengen_, which hit testing, splitter queries and dragging read
 * afterwards. A drag writes new lengths to the two neighbours of a gap, so its result comes back
 * through the same layout path.
 */
#include "ui/controls/docking/DockSplitPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui {

const Typ& DockSplitPanel::KlassenTyp() {
  static const Typ t("DockSplitPanel", &Panel::KlassenTyp(), &DockSplitPanel::Einrichten);
  return t;
}

namespace {
// Wraps a member function as a class handler; the sender can be cast because the handlers are
// registered for this type.
template <class T>
RoutedEventHandler<T> Klassenhandler(void (DockSplitPanel::*methode)(T&)) {
  return RoutedEventHandler<T>(
      [methode](VelmorObject& s, T& e) { (static_cast<DockSplitPanel&>(s).*methode)(e); });
}
}  // namespace

void DockSplitPanel::Einrichten() {
  const Typ* typ = &KlassenTyp();
  OrientationProperty = VelmorProperty<>::Register<DockSplitPanel, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Horizontal,
          .Changed =
              [](VelmorObject& o, const ui::Orientation&, const ui::Orientation& neu) {
                // Mirrors the property in a field; NachDemBau sets its starting value.
                static_cast<DockSplitPanel&>(o).richtung_ = neu;
                static_cast<UIElement&>(o).Markiere(true);
              },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  // Without a value a child weighs one star. Auto is refused, which lets Verteile treat whatever
  // is not absolute as a star.
  LengthProperty = VelmorProperty<>::RegisterAttached<DockSplitPanel, GridLength>(
      "Length",
      PropertyMetadata<GridLength>{.DefaultValue = GridLength(1, GridUnitType::Star),
                                   .Changed =
                                       [](VelmorObject& o, const GridLength&, const GridLength& neu) {
                                         if (DockKnotenmass* m = MassVon(o))
                                           m->Laenge = neu;
                                         ElternNeuMessen<DockSplitPanel>(o);
                                       },
                                   .Validate = [](const GridLength& w) { return !w.IsAuto(); }});
  MinLengthProperty = VelmorProperty<>::RegisterAttached<DockSplitPanel, double>(
      "MinLength",
      PropertyMetadata<double>{.DefaultValue = kMinimum,
                               .Changed =
                                   [](VelmorObject& o, const double&, const double& neu) {
                                     if (DockKnotenmass* m = MassVon(o))
                                       m->Min = neu;
                                     ElternNeuMessen<DockSplitPanel>(o);
                                   },
                               .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     Klassenhandler(&DockSplitPanel::Gedrueckt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     Klassenhandler(&DockSplitPanel::Bewegt), true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     Klassenhandler(&DockSplitPanel::Losgelassen));
  // Losing the capture ends the drag without restoring anything: the lengths written so far
  // remain.
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerCaptureLostEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs&) { static_cast<DockSplitPanel&>(s).zugIndex_ = -1; }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerExitedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs&) {
        auto& p = static_cast<DockSplitPanel&>(s);
        // During a drag the pointer may leave the panel, so the cursor is cleared just when no
        // drag is running.
        if (p.zugIndex_ < 0 && p.Cursor())
          p.SetValue(CursorProperty, CursorRef(), Vorrang::Lokal);
      }));
}

void DockSplitPanel::NachDemBau() {
  Panel::NachDemBau();
  mass_ = LiesMass(*this);
  richtung_ = Orientation();
}

// Finds the cached lengths inside panels and tab groups, the two kinds of node that have them.
// Other elements yield null, and their values live in the properties alone.
DockKnotenmass* DockSplitPanel::MassVon(VelmorObject& element) noexcept {
  const Typ& typ = element.TypVon();
  if (typ.IstEin(KlassenTyp()))
    return &static_cast<DockSplitPanel&>(element).mass_;
  if (typ.IstEin(DockTabGroup::KlassenTyp()))
    return &static_cast<DockTabGroup&>(element).mass_;
  return nullptr;
}

DockKnotenmass DockSplitPanel::LiesMass(UIElement& element) {
  // Einrichten creates the two properties, so the type must be initialised before they are read.
  KlassenTyp().StelleInitialisiert();
  return {element.GetValue(LengthProperty), element.GetValue(MinLengthProperty)};
}

std::int32_t DockSplitPanel::TrennerAnzahl() const noexcept {
  const auto n = static_cast<std::int32_t>(std::min(elemente_.size(), laengen_.size()));
  return std::max(0, n - 1);
}

double DockSplitPanel::Luecken() const noexcept {
  // Three children have two gaps. The empty case is separate because size() - 1 would wrap around
  // in an unsigned type.
  return elemente_.empty() ? 0 : static_cast<double>(elemente_.size() - 1) * kLuecke;
}

// Refreshes elemente_ with the children that are not collapsed. The arrays are rebuilt just when
// their number changes, so both keep the same size and the previous lengths survive otherwise.
void DockSplitPanel::Sammle() {
  std::size_t n = 0;
  JedesElement([&](UIElement& e) {
    if (!Zusammengeklappt(e))
      ++n;
  });
  if (n != elemente_.size()) {
    elemente_.assign(n, nullptr);
    laengen_.assign(n, 0);
  }
  std::size_t i = 0;
  JedesElement([&](UIElement& e) {
    if (!Zusammengeklappt(e) && i < n)
      elemente_[i++] = std::static_pointer_cast<UIElement>(e.shared_from_this());
  });
}

// The length wanted when the available space is unlimited and star weights have nothing to share:
// pixel children count with their length, star children with their minimum.
double DockSplitPanel::Natuerlich() const {
  double summe = Luecken();
  for (const Ref<UIElement>& e : elemente_) {
    const GridLength l = e->GetValue(LengthProperty);
    const double min = e->GetValue(MinLengthProperty);
    summe += l.IsAbsolute() ? std::max(l.Value(), min) : min;
  }
  return summe;
}

// Distributes the space in three steps: pixel lengths first, then stars by weight with their
// minimums respected, and finally pixel children shrink if the total is too large. For 500 net of
// gaps, with 200 pixels, one star (minimum 150) and two stars (minimum 50), the first star would
// get 100, is fixed at 150, and the other receives the remaining 150.
void DockSplitPanel::Verteile(double verfuegbar) {
  const std::size_t n = elemente_.size();
  if (n == 0)
    return;
  const double avail = std::max(0.0, verfuegbar - Luecken());
  // 0 offen (Stern), 1 auf dem Minimum festgelegt, 2 Pixel.
  enum : std::uint8_t { kOffen = 0, kFest = 1, kPixel = 2 };
  std::vector<std::uint8_t>& art = art_;
  art.resize(n);
  double pixelSumme = 0, sterne = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const GridLength l = elemente_[i]->GetValue(LengthProperty);
    if (l.IsAbsolute()) {
      laengen_[i] = std::max(l.Value(), elemente_[i]->GetValue(MinLengthProperty));
      pixelSumme += laengen_[i];
      art[i] = kPixel;
    } else {
      art[i] = kOffen;
      sterne += l.Value();
    }
  }
  double rest = std::max(0.0, avail - pixelSumme);
  // Fixing a child at its minimum takes more than its share and leaves less for the others, so the
  // check repeats until a pass changes nothing. Each repetition fixes at least one child, which
  // bounds the loop.
  while (sterne > 0) {
    bool geaendert = false;
    for (std::size_t j = 0; j < n && sterne > 0; ++j) {
      if (art[j] != kOffen)
        continue;
      const double stern = elemente_[j]->GetValue(LengthProperty).Value();
      const double min = elemente_[j]->GetValue(MinLengthProperty);
      if (rest * stern / sterne < min) {
        art[j] = kFest;
        rest = std::max(0.0, rest - min);
        sterne -= stern;
        geaendert = true;
      }
    }
    if (!geaendert)
      break;
  }
  double summe = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (art[i] == kFest)
      laengen_[i] = elemente_[i]->GetValue(MinLengthProperty);
    else if (art[i] == kOffen)
      laengen_[i] = sterne > 0 ? rest * elemente_[i]->GetValue(LengthProperty).Value() / sterne : 0;
    summe += laengen_[i];
  }
  // Fixed stars can push the total past the space. In the example above with 325 instead of 500
  // the lengths are 200, 150 and 50, which is 75 too many.
  const double ueber = summe - avail;
  if (!(ueber > 0))
    return;
  double spielraum = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (art[i] == kPixel)
      spielraum += laengen_[i] - elemente_[i]->GetValue(MinLengthProperty);
  if (!(spielraum > 0))
    return;
  // Pixel children give up the same fraction of what they have above their minimum. If the first
  // child has a minimum of 50, its slack is 150, f is 75 / 150 = 0.5 and it shrinks to 125. At f =
  // 1 they all stand on their minimum and any further excess remains.
  const double f = std::min(ueber / spielraum, 1.0);
  for (std::size_t i = 0; i < n; ++i)
    if (art[i] == kPixel)
      laengen_[i] -= (laengen_[i] - elemente_[i]->GetValue(MinLengthProperty)) * f;
}

graphics::Size DockSplitPanel::MeasureOverride(double breite, double hoehe) {
  Sammle();
  const bool zeile = Zeile();
  double haupt = zeile ? breite : hoehe;
  const double quer = zeile ? hoehe : breite;
  if (!std::isfinite(haupt))
    haupt = Natuerlich();
  Verteile(haupt);
  double querMax = 0, summe = Luecken();
  for (std::size_t i = 0; i < elemente_.size(); ++i) {
    UIElement& e = *elemente_[i];
    if (zeile)
      e.Measure(laengen_[i], quer);
    else
      e.Measure(quer, laengen_[i]);
    const graphics::Size b = e.Bedarf();
    querMax = std::max(querMax, zeile ? b.Height : b.Width);
    summe += laengen_[i];
  }
  // Zusammengeklappte Kinder werden gemessen, damit ihre Marken fallen.
  JedesElement([&](UIElement& e) {
    if (Zusammengeklappt(e))
      e.Measure(0, 0);
  });
  summe = Gekappt(summe);
  return zeile ? graphics::Size{summe, querMax} : graphics::Size{querMax, summe};
}

graphics::Size DockSplitPanel::ArrangeOverride(double breite, double hoehe) {
  Sammle();
  const bool zeile = Zeile();
  // Distributed again, because the final size can differ from the one used for measuring.
  Verteile(zeile ? breite : hoehe);
  JedesElement([](UIElement& e) { LegeLeerWennZusammengeklappt(e); });
  double versatz = 0;
  for (std::size_t i = 0; i < elemente_.size(); ++i) {
    if (zeile)
      elemente_[i]->Arrange(versatz, 0, laengen_[i], hoehe);
    else
      elemente_[i]->Arrange(0, versatz, breite, laengen_[i]);
    versatz += laengen_[i] + kLuecke;
  }
  // Reported after all children are placed, so the manager can query the new splitter positions.
  if (const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*this))
    verwalter->TrennerGeaendert();
  return {breite, hoehe};
}

// The gap after child index starts behind the lengths 0 to index and the index gaps between them.
// Lengths 100, 200, 300 put splitter 1 at 300 + kLuecke.
graphics::Rect DockSplitPanel::TrennerLage(std::int32_t index) const {
  double s = 0;
  if (index >= 0) {
    for (std::int32_t k = 0; k <= index && static_cast<std::size_t>(k) < laengen_.size(); ++k)
      s += laengen_[static_cast<std::size_t>(k)];
    s += kLuecke * index;
  }
  const graphics::Rect lage = Lage();
  return Zeile() ? graphics::Rect{s, 0, kLuecke, lage.Height} : graphics::Rect{0, s, lage.Width, kLuecke};
}

// Returns the index of the gap under the point, or -1. The start of a gap belongs to it and its
// end does not: behind a first length of 100, splitter 0 covers 100 up to but not including 100 +
// kLuecke.
std::int32_t DockSplitPanel::Trenner(double x, double y) const {
  const double p = Zeile() ? x : y;
  const std::int32_t n = static_cast<std::int32_t>(std::min(elemente_.size(), laengen_.size()));
  double start = 0;
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    start += laengen_[static_cast<std::size_t>(i)];
    if (start <= p && p < start + kLuecke)
      return i;
    start += kLuecke;
  }
  return -1;
}

// Reports the length before a splitter and the range it may take while the sum of both neighbours
// stays the same. With 200 and 300 and minimums 50 and 100 the range is 50 to 400. If both
// minimums do not fit, the first has priority; min never exceeds max, as std::clamp needs.
bool DockSplitPanel::LiesTrenner(std::int32_t index, double& lage, double& min, double& max) const {
  lage = min = max = 0;
  if (index < 0 || index >= TrennerAnzahl())
    return false;
  const auto i = static_cast<std::size_t>(index);
  const double a = laengen_[i], b = laengen_[i + 1], beide = a + b;
  const double m0 = elemente_[i]->GetValue(MinLengthProperty);
  const double m1 = elemente_[i + 1]->GetValue(MinLengthProperty);
  lage = a;
  min = std::min(m0, beide);
  max = std::max(m0, beide - m1);
  return true;
}

void DockSplitPanel::SetzeTrenner(std::int32_t index, double lage) {
  PruefeZugriff();
  double a = 0, min = 0, max = 0;
  if (!LiesTrenner(index, a, min, max) || !std::isfinite(lage))
    return;
  const auto i = static_cast<std::size_t>(index);
  const double b = laengen_[i + 1], beide = a + b;
  const double v = std::clamp(lage, min, max);
  // Die Felder erst festhalten: das Schreiben der Längen kann Layout und Sammeln auslösen.
  const Ref<UIElement> vorn = elemente_[i], hinten = elemente_[i + 1];
  vorn->SetValue(LengthProperty, Neu(vorn->GetValue(LengthProperty), v, a), Vorrang::Lokal);
  hinten->SetValue(LengthProperty, Neu(hinten->GetValue(LengthProperty), beide - v, b), Vorrang::Lokal);
  // Layout may have run during the writes and resized the array, so the index is checked again.
  // Storing the values here lets queries before the next layout see the new position.
  if (i + 1 < laengen_.size()) {
    laengen_[i] = v;
    laengen_[i + 1] = beide - v;
  }
}

double DockSplitPanel::Achse(const PointerEventArgs& e) const {
  const graphics::Point p = e.PositionIn(this);
  return Zeile() ? p.X : p.Y;
}

// Converts a pixel length back into the unit the child already uses. A star weight grows in
// proportion: weight 1 going from 200 to 300 pixels becomes 1.5, while its equal neighbour going
// to 100 becomes 0.5, so their sum and thereby the share of other stars is kept. With an old
// length of 0 there is no ratio, and the value stays.
GridLength DockSplitPanel::Neu(const GridLength& alt, double neuPixel, double altPixel) {
  if (alt.IsAbsolute())
    return {std::max(0.0, neuPixel), GridUnitType::Pixel};
  if (alt.IsStar() && altPixel > 0)
    return {std::max(kKleinstesGewicht, alt.Value() * neuPixel / altPixel), GridUnitType::Star};
  return alt;
}

void DockSplitPanel::Gedrueckt(PointerEventArgs& e) {
  // The source must be the panel itself; presses inside children belong to them.
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || e.Source.get() != this)
    return;
  const graphics::Point p = e.PositionIn(this);
  const std::int32_t i = Trenner(p.X, p.Y);
  if (i < 0)
    return;
  PruefeZugriff();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  // The drag state is set after the capture succeeds, so a failed capture leaves no half-started
  // drag.
  if (!eingabe || !eingabe->Fange(this, e.ZeigerId))
    return;
  e.Handled = true;
  const auto k = static_cast<std::size_t>(i);
  zugIndex_ = i;
  zugZeiger_ = e.ZeigerId;
  zugStart_ = Zeile() ? p.X : p.Y;
  // Starting lengths are frozen for the whole drag. Bewegt computes from them rather than from the
  // last step, so rounding does not add up and the splitter meets the pointer again after running
  // into a limit.
  startLaenge1_ = laengen_[k];
  startLaenge2_ = laengen_[k + 1];
  startMass1_ = elemente_[k]->GetValue(LengthProperty);
  startMass2_ = elemente_[k + 1]->GetValue(LengthProperty);
}

// Without a drag it just chooses the cursor: a resize arrow over a gap, none over children. During
// a drag it moves the splitter.
void DockSplitPanel::Bewegt(PointerEventArgs& e) {
  if (zugIndex_ < 0) {
    CursorRef gewollt;
    if (e.Source.get() == this) {
      const graphics::Point p = e.PositionIn(this);
      if (Trenner(p.X, p.Y) >= 0)
        gewollt = Cursors::Von(Zeile() ? CursorArt::SizeWE : CursorArt::SizeNS);
    }
    if (gewollt != Cursor())
      SetValue(CursorProperty, gewollt, Vorrang::Lokal);
    return;
  }
  const auto i = static_cast<std::size_t>(zugIndex_);
  // Other pointers do not take part, and the children may have become fewer since the press.
  if (e.ZeigerId != zugZeiger_ || i + 1 >= elemente_.size())
    return;
  e.Handled = true;
  const double achse = Achse(e);
  if (!std::isfinite(achse))
    return;
  const double beide = startLaenge1_ + startLaenge2_;
  const Ref<UIElement> vorn = elemente_[i], hinten = elemente_[i + 1];
  const double m0 = vorn->GetValue(MinLengthProperty), m1 = hinten->GetValue(MinLengthProperty);
  const double min = std::min(m0, beide), max = std::max(m0, beide - m1);
  // Start length 200, pressed at 205 and now at 255 gives 250; the distance between pointer and
  // gap edge is preserved.
  const double v = std::clamp(startLaenge1_ + achse - zugStart_, min, max);
  vorn->SetValue(LengthProperty, Neu(startMass1_, v, startLaenge1_), Vorrang::Lokal);
  hinten->SetValue(LengthProperty, Neu(startMass2_, beide - v, startLaenge2_), Vorrang::Lokal);
}

void DockSplitPanel::Losgelassen(PointerEventArgs& e) {
  if (zugIndex_ < 0 || e.ZeigerId != zugZeiger_)
    return;
  e.Handled = true;
  // Cleared before the capture is released, so handlers triggered by the release no longer see a
  // drag. The final lengths were already written by the last move.
  zugIndex_ = -1;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->GibFrei(this, zugZeiger_);
}

}  // namespace velmor::ui
