/*
 * Holds the breakpoints as one line-sorted list per normalised path, with the adapters' verdicts
 * in a second map keyed by path and line. Methods that take a path turn it into the key with
 * Normalisiere first, then lock, work through Finde, Fuege and EntferneBei, release the lock and
 * only then notify. The counter anzahl_ has to equal the summed length of the lists, because the
 * limit check relies on it. Lade replaces the whole content from the JSON file and decides whether
 * a later Speichere may write that file again.
 */
#include "studio/core/Haltepunkte.h"

#include <algorithm>
#include <limits>
#include <set>
#include <system_error>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "studio/core/Arbeitsbereich.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

namespace {

bool BeginntMitDateiSchema(std::string_view text) {
  return text.size() >= 5 && base::GleichOhneAsciiFall(text.substr(0, 5), "file:");
}

// Der volle, lexikalisch bereinigte Pfad; nichts, wenn das System mit dem Text nichts anfangen
// kann (ein Nullzeichen, ein leerer Pfad).
std::optional<fs::path> VollerPfad(std::string_view text) {
  if (text.empty() || text.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::error_code fehler;
  // Relative text is resolved against the current directory of the process; the error_code
  // overload reports a failure as a value instead of throwing.
  fs::path voll = fs::absolute(fs::path(text), fehler);
  if (fehler)
    return std::nullopt;
  // Purely textual: "/w/a/../b.c" becomes "/w/b.c" without a look at the disk, so links are not
  // resolved here.
  return voll.lexically_normal();
}

// Ob voll im Ordner basis liegt (oder basis selbst ist).
bool LiegtIn(const fs::path& voll, const fs::path& basis) {
  // Compares path components, not characters: with basis "/w", "/w/src/a.c" gives "src/a.c" and
  // passes, while "/w2/a.c" gives "../w2/a.c" and is refused although its text starts with "/w".
  // The folder itself gives "." and passes.
  const fs::path relativ = voll.lexically_relative(basis);
  if (relativ.empty() || relativ.is_absolute() || relativ.has_root_name())
    return false;
  return *relativ.begin() != "..";
}

// A member of another kind counts as absent, so a number under "bedingung" costs the entry its
// condition but not its place in the list.
std::optional<std::string> TextMitglied(const base::JsonWert& objekt, std::string_view name) {
  const base::JsonWert* wert = objekt.Finde(name);
  if (wert == nullptr || !wert->IstText())
    return std::nullopt;
  return wert->Inhalt();
}

}  // namespace

// Works in a fixed order: URI to local path, backslashes to slashes, then absolute and cleaned.
// With the current directory "/w", "src\a.c" becomes "/w/src/a.c". The key of a relative path
// therefore depends on the current directory at the time of the call.
std::string Haltepunkte::Normalisiere(std::string_view pfad) {
  std::string text(pfad);
  if (BeginntMitDateiSchema(text)) {
    if (auto lokal = protocols::Dateiuri::Pfad(text))
      text = std::move(*lokal);
  }
  // Kept from before the slash replacement, so a text that yields no full path comes back with its
  // backslashes intact.
  const std::string vorher = text;
  std::replace(text.begin(), text.end(), '\\', '/');
  auto voll = VollerPfad(text);
  if (!voll)
    return vorher;
  return voll->string();
}

bool Haltepunkte::GleicherPfad(std::string_view a, std::string_view b) {
  return Normalisiere(a) == Normalisiere(b);
}

std::vector<Haltepunkt> Haltepunkte::Alle() const {
  std::lock_guard sperre(sperre_);
  std::vector<Haltepunkt> alle;
  // Exact, since anzahl_ is the sum of all list lengths. The result is ordered by key and then by
  // line.
  alle.reserve(anzahl_);
  for (const auto& [schluessel, liste] : dateien_)
    alle.insert(alle.end(), liste.begin(), liste.end());
  return alle;
}

std::vector<std::string> Haltepunkte::Dateien() const {
  std::lock_guard sperre(sperre_);
  std::vector<std::string> dateien;
  dateien.reserve(dateien_.size());
  for (const auto& [schluessel, liste] : dateien_)
    dateien.push_back(schluessel);
  return dateien;
}

std::vector<Haltepunkt> Haltepunkte::InDatei(std::string_view pfad) const {
  const std::string schluessel = Normalisiere(pfad);
  std::lock_guard sperre(sperre_);
  // Returns a copy made under the lock, so the caller can go on reading while other threads change
  // the list.
  auto it = dateien_.find(schluessel);
  return it == dateien_.end() ? Liste{} : it->second;
}

std::optional<std::size_t> Haltepunkte::Finde(const std::string& schluessel, std::int32_t zeile) const {
  auto it = dateien_.find(schluessel);
  if (it == dateien_.end())
    return std::nullopt;
  const Liste& liste = it->second;
  auto stelle = std::lower_bound(liste.begin(), liste.end(), zeile,
                                 [](const Haltepunkt& h, std::int32_t z) { return h.Zeile < z; });
  if (stelle == liste.end() || stelle->Zeile != zeile)
    return std::nullopt;
  return static_cast<std::size_t>(stelle - liste.begin());
}

// Does not look for a breakpoint already on that line; callers ask Finde first, which is what
// keeps it to one per line. The caller holds sperre_.
bool Haltepunkte::Fuege(const std::string& schluessel, Haltepunkt haltepunkt) {
  // Checked before dateien_[schluessel], because that access creates the entry: a refusal after it
  // would leave an empty list that Dateien would report as a file.
  if (anzahl_ >= kHaltepunkteMax || haltepunkt.Zeile < 0)
    return false;
  Liste& liste = dateien_[schluessel];
  auto stelle = std::upper_bound(liste.begin(), liste.end(), haltepunkt.Zeile,
                                 [](std::int32_t z, const Haltepunkt& h) { return z < h.Zeile; });
  liste.insert(stelle, std::move(haltepunkt));
  ++anzahl_;
  return true;
}

// Needs a key that exists and an index from Finde under the same lock; neither is checked here.
void Haltepunkte::EntferneBei(const std::string& schluessel, std::size_t index) {
  auto it = dateien_.find(schluessel);
  Liste& liste = it->second;
  // Has to come before the erase from the list, since the line of the verdict is read from the
  // entry about to go.
  pruefungen_.erase({schluessel, liste[index].Zeile});
  liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(index));
  --anzahl_;
  // Empty lists are dropped so that Dateien names only files that have breakpoints.
  if (liste.empty())
    dateien_.erase(it);
}

