/*
 * Keeps the ticks of a group of chips in step with a selection model. A switched chip comes in
 * through ChipGeschaltet or ChipGesetzt, Stelle carries the wish to the model, and Gleiche writes
 * the model's answer back, so a refused change is undone on the chip. Changes that begin in the
 * model take the same way back through OnSelectionChanged. The focus runs beside this: arrow keys
 * move it between chips, and gemerkt_ lets OnItemsChanged hand it on when the chip that last had
 * it is taken out.
 */
#include "ui/controls/items/ChipGroup.h"

#include <cmath>

#include "base/Fehler.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/items/Auswahlknopfgruppe.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/Chipreihe.h"
#include "ui/controls/items/ListBox.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// One template serves all groups; its factory builds a new panel on each call, so no two groups
// share a Chipreihe.
const ItemsPanelTemplateRef& Reihenvorlage() {
  static const ItemsPanelTemplateRef vorlage =
      std::make_shared<ItemsPanelTemplate>([]() -> Ref<Panel> { return Neu<Chipreihe>(); });
  return vorlage;
}

// The panel keeps no copy of spacing or line mode but asks its owner while measuring, so a new
// measure is enough. Before the template is applied there may be no host, and then there is
// nothing to mark.
void MarkiereHost(VelmorObject& o) {
  if (const Ref<Panel>& host = static_cast<ChipGroup&>(o).Host())
    host->InvalidateMeasure();
}

}  // namespace

// Einrichten calls KlassenTyp() itself, so it must not run while this static is still being built:
// entering the initialisation of a local static again is undefined behaviour.
const Typ& ChipGroup::KlassenTyp() {
  static const Typ typ("ChipGroup", &Selector::KlassenTyp(), &ChipGroup::Einrichten);
  return typ;
}

void ChipGroup::Einrichten() {
  SelectionModeProperty = VelmorProperty<>::Register<ChipGroup, ui::SelectionMode>(
      "SelectionMode",
      PropertyMetadata<ui::SelectionMode>{
          .Changed = [](VelmorObject& o, const ui::SelectionMode&,
                        const ui::SelectionMode& neu) { static_cast<ChipGroup&>(o).ModusGewechselt(neu); },
          .Validate = [](const ui::SelectionMode& m) { return static_cast<std::uint8_t>(m) <= 2; }});
  IsSelectionRequiredProperty =
      VelmorProperty<>::Register<ChipGroup, bool>("IsSelectionRequired", PropertyMetadata<bool>{});
  IsSingleLineProperty = VelmorProperty<>::Register<ChipGroup, bool>(
      "IsSingleLine",
      PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) { MarkiereHost(o); }});
  ChipSpacingProperty = VelmorProperty<>::Register<ChipGroup, double>(
      "ChipSpacing", PropertyMetadata<double>{
                         .DefaultValue = Chipreihe::kStandardAbstand,
                         .Changed = [](VelmorObject& o, const double&, const double&) { MarkiereHost(o); },
                         .Coerce =
                             [](VelmorObject&, const double& w) {
                               // NaN, infinity and negative values become 0, larger ones are
                               // capped: -5 gives 0, 1500 gives 1000, but infinity gives 0 and not
                               // 1000.
                               if (!std::isfinite(w) || w < 0)
                                 return 0.0;
                               return w > kMaxAbstand ? kMaxAbstand : w;
                             }});
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<ChipGroup&>(s).FokusGesehen(e);
      }),
      true);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<ChipGroup&>(s).TasteRunter(e);
                                     }),
                                     false);
}

ChipGroup::Peerbauer& ChipGroup::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

ChipGroup::ChipGroup() {
  SetValue(ItemsPanelProperty, Reihenvorlage(), Vorrang::Theme);
  // Focusable without being a tab stop: the group can hold the focus itself, a case that
  // OnItemsChanged allows for.
  SetValue(FocusableProperty, true);
  SetValue(IsTabStopProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Optionsgruppe);
}

