// Ziehen und Ablegen zwischen Programmen auf einem eigenen Xvfb. Das andere Programm ist eine
// Gegenstelle in python-xlib (Debians /usr/bin/python3), als Quelle, als Ziel und als Dritter; den
// Zeiger bewegt xdotool über XTEST, so dass das Fenster echte Bewegungen und Knöpfe sieht.

#include "ui/hosts/linux/x11/XdndFenster.h"
#include "base/tests/Orte.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ui/core/DragDrop.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/X11Testbasis.h"
#include "ui/hosts/linux/x11/tests/XdndGegenstelle.h"


namespace velmor::ui {
namespace {

namespace fs = std::filesystem;
using D = DragDropEffects;

// Ein Fenster mit einem Eingabebaum darunter: C (rechts oben) nimmt Ablagen mit der Wirkung
// annahme an, soweit die Quelle sie erlaubt.
struct Ablagefenster {
  std::shared_ptr<X11Fenster> F;
  test::Eingabebaum Baum;
  D Annahme = D::Copy | D::Move;
  std::vector<EingabeEreignis> Ablagen;
  std::vector<Ref<DataObject>> Abgelegt;
  base::Abonnement Abo;

  explicit Ablagefenster(X11Verbindung& v) {
    FensterOptionen o;
    o.Breite = 200;
    o.Hoehe = 200;
    F = std::dynamic_pointer_cast<X11Fenster>(v.ErzeugeFenster(&o));
    F->SetzeEingabeverwaltung(&Baum.V);
    test::NimmAblagen(*Baum.C, Annahme, Abgelegt);
    Abo = F->Eingabe().Abonniere([this](EingabeEreignis& e) {
      if (e.Art >= EingabeArt::AblageDarueber)
        Ablagen.push_back(e);
      Baum.V.Verarbeite(e);
    });
    F->Zeige();
  }
  ~Ablagefenster() { F->SetzeEingabeverwaltung(nullptr); }
};

class XdndTest : public test::X11Testbasis {
 protected:
  void SetUp() override {
    X11Testbasis::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!test::PythonXlibVorhanden())
      GTEST_SKIP() << "python3-xlib fehlt";
    if (std::system("command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "xdotool fehlt";
    gegen_ = std::make_unique<test::XdndGegenstelle>();
    ASSERT_TRUE(Warte("bereit"));
    ablage_ = std::make_unique<Ablagefenster>(*verbindung_);
    Runde();
  }
  void TearDown() override {
    ablage_.reset();
    gegen_.reset();
    X11Testbasis::TearDown();
  }

  void Runde() {
    X11::Sync(verbindung_->Anzeige(), False);
    verbindung_->Bereit(true, 0);
  }
  // Lässt die Verbindung laufen, bis die Gegenstelle eine Zeile mit praefix schreibt.
  std::optional<std::string> Warte(std::string_view praefix, int ms = 5000) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < ende) {
      if (auto z = gegen_->Nimm(praefix))
        return z;
      if (verbindung_)
        Runde();
      gegen_->Lies(10);
    }
    return gegen_->Nimm(praefix);
  }
  template <class F>
  bool WarteBis(F bedingung, int ms = 5000) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!bedingung() && std::chrono::steady_clock::now() < ende) {
      Runde();
      gegen_->Lies(10);
    }
    return bedingung();
  }
  // Bis die Quelle ein Ziel hat und den Status auf ihre letzte Position.
  bool StatusDa() {
    const auto& x = ablage_->F->XdndSeite();
    return WarteBis([&] { return x.HinausZiel() != 0 && !x.WartetAufStatus(); });
  }
  static void Xdotool(const std::string& argumente) {
    ASSERT_EQ(std::system(("xdotool " + argumente).c_str()), 0) << argumente;
  }
  Window Id(const std::optional<std::string>& zeile) {
    return zeile ? std::stoul(zeile->substr(zeile->find(' ') + 1)) : 0;
  }
  // Ein Ziehen mit der linken Taste von (50, 50) im Fenster der Ablage nach (x, y) und Loslassen,
  // sobald das Ziel geantwortet hat; gibt die Aufgabe des Ziehens.
  base::Aufgabe<D> Ziehe(const Ref<DataObject>& daten, D erlaubt, int x, int y) {
    Xdotool("mousemove 50 50 mousedown 1");
    Runde();
    auto aufgabe = ablage_->F->ZieheHinausAsync(daten, erlaubt);
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_TRUE(StatusDa());
    Xdotool("mouseup 1");
    EXPECT_TRUE(WarteBis([&] { return aufgabe.IstFertig(); }, 8000));
    return aufgabe;
  }
  static Ref<DataObject> Text(std::string_view t) {
    auto d = std::make_shared<DataObject>();
    d->SetText(t);
    return d;
  }

  std::unique_ptr<test::XdndGegenstelle> gegen_;
  std::unique_ptr<Ablagefenster> ablage_;
};

