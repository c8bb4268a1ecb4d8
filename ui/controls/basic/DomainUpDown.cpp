/*
 * Lets the user step through a list of objects or type the beginning of one. SelectedIndex leads:
 * its change handler updates the text, the allowed spin directions and the change event. The
 * collection reports its changes to the control, which then shifts, searches or clears the index.
 * Typed text takes effect only when Enter, a spin or the loss of focus calls Uebernimm; in
 * read-only mode a typed letter jumps to the next matching element instead. Text box and spinner
 * come from the template, and until they exist gemerkterText_ holds the text.
 */
#include "ui/controls/basic/DomainUpDown.h"

#include <algorithm>
#include <numeric>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

// ---- Vergleiche ---------------------------------------------------------------------------------

namespace {

// Liest die UTF-16-Einheiten eines UTF-8-Texts der Reihe nach, jede in ihrer einfachen Grossform;
// die Hälften eines Surrogatpaars bleiben, wie sie sind.
class GrossEinheiten {
 public:
  explicit GrossEinheiten(std::string_view text) noexcept : text_(text) {}

  // Die nächste Einheit, -1 am Ende.
  std::int32_t Naechste() noexcept {
    // The low half left over from the previous call comes out before anything new is decoded.
    if (zweite_ >= 0)
      return std::exchange(zweite_, -1);
    if (pos_ >= text_.size())
      return -1;
    char32_t cp = base::LiesCodepunkt(text_, pos_);
    if (cp > 0xFFFF) {
      // U+1F600 becomes 0xF600 here, which gives the low half 0xDE00, kept for the next call, and
      // the high half 0xD83D, returned now.
      cp -= 0x10000;
      zweite_ = static_cast<std::int32_t>(0xDC00 + (cp & 0x3FF));
      return static_cast<std::int32_t>(0xD800 + (cp >> 10));
    }
    const char32_t gross = base::GrossEinfach(cp);
    // If the uppercase form does not fit into 16 bits the original character stays, so one unit
    // remains one unit.
    return static_cast<std::int32_t>(gross <= 0xFFFF ? gross : cp);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int32_t zweite_ = -1;
};

}  // namespace

// Orders by UTF-16 units, not code points: U+1F600 starts with 0xD83D and therefore comes before
// U+FF21. The end counts as -1, so "ab" comes before "ABC".
int DomainUpDown::VergleicheOhneFall(std::string_view a, std::string_view b) noexcept {
  GrossEinheiten x(a), y(b);
  for (;;) {
    const std::int32_t p = x.Naechste(), q = y.Naechste();
    if (p != q)
      return p < q ? -1 : 1;
    // Both values are equal here, so a negative one means that both texts ended together.
    if (p < 0)
      return 0;
  }
}

bool DomainUpDown::BeginntMitOhneFall(std::string_view text, std::string_view anfang) noexcept {
  GrossEinheiten x(text), y(anfang);
  for (;;) {
    // The prefix is read first, so an empty one matches every text. If the text ends earlier, its
    // -1 differs from q and the answer is false.
    const std::int32_t q = y.Naechste();
    if (q < 0)
      return true;
    if (x.Naechste() != q)
      return false;
  }
}

std::string DomainUpDown::Anzeige(const ObjektRef& element) {
  // A null element shows as empty text.
  return element ? element->ToString() : std::string();
}

namespace {

// Die Textform ohne Kopie, wenn das Element eine Zeichenkette ist (der häufigste Fall); sonst in
// puffer. Für Suchen über viele Elemente.
std::string_view Textform(const ObjektRef& element, std::string& puffer) {
  // The view points into the element or into puffer, so it is valid only while the element lives
  // unchanged and until puffer is written again.
  if (const std::string* text = Zeichenkette::TextVon(element.get()))
    return *text;
  puffer = DomainUpDown::Anzeige(element);
  return puffer;
}

}  // namespace

// ---- Sammlung -----------------------------------------------------------------------------------

const Typ& DomainUpDownItemCollection::KlassenTyp() {
  static const Typ t("DomainUpDownItemCollection", &VelmorObject::KlassenTyp(), nullptr);
  return t;
}

void DomainUpDownItemCollection::PruefeWiedereintritt() const {
  // Each changing operation calls this before it touches the list, so a handler's attempt to
  // change it throws and leaves the elements as they were.
  if (meldet_)
    throw base::UngueltigeOperationFehler(
        "Die Elemente dürfen nicht geändert werden, während sie eine Änderung melden.");
}

// grenze is exclusive. Access passes the size, insertion the size plus one, because the end is a
// valid place for a new element.
void DomainUpDownItemCollection::Pruefe(std::int32_t index, std::size_t grenze) const {
  if (index < 0 || static_cast<std::size_t>(index) >= grenze)
    throw base::ArgumentBereichFehler("Index ausserhalb der Liste.", "index", std::to_string(index));
}

void DomainUpDownItemCollection::Melde(bool zahl, const NotifyCollectionChangedEventArgs& args) {
  // Resets the flag even if a handler throws; otherwise the collection would refuse changes from
  // then on.
  struct Wache {
    bool& flagge;
    ~Wache() { flagge = false; }
  } wache{meldet_};
  meldet_ = true;
  // Set and Move leave the count alone and pass false. The property notices go out before the
  // collection event, and by then the list already has its new content.
  if (zahl)
    eigenschaft_.Loese(std::string("Count"));
  eigenschaft_.Loese(std::string("Item[]"));
  geaendert_.Loese(*this, args);
}

ObjektRef DomainUpDownItemCollection::Item(std::int32_t index) const {
  Pruefe(index, elemente_.size());
  return elemente_[static_cast<std::size_t>(index)];
}

std::int32_t DomainUpDownItemCollection::IndexOf(const ObjektRef& element) const {
  // The first equal element wins, so among duplicates the lowest index is returned, and -1 if
  // there is none.
  for (std::size_t i = 0; i < elemente_.size(); ++i)
    if (GleicheObjekte(elemente_[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t DomainUpDownItemCollection::Add(const ObjektRef& element) {
  return InsertItem(Count(), element);
}

void DomainUpDownItemCollection::Insert(std::int32_t index, const ObjektRef& element) {
  InsertItem(index, element);
}

std::int32_t DomainUpDownItemCollection::InsertItem(std::int32_t index, const ObjektRef& element) {
  PruefeWiedereintritt();
  Pruefe(index, elemente_.size() + 1);
  // With a sorted owner the passed index is only range-checked and then replaced by the place
  // before the first greater text. Equal texts thus keep their order of arrival: "apfel" added to
  // "Apfel", "Birne" gets index 1.
  if (besitzer_ && besitzer_->Sorted()) {
    // Two buffers are needed: text may point into pufferNeu, while the loop overwrites puffer for
    // each element.
    std::string pufferNeu, puffer;
    const std::string_view text = Textform(element, pufferNeu);
    index = Count();
    for (std::size_t i = 0; i < elemente_.size(); ++i)
      if (DomainUpDown::VergleicheOhneFall(Textform(elemente_[i], puffer), text) > 0) {
        index = static_cast<std::int32_t>(i);
        break;
      }
  }
  elemente_.insert(elemente_.begin() + index, element);
  Melde(true, NotifyCollectionChangedEventArgs::Hinzu({element}, index));
  return index;
}

void DomainUpDownItemCollection::Remove(const ObjektRef& element) {
  // Checked here as well, so a call during a notification throws even if the element is not in the
  // list. Outside of one, an absent element changes nothing and reports nothing.
  PruefeWiedereintritt();
  if (const auto index = IndexOf(element); index >= 0)
    RemoveAt(index);
}

void DomainUpDownItemCollection::RemoveAt(std::int32_t index) {
  PruefeWiedereintritt();
  Pruefe(index, elemente_.size());
  // Taken out before the erase, so that the event can still carry the removed element.
  ObjektRef alt = std::move(elemente_[static_cast<std::size_t>(index)]);
  elemente_.erase(elemente_.begin() + index);
  Melde(true, NotifyCollectionChangedEventArgs::Weg({std::move(alt)}, index));
}

void DomainUpDownItemCollection::Clear() {
  PruefeWiedereintritt();
  elemente_.clear();
  Melde(true, NotifyCollectionChangedEventArgs::GeteilterReset());
}

void DomainUpDownItemCollection::Set(std::int32_t index, const ObjektRef& element) {
  PruefeWiedereintritt();
  Pruefe(index, elemente_.size());
  // The old element is kept for the event, which names both the new and the replaced one.
  ObjektRef alt = std::exchange(elemente_[static_cast<std::size_t>(index)], element);
  Melde(false, NotifyCollectionChangedEventArgs::Ersetzt({element}, {std::move(alt)}, index));
}

void DomainUpDownItemCollection::Move(std::int32_t von, std::int32_t nach) {
  PruefeWiedereintritt();
  Pruefe(von, elemente_.size());
  Pruefe(nach, elemente_.size());
  ObjektRef element = elemente_[static_cast<std::size_t>(von)];
  elemente_.erase(elemente_.begin() + von);
  // nach counts in the list after the removal: moving 0 to 2 in A, B, C gives B, C, A.
  elemente_.insert(elemente_.begin() + nach, element);
  Melde(false, NotifyCollectionChangedEventArgs::Verschoben(std::move(element), von, nach));
}

void DomainUpDownItemCollection::Ersetze(std::vector<ObjektRef> elemente) {
  PruefeWiedereintritt();
  elemente_ = std::move(elemente);
  // Reported as a reset without positions, so the control has to search for its selection again.
  Melde(true, NotifyCollectionChangedEventArgs::GeteilterReset());
}

// ---- Einrichtung --------------------------------------------------------------------------------

namespace {

DomainUpDown& Feld(VelmorObject& o) {
  return static_cast<DomainUpDown&>(o);
}

}  // namespace

const Typ& DomainUpDown::KlassenTyp() {
  static const Typ t("DomainUpDown", &Control::KlassenTyp(), &DomainUpDown::Einrichten);
  return t;
}

DomainUpDown::Peerbauer& DomainUpDown::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void DomainUpDown::Einrichten() {
  // Both part types are initialised first, as the registration below uses the spinner's event.
  ButtonSpinner::KlassenTyp().StelleInitialisiert();
  TextBox::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  using D = DomainUpDown;
  SelectedIndexProperty = VelmorProperty<>::Register<D, std::int32_t>(
      "SelectedIndex", PropertyMetadata<std::int32_t>{
                           .DefaultValue = -1,
                           .Changed = [](VelmorObject& o, const std::int32_t&,
                                         const std::int32_t&) { Feld(o).StelleGewechselt(); },
                           .Coerce =
                               [](VelmorObject& o, const std::int32_t& w) {
                                 // Anything outside the list becomes -1, meaning no selection:
                                 // with three elements, 2 stays and 3 turns into -1. The list must
                                 // therefore be filled before an index is set.
                                 return w < 0 || w >= Feld(o).Items().Count() ? std::int32_t{-1} : w;
                               }});
  WrapProperty = VelmorProperty<>::Register<D, bool>(
      "Wrap", PropertyMetadata<bool>{
                  .Changed = [](VelmorObject& o, const bool&, const bool&) { Feld(o).Richtungen(); }});
  SortedProperty = VelmorProperty<>::Register<D, bool>(
      "Sorted", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        // Switching sorting off leaves the elements in their current order.
        if (neu)
          Feld(o).Sortiere();
      }});
  ReadOnlyProperty = VelmorProperty<>::Register<D, bool>(
      "ReadOnly", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        // Before the template is applied there is no text box; OnApplyTemplate then passes on the
        // current value.
        if (auto& text = Feld(o).textTeil_)
          text->SetIsReadOnly(neu);
      }});

  EventManager::RegisterClassHandler(
      t, Spinner::SpinEvent,
      RoutedEventHandler<SpinEventArgs>([](VelmorObject& s, SpinEventArgs& e) { Feld(s).Gedreht(e); }));
  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Feld(s).TasteRunter(e); }));
  EventManager::RegisterClassHandler(
      t, TextInputEvent, RoutedEventHandler<TextInputEventArgs>([](VelmorObject& s, TextInputEventArgs& e) {
        Feld(s).Buchstabe(e);
      }),
      true);
  EventManager::RegisterClassHandler(
      t, LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) { Feld(s).Verlassen(e); }),
      true);
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        // Focus that arrives at the text box has a different source and must not be redirected
        // again.
        if (e.Source.get() == &s)
          Feld(s).FokusHinein();
      }));
}

