#pragma once

// Gemeinsamer Kern der GSUB- und der GPOS-Maschine. Beide halten eine eigene Kopie ihrer Tabelle
// und der GDEF-Tabelle (nicht der ganzen Schrift), die Lookups mit ihren Teiltabellen (Erweiterungen
// beim Bauen aufgelöst), die Skripte der ScriptList mit dem Standard-Sprachsystem und die Merkmale.
// Angewandt werden die Merkmale des Skripts eines Laufs (sein OpenType-Tag, für indische Schriften
// die neuen Tags vor den alten; sonst "DFLT", sonst "latn"), samt dem Pflichtmerkmal des
// Sprachsystems. Die Lookup-Flags entscheiden mit den GDEF-Klassen, Markenklassen und
// Markenmengen, welche Glyphen ein Lookup überspringt.
//
// Grenzen gegen feindliche Schriften: 65536 Teiltabellen und 65536 Lookup-Indizes der Merkmale je
// Schrift (sonst kein Motor), Schachtelung bis Tiefe 16, und je Aufruf ein Budget an versuchten
// Teiltabellen und Regeln, auch auf oberster Ebene: über Offsets geteilte Teiltabellen ließen eine
// kleine Schrift sonst Milliarden Vergleiche je Glyphe verlangen. Eine kaputte Teiltabelle wirkt
// nicht; ein kaputter Kopf oder eine kaputte Liste heißt: kein Motor.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/Script.h"

namespace velmor::fonts {
class TrueTypeFont;
}

namespace velmor::text {

// Ein Lesezugriff jenseits der Tabelle; die Teiltabelle, die ihn verlangt, wirkt nicht.
struct TabelleKaputt {};

class LayoutMotor {
 public:
  static constexpr int kMaxTeiltabellen = 65536;
  static constexpr int kMaxMerkmalLookups = 65536;
  static constexpr int kMaxTiefe = 16;
  static constexpr std::int64_t kMaxOperationen = 1'048'576;
  // Das Budget wächst mit dem Text, damit ein langer Absatz nicht mitten im Text ungeformt bleibt.
  static constexpr std::int64_t kOperationenJeGlyphe = 256;
  static constexpr int kMaxGdefGlyphen = 65536;
  // Einträge, die das Bauen der Vorfilter höchstens liest.
  static constexpr std::int64_t kMaxFilterEintraege = 4'000'000;

  struct Lookup {
    int Type = 0;
    std::vector<int> SubOffsets;
    int Flag = 0;
    int MarkSet = -1;
    bool operator==(const Lookup& o) const { return Type == o.Type && SubOffsets == o.SubOffsets; }
  };

  const std::vector<Lookup>& Lookups() const noexcept { return lookups_; }
  // Versuche, die ein Aufruf (oder ein ganzer Absatz aus vielen Läufen) für so viele Glyphen
  // höchstens machen darf.
  static std::int64_t Budget(std::size_t glyphen) noexcept {
    return kMaxOperationen + kOperationenJeGlyphe * static_cast<std::int64_t>(glyphen);
  }
  bool HasAny() const noexcept { return !merkmale_.empty() && !lookups_.empty(); }
  // GDEF-Glyphenklasse: 1 Basis, 2 Ligatur, 3 Marke, 4 Komponente; 0 ohne Klasse.
  int GlyphClass(int glyph) const noexcept {
    return glyph >= 0 && static_cast<std::size_t>(glyph) < klassen_.size() ? klassen_[glyph] : 0;
  }
  bool IsMark(int glyph) const noexcept { return GlyphClass(glyph) == 3; }
  bool HatGlyphenklassen() const noexcept { return !klassen_.empty(); }
  // Bytes, die der Motor für sich hält (Tabellenkopien, Filter, Klassen).
  std::size_t Speicher() const noexcept;

  // Die OpenType-Tags eines Skripts, bevorzugtes zuerst; leer für Common, Inherited und Unknown.
  static std::vector<std::string> SkriptTags(Script skript);

