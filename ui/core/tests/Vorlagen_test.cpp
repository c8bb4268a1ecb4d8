// Steuerelemente mit Vorlagen: Anwenden und Ablegen, die Fehlerwege des Bauers, Teile, der
// Fokusrahmen, die Prüfungen der Eigenschaften; Vorlagenbindungen mit Quellen, Übergängen,
// Bedingungen, Theme und Ressourcen, Zugehörigkeit zum Baum und das Ersetzen mitten im Auffrischen.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Theme.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using namespace std::chrono_literals;

// Control under test whose protected hooks are opened up for the tests. The Eingebaut field feeds
// StandardVorlage, and OnApplyTemplate counts its calls and hands over to an optional callback, so
// a test can steer both without a subclass of its own.
class Probe : public Control {
  VELMOR_TYP()
 public:
  // Both pointers are null until Einrichten has run. Einrichten is handed to the type object in
  // KlassenTyp, so the type's setup must have happened before a test reads Stufe or An.
  static inline const VelmorProperty<double>* Stufe;
  static inline const VelmorProperty<bool>* An;
  static void Einrichten() {
    Stufe = VelmorProperty<>::Register<Probe, double>("Stufe");
    An = VelmorProperty<>::Register<Probe, bool>("An");
  }
  std::function<void(Probe&)> BeimAnwenden;
  ControlTemplateRef Eingebaut;
  // Counts entries into OnApplyTemplate, not attempts to build. A template whose builder fails
  // leaves it at 0.
  int Angewandt = 0;
  using Control::HitTestCore;

 protected:
  ControlTemplateRef StandardVorlage() const override { return Eingebaut; }
  void OnApplyTemplate() override {
    // The count goes up before the callback runs, so a callback that throws still counts as one
    // application.
    ++Angewandt;
    if (BeimAnwenden)
      BeimAnwenden(*this);
  }
};
const Typ& Probe::KlassenTyp() {
  // The function-local static is created on the first call and stays the same object afterwards.
  // That matters because types are passed around by address.
  static const Typ typ("Probe", &Control::KlassenTyp(), &Probe::Einrichten);
  return typ;
}

// Adds nothing but a type of its own below Probe. Templates written for Knopf therefore must not
// fit a plain Probe, while a Knopf accepts them.
class Knopf : public Probe {
  VELMOR_TYP()
};
const Typ& Knopf::KlassenTyp() {
  static const Typ typ("Knopf", &Probe::KlassenTyp());
  return typ;
}

// Width and height are set as local values. A binding to the same property overwrites them, so in
// the binding tests a width other than the starting 10 shows that the binding wrote.
Ref<FrameworkElement> Flaeche(double b, double h) {
  auto f = Neu<FrameworkElement>();
  f->SetWidth(b);
  f->SetHeight(h);
  return f;
}

// Eine Vorlage, die ihre Bauten zählt: Wurzel 30 × 20 mit dem Teil „Innen“ (10 × 10, fokussierbar).
ControlTemplateRef Zaehlend(int& baue) {
  // The counter rises when the builder runs, not when the template is created, so 0 means the
  // template was set but not built. The lambda holds a reference, so the counter must outlive the
  // template.
  return ControlTemplate::Fuer<Probe>([&baue](Probe&, VorlagenKontext& k) -> Ref<FrameworkElement> {
    ++baue;
    auto wurzel = Flaeche(30, 20);
    // Teil records the name and returns the element itself, but does not put it into the tree;
    // AddVisualChild below does that.
    auto innen = k.Teil("Innen", Flaeche(10, 10));
    // Needed because a plain FrameworkElement is not focusable by default, unlike a Control.
    innen->SetValue(UIElement::FocusableProperty, true);
    wurzel->AddVisualChild(innen);
    return wurzel;
  });
}

// Turns a throw into its text so that tests can compare the exact message. Exceptions not derived
// from std::exception pass through.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(Vorlagen, OhneVorlageNullGroesseEinmalAngewandt) {
  auto c = Neu<Control>();
  EXPECT_TRUE(c->VorlageVeraltet());
  EXPECT_TRUE(c->GetValue(UIElement::FocusableProperty));
  // The return value tells whether an application was due, not whether a tree came out of it. With
  // no template there is nothing to build, yet the first call returns true and the second false.
  EXPECT_TRUE(c->ApplyTemplate());
  EXPECT_FALSE(c->ApplyTemplate());
  c->Measure(100, 100);
  EXPECT_EQ(c->Bedarf(), (graphics::Size{0, 0}));
  EXPECT_EQ(c->KinderAnzahl(), 0);
  EXPECT_FALSE(Neu<FrameworkElement>()->GetValue(UIElement::FocusableProperty));
}

