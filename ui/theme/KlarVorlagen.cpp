/*
 * Builds templates and styles for buttons, check boxes, scroll bars, splitters, links and date
 * fields, and enters them in a theme. Template functions create a small tree and bind its
 * properties to functions that turn the control's state, reduced to a number by Von(), into a
 * brush or a measure looked up by key. Shared templates, styles, transitions and trigger lists sit
 * in one Registratur, built on first use and reached through the accessors. Trage() registers the
 * styles by type; TrageHaken() separately installs the builders for expanders, tree rows and group
 * boxes. Code that runs while Registratur is being built must not call those accessors.
 */
#include "ui/theme/KlarVorlagen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/SplitContainer.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/Track.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/docking/DockAutoHideTab.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/text/LinkLabel.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/Style.h"
#include "ui/core/Symbole.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/KlarGitter.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarListen.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

// NaN as a width or height means no fixed size. The scroll bar uses it for the direction in which
// it should take its length from the layout.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const ToggleButton* AlsUmschalter(const Control& c) {
  // The type test comes first because static_cast checks nothing at run time; a control that is no
  // ToggleButton gives null instead of a wrong pointer.
  return c.TypVon().IstEin(ToggleButton::KlassenTyp()) ? static_cast<const ToggleButton*>(&c) : nullptr;
}

// Wahr, wahr oder unbestimmt, falsch: der Zustand eines Umschalters; kein Umschalter gibt keinen.
std::optional<std::optional<bool>> Geprueft(const Control& c) {
  // Two layers of optional carry three toggle states plus one more case: an empty outer value
  // means the control is no toggle, an empty inner value means the toggle is indeterminate.
  if (const ToggleButton* t = AlsUmschalter(c))
    return t->IsChecked();
  return std::nullopt;
}

bool IstAn(const Control& c) {
  const auto g = Geprueft(c);
  // An indeterminate toggle does not count as on, because an empty optional compared with true
  // gives false. Code that wants to include it tests against false instead, as KaestchenFarbe()
  // does.
  return g && *g == true;
}

using vorlagen::BindeAn;
using vorlagen::Flagge;

// Eine Bindung mit den Auslösern der Knopfflächen.
template <class T>
void BindeZustaende(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                    VorlagenKontext::Rechnung<T> berechne, UebergangRef<T> uebergang = nullptr) {
  // The trigger list has to cover every property that berechne reads, or the target keeps an old
  // value when that property changes. The list includes Background and Foreground because
  // Fuellung() and EigenerText() read them.
  BindeAn<T>(k, ziel, eigenschaft, KlarVorlagen::SchaltflaechenZustaende(), std::move(berechne),
             std::move(uebergang));
}

// Die Auslöser der Bildlaufleiste: Zeiger darüber, Richtung, Freigabe.
template <class T>
void BindeLeiste(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                 VorlagenKontext::Rechnung<T> berechne, UebergangRef<T> uebergang = nullptr) {
  k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), UIElement::IsPointerOverProperty,
             ScrollBar::OrientationProperty, UIElement::IsEnabledProperty);
}

bool Senkrecht(const Control& c) {
  // The control passed to these calculations is the scroll bar whose template is being built, also
  // when the bound element is an arrow button or a glyph inside it.
  return c.GetValue(ScrollBar::OrientationProperty) == Orientation::Vertical;
}

bool Ueber(const Control& c) {
  // Any set bit of the mask counts as the pointer being over the control.
  return c.UeberMaske != 0;
}

// Der eigene wirksame Vordergrund, sonst der Primärtext.
PinselRef EigenerText(const Control& c) {
  // An unset foreground arrives as null and gives way to the primary text colour, so text does not
  // lose its brush merely because nobody chose one.
  if (PinselRef eigener = TextElement::GetForeground(c))
    return eigener;
  return KlarVorlagen::Pinsel(c, Farben::TextPrimaer);
}

const graphics::SolidColorBrush* Voll(const PinselRef& p) {
  // Gives null both for a null reference and for a brush that is not a single solid colour, such
  // as a gradient. Callers use it to find out whether there is one colour to compare or derive
  // from.
  return dynamic_cast<const graphics::SolidColorBrush*>(p.get());
}

}  // namespace

// ---- Nachschlagen ---------------------------------------------------------------------------

PinselRef KlarVorlagen::Pinsel(const FrameworkElement& element,
                               const RessourcenSchluessel<PinselRef>& schluessel) {
  // A missing key gives null rather than an error, and null is also used on purpose elsewhere to
  // mean that nothing is painted. A caller that needs a visible brush has to supply its own
  // fallback, as VerweisFarbe() and the pressed text colour in Schaltflaeche() do.
  PinselRef pinsel;
  if (element.TryFindResource(&schluessel, pinsel))
    return pinsel;
  return nullptr;
}

// Treats an unusable entry like a missing one: NaN, infinity or a negative number gives the
// standard. Zero is a valid measure and is kept. With standard 12, an entry of -5 gives 12, an
// entry of 0 gives 0, and an entry above kMaxMass is cut to kMaxMass.
double KlarVorlagen::Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
                          double standard) {
  double wert = standard;
  if (!element.TryFindResource(&schluessel, wert) || !std::isfinite(wert) || wert < 0)
    return standard;
  return std::min(wert, kMaxMass);
}

// Differs from Mass() in how it treats an unusable entry: a missing key gives the standard, but an
// entry that is present and negative, infinite or NaN gives 0. With standard 6, no entry gives 6
// and an entry of -1 gives 0. It serves measures where 0 switches a part off, such as the grip
// length of a splitter or the gap in a split button.
double KlarVorlagen::MassOderNull(const FrameworkElement& element,
                                  const RessourcenSchluessel<double>& schluessel, double standard) {
  double wert = standard;
  if (!element.TryFindResource(&schluessel, wert))
    return std::min(standard, kMaxMass);
  if (!std::isfinite(wert) || wert < 0)
    return 0;
  return std::min(wert, kMaxMass);
}

// ---- Geteilte Stücke ------------------------------------------------------------------------

// ---- Zustand --------------------------------------------------------------------------------

int KlarVorlagen::Von(const Control& c) {
  // The order of the tests is the order of precedence: disabled is 3, pressed 2, pointer over 1,
  // rest 0. A disabled control still under the pointer must report 3, and a pressed button, which
  // usually has the pointer over it too, must report 2. Callers depend on the numbers, for example
  // the test for 2 or more in Schaltflaeche().
  if (!c.IsEnabled())
    return 3;
  if (c.TypVon().IstEin(ButtonBase::KlassenTyp()) && static_cast<const ButtonBase&>(c).IsPressed())
    return 2;
  if (Ueber(c))
    return 1;
  return 0;
}

bool KlarVorlagen::Hervorgehoben(const Control& c, bool akzent) {
  // A toggle that is switched on is painted like an accent button. An indeterminate one is not,
  // since IstAn() is false for it.
  return akzent || IstAn(c);
}

// ---- Knopfflächen ---------------------------------------------------------------------------

PinselRef KlarVorlagen::Fuellung(const Control& c, bool akzent) {
  const int s = Von(c);
  // The highlighted branch covers two kinds of control, and they part only at rest. There an
  // accent button shows its own Background, which AkzentStil sets to the accent colour. A toggle
  // that is on takes the theme's accent instead, because its Background still holds the fill for
  // the off state.
  if (Hervorgehoben(c, akzent)) {
    switch (s) {
      case 1:
        return Pinsel(c, Farben::AkzentUeber);
      case 2:
        return Pinsel(c, Farben::AkzentGedrueckt);
      case 3:
        return Pinsel(c, Farben::AkzentAus);
      default:
        return akzent ? c.Background() : Pinsel(c, Farben::Akzent);
    }
  }
  switch (s) {
    case 1:
      return Pinsel(c, Farben::FlaecheUeber);
    case 2:
      return Pinsel(c, Farben::FlaecheGedrueckt);
    case 3:
      return Pinsel(c, Farben::FlaecheAus);
    default:
      // Only the state at rest uses the control's own Background. A colour set on a single button
      // therefore gives way to the theme's brushes while the pointer is over it, while it is
      // pressed and while it is disabled.
      return c.Background();
  }
}

const RessourcenSchluessel<PinselRef>& KlarVorlagen::RandFuer(const Control& c) {
  // Returns the key and not the brush, so the caller makes the lookup on its own element. Pressed
  // and disabled buttons fall back to the resting border.
  return Von(c) == 1 ? ThemeFarben::RandUeber : Farben::Rand;
}

// While the pointer is over the button, the bottom edge joins the hover border only if RandUeber
// and Rand are both solid and of different colours. If a theme gives both the same colour, or uses
// a gradient for one of them, the separate bottom line RandUnten stays as it is at rest.
PinselRef KlarVorlagen::UntenFuer(const Control& c) {
  if (Von(c) == 1) {
    PinselRef ueber = Pinsel(c, ThemeFarben::RandUeber);
    const auto* u = Voll(ueber);
    const auto* r = Voll(Pinsel(c, Farben::Rand));
    if (u && r && u->Color() != r->Color())
      return ueber;
  }
  return Pinsel(c, Farben::RandUnten);
}

