/*
 * Divides its area between two panels with a movable splitter, built on a three-track Grid along
 * the chosen axis. Property changes just mark the layout as due; the next measure or arrange pass
 * with a usable length runs WendeAn, which sets up tracks, visibility and limits. After arranging,
 * FuehreNach writes the real size of the first track back to SplitterDistance. Dragging comes in
 * through two callbacks on the splitter, VorBewegung before a move and NachBewegung after it. The
 * flag setztAbstand_ separates the container's own writes to SplitterDistance from those of the
 * user.
 */
#include "ui/controls/basic/SplitContainer.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Anwendung.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

template class VelmorProperty<FixedPanel>;
template class Wertspeicher<FixedPanel>;

const Typ& SplitContainer::KlassenTyp() {
  static const Typ t("SplitContainer", &Control::KlassenTyp(), &SplitContainer::Einrichten);
  return t;
}

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Rejects NaN and infinity as well as negative numbers, so the arithmetic in WendeAn starts from
// finite values.
bool NichtNegativ(const double& w) {
  return std::isfinite(w) && w >= 0;
}

}  // namespace

void SplitContainer::Einrichten() {
  GridSplitter::KlassenTyp().StelleInitialisiert();
  ContentPresenter::KlassenTyp().StelleInitialisiert();
  // The numeric properties share validation and invalidation through this helper.
  const auto zahl = [](std::string_view name, double standard) {
    return VelmorProperty<>::Register<SplitContainer, double>(
        name, PropertyMetadata<double>{
                  .DefaultValue = standard,
                  .Changed = [](VelmorObject& o, const double&, const double&) { Ungueltig(o); },
                  .Validate = NichtNegativ});
  };
  const auto schalter = [](std::string_view name) {
    return VelmorProperty<>::Register<SplitContainer, bool>(
        name,
        PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) { Ungueltig(o); }});
  };
  // The panels need no Changed callback, since the template binds them to the two content
  // presenters.
  Panel1Property = VelmorProperty<>::Register<SplitContainer, Ref<VelmorObject>>("Panel1");
  Panel2Property = VelmorProperty<>::Register<SplitContainer, Ref<VelmorObject>>("Panel2");
  OrientationProperty = VelmorProperty<>::Register<SplitContainer, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .DefaultValue = ui::Orientation::Vertical,
          .Changed = [](VelmorObject& o, const ui::Orientation&, const ui::Orientation&) { Ungueltig(o); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) < 2; }});
  SplitterDistanceProperty = zahl("SplitterDistance", 50);
  SplitterWidthProperty = zahl("SplitterWidth", 4);
  Panel1MinSizeProperty = zahl("Panel1MinSize", 25);
  Panel2MinSizeProperty = zahl("Panel2MinSize", 25);
  FixedPanelProperty = VelmorProperty<>::Register<SplitContainer, ui::FixedPanel>(
      "FixedPanel",
      PropertyMetadata<ui::FixedPanel>{
          .Changed = [](VelmorObject& o, const ui::FixedPanel&, const ui::FixedPanel&) { Ungueltig(o); },
          .Validate = [](const ui::FixedPanel& w) { return static_cast<std::uint8_t>(w) < 3; }});
  IsSplitterFixedProperty = schalter("IsSplitterFixed");
  Panel1CollapsedProperty = schalter("Panel1Collapsed");
  Panel2CollapsedProperty = schalter("Panel2Collapsed");
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
}

SplitContainer::SplitContainer() = default;
SplitContainer::~SplitContainer() = default;

// The enabled state of the splitter is brought up to date first, in every case. The return after
// it covers writes from SetzeDistanz: without it, the correction after arranging would request
// another measure.
void SplitContainer::Ungueltig(VelmorObject& o) {
  auto& c = static_cast<SplitContainer&>(o);
  if (c.teiler_)
    c.teiler_->SetIsEnabled(!c.IsSplitterFixed());
  if (c.setztAbstand_)
    return;
  c.anwendenNoetig_ = true;
  c.InvalidateMeasure();
}

