/*
 * Parses a CFF table into byte ranges and runs its glyph programs on demand. Create reads the
 * INDEX structures in file order, takes further offsets from the Top DICT and fills the ranges
 * that Interpret later relies on. For each glyph, Interpret picks the local subroutines and starts
 * a fresh Lauf, whose operand stack, current point, stem count and bounds are shared by nested
 * subroutine calls. Drawing operators end in Bewege, Linie or Kurve, which extend the bounds and
 * feed the optional sink. Structural damage throws, while many operators with too few operands
 * simply draw nothing.
 */
#include "fonts/CffOutlines.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

[[noreturn]] void Wirf(const char* meldung) {
  throw base::FormatFehler(meldung);
}
[[noreturn]] void Jenseits() {
  Wirf("CFF: Zugriff jenseits der Tabelle.");
}

// Abgeschnitten zur Null, begrenzt auf einen Bereich, in dem Offsets sicher rechnen.
std::int64_t AlsGanzzahl(double wert) {
  // Casting a non-finite value to an integer would be undefined. As an offset or size, -1 fails
  // the range checks in Create and LiesPrivat.
  if (!std::isfinite(wert))
    return -1;
  const double t = std::trunc(wert);
  if (t > 4e9)
    return 4000000000LL;
  if (t < -4e9)
    return -4000000000LL;
  return static_cast<std::int64_t>(t);
}

// Collects two nibbles per byte until the end nibble 0xF: the bytes E1 A5 FF give "-1.5". pos then
// stands behind the byte holding the end nibble. Text that does not parse completely yields 0
// instead of an exception.
double LiesReal(ByteSpan d, std::int64_t& pos, std::int64_t ende) {
  static const char* const kNibbles[16] = {"0", "1", "2", "3", "4",  "5", "6", "7",
                                           "8", "9", ".", "E", "E-", "",  "-", ""};
  std::string text;
  for (;;) {
    if (pos >= ende)
      return 0;  // kein Endnibble
    const std::uint8_t b = d[pos++];
    for (const int n : {b >> 4, b & 0x0F}) {
      if (n == 0xF) {
        double wert = 0;
        const auto [stelle, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
        if (fehler != std::errc() || stelle != text.data() + text.size())
          return 0;
        return wert;
      }
      text += kNibbles[n];
    }
  }
}

// Entries with too few operands are passed over, so callers may index up to mindestens without
// checking. The pointer refers into dict and dies with it.
const CffOutlines::DictEntry* Finde(const std::vector<CffOutlines::DictEntry>& dict, int op,
                                    std::size_t mindestens) {
  for (const CffOutlines::DictEntry& e : dict)
    if (e.Operator == op && e.Operands.size() >= mindestens)
      return &e;
  return nullptr;
}

}  // namespace

// The thresholds keep call operands short. With 1239 subroutines the operands run from -107 to
// 1131, the largest two-byte number. One more switches the bias to 1131, and the operands run from
// -1131 to 108.
int CffOutlines::Bias(std::size_t anzahl) noexcept {
  return anzahl < 1240 ? 107 : anzahl < 33900 ? 1131 : 32768;
}

// Operands come before their operator, so they gather in operanden until an operator byte takes
// them. Numbers left over at the end without an operator are dropped.
std::vector<CffOutlines::DictEntry> CffOutlines::ParseDict(ByteSpan d, std::int64_t pos, std::int64_t ende) {
  std::vector<DictEntry> dict;
  std::vector<double> operanden;
  const auto brauche = [&](std::int64_t n) {
    if (pos + n > ende)
      Jenseits();
  };
  while (pos < ende) {
    const std::uint8_t b = d[pos++];
    if (b <= 21) {
      int op = b;
      if (b == 12) {
        if (pos >= ende)
          Wirf("CFF: abgeschnittener Escape-Operator im DICT.");
        // Adding 1200 keeps escaped operators apart from the one-byte ones: 12 followed by 30
        // becomes 1230.
        op = 1200 + d[pos++];
      }
      dict.push_back(DictEntry{op, std::move(operanden)});
      // A moved-from vector has an unspecified content; clear makes it empty for the next entry.
      operanden.clear();
    } else if (b >= 32 && b <= 246) {
      // One byte covers -107 to 107, with 139 standing for 0.
      operanden.push_back(b - 139);
    } else if (b >= 247 && b <= 250) {
      brauche(1);
      // Continues where the one-byte range stops: 247 0 gives 108 and 250 255 gives 1131. The next
      // branch mirrors this for -108 to -1131.
      operanden.push_back((b - 247) * 256 + d[pos++] + 108);
    } else if (b >= 251 && b <= 254) {
      brauche(1);
      operanden.push_back(-(b - 251) * 256 - d[pos++] - 108);
    } else if (b == 28) {
      brauche(2);
      operanden.push_back(LeseS16(d.data() + pos));
      pos += 2;
    } else if (b == 29) {
      brauche(4);
      operanden.push_back(static_cast<std::int32_t>(LeseU32(d.data() + pos)));
      pos += 4;
    } else if (b == 30) {
      operanden.push_back(LiesReal(d, pos, ende));
    } else {
      Wirf("CFF: ungueltiges DICT-Byte.");
    }
  }
  return dict;
}

