/*
 * Keeps the entries of a ribbon group, sizes its buttons by stage and lays them out in columns. A
 * change to the collection calls back into the group, which adopts entries without a parent,
 * passes the stage's size to the buttons and requests a new measure. items_ holds the entries in
 * order, direkt_ those that are currently visual children of the group, and versteckt_ those it
 * has hidden itself. Opening the collapsed group moves the entries from direkt_ into the popup
 * panel, and closing moves them back. Measure and arrange both derive their columns from Spalten,
 * so they agree as long as the state does not change in between.
 */
#include "ui/controls/commandbars/RibbonGroup.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Panel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// The header declares these instantiations extern, so this is where their code is generated for
// the users of the header.
template class VelmorProperty<RibbonGroupStufe>;
template class Wertspeicher<RibbonGroupStufe>;

namespace {

PinselRef Vollfarbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Created on first use and then shared by all groups.
const PinselRef& Klappflaeche() {
  static const PinselRef p = Vollfarbe(0xFA, 0xFA, 0xFA);
  return p;
}

const PinselRef& Klapprand() {
  static const PinselRef p = Vollfarbe(0xC8, 0xC8, 0xC8);
  return p;
}

}  // namespace

// ---- Sammlung ----

void RibbonItemCollection::Insert(std::int32_t index, const Ref<UIElement>& element) {
  // The checks stand before the insertion, so a throw leaves the list as it was.
  gruppe_.PruefeZugriff();
  if (!element)
    throw base::ArgumentNullFehler("item");
  PruefeIndex(index, true);
  liste_.insert(liste_.begin() + index, element);
  gruppe_.EintraegeGeaendert();
}

void RibbonItemCollection::RemoveAt(std::int32_t index) {
  gruppe_.PruefeZugriff();
  // Held as a Ref of its own, because erase may drop the last other reference before Entferne has
  // finished with the element.
  const Ref<UIElement> element = Item(index);
  liste_.erase(liste_.begin() + index);
  gruppe_.Entferne(*element);
  gruppe_.EintraegeGeaendert();
}

void RibbonItemCollection::Clear() {
  gruppe_.PruefeZugriff();
  // The entries move into a local list first. Callbacks raised by Entferne then see an already
  // empty collection and cannot disturb the loop.
  const std::vector<Ref<UIElement>> alt = std::move(liste_);
  liste_.clear();
  for (const Ref<UIElement>& e : alt)
    gruppe_.Entferne(*e);
  gruppe_.EintraegeGeaendert();
}

// ---- Gruppe ----

const Typ& RibbonGroup::KlassenTyp() {
  static const Typ typ("RibbonGroup", &Control::KlassenTyp(), &RibbonGroup::Einrichten);
  return typ;
}

