// Sichtbare Zustände: Vorlagen ohne Gruppen, die allgemeinen Zustände als Tabelle (auch der
// Rückfall „MouseOver“ und der gesperrte gedrückte Knopf), Ziele und Reihenfolge der Setter, der
// schon aktuelle Zustand, das Ablösen bei einer zweiten Vorlage, die schwache Tabelle je UI-Thread,
// Zeiger und Fokus aus einer echten Eingabeverwaltung, Inhalt als Wurzel und die Fehlerwege.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/ContentControl.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/VisualStateManager.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

using VSM = VisualStateManager;

// Registers no pressed property, so it stands for a plain control: it gets three subscriptions
// where Knopf gets four, and it cannot reach "Pressed".
class Probe : public Control {
  VELMOR_TYP()
};
const Typ& Probe::KlassenTyp() {
  // A function-local static is built on the first call, and evaluating its arguments builds the
  // type of Control first, so the base exists before the derived type whatever the call order.
  static const Typ typ("Probe", &Control::KlassenTyp());
  return typ;
}

// Steht für den Knopf der Steuerelementbibliothek: meldet seine gedrückte Eigenschaft an.
class Knopf : public Control {
  VELMOR_TYP()
 public:
  // Null until Einrichten has run. Code that dereferences it without having created a Knopf must
  // initialise the type first, as the last test does.
  static inline const VelmorPropertyKey<bool>* IsPressedKey;
  // Handed to the Typ constructor as its setup function. The key has to be assigned before the
  // second statement, which reads the property out of it.
  static void Einrichten() {
    IsPressedKey = VelmorProperty<>::RegisterReadOnly<Knopf, bool>("IsPressed");
    VSM::RegistriereGedrueckt(&KlassenTyp(), IsPressedKey->Property);
  }
  void Druecke(bool ja) { SetValue(IsPressedKey, ja); }
};
const Typ& Knopf::KlassenTyp() {
  static const Typ typ("Knopf", &Control::KlassenTyp(), &Knopf::Einrichten);
  return typ;
}

// Schreibt die Deckkraft wie ein gewöhnlicher Setter und protokolliert „an Zustand@Ziel“.
class Protokollsetter final : public VisualStateSetter {
 public:
  Protokollsetter(std::string ziel, std::string zustand, std::vector<std::string>& protokoll)
      : VisualStateSetter(std::move(ziel)), zustand_(std::move(zustand)), protokoll_(protokoll) {}
  void Wende(VelmorObject& ziel) const override {
    // Logs the target's own name, not the name the setter was given. A template part without a
    // name therefore shows up as "an Normal@" with nothing after the sign.
    protokoll_.push_back("an " + zustand_ + "@" + NameVon(ziel));
    // The value goes to the Trigger level, so a local value still covers it, and NimmZurueck can
    // clear exactly this level without touching the others.
    ziel.SetValue(Visual::OpacityProperty, 0.5, Vorrang::Trigger);
  }
  void NimmZurueck(VelmorObject& ziel) const override {
    protokoll_.push_back("ab " + zustand_ + "@" + NameVon(ziel));
    ziel.ClearValue(Visual::OpacityProperty, Vorrang::Trigger);
  }

 private:
  // The cast is unchecked, so this setter may only aim at FrameworkElement objects. The templates
  // here meet that because their trees are built from Element.
  static std::string NameVon(VelmorObject& o) { return static_cast<FrameworkElement&>(o).Name(); }
  std::string zustand_;
  // A reference to the test's vector, which must outlive every setter. The test declares the
  // vector before the groups, so it is destroyed after them.
  std::vector<std::string>& protokoll_;
};

Ref<FrameworkElement> Element(std::string name, double breite = 30, double hoehe = 20) {
  auto e = Neu<FrameworkElement>();
  e->SetName(std::move(name));
  e->SetWidth(breite);
  e->SetHeight(hoehe);
  return e;
}

// Gruppen: „CommonStates“ mit den genannten Zuständen, auf Wunsch „FocusStates“.
VisualStateGroupsRef Gruppen(const std::vector<std::string>& allgemein, bool fokus = true) {
  auto gruppen = Neu<VisualStateGroupCollection>();
  auto& g = gruppen->NeueGruppe("CommonStates");
  for (const auto& n : allgemein)
    g.NeuerZustand(n);
  // The focus group is added second, so it has index 1 and "CommonStates" index 0. Aktuell and its
  // callers rely on this order.
  if (fokus) {
    auto& f = gruppen->NeueGruppe("FocusStates");
    f.NeuerZustand("Focused");
    f.NeuerZustand("Unfocused");
  }
  return gruppen;
}

