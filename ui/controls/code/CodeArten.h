#pragma once

// Die Werttypen, die Sprachen, Faltung, Zeilenmarken und Diagnosen mit dem Editor und seiner
// Ansicht tauschen: die 18 Tokenarten und ihre Abschnitte, die Verträge einer Sprache
// (`ICodeSprache`) und einer faltenden Sprache (`ICodeFaltung`), Faltbereiche, Zeilenmarken und
// Diagnosen. Alle Datensätze vergleichen sich nach ihren Feldern und drucken sich als
// „Typ { Feld = Wert, … }“.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui {

class CodeDokument;

// Die Tokenarten; eine Art ist zugleich der Index in die Pinseltabellen der Ansicht.
enum class CodeArt : std::uint8_t {
  Text = 0,
  Schluesselwort = 1,
  Bezeichner = 2,
  Zeichenkette = 3,
  Zahl = 4,
  Kommentar = 5,
  Operator = 6,
  Typ = 7,
  Funktion = 8,
  Variable = 9,
  Namensraum = 10,
  Eigenschaft = 11,
  Parameter = 12,
  Konstante = 13,
  Aufzaehlung = 14,
  Schnittstelle = 15,
  Struktur = 16,
  Makro = 17,
};
inline constexpr int kCodeArten = 18;
std::string_view MitgliedsName(CodeArt art) noexcept;

// Ein Abschnitt einer Zeile: Anfang ab dem ersten Zeichen der Zeile, in UTF-16-Einheiten.
struct CodeAbschnitt {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  CodeArt Art = CodeArt::Text;
  bool operator==(const CodeAbschnitt&) const = default;
};

// Ein semantischer Farbabschnitt: Anfang im ganzen Dokument.
struct CodeFarbAbschnitt {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  CodeArt Art = CodeArt::Text;
  bool operator==(const CodeFarbAbschnitt&) const = default;
};

// Eine Sprache zerlegt eine Zeile zur Zeit. Der Zustand am Zeilenende wird der Anfangszustand der
// nächsten Zeile; Zeile 0 beginnt mit 0. Das Ergebnis hängt nur von Zeile und Anfangszustand ab.
class ICodeSprache {
 public:
  virtual ~ICodeSprache() = default;
  // Hängt die Abschnitte der Zeile (ohne Umbruch) aufsteigend an ziel an und gibt den Endzustand.
  virtual std::int32_t Zerlege(std::u16string_view zeile, std::int32_t anfangszustand,
                               std::vector<CodeAbschnitt>& ziel) = 0;
};

// Faltet Zeile ErsteZeile + 1 bis LetzteZeile weg.
struct CodeFaltbereich {
  std::int32_t ErsteZeile = 0;
  std::int32_t LetzteZeile = 0;
  bool operator==(const CodeFaltbereich&) const = default;
};

// Eine Sprache, die Faltbereiche kennt. ArgumentNullFehler „dokument“ und „ziel“.
class ICodeFaltung {
 public:
  virtual ~ICodeFaltung() = default;
  // Hängt die Bereiche des ganzen Dokuments an; der Editor prüft, sortiert und dünnt sie selbst.
  virtual void Faltbereiche(const CodeDokument* dokument, std::vector<CodeFaltbereich>* ziel) = 0;
};

// Eine Sprache mit Zeilenkommentaren; der Editor behandelt die Marke als zwei Zeichen.
class ICodeKommentar {
 public:
  virtual ~ICodeKommentar() = default;
  virtual std::u16string_view Zeilenkommentar() const = 0;
};

enum class CodeMarkenArt : std::uint8_t {
  Haltepunkt = 0,
  HaltepunktBedingt = 1,
  HaltepunktInaktiv = 2,
  HaltepunktUnbestaetigt = 3,
  Ausfuehrung = 4,
  Aufrufer = 5,
};
std::string_view MitgliedsName(CodeMarkenArt art) noexcept;

struct CodeZeilenmarke {
  std::int32_t Zeile = 0;
  CodeMarkenArt Art = CodeMarkenArt::Haltepunkt;
  bool operator==(const CodeZeilenmarke&) const = default;
};

enum class CodeSchwere : std::uint8_t { Hinweis = 0, Warnung = 1, Fehler = 2 };
std::string_view MitgliedsName(CodeSchwere schwere) noexcept;

// Laenge 0 markiert einen Punkt.
struct CodeDiagnose {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  CodeSchwere Schwere = CodeSchwere::Fehler;
  std::string Meldung;
  bool operator==(const CodeDiagnose&) const = default;
};

std::string Druckform(const CodeAbschnitt& a);
std::string Druckform(const CodeFarbAbschnitt& a);
std::string Druckform(const CodeFaltbereich& b);
std::string Druckform(const CodeZeilenmarke& m);
std::string Druckform(const CodeDiagnose& d);
std::ostream& operator<<(std::ostream& aus, const CodeAbschnitt& a);
std::ostream& operator<<(std::ostream& aus, const CodeFarbAbschnitt& a);
std::ostream& operator<<(std::ostream& aus, const CodeFaltbereich& b);
std::ostream& operator<<(std::ostream& aus, const CodeZeilenmarke& m);
std::ostream& operator<<(std::ostream& aus, const CodeDiagnose& d);

}  // namespace velmor::ui
