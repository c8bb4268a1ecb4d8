/*
 * Shows the properties of an object, or a caller's own list of them, as editable rows. Baue()
 * collects the properties and creates headers and rows; Ordne() sorts and filters those same rows.
 * BaueEditor() picks an editor for a row, Zeige() fills it from the property, and input returns
 * through Uebernimm(), which writes the value, reads it back and raises the change event. While
 * Zeige() writes, the counter fuellt_ keeps the editors' own events from being taken for user
 * input. Baue() may run before a template exists, so OnApplyTemplate() repeats Ordne() and
 * Beschreibe().
 */
#include "ui/controls/propertygrid/PropertyGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "graphics/Color.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Flaggen.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Werteleser.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// Unchecked cast. It holds because the property callbacks and class handlers that use it are
// registered for PropertyGrid.
PropertyGrid& Ra(VelmorObject& o) {
  return static_cast<PropertyGrid&>(o);
}

// Ordinal ohne Gross und Klein (nur ASCII, wie die invariante Kultur für diese Vergleiche).
char Klein(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Tries each start position in turn; an empty teil matches everything. The loop adds to i instead
// of subtracting the sizes, which as unsigned numbers could wrap. Only ASCII letters fold, so
// "col" is found in "NameColumnWidth" at index 4, while the bytes of an umlaut must match exactly.
bool EnthaeltOhneFall(std::string_view text, std::string_view teil) {
  if (teil.empty())
    return true;
  if (teil.size() > text.size())
    return false;
  for (std::size_t i = 0; i + teil.size() <= text.size(); ++i) {
    std::size_t j = 0;
    while (j < teil.size() && Klein(text[i + j]) == Klein(teil[j]))
      ++j;
    if (j == teil.size())
      return true;
  }
  return false;
}

// Compares unsigned bytes, so UTF-8 bytes above 127 sort after ASCII whether char is signed or
// not. If one text is the start of the other, the shorter comes first: "Font" before "FontSize".
bool KleinerOhneFall(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(Klein(a[i])), y = static_cast<unsigned char>(Klein(b[i]));
    if (x != y)
      return x < y;
  }
  return a.size() < b.size();
}

template <class T>
bool Ist(const Wertbeschreibung& t) {
  return t.Info == typeid(T);
}

bool IstZahltyp(const Wertbeschreibung& t) {
  return Ist<std::int8_t>(t) || Ist<std::int16_t>(t) || Ist<std::int32_t>(t) || Ist<std::int64_t>(t) ||
         Ist<std::uint8_t>(t) || Ist<std::uint16_t>(t) || Ist<std::uint32_t>(t) || Ist<std::uint64_t>(t) ||
         Ist<float>(t) || Ist<double>(t);
}

// Returns false and leaves aus alone when w holds another type, which lets Text() chain these
// calls with ||. std::to_chars writes even the 8 bit types as numbers, and 32 characters are
// enough for any 64 bit value with its sign.
template <class T>
bool Ganz(const std::any& w, std::string& aus) {
  if (const T* z = std::any_cast<T>(&w)) {
    char puffer[32];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, *z);
    aus.assign(puffer, fehler == std::errc() ? ende : puffer);
    return true;
  }
  return false;
}

// Without a precision, std::to_chars gives the shortest text that reads back as the same value, so
// 0.1f becomes "0.1". NaN and infinity are handled first, since to_chars would write "nan" and
// "inf".
template <class T>
bool Gleitend(const std::any& w, std::string& aus) {
  const T* z = std::any_cast<T>(&w);
  if (!z)
    return false;
  if (std::isnan(*z)) {
    aus = "NaN";
  } else if (std::isinf(*z)) {
    aus = *z > 0 ? "Infinity" : "-Infinity";
  } else {
    char puffer[64];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, *z);
    aus.assign(puffer, fehler == std::errc() ? ende : puffer);
  }
  return true;
}

// Replaces the first {0} and does not look into wert for another. A pattern without the mark comes
// back unchanged.
std::string MitWert(std::string_view muster, std::string_view wert) {
  std::string aus(muster);
  if (const auto i = aus.find("{0}"); i != std::string::npos)
    aus.replace(i, 3, wert);
  return aus;
}

// Returns normally if the application took the exception; otherwise it goes on to the caller. Code
// after a call must cope with having no result.
void Weiter(std::exception_ptr f) {
  if (!Anwendung::MeldeAusnahme(f))
    std::rethrow_exception(f);
}

}  // namespace

const Typ& PropertyGrid::KlassenTyp() {
  static const Typ typ("PropertyGrid", &Control::KlassenTyp(), &PropertyGrid::Einrichten);
  return typ;
}