ControlTemplateRef SplitContainer::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<SplitContainer>([](SplitContainer&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // The grid gets no tracks or cell positions here. The template is shared by all containers
        // and the orientation can change, so WendeAn sets them per container.
        auto raster = k.Teil("PART_Raster", Neu<Grid>());
        auto b1 = k.Teil("PART_Bereich1", Neu<ContentPresenter>());
        k.Binde(b1, ContentPresenter::ContentProperty, Panel1Property);
        auto b2 = k.Teil("PART_Bereich2", Neu<ContentPresenter>());
        k.Binde(b2, ContentPresenter::ContentProperty, Panel2Property);
        auto teiler = k.Teil("PART_Teiler", Neu<GridSplitter>());
        teiler->SetHorizontalAlignment(HorizontalAlignment::Stretch);
        raster->FuegeHinzu(b1);
        raster->FuegeHinzu(b2);
        raster->FuegeHinzu(teiler);
        return raster;
      });
  return vorlage;
}

void SplitContainer::OnApplyTemplate() {
  // The splitter of the previous template may outlive it, so its callbacks are removed before
  // teiler_ is overwritten.
  if (teiler_) {
    teiler_->PruefeVerschiebung = nullptr;
    teiler_->Verschoben = nullptr;
  }
  raster_ = GetTemplateChild<Grid>("PART_Raster");
  bereich1_ = GetTemplateChild<FrameworkElement>("PART_Bereich1");
  bereich2_ = GetTemplateChild<FrameworkElement>("PART_Bereich2");
  teiler_ = GetTemplateChild<GridSplitter>("PART_Teiler");
  if (teiler_) {
    // Schwach: der Teiler gehört zur Vorlage des Behälters und darf ihn nicht halten.
    const Schwach<SplitContainer> selbst = std::static_pointer_cast<SplitContainer>(shared_from_this());
    teiler_->PruefeVerschiebung = [selbst](double groesse) {
      const Ref<SplitContainer> c = selbst.lock();
      // If the container is gone, the move is allowed; nobody is left to object.
      return !c || c->VorBewegung(groesse);
    };
    teiler_->Verschoben = [selbst] {
      if (const Ref<SplitContainer> c = selbst.lock())
        c->NachBewegung();
    };
    teiler_->SetIsEnabled(!IsSplitterFixed());
  }
  // The new grid has no tracks yet, so the layout is due even if no property has changed.
  anwendenNoetig_ = true;
}

// Requires raster_ to be set; the callers check it first.
DefinitionListe& SplitContainer::Achse(bool senkrecht) {
  if (senkrecht)
    return raster_->ColumnDefinitions();
  return raster_->RowDefinitions();
}

graphics::Size SplitContainer::MeasureOverride(double breite, double hoehe) {
  ApplyTemplate();
  if (anwendenNoetig_) {
    double x = Orientation() == ui::Orientation::Vertical ? breite : hoehe;
    // With unlimited space there is nothing to divide, so the length of the last arrange stands
    // in. If that is not above 0 either, the flag stays set and ArrangeOverride applies the layout
    // once the length is known.
    if (!std::isfinite(x))
      x = letzteLaenge_;
    if (x > 0)
      WendeAn(x);
  }
  return Control::MeasureOverride(breite, hoehe);
}

graphics::Size SplitContainer::ArrangeOverride(double breite, double hoehe) {
  letzteLaenge_ = Orientation() == ui::Orientation::Vertical ? breite : hoehe;
  bool angewandt = false;
  if (anwendenNoetig_ && letzteLaenge_ > 0)
    angewandt = WendeAn(letzteLaenge_);
  const graphics::Size r = Control::ArrangeOverride(breite, hoehe);
  // Left out when WendeAn ran in this very pass, because the tracks then got their lengths after
  // measuring, and while a change is still waiting to be applied.
  if (!angewandt && !anwendenNoetig_)
    FuehreNach();
  return r;
}

void SplitContainer::PlatziereKind(UIElement& element, bool senkrecht, std::int32_t index) {
  UIElement* e = &element;
  // The index on the other axis is reset to 0; otherwise a change of orientation would leave the
  // old one behind.
  Grid::SetColumn(e, senkrecht ? index : 0);
  Grid::SetRow(e, senkrecht ? 0 : index);
}

