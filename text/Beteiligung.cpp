#include "text/Beteiligung.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/GlyphKerning.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::text {

namespace {

using fonts::TabellenLeser;

// Ein Format, das die Prüfung nicht kennt, oder eine Teiltabelle, die mehr verlangt als sie hält:
// die Glyphe gilt als beteiligt.
struct Unsicher {};

class Pruefung {
 public:
  Pruefung(fonts::ByteSpan tabelle, bool gpos, int glyph)
      : l_(tabelle, Beteiligung::kMaxEintraege), gpos_(gpos), g_(glyph) {}

  // Wahr, wenn kein Lookup der Merkmale, die ein Weg des Formers anwenden kann (samt jedem
  // Pflichtmerkmal eines Sprachsystems und jedem aus einem Kontext gerufenen Lookup), die Glyphe
  // berührt. Mit Merkmalsvarianten zählen alle Lookups.
  bool Unbeteiligt() {
    if (l_.U16(0) != 1)
      throw Unsicher{};
    const std::int64_t liste = l_.U16(8);
    if (liste == 0)
      return true;
    const int anzahl = l_.U16(liste);
    l_.Verbrauche(anzahl);
    gesehen_.assign(static_cast<std::size_t>(anzahl), false);
    if (l_.U16(2) >= 1 && l_.U32(10) != 0) {
      for (int i = 0; i < anzahl; ++i)
        Rufe(i);
    } else {
      Merkmale();
    }
    while (!offen_.empty()) {
      const int i = offen_.back();
      offen_.pop_back();
      const std::int64_t lookup = liste + l_.U16(liste + 2 + 2 * i);
      const int typ = l_.U16(lookup);
      const int teile = l_.U16(lookup + 4);
      l_.Verbrauche(teile);
      for (int k = 0; k < teile; ++k)
        if (!Teil(typ, lookup + l_.U16(lookup + 6 + 2 * k), false))
          return false;
    }
    return true;
  }

 private:
  // Die Merkmale der Wege (allgemein, hebräisch, arabisch, Spiegelformen) und die Pflichtmerkmale.
  void Merkmale() {
    static constexpr std::string_view kGsub[] = {"ccmp", "locl", "rlig", "calt", "rclt", "liga", "clig",
                                                 "mset", "isol", "init", "medi", "fina", "rtlm"};
    static constexpr std::string_view kGpos[] = {"kern", "mark", "mkmk", "curs", "dist", "abvm", "blwm"};
    const std::int64_t merkmale = l_.U16(6);
    if (merkmale == 0)
      return;
    const int anzahl = l_.U16(merkmale);
    l_.Verbrauche(anzahl);
    std::vector<bool> gewaehlt(static_cast<std::size_t>(anzahl), false);
    for (int i = 0; i < anzahl; ++i) {
      const std::string tag = l_.Tag(merkmale + 2 + 6 * i);
      for (std::string_view t : gpos_ ? std::span<const std::string_view>(kGpos) : std::span(kGsub))
        if (tag == t)
          gewaehlt[static_cast<std::size_t>(i)] = true;
    }
    if (const std::int64_t skripte = l_.U16(4); skripte != 0) {
      const int n = l_.U16(skripte);
      l_.Verbrauche(n);
      const auto pflicht = [&](std::int64_t sprache) {
        const int index = l_.U16(sprache + 2);
        if (index != 0xFFFF && index < anzahl)
          gewaehlt[static_cast<std::size_t>(index)] = true;
      };
      for (int i = 0; i < n; ++i) {
        const std::int64_t skript = skripte + l_.U16(skripte + 2 + 6 * i + 4);
        if (const int standard = l_.U16(skript); standard != 0)
          pflicht(skript + standard);
        const int sprachen = l_.U16(skript + 2);
        l_.Verbrauche(sprachen);
        for (int k = 0; k < sprachen; ++k)
          pflicht(skript + l_.U16(skript + 4 + 6 * k + 4));
      }
    }
    for (int i = 0; i < anzahl; ++i) {
      if (!gewaehlt[static_cast<std::size_t>(i)])
        continue;
      const std::int64_t merkmal = merkmale + l_.U16(merkmale + 2 + 6 * i + 4);
      const int n = l_.U16(merkmal + 2);
      l_.Verbrauche(n);
      for (int k = 0; k < n; ++k)
        Rufe(l_.U16(merkmal + 4 + 2 * k));
    }
  }

