/*
 * Turns typed text into a date or a time of day and reports the kind and position of the first
 * problem found. UTF-8 input is first converted into a fixed UTF-16 buffer, so both entry forms
 * share one reader and positions count UTF-16 units. The text is split into numbers and words, the
 * words are matched against the names of the format, and the numbers are assigned to fields by
 * count, digit length and the order of the pattern. Ranges are checked last, since the length of a
 * month can only be looked up once month and year are valid.
 */
#include "ui/controls/calendar/Datumsleser.h"

#include <array>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/calendar/Musterzerleger.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

using Art = Leseergebnis::Ergebnisart;

// Also used with Gelesen, where it means that a preliminary check found nothing wrong.
Leseergebnis Fehlschlag(Art art, int stelle, bool istZeit = false) noexcept {
  return {istZeit, art, stelle};
}

// A run of digits or a word. Start and length are UTF-16 units, and for numbers the length is the
// count of typed digits, leading zeros included, which later decides what the number can be.
struct Teil {
  int anfang = 0;
  int laenge = 0;
  bool istZahl = false;
  std::int64_t wert = 0;
};

// Fixed storage, so splitting needs no heap; only the first anzahl entries are valid.
struct Teile {
  std::array<Teil, Datumsleser::kMaxTeile> t;
  int anzahl = 0;
};

// Der Codepunkt an der Stelle i und die Zahl seiner Einheiten.
char32_t CodepunktAn(std::u16string_view text, std::size_t i, int& einheiten) noexcept {
  // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex. A lone half becomes
  // the replacement character and takes one unit, so the caller still advances.
  const char16_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    einheiten = 2;
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
  }
  einheiten = 1;
  return (c >= 0xD800 && c <= 0xDFFF) ? base::kErsatzzeichen : char32_t(c);
}

// Accepts only the ASCII digits, which is what makes subtracting u'0' a valid conversion.
bool IstZiffer(char16_t c) noexcept {
  return c >= u'0' && c <= u'9';
}

// Zerlegt getippten Text in Zahlen und Wörter; -1 beim Erfolg, sonst die Stelle des Fehlers.
int Zerlege(std::u16string_view text, bool zeitform, Teile& teile) noexcept {
  teile.anzahl = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    int n;
    // Slash and hyphen separate only in dates and the colon only in times; elsewhere they are
    // neither digit nor letter and end in an error at their position.
    const char32_t cp = CodepunktAn(text, i, n);
    const bool trenner = base::IstLeerraum(cp) || cp == U'.' || cp == U',' ||
                         (!zeitform && (cp == U'/' || cp == U'-')) || (zeitform && cp == U':');
    if (trenner) {
      i += static_cast<std::size_t>(n);
      continue;
    }
    // A part ends where its kind ends, so no separator is needed between digits and letters: 8h30
    // becomes 8, h and 30.
    const bool ziffer = IstZiffer(text[i]);
    if (!ziffer && !base::IstBuchstabe(cp))
      return static_cast<int>(i);
    if (teile.anzahl == Datumsleser::kMaxTeile)
      return static_cast<int>(i);
    Teil& teil = teile.t[static_cast<std::size_t>(teile.anzahl++)];
    teil.anfang = static_cast<int>(i);
    teil.istZahl = ziffer;
    teil.wert = 0;
    if (ziffer) {
      while (i < text.size() && IstZiffer(text[i])) {
        teil.wert = teil.wert * 10 + (text[i] - u'0');
        // Capping after each digit keeps a long run of digits from overflowing. The length still
        // grows, so checks on the number of digits see the real count.
        if (teil.wert > Datumsleser::kZahlHoechstens)
          teil.wert = Datumsleser::kZahlHoechstens;
        ++i;
      }
    } else {
      while (i < text.size()) {
        const char32_t c = CodepunktAn(text, i, n);
        if (base::IstBuchstabe(c)) {
          // Letters may take two units, so the step follows the code point and not a single unit.
          i += static_cast<std::size_t>(n);
        } else if (zeitform && c == U'.' && i + 1 < text.size()) {
          // In a time a dot stays in the word only if a letter follows. From a.m. this yields the
          // word a.m, and the last dot is then skipped as a separator.
          int m;
          if (!base::IstBuchstabe(CodepunktAn(text, i + 1, m)))
            break;
          i += 1;  // der Punkt gehört zum Wort (a.m)
        } else {
          break;
        }
      }
    }
    teil.laenge = static_cast<int>(i) - teil.anfang;
  }
  return -1;
}