TEST(Vorlagen, NurDieLetzteVorlageWirdGebautEingebauteAlsRueckfall) {
  int a = 0, b = 0, eingebaut = 0;
  auto c = Neu<Probe>();
  c->Eingebaut = Zaehlend(eingebaut);
  c->SetTemplate(Zaehlend(a));
  // Setting a template just marks the control as due; the build waits for Measure. The second call
  // replaces the first template before it was ever built, hence a stays 0 and b becomes 1.
  c->SetTemplate(Zaehlend(b));
  c->Measure(100, 100);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c->Angewandt, 1);
  EXPECT_EQ(c->Bedarf(), (graphics::Size{30, 20}));
  ASSERT_EQ(c->KinderAnzahl(), 1);
  EXPECT_EQ(c->GetVisualChild(0), c->TemplateWurzel());
  // The control gets 80 × 60, but the root keeps its own width of 30 instead of being stretched.
  c->Arrange(0, 0, 80, 60);
  EXPECT_EQ(c->TemplateWurzel()->Lage().Width, 30);  // die Wurzel richtet sich selbst aus
  EXPECT_FALSE(c->HitTestCore(1, 1));                // mit Vorlage trifft nur der Baum

  // A null template does not leave the control bare: the next Measure falls back to
  // StandardVorlage. That Measure has already applied it, so ApplyTemplate then finds nothing due.
  c->SetTemplate(nullptr);
  c->Measure(100, 100);
  EXPECT_EQ(eingebaut, 1);
  EXPECT_FALSE(c->ApplyTemplate());
}

TEST(Vorlagen, ThemestilSetztDieVorlage) {
  int baue = 0;
  auto theme = std::make_shared<Theme>("Probe");
  auto stil = std::make_shared<Style>(&Probe::KlassenTyp());
  stil->Setze(Control::TemplateProperty, Zaehlend(baue)).Setze(Control::PaddingProperty, Thickness(3));
  theme->SetzeStil(&Probe::KlassenTyp(), stil);
  theme->Resources().FriereEin();
  auto c = Neu<Probe>();
  c->SetTheme(theme);
  // The template from the theme's style is visible through the property before any layout has run.
  EXPECT_TRUE(c->Template());
  c->Measure(100, 100);
  EXPECT_EQ(baue, 1);
  EXPECT_EQ(c->Padding(), Thickness(3));
}

TEST(Vorlagen, VorlageEinesAnderenTypsGemeldetOhneBaumUndOhneNeuversuch) {
  int baue = 0;
  // The builder counts its runs, so the final value of 1 shows that it ran for the Knopf and was
  // not entered for either Probe.
  auto fremd = ControlTemplate::Fuer<Knopf>([&](Knopf&, VorlagenKontext&) {
    ++baue;
    return Flaeche(1, 1);
  });
  {
    Fehlersenke senke;
    auto c = Neu<Probe>();
    c->SetTemplate(fremd);
    c->Measure(100, 100);
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"Die Vorlage für Knopf passt nicht auf Probe."});
    EXPECT_FALSE(c->TemplateWurzel());
    EXPECT_FALSE(c->ApplyTemplate());
    // Invalidating and offering a different size makes the layout do real work again. The error
    // count must still be 1, because a rejected template is not tried again until a new one is
    // set.
    c->InvalidateMeasure();
    c->Measure(90, 90);
    EXPECT_EQ(senke.Anzahl(), 1u);
    // Auf einen Knopf passt sie.
    auto k = Neu<Knopf>();
    k->SetTemplate(fremd);
    EXPECT_TRUE(k->ApplyTemplate());
    EXPECT_TRUE(k->TemplateWurzel());
  }
  // With false the sink lets errors through to the caller, so the same mismatch that was collected
  // above now comes out of ApplyTemplate as an exception.
  Fehlersenke senke(false);
  auto c = Neu<Probe>();
  c->SetTemplate(fremd);
  EXPECT_THROW(c->ApplyTemplate(), base::UngueltigeOperationFehler);
  EXPECT_EQ(baue, 1);
  // The throw must also have unwound the nesting depth of the signal arguments; a remainder here
  // would leak into later notifications.
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
}

TEST(Vorlagen, GescheiterterBauerLoestSeinenKontext) {
  Ref<VorlagenKontext> gesehen;
  // Lives outside the loop so that the root adopted in the last case can still be found under it
  // at the end.
  auto fremderElter = Flaeche(50, 50);
  auto c = Neu<Probe>();
  enum class Art { OhneWurzel, Wirft, WurzelMitElter };
  struct Fall {
    Art art;
    const char* meldung;
  };
  for (const Fall f :
       {Fall{Art::OhneWurzel, "Die Vorlage für Probe hat keine Wurzel geliefert."},
        Fall{Art::Wirft, "kaputt"},
        Fall{Art::WurzelMitElter, "Das Visual hat schon einen Elternteil; zuerst dort entfernen."}}) {
    SCOPED_TRACE(f.meldung);
    Fehlersenke senke;
    Ref<FrameworkElement> gebaut;
    c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) -> Ref<FrameworkElement> {
      // A strong reference taken during the build keeps the context alive after the control has
      // dropped it. Without it, its state and subscriptions could not be checked afterwards.
      gesehen = std::static_pointer_cast<VorlagenKontext>(k.shared_from_this());
      if (f.art == Art::OhneWurzel)
        return nullptr;
      gebaut = Flaeche(5, 5);
      // Binds before the failure so that there is a live subscription to release. The case without
      // a root returns earlier, which is why gebaut stays null there.
      k.Binde(gebaut, FrameworkElement::MarginProperty, Control::PaddingProperty);
      if (f.art == Art::Wirft)
        throw base::UngueltigeOperationFehler("kaputt");
      // Gives the root a parent before it is returned, so the failure happens when the control
      // tries to attach it, after the builder itself has finished normally.
      fremderElter->AddVisualChild(gebaut);
      return gebaut;
    }));
    // True although the build fails: the attempt was due and has been used up. The second call
    // further down returns false for the same reason.
    EXPECT_TRUE(c->ApplyTemplate());
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{f.meldung});
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(gesehen->Ersetzt());
    EXPECT_EQ(gesehen->AboAnzahl(), 0u);
    EXPECT_FALSE(c->TemplateKontext());
    EXPECT_FALSE(c->TemplateWurzel());
    EXPECT_EQ(c->KinderAnzahl(), 0);
    EXPECT_EQ(c->Angewandt, 0);
    EXPECT_FALSE(c->ApplyTemplate());  // kein Neuversuch
    if (gebaut) {
      const Thickness vorher = gebaut->Margin();
      // The control is shared by the three cases, so the new padding is derived from the current
      // one. It thus differs in every pass, and a binding still alive would have to change the
      // margin.
      c->SetPadding(Thickness(c->Padding().Left + 1));
      EXPECT_EQ(gebaut->Margin(), vorher);
    }
  }
  EXPECT_EQ(fremderElter->KinderAnzahl(), 1);  // die fremde Wurzel bleibt, wo sie war
}