// Die Wurzel „Wurzel“ mit dem Vorlagenteil „Teil“ (fokussierbar, selbst ohne Namen) und dem nur
// über FindName erreichbaren „Benannt“; gruppen darf fehlen.
ControlTemplateRef Vorlage(VisualStateGroupsRef gruppen) {
  // The lambda keeps its own reference to the groups. Each application builds new elements but
  // attaches the same collection, which is why a test can go on reading the current state through
  // the reference it passed in.
  return ControlTemplate::Fuer<Control>([gruppen](Control&, VorlagenKontext& k) {
    auto wurzel = Element("Wurzel");
    // "Teil" is known only to the template context, since the element's own name is empty.
    // "Benannt" is the opposite case: it has a name but is not registered as a part. Together they
    // cover both ways of finding a setter's target.
    auto teil = k.Teil("Teil", Element("", 10, 10));
    teil->SetValue(UIElement::FocusableProperty, true);
    wurzel->AddVisualChild(teil);
    wurzel->AddVisualChild(Element("Benannt", 5, 5));
    if (gruppen)
      VSM::SetVisualStateGroups(wurzel.get(), gruppen);
    return wurzel;
  });
}

const std::vector<std::string> kAlle = {"Normal", "PointerOver", "Pressed", "Disabled"};

std::string Aktuell(const VisualStateGroupsRef& gruppen, std::size_t g = 0) {
  // Before the first change a group has no current state, shown as "-". The index is not checked,
  // so the caller must name a group that exists.
  const auto& z = (*gruppen)[g]->CurrentState();
  return z ? z->Name() : "-";
}

template <class C>
Ref<C> MitVorlage(const VisualStateGroupsRef& gruppen) {
  // ApplyTemplate is called explicitly so that the tree, the subscriptions and the first states
  // exist on return, without a layout pass.
  auto c = Neu<C>();
  c->SetTemplate(Vorlage(gruppen));
  c->ApplyTemplate();
  return c;
}

TEST(VisualStates, OhneGruppenKeineAbonnementsUndKeinWechsel) {
  // A missing collection and an empty one have to behave alike: no subscription, no table entry
  // and no state change.
  for (const VisualStateGroupsRef& gruppen : {VisualStateGroupsRef(), Neu<VisualStateGroupCollection>()}) {
    // Table sizes are compared with an earlier reading, not with zero, because earlier tests on
    // this thread may have left entries behind.
    const std::size_t vorher = VSM::TabellenGroesse();
    auto c = MitVorlage<Knopf>(gruppen);
    EXPECT_EQ(VSM::AboAnzahl(c.get()), 0u);
    EXPECT_EQ(VSM::TabellenGroesse(), vorher);
    EXPECT_FALSE(VSM::GoToState(c.get(), "Normal", true));
    EXPECT_FALSE(VSM::Allgemein(c.get()));
    EXPECT_FALSE(VSM::Fokus(c.get()));
  }
  // Ohne Vorlage gibt es keine Wurzel; ein leerer Name wechselt nie.
  auto ohne = Neu<Probe>();
  EXPECT_FALSE(VSM::Wurzel(ohne.get()));
  auto c = MitVorlage<Probe>(Gruppen(kAlle));
  EXPECT_EQ(VSM::Wurzel(c.get()), c->TemplateWurzel());
  EXPECT_FALSE(VSM::GoToState(c.get(), "", true));
  EXPECT_FALSE(VSM::GoToState(c.get(), "normal", true));  // genaue Zeichen

  std::string parameter;
  // The expected text comes from an error of the same type thrown right here, so the test pins the
  // parameter name without spelling out the message.
  EXPECT_EQ(Meldung<base::ArgumentNullFehler>([] { VSM::GoToState(nullptr, "Normal", true); }, &parameter),
            Meldung<base::ArgumentNullFehler>([] { throw base::ArgumentNullFehler("control"); }));
  EXPECT_EQ(parameter, "control");
}

