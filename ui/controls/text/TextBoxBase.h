#pragma once

// Die abstrakte Grundlage jedes Eingabefelds: TextBox, PasswordBox und die Felder, die andere
// Steuerelemente einbetten. Sie besitzt den Textspeicher (Text, Auswahl, Rückgängig) und die
// Ansicht, die ihn im Bildlaufbereich der Vorlage („PART_ContentHost“) setzt und zeichnet.
//
// Ein Weg für jede Änderung durch den Benutzer: Ersetze übernimmt zuerst eine laufende
// Komposition, fragt die Prüfung PruefeAenderung mit einer Aenderung, merkt den Stand (Merke),
// ändert den Speicher und meldet (Melde). Die Meldung läuft immer in derselben Folge:
// OnTextGeaendert der Unterklasse, dann TextChanged, dann SelectionChanged; beide Ereignisse
// nehmen ihr wiederverwendetes Argumentobjekt, ein verschachteltes Auslösen ein eigenes.
//
// Das Caret blinkt auf dem Bildtakt des Fensters (Taktgeber), nicht auf einem Timer: nach jeder
// Tätigkeit fünf Sekunden mit der Periode CaretBlinkzeit, danach steht es, und es werden keine
// Bilder mehr verlangt.
//
// Tasten stehen in TextBoxTasten.cpp, Zeiger, Komposition und Zwischenablage in
// TextBoxZeiger.cpp.
//
// Speicher, der Text hielt (die von einer Komposition ersetzte Auswahl, die Kopie des
// übernommenen Texts), wird vor jeder Freigabe genullt: Kennwortfelder verlassen sich darauf.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "text/TextFormatierer.h"
#include "ui/controls/text/Klickfolge.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/TextPuffer.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GeteilteArgumente.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class ScrollViewer;
class TextAnsicht;

enum class Aenderungsart : std::uint8_t {
  Eingabe = 0,          // getippter Text, Tabulator, Zeilenumbruch
  LoeschenZurueck = 1,  // Rücktaste
  LoeschenVor = 2,      // Entf
  Ausschneiden = 3,
  Einfuegen = 4,
  Komposition = 5,  // Text einer Eingabemethode wird übernommen
  Rueckgaengig = 6,
  Wiederholen = 7,
  Ersetzen = 8,  // der ganze Text von aussen (PruefeWert)
};

// Was der Benutzer gleich tun will; die Prüfung sieht es, bevor sich der Speicher ändert.
struct Aenderung {
  Aenderungsart Art = Aenderungsart::Eingabe;
  int Anfang = 0;
  int Ende = 0;
  std::u16string_view Text;  // nur gültig während der Prüfung
  bool Wortweise = false;
};

class EingabeaktionEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  Eingabeaktion Aktion = Eingabeaktion::Standard;
};

// Ein UTF-16-Feld für Zwischenkopien, das seinen Inhalt vor jeder Freigabe nullt.
class Kratzfeld {
 public:
  Kratzfeld() = default;
  Kratzfeld(const Kratzfeld&) = delete;
  Kratzfeld& operator=(const Kratzfeld&) = delete;
  ~Kratzfeld() { Gib(); }
  char16_t* Daten() noexcept { return daten_.get(); }
  std::size_t Kapazitaet() const noexcept { return kapazitaet_; }
  // Wächst auf mindestens n Einheiten; der alte Inhalt geht verloren (genullt).
  void Reserviere(std::size_t n);
  void Nulle(std::size_t n) noexcept;
  void Gib() noexcept;
  // Schreibt utf8 als UTF-16 hinein (ungültige Folgen als U+FFFD), ohne Zwischenkopie; gibt die Länge.
  std::size_t SetzeUtf8(std::string_view utf8);

 private:
  std::unique_ptr<char16_t[]> daten_;
  std::size_t kapazitaet_ = 0;
};