void RibbonGroup::Einrichten() {
  TextElement::Bereite();
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  HeaderProperty = VelmorProperty<>::Register<RibbonGroup, std::optional<std::string>>(
      "Header",
      PropertyMetadata<std::optional<std::string>>{
          .Changed = [](VelmorObject& o, const std::optional<std::string>&,
                        const std::optional<std::string>&) { static_cast<RibbonGroup&>(o).TitelGesetzt(); }});
  // The stages run from 0 to 3, so a cast value of 4 fails the validation.
  StufeProperty = VelmorProperty<>::Register<RibbonGroup, RibbonGroupStufe>(
      "Stufe", PropertyMetadata<RibbonGroupStufe>{
                   .Changed = [](VelmorObject& o, const RibbonGroupStufe&,
                                 const RibbonGroupStufe&) { static_cast<RibbonGroup&>(o).StufeGeaendert(); },
                   .Validate = [](const RibbonGroupStufe& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  IsDropDownOpenProperty = VelmorProperty<>::Register<RibbonGroup, bool>(
      "IsDropDownOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<RibbonGroup&>(o).KlappeGeaendert(neu);
      }});
}

RibbonGroup::RibbonGroup() {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName(std::string());

  kopf_ = Neu<TextBlock>();
  kopf_->SetHorizontalAlignment(HorizontalAlignment::Center);
  kopf_->SetOpacity(0.75);

  klappknopf_ = Neu<RibbonButton>();
  klappknopf_->SetSize(RibbonItemSize::Large);
  // Über den Elter, nicht über this: der Knopf kann die Gruppe überleben.
  klappknopf_->AddHandler(ButtonBase::ClickEvent, [](VelmorObject& knopf, RoutedEventArgs&) {
    // The button becomes a child of the group only in NachDemBau. Before that it has no parent and
    // a click does nothing.
    const Ref<Visual> eltern = static_cast<Visual&>(knopf).VisualParent();
    if (eltern && eltern->TypVon().IstEin(RibbonGroup::KlassenTyp())) {
      auto& gruppe = static_cast<RibbonGroup&>(*eltern);
      gruppe.SetIsDropDownOpen(!gruppe.IsDropDownOpen());
    }
  });

  popupfeld_ = Neu<StackPanel>();
  popupfeld_->SetOrientation(ui::Orientation::Horizontal);
  auto rahmen = Neu<Border>();
  rahmen->SetPadding(Thickness{4, 4, 4, 4});
  rahmen->SetBackground(Klappflaeche());
  rahmen->SetBorderBrush(Klapprand());
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  rahmen->SetChild(popupfeld_);

  popup_ = Neu<ui::Popup>();
  popup_->SetStaysOpen(false);
  popup_->SetPlacement(PlacementMode::Bottom);
  popup_->SetPlacementTarget(klappknopf_);
  popup_->SetChild(rahmen);
  // The popup can also close by itself. Setting the property then runs KlappeGeaendert, which
  // brings the entries back. The query avoids a second round when the property was what closed the
  // popup.
  popupAbo_ = popup_->Closed().Abonniere([this](ui::Popup&) {
    if (IsDropDownOpen())
      SetIsDropDownOpen(false);
  });

  // Writes to the header text and the drop-down button, so both must exist by now.
  TitelGesetzt();
}

void RibbonGroup::NachDemBau() {
  Control::NachDemBau();
  AddVisualChild(kopf_);
  AddVisualChild(klappknopf_);
  AddVisualChild(popup_);
}

RibbonGroup::~RibbonGroup() = default;

bool RibbonGroup::DirektGehalten(const UIElement* element) const noexcept {
  return std::any_of(direkt_.begin(), direkt_.end(),
                     [element](const Ref<UIElement>& e) { return e.get() == element; });
}

// An entry in direkt_ and its place as a visual child belong together. Callers check beforehand
// that the element is not yet held and has no parent.
void RibbonGroup::NimmDirekt(const Ref<UIElement>& element) {
  direkt_.push_back(element);
  AddVisualChild(element);
}

void RibbonGroup::Verberge(UIElement& element, bool verbergen) {
  const auto i = std::find(versteckt_.begin(), versteckt_.end(), &element);
  // Nothing happens if the element is already in the wanted state, so MeasureOverride can call
  // this on every pass without setting values again.
  if (verbergen == (i != versteckt_.end()))
    return;
  if (verbergen) {
    versteckt_.push_back(&element);
    // Set at the Theme level, so a local Visibility of the application is not overwritten, and the
    // later ClearValue removes only what was set here.
    element.SetValue(Visual::VisibilityProperty, Visibility::Hidden, Vorrang::Theme);
  } else {
    versteckt_.erase(i);
    element.ClearValue(Visual::VisibilityProperty, Vorrang::Theme);
  }
}

void RibbonGroup::SetEinzeilig(bool einzeilig) {
  if (einzeilig == einzeilig_)
    return;
  einzeilig_ = einzeilig;
  kopf_->SetVisibility(einzeilig ? Visibility::Collapsed : Visibility::Visible);
  // The same stage means other button sizes in the single-line form, so the entries are sized
  // again.
  StufeGeaendert();
}

void RibbonGroup::TitelGesetzt() {
  const std::optional<std::string> kopf = Header();
  kopf_->SetText(kopf.value_or(std::string()));
  // The optional itself is passed on: without a header the button gets no label rather than an
  // empty one.
  klappknopf_->SetLabel(kopf);
  AutomationDaten().SetName(kopf.value_or(std::string()));
}

void RibbonGroup::StufeGeaendert() {
  const RibbonGroupStufe stufe = Stufe();
  RibbonItemSize groesse;
  // On a single line no button gets Large: stage Gross gives Medium, and Mittel, Klein and
  // Zugeklappt give Small.
  if (einzeilig_)
    groesse = stufe == RibbonGroupStufe::Gross ? RibbonItemSize::Medium : RibbonItemSize::Small;
  else if (stufe == RibbonGroupStufe::Mittel)
    groesse = RibbonItemSize::Medium;
  else if (stufe == RibbonGroupStufe::Klein)
    groesse = RibbonItemSize::Small;
  else
    groesse = RibbonItemSize::Large;  // Gross, und zugeklappt gross im Popup
  // Only the two exact classes are resized; subclasses and other elements keep their own size. The
  // comparison leaves buttons alone that already fit.
  for (const Ref<UIElement>& e : items_)
    if (IstGenauRibbonKnopf(e.get()) && RibbonKnopfgroesse(*e) != groesse)
      SetzeRibbonKnopfgroesse(*e, groesse);
  // With the entries in the popup, leaving the collapsed stage must bring them back. Closing does
  // so through KlappeGeaendert, which calls this method again; by then the property is false and
  // the recursion ends.
  if (stufe != RibbonGroupStufe::Zugeklappt && IsDropDownOpen())
    SetIsDropDownOpen(false);
  InvalidateMeasure();
}

void RibbonGroup::EintraegeGeaendert() {
  // Die Liste kann sich in einem Rückruf ändern; über einen Stand laufen.
  const std::vector<Ref<UIElement>> stand(items_.begin(), items_.end());
  // An entry whose parent is elsewhere stays in the collection but is not adopted, so it takes no
  // part in the layout.
  for (const Ref<UIElement>& e : stand)
    if (!e->VisualParent() && !DirektGehalten(e.get()))
      NimmDirekt(e);
  // The first entry lends its icon to the drop-down button, but only a text: an element can stand
  // in just one place.
  if (!items_.Empty() && &items_[0]->TypVon() == &RibbonButton::KlassenTyp()) {
    const Ref<VelmorObject> symbol = static_cast<RibbonButton&>(*items_[0]).Icon();
    if (const std::string* text = Zeichenkette::TextVon(symbol.get()))
      klappknopf_->SetIcon(*text);
  }
  StufeGeaendert();
}

void RibbonGroup::Entferne(UIElement& element) {
  const auto i = std::find_if(direkt_.begin(), direkt_.end(),
                              [&element](const Ref<UIElement>& e) { return e.get() == &element; });
  const Ref<UIElement> halter = std::static_pointer_cast<UIElement>(element.shared_from_this());
  // versteckt_ holds raw pointers, so the entry has to leave it before the group lets go of it. It
  // would also stay hidden in its next place.
  Verberge(element, false);
  if (i != direkt_.end()) {
    direkt_.erase(i);
    RemoveVisualChild(halter);
  }
  // While the popup is open the entry sits in its panel instead of in direkt_, so both places are
  // checked.
  if (element.VisualParent().get() == popupfeld_.get())
    popupfeld_->Children().Remove(halter);
  InvalidateMeasure();
}

void RibbonGroup::KlappeGeaendert(bool offen) {
  if (offen && Stufe() == RibbonGroupStufe::Zugeklappt) {
    // direkt_ is emptied first, so the entries no longer count as directly held while they move.
    // Each one is shown again and leaves the group before the panel takes it, since an element has
    // only one parent.
    const std::vector<Ref<UIElement>> weg = std::move(direkt_);
    direkt_.clear();
    for (const Ref<UIElement>& e : weg) {
      Verberge(*e, false);
      RemoveVisualChild(e);
      popupfeld_->Children().Add(e);
    }
    InvalidateMeasure();
    popup_->SetIsOpen(true);
    return;
  }
  // Opening in a stage other than Zugeklappt also ends up here. The popup stays closed, and
  // StufeGeaendert below sets the property back to false.
  popup_->SetIsOpen(false);
  // Walks items_ rather than the panel, so the entries return in the order of the collection.
  for (const Ref<UIElement>& e : items_) {
    if (e->VisualParent().get() == popupfeld_.get())
      popupfeld_->Children().Remove(e);
    if (!DirektGehalten(e.get()) && !e->VisualParent())
      NimmDirekt(e);
  }
  StufeGeaendert();
}

std::vector<std::vector<UIElement*>> RibbonGroup::Spalten() const {
  std::vector<std::vector<UIElement*>> spalten;
  const bool gross = Stufe() == RibbonGroupStufe::Gross;
  for (const Ref<UIElement>& e : items_) {
    if (!DirektGehalten(e.get()) || e->Visibility() == Visibility::Collapsed)
      continue;
    // In stage Gross a ribbon button always starts a column. Large button, text, text, large
    // button gives three columns: the button, the two texts, the button.
    bool neu = einzeilig_ || (gross && IstRibbonKnopf(e.get()));
    if (!neu) {
      // A column is full at three entries, so five small ones are split into three and two.
      if (spalten.empty() || spalten.back().size() >= 3)
        neu = true;
      else {
        const UIElement* erster = spalten.back().front();
        // A large button fills its column alone, so the entry after it must not slip in below it.
        neu = IstRibbonKnopf(erster) && RibbonKnopfgroesse(*erster) == RibbonItemSize::Large;
      }
    }
    if (neu)
      spalten.emplace_back();
    spalten.back().push_back(e.get());
  }
  return spalten;
}

// Three small rows of 22 make 66, the same height as one large row, so full columns of either kind
// end level.
double RibbonGroup::Zeilenhoehe(const std::vector<UIElement*>& spalte) const {
  if (einzeilig_)
    return kZeilenhoehe;
  if (Stufe() == RibbonGroupStufe::Gross && spalte.size() == 1 && IstRibbonKnopf(spalte.front()))
    return kGrosseZeile;
  return kKleineZeile;
}

graphics::Size RibbonGroup::MeasureOverride(double, double) {
  kopf_->Measure(INFINITY, INFINITY);
  popup_->Measure(0, 0);
  // Zugeklappt liegen die Einträge ohne Platz in der Gruppe; verborgen (auf der Stufe Theme), damit
  // ihr Inhalt weder über den Klappknopf malt noch dessen Zeiger fängt.
  const bool zu = Stufe() == RibbonGroupStufe::Zugeklappt;
  // Undoes the hiding as well, so entries reappear on the first measure after the group leaves the
  // collapsed stage.
  for (const Ref<UIElement>& e : direkt_)
    Verberge(*e, zu);
  if (zu) {
    for (const Ref<UIElement>& e : direkt_)
      e->Measure(0, 0);
    // Set only on a real change, since this runs in every measure pass.
    if (klappknopf_->Visibility() != Visibility::Visible)
      klappknopf_->SetVisibility(Visibility::Visible);
    klappknopf_->Measure(INFINITY, Hoehe());
    // A button needing 40 is raised to 48, and with the margin of 4 on both sides the group is 56
    // wide.
    return {std::max(klappknopf_->Bedarf().Width, kKlappbreite) + 2 * kRand, Gesamthoehe()};
  }
  if (klappknopf_->Visibility() != Visibility::Collapsed)
    klappknopf_->SetVisibility(Visibility::Collapsed);
  klappknopf_->Measure(0, 0);
  const double zeile =
      einzeilig_ ? kZeilenhoehe : (Stufe() == RibbonGroupStufe::Gross ? kGrosseZeile : kKleineZeile);
  // Auch zusammengeklappte Einträge messen, damit kein Eintrag mit altem Messauftrag stehen bleibt.
  for (const Ref<UIElement>& e : direkt_)
    if (e->Visibility() == Visibility::Collapsed)
      e->Measure(0, 0);
  double summe = 0;
  for (const auto& spalte : Spalten()) {
    double breit = 0;
    for (UIElement* e : spalte) {
      e->Measure(INFINITY, zeile);
      breit = std::max(breit, e->Bedarf().Width);
    }
    // The gap is counted after the last column too, just as ArrangeOverride advances x.
    summe += breit + kSpaltenabstand;
  }
  const double kopf = einzeilig_ ? 0 : kopf_->Bedarf().Width;
  // Columns of 50 and 30 add up to 84 with their gaps and 92 with the margins. A header text 100
  // wide would win and make it 108.
  return {std::max(summe, kopf) + 2 * kRand, Gesamthoehe()};
}

graphics::Size RibbonGroup::ArrangeOverride(double breite, double hoehe) {
  kopf_->Arrange(0, kEintragshoehe, breite, kKopfhoehe);
  popup_->Arrange(0, 0, 0, 0);
  if (Stufe() == RibbonGroupStufe::Zugeklappt) {
    for (const Ref<UIElement>& e : direkt_)
      e->Arrange(0, 0, 0, 0);
    // The lower bound of 0 keeps the width from going negative when the group gets less than its
    // two margins.
    klappknopf_->Arrange(kRand, 0, std::max(breite - 2 * kRand, 0.0), Hoehe());
    return {breite, hoehe};
  }
  // Parts that are not shown get an empty area, so none keeps its place from an earlier stage.
  klappknopf_->Arrange(0, 0, 0, 0);
  for (const Ref<UIElement>& e : direkt_)
    if (e->Visibility() == Visibility::Collapsed)
      e->Arrange(0, 0, 0, 0);
  double x = kRand;
  for (const auto& spalte : Spalten()) {
    double breit = 0;
    for (UIElement* e : spalte)
      breit = std::max(breit, e->Bedarf().Width);
    const double zeile = Zeilenhoehe(spalte);
    double y = 0;
    for (UIElement* e : spalte) {
      // Each entry gets the width of the widest in its column. Small rows start at y 0, 22 and 44;
      // after a first column 50 wide the next begins at x 56.
      e->Arrange(x, y, breit, zeile);
      y += zeile;
    }
    x += breit + kSpaltenabstand;
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
