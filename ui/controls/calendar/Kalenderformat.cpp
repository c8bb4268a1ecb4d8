/*
 * Turns dates and times into text by patterns, numbers weeks, and hands out ready-made formats by
 * region or language. The constructor checks and copies its input, so the formatting and week
 * methods can work without throwing on lists of known length. The templates are built once on
 * first use, and lookups by name fall back to en-CH. A change of the text language reaches
 * LoeseAktuellGeaendertAus, which calls the registered handlers; that link exists only once
 * Stand() has run, which Aktuell() and both registration methods ensure.
 */
#include "ui/controls/calendar/Kalenderformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "ui/controls/calendar/Musterzerleger.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

// Limits count UTF-16 units, not UTF-8 bytes: "März" has five bytes but length 4.
int Laenge16(std::string_view text) noexcept {
  return static_cast<int>(base::Utf16Laenge(text));
}

// The copies detach the format from the caller's views, and the exact count lets SchreibeFeld
// index by month or weekday without a check. Errors count names from 1, so index 0 is reported as
// name 1.
std::vector<std::string> PruefeListe(std::span<const std::string_view> liste, std::size_t erwartet,
                                     const char* parameter) {
  if (liste.size() != erwartet)
    throw base::ArgumentFehler(
        fmt::format("Erwartet werden genau {} Namen, übergeben wurden {}.", erwartet, liste.size()),
        parameter);
  std::vector<std::string> kopie;
  kopie.reserve(erwartet);
  for (std::size_t i = 0; i < liste.size(); ++i) {
    if (liste[i].empty())
      throw base::ArgumentFehler(fmt::format("Name {} ist leer.", i + 1), parameter);
    if (Laenge16(liste[i]) > Kalenderformat::kMaxName)
      throw base::ArgumentFehler(
          fmt::format("Name {} ist länger als {} Zeichen.", i + 1, Kalenderformat::kMaxName), parameter);
    kopie.emplace_back(liste[i]);
  }
  return kopie;
}

std::string PruefeMuster(std::string_view muster, const char* parameter) {
  if (muster.empty())
    throw base::ArgumentFehler("Das Muster darf nicht leer sein.", parameter);
  if (Laenge16(muster) > Kalenderformat::kMaxMuster)
    throw base::ArgumentFehler(
        fmt::format("Das Muster darf höchstens {} Zeichen haben.", Kalenderformat::kMaxMuster), parameter);
  return std::string(muster);
}

// Rückstrich überspringt das nächste Zeichen, Hochkomma bis zum nächsten; ein h sonst zählt.
bool HatZwoelfStunden(std::string_view muster) noexcept {
  for (std::size_t i = 0; i < muster.size(); ++i) {
    const char c = muster[i];
    if (c == '\\') {
      ++i;
    } else if (c == '\'') {
      // Quoted text is literal, so its h does not count: in "HH 'h'" the search jumps from the
      // opening to the closing quote and the answer is false. Without a closing quote the whole
      // rest is literal.
      const auto ende = muster.find('\'', i + 1);
      if (ende == std::string_view::npos)
        return false;
      i = ende;
    } else if (c == 'h') {
      return true;
    }
  }
  return false;
}

// Schreibt begrenzt: was nicht mehr passt, setzt die Überlaufmarke und wird nicht geschrieben.
class Schreiber {
 public:
  explicit Schreiber(std::span<char> ziel) noexcept : ziel_(ziel) {}

  void Zeichen(char c) noexcept {
    if (n_ < ziel_.size())
      ziel_[n_++] = c;
    else
      ueberlauf_ = true;
  }
  void Text(std::string_view text) noexcept {
    // n_ never exceeds ziel_.size(), so the subtraction cannot wrap. A text goes in whole or not
    // at all.
    if (text.size() <= ziel_.size() - n_) {
      for (char c : text)
        ziel_[n_++] = c;
    } else {
      ueberlauf_ = true;
    }
  }
  // The buffer holds any 64-bit number with its sign, so to_chars cannot run out of room. The
  // value 7 with mindestens 2 has one digit and width 2, giving "07"; a longer number keeps all
  // its digits.
  void Zahl(long long wert, int mindestens) noexcept {
    char ziffern[24];
    const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, wert);
    const int anzahl = static_cast<int>(ende - ziffern);
    const int breite = anzahl > mindestens ? anzahl : mindestens;
    if (static_cast<std::size_t>(breite) > ziel_.size() - n_) {
      ueberlauf_ = true;
      return;
    }
    for (int i = anzahl; i < breite; ++i)
      ziel_[n_++] = '0';
    for (int i = 0; i < anzahl; ++i)
      ziel_[n_++] = ziffern[i];
  }
  // The overflow mark stays set even if a shorter piece still fits later, so after -1 the target
  // may hold text with gaps and must not be used.
  int Ergebnis() const noexcept { return ueberlauf_ ? -1 : static_cast<int>(n_); }

 private:
  std::span<char> ziel_;
  std::size_t n_ = 0;
  bool ueberlauf_ = false;
};

