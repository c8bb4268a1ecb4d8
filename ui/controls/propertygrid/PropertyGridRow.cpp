/*
 * Supplies the visible pieces of the property grid, a category header and a property row, plus a
 * value wrapper that compares and prints through its value description. Both controls register
 * class handlers and share one template per class; the template names its PART_ elements and
 * OnApplyTemplate fetches them. Input flows back to the grid: handlers lock the weak reference and
 * hand over selection, ordering or text commits. Once the grid is gone, a row ignores input and a
 * header only updates its own label.
 */
#include "ui/controls/propertygrid/PropertyGridRow.h"

#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

// A key that is not found yields a null brush instead of an error, so a theme without that colour
// simply leaves the part unpainted.
PinselRef Ressource(Control& c, const RessourcenSchluessel<PinselRef>& schluessel) {
  PinselRef p;
  return c.TryFindResource(&schluessel, p) ? p : nullptr;
}

}  // namespace

// ---- Wert als Element ----

const Typ& Eigenschaftswert::KlassenTyp() {
  static const Typ typ("Eigenschaftswert", &VelmorObject::KlassenTyp(), nullptr);
  return typ;
}

// Identity counts as equal even when the value type has no comparison function; otherwise a
// missing Gleich means unequal. The type test must come before the static_cast. Only the held
// values are compared, through this object's own typ_.
bool Eigenschaftswert::Equals(const VelmorObject& anderes) const noexcept {
  if (this == &anderes)
    return true;
  if (!anderes.TypVon().IstEin(KlassenTyp()))
    return false;
  const auto& b = static_cast<const Eigenschaftswert&>(anderes);
  return typ_->Gleich && typ_->Gleich(wert_, b.wert_);
}

std::string Eigenschaftswert::ToString() const {
  return PropertyGrid::Text(wert_, typ_);
}

// ---- Kategorie ----

const Typ& PropertyGridCategory::KlassenTyp() {
  // Einrichten calls KlassenTyp again, so it may run only after this static has been fully built.
  static const Typ typ("PropertyGridCategory", &Control::KlassenTyp(), &PropertyGridCategory::Einrichten);
  return typ;
}

// One hook shared by all headers, returned by reference so that a builder can be assigned from
// outside. While it is empty, OnCreateAutomationPeer returns null.
PropertyGridCategory::Peerbauer& PropertyGridCategory::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void PropertyGridCategory::Einrichten() {
  // Expanding or collapsing changes which rows show, so a live grid reorders everything through
  // Ordne. Without a grid only the arrow in the header's own label is refreshed.
  IsExpandedProperty = VelmorProperty<>::Register<PropertyGridCategory, bool>(
      "IsExpanded",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               auto& k = static_cast<PropertyGridCategory&>(o);
                               if (Ref<PropertyGrid> g = k.raster_.lock())
                                 g->Ordne();
                               else
                                 k.Beschrifte();
                             }});
  EventManager::RegisterClassHandler(
      &KlassenTyp(), UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        // A press that something inside the header has already handled must not toggle it as well.
        if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
          return;
        auto& k = static_cast<PropertyGridCategory&>(s);
        k.SetIsExpanded(!k.IsExpanded());
        e.Handled = true;
      }));
}

// shared_from_this needs a grid that a shared_ptr already owns, so headers and rows cannot be
// created inside the grid's constructor.
PropertyGridCategory::PropertyGridCategory(PropertyGrid& grid, std::string name)
    : raster_(std::static_pointer_cast<PropertyGrid>(grid.shared_from_this())), name_(std::move(name)) {
  SetValue(FocusableProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName(name_);
}

Ref<AutomationPeer> PropertyGridCategory::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// text_ is null until the template has been applied; a call before that does nothing, and
// OnApplyTemplate catches up. An expanded "Layout" reads "▾ Layout", a collapsed one "▸ Layout".
void PropertyGridCategory::Beschrifte() {
  if (text_)
    text_->SetText((IsExpanded() ? "▾ " : "▸ ") + name_);
}

ControlTemplateRef PropertyGridCategory::StandardVorlage() const {
  // The template is built once and shared by all headers, so its lambdas capture no header and get
  // the control passed in instead.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<PropertyGridCategory>(
      [](PropertyGridCategory&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetValue(Border::PaddingProperty, Thickness{4, 4, 4, 4});
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) { return Ressource(c, Klar::Farben::FensterHintergrund); }, nullptr);
        auto text = k.Teil("PART_Text", Neu<TextBlock>());
        TextElement::SetFontWeight(*text, 600);
        rahmen->SetChild(text);
        return rahmen;
      });
  return vorlage;
}

