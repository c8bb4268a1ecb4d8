/*
 * Cuts the CFF table of an OpenType font down to the glyphs in use and reads the glyph-to-CID
 * mapping and the CID collection from CID-keyed fonts. LiesKopf reads the leading INDEXes and the
 * Top DICT, SeacState then walks the kept charstrings to mark the subroutines they call, and the
 * writing functions build the new blocks from those marks. Offsets in the DICTs depend on block
 * sizes, so a DICT is first encoded with placeholder numbers to learn its length and then again
 * with the real ones. Glyphs keep their numbers in the ordinary subset, while the dense CID
 * variant renumbers them. Broken or unsupported input leaves the subsetting path as an exception
 * from Wirf, whereas the two TryRead functions answer it with an empty result.
 */
#include "fonts/CffSubsetter.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Span = std::span<const std::uint8_t>;
using Bereich = CffSubsetter::Bereich;
using DictEntry = CffSubsetter::DictEntry;

[[noreturn]] void Wirf(const char* satz) {
  throw base::FormatFehler(std::string("CFF: ") + satz);
}

// Layout and kerning tables serve the shaping of text, not the drawing of a glyph whose number is
// already known, so Reassemble leaves them out.
constexpr const char* kDropListe[] = {"GPOS", "GSUB", "GDEF", "BASE", "JSTF", "kern"};

std::int64_t Laenge(Span t) noexcept {
  return static_cast<std::int64_t>(t.size());
}

// Unchecked view into t: b must lie inside it. Ranges that come from ReadIndex on the same table
// meet this, because it tests each object against the table end.
Span Stueck(Span t, const Bereich& b) {
  return t.subspan(static_cast<std::size_t>(b.Offset), static_cast<std::size_t>(b.Length));
}

// Returns its own copy of the n bytes from von on. The range is not tested here, so callers pass
// lengths that ReadIndex or CharsetLength have already checked.
Bytes Kopie(Span t, std::int64_t von, std::int64_t n) {
  return Bytes(t.begin() + von, t.begin() + von + n);
}

bool HasOperator(const std::vector<DictEntry>& d, std::int32_t op) noexcept {
  return std::any_of(d.begin(), d.end(), [op](const DictEntry& e) { return e.Operator == op; });
}

// Takes the last operand of the first matching entry whose last operand is an integer. A missing
// operator and one that holds just a real number both give ersatz, so callers choose a value they
// can tell apart, such as -1 for a required offset.
std::int64_t SingleOperand(const std::vector<DictEntry>& d, std::int32_t op, std::int64_t ersatz) noexcept {
  for (const auto& e : d)
    if (e.Operator == op && !e.OperandValues.empty() && e.OperandValues.back().first)
      return e.OperandValues.back().second;
  return ersatz;
}

// Reads the two operands nearest the operator, for Private the size and then the offset. On false,
// a and b are left untouched and may be uninitialised in the caller.
bool TryTwoOperands(const std::vector<DictEntry>& d, std::int32_t op, std::int64_t& a,
                    std::int64_t& b) noexcept {
  for (const auto& e : d) {
    const auto n = e.OperandValues.size();
    if (e.Operator == op && n >= 2 && e.OperandValues[n - 2].first && e.OperandValues[n - 1].first) {
      a = e.OperandValues[n - 2].second;
      b = e.OperandValues[n - 1].second;
      return true;
    }
  }
  return false;
}

// Uses the five-byte form even for small numbers, so a DICT has the same length with placeholder
// zeros as with final offsets. 1000 becomes 29, 0, 0, 3, 232. The value must fit a signed 32-bit
// integer.
void EncodeInt5(Bytes& z, std::int64_t v) {
  const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
  z.push_back(29);
  for (int s = 24; s >= 0; s -= 8)
    z.push_back(static_cast<std::uint8_t>(u >> s));
}

// Two-byte operators are held as 1200 plus their second byte, as ParseDict builds them: 1230 goes
// out as 12, 30, while 17 goes out as the single byte 17.
void OperatorBytes(Bytes& z, std::int32_t op) {
  if (op >= 1200) {
    z.push_back(12);
    z.push_back(static_cast<std::uint8_t>(op - 1200));
  } else {
    z.push_back(static_cast<std::uint8_t>(op));
  }
}

// Schreibt ein DICT in der gelesenen Reihenfolge; die genannten Operatoren bekommen neue Werte in
// fester Breite, alle anderen ihre Bytes, wie sie standen.
Bytes SchreibeDict(const std::vector<DictEntry>& d,
                   const std::vector<std::pair<std::int32_t, std::vector<std::int64_t>>>& neu) {
  Bytes z;
  for (const auto& e : d) {
    // The loop runs over the entries of d, so an operator named in neu but absent from d is not
    // added. Replacement drops all old operands of the entry and writes the new list in their
    // place.
    const auto it =
        std::find_if(neu.begin(), neu.end(), [&](const auto& n) { return n.first == e.Operator; });
    if (it != neu.end()) {
      for (std::int64_t v : it->second)
        EncodeInt5(z, v);
    } else {
      for (const auto& o : e.OperandBytes)
        z.insert(z.end(), o.begin(), o.end());
    }
    OperatorBytes(z, e.Operator);
  }
  return z;
}

// Big-endian number of groesse bytes. It does not check bounds, so the caller must have made sure
// that p + groesse stays within t.
std::int64_t ReadOffset(Span t, std::int64_t p, int groesse) {
  std::int64_t w = 0;
  for (int i = 0; i < groesse; ++i)
    w = (w << 8) | t[static_cast<std::size_t>(p + i)];
  return w;
}

// Length in bytes of the charset, format byte included, so that it can be copied whole. It walks
// the ranges because formats 1 and 2 store no total. For 10 glyphs in format 1, ranges with nLeft
// 4 and 3 cover 5 + 4 = 9 glyphs, which gives 1 + 2 * 3 = 7 bytes.
std::int64_t CharsetLength(Span t, std::int64_t offset, int glyphen) {
  if (offset < 0 || offset >= Laenge(t))
    Wirf("charset-Offset ungueltig.");
  const int format = t[static_cast<std::size_t>(offset)];
  // Glyph 0 is .notdef and has no entry in a charset, so one glyph fewer has to be covered.
  const std::int64_t noetig = glyphen - 1;
  if (format == 0) {
    const std::int64_t n = 1 + 2 * std::max<std::int64_t>(noetig, 0);
    if (offset + n > Laenge(t))
      Wirf("charset jenseits der Tabelle.");
    return n;
  }
  if (format == 1 || format == 2) {
    const int groesse = format == 1 ? 3 : 4;
    std::int64_t p = offset + 1, gedeckt = 0;
    while (gedeckt < noetig) {
      if (p + groesse > Laenge(t))
        Wirf(format == 1 ? "charset Format 1 abgeschnitten." : "charset Format 2 abgeschnitten.");
      const std::int64_t nLeft = format == 1 ? t[static_cast<std::size_t>(p + 2)] : ReadOffset(t, p + 2, 2);
      // nLeft counts the glyphs after the first of the range, hence the 1. It also means a range
      // covers at least one glyph, so the loop makes progress on any input.
      gedeckt += nLeft + 1;
      p += groesse;
    }
    return p - offset;
  }
  Wirf("unbekanntes charset-Format.");
}