// Turns the offset array into absolute ranges and sets ende to the first byte behind the INDEX,
// which is how Create steps from one INDEX to the next.
std::vector<CffOutlines::Eintrag> CffOutlines::LiesIndex(std::int64_t pos, std::int64_t& ende) const {
  const auto groesse = static_cast<std::int64_t>(cff_.size());
  if (pos < 0 || pos + 2 > groesse)
    Jenseits();
  const int anzahl = LeseU16(cff_.data() + pos);
  std::vector<Eintrag> eintraege;
  // An empty INDEX consists of the count alone, without offSize or offsets, so it ends after two
  // bytes.
  if (anzahl == 0) {
    ende = pos + 2;
    return eintraege;
  }
  if (pos + 3 > groesse)
    Jenseits();
  const int offGroesse = cff_[pos + 2];
  if (offGroesse < 1 || offGroesse > 4)
    Wirf("CFF: ungueltige offSize.");
  const std::int64_t offsets = pos + 3;
  if (offsets + static_cast<std::int64_t>(anzahl + 1) * offGroesse > groesse)
    Jenseits();
  const auto offset = [&](int i) {
    std::int64_t wert = 0;
    const std::uint8_t* p = cff_.data() + offsets + static_cast<std::int64_t>(i) * offGroesse;
    for (int k = 0; k < offGroesse; ++k)
      wert = (wert << 8) | p[k];
    return wert;
  };
  // INDEX offsets count from 1, hence the -1. For pos 10, two entries and offSize 1, the offsets
  // occupy 13 to 15 and daten is 15. Offsets 1, 4, 6 then give ranges 16 (length 3) and 19 (length
  // 2), and ende is 21.
  const std::int64_t daten = offsets + static_cast<std::int64_t>(anzahl + 1) * offGroesse - 1;
  eintraege.resize(anzahl);
  std::int64_t vorher = offset(0);
  for (int i = 0; i < anzahl; ++i) {
    const std::int64_t naechster = offset(i + 1);
    const std::int64_t anfang = daten + vorher;
    // Offsets must not decrease, otherwise a length would become negative. Equal offsets are
    // allowed and give an empty entry.
    if (naechster < vorher || anfang < 0 || daten + naechster > groesse)
      Wirf("CFF: INDEX-Eintrag jenseits der Tabelle.");
    eintraege[i] = Eintrag{anfang, naechster - vorher};
    vorher = naechster;
  }
  ende = daten + vorher;
  return eintraege;
}

// Operator 18 carries the size first and the offset second. A missing or unusable Private DICT
// gives an empty set rather than an error, so glyphs that call no local subroutine can still be
// drawn.
CffOutlines::Unterprogramme CffOutlines::LiesPrivat(const std::vector<DictEntry>& dict) const {
  Unterprogramme u;
  const DictEntry* privat = Finde(dict, 18, 2);
  if (!privat)
    return u;
  const std::int64_t groesse = AlsGanzzahl(privat->Operands[0]);
  const std::int64_t offset = AlsGanzzahl(privat->Operands[1]);
  if (groesse <= 0 || offset <= 0 || offset + groesse > static_cast<std::int64_t>(cff_.size()))
    return u;
  const std::vector<DictEntry> p = ParseDict(cff_, offset, offset + groesse);
  if (const DictEntry* subrs = Finde(p, 19, 1)) {
    const std::int64_t wo = AlsGanzzahl(subrs->Operands.back());
    if (wo >= 0) {
      std::int64_t ende = 0;
      // The Subrs offset counts from the start of the Private DICT, not of the table: a Private
      // DICT at 2000 with the value 40 puts the INDEX at 2040.
      u.eintraege = LiesIndex(offset + wo, ende);
      u.bias = Bias(u.eintraege.size());
    }
  }
  return u;
}

