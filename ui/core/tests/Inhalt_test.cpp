// Inhaltssteuerelemente: Text als Inhalt mit dem Namen für die Barrierefreiheit, Datenvorlagen mit
// wiederverwendetem Element, der Umzug eines Inhaltselements in eine neue Vorlage, Fehler beim Bau
// des Inhalts, Köpfe und ihre Namen, der Expander (Tasten, Drücke, Richtungen, Zustand, Peer) und der
// Gruppenrahmen; die Vorlagen aus den Stellvertretern in Inhaltsproben.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Label.h"
#include "ui/core/VisualStateManager.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Inhaltsproben.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

// Ein Datenobjekt, das sich als Text zeigt.
class Daten : public VelmorObject {
  VELMOR_TYP()
 public:
  explicit Daten(int n) : N(n) {}
  int N;
  // This text is what a ContentPresenter shows for an object that is neither a text nor an
  // element, here for example "Daten 7".
  std::string ToString() const override { return "Daten " + std::to_string(N); }
};
const Typ& Daten::KlassenTyp() {
  // Built on the first call and then kept, so there is exactly one object for this type. Types can
  // thus be compared by their address.
  static const Typ typ("Daten", &VelmorObject::KlassenTyp());
  return typ;
}

class Inhalt : public ::testing::Test {
 protected:
  // Enters the templates of the probes before each test, because the controls get their built-in
  // templates through hooks. A test that takes such a hook out puts it back itself.
  void SetUp() override { TrageInhaltsprobenEin(); }
};

// An element with a fixed size and no content of its own, so that the expected sizes can be worked
// out by hand. Without a name SetName is not called.
Ref<FrameworkElement> Block(double b, double h, const std::string& name = {}) {
  auto f = Neu<FrameworkElement>();
  f->SetWidth(b);
  f->SetHeight(h);
  if (!name.empty())
    f->SetName(name);
  return f;
}

// Finds a presenter by its part name in the template. The tests call it after a first Measure, and
// call it again after a change of template, because the new template has its own presenter.
Ref<ContentPresenter> Presenter(Control& c, const char* teil = "PART_Inhalt") {
  return c.GetTemplateChild<ContentPresenter>(teil);
}

// A text as content also gives the control its automation name. Later content that is not a text
// leaves that name as it is, even when the content is taken away.
TEST_F(Inhalt, TextZeigtUndBenenntSpaetererInhaltBehaeltDenNamen) {
  auto c = Neu<ContentControl>();
  EXPECT_FALSE(c->HasContent());
  c->SetContent("Speichern");
  EXPECT_TRUE(c->HasContent());
  EXPECT_EQ(c->AutomationDaten().Name(), "Speichern");
  c->Measure(300, 100);
  auto p = Presenter(*c);
  ASSERT_TRUE(p);
  // In this template the presenter is itself the root, with no frame around it.
  EXPECT_EQ(c->TemplateWurzel(), p);
  auto text = std::dynamic_pointer_cast<Textprobe>(p->GezeigtesKind());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "Speichern");
  // Nine letters at 8 units each give 72, with a line height of 16.
  EXPECT_EQ(c->Bedarf(), (graphics::Size{72, 16}));

  // Ein Objekt anderer Art erscheint als Text im selben Element und lässt den Namen stehen.
  c->SetContent(Neu<Daten>(7));
  c->Measure(300, 100);
  // The text element is kept and only gets a new text, so a change from one text to the next
  // builds nothing.
  EXPECT_EQ(p->GezeigtesKind(), text);
  EXPECT_EQ(text->Text(), "Daten 7");
  EXPECT_EQ(c->AutomationDaten().Name(), "Speichern");

  // Ein Element wird selbst gezeigt, kein Inhalt leert.
  auto feld = Block(40, 30);
  c->SetContent(feld);
  c->Measure(300, 100);
  EXPECT_EQ(p->GezeigtesKind(), feld);
  EXPECT_EQ(feld->VisualParent(), p);
  EXPECT_EQ(p->Textelement(), text);  // bleibt für später
  c->SetContent(Ref<VelmorObject>());
  EXPECT_FALSE(c->HasContent());
  // The empty content takes effect in the child list with this Measure; only then are the children
  // gone and the size 0.
  c->Measure(300, 100);
  EXPECT_EQ(p->KinderAnzahl(), 0);
  EXPECT_EQ(c->Bedarf(), (graphics::Size{0, 0}));
  EXPECT_EQ(c->AutomationDaten().Name(), "Speichern");

  // Innenabstand und Ausrichtung des Inhalts gehen an den Presenter.
  c->SetPadding(Thickness{1, 2, 3, 4});
  c->SetHorizontalContentAlignment(HorizontalAlignment::Center);
  // Padding and alignment arrive at the presenter right after they are set, without another
  // Measure in between.
  EXPECT_EQ(p->Margin(), (Thickness{1, 2, 3, 4}));
  EXPECT_EQ(p->HorizontalAlignment(), HorizontalAlignment::Center);
}