PropertyGrid::Peerbauer& PropertyGrid::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void PropertyGrid::Einrichten() {
  SelectedObjectProperty = VelmorProperty<>::Register<PropertyGrid, ObjektRef>(
      "SelectedObject", PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef&,
                                                                  const ObjektRef&) { Ra(o).Baue(); }});
  // Non-finite widths are refused and small ones raised to kMinSpalte, so neither a drag nor a
  // setter can shrink the name column below it. Existing rows are told of each new width directly.
  NameColumnWidthProperty = VelmorProperty<>::Register<PropertyGrid, double>(
      "NameColumnWidth", PropertyMetadata<double>{
                             .DefaultValue = 140,
                             .Changed =
                                 [](VelmorObject& o, const double&, const double& neu) {
                                   for (const auto& z : Ra(o).zeilen_)
                                     z->Breite(neu);
                                 },
                             .Coerce = [](VelmorObject&, const double& w) { return std::max(w, kMinSpalte); },
                             .Validate = [](const double& w) { return std::isfinite(w); }});
  // A change of sorting or search text runs Ordne(), not Baue(), so rows, editors and the
  // selection survive it.
  SortingProperty = VelmorProperty<>::Register<PropertyGrid, PropertyGridSorting>(
      "Sorting",
      PropertyMetadata<PropertyGridSorting>{
          .DefaultValue = PropertyGridSorting::Categorized,
          .Changed = [](VelmorObject& o, const PropertyGridSorting&,
                        const PropertyGridSorting&) { Ra(o).Ordne(); },
          .Validate = [](const PropertyGridSorting& w) { return static_cast<std::int32_t>(w) <= 1; }});
  SearchTextProperty = VelmorProperty<>::Register<PropertyGrid, std::string>(
      "SearchText", PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&,
                                                                const std::string&) { Ra(o).Ordne(); }});
  const Typ* typ = &KlassenTyp();
  // The press is taken in the preview phase, before an editor under the pointer can react, because
  // the divider has no element of its own.
  EventManager::RegisterClassHandler(typ, UIElement::PreviewPointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&PropertyGrid::TeilerDruck));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&PropertyGrid::TeilerZug), true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&PropertyGrid::TeilerLos), true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&PropertyGrid::TeilerVerloren),
                                     true);
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&PropertyGrid::Taste));
}

PropertyGrid::PropertyGrid() : eigenschaften_(Neu<ObservableCollection>()) {
  SetValue(BorderThicknessProperty, Thickness{1, 1, 1, 1});
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::NachDemBau() {
  Control::NachDemBau();
  // This has to wait until after the constructor, because shared_from_this() needs an owning
  // pointer. The handler holds the grid weakly: the grid owns the collection, and a strong
  // reference back would keep both alive.
  Schwach<PropertyGrid> selbst = std::static_pointer_cast<PropertyGrid>(shared_from_this());
  eigenschaftenAbo_ = eigenschaften_->CollectionChanged().Abonniere(
      [selbst](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        // The collection is the source only while no object is selected; otherwise its changes
        // have nothing to redraw.
        if (Ref<PropertyGrid> g = selbst.lock(); g && !g->SelectedObject())
          g->Baue();
      });
  Baue();
}

Ref<AutomationPeer> PropertyGrid::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// ---- Eigenschaften ----

bool PropertyGrid::SupportsType(const Wertbeschreibung* type) {
  if (!type)
    throw base::ArgumentNullFehler("type");
  // If the description names an underlying type, that one decides, one level deep. A new kind
  // accepted here also needs a text form in Text() and a fitting editor in BaueEditor().
  const Wertbeschreibung& t = type->Zugrunde ? *type->Zugrunde : *type;
  return Ist<std::string>(t) || Ist<bool>(t) || t.IstAufzaehlung || Ist<graphics::Color>(t) || IstZahltyp(t);
}

std::vector<PropertyGridPropertyRef> PropertyGrid::GetProperties(const ObjektRef& objekt) {
  std::vector<PropertyGridPropertyRef> liste;
  if (!objekt)
    return liste;
  // An object that describes itself has the last word: if it returns no list the result is empty,
  // and the registered properties are not used instead. The order of its list is kept.
  if (auto* quelle = dynamic_cast<IPropertyGridSource*>(objekt.get())) {
    if (auto eigene = quelle->GetProperties()) {
      liste = std::move(*eigene);
      if (liste.size() > kHoechstens)
        liste.resize(kHoechstens);
      // Leere Einträge einer fremden Liste zählen nicht.
      std::erase(liste, nullptr);
    }
    return liste;
  }
  // Getter and setter hold the object weakly, so the rows do not keep the inspected object alive.
  // Once it is gone, reading gives an empty std::any and writing does nothing.
  const Schwach<VelmorObject> schwach = objekt;
  for (const VelmorProperty<>* e : VelmorProperty<>::Fuer(objekt->TypVon())) {
    if (!SupportsType(&e->Werttyp()))
      continue;
    // Stays empty for read-only properties; BaueEditor() shows a property without a setter as
    // plain text.
    PropertyGridProperty::Schreiber schreiber;
    if (!e->IsReadOnly())
      schreiber = [schwach, e](const std::any& w) {
        if (Ref<VelmorObject> o = schwach.lock())
          e->SchreibeIn(*o, w);
      };
    auto p = Neu<PropertyGridProperty>(
        e->Name(), &e->Werttyp(),
        [schwach, e]() -> std::any {
          Ref<VelmorObject> o = schwach.lock();
          return o ? e->LiesAus(*o) : std::any{};
        },
        std::move(schreiber));
    p->SetCategory(std::string(e->OwnerType().Name()));
    liste.push_back(std::move(p));
  }
  // Each entry was given a category just above, which is why it can be dereferenced here. This
  // order also sets that of the headers, since Baue() creates them as their names first appear.
  // Cutting the list after sorting keeps the first kHoechstens in that order.
  std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) {
    if (*a->Category() != *b->Category())
      return *a->Category() < *b->Category();
    return a->Name() < b->Name();
  });
  if (liste.size() > kHoechstens)
    liste.resize(kHoechstens);
  return liste;
}