// Die CID jeder Glyphe nach dem charset einer CID-geschlüsselten Schrift; nichts, wenn es kaputt ist.
std::optional<std::vector<std::int32_t>> CidsAusCharset(Span t, std::int64_t charset, int glyphen) {
  std::vector<std::int32_t> cids(static_cast<std::size_t>(glyphen), 0);
  // Zero is also what the caller passes when the Top DICT has no charset entry; the CID is then
  // taken to be the glyph number itself.
  if (charset == 0) {
    for (int g = 0; g < glyphen; ++g)
      cids[static_cast<std::size_t>(g)] = g;
    return cids;
  }
  // 1 and 2 are the numbers of predefined charsets and not positions in the table, so there is
  // nothing to read for them.
  if (charset <= 2 || charset >= Laenge(t))
    return std::nullopt;
  const int format = t[static_cast<std::size_t>(charset)];
  std::int64_t p = charset + 1;
  // Starts at 1 because glyph 0 is not listed; it keeps the CID 0 from the initial fill.
  int g = 1;
  const auto passt = [&](std::int64_t n) { return p + n <= Laenge(t); };
  if (format == 0) {
    for (; g < glyphen; ++g, p += 2) {
      if (!passt(2))
        return std::nullopt;
      cids[static_cast<std::size_t>(g)] = static_cast<std::int32_t>(ReadOffset(t, p, 2));
    }
    return cids;
  }
  if (format != 1 && format != 2)
    return std::nullopt;
  const int groesse = format == 1 ? 3 : 4;
  while (g < glyphen) {
    if (!passt(groesse))
      return std::nullopt;
    const std::int64_t erster = ReadOffset(t, p, 2);
    const std::int64_t nLeft = format == 1 ? t[static_cast<std::size_t>(p + 2)] : ReadOffset(t, p + 2, 2);
    // A range may reach past the last glyph, so the glyph count ends it as well. With g at 1, a
    // first CID of 100 and nLeft 2, glyphs 1, 2 and 3 get 100, 101 and 102.
    for (std::int64_t i = 0; i <= nLeft && g < glyphen; ++i)
      cids[static_cast<std::size_t>(g++)] = static_cast<std::int32_t>(erster + i);
    p += groesse;
  }
  return cids;
}

// Checks that the FDSelect lies within the table and gives its length. ParseFdSelect relies on
// this check and has to run after it.
std::int64_t FdSelectLength(Span t, std::int64_t offset, int glyphen) {
  if (offset < 0 || offset >= Laenge(t))
    Wirf("FDSelect-Offset ungueltig.");
  const int format = t[static_cast<std::size_t>(offset)];
  if (format == 0) {
    if (offset + 1 + glyphen > Laenge(t))
      Wirf("FDSelect Format 0 abgeschnitten.");
    return 1 + glyphen;
  }
  if (format == 3) {
    if (offset + 3 > Laenge(t))
      Wirf("FDSelect Format 3 abgeschnitten.");
    // The fixed 5 bytes are the format, the two-byte range count and the closing two-byte glyph
    // number; a range takes 3. Two ranges make 11 bytes.
    const std::int64_t n = 5 + 3 * ReadOffset(t, offset + 1, 2);
    if (offset + n > Laenge(t))
      Wirf("FDSelect Format 3 jenseits der Tabelle.");
    return n;
  }
  Wirf("unbekanntes FDSelect-Format.");
}

// Spreads the FDSelect into one Font DICT number per glyph. It reads without bounds checks and
// treats a format other than 0 as 3, so FdSelectLength must have accepted the same offset before.
// Glyphs that no range covers stay at 0.
std::vector<int> ParseFdSelect(Span t, std::int64_t offset, int glyphen) {
  std::vector<int> fd(static_cast<std::size_t>(glyphen), 0);
  if (t[static_cast<std::size_t>(offset)] == 0) {
    for (int g = 0; g < glyphen; ++g)
      fd[static_cast<std::size_t>(g)] = t[static_cast<std::size_t>(offset + 1 + g)];
    return fd;
  }
  const std::int64_t n = ReadOffset(t, offset + 1, 2);
  for (std::int64_t r = 0; r < n; ++r) {
    const std::int64_t p = offset + 3 + 3 * r;
    // A range stores just its first glyph; its end is the first glyph of the next one. For the
    // last range the same read at p + 3 hits the closing glyph number, so it needs no special
    // case.
    const std::int64_t erster = ReadOffset(t, p, 2), naechster = ReadOffset(t, p + 3, 2);
    const int f = t[static_cast<std::size_t>(p + 2)];
    for (std::int64_t g = erster; g < naechster && g < glyphen; ++g)
      fd[static_cast<std::size_t>(g)] = f;
  }
  return fd;
}

// Durchläuft eine Type-2-Zeichenfolge nur so weit, wie es braucht, um seac zu erkennen und die
// aufgerufenen Unterprogramme zu vermerken. Jeder Aufruf wird durchlaufen, auch ein schon gesehener:
// wie viele Bytes eine hintmask hat, hängt von den Stämmen vor dem Aufruf ab.
class SeacState {
 public:
  // Lists and marks are held by reference and pointer and must outlive the object. A mark vector
  // needs as many elements as its list, since Run writes to it by subroutine index; a null pointer
  // turns the marking off.
  SeacState(Span t, const std::vector<Bereich>& global, const std::vector<Bereich>& lokal,
            std::vector<char>* globalBenutzt = nullptr, std::vector<char>* lokalBenutzt = nullptr)
      : t_(t),
        global_(global),
        lokal_(lokal),
        globalBias_(CffSubsetter::Bias(global.size())),
        lokalBias_(CffSubsetter::Bias(lokal.size())),
        globalBenutzt_(globalBenutzt),
        lokalBenutzt_(lokalBenutzt) {}

  bool SeacFound() const noexcept { return seac_; }