// Das erste Zeichen eines Textes als ganze UTF-8-Folge.
std::string_view ErstesZeichen(std::string_view text) noexcept {
  if (text.empty())
    return {};
  std::size_t p = 0;
  base::LiesCodepunkt(text, p);
  return text.substr(0, p);
}

// For d and M, one or two letters give a number, three the short name and more the full name. The
// month lists start at 0, hence monat - 1. Year, month and day arrive already split, so a pattern
// with several fields decomposes the date only once.
void SchreibeFeld(Schreiber& s, const Kalenderformat& f, char buchstabe, int anzahl, bool volleJahre,
                  int jahr, int monat, int tag, base::DateTime datum) noexcept {
  switch (buchstabe) {
    case 'd':
      if (anzahl <= 2)
        s.Zahl(tag, anzahl);
      else
        s.Text(anzahl == 3 ? f.WochentageKurz()[datum.DayOfWeek()] : f.Wochentage()[datum.DayOfWeek()]);
      break;
    case 'M':
      if (anzahl <= 2)
        s.Zahl(monat, anzahl);
      else
        s.Text(anzahl == 3 ? f.MonateKurz()[monat - 1] : f.Monate()[monat - 1]);
      break;
    case 'y':
      // For 2005, y writes "5" and yy writes "05"; three or more letters write the whole year,
      // padded to that width. volleJahre overrides this, so that even yy gives "2005".
      if (volleJahre)
        s.Zahl(jahr, anzahl >= 5 ? 5 : 4);
      else if (anzahl <= 2)
        s.Zahl(jahr % 100, anzahl);
      else
        s.Zahl(jahr, anzahl);
      break;
    case 'H':
      s.Zahl(datum.Hour(), anzahl);
      break;
    case 'h':
      // Midnight and noon both leave remainder 0 and must show as 12; hour 13 becomes 1.
      s.Zahl(datum.Hour() % 12 == 0 ? 12 : datum.Hour() % 12, anzahl);
      break;
    case 'm':
      s.Zahl(datum.Minute(), anzahl);
      break;
    case 's':
      s.Zahl(datum.Second(), anzahl);
      break;
    case 't': {
      // Hour 12 already counts as afternoon. Empty markers, as in the German templates, write
      // nothing.
      const std::string& kennung = datum.Hour() >= 12 ? f.Nachmittag() : f.Vormittag();
      s.Text(anzahl == 1 ? ErstesZeichen(kennung) : std::string_view(kennung));
      break;
    }
    default:
      break;
  }
}

// ---- Vorlagen -------------------------------------------------------------------------------

