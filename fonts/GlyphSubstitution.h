#pragma once

// Ligaturen (GSUB-Lookup-Typ 4, auch hinter Erweiterungs-Lookups) der gewählten Merkmale, und ihre
// Anwendung auf eine Glyphenfolge, die festhält, für welche Eingabeglyphen jede Ausgabeglyphe
// steht. Je erster Glyphe sind die Ligaturen nach absteigender Zahl der Bestandteile geordnet, so
// dass die längste zuerst greift. Eine gebaute Tabelle ändert sich nie; Apply arbeitet auf eigener
// Liste und ist aus mehreren Threads zugleich benutzbar.
//
// Build zählt jeden gelesenen Eintrag gegen kMaxEintraege (Lookups, die dieselbe große
// Teiltabelle teilen, verlangten sonst beliebig viel Arbeit); ist das Budget verbraucht, endet das
// Lesen wie an einem Zugriff jenseits der Datei.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace velmor::fonts {

class TrueTypeFont;
class TabellenLeser;

class GlyphSubstitution {
 public:
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  struct Run {
    int Glyph = 0;
    int FirstIndex = 0;
    int Length = 0;
    bool operator==(const Run&) const = default;
  };

  struct Ligature {
    std::vector<int> Components;  // ohne die erste Glyphe
    int Glyph = 0;
    bool operator==(const Ligature&) const = default;
  };

  // Ohne Merkmale gilt "liga". nullptr, wenn keine Ligatur gefunden wurde. Wirft nie.
  static std::shared_ptr<const GlyphSubstitution> Build(const TrueTypeFont& font,
                                                        const std::vector<std::string>& features = {});

  std::vector<Run> Apply(std::span<const int> glyphs) const;
  // Die erste Ersetzung ab dem Anfang der Liste; false, wenn nichts passt.
  bool MergeOnce(std::vector<Run>& runs) const;

  const std::map<int, std::vector<Ligature>>& Ligatures() const noexcept { return ligaturen_; }

 private:
  void LiesLigaturen(TabellenLeser& leser, std::int64_t pos);
  // Ersetzt die erste passende Stelle ab start; ihre Position, oder -1.
  std::int64_t MergeAb(std::vector<Run>& runs, std::size_t start) const;

  std::map<int, std::vector<Ligature>> ligaturen_;
  std::size_t laengste_ = 0;  // die meisten weiteren Bestandteile einer Ligatur
};

std::ostream& operator<<(std::ostream& aus, const GlyphSubstitution::Run& r);
std::ostream& operator<<(std::ostream& aus, const GlyphSubstitution::Ligature& l);

}  // namespace velmor::fonts