DomainUpDown::DomainUpDown() : items_(Neu<DomainUpDownItemCollection>(this)) {
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
        EintraegeGeaendert(e);
      });
  // The control can receive focus and hands it to its text box, but is no tab stop itself.
  SetValue(UIElement::FocusableProperty, true);
  SetValue(UIElement::IsTabStopProperty, false);
  AutomationDaten().SetRolle(AutomationRolle::Drehfeld);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

DomainUpDown::~DomainUpDown() {
  // Other holders may keep the collection alive longer than the control. Ending the subscription
  // and clearing the back pointer stops it from reaching a destroyed owner.
  itemsAbo_.Beende();
  items_->LoeseBesitzer();
}

Ref<AutomationPeer> DomainUpDown::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Vorlage ------------------------------------------------------------------------------------

Ref<FrameworkElement> DomainUpDown::Baue(DomainUpDown&, VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto text = k->Teil("PART_Text", Neu<TextBox>());
  text->SetTemplate(TextBoxBase::FeldVorlage());
  text->SetBackground(nullptr);
  text->SetBorderThickness(Thickness{0, 0, 0, 0});
  text->SetValue(FrameworkElement::MinHeightProperty, 0.0);
  text->SetVerticalAlignment(VerticalAlignment::Center);
  k->Binde(text, Control::PaddingProperty, Control::PaddingProperty);
  auto spinner = k->Teil("PART_Spinner", Neu<ButtonSpinner>());
  spinner->SetContent(text);
  spinner->SetHorizontalContentAlignment(HorizontalAlignment::Stretch);
  spinner->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  // Das Drehfeld füllt das Feld ganz: was ein Themastil für ein freistehendes Drehfeld an Abstand,
  // Mindesthöhe und Lage setzt, gilt hier nicht; den Innenabstand trägt das Textfeld.
  spinner->SetVerticalAlignment(VerticalAlignment::Stretch);
  spinner->SetPadding(Thickness{0, 0, 0, 0});
  spinner->SetValue(FrameworkElement::MinHeightProperty, 0.0);
  // Fläche und Rahmen des Felds zeichnet der Rahmen des Drehfelds.
  k->Binde(spinner, Control::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(spinner, Control::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(spinner, Control::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(spinner, Control::CornerRadiusProperty, Control::CornerRadiusProperty);
  return spinner;
}

ControlTemplateRef DomainUpDown::StandardVorlage() const {
  // One template object serves all instances; its function builds separate parts for each control.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DomainUpDown>(
      [](DomainUpDown& d, VorlagenKontext& k) -> Ref<FrameworkElement> { return Baue(d, &k); });
  return vorlage;
}

void DomainUpDown::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // A custom template may lack either part, which is why the other methods test both pointers
  // before use.
  spinnerTeil_ = GetTemplateChild<ButtonSpinner>("PART_Spinner");
  textTeil_ = GetTemplateChild<TextBox>("PART_Text");
  if (textTeil_) {
    // Catches up on the values that were set while there was no text box to receive them.
    textTeil_->SetIsReadOnly(ReadOnly());
    textTeil_->SetText(gemerkterText_);
  }
  Richtungen();
}

graphics::Size DomainUpDown::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = Control::ArrangeOverride(breite, hoehe);
  // Catches focus that reached the control before its text box existed, when FokusHinein could do
  // nothing.
  if (const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this); eingabe && eingabe->Fokus() == this)
    FokusHinein();
  return groesse;
}

