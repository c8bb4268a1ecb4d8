#pragma once

// Die Ansicht eines Terminals: zeichnet die Zeilen eines TerminalPuffer in einem Zeichengitter,
// je Zeile ein TerminalZeilenBild (nur neu gezeichnet, wenn sich Zeile, Stand, Generation,
// Auswahlspalten oder Blinkphase änderten; verschobene Zeilen behalten ihre Zeichnung), darüber
// als letztes Kind das TerminalCursorBild. Die Ansicht passt den Puffer ihrer Grösse an und meldet
// das über GroesseGeaendert; sie blickt in den Rückblick zurück und hält dabei einen Anker, damit
// zurückgeblätterte Zeilen stehen bleiben, während unten neue ankommen.
//
// Alles läuft auf dem Thread der Ansicht; nur PufferGeaendert kommt von beliebigen Threads und
// tauscht dort allein die atomare Flagge und stellt höchstens ein Update ein. Jedes Lesen des
// Puffers hält TerminalPuffer::Sperre, auch wenn ein Fehler herausläuft.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Color.h"
#include "graphics/GlyphRun.h"
#include "text/Schrift.h"
#include "ui/controls/terminal/TerminalEingabe.h"
#include "ui/controls/terminal/TerminalPuffer.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class AutomationPeer;
class TerminalView;

// Wie Zeiger und Tasten kopieren und einfügen.
enum class TerminalBedienung : std::uint8_t { Modern = 0, PuTTY = 1, Xterm = 2 };

enum class TerminalAuswahlart : std::uint8_t { Zeichen = 0, Woerter = 1, Zeilen = 2, Block = 3 };

// Die Auswahl in absoluten Zeilen, damit sie auf ihrem Text bleibt, während neue Zeilen kommen.
// Anfang und Schluss sind die geordneten, erweiterten Grenzen, der Schluss eingeschlossen.
struct TerminalAuswahl {
  std::int64_t AnkerZeile = 0, EndeZeile = 0, AnfangZeile = 0, SchlussZeile = 0;
  int AnkerSpalte = 0, EndeSpalte = 0, AnfangSpalte = 0, SchlussSpalte = 0;
  TerminalAuswahlart Art = TerminalAuswahlart::Zeichen;
  bool Vorhanden = false;
  bool Ziehen = false;
  // Klickzählung: Zeit in Millisekunden, Zelle und Anzahl 1 bis 3.
  std::int64_t KlickZeit = 0, KlickZeile = -1;
  int KlickSpalte = -1, Klicks = 0;
};

// Der Text der Barrierefreiheit: Rückblick und Bildschirm, Zeilen mit LF getrennt, ohne
// Leerzeichen am Ende. Zeilenanfänge und Länge zählen UTF-16-Einheiten.
struct TerminalBarrieretext {
  std::string Text;
  std::vector<int> Zeilenanfaenge;
  int Laenge = 0;
  std::int64_t Version = -1, Verworfen = -1;
};

class TerminalFarbschema {
 public:
  TerminalFarbschema();
  TerminalFarbschema(graphics::Color vordergrund, graphics::Color hintergrund, graphics::Color cursor,
                     graphics::Color auswahl);

  graphics::Color Vordergrund, Hintergrund, Cursor, Auswahl;
  const std::vector<graphics::Color>& Palette() const noexcept { return palette_; }

  static const std::shared_ptr<const TerminalFarbschema>& Dunkel();
  static const std::shared_ptr<const TerminalFarbschema>& Hell();

  // Die Farbe zum Malen: Vorgabe, RGB, 256er-Würfel und Graustufen, sonst die Palette (mit
  // fettHell wird 0..7 zu 8..15).
  graphics::Color Von(TerminalFarbe farbe, graphics::Color vorgabe, bool fettHell) const;

 private:
  std::vector<graphics::Color> palette_;
};