 protected:
  LayoutMotor() = default;
  virtual ~LayoutMotor() = default;
  // false: kein Motor. einfacheTypen: Bit je Lookup-Typ, dessen Coverage bei + 2 steht;
  // kontextTyp und kettenTyp: die Typen der einfachen und der verketteten Kontexte.
  bool Lies(const fonts::TrueTypeFont& font, const char* tag, int erweiterungsTyp, unsigned einfacheTypen,
            int kontextTyp, int kettenTyp);

  // Die Lookups der Merkmale im Skript, aufsteigend und ohne Doppel; für wiederholte Anfragen
  // gemerkt.
  const std::vector<int>& LookupsFuer(Script skript, std::span<const std::string_view> tags);

 public:
  // Hat eines der Merkmale im Skript überhaupt ein Lookup? (Spart den Aufruf, der nichts täte.)
  bool HatLookups(Script skript, std::span<const std::string_view> tags) {
    return !LookupsFuer(skript, tags).empty();
  }
  // Die Lookups, die ein Aufruf mit diesen Merkmalen anwendet (samt Pflichtmerkmal), als Kopie.
  std::vector<int> LookupListe(Script skript, std::span<const std::string_view> tags) {
    return LookupsFuer(skript, tags);
  }
  // Was der letzte Aufruf vom Budget verbrauchte, und ob er es ganz verbrauchte (dann kann er vor
  // dem Ende abgebrochen sein). Wer ein Ergebnis für dieselben Glyphen behält, darf es nur ohne
  // Erschöpfung wiederverwenden und muss dann denselben Verbrauch abziehen.
  std::int64_t LetzterVerbrauch() const noexcept { return verbraucht_; }
  bool LetzterErschoepft() const noexcept { return erschoepft_; }

 protected:
  bool Ignoriert(int glyph, const Lookup& l) const noexcept;
  // Kann das Lookup an dieser Glyphe überhaupt greifen? (Vorfilter der ersten Glyphe)
  bool KannGreifen(int lookup, int glyph) const noexcept {
    const Filter& f = filter_[static_cast<std::size_t>(lookup)];
    if (f.alle)
      return true;
    const unsigned g = static_cast<unsigned>(glyph) - static_cast<unsigned>(f.erste);
    return g < f.bits.size() * 64u && ((f.bits[g >> 6] >> (g & 63)) & 1u);
  }

  int U16(std::int64_t pos) const {
    if (pos < 0 || pos + 2 > static_cast<std::int64_t>(daten_.size()))
      throw TabelleKaputt{};
    return (daten_[static_cast<std::size_t>(pos)] << 8) | daten_[static_cast<std::size_t>(pos) + 1];
  }
  int S16(std::int64_t pos) const { return static_cast<std::int16_t>(U16(pos)); }
  std::int64_t U32(std::int64_t pos) const { return (std::int64_t{U16(pos)} << 16) | U16(pos + 2); }
  void Pruefe(std::int64_t pos, std::int64_t laenge) const {
    if (pos < 0 || laenge < 0 || pos + laenge > static_cast<std::int64_t>(daten_.size()))
      throw TabelleKaputt{};
  }

  // -1: nicht abgedeckt.
  int CoverageIndex(std::int64_t pos, int glyph) const { return CoverageIndexIn(daten_, pos, glyph); }
  int ClassOf(std::int64_t pos, int glyph) const;
  int ClassOfInBytes(std::int64_t pos, int glyph) const;

