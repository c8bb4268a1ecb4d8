// Füttert den Leser der Serverfähigkeiten mit beliebigem JSON. Er darf nie werfen, und was er
// liefert, hält die Grenzen ein, denen der Sprachclient vertraut.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "protocols/LspLeser.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor;
using namespace velmor::protocols;

namespace {

// The list must test true and stay within maximum; lengths count UTF-16 units, not bytes.
// leerErlaubt is false for triggers and true for legend names, so "" passes only in a legend.
void PruefeTexte(const Feld<std::string>& texte, std::size_t maximum, bool leerErlaubt) {
  Pruefe(static_cast<bool>(texte) && texte.size() <= maximum);
  for (const auto& text : texte) {
    const std::size_t laenge = base::Utf16Laenge(text);
    Pruefe(laenge <= kFaehigkeitsTextMax && (leerErlaubt || laenge >= 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  base::JsonWert wert;
  try {
    wert = base::JsonLeser().Lies(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  } catch (const base::FormatFehler&) {
    return 0;
  }
  // This call sits outside the try, so whatever it throws ends the run as a crash; a FormatFehler
  // is excused in the parser alone.
  const ServerFaehigkeiten f = LspLeser::Faehigkeiten(&wert);
  Pruefe(f.Abgleich >= kAbgleichKeiner && f.Abgleich <= kAbgleichStueckweise);
  // An implication written as a disjunction: SpeichernMitText without Speichern fails, the other
  // three combinations pass. The next two lines tie trigger lists to their feature likewise.
  Pruefe(!f.SpeichernMitText || f.Speichern);
  Pruefe(f.Vorschlaege || f.VorschlagAusloeser.empty());
  Pruefe(f.Signaturen || f.SignaturAusloeser.empty());
  PruefeTexte(f.VorschlagAusloeser, kAusloeserMax, false);
  PruefeTexte(f.SignaturAusloeser, kAusloeserMax, false);
  if (f.Farblegende) {
    PruefeTexte(f.Farblegende->TokenTypes, kTokenTypenMax, true);
    PruefeTexte(f.Farblegende->TokenModifiers, kTokenModifikatorenMax, true);
  }
  Pruefe(f.Bietet(Sprachanfrage::Farben) == static_cast<bool>(f.Farblegende));
  return 0;
}