void DomainUpDown::FokusHinein() {
  if (!textTeil_)
    return;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this))
    eingabe->Fokussiere(textTeil_.get());
}

// ---- Auswahl ------------------------------------------------------------------------------------

ObjektRef DomainUpDown::SelectedItem() const {
  const std::int32_t i = SelectedIndex();
  // The range is checked again because the list may already have shrunk while SelectedIndex still
  // holds the old value.
  return i >= 0 && i < items_->Count() ? items_->Item(i) : nullptr;
}

void DomainUpDown::SetSelectedItem(const ObjektRef& element) {
  // An element that is not in the list gives -1 and so clears the selection.
  SetSelectedIndex(items_->IndexOf(element));
}

std::string DomainUpDown::Text() const {
  return textTeil_ ? textTeil_->Text() : gemerkterText_;
}

void DomainUpDown::StelleGewechselt() {
  ObjektRef neu = SelectedItem();
  // Eine Einfügung oder Entfernung anderswo hat nur den Index verschoben.
  if (eintraegeAendern_ && neu.get() == letztesElement_.get()) {
    letztesElement_ = std::move(neu);
    return;
  }
  // Remembered before the event is raised, because SucheGewaehlt uses it to find the selection if
  // a handler then changes the elements.
  letztesElement_ = std::move(neu);
  Zeige();
  Richtungen();
  gewechselt_.Loese(*this, EventArgs{});
}

