/*
 * Builds the parameters of three editor requests and rejects unusable input by exception before
 * anything is assembled.
 */
#include "protocols/Sprachfunktionen.h"

#include <string>
#include <utility>

#include "base/Fehler.h"

namespace velmor::protocols {

CompletionParams VorschlagsParameter(std::string uri, Position position,
                                     std::optional<std::string> ausloeser) {
  if (ausloeser && ausloeser->empty())
    throw base::ArgumentFehler("Ein Auslösezeichen für Vorschläge darf nicht leer sein.", "ausloeser");
  // Braces evaluate from left to right, so the kind is chosen before ausloeser is moved away. "."
  // gives kind 2 with ".", no value gives kind 1 with none.
  CompletionContext kontext{ausloeser ? kAusgeloestDurchZeichen : kAusgeloestVonHand, std::move(ausloeser)};
  return {TextDocumentIdentifier{std::move(uri)}, position, std::move(kontext)};
}

RenameParams UmbenennungsParameter(std::string uri, Position position, std::string neuerName) {
  if (neuerName.empty())
    throw base::ArgumentFehler("Der neue Name für „Umbenennen“ darf nicht leer sein.", "neuerName");
  return {TextDocumentIdentifier{std::move(uri)}, position, std::move(neuerName)};
}

DocumentFormattingParams FormatierParameter(std::string uri, std::int32_t tabweite) {
  if (tabweite < 1)
    throw base::ArgumentBereichFehler("Die Tabulatorweite muss mindestens 1 sein.", "tabweite",
                                      std::to_string(tabweite));
  // The uri is moved only after the check; a width of 1 still passes, 0 does not.
  return {TextDocumentIdentifier{std::move(uri)}, FormattingOptions{tabweite, true}};
}

}  // namespace velmor::protocols
