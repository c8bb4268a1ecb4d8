#pragma once

// Ein Eingabefeld mit einer aufklappenden Liste von Vorschlägen. Die Box hält einen Abzug der Texte
// ihrer Quelle (höchstens kMaxAbzug Elemente, jeder Text einmal je Abzug berechnet), filtert ihn
// nach dem Getippten (Filtermodus, Mindestlänge, Pause), zeigt die Treffer (höchstens kMaxTreffer)
// in der Trefferliste, ergänzt auf Wunsch den Text mit dem ersten Treffer und hält Text und
// SelectedItem im Schritt.
//
// Sechs Wächter unterscheiden, woher eine Änderung kommt (vom Feld, ins Feld, von der Box selbst,
// eine eigene Auswahl, das Filtern, ein eigener Wechsel des Aufklappens); jeder steht nur um ein
// Schreiben und fällt danach, auch wenn es scheitert. Fehler fremden Codes (Quelle, Texte der
// Elemente, Handler) gehen einmal an Anwendung::MeldeAusnahme; die Box macht mit dem weiter, was sie hat.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/Anwendung.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class Border;
class Dispatcher;
class DispatcherTimer;
class KeyEventArgs;
class ListBox;
class Popup;
class TextBox;

enum class AutoCompleteFilterMode : std::uint8_t {
  None = 0,
  StartsWith = 1,
  StartsWithCaseSensitive = 2,
  StartsWithOrdinal = 3,
  StartsWithOrdinalCaseSensitive = 4,
  Contains = 5,
  ContainsCaseSensitive = 6,
  ContainsOrdinal = 7,
  ContainsOrdinalCaseSensitive = 8,
  Equals = 9,
  EqualsCaseSensitive = 10,
  EqualsOrdinal = 11,
  EqualsOrdinalCaseSensitive = 12,
  Custom = 13
};
std::string_view MitgliedsName(AutoCompleteFilterMode m) noexcept;
constexpr std::string_view ArtName(AutoCompleteFilterMode) noexcept {
  return "AutoCompleteFilterMode";
}

class PopulatingEventArgs : public EventArgs {
 public:
  explicit PopulatingEventArgs(std::string suchtext) : Suchtext(std::move(suchtext)) {}
  std::string Suchtext;
  bool Abbrechen = false;
};

// Die Treffer der Box: nach aussen nur lesbar; die Box leert, füllt und meldet einmal je Filtern.
class Vorschlagsliste final : public VelmorObject, public IList, public INotifyCollectionChanged {
  VELMOR_TYP()
 public:
  static constexpr const char* kNurLesbar = "Die Trefferliste ist nur lesbar.";

  explicit Vorschlagsliste(std::size_t platz = 16) { elemente_.reserve(platz); }

  std::int32_t Count() const override { return static_cast<std::int32_t>(elemente_.size()); }
  // Ein Index ausserhalb ist ein ArgumentBereichFehler für „index“.
  ObjektRef Item(std::int32_t index) const override;
  std::int32_t IndexOf(const ObjektRef& element) const override;
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return false; }
  std::int32_t Add(const ObjektRef& element) override;
  void Insert(std::int32_t index, const ObjektRef& element) override;
  void Remove(const ObjektRef& element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear() override;
  Meldung& CollectionChanged() override { return geaendert_; }

  // Nur für die Box.
  void Leere() noexcept { elemente_.clear(); }
  void Fuege(const ObjektRef& element) { elemente_.push_back(element); }
  void Melde();

 private:
  std::vector<ObjektRef> elemente_;
  Ereignis geaendert_;
};

