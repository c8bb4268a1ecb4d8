#include "text/BidiAlgorithm.h"

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "text/UnicodeLaufTabellen.h"

// Der Weg eines Absatzes hängt an den Klassen, die in ihm vorkommen (ein Bit je Klasse, beim
// Klassifizieren gesammelt):
// - ohne rechts-nach-links-Klassen (R, AL, AN) und ohne Einbettungen, Überschreibungen und Isolate
//   liegt auf Absatzebene 0 alles auf Ebene 0: EN wird nach W7 zu L, Neutrale zwischen L zu L;
// - ohne Einbettungen, Überschreibungen und Isolate hat jede Stelle die Absatzebene, der Absatz ist
//   eine einzige isolierende Lauffolge ohne die BN-Stellen;
// - sonst die Ebenen aus dem Stapel der Einbettungen und Isolate, Läufe gleicher Ebene und die
//   Lauffolgen über gepaarte Isolate.
// Die Regeln W1 bis W7 laufen in zwei Durchgängen, N1, N2, I1 und I2 in einem; die sichtbare
// Reihenfolge kehrt Läufe gleicher Ebene um statt einzelner Stellen.

namespace velmor::text {

namespace {

using K = BidiClass;

constexpr std::uint32_t Bit(K k) {
  return std::uint32_t(1) << static_cast<unsigned>(k);
}
constexpr std::uint32_t kRechts = Bit(K::R) | Bit(K::AL) | Bit(K::AN);
constexpr std::uint32_t kExplizit = Bit(K::LRE) | Bit(K::LRO) | Bit(K::RLE) | Bit(K::RLO) | Bit(K::PDF) |
                                    Bit(K::LRI) | Bit(K::RLI) | Bit(K::FSI) | Bit(K::PDI);
constexpr std::uint32_t kEntfernt =
    Bit(K::BN) | Bit(K::LRE) | Bit(K::LRO) | Bit(K::RLE) | Bit(K::RLO) | Bit(K::PDF);
constexpr std::uint32_t kNeutralOderIsolat =
    Bit(K::B) | Bit(K::S) | Bit(K::WS) | Bit(K::ON) | Bit(K::LRI) | Bit(K::RLI) | Bit(K::FSI) | Bit(K::PDI);
// L1 setzt Leerraum, Isolate und entfernte Zeichen vor S, B und dem Ende zurück.
constexpr std::uint32_t kZuruecksetzbar =
    Bit(K::WS) | kEntfernt | Bit(K::LRI) | Bit(K::RLI) | Bit(K::FSI) | Bit(K::PDI);

bool Hat(std::uint32_t menge, K k) {
  return (menge >> static_cast<unsigned>(k)) & 1;
}

const Lauftabelle& Klassen() {
  static const Lauftabelle tabelle(tabellen::kBidiKlassen, 1);
  return tabelle;
}

bool IstInitiator(K k) {
  return k == K::LRI || k == K::RLI || k == K::FSI;
}
bool IstEntfernt(K k) {
  return Hat(kEntfernt, k);
}
bool IstNeutralOderIsolat(K k) {
  return Hat(kNeutralOderIsolat, k);
}
// Die Richtung einer starken Klasse; EN und AN zählen als R. ON für alle anderen.
K Richtung(K k) {
  if (k == K::L)
    return K::L;
  if (k == K::R || k == K::EN || k == K::AN)
    return K::R;
  return K::ON;
}
int KleinsteUngeradeUeber(int ebene) {
  return (ebene + 1) | 1;
}
int KleinsteGeradeUeber(int ebene) {
  return (ebene + 2) & ~1;
}

char32_t KanonischeKlammer(char32_t cp) {
  if (cp == 0x3008)
    return 0x2329;
  if (cp == 0x3009)
    return 0x232A;
  return cp;
}

// Die Klammerpaare, nach Codepunkt geordnet: öffnende mit ihrem (kanonischen) Gegenstück,
// schließende mit sich selbst als Schlüssel des Paars.
class Klammern {
 public:
  struct Art {
    bool oeffnend;
    char32_t schluessel;
  };

