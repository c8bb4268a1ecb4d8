/*
 * Filters the tasks and start profiles contributed by extensions, returning copies of the usable
 * entries in their original order and adding a German sentence to the caller's list for what it
 * rejects. Both Pruefe overloads run the same sequence: cap, field checks through Kennung and
 * Befehl, duplicate check, then a closer look at the nested parts. A bad nested part, such as a
 * problem pattern or the debug configuration, is dropped while its task or profile stays. No state
 * survives between calls except the two constant name lists.
 */
#include "studio/protocol/AufgabenGrenzen.h"

#include <algorithm>
#include <set>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "studio/protocol/DebugGrenzen.h"

namespace velmor::studio::protocol {

namespace {

// True for missing text, the empty string and text made only of whitespace code points.
// LiesCodepunkt moves pos forward itself, so the loop has no increment of its own.
bool IstLeer(const Textwert& text) {
  if (!text)
    return true;
  for (std::size_t pos = 0; pos < text->size();)
    if (!base::IstLeerraum(base::LiesCodepunkt(*text, pos)))
      return false;
  return true;
}

// A NUL inside a program name or argument would cut the text short wherever it is handled as a C
// string.
bool OhneNul(std::string_view text) {
  return text.find('\0') == std::string_view::npos;
}

}  // namespace

const std::vector<std::string>& Fehlermuster::Eingebaut() {
  static const std::vector<std::string> namen = {"$msbuild", "$tsc", "$javac", "$maven", "$gradle"};
  return namen;
}

const std::vector<std::string>& AufgabenGruppen::Alle() {
  static const std::vector<std::string> namen = {"erstellen", "neuErstellen", "bereinigen", "testen",
                                                 "sonstige"};
  return namen;
}

// The length counts UTF-16 units, so a character outside the BMP counts as two. Control characters
// (up to U+001F and U+007F to U+009F) are refused, while spaces pass.
bool AufgabenGrenzen::Kennung(const Textwert& text) {
  if (!text)
    return false;
  const std::size_t laenge = base::Utf16Laenge(*text);
  if (laenge < 1 || laenge > kMaxKennung)
    return false;
  for (std::size_t pos = 0; pos < text->size();) {
    const char32_t cp = base::LiesCodepunkt(*text, pos);
    if (cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F))
      return false;
  }
  return true;
}

bool AufgabenGrenzen::Befehl(const Textwert& programm, const Feld<Textwert>& argumente,
                             const Abbildung& umgebung) {
  // The program must be non-empty, whereas an argument further down may be an empty string but not
  // a missing one.
  if (!programm || programm->empty() || base::Utf16Laenge(*programm) > kMaxProgramm || !OhneNul(*programm))
    return false;
  // The argument list must be present, though it may be empty; the environment may be missing
  // altogether.
  if (!argumente || argumente.size() > kMaxArgumente)
    return false;
  for (const Textwert& argument : argumente)
    if (!argument || base::Utf16Laenge(*argument) > kMaxArgument || !OhneNul(*argument))
      return false;
  return !umgebung || umgebung.size() <= kMaxUmgebung;
}

std::optional<base::Re2Muster> AufgabenGrenzen::Uebersetze(const Textwert& muster, Textwert& fehler) {
  // Clearing first means that after success the caller finds no reason left over from an earlier
  // call.
  fehler.reset();
  if (!muster || muster->empty() || base::Utf16Laenge(*muster) > kMaxMuster) {
    fehler = "leer oder länger als " + std::to_string(kMaxMuster) + " Zeichen";
    return std::nullopt;
  }
  std::string grund;
  auto uebersetzt = base::Re2Muster::Versuche(*muster, base::Re2Optionen{}, grund);
  if (!uebersetzt)
    fehler = grund;
  return uebersetzt;
}

bool AufgabenGrenzen::IstArbeitsbereichMuster(std::string_view text) {
  constexpr std::string_view kPraefix = "arbeitsbereich:";
  if (!text.starts_with(kPraefix))
    return false;
  const std::string_view rest = text.substr(kPraefix.size());
  const std::size_t laenge = base::Utf16Laenge(rest);
  // The length test has to come first, because front() on an empty rest is undefined.
  if (laenge < 1 || laenge > kMaxMusterRest || rest.front() == '/' ||
      rest.find("..") != std::string_view::npos || !base::IstGueltigesUtf8(rest))
    return false;
  for (std::size_t pos = 0; pos < rest.size();) {
    const char32_t cp = base::LiesCodepunkt(rest, pos);
    if (!(base::IstBuchstabe(cp) || base::IstZiffer(cp) || cp == U'*' || cp == U'-' || cp == U'.' ||
          cp == U'/' || cp == U'?' || cp == U'_'))
      return false;
  }
  return true;
}