TEST(Vorlagen, WechselHaengtDieAlteWurzelAbUndIhreBindungenSchweigen) {
  const auto vorlage = ControlTemplate::Fuer<Probe>([](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    k.Binde(w, FrameworkElement::MarginProperty, Control::PaddingProperty);
    return w;
  });
  auto c = Neu<Probe>();
  c->SetTemplate(vorlage);
  c->ApplyTemplate();
  // Strong references to the old root and context keep both alive past the change, so that what
  // happens to them can be observed.
  const Ref<FrameworkElement> alt = c->TemplateWurzel();
  const Ref<VorlagenKontext> altKontext = c->TemplateKontext();
  c->SetPadding(Thickness(2));
  // Proves that the first binding is live; otherwise the silence checked later would mean nothing.
  EXPECT_EQ(alt->Margin(), Thickness(2));

  // Fällig, aber bis zum nächsten Anwenden steht der alte Baum.
  c->SetTemplate(ControlTemplate::Fuer<Probe>([](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    k.Binde(w, FrameworkElement::MarginProperty, Control::PaddingProperty);
    return w;
  }));
  EXPECT_EQ(c->TemplateWurzel(), alt);
  EXPECT_FALSE(alt->Abgehaengt);
  c->ApplyTemplate();
  EXPECT_TRUE(alt->Abgehaengt);
  EXPECT_FALSE(alt->VisualParent());
  EXPECT_TRUE(altKontext->Ersetzt());
  EXPECT_FALSE(c->TemplateWurzel()->Abgehaengt);
  c->SetPadding(Thickness(7));
  EXPECT_EQ(alt->Margin(), Thickness(2));  // der letzte geschriebene Wert bleibt
  EXPECT_EQ(c->TemplateWurzel()->Margin(), Thickness(7));
  // A replaced context refuses new bindings. Its subscriptions are gone, and a binding made now
  // would have nobody to release it.
  EXPECT_EQ(
      Meldung([&] { altKontext->Binde(alt, FrameworkElement::MarginProperty, Control::PaddingProperty); }),
      "Die Vorlage ist schon ersetzt.");
}

TEST(Vorlagen, FehlerInOnApplyTemplateLaesstDenBaumStehen) {
  int haken = 0;
  // Die Einrichtung von Control setzt den Haken der Zustände; sie läuft vorher.
  Probe::KlassenTyp().StelleInitialisiert();
  // The hook is one shared object for all controls, so the previous one is kept and put back at
  // the end. The replacement refers to the local haken and must not outlive this test.
  const auto zustaende = Control::NachVorlageHaken();
  Control::NachVorlageHaken() = [&](Control&) { ++haken; };
  int baue = 0;
  auto c = Neu<Probe>();
  c->SetTemplate(Zaehlend(baue));
  c->BeimAnwenden = [](Probe&) { throw base::UngueltigeOperationFehler("Teil fehlt"); };
  {
    Fehlersenke senke;
    EXPECT_TRUE(c->ApplyTemplate());
    EXPECT_EQ(senke.Anzahl(), 1u);
    EXPECT_TRUE(c->TemplateWurzel());
    // When the error is collected, the application goes on to the hook, so the hook runs even
    // though OnApplyTemplate threw.
    EXPECT_EQ(haken, 1);
  }
  Fehlersenke senke(false);
  c->SetTemplate(Zaehlend(baue));
  EXPECT_THROW(c->ApplyTemplate(), base::UngueltigeOperationFehler);
  EXPECT_TRUE(c->TemplateWurzel());
  // When the error is thrown on, the hook is skipped and the count stays at 1. The new tree is
  // nevertheless in place, since OnApplyTemplate runs after the root is attached.
  EXPECT_EQ(haken, 1);
  Control::NachVorlageHaken() = zustaende;
}

