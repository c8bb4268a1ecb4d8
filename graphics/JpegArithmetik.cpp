// Arithmetische Entropiedekodierung von JPEG: der QM-Decoder und die Modelle für Gleich- und
// Wechselanteile (ITU-T T.81, Anhang D, F.1.4 und G.1.3).

#include "graphics/JpegIntern.h"

namespace velmor::graphics::jpeg {

namespace {

// One adaptation state: qe is the width of the less probable symbol's sub-interval, the two nach
// fields are the next states. Where tausch is 1, a less probable symbol also flips which bit value
// counts as more probable.
struct Zustandseintrag {
  std::uint16_t qe;
  std::uint8_t nachLps;
  std::uint8_t nachMps;
  std::uint8_t tausch;
};

// Tabelle D.2 von T.81; Zustand 113 ist fest und passt sich nie an.
constexpr Zustandseintrag kZustaende[114] = {
    {0x5a1d, 1, 1, 1},     {0x2586, 14, 2, 0},    {0x1114, 16, 3, 0},    {0x080b, 18, 4, 0},
    {0x03d8, 20, 5, 0},    {0x01da, 23, 6, 0},    {0x00e5, 25, 7, 0},    {0x006f, 28, 8, 0},
    {0x0036, 30, 9, 0},    {0x001a, 33, 10, 0},   {0x000d, 35, 11, 0},   {0x0006, 9, 12, 0},
    {0x0003, 10, 13, 0},   {0x0001, 12, 13, 0},   {0x5a7f, 15, 15, 1},   {0x3f25, 36, 16, 0},
    {0x2cf2, 38, 17, 0},   {0x207c, 39, 18, 0},   {0x17b9, 40, 19, 0},   {0x1182, 42, 20, 0},
    {0x0cef, 43, 21, 0},   {0x09a1, 45, 22, 0},   {0x072f, 46, 23, 0},   {0x055c, 48, 24, 0},
    {0x0406, 49, 25, 0},   {0x0303, 51, 26, 0},   {0x0240, 52, 27, 0},   {0x01b1, 54, 28, 0},
    {0x0144, 56, 29, 0},   {0x00f5, 57, 30, 0},   {0x00b7, 59, 31, 0},   {0x008a, 60, 32, 0},
    {0x0068, 62, 33, 0},   {0x004e, 63, 34, 0},   {0x003b, 32, 35, 0},   {0x002c, 33, 9, 0},
    {0x5ae1, 37, 37, 1},   {0x484c, 64, 38, 0},   {0x3a0d, 65, 39, 0},   {0x2ef1, 67, 40, 0},
    {0x261f, 68, 41, 0},   {0x1f33, 69, 42, 0},   {0x19a8, 70, 43, 0},   {0x1518, 72, 44, 0},
    {0x1177, 73, 45, 0},   {0x0e74, 74, 46, 0},   {0x0bfb, 75, 47, 0},   {0x09f8, 77, 48, 0},
    {0x0861, 78, 49, 0},   {0x0706, 79, 50, 0},   {0x05cd, 48, 51, 0},   {0x04de, 50, 52, 0},
    {0x040f, 50, 53, 0},   {0x0363, 51, 54, 0},   {0x02d4, 52, 55, 0},   {0x025c, 53, 56, 0},
    {0x01f8, 54, 57, 0},   {0x01a4, 55, 58, 0},   {0x0160, 56, 59, 0},   {0x0125, 57, 60, 0},
    {0x00f6, 58, 61, 0},   {0x00cb, 59, 62, 0},   {0x00ab, 61, 63, 0},   {0x008f, 61, 32, 0},
    {0x5b12, 65, 65, 1},   {0x4d04, 80, 66, 0},   {0x412c, 81, 67, 0},   {0x37d8, 82, 68, 0},
    {0x2fe8, 83, 69, 0},   {0x293c, 84, 70, 0},   {0x2379, 86, 71, 0},   {0x1edf, 87, 72, 0},
    {0x1aa9, 87, 73, 0},   {0x174e, 72, 74, 0},   {0x1424, 72, 75, 0},   {0x119c, 74, 76, 0},
    {0x0f6b, 74, 77, 0},   {0x0d51, 75, 78, 0},   {0x0bb6, 77, 79, 0},   {0x0a40, 77, 48, 0},
    {0x5832, 80, 81, 1},   {0x4d1c, 88, 82, 0},   {0x438e, 89, 83, 0},   {0x3bdd, 90, 84, 0},
    {0x34ee, 91, 85, 0},   {0x2eae, 92, 86, 0},   {0x299a, 93, 87, 0},   {0x2516, 86, 71, 0},
    {0x5570, 88, 89, 1},   {0x4ca9, 95, 90, 0},   {0x44d9, 96, 91, 0},   {0x3e22, 97, 92, 0},
    {0x3824, 99, 93, 0},   {0x32b4, 99, 94, 0},   {0x2e17, 93, 86, 0},   {0x56a8, 95, 96, 1},
    {0x4f46, 101, 97, 0},  {0x47e5, 102, 98, 0},  {0x41cf, 103, 99, 0},  {0x3c3d, 104, 100, 0},
    {0x375e, 99, 93, 0},   {0x5231, 105, 102, 0}, {0x4c0f, 106, 103, 0}, {0x4639, 107, 104, 0},
    {0x415e, 103, 99, 0},  {0x5627, 105, 106, 1}, {0x50e7, 108, 107, 0}, {0x4b85, 109, 103, 0},
    {0x5597, 110, 109, 0}, {0x504f, 111, 107, 0}, {0x5a10, 110, 111, 1}, {0x5522, 112, 109, 0},
    {0x59eb, 112, 111, 1}, {0x5a1d, 113, 113, 0},
};

}  // namespace

ArithmetikDecoder::ArithmetikDecoder(std::span<const std::uint8_t> bytes, std::size_t pos)
    : bytes_(bytes), pos_(pos) {}

// After a marker or the end, erschoepft_ latches and further calls return 0 until Neustart, so Bit
// needs no bounds checks of its own.
int ArithmetikDecoder::NaechstesByte() {
  if (erschoepft_)
    return 0;
  if (pos_ >= bytes_.size()) {
    erschoepft_ = true;
    markerStelle_ = static_cast<std::int64_t>(bytes_.size());
    return 0;
  }
  const std::uint8_t b = bytes_[pos_++];
  if (b != 0xFF)
    return b;
  while (pos_ < bytes_.size() && bytes_[pos_] == 0xFF)
    ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == 0x00) {
    ++pos_;
    return 0xFF;
  }
  // Ein Marker: die Eingabe ist zu Ende, weiter kommen Nullen.
  erschoepft_ = true;
  // pos_ stands on the marker code, so one less is the FF before it, where Neustart begins its
  // search.
  markerStelle_ = static_cast<std::int64_t>(pos_) - 1;
  return 0;
}

