#include "protocols/KundenFaehigkeiten.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/JsonWert.h"

namespace velmor::protocols {

namespace {

using base::JsonFeldBauer;
using base::JsonObjektBauer;
using base::JsonWert;

JsonWert Wahr() {
  return JsonWert::Wahrheitswert(true);
}

JsonWert Falsch() {
  return JsonWert::Wahrheitswert(false);
}

JsonWert Texte(std::initializer_list<const char*> texte) {
  JsonFeldBauer feld;
  for (const char* text : texte)
    feld.Element(JsonWert::Text(text));
  return feld.Baue();
}

JsonWert Baue() {
  JsonObjektBauer allgemein;
  allgemein.Mitglied("positionEncodings", Texte({"utf-16"}));

  JsonObjektBauer abgleich;
  abgleich.Mitglied("didSave", Wahr()).Mitglied("dynamicRegistration", Falsch());

  JsonObjektBauer vorschlagEintrag;
  vorschlagEintrag.Mitglied("snippetSupport", Falsch())
      .Mitglied("insertReplaceSupport", Wahr())
      .Mitglied("documentationFormat", Texte({"plaintext", "markdown"}));
  JsonObjektBauer vorschlaege;
  vorschlaege.Mitglied("completionItem", vorschlagEintrag.Baue()).Mitglied("contextSupport", Wahr());

  JsonObjektBauer hover;
  hover.Mitglied("contentFormat", Texte({"markdown", "plaintext"}));

  JsonObjektBauer parameter;
  parameter.Mitglied("labelOffsetSupport", Wahr());
  JsonObjektBauer signatur;
  signatur.Mitglied("documentationFormat", Texte({"plaintext", "markdown"}))
      .Mitglied("parameterInformation", parameter.Baue());
  JsonObjektBauer signaturen;
  signaturen.Mitglied("signatureInformation", signatur.Baue());

  JsonObjektBauer definition;
  definition.Mitglied("linkSupport", Wahr());
  JsonObjektBauer umbenennen;
  umbenennen.Mitglied("prepareSupport", Falsch());
  JsonObjektBauer diagnosenMeldung;
  diagnosenMeldung.Mitglied("relatedInformation", Falsch());
  JsonObjektBauer diagnosenAbruf;
  diagnosenAbruf.Mitglied("dynamicRegistration", Falsch()).Mitglied("relatedDocumentSupport", Falsch());

  JsonObjektBauer tokenAnfragen;
  tokenAnfragen.Mitglied("full", Wahr());
  JsonObjektBauer tokens;
  tokens.Mitglied("requests", tokenAnfragen.Baue())
      .Mitglied("tokenTypes", JsonWert::Feld({}))
      .Mitglied("tokenModifiers", JsonWert::Feld({}))
      .Mitglied("formats", Texte({"relative"}));

  JsonObjektBauer dokument;
  dokument.Mitglied("synchronization", abgleich.Baue())
      .Mitglied("completion", vorschlaege.Baue())
      .Mitglied("hover", hover.Baue())
      .Mitglied("signatureHelp", signaturen.Baue())
      .Mitglied("definition", definition.Baue())
      .Mitglied("rename", umbenennen.Baue())
      .Mitglied("formatting", JsonWert::Objekt({}))
      .Mitglied("publishDiagnostics", diagnosenMeldung.Baue())
      .Mitglied("diagnostic", diagnosenAbruf.Baue())
      .Mitglied("semanticTokens", tokens.Baue());

  JsonObjektBauer aenderung;
  aenderung.Mitglied("documentChanges", Wahr());
  JsonObjektBauer diagnosen;
  diagnosen.Mitglied("refreshSupport", Wahr());
  JsonObjektBauer arbeitsbereich;
  arbeitsbereich.Mitglied("applyEdit", Wahr())
      .Mitglied("configuration", Wahr())
      .Mitglied("workspaceFolders", Wahr())
      .Mitglied("workspaceEdit", aenderung.Baue())
      .Mitglied("diagnostics", diagnosen.Baue());

  JsonObjektBauer fenster;
  fenster.Mitglied("workDoneProgress", Wahr());

  JsonObjektBauer faehigkeiten;
  faehigkeiten.Mitglied("general", allgemein.Baue())
      .Mitglied("textDocument", dokument.Baue())
      .Mitglied("workspace", arbeitsbereich.Baue())
      .Mitglied("window", fenster.Baue());
  return faehigkeiten.Baue();
}

}  // namespace

const RohJson& KundenFaehigkeiten::Dokument() {
  static const RohJson dokument(Baue());
  return dokument;
}

}  // namespace velmor::protocols
