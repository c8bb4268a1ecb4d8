/*
 * Splits the rows of a source into nested groups, one level per grouping column, and answers which
 * group headers belong to a row. Baue walks the rows once in order and compares neighbours, so
 * groups are runs: a value that returns after a different one opens a second group. Each level
 * ends up with a sorted, gapless list of groups. Suche relies on that order for its binary search,
 * and Lage combines its results with the set of collapsed keys to place a row.
 */
#include "ui/controls/datagrid/Gruppierung.h"

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/Spaltenschluessel.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/controls/datagrid/Zellbindung.h"

namespace velmor::ui {

std::string Gruppierung::Gruppe::ToString() const {
  return "Gruppe { Von = " + std::to_string(Von) + ", Bis = " + std::to_string(Bis) +
         ", Schluessel = " + Schluessel + ", Text = " + Text + ", Anzahl = " + std::to_string(Anzahl()) +
         " }";
}

std::unique_ptr<Gruppierung> Gruppierung::Baue(Zeilenquelle& zeilen, std::span<DataGridColumn* const> spalten,
                                               Sortierlauf& lauf, const base::Kultur& kultur) {
  auto g = std::make_unique<Gruppierung>();
  // Columns beyond kMaxStufen are ignored. With no columns at all, the loops below do nothing and
  // the result has no levels.
  const std::size_t l = std::min(spalten.size(), kMaxStufen);
  const std::int32_t n = std::max(0, zeilen.Anzahl());
  g->Stufen.resize(l);
  g->Namen.reserve(l);
  for (std::size_t e = 0; e < l; ++e) {
    const Ref<VelmorObject> kopf = spalten[e]->Header();
    g->Namen.push_back(kopf ? kopf->ToString() : std::string());
  }
  struct Offen {
    std::int32_t Von = 0;
    std::string Wert, Schluessel;
  };
  std::vector<Offen> offen(l);
  std::vector<char16_t> puffer(kPuffer);
  // Ends the open group at bis, which is excluded: rows 3 to 7 give the count 4. The key is moved
  // out, so the caller must refill offen[e] before the level is used again.
  const auto schliesse = [&](std::size_t e, std::int32_t bis) {
    Offen& o = offen[e];
    Gruppe gr;
    gr.Von = o.Von;
    gr.Bis = bis;
    gr.Text = g->Namen[e] + ": " + o.Wert + " (" + std::to_string(bis - o.Von) + ")";
    gr.Schluessel = std::move(o.Schluessel);
    g->Stufen[e].push_back(std::move(gr));
  };
  // Stufen, deren Spalte über ihre Bindung vergleicht, lesen ihre Werte blockweise einmal je Zeile
  // vor und vergleichen Nachbarn darüber; jeder Block beginnt mit der letzten Zeile des vorigen.
  // Fehler zählen wie im Vergleich über den Lauf: der erste bricht ihn ab und wird einmal gemeldet.
  std::vector<ZellbindungRef> bindungen(l);
  bool vorab = false;
  for (std::size_t e = 0; e < l; ++e)
    vorab |= static_cast<bool>(bindungen[e] = SchluesselBindung(*spalten[e]));
  std::vector<ObjektRef> block;
  // Die Plätze der Werte dienen allen Blöcken: kein Anfordern je Block, Texte behalten ihren Speicher.
  std::vector<std::unique_ptr<Zellschluessel>> plaetze(l);
  for (std::size_t e = 0; e < l; ++e)
    if (bindungen[e])
      plaetze[e] = bindungen[e]->NeueSchluessel(static_cast<std::size_t>(kBlock) + 1);
  std::vector<Zellschluessel*> werte(l, nullptr);
  std::int32_t blockAnfang = 0;  // Zeile von block[0]
  const auto vergleiche = [&](std::size_t e, std::int32_t r, const ObjektRef& vorige,
                              const ObjektRef& item) -> std::int32_t {
    if (!werte[e])
      return spalten[e]->Vergleiche(lauf, vorige, item);
    // After an error the pre-read levels report equality, so they start no new groups by
    // themselves.
    if (lauf.Abgebrochen)
      return 0;
    std::exception_ptr fehler;
    const std::int32_t c = werte[e]->Vergleiche(r - 1 - blockAnfang, r - blockAnfang, fehler);
    if (fehler) {
      lauf.Abgebrochen = true;
      Zellbindung<>::Melde(fehler);
      return 0;
    }
    return c;
  };
  // Ohne Vorablesen wechseln sich zwei Plätze für das Element ab, mit ihm stehen beide im Block.
  ObjektRef platz[2];
  const ObjektRef* vorige = &platz[0];
  const ObjektRef* item = &platz[1];
  for (std::int32_t r = 0; r < n && l > 0; ++r) {
    if (vorab && r > 0) {
      // Row 0 takes the path without a block. With kBlock 4, for example, row 1 loads rows 0 to 4
      // and row 5 loads 4 to 8, hence the kBlock + 1 slots.
      if (r - blockAnfang >= static_cast<std::int32_t>(block.size())) {
        blockAnfang = r - 1;
        const auto ende = static_cast<std::int32_t>(std::min<std::int64_t>(n, std::int64_t{r} + kBlock));
        // Copied before clear, because item may point into the block that is about to be emptied.
        ObjektRef letzte = *item;
        block.clear();
        block.push_back(std::move(letzte));
        for (std::int32_t k = r; k < ende; ++k) {
          ObjektRef o;
          zeilen.Zustand(k, o);
          block.push_back(std::move(o));
        }
        for (std::size_t e = 0; e < l; ++e)
          if ((werte[e] = plaetze[e].get()))
            werte[e]->LiesAlle(block);
      }
      vorige = &block[static_cast<std::size_t>(r - 1 - blockAnfang)];
      item = &block[static_cast<std::size_t>(r - blockAnfang)];
    } else {
      std::swap(platz[0], platz[1]);
      vorige = &platz[0];
      item = &platz[1];
      platz[1] = nullptr;
      zeilen.Zustand(r, platz[1]);
    }
    std::size_t d = 0;
    if (r > 0) {
      // Finds the outermost level whose value changes; d equal to l means the row joins all open
      // groups.
      d = l;
      for (std::size_t e = 0; e < l; ++e)
        if (vergleiche(e, r, *vorige, *item) != 0) {
          d = e;
          break;
        }
    }
    // A change at one level also closes the deeper ones, even if their values are equal: a new
    // country starts a new city group. Row 0 opens all levels and closes none.
    for (std::size_t e = d; e < l; ++e) {
      if (r > 0)
        schliesse(e, r);
      Offen& o = offen[e];
      o.Von = r;
      // Text comes from the first row of the group. The length is clamped, so a negative result
      // gives empty text and one above kPuffer cannot read past the buffer.
      const std::int32_t laenge = std::clamp(
          spalten[e]->FormatiereKopie(*item, puffer.data(), static_cast<std::int32_t>(kPuffer), kultur), 0,
          static_cast<std::int32_t>(kPuffer));
      o.Wert = base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(laenge)));
      if (e == 0) {
        o.Schluessel = o.Wert;
      } else {
        // The parent level was refilled earlier in this loop or is still open, so its key is
        // current. Prefixing it keeps equal values under different parents apart when groups are
        // collapsed.
        o.Schluessel = offen[e - 1].Schluessel;
        o.Schluessel += kTrenner;
        o.Schluessel += o.Wert;
      }
    }
  }
  if (n > 0)
    for (std::size_t e = 0; e < l; ++e)
      schliesse(e, n);
  return g;
}

