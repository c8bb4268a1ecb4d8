/*
 * Extends an auto-complete box into a search field with a magnifier, a clear button and a delayed
 * change event. Baue assembles the template and OnApplyTemplate connects its clear button. Text
 * changes run through TextGeaendert, which starts a timer or raises changed_ at once; Abgelaufen
 * raises it when the timer runs out. Enter submits the query, while Escape and the clear button
 * both end in Leere, which bypasses the delay.
 */
#include "ui/controls/items/SearchBox.h"

#include <algorithm>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

const Typ& SearchBox::KlassenTyp() {
  static const Typ typ("SearchBox", &AutoCompleteBox::KlassenTyp(), &SearchBox::Einrichten);
  return typ;
}

SearchBox::Peerbauer& SearchBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void SearchBox::Einrichten() {
  // The delay is in milliseconds and is clamped to 0 up to kMaxPauseMs; 0 turns the waiting off,
  // see TextGeaendert.
  SearchDelayProperty = VelmorProperty<>::Register<SearchBox, std::int32_t>(
      "SearchDelay",
      PropertyMetadata<std::int32_t>{.DefaultValue = 150, .Coerce = [](VelmorObject&, const std::int32_t& w) {
                                       return std::clamp(w, 0, kMaxPauseMs);
                                     }});
  FeldFokussiertPropertyKey = VelmorProperty<>::RegisterReadOnly<SearchBox, bool>("FeldFokussiert");
  FeldFokussiertProperty = FeldFokussiertPropertyKey->Property;
  const Typ* t = &KlassenTyp();
  // One handler serves both events, because FokusNachfuehren reads the actual focus instead of
  // trusting the event.
  for (const auto* ereignis : {GotFocusEvent, LostFocusEvent})
    EventManager::RegisterClassHandler(
        t, ereignis, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) {
          static_cast<SearchBox&>(s).FokusNachfuehren();
        }),
        true);
}

SearchBox::SearchBox() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Suchfeld);
  daten.SetzeZustand(AutomationZustand::HatPopup | AutomationZustand::Editierbar, false);
  // Das Ereignis gehört der Box: das Abonnement endet mit ihr.
  textAbo_ = TextChanged().Abonniere([this](AutoCompleteBox&) { TextGeaendert(); });
}

Ref<AutomationPeer> SearchBox::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : AutoCompleteBox::OnCreateAutomationPeer();
}

// ---- Vorlage ------------------------------------------------------------------------------------