TEST_F(Inhalt, VorlageWirdMitNeuemDatenkontextWiederverwendet) {
  // Counts how often a template builds. The functions below hold a reference to it, so it is
  // declared before the templates and the control and outlives them.
  int gebaut = 0;
  auto vorlage = std::make_shared<DataTemplate>([&gebaut](const Ref<VelmorObject>&) -> Ref<UIElement> {
    ++gebaut;
    return Block(20, 10);
  });
  auto c = Neu<ContentControl>();
  c->SetContentTemplate(vorlage);
  auto a = Neu<Daten>(1), b = Neu<Daten>(2);
  c->SetContent(a);
  c->Measure(100, 100);
  auto p = Presenter(*c);
  ASSERT_TRUE(p);
  auto element = std::static_pointer_cast<FrameworkElement>(p->GezeigtesKind());
  ASSERT_TRUE(element);
  // The content object becomes the DataContext of the built element, which is how a template gets
  // at its data.
  EXPECT_EQ(element->GetValue(FrameworkElement::DataContextProperty), a);

  c->SetContent(b);
  // New content only marks the presenter. The work is done in the next Measure, so several changes
  // in a row cost one pass.
  EXPECT_TRUE(p->Schmutzig());
  c->Measure(100, 100);
  // The same template with another object builds nothing new: the element stays and just its
  // DataContext changes from a to b.
  EXPECT_EQ(gebaut, 1);
  EXPECT_EQ(p->GezeigtesKind(), element);
  EXPECT_EQ(element->GetValue(FrameworkElement::DataContextProperty), b);

  // Ein Element als Inhalt geht an der Vorlage vorbei; erst eine neue Vorlage baut neu.
  auto feld = Block(5, 5);
  c->SetContent(feld);
  c->Measure(100, 100);
  EXPECT_EQ(p->GezeigtesKind(), feld);
  // Content and template both change before a single Measure. Together they lead to one build,
  // hence 2 in total and not 3.
  c->SetContent(a);
  c->SetContentTemplate(std::make_shared<DataTemplate>([&gebaut](const Ref<VelmorObject>&) -> Ref<UIElement> {
    ++gebaut;
    return Block(20, 10);
  }));
  c->Measure(100, 100);
  EXPECT_EQ(gebaut, 2);
  EXPECT_NE(p->GezeigtesKind(), element);
}

