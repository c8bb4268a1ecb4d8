// Das Aussehen der Chips und der Segmentleisten: die Steuerelemente bauen ihre Bäume selbst, das
// Thema bindet danach Flächen, Ränder, Ecken und Textfarben an Zustand und Schlüssel und legt den
// Fokusrahmen darüber. Die Wahl eines Chips geht vor seinem Zeigerzustand. „Theme.SegmentSchieber“
// schaltet zwischen einer gefüllten Bahn ohne Fugen und einer durchsichtigen mit Trennlinien.

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/Vorlagenhilfen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;
using vorlagen::BindeAn;
using vorlagen::Flagge;

bool Schieber(const Control& c) {
  return Flagge(c, ThemeMasse::SegmentSchieber, false);
}

// Checks the framework's type before the static_cast. Bindings receive a plain Control, so callers
// must handle the null result for anything that is not a segment.
const SegmentedControlItem* AlsSegment(const Control& c) {
  return c.TypVon().IstEin(SegmentedControlItem::KlassenTyp()) ? static_cast<const SegmentedControlItem*>(&c)
                                                               : nullptr;
}

// Selection is tested first, so a selected chip keeps its fill while hovered or pressed. The
// numbers from Von pick the brush for the rest: 2 gives the pressed fill, 1 the hover fill, and
// any other value the resting fill.
PinselRef ChipFlaeche(const Control& c) {
  if (KlarVorlagen::Gewaehlt(c))
    return KlarVorlagen::Pinsel(c, ThemeFarben::ChipFlaecheGewaehlt);
  switch (KlarVorlagen::Von(c)) {
    case 2:
      return KlarVorlagen::Pinsel(c, Farben::FlaecheGedrueckt);
    case 1:
      return KlarVorlagen::Pinsel(c, Farben::FlaecheUeber);
    default:
      return KlarVorlagen::Pinsel(c, ThemeFarben::ChipFlaeche);
  }
}

// Takes the tree that Chip::Baue makes and binds the theme's look onto its root, which must be a
// Border for the cast to hold. The Grid defines no rows or columns, so both children share one
// cell and the focus frame, added second, lies over the chip.
Ref<FrameworkElement> ChipBaum(VorlagenKontext& k) {
  auto flaeche = std::static_pointer_cast<Border>(Chip::Baue(&k));
  const auto& zustaende = KlarVorlagen::ChipZustaende();
  // Of the three bindings, only the fill is given a transition; border and text colours are bound
  // without one.
  BindeAn<PinselRef>(k, flaeche, Border::BackgroundProperty, zustaende, ChipFlaeche,
                     KlarVorlagen::FlaechenUebergang());
  BindeAn<PinselRef>(k, flaeche, Border::BorderBrushProperty, zustaende, [](Control& c) {
    return KlarVorlagen::Pinsel(
        c, KlarVorlagen::Gewaehlt(c) ? ThemeFarben::ChipRandGewaehlt : ThemeFarben::ChipRand);
  });
  BindeAn<PinselRef>(k, flaeche, TextElement::ForegroundProperty, zustaende, [](Control& c) {
    // Disabled wins over selected for the text only. A disabled chip that is selected shows the
    // disabled text colour on the selected fill, because ChipFlaeche does not ask for IsEnabled
    // itself.
    if (!c.IsEnabled())
      return KlarVorlagen::Pinsel(c, Farben::TextAus);
    return KlarVorlagen::Pinsel(
        c, KlarVorlagen::Gewaehlt(c) ? ThemeFarben::ChipTextGewaehlt : ThemeFarben::ChipText);
  });
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

Ref<FrameworkElement> LeistenBaum(VorlagenKontext& k) {
  auto rahmen = std::static_pointer_cast<Border>(SegmentedControl::Baue(&k));
  // The three values bound here depend on theme keys alone and not on a control state, which is
  // why no state list is involved, unlike in the trees of chips and segments.
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [](Control& c) { return Schieber(c) ? KlarVorlagen::Pinsel(c, ThemeFarben::SegmentFlaeche) : nullptr; },
      nullptr);
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::SegmentRand); }, nullptr);
  k.Binde<Thickness>(
      rahmen, Border::PaddingProperty,
      [](Control& c) {
        // The 2 units of padding keep the segments off the track's edge. Together with the border
        // of 1 from LeistenStil they make the 3 that SegmentEcken subtracts from the radius, so
        // these numbers must change together.
        return Schieber(c) ? Thickness{2, 2, 2, 2} : Thickness{};
      },
      nullptr);
  return rahmen;
}

