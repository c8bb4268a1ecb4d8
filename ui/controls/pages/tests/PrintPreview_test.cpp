// Die Druckvorschau im Testfenster mit Tasten und Klicks über die Eingabeverwaltung: ohne Auftrag,
// mit 0 und 5 Seiten, ein Auftrag mit 7 Seiten hoch und 4 quer, ein Format ausserhalb der Liste,
// Zoom mit seinen Grenzen und seinem Text, eine Vorlage ohne Teile; gedruckt über den Dienst des
// Headless-Fensters und über einen Dienst, dessen Aufgabe der Test vollendet, abbricht oder scheitern
// lässt.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/pages/PdfDruck.h"
#include "ui/controls/pages/PrintPreview.h"
#include "ui/controls/pages/tests/Testauftrag.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/LayoutTransformControl.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// Ein Druckdienst, dessen Aufgaben der Test abschliesst.
class Testdienst final : public IDruckdienst {
 public:
  // Answer of KannDrucken. Changing it tells nobody, so a test that flips it later has to call
  // Knoepfe() on the preview before looking at the print button again.
  bool Kann = true;
  std::vector<std::shared_ptr<Druckauftrag>> Auftraege;
  // Runs in step with Auftraege: DruckeAsync appends one entry to each, so index i names the same
  // print run in both. A run stays open until the test completes its source.
  std::vector<base::AufgabenQuelle<bool>> Quellen;
  bool KannDrucken() const override { return Kann; }
  base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token) override {
    Auftraege.push_back(std::move(auftrag));
    Quellen.emplace_back();
    // The task comes from the source just appended and is not finished yet. The stop token is
    // ignored, so a run ends as cancelled only when the test calls SetzeAbgebrochen on its source.
    return Quellen.back().Aufgabe();
  }
};

// Shared setup of the tests: a preview laid out in the window of the Baukasten, plus a separate
// headless window that matters only where a test uses it as print service. The event callback
// captures this, so an instance must stay where it was built.
struct Vorschau {
  HeadlessHost host;
  std::shared_ptr<Dispatcher> D;
  std::shared_ptr<HeadlessFenster> hostfenster;
  Baukasten B{900, 700};
  Ref<PrintPreview> V = Neu<PrintPreview>();
  std::vector<bool> gedruckt;
  // Declared last and therefore destroyed first, before gedruckt and V, which the callback uses.
  base::Abonnement abo;

  Vorschau() {
    Textanzeige::TrageEin();
    // A dispatcher that already exists is reused; a new one is created only when there is none.
    D = Dispatcher::Aktuell();
    if (!D)
      D = Dispatcher::Erzeuge();
    FensterOptionen o{std::nullopt, 400, 300, true};
    hostfenster = host.ErzeugeHeadlessFenster(&o);
    B.Lege(V, 0, 0, 880, 680);
    abo = V->Gedruckt().Abonniere([this](VelmorObject& s, bool ok) {
      EXPECT_EQ(&s, V.get());
      gedruckt.push_back(ok);
    });
  }
  // The body of the destructor runs before the members are destroyed, so work still queued finds
  // the preview and the list intact.
  ~Vorschau() { Lauf(); }
  void Lauf() {
    // Work that runs may queue more work, so the loop goes on until the count is zero. A job that
    // kept queueing itself again would never let it end. The layout afterwards brings positions up
    // to date for the next click.
    while (D->Anzahl() > 0)
      D->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    B.Layout();
  }
  // The centre is taken in the element's own coordinates and then carried to the root, because the
  // mouse calls expect window coordinates. It reads the arranged size, so the layout must be
  // current; Klick sees to that first.
  graphics::Point Mitte(UIElement& e) {
    return e.LokalZuWurzel().Transform(graphics::Point{e.Lage().Width / 2, e.Lage().Height / 2});
  }
  void Klick(UIElement& e) {
    B.Layout();
    const graphics::Point p = Mitte(e);
    B.Drueck(p.X, p.Y);
    // Released at the point where it was pressed. Lauf then runs what the click has queued, so a
    // caller can check the result at once.
    B.Lass(p.X, p.Y);
    Lauf();
  }
  std::string Seitentext() const { return V->Seitentextteil()->Text(); }
  std::string Zoomtext() const { return V->Zoomtextteil()->Text(); }
  // Der Titel der gezeigten Seite, oder leer ohne Seite im Rahmen.
  std::string GezeigteSeite() const {
    const Ref<UIElement> kind = V->Rahmenteil()->Child();
    if (!kind)
      return {};
    // The casts are unchecked and rely on the shape of the test pages: a Border holding a
    // StackPanel whose first child is the TextBlock with the title. A job with pages built
    // differently must not be read through this method.
    const auto& blatt = static_cast<Border&>(*kind);
    const auto& stapel = static_cast<StackPanel&>(*blatt.Child());
    return static_cast<TextBlock&>(*stapel.GetVisualChild(0)).Text();
  }
};

