/*
 * Splits the lines of a document into coloured sections with the help of a language and lays
 * separately supplied colour sections over them. Since a line's sections depend on the state in
 * which the line above ended, one start state per line is kept and computed only as far down as a
 * request needs. After an edit, Geaendert moves these states and VerschiebeFarben the colours;
 * ZustandVor then tokenises again until a new state meets a trustworthy old one. Changes to
 * language, states or colours raise a shared counter, which invalidates the kept result for a long
 * line.
 */
#include "ui/controls/code/CodeHervorhebung.h"

#include <algorithm>
#include <exception>

#include "ui/core/Anwendung.h"

namespace velmor::ui {

CodeHervorhebung::CodeHervorhebung() = default;

// Starts over for a language, or for none if the pointer is null. The language is not owned and
// must live as long as it is set.
void CodeHervorhebung::Setze(ICodeSprache* sprache, std::int32_t zeilen) {
  ++stand_;
  sprache_ = sprache;
  zustaende_.assign(static_cast<std::size_t>(std::max(zeilen, 1)), 0);
  berechnetBis_ = 1;
  vertrauenAb_ = kKeine;
}

void CodeHervorhebung::VerschiebeZustaende(std::vector<std::int32_t>& zustaende, std::int32_t n,
                                           std::int32_t delta, std::int32_t zeilen) {
  // Zeile i bis n behält ihren Zustand, jede dahinter nimmt den der alten Zeile i − delta (0, wo es
  // die nicht gab). An Ort und Stelle: wächst der Text, von hinten, sonst von vorn, so liest jede
  // Zeile einen Eintrag, der noch nicht überschrieben ist. Ohne neue Zeilen bleibt alles.
  const auto alt = static_cast<std::int64_t>(zustaende.size());
  // Growing comes before the moving and shrinking after it, because the copies still read old
  // entries at the end. For [0, 1, 2, 3] with n = 1, delta = 1 and 5 lines the result is [0, 1, 1,
  // 2, 3].
  if (zeilen > alt)
    zustaende.resize(static_cast<std::size_t>(zeilen), 0);
  const auto nimm = [&](std::int64_t i) {
    const std::int64_t quelle = i - delta;
    zustaende[static_cast<std::size_t>(i)] =
        quelle >= 0 && quelle < alt ? zustaende[static_cast<std::size_t>(quelle)] : 0;
  };
  if (delta > 0)
    for (std::int64_t i = std::int64_t(zeilen) - 1; i > n; --i)
      nimm(i);
  else if (delta < 0)
    for (std::int64_t i = std::int64_t(n) + 1; i < zeilen; ++i)
      nimm(i);
  if (zeilen < alt)
    zustaende.resize(static_cast<std::size_t>(std::max(zeilen, 0)));
  if (!zustaende.empty())
    zustaende[0] = 0;
}

// To be called after the document has changed: line count and ZeileVon must already refer to the
// new text, while zustaende_ still has the old size.
void CodeHervorhebung::Geaendert(const CodeDokument& dokument, const CodeAenderung& aenderung) {
  ++stand_;
  const auto alt = static_cast<std::int32_t>(zustaende_.size());
  const std::int32_t n = aenderung.ErsteZeile < 0 ? 0 : std::min(aenderung.ErsteZeile, alt - 1);
  // The last line that the inserted text touches; the lines behind it are unchanged in content.
  const std::int32_t d =
      dokument.ZeileVon(static_cast<int>(std::int64_t(aenderung.Von) + aenderung.NeuLaenge));
  const std::int32_t zeilen = dokument.ZeilenAnzahl();
  VerschiebeZustaende(zustaende_, n, aenderung.ZeilenDelta, zeilen);
  // Must be read before berechnetBis_ is lowered. If neither this holds nor an older trust mark
  // exists, the states further down were never computed, and vertrauenAb_ stays at kKeine.
  const bool allesBestaetigt = berechnetBis_ >= alt;
  const std::int32_t bisVorher = berechnetBis_;
  // The start state of line n depends only on the text above it and stays valid; from n + 1 on it
  // must be confirmed anew.
  berechnetBis_ = std::min(berechnetBis_, n + 1);
  if (allesBestaetigt) {
    vertrauenAb_ = d + 1;
  } else if (vertrauenAb_ != kKeine) {
    // Ein Neuzerlegen lief noch. Vertrauen verdienen nur Zustände hinter dem, was es schon
    // berechnet hatte: die davor sind frisch, aber die Zeilen unter ihnen noch nicht abgeglichen.
    auto verschoben = [&](std::int64_t z) { return z > n ? z + aenderung.ZeilenDelta : z; };
    const std::int64_t ab = std::max({std::int64_t(d) + 1, verschoben(vertrauenAb_), verschoben(bisVorher)});
    // Stays below kKeine, so that a large value is not mistaken for "no trust".
    vertrauenAb_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(ab, 0, kKeine - 1));
  }
}