// Lays fill, ring, content and focus frame over one another in a single grid cell. One builder
// serves three templates: akzent selects the accent colours regardless of toggle state, pfeil adds
// the drop-down arrow. Both flags are captured by value because the bindings go on using them
// after this call has returned.
Ref<FrameworkElement> KlarVorlagen::Schaltflaeche(VorlagenKontext& k, bool akzent, bool pfeil) {
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeZustaende<PinselRef>(
      k, flaeche, Border::BackgroundProperty, [akzent](Control& c) { return Fuellung(c, akzent); },
      FlaechenUebergang());

  auto rand = k.Teil("PART_Rand", Neu<KlarRand>());
  k.Binde(rand, KlarRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The ring has one thickness for all sides and takes it from the top edge alone. A
  // BorderThickness of {0, 1, 0, 0} gives a ring of 1 all round, and {1, 0, 1, 1} gives none.
  k.Binde<double>(
      rand, KlarRand::DickeProperty, [](Control& c) { return c.BorderThickness().Top; }, nullptr,
      Control::BorderThicknessProperty);
  BindeZustaende<PinselRef>(k, rand, KlarRand::RandProperty, [akzent](Control& c) {
    return Hervorgehoben(c, akzent) ? Pinsel(c, Farben::AkzentRand) : Pinsel(c, RandFuer(c));
  });
  BindeZustaende<PinselRef>(k, rand, KlarRand::UntenProperty, [akzent](Control& c) {
    const bool hervor = Hervorgehoben(c, akzent);
    // States 2 and 3, pressed and disabled, give the bottom edge the same key as the ring, so the
    // line below the button disappears and the edge looks flat. At rest and under the pointer the
    // bottom edge keeps a key of its own.
    if (Von(c) >= 2)
      return Pinsel(c, hervor ? Farben::AkzentRand : Farben::Rand);
    return hervor ? Pinsel(c, Farben::AkzentRandUnten) : UntenFuer(c);
  });

  // Mit Pfeil tritt die Hülle aus Inhalt und Klapppfeil an die Stelle des Inhalts.
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  if (pfeil)
    inhalt = DropDownButton::MitPfeil(inhalt);
  // This has to come after the arrow is added: the binding goes to whatever inhalt refers to at
  // this point. Bound earlier, the colour would be set on the content alone and not on the wrapper
  // that also holds the arrow.
  BindeZustaende<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty,
      [akzent](Control& c) {
        const int s = Von(c);
        if (Hervorgehoben(c, akzent))
          return Pinsel(c, s == 3 ? Farben::TextAufAkzentAus : Farben::TextAufAkzent);
        if (s == 2) {
          // TextGedrueckt is optional in a theme. If the lookup gives nothing, the pressed text
          // takes the secondary text colour, so the pressed state remains visible in the text.
          if (PinselRef gedrueckt = Pinsel(c, ThemeFarben::TextGedrueckt))
            return gedrueckt;
          return Pinsel(c, Farben::TextSekundaer);
        }
        if (s == 3)
          return Pinsel(c, Farben::TextAus);
        return EigenerText(c);
      },
      FlaechenUebergang());

  // The order of insertion is the order of painting: the ring lies over the edge of the fill, the
  // content over both, and the focus frame on top of everything.
  auto gitter = Neu<Grid>();
  gitter->FuegeHinzu(flaeche);
  gitter->FuegeHinzu(rand);
  gitter->FuegeHinzu(inhalt);
  gitter->FuegeHinzu(Fokusrahmen(k));
  return gitter;
}

// Makes two nested rings around the control. With the standards 3 for the distance, 2 for the
// outer and 1 for the inner ring, the outer ring covers the space from 3 to 1 outside the edge and
// the inner ring the last unit up to the edge. The distance thus equals the sum of both
// thicknesses; a theme that changes one of the three measures opens a gap or makes the inner ring
// overlap the control.
Ref<Border> KlarVorlagen::Fokusrahmen(VorlagenKontext& k) {
  const auto dicke = [](const Control& c) { return Mass(c, ThemeMasse::FokusDicke, 2); };
  const auto abstand = [](const Control& c) { return Mass(c, ThemeMasse::FokusAbstand, 3); };
  auto innen = Neu<Border>();
  k.Binde<Thickness>(
      innen, Border::BorderThicknessProperty,
      [](Control& c) {
        const double d = Mass(c, ThemeMasse::FokusInnenDicke, 1);
        return Thickness{d, d, d, d};
      },
      nullptr);
  // Bindings like this one list no property because their result depends on resources alone and
  // not on a property of the control.
  k.Binde<PinselRef>(
      innen, Border::BorderBrushProperty, [](Control& c) { return Pinsel(c, Farben::FokusInnen); }, nullptr);
  k.Binde<ui::CornerRadius>(
      innen, Border::CornerRadiusProperty,
      [=](Control& c) { return Plus(c.CornerRadius(), abstand(c) - dicke(c)); }, nullptr,
      Control::CornerRadiusProperty);

  auto aussen = k.Teil("PART_Fokus", Neu<Border>());
  aussen->SetChild(innen);
  k.Binde<Thickness>(
      aussen, Border::BorderThicknessProperty,
      [=](Control& c) {
        const double d = dicke(c);
        return Thickness{d, d, d, d};
      },
      nullptr);
  k.Binde<Thickness>(
      aussen, FrameworkElement::MarginProperty,
      [=](Control& c) {
        // The negative margin pushes the frame out beyond the control's own rectangle. At a
        // distance of 3, a control of 100 by 32 gets a frame of 106 by 38, and the control itself
        // does not need any room for it.
        const double a = -abstand(c);
        return Thickness{a, a, a, a};
      },
      nullptr);
  k.Binde<PinselRef>(
      aussen, Border::BorderBrushProperty, [](Control& c) { return Pinsel(c, Farben::FokusAussen); },
      nullptr);
  k.Binde<ui::CornerRadius>(
      aussen, Border::CornerRadiusProperty, [=](Control& c) { return Plus(c.CornerRadius(), abstand(c)); },
      nullptr, Control::CornerRadiusProperty);
  k.Binde<Visibility>(
      aussen, Visual::VisibilityProperty,
      [](Control& c) {
        // The frame follows IsFocusVisible and not the mere focus, so a focused control shows it
        // only while that property is set.
        return c.GetValue(Control::IsFocusVisibleProperty) ? Visibility::Visible : Visibility::Hidden;
      },
      nullptr, Control::IsFocusVisibleProperty);
  return aussen;
}

ui::CornerRadius KlarVorlagen::Plus(const ui::CornerRadius& r, double e) noexcept {
  // The comparison is written so that NaN also ends at 0, because NaN > 0 is false. A radius of 4
  // with e = 1 gives 5, and a radius of 2 with e = -3 gives 0 instead of a negative corner.
  const auto eins = [e](double w) {
    const double s = w + e;
    return s > 0 ? s : 0.0;
  };
  return ui::CornerRadius{eins(r.TopLeft), eins(r.TopRight), eins(r.BottomRight), eins(r.BottomLeft)};
}

// ---- Kontrollkästchen und Optionsfelder -----------------------------------------------------

PinselRef KlarVorlagen::KaestchenFarbe(const Control& c, bool fuellung) {
  const int s = Von(c);
  const auto g = Geprueft(c);
  // Comparing with false makes the indeterminate state pass as well, since an empty optional is
  // not equal to false. The box is then filled with the accent colour in both cases, and the mark
  // inside tells them apart.
  if (g && *g != false) {  // an oder unbestimmt
    // A filled box has no border: null here means that nothing is drawn around the accent fill.
    if (!fuellung)
      return nullptr;
    switch (s) {
      case 1:
        return Pinsel(c, Farben::AkzentUeber);
      case 2:
        return Pinsel(c, Farben::AkzentGedrueckt);
      case 3:
        return Pinsel(c, Farben::AkzentAus);
      default:
        return Pinsel(c, Farben::Akzent);
    }
  }
  if (!fuellung)
    return Pinsel(c, s == 3 ? Farben::RandStarkAus : Farben::RandStark);
  switch (s) {
    case 1:
      return Pinsel(c, Farben::AltUeber);
    case 2:
      return Pinsel(c, Farben::AltGedrueckt);
    case 3:
      // A disabled, unticked box is hollow and shows just its border in RandStarkAus.
      return nullptr;
    default:
      return Pinsel(c, Farben::AltFlaeche);
  }
}

double KlarVorlagen::Punkt(const Control& c) {
  // The dot reacts to the pointer by size. From the standard of 12 it grows to 14 under the
  // pointer and shrinks to 10 while pressed; disabled and resting dots keep 12. The lower limit
  // matters for small theme values: a dot of 1 would otherwise have a width of -1 when pressed.
  const double p = Mass(c, ThemeMasse::Punkt, 12);
  switch (Von(c)) {
    case 1:
      return p + 2;
    case 2:
      return std::max(p - 2, 0.0);
    default:
      return p;
  }
}

