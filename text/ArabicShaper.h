#pragma once

// Arabisch von rechts nach links: die Verbindungsform jedes Zeichens aus den Verbindungsarten, die
// Formglyphen aus den einfachen Ersetzungen von "isol", "init", "medi" und "fina", die
// Pflichtligaturen von "rlig" und die Marken an ihren Basen nach den "mark"-Ankern. Die GSUB- und
// GPOS-Maschinen bleiben außen vor: kein "ccmp", "liga", "calt" und keine Unterschneidung. Ein
// Former wird je Lauf gebaut und liest seine Tabellen dabei neu; jedes Lesen hat ein Budget an
// Einträgen, so dass eine feindliche Schrift je Lauf nur begrenzt Zeit kostet.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/MarkPositioning.h"
#include "text/ShapedGlyph.h"

namespace velmor::fonts {
class TrueTypeFont;
class GlyphSubstitution;
class TabellenLeser;
}  // namespace velmor::fonts

namespace velmor::text {

enum class JoiningForm : std::uint8_t { None = 0, Isolated = 1, Initial = 2, Medial = 3, Final = 4 };

class ArabicJoiner {
 public:
  // Eine Form je Codepunkt; durchlässige (T) und verbindende (C) Zeichen bekommen None.
  static std::vector<JoiningForm> Join(std::span<const std::int32_t> codepoints);
};

class ArabicShaper {
 public:
  // Einträge, die ReadSingleSubst je Merkmal höchstens liest.
  static constexpr std::int64_t kMaxEintraege = 4'000'000;

  using Ersetzungen = std::unordered_map<int, int>;

  static std::unique_ptr<ArabicShaper> For(const fonts::TrueTypeFont& font);

  // Formt über die GSUB- und GPOS-Maschine der Schrift (dieses Threads), Stufe für Stufe: "ccmp"
  // und "locl"; "isol", "fina", "medi" und "init" je nur an den Glyphen ihrer Verbindungsform;
  // "rlig"; "calt"; "liga", "clig", "rclt" und "mset"; dann GPOS "curs", "kern", "mark", "mkmk"
  // (und "dist", "abvm", "blwm") von rechts nach links, Marken an Ligaturen an ihrem Bestandteil.
  // Glyphen in logischer Folge. Leer und tracking unberührt, wenn die Schrift keine GSUB-Maschine
  // hat (dann gilt ShapePositionedTracked).
  static std::vector<ShapedGlyph> ShapeMitMotoren(const fonts::TrueTypeFont& font,
                                                  std::span<const std::int32_t> codepoints,
                                                  std::vector<int>& tracking, std::int64_t* budget);

  // Glyphen in logischer Folge; tracking (oder nullptr) bekommt je Glyphe den Index ihres ersten
  // Codepunkts.
  std::vector<int> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<int>* tracking) const;
  // Dazu hmtx-Vorschübe und die Versätze der Marken vom Ursprung ihrer Basis.
  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                  std::vector<int>* tracking) const;

  // Die einfachen Ersetzungen (Typ 1, auch hinter Erweiterungen) aller Lookups des Merkmals; leer
  // ohne GSUB. Eine spätere Zuordnung derselben Glyphe ersetzt eine frühere.
  static Ersetzungen ReadSingleSubst(const fonts::TrueTypeFont& font, const std::string& tag);

  const Ersetzungen& Form(JoiningForm form) const noexcept;
  bool HatLigaturen() const noexcept { return ligaturen_ != nullptr; }
  bool HatMarken() const noexcept { return marken_ != nullptr; }

 private:
  explicit ArabicShaper(const fonts::TrueTypeFont& font) : font_(font) {}
  static void ReadSingleSubstTable(fonts::TabellenLeser& leser, std::int64_t teil, Ersetzungen& ziel);

  const fonts::TrueTypeFont& font_;
  Ersetzungen isol_, init_, medi_, fina_;
  std::shared_ptr<const fonts::GlyphSubstitution> ligaturen_;
  std::unique_ptr<MarkPositioning> marken_;
};

}  // namespace velmor::text
