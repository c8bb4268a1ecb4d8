/*
 * Builds a page's top bar and adapts its height, titles and background to a linked scroll viewer.
 * Scroll events reach Gerollt, which records the offset and the hidden amount; Stelle then turns
 * that state into height, title visibility and shift. Changes of size or behaviour also end in
 * Stelle. Both Stelle and AktionenGeaendert can run before the template exists, so Aufbau calls
 * them again once the parts are there.
 */
#include "ui/controls/navigation/AppBar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/Button.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// These definitions match the extern template declarations in the header, so the instantiations
// are emitted here once.
template class VelmorProperty<AppBarGroesse>;
template class Wertspeicher<AppBarGroesse>;
template class VelmorProperty<AppBarVerhalten>;
template class Wertspeicher<AppBarVerhalten>;

const Typ& AppBar::KlassenTyp() {
  static const Typ typ("AppBar", &Control::KlassenTyp(), &AppBar::Einrichten);
  return typ;
}

void AppBar::Einrichten() {
  // Die Texteigenschaften, an die die Vorlage bindet, gibt es erst nach ihrer Einrichtung.
  TextElement::KlassenTyp().StelleInitialisiert();
  // Shared by the two properties that affect the geometry, so a change of either recomputes the
  // bar at once.
  const auto stelle = [](VelmorObject& o, const auto&, const auto&) { static_cast<AppBar&>(o).Stelle(); };
  TitleProperty = VelmorProperty<>::Register<AppBar, Ref<VelmorObject>>("Title");
  NavigationIconProperty = VelmorProperty<>::Register<AppBar, Ref<VelmorObject>>("NavigationIcon");
  GroesseProperty = VelmorProperty<>::Register<AppBar, AppBarGroesse>(
      "Groesse", PropertyMetadata<AppBarGroesse>{.Changed = stelle, .Validate = [](const AppBarGroesse& w) {
                                                   // Accepts 0 to 2, the declared sizes; a cast from 3
                                                   // fails. A new enum value needs this bound raised.
                                                   return static_cast<std::uint8_t>(w) < 3;
                                                 }});
  VerhaltenProperty = VelmorProperty<>::Register<AppBar, AppBarVerhalten>(
      "Verhalten", PropertyMetadata<AppBarVerhalten>{.DefaultValue = AppBarVerhalten::Einfaerben,
                                                     .Changed = stelle,
                                                     .Validate = [](const AppBarVerhalten& w) {
                                                       return static_cast<std::uint8_t>(w) < 4;
                                                     }});
  GerolltHintergrundProperty = VelmorProperty<>::Register<AppBar, PinselRef>("GerolltHintergrund");
  // The key stays with the class because Stelle writes the value through it; the public property
  // serves for reading.
  IsGerolltPropertyKey = VelmorProperty<>::RegisterReadOnly<AppBar, bool>("IsGerollt");
  IsGerolltProperty = IsGerolltPropertyKey->Property;
  NavigationClickEvent =
      EventManager::Register<RoutedEventArgs>("NavigationClick", RoutingStrategy::Bubble, &KlassenTyp());
}

// The callback captures a bare this, since shared_from_this() has no owner to refer to during
// construction. The subscription is a member declared after the list, so it is destroyed before
// the list.
AppBar::AppBar() : aktionen_(Neu<ObservableCollection>()) {
  aktionenAbo_ = aktionen_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        AktionenGeaendert();
      });
  AutomationDaten().SetRolle(AutomationRolle::Werkzeugleiste);
  // In Verbergen the content is shifted up past the top edge; clipping keeps the shifted part from
  // being drawn outside the bar.
  SetValue(ClipToBoundsProperty, true);
  Stelle();
}

// The viewer is held weakly and may already be gone, in which case there is no handler left to
// remove.
AppBar::~AppBar() {
  if (const Ref<ScrollViewer> alt = ziel_.lock())
    alt->RemoveHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
}

// Height with nothing folded or hidden. The way down to the compact row is therefore 48 for
// Mittel, 88 for Gross and 0 for Klein, which takes the default branch.
double AppBar::VolleHoehe() const {
  switch (Groesse()) {
    case AppBarGroesse::Mittel:
      return 112;
    case AppBarGroesse::Gross:
      return 152;
    default:
      return kKompakt;
  }
}

