/*
 * Builds the look of lists, trees, combo boxes, tabs, expanders, group boxes and menus, and enters
 * it into a theme as styles. One static object, created on first use, holds the shared trigger
 * lists, templates and styles; the accessors return references into it and Trage hands its styles
 * to the theme. Styles carry the templates, and a template's lambda runs a builder that assembles
 * an element tree. The builders bind properties to rules that read control state and theme
 * resources, with trigger properties naming the state a rule depends on. Because builders call the
 * accessors, no builder may run while the static object is still being constructed.
 */
#include "ui/theme/KlarListen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include "graphics/Brush.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Expander.h"
#include "ui/core/GroupBox.h"
#include "ui/core/HeaderedContentControl.h"
#include "ui/core/Popup.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarRand.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {

namespace {

using Farben = Klar::Farben;

// Unpacks a fixed trigger array into the trailing arguments of k.Binde, so several bindings can
// share one list: the seven pointers in EintragZustaende become seven separate arguments. Callers
// name T explicitly, which lets their lambda convert to Rechnung<T>, while N comes from the array.
// Leaving out uebergang passes null.
template <class T, std::size_t N>
void BindeAn(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
             const std::array<const VelmorProperty<>*, N>& ausloeser, VorlagenKontext::Rechnung<T> berechne,
             UebergangRef<T> uebergang = nullptr) {
  std::apply(
      [&](auto... quelle) {
        // Moving out of the captured parameters is fine because std::apply invokes this lambda
        // exactly once.
        k.Binde<T>(ziel, eigenschaft, std::move(berechne), std::move(uebergang), quelle...);
      },
      ausloeser);
}

PinselRef P(const Control& c, const RessourcenSchluessel<PinselRef>& schluessel) {
  return KlarVorlagen::Pinsel(c, schluessel);
}

// The type test has to come before the static_cast, since the rules using this also run on list
// and tree entries that are no ComboBoxItem. Those simply count as not highlighted.
bool Markiert(const Control& c) {
  return c.TypVon().IstEin(ComboBoxItem::KlassenTyp()) && static_cast<const ComboBoxItem&>(c).IsHighlighted();
}

// A width of 0 has a meaning of its own: list rows then hide their marker, and the tab strip
// stretches along the whole edge instead of being a short centred piece.
double MarkenBreite(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::MarkeBreite, 3);
}

// Members are initialised in declaration order, and the code relies on it: Bereit comes first, and
// the templates stand above the styles whose initialisers read them through this. Moving a style
// above its template would make it read a reference that is not constructed yet.
struct Satz {
  // Runs class initialisation as a side effect of initialising the first member. The arrays and
  // setters further down take property pointers by value, so whatever initialisation does to those
  // classes must have happened before they are read. A control class newly used below belongs in
  // this list too.
  const bool Bereit = [] {
    TextElement::Bereite();
    for (const Typ* t :
         {&ListBox::KlassenTyp(), &ListBoxItem::KlassenTyp(), &ComboBoxItem::KlassenTyp(),
          &Selector::KlassenTyp(), &Menu::KlassenTyp(), &ContextMenu::KlassenTyp(), &MenuItem::KlassenTyp(),
          &Separator::KlassenTyp(), &Expander::KlassenTyp(), &GroupBox::KlassenTyp(),
          &DockPanel::KlassenTyp(), &ComboBox::KlassenTyp(), &Popup::KlassenTyp(), &TabControl::KlassenTyp(),
          &TabItem::KlassenTyp(), &TreeView::KlassenTyp(), &TreeViewItem::KlassenTyp()})
      t->StelleInitialisiert();
    return true;
  }();

  // One 83 ms brush transition, shared by the state-dependent fills of rows, tabs, combo boxes and
  // menu entries and by the tab header text.
  const UebergangRef<PinselRef> Farbwechsel =
      std::make_shared<const Uebergang<PinselRef>>(std::chrono::milliseconds(83), Interpolationen::Pinsel());
  // Properties from several classes sit together because the same list drives the fills of list,
  // combo box, tree and menu entries. A rule that starts reading another state needs that property
  // here, or a change of it would not trigger the rule. The length is part of the accessor's
  // return type, so both change together.
  const std::array<const VelmorProperty<>*, 7> EintragZustaende{
      UIElement::IsPointerOverProperty, UIElement::IsFocusedProperty,        UIElement::IsEnabledProperty,
      Selector::IsSelectedProperty,     ComboBoxItem::IsHighlightedProperty, TreeViewItem::IsSelectedProperty,
      MenuItem::IsSubmenuOpenProperty};
  // ForegroundProperty is a trigger because the row text rule falls back to the effective
  // foreground of the control. Pointer state is left out, as neither the text rule nor the check
  // box ring rules read it.
  const std::array<const VelmorProperty<>*, 5> TextZustaende{
      UIElement::IsEnabledProperty, Selector::IsSelectedProperty, TreeViewItem::IsSelectedProperty,
      TextElement::ForegroundProperty, ComboBoxItem::IsHighlightedProperty};

  // Covers the tab's fill, its header text and the visibility of its strip. Placement is handled
  // apart from this list, through BindeLage.
  const std::array<const VelmorProperty<>*, 3> ReiterZustaende{
      UIElement::IsPointerOverProperty, Selector::IsSelectedProperty, UIElement::IsEnabledProperty};

  // Die sieben Vorlagen, die dreizehn Stile in der Folge ihrer Eintragung, zuletzt die Auslöser
  // der Menüeinträge.
  const ControlTemplateRef EintragVorlage =
      ControlTemplate::Fuer<ListBoxItem>([](ListBoxItem& item, VorlagenKontext& k) {
        // The row is built first and handed over as an argument, so bindings that Eintrag adds to
        // it come after those made while the row was built.
        return KlarListen::Eintrag(k, ListBoxItem::Zeile(&item, &k));
      });

  // Baumzeilen in derselben Fläche wie Listenzeilen, mit eigenem Pfeil und Kästchenring.
  const ControlTemplateRef BaumzeilenVorlage = ControlTemplate::Fuer<TreeViewItem>(
      [](TreeViewItem&, VorlagenKontext& k) { return KlarListen::Baumeintrag(k); });