// The label is written here because IsExpanded may have changed before text_ existed.
void PropertyGridCategory::OnApplyTemplate() {
  Control::OnApplyTemplate();
  text_ = GetTemplateChild<TextBlock>("PART_Text");
  Beschrifte();
}

// ---- Zeile ----

const Typ& PropertyGridRow::KlassenTyp() {
  static const Typ typ("PropertyGridRow", &Control::KlassenTyp(), &PropertyGridRow::Einrichten);
  return typ;
}

void PropertyGridRow::Einrichten() {
  // The key has to be registered first, since the public property is taken from it.
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<PropertyGridRow, bool>("IsSelected");
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  const Typ* typ = &KlassenTyp();
  const auto waehle = [](PropertyGridRow& z) {
    if (Ref<PropertyGrid> g = z.raster_.lock())
      g->SetSelectedProperty(z.eigenschaft_);
  };
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([waehle](VelmorObject& s, PointerEventArgs& e) {
        if (e.GeaenderteTaste == ZeigerTasten::Links)
          waehle(static_cast<PropertyGridRow&>(s));
      }),
      true);
  // Focus selects the row too, so reaching an editor by keyboard has the same effect as clicking
  // it.
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>(
          [waehle](VelmorObject& s, RoutedEventArgs&) { waehle(static_cast<PropertyGridRow&>(s)); }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        auto& z = static_cast<PropertyGridRow&>(s);
        Ref<PropertyGrid> g = z.raster_.lock();
        // Only the row's own text box commits when it loses focus. Events bubbling up from other
        // elements, and editors that are not text boxes, are ignored.
        if (g && z.editorElement_ && e.Source.get() == z.editorElement_.get() &&
            z.editorElement_->TypVon().IstEin(TextBox::KlassenTyp()))
          g->UebernimmText(z);
      }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::KeyDownEvent, RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
        auto& z = static_cast<PropertyGridRow&>(s);
        Ref<PropertyGrid> g = z.raster_.lock();
        // Enter and Escape count only when they come from the row's own text box and no modifier
        // is held. Other keys leave through the return below and stay unhandled.
        if (!g || !z.editorElement_ || e.Source.get() != z.editorElement_.get() ||
            !z.editorElement_->TypVon().IstEin(TextBox::KlassenTyp()) ||
            e.Modifikatoren != ModifierKeys::None)
          return;
        if (e.Key == Key::Enter) {
          g->UebernimmText(z);
        } else if (e.Key == Key::Escape) {
          // The order matters. The error goes first, so that Beschreibe can show the normal
          // description again. Zeige puts the stored value back before Focus leaves the box,
          // because the lost-focus handler commits whatever text it finds: after "4x2" over 42 it
          // finds 42, which changes nothing.
          g->Fehler(z, std::nullopt);
          g->Zeige(z);
          g->Beschreibe();
          g->Focus();
        } else {
          return;
        }
        e.Handled = true;
      }),
      true);
}

PropertyGridRow::PropertyGridRow(PropertyGrid& grid, PropertyGridPropertyRef property,
                                 Ref<PropertyGridCategory> header)
    : raster_(std::static_pointer_cast<PropertyGrid>(grid.shared_from_this())),
      eigenschaft_(std::move(property)),
      kopf_(std::move(header)) {
  // The row itself takes no focus; that belongs to its editor or to the grid.
  SetValue(FocusableProperty, false);
}

