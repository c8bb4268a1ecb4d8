#include "ui/controls/pickers/Segmente.h"

#include <algorithm>

#include "ui/controls/calendar/Musterzerleger.h"

namespace velmor::ui {

namespace {

using base::TimeSpan;

base::DateTime Verschoben(base::DateTime wert, std::int64_t ticks) noexcept {
  std::int64_t t = wert.Ticks() + ticks;
  t = std::clamp<std::int64_t>(t, base::DateTime::MinTicks, base::DateTime::MaxTicks);
  return base::DateTime(t, wert.Kind());
}

}  // namespace

bool Segmente::IstBearbeitbar(Segmentart art) noexcept {
  return art != Segmentart::Literal && art != Segmentart::Wochentag;
}

bool Segmente::IstZahl(Segmentart art) noexcept {
  switch (art) {
    case Segmentart::Tag:
    case Segmentart::Monat:
    case Segmentart::JahrKurz:
    case Segmentart::JahrLang:
    case Segmentart::Stunde:
    case Segmentart::Stunde12:
    case Segmentart::Minute:
    case Segmentart::Sekunde:
      return true;
    default:
      return false;
  }
}

Segmentart Segmente::ArtVon(char buchstabe, int anzahl) noexcept {
  switch (buchstabe) {
    case 'd':
      return anzahl <= 2 ? Segmentart::Tag : Segmentart::Wochentag;
    case 'M':
      return anzahl <= 2 ? Segmentart::Monat : Segmentart::Monatsname;
    case 'y':
      return anzahl <= 2 ? Segmentart::JahrKurz : Segmentart::JahrLang;
    case 'H':
      return Segmentart::Stunde;
    case 'h':
      return Segmentart::Stunde12;
    case 'm':
      return Segmentart::Minute;
    case 's':
      return Segmentart::Sekunde;
    case 't':
      return Segmentart::Tageszeit;
    default:
      return Segmentart::Literal;
  }
}

int Segmente::Zerlege(std::string_view muster, Segment* segmente, int kapazitaet, bool& ueberlauf) noexcept {
  ueberlauf = false;
  int anzahl = 0;
  int pos = 0;
  Musterteil teil;
  while (Musterzerleger::Naechster(muster, pos, true, teil)) {
    if (!teil.IstFeld && anzahl > 0 && segmente[anzahl - 1].Art == Segmentart::Literal) {
      segmente[anzahl - 1].Ende = teil.Ende;
      continue;
    }
    if (anzahl >= kapazitaet) {
      ueberlauf = true;
      break;
    }
    Segment& s = segmente[anzahl++];
    s.Anfang = teil.Anfang;
    s.Ende = teil.Ende;
    if (teil.IstFeld) {
      s.Art = ArtVon(teil.Zeichen, teil.Anzahl);
      s.Anzahl = teil.Anzahl;
    } else {
      s.Art = Segmentart::Literal;
      s.Anzahl = 0;
    }
  }
  return anzahl;
}

int Segmente::Lies(Segmentart art, base::DateTime wert) noexcept {
  switch (art) {
    case Segmentart::Tag:
      return wert.Day();
    case Segmentart::Monat:
    case Segmentart::Monatsname:
      return wert.Month();
    case Segmentart::JahrKurz:
    case Segmentart::JahrLang:
      return wert.Year();
    case Segmentart::Stunde:
      return wert.Hour();
    case Segmentart::Stunde12: {
      const int h = wert.Hour() % 12;
      return h == 0 ? 12 : h;
    }
    case Segmentart::Minute:
      return wert.Minute();
    case Segmentart::Sekunde:
      return wert.Second();
    case Segmentart::Tageszeit:
      return wert.Hour() >= 12 ? 1 : 0;
    default:
      return 0;
  }
}

void Segmente::Bereich(Segmentart art, base::DateTime wert, int& minimum, int& maximum) noexcept {
  minimum = 0;
  maximum = 0;
  switch (art) {
    case Segmentart::Tag:
      minimum = 1;
      maximum = base::DateTime::DaysInMonth(wert.Year(), wert.Month());
      break;
    case Segmentart::Monat:
    case Segmentart::Monatsname:
      minimum = 1;
      maximum = 12;
      break;
    case Segmentart::JahrKurz:
    case Segmentart::JahrLang:
      minimum = 1;
      maximum = 9999;
      break;
    case Segmentart::Stunde:
      maximum = 23;
      break;
    case Segmentart::Stunde12:
      minimum = 1;
      maximum = 12;
      break;
    case Segmentart::Minute:
    case Segmentart::Sekunde:
      maximum = 59;
      break;
    case Segmentart::Tageszeit:
      maximum = 1;
      break;
    default:
      break;
  }
}

base::DateTime Segmente::Datum(int jahr, int monat, int tag, base::DateTime wert) noexcept {
  jahr = std::clamp(jahr, 1, 9999);
  monat = std::clamp(monat, 1, 12);
  tag = std::clamp(tag, 1, base::DateTime::DaysInMonth(jahr, monat));
  const auto datum = base::DateTime::Versuche(jahr, monat, tag, wert.Kind());
  if (!datum)
    return wert;
  return base::DateTime(datum->Ticks() + wert.Ticks() % TimeSpan::TicksPerDay, wert.Kind());
}

base::DateTime Segmente::Setze(Segmentart art, base::DateTime wert, int n) noexcept {
  int mn = 0, mx = 0;
  Bereich(art, wert, mn, mx);
  n = std::clamp(n, mn, mx);
  switch (art) {
    case Segmentart::Tag:
      return Verschoben(wert, std::int64_t{n - wert.Day()} * TimeSpan::TicksPerDay);
    case Segmentart::Monat:
    case Segmentart::Monatsname:
      return Datum(wert.Year(), n, wert.Day(), wert);
    case Segmentart::JahrKurz:
    case Segmentart::JahrLang:
      return Datum(n, wert.Month(), wert.Day(), wert);
    case Segmentart::Stunde:
      return Verschoben(wert, std::int64_t{n - wert.Hour()} * TimeSpan::TicksPerHour);
    case Segmentart::Stunde12: {
      const int stunde = n % 12 + (wert.Hour() >= 12 ? 12 : 0);
      return Verschoben(wert, std::int64_t{stunde - wert.Hour()} * TimeSpan::TicksPerHour);
    }
    case Segmentart::Minute:
      return Verschoben(wert, std::int64_t{n - wert.Minute()} * TimeSpan::TicksPerMinute);
    case Segmentart::Sekunde:
      return Verschoben(wert, std::int64_t{n - wert.Second()} * TimeSpan::TicksPerSecond);
    case Segmentart::Tageszeit:
      if (n == 1 && wert.Hour() < 12)
        return Verschoben(wert, 12 * TimeSpan::TicksPerHour);
      if (n == 0 && wert.Hour() >= 12)
        return Verschoben(wert, -12 * TimeSpan::TicksPerHour);
      return wert;
    default:
      return wert;
  }
}

base::DateTime Segmente::Dreh(Segmentart art, base::DateTime wert, int schritt) noexcept {
  if (!IstBearbeitbar(art))
    return wert;
  const int aktuell = Lies(art, wert);
  if (art == Segmentart::Tageszeit)
    return Setze(art, wert, 1 - aktuell);
  const long long n = static_cast<long long>(aktuell) + schritt;
  if (art == Segmentart::JahrKurz || art == Segmentart::JahrLang) {
    if (n < 1 || n > 9999)
      return wert;
    return Setze(art, wert, static_cast<int>(n));
  }
  int mn = 0, mx = 0;
  Bereich(art, wert, mn, mx);
  int ziel = static_cast<int>(n);
  if (n > mx)
    ziel = mn;
  else if (n < mn)
    ziel = mx;
  return Setze(art, wert, ziel);
}

}  // namespace velmor::ui
