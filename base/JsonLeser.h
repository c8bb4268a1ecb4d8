#pragma once

// Liest JSON-Text (UTF-8) in einen JsonWert.
//
// Streng nach RFC 8259, solange die Optionen nichts anderes erlauben: genau ein Wert, davor und
// dahinter nur Leerraum; keine Kommentare, kein Komma vor einer schließenden Klammer; Texte in
// gültigem UTF-8, \u-Folgen mit Surrogaten nur paarweise. Objekte und Felder dürfen zusammen
// höchstens maxTiefe Stufen tief geschachtelt sein (bei 64: 64 Stufen gelten, die 65. nicht).
// Zahlen behalten ihren Quelltext, Objekte ihre Reihenfolge und doppelte Mitglieder.
//
// Fehler sind JsonLeseFehler (eine FormatFehler-Art) mit "JSON: ", einem Satz und der Stelle als
// Zeile und Spalte, beide ab 1; die Spalte zählt Zeichen, nicht Bytes.
//
// LiesMitSpannen nennt zu jedem Mitglied eines obersten Objekts, wo der Text seines Werts steht.
// Wer Werte mit ihrem Quelltext behält (Einstellungen), schneidet sie so heraus, statt sie neu zu
// schreiben.
//
// Durchlaufe reicht die Teile des Werts in ihrer Folge an einen JsonEmpfaenger, ohne einen JsonWert
// zu bauen: für Leser, die nur einen Teil brauchen oder in eigene Strukturen lesen. Regeln,
// Optionen und Fehler sind dieselben wie bei Lies.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonWert.h"

namespace velmor::base {

inline constexpr std::size_t kJsonStandardTiefe = 64;
// Obergrenze für maxTiefe: tiefer geschachtelte Werte würden beim rekursiven Abbau, Vergleichen und
// Schreiben den Stapel gefährden.
inline constexpr std::size_t kJsonHoechsteTiefe = 1000;
inline constexpr std::size_t kJsonStandardMaxBytes = 64u * 1024 * 1024;

struct JsonLeseOptionen {
  // C- und C++-Kommentare überall, wo Leerraum stehen darf.
  bool kommentare = false;
  // Ein Komma nach dem letzten Element eines Felds oder Objekts.
  bool nachgestellteKommas = false;
  // Ungültiges UTF-8 in Texten und Namen wird durch U+FFFD ersetzt statt abgelehnt.
  bool ungueltigesUtf8 = false;
  // Höchste Zahl verschachtelter Objekte und Felder; 1 bis kJsonHoechsteTiefe.
  std::size_t maxTiefe = kJsonStandardTiefe;
  // Längerer Text wird abgelehnt, bevor er gelesen wird.
  std::size_t maxBytes = kJsonStandardMaxBytes;
};

class JsonLeseFehler : public FormatFehler {
 public:
  JsonLeseFehler(const std::string& meldung, std::size_t stelle, std::size_t zeile, std::size_t spalte)
      : FormatFehler(meldung), stelle_(stelle), zeile_(zeile), spalte_(spalte) {}

  // Byte-Stelle des Problems im Text, ab 0.
  std::size_t Stelle() const noexcept { return stelle_; }
  // Zeile und Spalte ab 1; 0, wenn das Problem keine Stelle hat (zu großer Text).
  std::size_t Zeile() const noexcept { return zeile_; }
  std::size_t Spalte() const noexcept { return spalte_; }

 private:
  std::size_t stelle_;
  std::size_t zeile_;
  std::size_t spalte_;
};

// Die Byte-Stellen [anfang, ende) eines Werts im gelesenen Text, ohne Leerraum und Kommentare davor
// und dahinter.
struct JsonSpanne {
  std::size_t anfang = 0;
  std::size_t ende = 0;
  std::string_view In(std::string_view text) const noexcept { return text.substr(anfang, ende - anfang); }
  bool operator==(const JsonSpanne&) const = default;
};

struct JsonMitSpannen {
  JsonWert wert;
  // Ist wert ein Objekt: je Mitglied in seiner Reihenfolge (doppelte eingeschlossen) die Spanne
  // seines Werts; sonst leer.
  std::vector<JsonSpanne> mitglieder;
};

// Empfängt einen Wert in der Folge seines Texts (JsonLeser::Durchlaufe). Ein Behälter meldet
// Beginn und Ende, das Ende mit der Zahl seiner Elemente oder Mitglieder; vor dem Wert jedes
// Mitglieds kommt sein Name. Texte und Namen kommen entschlüsselt, Zahlen als ihr Quelltext; die
// Ansichten gelten nur während des Aufrufs. Alles wird gemeldet, bevor der Text ganz geprüft ist:
// wirft Durchlaufe, ist das Gemeldete zu verwerfen.
class JsonEmpfaenger {
 public:
  virtual void ObjektBeginn() = 0;
  virtual void ObjektEnde(std::size_t mitglieder) = 0;
  virtual void FeldBeginn() = 0;
  virtual void FeldEnde(std::size_t elemente) = 0;
  virtual void Name(std::string_view name) = 0;
  virtual void Text(std::string_view inhalt) = 0;
  virtual void Zahl(std::string_view zahltext) = 0;
  virtual void Wahrheitswert(bool wert) = 0;
  virtual void Null() = 0;

 protected:
  ~JsonEmpfaenger() = default;
};

// Zustandslos bis auf die Optionen; ein Leser darf von mehreren Threads zugleich benutzt werden.
class JsonLeser {
 public:
  // ArgumentBereichFehler für maxTiefe außerhalb 1 bis kJsonHoechsteTiefe.
  explicit JsonLeser(JsonLeseOptionen optionen = {});

  const JsonLeseOptionen& Optionen() const noexcept { return optionen_; }

  JsonWert Lies(std::string_view text) const;
  // Wie Lies, dazu die Spannen der Mitgliedswerte eines obersten Objekts.
  JsonMitSpannen LiesMitSpannen(std::string_view text) const;

  // Wie Lies, meldet den Wert aber an empfaenger, statt ihn zu bauen.
  void Durchlaufe(std::string_view text, JsonEmpfaenger& empfaenger) const;

  // Prüft nur, ob text ein wohlgeformter Wert ist, ohne ihn aufzubauen; sonst JsonLeseFehler.
  void Pruefe(std::string_view text) const;

 private:
  JsonLeseOptionen optionen_;
};

}  // namespace velmor::base
