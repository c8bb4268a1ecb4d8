/*
 * Filters method names by fixed prefixes and exact names in both directions between extension and
 * language server, shapes raw parameters, and builds two error texts. No function keeps state.
 */
#include "studio/protocol/Sprachrelais.h"

#include "base/Utf.h"

namespace velmor::studio::protocol {

namespace {

bool BeginntMit(std::string_view text, std::string_view anfang) noexcept {
  // substr clamps the count, so a shorter text simply compares unequal; position 0 cannot throw,
  // which noexcept relies on.
  return text.substr(0, anfang.size()) == anfang;
}

}  // namespace

bool SprachGrenzen::IstErlaubteMeldung(std::string_view methode) noexcept {
  // A UTF-16 unit needs at most 3 UTF-8 bytes, so over 384 bytes can't fit 128 units and is
  // rejected before counting.
  if (methode.empty() || methode.size() > 3 * kMethodeMax || base::Utf16Laenge(methode) > kMethodeMax)
    return false;
  // Lebenszyklus und Dokumentabgleich gehören der IDE; "$/" sind Meldungen der Verbindung selbst.
  for (std::string_view verboten : {"initialize", "initialized", "shutdown", "exit"})
    if (methode == verboten)
      return false;
  return !BeginntMit(methode, "textDocument/") && !BeginntMit(methode, "$/");
}

bool SprachGrenzen::GehtAnHost(std::string_view methode) noexcept {
  if (BeginntMit(methode, "$/"))
    return false;
  // Whole names are compared, so "window/showMessageRequest" still passes.
  for (std::string_view eigen :
       {"textDocument/publishDiagnostics", "window/logMessage", "window/showMessage"})
    if (methode == eigen)
      return false;
  return true;
}

RohJson SprachGrenzen::ServerParameter(const std::optional<RohJson>& wert) {
  // A bare scalar such as 5 becomes {}.
  if (wert && wert->HatWert() && (wert->Wert().IstObjekt() || wert->Wert().IstFeld()))
    return *wert;
  return RohJson(base::JsonWert::Objekt({}));
}

std::string SprachGrenzen::FremdeSprache(std::string_view sprache, std::string_view erweiterung) {
  return "Die Sprache „" + std::string(sprache) + "“ gehört nicht zur Erweiterung „" +
         std::string(erweiterung) + "“.";
}

std::string SprachGrenzen::StartFehlgeschlagen(std::string_view programm, std::string_view meldung) {
  return "Der Sprachserver liess sich nicht starten (" + std::string(programm) + "): " + std::string(meldung);
}

}  // namespace velmor::studio::protocol