  // Zählt Arbeit gegen das Budget des Aufrufs; false, wenn es verbraucht ist.
  bool Zahle() noexcept {
    if (budget_ <= 0)
      return false;
    --budget_;
    return true;
  }
  // Das Budget eines Aufrufs; mit einem Absatzbudget höchstens dessen Rest, und was der Aufruf
  // verbraucht, geht davon ab (BudgetZurueck).
  void SetzeBudget(std::size_t glyphen, std::int64_t* absatz) noexcept {
    budget_ = Budget(glyphen);
    if (absatz)
      budget_ = std::max<std::int64_t>(0, std::min(budget_, *absatz));
    absatz_ = absatz;
    anfangsBudget_ = budget_;
    budgetOffen_ = true;
  }
  void BudgetZurueck() noexcept {
    if (!budgetOffen_)
      return;
    budgetOffen_ = false;
    verbraucht_ = anfangsBudget_ - budget_;
    erschoepft_ = budget_ <= 0;
    if (absatz_)
      *absatz_ -= verbraucht_;
    absatz_ = nullptr;
  }

  // Die nächste (richtung 1) oder vorige (-1) Glyphe nach pos, die das Lookup nicht überspringt;
  // -1 am Rand.
  int Nachbar(int pos, int richtung, const Lookup& l) const noexcept {
    const int n = static_cast<int>(glyphen_.size());
    for (int i = pos + richtung; i >= 0 && i < n; i += richtung)
      if (!Ignoriert(glyphen_[static_cast<std::size_t>(i)], l))
        return i;
    return -1;
  }

  // Verkettete Kontexte (Formate 1 bis 3) über glyphen_: gibt zurück, um wie viele Stellen der
  // äußere Gang weiterrückt (0: keine Regel passt). Die Datensätze der passenden Regel wendet
  // WendeAn an.
  int ApplyChainContext(const Lookup& l, std::int64_t teil, int pos);
  // Kontexte ohne Kette (Formate 1 bis 3): dieselben Schritte ohne Rück- und Vorschau.
  int ApplyContext(const Lookup& l, std::int64_t teil, int pos);
  // Wendet das Lookup an genau einer Stelle an: seine Teiltabellen der Reihe nach, bis eine
  // greift; Rückgabe wie eine Teiltabelle (um wie viel der Gang weiterrückt, 0: keine).
  int WendeAn(int lookup, int pos);
  // Geht mit dem Lookup über alle Stellen, höchstens grenze Schritte, bis das Budget verbraucht
  // ist; false, wenn es nirgends griff.
  bool GeheLookup(int lookup, std::int64_t grenze);
  // Die Masken der Glyphen des Aufrufs neu (nach Ersetzungen).
  void SetzeTextMasken() noexcept;
  // Darf der äußere Gang eines Lookups an dieser Stelle ansetzen? (Glyphenmaske des Aufrufs; nur die
  // GSUB-Maschine setzt eine)
  bool DarfAnsetzen(int pos) const noexcept {
    return hier_.empty() || hier_[static_cast<std::size_t>(pos)] != 0;
  }
  // Eine Teiltabelle an einer Stelle; eine unlesbare wirkt nicht (0).
  virtual int ApplySubtable(const Lookup& l, std::int64_t teil, int pos) = 0;

  std::vector<std::uint8_t> daten_;  // die GSUB- oder GPOS-Tabelle
  std::vector<int> glyphen_;         // die Glyphen des laufenden Aufrufs
  std::vector<std::uint8_t> hier_;   // je Glyphe, ob die Merkmale an ihr ansetzen (leer: überall)
  std::vector<Lookup> lookups_;
  int tiefe_ = 0;
  std::int64_t budget_ = 0;
  std::int64_t anfangsBudget_ = 0;
  std::int64_t* absatz_ = nullptr;
  std::int64_t verbraucht_ = 0;
  bool erschoepft_ = false;
  bool budgetOffen_ = false;

