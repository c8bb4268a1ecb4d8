#include "text/GposEngine.h"

#include <algorithm>
#include <cstdint>

#include "fonts/TrueTypeFont.h"

namespace velmor::text {

namespace {

// Feindliche Schriften können einen Wert oft verschieben; er bleibt im Bereich statt überzulaufen.
void Addiere(std::int32_t& ziel, std::int64_t wert) noexcept {
  const std::int64_t s = std::int64_t{ziel} + wert;
  ziel = static_cast<std::int32_t>(std::clamp<std::int64_t>(s, INT32_MIN / 2, INT32_MAX / 2));
}

}  // namespace

std::unique_ptr<GposEngine> GposEngine::Build(const fonts::TrueTypeFont& font) {
  std::unique_ptr<GposEngine> motor(new GposEngine());
  if (!motor->Lies(font, "GPOS", 9, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6), 7,
                   8))
    return nullptr;
  return motor;
}

std::vector<ShapedGlyph> GposEngine::Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                           std::span<const std::string_view> tags, Script skript,
                                           std::int64_t* budget, std::span<const int> bestandteile,
                                           std::span<const std::uint8_t> marken) {
  rtl_ = rightToLeft;
  marken_ = HatGlyphenklassen() || marken.size() != glyphs.size() ? std::span<const std::uint8_t>{} : marken;
  bestandteile_ = bestandteile.size() == glyphs.size() ? bestandteile : std::span<const int>{};
  hatKetten_ = false;
  tiefe_ = 0;
  SetzeBudget(glyphs.size(), budget);
  struct Zurueck {
    GposEngine& m;
    ~Zurueck() { m.BudgetZurueck(); }
  } zurueck{*this};
  records_.assign(glyphs.begin(), glyphs.end());
  glyphen_.resize(glyphs.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i)
    glyphen_[i] = glyphs[i].Glyph;
  bindungen_.assign(glyphs.size(), Bindung{});
  basisVor_.resize(glyphs.size());
  for (int i = 0, basis = -1; i < static_cast<int>(glyphs.size()); ++i) {
    basisVor_[static_cast<std::size_t>(i)] = basis;
    if (!MarkeBei(i))
      basis = i;
  }
  SetzeTextMasken();
  for (int index : LookupsFuer(skript, tags))
    ApplyLookup(index);
  if (hatKetten_)
    LoeseKetten();
  SetzeMarken();
  bestandteile_ = {};
  marken_ = {};
  return std::move(records_);
}

// Die Glyphenzahl bleibt, jeder Schritt rückt vor: n Schritte genügen.
bool GposEngine::ApplyLookup(int index) {
  return GeheLookup(index, static_cast<std::int64_t>(glyphen_.size()));
}

int GposEngine::ApplySubtable(const Lookup& l, std::int64_t teil, int pos) {
  if (teil < 0)
    return 0;
  try {
    switch (l.Type) {
      case 1:
        return ApplySingle(teil, pos);
      case 2:
        return ApplyPair(l, teil, pos);
      case 3:
        return ApplyCursive(l, teil, pos);
      case 4:
        return ApplyMarkToBase(teil, pos);
      case 5:
        return ApplyMarkToLigature(teil, pos);
      case 6:
        return ApplyMarkToMark(l, teil, pos);
      case 7:
        return ApplyContext(l, teil, pos);
      case 8:
        return ApplyChainContext(l, teil, pos);
      default:
        return 0;
    }
  } catch (const TabelleKaputt&) {
    return 0;
  }
}

int GposEngine::ValueRecordSize(int format) noexcept {
  static constexpr std::uint8_t kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  return 2 * (kBits[format & 0xF] + kBits[(format >> 4) & 0xF]);
}

void GposEngine::ApplyValueRecord(std::int64_t pos, int format, ShapedGlyph& g) const {
  Pruefe(pos, ValueRecordSize(format));
  if (format & 0x0001) {
    Addiere(g.XOffset, S16(pos));
    pos += 2;
  }
  if (format & 0x0002) {
    Addiere(g.YOffset, S16(pos));
    pos += 2;
  }
  if (format & 0x0004)
    Addiere(g.XAdvance, S16(pos));
}

int GposEngine::ApplySingle(std::int64_t teil, int pos) {
  ShapedGlyph& g = records_[static_cast<std::size_t>(pos)];
  const int format = U16(teil);
  const int k = CoverageIndex(teil + U16(teil + 2), g.Glyph);
  if (k < 0)
    return 0;
  const int werte = U16(teil + 4);
  if (format == 1) {
    ApplyValueRecord(teil + 6, werte, g);
    return 1;
  }
  if (format == 2) {
    if (k >= U16(teil + 6))
      return 0;
    ApplyValueRecord(teil + 8 + std::int64_t{k} * ValueRecordSize(werte), werte, g);
    return 1;
  }
  return 0;
}

