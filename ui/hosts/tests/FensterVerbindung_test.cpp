// Die Fensterverbindung: Öffnen mit den Wünschen des Fensters, jede Art von Änderung zu ihrem
// Ereignis, die Schliessanfrage mit und ohne Abbruch, Stille nach dem Schliessen, Lage und
// Besitzer, die Quelle des Systemmenüs und ein Bau, der scheitert.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/tests/Aufzeichnungsfenster.h"
#include "ui/hosts/tests/Testfeld.h"

namespace velmor::ui {
namespace {

using test::Aufzeichnungsfenster;
using test::Testfeld;

// Drives a FensterVerbindung from both ends: Testfenster states the wishes of an application
// window, Testhost answers with a recording host window, and Protokoll turns the events of the
// connection into lines of text. A test opens the connection, triggers a change on the host window
// and compares the lines collected since the last look. The settings of Testhost have to be made
// before Oeffne, because the window takes them over when it is created. Tests dispose the host
// window at the end, which also releases the content of the application window.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ein Menü aus zwei Punkten für das Systemmenü.
class Punkt final : public IMenuePunkt {
 public:
  explicit Punkt(std::string text) : text_(std::move(text)) {}
  Punktart Art() const override { return Punktart::Menuepunkt; }
  bool Sichtbar() const override { return true; }
  bool KopfIstText() const override { return true; }
  std::string Text() const override { return text_; }
  std::string InputGestureText() const override { return ""; }
  bool IsEnabled() const override { return true; }
  bool IsCheckable() const override { return false; }
  bool IsChecked() const override { return false; }
  bool HasItems() const override { return false; }
  // Matches HasItems: a leaf has no source of children.
  std::shared_ptr<IMenueQuelle> Unterpunkte() const override { return nullptr; }
  void Betaetige(bool) override {}

 private:
  std::string text_;
};

// Creates a fresh point on each request, so nobody may rely on getting the same object twice.
class Menuequelle final : public IMenueQuelle {
 public:
  std::int32_t Anzahl() const override { return 2; }
  std::shared_ptr<IMenuePunkt> Punkt(std::int32_t i) const override {
    // "class" is needed here: inside this class the bare name Punkt finds the method and not the
    // type. The second text has its underscore before the c, so its access key is C.
    return std::make_shared<class Punkt>(i == 0 ? "_Verschieben" : "S_chliessen");
  }
};

// Serves as the application window in these tests; its public fields can be changed before
// opening.
class Testfenster final : public IAnwendungsfenster {
 public:
  void Show(IVelmorHost&) override {}
  std::shared_ptr<UIElement> Element() override { return Inhalt; }
  graphics::Size Wunschgroesse() const override { return Wunsch; }
  std::optional<std::string> Title() const override { return Titel; }
  bool ShowInTaskbar() const override { return Taskleiste; }
  std::shared_ptr<IMenueQuelle> Systemmenue() override { return std::make_shared<Menuequelle>(); }

  Ref<Testfeld> Inhalt = Neu<Testfeld>();
  // Unusable on purpose: the width lies above the limit and the height is no number. The opened
  // window has to come out as 100000 × 600.
  graphics::Size Wunsch{250000, kNaN};
  std::optional<std::string> Titel = "Werkzeuge";
  bool Taskleiste = false;
};

// Keeps the last options and the last window it created, so a test can reach the host side of a
// connection.
class Testhost final : public IVelmorHost {
 public:
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* o) override {
    if (!o)
      throw base::ArgumentNullFehler("optionen");
    // Fails before the fields below change, so Fenster still points to the window from the
    // previous call.
    if (Scheitern)
      throw base::UngueltigeOperationFehler("Kein Fenster mehr frei.");
    Optionen = *o;
    Fenster = std::make_shared<Aufzeichnungsfenster>(o->BegrenzteGroesse(), 1, Dienste);
    Fenster->Titel = o->Titel;
    // Set before the window is returned, because the binding that is meant to fail starts right
    // after that.
    Fenster->SystemmenueScheitert = SystemmenueScheitert;
    return Fenster;
  }
  SystemDarstellung LeseSystemDarstellung() override { return {}; }
  // Runs the start function at once and returns after it; there is no message loop.
  void Starte(std::function<void()> start) override { start(); }

