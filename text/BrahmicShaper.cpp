#include "text/BrahmicShaper.h"

#include <algorithm>

#include "base/Unicode.h"
#include "fonts/TrueTypeFont.h"
#include "text/MotorSpeicher.h"
#include "text/ScriptItemizer.h"

namespace velmor::text {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kBrahmischGsub[] = {"ccmp"sv, "locl"sv, "nukt"sv, "akhn"sv, "rkrf"sv, "blwf"sv,
                                               "half"sv, "pstf"sv, "vatu"sv, "cjct"sv, "init"sv, "pres"sv,
                                               "abvs"sv, "blws"sv, "psts"sv, "haln"sv, "calt"sv, "clig"sv};
constexpr std::string_view kDevanagariGsub[] = {
    "ccmp"sv, "locl"sv, "nukt"sv, "akhn"sv, "rkrf"sv, "blwf"sv, "abvf"sv, "half"sv, "pstf"sv, "vatu"sv,
    "cjct"sv, "init"sv, "pres"sv, "abvs"sv, "blws"sv, "psts"sv, "haln"sv, "calt"sv, "clig"sv};
constexpr std::string_view kGpos[] = {"dist"sv, "kern"sv, "abvm"sv, "blwm"sv, "mark"sv, "mkmk"sv};

constexpr int kNukta = 20, kVokalAbhaengig = 16, kVokal = 14, kVokalUnabhaengig = 15, kLinks = 1;

struct Zerlegung {
  int kind;
  std::int32_t cp;
  std::int32_t teile[3];
  std::size_t anzahl;
};
constexpr Zerlegung kZerlegungen[] = {
    {0, 0x0BCA, {0x0BC6, 0x0BBE}, 2}, {0, 0x0BCB, {0x0BC7, 0x0BBE}, 2},
    {0, 0x0BCC, {0x0BC6, 0x0BD7}, 2}, {1, 0x09CB, {0x09C7, 0x09BE}, 2},
    {1, 0x09CC, {0x09C7, 0x09D7}, 2}, {2, 0x0D4A, {0x0D46, 0x0D3E}, 2},
    {2, 0x0D4B, {0x0D47, 0x0D3E}, 2}, {2, 0x0D4C, {0x0D46, 0x0D57}, 2},
    {3, 0x0C48, {0x0C46, 0x0C56}, 2}, {4, 0x0CC0, {0x0CBF, 0x0CD5}, 2},
    {4, 0x0CC7, {0x0CC6, 0x0CD5}, 2}, {4, 0x0CC8, {0x0CC6, 0x0CD6}, 2},
    {4, 0x0CCA, {0x0CC6, 0x0CC2}, 2}, {4, 0x0CCB, {0x0CC6, 0x0CC2, 0x0CD5}, 3},
};

int Silbe(std::uint16_t k) noexcept {
  return k & 63;
}

bool IstNachzeichen(std::uint16_t k) noexcept {
  switch (Silbe(k)) {
    case 16:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IndischeSilben::IsConsonant(std::uint16_t k) noexcept {
  const int s = Silbe(k);
  return (s >= 1 && s <= 3) || s == 6 || s == 7;
}

bool IndischeSilben::IsVirama(std::uint16_t k) noexcept {
  const int s = Silbe(k);
  return s >= 17 && s <= 19;
}

std::size_t IndischeSilben::SyllableEnd(std::span<const std::uint16_t> k, std::size_t a) {
  const std::size_t n = k.size();
  std::size_t i = a;
  if (a >= n)
    return n;
  const int erste = Silbe(k[a]);
  if (erste >= 1 && erste <= 3) {
    ++i;
    if (i < n && Silbe(k[i]) == kNukta)
      ++i;
    while (i < n && IsVirama(k[i])) {
      if (i + 1 < n && IsConsonant(k[i + 1])) {
        i += 2;
        if (i < n && Silbe(k[i]) == kNukta)
          ++i;
        continue;
      }
      ++i;
      break;
    }
  } else if (erste == kVokal || erste == kVokalUnabhaengig) {
    ++i;
  } else {
    return a + 1;
  }
  while (i < n && IstNachzeichen(k[i]))
    ++i;
  return std::max(i, a + 1);
}

std::span<const std::string_view> IndischeSilben::GposFeatures() noexcept {
  return kGpos;
}

IndischeSilben::IndischeSilben(const fonts::TrueTypeFont& font, const Art& art)
    : font_(font), art_(art), gsub_(MotorSpeicher::Gsub(&font)), gpos_(MotorSpeicher::Gpos(&font)) {}

std::vector<int> IndischeSilben::ShapeTracked(std::span<const std::int32_t> codepoints,
                                              std::vector<int>* tracking, std::int64_t* budget) {
  std::vector<Element> elemente;
  std::vector<int> quelle;
  std::vector<std::uint16_t> kategorien;
  elemente.reserve(codepoints.size());
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const auto teile = art_.kind >= 0 ? BrahmicShaper::Decomposition(art_.kind, codepoints[i])
                                      : std::span<const std::int32_t>{};
    const std::span<const std::int32_t> folge = teile.empty() ? codepoints.subspan(i, 1) : teile;
    for (std::int32_t cp : folge) {
      elemente.push_back(Element{cp, IndicCategory::Raw(cp)});
      kategorien.push_back(elemente.back().kategorie);
      quelle.push_back(static_cast<int>(i));
    }
  }
  std::vector<int> ausgabe;
  ausgabe.reserve(elemente.size() + 4);
  for (std::size_t a = 0; a < elemente.size();) {
    const std::size_t b = SyllableEnd(kategorien, a);
    const std::size_t vorher = ausgabe.size();
    // Eine Silbe am Wortanfang: davor steht kein Buchstabe, keine Marke und kein Joiner (ein ZWNJ
    // hinter einem Virama trennt Silben, nicht Wörter).
    const auto trennt = [](std::int32_t cp) {
      return cp != 0x200C && cp != 0x200D && !base::IstBuchstabe(static_cast<char32_t>(cp)) &&
             !base::IstMarke(static_cast<char32_t>(cp));
    };
    const bool wortAnfang = a == 0 || trennt(elemente[a - 1].cp);
    ShapeSyllable(std::vector<Element>(elemente.begin() + static_cast<std::ptrdiff_t>(a),
                                       elemente.begin() + static_cast<std::ptrdiff_t>(b)),
                  ausgabe, budget, wortAnfang);
    if (tracking)
      tracking->insert(tracking->end(), ausgabe.size() - vorher, quelle[a]);
    a = b;
  }
  return ausgabe;
}

std::vector<ShapedGlyph> IndischeSilben::ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                                std::vector<int>* tracking,
                                                                std::int64_t* budget) {
  std::vector<ShapedGlyph> records;
  for (int g : ShapeTracked(codepoints, tracking, budget))
    records.push_back(ShapedGlyph{g, font_.AdvanceWidth(g), 0, 0, 0});
  if (gpos_)
    records = gpos_->Apply(records, false, kGpos, art_.skript, budget);
  return records;
}

IndischeSilben::Form IndischeSilben::UnterOderNachform(int glyph, int virama, std::int64_t* budget) {
  if (const auto it = formen_.find(glyph); it != formen_.end())
    return it->second;
  // Die Unter- und Nachformen entstehen je nach Schrift aus VIRAMA + Konsonant (in Textfolge) oder,
  // in älteren Schriften, aus Konsonant + VIRAMA.
  static constexpr std::string_view kFormen[] = {"blwf"sv, "pstf"sv};
  const auto wirkt = [&](const std::vector<int>& paar) {
    for (const std::string_view merkmal : kFormen)
      if (gsub_->ApplyTracked(paar, nullptr, std::span(&merkmal, 1), art_.skript, budget) != paar)
        return true;
    return false;
  };
  const Form form = wirkt({virama, glyph})   ? Form::NachVirama
                    : wirkt({glyph, virama}) ? Form::VorVirama
                                             : Form::Keine;
  formen_.emplace(glyph, form);
  return form;
}

void IndischeSilben::WendeAn(std::string_view merkmal, std::vector<int>& glyphen, std::vector<int>& herkunft,
                             std::size_t von, std::size_t bis, std::int64_t* budget,
                             std::span<const std::uint8_t> nurHier) {
  if (von >= bis || !gsub_->HatLookups(art_.skript, std::span(&merkmal, 1)))
    return;
  if (von == 0 && bis == glyphen.size()) {
    glyphen = gsub_->ApplyTracked(glyphen, &herkunft, std::span(&merkmal, 1), art_.skript, budget, nullptr,
                                  nurHier);
    return;
  }
  const auto anfang = static_cast<std::ptrdiff_t>(von), ende = static_cast<std::ptrdiff_t>(bis);
  std::vector<int> teil(glyphen.begin() + anfang, glyphen.begin() + ende);
  std::vector<int> teilHerkunft(herkunft.begin() + anfang, herkunft.begin() + ende);
  teil =
      gsub_->ApplyTracked(teil, &teilHerkunft, std::span(&merkmal, 1), art_.skript, budget, nullptr, nurHier);
  glyphen.erase(glyphen.begin() + anfang, glyphen.begin() + ende);
  glyphen.insert(glyphen.begin() + anfang, teil.begin(), teil.end());
  herkunft.erase(herkunft.begin() + anfang, herkunft.begin() + ende);
  herkunft.insert(herkunft.begin() + anfang, teilHerkunft.begin(), teilHerkunft.end());
}

void IndischeSilben::ShapeSyllable(std::vector<Element> s, std::vector<int>& ausgabe, std::int64_t* budget,
                                   bool wortAnfang) {
  const auto gid = [&](std::int32_t cp) { return font_.GidForCodepoint(static_cast<std::uint32_t>(cp)); };
  int reph = -1;
  if (art_.reph && gsub_ && s.size() > 2 && s[0].cp == art_.ra && IsVirama(s[1].kategorie) &&
      IsConsonant(s[2].kategorie)) {
    static constexpr std::string_view kRphf = "rphf"sv;
    const std::vector<int> paar{gid(art_.ra), gid(art_.virama)};
    const std::vector<int> r = gsub_->ApplyTracked(paar, nullptr, std::span(&kRphf, 1), art_.skript, budget);
    if (r.size() == 1) {
      reph = r[0];
      s.erase(s.begin(), s.begin() + 2);
    }
  }
  // Linke Vokalzeichen vor den ersten Konsonanten, in ihrer Reihenfolge.
  const auto links = [](const Element& e) {
    return Silbe(e.kategorie) == kVokalAbhaengig && (e.kategorie >> 6) == kLinks;
  };
  const auto konsonant =
      std::find_if(s.begin(), s.end(), [](const Element& e) { return IsConsonant(e.kategorie); });
  if (konsonant != s.end()) {
    std::vector<Element> vor;
    std::vector<Element> rest;
    for (auto it = konsonant + 1; it != s.end(); ++it)
      (links(*it) ? vor : rest).push_back(*it);
    if (!vor.empty()) {
      std::vector<Element> neu(s.begin(), konsonant);
      neu.insert(neu.end(), vor.begin(), vor.end());
      neu.push_back(*konsonant);
      neu.insert(neu.end(), rest.begin(), rest.end());
      s = std::move(neu);
    }
  }
  std::vector<int> glyphen, herkunft;
  for (std::size_t i = 0; i < s.size(); ++i) {
    glyphen.push_back(gid(s[i].cp));
    herkunft.push_back(static_cast<int>(i));
  }
  if (gsub_) {
    // Der Basiskonsonant: der letzte ohne Unter- oder Nachform, sonst der erste.
    int basis = -1;
    const int virama = gid(art_.virama);
    for (std::size_t i = s.size(); i-- > 0;) {
      if (!IsConsonant(s[i].kategorie))
        continue;
      basis = static_cast<int>(i);
      if (UnterOderNachform(glyphen[i], virama, budget) == Form::Keine)
        break;
    }
    // Legt die Schrift die Form eines Konsonanten hinter der Basis als Konsonant + VIRAMA ab, tauscht
    // das VIRAMA davor hinter ihn, damit "blwf" und "pstf" die Form finden, die den Konsonanten zur
    // Unter- oder Nachform gemacht hat.
    for (std::size_t i = std::size_t(basis + 2); basis >= 0 && i < s.size(); ++i)
      if (IsConsonant(s[i].kategorie) && IsVirama(s[i - 1].kategorie) &&
          UnterOderNachform(glyphen[i], virama, budget) == Form::VorVirama) {
        std::swap(glyphen[i - 1], glyphen[i]);
        std::swap(herkunft[i - 1], herkunft[i]);
      }
    for (const std::string_view merkmal : art_.gsub) {
      // "init" nur am linken Vokalzeichen einer Silbe am Wortanfang.
      if (merkmal == "init"sv) {
        if (!wortAnfang || s.empty() || !links(s[0]))
          continue;
        std::vector<std::uint8_t> hier(glyphen.size());
        for (std::size_t i = 0; i < glyphen.size(); ++i)
          hier[i] = herkunft[i] == 0;
        WendeAn(merkmal, glyphen, herkunft, 0, glyphen.size(), budget, hier);
        continue;
      }
      if (merkmal == "half"sv || merkmal == "blwf"sv || merkmal == "abvf"sv || merkmal == "pstf"sv) {
        if (basis < 0)
          continue;
        // Die Glyphen vor der Basis, oder die hinter ihr, nach ihrer Herkunft.
        const bool davor = merkmal == "half"sv;
        const auto grenze = std::find_if(herkunft.begin(), herkunft.end(),
                                         [&](int h) { return davor ? h >= basis : h > basis; });
        const auto stelle = static_cast<std::size_t>(grenze - herkunft.begin());
        if (davor)
          WendeAn(merkmal, glyphen, herkunft, 0, stelle, budget);
        else
          WendeAn(merkmal, glyphen, herkunft, stelle, glyphen.size(), budget);
        continue;
      }
      WendeAn(merkmal, glyphen, herkunft, 0, glyphen.size(), budget);
    }
  }
  ausgabe.insert(ausgabe.end(), glyphen.begin(), glyphen.end());
  if (reph >= 0)
    ausgabe.push_back(reph);
}

std::unique_ptr<BrahmicShaper> BrahmicShaper::For(int kind, const fonts::TrueTypeFont& font) {
  const int k = kind >= 0 && kind <= 5 ? kind : 6;
  return std::unique_ptr<BrahmicShaper>(
      new BrahmicShaper(font, Art{SkriptDerArt(k), k, k == 1, Ra, Virama, kBrahmischGsub}));
}

Script BrahmicShaper::SkriptDerArt(int kind) noexcept {
  switch (kind) {
    case 0:
      return Script::Tamil;
    case 1:
      return Script::Bengali;
    case 2:
      return Script::Malayalam;
    case 3:
      return Script::Telugu;
    case 4:
      return Script::Kannada;
    case 5:
      return Script::Khmer;
    default:
      return Script::Myanmar;
  }
}

std::span<const std::int32_t> BrahmicShaper::Decomposition(int kind, std::int32_t cp) noexcept {
  for (const Zerlegung& z : kZerlegungen)
    if (z.kind == kind && z.cp == cp)
      return {z.teile, z.anzahl};
  return {};
}

std::span<const std::string_view> BrahmicShaper::GsubFeatures() noexcept {
  return kBrahmischGsub;
}

std::unique_ptr<DevanagariShaper> DevanagariShaper::For(const fonts::TrueTypeFont& font) {
  return std::unique_ptr<DevanagariShaper>(
      new DevanagariShaper(font, Art{Script::Devanagari, -1, true, Ra, Virama, kDevanagariGsub}));
}

std::span<const std::string_view> DevanagariShaper::GsubFeatures() noexcept {
  return kDevanagariGsub;
}

}  // namespace velmor::text