int GposEngine::ApplyPair(const Lookup& l, std::int64_t teil, int pos) {
  const int format = U16(teil);
  const int k = CoverageIndex(teil + U16(teil + 2), glyphen_[static_cast<std::size_t>(pos)]);
  if (k < 0)
    return 0;
  const int zweite = Nachbar(pos, 1, l);
  if (zweite < 0)
    return 0;
  const int g2 = glyphen_[static_cast<std::size_t>(zweite)];
  const int f1 = U16(teil + 4), f2 = U16(teil + 6);
  const int groesse1 = ValueRecordSize(f1), groesse2 = ValueRecordSize(f2);
  std::int64_t werte = -1;
  if (format == 1) {
    if (k >= U16(teil + 8))
      return 0;
    const std::int64_t satz = teil + U16(teil + 10 + 2 * std::int64_t{k});
    const int n = U16(satz);
    const int schritt = 2 + groesse1 + groesse2;
    Pruefe(satz + 2, std::int64_t{n} * schritt);
    // Die Paare eines Satzes sind nach der zweiten Glyphe geordnet.
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mitte = (lo + hi) >> 1;
      const int g = U16(satz + 2 + std::int64_t{mitte} * schritt);
      if (g < g2)
        lo = mitte + 1;
      else if (g > g2)
        hi = mitte;
      else {
        werte = satz + 4 + std::int64_t{mitte} * schritt;
        break;
      }
    }
    if (werte < 0)
      return 0;
  } else if (format == 2) {
    const int k1 = ClassOf(teil + U16(teil + 8), glyphen_[static_cast<std::size_t>(pos)]);
    const int k2 = ClassOf(teil + U16(teil + 10), g2);
    const int n1 = U16(teil + 12), n2 = U16(teil + 14);
    if (k1 >= n1 || k2 >= n2)
      return 0;
    werte = teil + 16 + (std::int64_t{k1} * n2 + k2) * (groesse1 + groesse2);
  } else {
    return 0;
  }
  ApplyValueRecord(werte, f1, records_[static_cast<std::size_t>(pos)]);
  ApplyValueRecord(werte + groesse1, f2, records_[static_cast<std::size_t>(zweite)]);
  return zweite - pos + (f2 != 0 ? 1 : 0);
}

void GposEngine::ReadAnchor(std::int64_t pos, int& x, int& y) const {
  x = S16(pos + 2);
  y = S16(pos + 4);
}

// Die Anbindung ersetzt, was frühere Lookups an der Marke verschoben haben; was spätere (etwa ein
// Kontext, der die Marke über einem I-Zeichen hebt) hinzufügen, bleibt zum Anker dazu.
void GposEngine::Binde(int marke, int basis, int dx, int dy) {
  bindungen_[static_cast<std::size_t>(marke)] = Bindung{basis, dx, dy};
  records_[static_cast<std::size_t>(marke)].XOffset = 0;
  records_[static_cast<std::size_t>(marke)].YOffset = 0;
}

bool GposEngine::LiesMarkenZiel(std::int64_t teil, int pos, MarkenZiel& z) const {
  if (U16(teil) != 1)
    return false;
  const int marke = glyphen_[static_cast<std::size_t>(pos)];
  if (!MarkeBei(pos))
    return false;
  const int m = CoverageIndex(teil + U16(teil + 2), marke);
  if (m < 0)
    return false;
  z.Ziel = basisVor_[static_cast<std::size_t>(pos)];
  if (z.Ziel < 0)
    return false;
  z.ZielIndex = CoverageIndex(teil + U16(teil + 4), glyphen_[static_cast<std::size_t>(z.Ziel)]);
  if (z.ZielIndex < 0)
    return false;
  z.Klassen = U16(teil + 6);
  z.MarkArray = teil + U16(teil + 8);
  z.ZielArray = teil + U16(teil + 10);
  if (m >= U16(z.MarkArray) || z.ZielIndex >= U16(z.ZielArray))
    return false;
  const std::int64_t rec = z.MarkArray + 2 + 4 * std::int64_t{m};
  z.Klasse = U16(rec);
  z.MarkAnker = U16(rec + 2);
  return z.MarkAnker != 0 && z.Klasse < z.Klassen;
}

