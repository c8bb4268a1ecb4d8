/*
 * Builds the IDE's replies to host requests from the data passed in and converts the list of
 * switched-off extensions to and from its JSON file. Lies and Schreibe both sort and remove
 * duplicates, so the order and repetition of the ids they are given do not affect the result.
 */
#include "studio/protocol/HostAntworten.h"

#include <algorithm>

#include "base/Fehler.h"
#include "studio/protocol/Kennungsgrenzen.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::studio::protocol {

Ergebnis HostAntworten::UnbekannterBefehl(std::string_view befehl) {
  return Ergebnis::Absage("Der Befehl „" + std::string(befehl) + "“ ist unbekannt.");
}

TextErgebnis HostAntworten::Einstellung(const EinstellungParameter& parameter,
                                        const std::function<const base::JsonWert*(std::string_view)>& suche) {
  // Must come before the dereference and before suche, which is asked only for keys that pass.
  if (!Kennungsgrenzen::IstSchluessel(parameter.Schluessel))
    return TextErgebnis{};
  const base::JsonWert* wert = suche(*parameter.Schluessel);
  // Other JSON kinds are not converted: a setting holding the number 5 is answered without text.
  if (wert == nullptr || !wert->IstText())
    return TextErgebnis{};
  return TextErgebnis{wert->Inhalt()};
}

std::vector<Textwert> HostAntworten::Argumente(const BefehlParameter& parameter) {
  return std::vector<Textwert>(parameter.Argumente.begin(), parameter.Argumente.end());
}

bool HostAntworten::IstAufgabenAenderung(const AktivierenParameter& parameter) {
  return Kennungsgrenzen::IstSchluessel(parameter.Id);
}

std::vector<std::string> SchalterDateiForm::Lies(std::string_view text,
                                                 const std::function<bool(std::string_view)>& istGueltigeId) {
  // Checked before parsing, so an oversized file costs no parse; exactly 1048576 bytes still pass.
  if (text.size() > kGroesseMax)
    throw base::FormatFehler("erweiterungen.json", "Die Datei ist zu gross.");
  const auto datei = StudioJson::SchalterDatei().LiesText(text);
  std::vector<std::string> aus;
  if (datei)
    for (const Textwert& id : datei->Aus)
      if (id && istGueltigeId(*id))
        aus.push_back(*id);
  std::sort(aus.begin(), aus.end());
  // unique drops only adjacent equals and so depends on the sort: b, a, b becomes a, b, b and then
  // a, b.
  aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
  return aus;
}

std::string SchalterDateiForm::Schreibe(std::vector<std::string> aus) {
  std::sort(aus.begin(), aus.end());
  aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
  return StudioJson::SchalterDatei().AlsText(
      SchalterDatei{Feld<Textwert>(std::vector<Textwert>(aus.begin(), aus.end()))});
}

}  // namespace velmor::studio::protocol
