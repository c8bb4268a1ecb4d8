#include "base/Fehler.h"

#include <cstring>

namespace velmor::base {

ArgumentFehler::ArgumentFehler(const std::string& meldung, std::string parameter)
    : Fehler(meldung), parameter_(std::move(parameter)) {}

ArgumentNullFehler::ArgumentNullFehler(std::string parameter)
    : ArgumentFehler("Der Wert von „" + parameter + "“ darf nicht leer sein.", parameter) {}

ArgumentNullFehler::ArgumentNullFehler(const std::string& meldung, std::string parameter)
    : ArgumentFehler(meldung, std::move(parameter)) {}

ArgumentBereichFehler::ArgumentBereichFehler(std::string parameter, std::string wert)
    : ArgumentFehler("Der Wert " + wert + " von „" + parameter + "“ liegt außerhalb des gültigen Bereichs.",
                     parameter),
      wert_(std::move(wert)) {}

ArgumentBereichFehler::ArgumentBereichFehler(const std::string& meldung, std::string parameter,
                                             std::string wert)
    : ArgumentFehler(meldung, std::move(parameter)), wert_(std::move(wert)) {}

ObjektVerworfenFehler::ObjektVerworfenFehler(std::string objekt)
    : UngueltigeOperationFehler("Das Objekt „" + objekt + "“ wurde bereits freigegeben."),
      objekt_(std::move(objekt)) {}

ObjektVerworfenFehler::ObjektVerworfenFehler(std::string objekt, const std::string& meldung)
    : UngueltigeOperationFehler(meldung), objekt_(std::move(objekt)) {}

NichtUnterstuetztFehler::NichtUnterstuetztFehler() : Fehler("Der Vorgang wird nicht unterstützt.") {}

FormatFehler::FormatFehler(std::string_view format, std::string_view satz)
    : Fehler(std::string(format) + ": " + std::string(satz)) {}

AbgebrochenFehler::AbgebrochenFehler() : Fehler("Der Vorgang wurde abgebrochen.") {}

EaFehler::EaFehler(const std::string& meldung, int fehlernummer)
    : Fehler(meldung), fehlernummer_(fehlernummer) {}

EaFehler EaFehler::AusErrno(std::string_view satz, int fehlernummer) {
  std::string meldung(satz);
  if (!meldung.empty() && meldung.back() == '.')
    meldung.pop_back();
  meldung += ": " + FehlernummerText(fehlernummer) + ".";
  return EaFehler(meldung, fehlernummer);
}

std::string FehlernummerText(int fehlernummer) {
  char puffer[256];
  // GNU-Form: liefert einen Zeiger, der in den Puffer oder auf einen festen Text zeigt.
  const char* text = strerror_r(fehlernummer, puffer, sizeof puffer);
  return text ? std::string(text) : std::string("Fehler ") + std::to_string(fehlernummer);
}

}  // namespace velmor::base
