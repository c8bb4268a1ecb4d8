#pragma once

// Kulturen: die Zeichen, mit denen eine Sprachregion Zahlen, Beträge, Datum und Zeit schreibt, und
// die Zahlformen "G" und "F<n>" mit ihrem Leser. Es gibt die invariante Kultur und zehn
// Regionskulturen in fester Reihenfolge (dieselbe Liste, nach der die Kalenderformate gebaut sind);
// ein Sprachname ohne Region meint die erste Region seiner Sprache. Alle Kulturen sind statisch,
// unveränderlich und von jedem Thread benutzbar.
//
// Zahlformen: "G" schreibt die kürzesten Ziffern, die beim Lesen wieder genau dieselbe Zahl
// ergeben, in Festkomma für Exponenten von -5 bis 14, sonst mit Exponent ("1.5E+20", "1E-06");
// "F" mit einer oder zwei Ziffern schreibt so viele Nachkommastellen, korrekt gerundet. Keine Form
// gruppiert. NaN ist "NaN", unendlich "∞" mit dem Minuszeichen der Kultur davor, wenn negativ.
//
// Der Leser nimmt Leerraum (White_Space) am Anfang und Ende, ein führendes Vorzeichen ("+" oder
// das Minuszeichen der Kultur), Ziffern (0-9 und die Dezimalziffern anderer Schriften), den
// Dezimaltrenner der Kultur als ganze Zeichenfolge und einen Exponenten ("e" oder "E", ein
// Vorzeichen, Ziffern). Gruppentrenner, "NaN" und "∞" nimmt er nicht. Zu grosse Zahlen werden
// unendlich, zu kleine null.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::base {

// Eine gelesene Zahlform.
struct Zahlformat {
  enum class Art : std::uint8_t { Allgemein = 0, Festkomma = 1 };
  Art Form = Art::Allgemein;
  int Stellen = 0;  // Nachkommastellen bei Festkomma
  static constexpr int kMaxStellen = 99;

  // "G" oder "g"; "F" oder "f" mit einer oder zwei Ziffern. Sonst nichts.
  static std::optional<Zahlformat> Lies(std::string_view text) noexcept;
  bool operator==(const Zahlformat&) const = default;
};

// Was der Leser ausser Ziffern zulässt.
enum class Zahlstil : std::uint8_t {
  Dezimal = 0,     // Ziffern und Dezimaltrenner, sonst nichts
  Gleitkomma = 1,  // dazu Leerraum aussen, Vorzeichen und Exponent
};

class Kultur {
 public:
  // Reicht für jede Zahl in jeder Form samt Trennern.
  static constexpr std::size_t kMaxZahltext = 512;

  const std::string& Name() const noexcept { return name_; }  // leer für die invariante
  const std::string& Sprache() const noexcept { return sprache_; }
  const std::string& Dezimaltrenner() const noexcept { return dezimal_; }
  const std::string& Gruppentrenner() const noexcept { return gruppe_; }
  const std::string& Minuszeichen() const noexcept { return minus_; }
  const std::string& Waehrungssymbol() const noexcept { return waehrung_; }
  const std::string& Datumstrenner() const noexcept { return datum_; }
  const std::string& Zeittrenner() const noexcept { return zeit_; }
  bool IstInvariant() const noexcept { return name_.empty(); }
  // Für Meldungen: der Name, oder „Invariant“.
  std::string ToString() const { return name_.empty() ? std::string("Invariant") : name_; }

  // Gross- und Kleinschreibung nach den Regeln der Kultur. Alle Kulturen hier folgen der
  // einfachen Abbildung von Unicode.
  char32_t Gross(char32_t cp) const noexcept;
  char32_t Klein(char32_t cp) const noexcept;

  // Schreibt wert in der Form in ziel; die Zahl der Bytes, oder -1, wenn ziel zu klein ist.
  int Formatiere(double wert, Zahlformat form, std::span<char> ziel) const noexcept;
  std::string Formatiere(double wert, Zahlformat form) const;
  // Dasselbe mit einer Form als Text; eine unbekannte Form ist ein ArgumentFehler.
  std::string Formatiere(double wert, std::string_view form) const;

  std::optional<double> LiesZahl(std::string_view text, Zahlstil stil = Zahlstil::Gleitkomma) const noexcept {
    double wert;
    return LiesZahl(text, stil, wert) ? std::optional<double>(wert) : std::nullopt;
  }
  // Dasselbe ohne optionalen Wert; false lässt wert unbestimmt.
  bool LiesZahl(std::string_view text, Zahlstil stil, double& wert) const noexcept;
  // Derselbe Leser ohne die Abkürzung für ASCII-Text: immer dasselbe Ergebnis wie LiesZahl, bis aufs
  // Bit, nur langsamer. Für Vergleiche in Tests und Fuzz-Zielen.
  bool LiesZahlAllgemein(std::string_view text, Zahlstil stil, double& wert) const noexcept;

  static const Kultur& Invariant() noexcept;
  // Die zehn Regionskulturen: de-CH, de-DE, de-AT, fr-CH, fr-FR, it-CH, it-IT, en-CH, en-GB, en-US.
  static std::span<const Kultur> Regionen() noexcept;
  // Genau eine Region ("de-CH", Gross- und Kleinschreibung gleich) oder eine Sprache
  // ohne Region ("de": ihre erste Region); sonst keine.
  static const Kultur* Suche(std::string_view name) noexcept;
  // Wie Suche; eine unbekannte Region einer bekannten Sprache gibt deren erste Region, alles andere
  // die invariante Kultur.
  static const Kultur& Fuer(std::string_view name) noexcept;

  // Die Kultur aus den Variablen LC_ALL, LC_NUMERIC, LANG (die erste nicht leere zählt; "C" und
  // "POSIX" sind invariant), beim ersten Aufruf gelesen; Tests setzen eine andere mit SetzeAktuell
  // (keine stellt die der Umgebung wieder her).
  static const Kultur& Aktuell() noexcept;
  static void SetzeAktuell(const Kultur* kultur) noexcept;
  // Die Kultur, die eine Umgebung ergäbe; lies gibt den Wert einer Variablen oder keinen.
  static const Kultur& AusUmgebung(const std::function<const char*(const char*)>& lies);

  // Ein geteilter Verweis auf diese statische Kultur (für Eigenschaftswerte).
  std::shared_ptr<const Kultur> Geteilt() const noexcept;

  Kultur(std::string_view name, std::string_view sprache, std::string_view dezimal, std::string_view gruppe,
         std::string_view minus, std::string_view waehrung, std::string_view datum, std::string_view zeit);

 private:
  // Welche Abkürzung der Leser nehmen darf: keine, oder ASCII-Text mit „-“ und „.“ bzw. „,“.
  enum class Abkuerzung : std::uint8_t { Keine, Punkt, Komma };

  std::string name_, sprache_, dezimal_, gruppe_, minus_, waehrung_, datum_, zeit_;
  Abkuerzung abkuerzung_ = Abkuerzung::Keine;
};

}  // namespace velmor::base
