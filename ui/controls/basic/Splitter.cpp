/*
 * Turns drags and arrow keys into a new Width or Height for the sibling that Nachbar finds in the
 * DockPanel. A drag arrives as the three Thumb events: ZiehenBeginnt stores the neighbour, its
 * size and its local value, Gezogen adds the converted pointer path to that starting size, and
 * ZiehenEnde reports the result or puts the stored value back. Keys and SetSplitPosition go
 * through Setze instead. Both routes clamp with Grenzen and raise moving_ before the write; a drag
 * raises moved_ once, at its end.
 */
#include "ui/controls/basic/Splitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/KeyGesture.h"

namespace velmor::ui {

const Typ& Splitter::KlassenTyp() {
  static const Typ t("Splitter", &Thumb::KlassenTyp(), &Splitter::Einrichten);
  return t;
}

namespace {

// NaN and infinity fail, so MinSize and MinExtra stay finite and Grenzen can subtract from an
// infinite fill size without producing NaN.
bool NichtNegativ(const double& w) {
  return std::isfinite(w) && w >= 0;
}

}  // namespace

void Splitter::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // DockPanel has to be set up first, because IsVertical, Nachbar and the input handlers read
  // DockPanel::DockProperty.
  DockPanel::KlassenTyp().StelleInitialisiert();
  SplitterWidthProperty = VelmorProperty<>::Register<Splitter, double>(
      "SplitterWidth",
      PropertyMetadata<double>{
          .DefaultValue = 3,
          .Changed = [](VelmorObject& o, const double&,
                        const double&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
          .Validate = [](const double& w) { return std::isfinite(w) && w >= 0 && w <= 1000; }});
  MinSizeProperty = VelmorProperty<>::Register<Splitter, double>(
      "MinSize", PropertyMetadata<double>{.DefaultValue = 25, .Validate = NichtNegativ});
  MinExtraProperty = VelmorProperty<>::Register<Splitter, double>(
      "MinExtra", PropertyMetadata<double>{.DefaultValue = 25, .Validate = NichtNegativ});
  KeyboardIncrementProperty = VelmorProperty<>::Register<Splitter, double>(
      "KeyboardIncrement", PropertyMetadata<double>{.DefaultValue = 10, .Validate = [](const double& w) {
                                                      return std::isfinite(w) && w > 0;
                                                    }});
  // Thumb turns focus off for its own type; the splitter needs it back so that key presses reach
  // Taste.
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  EventManager::RegisterClassHandler(typ, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>(&Splitter::ZiehenBeginnt));
  EventManager::RegisterClassHandler(typ, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>(&Splitter::Gezogen));
  EventManager::RegisterClassHandler(typ, Thumb::DragCompletedEvent,
                                     RoutedEventHandler<ZiehArgs>(&Splitter::ZiehenEnde));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Splitter::Taste));
  EventManager::RegisterClassHandler(typ, UIElement::PointerEnteredEvent,
                                     RoutedEventHandler<PointerEventArgs>(&Splitter::ZeigeZeiger));
}

Splitter::Peerbauer& Splitter::PeerHaken() {
  static Peerbauer bauer;
  return bauer;
}

