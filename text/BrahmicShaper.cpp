/*
 * Turns codepoints into glyphs one syllable at a time. ShapeTracked splits and categorises the
 * input, SyllableEnd cuts it, and ShapeSyllable reorders each piece, finds its base and runs the
 * GSUB stages; ShapePositionedTracked then adds advances and GPOS. The stages, the remembered font
 * answers and the working vectors sit in an IndischerPlan that shapers of the same font and kind
 * share, so a syllable must be finished before the next one starts. Every glyph carries an origin
 * index into the reordered syllable, and later steps use it to tell what stands before or behind
 * the base.
 */
#include "text/BrahmicShaper.h"

#include <algorithm>
#include <atomic>

#include "base/Unicode.h"
#include "fonts/TrueTypeFont.h"
#include "text/GsubEngine.h"
#include "text/MotorSpeicher.h"
#include "text/ScriptItemizer.h"

namespace velmor::text {

namespace {

using namespace std::string_view_literals;

// The order is the order of application. BauePlan also looks for "init" here: everything from that
// entry on counts as a presentation form and runs after the reph is placed.
constexpr std::string_view kBrahmischGsub[] = {"ccmp"sv, "locl"sv, "nukt"sv, "akhn"sv, "rkrf"sv, "blwf"sv,
                                               "half"sv, "pstf"sv, "vatu"sv, "cjct"sv, "init"sv, "pres"sv,
                                               "abvs"sv, "blws"sv, "psts"sv, "haln"sv, "calt"sv, "clig"sv};
// Differs from the list above only by "abvf", which like "blwf" and "pstf" is limited to the
// glyphs behind the base.
constexpr std::string_view kDevanagariGsub[] = {
    "ccmp"sv, "locl"sv, "nukt"sv, "akhn"sv, "rkrf"sv, "blwf"sv, "abvf"sv, "half"sv, "pstf"sv, "vatu"sv,
    "cjct"sv, "init"sv, "pres"sv, "abvs"sv, "blws"sv, "psts"sv, "haln"sv, "calt"sv, "clig"sv};
constexpr std::string_view kGpos[] = {"dist"sv, "kern"sv, "abvm"sv, "blwm"sv, "mark"sv, "mkmk"sv};

// The first four are compared with the low six bits of a category, kLinks with the bits above
// them.
constexpr int kNukta = 20, kVokalAbhaengig = 16, kVokal = 14, kVokalUnabhaengig = 15, kLinks = 1;

// Only the first anzahl entries of teile count; the rest are zero filler and must not be read as
// codepoints.
struct Zerlegung {
  int kind;
  std::int32_t cp;
  std::int32_t teile[3];
  std::size_t anzahl;
};
// The key is kind and codepoint together. Kinds without a row, such as 5 and 6, split nothing.
constexpr Zerlegung kZerlegungen[] = {
    {0, 0x0BCA, {0x0BC6, 0x0BBE}, 2}, {0, 0x0BCB, {0x0BC7, 0x0BBE}, 2},
    {0, 0x0BCC, {0x0BC6, 0x0BD7}, 2}, {1, 0x09CB, {0x09C7, 0x09BE}, 2},
    {1, 0x09CC, {0x09C7, 0x09D7}, 2}, {2, 0x0D4A, {0x0D46, 0x0D3E}, 2},
    {2, 0x0D4B, {0x0D47, 0x0D3E}, 2}, {2, 0x0D4C, {0x0D46, 0x0D57}, 2},
    {3, 0x0C48, {0x0C46, 0x0C56}, 2}, {4, 0x0CC0, {0x0CBF, 0x0CD5}, 2},
    {4, 0x0CC7, {0x0CC6, 0x0CD5}, 2}, {4, 0x0CC8, {0x0CC6, 0x0CD6}, 2},
    {4, 0x0CCA, {0x0CC6, 0x0CC2}, 2}, {4, 0x0CCB, {0x0CC6, 0x0CC2, 0x0CD5}, 3},
};

// A category packs two values: the syllabic class in the low six bits and the position in k >> 6.
// 80, for example, is class 16 at position 1, a left vowel sign.
int Silbe(std::uint16_t k) noexcept {
  return k & 63;
}

// Classes that may trail a syllable in any number and order. The virama classes 17 to 19 are
// absent, so a virama after a vowel sign ends the syllable and becomes one of its own.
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

// Wider than the test that opens a cluster in SyllableEnd, which takes only 1 to 3: classes 6 and
// 7 join a cluster behind a virama but do not start one.
bool IndischeSilben::IsConsonant(std::uint16_t k) noexcept {
  const int s = Silbe(k);
  return (s >= 1 && s <= 3) || s == 6 || s == 7;
}

bool IndischeSilben::IsVirama(std::uint16_t k) noexcept {
  const int s = Silbe(k);
  return s >= 17 && s <= 19;
}

// Classes 1, 17, 1, 16 give 4: the virama pulls in the next consonant, then the vowel sign trails.
// For 1, 17 the virama closes the cluster and the result is 2. With a inside the range the result
// is greater than a, which the loop in ShapeTracked needs to advance.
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

// A sign with several parts is ranked by its right part if it has one: class 16 at position 7 gets
// rechts, at position 1 Zeichen. Keiner tells Ordne to let the element follow its neighbour.
IndischeSilben::Platz IndischeSilben::PlatzDesZeichens(std::uint16_t k, Platz rechts) noexcept {
  switch (Silbe(k)) {
    case kVokalAbhaengig:
      // Lagen mit rechtem Teil: rechts, links und rechts, oben und rechts, oben, links und rechts,
      // unten und rechts, oben, unten und rechts.
      switch (k >> 6) {
        case 2:
        case 5:
        case 7:
        case 9:
        case 10:
        case 12:
          return rechts;
        default:
          return Platz::Zeichen;
      }
    case 21:
    case 22:
    case 24:
    case 26:
    case 27:
      return Platz::Modifikator;
    default:
      return Platz::Keiner;
  }
}

namespace {

// Jeder Former zählt als eigener Lauf: was er einmal gefragt hat, kostet ihn kein zweites Mal.
std::atomic<std::uint64_t> gLaeufe{0};

IndischerPlan::Bereich BereichDes(std::string_view merkmal) noexcept {
  if (merkmal == "init"sv)
    return IndischerPlan::Bereich::Init;
  if (merkmal == "half"sv)
    return IndischerPlan::Bereich::VorBasis;
  if (merkmal == "blwf"sv || merkmal == "abvf"sv || merkmal == "pstf"sv)
    return IndischerPlan::Bereich::NachBasis;
  return IndischerPlan::Bereich::Ganz;
}

// plan->listen stays parallel to merkmale, with empty entries for features without lookups. The
// stages hold spans into these inner vectors, so listen must not change once the stages are built.
std::unique_ptr<IndischerPlan> BauePlan(GsubEngine& gsub, Script skript,
                                        std::span<const std::string_view> merkmale) {
  auto plan = std::make_unique<IndischerPlan>();
  for (std::string_view m : merkmale)
    plan->listen.push_back(gsub.LookupListe(skript, std::span(&m, 1)));
  // Merkmale über die ganze Silbe, die aufeinander folgen, in einer Stufe; die übrigen je für sich
  // (ihr Bereich hängt an der Herkunft nach dem vorigen Merkmal). Merkmale ohne Lookup fallen weg.
  // Geteilt beginnen die Darstellungsformen mit "init" in einer neuen Stufe: davor kommt das Reph in
  // die Silbe.
  const std::size_t praesentation =
      static_cast<std::size_t>(std::find(merkmale.begin(), merkmale.end(), "init"sv) - merkmale.begin());
  // The first pass fills stufen, the second stufenGeteilt. With lookups for all Bengali features
  // but "init", the second gives ccmp to rkrf, blwf, half, pstf, vatu with cjct, and pres to clig,
  // with rephStufe 5; the first merges the last two stages into one.
  for (const bool teilen : {false, true}) {
    std::vector<IndischerPlan::Stufe>& stufen = teilen ? plan->stufenGeteilt : plan->stufen;
    bool geteilt = false;
    for (std::size_t i = 0; i < merkmale.size(); ++i) {
      if (plan->listen[i].empty())
        continue;
      const IndischerPlan::Bereich bereich = BereichDes(merkmale[i]);
      // True once, at the first feature from "init" on that has lookups, so the split also happens
      // in fonts without "init".
      const bool neu = teilen && i >= praesentation && !geteilt;
      if (neu) {
        plan->rephStufe = stufen.size();
        geteilt = true;
      }
      // A feature joins the previous stage only if both cover the whole syllable; a restricted
      // range has to be measured again from the origins just before it runs.
      if (neu || bereich != IndischerPlan::Bereich::Ganz || stufen.empty() ||
          stufen.back().bereich != IndischerPlan::Bereich::Ganz)
        stufen.push_back(IndischerPlan::Stufe{bereich, {}});
      stufen.back().listen.emplace_back(plan->listen[i]);
    }
    // Without any presentation feature the index points past the last stage, and ShapeSyllable
    // places the reph after its loop.
    if (teilen && !geteilt)
      plan->rephStufe = stufen.size();
  }
  static constexpr std::string_view kRphf = "rphf"sv, kBlwf = "blwf"sv, kPstf = "pstf"sv;
  // These three lists serve the questions about reph and consonant forms, asked of isolated glyph
  // pairs before the stages run.
  plan->rphf = gsub.LookupListe(skript, std::span(&kRphf, 1));
  plan->blwf = gsub.LookupListe(skript, std::span(&kBlwf, 1));
  plan->pstf = gsub.LookupListe(skript, std::span(&kPstf, 1));
  return plan;
}

}  // namespace

// The pre-increment makes lauf_ at least 1, so a fresh Antwort with lauf 0 is not mistaken for one
// already asked in this run. The plan belongs to MotorSpeicher; plan_ only points to it and stays
// null without a GSUB engine.
IndischeSilben::IndischeSilben(const fonts::TrueTypeFont& font, const Art& art)
    : font_(font),
      art_(art),
      gsub_(MotorSpeicher::Gsub(&font)),
      gpos_(MotorSpeicher::Gpos(&font)),
      lauf_(++gLaeufe) {
  if (!gsub_)
    return;
  // Kind -1 uses slot 7. A slot is filled once, by the first shaper that needs it, so script and
  // feature list must be the same for all shapers of that kind.
  std::unique_ptr<IndischerPlan>& plan = MotorSpeicher::Hole(&font).Indisch[art.kind >= 0 ? art.kind : 7];
  if (!plan)
    plan = BauePlan(*gsub_, art.skript, art.gsub);
  plan_ = plan.get();
}

// Splitting makes elements outnumber codepoints, so quelle keeps the source index of each: a
// codepoint at index 5 with three parts yields three elements that all carry 5. Tracking is
// appended to, not cleared.
std::vector<int> IndischeSilben::ShapeTracked(std::span<const std::int32_t> codepoints,
                                              std::vector<int>* tracking, std::int64_t* budget) {
  std::vector<Element> elemente;
  std::vector<int> quelle;
  std::vector<std::uint16_t> kategorien;
  elemente.reserve(codepoints.size());
  quelle.reserve(codepoints.size());
  kategorien.reserve(codepoints.size());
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
    ShapeSyllable(std::span<const Element>(elemente).subspan(a, b - a), ausgabe, budget, wortAnfang);
    // A syllable may yield more or fewer glyphs than it had elements, so the number of entries
    // comes from the growth of ausgabe.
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
  const std::vector<int> glyphen = ShapeTracked(codepoints, tracking, budget);
  records.reserve(glyphen.size());
  for (int g : glyphen)
    records.push_back(ShapedGlyph{g, font_.AdvanceWidth(g), 0, 0, 0});
  if (gpos_)
    records = gpos_->Apply(records, false, kGpos, art_.skript, budget);
  return records;
}

// Costs add up and exhaustion sticks across calls, so one answer can rest on several questions. An
// empty list leaves glyphs, budget and costs untouched. The engine's figures are read straight
// after its call, before another one can replace them.
void IndischeSilben::Frage(std::span<const int> liste, std::vector<int>& glyphen, std::int64_t* budget,
                           std::int64_t& kosten, bool& erschoepft) {
  if (liste.empty())
    return;
  gsub_->WendeListenAn(glyphen, nullptr, std::span(&liste, 1), budget);
  kosten += gsub_->LetzterVerbrauch();
  erschoepft |= gsub_->LetzterErschoepft();
}

// Looks first for an answer of this run, which is free, then for a stored one, which costs what it
// cost originally, and only then asks the font. A remaining budget below the stored cost leads to
// a new question, so the engine itself runs into the limit.
IndischeSilben::Formart IndischeSilben::UnterOderNachform(int glyph, int virama, std::int64_t* budget) {
  // Gemerkt als Folge + 4 für eine Nachform.
  const auto art = [](std::uint8_t f) { return Formart{static_cast<Form>(f & 3), (f & 4) != 0}; };
  IndischerPlan::Antwort& a = plan_->formen[glyph];
  if (a.lauf == lauf_)
    return art(a.laufForm);
  a.lauf = lauf_;
  if (a.gueltig && (!budget || *budget >= a.kosten)) {
    if (budget)
      *budget -= a.kosten;
    a.laufForm = a.form;
    return art(a.form);
  }
  // Die Unter- und Nachformen entstehen je nach Schrift aus VIRAMA + Konsonant (in Textfolge) oder,
  // in älteren Schriften, aus Konsonant + VIRAMA.
  std::int64_t kosten = 0;
  bool erschoepft = false;
  // 0 ohne Form, 1 mit "blwf", 2 mit "pstf".
  const auto wirkt = [&](int erste, int zweite) {
    // Any change to the pair counts as a form, whether a ligature or a replaced glyph. The pair is
    // set up afresh for each list, so "pstf" does not see what "blwf" did.
    int n = 0;
    for (const std::vector<int>* liste : {&plan_->blwf, &plan_->pstf}) {
      ++n;
      plan_->paar.assign({erste, zweite});
      Frage(*liste, plan_->paar, budget, kosten, erschoepft);
      if (plan_->paar.size() != 2 || plan_->paar[0] != erste || plan_->paar[1] != zweite)
        return n;
    }
    return 0;
  };
  // The reversed order is tried only if neither list reacts to VIRAMA + consonant. A post-base
  // form found in the first order is stored as 1 | 4 = 5.
  int liste = wirkt(virama, glyph);
  Form form = Form::NachVirama;
  if (liste == 0) {
    liste = wirkt(glyph, virama);
    form = liste ? Form::VorVirama : Form::Keine;
  }
  const auto f = static_cast<std::uint8_t>(static_cast<int>(form) | (liste == 2 ? 4 : 0));
  // An answer cut short by the budget is kept in laufForm for this run only; later shapers ask
  // again.
  if (!erschoepft) {
    a.gueltig = true;
    a.kosten = kosten;
    a.form = f;
  }
  a.laufForm = f;
  return art(f);
}

// Must run while glyphs and elements still match one to one, before the virama swap and any GSUB
// stage. For base, virama, post-base consonant and lower sign the ranks are 0, 3, 3, 2; sorting
// gives 0, 2, 3, 3, so the sign moves in front of the virama. The origins are not swapped: they
// are still 0, 1, 2 and so on, and thus refer to the new order.
void IndischeSilben::Ordne(int basis) {
  std::vector<Element>& s = silbe_;
  std::vector<std::uint8_t>& rang = plan_->rang;
  const std::size_t n = s.size(), b = static_cast<std::size_t>(basis);
  rang[b] = static_cast<std::uint8_t>(Platz::Basis);
  if (b + 1 >= n)
    return;
  // Die Konsonanten hinter der Basis haben ihren Platz schon von der Suche nach ihr; ein VIRAMA vor
  // einem Konsonanten geht mit ihm, alles ohne eigenen Platz mit dem Zeichen davor.
  bool geordnet = true;
  for (std::size_t i = b + 1; i < n; ++i) {
    const std::uint16_t k = s[i].kategorie;
    std::uint8_t r = rang[i];
    if (!IsConsonant(k)) {
      if (IsVirama(k) && i + 1 < n && IsConsonant(s[i + 1].kategorie))
        r = rang[i + 1];
      else if (const Platz p = PlatzDesZeichens(k, art_.rechts); p != Platz::Keiner)
        r = static_cast<std::uint8_t>(p);
      else
        r = rang[i - 1];
      rang[i] = r;
    }
    geordnet = geordnet && r >= rang[i - 1];
  }
  if (geordnet)
    return;
  // Stabil durch Einfügen: die Silben sind kurz und meist schon in Ordnung.
  for (std::size_t i = b + 2; i < n; ++i) {
    // The bound b + 1 keeps the base in place, and the strict comparison keeps equal ranks in
    // their order, so a virama stays in front of its consonant.
    std::size_t j = i;
    while (j > b + 1 && rang[j - 1] > rang[j]) {
      std::swap(rang[j - 1], rang[j]);
      std::swap(s[j - 1], s[j]);
      std::swap(plan_->glyphen[j - 1], plan_->glyphen[j]);
      --j;
    }
  }
}

// Glyphs sign, KA, VIRAMA, SSA with links 1 and basis 3 give m = 1 and ziel = 3, and the rotation
// yields KA, VIRAMA, sign, SSA. Nothing moves if the signs no longer stand together at the front.
void IndischeSilben::StelleLinkeZeichen(std::size_t links, int basis, int virama) {
  std::vector<int>& glyphen = plan_->glyphen;
  std::vector<int>& herkunft = plan_->herkunft;
  const auto vorn = [&](int h) { return static_cast<std::size_t>(h) < links; };
  std::size_t m = 0;
  while (m < glyphen.size() && vorn(herkunft[m]))
    ++m;
  if (m == 0)
    return;
  std::size_t ziel = 0;
  for (std::size_t k = m; k < glyphen.size() && herkunft[k] < basis; ++k) {
    if (vorn(herkunft[k]))
      return;
    // Both tests are needed: the glyph shows that no lookup has consumed the virama, the origin
    // that it really comes from a virama element. The last match wins.
    if (glyphen[k] == virama && IsVirama(silbe_[static_cast<std::size_t>(herkunft[k])].kategorie))
      ziel = k + 1;
  }
  if (ziel == 0)
    return;
  const auto mitte = static_cast<std::ptrdiff_t>(m), ende = static_cast<std::ptrdiff_t>(ziel);
  std::rotate(glyphen.begin(), glyphen.begin() + mitte, glyphen.begin() + ende);
  std::rotate(herkunft.begin(), herkunft.begin() + mitte, herkunft.begin() + ende);
}

// With the Devanagari threshold Modifikator (5) and ranks 0, 2, 5 the reph lands before the third
// glyph; without a match it goes to the end. Origins up to the base are skipped because their
// ranks are not set for this syllable.
void IndischeSilben::SetzeReph(int reph, int basis) {
  std::vector<int>& glyphen = plan_->glyphen;
  std::vector<int>& herkunft = plan_->herkunft;
  const std::vector<std::uint8_t>& rang = plan_->rang;
  const auto schwelle = static_cast<std::uint8_t>(art_.rephVor);
  std::size_t k = 0;
  for (; k < glyphen.size(); ++k) {
    const int h = herkunft[k];
    if (h > basis && static_cast<std::size_t>(h) < rang.size() &&
        rang[static_cast<std::size_t>(h)] >= schwelle)
      break;
  }
  const auto stelle = static_cast<std::ptrdiff_t>(k);
  glyphen.insert(glyphen.begin() + stelle, reph);
  herkunft.insert(herkunft.begin() + stelle, static_cast<int>(silbe_.size()));
}

// A partial range is copied out and spliced back, so lookups neither see nor join glyphs outside
// it, and the result may differ in length. nurHier is passed on unshifted and must therefore match
// the range, not the whole syllable.
void IndischeSilben::WendeAn(std::span<const std::span<const int>> listen, std::size_t von, std::size_t bis,
                             std::int64_t* budget, std::span<const std::uint8_t> nurHier) {
  std::vector<int>& glyphen = plan_->glyphen;
  std::vector<int>& herkunft = plan_->herkunft;
  if (von >= bis)
    return;
  if (von == 0 && bis == glyphen.size()) {
    gsub_->WendeListenAn(glyphen, &herkunft, listen, budget, nurHier);
    return;
  }
  const auto anfang = static_cast<std::ptrdiff_t>(von), ende = static_cast<std::ptrdiff_t>(bis);
  plan_->teil.assign(glyphen.begin() + anfang, glyphen.begin() + ende);
  plan_->teilHerkunft.assign(herkunft.begin() + anfang, herkunft.begin() + ende);
  gsub_->WendeListenAn(plan_->teil, &plan_->teilHerkunft, listen, budget, nurHier);
  glyphen.erase(glyphen.begin() + anfang, glyphen.begin() + ende);
  glyphen.insert(glyphen.begin() + anfang, plan_->teil.begin(), plan_->teil.end());
  herkunft.erase(herkunft.begin() + anfang, herkunft.begin() + ende);
  herkunft.insert(herkunft.begin() + anfang, plan_->teilHerkunft.begin(), plan_->teilHerkunft.end());
}

// The order of steps matters: the reph is taken off before the base search, or RA could be taken
// for the base; sorting precedes the virama swap; and the stages come last, since after them
// glyphs and elements no longer match one to one.
void IndischeSilben::ShapeSyllable(std::span<const Element> silbe, std::vector<int>& ausgabe,
                                   std::int64_t* budget, bool wortAnfang) {
  const auto gid = [&](std::int32_t cp) { return font_.GidForCodepoint(static_cast<std::uint32_t>(cp)); };
  int reph = -1;
  if (art_.reph && gsub_ && silbe.size() > 2 && silbe[0].cp == art_.ra && IsVirama(silbe[1].kategorie) &&
      IsConsonant(silbe[2].kategorie)) {
    // RA + VIRAMA durch "rphf" ist je Schrift dieselbe Frage.
    IndischerPlan::Antwort& a = plan_->reph;
    // Unlike the consonant forms, this answer has no run mark, so each syllable that begins this
    // way is charged its cost.
    if (a.gueltig && (!budget || *budget >= a.kosten)) {
      if (budget)
        *budget -= a.kosten;
    } else {
      std::int64_t kosten = 0;
      bool erschoepft = false;
      plan_->paar.assign({gid(art_.ra), gid(art_.virama)});
      Frage(plan_->rphf, plan_->paar, budget, kosten, erschoepft);
      plan_->rephGlyphen.assign(plan_->paar.begin(), plan_->paar.end());
      a.gueltig = !erschoepft;
      a.kosten = kosten;
    }
    // A single remaining glyph means "rphf" has joined the pair; RA and VIRAMA then leave the
    // syllable. Otherwise RA stays an ordinary consonant.
    if (plan_->rephGlyphen.size() == 1) {
      reph = plan_->rephGlyphen[0];
      silbe = silbe.subspan(2);
    }
    // Eine Antwort unter erschöpftem Budget gilt nur für diese Silbe.
    if (!a.gueltig)
      plan_->rephGlyphen.clear();
  }
  // Linke Vokalzeichen vor den ersten Konsonanten, in ihrer Reihenfolge.
  const auto links = [](const Element& e) {
    return Silbe(e.kategorie) == kVokalAbhaengig && (e.kategorie >> 6) == kLinks;
  };
  const auto konsonant =
      std::find_if(silbe.begin(), silbe.end(), [](const Element& e) { return IsConsonant(e.kategorie); });
  // KA, VIRAMA, SSA, left sign becomes left sign, KA, VIRAMA, SSA. Whatever precedes the first
  // consonant stays in front, and a syllable without consonants is copied unchanged.
  silbe_.assign(silbe.begin(), konsonant);
  if (konsonant != silbe.end()) {
    for (auto it = konsonant + 1; it != silbe.end(); ++it)
      if (links(*it))
        silbe_.push_back(*it);
    silbe_.push_back(*konsonant);
    for (auto it = konsonant + 1; it != silbe.end(); ++it)
      if (!links(*it))
        silbe_.push_back(*it);
  }
  const std::vector<Element>& s = silbe_;
  // Has to return before the working vectors are used, as plan_ is null without the engine.
  if (!gsub_) {
    for (const Element& e : s)
      ausgabe.push_back(gid(e.cp));
    return;
  }
  // Der Basiskonsonant: der letzte ohne Unter- oder Nachform, sonst der erste. Die Konsonanten
  // dahinter bekommen dabei ihren Platz für die Ordnung.
  std::vector<int>& glyphen = plan_->glyphen;
  std::vector<int>& herkunft = plan_->herkunft;
  glyphen.clear();
  herkunft.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    glyphen.push_back(gid(s[i].cp));
    herkunft.push_back(static_cast<int>(i));
  }
  int basis = -1;
  const int virama = gid(art_.virama);
  if (art_.reph)
    plan_->rang.resize(s.size());
  // For KA, VIRAMA, YA with a post-base form of YA, index 2 is tried first and passed over, then
  // KA stops the search as base 0. If every consonant has a form, the last one tried, the first in
  // the syllable, remains. Without consonants basis stays -1.
  for (std::size_t i = s.size(); i-- > 0;) {
    if (!IsConsonant(s[i].kategorie))
      continue;
    basis = static_cast<int>(i);
    const Formart f = UnterOderNachform(glyphen[i], virama, budget);
    if (art_.reph)
      plan_->rang[i] = static_cast<std::uint8_t>(f.nach ? Platz::Nachform : Platz::Unterform);
    if (f.folge == Form::Keine)
      break;
  }
  if (art_.reph && basis >= 0)
    Ordne(basis);
  // Legt die Schrift die Form eines Konsonanten hinter der Basis als Konsonant + VIRAMA ab, tauscht
  // das VIRAMA davor hinter ihn, damit "blwf" und "pstf" die Form finden, die den Konsonanten zur
  // Unter- oder Nachform gemacht hat.
  for (std::size_t i = std::size_t(basis + 2); basis >= 0 && i < s.size(); ++i)
    if (IsConsonant(s[i].kategorie) && IsVirama(s[i - 1].kategorie) &&
        UnterOderNachform(glyphen[i], virama, budget).folge == Form::VorVirama) {
      // Only glyph and origin trade places, silbe_ does not; the origin still leads to the right
      // element. The question in the condition is already answered in this run and costs nothing.
      std::swap(glyphen[i - 1], glyphen[i]);
      std::swap(herkunft[i - 1], herkunft[i]);
    }
  // Nach den Grundformen: linke Vokalzeichen hinter ein alleinstehendes VIRAMA vor der Basis (der
  // Konsonant davor hat keine Halbform), das Reph an seinen Platz. Nur wo das etwas ändern kann,
  // laufen die Stufen geteilt.
  std::size_t vorne = 0;
  while (vorne < s.size() && links(s[vorne]))
    ++vorne;
  bool viramaVorBasis = false;
  for (std::size_t i = vorne; vorne > 0 && basis >= 0 && i < static_cast<std::size_t>(basis); ++i)
    viramaVorBasis = viramaVorBasis || IsVirama(s[i].kategorie);
  const bool teilen = art_.reph && (reph >= 0 || viramaVorBasis);
  const auto nachGrundformen = [&] {
    if (viramaVorBasis)
      StelleLinkeZeichen(vorne, basis, virama);
    if (reph >= 0)
      SetzeReph(reph, basis);
  };
  const std::vector<IndischerPlan::Stufe>& stufen = teilen ? plan_->stufenGeteilt : plan_->stufen;
  for (std::size_t stufeNr = 0; stufeNr < stufen.size(); ++stufeNr) {
    const IndischerPlan::Stufe& stufe = stufen[stufeNr];
    if (teilen && stufeNr == plan_->rephStufe)
      nachGrundformen();
    switch (stufe.bereich) {
      case IndischerPlan::Bereich::Ganz:
        WendeAn(stufe.listen, 0, glyphen.size(), budget);
        break;
      case IndischerPlan::Bereich::Init: {
        // "init" nur am linken Vokalzeichen einer Silbe am Wortanfang.
        if (!wortAnfang || s.empty() || !links(s[0]))
          break;
        // The mask goes by origin, not by index, because the sign may already have been moved
        // behind a virama.
        plan_->hier.resize(glyphen.size());
        for (std::size_t i = 0; i < glyphen.size(); ++i)
          plan_->hier[i] = herkunft[i] == 0;
        WendeAn(stufe.listen, 0, glyphen.size(), budget, plan_->hier);
        break;
      }
      case IndischerPlan::Bereich::VorBasis:
      case IndischerPlan::Bereich::NachBasis: {
        // "half" wirkt auf die Glyphen vor der Basis, "blwf", "abvf" und "pstf" auf die hinter
        // ihr, nach ihrer Herkunft.
        if (basis < 0)
          break;
        const bool davor = stufe.bereich == IndischerPlan::Bereich::VorBasis;
        // The base belongs to neither side: with origins 0, 1, 3, 4 and basis 3, "half" gets the
        // first two glyphs and the post-base features only the last. If nothing lies behind the
        // base, the range is empty and WendeAn does nothing.
        const auto grenze = std::find_if(herkunft.begin(), herkunft.end(),
                                         [&](int h) { return davor ? h >= basis : h > basis; });
        const auto stelle = static_cast<std::size_t>(grenze - herkunft.begin());
        if (davor)
          WendeAn(stufe.listen, 0, stelle, budget);
        else
          WendeAn(stufe.listen, stelle, glyphen.size(), budget);
        break;
      }
    }
  }
  if (teilen && plan_->rephStufe >= stufen.size())
    nachGrundformen();
  ausgabe.insert(ausgabe.end(), glyphen.begin(), glyphen.end());
}

std::unique_ptr<BrahmicShaper> BrahmicShaper::For(int kind, const fonts::TrueTypeFont& font) {
  // Other numbers fold to 6 before they are used as a cache slot, which keeps them apart from slot
  // 7 for Devanagari.
  const int k = kind >= 0 && kind <= 5 ? kind : 6;
  // Plain new, because the inherited constructor is not public and make_unique could not reach it.
  return std::unique_ptr<BrahmicShaper>(new BrahmicShaper(
      font, Art{SkriptDerArt(k), k, k == 1, Ra, Virama, Platz::Rechts, Platz::Nachform, kBrahmischGsub}));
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

// The span points into the static table and stays valid. Kind 4 with 0x0CCB gives three parts,
// kind 0 with the same codepoint none, and the caller then keeps the codepoint itself.
std::span<const std::int32_t> BrahmicShaper::Decomposition(int kind, std::int32_t cp) noexcept {
  for (const Zerlegung& z : kZerlegungen)
    if (z.kind == kind && z.cp == cp)
      return {z.teile, z.anzahl};
  return {};
}

std::span<const std::string_view> BrahmicShaper::GsubFeatures() noexcept {
  return kBrahmischGsub;
}

// Kind -1 turns decomposition off. Right vowel signs share the rank Zeichen, below the threshold
// Modifikator, so the reph comes after them.
std::unique_ptr<DevanagariShaper> DevanagariShaper::For(const fonts::TrueTypeFont& font) {
  return std::unique_ptr<DevanagariShaper>(new DevanagariShaper(
      font,
      Art{Script::Devanagari, -1, true, Ra, Virama, Platz::Zeichen, Platz::Modifikator, kDevanagariGsub}));
}

std::span<const std::string_view> DevanagariShaper::GsubFeatures() noexcept {
  return kDevanagariGsub;
}

}  // namespace velmor::text