// Vergleicht ein getipptes Wort mit einem Namen ohne seine Punkte am Ende, ohne Rücksicht auf
// Gross- und Kleinschreibung.
bool GleichNamen(std::u16string_view wort, std::string_view name) noexcept {
  // Only the name loses its trailing dots; the typed word has none there because they act as
  // separators. So Jan matches a short name written Jan.
  while (!name.empty() && name.back() == '.')
    name.remove_suffix(1);
  std::size_t i = 0, j = 0;
  while (i < wort.size() && j < name.size()) {
    int n;
    const char32_t a = CodepunktAn(wort, i, n);
    i += static_cast<std::size_t>(n);
    const char32_t b = base::LiesCodepunkt(name, j);
    // Equal code points are accepted at once; only differing ones are compared in upper case.
    if (a != b && base::GrossEinfach(a) != base::GrossEinfach(b))
      return false;
  }
  // Both sides must be used up, so a mere beginning of a name does not match.
  return i == wort.size() && j == name.size();
}

// Die Nummer des Monats (1 bis 12) oder 0.
int MonatVon(std::u16string_view wort, const Kalenderformat& f) noexcept {
  // Full and short names are tried month by month and the first match wins.
  for (int m = 0; m < 12; ++m)
    if (GleichNamen(wort, f.Monate()[m]) || GleichNamen(wort, f.MonateKurz()[m]))
      return m + 1;
  return 0;
}

bool IstWochentag(std::u16string_view wort, const Kalenderformat& f) noexcept {
  for (int d = 0; d < 7; ++d)
    if (GleichNamen(wort, f.Wochentage()[d]) || GleichNamen(wort, f.WochentageKurz()[d]) ||
        GleichNamen(wort, f.WochentageKnapp()[d]))
      return true;
  return false;
}

// Only the leading field matters: with the year first, month and day follow in that order; in the
// other two cases the year comes last.
enum class Folge { TagZuerst, MonatZuerst, JahrZuerst };

Folge FolgeVon(std::string_view muster) noexcept {
  muster = Musterzerleger::Gekuerzt(muster);
  // Larger than the position in any realistic pattern, so a field that is missing sorts behind
  // those that are present.
  constexpr int kFehlt = 1 << 30;
  int d = kFehlt, m = kFehlt, y = kFehlt;
  int p = 0;
  Musterteil teil;
  while (Musterzerleger::Naechster(muster, p, false, teil)) {
    if (!teil.IstFeld)
      continue;
    // Only the first occurrence of a letter counts. For yyyy-MM-dd the positions are y 0, M 5 and
    // d 8, so the year leads; M/d/yyyy puts the month first.
    if (teil.Zeichen == 'd' && d == kFehlt)
      d = teil.Anfang;
    else if (teil.Zeichen == 'M' && m == kFehlt)
      m = teil.Anfang;
    else if (teil.Zeichen == 'y' && y == kFehlt)
      y = teil.Anfang;
  }
  // The comparisons are strict, so a pattern with none of the three fields falls through to day
  // first.
  if (y < d && y < m)
    return Folge::JahrZuerst;
  if (m < d)
    return Folge::MonatZuerst;
  return Folge::TagZuerst;
}

// A value together with its place in the text, so that a failed range check can point at the
// digits concerned.
struct Wert {
  std::int64_t wert = 0;
  int stelle = 0;
  int ziffern = 0;  // 0: nicht angegeben
};

Wert AusTeil(const Teil& t) noexcept {
  return {t.wert, t.anfang, t.laenge};
}

