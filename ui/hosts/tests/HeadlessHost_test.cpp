// Der Headless-Host und seine Fenster: der Lauf mit seinen Runden, dem Tray und dem Aufräumen nach
// Fehlern, was ein Fenster aufzeichnet und meldet, seine Dienste mit ihren Vorgaben, die nativen
// Ansichten und ein kleiner Baum, der über die Fensterbindung auf einem Headless-Fenster zeichnet.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSystemansicht.h"
#include "ui/hosts/tests/Ersatzklassen.h"
#include "ui/hosts/tests/Testfeld.h"

namespace velmor::ui {
namespace {

using graphics::Color;
using graphics::PixelRechteck;
using graphics::Rect;
using A = FensterAenderungsArt;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Zeichnet die Arten der Meldungen eines Fensters auf.
struct Meldungen {
  // The handler captures this, so a Meldungen object has to stay where it was built; a copied or
  // moved one would leave the handler writing into the old object.
  explicit Meldungen(HeadlessFenster& f)
      : abo(f.Geaendert().Abonniere([this](FensterAenderung& a) { Arten.push_back(a.Art); })) {}
  // Declared before abo so that the list exists before the subscription is made and outlives it on
  // destruction.
  std::vector<A> Arten;
  base::Abonnement abo;
};

// Opens a window of 800 by 600 unless told otherwise. The options live on the stack and are passed
// by address, so they end with this call.
std::shared_ptr<HeadlessFenster> Fenster(HeadlessHost& host, double b = 800, double h = 600) {
  FensterOptionen o{std::nullopt, b, h, true};
  return host.ErzeugeHeadlessFenster(&o);
}

TEST(HeadlessHost, StarteRundenTrayUndAufraeumen) {
  EXPECT_THROW(HeadlessHost().Starte(nullptr), base::ArgumentNullFehler);
  // Precondition for the checks below: with a dispatcher already on this thread, Starte would not
  // create and end its own, and the later comparison with nullptr would fail.
  ASSERT_EQ(Dispatcher::Aktuell(), nullptr);

  // Ohne Fenster und Arbeit: der Start und eine leere Runde.
  HeadlessHost host;
  std::shared_ptr<ITaskleistendienst> imLauf;
  // The tray service is read inside the start callback because the host's Taskleiste is registered
  // just for the run; afterwards the earlier value, here nullptr, is back.
  host.Starte([&] { imLauf = TrayIcon::Dienst(); });
  EXPECT_EQ(imLauf, std::static_pointer_cast<ITaskleistendienst>(host.Taskleiste()));
  EXPECT_EQ(TrayIcon::Dienst(), nullptr);
  EXPECT_EQ(Dispatcher::Aktuell(), nullptr);  // er schuf ihn, er beendete ihn

  // Arbeit, die immer neue Arbeit einreiht: 1000 Runden, dann kehrt Starte trotzdem zurück.
  std::int32_t laeufe = 0;
  // The lambda posts the std::function that holds it and reaches it by reference, so weiter must
  // outlive Starte. Each run queues one successor at background priority, which makes laeufe equal
  // to the number of rounds. The last run also posts, so work is still queued when the limit ends
  // the loop.
  std::function<void()> weiter = [&] {
    ++laeufe;
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Hintergrund, weiter);
  };
  host.Starte([&] { Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal, weiter); });
  EXPECT_EQ(laeufe, HeadlessHost::kMaxRunden);

  // Ein fremder Dispatcher bleibt, ein fremder Tray kommt zurück, auch nach einem Fehler.
  auto eigener = Dispatcher::Erzeuge();
  auto fremd = std::make_shared<HeadlessTaskleiste>();
  TrayIcon::SetzeDienst(fremd);
  EXPECT_THROW(host.Starte([] { throw std::runtime_error("Start kaputt"); }), std::runtime_error);
  EXPECT_EQ(TrayIcon::Dienst(), std::static_pointer_cast<ITaskleistendienst>(fremd));
  EXPECT_EQ(Dispatcher::Aktuell(), eigener);
  // Here the start callback itself succeeds and the error comes from queued work, so it has to
  // travel out through the round loop and still restore the tray.
  EXPECT_THROW(host.Starte([] {
    Dispatcher::Aktuell()->Post(DispatcherPrioritaet::Normal,
                                [] { throw std::runtime_error("Arbeit kaputt"); });
  }),
               std::runtime_error);
  EXPECT_EQ(TrayIcon::Dienst(), std::static_pointer_cast<ITaskleistendienst>(fremd));
  // Wer den Tray im Lauf selbst wechselte, behält seinen.
  auto dritter = std::make_shared<HeadlessTaskleiste>();
  // The host puts the earlier service back only while its own is still registered. At this point
  // fremd was the earlier one, yet dritter must remain.
  host.Starte([&] { TrayIcon::SetzeDienst(dritter); });
  EXPECT_EQ(TrayIcon::Dienst(), std::static_pointer_cast<ITaskleistendienst>(dritter));
  // Tray service and current dispatcher are static state that outlasts the test; left behind, they
  // would break the nullptr checks at its start on a repeated run.
  TrayIcon::SetzeDienst(nullptr);
  eigener->Dispose();
}