std::unique_ptr<const CffOutlines> CffOutlines::Create(const TrueTypeFont& font) {
  TableEntry tabelle;
  if (!font.TryGetTable("CFF ", tabelle) || tabelle.Length == 0 ||
      !LiegtInnen(font.Bytes(), tabelle.Offset, tabelle.Length))
    Wirf("CFF: Tabelle fehlt.");
  std::unique_ptr<CffOutlines> c(new CffOutlines());
  c->cff_ = font.Bytes().subspan(static_cast<std::size_t>(tabelle.Offset),
                                 static_cast<std::size_t>(tabelle.Length));
  const ByteSpan d = c->cff_;
  if (d.size() < 4)
    Wirf("CFF: zu kurz.");
  const int kopf = d[2];
  if (kopf < 4 || kopf > static_cast<int>(d.size()))
    Wirf("CFF: ungueltige hdrSize.");
  std::int64_t pos = kopf;
  // LiesIndex takes pos by value and writes the end through the reference, so passing the same
  // variable twice moves it forward. The Name and String INDEX are read only to find where the
  // next one starts.
  c->LiesIndex(pos, pos);  // Name INDEX
  const std::vector<Eintrag> top = c->LiesIndex(pos, pos);
  c->LiesIndex(pos, pos);  // String INDEX
  std::int64_t ende = 0;
  c->global_.eintraege = c->LiesIndex(pos, ende);
  c->global_.bias = Bias(c->global_.eintraege.size());
  if (top.empty())
    Wirf("CFF: leerer Top-DICT-INDEX.");
  const std::vector<DictEntry> topDict = ParseDict(d, top[0].offset, top[0].offset + top[0].laenge);
  const DictEntry* zeichen = Finde(topDict, 17, 1);
  if (!zeichen || AlsGanzzahl(zeichen->Operands.back()) < 0)
    Wirf("CFF: kein CharStrings-Operator.");
  c->charStrings_ = c->LiesIndex(AlsGanzzahl(zeichen->Operands.back()), ende);

  // Operator 1230 (ROS) marks a CID-keyed font. Without it, a single Private DICT named by the Top
  // DICT serves every glyph.
  bool ros = false;
  for (const DictEntry& e : topDict)
    ros = ros || e.Operator == 1230;
  if (!ros) {
    c->lokal_ = c->LiesPrivat(topDict);
    return c;
  }
  // CID-geschlüsselt
  c->cid_ = true;
  const DictEntry* fdArray = Finde(topDict, 1236, 1);
  const DictEntry* fdSelect = Finde(topDict, 1237, 1);
  const std::int64_t fdArrayPos = fdArray ? AlsGanzzahl(fdArray->Operands.back()) : 0;
  const std::int64_t fdSelectPos = fdSelect ? AlsGanzzahl(fdSelect->Operands.back()) : 0;
  if (fdArrayPos <= 0 || fdSelectPos < 1)
    Wirf("CFF: CID-keyed ohne FDArray oder FDSelect.");
  const std::vector<Eintrag> fds = c->LiesIndex(fdArrayPos, ende);
  // FDSelect stores one byte per glyph, so an index above 255 could not be expressed.
  if (fds.empty() || fds.size() > kMaxFontDicts)
    Wirf("CFF: FDArray leer oder zu gross.");
  // One element is pushed per Font DICT, even if it has no subroutines, so the position in
  // fdLokal_ equals the FDSelect value.
  for (const Eintrag& fd : fds)
    c->fdLokal_.push_back(c->LiesPrivat(ParseDict(d, fd.offset, fd.offset + fd.laenge)));

  const std::size_t glyphen = c->charStrings_.size();
  // Glyphs that no format 3 range covers keep Font DICT 0.
  c->fdSelect_.assign(glyphen, 0);
  if (fdSelectPos >= static_cast<std::int64_t>(d.size()))
    Jenseits();
  const int format = d[fdSelectPos];
  const std::int64_t p = fdSelectPos + 1;
  if (format == 0) {
    if (!LiegtInnen(d, p, static_cast<std::int64_t>(glyphen)))
      Jenseits();
    std::copy(d.begin() + p, d.begin() + p + static_cast<std::int64_t>(glyphen), c->fdSelect_.begin());
  } else if (format == 3) {
    if (!LiegtInnen(d, p, 2))
      Jenseits();
    const int bereiche = LeseU16(d.data() + p);
    // Three bytes per range plus the two-byte sentinel. The sentinel must be readable because the
    // last range takes its end from it.
    if (!LiegtInnen(d, p + 2, 3 * static_cast<std::int64_t>(bereiche) + 2))
      Jenseits();
    for (int i = 0; i < bereiche; ++i) {
      const std::uint8_t* r = d.data() + p + 2 + 3 * i;
      const std::size_t erster = LeseU16(r);
      const std::size_t naechster = LeseU16(r + 3);  // der nächste Bereich oder der Wächter
      // Ranges starting at 0 and 5 with sentinel 8 cover glyphs 0 to 4 and 5 to 7. The second
      // bound keeps the write inside fdSelect_ when a range reaches past the glyph count.
      for (std::size_t g = erster; g < naechster && g < glyphen; ++g)
        c->fdSelect_[g] = r[2];
    }
  } else {
    Wirf("CFF: FDSelect-Format nicht unterstuetzt.");
  }
  return c;
}