// Ein Stück der Ziffern einer Zahl als eigener Wert.
Wert Ziffern(std::u16string_view text, const Teil& t, int von, int anzahl) noexcept {
  // The caller must stay within the digits of the part. For 20240315, start 0 and count 4 give
  // 2024, and start 4 and count 2 give 3.
  Wert w{0, t.anfang + von, anzahl};
  for (int i = 0; i < anzahl; ++i)
    w.wert = w.wert * 10 + (text[static_cast<std::size_t>(t.anfang + von + i)] - u'0');
  return w;
}

// The length is tested before the content, and the first character that is not white space ends
// the scan. Gelesen here only means that reading may go on.
Leseergebnis LeseFehlerOderLeer(std::u16string_view text, bool istZeit) noexcept {
  if (text.size() > static_cast<std::size_t>(Datumsleser::kMaxText))
    return Fehlschlag(Art::ZuLang, 0, istZeit);
  std::size_t i = 0;
  while (i < text.size()) {
    int n;
    if (!base::IstLeerraum(CodepunktAn(text, i, n)))
      return Fehlschlag(Art::Gelesen, 0, istZeit);
    i += static_cast<std::size_t>(n);
  }
  return Fehlschlag(Art::Leer, 0, istZeit);
}

// Wandelt UTF-8 in einen festen Puffer; nichts, wenn der Text zu lang ist.
template <class F>
Leseergebnis UeberUtf16(std::string_view text, bool istZeit, F&& lies) {
  // The buffer lives on the stack of this call, so lies must not keep the view it is given.
  std::array<char16_t, Datumsleser::kMaxText> puffer;
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = base::LiesCodepunkt(text, i);
    // Code points above FFFF need two units. Both must fit before either is written, so a pair is
    // never cut in half; a text of exactly kMaxText units is still accepted.
    const std::size_t noetig = cp >= 0x10000 ? 2 : 1;
    if (n + noetig > puffer.size())
      return Fehlschlag(Art::ZuLang, 0, istZeit);
    if (noetig == 2) {
      puffer[n++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      puffer[n++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      puffer[n++] = static_cast<char16_t>(cp);
    }
  }
  return lies(std::u16string_view(puffer.data(), n));
}

}  // namespace

std::string_view Leseergebnis::Text() const noexcept {
  switch (Art) {
    case Ergebnisart::Gelesen:
      return {};
    case Ergebnisart::Leer:
      // An empty input shares its message with an unreadable one, chosen by whether a time or a
      // date was expected.
      return Standardtexte::Text(IstZeit ? Standardtext::ZeitUnlesbar : Standardtext::DatumUnlesbar);
    case Ergebnisart::ZuLang:
      return Standardtexte::Text(Standardtext::EingabeZuLang);
    case Ergebnisart::ZeitFalsch:
      return Standardtexte::Text(Standardtext::ZeitUnlesbar);
    // Wrong day, month or year get the same general message; the finer kind remains available in
    // Art.
    default:
      return Standardtexte::Text(Standardtext::DatumUnlesbar);
  }
}

// Places a two-digit year in the hundred years that begin 80 years before today. On 15 June 2024
// the window opens on 15 June 1944: 24 becomes 2024, 43 becomes 2043, and 44 becomes 1944 from 15
// June on but 2044 for earlier days.
int Datumsleser::ZweistelligesJahr(int zweiZiffern, int tag, int monat, base::DateTime heute) noexcept {
  int jahr, m, t;
  base::DateTime::ZerlegeTage(heute.Tageszahl(), jahr, m, t);
  int bezugJahr = 1, bezugMonat = 1, bezugTag = 1;
  // In years up to 80 there is no date 80 years back, so the window opens at the first day of year
  // 1.
  if (jahr > 80) {
    bezugJahr = jahr - 80;
    bezugMonat = m;
    // The day is cut to the length of the month: 29 February 2180 leads to 2100, which is no leap
    // year, hence 28 February.
    bezugTag = t <= base::DateTime::DaysInMonth(bezugJahr, m) ? t : base::DateTime::DaysInMonth(bezugJahr, m);
  }
  // Starts in the century of the reference year and moves up by one century if the date would lie
  // before the window.
  int kandidat = zweiZiffern + bezugJahr / 100 * 100;
  if (kandidat < bezugJahr ||
      (kandidat == bezugJahr && (monat < bezugMonat || (monat == bezugMonat && tag < bezugTag))))
    kandidat += 100;
  return kandidat;
}

