/*
 * Connects control classes to their accessibility peers by storing a factory lambda in a static
 * hook of each class it covers. TrageEin runs the group functions once per process; from then on a
 * call to a hook reaches its lambda, which passes the control to the Peer template and gets a new
 * peer back as Ref<AutomationPeer>. Usually the class of the hook settles the peer type, but
 * buttons and docking parts also receive a kind, and split buttons are told apart by their runtime
 * type. The hooks are the shared state here: an assignment replaces the slot, and only the docking
 * hook keeps its earlier value as a fallback.
 */
#include "ui/accessibility/peers/Steuerelementpeers.h"

#include <memory>
#include <mutex>

#include "ui/accessibility/peers/Aufklapppeers.h"
#include "ui/accessibility/peers/Bereichspeers.h"
#include "ui/accessibility/peers/Bildlaufpeer.h"
#include "ui/accessibility/peers/Chippeers.h"
#include "ui/accessibility/peers/Diagrammpeers.h"
#include "ui/accessibility/peers/Dockpeers.h"
#include "ui/accessibility/peers/Gitterpeers.h"
#include "ui/accessibility/peers/Kalenderpeers.h"
#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/Listenpeers.h"
#include "ui/accessibility/peers/Textpeers.h"
#include "ui/accessibility/peers/Waehlerpeers.h"
#include "ui/accessibility/peers/Walzenpeers.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/Stepper.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/colour/ColorPicker.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/controls/diagram/DiagramSurface.h"
#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/dialogs/WizardStepItem.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/Chip.h"
#include "ui/controls/items/ChipGroup.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Schliessknopf.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/items/SegmentedControl.h"
#include "ui/controls/items/SegmentedControlItem.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/pickers/DatePicker.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/pickers/TimePicker.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/controls/propertygrid/PropertyGrid.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// Builds a P around a control and returns it as the base type. E is normally deduced from the
// argument; naming it, as in Peer<RangeBaseAutomationPeer, RangeBase>(s), first turns the control
// into a reference to that base, so the constructor of P receives a RangeBase pointer. What is
// handed over is a plain address, not a share in the ownership of the control.
template <class P, class E>
Ref<AutomationPeer> Peer(E& element) {
  // Comes before the construction, so that the type of P is set up by the time its first object
  // exists.
  P::KlassenTyp().StelleInitialisiert();
  // The peer has to be owned by a shared_ptr: the text peers hand themselves out as patterns
  // through shared_from_this, which fails for an object on the stack or behind a raw pointer.
  return std::make_shared<P>(&element);
}

void Knoepfe() {
  ButtonBase::PeerHaken() = [](ButtonBase& knopf, Knopfpeer art) -> Ref<AutomationPeer> {
    // The casts rest on art alone, without a check of the runtime type, so the caller of the hook
    // must pass a kind that fits knopf. With no default label, a compiler that warns about
    // unhandled enumerators points here when Knopfpeer grows.
    switch (art) {
      case Knopfpeer::ToggleButton:
        return Peer<ToggleButtonAutomationPeer>(static_cast<ToggleButton&>(knopf));
      case Knopfpeer::RadioButton:
        return Peer<RadioButtonAutomationPeer>(static_cast<RadioButton&>(knopf));
      case Knopfpeer::HyperlinkButton:
        return Peer<HyperlinkButtonAutomationPeer>(static_cast<HyperlinkButton&>(knopf));
      // Leaves the switch for the return below it, which also takes any value without a case, so
      // the lambda yields a peer on every path.
      case Knopfpeer::ButtonBase:
        break;
    }
    return Peer<ButtonBaseAutomationPeer>(knopf);
  };
  DropDownButton::PeerHaken() = [](DropDownButton& knopf) {
    return Peer<DropDownButtonAutomationPeer>(knopf);
  };
  SplitButton::PeerHaken() = [](SplitButton& knopf) -> Ref<AutomationPeer> {
    // A ToggleSplitButton arrives through this same hook, so the runtime type decides. The
    // narrower type must be tested first; with the general return ahead of it, a ToggleSplitButton
    // would get the plain SplitButton peer.
    if (knopf.TypVon().IstEin(ToggleSplitButton::KlassenTyp()))
      return Peer<ToggleSplitButtonAutomationPeer>(static_cast<ToggleSplitButton&>(knopf));
    return Peer<SplitButtonAutomationPeer>(knopf);
  };
  Farbknopf::PeerHaken() = [](Farbknopf& knopf) { return Peer<ColorPickerAutomationPeer>(knopf); };
  Menu::PeerHaken() = [](Menu& menue) { return Peer<MenuAutomationPeer>(menue); };
  MenuItem::PeerHaken() = [](MenuItem& eintrag) { return Peer<MenuItemAutomationPeer>(eintrag); };
}