std::vector<Aufgabe> AufgabenGrenzen::Pruefe(std::span<const Verweis<Aufgabe>> aufgaben,
                                             std::vector<std::string>& fehler) {
  std::vector<Aufgabe> ergebnis;
  std::set<std::string, std::less<>> gesehen;
  const auto& gruppen = AufgabenGruppen::Alle();
  const auto& eingebaut = Fehlermuster::Eingebaut();
  for (const Verweis<Aufgabe>& eintrag : aufgaben) {
    // The cap counts accepted tasks, not inputs, so unusable entries use up no places.
    if (ergebnis.size() >= kMaxAufgaben) {
      fehler.push_back("Mehr als " + std::to_string(kMaxAufgaben) + " Aufgaben; der Rest fällt weg.");
      break;
    }
    // The insert must stay last: short-circuiting then records an id only once everything else has
    // passed, so a broken task does not block a later valid one with the same id. The null test
    // must likewise stay first.
    const bool brauchbar = eintrag && Kennung(eintrag->Id) && !IstLeer(eintrag->Titel) && eintrag->Gruppe &&
                           std::find(gruppen.begin(), gruppen.end(), *eintrag->Gruppe) != gruppen.end() &&
                           Befehl(eintrag->Programm, eintrag->Argumente, eintrag->Umgebung) &&
                           gesehen.insert(*eintrag->Id).second;
    if (!brauchbar) {
      const std::string id = eintrag && eintrag->Id ? *eintrag->Id : std::string();
      fehler.push_back("Aufgabe „" + id +
                       "“ ist unbrauchbar (Kennung, Titel, Gruppe, Programm, Argumente oder doppelt).");
      continue;
    }
    const std::string& id = *eintrag->Id;
    std::vector<Verweis<protocol::Fehlermuster>> behalten;
    std::size_t n = 0;
    for (const auto& muster : eintrag->Fehlermuster) {
      // Counts every pattern looked at, including missing and rejected ones; anything beyond the
      // limit is left out without a message.
      if (n++ >= kMaxFehlermuster)
        break;
      if (!muster || !muster->Regex)
        continue;
      const std::string& regex = *muster->Regex;
      // A leading "$" marks a built-in name, which is looked up and never compiled: "$tsc" is
      // kept, "$foo" is reported.
      if (regex.starts_with("$")) {
        if (std::find(eingebaut.begin(), eingebaut.end(), regex) != eingebaut.end())
          behalten.push_back(muster);
        else
          fehler.push_back("Aufgabe „" + id + "“: Das eingebaute Muster „" + regex + "“ gibt es nicht.");
        continue;
      }
      Textwert grund;
      // The compiled pattern is discarded; only whether it compiles matters here, and the task
      // keeps the source text.
      if (Uebersetze(muster->Regex, grund))
        behalten.push_back(muster);
      else
        fehler.push_back("Aufgabe „" + id + "“: Fehlermuster unbrauchbar (" + grund.value_or("") + ").");
    }
    Aufgabe kopie = *eintrag;
    kopie.Fehlermuster = Feld<Verweis<protocol::Fehlermuster>>(std::move(behalten));
    ergebnis.push_back(std::move(kopie));
  }
  return ergebnis;
}

std::vector<Startprofil> AufgabenGrenzen::Pruefe(std::span<const Verweis<Startprofil>> profile,
                                                 std::vector<std::string>& fehler) {
  std::vector<Startprofil> ergebnis;
  std::set<std::string, std::less<>> gesehen;
  for (const Verweis<Startprofil>& eintrag : profile) {
    if (ergebnis.size() >= kMaxProfile) {
      fehler.push_back("Mehr als " + std::to_string(kMaxProfile) + " Startprofile; der Rest fällt weg.");
      break;
    }
    // A preceding task is optional, but if named it must have the form of an id; whether such a
    // task exists is not checked here.
    const bool brauchbar = eintrag && Kennung(eintrag->Id) && !IstLeer(eintrag->Titel) &&
                           Befehl(eintrag->Programm, eintrag->Argumente, eintrag->Umgebung) &&
                           (!eintrag->VorherAufgabe || Kennung(eintrag->VorherAufgabe)) &&
                           gesehen.insert(*eintrag->Id).second;
    if (!brauchbar) {
      const std::string id = eintrag && eintrag->Id ? *eintrag->Id : std::string();
      fehler.push_back("Startprofil „" + id + "“ ist unbrauchbar.");
      continue;
    }
    Startprofil kopie = *eintrag;
    // An objection to the debug configuration costs the profile only that part. Dereferencing the
    // id is fine here because Kennung has already refused a missing one.
    if (kopie.Debuggen) {
      if (auto grund = DebugGrenzen::Pruefe(kopie.Debuggen)) {
        fehler.push_back("Startprofil „" + *kopie.Id + "“: Debuggen fällt weg (" + *grund + ").");
        kopie.Debuggen = nullptr;
      }
    }
    ergebnis.push_back(std::move(kopie));
  }
  return ergebnis;
}

}  // namespace velmor::studio::protocol