// Decodes one decision and adapts s: the low 7 bits are the row in kZustaende, the top bit is the
// more probable value. Renormalisation is put off to the start of the next call.
int ArithmetikDecoder::Bit(std::uint8_t& s) {
  while (a_ < 0x8000) {
    if (--ct_ < 0) {
      // Bytes enter c_ whole while only a_ doubles per step. From a_ 0 and ct_ -16, two bytes are
      // loaded, ct_ reaches 0, and a_ is set to 0x8000 and doubled to 0x10000.
      c_ = c_ * 256 + static_cast<std::uint32_t>(NaechstesByte());
      ct_ += 8;
      if (ct_ < 0 && ++ct_ == 0)
        a_ = 0x8000;
    }
    a_ <<= 1;
  }
  const int zustand = s & 0x7F;
  int mps = s >> 7;
  const Zustandseintrag& e = kZustaende[zustand];
  a_ -= e.qe;
  // The more probable part is the lower a_ of the interval; the shift brings it to the scale of
  // c_, which still holds ct_ unconsumed bits.
  const std::uint32_t t = a_ << ct_;
  int bit, neu;
  const auto lps = [&] {
    bit = 1 - mps;
    neu = e.nachLps;
    if (e.tausch)
      mps = 1 - mps;
  };
  const auto mpsSymbol = [&] {
    bit = mps;
    neu = e.nachMps;
  };
  if (c_ >= t) {
    c_ -= t;
    // Conditional exchange: once the lower part is smaller than qe, the symbols swap places and
    // the upper part stands for the more probable one.
    if (a_ < e.qe) {
      a_ = e.qe;
      mpsSymbol();
    } else {
      a_ = e.qe;
      lps();
    }
  } else if (a_ >= 0x8000) {
    return mps;  // der Zustand bleibt
  } else if (a_ < e.qe) {
    lps();
  } else {
    mpsSymbol();
  }
  // lps takes bit from the old mps before flipping it. State 0 with mps 0 and a less probable
  // symbol gives bit 1 and s 0x81.
  s = static_cast<std::uint8_t>(neu | (mps << 7));
  return bit;
}