void Rollbereiche() {
  ScrollViewer::PeerHaken() = [](ScrollViewer& s) { return Peer<ScrollViewerAutomationPeer>(s); };
}

void Listen() {
  Selector::PeerHaken() = [](Selector& liste) { return Peer<SelectorAutomationPeer>(liste); };
  ComboBox::PeerHaken() = [](ComboBox& feld) { return Peer<ComboBoxAutomationPeer>(feld); };
  TabControl::PeerHaken() = [](TabControl& reiter) { return Peer<TabControlAutomationPeer>(reiter); };
  ListBoxItem::PeerHaken() = [](ListBoxItem& eintrag) {
    // Deduction would make E a ListBoxItem. Naming UIElement hands the peer a pointer to the
    // general element type instead.
    return Peer<SelectorItemAutomationPeer, UIElement>(eintrag);
  };
  TabItem::PeerHaken() = [](TabItem& reiter) { return Peer<TabItemAutomationPeer>(reiter); };
  ChipGroup::PeerHaken() = [](ChipGroup& gruppe) { return Peer<ChipGroupAutomationPeer>(gruppe); };
  Chip::PeerHaken() = [](Chip& chip) { return Peer<ChipAutomationPeer>(chip); };
  Schliessknopf::PeerHaken() = [](Schliessknopf& knopf) { return Peer<SchliessknopfAutomationPeer>(knopf); };
  SegmentedControl::PeerHaken() = [](SegmentedControl& feld) {
    return Peer<SegmentedControlAutomationPeer>(feld);
  };
  SegmentedControlItem::PeerHaken() = [](SegmentedControlItem& segment) {
    return Peer<SegmentedControlItemAutomationPeer>(segment);
  };
}

// An entry pairs the parameter type of the lambda with the class whose slot it fills, so Peer can
// deduce E and no cast is needed. A new control in this group follows the same pattern; its peer
// class needs a constructor that takes a pointer to the control.
void Bereiche() {
  // The slot of RangeBase is reached through Peerfabrik, unlike the PeerHaken of its neighbours.
  RangeBase::Peerfabrik() = [](RangeBase& b) { return Peer<RangeBaseAutomationPeer>(b); };
  // Stepper has a slot of its own but shares the peer class of RangeBase, hence the explicit
  // second template argument.
  Stepper::PeerHaken() = [](Stepper& s) { return Peer<RangeBaseAutomationPeer, RangeBase>(s); };
  ProgressBar::PeerHaken() = [](ProgressBar& b) { return Peer<ProgressBarAutomationPeer>(b); };
  ProgressRing::PeerHaken() = [](ProgressRing& r) { return Peer<ProgressRingAutomationPeer>(r); };
  NumericUpDown::PeerHaken() = [](NumericUpDown& n) { return Peer<NumericUpDownAutomationPeer>(n); };
  RatingBar::PeerHaken() = [](RatingBar& r) { return Peer<RatingBarAutomationPeer>(r); };
  RangeSlider::PeerHaken() = [](RangeSlider& r) { return Peer<RangeSliderAutomationPeer>(r); };
  BereichsGriff::PeerHaken() = [](BereichsGriff& g) { return Peer<BereichsGriffAutomationPeer>(g); };
  ButtonSpinner::PeerHaken() = [](ButtonSpinner& s) { return Peer<ButtonSpinnerAutomationPeer>(s); };
  DomainUpDown::PeerHaken() = [](DomainUpDown& d) { return Peer<DomainUpDownAutomationPeer>(d); };
  ColorSlider::PeerHaken() = [](ColorSlider& r) { return Peer<ColorSliderAutomationPeer>(r); };
  ColorSpectrum::PeerHaken() = [](ColorSpectrum& f) { return Peer<ColorSpectrumAutomationPeer>(f); };
  ColorView::PeerHaken() = [](ColorView& v) { return Peer<ColorViewAutomationPeer>(v); };
  Segmentfeld::PeerHaken() = [](Segmentfeld& s) { return Peer<SegmentfeldPeer>(s); };
  Segmentzelle::PeerHaken() = [](Segmentzelle& z) { return Peer<SegmentzellePeer>(z); };
  GridSplitter::PeerHaken() = [](GridSplitter& g) { return Peer<GridSplitterAutomationPeer>(g); };
  Splitter::PeerHaken() = [](Splitter& s) { return Peer<SplitterAutomationPeer>(s); };
}

