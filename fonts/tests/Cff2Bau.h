/*
 * Turns a plan of charstrings, subroutines and regions into the bytes of one CFF2 table. Zahl and
 * Cs encode the charstrings, Index32 packs them, and BaueCff2 works out the position of each block
 * before it joins them. That works because DictZahl spends five bytes on a number whatever its
 * value. The computed positions and the order of the final concatenation must change together.
 */
#pragma once

// Kleine CFF2-Tabellen für die Tests: Zeichenfolgen, Unterprogramme, Regionen und FDSelect nach
// Wunsch, alle Offsets im Top DICT in der festen Form mit fünf Bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts::test {

// Eine Type-2-Zahl in der kürzesten Form (ganze Zahlen) oder als 16.16-Wert.
inline void Zahl(Puffer& p, double v) {
  // The cast cuts off the fraction, so a difference from v reveals a value that needs the 16.16
  // form.
  const auto g = static_cast<int>(v);
  if (g != v) {
    p.push_back(255);
    U32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 65536)));
  } else if (g >= -107 && g <= 107) {
    p.push_back(static_cast<std::uint8_t>(g + 139));
  } else if (g >= 108 && g <= 1131) {
    // For 1000 the rest is 892, which gives 892 / 256 + 247 = 250 and 892 % 256 = 124.
    Bytes(p, {(g - 108) / 256 + 247, (g - 108) % 256});
  } else if (g >= -1131 && g <= -108) {
    Bytes(p, {(-g - 108) / 256 + 251, (-g - 108) % 256});
  } else {
    p.push_back(28);
    // The mask keeps the two's complement, so -2000 becomes 0xF830. Whole numbers have to fit into
    // 16 bits here.
    U16(p, g & 0xFFFF);
  }
}