std::string PropertyGrid::Text(const std::any& wert, const Wertbeschreibung* typ) {
  if (!wert.has_value())
    return {};
  // Written as #AARRGGBB, two hex digits per channel: alpha 255, red 18, green 0 and blue 171 give
  // "#FF1200AB".
  if (const auto* c = std::any_cast<graphics::Color>(&wert)) {
    static constexpr char kZiffern[] = "0123456789ABCDEF";
    std::string aus = "#";
    for (const std::uint8_t b : {c->A, c->R, c->G, c->B}) {
      aus += kZiffern[b >> 4];
      aus += kZiffern[b & 15];
    }
    return aus;
  }
  std::string aus;
  if (Ganz<std::int8_t>(wert, aus) || Ganz<std::int16_t>(wert, aus) || Ganz<std::int32_t>(wert, aus) ||
      Ganz<std::int64_t>(wert, aus) || Ganz<std::uint8_t>(wert, aus) || Ganz<std::uint16_t>(wert, aus) ||
      Ganz<std::uint32_t>(wert, aus) || Ganz<std::uint64_t>(wert, aus) || Gleitend<float>(wert, aus) ||
      Gleitend<double>(wert, aus))
    return aus;
  if (const auto* s = std::any_cast<std::string>(&wert))
    return *s;
  if (const auto* b = std::any_cast<bool>(&wert))
    return *b ? "True" : "False";
  if (const auto* o = std::any_cast<ObjektRef>(&wert))
    return *o ? (*o)->ToString() : std::string();
  // Last resort for types without a branch above, such as enumerations; without a Text function
  // the result is empty.
  if (typ && typ->Text)
    return typ->Text(wert);
  return {};
}

// ---- Bauen und Ordnen ----

void PropertyGrid::Baue() {
  koepfe_.clear();
  zeilen_.clear();
  gewaehlt_ = nullptr;
  std::vector<PropertyGridPropertyRef> eigene;
  if (const ObjektRef objekt = SelectedObject()) {
    eigene = GetProperties(objekt);
  } else {
    const std::int32_t n = std::min<std::int32_t>(eigenschaften_->Count(), kHoechstens);
    for (std::int32_t i = 0; i < n; ++i) {
      ObjektRef o = eigenschaften_->Item(i);
      if (o && o->TypVon().IstEin(PropertyGridProperty::KlassenTyp()))
        eigene.push_back(std::static_pointer_cast<PropertyGridProperty>(o));
    }
  }
  const std::string verschiedenes(Standardtexte::Text(Standardtext::Verschiedenes));
  std::map<std::string, std::size_t, std::less<>> kopfVon;
  std::vector<std::vector<PropertyGridPropertyRef>> gruppen;
  for (const auto& p : eigene) {
    const std::string& name = p->Category() && !p->Category()->empty() ? *p->Category() : verschiedenes;
    // The number stored is the index the next header will get, so kopfVon, koepfe_ and gruppen
    // stay in step. For the categories B, A, B the map holds B = 0 and A = 1, and the third
    // property joins group 0. The rows are then created group by group, here first, third, second.
    auto [it, neu] = kopfVon.try_emplace(name, koepfe_.size());
    if (neu) {
      auto kopf = Neu<PropertyGridCategory>(*this, name);
      koepfe_.push_back(kopf);
      gruppen.emplace_back();
    }
    gruppen[it->second].push_back(p);
  }
  for (std::size_t i = 0; i < koepfe_.size(); ++i)
    for (const auto& p : gruppen[i])
      zeilen_.push_back(Neu<PropertyGridRow>(*this, p, koepfe_[i]));
  if (liste_)
    liste_->Children().Clear();
  Ordne();
  Beschreibe();
}

bool PropertyGrid::Passt(const PropertyGridProperty& p) const {
  const std::string suche = SearchText();
  return suche.empty() || EnthaeltOhneFall(p.Name(), suche) || EnthaeltOhneFall(p.DisplayName(), suche);
}

void PropertyGrid::Ordne() {
  const bool kategorisiert = Kategorisiert();
  if (liste_) {
    std::vector<Ref<UIElement>> gewollt;
    gewollt.reserve(koepfe_.size() + zeilen_.size());
    if (kategorisiert) {
      for (const auto& k : koepfe_) {
        gewollt.push_back(k);
        for (const auto& z : zeilen_)
          if (z->Header() == k)
            gewollt.push_back(z);
      }
    } else {
      std::vector<Ref<PropertyGridRow>> sortiert = zeilen_;
      std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) {
        return KleinerOhneFall(a->Property()->DisplayName(), b->Property()->DisplayName());
      });
      gewollt.assign(sortiert.begin(), sortiert.end());
      // Headers remain children of the list in the alphabetical view too; they go to the end and
      // are collapsed further down.
      gewollt.insert(gewollt.end(), koepfe_.begin(), koepfe_.end());
    }
    UIElementCollection& kinder = liste_->Children();
    // Compares before replacing, because Clear() and Add() take the elements out of the tree,
    // including an editor in use. A new search text changes visibility but not the order, so
    // typing a search moves no element.
    bool gleich = kinder.Count() == static_cast<std::int32_t>(gewollt.size());
    for (std::int32_t i = 0; gleich && i < kinder.Count(); ++i)
      gleich = kinder[i] == gewollt[static_cast<std::size_t>(i)];
    if (!gleich) {
      kinder.Clear();
      for (const auto& e : gewollt)
        kinder.Add(e);
    }
  }
  for (const auto& k : koepfe_)
    k->Beschrifte();
  // Notes the headers with at least one hit, expanded or not. A collapsed group with hits
  // therefore keeps its header, by which it can be opened, while a group without hits vanishes
  // entirely.
  std::map<const PropertyGridCategory*, bool> passend;
  for (const auto& z : zeilen_) {
    const bool passt = Passt(*z->Property());
    if (passt)
      passend[z->Header().get()] = true;
    const bool sichtbar = passt && (!kategorisiert || z->Header()->IsExpanded());
    z->SetValue(VisibilityProperty, sichtbar ? Visibility::Visible : Visibility::Collapsed);
  }
  for (const auto& k : koepfe_)
    k->SetValue(VisibilityProperty,
                kategorisiert && passend.count(k.get()) ? Visibility::Visible : Visibility::Collapsed);
  if (kategorien_)
    kategorien_->SetIsChecked(kategorisiert);
  if (alphabetisch_)
    alphabetisch_->SetIsChecked(!kategorisiert);
  // Writing only on a difference ends the circle: TextChanged of the box sets SearchText, which
  // runs Ordne() again.
  if (suche_ && suche_->Text() != SearchText())
    suche_->SetText(SearchText());
}

