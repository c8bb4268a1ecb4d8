/*
 * Keeps four things in step: the selection, the Text property, an optional edit field and a
 * dropdown list with its own highlighted index. Keys, typing and clicks either move the highlight
 * (list open) or select directly (list closed). Text and selection can each trigger the other, so
 * four flags, set through Wache for the length of one write, tell the receiving side where a
 * change came from and stop the loop. IsDropDownOpen is the leading state: the popup follows it,
 * and a popup that closes by itself is reported back into it. Template parts are fetched again in
 * OnApplyTemplate, and the edit field moves from the old host to the new one.
 */
#include "ui/controls/items/ComboBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/ItemCollection.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/Textergaenzung.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// Setzt eine Flagge für die Dauer eines Schreibens und stellt danach den alten Wert her, auch wenn
// ein Fehler hindurchläuft.
struct Wache {
  bool& flagge;
  bool alt;
  // Storing the old value makes guards nestable: an inner one on the same flag restores true, and
  // the outermost one restores false.
  explicit Wache(bool& f) noexcept : flagge(f), alt(std::exchange(f, true)) {}
  ~Wache() { flagge = alt; }
  Wache(const Wache&) = delete;
  Wache& operator=(const Wache&) = delete;
};

// Gross- und Kleinschreibung nach der Kultur der Oberfläche: ihre Sprachen (Deutsch und die übrigen
// der Steuerelementtexte) bilden je Codepunkt einfach ab, ohne Sonderregeln wie das türkische i.
// Über Klein- und dann Grossform fallen auch ß und ẞ, σ, ς und Σ zusammen.
char32_t Falte(char32_t cp) noexcept {
  return base::GrossEinfach(base::KleinEinfach(cp));
}

// Works on code points, so a surrogate pair is joined before folding: D83D DE00 gives 0x10000 +
// (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner goes through as a single value.
std::u32string Gefaltet(std::u16string_view einheiten) {
  std::u32string ergebnis;
  ergebnis.reserve(einheiten.size());
  for (std::size_t i = 0; i < einheiten.size(); ++i) {
    char32_t cp = einheiten[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < einheiten.size() && einheiten[i + 1] >= 0xDC00 &&
        einheiten[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (einheiten[i + 1] - 0xDC00);
      ++i;
    }
    ergebnis.push_back(Falte(cp));
  }
  return ergebnis;
}

// Ob text (UTF-8) ohne Beachtung der Schreibung mit dem schon gefalteten Anfang beginnt.
bool BeginntOhneFall(std::string_view text, std::u32string_view anfang) noexcept {
  // Folds the text only as far as the prefix reaches. An empty prefix matches any text, and a text
  // that ends before the prefix does not match.
  std::size_t pos = 0;
  for (const char32_t soll : anfang) {
    if (pos >= text.size())
      return false;
    if (Falte(base::LiesCodepunkt(text, pos)) != soll)
      return false;
  }
  return true;
}

// Ob anfang aus mindestens zwei Kopien von zeichen besteht.
bool Wiederholt(std::u16string_view anfang, std::u16string_view zeichen) noexcept {
  // With "a" as zeichen, "aaa" is a repetition, while "a" alone is not, since one copy is too few.
  // An empty zeichen is turned away first because it would divide by zero in the remainder.
  if (zeichen.empty() || anfang.size() <= zeichen.size() || anfang.size() % zeichen.size() != 0)
    return false;
  for (std::size_t i = 0; i < anfang.size(); i += zeichen.size())
    if (anfang.substr(i, zeichen.size()) != zeichen)
      return false;
  return true;
}

// Null equals nothing here, not even null. The callers pass the result of a dynamic_cast, which is
// null for a source that is no Visual.
bool Gleiche(const Visual* v, const Visual* w) noexcept {
  return v && v == w;
}

}  // namespace

// ---- Einrichtung --------------------------------------------------------------------------------

const Typ& ComboBox::KlassenTyp() {
  static const Typ typ("ComboBox", &Selector::KlassenTyp(), &ComboBox::Einrichten);
  return typ;
}