// Builds both check box and radio button: a square field with the box and the mark on top, the
// content to its right, and the focus frame around the whole row. The flag rund decides between a
// dot and a glyph for the mark; the rounding of the box itself comes from the CornerRadius set in
// Auswahlstil().
Ref<FrameworkElement> KlarVorlagen::Auswahl(VorlagenKontext& k, bool rund) {
  const auto kante = [](Control& c) { return Mass(c, ThemeMasse::Kaestchen, 20); };
  auto kaestchen = k.Teil("PART_Kaestchen", Neu<Border>());
  // Width and height read the same measure, so the box stays square whatever the theme enters. The
  // field around it is bound to the same measure further down, which gives the centred dot a fixed
  // frame to sit in.
  k.Binde<double>(kaestchen, FrameworkElement::WidthProperty, kante, nullptr);
  k.Binde<double>(kaestchen, FrameworkElement::HeightProperty, kante, nullptr);
  k.Binde(kaestchen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k.Binde(kaestchen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  BindeZustaende<PinselRef>(
      k, kaestchen, Border::BackgroundProperty, [](Control& c) { return KaestchenFarbe(c, true); },
      FlaechenUebergang());
  BindeZustaende<PinselRef>(
      k, kaestchen, Border::BorderBrushProperty, [](Control& c) { return KaestchenFarbe(c, false); },
      FlaechenUebergang());

  const auto markenfarbe = [](Control& c) {
    return Pinsel(c, Von(c) == 3 ? Farben::TextAufAkzentAus : Farben::TextAufAkzent);
  };
  Ref<FrameworkElement> marke;
  if (rund) {
    auto punkt = Neu<Border>();
    punkt->SetHorizontalAlignment(HorizontalAlignment::Center);
    punkt->SetVerticalAlignment(VerticalAlignment::Center);
    BindeZustaende<double>(k, punkt, FrameworkElement::WidthProperty, [](Control& c) { return Punkt(c); });
    BindeZustaende<double>(k, punkt, FrameworkElement::HeightProperty, [](Control& c) { return Punkt(c); });
    BindeZustaende<ui::CornerRadius>(k, punkt, Border::CornerRadiusProperty, [](Control& c) {
      // Half the current size turns the square border into a circle. The radius is calculated from
      // Punkt() again, so it follows the size through all states: 12 gives 6, and 14 under the
      // pointer gives 7.
      const double h = Punkt(c) / 2;
      return ui::CornerRadius{h, h, h, h};
    });
    BindeZustaende<PinselRef>(k, punkt, Border::BackgroundProperty, markenfarbe);
    BindeZustaende<Visibility>(k, punkt, Visual::VisibilityProperty, [](Control& c) {
      // The dot is shown for a true state only. An indeterminate radio button therefore has the
      // accent fill from KaestchenFarbe() but no dot.
      return IstAn(c) ? Visibility::Visible : Visibility::Collapsed;
    });
    marke = punkt;
  } else {
    auto glyphe = Neu<KlarGlyphe>();
    BindeZustaende<GlyphenForm>(k, glyphe, KlarGlyphe::FormProperty, [](Control& c) {
      const auto g = Geprueft(c);
      if (g && *g == true)
        return GlyphenForm::Haken;
      if (g && *g == false)
        return GlyphenForm::Keine;
      // What remains here for a toggle is the indeterminate state, drawn as a dash. On and off
      // have been handled above.
      return GlyphenForm::Strich;
    });
    BindeZustaende<PinselRef>(k, glyphe, KlarGlyphe::FuellungProperty, markenfarbe);
    marke = glyphe;
  }

  auto feld = Neu<Grid>();
  feld->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde<double>(feld, FrameworkElement::WidthProperty, kante, nullptr);
  k.Binde<double>(feld, FrameworkElement::HeightProperty, kante, nullptr);
  feld->FuegeHinzu(kaestchen);
  feld->FuegeHinzu(marke);

  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeZustaende<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty,
      [](Control& c) { return Von(c) == 3 ? Pinsel(c, Farben::TextAus) : EigenerText(c); },
      FlaechenUebergang());

  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->FuegeHinzu(feld);
  reihe->FuegeHinzu(inhalt);
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(reihe);
  // The frame is a sibling of the row and not part of it, so it encloses box and content together.
  wurzel->FuegeHinzu(Fokusrahmen(k));
  return wurzel;
}

Ref<Style> KlarVorlagen::Auswahlstil(const Typ* typ, const ControlTemplateRef& vorlage,
                                     const RessourcenSchluessel<ui::CornerRadius>& ecken) {
  // Foreground is set below through a static property pointer, which is read at that moment. The
  // type must therefore be initialised before the chain starts, whoever calls this function first.
  TextElement::KlassenTyp().StelleInitialisiert();
  auto stil = Neu<Style>(typ);
  // Check box and radio button share all of these values; what differs comes in as parameters, the
  // template and the key for the corners. Content and control are aligned left, so the clickable
  // area ends with the text instead of filling the row.
  stil->Setze(Control::TemplateProperty, vorlage)
      .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
      .Setze(Control::PaddingProperty, &ThemeMasse::AuswahlAbstand, Ressourcenpruefung::WieFehlend)
      .Setze(Control::CornerRadiusProperty, &ecken)
      .Setze(Control::BorderThicknessProperty, &ThemeMasse::KaestchenRand, Ressourcenpruefung::WieFehlend)
      .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe,
             Ressourcenpruefung::WieFehlend)
      .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
      .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
      .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
  return stil;
}

// ---- Bildlaufleiste und dünne Teile --------------------------------------------------------

Ref<Border> KlarVorlagen::Leiste(VorlagenKontext& k) {
  const auto leiste = [](const Control& c) { return Mass(c, ThemeMasse::Leistendicke, 12); };
  // The track comes from the control itself; the theme adds the thickness of the grip, the arrows
  // and the background around it.
  Ref<Track> bahn = ScrollBar::Bahn(k);
  // A track without a grip is accepted, and the grip bindings are then simply left out.
  if (const Ref<Thumb>& griff = bahn->Thumb()) {
    BindeLeiste<Thickness>(k, griff, FrameworkElement::MarginProperty, [leiste](Control& c) {
      const double g =
          Ueber(c) ? Mass(c, ThemeMasse::GriffdickeUeber, 8) : Mass(c, ThemeMasse::Griffdicke, 6);
      // The grip gets its thickness through the margin across the bar. With a bar of 12 and a grip
      // of 6 the margin is 3 on both sides; under the pointer the grip is 8 and the margin 2, so
      // it grows evenly from the middle. If a theme makes the grip thicker than the bar, the
      // margin stays at 0 and the grip fills the bar.
      const double m = std::max((leiste(c) - g) * 0.5, 0.0);
      return Senkrecht(c) ? Thickness{m, 0, m, 0} : Thickness{0, m, 0, m};
    });
    BindeLeiste<Visibility>(k, griff, Visual::VisibilityProperty, [](Control& c) {
      return c.IsEnabled() ? Visibility::Visible : Visibility::Hidden;
    });
  }
  // DockProperty is read as a pointer in the bindings that follow, so DockPanel has to be
  // initialised before them.
  DockPanel::KlassenTyp().StelleInitialisiert();
  auto zurueck = k.Teil("PART_ZeileZurueck", Pfeil(k, false));
  auto vor = k.Teil("PART_ZeileVor", Pfeil(k, true));
  BindeLeiste<ui::Dock>(k, zurueck, DockPanel::DockProperty,
                        [](Control& c) { return Senkrecht(c) ? ui::Dock::Top : ui::Dock::Left; });
  BindeLeiste<ui::Dock>(k, vor, DockPanel::DockProperty,
                        [](Control& c) { return Senkrecht(c) ? ui::Dock::Bottom : ui::Dock::Right; });
  auto panel = Neu<DockPanel>();
  // The arrows are docked first and the track is added last, so it takes the room they leave
  // between them.
  panel->FuegeHinzu(zurueck);
  panel->FuegeHinzu(vor);
  panel->FuegeHinzu(bahn);

  auto wurzel = Neu<Border>();
  wurzel->SetChild(panel);
  BindeLeiste<PinselRef>(
      k, wurzel, Border::BackgroundProperty,
      [](Control& c) { return Ueber(c) && c.IsEnabled() ? Pinsel(c, Farben::LeisteFlaeche) : nullptr; },
      FlaechenUebergang());
  k.Binde<ui::CornerRadius>(
      wurzel, Border::CornerRadiusProperty,
      [leiste](Control& c) {
        // Half the thickness rounds the ends of the bar completely: a bar of 12 gets a radius of
        // 6.
        const double h = leiste(c) / 2;
        return ui::CornerRadius{h, h, h, h};
      },
      nullptr);
  BindeLeiste<double>(k, wurzel, FrameworkElement::WidthProperty,
                      [leiste](Control& c) { return Senkrecht(c) ? leiste(c) : kNaN; });
  BindeLeiste<double>(k, wurzel, FrameworkElement::HeightProperty,
                      [leiste](Control& c) { return Senkrecht(c) ? kNaN : leiste(c); });
  return wurzel;
}

Ref<RepeatButton> KlarVorlagen::Pfeil(VorlagenKontext& k, bool vor) {
  const auto leiste = [](const Control& c) { return Mass(c, ThemeMasse::Leistendicke, 12); };
  Ref<RepeatButton> knopf = ScrollBar::Schaltflaeche();
  // The bare content template replaces the button look, so the arrow has no ring, no hover fill
  // and no focus frame of its own.
  knopf->SetTemplate(InhaltVorlage());
  auto glyphe = Neu<KlarGlyphe>();
  k.Binde<double>(glyphe, FrameworkElement::WidthProperty, leiste, nullptr);
  k.Binde<double>(glyphe, FrameworkElement::HeightProperty, leiste, nullptr);
  k.Binde<GlyphenForm>(
      glyphe, KlarGlyphe::FormProperty,
      [vor](Control& c) {
        // The flag vor means towards the end of the range, which is down for a vertical bar and
        // right for a horizontal one. The glyph follows the orientation later as well, because the
        // binding names that property.
        if (Senkrecht(c))
          return vor ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
        return vor ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks;
      },
      nullptr, ScrollBar::OrientationProperty);
  k.Binde<PinselRef>(
      glyphe, KlarGlyphe::FuellungProperty, [](Control& c) { return Pinsel(c, Farben::TextSekundaer); },
      nullptr);
  knopf->SetContent(glyphe);
  // Hidden keeps the place of the arrow in the layout, where Collapsed would give it up. The track
  // therefore keeps its length when the pointer enters the bar, and the grip does not jump.
  k.Binde<Visibility>(
      knopf, Visual::VisibilityProperty,
      [](Control& c) { return Ueber(c) && c.IsEnabled() ? Visibility::Visible : Visibility::Hidden; },
      nullptr, UIElement::IsPointerOverProperty, UIElement::IsEnabledProperty);
  k.Binde<double>(
      knopf, FrameworkElement::WidthProperty,
      [leiste](Control& c) { return Senkrecht(c) ? kNaN : leiste(c); }, nullptr,
      ScrollBar::OrientationProperty);
  k.Binde<double>(
      knopf, FrameworkElement::HeightProperty,
      [leiste](Control& c) { return Senkrecht(c) ? leiste(c) : kNaN; }, nullptr,
      ScrollBar::OrientationProperty);
  return knopf;
}

namespace {

double Griffmass(const Control& c, bool breite, bool senkrecht) {
  // The grip's long side runs along the divider. For a vertical divider, asking for the width
  // compares true with true and gives the thickness, while asking for the height compares false
  // with true and gives the length. For a horizontal divider the answers swap.
  if (breite != senkrecht)
    return KlarVorlagen::MassOderNull(c, ThemeMasse::TeilerGriffLaenge, 0);
  // The thickness follows the divider but stops at 4. A divider 10 wide has a grip of 4 in its
  // middle, and one 3 wide has a grip of 3.
  return std::min(KlarVorlagen::Mass(c, ThemeMasse::TeilerBreite, 4), 4.0);
}

}  // namespace

// A divider between columns stands upright, so IstSpaltenTeiler() serves as the vertical flag. A
// control of another type is treated as horizontal instead of being cast wrongly.
double KlarVorlagen::Griff(const Control& c, bool breite) {
  const bool spalten =
      c.TypVon().IstEin(GridSplitter::KlassenTyp()) && static_cast<const GridSplitter&>(c).IstSpaltenTeiler();
  return Griffmass(c, breite, spalten);
}

// The counterpart of Griff() for Splitter, which reports its direction through IsVertical().
double KlarVorlagen::SplitterGriff(const Control& c, bool breite) {
  const bool senkrecht =
      c.TypVon().IstEin(Splitter::KlassenTyp()) && static_cast<const Splitter&>(c).IsVertical();
  return Griffmass(c, breite, senkrecht);
}