Leseergebnis Datumsleser::LiesDatumNachMuster(std::u16string_view text, const Kalenderformat* format,
                                              std::optional<std::string_view> reihenfolge,
                                              base::DateTime heute, base::DateTime& ergebnis) {
  if (!format)
    throw base::ArgumentNullFehler("format");
  // Reset before the first check that can fail, so after a failure the caller finds a default date
  // and not an old one.
  ergebnis = base::DateTime();
  const auto& f = *format;
  if (auto vorab = LeseFehlerOderLeer(text, false); !vorab.Erfolg())
    return vorab;
  Teile teile;
  if (const int fehler = Zerlege(text, false, teile); fehler >= 0)
    return Fehlschlag(Art::Unlesbar, fehler);
  // Reached by text made only of separators, such as two dots, which is not empty but has no
  // parts.
  if (teile.anzahl == 0)
    return Fehlschlag(Art::Unlesbar, 0);

  const auto wortVon = [&](const Teil& t) {
    return text.substr(static_cast<std::size_t>(t.anfang), static_cast<std::size_t>(t.laenge));
  };
  int erster = 0;
  // A leading weekday is skipped and not compared with the date. If its name is also a month name
  // and no other word follows, it is kept as the month: where mar stands for both, mar 5 names a
  // month, while mar 5 abr starts with a weekday.
  if (!teile.t[0].istZahl && IstWochentag(wortVon(teile.t[0]), f)) {
    bool weiteresWort = false;
    for (int i = 1; i < teile.anzahl; ++i)
      weiteresWort |= !teile.t[static_cast<std::size_t>(i)].istZahl;
    if (!(MonatVon(wortVon(teile.t[0]), f) != 0 && !weiteresWort))
      erster = 1;
  }
  std::optional<Wert> monatsname;
  std::array<const Teil*, kMaxTeile> zahlen{};
  int zahlAnzahl = 0;
  for (int i = erster; i < teile.anzahl; ++i) {
    const Teil& t = teile.t[static_cast<std::size_t>(i)];
    if (t.istZahl) {
      zahlen[static_cast<std::size_t>(zahlAnzahl++)] = &t;
      continue;
    }
    // A word that is no month, or a second month name, makes the text unreadable at that word.
    const int monat = MonatVon(wortVon(t), f);
    if (monat == 0 || monatsname)
      return Fehlschlag(Art::Unlesbar, t.anfang);
    // Counted as two digits so that a month given by name passes the digit check further down.
    monatsname = Wert{monat, t.anfang, 2};
  }
  const int laenge = static_cast<int>(text.size());
  // An order given by the caller takes precedence over the short date pattern of the format.
  const Folge folge = FolgeVon(reihenfolge ? *reihenfolge : std::string_view(f.KurzesDatum()));
  Wert tag, monat, jahr;
  if (!monatsname) {
    if (zahlAnzahl == 0)
      return Fehlschlag(Art::Unlesbar, laenge);
    if (zahlAnzahl >= 4)
      return Fehlschlag(Art::Unlesbar, zahlen[3]->anfang);
    if (zahlAnzahl == 1) {
      const Teil& z = *zahlen[0];
      // One block of digits is day and month alone, or with a year of two or four digits.
      if (z.laenge != 4 && z.laenge != 6 && z.laenge != 8)
        return Fehlschlag(Art::Unlesbar, z.anfang);
      // Gives 0, 2 or 4. With the day first, 150324 splits into 15, 03 and 24; with the year
      // first, 20240315 splits into 2024, 03 and 15.
      const int jahrZiffern = z.laenge - 4;
      if (folge == Folge::JahrZuerst) {
        if (jahrZiffern > 0)
          jahr = Ziffern(text, z, 0, jahrZiffern);
        monat = Ziffern(text, z, jahrZiffern, 2);
        tag = Ziffern(text, z, jahrZiffern + 2, 2);
      } else {
        Wert a = Ziffern(text, z, 0, 2), b = Ziffern(text, z, 2, 2);
        if (folge == Folge::TagZuerst) {
          tag = a;
          monat = b;
        } else {
          monat = a;
          tag = b;
        }
        if (jahrZiffern > 0)
          jahr = Ziffern(text, z, 4, jahrZiffern);
      }
    } else {
      const Wert a = AusTeil(*zahlen[0]), b = AusTeil(*zahlen[1]);
      const std::optional<Wert> c = zahlAnzahl == 3 ? std::optional<Wert>(AusTeil(*zahlen[2])) : std::nullopt;
      // Four typed digits at the front of three numbers mean the year whatever the pattern says,
      // so 2024-3-15 is also understood where the day normally comes first.
      if (c && a.ziffern == 4) {
        jahr = a;
        monat = b;
        tag = *c;
      } else if (folge == Folge::JahrZuerst) {
        if (c) {
          jahr = a;
          monat = b;
          tag = *c;
        } else {
          // Two numbers carry no year, so a year-first pattern leaves month and then day.
          monat = a;
          tag = b;
        }
      } else {
        if (folge == Folge::TagZuerst) {
          tag = a;
          monat = b;
        } else {
          monat = a;
          tag = b;
        }
        if (c)
          jahr = *c;
      }
    }
  } else {
    monat = *monatsname;
    if (zahlAnzahl == 0)
      return Fehlschlag(Art::Unlesbar, laenge);
    if (zahlAnzahl >= 3)
      return Fehlschlag(Art::Unlesbar, zahlen[2]->anfang);
    if (zahlAnzahl == 1) {
      // Next to a month name a single number must be the day. A month with only a year is refused,
      // with the error at the end of the text, where the day is missing.
      if (zahlen[0]->laenge > 2)
        return Fehlschlag(Art::Unlesbar, laenge);
      tag = AusTeil(*zahlen[0]);
    } else {
      const Wert a = AusTeil(*zahlen[0]), b = AusTeil(*zahlen[1]);
      // More than two digits mark the year wherever it stands. If both numbers are short, the
      // pattern decides: 24 March 3 is the 3rd in a year-first order and the 24th otherwise.
      if (a.ziffern > 2) {
        jahr = a;
        tag = b;
      } else if (b.ziffern > 2) {
        tag = a;
        jahr = b;
      } else if (folge == Folge::JahrZuerst) {
        jahr = a;
        tag = b;
      } else {
        tag = a;
        jahr = b;
      }
    }
  }
  // The digit count is checked as well as the value, so 007 is not a day. A field that was not
  // filled has the value 0 and fails here too.
  if (tag.ziffern > 2 || tag.wert < 1 || tag.wert > 31)
    return Fehlschlag(Art::TagFalsch, tag.stelle);
  if (monat.ziffern > 2 || monat.wert < 1 || monat.wert > 12)
    return Fehlschlag(Art::MonatFalsch, monat.stelle);
  std::int64_t j;
  // Without a year the current one is used. Exactly two digits go through the window; any other
  // count is taken literally, so 024 means the year 24.
  if (jahr.ziffern == 0)
    j = heute.Year();
  else if (jahr.ziffern == 2)
    j = ZweistelligesJahr(static_cast<int>(jahr.wert), static_cast<int>(tag.wert),
                          static_cast<int>(monat.wert), heute);
  else
    j = jahr.wert;
  if (j < 1 || j > 9999)
    return Fehlschlag(Art::JahrFalsch, jahr.ziffern == 0 ? 0 : jahr.stelle);
  // Needs the checked month and year from above. 29 February 2023 fails here because that month
  // has 28 days.
  if (tag.wert > base::DateTime::DaysInMonth(static_cast<int>(j), static_cast<int>(monat.wert)))
    return Fehlschlag(Art::TagFalsch, tag.stelle);
  // Dereferenced without a test because year, month and day have passed their range checks.
  ergebnis = *base::DateTime::Versuche(static_cast<int>(j), static_cast<int>(monat.wert),
                                       static_cast<int>(tag.wert));
  return {false, Art::Gelesen, laenge};
}