  // Nimmt ein Lookup in die Prüfung auf (jedes einmal); Indizes jenseits der Liste wirken nicht.
  void Rufe(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= gesehen_.size() ||
        gesehen_[static_cast<std::size_t>(index)])
      return;
    gesehen_[static_cast<std::size_t>(index)] = true;
    offen_.push_back(index);
  }

  // Die Datensätze (Folgeindex, Lookup) ab pos: die gerufenen Lookups kommen in die Prüfung.
  void Datensaetze(std::int64_t pos, int anzahl) {
    l_.Verbrauche(anzahl);
    for (int i = 0; i < anzahl; ++i)
      Rufe(l_.U16(pos + 4 * i + 2));
  }

  // Die Coverage bei pos; ein unbekanntes Format deckt alles.
  bool Deckt(std::int64_t pos) {
    const int format = l_.U16(pos);
    const int n = l_.U16(pos + 2);
    l_.Verbrauche(n + 1);
    if (format == 1) {
      for (int i = 0; i < n; ++i)
        if (l_.U16(pos + 4 + 2 * i) == g_)
          return true;
      return false;
    }
    if (format == 2) {
      for (int i = 0; i < n; ++i) {
        const std::int64_t r = pos + 4 + 6 * i;
        if (l_.U16(r) <= g_ && g_ <= l_.U16(r + 2))
          return true;
      }
      return false;
    }
    throw Unsicher{};
  }

  // Die Klasse der Glyphe in der ClassDef bei pos (Offset 0: keine Tabelle, alles Klasse 0).
  // Widersprechen sich überlappende Bereiche, ist sie unsicher.
  int Klasse(std::int64_t basis, int offset) {
    if (offset == 0)
      return 0;
    const std::int64_t pos = basis + offset;
    const int format = l_.U16(pos);
    if (format == 1) {
      l_.Verbrauche(1);
      const int start = l_.U16(pos + 2), n = l_.U16(pos + 4);
      return g_ >= start && g_ < start + n ? l_.U16(pos + 6 + 2 * (g_ - start)) : 0;
    }
    if (format == 2) {
      const int n = l_.U16(pos + 2);
      l_.Verbrauche(n + 1);
      int klasse = -1;
      for (int i = 0; i < n; ++i) {
        const std::int64_t r = pos + 4 + 6 * i;
        if (l_.U16(r) <= g_ && g_ <= l_.U16(r + 2)) {
          const int k = l_.U16(r + 4);
          if (klasse >= 0 && klasse != k)
            throw Unsicher{};
          klasse = k;
        }
      }
      return klasse < 0 ? 0 : klasse;
    }
    throw Unsicher{};
  }

  // Kommt der Wert in den anzahl Einträgen ab pos vor?
  bool Kommt(std::int64_t pos, int anzahl, int wert) {
    l_.Verbrauche(anzahl);
    for (int i = 0; i < anzahl; ++i)
      if (l_.U16(pos + 2 * i) == wert)
        return true;
    return false;
  }

  // Deckt eine der anzahl Coverages, deren Offsets ab pos stehen (relativ zu basis)?
  bool DecktEine(std::int64_t basis, std::int64_t pos, int anzahl) {
    l_.Verbrauche(anzahl);
    for (int i = 0; i < anzahl; ++i)
      if (Deckt(basis + l_.U16(pos + 2 * i)))
        return true;
    return false;
  }

  // Ruft regel(Position) für jede Regel jedes Regelsatzes ab pos (anzahl Offsets relativ zu t).
  template <typename F>
  bool JedeRegel(std::int64_t t, std::int64_t pos, int anzahl, F&& regel) {
    l_.Verbrauche(anzahl);
    for (int i = 0; i < anzahl; ++i) {
      const int offset = l_.U16(pos + 2 * i);
      if (offset == 0)
        continue;
      const std::int64_t satz = t + offset;
      const int regeln = l_.U16(satz);
      l_.Verbrauche(regeln);
      for (int k = 0; k < regeln; ++k)
        if (!regel(satz + l_.U16(satz + 2 + 2 * k)))
          return false;
    }
    return true;
  }