TEST(HeadlessHost, TaskleisteUndDarstellung) {
  HeadlessHost host;
  const auto d = host.LeseSystemDarstellung();
  EXPECT_EQ(d, host.LeseSystemDarstellung());
  // Color takes alpha first, then red, green and blue: this is an opaque colour with red 0, green
  // 120 and blue 212.
  EXPECT_EQ(d.Akzent, (Color{255, 0, 120, 212}));
  EXPECT_EQ(d.Systemschrift, "Segoe UI");
  EXPECT_FALSE(d.Dunkel || d.HoherKontrast || d.BewegungReduziert || d.Kontrastfarben);

  auto& t = *host.Taskleiste();
  EXPECT_THROW(t.Zeige(nullptr), base::ArgumentNullFehler);
  auto s = std::make_shared<TrayIcon>();
  t.Zeige(s);
  // Showing the same symbol twice counts as two calls but keeps one entry, which is why the first
  // removal succeeds and the second finds nothing.
  t.Zeige(s);
  EXPECT_EQ(t.Zeigen(), 2);
  EXPECT_EQ(t.Symbole().size(), 1u);
  EXPECT_TRUE(t.EntferneSymbol(s));
  EXPECT_FALSE(t.EntferneSymbol(s));
}

TEST(HeadlessFenster, ErzeugenGroesseZustandUndSchliessen) {
  HeadlessHost host;
  EXPECT_THROW(host.ErzeugeHeadlessFenster(nullptr), base::ArgumentNullFehler);
  std::int32_t erzeugt = 0;
  host.FensterErzeugt = [&](HeadlessFenster&) { ++erzeugt; };
  // Unusable sizes are replaced, not rejected: the NaN width becomes 800 and the height 0 is
  // raised to 1.
  auto f = Fenster(host, kNaN, 0);
  EXPECT_EQ(f->Groesse(), (graphics::Size{800, 1}));
  EXPECT_EQ(f->Titel, "");
  EXPECT_EQ(f->Cursor, Cursors::Arrow());
  EXPECT_EQ(f->Lage(), (graphics::Point{0, 0}));
  EXPECT_EQ(erzeugt, 1);
  f->SetzeTitel(std::nullopt);
  EXPECT_EQ(f->Titel, "");
  EXPECT_THROW(f->SetzeCursor(nullptr), base::ArgumentNullFehler);

  // Subscribes only now, so that the list below holds nothing from the window's creation or the
  // earlier setters.
  Meldungen m(*f);
  f->SetzeGroesse(800, 1);  // unverändert, meldet trotzdem
  f->SetzeZustand(WindowState::Maximized);
  f->SetzeZustand(WindowState::Maximized);
  // A value outside the enumeration is ignored: it causes no message, and the window stays
  // maximized until the Minimiert message further down.
  f->SetzeZustand(static_cast<WindowState>(9));
  f->Aktiviere();
  f->Aktiviere();
  f->SetzeLage(3, 4);
  f->Verschiebe(3, 4);
  // Moving to NaN is a real change from 3 and is reported once. The repeat must stay silent, which
  // a plain == on doubles would miss, since NaN is unequal to itself there.
  f->Verschiebe(kNaN, 4);
  f->Verschiebe(kNaN, 4);  // NaN gleich NaN
  f->Melde(A::Deaktiviert);
  f->Melde(A::Minimiert);
  EXPECT_EQ(m.Arten, (std::vector<A>{A::Groesse, A::Maximiert, A::Aktiviert, A::Lage, A::Lage, A::Deaktiviert,
                                     A::Minimiert}));
  // Melde does more than forward a message: reporting Minimiert also changes the stored state.
  EXPECT_EQ(f->Zustand(), WindowState::Minimized);
  // Two Lage messages stand in the list, but the counter is 1: SetzeLage and Verschiebe both
  // report a move, and not both of them count here.
  EXPECT_EQ(f->Lagewechsel, 1);

  // Schliessen mit und ohne einen Handler, der abbricht.
  struct Fall {
    bool Abbrechen;
    bool Zu;
  };
  // The first pass cancels the close request and the window stays fully usable; the second lets it
  // through, and the window loses its host, its printing and its native views. The host also holds
  // f, hence 2 windows in the first pass and 1 in the second.
  for (const Fall fall : {Fall{true, false}, Fall{false, true}}) {
    auto g = Fenster(host);
    Meldungen gm(*g);
    auto abo = g->SchliessenAngefragt().Abonniere([&](CancelEventArgs& a, IHostWindow& w) {
      EXPECT_EQ(&w, g.get());
      a.Cancel = fall.Abbrechen;
    });
    EXPECT_EQ(g->FrageSchliessen(), fall.Zu);
    EXPECT_EQ(host.Fenster().size(), fall.Zu ? 1u : 2u);
    EXPECT_EQ(g->Host() == nullptr, fall.Zu);
    EXPECT_EQ(gm.Arten, fall.Zu ? std::vector<A>{A::Geschlossen} : std::vector<A>{});
    g->FordereBildAn();
    EXPECT_EQ(g->Bildanforderungen, fall.Zu ? 0 : 1);
    g->Melde(A::Aktiviert);
    // Both cases expect one entry, for different reasons: in the open window it is the Aktiviert
    // just reported, in the closed one it is the earlier Geschlossen, because a closed window
    // drops further messages.
    EXPECT_EQ(gm.Arten.size(), fall.Zu ? 1u : 1u);
    EXPECT_EQ(g->KannDrucken(), !fall.Zu);
    EXPECT_EQ(g->Erzeuge(IHostSystemansichten::kWeb) != nullptr, !fall.Zu);
    EXPECT_TRUE(g->ZurueckUnbehandelt() == fall.Zu);
    // The window that refused to close is still in the host's list. Without this Dispose the
    // second pass would count 2 windows instead of 1.
    if (!fall.Zu)
      g->Dispose();
  }
  // Der Host hält nur offene Fenster; verworfen wird auch, was nur noch er hielt.
  EXPECT_EQ(host.Fenster().size(), 1u);
  f.reset();
  // The host's list holds the last reference, and Dispose takes the window out of that list, so
  // the window has to survive its own removal until the call returns. The subscription in m is
  // still alive here and ends after the window.
  host.Fenster()[0]->Dispose();
  EXPECT_TRUE(host.Fenster().empty());
}