TEST(Vorlagen, TeileNachGenauemNamenUndIhreMeldungen) {
  auto c = Neu<Probe>();
  c->SetTemplate(ControlTemplate::Fuer<Probe>([](Probe&, VorlagenKontext& k) {
    // The root may be a named part too; it is later found under its name like the others.
    auto w = k.Teil("Wurzel", Flaeche(10, 10));
    w->AddVisualChild(k.Teil("teil", Neu<FrameworkElement>()));
    // Differs from the part before it by one capital letter. Both are accepted, so the names are
    // compared by case.
    w->AddVisualChild(k.Teil("Teil", Neu<Probe>()));
    // These errors are caught inside the builder, so the build continues and the template still
    // applies with its three valid parts.
    EXPECT_EQ(Meldung([&] { k.Teil("Teil", Neu<FrameworkElement>()); }),
              "Der Teil „Teil“ ist in dieser Vorlage schon vergeben.");
    EXPECT_THROW(k.Teil(" ", Neu<FrameworkElement>()), base::ArgumentFehler);
    // The element type is spelled out because nullptr gives the compiler nothing to deduce it
    // from.
    EXPECT_THROW(k.Teil<FrameworkElement>("Leer", nullptr), base::ArgumentNullFehler);
    return w;
  }));
  EXPECT_FALSE(c->GetTemplateChild<FrameworkElement>("Wurzel"));  // vor dem Anwenden keine Teile
  c->ApplyTemplate();
  EXPECT_TRUE(c->GetTemplateChild<Probe>("Teil"));
  EXPECT_TRUE(c->GetTemplateChild<FrameworkElement>("teil"));
  EXPECT_EQ(c->GetTemplateChild<FrameworkElement>("Wurzel"), c->TemplateWurzel());
  EXPECT_THROW(c->GetTemplateChild<FrameworkElement>(""), base::ArgumentFehler);
  {
    Fehlersenke senke;
    // Without the second argument a part of the wrong type and a missing part both yield null and
    // stay silent. With true the part counts as required: the result is still null, but each case
    // is reported with its own message.
    EXPECT_FALSE(c->GetTemplateChild<Probe>("teil"));
    EXPECT_FALSE(c->GetTemplateChild<Probe>("Fehlt"));
    EXPECT_EQ(senke.Anzahl(), 0u);
    EXPECT_FALSE(c->GetTemplateChild<Probe>("teil", true));
    EXPECT_FALSE(c->GetTemplateChild<Probe>("Fehlt", true));
    EXPECT_EQ(senke.Meldungen(),
              (std::vector<std::string>{"Der Teil „teil“ der Vorlage von Probe ist ein FrameworkElement, "
                                        "erwartet war Probe.",
                                        "Die Vorlage von Probe hat keinen Teil „Fehlt“."}));
  }
  Fehlersenke senke(false);
  EXPECT_THROW(c->GetTemplateChild<Probe>("Fehlt", true), base::UngueltigeOperationFehler);
}

TEST(Vorlagen, FokusrahmenNurPerTastaturUndNurFuerDasControlSelbst) {
  int baue = 0;
  auto w = NeuerKnoten(0, 0, 200, 200);
  auto c = Neu<Probe>();
  c->SetTemplate(Zaehlend(baue));
  w->AddVisualChild(c);
  EingabeVerwaltung v(w);
  c->Measure(200, 200);
  c->Arrange(0, 0, 200, 200);
  auto innen = c->GetTemplateChild<FrameworkElement>("Innen");
  ASSERT_TRUE(innen);

  // Raises a focus event with the inner part as its source. The control must tell it from its own
  // focus change, or the frame would appear or vanish for a focus it does not hold.
  const auto fremdesEreignis = [&](const RoutedEvent<RoutedEventArgs>* ereignis) {
    RoutedEventArgs a(ereignis);
    a.Source = innen;
    innen->RaiseEvent(&a);
  };
  fremdesEreignis(UIElement::GotFocusEvent);
  EXPECT_FALSE(c->IsFocusVisible());

  v.Verarbeite(Taste(Key::Tab));
  ASSERT_TRUE(c->HatFokus);
  EXPECT_TRUE(c->IsFocusVisible());
  // The counterpart to the check above: losing focus in the inner part must not take away the
  // frame of a control that still has the focus.
  fremdesEreignis(UIElement::LostFocusEvent);
  EXPECT_TRUE(c->IsFocusVisible());

  // Die Wurzel (30 × 20) steht mittig bei (85, 90): der Druck trifft sie, nicht den Teil in ihr,
  // und der Fokus bleibt am Control.
  ASSERT_EQ(c->TemplateWurzel()->Lage().X, 85);
  v.Verarbeite(Druck(86, 91));
  v.Verarbeite(Los(86, 91));
  EXPECT_TRUE(c->HatFokus);
  // The press hides the frame without moving the focus, so visibility depends on the last kind of
  // input and not on focus alone.
  EXPECT_FALSE(c->IsFocusVisible());

  // Leaving and returning by keyboard makes the control gain the focus anew, which brings the
  // frame back.
  v.Verarbeite(Taste(Key::Tab, ModifierKeys::Shift));
  v.Verarbeite(Taste(Key::Tab));
  ASSERT_TRUE(c->HatFokus);
  EXPECT_TRUE(c->IsFocusVisible());
  innen->Focus();  // das Control verliert den Fokus
  EXPECT_FALSE(c->HatFokus);
  EXPECT_FALSE(c->IsFocusVisible());
}

TEST(Vorlagen, FremderThreadAendertNichts) {
  int baue = 0;
  auto c = Neu<Probe>();
  c->SetTemplate(Zaehlend(baue));
  bool geworfen = false;
  // The exception has to be caught inside the thread function, since one that escapes it ends the
  // program. The join comes before geworfen is read, so the two threads do not race for it.
  std::thread([&] {
    try {
      c->ApplyTemplate();
    } catch (const base::Fehler&) {
      geworfen = true;
    }
  }).join();
  EXPECT_TRUE(geworfen);
  EXPECT_EQ(baue, 0);
  // The refused call must not use up the pending application; the owning thread can still carry it
  // out afterwards.
  EXPECT_TRUE(c->VorlageVeraltet());
  EXPECT_TRUE(c->ApplyTemplate());
}