// One slot for the whole process, handed out by reference so that it can be filled from elsewhere.
// While it is empty, OnCreateAutomationPeer uses the peer of the base class.
ComboBox::Peerbauer& ComboBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void ComboBox::Einrichten() {
  using C = ComboBox;
  IsDropDownOpenProperty = VelmorProperty<>::Register<C, bool>(
      "IsDropDownOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<C&>(o).OffenGeaendert(neu);
      }});
  MaxDropDownHeightProperty = VelmorProperty<>::Register<C, double>(
      "MaxDropDownHeight", PropertyMetadata<double>{.DefaultValue = 300.0, .Validate = [](const double& w) {
                                                      // Rejects NaN and negative heights. Zero and
                                                      // infinity pass.
                                                      return !std::isnan(w) && w >= 0;
                                                    }});
  // The key stays the way to write this property, which OnSelectionChanged does. The public
  // property beside it serves the template binding in Box.
  SelectionBoxItemPropertyKey = VelmorProperty<>::RegisterReadOnly<C, ObjektRef>("SelectionBoxItem");
  SelectionBoxItemProperty = SelectionBoxItemPropertyKey->Property;
  IsEditableProperty = VelmorProperty<>::Register<C, bool>(
      "IsEditable", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<C&>(o).EditierbarGeaendert(neu);
      }});
  IsReadOnlyProperty = VelmorProperty<>::Register<C, bool>(
      "IsReadOnly", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        if (const Ref<Bearbeitungsfeld>& feld = static_cast<C&>(o).feld_)
          feld->SetIsReadOnly(neu);
      }});
  StaysOpenOnEditProperty = VelmorProperty<>::Register<C, bool>("StaysOpenOnEdit");
  IsTextSearchEnabledProperty = VelmorProperty<>::Register<C, bool>(
      "IsTextSearchEnabled", PropertyMetadata<bool>{.DefaultValue = true});
  IsTextSearchCaseSensitiveProperty = VelmorProperty<>::Register<C, bool>("IsTextSearchCaseSensitive");
  // Ein std::string ist nie „kein Text“: der leere Text ist zugleich der Standard.
  TextProperty = VelmorProperty<>::Register<C, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    static_cast<C&>(o).TextGesetzt(neu);
                  }});
  PlaceholderTextProperty = VelmorProperty<>::Register<C, std::string>(
      "PlaceholderText", PropertyMetadata<std::string>{
                             .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                               if (const Ref<Bearbeitungsfeld>& feld = static_cast<C&>(o).feld_)
                                 feld->SetPlaceholderText(neu);
                             }});

  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<C&>(s).Gedrueckt(e);
      }),
      false);
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<C&>(s).TasteRunter(e);
                                     }),
                                     false);
  EventManager::RegisterClassHandler(
      t, TextInputEvent, RoutedEventHandler<TextInputEventArgs>([](VelmorObject& s, TextInputEventArgs& e) {
        static_cast<C&>(s).Getippt(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<C&>(s).FokusVerloren(e);
      }),
      true);
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<C&>(s).FokusErhalten(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, PreviewPointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<C&>(s).VorDruck(e); }),
      true);
  ComboBoxItem::KlassenTyp().StelleInitialisiert();
}

ComboBox::ComboBox() {
  SetValue(ItemsPanelProperty, ListBox::Panelvorlage(), Vorrang::Theme);
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Kombinationsfeld);
  daten.SetAktionen(AutomationAktionen::AufZuklappen | AutomationAktionen::Auswaehlen);
}

Ref<AutomationPeer> ComboBox::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : Selector::OnCreateAutomationPeer();
}

// Packs the four flags into bits 1, 2, 4 and 8. While TextfeldGeaendert puts a completed text into
// the field, bit 1 is set, and while it writes the Text property, bit 2.
std::uint8_t ComboBox::Waechter() const noexcept {
  return static_cast<std::uint8_t>((feldWirdGeschrieben_ ? 1 : 0) | (textVomFeld_ ? 2 : 0) |
                                   (textVonAuswahl_ ? 4 : 0) | (auswahlVomText_ ? 8 : 0));
}

// ---- Vorlage ------------------------------------------------------------------------------------

