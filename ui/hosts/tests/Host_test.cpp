// Die Wahl des Hosts, der Start der Anwendung über eingetragene Hosts und die Datensätze an der
// Naht zum Host.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs Waehle against a table, then Aktuell against the real process environment. Every setenv
// here is paired with an unsetenv, because the variable would otherwise carry over into later
// tests of the same process.
TEST(Hostwahl, NachWertUndPlattform) {
  struct Fall {
    Plattformart Plattform;
    std::optional<std::string> Wert;
    std::optional<HostArt> Erwartet;
  };
  // A recognised value wins over the platform, even for the platform number 0. Case and
  // surrounding white space do not count, but the length before trimming does: 24 blanks plus 8
  // letters give 32 characters and still choose Headless, while 8 plus 25 give 33 and the value is
  // ignored. Unknown or empty text falls back to the platform, and the unlisted platform 4 without
  // a value gives nullopt.
  const Fall faelle[] = {
      {Plattformart::Linux, std::nullopt, HostArt::Linux},
      {Plattformart::Linux, " Headless ", HostArt::Headless},
      {Plattformart::Linux, "\tHEADLESS\n", HostArt::Headless},
      {Plattformart::Linux, "headless" + std::string(25, ' '), HostArt::Linux},  // 33 Zeichen
      {Plattformart::Linux, std::string(24, ' ') + "headless", HostArt::Headless},
      {Plattformart::Linux, "x11", HostArt::Linux},
      {static_cast<Plattformart>(4), std::nullopt, std::nullopt},
      {static_cast<Plattformart>(0), "headless", HostArt::Headless},
      {Plattformart::Windows, "", HostArt::Windows},
      {Plattformart::Browser, std::nullopt, HostArt::Browser},
  };
  // The string_view points into the string owned by f, which lives in the table for the whole
  // loop. An absent value stays nullopt and does not turn into an empty text.
  for (const auto& f : faelle)
    EXPECT_EQ(Hostwahl::Waehle(f.Plattform, f.Wert ? std::optional<std::string_view>(*f.Wert) : std::nullopt),
              f.Erwartet)
        << (f.Wert ? *f.Wert : "(null)");

  ::setenv("VELMOR_UI_HOST", " Headless ", 1);
  // The padded text goes through the environment unchanged, so this also expects Aktuell to tidy
  // it up as Waehle does.
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Headless);
  ::unsetenv("VELMOR_UI_HOST");
  // With the variable gone the platform decides, which ties this expectation to a run on Linux.
  EXPECT_EQ(Hostwahl::Aktuell(), HostArt::Linux);
}

TEST(Hostwahl, Plattformmerkmale) {
  ::setenv("XDG_CURRENT_DESKTOP", "  ", 1);
  ::setenv("DESKTOP_SESSION", "xfce", 1);
  ::setenv("VELMOR_UI_THEME", " Dunkel", 1);
  // XDG_CURRENT_DESKTOP is set but blank here, so the desktop has to come from DESKTOP_SESSION.
  auto m = PlattformMerkmale::Aktuell();
  EXPECT_EQ(m.Desktop, "xfce");
  // The theme keeps its leading blank: it is handed on as it was set, unlike the host value above.
  EXPECT_EQ(m.Thema, " Dunkel");
  EXPECT_EQ(m.Plattform, Plattformart::Linux);
  ::setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
  // Both desktop variables are filled now, and XDG_CURRENT_DESKTOP takes precedence over the xfce
  // still in DESKTOP_SESSION.
  EXPECT_EQ(PlattformMerkmale::Aktuell().Desktop, "GNOME");
  ::unsetenv("XDG_CURRENT_DESKTOP");
  ::unsetenv("DESKTOP_SESSION");
  ::unsetenv("VELMOR_UI_THEME");
  m = PlattformMerkmale::Aktuell();
  // Unset variables have to leave the fields without a value. A blank or empty string would fail
  // here.
  EXPECT_FALSE(m.Desktop);
  EXPECT_FALSE(m.Thema);
}