std::vector<Kalenderformat> BaueVorlagen() {
  struct Zeile {
    const char* name;
    const Kalendertexte::Sprachtexte* texte;
    const char *kurz, *lang, *kurzeZeit, *langeZeit;
    int erster;
    Wochenzaehlung zaehlung;
  };
  const Zeile zeilen[] = {
      {"de-CH", &Kalendertexte::De(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"de-DE", &Kalendertexte::De(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"de-AT", &Kalendertexte::DeAt(), "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"fr-CH", &Kalendertexte::Fr(), "dd.MM.yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"fr-FR", &Kalendertexte::Fr(), "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"it-CH", &Kalendertexte::It(), "dd.MM.yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"it-IT", &Kalendertexte::It(), "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"en-CH", &Kalendertexte::En(), "dd.MM.yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"en-GB", &Kalendertexte::En(), "dd/MM/yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", 1,
       Wochenzaehlung::Iso},
      {"en-US", &Kalendertexte::En(), "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", 0,
       Wochenzaehlung::ErsterTag},
  };
  // Namen und Reihenfolge kommen aus der Liste der Kulturen, damit Zahlen und Daten dieselben
  // Regionen kennen.
  std::vector<Kalenderformat> vorlagen;
  vorlagen.reserve(std::size(zeilen));
  for (const base::Kultur& kultur : base::Kultur::Regionen()) {
    // Rows are matched by name, so their order above is free, but each region needs one: a region
    // without a row makes the whole build throw.
    const auto it = std::find_if(std::begin(zeilen), std::end(zeilen),
                                 [&](const Zeile& z) { return kultur.Name() == z.name; });
    if (it == std::end(zeilen))
      throw std::logic_error("Kein Kalenderformat für " + kultur.Name());
    const Zeile& z = *it;
    const auto& t = *z.texte;
    const bool deutsch = t.Sprache == "de";
    vorlagen.emplace_back(z.name, t.Sprache, t.Monate, t.MonateKurz, t.Wochentage, t.WochentageKurz,
                          t.WochentageKnapp, t.WochentageBuchstabe, z.erster, z.zaehlung, z.kurz, z.lang,
                          "MMMM yyyy", z.kurzeZeit, z.langeZeit, deutsch ? "" : "AM", deutsch ? "" : "PM");
  }
  return vorlagen;
}

const std::vector<Kalenderformat>& Bestand() {
  // Built once even when several threads arrive together, and never changed afterwards, so
  // references to its elements stay valid until static objects are destroyed. If the build throws,
  // the next call tries again.
  static const std::vector<Kalenderformat> vorlagen = BaueVorlagen();
  return vorlagen;
}

const Kalenderformat& VorlageNamens(std::string_view name) {
  for (const auto& f : Bestand())
    if (f.Name() == name)
      return f;
  // The index follows the order of base::Kultur::Regionen(), which BaueVorlagen keeps, so en-CH
  // must stay the eighth region there.
  return Bestand()[7];  // en-CH
}

// ---- AktuellGeaendert -----------------------------------------------------------------------

struct Zielliste {
  // Held weakly, so that a registration does not keep its target alive.
  std::weak_ptr<void> ziel;
  std::vector<std::function<void(void*)>> handler;
};

struct Ereignisstand {
  // Guards both lists. It is not recursive, so no handler may run while it is held: registering
  // another one would lock it again.
  std::mutex sperre;
  std::vector<std::function<void()>> ohneZiel;
  // In der Reihenfolge der ersten Anmeldung; abgebaute Ziele fallen beim nächsten Zugriff weg.
  std::vector<Zielliste> ziele;
  base::Abonnement sprache;

  // The caller must hold sperre. Counting first avoids a new vector when no target has gone;
  // otherwise the living ones move over in their old order.
  void RaeumeAuf() {
    std::size_t lebend = 0;
    for (const auto& z : ziele)
      lebend += z.ziel.expired() ? 0 : 1;
    if (lebend == ziele.size())
      return;
    std::vector<Zielliste> neu;
    neu.reserve(lebend);
    for (auto& z : ziele)
      if (!z.ziel.expired())
        neu.push_back(std::move(z));
    ziele = std::move(neu);
  }
};

Ereignisstand& Stand() {
  static Ereignisstand* stand = [] {
    auto* s = new Ereignisstand;  // lebt bis zum Ende des Prozesses, wie die Handler ohne Ziel
    // The handler calls Stand() itself, so it may run only after this initialisation has finished.
    // The subscription sits in an object that is never freed and so lasts as long as the process.
    s->sprache =
        Standardtexte::SpracheGeaendert().Abonniere([] { Kalenderformat::LoeseAktuellGeaendertAus(); });
    return s;
  }();
  return *stand;
}

bool GleichesZiel(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) noexcept {
  // Compares owners, not addresses, which needs no lock() and still works for a target that has
  // expired.
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// A failed check throws before the object exists, so a finished format has twelve months, seven
// weekdays, and no empty name in these lists or empty pattern. The two half-day markers may be
// empty; only their length is limited.
Kalenderformat::Kalenderformat(
    std::string_view name, std::string_view sprache, std::span<const std::string_view> monate,
    std::span<const std::string_view> monateKurz, std::span<const std::string_view> wochentage,
    std::span<const std::string_view> wochentageKurz, std::span<const std::string_view> wochentageKnapp,
    std::span<const std::string_view> wochentageBuchstabe, int ersterWochentag,
    ui::Wochenzaehlung wochenzaehlung, std::string_view kurzesDatum, std::string_view langesDatum,
    std::string_view monatJahr, std::string_view kurzeZeit, std::string_view langeZeit,
    std::string_view vormittag, std::string_view nachmittag) {
  if (Laenge16(name) > kMaxName)
    throw base::ArgumentFehler(fmt::format("Der Name darf höchstens {} Zeichen haben.", kMaxName), "name");
  if (Laenge16(sprache) != 2)
    throw base::ArgumentFehler("Die Sprache ist ein Kürzel aus zwei Buchstaben.", "sprache");
  if (ersterWochentag < 0 || ersterWochentag > 6)
    throw base::ArgumentBereichFehler("Kein gültiger Wochentag.", "ersterWochentag",
                                      std::to_string(ersterWochentag));
  if (static_cast<unsigned>(wochenzaehlung) > 3)
    throw base::ArgumentBereichFehler("Keine gültige Wochenzählung.", "wochenzaehlung",
                                      std::to_string(static_cast<unsigned>(wochenzaehlung)));
  monate_ = PruefeListe(monate, 12, "monate");
  monateKurz_ = PruefeListe(monateKurz, 12, "monateKurz");
  wochentage_ = PruefeListe(wochentage, 7, "wochentage");
  wochentageKurz_ = PruefeListe(wochentageKurz, 7, "wochentageKurz");
  wochentageKnapp_ = PruefeListe(wochentageKnapp, 7, "wochentageKnapp");
  wochentageBuchstabe_ = PruefeListe(wochentageBuchstabe, 7, "wochentageBuchstabe");
  kurzesDatum_ = PruefeMuster(kurzesDatum, "kurzesDatum");
  langesDatum_ = PruefeMuster(langesDatum, "langesDatum");
  monatJahr_ = PruefeMuster(monatJahr, "monatJahr");
  kurzeZeit_ = PruefeMuster(kurzeZeit, "kurzeZeit");
  langeZeit_ = PruefeMuster(langeZeit, "langeZeit");
  if (Laenge16(vormittag) > kMaxKennung || Laenge16(nachmittag) > kMaxKennung)
    throw base::ArgumentFehler(
        fmt::format("Vormittag und Nachmittag dürfen höchstens {} Zeichen haben.", kMaxKennung), "");
  name_ = name;
  sprache_ = sprache;
  vormittag_ = vormittag;
  nachmittag_ = nachmittag;
  ersterWochentag_ = ersterWochentag;
  wochenzaehlung_ = wochenzaehlung;
  // Reads the member, so it must follow the assignment of kurzeZeit_. "h:mm tt" gives true,
  // "HH:mm" false.
  zwoelfStunden_ = HatZwoelfStunden(kurzeZeit_);
}

int Kalenderformat::Formatiere(base::DateTime datum, std::string_view muster, std::span<char> ziel,
                               bool volleJahre) const noexcept {
  // From here on muster is the shortened pattern. position and teil.Text(muster) refer to it, so
  // the loop must keep using this same view.
  muster = Musterzerleger::Gekuerzt(muster);
  int jahr, monat, tag;
  base::DateTime::ZerlegeTage(datum.Tageszahl(), jahr, monat, tag);
  Schreiber s(ziel);
  int position = 0;
  Musterteil teil;
  while (Musterzerleger::Naechster(muster, position, volleJahre, teil)) {
    if (teil.IstFeld)
      SchreibeFeld(s, *this, teil.Zeichen, teil.Anzahl, volleJahre, jahr, monat, tag, datum);
    else
      for (char c : teil.Text(muster))
        s.Zeichen(c);
  }
  // The number of bytes written, without a terminating zero, or -1 when ziel was too small.
  return s.Ergebnis();
}

std::string Kalenderformat::FormatiereText(base::DateTime datum, std::string_view muster,
                                           bool volleJahre) const {
  if (muster.empty())
    return {};
  // The stack buffer needs no clearing, because only the n bytes reported are read. Only a text
  // over 1024 bytes leads to a second pass with 4096; one that exceeds that too gives an empty
  // string, just as an empty pattern does.
  std::array<char, 1024> puffer;
  int n = Formatiere(datum, muster, puffer, volleJahre);
  if (n >= 0)
    return std::string(puffer.data(), static_cast<std::size_t>(n));
  std::string gross(4096, '\0');
  n = Formatiere(datum, muster, std::span<char>(gross.data(), gross.size()), volleJahre);
  if (n < 0)
    return {};
  gross.resize(static_cast<std::size_t>(n));
  return gross;
}

namespace {

// Die ISO-Woche eines Tages (nach seiner Tageszahl).
int IsoWoche(std::int64_t tage, int jahr) noexcept {
  const int tagImJahr = static_cast<int>(tage - base::DateTime::TageVon(jahr, 1, 1)) + 1;
  const int isoTag = static_cast<int>((tage + 1) % 7 == 0 ? 7 : (tage + 1) % 7);  // Montag 1 bis Sonntag 7
  // Friday 2021-01-01 is day 1 with isoTag 5: (1 - 5 + 10) / 7 = 0, so it belongs to the old year.
  // 31 December 2020 is day 366 with isoTag 4 and gives 372 / 7 = 53, which becomes the result.
  int woche = (tagImJahr - isoTag + 10) / 7;
  if (woche < 1) {
    // Die letzte Woche des Vorjahres: 53, wenn dessen 31. Dezember in eine 53. Woche fällt.
    if (jahr == 1)
      return 1;
    // This recursion goes one level deep at most: a 31 December yields at least (365 - 7 + 10) / 7
    // = 52.
    return IsoWoche(base::DateTime::TageVon(jahr - 1, 12, 31), jahr - 1);
  }
  if (woche == 53) {
    const int tageImJahr = base::DateTime::IsLeapYear(jahr) ? 366 : 365;
    // Tuesday 2024-12-31 is day 366 with isoTag 2 and first gives 53, but its Thursday would be
    // day 368 of 366, so it falls in week 1.
    if (tagImJahr - isoTag + 4 > tageImJahr)  // der Donnerstag der Woche liegt im nächsten Jahr
      return 1;
  }
  return woche;
}

// Beginn der ersten Woche eines Jahres nach den gregorianischen Regeln mit erstem Wochentag f.
std::int64_t ErsteWoche(int jahr, int f, Wochenzaehlung regel) noexcept {
  const std::int64_t neujahr = base::DateTime::TageVon(jahr, 1, 1);
  const int wt = static_cast<int>((neujahr + 1) % 7);
  // Adding 7 keeps the remainder from going negative: Sunday (0) with f = 1 gives 6. New Year
  // 2021, a Friday (5), gives 4 with f = 1.
  const int vorlauf = (wt - f + 7) % 7;  // Tage der Woche des Neujahrs, die noch zum Vorjahr gehören
  switch (regel) {
    case Wochenzaehlung::ErsterTag:
      return neujahr - vorlauf;
    case Wochenzaehlung::ViertageWoche:
      // With vorlauf 4, as in 2021, only three days of that week lie in the new year, so week 1
      // starts on 4 January. ErsterTag would start it on 28 December 2020.
      return 7 - vorlauf >= 4 ? neujahr - vorlauf : neujahr - vorlauf + 7;
    default:  // VolleWoche
      return vorlauf == 0 ? neujahr : neujahr - vorlauf + 7;
  }
}

int GregorianischeWoche(std::int64_t tage, int jahr, int f, Wochenzaehlung regel) noexcept {
  std::int64_t beginn = ErsteWoche(jahr, f, regel);
  // Days before week 1 continue the count of the previous year: under ViertageWoche with f = 1,
  // 2021-01-01 lies 368 days after 30 December 2019 and gets 368 / 7 + 1 = 53. Nothing moves late
  // December into the next year: under ErsterTag with f = 0, 2024-12-31 is week 53 and the next
  // day week 1.
  if (tage < beginn) {
    if (jahr == 1)
      return 1;  // eine Woche vor dem Jahr 1 gibt es nicht
    beginn = ErsteWoche(jahr - 1, f, regel);
  }
  return static_cast<int>((tage - beginn) / 7) + 1;
}

}  // namespace

int Kalenderformat::Woche(base::DateTime datum, int ersterWochentag) const noexcept {
  int jahr, monat, tag;
  const std::int64_t tage = datum.Tageszahl();
  base::DateTime::ZerlegeTage(tage, jahr, monat, tag);
  // ISO weeks start on Monday by definition, so ersterWochentag has no effect here.
  if (wochenzaehlung_ == ui::Wochenzaehlung::Iso)
    return IsoWoche(tage, jahr);
  // A value outside 0 to 6, such as -1, selects the format's own first weekday.
  const int f = ersterWochentag >= 0 && ersterWochentag <= 6 ? ersterWochentag : ersterWochentag_;
  return GregorianischeWoche(tage, jahr, f, wochenzaehlung_);
}

std::span<const Kalenderformat> Kalenderformat::Vorlagen() {
  return Bestand();
}

const Kalenderformat& Kalenderformat::Aktuell() {
  Stand();  // der Sprachwechsel soll AktuellGeaendert erreichen
  return StandardFuer(Standardtexte::Sprache());
}

const Kalenderformat& Kalenderformat::StandardFuer(std::string_view sprache) {
  // The comparison is exact, so "DE" ends at en-CH; Fuer() lowers the case itself.
  if (sprache == "de")
    return VorlageNamens("de-CH");
  if (sprache == "fr")
    return VorlageNamens("fr-CH");
  if (sprache == "it")
    return VorlageNamens("it-CH");
  return VorlageNamens("en-CH");
}

const Kalenderformat& Kalenderformat::Fuer(std::string_view name) {
  if (name.empty() || Laenge16(name) > kMaxName)
    return VorlageNamens("en-CH");
  // A region that Suche finds takes precedence. Otherwise the first two letters alone decide, in
  // either case, and the rest of the name is ignored.
  if (const base::Kultur* kultur = base::Kultur::Suche(name))
    return VorlageNamens(kultur->Name());
  const auto istBuchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (name.size() >= 2 && istBuchstabe(name[0]) && istBuchstabe(name[1])) {
    const char kurz[2] = {base::KleinAscii(name[0]), base::KleinAscii(name[1])};
    const std::string_view sprache(kurz, 2);
    if (sprache == "de")
      return VorlageNamens("de-CH");
    if (sprache == "fr")
      return VorlageNamens("fr-CH");
    if (sprache == "it")
      return VorlageNamens("it-CH");
  }
  return VorlageNamens("en-CH");
}

// No target exists whose end could drop this handler, so whatever it captures must stay valid
// until the process ends.
void Kalenderformat::BeiAktuellGeaendert(std::function<void()> handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  auto& s = Stand();
  std::lock_guard sperre(s.sperre);
  s.ohneZiel.push_back(std::move(handler));
}

// The handler should work with the pointer it is given: if it captured a shared_ptr to the target,
// the target would never expire and its entry would never be dropped.
void Kalenderformat::FuegeHandlerHinzu(std::weak_ptr<void> ziel, std::function<void(void*)> handler) {
  // A weak pointer that never had a target counts as expired too.
  if (ziel.expired())
    throw base::ArgumentNullFehler("ziel");
  auto& s = Stand();
  std::lock_guard sperre(s.sperre);
  for (auto& z : s.ziele) {
    if (GleichesZiel(z.ziel, ziel)) {
      z.handler.push_back(std::move(handler));
      return;
    }
  }
  s.RaeumeAuf();
  s.ziele.push_back(Zielliste{std::move(ziel), {std::move(handler)}});
}

void Kalenderformat::LoeseAktuellGeaendertAus() {
  auto& s = Stand();
  // The calls are collected under the lock and run after its release, so a handler may register
  // others; those are first called at the next change. Handlers without a target come first, then
  // the targets in order of first registration.
  std::vector<std::function<void()>> aufrufe;
  {
    std::lock_guard sperre(s.sperre);
    aufrufe = s.ohneZiel;
    s.RaeumeAuf();
    for (const auto& z : s.ziele)
      for (const auto& h : z.handler)
        aufrufe.emplace_back([ziel = z.ziel, h] {
          // Locked only at the call, so a target destroyed by an earlier handler is skipped, while
          // a living one is held until its handler returns.
          if (auto lebt = ziel.lock())
            h(lebt.get());
        });
  }
  for (const auto& aufruf : aufrufe) {
    try {
      aufruf();
    } catch (...) {
      // Caught for each call separately, so one failing handler does not keep the later ones from
      // running.
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
}

}  // namespace velmor::ui