  Klammern() {
    for (const auto& paar : tabellen::kKlammerpaare) {
      eintraege_.push_back({paar.oeffnend, {true, KanonischeKlammer(paar.schliessend)}});
      eintraege_.push_back({paar.schliessend, {false, paar.schliessend}});
    }
    // Öffnend geht vor, wenn ein Zeichen beides wäre.
    std::stable_sort(eintraege_.begin(), eintraege_.end(), [](const Eintrag& a, const Eintrag& b) {
      return a.cp != b.cp ? a.cp < b.cp : a.art.oeffnend > b.art.oeffnend;
    });
    for (const auto& e : eintraege_)
      if (e.cp < 0x10000)
        vielleicht_[e.cp / 64] |= std::uint64_t(1) << (e.cp % 64);
  }

  // Die Art des Zeichens c (schon kanonisch), oder nichts, wenn es keine Klammer ist.
  const Art* Von(char32_t c) const noexcept {
    if (c < 0x10000 && !(vielleicht_[c / 64] >> (c % 64) & 1))
      return nullptr;
    const auto it = std::lower_bound(eintraege_.begin(), eintraege_.end(), c,
                                     [](const Eintrag& e, char32_t x) { return e.cp < x; });
    return it != eintraege_.end() && it->cp == c ? &it->art : nullptr;
  }

  static const Klammern& Alle() {
    static const Klammern klammern;
    return klammern;
  }

 private:
  struct Eintrag {
    char32_t cp;
    Art art;
  };
  std::vector<Eintrag> eintraege_;
  std::array<std::uint64_t, 0x10000 / 64> vielleicht_{};
};

}  // namespace

// Die Klassen der Basisebene als Feld, einmal aus den Läufen gelesen: ein Zugriff statt einer Suche,
// mit denselben Werten. Darüber bleibt die Suche in den Läufen.
const std::array<std::uint8_t, 0x10000>& Basisebene() {
  static const auto feld = [] {
    auto f = std::make_unique<std::array<std::uint8_t, 0x10000>>();
    for (std::int64_t cp = 0; cp < 0x10000; ++cp)
      (*f)[std::size_t(cp)] = static_cast<std::uint8_t>(Klassen().Wert(cp));
    return f;
  }();
  return *feld;
}

namespace {

// Ein Absatz und alle Zwischenfelder seiner Auflösung. Ein Objekt je Thread dient jedem Aufruf: die
// Felder behalten ihren Platz, so dass ein kurzer Text (eine Beschriftung) nur die zwei Felder des
// Ergebnisses anlegt. Jeder Schritt beschreibt die Felder, die er liest, vorher ganz; die Ebenen
// entstehen gleich im Feld des Ergebnisses.
class Absatz {
 public:
  // Grössere Absätze geben ihren Platz danach zurück, statt ihn im Thread zu halten.
  static constexpr int kBehalteBis = 65536;

  BidiResult Loese(std::span<const std::int32_t> cps, int ebene) {
    cps_ = cps;
    n_ = static_cast<int>(cps.size());
    const std::uint32_t arten = Klassifiziere();
    if (ebene == 0 || ebene == 1)
      absatzebene_ = ebene;
    else  // ohne R und AL ist das erste starke Zeichen L oder keins
      absatzebene_ = arten & (Bit(K::R) | Bit(K::AL)) ? ErsteStarkeEbene(0, n_) : 0;

    BidiResult ergebnis;
    ergebnis.ParagraphLevel = absatzebene_;
    ergebnis.VisualOrder.resize(std::size_t(n_));
    if (absatzebene_ == 0 && !(arten & (kRechts | kExplizit))) {
      ergebnis.Levels.assign(std::size_t(n_), 0);
      std::iota(ergebnis.VisualOrder.begin(), ergebnis.VisualOrder.end(), 0);
      return ergebnis;
    }
    ergebnis.Levels.resize(std::size_t(n_));
    ebenen_ = ergebnis.Levels.data();
    if (arten & kExplizit)
      LoeseMitStapel();
    else
      LoeseOhneStapel(arten);
    WendeL1An();
    Reihenfolge(ergebnis.VisualOrder.data());
    ebenen_ = nullptr;
    return ergebnis;
  }

