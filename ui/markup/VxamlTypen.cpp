/*
 * Resolves the names found in markup against fixed tables: an element name to a new control, an
 * event name to a function that attaches a callback, and a property name to its registered
 * property. Classes and events share one table, built on first use and never changed afterwards,
 * while attached properties have their own. A name that is not found gives a null pointer and no
 * exception, so the caller decides what to report. Property and event pointers are read late,
 * because setting up the owning class is what fills them.
 */
#include "ui/markup/VxamlTypen.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textarten.h"
#include "ui/core/AdornerLayer.h"
#include "ui/core/Border.h"
#include "ui/core/Typ.h"
#include "ui/core/Werteleser.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/Layouttypen.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"
#include "ui/layout/WrapPanel.h"

namespace velmor::ui {

namespace {

// Both members are plain function pointers, so building the table neither creates a control nor
// asks a class for its type.
struct Klasse {
  const Typ& (*Beschreibung)();
  Ref<UIElement> (*Neu)();
};

template <class T>
Klasse Eintrag() {
  return {&T::KlassenTyp, [] { return Ref<UIElement>(::velmor::ui::Neu<T>()); }};
}

// Takes the address of the static event pointer, not its value, so the table can be built before
// the event exists. Calling the result attaches the callback and returns a second function that
// detaches it again.
template <class A>
VxamlTypen::Anhaenger Haenger(const RoutedEvent<A>* const* ereignis) {
  return [ereignis](UIElement& element, std::function<void()> feuer) -> std::function<void()> {
    // Sender and arguments are dropped; whatever the callback needs must already be captured in
    // feuer.
    RoutedEventHandler<A> handler([feuer = std::move(feuer)](VelmorObject&, A&) { feuer(); });
    element.AddHandler(static_cast<const RoutedEvent<>*>(*ereignis), handler);
    // The detach function holds the element only weakly: it does not keep the element alive, and
    // does nothing once the element is gone. shared_from_this requires an element already owned by
    // a shared pointer.
    Schwach<UIElement> schwach = std::static_pointer_cast<UIElement>(element.shared_from_this());
    return [schwach, handler, ereignis] {
      if (auto e = schwach.lock())
        e->RemoveHandler(static_cast<const RoutedEvent<>*>(*ereignis), handler);
    };
  };
}

struct Ereigniseintrag {
  const Typ& (*Beschreibung)();
  std::string_view Name;
  VxamlTypen::Anhaenger Anhaengen;
};

struct Tafel {
  // The transparent comparison lets find take a string_view without building a string first.
  std::map<std::string, Klasse, std::less<>> klassen;
  std::vector<Ereigniseintrag> ereignisse;
};

const Tafel& DieTafel() {
  static const Tafel tafel = [] {
    Tafel t;
    t.klassen.emplace("StackPanel", Eintrag<StackPanel>());
    t.klassen.emplace("WrapPanel", Eintrag<WrapPanel>());
    t.klassen.emplace("DockPanel", Eintrag<DockPanel>());
    t.klassen.emplace("Grid", Eintrag<Grid>());
    t.klassen.emplace("Canvas", Eintrag<Canvas>());
    t.klassen.emplace("UniformGrid", Eintrag<UniformGrid>());
    t.klassen.emplace("Border", Eintrag<Border>());
    // This class is created through its own factory function, so the entry is written out instead
    // of using Eintrag.
    t.klassen.emplace("AdornerDecorator", Klasse{&AdornerDecorator::KlassenTyp,
                                                 [] { return Ref<UIElement>(AdornerDecorator::Erzeuge()); }});
    t.klassen.emplace("TextBlock", Eintrag<TextBlock>());
    t.klassen.emplace("TextBox", Eintrag<TextBox>());
    t.klassen.emplace("Button", Eintrag<Button>());
    t.klassen.emplace("CheckBox", Eintrag<CheckBox>());
    t.klassen.emplace("ComboBox", Eintrag<ComboBox>());
    t.klassen.emplace("ComboBoxItem", Eintrag<ComboBoxItem>());
    t.klassen.emplace("ListBox", Eintrag<ListBox>());
    t.klassen.emplace("ListBoxItem", Eintrag<ListBoxItem>());

    // Die Zeiger der Ereignisse füllt die Einrichtung ihrer Klasse; gelesen wird erst beim Anhängen.
    t.ereignisse.push_back({&ButtonBase::KlassenTyp, "Click", Haenger(&ButtonBase::ClickEvent)});
    t.ereignisse.push_back({&ToggleButton::KlassenTyp, "Checked", Haenger(&ToggleButton::CheckedEvent)});
    t.ereignisse.push_back({&ToggleButton::KlassenTyp, "Unchecked", Haenger(&ToggleButton::UncheckedEvent)});
    t.ereignisse.push_back(
        {&TextBoxBase::KlassenTyp, "TextChanged", Haenger(&TextBoxBase::TextChangedEvent)});
    t.ereignisse.push_back(
        {&Selector::KlassenTyp, "SelectionChanged", Haenger(&Selector::SelectionChangedEvent)});

    return t;
  }();
  return tafel;
}

// Die angehängten Eigenschaften: ihre Zeiger werden erst nach der Einrichtung des Besitzers gelesen.
const VelmorProperty<>* AngehaengteEigenschaft(std::string_view besitzer, std::string_view name) {
  struct Zeile {
    std::string_view Besitzer, Name;
    const Typ& (*Beschreibung)();
    // A function rather than the pointer itself: the rows are built once, on the first lookup,
    // when other owners may not be set up yet, and a stored value would stay stale.
    const VelmorProperty<>* (*Lies)();
  };
  static const Zeile zeilen[] = {
      {"DockPanel", "Dock", &DockPanel::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(DockPanel::DockProperty); }},
      {"Grid", "Row", &Grid::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Grid::RowProperty); }},
      {"Grid", "Column", &Grid::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Grid::ColumnProperty); }},
      {"Grid", "RowSpan", &Grid::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Grid::RowSpanProperty); }},
      {"Grid", "ColumnSpan", &Grid::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Grid::ColumnSpanProperty); }},
      {"Canvas", "Left", &Canvas::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Canvas::LeftProperty); }},
      {"Canvas", "Top", &Canvas::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Canvas::TopProperty); }},
      {"Canvas", "Right", &Canvas::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Canvas::RightProperty); }},
      {"Canvas", "Bottom", &Canvas::KlassenTyp,
       [] { return static_cast<const VelmorProperty<>*>(Canvas::BottomProperty); }},
  };
  for (const auto& z : zeilen)
    if (z.Besitzer == besitzer && z.Name == name) {
      // Setup has to come before the read. For "Grid" and "Row", Grid is initialised first and
      // only then is RowProperty fetched.
      z.Beschreibung().StelleInitialisiert();
      return z.Lies();
    }
  return nullptr;
}