const Gruppierung::Gruppe* Gruppierung::Suche(std::int32_t stufe, std::int32_t zeile) const {
  if (stufe < 0 || stufe >= StufenZahl())
    return nullptr;
  const std::vector<Gruppe>& liste = Stufen[static_cast<std::size_t>(stufe)];
  std::size_t lo = 0, hi = liste.size();
  while (lo < hi) {
    const std::size_t m = lo + (hi - lo) / 2;
    const Gruppe& g = liste[m];
    if (zeile < g.Von)
      hi = m;
    else if (zeile >= g.Bis)
      lo = m + 1;
    else
      return &g;
  }
  return nullptr;
}

// Only the outermost collapsed level counts, since it hides those below it. Headers run from Kopf
// to Tiefe: with two open levels, a row starting only an inner group gets 1 and 1, and a row
// starting none gets Kopf 2, so no header. If level 0 is collapsed, its first row gets 0 and 0
// with Sichtbar false.
Gruppierung::Zeilenlage Gruppierung::Lage(std::int32_t zeile,
                                          const std::unordered_set<std::string>& zugeklappt) const {
  const std::int32_t l = StufenZahl();
  std::int32_t c = -1;
  if (!zugeklappt.empty())
    for (std::int32_t e = 0; e < l; ++e)
      if (const Gruppe* g = Suche(e, zeile); g && zugeklappt.contains(g->Schluessel)) {
        c = e;
        break;
      }
  Zeilenlage lage;
  lage.Tiefe = c >= 0 ? c : l - 1;
  lage.Kopf = lage.Tiefe + 1;
  for (std::int32_t e = 0; e <= lage.Tiefe; ++e)
    if (const Gruppe* g = Suche(e, zeile); g && g->Von == zeile) {
      lage.Kopf = e;
      break;
    }
  lage.Sichtbar = c < 0;
  return lage;
}

}  // namespace velmor::ui