// Masked fields have no entry of their own here. TextBoxAutomationPeer serves them too and looks
// at the runtime type of its field where they behave differently.
void Texte() {
  TextBox::PeerHaken() = [](TextBox& f) { return Peer<TextBoxAutomationPeer>(f); };
  PasswordBox::PeerHaken() = [](PasswordBox& f) { return Peer<PasswordBoxAutomationPeer>(f); };
  CodeEditor::PeerHaken() = [](CodeEditor& e) { return Peer<CodeEditorAutomationPeer>(e); };
  TerminalView::PeerHaken() = [](TerminalView& t) { return Peer<TerminalViewAutomationPeer>(t); };
  SelectableTextBlock::PeerHaken() = [](SelectableTextBlock& b) {
    return Peer<SelectableTextBlockAutomationPeer>(b);
  };
}

void Waehler() {
  DatePicker::PeerHaken() = [](DatePicker& w) { return Peer<DatePickerAutomationPeer>(w); };
  DateTimePicker::PeerHaken() = [](DateTimePicker& w) { return Peer<DateTimePickerAutomationPeer>(w); };
  TimePicker::PeerHaken() = [](TimePicker& w) { return Peer<TimePickerAutomationPeer>(w); };
}

void Kalender() {
  Calendar::PeerHaken() = [](Calendar& k) { return Peer<CalendarAutomationPeer>(k); };
  // This hook is declared for UIElement, not for Kalendergitter, so the peer is built from a
  // UIElement pointer and the lambda must not assume more about g.
  Kalendergitter::PeerHaken() = [](UIElement& g) { return Peer<KalendergitterPeer>(g); };
  Kalenderzeile::PeerHaken() = [](Kalenderzeile& z) { return Peer<KalenderzeilePeer>(z); };
  Kalenderkopf::PeerHaken() = [](Kalenderkopf& k) { return Peer<KalenderkopfPeer>(k); };
  Kalenderknopf::PeerHaken() = [](Kalenderknopf& k) { return Peer<KalenderknopfPeer>(k); };
  CalendarDayButton::PeerHaken() = [](CalendarDayButton& t) {
    return Peer<CalendarDayButtonAutomationPeer>(t);
  };
  CalendarButton::PeerHaken() = [](CalendarButton& z) { return Peer<CalendarButtonAutomationPeer>(z); };
}

void Klappen() {
  Expander::PeerHaken() = [](Expander& e) { return Peer<ExpanderAutomationPeer>(e); };
  GroupBox::PeerHaken() = [](GroupBox& g) { return Peer<GroupBoxAutomationPeer>(g); };
  AutoCompleteBox::PeerHaken() = [](AutoCompleteBox& f) { return Peer<AutoCompleteBoxAutomationPeer>(f); };
  SearchBox::PeerHaken() = [](SearchBox& f) { return Peer<SearchBoxAutomationPeer>(f); };
  PropertyGrid::PeerHaken() = [](PropertyGrid& r) { return Peer<PropertyGridAutomationPeer>(r); };
  PropertyGridCategory::PeerHaken() = [](PropertyGridCategory& k) {
    return Peer<PropertyGridCategoryAutomationPeer>(k);
  };
}