  // The control parameter stays unnamed because the builder reads no control state while
  // assembling the tree. State is read inside the binding rules, which receive the control when
  // they are evaluated.
  const ControlTemplateRef KlappfeldVorlage =
      ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) { return KlarListen::Klappfeld(k); });
  const ControlTemplateRef ReiterVorlage =
      ControlTemplate::Fuer<TabItem>([](TabItem&, VorlagenKontext& k) { return KlarListen::Reiter(k); });
  const ControlTemplateRef KartenVorlage =
      ControlTemplate::Fuer<Expander>([](Expander&, VorlagenKontext& k) { return KlarListen::Karte(k); });
  // Der Aufbau des Kerns mit halbfetter Überschrift.
  const ControlTemplateRef GruppenVorlage =
      ControlTemplate::Fuer<GroupBox>([](GroupBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        Ref<FrameworkElement> wurzel = GroupBox::Aufbau(&k);
        // Child 0 is taken as the header and gets weight 600 with local precedence. A null root or
        // one without children is returned unchanged, so a change to the child order in
        // GroupBox::Aufbau would put the weight on another element.
        if (wurzel && wurzel->KinderAnzahl() > 0)
          if (Ref<Visual> kopf = wurzel->GetVisualChild(0))
            kopf->SetValue(TextElement::FontWeightProperty, 600, Vorrang::Lokal);
        return wurzel;
      });
  const ControlTemplateRef MenueVorlage = ControlTemplate::Fuer<MenuItem>(
      [](MenuItem&, VorlagenKontext& k) { return KlarListen::MenueEintrag(k); });

  // Sets no template, only text colour and padding. The colour is given as the address of a
  // resource key, not as a brush.
  const Ref<Style> ListBoxStil = [] {
    auto stil = Neu<Style>(&ListBox::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return stil;
  }();
  // Captures this to read EintragVorlage, which therefore has to be declared above. In this and
  // the following styles, setters with a ThemeMasse key pass Ressourcenpruefung::WieFehlend, while
  // setters with a brush key do not.
  const Ref<Style> ListBoxItemStil = [this] {
    auto stil = Neu<Style>(&ListBoxItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, EintragVorlage)
        .Setze(Control::PaddingProperty, &ThemeMasse::ZeileAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ZeileHoehe, Ressourcenpruefung::WieFehlend)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  // The background set here is what Klappfeld returns for the resting state, so a background set
  // on a single ComboBox shows through at rest. There is no BorderBrush setter because the
  // template takes its edge colours directly from Farben::Rand and Farben::RandUnten.
  const Ref<Style> ComboBoxStil = [this] {
    auto stil = Neu<Style>(&ComboBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KlappfeldVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, &ThemeMasse::Innenabstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::Eckenradius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::Schaltflaechenhoehe,
               Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinWidthProperty, 64.0)
        .Setze(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left)
        .Setze(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center)
        .Setze(Control::HorizontalContentAlignmentProperty, HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> TreeViewStil = [] {
    auto stil = Neu<Style>(&TreeView::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(TreeView::EinrueckungProperty, &ThemeMasse::Einrueckung, Ressourcenpruefung::WieFehlend)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return stil;
  }();
  // Shares the radius and height keys with ListBoxItemStil, so changing one of those resources
  // alters list rows and tree rows alike. Only the padding comes from a key of its own.
  const Ref<Style> TreeViewItemStil = [this] {
    auto stil = Neu<Style>(&TreeViewItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, BaumzeilenVorlage)
        .Setze(Control::PaddingProperty, &ThemeMasse::BaumAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ZeileHoehe, Ressourcenpruefung::WieFehlend)
        .Setze(Control::VerticalContentAlignmentProperty, VerticalAlignment::Center);
    return stil;
  }();
  const Ref<Style> TabControlStil = [] {
    auto stil = Neu<Style>(&TabControl::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{12, 12, 12, 12})
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  // Reiter applies this padding as the margin of the header. The bottom value, 9, exceeds the top
  // value, 6, by 3, which equals the number Strich passes as its strip thickness.
  const Ref<Style> TabItemStil = [this] {
    auto stil = Neu<Style>(&TabItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, ReiterVorlage)
        .Setze(Control::PaddingProperty, Thickness{12, 6, 12, 9})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinHeightProperty, &ThemeMasse::ReiterHoehe, Ressourcenpruefung::WieFehlend);
    return stil;
  }();
  // The radius of 4 has to agree with the literals in Karte. A closed card uses the control's own
  // radius, an open one fixed corners of 4; with 8 here the corners would jump from 8 to 4 on
  // opening.
  const Ref<Style> ExpanderStil = [this] {
    auto stil = Neu<Style>(&Expander::KlassenTyp());
    stil->Setze(Control::TemplateProperty, KartenVorlage)
        .Setze(Control::BackgroundProperty, &Farben::Flaeche)
        .Setze(Control::BorderBrushProperty, &Farben::Rand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{16, 16, 16, 16})
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> GroupBoxStil = [this] {
    auto stil = Neu<Style>(&GroupBox::KlassenTyp());
    stil->Setze(Control::TemplateProperty, GruppenVorlage)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, ui::CornerRadius{4, 4, 4, 4})
        .Setze(Control::PaddingProperty, Thickness{12, 12, 12, 12})
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> MenuStil = [] {
    auto stil = Neu<Style>(&Menu::KlassenTyp());
    stil->Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer)
        .Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
    return stil;
  }();
  // Uses the same surface, edge, radius and padding keys as Flyout, and the same minimum width of
  // 120 that MenueEintrag passes to it. Changing one side alone would make context menus and
  // submenus look different.
  const Ref<Style> ContextMenuStil = [] {
    auto stil = Neu<Style>(&ContextMenu::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &ThemeFarben::KlappFlaeche)
        .Setze(Control::BorderBrushProperty, &ThemeFarben::KlappRand)
        .Setze(Control::BorderThicknessProperty, Thickness{1, 1, 1, 1})
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::KlappRadius, Ressourcenpruefung::WieFehlend)
        .Setze(Control::PaddingProperty, &ThemeMasse::KlappAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(FrameworkElement::MinWidthProperty, 120.0)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  // Has no background setter, because MenueEintrag computes the fill from state and theme brushes
  // and does not read the control's background.
  const Ref<Style> MenuItemStil = [this] {
    auto stil = Neu<Style>(&MenuItem::KlassenTyp());
    stil->Setze(Control::TemplateProperty, MenueVorlage)
        .Setze(Control::PaddingProperty, &ThemeMasse::MenueAbstand, Ressourcenpruefung::WieFehlend)
        .Setze(Control::CornerRadiusProperty, &ThemeMasse::ZeileRadius, Ressourcenpruefung::WieFehlend)
        .Setze(TextElement::ForegroundProperty, &Farben::TextPrimaer);
    return stil;
  }();
  const Ref<Style> SeparatorStil = [] {
    auto stil = Neu<Style>(&Separator::KlassenTyp());
    stil->Setze(Control::BackgroundProperty, &ThemeFarben::Trennlinie)
        .Setze(Control::PaddingProperty, Thickness{0, 2, 0, 2});
    return stil;
  }();
  // Triggers for the text and tick colour of a menu entry. The role is included because KopfOffen
  // depends on it as well as on the open submenu.
  const std::array<const VelmorProperty<>*, 4> MenueZustaende{
      UIElement::IsEnabledProperty, UIElement::IsFocusedProperty, MenuItem::IsSubmenuOpenProperty,
      MenuItem::RoleProperty};
};

// The language guarantees that the static is built once, on the first call, even when threads
// arrive together. Entering this function again from within that construction is undefined
// behaviour, so nothing in Satz may call an accessor directly in an initialiser; inside stored
// lambdas it is fine.
const Satz& Stuecke() {
  static const Satz satz;
  return satz;
}

}  // namespace

// This and the following accessors return references into the static object, which stay valid
// until the program's static objects are destroyed. The first call to any of them constructs the
// complete set.
const UebergangRef<PinselRef>& KlarListen::Farbwechsel() {
  return Stuecke().Farbwechsel;
}
const std::array<const VelmorProperty<>*, 7>& KlarListen::EintragZustaende() {
  return Stuecke().EintragZustaende;
}
const std::array<const VelmorProperty<>*, 5>& KlarListen::TextZustaende() {
  return Stuecke().TextZustaende;
}
const ControlTemplateRef& KlarListen::EintragVorlage() {
  return Stuecke().EintragVorlage;
}
const Ref<Style>& KlarListen::ListBoxStil() {
  return Stuecke().ListBoxStil;
}
const Ref<Style>& KlarListen::ListBoxItemStil() {
  return Stuecke().ListBoxItemStil;
}
const ControlTemplateRef& KlarListen::BaumzeilenVorlage() {
  return Stuecke().BaumzeilenVorlage;
}
const Ref<Style>& KlarListen::TreeViewStil() {
  return Stuecke().TreeViewStil;
}
const Ref<Style>& KlarListen::TreeViewItemStil() {
  return Stuecke().TreeViewItemStil;
}
const ControlTemplateRef& KlarListen::KlappfeldVorlage() {
  return Stuecke().KlappfeldVorlage;
}
const ControlTemplateRef& KlarListen::MenueVorlage() {
  return Stuecke().MenueVorlage;
}
const Ref<Style>& KlarListen::ComboBoxStil() {
  return Stuecke().ComboBoxStil;
}
const Ref<Style>& KlarListen::MenuItemStil() {
  return Stuecke().MenuItemStil;
}
const std::array<const VelmorProperty<>*, 4>& KlarListen::MenueZustaende() {
  return Stuecke().MenueZustaende;
}
const std::array<const VelmorProperty<>*, 3>& KlarListen::ReiterZustaende() {
  return Stuecke().ReiterZustaende;
}
const ControlTemplateRef& KlarListen::ReiterVorlage() {
  return Stuecke().ReiterVorlage;
}
const Ref<Style>& KlarListen::TabControlStil() {
  return Stuecke().TabControlStil;
}
const Ref<Style>& KlarListen::TabItemStil() {
  return Stuecke().TabItemStil;
}
const ControlTemplateRef& KlarListen::KartenVorlage() {
  return Stuecke().KartenVorlage;
}
const ControlTemplateRef& KlarListen::GruppenVorlage() {
  return Stuecke().GruppenVorlage;
}
const Ref<Style>& KlarListen::ExpanderStil() {
  return Stuecke().ExpanderStil;
}
const Ref<Style>& KlarListen::GroupBoxStil() {
  return Stuecke().GroupBoxStil;
}
const Ref<Style>& KlarListen::MenuStil() {
  return Stuecke().MenuStil;
}
const Ref<Style>& KlarListen::ContextMenuStil() {
  return Stuecke().ContextMenuStil;
}
const Ref<Style>& KlarListen::SeparatorStil() {
  return Stuecke().SeparatorStil;
}

// Registers each style under the same class type it was constructed with; a mismatch would attach
// a style to the wrong control class. Repeated calls pass the same shared Style objects, so
// changing one of them concerns all the themes that hold it.
void KlarListen::Trage(Theme& theme) {
  const Satz& s = Stuecke();
  theme.SetzeStil(&ListBox::KlassenTyp(), s.ListBoxStil);
  theme.SetzeStil(&ListBoxItem::KlassenTyp(), s.ListBoxItemStil);
  theme.SetzeStil(&ComboBox::KlassenTyp(), s.ComboBoxStil);
  theme.SetzeStil(&TreeView::KlassenTyp(), s.TreeViewStil);
  theme.SetzeStil(&TreeViewItem::KlassenTyp(), s.TreeViewItemStil);
  theme.SetzeStil(&TabControl::KlassenTyp(), s.TabControlStil);
  theme.SetzeStil(&TabItem::KlassenTyp(), s.TabItemStil);
  theme.SetzeStil(&Expander::KlassenTyp(), s.ExpanderStil);
  theme.SetzeStil(&GroupBox::KlassenTyp(), s.GroupBoxStil);
  theme.SetzeStil(&Menu::KlassenTyp(), s.MenuStil);
  theme.SetzeStil(&ContextMenu::KlassenTyp(), s.ContextMenuStil);
  theme.SetzeStil(&MenuItem::KlassenTyp(), s.MenuItemStil);
  theme.SetzeStil(&Separator::KlassenTyp(), s.SeparatorStil);
}

// ---- Regeln ---------------------------------------------------------------------------------

bool KlarListen::Brauchbar(double wert) noexcept {
  // Accepts 0 and positive finite numbers. The comparison alone would already reject NaN, but
  // infinity passes wert >= 0, so isfinite is needed for that case.
  return std::isfinite(wert) && wert >= 0;
}

ui::CornerRadius KlarListen::Radius(const Control& c,
                                    const RessourcenSchluessel<ui::CornerRadius>& schluessel, double a,
                                    double b, double cc, double d) {
  // Yields the resource's radius, or the four given values if it is missing or any corner is
  // unusable. One bad corner discards all four: {8, -1, 8, 8} with a fallback of 4, 4, 4, 4 gives
  // 4 everywhere, not a mix. Usable corners are capped one by one at kMaxMass; the fallback is
  // returned uncapped, so callers must pass sensible numbers.
  ui::CornerRadius r{a, b, cc, d};
  // Resetting after a failed lookup keeps the result independent of whatever the call may have
  // left in r.
  if (!c.TryFindResource(&schluessel, r))
    r = ui::CornerRadius{a, b, cc, d};
  if (!Brauchbar(r.TopLeft) || !Brauchbar(r.TopRight) || !Brauchbar(r.BottomRight) ||
      !Brauchbar(r.BottomLeft))
    return ui::CornerRadius{a, b, cc, d};
  const auto m = [](double w) { return std::min(w, KlarVorlagen::kMaxMass); };
  return ui::CornerRadius{m(r.TopLeft), m(r.TopRight), m(r.BottomRight), m(r.BottomLeft)};
}

Thickness KlarListen::Abstand(const Control& c, const RessourcenSchluessel<Thickness>& schluessel, double a,
                              double b, double cc, double d) {
  // Works like Radius, but in the order left, top, right, bottom. Negative sides count as
  // unusable: a resource of {4, -2, 4, 2} with the fallback 0, 2, 0, 2 gives {0, 2, 0, 2}. A theme
  // therefore cannot set a negative padding this way.
  Thickness t{a, b, cc, d};
  if (!c.TryFindResource(&schluessel, t))
    t = Thickness{a, b, cc, d};
  if (!Brauchbar(t.Left) || !Brauchbar(t.Top) || !Brauchbar(t.Right) || !Brauchbar(t.Bottom))
    return Thickness{a, b, cc, d};
  const auto m = [](double w) { return std::min(w, KlarVorlagen::kMaxMass); };
  return Thickness{m(t.Left), m(t.Top), m(t.Right), m(t.Bottom)};
}

// Tree entries keep their selection in a property of their own, while other controls are asked for
// the Selector property. That is why the row trigger lists name both; with one missing, selecting
// that kind of row would not trigger the colour rules.
bool KlarListen::Gewaehlt(const Control& c) {
  if (c.TypVon().IstEin(TreeViewItem::KlassenTyp()))
    return c.GetValue(TreeViewItem::IsSelectedProperty);
  return c.GetValue(Selector::IsSelectedProperty);
}

bool KlarListen::Hervorgehoben(const Control& c) {
  return c.GetValue(UIElement::IsPointerOverProperty) || Markiert(c);
}

// True for an enabled, selected entry whose selection fill has the same colour as the accent.
// Colours are compared by value, so two separate brushes of equal colour match. A missing brush or
// one that is not a solid colour makes the dynamic_cast yield null, and the answer is false.
bool KlarListen::AufAkzent(const Control& c) {
  if (!c.IsEnabled() || !Gewaehlt(c))
    return false;
  const auto* gewaehlt =
      dynamic_cast<const graphics::SolidColorBrush*>(P(c, ThemeFarben::ZeileGewaehlt).get());
  const auto* akzent = dynamic_cast<const graphics::SolidColorBrush*>(P(c, Farben::Akzent).get());
  return gewaehlt && akzent && gewaehlt->Color() == akzent->Color();
}

// ---- Listenzeile ----------------------------------------------------------------------------

Ref<FrameworkElement> KlarListen::Eintrag(VorlagenKontext& k, const Ref<FrameworkElement>& zeile) {
  // Assembles the row from a fill, a selection marker, the content and a focus frame. Baumeintrag
  // uses it too, so a change here affects list rows and tree rows together.
  const auto& zustand = EintragZustaende();

  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  // The content row below gets the same margin of {4, 2, 4, 2}, so content and fill cover the same
  // area. Change both together.
  flaeche->SetMargin(Thickness{4, 2, 4, 2});
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustand,
      [](Control& c) -> PinselRef {
        // The order of the tests decides which state wins: disabled, then selected, then
        // highlighted, then pointer over. A selected row under the pointer gets
        // ZeileGewaehltUeber, while an unselected combo box entry that is both highlighted and
        // under the pointer gets ZeileFokus.
        if (!c.IsEnabled())
          return nullptr;
        if (Gewaehlt(c))
          return P(c, Hervorgehoben(c) ? ThemeFarben::ZeileGewaehltUeber : ThemeFarben::ZeileGewaehlt);
        if (Markiert(c))
          return P(c, ThemeFarben::ZeileFokus);
        if (c.GetValue(UIElement::IsPointerOverProperty))
          return P(c, ThemeFarben::ZeileUeber);
        return ListBoxItem::Durchsichtig();
      },
      Farbwechsel());

  auto marke = k.Teil("PART_Auswahl", Neu<Border>());
  marke->SetMargin(Thickness{4, 0, 0, 0});
  marke->SetHorizontalAlignment(HorizontalAlignment::Left);
  marke->SetVerticalAlignment(VerticalAlignment::Center);
  // No trigger properties are passed because the rule reads a theme measure and no control state.
  // The same holds for the height, corners and brush of the marker.
  k.Binde<double>(
      marke, FrameworkElement::WidthProperty, [](Control& c) { return MarkenBreite(c); }, nullptr);
  k.Binde<double>(
      marke, FrameworkElement::HeightProperty,
      [](Control& c) { return KlarVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16); }, nullptr);
  k.Binde<ui::CornerRadius>(
      marke, Border::CornerRadiusProperty,
      [](Control& c) {
        // Half the width as radius gives round ends: a marker 3 wide gets corners of 1.5. Width
        // and radius come from the same function, so they stay in step.
        const double h = MarkenBreite(c) / 2;
        return ui::CornerRadius{h, h, h, h};
      },
      nullptr);
  k.Binde<PinselRef>(
      marke, Border::BackgroundProperty, [](Control& c) { return P(c, ThemeFarben::ZeileMarke); }, nullptr);
  BindeAn<Visibility>(k, marke, Visual::VisibilityProperty, zustand, [](Control& c) {
    // A theme with marker width 0 switches the marker off here. IsEnabled is not consulted, so a
    // disabled selected row keeps its marker although its fill is gone.
    return Gewaehlt(c) && MarkenBreite(c) > 0 ? Visibility::Visible : Visibility::Hidden;
  });

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(marke);
  // A null row is allowed and leaves an entry with fill, marker and focus frame but no content.
  if (zeile) {
    zeile->SetMargin(Thickness{4, 2, 4, 2});
    if (zeile->TypVon().IstEin(Border::KlassenTyp()))
      // Die Fläche dahinter malt. Die Zeilenklasse bindet denselben Hintergrund schon an den des
      // Eintrags; diese Bindung kommt danach und schreibt bei jedem Wechsel zuletzt.
      k.Binde<PinselRef>(
          zeile, Border::BackgroundProperty, [](Control&) -> PinselRef { return nullptr; }, nullptr,
          Control::BackgroundProperty);
    // Uses the same precedence as the fill, selected before highlighted, so text and fill brushes
    // stay matched. In the remaining cases, disabled ones included, the row takes the control's
    // effective foreground.
    BindeAn<PinselRef>(k, zeile, TextElement::ForegroundProperty, TextZustaende(), [](Control& c) {
      if (c.IsEnabled() && Gewaehlt(c))
        return P(c, ThemeFarben::ZeileGewaehltText);
      if (c.IsEnabled() && Markiert(c))
        return P(c, ThemeFarben::ZeileFokusText);
      return TextElement::WirksamerVordergrund(&c);
    });
    wurzel->FuegeHinzu(zeile);
  }
  // Added last so that it lies above fill and content.
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// ---- Baumzeile ------------------------------------------------------------------------------

Ref<FrameworkElement> KlarListen::Baumeintrag(VorlagenKontext& k) {
  // Supplies what a tree row has beyond a list row, the expander arrow and the check box, then
  // lets Eintrag add fill, marker, text colour and focus frame.
  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(TreeViewItem::kZeichen);
  pfeil->SetHeight(TreeViewItem::kZeichen);
  // Points down when expanded and right when collapsed. Expansion is the sole state read, so it is
  // the sole trigger.
  k.Binde<GlyphenForm>(
      pfeil, KlarGlyphe::FormProperty,
      [](Control& c) {
        return c.GetValue(TreeViewItem::IsExpandedProperty) ? GlyphenForm::PfeilUnten
                                                            : GlyphenForm::PfeilRechts;
      },
      nullptr, TreeViewItem::IsExpandedProperty);
  k.Binde<PinselRef>(
      pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return P(c, Farben::TextSekundaer); }, nullptr);

  auto anzeige = Neu<CheckBox>();
  anzeige->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
  Ref<FrameworkElement> kaestchen = TreeViewItem::Kaestchen(&k, anzeige);
  // Auf einer Auswahl in der Akzentfarbe bekommt das Kästchen einen Ring in der Textfarbe der
  // Auswahl; der negative Rand lässt seinen Platz in der Zeile gleich.
  const auto& zustand = TextZustaende();
  // The four ring bindings share one condition and one trigger list on purpose: brush, thickness,
  // corners and margin must switch together. If the thickness changed without the margin, the row
  // content would shift.
  BindeAn<PinselRef>(k, kaestchen, Border::BorderBrushProperty, zustand, [](Control& c) -> PinselRef {
    return AufAkzent(c) ? P(c, ThemeFarben::ZeileGewaehltText) : nullptr;
  });
  BindeAn<Thickness>(k, kaestchen, Border::BorderThicknessProperty, zustand, [](Control& c) {
    return AufAkzent(c) ? Thickness{1, 1, 1, 1} : Thickness{0, 0, 0, 0};
  });
  BindeAn<ui::CornerRadius>(k, kaestchen, Border::CornerRadiusProperty, zustand, [](Control& c) {
    return AufAkzent(c) ? ui::CornerRadius{5, 5, 5, 5} : ui::CornerRadius{0, 0, 0, 0};
  });
  // The ring takes 1 on each side and the margin gives it back. Without a ring the right side adds
  // 4; with it, border 1 plus margin 3 is again 4. On the left, top and bottom, border 1 plus
  // margin -1 is 0, as before.
  BindeAn<Thickness>(k, kaestchen, FrameworkElement::MarginProperty, zustand, [](Control& c) {
    return AufAkzent(c) ? Thickness{-1, -1, 3, -1} : Thickness{0, 0, 4, 0};
  });

  return Eintrag(k, TreeViewItem::Zeile(&k, pfeil, {kaestchen}));
}

// ---- Reiter ---------------------------------------------------------------------------------

namespace {

// Zero is a valid thickness and changes how selection is shown: the strip disappears, and the
// tab's fill and text switch to the selection brushes.
double Strich(const Control& c) {
  return KlarVorlagen::Mass(c, ThemeMasse::ReiterStrich, 3);
}

TabStripPlacement Lage(const Control& c) {
  return c.GetValue(TabItem::TabStripPlacementProperty);
}

// Makes placement the only trigger and uses no transition. A rule passed here may read placement
// and theme measures, but a dependence on selection or pointer state would not be noticed when
// that state changes.
template <class T>
void BindeLage(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
               VorlagenKontext::Rechnung<T> berechne) {
  k.Binde<T>(ziel, eigenschaft, std::move(berechne), nullptr, TabItem::TabStripPlacementProperty);
}

}  // namespace

bool KlarListen::Senkrecht(const Control& c) {
  const TabStripPlacement l = Lage(c);
  return l == TabStripPlacement::Left || l == TabStripPlacement::Right;
}

// Length of the strip along the tab's edge. With a marker width of 0 it returns NaN, meaning no
// fixed length, and the alignment rules in Reiter then choose Stretch so that the strip spans the
// edge. Both sides test MarkenBreite against 0 and have to keep doing so.
double KlarListen::Laenge(const Control& c) {
  if (MarkenBreite(c) == 0)
    return std::numeric_limits<double>::quiet_NaN();
  return KlarVorlagen::Mass(c, ThemeMasse::MarkeHoehe, 16);
}

Ref<FrameworkElement> KlarListen::Reiter(VorlagenKontext& k) {
  const auto& zustand = ReiterZustaende();

  auto flaeche = Neu<Border>();
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustand,
      [](Control& c) -> PinselRef {
        // With a visible strip the selected state leaves the fill alone, so a selected tab under
        // the pointer shows ZeileUeber. With a strip of 0, selection is tested first and
        // ZeileGewaehlt wins even under the pointer.
        if (!c.IsEnabled())
          return ListBoxItem::Durchsichtig();
        // Ohne Strich zeigt die Füllung, welcher Reiter gewählt ist.
        if (Gewaehlt(c) && Strich(c) == 0)
          return P(c, ThemeFarben::ZeileGewaehlt);
        if (c.GetValue(UIElement::IsPointerOverProperty))
          return P(c, ThemeFarben::ZeileUeber);
        return ListBoxItem::Durchsichtig();
      },
      Farbwechsel());

  Ref<ContentPresenter> kopf = HeaderedContentControl::Kopfdarsteller(&k);
  // The control's padding becomes the header's margin, so the fill and the strip still reach the
  // edges of the tab while the text keeps its distance.
  k.Binde(kopf, FrameworkElement::MarginProperty, Control::PaddingProperty);
  BindeAn<PinselRef>(
      k, kopf, TextElement::ForegroundProperty, zustand,
      [](Control& c) {
        if (!c.IsEnabled())
          return P(c, Farben::TextAus);
        // Follows the fill: the selection text brush is used only when the selection fill is
        // shown, that is at strip thickness 0. Otherwise a selected tab stands out from the others
        // by primary instead of secondary text.
        if (Gewaehlt(c))
          return P(c, Strich(c) == 0 ? ThemeFarben::ZeileGewaehltText : Farben::TextPrimaer);
        return P(c, Farben::TextSekundaer);
      },
      Farbwechsel());

  // Der Strich liegt an der Kante zum Inhalt: unter Reitern oben, über Reitern unten, aussen an
  // senkrechten Reitern.
  auto strich = Neu<Border>();
  // Height and width swap roles with placement. For a tab at the top, the height is the strip
  // thickness and the width its length; for one at the left it is the other way round.
  BindeLage<double>(k, strich, FrameworkElement::HeightProperty,
                    [](Control& c) { return Senkrecht(c) ? Laenge(c) : Strich(c); });
  BindeLage<double>(k, strich, FrameworkElement::WidthProperty,
                    [](Control& c) { return Senkrecht(c) ? Strich(c) : Laenge(c); });
  // Left and Right pin the strip to the outer edge. The default branch covers Top and Bottom,
  // where this axis runs along the strip, so it is centred, or stretched if there is no fixed
  // length.
  BindeLage<HorizontalAlignment>(k, strich, FrameworkElement::HorizontalAlignmentProperty, [](Control& c) {
    switch (Lage(c)) {
      case TabStripPlacement::Left:
        return HorizontalAlignment::Left;
      case TabStripPlacement::Right:
        return HorizontalAlignment::Right;
      default:
        return MarkenBreite(c) == 0 ? HorizontalAlignment::Stretch : HorizontalAlignment::Center;
    }
  });
  // The counterpart for the other axis: Top and Bottom pin the strip to the content side, and the
  // default branch handles Left and Right, where the strip runs vertically.
  BindeLage<VerticalAlignment>(k, strich, FrameworkElement::VerticalAlignmentProperty, [](Control& c) {
    switch (Lage(c)) {
      case TabStripPlacement::Top:
        return VerticalAlignment::Bottom;
      case TabStripPlacement::Bottom:
        return VerticalAlignment::Top;
      default:
        return MarkenBreite(c) == 0 ? VerticalAlignment::Stretch : VerticalAlignment::Center;
    }
  });
  k.Binde<ui::CornerRadius>(
      strich, Border::CornerRadiusProperty,
      [](Control& c) {
        const double h = Strich(c) / 2;
        return ui::CornerRadius{h, h, h, h};
      },
      nullptr);
  k.Binde<PinselRef>(
      strich, Border::BackgroundProperty, [](Control& c) { return P(c, Farben::Akzent); }, nullptr);
  // At thickness 0 the strip is hidden and the fill rule above takes over showing the selection,
  // so the two conditions belong together.
  BindeAn<Visibility>(k, strich, Visual::VisibilityProperty, zustand, [](Control& c) {
    return Gewaehlt(c) && Strich(c) > 0 ? Visibility::Visible : Visibility::Hidden;
  });

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(strich);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  return wurzel;
}

// ---- Karte ----------------------------------------------------------------------------------

namespace {

bool Auf(const Control& c) {
  return c.GetValue(Expander::IsExpandedProperty);
}

// Only Up is told apart; any other direction is treated as opening downwards by all the rules of
// the card.
bool NachOben(const Control& c) {
  return c.GetValue(Expander::ExpandDirectionProperty) == ExpandDirection::Up;
}

// Expansion and direction are the only triggers, so a rule that also reads another property must
// call k.Binde directly, as the header's corner rule does.
template <class T>
void BindeKarte(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                VorlagenKontext::Rechnung<T> berechne) {
  k.Binde<T>(ziel, eigenschaft, std::move(berechne), nullptr, Expander::IsExpandedProperty,
             Expander::ExpandDirectionProperty);
}

}  // namespace

Ref<FrameworkElement> KlarListen::Karte(VorlagenKontext& k) {
  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetMargin(Thickness{16, 0, 0, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  // The arrow is docked to the right and added before the header text, which comes last and takes
  // the remaining width. Swapping the two would change which of them gets the rest.
  DockPanel::SetDock(pfeil.get(), ui::Dock::Right);
  // The arrow points to where the content will move. A closed card that opens upwards shows
  // PfeilOben, and once open it shows PfeilUnten; for the other directions it is reversed.
  BindeKarte<GlyphenForm>(k, pfeil, KlarGlyphe::FormProperty, [](Control& c) {
    if (NachOben(c))
      return Auf(c) ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
    return Auf(c) ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
  });
  k.Binde<PinselRef>(
      pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return P(c, Farben::TextSekundaer); }, nullptr);

  Ref<ContentPresenter> kopf = HeaderedContentControl::Kopfdarsteller(&k);
  kopf->SetVerticalAlignment(VerticalAlignment::Center);
  auto reihe = Neu<DockPanel>();
  reihe->FuegeHinzu(pfeil);
  reihe->FuegeHinzu(kopf);

  auto kopfzeile = k.Teil("PART_Kopfzeile", Neu<Border>());
  kopfzeile->SetValue(FrameworkElement::MinHeightProperty, 48.0);
  kopfzeile->SetPadding(Thickness{16, 0, 16, 0});
  kopfzeile->SetChild(reihe);
  k.Binde(kopfzeile, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(kopfzeile, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(kopfzeile, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde<ui::CornerRadius>(
      kopfzeile, Border::CornerRadiusProperty,
      [](Control& c) {
        // Closed, the header stands alone and keeps the control's radius. Open, it is rounded only
        // on the side away from the content, so that both parts join in a straight edge. Since the
        // control's radius is read here, CornerRadiusProperty is listed as a third trigger.
        if (!Auf(c))
          return c.CornerRadius();
        return NachOben(c) ? ui::CornerRadius{0, 0, 4, 4} : ui::CornerRadius{4, 4, 0, 0};
      },
      nullptr, Expander::IsExpandedProperty, Expander::ExpandDirectionProperty,
      Control::CornerRadiusProperty);
  // When the card opens upwards the header docks at the bottom, which leaves the space above it to
  // the content.
  BindeKarte<ui::Dock>(k, kopfzeile, DockPanel::DockProperty,
                       [](Control& c) { return NachOben(c) ? ui::Dock::Bottom : ui::Dock::Top; });

  auto flaeche = Neu<Border>();
  flaeche->SetChild(ContentControl::Darsteller(&k));
  k.Binde<PinselRef>(
      flaeche, Border::BackgroundProperty, [](Control& c) { return P(c, Farben::AltFlaeche); }, nullptr);
  k.Binde(flaeche, Border::BorderBrushProperty, Control::BorderBrushProperty);
  // The side facing the header has no border, because the header already draws its own edge there;
  // a second one would double the line. The thickness is a fixed 1, matching ExpanderStil but not
  // following a different BorderThickness on the control.
  BindeKarte<Thickness>(k, flaeche, Border::BorderThicknessProperty, [](Control& c) {
    return NachOben(c) ? Thickness{1, 1, 1, 0} : Thickness{1, 0, 1, 1};
  });
  // Mirrors the header's corners: opening downwards, the header has {4, 4, 0, 0} and the content
  // {0, 0, 4, 4}, which together form one rounded card.
  BindeKarte<ui::CornerRadius>(k, flaeche, Border::CornerRadiusProperty, [](Control& c) {
    return NachOben(c) ? ui::CornerRadius{4, 4, 0, 0} : ui::CornerRadius{0, 0, 4, 4};
  });
  // Collapsed, not Hidden as with the selection markers, so that a closed card gives up the space
  // of its content.
  BindeKarte<Visibility>(k, flaeche, Visual::VisibilityProperty,
                         [](Control& c) { return Auf(c) ? Visibility::Visible : Visibility::Collapsed; });

  // The docked header has to be added first; the content then fills what is left.
  auto wurzel = Neu<DockPanel>();
  wurzel->FuegeHinzu(kopfzeile);
  wurzel->FuegeHinzu(flaeche);
  return wurzel;
}

// ---- Klappflächen ---------------------------------------------------------------------------

Ref<Border> KlarListen::Flyout(VorlagenKontext& k, double breite) {
  // Common surface for the drop-down of the combo box and for submenus. breite is a minimum width,
  // so wider content can still enlarge it. Radius and padding go through the checked lookups and
  // fall back to 8 on all corners and {0, 2, 0, 2}.
  auto flaeche = Neu<Border>();
  flaeche->SetBorderThickness(Thickness{1, 1, 1, 1});
  flaeche->SetValue(FrameworkElement::MinWidthProperty, breite);
  k.Binde<ui::CornerRadius>(
      flaeche, Border::CornerRadiusProperty,
      [](Control& c) { return Radius(c, ThemeMasse::KlappRadius, 8, 8, 8, 8); }, nullptr);
  k.Binde<Thickness>(
      flaeche, Border::PaddingProperty,
      [](Control& c) { return Abstand(c, ThemeMasse::KlappAbstand, 0, 2, 0, 2); }, nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BackgroundProperty, [](Control& c) { return P(c, ThemeFarben::KlappFlaeche); },
      nullptr);
  k.Binde<PinselRef>(
      flaeche, Border::BorderBrushProperty, [](Control& c) { return P(c, ThemeFarben::KlappRand); }, nullptr);
  return flaeche;
}

Ref<FrameworkElement> KlarListen::Klappfeld(VorlagenKontext& k) {
  // BackgroundProperty is a trigger because the resting state returns the control's own
  // background. The array may be local, since BindeAn passes on copies of the property pointers
  // and not the array itself.
  const std::array<const VelmorProperty<>*, 4> zustand{
      UIElement::IsPointerOverProperty, UIElement::IsEnabledProperty, ComboBox::IsDropDownOpenProperty,
      Control::BackgroundProperty};
  auto flaeche = k.Teil("PART_Flaeche", Neu<Border>());
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, zustand,
      [](Control& c) {
        // Disabled wins over open, and open over pointer over, so the field keeps its pressed look
        // while the list is open even if the pointer moves across it.
        if (!c.IsEnabled())
          return P(c, Farben::FlaecheAus);
        if (c.GetValue(ComboBox::IsDropDownOpenProperty))
          return P(c, Farben::FlaecheGedrueckt);
        if (c.GetValue(UIElement::IsPointerOverProperty))
          return P(c, Farben::FlaecheUeber);
        return c.Background();
      },
      Farbwechsel());

  // The edge is a separate element above the fill, with one brush for the edge and another for the
  // bottom. It reads theme brushes directly and does not react to the state of the field.
  auto rand = Neu<KlarRand>();
  k.Binde(rand, KlarRand::CornerRadiusProperty, Control::CornerRadiusProperty);
  k.Binde<PinselRef>(
      rand, KlarRand::RandProperty, [](Control& c) { return P(c, Farben::Rand); }, nullptr);
  k.Binde<PinselRef>(
      rand, KlarRand::UntenProperty, [](Control& c) { return P(c, Farben::RandUnten); }, nullptr);

  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetForm(GlyphenForm::PfeilUnten);
  pfeil->SetMargin(Thickness{0, 0, 11, 0});
  pfeil->SetVerticalAlignment(VerticalAlignment::Center);
  DockPanel::SetDock(pfeil.get(), ui::Dock::Right);
  k.Binde<PinselRef>(
      pfeil, KlarGlyphe::FuellungProperty,
      [](Control& c) { return P(c, c.IsEnabled() ? Farben::TextSekundaer : Farben::TextAus); }, nullptr,
      UIElement::IsEnabledProperty);
  Ref<Border> box = ComboBox::Box(&k);
  // Die Fläche dahinter malt; die Box bindet ihren Hintergrund selbst, diese Bindung schreibt danach.
  k.Binde<PinselRef>(
      box, Border::BackgroundProperty, [](Control&) -> PinselRef { return nullptr; }, nullptr,
      Control::BackgroundProperty);
  auto reihe = Neu<DockPanel>();
  reihe->FuegeHinzu(pfeil);
  reihe->FuegeHinzu(box);

  // The surface gets a minimum width of 0, so this template imposes no width of its own. A null
  // result is tolerated here and below, leaving a field without a popup.
  Ref<Popup> klappe = ComboBox::Klappe(&k, Flyout(k, 0));
  if (klappe)
    klappe->SetVerticalOffset(4);

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  wurzel->FuegeHinzu(rand);
  wurzel->FuegeHinzu(reihe);
  wurzel->FuegeHinzu(KlarVorlagen::Fokusrahmen(k));
  if (klappe)
    wurzel->FuegeHinzu(klappe);
  return wurzel;
}

// ---- Menüeintrag ----------------------------------------------------------------------------

namespace {

MenuItemRole Rolle(const Control& c) {
  return c.GetValue(MenuItem::RoleProperty);
}

// Restricted to top-level headers: an entry inside a submenu whose own submenu is open does not
// count, and its fill rule gives it the pointer-over brush instead.
bool KopfOffen(const Control& c) {
  return c.GetValue(MenuItem::IsSubmenuOpenProperty) && Rolle(c) == MenuItemRole::TopLevelHeader;
}

}  // namespace

PinselRef KlarListen::MenueTextFarbe(const Control& c) {
  // Tests disabled, open header and focus in the same order as the fill rule in MenueEintrag, so
  // each fill meets its matching text brush. Reordering one without the other could pair, for
  // example, the focus text with the selection fill.
  if (!c.IsEnabled())
    return P(c, Farben::TextAus);
  if (KopfOffen(c))
    return P(c, ThemeFarben::ZeileGewaehltText);
  if (c.GetValue(UIElement::IsFocusedProperty))
    return P(c, ThemeFarben::ZeileFokusText);
  return P(c, Farben::TextPrimaer);
}

Ref<FrameworkElement> KlarListen::MenueEintrag(VorlagenKontext& k) {
  auto flaeche = Neu<Border>();
  k.Binde(flaeche, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  k.Binde(flaeche, Border::PaddingProperty, Control::PaddingProperty);
  k.Binde<Thickness>(
      flaeche, FrameworkElement::MarginProperty,
      [](Control& c) {
        // Entries inside a submenu are inset like list rows, with {4, 2, 4, 2}. Top-level entries
        // get {2, 0, 2, 0}, so their fill uses the full height of the menu bar.
        const MenuItemRole r = Rolle(c);
        return r == MenuItemRole::SubmenuItem || r == MenuItemRole::SubmenuHeader ? Thickness{4, 2, 4, 2}
                                                                                  : Thickness{2, 0, 2, 0};
      },
      nullptr, MenuItem::RoleProperty);
  BindeAn<PinselRef>(
      k, flaeche, Border::BackgroundProperty, EintragZustaende(),
      [](Control& c) {
        // An open top-level header wins over focus, and focus over the pointer. The pointer-over
        // test also includes an open submenu, so a nested entry stays marked while the pointer is
        // in its submenu, provided it does not have the focus.
        if (!c.IsEnabled())
          return ListBoxItem::Durchsichtig();
        if (KopfOffen(c))
          return P(c, ThemeFarben::ZeileGewaehltUeber);
        if (c.GetValue(UIElement::IsFocusedProperty))
          return P(c, ThemeFarben::ZeileFokus);
        if (c.GetValue(UIElement::IsPointerOverProperty) || c.GetValue(MenuItem::IsSubmenuOpenProperty))
          return P(c, ThemeFarben::ZeileUeber);
        return ListBoxItem::Durchsichtig();
      },
      Farbwechsel());

  auto haken = Neu<KlarGlyphe>();
  haken->SetWidth(16);
  haken->SetHeight(16);
  haken->SetForm(GlyphenForm::Haken);
  // The tick uses the same colour rule and triggers as the text, so both change together. The
  // submenu arrow below keeps the secondary colour in all states.
  BindeAn<PinselRef>(k, haken, KlarGlyphe::FuellungProperty, MenueZustaende(),
                     [](Control& c) { return MenueTextFarbe(c); });
  auto pfeil = Neu<KlarGlyphe>();
  pfeil->SetWidth(12);
  pfeil->SetHeight(12);
  pfeil->SetForm(GlyphenForm::PfeilRechts);
  k.Binde<PinselRef>(
      pfeil, KlarGlyphe::FuellungProperty, [](Control& c) { return P(c, Farben::TextSekundaer); }, nullptr);

  // Fills flaeche with the row, so it has to run before Child() is read below; beforehand flaeche
  // has no content here.
  MenuItem::Zeile(&k, flaeche, haken, pfeil);
  if (const Ref<UIElement>& reihe = flaeche->Child()) {
    BindeAn<PinselRef>(k, reihe, TextElement::ForegroundProperty, MenueZustaende(),
                       [](Control& c) { return MenueTextFarbe(c); });
    // The third child is treated as the shortcut text and gets a foreground of its own, so it
    // stays secondary instead of taking on the row's state colour. The count check protects the
    // access to index 2, and the type check has to precede the static_cast.
    if (reihe->KinderAnzahl() > 2)
      if (Ref<Visual> kuerzel = reihe->GetVisualChild(2))
        if (kuerzel->TypVon().IstEin(UIElement::KlassenTyp()))
          k.Binde<PinselRef>(
              Ref<UIElement>(kuerzel, static_cast<UIElement*>(kuerzel.get())),
              TextElement::ForegroundProperty, [](Control& c) { return P(c, Farben::TextSekundaer); },
              nullptr);
  }

  auto wurzel = Neu<Grid>();
  wurzel->FuegeHinzu(flaeche);
  // The popup joins the tree only if Klappe returns one. The 120 is the minimum width of the
  // submenu surface.
  if (Ref<Popup> klappe = MenuItem::Klappe(&k, Flyout(k, 120)))
    wurzel->FuegeHinzu(klappe);
  return wurzel;
}

}  // namespace velmor::ui
