/*
 * Turns the font cache between JSON text and an `Inhalt`, and names the running program. Reading
 * is all or nothing: the helpers check each value and throw `Unstimmig` at the first mismatch,
 * which `Lies` turns into an empty result. `Schreibe` checks nothing, so a record must pass
 * `Speicherbar` first; a single unsuitable one would make the next `Lies` reject the whole text.
 * The limits in `Speicherbar` and in the `Lies…` helpers therefore have to change together, and
 * the field order in `Schreibe` must match the order in which `LiesInhalt` and its helpers read.
 */
#include "text/Schriftspeicher.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/Utf.h"

namespace velmor::text {

namespace {

using base::JsonWert;
using Inhalt = Schriftspeicher::Inhalt;

// Ein Text, der nach dem Lesen eines Satzes nicht so ist, wie der Schreiber ihn schriebe.
struct Unstimmig {};

// Never returns, so the helpers can use a value right after its check without an else branch.
[[noreturn]] void Verwirf() {
  throw Unstimmig{};
}

// The reference points into the given JSON object and is valid only as long as that object lives.
const JsonWert& Mitglied(const JsonWert& objekt, std::string_view name) {
  const JsonWert* w = objekt.Finde(name);
  if (!w)
    Verwirf();
  return *w;
}

const std::string& Text(const JsonWert& w) {
  if (!w.IstText())
    Verwirf();
  return w.Inhalt();
}

// The limit is checked before the elements are handed out, so callers can reserve memory by the
// size of the span. The span views the elements of `w` and does not own them.
std::span<const JsonWert> Feld(const JsonWert& w, std::size_t hoechstens) {
  if (!w.IstFeld() || w.Groesse() > hoechstens)
    Verwirf();
  return w.Elemente();
}

// Both bounds are inclusive. A number that does not fit a signed 64-bit integer yields no value
// and is rejected like one out of range.
std::int64_t Ganzzahl(const JsonWert& w, std::int64_t von, std::int64_t bis) {
  const std::optional<std::int64_t> z = w.AlsInt64();
  if (!z || *z < von || *z > bis)
    Verwirf();
  return *z;
}

// Ein absoluter Pfad ohne leere, "." und ".."-Stücke und ohne "/" am Ende (ausser "/" selbst), wie
// der Durchgang ihn bildet; ein Nullbyte hätte ihn für stat gekürzt.
bool IstSauberAbsolut(std::string_view p) {
  if (p.empty() || p.front() != '/' || p.find('\0') != std::string_view::npos)
    return false;
  if (p.size() == 1)
    return true;
  if (p.back() == '/')
    return false;
  // Walks the pieces between slashes: "/a/b" gives "a" (1 to 2) and "b" (3 to 4), then the start
  // becomes 5 and passes the size 4. "/a//b" gives an empty piece at 3 and fails. Without a
  // further slash `find` returns npos, which `min` cuts to the end of the text.
  for (std::size_t anfang = 1; anfang <= p.size();) {
    const std::size_t ende = std::min(p.find('/', anfang), p.size());
    const std::string_view stueck = p.substr(anfang, ende - anfang);
    if (stueck.empty() || stueck == "." || stueck == "..")
      return false;
    anfang = ende + 1;
  }
  return true;
}

// A single directory entry, not a path. Names with a leading dot are refused, which also rules out
// "." and "..".
bool IstName(std::string_view n) {
  return !n.empty() && n.front() != '.' && n.find('/') == std::string_view::npos &&
         n.find('\0') == std::string_view::npos;
}

// 2^40 seconds, about 34,800 years either side of zero. `LiesStand` and `StandGueltig` share this
// bound, so a time accepted for writing is also accepted when read.
constexpr std::int64_t kGrossteSekunde = std::int64_t{1} << 40;

Schriftspeicher::Dateistand LiesStand(const JsonWert& w) {
  const auto teile = Feld(w, 6);
  if (teile.size() != 6)
    Verwirf();
  Schriftspeicher::Dateistand s;
  s.Groesse = Ganzzahl(teile[0], 0, INT64_MAX);
  s.Sekunden = Ganzzahl(teile[1], -kGrossteSekunde, kGrossteSekunde);
  s.Nanosekunden = Ganzzahl(teile[2], 0, 999999999);
  s.StatusSekunden = Ganzzahl(teile[3], -kGrossteSekunde, kGrossteSekunde);
  s.StatusNanosekunden = Ganzzahl(teile[4], 0, 999999999);
  // Read as unsigned, because a node number may use all 64 bits and `Ganzzahl` would refuse the
  // upper half.
  const std::optional<std::uint64_t> knoten = teile[5].AlsUint64();
  if (!knoten)
    Verwirf();
  s.Knoten = *knoten;
  return s;
}

// The JSON type decides the case: a plain text is the error of a face that could not be loaded,
// while an array such as ["Sans", "Bold", 700, 5, false] is a usable face. In the error case the
// remaining fields keep their defaults, which `Speicherbar` relies on.
Schriftspeicher::Gesichtsbefund LiesGesicht(const JsonWert& w) {
  Schriftspeicher::Gesichtsbefund g;
  if (w.IstText()) {
    g.Fehlt = true;
    g.Fehler = w.Inhalt();
    return g;
  }
  const auto teile = Feld(w, 5);
  if (teile.size() != 5 || !teile[4].IstWahrheitswert())
    Verwirf();
  g.Familie = Text(teile[0]);
  g.Stil = Text(teile[1]);
  g.Gewicht = static_cast<int>(Ganzzahl(teile[2], 1, 1000));
  g.Breite = static_cast<int>(Ganzzahl(teile[3], 1, 9));
  g.Kursiv = teile[4].Wahrheit();
  return g;
}

Inhalt LiesInhalt(const JsonWert& wurzel) {
  if (!wurzel.IstObjekt())
    Verwirf();
  // Checked first, so that a text with another format number is refused before its records are
  // interpreted.
  if (Ganzzahl(Mitglied(wurzel, "format"), 0, INT64_MAX) != Schriftspeicher::kFormat)
    Verwirf();
  Inhalt inhalt;
  // Only carried over here; whether program and roots fit the current run is not decided in this
  // function.
  inhalt.Programm = Text(Mitglied(wurzel, "programm"));
  // Die Wurzeln werden nur verglichen: jeder Text gilt.
  for (const JsonWert& w : Feld(Mitglied(wurzel, "wurzeln"), Schriftspeicher::kMaxWurzeln))
    inhalt.Wurzeln.push_back(Text(w));
  const auto ordner = Feld(Mitglied(wurzel, "ordner"), Schriftspeicher::kMaxSaetze);
  // Folders and files share one budget of `kMaxSaetze`. The subtraction cannot wrap, because the
  // line before has already limited the number of folders to that value.
  const auto dateien = Feld(Mitglied(wurzel, "dateien"), Schriftspeicher::kMaxSaetze - ordner.size());
  // The views point at the strings inside the JSON tree, which outlives this function. They must
  // not point at `o.Pfad` or `d.Pfad`: those records are moved, and a short string stored inside
  // its object would leave the view dangling.
  std::unordered_set<std::string_view> gesehen;
  inhalt.Ordner.reserve(ordner.size());
  for (const JsonWert& w : ordner) {
    if (!w.IstObjekt())
      Verwirf();
    Schriftspeicher::Ordnersatz o;
    const std::string& pfad = Text(Mitglied(w, "pfad"));
    if (!IstSauberAbsolut(pfad) || !gesehen.insert(pfad).second)
      Verwirf();
    o.Pfad = pfad;
    o.Stand = LiesStand(Mitglied(w, "stand"));
    const auto eintraege = Feld(Mitglied(w, "eintraege"), Schriftspeicher::kMaxSaetze);
    o.Eintraege.reserve(eintraege.size());
    for (const JsonWert& e : eintraege) {
      const auto teile = Feld(e, 2);
      if (teile.size() != 2)
        Verwirf();
      Schriftspeicher::Eintrag eintrag;
      eintrag.Name = Text(teile[0]);
      // The range check comes before the cast, so no number outside 0 to 2 becomes an
      // `Eintragsart`.
      eintrag.Art = static_cast<Schriftspeicher::Eintragsart>(Ganzzahl(teile[1], 0, 2));
      // Streng aufsteigend: geordnet wie der Durchgang sie liest, und jeder Name einmal.
      if (!IstName(eintrag.Name) || (!o.Eintraege.empty() && !(o.Eintraege.back().Name < eintrag.Name)))
        Verwirf();
      o.Eintraege.push_back(std::move(eintrag));
    }
    inhalt.Ordner.push_back(std::move(o));
  }
  // Paths have to be unique only within their own list, so the file list starts with an empty set.
  gesehen.clear();
  inhalt.Dateien.reserve(dateien.size());
  for (const JsonWert& w : dateien) {
    if (!w.IstObjekt())
      Verwirf();
    Schriftspeicher::Dateisatz d;
    const std::string& pfad = Text(Mitglied(w, "pfad"));
    if (!IstSauberAbsolut(pfad) || !gesehen.insert(pfad).second)
      Verwirf();
    d.Pfad = pfad;
    d.Stand = LiesStand(Mitglied(w, "stand"));
    d.Befund.Fehler = Text(Mitglied(w, "fehler"));
    const auto gesichter = Feld(Mitglied(w, "gesichter"), Schriftspeicher::kMaxGesichter);
    // Ein Fehler der ganzen Datei lässt keine Gesichter zu.
    if (!d.Befund.Fehler.empty() && !gesichter.empty())
      Verwirf();
    for (const JsonWert& g : gesichter)
      d.Befund.Gesichter.push_back(LiesGesicht(g));
    inhalt.Dateien.push_back(std::move(d));
  }
  return inhalt;
}

void SchreibeStand(base::JsonSchreiber& s, const Schriftspeicher::Dateistand& stand) {
  s.BeginneFeld();
  s.SchreibeZahl(stand.Groesse);
  s.SchreibeZahl(stand.Sekunden);
  s.SchreibeZahl(stand.Nanosekunden);
  s.SchreibeZahl(stand.StatusSekunden);
  s.SchreibeZahl(stand.StatusNanosekunden);
  s.SchreibeZahl(stand.Knoten);
  s.BeendeFeld();
}

// The writing counterpart of `LiesStand`. `Knoten` needs no check, since every unsigned 64-bit
// value can be read back.
bool StandGueltig(const Schriftspeicher::Dateistand& s) {
  const auto sekunde = [](std::int64_t x) { return x >= -kGrossteSekunde && x <= kGrossteSekunde; };
  const auto nano = [](std::int64_t x) { return x >= 0 && x <= 999999999; };
  return s.Groesse >= 0 && sekunde(s.Sekunden) && sekunde(s.StatusSekunden) && nano(s.Nanosekunden) &&
         nano(s.StatusNanosekunden);
}

bool IstUtf8(std::string_view t) {
  return base::IstGueltigesUtf8(t);
}

// Die GNU-Build-ID des Hauptprogramms aus seinem Notizsegment.
int SucheBuildId(dl_phdr_info* info, std::size_t, void* daten) {
  // Callback for `dl_iterate_phdr`, with `daten` pointing at the string to fill. A nonzero return
  // ends the iteration, so both exits return 1 and only the first object is examined. The string
  // stays empty if no build ID is found.
  auto& kennung = *static_cast<std::string*>(daten);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& kopf = info->dlpi_phdr[i];
    if (kopf.p_type != PT_NOTE)
      continue;
    // `p_vaddr` is relative to the load address of the object, so the two are added to get the
    // place in memory.
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + kopf.p_vaddr);
    std::size_t rest = kopf.p_memsz;
    // Name and description are each padded to a multiple of 4: a length of 5 takes up 8 bytes, a
    // length of 4 stays 4.
    const auto rund = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    while (rest >= sizeof(ElfW(Nhdr))) {
      const auto* notiz = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const std::size_t name = rund(notiz->n_namesz), beschreibung = rund(notiz->n_descsz);
      const std::size_t ganz = sizeof(ElfW(Nhdr)) + name + beschreibung;
      // A note that claims more than is left of the segment ends the walk before its body is read.
      // The break leaves only the inner loop; the next segment is still tried.
      if (name > rest || beschreibung > rest || ganz > rest)
        break;
      const auto* namenstext = p + sizeof(ElfW(Nhdr));
      // The name length counts the terminating zero, hence 4 for "GNU" and the explicit length of
      // the comparison text.
      if (notiz->n_type == NT_GNU_BUILD_ID && notiz->n_namesz == 4 &&
          std::string_view(reinterpret_cast<const char*>(namenstext), 4) == std::string_view("GNU\0", 4)) {
        static constexpr char kZiffern[] = "0123456789abcdef";
        const unsigned char* id = namenstext + name;
        // Two hex digits per byte, high half first: 0xAF becomes "af". The loop uses the unpadded
        // length, so padding never enters the ID.
        for (std::size_t k = 0; k < notiz->n_descsz; ++k) {
          kennung += kZiffern[id[k] >> 4];
          kennung += kZiffern[id[k] & 15];
        }
        return 1;
      }
      p += ganz;
      rest -= ganz;
    }
  }
  // Nur das erste Objekt ist das Programm selbst.
  return 1;
}

}  // namespace

