/*
 * Checks the drop-down that carries the wheels for hours, minutes, seconds and AM/PM and, if
 * wanted, a calendar. A small picker owns it and logs what it reports back, so the tests can
 * compare both the values and the order of the calls. The usual path is Stelle for the setup,
 * Oeffne with a start value, then Uebernimm or Schliesse. Either way "zu" is logged first, and a
 * value follows only if it was accepted. The drop-down is created by the picker's template, so
 * nothing works before the first layout.
 */
#include "ui/controls/pickers/Zeitklappe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Uhr.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/pickers/Walze.h"
#include "ui/controls/pickers/tests/Probe.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Popup.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {
namespace {

using base::DateTime;
using base::TimeSpan;

// Ein Wähler, der nur die Klappe trägt und mitschreibt, was sie ihm meldet.
class Probewaehler final : public Control, public IZeitklappenbesitzer {
  VELMOR_TYP()
 public:
  // Read once while the template is built, so it must be set before the first layout.
  bool MitKalender = false;
  // Null until the template has run; the shared pointer lets the tests keep working with it after
  // Loese.
  std::shared_ptr<Zeitklappe> Klappe;
  std::vector<std::string> Protokoll;

  void ZeitklappeZu() override { Protokoll.push_back("zu"); }
  // Writes day and month or "-", then the minutes since midnight: 3 June at 8:15 becomes "3.6.
  // 495". Seconds are lost in the division.
  void ZeitUebernommen(bool hatDatum, DateTime datum, TimeSpan zeit) override {
    // Das Popup ist schon zu, wenn der Wert zurückkommt.
    std::string s = Klappe->Klappe()->IsOpen() ? "offen " : "";
    s += hatDatum ? std::to_string(datum.Day()) + "." + std::to_string(datum.Month()) + ". " : "- ";
    s += std::to_string(zeit.Ticks() / TimeSpan::TicksPerMinute);
    Protokoll.push_back(s);
  }

 protected:
  ControlTemplateRef StandardVorlage() const override {
    // One template serves all pickers of this class, so the builder captures nothing and stores
    // the drop-down in the picker it is handed.
    static const ControlTemplateRef vorlage =
        ControlTemplate::Fuer<Probewaehler>([](Probewaehler& w, VorlagenKontext& k) -> Ref<FrameworkElement> {
          auto raster = Neu<Grid>();
          w.Klappe = Zeitklappe::Baue(&k, &w, nullptr, w.MitKalender);
          raster->FuegeHinzu(w.Klappe->Klappe());
          return raster;
        });
    return vorlage;
  }
};

const Typ& Probewaehler::KlassenTyp() {
  static const Typ t("Probewaehler", &Control::KlassenTyp());
  return t;
}

// A window without a screen around one picker. The members depend on each other in the order of
// declaration: the root needs the content, and the input handling needs the root.
struct Klappenprobe {
  base::Testuhr uhr;
  Ref<Canvas> Inhalt = Neu<Canvas>();
  Ref<Probewaehler> P = Neu<Probewaehler>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung V{W};