Ref<Border> ComboBox::Box(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  // The property pointers bound below are filled in Einrichten. A template built before the type
  // is set up would bind null pointers.
  KlassenTyp().StelleInitialisiert();
  auto anzeige = k->Teil("PART_Anzeige", Neu<ContentPresenter>());
  k->Binde(anzeige, ContentPresenter::ContentProperty, SelectionBoxItemProperty);
  k->Binde(anzeige, ContentPresenter::ContentTemplateProperty, ItemsControl::ItemTemplateProperty);
  k->Binde(anzeige, FrameworkElement::MarginProperty, Control::PaddingProperty);
  k->Binde(anzeige, FrameworkElement::VerticalAlignmentProperty, Control::VerticalContentAlignmentProperty);
  k->Binde(anzeige, FrameworkElement::HorizontalAlignmentProperty,
           Control::HorizontalContentAlignmentProperty);
  auto host = k->Teil("PART_EditierHost", Neu<Border>());
  k->Binde(host, Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(host, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(host, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(host, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  // The presenter is the child that SetzeTextfeld replaces with the edit field and LoeseTextfeld
  // puts back.
  host->SetChild(anzeige);
  return host;
}

// Builds the popup with the scrolling list. A border passed as flaeche keeps its own brushes and
// only receives the list as child, while without one a new border is bound to the colours and
// border thickness of the control.
Ref<Popup> ComboBox::Klappe(VorlagenKontext* k, const Ref<Border>& flaeche) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  KlassenTyp().StelleInitialisiert();
  auto bereich = Neu<ScrollViewer>();
  bereich->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  bereich->SetContent(ItemsControl::ElementPanel(k));
  k->Binde(bereich, FrameworkElement::MaxHeightProperty, MaxDropDownHeightProperty);
  Ref<Border> rahmen = flaeche;
  if (!rahmen) {
    rahmen = Neu<Border>();
    k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  }
  rahmen->SetChild(bereich);
  k->Teil("PART_Liste", rahmen);
  auto popup = k->Teil("PART_Popup", Neu<Popup>());
  // The popup may therefore close without IsDropDownOpen having changed. PopupZu then brings the
  // property in line.
  popup->SetStaysOpen(false);
  // Kein PlacementTarget: die Eigenschaft hielte das Kombinationsfeld stark, das seine Vorlage samt
  // Popup hält, ein Kreis, der nie abgebaut würde. Ohne Ziel legt sich das Popup unter seinen Elter;
  // die Vorlagen legen es in ihre Wurzel, die das Kombinationsfeld ganz ausfüllt.
  popup->SetChild(rahmen);
  return popup;
}

ControlTemplateRef ComboBox::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto gitter = Neu<Grid>();
        gitter->FuegeHinzu(Box(&k));
        gitter->FuegeHinzu(Klappe(&k));
        return gitter;
      });
  return vorlage;
}

void ComboBox::OnApplyTemplate() {
  Selector::OnApplyTemplate();
  // Ended before popup_ is replaced, so that the popup of the old template no longer reports here.
  popupAbo_.Beende();
  popup_ = GetTemplateChild<Popup>("PART_Popup");
  liste_ = GetTemplateChild<UIElement>("PART_Liste");
  // Has to run while host_ still names the old host. Otherwise the field would keep its old
  // parent, and SetzeTextfeld refuses a field that has one.
  LoeseTextfeld();
  host_ = GetTemplateChild<Border>("PART_EditierHost");
  SetzeTextfeld();
  if (popup_) {
    // Held weakly, because the control owns the popup through its template and a strong reference
    // in the handler would close a circle.
    Schwach<ComboBox> selbst = std::static_pointer_cast<ComboBox>(shared_from_this());
    popupAbo_ = popup_->Closed().Abonniere([selbst](Popup& p) {
      if (const Ref<ComboBox> c = selbst.lock())
        c->PopupZu(p);
    });
    // The template can change while the list is open, so the new popup takes over the present
    // state instead of starting closed.
    const bool offen = IsDropDownOpen();
    popup_->Eintrag()->SetDurchlass(offen && StaysOpenOnEdit() && IsEditable() ? Ref<Visual>(feld_)
                                                                               : nullptr);
    popup_->SetIsOpen(offen);
  }
}

// ---- Container ----------------------------------------------------------------------------------

bool ComboBox::IsItemItsOwnContainerOverride(const ObjektRef& element) {
  // Compares the exact type, so an object of a type derived from ComboBoxItem does not count as
  // its own container.
  return element && &element->TypVon() == &ComboBoxItem::KlassenTyp();
}

Ref<UIElement> ComboBox::GetContainerForItemOverride() {
  auto c = Neu<ComboBoxItem>();
  // Entries take no focus by default. If one did, the control would lose it, and FokusVerloren
  // would close the list.
  c->SetValue(FocusableProperty, false, Vorrang::Theme);
  return c;
}

void ComboBox::PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) {
  Selector::PrepareContainerForItemOverride(container, element);
  // MarkiereHervorgehoben reaches only containers already in the panel. One prepared later gets
  // its mark here, by the index being prepared.
  if (container.TypVon().IstEin(ComboBoxItem::KlassenTyp()))
    static_cast<ComboBoxItem&>(container).SetzeHervorgehoben(hervorgehoben_ >= 0 &&
                                                             BereitIndex() == hervorgehoben_);
}