std::optional<Inhalt> Schriftspeicher::Lies(std::string_view text) {
  // Tested before parsing, so an oversized text costs no parser work.
  if (text.size() > kMaxBytes)
    return std::nullopt;
  try {
    // The JSON tree is a temporary that lives until `LiesInhalt` has returned; the result owns
    // copies of its texts. Syntax errors arrive as `FormatFehler`, content errors as `Unstimmig`,
    // and both give nothing. Other exceptions pass through.
    return LiesInhalt(base::JsonLeser().Lies(text));
  } catch (const Unstimmig&) {
  } catch (const base::FormatFehler&) {
  }
  return std::nullopt;
}

std::string Schriftspeicher::Schreibe(const Inhalt& inhalt) {
  base::JsonSchreiber s;
  s.BeginneObjekt();
  s.SchreibeName("format");
  s.SchreibeZahl(kFormat);
  s.SchreibeName("programm");
  s.SchreibeText(inhalt.Programm);
  s.SchreibeName("wurzeln");
  s.BeginneFeld();
  for (const std::string& w : inhalt.Wurzeln)
    s.SchreibeText(w);
  s.BeendeFeld();
  s.SchreibeName("ordner");
  s.BeginneFeld();
  for (const Ordnersatz& o : inhalt.Ordner) {
    s.BeginneObjekt();
    s.SchreibeName("pfad");
    s.SchreibeText(o.Pfad);
    s.SchreibeName("stand");
    SchreibeStand(s, o.Stand);
    s.SchreibeName("eintraege");
    s.BeginneFeld();
    for (const Eintrag& e : o.Eintraege) {
      s.BeginneFeld();
      s.SchreibeText(e.Name);
      s.SchreibeZahl(static_cast<int>(e.Art));
      s.BeendeFeld();
    }
    s.BeendeFeld();
    s.BeendeObjekt();
  }
  s.BeendeFeld();
  s.SchreibeName("dateien");
  s.BeginneFeld();
  for (const Dateisatz& d : inhalt.Dateien) {
    s.BeginneObjekt();
    s.SchreibeName("pfad");
    s.SchreibeText(d.Pfad);
    s.SchreibeName("stand");
    SchreibeStand(s, d.Stand);
    s.SchreibeName("fehler");
    s.SchreibeText(d.Befund.Fehler);
    s.SchreibeName("gesichter");
    s.BeginneFeld();
    for (const Gesichtsbefund& g : d.Befund.Gesichter) {
      // A failed face is written as its error text alone; this is how `LiesGesicht` tells it from
      // a usable one.
      if (g.Fehlt) {
        s.SchreibeText(g.Fehler);
        continue;
      }
      s.BeginneFeld();
      s.SchreibeText(g.Familie);
      s.SchreibeText(g.Stil);
      s.SchreibeZahl(g.Gewicht);
      s.SchreibeZahl(g.Breite);
      s.SchreibeWahrheitswert(g.Kursiv);
      s.BeendeFeld();
    }
    s.BeendeFeld();
    s.BeendeObjekt();
  }
  s.BeendeFeld();
  s.BeendeObjekt();
  return s.Nimm();
}