TEST(PrintPreview, OhneAuftrag) {
  Vorschau v;
  EXPECT_EQ(v.V->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(v.V->AutomationDaten().Name(), "Druckvorschau");
  EXPECT_TRUE(v.V->GetValue(UIElement::FocusableProperty));
  ASSERT_TRUE(v.V->Formatteil());
  EXPECT_EQ(v.Seitentext(), "");
  EXPECT_FALSE(v.V->Rahmenteil()->Child());
  // Index -1 means that no entry is selected.
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), -1);
  EXPECT_EQ(v.V->Querteil()->IsChecked(), false);
  EXPECT_EQ(v.Zoomtext(), "100 %");
  EXPECT_FALSE(v.V->Zurueckteil()->IsEnabled());
  EXPECT_FALSE(v.V->Weiterteil()->IsEnabled());
  EXPECT_FALSE(v.V->Druckenteil()->IsEnabled());
  EXPECT_FALSE(v.V->Formatteil()->IsEnabled());
  EXPECT_FALSE(v.V->Querteil()->IsEnabled());
  // Zooming does not depend on a job, so these two buttons are enabled while paging, format and
  // printing are not.
  EXPECT_TRUE(v.V->Kleinerteil()->IsEnabled());
  EXPECT_TRUE(v.V->Groesserteil()->IsEnabled());
  // Without a job there is no page count to clamp to; the page stays 1 for values below, at and
  // above the usual range.
  for (std::int32_t w : {0, 5, -3, 1000}) {
    v.V->SetAktuelleSeite(w);
    EXPECT_EQ(v.V->AktuelleSeite(), 1);
  }
  // Namen der Teile und die Formate in ihrer Reihenfolge.
  EXPECT_EQ(v.V->Zurueckteil()->AutomationDaten().Name(), "Vorherige Seite");
  EXPECT_EQ(v.V->Weiterteil()->AutomationDaten().Name(), "Nächste Seite");
  EXPECT_EQ(v.V->Kleinerteil()->AutomationDaten().Name(), "Verkleinern");
  EXPECT_EQ(v.V->Groesserteil()->AutomationDaten().Name(), "Vergrössern");
  EXPECT_EQ(v.V->Formatteil()->AutomationDaten().Name(), "Papierformat");
  EXPECT_EQ(v.V->Querteil()->AutomationDaten().Rolle(), AutomationRolle::Kontrollkaestchen);
  // Fatal on mismatch, because the loop below reads the entries 0 to 4 without checking again.
  ASSERT_EQ(v.V->Formatteil()->Items().Count(), 5);
  std::string namen;
  for (std::int32_t i = 0; i < 5; ++i)
    namen += *Zeichenkette::TextVon(v.V->Formatteil()->Items()[i].get()) + " ";
  EXPECT_EQ(namen, "A4 A5 A3 Letter Legal ");
  // Bild ab ohne Auftrag bleibt unbehandelt.
  v.V->Focus();
  EXPECT_FALSE(v.B.Tippe(Key::PageDown));
}