// Carries the highlighted index over a change of the list, so that it stays on the same entry.
// Where that cannot be worked out, or the entry is gone, the highlight is cleared.
void ComboBox::OnItemsChanged(const NotifyCollectionChangedEventArgs& a) {
  Selector::OnItemsChanged(a);
  const std::int32_t alt = hervorgehoben_;
  if (alt < 0)
    return;
  std::int32_t h = -1;
  // The positions in the arguments refer to the item collection. They can be applied to the
  // highlight only if that collection is also the list being displayed; otherwise h stays -1.
  if (ItemCollection::Passt(a) && &Anzeige() == static_cast<IList*>(&Items())) {
    switch (a.Action) {
      case NotifyCollectionChangedAction::Add: {
        const auto n = static_cast<std::int32_t>(a.NewItems->size());
        // With 3 highlighted, two entries inserted at 1 move it to 5, while an insertion at 4
        // leaves it at 3. A negative start index leaves it unchanged.
        h = a.NewStartingIndex >= 0 && a.NewStartingIndex <= alt ? alt + n : alt;
        break;
      }
      case NotifyCollectionChangedAction::Remove: {
        const auto n = static_cast<std::int32_t>(a.OldItems->size());
        // Removing two entries from index 1 moves a highlight at 5 to 3 and leaves one at 0. A
        // highlight at 1 or 2 was removed itself and becomes -1.
        h = alt < a.OldStartingIndex ? alt : alt >= a.OldStartingIndex + n ? alt - n : -1;
        break;
      }
      case NotifyCollectionChangedAction::Replace:
        h = alt;
        break;
      case NotifyCollectionChangedAction::Move: {
        const std::int32_t von = a.OldStartingIndex, nach = a.NewStartingIndex;
        // The moved entry takes its highlight along, and those in between shift by one. Moving 1
        // to 4 turns a highlight at 3 into 2, and moving 4 to 1 turns one at 2 into 3.
        h = alt == von ? nach : von < alt && alt <= nach ? alt - 1 : nach <= alt && alt < von ? alt + 1 : alt;
        break;
      }
      case NotifyCollectionChangedAction::Reset:
        break;
    }
  }
  if (h < 0 || h >= AnzeigeAnzahl()) {
    Hebe(-1);
    return;
  }
  // Ohne Bildlauf: die Liste bleibt stehen, nur die Marken folgen den neuen Stellen.
  hervorgehoben_ = h;
  MarkiereHervorgehoben();
}

void ComboBox::OnSelectionChanged(SelectionChangedEventArgs&) {
  // The closed box shows the content of a selected ContentControl, or the plain object itself. A
  // UIElement is left out and the box stays empty, because an element has one place in the tree
  // and cannot appear in the list and in the box at once.
  const ObjektRef gewaehlt = SelectedItem();
  ObjektRef anzeige;
  if (gewaehlt && gewaehlt->TypVon().IstEin(ContentControl::KlassenTyp())) {
    ObjektRef inhalt = static_cast<const ContentControl&>(*gewaehlt).Content();
    if (!inhalt || !inhalt->TypVon().IstEin(UIElement::KlassenTyp()))
      anzeige = std::move(inhalt);
  } else if (gewaehlt && !gewaehlt->TypVon().IstEin(UIElement::KlassenTyp())) {
    anzeige = gewaehlt;
  }
  SetValue(SelectionBoxItemPropertyKey, anzeige);
  AuswahlZumText();
}

// ---- Aufklappen und Hervorheben -----------------------------------------------------------------

void ComboBox::Loese(base::Ereignis<ComboBox&, const EventArgs&>& ereignis) {
  // An exception from a subscriber is first offered to the application and leaves this method only
  // if MeldeAusnahme returns false. OffenGeaendert calls this last, so its own state is already
  // complete by then.
  try {
    ereignis.Loese(*this, EventArgs{});
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    if (!Anwendung::MeldeAusnahme(fehler))
      std::rethrow_exception(fehler);
  }
}