void Diagramme() {
  DiagramSurface::PeerHaken() = [](DiagramSurface& f) { return Peer<DiagramSurfaceAutomationPeer>(f); };
  DiagramNode::PeerHaken() = [](DiagramNode& k) { return Peer<DiagramNodeAutomationPeer>(k); };
}

void Andocken() {
  Wizard::PeerHaken() = [](Wizard& w) { return Peer<WizardAutomationPeer>(w); };
  WizardSchrittliste::PeerHaken() = [](WizardSchrittliste& l) {
    return Peer<WizardStepListAutomationPeer>(l);
  };
  WizardStepItem::PeerHaken() = [](WizardStepItem& s) { return Peer<WizardStepItemAutomationPeer>(s); };
  // Der Reiter am Rand bringt seinen Peer selbst mit.
  auto vorher = Dockverwaltung::PeerHaken();
  // Captures the previous hook by value, read before this assignment overwrites the slot. A
  // reference to the slot would see the new lambda and call itself without end. Running the
  // registration twice would wrap this lambda around its own earlier copy, which the once flag in
  // TrageEin prevents after a successful run.
  Dockverwaltung::PeerHaken() = [vorher](UIElement& e, Dockpeer art) -> Ref<AutomationPeer> {
    // Kind and runtime type must agree before a docking peer is built. If art is Teiler but e is
    // not a DockSplitter, the case breaks and the request goes on to the previous hook with the
    // same arguments.
    switch (art) {
      case Dockpeer::Teiler:
        // e is only known to be a UIElement, so this test is what makes the static_cast below
        // valid. The other cases guard their casts in the same way.
        if (e.TypVon().IstEin(DockSplitter::KlassenTyp()))
          return Peer<DockSplitterAutomationPeer>(static_cast<DockSplitter&>(e));
        break;
      case Dockpeer::Gruppe:
        if (e.TypVon().IstEin(DockTabGroup::KlassenTyp()))
          return Peer<DockTabGroupAutomationPeer>(static_cast<DockTabGroup&>(e));
        break;
      case Dockpeer::Reiter:
        if (e.TypVon().IstEin(DockTabHeader::KlassenTyp()))
          return Peer<DockTabHeaderAutomationPeer>(static_cast<DockTabHeader&>(e));
        break;
      case Dockpeer::Inhalt:
        if (e.TypVon().IstEin(DockContent::KlassenTyp()))
          return Peer<DockContentAutomationPeer>(static_cast<DockContent&>(e));
        break;
      // Goes straight to the previous hook, whatever the type of e.
      case Dockpeer::RandReiter:
        break;
    }
    // The slot may have been empty at registration. Then the result is a null Ref, so callers of
    // this hook have to cope with getting no peer, unlike callers of the button hook.
    return vorher ? vorher(e, art) : nullptr;
  };
}

}  // namespace

void Steuerelementpeers::TrageEin() {
  static std::once_flag einmal;
  // Threads that call at the same time wait here until the running registration has finished, so
  // none of them returns to half-filled hooks. If the lambda throws, the flag stays unset and the
  // next call starts again from the first group.
  std::call_once(einmal, [] {
    Knoepfe();
    Rollbereiche();
    Listen();
    Bereiche();
    Texte();
    // Gitterpeers and, at the end, WalzePeer bring their own registration function. Calling both
    // inside the lambda puts them under the same once flag as the local groups.
    Gitterpeers::TrageEin();
    Kalender();
    Waehler();
    Klappen();
    Andocken();
    Diagramme();
    WalzePeer::TrageEin();
  });
}

}  // namespace velmor::ui