// Asks ToggleSplitButton by its own type. IstAn() would not do here, since it looks at
// ToggleButton only.
bool KlarVorlagen::An(const Control& c) {
  return c.TypVon().IstEin(ToggleSplitButton::KlassenTyp()) &&
         static_cast<const ToggleSplitButton&>(c).IsChecked();
}

ui::CornerRadius KlarVorlagen::Teilecken(const Control& c, bool links) {
  const ui::CornerRadius r = c.CornerRadius();
  const double g = MassOderNull(c, ThemeMasse::KlappknopfTrennerAbstand, 0);
  // Without a gap the two halves touch, and their inner corners have to be square so that they
  // meet in a straight line. With a gap the inner corners are rounded by the outer radius, but by
  // 4 at most. For a radius of 8 and a gap of 2 the left half gets {8, 4, 4, 8}, in the order top
  // left, top right, bottom right, bottom left.
  double i = 0;
  if (g > 0)
    i = std::min(links ? r.TopLeft : r.TopRight, 4.0);
  return links ? ui::CornerRadius{r.TopLeft, i, i, r.BottomLeft}
               : ui::CornerRadius{i, r.TopRight, r.BottomRight, i};
}

// Tool bar buttons have no fill at rest or when disabled. A toggle that is on looks at rest like a
// pressed button, and under the pointer it takes the same hover fill as its neighbours.
PinselRef KlarVorlagen::Leistenflaeche(const Control& c) {
  switch (Von(c)) {
    case 1:
      return Pinsel(c, Farben::FlaecheUeber);
    case 2:
      return Pinsel(c, Farben::FlaecheGedrueckt);
    case 3:
      return nullptr;
    default:
      return IstAn(c) ? Pinsel(c, Farben::FlaecheGedrueckt) : nullptr;
  }
}

// ---- Datumsfelder und kleine Teile ---------------------------------------------------------

namespace {

// Unten 2 statt 1, solange schatten (fehlend: wahr) gilt.
Thickness Schattenrand(const FrameworkElement& e, const RessourcenSchluessel<bool>& schatten) {
  return Thickness{1, 1, 1, Flagge(e, schatten, true) ? 2.0 : 1.0};
}

ui::CornerRadius Ecken(const FrameworkElement& e, const RessourcenSchluessel<ui::CornerRadius>& k) {
  ui::CornerRadius r{8, 8, 8, 8};
  if (!e.TryFindResource(&k, r))
    return ui::CornerRadius{8, 8, 8, 8};
  return r;
}

double Bereinigt(double w) noexcept {
  // Unlike Mass(), this has no fallback value: a single side that is negative, infinite or NaN
  // becomes 0, and the other sides of the same Thickness are kept.
  return std::isfinite(w) && w >= 0 ? std::min(w, KlarVorlagen::kMaxMass) : 0.0;
}

}  // namespace

// Makes only the surface of the date drop-down; the caller puts the content in. The fixed border
// of 1 is a starting value that the binding below replaces, with 2 at the bottom while the theme
// has the shadow switched on.
Ref<Border> KlarVorlagen::DatumKlappenflaeche(VorlagenKontext& k) {
  auto flaeche = Neu<Border>();
  flaeche->SetBorderThickness(Thickness{1, 1, 1, 1});
  k.Binde<Thickness>(
      flaeche, Border::BorderThicknessProperty,
      [](Control& c) { return Schattenrand(c, ThemeMasse::DatumsklappeSchatten); }, nullptr);
  k.Binde<ui::CornerRadius>(
      flaeche, Border::CornerRadiusProperty, [](Control& c) { return DatumRadius(c); }, nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BackgroundProperty,
      [](Control& c) { return Pinsel(c, ThemeFarben::DatumsklappeFlaeche); }, nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BorderBrushProperty,
      [](Control& c) { return Pinsel(c, ThemeFarben::DatumsklappeRand); }, nullptr);
  return flaeche;
}

ui::CornerRadius KlarVorlagen::DatumRadius(const Control& c) {
  const ui::CornerRadius r = Ecken(c, ThemeMasse::DatumsklappeRadius);
  // One invalid corner discards the whole entry in favour of 8 on all corners, instead of mixing
  // defaults with theme values. A valid entry is then limited corner by corner to kMaxMass.
  if (!r.IstGueltig())
    return ui::CornerRadius{8, 8, 8, 8};
  return ui::CornerRadius{std::min(r.TopLeft, kMaxMass), std::min(r.TopRight, kMaxMass),
                          std::min(r.BottomRight, kMaxMass), std::min(r.BottomLeft, kMaxMass)};
}

Thickness KlarVorlagen::DatumFeldAbstand(const Control& c) {
  Thickness a{10, 5, 6, 6};
  c.TryFindResource(&ThemeMasse::FeldAbstand, a);
  // The theme's padding is cleaned side by side before anything is added, since a NaN would
  // otherwise spread into the sum on the right.
  Thickness r{Bereinigt(a.Left), Bereinigt(a.Top), Bereinigt(a.Right), Bereinigt(a.Bottom)};
  // The text has to end before the button at the right edge, and before the error mark if there is
  // one. A right padding of 6 becomes 6 + 32 = 38 with the standard button width, and 38 + 22 = 60
  // while the field has a validation error.
  r.Right += Mass(c, ThemeMasse::DatumsfeldKnopfBreite, 32);
  if (c.GetValue(Validation::HasErrorProperty()))
    r.Right += 22;
  return r;
}

Ref<Border> KlarVorlagen::Vorschlagsflaeche(VorlagenKontext& k) {
  auto flaeche = Neu<Border>();
  // The padding above and below is fixed at 2 and is not a theme value, unlike radius, border and
  // colours, which come from the suggestion keys.
  flaeche->SetPadding(Thickness{0, 2, 0, 2});
  k.Binde<ui::CornerRadius>(
      flaeche, Border::CornerRadiusProperty,
      [](Control& c) { return Ecken(c, ThemeMasse::VorschlagEckenRadius); }, nullptr);
  k.Binde<Thickness>(
      flaeche, Border::BorderThicknessProperty,
      [](Control& c) { return Schattenrand(c, ThemeMasse::VorschlagSchatten); }, nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BackgroundProperty,
      [](Control& c) { return Pinsel(c, ThemeFarben::VorschlagFlaeche); }, nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BorderBrushProperty, [](Control& c) { return Pinsel(c, ThemeFarben::VorschlagRand); },
      nullptr);
  return flaeche;
}

const RessourcenSchluessel<PinselRef>& KlarVorlagen::Kopfband(int art) noexcept {
  // Only 6 to 9 have a key of their own. Every other number, including a negative one, gets the
  // blue band, so the caller does not need to check the range.
  switch (art) {
    case 6:
      return ThemeFarben::DialogKopfbandGrau;
    case 7:
      return ThemeFarben::DialogKopfbandGelb;
    case 8:
      return ThemeFarben::DialogKopfbandRot;
    case 9:
      return ThemeFarben::DialogKopfbandGruen;
    default:
      return ThemeFarben::DialogKopfbandBlau;
  }
}

// Gives a faint tint of the accent colour, stronger when pressed (alpha 31) than under the pointer
// (alpha 20). At rest, when disabled, or if the accent is not a solid colour, there is no fill.
// The brush is made new on each call, so the accent brush in the theme is not altered.
PinselRef KlarVorlagen::Textflaeche(const Control& c) {
  const int s = Von(c);
  if (s != 1 && s != 2)
    return nullptr;
  const auto* akzent = Voll(Pinsel(c, Farben::Akzent));
  if (!akzent)
    return nullptr;
  graphics::Color farbe = akzent->Color();
  farbe.A = s == 1 ? 20 : 31;
  return std::make_shared<graphics::SolidColorBrush>(farbe);
}

PinselRef KlarVorlagen::VerweisFarbe(const Control& c) {
  PinselRef eigen;
  // Only a value set directly on the element counts here. HyperlinkButtonStil also sets
  // Foreground, so reading the effective value would find a brush in nearly every case and the
  // state colours would not get their turn. A local colour wins in all states, including disabled.
  if (c.TryReadLocalValue(TextElement::ForegroundProperty, eigen) && eigen)
    return eigen;
  const RessourcenSchluessel<PinselRef>* schluessel = &ThemeFarben::Verweis;
  switch (Von(c)) {
    case 3:
      schluessel = &Farben::TextAus;
      break;
    case 2:
      schluessel = &ThemeFarben::VerweisGedrueckt;
      break;
    default:
      // A visited link keeps its visited colour under the pointer, because that test comes before
      // the one for the pointer. Pressed and disabled come earlier still. The type test allows
      // other controls, such as a label with links, to use this function too.
      if (c.TypVon().IstEin(HyperlinkButton::KlassenTyp()) &&
          static_cast<const HyperlinkButton&>(c).IsVisited())
        schluessel = &ThemeFarben::VerweisBesucht;
      else if (Ueber(c))
        schluessel = &ThemeFarben::VerweisUeber;
      break;
  }
  if (PinselRef p = Pinsel(c, *schluessel))
    return p;
  // If the theme has no brush for the chosen key, the link is drawn in the primary text colour
  // instead of vanishing.
  return Pinsel(c, Farben::TextPrimaer);
}

// ---- Registratur ---------------------------------------------------------------------------