TEST_F(XdndTest, ZielLiestVierTypenUndAntwortetMitDerAngenommenenWirkung) {
  gegen_->Sende("quelle text/html text/plain image/png text/uri-list");
  ASSERT_TRUE(Warte("quelle"));
  const std::string f = std::to_string(ablage_->F->FensterId());
  // Eine Quelle unter Fassung 3 spricht ein anderes Protokoll.
  gegen_->Sende("enter " + f + " 2");
  gegen_->Sende("position " + f + " 150 50 copy");
  EXPECT_FALSE(Warte("status", 300));
  EXPECT_TRUE(ablage_->Ablagen.empty());

  gegen_->Sende("enter " + f);
  gegen_->Sende("position " + f + " 150 50 ask");
  // Erst fragen, dann erlauben: Ask wird als Kopieren angeboten.
  EXPECT_EQ(Warte("status"), "status 1 XdndActionCopy");
  ASSERT_EQ(ablage_->Ablagen.size(), 1u);
  const auto& darueber = ablage_->Ablagen[0];
  EXPECT_EQ(darueber.Art, EingabeArt::AblageDarueber);
  EXPECT_EQ(darueber.Erlaubt, D::Copy);
  EXPECT_EQ(darueber.Position, (graphics::Point{150, 50}));
  // Die Dateiliste kam aus der XdndTypeList (sie ist der vierte Typ), dazu die beste andere Form.
  ASSERT_TRUE(darueber.Daten);
  EXPECT_EQ(darueber.Daten->GetFiles(), (std::vector<std::string>{"/tmp/a b"}));
  EXPECT_EQ(darueber.Daten->GetText(), "schlicht");
  EXPECT_EQ(gegen_->Zaehle("anfrage"), 2u);

  gegen_->Sende("position " + f + " 160 60 ask");
  EXPECT_EQ(Warte("status"), "status 1 XdndActionCopy");
  EXPECT_EQ(gegen_->Zaehle("anfrage"), 2u);  // einmal je Besuch
  ASSERT_EQ(ablage_->Ablagen.size(), 2u);
  EXPECT_EQ(ablage_->Ablagen[1].Daten, nullptr);
  EXPECT_EQ(ablage_->Ablagen[1].Position, (graphics::Point{160, 60}));

  gegen_->Sende("drop " + f);
  EXPECT_EQ(Warte("finished"), "finished 1 XdndActionCopy");
  ASSERT_EQ(ablage_->Abgelegt.size(), 1u);
  EXPECT_EQ(ablage_->Abgelegt[0]->GetText(), "schlicht");
  EXPECT_EQ(ablage_->Ablagen.back().Art, EingabeArt::AblageAbgelegt);

  // Ein neuer Besuch holt neu. Wer Kopieren und Verschieben annimmt, antwortet einer Quelle, die
  // verschieben will, mit Verschieben; über A nimmt niemand an, und Verlassen kommt ohne Daten.
  gegen_->Sende("enter " + f);
  gegen_->Sende("position " + f + " 150 50 move");
  EXPECT_EQ(Warte("status"), "status 1 XdndActionMove");
  EXPECT_EQ(ablage_->Ablagen.back().Erlaubt, D::Copy | D::Move);
  EXPECT_EQ(gegen_->Zaehle("anfrage"), 4u);
  gegen_->Sende("position " + f + " 20 150 move");
  EXPECT_EQ(Warte("status"), "status 0 None");
  gegen_->Sende("leave " + f);
  EXPECT_TRUE(WarteBis([&] { return ablage_->Ablagen.back().Art == EingabeArt::AblageVerlassen; }));
  EXPECT_EQ(ablage_->Ablagen.back().Daten, nullptr);
}