// Changing the template while an element is the content: the element hangs under the old presenter
// and has to leave it before the new one can take it, since a Visual has one parent at a time.
TEST_F(Inhalt, InhaltselementZiehtInDieNeueVorlage) {
  auto c = Neu<ContentControl>();
  auto innen = Block(30, 20, "innen");
  c->SetContent(innen);
  // Der Name des Inhalts ist zu finden, bevor eine Vorlage steht.
  EXPECT_EQ(c->FindName("innen"), innen);
  c->Measure(100, 100);
  auto alt = Presenter(*c);
  ASSERT_EQ(innen->VisualParent(), alt);

  // Die neue Vorlage legt den Presenter in einen Rahmen.
  c->SetTemplate(ControlTemplate::Fuer<ContentControl>([](ContentControl&, VorlagenKontext& k) {
    auto rahmen = Neu<Border>();
    rahmen->SetPadding(Thickness{5, 5, 5, 5});
    // Passing the context makes the presenter known as a part of this template, so that Presenter
    // finds it again under PART_Inhalt.
    rahmen->SetChild(ContentControl::Darsteller(&k));
    return rahmen;
  }));
  // With false the sink leaves an error unhandled and it would come out of Measure. The count of 0
  // below also shows that the move happened without any error being reported.
  Fehlersenke senke(false);
  c->Measure(100, 100);
  EXPECT_EQ(senke.Anzahl(), 0u);
  auto neu = Presenter(*c);
  ASSERT_TRUE(neu);
  EXPECT_NE(neu, alt);
  EXPECT_TRUE(ContentPresenter::IstAbgehaengt(*alt));
  EXPECT_FALSE(ContentPresenter::IstAbgehaengt(*neu));
  EXPECT_EQ(innen->VisualParent(), neu);
  EXPECT_EQ(alt->KinderAnzahl(), 0);
  // The 30 x 20 of the element plus 5 on each side from the padding of the frame.
  EXPECT_EQ(c->Bedarf(), (graphics::Size{40, 30}));
  EXPECT_EQ(c->FindName("innen"), innen);
}

TEST_F(Inhalt, InhaltTraegtDieSichtbarenZustaende) {
  // Die eingebaute Vorlage hat keine Gruppen: die des Inhaltselements gelten.
  auto innen = Block(30, 20);
  auto gruppen = Neu<VisualStateGroupCollection>();
  auto& g = gruppen->NeueGruppe("CommonStates");
  g.NeuerZustand("Normal");
  g.NeuerZustand("Disabled").Setze("", Visual::OpacityProperty, 0.5);
  VisualStateManager::SetVisualStateGroups(innen.get(), gruppen);
  auto c = Neu<Label>();
  c->SetContent(innen);
  c->Measure(100, 100);
  EXPECT_EQ(VisualStateManager::Wurzel(c.get()), innen);
  // Disabling the control switches the state group that hangs on the content, so the opacity of
  // innen changes, not that of the label.
  c->SetValue(UIElement::IsEnabledProperty, false);
  EXPECT_EQ(innen->Opacity(), 0.5);
}

// Whoever already has a parent is not taken away from it. Through Measure the error goes to the
// sink and the presenter stays empty; through a direct Zeige it is thrown. The message is the same
// both ways and names the type of the present parent.
TEST_F(Inhalt, ElementMitFremdemElterWirdAbgewiesen) {
  auto fremd = Neu<FrameworkElement>();
  auto kind = Block(10, 10);
  fremd->AddVisualChild(kind);
  const std::string meldung =
      "Das Element hat schon einen Elternteil (FrameworkElement) und kann nicht zusätzlich im "
      "ContentPresenter "
      "stehen.";
  {
    // With true the sink handles the error, so Measure runs to its end and the state afterwards
    // can be checked.
    Fehlersenke senke(true);
    auto c = Neu<ContentControl>();
    c->SetContent(kind);
    c->Measure(100, 100);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{meldung});
    EXPECT_EQ(Presenter(*c)->GezeigtesKind(), nullptr);
    EXPECT_EQ(kind->VisualParent(), fremd);
  }
  {
    // Das Steuerelement als sein eigener Inhalt: abgewiesen, ohne Kreis im Baum oder in FindName.
    Fehlersenke senke(true);
    auto c = Neu<ContentControl>();
    c->SetContent(c);
    c->Measure(100, 100);
    EXPECT_EQ(
        senke.Meldungen(),
        std::vector<std::string>{"Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen."});
    EXPECT_EQ(Presenter(*c)->KinderAnzahl(), 0);
    // If the control were searched as its own content, this search for an unknown name would go
    // round in circles and not come back.
    EXPECT_EQ(c->FindName("gibt es nicht"), nullptr);
    c->SetContent(Ref<VelmorObject>());  // löst den Kreis im Besitz
  }
  Fehlersenke senke(false);
  auto p = Neu<ContentPresenter>();
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { p->Zeige(kind); }), meldung);
  EXPECT_EQ(p->GezeigtesKind(), nullptr);
}