TEST(HeadlessFenster, AblageZiehenDialogeUndPipette) {
  HeadlessHost host;
  auto f = Fenster(host);
  f->Ablageformate["text/html"] = "<b>x</b>";
  // Writing text replaces the whole clipboard, so the text/html entry set above disappears. The
  // text goes in as UTF-16 and is read back as a narrow string.
  EXPECT_TRUE(f->SchreibeText(u"Grüße"));
  EXPECT_EQ(f->LeseText(), "Grüße");
  EXPECT_TRUE(f->Ablageformate.empty());
  f->AblageVerweigert = true;
  EXPECT_FALSE(f->SchreibeText(u"weg"));
  // A refused clipboard yields no value at all, not the text stored earlier.
  EXPECT_EQ(f->LeseText(), std::nullopt);

  auto ziehen = f->ZieheHinausAsync(nullptr, DragDropEffects::Copy);
  // The drag stays pending until the test supplies a result through OffenesZiehen, which lets it
  // play the part of the drop target.
  EXPECT_FALSE(ziehen.IstFertig());
  EXPECT_EQ(f->Ziehvorgaenge, 1);
  f->OffenesZiehen->SetzeErgebnis(DragDropEffects::Copy);
  EXPECT_EQ(ziehen.Ergebnis(), DragDropEffects::Copy);
  // The refusal is thrown by the call itself, not delivered through the result. The try block is
  // used instead of EXPECT_THROW so that the message can be compared too.
  f->ZiehenVerweigert = true;
  try {
    (void)f->ZieheHinausAsync(nullptr, DragDropEffects::Copy);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), HeadlessFenster::kZiehenVerweigert);
  }

  DateiOeffnenOptionen o;
  o.Titel = std::string(300, 't');
  // Without a Dateiantwort the dialog finishes at once with an empty choice, yet the request is
  // recorded. The record holds the title cut from 300 to 256 characters.
  auto leer = f->OeffneAsync(o, {});
  ASSERT_TRUE(leer.IstFertig());
  EXPECT_TRUE(leer.Ergebnis().empty());
  ASSERT_EQ(f->Dateianfragen.size(), 1u);
  EXPECT_EQ(std::get<DateiOeffnenOptionen>(f->Dateianfragen[0]).Titel.size(), 256u);
  f->Dateiantwort = [](const DateiOeffnenOptionen&) {
    return std::vector<std::shared_ptr<Datei>>{std::make_shared<Pfaddatei>("/a"),
                                               std::make_shared<Pfaddatei>("/b")};
  };
  // The answer offers two files; without Mehrfach the window passes on one of them.
  EXPECT_EQ(f->OeffneAsync(o, {}).Ergebnis().size(), 1u);
  o.Mehrfach = true;
  EXPECT_EQ(f->OeffneAsync(o, {}).Ergebnis().size(), 2u);
  std::stop_source abbruch;
  abbruch.request_stop();
  EXPECT_TRUE(f->OeffneAsync(o, abbruch.get_token()).IstAbgebrochen());
  EXPECT_TRUE(f->WaehleOrdnerAsync({}, {}).Ergebnis().empty());
  // Five requests were made and four recorded: the one whose token was already stopped leaves no
  // entry.
  EXPECT_EQ(f->Dateianfragen.size(), 4u);

  EXPECT_EQ(f->WaehleAsync({}).Ergebnis(), std::nullopt);
  f->Farbantwort = [] { return Color{255, 1, 2, 3}; };
  EXPECT_EQ(f->WaehleAsync({}).Ergebnis(), (Color{255, 1, 2, 3}));
  f->PipetteVerfuegbar = false;
  EXPECT_EQ(f->WaehleAsync({}).Ergebnis(), std::nullopt);
  // The first two colour requests count, with and without an answer; the one made while the
  // eyedropper is unavailable does not. The call below is also made while it is unavailable and
  // still ends as cancelled, so cancellation takes precedence.
  EXPECT_EQ(f->Farbanfragen, 2);
  EXPECT_TRUE(f->WaehleAsync(abbruch.get_token()).IstAbgebrochen());
}