  // Calls itself for subroutines. Stack, stem count and step count are members because a
  // subroutine works on the operands of its caller and may leave operands or stems behind for it.
  // One object therefore serves one glyph, started with tiefe 0.
  void Run(std::int64_t start, std::int64_t laenge, int tiefe) {
    if (ended_)
      return;
    if (tiefe > CffSubsetter::kMaxTiefe)
      Wirf("Subr-Rekursion zu tief.");
    if (start < 0 || laenge < 0 || start + laenge > Laenge(t_))
      Wirf("Charstring jenseits der Tabelle.");
    const std::int64_t ende = start + laenge;
    std::int64_t p = start;
    while (p < ende && !ended_) {
      // The counter runs across all nested calls. The depth limit alone would not hold back a few
      // subroutines that call one another many times, as the work multiplies with every level.
      if (++schritte_ > CffSubsetter::kMaxSchritte)
        Wirf("Charstring zu aufwendig.");
      const int b = t_[static_cast<std::size_t>(p)];
      if (b == 28 || b >= 32) {
        // Operand lengths in bytes: 28 takes 3, 32 to 246 take 1, 247 to 254 take 2, and 255 takes
        // 5. Stepping by the wrong length would make operand bytes look like operators.
        const int n = b == 28 ? 3 : b <= 246 ? 1 : b <= 254 ? 2 : 5;
        if (p + n > ende)
          Wirf("Charstring-Operand abgeschnitten.");
        if (tiefeStapel_ >= CffSubsetter::kStapel)
          Wirf("Charstring-Stapel ueberlaeuft.");
        stapel_[tiefeStapel_++] = Wert(p, b);
        p += n;
        continue;
      }
      ++p;
      switch (b) {
        case 1:
        case 3:
        case 18:
        case 23:
          // A stem hint has two operands. The first one in a glyph may carry the width in front,
          // and the integer division drops it: 5 operands are 2 stems and a width.
          stems_ += tiefeStapel_ / 2;
          tiefeStapel_ = 0;
          break;
        case 19:
        case 20: {
          // Operands still on the stack before a hintmask or cntrmask are vertical stems whose
          // operator was left out. They must be counted before the mask is measured.
          stems_ += tiefeStapel_ / 2;
          tiefeStapel_ = 0;
          // The mask has one bit per stem, rounded up to whole bytes: 8 stems take 1 byte, 9 take
          // 2. These bytes are data and have to be skipped, or they would be run as operators.
          const std::int64_t maske = (stems_ + 7) / 8;
          if (p + maske > ende)
            Wirf("hintmask-Bytes jenseits des Charstrings.");
          p += maske;
          break;
        }
        case 10:
        case 29: {
          const bool lokal = b == 10;
          if (tiefeStapel_ == 0)
            Wirf(lokal ? "callsubr ohne Index." : "callgsubr ohne Index.");
          const double roh = stapel_[--tiefeStapel_];
          const auto& liste = lokal ? lokal_ : global_;
          // The stored number is shifted by the bias of its list. With 500 subroutines the bias is
          // 107, so the operand -107 calls number 0 and 10 calls number 117.
          const std::int64_t index =
              static_cast<std::int64_t>(std::trunc(roh)) + (lokal ? lokalBias_ : globalBias_);
          if (!(std::abs(roh) < 1e9) || index < 0 || index >= static_cast<std::int64_t>(liste.size()))
            Wirf(lokal ? "lokaler Subr-Index ausserhalb." : "globaler Subr-Index ausserhalb.");
          if (auto* benutzt = lokal ? lokalBenutzt_ : globalBenutzt_)
            (*benutzt)[static_cast<std::size_t>(index)] = 1;
          // The operands below the index stay on the stack for the subroutine. An endchar inside
          // it sets ended_, which stops the loops of all outer levels too.
          const Bereich& u = liste[static_cast<std::size_t>(index)];
          Run(u.Offset, u.Length, tiefe + 1);
          break;
        }
        case 11:
          // Leaves the stack as it is, so that the caller goes on with whatever the subroutine
          // pushed.
          return;
        case 12:
          if (p >= ende)
            Wirf("Charstring-Operand abgeschnitten.");
          ++p;
          tiefeStapel_ = 0;
          break;
        case 14:
          // With four operands, or five including a width, endchar builds an accented glyph from
          // two others. Those are named by character code and may not be among the kept glyphs, so
          // the callers give up on the subset when this is set.
          seac_ = tiefeStapel_ >= 4;
          ended_ = true;
          break;
        default:
          tiefeStapel_ = 0;
          break;
      }
    }
  }

 private:
  // Decodes the operand that starts at p; Run has already checked its length. 139 gives 0, the
  // pair 247, 10 gives 118, and 251, 10 gives -118. After 255 come 16.16 fixed-point bytes: 0, 1,
  // 128, 0 give 98304 / 65536 = 1.5.
  double Wert(std::int64_t p, int b) const {
    const auto u = [&](int i) { return static_cast<int>(t_[static_cast<std::size_t>(p + i)]); };
    if (b == 28)
      return static_cast<std::int16_t>((u(1) << 8) | u(2));
    if (b <= 246)
      return b - 139;
    if (b <= 250)
      return (b - 247) * 256 + u(1) + 108;
    if (b <= 254)
      return -(b - 251) * 256 - u(1) - 108;
    const auto w = static_cast<std::int32_t>((static_cast<std::uint32_t>(u(1)) << 24) | (u(2) << 16) |
                                             (u(3) << 8) | u(4));
    return w / 65536.0;
  }

  Span t_;
  const std::vector<Bereich>& global_;
  const std::vector<Bereich>& lokal_;
  int globalBias_, lokalBias_;
  std::vector<char>* globalBenutzt_;
  std::vector<char>* lokalBenutzt_;
  double stapel_[CffSubsetter::kStapel] = {};
  int tiefeStapel_ = 0;
  // Stems seen so far in the glyph, subroutines included; the mask length depends on it.
  std::int64_t stems_ = 0;
  std::int64_t schritte_ = 0;
  bool ended_ = false, seac_ = false;
};

// Sorted, free of duplicates, and with glyph 0 in front even for an empty request. Numbers outside
// the font are dropped silently: for 10 glyphs, 7, 3, 7, 12 and -1 become 0, 3, 7. FdSelectNeu and
// the dense numbering depend on this order.
std::vector<int> Behaltene(std::span<const int> benutzt, int glyphen) {
  std::vector<int> b{0};
  for (int g : benutzt)
    if (g > 0 && g < glyphen)
      b.push_back(g);
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return b;
}

// Die neuen CharStrings: behaltene Glyphen wie gelesen, alle anderen ein endchar.
Bytes NeueCharStrings(Span t, const std::vector<Bereich>& cs, const std::vector<int>& behalten) {
  // The count stays that of the original, so a glyph keeps its number and the charset copied from
  // the font still fits. Byte 14 is the endchar.
  std::vector<Bytes> objekte(cs.size(), Bytes{14});
  for (int g : behalten)
    objekte[static_cast<std::size_t>(g)] =
        Kopie(t, cs[static_cast<std::size_t>(g)].Offset, cs[static_cast<std::size_t>(g)].Length);
  return CffSubsetter::EncodeIndex(objekte);
}

