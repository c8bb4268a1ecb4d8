/*
 * Implements a text field with a drop-down of suggestions, plus the read-only list behind the
 * drop-down and the link that listens to the items source. MerkeTexte copies the source into three
 * parallel arrays, Filtere picks the matches from them into treffer_ and trefferIndex_, and the
 * list box shows treffer_. Typing enters at FeldGeaendert and runs through Suche, an optional
 * timer, Fuelle and FuelleFertig, which then sets the selection and the drop-down. Property writes
 * come back through the callbacks registered in Einrichten, so the bool guards decide which of
 * them act. Field, popup and list stay null until OnApplyTemplate has fetched them.
 */
#include "ui/controls/items/AutoCompleteBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Utf.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/Textergaenzung.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// Counterpart of the extern template declarations in the header: other units rely on the
// instantiation made here and would not link without it.
template class VelmorProperty<AutoCompleteFilterMode>;
template class Wertspeicher<AutoCompleteFilterMode>;

// The table is indexed by the enum value, so its order must follow the enum: 5 gives "Contains". A
// value of 14 or more gives an empty view.
std::string_view MitgliedsName(AutoCompleteFilterMode m) noexcept {
  static constexpr std::string_view namen[] = {"None",
                                               "StartsWith",
                                               "StartsWithCaseSensitive",
                                               "StartsWithOrdinal",
                                               "StartsWithOrdinalCaseSensitive",
                                               "Contains",
                                               "ContainsCaseSensitive",
                                               "ContainsOrdinal",
                                               "ContainsOrdinalCaseSensitive",
                                               "Equals",
                                               "EqualsCaseSensitive",
                                               "EqualsOrdinal",
                                               "EqualsOrdinalCaseSensitive",
                                               "Custom"};
  const auto i = static_cast<std::size_t>(m);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// ---- Trefferliste -------------------------------------------------------------------------------

const Typ& Vorschlagsliste::KlassenTyp() {
  static const Typ typ("Vorschlagsliste", &VelmorObject::KlassenTyp());
  return typ;
}

ObjektRef Vorschlagsliste::Item(std::int32_t index) const {
  // The negative test has to come before the cast below, since -1 as size_t would be a huge index.
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("Der Index liegt ausserhalb der Trefferliste.", "index",
                                      std::to_string(index));
  return elemente_[static_cast<std::size_t>(index)];
}

// Linear search; with duplicates the lowest index wins, and -1 means not found.
std::int32_t Vorschlagsliste::IndexOf(const ObjektRef& element) const {
  for (std::size_t i = 0; i < elemente_.size(); ++i)
    if (GleicheObjekte(elemente_[i], element))
      return static_cast<std::int32_t>(i);
  return -1;
}

// The changing methods of IList all throw, so users of the list cannot put it out of step with
// trefferIndex_. The box itself goes through Leere, Fuege and Melde.
std::int32_t Vorschlagsliste::Add(const ObjektRef&) {
  throw base::UngueltigeOperationFehler(kNurLesbar);
}
void Vorschlagsliste::Insert(std::int32_t, const ObjektRef&) {
  throw base::UngueltigeOperationFehler(kNurLesbar);
}
void Vorschlagsliste::Remove(const ObjektRef&) {
  throw base::UngueltigeOperationFehler(kNurLesbar);
}
void Vorschlagsliste::RemoveAt(std::int32_t) {
  throw base::UngueltigeOperationFehler(kNurLesbar);
}
void Vorschlagsliste::Clear() {
  throw base::UngueltigeOperationFehler(kNurLesbar);
}

// Leere and Fuege report nothing themselves, so a rebuild must end with this call. One reset
// stands for the whole change, however many elements were replaced.
void Vorschlagsliste::Melde() {
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::GeteilterReset());
}

// ---- Einrichtung --------------------------------------------------------------------------------

const Typ& AutoCompleteBox::KlassenTyp() {
  static const Typ typ("AutoCompleteBox", &Control::KlassenTyp(), &AutoCompleteBox::Einrichten);
  return typ;
}