  explicit Klappenprobe(bool mitKalender) {
    // A fixed time zone keeps the conversion to wall time the same on all machines; tzset makes
    // the C library take over the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    uhr.StelleWand(base::WandzeitAus(base::WeltzeitVon(DateTime::Aus(2024, 6, 12))->Weltzeit));
    // The calendar service keeps a pointer to the member clock, which is why the destructor has to
    // take it back before the clock dies.
    Kalenderdienst::SetzeUhr(&uhr);
    TextElement::SetSchriftbibliothek(*Inhalt, test::Testbibliothek());
    TextElement::SetFontFamily(*Inhalt, "DejaVu Sans");
    TextElement::SetFontSize(*Inhalt, 12);
    // Must come before Ordne, which runs the template that reads the flag.
    P->MitKalender = mitKalender;
    P->SetWidth(120);
    P->SetHeight(24);
    Inhalt->FuegeHinzu(P);
    Ordne();
  }
  ~Klappenprobe() { Kalenderdienst::SetzeUhr(nullptr); }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 500, 500); }
  // Valid once the constructor is through, because its layout has created the drop-down.
  Zeitklappe& K() { return *P->Klappe; }
  static TimeSpan Uhrzeit(int h, int m, int s = 0) {
    return TimeSpan(h * TimeSpan::TicksPerHour + m * TimeSpan::TicksPerMinute + s * TimeSpan::TicksPerSecond);
  }
  // Chosen texts in the order hours, minutes, seconds, AM/PM, for example "12 30 AM". Wheels that
  // the current setup does not have are null and skipped.
  std::string Walzen() {
    std::string s;
    for (Walze* w : {K().Stunden(), K().Minuten(), K().Sekunden(), K().Tageszeit()})
      if (w)
        s += (s.empty() ? "" : " ") + w->EintragText(w->Gewaehlt());
    return s;
  }
  // Presses and releases at the centre of the element, taken from its last arranged size. An
  // element that has just become visible therefore needs Ordne first. On release the left button
  // is no longer reported as held, but is still the one that changed.
  void Klicke(UIElement& e) {
    const graphics::Rect r = e.Endlage();
    const graphics::Point m = e.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
    for (const EingabeArt art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
      V.Verarbeite(EingabeEreignis::Zeiger(
          art, 1, ZeigerArt::Maus,
          art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::Keine, ZeigerTasten::Links,
          ModifierKeys::None, 0, m.X, m.Y, 0.5f));
    Ordne();
  }
  void Taste(Key t) {
    V.Verarbeite(EingabeEreignis::Taste(true, t, ModifierKeys::None, false, 0));
    V.Verarbeite(EingabeEreignis::Taste(false, t, ModifierKeys::None, false, 0));
    Ordne();
  }
};

TEST(Zeitklappe, BauFehler) {
  Klappenprobe p(false);
  EXPECT_THROW(Zeitklappe::Baue(nullptr, p.P.get(), nullptr, false), base::ArgumentNullFehler);
  ASSERT_TRUE(p.P->Klappe);
  // The picker is the placement target just while the drop-down is open; closed, the popup refers
  // to no target.
  EXPECT_EQ(p.K().Klappe()->PlacementTarget(), nullptr);
  p.K().Stelle(false, false, 1, "AM", "PM");
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(8, 0));
  EXPECT_EQ(p.K().Klappe()->PlacementTarget(), p.P);
  p.K().Schliesse();
  EXPECT_EQ(p.K().Klappe()->PlacementTarget(), nullptr);
  EXPECT_FALSE(p.K().Klappe()->StaysOpen());
}

TEST(Zeitklappe, MinutenschritteUndNeubau) {
  Klappenprobe p(false);
  // Minutes run from 0 in steps below 60: step 7 gives 0 to 56, which is 9 entries, and step 59
  // gives just 0 and 59. A step of 0 becomes 1.
  p.K().Stelle(false, false, 7, "AM", "PM");
  EXPECT_EQ(p.K().Minuten()->Anzahl(), 9);
  EXPECT_EQ(p.K().Minuten()->EintragText(8), "56");
  p.K().Stelle(false, false, 59, "AM", "PM");
  EXPECT_EQ(p.K().Minuten()->Anzahl(), 2);
  EXPECT_EQ(p.K().Minuten()->EintragText(1), "59");
  p.K().Stelle(false, false, 0, "AM", "PM");
  EXPECT_EQ(p.K().MinutenSchritt(), 1);

  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(10, 53));
  Walze* stunden = p.K().Stunden();
  // The step was 0 and already counted as 1, so the setup is unchanged and the wheels are kept.
  // The next call adds seconds and another step, which builds new ones.
  p.K().Stelle(false, false, 1, "AM", "PM");
  EXPECT_EQ(p.K().Stunden(), stunden);
  p.K().Stelle(false, true, 15, "AM", "PM");
  EXPECT_NE(p.K().Stunden(), stunden);
  // 53 / 15 = 3.53 rounds to index 4, but the last one is 3. The result is capped at 45 rather
  // than carried into 11:00.
  EXPECT_EQ(p.Walzen(), "10 45 00");  // 53 wird zur nächsten Stufe, die Stunde bleibt
  EXPECT_EQ(p.K().Zeit(), Klappenprobe::Uhrzeit(10, 45));
  p.K().Stelle(false, false, 20, "AM", "PM");
  EXPECT_EQ(p.Walzen(), "10 40");  // 45 / 20 = 2,25
  p.K().Stelle(false, false, 30, "AM", "PM");
  EXPECT_EQ(p.Walzen(), "10 30");  // 40 / 30 = 1,33
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(10, 45));
  EXPECT_EQ(p.Walzen(), "10 30");  // 1,5 von null weg wäre 2, gekappt auf den letzten Eintrag
  p.K().Schliesse();
}