Ref<FrameworkElement> SearchBox::Baue(VorlagenKontext* k, const Ref<Border>& flaeche,
                                      const Seitenfrage& rechts, const Vordergrund& vordergrund,
                                      const Ref<Popup>& klappe) {
  // The other arguments may be empty: a frame bound to the control's own brushes, the magnifier on
  // the left, no bound foreground and the popup from Klappe then take their place.
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto gitter = Neu<Grid>();
  Ref<Border> rahmen = flaeche;
  if (!rahmen) {
    rahmen = Neu<Border>();
    k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
    k->Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  }
  gitter->FuegeHinzu(rahmen);

  auto leiste = Neu<DockPanel>();
  auto lupe = k->Teil("PART_Suchsymbol", Neu<PathIcon>());
  lupe->SetData(Symbole::Suche());
  lupe->SetWidth(14);
  lupe->SetHeight(14);
  lupe->SetVerticalAlignment(VerticalAlignment::Center);
  // The magnifier is mere decoration and must not catch the pointer.
  lupe->SetIsHitTestVisible(false);
  const Ref<Control> box = k->Besitzer();
  const bool rechtsDocken = rechts && box && rechts(*box);
  DockPanel::SetDock(lupe.get(), rechtsDocken ? Dock::Right : Dock::Left);
  // The wide margin of 10 faces the frame and the narrow one of 4 the text, so the magnifier takes
  // 28 units on either side.
  lupe->SetMargin(rechtsDocken ? Thickness{4, 0, 10, 0} : Thickness{10, 0, 4, 0});
  if (vordergrund)
    k->Binde<PinselRef>(lupe, TextElement::ForegroundProperty, vordergrund, nullptr);
  leiste->FuegeHinzu(lupe);

  auto knopf = k->Teil("PART_Loeschknopf", Neu<Button>());
  DockPanel::SetDock(knopf.get(), Dock::Right);
  // Without focus of its own, the button neither becomes a tab stop nor takes the focus from the
  // text field when clicked.
  knopf->SetValue(FocusableProperty, false);
  knopf->SetValue(IsTabStopProperty, false);
  knopf->SetPadding(Thickness{6, 0, 0, 0});
  // Durchsichtig statt ohne Hintergrund: so trifft ein Klick den ganzen Knopf, nicht nur die
  // Striche des Kreuzes.
  knopf->SetBackground(ListBoxItem::Durchsichtig());
  knopf->SetBorderThickness(Thickness{0});
  knopf->SetVerticalAlignment(VerticalAlignment::Center);
  knopf->SetMargin(Thickness{0, 0, 4, 0});
  auto kreuz = Neu<PathIcon>();
  kreuz->SetData(Symbole::Schliessen());
  kreuz->SetWidth(10);
  kreuz->SetHeight(10);
  if (vordergrund)
    k->Binde<PinselRef>(kreuz, TextElement::ForegroundProperty, vordergrund, nullptr);
  knopf->SetContent(kreuz);
  k->Binde<ui::Visibility>(
      knopf, Visual::VisibilityProperty,
      [](Control& c) {
        // The cast requires the template's owner to be an AutoCompleteBox. Naming TextProperty
        // below has the visibility follow the text, so the button shows only while there is
        // something to clear.
        return static_cast<AutoCompleteBox&>(c).Text().empty() ? ui::Visibility::Collapsed
                                                               : ui::Visibility::Visible;
      },
      nullptr, AutoCompleteBox::TextProperty);
  leiste->FuegeHinzu(knopf);

  // The field comes after the two docked parts and gets no side of its own, as it is meant to take
  // the space they leave. Its background, border and padding are dropped because the surrounding
  // frame draws them.
  auto feld = k->Teil("PART_TextBox", Neu<TextBox>());
  feld->SetTemplate(TextBoxBase::FeldVorlage());
  feld->SetBackground(nullptr);
  feld->SetBorderThickness(Thickness{0});
  feld->SetPadding(Thickness{0});
  feld->SetValue(FrameworkElement::MinHeightProperty, 0.0);
  feld->SetVerticalAlignment(VerticalAlignment::Center);
  // Steht die Lupe rechts, hält der Text links denselben Abstand vom Rahmen wie sonst die Lupe.
  if (rechtsDocken)
    feld->SetMargin(Thickness{10, 0, 0, 0});
  leiste->FuegeHinzu(feld);
  gitter->FuegeHinzu(leiste);

  gitter->FuegeHinzu(klappe ? klappe : Klappe(k));
  return gitter;
}

ControlTemplateRef SearchBox::StandardVorlage() const {
  // One template serves all boxes; whatever belongs to a single box is reached through the context
  // k.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<SearchBox>(
      [](SearchBox&, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

void SearchBox::OnApplyTemplate() {
  // The old button must be released before the base class exchanges the parts, otherwise it would
  // go on clearing this box.
  if (knopf_)
    knopf_->RemoveHandler(ButtonBase::ClickEvent, knopfHandler_);
  AutoCompleteBox::OnApplyTemplate();
  knopf_ = GetTemplateChild<Button>("PART_Loeschknopf");
  if (knopf_) {
    // Created once and kept, so that RemoveHandler later receives the very handler that was added.
    if (!knopfHandler_)
      knopfHandler_ = RoutedEventHandler<RoutedEventArgs>(*this, &SearchBox::LoeschknopfGeklickt);
    knopf_->AddHandler(ButtonBase::ClickEvent, knopfHandler_);
    knopf_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::SucheLeeren)));
  }
  if (const Ref<ListBox>& liste = Listenteil())
    liste->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Vorschlaege)));
}

// ---- Verhalten ----------------------------------------------------------------------------------