class TerminalZeilenBild final : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit TerminalZeilenBild(TerminalView* ansicht);

  const TerminalZeile* Zeile = nullptr;
  std::int64_t Stand = -1, Generation = -1;
  int AuswahlVon = 0, AuswahlBis = 0;
  bool Blinkt = false;
  bool BlinkSichtbar = true;
  int Zeichnungen = 0;  // wie oft gezeichnet, für Tests

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  TerminalView* ansicht_;
};

class TerminalCursorBild final : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit TerminalCursorBild(TerminalView* ansicht);

  double Links = 0, Oben = 0, Breite = 0, Hoehe = 0;
  bool Gezeigt = false;
  bool BlinkVersteckt = false;

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  TerminalView* ansicht_;
};

class TerminalView : public FrameworkElement {
  VELMOR_TYP()
 public:
  using Schema = std::shared_ptr<const TerminalFarbschema>;

  static inline const VelmorProperty<bool>* FettAlsFarbeProperty;
  static inline const VelmorProperty<bool>* FettAlsSchriftProperty;
  static inline const VelmorProperty<bool>* CursorBlinkenProperty;
  static inline const VelmorProperty<bool>* UmgekehrtProperty;
  static inline const VelmorProperty<bool>* GroesseAnpassenProperty;

  // Die bevorzugten Monoschriften liegen bei den Projektschriften (Projektschriften.h).

  TerminalView();
  ~TerminalView() override;
  // Von Neu gerufen: legt das Cursorbild als Kind an.
  void NachDemBau();

  bool FettAlsFarbe() const { return GetValue(FettAlsFarbeProperty); }
  void SetFettAlsFarbe(bool w) { SetValue(FettAlsFarbeProperty, w); }
  bool FettAlsSchrift() const { return GetValue(FettAlsSchriftProperty); }
  void SetFettAlsSchrift(bool w) { SetValue(FettAlsSchriftProperty, w); }
  bool CursorBlinken() const { return GetValue(CursorBlinkenProperty); }
  void SetCursorBlinken(bool w) { SetValue(CursorBlinkenProperty, w); }
  bool Umgekehrt() const { return GetValue(UmgekehrtProperty); }
  void SetUmgekehrt(bool w) { SetValue(UmgekehrtProperty, w); }
  bool GroesseAnpassen() const { return GetValue(GroesseAnpassenProperty); }
  void SetGroesseAnpassen(bool w) { SetValue(GroesseAnpassenProperty, w); }

  // ArgumentNullFehler „value“ ohne Schema.
  const Schema& Farbschema() const noexcept { return schema_; }
  void SetFarbschema(Schema schema);

  const std::shared_ptr<TerminalPuffer>& Puffer() const noexcept { return puffer_; }
  // ArgumentNullFehler „value“; nur auf dem Thread der Ansicht.
  void SetPuffer(std::shared_ptr<TerminalPuffer> puffer);

  int RueckblickVersatz() const;
  void SetRueckblickVersatz(int versatz);
  bool BeiAusgabeNachUnten = true;

  base::Abonnierbar<int, int>& GroesseGeaendert() noexcept { return groesseGeaendert_; }
  // Text ans Programm, als UTF-8 zu schreiben: Tasten, Text, Einfügen, Fokus- und Mausmeldungen.
  base::Abonnierbar<const std::string&>& Senden() noexcept { return senden_; }

  bool RuecktasteAlsSteuerH = false;
  TerminalBedienung Bedienung = TerminalBedienung::Modern;
  bool NeueAusgabeAnsagen = false;
  std::string Wortzeichen = "-_./~:@";

