#include "ui/controls/commandbars/ToolBar.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/Thumb.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/ToolBarTray.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Cursor.h"
#include "ui/core/Fokus.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Style.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/shapes/Shape.h"

namespace velmor::ui {

template class VelmorProperty<OverflowMode>;
template class Wertspeicher<OverflowMode>;
template class VelmorProperty<std::optional<std::string>>;
template class Wertspeicher<std::optional<std::string>>;

namespace {

template <class T>
T* Als(VelmorObject* o) noexcept {
  return o && o->TypVon().IstEin(T::KlassenTyp()) ? static_cast<T*>(o) : nullptr;
}

template <class T>
const T* Als(const VelmorObject* o) noexcept {
  return o && o->TypVon().IstEin(T::KlassenTyp()) ? static_cast<const T*>(o) : nullptr;
}

const PinselRef& Durchsichtig() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0, 255, 255, 255});
  return pinsel;
}

// Das Panel der Leiste hat ein leeres Kinderfeld; die Elemente füllt das ItemsControl.
const ItemsPanelTemplateRef& Leistenpanel() {
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<ToolBarPanel>(); });
  return vorlage;
}

// Drei Punkte entlang des Griffs; quer, solange der Griff keine feste Breite hat.
const ControlTemplateRef& Griffvorlage() {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetBackground(Durchsichtig());
        auto stapel = Neu<StackPanel>();
        stapel->SetHorizontalAlignment(HorizontalAlignment::Center);
        stapel->SetVerticalAlignment(VerticalAlignment::Center);
        stapel->SetSpacing(3);
        stapel->SetOpacity(0.6);
        // AusrichtungGewechselt gives the thumb the width kGriffDicke in a horizontal bar and NAN
        // in a vertical one. The binding turns this into the direction of the dots, one above the
        // other in the first case and side by side in the second, and follows the width when the
        // orientation changes.
        k.Binde<ui::Orientation>(
            stapel, StackPanel::OrientationProperty,
            [](Control& c) {
              const double b = c.Width();
              return std::isfinite(b) && b > 0 ? ui::Orientation::Vertical : ui::Orientation::Horizontal;
            },
            nullptr, FrameworkElement::WidthProperty);
        for (int i = 0; i < 3; ++i) {
          auto punkt = Neu<Ellipse>();
          punkt->SetWidth(3);
          punkt->SetHeight(3);
          // Ohne eigene Vordergrundfarbe die wirksame Textfarbe, damit die Punkte sichtbar bleiben.
          k.Binde<PinselRef>(
              punkt, Shape::FillProperty, [](Control& c) { return TextElement::WirksamerVordergrund(&c); },
              nullptr, TextElement::ForegroundProperty);
          stapel->Children().Add(punkt);
        }
        rahmen->SetChild(stapel);
        return rahmen;
      });
  return vorlage;
}

bool Waagrecht(ui::Orientation o) noexcept {
  return o != ui::Orientation::Vertical;
}

}  // namespace

const Typ& ToolBar::KlassenTyp() {
  static const Typ typ("ToolBar", &ItemsControl::KlassenTyp(), &ToolBar::Einrichten);
  return typ;
}

const RessourcenSchluessel<Ref<ui::Style>>& ToolBar::ButtonStyleKey() {
  static const RessourcenSchluessel<Ref<ui::Style>> s("ToolBar.Button");
  return s;
}
const RessourcenSchluessel<Ref<ui::Style>>& ToolBar::ToggleButtonStyleKey() {
  static const RessourcenSchluessel<Ref<ui::Style>> s("ToolBar.ToggleButton");
  return s;
}
const RessourcenSchluessel<Ref<ui::Style>>& ToolBar::SeparatorStyleKey() {
  static const RessourcenSchluessel<Ref<ui::Style>> s("ToolBar.Separator");
  return s;
}
const RessourcenSchluessel<Ref<ui::Style>>& ToolBar::VerticalSeparatorStyleKey() {
  static const RessourcenSchluessel<Ref<ui::Style>> s("ToolBar.VerticalSeparator");
  return s;
}