// A job with no title and no pages. The window accepts it, because printing depends on the
// confirmation and the registered writer, and the test merely needs to recognise the same object
// in the record.
class LeererAuftrag final : public Druckauftrag {
 public:
  std::string Titel() const override { return {}; }
  std::int32_t Seitenzahl() const override { return 0; }
  Seiteneinrichtung Einrichtung() const override { return {}; }
  void SetzeEinrichtung(const Seiteneinrichtung&) override {}
  std::shared_ptr<UIElement> Seite(std::int32_t) const override { return nullptr; }
};

TEST(HeadlessFenster, DruckenMitDemEingetragenenSchreiber) {
  HeadlessHost host;
  auto f = Fenster(host);
  EXPECT_THROW((void)f->DruckeAsync(nullptr, {}), base::ArgumentNullFehler);
  std::shared_ptr<Druckauftrag> auftrag = std::make_shared<LeererAuftrag>();
  EXPECT_FALSE(f->DruckeAsync(auftrag, {}).Ergebnis());  // ohne Bestätigung
  f->Druckbestaetigung = [](const Druckauftrag&) { return true; };
  EXPECT_FALSE(f->DruckeAsync(auftrag, {}).Ergebnis());  // ohne Schreiber
  auto schreiber = std::make_shared<DruckAnschluss>();
  // Writes the 8 characters of the PDF header and nothing else; their number is what the size
  // check on the recorded print expects.
  schreiber->SchreibePdf = [](const Druckauftrag&, std::vector<std::uint8_t>& ziel, std::stop_token) {
    for (char c : std::string("%PDF-1.7"))
      ziel.push_back(static_cast<std::uint8_t>(c));
  };
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>(schreiber));
  EXPECT_TRUE(f->DruckeAsync(auftrag, {}).Ergebnis());
  ASSERT_EQ(f->Drucke.size(), 1u);
  EXPECT_EQ(f->Drucke[0].Auftrag, auftrag);
  EXPECT_EQ(f->Drucke[0].Pdf.size(), 8u);
  EXPECT_EQ(f->Drucke[0].ToString(),
            "HeadlessDruck { Auftrag = Druckauftrag, Pdf = std::vector<std::uint8_t> }");
  auto kaputt = std::make_shared<DruckAnschluss>();
  kaputt->SchreibePdf = [](const Druckauftrag&, std::vector<std::uint8_t>&, std::stop_token) {
    throw base::UngueltigeOperationFehler("Seite kaputt");
  };
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>(kaputt));
  // An error in the writer reaches the caller, and no half-finished print is recorded: the count
  // stays at 1.
  EXPECT_THROW((void)f->DruckeAsync(auftrag, {}).Ergebnis(), base::UngueltigeOperationFehler);
  EXPECT_EQ(f->Drucke.size(), 1u);
  f->Druckbestaetigung = [](const Druckauftrag&) { return false; };
  // The failing writer is still registered, so getting false instead of an exception shows that
  // the confirmation is asked before the writer runs.
  EXPECT_FALSE(f->DruckeAsync(auftrag, {}).Ergebnis());
  // The registration is static and would otherwise reach later tests in the same process; an empty
  // pointer removes it.
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>());
}

