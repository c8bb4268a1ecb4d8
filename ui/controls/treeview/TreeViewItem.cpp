/*
 * Implements one row container of a tree: a view hands it a node's state, the row shows that
 * state, and user input goes back to the view. Zeige binds the row to a view and a node,
 * ZeigeHaken then fills in check and lock state, and Loese ends the binding. Zeige has to come
 * first, because it drops the old subscriptions and sets the node that ZeigeHaken subscribes to.
 * Data notifications either ask the view to refresh the node or reread its check state, while
 * presses, focus and expansion changes are forwarded to the view. The template code at the end
 * builds parts whose names the press handler looks up again.
 */
#include "ui/controls/treeview/TreeViewItem.h"

#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

const Typ& TreeViewItem::KlassenTyp() {
  static const Typ typ("TreeViewItem", &ContentControl::KlassenTyp(), &TreeViewItem::Einrichten);
  return typ;
}

void TreeViewItem::Einrichten() {
  TiefePropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, std::int32_t>("Tiefe");
  TiefeProperty = TiefePropertyKey->Property;
  EinzugPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, double>("Einzug");
  EinzugProperty = EinzugPropertyKey->Property;
  HatKinderPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, bool>("HatKinder");
  HatKinderProperty = HatKinderPropertyKey->Property;
  IsSelectedPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, bool>("IsSelected");
  IsSelectedProperty = IsSelectedPropertyKey->Property;
  HatHakenPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, bool>("HatHaken");
  HatHakenProperty = HatHakenPropertyKey->Property;
  // The default is an explicit false because an empty optional means "indeterminate" in
  // ZeigeHaken.
  IsCheckedPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, std::optional<bool>>(
      "IsChecked", PropertyMetadata<std::optional<bool>>{.DefaultValue = false});
  IsCheckedProperty = IsCheckedPropertyKey->Property;
  IsLockedPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, bool>("IsLocked");
  IsLockedProperty = IsLockedPropertyKey->Property;
  SperrgrundPropertyKey = VelmorProperty<>::RegisterReadOnly<TreeViewItem, std::string>("Sperrgrund");
  SperrgrundProperty = SperrgrundPropertyKey->Property;
  // Unlike the properties above, this one is registered without a key, so it can be set from
  // outside; each reported change runs through AufgeklapptGeaendert, which passes it on to the
  // view.
  IsExpandedProperty = VelmorProperty<>::Register<TreeViewItem, bool>(
      "IsExpanded", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<TreeViewItem&>(o).AufgeklapptGeaendert(neu);
      }});
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>(&Gedrueckt),
                                     false);
  EventManager::RegisterClassHandler(t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>(&Fokussiert),
                                     false);
  TreeView::KlassenTyp().StelleInitialisiert();
  ToolTipService::KlassenTyp().StelleInitialisiert();
  Selector::KlassenTyp().StelleInitialisiert();
}

// Returns a mutable reference to one static builder shared by all rows. It starts out empty, and
// Standardzeile then uses a blank box in place of the glyph.
TreeViewItem::Zeichenbauer& TreeViewItem::ZeichenHaken() {
  static Zeichenbauer haken;
  return haken;
}

TreeViewItem::Peerbauer& TreeViewItem::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> TreeViewItem::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  // Without an installed builder the peer of the base class is used.
  return bauer ? bauer(*this) : ContentControl::OnCreateAutomationPeer();
}

TreeViewItem::TreeViewItem() {
  // An existing local background is left alone, and the value is entered at Theme rank instead of
  // Lokal.
  if (!HasLocalValue(BackgroundProperty))
    SetValue(BackgroundProperty, ListBoxItem::Durchsichtig(), Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Baumeintrag);
  AutomationDaten().SetAktionen(
      static_cast<AutomationAktionen>(static_cast<std::uint8_t>(AutomationAktionen::AufZuklappen) |
                                      static_cast<std::uint8_t>(AutomationAktionen::Auswaehlen)));
}

