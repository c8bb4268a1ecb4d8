// Bytes in zufälliger Stückelung durch den Zeilenleser in die eingebauten Fehlermuster. Die
// Zeilen dürfen nicht davon abhängen, wo ein Lesevorgang endete; jede ist gültiges UTF-8 ohne
// Zeilenende und höchstens 16384 Zeichen (und "…") lang. Jede Diagnose hat eine Meldung ohne
// Leerraum an den Rändern und Stellen im gekappten Bereich. Für Zeilen aus druckbarem ASCII
// müssen RE2 und PCRE2 (Rückverfolgung, wie die Muster geschrieben sind) dieselben Gruppen finden.
//
// Das erste Byte wählt die Stückelung.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Pcre2Muster.h"
#include "base/Re2Muster.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "studio/core/Fehlerleser.h"
#include "studio/core/Zeilenleser.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;
using namespace velmor::studio::core;

namespace {

const char* const kNamen[] = {"$msbuild", "$tsc", "$javac", "$maven", "$gradle"};

const std::vector<UebersetztesMuster>& Alle() {
  static const auto muster = [] {
    std::vector<protocols::Verweis<studio::protocol::Fehlermuster>> liste;
    for (const char* n : kNamen)
      liste.emplace_back(studio::protocol::Fehlermuster{std::string(n), {}});
    return Fehlerleser::Uebersetze(
        protocols::Feld<protocols::Verweis<studio::protocol::Fehlermuster>>(liste));
  }();
  return muster;
}

struct Paar {
  base::Re2Muster re2;
  base::Pcre2Muster pcre2;
};

const std::vector<Paar>& Paare() {
  static const auto paare = [] {
    std::vector<Paar> v;
    base::Re2Optionen r;
    r.ignoriereFall = true;
    base::Pcre2Optionen p;
    p.ignoriereFall = true;
    p.unicode = false;
    for (const char* n : kNamen)
      for (std::string_view a : Fehlerleser::Ausdruecke(n))
        v.push_back({base::Re2Muster(a, r), base::Pcre2Muster(a, p)});
    return v;
  }();
  return paare;
}

bool DruckbaresAscii(std::string_view z) {
  for (char c : z)
    if (!(c == '\t' || (c >= 0x20 && c < 0x7F)))
      return false;
  return true;
}

std::vector<std::string> Lies(std::string_view daten, std::uint8_t wahl) {
  std::vector<std::string> zeilen;
  Zeilenleser leser([&](std::string z) { zeilen.push_back(std::move(z)); });
  std::uint32_t zustand = wahl * 2654435761u + 1;
  for (std::size_t i = 0; i < daten.size();) {
    zustand = zustand * 1103515245u + 12345u;
    const std::size_t n = wahl == 0 ? daten.size() : 1 + (zustand >> 16) % (wahl % 32 + 1);
    leser.Fuege(daten.substr(i, n));
    i += std::min(n, daten.size() - i);
  }
  leser.Ende();
  return zeilen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0)
    return 0;
  const std::string_view text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  const auto zeilen = Lies(text, daten[0]);
  Pruefe(zeilen == Lies(text, 0));
  for (const auto& z : zeilen) {
    Pruefe(base::IstGueltigesUtf8(z));
    Pruefe(z.find_first_of("\r\n") == std::string::npos);
    Pruefe(base::Utf16Laenge(z) <= Zeilenleser::kMaxZeile + 1);
    if (const auto d = Fehlerleser::Lies(z, Alle(), "/w", "erstellen:f")) {
      Pruefe(!d->Meldung.empty());
      Pruefe(d->Meldung.front() != ' ' && d->Meldung.back() != ' ');
      Pruefe(d->Bereich.Start == d->Bereich.End);
      Pruefe(d->Bereich.Start.Line >= 0 && d->Bereich.Start.Line < Fehlerleser::kMaxNummer);
      Pruefe(d->Bereich.Start.Character >= 0 && d->Bereich.Start.Character < Fehlerleser::kMaxNummer);
      // Eine "file:"-URI ohne lokalen Pfad bleibt in ihrer Schreibweise stehen ("FILE:…").
      Pruefe(d->Uri.empty() || base::GleichOhneAsciiFall(std::string_view(d->Uri).substr(0, 5), "file:"));
    }
    if (DruckbaresAscii(z) && z.size() <= Fehlerleser::kMaxZeile)
      for (const auto& p : Paare()) {
        const auto a = p.re2.Finde(z);
        std::optional<base::Treffer> b;
        try {
          b = p.pcre2.Finde(z);
        } catch (const base::AufwandFehler&) {
          continue;
        }
        Pruefe(a.has_value() == b.has_value());
        if (a)
          for (const auto& [name, nummer] : p.re2.GruppenNamen())
            Pruefe(a->Gruppe(name) == b->Gruppe(name));
      }
  }
  return 0;
}