TEST(HeadlessAnsichten, WebUndMedien) {
  HeadlessHost host;
  auto f = Fenster(host);
  auto web = std::dynamic_pointer_cast<HeadlessWebAnsicht>(f->Erzeuge(IHostSystemansichten::kWeb));
  ASSERT_TRUE(web);
  std::vector<std::pair<std::string, bool>> geladen;
  auto abo = web->Geladen().Abonniere([&](const std::string& a, bool ok) { geladen.emplace_back(a, ok); });
  // Mixed upper and lower case in the tags shows that the title search ignores case.
  web->ZeigeHtml("<html><HEAD><TITLE>Start</Title></head></html>");
  EXPECT_EQ(web->Titel(), "Start");
  // The closing tag stands before the opening one, so there is no title; the previous Start must
  // not remain either.
  web->ZeigeHtml("</title>x<title>");
  EXPECT_EQ(web->Titel(), std::nullopt);
  web->BekannteSeiten["https://a.example/"] = "A";
  web->Navigiere("https://a.example/");
  EXPECT_EQ(web->Titel(), "A");
  // Navigating discards the markup from the last ZeigeHtml call; the title now comes from
  // BekannteSeiten.
  EXPECT_EQ(web->Html(), std::nullopt);
  web->Navigiere("https://b.example/");
  auto nein = web->Navigiert().Abonniere(
      [](WebNavigationArgs& a) { a.Abbrechen = a.Adresse.starts_with("https://c"); });
  web->Navigiere("https://c.example/");
  EXPECT_EQ(geladen, (std::vector<std::pair<std::string, bool>>{{"about:blank", true},
                                                                {"about:blank", true},
                                                                {"https://a.example/", true},
                                                                {"https://b.example/", false}}));
  // Both about:blank pages and the addresses a and b are in the history, b even though it failed
  // to load. The cancelled c adds no entry and no Geladen message, so the zero-based index stays
  // at 3.
  EXPECT_EQ(web->Verlauf().size(), 4u);
  EXPECT_EQ(web->Index(), 3);

  auto medien = std::dynamic_pointer_cast<HeadlessMedienAnsicht>(f->Erzeuge(IHostSystemansichten::kMedien));
  ASSERT_TRUE(medien);
  std::vector<std::string> ablauf;
  auto a1 = medien->Geoeffnet().Abonniere([&] { ablauf.push_back("offen"); });
  auto a2 = medien->Ende().Abonniere([&] { ablauf.push_back("ende"); });
  auto a3 = medien->Fehler().Abonniere([&](const std::string& m) { ablauf.push_back(m); });
  medien->Oeffne("unbekannt.ogg");
  medien->Pruefe();
  EXPECT_EQ(ablauf, std::vector<std::string>{HeadlessMedienAnsicht::kNichtGefunden});

  const auto ms = [](std::int64_t n) { return base::TimeSpan(n * base::TimeSpan::TicksPerMillisecond); };
  medien->BekannteMedien["ton.ogg"] = ms(1000);
  // Plays a medium of 1000 ms on the window's manual clock, once looping and once to its end.
  for (const bool schleife : {true, false}) {
    ablauf.clear();
    f->Uhr = 0;
    medien->Oeffne("ton.ogg");
    medien->SetzeWiederholen(schleife);
    medien->Pruefe();
    medien->Spiele();
    f->Uhr = 400;
    // A change of speed must not revalue the time already played. The position is 400 ms here; at
    // clock 700 it is 400 + 300 * 2 = 1000, and at 800 it is 400 + 400 * 2 = 1200.
    medien->SetzeGeschwindigkeit(2);  // ab jetzt doppelt so schnell
    f->Uhr = 700;
    EXPECT_EQ(medien->Position(), ms(1000)) << schleife;
    f->Uhr = 800;
    // Reading the position does not wrap it: a looping medium shows 1200 until Pruefe runs, while
    // the other one is held at its length of 1000.
    EXPECT_EQ(medien->Position(), schleife ? ms(1200) : ms(1000));
    // Pruefe handles the end: looping, it takes 1200 back to 200 and plays on without a message;
    // otherwise it stops at 1000 and reports the end.
    medien->Pruefe();
    EXPECT_EQ(medien->Spielt(), schleife);
    EXPECT_EQ(medien->Position(), ms(200 * schleife + 1000 * !schleife));
    const std::vector<std::string> erwartet =
        schleife ? std::vector<std::string>{"offen"} : std::vector<std::string>{"offen", "ende"};
    EXPECT_EQ(ablauf, erwartet);
    // The next pass counts on normal speed for its first 400 ms; at double speed it would already
    // stand at 800 there.
    medien->SetzeGeschwindigkeit(1);
  }
  // The medium has stopped after the second pass, so the clock adds nothing and the limits 0 and
  // 1000 show exactly.
  medien->SetzePosition(ms(-5));
  EXPECT_EQ(medien->Position(), ms(0));
  medien->SetzePosition(ms(5000));
  EXPECT_EQ(medien->Position(), ms(1000));

  auto schlicht = f->Erzeuge(7);
  EXPECT_EQ(f->Systemansichten().size(), 3u);
  schlicht->SetzeLage(true, Rect{1, 2, 3, 4}, Rect{1, 2, 3, 2});
  EXPECT_EQ(f->Systemansichten()[2]->Platzierungen(), 1);
  schlicht->Dispose();
  // A second Dispose does nothing, whereas placing a disposed view throws.
  schlicht->Dispose();
  EXPECT_EQ(f->Systemansichten().size(), 2u);
  EXPECT_THROW(schlicht->SetzeLage(true, {}, {}), base::ObjektVerworfenFehler);
  f->SystemansichtenErlaubt = false;
  EXPECT_EQ(f->Erzeuge(0), nullptr);
}