  // Kontexte ohne Kette (GSUB 5, GPOS 7).
  bool Kontext(std::int64_t t) {
    const int format = l_.U16(t);
    if (format == 3) {
      const int n = l_.U16(t + 2);
      Datensaetze(t + 6 + 2 * n, l_.U16(t + 4));
      return !DecktEine(t, t + 6, n);
    }
    if (format != 1 && format != 2)
      throw Unsicher{};
    if (Deckt(t + l_.U16(t + 2)))
      return false;
    // Format 1 nennt Glyphen, Format 2 Klassen nach der ClassDef der Eingabe.
    const int wert = format == 1 ? g_ : Klasse(t, l_.U16(t + 4));
    const std::int64_t saetze = format == 1 ? t + 4 : t + 6;
    return JedeRegel(t, saetze + 2, l_.U16(saetze), [&](std::int64_t r) {
      const int n = l_.U16(r);
      Datensaetze(r + 4 + 2 * std::max(n - 1, 0), l_.U16(r + 2));
      return n < 1 || !Kommt(r + 4, n - 1, wert);
    });
  }

  // Verkettete Kontexte (GSUB 6, GPOS 8).
  bool Kette(std::int64_t t) {
    const int format = l_.U16(t);
    if (format == 3) {
      std::int64_t p = t + 2;
      for (int teil = 0; teil < 3; ++teil) {
        const int n = l_.U16(p);
        if (DecktEine(t, p + 2, n))
          return false;
        p += 2 + 2 * n;
      }
      Datensaetze(p + 2, l_.U16(p));
      return true;
    }
    if (format != 1 && format != 2)
      throw Unsicher{};
    if (Deckt(t + l_.U16(t + 2)))
      return false;
    int rueck = g_, ein = g_, vor = g_;
    if (format == 2) {
      rueck = Klasse(t, l_.U16(t + 4));
      ein = Klasse(t, l_.U16(t + 6));
      vor = Klasse(t, l_.U16(t + 8));
    }
    const std::int64_t saetze = format == 1 ? t + 4 : t + 10;
    return JedeRegel(t, saetze + 2, l_.U16(saetze), [&](std::int64_t r) {
      const int nr = l_.U16(r);
      if (Kommt(r + 2, nr, rueck))
        return false;
      const std::int64_t e = r + 2 + 2 * nr;
      const int ne = l_.U16(e);
      if (ne >= 1 && Kommt(e + 2, ne - 1, ein))
        return false;
      const std::int64_t v = e + 2 + 2 * std::max(ne - 1, 0);
      const int nv = l_.U16(v);
      Datensaetze(v + 4 + 2 * nv, l_.U16(v + 2 + 2 * nv));
      return !Kommt(v + 2, nv, vor);
    });
  }

  static int WerteGroesse(int format) {
    if (format & ~0xFF)
      throw Unsicher{};
    return 2 * std::popcount(static_cast<unsigned>(format));
  }

  // Paare (GPOS 2): als erste Glyphe über die Coverage, als zweite über die Paarsätze oder die
  // Spalte ihrer Klasse, in der jede Zeile (auch die der Klasse 0) einen Wert haben kann.
  bool Paare(std::int64_t t) {
    const int format = l_.U16(t);
    if (format != 1 && format != 2)
      throw Unsicher{};
    if (Deckt(t + l_.U16(t + 2)))
      return false;
    const int groesse = WerteGroesse(l_.U16(t + 4)) + WerteGroesse(l_.U16(t + 6));
    if (format == 1) {
      const int saetze = l_.U16(t + 8);
      l_.Verbrauche(saetze);
      for (int i = 0; i < saetze; ++i) {
        const std::int64_t satz = t + l_.U16(t + 10 + 2 * i);
        const int n = l_.U16(satz);
        l_.Verbrauche(n);
        for (int k = 0; k < n; ++k)
          if (l_.U16(satz + 2 + k * (2 + groesse)) == g_)
            return false;
      }
      return true;
    }
    const int klasse2 = Klasse(t, l_.U16(t + 10));
    const int zeilen = l_.U16(t + 12), spalten = l_.U16(t + 14);
    if (klasse2 >= spalten)
      throw Unsicher{};
    l_.Verbrauche(zeilen);
    for (int z = 0; z < zeilen; ++z) {
      const std::int64_t zelle = t + 16 + (static_cast<std::int64_t>(z) * spalten + klasse2) * groesse;
      for (int b = 0; b < groesse; b += 2)
        if (l_.U16(zelle + b) != 0)
          return false;
    }
    return true;
  }