TEST(VisualStates, AllgemeineZustaendeNachDenFlaggen) {
  struct Fall {
    bool knopf, frei, gedrueckt, ueber;
    std::vector<std::string> zustaende;
    const char* erwartet;
  };
  const std::vector<std::string> nurMouseOver = {"Normal", "MouseOver"};
  const Fall faelle[] = {
      {true, true, false, false, kAlle, "Normal"},
      {true, true, false, true, kAlle, "PointerOver"},
      {true, true, true, true, kAlle, "Pressed"},
      {true, false, true, true, kAlle, "Disabled"},  // gesperrt geht vor gedrückt
      {true, false, false, false, kAlle, "Disabled"},
      {false, true, true, true, kAlle, "PointerOver"},  // kein Knopf: gedrückt zählt nicht
      {true, true, false, true, nurMouseOver, "MouseOver"},
      {true, true, false, true, {"Normal", "PointerOver", "MouseOver"}, "PointerOver"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.erwartet) + (f.knopf ? " Knopf" : " Probe") + (f.frei ? "" : " gesperrt") +
                 (f.gedrueckt ? " gedrückt" : "") + (f.ueber ? " über" : ""));
    // Einmal mit den Flaggen vor der Vorlage, einmal über die Abonnements danach.
    for (const bool vorher : {true, false}) {
      // The current state lives in the group objects, so each pass needs fresh groups. Reused ones
      // would start with the result of the pass before.
      const auto gruppen = Gruppen(f.zustaende);
      Ref<Control> c = f.knopf ? Ref<Control>(Neu<Knopf>()) : Ref<Control>(Neu<Probe>());
      const auto setze = [&] {
        c->SetIsEnabled(f.frei);
        // The property is read-only to the outside, so the test writes it through its key. That
        // sets the flag without any input manager.
        c->SetValue(UIElement::IsPointerOverPropertyKey, f.ueber);
        if (f.knopf)
          static_cast<Knopf&>(*c).Druecke(f.gedrueckt);
      };
      // With the flags set first, the right state must be worked out while the template is
      // applied. In the other pass it must be reached through change notifications alone.
      if (vorher)
        setze();
      c->SetTemplate(Vorlage(gruppen));
      c->ApplyTemplate();
      EXPECT_EQ(VSM::AboAnzahl(c.get()), f.knopf ? 4u : 3u);
      if (!vorher) {
        EXPECT_EQ(Aktuell(gruppen), "Normal");
        // The flags change one after another, so states in between are passed through. In the
        // "Pressed" row the pointer flag leads to "PointerOver" first and the pressed flag then to
        // "Pressed"; only the end is compared.
        setze();
      }
      EXPECT_EQ(Aktuell(gruppen), f.erwartet);
      EXPECT_EQ(Aktuell(gruppen, 1), "Unfocused");
    }
  }
}