bool SplitContainer::WendeAn(double x) {
  // Leaves anwendenNoetig_ set when a part is missing, so a later pass tries again with a complete
  // template.
  if (!raster_ || !bereich1_ || !bereich2_ || !teiler_)
    return false;
  anwendenNoetig_ = false;
  const bool v = Orientation() == ui::Orientation::Vertical;
  // 1. Quer zur Achse nichts, entlang mindestens drei.
  if (v) {
    // Clearing the cross axis removes the tracks of the former orientation. Tracks already present
    // on the main axis are kept and just filled up to three.
    raster_->RowDefinitions().Clear();
    while (raster_->ColumnDefinitions().Count() < 3)
      raster_->ColumnDefinitions().Add(Neu<ColumnDefinition>());
  } else {
    raster_->ColumnDefinitions().Clear();
    while (raster_->RowDefinitions().Count() < 3)
      raster_->RowDefinitions().Add(Neu<RowDefinition>());
  }
  const auto& liste = Achse(v).Liste();
  const Ref<DefinitionBase> d1 = liste[0], dt = liste[1], d2 = liste[2];
  // 2. Die Spuren.
  PlatziereKind(*bereich1_, v, 0);
  PlatziereKind(*teiler_, v, 1);
  PlatziereKind(*bereich2_, v, 2);
  // 3. Sichtbarkeit und Teiler.
  const bool zu1 = Panel1Collapsed(), zu2 = Panel2Collapsed();
  bereich1_->SetVisibility(zu1 ? Visibility::Collapsed : Visibility::Visible);
  bereich2_->SetVisibility(zu2 ? Visibility::Collapsed : Visibility::Visible);
  teiler_->SetVisibility(!zu1 && !zu2 ? Visibility::Visible : Visibility::Collapsed);
  teiler_->SetResizeDirection(v ? GridResizeDirection::Columns : GridResizeDirection::Rows);
  teiler_->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  teiler_->SetIsEnabled(!IsSplitterFixed());
  if (!zu1 && !zu2) {
    // 4. Beide sichtbar.
    const double w = SplitterWidth(), m1 = Panel1MinSize(), m2 = Panel2MinSize();
    // u is the space left for both panels. With x = 300, w = 4 and minimums of 25, u = 296 and h =
    // 271: a distance of 50 stays, 290 becomes 271. The max with m1 keeps the upper bound of clamp
    // from falling below the lower one, which would be undefined. For x = 20, u = 16 and h = 25,
    // and the final min cuts d to 16.
    const double u = std::max(0.0, x - w);
    const double h = std::max(m1, u - m2);
    const double d = std::min(std::clamp(SplitterDistance(), m1, h), u);
    // The property takes over the limited value, so it agrees with the track length set below.
    SetzeDistanz(d);
    d1->SetzeMin(m1);
    d1->SetzeMax(kUnendlich);
    d2->SetzeMin(m2);
    d2->SetzeMax(kUnendlich);
    dt->SetzeLaenge(GridLength(w, GridUnitType::Pixel));
    dt->SetzeMin(0);
    dt->SetzeMax(kUnendlich);
    // The fixed panel gets pixels and the other the star, which absorbs a change in size. With u =
    // 296 and d = 50, fixing the second panel gives it 246 pixels.
    switch (FixedPanel()) {
      case ui::FixedPanel::Panel1:
        d1->SetzeLaenge(GridLength(d, GridUnitType::Pixel));
        d2->SetzeLaenge(GridLength(1, GridUnitType::Star));
        break;
      case ui::FixedPanel::Panel2:
        d1->SetzeLaenge(GridLength(1, GridUnitType::Star));
        d2->SetzeLaenge(GridLength(u - d, GridUnitType::Pixel));
        break;
      case ui::FixedPanel::None:
        // The sum is u. Without any room both weights would be 0, so the tracks share equally;
        // otherwise weights such as 50 and 246 keep the ratio on resizing.
        if (d + (u - d) == 0) {
          d1->SetzeLaenge(GridLength(1, GridUnitType::Star));
          d2->SetzeLaenge(GridLength(1, GridUnitType::Star));
        } else {
          d1->SetzeLaenge(GridLength(d, GridUnitType::Star));
          d2->SetzeLaenge(GridLength(u - d, GridUnitType::Star));
        }
        break;
    }
    // Must come after the maximums were set to infinity above, or the limit would be lost again.
    SetzeGrenzen(v, x);
  } else {
    // 5. Ein Bereich zusammengeklappt.
    const auto setze = [](DefinitionBase& d, bool sichtbar) {
      // The minimum goes first: a leftover 25 from the visible state would hold the collapsed
      // track open. SplitterDistance is not touched in this branch, so the old division returns
      // when the panel opens.
      d.SetzeMin(0);
      if (sichtbar) {
        d.SetzeLaenge(GridLength(1, GridUnitType::Star));
        d.SetzeMax(kUnendlich);
      } else {
        d.SetzeLaenge(GridLength(0, GridUnitType::Pixel));
        d.SetzeMax(0);
      }
    };
    setze(*d1, !zu1);
    dt->SetzeMin(0);
    dt->SetzeLaenge(GridLength(0, GridUnitType::Pixel));
    setze(*d2, !zu2);
  }
  return true;
}

