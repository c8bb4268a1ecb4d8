/*
 * Collects mark-to-base anchors from the chosen GPOS features into two glyph-keyed maps and turns
 * a base and mark pair into an offset. Build walks the matching subtables and hands each to
 * ReadMarkToBase, which appends marks and base rows stamped with the same running number.
 * TryOffset later pairs only entries with equal numbers, because a class index has meaning only
 * inside its own subtable. If reading ends early, the entries gathered so far are kept, and the
 * object survives only when both maps are filled.
 */
#include "text/MarkPositioning.h"

#include <set>

#include "fonts/LayoutTabellen.h"
#include "fonts/TabellenLeser.h"
#include "fonts/TrueTypeFont.h"

namespace velmor::text {

std::unique_ptr<MarkPositioning> MarkPositioning::Build(const fonts::TrueTypeFont& font,
                                                        std::span<const std::string> tags) {
  fonts::TableEntry gpos;
  if (!fonts::HatTabelle(font, "GPOS", gpos))
    return nullptr;
  std::set<std::string> merkmale(tags.begin(), tags.end());
  if (merkmale.empty())
    merkmale.insert("mark");
  std::unique_ptr<MarkPositioning> m(new MarkPositioning());
  fonts::TabellenLeser leser(font.Bytes(), kMaxEintraege);
  try {
    int nummer = 0;
    fonts::FuerJedeTeiltabelleDesTyps(leser, gpos.Offset, merkmale, 4, 9,
                                      [&](std::int64_t teil) { m->ReadMarkToBase(leser, teil, nummer++); });
  } catch (const fonts::LesenBeendet&) {
    // Was bis hierher gelesen war, bleibt.
  }
  if (m->marks_.empty() || m->bases_.empty())
    return nullptr;
  return m;
}

void MarkPositioning::ReadMarkToBase(fonts::TabellenLeser& leser, std::int64_t teil, int nummer) {
  if (leser.U16(teil) != 1)
    return;
  const std::vector<int> markCov = fonts::LiesCoverage(leser, teil + leser.U16(teil + 2));
  const std::vector<int> baseCov = fonts::LiesCoverage(leser, teil + leser.U16(teil + 4));
  const int klassen = leser.U16(teil + 6);
  const std::int64_t markArray = teil + leser.U16(teil + 8);
  const std::int64_t baseArray = teil + leser.U16(teil + 10);
  const int markAnzahl = leser.U16(markArray);
  // Coverage order ties record i to its glyph, so the shorter of the two lengths bounds the loop.
  for (int i = 0; i < markAnzahl && i < static_cast<int>(markCov.size()); ++i) {
    leser.Verbrauche(1);
    const std::int64_t rec = markArray + 2 + 4 * std::int64_t{i};
    const int anker = leser.U16(rec + 2);
    if (anker == 0)
      continue;
    marks_[markCov[static_cast<std::size_t>(i)]].push_back(
        Marke{leser.U16(rec), leser.S16(markArray + anker + 2), leser.S16(markArray + anker + 4), nummer});
  }
  const int baseAnzahl = leser.U16(baseArray);
  for (int i = 0; i < baseAnzahl && i < static_cast<int>(baseCov.size()); ++i) {
    // The whole row is charged before its vector is allocated, so a large class count shared by
    // many bases draws on the entry budget first.
    leser.Verbrauche(1 + klassen);
    std::vector<Anker> anker(static_cast<std::size_t>(klassen));
    for (int c = 0; c < klassen; ++c) {
      // Rows lie one after another with one offset per class: with 3 classes, base 2 and class 1
      // read at 2 + 2 * (2 * 3 + 1) = 16 bytes into the array. A zero offset leaves Da false,
      // which TryOffset skips.
      const int a = leser.U16(baseArray + 2 + 2 * (std::int64_t{i} * klassen + c));
      if (a != 0)
        anker[static_cast<std::size_t>(c)] =
            Anker{leser.S16(baseArray + a + 2), leser.S16(baseArray + a + 4), true};
    }
    bases_[baseCov[static_cast<std::size_t>(i)]].push_back(BasisAnker{nummer, std::move(anker)});
  }
}

bool MarkPositioning::TryOffset(int baseGlyph, int markGlyph, int& dx, int& dy) const noexcept {
  dx = dy = 0;
  const auto m = marks_.find(markGlyph);
  const auto b = bases_.find(baseGlyph);
  if (m == marks_.end() || b == bases_.end())
    return false;
  bool gefunden = false;
  // No early exit: each later match overwrites the earlier one. A base anchor at (300, 700) and a
  // mark anchor at (100, 650) give dx 200, dy 50.
  for (const Marke& marke : m->second)
    for (const BasisAnker& basis : b->second) {
      if (basis.Teil != marke.Teil)
        continue;
      const int c = marke.Klasse;
      if (c < 0 || c >= static_cast<int>(basis.JeKlasse.size()) ||
          !basis.JeKlasse[static_cast<std::size_t>(c)].Da)
        continue;
      dx = basis.JeKlasse[static_cast<std::size_t>(c)].X - marke.X;
      dy = basis.JeKlasse[static_cast<std::size_t>(c)].Y - marke.Y;
      gefunden = true;
    }
  return gefunden;
}

}  // namespace velmor::text
