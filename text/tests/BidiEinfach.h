/*
 * Resolves one paragraph of codepoints to bidi levels and a visual order, following the rules of
 * UAX #9 one after the other. Resolve creates an Absatz, Beginne loads the classes and settles the
 * paragraph level, and Loese then runs the steps in a fixed order: pairing isolates, explicit
 * levels, run sequences, the weak, bracket and neutral rules per sequence, trailing whitespace,
 * reordering. The steps communicate through members: klasse_ keeps the looked-up classes, arbeit_
 * is rewritten along the way, and ebenen_ is refined by step after step.
 */
#pragma once

// Die einfache Form des bidirektionalen Algorithmus, Schritt für Schritt über den ganzen Absatz:
// die Klassen aus der Suche in den Läufen, frische Felder für jeden Aufruf, Klammern aus der
// Tabelle der Paare. So rechnete BidiAlgorithm, bevor es schnelle Wege bekam; die Vergleiche
// prüfen sie gegeneinander.

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/BidiAlgorithm.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text::einfach {

namespace {

using K = BidiClass;

// The function-local static builds the run table on the first lookup and shares it with later
// ones.
const Lauftabelle& Klassen() {
  static const Lauftabelle tabelle(tabellen::kBidiKlassen, 1);
  return tabelle;
}
K KlasseVon(std::int32_t cp) {
  return static_cast<K>(Klassen().Wert(cp));
}

bool IstInitiator(K k) {
  return k == K::LRI || k == K::RLI || k == K::FSI;
}
// These are the classes rule X9 removes. Here their positions stay in the arrays and are skipped
// instead, so an index is the same in cps_, klasse_ and ebenen_.
bool IstEntfernt(K k) {
  return k == K::BN || k == K::LRE || k == K::LRO || k == K::RLE || k == K::RLO || k == K::PDF;
}
bool IstNeutralOderIsolat(K k) {
  return k == K::B || k == K::S || k == K::WS || k == K::ON || k == K::LRI || k == K::RLI || k == K::FSI ||
         k == K::PDI;
}
// Die Richtung einer starken Klasse; EN und AN zählen als R. ON für alle anderen.
K Richtung(K k) {
  if (k == K::L)
    return K::L;
  if (k == K::R || k == K::EN || k == K::AN)
    return K::R;
  // AL lands here too. That is harmless for the callers, because the bracket step and N1 run after
  // W3 has turned AL into R.
  return K::ON;
}
// Examples: 0 gives 1, 1 gives 3, 2 gives 3.
int KleinsteUngeradeUeber(int ebene) {
  return (ebene + 1) | 1;
}
// Examples: 0 gives 2, 1 gives 2, 2 gives 4.
int KleinsteGeradeUeber(int ebene) {
  return (ebene + 2) & ~1;
}

struct Klammern {
  std::unordered_map<char32_t, char32_t> oeffner;  // öffnend -> schließend
  std::unordered_set<char32_t> schliesser;
  Klammern() {
    for (const auto& paar : tabellen::kKlammerpaare) {
      oeffner.emplace(paar.oeffnend, paar.schliessend);
      schliesser.insert(paar.schliessend);
    }
  }
  static const Klammern& Von() {
    static const Klammern klammern;
    return klammern;
  }
};

// U+3008 and U+3009 are canonically equivalent to U+2329 and U+232A. Mapping both the character
// and the expected closer lets a pair match even when it mixes the two forms.
char32_t KanonischeKlammer(char32_t cp) {
  if (cp == 0x3008)
    return 0x2329;
  if (cp == 0x3009)
    return 0x232A;
  return cp;
}

// Ein Absatz und alle Zwischenfelder seiner Auflösung, frisch für jeden Aufruf.
class Absatz {
 public:
  // Must run before Loese. Only a view of the codepoints is kept, so they have to outlive the call
  // to Loese. Any level other than 0 or 1 requests detection, which reads klasse_ and therefore
  // comes after the loop that fills it.
  void Beginne(std::span<const std::int32_t> cps, int ebene) {
    cps_ = cps;
    n_ = static_cast<int>(cps.size());
    klasse_.resize(n_);
    for (int i = 0; i < n_; ++i)
      klasse_[i] = KlasseVon(cps[i]);
    absatzebene_ = (ebene == 0 || ebene == 1) ? ebene : ErsteStarkeEbene(0, n_);
  }

  BidiResult Loese() {
    PaareIsolate();
    BestimmeExpliziteEbenen();
    // LoeseFolge drops positions by testing for BN alone, so embedding controls and PDF have to be
    // turned into BN first.
    for (int i = 0; i < n_; ++i)
      if (IstEntfernt(klasse_[i]))
        arbeit_[i] = K::BN;
    // Needed before BaueFolgen: a removed character with a level of its own would otherwise split
    // a level run.
    UebertrageEbenen();
    BaueFolgen();
    for (const auto& folge : folgen_)
      LoeseFolge(folge);
    // Needed again, because LoeseFolge raises the levels of kept positions only.
    UebertrageEbenen();
    WendeL1An();
    return {absatzebene_, ebenen_, Reihenfolge()};
  }

 private:
  struct Eintrag {
    int ebene;
    K ueberschreibung;  // L, R oder ON für keine
    bool isolat;
  };
  // Eine isolierende Lauffolge: ihre Stellen sind folgenStellen_[von, bis).
  struct Folge {
    int von, bis;
    K anfang;
    K ende;
  };

  // Rules P2 and P3: the first L, R or AL outside nested isolates decides, and text without one
  // gives 0. An unmatched PDI at depth 0 is ignored. For LRI, a, PDI, U+05D0 the a is skipped at
  // depth 1 and the result is 1.
  int ErsteStarkeEbene(int von, int bis) const {
    int tiefe = 0;
    for (int i = von; i < bis; ++i) {
      const K k = klasse_[i];
      if (IstInitiator(k)) {
        ++tiefe;
      } else if (k == K::PDI) {
        if (tiefe > 0)
          --tiefe;
      } else if (tiefe == 0) {
        if (k == K::L)
          return 0;
        if (k == K::R || k == K::AL)
          return 1;
      }
    }
    return 0;
  }

  void PaareIsolate() {
    // n_ means "no matching PDI" and also serves as the end of the search for an unmatched FSI,
    // which then looks as far as the end of the text. -1 means "no matching initiator".
    passendesPdi_.assign(n_, n_);
    passenderInitiator_.assign(n_, -1);
    auto& offen = offen_;
    offen.clear();
    for (int i = 0; i < n_; ++i) {
      if (IstInitiator(klasse_[i])) {
        offen.push_back(i);
      } else if (klasse_[i] == K::PDI && !offen.empty()) {
        passendesPdi_[offen.back()] = i;
        passenderInitiator_[i] = offen.back();
        offen.pop_back();
      }
    }
  }

  void BestimmeExpliziteEbenen() {
    ebenen_.assign(n_, 0);
    arbeit_ = klasse_;
    const Eintrag start{absatzebene_, K::ON, false};
    auto& stapel = stapel_;
    // The bottom entry is never popped: PDF demands at least two entries, and PDI pops only while
    // a valid isolate is open.
    stapel.assign(1, start);
    int ueberlaufIsolate = 0, ueberlaufEinbettungen = 0, gueltigeIsolate = 0;
    const auto ueberschreibe = [&](int i) {
      if (stapel.back().ueberschreibung != K::ON)
        arbeit_[i] = stapel.back().ueberschreibung;
    };
    for (int i = 0; i < n_; ++i) {
      const K k = klasse_[i];
      switch (k) {
        case K::B:
          ebenen_[i] = absatzebene_;
          stapel.assign(1, start);
          ueberlaufIsolate = ueberlaufEinbettungen = gueltigeIsolate = 0;
          break;
        case K::RLE:
        case K::RLO:
        case K::LRE:
        case K::LRO: {
          ebenen_[i] = stapel.back().ebene;
          const bool rechts = k == K::RLE || k == K::RLO;
          const int neu =
              rechts ? KleinsteUngeradeUeber(stapel.back().ebene) : KleinsteGeradeUeber(stapel.back().ebene);
          // Starting at level 0, 63 nested RLE reach level 125 and the next one overflows. After
          // an overflow, further embeddings are only counted, even if their level would fit, so
          // that each PDF cancels the right one. Inside an overflowed isolate they are not even
          // counted.
          if (neu <= BidiAlgorithm::kTiefsteEbene && ueberlaufIsolate == 0 && ueberlaufEinbettungen == 0) {
            const K ueber = k == K::RLO ? K::R : k == K::LRO ? K::L : K::ON;
            stapel.push_back({neu, ueber, false});
          } else if (ueberlaufIsolate == 0) {
            ++ueberlaufEinbettungen;
          }
          break;
        }
        case K::PDF:
          // A PDF does nothing inside an overflowed isolate, cancels a counted overflow before it
          // pops a real entry, and never pops an isolate's entry.
          if (ueberlaufIsolate > 0) {
          } else if (ueberlaufEinbettungen > 0) {
            --ueberlaufEinbettungen;
          } else if (!stapel.back().isolat && stapel.size() >= 2) {
            stapel.pop_back();
          }
          ebenen_[i] = stapel.back().ebene;
          break;
        case K::LRI:
        case K::RLI:
        case K::FSI: {
          // The initiator itself takes the level and override of the surrounding text; only what
          // follows it gets the new entry.
          ebenen_[i] = stapel.back().ebene;
          ueberschreibe(i);
          const bool rechts = k == K::RLI || (k == K::FSI && ErsteStarkeEbene(i + 1, passendesPdi_[i]) == 1);
          const int neu =
              rechts ? KleinsteUngeradeUeber(stapel.back().ebene) : KleinsteGeradeUeber(stapel.back().ebene);
          if (neu <= BidiAlgorithm::kTiefsteEbene && ueberlaufIsolate == 0 && ueberlaufEinbettungen == 0) {
            stapel.push_back({neu, K::ON, true});
            ++gueltigeIsolate;
          } else {
            ++ueberlaufIsolate;
          }
          break;
        }
        case K::PDI:
          if (ueberlaufIsolate > 0) {
            --ueberlaufIsolate;
          } else if (gueltigeIsolate > 0) {
            // Embeddings left open inside the isolate are closed along with it. The loop ends
            // because gueltigeIsolate > 0 guarantees an isolate entry on the stack. The PDI then
            // takes the outer level, like its initiator.
            while (!stapel.back().isolat)
              stapel.pop_back();
            stapel.pop_back();
            ueberlaufEinbettungen = 0;
            --gueltigeIsolate;
          }
          ebenen_[i] = stapel.back().ebene;
          ueberschreibe(i);
          break;
        case K::BN:
          ebenen_[i] = stapel.back().ebene;
          break;
        default:
          ebenen_[i] = stapel.back().ebene;
          ueberschreibe(i);
      }
    }
  }

  // Entfernte Stellen übernehmen die Ebene der Stelle davor.
  void UebertrageEbenen() {
    // Going upwards matters: in a row of removed characters each one copies a level that has
    // already been corrected.
    for (int i = 0; i < n_; ++i)
      if (IstEntfernt(klasse_[i]))
        ebenen_[i] = i == 0 ? absatzebene_ : ebenen_[i - 1];
  }

  int VorigeBehaltene(int i) const {
    for (int j = i - 1; j >= 0; --j)
      if (!IstEntfernt(klasse_[j]))
        return j;
    return -1;
  }
  // Skipping is essential here: removed characters carry the level of the text before them, not
  // that of the text that follows. -1 makes the caller use the paragraph level.
  int NaechsteBehaltene(int i) const {
    for (int j = i + 1; j < n_; ++j)
      if (!IstEntfernt(klasse_[j]))
        return j;
    return -1;
  }

  // Cuts the text into runs of equal level and joins runs across isolates. For a, LRI, b, PDI, c
  // at paragraph level 0 the levels are 0 0 2 0 0; the runs [0,2) and [3,5) form one sequence and
  // [2,3) another, so b does not influence its surroundings.
  void BaueFolgen() {
    auto& laeufe = laeufe_;  // [anfang, ende)
    laeufe.clear();
    laufVon_.resize(n_);
    for (int i = 0; i < n_;) {
      int j = i;
      while (j < n_ && ebenen_[j] == ebenen_[i])
        laufVon_[j++] = static_cast<int>(laeufe.size());
      laeufe.emplace_back(i, j);
      i = j;
    }
    benutzt_.assign(laeufe.size(), 0);
    folgen_.clear();
    folgenStellen_.clear();
    for (std::size_t r = 0; r < laeufe.size(); ++r) {
      if (benutzt_[r])
        continue;
      const int erste = laeufe[r].first;
      if (klasse_[erste] == K::PDI && passenderInitiator_[erste] >= 0)
        continue;
      Folge folge{static_cast<int>(folgenStellen_.size()), 0, K::L, K::L};
      std::size_t lauf = r;
      for (;;) {
        benutzt_[lauf] = 1;
        for (int i = laeufe[lauf].first; i < laeufe[lauf].second; ++i)
          folgenStellen_.push_back(i);
        const int letzte = laeufe[lauf].second - 1;
        if (!IstInitiator(klasse_[letzte]) || passendesPdi_[letzte] >= n_)
          break;
        const auto weiter = static_cast<std::size_t>(laufVon_[passendesPdi_[letzte]]);
        if (benutzt_[weiter])
          break;
        lauf = weiter;
      }
      folge.bis = static_cast<int>(folgenStellen_.size());
      const int vorn = folgenStellen_[std::size_t(folge.von)];
      const int v = ebenen_[vorn];
      const int vorige = VorigeBehaltene(vorn);
      const int davor = vorige < 0 ? absatzebene_ : ebenen_[vorige];
      // The higher of the two adjoining levels decides the boundary direction: level 1 next to
      // level 0 gives R.
      folge.anfang = (std::max(davor, v) & 1) ? K::R : K::L;
      const int letzte = folgenStellen_[std::size_t(folge.bis - 1)];
      int danach;
      // With an unmatched initiator at the end, the comparison uses the paragraph level, not the
      // level of the isolated text that follows.
      if (IstInitiator(klasse_[letzte]) && passendesPdi_[letzte] >= n_) {
        danach = absatzebene_;
      } else {
        const int naechste = NaechsteBehaltene(letzte);
        danach = naechste < 0 ? absatzebene_ : ebenen_[naechste];
      }
      folge.ende = (std::max(danach, v) & 1) ? K::R : K::L;
      folgen_.push_back(folge);
    }
  }

  // Works on a compact copy: p holds the kept text positions and t their classes, so neighbours in
  // t are neighbours under the rules even with BN between them. The rules build on each other's
  // results, so their order must stay.
  void LoeseFolge(const Folge& folge) {
    auto& p = p_;
    p.clear();
    for (int s = folge.von; s < folge.bis; ++s)
      if (const int i = folgenStellen_[std::size_t(s)]; arbeit_[i] != K::BN)
        p.push_back(i);
    // LoeseKlammern reads p[0] and relies on this exit.
    if (p.empty())
      return;
    const int m = static_cast<int>(p.size());
    auto& t = t_;
    t.resize(std::size_t(m));
    for (int k = 0; k < m; ++k)
      t[k] = arbeit_[p[k]];

    K vorher = folge.anfang;  // W1
    for (int k = 0; k < m; ++k) {
      // vorher is updated after the replacement, so a chain of marks inherits the same class.
      if (t[k] == K::NSM)
        t[k] = IstInitiator(vorher) || vorher == K::PDI ? K::ON : vorher;
      vorher = t[k];
    }
    K stark = folge.anfang;  // W2, W3
    for (int k = 0; k < m; ++k) {
      if (t[k] == K::L || t[k] == K::R || t[k] == K::AL)
        stark = t[k];
      else if (t[k] == K::EN && stark == K::AL)
        t[k] = K::AN;
    }
    // Only now may AL become R, since the loop before it has to tell AL from R to turn EN into AN.
    for (auto& k : t)
      if (k == K::AL)
        k = K::R;
    // Only a single separator between two numbers of the same kind is converted: in "1+2" the plus
    // becomes EN, in "1++2" neither does. The bounds guarantee both neighbours.
    for (int k = 1; k + 1 < m; ++k) {  // W4
      if (t[k] == K::ES && t[k - 1] == K::EN && t[k + 1] == K::EN) {
        t[k] = K::EN;
      } else if (t[k] == K::CS) {
        if (t[k - 1] == K::EN && t[k + 1] == K::EN)
          t[k] = K::EN;
        else if (t[k - 1] == K::AN && t[k + 1] == K::AN)
          t[k] = K::AN;
      }
    }
    for (int k = 0; k < m;) {  // W5
      if (t[k] != K::ET) {
        ++k;
        continue;
      }
      int e = k;
      while (e < m && t[e] == K::ET)
        ++e;
      // One EN on either side converts the whole run of ET, as in "$$1".
      if ((k > 0 && t[k - 1] == K::EN) || (e < m && t[e] == K::EN))
        std::fill(t.begin() + k, t.begin() + e, K::EN);
      k = e;
    }
    for (auto& k : t)  // W6
      if (k == K::ES || k == K::ET || k == K::CS)
        k = K::ON;
    // Runs after W5, so terminators that became EN also turn into L after an L.
    stark = folge.anfang;  // W7
    for (int k = 0; k < m; ++k) {
      if (t[k] == K::L || t[k] == K::R)
        stark = t[k];
      else if (t[k] == K::EN && stark == K::L)
        t[k] = K::L;
    }

    // Has to precede N1, which then sees resolved brackets as strong characters and unresolved
    // ones as neutrals.
    LoeseKlammern(p, t, folge.anfang);

    for (int k = 0; k < m;) {  // N1
      if (!IstNeutralOderIsolat(t[k])) {
        ++k;
        continue;
      }
      int e = k;
      while (e < m && IstNeutralOderIsolat(t[e]))
        ++e;
      const K vor = k == 0 ? folge.anfang : Richtung(t[k - 1]);
      const K nach = e == m ? folge.ende : Richtung(t[e]);
      if (vor == nach && (vor == K::L || vor == K::R))
        std::fill(t.begin() + k, t.begin() + e, vor);
      k = e;
    }
    for (int k = 0; k < m; ++k) {  // N2, I1, I2
      // A reference into ebenen_: N2 must read the parity before the level is raised. At level 1
      // an AN rises to 2, while an R stays at 1.
      int& ebene = ebenen_[p[k]];
      if (IstNeutralOderIsolat(t[k]))
        t[k] = (ebene & 1) ? K::R : K::L;
      if ((ebene & 1) == 0) {
        if (t[k] == K::R)
          ebene += 1;
        else if (t[k] == K::AN || t[k] == K::EN)
          ebene += 2;
      } else if (t[k] == K::L || t[k] == K::EN || t[k] == K::AN) {
        ebene += 1;
      }
      arbeit_[p[k]] = t[k];
    }
  }

  void LoeseKlammern(const std::vector<int>& p, std::vector<K>& t, K anfang) {
    const auto& klammern = Klammern::Von();
    const int m = static_cast<int>(p.size());
    auto& stapel = klammerStapel_;
    auto& paare = paare_;
    stapel.clear();
    paare.clear();
    for (int k = 0; k < m; ++k) {
      if (stapel.size() == static_cast<std::size_t>(BidiAlgorithm::kKlammerStapel))
        break;
      // A bracket whose class was replaced by a directional override is no longer ON and takes no
      // part in pairing.
      if (t[k] != K::ON)
        continue;
      const char32_t c = KanonischeKlammer(static_cast<char32_t>(cps_[p[k]]));
      if (auto it = klammern.oeffner.find(c); it != klammern.oeffner.end()) {
        // Stores the closer it expects, so a closing bracket only has to be compared for equality.
        stapel.emplace_back(KanonischeKlammer(it->second), k);
      } else if (klammern.schliesser.count(c)) {
        for (int j = static_cast<int>(stapel.size()) - 1; j >= 0; --j) {
          if (stapel[j].first == c) {
            paare.emplace_back(stapel[j].second, k);
            // Drops the matched opener and all unclosed ones above it: in "([)" the round pair is
            // found and "[" stays unpaired. A closer without a match leaves the stack alone.
            stapel.resize(j);
            break;
          }
        }
      }
    }
    // Pairs are found in order of their closers but must be resolved by opener, because an outer
    // bracket already set counts as context for the inner ones.
    std::sort(paare.begin(), paare.end());
    const K e = (ebenen_[p[0]] & 1) ? K::R : K::L;
    const K gegen = e == K::L ? K::R : K::L;
    const auto setze = [&](int k, K klasse) {
      t[k] = klasse;
      // W1 has already replaced NSM in t, so the class is looked up afresh from the codepoint to
      // find marks following the bracket.
      for (int j = k + 1; j < m && KlasseVon(cps_[p[j]]) == K::NSM; ++j)
        t[j] = klasse;
    };
    for (const auto& [o, s] : paare) {
      bool gleich = false, entgegen = false;
      for (int k = o + 1; k < s; ++k) {
        const K r = Richtung(t[k]);
        if (r == e)
          gleich = true;
        else if (r != K::ON)
          entgegen = true;
      }
      K klasse;
      if (gleich) {
        klasse = e;
      } else if (entgegen) {
        // The content only runs against the embedding direction, so the context before the opener
        // decides. In an RTL paragraph, "(b)" after a Latin letter becomes L and gets level 2;
        // after a Hebrew letter it becomes R and stays at 1.
        K vorher = anfang;
        for (int k = o - 1; k >= 0; --k) {
          if (Richtung(t[k]) != K::ON) {
            vorher = Richtung(t[k]);
            break;
          }
        }
        klasse = vorher == gegen ? gegen : e;
      } else {
        // Without strong content the pair stays ON and is left to N1 and N2.
        continue;
      }
      setze(o, klasse);
      setze(s, klasse);
    }
  }

  // Rule L1 tests the original classes, since arbeit_ no longer shows what was whitespace. Removed
  // classes count as resettable so that they do not stop the walk backwards.
  void WendeL1An() {
    const auto zuruecksetzbar = [](K k) {
      return k == K::WS || k == K::BN || k == K::LRE || k == K::LRO || k == K::RLE || k == K::RLO ||
             k == K::PDF || IstInitiator(k) || k == K::PDI;
    };
    const auto setzeZurueck = [&](int ende) {
      for (int j = ende - 1; j >= 0 && zuruecksetzbar(klasse_[j]); --j)
        ebenen_[j] = absatzebene_;
    };
    for (int i = 0; i < n_; ++i) {
      if (klasse_[i] == K::S || klasse_[i] == K::B) {
        ebenen_[i] = absatzebene_;
        setzeZurueck(i);
      }
    }
    setzeZurueck(n_);
  }

  std::vector<int> Reihenfolge() const {
    std::vector<int> folge(n_);
    for (int i = 0; i < n_; ++i)
      folge[i] = i;
    // 127 lies above the levels that can occur and marks "no odd level found"; the logical order
    // then already is the visual one.
    int hoechste = 0, tiefsteUngerade = 127;
    for (int e : ebenen_) {
      hoechste = std::max(hoechste, e);
      if (e & 1)
        tiefsteUngerade = std::min(tiefsteUngerade, e);
    }
    if (tiefsteUngerade == 127)
      return folge;
    // Rule L2. Levels 1 1 2 2 start as 0 1 2 3; the pass for level 2 gives 0 1 3 2, and the pass
    // for level 1 reverses everything to 2 3 1 0, so the digits read forwards again.
    for (int ebene = hoechste; ebene >= tiefsteUngerade; --ebene) {
      for (int k = 0; k < n_;) {
        if (ebenen_[folge[k]] < ebene) {
          ++k;
          continue;
        }
        int e = k;
        while (e < n_ && ebenen_[folge[e]] >= ebene)
          ++e;
        std::reverse(folge.begin() + k, folge.begin() + e);
        k = e;
      }
    }
    return folge;
  }

  std::span<const std::int32_t> cps_;
  int n_ = 0;
  int absatzebene_ = 0;
  // Zwischenfelder der einzelnen Schritte.
  std::vector<int> offen_, laufVon_, folgenStellen_, p_;
  std::vector<Eintrag> stapel_;
  std::vector<std::pair<int, int>> laeufe_, paare_;
  std::vector<char> benutzt_;
  std::vector<Folge> folgen_;
  std::vector<K> t_;
  std::vector<std::pair<char32_t, int>> klammerStapel_;
  std::vector<K> klasse_;  // ursprüngliche Klassen
  std::vector<K> arbeit_;  // Arbeitsklassen
  std::vector<int> ebenen_;
  std::vector<int> passendesPdi_;
  std::vector<int> passenderInitiator_;
};

// Empty input passes through all steps without work and returns empty lists, with level 0 if none
// was given.
BidiResult Resolve(std::span<const std::int32_t> codepoints, int paragraphLevel) {
  Absatz absatz;
  absatz.Beginne(codepoints, paragraphLevel);
  return absatz.Loese();
}

}  // namespace

}  // namespace velmor::text::einfach