// Zahlen, dann ein Operator (unter 0: keiner; ab 0x0C00 mit Escape).
inline Puffer Cs(std::initializer_list<double> zahlen, int op = -1) {
  Puffer p;
  for (double z : zahlen)
    Zahl(p, z);
  if (op >= 0x0C00)
    Bytes(p, {12, op & 0xFF});
  else if (op >= 0)
    p.push_back(static_cast<std::uint8_t>(op));
  return p;
}
inline Puffer operator+(Puffer a, const Puffer& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Offsets count from 1 and outnumber the objects by one: objects of 2 and 3 bytes give 1, 3, 6. An
// empty INDEX is the 4-byte count alone.
inline Puffer Index32(const std::vector<Puffer>& objekte) {
  Puffer p;
  U32(p, static_cast<std::uint32_t>(objekte.size()));
  if (objekte.empty())
    return p;
  p.push_back(4);
  std::uint32_t o = 1;
  U32(p, o);
  for (const auto& x : objekte)
    U32(p, o += static_cast<std::uint32_t>(x.size()));
  for (const auto& x : objekte)
    p.insert(p.end(), x.begin(), x.end());
  return p;
}

inline void DictZahl(Puffer& p, std::int32_t v) {
  p.push_back(29);
  U32(p, static_cast<std::uint32_t>(v));
}

struct Cff2Bauplan {
  std::vector<Puffer> CharStrings;
  std::vector<Puffer> GlobalSubrs;
  // The number of entries sets the number of Font DICTs, so the default gives one.
  std::vector<std::vector<Puffer>> LocalSubrs{{}};  // je Font DICT; leer: kein Subrs-Eintrag
  // Regionen je Achse (start, peak, end); Regionenlisten je ItemVariationData. Ohne Regionen und
  // Listen kein VariationStore.
  std::vector<std::vector<std::array<double, 3>>> Regionen;
  std::vector<std::vector<int>> Listen;
  std::optional<Puffer> FdSelect;
  std::vector<int> VsIndexJeFd;  // Eintrag 22 im Private DICT, wenn gesetzt
};

inline Puffer BaueCff2(const Cff2Bauplan& b) {
  Puffer store;
  const bool mitStore = !b.Regionen.empty() || !b.Listen.empty();
  if (mitStore) {
    Puffer ivs;
    U16(ivs, 1);
    // The region list follows 8 bytes of head and 4 bytes per list, so one list puts it at 12.
    const std::uint32_t regionen = 8 + 4 * static_cast<std::uint32_t>(b.Listen.size());
    U32(ivs, regionen);
    U16(ivs, static_cast<int>(b.Listen.size()));
    Puffer rl;
    // The axis count comes from the first region, so the others need the same number of axes.
    U16(rl, b.Regionen.empty() ? 0 : static_cast<int>(b.Regionen[0].size()));
    U16(rl, static_cast<int>(b.Regionen.size()));
    for (const auto& r : b.Regionen)
      for (const auto& a : r)
        for (double v : a)
          U16(rl, static_cast<int>(v * 16384) & 0xFFFF);
    std::uint32_t daten = regionen + static_cast<std::uint32_t>(rl.size());
    Puffer alle;
    for (const auto& l : b.Listen) {
      U32(ivs, daten);
      Puffer d;
      // Zero items and zero word deltas, because blend finds its deltas in the charstring and
      // needs the store for the regions alone.
      U16(d, 0);
      U16(d, 0);
      U16(d, static_cast<int>(l.size()));
      for (int i : l)
        U16(d, i);
      alle = alle + d;
      daten += static_cast<std::uint32_t>(d.size());
    }
    ivs = ivs + rl + alle;
    U16(store, static_cast<int>(ivs.size()));
    store = store + ivs;
  }
  const std::size_t fds = b.LocalSubrs.size();
  // CharStrings takes 5 + 1 bytes and FDArray 5 + 2, together 13; the store adds 6 and FDSelect 7.
  // The sum must equal the length of top built below.
  const std::size_t topLaenge = 13 + (mitStore ? 6 : 0) + (b.FdSelect ? 7 : 0);
  const Puffer gsubrs = Index32(b.GlobalSubrs);
  const Puffer charStrings = Index32(b.CharStrings);
  const std::int64_t posCs = 5 + static_cast<std::int64_t>(topLaenge + gsubrs.size());
  const std::int64_t posStore = posCs + static_cast<std::int64_t>(charStrings.size());
  const std::int64_t posFdSel = posStore + static_cast<std::int64_t>(store.size());
  const std::int64_t posFdArray = posFdSel + static_cast<std::int64_t>(b.FdSelect ? b.FdSelect->size() : 0);
  // Jedes Font DICT: Private (Grösse, Offset) in fester Form, 11 Bytes.
  std::vector<Puffer> privat(fds), lokal(fds);
  for (std::size_t f = 0; f < fds; ++f) {
    if (f < b.VsIndexJeFd.size()) {
      Zahl(privat[f], b.VsIndexJeFd[f]);
      privat[f].push_back(22);
    }
    if (!b.LocalSubrs[f].empty()) {
      // Subrs counts from the start of the Private DICT, and this entry still adds 6 bytes itself.
      // A dict without vsindex gets 6, one with a one-byte vsindex gets 8, and the subroutines
      // follow directly.
      DictZahl(privat[f], static_cast<std::int32_t>(privat[f].size() + 6));
      privat[f].push_back(19);
      lokal[f] = Index32(b.LocalSubrs[f]);
    }
  }
  // Placeholders of 11 bytes give the size of the Font DICT INDEX before the real dicts exist,
  // since those contain this very position.
  std::int64_t posPrivat =
      posFdArray + static_cast<std::int64_t>(Index32(std::vector<Puffer>(fds, Puffer(11))).size());
  std::vector<Puffer> fontDicts;
  Puffer hinten;
  for (std::size_t f = 0; f < fds; ++f) {
    Puffer d;
    DictZahl(d, static_cast<std::int32_t>(privat[f].size()));
    DictZahl(d, static_cast<std::int32_t>(posPrivat));
    d.push_back(18);
    fontDicts.push_back(d);
    hinten = hinten + privat[f] + lokal[f];
    posPrivat += static_cast<std::int64_t>(privat[f].size() + lokal[f].size());
  }
  Puffer top;
  DictZahl(top, static_cast<std::int32_t>(posCs));
  top.push_back(17);
  DictZahl(top, static_cast<std::int32_t>(posFdArray));
  Bytes(top, {12, 36});
  if (mitStore) {
    DictZahl(top, static_cast<std::int32_t>(posStore));
    top.push_back(24);
  }
  if (b.FdSelect) {
    DictZahl(top, static_cast<std::int32_t>(posFdSel));
    Bytes(top, {12, 37});
  }
  Puffer t{2, 0, 5};
  U16(t, static_cast<int>(top.size()));
  return t + top + gsubrs + charStrings + store + (b.FdSelect ? *b.FdSelect : Puffer{}) + Index32(fontDicts) +
         hinten;
}

}  // namespace velmor::fonts::test