  // Wahr, wenn die Teiltabelle die Glyphe nicht berührt.
  bool Teil(int typ, std::int64_t t, bool erweitert) {
    const int erweiterung = gpos_ ? 9 : 7;
    if (typ == erweiterung) {
      if (erweitert || l_.U16(t) != 1)
        throw Unsicher{};
      return Teil(l_.U16(t + 2), t + l_.U32(t + 4), true);
    }
    if (gpos_) {
      switch (typ) {
        case 1:
        case 3:
          return !Deckt(t + l_.U16(t + 2));
        case 2:
          return Paare(t);
        case 4:
        case 5:
        case 6:
          return !Deckt(t + l_.U16(t + 2)) && !Deckt(t + l_.U16(t + 4));
        case 7:
          return Kontext(t);
        case 8:
          return Kette(t);
        default:
          throw Unsicher{};
      }
    }
    switch (typ) {
      case 1:
      case 2:
      case 3:
        return !Deckt(t + l_.U16(t + 2));
      case 4: {
        if (Deckt(t + l_.U16(t + 2)))
          return false;
        // Bestandteile nach der ersten Glyphe.
        return JedeRegel(t, t + 6, l_.U16(t + 4), [&](std::int64_t lig) {
          const int n = l_.U16(lig + 2);
          return n < 1 || !Kommt(lig + 4, n - 1, g_);
        });
      }
      case 5:
        return Kontext(t);
      case 6:
        return Kette(t);
      case 8: {
        if (Deckt(t + l_.U16(t + 2)))
          return false;
        const int nr = l_.U16(t + 4);
        if (DecktEine(t, t + 6, nr))
          return false;
        const std::int64_t v = t + 6 + 2 * nr;
        return !DecktEine(t, v + 2, l_.U16(v));
      }
      default:
        throw Unsicher{};
    }
  }

  TabellenLeser l_;
  bool gpos_;
  int g_;
  std::vector<bool> gesehen_;
  std::vector<int> offen_;
};

}  // namespace

bool Beteiligung::UnbeteiligtIn(const fonts::TrueTypeFont& font, bool gpos, int glyph) noexcept {
  fonts::TableEntry e;
  if (!font.TryGetTable(gpos ? "GPOS" : "GSUB", e))
    return true;
  if (!fonts::LiegtInnen(font.Bytes(), e.Offset, e.Length))
    return false;
  try {
    Pruefung p(font.Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length)),
               gpos, glyph);
    return p.Unbeteiligt();
  } catch (...) {
    return false;
  }
}

bool Beteiligung::Unbeteiligt(const fonts::TrueTypeFont& font, int glyph) noexcept {
  if (glyph < 0 || glyph >= font.GlyphCount() || !UnbeteiligtIn(font, false, glyph) ||
      !UnbeteiligtIn(font, true, glyph))
    return false;
  // Die Unterschneidung ohne GPOS-Maschine: Paare und Klassentabellen aus GPOS und kern, in
  // beiden Rollen gegen jede Glyphe.
  try {
    if (const fonts::GlyphKerning* kern = font.Kerning())
      for (int x = 0; x < font.GlyphCount(); ++x)
        if (kern->Between(x, glyph) != 0 || kern->Between(glyph, x) != 0)
          return false;
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace velmor::text