class TextBoxBase : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Tastaturart>* TastaturProperty;
  static inline const VelmorProperty<::velmor::ui::Eingabeaktion>* EingabeaktionProperty;
  static inline const VelmorProperty<bool>* IsReadOnlyProperty;
  static inline const VelmorProperty<std::int32_t>* MaxLengthProperty;
  static inline const VelmorProperty<std::int32_t>* CaretBlinkzeitProperty;
  static inline const VelmorProperty<std::int32_t>* UndoLimitProperty;
  static inline const VelmorProperty<bool>* AcceptsReturnProperty;
  static inline const VelmorProperty<bool>* AcceptsTabProperty;
  static inline const VelmorProperty<ui::TextWrapping>* TextWrappingProperty;
  static inline const VelmorProperty<text::TextAusrichtung>* TextAlignmentProperty;
  static inline const VelmorProperty<PinselRef>* SelectionBrushProperty;
  static inline const VelmorProperty<PinselRef>* CaretBrushProperty;
  static inline const VelmorProperty<std::string>* PlaceholderTextProperty;
  static inline const VelmorPropertyKey<bool>* PlatzhalterSichtbarPropertyKey;
  static inline const VelmorProperty<bool>* PlatzhalterSichtbarProperty;

  static inline const RoutedEvent<RoutedEventArgs>* TextChangedEvent;
  static inline const RoutedEvent<RoutedEventArgs>* SelectionChangedEvent;
  static inline const RoutedEvent<EingabeaktionEventArgs>* EingabeaktionAusgeloestEvent;

  // Die Schlüssel der Farben, nach denen die Ansicht sucht; der Platzhalter nimmt
  // ThemeFarben::PlatzhalterText.
  static const RessourcenSchluessel<PinselRef>& AuswahlSchluessel();
  static const RessourcenSchluessel<PinselRef>& AuswahlTextSchluessel();
  static const RessourcenSchluessel<PinselRef>& CaretSchluessel();
  static const RessourcenSchluessel<PinselRef>& PlatzhalterSchluessel();

  static constexpr std::int64_t kBlinkDauer = 5000;
  static constexpr std::size_t kErsetztBehalten = 4096;
  static constexpr std::int32_t kMaxVorfahren = 1024;

  ~TextBoxBase() override;
  // Wendet die Grenze des Protokolls an, sobald das Objekt ganz gebaut ist und seine Unterklasse
  // ProtokollErlaubt beantworten kann.
  void NachDemBau();

  Tastaturart Tastatur() const { return GetValue(TastaturProperty); }
  void SetTastatur(Tastaturart w) { SetValue(TastaturProperty, w); }
  ::velmor::ui::Eingabeaktion Eingabeaktion() const { return GetValue(EingabeaktionProperty); }
  void SetEingabeaktion(::velmor::ui::Eingabeaktion w) { SetValue(EingabeaktionProperty, w); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool w) { SetValue(IsReadOnlyProperty, w); }
  std::int32_t MaxLength() const { return GetValue(MaxLengthProperty); }
  void SetMaxLength(std::int32_t w) { SetValue(MaxLengthProperty, w); }
  std::int32_t CaretBlinkzeit() const { return GetValue(CaretBlinkzeitProperty); }
  void SetCaretBlinkzeit(std::int32_t w) { SetValue(CaretBlinkzeitProperty, w); }
  std::int32_t UndoLimit() const { return GetValue(UndoLimitProperty); }
  void SetUndoLimit(std::int32_t w) { SetValue(UndoLimitProperty, w); }
  bool AcceptsReturn() const { return GetValue(AcceptsReturnProperty); }
  void SetAcceptsReturn(bool w) { SetValue(AcceptsReturnProperty, w); }
  bool AcceptsTab() const { return GetValue(AcceptsTabProperty); }
  void SetAcceptsTab(bool w) { SetValue(AcceptsTabProperty, w); }
  ui::TextWrapping TextWrapping() const { return GetValue(TextWrappingProperty); }
  void SetTextWrapping(ui::TextWrapping w) { SetValue(TextWrappingProperty, w); }
  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung w) { SetValue(TextAlignmentProperty, w); }
  PinselRef SelectionBrush() const { return GetValue(SelectionBrushProperty); }
  void SetSelectionBrush(const PinselRef& w) { SetValue(SelectionBrushProperty, w); }
  PinselRef CaretBrush() const { return GetValue(CaretBrushProperty); }
  void SetCaretBrush(const PinselRef& w) { SetValue(CaretBrushProperty, w); }
  std::string PlaceholderText() const { return GetValue(PlaceholderTextProperty); }
  void SetPlaceholderText(const std::string& w) { SetValue(PlaceholderTextProperty, w); }
  bool PlatzhalterSichtbar() const { return GetValue(PlatzhalterSichtbarProperty); }

  void Select(int start, int laenge);
  void SelectAll();
  int SelectionStart() const noexcept { return puffer_.AuswahlAnfang(); }
  int SelectionLength() const noexcept { return puffer_.AuswahlEnde() - puffer_.AuswahlAnfang(); }
  int CaretIndex() const noexcept { return puffer_.Caret(); }
  bool IstMehrzeilig() const;

  bool Undo();
  bool Redo();
  bool Copy();
  bool Cut();
  bool Paste();

  // Fragt die Prüfung, ob der ganze Text durch wert ersetzt werden darf.
  bool PruefeWert(std::u16string_view wert);
  // Die Grenzen des Zeichens bei index in den Koordinaten der Box (für die Barrierefreiheit).
  graphics::Rect ZeichenRechteck(int index);
  // (Anfang, Länge) der laufenden Komposition, (0, 0) ohne.
  std::pair<int, int> KompositionsBereich() const noexcept;

  // Die Vorlage für Felder, die andere Steuerelemente einbetten: Platzhalter und Inhaltsträger
  // übereinander in einem Gitter.
  static ControlTemplateRef FeldVorlage();

  const TextPuffer& Puffer() const noexcept { return puffer_; }
  TextAnsicht& Ansicht() const noexcept { return *ansicht_; }
  const Ref<ScrollViewer>& Inhaltstraeger() const noexcept { return inhaltstraeger_; }

  // Der Text, den die Ansicht setzt. Dasselbe Objekt, solange er sich nicht ändert: die Ansicht
  // vergleicht nach Identität und setzt dann nicht neu.
  virtual std::shared_ptr<const std::u16string> AnzeigeText() = 0;
  // true erlaubt die Änderung; wer false antwortet, kann sie selbst anwenden.
  virtual bool PruefeAenderung(const Aenderung& aenderung) {
    (void)aenderung;
    return true;
  }
  // Der zu kopierende Text eines Bereichs; ohne nimmt Copy den gewählten Text.
  virtual std::optional<std::u16string> KopierText(int anfang, int ende) {
    (void)anfang;
    (void)ende;
    return std::nullopt;
  }
  virtual bool HatGedaempfte() const { return false; }
  virtual bool IstGedaempft(int index) const {
    (void)index;
    return false;
  }
  virtual bool KopierenErlaubt() const { return true; }
  virtual bool ProtokollErlaubt() const { return true; }
  virtual bool WortgrenzenErlaubt() const { return true; }
  virtual bool ImeErlaubt() const { return !IsReadOnly(); }
  virtual bool Kennwortfeld() const { return false; }

  // Für Tests: der Bildtakt des Blinkens und die Zwischenfelder der Komposition.
  std::shared_ptr<ITaktTeilnehmer> Blinktakt() const;
  const Kratzfeld& ErsetztFeld() const noexcept { return ersetzt_; }
  const Kratzfeld& UebernahmeFeld() const noexcept { return uebernahme_; }
  bool KompositionLaeuft() const noexcept { return kompositionAktiv_; }

 protected:
  TextBoxBase();

  // Nach jeder Änderung des Texts, vor TextChanged.
  virtual void OnTextGeaendert() {}

  // Ersetzt den ganzen Text aus Programmcode: eine Komposition wird verworfen, das Protokoll
  // geleert, Text- und Auswahländerung werden immer gemeldet.
  void SetzeTextVonAussen(std::u16string_view text);
  // Für Unterklassen, die ihren Anzeigetext neu bauen: ersetzt nur, wenn er sich unterscheidet.
  void SetzeAnzeige(std::u16string_view text, int caret);
  // Leert den Speicher samt Protokoll und nullt ihn (Kennwortfelder).
  void LeerePuffer();
  // Wendet die Grenze des Protokolls neu an, nachdem sich ProtokollErlaubt geändert hat.
  void ProtokollGeaendert();

  struct Stand {
    std::int64_t Version = 0;
    int Anker = 0;
    int Caret = 0;
  };
  void Waehle(int anker, int caret);
  bool Ersetze(std::u16string_view text, TextPuffer::Schrittart schritt, Aenderungsart pruefung);
  Stand Merke() const noexcept;
  void Melde(const Stand& vorher);
  void NachAenderung(bool text, bool auswahl);
  void HebeAn(GeteilteArgumente<RoutedEventArgs>& geteilt, const RoutedEvent<RoutedEventArgs>* ereignis);
  void Belebe();
  void MeldeTexteingabe();
  void ZeigePlatzhalter();
  void UebernimmKomposition();

  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  class Taktgeber;
  friend class TextAnsicht;

  static void Einrichten();
  bool Schritt(std::int64_t zeit);
  bool HatTastaturfokus() const;
  void SetzeCaretSichtbar(bool sichtbar);
  void BildlaufGeaendert();
  void SchreibschutzGeaendert();
  void BlinkzeitGeaendert();
  void Fokus(bool gewonnen);
  // Ein Rechteck der Ansicht in den Koordinaten der Box.
  graphics::Rect InBox(const graphics::Rect& r) const;

  // Tasten (TextBoxTasten.cpp).
  void Taste(KeyEventArgs& e);
  void Zeichen(TextInputEventArgs& e);
  bool Tabelle(Key key, bool strg, bool umschalt);
  void Bewege(int ziel, bool erweitern);
  bool Loesche(bool rueckwaerts, bool wortweise);
  int ZeilenRand(int index, bool zumEnde);
  bool ZeileVonRechts(int index);
  void Zeilenwechsel(int richtung, bool erweitern);
  void Seitenwechsel(int richtung, bool erweitern);
  bool LoeseEingabeaktionAus();

  // Zeiger, Komposition, Zwischenablage (TextBoxZeiger.cpp).
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void Komposition(TextCompositionEventArgs& e);
  int IndexBei(const PointerEventArgs& e);
  std::pair<int, int> ZeileBei(int index) const;
  std::pair<int, int> WortBei(int index) const;
  void BeginneKomposition();
  void PruefeKomposition();
  void VerwerfeKomposition();
  void StelleErsetztesHer();
  void LeereErsetzt() noexcept;

  bool wortModus_ = false;
  bool zeilenModus_ = false;
  int klickzahl_ = 0;
  std::shared_ptr<Taktgeber> taktgeber_;
  GeteilteArgumente<RoutedEventArgs> textGeaendertArgs_;
  GeteilteArgumente<RoutedEventArgs> auswahlGeaendertArgs_;
  Ref<ScrollViewer> inhaltstraeger_;
  Kratzfeld ersetzt_;
  Kratzfeld uebernahme_;
  TextPuffer puffer_;
  Ref<TextAnsicht> ansicht_;
  std::int64_t blinkStart_ = -1;
  double spalte_;
  std::int64_t kompositionsVersion_ = 0;
  int ursprung_ = 0;
  int kompositionAnfang_ = 0;
  int kompositionLaenge_ = 0;
  int ersetztLaenge_ = 0;
  bool bildlaufAusstehend_ = false;
  bool kompositionAktiv_ = false;
  bool gefangen_ = false;
  std::uint32_t zeigerId_ = 0;
  Klickfolge klicks_;
};

}  // namespace velmor::ui