  // Auswahl und Ablage.
  bool IstWortzeichen(std::int32_t codepunkt) const;
  // Wortgrenzen in einer absoluten Zeile; unter der Sperre des Puffers.
  int WortAnfang(std::int64_t zeile, int spalte) const;
  int WortEnde(std::int64_t zeile, int spalte) const;
  void BeginneAuswahl(std::int64_t zeile, int spalte, TerminalAuswahlart art);
  void SetzeAuswahlEnde(std::int64_t zeile, int spalte);
  void EntferneAuswahl();
  bool HatAuswahl() const noexcept { return auswahl_.Vorhanden; }
  const TerminalAuswahl& Auswahl() const noexcept { return auswahl_; }
  // Die gewählten Spalten [erste, ende) einer Zeile; unter der Sperre des Puffers.
  std::pair<int, int> Spalten(std::int64_t absolut, const TerminalZeile& zeile) const;
  std::string Auswahltext() const;
  bool Kopiere();
  // true, wenn die Ablage einen Text hatte.
  bool FuegeAusAblageEin();

  // Barrierefreiheit; Stellen zählen UTF-16-Einheiten von Barrieretext.
  const TerminalBarrieretext& Barrieretext();
  int Stelle(int zeile, int spalte);
  std::pair<int, int> Zelle(int stelle);
  int BarriereCaret();
  std::pair<int, int> BarriereAuswahl();
  void WaehleBarriere(int anfang, int laenge);
  graphics::Rect BarriereRechteck(int stelle);
  void SageAn();
  // Der Peer kommt aus der Barrierefreiheit über dieser Bibliothek; bis sie den Haken setzt, gilt
  // der Peer der Elementbasis.
  using Peerbauer = std::function<Ref<AutomationPeer>(TerminalView&)>;
  static Peerbauer& PeerHaken();

  void Sende(const std::string& text, bool nachUnten);
  // Schickt Text als eingefügten Text; ArgumentNullFehler „text“ ohne Text.
  void FuegeEin(const char* text);
  void FuegeEin(const std::string& text) { FuegeEin(text.c_str()); }
  bool SendeTaste(Key taste, ModifierKeys modifizierer);
  void MeldeMaus(int knopf, int sichtbareZeile, int spalte, bool gedrueckt, ModifierKeys modifizierer,
                 bool bewegung);
  const std::string& Vorlaeufig() const noexcept { return vorlaeufig_; }
  // Meldet das Rechteck der Texteingabe (die Cursorzelle), nur mit Tastaturfokus; ohne erzwungen
  // nur, wenn es sich änderte.
  void MeldeTexteingabe(bool erzwungen, const graphics::Rect& rechteck);
  const graphics::Rect& GemeldeteTexteingabe() const noexcept { return texteingabe_; }

  // Zelle an einem Punkt: (sichtbare Zeile, absolute Zeile, Spalte).
  struct Treffer {
    int Sichtbar = 0;
    std::int64_t Absolut = 0;
    int Spalte = 0;
  };
  Treffer ZelleBei(double x, double y) const;
  // Die Zeile zu einer absoluten Nummer oder keine; unter der Sperre des Puffers.
  const TerminalZeile* Zeile(std::int64_t absolut) const;
  int Versatz() const;  // mit gehaltener Sperre

  // Für die Zeilen und Tests.
  double Zellbreite() const noexcept { return zellbreite_; }
  double Zellhoehe() const noexcept { return zellhoehe_; }
  double Grundlinie() const noexcept { return grundlinie_; }
  std::int64_t Generation() const noexcept { return generation_; }
  const std::shared_ptr<text::Schrift>& Regulaer() const noexcept { return regulaer_; }
  std::pair<graphics::Color, graphics::Color> Grundfarben() const;
  std::pair<std::shared_ptr<text::Schrift>, std::uint32_t> Glyphe(char32_t codepunkt, int stil);
  std::size_t Glyphenspeicher() const noexcept { return glyphen_.size(); }
  int Updates() const noexcept { return updates_; }
  int ZeilenbildAnzahl() const noexcept { return int(zeilen_.size()); }
  TerminalZeilenBild& Zeilenbild(int i) { return *zeilen_[std::size_t(i)]; }
  TerminalCursorBild& Cursorbild() { return *cursor_; }