// Does nothing before the template exists; OnApplyTemplate then fetches the current width from the
// grid. Only the name column is set, and the star column takes the rest.
void PropertyGridRow::Breite(double breite) {
  if (spalten_ && spalten_->ColumnDefinitions().Count() > 0)
    spalten_->ColumnDefinitions()[0]->SetWidth(GridLength::Pixel(breite));
}

ControlTemplateRef PropertyGridRow::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<PropertyGridRow>(
      [](PropertyGridRow&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetValue(Border::BorderThicknessProperty, Thickness{0, 0, 0, 1});
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) { return Ressource(c, ThemeFarben::Trennlinie); }, nullptr);
        auto spalten = k.Teil("PART_Spalten", Neu<Grid>());
        // 140 is only a starting width: with a live grid, OnApplyTemplate replaces it with
        // NameColumnWidth.
        for (const GridLength b : {GridLength::Pixel(140), GridLength::Star(1)}) {
          auto spalte = Neu<ColumnDefinition>();
          spalte->SetWidth(b);
          spalten->ColumnDefinitions().Add(spalte);
        }
        auto links = Neu<Border>();
        // IsSelectedProperty is passed along because the brush depends on it. The cast holds since
        // this template is made for PropertyGridRow. An unselected row gets no background.
        k.Binde<PinselRef>(
            links, Border::BackgroundProperty,
            [](Control& c) {
              return static_cast<PropertyGridRow&>(c).IsSelected() ? Ressource(c, ThemeFarben::ZeileGewaehlt)
                                                                   : nullptr;
            },
            nullptr, PropertyGridRow::IsSelectedProperty);
        auto name = k.Teil("PART_Name", Neu<TextBlock>());
        name->SetValue(MarginProperty, Thickness{16, 3, 4, 3});
        name->SetValue(VerticalAlignmentProperty, VerticalAlignment::Center);
        k.Binde<PinselRef>(
            name, TextElement::ForegroundProperty,
            [](Control& c) {
              return Ressource(c, static_cast<PropertyGridRow&>(c).IsSelected()
                                      ? ThemeFarben::ZeileGewaehltText
                                      : Klar::Farben::TextPrimaer);
            },
            nullptr, PropertyGridRow::IsSelectedProperty);
        links->SetChild(name);
        auto wert = k.Teil("PART_Wert", Neu<Border>());
        wert->SetValue(Border::PaddingProperty, Thickness{4, 1, 2, 1});
        wert->SetValue(Border::BorderThicknessProperty, Thickness{1, 0, 0, 0});
        k.Binde<PinselRef>(
            wert, Border::BorderBrushProperty,
            [](Control& c) { return Ressource(c, ThemeFarben::Trennlinie); }, nullptr);
        // Only the value cell needs a column; the name cell stays in the default column 0.
        Grid::SetColumn(wert.get(), 1);
        spalten->FuegeHinzu(links);
        spalten->FuegeHinzu(wert);
        rahmen->SetChild(spalten);
        return rahmen;
      });
  return vorlage;
}

// All parts must be fetched before the grid is called: Breite needs spalten_, and BaueEditor works
// on this row through its friend access. Without a live grid the row shows its name but gets no
// editor.
void PropertyGridRow::OnApplyTemplate() {
  Control::OnApplyTemplate();
  name_ = GetTemplateChild<TextBlock>("PART_Name");
  wert_ = GetTemplateChild<Border>("PART_Wert");
  spalten_ = GetTemplateChild<Grid>("PART_Spalten");
  if (name_)
    name_->SetText(eigenschaft_->DisplayName());
  Ref<PropertyGrid> g = raster_.lock();
  if (g)
    Breite(g->NameColumnWidth());
  if (g)
    g->BaueEditor(*this);
}

}  // namespace velmor::ui
