/*
 * Converts GUIDs between text and fields. Lies reduces the accepted forms to 32 bare digits and
 * cuts the fields from them with Hex; Schreibe emits the same field order with optional dashes and
 * brackets.
 */
#include "base/Guid.h"

#include "base/Utf.h"

namespace velmor::base {

namespace {

// Reads anzahl digits from von on, most significant first. The range must lie inside t, and more
// than 16 digits would not fit wert. After a failure wert holds only a partial result.
bool Hex(std::string_view t, std::size_t von, std::size_t anzahl, std::uint64_t& wert) noexcept {
  wert = 0;
  for (std::size_t i = von; i < von + anzahl; ++i) {
    const int z = HexZiffer(t[i]);
    if (z < 0)
      return false;
    wert = wert * 16 + static_cast<unsigned>(z);
  }
  return true;
}

}  // namespace

std::optional<Guid> Guid::Lies(std::string_view t) noexcept {
  // Brackets must match and are accepted only around the dashed form, as 36 characters remain; 32
  // bracketed digits fail on length.
  if (t.size() == 38 && ((t.front() == '{' && t.back() == '}') || (t.front() == '(' && t.back() == ')')))
    t = t.substr(1, 36);
  std::string ziffern;
  if (t.size() == 36) {
    if (t[8] != '-' || t[13] != '-' || t[18] != '-' || t[23] != '-')
      return std::nullopt;
    // Skipping the four dashes leaves 32 characters, which keeps the fixed offsets below in range.
    // A dash elsewhere is copied too and then rejected by Hex.
    for (std::size_t i = 0; i < t.size(); ++i)
      if (i != 8 && i != 13 && i != 18 && i != 23)
        ziffern.push_back(t[i]);
  } else if (t.size() == 32) {
    ziffern = t;
  } else {
    return std::nullopt;
  }
  Guid g;
  std::uint64_t w;
  if (!Hex(ziffern, 0, 8, w))
    return std::nullopt;
  g.A = static_cast<std::uint32_t>(w);
  if (!Hex(ziffern, 8, 4, w))
    return std::nullopt;
  g.B = static_cast<std::uint16_t>(w);
  if (!Hex(ziffern, 12, 4, w))
    return std::nullopt;
  g.C = static_cast<std::uint16_t>(w);
  for (std::size_t i = 0; i < 8; ++i) {
    if (!Hex(ziffern, 16 + 2 * i, 2, w))
      return std::nullopt;
    g.D[i] = static_cast<std::uint8_t>(w);
  }
  return g;
}

int Guid::Schreibe(std::span<char> ziel, char form) const noexcept {
  form = GrossAscii(form);
  const bool striche = form != 'N';
  const bool klammern = form == 'B' || form == 'P';
  if (form != 'D' && form != 'N' && form != 'B' && form != 'P')
    return -1;
  // 32 for N, 36 for D, 38 for B and P. Checking the size first means that nothing is written on
  // failure.
  const std::size_t laenge = 32 + (striche ? 4 : 0) + (klammern ? 2 : 0);
  if (ziel.size() < laenge)
    return -1;
  static constexpr char kZiffern[] = "0123456789abcdef";
  std::size_t k = 0;
  // Writes a fixed number of digits with leading zeros: 0x1A with 8 places gives "0000001a".
  auto schreibe = [&](std::uint64_t wert, int stellen) {
    for (int i = stellen - 1; i >= 0; --i)
      ziel[k++] = kZiffern[(wert >> (4 * i)) & 0xF];
  };
  if (klammern)
    ziel[k++] = form == 'B' ? '{' : '(';
  schreibe(A, 8);
  if (striche)
    ziel[k++] = '-';
  schreibe(B, 4);
  if (striche)
    ziel[k++] = '-';
  schreibe(C, 4);
  if (striche)
    ziel[k++] = '-';
  // The dash before the third byte splits the eight bytes into the 4 and 12 digit groups.
  for (std::size_t i = 0; i < 8; ++i) {
    if (i == 2 && striche)
      ziel[k++] = '-';
    schreibe(D[i], 2);
  }
  if (klammern)
    ziel[k++] = form == 'B' ? '}' : ')';
  return static_cast<int>(k);
}

std::string Guid::ToString() const {
  // Form D needs 36 characters, so Schreibe cannot return -1 here.
  char puffer[40];
  return std::string(puffer, static_cast<std::size_t>(Schreibe(puffer)));
}

}  // namespace velmor::base