std::vector<Ref<PropertyGridRow>> PropertyGrid::VisibleRows() const {
  std::vector<Ref<PropertyGridRow>> sichtbar;
  if (!liste_)
    return sichtbar;
  // Reads the children of the list rather than zeilen_, so the result is in display order, which
  // Up and Down in Taste() rely on.
  const UIElementCollection& kinder = liste_->Children();
  for (std::int32_t i = 0; i < kinder.Count(); ++i) {
    Ref<UIElement> e = kinder[i];
    if (e->TypVon().IstEin(PropertyGridRow::KlassenTyp()) && e->Visibility() == Visibility::Visible)
      sichtbar.push_back(std::static_pointer_cast<PropertyGridRow>(e));
  }
  return sichtbar;
}

Ref<PropertyGridRow> PropertyGrid::ZeileVon(const PropertyGridProperty* p) const {
  for (const auto& z : zeilen_)
    if (z->Property().get() == p)
      return z;
  return nullptr;
}

void PropertyGrid::SetSelectedProperty(const PropertyGridPropertyRef& p) {
  PruefeZugriff();
  // A property without a row is ignored and the old selection stays; null clears it. A row hidden
  // by the filter can still be selected.
  if (p && !ZeileVon(p.get()))
    return;
  gewaehlt_ = p;
  for (const auto& z : zeilen_)
    z->SetValue(PropertyGridRow::IsSelectedPropertyKey, p && z->Property() == p);
  Beschreibe();
}

void PropertyGrid::Beschreibe() {
  if (!beschreibungsfeld_)
    return;
  // The ui:: is needed because Visibility alone finds the member function here. Without a
  // selection the two texts collapse, while the field around them keeps its place.
  const ui::Visibility sicht = gewaehlt_ ? Visibility::Visible : Visibility::Collapsed;
  std::string titel, text;
  if (gewaehlt_) {
    titel = gewaehlt_->DisplayName();
    const Ref<PropertyGridRow> z = ZeileVon(gewaehlt_.get());
    // An error on the selected row takes the place of its description until Fehler() clears it.
    if (z && z->Fehlertext())
      text = *z->Fehlertext();
    else
      text = gewaehlt_->Description().value_or(std::string());
  }
  if (titel_) {
    titel_->SetText(titel);
    titel_->SetValue(VisibilityProperty, sicht);
  }
  if (beschreibung_) {
    beschreibung_->SetText(text);
    beschreibung_->SetValue(VisibilityProperty, sicht);
  }
}

// ---- Vorlage ----