// Call it only after sperre_ is released: a handler may call back into this object, and the mutex
// is not recursive.
void Haltepunkte::Melde(const std::string& schluessel) const noexcept {
  try {
    geaendert_.Loese(schluessel);
  } catch (...) {
    // Ein Abonnent, der scheitert, darf die Änderung selbst nicht ungeschehen wirken lassen.
  }
}

// Returns whether a breakpoint stands on the line afterwards. False therefore means either that it
// was removed or that Fuege refused it; in the second case nobody is notified.
bool Haltepunkte::Schalte(std::string_view pfad, std::int32_t zeile) {
  const std::string schluessel = Normalisiere(pfad);
  {
    std::lock_guard sperre(sperre_);
    if (auto index = Finde(schluessel, zeile)) {
      EntferneBei(schluessel, *index);
    } else if (!Fuege(schluessel, Haltepunkt{std::string(pfad), zeile, {}, {}, {}, true})) {
      return false;
    }
  }
  Melde(schluessel);
  // Looked up again rather than remembered, because a handler or another thread may have changed
  // the line since the first lock was released.
  std::lock_guard sperre(sperre_);
  return Finde(schluessel, zeile).has_value();
}

bool Haltepunkte::Setze(const Haltepunkt& haltepunkt) {
  const std::string schluessel = Normalisiere(haltepunkt.Datei);
  {
    std::lock_guard sperre(sperre_);
    // Replacing an entry does not pass through Fuege, so it still works when the limit is reached.
    // A verdict already recorded for the line stays.
    if (auto index = Finde(schluessel, haltepunkt.Zeile))
      dateien_[schluessel][*index] = haltepunkt;
    else if (!Fuege(schluessel, haltepunkt))
      return false;
  }
  Melde(schluessel);
  return true;
}