namespace {

UebergangRef<PinselRef> NeuerUebergang() {
  // Each call makes a separate transition object, although the duration of 83 ms and the
  // interpolation are the same.
  return std::make_shared<const Uebergang<PinselRef>>(std::chrono::milliseconds(83),
                                                      Interpolationen::Pinsel());
}

// Die Eigenschaften, die Stile, Vorlagen und Auslöser nennen, müssen stehen, bevor der erste
// Eintrag sie liest.
void BereiteTypen() {
  TextElement::Bereite();
  for (const Typ* t :
       {&ToggleButton::KlassenTyp(),   &CheckBox::KlassenTyp(),       &RadioButton::KlassenTyp(),
        &Button::KlassenTyp(),         &ScrollBar::KlassenTyp(),      &GridSplitter::KlassenTyp(),
        &Splitter::KlassenTyp(),       &SplitContainer::KlassenTyp(), &Window::KlassenTyp(),
        &Separator::KlassenTyp(),      &DockPanel::KlassenTyp(),      &PathIcon::KlassenTyp(),
        &TextElement::KlassenTyp(),    &SplitButton::KlassenTyp(),    &ToggleSplitButton::KlassenTyp(),
        &DropDownButton::KlassenTyp(), &ToolTip::KlassenTyp(),        &ToolBar::KlassenTyp(),
        &StatusBar::KlassenTyp(),      &StatusBarItem::KlassenTyp(),  &HyperlinkButton::KlassenTyp(),
        &LinkLabel::KlassenTyp()})
    t->StelleInitialisiert();
}

bool Gedrueckt(const Control& c) {
  // The cast is made only after the type test, so a control that is no button counts as not
  // pressed.
  return c.TypVon().IstEin(ButtonBase::KlassenTyp()) && static_cast<const ButtonBase&>(c).IsPressed();
}

bool Zieht(const Control& c, const Typ& typ) {
  // The cast goes to Thumb whatever typ is, so typ must be Thumb or a type derived from it.
  // Teiler() passes the types of its two splitters.
  return c.TypVon().IstEin(typ) && static_cast<const Thumb&>(c).IsDragging();
}

// Der Körper beider Teiler: Fläche nach Zustand, mittiger Griff, Fokusrahmen. Im Tabellenpanel folgt
// der Griff der Achse des Teilers und ist gerundet, im Dockpanel folgt er der Seite und bleibt eckig.
Ref<FrameworkElement> Teiler(VorlagenKontext& k, bool raster) {
  // The closure below refers to typ after this function has returned. That works because typ is a
  // reference to the type object of the class, not a local copy.
  const Typ& typ = raster ? GridSplitter::KlassenTyp() : Splitter::KlassenTyp();
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, KlarVorlagen::GriffZustaende(),
                     [&typ](Control& c) {
                       // Disabled is tested before dragging and the pointer, so a divider that is
                       // disabled while being dragged returns to its resting colour at once.
                       if (!c.IsEnabled())
                         return KlarVorlagen::Pinsel(c, ThemeFarben::TeilerFlaeche);
                       if (Zieht(c, typ))
                         return KlarVorlagen::Pinsel(c, ThemeFarben::TeilerGedrueckt);
                       if (Ueber(c))
                         return KlarVorlagen::Pinsel(c, ThemeFarben::TeilerUeber);
                       return KlarVorlagen::Pinsel(c, ThemeFarben::TeilerFlaeche);
                     });

