#pragma once

// Schreibt JSON-Text Stück für Stück in einen wachsenden Puffer.
//
// Kompakt: keine Leerzeichen und Zeilenenden zwischen den Zeichen. Eingerückt: jedes Element und
// Mitglied auf eigener Zeile, zwei Leerzeichen je Stufe, LF als Zeilenende, kein Zeilenende am Schluss,
// ": " nach dem Namen; leere Objekte und Felder bleiben "{}" und "[]".
//
// Texte und Namen werden in beiden Formen gleich maskiert, so dass die Ausgabe reines ASCII ist und
// auch eingebettet in HTML oder Skripte nichts auslöst: druckbares ASCII bleibt stehen außer
// " & ' + < > \ und `; der Backslash wird "\\", U+0008, U+0009, U+000A, U+000C und U+000D werden
// \b \t \n \f \r; jedes andere Zeichen wird \u mit vier großen Hexadezimalziffern seiner
// UTF-16-Einheit(en), also " als \u0022, ä als \u00E4 und 😀 als \uD83D\uDE00. Ungültiges UTF-8
// wird dabei zu U+FFFD.
//
// Der Schreiber achtet auf die Form: ein Ende ohne passenden Anfang, ein Wert, wo ein Name stehen
// muss, ein Name außerhalb eines Objekts oder ein zweiter Wert auf oberster Stufe ist ein
// UngueltigeOperationFehler.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWert.h"

namespace velmor::base {

class JsonSchreiber {
 public:
  enum class Form : std::uint8_t { Kompakt, Eingerueckt };

  explicit JsonSchreiber(Form form = Form::Kompakt) : form_(form) {}

  void BeginneObjekt();
  void BeendeObjekt();
  void BeginneFeld();
  void BeendeFeld();

  void SchreibeName(std::string_view name);
  // Ein Name, der schon mit KodiereText maskiert wurde (samt Anführungszeichen); für Namen, die
  // einmal kodiert und oft geschrieben werden.
  void SchreibeKodiertenNamen(std::string_view kodiert);

  void SchreibeText(std::string_view text);
  template <std::integral T>
  requires(!std::same_as<T, bool>) void SchreibeZahl(T wert) {
    char puffer[24];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    SchreibeFertigenWerttext(std::string_view(puffer, static_cast<std::size_t>(ende - puffer)));
  }
  // Kürzeste Form, die denselben double ergibt, ganzzahlige Werte ohne Nachkommateil (12.0 als 12,
  // -0.0 als -0); unendlich oder NaN: ArgumentFehler.
  void SchreibeZahl(double wert);
  // Der Text einer JSON-Zahl, unverändert; was keine JSON-Zahl ist: ArgumentFehler.
  void SchreibeZahltext(std::string_view text);
  void SchreibeWahrheitswert(bool wert);
  void SchreibeNull();

  // Der Wert in der Form dieses Schreibers: Reihenfolge, doppelte Mitglieder und Zahltexte bleiben.
  void SchreibeWert(const JsonWert& wert);
  // Fertiger JSON-Text eines Werts, der ohne Leerraum außen unverändert eingefügt wird. Er muss
  // streng wohlgeformt sein (keine Kommentare, keine nachgestellten Kommas), sonst JsonLeseFehler.
  void SchreibeRoh(std::string_view json);

  // Ob genau ein vollständiger Wert geschrieben ist.
  bool IstFertig() const noexcept { return fertig_; }
  // Der geschriebene Text; UngueltigeOperationFehler, solange er nicht fertig ist.
  const std::string& Text() const;
  // Gibt den fertigen Text ab und beginnt von vorn.
  std::string Nimm();
  // Verwirft alles Geschriebene.
  void Leere() noexcept;
  void Reserviere(std::size_t bytes) { puffer_.reserve(bytes); }

 private:
  struct Ebene {
    bool objekt;
    bool leer;
    bool nameDa;
  };

  void VorWert();
  void NachWert() noexcept;
  void NeueZeile();
  void SchreibeFertigenWerttext(std::string_view text);
  void Beginne(bool objekt, char zeichen);
  void Beende(bool objekt, char zeichen);
  void VorName();
  void SchreibeBaum(const JsonWert& wert, std::size_t tiefe);

  Form form_;
  bool fertig_ = false;
  std::vector<Ebene> stapel_;
  std::string puffer_;
};

// Hängt text als JSON-Text an: in Anführungszeichen und nach den Regeln oben maskiert.
void HaengeJsonTextAn(std::string& ziel, std::string_view text);
std::string KodiereText(std::string_view text);

std::string SchreibeKompakt(const JsonWert& wert);
std::string SchreibeEingerueckt(const JsonWert& wert);

}  // namespace velmor::base
