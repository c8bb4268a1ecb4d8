/*
 * Builds a small cross button whose press and click area is larger than its picture. The
 * constructor fixes look and size, while InZone holds the one rule for the area; HitTestCore and
 * ImKlickbereich both ask it, so press and click agree. Trefferbereich announces a rectangle that
 * encloses this area.
 */
#include "ui/controls/items/Schliessknopf.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

const Typ& Schliessknopf::KlassenTyp() {
  static const Typ typ("Schliessknopf", &Button::KlassenTyp());
  return typ;
}

Schliessknopf::Peerbauer& Schliessknopf::PeerHaken() {
  // Shared by all buttons and writable through the reference; it stays empty until a builder is
  // entered.
  static Peerbauer haken;
  return haken;
}

const ControlTemplateRef& Schliessknopf::Vorlage() {
  // Ganz durchsichtig statt ohne Hintergrund: so trifft ein Druck den ganzen Knopf, nicht nur die
  // Striche des Kreuzes.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Schliessknopf>([](Schliessknopf&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetBackground(ListBoxItem::Durchsichtig());
        // Der Innenabstand liegt schon als Rand am Presenter.
        rahmen->SetChild(ContentControl::Darsteller(&k));
        return rahmen;
      });
  return vorlage;
}

Schliessknopf::Schliessknopf() {
  SetValue(FocusableProperty, false);
  SetValue(IsTabStopProperty, false);
  SetTemplate(Vorlage());
  SetPadding(Thickness{2, 2, 2, 2});
  // Without a minimum size the 12-unit cross and the padding of 2 on each side ask for 16 × 16
  // units.
  SetValue(MinWidthProperty, 0.0);
  SetValue(MinHeightProperty, 0.0);
  SetVerticalAlignment(VerticalAlignment::Center);
  auto kreuz = Neu<PathIcon>();
  kreuz->SetData(Symbole::Schliessen());
  kreuz->SetWidth(12);
  kreuz->SetHeight(12);
  SetContent(kreuz);
}

Ref<AutomationPeer> Schliessknopf::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ContentControl::OnCreateAutomationPeer();
}

bool Schliessknopf::InZone(ZeigerArt art, double x, double y) const {
  const double zone = art == ZeigerArt::Touch ? kZoneTouch : kZone;
  const graphics::Rect lage = Lage();
  // A width that is not finite or is negative counts as 0, which leaves the zone centred on the
  // origin.
  const double w = std::isfinite(lage.Width) ? std::max(lage.Width, 0.0) : 0;
  const double h = std::isfinite(lage.Height) ? std::max(lage.Height, 0.0) : 0;
  // The larger of button and zone counts on each axis. A width of 16 takes x from -4 to 20 with a
  // zone of 24, and from -16 to 32 with 48.
  return std::abs(x - w / 2) <= std::max(w, zone) / 2 && std::abs(y - h / 2) <= std::max(h, zone) / 2;
}

graphics::Rect Schliessknopf::Trefferbereich() const {
  // Die Zone für Berührung ist die grössere; doppelt gegen die Rundung um die Mitte.
  const graphics::Rect lage = Lage();
  const double w = std::isfinite(lage.Width) ? std::max(lage.Width, 0.0) : 0;
  const double h = std::isfinite(lage.Height) ? std::max(lage.Height, 0.0) : 0;
  // Must enclose whatever InZone accepts. For a width of 16 it runs from -48 to 64, well around
  // the touch zone's -16 to 32.
  return graphics::Rect{-kZoneTouch, -kZoneTouch, w + 2 * kZoneTouch, h + 2 * kZoneTouch};
}

bool Schliessknopf::HitTestCore(double x, double y) {
  // The hit test is not told the pointer kind, so the current one is asked for.
  return InZone(EingabeVerwaltung::AktuelleZeigerArt(), x, y);
}

bool Schliessknopf::ImKlickbereich(ZeigerArt art, double x, double y) {
  return InZone(art, x, y);
}

}  // namespace velmor::ui