TEST_F(Inhalt, FehlerBeimBauLassenLeerOderSchmutzig) {
  std::string parameter;
  // A template without a build function is refused when it is created, and not later when it is
  // used.
  Meldung<base::ArgumentNullFehler>([] { DataTemplate leer(nullptr); }, &parameter);
  EXPECT_EQ(parameter, "baue");
  int versuche = 0;
  auto p = Neu<ContentPresenter>();
  // The presenter has no content here. A template alone is enough for it to call the build
  // function.
  p->SetContentTemplate(
      std::make_shared<DataTemplate>([&versuche](const Ref<VelmorObject>&) -> Ref<UIElement> {
        ++versuche;
        return nullptr;
      }));
  {
    // Unbehandelt: der Fehler verlässt das Messen, der Presenter versucht es beim nächsten Mal wieder.
    Fehlersenke senke(false);
    EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { p->Measure(100, 100); }),
              "Die Datenvorlage hat kein Element geliefert.");
    // The error came out before the presenter was done, so it stays marked and tries again next
    // time.
    EXPECT_TRUE(p->Schmutzig());
  }
  {
    Fehlersenke senke(true);
    p->InvalidateMeasure();
    p->Measure(100, 100);
    // The second Measure called the build function once more. As the error was handled this time,
    // the presenter counts as done and stays empty.
    EXPECT_EQ(versuche, 2);
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_FALSE(p->Schmutzig());
    EXPECT_EQ(p->KinderAnzahl(), 0);
  }
  // Ohne eingetragene Textanzeige sagt der Fehler, was fehlt.
  const auto haken = std::exchange(ContentPresenter::TextHaken(), {});
  Fehlersenke senke(true);
  auto q = Neu<ContentPresenter>();
  q->SetContent(Neu<Zeichenkette>("x"));
  q->Measure(100, 100);
  ContentPresenter::TextHaken() = haken;
  EXPECT_EQ(
      senke.Meldungen(),
      std::vector<std::string>{
          "Für Text im ContentPresenter ist keine Textanzeige eingetragen (ContentPresenter::TextHaken)."});
  EXPECT_EQ(q->KinderAnzahl(), 0);
}

TEST_F(Inhalt, LeereSofortNimmtDasKindGleichHeraus) {
  auto p = Neu<ContentPresenter>();
  auto kind = Block(10, 10);
  p->SetContent(kind);
  p->Measure(100, 100);
  ASSERT_EQ(kind->VisualParent(), p);
  // Unlike setting empty content, this does not wait for a Measure: content and child are gone
  // when the call returns, and the child has no parent any more.
  p->LeereSofort();
  EXPECT_EQ(p->Content(), nullptr);
  EXPECT_EQ(p->KinderAnzahl(), 0);
  EXPECT_EQ(kind->VisualParent(), nullptr);
  EXPECT_TRUE(p->Schmutzig());
  // Das Kind kann sofort woanders stehen.
  auto q = Neu<ContentPresenter>();
  q->SetContent(kind);
  q->Measure(100, 100);
  EXPECT_EQ(kind->VisualParent(), q);
  EXPECT_FALSE(p->HitTest(1, 1));
  // Nimmt jemand anders das gezeigte Kind heraus, zeigt der Presenter es beim nächsten Messen wieder.
  q->RemoveVisualChild(kind);
  // The child has gone, but the content of q still names it. That is why the next Measure brings
  // it back without SetContent being called again.
  EXPECT_EQ(q->GezeigtesKind(), nullptr);
  q->Measure(100, 100);
  EXPECT_EQ(kind->VisualParent(), q);
}