// The ends are offsets from the start of the table, each just past its INDEX and so also the start
// of the next one. The writers use them to copy the header with the Name INDEX, and the String
// INDEX, unchanged.
struct Kopf {
  std::int64_t hdrSize = 0;
  std::int64_t nameEnde = 0, topEnde = 0, stringEnde = 0, gsubrEnde = 0;
  std::vector<Bereich> top, global;
  std::vector<DictEntry> topDict;
};

// The leading INDEXes follow one another without stored positions, so each has to be read to find
// the next. Exactly one Top DICT is accepted because the writers rebuild just one.
Kopf LiesKopf(Span t) {
  if (t.size() < 4)
    Wirf("zu kurz.");
  Kopf k;
  k.hdrSize = t[2];
  if (k.hdrSize < 4 || k.hdrSize > Laenge(t))
    Wirf("ungueltige hdrSize.");
  // The names themselves are not needed, only where the INDEX ends.
  CffSubsetter::ReadIndex(t, k.hdrSize, k.nameEnde);
  k.top = CffSubsetter::ReadIndex(t, k.nameEnde, k.topEnde);
  if (k.top.size() != 1)
    Wirf("Top DICT INDEX muss genau einen Font enthalten.");
  CffSubsetter::ReadIndex(t, k.topEnde, k.stringEnde);
  k.global = CffSubsetter::ReadIndex(t, k.stringEnde, k.gsubrEnde);
  k.topDict = CffSubsetter::ParseDict(Stueck(t, k.top[0]));
  return k;
}

// Appends the bytes from von up to but not including bis; the caller guarantees that both lie
// within t.
void Haenge(Bytes& z, Span t, std::int64_t von, std::int64_t bis) {
  z.insert(z.end(), t.begin() + von, t.begin() + bis);
}
void Haenge(Bytes& z, const Bytes& b) {
  z.insert(z.end(), b.begin(), b.end());
}

// Private DICT und lokale Unterprogramme eines (Font-)DICTs. Der Subrs-Eintrag zählt vom Anfang des
// Private DICT, und die Unterprogramme dürfen überall in der Tabelle liegen: Noto Sans CJK legt alle
// Private DICTs hintereinander und die Unterprogramme dahinter.
struct Privat {
  std::vector<DictEntry> dict;
  std::vector<Bereich> lokal;
  // Kept apart from lokal because a Subrs entry may point to an empty INDEX. The entry still needs
  // a new offset then, and an empty INDEX has to be written for it.
  bool hatSubrs = false;
};

Privat LiesPrivat(Span t, std::int64_t groesse, std::int64_t offset) {
  if (offset < 0 || groesse < 0 || offset + groesse > Laenge(t))
    Wirf("Private DICT jenseits der Tabelle.");
  Privat p;
  p.dict =
      CffSubsetter::ParseDict(t.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(groesse)));
  p.hatSubrs = HasOperator(p.dict, 19);
  if (p.hatSubrs) {
    constexpr std::int64_t kKeine = -1;
    const std::int64_t subrs = SingleOperand(p.dict, 19, kKeine);
    // Subrs counts from the Private DICT: at offset 5000 with Subrs 120 the INDEX starts at 5120.
    // An operand that is not an integer arrives here as -1 and is refused as well.
    if (subrs < 0 || offset + subrs >= Laenge(t))
      Wirf("lokale Subrs jenseits der Tabelle.");
    std::int64_t ende;
    p.lokal = CffSubsetter::ReadIndex(t, offset + subrs, ende);
  }
  return p;
}

// Das Private DICT mit seinen Unterprogrammen direkt dahinter: Subrs wird seine eigene Länge. Alle
// anderen Einträge (Hinweise, Breiten) bleiben Byte für Byte.
Bytes SchreibePrivat(const Privat& p) {
  if (!p.hatSubrs)
    return SchreibeDict(p.dict, {});
  // The length can be measured with a zero in the entry because the replaced number has a fixed
  // width. The result holds only if the caller appends the subroutine INDEX right behind this
  // DICT.
  const auto laenge = static_cast<std::int64_t>(SchreibeDict(p.dict, {{19, {0}}}).size());
  return SchreibeDict(p.dict, {{19, {laenge}}});
}

// Ein Subr-INDEX, dessen Nummern bleiben: ein Unterprogramm, das keine behaltene Glyphe aufruft,
// wird ein leeres Objekt (niemand führt es aus; leere Objekte lassen die Offsets stehen, und das
// packt Flate im PDF fast ganz weg: drei Zeilen Chinesisch in Noto Sans CJK wurden mit einem return
// je Platzhalter 59 KB, leer 8 KB), und nicht aufgerufene am Ende fallen weg, solange die Anzahl in
// ihrer Bias-Stufe bleibt (unter 1240, unter 33900, darüber). So wird keine Zeichenfolge
// umgeschrieben.
Bytes NeueSubrs(Span t, const std::vector<Bereich>& subrs, const std::vector<char>& benutzt) {
  std::size_t anzahl = 0;
  for (std::size_t i = 0; i < subrs.size(); ++i)
    if (benutzt[i])
      anzahl = i + 1;
  // The lower bound of the bias step that the old count lies in. Of 1500 subroutines with 600 as
  // the highest used, 1240 remain and the bias stays 1131; of 800 with 12 as the highest, 13
  // remain. The step is at most the old count, so the index into benutzt stays in range.
  const std::size_t stufe = subrs.size() < 1240 ? 0 : subrs.size() < 33900 ? 1240 : 33900;
  anzahl = std::max(anzahl, stufe);
  std::vector<Bytes> objekte(anzahl, Bytes{});
  for (std::size_t i = 0; i < anzahl; ++i)
    if (benutzt[i])
      objekte[i] = Kopie(t, subrs[i].Offset, subrs[i].Length);
  return CffSubsetter::EncodeIndex(objekte);
}

// High byte first; anything above 16 bits is cut off.
void U16(Bytes& z, std::int64_t v) {
  z.push_back(static_cast<std::uint8_t>(v >> 8));
  z.push_back(static_cast<std::uint8_t>(v));
}