  auto griff = Neu<Border>();
  griff->SetHorizontalAlignment(HorizontalAlignment::Center);
  griff->SetVerticalAlignment(VerticalAlignment::Center);
  // The grip is decoration. Without this line it would catch the pointer in the middle of the
  // divider, on top of the part that is meant to be dragged.
  griff->SetIsHitTestVisible(false);
  k.Binde<PinselRef>(
      griff, Border::BackgroundProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::TeilerGriff); }, nullptr);
  if (raster) {
    // The two kinds of divider listen to different properties: this one to IstSpaltenTeiler, the
    // other to Dock, because the side where it is docked decides its direction. With the wrong
    // trigger the grip would keep lying across the divider after a change.
    BindeAn<double>(k, griff, FrameworkElement::WidthProperty, KlarVorlagen::TeilerZustaende(),
                    [](Control& c) { return KlarVorlagen::Griff(c, true); });
    BindeAn<double>(k, griff, FrameworkElement::HeightProperty, KlarVorlagen::TeilerZustaende(),
                    [](Control& c) { return KlarVorlagen::Griff(c, false); });
    k.Binde<ui::CornerRadius>(
        griff, Border::CornerRadiusProperty,
        [](Control& c) {
          // Half of the same limited thickness that Griffmass() uses, so the ends are semicircles:
          // a thickness of 4 gives 2. If the limit of 4 changes there, it has to change here too.
          const double h = std::min(4.0, KlarVorlagen::Mass(c, ThemeMasse::TeilerBreite, 4)) / 2;
          return ui::CornerRadius{h, h, h, h};
        },
        nullptr);
  } else {
    k.Binde<double>(
        griff, FrameworkElement::WidthProperty,
        [](Control& c) { return KlarVorlagen::SplitterGriff(c, true); }, nullptr, DockPanel::DockProperty);
    k.Binde<double>(
        griff, FrameworkElement::HeightProperty,
        [](Control& c) { return KlarVorlagen::SplitterGriff(c, false); }, nullptr, DockPanel::DockProperty);
  }
  k.Binde<Visibility>(
      griff, Visual::VisibilityProperty,
      [](Control& c) {
        // The standard is 0, so a theme that does not enter a grip length shows no grip at all. A
        // negative entry has the same effect, since MassOderNull() turns it into 0.
        return KlarVorlagen::MassOderNull(c, ThemeMasse::TeilerGriffLaenge, 0) > 0 ? Visibility::Visible
                                                                                   : Visibility::Collapsed;
      },
      nullptr);

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(griff);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// The flat button for tool bars: fill, content and focus frame, without the ring of
// Schaltflaeche(). Its fill comes from Leistenflaeche(), which leaves the button empty at rest.
Ref<FrameworkElement> Leistenknopf(VorlagenKontext& k) {
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, KlarVorlagen::SplitZustaende(),
      [](Control& c) { return KlarVorlagen::Leistenflaeche(c); }, KlarVorlagen::FlaechenUebergang());
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty, KlarVorlagen::SplitZustaende(),
      [](Control& c) {
        return KlarVorlagen::Von(c) == 3 ? KlarVorlagen::Pinsel(c, Farben::TextAus) : EigenerText(c);
      },
      KlarVorlagen::FlaechenUebergang());
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Der Verweisknopf: Grund, Inhalt in der Verweisfarbe, die Linie darunter, der Fokusrahmen. Die
// Linie liegt unter dem Text, eingerückt wie der Inhalt und um den unteren Innenabstand gehoben.
Ref<FrameworkElement> Verweisknopf(VorlagenKontext& k) {
  auto grund = Neu<Border>();
  k.Binde(grund, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(grund, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  Ref<UIElement> inhalt = ContentControl::Darsteller(&k);
  BindeAn<PinselRef>(
      k, inhalt, TextElement::ForegroundProperty, KlarVorlagen::VerweisZustaende(),
      [](Control& c) { return KlarVorlagen::VerweisFarbe(c); }, KlarVorlagen::FlaechenUebergang());
  auto linie = k.Teil("PART_Linie", Neu<Border>());
  linie->SetHeight(1);
  linie->SetVerticalAlignment(VerticalAlignment::Bottom);
  linie->SetIsHitTestVisible(false);
  // Text and line use the same calculation, the same triggers and the same transition, so they
  // change colour together.
  BindeAn<PinselRef>(
      k, linie, Border::BackgroundProperty, KlarVorlagen::VerweisZustaende(),
      [](Control& c) { return KlarVorlagen::VerweisFarbe(c); }, KlarVorlagen::FlaechenUebergang());
  k.Binde<Visibility>(
      linie, Visual::VisibilityProperty,
      [](Control& c) {
        return Flagge(c, ThemeMasse::VerweisKnopfUnterstrichen, false) ? Visibility::Visible
                                                                       : Visibility::Collapsed;
      },
      nullptr);
  k.Binde<Thickness>(
      linie, FrameworkElement::MarginProperty,
      [](Control& c) {
        const Thickness p = c.Padding();
        // With the padding {4, 2, 4, 3} from HyperlinkButtonStil the margin is {4, 0, 4, 3}: the
        // line is as wide as the content and sits 3 above the lower edge. The top is 0 because the
        // line is aligned to the bottom.
        return Thickness{p.Left, 0, p.Right, p.Bottom};
      },
      nullptr, Control::PaddingProperty);
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(grund);
  wurzel->FuegeHinzu(inhalt);
  wurzel->FuegeHinzu(linie);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Der geteilte Knopf: Hauptteil, Trenner oder Lücke, Pfeilteil, darüber der Fokusrahmen. Beide
// Hälften färben sich ohne Übergang nach dem Schaltzustand eines Umschalt-Teilknopfs.
Ref<FrameworkElement> Geteilt(VorlagenKontext& k) {
  auto wurzel = Neu<Grid>();
  // The main part takes all spare width; the divider and the arrow part are only as wide as their
  // own width bindings say.
  for (const GridLength breite : {GridLength::Star(1), GridLength::Auto(), GridLength::Auto()}) {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(breite);
    wurzel->ColumnDefinitions().Add(spalte);
  }
  // Applies to both halves what they have in common. The outer closure borrows k and is used only
  // during this call, while the inner ones run later and hold nothing but a copy of links.
  const auto haelfte = [&k](const Ref<Button>& knopf, bool links) {
    knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
    knopf->SetVerticalAlignment(VerticalAlignment::Stretch);
    k.Binde<ui::CornerRadius>(
        knopf, Control::CornerRadiusProperty,
        [links](Control& c) { return KlarVorlagen::Teilecken(c, links); }, nullptr,
        Control::CornerRadiusProperty);
    // Sets the Background of the half, which Fuellung() shows at rest for a plain button. Under
    // the pointer and when pressed the half uses the usual button colours, so each half reacts on
    // its own while both show the checked state.
    k.Binde<PinselRef>(
        knopf, Control::BackgroundProperty,
        [](Control& c) {
          return KlarVorlagen::Pinsel(c,
                                      KlarVorlagen::An(c) ? ThemeFarben::UmschaltknopfAn : Farben::Flaeche);
        },
        nullptr, ToggleSplitButton::IsCheckedProperty);
    k.Binde<PinselRef>(
        knopf, TextElement::ForegroundProperty,
        [](Control& c) {
          return KlarVorlagen::Pinsel(
              c, KlarVorlagen::An(c) ? Farben::TextAufAkzent : ThemeFarben::SchaltflaecheText);
        },
        nullptr, ToggleSplitButton::IsCheckedProperty);
  };

  auto haupt = k.Teil(SplitButton::kHauptteil, Neu<Button>());
  // Content and padding of the split button go to the main part only. The arrow part gets its own
  // symbol and no padding, since its width is set directly.
  k.Binde(haupt, ContentControl::ContentProperty, ContentControl::ContentProperty);
  k.Binde(haupt, Control::PaddingProperty, Control::PaddingProperty);
  haelfte(haupt, true);

  // Mit einer Lücke stehen die Hälften auseinander und nichts steht dazwischen; ohne trennt sie eine
  // Linie von 1.
  auto trenner = Neu<Border>();
  Grid::SetColumn(trenner.get(), 1);
  k.Binde<double>(
      trenner, FrameworkElement::WidthProperty,
      [](Control& c) {
        const double g = KlarVorlagen::MassOderNull(c, ThemeMasse::KlappknopfTrennerAbstand, 0);
        // The column is 1 wide for the line, or as wide as the gap. An entry of 0 or an unusable
        // one therefore means a line, not two halves without any separation.
        return g > 0 ? g : 1.0;
      },
      nullptr);
  k.Binde<PinselRef>(
      trenner, Border::BackgroundProperty,
      [](Control& c) -> PinselRef {
        if (KlarVorlagen::MassOderNull(c, ThemeMasse::KlappknopfTrennerAbstand, 0) > 0)
          return nullptr;
        return KlarVorlagen::Pinsel(c, ThemeFarben::KlappknopfTrenner);
      },
      nullptr);

  auto neben = k.Teil(SplitButton::kKlappteil, Neu<Button>());
  auto chevron = Neu<PathIcon>();
  chevron->SetData(Symbole::ChevronUnten());
  chevron->SetWidth(12);
  chevron->SetHeight(12);
  neben->SetContent(Ref<VelmorObject>(chevron));
  neben->SetPadding(Thickness{0, 0, 0, 0});
  Grid::SetColumn(neben.get(), 2);
  haelfte(neben, false);
  // The width is bound on the arrow part itself; its column is automatic and follows it. Without
  // an entry in the theme it is 36.
  k.Binde<double>(
      neben, FrameworkElement::WidthProperty,
      [](Control& c) { return KlarVorlagen::Mass(c, ThemeMasse::KlappknopfPfeilBreite, 36); }, nullptr);

  auto fokus = KlarVorlagen::Fokusrahmen(k);
  // The frame must span all three columns, or it would surround the main part alone. Added last,
  // it lies above both halves.
  Grid::SetColumnSpan(fokus.get(), 3);
  wurzel->FuegeHinzu(haupt);
  wurzel->FuegeHinzu(trenner);
  wurzel->FuegeHinzu(neben);
  wurzel->FuegeHinzu(fokus);
  return wurzel;
}

// Der ganze Satz, einmal gebaut. Die Reihenfolge der Glieder ist die des Baus: Übergänge und
// Auslöser, dann die Vorlagen, dann die Stile, jeder Grundstil vor seinen Ableitungen.
struct Registratur {
  // The comma expression runs BereiteTypen() as part of initialising the first member. It has to
  // stay first: the arrays further down copy the property pointers as they are at that moment, and
  // a property that was set up later would not reach them.
  const bool Bereit = (BereiteTypen(), true);

  const UebergangRef<PinselRef> FlaechenUebergang = NeuerUebergang();
  const UebergangRef<PinselRef> DatumUebergang = NeuerUebergang();
  const UebergangRef<PinselRef> KalenderUebergang = NeuerUebergang();

  // These lists name what the calculations read. Background and Foreground belong here because the
  // resting fill and the normal text come from the control itself, and IsChecked because it
  // switches to the accent colours.
  const std::array<const VelmorProperty<>*, 6> SchaltflaechenZustaende{
      UIElement::IsEnabledProperty,    UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      ToggleButton::IsCheckedProperty, Control::BackgroundProperty,      TextElement::ForegroundProperty};
  const std::array<const VelmorProperty<>*, 3> KlappKnopfZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty};
  const std::array<const VelmorProperty<>*, 4> SplitZustaende{
      UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty, UIElement::IsEnabledProperty,
      ToggleButton::IsCheckedProperty};
  // For the surface of a divider, which changes colour while being dragged. The list after the
  // next line serves its grip, whose size depends on the direction alone.
  const std::array<const VelmorProperty<>*, 3> GriffZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, Thumb::IsDraggingProperty};
  const std::array<const VelmorProperty<>*, 1> TeilerZustaende{GridSplitter::IstSpaltenTeilerProperty};
  const std::array<const VelmorProperty<>*, 5> VerweisZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      HyperlinkButton::IsVisitedProperty, TextElement::ForegroundProperty};

  // The barest template, with a background and the content and no reaction to state. Pfeil() uses
  // it for the scroll arrows, which manage their visibility themselves.
  const ControlTemplateRef InhaltVorlage =
      ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        rahmen->SetChild(ContentControl::Darsteller(&k));
        return rahmen;
      });
  const ControlTemplateRef ToolTipVorlage =
      ControlTemplate::Fuer<ToolTip>([](ToolTip&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        rahmen->SetChild(ContentControl::Darsteller(&k));
        return rahmen;
      });
  const ControlTemplateRef ScrollBarVorlage = ControlTemplate::Fuer<ScrollBar>(
      [](ScrollBar&, VorlagenKontext& k) -> Ref<FrameworkElement> { return KlarVorlagen::Leiste(k); });
  // The button templates differ only in the two flags for Schaltflaeche(): accent colours and
  // drop-down arrow. The lambdas call KlarVorlagen functions that go through Eintraege(), which is
  // allowed because they run when a control gets its template, after this object is complete.
  const ControlTemplateRef SchaltflaecheVorlage = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return KlarVorlagen::Schaltflaeche(k, false, false); });
  const ControlTemplateRef AkzentVorlage = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return KlarVorlagen::Schaltflaeche(k, true, false); });
  const ControlTemplateRef CheckBoxVorlage = ControlTemplate::Fuer<ToggleButton>(
      [](ToggleButton&, VorlagenKontext& k) { return KlarVorlagen::Auswahl(k, false); });
  const ControlTemplateRef RadioButtonVorlage = ControlTemplate::Fuer<ToggleButton>(
      [](ToggleButton&, VorlagenKontext& k) { return KlarVorlagen::Auswahl(k, true); });
  const ControlTemplateRef KlappknopfVorlage = ControlTemplate::Fuer<ButtonBase>(
      [](ButtonBase&, VorlagenKontext& k) { return KlarVorlagen::Schaltflaeche(k, false, true); });
  const ControlTemplateRef SplitButtonVorlage =
      ControlTemplate::Fuer<SplitButton>([](SplitButton&, VorlagenKontext& k) { return Geteilt(k); });
  const ControlTemplateRef LeistenknopfVorlage =
      ControlTemplate::Fuer<ButtonBase>([](ButtonBase&, VorlagenKontext& k) { return Leistenknopf(k); });
  const ControlTemplateRef HyperlinkButtonVorlage = ControlTemplate::Fuer<HyperlinkButton>(
      [](HyperlinkButton&, VorlagenKontext& k) { return Verweisknopf(k); });
  const ControlTemplateRef GridSplitterVorlage =
      ControlTemplate::Fuer<GridSplitter>([](GridSplitter&, VorlagenKontext& k) { return Teiler(k, true); });
  const ControlTemplateRef SplitterVorlage =
      ControlTemplate::Fuer<Splitter>([](Splitter&, VorlagenKontext& k) { return Teiler(k, false); });
  // Both calls merely pack key and symbol into a template. The accessors in its lambda are reached
  // later, when a button is built; calling them directly in KlappKnopfVorlage() would enter
  // Eintraege() again during its own initialisation.
  const ControlTemplateRef DatumKnopfVorlage =
      KlarVorlagen::KlappKnopfVorlage(ThemeMasse::DatumsfeldKnopfSymbol, Symbole::Kalender());
  const ControlTemplateRef ZeitKnopfVorlage =
      KlarVorlagen::KlappKnopfVorlage(ThemeMasse::ZeitfeldKnopfSymbol, Symbole::Uhr());

  // The lambda is called on the spot and reads a template through this, so the template must be
  // declared above the style. Trage() registers this style for ButtonBase, the common base of the
  // buttons that have no entry of their own.
  const Ref<Style> SchaltflaecheStil = [this] {
    auto stil = Neu<Style>(&ButtonBase::KlassenTyp());
    stil->Setze(Control::TemplateProperty, SchaltflaecheVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::SchaltflaecheText)
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::BorderThicknessProperty, &ThemeMasse::Randdicke, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe,
               Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> AkzentStil = [this] {
    // Builds on SchaltflaecheStil, which must therefore be declared earlier, and replaces three
    // values. Background matters beyond its colour: Fuellung() shows it as the resting fill of an
    // accent button. Trage() does not register this style, so a button gets it only by asking for
    // it.
    auto stil = Neu<Style>(&Button::KlassenTyp(), SchaltflaecheStil);
    stil->Setze(Control::TemplateProperty, AkzentVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Akzent)
        .Setze(TextElement::ForegroundProperty, &Farben::TextAufAkzent);
    return stil;
  }();
  const Ref<Style> CheckBoxStil =
      KlarVorlagen::Auswahlstil(&CheckBox::KlassenTyp(), CheckBoxVorlage, ThemeMasse::KaestchenRadius);
  const Ref<Style> RadioButtonStil =
      KlarVorlagen::Auswahlstil(&RadioButton::KlassenTyp(), RadioButtonVorlage, ThemeMasse::KreisRadius);
  const Ref<Style> ScrollBarStil = [this] {
    auto stil = Neu<Style>(&ScrollBar::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ScrollBarVorlage)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::LeisteGriff)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::GriffRadius, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> ToolTipStil = [this] {
    auto stil = Neu<Style>(&ToolTip::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ToolTipVorlage)
        .Setze(Control::BackgroundProperty, &Farben::ToolTipFlaeche)
        .Setze(Control::BorderBrushProperty, &Farben::ToolTipRand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::QuickInfoRadius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::PaddingProperty, &ThemeMasse::QuickInfoAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::QuickInfoText)
        .Setze(TextElement::FontSizeProperty, &ThemeMasse::QuickInfoSchrift, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MaxWidthProperty, &ThemeMasse::QuickInfoBreite,
               Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> SplitButtonStil = [this] {
    auto stil = Neu<Style>(&SplitButton::KlassenTyp());
    // Sets neither background nor border, because Geteilt() colours the halves directly. The
    // radius set here is the one Teilecken() divides between them.
    stil->Setze(Control::TemplateProperty, SplitButtonVorlage)
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe,
               Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> WindowStil = [] {
    auto stil = Neu<Style>(&Window::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &Farben::FensterHintergrund)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  // Two styles for the same type, one for an upright line and one for a lying line. Neither is
  // registered for Separator itself; TrageLeistenStile() enters them under the keys of the bars,
  // and the bar picks by its direction.
  const Ref<Style> TrennerSenkrechtStil = [] {
    auto stil = Neu<Style>(&Separator::KlassenTyp());
    stil->Setze(FrameworkElement::WidthProperty, 1.0)
        .Setze(FrameworkElement::MarginProperty, Thickness{4, 6, 4, 6})
        .Setze(Control::BackgroundProperty, &Farben::Rand);
    return stil;
  }();
  const Ref<Style> TrennerWaagrechtStil = [] {
    auto stil = Neu<Style>(&Separator::KlassenTyp());
    stil->Setze(FrameworkElement::HeightProperty, 1.0)
        .Setze(FrameworkElement::MarginProperty, Thickness{6, 4, 6, 4})
        .Setze(Control::BackgroundProperty, &Farben::Rand);
    return stil;
  }();
  const Ref<Style> GridSplitterStil = [this] {
    auto stil = Neu<Style>(&GridSplitter::KlassenTyp());
    stil->Setze(Control::TemplateProperty, GridSplitterVorlage);
    return stil;
  }();
  const Ref<Style> SplitterStil = [this] {
    auto stil = Neu<Style>(&Splitter::KlassenTyp());
    // The divider's width and its grip read the same key, TeilerBreite, so the grip stays in
    // proportion to the surface around it.
    stil->Setze(Control::TemplateProperty, SplitterVorlage)
        .Setze(Splitter::SplitterWidthProperty, &ThemeMasse::TeilerBreite, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> SplitContainerStil = [] {
    auto stil = Neu<Style>(&SplitContainer::KlassenTyp());
    stil->Setze(SplitContainer::SplitterWidthProperty, &ThemeMasse::TeilerBreite,
                Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> HyperlinkButtonStil = [this] {
    auto stil = Neu<Style>(&HyperlinkButton::KlassenTyp());
    // The background is transparent and not missing, so the area around the text stays clickable.
    // The foreground set here is not a local value and therefore does not stand in the way of the
    // state colours in VerweisFarbe().
    stil->Setze(Control::TemplateProperty, HyperlinkButtonVorlage)
        .Setze(Control::BackgroundProperty, ListBoxItem::Durchsichtig())
        .Setze(TextElement::ForegroundProperty, &ThemeFarben::Verweis)
        .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 3})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Center)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> LinkLabelStil = [] {
    auto stil = Neu<Style>(&LinkLabel::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
};

const Registratur& Eintraege() {
  // Built on the first call and once only, even with several threads. Entering this function again
  // while the object is still being built is undefined behaviour, so no member initialiser may use
  // the accessors below.
  static const Registratur registratur;
  return registratur;
}

}  // namespace

// This accessor and those that follow return references into the one shared object. The first call
// of any of them builds the whole set, and the references stay valid until static objects are
// destroyed at exit.
const UebergangRef<PinselRef>& KlarVorlagen::FlaechenUebergang() {
  return Eintraege().FlaechenUebergang;
}
const UebergangRef<PinselRef>& KlarVorlagen::DatumUebergang() {
  return Eintraege().DatumUebergang;
}
const UebergangRef<PinselRef>& KlarVorlagen::KalenderUebergang() {
  return Eintraege().KalenderUebergang;
}
// The number of triggers is part of the type. Adding one means changing it in Registratur, here
// and in the declaration.
const std::array<const VelmorProperty<>*, 6>& KlarVorlagen::SchaltflaechenZustaende() {
  return Eintraege().SchaltflaechenZustaende;
}
const std::array<const VelmorProperty<>*, 3>& KlarVorlagen::KlappKnopfZustaende() {
  return Eintraege().KlappKnopfZustaende;
}
const std::array<const VelmorProperty<>*, 4>& KlarVorlagen::SplitZustaende() {
  return Eintraege().SplitZustaende;
}
const std::array<const VelmorProperty<>*, 3>& KlarVorlagen::GriffZustaende() {
  return Eintraege().GriffZustaende;
}
const std::array<const VelmorProperty<>*, 1>& KlarVorlagen::TeilerZustaende() {
  return Eintraege().TeilerZustaende;
}

const ControlTemplateRef& KlarVorlagen::InhaltVorlage() {
  return Eintraege().InhaltVorlage;
}
const ControlTemplateRef& KlarVorlagen::ScrollBarVorlage() {
  return Eintraege().ScrollBarVorlage;
}
const ControlTemplateRef& KlarVorlagen::SchaltflaecheVorlage() {
  return Eintraege().SchaltflaecheVorlage;
}
const ControlTemplateRef& KlarVorlagen::AkzentVorlage() {
  return Eintraege().AkzentVorlage;
}
const ControlTemplateRef& KlarVorlagen::CheckBoxVorlage() {
  return Eintraege().CheckBoxVorlage;
}
const ControlTemplateRef& KlarVorlagen::RadioButtonVorlage() {
  return Eintraege().RadioButtonVorlage;
}
const ControlTemplateRef& KlarVorlagen::KlappknopfVorlage() {
  return Eintraege().KlappknopfVorlage;
}
const ControlTemplateRef& KlarVorlagen::SplitButtonVorlage() {
  return Eintraege().SplitButtonVorlage;
}
const ControlTemplateRef& KlarVorlagen::ToolTipVorlage() {
  return Eintraege().ToolTipVorlage;
}
const ControlTemplateRef& KlarVorlagen::LeistenknopfVorlage() {
  return Eintraege().LeistenknopfVorlage;
}
const std::array<const VelmorProperty<>*, 5>& KlarVorlagen::VerweisZustaende() {
  return Eintraege().VerweisZustaende;
}
const ControlTemplateRef& KlarVorlagen::HyperlinkButtonVorlage() {
  return Eintraege().HyperlinkButtonVorlage;
}
const ControlTemplateRef& KlarVorlagen::GridSplitterVorlage() {
  return Eintraege().GridSplitterVorlage;
}
const ControlTemplateRef& KlarVorlagen::SplitterVorlage() {
  return Eintraege().SplitterVorlage;
}
const ControlTemplateRef& KlarVorlagen::DatumKnopfVorlage() {
  return Eintraege().DatumKnopfVorlage;
}
const ControlTemplateRef& KlarVorlagen::ZeitKnopfVorlage() {
  return Eintraege().ZeitKnopfVorlage;
}

// The styles are shared by all themes that register them. A change to one of these objects would
// reach every such theme.
const Ref<Style>& KlarVorlagen::SchaltflaecheStil() {
  return Eintraege().SchaltflaecheStil;
}
const Ref<Style>& KlarVorlagen::AkzentStil() {
  return Eintraege().AkzentStil;
}
const Ref<Style>& KlarVorlagen::CheckBoxStil() {
  return Eintraege().CheckBoxStil;
}
const Ref<Style>& KlarVorlagen::RadioButtonStil() {
  return Eintraege().RadioButtonStil;
}
const Ref<Style>& KlarVorlagen::ScrollBarStil() {
  return Eintraege().ScrollBarStil;
}
const Ref<Style>& KlarVorlagen::ToolTipStil() {
  return Eintraege().ToolTipStil;
}
const Ref<Style>& KlarVorlagen::SplitButtonStil() {
  return Eintraege().SplitButtonStil;
}
const Ref<Style>& KlarVorlagen::WindowStil() {
  return Eintraege().WindowStil;
}
const Ref<Style>& KlarVorlagen::GridSplitterStil() {
  return Eintraege().GridSplitterStil;
}
const Ref<Style>& KlarVorlagen::SplitterStil() {
  return Eintraege().SplitterStil;
}
const Ref<Style>& KlarVorlagen::SplitContainerStil() {
  return Eintraege().SplitContainerStil;
}
const Ref<Style>& KlarVorlagen::HyperlinkButtonStil() {
  return Eintraege().HyperlinkButtonStil;
}
const Ref<Style>& KlarVorlagen::LinkLabelStil() {
  return Eintraege().LinkLabelStil;
}
const Ref<Style>& KlarVorlagen::TrennerSenkrechtStil() {
  return Eintraege().TrennerSenkrechtStil;
}
const Ref<Style>& KlarVorlagen::TrennerWaagrechtStil() {
  return Eintraege().TrennerWaagrechtStil;
}

const Ref<Style>& KlarVorlagen::LeistenknopfStil() {
  // A static of its own rather than a member of Registratur, because it uses the accessors for the
  // base style and the template, and these need the finished set.
  static const Ref<Style> stil = [] {
    auto s = Neu<Style>(&ButtonBase::KlassenTyp(), SchaltflaecheStil());
    // Overrides the parts of the button style that are too large for a tool bar: less padding, no
    // border and a minimum height of 28. The margin of 1 leaves 2 between neighbouring buttons
    // that touch. Radius, text colour and alignment still come from the base style.
    s->Setze(Control::TemplateProperty, LeistenknopfVorlage())
        .Setze(Control::PaddingProperty, Thickness{8, 4, 8, 4})
        .Setze(Control::BorderThicknessProperty, Thickness{0, 0, 0, 0})
        .Setze(FrameworkElement::MarginProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, 28.0);
    return s;
  }();
  return stil;
}

const Ref<Style>& KlarVorlagen::KlappknopfStil() {
  static const Ref<Style> stil = [] {
    // Differs from its base only in type and template, so a drop-down button follows all measures
    // of the normal button and merely gains the arrow.
    auto s = Neu<Style>(&DropDownButton::KlassenTyp(), SchaltflaecheStil());
    s->Setze(Control::TemplateProperty, KlappknopfVorlage());
    return s;
  }();
  return stil;
}

ControlTemplateRef KlarVorlagen::KlappKnopfVorlage(const RessourcenSchluessel<GeometrieRef>& symbol,
                                                   GeometrieRef standard) {
  // The lambda keeps the address of the key and not a copy, so symbol must live as long as the
  // template. Registratur passes static keys. The fallback geometry is moved into the lambda and
  // copied into each binding.
  const RessourcenSchluessel<GeometrieRef>* schluessel = &symbol;
  return ControlTemplate::Fuer<ButtonBase>(
      [schluessel, standard = std::move(standard)](ButtonBase&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto flaeche = Neu<Border>();
        flaeche->SetMargin(Thickness{3, 3, 3, 3});
        flaeche->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
        // Durchsichtig statt leer: der ganze Knopf bleibt treffbar.
        BindeAn<PinselRef>(
            k, flaeche, Border::BackgroundProperty, KlappKnopfZustaende(),
            [](Control& c) -> PinselRef {
              // Pressed is tested before the pointer, since both usually hold at once. Both
              // require an enabled button, so a disabled one shows no reaction.
              if (c.IsEnabled() && Gedrueckt(c))
                return Pinsel(c, ThemeFarben::ZeileGewaehltUeber);
              if (c.IsEnabled() && Ueber(c))
                return Pinsel(c, ThemeFarben::ZeileUeber);
              return ListBoxItem::Durchsichtig();
            },
            DatumUebergang());
        auto bild = Neu<PathIcon>();
        bild->SetWidth(16);
        bild->SetHeight(16);
        bild->SetHorizontalAlignment(HorizontalAlignment::Center);
        bild->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde<GeometrieRef>(
            bild, PathIcon::DataProperty,
            [schluessel, standard](Control& c) {
              GeometrieRef g;
              // The fallback symbol is used if the key is not found. An entry that exists is
              // returned as it is.
              return c.TryFindResource(schluessel, g) ? g : standard;
            },
            nullptr);
        k.Binde<PinselRef>(
            bild, TextElement::ForegroundProperty,
            [](Control& c) { return Pinsel(c, c.IsEnabled() ? Farben::TextSekundaer : Farben::TextAus); },
            nullptr, UIElement::IsEnabledProperty);
        auto wurzel = Neu<Grid>();
        wurzel->FuegeHinzu(flaeche);
        wurzel->FuegeHinzu(bild);
        return wurzel;
      });
}

// ---- Registrierung ------------------------------------------------------------------------

void KlarVorlagen::TrageHaken() {
  // Pfeil und Kopf nebeneinander in der Kopfzeile, die Kopfzeile nach der Richtung angedockt, der
  // Inhalt im Rest.
  // Die Eigenschaften der Panels und der Textelemente müssen stehen, bevor eine Vorlage sie bindet.
  DockPanel::KlassenTyp().StelleInitialisiert();
  // The hooks are set on the control classes and not in a theme, so they apply to all themes, and
  // calling this function again simply assigns them anew.
  TextElement::Bereite();
  Expander::VorlagenHaken() = [](Expander&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto pfeil = Neu<KlarGlyphe>();
    pfeil->SetWidth(12);
    pfeil->SetHeight(12);
    pfeil->SetVerticalAlignment(VerticalAlignment::Center);
    // Which sign is shown is decided by Expander; the theme supplies the glyph and names the
    // property to be set.
    Expander::BindeZeichen(k, pfeil, KlarGlyphe::FormProperty);
    k.Binde<PinselRef>(
        pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return EigenerText(c); }, nullptr,
        TextElement::ForegroundProperty);
    auto reihe = Neu<StackPanel>();
    reihe->SetOrientation(Orientation::Horizontal);
    reihe->SetSpacing(8);
    reihe->FuegeHinzu(k.Teil("PART_Pfeil", pfeil));
    reihe->FuegeHinzu(HeaderedContentControl::Kopfdarsteller(&k));
    auto kopfzeile = Expander::Kopfzeile(k, reihe);
    // The header's side is bound because an expander can open in several directions. The header
    // goes into the panel before the content, which then fills what is left.
    Expander::BindeKopfseite(k, kopfzeile, DockPanel::DockProperty);
    auto wurzel = Neu<DockPanel>();
    wurzel->FuegeHinzu(kopfzeile);
    wurzel->FuegeHinzu(Expander::Inhaltsteil(k));
    return wurzel;
  };
  // Das Aufklappzeichen der Baumzeilen: ein Pfeil nach unten, solange der Knoten offen ist.
  TreeViewItem::KlassenTyp().StelleInitialisiert();
  TreeViewItem::ZeichenHaken() = [](VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto pfeil = Neu<KlarGlyphe>();
    // The size comes from the tree row's own constant, so the sign fits the space the row reserves
    // for it.
    pfeil->SetWidth(TreeViewItem::kZeichen);
    pfeil->SetHeight(TreeViewItem::kZeichen);
    pfeil->SetHorizontalAlignment(HorizontalAlignment::Center);
    pfeil->SetVerticalAlignment(VerticalAlignment::Center);
    k.Binde<GlyphenForm>(
        pfeil, KlarGlyphe::FormProperty,
        [](Control& c) {
          return c.GetValue(TreeViewItem::IsExpandedProperty) ? GlyphenForm::PfeilUnten
                                                              : GlyphenForm::PfeilRechts;
        },
        nullptr, TreeViewItem::IsExpandedProperty);
    k.Binde<PinselRef>(
        pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return EigenerText(c); }, nullptr,
        TextElement::ForegroundProperty);
    return pfeil;
  };
  GroupBox::VorlagenHaken() = [](GroupBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    auto kopf = GroupBox::Kopfteil(k);
    // Here the side is a fixed value and not a binding, since the header of a group box sits on
    // top in every case.
    DockPanel::SetDock(kopf.get(), ui::Dock::Top);
    auto wurzel = Neu<DockPanel>();
    wurzel->FuegeHinzu(kopf);
    wurzel->FuegeHinzu(GroupBox::Rahmenteil(k));
    return wurzel;
  };
}

// Enters everything that is registered by type. The first line also builds the shared set. The
// accent style is not entered, and TrageHaken() is not called from here, so the caller has to see
// to it separately.
void KlarVorlagen::Trage(Theme& theme) {
  theme.SetzeStil(&ButtonBase::KlassenTyp(), SchaltflaecheStil());
  theme.SetzeStil(&CheckBox::KlassenTyp(), CheckBoxStil());
  theme.SetzeStil(&RadioButton::KlassenTyp(), RadioButtonStil());
  theme.SetzeStil(&ScrollBar::KlassenTyp(), ScrollBarStil());
  theme.SetzeStil(&ToolTip::KlassenTyp(), ToolTipStil());
  theme.SetzeStil(&Window::KlassenTyp(), WindowStil());
  KlarListen::Trage(theme);
  KlarGitter::Trage(theme);
  TrageTeilerStile(theme);
  TrageVerweisStile(theme);
  TrageDialogStile(theme);
  TrageKalenderStile(theme);
  TrageDatumsfeldStile(theme);
  TrageWaehlerStile(theme);
  TrageVorschlagStile(theme);
  TrageKlappknopfStile(theme);
  TrageChipStile(theme);
  TrageDrehknopfStile(theme);
  TrageBereichsreglerStile(theme);
  TrageBewertungStile(theme);
  TrageFarbwahlStile(theme);
  TrageLeistenStile(theme);
  TrageBenachrichtigungsStile(theme);
  TrageAndockStile(theme);
}

void KlarVorlagen::TrageKlappknopfStile(Theme& theme) {
  // Split button and drop-down button need entries of their own, since their templates differ from
  // the one registered for ButtonBase.
  theme.SetzeStil(&SplitButton::KlassenTyp(), SplitButtonStil());
  theme.SetzeStil(&DropDownButton::KlassenTyp(), KlappknopfStil());
}

void KlarVorlagen::TrageLeistenStile(Theme& theme) {
  // Die Leistenstile sind je Theme neu; die Knopf- und Trennerstile darin sind die geteilten.
  auto leiste = Neu<Style>(&ToolBar::KlassenTyp());
  leiste->Setze(Control::BackgroundProperty, &Farben::Flaeche)
      .Setze(Control::PaddingProperty, Thickness{2, 2, 2, 2})
      .Setze(Control::CornerRadiusProperty, &ThemeMasse::LeisteRadius, Ressourcenpruefung::WieFehlend);
  theme.SetzeStil(&ToolBar::KlassenTyp(), leiste);
  // Buttons and toggles in a tool bar share one style. It is made for ButtonBase and thus fits
  // both, and the checked state is handled in Leistenflaeche(). The styles go in as resources
  // under the bar's keys, so buttons outside a bar are not affected.
  theme.Resources().Setze(&ToolBar::ButtonStyleKey(), LeistenknopfStil());
  theme.Resources().Setze(&ToolBar::ToggleButtonStyleKey(), LeistenknopfStil());
  // The names cross over on purpose: a horizontal bar is divided by upright lines, and a vertical
  // bar by lying ones.
  theme.Resources().Setze(&ToolBar::SeparatorStyleKey(), TrennerSenkrechtStil());
  theme.Resources().Setze(&ToolBar::VerticalSeparatorStyleKey(), TrennerWaagrechtStil());

  auto statusleiste = Neu<Style>(&StatusBar::KlassenTyp());
  statusleiste->Setze(Control::BackgroundProperty, &Farben::Flaeche)
      .Setze(Control::BorderBrushProperty, &Farben::Rand)
      .Setze(Control::BorderThicknessProperty, Thickness{0, 1, 0, 0})
      .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
  theme.SetzeStil(&StatusBar::KlassenTyp(), statusleiste);
  auto eintrag = Neu<Style>(&StatusBarItem::KlassenTyp());
  eintrag->Setze(Control::PaddingProperty, Thickness{6, 2, 6, 2})
      .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
  theme.SetzeStil(&StatusBarItem::KlassenTyp(), eintrag);
  theme.Resources().Setze(&StatusBar::SeparatorStyleKey(), TrennerSenkrechtStil());
}

void KlarVorlagen::TrageTeilerStile(Theme& theme) {
  // Three controls share the divider width in different ways: Splitter and SplitContainer take it
  // as a property from their styles, while GridSplitter gets only a template, which uses the
  // measure for its grip.
  theme.SetzeStil(&GridSplitter::KlassenTyp(), GridSplitterStil());
  theme.SetzeStil(&SplitContainer::KlassenTyp(), SplitContainerStil());
  theme.SetzeStil(&Splitter::KlassenTyp(), SplitterStil());
}

void KlarVorlagen::TrageVerweisStile(Theme& theme) {
  theme.SetzeStil(&HyperlinkButton::KlassenTyp(), HyperlinkButtonStil());
  theme.SetzeStil(&LinkLabel::KlassenTyp(), LinkLabelStil());
}

void KlarVorlagen::TrageAndockStile(Theme& theme) {
  // Ohne Setter und ohne Grundstil: die Suche endet am eigenen Typ, die eigene Vorlage bleibt.
  for (const Typ* typ :
       {&DockTabHeader::KlassenTyp(), &DockAutoHideTab::KlassenTyp(), &DockSymbolKnopf::KlassenTyp()})
    theme.SetzeStil(typ, Neu<Style>(typ));
}

}  // namespace velmor::ui