TEST_F(XdndTest, QuelleGibtTextAnEinFremdesZiel) {
  gegen_->Sende("ziel 300 0 100 100 copy text/plain;charset=utf-8");
  ASSERT_TRUE(Warte("ziel"));
  auto aufgabe = Ziehe(Text("Grüße aus Velmor"), D::Copy | D::Move, 350, 50);
  EXPECT_EQ(Warte("enter"), "enter 5 0 text/plain;charset=utf-8 UTF8_STRING text/plain");
  EXPECT_EQ(Warte("position"), "position 350 50 XdndActionMove");
  EXPECT_EQ(Warte("daten"), "daten text/plain;charset=utf-8 Grüße aus Velmor");
  ASSERT_TRUE(aufgabe.IstFertig());
  EXPECT_EQ(aufgabe.Ergebnis(), D::Copy);
  // Nach dem Ende beantwortet die Quelle keine Anfrage mehr.
  gegen_->Sende("frage");
  EXPECT_EQ(Warte("gefragt"), "gefragt -");
}

TEST_F(XdndTest, ZielUnterFassung3ZaehltNichtDieSucheGehtTiefer) {
  gegen_->Sende("verschachtelt 300 0 100 100");
  const Window innen = Id(Warte("ziel"));
  ASSERT_NE(innen, 0u);
  auto aufgabe = Ziehe(Text("tief"), D::Copy, 350, 50);
  EXPECT_EQ(Warte("daten"), "daten text/plain tief");
  EXPECT_EQ(aufgabe.Ergebnis(), D::Copy);
}

TEST_F(XdndTest, EscapeBrichtAbUndBewegungenWartenAufDenStatus) {
  gegen_->Sende("ziel 300 0 100 100 copy -");
  ASSERT_TRUE(Warte("ziel"));
  auto aufgabe = ablage_->F->ZieheHinausAsync(Text("x"), D::Copy);
  // Vier Bewegungen liegen an, bevor die Verbindung eine sieht: die erste geht hinaus, die
  // übrigen warten auf ihren Status, und nur die neueste bleibt.
  const Window f = ablage_->F->FensterId();
  for (int i = 1; i <= 4; ++i) {
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.window = f;
    e.xmotion.root = X11::RootWindow(peer_, 0);
    e.xmotion.x_root = 300 + 10 * i;
    e.xmotion.y_root = 10 * i;
    e.xmotion.same_screen = True;
    X11::SendEvent(peer_, f, False, PointerMotionMask, &e);
  }
  X11::Sync(peer_, False);
  // Die Antwort auf die erste kann schon in derselben Runde kommen; dann geht die neueste gleich.
  EXPECT_TRUE(WarteBis([&] { return ablage_->F->XdndSeite().GesendetePositionen() == 2; }));
  EXPECT_TRUE(StatusDa());
  EXPECT_TRUE(Warte("position 310 10 XdndActionCopy"));
  EXPECT_TRUE(Warte("position 340 40"));
  EXPECT_EQ(gegen_->Zaehle("position"), 2u);

  Xdotool("key --window " + std::to_string(f) + " Escape 2>/dev/null");
  EXPECT_TRUE(Warte("leave"));
  ASSERT_TRUE(aufgabe.IstFertig());
  EXPECT_EQ(aufgabe.Ergebnis(), D::None);
}

