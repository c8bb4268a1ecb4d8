// Lesen der Paaranpassungen. GPOS: FeatureList (Kopf + 6) und LookupList (Kopf + 8); Version und
// ScriptList bleiben ungelesen. PairPos Format 1 (Paarmengen je Coverage-Glyphe) und Format 2
// (ClassDef1 × ClassDef2). Nur der x-Vorschub des ersten ValueRecords zählt; er liegt hinter
// xPlacement und yPlacement, soweit vorhanden. kern: Kopf mit 16-Bit-Anzahl, Teiltabellen Format 0
// mit gesetztem Horizontal-Bit; die 32-Bit-Kopfform ergibt so keine Teiltabellen.

#include "fonts/GlyphKerning.h"

#include <bit>
#include <utility>

#include "fonts/LayoutTabellen.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::fonts {

namespace {

// Both glyphs must lie in 0..0xFFFF, otherwise different pairs would share a key. First 3 and
// second 5 give 0x00030005.
std::uint32_t Schluessel(int first, int second) {
  return (static_cast<std::uint32_t>(first) << 16) | static_cast<std::uint32_t>(second);
}

bool IstGlyphe(int g) {
  return g >= 0 && g <= 0xFFFF;
}

}  // namespace

std::shared_ptr<const GlyphKerning> GlyphKerning::Build(const TrueTypeFont& font) {
  auto kerning = std::make_shared<GlyphKerning>();
  TabellenLeser leser(font.Bytes(), kMaxEintraege);
  TableEntry e;
  bool weiter = true;
  if (font.TryGetTable("GPOS", e) && e.Offset >= 0) {
    try {
      kerning->LiesGpos(leser, e.Offset);
    } catch (const LesenBeendet&) {
      // Pairs and classes read before the exception are kept, but kern is no longer read.
      weiter = false;
    }
  }
  if (weiter && font.TryGetTable("kern", e) && e.Offset >= 0) {
    try {
      kerning->LiesKern(leser, e.Offset);
    } catch (const LesenBeendet&) {
    }
  }
  if (!kerning->HasAny())
    return nullptr;
  // klassen_ and suche_ run in parallel, one entry each per format 2 subtable. Every first glyph
  // gets a direct pointer to its matrix row, or null if it isn't covered, its class is out of
  // range or there is no matrix. klasse1 serves only this step.
  for (std::size_t i = 0; i < kerning->klassen_.size(); ++i) {
    Suche& s = kerning->suche_[i];
    const auto& werte = kerning->klassen_[i].Values;
    s.zeileJeErste.assign(s.klasse1.size(), nullptr);
    for (std::size_t g = 0; g < s.klasse1.size(); ++g)
      if (s.klasse1[g] >= 0 && !werte.empty())
        s.zeileJeErste[g] = werte[static_cast<std::size_t>(s.klasse1[g])].data();
    s.klasse1 = {};
  }
  return kerning;
}

void GlyphKerning::LiesGpos(TabellenLeser& leser, std::int64_t tabelle) {
  FuerJedeTeiltabelle(leser, tabelle, {"kern"}, [&](int typ, std::int64_t teil) {
    // Lookup type 2 is pair adjustment; other types are passed over.
    if (typ == 2)
      LiesPaarTabelle(leser, teil);
  });
}