Leseergebnis Datumsleser::LiesDatumNachMuster(std::string_view text, const Kalenderformat* format,
                                              std::optional<std::string_view> reihenfolge,
                                              base::DateTime heute, base::DateTime& ergebnis) {
  if (!format)
    throw base::ArgumentNullFehler("format");
  // Repeated here because a text too long for the buffer returns before the inner reader runs and
  // resets the result.
  ergebnis = base::DateTime();
  return UeberUtf16(text, false, [&](std::u16string_view t) {
    return LiesDatumNachMuster(t, format, reihenfolge, heute, ergebnis);
  });
}

Datumsleser::Kennung Datumsleser::KennungVon(std::u16string_view wort,
                                             const Kalenderformat& format) noexcept {
  // Dots are removed, so a.m and am are the same. A word with more than 32 other units is no
  // designator.
  std::array<char16_t, 32> ohnePunkte;
  std::size_t n = 0;
  for (char16_t c : wort) {
    if (c == u'.')
      continue;
    if (n == ohnePunkte.size())
      return Kennung::Keine;
    ohnePunkte[n++] = c;
  }
  const std::u16string_view w(ohnePunkte.data(), n);
  // Expects soll in lower case, since only the typed side is folded.
  const auto asciiGleich = [&](std::u16string_view soll) {
    if (w.size() != soll.size())
      return false;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const char16_t a = (w[i] >= u'A' && w[i] <= u'Z') ? char16_t(w[i] - u'A' + u'a') : w[i];
      if (a != soll[i])
        return false;
    }
    return true;
  };
  // These short forms are tried before the designators of the format, so they work in every
  // language and win over a designator of the same spelling.
  if (asciiGleich(u"a") || asciiGleich(u"am"))
    return Kennung::Vormittag;
  if (asciiGleich(u"p") || asciiGleich(u"pm"))
    return Kennung::Nachmittag;
  const auto passt = [&](std::string_view kennung) {
    if (kennung.empty())
      return false;
    if (GleichNamen(w, kennung))
      return true;
    if (w.empty())
      return false;
    int einheiten;
    const char32_t c = CodepunktAn(w, 0, einheiten);
    // Beyond the full name, exactly one letter is accepted if it starts the designator. Comparing
    // units with the word length also admits a letter made of two units.
    if (static_cast<std::size_t>(einheiten) != w.size() || !base::IstBuchstabe(c))
      return false;
    std::size_t j = 0;
    const char32_t erstes = base::LiesCodepunkt(kennung, j);
    return c == erstes || base::GrossEinfach(c) == base::GrossEinfach(erstes);
  };
  // The morning is tested first, so a letter that begins both designators means morning.
  if (passt(format.Vormittag()))
    return Kennung::Vormittag;
  if (passt(format.Nachmittag()))
    return Kennung::Nachmittag;
  return Kennung::Keine;
}