// ---- Interpreter ----

class CffOutlines::Lauf {
 public:
  Lauf(const CffOutlines& cff, IGlyphOutlineSink* sink, const Unterprogramme& lokal)
      : cff_(cff), sink_(sink), lokal_(lokal) {
    stapel_.reserve(48);
  }

  // Runs one byte range; subroutines recurse with ebene + 1 on the same stack and state. The glyph
  // itself is level 0, so ten nested calls are allowed.
  void Fuehre(const Eintrag& eintrag, int ebene) {
    if (ebene > kMaxUnterprogrammTiefe)
      Wirf("CFF: CharString-Rekursion zu tief.");
    const ByteSpan d = cff_.cff_;
    const auto groesse = static_cast<std::int64_t>(d.size());
    if (eintrag.offset < 0 || eintrag.laenge < 0 || eintrag.offset + eintrag.laenge > groesse)
      Wirf("CFF: CharString ausserhalb der Tabelle.");
    std::int64_t pos = eintrag.offset;
    const std::int64_t ende = eintrag.offset + eintrag.laenge;
    // beendet_ is tested here so that an endchar inside a subroutine also stops its callers.
    while (pos < ende && !beendet_) {
      // The counter belongs to the whole run, not to one call, so nested subroutines cannot
      // multiply the work beyond the limit.
      if (++tokens_ > kMaxTokens)
        Wirf("CFF: zu viele CharString-Operationen.");
      const std::uint8_t b = d[pos++];
      if (b >= 32 || b == 28) {
        stapel_.push_back(LiesZahl(b, pos));
        continue;
      }
      switch (b) {
        case 1:
        case 3:
        case 18:
        case 23:
          Staemme();
          break;
        case 19:
        case 20: {
          // Operands still on the stack before a mask are implied vertical stems and must be
          // counted first, since the mask length depends on them. Ten stems need (10 + 7) / 8 = 2
          // bytes. Wrong counting would make mask bytes run as operators.
          Staemme();
          const std::int64_t bytes = (staemme_ + 7) / 8;
          if (pos + bytes > ende)
            Wirf("CFF: hintmask jenseits des CharStrings.");
          pos += bytes;
          break;
        }
        case 21:
          // rmoveto needs two operands; an extra one at the bottom is the glyph width. It can
          // occur only before the first stem or move, hence the flag.
          if (!breiteGesehen_ && stapel_.size() > 2)
            stapel_.erase(stapel_.begin());
          breiteGesehen_ = true;
          if (stapel_.size() >= 2)
            Bewege(stapel_[stapel_.size() - 2], stapel_.back());
          break;
        case 22:
        case 4:
          // As above, but with one operand for these moves, so a second one means a width.
          if (!breiteGesehen_ && stapel_.size() > 1)
            stapel_.erase(stapel_.begin());
          breiteGesehen_ = true;
          if (!stapel_.empty())
            b == 22 ? Bewege(stapel_.back(), 0) : Bewege(0, stapel_.back());
          break;
        case 5:
          for (std::size_t i = 0; i + 2 <= stapel_.size(); i += 2)
            Linie(stapel_[i], stapel_[i + 1]);
          break;
        case 6:
        case 7: {
          bool waagrecht = b == 6;
          for (const double v : stapel_) {
            waagrecht ? Linie(v, 0) : Linie(0, v);
            waagrecht = !waagrecht;
          }
          break;
        }
        case 8:
          for (std::size_t i = 0; i + 6 <= stapel_.size(); i += 6)
            Kurve(i);
          break;
        case 24: {
          std::size_t i = 0;
          // The loop holds back two operands for the closing line: 14 operands give curves at 0
          // and 6 and a line from 12 and 13.
          for (; i + 6 + 2 <= stapel_.size(); i += 6)
            Kurve(i);
          if (i + 2 <= stapel_.size())
            Linie(stapel_[i], stapel_[i + 1]);
          break;
        }
        case 25: {
          std::size_t i = 0;
          // Here the last six operands are held back for the curve: 10 operands give two lines and
          // then a curve from index 4. Because i advances only while more than six remain, the
          // unsigned subtraction cannot wrap.
          for (; stapel_.size() - i > 6; i += 2)
            Linie(stapel_[i], stapel_[i + 1]);
          if (i + 6 <= stapel_.size())
            Kurve(i);
          break;
        }
        case 26:
        case 27: {
          std::size_t i = 0;
          double quer = 0;
          // An odd count means a leading cross-direction delta. It bends only the start of the
          // first curve, which is why quer is reset after it.
          if (stapel_.size() % 2) {
            quer = stapel_[0];
            i = 1;
          }
          for (; i + 4 <= stapel_.size(); i += 4) {
            const double* s = &stapel_[i];
            if (b == 26)
              Kurve(quer, s[0], s[1], s[2], 0, s[3]);
            else
              Kurve(s[0], quer, s[1], s[2], s[3], 0);
            quer = 0;
          }
          break;
        }
        case 30:
        case 31: {
          bool senkrecht = b == 30;
          const std::size_t n = stapel_.size();
          for (std::size_t i = 0; i + 4 <= n; i += 4) {
            const double* s = &stapel_[i];
            // A fifth remaining operand belongs to the last curve and frees its otherwise
            // axis-parallel end. With nine operands, the curve at 0 sees nine left and gets 0, the
            // one at 4 sees five and takes operand 8.
            const double letzter = (n - i == 5) ? s[4] : 0;
            if (senkrecht)
              Kurve(0, s[0], s[1], s[2], s[3], letzter);
            else
              Kurve(s[0], 0, s[1], s[2], letzter, s[3]);
            senkrecht = !senkrecht;
          }
          break;
        }
        case 10:
        case 29: {
          if (stapel_.empty())
            Wirf("CFF: callsubr ohne Index.");
          const Unterprogramme& u = b == 10 ? lokal_ : cff_.global_;
          // The stored number is shifted by the bias: with bias 107, operand -107 calls subroutine
          // 0.
          const std::int64_t index = AlsGanzzahl(stapel_.back()) + u.bias;
          // The index must be gone before the call, since the subroutine sees the remaining
          // operands as its own.
          stapel_.pop_back();
          if (index < 0 || index >= static_cast<std::int64_t>(u.eintraege.size()))
            Wirf("CFF: Subroutinen-Index ausserhalb.");
          Fuehre(u.eintraege[static_cast<std::size_t>(index)], ebene + 1);
          continue;  // der Stapel bleibt
        }
        case 11:
          // Leaves without clearing the stack, so values pushed by the subroutine reach the
          // caller.
          return;
        case 14:
          beendet_ = true;  // die Akzentform mit vier Operanden wird nicht zusammengesetzt
          return;
        case 12: {
          if (pos >= ende)
            break;
          // The second operator byte counts as a token too.
          if (++tokens_ > kMaxTokens)
            Wirf("CFF: zu viele CharString-Operationen.");
          Flex(d[pos++]);
          break;
        }
        default:
          break;  // 0, 2, 9, 13, 15, 16, 17: nichts
      }
      stapel_.clear();
    }
  }