// Returns a reference to one static slot, so assigning through it sets the builder for all boxes.
// While it is empty, OnCreateAutomationPeer falls back to the peer of Control.
AutoCompleteBox::Peerbauer& AutoCompleteBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void AutoCompleteBox::Einrichten() {
  using B = AutoCompleteBox;
  // Der Klassenhandler hört ein Ereignis des Felds: dessen Klasse muss eingerichtet sein.
  TextBox::KlassenTyp().StelleInitialisiert();
  TextProperty = VelmorProperty<>::Register<B, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    static_cast<B&>(o).TextGeaendert(neu);
                  }});
  ItemsSourceProperty = VelmorProperty<>::Register<B, ObjektRef>(
      "ItemsSource",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        static_cast<B&>(o).QuelleGesetzt(alt, neu);
      }});
  SelectedItemProperty = VelmorProperty<>::Register<B, ObjektRef>(
      "SelectedItem",
      PropertyMetadata<ObjektRef>{.Changed = [](VelmorObject& o, const ObjektRef& alt, const ObjektRef& neu) {
        static_cast<B&>(o).WahlGeaendert(alt, neu);
      }});
  // The limit 14 is one past Custom (13) and stops numbers cast into the enum from outside its
  // range. A new mode needs this limit, the name table and the ranges in Filtere changed together.
  FilterModeProperty = VelmorProperty<>::Register<B, AutoCompleteFilterMode>(
      "FilterMode",
      PropertyMetadata<AutoCompleteFilterMode>{
          .DefaultValue = AutoCompleteFilterMode::StartsWith,
          .Validate = [](const AutoCompleteFilterMode& m) { return static_cast<std::uint8_t>(m) < 14; }});
  // Anything below -1 is stored as -1, so -5 becomes -1. A negative minimum switches the search
  // off in Suche and FuelleNeu, while 0 lets even an empty text search.
  MinimumPrefixLengthProperty = VelmorProperty<>::Register<B, std::int32_t>(
      "MinimumPrefixLength",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 1, .Coerce = [](VelmorObject&, const std::int32_t& w) { return std::max(w, -1); }});
  // A negative delay becomes 0, which makes Suche fill at once; a delay above ten seconds is cut
  // to ten.
  MinimumPopulateDelayProperty = VelmorProperty<>::Register<B, base::TimeSpan>(
      "MinimumPopulateDelay",
      PropertyMetadata<base::TimeSpan>{.Coerce = [](VelmorObject&, const base::TimeSpan& w) {
        return base::TimeSpan(std::clamp<std::int64_t>(w.Ticks(), 0, kMaxPauseTicks));
      }});
  IsTextCompletionEnabledProperty = VelmorProperty<>::Register<B, bool>("IsTextCompletionEnabled");
  IsDropDownOpenProperty = VelmorProperty<>::Register<B, bool>(
      "IsDropDownOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<B&>(o).OffenGeaendert(neu);
      }});
  // The comparison also rejects NaN, for which w >= 0 is false; infinity passes and means no
  // limit.
  MaxDropDownHeightProperty = VelmorProperty<>::Register<B, double>(
      "MaxDropDownHeight",
      PropertyMetadata<double>{.DefaultValue = 300, .Validate = [](const double& w) { return w >= 0; }});
  PlaceholderTextProperty = VelmorProperty<>::Register<B, std::string>(
      "PlaceholderText",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        static_cast<B&>(o).ZeigePlatzhalter();
      }});
  MaxLengthProperty = VelmorProperty<>::Register<B, std::int32_t>(
      "MaxLength",
      PropertyMetadata<std::int32_t>{.Changed =
                                         [](VelmorObject& o, const std::int32_t&, const std::int32_t& neu) {
                                           auto& b = static_cast<B&>(o);
                                           // Before the template is applied there is no field yet;
                                           // OnApplyTemplate hands the value over later.
                                           if (b.textteil_)
                                             b.textteil_->SetMaxLength(neu);
                                         },
                                     .Validate = [](const std::int32_t& w) { return w >= 0; }});
  ItemTemplateProperty = VelmorProperty<>::Register<B, DataTemplateRef>("ItemTemplate");
  const Typ* t = &KlassenTyp();
  SelectionChangedEvent =
      EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, t);

  EventManager::RegisterClassHandler(
      t, TextBoxBase::TextChangedEvent,
      RoutedEventHandler<RoutedEventArgs>(
          [](VelmorObject& s, RoutedEventArgs& e) { static_cast<B&>(s).FeldGeaendert(e); }),
      false);
  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { static_cast<B&>(s).Taste(e); }),
      false);
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        static_cast<B&>(s).FokusErhalten(e);
      }),
      false);
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) {
        static_cast<B&>(s).FokusVerloren();
      }),
      true);
}

AutoCompleteBox::AutoCompleteBox() : treffer_(Neu<Vorschlagsliste>(16)) {
  // The box can take the focus, which FokusErhalten passes on to the inner field. It is no tab
  // stop itself, so that Tab does not halt at the box as well as at the field.
  SetValue(FocusableProperty, true);
  SetValue(IsTabStopProperty, false);
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Kombinationsfeld);
  daten.SetzeZustand(AutomationZustand::HatPopup | AutomationZustand::Editierbar, true);
  daten.SetLiveSetting(AutomationLiveSetting::Polite);
}

AutoCompleteBox::~AutoCompleteBox() {
  // The link is shared and a running Rufe may keep it alive a little longer than the box, so the
  // subscription is ended explicitly.
  if (weiterleitung_)
    weiterleitung_->Loese();
}

Ref<AutomationPeer> AutoCompleteBox::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : Control::OnCreateAutomationPeer();
}

// ---- Vorlage ------------------------------------------------------------------------------------