TEST_F(Inhalt, KopfBenenntSolangeKeinAndererNameGilt) {
  std::string parameter;
  auto h = Neu<HeaderedContentControl>();
  // In a control with a header the name comes from the header, and the content has no say in it.
  h->SetContent("Inhalt");  // benennt ein Element mit Kopf nicht
  EXPECT_EQ(h->AutomationDaten().Name(), "");
  struct Schritt {
    const char* kopf;  // nullptr: ein Objekt, das kein Text ist
    const char* fremderName;
    const char* name;
  };
  // The steps build on each other and must keep their order. As long as the name came from the
  // header, each new header replaces it, and a header that is no text clears it. Once "Eigener
  // Name" has been set from outside, no later header touches it.
  const Schritt schritte[] = {
      {"Optionen", nullptr, "Optionen"},
      {"Erweitert", nullptr, "Erweitert"},
      {nullptr, nullptr, ""},  // ein Kopf anderer Art löscht den Namen vom Kopf
      {"Wieder", nullptr, "Wieder"},
      {"Später", "Eigener Name", "Eigener Name"},  // ein fremder Name gewinnt
      {nullptr, nullptr, "Eigener Name"},
  };
  for (const auto& s : schritte) {
    SCOPED_TRACE(s.kopf ? s.kopf : "(Objekt)");
    // Set before the header of the same step, so that the header "Später" already meets the
    // foreign name.
    if (s.fremderName)
      h->AutomationDaten().SetName(s.fremderName);
    if (s.kopf)
      h->SetHeader(s.kopf);
    else
      h->SetHeader(Neu<Daten>(1));
    EXPECT_TRUE(h->HasHeader());
    EXPECT_EQ(h->AutomationDaten().Name(), s.name);
  }
  h->SetHeader(Ref<VelmorObject>());
  EXPECT_FALSE(h->HasHeader());

  // Der Kopf ist ein Teil der Vorlage und zu finden, wenn er ein Element ist.
  for (const auto& bau : std::vector<std::function<void()>>{
           [] { HeaderedContentControl::Kopfdarsteller(nullptr); },
           [] { ContentControl::Darsteller(nullptr); }, [] { Expander::Aufbau(nullptr); },
           [] { GroupBox::Aufbau(nullptr); }}) {
    // Cleared before each call, otherwise the name left by the previous function could pass for
    // the present one.
    parameter.clear();
    Meldung<base::ArgumentNullFehler>(bau, &parameter);
    EXPECT_EQ(parameter, "k");
  }
  auto g = Neu<GroupBox>();
  auto kopf = Block(10, 10, "kopf");
  g->SetHeader(kopf);
  // Found before the first Measure, that is, through the header itself and not through the
  // template.
  EXPECT_EQ(g->FindName("kopf"), kopf);
  g->Measure(100, 100);
  EXPECT_EQ(kopf->VisualParent(), Presenter(*g, "PART_Kopf"));
}

// Ein Expander 200 × 200 unter einer Wurzel mit Eingabe; Kopf „Mehr“, Inhalt 100 × 50.
struct Expanderbaum {
  Ref<FrameworkElement> W = Neu<FrameworkElement>();
  Ref<Expander> X = Neu<Expander>();
  Ref<FrameworkElement> Inhalt = Block(100, 50);
  // Built after W, which it takes as its root, so it has to stay below it in this list.
  EingabeVerwaltung V{W};
  std::vector<std::string> Protokoll;

  Expanderbaum() {
    X->SetHeader("Mehr");
    X->SetContent(Inhalt);
    W->AddVisualChild(X);
    // The handlers sit on W and not on X, so each entry also shows that the event travels upwards.
    // They capture this, so the tree has to stay where it was built.
    for (const auto& [ereignis, name] :
         {std::pair{Expander::ExpandedEvent, "Expanded"}, {Expander::CollapsedEvent, "Collapsed"}})
      W->AddHandler(ereignis,
                    RoutedEventHandler<RoutedEventArgs>(
                        [this, n = name](VelmorObject&, RoutedEventArgs&) { Protokoll.push_back(n); }));
    Layout();
  }
  // To be called after each change that moves something: presses are matched against the positions
  // from the last Arrange.
  void Layout() {
    X->Measure(200, 200);
    X->Arrange(0, 0, 200, 200);
  }
};