TEST(Zeitklappe, ZwoelfStundenHinUndZurueck) {
  const struct {
    int h, m;
    const char* walzen;
  } faelle[] = {{0, 30, "12 30 AM"}, {12, 5, "12 05 PM"}, {13, 0, "1 00 PM"}, {23, 59, "11 59 PM"}};
  for (const auto& f : faelle) {
    Klappenprobe p(false);
    p.K().Stelle(true, false, 1, "AM", "PM");
    p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(f.h, f.m));
    EXPECT_EQ(p.Walzen(), f.walzen);
    EXPECT_TRUE(p.K().Klappe()->IsOpen());
    p.K().Uebernimm();
    EXPECT_FALSE(p.K().Klappe()->IsOpen());
    // Stops here on a wrong length, since the next lines index into the log.
    ASSERT_EQ(p.P->Protokoll.size(), 2u) << f.walzen;
    EXPECT_EQ(p.P->Protokoll[0], "zu");
    EXPECT_EQ(p.P->Protokoll[1], "- " + std::to_string(f.h * 60 + f.m));
  }
}

TEST(Zeitklappe, KalenderBestaetigenGegenUebernehmen) {
  Klappenprobe p(true);
  p.K().Stelle(false, false, 1, "AM", "PM");
  EXPECT_TRUE(p.K().ZeigtKalender());
  p.K().Oeffne(true, DateTime::Aus(2024, 6, 3), Klappenprobe::Uhrzeit(8, 15));
  p.Ordne();
  EXPECT_EQ(p.K().Kalender()->SelectedDate(), DateTime::Aus(2024, 6, 3));
  // Raises the calendar's event directly. While the time is visible, a confirmed day is no final
  // answer, so the drop-down stays open and nothing is reported.
  p.K().Kalender()->TagBestaetigt().Loese(DateTime::Aus(2024, 6, 3));
  EXPECT_TRUE(p.P->Protokoll.empty());
  EXPECT_TRUE(p.K().Klappe()->IsOpen());
  // Enter im Rahmen übernimmt, solange die Zeit gezeigt wird.
  p.K().Stunden()->Focus();
  p.Taste(Key::Enter);
  EXPECT_EQ(p.P->Protokoll, (std::vector<std::string>{"zu", "3.6. 495"}));

  // Ohne Zeitteil übernimmt ein bestätigter Tag sofort, mit Zeit 0.
  p.P->Protokoll.clear();
  // With the calendar alone, the button bar disappears and the confirmed day does the accepting.
  // The 8:15 passed to Oeffne is not returned.
  p.K().Teile(true, false);
  EXPECT_EQ(p.K().Knopfleiste()->Visibility(), Visibility::Collapsed);
  p.K().Oeffne(true, DateTime::Aus(2024, 6, 4), Klappenprobe::Uhrzeit(8, 15));
  p.K().Kalender()->TagBestaetigt().Loese(DateTime::Aus(2024, 6, 4));
  EXPECT_EQ(p.P->Protokoll, (std::vector<std::string>{"zu", "4.6. 0"}));

  // Mindestens ein Teil bleibt sichtbar.
  p.K().Teile(false, false);
  EXPECT_FALSE(p.K().ZeigtKalender());
  EXPECT_TRUE(p.K().ZeigtZeit());
  EXPECT_EQ(p.K().Knopfleiste()->Visibility(), Visibility::Visible);
}