Ref<Popup> AutoCompleteBox::Klappe(VorlagenKontext* k, const Ref<Border>& flaeche) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  // The part names here and below must match those that OnApplyTemplate looks up, otherwise the
  // box runs without that part.
  auto liste = k->Teil("PART_SelectingItemsControl", Neu<ListBox>());
  liste->SetBackground(nullptr);
  liste->SetBorderThickness(Thickness{});
  // The focus stays in the text field while the list is open; the arrow keys reach the list
  // through Taste and Hebe instead.
  liste->SetValue(FocusableProperty, false);
  k->Binde<double>(liste, FrameworkElement::MaxHeightProperty, MaxDropDownHeightProperty);
  k->Binde<DataTemplateRef>(liste, ItemsControl::ItemTemplateProperty, ItemTemplateProperty);
  // A surface passed in keeps its own look; just the border created here is bound to the brushes
  // of the box.
  Ref<Border> rahmen = flaeche;
  if (!rahmen) {
    rahmen = Neu<Border>();
    k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  }
  rahmen->SetChild(liste);
  auto popup = k->Teil("PART_Popup", Neu<Popup>());
  popup->SetStaysOpen(true);
  popup->SetPlacement(PlacementMode::Bottom);
  // Kein PlacementTarget: die Eigenschaft hielte die Box stark, und die Box hält ihre Vorlage samt
  // Popup, ein Kreis, der nie abgebaut würde. Ohne Ziel legt sich das Popup unter seinen Elter, die
  // Wurzel der Vorlage, die die Box ganz ausfüllt.
  popup->SetChild(rahmen);
  return popup;
}

ControlTemplateRef AutoCompleteBox::StandardVorlage() const {
  // One template serves all boxes, so the builder must not capture a particular box.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<AutoCompleteBox>(
      [](AutoCompleteBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto gitter = Neu<Grid>();
        gitter->FuegeHinzu(k.Teil("PART_TextBox", Neu<TextBox>()));
        gitter->FuegeHinzu(Klappe(&k));
        return gitter;
      });
  return vorlage;
}

void AutoCompleteBox::OnApplyTemplate() {
  // A template can be applied again. The old list must first let go of the handler and of
  // treffer_, or it would go on reporting selections to this box.
  if (liste_) {
    liste_->RemoveHandler(Selector::SelectionChangedEvent, listenHandler_);
    liste_->SetItemsSource(nullptr);
  }
  // Ended before popup_ is replaced, so that closing the old popup no longer reaches PopupZu.
  popupAbo_.Beende();
  textteil_ = GetTemplateChild<TextBox>("PART_TextBox");
  popup_ = GetTemplateChild<Popup>("PART_Popup");
  liste_ = GetTemplateChild<ListBox>("PART_SelectingItemsControl");
  if (textteil_) {
    ZeigePlatzhalter();
    textteil_->SetMaxLength(MaxLength());
    const std::string text = Text();
    if (textteil_->Text() != text) {
      // Without this guard FeldGeaendert would take the write for typing and start a search that
      // opens the drop-down.
      Waechter w(insFeld_);
      textteil_->SetText(text);
    }
  }
  if (liste_) {
    // treffer_ is the same object for the whole life of the box, so this is set once per template
    // and later filter runs just need Melde.
    liste_->SetItemsSource(treffer_);
    // The handler is kept in a member because RemoveHandler above has to be given the one that was
    // added.
    if (!listenHandler_)
      listenHandler_ = RoutedEventHandler<SelectionChangedEventArgs>(*this, &AutoCompleteBox::ListeGewaehlt);
    liste_->AddHandler(Selector::SelectionChangedEvent, listenHandler_);
  }
  if (popup_) {
    // The box holds the popup, so a strong reference to the box in the popup's event would close a
    // cycle.
    Schwach<AutoCompleteBox> selbst = std::static_pointer_cast<AutoCompleteBox>(shared_from_this());
    popupAbo_ = popup_->Closed().Abonniere([selbst](Popup&) {
      if (Ref<AutoCompleteBox> b = selbst.lock())
        b->PopupZu();
    });
    // IsDropDownOpen may have been set before there was a popup; this brings the new popup to that
    // state.
    popup_->SetIsOpen(IsDropDownOpen());
  }
}

void AutoCompleteBox::ZeigePlatzhalter() {
  if (!textteil_)
    return;
  std::string text = PlaceholderText();
  // The standard search prompt appears just for derived types; a plain AutoCompleteBox with no
  // placeholder shows none. Comparing addresses works because each KlassenTyp returns its one
  // static Typ.
  if (text.empty() && &TypVon() != &KlassenTyp())
    text = std::string(Standardtexte::Text(Standardtext::Suchen));
  textteil_->SetPlaceholderText(text);
}

// ---- Abzug und Filtern --------------------------------------------------------------------------

std::optional<std::string> AutoCompleteBox::TextVon(const ObjektRef& element) {
  try {
    return Textergaenzung::TextVon(element);
  } catch (...) {
    // Schon gemeldet; nicht genommen zählt das Element als ohne Text.
    return std::nullopt;
  }
}

