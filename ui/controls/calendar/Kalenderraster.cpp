/*
 * Works out which day, month or year belongs in a calendar cell and clamps display dates to their
 * limits. A Fuer call reduces a date to a few numbers, and the cell methods compute their answer
 * from these on request, so no list of cells is kept. Months are handled as whole-day numbers that
 * may run past either end of the calendar; TagAus turns such numbers into an empty result.
 */
#include "ui/controls/calendar/Kalenderraster.h"

#include <string>

#include "base/Fehler.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

constexpr std::int64_t kLetzterTag = base::DateTime::MaxTicks / base::TimeSpan::TicksPerDay;

std::optional<base::DateTime> TagAus(std::int64_t tage, base::DateTimeKind art) noexcept {
  if (tage < 0 || tage > kLetzterTag)
    return std::nullopt;
  return base::DateTime().MitArt(art).Plus(base::TimeSpan::FromDays(tage));
}

}  // namespace

Monatsraster Monatsraster::Fuer(base::DateTime datum, int ersterWochentag) noexcept {
  int jahr, monat, tag;
  base::DateTime::ZerlegeTage(datum.Tageszahl(), jahr, monat, tag);
  const std::int64_t erster = base::DateTime::TageVon(jahr, monat, 1);
  const int wt = static_cast<int>((erster + 1) % 7);
  // The second modulo brings negative input into 0 to 6: -1 becomes 6.
  const int f = ((ersterWochentag % 7) + 7) % 7;
  // With the month starting on weekday 3 and the week on 1, two cells lead. A lead of 0 becomes a
  // full week, so a day of the previous month is shown in any case; even 7 + 31 = 38 cells fit
  // into 42.
  int vorlauf = (wt - f + 7) % 7;
  if (vorlauf == 0)
    vorlauf = 7;
  Monatsraster r;
  r.ersteZelle_ = erster - vorlauf;
  r.vorlauf_ = vorlauf;
  r.tageImMonat_ = base::DateTime::DaysInMonth(jahr, monat);
  r.ersterWochentag_ = f;
  r.art_ = datum.Kind();
  return r;
}

std::optional<base::DateTime> Monatsraster::Tag(int zelle) const noexcept {
  if (zelle < 0 || zelle >= kZellen)
    return std::nullopt;
  return TagAus(ersteZelle_ + zelle, art_);
}

int Monatsraster::Zelle(base::DateTime datum) const noexcept {
  const std::int64_t d = datum.Tageszahl() - ersteZelle_;
  return d >= 0 && d < kZellen ? static_cast<int>(d) : -1;
}

int Monatsraster::Wochennummer(int zeile, const Kalenderformat* format) const {
  if (!format)
    throw base::ArgumentNullFehler("format");
  if (zeile < 0 || zeile > 5)
    return 0;
  int bezug;
  // The row gets the number of one reference day. For Iso that is Thursday: 11 is weekday 4 plus
  // 7, so a week starting on 1 gives column 10 % 7 = 3. ErsterTag takes the last column, because a
  // row reaching into January already counts as week 1.
  switch (format->Wochenzaehlung()) {
    case Wochenzaehlung::Iso:
      bezug = (11 - ersterWochentag_) % 7;
      break;
    case Wochenzaehlung::ErsterTag:
      bezug = 6;
      break;
    case Wochenzaehlung::ViertageWoche:
      bezug = 3;
      break;
    default:
      bezug = 0;
      break;
  }
  int erste = -1, letzte = -1;
  for (int s = 0; s < 7; ++s) {
    if (Tag(zeile * 7 + s)) {
      if (erste < 0)
        erste = s;
      letzte = s;
    }
  }
  if (erste < 0)
    return 0;
  // Only rows at the ends of the calendar lack days. In January of year 1 with weeks starting on
  // 0, cell 0 is empty, so reference column 0 moves to 1; the dereference below therefore finds a
  // date.
  bezug = bezug < erste ? erste : (bezug > letzte ? letzte : bezug);
  return format->Woche(*Tag(zeile * 7 + bezug), ersterWochentag_);
}

Jahresraster Jahresraster::Fuer(base::DateTime datum) noexcept {
  Jahresraster r;
  r.jahr_ = datum.Year();
  r.art_ = datum.Kind();
  return r;
}

std::optional<base::DateTime> Jahresraster::Monat(int zelle) const noexcept {
  if (zelle < 0 || zelle > 11)
    return std::nullopt;
  return base::DateTime::Versuche(jahr_, zelle + 1, 1, art_);
}

Jahrzehntraster Jahrzehntraster::Fuer(base::DateTime datum) noexcept {
  Jahrzehntraster r;
  const int jahr = datum.Year();
  r.erstesJahr_ = jahr - jahr % 10;
  return r;
}

std::optional<int> Jahrzehntraster::Jahr(int zelle) const noexcept {
  if (zelle < 0 || zelle > 11)
    return std::nullopt;
  // For 2024 erstesJahr_ is 2020, so the cells run from 2019 to 2030. Years 1 to 9 give 0, which
  // leaves cells 0 and 1 empty.
  const int jahr = erstesJahr_ + zelle - 1;
  if (jahr < 1 || jahr > 9999)
    return std::nullopt;
  return jahr;
}

std::optional<base::DateTime> Kalenderregeln::KoerziereStart(std::optional<base::DateTime> wert,
                                                             std::optional<base::DateTime> grenze) noexcept {
  if (!wert)
    return std::nullopt;
  const auto tag = wert->Date();
  if (grenze && grenze->Date() < tag)
    return grenze->Date();
  return tag;
}

std::optional<base::DateTime> Kalenderregeln::KoerziereEnde(std::optional<base::DateTime> wert,
                                                            std::optional<base::DateTime> start,
                                                            std::optional<base::DateTime> grenze) noexcept {
  if (!wert)
    return std::nullopt;
  const auto v = wert->Date();
  auto ergebnis = v;
  if (start && v < start->Date())
    ergebnis = start->Date();
  // Compares v, not ergebnis, so the limit wins when v lies before both. The result stays at or
  // after start as long as start is not after grenze, which KoerziereStart ensures for the same
  // limit.
  if (grenze && v < grenze->Date())
    ergebnis = grenze->Date();
  return ergebnis;
}

base::DateTime Kalenderregeln::KoerziereAnzeige(base::DateTime wert, std::optional<base::DateTime> start,
                                                std::optional<base::DateTime> ende) noexcept {
  const auto tag = wert.Date();
  if (start && tag < start->Date())
    return start->Date();
  if (ende && ende->Date() < tag)
    return ende->Date();
  return tag;
}

void Kalenderregeln::MeldeUeberlauf(std::string_view meldung) noexcept {
  try {
    Anwendung::MeldeAusnahme(std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(meldung))));
  } catch (...) {
    // Der Bericht soll die Meldung nicht selbst zum Absturz machen.
  }
}

}  // namespace velmor::ui