TEST(VisualStates, SetterZieleReihenfolgeUndMeldung) {
  Probe::KlassenTyp().StelleInitialisiert();  // die Eigenschaften der Setter
  std::vector<std::string> protokoll;
  auto gruppen = Neu<VisualStateGroupCollection>();
  auto& g = gruppen->NeueGruppe("CommonStates");
  for (const char* name : {"Normal", "PointerOver"}) {
    auto& z = g.NeuerZustand(name);
    // The four targets are the template root (empty name), a part from the context, an element
    // found by name, and a name that matches nothing.
    for (const char* ziel : {"", "Teil", "Benannt", "Fehlt"})
      z.Setters.Add(std::make_shared<Protokollsetter>(ziel, name, protokoll));
  }
  // Index 1 is "PointerOver". This setter writes no log entry, so its effect is checked through
  // the margin. The property is read here, before the test has created a control, hence the
  // initialisation at the top.
  g.States[1]->Setze("Benannt", FrameworkElement::MarginProperty, Thickness(7));
  std::vector<std::string> wechsel;
  auto abo = g.CurrentStateChanged().Abonniere(
      [&](const Ref<VisualState>& alt, const Ref<VisualState>& neu, Control& c) {
        wechsel.push_back((alt ? alt->Name() : "-") + ">" + neu->Name() + "@" + c.TypVon().Name());
      });

  auto c = MitVorlage<Probe>(gruppen);
  const auto teil = c->GetTemplateChild<FrameworkElement>("Teil");
  const auto benannt = c->TemplateWurzel()->FindName("Benannt");
  // Der Teil hat keinen Namen: er kommt aus dem Vorlagenkontext; „Fehlt“ wird übergangen.
  EXPECT_EQ(protokoll, (std::vector<std::string>{"an Normal@Wurzel", "an Normal@", "an Normal@Benannt"}));
  // There is no old state on the first change, so the entry is "-" followed by ">Normal@Probe".
  EXPECT_EQ(wechsel, std::vector<std::string>{"->Normal@Probe"});
  protokoll.clear();

  c->SetValue(UIElement::IsPointerOverPropertyKey, true);
  // All setters of the old state are taken back before the first one of the new state is applied.
  // Mixed order would let a late clearing of the Trigger level wipe a value just set by the new
  // state.
  EXPECT_EQ(protokoll,
            (std::vector<std::string>{"ab Normal@Wurzel", "ab Normal@", "ab Normal@Benannt",
                                      "an PointerOver@Wurzel", "an PointerOver@", "an PointerOver@Benannt"}));
  EXPECT_EQ(wechsel.back(), "Normal>PointerOver@Probe");
  EXPECT_EQ(benannt->Margin(), Thickness(7));
  EXPECT_EQ(teil->Opacity(), 0.5);

  // Der aktuelle Zustand noch einmal: true, aber kein Setter und keine Meldung.
  protokoll.clear();
  EXPECT_TRUE(VSM::GoToState(c.get(), "PointerOver", false));
  EXPECT_TRUE(protokoll.empty());
  EXPECT_EQ(wechsel.size(), 2u);

  // Die Stufe Trigger liegt unter Lokal und wird beim Verlassen geleert.
  teil->SetValue(Visual::OpacityProperty, 0.25);
  EXPECT_EQ(teil->Opacity(), 0.25);
  teil->ClearValue(Visual::OpacityProperty);
  EXPECT_EQ(teil->Opacity(), 0.5);
  EXPECT_TRUE(VSM::GoToState(c.get(), "Normal", true));
  EXPECT_EQ(benannt->Margin(), Thickness());
  EXPECT_TRUE(VSM::GoToState(c.get(), "Normal", true));
  // Three changes in all: into "Normal", to "PointerOver" and back. The repeated calls for a state
  // already current add none.
  EXPECT_EQ(wechsel.size(), 3u);
}

TEST(VisualStates, ZweiteVorlageLoestDieAbonnementsDerErsten) {
  auto erste = Gruppen(kAlle);
  auto c = MitVorlage<Knopf>(erste);
  ASSERT_EQ(VSM::AboAnzahl(c.get()), 4u);
  // This count already includes the entry for c, so it must stay equal after a change of template
  // and drop by one once a template has no groups.
  const std::size_t eintraege = VSM::TabellenGroesse();
  // Ein eigenes Abonnement zeigt die Beobachter am Speicher von IsPointerOver.
  auto eigenes =
      c->Abonniere<bool>(UIElement::IsPointerOverProperty, [](VelmorObject&, const bool&, const bool&) {});
  // The list of observers may not exist, which counts as zero.
  const auto beobachter = [&] {
    return eigenes.Speicher->Beobachter ? eigenes.Speicher->Beobachter->size() : 0;
  };
  // One observer is the test's own, the other belongs to the state manager.
  ASSERT_EQ(beobachter(), 2u);

  auto zweite = Gruppen(kAlle);
  c->SetTemplate(Vorlage(zweite));
  c->ApplyTemplate();
  EXPECT_EQ(VSM::AboAnzahl(c.get()), 4u);
  // Still two: the subscription for the first template is gone and one for the second has taken
  // its place. A subscription left behind would make it three.
  EXPECT_EQ(beobachter(), 2u);
  EXPECT_EQ(VSM::TabellenGroesse(), eintraege);
  EXPECT_EQ(Aktuell(zweite), "Normal");  // die neue Vorlage beginnt im passenden Zustand
  c->SetValue(UIElement::IsPointerOverPropertyKey, true);
  c->Druecke(true);
  EXPECT_EQ(Aktuell(zweite), "Pressed");
  EXPECT_EQ(Aktuell(erste), "Normal");  // die alte hört nichts mehr

  // Eine dritte ohne Gruppen hinterlässt keine Abonnements.
  c->SetTemplate(Vorlage(nullptr));
  c->ApplyTemplate();
  EXPECT_EQ(VSM::AboAnzahl(c.get()), 0u);
  EXPECT_EQ(beobachter(), 1u);
  EXPECT_EQ(VSM::TabellenGroesse(), eintraege - 1);
  c->SetIsEnabled(false);
  // Ending the subscriptions does not reset the groups. They keep their last state, so disabling c
  // no longer leads to "Disabled".
  EXPECT_EQ(Aktuell(zweite), "Pressed");

  // Lösen von Hand ebenso.
  auto d = MitVorlage<Probe>(Gruppen(kAlle));
  VSM::Loese(d.get());
  EXPECT_EQ(VSM::AboAnzahl(d.get()), 0u);
  d->SetIsEnabled(false);
  EXPECT_EQ(Aktuell(VSM::GetVisualStateGroups(d->TemplateWurzel().get())), "Normal");
}