void DomainUpDown::Zeige() {
  // Without a selection the current text stays, so clearing the index does not wipe what the user
  // typed.
  std::string text = SelectedIndex() < 0 ? Text() : Anzeige(SelectedItem());
  gemerkterText_ = text;
  if (textTeil_)
    textTeil_->SetText(text);
}

void DomainUpDown::Richtungen() {
  if (!spinnerTeil_)
    return;
  const std::int32_t anzahl = items_->Count();
  const std::int32_t c = SelectedIndex();
  ValidSpinDirections r = ValidSpinDirections::None;
  // Increase leads towards index 0, matching UpButton. With three elements and no wrapping, index
  // 0 allows only Decrease, 1 allows both and 2 only Increase. An empty list allows neither, even
  // with Wrap.
  if (anzahl > 0) {
    if (Wrap() || c > 0)
      r = r | ValidSpinDirections::Increase;
    if (Wrap() || c < anzahl - 1)
      r = r | ValidSpinDirections::Decrease;
  }
  spinnerTeil_->SetValidSpinDirection(r);
}

void DomainUpDown::UpButton() {
  const std::int32_t anzahl = items_->Count();
  if (anzahl == 0)
    return;
  const std::int32_t c = SelectedIndex();
  // Index 0 and the missing selection -1 are treated alike: with Wrap the last element follows,
  // otherwise nothing happens.
  if (c > 0)
    SetSelectedIndex(c - 1);
  else if (Wrap())
    SetSelectedIndex(anzahl - 1);
}