// FDSelect im Format 3 über die neuen Nummern der Font DICTs: ein Bereich beginnt an jeder
// behaltenen Glyphe, deren Font DICT ein anderes ist als das der behaltenen Glyphe davor; die
// weggelassenen Glyphen dazwischen (ein endchar) gehören zum Bereich davor.
// Dicht: die behaltenen Glyphen sind neu durchgezählt.
Bytes FdSelectNeu(const std::vector<int>& behalten, const std::vector<int>& fdJeGlyphe,
                  const std::vector<int>& neueNummer, int glyphen, bool dicht) {
  std::vector<std::pair<int, int>> bereiche;
  for (std::size_t i = 0; i < behalten.size(); ++i) {
    const int g = behalten[i];
    // Take kept glyphs 0, 5, 9 in Font DICTs 2, 2, 4, renumbered to 0, 0, 1. The ranges start at 0
    // and 9, or at 0 and 2 when dense. Glyph 0 is in the list, so the first range starts at 0 as
    // the format requires.
    const int f = neueNummer[static_cast<std::size_t>(fdJeGlyphe[static_cast<std::size_t>(g)])];
    if (bereiche.empty() || bereiche.back().second != f)
      bereiche.emplace_back(dicht ? static_cast<int>(i) : g, f);
  }
  if (dicht)
    glyphen = static_cast<int>(behalten.size());
  Bytes z{3};
  U16(z, static_cast<std::int64_t>(bereiche.size()));
  for (const auto& b : bereiche) {
    U16(z, b.first);
    z.push_back(static_cast<std::uint8_t>(b.second));
  }
  // The closing number ends the last range and must equal the glyph count of the new font, which
  // in the dense case is the number of kept glyphs.
  U16(z, glyphen);
  return z;
}

Bytes TopIndex(const Bytes& dict) {
  return CffSubsetter::EncodeIndex({dict});
}

// A Font DICT that survives, with its Private part. The marks in benutzt run parallel to
// priv.lokal and gather the calls of all kept glyphs that use this Font DICT.
struct BehaltenesFd {
  std::vector<DictEntry> dict;
  Privat priv;
  std::vector<char> benutzt;
};

// Dicht: nur die behaltenen Glyphen, neu durchgezählt; das charset nennt ihre CIDs (Format 0).
Bytes SubsetCidCff(Span t, std::span<const int> benutzt, int glyphen, const Kopf& k, bool dicht = false) {
  const std::int64_t charset = SingleOperand(k.topDict, 15, 0);
  const std::int64_t charStrings = SingleOperand(k.topDict, 17, -1);
  const std::int64_t fdArray = SingleOperand(k.topDict, 1236, -1);
  const std::int64_t fdSelect = SingleOperand(k.topDict, 1237, -1);
  // A missing charset arrives as 0 and falls under the same refusal as the predefined ones, since
  // the code below needs charset bytes in the table to measure and replace.
  if (charset <= 2 || charStrings < 0 || fdArray < 0 || fdSelect < 0)
    Wirf("CID-keyed ohne Charset/FDArray/FDSelect.");
  // Only the Private entries of the Font DICTs get new offsets below. One in the Top DICT would be
  // copied with its old offset and point into unrelated bytes.
  if (HasOperator(k.topDict, 18))
    Wirf("Private-Eintrag im Top DICT einer CID-Schrift — Ganzdatei-Fallback.");
  std::int64_t ende;
  const auto cs = CffSubsetter::ReadIndex(t, charStrings, ende);
  // The glyph number indexes both the charstrings and the arrays sized by glyphen, so the two
  // counts must agree before anything is looked up.
  if (static_cast<int>(cs.size()) != glyphen)
    Wirf("CharStrings-Anzahl weicht von maxp ab.");
  const std::int64_t charsetLaenge = CharsetLength(t, charset, glyphen);
  // Called for its checks alone; the next line reads without any.
  FdSelectLength(t, fdSelect, glyphen);
  const auto fdJeGlyphe = ParseFdSelect(t, fdSelect, glyphen);
  const auto fds = CffSubsetter::ReadIndex(t, fdArray, ende);
  if (fds.empty())
    Wirf("leeres FDArray.");
  const auto behalten = Behaltene(benutzt, glyphen);

  // Nur die Font DICTs, die eine behaltene Glyphe nennt, in ihrer Reihenfolge.
  std::vector<int> neueNummer(fds.size(), -1);
  for (int g : behalten) {
    const int f = fdJeGlyphe[static_cast<std::size_t>(g)];
    if (f >= static_cast<int>(fds.size()))
      Wirf("FDSelect verweist auf eine unbekannte FD.");
    // Zero is just a mark for now. The loop below replaces it by the running number: of five Font
    // DICTs with 1 and 3 in use, the list becomes -1, 0, -1, 1, -1.
    neueNummer[static_cast<std::size_t>(f)] = 0;
  }
  std::vector<BehaltenesFd> behalteneFds;
  for (std::size_t f = 0; f < fds.size(); ++f) {
    if (neueNummer[f] < 0)
      continue;
    neueNummer[f] = static_cast<int>(behalteneFds.size());
    BehaltenesFd fd;
    fd.dict = CffSubsetter::ParseDict(Stueck(t, fds[f]));
    std::int64_t groesse, offset;
    if (!TryTwoOperands(fd.dict, 18, groesse, offset) || groesse < 0 || offset < 0 ||
        offset + groesse > Laenge(t))
      Wirf("Font-DICT ohne gueltigen Private-Operator.");
    fd.priv = LiesPrivat(t, groesse, offset);
    fd.benutzt.assign(fd.priv.lokal.size(), 0);
    behalteneFds.push_back(std::move(fd));
  }
  std::vector<char> globalBenutzt(k.global.size(), 0);
  for (int g : behalten) {
    auto& fd = behalteneFds[static_cast<std::size_t>(
        neueNummer[static_cast<std::size_t>(fdJeGlyphe[static_cast<std::size_t>(g)])])];
    // A new walker per glyph, so that stack and stems start at zero, while the marks add up over
    // the glyphs. Local calls are resolved in the subroutines of the glyph's own Font DICT.
    SeacState s(t, k.global, fd.priv.lokal, &globalBenutzt, &fd.benutzt);
    s.Run(cs[static_cast<std::size_t>(g)].Offset, cs[static_cast<std::size_t>(g)].Length, 0);
    if (s.SeacFound())
      Wirf("seac-Glyphe — Ganzdatei-Fallback.");
  }
  Bytes neueCs, charsetBytes;
  if (dicht) {
    const auto cids = CidsAusCharset(t, charset, glyphen);
    if (!cids)
      Wirf("charset abgeschnitten.");
    std::vector<Bytes> objekte;
    // Format 0 is followed by one two-byte CID per glyph. The loop adds them in the order of the
    // charstrings and leaves out glyph 0, which a charset does not list.
    charsetBytes.push_back(0);
    for (int g : behalten) {
      objekte.push_back(
          Kopie(t, cs[static_cast<std::size_t>(g)].Offset, cs[static_cast<std::size_t>(g)].Length));
      if (g != 0)
        U16(charsetBytes, (*cids)[static_cast<std::size_t>(g)]);
    }
    neueCs = CffSubsetter::EncodeIndex(objekte);
  } else {
    neueCs = NeueCharStrings(t, cs, behalten);
    charsetBytes = Kopie(t, charset, charsetLaenge);
  }
  const Bytes gsubrs = NeueSubrs(t, k.global, globalBenutzt);
  const Bytes fdSelectBytes = FdSelectNeu(behalten, fdJeGlyphe, neueNummer, glyphen, dicht);
  std::vector<Bytes> privs, lsubrs;
  for (const auto& fd : behalteneFds) {
    privs.push_back(SchreibePrivat(fd.priv));
    lsubrs.push_back(fd.priv.hatSubrs ? NeueSubrs(t, fd.priv.lokal, fd.benutzt) : Bytes{});
  }

  // Das FDArray erst mit Private-Offset 0 messen, dann mit den wirklichen Offsets schreiben.
  const auto fdArrayMit = [&](std::int64_t anfang) {
    std::vector<Bytes> objekte;
    std::int64_t stelle = anfang;
    for (std::size_t i = 0; i < behalteneFds.size(); ++i) {
      const auto privGroesse = static_cast<std::int64_t>(privs[i].size());
      objekte.push_back(SchreibeDict(behalteneFds[i].dict, {{18, {privGroesse, anfang < 0 ? 0 : stelle}}}));
      stelle += privGroesse + static_cast<std::int64_t>(lsubrs[i].size());
    }
    return CffSubsetter::EncodeIndex(objekte);
  };
  const auto topMit = [&](std::int64_t cset, std::int64_t cstr, std::int64_t fda, std::int64_t fds_) {
    return TopIndex(SchreibeDict(k.topDict, {{15, {cset}}, {17, {cstr}}, {1236, {fda}}, {1237, {fds_}}}));
  };
  const Bytes topProbe = topMit(0, 0, 0, 0);
  // Start of the charset: the header with names, the new Top DICT INDEX, the copied strings and
  // the global subroutines lie before it. This sum and the ones below must follow the same order
  // as the appending at the end.
  const std::int64_t g = k.nameEnde + static_cast<std::int64_t>(topProbe.size()) +
                         (k.stringEnde - k.topEnde) + static_cast<std::int64_t>(gsubrs.size());
  const std::int64_t fdSelectNeu = g + static_cast<std::int64_t>(charsetBytes.size());
  const std::int64_t i = fdSelectNeu + static_cast<std::int64_t>(fdSelectBytes.size());
  const std::int64_t fdArrayNeu = i + static_cast<std::int64_t>(neueCs.size());
  const Bytes fdProbe = fdArrayMit(-1);
  // The Private DICTs begin right behind the FDArray, so its own length has to be known before
  // their offsets can be written into it.
  const Bytes fdIndex = fdArrayMit(fdArrayNeu + static_cast<std::int64_t>(fdProbe.size()));
  // Had the length changed between the two runs, all Private offsets just written would be off by
  // the difference.
  if (fdIndex.size() != fdProbe.size())
    Wirf("FDArray-Groesse instabil.");
  const Bytes top = topMit(g, i, fdArrayNeu, fdSelectNeu);
  if (top.size() != topProbe.size())
    Wirf("Top-DICT-Groesse instabil.");
  Bytes z;
  Haenge(z, t, 0, k.nameEnde);
  Haenge(z, top);
  Haenge(z, t, k.topEnde, k.stringEnde);
  Haenge(z, gsubrs);
  Haenge(z, charsetBytes);
  Haenge(z, fdSelectBytes);
  Haenge(z, neueCs);
  Haenge(z, fdIndex);
  // Each Private DICT goes directly before its subroutines, as its Subrs entry and the offsets
  // from fdArrayMit assume.
  for (std::size_t n = 0; n < privs.size(); ++n) {
    Haenge(z, privs[n]);
    Haenge(z, lsubrs[n]);
  }
  return z;
}

}  // namespace