TEST(Vorlagen, PruefungenDerEigenschaften) {
  auto c = Neu<Control>();
  const double inf = std::numeric_limits<double>::infinity();
  // Covers negative, infinite and NaN lengths, enum numbers forced in by a cast, and a negative
  // radius. The index in the trace tells which entry failed.
  const std::vector<std::function<void()>> abgewiesen = {
      [&] { c->SetPadding(Thickness(-1, 0, 0, 0)); },
      [&] { c->SetBorderThickness(Thickness(0, 0, inf, 0)); },
      [&] { c->SetBorderThickness(Thickness(0, std::nan(""), 0, 0)); },
      [&] { c->SetHorizontalContentAlignment(static_cast<HorizontalAlignment>(4)); },
      [&] { c->SetVerticalContentAlignment(static_cast<VerticalAlignment>(9)); },
      [&] { c->SetCornerRadius(CornerRadius(-2)); },
  };
  for (std::size_t i = 0; i < abgewiesen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(abgewiesen[i](), base::ArgumentFehler);
  }
  c->SetHorizontalContentAlignment(HorizontalAlignment::Right);
  // Four different numbers, so that swapped sides would be noticed.
  c->SetPadding(Thickness(1, 2, 3, 4));
  EXPECT_EQ(c->Padding(), Thickness(1, 2, 3, 4));
  // The frame state is read-only from outside, otherwise code could contradict the focus handling.
  EXPECT_THROW(c->SetValue(Control::IsFocusVisibleProperty, true), base::Fehler);

  EXPECT_THROW(ControlTemplate(nullptr, [](Control&, VorlagenKontext&) { return Flaeche(1, 1); }),
               base::ArgumentNullFehler);
  EXPECT_THROW(ControlTemplate(&Control::KlassenTyp(), nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(Meldung([] {
              ControlTemplate(&FrameworkElement::KlassenTyp(),
                              [](Control&, VorlagenKontext&) { return Flaeche(1, 1); });
            }),
            "FrameworkElement ist kein Control.");
  // The typed shortcut has to reject a missing builder just as the constructor does.
  EXPECT_THROW(ControlTemplate::Fuer<Probe>(nullptr), base::ArgumentNullFehler);
}

// ---- Bindungen -----------------------------------------------------------------------------------

TEST(Vorlagenbindungen, ErsterWertSofortDannJedeQuellaenderung) {
  auto c = Neu<Probe>();
  Ref<FrameworkElement> w;
  c->SetPadding(Thickness(1));
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
    w = Flaeche(10, 10);
    k.Binde(w, FrameworkElement::MarginProperty, Control::PaddingProperty);
    EXPECT_TRUE(w->HasLocalValue(FrameworkElement::MarginProperty));  // schon im Bau geschrieben
    EXPECT_EQ(w->Margin(), Thickness(1));
    // Die allgemeine Form mit zwei Quellen verschiedener Typen.
    k.Binde<double>(
        w, FrameworkElement::WidthProperty,
        [](Control& c) { return static_cast<Probe&>(c).GetValue(Probe::Stufe) + (c.IsEnabled() ? 100 : 0); },
        nullptr, Probe::Stufe, UIElement::IsEnabledProperty);
    return w;
  }));
  c->ApplyTemplate();
  // Stufe is still 0 and the control is enabled, so 0 + 100 replaces the 10 set by Flaeche. The
  // steps below give 3 + 100 = 103 and, once disabled, 3 + 0 = 3.
  EXPECT_EQ(w->Width(), 100);
  c->SetPadding(Thickness(5));
  c->SetValue(Probe::Stufe, 3.0);
  EXPECT_EQ(w->Margin(), Thickness(5));
  EXPECT_EQ(w->Width(), 103);
  c->SetIsEnabled(false);
  EXPECT_EQ(w->Width(), 3);
  // Two bindings share one theme subscription; the other three come from their sources.
  EXPECT_EQ(c->TemplateKontext()->AboAnzahl(), 4u);  // Theme, Padding, Stufe, IsEnabled
}

TEST(Vorlagenbindungen, UebergangAnimiertErstSpaetereAenderungen) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  auto fenster = NeuerKnoten(0, 0, 50, 50);
  auto c = Neu<Probe>();
  fenster->AddVisualChild(c);
  Testfenster f(fenster, 50, 50);
  // The transition has to run on the test clock; with real time the halfway value could not be
  // checked exactly.
  f.Taktuhr = &uhr;
  f.Eingabe();
  const auto uebergang = std::make_shared<const Uebergang<double>>(100ms, Interpolationen::Zahl());
  c->SetValue(Probe::Stufe, 0.5);
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    k.Binde(w, Visual::OpacityProperty, Probe::Stufe, uebergang);
    return w;
  }));
  c->ApplyTemplate();
  const auto w = c->TemplateWurzel();
  // The first value is written directly, without a transition, so no participant is registered
  // with the clock yet.
  EXPECT_EQ(w->Opacity(), 0.5);
  EXPECT_EQ(f.Eingabe().TaktTeilnehmerAnzahl(), 0u);
  f.Bild();
  c->SetValue(Probe::Stufe, 1.0);
  // The new target of 1.0 is not visible at once; the value moves with the frames.
  EXPECT_EQ(w->Opacity(), 0.5);
  f.Bild();
  zeit.Vergehe(50ms);
  f.Bild();
  // 50 of 100 ms are over, so the value is 0.5 + 0.5 × (1.0 − 0.5) = 0.75.
  EXPECT_DOUBLE_EQ(w->Opacity(), 0.75);
  zeit.Vergehe(50ms);
  f.Bild();
  EXPECT_EQ(w->Opacity(), 1.0);
  // A finished transition signs off from the clock; otherwise it would keep asking for frames.
  EXPECT_EQ(f.Eingabe().TaktTeilnehmerAnzahl(), 0u);
  // RechneNeu geht ebenfalls über den Übergang; ohne neuen Wert startet nichts.
  c->TemplateKontext()->RechneNeu();
  EXPECT_EQ(f.Eingabe().TaktTeilnehmerAnzahl(), 0u);
}