// Shared log of application, window and host. All three append to the same list, so one comparison
// checks the order of calls across them. They hold it by reference, so it has to be declared
// before them and outlive them.
struct Protokoll {
  std::vector<std::string> Schritte;
};

// Show only notes the call and never touches the host, and Element gives no content, so a start
// can be followed without a real window.
class Testfenster final : public IAnwendungsfenster {
 public:
  explicit Testfenster(Protokoll& p) : p_(p) {}
  void Show(IVelmorHost&) override { p_.Schritte.push_back("Show"); }
  std::shared_ptr<UIElement> Element() override { return nullptr; }
  graphics::Size Wunschgroesse() const override { return {800, 600}; }
  std::optional<std::string> Title() const override { return std::nullopt; }
  bool ShowInTaskbar() const override { return true; }
  std::shared_ptr<IMenueQuelle> Systemmenue() override { return nullptr; }

 private:
  Protokoll& p_;
};

class Testanwendung final : public VelmorAnwendung {
 public:
  explicit Testanwendung(Protokoll& p) : p_(p) {}
  void BeimStart(IVelmorHost&) override { p_.Schritte.push_back("BeimStart"); }
  std::shared_ptr<IAnwendungsfenster> ErzeugeHauptfenster() override {
    p_.Schritte.push_back("Hauptfenster");
    return std::make_shared<Testfenster>(p_);
  }

 private:
  Protokoll& p_;
};

class Testhost final : public IVelmorHost {
 public:
  Testhost(Protokoll& p, bool scheitern) : p_(p), scheitern_(scheitern) {}
  // Checks nothing but the argument: null throws, and any other call yields a null window that a
  // caller must not dereference.
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* o) override {
    if (!o)
      throw base::ArgumentNullFehler("optionen");
    return nullptr;
  }
  SystemDarstellung LeseSystemDarstellung() override { return {}; }
  // Calls start synchronously and throws only afterwards. A failing host therefore fails with the
  // application already started, which is the case where cleaning up matters.
  void Starte(std::function<void()> start) override {
    p_.Schritte.push_back("Starte");
    start();
    if (scheitern_)
      throw base::UngueltigeOperationFehler("Schleife kaputt");
  }
  void Dispose() override { p_.Schritte.push_back("Dispose"); }

 private:
  Protokoll& p_;
  bool scheitern_;
};