// A pixel track does not give way by itself, so its maximum reserves the minimum of the other
// panel: length 300 and width 4 give max(25, 296 - 25) = 271. It depends on the length and is
// therefore renewed by FuehreNach as well.
void SplitContainer::SetzeGrenzen(bool senkrecht, double laenge) {
  const ui::FixedPanel fest = FixedPanel();
  if (fest == ui::FixedPanel::None || !raster_)
    return;
  const auto& liste = Achse(senkrecht).Liste();
  if (liste.size() != 3)
    return;
  const double u = std::max(0.0, laenge - SplitterWidth());
  if (fest == ui::FixedPanel::Panel1)
    liste[0]->SetzeMax(std::max(Panel1MinSize(), u - Panel2MinSize()));
  else
    liste[2]->SetzeMax(std::max(Panel2MinSize(), u - Panel1MinSize()));
}

void SplitContainer::SetzeDistanz(double distanz) {
  // Brings the value into the range that NichtNegativ accepts before it reaches the property.
  if (!std::isfinite(distanz) || distanz < 0)
    distanz = 0;
  if (distanz == SplitterDistance())
    return;
  // The former value is restored, not simply false, so a nested call does not lift the protection
  // of the outer one. This also holds when a change handler throws.
  const bool vorher = setztAbstand_;
  setztAbstand_ = true;
  try {
    SetSplitterDistance(distanz);
  } catch (...) {
    setztAbstand_ = vorher;
    throw;
  }
  setztAbstand_ = vorher;
}

void SplitContainer::FuehreNach() {
  if (Panel1Collapsed() || Panel2Collapsed() || !raster_)
    return;
  const bool v = Orientation() == ui::Orientation::Vertical;
  SetzeGrenzen(v, letzteLaenge_);
  const auto& liste = Achse(v).Liste();
  if (liste.size() != 3)
    return;
  const double ist = liste[0]->ActualSize();
  // The tolerance ignores rounding from the layout. Growing from 300 to 600 with no fixed panel
  // turns the weights 50 and 246 into 596 * 50 / 296, so SplitterDistance follows to about 100.7.
  if (std::isfinite(ist) && std::abs(ist - SplitterDistance()) > 0.000001)
    SetzeDistanz(ist);
}

bool SplitContainer::VorBewegung(double groesse) {
  // The argument object is reused for each move, so both fields are set anew; a Cancel from an
  // earlier move would otherwise block this one.
  bewegungsArgs_.Abstand = groesse;
  bewegungsArgs_.Cancel = false;
  try {
    moving_.Loese(*this, bewegungsArgs_);
  } catch (...) {
    // Ein scheiternder Handler hält die Bewegung nicht auf.
    bewegungsArgs_.Cancel = false;
    Anwendung::MeldeAusnahme(std::current_exception());
  }
  if (bewegungsArgs_.Cancel)
    return false;
  // The distance is stored before the splitter gets its answer. A refused move returns above and
  // leaves the property as it was.
  SetzeDistanz(groesse);
  return true;
}

void SplitContainer::NachBewegung() {
  try {
    const EventArgs leer;
    moved_.Loese(*this, leer);
  } catch (...) {
    // The move has already happened, so an exception from a handler is reported and not passed on
    // to the splitter.
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

}  // namespace velmor::ui