TreeViewItem::~TreeViewItem() {
  LoeseAbos();
}

// Ranges from 0 to 3: Zeige contributes at most one subscription, ZeigeHaken up to two more.
std::int32_t TreeViewItem::AboAnzahl() const noexcept {
  return (aboAufgeklappt_ ? 1 : 0) + (aboHaken_ ? 1 : 0) + (aboSperre_ ? 1 : 0);
}

void TreeViewItem::LoeseAbos() {
  // Iterates over pointers to the members, so that the members themselves are emptied and not
  // copies of them.
  for (Baumdaten<>::Abo* abo : {&aboAufgeklappt_, &aboHaken_, &aboSperre_})
    if (*abo) {
      // The handle leaves the member before Dispose runs, so code reached from Dispose does not
      // find it there a second time.
      Baumdaten<>::Abo weg = std::move(*abo);
      weg->Dispose();
    }
}

// Uses shared_from_this, so the row must already be owned by a shared pointer; a call from the
// constructor would fail.
Baumdaten<>::Rueckruf TreeViewItem::Rueckruf(void (TreeViewItem::*methode)()) {
  // Schwach: die Daten halten den Container nie am Leben. Der Thread wird vor allem anderen
  // geprüft, ein fremder Thread fasst den Container nicht an.
  const std::int32_t thread = Besitzerthread();
  return [schwach = Schwach<TreeViewItem>(std::static_pointer_cast<TreeViewItem>(shared_from_this())), thread,
          methode] {
    if (VelmorObject::AktuellerThread() != thread)
      return;
    // The locked reference keeps the row alive until the method returns. If the row is already
    // gone, the notification has no effect.
    if (const Ref<TreeViewItem> item = schwach.lock())
      ((*item).*methode)();
  };
}

void TreeViewItem::Zeige(TreeView& ansicht, const ObjektRef& knoten, std::int32_t tiefe, bool hatKinder,
                         bool aufgeklappt, bool ausgewaehlt, double einzug) {
  PruefeZugriff();
  // Old subscriptions end before knoten_ changes; otherwise a notification for the previous node
  // could be handled as if it concerned the new one.
  LoeseAbos();
  besitzer_ = std::static_pointer_cast<TreeView>(ansicht.shared_from_this());
  knoten_ = knoten;
  SetValue(TiefePropertyKey, tiefe);
  SetValue(EinzugPropertyKey, einzug);
  SetValue(HatKinderPropertyKey, hatKinder);
  SetzeAusgewaehlt(ausgewaehlt);
  {
    // Resets the flag on scope exit, even when SetValue throws. A flag left at true would keep
    // later expansions by the user from reaching the view.
    struct Zurueck {
      bool& f;
      ~Zurueck() { f = false; }
    } zurueck{zeigt_};
    // While this is set, AufgeklapptGeaendert stops before calling the view, so merely showing a
    // node does not write its expansion state back.
    zeigt_ = true;
    SetValue(IsExpandedProperty, aufgeklappt, Vorrang::Lokal);
  }
  // Set directly as well, so the automation state is right whether or not SetValue led to a change
  // callback.
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, aufgeklappt);
  // Reads Content as it stands now, so it has to be set before Zeige for the automation name to
  // match the row.
  if (const std::string* text = Zeichenkette::TextVon(Content().get()))
    AutomationDaten().SetName(*text);
  if (const BaumdatenRef baum = ansicht.Baum())
    aboAufgeklappt_ = NachFehlerregel<Baumdaten<>::Abo>(nullptr, [&] {
      return baum->AbonniereAufgeklappt(knoten, Rueckruf(&TreeViewItem::DatenAufgeklappt));
    });
}

