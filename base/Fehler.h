#pragma once

// Die Fehlerarten des ganzen Systems. Jede Meldung ist ein deutscher Satz für den Benutzer, Namen
// darin stehen in „…“. TypName() ist stabil und dient Protokollen und Tests, die nach der Art
// unterscheiden, ohne auf die Meldung zu schauen.

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmor::base {

class Fehler : public std::runtime_error {
 public:
  explicit Fehler(const std::string& meldung) : std::runtime_error(meldung) {}
  virtual std::string_view TypName() const noexcept { return "Fehler"; }
  std::string_view Meldung() const noexcept { return what(); }
};

// Ein Argument ist unbrauchbar; Parameter() nennt es.
class ArgumentFehler : public Fehler {
 public:
  ArgumentFehler(const std::string& meldung, std::string parameter);
  std::string_view TypName() const noexcept override { return "ArgumentFehler"; }
  const std::string& Parameter() const noexcept { return parameter_; }

 private:
  std::string parameter_;
};

class ArgumentNullFehler : public ArgumentFehler {
 public:
  explicit ArgumentNullFehler(std::string parameter);
  ArgumentNullFehler(const std::string& meldung, std::string parameter);
  std::string_view TypName() const noexcept override { return "ArgumentNullFehler"; }
};

// Ein Argument liegt außerhalb des erlaubten Bereichs; Wert() ist seine Textform.
class ArgumentBereichFehler : public ArgumentFehler {
 public:
  ArgumentBereichFehler(std::string parameter, std::string wert);
  ArgumentBereichFehler(const std::string& meldung, std::string parameter, std::string wert);
  std::string_view TypName() const noexcept override { return "ArgumentBereichFehler"; }
  const std::string& Wert() const noexcept { return wert_; }

 private:
  std::string wert_;
};

// Ein Aufruf passt nicht zum Zustand des Objekts (falsche Reihenfolge, falscher Thread, ...).
class UngueltigeOperationFehler : public Fehler {
 public:
  explicit UngueltigeOperationFehler(const std::string& meldung) : Fehler(meldung) {}
  std::string_view TypName() const noexcept override { return "UngueltigeOperationFehler"; }
};

class ObjektVerworfenFehler : public UngueltigeOperationFehler {
 public:
  explicit ObjektVerworfenFehler(std::string objekt);
  ObjektVerworfenFehler(std::string objekt, const std::string& meldung);
  std::string_view TypName() const noexcept override { return "ObjektVerworfenFehler"; }
  const std::string& Objekt() const noexcept { return objekt_; }

 private:
  std::string objekt_;
};

class NichtUnterstuetztFehler : public Fehler {
 public:
  NichtUnterstuetztFehler();
  explicit NichtUnterstuetztFehler(const std::string& meldung) : Fehler(meldung) {}
  std::string_view TypName() const noexcept override { return "NichtUnterstuetztFehler"; }
};

// Fremde Daten verletzen ihr Format. Leser beginnen die Meldung mit dem Namen des Formats und
// einem Doppelpunkt; der Konstruktor mit zwei Teilen setzt sie so zusammen.
class FormatFehler : public Fehler {
 public:
  explicit FormatFehler(const std::string& meldung) : Fehler(meldung) {}
  FormatFehler(std::string_view format, std::string_view satz);
  std::string_view TypName() const noexcept override { return "FormatFehler"; }
};

class AbgebrochenFehler : public Fehler {
 public:
  AbgebrochenFehler();
  explicit AbgebrochenFehler(const std::string& meldung) : Fehler(meldung) {}
  std::string_view TypName() const noexcept override { return "AbgebrochenFehler"; }
};

// Ein Ein- oder Ausgabefehler des Systems; Fehlernummer() ist errno oder 0.
class EaFehler : public Fehler {
 public:
  explicit EaFehler(const std::string& meldung, int fehlernummer = 0);
  std::string_view TypName() const noexcept override { return "EaFehler"; }
  int Fehlernummer() const noexcept { return fehlernummer_; }

  // "<satz>: <Beschreibung von errno>." mit der aktuellen errno.
  static EaFehler AusErrno(std::string_view satz, int fehlernummer = errno);

 private:
  int fehlernummer_;
};

// Ein deutscher Text zu errno, ohne Schlusspunkt; unbekannte Nummern als „Systemfehler N“.
std::string FehlernummerText(int fehlernummer);

}  // namespace velmor::base