void ToolBar::Einrichten() {
  // Die Texteigenschaften, an die die Vorlage bindet, gibt es erst nach ihrer Einrichtung.
  TextElement::KlassenTyp().StelleInitialisiert();
  const auto nichtNegativ = [](const std::int32_t& w) { return w >= 0; };
  // The bar's own layout here does not read Band or BandIndex. A change therefore invalidates the
  // tray that holds the bar, and without a tray nothing is done.
  const auto bandGeaendert = [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
    auto& leiste = static_cast<ToolBar&>(o);
    if (auto* tray = Als<ToolBarTray>(leiste.VisualParent().get()))
      tray->InvalidateMeasure();
  };
  OrientationProperty = VelmorProperty<>::Register<ToolBar, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<ToolBar&>(o).AusrichtungGewechselt(); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  BandProperty = VelmorProperty<>::Register<ToolBar, std::int32_t>(
      "Band", PropertyMetadata<std::int32_t>{.Changed = bandGeaendert, .Validate = nichtNegativ});
  BandIndexProperty = VelmorProperty<>::Register<ToolBar, std::int32_t>(
      "BandIndex", PropertyMetadata<std::int32_t>{.Changed = bandGeaendert, .Validate = nichtNegativ});
  IsOverflowOpenProperty = VelmorProperty<>::Register<ToolBar, bool>(
      "IsOverflowOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<ToolBar&>(o).UeberlaufGewechselt(neu);
      }});
  HasOverflowItemsPropertyKey = VelmorProperty<>::RegisterReadOnly<ToolBar, bool>("HasOverflowItems");
  HasOverflowItemsProperty = HasOverflowItemsPropertyKey->Property;
  OverflowModeProperty = VelmorProperty<>::RegisterAttached<ToolBar, ui::OverflowMode>(
      "OverflowMode",
      PropertyMetadata<ui::OverflowMode>{
          .Changed =
              [](VelmorObject& o, const ui::OverflowMode&, const ui::OverflowMode&) {
                // Nur das Panel der Leiste selbst entscheidet danach; abgeleitete Panels nicht.
                auto* e = Als<Visual>(&o);
                const Ref<Visual> eltern = e ? e->VisualParent() : nullptr;
                if (eltern && &eltern->TypVon() == &ToolBarPanel::KlassenTyp())
                  static_cast<ToolBarPanel&>(*eltern).InvalidateMeasure();
              },
          .Validate = [](const ui::OverflowMode& w) { return static_cast<std::uint8_t>(w) <= 2; }});
  OverflowTextProperty =
      VelmorProperty<>::RegisterAttached<ToolBar, std::optional<std::string>>("OverflowText");
  IsOverflowItemPropertyKey = VelmorProperty<>::RegisterAttachedReadOnly<ToolBar, bool>("IsOverflowItem");
  IsOverflowItemProperty = IsOverflowItemPropertyKey->Property;
}

ToolBar::ToolBar() {
  SetItemsPanel(Leistenpanel());
  AutomationDaten().SetRolle(AutomationRolle::Werkzeugleiste);
  menue_ = Neu<ContextMenu>();
  menue_->SetPlacement(PlacementMode::Bottom);
  // If the menu closes without the property, the property has to follow. Otherwise it would stay
  // true, and the next click on the overflow button would only switch it to false instead of
  // opening the menu. The IsOpen check in UeberlaufGewechselt keeps the two from calling each
  // other in a circle.
  menueAbo_ = menue_->Closed().Abonniere([this](ContextMenu&, EventArgs&) {
    if (IsOverflowOpen())
      SetIsOverflowOpen(false);
  });
}

ToolBar::~ToolBar() = default;

// The attached values sit on the item itself, so they can be set before it joins a bar. For items
// that KannUeberlaufen rejects, the panel uses Never, whatever is set here. A null element throws
// ArgumentNullFehler, as in the other attached accessors.
ui::OverflowMode ToolBar::GetOverflowMode(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(OverflowModeProperty);
}

void ToolBar::SetOverflowMode(UIElement* element, ui::OverflowMode w) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(OverflowModeProperty, w);
}

std::optional<std::string> ToolBar::GetOverflowText(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(OverflowTextProperty);
}