  std::set<Fensterdienst> Dienste;
  bool Scheitern = false;
  bool SystemmenueScheitert = false;
  std::optional<FensterOptionen> Optionen;
  std::shared_ptr<Aufzeichnungsfenster> Fenster;
};

// Schreibt jedes Ereignis der Verbindung als eine Zeile.
struct Protokoll {
  // The handlers capture this, so a Protokoll must not be copied or moved while they are
  // subscribed.
  explicit Protokoll(FensterVerbindung& v) {
    abos.push_back(v.GroesseGeaendert().Abonniere(
        [this](double b, double h) { Zeilen.push_back("Groesse " + Zahl(b) + " " + Zahl(h)); }));
    abos.push_back(v.ZustandGeaendert().Abonniere(
        [this](WindowState z) { Zeilen.push_back("Zustand " + std::to_string(static_cast<int>(z))); }));
    abos.push_back(
        v.AktivGeaendert().Abonniere([this](bool a) { Zeilen.push_back(a ? "Aktiv" : "Inaktiv"); }));
    abos.push_back(v.SchliessenAngefragt().Abonniere([this](CancelEventArgs& a) {
      Zeilen.push_back("Anfrage");
      // Overwrites the value both ways; the test chooses through Abbrechen whether the window may
      // close.
      a.Cancel = Abbrechen;
    }));
    abos.push_back(v.Geschlossen().Abonniere([this] { Zeilen.push_back("Geschlossen"); }));
    abos.push_back(v.LageGeaendert().Abonniere(
        [this](double x, double y) { Zeilen.push_back("Lage " + Zahl(x) + " " + Zahl(y)); }));
  }
  // Cuts off the fraction, so 300.0 is written as "300". The value has to be finite and fit an
  // int.
  static std::string Zahl(double w) { return std::to_string(static_cast<int>(w)); }
  // Hands out the lines and leaves an empty list, so the next check sees just what has come since.
  std::vector<std::string> Nimm() { return std::exchange(Zeilen, {}); }