TEST(VelmorApp, StartUndFehler) {
  Protokoll p;
  Testanwendung app(p);
  // A missing application is reported as an argument error, although the host named here is a
  // valid one.
  EXPECT_THROW(VelmorApp::Starte(nullptr, HostArt::Headless), base::ArgumentNullFehler);

  // Pairs a requested host with the full message. A nullopt stands for a platform for which no
  // host could be chosen.
  struct Fall {
    std::optional<HostArt> Art;
    const char* Meldung;
  };
  const Fall faelle[] = {
      {std::nullopt,
       "Velmor.UI kennt diese Plattform nicht; mit VELMOR_UI_HOST=headless läuft die Anwendung ohne "
       "Fenster."},
      {HostArt::Windows,
       "Der Host Windows läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier "
       "abgeschaltet)."},
      {HostArt::MacOS,
       "Der Host MacOS läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier "
       "abgeschaltet)."},
      {HostArt::Android,
       "Eine Anwendung für Android startet über den Einstiegspunkt dieser Plattform, nicht über "
       "VelmorApp::Starte."},
      // Ohne eingetragenen Host.
      {HostArt::Linux,
       "Der Host Linux läuft nicht auf dieser Plattform (oder ist für diese RuntimeIdentifier "
       "abgeschaltet)."},
  };
  for (const auto& f : faelle) {
    try {
      VelmorApp::Starte(&app, f.Art);
      // FAIL leaves the test at once if Starte returns normally. An exception of another type is
      // not caught here and fails the test as well.
      FAIL() << f.Meldung;
    } catch (const PlattformNichtUnterstuetztFehler& e) {
      EXPECT_STREQ(e.what(), f.Meldung);
    }
  }
  // None of the rejected starts may have touched the application: the choice of host has to fail
  // before BeimStart runs.
  EXPECT_TRUE(p.Schritte.empty());

  // The factory captures p by reference and stays registered beyond this statement, so it has to
  // be replaced before p goes out of scope.
  VelmorApp::Registriere(HostArt::Headless, [&p] { return std::make_unique<Testhost>(p, false); });
  EXPECT_EQ(VelmorApp::Starte(&app, HostArt::Headless), 0);
  // The comparison is exact. The host logs Starte before it runs the callback, then the
  // application is prepared, then its window is created and shown. No Dispose is expected after
  // this headless run.
  EXPECT_EQ(p.Schritte, (std::vector<std::string>{"Starte", "BeimStart", "Hauptfenster", "Show"}));

  // Der Linux-Host wird auch verworfen, wenn seine Schleife scheitert.
  p.Schritte.clear();
  VelmorApp::Registriere(HostArt::Linux, [&p] { return std::make_unique<Testhost>(p, true); });
  EXPECT_THROW(VelmorApp::Starte(&app, HostArt::Linux), base::UngueltigeOperationFehler);
  // Only the last entry is checked, because the steps of the start precede it. The exception must
  // reach the caller and the host must still be disposed.
  EXPECT_EQ(p.Schritte.back(), "Dispose");
  // Replaces both factories with null, since their lambdas refer to the local p, which ends with
  // this test.
  VelmorApp::Registriere(HostArt::Linux, nullptr);
  VelmorApp::Registriere(HostArt::Headless, nullptr);
  VelmorApp::Beende();
}

// Connects twice on purpose. A second subscription would show up at the end, where a single Beende
// has to leave the event without subscribers.
TEST(VelmorApp, VerbindeHaeltEinenHandlerUndLaesstHandledInRuhe) {
  Protokoll p;
  Testanwendung app(p);
  VelmorApp::Verbinde(&app, HostArt::Headless);
  VelmorApp::Verbinde(&app, HostArt::Headless);
  EXPECT_TRUE(VelmorApp::Verbunden());
  EXPECT_TRUE(Anwendung::UnhandledException().HatAbonnenten());
  // Mit nur dem eigenen Handler bleibt ein Fehler unbehandelt, und er wird nur einmal gesehen.
  EXPECT_FALSE(Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler("weg"))));
  // The handler observes without marking the error as handled: Melde returns false, yet the
  // message has been kept.
  EXPECT_EQ(VelmorApp::LetzterFehler(), "weg");
  VelmorApp::Beende();
  EXPECT_FALSE(VelmorApp::Verbunden());
  EXPECT_FALSE(Anwendung::UnhandledException().HatAbonnenten());
}