// The number added to a subroutine operand, chosen by the size of the list: 1239 entries give 107,
// 1240 give 1131. NeueSubrs uses the same limits, and the two must stay in step.
int CffSubsetter::Bias(std::size_t anzahl) noexcept {
  return anzahl < 1240 ? 107 : anzahl < 33900 ? 1131 : 32768;
}

// Returns the objects as ranges from the start of t and sets ende to the byte after the INDEX. All
// structural tests are made here, so callers can slice by the returned ranges without testing
// again.
std::vector<Bereich> CffSubsetter::ReadIndex(Span t, std::int64_t position, std::int64_t& ende) {
  if (position < 0 || position + 2 > Laenge(t))
    Wirf("INDEX-Header jenseits der Tabelle.");
  const std::int64_t anzahl = ReadOffset(t, position, 2);
  // An empty INDEX is just its two-byte count, with no offSize and no offsets.
  if (anzahl == 0) {
    ende = position + 2;
    return {};
  }
  if (position + 3 > Laenge(t))
    Wirf("INDEX ohne offSize.");
  const int offSize = t[static_cast<std::size_t>(position + 2)];
  if (offSize < 1 || offSize > 4)
    Wirf("ungueltige offSize.");
  if (position + 3 + (anzahl + 1) * offSize > Laenge(t))
    Wirf("INDEX-Offset-Array abgeschnitten.");
  // Offsets in an INDEX count from the byte before the data. At position 100 with two objects and
  // offSize 1, the offsets fill 103 to 105 and basis is 105. Offsets 1, 4, 9 then give objects at
  // 106 and 109 with lengths 3 and 5, and ende is 114.
  const std::int64_t basis = position + 3 + (anzahl + 1) * offSize - 1;
  std::vector<Bereich> objekte;
  objekte.reserve(static_cast<std::size_t>(anzahl));
  std::int64_t vorher = ReadOffset(t, position + 3, offSize);
  if (vorher < 1)
    Wirf("erster INDEX-Offset < 1.");
  for (std::int64_t i = 1; i <= anzahl; ++i) {
    const std::int64_t o = ReadOffset(t, position + 3 + i * offSize, offSize);
    // Equal neighbours are allowed and mean an empty object, which NeueSubrs itself produces.
    if (o < vorher)
      Wirf("INDEX-Offsets nicht monoton.");
    if (basis + o > Laenge(t))
      Wirf("INDEX-Objekt jenseits der Tabelle.");
    objekte.push_back({static_cast<std::int32_t>(basis + vorher), static_cast<std::int32_t>(o - vorher)});
    vorher = o;
  }
  ende = basis + vorher;
  if (ende > Laenge(t))
    Wirf("INDEX-Ende jenseits der Tabelle.");
  return objekte;
}