int GposEngine::ApplyMarkToBase(std::int64_t teil, int pos) {
  MarkenZiel z;
  if (!LiesMarkenZiel(teil, pos, z))
    return 0;
  const int basisAnker = U16(z.ZielArray + 2 + 2 * (std::int64_t{z.ZielIndex} * z.Klassen + z.Klasse));
  if (basisAnker == 0)
    return 0;
  int mx, my, bx, by;
  ReadAnchor(z.MarkArray + z.MarkAnker, mx, my);
  ReadAnchor(z.ZielArray + basisAnker, bx, by);
  Binde(pos, z.Ziel, bx - mx, by - my);
  return 1;
}

// Der Ausgangsanker der vorigen Glyphe trifft den Eingangsanker dieser. Waagrecht: links nach
// rechts endet der Vorschub der vorigen an ihrem Ausgang, und diese beginnt mit ihrem Eingang am
// Stift; rechts nach links (die Glyphen in logischer Folge, später umgedreht) endet der Vorschub
// dieser an ihrem Eingang, und die vorige beginnt mit ihrem Ausgang am Stift.
int GposEngine::ApplyCursive(const Lookup& l, std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  const std::int64_t cov = teil + U16(teil + 2);
  const int anzahl = U16(teil + 4);
  const int k = CoverageIndex(cov, glyphen_[static_cast<std::size_t>(pos)]);
  if (k < 0 || k >= anzahl)
    return 0;
  const int eingang = U16(teil + 6 + 4 * std::int64_t{k});
  if (eingang == 0)
    return 0;
  const int vorige = Nachbar(pos, -1, l);
  if (vorige < 0)
    return 0;
  const int kv = CoverageIndex(cov, glyphen_[static_cast<std::size_t>(vorige)]);
  if (kv < 0 || kv >= anzahl)
    return 0;
  const int ausgang = U16(teil + 8 + 4 * std::int64_t{kv});
  if (ausgang == 0)
    return 0;
  int ex, ey, nx, ny;
  ReadAnchor(teil + ausgang, ex, ey);
  ReadAnchor(teil + eingang, nx, ny);
  ShapedGlyph& a = records_[static_cast<std::size_t>(vorige)];
  ShapedGlyph& b = records_[static_cast<std::size_t>(pos)];
  if (!rtl_) {
    a.XAdvance = 0;
    Addiere(a.XAdvance, std::int64_t{ex} + a.XOffset);
    const std::int64_t d = std::int64_t{nx} + b.XOffset;
    Addiere(b.XAdvance, -d);
    Addiere(b.XOffset, -d);
  } else {
    const std::int64_t d = std::int64_t{ex} + a.XOffset;
    Addiere(a.XAdvance, -d);
    Addiere(a.XOffset, -d);
    b.XAdvance = 0;
    Addiere(b.XAdvance, std::int64_t{nx} + b.XOffset);
  }
  // Senkrecht hängt das Kind an der Höhe der Eltern: mit dem Flag rechts-nach-links die vorige an
  // dieser, sonst diese an der vorigen.
  int kind = pos, eltern = vorige;
  std::int64_t dy = std::int64_t{ey} - ny;
  if (l.Flag & 0x0001) {
    std::swap(kind, eltern);
    dy = -dy;
  }
  if (ketten_.size() != records_.size())
    ketten_.assign(records_.size(), Kette{});
  // Hinge die Eltern schon (mittelbar) an diesem Kind, entstünde ein Kreis: die alte Verbindung
  // der Eltern fällt dann weg. Gesucht wird nur nahe; einen ferneren Kreis bricht LoeseKetten.
  for (int e = eltern, schritte = 0; e >= 0 && schritte < 64;
       e = ketten_[static_cast<std::size_t>(e)].eltern, ++schritte)
    if (e == kind) {
      ketten_[static_cast<std::size_t>(eltern)].eltern = -1;
      break;
    }
  ketten_[static_cast<std::size_t>(kind)] =
      Kette{eltern, static_cast<int>(std::clamp<std::int64_t>(dy, INT32_MIN / 2, INT32_MAX / 2))};
  records_[static_cast<std::size_t>(kind)].YOffset = 0;
  hatKetten_ = true;
  return 1;
}

// Jede Glyphe einer Kette steht um ihr dy über ihren Eltern; die Eltern zuerst.
void GposEngine::LoeseKetten() {
  if (ketten_.size() != records_.size())
    return;
  stand_.assign(records_.size(), 0);
  std::vector<int> stapel;
  for (std::size_t start = 0; start < records_.size(); ++start) {
    for (int i = static_cast<int>(start); i >= 0 && stand_[static_cast<std::size_t>(i)] == 0;
         i = ketten_[static_cast<std::size_t>(i)].eltern) {
      stand_[static_cast<std::size_t>(i)] = 1;
      stapel.push_back(i);
    }
    while (!stapel.empty()) {
      const int i = stapel.back();
      stapel.pop_back();
      const Kette& k = ketten_[static_cast<std::size_t>(i)];
      if (k.eltern >= 0)
        Addiere(records_[static_cast<std::size_t>(i)].YOffset,
                std::int64_t{k.dy} + records_[static_cast<std::size_t>(k.eltern)].YOffset);
      stand_[static_cast<std::size_t>(i)] = 2;
    }
  }
  ketten_.clear();
}

