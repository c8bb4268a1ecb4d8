// Eingebettete Ansichten über den Ansichten des Headless-Hosts: Lage und Beschnitt, Sichtbarkeit,
// Platzieren nur bei Änderung, Umzug in ein anderes Fenster, scheiternde Ansichten; die Webansicht
// mit Schemata, Spiegeln von Source und Nachrichten nach Herkunft.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Uri.h"
#include "ui/controls/windows/WebView.h"
#include "ui/controls/windows/Webherkunft.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSystemansicht.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Parses a text into a shared, constant address, the form in which SetSource takes it.
UriRef U(const char* text) {
  return std::make_shared<const base::Uri>(base::Uri::Parse(text));
}

// Ein Fenster mit einem beschneidenden Rahmen (200 × 100 bei 10, 20), darin eine Leinwand mit der
// Webansicht (100 × 50).
struct Ansichtsfenster {
  HeadlessHost Host;
  Ref<Window> W = Neu<Window>();
  Ref<Border> Rahmen = Neu<Border>();
  Ref<Canvas> Leinwand = Neu<Canvas>();
  Ref<WebView> Web = Neu<WebView>();
  std::shared_ptr<HeadlessFenster> Hf;
  std::int64_t Zeit = 0;

  explicit Ansichtsfenster(bool mitAnsichten = true) {
    // Fixed size, margin and alignment to the top left put the frame exactly at 10, 20 with 200 ×
    // 100. Stretching or centring would shift all the expected rectangles.
    Rahmen->SetValue(FrameworkElement::WidthProperty, 200.0);
    Rahmen->SetValue(FrameworkElement::HeightProperty, 100.0);
    Rahmen->SetValue(FrameworkElement::MarginProperty, Thickness{10, 20, 0, 0});
    Rahmen->SetValue(FrameworkElement::HorizontalAlignmentProperty, HorizontalAlignment::Left);
    Rahmen->SetValue(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Top);
    // Makes the frame cut off its content. This is what sets a view's visible part apart from its
    // full area.
    Rahmen->SetClipToBounds(true);
    Web->SetValue(FrameworkElement::WidthProperty, 100.0);
    Web->SetValue(FrameworkElement::HeightProperty, 50.0);
    Leinwand->Children().Add(Web);
    Rahmen->SetChild(Leinwand);
    W->SetContent(Rahmen);
    W->Show(&Host);
    Hf = Host.Fenster().at(0);
    // Has to stand between Show and the first frame: the headless window exists only after Show,
    // and the frame is when the view is ordered and created.
    Hf->SystemansichtenErlaubt = mitAnsichten;
    Bild();
  }
  ~Ansichtsfenster() { W->Close(); }

  void Bild() { Hf->Takt(Zeit += 16); }
  // The newest view of this window, or null if there is none.
  std::shared_ptr<HeadlessSystemansicht> Ansicht() const {
    return Hf->Systemansichten().empty() ? nullptr : Hf->Systemansichten().back();
  }
  // Null also when the newest view is not a web view.
  std::shared_ptr<HeadlessWebAnsicht> Webansicht() const {
    return std::dynamic_pointer_cast<HeadlessWebAnsicht>(Ansicht());
  }
};

TEST(NativeControlHost, MisstUnendlichAlsStandardgroesse) {
  auto stapel = Neu<StackPanel>();
  auto web = Neu<WebView>();
  stapel->Children().Add(web);
  // The stack offers its children unlimited height, so the element has to name a finite size. It
  // takes the default height, while the limited width of 500 is used in full.
  stapel->Measure(500, std::numeric_limits<double>::infinity());
  EXPECT_EQ(web->Bedarf().Height, NativeControlHost::kStandardHoehe);
  EXPECT_EQ(web->Bedarf().Width, 500);
  // The reverse case: unlimited width gives the default width, the height of 70 is used as
  // offered.
  web->Measure(std::numeric_limits<double>::infinity(), 70);
  EXPECT_EQ(web->Bedarf().Width, NativeControlHost::kStandardBreite);
  EXPECT_EQ(web->Bedarf().Height, 70);
}

