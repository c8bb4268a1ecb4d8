#pragma once

// Das Element für lesbaren, nicht editierbaren Text: entweder Text mit einer Schrift oder ein Baum
// von Inlines, deren Läufe je eigene Schrift und Farbe tragen. Es setzt mit dem Textformatierer,
// behält das Layout und setzt nur neu, wenn sich etwas geändert hat, das es betrifft; einzeiligen
// Text kürzt es mit „…“.
//
// Zwischenspeicher. Im einfachen Modus gilt das Layout für Text, Schrift, Grösse, Breite,
// Ausrichtung, Umbruch, Kürzung und Schreibrichtung; im Inline-Modus für die Inhaltsversion,
// Breite, Ausrichtung, Umbruch, Schreibrichtung und die Schriftprüfung (dieselbe Bibliothek und je
// Lauf dieselbe Schrift und Grösse). Die Schreibrichtung gehört in beide Schlüssel, weil der
// Formatierer nach ihr setzt: sonst bekäme ein Block nach einem Wechsel das Layout der alten
// Richtung zurück. Eine neue Ausrichtung ordnet nur neu an, ein Vordergrund zeichnet nur neu.
//
// Die Felder der Läufe, Pinsel und Abschnitte bleiben zwischen den Durchgängen liegen.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Rect.h"
#include "text/TextFormatierer.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class TextBlock : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<ui::TextWrapping>* TextWrappingProperty;
  static inline const VelmorProperty<ui::TextTrimming>* TextTrimmingProperty;
  static inline const VelmorProperty<text::TextAusrichtung>* TextAlignmentProperty;

  static constexpr std::int32_t kMaxKette = 65;
  static constexpr std::size_t kMaxGemerkt = 16;

  TextBlock();

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  ui::TextWrapping TextWrapping() const { return GetValue(TextWrappingProperty); }
  void SetTextWrapping(ui::TextWrapping w) { SetValue(TextWrappingProperty, w); }
  ui::TextTrimming TextTrimming() const { return GetValue(TextTrimmingProperty); }
  void SetTextTrimming(ui::TextTrimming w) { SetValue(TextTrimmingProperty, w); }
  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung w) { SetValue(TextAlignmentProperty, w); }

  InlineCollection& Inlines() noexcept { return inlines_; }

  // Der Inhalt als schlichter Text; ein gekürzter Block antwortet mit den Auslassungspunkten.
  std::string Inhalt();
  // Inhalt oder eine setzende Eigenschaft eines Inlines hat sich geändert.
  void InlinesGeaendert();
  // Zustand oder Farben eines Verweises haben sich geändert.
  void VerweisGeaendert(const Inline& verweis);

  // Der Wert einer Texteigenschaft für einen Lauf: der erste lokale Wert entlang der Kette seiner
  // Inlines (höchstens 65), sonst der wirksame Wert des Blocks.
  template <class T>
  static T Wert(const TextBlock& block, const Inline* inline_, const VelmorProperty<T>* eigenschaft) {
    const Inline* i = inline_;
    T wert{};
    Ref<VelmorObject> halter;
    for (std::int32_t n = 0; i && n < kMaxKette; ++n) {
      if (i->TryReadLocalValue(eigenschaft, wert))
        return wert;
      halter = i->Eltern();
      i = halter && halter->TypVon().IstEin(Inline::KlassenTyp()) ? static_cast<const Inline*>(halter.get())
                                                                  : nullptr;
    }
    return block.GetValue(eigenschaft);
  }

  // Für Tests und Messungen.
  const std::shared_ptr<text::TextLayout>& Layout() const noexcept { return layout_; }
  const std::u16string& AngezeigterText() const noexcept { return angezeigt_; }
  // Wie oft der Formatierer setzte und wie oft ein Durchgang das behaltene Layout nahm.
  std::int64_t Satzlaeufe() const noexcept { return satzlaeufe_; }
  std::int64_t Treffer() const noexcept { return treffer_; }
  std::int32_t Inhaltsversion() const noexcept { return version_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert() override;

  // Haken der Unterklassen und Verweise: der Inhaltsschritt des auswählbaren Blocks, die
  // Verweisflächen nach dem Anordnen, die Unterstreichungen der Verweise und die Farbe eines
  // Verweises für seine Läufe (true, wenn er entscheidet).
  virtual void InhaltGeaendert() {}
  virtual void AktualisiereVerweise(double breite, double hoehe);
  virtual void ZeichneVerweise(graphics::DrawingContext& kontext) { ZeichneUnterstreichungen(kontext); }
  virtual bool Verweisfarbe(const Inline& inline_, PinselRef& pinsel);
  virtual void VerweisflaechenAuffrischen(const Inline& verweis);

 public:
  // Eine unsichtbare Fläche je zusammenhängendem Textstück eines Verweises: sie deckt genau die
  // Rechtecke des Stücks im Layout, nimmt Zeiger, Tastatur und Fokus für den Verweis an, zeigt die
  // Hand, zeichnet das Fokusrechteck und löst den Verweis aus. Eine Fläche behält ihre Identität über
  // Neubauten, solange ihr Verweis ein Stück hat: Fokus und Zeiger bleiben bei ihr.
  class Verweisflaeche : public FrameworkElement {
    VELMOR_TYP()
   public:
    Verweisflaeche();
    const std::vector<graphics::Rect>& Trefferrechtecke() const noexcept { return treffer_; }
    const std::vector<graphics::Rect>& Unterstreichungen() const noexcept { return linien_; }
    const Ref<Hyperlink>& Verweis() const noexcept { return verweis_; }
    std::int32_t Start() const noexcept { return start_; }
    std::int32_t Ende() const noexcept { return ende_; }
    const graphics::Rect& Grenzen() const noexcept { return grenzen_; }
    bool FokusGezeigt() const noexcept { return fokusGezeigt_; }
    // Der Verweis gehört noch zum Block, und der Block ist der Elter.
    bool Lebt() const;
    void Ausloesen();
    // Ob ein Punkt in Blockkoordinaten eines der Rechtecke trifft (links und oben eingeschlossen).
    bool Enthaelt(double x, double y) const;
    // Die vier Balken des Fokusrahmens um ein Rechteck in Stärke t; ein Rechteck, das höchstens 2t
    // breit oder hoch ist, bekommt Stärke 1.
    static std::array<graphics::Rect, 4> Fokusrahmen(const graphics::Rect& r, double t) noexcept;

   protected:
    void OnRender(graphics::DrawingContext& kontext) override;
    bool HitTestCore(double x, double y) override;
    // Die Verweisrechtecke liegen im Raum des Blocks, auch ausserhalb des eigenen.
    graphics::Rect Trefferbereich() const override { return Ueberall(); }
    bool IsEnabledCore() const override;
    graphics::Size MeasureOverride(double breite, double hoehe) override;

   private:
    friend class TextBlock;
    static void Einrichten();
    static graphics::Rect Schneide(const graphics::Rect& a, const graphics::Rect& b) noexcept;
    void Berechne(const text::TextLayout& layout, double breite, double hoehe);
    void Aktualisiere();
    void Ordne();
    void Aufraeumen();
    bool Trifft(const PointerEventArgs& e) const;
    void Gedrueckt(PointerEventArgs& e);
    void Bewegt(PointerEventArgs& e);
    void Losgelassen(PointerEventArgs& e);
    void FangVerloren(PointerEventArgs& e);
    void Betreten(PointerEventArgs& e);
    void Verlassen(PointerEventArgs& e);
    void TasteRunter(KeyEventArgs& e);
    void FokusWechsel(RoutedEventArgs& e);

    TextBlock* block_ = nullptr;
    std::vector<graphics::Rect> treffer_;
    std::vector<graphics::Rect> linien_;
    Ref<Hyperlink> verweis_;
    std::int32_t start_ = 0, ende_ = 0;
    std::int64_t generation_ = -1;
    bool fokusGezeigt_ = false;
    bool gefangen_ = false;
    std::uint32_t zeigerId_ = 0;
    graphics::Rect grenzen_{};
  };

  // Höchstens so viele Verweisflächen je Block; weitere Stücke sind Text ohne Fläche.
  static constexpr std::size_t kMaxVerweise = 1000;

  const std::vector<Ref<Verweisflaeche>>& Verweisflaechen() const noexcept { return flaechen_; }
  // Die Verweisflächen für ein Layout neu bauen; nach jedem Anordnen über AktualisiereVerweise.
  void BaueVerweise(const std::shared_ptr<text::TextLayout>& layout, double breite, double hoehe);
  void EntferneVerweis(std::size_t index);
  // Zieht den Tastaturfokus von jeder Fläche dieses Blocks ab, die nicht zur Generation gehört.
  void FokusWeiter(std::int64_t generation);
  // Der nächste Verweis über einem Inline, höchstens 65 Inlines hinauf.
  static Hyperlink* NaechsterLink(const Inline* inline_);
  // Füllt die Unterstreichungen der Verweise in ihrer Verweisfarbe.
  void ZeichneUnterstreichungen(graphics::DrawingContext& kontext);
  // Die Farbe der Läufe und Linien eines Verweises in diesem Block.
  PinselRef Linkfarbe(const Hyperlink& verweis);
  // Wie oft Flächen neu gebaut wurden (für Messungen).
  std::int64_t Verweisbauten() const noexcept { return verweisbauten_; }

 private:
  static void Einrichten();

  bool LinksGebunden(text::TextAusrichtung a) const;
  bool RechtsNachLinks() const;
  const std::shared_ptr<text::TextLayout>* Setze(double breite);
  const std::shared_ptr<text::TextLayout>* SetzeEinfach(double breite);
  const std::shared_ptr<text::TextLayout>* SetzeInlines(double breite);
  bool SchriftenGleich(const BibliothekRef& bibliothek);
  // Die Schrift und Grösse eines Laufs, über einen kleinen Speicher je Durchgang.
  struct Wahl;
  struct Muster;
  void LiesMuster(const Inline* quelle, Muster& muster);
  void Loese(const Muster& muster, Wahl& wahl);
  void LeereLayout();
  void Kuerze(const std::shared_ptr<text::Schrift>& schrift, double groesse, double breite);
  PinselRef Laufpinsel(const Inline* quelle, const PinselRef& blockpinsel);
  // Die Linien eines Laufs: die TextDecorations aller Inlines seiner Kette zusammen.
  static std::uint8_t Verzierungen(const Inline* quelle);

  // Die sechs setzenden Texteigenschaften eines Laufs oder des Blocks.
  struct Schriftwerte {
    std::string Familie;
    std::string Variationen;
    std::int32_t Gewicht = 400;
    std::int32_t Breite = 5;
    ui::FontStyle Stil{};
    double Groesse = NAN;
  };

  // Welche setzenden Werte ein Lauf lokal in seiner Kette findet (Bits unten) und welche; dazu die
  // Schrift und Grösse, zu denen sie beim Bau lösten.
  static constexpr std::uint8_t kFamilie = 1, kVariationen = 2, kGewicht = 4, kBreite = 8, kStil = 16,
                                kGroesse = 32;
  static constexpr std::size_t kMaxMuster = 64;
  struct Muster {
    Schriftwerte Werte;
    std::uint8_t Lokal = 0;
    std::shared_ptr<text::Schrift> Schrift;
    double WirksameGroesse = 0;
    bool GleichLokal(const Muster& o) const noexcept;
  };

  // Eine gelöste Schrift des laufenden Durchgangs (die Grösse zählt dafür nicht).
  struct Gemerkt {
    Schriftwerte Werte;
    std::shared_ptr<text::Schrift> Schrift;
  };

  // Der Zwischenspeicher des Layouts.
  std::shared_ptr<text::TextLayout> layout_;
  std::u16string angezeigt_;
  std::string quelle_;
  std::shared_ptr<text::Schrift> schrift_;
  std::vector<Laufeintrag> laeufe_;
  std::vector<PinselRef> pinsel_;
  std::vector<std::uint8_t> verzierungen_;
  std::vector<text::TextAbschnitt> abschnitte_;
  BibliothekRef bibliothek_;
  InlineCollection inlines_;
  text::TextFormatierer formatierer_;
  std::u16string sammlung_;
  std::u16string quelle16_;
  std::vector<Gemerkt> gemerkt_;
  // Die Werte des Blocks selbst, einmal je Durchgang gelesen.
  Schriftwerte blockwerte_;
  bool blockwerteGelesen_ = false;
  std::vector<Muster> muster_;
  Muster probe_;
  bool musterVoll_ = false;
  double groesse_ = 0;
  double breite_ = NAN;
  double blockgroesse_ = NAN;  // die Grösse des Blocks im laufenden Durchgang, NaN = noch nicht gelöst
  text::TextAusrichtung ausrichtung_ = text::TextAusrichtung::Anfang;
  std::int32_t gebaut_ = -1;  // die Inhaltsversion des Inline-Layouts, -1 ohne
  std::int32_t version_ = 0;
  ui::TextWrapping umbruch_ = ui::TextWrapping::NoWrap;
  ui::TextTrimming kuerzung_ = ui::TextTrimming::None;
  bool rtl_ = false;
  bool inlineModus_ = false;
  bool verweisUeberlaufGemeldet_ = false;
  // Die Verweisflächen und der Stand ihres letzten Baus.
  std::vector<Ref<Verweisflaeche>> flaechen_;
  std::vector<Ref<Verweisflaeche>> bereit_;
  std::vector<graphics::Rect> rechtecke_;
  std::weak_ptr<text::TextLayout> verweisLayout_;
  double verweisBreite_ = NAN, verweisHoehe_ = NAN;
  std::int64_t verweisGeneration_ = 0;
  std::int64_t verweisbauten_ = 0;
  std::int64_t satzlaeufe_ = 0;
  std::int64_t treffer_ = 0;
};

}  // namespace velmor::ui