TEST(PrintPreview, ZoomGrenzenUndText) {
  Vorschau v;
  // One row holds the value handed to SetZoom, the value Zoom must then return and the text shown
  // for it.
  struct Fall {
    double Gesetzt, Zoom;
    const char* Text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Finite values are clamped to 0.1 up to 4, so 10 gives 4 and -1 gives 0.1. NaN and infinity
  // fall back to 1 instead of a limit. The text rounds halves to the even number: 12.5 becomes 12,
  // 13.5 becomes 14.
  const Fall faelle[] = {{1, 1, "100 %"},     {10, 4, "400 %"},       {nan, 1, "100 %"},
                         {0.01, 0.1, "10 %"}, {0.125, 0.125, "12 %"}, {0.135, 0.135, "14 %"},
                         {-1, 0.1, "10 %"},   {INFINITY, 1, "100 %"}, {0.025 * 5, 0.125, "12 %"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Gesetzt);
    v.V->SetZoom(f.Gesetzt);
    EXPECT_DOUBLE_EQ(v.V->Zoom(), f.Zoom);
    EXPECT_EQ(v.Zoomtext(), f.Text);
    EXPECT_EQ(v.V->Massstabteil()->LayoutTransform(), graphics::Matrix::CreateScale(f.Zoom, f.Zoom));
  }
  v.V->SetZoom(1);
  // From 1 to 1.25. Starting at 1, adding 0.25 and multiplying by 1.25 give the same result, so
  // this check does not tell the two apart.
  v.Klick(*v.V->Groesserteil());
  EXPECT_DOUBLE_EQ(v.V->Zoom(), 1.25);
  EXPECT_EQ(v.Zoomtext(), "125 %");
  // Twenty steps are more than the way from 1.25 down to 0.1 needs, so the last calls also show
  // that the lower limit holds.
  for (int i = 0; i < 20; ++i)
    v.V->Kleiner();
  EXPECT_DOUBLE_EQ(v.V->Zoom(), 0.1);
  // At a limit only the button leading beyond it is disabled; the other one must stay usable to
  // get back.
  EXPECT_FALSE(v.V->Kleinerteil()->IsEnabled());
  EXPECT_TRUE(v.V->Groesserteil()->IsEnabled());
  v.V->SetZoom(4);
  EXPECT_FALSE(v.V->Groesserteil()->IsEnabled());
  EXPECT_TRUE(v.V->Kleinerteil()->IsEnabled());
  // Die Zahl folgt der Kultur.
  base::Kultur::SetzeAktuell(&base::Kultur::Fuer("de-CH"));
  v.V->SetZoom(20);
  // The culture is not part of the fixture and would carry over into later tests, so it is reset
  // here.
  base::Kultur::SetzeAktuell(nullptr);
  EXPECT_EQ(v.Zoomtext(), "400 %");
}

TEST(PrintPreview, AuftragOhneSeiten) {
  Vorschau v;
  // The two numbers are the page counts in portrait and in landscape.
  v.V->SetAuftrag(std::make_shared<Testauftrag>(0, 0));
  // The lowest page is 1 even when the job has no pages, which is why the text reads "Seite 1 von
  // 0".
  EXPECT_EQ(v.V->AktuelleSeite(), 1);
  EXPECT_EQ(v.Seitentext(), "Seite 1 von 0");
  EXPECT_FALSE(v.V->Rahmenteil()->Child());
  EXPECT_FALSE(v.V->Zurueckteil()->IsEnabled());
  EXPECT_FALSE(v.V->Weiterteil()->IsEnabled());
  // Having a job is enough for choosing a format; pages are not required.
  EXPECT_TRUE(v.V->Formatteil()->IsEnabled());
  v.V->SetAktuelleSeite(3);
  EXPECT_EQ(v.V->AktuelleSeite(), 1);
}

TEST(PrintPreview, BlaetternMitKnoepfenUndTasten) {
  Vorschau v;
  auto a = std::make_shared<Testauftrag>(5, 5);
  v.V->SetAuftrag(a);
  EXPECT_EQ(v.Seitentext(), "Seite 1 von 5");
  EXPECT_EQ(v.GezeigteSeite(), "Seite 1 von 5");
  ASSERT_TRUE(v.V->Rahmenteil()->Child());
  EXPECT_EQ(v.V->Rahmenteil()->Child()->AutomationDaten().Name(), "Seite 1 von 5");
  // Index 0 is A4 in the order of the list checked in the first test.
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), 0);
  EXPECT_FALSE(v.V->Zurueckteil()->IsEnabled());
  EXPECT_TRUE(v.V->Weiterteil()->IsEnabled());
  v.Klick(*v.V->Weiterteil());
  EXPECT_EQ(v.V->AktuelleSeite(), 2);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 2 von 5");
  EXPECT_TRUE(v.V->Zurueckteil()->IsEnabled());
  v.Klick(*v.V->Zurueckteil());
  EXPECT_EQ(v.V->AktuelleSeite(), 1);

  // Bild ab und Bild auf, auch aus einem fokussierten Nachfahren; jedes Mal behandelt.
  v.V->Focus();
  struct Fall {
    Key Taste;
    std::int32_t Seite;
  };
  // The rows build on each other, starting at page 1. Page up on page 1 and the second page down
  // on page 5 change nothing, yet Tippe must still return true for them.
  const Fall faelle[] = {{Key::PageUp, 1},   {Key::PageDown, 2}, {Key::PageDown, 3},
                         {Key::PageDown, 4}, {Key::PageDown, 5}, {Key::PageDown, 5}};
  for (const Fall& f : faelle) {
    EXPECT_TRUE(v.B.Tippe(f.Taste));
    EXPECT_EQ(v.V->AktuelleSeite(), f.Seite);
  }
  EXPECT_FALSE(v.V->Weiterteil()->IsEnabled());
  // The focus now sits on a button inside the preview, so the key has to travel up from there to
  // be handled.
  v.V->Druckenteil()->Focus();
  EXPECT_TRUE(v.B.Tippe(Key::PageUp));
  EXPECT_EQ(v.V->AktuelleSeite(), 4);
  EXPECT_FALSE(v.B.Tippe(Key::Home));
  EXPECT_EQ(v.V->AktuelleSeite(), 4);

  // Ein neuer Auftrag beginnt auf Seite 1.
  v.V->SetAuftrag(std::make_shared<Testauftrag>(3, 3));
  // Page 4 was current before. Merely clamping to the new count would have given 3, so a result of
  // 1 shows a real reset.
  EXPECT_EQ(v.V->AktuelleSeite(), 1);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 1 von 3");
  v.V->SetAktuelleSeite(99);
  EXPECT_EQ(v.V->AktuelleSeite(), 3);
  v.V->SetAuftrag(nullptr);
  EXPECT_EQ(v.Seitentext(), "");
  EXPECT_FALSE(v.V->Rahmenteil()->Child());
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), -1);
}