void ComboBox::OffenGeaendert(bool offen) {
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, offen);
  if (!offen) {
    Hebe(-1);
  } else {
    // Makes the list at least as wide as the control was at its last layout.
    if (liste_ && liste_->TypVon().IstEin(FrameworkElement::KlassenTyp()))
      liste_->SetValue(FrameworkElement::MinWidthProperty, Lage().Width);
    // The highlight starts on the selected entry. Without a selection the index is -1, which marks
    // nothing and does not scroll.
    Hebe(SelectedIndex());
  }
  if (popup_) {
    popup_->Eintrag()->SetDurchlass(offen && StaysOpenOnEdit() && IsEditable() ? Ref<Visual>(feld_)
                                                                               : nullptr);
    // If the popup closed by itself, the call arrives here through PopupZu and the popup already
    // has the wanted state.
    if (popup_->IsOpen() != offen)
      popup_->SetIsOpen(offen);
  }
  Loese(offen ? opened_ : closed_);
}

void ComboBox::PopupZu(Popup& popup) {
  // Das Popup einer abgelegten Vorlage schliesst mit ihr; das ist kein Schliessen der Liste, die
  // neue Vorlage öffnet ihr Popup wieder.
  if (&popup != popup_.get() || !LiegtIn(&popup, TemplateWurzel().get()))
    return;
  // When the closing began with the property, it is already false and nothing is written again.
  if (IsDropDownOpen())
    SetIsDropDownOpen(false);
}

// Sets the highlight and scrolls to it; -1 removes it. The selection is not touched.
void ComboBox::Hebe(std::int32_t index) {
  PruefeZugriff();
  hervorgehoben_ = index;
  MarkiereHervorgehoben();
  if (index >= 0)
    BringIndexIntoView(index);
}

void ComboBox::MarkiereHervorgehoben() {
  const std::int32_t index = hervorgehoben_;
  if (const Ref<Panel> host = Host()) {
    host->JedesElement([&](UIElement& kind) {
      // The test for index >= 0 is needed because a container without an entry yields a negative
      // index, which would otherwise equal a cleared highlight of -1.
      if (kind.TypVon().IstEin(ComboBoxItem::KlassenTyp()))
        static_cast<ComboBoxItem&>(kind).SetzeHervorgehoben(index >= 0 &&
                                                            Generator().IndexFromContainer(&kind) == index);
    });
  }
}

// With the list open only the highlight moves, and Enter or a click makes the selection. With the
// list closed the entry is selected at once.
void ComboBox::Gehe(std::int32_t index) {
  PruefeZugriff();
  if (IsDropDownOpen()) {
    Hebe(index);
    return;
  }
  Modell().Waehle(LiesElement(index), index);
}

// ---- Tasten und Tippen --------------------------------------------------------------------------

void ComboBox::TasteRunter(KeyEventArgs& e) {
  if (e.Handled)
    return;
  const bool alt = Hat(e.Modifikatoren, ModifierKeys::Alt);
  // Checked before the plain arrows, so that Alt with Up or Down toggles the list instead of
  // moving by one entry.
  if (e.Key == Key::F4 || (alt && (e.Key == Key::Up || e.Key == Key::Down))) {
    e.Handled = true;
    SetIsDropDownOpen(!IsDropDownOpen());
    return;
  }
  if (IsDropDownOpen()) {
    switch (e.Key) {
      case Key::Tab:
        // Not marked as handled, so the same Tab press can still move the focus on.
        SetIsDropDownOpen(false);
        return;
      case Key::Escape:
        e.Handled = true;
        SetIsDropDownOpen(false);
        return;
      case Key::Enter: {
        e.Handled = true;
        const std::int32_t h = hervorgehoben_;
        // With nothing highlighted, Enter closes the list and leaves the selection as it is.
        if (h >= 0 && h < AnzeigeAnzahl())
          Modell().Waehle(LiesElement(h), h);
        SetIsDropDownOpen(false);
        return;
      }
      default:
        break;
    }
  }
  const std::int32_t n = AnzeigeAnzahl();
  if (n <= 0)
    return;
  const std::int32_t von = IsDropDownOpen() ? hervorgehoben_ : SelectedIndex();
  std::int32_t ziel;
  switch (e.Key) {
    case Key::Home:
      ziel = 0;
      break;
    case Key::End:
      ziel = n - 1;
      break;
    case Key::Up:
      // From -1, meaning no entry yet, both Up and Down arrive at 0. At either end the target
      // stays put, and the key still counts as handled.
      ziel = std::clamp(von - 1, 0, n - 1);
      break;
    case Key::Down:
      ziel = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{von} + 1, n - 1));
      break;
    default:
      return;
  }
  e.Handled = true;
  Gehe(ziel);
}