// Shows three check states. With zeigen true, an empty haken gives Angekreuzt false and Unbestimmt
// true, while haken true gives the reverse; with zeigen false both are false. The lock depends on
// whether grund is present, not on its text: an empty string still locks the row, but yields no
// tooltip.
void TreeViewItem::ZeigeHaken(bool zeigen, const Baumdaten<>::Hakenwert& haken,
                              const Baumdaten<>::Grund& grund) {
  PruefeZugriff();
  SetValue(HatHakenPropertyKey, zeigen);
  SetValue(IsCheckedPropertyKey, haken);
  SetValue(IsLockedPropertyKey, grund.has_value());
  SetValue(SperrgrundPropertyKey, grund.value_or(std::string()));
  AutomationDaten().SetzeZustand(AutomationZustand::Angekreuzt, zeigen && haken.has_value() && *haken);
  AutomationDaten().SetzeZustand(AutomationZustand::Unbestimmt, zeigen && !haken.has_value());
  AutomationDaten().SetzeZustand(AutomationZustand::Schreibgeschuetzt, grund.has_value());
  AutomationDaten().SetHelpText(grund.value_or(std::string()));
  const Ref<TreeView> ansicht = besitzer_.lock();
  const BaumdatenRef baum = ansicht ? ansicht->Baum() : nullptr;
  if (!zeigen || !baum || !knoten_)
    return;
  // DatenHaken calls this method again on each notification. The check keeps the existing
  // subscription instead of replacing it from within its own callback.
  if (!aboHaken_)
    aboHaken_ = NachFehlerregel<Baumdaten<>::Abo>(
        nullptr, [&] { return baum->AbonniereHaken(knoten_, Rueckruf(&TreeViewItem::DatenHaken)); });
  // Shares the callback with the check subscription, since DatenHaken rereads both the check value
  // and the lock reason.
  if (!aboSperre_)
    aboSperre_ = NachFehlerregel<Baumdaten<>::Abo>(
        nullptr, [&] { return baum->AbonniereSperre(knoten_, Rueckruf(&TreeViewItem::DatenHaken)); });
}

void TreeViewItem::SetzeAusgewaehlt(bool wert) {
  SetValue(IsSelectedPropertyKey, wert);
  // Auch der geteilte Zustand der Listencontainer: das Thema malt Baumzeilen wie Listenzeilen.
  SetValue(Selector::IsSelectedProperty, wert, Vorrang::Lokal);
  AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, wert);
}

// Afterwards the notification and input handlers return early, as they find no owner. The
// displayed property values stay until the next Zeige.
void TreeViewItem::Loese() {
  LoeseAbos();
  besitzer_.reset();
  knoten_ = nullptr;
}

void TreeViewItem::DatenAufgeklappt() {
  const Ref<TreeView> ansicht = besitzer_.lock();
  // Notifications that arrive while the view reports it is writing expansion state itself are
  // skipped.
  if (!ansicht || !knoten_ || ansicht->SchreibtAufgeklappt())
    return;
  if (AktuellerThread() != Besitzerthread())
    return;
  // A local copy, because the refresh may rebind or release this row and thereby change knoten_
  // during the call.
  const ObjektRef knoten = knoten_;
  ansicht->Aktualisiere(knoten);
}

void TreeViewItem::DatenHaken() {
  const Ref<TreeView> ansicht = besitzer_.lock();
  if (!ansicht || !knoten_ || AktuellerThread() != Besitzerthread())
    return;
  const ObjektRef knoten = knoten_;
  ZeigeHaken(ansicht->ZeigtHaken(), ansicht->LiesHaken(knoten), ansicht->LiesSperre(knoten));
}

// The automation state follows each change, but the view is told only when the change did not come
// from Zeige and the row is bound.
void TreeViewItem::AufgeklapptGeaendert(bool neu) {
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, neu);
  if (zeigt_)
    return;
  const Ref<TreeView> ansicht = besitzer_.lock();
  if (!ansicht || !knoten_)
    return;
  const ObjektRef knoten = knoten_;
  ansicht->SetzeAufgeklappt(knoten, neu);
}

