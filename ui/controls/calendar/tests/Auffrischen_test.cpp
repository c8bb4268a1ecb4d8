// Das Auffrischen schreibt nur, was sich ändert, und rechnet die Tage fortlaufend: nach zufälligen
// Folgen von Blättern, Sprüngen, Auswahl, Sperren, Grenzen, Wochenbeginn, Monatszahl, fetten
// Tagen und einem neuen Heute gleicht jede Zelle dem, was die schlichte Rechnung (Raster, Liste,
// Prädikat, Auswahl und fette Tage je Tag gefragt) ergibt. Dazu der Zugang der Zellen über das
// gemerkte IsEnabled gegen das Nachschlagen.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/Monatsrechnung.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/calendar/tests/Kalenderprobe.h"

namespace velmor::ui {
namespace {

using base::DateTime;
using test::Tag;

std::optional<DateTime> Tagteil(std::optional<DateTime> d) {
  return d ? std::optional<DateTime>(d->Date()) : std::nullopt;
}

// Vergleicht alle Blöcke mit der schlichten Rechnung; gibt die erste Abweichung als Text.
template <class K>
std::string Abweichung(K& k, DateTime heute) {
  const int n = k.Bloecke();
  const DateTime anzeige = k.DisplayDate();
  const auto unten = Tagteil(k.DisplayDateStart()), oben = Tagteil(k.DisplayDateEnd());
  const SperrprueferRef pruefer = k.IstGesperrt();
  const Kalenderformat& format = k.Format();
  const int wochenbeginn = static_cast<Calendar&>(k).FirstDayOfWeek();
  int tabstopps = 0;
  // Der Tabstopp liegt auf dem aktuellen Tag, wenn er eine Zelle mit Datum hat, sonst auf dem
  // ersten Tag im Monat eines Blocks.
  const CalendarDayButton* ziel = nullptr;
  if (const auto f = k.Finde(k.AktuellerTag(), anzeige))
    if (const CalendarDayButton* t = k.Tagesknopf(f.Block, f.Zelle); t->HatDatum())
      ziel = t;
  for (int b = 0; b < n; ++b) {
    const std::string wo = "Block " + std::to_string(b) + " ";
    const auto monat = monate::Aus(monate::Index(anzeige) + b, 1, anzeige.Kind());
    if (!monat)
      return wo + "ohne Monat";
    if (test::Text(k.Titelzelle(b)) != k.Titeltext(format, *monat, CalendarMode::Month))
      return wo + "Titel " + test::Text(k.Titelzelle(b));
    const Monatsraster raster = Monatsraster::Fuer(*monat, wochenbeginn);
    for (int i = 0; i < 7; ++i)
      if (test::Text(k.Kopfzelle(b, i)) !=
          format.WochentageKnapp()[static_cast<std::size_t>((wochenbeginn + i) % 7)])
        return wo + "Kopf " + std::to_string(i);
    const int vorlauf = raster.Vorlauf(), ende = vorlauf + raster.TageImMonat();
    for (int z = 0; z < Calendar::kZellen; ++z) {
      const std::string zelle = wo + "Zelle " + std::to_string(z) + ": ";
      const CalendarDayButton& t = *k.Tagesknopf(b, z);
      std::optional<DateTime> tag = raster.Tag(z);
      if ((z < vorlauf && b != 0) || (z >= ende && b != n - 1) || (tag && unten && *tag < *unten) ||
          (tag && oben && *tag > *oben))
        tag.reset();
      tabstopps += t.GetValue(UIElement::IsTabStopProperty) ? 1 : 0;
      if (t.GetValue(UIElement::IsTabStopProperty) && ziel && &t != ziel)
        return zelle + "Tabstopp neben dem aktuellen Tag";
      if (!ziel && tag && z >= vorlauf && z < ende) {
        ziel = &t;
        if (!t.GetValue(UIElement::IsTabStopProperty))
          return zelle + "ohne Tabstopp als erster Tag im Monat";
      }
      if (t.HatDatum() != tag.has_value())
        return zelle + "HatDatum";
      if (t.IsEnabled() != tag.has_value() ||
          t.Visibility() != (tag ? Visibility::Visible : Visibility::Hidden))
        return zelle + "Zugang";
      if (!tag) {
        if (t.IsToday() || t.IsSelected() || !t.IsInactive() || t.IsBlackedOut() || t.IsHighlighted() ||
            t.IsBolded())
          return zelle + "Flaggen ohne Datum";
        continue;
      }
      if (t.Datum() != *tag)
        return zelle + "Datum";
      if (test::Text(t.Text()) != std::to_string(tag->Day()))
        return zelle + "Text " + test::Text(t.Text());
      const bool gesperrt = k.BlackoutDates().Contains(*tag) || (pruefer && *pruefer && (*pruefer)(*tag));
      bool fett = false;
      if constexpr (std::is_same_v<K, MonthCalendar>)
        fett = k.IstFett(*tag);
      if (t.IsToday() != (k.IsTodayHighlighted() && *tag == heute) ||
          t.IsSelected() != k.SelectedDates().Contains(*tag) ||
          t.IsInactive() != (z < vorlauf || z >= ende) || t.IsBlackedOut() != gesperrt || t.IsHighlighted() ||
          t.IsBolded() != fett)
        return zelle + "Flaggen";
    }
    for (int r = 0; r < 6; ++r) {
      const Zelltext& woche = *k.Wochenzelle(b, r);
      if ((woche.Visibility() == Visibility::Visible) != k.ShowWeekNumbers())
        return wo + "Woche sichtbar " + std::to_string(r);
      bool datiert = false;
      for (int c = 0; c < 7; ++c)
        datiert = datiert || k.Tagesknopf(b, r * 7 + c)->HatDatum();
      const int nummer = datiert ? raster.Wochennummer(r, &format) : 0;
      if (k.ShowWeekNumbers() && test::Text(&woche) != (nummer > 0 ? std::to_string(nummer) : std::string()))
        return wo + "Woche " + std::to_string(r) + " " + test::Text(&woche);
    }
  }
  if (tabstopps != (ziel ? 1 : 0))
    return "Tabstopps: " + std::to_string(tabstopps);
  if (ziel && !ziel->GetValue(UIElement::IsTabStopProperty))
    return "Tabstopp nicht auf dem aktuellen Tag";
  return {};
}

// Was eine Zelle zeigt und wo ihr Text im Fenster liegt.
struct Zellbild {
  const CalendarDayButton* knopf;
  std::u16string text;
  bool frei, sichtbar;
  graphics::Rect wo;
};

template <class K>
std::vector<Zellbild> Zellbilder(K& k) {
  std::vector<Zellbild> bilder;
  for (int b = 0; b < k.Bloecke(); ++b)
    for (int z = 0; z < Calendar::kZellen; ++z) {
      const CalendarDayButton* t = k.Tagesknopf(b, z);
      const Zelltext& text = *t->Text();
      const graphics::Rect l = text.Lage();
      bilder.push_back(
          {t, std::u16string(text.Zeichen()), t->IsEnabled(), t->Visibility() == Visibility::Visible,
           Visual::Transformiere(text.LokalZuWurzel(), graphics::Rect{0, 0, l.Width, l.Height})});
    }
  return bilder;
}

// Jede geänderte Zelle liegt im Schmutzbereich der Wurzel, ihr Text ist zum Messen markiert und
// das Fenster hat ein Bild angefordert, obwohl die Zellen beim Auffrischen nur bis zu ihrer Zeile
// melden.
std::string Ungemeldet(const std::vector<Zellbild>& vorher, const std::vector<Zellbild>& nachher,
                       const Visual& wurzel, int anfragenVorher, int anfragen) {
  if (vorher.size() != nachher.size())
    return {};
  const graphics::Rect schmutz = wurzel.SchmutzBereich();
  for (std::size_t i = 0; i < vorher.size(); ++i) {
    const Zellbild &a = vorher[i], &b = nachher[i];
    const bool text = a.text != b.text, zugang = a.frei != b.frei || a.sichtbar != b.sichtbar;
    if (a.knopf != b.knopf || a.wo.IsEmpty() || !(text || zugang))
      continue;
    const std::string wo = "Zelle " + std::to_string(i) + ": ";
    if (!(schmutz.X <= a.wo.X && schmutz.Y <= a.wo.Y && schmutz.Right() >= a.wo.Right() &&
          schmutz.Bottom() >= a.wo.Bottom()))
      return wo + "nicht im Schmutzbereich";
    if (text && !b.knopf->Text()->MessungUngueltig())
      return wo + "Text nicht zum Messen markiert";
    if (anfragen == anfragenVorher)
      return wo + "kein Bild angefordert";
  }
  return {};
}

// Schritte, die beide Kalender können; der MonthCalendar hat dazu fette Tage und seine Auswahl.
// In der Jahres- und Jahrzehntansicht trägt kein Tagesknopf einen Tabstopp, genau ein Monatsknopf;
// der Titel nennt das Jahr oder das Jahrzehnt.
template <class K>
std::string TabstoppsOhneMonat(K& k) {
  for (int b = 0; b < k.Bloecke(); ++b)
    for (int z = 0; z < Calendar::kZellen; ++z)
      if (k.Tagesknopf(b, z)->GetValue(UIElement::IsTabStopProperty))
        return "Tabstopp auf Zelle " + std::to_string(z) + " von Block " + std::to_string(b);
  int n = 0;
  for (int i = 0; i < 12; ++i)
    n += k.Monatsknopf(i)->GetValue(UIElement::IsTabStopProperty) ? 1 : 0;
  if (n != 1)
    return "Monatsknöpfe mit Tabstopp: " + std::to_string(n);
  const std::string titel = k.Titeltext(k.Format(), k.DisplayDate(), k.DisplayMode());
  return test::Text(k.Titelzelle(0)) == titel ? std::string() : "Titel " + test::Text(k.Titelzelle(0));
}

// Solange gesetzt, ändert der Handler des Anzeigedatums nichts.
bool gRuhig = false;

// Gibt zurück, was ein Zwischenstand verletzte.
template <class K>
std::string Schritt(test::Kalenderprobe<K>& p, std::mt19937& zufall, DateTime& heute) {
  K& k = *p.k;
  const auto wurf = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
  const auto irgendwann = [&] {
    const DateTime mitte = k.DisplayDate();
    return mitte.AddDays(wurf(-120, 480));
  };
  switch (wurf(0, 18)) {
    case 0:
    case 1:
    case 2:
    case 3:
      k.Blaettere(wurf(-3, 3));
      break;
    case 4:
      k.SetDisplayDate(irgendwann());
      break;
    case 5:
      if constexpr (std::is_same_v<K, MonthCalendar>) {
        const DateTime a = irgendwann();
        k.SetSelectionRange(a, a.AddDays(wurf(0, 5)));
      } else {
        const DateTime a = irgendwann();
        if (!k.WahlGesperrt(a))
          k.SelectedDates().Add(a);
      }
      break;
    case 6: {
      const DateTime a = irgendwann();
      if (!k.SelectedDates().EnthaeltTagIn(a, a.AddDays(3)))
        k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(a, a.AddDays(wurf(0, 3))));
      break;
    }
    case 7:
      if (k.BlackoutDates().Count() > 0)
        k.BlackoutDates().RemoveItem(static_cast<std::size_t>(wurf(0, int(k.BlackoutDates().Count()) - 1)));
      break;
    case 8: {
      const int teiler = wurf(0, 4);
      if (teiler == 0)
        k.SetIstGesperrt(nullptr);
      else
        k.SetIstGesperrt([teiler](DateTime d) { return d.Day() % (teiler + 4) == 0 && d.DayOfWeek() != 3; });
      break;
    }
    case 9:
      if (wurf(0, 2) == 0) {
        k.SetDisplayDateStart(std::nullopt);
        k.SetDisplayDateEnd(std::nullopt);
      } else if (!std::is_same_v<K, MonthCalendar>) {
        const DateTime a = k.DisplayDate().AddDays(wurf(-60, 20));
        k.SetDisplayDateStart(a);
        k.SetDisplayDateEnd(a.AddDays(wurf(0, 200)));
      }
      break;
    case 10:
      static_cast<Calendar&>(k).SetFirstDayOfWeek(
          wurf(0, 3) == 0 ? std::nullopt : std::optional<DayOfWeek>(DayOfWeek(wurf(0, 6))));
      break;
    case 11:
      k.SetIsTodayHighlighted(wurf(0, 1) == 0);
      k.SetShowWeekNumbers(wurf(0, 1) == 0);
      break;
    case 12:
      if constexpr (std::is_same_v<K, MonthCalendar>)
        k.SetCalendarDimensions(wurf(1, 4), wurf(1, 3));
      else
        k.SetzeMonate(wurf(1, 4), wurf(1, 3));
      break;
    case 13:
      if constexpr (std::is_same_v<K, MonthCalendar>) {
        std::vector<DateTime> tage;
        for (int i = wurf(0, 6); i > 0; --i)
          tage.push_back(irgendwann());
        switch (wurf(0, 2)) {
          case 0:
            k.SetBoldedDates(tage);
            break;
          case 1:
            k.SetAnnuallyBoldedDates(tage);
            break;
          default:
            k.SetMonthlyBoldedDates(tage);
        }
      } else {
        k.SelectedDates().ClearItems();
      }
      break;
    case 14:
      // Mitternacht: ein neues Heute, gemeldet wie vom Tageswechsel.
      heute = heute.AddDays(wurf(1, 40));
      test::StelleHeute(p.uhr, heute);
      if constexpr (std::is_same_v<K, MonthCalendar>)
        if (k.TodayDateSet())
          k.SetTodayDate(heute);
      k.PruefeHeute();
      break;
    case 15: {
      // Durch die Jahres- oder Jahrzehntansicht, dort geblättert, zurück in den Monat; der Handler
      // rückte sonst den aktuellen Tag und mit ihm den Tabstopp.
      gRuhig = true;
      k.SetDisplayMode(wurf(0, 1) == 0 ? CalendarMode::Year : CalendarMode::Decade);
      std::string fehler = TabstoppsOhneMonat(k);
      k.Blaettere(wurf(-1, 1));
      if (fehler.empty())
        fehler = TabstoppsOhneMonat(k);
      gRuhig = false;
      k.SetDisplayMode(CalendarMode::Month);
      return fehler;
    }
    case 16: {
      // Ein anderes Format: eine frische Kopie (vielleicht an der Stelle der vorigen), ein
      // festgehaltenes oder das aktuelle.
      static constexpr const char* kulturen[] = {"de-CH", "fr-FR", "it-CH", "en-US"};
      static const KalenderformatRef fest[] = {
          std::make_shared<const Kalenderformat>(Kalenderformat::Fuer("de-CH")),
          std::make_shared<const Kalenderformat>(Kalenderformat::Fuer("en-US"))};
      const int w = wurf(0, 6);
      if (w == 6)
        k.SetKalenderformat(nullptr);
      else if (w >= 4)
        k.SetKalenderformat(fest[w - 4]);
      else
        k.SetKalenderformat(Kalenderformat::Fuer(kulturen[w]));
      break;
    }
    case 17:
      // Jemand schreibt in einen Titel; das nächste Auffrischen stellt ihn wieder her.
      if (Zelltext* t = k.Titelzelle(wurf(0, k.Bloecke() - 1)))
        t->SetzeText(std::u16string_view(u"x"));
      k.SetIsTodayHighlighted(!k.IsTodayHighlighted());
      break;
    default:
      p.Ordne();
  }
  return {};
}

template <class K>
void Vergleiche(unsigned saat) {
  SCOPED_TRACE("Saat " + std::to_string(saat));
  DateTime heute = Tag(2024, 6, 12);
  test::Kalenderprobe<K> p(heute, 900, 760);
  K& k = *p.k;
  if constexpr (std::is_same_v<K, MonthCalendar>) {
    k.SetCalendarDimensions(3, 2);
    if (saat % 2 == 0)
      k.SetTodayDate(heute);
  } else {
    k.SetSelectionMode(CalendarSelectionMode::MultipleRange);
    k.SetzeMonate(2, 2);
  }
  std::mt19937 zufall(saat);
  // Ein Handler, der beim Blättern manchmal selbst etwas ändert: den aktuellen Tag, ohne dass
  // das Anzeigedatum wechselt, oder die Sperren.
  int zaehler = 0;
  k.AddHandler(Calendar::DisplayDateChangedEvent, [&](VelmorObject&, CalendarDateChangedEventArgs& e) {
    if (gRuhig)
      return;
    ++zaehler;
    if (zaehler % 7 == 0 && e.NewDate)
      k.FokussiereTag(e.NewDate->AddDays(9));
    else if (zaehler % 11 == 0 && e.NewDate &&
             !k.SelectedDates().EnthaeltTagIn(*e.NewDate, e.NewDate->AddDays(1)))
      k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(*e.NewDate, e.NewDate->AddDays(1)));
  });
  for (int i = 0; i < 250; ++i) {
    p.W->NimmSchmutzBereich();
    const auto vorher = Zellbilder(k);
    const int anfragen = p.F.Bildanfragen;
    const std::string zwischen = Schritt(p, zufall, heute);
    ASSERT_EQ(zwischen, "") << "in Schritt " << i;
    const std::string fehler = Abweichung(k, heute);
    ASSERT_EQ(fehler, "") << "nach Schritt " << i;
    ASSERT_EQ(Ungemeldet(vorher, Zellbilder(k), *p.W, anfragen, p.F.Bildanfragen), "")
        << "nach Schritt " << i;
  }
}