bool Schriftspeicher::Speicherbar(const Ordnersatz& ordner) {
  if (!IstSauberAbsolut(ordner.Pfad) || !IstUtf8(ordner.Pfad) || !StandGueltig(ordner.Stand) ||
      ordner.Eintraege.size() > kMaxSaetze)
    return false;
  for (std::size_t i = 0; i < ordner.Eintraege.size(); ++i) {
    const Eintrag& e = ordner.Eintraege[i];
    // One unsuitable entry excludes the whole folder record, because a list without it would pass
    // for the complete contents. The strict order also excludes duplicate names.
    if (e.Art == Eintragsart::Unlesbar || !IstName(e.Name) || !IstUtf8(e.Name) ||
        (i > 0 && !(ordner.Eintraege[i - 1].Name < e.Name)))
      return false;
  }
  return true;
}

bool Schriftspeicher::Speicherbar(const Dateisatz& datei) {
  const Dateibefund& b = datei.Befund;
  if (!IstSauberAbsolut(datei.Pfad) || !IstUtf8(datei.Pfad) || !StandGueltig(datei.Stand) ||
      !IstUtf8(b.Fehler) || (!b.Fehler.empty() && !b.Gesichter.empty()) || b.Gesichter.size() > kMaxGesichter)
    return false;
  return std::all_of(b.Gesichter.begin(), b.Gesichter.end(), [](const Gesichtsbefund& g) {
    // Only the error text of a failed face is written, so every other field must hold the default
    // that `LiesGesicht` will restore. For a usable face the error must be empty, since it would
    // be lost.
    if (g.Fehlt)
      return IstUtf8(g.Fehler) && g == Gesichtsbefund{{}, {}, 400, 5, false, true, g.Fehler};
    return g.Fehler.empty() && IstUtf8(g.Familie) && IstUtf8(g.Stil) && g.Gewicht >= 1 && g.Gewicht <= 1000 &&
           g.Breite >= 1 && g.Breite <= 9;
  });
}

const std::string& Schriftspeicher::Programmkennung() {
  // Determined once per process, on the first call; the initialisation of a local static is
  // thread-safe.
  static const std::string kennung = [] {
    std::string k;
    dl_iterate_phdr(&SucheBuildId, &k);
    if (!k.empty())
      return "gnu:" + k;
    struct stat st {};
    // Substitute for a program without a build ID: size and modification time of the executable.
    // The prefixes keep the two kinds of identifier from ever being equal.
    if (::stat("/proc/self/exe", &st) == 0)
      return "datei:" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + ":" +
             std::to_string(st.st_mtim.tv_nsec);
    return std::string();
  }();
  return kennung;
}

}  // namespace velmor::text