void MeldeAufzaehlungenAn() {
  // The static initialiser runs the registrations once; later calls pass straight through, so each
  // entry point can call this without knowing which comes first.
  static const bool einmal = [] {
    Werteleser::RegistriereAufzaehlung<Orientation>();
    Werteleser::RegistriereAufzaehlung<Dock>();
    Werteleser::RegistriereAufzaehlung<ScrollBarVisibility>();
    Werteleser::RegistriereAufzaehlung<TextWrapping>();
    Werteleser::RegistriereAufzaehlung<TextTrimming>();
    return true;
  }();
  (void)einmal;
}

}  // namespace

// Names match exactly, including case. "ToggleButton" gives null although it has events in the
// table, because only names listed under klassen can be created.
Ref<UIElement> VxamlTypen::Erzeuge(std::string_view name) {
  MeldeAufzaehlungenAn();
  const Tafel& t = DieTafel();
  const auto it = t.klassen.find(name);
  return it == t.klassen.end() ? nullptr : it->second.Neu();
}

// An event is listed once, at the class that declares it, and IstEin extends it to derived
// classes. The returned pointer refers into the static table and stays valid.
const VxamlTypen::Anhaenger* VxamlTypen::Ereignis(const Typ& klasse, std::string_view name) {
  for (const auto& e : DieTafel().ereignisse)
    if (e.Name == name && klasse.IstEin(e.Beschreibung()))
      return &e.Anhaengen;
  return nullptr;
}

const VelmorProperty<>* VxamlTypen::Angehaengt(std::string_view besitzer, std::string_view name) {
  MeldeAufzaehlungenAn();
  return AngehaengteEigenschaft(besitzer, name);
}

const VelmorProperty<>* VxamlTypen::Eigenschaft(const Typ& klasse, std::string_view name) {
  MeldeAufzaehlungenAn();
  const VelmorProperty<>* gefunden = nullptr;
  // The loop must run to the end: if two properties in the list share a name, stopping at the
  // first hit would return the wrong one.
  for (const VelmorProperty<>* p : VelmorProperty<>::Fuer(klasse))
    if (p->Name() == name)
      gefunden = p;  // die spätere, also die abgeleitete Klasse, gewinnt
  return gefunden;
}

}  // namespace velmor::ui