TEST(HeadlessFenster, ProtokolliertDenBarrierebaum) {
  auto anschluss = std::make_shared<BarriereAnschluss>();
  anschluss->Erzeuge = [](const std::shared_ptr<Fensterwurzel>&) { return std::make_shared<Barrierebaum>(); };
  anschluss->Aktiv = [](const Barrierebaum&) { return false; };
  anschluss->MarkiereNeubau = [](Barrierebaum&) {};
  anschluss->Aktualisiere = [](Barrierebaum&) { return false; };
  // Static because the lambda below captures nothing and returns a reference to it, which must
  // stay valid after the call.
  static base::Ereignis<> nie;
  anschluss->AktualisierungAngefordert = [](Barrierebaum&) -> base::Abonnierbar<>& { return nie; };
  anschluss->Deaktiviere = [](Barrierebaum&) {};
  // The one connection function that matters here: it ties the window's handler to the tree's
  // Runde, so firing Runde stands for a round of accessibility events.
  anschluss->Ereignisse = [](Barrierebaum& b, std::function<void(const BarriereEreignisse&)> e) {
    return b.Runde.Abonniere(std::move(e));
  };
  Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>(anschluss));

  HeadlessHost host;
  auto f = Fenster(host);
  auto erster = std::make_shared<Barrierebaum>(), zweiter = std::make_shared<Barrierebaum>();
  const BarriereEreignisse zwei{std::make_shared<BarriereEreignis>(), std::make_shared<BarriereEreignis>()};
  f->SetzeBarriere(erster);
  erster->Runde.Loese(zwei);
  EXPECT_EQ(f->Barriereprotokoll, zwei);
  f->SetzeBarriere(zweiter);  // der erste meldet nicht mehr
  erster->Runde.Loese(zwei);
  // The log holds the two events of the first tree plus this one, so 3; had the first tree stayed
  // connected, it would be 5.
  zweiter->Runde.Loese({zwei[0]});
  EXPECT_EQ(f->Barriereprotokoll.size(), 3u);
  f->SetzeBarriere(nullptr);
  EXPECT_FALSE(zweiter->Runde.HatAbonnenten());
  Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>());
}

// ---- Über die Fensterbindung --------------------------------------------------------------------

constexpr Color kRot{255, 255, 0, 0};
constexpr Color kBlau{255, 0, 0, 255};

struct Gebunden {
  // ui::Fenster is qualified because the member Fenster hides the free function of that name
  // inside the struct.
  explicit Gebunden(double b = 800, double h = 600)
      : Fenster(ui::Fenster(Host, b, h)), Inhalt(Neu<test::Testfeld>()) {
    Bindung = Fensterbindung::Erzeuge(Fenster, Inhalt, std::nullopt);
  }
  // Ends the binding before the members are destroyed. A test may have closed the window already,
  // so Dispose can arrive here on a binding that has ended.
  ~Gebunden() {
    if (Bindung)
      Bindung->Dispose();
  }
  // The declaration order matters: Host is built first because the window is created from it, and
  // it is destroyed last.
  HeadlessHost Host;
  std::shared_ptr<HeadlessFenster> Fenster;
  Ref<test::Testfeld> Inhalt;
  std::shared_ptr<Fensterbindung> Bindung;
};

