#pragma once

// Unterschneidung zwischen zwei Glyphen: die Paaranpassungen (GPOS-Lookup-Typ 2) aller Merkmale
// "kern", danach die alte kern-Tabelle. Werte sind Verschiebungen des Vorschubs der ersten Glyphe
// in Schrifteinheiten. Vorrang: unter den GPOS-Teiltabellen gewinnt die zuletzt gelesene, GPOS vor
// kern, in kern die erste; Paare mit Wert 0 werden nicht gespeichert, so dass eine Klassentabelle
// oder kern für sie noch einen Wert liefern kann. Erweiterungs-Lookups (Typ 9) werden nicht
// verfolgt. Eine gebaute Tabelle ändert sich nie und ist aus jedem Thread lesbar.
//
// Gegen feindliche Schriften zählt Build jeden gelesenen Eintrag (Merkmalsätze, Lookup-Indizes,
// Coverage-Glyphen, Klassen, Paare, Matrixzellen) gegen kMaxEintraege; ist das Budget verbraucht,
// endet das Lesen wie an einem Zugriff jenseits der Datei. Eine Klassenmatrix belegt nie mehr
// Speicher als ihre Bytes in der Schrift: mit leerem Werteformat hat sie keine Zellen und liest 0.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace velmor::fonts {

class TrueTypeFont;
class TabellenLeser;

class GlyphKerning {
 public:
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  struct ClassPairs {
    std::set<int> Coverage;
    std::map<int, int> Class1;
    std::map<int, int> Class2;
    int Class1Count = 0;
    int Class2Count = 0;
    // Je erster Klasse eine Zeile mit einem Wert je zweiter Klasse; leer ohne Wertbytes.
    std::vector<std::vector<std::int16_t>> Values;

    bool operator==(const ClassPairs&) const = default;
  };

  // nullptr, wenn keine Quelle ein Paar oder eine Klassentabelle gab. Wirft nie.
  static std::shared_ptr<const GlyphKerning> Build(const TrueTypeFont& font);

  int Between(int first, int second) const noexcept;
  bool HasAny() const noexcept { return paare_ > 0 || !klassen_.empty(); }

  std::size_t PairCount() const noexcept { return paare_; }
  // Nur das gespeicherte Paar, ohne Klassentabellen; 0 ohne Paar.
  int PairValue(int first, int second) const noexcept;
  const std::vector<ClassPairs>& Classes() const noexcept { return klassen_; }

 private:
  // Schnelles Nachschlagen einer Klassentabelle: Klasse je Glyphe als dichtes Feld. klasse1 (-1:
  // nicht in der Coverage oder Klasse ausserhalb der Matrix) lebt nur beim Bauen.
  struct Suche {
    std::vector<std::int32_t> klasse1;
    std::vector<std::int32_t> klasse2;              // Spaltenindex, -1: Klasse ausserhalb der Matrix
    std::vector<const std::int16_t*> zeileJeErste;  // die Zeile von Values je erster Glyphe, oder nullptr
    int klasse0 = -1;                               // Spalte der Glyphen ohne Eintrag in ClassDef2
  };
  struct Eintrag {
    std::uint32_t schluessel = 0;
    std::int32_t wert = 0;  // 0: frei, denn Paare mit 0 werden nie gespeichert
  };

  void LiesGpos(TabellenLeser& leser, std::int64_t tabelle);
  void LiesPaarTabelle(TabellenLeser& leser, std::int64_t pos);
  void LiesKern(TabellenLeser& leser, std::int64_t tabelle);
  void Setze(int first, int second, int wert, bool ersetze);
  Eintrag* Platz(std::uint32_t schluessel) noexcept;
  const Eintrag* Platz(std::uint32_t schluessel) const noexcept;
  void Wachse();

  std::vector<Eintrag> feld_ = std::vector<Eintrag>(16);
  int stellen_ = 4;  // feld_.size() == 1 << stellen_
  std::size_t paare_ = 0;
  std::vector<ClassPairs> klassen_;
  std::vector<Suche> suche_;
  std::vector<std::uint8_t> hatPaare_;  // je erster Glyphe: steht sie in einem Paar?
};

std::ostream& operator<<(std::ostream& aus, const GlyphKerning::ClassPairs& k);

}  // namespace velmor::fonts