TEST(PrintPreview, QuerMitWenigerSeitenUndFormatwahl) {
  Vorschau v;
  auto a = std::make_shared<Testauftrag>(7, 4);
  v.V->SetAuftrag(a);
  // On the last portrait page, so that the change to 4 landscape pages forces the page number
  // down.
  v.V->SetAktuelleSeite(7);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 7 von 7");
  v.Klick(*v.V->Querteil());
  EXPECT_TRUE(a->Einrichtung().Quer);
  // One click writes the setup exactly once; updating the controls afterwards must not write it
  // back a second time.
  EXPECT_EQ(a->Einrichtungen, 1);
  EXPECT_EQ(v.V->AktuelleSeite(), 4);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 4 von 4");
  EXPECT_EQ(v.Seitentext(), "Seite 4 von 4");
  EXPECT_FALSE(v.V->Weiterteil()->IsEnabled());
  v.Klick(*v.V->Querteil());
  EXPECT_FALSE(a->Einrichtung().Quer);
  // The 7 pages are back, but the page stays at 4: the earlier page 7 is not remembered.
  EXPECT_EQ(v.V->AktuelleSeite(), 4);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 4 von 7");

  // Ein Format aus der Liste gibt eine Kopie der Einrichtung mit dem Format zurück.
  v.V->Formatteil()->SetSelectedIndex(3);
  EXPECT_EQ(a->Einrichtung().Format, Seitenformat::Letter());
  EXPECT_FALSE(a->Einrichtung().Quer);
  // Two clicks on the landscape button and one format choice make three writes.
  EXPECT_EQ(a->Einrichtungen, 3);

  // Ein Format ausserhalb der Liste: keine Wahl, und der Abgleich ändert den Auftrag nicht.
  auto fremd = std::make_shared<Testauftrag>(2, 2, Seiteneinrichtung{Seitenformat{"B5", 176, 250}, true});
  v.V->SetAuftrag(fremd);
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), -1);
  // The orientation is taken over from the job even though its format has no entry in the list.
  EXPECT_EQ(v.V->Querteil()->IsChecked(), true);
  EXPECT_EQ(fremd->Einrichtungen, 0);
  // Gleich benannt, aber andere Masse, zählt nicht; NaN gleicht NaN.
  auto aehnlich = std::make_shared<Testauftrag>(1, 1, Seiteneinrichtung{Seitenformat{"A4", 210, 298}, false});
  // The height of 298 differs from the A4 entry, so the name alone must not select index 0.
  v.V->SetAuftrag(aehnlich);
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), -1);
  EXPECT_EQ(v.V->Querteil()->IsChecked(), false);
  EXPECT_EQ(aehnlich->Einrichtungen, 0);
  auto a5 = std::make_shared<Testauftrag>(1, 1, Seiteneinrichtung{Seitenformat::A5(), false});
  v.V->SetAuftrag(a5);
  // A5 is the second entry. Selecting it to match the job is itself a change of selection; the
  // zero below shows that it is not taken for a choice by the user.
  EXPECT_EQ(v.V->Formatteil()->SelectedIndex(), 1);
  EXPECT_EQ(a5->Einrichtungen, 0);
}