  void GibFrei() {
    if (n_ <= kBehalteBis)
      return;
    *this = Absatz();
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
  struct Lauf {
    int von, bis, ebene;
  };

  // Die Klassen aller Stellen; gibt die Menge der vorkommenden Klassen.
  std::uint32_t Klassifiziere() {
    klasse_.resize(std::size_t(n_));
    const auto& feld = Basisebene();
    std::uint32_t arten = 0;
    for (int i = 0; i < n_; ++i) {
      const std::int32_t cp = cps_[std::size_t(i)];
      const K k = static_cast<std::uint32_t>(cp) < 0x10000 ? static_cast<K>(feld[std::size_t(cp)])
                                                           : BidiClassTable::Of(cp);
      klasse_[std::size_t(i)] = k;
      arten |= Bit(k);
    }
    return arten;
  }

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

  // Ohne Stapel: jede Stelle auf der Absatzebene, eine Lauffolge über alles ohne die BN-Stellen,
  // an beiden Enden die Richtung der Absatzebene.
  void LoeseOhneStapel(std::uint32_t arten) {
    std::fill(ebenen_, ebenen_ + n_, absatzebene_);
    const K rand = (absatzebene_ & 1) ? K::R : K::L;
    if (!Hat(arten, K::BN)) {
      t_.assign(klasse_.begin(), klasse_.end());
      LoeseFolge<true>(n_, rand, rand);
      return;
    }
    p_.clear();
    t_.clear();
    for (int i = 0; i < n_; ++i)
      if (klasse_[std::size_t(i)] != K::BN) {
        p_.push_back(i);
        t_.push_back(klasse_[std::size_t(i)]);
      }
    LoeseFolge<false>(static_cast<int>(p_.size()), rand, rand);
    UebertrageEbenen();
  }

  void LoeseMitStapel() {
    PaareIsolate();
    BestimmeExpliziteEbenen();
    for (int i = 0; i < n_; ++i)
      if (IstEntfernt(klasse_[i]))
        arbeit_[i] = K::BN;
    UebertrageEbenen();
    BaueFolgen();
    for (const auto& folge : folgen_) {
      p_.clear();
      t_.clear();
      for (int s = folge.von; s < folge.bis; ++s)
        if (const int i = folgenStellen_[std::size_t(s)]; arbeit_[i] != K::BN) {
          p_.push_back(i);
          t_.push_back(arbeit_[i]);
        }
      LoeseFolge<false>(static_cast<int>(p_.size()), folge.anfang, folge.ende);
    }
    UebertrageEbenen();
  }

  void PaareIsolate() {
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
    arbeit_ = klasse_;
    const Eintrag start{absatzebene_, K::ON, false};
    auto& stapel = stapel_;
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
          if (neu <= BidiAlgorithm::kTiefsteEbene && ueberlaufIsolate == 0 && ueberlaufEinbettungen == 0) {
            const K ueber = k == K::RLO ? K::R : k == K::LRO ? K::L : K::ON;
            stapel.push_back({neu, ueber, false});
          } else if (ueberlaufIsolate == 0) {
            ++ueberlaufEinbettungen;
          }
          break;
        }
        case K::PDF:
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
  int NaechsteBehaltene(int i) const {
    for (int j = i + 1; j < n_; ++j)
      if (!IstEntfernt(klasse_[j]))
        return j;
    return -1;
  }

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
      folge.anfang = (std::max(davor, v) & 1) ? K::R : K::L;
      const int letzte = folgenStellen_[std::size_t(folge.bis - 1)];
      int danach;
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

  // Die Stelle des k-ten Eintrags einer Lauffolge: k (direkt) oder p_[k].
  template <bool kDirekt>
  int Stelle(int k) const {
    if constexpr (kDirekt)
      return k;
    else
      return p_[std::size_t(k)];
  }

  // Löst die Klassen t_[0, m) einer Lauffolge auf und hebt die Ebenen ihrer Stellen. Die Stelle
  // des k-ten Eintrags ist k (direkt) oder p_[k].
  template <bool kDirekt>
  void LoeseFolge(int m, K anfang, K ende) {
    if (m == 0)
      return;
    K* const t = t_.data();
    const auto stelle = [this](int k) { return Stelle<kDirekt>(k); };

    // W1 (NSM nach der Klasse davor, wie W1 sie ließ), W2 (EN nach AL wird AN), W3 (AL wird R).
    {
      K vorher = anfang, stark = anfang;
      for (int k = 0; k < m; ++k) {
        K c = t[k];
        if (c == K::NSM)
          c = IstInitiator(vorher) || vorher == K::PDI ? K::ON : vorher;
        vorher = c;
        if (c == K::L || c == K::R) {
          stark = c;
        } else if (c == K::AL) {
          stark = c;
          c = K::R;
        } else if (c == K::EN && stark == K::AL) {
          c = K::AN;
        }
        t[k] = c;
      }
    }
    // W4 (ein Trenner zwischen zwei Zahlen gleicher Art), W5 (ET neben EN wird EN), W6 (übrige
    // Trenner werden ON), W7 (EN nach L wird L). W4 sieht links den Wert nach W4, rechts den nach
    // W3; eine ET-Folge sieht an beiden Seiten den Wert nach W4, der dort dem nach W3 gleicht.
    bool klammern = false;  // ob eine Stelle ON blieb
    {
      K links = K::ON;  // die Stelle davor nach W4
      K stark = anfang;
      for (int k = 0; k < m;) {
        K c = t[k];
        if (c == K::ET) {
          int e = k + 1;
          while (e < m && t[e] == K::ET)
            ++e;
          K neu = K::ON;
          if ((k > 0 && links == K::EN) || (e < m && t[e] == K::EN))
            neu = stark == K::L ? K::L : K::EN;
          std::fill(t + k, t + e, neu);
          klammern |= neu == K::ON;
          links = K::ET;
          k = e;
          continue;
        }
        if (c == K::ES || c == K::CS) {
          if (k > 0 && k + 1 < m) {
            const K rechts = t[k + 1];
            if (links == K::EN && rechts == K::EN)
              c = K::EN;
            else if (c == K::CS && links == K::AN && rechts == K::AN)
              c = K::AN;
          }
          links = c;
          if (c == K::EN && stark == K::L)
            c = K::L;
          else if (c != K::EN && c != K::AN)
            c = K::ON;
          klammern |= c == K::ON;
        } else {
          links = c;
          if (c == K::L || c == K::R)
            stark = c;
          else if (c == K::EN && stark == K::L)
            c = K::L;
          klammern |= c == K::ON;
        }
        t[k] = c;
        ++k;
      }
    }

    if (klammern)
      LoeseKlammern<kDirekt>(m, anfang);

    // N1 (eine Folge Neutraler zwischen gleicher Richtung nimmt sie an), N2 (sonst die Richtung
    // der Ebene), I1, I2.
    for (int k = 0; k < m;) {
      if (!IstNeutralOderIsolat(t[k])) {
        Hebe(ebenen_[stelle(k)], t[k]);
        ++k;
        continue;
      }
      int e = k + 1;
      while (e < m && IstNeutralOderIsolat(t[e]))
        ++e;
      const K vor = k == 0 ? anfang : Richtung(t[k - 1]);
      const K nach = e == m ? ende : Richtung(t[e]);
      const bool n1 = vor == nach && (vor == K::L || vor == K::R);
      for (; k < e; ++k) {
        int& ebene = ebenen_[stelle(k)];
        Hebe(ebene, n1 ? vor : (ebene & 1) ? K::R : K::L);
      }
    }
  }

  static void Hebe(int& ebene, K k) {
    if ((ebene & 1) == 0) {
      if (k == K::R)
        ebene += 1;
      else if (k == K::AN || k == K::EN)
        ebene += 2;
    } else if (k == K::L || k == K::EN || k == K::AN) {
      ebene += 1;
    }
  }

  template <bool kDirekt>
  void LoeseKlammern(int m, K anfang) {
    const auto stelle = [this](int k) { return Stelle<kDirekt>(k); };
    K* const t = t_.data();
    const auto& klammern = Klammern::Alle();
    auto& stapel = klammerStapel_;
    auto& paare = paare_;
    stapel.clear();
    paare.clear();
    for (int k = 0; k < m; ++k) {
      if (stapel.size() == static_cast<std::size_t>(BidiAlgorithm::kKlammerStapel))
        break;
      if (t[k] != K::ON)
        continue;
      const char32_t c = KanonischeKlammer(static_cast<char32_t>(cps_[std::size_t(stelle(k))]));
      const Klammern::Art* art = klammern.Von(c);
      if (!art)
        continue;
      if (art->oeffnend) {
        stapel.emplace_back(art->schluessel, k);
      } else {
        for (int j = static_cast<int>(stapel.size()) - 1; j >= 0; --j) {
          if (stapel[j].first == c) {
            paare.emplace_back(stapel[j].second, k);
            stapel.resize(j);
            break;
          }
        }
      }
    }
    if (paare.empty())
      return;
    std::sort(paare.begin(), paare.end());
    const K e = (ebenen_[stelle(0)] & 1) ? K::R : K::L;
    const K gegen = e == K::L ? K::R : K::L;
    const auto setze = [&](int k, K klasse) {
      t[k] = klasse;
      for (int j = k + 1; j < m && klasse_[std::size_t(stelle(j))] == K::NSM; ++j)
        t[j] = klasse;
    };
    for (const auto& [o, s] : paare) {
      bool gleich = false, entgegen = false;
      for (int k = o + 1; k < s; ++k) {
        const K r = Richtung(t[k]);
        if (r == e) {
          gleich = true;
          break;
        }
        if (r != K::ON)
          entgegen = true;
      }
      K klasse;
      if (gleich) {
        klasse = e;
      } else if (entgegen) {
        K vorher = anfang;
        for (int k = o - 1; k >= 0; --k) {
          if (Richtung(t[k]) != K::ON) {
            vorher = Richtung(t[k]);
            break;
          }
        }
        klasse = vorher == gegen ? gegen : e;
      } else {
        continue;
      }
      setze(o, klasse);
      setze(s, klasse);
    }
  }

  // L1 in einem Durchgang von hinten: S und B kommen auf die Absatzebene, davor und am Ende auch
  // jede Folge zurücksetzbarer Zeichen.
  void WendeL1An() {
    bool zurueck = true;
    for (int j = n_ - 1; j >= 0; --j) {
      const K k = klasse_[std::size_t(j)];
      if (k == K::S || k == K::B) {
        ebenen_[j] = absatzebene_;
        zurueck = true;
      } else if (Hat(kZuruecksetzbar, k)) {
        if (zurueck)
          ebenen_[j] = absatzebene_;
      } else {
        zurueck = false;
      }
    }
  }

  // L2 über Läufe gleicher Ebene: von der höchsten Ebene bis zur tiefsten ungeraden kehrt jede
  // Folge von Läufen ab dieser Ebene ihre Ordnung um. Ein Lauf liegt am Ende umgekehrt, wenn er
  // ungerade oft umgekehrt wurde, das ist genau bei ungerader Ebene.
  void Reihenfolge(int* folge) {
    auto& laeufe = laeufeL2_;
    laeufe.clear();
    int hoechste = 0, tiefsteUngerade = 127;
    for (int i = 0; i < n_;) {
      const int e = ebenen_[i];
      int j = i + 1;
      while (j < n_ && ebenen_[j] == e)
        ++j;
      laeufe.push_back({i, j, e});
      hoechste = std::max(hoechste, e);
      if (e & 1)
        tiefsteUngerade = std::min(tiefsteUngerade, e);
      i = j;
    }
    if (tiefsteUngerade == 127) {
      std::iota(folge, folge + n_, 0);
      return;
    }
    const int r = static_cast<int>(laeufe.size());
    for (int ebene = hoechste; ebene >= tiefsteUngerade; --ebene) {
      for (int k = 0; k < r;) {
        if (laeufe[std::size_t(k)].ebene < ebene) {
          ++k;
          continue;
        }
        int e = k + 1;
        while (e < r && laeufe[std::size_t(e)].ebene >= ebene)
          ++e;
        std::reverse(laeufe.begin() + k, laeufe.begin() + e);
        k = e;
      }
    }
    int* aus = folge;
    for (const Lauf& lauf : laeufe) {
      if (lauf.ebene & 1) {
        for (int i = lauf.bis - 1; i >= lauf.von; --i)
          *aus++ = i;
      } else {
        for (int i = lauf.von; i < lauf.bis; ++i)
          *aus++ = i;
      }
    }
  }

  std::span<const std::int32_t> cps_;
  int n_ = 0;
  int absatzebene_ = 0;
  int* ebenen_ = nullptr;  // die Ebenen im Ergebnis, während einer Auflösung
  // Zwischenfelder der einzelnen Schritte, von Aufruf zu Aufruf mit ihrem Platz behalten.
  std::vector<int> offen_, laufVon_, folgenStellen_, p_;
  std::vector<Eintrag> stapel_;
  std::vector<std::pair<int, int>> laeufe_, paare_;
  std::vector<Lauf> laeufeL2_;
  std::vector<char> benutzt_;
  std::vector<Folge> folgen_;
  std::vector<K> t_;
  std::vector<std::pair<char32_t, int>> klammerStapel_;
  std::vector<K> klasse_;  // ursprüngliche Klassen
  std::vector<K> arbeit_;  // Arbeitsklassen
  std::vector<int> passendesPdi_;
  std::vector<int> passenderInitiator_;
};

void DruckeListe(std::ostream& aus, const std::vector<int>& liste) {
  (void)liste;
  aus << "int[]";
}

}  // namespace

BidiClass BidiClassTable::Of(std::int64_t codepoint) noexcept {
  if (codepoint >= 0 && codepoint < 0x10000)
    return static_cast<BidiClass>(Basisebene()[std::size_t(codepoint)]);
  return static_cast<BidiClass>(Klassen().Wert(codepoint));
}

BidiResult BidiAlgorithm::Resolve(std::span<const std::int32_t> codepoints, int paragraphLevel) {
  thread_local Absatz absatz;
  BidiResult ergebnis = absatz.Loese(codepoints, paragraphLevel);
  absatz.GibFrei();
  return ergebnis;
}

std::ostream& operator<<(std::ostream& aus, const BidiResult& ergebnis) {
  aus << "BidiResult { ParagraphLevel = " << ergebnis.ParagraphLevel << ", Levels = ";
  DruckeListe(aus, ergebnis.Levels);
  aus << ", VisualOrder = ";
  DruckeListe(aus, ergebnis.VisualOrder);
  return aus << " }";
}

}  // namespace velmor::text