// Draws a separator only on the left edge of a segment that has a neighbour before it. Three
// segments thus get two lines, on the second and the third, and a single segment gets none. With
// the slider look there are no lines at all.
Thickness Fuge(const Control& c) {
  const SegmentedControlItem* s = AlsSegment(c);
  if (!s || Schieber(c))
    return Thickness{};
  const SegmentLage lage = s->Lage();
  return lage == SegmentLage::Mitte || lage == SegmentLage::Letztes ? Thickness{1, 0, 0, 0} : Thickness{};
}

// Works like ChipBaum, but fill, corners and separator come from functions that need a real
// segment; for another control the bindings fall back to no brush, square corners and no line.
Ref<FrameworkElement> SegmentBaum(VorlagenKontext& k) {
  auto rahmen = std::static_pointer_cast<Border>(SegmentedControlItem::Baue(&k));
  const auto& zustaende = KlarVorlagen::SegmentZustaende();
  BindeAn<PinselRef>(k, rahmen, Border::BackgroundProperty, zustaende, [](Control& c) {
    const SegmentedControlItem* s = AlsSegment(c);
    return s ? KlarVorlagen::SegmentFuellung(*s) : nullptr;
  });
  BindeAn<ui::CornerRadius>(k, rahmen, Border::CornerRadiusProperty, zustaende, [](Control& c) {
    const SegmentedControlItem* s = AlsSegment(c);
    return s ? KlarVorlagen::SegmentEcken(*s) : ui::CornerRadius{};
  });
  BindeAn<Thickness>(k, rahmen, Border::BorderThicknessProperty, zustaende, Fuge);
  // Bound in both looks; with the slider look Fuge gives a thickness of zero, so the brush has
  // nothing to paint.
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [](Control& c) { return KlarVorlagen::Pinsel(c, ThemeFarben::SegmentTrenner); }, nullptr);
  BindeAn<PinselRef>(k, rahmen, TextElement::ForegroundProperty, zustaende, [](Control& c) {
    if (!c.IsEnabled())
      return KlarVorlagen::Pinsel(c, Farben::TextAus);
    return KlarVorlagen::Pinsel(
        c, Selector::GetIsSelected(&c) ? ThemeFarben::SegmentTextGewaehlt : ThemeFarben::SegmentText);
  });
  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(rahmen);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// Holds the templates, styles and state lists that all chips and segment bars share. Members
// initialise in the order of their declaration, and that order matters: the class setup in Bereit
// runs first, then the property lists, then the templates, and last the styles that read those
// templates through this.
struct Chipsatz {
  // The lists below copy property pointers by value, so the classes have to be initialised before
  // the copies are taken. Moving this member down would let the lists keep whatever the pointers
  // held earlier.
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t :
         {&ButtonBase::KlassenTyp(), &ToggleButton::KlassenTyp(), &Chip::KlassenTyp(),
          &ChipGroup::KlassenTyp(), &Schliessknopf::KlassenTyp(), &Selector::KlassenTyp(),
          &SegmentedControl::KlassenTyp(), &SegmentedControlItem::KlassenTyp(), &Grid::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  // The properties whose change makes a chip's bindings run again. IsCheckable belongs here
  // because Gewaehlt reads it: switching it off must remove the selected look even though
  // IsChecked stays the same.
  const std::array<const VelmorProperty<>*, 5> ChipZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, ButtonBase::IsPressedProperty,
      ToggleButton::IsCheckedProperty, Chip::IsCheckableProperty};
  // LageProperty is listed because corners and separators depend on a segment's position; when a
  // neighbour is added or removed, they have to be computed anew.
  const std::array<const VelmorProperty<>*, 5> SegmentZustaende{
      UIElement::IsEnabledProperty, UIElement::IsPointerOverProperty, SegmentedControlItem::IsPressedProperty,
      Selector::IsSelectedProperty, SegmentedControlItem::LageProperty};