// Hat der Auftrag nach der neuen Einrichtung keine Seiten mehr, bleibt die Seite 1 und der Rahmen
// wird leer, statt die alte Seite weiter zu zeigen.
TEST(PrintPreview, EinrichtungOhneSeitenLeertDenRahmen) {
  Vorschau v;
  auto a = std::make_shared<Testauftrag>(3, 0);
  v.V->SetAuftrag(a);
  v.V->SetAktuelleSeite(2);
  EXPECT_EQ(v.GezeigteSeite(), "Seite 2 von 3");
  // Set on the part directly instead of by a click: the change of value alone must reach the job.
  v.V->Querteil()->SetIsChecked(true);
  EXPECT_EQ(a->Einrichtungen, 1);
  // With a count of 0 the lower bound wins: page 2 becomes 1, not 0.
  EXPECT_EQ(v.V->AktuelleSeite(), 1);
  EXPECT_FALSE(v.V->Rahmenteil()->Child());
  EXPECT_EQ(v.Seitentext(), "Seite 1 von 0");
  EXPECT_FALSE(v.V->Weiterteil()->IsEnabled());
  EXPECT_FALSE(v.V->Zurueckteil()->IsEnabled());
}

TEST(PrintPreview, VorlageOhneTeile) {
  Vorschau v;
  // This template yields an empty panel without any of the named parts, so the part accessors
  // return null after the next layout.
  auto leer = ControlTemplate::Fuer<PrintPreview>(
      [](PrintPreview&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<StackPanel>(); });
  v.V->SetTemplate(leer);
  v.B.Layout();
  EXPECT_FALSE(v.V->Formatteil());
  EXPECT_FALSE(v.V->Rahmenteil());
  auto a = std::make_shared<Testauftrag>(5, 3);
  v.V->SetAuftrag(a);
  v.V->SeiteWeiter();
  // Page and zoom live in the control itself and keep working without parts to show them.
  EXPECT_EQ(v.V->AktuelleSeite(), 2);
  v.V->Groesser();
  EXPECT_DOUBLE_EQ(v.V->Zoom(), 1.25);
  // Called directly, since there are no parts to trigger them. With no selection or check state to
  // read, they must leave the setup of the job untouched.
  v.V->FormatGewaehlt();
  v.V->QuerGewechselt();
  EXPECT_EQ(a->Einrichtungen, 0);
  // No print service is set on this window, so the call must end without raising Gedruckt.
  v.V->DruckenGeklickt();
  v.Lauf();
  EXPECT_TRUE(v.gedruckt.empty());
}