class AutoCompleteBox : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxAbzug = 100000;
  static constexpr std::int32_t kMaxTreffer = 10000;
  static constexpr std::int32_t kMaxVorfahren = 1024;
  static constexpr std::int64_t kMaxPauseTicks = 10 * base::TimeSpan::TicksPerSecond;

  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<ObjektRef>* ItemsSourceProperty;
  static inline const VelmorProperty<ObjektRef>* SelectedItemProperty;
  static inline const VelmorProperty<AutoCompleteFilterMode>* FilterModeProperty;
  static inline const VelmorProperty<std::int32_t>* MinimumPrefixLengthProperty;
  static inline const VelmorProperty<base::TimeSpan>* MinimumPopulateDelayProperty;
  static inline const VelmorProperty<bool>* IsTextCompletionEnabledProperty;
  static inline const VelmorProperty<bool>* IsDropDownOpenProperty;
  static inline const VelmorProperty<double>* MaxDropDownHeightProperty;
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;
  static inline const VelmorProperty<std::int32_t>* MaxLengthProperty;
  static inline const VelmorProperty<DataTemplateRef>* ItemTemplateProperty;
  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectionChangedEvent;

  class Weiterleitung;

  // Der Peer der Barrierefreiheit, eingetragen von ihrer Bibliothek; ohne ihn der des Elements.
  using Peerbauer = std::function<Ref<AutomationPeer>(AutoCompleteBox&)>;
  static Peerbauer& PeerHaken();

  AutoCompleteBox();
  ~AutoCompleteBox() override;

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  ObjektRef ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(const ObjektRef& w) { SetValue(ItemsSourceProperty, w); }
  ObjektRef SelectedItem() const { return GetValue(SelectedItemProperty); }
  void SetSelectedItem(const ObjektRef& w) { SetValue(SelectedItemProperty, w); }
  AutoCompleteFilterMode FilterMode() const { return GetValue(FilterModeProperty); }
  void SetFilterMode(AutoCompleteFilterMode w) { SetValue(FilterModeProperty, w); }
  std::int32_t MinimumPrefixLength() const { return GetValue(MinimumPrefixLengthProperty); }
  void SetMinimumPrefixLength(std::int32_t w) { SetValue(MinimumPrefixLengthProperty, w); }
  base::TimeSpan MinimumPopulateDelay() const { return GetValue(MinimumPopulateDelayProperty); }
  void SetMinimumPopulateDelay(base::TimeSpan w) { SetValue(MinimumPopulateDelayProperty, w); }
  bool IsTextCompletionEnabled() const { return GetValue(IsTextCompletionEnabledProperty); }
  void SetIsTextCompletionEnabled(bool w) { SetValue(IsTextCompletionEnabledProperty, w); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool w) { SetValue(IsDropDownOpenProperty, w); }
  double MaxDropDownHeight() const { return GetValue(MaxDropDownHeightProperty); }
  void SetMaxDropDownHeight(double w) { SetValue(MaxDropDownHeightProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { SetValue(PlaceholderTextProperty, w); }
  std::int32_t MaxLength() const { return GetValue(MaxLengthProperty); }
  void SetMaxLength(std::int32_t w) { SetValue(MaxLengthProperty, w); }
  DataTemplateRef ItemTemplate() const { return GetValue(ItemTemplateProperty); }
  void SetItemTemplate(const DataTemplateRef& w) { SetValue(ItemTemplateProperty, w); }

  // Schlichte Ereignisse, ausgelöst auf dem UI-Thread.
  base::Abonnierbar<AutoCompleteBox&>& TextChanged() noexcept { return textChanged_; }
  base::Abonnierbar<AutoCompleteBox&, PopulatingEventArgs&>& Populating() noexcept { return populating_; }
  base::Abonnierbar<AutoCompleteBox&>& Populated() noexcept { return populated_; }
  base::Abonnierbar<AutoCompleteBox&, CancelEventArgs&>& DropDownOpening() noexcept { return opening_; }
  base::Abonnierbar<AutoCompleteBox&>& DropDownOpened() noexcept { return opened_; }
  base::Abonnierbar<AutoCompleteBox&, CancelEventArgs&>& DropDownClosing() noexcept { return closing_; }
  base::Abonnierbar<AutoCompleteBox&>& DropDownClosed() noexcept { return closed_; }

  const Ref<Vorschlagsliste>& Treffer() const noexcept { return treffer_; }
  std::int32_t AbzugAnzahl() const noexcept { return abzugAnzahl_; }
  std::size_t AbzugPlatz() const noexcept { return abzugElemente_.size(); }
  const std::string& LetzterSuchtext() const noexcept { return letzterSuchtext_; }
  const Ref<TextBox>& Textteil() const noexcept { return textteil_; }
  const Ref<Popup>& Popupteil() const noexcept { return popup_; }
  const Ref<ListBox>& Listenteil() const noexcept { return liste_; }
  const DispatcherTimer* Pausenuhr() const noexcept { return pause_.get(); }

  // Baut den Klappteil einer Vorlage: die Liste „PART_SelectingItemsControl“ in der Fläche (ohne
  // eine in einem Rahmen mit den Farben der Box) im Popup „PART_Popup“ unter der Box.
  static Ref<Popup> Klappe(VorlagenKontext* k, const Ref<Border>& flaeche = nullptr);
  bool HatHervorgehobenen() const;

  // Die Schritte, die abgeleitete Boxen und das Thema rufen.
  void Uebernimm();
  void Breche();
  void Hebe(std::int32_t delta);

  // Der Text eines Elements; ein Fehler ist gemeldet und gibt keinen.
  static std::optional<std::string> TextVon(const ObjektRef& element);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  // Vor der eigenen Tastenbehandlung gefragt; true behandelt die Taste und beendet sie.
  virtual bool VorTaste(KeyEventArgs& e) {
    (void)e;
    return false;
  }

  // Löst ein schlichtes Ereignis aus; ein Fehler eines Handlers wird gemeldet, nie geworfen.
  template <class E, class... A>
  static void Loese(const E& ereignis, A&&... a);

 private:
  struct Waechter {
    bool& flagge;
    bool alt;
    explicit Waechter(bool& f) noexcept : flagge(f), alt(f) { f = true; }
    ~Waechter() { flagge = alt; }
    Waechter(const Waechter&) = delete;
    Waechter& operator=(const Waechter&) = delete;
  };

  static void Einrichten();
  void MerkeTexte();
  void QuelleGesetzt(const ObjektRef& alt, const ObjektRef& neu);
  void QuelleGeaendert();
  void FuelleNeu();
  void Filtere();
  void TextGeaendert(const std::string& neu);
  void FeldGeaendert(RoutedEventArgs& e);
  void Suche(bool oeffnen, bool ergaenzen);
  void Fuelle(bool ergaenzen);
  void FuelleFertig(bool ergaenzen);
  std::int32_t GenauerTreffer() const;
  void WaehleVomText();
  void Ergaenze();
  void WahlGeaendert(const ObjektRef& alt, const ObjektRef& neu);
  void ListeGewaehlt(VelmorObject& sender, SelectionChangedEventArgs& e);
  void OffenGeaendert(bool neu);
  void PopupZu();
  void Taste(KeyEventArgs& e);
  void FokusErhalten(RoutedEventArgs& e);
  void FokusVerloren();
  void PruefeFokus();
  void ZeigePlatzhalter();
  void CaretAnsEnde();
  bool Enthaelt(const Visual* element) const;

  Ref<Vorschlagsliste> treffer_;
  std::vector<std::int32_t> trefferIndex_;  // Abzugsindex je Treffer
  std::vector<ObjektRef> abzugElemente_;
  std::vector<std::u16string> abzugTexte_;
  std::vector<std::u16string> abzugGross_;  // dieselben Texte in einfacher Grossform
  std::int32_t abzugAnzahl_ = 0;
  std::shared_ptr<Weiterleitung> weiterleitung_;
  Ref<TextBox> textteil_;
  Ref<Popup> popup_;
  Ref<ListBox> liste_;
  RoutedEventHandler<SelectionChangedEventArgs> listenHandler_;
  base::Abonnement popupAbo_;
  std::string letzterSuchtext_;
  std::int32_t letzteAnzahl_ = -1;
  std::unique_ptr<DispatcherTimer> pause_;
  base::Abonnement pauseAbo_;
  bool pauseErgaenzen_ = false;
  bool oeffnenNachFuellen_ = false;
  bool vomFeld_ = false;
  bool insFeld_ = false;
  bool eigenerText_ = false;
  bool eigeneWahl_ = false;
  bool filtert_ = false;
  bool eigenesOeffnen_ = false;

  base::Ereignis<AutoCompleteBox&> textChanged_;
  base::Ereignis<AutoCompleteBox&, PopulatingEventArgs&> populating_;
  base::Ereignis<AutoCompleteBox&> populated_;
  base::Ereignis<AutoCompleteBox&, CancelEventArgs&> opening_;
  base::Ereignis<AutoCompleteBox&> opened_;
  base::Ereignis<AutoCompleteBox&, CancelEventArgs&> closing_;
  base::Ereignis<AutoCompleteBox&> closed_;
};

// Hält die Box schwach und die Quelle stark; löst sich, sobald die Box fort ist. Meldet die Quelle
// auf einem fremden Thread, liest die Box auf ihrem Thread neu, über den Dispatcher, der beim
// Setzen der Quelle galt.
class AutoCompleteBox::Weiterleitung final : public std::enable_shared_from_this<Weiterleitung> {
  struct Schluessel {};

 public:
  static std::shared_ptr<Weiterleitung> Erzeuge(const Ref<AutoCompleteBox>& box, const ObjektRef& quelle,
                                                INotifyCollectionChanged& melder);
  Weiterleitung(Schluessel, const Ref<AutoCompleteBox>& box, const ObjektRef& quelle);

  void Rufe();
  void Loese() noexcept;
  bool Geloest() const;

 private:
  Schwach<AutoCompleteBox> box_;
  const std::int32_t thread_;
  mutable std::mutex sperre_;
  ObjektRef quelle_;
  Schwach<Dispatcher> kontext_;
  base::Abonnement abo_;
};

template <class E, class... A>
void AutoCompleteBox::Loese(const E& ereignis, A&&... a) {
  try {
    ereignis.Loese(std::forward<A>(a)...);
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

extern template class VelmorProperty<AutoCompleteFilterMode>;
extern template class Wertspeicher<AutoCompleteFilterMode>;

}  // namespace velmor::ui