void ComboBox::Getippt(TextInputEventArgs& e) {
  // In an editable box the characters belong to the edit field. Codes below 32 are control
  // characters and start no search.
  if (IsEditable() || e.Handled || e.Zeichen < 32)
    return;
  const std::int32_t n = AnzeigeAnzahl();
  if (n <= 0)
    return;
  std::u16string zeichen;
  base::HaengeUtf16An(zeichen, static_cast<char32_t>(e.Zeichen));
  // Der erste Stempel ist der kleinste Wert; der Abstand in vorzeichenlosen Zahlen läuft nie über.
  const std::int64_t jetzt = e.Zeit;
  // A new prefix begins after a pause longer than kSuchpauseMs, and also when the time stamp runs
  // backwards.
  const bool neu =
      jetzt < letzteZeit_ || static_cast<std::uint64_t>(jetzt) - static_cast<std::uint64_t>(letzteZeit_) >
                                 static_cast<std::uint64_t>(kSuchpauseMs);
  letzteZeit_ = jetzt;
  if (neu)
    anfang_ = zeichen;
  else if (anfang_.size() + zeichen.size() <= kMaxAnfang)
    anfang_ += zeichen;
  // Typing the same character again, as in "bbb", searches for "b" alone, so each press steps to
  // the next entry with that initial.
  const bool wiederholt = Wiederholt(anfang_, zeichen);
  const std::u32string gesucht =
      Gefaltet(wiederholt ? std::u16string_view(zeichen) : std::u16string_view(anfang_));
  const std::int32_t aktuell = IsDropDownOpen() ? hervorgehoben_ : SelectedIndex();
  // A new or repeated character starts behind the current entry, a growing prefix on it, so that
  // going from "b" to "be" can stay where it is. With five entries and 2 current, a new character
  // visits 3, 4, 0, 1, 2.
  const std::int64_t start = neu || wiederholt ? std::int64_t{aktuell} + 1 : std::max(aktuell, 0);
  const std::int32_t grenze = std::min(n, kMaxSuche);
  for (std::int32_t k = 0; k < grenze; ++k) {
    const auto index = static_cast<std::int32_t>((start + k) % n);
    const std::optional<std::string> text = Textergaenzung::TextVon(LiesElement(index));
    if (text && BeginntOhneFall(*text, gesucht)) {
      // Only a hit consumes the input; without one the event stays unhandled.
      e.Handled = true;
      Gehe(index);
      return;
    }
  }
}

// ---- Zeiger und Fokus ---------------------------------------------------------------------------

bool ComboBox::LiegtIn(const Visual* element, const Visual* bereich) const {
  // The element counts as lying in itself. The walk holds a strong reference to each ancestor and
  // gives up after kMaxVorfahren steps.
  if (!element || !bereich)
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this());
  for (std::int32_t i = 0; v && i <= kMaxVorfahren; ++i, v = v->VisualParent())
    if (v.get() == bereich)
      return true;
  return false;
}

void ComboBox::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const auto* quelle = dynamic_cast<const Visual*>(e.Source.get());
  const Visual* inhalt = popup_ ? popup_->Child().get() : nullptr;
  // Presses inside the list bubble up to this handler as well. They must not toggle it, or a press
  // on an entry or scroll bar would close the list.
  if (LiegtIn(quelle, inhalt) || LiegtIn(quelle, liste_.get()))
    return;
  e.Handled = true;
  Fokussiere();
  SetIsDropDownOpen(!IsDropDownOpen());
}

void ComboBox::VorDruck(PointerEventArgs& e) {
  if (!IsDropDownOpen() || StaysOpenOnEdit() || !feld_)
    return;
  // Pressing into the edit field closes an open list unless StaysOpenOnEdit is set.
  if (LiegtIn(dynamic_cast<const Visual*>(e.Source.get()), feld_.get()))
    SetIsDropDownOpen(false);
}

void ComboBox::EintragGeklickt(UIElement& container) {
  PruefeZugriff();
  const std::int32_t index = Generator().IndexFromContainer(&container);
  if (index < 0)
    return;
  Modell().Waehle(LiesElement(index), index);
  SetIsDropDownOpen(false);
  // In editable mode FokusErhalten passes this focus on to the edit field.
  Focus();
}

void ComboBox::Fokussiere() {
  PruefeZugriff();
  if (IsEditable() && feld_ && feld_->VisualParent())
    feld_->Focus();
  else
    Focus();
}