void DomainUpDown::DownButton() {
  const std::int32_t anzahl = items_->Count();
  if (anzahl == 0)
    return;
  const std::int32_t c = SelectedIndex();
  // From -1 this leads to the first element, since -1 + 1 is 0.
  if (c < anzahl - 1)
    SetSelectedIndex(c + 1);
  else if (Wrap())
    SetSelectedIndex(0);
}

std::int32_t DomainUpDown::Suche(std::string_view text) const {
  // Every text begins with the empty one, so without this check an empty field would select the
  // first element.
  if (text.empty())
    return -1;
  const auto& elemente = items_->Elemente();
  // Bounds the work on long lists; elements from position kMaxSuche onwards are not found by
  // typing.
  const std::size_t grenze = std::min<std::size_t>(elemente.size(), kMaxSuche);
  std::string puffer;
  for (std::size_t i = 0; i < grenze; ++i)
    if (BeginntMitOhneFall(Textform(elemente[i], puffer), text))
      return static_cast<std::int32_t>(i);
  return -1;
}

bool DomainUpDown::Uebernimm() {
  PruefeZugriff();
  const std::string text = Text();
  // Keeps the selection if its text is unchanged. With two elements of the same text and the
  // second selected, the search would jump to the first.
  if (SelectedIndex() >= 0 && text == Anzeige(SelectedItem()))
    return true;
  const std::int32_t index = Suche(text);
  // Without a match both the typed text and the selection stay as they are.
  if (index < 0)
    return false;
  SetSelectedIndex(index);
  // Needed when the index found is already selected: with "Berlin" selected and "ber" typed, the
  // index does not change, yet the field must show "Berlin" again.
  Zeige();
  return true;
}