// Operands come before their operator, so they collect in aktuell until one closes the entry. Each
// operand is kept as a value and as its raw bytes; SchreibeDict repeats the raw bytes for the
// entries it does not replace.
std::vector<DictEntry> CffSubsetter::ParseDict(Span d) {
  std::vector<DictEntry> eintraege;
  DictEntry aktuell;
  std::size_t p = 0;
  while (p < d.size()) {
    const int b = d[p];
    if (b <= 21) {
      if (b == 12) {
        if (p + 1 >= d.size())
          Wirf("DICT-Escape abgeschnitten.");
        aktuell.Operator = 1200 + d[p + 1];
        p += 2;
      } else {
        aktuell.Operator = b;
        ++p;
      }
      eintraege.push_back(std::move(aktuell));
      aktuell = DictEntry{};
      continue;
    }
    std::size_t n;
    std::pair<bool, std::int64_t> wert{true, 0};
    // Unlike in a charstring, where 29 is callgsubr, here it introduces a 32-bit integer.
    if (b == 28 || b == 29) {
      n = b == 28 ? 3 : 5;
      if (p + n > d.size())
        Wirf("DICT-Operand abgeschnitten.");
      if (b == 28)
        wert.second = static_cast<std::int16_t>((d[p + 1] << 8) | d[p + 2]);
      else
        wert.second = static_cast<std::int32_t>((static_cast<std::uint32_t>(d[p + 1]) << 24) |
                                                (d[p + 2] << 16) | (d[p + 3] << 8) | d[p + 4]);
    } else if (b >= 32 && b <= 246) {
      n = 1;
      wert.second = b - 139;
    } else if (b >= 247 && b <= 254) {
      n = 2;
      if (p + n > d.size())
        Wirf("DICT-Operand abgeschnitten.");
      wert.second = b <= 250 ? (b - 247) * 256 + d[p + 1] + 108 : -(b - 251) * 256 - d[p + 1] - 108;
    } else if (b == 30) {
      n = 1;
      bool fertig = false;
      while (p + n < d.size() && !fertig) {
        // A real number is packed in half bytes and ends with the half byte F, in either position.
        // The value is not computed; false in the pair marks it, so that the operand readers pass
        // it over.
        const int byte = d[p + n++];
        fertig = (byte >> 4) == 0xF || (byte & 0xF) == 0xF;
      }
      wert = {false, 0};
    } else {
      Wirf("ungueltiges DICT-Byte.");
    }
    aktuell.OperandBytes.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(p),
                                      d.begin() + static_cast<std::ptrdiff_t>(p + n));
    aktuell.OperandValues.push_back(wert);
    p += n;
  }
  return eintraege;
}

std::vector<std::uint8_t> CffSubsetter::EncodeIndex(const std::vector<std::vector<std::uint8_t>>& objekte) {
  Bytes z;
  z.push_back(static_cast<std::uint8_t>(objekte.size() >> 8));
  z.push_back(static_cast<std::uint8_t>(objekte.size()));
  if (objekte.empty())
    return z;
  std::int64_t summe = 0;
  for (const auto& o : objekte)
    summe += static_cast<std::int64_t>(o.size());
  // The last offset is the sum plus 1, and it decides the width: 254 data bytes end at offset 255
  // and fit one byte, 255 end at 256 and need two.
  const int offSize = summe < 255 ? 1 : summe < 65535 ? 2 : summe + 1 < (1 << 24) ? 3 : 4;
  z.push_back(static_cast<std::uint8_t>(offSize));
  // One offset more than there are objects is written, beginning with 1, so that the length of the
  // last object can also be taken as a difference.
  std::int64_t o = 1;
  const auto schreibe = [&](std::int64_t v) {
    for (int s = (offSize - 1) * 8; s >= 0; s -= 8)
      z.push_back(static_cast<std::uint8_t>(v >> s));
  };
  schreibe(o);
  for (const auto& ob : objekte) {
    o += static_cast<std::int64_t>(ob.size());
    schreibe(o);
  }
  for (const auto& ob : objekte)
    z.insert(z.end(), ob.begin(), ob.end());
  return z;
}

std::vector<std::uint8_t> CffSubsetter::SubsetCff(Span t, std::span<const int> benutzt, int glyphen) {
  const Kopf k = LiesKopf(t);
  if (HasOperator(k.topDict, 1230))
    return SubsetCidCff(t, benutzt, glyphen, k);
  // 0 and 1 are predefined encodings. A larger number is an offset to data that the layout below
  // does not carry over, so such a font is refused.
  if (SingleOperand(k.topDict, 16, 0) > 1)
    Wirf("eigene Kodierung — Ganzdatei-Fallback.");
  const std::int64_t charset = SingleOperand(k.topDict, 15, 0);
  const std::int64_t charStrings = SingleOperand(k.topDict, 17, -1);
  if (charStrings < 0)
    Wirf("Top DICT ohne CharStrings-Operator.");
  std::int64_t privGroesse, privOffset;
  if (!TryTwoOperands(k.topDict, 18, privGroesse, privOffset) || privGroesse < 0 || privOffset < 0)
    Wirf("Top DICT ohne gueltigen Private-Operator.");
  std::int64_t ende;
  const auto cs = ReadIndex(t, charStrings, ende);
  if (static_cast<int>(cs.size()) != glyphen)
    Wirf("CharStrings-Anzahl weicht von maxp ab.");
  const Privat priv = LiesPrivat(t, privGroesse, privOffset);
  // Up to 2 the number names a predefined charset: no bytes are copied for it, and its entry stays
  // as it was.
  const std::int64_t charsetLaenge = charset > 2 ? CharsetLength(t, charset, glyphen) : 0;
  const auto behalten = Behaltene(benutzt, glyphen);
  std::vector<char> globalBenutzt(k.global.size(), 0), lokalBenutzt(priv.lokal.size(), 0);
  for (int g : behalten) {
    SeacState s(t, k.global, priv.lokal, &globalBenutzt, &lokalBenutzt);
    s.Run(cs[static_cast<std::size_t>(g)].Offset, cs[static_cast<std::size_t>(g)].Length, 0);
    if (s.SeacFound())
      Wirf("seac-Glyphe — Ganzdatei-Fallback.");
  }
  const Bytes neueCs = NeueCharStrings(t, cs, behalten);
  const Bytes gsubrs = NeueSubrs(t, k.global, globalBenutzt);
  const Bytes privBytes = SchreibePrivat(priv);
  const Bytes lsubrs = priv.hatSubrs ? NeueSubrs(t, priv.lokal, lokalBenutzt) : Bytes{};
  const auto privNeuGroesse = static_cast<std::int64_t>(privBytes.size());
  // Builds the Top DICT INDEX for given offsets. It runs twice, and the fixed width of the
  // replaced numbers makes the trial as long as the final one.
  const auto topMit = [&](std::int64_t cset, std::int64_t cstr, std::int64_t po) {
    std::vector<std::pair<std::int32_t, std::vector<std::int64_t>>> neu = {{17, {cstr}},
                                                                           {18, {privNeuGroesse, po}}};
    if (charset > 2)
      neu.push_back({15, {cset}});
    return TopIndex(SchreibeDict(k.topDict, neu));
  };
  const Bytes probe = topMit(0, 0, 0);
  const std::int64_t summe = k.nameEnde + static_cast<std::int64_t>(probe.size()) +
                             (k.stringEnde - k.topEnde) + static_cast<std::int64_t>(gsubrs.size());
  const std::int64_t csetNeu = charset > 2 ? summe : 0;
  // Order of the blocks: charset if there is one, charstrings, Private DICT, local subroutines.
  // The appending below has to match it.
  const std::int64_t csNeu = summe + charsetLaenge;
  const std::int64_t privNeu = csNeu + static_cast<std::int64_t>(neueCs.size());
  const Bytes top = topMit(csetNeu, csNeu, privNeu);
  if (top.size() != probe.size())
    Wirf("Top-DICT-Groesse instabil.");
  Bytes z;
  Haenge(z, t, 0, k.nameEnde);
  Haenge(z, top);
  Haenge(z, t, k.topEnde, k.stringEnde);
  Haenge(z, gsubrs);
  if (charset > 2)
    Haenge(z, t, charset, charset + charsetLaenge);
  Haenge(z, neueCs);
  Haenge(z, privBytes);
  Haenge(z, lsubrs);
  return z;
}