  std::vector<std::string> Zeilen;
  bool Abbrechen = false;
  // Declared last and therefore destroyed first, while the lines the handlers write to still
  // exist.
  std::vector<base::Abonnement> abos;
};

TEST(FensterVerbindung, OeffnetMitDenWuenschenDesFensters) {
  Testhost host;
  auto fenster = std::make_shared<Testfenster>();
  // A null host and a null window are each refused, before a host window is created.
  EXPECT_THROW(FensterVerbindung::Oeffne(nullptr, fenster), base::ArgumentNullFehler);
  EXPECT_THROW(FensterVerbindung::Oeffne(&host, nullptr), base::ArgumentNullFehler);

  auto v = FensterVerbindung::Oeffne(&host, fenster);
  ASSERT_TRUE(host.Optionen);
  EXPECT_EQ(host.Optionen->Titel, "Werkzeuge");
  EXPECT_FALSE(host.Optionen->ImTaskleiste);
  EXPECT_EQ(v->Fenster(), host.Fenster);
  EXPECT_EQ(v->Fenster()->Groesse(), (graphics::Size{100000, 600}));
  EXPECT_EQ(fenster->Inhalt->VisualParent(), v->Bindung()->Fensterwurzel());
  EXPECT_TRUE(host.Fenster->Angefordert());  // das erste Bild
  // Closing frees the content. Without this the element would still hang in the first window when
  // the same application window is opened again below.
  host.Fenster->Dispose();
  EXPECT_EQ(fenster->Inhalt->VisualParent(), nullptr);

  host.Scheitern = true;
  // The error of the host reaches the caller unchanged.
  EXPECT_THROW(FensterVerbindung::Oeffne(&host, fenster), base::UngueltigeOperationFehler);
}

TEST(FensterVerbindung, JedeAenderungZuIhremEreignis) {
  Testhost host;
  host.Dienste = {Fensterdienst::Lage};
  auto fenster = std::make_shared<Testfenster>();
  auto v = FensterVerbindung::Oeffne(&host, fenster);
  Protokoll p(*v);
  auto& f = *host.Fenster;
  // Changes the size silently: the log stays empty until Groesse is reported. The scale of 2 shows
  // that the event carries units, 300 × 200, and not pixels.
  f.SetzeGroesseUndSkalierung({300, 200}, 2);

  struct Fall {
    FensterAenderungsArt Art;
    std::vector<std::string> Erwartet;
  };
  // The digit after "Zustand" is the number of the WindowState: 0 restored, 1 minimised, 2
  // maximised, 3 full screen. Kinds with an empty list must not reach any of the logged events.
  const Fall faelle[] = {
      {FensterAenderungsArt::Maximiert, {"Zustand 2"}},
      {FensterAenderungsArt::Groesse, {"Groesse 300 200"}},
      {FensterAenderungsArt::Minimiert, {"Zustand 1"}},
      {FensterAenderungsArt::Wiederhergestellt, {"Zustand 0"}},
      {FensterAenderungsArt::Vollbild, {"Zustand 3"}},
      {FensterAenderungsArt::Aktiviert, {"Aktiv"}},
      {FensterAenderungsArt::Deaktiviert, {"Inaktiv"}},
      {FensterAenderungsArt::Lage, {}},  // Lage noch unbekannt
      {FensterAenderungsArt::Skalierung, {}},
      {FensterAenderungsArt::Einzuege, {}},
      {FensterAenderungsArt::Verborgen, {}},
      {FensterAenderungsArt::Sichtbar, {}},
      {FensterAenderungsArt::Speicherknapp, {}},
  };
  for (const auto& fall : faelle) {
    f.Melde(fall.Art);
    EXPECT_EQ(p.Nimm(), fall.Erwartet) << Name(fall.Art);
  }
  // The same message that was silent in the table now raises the event, because the host window
  // knows its position.
  f.Position = graphics::Point{12, 34};
  f.Melde(FensterAenderungsArt::Lage);
  EXPECT_EQ(p.Nimm(), std::vector<std::string>{"Lage 12 34"});
  f.Dispose();
}

TEST(FensterVerbindung, SchliessenMitUndOhneAbbruch) {
  Testhost host;
  auto fenster = std::make_shared<Testfenster>();
  auto v = FensterVerbindung::Oeffne(&host, fenster);
  Protokoll p(*v);
  auto& f = *host.Fenster;

  p.Abbrechen = true;
  // The refusal travels back to the host: Schliesse returns false, and window, connection and
  // binding all stay in use.
  EXPECT_FALSE(f.Schliesse());
  EXPECT_EQ(p.Nimm(), std::vector<std::string>{"Anfrage"});
  EXPECT_FALSE(f.Zu());
  EXPECT_TRUE(v->Offen());
  EXPECT_FALSE(v->Bindung()->Verworfen());

  p.Abbrechen = false;
  EXPECT_TRUE(f.Schliesse());
  // The question comes before the closing, and each is raised once.
  EXPECT_EQ(p.Nimm(), (std::vector<std::string>{"Anfrage", "Geschlossen"}));
  EXPECT_FALSE(v->Offen());
  EXPECT_TRUE(v->Bindung()->Verworfen());
  EXPECT_EQ(fenster->Inhalt->VisualParent(), nullptr);

  // Danach erreicht nichts mehr die Verbindung.
  f.Melde(FensterAenderungsArt::Groesse);
  f.Melde(FensterAenderungsArt::Aktiviert);
  f.Melde(FensterAenderungsArt::Geschlossen);
  // A second close neither asks again nor reports the end again.
  f.Schliesse();
  EXPECT_TRUE(p.Nimm().empty());
  // The connection has also dropped its subscriptions on the host window, so the silence does not
  // rest on a mere flag.
  EXPECT_FALSE(f.Geaendert().HatAbonnenten());
  EXPECT_FALSE(f.SchliessenAngefragt().HatAbonnenten());
}

TEST(FensterVerbindung, LageUndBesitzer) {
  Testhost ohne;
  auto fenster = std::make_shared<Testfenster>();
  auto v = FensterVerbindung::Oeffne(&ohne, fenster);
  EXPECT_EQ(v->Lage(), std::nullopt);
  // Without the position service the call must pass without effect or exception.
  v->SetzeLage(1, 2);  // der Host kennt keine Lage
  ohne.Fenster->Dispose();

  Testhost mit;
  mit.Dienste = {Fensterdienst::Lage};
  auto zweites = std::make_shared<Testfenster>();
  auto w = FensterVerbindung::Oeffne(&mit, zweites);
  auto& f = *mit.Fenster;
  w->SetzeLage(1, 2);  // Lage noch unbekannt
  // The window offers the service but has no position yet, so the wish is not passed on.
  EXPECT_TRUE(f.Verschoben.empty());
  f.Position = graphics::Point{0, 0};
  // One coordinate that is NaN or infinite is enough to discard the whole move, even though the
  // other is usable.
  w->SetzeLage(kNaN, 2);
  w->SetzeLage(1, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(f.Verschoben.empty());
  w->SetzeLage(5, 6);
  EXPECT_EQ(w->Lage(), (graphics::Point{5, 6}));

  Testhost dritter;
  auto besitzer = FensterVerbindung::Oeffne(&dritter, std::make_shared<Testfenster>());
  // Takes a connection but hands the host window behind it to the host; null clears the owner
  // again.
  w->SetzeBesitzer(besitzer.get());
  EXPECT_EQ(f.Besitzer, dritter.Fenster);
  w->SetzeBesitzer(nullptr);
  EXPECT_EQ(f.Besitzer, nullptr);
  dritter.Fenster->Dispose();
  f.Dispose();
}

TEST(FensterVerbindung, SystemmenueUndScheiternderBau) {
  Testhost host;
  host.Dienste = {Fensterdienst::Systemmenue};
  auto fenster = std::make_shared<Testfenster>();
  auto v = FensterVerbindung::Oeffne(&host, fenster);
  auto& f = *host.Fenster;
  // Checked first, because calling an empty std::function would throw.
  ASSERT_TRUE(f.Systemmenuequelle);
  const auto eintraege = f.Systemmenuequelle();
  ASSERT_EQ(eintraege.size(), 2u);
  EXPECT_EQ(eintraege[0].Text, "Verschieben");
  // The key of "S_chliessen" shows that the points went through the same splitting as other native
  // menus.
  EXPECT_EQ(eintraege[1].Zugriffstaste, u'C');
  f.Dispose();
  // The callback is taken out on disposal, so the host cannot ask a window that is gone.
  EXPECT_FALSE(f.Systemmenuequelle);

  // Scheitert das Binden, verwirft Oeffne das neue Host-Fenster, und der Inhalt ist frei.
  host.SystemmenueScheitert = true;
  auto zweites = std::make_shared<Testfenster>();
  EXPECT_THROW(FensterVerbindung::Oeffne(&host, zweites), base::UngueltigeOperationFehler);
  // host.Fenster is already the second window here: the host stored it before the binding failed.
  EXPECT_TRUE(host.Fenster->Zu());
  EXPECT_EQ(zweites->Inhalt->VisualParent(), nullptr);
  EXPECT_FALSE(host.Fenster->BildTakt().HatAbonnenten());
}

}  // namespace
}  // namespace velmor::ui