Ref<AutomationPeer> ChipGroup::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : ItemsControl::OnCreateAutomationPeer();
}

ControlTemplateRef ChipGroup::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ChipGroup>(
      [](ChipGroup&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

Ref<FrameworkElement> ChipGroup::Baue(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto bereich = k->Teil("PART_ScrollViewer", Neu<ScrollViewer>());
  bereich->SetVerticalScrollBarVisibility(ScrollBarVisibility::Disabled);
  // Whether chips wrap is decided in Chipreihe; this only lets a single line scroll sideways. The
  // binding names IsSingleLineProperty as its source, so that the bar follows a later change.
  k->Binde<ScrollBarVisibility>(
      bereich, ScrollViewer::HorizontalScrollBarVisibilityProperty,
      [](Control& c) {
        return static_cast<ChipGroup&>(c).IsSingleLine() ? ScrollBarVisibility::Auto
                                                         : ScrollBarVisibility::Disabled;
      },
      nullptr, IsSingleLineProperty);
  k->Binde(bereich, FrameworkElement::MarginProperty, Control::PaddingProperty);
  bereich->SetContent(ItemsControl::ElementPanel(k));
  return bereich;
}

// Compares the exact type: an object of a type derived from Chip does not count as its own
// container, although the other checks here use IstEin and accept it.
bool ChipGroup::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  return element && &element->TypVon() == &Chip::KlassenTyp();
}

Ref<UIElement> ChipGroup::GetContainerForItemOverride() {
  return Neu<Chip>();
}

void ChipGroup::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  if (!container.TypVon().IstEin(Chip::KlassenTyp()))
    return;
  auto& chip = static_cast<Chip&>(container);
  chip.SetIsCheckable(true);
  // Die Auswahl gilt: ein IsChecked, das der Chip vorher trug, wählt nichts.
  Gleiche(chip);
}

// The braces limit the mark to the write. ChipGesetzt ignores calls made under it; without it the
// write-back would be taken for a foreign change. Nachfuehren runs after the mark has been lifted.
void ChipGroup::Gleiche(Chip& chip) {
  {
    base::Vorlaeufig<bool> wache(syncing_, true);
    chip.SetValue(ToggleButton::IsCheckedProperty, std::optional<bool>(GetIsSelected(&chip)), Vorrang::Lokal);
  }
  chip.Nachfuehren();
}

void ChipGroup::OnSelectionChanged(SelectionChangedEventArgs&) {
  JederChip([this](Chip& chip) { Gleiche(chip); });
}

// Reaches only chips that are children of the host at this moment; a container prepared later gets
// its state from PrepareContainerForItemOverride. The local Ref keeps the panel alive while the
// steps run.
void ChipGroup::JederChip(const std::function<void(Chip&)>& schritt) {
  const Ref<Panel> host = Host();
  if (!host)
    return;
  const Visual::Standgriff kinder(*host);
  for (std::int32_t i = 0; i < kinder.Anzahl(); ++i)
    if (Visual* v = kinder.Kind(i); v && v->TypVon().IstEin(Chip::KlassenTyp()))
      schritt(static_cast<Chip&>(*v));
}

// Does nothing if the model already agrees. In Single mode Waehle is used in place of Fuege. With
// IsSelectionRequired the last choice stays: with two chosen, one can be removed, and the next
// attempt finds Zahl() at 1 and leaves the model alone.
void ChipGroup::Stelle(const ObjektRef& element, std::int32_t index, bool angekreuzt) {
  Auswahlmodell& modell = Modell();
  const bool gewaehlt = modell.IstGewaehlt(element);
  if (angekreuzt == gewaehlt)
    return;
  if (angekreuzt) {
    if (modell.Modus() == ui::SelectionMode::Single)
      modell.Waehle(element, index);
    else
      modell.Fuege(element);
  } else if (!(IsSelectionRequired() && modell.Zahl() <= 1)) {
    modell.Entferne(element);
  }
}