TEST(Vorlagenbindungen, FalscheBedingungLeertLokalAuchVomCode) {
  auto c = Neu<Probe>();
  c->SetTemplate(ControlTemplate::Fuer<Probe>([](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    // The first function is the condition, the second the value. While the condition is false the
    // binding clears the local value instead of leaving the last one, so the property falls back
    // to its other sources.
    k.Binde<Visibility>(
        w, Visual::VisibilityProperty, [](Control& c) { return c.GetValue(Probe::An); },
        [](Control&) { return Visibility::Collapsed; }, nullptr, Probe::An);
    return w;
  }));
  c->ApplyTemplate();
  const auto w = c->TemplateWurzel();
  EXPECT_FALSE(w->HasLocalValue(Visual::VisibilityProperty));
  c->SetValue(Probe::An, true);
  EXPECT_EQ(w->Visibility(), Visibility::Collapsed);
  c->SetValue(Probe::An, false);
  EXPECT_FALSE(w->HasLocalValue(Visual::VisibilityProperty));
  w->SetVisibility(Visibility::Hidden);  // Code schreibt dieselbe Stufe
  // The binding owns this local value: with a false condition the recalculation also removes the
  // Hidden written by code.
  c->TemplateKontext()->RechneNeu();
  EXPECT_FALSE(w->HasLocalValue(Visual::VisibilityProperty));
}

TEST(Vorlagenbindungen, ThemeUndRessourcenFrischenJedeBindungAufOhneNeubau) {
  static const RessourcenSchluessel<double> breite("Breite");
  int baue = 0, gerechnet = 0;
  auto c = Neu<Probe>();
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
    ++baue;
    auto w = Flaeche(10, 10);
    k.Binde<double>(
        w, FrameworkElement::WidthProperty,
        [&](Control& c) {
          ++gerechnet;
          // Stays 1 when the resource is not found, as during the build, where no theme has been
          // set yet.
          double b = 1;
          c.TryFindResource(&breite, b);
          return b;
        },
        nullptr);
    // Has no sources and returns the running count, so its height shows which calculation wrote it
    // last. At build time that is 2, hence the later check for more than 2.
    k.Binde<double>(
        w, FrameworkElement::HeightProperty, [&](Control&) { return ++gerechnet; }, nullptr);
    return w;
  }));
  c->ApplyTemplate();
  EXPECT_EQ(gerechnet, 2);
  auto theme = std::make_shared<Theme>("Anders");
  theme->Resources().Setze(&breite, 40.0);
  theme->Resources().FriereEin();
  // Der Wechsel des Themes frischt über die Ressourcen auf (ohne sie über das Abonnement).
  c->SetTheme(theme);
  EXPECT_EQ(c->TemplateWurzel()->Width(), 40);
  EXPECT_GT(c->TemplateWurzel()->Height(), 2);  // auch die Bindung ohne Quellen
  const int vorher = gerechnet;
  c->Resources().Setze(&breite, 60.0);
  // One resource change recalculates both bindings once, including the one that reads no resource.
  EXPECT_EQ(gerechnet, vorher + 2);
  EXPECT_EQ(c->TemplateWurzel()->Width(), 60);
  EXPECT_EQ(baue, 1);
}

// Ein Steuerelement, das den Rückruf auf den Themewechsel ganz selbst übernimmt.
class Eigensinnig : public Probe {
  VELMOR_TYP()
 protected:
  // Does not call the base class, which cuts off the refresh through the callback. What remains is
  // the context's own theme subscription.
  void OnThemeChanged(const ui::Theme&, const ui::Theme&) override {}
};
const Typ& Eigensinnig::KlassenTyp() {
  static const Typ typ("Eigensinnig", &Probe::KlassenTyp());
  return typ;
}