TEST(Auffrischen, KalenderGleichtDerSchlichtenRechnung) {
  for (const unsigned saat : {1u, 2u})
    Vergleiche<Calendar>(saat);
}

TEST(Auffrischen, MonatskalenderGleichtDerSchlichtenRechnung) {
  for (const unsigned saat : {3u, 4u})
    Vergleiche<MonthCalendar>(saat);
}

// IsEnabled der Zellen aus dem gemerkten Byte (UIElement::IsEnabledRef) gegen das Nachschlagen:
// dieselben zufälligen Schritte (Blättern, ein gesperrter Kalender, fremde Schreiber an einzelnen
// Tagesknöpfen, Grenzen, Layout) zeigen nach jedem Schritt dieselben Zellen, dieselben lokalen Werte,
// dieselbe Lage jedes Texts und denselben Schmutzbereich der Wurzel Bit für Bit samt Bildanfragen.
template <class K>
std::string Sicht(test::Kalenderprobe<K>& p) {
  K& k = *p.k;
  std::string s;
  const auto bits = [&s](double d) { s += std::to_string(std::bit_cast<std::uint64_t>(d)) + ','; };
  for (int b = 0; b < k.Bloecke(); ++b)
    for (int z = 0; z < Calendar::kZellen; ++z) {
      const CalendarDayButton& t = *k.Tagesknopf(b, z);
      bool lokal = false;
      s += t.IsEnabled() ? 'e' : 'd';
      s += t.Visibility() == Visibility::Visible ? 'v' : 'h';
      s += t.TryReadLocalValue(UIElement::IsEnabledProperty, lokal) ? (lokal ? 'L' : 'l') : '-';
      for (const UIElement* e : {static_cast<const UIElement*>(&t), static_cast<const UIElement*>(t.Text())})
        s += static_cast<char>('0' + e->MessungUngueltig() * 2 + e->AnordnungUngueltig());
      s += test::Text(t.Text());
      for (const graphics::Rect r : {t.Lage(), t.Text()->Lage()}) {
        bits(r.X);
        bits(r.Y);
        bits(r.Width);
        bits(r.Height);
      }
      s += ' ';
    }
  const graphics::Rect r = p.W->NimmSchmutzBereich();
  bits(r.X);
  bits(r.Y);
  bits(r.Width);
  bits(r.Height);
  return s + std::to_string(p.F.Bildanfragen);
}