// The new state is the opposite of what the model holds, not of the chip's own IsChecked, which
// may lag behind. A chip that is not a container of this group has index -1 and is left untouched.
void ChipGroup::ChipGeschaltet(Chip& chip) {
  const std::int32_t index = Generator().IndexFromContainer(&chip);
  if (index < 0)
    return;
  const ObjektRef element = LiesElement(index);
  Stelle(element, index, !Modell().IstGewaehlt(element));
  Gleiche(chip);
}

// Here the wanted state is given, not toggled. Gleiche runs even for index -1 or a refused change,
// so the chip ends up showing the model's state.
void ChipGroup::ChipGesetzt(Chip& chip, bool angekreuzt) {
  if (syncing_)
    return;
  const std::int32_t index = Generator().IndexFromContainer(&chip);
  if (index >= 0)
    Stelle(LiesElement(index), index, angekreuzt);
  Gleiche(chip);
}

// The property keeps the value Extended while the model works with Multiple. The role depends on
// the mode too, and the constructor starts with the one used for Single.
void ChipGroup::ModusGewechselt(ui::SelectionMode modus) {
  Modell().SetModus(modus == ui::SelectionMode::Extended ? ui::SelectionMode::Multiple : modus);
  AutomationDaten().SetRolle(modus == ui::SelectionMode::Single ? AutomationRolle::Optionsgruppe
                                                                : AutomationRolle::Gruppe);
  JederChip([](Chip& chip) { chip.Nachfuehren(); });
}

void ChipGroup::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  auto* chip = dynamic_cast<Chip*>(e.Source.get());
  if (!chip || chip->Gruppe() != this)
    return;
  std::int32_t schritt = 0;
  switch (Schreibrichtung::Waagrecht(this, e.Key)) {
    case Key::Left:
    case Key::Up:
      schritt = -1;
      break;
    case Key::Right:
    case Key::Down:
      schritt = 1;
      break;
    default:
      return;
  }
  // The step is taken by item index, not by position on screen, so Up and Down also move by one
  // chip and not by one row.
  const std::int32_t index = Generator().IndexFromContainer(chip);
  if (index < 0)
    return;
  // At either end, or if the neighbour refuses the focus, the key stays unhandled and can be used
  // further out. A refusing neighbour is not skipped.
  const Ref<UIElement> ziel = Generator().ContainerFromIndex(index + schritt);
  if (ziel && ziel->Focus())
    e.Handled = true;
}

// Held weakly, so remembering a chip does not keep a removed one alive. Focus on something that is
// not a chip of this group leaves the memory as it was.
void ChipGroup::FokusGesehen(RoutedEventArgs& e) {
  auto* chip = dynamic_cast<Chip*>(e.Source.get());
  if (chip && chip->Gruppe() == this)
    gemerkt_ = std::static_pointer_cast<Chip>(chip->shared_from_this());
}

void ChipGroup::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  const Ref<Chip> gemerkt = gemerkt_.lock();
  if (!gemerkt || gemerkt->Gruppe() == this)
    return;
  // Nur wenn diese Änderung den gemerkten Chip nahm: eine Gruppe, die beim Start gefüllt oder im
  // Hintergrund neu geladen wird, zieht den Fokus nicht an sich.
  gemerkt_.reset();
  // Focus is passed on only if nobody holds it or the group itself does; if it has moved to
  // another element, it stays there. The memory is cleared by then, so a later change does not try
  // again.
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe)
    return;
  UIElement* fokus = eingabe->Fokus();
  if (fokus && fokus != this)
    return;
  // Only a removal names the place where the chip stood; for other changes, such as a reset, the
  // search starts at index 0.
  const bool entfernt = args.Action == NotifyCollectionChangedAction::Remove;
  Auswahlknopfgruppe::FokusNachEntfernen(*this, entfernt ? args.OldStartingIndex : 0);
}

}  // namespace velmor::ui