std::int32_t CodeHervorhebung::Zerlege(std::u16string_view zeile, std::int32_t anfangszustand,
                                       std::vector<CodeAbschnitt>& ziel) {
  // Sections are appended; entries that were in the list before the call are not checked.
  const std::size_t erster = ziel.size();
  std::int32_t ende = anfangszustand;
  ++zerlegungen_;
  try {
    ende = sprache_->Zerlege(zeile, anfangszustand, ziel);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    // If the application accepts the error, the line stays without sections and passes its start
    // state on. The min prevents resize from adding empty entries should the language have
    // shortened the list.
    ziel.resize(std::min(ziel.size(), erster));
    return anfangszustand;
  }
  // Was den Vertrag bricht, fällt einzeln weg; das vorige Ende bleibt dann stehen.
  const auto laenge = static_cast<std::int64_t>(zeile.size());
  std::int64_t vorigesEnde = 0;
  std::size_t schreib = erster;
  // Compacts in place, since the write position cannot overtake i. In a line of length 10, {0, 4}
  // stays, {2, 3} falls out as overlapping, {6, 9} as too long, and {5, 2} stays.
  for (std::size_t i = erster; i < ziel.size(); ++i) {
    const CodeAbschnitt a = ziel[i];
    const std::int64_t e = std::int64_t(a.Anfang) + a.Laenge;
    if (a.Anfang < vorigesEnde || a.Laenge < 1 || e > laenge)
      continue;
    vorigesEnde = e;
    ziel[schreib++] = a;
  }
  ziel.resize(schreib);
  return ende;
}

std::int32_t CodeHervorhebung::ZustandVor(const CodeDokument& dokument, std::int32_t zeile) {
  zeile = std::clamp(zeile, 0, dokument.ZeilenAnzahl() - 1);
  if (!sprache_)
    return 0;
  const auto eintraege = static_cast<std::int32_t>(zustaende_.size());
  // Line berechnetBis_ - 1 has a confirmed start state; tokenising it yields the start state of
  // line berechnetBis_. The sections produced along the way are discarded.
  while (zeile >= berechnetBis_ && berechnetBis_ < eintraege) {
    neuZerlegt_.clear();
    const std::int32_t oben = berechnetBis_ - 1;
    const std::int32_t s =
        Zerlege(dokument.Zeile(oben), zustaende_[static_cast<std::size_t>(oben)], neuZerlegt_);
    if (berechnetBis_ >= vertrauenAb_ && zustaende_[static_cast<std::size_t>(berechnetBis_)] == s) {
      berechnetBis_ = eintraege;
      break;
    }
    zustaende_[static_cast<std::size_t>(berechnetBis_)] = s;
    ++berechnetBis_;
  }
  return zeile < eintraege ? zustaende_[static_cast<std::size_t>(zeile)] : 0;
}

// Index of the first colour section that ends behind stelle. The binary search works because
// farben_ is sorted without overlaps, so the ends ascend too: with 0 to 4 and 6 to 9, position 4
// gives index 1.
std::size_t CodeHervorhebung::ErsteFarbe(std::int32_t stelle) const noexcept {
  return static_cast<std::size_t>(std::partition_point(farben_.begin(), farben_.end(),
                                                       [&](const CodeFarbAbschnitt& f) {
                                                         return std::int64_t(f.Anfang) + f.Laenge <= stelle;
                                                       }) -
                                  farben_.begin());
}

