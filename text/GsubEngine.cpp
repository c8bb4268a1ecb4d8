/*
 * Rewrites a run of glyphs according to a font's GSUB lookups. ApplyTracked picks the lookups by
 * script and tags, while WendeListenAn takes ready lists of lookup indices; both feed ApplyLookup,
 * which walks the run forwards or, for type 8, backwards. ApplySubtable then picks the handler by
 * lookup type, and a result of 0 means no match. glyphen_ is the working run, with tracking_,
 * bestandteile_ and hier_ as optional lists parallel to it, so a change of length must be repeated
 * in them through Vervielfache or Loesche.
 */
#include "text/GsubEngine.h"

#include <algorithm>

#include "base/Fehler.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::text {

// The mask holds types 1 to 4 and 8; 5 and 6 are the context types and 7 is GSUB's extension type.
// These numbers must agree with the cases in ApplySubtable. The result is null if Lies fails.
std::unique_ptr<GsubEngine> GsubEngine::Build(const fonts::TrueTypeFont& font) {
  std::unique_ptr<GsubEngine> motor(new GsubEngine());
  if (!motor->Lies(font, "GSUB", 7, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 8), 5, 6))
    return nullptr;
  return motor;
}

std::vector<int> GsubEngine::ApplyTracked(std::span<const int> glyphs, std::vector<int>* tracking,
                                          std::span<const std::string_view> tags, Script skript,
                                          std::int64_t* budget, std::vector<int>* bestandteile,
                                          std::span<const std::uint8_t> nurHier) {
  // All length checks come before the first change of state, so a throw leaves the engine and the
  // caller's lists as they were.
  if (tracking && tracking->size() != glyphs.size())
    throw base::ArgumentFehler("Je Glyphe ist genau ein Cluster noetig.", "cluster");
  if (bestandteile && bestandteile->size() != glyphs.size())
    throw base::ArgumentFehler("Je Glyphe ist genau ein Bestandteil noetig.", "bestandteile");
  if (!nurHier.empty() && nurHier.size() != glyphs.size())
    throw base::ArgumentFehler("Je Glyphe ist genau eine Maske noetig.", "nurHier");
  glyphen_.assign(glyphs.begin(), glyphs.end());
  tracking_ = tracking;
  bestandteile_ = bestandteile;
  hier_.assign(nurHier.begin(), nurHier.end());
  tiefe_ = 0;
  SetzeBudget(glyphs.size(), budget);
  // The lists belong to the caller, so the pointers to them are dropped on every way out,
  // exceptions included. The returned vector is built before this destructor runs.
  struct Vergiss {
    GsubEngine& m;
    ~Vergiss() {
      m.tracking_ = nullptr;
      m.bestandteile_ = nullptr;
      m.hier_.clear();
      m.BudgetZurueck();
    }
  } vergiss{*this};
  SetzeTextMasken();
  for (int index : LookupsFuer(skript, tags))
    if (ApplyLookup(index))
      SetzeTextMasken();
  return std::move(glyphen_);
}

void GsubEngine::WendeListenAn(std::vector<int>& glyphen, std::vector<int>* tracking,
                               std::span<const std::span<const int>> listen, std::int64_t* budget,
                               std::span<const std::uint8_t> nurHier) {
  if (tracking && tracking->size() != glyphen.size())
    throw base::ArgumentFehler("Je Glyphe ist genau ein Cluster noetig.", "cluster");
  if (!nurHier.empty() && nurHier.size() != glyphen.size())
    throw base::ArgumentFehler("Je Glyphe ist genau eine Maske noetig.", "nurHier");
  // Swapping avoids a copy: during the call the caller's vector holds the engine's old buffer, and
  // the destructor below swaps the result back even when an exception passes through. The tracking
  // list is edited in place, so both stay the same length.
  glyphen_.swap(glyphen);
  tracking_ = tracking;
  bestandteile_ = nullptr;
  hier_.assign(nurHier.begin(), nurHier.end());
  struct Zurueck {
    GsubEngine& m;
    std::vector<int>& glyphen;
    ~Zurueck() {
      m.tracking_ = nullptr;
      m.hier_.clear();
      m.BudgetZurueck();
      glyphen.swap(m.glyphen_);
    }
  } zurueck{*this, glyphen};
  for (const std::span<const int> liste : listen) {
    if (liste.empty())
      continue;
    tiefe_ = 0;
    // Set anew for each list, because earlier lists may have lengthened or shortened the run.
    SetzeBudget(glyphen_.size(), budget);
    SetzeTextMasken();
    for (int index : liste)
      if (ApplyLookup(index))
        SetzeTextMasken();
    BudgetZurueck();
  }
}

// Ersetzungen ändern die Glyphenzahl; 4·n+16 Schritte begrenzen den Gang.
bool GsubEngine::ApplyLookup(int index) {
  // The range check guards the access to lookups_; an index outside it goes on to GeheLookup.
  // There a run of 10 glyphs gets 4 * 10 + 16 = 56 steps.
  if (index >= 0 && index < static_cast<int>(lookups_.size()) &&
      lookups_[static_cast<std::size_t>(index)].Type == 8)
    return ApplyReverse(index);
  return GeheLookup(index, 4 * static_cast<std::int64_t>(glyphen_.size()) + 16);
}