TEST_F(Inhalt, ExpanderTastenNurOhneUmschalttasten) {
  struct Fall {
    Key taste;
    ModifierKeys mod;
    bool schaltet;
  };
  const Fall faelle[] = {
      {Key::Enter, ModifierKeys::None, true},     {Key::Space, ModifierKeys::None, true},
      {Key::Enter, ModifierKeys::Control, false}, {Key::Space, ModifierKeys::Alt, false},
      {Key::Space, ModifierKeys::Shift, false},   {Key::A, ModifierKeys::None, false},
  };
  // One tree for all cases. The first two switch it open and closed again, and the others must
  // leave it closed, which is why offen carries the state from case to case.
  Expanderbaum t;
  ASSERT_TRUE(t.X->Focus());
  bool offen = false;
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.taste) * 100 + static_cast<int>(f.mod));
    t.Protokoll.clear();
    // The return value says whether the key was used up. A key that does not switch has to be
    // passed on as unused.
    EXPECT_EQ(t.V.Verarbeite(Taste(f.taste, f.mod)), f.schaltet);
    if (f.schaltet)
      offen = !offen;
    EXPECT_EQ(t.X->IsExpanded(), offen);
    EXPECT_EQ(t.Protokoll, f.schaltet ? std::vector<std::string>{offen ? "Expanded" : "Collapsed"}
                                      : std::vector<std::string>{});
    EXPECT_EQ(Enthaelt(t.X->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt), offen);
  }
  // Eine Taste, die aus einem fokussierten Element im Inhalt kommt, schaltet nicht.
  t.X->SetIsExpanded(true);
  // Opening changes the tree, so the layout runs before the content gets the focus.
  t.Layout();
  t.Inhalt->SetValue(UIElement::FocusableProperty, true);
  ASSERT_TRUE(t.Inhalt->Focus());
  EXPECT_FALSE(t.V.Verarbeite(Taste(Key::Enter)));
  EXPECT_TRUE(t.X->IsExpanded());
}

// Press and release on the same spot must switch once, not twice. The whole header row counts,
// including the empty part on the right, but only for the left button.
TEST_F(Inhalt, ExpanderDrueckeAufDenKopfNichtImInhalt) {
  Expanderbaum t;
  t.X->SetIsExpanded(true);
  t.Layout();
  // Kopfzeile oben 0..16: Pfeil 0..12, Kopftext ab 20; Inhalt darunter.
  struct Fall {
    const char* wo;
    double x, y;
    ZeigerTasten taste;
    bool schaltet;
  };
  const Fall faelle[] = {
      {"Pfeil", 5, 5, ZeigerTasten::Links, true},
      {"Kopftext", 30, 5, ZeigerTasten::Links, true},
      {"leere Kopfzeile", 150, 5, ZeigerTasten::Links, true},
      {"Kopftext rechts", 30, 5, ZeigerTasten::Rechts, false},
      {"Inhalt", 20, 40, ZeigerTasten::Links, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wo);
    const bool vorher = t.X->IsExpanded();
    t.V.Verarbeite(Zeig(EingabeArt::ZeigerGedrueckt, f.x, f.y, 1, ZeigerArt::Maus, f.taste, f.taste));
    t.V.Verarbeite(
        Zeig(EingabeArt::ZeigerLosgelassen, f.x, f.y, 1, ZeigerArt::Maus, ZeigerTasten::Keine, f.taste));
    // The expander is open before each case, so vorher is true: with schaltet true it has to be
    // closed afterwards, with false still open.
    EXPECT_EQ(t.X->IsExpanded(), vorher != f.schaltet);
    // Für den nächsten Fall wieder offen, damit der Inhalt zu treffen ist.
    t.X->SetIsExpanded(true);
    t.Layout();
  }
  // The template as well as the content hang below the expander, so ImKopf has to tell where an
  // element stands: the arrow counts as header, the content does not.
  EXPECT_TRUE(t.X->ImKopf(t.X->GetTemplateChild<Visual>("Pfeil").get()));
  EXPECT_FALSE(t.X->ImKopf(t.Inhalt.get()));
  EXPECT_FALSE(t.X->ImKopf(nullptr));
  EXPECT_TRUE(Neu<Expander>()->ImKopf(nullptr));  // ohne Kopfzeile zählt jeder Druck
}

