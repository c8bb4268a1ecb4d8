#pragma once

// Das Kombinationsfeld: ein Selector, der das gewählte Element in einer knappen Auswahlfläche zeigt
// und alle Elemente in einer aufklappenden Liste. IsDropDownOpen ist die eine Quelle des
// Aufklappens; das Popup folgt ihr, und schliesst es sich von selbst (leichtes Schliessen), folgt sie
// ihm. Während die Liste offen ist, bewegen Tasten und Tippen nur die Hervorhebung; geschlossen
// wählen sie.
//
// Editierbar tritt ein eigenes Feld (Bearbeitungsfeld) an die Stelle der Anzeige im Host der
// Vorlage: Getipptes wählt das erste Element mit diesem Anfang und wird im Feld mit dessen Text
// ergänzt, der ergänzte Rest ausgewählt. Nicht editierbar springt Getipptes zum ersten Element mit
// dem getippten Anfang (ein wiederholter Buchstabe geht reihum, eine Pause über 1000 ms beginnt
// neu).
//
// Text und Auswahl stehen unter vier Wächtern im Schritt (Feld wird geschrieben, Text kommt vom
// Feld, Text kommt von der Auswahl, Auswahl kommt vom Text); jeder steht nur um sein Schreiben und
// hat danach wieder seinen alten Wert, auch wenn ein Fehler hindurchläuft.
//
// Alle Teile der Vorlage sind freiwillig: ohne Popup wechselt nur der Zustand, ohne Host gibt es das
// Feld, aber man sieht es nicht.

#include <cstdint>
#include <functional>
#include <string>

#include "base/Ereignis.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class Border;
class ComboBoxItem;
class KeyEventArgs;
class Popup;
class TextInputEventArgs;

class ComboBox : public Selector {
  VELMOR_TYP()
 public:
  // Höchstens so viele Elemente durchsuchen das Tippen und der Abgleich des Texts.
  static constexpr std::int32_t kMaxSuche = 100000;
  // Ab dieser Pause zwischen zwei Zeichen beginnt das Tippen eine neue Suche.
  static constexpr std::int64_t kSuchpauseMs = 1000;
  // Länger wird der getippte Anfang nicht (UTF-16-Einheiten).
  static constexpr std::size_t kMaxAnfang = 64;
  static constexpr std::int32_t kMaxVorfahren = 1024;

  class Bearbeitungsfeld;

  static inline const VelmorProperty<bool>* IsDropDownOpenProperty;
  static inline const VelmorProperty<double>* MaxDropDownHeightProperty;
  static inline const VelmorProperty<ObjektRef>* SelectionBoxItemProperty;
  static inline const VelmorProperty<bool>* IsEditableProperty;
  static inline const VelmorProperty<bool>* IsReadOnlyProperty;
  static inline const VelmorProperty<bool>* StaysOpenOnEditProperty;
  static inline const VelmorProperty<bool>* IsTextSearchEnabledProperty;
  static inline const VelmorProperty<bool>* IsTextSearchCaseSensitiveProperty;
  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;

  // Der Peer der Barrierefreiheit (ComboBoxAutomationPeer), eingetragen von ihrer Bibliothek; ohne
  // Eintrag der des Selector.
  using Peerbauer = std::function<Ref<AutomationPeer>(ComboBox&)>;
  static Peerbauer& PeerHaken();