// Covers the limits on window sizes, and the equality and text form of the records when they
// contain NaN.
TEST(Datensaetze, FensterOptionenUndAenderungen) {
  struct Fall {
    double Breite, Hoehe;
    graphics::Size Erwartet;
  };
  // NaN and infinity are not clamped but replaced by the default, here 800 for the width. Finite
  // values are limited to 1 to 100000: 250000 becomes 100000, while 0.5 and -3 become 1. Values in
  // between keep their fraction, as 1024.5 shows.
  const Fall faelle[] = {
      {kNaN, 0.5, {800, 1}},
      {250000, 600, {100000, 600}},
      {std::numeric_limits<double>::infinity(), -3, {800, 1}},
      {1024.5, 768, {1024.5, 768}},
  };
  for (const auto& f : faelle) {
    FensterOptionen o{std::nullopt, f.Breite, f.Hoehe, true};
    EXPECT_EQ(o.BegrenzteGroesse(), f.Erwartet);
  }
  // The second argument is the substitute for a value that is not finite.
  EXPECT_EQ(FensterOptionen::Begrenze(kNaN, 600), 600);
  // A plain double comparison would make NaN unequal to itself, so two identical records would
  // count as different. The records have to treat NaN as equal to NaN.
  EXPECT_EQ((FensterOptionen{"T", kNaN, 0.5, false}), (FensterOptionen{"T", kNaN, 0.5, false}));
  // The text shows the raw fields, NaN and 0.5, and appends the limited size 800 by 1 as a derived
  // value.
  EXPECT_EQ(
      (FensterOptionen{"T", kNaN, 0.5, false}).ToString(),
      "FensterOptionen { Titel = T, Breite = NaN, Hoehe = 0.5, ImTaskleiste = False, BegrenzteGroesse = " +
          graphics::Druckform(graphics::Size{800, 1}) + " }");

  const FensterAenderung a{FensterAenderungsArt::Verborgen, {kNaN, 10}, kNaN};
  EXPECT_EQ(a, (FensterAenderung{FensterAenderungsArt::Verborgen, {kNaN, 10}, kNaN}));
  // Only the kind differs here, so the NaN values must not hide a real difference either.
  EXPECT_FALSE(a == (FensterAenderung{FensterAenderungsArt::Sichtbar, {kNaN, 10}, kNaN}));
  EXPECT_NE(a.ToString().find("Art = Verborgen"), std::string::npos);
}

TEST(Datensaetze, Systemfarben) {
  struct Fall {
    graphics::Color Fenster;
    bool Dunkel;
  };
  // The grey pair marks the boundary: 0x80 is light, 0x7F is dark. Full red is dark although one
  // channel is at its maximum, so the brightest channel alone does not decide. Transparent black
  // counts as dark too.
  const Fall faelle[] = {
      {graphics::Color::FromArgb(0xFF, 0x80, 0x80, 0x80), false},
      {graphics::Color::FromArgb(0xFF, 0x7F, 0x7F, 0x7F), true},
      {graphics::Color::FromArgb(0, 0, 0, 0), true},
      {graphics::Color::FromArgb(0xFF, 0xFF, 0, 0), true},
  };
  for (const auto& f : faelle) {
    Systemfarben s;
    s.Fenster = f.Fenster;
    EXPECT_EQ(s.IstDunkel(), f.Dunkel) << graphics::Druckform(f.Fenster);
  }
  // Changes a single field and sets it back, which shows that TextAus takes part in both equality
  // and hash.
  Systemfarben a, b;
  b.TextAus = graphics::Color::FromArgb(0xFF, 1, 2, 3);
  EXPECT_FALSE(a == b);
  EXPECT_NE(a.Hash(), b.Hash());
  EXPECT_EQ(std::hash<Systemfarben>{}(b), b.Hash());
  b.TextAus = a.TextAus;
  EXPECT_EQ(a, b);
  // The default colours are all zero, so the derived IstDunkel at the end reads True.
  EXPECT_EQ(
      a.ToString(),
      "Systemfarben { Fenster = Color { A = 0, R = 0, G = 0, B = 0 }, FensterText = Color { A = 0, R = 0, "
      "G = 0, B = 0 }, Hervorhebung = Color { A = 0, R = 0, G = 0, B = 0 }, HervorhebungText = Color { A = "
      "0, R = 0, G = 0, B = 0 }, Schaltflaeche = Color { A = 0, R = 0, G = 0, B = 0 }, SchaltflaecheText = "
      "Color { A = 0, R = 0, G = 0, B = 0 }, Verweis = Color { A = 0, R = 0, G = 0, B = 0 }, TextAus = "
      "Color { A = 0, R = 0, G = 0, B = 0 }, IstDunkel = True }");
  SystemDarstellung d;
  d.Kontrastfarben = a;
  EXPECT_NE(d.ToString().find("Kontrastfarben = Systemfarben {"), std::string::npos);
}

}  // namespace
}  // namespace velmor::ui