TEST(NativeControlHost, LageBeschnittUndSichtbarkeit) {
  Ansichtsfenster f;
  ASSERT_TRUE(f.Ansicht());
  EXPECT_EQ(f.Ansicht()->Art(), IHostSystemansichten::kWeb);
  const auto platzierungen = f.Ansicht()->Platzierungen();
  // The constructor's single frame already created the view and placed it once.
  EXPECT_EQ(platzierungen, 1);

  // Bereich is the element's full area in window coordinates, Ausschnitt the part of it that the
  // clipping frame leaves over.
  struct Fall {
    const char* Name;
    double Links, Oben;
    Visibility Rahmen;
    bool Sichtbar;
    graphics::Rect Bereich, Ausschnitt;
  };
  // The frame covers 10 to 210 and 20 to 120. Left = 150 puts the view at 160 to 260, so 50 of its
  // width remain; Top = 75 puts it at 95 to 145, so 25 of its height remain. Left = 300 begins
  // beyond 210, the width is 0 and the view counts as not visible. Hidden keeps the layout, so
  // area and visible part stay as they are.
  const Fall faelle[] = {
      {"ganz drin", 0, 0, Visibility::Visible, true, {10, 20, 100, 50}, {10, 20, 100, 50}},
      {"halb rechts draussen", 150, 0, Visibility::Visible, true, {160, 20, 100, 50}, {160, 20, 50, 50}},
      {"halb unten draussen", 0, 75, Visibility::Visible, true, {10, 95, 100, 50}, {10, 95, 100, 25}},
      {"ganz draussen", 300, 0, Visibility::Visible, false, {310, 20, 100, 50}, {310, 20, 0, 50}},
      {"Vorfahr eingeklappt", 0, 0, Visibility::Collapsed, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"Vorfahr verborgen", 0, 0, Visibility::Hidden, false, {10, 20, 100, 50}, {10, 20, 100, 50}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Canvas::SetLeft(f.Web.get(), fall.Links);
    Canvas::SetTop(f.Web.get(), fall.Oben);
    // The visibility is set on the frame, not on the web view itself: the view has to follow its
    // ancestors.
    f.Rahmen->SetValue(Visual::VisibilityProperty, fall.Rahmen);
    f.Bild();
    const auto a = f.Ansicht();
    ASSERT_TRUE(a);
    // An invisible view is kept and not disposed of; the check after the loop confirms that no
    // second one was created.
    EXPECT_FALSE(a->Verworfen());
    EXPECT_EQ(a->Sichtbar(), fall.Sichtbar);
    if (fall.Rahmen == Visibility::Collapsed)
      continue;  // nicht angeordnet: die Fläche bleibt, wie sie war
    EXPECT_EQ(a->Bereich(), fall.Bereich);
    EXPECT_EQ(a->Ausschnitt(), fall.Ausschnitt);
  }
  // Dieselbe Ansicht die ganze Zeit.
  EXPECT_EQ(f.Hf->Systemansichten().size(), 1u);
}

TEST(NativeControlHost, PlatziertNurBeiAenderung) {
  Ansichtsfenster f;
  const auto a = f.Ansicht();
  ASSERT_TRUE(a);
  auto* verwaltung = EingabeVerwaltung::Von(f.Web.get());
  ASSERT_NE(verwaltung, nullptr);
  // Repeated updates without any change must not place the view again.
  for (int i = 0; i < 5; ++i)
    verwaltung->FuehreSystemansichtenNach();
  EXPECT_EQ(a->Platzierungen(), 1);
  // Moves the view by 5, so its left edge is at 10 + 5 = 15, and this one change leads to exactly
  // one more placement.
  Canvas::SetLeft(f.Web.get(), 5);
  f.Bild();
  EXPECT_EQ(a->Platzierungen(), 2);
  verwaltung->FuehreSystemansichtenNach();
  EXPECT_EQ(a->Platzierungen(), 2);
  EXPECT_EQ(a->Bereich(), (graphics::Rect{15, 20, 100, 50}));
}

TEST(NativeControlHost, UmzugInEinAnderesFensterTrenntUndErzeugtNeu) {
  Ansichtsfenster f;
  // Keeps the old view alive beyond the move, so its disposal can still be checked.
  const auto alt = f.Ansicht();
  ASSERT_TRUE(alt);
  auto zweites = Neu<Window>();
  zweites->Show(&f.Host);
  const auto hf2 = f.Host.Fenster().at(1);
  hf2->Takt(16);
  // The element leaves the first window's tree before it becomes the second window's content.
  f.Leinwand->Children().Remove(f.Web);
  zweites->SetContent(f.Web);
  hf2->Takt(32);  // angemeldet im zweiten Fenster, aber die alte Verwaltung kennt es noch
  f.Bild();       // die alte Verwaltung merkt den Umzug und trennt
  EXPECT_TRUE(alt->Verworfen());
  EXPECT_TRUE(f.Hf->Systemansichten().empty());
  // The new view comes with the frames after the separation. The order matters: the element must
  // not have a view in both windows at once.
  hf2->Takt(48);
  hf2->Takt(64);
  ASSERT_EQ(hf2->Systemansichten().size(), 1u);
  EXPECT_FALSE(hf2->Systemansichten()[0]->Verworfen());
  // The cast to the interface lets the two pointers be compared. The element has to hold precisely
  // the view that the second window lists.
  EXPECT_EQ(f.Web->Ansicht(), std::static_pointer_cast<ISystemansicht>(hf2->Systemansichten()[0]));
  zweites->Close();
  // Das Schliessen trennt über die Fensterbindung.
  EXPECT_EQ(f.Web->Ansicht(), nullptr);
}

// Eine Fabrik, die scheitert, und eine Ansicht, die beim Platzieren scheitert.
struct Scheiternde final : IHostSystemansichten {
  // Counts before throwing, so failed requests are included.
  std::int32_t Anfragen = 0;
  std::shared_ptr<ISystemansicht> Erzeuge(std::uint8_t) override {
    ++Anfragen;
    throw std::runtime_error("Ansicht kaputt");
  }
};
struct Wackelige final : ISystemansicht {
  bool Verworfen = false;
  // Fails on every placement, while creating and disposing work.
  void SetzeLage(bool, const graphics::Rect&, const graphics::Rect&) override {
    throw std::runtime_error("Lage kaputt");
  }
  // Records the call, so that the test can tell a separated view from a disposed one.
  void Dispose() override { Verworfen = true; }
};
struct Wackelfabrik final : IHostSystemansichten {
  // Holds on to the view after the element has let go of it; without this the check on Verworfen
  // would have nothing left to look at.
  std::shared_ptr<Wackelige> Letzte;
  std::shared_ptr<ISystemansicht> Erzeuge(std::uint8_t) override {
    return Letzte = std::make_shared<Wackelige>();
  }
};

TEST(NativeControlHost, ScheiterndeAnsichten) {
  // Declared outside the blocks, so it outlives both windows and also collects what is reported
  // while they close.
  Fehlersenke senke;
  {
    // Ohne Ansichten: Platzhalter, nichts gemeldet, kein zweites Fragen.
    Ansichtsfenster f(false);
    f.Bild();
    EXPECT_EQ(f.Web->Ansicht(), nullptr);
    // The request counts as made even though no view came of it. This keeps the element from
    // asking again on each frame.
    EXPECT_TRUE(f.Web->HatBestellt());
    EXPECT_EQ(senke.Anzahl(), 0u);
  }
  {
    Ansichtsfenster f(false);
    auto* verwaltung = EingabeVerwaltung::Von(f.Web.get());
    auto fabrik = std::make_shared<Scheiternde>();
    // Replaces the window's own source of views. The element had already made its request, so it
    // takes the Trenne below to make it ask again.
    verwaltung->Systemansichten = fabrik;
    f.Web->Trenne();  // meldet sich beim nächsten Anordnen neu an
    f.Bild();
    f.Bild();
    verwaltung->FuehreSystemansichtenNach();
    // Two frames and one direct update, but one request: a failed attempt is not repeated, and its
    // error is reported once.
    EXPECT_EQ(fabrik->Anfragen, 1);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Ansicht kaputt"});
    EXPECT_EQ(f.Web->Ansicht(), nullptr);

    // Unbehandelt läuft der Fehler hinaus, die Ansicht bleibt weg.
    senke.Behandle(false);
    f.Web->Trenne();
    // Arranging by hand makes the request without running a frame. The error then appears in the
    // update call below, where the test expects it.
    f.Web->InvalidateArrange();
    f.Web->Arrange(0, 0, 100, 50);
    EXPECT_THROW(verwaltung->FuehreSystemansichtenNach(), std::runtime_error);
    EXPECT_EQ(f.Web->Ansicht(), nullptr);
    // Restored, because the next part expects a reported error and not one that passes through.
    senke.Behandle(true);

    // Platzieren scheitert: gemeldet, die Ansicht bleibt; Trennen verwirft sie.
    auto wackel = std::make_shared<Wackelfabrik>();
    verwaltung->Systemansichten = wackel;
    f.Web->Trenne();
    f.Web->Arrange(0, 0, 100, 50);
    verwaltung->FuehreSystemansichtenNach();
    ASSERT_TRUE(wackel->Letzte);
    // A view that cannot be placed remains attached to the element; only creation errors leave it
    // without one.
    EXPECT_EQ(f.Web->Ansicht(), wackel->Letzte);
    EXPECT_EQ(senke.Meldungen().back(), "Lage kaputt");
    // Separating disposes of the view even though it was never placed successfully.
    f.Web->Trenne();
    EXPECT_TRUE(wackel->Letzte->Verworfen);
    // Takes the test's factory away before the window closes at the end of the block.
    verwaltung->Systemansichten = nullptr;
  }
}

TEST(WebView, SchemataAlsTafel) {
  // One row: the address, a scheme to allow beforehand, whether the page itself or the application
  // navigates, and the two expected results.
  struct Fall {
    const char* Name;
    const char* Adresse;
    const char* Hinzu;  // vorher erlaubtes Schema, oder nullptr
    bool AusDerSeite;   // sonst über Source
    bool Fragt;         // Navigating wurde gefragt
    bool Laedt;
  };
  // Schemes compare without regard to case: "HTTPS" passes, and adding "FILE" permits file. A
  // refused scheme is dropped before Navigating is raised, so no handler can let it through. data
  // passes when the application sets it through Source, but a page may go there only after the
  // scheme has been added. Without a valid scheme nothing loads.
  const Fall faelle[] = {
      {"https", "https://example.org/", nullptr, false, true, true},
      {"HTTPS gross", "HTTPS://example.org/a", nullptr, true, true, true},
      {"about", "about:blank", nullptr, true, true, true},
      {"file abgelehnt", "file:///etc/passwd", nullptr, false, false, false},
      {"file nach Hinzufügen", "file:///etc/passwd", "FILE", false, true, true},
      {"data von der Anwendung", "data:text/plain,hallo", nullptr, false, true, true},
      {"data aus der Seite", "data:text/plain,hallo", nullptr, true, false, false},
      {"data aus der Seite nach Hinzufügen", "data:text/plain,hallo", "data", true, true, true},
      {"ohne Schema", "/nur/ein/pfad", nullptr, true, false, false},
      {"kaputtes Schema", "1http://x", nullptr, true, false, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Ansichtsfenster f;
    const auto web = f.Webansicht();
    ASSERT_TRUE(web);
    if (fall.Hinzu)
      f.Web->AllowedSchemes().Add(fall.Hinzu);
    std::vector<std::string> gefragt;
    // Records each address that Navigating asks about; the handler does not cancel.
    auto abo = f.Web->Navigating().Abonniere(
        [&](WebView&, WebViewNavigatingEventArgs& a) { gefragt.push_back(a.Uri); });
    // The history is compared by growth, independent of what the view has in it at the start.
    const auto vorher = web->Verlauf().size();
    // Navigiere on the view plays the part of a link in the page, SetSource that of the
    // application.
    if (fall.AusDerSeite)
      web->Navigiere(fall.Adresse);
    else
      f.Web->SetSource(U(fall.Adresse));
    EXPECT_EQ(gefragt.size(), fall.Fragt ? 1u : 0u);
    EXPECT_EQ(web->Verlauf().size(), vorher + (fall.Laedt ? 1 : 0));
  }
}

TEST(WebView, NavigatingKannAbbrechen) {
  Ansichtsfenster f;
  // A handler that cancels has to stop the load before it reaches the view, so the history stays
  // empty although https is allowed.
  auto abo = f.Web->Navigating().Abonniere([](WebView&, WebViewNavigatingEventArgs& a) { a.Cancel = true; });
  f.Web->SetSource(U("https://example.org/"));
  EXPECT_TRUE(f.Webansicht()->Verlauf().empty());
}

TEST(WebView, SourceFolgtDemLaden) {
  Ansichtsfenster f;
  const auto web = f.Webansicht();
  // Pages entered here load successfully, and the value is their title. Other addresses end with
  // IsSuccess = false and an empty title.
  web->BekannteSeiten["https://example.org/"] = "Beispiel";
  std::vector<std::pair<std::string, bool>> fertig;
  auto abo = f.Web->NavigationCompleted().Abonniere([&](WebView&, WebViewNavigationCompletedEventArgs& a) {
    // The address may be null in the event, which is logged as an empty text.
    fertig.emplace_back(a.Uri ? a.Uri->Text() : "", a.IsSuccess);
  });
  f.Web->SetSource(U("https://example.org/"));
  ASSERT_EQ(web->Verlauf().size(), 1u);
  EXPECT_EQ(f.Web->AutomationDaten().Name(), "Beispiel");
  // Keeps the object itself and not just its text, so the check after reloading notices if Source
  // was replaced by an equal address.
  const UriRef gesetzt = f.Web->Source();

  // Dieselbe Adresse schreibt Source nicht; eine neue schreibt es, ohne neu zu navigieren.
  web->Lade();
  EXPECT_EQ(f.Web->Source(), gesetzt);
  // The history grows from 1 to 2. If writing Source back started a navigation of its own, there
  // would be a third entry.
  web->Navigiere("https://example.org/weiter");
  EXPECT_EQ(f.Web->Source()->Text(), "https://example.org/weiter");
  EXPECT_EQ(web->Verlauf().size(), 2u);
  EXPECT_EQ(f.Web->AutomationDaten().Name(), "");
  EXPECT_EQ(fertig, (std::vector<std::pair<std::string, bool>>{{"https://example.org/", true},
                                                               {"https://example.org/", true},
                                                               {"https://example.org/weiter", false}}));
}

TEST(WebView, SourceWartetAufDieAnsicht) {
  // Ohne Ansicht lässt sich Source setzen und lesen; geladen wird nichts.
  Ansichtsfenster f(false);
  int fertig = 0;
  auto abo = f.Web->NavigationCompleted().Abonniere(
      [&](WebView&, WebViewNavigationCompletedEventArgs&) { ++fertig; });
  // Source can be read back at once, although nothing is loaded and no completion is raised.
  f.Web->SetSource(U("https://example.org/"));
  EXPECT_EQ(f.Web->Source()->Text(), "https://example.org/");
  EXPECT_EQ(fertig, 0);
  // Kommt eine Ansicht, navigiert sie beim Verbinden.
  f.Hf->SystemansichtenErlaubt = true;
  // The element's earlier request was used up without a result, so it has to be separated before
  // it asks again.
  f.Web->Trenne();
  f.Bild();
  f.Bild();
  ASSERT_TRUE(f.Webansicht());
  // Exactly one load with the address set earlier: it is neither lost nor carried out twice.
  EXPECT_EQ(f.Webansicht()->Verlauf(), std::vector<std::string>{"https://example.org/"});
  EXPECT_EQ(fertig, 1);
}

TEST(WebView, NachrichtenNurVonDerGewolltenHerkunft) {
  Ansichtsfenster f;
  const auto web = f.Webansicht();
  std::vector<std::string> empfangen;
  auto abo =
      f.Web->WebMessageReceived().Abonniere([&](WebView&, const std::string& n) { empfangen.push_back(n); });
  // No address has been set yet, so there is no wanted origin and the message is dropped.
  web->Sende("vor dem Laden");
  f.Web->SetSource(U("https://app.example/start"));
  web->Sende("eins");
  // 443 is the default port of https, so an address with it and one without it have the same
  // origin.
  web->Navigiere("https://app.example:443/anderswo");  // gleiche Herkunft
  web->Sende("zwei");
  // Source follows the page's own navigation, as SourceFolgtDemLaden shows. The comparison
  // therefore has to use the address the application set, or any page could make itself the wanted
  // origin by navigating.
  web->Navigiere("https://boese.example/");  // die Seite geht selbst anderswohin
  web->Sende("fremd");
  web->Navigiere("http://app.example/start");  // anderes Schema
  web->Sende("fremdes Schema");
  web->Navigiere("https://app.example:8443/");  // anderer Port
  web->Sende("fremder Port");
  // The host is compared without regard to case, and coming back to the wanted origin is enough
  // for messages to arrive again.
  web->Navigiere("https://APP.example/zurueck");
  web->Sende("drei");
  EXPECT_EQ(empfangen, (std::vector<std::string>{"eins", "zwei", "drei"}));

  // Eine data:-Seite der Anwendung selbst darf schreiben, dieselbe aus einer Navigation der Seite
  // (nach Hinzufügen des Schemas) nicht, solange Source auf etwas anderes zeigt.
  f.Web->SetSource(U("data:text/plain,a"));
  web->Sende("data eigen");
  // Without this the navigation to data below would be refused, and the test would not get as far
  // as the message.
  f.Web->AllowedSchemes().Add("data");
  f.Web->SetSource(U("https://app.example/"));
  web->Navigiere("data:text/plain,b");
  web->Sende("data fremd");
  EXPECT_EQ(empfangen.back(), "data eigen");
}

TEST(Webadresse, SchemaUndHerkunft) {
  // Empty optionals stand for "not valid". Schema and origin are separate columns, because an
  // address can have a valid scheme and still no origin.
  struct Fall {
    const char* Adresse;
    std::optional<std::string> Schema;
    std::optional<Webherkunft> Herkunft;
  };
  // Scheme and host become lower case, and user details do not enter the origin. A missing or
  // empty port becomes 80 for http and 443 for https, "0080" becomes "80", and ftp keeps an empty
  // one. Port 65536, port "8a" and an unclosed bracket give no origin, though the scheme is still
  // read. A scheme begins with a letter and may contain "+", "-" and "." but no underscore.
  const Fall faelle[] = {
      {"https://example.org/a", "https", Webherkunft{"https", "example.org", "443", ""}},
      {"HTTP://Nutzer:pw@Example.ORG:8080/x?y#z", "http", Webherkunft{"http", "example.org", "8080", ""}},
      {"http://example.org:80/", "http", Webherkunft{"http", "example.org", "80", ""}},
      {"http://example.org:/", "http", Webherkunft{"http", "example.org", "80", ""}},
      {"http://example.org:0080/", "http", Webherkunft{"http", "example.org", "80", ""}},
      {"http://[::1]:9/", "http", Webherkunft{"http", "[::1]", "9", ""}},
      {"ftp://rechner/", "ftp", Webherkunft{"ftp", "rechner", "", ""}},
      {"data:text/plain,x", "data", Webherkunft{"data", "", "", "data:text/plain,x"}},
      {"a+b-c.d:rest", "a+b-c.d", Webherkunft{"a+b-c.d", "", "", "a+b-c.d:rest"}},
      {"http://x:65536/", "http", std::nullopt},
      {"http://x:8a/", "http", std::nullopt},
      {"http://[::1/", "http", std::nullopt},
      {"/pfad", std::nullopt, std::nullopt},
      {":leer", std::nullopt, std::nullopt},
      {"1abc:x", std::nullopt, std::nullopt},
      {"ab_c:x", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Adresse);
    EXPECT_EQ(Webadresse::Schema(fall.Adresse), fall.Schema);
    EXPECT_EQ(Webadresse::Herkunft(fall.Adresse), fall.Herkunft);
  }
}

}  // namespace
}  // namespace velmor::ui
