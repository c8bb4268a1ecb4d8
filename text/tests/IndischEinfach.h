/*
 * Shapes Indic text syllable by syllable, with one GSUB call per feature. ShapeTracked decomposes
 * the code points, cuts them into syllables and hands each to ShapeSyllable, which reorders the
 * elements, maps them to glyphs and applies the features; ShapePositionedTracked adds advances and
 * GPOS on top. Within a syllable the glyphs and their origins are two parallel vectors that must
 * change together. One budget runs through the GSUB and GPOS calls, so the order of the calls is
 * part of the result. After construction formen_ is the only member that changes.
 */
#pragma once

// Die einfache Form der indischen Former als Vergleich für IndischeWege_test: jede Silbe Merkmal
// für Merkmal durch GsubEngine::ApplyTracked (je Merkmal ein Aufruf, erst gefragt, ob es Lookups
// hat), Reph und Unter- oder Nachform je Silbe neu gefragt, die Formen der Konsonanten nur für
// den einen Lauf gemerkt. So formten die Former, bevor sie ihre Lookup-Listen je Schrift in Stufen
// behielten; das Ergebnis und der Verbrauch am Budget müssen gleich bleiben. Die Ordnung hinter der
// Basis ist ein stabiles Sortieren nach dem Platz, das Reph kommt vor "init" an seinen Platz.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Unicode.h"
#include "fonts/TrueTypeFont.h"
#include "text/BrahmicShaper.h"
#include "text/GposEngine.h"
#include "text/GsubEngine.h"
#include "text/MotorSpeicher.h"
#include "text/ScriptItemizer.h"

namespace velmor::text::test {

// Keeps a reference to the font, so the font must outlive the object. Kinds above 5 count as 6,
// and only Devanagari and kind 1 use the reph and the sorting behind the base. Either engine
// pointer may be null: without GSUB the glyphs stay as the font maps them, without GPOS the plain
// advances remain.
class IndischEinfach {
 public:
  // art: -1 Devanagari, sonst die Art des BrahmicShaper (0 bis 6).
  IndischEinfach(const fonts::TrueTypeFont& font, int art)
      : font_(font),
        kind_(art < 0 ? -1 : (art <= 5 ? art : 6)),
        skript_(art < 0 ? Script::Devanagari : BrahmicShaper::SkriptDerArt(kind_)),
        reph_(art < 0 || kind_ == 1),
        devanagari_(art < 0),
        ra_(art < 0 ? DevanagariShaper::Ra : BrahmicShaper::Ra),
        virama_(art < 0 ? DevanagariShaper::Virama : BrahmicShaper::Virama),
        merkmale_(art < 0 ? DevanagariShaper::GsubFeatures() : BrahmicShaper::GsubFeatures()),
        gsub_(MotorSpeicher::Gsub(&font)),
        gpos_(MotorSpeicher::Gpos(&font)) {}

