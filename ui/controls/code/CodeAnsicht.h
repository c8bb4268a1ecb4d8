#pragma once

// Die Textfläche des Code-Editors („PART_Ansicht“, Inhalt des Bildlaufbereichs „PART_Bildlauf“).
// Sie misst die Codeschrift, setzt Zeilen zu CodeZeilenSatz (zwischengespeichert), rechnet Rand,
// Ausdehnung und sichtbare Reihen, stellt das Caret, rechnet zwischen Stellen und Punkten um,
// beantwortet die Treffertests des Editors, rollt Stellen ins Bild und zeichnet alles
// (CodeAnsichtZeichnen.cpp). Alles liest sie von ihrem Editor.
//
// Koordinaten: Ansichtskoordinaten beginnen oben links an der Ansicht, Inhaltskoordinaten zählen den
// Versatz dazu. Reihe r liegt bei y = r × Zeilenhöhe; der Text einer Zeile beginnt bei x = Randbreite
// + 4 − waagrechter Versatz, der Rand rollt nie waagrecht mit.
//
// Zwischenspeicher: gesetzte Zeilen nach (Anfangszustand, Farbschlüssel, Text), kurze Layouts
// (Zeilennummern, „...“) nach Text; beide werden bei 2048 Einträgen geleert und sind nach
// geschätzten Bytes begrenzt, beide und die Masse verfallen, wenn Schrift oder Grösse wechseln. Eine
// Zeile ab kLangeZeile Einheiten ist nie Schlüssel: sie gilt für ihre Zeile und den Stand des
// Texts, und wo das dasselbe Bild gibt, wird sie in Teilen gesetzt (CodeAnsichtTeile.cpp), von
// denen nur die gefragten und sichtbaren ein Layout bekommen. Das Caret ist ein eigenes Kind: sein
// Blinken zeichnet nur den Strich, nie die Ansicht.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/Pen.h"
#include "graphics/Rect.h"
#include "text/TextFormatierer.h"
#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeSpeicher.h"
#include "ui/controls/code/CodeZeilenSatz.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

class CodeEditor;