TEST(PrintPreview, DruckenUeberDasHeadlessFenster) {
  Vorschau v;
  // This registration outlives the fixture; the last line of the test takes it back with an empty
  // pointer.
  PdfDruck::RegistriereBeimHost();
  v.hostfenster->Druckbestaetigung = [](const Druckauftrag&) { return true; };
  auto a = std::make_shared<Testauftrag>(2, 1);
  v.V->SetAuftrag(a);
  EXPECT_FALSE(v.V->Druckenteil()->IsEnabled());  // ohne Druckdienst
  v.B.Fenster->Eingabe().Druckdienst = v.hostfenster;
  // Setting the service on the window does not reach the preview. Only this call evaluates the
  // state of the buttons again.
  v.V->Knoepfe();
  ASSERT_TRUE(v.V->Druckenteil()->IsEnabled());
  v.Klick(*v.V->Druckenteil());
  ASSERT_EQ(v.hostfenster->Drucke.size(), 1u);
  EXPECT_EQ(v.hostfenster->Drucke[0].Auftrag, a);
  const auto& pdf = v.hostfenster->Drucke[0].Pdf;
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 8), "%PDF-1.4");
  EXPECT_EQ(v.gedruckt, std::vector<bool>{true});
  EXPECT_FALSE(v.V->Druckt());
  EXPECT_TRUE(v.V->Druckenteil()->IsEnabled());
  // Lehnt der Benutzer ab, meldet der Dienst false.
  v.hostfenster->Druckbestaetigung = [](const Druckauftrag&) { return false; };
  v.Klick(*v.V->Druckenteil());
  // A refusal is a result too: Gedruckt is raised with false, unlike a cancelled or failed run,
  // which does not raise it.
  EXPECT_EQ(v.gedruckt, (std::vector<bool>{true, false}));
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>());
}

TEST(PrintPreview, DruckLaeuftAbbruchUndFehler) {
  Vorschau v;
  auto dienst = std::make_shared<Testdienst>();
  // Set before the job here, so SetAuftrag already finds the service and enables the button
  // without a call to Knoepfe().
  v.B.Fenster->Eingabe().Druckdienst = dienst;
  auto a = std::make_shared<Testauftrag>(3, 3);
  v.V->SetAuftrag(a);
  ASSERT_TRUE(v.V->Druckenteil()->IsEnabled());

  // Der Klick wartet nicht; ein zweiter Klick während des Drucks tut nichts, Blättern geht weiter.
  v.Klick(*v.V->Druckenteil());
  ASSERT_EQ(dienst->Auftraege.size(), 1u);
  EXPECT_TRUE(v.V->Druckt());
  EXPECT_FALSE(v.V->Druckenteil()->IsEnabled());
  // The disabled button would swallow a click, so the handler is called directly; it has to refuse
  // a second run by itself.
  v.V->DruckenGeklickt();
  v.Lauf();
  EXPECT_EQ(dienst->Auftraege.size(), 1u);
  v.Klick(*v.V->Weiterteil());
  EXPECT_EQ(v.V->AktuelleSeite(), 2);
  EXPECT_TRUE(v.gedruckt.empty());
  dienst->Quellen[0].SetzeErgebnis(true);
  // Completing the source is not enough: the rest of the print run goes through the dispatcher,
  // and the event and the button state appear only after it has been drained.
  v.Lauf();
  EXPECT_EQ(v.gedruckt, std::vector<bool>{true});
  EXPECT_FALSE(v.V->Druckt());
  EXPECT_TRUE(v.V->Druckenteil()->IsEnabled());

  // Ein Abbruch endet still.
  std::int32_t gemeldet = 0;
  // Declared after gemeldet and v, the subscription is destroyed before both, so the captured
  // counter outlives it.
  base::Abonnement abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    try {
      // Rethrowing is the way to get at the type and text behind an exception_ptr. An exception of
      // another type would leave this handler.
      std::rethrow_exception(e.Ausnahme);
    } catch (const base::EaFehler& f) {
      EXPECT_STREQ(f.what(), "Der Drucker antwortet nicht.");
    }
    // Marks the error as dealt with. Without this the print task itself ends with the error, as
    // the last test in this file checks.
    e.Handled = true;
  });
  v.Klick(*v.V->Druckenteil());
  ASSERT_EQ(dienst->Auftraege.size(), 2u);
  dienst->Quellen[1].SetzeAbgebrochen();
  v.Lauf();
  // Still the one entry from the first run: a cancelled run adds neither true nor false.
  EXPECT_EQ(v.gedruckt.size(), 1u);
  EXPECT_EQ(gemeldet, 0);
  EXPECT_TRUE(v.V->Druckenteil()->IsEnabled());

  // Ein Fehler geht an die Fehlersenke; die Knöpfe sind wieder frei.
  v.Klick(*v.V->Druckenteil());
  ASSERT_EQ(dienst->Auftraege.size(), 3u);
  dienst->Quellen[2].SetzeFehler(std::make_exception_ptr(base::EaFehler("Der Drucker antwortet nicht.")));
  v.Lauf();
  EXPECT_EQ(gemeldet, 1);
  EXPECT_EQ(v.gedruckt.size(), 1u);
  EXPECT_FALSE(v.V->Druckt());
  EXPECT_TRUE(v.V->Druckenteil()->IsEnabled());

  // Kann der Dienst nicht drucken, ist der Knopf aus und der Aufruf tut nichts.
  dienst->Kann = false;
  // The service has changed its answer without a notification, so the buttons must be asked to
  // update.
  v.V->Knoepfe();
  EXPECT_FALSE(v.V->Druckenteil()->IsEnabled());
  v.V->DruckenGeklickt();
  v.Lauf();
  EXPECT_EQ(dienst->Auftraege.size(), 3u);
}