  bool HatPunkte() const noexcept { return hatPunkte_; }
  Rahmen Ergebnis() const noexcept { return rahmen_; }

 private:
  double LiesZahl(std::uint8_t b, std::int64_t& pos) {
    const ByteSpan d = cff_.cff_;
    const auto brauche = [&](std::int64_t n) {
      if (pos + n > static_cast<std::int64_t>(d.size()))
        Jenseits();
    };
    if (b <= 246 && b >= 32)
      return b - 139;
    if (b >= 247 && b <= 250) {
      brauche(1);
      return (b - 247) * 256 + d[pos++] + 108;
    }
    if (b >= 251 && b <= 254) {
      brauche(1);
      return -(b - 251) * 256 - d[pos++] - 108;
    }
    if (b == 28) {
      brauche(2);
      const double v = LeseS16(d.data() + pos);
      pos += 2;
      return v;
    }
    brauche(4);  // 255: 16.16
    // The sign comes from the cast to int32 before dividing: 00 01 80 00 is 98304 / 65536 = 1.5.
    const double v = static_cast<std::int32_t>(LeseU32(d.data() + pos)) / 65536.0;
    pos += 4;
    return v;
  }

  // Stems come in pairs, so an odd count reveals the width. The integer division leaves it out:
  // five operands are two stems. Setting the flag stops a later move from removing a real operand.
  void Staemme() {
    if (stapel_.size() % 2)
      breiteGesehen_ = true;
    staemme_ += static_cast<std::int64_t>(stapel_.size() / 2);
  }