// Walks up the visual parents from quelle until it meets the named part. For a press on a glyph
// directly inside PART_Aufklapper, step 0 is the glyph and step 1 the part, so the result is true.
// Reaching the row itself, the root or kMaxSchritte gives false, as does a template without that
// part.
bool TreeViewItem::Trifft(std::string_view teil, const Visual* quelle) {
  const Ref<Visual> ziel = GetTemplateChild<Visual>(std::string(teil));
  if (!ziel || !quelle)
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(const_cast<Visual*>(quelle)->shared_from_this());
  for (std::int32_t i = 0; v && i < kMaxSchritte; ++i, v = v->VisualParent()) {
    if (v == ziel)
      return true;
    if (v.get() == this)
      return false;
  }
  return false;
}

void TreeViewItem::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  if (e.Handled)
    return;
  const bool links = e.GeaenderteTaste == ZeigerTasten::Links;
  if (!links && e.GeaenderteTaste != ZeigerTasten::Rechts)
    return;
  auto& item = static_cast<TreeViewItem&>(sender);
  const Ref<TreeView> ansicht = item.besitzer_.lock();
  if (!ansicht)
    return;
  const auto* quelle = dynamic_cast<const Visual*>(e.Source.get());
  const bool aufklapper = links && item.Trifft("PART_Aufklapper", quelle);
  // At most one of the two flags is true; a right press sets neither and reaches the view as a
  // press on the row.
  const bool kaestchen = links && !aufklapper && item.Trifft("PART_Kaestchen", quelle);
  ansicht->Geklickt(item, e, aufklapper, kaestchen);
  // A right press stays unhandled, so handlers further along the route can still react to it.
  if (links)
    e.Handled = true;
}

void TreeViewItem::Fokussiert(VelmorObject& sender, RoutedEventArgs& e) {
  // Focus gained by an element inside the row also arrives here; only focus on the row itself is
  // reported.
  if (e.Source.get() != &sender)
    return;
  auto& item = static_cast<TreeViewItem&>(sender);
  if (const Ref<TreeView> ansicht = item.besitzer_.lock())
    ansicht->ContainerFokussiert(item);
}

// ---- Vorlage -------------------------------------------------------------------------------------

Ref<FrameworkElement> TreeViewItem::Kaestchen(VorlagenKontext* k, const Ref<CheckBox>& anzeige) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  if (!anzeige)
    throw base::ArgumentNullFehler("anzeige");
  // Das Kästchen zeigt nur; Drücke fallen auf den Teil und damit auf die Zeile.
  anzeige->SetValue(ToggleButton::IsThreeStateProperty, true, Vorrang::Lokal);
  anzeige->SetValue(UIElement::FocusableProperty, false, Vorrang::Lokal);
  anzeige->SetValue(Visual::IsHitTestVisibleProperty, false, Vorrang::Lokal);
  // The box only mirrors the row's IsChecked value; a press goes through Gedrueckt to the view,
  // and the new state returns through ZeigeHaken.
  k->Binde(anzeige, ToggleButton::IsCheckedProperty, IsCheckedProperty);
  k->Binde<bool>(
      anzeige, UIElement::IsEnabledProperty, [](Control& c) { return !c.GetValue(IsLockedProperty); },
      nullptr, IsLockedProperty);
  auto rahmen = Neu<Border>();
  rahmen->SetValue(FrameworkElement::MinWidthProperty, kKaestchen);
  rahmen->SetValue(FrameworkElement::MinHeightProperty, kKaestchen);
  rahmen->SetBackground(ListBoxItem::Durchsichtig());
  rahmen->SetVerticalAlignment(VerticalAlignment::Center);
  rahmen->SetMargin(Thickness{0, 0, 4, 0});
  rahmen->SetChild(anzeige);
  // Gedrueckt looks the part up by this exact name, so both places must change together.
  k->Teil("PART_Kaestchen", rahmen);
  k->Binde<ui::Visibility>(
      rahmen, Visual::VisibilityProperty,
      [](Control& c) {
        // Collapsed takes up no space, so rows without a check box have their content move up to
        // the expander.
        return c.GetValue(HatHakenProperty) ? ui::Visibility::Visible : ui::Visibility::Collapsed;
      },
      nullptr, HatHakenProperty);
  k->Binde<Ref<VelmorObject>>(
      rahmen, ToolTipService::ToolTipProperty,
      [](Control& c) -> Ref<VelmorObject> {
        std::string grund = c.GetValue(SperrgrundProperty);
        // No reason means a null tooltip instead of an empty one.
        if (grund.empty())
          return nullptr;
        return Neu<Zeichenkette>(std::move(grund));
      },
      nullptr, SperrgrundProperty);
  return rahmen;
}