class CodeAnsicht : public FrameworkElement, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxZwischenspeicher = 2048;
  // Die Bytes der Zwischenspeicher (gesetzte Zeilen, Teile langer Zeilen, kurze Layouts): zusammen
  // einige zehn MiB, wie lang die Zeilen auch sind.
  static constexpr std::size_t kZeilenBytes = std::size_t{24} << 20;
  static constexpr std::size_t kTeilBytes = std::size_t{16} << 20;
  static constexpr std::size_t kLayoutBytes = std::size_t{2} << 20;
  // Ab so vielen Einheiten ist eine Zeile lang: nie Schlüssel, wo möglich in Teilen gesetzt.
  static constexpr std::int32_t kLangeZeile = 4096;
  // Ein Teil einer langen Zeile ist so lang, wo die Zeile es erlaubt.
  static constexpr std::int32_t kMinTeil = 512, kMaxTeil = 2048;
  static constexpr double kTextAbstand = 4;  // zwischen Rand und Text
  static constexpr double kMarkenrand = 16;
  static constexpr double kFaltrand = 14;

  // Der Strich des Hauptcarets; nie getroffen.
  class CaretStrich : public FrameworkElement {
    VELMOR_TYP()
   public:
    explicit CaretStrich(CodeAnsicht* ansicht) : ansicht_(ansicht) {}
    bool An() const noexcept { return an_; }
    // Zeichnet nur den Strich neu.
    void SetzeAn(bool an);
    std::int32_t Zeichnungen() const noexcept { return zeichnungen_; }

   protected:
    void OnRender(graphics::DrawingContext& kontext) override;
    bool HitTestCore(double, double) override { return false; }

   private:
    CodeAnsicht* ansicht_;  // der Elter
    bool an_ = true;
    std::int32_t zeichnungen_ = 0;
  };

  explicit CodeAnsicht(CodeEditor* editor);
  ~CodeAnsicht() override;
  // Legt den Strich als Kind an.
  void NachDemBau();

  CodeEditor* Editor() const noexcept { return editor_; }
  const Ref<CaretStrich>& Strich() const noexcept { return strich_; }

  // ---- IScrollInhalt ----
  graphics::Size ExtentSize() const override { return {ausdehnungB_, ausdehnungH_}; }
  graphics::Point Offset() const override { return {versatzX_, versatzY_}; }
  // NaN lässt die Achse stehen; sonst geklemmt auf 0 … max(0, Ausdehnung − Sichtfeld).
  void SetOffset(graphics::Point versatz) override;

  // ---- Masse und Zeilen ----
  void Masse();
  void AllesNeu();
  // Vergisst die längste Zeile, misst neu und zeichnet neu (nach einer Änderung des Texts).
  void TextGeaendert();
  // Dasselbe nach einer bekannten Änderung: die längste Zeile wird nur neu gesucht, wenn die
  // Änderung sie selbst traf; sonst zählen nur die geänderten Zeilen dazu (gleiches Ergebnis).
  void TextGeaendert(const CodeAenderung& aenderung);
  // Nach einer Bewegung von Caret oder Auswahl: neu anordnen und zeichnen.
  void AuswahlGeaendert();
  std::int32_t Reihen() const;
  double ZeilenY(std::int32_t zeile) const;
  std::shared_ptr<const CodeZeilenSatz> Satz(std::int32_t zeile);
  std::shared_ptr<text::TextLayout> Layout(std::u16string_view text);
  std::int32_t LaengsteZeile();

  bool Gemessen() const noexcept { return schrift_ != nullptr; }
  double Leerzeichenbreite() const noexcept { return leerzeichen_; }
  double Zeilenhoehe() const noexcept { return zeilenhoehe_; }
  double Zeichenbreite() const noexcept { return zeichenbreite_; }
  double Tabbreite() const noexcept { return tabbreite_; }
  double Randbreite() const noexcept { return randbreite_; }
  double Markenrand() const;
  double Faltrand() const;
  std::int32_t ErsteReihe() const noexcept { return ersteReihe_; }
  std::int32_t LetzteReihe() const noexcept { return letzteReihe_; }
  std::int32_t ErsteZeile() const noexcept { return ersteZeile_; }
  std::int32_t LetzteZeile() const noexcept { return letzteZeile_; }
  graphics::Size Sichtfeld() const noexcept { return {sichtB_, sichtH_}; }

  // ---- Umrechnungen und Treffer ----
  graphics::Rect CaretRechteck();
  // (Stelle, im Rand).
  std::pair<std::int32_t, bool> IndexBei(double x, double y);
  // (Zeile, sichtbare Spalte); Spalten hinter dem Zeilenende zählen Leerzeichenbreiten.
  std::pair<std::int32_t, std::int32_t> SpalteBei(double x, double y);
  double XBeiSicht(std::int32_t zeile, std::int32_t sichtSpalte);
  double ZeichenX(std::int32_t zeile, std::int32_t spalte);
  void BringeInsBild(std::int32_t zeile, std::int32_t spalte);
  std::int32_t MarkenrandBei(double x, double y);
  std::int32_t FaltmarkeBei(double x, double y);

  // ---- Zeichnen ----
  void FuellePinsel(const PinselRef& vordergrund);
  std::span<const PinselRef> Pinseltabelle() const noexcept { return pinsel_; }
  PinselRef DiagnosePinsel(CodeSchwere schwere) const;
  static std::shared_ptr<graphics::PathGeometry> Pfeil(double links, double mitteY, double rechts,
                                                       double hoehe);

  // Der Schnitt der Textfläche; auf ganze Gerätepixel gerückt, wo das dasselbe Bild gibt.
  graphics::Rect Textflaeche() const;
  // false: immer der genaue Schnitt (nur für Tests, die beide Wege vergleichen).
  static inline bool RandAufPixel = true;
  // false: lange Zeilen immer ganz gesetzt (nur für Tests, die beide Wege vergleichen).
  static inline bool LangeInTeilen = true;

  // ---- Neuzeichnen in Teilen nach Bearbeitungen an vielen Stellen ----
 private:
  // Was Teil- und Blockzeichnen gleich halten: ob sie das äussere sind und die Lage der Ansicht bei
  // ihrem Beginn.
  class Sammelbeginn {
   protected:
    Sammelbeginn(CodeAnsicht& ansicht, bool moeglich);
    // Beendet das Sammeln. true, wenn nur Teile zu melden sind; sonst ist alles gemeldet (auch über
    // ein äusseres), weil es nicht möglich war, anders gilt oder sich die Lage der Ansicht änderte.
    bool Schliesse(bool anders);

    CodeAnsicht& ansicht_;
    bool moeglich_ = false, beendet_ = false, aussen_ = false;
    double versatzX_ = 0, versatzY_ = 0, sichtB_ = 0, sichtH_ = 0, randbreite_ = 0;
    std::int32_t zeilen_ = 0, ersteReihe_ = 0, letzteReihe_ = -1, klammer1_ = -1, klammer2_ = -1;
  };

 public:
  // Solange ein Teilzeichnen lebt, meldet die Ansicht kein Neuzeichnen. Beende meldet danach nur die
  // Reihen der gegebenen Zeilen (nach der Änderung), des alten und des neuen Klammerpaars und die
  // Reihen, deren Färbung oder Faltmarke sich änderte, wenn die Zeilen dieselben blieben (gleich) und
  // sich weder Rollstand, Sichtfeld, Rand noch Zeilenzahl änderten; sonst, und wenn es ohne Beende
  // endet, alles.
  class Teilzeichnen : Sammelbeginn {
   public:
    explicit Teilzeichnen(CodeAnsicht& ansicht);
    ~Teilzeichnen();
    Teilzeichnen(const Teilzeichnen&) = delete;
    Teilzeichnen& operator=(const Teilzeichnen&) = delete;
    // Ob die Reihen der Zeilen zählen; sonst wird ohnehin alles neu gezeichnet.
    bool Moeglich() const noexcept { return moeglich_; }
    void Beende(std::span<const std::pair<std::int32_t, std::int32_t>> zeilen, bool gleich);

   private:
    std::vector<std::u16string> reihen_;  // Färbung und Faltmarke je sichtbarer Reihe
  };
  // false: nach Bearbeitungen an vielen Stellen oder in einem Block immer alles (nur für Tests, die
  // beide Wege vergleichen).
  static inline bool InTeilen = true;

  // ---- Neuzeichnen ab einer Spalte nach Bearbeitungen in einem Block ----
  // Wie Teilzeichnen, aber nach Spalten: Beende meldet nur die Fläche rechts der Stelle, ab der sich
  // das Bild einer sichtbaren Reihe ändern kann, über die ganze Höhe. Je Reihe ist das die linke
  // Tintenkante der ersten Glyphe, die sich in Lage, Schrift, Grösse oder Farbe unterscheidet (und
  // aller danach, alt und neu), und der alte und der neue Blockstrich. Alles, wenn sich Rollstand,
  // Sichtfeld, Rand, Zeilenzahl, Zeilen- oder Faltmarken oder die Textfarbe änderten, ein Klammerpaar,
  // Treffer, Diagnosen oder Zeilenhintergründe im Bild sind, die Ansicht nicht nur verschoben und gestreckt
  // wird, eine Glyphe keine Grenzen hat, oder es ohne Beende endet.
  class Blockzeichnen : Sammelbeginn {
   public:
    explicit Blockzeichnen(CodeAnsicht& ansicht);
    ~Blockzeichnen();
    Blockzeichnen(const Blockzeichnen&) = delete;
    Blockzeichnen& operator=(const Blockzeichnen&) = delete;
    void Beende();

   private:
    // Der linke Rand des Blockstrichs oder -rechtecks der Zeile (Textkoordinaten), +unendlich ohne.
    double Blockkante(std::int32_t zeile) const;

    std::vector<std::shared_ptr<const CodeZeilenSatz>> saetze_;  // je sichtbarer Reihe
    std::vector<double> kanten_;                                 // der Blockstrich je sichtbarer Reihe
    std::u16string falten_;                                      // Faltmarken je sichtbarer Reihe
    std::vector<CodeZeilenmarke> marken_;
    PinselRef vordergrund_;
  };

  // Für Tests und Messungen.
  std::int32_t Teilmeldungen() const noexcept { return teilmeldungen_; }
  std::int32_t Formatiererrufe() const noexcept { return formatiererrufe_; }
  std::int32_t Messungen() const noexcept { return messungen_; }
  std::int32_t Zeichnungen() const noexcept { return zeichnungen_; }
  std::size_t Zeilenspeicher() const noexcept { return zeilen_.Anzahl(); }
  // Die geschätzten Bytes aller Zwischenspeicher samt der gesetzten langen Zeilen.
  std::size_t Speicherbytes() const;
  // Die geschätzten Bytes eines Layouts: seine Felder, die Glyphen seiner Läufe und die Glyphenläufe,
  // die es beim Zeichnen behält.
  static std::size_t Bytes(const text::TextLayout& layout);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Rect Zeichenbereich() const override;

 private:
  void Abschnitte(std::int32_t anfang, std::int32_t laenge);
  // Die Läufe des Stücks [anfang, anfang + laenge) aus den Abschnitten einer Zeile.
  static void Laeufe(std::span<const CodeAbschnitt> abschnitte, std::int32_t anfang, std::int32_t laenge,
                     const std::shared_ptr<text::Schrift>& schrift, double groesse,
                     std::vector<text::TextAbschnitt>& ziel);
  std::shared_ptr<text::TextLayout> Formatiere(std::u16string_view text);
  // Eine lange Zeile, für ihre Zeile und den Stand des Texts behalten (CodeAnsichtTeile.cpp).
  std::shared_ptr<const CodeZeilenSatz> LangerSatz(std::int32_t zeile, std::u16string_view text);
  // Setzt eine Zeile als Ganzes mit dem Formatierer (die Abschnitte der Zeile stehen schon bereit);
  // bytes wird, was der Satz geschätzt im Speicher hält.
  std::shared_ptr<const CodeZeilenSatz> GanzerSatz(std::u16string_view text, std::size_t& bytes);
  void LeereSpeicher();
  bool ZeileVerborgen(std::int32_t zeile) const;
  void BereiteFormatierer();

  // Die Schichten in der Reihenfolge des Zeichnens.
  void ZeichneZeilenHintergrund(graphics::DrawingContext& dc);
  void ZeichneTreffer(graphics::DrawingContext& dc);
  void ZeichneAuswahl(graphics::DrawingContext& dc);
  void ZeichneBereich(graphics::DrawingContext& dc, const PinselRef& pinsel, std::int32_t von,
                      std::int32_t bis);
  void ZeichneKlammern(graphics::DrawingContext& dc);
  void ZeichneDiagnosen(graphics::DrawingContext& dc);
  void Welle(graphics::DrawingContext& dc, const PinselRef& pinsel, bool gepunktet, double von, double bis,
             double grundlinie);
  void ZeichneText(graphics::DrawingContext& dc);
  void ZeichneAuslassung(graphics::DrawingContext& dc, const PinselRef& pinsel, double x, double y);
  void ZeichneRand(graphics::DrawingContext& dc);
  void ZeichneFaltmarken(graphics::DrawingContext& dc, const PinselRef& pinsel);
  void ZeichneZeilenmarken(graphics::DrawingContext& dc);
  void ZeichneRandmarken(graphics::DrawingContext& dc);
  PinselRef Ressource(const RessourcenSchluessel<PinselRef>* schluessel) const;
  const std::shared_ptr<graphics::Pen>& Stift(const PinselRef& pinsel, double dicke);

  CodeEditor* editor_;  // der Besitzer; lebt länger als die Ansicht
  Ref<CaretStrich> strich_;
  CodeSpeicher<std::shared_ptr<text::TextLayout>> layouts_{kMaxZwischenspeicher, kLayoutBytes};
  CodeSpeicher<std::shared_ptr<const CodeZeilenSatz>> zeilen_{kMaxZwischenspeicher, kZeilenBytes};
  std::u16string schluessel_;
  // Die Teile langer Zeilen: Layouts und Breiten, geteilt mit den Sätzen, die sie setzen.
  struct Teilspeicher;
  class Teilquelle;
  std::shared_ptr<Teilspeicher> teile_;
  // Die gesetzten langen Zeilen des jetzigen Stands des Texts.
  struct LangeZeile {
    std::int32_t Zeile = -1;
    std::int32_t Zustand = 0;
    std::int64_t Stand = -1;
    std::shared_ptr<const CodeZeilenSatz> Satz;
    std::size_t Bytes = 0;
  };
  std::vector<LangeZeile> lange_;
  std::vector<LangeZeile> vorige_;  // die des vorigen Stands: was vor einer Änderung lag, gilt weiter
  static constexpr std::size_t kMaxLange = 8;
  std::vector<CodeZeilenSatz::Stueck> sichtbar_;  // die gezeichneten Stücke einer Reihe
  std::int64_t langeVersion_ = -1;
  std::vector<CodeAbschnitt> abschnitte_;
  std::vector<text::TextAbschnitt> laeufe_;
  std::vector<std::pair<std::int32_t, std::int32_t>> treffer_;
  std::array<PinselRef, kCodeArten> pinsel_;
  text::TextFormatierer formatierer_;
  std::shared_ptr<text::Schrift> schrift_;
  double groesse_ = 0;
  double leerzeichen_ = 0, zeilenhoehe_ = 0, zeichenbreite_ = 0, tabbreite_ = 0, randbreite_ = 0;
  std::int32_t laengste_ = -1;
  std::int32_t laengsteIndex_ = -1;   // eine Zeile, die so breit ist
  std::int32_t laengsteAnfang_ = -1;  // ihre Stelle
  // Führt die längste Zeile über die Stücke einer zusammengesetzten Ersetzung nach; false, wenn nur
  // die volle Zählung hilft.
  bool LaengsteUeberStuecke(std::span<const CodeStueck> stuecke);
  // Solange gesetzt, meldet das Neuzeichnen nur diesen Teil der Fläche.
  std::optional<graphics::Rect> teil_;
  // Was das letzte Zeichnen von Auswahl und Klammerpaar zeigte, in Zeilen (−1: nichts).
  std::int32_t auswahlVon_ = -1, auswahlBis_ = -1, klammer1_ = -1, klammer2_ = -1;
  void MaleZeilen(std::int32_t von, std::int32_t bis, graphics::Rect& ziel) const;
  std::int32_t ersteReihe_ = 0, letzteReihe_ = -1, ersteZeile_ = 0, letzteZeile_ = -1;
  double versatzX_ = 0, versatzY_ = 0;
  double sichtB_ = 0, sichtH_ = 0;
  double ausdehnungB_ = 0, ausdehnungH_ = 0;
  // Wiederverwendete Stifte je (Pinsel, Dicke).
  std::vector<std::shared_ptr<graphics::Pen>> stifte_;
  PinselRef vordergrund_, randtext_;
  std::int32_t formatiererrufe_ = 0, messungen_ = 0, zeichnungen_ = 0, teilmeldungen_ = 0;
  // Während eines Teilzeichnens: teil_ ist leer, jedes Neuzeichnen verwirft nur die Aufnahme.
  bool sammeln_ = false;
  bool alles_ = false;  // ein inneres Teilzeichnen endete: das äussere zeichnet alles
  // Ob nur Text und Block die Reihen zeichnen und die Ansicht nur verschoben und gestreckt ist.
  bool BlockRuhig() const;
  // Was vor dem Text einer Zeile ihren Satz bestimmt (Farbschlüssel, Zustand der Sprache).
  void Vorsatz(std::int32_t zeile, std::u16string& ziel);
  // Dazu die Faltmarke: alles ausser dem Text, was eine Reihe zeichnet.
  void Reihenschluessel(std::int32_t zeile, std::u16string& ziel);
};

}  // namespace velmor::ui
