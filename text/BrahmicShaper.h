#pragma once

// Die indischen Schriften: BrahmicShaper für Tamil, Bengalisch, Malayalam, Telugu, Kannada, Khmer
// und Myanmar, DevanagariShaper für Devanagari. Beide zerlegen den Lauf mit den indischen
// Kategorien in Silben, bilden das Reph (Bengalisch und Devanagari), stellen linke Vokalzeichen
// vor den ersten Konsonanten und führen jede Silbe einzeln durch eine feste Folge von
// GSUB-Merkmalen, eines nach dem anderen; gesetzt wird mit einer festen GPOS-Liste. "half" wirkt
// nur vor dem Basiskonsonanten der Silbe, "blwf", "abvf" und "pstf" nur dahinter: auf die ganze
// Silbe angewandt, bekäme sonst ein KA + VIRAMA am Wortende die Halbform und der Basiskonsonant
// selbst eine Form, die ihm nicht zusteht. Basis ist der letzte Konsonant ohne Unter- oder
// Nachform in der Schrift (die GSUB-Maschine wird danach gefragt); legt eine ältere Schrift diese
// Form als Konsonant + VIRAMA ab, kommt das VIRAMA vor ihm dafür hinter ihn. Jede Glyphe einer Silbe wird
// zum ersten Codepunkt der Silbe verfolgt.
//
// In Devanagari und Bengalisch ordnet der Former, was hinter der Basis steht, nach seinem Platz
// (stabil, ein VIRAMA mit seinem Konsonanten, Nukta und Übriges mit dem Zeichen davor): Unterformen,
// Vokalzeichen über und unter der Zeile (in Devanagari auch die rechten), Nachformen, rechte
// Vokalzeichen (Bengalisch), zuletzt Bindu, Visarga und Tonzeichen; ein U-Zeichen kommt so vor das
// YA-Phala. Das Reph entsteht vorab aus RA + VIRAMA und kommt nach den Grundformen (bis "cjct"), vor
// den Darstellungsformen ("init" und weiter), an seinen Platz: in Devanagari hinter alles außer den
// Bindu-, Visarga- und Tonzeichen, in Bengalisch hinter die Basis, ihre Unterformen und die Zeichen
// über und unter ihr, vor Nachformen und rechte Vokalzeichen. Dort bilden die Darstellungsformen
// der Schrift seine Ligaturen mit den Vokalzeichen. Ist vor der Basis ein VIRAMA allein geblieben
// (der Konsonant davor hat keine Halbform), kommen die linken Vokalzeichen zugleich dahinter.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/Script.h"
#include "text/ShapedGlyph.h"

namespace velmor::fonts {
class TrueTypeFont;
}

namespace velmor::text {

class GsubEngine;
class GposEngine;

// Was ein indischer Former je Schrift, Art und Thread über seine Läufe behält (im MotorSpeicher):
// die Lookup-Listen seiner GSUB-Merkmale, zu Stufen gefasst (aufeinanderfolgende Merkmale über
// die ganze Silbe in einem Aufruf, jedes mit seiner Liste und seinem Budget wie ein eigener), die
// Ergebnisse der kleinen Fragen an GSUB (Reph, Unter- und Nachform je Konsonant) mit dem, was sie
// vom Budget kosteten, und die Arbeitsfelder der Silben.
struct IndischerPlan {
  enum class Bereich : std::uint8_t { Ganz, VorBasis, NachBasis, Init };
  struct Stufe {
    Bereich bereich;
    std::vector<std::span<const int>> listen;
  };
  // Eine gemerkte Antwort gilt nur, wenn ihre Fragen das Budget nicht erschöpften; wiederverwendet
  // zieht sie denselben Verbrauch ab, so dass das Budget des Absatzes wie beim Fragen sinkt.
  struct Antwort {
    bool gueltig = false;
    std::int64_t kosten = 0;
    std::uint8_t form = 0;
    // Was der Former dieses Laufs schon gefragt hat, fragt er nicht neu und zahlt nicht neu.
    std::uint64_t lauf = 0;
    std::uint8_t laufForm = 0;
  };