TEST(Fensterbindung, PixelEinesKleinenBaumsAufDemHeadlessHost) {
  Gebunden g(40, 30);
  g.Fenster->SetzeSkalierung(2);
  g.Fenster->Melde(A::Skalierung);
  // At scale 2 this child covers the pixels 20 to 59 across and 20 to 39 down, the next one 10 to
  // 29 in both directions. They overlap from 20 to 29, where the later child lies on top, so pixel
  // (25, 25) is blue, (59, 39) is the last red one and (60, 40) is background.
  g.Inhalt->Kind(Rect{10, 10, 20, 10}, kRot);
  g.Inhalt->Kind(Rect{5, 5, 10, 10}, kBlau);
  g.Inhalt->Kind(Rect{0, 0, 0, 0}, kBlau);  // leer, malt nichts
  EXPECT_TRUE(g.Fenster->Takt(16));
  EXPECT_EQ(g.Fenster->GezeigteBereiche, (std::vector<PixelRechteck>{{0, 0, 80, 60}}));
  // Jedes weitere Bild ersetzt die Bereiche, statt sie anzuhängen.
  for (int i = 0; i < 200; ++i) {
    // The message forces a full picture although the size is unchanged; without a reason to draw,
    // Takt would return false.
    g.Fenster->Melde(A::Groesse);
    EXPECT_TRUE(g.Fenster->Takt(16));
  }
  EXPECT_EQ(g.Fenster->GezeigteBereiche, (std::vector<PixelRechteck>{{0, 0, 80, 60}}));
  ASSERT_NE(g.Fenster->LetzteFlaeche(), nullptr);
  const auto& f = *g.Fenster->LetzteFlaeche();
  EXPECT_EQ(f.Breite(), 80);
  const auto pixel = [&](int x, int y) { return f(x, y); };
  EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);    // weisser Hintergrund
  EXPECT_EQ(pixel(12, 12), 0xFF0000FFu);  // blau
  EXPECT_EQ(pixel(25, 25), 0xFF0000FFu);  // blau über rot
  EXPECT_EQ(pixel(35, 25), 0xFFFF0000u);  // rot
  EXPECT_EQ(pixel(59, 39), 0xFFFF0000u);
  EXPECT_EQ(pixel(60, 40), 0xFFFFFFFFu);
  // Ruhig: kein weiteres Bild; verborgen fällt die Fläche weg.
  EXPECT_FALSE(g.Fenster->Takt(32));
  // f and pixel refer to the surface that goes away here, so they must not be used after this
  // line.
  g.Fenster->Melde(A::Verborgen);
  EXPECT_EQ(g.Fenster->LetzteFlaeche(), nullptr);
  // Geschlossen endet auch die Bindung.
  g.Fenster->Dispose();
  EXPECT_TRUE(g.Bindung->Verworfen());
}

// Das Fenster kopiert aus derselben Fläche nur die gezeigten Bereiche: nach jeder zufälligen Folge
// von Farbwechseln, Grössen und Skalierungen gleicht sein Bild Pixel für Pixel der ganzen Fläche.
TEST(Fensterbindung, HeadlessFensterKopiertNurDieBereicheMitGleichemBild) {
  Gebunden g(64, 48);
  // A fixed seed makes a failing step repeatable.
  base::Zufallsfolge z(79);
  const auto farbe = [&] {
    // The top 8 bits give one channel. The shift binds before the |, so alpha is at least 1 and no
    // colour is fully transparent. The braces fix the order in which the four numbers are drawn.
    return Color{std::uint8_t(z.Naechste() >> 56 | 1), std::uint8_t(z.Naechste() >> 56),
                 std::uint8_t(z.Naechste() >> 56), std::uint8_t(z.Naechste() >> 56)};
  };
  std::vector<Ref<test::Testfeld>> kinder;
  for (int i = 0; i < 12; ++i)
    kinder.push_back(
        g.Inhalt->Kind(Rect{z.Bruch(-5, 60), z.Bruch(-5, 44), z.Bruch(1, 30), z.Bruch(1, 20)}, farbe()));
  int bilder = 0, teilbilder = 0;
  for (int schritt = 0; schritt < 400; ++schritt) {
    // The top 5 bits give 0 to 31: 0 resizes, 1 rescales, and the remaining 30 values recolour 1
    // to 4 children, so partial pictures dominate.
    const int art = int(z.Naechste() >> 59);
    if (art == 0) {
      g.Fenster->SetzeGroesse(z.Bruch(20, 90), z.Bruch(20, 70));
    } else if (art == 1) {
      g.Fenster->SetzeSkalierung(z.Bruch(0.5, 2.5));
      g.Fenster->Melde(A::Skalierung);
    } else {
      for (int n = 1 + int(z.Naechste() >> 62); n > 0; --n) {
        auto& k = kinder[std::size_t(z.Naechste() >> 60) % kinder.size()];
        k->SetzeFarbe(farbe());
        k->InvalidateVisual();
      }
    }
    if (!g.Fenster->Takt(16 * (schritt + 1)))
      continue;
    ++bilder;
    // Both surfaces are fetched anew for each picture, since a new size or scaling may replace
    // them.
    const auto* voll = g.Bindung->Darstellung().Flaeche();
    const auto* gezeigt = g.Fenster->LetzteFlaeche();
    ASSERT_NE(voll, nullptr);
    ASSERT_NE(gezeigt, nullptr);
    ASSERT_EQ(gezeigt->Breite(), voll->Breite());
    ASSERT_EQ(gezeigt->Hoehe(), voll->Hoehe());
    ASSERT_EQ(gezeigt->Pixel(), voll->Pixel()) << "Schritt " << schritt;
    const auto& bereiche = g.Fenster->GezeigteBereiche;
    // Counts pictures in which less than the whole surface was copied; one area equal to the whole
    // surface does not qualify.
    if (!bereiche.empty() && !(bereiche.size() == 1 && bereiche[0] == voll->Gesamt()))
      ++teilbilder;
  }
  // These floors keep the test from passing emptily, with hardly any pictures drawn or with the
  // whole surface copied each time.
  EXPECT_GT(bilder, 300);
  EXPECT_GT(teilbilder, 200);
}