void GlyphKerning::LiesPaarTabelle(TabellenLeser& leser, std::int64_t pos) {
  const int format = leser.U16(pos);
  if (format != 1 && format != 2)
    return;
  const int format1 = leser.U16(pos + 4);
  const int format2 = leser.U16(pos + 6);
  // Each set format bit stands for one 16-bit field. Formats 0x0005 and 0 give a record of 4
  // bytes, with the advance at offset 2 behind xPlacement.
  const std::int64_t satz =
      2 * (std::popcount(static_cast<unsigned>(format1)) + std::popcount(static_cast<unsigned>(format2)));
  const bool hatVorschub = (format1 & 0x0004) != 0;
  const std::int64_t vorschub = 2 * std::popcount(static_cast<unsigned>(format1 & 0x0003));
  const std::vector<int> coverage = LiesCoverage(leser, pos + leser.U16(pos + 2));

  if (format == 1) {
    const int mengen = leser.U16(pos + 8);
    // Pair set i belongs to coverage glyph i, so sets without a coverage entry have no first glyph
    // and are left out.
    for (int i = 0; i < mengen && i < static_cast<int>(coverage.size()); ++i) {
      const std::int64_t menge = pos + leser.U16(pos + 10 + 2 * static_cast<std::int64_t>(i));
      const int paare = leser.U16(menge);
      // The extra 1 charges empty sets too, so a long list of them isn't free.
      leser.Verbrauche(1 + paare);
      for (int j = 0; j < paare; ++j) {
        // Each pair holds the second glyph and then the value records. With satz = 4 and vorschub
        // = 2, pair 2 starts at menge + 14 and its advance lies at menge + 18.
        const std::int64_t p = menge + 2 + (2 + satz) * j;
        const int zweite = leser.U16(p);
        const int wert = hatVorschub ? leser.S16(p + 2 + vorschub) : 0;
        // Zero marks a free slot in the pair table and can't be stored, so a zero here doesn't
        // remove an earlier value either. Among nonzero values the last one read wins.
        if (wert != 0)
          Setze(coverage[i], zweite, wert, true);
      }
    }
    return;
  }

  ClassPairs k;
  k.Coverage.insert(coverage.begin(), coverage.end());
  k.Class1 = LiesClassDef(leser, pos + leser.U16(pos + 8));
  k.Class2 = LiesClassDef(leser, pos + leser.U16(pos + 10));
  k.Class1Count = leser.U16(pos + 12);
  k.Class2Count = leser.U16(pos + 14);
  const std::int64_t zellen = std::int64_t{k.Class1Count} * k.Class2Count;
  // With satz 0 the matrix takes no bytes, so the file size would put no limit on the cell count;
  // Values then stays empty.
  if (satz > 0) {
    // Die ganze Matrix muss in der Datei stehen, bevor Speicher für sie angelegt wird.
    leser.Pruefe(pos + 16, zellen * satz);
    leser.Verbrauche(zellen);
    k.Values.assign(static_cast<std::size_t>(k.Class1Count),
                    std::vector<std::int16_t>(static_cast<std::size_t>(k.Class2Count), 0));
    if (hatVorschub)
      for (int a = 0; a < k.Class1Count; ++a)
        for (int b = 0; b < k.Class2Count; ++b)
          k.Values[a][b] = static_cast<std::int16_t>(
              leser.S16(pos + 16 + (std::int64_t{a} * k.Class2Count + b) * satz + vorschub));
  }

  // Für Between: Klassen als dichte Felder, deren Werte schon geprüft sind. Die Zeilenzeiger kommen
  // erst am Ende von Build, wenn klassen_ nicht mehr wächst.
  Suche s;
  int groesste1 = -1, groesste2 = -1;
  if (!k.Coverage.empty())
    groesste1 = *k.Coverage.rbegin();
  if (!k.Class2.empty())
    groesste2 = std::min(k.Class2.rbegin()->first, 0xFFFF);
  // The sum is exactly the number of entries in the two dense fields below, charged before they
  // are allocated. An empty coverage or class map gives -1 and thus a field of length 0.
  leser.Verbrauche(groesste1 + groesste2 + 2);
  // A class outside the matrix becomes -1, which lets Between index a row without checking the
  // width.
  const auto gueltig = [](int klasse, int anzahl) { return klasse < anzahl ? klasse : -1; };
  s.klasse1.assign(static_cast<std::size_t>(groesste1 + 1), -1);
  for (int g : k.Coverage) {
    const auto it = k.Class1.find(g);
    // A covered glyph without an entry in Class1 has class 0. Glyphs that aren't covered keep -1.
    s.klasse1[g] = gueltig(it == k.Class1.end() ? 0 : it->second, k.Class1Count);
  }
  s.klasse2.assign(static_cast<std::size_t>(groesste2 + 1), gueltig(0, k.Class2Count));
  for (const auto& [g, klasse] : k.Class2)
    if (g <= 0xFFFF)
      s.klasse2[g] = gueltig(klasse, k.Class2Count);
  // Class for second glyphs beyond the end of klasse2, which have no entry in Class2.
  s.klasse0 = gueltig(0, k.Class2Count);
  klassen_.push_back(std::move(k));
  suche_.push_back(std::move(s));
}

void GlyphKerning::LiesKern(TabellenLeser& leser, std::int64_t tabelle) {
  const int teile = leser.U16(tabelle + 2);
  std::int64_t pos = tabelle + 4;
  for (int t = 0; t < teile; ++t) {
    leser.Verbrauche(1);
    const int laenge = leser.U16(pos + 2);
    const int coverage = leser.U16(pos + 4);
    // The high byte of coverage is the format, bit 0 means horizontal.
    if ((coverage >> 8) == 0 && (coverage & 1) != 0) {
      const int paare = leser.U16(pos + 6);
      leser.Verbrauche(paare);
      for (int i = 0; i < paare; ++i) {
        // The pairs follow 14 bytes after the subtable start, 6 bytes each: first glyph, second
        // glyph, value.
        const std::int64_t p = pos + 14 + 6 * static_cast<std::int64_t>(i);
        const int wert = leser.S16(p + 4);
        // Without replacing: a pair already set by GPOS or by an earlier kern pair keeps its
        // value.
        if (wert != 0)
          Setze(leser.U16(p), leser.U16(p + 2), wert, false);
      }
    }
    // A length of 0 would leave pos on the same subtable, so the step is then the 6 bytes of its
    // header.
    pos += laenge == 0 ? 6 : laenge;
  }
}