// Closed, the arrow points where the content will appear; open, it points back. The header sits on
// the opposite side, so for Down it is at the top and for Right on the left.
TEST_F(Inhalt, ExpanderRichtungen) {
  struct Fall {
    ExpandDirection richtung;
    GlyphenForm zu, auf;
    Andockseite seite;
  };
  const Fall faelle[] = {
      {ExpandDirection::Down, GlyphenForm::PfeilUnten, GlyphenForm::PfeilOben, Andockseite::Top},
      {ExpandDirection::Up, GlyphenForm::PfeilOben, GlyphenForm::PfeilUnten, Andockseite::Bottom},
      {ExpandDirection::Left, GlyphenForm::PfeilLinks, GlyphenForm::PfeilRechts, Andockseite::Right},
      {ExpandDirection::Right, GlyphenForm::PfeilRechts, GlyphenForm::PfeilLinks, Andockseite::Left},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(MitgliedsName(f.richtung)));
    EXPECT_EQ(Expander::Zeichen(f.richtung, false), f.zu);
    EXPECT_EQ(Expander::Zeichen(f.richtung, true), f.auf);
    EXPECT_EQ(Expander::Kopfseite(f.richtung), f.seite);
  }
  // In der Vorlage: nach oben aufklappend liegt die Kopfzeile unten, der Pfeil zeigt zu nach oben.
  Expanderbaum t;
  t.X->SetExpandDirection(ExpandDirection::Up);
  t.Layout();
  auto pfeil = t.X->GetTemplateChild<Pfeilprobe>("Pfeil");
  auto kopfzeile = t.X->GetTemplateChild<Border>("PART_Kopfzeile");
  ASSERT_TRUE(pfeil && kopfzeile);
  EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilOben);
  // The header is 16 high and ends at the lower edge of the 200 units, so it begins at 184.
  EXPECT_EQ(kopfzeile->Lage().Y, 200 - 16);
  t.X->SetIsExpanded(true);
  // The arrow turns as soon as the state changes, without a layout. The position of the header
  // needs one, hence the call after the next change of direction.
  EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilUnten);
  t.X->SetExpandDirection(ExpandDirection::Right);
  t.Layout();
  EXPECT_EQ(pfeil->Form(), GlyphenForm::PfeilLinks);
  EXPECT_EQ(kopfzeile->Lage().X, 0);
  // The presenter begins where the header ends, so the two do not overlap.
  EXPECT_EQ(t.Inhalt->VisualParent()->Lage().X, kopfzeile->Lage().Width);
  // Ohne Hintergrund trifft die Kopfzeile über den durchsichtigen Pinsel, sonst mit dem eigenen.
  EXPECT_EQ(kopfzeile->Background(), Expander::Durchsichtig());
  auto rot = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 0, 0});
  t.X->SetBackground(rot);
  EXPECT_EQ(kopfzeile->Background(), rot);
  // A value that is none of the four directions is refused by the setter itself and does not reach
  // the template.
  EXPECT_THROW(t.X->SetExpandDirection(static_cast<ExpandDirection>(4)), base::ArgumentFehler);
}

