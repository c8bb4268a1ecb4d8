/*
 * Turns the editor's enum values and small records into text. MitgliedsName gives the member name,
 * or an empty view for a value without one, and the helper Name then puts the number in its place.
 * The Druckform overloads build a record's text, passing enum fields through Name, and the stream
 * operators write that same text, so both forms stay alike.
 */
#include "ui/controls/code/CodeArten.h"

#include <array>
#include <ostream>

#include <fmt/format.h>

namespace velmor::ui {

std::string_view MitgliedsName(CodeArt art) noexcept {
  // The enum's number is the index, so the order must follow CodeArt: Zahl is 4 and reads
  // namen[4]. An entry missing at the end would still compile and leave an empty view.
  static constexpr std::array<std::string_view, kCodeArten> namen = {
      "Text",        "Schluesselwort", "Bezeichner", "Zeichenkette", "Zahl",        "Kommentar", "Operator",
      "Typ",         "Funktion",       "Variable",   "Namensraum",   "Eigenschaft", "Parameter", "Konstante",
      "Aufzaehlung", "Schnittstelle",  "Struktur",   "Makro"};
  const auto i = static_cast<std::size_t>(art);
  return i < namen.size() ? namen[i] : std::string_view();
}

std::string_view MitgliedsName(CodeMarkenArt art) noexcept {
  switch (art) {
    case CodeMarkenArt::Haltepunkt:
      return "Haltepunkt";
    case CodeMarkenArt::HaltepunktBedingt:
      return "HaltepunktBedingt";
    case CodeMarkenArt::HaltepunktInaktiv:
      return "HaltepunktInaktiv";
    case CodeMarkenArt::HaltepunktUnbestaetigt:
      return "HaltepunktUnbestaetigt";
    case CodeMarkenArt::Ausfuehrung:
      return "Ausfuehrung";
    case CodeMarkenArt::Aufrufer:
      return "Aufrufer";
  }
  return {};
}

std::string_view MitgliedsName(CodeSchwere schwere) noexcept {
  switch (schwere) {
    case CodeSchwere::Hinweis:
      return "Hinweis";
    case CodeSchwere::Warnung:
      return "Warnung";
    case CodeSchwere::Fehler:
      return "Fehler";
  }
  return {};
}

namespace {
template <class E>
std::string Name(E wert) {
  const std::string_view n = MitgliedsName(wert);
  // A value cast from outside the enum stays readable: CodeArt 18 prints as "18".
  return n.empty() ? std::to_string(static_cast<int>(wert)) : std::string(n);
}
}  // namespace

std::string Druckform(const CodeAbschnitt& a) {
  // Doubled braces are fmt's escape for literal ones: 3, 5 and Zahl give "CodeAbschnitt { Anfang =
  // 3, Laenge = 5, Art = Zahl }".
  return fmt::format("CodeAbschnitt {{ Anfang = {}, Laenge = {}, Art = {} }}", a.Anfang, a.Laenge,
                     Name(a.Art));
}
std::string Druckform(const CodeFarbAbschnitt& a) {
  return fmt::format("CodeFarbAbschnitt {{ Anfang = {}, Laenge = {}, Art = {} }}", a.Anfang, a.Laenge,
                     Name(a.Art));
}
std::string Druckform(const CodeFaltbereich& b) {
  return fmt::format("CodeFaltbereich {{ ErsteZeile = {}, LetzteZeile = {} }}", b.ErsteZeile, b.LetzteZeile);
}
std::string Druckform(const CodeZeilenmarke& m) {
  return fmt::format("CodeZeilenmarke {{ Zeile = {}, Art = {} }}", m.Zeile, Name(m.Art));
}
std::string Druckform(const CodeDiagnose& d) {
  // Meldung goes in unescaped, so its line breaks and braces appear as they are.
  return fmt::format("CodeDiagnose {{ Anfang = {}, Laenge = {}, Schwere = {}, Meldung = {} }}", d.Anfang,
                     d.Laenge, Name(d.Schwere), d.Meldung);
}
std::ostream& operator<<(std::ostream& aus, const CodeAbschnitt& a) {
  return aus << Druckform(a);
}
std::ostream& operator<<(std::ostream& aus, const CodeFarbAbschnitt& a) {
  return aus << Druckform(a);
}
std::ostream& operator<<(std::ostream& aus, const CodeFaltbereich& b) {
  return aus << Druckform(b);
}
std::ostream& operator<<(std::ostream& aus, const CodeZeilenmarke& m) {
  return aus << Druckform(m);
}
// The text is finished before it reaches the stream: a set width pads the whole record, and
// std::hex leaves its numbers decimal.
std::ostream& operator<<(std::ostream& aus, const CodeDiagnose& d) {
  return aus << Druckform(d);
}

}  // namespace velmor::ui
