// Füttert jeden Leser der Antworten eines Debug-Adapters mit beliebigem JSON. Keiner darf werfen,
// und was sie liefern, hält die Grenzen ein, denen die Debug-Sitzung vertraut: Listenlängen,
// gekürzte Texte, Terminalanfragen mit mindestens einem Argument.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "protocols/DapGrenzen.h"
#include "protocols/DapLeser.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor;
using namespace velmor::protocols;

namespace {

// Gekürzte Texte: höchstens die Grenze, dahinter allenfalls „…“.
constexpr std::size_t kTextMitZeichenMax = DapGrenzen::kTextMax + 1;

// Counts UTF-16 units, not the bytes of the UTF-8 string, which may be more.
void PruefeText(const std::string& text) {
  Pruefe(base::Utf16Laenge(text) <= kTextMitZeichenMax);
}
// An absent text passes; only a present one has a length to keep.
void PruefeText(const Textwert& text) {
  if (text)
    PruefeText(*text);
}
void PruefeQuelle(const Verweis<DapQuelle>& quelle) {
  if (!quelle)
    return;
  PruefeText(quelle->Name);
  PruefeText(quelle->Pfad);
  // A source may come without a reference, but a given one must be positive, so zero never passes
  // as a reference.
  Pruefe(!quelle->Referenz || *quelle->Referenz > 0);
}
void PruefeVariable(const DapVariable& v) {
  PruefeText(v.Name);
  PruefeText(v.Wert);
  PruefeText(v.Typ);
  PruefeText(v.Ausdruck);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  base::JsonLeseOptionen optionen;
  optionen.maxTiefe = 64;
  RohJson roh;
  try {
    // Only FormatFehler is caught, so another exception ends the run. After a failed parse roh
    // keeps its default state, and all the readers below still run on it.
    roh = RohJson(
        base::JsonLeser(optionen).Lies(std::string_view(reinterpret_cast<const char*>(daten), groesse)));
  } catch (const base::FormatFehler&) {
    // Auch ein Wert, der nichts hält, muss gelesen werden können.
  }

  // The same value goes to every reader, whatever answer it resembles, so each must cope with a
  // foreign shape. Here the result is dropped: returning without an exception is the whole check.
  DapLeser::Faehigkeiten(roh);
  const auto haltepunkte = DapLeser::Haltepunkte(roh);
  Pruefe(haltepunkte.size() <= DapLeser::kHaltepunkteMax);
  for (const auto& h : haltepunkte) {
    PruefeText(h.Meldung);
    PruefeQuelle(h.Quelle);
  }
  const auto threads = DapLeser::Threads(roh);
  Pruefe(threads.size() <= DapLeser::kThreadsMax);
  for (const auto& t : threads)
    PruefeText(t.Name);
  const auto rahmen = DapLeser::Rahmen(roh);
  Pruefe(rahmen.size() <= DapLeser::kRahmenMax);
  for (const auto& r : rahmen) {
    PruefeText(r.Name);
    PruefeQuelle(r.Quelle);
  }
  const auto bereiche = DapLeser::Bereiche(roh);
  Pruefe(bereiche.size() <= DapLeser::kBereicheMax);
  for (const auto& b : bereiche)
    PruefeText(b.Name);
  const auto variablen = DapLeser::Variablen(roh);
  Pruefe(variablen.size() <= DapLeser::kVariablenMax);
  for (const auto& v : variablen)
    PruefeVariable(v);
  // No evaluation is a valid outcome; a present one keeps the same text limits as a listed
  // variable.
  if (const auto a = DapLeser::Auswertung(roh))
    PruefeVariable(*a);
  DapLeser::Quelltext(roh);
  const auto halt = DapLeser::Halt(roh);
  // The list itself must exist even if the input held none, and this is tested before its size is
  // read.
  Pruefe(static_cast<bool>(halt.Haltepunkte) && halt.Haltepunkte.size() <= DapLeser::kTrefferMax);
  PruefeText(halt.Grund);
  PruefeText(halt.Text);
  const auto ausgabe = DapLeser::Ausgabe(roh);
  PruefeText(ausgabe.Kategorie);
  PruefeText(ausgabe.Text);
  if (const auto t = DapLeser::TerminalAnfrage(roh)) {
    // An empty argument list must come back as no request at all, so whoever receives one can rely
    // on a first argument.
    Pruefe(!t->Argumente.empty() && t->Argumente.size() <= DapLeser::kTerminalArgumenteMax);
    Pruefe(t->Umgebung.size() <= DapLeser::kUmgebungMax);
  }
  // A start request counts only with an object as configuration and one of the two known kinds;
  // HatWert is asked before Wert is used.
  if (const auto s = DapLeser::StartAnfrage(roh))
    Pruefe(s->Konfiguration.HatWert() && s->Konfiguration.Wert().IstObjekt() &&
           (s->Anfrage == "launch" || s->Anfrage == "attach"));
  // Reads a single breakpoint from one level deeper: {"a":{"id":1}} hands over {"id":1}, while {}
  // is handed over itself because it has no first member.
  if (roh.HatWert() && roh.Wert().IstObjekt())
    DapLeser::Haltepunkt(
        RohJson(roh.Wert().Mitglieder().empty() ? roh.Wert() : roh.Wert().Mitglieder()[0].wert));
  // Runs on any input, including arrays, plain values and a roh without a value, so a missing
  // exitCode must not throw.
  DapLeser::Zahl(roh, "exitCode");
  return 0;
}