ControlTemplateRef PropertyGrid::StandardVorlage() const {
  // One template object serves all grids, so the builder captures nothing and reaches the control
  // only through its arguments.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<PropertyGrid>([](PropertyGrid&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        // The control's own brush wins, then the one from the theme; if neither exists the frame
        // gets none. The border brush below follows the same steps.
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p = c.Background();
              if (!p && !c.TryFindResource(&Klar::Farben::Flaeche, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) {
              PinselRef p = c.BorderBrush();
              if (!p && !c.TryFindResource(&Klar::Farben::Rand, p))
                p = nullptr;
              return p;
            },
            nullptr, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        auto raster = k.Teil("PART_Raster", Neu<Grid>());
        for (const GridLength h : {GridLength::Auto(), GridLength::Star(1), GridLength::Auto()}) {
          auto zeile = Neu<RowDefinition>();
          zeile->SetHeight(h);
          raster->RowDefinitions().Add(zeile);
        }
        auto leiste = Neu<Grid>();
        leiste->SetValue(MarginProperty, Thickness{4, 4, 4, 4});
        for (const GridLength b : {GridLength::Auto(), GridLength::Auto(), GridLength::Star(1)}) {
          auto spalte = Neu<ColumnDefinition>();
          spalte->SetWidth(b);
          leiste->ColumnDefinitions().Add(spalte);
        }
        auto kat = k.Teil("PART_Kategorien", Neu<ToggleButton>());
        kat->SetValue(
            ContentControl::ContentProperty,
            ObjektRef(Neu<Zeichenkette>(std::string(Standardtexte::Text(Standardtext::NachKategorien)))));
        kat->SetIsChecked(true);
        auto alpha = k.Teil("PART_Alphabetisch", Neu<ToggleButton>());
        alpha->SetValue(
            ContentControl::ContentProperty,
            ObjektRef(Neu<Zeichenkette>(std::string(Standardtexte::Text(Standardtext::Alphabetisch)))));
        alpha->SetValue(MarginProperty, Thickness{4, 0, 4, 0});
        Grid::SetColumn(alpha.get(), 1);
        auto suche = k.Teil("PART_Suche", Neu<TextBox>());
        suche->SetValue(MinWidthProperty, 80.0);
        suche->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Suchen)));
        Grid::SetColumn(suche.get(), 2);
        leiste->FuegeHinzu(kat);
        leiste->FuegeHinzu(alpha);
        leiste->FuegeHinzu(suche);
        raster->FuegeHinzu(leiste);
        auto rolle = Neu<ScrollViewer>();
        rolle->SetValue(ScrollViewer::HorizontalScrollBarVisibilityProperty, ScrollBarVisibility::Disabled);
        rolle->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty, ScrollBarVisibility::Auto);
        rolle->SetContent(k.Teil("PART_Liste", Neu<StackPanel>()));
        Grid::SetRow(rolle.get(), 1);
        raster->FuegeHinzu(rolle);
        auto feld = k.Teil("PART_BeschreibungFeld", Neu<Border>());
        feld->SetValue(Border::PaddingProperty, Thickness{8, 6, 8, 6});
        feld->SetValue(Border::BorderThicknessProperty, Thickness{0, 1, 0, 0});
        feld->SetValue(MinHeightProperty, 56.0);
        k.Binde<PinselRef>(
            feld, Border::BorderBrushProperty,
            [](Control& c) {
              PinselRef p;
              return c.TryFindResource(&Klar::Farben::Rand, p) ? p : nullptr;
            },
            nullptr);
        k.Binde<PinselRef>(
            feld, Border::BackgroundProperty,
            [](Control& c) {
              PinselRef p;
              return c.TryFindResource(&Klar::Farben::FensterHintergrund, p) ? p : nullptr;
            },
            nullptr);
        Grid::SetRow(feld.get(), 2);
        auto stapel = Neu<StackPanel>();
        stapel->SetValue(StackPanel::SpacingProperty, 2.0);
        auto titel = k.Teil("PART_BeschreibungTitel", Neu<TextBlock>());
        TextElement::SetFontWeight(*titel, 600);
        auto text = k.Teil("PART_Beschreibung", Neu<TextBlock>());
        text->SetValue(TextBlock::TextWrappingProperty, TextWrapping::Wrap);
        stapel->FuegeHinzu(titel);
        stapel->FuegeHinzu(text);
        feld->SetChild(stapel);
        raster->FuegeHinzu(feld);
        rahmen->SetChild(raster);
        return rahmen;
      });
  return vorlage;
}

void PropertyGrid::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // Rows and headers outlive a template, and an element can have only one visual parent, so they
  // must leave the old list before they enter the new one.
  if (liste_)
    liste_->Children().Clear();
  teilAbos_.clear();
  // The names and types must match those in StandardVorlage(). A part missing from a custom
  // template leaves its pointer null, which the methods here test before use.
  liste_ = GetTemplateChild<Panel>("PART_Liste");
  raster_ = GetTemplateChild<Grid>("PART_Raster");
  beschreibungsfeld_ = GetTemplateChild<Border>("PART_BeschreibungFeld");
  titel_ = GetTemplateChild<TextBlock>("PART_BeschreibungTitel");
  beschreibung_ = GetTemplateChild<TextBlock>("PART_Beschreibung");
  kategorien_ = GetTemplateChild<ToggleButton>("PART_Kategorien");
  alphabetisch_ = GetTemplateChild<ToggleButton>("PART_Alphabetisch");
  suche_ = GetTemplateChild<TextBox>("PART_Suche");
  const Schwach<PropertyGrid> selbst = std::static_pointer_cast<PropertyGrid>(shared_from_this());
  if (kategorien_)
    kategorien_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
      if (Ref<PropertyGrid> g = selbst.lock()) {
        // If the sorting is already Categorized, this changes nothing and no callback runs. The
        // extra Ordne() then sets the check marks right again.
        g->SetSorting(PropertyGridSorting::Categorized);
        g->Ordne();  // der Knopf hat sich selbst umgeschaltet
      }
    });
  if (alphabetisch_)
    alphabetisch_->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) {
      if (Ref<PropertyGrid> g = selbst.lock()) {
        g->SetSorting(PropertyGridSorting::Alphabetical);
        g->Ordne();
      }
    });
  if (suche_)
    suche_->AddHandler(TextBoxBase::TextChangedEvent, [selbst](VelmorObject& s, RoutedEventArgs&) {
      if (Ref<PropertyGrid> g = selbst.lock())
        g->SetSearchText(static_cast<TextBox&>(s).Text());
    });
  if (liste_)
    liste_->Children().Clear();
  Ordne();
  Beschreibe();
}

// ---- Editoren ----