// Builds the font file anew with cff in place of the old table. The other tables are passed as
// views into the font's bytes.
std::vector<std::uint8_t> CffSubsetter::Reassemble(const TrueTypeFont& font, Span cff) {
  const auto daten = font.Bytes();
  std::vector<SfntTable> tabellen;
  for (const auto& [tag, e] : font.Tables()) {
    if (std::find(std::begin(kDropListe), std::end(kDropListe), tag) != std::end(kDropListe))
      continue;
    if (tag == "CFF ") {
      tabellen.push_back({tag, cff});
      continue;
    }
    // An entry that points outside the file is left out rather than stopping the whole subset.
    if (e.Offset < 0 || !LiegtInnen(daten, e.Offset, e.Length))
      continue;
    tabellen.push_back(
        {tag, daten.subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length))});
  }
  return SfntWriter::Write(font.SfntVersion(), tabellen);
}

namespace {

// Die CFF-Tabelle einer Schrift, geprüft, dass sie ganz in der Datei liegt.
Span CffTabelle(const TrueTypeFont& font) {
  TableEntry e;
  if (!font.TryGetTable("CFF ", e) || e.Offset < 0 || e.Length <= 0 ||
      !LiegtInnen(font.Bytes(), e.Offset, e.Length))
    Wirf("Tabelle fehlt oder ist ungueltig platziert.");
  return font.Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
}

}  // namespace

// Returns the bare CFF table, not a font file. Glyphs in it are numbered by their place in the
// sorted kept list with glyph 0 first: a request for 9 and 5 makes 5 glyph 1 and 9 glyph 2.
std::vector<std::uint8_t> CffSubsetter::SubsetCidDicht(const TrueTypeFont* font,
                                                       std::span<const int> usedGlyphIds) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const Span t = CffTabelle(*font);
  const Kopf k = LiesKopf(t);
  if (!HasOperator(k.topDict, 1230))
    Wirf("keine CID-geschluesselte Schrift.");
  return SubsetCidCff(t, usedGlyphIds, font->GlyphCount(), k, true);
}

// Returns a complete font file in which the kept glyphs have their old numbers.
std::vector<std::uint8_t> CffSubsetter::Subset(const TrueTypeFont* font, std::span<const int> usedGlyphIds) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const Span t = CffTabelle(*font);
  const Bytes tabelle(t.begin(), t.end());
  return Reassemble(*font, SubsetCff(tabelle, usedGlyphIds, font->GlyphCount()));
}

namespace {

// Die CFF-Tabelle und ihr Top DICT, oder nichts.
std::optional<std::pair<Span, Kopf>> CidKopf(const TrueTypeFont& font) {
  TableEntry e;
  if (!font.TryGetTable("CFF ", e) || e.Offset < 0 || e.Length <= 3 ||
      !LiegtInnen(font.Bytes(), e.Offset, e.Length))
    return std::nullopt;
  const Span t = font.Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
  try {
    Kopf k = LiesKopf(t);
    if (!HasOperator(k.topDict, 1230))
      return std::nullopt;
    return std::make_pair(t, std::move(k));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// The element at a glyph number is its CID. Fonts that are not CID-keyed and charsets that break
// off both give nothing.
std::optional<std::vector<std::int32_t>> CffSubsetter::TryReadGidToCid(const TrueTypeFont* font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const auto kopf = CidKopf(*font);
  const int glyphen = font->GlyphCount();
  if (!kopf || glyphen <= 0)
    return std::nullopt;
  const Span t = kopf->first;
  const Kopf& k = kopf->second;
  return CidsAusCharset(t, SingleOperand(k.topDict, 15, 0), glyphen);
}

CffSubsetter::CidSystemInfo CffSubsetter::TryReadCidSystemInfo(const TrueTypeFont* font) {
  if (!font)
    throw base::ArgumentNullFehler("font");
  const auto kopf = CidKopf(*font);
  if (!kopf)
    return {};
  const Span t = kopf->first;
  const Kopf& k = kopf->second;
  try {
    std::int64_t ende;
    // Kopf keeps just the end of the String INDEX, so its objects are read here again, starting
    // where the Top DICT INDEX ends.
    const auto strings = ReadIndex(t, k.topEnde, ende);
    for (const auto& e : k.topDict) {
      if (e.Operator != 1230)
        continue;
      // Operator 1230 carries the registry, the ordering and the supplement. The first two are
      // string numbers, the third is the value itself.
      if (e.OperandValues.size() < 3 || !e.OperandValues[0].first || !e.OperandValues[1].first ||
          !e.OperandValues[2].first)
        return {};
      const auto sid = [&](std::int64_t s) -> std::optional<std::string> {
        // Numbers below 391 belong to the standard strings of the CFF format, which are not stored
        // in the font and give nothing here. 391 is the first string of the font's own INDEX, so
        // 392 reads element 1.
        if (s < 391 || s - 391 >= static_cast<std::int64_t>(strings.size()))
          return std::nullopt;
        const auto& b = strings[static_cast<std::size_t>(s - 391)];
        if (b.Offset < 0 || b.Offset + b.Length > Laenge(t))
          return std::nullopt;
        const auto stueck = Stueck(t, b);
        return std::string(stueck.begin(), stueck.end());
      };
      const auto registry = sid(e.OperandValues[0].second), ordering = sid(e.OperandValues[1].second);
      if (!registry || !ordering)
        return {};
      return {true, *registry, *ordering, static_cast<std::int32_t>(e.OperandValues[2].second)};
    }
  } catch (const std::exception&) {
  }
  return {};
}

}  // namespace velmor::fonts