void ArithmetikDecoder::Neustart() {
  std::size_t i = markerStelle_ >= 0 ? static_cast<std::size_t>(markerStelle_) : pos_;
  for (; i + 1 < bytes_.size(); ++i)
    if (bytes_[i] == 0xFF && bytes_[i + 1] >= 0xD0 && bytes_[i + 1] <= 0xD7)
      break;
  if (i + 1 >= bytes_.size())
    Format("Arithmetischer JPEG-Scan: der erwartete Neustart-Marker fehlt.");
  pos_ = i + 2;
  // These values make the next Bit load two fresh bytes. The statistics live in the models, and
  // the caller must clear them.
  c_ = 0;
  a_ = 0;
  ct_ = -16;
  erschoepft_ = false;
  markerStelle_ = -1;
}

// kontext is the first statistics slot for the component's next difference: 0 after zero or a
// small value, 4 or 8 after a moderate positive or negative one, 12 or 16 after a large one.
int DcModell::DecodeDiff(ArithmetikDecoder& d, int& kontext) {
  const int s0 = kontext;
  if (!d.Bit(statistik[s0])) {
    kontext = 0;
    return 0;
  }
  const int vorzeichen = d.Bit(statistik[s0 + 1]);
  int fach = s0 + 2 + vorzeichen;
  int m = 0;
  if (d.Bit(statistik[fach])) {
    m = 1;
    // The category slots from 20 on are shared by all contexts. The limit on m keeps fach at 34 or
    // below, and the low-bit slots at 48 or below.
    fach = 20;
    while (d.Bit(statistik[fach])) {
      m <<= 1;
      if (m == 0x8000)
        Format("Arithmetische DC-Betragskategorie ist zu gross.");
      ++fach;
    }
  }
  if (m < (1 << l) / 2)
    kontext = 0;
  else if (m > (1 << u) / 2)
    kontext = 12 + 4 * vorzeichen;
  else
    kontext = 4 + 4 * vorzeichen;
  int v = m;
  fach += 14;
  for (int bit = m >> 1; bit > 0; bit >>= 1)
    if (d.Bit(statistik[fach]))
      v |= bit;
  // v is the magnitude minus 1: m 4 with low bits 1 and 0 gives v 6, so 7 or -7.
  return vorzeichen ? -(v + 1) : v + 1;
}

void AcModell::DecodeBand(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                          int al) {
  for (int i = ss; i <= se; ++i) {
    // Three slots per coefficient: end of block, zero, magnitude. ss must be at least 1, or the
    // index turns negative.
    int st = 3 * (i - 1);
    if (d.Bit(statistik[st]))
      return;  // Ende des Blocks
    // Inside a zero run the end decision is not read again, since a nonzero coefficient must
    // follow.
    while (!d.Bit(statistik[st + 1])) {
      st += 3;
      if (++i > se)
        Format("Arithmetischer AC-Lauf laeuft ueber das Band hinaus.");
    }
    const int vorzeichen = d.Bit(fest);
    int fach = st + 2;
    int m = 0;
    if (d.Bit(statistik[fach])) {
      m = 1;
      if (d.Bit(statistik[fach])) {
        m = 2;
        // The 63 coefficients use slots 0 to 188; two sets of higher categories follow, chosen by
        // whether i exceeds k.
        fach = i <= k ? 189 : 217;
        while (d.Bit(statistik[fach])) {
          m <<= 1;
          if (m == 0x8000)
            Format("Arithmetische AC-Betragskategorie ist zu gross.");
          ++fach;
        }
      }
    }
    int v = m;
    fach += 14;
    for (int bit = m >> 1; bit > 0; bit >>= 1)
      if (d.Bit(statistik[fach]))
        v |= bit;
    block[i] = (vorzeichen ? -(v + 1) : v + 1) * (1 << al);
  }
}

void AcModell::DecodeBandRefine(ArithmetikDecoder& d, std::uint8_t& fest, std::int32_t* block, int ss, int se,
                                int al) {
  const int p = 1 << al;
  int eobx = 0;
  // Up to the last coefficient that is already nonzero, no end decision is read, so eobx must be
  // fixed before this pass adds new ones.
  for (int i = se; i > 0; --i)
    if (block[i] != 0) {
      eobx = i;
      break;
    }
  for (int i = ss; i <= se; ++i) {
    int st = 3 * (i - 1);
    if (i > eobx && d.Bit(statistik[st]))
      return;
    for (;;) {
      if (block[i] != 0) {
        // A known coefficient can only move away from zero: with p 2, -4 becomes -6 or stays.
        if (d.Bit(statistik[st + 2]))
          block[i] += block[i] < 0 ? -p : p;
        break;
      }
      if (d.Bit(statistik[st + 1])) {
        block[i] = d.Bit(fest) ? -p : p;
        break;
      }
      st += 3;
      if (++i > se)
        Format("Arithmetischer AC-Verfeinerungslauf laeuft ueber das Band hinaus.");
    }
  }
}

}  // namespace velmor::graphics::jpeg
