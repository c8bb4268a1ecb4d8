/*
 * Turns Arabic code points into glyphs along two separate paths, both of which first derive a
 * joining form for each character from its neighbours. ShapeMitMotoren runs the font's
 * substitution and positioning engines stage by stage and needs no shaper object. The other path
 * reads the substitution maps once in For, then ShapeTracked swaps glyphs and forms ligatures, and
 * ShapePositionedTracked adds advances and mark offsets. On both paths a tracking list leads from
 * each glyph back to its code point.
 */
#include "text/ArabicShaper.h"

#include <set>

#include "base/Unicode.h"
#include "fonts/GlyphSubstitution.h"
#include "fonts/LayoutTabellen.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"
#include "text/GposEngine.h"
#include "text/GsubEngine.h"
#include "text/MotorSpeicher.h"
#include "text/ScriptItemizer.h"

namespace velmor::text {

namespace {

// Compared directly with the results of JoiningTypeTable::Of, so both must use the same numbering.
constexpr int kU = 0, kR = 1, kL = 2, kD = 3, kC = 4, kT = 5;

using namespace std::string_view_literals;

// Each array is one stage, handed to the engine in a single call; moving a tag to another array
// changes when it is applied.
constexpr std::string_view kVorn[] = {"ccmp"sv, "locl"sv};
constexpr std::string_view kRlig[] = {"rlig"sv};
constexpr std::string_view kCalt[] = {"calt"sv};
constexpr std::string_view kHinten[] = {"liga"sv, "clig"sv, "rclt"sv, "mset"sv};
constexpr std::string_view kGpos[] = {"curs"sv, "kern"sv, "mark"sv, "mkmk"sv, "dist"sv, "abvm"sv, "blwm"sv};

}  // namespace

// Two passes: the first collects the next relevant neighbour from the right, the second carries
// the previous one along from the left. Types D, T, D give Initial, None, Final, because the
// transparent character in the middle is looked through from both sides.
std::vector<JoiningForm> ArabicJoiner::Join(std::span<const std::int32_t> codepoints) {
  const std::size_t n = codepoints.size();
  std::vector<int> arten(n);
  for (std::size_t i = 0; i < n; ++i)
    arten[i] = JoiningTypeTable::Of(codepoints[i]);
  // Je Stelle die Art des nächsten nicht durchlässigen Nachbarn; einmal von rechts gesammelt,
  // damit lange Markenketten nicht quadratisch kosten.
  std::vector<int> naechste(n, kU);
  // The last position keeps kU, so nothing joins past the end. The condition also ends the loop at
  // once for zero or one code point.
  for (std::size_t i = n; i-- > 1;)
    naechste[i - 1] = arten[i] == kT ? naechste[i] : arten[i];
  std::vector<JoiningForm> formen(n, JoiningForm::None);
  int vorige = kU;
  for (std::size_t i = 0; i < n; ++i) {
    const int art = arten[i];
    // Leaves vorige untouched, so a letter after marks still sees the letter before them.
    if (art == kT)
      continue;
    if (art != kC) {
      // A join needs both partners. For D, R, D the middle letter becomes Final, and the last is
      // Isolated because R does not connect forward.
      const bool zurueck = (art == kR || art == kD) && (vorige == kL || vorige == kD || vorige == kC);
      const bool vor =
          (art == kL || art == kD) && (naechste[i] == kR || naechste[i] == kD || naechste[i] == kC);
      formen[i] = zurueck && vor ? JoiningForm::Medial
                  : zurueck      ? JoiningForm::Final
                  : vor          ? JoiningForm::Initial
                                 : JoiningForm::Isolated;
    }
    // Also reached by kC, which gets no form itself but lets its neighbours join to it.
    vorige = art;
  }
  return formen;
}

ArabicShaper::Ersetzungen ArabicShaper::ReadSingleSubst(const fonts::TrueTypeFont& font,
                                                        const std::string& tag) {
  Ersetzungen ziel;
  fonts::TableEntry gsub;
  if (!fonts::HatTabelle(font, "GSUB", gsub))
    return ziel;
  // The reader carries the entry budget for this one feature; when reading ends early by
  // exception, the map filled so far is returned.
  fonts::TabellenLeser leser(font.Bytes(), kMaxEintraege);
  try {
    fonts::FuerJedeTeiltabelleDesTyps(leser, gsub.Offset, {tag}, 1, 7,
                                      [&](std::int64_t teil) { ReadSingleSubstTable(leser, teil, ziel); });
  } catch (const fonts::LesenBeendet&) {
    // Was bis hierher gelesen war, bleibt.
  }
  return ziel;
}

void ArabicShaper::ReadSingleSubstTable(fonts::TabellenLeser& leser, std::int64_t teil, Ersetzungen& ziel) {
  const int format = leser.U16(teil);
  if (format != 1 && format != 2)
    return;
  const std::vector<int> abdeckung = fonts::LiesCoverage(leser, teil + leser.U16(teil + 2));
  if (format == 1) {
    // The delta is added modulo 65536, which lets an unsigned value move downwards: glyph 10 with
    // delta 0xFFFE gives 65544, masked to 8.
    const int delta = leser.U16(teil + 4);
    for (int g : abdeckung)
      ziel[g] = (g + delta) & 0xFFFF;
    return;
  }
  const int anzahl = leser.U16(teil + 4);
  leser.Verbrauche(anzahl);
  // Substitutes pair with covered glyphs by position, so the shorter of the two lists sets the
  // limit.
  for (int i = 0; i < anzahl && i < static_cast<int>(abdeckung.size()); ++i)
    ziel[abdeckung[static_cast<std::size_t>(i)]] = leser.U16(teil + 6 + 2 * std::int64_t{i});
}

// The shaper keeps only a reference to the font, so the font must outlive it. Ligatures and marks
// may end up null, and the shaping methods then skip those steps.
std::unique_ptr<ArabicShaper> ArabicShaper::For(const fonts::TrueTypeFont& font) {
  std::unique_ptr<ArabicShaper> s(new ArabicShaper(font));
  s->isol_ = ReadSingleSubst(font, "isol");
  s->init_ = ReadSingleSubst(font, "init");
  s->medi_ = ReadSingleSubst(font, "medi");
  s->fina_ = ReadSingleSubst(font, "fina");
  s->ligaturen_ = fonts::GlyphSubstitution::Build(font, {"rlig"});
  s->marken_ = MarkPositioning::Build(font);
  return s;
}

std::vector<ShapedGlyph> ArabicShaper::ShapeMitMotoren(const fonts::TrueTypeFont& font,
                                                       std::span<const std::int32_t> codepoints,
                                                       std::vector<int>& tracking, std::int64_t* budget) {
  // Fetched before anything is written, so that tracking stays unchanged when the result is empty
  // for lack of an engine.
  GsubEngine* gsub = MotorSpeicher::Gsub(&font);
  if (!gsub)
    return {};
  std::vector<JoiningForm> formen = ArabicJoiner::Join(codepoints);
  // Nicht verbindende Zeichen (Hamza, Ziffern, Satzzeichen) haben keine Form: "isol" gilt ihnen nicht.
  for (std::size_t i = 0; i < formen.size(); ++i)
    if (JoiningTypeTable::Of(codepoints[i]) == kU)
      formen[i] = JoiningForm::None;
  std::vector<int> glyphen(codepoints.size());
  tracking.resize(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    glyphen[i] = font.GidForCodepoint(static_cast<std::uint32_t>(codepoints[i]));
    tracking[i] = static_cast<int>(i);
  }
  // Die Form je Glyphe geht durch "ccmp" mit (eine Zerlegung gibt allen Stücken die Form ihres
  // Zeichens), danach bleibt die Glyphenzahl bis "rlig" in aller Regel gleich.
  std::vector<int> bestandteile(glyphen.size(), 0);
  // The call receives tracking and bestandteile by pointer along with the glyphs; later stages
  // rely on both still matching the glyph list entry for entry.
  glyphen = gsub->ApplyTracked(glyphen, &tracking, kVorn, Script::Arabic, budget, &bestandteile);
  static constexpr std::pair<JoiningForm, std::string_view> kFormen[] = {{JoiningForm::Isolated, "isol"sv},
                                                                         {JoiningForm::Final, "fina"sv},
                                                                         {JoiningForm::Medial, "medi"sv},
                                                                         {JoiningForm::Initial, "init"sv}};
  std::vector<std::uint8_t> hier;
  for (const auto& [form, tag] : kFormen) {
    // Rebuilt for every form, since the previous pass may have changed the glyph count and
    // tracking.
    hier.resize(glyphen.size());
    bool irgendwo = false;
    for (std::size_t i = 0; i < glyphen.size(); ++i) {
      const int quelle = tracking[i];
      // The form is looked up through the source code point, not the glyph position, so all pieces
      // of a decomposed character share its form. A source outside the input matches no form.
      hier[i] = quelle >= 0 && static_cast<std::size_t>(quelle) < formen.size() && formen[quelle] == form;
      irgendwo |= hier[i] != 0;
    }
    if (irgendwo)
      glyphen = gsub->ApplyTracked(glyphen, &tracking, std::span(&tag, 1), Script::Arabic, budget,
                                   &bestandteile, hier);
  }
  // Runs after the form passes, so the ligature lookups see the shaped glyphs rather than the
  // nominal ones.
  glyphen = gsub->ApplyTracked(glyphen, &tracking, kRlig, Script::Arabic, budget, &bestandteile);
  glyphen = gsub->ApplyTracked(glyphen, &tracking, kCalt, Script::Arabic, budget, &bestandteile);
  glyphen = gsub->ApplyTracked(glyphen, &tracking, kHinten, Script::Arabic, budget, &bestandteile);
  std::vector<ShapedGlyph> records;
  records.reserve(glyphen.size());
  for (int g : glyphen)
    records.push_back(ShapedGlyph{g, font.AdvanceWidth(g), 0, 0, 0});
  if (GposEngine* gpos = MotorSpeicher::Gpos(&font)) {
    std::vector<std::uint8_t> marken;
    // Without glyph classes in the font, marks are recognised by the Unicode property of their
    // source character; otherwise marken stays empty.
    if (!gpos->HatGlyphenklassen()) {
      marken.resize(records.size());
      for (std::size_t i = 0; i < records.size(); ++i)
        marken[i] = base::IstMarke(static_cast<char32_t>(codepoints[static_cast<std::size_t>(tracking[i])]));
    }
    records = gpos->Apply(records, true, kGpos, Script::Arabic, budget, bestandteile, marken);
  }
  return records;
}

// None yields a shared empty map, so callers can search the result without a special case. The
// other references live only as long as the shaper.
const ArabicShaper::Ersetzungen& ArabicShaper::Form(JoiningForm form) const noexcept {
  static const Ersetzungen leer;
  switch (form) {
    case JoiningForm::Isolated:
      return isol_;
    case JoiningForm::Initial:
      return init_;
    case JoiningForm::Medial:
      return medi_;
    case JoiningForm::Final:
      return fina_;
    case JoiningForm::None:
      break;
  }
  return leer;
}

// Appends to tracking without clearing it, so the caller must pass an empty list for its entries
// to line up with the glyphs.
std::vector<int> ArabicShaper::ShapeTracked(std::span<const std::int32_t> codepoints,
                                            std::vector<int>* tracking) const {
  const std::vector<JoiningForm> formen = ArabicJoiner::Join(codepoints);
  std::vector<int> glyphen(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    int g = font_.GidForCodepoint(static_cast<std::uint32_t>(codepoints[i]));
    const Ersetzungen& karte = Form(formen[i]);
    // A glyph without an entry for its form keeps its nominal shape.
    if (const auto it = karte.find(g); it != karte.end())
      g = it->second;
    glyphen[i] = g;
  }
  if (!ligaturen_) {
    if (tracking)
      for (std::size_t i = 0; i < glyphen.size(); ++i)
        tracking->push_back(static_cast<int>(i));
    return glyphen;
  }
  std::vector<int> ergebnis;
  const auto stuecke = ligaturen_->Apply(glyphen);
  ergebnis.reserve(stuecke.size());
  for (const fonts::GlyphSubstitution::Run& r : stuecke) {
    ergebnis.push_back(r.Glyph);
    // FirstIndex counts positions in glyphen, which still holds exactly one glyph per code point
    // here, so it serves directly as a code point index.
    if (tracking)
      tracking->push_back(r.FirstIndex);
  }
  return ergebnis;
}

std::vector<ShapedGlyph> ArabicShaper::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                              std::vector<int>* tracking) const {
  const std::vector<int> glyphen = ShapeTracked(codepoints, tracking);
  std::vector<ShapedGlyph> records;
  records.reserve(glyphen.size());
  for (int g : glyphen)
    records.push_back(ShapedGlyph{g, font_.AdvanceWidth(g), 0, 0, 0});
  if (!marken_)
    return records;
  // Holds the nearest preceding glyph that is not a mark. Several marks in a row all attach to
  // that same base, and marks before any base keep offset 0.
  int basis = -1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!marken_->IstMarke(records[i].Glyph)) {
      basis = static_cast<int>(i);
      continue;
    }
    int dx = 0, dy = 0;
    // When no anchor pair is found, the mark stays at offset 0 and basis remains valid for the
    // next one.
    if (basis >= 0 &&
        marken_->TryOffset(records[static_cast<std::size_t>(basis)].Glyph, records[i].Glyph, dx, dy)) {
      records[i].XOffset = dx;
      records[i].YOffset = dy;
    }
  }
  return records;
}

}  // namespace velmor::text