// Rebuilds the snapshot. The three arrays always have equal size, which is their capacity, while
// abzugAnzahl_ says how many entries are valid. If the source throws midway, the entries read so
// far are kept.
void AutoCompleteBox::MerkeTexte() {
  const ObjektRef quelle = ItemsSource();
  auto* folge = dynamic_cast<IEnumerable*>(quelle.get());
  std::size_t erwartet = 16;
  if (auto* liste = dynamic_cast<IList*>(quelle.get())) {
    try {
      // Count is just a size estimate, held between 0 and kMaxAbzug; a source without IList, or
      // one whose Count throws, is estimated at 16. The enumeration below decides the real number.
      erwartet = static_cast<std::size_t>(std::clamp(liste->Count(), 0, kMaxAbzug));
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  const std::size_t platz = abzugElemente_.size();
  // Arrays are reused unless too small or far too large. For 100 expected elements, 100 to 400
  // places are kept, while 99 or 401 lead to new arrays. For 10 expected, up to 64 places are
  // kept.
  if (platz < erwartet || platz > std::max<std::size_t>(64, 4 * erwartet)) {
    abzugElemente_ = std::vector<ObjektRef>(erwartet);
    abzugTexte_ = std::vector<std::u16string>(erwartet);
    abzugGross_ = std::vector<std::u16string>(erwartet);
  }
  std::size_t n = 0;
  // A source that cannot be enumerated is reported, and the box goes on with an empty snapshot.
  if (quelle && !folge)
    Anwendung::MeldeAusnahme(std::make_exception_ptr(
        base::ArgumentFehler("ItemsSource muss eine aufzählbare Folge sein.", "ItemsSource")));
  if (folge) {
    try {
      std::unique_ptr<IEnumerator> lauf = folge->GetEnumerator();
      while (lauf && n < static_cast<std::size_t>(kMaxAbzug) && lauf->MoveNext()) {
        // Needed when the estimate was too low. Places double, at least to 16 and at most to
        // kMaxAbzug: 16 becomes 32, and 60000 becomes 100000 rather than 120000. The loop
        // condition guarantees that there is still room to grow.
        if (n == abzugElemente_.size()) {
          const std::size_t neu =
              std::min<std::size_t>(std::max<std::size_t>(2 * n, 16), static_cast<std::size_t>(kMaxAbzug));
          abzugElemente_.resize(neu);
          abzugTexte_.resize(neu);
          abzugGross_.resize(neu);
        }
        ObjektRef element = lauf->Current();
        // The text must be taken before the element is moved into the array on the next line.
        const std::optional<std::string> text = TextVon(element);
        abzugElemente_[n] = std::move(element);
        // An element without text keeps its place with an empty string, so the arrays stay
        // parallel. It then matches just an empty search text, or the modes that take everything.
        abzugTexte_[n] = text ? base::Utf8ZuUtf16(*text) : std::u16string();
        // The upper-case form is computed once per snapshot, so that case-insensitive filtering is
        // a plain comparison on each keystroke.
        abzugGross_[n] = abzugTexte_[n];
        Textergaenzung::GrossForm(abzugGross_[n]);
        ++n;
      }
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  // Releases elements left over from a longer snapshot: after 50 entries and now 20, places 20 to
  // 49 are emptied. abzugAnzahl_ must still hold the old count here, hence its assignment comes
  // last.
  for (std::size_t i = n; i < abzugElemente_.size() && i < static_cast<std::size_t>(abzugAnzahl_); ++i) {
    abzugElemente_[i] = nullptr;
    abzugTexte_[i].clear();
    abzugGross_[i].clear();
  }
  abzugAnzahl_ = static_cast<std::int32_t>(n);
}

void AutoCompleteBox::QuelleGesetzt(const ObjektRef&, const ObjektRef& neu) {
  // The old link goes first, so that reports from the previous source no longer lead to a new
  // snapshot.
  if (weiterleitung_) {
    try {
      weiterleitung_->Loese();
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
    weiterleitung_ = nullptr;
  }
  // A source without change reports gets no link; later changes inside it do not trigger a new
  // snapshot.
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(neu.get())) {
    try {
      weiterleitung_ =
          Weiterleitung::Erzeuge(std::static_pointer_cast<AutoCompleteBox>(shared_from_this()), neu, *melder);
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  MerkeTexte();
  // letzteAnzahl_ is -1 until the first Filtere, so a closed box that has never searched does no
  // filtering here.
  if (IsDropDownOpen() || letzteAnzahl_ >= 0)
    FuelleNeu();
}

void AutoCompleteBox::QuelleGeaendert() {
  MerkeTexte();
  if (IsDropDownOpen())
    FuelleNeu();
}

// Refreshes the hits without raising Populating or Populated, and can close the drop-down but
// never open it. The length test looks at Text, while Filtere uses letzterSuchtext_, which after a
// completion still holds what was typed.
void AutoCompleteBox::FuelleNeu() {
  const std::int32_t mindestens = MinimumPrefixLength();
  if (mindestens < 0 || base::Utf16Laenge(Text()) < static_cast<std::size_t>(mindestens))
    return;
  Filtere();
  if (treffer_->Count() == 0)
    SetIsDropDownOpen(false);
}

void AutoCompleteBox::Filtere() {
  const auto modus = FilterMode();
  const auto m = static_cast<std::uint8_t>(modus);
  const bool alle = modus == AutoCompleteFilterMode::None || modus == AutoCompleteFilterMode::Custom;
  // The enum order carries the meaning: even values are case-sensitive and compare the original
  // texts, odd ones compare the upper-case forms. Searching "an" with StartsWith (1) compares "AN"
  // with "ANNA" and matches. None is even too, but alle skips the comparison.
  const bool exakt = m % 2 == 0;
  std::u16string gesucht = base::Utf8ZuUtf16(letzterSuchtext_);
  if (!exakt)
    Textergaenzung::GrossForm(gesucht);
  {
    // Emptying and resetting the list can change its selection; the guard keeps ListeGewaehlt from
    // taking that for a choice by the user. It has to span Melde as well.
    Waechter w(filtert_);
    treffer_->Leere();
    trefferIndex_.clear();
    // Hits keep the order of the source and stop at kMaxTreffer. trefferIndex_ grows in step with
    // treffer_, so position i in both means the same element.
    for (std::int32_t i = 0; i < abzugAnzahl_ && treffer_->Count() < kMaxTreffer; ++i) {
      bool passt = alle;
      if (!alle) {
        const std::u16string& text =
            exakt ? abzugTexte_[static_cast<std::size_t>(i)] : abzugGross_[static_cast<std::size_t>(i)];
        // Values 1 to 4 test the start, 5 to 8 any position, 9 to 12 equality.
        // ContainsCaseSensitive (6) therefore searches the original text with find. The ordinal
        // modes behave like their counterparts: 3 gives the same result as 1.
        if (m <= 4)
          passt = text.starts_with(gesucht);
        else if (m <= 8)
          passt = text.find(gesucht) != std::u16string::npos;
        else
          passt = text == gesucht;
      }
      if (passt) {
        treffer_->Fuege(abzugElemente_[static_cast<std::size_t>(i)]);
        trefferIndex_.push_back(i);
      }
    }
    try {
      treffer_->Melde();
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  const std::int32_t anzahl = treffer_->Count();
  // The help text for assistive technology is rewritten just when the number of hits changes or no
  // text is set yet, not on each keystroke.
  if (anzahl != letzteAnzahl_ || AutomationDaten().HelpText().empty()) {
    AutomationDaten().SetHelpText(anzahl == 0
                                      ? std::string(Standardtexte::Text(Standardtext::KeineTreffer))
                                      : std::to_string(anzahl) + " " +
                                            std::string(Standardtexte::Text(Standardtext::Vorschlaege)));
    letzteAnzahl_ = anzahl;
  }
}

// ---- Text und Suche -----------------------------------------------------------------------------

void AutoCompleteBox::CaretAnsEnde() {
  if (textteil_) {
    // The length comes from the field's buffer, not from the size of Text(), which counts UTF-8
    // bytes: "ä" takes two.
    const int ende = static_cast<int>(textteil_->Puffer().Laenge());
    textteil_->Select(ende, 0);
  }
}

// A change has one of three origins. From the field (vomFeld_), the field already has the text and
// FeldGeaendert does the searching. From the box (eigenerText_), the field is updated but no
// search runs. From outside, the field is updated and a search runs that neither opens the
// drop-down nor completes. TextChanged is raised in all three cases.
void AutoCompleteBox::TextGeaendert(const std::string& neu) {
  if (!vomFeld_ && textteil_ && textteil_->Text() != neu) {
    Waechter w(insFeld_);
    textteil_->SetText(neu);
    CaretAnsEnde();
  }
  Loese(textChanged_, *this);
  if (!vomFeld_ && !eigenerText_)
    Suche(false, false);
}

void AutoCompleteBox::FeldGeaendert(RoutedEventArgs& e) {
  // TextChanged from other text boxes inside the box can arrive here too; just the own field
  // counts, and not while the box is writing to it.
  if (!textteil_ || e.Source.get() != textteil_.get() || insFeld_)
    return;
  const std::string text = textteil_->Text();
  {
    Waechter w(vomFeld_);
    SetText(text);
  }
  // Completes just when the text has grown and the caret is at the end, so that deleting works.
  // With "Ber" completed to "Berlin", deleting the selected rest leaves "Ber", which is no longer
  // than the last search text, so nothing is added again. Typing "Berl" completes.
  const bool ergaenzen = base::Utf16Laenge(text) > base::Utf16Laenge(letzterSuchtext_) &&
                         textteil_->CaretIndex() == static_cast<int>(textteil_->Puffer().Laenge());
  Suche(true, ergaenzen);
}

void AutoCompleteBox::Suche(bool oeffnen, bool ergaenzen) {
  const std::int32_t mindestens = MinimumPrefixLength();
  // The text is too short or the search is off: the selection goes and the drop-down closes.
  // Without the guard, WahlGeaendert would replace the typed text with the search text just
  // cleared.
  if (mindestens < 0 || base::Utf16Laenge(Text()) < static_cast<std::size_t>(mindestens)) {
    letzterSuchtext_.clear();
    {
      Waechter w(eigeneWahl_);
      SetSelectedItem(nullptr);
    }
    SetIsDropDownOpen(false);
    return;
  }
  oeffnenNachFuellen_ = oeffnen;
  const base::TimeSpan pause = MinimumPopulateDelay();
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Aktuell();
  if (pause.Ticks() > 0 && dispatcher) {
    // Calls during the delay overwrite this and oeffnenNachFuellen_, so the last one decides.
    pauseErgaenzen_ = ergaenzen;
    if (!pause_) {
      pause_ = std::make_unique<DispatcherTimer>(dispatcher, DispatcherPrioritaet::Normal);
      // The timer belongs to the box; a weak reference in its handler avoids a cycle.
      Schwach<AutoCompleteBox> selbst = std::static_pointer_cast<AutoCompleteBox>(shared_from_this());
      pauseAbo_ = pause_->Tick().Abonniere([selbst](DispatcherTimer& t) {
        // Stopping at once makes the repeating timer fire a single time per pause.
        t.Stop();
        if (Ref<AutoCompleteBox> b = selbst.lock())
          b->Fuelle(b->pauseErgaenzen_);
      });
    }
    pause_->SetzeInterval(std::chrono::milliseconds(pause.Ticks() / base::TimeSpan::TicksPerMillisecond));
    // Stop followed by Start restarts the delay with each call, so filling waits until the input
    // has rested for the full time.
    pause_->Stop();
    pause_->Start();
    return;
  }
  Fuelle(ergaenzen);
}

void AutoCompleteBox::Fuelle(bool ergaenzen) {
  // Read here rather than in Suche, so that after a delay the current text is searched.
  letzterSuchtext_ = Text();
  PopulatingEventArgs a(letzterSuchtext_);
  // A handler may set a new ItemsSource here, and the snapshot is renewed before the filter runs.
  // Changing Suchtext in the arguments has no effect on the filter, as they hold a copy.
  // Cancelling leaves hits, selection and drop-down as they are and skips Populated.
  Loese(populating_, *this, a);
  if (!a.Abbrechen)
    FuelleFertig(ergaenzen);
}

void AutoCompleteBox::FuelleFertig(bool ergaenzen) {
  Filtere();
  Loese(populated_, *this);
  // The selection is settled before the drop-down opens. With oeffnenNachFuellen_ false, a
  // drop-down that is already open stays open as long as there are hits.
  if (ergaenzen && IsTextCompletionEnabled())
    Ergaenze();
  else
    WaehleVomText();
  if (treffer_->Count() == 0)
    SetIsDropDownOpen(false);
  else if (oeffnenNachFuellen_)
    SetIsDropDownOpen(true);
}

// Compares with the original texts, so case matters even when the filter ignores it. The result is
// a position in treffer_, not in the snapshot; with equal texts the first one wins.
std::int32_t AutoCompleteBox::GenauerTreffer() const {
  const std::u16string text = base::Utf8ZuUtf16(Text());
  for (std::size_t i = 0; i < trefferIndex_.size(); ++i)
    if (abzugTexte_[static_cast<std::size_t>(trefferIndex_[i])] == text)
      return static_cast<std::int32_t>(i);
  return -1;
}

void AutoCompleteBox::WaehleVomText() {
  const std::int32_t i = GenauerTreffer();
  // The text already says what is meant; without the guard, WahlGeaendert would write it again and
  // move the caret.
  Waechter w(eigeneWahl_);
  SetSelectedItem(i >= 0 ? treffer_->Item(i) : nullptr);
}

void AutoCompleteBox::Ergaenze() {
  const std::u16string text = base::Utf8ZuUtf16(Text());
  std::int32_t gefunden = -1;
  // The start is tested again because in a Contains mode a hit may hold the typed text in the
  // middle, where nothing can be appended.
  for (std::size_t i = 0; i < trefferIndex_.size() && gefunden < 0; ++i)
    if (Textergaenzung::BeginntMit(abzugTexte_[static_cast<std::size_t>(trefferIndex_[i])], text, false))
      gefunden = static_cast<std::int32_t>(i);
  if (gefunden < 0) {
    Waechter w(eigeneWahl_);
    SetSelectedItem(nullptr);
    return;
  }
  {
    Waechter w(eigeneWahl_);
    SetSelectedItem(treffer_->Item(gefunden));
  }
  const std::u16string& voll =
      abzugTexte_[static_cast<std::size_t>(trefferIndex_[static_cast<std::size_t>(gefunden)])];
  if (voll.size() > text.size() && textteil_) {
    const std::string neu = base::Utf16ZuUtf8(voll);
    {
      // Keeps TextGeaendert from searching for the completed text. letzterSuchtext_ stays at what
      // was typed, and Breche can go back to it.
      Waechter w(eigenerText_);
      SetText(neu);
    }
    Waechter w(insFeld_);
    textteil_->SetText(neu);
    // Selects just the added part, so the next key replaces it: "Ber" completed to "Berlin" gives
    // Select(3, 3). Both lengths count UTF-16 units, which is why the u16 strings are used.
    textteil_->Select(static_cast<int>(text.size()), static_cast<int>(voll.size() - text.size()));
  }
}

// ---- Auswahl ------------------------------------------------------------------------------------

void AutoCompleteBox::WahlGeaendert(const ObjektRef& alt, const ObjektRef& neu) {
  // A selection from the list or from outside sets the text; taking it away brings back the last
  // search text. Selections the box derives from the text leave the text alone.
  if (!eigeneWahl_) {
    {
      Waechter w(eigenerText_);
      SetText(neu ? TextVon(neu).value_or(std::string()) : letzterSuchtext_);
    }
    CaretAnsEnde();
  }
  static const SelectionChangedEventArgs::Liste leer = SelectionChangedEventArgs::Leer();
  SelectionChangedEventArgs e(SelectionChangedEvent,
                              neu ? std::make_shared<const Objektliste>(Objektliste{neu}) : leer,
                              alt ? std::make_shared<const Objektliste>(Objektliste{alt}) : leer);
  RaiseEvent(&e);
}

void AutoCompleteBox::ListeGewaehlt(VelmorObject&, SelectionChangedEventArgs& e) {
  // While filtering, the list changes its selection by itself, and selection events from other
  // controls may bubble up to it; neither is a choice.
  if (filtert_ || !liste_ || e.Source.get() != liste_.get())
    return;
  if (liste_->SelectedIndex() < 0)
    return;
  SetSelectedItem(liste_->SelectedItem());
  // Hebe sets this guard, so moving with the arrow keys updates selection and text but keeps the
  // drop-down open. Any other selection, such as a click, accepts and closes.
  if (!eigenesOeffnen_)
    Uebernimm();
}

void AutoCompleteBox::Uebernimm() {
  SetIsDropDownOpen(false);
  CaretAnsEnde();
  if (textteil_)
    textteil_->Focus();
}

// Goes back to what was typed: after "Ber" and an arrow key that put "Berlin" in the field, the
// text is "Ber" again. The selection is cleared first and then derived anew from the restored
// text, in case that matches a hit exactly.
void AutoCompleteBox::Breche() {
  {
    Waechter w(eigeneWahl_);
    SetSelectedItem(nullptr);
  }
  {
    Waechter w(eigenerText_);
    SetText(letzterSuchtext_);
  }
  WaehleVomText();
  SetIsDropDownOpen(false);
}

void AutoCompleteBox::Hebe(std::int32_t delta) {
  const std::int32_t n = treffer_->Count();
  if (!liste_ || n == 0)
    return;
  const std::int32_t jetzt = liste_->SelectedIndex();
  // With nothing highlighted, either direction goes to the first hit. Otherwise the target stops
  // at the ends without wrapping: of 10 hits, index 9 plus 1 stays 9. The sum is 64-bit, so a
  // large delta cannot overflow.
  const std::int32_t ziel =
      jetzt < 0 ? 0
                : static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{jetzt} + delta, 0, n - 1));
  {
    Waechter w(eigenesOeffnen_);
    liste_->SetSelectedIndex(ziel);
  }
  liste_->ScrollIntoView(treffer_->Item(ziel));
}

bool AutoCompleteBox::HatHervorgehobenen() const {
  return IsDropDownOpen() && liste_ && liste_->SelectedIndex() >= 0;
}

// ---- Aufklappen ---------------------------------------------------------------------------------

void AutoCompleteBox::OffenGeaendert(bool neu) {
  if (neu) {
    // Without a popup there is nothing to show, so a state the box sets itself is simply accepted.
    if (!popup_ && eigenesOeffnen_)
      return;
    // Opened from outside before any hits exist: filter now with the last search text. Clearing
    // oeffnenNachFuellen_ drops an earlier request to open.
    if (!eigenesOeffnen_ && treffer_->Count() == 0) {
      oeffnenNachFuellen_ = false;
      Filtere();
    }
    if (treffer_->Count() > 0 || eigenesOeffnen_) {
      CancelEventArgs a;
      Loese(opening_, *this, a);
      if (!a.Cancel) {
        if (popup_) {
          // Makes the drop-down at least as wide as the box.
          if (const Ref<UIElement>& kind = popup_->Child())
            kind->SetValue(FrameworkElement::MinWidthProperty, Endlage().Width);
          popup_->SetIsOpen(true);
        }
        AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, true);
        Loese(opened_, *this);
        return;
      }
    }
    // No hits, or a handler cancelled: the property is set back. The guard makes the nested call
    // skip DropDownClosing, so this step cannot be vetoed.
    Waechter w(eigenesOeffnen_);
    SetIsDropDownOpen(false);
    return;
  }
  // Handlers may veto just a closing that does not come from the box's own correction. The veto is
  // handled before list, popup and automation state are touched.
  if (!eigenesOeffnen_) {
    CancelEventArgs a;
    Loese(closing_, *this, a);
    if (a.Cancel) {
      Waechter w(eigenesOeffnen_);
      SetIsDropDownOpen(true);
      return;
    }
  }
  if (liste_) {
    // Drops the highlight in the list alone; SelectedItem and the text of the box remain.
    Waechter w(filtert_);
    liste_->SetSelectedIndex(-1);
  }
  // The Closed event of the popup leads to PopupZu, which returns at once because IsDropDownOpen
  // is already false.
  if (popup_ && popup_->IsOpen())
    popup_->SetIsOpen(false);
  AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, false);
  Loese(closed_, *this);
}

void AutoCompleteBox::PopupZu() {
  if (!IsDropDownOpen())
    return;
  // The popup is already closed, so the property just follows and DropDownClosing is not raised.
  Waechter w(eigenesOeffnen_);
  SetIsDropDownOpen(false);
}

// ---- Tasten und Fokus ---------------------------------------------------------------------------

void AutoCompleteBox::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  // Derived boxes get the key before any handling here and can replace it.
  if (VorTaste(e)) {
    e.Handled = true;
    return;
  }
  if (e.Key == Key::F4) {
    SetIsDropDownOpen(!IsDropDownOpen());
    e.Handled = true;
    return;
  }
  if (IsDropDownOpen()) {
    switch (e.Key) {
      case Key::Tab:
        SetIsDropDownOpen(false);
        // Tab closes the drop-down but stays unhandled, so that it can still move the focus.
        return;
      case Key::Enter:
        Uebernimm();
        break;
      case Key::Escape:
        Breche();
        break;
      case Key::Up:
        Hebe(-1);
        break;
      case Key::Down:
        Hebe(1);
        break;
      default:
        // Other keys stay unhandled and remain ordinary input for the text field.
        return;
    }
    e.Handled = true;
    return;
  }
  if (e.Key == Key::Down) {
    oeffnenNachFuellen_ = false;
    SetIsDropDownOpen(true);
    e.Handled = true;
  }
}

void AutoCompleteBox::FokusErhalten(RoutedEventArgs& e) {
  // Focus events of the inner field arrive here too; acting on them would select the whole text
  // each time the field is entered.
  if (e.Source.get() != this || !textteil_)
    return;
  textteil_->Focus();
  if (textteil_->SelectionLength() == 0)
    textteil_->SelectAll();
}

// Walks up the visual parents, starting with the element itself. The popup's child counts as a
// second root, so focus inside the drop-down is treated as inside the box.
bool AutoCompleteBox::Enthaelt(const Visual* element) const {
  const Visual* kind = popup_ ? popup_->Child().get() : nullptr;
  const Visual* v = element;
  Ref<Visual> halt;
  for (std::int32_t i = 0; v && i <= kMaxVorfahren; ++i) {
    if (v == this || (kind && v == kind))
      return true;
    // halt keeps the parent alive while the raw pointer v refers to it; kMaxVorfahren bounds the
    // walk.
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

void AutoCompleteBox::FokusVerloren() {
  if (!IsDropDownOpen())
    return;
  // Während LostFocus hat noch niemand den Fokus; gefragt wird, wenn der Wechsel fertig ist.
  if (std::shared_ptr<Dispatcher> d = Dispatcher::Aktuell()) {
    Schwach<AutoCompleteBox> selbst = std::static_pointer_cast<AutoCompleteBox>(shared_from_this());
    d->Post(DispatcherPrioritaet::Eingabe, [selbst] {
      if (Ref<AutoCompleteBox> b = selbst.lock())
        b->PruefeFokus();
    });
    return;
  }
  PruefeFokus();
}

void AutoCompleteBox::PruefeFokus() {
  if (!IsDropDownOpen())
    return;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  // Closes just when some element outside has the focus; with no focused element the drop-down
  // stays open.
  if (!fokus || Enthaelt(fokus))
    return;
  SetIsDropDownOpen(false);
}

// ---- Weiterleitung ------------------------------------------------------------------------------

std::shared_ptr<AutoCompleteBox::Weiterleitung> AutoCompleteBox::Weiterleitung::Erzeuge(
    const Ref<AutoCompleteBox>& box, const ObjektRef& quelle, INotifyCollectionChanged& melder) {
  // The private key type lets make_shared call the public constructor while other code has to go
  // through here. Shared ownership is required for weak_from_this in Rufe.
  auto w = std::make_shared<Weiterleitung>(Schluessel{}, box, quelle);
  // The link holds the source strongly, so a strong reference to the link in the source's event
  // would be a cycle.
  Schwach<Weiterleitung> schwach = w;
  auto abo = melder.CollectionChanged().Abonniere(
      [schwach](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        if (auto selbst = schwach.lock())
          selbst->Rufe();
      });
  // The source may already report on another thread while the subscription is being stored, and
  // Rufe reads abo_ under this lock.
  std::lock_guard sperre(w->sperre_);
  w->abo_ = std::move(abo);
  return w;
}

AutoCompleteBox::Weiterleitung::Weiterleitung(Schluessel, const Ref<AutoCompleteBox>& box,
                                              const ObjektRef& quelle)
    : box_(box), thread_(box->Besitzerthread()), quelle_(quelle), kontext_(Dispatcher::Aktuell()) {}

void AutoCompleteBox::Weiterleitung::Loese() noexcept {
  // Both members are moved out under the lock but ended and released after it, because that can
  // run foreign code that might come back to this object. A second call finds nothing left to end.
  base::Abonnement abo;
  ObjektRef quelle;
  {
    std::lock_guard sperre(sperre_);
    abo = std::move(abo_);
    quelle = std::move(quelle_);
  }
  abo.Beende();
}

bool AutoCompleteBox::Weiterleitung::Geloest() const {
  std::lock_guard sperre(sperre_);
  return !abo_.IstAktiv();
}

void AutoCompleteBox::Weiterleitung::Rufe() {
  if (VelmorObject::AktuellerThread() == thread_) {
    if (Ref<AutoCompleteBox> box = box_.lock()) {
      // A link that has since been replaced must not trigger a reading of the new source.
      if (box->weiterleitung_.get() == this)
        box->QuelleGeaendert();
    } else {
      Loese();
    }
    return;
  }
  // On a foreign thread the box is not locked even briefly: if that were its last reference, it
  // would be destroyed on the wrong thread.
  std::shared_ptr<Dispatcher> kontext;
  {
    std::lock_guard sperre(sperre_);
    if (!abo_.IstAktiv())
      return;
    kontext = kontext_.lock();
  }
  // Without a living dispatcher there is no way to the thread of the box, and the report is
  // dropped.
  if (!kontext)
    return;
  kontext->PostKontext([box = box_, selbst = weak_from_this()] {
    Ref<AutoCompleteBox> b = box.lock();
    auto w = selbst.lock();
    // Checked again on arrival, since ItemsSource may have changed or the box may have gone while
    // the call was queued.
    if (b && w && b->weiterleitung_ == w)
      b->QuelleGeaendert();
  });
}

}  // namespace velmor::ui