  // Appends to tracking, if given, one entry per returned glyph: the index in codepoints where the
  // glyph's syllable begins, not that of the single character.
  std::vector<int> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<int>* tracking,
                                std::int64_t* budget) {
    // These three run in parallel, one entry per element after decomposition. A character at index
    // 4 that splits into two parts gives two elements, both with quelle 4.
    std::vector<Element> elemente;
    std::vector<int> quelle;
    std::vector<std::uint16_t> kategorien;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
      const auto teile =
          kind_ >= 0 ? BrahmicShaper::Decomposition(kind_, codepoints[i]) : std::span<const std::int32_t>{};
      const std::span<const std::int32_t> folge = teile.empty() ? codepoints.subspan(i, 1) : teile;
      for (std::int32_t cp : folge) {
        elemente.push_back(Element{cp, IndicCategory::Raw(cp)});
        kategorien.push_back(elemente.back().kategorie);
        quelle.push_back(static_cast<int>(i));
      }
    }
    std::vector<int> ausgabe;
    for (std::size_t a = 0; a < elemente.size();) {
      // The loop relies on b being greater than a.
      const std::size_t b = IndischeSilben::SyllableEnd(kategorien, a);
      const std::size_t vorher = ausgabe.size();
      // ZWNJ (U+200C) and ZWJ (U+200D) do not separate words: a syllable after a space begins a
      // word, one after a joiner does not.
      const auto trennt = [](std::int32_t cp) {
        return cp != 0x200C && cp != 0x200D && !base::IstBuchstabe(static_cast<char32_t>(cp)) &&
               !base::IstMarke(static_cast<char32_t>(cp));
      };
      const bool wortAnfang = a == 0 || trennt(elemente[a - 1].cp);
      ShapeSyllable(std::vector<Element>(elemente.begin() + static_cast<std::ptrdiff_t>(a),
                                         elemente.begin() + static_cast<std::ptrdiff_t>(b)),
                    ausgabe, budget, wortAnfang);
      // If ausgabe grew from 5 to 8 glyphs, quelle[a] is appended three times.
      if (tracking)
        tracking->insert(tracking->end(), ausgabe.size() - vorher, quelle[a]);
      a = b;
    }
    return ausgabe;
  }

  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                  std::vector<int>* tracking, std::int64_t* budget) {
    std::vector<ShapedGlyph> records;
    for (int g : ShapeTracked(codepoints, tracking, budget))
      records.push_back(ShapedGlyph{g, font_.AdvanceWidth(g), 0, 0, 0});
    // GPOS draws on what GSUB left of the budget for the whole text, so it may only run after the
    // last syllable.
    if (gpos_)
      records = gpos_->Apply(records, false, IndischeSilben::GposFeatures(), skript_, budget);
    return records;
  }

 private:
  // kategorie packs two values: the class in the low six bits and the position above them. 144 is
  // 2 * 64 + 16, so class 16 at position 2.
  struct Element {
    std::int32_t cp;
    std::uint16_t kategorie;
  };
  // Tells which order of the pair the font's lookups react to, virama first or consonant first.
  enum class Form : std::uint8_t { Keine, NachVirama, VorVirama };
  // nach is true if "pstf" made the form and false for "blwf" or no form at all.
  struct Formart {
    Form folge = Form::Keine;
    bool nach = false;
  };
  // Plätze hinter der Basis in ihrer Folge.
  enum Platz : int { Basis, Unterform, Zeichen, Nachform, Rechts, Modifikator, Mitlaufend };

  // Der Platz eines Elements, das kein Konsonant ist.
  Platz PlatzVon(const Element& e) const {
    const int k = e.kategorie & 63, lage = e.kategorie >> 6;
    if (k == 16) {
      // Outside Devanagari, signs at these positions sort behind the post-base forms. In
      // Devanagari all signs of class 16 share one place and so keep their order among themselves.
      const bool rechts = lage == 2 || lage == 5 || lage == 7 || lage == 9 || lage == 10 || lage == 12;
      return rechts && !devanagari_ ? Rechts : Zeichen;
    }
    if (k == 21 || k == 22 || k == 24 || k == 26 || k == 27)
      return Modifikator;
    // Only a placeholder: ShapeSyllable replaces it with a neighbour's place before it sorts.
    return Mitlaufend;
  }

  static bool Links(const Element& e) { return (e.kategorie & 63) == 16 && (e.kategorie >> 6) == 1; }

  int Gid(std::int32_t cp) const { return font_.GidForCodepoint(static_cast<std::uint32_t>(cp)); }

  // Finds the form by trial: a feature counts as effective if it changes the pair of glyphs.
  // "blwf" is tried before "pstf", and the pair with the virama first before the reversed one, so
  // the first hit wins. Up to four GSUB calls draw on the budget, and changing their order would
  // change what is used. gsub_ must not be null.
  Formart UnterOderNachform(int glyph, int virama, std::int64_t* budget) {
    using namespace std::string_view_literals;
    // The glyph alone suffices as key because font, script and virama stay the same for the life
    // of the object.
    if (const auto it = formen_.find(glyph); it != formen_.end())
      return it->second;
    static constexpr std::string_view kFormen[] = {"blwf"sv, "pstf"sv};
    // Das Merkmal, das die Form bildet, oder leer.
    const auto wirkt = [&](const std::vector<int>& paar) -> std::string_view {
      for (const std::string_view merkmal : kFormen)
        if (gsub_->ApplyTracked(paar, nullptr, std::span(&merkmal, 1), skript_, budget) != paar)
          return merkmal;
      return {};
    };
    Formart form;
    if (const std::string_view m = wirkt({virama, glyph}); !m.empty())
      form = {Form::NachVirama, m == "pstf"sv};
    else if (const std::string_view m2 = wirkt({glyph, virama}); !m2.empty())
      form = {Form::VorVirama, m2 == "pstf"sv};
    // A glyph without a form is remembered too, so asking again uses no budget.
    formen_.emplace(glyph, form);
    return form;
  }

  // Applies one feature to the glyphs from von up to, but not including, bis and puts the result
  // back in both vectors. The range may shrink or grow, so positions found before the call no
  // longer hold after it. nurHier, if given, has one entry per glyph of the range.
  void WendeAn(std::string_view merkmal, std::vector<int>& glyphen, std::vector<int>& herkunft,
               std::size_t von, std::size_t bis, std::int64_t* budget,
               std::span<const std::uint8_t> nurHier = {}) {
    // An empty range or a feature without lookups ends here, before ApplyTracked can touch the
    // budget.
    if (von >= bis || !gsub_->HatLookups(skript_, std::span(&merkmal, 1)))
      return;
    const auto anfang = static_cast<std::ptrdiff_t>(von), ende = static_cast<std::ptrdiff_t>(bis);
    // The lookups see only this copy, so glyphs outside the range cannot serve as context.
    std::vector<int> teil(glyphen.begin() + anfang, glyphen.begin() + ende);
    std::vector<int> teilHerkunft(herkunft.begin() + anfang, herkunft.begin() + ende);
    teil =
        gsub_->ApplyTracked(teil, &teilHerkunft, std::span(&merkmal, 1), skript_, budget, nullptr, nurHier);
    glyphen.erase(glyphen.begin() + anfang, glyphen.begin() + ende);
    glyphen.insert(glyphen.begin() + anfang, teil.begin(), teil.end());
    herkunft.erase(herkunft.begin() + anfang, herkunft.begin() + ende);
    herkunft.insert(herkunft.begin() + anfang, teilHerkunft.begin(), teilHerkunft.end());
  }

  // Works in fixed steps: take off the reph, move left signs forward, find the base, sort what
  // follows it, map to glyphs, apply the features. After the sorting s must not change any more,
  // since herkunft holds indices into it.
  void ShapeSyllable(std::vector<Element> s, std::vector<int>& ausgabe, std::int64_t* budget,
                     bool wortAnfang) {
    using namespace std::string_view_literals;
    int reph = -1;
    // A consonant must follow, so RA and VIRAMA on their own stay ordinary elements.
    if (reph_ && gsub_ && s.size() > 2 && s[0].cp == ra_ && IndischeSilben::IsVirama(s[1].kategorie) &&
        IndischeSilben::IsConsonant(s[2].kategorie)) {
      static constexpr std::string_view kRphf = "rphf"sv;
      const std::vector<int> paar{Gid(ra_), Gid(virama_)};
      const std::vector<int> r = gsub_->ApplyTracked(paar, nullptr, std::span(&kRphf, 1), skript_, budget);
      // Only a pair the font merges into exactly one glyph is a reph. Otherwise both elements stay
      // in s and are shaped like the rest.
      if (r.size() == 1) {
        reph = r[0];
        s.erase(s.begin(), s.begin() + 2);
      }
    }
    const auto konsonant = std::find_if(
        s.begin(), s.end(), [](const Element& e) { return IndischeSilben::IsConsonant(e.kategorie); });
    if (konsonant != s.end()) {
      std::vector<Element> vor, rest;
      // Left signs go before the first consonant in their own order: consonant, virama, consonant,
      // left sign becomes left sign, consonant, virama, consonant. stelleLinke may move them back
      // towards the base later.
      for (auto it = konsonant + 1; it != s.end(); ++it)
        (Links(*it) ? vor : rest).push_back(*it);
      if (!vor.empty()) {
        std::vector<Element> neu(s.begin(), konsonant);
        neu.insert(neu.end(), vor.begin(), vor.end());
        neu.push_back(*konsonant);
        neu.insert(neu.end(), rest.begin(), rest.end());
        s = std::move(neu);
      }
    }
    std::vector<int> glyphen, herkunft;
    // Without GSUB neither base nor origins are needed, and reph cannot be set.
    if (!gsub_)
      for (const Element& e : s)
        glyphen.push_back(Gid(e.cp));
    if (gsub_) {
      int basis = -1;
      const int virama = Gid(virama_);
      // Searches from the end for the last consonant without a below-base or post-base form. If
      // each has one, the first consonant remains as base. Without a consonant basis stays -1.
      for (std::size_t i = s.size(); i-- > 0;) {
        if (!IndischeSilben::IsConsonant(s[i].kategorie))
          continue;
        basis = static_cast<int>(i);
        if (UnterOderNachform(Gid(s[i].cp), virama, budget).folge == Form::Keine)
          break;
      }
      // Hinter der Basis stabil nach dem Platz: Konsonanten nach ihrer Form, ein VIRAMA vor einem
      // Konsonanten wie dieser, Mitlaufendes wie das Element davor.
      std::vector<int> platz(s.size(), Basis);
      if (reph_ && basis >= 0) {
        const auto b = static_cast<std::size_t>(basis);
        // The search for the base has already asked about the consonants behind it, so these
        // answers come from formen_ and use no budget.
        for (std::size_t i = b + 1; i < s.size(); ++i)
          platz[i] = IndischeSilben::IsConsonant(s[i].kategorie)
                         ? (UnterOderNachform(Gid(s[i].cp), virama, budget).nach ? Nachform : Unterform)
                         : PlatzVon(s[i]);
        // With a post-base consonant C and a below-base consonant D behind the base, virama C
        // virama D gets the places 3, 3, 1, 1 and is sorted to virama D virama C. Each virama thus
        // stays with its consonant.
        for (std::size_t i = s.size(); i-- > b + 1;)
          if (IndischeSilben::IsVirama(s[i].kategorie) && i + 1 < s.size() &&
              IndischeSilben::IsConsonant(s[i + 1].kategorie))
            platz[i] = platz[i + 1];
        // Runs forwards so that the element before already has its final place. Directly behind
        // the base the value is that of the base, which keeps such an element in front.
        for (std::size_t i = b + 1; i < s.size(); ++i)
          if (platz[i] == Mitlaufend)
            platz[i] = platz[i - 1];
        std::vector<std::pair<int, Element>> teil;
        for (std::size_t i = b + 1; i < s.size(); ++i)
          teil.emplace_back(platz[i], s[i]);
        // Must be stable, because elements with equal places have to keep their order in the text.
        std::stable_sort(teil.begin(), teil.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = b + 1; i < s.size(); ++i) {
          platz[i] = teil[i - b - 1].first;
          s[i] = teil[i - b - 1].second;
        }
      }
      for (std::size_t i = 0; i < s.size(); ++i) {
        glyphen.push_back(Gid(s[i].cp));
        herkunft.push_back(static_cast<int>(i));
      }
      // Starts at basis + 2, as the first possible virama behind the base is at basis + 1.
      for (std::size_t i = std::size_t(basis + 2); basis >= 0 && i < s.size(); ++i)
        if (IndischeSilben::IsConsonant(s[i].kategorie) && IndischeSilben::IsVirama(s[i - 1].kategorie) &&
            UnterOderNachform(glyphen[i], virama, budget).folge == Form::VorVirama) {
          // Base, virama, consonant becomes base, consonant, virama, with the origins 0, 2, 1.
          // Only the glyphs and origins move; s and platz keep their order.
          std::swap(glyphen[i - 1], glyphen[i]);
          std::swap(herkunft[i - 1], herkunft[i]);
        }
      // Das Reph vor das erste Element hinter der Basis, dessen Platz nicht vor ihm liegt.
      const auto setzeReph = [&] {
        // In Devanagari the reph passes all but the modifiers; for kind 1 it already stops before
        // post-base forms and right signs. If nothing of that kind follows the base, it goes to
        // the end.
        const int vor = devanagari_ ? Modifikator : Nachform;
        std::size_t k = 0;
        while (k < glyphen.size() && !(herkunft[k] > basis && herkunft[k] < static_cast<int>(s.size()) &&
                                       platz[static_cast<std::size_t>(herkunft[k])] >= vor))
          ++k;
        glyphen.insert(glyphen.begin() + static_cast<std::ptrdiff_t>(k), reph);
        // No element has the index s.size(), so the reph counts as standing behind the base and is
        // never taken for element 0, which "init" looks for.
        herkunft.insert(herkunft.begin() + static_cast<std::ptrdiff_t>(k), static_cast<int>(s.size()));
        reph = -1;
      };
      // Linke Vokalzeichen hinter das letzte VIRAMA vor der Basis, das als Glyphe allein blieb.
      const auto stelleLinke = [&] {
        int vorne = 0;
        while (vorne < static_cast<int>(s.size()) && Links(s[static_cast<std::size_t>(vorne)]))
          ++vorne;
        // m counts the glyphs at the front that come from the left signs.
        std::size_t m = 0;
        while (m < glyphen.size() && herkunft[m] < vorne)
          ++m;
        std::size_t ziel = 0;
        for (std::size_t k = m; k < glyphen.size() && herkunft[k] < basis; ++k) {
          // A left sign is no longer at the front, so a simple exchange of the two blocks would
          // not do.
          if (herkunft[k] < vorne)
            return;
          // A virama absorbed into a half form or ligature has another glyph and does not count.
          // With left sign, consonant, virama, base, ziel becomes 3; once a half form has replaced
          // the pair it stays 0 and the sign keeps its place.
          if (glyphen[k] == virama &&
              IndischeSilben::IsVirama(s[static_cast<std::size_t>(herkunft[k])].kategorie))
            ziel = k + 1;
        }
        if (m == 0 || ziel == 0)
          return;
        // Exchanges the two blocks: with m = 1 and ziel = 3, sign, consonant, virama becomes
        // consonant, virama, sign. The number of glyphs stays the same.
        std::vector<int> g(glyphen.begin() + static_cast<std::ptrdiff_t>(m),
                           glyphen.begin() + static_cast<std::ptrdiff_t>(ziel));
        std::vector<int> h(herkunft.begin() + static_cast<std::ptrdiff_t>(m),
                           herkunft.begin() + static_cast<std::ptrdiff_t>(ziel));
        g.insert(g.end(), glyphen.begin(), glyphen.begin() + static_cast<std::ptrdiff_t>(m));
        h.insert(h.end(), herkunft.begin(), herkunft.begin() + static_cast<std::ptrdiff_t>(m));
        std::copy(g.begin(), g.end(), glyphen.begin());
        std::copy(h.begin(), h.end(), herkunft.begin());
      };
      bool grundformenFertig = false;
      // Runs once per syllable, before "init" or, if the list has no such feature, after the last
      // one. It has to wait for the features before that point, since they decide which viramas
      // remain.
      const auto nachGrundformen = [&] {
        grundformenFertig = true;
        if (!reph_)
          return;
        if (basis >= 0)
          stelleLinke();
        if (reph >= 0)
          setzeReph();
      };
      for (const std::string_view merkmal : merkmale_) {
        if (merkmal == "init"sv)
          nachGrundformen();
        if (merkmal == "init"sv) {
          if (!wortAnfang || s.empty() || !Links(s[0]))
            continue;
          std::vector<std::uint8_t> hier(glyphen.size());
          // Marks the glyphs of the first left sign by origin, as stelleLinke may have moved them
          // from the front.
          for (std::size_t i = 0; i < glyphen.size(); ++i)
            hier[i] = herkunft[i] == 0;
          WendeAn(merkmal, glyphen, herkunft, 0, glyphen.size(), budget, hier);
          continue;
        }
        if (merkmal == "half"sv || merkmal == "blwf"sv || merkmal == "abvf"sv || merkmal == "pstf"sv) {
          if (basis < 0)
            continue;
          const bool davor = merkmal == "half"sv;
          // Searched anew for each feature because earlier ones may have changed the number of
          // glyphs. With origins 0, 1, 2, 3 and basis 2, "half" works on glyphs 0 to 1 and the
          // others on glyph 3; the base itself is left out in both cases.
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
      if (!grundformenFertig)
        nachGrundformen();
    }
    ausgabe.insert(ausgabe.end(), glyphen.begin(), glyphen.end());
  }

  const fonts::TrueTypeFont& font_;
  int kind_;
  Script skript_;
  bool reph_, devanagari_;
  std::int32_t ra_, virama_;
  std::span<const std::string_view> merkmale_;
  GsubEngine* gsub_;
  GposEngine* gpos_;
  std::unordered_map<int, Formart> formen_;
};

}  // namespace velmor::text::test