void AppBar::SetScrollZiel(const Ref<ScrollViewer>& ziel) {
  PruefeZugriff();
  const Ref<ScrollViewer> alt = ziel_.lock();
  if (alt == ziel)
    return;
  if (alt)
    alt->RemoveHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
  // Created on the first link and reused for later viewers, so the same handler can be removed
  // again. It holds the bar weakly, so a viewer does not keep the bar alive. The bar must already
  // be owned by a Ref here.
  if (!rollHandler_) {
    const Schwach<AppBar> selbst = std::static_pointer_cast<AppBar>(shared_from_this());
    rollHandler_ =
        RoutedEventHandler<ScrollChangedEventArgs>([selbst](VelmorObject&, ScrollChangedEventArgs& e) {
          if (const Ref<AppBar> leiste = selbst.lock())
            leiste->Gerollt(e);
        });
  }
  ziel_ = ziel;
  if (ziel)
    ziel->AddHandler(ScrollViewer::ScrollChangedEvent, rollHandler_);
  // Starts from the viewer's present offset. Otherwise, linking to a viewer already at 300 would
  // make the first event look like a scroll of 300 and hide the bar.
  zuletzt_ = ziel ? ziel->Offset().Y : 0;
  versteckt_ = 0;
  Stelle();
}

// Adds up scroll differences rather than using the offset itself, so scrolling back reveals the
// bar at any depth. With a full height of 64, going from 0 to 40 hides 40, on to 100 hides the
// limit of 64, and back to 90 leaves 54 hidden. A non-finite difference is not added, as it would
// spoil the running sum.
void AppBar::Gerollt(const ScrollChangedEventArgs& e) {
  const double a = zuletzt_, b = e.VerticalOffset;
  zuletzt_ = b;
  if (Verhalten() == AppBarVerhalten::Verbergen && std::isfinite(b - a))
    versteckt_ = std::clamp(versteckt_ + (b - a), 0.0, VolleHoehe());
  Stelle();
}

// Derives everything from zuletzt_, versteckt_ and the two properties, so repeated calls without a
// change give the same result.
void AppBar::Stelle() {
  const double v = VolleHoehe();
  const bool gerollt = zuletzt_ > 0;
  if (IsGerollt() != gerollt)
    SetValue(IsGerolltPropertyKey, gerollt);
  double f = 0;
  // Folding runs from 0 to 1 over the distance between full and compact height. For Gross that is
  // 152 - 64 = 88, so an offset of 44 gives 0.5. Klein has no distance, and the check avoids
  // dividing by zero.
  if (Verhalten() == AppBarVerhalten::Zusammenklappen && v - kKompakt > 0)
    f = std::clamp(zuletzt_ / (v - kKompakt), 0.0, 1.0);
  // std::clamp passes NaN through, so a NaN offset is caught here before it reaches the height.
  if (!std::isfinite(f))
    f = 0;
  klappung_ = f;
  // Leaving Verbergen drops the hidden amount, so the bar comes back in full without waiting for a
  // scroll.
  if (Verhalten() != AppBarVerhalten::Verbergen)
    versteckt_ = 0;
  // At most one of the two deductions is non-zero: f stays 0 in Verbergen, and versteckt_ is 0
  // elsewhere. Gross at f = 0.5 gives 152 - 44 = 108.
  SetHeight(v - (v - kKompakt) * f - versteckt_);
  if (!grosserTitel_ || !titel_ || !raster_)
    return;
  // The large title fades as f grows and stays in place until f reaches 1; only then does the
  // title in the compact row take over.
  const bool gross = Groesse() != AppBarGroesse::Klein && f < 1;
  grosserTitel_->SetVisibility(gross ? Visibility::Visible : Visibility::Collapsed);
  grosserTitel_->SetOpacity(1 - f);
  titel_->SetVisibility(gross ? Visibility::Hidden : Visibility::Visible);
  TextElement::SetFontSize(*grosserTitel_, Groesse() == AppBarGroesse::Gross ? 28 : 24);
  // Moves the content up by the same amount the height has lost, so the bar appears to slide out
  // instead of being cut from below.
  raster_->SetRenderTransform(graphics::Matrix::CreateTranslation(0, -versteckt_));
}

// Refills the toolbar from scratch on every change. Null entries and objects that are not UI
// elements are skipped, so toolbar positions can differ from positions in Actions().
void AppBar::AktionenGeaendert() {
  if (!leiste_)
    return;
  leiste_->Items().Clear();
  for (std::int32_t i = 0; i < aktionen_->Count(); ++i) {
    const ObjektRef e = aktionen_->Item(i);
    if (e && e->TypVon().IstEin(UIElement::KlassenTyp()))
      leiste_->Items().Add(e);
  }
}