 private:
  struct Merkmal {
    std::string tag;
    std::vector<int> lookups;
  };
  struct Skript {
    std::string tag;
    int pflicht = -1;           // Index in merkmale_, oder -1
    std::vector<int> merkmale;  // Indizes in merkmale_
  };
  struct Filter {
    bool alle = true;
    int erste = 0;
    std::vector<std::uint64_t> bits;
    // Je ein Bit für g % 64 und (g / 64) % 64 jeder Glyphe: trifft keines die Masken des Texts,
    // greift das Lookup nirgends.
    std::uint64_t maske1 = ~std::uint64_t{0}, maske2 = ~std::uint64_t{0};
  };
  std::uint64_t textMaske1_ = 0, textMaske2_ = 0;
  struct Gemerkt {
    Script skript;
    std::vector<std::uint64_t> tags;  // je Tag Länge und die ersten vier Zeichen
    std::vector<int> lookups;
    std::uint64_t streuwert = 0;  // aus Skript und tags, damit der Vergleich selten nötig ist
  };
  std::vector<std::uint64_t> schluessel_;  // Arbeitsfeld von LookupsFuer
  // Anfragen mit einem Tag (die indischen Former fragen je Silbe jedes Merkmal einzeln): Skript und
  // Schlüssel des Tags → Eintrag in gemerkt_, ohne Streuwert und Tabelle.
  struct Einzeln {
    std::uint64_t tag = 0;  // 0: frei
    Script skript{};
    std::size_t eintrag = 0;
  };
  std::array<Einzeln, 256> einzeln_{};  // nach Streuwert von Tag und Skript, zwei Plätze je Wert
  std::unordered_map<std::uint64_t, std::size_t> gemerktIndex_;  // Streuwert → Eintrag in gemerkt_

  // Prüft eine Folge von Glyphen, Klassen oder Coverages vorwärts oder rückwärts ab pos;
  // treffer bekommt die Stellen (nur vorwärts gebraucht).
  enum class Art { Glyphen, Klassen, Coverages };
  bool Passt(Art art, std::int64_t liste, int anzahl, std::int64_t basis, std::int64_t klassen, int pos,
             int richtung, const Lookup& l, std::vector<int>* treffer) const;
  int WendeDatensaetzeAn(std::int64_t datensaetze, int anzahl, std::vector<int>& treffer);
  static int CoverageIndexIn(const std::vector<std::uint8_t>& d, std::int64_t pos, int glyph);
  void LiesGdef(const fonts::TrueTypeFont& font);
  void LiesKlassen(std::int64_t pos, std::vector<std::uint8_t>& ziel) const;
  void BaueFilter();
  const Skript* WaehleSkript(Script skript) const;

  std::vector<Merkmal> merkmale_;
  std::vector<Skript> skripte_;
  std::vector<Filter> filter_;
  std::vector<std::uint8_t> gdef_;
  std::vector<std::uint8_t> klassen_;      // Glyphenklasse je Glyphe
  std::vector<std::uint8_t> markKlassen_;  // Markenanbindungsklasse je Glyphe
  std::vector<std::int64_t> markMengen_;   // Coverage-Offsets in gdef_
  std::vector<Gemerkt> gemerkt_;

  struct Dicht {
    std::int64_t pos = -1;
    bool gueltig = false;  // false: in den Bytes suchen
    int erste = 0;
    std::vector<std::uint16_t> klassen;
  };
  static constexpr std::size_t kDichtPlaetze = 64;
  static constexpr std::int64_t kMaxDichtEintraege = 1 << 21;
  Dicht BaueDicht(std::int64_t pos) const;
  mutable std::unordered_map<std::int64_t, Dicht> dicht_;
  mutable Dicht* dichtPlatz_[kDichtPlaetze] = {};
  mutable std::int64_t dichtEintraege_ = 0;

 protected:
  // Coverage einer Markenmenge; für die Prüfung im Lookup-Flag.
  bool InMarkenmenge(int menge, int glyph) const noexcept;
  int MarkKlasse(int glyph) const noexcept {
    return glyph >= 0 && static_cast<std::size_t>(glyph) < markKlassen_.size() ? markKlassen_[glyph] : 0;
  }
  // Die erste Coverage, an der eine Teiltabelle greift (für den Vorfilter); wirft für Typen, die
  // nie greifen.
  std::int64_t ErsteCoverage(int typ, std::int64_t teil) const;
  unsigned einfacheTypen_ = 0;
  int kontextTyp_ = 0;
  int kettenTyp_ = 0;
};

}  // namespace velmor::text