void Haltepunkte::Entferne(std::string_view pfad, std::int32_t zeile) {
  const std::string schluessel = Normalisiere(pfad);
  {
    std::lock_guard sperre(sperre_);
    auto index = Finde(schluessel, zeile);
    if (!index)
      return;
    EntferneBei(schluessel, *index);
  }
  Melde(schluessel);
}

// Leaves the folder and the unreadable flag alone, so a following Speichere can write the now
// empty list over an existing file.
void Haltepunkte::EntferneAlle() {
  {
    std::lock_guard sperre(sperre_);
    dateien_.clear();
    pruefungen_.clear();
    anzahl_ = 0;
  }
  Melde({});
}

// Follows an edit of the text: a positive anzahl inserts lines at zeile, a negative one removes
// lines starting there. Breakpoints above zeile stay where they are.
void Haltepunkte::Verschiebe(std::string_view pfad, std::int32_t zeile, std::int32_t anzahl) {
  if (anzahl == 0)
    return;
  const std::string schluessel = Normalisiere(pfad);
  {
    std::lock_guard sperre(sperre_);
    auto it = dateien_.find(schluessel);
    if (it == dateien_.end())
      return;
    // Zuerst alle Prüfungen der Datei herausnehmen, dann an den neuen Zeilen wieder einsetzen:
    // so überschreibt keine verschobene Prüfung eine, die selbst noch verschoben wird.
    std::vector<std::pair<std::int32_t, Pruefung>> verschobenePruefungen;
    Liste neu;
    neu.reserve(it->second.size());
    // First line behind the removed range. With zeile 10 and anzahl -3 it is 13: breakpoints on
    // 10, 11 and 12 go, 13 moves to 10 and 9 stays. Computed in 64 bits, as the subtraction could
    // leave the 32-bit range.
    const std::int64_t entferntBis = static_cast<std::int64_t>(zeile) - anzahl;
    for (Haltepunkt& h : it->second) {
      auto pruefung = pruefungen_.find({schluessel, h.Zeile});
      std::optional<Pruefung> alte;
      if (pruefung != pruefungen_.end()) {
        alte = std::move(pruefung->second);
        pruefungen_.erase(pruefung);
      }
      if (h.Zeile < zeile) {
        if (alte)
          verschobenePruefungen.emplace_back(h.Zeile, std::move(*alte));
        neu.push_back(std::move(h));
        continue;
      }
      // The verdict of a dropped breakpoint has already left pruefungen_ above, so only the
      // counter has to follow.
      if (anzahl < 0 && h.Zeile < entferntBis) {
        --anzahl_;
        continue;
      }
      // Added in 64 bits and then clamped to 0 up to INT32_MAX, so a large shift cannot overflow.
      // As the moved lines all shift by the same amount, neu stays in order without sorting.
      const std::int64_t neueZeile = static_cast<std::int64_t>(h.Zeile) + anzahl;
      h.Zeile = static_cast<std::int32_t>(std::clamp<std::int64_t>(neueZeile, 0, INT32_MAX));
      if (alte)
        verschobenePruefungen.emplace_back(h.Zeile, std::move(*alte));
      neu.push_back(std::move(h));
    }
    for (auto& [z, p] : verschobenePruefungen)
      pruefungen_[{schluessel, z}] = std::move(p);
    if (neu.empty())
      dateien_.erase(it);
    else
      it->second = std::move(neu);
  }
  Melde(schluessel);
}

// Nothing means there is no breakpoint on the line. Inactive outranks any verdict, and a
// breakpoint without a recorded verdict counts as confirmed.
std::optional<HaltepunktStand> Haltepunkte::Stand(std::string_view pfad, std::int32_t zeile) const {
  const std::string schluessel = Normalisiere(pfad);
  std::lock_guard sperre(sperre_);
  auto index = Finde(schluessel, zeile);
  if (!index)
    return std::nullopt;
  if (!dateien_.find(schluessel)->second[*index].Aktiv)
    return HaltepunktStand::Inaktiv;
  auto pruefung = pruefungen_.find({schluessel, zeile});
  if (pruefung != pruefungen_.end() && !pruefung->second.bestaetigt)
    return HaltepunktStand::Unbestaetigt;
  return HaltepunktStand::Bestaetigt;
}