template <class K>
std::vector<std::string> SpieleZugang(unsigned saat, bool nachschlagen) {
  UIElement::SetzeOhneGemerktesFrei(nachschlagen);
  std::vector<std::string> sichten;
  {
    test::Kalenderprobe<K> p(Tag(2024, 6, 12), 900, 760);
    K& k = *p.k;
    if constexpr (std::is_same_v<K, MonthCalendar>)
      k.SetCalendarDimensions(3, 2);
    else
      k.SetzeMonate(2, 2);
    p.Ordne();
    std::mt19937 zufall(saat);
    const auto wurf = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    for (int i = 0; i < 120; ++i) {
      switch (wurf(0, 7)) {
        case 0:
        case 1:
        case 2:
          k.Blaettere(wurf(-2, 2));
          break;
        case 3:
          k.SetIsEnabled(!k.IsEnabled());
          break;
        case 4: {
          // Ein fremder Schreiber an einem Tagesknopf: gesperrt, frei oder gelöscht.
          CalendarDayButton* t = k.Tagesknopf(wurf(0, k.Bloecke() - 1), wurf(0, Calendar::kZellen - 1));
          if (const int w = wurf(0, 2); w == 2)
            t->ClearValue(UIElement::IsEnabledProperty);
          else
            t->SetIsEnabled(w == 1);
          k.Blaettere(0);
          break;
        }
        case 5: {
          const DateTime mitte = k.DisplayDate();
          k.SetDisplayDateStart(wurf(0, 1) ? std::optional<DateTime>(mitte.AddDays(wurf(-40, 20)))
                                           : std::nullopt);
          k.SetDisplayDateEnd(wurf(0, 1) ? std::optional<DateTime>(mitte.AddDays(wurf(60, 200)))
                                         : std::nullopt);
          break;
        }
        default:
          p.Ordne();
      }
      sichten.push_back(Sicht(p));
    }
  }
  UIElement::SetzeOhneGemerktesFrei(false);
  return sichten;
}