void ToolBar::SetOverflowText(UIElement* element, std::optional<std::string> w) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(OverflowTextProperty, std::move(w));
}

bool ToolBar::GetIsOverflowItem(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(IsOverflowItemProperty);
}

bool ToolBar::KannUeberlaufen(const UIElement& eintrag) {
  return Als<ButtonBase>(&eintrag) || Als<Separator>(&eintrag);
}

void ToolBar::Leistenstil(UIElement& eintrag) {
  auto* fe = Als<FrameworkElement>(&eintrag);
  if (!fe)
    return;
  const RessourcenSchluessel<Ref<ui::Style>>* schluessel = nullptr;
  // The order matters: a ToggleButton is also a ButtonBase and would get the plain button style if
  // that were tested first.
  if (Als<ToggleButton>(fe))
    schluessel = &ToggleButtonStyleKey();
  else if (Als<ButtonBase>(fe))
    schluessel = &ButtonStyleKey();
  else if (Als<Separator>(fe))
    schluessel = Waagrecht(Orientation()) ? &SeparatorStyleKey() : &VerticalSeparatorStyleKey();
  if (!schluessel)
    return;
  Ref<ui::Style> stil;
  if (!TryFindResource(schluessel, stil) && schluessel == &ToggleButtonStyleKey())
    TryFindResource(&ButtonStyleKey(), stil);
  // Written at the Theme level, so a style the application sets locally keeps precedence. The
  // panel calls this for each item at every measure; the comparison avoids writing a style that is
  // already in effect.
  if (stil != fe->Style())
    fe->SetValue(StyleProperty, stil, Vorrang::Theme);
}

// The length the bar needs along its orientation without any items. A visible grip of 10, a
// reserve of 30, padding of 4 and a border of 1 at both ends give 10 + 30 + 8 + 2 = 50. The
// reserve counts even while nothing overflows.
double ToolBar::Mindestlaenge() const {
  const bool waag = Waagrecht(Orientation());
  double laenge = 0;
  if (const Ref<Thumb> griff = Griff(); griff && griff->Visibility() == Visibility::Visible)
    laenge = waag ? griff->Bedarf().Width : griff->Bedarf().Height;
  const Thickness innen = Padding(), rand = BorderThickness();
  laenge += reserve_;
  laenge += waag ? innen.Left + innen.Right + rand.Left + rand.Right
                 : innen.Top + innen.Bottom + rand.Top + rand.Bottom;
  return laenge;
}

// The panel calls this at the end of its measuring. Showing or hiding the button changes the room
// left for the items, which ToolBar::MeasureOverride notices and answers with another pass. An
// open menu closes once nothing overflows any more.
void ToolBar::SetzeUeberlauf(ToolBar& leiste, bool ueberlauf) {
  if (leiste.HasOverflowItems() != ueberlauf)
    leiste.SetValue(HasOverflowItemsPropertyKey, ueberlauf);
  if (const Ref<Button> knopf = leiste.UeberlaufKnopf()) {
    const ui::Visibility soll = ueberlauf ? Visibility::Visible : Visibility::Collapsed;
    if (knopf->Visibility() != soll)
      knopf->SetVisibility(soll);
  }
  if (!ueberlauf && leiste.IsOverflowOpen())
    leiste.SetIsOverflowOpen(false);
}

void ToolBar::SetzeIstUeberlauf(UIElement& eintrag, bool ueberlauf) {
  if (eintrag.GetValue(IsOverflowItemProperty) != ueberlauf)
    eintrag.SetValue(IsOverflowItemPropertyKey, ueberlauf);
}