// ---- Paartabelle: offene Adressierung, höchstens zu einem Viertel belegt, damit ein Fehlgriff
// (das häufigste Nachschlagen) nach ein, zwei Plätzen endet; Schlüssel erste << 16 | zweite ----

const GlyphKerning::Eintrag* GlyphKerning::Platz(std::uint32_t schluessel) const noexcept {
  // Die oberen Bits des Produkts: die unteren hingen nur von der zweiten Glyphe ab.
  const std::size_t maske = feld_.size() - 1;
  // feld_ must hold exactly 2^stellen_ entries, since the shift yields stellen_ bits and maske
  // wraps the probing. The search ends only because free slots remain, which Setze ensures. The
  // result is the pair's slot or a free one with wert 0.
  std::size_t i = static_cast<std::size_t>((schluessel * 0x9E3779B97F4A7C15ull) >> (64 - stellen_));
  while (feld_[i].wert != 0 && feld_[i].schluessel != schluessel)
    i = (i + 1) & maske;
  return &feld_[i];
}

GlyphKerning::Eintrag* GlyphKerning::Platz(std::uint32_t schluessel) noexcept {
  return const_cast<Eintrag*>(std::as_const(*this).Platz(schluessel));
}

void GlyphKerning::Wachse() {
  std::vector<Eintrag> alt(feld_.size() * 2);
  alt.swap(feld_);
  // Must rise before the entries are put back, because Platz derives the slot from it and every
  // entry may move.
  ++stellen_;
  for (const Eintrag& e : alt)
    if (e.wert != 0)
      *Platz(e.schluessel) = e;
}

// wert must not be 0, or the slot would still count as free while paare_ rises.
void GlyphKerning::Setze(int first, int second, int wert, bool ersetze) {
  Eintrag* e = Platz(Schluessel(first, second));
  if (e->wert != 0) {
    if (ersetze)
      e->wert = wert;
    return;
  }
  *e = Eintrag{Schluessel(first, second), wert};
  if (hatPaare_.size() <= static_cast<std::size_t>(first))
    hatPaare_.resize(static_cast<std::size_t>(first) + 1, 0);
  hatPaare_[first] = 1;
  // Growth comes last because it invalidates e. With 16 slots, the fifth pair (20 > 16) doubles
  // the table to 32.
  if (++paare_ * 4 > feld_.size())
    Wachse();
}

int GlyphKerning::PairValue(int first, int second) const noexcept {
  // hatPaare_ answers for first glyphs without any pair, which saves the table lookup.
  if (!IstGlyphe(first) || !IstGlyphe(second) || static_cast<std::size_t>(first) >= hatPaare_.size() ||
      !hatPaare_[first])
    return 0;
  return Platz(Schluessel(first, second))->wert;
}

int GlyphKerning::Between(int first, int second) const noexcept {
  if (!IstGlyphe(first) || !IstGlyphe(second))
    return 0;
  // A single pair takes precedence over the classes. Among the class tables the first nonzero
  // value counts; a zero cell lets the search go on to the next table.
  if (const int wert = PairValue(first, second); wert != 0)
    return wert;
  for (const Suche& s : suche_) {
    if (static_cast<std::size_t>(first) >= s.zeileJeErste.size())
      continue;
    const std::int16_t* zeile = s.zeileJeErste[first];
    const int klasse2 = static_cast<std::size_t>(second) < s.klasse2.size() ? s.klasse2[second] : s.klasse0;
    if (!zeile || klasse2 < 0)
      continue;
    if (const int wert = zeile[klasse2]; wert != 0)
      return wert;
  }
  return 0;
}

std::ostream& operator<<(std::ostream& aus, const GlyphKerning::ClassPairs& k) {
  aus << "ClassPairs { Coverage = ";
  SchreibeFolge(aus, k.Coverage);
  aus << ", Class1 = ";
  SchreibeZuordnung(aus, k.Class1);
  aus << ", Class2 = ";
  SchreibeZuordnung(aus, k.Class2);
  aus << ", Class1Count = " << k.Class1Count << ", Class2Count = " << k.Class2Count << ", Values = [";
  for (std::size_t a = 0; a < k.Values.size(); ++a) {
    aus << (a ? ", " : "");
    SchreibeFolge(aus, k.Values[a]);
  }
  return aus << "] }";
}

}  // namespace velmor::fonts
