/*
 * Condenses the JSON a language server sends about its abilities into one ServerFaehigkeiten value
 * and answers yes-or-no questions from it. LspLeser::Faehigkeiten starts with the empty set and
 * fills it from the individual members. Bietet and the two trigger checks then look only at the
 * stored fields, never at the JSON again. Empty text lists all go through one shared instance, so
 * that equality of two sets does not depend on who built them.
 */
#include "protocols/ServerFaehigkeiten.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "protocols/LspLeser.h"

namespace velmor::protocols {

namespace {

using base::JsonWert;

// An unknown number is pulled to the nearest known kind: 7 becomes 2, -1 becomes 0. Abgleich
// therefore stays within 0 to 2.
std::int32_t Abgleichart(std::int32_t zahl) {
  return std::clamp(zahl, kAbgleichKeiner, kAbgleichStueckweise);
}

Feld<std::string> AlsFeld(std::vector<std::string> texte) {
  // A freshly wrapped empty list would have an identity of its own and make two otherwise equal
  // sets differ.
  if (texte.empty())
    return detail::LeereTexte();
  return Feld<std::string>(std::move(texte));
}

bool Enthaelt(const Feld<std::string>& feld, std::string_view text) {
  return std::find(feld.begin(), feld.end(), text) != feld.end();
}

// Auslösezeichen stehen nur in einem Optionsobjekt; "provider": true hat keine.
Feld<std::string> Ausloeser(const JsonWert* anbieter) {
  if (anbieter == nullptr || !anbieter->IstObjekt())
    return detail::LeereTexte();
  return AlsFeld(LspLeser::Texte(LspLeser::Feld(anbieter, "triggerCharacters"), kAusloeserMax, false));
}

}  // namespace

const Feld<std::string>& detail::LeereTexte() {
  // Built on the first call, which the language makes thread-safe, so default member values can
  // use it even during static initialisation.
  static const Feld<std::string> leer{std::vector<std::string>{}};
  return leer;
}

bool ServerFaehigkeiten::Bietet(Sprachanfrage anfrage) const noexcept {
  switch (anfrage) {
    case Sprachanfrage::Vorschlaege:
      return Vorschlaege;
    case Sprachanfrage::Hover:
      return Hover;
    case Sprachanfrage::Signaturen:
      return Signaturen;
    case Sprachanfrage::Definition:
      return Definition;
    case Sprachanfrage::Umbenennen:
      return Umbenennen;
    case Sprachanfrage::Formatieren:
      return Formatieren;
    case Sprachanfrage::DiagnosenAbruf:
      return DiagnosenAbruf;
    case Sprachanfrage::Farben:
      // Colours have no flag of their own; the presence of a legend is the answer.
      return static_cast<bool>(Farblegende);
  }
  // Reached only by a value that is none of the enumerators.
  return false;
}

bool ServerFaehigkeiten::IstVorschlagAusloeser(std::string_view zeichen) const noexcept {
  // The list is read independently of the flag, so a trigger counts only together with the ability
  // itself.
  return Vorschlaege && Enthaelt(VorschlagAusloeser, zeichen);
}

bool ServerFaehigkeiten::IstSignaturAusloeser(std::string_view zeichen) const noexcept {
  return Signaturen && Enthaelt(SignaturAusloeser, zeichen);
}

ServerFaehigkeiten LspLeser::Faehigkeiten(const JsonWert* faehigkeiten) {
  ServerFaehigkeiten f;

  const JsonWert* abgleich = Feld(faehigkeiten, "textDocumentSync");
  if (const auto zahl = Zahl(abgleich)) {
    f.Abgleich = Abgleichart(*zahl);
    // The short form has no separate wish for opening: 1 or 2 switches it on, 0 leaves it off, and
    // saving stays off.
    f.Oeffnen = f.Abgleich > kAbgleichKeiner;
  } else if (abgleich != nullptr && abgleich->IstObjekt()) {
    // In the object form a missing "change" counts as 0, while "openClose" is read on its own.
    f.Abgleich = Abgleichart(Zahl(Feld(abgleich, "change")).value_or(kAbgleichKeiner));
    f.Oeffnen = Wahr(Feld(abgleich, "openClose"));
    const JsonWert* speichern = Feld(abgleich, "save");
    const bool mitOptionen = speichern != nullptr && speichern->IstObjekt();
    // An options object is consent in itself: {} sets Speichern alone, {"includeText": true} sets
    // both.
    f.Speichern = Wahr(speichern) || mitOptionen;
    f.SpeichernMitText = mitOptionen && Wahr(Feld(speichern, "includeText"));
  }

  const JsonWert* vorschlaege = Feld(faehigkeiten, "completionProvider");
  f.Vorschlaege = Bietet(vorschlaege);
  f.VorschlagAusloeser = Ausloeser(vorschlaege);

  const JsonWert* signaturen = Feld(faehigkeiten, "signatureHelpProvider");
  f.Signaturen = Bietet(signaturen);
  f.SignaturAusloeser = Ausloeser(signaturen);

  // Ein Server, der nur Tokens für Bereiche bietet, bekommt keine Legende und wird nie gefragt.
  const JsonWert* farben = Feld(faehigkeiten, "semanticTokensProvider");
  if (farben != nullptr && farben->IstObjekt() && Bietet(Feld(farben, "full"))) {
    const JsonWert* legende = Feld(farben, "legend");
    if (legende != nullptr && legende->IstObjekt())
      f.Farblegende =
          SemanticTokensLegend{AlsFeld(Texte(Feld(legende, "tokenTypes"), kTokenTypenMax, true)),
                               AlsFeld(Texte(Feld(legende, "tokenModifiers"), kTokenModifikatorenMax, true))};
  }

  f.Hover = Bietet(Feld(faehigkeiten, "hoverProvider"));
  f.Definition = Bietet(Feld(faehigkeiten, "definitionProvider"));
  f.Umbenennen = Bietet(Feld(faehigkeiten, "renameProvider"));
  f.Formatieren = Bietet(Feld(faehigkeiten, "documentFormattingProvider"));
  f.DiagnosenAbruf = Bietet(Feld(faehigkeiten, "diagnosticProvider"));
  return f;
}

}  // namespace velmor::protocols