void PropertyGrid::BaueEditor(PropertyGridRow& zeile) {
  if (!zeile.wert_)
    return;
  const PropertyGridProperty& p = *zeile.eigenschaft_;
  const Wertbeschreibung& t = p.Grundtyp();
  // Weak references, because the row holds the editor and the editor holds these handlers; strong
  // ones would form a ring.
  const Schwach<PropertyGrid> selbst = std::static_pointer_cast<PropertyGrid>(shared_from_this());
  const Schwach<PropertyGridRow> zs = std::static_pointer_cast<PropertyGridRow>(zeile.shared_from_this());
  zeile.editor_ = nullptr;
  zeile.farbfeld_ = nullptr;
  Ref<UIElement> editor;
  // The order of the cases matters: a property that cannot be written becomes text whatever its
  // type, bool comes before a list of standard values, and a text box takes all the rest.
  if (!p.Setter() || p.IsReadOnly()) {
    auto text = Neu<TextBlock>();
    text->SetValue(VerticalAlignmentProperty, VerticalAlignment::Center);
    editor = text;
  } else if (Ist<bool>(t)) {
    auto kasten = Neu<CheckBox>();
    kasten->SetValue(VerticalAlignmentProperty, VerticalAlignment::Center);
    kasten->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
    // Builds one handler for each state. The same events occur when Zeige() sets the box, and the
    // test of Fuellt() keeps those from being written back.
    const auto nimm = [selbst, zs](bool wert) {
      return [selbst, zs, wert](VelmorObject&, RoutedEventArgs&) {
        Ref<PropertyGrid> g = selbst.lock();
        Ref<PropertyGridRow> z = zs.lock();
        if (g && z && !g->Fuellt())
          g->Uebernimm(*z, std::any(wert));
      };
    };
    kasten->AddHandler(ToggleButton::CheckedEvent, nimm(true));
    kasten->AddHandler(ToggleButton::UncheckedEvent, nimm(false));
    editor = kasten;
  } else if (p.StandardValues() || t.IstAufzaehlung) {
    auto auswahl = Neu<ComboBox>();
    auswahl->SetValue(HorizontalAlignmentProperty, HorizontalAlignment::Stretch);
    const std::vector<std::any> werte =
        p.StandardValues() ? *p.StandardValues() : (t.Mitglieder ? t.Mitglieder() : std::vector<std::any>{});
    for (const std::any& w : werte)
      auswahl->Items().Add(Neu<Eigenschaftswert>(w, t));
    auswahl->AddHandler(Selector::SelectionChangedEvent,
                        [selbst, zs](VelmorObject& s, SelectionChangedEventArgs&) {
                          Ref<PropertyGrid> g = selbst.lock();
                          Ref<PropertyGridRow> z = zs.lock();
                          if (!g || !z || g->Fuellt())
                            return;
                          const ObjektRef item = static_cast<ComboBox&>(s).SelectedItem();
                          if (item && item->TypVon().IstEin(Eigenschaftswert::KlassenTyp()))
                            g->Uebernimm(*z, static_cast<const Eigenschaftswert&>(*item).Wert());
                        });
    editor = auswahl;
  } else {
    // Unlike the other editors this one gets no handler here; its text is read when
    // UebernimmText() is called.
    auto feld = Neu<TextBox>();
    feld->SetValue(BorderThicknessProperty, Thickness{});
    feld->SetValue(BackgroundProperty, PinselRef());
    feld->SetValue(PaddingProperty, Thickness{2, 1, 2, 1});
    editor = feld;
  }
  // editor_ stays null for plain text, so Enter and F2 in Taste() find nothing to focus on such a
  // row.
  if (editor->TypVon().IstEin(Control::KlassenTyp())) {
    zeile.editor_ = std::static_pointer_cast<Control>(editor);
    zeile.editor_->SetValue(MinHeightProperty, 0.0);
  }
  zeile.editorElement_ = editor;
  editor->AutomationDaten().SetName(p.DisplayName());
  editor->AutomationDaten().SetHelpText(p.Description().value_or(std::string()));
  Ref<UIElement> kind = editor;
  // A colour typed as text gets a swatch beside the box; read-only colours and those chosen from a
  // list do not.
  if (Ist<graphics::Color>(t) && editor->TypVon().IstEin(TextBox::KlassenTyp())) {
    auto feld = Neu<Border>();
    feld->SetWidth(14);
    feld->SetHeight(14);
    feld->SetValue(MarginProperty, Thickness{0, 0, 4, 0});
    feld->SetValue(Border::BorderThicknessProperty, Thickness{1, 1, 1, 1});
    PinselRef rand;
    if (zeile.TryFindResource(&Klar::Farben::Rand, rand))
      feld->SetValue(Border::BorderBrushProperty, rand);
    feld->SetValue(VerticalAlignmentProperty, VerticalAlignment::Center);
    auto raster = Neu<Grid>();
    for (const GridLength b : {GridLength::Auto(), GridLength::Star(1)}) {
      auto spalte = Neu<ColumnDefinition>();
      spalte->SetWidth(b);
      raster->ColumnDefinitions().Add(spalte);
    }
    Grid::SetColumn(editor.get(), 1);
    raster->FuegeHinzu(feld);
    raster->FuegeHinzu(editor);
    zeile.farbfeld_ = feld;
    kind = raster;
  }
  zeile.wert_->SetChild(kind);
  Zeige(zeile);
}