std::vector<std::pair<Haltepunkt, HaltepunktStand>> Haltepunkte::InDateiMitStand(
    std::string_view pfad) const {
  // Walks the list and the verdicts side by side, both sorted by line, instead of searching the
  // map for each breakpoint. The resulting states follow the same rules as Stand.
  const std::string schluessel = Normalisiere(pfad);
  std::vector<std::pair<Haltepunkt, HaltepunktStand>> liste;
  std::lock_guard sperre(sperre_);
  const auto it = dateien_.find(schluessel);
  if (it == dateien_.end())
    return liste;
  liste.reserve(it->second.size());
  // Die Prüfungen dieser Datei liegen im Schlüssel (Pfad, Zeile) beieinander und nach Zeilen wie die Liste.
  auto pruefung = pruefungen_.lower_bound({schluessel, std::numeric_limits<std::int32_t>::min()});
  for (const Haltepunkt& h : it->second) {
    // The key is compared at every step because the map continues with the verdicts of the next
    // file.
    while (pruefung != pruefungen_.end() && pruefung->first.first == schluessel &&
           pruefung->first.second < h.Zeile)
      ++pruefung;
    HaltepunktStand stand = HaltepunktStand::Bestaetigt;
    if (!h.Aktiv)
      stand = HaltepunktStand::Inaktiv;
    else if (pruefung != pruefungen_.end() && pruefung->first.first == schluessel &&
             pruefung->first.second == h.Zeile && !pruefung->second.bestaetigt)
      stand = HaltepunktStand::Unbestaetigt;
    liste.emplace_back(h, stand);
  }
  return liste;
}

// Records an adapter's answer and follows it if the adapter chose another line. For a breakpoint
// on 10 and a neueZeile of 12, the entry moves to 12 and the verdict is stored there. If 12
// already has one, that one stays, takes the verdict, and the entry from 10 disappears.
void Haltepunkte::Bestaetige(std::string_view pfad, std::int32_t zeile, bool bestaetigt,
                             std::optional<std::int32_t> neueZeile, std::optional<std::string> meldung) {
  const std::string schluessel = Normalisiere(pfad);
  {
    std::lock_guard sperre(sperre_);
    auto index = Finde(schluessel, zeile);
    if (!index)
      return;
    if (neueZeile && *neueZeile >= 0 && *neueZeile != zeile) {
      // Copied first, because EntferneBei destroys the entry and, if it was the last one, the
      // whole list.
      Haltepunkt kopie = dateien_[schluessel][*index];
      EntferneBei(schluessel, *index);
      if (!Finde(schluessel, *neueZeile)) {
        kopie.Zeile = *neueZeile;
        // Cannot fail at the limit: EntferneBei has just freed a place, and the new line is not
        // negative.
        Fuege(schluessel, std::move(kopie));
      }
      zeile = *neueZeile;
    }
    pruefungen_[{schluessel, zeile}] =
        bestaetigt ? Pruefung{std::nullopt, true} : Pruefung{std::move(meldung), false};
  }
  Melde(schluessel);
}

void Haltepunkte::SetzeStandAlle(bool bestaetigt) {
  {
    std::lock_guard sperre(sperre_);
    // Clearing is enough for "all confirmed", since a missing verdict counts as confirmed.
    // "Unconfirmed" needs an explicit entry per breakpoint, and a default Pruefung is exactly
    // that, without a message.
    pruefungen_.clear();
    if (!bestaetigt) {
      for (const auto& [schluessel, liste] : dateien_)
        for (const Haltepunkt& h : liste)
          pruefungen_[{schluessel, h.Zeile}] = Pruefung{};
    }
  }
  Melde({});
}

fs::path Haltepunkte::DateiPfad(const fs::path& ordner) {
  return ordner / kOrdnername / kDateiname;
}