  std::vector<std::vector<int>> listen;  // je GSUB-Merkmal des Formers
  std::vector<Stufe> stufen;
  // Dieselben Stufen, vor "init" geteilt, für Silben mit Reph oder umzustellenden linken
  // Vokalzeichen: vor der Stufe rephStufe kommen beide an ihren Platz.
  std::vector<Stufe> stufenGeteilt;
  std::size_t rephStufe = 0;
  std::vector<int> rphf, blwf, pstf;
  Antwort reph;
  std::vector<int> rephGlyphen;
  std::unordered_map<int, Antwort> formen;  // je Konsonantenglyphe
  // Arbeitsfelder einer Silbe.
  std::vector<int> glyphen, herkunft, teil, teilHerkunft, paar;
  std::vector<std::uint8_t> hier, rang;
};

// Der gemeinsame Kern beider Former.
class IndischeSilben {
 public:
  // Glyphen; tracking (oder nullptr) bekommt je Glyphe den Quellindex des ersten Elements ihrer
  // Silbe. budget (oder nullptr) ist das Restbudget des Absatzes für die Maschinen.
  std::vector<int> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<int>* tracking,
                                std::int64_t* budget = nullptr);
  // Dazu hmtx-Vorschübe und, mit GPOS, die GPOS-Merkmale von links nach rechts.
  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                  std::vector<int>* tracking, std::int64_t* budget = nullptr);

  static bool IsConsonant(std::uint16_t kategorie) noexcept;
  static bool IsVirama(std::uint16_t kategorie) noexcept;
  // Das Ende der Silbe ab start über den Kategorien der Elemente.
  static std::size_t SyllableEnd(std::span<const std::uint16_t> kategorien, std::size_t start);
  static std::span<const std::string_view> GposFeatures() noexcept;

  // Die Plätze hinter der Basis, nach denen Devanagari und Bengalisch ordnen, in ihrer Folge;
  // Keiner hat nur, was mit dem Zeichen davor geht.
  enum class Platz : std::uint8_t { Basis, Unterform, Zeichen, Nachform, Rechts, Modifikator, Keiner };
  // Der Platz eines Vokalzeichens (die rechten auf rechts) oder eines Bindu-, Visarga- oder
  // Tonzeichens nach seiner Kategorie, sonst Keiner.
  static Platz PlatzDesZeichens(std::uint16_t kategorie, Platz rechts) noexcept;

 protected:
  struct Art {
    Script skript;
    int kind;   // Zerlegungstabelle; -1 ohne
    bool reph;  // samt der Ordnung hinter der Basis
    std::int32_t ra, virama;
    Platz rechts;   // Platz der rechten Vokalzeichen
    Platz rephVor;  // das Reph kommt vor das erste Zeichen mit diesem Platz oder einem späteren
    std::span<const std::string_view> gsub;
  };
  IndischeSilben(const fonts::TrueTypeFont& font, const Art& art);

 private:
  struct Element {
    std::int32_t cp;
    std::uint16_t kategorie;
  };
  void ShapeSyllable(std::span<const Element> silbe, std::vector<int>& ausgabe, std::int64_t* budget,
                     bool wortAnfang);
  // Hat der Konsonant (als Glyphe) in der Schrift eine Unter- oder Nachform, und in welcher Folge?
  enum class Form : std::uint8_t { Keine, NachVirama, VorVirama };
  struct Formart {
    Form folge;
    bool nach;  // Nachform ("pstf"), sonst Unterform ("blwf")
  };
  Formart UnterOderNachform(int glyph, int virama, std::int64_t* budget);
  // Ordnet silbe_ und plan_->glyphen hinter der Basis nach den Plätzen (plan_->rang je Element,
  // für die Konsonanten hinter der Basis schon gesetzt).
  void Ordne(int basis);
  // Die Glyphen der ersten links Elemente (linke Vokalzeichen) hinter das letzte VIRAMA (als Glyphe
  // virama) vor der Basis, wenn eines allein geblieben ist.
  void StelleLinkeZeichen(std::size_t links, int basis, int virama);
  // Das Reph an seinen Platz in plan_->glyphen, mit der Herkunft hinter allen Elementen.
  void SetzeReph(int reph, int basis);
  // Eine Frage an GSUB über glyphen mit einer Lookup-Liste; zählt Verbrauch und Erschöpfung dazu.
  void Frage(std::span<const int> liste, std::vector<int>& glyphen, std::int64_t* budget,
             std::int64_t& kosten, bool& erschoepft);
  // Die Listen einer Stufe über glyphen_[von, bis) samt Herkunft.
  void WendeAn(std::span<const std::span<const int>> listen, std::size_t von, std::size_t bis,
               std::int64_t* budget, std::span<const std::uint8_t> nurHier = {});

  const fonts::TrueTypeFont& font_;
  Art art_;
  GsubEngine* gsub_;
  GposEngine* gpos_;
  IndischerPlan* plan_ = nullptr;  // mit GSUB-Maschine
  std::uint64_t lauf_ = 0;         // Nummer dieses Formers: was er schon gefragt hat, zählt nicht neu
  std::vector<Element> silbe_;     // die Silbe in ihrer neuen Folge
};

class BrahmicShaper : public IndischeSilben {
 public:
  static constexpr std::int32_t Ra = 0x09B0;
  static constexpr std::int32_t Virama = 0x09CD;

  // kind: Tamil 0, Bengali 1, Malayalam 2, Telugu 3, Kannada 4, Khmer 5, Myanmar 6; jede andere
  // Zahl wie Myanmar.
  static std::unique_ptr<BrahmicShaper> For(int kind, const fonts::TrueTypeFont& font);
  // Die Teile, in die die Schrift der Art den Codepunkt zerlegt; leer ohne Zerlegung.
  static std::span<const std::int32_t> Decomposition(int kind, std::int32_t codepoint) noexcept;
  static std::span<const std::string_view> GsubFeatures() noexcept;
  static Script SkriptDerArt(int kind) noexcept;

 private:
  using IndischeSilben::IndischeSilben;
};

class DevanagariShaper : public IndischeSilben {
 public:
  static constexpr std::int32_t Ra = 0x0930;
  static constexpr std::int32_t Virama = 0x094D;

  static std::unique_ptr<DevanagariShaper> For(const fonts::TrueTypeFont& font);
  static std::span<const std::string_view> GsubFeatures() noexcept;

 private:
  using IndischeSilben::IndischeSilben;
};

}  // namespace velmor::text