// The text comes from the first source present: OverflowText, then the content if it is a string,
// then the automation name, which helps buttons that show only a picture. Enabled and checked
// state are copied once, since FuelleMenue builds new entries at each opening.
Ref<MenuItem> ToolBar::Stellvertreter(ButtonBase& knopf) {
  auto eintrag = Neu<MenuItem>();
  std::string kopf;
  if (const std::optional<std::string> text = GetOverflowText(&knopf))
    kopf = *text;
  else if (const Ref<VelmorObject> inhalt = knopf.Content();
           const std::string* t = Zeichenkette::TextVon(inhalt.get()))
    kopf = *t;
  else
    kopf = knopf.AutomationDaten().Name();
  eintrag->SetHeader(std::move(kopf));
  eintrag->SetIsEnabled(knopf.IsEnabled());
  if (auto* umschalter = Als<ToggleButton>(&knopf)) {
    eintrag->SetIsCheckable(true);
    eintrag->SetIsChecked(umschalter->IsChecked() == true);
  }
  // The click goes to the real button, so its own handlers run and a toggle button switches
  // itself. IsEnabled is asked again because the state may have changed since the entry was made.
  const Schwach<ButtonBase> ziel = std::static_pointer_cast<ButtonBase>(knopf.shared_from_this());
  eintrag->AddHandler(MenuItem::ClickEvent, [ziel](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<ButtonBase> k = ziel.lock(); k && k->IsEnabled())
      k->OnClick();
  });
  return eintrag;
}

void ToolBar::FuelleMenue() {
  ItemCollection& eintraege = menue_->Items();
  eintraege.Clear();
  const Ref<Panel> host = Elementhost();
  if (!host)
    return;
  // Needs at least one entry, because it reads index Count() - 1; both callers test Count() first.
  const auto letzterIstTrenner = [&eintraege] {
    return Als<Separator>(eintraege.Item(eintraege.Count() - 1).get()) != nullptr;
  };
  for (UIElement& kind : host->Children()) {
    if (!GetIsOverflowItem(&kind))
      continue;
    if (Als<Separator>(&kind)) {
      // A separator is added only after another kind of entry, so none comes first and no two
      // meet; the loop at the end removes a trailing one. Separator, A, separator, separator, B,
      // separator becomes A, separator, B.
      if (eintraege.Count() > 0 && !letzterIstTrenner())
        eintraege.Add(Neu<Separator>());
    } else if (auto* knopf = Als<ButtonBase>(&kind)) {
      eintraege.Add(Stellvertreter(*knopf));
    }
  }
  while (eintraege.Count() > 0 && letzterIstTrenner())
    eintraege.RemoveAt(eintraege.Count() - 1);
}

// Runs while the template is being built and requires a bar owned by a shared pointer, because of
// shared_from_this. AusrichtungGewechselt comes last, as it returns without effect until grid,
// panel and button are known.
void ToolBar::OrdneVorlage(const Ref<Grid>& grid, const Ref<Panel>& host, const Ref<Thumb>& griff,
                           const Ref<Button>& knopf) {
  grid_ = grid;
  host_ = host;
  griff_ = griff;
  knopf_ = knopf;
  if (knopf) {
    // The bar's visual tree holds the button and the button holds this handler, so a strong
    // reference to the bar would be a cycle.
    const Schwach<ToolBar> selbst = std::static_pointer_cast<ToolBar>(shared_from_this());
    knopf->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs& e) {
      e.Handled = true;
      if (const Ref<ToolBar> leiste = selbst.lock())
        leiste->SetIsOverflowOpen(!leiste->IsOverflowOpen());
    });
  }
  if (host)
    KeyboardNavigation::SetDirectionalNavigation(host.get(), KeyboardNavigationMode::Cycle);
  AusrichtungGewechselt();
}