// Separates two kinds of failure: a file broken as a whole sets lesbar to false, which later
// blocks Speichere, while single bad entries are counted, skipped and mentioned in the warning.
Haltepunkte::Gelesen Haltepunkte::LiesInhalt(std::string_view bytes, const fs::path& ordner) {
  Gelesen gelesen;
  base::JsonWert wurzel;
  try {
    base::JsonLeseOptionen optionen;
    optionen.kommentare = true;
    optionen.nachgestellteKommas = true;
    optionen.maxTiefe = kTiefeMax;
    optionen.maxBytes = kDateiBytesMax;
    wurzel = base::JsonLeser(optionen).Lies(bytes);
  } catch (const base::JsonLeseFehler& fehler) {
    gelesen.warnung = fehler.what();
    gelesen.lesbar = false;
    return gelesen;
  }
  const base::JsonWert* feld = wurzel.IstObjekt() ? wurzel.Finde("haltepunkte") : nullptr;
  if (feld == nullptr || !feld->IstFeld()) {
    gelesen.warnung = "kein Objekt mit „haltepunkte“, nicht gelesen.";
    gelesen.lesbar = false;
    return gelesen;
  }
  // Without a usable base folder, the containment check has nothing to compare with, so the lambda
  // below rejects each entry.
  const std::optional<fs::path> basis = VollerPfad(ordner.string());
  std::size_t unbrauchbar = 0;
  for (const base::JsonWert& element : feld->Elemente()) {
    const auto brauchbar = [&]() -> std::optional<Haltepunkt> {
      if (!basis || !element.IstObjekt())
        return std::nullopt;
      const auto datei = TextMitglied(element, "datei");
      if (!datei || datei->empty() || datei->size() > kPfadLaengeMax)
        return std::nullopt;
      const base::JsonWert* zeile = element.Finde("zeile");
      const auto nummer = zeile != nullptr && zeile->IstZahl() ? zeile->AlsInt32() : std::nullopt;
      if (!nummer || *nummer < 0 || datei->find('\0') != std::string::npos)
        return std::nullopt;
      // Rückwärtsschrägstriche trennen wie im Schlüssel (Normalisiere): Dateien aus
      // Windows-Projekten finden so denselben Eintrag, und Schreiben und Lesen bleiben gleich.
      std::string relativ = *datei;
      std::replace(relativ.begin(), relativ.end(), '\\', '/');
      // Joining with an absolute path discards the base, and cleaning folds "..": with base "/w",
      // both "/x/a.c" and "../x/a.c" end as "/x/a.c". That is why the check follows the join and
      // works on the cleaned path.
      const fs::path voll = (*basis / fs::path(relativ)).lexically_normal();
      if (!LiegtIn(voll, *basis))
        return std::nullopt;
      // Only an explicit false switches a breakpoint off; a missing member or another kind of
      // value leaves it active. SchreibeInhalt relies on this and writes "aktiv" only when it is
      // false.
      const base::JsonWert* aktiv = element.Finde("aktiv");
      return Haltepunkt{voll.string(),
                        *nummer,
                        TextMitglied(element, "bedingung"),
                        TextMitglied(element, "trefferzahl"),
                        TextMitglied(element, "protokoll"),
                        !(aktiv != nullptr && aktiv->IstWahrheitswert() && !aktiv->Wahrheit())};
    }();
    if (brauchbar)
      gelesen.punkte.push_back(std::move(*brauchbar));
    else
      ++unbrauchbar;
  }
  if (unbrauchbar > 0)
    gelesen.warnung = std::to_string(unbrauchbar) + " unbrauchbare Einträge übergangen.";
  return gelesen;
}

std::string Haltepunkte::SchreibeInhalt(const std::vector<Haltepunkt>& punkte, const fs::path& ordner) {
  const fs::path basis = VollerPfad(ordner.string()).value_or(ordner);
  base::JsonSchreiber schreiber(base::JsonSchreiber::Form::Eingerueckt);
  schreiber.BeginneObjekt();
  schreiber.SchreibeName("haltepunkte");
  schreiber.BeginneFeld();
  for (const Haltepunkt& h : punkte) {
    const fs::path voll = VollerPfad(Normalisiere(h.Datei)).value_or(fs::path(h.Datei));
    // With base "/w", "/w/src/a.c" is written as "src/a.c". When no relative form exists the
    // result is empty, and the full path is written instead.
    std::string relativ = voll.lexically_relative(basis).generic_string();
    if (relativ.empty())
      relativ = voll.generic_string();
    std::replace(relativ.begin(), relativ.end(), '\\', '/');
    schreiber.BeginneObjekt();
    schreiber.SchreibeName("datei");
    schreiber.SchreibeText(relativ);
    schreiber.SchreibeName("zeile");
    schreiber.SchreibeZahl(h.Zeile);
    const auto text = [&](std::string_view name, const std::optional<std::string>& wert) {
      if (wert) {
        schreiber.SchreibeName(name);
        schreiber.SchreibeText(*wert);
      }
    };
    text("bedingung", h.Bedingung);
    text("trefferzahl", h.Trefferzahl);
    text("protokoll", h.Protokoll);
    if (!h.Aktiv) {
      schreiber.SchreibeName("aktiv");
      schreiber.SchreibeWahrheitswert(false);
    }
    schreiber.BeendeObjekt();
  }
  schreiber.BeendeFeld();
  schreiber.BeendeObjekt();
  return schreiber.Text() + "\n";
}