std::int32_t DomainUpDown::SucheGewaehlt() const {
  // Without a remembered element there is nothing to look for, and the selection ends.
  if (!letztesElement_)
    return -1;
  const auto& elemente = items_->Elemente();
  const std::size_t grenze = std::min<std::size_t>(elemente.size(), kMaxSuche);
  // Identity goes first, so that an equal duplicate further up does not take over the selection.
  // Only if the object itself is not found does an equal one count.
  for (std::size_t i = 0; i < grenze; ++i)
    if (elemente[i].get() == letztesElement_.get())
      return static_cast<std::int32_t>(i);
  for (std::size_t i = 0; i < grenze; ++i)
    if (GleicheObjekte(elemente[i], letztesElement_))
      return static_cast<std::int32_t>(i);
  return -1;
}

void DomainUpDown::Sortiere() {
  const auto& elemente = items_->Elemente();
  // The texts are formed once in advance, so the comparisons do not call ToString over and over.
  std::vector<std::string> texte;
  texte.reserve(elemente.size());
  for (const auto& e : elemente)
    texte.push_back(Anzeige(e));
  std::vector<std::size_t> folge(elemente.size());
  std::iota(folge.begin(), folge.end(), std::size_t{0});
  // Sorts indices rather than elements, which keeps them aligned with texte: "c", "a", "b" gives
  // 1, 2, 0. Being stable, it keeps the order of elements whose texts differ only in case.
  std::stable_sort(folge.begin(), folge.end(),
                   [&](std::size_t a, std::size_t b) { return VergleicheOhneFall(texte[a], texte[b]) < 0; });
  std::vector<ObjektRef> neu;
  neu.reserve(folge.size());
  for (std::size_t i : folge)
    neu.push_back(elemente[i]);
  // elemente refers to the collection's own storage, so the new list must be complete before
  // Ersetze swaps it in.
  items_->Ersetze(std::move(neu));
}

void DomainUpDown::EintraegeGeaendert(const NotifyCollectionChangedEventArgs& e) {
  std::int32_t c = SelectedIndex();
  // Without a selection no index needs adjusting, and only the spin directions are renewed.
  if (c >= 0) {
    const auto anzahl = [](const std::optional<Objektliste>& l) {
      return l ? static_cast<std::int32_t>(l->size()) : 0;
    };
    switch (e.Action) {
      // An insertion at or before the selection pushes it back: with 2 selected, one new element
      // at 1 or 2 gives 3, one at 3 changes nothing. An unknown position requires a search.
      case NotifyCollectionChangedAction::Add:
        if (e.NewStartingIndex < 0)
          c = SucheGewaehlt();
        else if (c >= e.NewStartingIndex)
          c += anzahl(e.NewItems);
        break;
      case NotifyCollectionChangedAction::Remove:
        if (e.OldStartingIndex < 0) {
          c = SucheGewaehlt();
        } else {
          // If two elements leave from index 1, a selection at 4 moves to 2, one at 1 or 2 is
          // lost, and one at 0 stays.
          const std::int32_t n = e.OldStartingIndex, k = anzahl(e.OldItems);
          if (c >= n + k)
            c -= k;
          else if (c >= n)
            c = -1;
        }
        break;
      case NotifyCollectionChangedAction::Replace:
        if (e.NewStartingIndex < 0) {
          c = SucheGewaehlt();
        } else if (c >= e.NewStartingIndex && c < e.NewStartingIndex + anzahl(e.NewItems)) {
          // A replaced element takes the selection with it, even if the new one is equal to it.
          c = -1;
        }
        break;
      default:
        // A move or a reset gives no simple shift, so the remembered element is searched for.
        c = SucheGewaehlt();
        break;
    }
    struct Wache {
      bool& flagge;
      ~Wache() { flagge = false; }
    } wache{eintraegeAendern_};
    // Tells StelleGewechselt that this index change stems from the list, so that a mere shift
    // stays silent. The guard resets the flag even if a handler throws.
    eintraegeAendern_ = true;
    SetSelectedIndex(c);
  }
  // Also needed with an unchanged index: an element appended after the selected last one makes
  // Decrease possible.
  Richtungen();
}

