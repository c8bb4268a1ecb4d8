// Das Fenster auf dem Headless-Host: das Aushandeln des Schliessens als Protokolle der Ereignisse,
// Fehler der Handler, Meldungen des Hosts ohne Echo, Lage, Besitzerketten und FensterVon.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Knopfnaht.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using A = FensterAenderungsArt;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Schreibt Closing und Closed mehrerer Fenster in eine Zeile; jedes Fenster hat einen Namen und
// kann ablehnen oder scheitern.
struct Protokoll {
  std::vector<std::string> Zeilen;
  std::vector<base::Abonnement> abos;

  Ref<Window> Neues(const std::string& name, bool* ablehnen = nullptr, bool* closingScheitert = nullptr,
                    bool* closedScheitert = nullptr) {
    auto w = Neu<Window>();
    w->SetTitle(name);
    abos.push_back(w->Closing().Abonniere([=, this](Window&, CancelEventArgs& a) {
      Zeilen.push_back(name + ".Closing");
      if (closingScheitert && *closingScheitert)
        throw std::runtime_error(name + " scheitert beim Fragen");
      if (ablehnen && *ablehnen)
        a.Cancel = true;
    }));
    abos.push_back(w->Closed().Abonniere([=, this](Window& f, EventArgs&) {
      Zeilen.push_back(name + ".Closed");
      EXPECT_TRUE(f.IstGeschlossen());
      if (closedScheitert && *closedScheitert)
        throw std::runtime_error(name + " scheitert am Ende");
    }));
    return w;
  }
  std::vector<std::string> Nimm() { return std::exchange(Zeilen, {}); }
};

using Zeilen = std::vector<std::string>;

TEST(Window, SchliessenAlsProtokoll) {
  HeadlessHost host;
  Protokoll p;

  // Nie gezeigt: fragt, endet sofort; ein zweites Close tut nichts und sagt true.
  auto w = p.Neues("W");
  EXPECT_TRUE(w->Close());
  EXPECT_EQ(p.Nimm(), (Zeilen{"W.Closing", "W.Closed"}));
  EXPECT_TRUE(w->Close());
  EXPECT_TRUE(p.Nimm().empty());
  EXPECT_THROW(w->Show(&host), base::UngueltigeOperationFehler);
  EXPECT_TRUE(host.Fenster().empty());

  // Gezeigt; ein Handler lehnt ab, dann nicht mehr. Close verwirft das Host-Fenster, dessen
  // Meldung das Fenster beendet.
  bool ablehnen = true;
  auto g = p.Neues("G", &ablehnen);
  g->Show(&host);
  ASSERT_EQ(host.Fenster().size(), 1u);
  const auto hf = host.Fenster()[0];
  EXPECT_TRUE(hf->Gezeigt);
  EXPECT_FALSE(g->Close());
  EXPECT_FALSE(hf->FrageSchliessen());
  EXPECT_EQ(p.Nimm(), (Zeilen{"G.Closing", "G.Closing"}));
  EXPECT_TRUE(g->IstGezeigt());
  ablehnen = false;
  EXPECT_TRUE(hf->FrageSchliessen());
  EXPECT_EQ(p.Nimm(), (Zeilen{"G.Closing", "G.Closed"}));
  EXPECT_TRUE(g->IstGeschlossen());
  EXPECT_FALSE(g->IstGezeigt());
  EXPECT_TRUE(host.Fenster().empty());

  // Close im eigenen Closing bekommt false; die Frage aussen entscheidet.
  auto n = p.Neues("N");
  bool innen = true;
  auto abo = n->Closing().Abonniere([&](Window& f, CancelEventArgs&) {
    innen = f.Close();
    CancelEventArgs a;
    f.VomHostSchliessen(a);
    EXPECT_TRUE(a.Cancel);
  });
  n->Show(&host);
  EXPECT_TRUE(n->Close());
  EXPECT_FALSE(innen);
  EXPECT_EQ(p.Nimm(), (Zeilen{"N.Closing", "N.Closed"}));
}