// Scheitert das Lesen der Einrichtung, bleibt der Abgleich nicht stehen: die nächste Wahl wirkt.
TEST(PrintPreview, AbgleichEndetAuchBeimFehler) {
  // A job whose setup cannot be read the first time and can from then on. Gesetzt counts the
  // writes that arrive.
  struct Launisch final : Druckauftrag {
    // Number of reads that still fail. It is mutable because the const method Einrichtung counts
    // it down.
    mutable std::int32_t Fehler = 1;
    Seiteneinrichtung E;
    std::int32_t Gesetzt = 0;
    std::string Titel() const override { return "Launisch"; }
    std::int32_t Seitenzahl() const override { return 2; }
    Seiteneinrichtung Einrichtung() const override {
      if (Fehler > 0) {
        --Fehler;
        throw base::UngueltigeOperationFehler("Die Einrichtung ist gerade nicht lesbar.");
      }
      return E;
    }
    void SetzeEinrichtung(const Seiteneinrichtung& e) override {
      E = e;
      ++Gesetzt;
    }
    std::shared_ptr<UIElement> Seite(std::int32_t i) const override { return Testauftrag::Baue(i, 2); }
  };
  Vorschau v;
  auto a = std::make_shared<Launisch>();
  EXPECT_THROW(v.V->SetAuftrag(a), base::UngueltigeOperationFehler);
  v.V->Formatteil()->SetSelectedIndex(2);
  // SetAuftrag left by exception in the middle of matching the controls to the job. If the preview
  // still believed it was matching, this choice would be ignored and the count would be 0. It also
  // shows that the job was kept. Index 2 is A3.
  EXPECT_EQ(a->Gesetzt, 1);
  EXPECT_EQ(a->E.Format, Seitenformat::A3());
}

// Behandelt niemand den Fehler des Drucks, endet die Aufgabe des Drucks mit ihm.
TEST(PrintPreview, UnbehandelterDruckfehlerEndetDieAufgabe) {
  Vorschau v;
  auto dienst = std::make_shared<Testdienst>();
  v.B.Fenster->Eingabe().Druckdienst = dienst;
  v.V->SetAuftrag(std::make_shared<Testauftrag>(1, 1));
  // Called directly rather than through the button, so that the test holds the task and can look
  // at how it ends.
  auto lauf = v.V->DruckeAsync();
  ASSERT_EQ(dienst->Quellen.size(), 1u);
  dienst->Quellen[0].SetzeFehler(std::make_exception_ptr(base::EaFehler("Papierstau.")));
  v.Lauf();
  ASSERT_TRUE(lauf.IstFertig());
  EXPECT_THROW(lauf.Ergebnis(), base::EaFehler);
  // The running state must be cleared on the error path as well, or the button would stay disabled
  // for good.
  EXPECT_FALSE(v.V->Druckt());
  EXPECT_TRUE(v.V->Druckenteil()->IsEnabled());
  EXPECT_TRUE(v.gedruckt.empty());
}

}  // namespace
}  // namespace velmor::ui::test