TEST(Fensterbindung, TastatureinzuegeDesHeadlessFensters) {
  struct Fall {
    double Hoehe;
    double Erwartet;
  };
  // The window reports the full keyboard height, while the binding limits it to the window height:
  // 700 becomes 600 in a window 600 high, and 300 stays.
  for (const Fall fall : {Fall{300, 300}, Fall{700, 600}}) {
    Gebunden g;
    g.Fenster->Tastaturhoehe = fall.Hoehe;
    Meldungen m(*g.Fenster);
    TexteingabeZustand z;
    z.Aktiv = true;
    g.Fenster->SetzeTexteingabe(z);
    EXPECT_EQ(g.Fenster->Tastatureinzuege(), (Thickness{0, 0, 0, fall.Hoehe}));
    EXPECT_EQ(m.Arten, std::vector<A>{A::Einzuege});
    EXPECT_EQ(g.Bindung->Fensterwurzel()->Tastatur().Bottom, fall.Erwartet);
    // Eine neue Höhe meldet Einzüge nur, wenn sie die begrenzte Tastatur ändert.
    m.Arten.clear();
    g.Fenster->SetzeGroesse(800, 650);
    // Growing from 600 to 650 raises the limited value of the 700 keyboard from 600 to 650, so the
    // insets are reported; the 300 keyboard stays at 300 and only the size is.
    const std::vector<A> erwartet =
        fall.Hoehe > 600 ? std::vector<A>{A::Groesse, A::Einzuege} : std::vector<A>{A::Groesse};
    EXPECT_EQ(m.Arten, erwartet);
    g.Fenster->Takt(1);
    EXPECT_EQ(g.Bindung->Fensterwurzel()->Tastatur().Bottom, std::min(fall.Hoehe, 650.0));
    // Verborgen geht die Tastatur weg.
    g.Fenster->Melde(A::Verborgen);
    EXPECT_EQ(g.Fenster->Tastatureinzuege(), Thickness{});
    EXPECT_FALSE(g.Fenster->Plan.sichtbar);
    EXPECT_EQ(g.Bindung->Fensterwurzel()->Tastatur().Bottom, 0);
  }
}

// Der eingebaute Host über den Start der Anwendung.
TEST(VelmorApp, StarteAufDemHeadlessHost) {
  struct Hauptfenster final : IAnwendungsfenster {
    // Shared ownership keeps the window alive beyond the run, so that the test can still inspect
    // it.
    std::shared_ptr<IHostWindow> Offen;
    void Show(IVelmorHost& host) override {
      FensterOptionen o{"Haupt", 300, 200, true};
      Offen = host.ErzeugeFenster(&o);
      Offen->Zeige();
    }
    std::shared_ptr<UIElement> Element() override { return nullptr; }
    graphics::Size Wunschgroesse() const override { return {300, 200}; }
    std::optional<std::string> Title() const override { return "Haupt"; }
    bool ShowInTaskbar() const override { return true; }
    std::shared_ptr<IMenueQuelle> Systemmenue() override { return nullptr; }
  };
  struct App final : VelmorAnwendung {
    IVelmorHost* Host = nullptr;
    // The test keeps the main window itself and hands out the same object, which is how it reaches
    // Offen afterwards.
    std::shared_ptr<Hauptfenster> Fenster = std::make_shared<Hauptfenster>();
    void BeimStart(IVelmorHost& host) override { Host = &host; }
    std::shared_ptr<IAnwendungsfenster> ErzeugeHauptfenster() override { return Fenster; }
  } app;
  // Nothing closes the window, yet Starte returns, because the headless run ends once there is no
  // more work. app must outlive this call, as it is passed by address.
  EXPECT_EQ(VelmorApp::Starte(&app, HostArt::Headless), 0);
  VelmorApp::Beende();
  auto* f = dynamic_cast<HeadlessFenster*>(app.Fenster->Offen.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Titel, "Haupt");
  EXPECT_TRUE(f->Gezeigt);
  EXPECT_EQ(f->Host(), nullptr);  // der Host ist mit seinem Lauf vergangen
}

}  // namespace
}  // namespace velmor::ui
