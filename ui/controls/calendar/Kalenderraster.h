#pragma once

// Die festen Raster der Kalender: sechs Wochen zu sieben Tagen für einen Monat, zwölf Monate für
// ein Jahr, zwölf Jahre für ein Jahrzehnt (das letzte des vorigen, die zehn eigenen, das erste des
// nächsten). Kleine Werte, die das Datum jeder Zelle ausrechnen; Zellen ausserhalb der Jahre 1 bis
// 9999 haben keines. Die Art des Ausgangsdatums geht auf jedes erzeugte Datum über.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/DateTime.h"

namespace velmor::ui {

class Kalenderformat;

class Monatsraster {
 public:
  static constexpr int kZellen = 42;

  // Das Raster des Monats, in dem datum liegt; Spalte 0 ist ersterWochentag (modulo 7).
  static Monatsraster Fuer(base::DateTime datum, int ersterWochentag) noexcept;

  std::optional<base::DateTime> Tag(int zelle) const noexcept;
  // Die Zelle des Tages von datum, oder -1 ausserhalb der Zellen 0 bis 41.
  int Zelle(base::DateTime datum) const noexcept;
  // Die Wochennummer vor Zeile 0 bis 5 nach der Zählung des Formats; 0 für andere Zeilen und
  // Zeilen ohne Datum. Kein Format ist ein ArgumentNullFehler („format“).
  int Wochennummer(int zeile, const Kalenderformat* format) const;

  // Wie viele Zellen vor dem Monatsersten zum Vormonat gehören: 1 bis 7.
  int Vorlauf() const noexcept { return vorlauf_; }
  int TageImMonat() const noexcept { return tageImMonat_; }
  int ErsterWochentag() const noexcept { return ersterWochentag_; }
  base::DateTimeKind Art() const noexcept { return art_; }
  // Die Tageszahl der Zelle 0; vor dem Jahr 1 negativ.
  std::int64_t ErsteZelle() const noexcept { return ersteZelle_; }

  friend bool operator==(const Monatsraster&, const Monatsraster&) = default;

 private:
  std::int64_t ersteZelle_ = 0;
  int vorlauf_ = 7;
  int tageImMonat_ = 31;
  int ersterWochentag_ = 0;
  base::DateTimeKind art_ = base::DateTimeKind::Unspecified;
};

class Jahresraster {
 public:
  static Jahresraster Fuer(base::DateTime datum) noexcept;
  // Der Erste des Monats der Zelle 0 bis 11.
  std::optional<base::DateTime> Monat(int zelle) const noexcept;
  int Jahr() const noexcept { return jahr_; }

  friend bool operator==(const Jahresraster&, const Jahresraster&) = default;

 private:
  int jahr_ = 1;
  base::DateTimeKind art_ = base::DateTimeKind::Unspecified;
};

class Jahrzehntraster {
 public:
  static Jahrzehntraster Fuer(base::DateTime datum) noexcept;
  // Das Jahr der Zelle 0 bis 11, nichts ausserhalb der Jahre 1 bis 9999.
  std::optional<int> Jahr(int zelle) const noexcept;
  int ErstesJahr() const noexcept { return erstesJahr_; }

  friend bool operator==(const Jahrzehntraster&, const Jahrzehntraster&) = default;

 private:
  int erstesJahr_ = 0;
};

// Die Regeln für Anzeigebereich und Anzeigedatum eines Kalenders und das Melden von Meldungen,
// die sich immer wieder selbst auslösen. Verglichen werden Tage, ohne Uhrzeit und Art.
class Kalenderregeln {
 public:
  Kalenderregeln() = delete;

  static std::optional<base::DateTime> KoerziereStart(std::optional<base::DateTime> wert,
                                                      std::optional<base::DateTime> grenze) noexcept;
  static std::optional<base::DateTime> KoerziereEnde(std::optional<base::DateTime> wert,
                                                     std::optional<base::DateTime> start,
                                                     std::optional<base::DateTime> grenze) noexcept;
  static base::DateTime KoerziereAnzeige(base::DateTime wert, std::optional<base::DateTime> start,
                                         std::optional<base::DateTime> ende) noexcept;
  // Meldet einen UngueltigeOperationFehler mit der Meldung an Anwendung::MeldeAusnahme, ohne zu
  // werfen; was die Meldung selbst wirft, wird verschluckt.
  static void MeldeUeberlauf(std::string_view meldung) noexcept;
};

}  // namespace velmor::ui