// Lays out the row from left to right: indent, expander, the extra elements, then the content.
Ref<FrameworkElement> TreeViewItem::Zeile(VorlagenKontext* k, const Ref<FrameworkElement>& zeichen,
                                          const std::vector<Ref<UIElement>>& weitere) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  if (!zeichen)
    throw base::ArgumentNullFehler("zeichen");
  auto einzug = Neu<Border>();
  // The indent is an empty border whose width follows Einzug, which Zeige sets for each node.
  k->Binde(einzug, FrameworkElement::WidthProperty, EinzugProperty);
  auto aufklapper = Neu<Border>();
  aufklapper->SetWidth(kAufklapper);
  aufklapper->SetHeight(kAufklapper);
  aufklapper->SetBackground(ListBoxItem::Durchsichtig());
  aufklapper->SetVerticalAlignment(VerticalAlignment::Center);
  aufklapper->SetChild(zeichen);
  k->Teil("PART_Aufklapper", aufklapper);
  // Für ein Blatt wird nur das Zeichen verborgen, nicht weggeklappt: die 16 Einheiten bleiben frei,
  // und ein Druck dorthin trifft weiter den Aufklapper (ein verborgenes Element träfe nichts).
  k->Binde<ui::Visibility>(
      zeichen, Visual::VisibilityProperty,
      [](Control& c) {
        return c.GetValue(HatKinderProperty) ? ui::Visibility::Visible : ui::Visibility::Hidden;
      },
      nullptr, HatKinderProperty);
  auto stapel = Neu<StackPanel>();
  stapel->SetOrientation(Orientation::Horizontal);
  stapel->FuegeHinzu(einzug);
  stapel->FuegeHinzu(aufklapper);
  for (const Ref<UIElement>& teil : weitere)
    if (teil)
      stapel->FuegeHinzu(teil);
  stapel->FuegeHinzu(ContentControl::Darsteller(k));
  auto rahmen = Neu<Border>();
  k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  rahmen->SetChild(stapel);
  return rahmen;
}

Ref<FrameworkElement> TreeViewItem::Standardzeile(VorlagenKontext& k) {
  Ref<FrameworkElement> zeichen;
  if (const Zeichenbauer& bauer = ZeichenHaken())
    zeichen = bauer(k);
  // Also covers a builder that returns null, since Zeile throws on a missing glyph. The blank box
  // has the size kZeichen.
  if (!zeichen) {
    auto leer = Neu<Border>();
    leer->SetWidth(kZeichen);
    leer->SetHeight(kZeichen);
    zeichen = leer;
  }
  auto kaestchen = Neu<CheckBox>();
  kaestchen->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
  return Zeile(&k, zeichen, {Kaestchen(&k, kaestchen)});
}

ControlTemplateRef TreeViewItem::StandardVorlage() const {
  // One template serves all rows. The builder captures nothing and ignores the item passed in;
  // per-row values arrive through the bindings made on k.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TreeViewItem>(
      [](TreeViewItem&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Standardzeile(k); });
  return vorlage;
}

}  // namespace velmor::ui