  ComboBox();

  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool w) { SetValue(IsDropDownOpenProperty, w); }
  double MaxDropDownHeight() const { return GetValue(MaxDropDownHeightProperty); }
  void SetMaxDropDownHeight(double w) { SetValue(MaxDropDownHeightProperty, w); }
  ObjektRef SelectionBoxItem() const { return GetValue(SelectionBoxItemProperty); }
  bool IsEditable() const { return GetValue(IsEditableProperty); }
  void SetIsEditable(bool w) { SetValue(IsEditableProperty, w); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool w) { SetValue(IsReadOnlyProperty, w); }
  bool StaysOpenOnEdit() const { return GetValue(StaysOpenOnEditProperty); }
  void SetStaysOpenOnEdit(bool w) { SetValue(StaysOpenOnEditProperty, w); }
  bool IsTextSearchEnabled() const { return GetValue(IsTextSearchEnabledProperty); }
  void SetIsTextSearchEnabled(bool w) { SetValue(IsTextSearchEnabledProperty, w); }
  bool IsTextSearchCaseSensitive() const { return GetValue(IsTextSearchCaseSensitiveProperty); }
  void SetIsTextSearchCaseSensitive(bool w) { SetValue(IsTextSearchCaseSensitiveProperty, w); }
  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { SetValue(PlaceholderTextProperty, w); }

  // Schlichte Ereignisse: Abonnieren und Abbestellen von jedem Thread (die Liste wird als Ganzes
  // ersetzt), ausgelöst auf dem UI-Thread. Ein Fehler eines Handlers geht an
  // Anwendung::MeldeAusnahme; nicht genommen läuft er weiter.
  base::Abonnierbar<ComboBox&, const EventArgs&>& DropDownOpened() noexcept { return opened_; }
  base::Abonnierbar<ComboBox&, const EventArgs&>& DropDownClosed() noexcept { return closed_; }

  // Die Teile und der Zustand, für Peer, Thema und Tests.
  const Ref<Bearbeitungsfeld>& Textfeld() const noexcept { return feld_; }
  const Ref<Popup>& Popupteil() const noexcept { return popup_; }
  const Ref<UIElement>& Listenteil() const noexcept { return liste_; }
  const Ref<Border>& Editierhost() const noexcept { return host_; }
  std::int32_t Hervorgehoben() const noexcept { return hervorgehoben_; }
  const std::u16string& Suchanfang() const noexcept { return anfang_; }
  bool FokusAusstehend() const noexcept { return fokusAusstehend_; }
  // Die vier Wächter als Bits (1 Feld wird geschrieben, 2 Text vom Feld, 4 Text von der Auswahl,
  // 8 Auswahl vom Text); ausserhalb der eigenen Schreibvorgänge 0.
  std::uint8_t Waechter() const noexcept;

  // Die Vorlagenbauer. Box: der Host „PART_EditierHost“ (ein Rahmen mit den Farben der Box) um die
  // Anzeige „PART_Anzeige“ des gewählten Elements. Klappe: der Bildlaufbereich mit dem Panel der
  // Elemente in der Fläche (ohne eine: ein Rahmen mit den Farben der Box), die als „PART_Liste“ im
  // Popup „PART_Popup“ unter der Box liegt.
  static Ref<Border> Box(VorlagenKontext* k);
  static Ref<Popup> Klappe(VorlagenKontext* k, const Ref<Border>& flaeche = nullptr);

  // Die Schritte, die Container, Peer und Thema rufen.
  void EintragGeklickt(UIElement& container);
  void Hebe(std::int32_t index);
  void Gehe(std::int32_t index);
  void Fokussiere();

  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnSelectionChanged(SelectionChangedEventArgs& e) override;
  // Die Hervorhebung folgt ihrem Element: Einfügen und Entfernen davor verschieben sie, mit dem
  // Element oder einem Neuaufbau der Liste geht sie weg.
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  friend class Bearbeitungsfeld;
  // Setzt IsHighlighted der verwirklichten Container nach hervorgehoben_.
  void MarkiereHervorgehoben();

  static inline const VelmorPropertyKey<ObjektRef>* SelectionBoxItemPropertyKey;

  static void Einrichten();
  void OffenGeaendert(bool offen);
  void PopupZu(Popup& popup);
  void Loese(base::Ereignis<ComboBox&, const EventArgs&>& ereignis);
  void TasteRunter(KeyEventArgs& e);
  void Getippt(TextInputEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);
  void VorDruck(PointerEventArgs& e);
  void FokusErhalten(RoutedEventArgs& e);
  void FokusVerloren(RoutedEventArgs& e);
  void EditierbarGeaendert(bool editierbar);
  void SetzeTextfeld();
  void LoeseTextfeld();
  void TextGesetzt(const std::string& text);
  void WaehleVomText(std::int32_t index);
  void AuswahlZumText();
  void TextfeldGeaendert(Bearbeitungsfeld& feld);
  bool FokusDrin() const;
  bool LiegtIn(const Visual* element, const Visual* bereich) const;

  // In der Reihenfolge des Zustands nach dem des Selector.
  Ref<Popup> popup_;
  Ref<UIElement> liste_;
  std::u16string anfang_;
  base::Ereignis<ComboBox&, const EventArgs&> opened_;
  base::Ereignis<ComboBox&, const EventArgs&> closed_;
  Ref<Bearbeitungsfeld> feld_;
  Ref<Border> host_;
  Ref<UIElement> hostKind_;
  std::int64_t letzteZeit_ = INT64_MIN;
  std::int32_t hervorgehoben_ = -1;
  bool feldWirdGeschrieben_ = false;
  bool textVomFeld_ = false;
  bool textVonAuswahl_ = false;
  bool auswahlVomText_ = false;
  bool fokusAusstehend_ = false;
  base::Abonnement popupAbo_;
};

// Das Feld eines editierbaren Kombinationsfelds: ein Eingabefeld ohne Rahmen, das jede Änderung
// seines Texts seinem Besitzer meldet (schwach gehalten, nach dem Lösen keiner).
class ComboBox::Bearbeitungsfeld : public TextBox {
  VELMOR_TYP()
 public:
  explicit Bearbeitungsfeld(const Ref<ComboBox>& besitzer);

  Ref<ComboBox> Besitzer() const { return besitzer_.lock(); }
  void Loese() noexcept { besitzer_.reset(); }
  bool AenderungAusstehend() const noexcept { return ausstehend_; }
  Aenderungsart AusstehendeArt() const noexcept { return art_; }

 protected:
  bool PruefeAenderung(const Aenderung& aenderung) override;
  void OnTextGeaendert() override;

 private:
  friend class ComboBox;

  Schwach<ComboBox> besitzer_;
  bool ausstehend_ = false;
  Aenderungsart art_ = Aenderungsart::Eingabe;
};

}  // namespace velmor::ui