TEST(VisualStates, DieTabelleHaeltKeinSteuerelementUndRaeumtAuf) {
  const std::size_t vorher = VSM::TabellenGroesse();
  Schwach<Probe> schwach;
  {
    auto c = MitVorlage<Probe>(Gruppen(kAlle));
    schwach = c;
    EXPECT_EQ(VSM::TabellenGroesse(), vorher + 1);
  }
  // The table still had an entry for the control when the block ended. That the control is gone
  // all the same shows the entry does not own it.
  EXPECT_TRUE(schwach.expired());
  // Viele kurzlebige Steuerelemente: die Tabelle wächst nicht mit ihnen.
  auto bleibt = MitVorlage<Probe>(Gruppen(kAlle));
  for (int i = 0; i < 1000; ++i)
    MitVorlage<Probe>(Gruppen(kAlle));
  // Entries of dead controls may remain for a while, so only an upper bound is checked. It does
  // not depend on the 1000 rounds.
  EXPECT_LE(VSM::TabellenGroesse(), 2 * VSM::kErstesAufraeumen + 1);
  // Clearing out must spare the living: this control was entered before the 1000 others and still
  // has its subscriptions.
  EXPECT_EQ(VSM::AboAnzahl(bleibt.get()), 3u);
  bleibt->SetValue(UIElement::IsPointerOverPropertyKey, true);
  EXPECT_EQ(Aktuell(VSM::GetVisualStateGroups(bleibt->TemplateWurzel().get())), "PointerOver");
}

TEST(VisualStates, JederUiThreadHatSeineTabelle) {
  auto hier = MitVorlage<Probe>(Gruppen(kAlle));
  const std::size_t vorher = VSM::TabellenGroesse();
  Ref<Probe> dort;
  std::size_t dortGroesse = 0;
  // The control is created on the new thread and so belongs to it. The test thread already has an
  // entry for hier, so a shared table would report at least 2 there, not 1. The join makes both
  // results readable here.
  std::thread([&] {
    dort = MitVorlage<Probe>(Gruppen(kAlle));
    dortGroesse = VSM::TabellenGroesse();
    dort->SetValue(UIElement::IsPointerOverPropertyKey, true);
  }).join();
  EXPECT_EQ(dortGroesse, 1u);
  EXPECT_EQ(VSM::TabellenGroesse(), vorher);
  EXPECT_EQ(Aktuell(VSM::GetVisualStateGroups(dort->TemplateWurzel().get())), "PointerOver");
  // Nur der Besitzerthread wechselt und löst.
  EXPECT_THROW(VSM::GoToState(dort.get(), "Normal", true), base::UngueltigeOperationFehler);
  EXPECT_THROW(VSM::Loese(dort.get()), base::UngueltigeOperationFehler);
  EXPECT_EQ(Aktuell(VSM::GetVisualStateGroups(dort->TemplateWurzel().get())), "PointerOver");
}

