// GSUB: FeatureList (Kopf + 6) und LookupList (Kopf + 8); Version und ScriptList bleiben
// ungelesen, das Lookup-Flag zählt nicht. LigatureSubst Format 1: je Coverage-Glyphe eine
// LigatureSet, jede Ligature mit Ligaturglyphe, Bestandteilzahl und den weiteren Bestandteilen.
// Erweiterungs-Lookups (Typ 7) führen über einen 32-Bit-Offset zu Teiltabellen vom Typ 4.

#include "fonts/GlyphSubstitution.h"

#include <algorithm>
#include <set>

#include "fonts/LayoutTabellen.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

// Works in two phases: the subtable walk appends ligatures in reading order, then each list is put
// into matching order. LesenBeendet ends just the first phase, so a truncated GSUB still yields
// the ligatures completed before the break.
std::shared_ptr<const GlyphSubstitution> GlyphSubstitution::Build(const TrueTypeFont& font,
                                                                  const std::vector<std::string>& features) {
  auto ersetzung = std::make_shared<GlyphSubstitution>();
  std::set<std::string> merkmale(features.begin(), features.end());
  if (merkmale.empty())
    merkmale.insert("liga");
  TableEntry e;
  if (font.TryGetTable("GSUB", e) && e.Offset >= 0) {
    TabellenLeser leser(font.Bytes(), kMaxEintraege);
    try {
      FuerJedeTeiltabelleDesTyps(leser, e.Offset, merkmale, 4, 7,
                                 [&](std::int64_t teil) { ersetzung->LiesLigaturen(leser, teil); });
    } catch (const LesenBeendet&) {
    }
  }
  if (ersetzung->ligaturen_.empty())
    return nullptr;
  // Sorting waits until reading is over, because several subtables can add to the list of one
  // first glyph. The sort is stable, so among ligatures of equal length the one read first is
  // tried first. front() exists in each list, since LiesLigaturen creates a list by appending to
  // it.
  for (auto& [erste, liste] : ersetzung->ligaturen_) {
    std::stable_sort(liste.begin(), liste.end(), [](const Ligature& a, const Ligature& b) {
      return a.Components.size() > b.Components.size();
    });
    ersetzung->laengste_ = std::max(ersetzung->laengste_, liste.front().Components.size());
  }
  return ersetzung;
}

void GlyphSubstitution::LiesLigaturen(TabellenLeser& leser, std::int64_t pos) {
  if (leser.U16(pos) != 1)
    return;
  const std::vector<int> coverage = LiesCoverage(leser, pos + leser.U16(pos + 2));
  const int mengen = leser.U16(pos + 4);
  for (int i = 0; i < mengen && i < static_cast<int>(coverage.size()); ++i) {
    // Coverage entry i is the first glyph of set i, which is why the ligature record does not
    // repeat it. Set offsets count from the subtable, ligature offsets from their set.
    const std::int64_t menge = pos + leser.U16(pos + 6 + 2 * static_cast<std::int64_t>(i));
    const int anzahl = leser.U16(menge);
    for (int j = 0; j < anzahl; ++j) {
      const std::int64_t lig = menge + leser.U16(menge + 2 + 2 * static_cast<std::int64_t>(j));
      const int glyphe = leser.U16(lig);
      const int teile = leser.U16(lig + 2);
      // A count of 0 is charged and then skipped, since teile - 1 would turn into a huge size in
      // reserve. A count of 1 is kept: it has no further components and replaces a single glyph.
      leser.Verbrauche(1 + teile);
      if (teile == 0)
        continue;
      Ligature l{{}, glyphe};
      l.Components.reserve(static_cast<std::size_t>(teile - 1));
      for (int k = 1; k < teile; ++k)
        l.Components.push_back(leser.U16(lig + 2 + 2 * static_cast<std::int64_t>(k)));
      ligaturen_[coverage[i]].push_back(std::move(l));
    }
  }
}

std::int64_t GlyphSubstitution::MergeAb(std::vector<Run>& runs, std::size_t start) const {
  for (std::size_t i = start; i < runs.size(); ++i) {
    const auto it = ligaturen_.find(runs[i].Glyph);
    if (it == ligaturen_.end())
      continue;
    for (const Ligature& l : it->second) {
      const std::size_t k = l.Components.size();
      // Too few runs remain for this ligature, but a shorter one later in the list may still fit,
      // so the search goes on.
      if (i + k >= runs.size())
        continue;
      bool passt = true;
      for (std::size_t j = 0; j < k && passt; ++j)
        passt = runs[i + 1 + j].Glyph == l.Components[j];
      if (!passt)
        continue;
      // Lengths are summed, not counted, because a run may already stand for several input glyphs:
      // lengths 2 and 1 give 3. The k runs after i then go; with i = 4 and k = 2 these are runs 5
      // and 6.
      int laenge = 0;
      for (std::size_t j = 0; j <= k; ++j)
        laenge += runs[i + j].Length;
      runs[i] = Run{l.Glyph, runs[i].FirstIndex, laenge};
      runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                 runs.begin() + static_cast<std::ptrdiff_t>(i + k) + 1);
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

bool GlyphSubstitution::MergeOnce(std::vector<Run>& runs) const {
  return MergeAb(runs, 0) >= 0;
}

std::vector<GlyphSubstitution::Run> GlyphSubstitution::Apply(std::span<const int> glyphs) const {
  std::vector<Run> runs;
  runs.reserve(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    runs.push_back(Run{glyphs[i], static_cast<int>(i), 1});
  // Vor einer Ersetzung an Stelle i passte nichts davor. Danach kann nur eine Stelle neu passen,
  // deren Fenster (höchstens laengste_ weitere Läufe) die neue Glyphe erreicht; die Suche setzt
  // also kurz vor i fort statt am Anfang und findet dieselbe erste Stelle.
  std::size_t start = 0;
  // The bound guarantees an end: a ligature without further components does not shorten the list
  // and could map a glyph to itself forever.
  for (std::size_t ersetzungen = 0; ersetzungen <= glyphs.size(); ++ersetzungen) {
    const std::int64_t stelle = MergeAb(runs, start);
    if (stelle < 0)
      break;
    // With laengste_ = 2 and a hit at 5 the search resumes at 3, whose window 3 to 5 still reaches
    // the new glyph; a hit at 1 resumes at 0.
    start =
        static_cast<std::size_t>(std::max<std::int64_t>(0, stelle - static_cast<std::int64_t>(laengste_)));
  }
  return runs;
}

std::ostream& operator<<(std::ostream& aus, const GlyphSubstitution::Run& r) {
  return aus << "Run { Glyph = " << r.Glyph << ", FirstIndex = " << r.FirstIndex << ", Length = " << r.Length
             << " }";
}

std::ostream& operator<<(std::ostream& aus, const GlyphSubstitution::Ligature& l) {
  aus << "Ligature { Components = ";
  SchreibeFolge(aus, l.Components);
  return aus << ", Glyph = " << l.Glyph << " }";
}

}  // namespace velmor::fonts