  const ControlTemplateRef ChipVorlage =
      ControlTemplate::Fuer<Chip>([](Chip&, VorlagenKontext& k) { return ChipBaum(k); });
  const ControlTemplateRef LeistenVorlage = ControlTemplate::Fuer<SegmentedControl>(
      [](SegmentedControl&, VorlagenKontext& k) { return LeistenBaum(k); });
  const ControlTemplateRef SegmentVorlage = ControlTemplate::Fuer<SegmentedControlItem>(
      [](SegmentedControlItem&, VorlagenKontext& k) { return SegmentBaum(k); });

  // Radius and minimum height are set by key and so follow the theme, while padding and border
  // thickness are fixed numbers. The alignments keep a chip at its natural size instead of
  // stretching it over its container.
  const Ref<Style> ChipStil = [this] {
    auto stil = Neu<Style>(&Chip::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ChipVorlage)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ChipRadius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ChipHoehe, Ressourcenpruefung::WieFehlend)
        .Setze(Control::PaddingProperty, Thickness{10, 2, 10, 2})
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  // Ohne Setter: der Knopfstil erreicht den Schliessknopf nicht, seine eigene Vorlage bleibt.
  const Ref<Style> SchliessStil = Neu<Style>(&Schliessknopf::KlassenTyp());
  const Ref<Style> GruppenStil = [] {
    auto stil = Neu<Style>(&ChipGroup::KlassenTyp());
    stil->Setze(ChipGroup::ChipSpacingProperty, &ThemeMasse::ChipAbstand, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  const Ref<Style> LeistenStil = [this] {
    auto stil = Neu<Style>(&SegmentedControl::KlassenTyp());
    stil->Setze(Control::TemplateProperty, LeistenVorlage)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::SegmentRadius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::SegmentHoehe, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  // Sets neither corner radius nor border thickness, since SegmentBaum binds both on the frame
  // from the segment's position.
  const Ref<Style> SegmentStil = [this] {
    auto stil = Neu<Style>(&SegmentedControlItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, SegmentVorlage)
        .Setze(Control::PaddingProperty, Thickness{12, 4, 12, 4});
    return stil;
  }();
};

// Built once, on first use, and thread-safe as a function-local static. The tree builders come
// back here for the state lists, which works because they run when a template is applied and not
// while the set is being constructed; a call from a member initialiser would re-enter the
// unfinished static.
const Chipsatz& Satz() {
  static const Chipsatz satz;
  return satz;
}

}  // namespace

// Both conditions are needed: a chip that is checked but not checkable counts as not selected.
// Controls of other types give false before the cast is reached.
bool KlarVorlagen::Gewaehlt(const Control& c) {
  if (!c.TypVon().IstEin(Chip::KlassenTyp()))
    return false;
  const auto& chip = static_cast<const Chip&>(c);
  return chip.IsCheckable() && chip.IsChecked() == true;
}

// The order of the tests is the order of precedence: selected, pressed, hovered, resting. Being
// pressed is tested before the slider look, so a pressed segment is filled in both looks, whereas
// hovering fills it only without the slider.
PinselRef KlarVorlagen::SegmentFuellung(const SegmentedControlItem& s) {
  if (Selector::GetIsSelected(&s))
    return Pinsel(s, ThemeFarben::SegmentFlaecheGewaehlt);
  if (s.IsPressed())
    return Pinsel(s, Farben::FlaecheGedrueckt);
  // No brush lets the track's own fill, bound in LeistenBaum, show through.
  if (Schieber(s))
    return nullptr;
  if (s.GetValue(UIElement::IsPointerOverProperty) && s.IsEnabled())
    return Pinsel(s, Farben::FlaecheUeber);
  return Pinsel(s, ThemeFarben::SegmentFlaeche);
}

// Fits the segment's corners inside the owner's rounded frame by subtracting what lies between the
// two edges. With an owner radius of 6 the result is 3 for the slider look and 5 otherwise; a
// radius of 2 with the slider would give -1 and is raised to 0. Only the owner's top left corner
// is read, so it stands for all four, and a segment without an owner gets square corners.
ui::CornerRadius KlarVorlagen::SegmentEcken(const SegmentedControlItem& s) {
  Ref<ItemsControl> besitzer = ItemsControl::ItemsControlFromItemContainer(&s);
  const double a = besitzer ? besitzer->CornerRadius().TopLeft : 0;
  const bool schieber = Schieber(s);
  // Ein ungültiger Radius des Besitzers zählt wie keiner.
  const double r = std::isfinite(a) ? std::max(a - (schieber ? 3.0 : 1.0), 0.0) : 0.0;
  if (schieber)
    return ui::CornerRadius{r, r, r, r};
  // Without the slider, only corners at the ends of the bar are rounded. The values run clockwise
  // from the top left, so with r = 5 the first segment gets 5, 0, 0, 5 and the last 0, 5, 5, 0;
  // the middle ones stay square and meet without gaps.
  switch (s.Lage()) {
    case SegmentLage::Einzeln:
      return ui::CornerRadius{r, r, r, r};
    case SegmentLage::Erstes:
      return ui::CornerRadius{r, 0, 0, r};
    case SegmentLage::Letztes:
      return ui::CornerRadius{0, r, r, 0};
    case SegmentLage::Mitte:
      break;
  }
  return ui::CornerRadius{};
}

const std::array<const VelmorProperty<>*, 5>& KlarVorlagen::ChipZustaende() {
  return Satz().ChipZustaende;
}
const std::array<const VelmorProperty<>*, 5>& KlarVorlagen::SegmentZustaende() {
  return Satz().SegmentZustaende;
}
const ControlTemplateRef& KlarVorlagen::ChipVorlage() {
  return Satz().ChipVorlage;
}
const ControlTemplateRef& KlarVorlagen::SegmentedControlVorlage() {
  return Satz().LeistenVorlage;
}
const ControlTemplateRef& KlarVorlagen::SegmentVorlage() {
  return Satz().SegmentVorlage;
}
const Ref<Style>& KlarVorlagen::ChipStil() {
  return Satz().ChipStil;
}
const Ref<Style>& KlarVorlagen::SchliessknopfStil() {
  return Satz().SchliessStil;
}
const Ref<Style>& KlarVorlagen::ChipGroupStil() {
  return Satz().GruppenStil;
}
const Ref<Style>& KlarVorlagen::SegmentedControlStil() {
  return Satz().LeistenStil;
}
const Ref<Style>& KlarVorlagen::SegmentStil() {
  return Satz().SegmentStil;
}

// Registers the same style objects with every theme it is given. Light and dark can share them
// because the styles hold keys and bindings, and the colours are looked up on the control.
void KlarVorlagen::TrageChipStile(Theme& theme) {
  theme.SetzeStil(&Chip::KlassenTyp(), ChipStil());
  theme.SetzeStil(&Schliessknopf::KlassenTyp(), SchliessknopfStil());
  theme.SetzeStil(&ChipGroup::KlassenTyp(), ChipGroupStil());
  theme.SetzeStil(&SegmentedControl::KlassenTyp(), SegmentedControlStil());
  theme.SetzeStil(&SegmentedControlItem::KlassenTyp(), SegmentStil());
}

}  // namespace velmor::ui