// ---- Eingabe ------------------------------------------------------------------------------------

void DomainUpDown::Gedreht(SpinEventArgs& e) {
  // Spins from any other spinner are left unhandled.
  if (!spinnerTeil_ || e.Source.get() != spinnerTeil_.get())
    return;
  e.Handled = true;
  // Typed text is taken over first, so the step starts from it: if it matches index 4, a step down
  // leads to 5.
  if (!ReadOnly())
    Uebernimm();
  // Decrease moves down the list, that is, to the higher index.
  if (e.Direction == SpinDirection::Decrease)
    DownButton();
  else
    UpButton();
}

void DomainUpDown::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Enter || e.Modifikatoren != ModifierKeys::None || !textTeil_ ||
      e.Source.get() != textTeil_.get())
    return;
  // Enter counts as handled even if the text matches no element or the field is read-only.
  e.Handled = true;
  if (!ReadOnly())
    Uebernimm();
}

void DomainUpDown::Verlassen(RoutedEventArgs& e) {
  // In read-only mode the text cannot have been typed, so there is nothing to take over.
  if (textTeil_ && e.Source.get() == textTeil_.get() && !ReadOnly())
    Uebernimm();
}

void DomainUpDown::Buchstabe(TextInputEventArgs& e) {
  // In an editable field letters are ordinary text input, so the jump applies only to read-only
  // mode.
  if (!ReadOnly() || !textTeil_ || e.Source.get() != textTeil_.get())
    return;
  if (e.Zeichen <= 0 || e.Zeichen > 0xFFFF)
    return;
  const char32_t zeichen = base::GrossEinfach(static_cast<char32_t>(e.Zeichen));
  if (!base::IstBuchstabe(zeichen) && !base::IstZiffer(zeichen))
    return;
  e.Handled = true;
  const auto& elemente = items_->Elemente();
  const std::int32_t anzahl = static_cast<std::int32_t>(elemente.size());
  const std::int32_t c = SelectedIndex();
  // For an empty list this is 0, so the loop does not run and never divides by zero.
  const std::int32_t grenze = std::min(anzahl, kMaxSuche);
  std::string puffer;
  for (std::int32_t i = 1; i <= grenze; ++i) {
    // Starts after the selection and wraps around: with four elements and 3 selected the order is
    // 0, 1, 2, 3, so the current one comes last. From -1 it begins at 0. The 64-bit sum cannot
    // overflow.
    const std::int32_t index = static_cast<std::int32_t>((static_cast<std::int64_t>(c) + i) % anzahl);
    const std::string_view text = Textform(elemente[static_cast<std::size_t>(index)], puffer);
    if (text.empty())
      continue;
    std::size_t pos = 0;
    // Only the first character counts, in uppercase on both sides. Repeating a letter therefore
    // walks through all elements within the search limit that begin with it.
    if (base::GrossEinfach(base::LiesCodepunkt(text, pos)) == zeichen) {
      SetSelectedIndex(index);
      return;
    }
  }
}

}  // namespace velmor::ui