TEST(VisualStates, ZeigerUndFokusAusDerEingabeverwaltung) {
  auto w = NeuerKnoten(0, 0, 200, 200);
  auto gruppen = Gruppen(kAlle);
  auto c = MitVorlage<Probe>(gruppen);
  w->AddVisualChild(c);
  EingabeVerwaltung v(w);
  c->Measure(200, 200);
  c->Arrange(0, 0, 200, 200);
  // (200 − 30) / 2 = 85 across, and likewise (200 − 20) / 2 = 90 down. The point (86, 91) used
  // next therefore lies just inside the root.
  ASSERT_EQ(c->TemplateWurzel()->Lage().X, 85);  // 30 × 20 mittig

  v.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 86, 91));
  EXPECT_EQ(Aktuell(gruppen), "PointerOver");
  v.Verarbeite(Taste(Key::Tab));
  ASSERT_TRUE(c->HatFokus);
  EXPECT_EQ(Aktuell(gruppen, 1), "Focused");
  // This point lies within the control's 200 × 200 slot but outside the 30 × 20 root, and the
  // control no longer counts as under the pointer.
  v.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 5, 5));
  EXPECT_EQ(Aktuell(gruppen), "Normal");
  // The focus state follows the control's own focus. When the focus moves to a part inside its
  // template, the control becomes "Unfocused".
  c->GetTemplateChild<FrameworkElement>("Teil")->Focus();
  EXPECT_FALSE(c->HatFokus);
  EXPECT_EQ(Aktuell(gruppen, 1), "Unfocused");
  w->SetIsEnabled(false);  // vererbt bis zum Steuerelement
  EXPECT_EQ(Aktuell(gruppen), "Disabled");
}

TEST(VisualStates, InhaltAlsWurzel) {
  auto inhalt = Element("Inhalt");
  inhalt->AddVisualChild(Element("Innen", 5, 5));
  auto gruppen = Neu<VisualStateGroupCollection>();
  auto& g = gruppen->NeueGruppe("CommonStates");
  g.NeuerZustand("Normal");
  g.NeuerZustand("PointerOver").Setze("Innen", Visual::OpacityProperty, 0.5);
  // The groups hang on the content, not on a template. With a template that has none, the manager
  // takes the content element as root, and "Innen" is then looked up from there.
  VSM::SetVisualStateGroups(inhalt.get(), gruppen);

  auto c = Neu<ContentControl>();
  c->SetContent(inhalt);
  c->SetTemplate(Vorlage(nullptr));
  c->ApplyTemplate();
  EXPECT_EQ(VSM::Wurzel(c.get()), inhalt);
  EXPECT_EQ(VSM::AboAnzahl(c.get()), 3u);
  EXPECT_EQ(Aktuell(gruppen), "Normal");
  c->SetValue(UIElement::IsPointerOverPropertyKey, true);
  EXPECT_EQ(inhalt->FindName("Innen")->Opacity(), 0.5);

  // Gruppen an der Vorlage gehen vor; Inhalt, der kein Element ist, zählt nicht.
  auto vorlage = Gruppen(kAlle);
  // The content still carries its own groups here, so this checks which of the two wins.
  c->SetTemplate(Vorlage(vorlage));
  c->ApplyTemplate();
  EXPECT_EQ(VSM::Wurzel(c.get()), c->TemplateWurzel());
  c->SetTemplate(Vorlage(nullptr));
  c->ApplyTemplate();
  c->SetContent(Ref<VelmorObject>(Neu<A>()));
  EXPECT_FALSE(VSM::Wurzel(c.get()));
  c->SetContent(std::string("Text"));
  EXPECT_FALSE(VSM::Wurzel(c.get()));
}

// Setter, die scheitern oder aus sich heraus in einen anderen Zustand wechseln.
class Werfender final : public VisualStateSetter {
 public:
  Werfender() : VisualStateSetter("") {}
  // Fails only on entering a state; NimmZurueck is empty, so leaving one reports nothing and each
  // change yields a single error.
  void Wende(VelmorObject&) const override { throw base::UngueltigeOperationFehler("kaputt"); }
  void NimmZurueck(VelmorObject&) const override {}
};
class Springer final : public VisualStateSetter {
 public:
  // Holds a reference to the caller's pointer because the setters are built before the control
  // exists. The pointer must be filled before such a state is entered and must outlive the setter.
  Springer(Control*& c, std::string nach) : VisualStateSetter(""), c_(c), nach_(std::move(nach)) {}
  void Wende(VelmorObject&) const override { VSM::GoToState(c_, nach_, true); }
  void NimmZurueck(VelmorObject&) const override {}

 private:
  Control*& c_;
  std::string nach_;
};