// One template serves all bars; the bar passed to the lambda receives its own parts from Aufbau.
ControlTemplateRef AppBar::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<AppBar>(
      [](AppBar& leiste, VorlagenKontext& k) -> Ref<FrameworkElement> { return leiste.Aufbau(k); });
  return vorlage;
}

// Creates the parts and keeps those that Stelle and AktionenGeaendert work on in members. The
// members must be filled before the two closing calls.
Ref<FrameworkElement> AppBar::Aufbau(VorlagenKontext& k) {
  auto navigation = Neu<Button>();
  k.Teil("PART_Navigation", navigation);
  navigation->SetWidth(48);
  navigation->SetHeight(48);
  navigation->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<Ref<VelmorObject>>(navigation, ContentControl::ContentProperty, NavigationIconProperty);
  k.Binde<ui::Visibility>(
      navigation, VisibilityProperty,
      [](Control& c) {
        return c.GetValue(NavigationIconProperty) ? Visibility::Visible : Visibility::Collapsed;
      },
      nullptr, NavigationIconProperty);
  navigation->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Navigation)));
  // The button belongs to the bar's own tree, so a strong reference in its handler would form a
  // cycle. A click is raised again from the bar as NavigationClick.
  const Schwach<AppBar> selbst = std::static_pointer_cast<AppBar>(shared_from_this());
  navigation->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<AppBar> leiste = selbst.lock()) {
      RoutedEventArgs args(NavigationClickEvent);
      leiste->RaiseEvent(&args);
    }
  });

  titel_ = Neu<ContentPresenter>();
  titel_->SetVerticalAlignment(VerticalAlignment::Center);
  titel_->SetMargin(Thickness{8, 0, 8, 0});
  k.Binde<Ref<VelmorObject>>(titel_, ContentPresenter::ContentProperty, TitleProperty);

  leiste_ = Neu<ToolBar>();
  k.Teil("PART_Aktionen", leiste_);
  leiste_->SetVerticalAlignment(VerticalAlignment::Center);
  leiste_->SetBackground(nullptr);

  auto zeile = Neu<DockPanel>();
  // The row keeps its height at the top edge while the bar around it shrinks; the large title
  // shares the grid and sits at the bottom.
  zeile->SetHeight(kKompakt);
  zeile->SetVerticalAlignment(VerticalAlignment::Top);
  DockPanel::SetDock(navigation.get(), Dock::Left);
  DockPanel::SetDock(leiste_.get(), Dock::Right);
  zeile->Children().Add(navigation);
  zeile->Children().Add(leiste_);
  zeile->Children().Add(titel_);

  grosserTitel_ = Neu<ContentPresenter>();
  grosserTitel_->SetVerticalAlignment(VerticalAlignment::Bottom);
  grosserTitel_->SetMargin(Thickness{16, 0, 16, 20});
  k.Binde<Ref<VelmorObject>>(grosserTitel_, ContentPresenter::ContentProperty, TitleProperty);

  raster_ = Neu<Grid>();
  raster_->Children().Add(zeile);
  raster_->Children().Add(grosserTitel_);
  rahmen_ = Neu<Border>();
  k.Binde<PinselRef>(rahmen_, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde<Thickness>(rahmen_, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  // The scrolled brush needs three things: a scrolled state, a behaviour other than Fest, and a
  // brush that is set. Otherwise the normal background stays. Every property the function reads is
  // listed after it, and a further read belongs in that list too.
  k.Binde<PinselRef>(
      rahmen_, Border::BackgroundProperty,
      [](Control& c) {
        const PinselRef gerollt = c.GetValue(GerolltHintergrundProperty);
        if (c.GetValue(IsGerolltProperty) && c.GetValue(VerhaltenProperty) != AppBarVerhalten::Fest &&
            gerollt)
          return gerollt;
        return c.GetValue(BackgroundProperty);
      },
      nullptr, BackgroundProperty, GerolltHintergrundProperty, IsGerolltProperty, VerhaltenProperty);
  rahmen_->SetChild(raster_);
  // Catches up on actions added and scroll state gathered before the parts existed.
  AktionenGeaendert();
  Stelle();
  return rahmen_;
}

}  // namespace velmor::ui