// Rebuilds the tracks for the current orientation. If the property changes before the template
// exists, nothing happens here, and the call from OrdneVorlage makes up for it.
void ToolBar::AusrichtungGewechselt() {
  const Ref<Grid> grid = grid_.lock();
  const Ref<Panel> host = Elementhost();
  const Ref<Button> knopf = UeberlaufKnopf();
  if (!grid || !host || !knopf)
    return;
  const bool waag = Waagrecht(Orientation());
  grid->RowDefinitions().Clear();
  grid->ColumnDefinitions().Clear();
  const Ref<Thumb> griff = Griff();
  if (griff) {
    griff->SetWidth(waag ? kGriffDicke : NAN);
    griff->SetHeight(waag ? NAN : kGriffDicke);
  }
  std::int32_t i = 0;
  // Appends one track along the bar and puts the element into it; a missing element uses up no
  // number. Horizontally, grip, panel and button take columns 0, 1 and 2, or panel and button 0
  // and 1 without a grip. Only the panel gets the star track and so receives what the others leave
  // over. The other index is set to 0 to undo the previous orientation.
  const auto lege = [&](UIElement* e, bool stern) {
    if (!e)
      return;
    const GridLength laenge = stern ? GridLength::Star(1) : GridLength::Auto();
    if (waag) {
      auto spalte = Neu<ColumnDefinition>();
      spalte->SetWidth(laenge);
      grid->ColumnDefinitions().Add(spalte);
      Grid::SetColumn(e, i);
      Grid::SetRow(e, 0);
    } else {
      auto zeile = Neu<RowDefinition>();
      zeile->SetHeight(laenge);
      grid->RowDefinitions().Add(zeile);
      Grid::SetRow(e, i);
      Grid::SetColumn(e, 0);
    }
    ++i;
  };
  lege(griff.get(), false);
  lege(host.get(), true);
  lege(knopf.get(), false);
  // Quer eine Spur nach Bedarf: in der stillen Sternspur quer misst das Raster Griff und Knopf erst
  // nach dem Verteilen der Länge, und das Panel bekäme die ganze Länge der Leiste.
  if (waag) {
    auto zeile = Neu<RowDefinition>();
    zeile->SetHeight(GridLength::Auto());
    grid->RowDefinitions().Add(zeile);
  } else {
    auto spalte = Neu<ColumnDefinition>();
    spalte->SetWidth(GridLength::Auto());
    grid->ColumnDefinitions().Add(spalte);
  }
  menue_->SetPlacement(waag ? PlacementMode::Bottom : PlacementMode::Right);
  host->InvalidateMeasure();
  InvalidateMeasure();
}

void ToolBar::UeberlaufGewechselt(bool offen) {
  if (offen) {
    // Without overflowing items the property falls straight back to false. That calls this method
    // again with offen false, so the outer call must not go on to open the menu.
    if (!HasOverflowItems()) {
      SetIsOverflowOpen(false);
      return;
    }
    FuelleMenue();
    if (const Ref<Button> knopf = UeberlaufKnopf())
      menue_->SetPlacementTarget(knopf);
    else
      menue_->SetPlacementTarget(std::static_pointer_cast<UIElement>(shared_from_this()));
    menue_->SetIsOpen(true);
  } else if (menue_->IsOpen()) {
    menue_->SetIsOpen(false);
  }
}

graphics::Size ToolBar::MeasureOverride(double breite, double hoehe) {
  if (const Ref<Thumb> griff = Griff()) {
    const auto* tray = Als<ToolBarTray>(VisualParent().get());
    const ui::Visibility soll = tray && !tray->IsLocked() ? Visibility::Visible : Visibility::Collapsed;
    if (griff->Visibility() != soll)
      griff->SetVisibility(soll);
  }
  // Measures the button without a limit and remembers its length in reserve_. A collapsed button
  // or a length of 0 leaves the old value in place, so the panel can still plan with the reserve
  // while the button is hidden.
  const auto messeKnopf = [this]() {
    const Ref<Button> knopf = UeberlaufKnopf();
    if (!knopf)
      return ui::Visibility::Collapsed;
    knopf->Measure(INFINITY, INFINITY);
    if (knopf->Visibility() != ui::Visibility::Collapsed) {
      const double laenge = Waagrecht(Orientation()) ? knopf->Bedarf().Width : knopf->Bedarf().Height;
      if (laenge > 0)
        reserve_ = laenge;
    }
    return knopf->Visibility();
  };
  ui::Visibility vorher = messeKnopf();
  graphics::Size groesse = ItemsControl::MeasureOverride(breite, hoehe);
  // Das Panel schaltet den Knopf erst während dieses Messens; dann noch einmal mit ihm messen,
  // damit Reserve und Raster ihn sofort berücksichtigen.
  for (int runde = 0; runde < 2; ++runde) {
    // Ends as soon as a pass leaves the button's visibility unchanged. The limit of two rounds
    // matters because each pass may switch the button again; without it the measuring could go
    // back and forth endlessly.
    const ui::Visibility nachher = messeKnopf();
    if (nachher == vorher)
      break;
    vorher = nachher;
    if (const Ref<Panel> host = Elementhost())
      host->InvalidateMeasure();
    groesse = ItemsControl::MeasureOverride(breite, hoehe);
  }
  return groesse;
}