void PropertyGrid::Zeige(PropertyGridRow& zeile) {
  const Ref<UIElement>& editor = zeile.editorElement_;
  if (!editor)
    return;
  const PropertyGridProperty& p = *zeile.eigenschaft_;
  // A counter instead of a flag, so a nested call does not end the protection early. Each way out,
  // by exception too, has to lower it, or later input would be ignored.
  ++fuellt_;
  try {
    std::any wert;
    try {
      wert = p.GetValue();
    } catch (...) {
      // If the application took the exception, wert stays empty and the editor shows a blank
      // value, so one failing getter does not stop the other rows.
      Weiter(std::current_exception());
    }
    const Wertbeschreibung& t = p.Grundtyp();
    const std::string text = Text(wert, &t);
    // These branches mirror the editors created in BaueEditor(); a new kind of editor needs a
    // branch in both.
    if (editor->TypVon().IstEin(TextBlock::KlassenTyp())) {
      auto& block = static_cast<TextBlock&>(*editor);
      block.SetText(text);
      block.AutomationDaten().SetName(p.DisplayName() + ": " + text);
    } else if (editor->TypVon().IstEin(TextBox::KlassenTyp())) {
      static_cast<TextBox&>(*editor).SetText(text);
    } else if (editor->TypVon().IstEin(CheckBox::KlassenTyp())) {
      const bool* b = std::any_cast<bool>(&wert);
      static_cast<CheckBox&>(*editor).SetIsChecked(b ? *b : false);
    } else if (editor->TypVon().IstEin(ComboBox::KlassenTyp())) {
      // The wrapper is a new object and not one from Items, so it can match an entry there only by
      // equality, not by identity.
      static_cast<ComboBox&>(*editor).SetSelectedItem(
          wert.has_value() ? ObjektRef(Neu<Eigenschaftswert>(wert, t)) : ObjektRef());
    }
    if (zeile.farbfeld_)
      if (const auto* c = std::any_cast<graphics::Color>(&wert))
        zeile.farbfeld_->SetValue(Border::BackgroundProperty,
                                  PinselRef(std::make_shared<graphics::SolidColorBrush>(*c)));
  } catch (...) {
    --fuellt_;
    throw;
  }
  --fuellt_;
}

void PropertyGrid::UebernimmText(PropertyGridRow& zeile) {
  if (Fuellt() || !zeile.editorElement_ || !zeile.editorElement_->TypVon().IstEin(TextBox::KlassenTyp()))
    return;
  const std::string text = static_cast<TextBox&>(*zeile.editorElement_).Text();
  std::any wert;
  // Text that cannot be read does not reach the property: it stays in the box, and the message
  // carries it in place of {0}.
  if (Werteleser::TryLies(text, zeile.eigenschaft_->Grundtyp(), nullptr, wert))
    Uebernimm(zeile, wert);
  else
    Fehler(zeile, MitWert(Standardtexte::Text(Standardtext::UngueltigerWert), text));
}

void PropertyGrid::Uebernimm(PropertyGridRow& zeile, const std::any& wert) {
  const PropertyGridPropertyRef p = zeile.eigenschaft_;
  const std::any alt = p->GetValue();
  const Wertbeschreibung& t = p->Grundtyp();
  // An equal value is not written and raises no event, but an earlier error is cleared: after a
  // refused "5x", going back to 5 removes the message.
  if (t.Gleich && t.Gleich(alt, wert)) {
    Fehler(zeile, std::nullopt);
    return;
  }
  // These four exception types count as bad input: the message goes to the row, the editor keeps
  // what was entered and no event is raised. Anything else passes to the caller.
  try {
    p->SetValue(wert);
  } catch (const base::ArgumentFehler& f) {
    Fehler(zeile, f.what());
    return;
  } catch (const base::UngueltigeOperationFehler& f) {
    Fehler(zeile, f.what());
    return;
  } catch (const base::FormatFehler& f) {
    Fehler(zeile, f.what());
    return;
  } catch (const std::overflow_error& f) {
    Fehler(zeile, f.what());
    return;
  }
  Fehler(zeile, std::nullopt);
  // Reads the property again, because a setter may adjust the value; a NameColumnWidth below
  // kMinSpalte, for example, comes back as kMinSpalte. NewValue is read back for the same reason.
  Zeige(zeile);
  PropertyGridValueChangedEventArgs args;
  args.Property = p;
  args.OldValue = alt;
  args.NewValue = p->GetValue();
  wertGeaendert_.Loese(*this, args);
}

void PropertyGrid::Fehler(PropertyGridRow& zeile, std::optional<std::string> meldung) {
  // std::nullopt clears the error and gives the help text back to the description. Only a message
  // with text is announced. Beschreibe() follows so that the description field changes too if this
  // row is selected.
  zeile.fehler_ = std::move(meldung);
  if (zeile.editorElement_)
    zeile.editorElement_->AutomationDaten().SetHelpText(
        zeile.fehler_ ? *zeile.fehler_ : zeile.eigenschaft_->Description().value_or(std::string()));
  if (zeile.fehler_ && !zeile.fehler_->empty())
    AutomationDaten().Melde(*zeile.fehler_, AutomationLiveSetting::Assertive);
  Beschreibe();
}

// ---- Tasten ----