void ComboBox::FokusErhalten(RoutedEventArgs& e) {
  // Focus events of the children bubble up here too. Without this check, the field gaining focus
  // would ask for it once more.
  if (!Gleiche(dynamic_cast<const Visual*>(e.Source.get()), this))
    return;
  if (IsEditable() && feld_ && feld_->VisualParent())
    feld_->Focus();
}

void ComboBox::FokusVerloren(RoutedEventArgs& e) {
  if (Gleiche(dynamic_cast<const Visual*>(e.Source.get()), this) && IsDropDownOpen())
    SetIsDropDownOpen(false);
}

bool ComboBox::FokusDrin() const {
  return GetValue(IsFocusedProperty) || (feld_ && feld_->GetValue(IsFocusedProperty));
}

graphics::Size ComboBox::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = Selector::ArrangeOverride(breite, hoehe);
  // Second attempt at the focus that EditierbarGeaendert could not place in the new field, made
  // after layout and only while the focus is still within this control.
  if (fokusAusstehend_) {
    if (!feld_) {
      fokusAusstehend_ = false;
    } else if (FokusDrin()) {
      fokusAusstehend_ = false;
      feld_->Focus();
    }
  }
  return groesse;
}

// ---- Editierbar ---------------------------------------------------------------------------------

void ComboBox::EditierbarGeaendert(bool editierbar) {
  // Asked before the field is added or removed, since that change can itself move the focus.
  const bool drin = FokusDrin();
  if (!editierbar) {
    // The local reference keeps the field alive until the end of the block. feld_ is cleared last
    // because LoeseTextfeld still compares the host's child with it.
    if (const Ref<Bearbeitungsfeld> feld = feld_) {
      if (drin)
        Focus();
      feld->Loese();
      LoeseTextfeld();
      feld_ = nullptr;
    }
    ClearValue(IsTabStopProperty, Vorrang::Theme);
    AutomationDaten().SetzeZustand(AutomationZustand::Editierbar, false);
    return;
  }
  auto feld = Neu<Bearbeitungsfeld>(std::static_pointer_cast<ComboBox>(shared_from_this()));
  feld->SetIsReadOnly(IsReadOnly());
  feld->SetPlaceholderText(PlaceholderText());
  feld_ = feld;
  {
    // The guard marks this as the control's own write. Otherwise TextfeldGeaendert would treat it
    // as typing and search for an entry.
    Wache w(feldWirdGeschrieben_);
    feld->SetText(Text());
  }
  SetzeTextfeld();
  // The field is the tab stop while the box is editable. A second one on the control would cost an
  // extra Tab press.
  SetValue(IsTabStopProperty, false, Vorrang::Theme);
  AutomationDaten().SetzeZustand(AutomationZustand::Editierbar, true);
  if (drin && !feld->Focus()) {
    fokusAusstehend_ = true;
    InvalidateArrange();
  }
}

void ComboBox::SetzeTextfeld() {
  if (!host_ || !feld_)
    return;
  const Ref<UIElement> kind = host_->Child();
  if (kind == feld_)
    return;
  // Ein Feld, das noch in einem fremden Baum hängt, bleibt dort, statt den Host scheitern zu lassen.
  if (feld_->VisualParent())
    return;
  // Remembered so that LoeseTextfeld can give the host back what it showed before.
  hostKind_ = kind;
  feld_->SetMargin(Padding());
  feld_->SetVerticalAlignment(VerticalContentAlignment());
  host_->SetChild(feld_);
}

void ComboBox::LoeseTextfeld() {
  // Does nothing unless the field really sits in the current host, so a repeated call does not
  // overwrite the restored child.
  if (!host_ || !feld_ || host_->Child() != feld_)
    return;
  host_->SetChild(std::exchange(hostKind_, nullptr));
}

// ---- Text und Auswahl ---------------------------------------------------------------------------

void ComboBox::TextGesetzt(const std::string& text) {
  // Text coming from the field or from the selection needs no search, as the writer looks after
  // the other side itself.
  if (textVomFeld_ || textVonAuswahl_)
    return;
  if (feld_ && feld_->Text() != text) {
    Wache w(feldWirdGeschrieben_);
    feld_->SetText(text);
  }
  if (!IsTextSearchEnabled()) {
    // Without text search, text set from outside belongs to no entry and the selection is cleared.
    WaehleVomText(-1);
    return;
  }
  WaehleVomText(Textergaenzung::SucheGleich(Anzeige(), text, kMaxSuche, &Textergaenzung::TextVon));
}