TEST(Vorlagenbindungen, ThemewechselRechnetJedeBindungEinmal) {
  static const RessourcenSchluessel<double> hoehe("Hoehe");
  // Mit dem Rückruf von Control frischt RechneNeu auf, ohne ihn das Abonnement des Themes.
  for (const bool eigensinnig : {false, true}) {
    SCOPED_TRACE(eigensinnig);
    int gerechnet = 0;
    Ref<Probe> c = eigensinnig ? Ref<Probe>(Neu<Eigensinnig>()) : Neu<Probe>();
    c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
      auto w = Flaeche(10, 10);
      k.Binde<double>(
          w, FrameworkElement::HeightProperty,
          [&](Control& c) {
            ++gerechnet;
            double h = 1;
            c.TryFindResource(&hoehe, h);
            return h;
          },
          nullptr);
      return w;
    }));
    c->ApplyTemplate();
    ASSERT_EQ(gerechnet, 1);
    // Kept for the later step without a theme, which must lead back to this value.
    const double ohne = c->TemplateWurzel()->Height();
    Ref<Theme> themes[2];
    for (int i = 0; i < 2; ++i) {
      themes[i] = std::make_shared<Theme>("Probe " + std::to_string(i));
      // The two themes differ (40 and 41), so a missed change shows in the height as well as in
      // the count.
      themes[i]->Resources().Setze(&hoehe, 40.0 + i);
      themes[i]->Resources().FriereEin();
    }
    // Hin, her und ohne Theme: jeder Wechsel rechnet einmal, auf welchem Weg auch immer.
    c->SetTheme(themes[0]);
    // One calculation at build and one for the change make 2. If callback and subscription both
    // refreshed, it would be 3.
    EXPECT_EQ(gerechnet, 2);
    EXPECT_EQ(c->TemplateWurzel()->Height(), 40);
    c->SetTheme(themes[1]);
    EXPECT_EQ(gerechnet, 3);
    EXPECT_EQ(c->TemplateWurzel()->Height(), 41);
    c->SetTheme(nullptr);
    EXPECT_EQ(gerechnet, 4);
    EXPECT_EQ(c->TemplateWurzel()->Height(), ohne);
    // Ressourcen allein rechnen weiter über RechneNeu; der Stand eines früheren Wechsels lässt
    // danach keine Runde aus.
    c->Resources().Setze(&hoehe, 7.0);
    EXPECT_EQ(c->TemplateWurzel()->Height(), 7);
    const int vorher = gerechnet;
    c->SetTheme(themes[0]);
    // The calculation runs although its result stays 7, so the count and not the height shows that
    // the change arrived.
    EXPECT_EQ(gerechnet, vorher + 1);
    EXPECT_EQ(c->TemplateWurzel()->Height(), 7);  // das eigene Wörterbuch geht vor
  }
}

TEST(Vorlagenbindungen, ZugehoerigkeitUndArgumentfehler) {
  auto fenster = Flaeche(100, 100);
  auto nachbar = Flaeche(10, 10);
  auto c = Neu<Probe>();
  fenster->AddVisualChild(nachbar);
  fenster->AddVisualChild(c);
  const std::string fremd =
      "Das Ziel gehört nicht zum Baum der Vorlage (nicht das Control selbst, kein fremdes Element).";
  Ref<VorlagenKontext> kontext;
  Ref<FrameworkElement> innen;
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe& p, VorlagenKontext& k) {
    // Kept so that the checks can go on after the build, when the tree hangs below the control.
    kontext = std::static_pointer_cast<VorlagenKontext>(k.shared_from_this());
    auto w = Flaeche(10, 10);
    innen = Flaeche(1, 1);
    w->AddVisualChild(innen);
    EXPECT_TRUE(k.GehoertZurVorlage(innen.get()));  // der Baum im Bau hängt noch nirgends
    EXPECT_FALSE(k.GehoertZurVorlage(&p));
    // A sibling and the ancestor are both outside the template, although they share a tree with
    // the control.
    EXPECT_FALSE(k.GehoertZurVorlage(nachbar.get()));
    EXPECT_FALSE(k.GehoertZurVorlage(fenster.get()));
    EXPECT_EQ(Meldung([&] {
                k.Binde(Ref<UIElement>(c), FrameworkElement::MarginProperty, Control::PaddingProperty);
              }),
              fremd);
    EXPECT_EQ(Meldung([&] { k.Binde(nachbar, FrameworkElement::MarginProperty, Control::PaddingProperty); }),
              fremd);
    return w;
  }));
  c->ApplyTemplate();
  EXPECT_TRUE(kontext->GehoertZurVorlage(innen.get()));  // jetzt unter dem Control
  // An element without a parent is accepted, because a builder binds elements before it inserts
  // them. The neighbour is refused as it already hangs elsewhere.
  EXPECT_TRUE(kontext->GehoertZurVorlage(Flaeche(1, 1).get()));

  // A calculation without a function behind it, used for the missing argument in the table below.
  const VorlagenKontext::Rechnung<double> ohne;
  struct Fall {
    const char* parameter;
    std::function<void()> rufe;
  };
  const Fall faelle[] = {
      {"ziel",
       [&] { kontext->Binde(Ref<UIElement>(), FrameworkElement::MarginProperty, Control::PaddingProperty); }},
      {"zielEigenschaft", [&] { kontext->Binde<Thickness>(innen, nullptr, Control::PaddingProperty); }},
      {"quelle", [&] { kontext->Binde<Thickness>(innen, FrameworkElement::MarginProperty, nullptr); }},
      {"berechne", [&] { kontext->Binde<double>(innen, FrameworkElement::WidthProperty, ohne, nullptr); }},
      {"eigenschaft",
       [&] {
         // The null source stands last in the list, after a valid one. By the time it is found,
         // the value 2 has been written and Stufe subscribed to.
         kontext->Binde<double>(
             innen, FrameworkElement::WidthProperty, [](Control&) { return 2.0; }, nullptr, Probe::Stufe,
             static_cast<const VelmorProperty<>*>(nullptr));
       }},
      {"zielEigenschaft",
       [&] {
         kontext->Binde<bool>(
             innen, UIElement::IsFocusedProperty, [](Control&) { return true; }, nullptr);
       }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.parameter);
    try {
      f.rufe();
      // Reached when the call did not throw, which would otherwise go unnoticed.
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.Parameter(), f.parameter);
    }
  }
  // Index 5 is the read-only target, the last entry; reordering the table would break this check.
  EXPECT_EQ(Meldung(faelle[5].rufe), "UIElement.IsFocused ist nur lesbar.");
  // Der fehlende Listeneintrag lässt die Bindung und die Abonnements davor stehen.
  EXPECT_EQ(innen->Width(), 2.0);
  const std::size_t abos = kontext->AboAnzahl();
  c->SetValue(Probe::Stufe, 8.0);
  // Overwrites the bound value by hand. Stufe then changes from 8 to 9, and the width returning to
  // 2 proves that the binding still listens.
  innen->SetWidth(5);
  c->SetValue(Probe::Stufe, 9.0);
  EXPECT_EQ(innen->Width(), 2.0);
  EXPECT_EQ(abos, 2u);  // Theme und Stufe der stehengebliebenen Bindung
}