void CodeHervorhebung::Abschnitte(const CodeDokument& dokument, std::int32_t zeile,
                                  std::vector<CodeAbschnitt>& ziel) {
  ziel.clear();
  zeile = std::clamp(zeile, 0, dokument.ZeilenAnzahl() - 1);
  // Only the most recent long line is kept; shorter ones are tokenised on every call.
  const bool lang = dokument.Zeile(zeile).size() >= kBehalteAb;
  if (lang) {
    // Der Zustand der Zeile hängt nur vom Text darüber ab: Version und Stand decken ihn.
    if (&dokument == behaltenDokument_ && zeile == behaltenZeile_ &&
        dokument.Puffer().Version() == behaltenVersion_ && stand_ == behaltenStand_) {
      ziel.assign(behalten_.begin(), behalten_.end());
      return;
    }
  }
  AbschnitteNeu(dokument, zeile, ziel);
  if (lang) {
    behaltenDokument_ = &dokument;
    behaltenZeile_ = zeile;
    behaltenVersion_ = dokument.Puffer().Version();
    behaltenStand_ = stand_;
    behalten_.assign(ziel.begin(), ziel.end());
  }
}

void CodeHervorhebung::AbschnitteNeu(const CodeDokument& dokument, std::int32_t zeile,
                                     std::vector<CodeAbschnitt>& ziel) {
  if (sprache_)
    Zerlege(dokument.Zeile(zeile), ZustandVor(dokument, zeile), ziel);
  if (farben_.empty())
    return;
  const std::int32_t anfang = dokument.ZeilenAnfang(zeile);
  const std::int32_t ende = dokument.ZeilenEnde(zeile);
  const std::size_t erste = ErsteFarbe(anfang);
  if (erste >= farben_.size() || farben_[erste].Anfang >= ende)
    return;
  // The sections of the language move to mischen_ and ziel takes the colours first. Swapping
  // reuses the memory of both lists.
  mischen_.swap(ziel);
  ziel.clear();
  for (std::size_t i = erste; i < farben_.size() && farben_[i].Anfang < ende; ++i) {
    // A colour section may span several lines; it is cut to this one and converted to positions
    // within the line.
    const std::int32_t von = std::max(farben_[i].Anfang, anfang);
    const auto bis = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t(farben_[i].Anfang) + farben_[i].Laenge, ende));
    if (bis > von)
      ziel.push_back({von - anfang, bis - von, farben_[i].Art});
  }
  const std::size_t semantisch = ziel.size();
  for (const CodeAbschnitt& a : mischen_) {
    std::int32_t rest = a.Anfang;
    const std::int32_t aEnde = a.Anfang + a.Laenge;
    for (std::size_t j = 0; j < semantisch && rest < aEnde; ++j) {
      // A copy, not a reference: push_back below may move the list's memory. The bound semantisch
      // keeps the loop to the colours, although ziel grows.
      const CodeAbschnitt s = ziel[j];
      const std::int32_t sEnde = s.Anfang + s.Laenge;
      if (sEnde <= rest || s.Anfang >= aEnde)
        continue;
      // Colours win, and the language keeps only the gaps. A section 0 to 10 with a colour at 3 to
      // 5 becomes 0 to 3 and 5 to 10.
      if (s.Anfang > rest)
        ziel.push_back({rest, s.Anfang - rest, a.Art});
      rest = sEnde;
    }
    if (rest < aEnde)
      ziel.push_back({rest, aEnde - rest, a.Art});
  }
  mischen_.clear();
  std::sort(ziel.begin(), ziel.end(),
            [](const CodeAbschnitt& x, const CodeAbschnitt& y) { return x.Anfang < y.Anfang; });
}