bool SearchBox::VorTaste(KeyEventArgs& e) {
  // With a modifier held, the key is left to others; the result is true only where this method has
  // acted on the key.
  if (e.Modifikatoren != ModifierKeys::None)
    return false;
  if (e.Key == Key::Enter) {
    // Remembered before the drop-down closes, since accepting or closing may change the selection.
    ObjektRef vorschlag = HatHervorgehobenen() ? SelectedItem() : nullptr;
    if (IsDropDownOpen()) {
      if (vorschlag)
        Uebernimm();
      else
        SetIsDropDownOpen(false);
    }
    // Text is read only now, so a suggestion taken over by Uebernimm is already in the submitted
    // query.
    SearchBoxQuerySubmittedEventArgs a(Text(), std::move(vorschlag));
    Loese(submitted_, *this, a);
    return true;
  }
  if (e.Key == Key::Escape) {
    // Escape works in stages: the first press cancels the open drop-down, the next clears the
    // text, and with an empty text the key is passed on.
    if (IsDropDownOpen()) {
      Breche();
      return true;
    }
    if (Text().empty())
      return false;
    Leere();
    return true;
  }
  return false;
}

void SearchBox::Leere() {
  if (uhr_)
    uhr_->Stop();
  SetText(std::string());
  // Setting the text can run foreign handlers that set a new text and start the timer again, or
  // even create it. Stopping it once more keeps a late second changed_ from following the one
  // raised below.
  if (uhr_)
    uhr_->Stop();
  Loese(cleared_, *this);
  // Raised here directly, because TextGeaendert returns early for an empty text.
  Loese(changed_, *this);
}

void SearchBox::LoeschknopfGeklickt(VelmorObject&, RoutedEventArgs&) {
  Leere();
  // Puts the user back into the field to type on; clearing by Escape leaves the focus where it is.
  if (const Ref<TextBox>& feld = Textteil())
    feld->Focus();
}

void SearchBox::TextGeaendert() {
  // Both states are announced only while there is a source for suggestions, as found at the latest
  // text change.
  AutomationDaten().SetzeZustand(AutomationZustand::HatPopup | AutomationZustand::Editierbar,
                                 ItemsSource() != nullptr);
  if (Text().empty())
    return;
  const std::int32_t pause = SearchDelay();
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Aktuell();
  // Without a delay, or on a thread without a dispatcher that could run a timer, the event is
  // raised at once.
  if (pause > 0 && dispatcher) {
    if (!uhr_) {
      uhr_ = std::make_unique<DispatcherTimer>(dispatcher, DispatcherPrioritaet::Normal);
      // The tick handler holds the box weakly, so box and timer do not keep each other alive.
      // shared_from_this needs a box already owned by a Ref, one reason the timer is not created
      // in the constructor.
      Schwach<SearchBox> selbst = std::static_pointer_cast<SearchBox>(shared_from_this());
      uhrAbo_ = uhr_->Tick().Abonniere([selbst](DispatcherTimer&) {
        if (Ref<SearchBox> b = selbst.lock())
          b->Abgelaufen();
      });
    }
    // Set on each change, so a new SearchDelay applies from the next keystroke.
    uhr_->SetzeInterval(std::chrono::milliseconds(pause));
    // Stop and Start begin the wait anew. With 150 ms, keystrokes at 0, 100 and 200 ms lead to a
    // single event at about 350 ms.
    uhr_->Stop();
    uhr_->Start();
    return;
  }
  Loese(changed_, *this);
}

void SearchBox::Abgelaufen() {
  // The timer would tick again after each interval; stopping it makes one event per pause.
  uhr_->Stop();
  // A box that has left its tree during the pause reports nothing more.
  if (AutomationBeobachtung::Wurzel(this))
    Loese(changed_, *this);
}

void SearchBox::FokusNachfuehren() {
  const Ref<TextBox>& feld = Textteil();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  // True only if the text field itself holds the focus; a missing field or input manager gives
  // false. Written through the key because the property is read-only to the outside.
  SetValue(FeldFokussiertPropertyKey, feld && eingabe && eingabe->Fokus() == feld.get());
}

}  // namespace velmor::ui