// Die rückwärts verkettete Ersetzung geht vom Ende des Laufs zum Anfang, je Stelle einmal; sie
// ändert die Glyphenzahl nicht.
bool GsubEngine::ApplyReverse(int index) {
  bool griff = false;
  // Going backwards, a glyph replaced here is already seen in its new form as following context by
  // the positions before it. The |= evaluates WendeAn even after an earlier match, which a
  // short-circuiting || would not.
  for (int pos = static_cast<int>(glyphen_.size()) - 1; pos >= 0 && budget_ > 0; --pos)
    if (DarfAnsetzen(pos))
      griff |= WendeAn(index, pos) > 0;
  return griff;
}

// n counts the additional entries, not the total: clusters [5, 6] with pos 0 and n 2 become [5, 5,
// 5, 6]. The glyphs themselves are inserted by the caller.
void GsubEngine::Vervielfache(int pos, int n) {
  const auto mehr = [&](std::vector<int>* v) {
    if (v)
      v->insert(v->begin() + pos + 1, static_cast<std::size_t>(n), (*v)[static_cast<std::size_t>(pos)]);
  };
  mehr(tracking_);
  mehr(bestandteile_);
  if (!hier_.empty())
    hier_.insert(hier_.begin() + pos + 1, static_cast<std::size_t>(n), hier_[static_cast<std::size_t>(pos)]);
}

// Covers only the parallel lists; the caller erases the glyph at the same position.
void GsubEngine::Loesche(int pos) {
  if (tracking_)
    tracking_->erase(tracking_->begin() + pos);
  if (bestandteile_)
    bestandteile_->erase(bestandteile_->begin() + pos);
  if (!hier_.empty())
    hier_.erase(hier_.begin() + pos);
}

int GsubEngine::ApplySubtable(const Lookup& l, std::int64_t teil, int pos) {
  if (teil < 0)
    return 0;
  // A TabelleKaputt thrown while reading costs only this subtable, which then counts as not
  // matching.
  try {
    switch (l.Type) {
      case 1:
        return ApplySingle(teil, pos);
      case 2:
        return ApplyMultiple(teil, pos);
      case 3:
        return ApplyAlternate(teil, pos);
      case 4:
        return ApplyLigature(l, teil, pos);
      case 5:
        return ApplyContext(l, teil, pos);
      case 6:
        return ApplyChainContext(l, teil, pos);
      case 8:
        return ApplyReverseChain(l, teil, pos);
      default:
        return 0;
    }
  } catch (const TabelleKaputt&) {
    return 0;
  }
}

int GsubEngine::ApplySingle(std::int64_t teil, int pos) {
  int& g = glyphen_[static_cast<std::size_t>(pos)];
  const int format = U16(teil);
  if (format == 1) {
    if (CoverageIndex(teil + U16(teil + 2), g) < 0)
      return 0;
    // The sum wraps within 16 bits: glyph 5 with a delta of -10 gives 65531.
    g = (g + S16(teil + 4)) & 0xFFFF;
    return 1;
  }
  if (format == 2) {
    const int k = CoverageIndex(teil + U16(teil + 2), g);
    if (k < 0 || k >= U16(teil + 4))
      return 0;
    g = U16(teil + 6 + 2 * std::int64_t{k});
    return 1;
  }
  return 0;
}

int GsubEngine::ApplyMultiple(std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  const int k = CoverageIndex(teil + U16(teil + 2), glyphen_[static_cast<std::size_t>(pos)]);
  if (k < 0 || k >= U16(teil + 4))
    return 0;
  const std::int64_t folge = teil + U16(teil + 6 + 2 * std::int64_t{k});
  const int n = U16(folge);
  // Tested before any change; the glyph at pos is itself replaced, hence the - 1. At the limit a
  // sequence of one glyph still fits.
  if (static_cast<std::int64_t>(glyphen_.size()) + n - 1 > kMaxGlyphen)
    return 0;
  // Checks the whole sequence up front, so that the run is not left half replaced.
  Pruefe(folge + 2, 2 * std::int64_t{n});
  const auto stelle = glyphen_.begin() + pos;
  // An empty sequence deletes the glyph. It reports 1 rather than n, since 0 stands for no match.
  if (n == 0) {
    glyphen_.erase(stelle);
    Loesche(pos);
    return 1;
  }
  *stelle = U16(folge + 2);
  if (n > 1) {
    std::vector<int> neu(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i)
      neu[static_cast<std::size_t>(i - 1)] = U16(folge + 2 + 2 * std::int64_t{i});
    glyphen_.insert(glyphen_.begin() + pos + 1, neu.begin(), neu.end());
    Vervielfache(pos, n - 1);
  }
  return n;
}