TEST_F(XdndTest, AbwurfOhneFertigEndetMitNone) {
  gegen_->Sende("ziel 300 0 100 100 nie");
  ASSERT_TRUE(Warte("ziel"));
  auto aufgabe = Ziehe(Text("x"), D::Copy | D::Move, 350, 50);
  EXPECT_TRUE(Warte("drop"));
  // Das Ziel nahm Kopieren an, meldete aber nie, dass etwas ankam.
  ASSERT_TRUE(aufgabe.IstFertig());
  EXPECT_EQ(aufgabe.Ergebnis(), D::None);
}

class XdndDirektTest : public XdndTest {
 protected:
  void SetUp() override {
    XdndTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    std::string muster = (fs::temp_directory_path() / "velmor-xds-XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner_ = muster;
  }
  void TearDown() override {
    if (!ordner_.empty())
      fs::remove_all(ordner_);
    XdndTest::TearDown();
  }
  static Ref<DataObject> Notiz() {
    auto d = std::make_shared<DataObject>();
    d->SetVersprechen({{"notiz.txt", [](std::int32_t fd) { ASSERT_EQ(write(fd, "Inhalt", 6), 6); }}});
    return d;
  }
  static std::string Lies(const fs::path& p) {
    std::ifstream d(p);
    return std::string(std::istreambuf_iterator<char>(d), {});
  }
  std::string ordner_;
};

TEST_F(XdndDirektTest, SpeichertNurInEinenOrdnerDiesesRechners) {
  std::string rechner = Xdnd::Rechnername();
  std::transform(rechner.begin(), rechner.end(), rechner.begin(), ::toupper);
  fs::create_directory(fs::path(ordner_) / "vorhanden");
  std::ofstream(fs::path(ordner_) / "vorhanden" / "notiz.txt") << "alt";
  struct Fall {
    std::string unterordner, rechner;
    char antwort;
  } const faelle[] = {
      {"leer", "", 'S'},      {"lokal", "LocalHost", 'S'},
      {"name", rechner, 'S'}, {"fremd", "anderer.example", 'F'},
      {"vorhanden", "", 'F'}, {"fehlt", "", 'F'},
  };
  int y = 0;
  for (const auto& f : faelle) {
    const fs::path ziel = fs::path(ordner_) / f.unterordner;
    if (f.unterordner != "fehlt" && !fs::exists(ziel))
      fs::create_directory(ziel);
    // Jedes Ziel liegt über dem vorigen.
    gegen_->Sende("ziel 300 " + std::to_string(y) + " 100 100 direkt - file://" + f.rechner + ziel.string() +
                  "/notiz.txt");
    ASSERT_TRUE(Warte("ziel"));
    auto aufgabe = Ziehe(Notiz(), D::Copy, 350, y + 50);
    EXPECT_EQ(Warte("enter"), "enter 5 0 XdndDirectSave0") << f.unterordner;
    EXPECT_EQ(Warte("direkt"), std::string("direkt ") + f.antwort) << f.unterordner;
    ASSERT_TRUE(aufgabe.IstFertig());
    EXPECT_EQ(aufgabe.Ergebnis(), f.antwort == 'S' ? D::Copy : D::None) << f.unterordner;
    if (f.antwort == 'S') {
      EXPECT_TRUE(WarteBis([&] { return Lies(ziel / "notiz.txt") == "Inhalt"; })) << f.unterordner;
    } else if (f.unterordner != "vorhanden") {
      EXPECT_FALSE(fs::exists(ziel / "notiz.txt")) << f.unterordner;
    }
    y += 10;
  }
  EXPECT_EQ(Lies(fs::path(ordner_) / "vorhanden" / "notiz.txt"), "alt");
}

TEST_F(XdndDirektTest, FremdeAdresseUndFremderAnfragerZaehlenNicht) {
  const std::string f = std::to_string(ablage_->F->FensterId());
  // Ein Dritter schreibt einen Ordner in die Eigenschaft, bevor abgeworfen wird; das Ziel schreibt nichts.
  gegen_->Sende("ziel 300 0 100 100 direkt -");
  ASSERT_TRUE(Warte("ziel"));
  Xdotool("mousemove 50 50 mousedown 1");
  Runde();
  auto aufgabe = ablage_->F->ZieheHinausAsync(Notiz(), D::Copy);
  gegen_->Sende("schreibe " + f + " XdndDirectSave0 file://" + ordner_ + "/notiz.txt");
  ASSERT_TRUE(Warte("geschrieben"));
  // Vor dem Abwurf antwortet die Quelle auf die Direktablage niemandem.
  gegen_->Sende("frage");
  EXPECT_EQ(Warte("gefragt"), "gefragt -");
  Xdotool("mousemove 350 50");
  ASSERT_TRUE(Warte("position"));
  EXPECT_TRUE(StatusDa());
  Xdotool("mouseup 1");
  EXPECT_EQ(Warte("direkt"), "direkt F");
  EXPECT_TRUE(WarteBis([&] { return aufgabe.IstFertig(); }));
  EXPECT_FALSE(fs::exists(fs::path(ordner_) / "notiz.txt"));

  // Fragt beim Abwurf zuerst ein anderes Fenster, bekommt es nichts; das Ziel danach schon.
  gegen_->Sende("ziel 300 0 100 100 dritter - file://" + ordner_ + "/notiz.txt");
  ASSERT_TRUE(Warte("ziel"));
  auto zweite = Ziehe(Notiz(), D::Copy, 350, 50);
  EXPECT_EQ(Warte("dritter"), "dritter -");
  EXPECT_EQ(Warte("direkt"), "direkt S");
  EXPECT_EQ(zweite.Ergebnis(), D::Copy);
  EXPECT_TRUE(WarteBis([&] { return Lies(fs::path(ordner_) / "notiz.txt") == "Inhalt"; }));
}

TEST_F(XdndTest, ZwischenFensternDiesesProzessesGehtDasDatenobjektSelbst) {
  Ablagefenster zweites(*verbindung_);
  zweites.F->SetzeLage(300, 0);
  Runde();
  auto daten = Text("eigen");
  // Ein Format, das keine Umwandlung überlebte.
  daten->SetData("Velmor.Eigen", std::string("nur hier"));
  Xdotool("mousemove 50 50 mousedown 1");
  Runde();
  auto aufgabe = ablage_->F->ZieheHinausAsync(daten, D::Copy | D::Move);
  Xdotool("mousemove 450 50");
  ASSERT_TRUE(WarteBis([&] { return !zweites.Ablagen.empty(); }));
  EXPECT_EQ(zweites.Ablagen[0].Daten, daten);
  EXPECT_EQ(zweites.Ablagen[0].Position, (graphics::Point{150, 50}));
  EXPECT_TRUE(StatusDa());
  Xdotool("mouseup 1");
  ASSERT_TRUE(WarteBis([&] { return aufgabe.IstFertig(); }));
  EXPECT_EQ(aufgabe.Ergebnis(), D::Move);
  ASSERT_EQ(zweites.Abgelegt.size(), 1u);
  EXPECT_EQ(zweites.Abgelegt[0], daten);
  EXPECT_EQ(gegen_->Zaehle("anfrage"), 0u);
}

TEST_F(XdndTest, ZweitesZiehenUndFehlendeDatenScheitern) {
  EXPECT_THROW(ablage_->F->ZieheHinausAsync(nullptr, D::Copy), base::ArgumentNullFehler);
  auto aufgabe = ablage_->F->ZieheHinausAsync(Text("a"), D::Copy);
  EXPECT_THROW(ablage_->F->ZieheHinausAsync(Text("b"), D::Copy), base::UngueltigeOperationFehler);
  ablage_->F->Dispose();
  ASSERT_TRUE(aufgabe.IstFertig());
  EXPECT_EQ(aufgabe.Ergebnis(), D::None);
  EXPECT_FALSE(ablage_->F->KannZiehen());
  const auto danach = ablage_->F->ZieheHinausAsync(Text("c"), D::Copy);
  ASSERT_TRUE(danach.IstFertig());
  EXPECT_EQ(danach.Ergebnis(), D::None);
}

}  // namespace
}  // namespace velmor::ui
