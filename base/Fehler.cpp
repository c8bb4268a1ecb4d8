/*
 * Builds the texts and fields of the error classes and translates errno numbers into German
 * phrases. Each constructor hands a finished message down to Fehler, whose std::runtime_error base
 * holds it, and stores details such as the parameter name or error number beside it. AusErrno
 * joins a caller's sentence to the phrase from FehlernummerText and packs both into an EaFehler.
 */
#include "base/Fehler.h"

#include <cerrno>
#include <string>

namespace velmor::base {

ArgumentFehler::ArgumentFehler(const std::string& meldung, std::string parameter)
    : Fehler(meldung), parameter_(std::move(parameter)) {}

// The name is passed on as a copy, not moved: the message in the same argument list also reads it,
// and C++ does not fix which argument is evaluated first.
ArgumentNullFehler::ArgumentNullFehler(std::string parameter)
    : ArgumentFehler("Der Wert von „" + parameter + "“ darf nicht leer sein.", parameter) {}

ArgumentNullFehler::ArgumentNullFehler(const std::string& meldung, std::string parameter)
    : ArgumentFehler(meldung, std::move(parameter)) {}

// The base class is initialised before wert_, so the message reads wert while it is still intact;
// only afterwards is it moved into the member.
ArgumentBereichFehler::ArgumentBereichFehler(std::string parameter, std::string wert)
    : ArgumentFehler("Der Wert " + wert + " von „" + parameter + "“ liegt außerhalb des gültigen Bereichs.",
                     parameter),
      wert_(std::move(wert)) {}

ArgumentBereichFehler::ArgumentBereichFehler(const std::string& meldung, std::string parameter,
                                             std::string wert)
    : ArgumentFehler(meldung, std::move(parameter)), wert_(std::move(wert)) {}

// As the base comes first, objekt is already in the message when it is moved into objekt_.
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

// The number arrives as a parameter, so string work in here cannot change which error is reported,
// even if it touches errno.
EaFehler EaFehler::AusErrno(std::string_view satz, int fehlernummer) {
  std::string meldung(satz);
  // Drops one closing full stop so that the colon follows the words directly: "Lesen
  // fehlgeschlagen." with ENOENT becomes "Lesen fehlgeschlagen: Datei oder Ordner fehlt."
  if (!meldung.empty() && meldung.back() == '.')
    meldung.pop_back();
  meldung += ": " + FehlernummerText(fehlernummer) + ".";
  return EaFehler(meldung, fehlernummer);
}

std::string FehlernummerText(int fehlernummer) {
  // Die Texte der Fehler, die ein Benutzer wirklich trifft; die übrigen nennen ihre Nummer, nie
  // einen englischen Systemtext.
  switch (fehlernummer) {
    case ENOENT:
      return "Datei oder Ordner fehlt";
    case EACCES:
    case EPERM:
      return "Zugriff verweigert";
    case EEXIST:
      return "Existiert bereits";
    // A full disk and an exhausted quota share one text.
    case ENOSPC:
    case EDQUOT:
      return "Kein Platz mehr auf dem Datenträger";
    case ENAMETOOLONG:
      return "Der Name ist zu lang";
    case EISDIR:
      return "Ist ein Ordner";
    case ENOTDIR:
      return "Ist kein Ordner";
    case EROFS:
      return "Das Dateisystem ist nur lesbar";
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien";
    case EIO:
      return "Ein- oder Ausgabefehler";
    case ELOOP:
      return "Zu viele Ebenen symbolischer Verknüpfungen";
    case EPIPE:
      return "Die Gegenseite ist geschlossen";
    case ECONNREFUSED:
      return "Verbindung abgelehnt";
    case ETIMEDOUT:
      return "Zeitüberschreitung";
    case ECONNRESET:
      return "Die Verbindung wurde zurückgesetzt";
    case ENOTEMPTY:
      return "Der Ordner ist nicht leer";
    case EXDEV:
      return "Verschieben über Dateisystemgrenzen geht nicht";
    case ENOEXEC:
      return "Kein ausführbares Format";
    case ENOMEM:
      return "Zu wenig Speicher";
    case EBUSY:
      return "Wird gerade benutzt";
    case ETXTBSY:
      return "Das Programm läuft gerade";
    // Also catches 0, which gives "Systemfehler 0".
    default:
      return "Systemfehler " + std::to_string(fehlernummer);
  }
}

}  // namespace velmor::base