template <class K>
void VergleicheZugang(unsigned saat) {
  const auto gerade = SpieleZugang<K>(saat, true);
  const auto gemerkt = SpieleZugang<K>(saat, false);
  ASSERT_EQ(gerade.size(), gemerkt.size());
  int gesperrt = 0;
  for (std::size_t i = 0; i < gerade.size(); ++i) {
    ASSERT_EQ(gemerkt[i], gerade[i]) << "Saat " << saat << ", nach Schritt " << i;
    gesperrt += gerade[i].find("dv") != std::string::npos ? 1 : 0;
  }
  // Gesperrte sichtbare Zellen (Kalender gesperrt oder ein fremder Schreiber) kommen vor.
  EXPECT_GT(gesperrt, 10) << "Saat " << saat;
}

// Gewählte Tage je Block zuerst gefragt, Sperren im Lauf, das Vorausladen nur, wo gelesen wird, und
// Marke, Tinte und Meldung eines neuen Zelltexts in einem Weg gegen die frühere Form (jede Zelle
// fragt Auswahl und Sperren, jede Zelle lädt alles voraus, jeder Zelltext markiert und meldet getrennt):
// dieselben zufälligen Schritte (Blättern, Sprünge, wenige und viele gewählte Tage, unter und über
// 16 Sperrbereichen, Prädikat, Grenzen, Layout) zeigen nach jedem Schritt dieselben Zellen samt
// Flaggen und Datum, dieselben Marken und dieselbe Lage jedes Texts und denselben Schmutzbereich
// samt Bildanfragen.
template <class K>
std::vector<std::string> SpieleFragen(unsigned saat, bool frueher) {
  Calendar::SetzeFragenJeZelle(frueher);
  CalendarDayButton::SetzeVollesVorausladen(frueher);
  UIElement::SetzeGetrennteWege(frueher);
  std::vector<std::string> staende;
  {
    test::Kalenderprobe<K> p(Tag(2024, 6, 12), 900, 760);
    K& k = *p.k;
    if constexpr (std::is_same_v<K, MonthCalendar>) {
      k.SetCalendarDimensions(3, 2);
      k.SetMaxSelectionCount(120);
    } else {
      k.SetSelectionMode(CalendarSelectionMode::MultipleRange);
      k.SetzeMonate(3, 2);
    }
    p.Ordne();
    std::mt19937 zufall(saat);
    const auto wurf = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    const auto irgendwann = [&] { return k.DisplayDate().AddDays(wurf(-60, 240)); };
    const auto sperre = [&](DateTime a, int tage) {
      if (!k.SelectedDates().EnthaeltTagIn(a, a.AddDays(tage)))
        k.BlackoutDates().Add(std::make_shared<CalendarDateRange>(a, a.AddDays(tage)));
    };
    for (int i = 0; i < 120; ++i) {
      switch (wurf(0, 10)) {
        case 0:
        case 1:
        case 2:
          k.Blaettere(wurf(-3, 3));
          break;
        case 3:
          k.SetDisplayDate(irgendwann());
          break;
        case 10:
        case 4: {
          // Wenige oder mehr gewählte Tage, als ein Block Zellen hat.
          const DateTime a = irgendwann();
          const int tage = wurf(0, 1) ? wurf(0, 3) : wurf(40, 80);
          if constexpr (std::is_same_v<K, MonthCalendar>) {
            k.SetSelectionRange(a, a.AddDays(tage));
          } else {
            k.SelectedDates().ClearItems();
            for (int t = 0; t <= tage; t += wurf(1, 2))
              if (!k.WahlGesperrt(a.AddDays(t)))
                k.SelectedDates().Add(a.AddDays(t));
          }
          break;
        }
        case 5:
        case 9:
          for (int n = wurf(4, 20); n > 0; --n)
            sperre(irgendwann(), wurf(0, 2) ? wurf(0, 2) : wurf(5, 40));
          break;
        case 6:
          for (int n = wurf(1, 6); n > 0 && k.BlackoutDates().Count() > 0; --n)
            k.BlackoutDates().RemoveItem(
                static_cast<std::size_t>(wurf(0, static_cast<int>(k.BlackoutDates().Count()) - 1)));
          break;
        case 7:
          if (wurf(0, 2) == 0)
            k.SetIstGesperrt(nullptr);
          else
            k.SetIstGesperrt([t = wurf(5, 9)](DateTime d) { return d.Day() % t == 0; });
          break;
        case 8:
          if constexpr (!std::is_same_v<K, MonthCalendar>) {
            const DateTime a = k.DisplayDate().AddDays(wurf(-60, 20));
            k.SetDisplayDateStart(wurf(0, 1) ? std::optional<DateTime>(a) : std::nullopt);
            k.SetDisplayDateEnd(wurf(0, 1) ? std::optional<DateTime>(a.AddDays(wurf(60, 200)))
                                           : std::nullopt);
          }
          break;
        default:
          break;
      }
      if (wurf(0, 3) == 0)
        p.Ordne();
      std::string s;
      for (int b = 0; b < k.Bloecke(); ++b)
        for (int z = 0; z < Calendar::kZellen; ++z) {
          const CalendarDayButton& t = *k.Tagesknopf(b, z);
          s += t.HatDatum() ? std::to_string(t.Datum().Ticks()) : std::string("-");
          for (const bool f : {t.IsToday(), t.IsSelected(), t.IsInactive(), t.IsBlackedOut(),
                               t.IsHighlighted(), t.IsBolded()})
            s += f ? '1' : '0';
        }
      staende.push_back(s + '|' + std::to_string(k.BlackoutDates().Count()) + '|' + Sicht(p));
    }
  }
  Calendar::SetzeFragenJeZelle(false);
  CalendarDayButton::SetzeVollesVorausladen(false);
  UIElement::SetzeGetrennteWege(false);
  return staende;
}