TEST(Vorlagenbindungen, VorlageMittenImAuffrischenErsetzt) {
  int zweite = 0;
  bool ersetzen = false;
  auto c = Neu<Probe>();
  const auto andere = ControlTemplate::Fuer<Probe>([](Probe&, VorlagenKontext&) { return Flaeche(1, 1); });
  const auto vorlage = ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    k.Binde<double>(
        w, FrameworkElement::WidthProperty,
        [&](Control& c) {
          // The flag must be off during the build, because the calculation already runs there once
          // and would otherwise replace the template while it is being built.
          if (ersetzen) {
            // Replaces the template from within a calculation, so the context loses its owner
            // while it is still going through its bindings.
            c.SetValue(Control::TemplateProperty, andere);
            c.ApplyTemplate();
          }
          return 3.0;
        },
        nullptr, Probe::Stufe);
    k.Binde<double>(
        w, FrameworkElement::HeightProperty, [&](Control&) { return ++zweite; }, nullptr, Probe::Stufe);
    return w;
  });
  // Einmal über RechneNeu, einmal über die Meldung der gemeinsamen Quelle; niemand sonst hält den
  // alten Kontext.
  for (const bool ueberQuelle : {false, true}) {
    SCOPED_TRACE(ueberQuelle);
    zweite = 0;
    // Has to be reset before the template is applied again, since the previous pass left it on.
    ersetzen = false;
    c->SetTemplate(vorlage);
    c->ApplyTemplate();
    // A weak reference, so the test itself does not keep the context alive. Whether the context
    // survives its own refresh is then up to the code under test.
    Schwach<VorlagenKontext> alt = c->TemplateKontext();
    ersetzen = true;
    if (ueberQuelle)
      c->SetValue(Probe::Stufe, c->GetValue(Probe::Stufe) + 1);
    else
      Ref<VorlagenKontext>(alt)->RechneNeu();
    // The context may hold itself during the refresh, but must be gone once the call returns.
    EXPECT_TRUE(alt.expired());
    EXPECT_EQ(zweite, 1);  // die zweite lief nur beim Bau
    // The new root keeps its 1; the 3 returned by the old calculation must not reach it.
    EXPECT_EQ(c->TemplateWurzel()->Width(), 1);
  }
}

TEST(Vorlagenbindungen, FehlerBeimRechnenEinmalGemeldetDerErsteNachAllenGeworfen) {
  int danach = 0;
  auto c = Neu<Probe>();
  bool werfen = false;
  c->SetTemplate(ControlTemplate::Fuer<Probe>([&](Probe&, VorlagenKontext& k) {
    auto w = Flaeche(10, 10);
    // Two bindings that fail with different texts, so the test can tell which error comes out. The
    // index is captured by value because the loop variable is gone when the calculations run
    // again.
    for (int i = 0; i < 2; ++i)
      k.Binde<double>(
          w, FrameworkElement::WidthProperty,
          [&, i](Control&) -> double {
            if (werfen)
              throw base::UngueltigeOperationFehler("Fehler " + std::to_string(i));
            return 1;
          },
          nullptr, Probe::Stufe);
    k.Binde<double>(
        w, FrameworkElement::HeightProperty, [&](Control&) { return ++danach; }, nullptr, Probe::Stufe);
    return w;
  }));
  c->ApplyTemplate();
  werfen = true;
  {
    Fehlersenke senke;
    c->TemplateKontext()->RechneNeu();
    // The first failure does not stop the second binding, so both are reported and nothing is
    // thrown.
    EXPECT_EQ(senke.Anzahl(), 2u);
  }
  Fehlersenke senke(false);
  // Errors now reach the caller, but after the whole round has run, and the first one wins. The
  // sink still counts both.
  EXPECT_EQ(Meldung([&] { c->TemplateKontext()->RechneNeu(); }), "Fehler 0");
  EXPECT_EQ(senke.Anzahl(), 2u);
  // Once at build and once in each of the two refreshes makes 3, so the last binding ran despite
  // the two failures before it.
  EXPECT_EQ(danach, 3);
  // Dasselbe über die Meldung einer gemeinsamen Quelle: alle laufen, der erste kommt heraus.
  EXPECT_EQ(Meldung([&] { c->SetValue(Probe::Stufe, 5.0); }), "Fehler 0");
  EXPECT_EQ(senke.Anzahl(), 4u);
  EXPECT_EQ(danach, 4);
}

}  // namespace
}  // namespace velmor::ui::test