Splitter::Splitter() {
  AutomationDaten().SetRolle(AutomationRolle::Teiler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

Splitter::~Splitter() = default;

Ref<AutomationPeer> Splitter::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// Decides the axis for the whole class: reading, writing, limiting and restoring the neighbour's
// size must all agree on it.
bool Splitter::IsVertical() const {
  const Dock d = GetValue(DockPanel::DockProperty);
  return d == Dock::Left || d == Dock::Right;
}

Ref<FrameworkElement> Splitter::Nachbar() const {
  const Ref<Visual> eltern = VisualParent();
  // Compares type identity, so a class derived from DockPanel yields no neighbour.
  if (!eltern || &eltern->TypVon() != &DockPanel::KlassenTyp())
    return nullptr;
  const std::int32_t n = eltern->KinderAnzahl();
  std::int32_t selbst = -1;
  for (std::int32_t i = 0; i < n; ++i)
    if (eltern->GetVisualChild(i).get() == this) {
      selbst = i;
      break;
    }
  const Dock dock = GetValue(DockPanel::DockProperty);
  // With children A (Left), B (Top), C (Left, collapsed) and this splitter docked Left, C and B
  // are skipped and A is returned. If the splitter was not found, selbst is -1 and the loop does
  // not run.
  for (std::int32_t i = selbst - 1; i >= 0; --i) {
    const Ref<Visual> kind = eltern->GetVisualChild(i);
    if (!kind || kind.get() == this || !kind->TypVon().IstEin(FrameworkElement::KlassenTyp()))
      continue;
    auto element = std::static_pointer_cast<FrameworkElement>(kind);
    if (element->Visibility() == ui::Visibility::Collapsed)
      continue;
    if (element->GetValue(DockPanel::DockProperty) != dock)
      continue;
    // A visible splitter on the same side ends the search, so two bars in a row do not both resize
    // the child before them.
    if (element->TypVon().IstEin(Splitter::KlassenTyp()))
      return nullptr;
    return element;
  }
  return nullptr;
}

double Splitter::Groesse(const FrameworkElement& nachbar) const {
  const double gesetzt = IsVertical() ? nachbar.Width() : nachbar.Height();
  // NaN stands for an automatic size, and then the arranged size counts. An explicit size counts
  // at once, even before the next layout.
  if (!std::isnan(gesetzt))
    return gesetzt;
  return IsVertical() ? nachbar.Lage().Width : nachbar.Lage().Height;
}

// The neighbour may grow by what the fill child can give up: size 200, fill child 300 and MinExtra
// 25 allow 475. Without a separate fill child the upper bound is infinite. It is never below
// MinSize, because std::clamp requires ordered bounds.
std::pair<double, double> Splitter::Grenzen(const FrameworkElement& nachbar) const {
  const double unten = MinSize();
  double fuell = std::numeric_limits<double>::infinity();
  const Ref<Visual> eltern = VisualParent();
  if (eltern && eltern->TypVon().IstEin(DockPanel::KlassenTyp()) &&
      static_cast<const DockPanel&>(*eltern).LastChildFill() && eltern->KinderAnzahl() > 0) {
    const Ref<Visual> letztes = eltern->GetVisualChild(eltern->KinderAnzahl() - 1);
    if (letztes && letztes.get() != this && letztes.get() != &nachbar)
      fuell = IsVertical() ? letztes->Lage().Width : letztes->Lage().Height;
  }
  return {unten, std::max(unten, Groesse(nachbar) + fuell - MinExtra())};
}

void Splitter::Schreibe(FrameworkElement& nachbar, double groesse) {
  nachbar.SetValue(IsVertical() ? FrameworkElement::WidthProperty : FrameworkElement::HeightProperty,
                   groesse);
}

void Splitter::Melde(base::Ereignis<Splitter&, const SplitterEventArgs&>& ereignis, double groesse) {
  if (!ereignis.HatAbonnenten())
    return;
  const SplitterEventArgs args{groesse};
  ereignis.Loese(*this, args);
}

void Splitter::Setze(FrameworkElement& nachbar, bool melden, double groesse) {
  const auto [unten, oben] = Grenzen(nachbar);
  // Clamped before the first event, so handlers hear the size that gets written: with bounds 25
  // and 475, a request for 500 reports and writes 475.
  groesse = std::clamp(groesse, unten, oben);
  if (melden)
    Melde(moving_, groesse);
  Schreibe(nachbar, groesse);
  if (melden)
    Melde(moved_, groesse);
}

double Splitter::SplitPosition() const {
  const Ref<FrameworkElement> n = Nachbar();
  return n ? Groesse(*n) : -1;
}

void Splitter::SetSplitPosition(double wert) {
  PruefeZugriff();
  // std::clamp lets NaN through, and infinity would survive an infinite upper bound. Both are
  // refused even when there is no neighbour.
  if (!std::isfinite(wert))
    throw base::ArgumentBereichFehler("Die Grösse muss endlich sein.", "value", std::to_string(wert));
  if (const Ref<FrameworkElement> n = Nachbar())
    Setze(*n, true, wert);
}

graphics::Size Splitter::MeasureOverride(double breite, double hoehe) {
  // The base result is dropped: the thickness comes from SplitterWidth, and the zero asks for no
  // length along the bar.
  Thumb::MeasureOverride(breite, hoehe);
  const double w = SplitterWidth();
  return IsVertical() ? graphics::Size{w, 0} : graphics::Size{0, w};
}

// ---- Eingabe ----------------------------------------------------------------------------------

void Splitter::ZeigeZeiger(VelmorObject& sender, PointerEventArgs&) {
  auto& s = static_cast<Splitter&>(sender);
  s.SetCursor(Cursors::Von(s.IsVertical() ? CursorArt::SizeWE : CursorArt::SizeNS));
}

void Splitter::ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<Splitter&>(sender);
  // Drag events bubble, so one raised by another Thumb further down the tree can arrive here as
  // well.
  if (e.Source.get() != &s)
    return;
  const Ref<FrameworkElement> n = s.Nachbar();
  // The neighbour stays fixed for the whole drag, even if the panel's children change. Without
  // one, Gezogen and ZiehenEnde do nothing.
  s.ziehNachbar_ = n;
  if (n) {
    s.startGroesse_ = s.Groesse(*n);
    double lokal = 0;
    const auto* eigenschaft =
        s.IsVertical() ? FrameworkElement::WidthProperty : FrameworkElement::HeightProperty;
    if (n->TryReadLocalValue(eigenschaft, lokal))
      s.startLokal_ = lokal;
    else
      s.startLokal_.reset();
  }
  // Focus lets Escape reach Taste during the drag and the arrow keys afterwards.
  s.Focus();
}

std::optional<double> Splitter::Neu(const ZiehArgs& e) const {
  double dx = e.HorizontaleAenderung, dy = e.VertikaleAenderung;
  if (const Ref<Visual> eltern = VisualParent()) {
    // A path has a direction and a length but no position, so the translation is removed. In a
    // panel scaled by 2, a path of 40 at the root becomes 20 here.
    graphics::Matrix linear = eltern->LokalZuWurzel();
    linear.OffsetX = 0;
    linear.OffsetY = 0;
    if (!linear.IsIdentity()) {
      graphics::Matrix umgekehrt;
      if (!linear.TryInvert(umgekehrt))
        return std::nullopt;
      const graphics::Point p = umgekehrt.Transform(dx, dy);
      dx = p.X;
      dy = p.Y;
    }
  }
  double r;
  // Pulling away from the docked edge enlarges the neighbour, hence the minus for Right and
  // Bottom: start 200 and dx -30 give 230. The path counts from the press, so it is added to the
  // starting size, not to the current one.
  switch (GetValue(DockPanel::DockProperty)) {
    case Dock::Left:
      r = startGroesse_ + dx;
      break;
    case Dock::Top:
      r = startGroesse_ + dy;
      break;
    case Dock::Right:
      r = startGroesse_ - dx;
      break;
    default:
      r = startGroesse_ - dy;
      break;
  }
  if (!std::isfinite(r))
    return std::nullopt;
  return r;
}

void Splitter::Gezogen(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<Splitter&>(sender);
  if (e.Source.get() != &s)
    return;
  // The lock keeps the neighbour alive while the moving_ handlers run.
  const Ref<FrameworkElement> n = s.ziehNachbar_.lock();
  if (!n)
    return;
  const std::optional<double> neu = s.Neu(e);
  if (!neu)
    return;
  const auto [unten, oben] = s.Grenzen(*n);
  const double groesse = std::clamp(*neu, unten, oben);
  s.Melde(s.moving_, groesse);
  s.Schreibe(*n, groesse);
}

void Splitter::ZiehenEnde(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<Splitter&>(sender);
  if (e.Source.get() != &s)
    return;
  const Ref<FrameworkElement> n = s.ziehNachbar_.lock();
  s.ziehNachbar_.reset();
  if (!n)
    return;
  if (e.Abgebrochen) {
    const auto* eigenschaft =
        s.IsVertical() ? FrameworkElement::WidthProperty : FrameworkElement::HeightProperty;
    // Writing the measured size back would pin a neighbour that was sized automatically, so a
    // missing local value is cleared instead. A cancelled drag raises no moved_.
    if (s.startLokal_)
      n->SetValue(eigenschaft, *s.startLokal_);
    else
      n->ClearValue(eigenschaft);
    return;
  }
  s.Melde(s.moved_, s.Groesse(*n));
}

void Splitter::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& s = static_cast<Splitter&>(sender);
  if (e.Handled)
    return;
  const Ref<FrameworkElement> n = s.Nachbar();
  if (!n)
    return;
  if (e.Key == Key::Escape) {
    // Escape is consumed only during a drag; otherwise it travels on. CancelDrag raises
    // DragCompleted, through which ZiehenEnde restores the neighbour.
    if (s.IsDragging()) {
      e.Handled = true;
      s.CancelDrag();
    }
    return;
  }
  const Key taste = Schreibrichtung::Waagrecht(&s, e.Key);
  int richtung = 0;
  // The arrow pointing away from the docked edge enlarges. Docked Right with size 200 and an
  // increment of 10, Left leads to 210 and Right to 190, before clamping.
  switch (s.GetValue(DockPanel::DockProperty)) {
    case Dock::Left:
      richtung = taste == Key::Left ? -1 : taste == Key::Right ? 1 : 0;
      break;
    case Dock::Top:
      richtung = taste == Key::Up ? -1 : taste == Key::Down ? 1 : 0;
      break;
    case Dock::Right:
      richtung = taste == Key::Right ? -1 : taste == Key::Left ? 1 : 0;
      break;
    case Dock::Bottom:
      richtung = taste == Key::Down ? -1 : taste == Key::Up ? 1 : 0;
      break;
  }
  if (richtung == 0)
    return;
  // Arrows along the axis are consumed even when the limit leaves the size unchanged.
  e.Handled = true;
  s.Setze(*n, true, s.Groesse(*n) + richtung * s.KeyboardIncrement());
}

}  // namespace velmor::ui