bool CodeHervorhebung::Farbschluessel(const CodeDokument& dokument, std::int32_t zeile,
                                      std::u16string& ziel) const {
  if (farben_.empty())
    return false;
  zeile = std::clamp(zeile, 0, dokument.ZeilenAnzahl() - 1);
  const std::int32_t anfang = dokument.ZeilenAnfang(zeile);
  const std::int32_t ende = dokument.ZeilenEnde(zeile);
  // The key is appended to what ziel already holds, so only growth tells whether a colour lies in
  // this line.
  const std::size_t vorher = ziel.size();
  for (std::size_t i = ErsteFarbe(anfang); i < farben_.size() && farben_[i].Anfang < ende; ++i) {
    const std::int32_t von = std::max(farben_[i].Anfang, anfang);
    const auto bis = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t(farben_[i].Anfang) + farben_[i].Laenge, ende));
    if (bis <= von)
      continue;
    // Positions count from the line start, so the key stays the same when the line merely moves. A
    // colour at 104 to 109 with Art 2 in a line starting at 100 gives "4,5,2;".
    const std::string teil = std::to_string(von - anfang) + "," + std::to_string(bis - von) + "," +
                             std::to_string(static_cast<int>(farben_[i].Art)) + ";";
    ziel.append(teil.begin(), teil.end());
  }
  return ziel.size() > vorher;
}

std::optional<std::string> CodeHervorhebung::Farbschluessel(const CodeDokument& dokument,
                                                            std::int32_t zeile) const {
  std::u16string schluessel;
  if (!Farbschluessel(dokument, zeile, schluessel))
    return std::nullopt;
  // Narrowing loses nothing, because the key consists of digits and ASCII separators.
  return std::string(schluessel.begin(), schluessel.end());
}

void CodeHervorhebung::SetzeFarben(std::span<const CodeFarbAbschnitt> farben, std::int32_t laenge) {
  ++stand_;
  farben_.clear();
  std::vector<CodeFarbAbschnitt> sortiert(farben.begin(), farben.end());
  // Stable, so that of several sections with the same start the one given first comes first and
  // wins over the overlapping ones.
  std::stable_sort(
      sortiert.begin(), sortiert.end(),
      [](const CodeFarbAbschnitt& x, const CodeFarbAbschnitt& y) { return x.Anfang < y.Anfang; });
  std::int64_t letztesEnde = std::numeric_limits<std::int64_t>::min();
  for (const CodeFarbAbschnitt& f : sortiert) {
    if (farben_.size() >= kMaxFarben)
      break;
    const std::int64_t s = std::clamp<std::int64_t>(f.Anfang, 0, laenge);
    // Das Ende zählt vom gegebenen Anfang: was ganz vor dem Text liegt, bleibt leer.
    const std::int64_t e =
        std::clamp<std::int64_t>(std::int64_t(f.Anfang) + std::max<std::int64_t>(f.Laenge, 0), s, laenge);
    // Drops empty and overlapping sections, which ErsteFarbe depends on. With length 50, {10, 5}
    // stays, {12, 4} falls out, and {45, 20} is cut to 45 to 50.
    if (e == s || s < letztesEnde)
      continue;
    farben_.push_back({static_cast<std::int32_t>(s), static_cast<std::int32_t>(e - s), f.Art});
    letztesEnde = e;
  }
}

// Adapts the colours to an edit until new ones are set. Inserting 2 units at 8 keeps 0 to 3, drops
// 5 to 8 and moves 10 to 12 to 12 to 14.
void CodeHervorhebung::VerschiebeFarben(const CodeAenderung& aenderung) {
  ++stand_;
  if (farben_.empty())
    return;
  const std::int64_t a = aenderung.Von, r = aenderung.AltLaenge, i = aenderung.NeuLaenge;
  std::size_t schreib = 0;
  for (CodeFarbAbschnitt f : farben_) {
    const std::int64_t s = f.Anfang, e = s + f.Laenge;
    // A section ending exactly at the edit stays if text was removed there, but falls out on a
    // pure insertion, since the new text may belong to it.
    if (e < a || (e == a && r > 0)) {
      farben_[schreib++] = f;
    } else if (s < a + r || (s == a + r && r == 0)) {
      // Touched sections are dropped rather than stretched; this includes one that starts exactly
      // at a pure insertion.
      continue;
    } else {
      f.Anfang = static_cast<std::int32_t>(s + i - r);
      farben_[schreib++] = f;
    }
  }
  // The order of the remaining sections is unchanged, so no new sorting is needed.
  farben_.resize(schreib);
}

}  // namespace velmor::ui