std::optional<std::string> Haltepunkte::Lade(std::optional<fs::path> ordner) {
  std::vector<Haltepunkt> punkte;
  std::optional<std::string> warnung;
  bool unlesbar = false;
  if (ordner) {
    // Made absolute once, so a later change of the current directory does not send Speichere to
    // another folder.
    ordner = VollerPfad(ordner->string()).value_or(*ordner);
    const fs::path datei = DateiPfad(*ordner);
    try {
      // Reading and parsing happen before the lock is taken, so other threads do not wait for the
      // disk. A result that is neither too large nor read leaves the list empty, without a warning
      // and without blocking Speichere.
      base::Dateiinhalt inhalt = base::LiesDatei(datei, kDateiBytesMax);
      if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross) {
        warnung =
            datei.string() + ": grösser als " + std::to_string(kDateiBytesMax) + " Bytes, nicht gelesen.";
        unlesbar = true;
      } else if (inhalt.Gelesen()) {
        Gelesen gelesen = LiesInhalt(inhalt.bytes, *ordner);
        if (gelesen.warnung)
          warnung = datei.string() + ": " + *gelesen.warnung;
        unlesbar = !gelesen.lesbar;
        punkte = std::move(gelesen.punkte);
      }
    } catch (const base::Fehler& fehler) {
      warnung = datei.string() + ": " + fehler.what();
      unlesbar = true;
    }
  }
  {
    std::lock_guard sperre(sperre_);
    ordner_ = std::move(ordner);
    dateiUnlesbar_ = unlesbar;
    dateien_.clear();
    pruefungen_.clear();
    anzahl_ = 0;
    // Entries on the same line of the same file are reduced to the first one, and loading stops at
    // the limit.
    for (Haltepunkt& h : punkte) {
      if (anzahl_ >= kHaltepunkteMax)
        break;
      const std::string schluessel = Normalisiere(h.Datei);
      if (!Finde(schluessel, h.Zeile))
        Fuege(schluessel, std::move(h));
    }
  }
  Melde({});
  return warnung;
}

bool Haltepunkte::Speichere() {
  std::optional<fs::path> ordner;
  std::vector<Haltepunkt> punkte;
  {
    // Copies what is needed and writes after releasing the lock, so a slow disk holds up no thread
    // that confirms or edits breakpoints.
    std::lock_guard sperre(sperre_);
    if (dateiUnlesbar_)
      return false;
    ordner = ordner_;
    for (const auto& [schluessel, liste] : dateien_)
      punkte.insert(punkte.end(), liste.begin(), liste.end());
  }
  if (!ordner)
    return false;
  const fs::path datei = DateiPfad(*ordner);
  std::error_code fehler;
  // An empty list creates no file, but it does replace an existing one; otherwise removed
  // breakpoints would return with the next Lade.
  if (punkte.empty() && !fs::exists(datei, fehler))
    return false;
  // Vor dem Anlegen des Ordners: auch er kann eine Verknüpfung nach draussen sein.
  const fs::path ziel = Arbeitsbereich::Schreibziel(*ordner, datei);
  fs::create_directories(ziel.parent_path(), fehler);
  if (fehler)
    throw base::EaFehler::AusErrno(
        "Der Ordner „" + datei.parent_path().string() + "“ liess sich nicht anlegen", fehler.value());
  base::SchreibeAtomar(ziel, SchreibeInhalt(punkte, *ordner));
  return true;
}

}  // namespace velmor::studio::core