TEST(VisualStates, FehlerDerSetterUndSichAufschaukelndeZustaende) {
  Probe::KlassenTyp().StelleInitialisiert();  // die Eigenschaften der Setter
  auto gruppen = Neu<VisualStateGroupCollection>();
  auto& g = gruppen->NeueGruppe("CommonStates");
  for (const char* name : {"Normal", "PointerOver"}) {
    auto& z = g.NeuerZustand(name);
    // The failing setter stands before the opacity setter on purpose: an opacity of 0.5 or 0.25
    // afterwards proves that the remaining setters still ran.
    z.Setters.Add(std::make_shared<Werfender>());
    z.Setze("", Visual::OpacityProperty, name[0] == 'N' ? 0.5 : 0.25);
  }
  Ref<Probe> c;
  {
    Fehlersenke senke;
    c = MitVorlage<Probe>(gruppen);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"kaputt"});
  }
  EXPECT_EQ(Aktuell(gruppen), "Normal");
  EXPECT_EQ(c->TemplateWurzel()->Opacity(), 0.5);
  {
    // Unbehandelt läuft der Fehler hinaus, nachdem alles andere geschah.
    Fehlersenke senke(false);
    // The error reaches the caller, yet the change is complete: the group is in "PointerOver" and
    // the opacity is 0.25. A caller must not take the exception to mean that the old state still
    // holds.
    EXPECT_THROW(VSM::GoToState(c.get(), "PointerOver", true), base::UngueltigeOperationFehler);
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_EQ(Aktuell(gruppen), "PointerOver");
    EXPECT_EQ(c->TemplateWurzel()->Opacity(), 0.25);
  }

  // A wechselt nach B, B nach A: nach 16 Stufen ist Schluss, einmal gemeldet.
  Control* roh = nullptr;
  auto kreis = Neu<VisualStateGroupCollection>();
  // The group is neither "CommonStates" nor "FocusStates", so applying the template enters none of
  // its states. That matters because roh is still null then, and a Springer would pass null to
  // GoToState.
  auto& k = kreis->NeueGruppe("Kreis");
  k.NeuerZustand("A").Setters.Add(std::make_shared<Springer>(roh, "B"));
  k.NeuerZustand("B").Setters.Add(std::make_shared<Springer>(roh, "A"));
  auto d = MitVorlage<Probe>(kreis);
  roh = d.get();
  Fehlersenke senke;
  // Counting this call as stage 1, odd stages go to "A" and even ones to "B". Stage 16 is "B", so
  // the change refused after it is the one to "A", as the message says.
  EXPECT_TRUE(VSM::GoToState(d.get(), "A", true));
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{
                                   "Die sichtbaren Zustände von Probe lösen einander über 16 Stufen aus; der "
                                   "Wechsel nach „A“ entfällt."});
  EXPECT_EQ(Aktuell(kreis), "A");
}

TEST(VisualStates, PruefungenDerSetterUndAnmeldungen) {
  Probe::KlassenTyp().StelleInitialisiert();  // die Eigenschaften der Setter
  VisualState z("Z");
  // The type argument is written out because it cannot be deduced from nullptr.
  EXPECT_THROW(z.Setze<double>("", nullptr, 1.0), base::ArgumentNullFehler);
  EXPECT_EQ(
      Meldung<base::UngueltigeOperationFehler>([&] { z.Setze("", UIElement::IsFocusedProperty, true); }),
      UIElement::IsFocusedProperty->ToString() + " ist nur lesbar; ein Zustand kann sie nicht setzen.");
  // The value is checked when the setter is added, not when the state is first entered.
  EXPECT_THROW(z.Setze("", Control::BorderThicknessProperty, Thickness(-1)), base::ArgumentFehler);
  // None of the three rejected calls may leave a setter behind.
  EXPECT_EQ(z.Setters.Count(), 0u);

  // Needed before the next statement, which dereferences IsPressedKey: when this test runs alone,
  // no Knopf has been created yet.
  Knopf::KlassenTyp().StelleInitialisiert();
  VSM::RegistriereGedrueckt(&Knopf::KlassenTyp(), Knopf::IsPressedKey->Property);  // dieselbe: nichts
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>(
                [] { VSM::RegistriereGedrueckt(&Probe::KlassenTyp(), UIElement::IsEnabledProperty); }),
            "Die gedrückte Eigenschaft der Knöpfe ist schon für „Knopf“ angemeldet.");
  // Null is reported as a missing argument even though another property is already registered, so
  // this check comes before the one for a conflict.
  EXPECT_THROW(VSM::RegistriereGedrueckt(&Probe::KlassenTyp(), nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