// Ein Peer, der nur sagt, zu welchem Element er gehört.
class Probepeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  using UIElementAutomationPeer::UIElementAutomationPeer;
};
const Typ& Probepeer::KlassenTyp() {
  // A type of its own, so that the test below can tell by the address whether the peer came from
  // the hook.
  static const Typ typ("Probepeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TEST_F(Inhalt, BarrierefreiheitUndFokusJeSteuerelement) {
  auto x = Neu<Expander>();
  EXPECT_EQ(x->AutomationDaten().Rolle(), AutomationRolle::Gruppe);
  EXPECT_EQ(x->AutomationDaten().Aktionen(), AutomationAktionen::AufZuklappen);
  // Der Standardpeer klappt über die angebotene Aktion auf und zu.
  auto peer = UIElementAutomationPeer::CreatePeerForElement(x.get());
  auto muster =
      std::dynamic_pointer_cast<IExpandCollapseProvider>(peer->GetPattern(PatternInterface::ExpandCollapse));
  ASSERT_TRUE(muster);
  muster->Expand();
  // The second call must change nothing: Expand means open and is not a toggle, although Enter and
  // Space are.
  muster->Expand();
  EXPECT_TRUE(x->IsExpanded());
  EXPECT_EQ(muster->ExpandCollapseState(), ExpandCollapseState::Expanded);
  muster->Collapse();
  EXPECT_FALSE(x->IsExpanded());

  // Eingetragene Peers der Bibliothek darüber.
  Expander::PeerHaken() = [](Expander& e) { return Neu<Probepeer>(&e); };
  GroupBox::PeerHaken() = [](GroupBox& g) { return Neu<Probepeer>(&g); };
  // New elements, created after the hooks were filled; the x from above already has its standard
  // peer.
  auto y = Neu<Expander>();
  auto g = Neu<GroupBox>();
  EXPECT_EQ(&UIElementAutomationPeer::CreatePeerForElement(y.get())->TypVon(), &Probepeer::KlassenTyp());
  EXPECT_EQ(&UIElementAutomationPeer::CreatePeerForElement(g.get())->TypVon(), &Probepeer::KlassenTyp());
  // Both hooks are shared by the whole program and are emptied again, or later tests would get a
  // Probepeer too.
  Expander::PeerHaken() = nullptr;
  GroupBox::PeerHaken() = nullptr;

  struct Fall {
    Ref<UIElement> e;
    bool fokus;
  };
  // Label and GroupBox only surround or name something and take no focus, Expander and
  // ContentControl do. For each of them focus and tab stop go together.
  const Fall faelle[] = {{Neu<Label>(), false},
                         {Neu<GroupBox>(), false},
                         {Neu<Expander>(), true},
                         {Neu<ContentControl>(), true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.e->TypVon().Name());
    EXPECT_EQ(f.e->GetValue(UIElement::FocusableProperty), f.fokus);
    EXPECT_EQ(f.e->GetValue(UIElement::IsTabStopProperty), f.fokus);
  }
}

TEST_F(Inhalt, GruppenrahmenBindetSeinenRahmen) {
  auto g = Neu<GroupBox>();
  g->SetHeader("Gruppe");
  g->SetContent(Block(50, 20));
  g->SetBorderThickness(Thickness{1, 1, 1, 1});
  g->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  g->Measure(200, 200);
  g->Arrange(0, 0, 200, 200);
  EXPECT_EQ(g->AutomationDaten().Name(), "Gruppe");
  auto rahmen = g->GetTemplateChild<Border>("Rahmen");
  auto kopf = Presenter(*g, "PART_Kopf");
  ASSERT_TRUE(rahmen && kopf);
  // The header text is 16 high and has 4 units of space below it, so the frame begins at 20.
  EXPECT_EQ(kopf->Margin(), (Thickness{0, 0, 0, 4}));
  EXPECT_EQ(rahmen->Lage().Y, 20);
  EXPECT_EQ(rahmen->BorderThickness(), (Thickness{1, 1, 1, 1}));
  EXPECT_EQ(rahmen->CornerRadius(), (CornerRadius{4, 4, 4, 4}));
  EXPECT_EQ(rahmen->Child(), Presenter(*g));
  // The thickness is bound and not just copied while the template is built: the new value is in
  // the frame without another Measure.
  g->SetBorderThickness(Thickness{2, 2, 2, 2});
  EXPECT_EQ(rahmen->BorderThickness(), (Thickness{2, 2, 2, 2}));

  // Ohne eingetragene Vorlage sagt der Fehler, was fehlt.
  const auto bauer = std::exchange(GroupBox::VorlagenHaken(), nullptr);
  Fehlersenke senke(true);
  // Created while the hook is empty, since g above already has its template. The old function is
  // put back before the checks, as the hook also serves the other tests.
  auto leer = Neu<GroupBox>();
  leer->Measure(100, 100);
  GroupBox::VorlagenHaken() = bauer;
  EXPECT_EQ(senke.Meldungen(),
            std::vector<std::string>{
                "Für den Gruppenrahmen ist keine eingebaute Vorlage eingetragen (GroupBox::VorlagenHaken)."});
}

}  // namespace
}  // namespace velmor::ui::test