ControlTemplateRef ToolBar::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ToolBar>([](ToolBar& leiste, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto griff = Neu<Thumb>();
        griff->SetVisibility(Visibility::Collapsed);
        griff->SetCursor(Cursors::Von(CursorArt::SizeAll));
        griff->SetTemplate(Griffvorlage());
        k.Teil("PART_Griff", griff);
        Ref<Panel> host = ItemsControl::ElementPanel(&k);
        auto knopf = Neu<Button>();
        knopf->SetContent(std::string("\u2026"));
        knopf->SetPadding(Thickness{8, 2, 8, 2});
        knopf->SetVisibility(Visibility::Collapsed);
        // The content is only an ellipsis, so the button gets a readable name for automation.
        knopf->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::WeitereOptionen)));
        k.Teil("PART_Ueberlauf", knopf);
        auto grid = Neu<Grid>();
        grid->Children().Add(griff);
        grid->Children().Add(host);
        grid->Children().Add(knopf);
        leiste.OrdneVorlage(grid, host, griff, knopf);
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde<PinselRef>(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde<Thickness>(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<ui::CornerRadius>(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<Thickness>(rahmen, Border::PaddingProperty, Control::PaddingProperty);
        rahmen->SetChild(grid);
        return rahmen;
      });
  return vorlage;
}

// ---- Panel ----

const Typ& ToolBarPanel::KlassenTyp() {
  static const Typ typ("ToolBarPanel", &Panel::KlassenTyp());
  return typ;
}

// Null if the owner is absent or not a ToolBar. The panel then carries on as a horizontal one,
// without bar styles, reserve or overflow button.
Ref<ToolBar> ToolBarPanel::Leiste() const {
  const Ref<ItemsControl> besitzer = ItemsControl::GetItemsOwner(this);
  return besitzer && besitzer->TypVon().IstEin(ToolBar::KlassenTyp())
             ? std::static_pointer_cast<ToolBar>(besitzer)
             : nullptr;
}

bool ToolBarPanel::Waagrecht() const {
  const Ref<ToolBar> leiste = Leiste();
  return !leiste || leiste->Orientation() != ui::Orientation::Vertical;
}

// Hidden and not Collapsed: MeasureOverride takes Collapsed as the application's own choice and
// would release the item from the overflow. Visibility is written only when the state changes, not
// at every measure.
void ToolBarPanel::Setze(UIElement& eintrag, bool ueberlauf) {
  if (ToolBar::GetIsOverflowItem(&eintrag) == ueberlauf)
    return;
  ToolBar::SetzeIstUeberlauf(eintrag, ueberlauf);
  eintrag.SetVisibility(ueberlauf ? Visibility::Hidden : Visibility::Visible);
}