Leseergebnis Datumsleser::LiesZeit(std::u16string_view text, const Kalenderformat* format,
                                   base::TimeSpan& ergebnis) {
  if (!format)
    throw base::ArgumentNullFehler("format");
  const auto falsch = [](int stelle) { return Fehlschlag(Art::ZeitFalsch, stelle, true); };
  // Unlike the date reader, this one writes ergebnis only on success; after a failure the caller's
  // value is unchanged.
  if (auto vorab = LeseFehlerOderLeer(text, true); !vorab.Erfolg())
    return vorab;
  Teile teile;
  if (const int fehler = Zerlege(text, true, teile); fehler >= 0)
    return falsch(fehler);
  std::array<const Teil*, kMaxTeile> zahlen{};
  int zahlAnzahl = 0;
  Kennung kennung = Kennung::Keine;
  for (int i = 0; i < teile.anzahl; ++i) {
    const Teil& t = teile.t[static_cast<std::size_t>(i)];
    if (t.istZahl) {
      zahlen[static_cast<std::size_t>(zahlAnzahl++)] = &t;
      continue;
    }
    const auto wort = text.substr(static_cast<std::size_t>(t.anfang), static_cast<std::size_t>(t.laenge));
    // An h is skipped wherever it stands, so 8h30 and 8 h read like 8:30 and 8.
    if (wort == u"h" || wort == u"H")
      continue;
    // Any other word must be the last part and follow a number, so pm 3 is refused.
    if (i != teile.anzahl - 1 || zahlAnzahl == 0)
      return falsch(t.anfang);
    kennung = KennungVon(wort, *format);
    if (kennung == Kennung::Keine)
      return falsch(t.anfang);
  }
  // Points at the first part if there is one, such as a lone h, and otherwise at the end of the
  // text.
  if (zahlAnzahl == 0)
    return falsch(teile.anzahl > 0 ? teile.t[0].anfang : static_cast<int>(text.size()));
  Wert stunde, minute, sekunde;
  if (zahlAnzahl == 1) {
    const Teil& z = *zahlen[0];
    // The digit count fixes the split: 8 is an hour, 830 is 8:30, 0830 the same, and 083015 adds
    // 15 seconds. Five digits, or more than six, are refused.
    switch (z.laenge) {
      case 1:
      case 2:
        stunde = AusTeil(z);
        break;
      case 3:
        stunde = Ziffern(text, z, 0, 1);
        minute = Ziffern(text, z, 1, 2);
        break;
      case 4:
        stunde = Ziffern(text, z, 0, 2);
        minute = Ziffern(text, z, 2, 2);
        break;
      case 6:
        stunde = Ziffern(text, z, 0, 2);
        minute = Ziffern(text, z, 2, 2);
        sekunde = Ziffern(text, z, 4, 2);
        break;
      default:
        return falsch(z.anfang);
    }
  } else {
    if (zahlAnzahl >= 4)
      return falsch(zahlen[3]->anfang);
    // Separated numbers may have two digits at most, so 8:030 fails at its second number.
    for (int i = 0; i < zahlAnzahl; ++i)
      if (zahlen[static_cast<std::size_t>(i)]->laenge > 2)
        return falsch(zahlen[static_cast<std::size_t>(i)]->anfang);
    stunde = AusTeil(*zahlen[0]);
    minute = AusTeil(*zahlen[1]);
    if (zahlAnzahl == 3)
      sekunde = AusTeil(*zahlen[2]);
  }
  std::int64_t h = stunde.wert;
  if (kennung != Kennung::Keine) {
    // With a designator only 1 to 12 are valid hours, so 0 am and 15 pm are refused.
    if (h < 1 || h > 12)
      return falsch(stunde.stelle);
    // The remainder turns 12 into 0 before the afternoon is added: 12 am is 0, 12 pm is 12 and 3
    // pm is 15.
    h = h % 12 + (kennung == Kennung::Nachmittag ? 12 : 0);
  } else if (h > 23) {
    return falsch(stunde.stelle);
  }
  // Minutes and seconds that were not typed are 0 and pass these checks.
  if (minute.wert > 59)
    return falsch(minute.stelle);
  if (sekunde.wert > 59)
    return falsch(sekunde.stelle);
  ergebnis = base::TimeSpan::Aus(h, minute.wert, sekunde.wert);
  return {true, Art::Gelesen, static_cast<int>(text.size())};
}

Leseergebnis Datumsleser::LiesZeit(std::string_view text, const Kalenderformat* format,
                                   base::TimeSpan& ergebnis) {
  // Checked before the conversion, so a missing format throws even when the text would be too
  // long.
  if (!format)
    throw base::ArgumentNullFehler("format");
  return UeberUtf16(text, true, [&](std::u16string_view t) { return LiesZeit(t, format, ergebnis); });
}

}  // namespace velmor::ui