TEST(Window, BesesseneFensterFragenUndEnden) {
  HeadlessHost host;
  struct Fall {
    const char* Name;
    bool ALehntAb;
    bool ZeigeB;
    bool Zu;
    Zeilen Erwartet;
  };
  const Fall faelle[] = {
      {"A lehnt ab", true, false, false, {"O.Closing", "A.Closing"}},
      {"alle zu, B ungezeigt",
       false,
       false,
       true,
       {"O.Closing", "A.Closing", "A.Closed", "B.Closed", "O.Closed"}},
      {"alle zu, B gezeigt",
       false,
       true,
       true,
       {"O.Closing", "A.Closing", "B.Closing", "A.Closed", "B.Closed", "O.Closed"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Protokoll p;
    bool ablehnen = f.ALehntAb;
    auto o = p.Neues("O");
    auto a = p.Neues("A", &ablehnen);
    auto b = p.Neues("B");
    a->SetOwner(o);
    b->SetOwner(o);
    a->Show(&host);
    if (f.ZeigeB)
      b->Show(&host);
    o->Show(&host);
    EXPECT_EQ(o->Close(), f.Zu);
    EXPECT_EQ(p.Nimm(), f.Erwartet);
    for (const auto& w : {o, a, b})
      EXPECT_EQ(w->IstGeschlossen(), f.Zu);
    EXPECT_EQ(o->OwnedWindows().empty(), f.Zu);
    // Das Ende nimmt die Fenster aus der Liste des Besitzers, Owner bleibt.
    EXPECT_EQ(a->Owner(), o);
    if (!f.Zu) {
      ablehnen = false;
      EXPECT_TRUE(o->Close());
    }
    EXPECT_TRUE(host.Fenster().empty());
  }
}

TEST(Window, FehlerDerHandlerLassenDasFensterGanzZuende) {
  HeadlessHost host;
  struct Fall {
    const char* Name;
    bool ClosingScheitert;
    bool ClosedScheitert;
    bool BesessenesScheitert;
    bool Behandelt;
    bool Wirft;
    bool Zu;
  };
  const Fall faelle[] = {
      {"Closing, behandelt: Ablehnung", true, false, false, true, false, false},
      {"Closing, unbehandelt", true, false, false, false, true, false},
      {"Closed, behandelt", false, true, false, true, false, true},
      {"Closed, unbehandelt", false, true, false, false, true, true},
      {"Ende des besessenen, behandelt", false, false, true, true, false, true},
      {"Ende des besessenen, unbehandelt", false, false, true, false, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fehlersenke senke(f.Behandelt);
    Protokoll p;
    bool closing = f.ClosingScheitert, closed = f.ClosedScheitert, besessen = f.BesessenesScheitert;
    auto o = p.Neues("O", nullptr, &closing, &closed);
    auto a = p.Neues("A", nullptr, nullptr, &besessen);
    auto b = p.Neues("B");
    a->SetOwner(o);
    b->SetOwner(o);
    a->Show(&host);
    o->Show(&host);
    if (f.Wirft)
      EXPECT_THROW(o->Close(), std::runtime_error);
    else
      EXPECT_EQ(o->Close(), f.Zu);
    // Jeder Fehler erreicht die Senke genau einmal.
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(o->IstGeschlossen(), f.Zu);
    if (f.Zu) {
      // Ganz zu: Verbindung fort, besessene zu, Closed trotzdem gemeldet.
      EXPECT_FALSE(o->IstGezeigt());
      EXPECT_TRUE(a->IstGeschlossen());
      EXPECT_TRUE(b->IstGeschlossen());
      EXPECT_TRUE(host.Fenster().empty());
      const Zeilen z = p.Nimm();
      EXPECT_EQ(z.back(), "O.Closed");
    } else {
      // Die Frage ist vorbei: ein späteres Close geht.
      closing = false;
      senke.Behandle(true);
      EXPECT_TRUE(o->Close());
      EXPECT_TRUE(host.Fenster().empty());
    }
  }
}

TEST(Window, EigenschaftenUndMeldungenDesHostsOhneEcho) {
  HeadlessHost host;
  auto w = Neu<Window>();
  EXPECT_FALSE(w->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(w->AutomationDaten().Rolle(), AutomationRolle::Fenster);
  EXPECT_EQ(w->Wunschgroesse(), (graphics::Size{800, 600}));
  w->SetWidth(1000);
  EXPECT_EQ(w->Wunschgroesse(), (graphics::Size{1000, 600}));
  w->SetTitle("Werkzeuge");
  EXPECT_EQ(w->AutomationDaten().Name(), "Werkzeuge");
  w->SetContent(std::string("Inhalt als Text"));
  EXPECT_EQ(w->AutomationDaten().Name(), "Werkzeuge");
  w->SetShowInTaskbar(false);
  w->SetWindowState(WindowState::Maximized);

  // Abgewiesene Werte lassen den alten stehen.
  EXPECT_THROW(w->SetWindowState(static_cast<WindowState>(4)), base::ArgumentFehler);
  for (double falsch : {std::numeric_limits<double>::infinity(), 1000001.0, -1000001.0}) {
    EXPECT_THROW(w->SetLeft(falsch), base::ArgumentFehler);
    EXPECT_TRUE(std::isnan(w->Left()));
  }
  EXPECT_EQ(w->WindowState(), WindowState::Maximized);

  w->Show(&host);
  const auto hf = host.Fenster().at(0);
  EXPECT_EQ(hf->Titel, "Werkzeuge");
  EXPECT_FALSE(hf->ImTaskleiste);
  EXPECT_EQ(hf->Groesse(), (graphics::Size{1000, 600}));
  EXPECT_EQ(hf->Zustand(), WindowState::Maximized);
  EXPECT_EQ(w->Host(), &host);
  EXPECT_TRUE(w->HatLage());

  std::vector<A> arten;
  auto abo = hf->Geaendert().Abonniere([&](FensterAenderung& a) { arten.push_back(a.Art); });

  // Der Benutzer zieht das Fenster gross: Width und Height folgen, zurück geht nichts.
  hf->SetzeGroesse(1200, 700);
  EXPECT_EQ(w->Width(), 1200);
  EXPECT_EQ(w->Height(), 700);
  EXPECT_EQ(arten, std::vector<A>{A::Groesse});
  // Ein späteres Width aus dem Code geht an den Host.
  w->SetWidth(900);
  EXPECT_EQ(hf->Groesse(), (graphics::Size{900, 700}));
  EXPECT_EQ(arten, (std::vector<A>{A::Groesse, A::Groesse}));
  w->ClearValue(FrameworkElement::HeightProperty, Vorrang::Lokal);
  EXPECT_EQ(hf->Groesse(), (graphics::Size{900, 600}));

  // Zustand und Aktivierung vom Host, Titel und Zustand aus dem Code.
  hf->Melde(A::Minimiert);
  EXPECT_EQ(w->WindowState(), WindowState::Minimized);
  hf->Melde(A::Aktiviert);
  EXPECT_TRUE(w->IsActive());
  EXPECT_THROW(w->SetValue(Window::IsActiveProperty, false), base::UngueltigeOperationFehler);
  arten.clear();
  w->SetWindowState(WindowState::Normal);
  EXPECT_EQ(hf->Zustand(), WindowState::Normal);
  EXPECT_EQ(arten, std::vector<A>{A::Wiederhergestellt});
  w->SetTitle("Ausgabe");
  EXPECT_EQ(hf->Titel, "Ausgabe");

  // Ein zweites Show aktiviert nur.
  hf->Melde(A::Deaktiviert);
  EXPECT_FALSE(w->IsActive());
  w->Show(&host);
  EXPECT_EQ(host.Fenster().size(), 1u);
  EXPECT_TRUE(w->IsActive());

  EXPECT_TRUE(w->Close());
  EXPECT_FALSE(w->IsActive());
  EXPECT_TRUE(hf->Geschlossen());
  // Nach dem Ende geht nichts mehr an das Host-Fenster.
  w->SetTitle("Später");
  EXPECT_EQ(hf->Titel, "Ausgabe");
}

TEST(Window, LageVomHostUndAusDemCode) {
  HeadlessHost host;
  auto w = Neu<Window>();
  std::int32_t gemeldet = 0;
  auto abo = w->LocationChanged().Abonniere([&](Window&, EventArgs&) { ++gemeldet; });
  // Beide gesetzt: vor dem Zeigen verschoben, danach die Lage des Hosts gelesen.
  w->SetLeft(30);
  w->SetTop(40);
  w->Show(&host);
  const auto hf = host.Fenster().at(0);
  EXPECT_EQ(hf->Lagewechsel, 1);
  EXPECT_EQ(*hf->Lage(), (graphics::Point{30, 40}));
  EXPECT_EQ(gemeldet, 1);

  struct Fall {
    const char* Name;
    double X, Y;
    double Left, Top;
    std::int32_t Meldungen;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Fall faelle[] = {
      {"geklemmt", 2000000, 10, 1000000, 10, 2},
      {"gleiche Meldung", 2000000, 10, 1000000, 10, 2},
      {"unendlich", inf, 5, 1000000, 10, 2},
      {"NaN", kNaN, 5, 1000000, 10, 2},
      {"negativ geklemmt", -3000000, -7, -1000000, -7, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    w->VomHostLage(f.X, f.Y);
    EXPECT_EQ(w->Left(), f.Left);
    EXPECT_EQ(w->Top(), f.Top);
    EXPECT_EQ(gemeldet, f.Meldungen);
  }
  // Eine Meldung verschiebt das Host-Fenster nicht zurück.
  EXPECT_EQ(hf->Lagewechsel, 1);

  // Aus dem Code: nur mit beiden Werten.
  hf->Verschiebe(5, 5);
  EXPECT_EQ(gemeldet, 4);
  w->SetTop(kNaN);
  w->SetLeft(100);
  EXPECT_EQ(hf->Lagewechsel, 1);
  w->SetTop(50);
  EXPECT_EQ(hf->Lagewechsel, 2);
  EXPECT_EQ(*hf->Lage(), (graphics::Point{100, 50}));
  EXPECT_EQ(gemeldet, 5);
  EXPECT_TRUE(w->Close());
}

// Eine Anwendung, deren Hauptfenster nur die Anbindung hält, die sie dem Start zurückgibt.
class Anwendung1 final : public VelmorAnwendung {
 public:
  void BeimStart(IVelmorHost&) override {}
  std::shared_ptr<IAnwendungsfenster> ErzeugeHauptfenster() override {
    auto w = Neu<Window>();
    w->SetTitle("Velmor Studio");
    Fenster = w;
    return w->Anwendungsfenster();
  }
  Schwach<Window> Fenster;
};

TEST(Window, HauptfensterEinerAnwendung) {
  HeadlessHost host;
  Anwendung1 anwendung;
  VelmorApp::Zeige(host, anwendung);
  // Gezeigt hält sich das Fenster selbst, bis es endet.
  const Ref<Window> w = anwendung.Fenster.lock();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->IstGezeigt());
  ASSERT_EQ(host.Fenster().size(), 1u);
  EXPECT_EQ(host.Fenster()[0]->Titel, "Velmor Studio");
  EXPECT_TRUE(host.Fenster()[0]->FrageSchliessen());
  EXPECT_TRUE(w->IstGeschlossen());
}

TEST(Window, ZeigenVerweigert) {
  HeadlessHost host;
  auto w = Neu<Window>();
  EXPECT_THROW(w->Show(nullptr), base::ArgumentNullFehler);
  auto rahmen = Neu<Border>();
  rahmen->SetChild(w);
  EXPECT_THROW(w->Show(&host), base::UngueltigeOperationFehler);
  EXPECT_TRUE(host.Fenster().empty());
  rahmen->SetChild(nullptr);
  w->Show(&host);
  EXPECT_EQ(host.Fenster().size(), 1u);
  EXPECT_TRUE(w->Close());
}

TEST(Window, BesitzerUndKetten) {
  HeadlessHost host;
  // Besitzer vor und nach den besessenen gezeigt: die Host-Fenster kennen ihren Besitzer.
  auto o = Neu<Window>(), vorher = Neu<Window>(), nachher = Neu<Window>();
  vorher->SetOwner(o);
  vorher->Show(&host);
  o->Show(&host);
  nachher->SetOwner(o);
  nachher->Show(&host);
  const auto hostfenster = [](const Ref<Window>& w) { return w->Verbindung()->Fenster(); };
  const auto vorherHost = std::static_pointer_cast<HeadlessFenster>(hostfenster(vorher));
  const auto nachherHost = std::static_pointer_cast<HeadlessFenster>(hostfenster(nachher));
  EXPECT_EQ(vorherHost->Besitzer, hostfenster(o));
  EXPECT_EQ(nachherHost->Besitzer, hostfenster(o));
  EXPECT_EQ(o->OwnedWindows(), (std::vector<Ref<Window>>{vorher, nachher}));
  // Ein neuer Besitzer, der nicht gezeigt ist, löst den Besitzer des Host-Fensters.
  auto frei = Neu<Window>();
  nachher->SetOwner(frei);
  EXPECT_EQ(nachherHost->Besitzer, nullptr);
  EXPECT_EQ(o->OwnedWindows(), (std::vector<Ref<Window>>{vorher}));
  EXPECT_EQ(frei->OwnedWindows(), (std::vector<Ref<Window>>{nachher}));
  nachher->SetOwner(nullptr);
  EXPECT_TRUE(frei->OwnedWindows().empty());
  EXPECT_TRUE(nachher->Close());

  // Selbst, Kreis, geschlossener Besitzer.
  EXPECT_THROW(o->SetOwner(o), base::UngueltigeOperationFehler);
  EXPECT_THROW(o->SetOwner(vorher), base::UngueltigeOperationFehler);
  auto zu = Neu<Window>();
  zu->Close();
  EXPECT_THROW(frei->SetOwner(zu), base::UngueltigeOperationFehler);
  EXPECT_EQ(frei->Owner(), nullptr);
  EXPECT_TRUE(o->Close());

  // Eine Kette aus 1024 Fenstern über einem ist erlaubt, aus 1025 nicht.
  std::vector<Ref<Window>> kette{Neu<Window>()};
  for (int i = 1; i < Window::kMaxBesitzerkette; ++i) {
    kette.push_back(Neu<Window>());
    kette.back()->SetOwner(kette[i - 1]);
  }
  auto unten = Neu<Window>();
  unten->SetOwner(kette.back());
  auto zuTief = Neu<Window>();
  try {
    zuTief->SetOwner(unten);
    ADD_FAILURE() << "erwartet: zu tief";
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Die Besitzerkette ist zu tief.");
  }
  // Der Kreis über 1025 Fenster meldet zuerst die Tiefe.
  try {
    kette.front()->SetOwner(unten);
    ADD_FAILURE() << "erwartet: zu tief";
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Die Besitzerkette ist zu tief.");
  }
  EXPECT_EQ(zuTief->Owner(), nullptr);
  // Besitzer halten ihre besessenen Fenster, nicht umgekehrt.
  Schwach<Window> oben = kette.front();
  kette.erase(kette.begin() + 1, kette.end());
  EXPECT_FALSE(oben.expired());
  std::weak_ptr<Window> zweites = kette.front()->OwnedWindows().at(0);
  kette.clear();
  EXPECT_TRUE(oben.expired());
  EXPECT_TRUE(zweites.expired());
  EXPECT_EQ(unten->Owner(), nullptr);
}

TEST(Window, FensterVonBis1024Elemente) {
  // Der Baum selbst endet bei 1024 Ebenen: das tiefste Element, das unter einem Fenster hängen
  // kann, liegt 1023 Ebenen darunter, und FensterVon findet es. Tiefer sucht FensterVon nur in
  // einem Baum ohne Fenster an der Spitze.
  auto w = Neu<Window>();
  Ref<Border> kette = Neu<Border>();
  w->SetContent(kette);
  w->Measure(100, 100);
  Ref<Border> blatt = kette;
  for (int i = 0; i < 1100; ++i) {
    auto neu = Neu<Border>();
    try {
      blatt->SetChild(neu);
    } catch (const base::ArgumentFehler&) {
      break;
    }
    blatt = neu;
  }
  std::vector<Visual*> weg;
  for (Ref<Visual> v = blatt; v; v = v->VisualParent())
    weg.push_back(v.get());
  ASSERT_EQ(weg.back(), w.get());
  ASSERT_EQ(weg.size(), 1024u);
  EXPECT_EQ(Window::FensterVon(blatt.get()), w);
  EXPECT_EQ(Window::FensterVon(w.get()), w);
  // Eine Kette aus 1024 Rahmen ohne Fenster: die Suche endet oben mit nichts.
  Ref<Border> frei = Neu<Border>();
  Ref<Border> unten = frei;
  for (int i = 1; i < 1023; ++i) {
    auto neu = Neu<Border>();
    unten->SetChild(neu);
    unten = neu;
  }
  EXPECT_EQ(Window::FensterVon(unten.get()), nullptr);
  EXPECT_EQ(Fensternaht::FensterVon(*kette), std::static_pointer_cast<VelmorObject>(w));
  EXPECT_EQ(Window::FensterVon(nullptr), nullptr);
  EXPECT_EQ(Window::FensterVon(Neu<Border>().get()), nullptr);
}

}  // namespace
}  // namespace velmor::ui