int GsubEngine::ApplyAlternate(std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  int& g = glyphen_[static_cast<std::size_t>(pos)];
  const int k = CoverageIndex(teil + U16(teil + 2), g);
  if (k < 0 || k >= U16(teil + 4))
    return 0;
  const std::int64_t satz = teil + U16(teil + 6 + 2 * std::int64_t{k});
  // An empty set leaves the glyph alone; otherwise the first alternate is taken, without a choice
  // by the caller.
  if (U16(satz) == 0)
    return 0;
  g = U16(satz + 2);
  return 1;
}

int GsubEngine::ApplyReverseChain(const Lookup& l, std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  int& g = glyphen_[static_cast<std::size_t>(pos)];
  const int k = CoverageIndex(teil + U16(teil + 2), g);
  if (k < 0)
    return 0;
  const int rueck = U16(teil + 4);
  // The two context lists have variable length, so each offset follows from the count before it:
  // with rueck 2 and vor 1, vorPos is teil + 10 and ersatzPos is teil + 14.
  const std::int64_t vorPos = teil + 6 + 2 * std::int64_t{rueck};
  const int vor = U16(vorPos);
  const std::int64_t ersatzPos = vorPos + 2 + 2 * std::int64_t{vor};
  if (k >= U16(ersatzPos))
    return 0;
  // Walks outwards from pos, so entry 0 of either list belongs to the nearest neighbour in that
  // direction. A missing neighbour fails the match; an empty list always fits.
  const auto passt = [&](std::int64_t liste, int anzahl, int richtung) {
    int p = pos;
    for (int i = 0; i < anzahl; ++i) {
      p = Nachbar(p, richtung, l);
      if (p < 0 ||
          CoverageIndex(teil + U16(liste + 2 * std::int64_t{i}), glyphen_[static_cast<std::size_t>(p)]) < 0)
        return false;
    }
    return true;
  };
  if (!passt(teil + 6, rueck, -1) || !passt(vorPos + 2, vor, 1))
    return 0;
  g = U16(ersatzPos + 2 + 2 * std::int64_t{k});
  return 1;
}

int GsubEngine::ApplyLigature(const Lookup& l, std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  const int k = CoverageIndex(teil + U16(teil + 2), glyphen_[static_cast<std::size_t>(pos)]);
  if (k < 0 || k >= U16(teil + 4))
    return 0;
  const std::int64_t satz = teil + U16(teil + 6 + 2 * std::int64_t{k});
  const int anzahl = U16(satz);
  // The first candidate that fits wins, so the font's order decides between a long and a short
  // ligature.
  for (int i = 0; i < anzahl; ++i) {
    if (!Zahle())
      return 0;
    const std::int64_t lig = satz + U16(satz + 2 + 2 * std::int64_t{i});
    const int teile = U16(lig + 2);
    // teile includes the first glyph, which coverage has already matched; the stored list
    // therefore starts with the second, hence c - 1 below.
    if (teile == 0)
      continue;
    // Collects the matched positions. With {2, 4, 5} the glyph at 3 was skipped: it is given
    // component 1 and survives when 5 and then 4 are erased. A -1 can only be pushed on a failed
    // match, which is discarded.
    stellen_.assign(1, pos);
    int p = pos;
    bool passt = true;
    for (int c = 1; c < teile && passt; ++c) {
      p = Nachbar(p, 1, l);
      passt = p >= 0 && glyphen_[static_cast<std::size_t>(p)] == U16(lig + 4 + 2 * std::int64_t{c - 1});
      stellen_.push_back(p);
    }
    if (!passt)
      continue;
    glyphen_[static_cast<std::size_t>(pos)] = U16(lig);
    int herkunft = tracking_ ? (*tracking_)[static_cast<std::size_t>(pos)] : 0;
    // Übersprungene Marken bleiben und merken sich den Bestandteil, hinter dem sie standen.
    if (bestandteile_)
      for (std::size_t c = 1; c < stellen_.size(); ++c)
        for (int m = stellen_[c - 1] + 1; m < stellen_[c]; ++m)
          (*bestandteile_)[static_cast<std::size_t>(m)] = static_cast<int>(c);
    // Von hinten löschen, damit die vorderen Stellen gültig bleiben.
    for (std::size_t c = stellen_.size() - 1; c > 0; --c) {
      const auto s = stellen_[c];
      glyphen_.erase(glyphen_.begin() + s);
      // The cluster must be read before Loesche removes its entry. The ligature keeps the smallest
      // one: 4, 5 and 6 merge to 4.
      if (tracking_)
        herkunft = std::min(herkunft, (*tracking_)[static_cast<std::size_t>(s)]);
      Loesche(s);
    }
    // 0 marks a glyph without a component; GposEngine treats it like a missing value and takes the
    // last component. pos is still valid because only later positions were erased.
    if (bestandteile_)
      (*bestandteile_)[static_cast<std::size_t>(pos)] = 0;
    if (tracking_)
      (*tracking_)[static_cast<std::size_t>(pos)] = herkunft;
    return 1;
  }
  return 0;
}

}  // namespace velmor::text