template <class K>
void VergleicheFragen(unsigned saat) {
  const auto frueher = SpieleFragen<K>(saat, true);
  const auto jetzt = SpieleFragen<K>(saat, false);
  ASSERT_EQ(frueher.size(), jetzt.size());
  int vieleSperren = 0;
  for (std::size_t i = 0; i < frueher.size(); ++i) {
    ASSERT_EQ(jetzt[i], frueher[i]) << "Saat " << saat << ", nach Schritt " << i;
    const std::size_t a = frueher[i].find('|');
    vieleSperren += std::stoi(frueher[i].substr(a + 1)) > 16 ? 1 : 0;
  }
  // Die Sperren fragen oft ihren Suchindex.
  EXPECT_GT(vieleSperren, 30) << "Saat " << saat
                              << (std::is_same_v<K, MonthCalendar> ? " (MonthCalendar)" : "");
}

// Ein einziger gewählter Tag an den Rändern der Tage eines Blocks (erste und letzte Zelle, erster und
// letzter Tag im Monat): genau seine Zelle ist gewählt, auch wenn der Block die Auswahl nur einmal fragt.
template <class K>
void WaehleAmRand() {
  test::Kalenderprobe<K> p(Tag(2024, 6, 12), 900, 760);
  K& k = *p.k;
  if constexpr (std::is_same_v<K, MonthCalendar>)
    k.SetCalendarDimensions(3, 2);
  else
    k.SetzeMonate(3, 2);
  const int letzter = k.Bloecke() - 1;
  const auto erster = [&](int b) {
    return Monatsraster::Fuer(*monate::Aus(monate::Index(k.DisplayDate()) + b, 1, DateTime().Kind()), 1)
        .Vorlauf();
  };
  const struct {
    int block, zelle;
  } raender[] = {{0, 0}, {0, 41}, {letzter, 0}, {letzter, 41}, {1, erster(1)}, {1, 40}, {2, erster(2) + 27}};
  for (const auto& r : raender) {
    const CalendarDayButton& ziel = *k.Tagesknopf(r.block, r.zelle);
    if (!ziel.HatDatum())
      continue;
    const DateTime tag = ziel.Datum();
    SCOPED_TRACE(base::Druckform(tag));
    if constexpr (std::is_same_v<K, MonthCalendar>)
      k.SetSelectionRange(tag, tag);
    else
      k.SetSelectedDate(tag);
    ASSERT_EQ(k.SelectedDates().Count(), 1u);
    int gewaehlt = 0;
    for (int b = 0; b < k.Bloecke(); ++b)
      for (int z = 0; z < Calendar::kZellen; ++z) {
        const CalendarDayButton& t = *k.Tagesknopf(b, z);
        EXPECT_EQ(t.IsSelected(), t.HatDatum() && t.Datum() == tag) << "Block " << b << ", Zelle " << z;
        gewaehlt += t.IsSelected() ? 1 : 0;
      }
    EXPECT_EQ(gewaehlt, 1);
  }
}

TEST(Auffrischen, EinGewaehlterTagAmRandDerTageEinesBlocks) {
  WaehleAmRand<Calendar>();
  WaehleAmRand<MonthCalendar>();
}

TEST(Auffrischen, FragenUndVorausladenWieFrueher) {
  for (const unsigned saat : {7u, 8u}) {
    VergleicheFragen<Calendar>(saat);
    VergleicheFragen<MonthCalendar>(saat);
  }
}

TEST(Auffrischen, GemerktesIsEnabledWieNachgeschlagen) {
  for (const unsigned saat : {5u, 6u}) {
    VergleicheZugang<Calendar>(saat);
    VergleicheZugang<MonthCalendar>(saat);
  }
}

}  // namespace
}  // namespace velmor::ui