  void Nimm(double x, double y) {
    hatPunkte_ = true;
    rahmen_.xMin = std::min(rahmen_.xMin, x);
    rahmen_.xMax = std::max(rahmen_.xMax, x);
    rahmen_.yMin = std::min(rahmen_.yMin, y);
    rahmen_.yMax = std::max(rahmen_.yMax, y);
  }

  // The target counts for the bounds even if no line or curve follows.
  void Bewege(double dx, double dy) {
    x_ += dx;
    y_ += dy;
    Nimm(x_, y_);
    if (sink_)
      sink_->MoveTo(x_, y_);
  }

  void Linie(double dx, double dy) {
    x_ += dx;
    y_ += dy;
    Nimm(x_, y_);
    if (sink_)
      sink_->LineTo(x_, y_);
  }

  void Kurve(std::size_t i) {
    // No check here: callers must make sure that i + 6 operands exist.
    const double* s = &stapel_[i];
    Kurve(s[0], s[1], s[2], s[3], s[4], s[5]);
  }

  // Each delta pair counts from the previous point, not from the start of the curve. Nimm covers
  // both end points and Extreme the interior, so control points off the curve do not widen the
  // bounds.
  void Kurve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) {
    const double x0 = x_, y0 = y_;
    const double x1 = x0 + dx1, y1 = y0 + dy1;
    const double x2 = x1 + dx2, y2 = y1 + dy2;
    const double x3 = x2 + dx3, y3 = y2 + dy3;
    Nimm(x0, y0);
    Nimm(x3, y3);
    Extreme(x0, x1, x2, x3, rahmen_.xMin, rahmen_.xMax);
    Extreme(y0, y1, y2, y3, rahmen_.yMin, rahmen_.yMax);
    x_ = x3;
    y_ = y3;
    if (sink_)
      sink_->CubicTo(x1, y1, x2, y2, x3, y3);
  }

  // Works on one axis by solving a*t² + b*t + c = 0, the derivative of the Bézier curve divided by
  // 3. For 0, 100, 100, 0, a is 0, b is -200 and c is 100, so t = 0.5 and the extreme is 75, not
  // 100.
  static void Extreme(double p0, double p1, double p2, double p3, double& min, double& max) {
    const double a = 3 * p1 - p0 - 3 * p2 + p3;
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    const auto nimm = [&](double t) {
      if (!(t > 0 && t < 1))
        return;
      const double u = 1 - t;
      const double v = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
      min = std::min(min, v);
      max = std::max(max, v);
    };
    // Without a quadratic term the formula below would divide by zero, so the linear equation is
    // solved. If b vanishes as well, there is no single turning point to add.
    if (std::abs(a) < 1e-12) {
      if (std::abs(b) >= 1e-12)
        nimm(-c / b);
      return;
    }
    const double diskriminante = b * b - 4 * a * c;
    // No real root means the axis runs monotonically and the end points suffice.
    if (diskriminante < 0)
      return;
    const double w = std::sqrt(diskriminante);
    nimm((w - b) / (2 * a));
    nimm((-b - w) / (2 * a));
  }

  // Each form draws two joined curves from a shortened operand list. With too few operands nothing
  // is drawn, and Fuehre clears the stack either way.
  void Flex(std::uint8_t op) {
    const std::vector<double>& s = stapel_;
    switch (op) {
      case 34:  // hflex
        if (s.size() >= 7) {
          Kurve(s[0], 0, s[1], s[2], s[3], 0);
          // The negated s[2] brings the curve back to the starting height.
          Kurve(s[4], 0, s[5], -s[2], s[6], 0);
        }
        break;
      case 35:  // flex
        if (s.size() >= 12) {
          Kurve(s[0], s[1], s[2], s[3], s[4], s[5]);
          Kurve(s[6], s[7], s[8], s[9], s[10], s[11]);
        }
        break;
      case 36:  // hflex1
        if (s.size() >= 9) {
          Kurve(s[0], s[1], s[2], s[3], s[4], 0);
          // Cancels the earlier vertical deltas so that the end lies at the starting height.
          Kurve(s[5], 0, s[6], s[7], s[8], -(s[1] + s[3] + s[7]));
        }
        break;
      case 37:  // flex1
        if (s.size() >= 11) {
          const double dx = s[0] + s[2] + s[4] + s[6] + s[8];
          const double dy = s[1] + s[3] + s[5] + s[7] + s[9];
          Kurve(s[0], s[1], s[2], s[3], s[4], s[5]);
          // The last operand runs along the axis with the larger total; the other axis returns to
          // its start. With dx 50 and dy 10, s[10] is horizontal and -10 closes the vertical.
          if (std::abs(dx) > std::abs(dy))
            Kurve(s[6], s[7], s[8], s[9], s[10], -dy);
          else
            Kurve(s[6], s[7], s[8], s[9], -dx, s[10]);
        }
        break;
      default:
        break;
    }
  }

  const CffOutlines& cff_;
  IGlyphOutlineSink* sink_;
  // References only: the chosen set must outlive the run, which is why Interpret keeps its empty
  // fallback static.
  const Unterprogramme& lokal_;
  std::vector<double> stapel_;
  double x_ = 0, y_ = 0;
  int tokens_ = 0;
  std::int64_t staemme_ = 0;
  bool breiteGesehen_ = false;
  bool beendet_ = false;
  bool hatPunkte_ = false;
  // Inverted limits let the first point set all four sides. They mean nothing until hatPunkte_ is
  // true.
  Rahmen rahmen_{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                 -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
};

// An unknown glyph or one without points returns false and leaves rahmen untouched. sink may be
// null when only the bounds are wanted. If a program throws midway, the sink has already received
// the earlier segments.
bool CffOutlines::Interpret(int glyph, IGlyphOutlineSink* sink, Rahmen& rahmen) const {
  if (glyph < 0 || glyph >= CharStringCount())
    return false;
  static const Unterprogramme kLeer;
  const Unterprogramme* lokal = &lokal_;
  if (cid_) {
    const std::size_t fd = fdSelect_[static_cast<std::size_t>(glyph)];
    // An FDSelect value beyond FDArray gets the empty set: the glyph still runs, but a local call
    // in it throws.
    lokal = fd < fdLokal_.size() ? &fdLokal_[fd] : &kLeer;
  }
  Lauf lauf(*this, sink, *lokal);
  lauf.Fuehre(charStrings_[static_cast<std::size_t>(glyph)], 0);
  if (!lauf.HatPunkte())
    return false;
  rahmen = lauf.Ergebnis();
  return true;
}

}  // namespace velmor::fonts