// Wie Marke an Basis, mit dem Anker des Bestandteils, hinter dem die Marke stand (ohne Angabe
// des letzten).
int GposEngine::ApplyMarkToLigature(std::int64_t teil, int pos) {
  MarkenZiel z;
  if (!LiesMarkenZiel(teil, pos, z))
    return 0;
  const std::int64_t anbindung = z.ZielArray + U16(z.ZielArray + 2 + 2 * std::int64_t{z.ZielIndex});
  const int teile = U16(anbindung);
  if (teile == 0)
    return 0;
  int teil1 = bestandteile_.empty() ? 0 : bestandteile_[static_cast<std::size_t>(pos)];
  if (teil1 <= 0 || teil1 > teile)
    teil1 = teile;
  const int ligAnker = U16(anbindung + 2 + 2 * (std::int64_t{teil1 - 1} * z.Klassen + z.Klasse));
  if (ligAnker == 0)
    return 0;
  int mx, my, bx, by;
  ReadAnchor(z.MarkArray + z.MarkAnker, mx, my);
  ReadAnchor(anbindung + ligAnker, bx, by);
  Binde(pos, z.Ziel, bx - mx, by - my);
  return 1;
}

int GposEngine::ApplyMarkToMark(const Lookup& l, std::int64_t teil, int pos) {
  if (U16(teil) != 1)
    return 0;
  const int marke1 = glyphen_[static_cast<std::size_t>(pos)];
  const int vorige = Nachbar(pos, -1, l);
  if (vorige < 0)
    return 0;
  const int marke2 = glyphen_[static_cast<std::size_t>(vorige)];
  if (!MarkeBei(pos) || !MarkeBei(vorige))
    return 0;
  const int m1 = CoverageIndex(teil + U16(teil + 2), marke1);
  const int m2 = CoverageIndex(teil + U16(teil + 4), marke2);
  if (m1 < 0 || m2 < 0)
    return 0;
  const int klassen = U16(teil + 6);
  const std::int64_t array1 = teil + U16(teil + 8);
  const std::int64_t array2 = teil + U16(teil + 10);
  if (m1 >= U16(array1) || m2 >= U16(array2))
    return 0;
  const std::int64_t rec = array1 + 2 + 4 * std::int64_t{m1};
  const int c = U16(rec);
  const int anker1 = U16(rec + 2);
  if (anker1 == 0 || c >= klassen)
    return 0;
  const int anker2 = U16(array2 + 2 + 2 * (std::int64_t{m2} * klassen + c));
  if (anker2 == 0)
    return 0;
  int x1, y1, x2, y2;
  ReadAnchor(array1 + anker1, x1, y1);
  ReadAnchor(array2 + anker2, x2, y2);
  Binde(pos, vorige, x2 - x1, y2 - y1);
  return 1;
}

// Eine Marke steht am Anker ihrer Basis: vom eigenen Stift aus gerechnet, also über die
// Vorschübe zwischen Basis und Marke hinweg (links nach rechts zurück, rechts nach links nach
// vorn, denn nach dem Umdrehen steht die Marke vor ihrer Basis), samt dem Versatz der Basis und
// dem, was Lookups nach der Anbindung an der Marke selbst verschoben haben.
void GposEngine::SetzeMarken() {
  summe_.assign(records_.size() + 1, 0);
  for (std::size_t k = 0; k < records_.size(); ++k)
    summe_[k + 1] = summe_[k] + records_[k].XAdvance;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const Bindung& b = bindungen_[i];
    if (b.basis < 0)
      continue;
    const ShapedGlyph& basis = records_[static_cast<std::size_t>(b.basis)];
    ShapedGlyph& m = records_[i];
    std::int64_t x = std::int64_t{b.dx} + basis.XOffset;
    const std::size_t j = static_cast<std::size_t>(b.basis);
    if (!rtl_)
      x -= summe_[i] - summe_[j];
    else
      x += summe_[i + 1] - summe_[j + 1];
    Addiere(m.XOffset, x);
    Addiere(m.YOffset, std::int64_t{b.dy} + basis.YOffset);
  }
}

}  // namespace velmor::text