graphics::Size ToolBarPanel::MeasureOverride(double breite, double hoehe) {
  const Ref<ToolBar> leiste = Leiste();
  const bool waag = Waagrecht();
  const double verfuegbar = waag ? breite : hoehe;
  const auto laenge = [waag](const UIElement& e) { return waag ? e.Bedarf().Width : e.Bedarf().Height; };
  const auto quer = [waag](const UIElement& e) { return waag ? e.Bedarf().Height : e.Bedarf().Width; };
  // Ein Eintrag zählt, wenn er sichtbar ist oder nur wegen des Überlaufs verborgen.
  const auto zaehlt = [](const UIElement& e) {
    const ui::Visibility v = e.Visibility();
    return v == Visibility::Visible || (v == Visibility::Hidden && ToolBar::GetIsOverflowItem(&e));
  };
  const auto modus = [](const UIElement& e) {
    return ToolBar::KannUeberlaufen(e) ? ToolBar::GetOverflowMode(&e) : OverflowMode::Never;
  };

  double summe = 0;
  bool immer = false;
  std::vector<Ref<UIElement>> kinder;
  JedesElement([&](UIElement& e) {
    kinder.push_back(std::static_pointer_cast<UIElement>(e.shared_from_this()));
    if (leiste)
      leiste->Leistenstil(e);
    // No limit along the bar, so each item reports the length it wants; whether it fits is decided
    // afterwards from the sum.
    if (waag)
      e.Measure(INFINITY, hoehe);
    else
      e.Measure(breite, INFINITY);
    if (!zaehlt(e))
      return;
    if (modus(e) == OverflowMode::Always)
      immer = true;
    else
      summe = Gekappt(summe + laenge(e));
  });

  double reserve = 0;
  if (leiste) {
    const Ref<Button> knopf = leiste->UeberlaufKnopf();
    // Once the button is visible, the grid has already taken its track from the length given to
    // the panel. Deducting the reserve then would count the button twice.
    reserve = !knopf || knopf->Visibility() != Visibility::Visible ? leiste->UeberlaufReserve() : 0;
  }
  // With 130 available, a reserve of 20 and four AsNeeded items of 40, the sum is 160 and the
  // limit 110. From the back rest runs 160, 120, 80: the last two items overflow, the first two
  // stay. If the sum fits and no item is set to Always, the limit is infinite and nothing moves.
  const double grenze = immer || summe > verfuegbar ? verfuegbar - reserve : INFINITY;

  // Von hinten: was über die Grenze ragt, rückt in den Überlauf.
  // Ein Eintrag, den die Anwendung zusammenklappt, verlässt den Überlauf: das Menü soll keinen
  // Befehl anbieten, den sie verborgen hat. Seine Sichtbarkeit bleibt, wie sie sie gesetzt hat.
  double rest = summe;
  for (auto i = kinder.rbegin(); i != kinder.rend(); ++i) {
    UIElement* e = i->get();
    if (!zaehlt(*e)) {
      if (e->Visibility() == Visibility::Collapsed && ToolBar::GetIsOverflowItem(e))
        ToolBar::SetzeIstUeberlauf(*e, false);
      continue;
    }
    // An Always item was never part of the sum, so rest stays as it is. A Never item keeps its
    // place even beyond the limit; rest is not reduced for it either, so AsNeeded items before it
    // have to give way instead.
    const OverflowMode m = modus(*e);
    bool ueber = false;
    if (m == OverflowMode::Always) {
      ueber = true;
    } else if (m == OverflowMode::AsNeeded && rest > grenze) {
      ueber = true;
      rest -= laenge(*e);
    }
    Setze(*e, ueber);
  }

  bool ueberlauf = false;
  double gesamt = 0, dicke = 0;
  JedesElement([&](UIElement& e) {
    if (ToolBar::GetIsOverflowItem(&e)) {
      ueberlauf = true;
      return;
    }
    if (Zusammengeklappt(e))
      return;
    gesamt = Gekappt(gesamt + laenge(e));
    dicke = std::max(dicke, quer(e));
  });
  if (leiste)
    ToolBar::SetzeUeberlauf(*leiste, ueberlauf);
  return waag ? graphics::Size{gesamt, dicke} : graphics::Size{dicke, gesamt};
}

graphics::Size ToolBarPanel::ArrangeOverride(double breite, double hoehe) {
  const bool waag = Waagrecht();
  double versatz = 0;
  JedesElement([&](UIElement& e) {
    // Overflowing items get an empty area and do not advance versatz, so the next one closes up:
    // with widths 30, 50 (overflowing) and 20, the third item starts at 30.
    if (Zusammengeklappt(e) || ToolBar::GetIsOverflowItem(&e)) {
      e.Arrange(0, 0, 0, 0);
      return;
    }
    if (waag) {
      e.Arrange(versatz, 0, e.Bedarf().Width, hoehe);
      versatz = Gekappt(versatz + e.Bedarf().Width);
    } else {
      e.Arrange(0, versatz, breite, e.Bedarf().Height);
      versatz = Gekappt(versatz + e.Bedarf().Height);
    }
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