  void AllesNeu();
  void StarteBlinken();
  void BlinkTakt();
  bool TextSichtbar() const noexcept { return textSichtbar_; }
  const DispatcherTimer* Blinkgeber() const noexcept { return blinker_.get(); }
  void PufferGeaendert();  // jeder Thread
  void Uebernimm();

  // Ob die Zeile gerade sichtbar im Puffer steht; unter der Sperre des Puffers.
  bool ZeileSichtbar(const TerminalZeile* zeile) const;
  void ZeichneZeile(TerminalZeilenBild& bild, graphics::DrawingContext& dc);
  void ZeichneCursor(TerminalCursorBild& bild, graphics::DrawingContext& dc);
  void ZeichneVorlaeufig(TerminalCursorBild& bild, graphics::DrawingContext& dc);

  static constexpr std::size_t kGlyphenspeicher = 8192;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void RichteEingabeEin(const Typ* t);
  void Taste(KeyEventArgs& e);
  void Text(TextInputEventArgs& e);
  void Komposition(TextCompositionEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void Rad(PointerWheelEventArgs& e);
  void FokusGeaendert(bool fokus);
  bool AuswahlGedrueckt(PointerEventArgs& e);
  void Grenzen();
  const TerminalBarrieretext& BaueBarrieretext();
  graphics::Rect Cursorzelle() const;
  void Metriken();
  void OrdneZeilen(double breite);
  void Abonniere();
  std::shared_ptr<text::Schrift> Variante(int gewicht, bool kursiv) const;
  void Lauf(graphics::DrawingContext& dc, const std::shared_ptr<text::Schrift>& schrift,
            graphics::Color farbe, int spalte, std::size_t anfang);

  Schema schema_;
  std::shared_ptr<TerminalPuffer> puffer_;
  base::Abonnement pufferAbo_;
  base::Ereignis<int, int> groesseGeaendert_;

  double zellbreite_ = 8, zellhoehe_ = 16, grundlinie_ = 12;
  double schriftgroesse_ = 0;
  std::shared_ptr<text::Schrift> regulaer_, fett_, kursiv_, fettKursiv_;
  BibliothekRef bibliothek_;

  struct Schluessel {
    char32_t Codepunkt;
    int Stil;
    bool operator==(const Schluessel&) const = default;
  };
  struct SchluesselHash {
    std::size_t operator()(const Schluessel& s) const noexcept {
      return std::size_t(s.Codepunkt) * 4 + std::size_t(s.Stil);
    }
  };
  std::unordered_map<Schluessel, std::pair<std::shared_ptr<text::Schrift>, std::uint32_t>, SchluesselHash>
      glyphen_;
  std::vector<std::uint32_t> glyphIds_;
  std::vector<graphics::Point> glyphOrte_;

  std::int64_t generation_ = 0;
  std::vector<Ref<TerminalZeilenBild>> zeilen_;
  Ref<TerminalCursorBild> cursor_;
  bool folgen_ = true;
  std::int64_t anker_ = 0;
  std::shared_ptr<std::atomic<int>> ausstehend_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  bool textSichtbar_ = true;
  std::shared_ptr<Dispatcher> dispatcher_;
  int updates_ = 0;
  std::unique_ptr<DispatcherTimer> blinker_;
  base::Abonnement blinkAbo_;

  base::Ereignis<const std::string&> senden_;
  int gehalten_ = -1;
  int letzteSpalte_ = -1, letzteZeile_ = -1;
  bool textUnterdruecken_ = false;
  std::string vorlaeufig_;
  graphics::Rect texteingabe_{-1, -1, 0, 0};
  graphics::Rect cursorzelle_;

  TerminalAuswahl auswahl_;
  TerminalBarrieretext barriere_;
  std::int64_t angesagt_ = -1;
};

}  // namespace velmor::ui