TEST(Zeitklappe, KnopfleisteNachDemThema) {
  Klappenprobe p(false);
  p.K().Stelle(false, false, 1, "AM", "PM");
  // Set on the frame inside the drop-down, so the look-up for the button bar meets this value
  // first.
  p.K().Rahmen()->Resources().Setze(&ThemeMasse::ZeitklappeKnopfleiste, false);
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(8, 0));
  EXPECT_EQ(p.K().Knopfleiste()->Visibility(), Visibility::Collapsed);
  p.K().Rahmen()->Resources().Setze(&ThemeMasse::ZeitklappeKnopfleiste, true);
  // Teile evaluates the theme value again, here while the drop-down is open.
  p.K().Teile(false, true);
  EXPECT_EQ(p.K().Knopfleiste()->Visibility(), Visibility::Visible);
  // Der Knopf Übernehmen gibt die Zeit zurück, nachdem das Popup zu ist.
  p.K().Stunden()->SetGewaehlt(9);
  // The bar was collapsed until now, so the button gets the position that Klicke aims at only in
  // this pass.
  p.Ordne();
  p.Klicke(*p.K().Uebernehmen());
  // The hour wheel went from 8 to 9, hence 9 × 60 = 540.
  EXPECT_EQ(p.P->Protokoll, (std::vector<std::string>{"zu", "- 540"}));
  // Abbrechen gibt nichts zurück.
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(8, 0));
  p.Ordne();
  p.Klicke(*p.K().Abbrechen());
  EXPECT_EQ(p.P->Protokoll, (std::vector<std::string>{"zu", "- 540", "zu"}));
}

TEST(Zeitklappe, Goldbild) {
  Klappenprobe p(false);
  p.Inhalt->Resources().Setze(
      &ThemeFarben::WalzeAuswahlFlaeche,
      PinselRef(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 220, 230, 250})));
  // Three rows keep the open drop-down small enough for the window of 260 × 200.
  p.Inhalt->Resources().Setze(&ThemeMasse::WalzeZeilen, std::int32_t{3});
  p.P->SetBackground(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 245, 245, 245}));
  p.P->SetBorderBrush(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 120, 120, 120}));
  p.P->SetBorderThickness(Thickness{1, 1, 1, 1});
  p.K().Stelle(true, true, 5, "AM", "PM");
  // On 12-hour wheels with seconds this reads 2 25 40 PM, and 25 falls exactly on the step of 5.
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(14, 25, 40));
  p.Ordne();
  test::Testfenster f(p.W, 260, 200);
  f.Bild();
  test::VergleicheMitGold("zeitklappe", f);
  p.K().Schliesse();
}

TEST(Zeitklappe, AbbrechenUndLoesen) {
  Klappenprobe p(false);
  p.K().Stelle(false, false, 1, "AM", "PM");
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(8, 0));
  p.K().Schliesse();
  EXPECT_EQ(p.P->Protokoll, std::vector<std::string>{"zu"});
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(8, 0));
  // Loese closes without a report, so the log still holds the single "zu" from before.
  p.K().Loese();
  EXPECT_FALSE(p.K().Klappe()->IsOpen());
  // After Loese, opening, accepting and setting up have no effect: the popup stays shut, the log
  // does not grow, and no AM/PM wheel appears although 12 hours are requested.
  p.K().Oeffne(false, DateTime(), Klappenprobe::Uhrzeit(9, 0));
  p.K().Uebernimm();
  p.K().Stelle(true, true, 5, "a", "p");
  EXPECT_FALSE(p.K().Klappe()->IsOpen());
  EXPECT_EQ(p.P->Protokoll, std::vector<std::string>{"zu"});
  EXPECT_EQ(p.K().Tageszeit(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