void ComboBox::WaehleVomText(std::int32_t index) {
  if (index == SelectedIndex())
    return;
  {
    // The guard makes AuswahlZumText return early. Without it, selecting the match for "be" would
    // replace the typed text with the entry's full text.
    Wache w(auswahlVomText_);
    SetValue(SelectedIndexProperty, index);
  }
  if (IsDropDownOpen())
    Hebe(index);
}

void ComboBox::AuswahlZumText() {
  if (auswahlVomText_)
    return;
  const ObjektRef gewaehlt = SelectedItem();
  // An editable box may hold text that matches no entry, so losing the selection does not erase
  // it. A box that is not editable gets an empty text.
  if (!gewaehlt && IsEditable())
    return;
  const std::string text =
      gewaehlt ? Textergaenzung::TextVon(gewaehlt).value_or(std::string()) : std::string();
  {
    Wache w(textVonAuswahl_);
    SetText(text);
  }
  // The field is written directly because TextGesetzt returns at once while textVonAuswahl_ is
  // set. Selecting everything lets the next typed character replace the text.
  if (const Ref<Bearbeitungsfeld> feld = feld_) {
    Wache w(feldWirdGeschrieben_);
    if (feld->Text() != text)
      feld->SetText(text);
    feld->SelectAll();
  }
}

void ComboBox::TextfeldGeaendert(Bearbeitungsfeld& feld) {
  // Taken back before the early return, so that an ignored change does not leave its flag behind
  // for a later one.
  const bool ausstehend = std::exchange(feld.ausstehend_, false);
  const Aenderungsart art = feld.art_;
  if (&feld != feld_.get() || feldWirdGeschrieben_)
    return;
  std::string text = feld.Text();
  std::int32_t index = -1;
  if (IsTextSearchEnabled()) {
    index = Textergaenzung::Suche(Anzeige(), text, IsTextSearchCaseSensitive(), kMaxSuche,
                                  &Textergaenzung::TextVon);
    const int laenge = feld.Puffer().Laenge();
    // Completes only after typed input with the caret at the end. Completing after a deletion
    // would bring the removed characters straight back.
    if (index >= 0 && ausstehend && art == Aenderungsart::Eingabe && feld.CaretIndex() == laenge) {
      std::string voll = Textergaenzung::TextVon(LiesElement(index)).value_or(std::string());
      // Typing "Be" with "Berlin" as the hit gives 2 and 6: the field shows "Berlin" with the last
      // 4 units selected, so further typing overwrites them. Both lengths count UTF-16 units,
      // because the selection is set in those.
      const auto getippt = static_cast<int>(base::Utf16Laenge(text));
      const auto ganz = static_cast<int>(base::Utf16Laenge(voll));
      if (ganz > getippt) {
        Wache w(feldWirdGeschrieben_);
        feld.SetText(voll);
        feld.Select(getippt, ganz - getippt);
        text = std::move(voll);
      }
    }
  }
  {
    // Keeps TextGesetzt from searching again and writing back into the field that is just
    // reporting.
    Wache w(textVomFeld_);
    SetText(text);
  }
  // Without a hit the index is -1: the selection is cleared and the typed text remains.
  WaehleVomText(index);
}

// ---- Bearbeitungsfeld ---------------------------------------------------------------------------

const Typ& ComboBox::Bearbeitungsfeld::KlassenTyp() {
  static const Typ typ("Bearbeitungsfeld", &TextBox::KlassenTyp());
  return typ;
}

// The control holds the field, so the field knows its owner only weakly. Background, border and
// padding are emptied because the surrounding host already draws them.
ComboBox::Bearbeitungsfeld::Bearbeitungsfeld(const Ref<ComboBox>& besitzer) : besitzer_(besitzer) {
  SetTemplate(FeldVorlage());
  SetBackground(nullptr);
  SetBorderThickness(Thickness{});
  SetPadding(Thickness{});
  SetValue(MinHeightProperty, 0.0);
}

// Accepts every change and only notes its kind, which TextfeldGeaendert reads to tell typing from
// other edits.
bool ComboBox::Bearbeitungsfeld::PruefeAenderung(const Aenderung& aenderung) {
  ausstehend_ = true;
  art_ = aenderung.Art;
  return true;
}

void ComboBox::Bearbeitungsfeld::OnTextGeaendert() {
  GleicheEigenschaftAb();
  if (const Ref<ComboBox> besitzer = besitzer_.lock())
    besitzer->TextfeldGeaendert(*this);
  else
    ausstehend_ = false;
}

}  // namespace velmor::ui