void PropertyGrid::Taste(VelmorObject& s, KeyEventArgs& e) {
  PropertyGrid& g = Ra(s);
  if (e.Handled)
    return;
  const Key taste = Schreibrichtung::Waagrecht(&g, e.Key);
  const UIElement* quelle = dynamic_cast<const UIElement*>(e.Source.get());
  // Escape inside an editor gives the focus back to the grid. The walk goes up from the source
  // until it meets a row's editor or value holder, or the grid itself; from anywhere else Escape
  // stays unhandled.
  if (taste == Key::Escape && quelle != &g) {
    for (const auto& z : g.zeilen_) {
      for (Ref<Visual> v =
               quelle ? std::static_pointer_cast<Visual>(const_cast<UIElement*>(quelle)->shared_from_this())
                      : nullptr;
           v; v = v->VisualParent()) {
        if (v == z->editorElement_ || v == z->wert_) {
          g.Focus();
          e.Handled = true;
          return;
        }
        if (v.get() == &g)
          break;
      }
    }
    return;
  }
  // The remaining keys count only when they come from the grid itself, so arrows and Enter inside
  // an editor stay with the editor.
  if (quelle != &g || e.Modifikatoren != ModifierKeys::None)
    return;
  const std::vector<Ref<PropertyGridRow>> sichtbar = g.VisibleRows();
  // -1 means no selection or a hidden one; Up and Down then both land on row 0. There is no
  // wrapping: with three rows and i = 2, Down gives min(3, 2) = 2.
  std::int64_t i = -1;
  for (std::size_t j = 0; j < sichtbar.size(); ++j)
    if (g.gewaehlt_ && sichtbar[j]->Property() == g.gewaehlt_)
      i = static_cast<std::int64_t>(j);
  // Searched among all rows, not just the visible ones: after Left has collapsed the group the
  // selected row is hidden, and Right must still find its header.
  const Ref<PropertyGridRow> zeile = g.gewaehlt_ ? g.ZeileVon(g.gewaehlt_.get()) : nullptr;
  switch (taste) {
    case Key::Up:
      if (!sichtbar.empty())
        g.SetSelectedProperty(
            sichtbar[static_cast<std::size_t>(std::max<std::int64_t>(i - 1, 0))]->Property());
      break;
    case Key::Down:
      if (!sichtbar.empty())
        g.SetSelectedProperty(sichtbar[static_cast<std::size_t>(
                                           std::min<std::int64_t>(i + 1, std::int64_t(sichtbar.size()) - 1))]
                                  ->Property());
      break;
    case Key::Left:
    case Key::Right:
      // Returning instead of breaking leaves e.Handled unset, so the key remains available to
      // others.
      if (!g.Kategorisiert() || !zeile)
        return;
      zeile->Header()->SetIsExpanded(taste == Key::Right);
      break;
    case Key::Enter:
    case Key::F2:
      if (!zeile || !zeile->editor_ || !zeile->editor_->Focus())
        return;
      break;
    default:
      return;
  }
  e.Handled = true;
}

// ---- Spaltenteiler ----

void PropertyGrid::TeilerDruck(VelmorObject& s, PointerEventArgs& e) {
  PropertyGrid& g = Ra(s);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&g);
  if (!eingabe)
    return;
  // The divider is not an element, so the press is compared with each visible row: inside its
  // height and within kGriffzone of the column edge. Headers offer no grip. y = 0 counts and y =
  // Height does not, so two touching rows do not both claim a point.
  for (const auto& z : g.zeilen_) {
    if (z->Visibility() != Visibility::Visible || !z->VisualParent())
      continue;
    const graphics::Point p = e.PositionIn(z.get());
    if (!(p.Y >= 0 && p.Y < z->Lage().Height))
      continue;
    if (std::abs(p.X - g.NameColumnWidth()) > kGriffzone)
      continue;
    // The capture comes before any state is set: if it is refused, no drag begins.
    if (!eingabe->Fange(&g, e.ZeigerId))
      return;
    g.teiler_.aktiv = true;
    g.teiler_.zeiger = e.ZeigerId;
    // Measured against the grid and not the row, because TeilerZug() does the same and both
    // positions need one origin.
    g.teiler_.startX = e.PositionIn(&g).X;
    g.teiler_.startBreite = g.NameColumnWidth();
    e.Handled = true;
    return;
  }
}

void PropertyGrid::TeilerZug(VelmorObject& s, PointerEventArgs& e) {
  PropertyGrid& g = Ra(s);
  if (!g.teiler_.aktiv || e.ZeigerId != g.teiler_.zeiger)
    return;
  const double x = e.PositionIn(&g).X;
  // Start width plus the whole distance, not step by step, so hitting a limit on the way leaves no
  // offset: width 140 and a move from x 150 to 180 give 170. The inner max keeps the upper limit
  // from falling below kMinSpalte in a narrow grid; the lower limit comes from Coerce.
  g.SetNameColumnWidth(std::min(g.teiler_.startBreite + (x - g.teiler_.startX),
                                std::max(g.Lage().Width - kMinSpalte, kMinSpalte)));
  e.Handled = true;
}

void PropertyGrid::TeilerLos(VelmorObject& s, PointerEventArgs& e) {
  PropertyGrid& g = Ra(s);
  if (!g.teiler_.aktiv || e.ZeigerId != g.teiler_.zeiger)
    return;
  // Cleared before the capture is released, so TeilerVerloren() finds no drag to end if the
  // release reports a lost capture.
  g.teiler_.aktiv = false;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&g))
    eingabe->GibFrei(&g, e.ZeigerId);
  e.Handled = true;
}

void PropertyGrid::TeilerVerloren(VelmorObject& s, PointerEventArgs& e) {
  PropertyGrid& g = Ra(s);
  // When the capture is lost the drag simply ends, and the width reached so far stays.
  if (g.teiler_.aktiv && e.ZeigerId == g.teiler_.zeiger)
    g.teiler_.aktiv = false;
}

}  // namespace velmor::ui
