// Stile und ihre Anwendung: Prüfungen beim Bau, die Länge der BasedOn-Kette, Versiegeln der
// ganzen Kette, Auflösung mit Triggerreihenfolge und Schlüsselrückfall, Abonnements je Eigenschaft,
// die Stufen von Theme- und eigenem Stil, verschachtelte Trigger, Ersetzen ohne Umweg und Fehler,
// die die übrigen Werte nicht aufhalten.

#include "ui/core/Style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/core/StilZustand.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Stiltest.h"

namespace velmor::ui::test {
namespace {

Ref<Style> Stil(Ref<Style> basis = nullptr, const Typ* typ = &Feld::KlassenTyp()) {
  return Neu<Style>(typ, std::move(basis));
}

double Stufe(const Feld& f, const VelmorProperty<double>* e) {
  return f.GetValue(e);
}

TEST(Style, BauPruefungen) {
  Feld::KlassenTyp().StelleInitialisiert();
  Nachbar::KlassenTyp().StelleInitialisiert();
  EXPECT_THROW(Style(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(Meldung<std::exception>([] { Style s(&VelmorObject::KlassenTyp()); }),
            "VelmorObject ist kein FrameworkElement.");
  EXPECT_EQ(
      Meldung<std::exception>([] { Style s(&Feld::KlassenTyp(), Stil(nullptr, &Nachbar::KlassenTyp())); }),
      "Der Grund-Style für Nachbar passt nicht auf Feld.");
  // 31 Stile darunter gehen, 32 nicht.
  Ref<Style> kette = Stil(nullptr, &FrameworkElement::KlassenTyp());
  for (int i = 1; i < 31; ++i)
    kette = Stil(kette, &FrameworkElement::KlassenTyp());
  EXPECT_NO_THROW(Stil(kette));
  kette = Stil(kette, &FrameworkElement::KlassenTyp());
  EXPECT_EQ(Meldung<std::exception>([&] { Stil(kette); }), "Die BasedOn-Kette ist länger als 32.");

  Style s(&Feld::KlassenTyp());
  EXPECT_EQ(Meldung<std::exception>([&] { s.Setze(Feld::NurLesbar->Property, 1); }),
            "Feld.NurLesbar ist nur lesbar und kann nicht von einem Style gesetzt werden.");
  EXPECT_EQ(Meldung<std::exception>([&] { s.Setze(Feld::Zahl, -2.0); }),
            "Der Wert „-2“ ist für Feld.Zahl ungültig.");
  EXPECT_THROW(s.Setze(Feld::Zahl, static_cast<const RessourcenSchluessel<double>*>(nullptr)),
               base::ArgumentNullFehler);
  EXPECT_THROW(s.Setters.Add(nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(s.Setters.Count(), 0u);
}

TEST(Style, VersiegelnPrueftEigenschaftenUndSiegeltDieKette) {
  auto basis = Stil();
  basis->Setze(Feld::Zahl, 1.0);
  auto fremd = Stil(basis);
  fremd->Setze(Nachbar::Eigene, 3.0);  // erst beim Versiegeln abgelehnt
  fremd->Setze(Feld::Angehaengt, 2.0);
  EXPECT_EQ(Meldung<std::exception>([&] { fremd->Versiegle(); }),
            "Nachbar.Eigene gehört nicht zu Feld; der Style kann sie nicht setzen.");
  EXPECT_FALSE(fremd->IstVersiegelt());
  fremd->Setters.RemoveAt(0);  // offen geblieben

  auto abgeleitet = Stil(basis);
  Trigger t;
  abgeleitet->Setze(Feld::Zahl, 2.0).Versiegle();
  const std::string versiegelt = "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.";
  EXPECT_EQ(Meldung<std::exception>([&] { basis->Setze(Feld::Ganz, 1); }), versiegelt);
  EXPECT_EQ(Meldung<std::exception>([&] { abgeleitet->Triggers.Clear(); }), versiegelt);
  EXPECT_FALSE(basis->IstVersiegelt());  // gesiegelt, aber noch ohne eigene flache Daten
  EXPECT_TRUE(basis->Setzt(Feld::Zahl));
  EXPECT_FALSE(basis->Setzt(Feld::Ganz));
}

struct Aufbau {
  Ref<Knopf> K = Neu<Knopf>();
};

TEST(Style, SpaetereSetterGewinnenAbgeleitetVorBasis) {
  auto basis = Stil();
  basis->Setze(Feld::Zahl, 1.0).Setze(Feld::Zahl, 2.0).Setze(Feld::Ganz, 7);
  auto abgeleitet = Stil(basis);
  abgeleitet->Setze(Feld::Ganz, 8);
  Aufbau a;
  a.K->SetStyle(abgeleitet);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 2.0);
  EXPECT_EQ(a.K->GetValue(Feld::Ganz), 8);
  // Eine lokale Angabe liegt darüber; der Stil schreibt nur seine Stufe.
  a.K->SetValue(Feld::Zahl, 5.0);
  a.K->ClearValue(Feld::Zahl);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 2.0);
}

TEST(Style, TriggerReihenfolgeSchluesselRueckfallUndGrundschluessel) {
  static const RessourcenSchluessel<double> fehlt("Fehlt");
  static const RessourcenSchluessel<double> da("Da");
  auto basis = Stil();
  basis->Setze(Feld::Zahl, 1.0);
  auto t0 = Neu<Trigger>();
  t0->Und(Feld::Gedrueckt, true).Setze(Feld::Zahl, 10.0);
  basis->Triggers.Add(t0);
  auto abgeleitet = Stil(basis);
  auto t1 = Neu<Trigger>();
  t1->Und(Feld::Ueber, true).Setze(Feld::Zahl, &fehlt);
  auto ohne = Neu<Trigger>();  // ohne Bedingung nie aktiv
  ohne->Setze(Feld::Ganz, 99);
  abgeleitet->Triggers.Add(t1);
  abgeleitet->Triggers.Add(ohne);

  Aufbau a;
  a.K->Resources().Setze(&da, 4.0);
  a.K->SetStyle(abgeleitet);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 1.0);
  a.K->SetValue(Feld::Ueber, true);  // aktiv, aber sein Schlüssel fehlt
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 1.0);
  a.K->SetValue(Feld::Gedrueckt, true);  // der frühere aktive Trigger springt ein
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 10.0);
  a.K->Resources().Setze(&fehlt, 20.0);  // nun hat der spätere einen Wert
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 20.0);
  EXPECT_EQ(a.K->GetValue(Feld::Ganz), 0);

  // Ein Grundsetter, dessen Schlüssel fehlt, lässt seine Stufe leer, auch wenn ein früherer Setter
  // der Kette einen Wert hätte.
  static const RessourcenSchluessel<double> nie("Nie");
  auto mitSchluessel = Stil(basis);
  mitSchluessel->Setze(Feld::Zahl, &nie);
  Aufbau b;
  b.K->SetStyle(mitSchluessel);
  EXPECT_EQ(Stufe(*b.K, Feld::Zahl), 0.0);
}

TEST(Style, AbonnementsJeEigenschaft) {
  auto ohneTrigger = Stil();
  ohneTrigger->Setze(Feld::Zahl, 3.0);
  Aufbau a;
  a.K->SetStyle(ohneTrigger);
  ASSERT_NE(a.K->EigenerStil(), nullptr);
  EXPECT_EQ(a.K->EigenerStil()->AboAnzahl(), 0u);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 3.0);

  auto zwei = Stil();
  auto t0 = Neu<Trigger>();
  t0->Und(Feld::Gedrueckt, true).Setze(Feld::Zahl, 5.0);
  auto t1 = Neu<Trigger>();
  t1->Und(Feld::Gedrueckt, true).Und(Feld::Gedrueckt, true).Setze(Feld::Ganz, 6);
  zwei->Triggers.Add(t0);
  zwei->Triggers.Add(t1);
  a.K->SetStyle(zwei);
  EXPECT_EQ(a.K->EigenerStil()->AboAnzahl(), 1u);
  a.K->SetValue(Feld::Gedrueckt, true);
  EXPECT_TRUE(a.K->EigenerStil()->Aktiv(0));
  EXPECT_TRUE(a.K->EigenerStil()->Aktiv(1));
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 5.0);
  EXPECT_EQ(a.K->GetValue(Feld::Ganz), 6);
  // Nach dem Lösen bewirkt eine Bedingungsänderung nichts mehr.
  a.K->SetStyle(nullptr);
  EXPECT_EQ(a.K->EigenerStil(), nullptr);
  a.K->SetValue(Feld::Gedrueckt, false);
  a.K->SetValue(Feld::Gedrueckt, true);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 0.0);
  EXPECT_EQ(a.K->GetValue(Feld::Ganz), 0);
}

TEST(Style, StufenVonThemeUndEigenemStil) {
  auto stil = Stil();
  auto t = Neu<Trigger>();
  t->Und(Feld::Gedrueckt, true).Setze(Feld::Zahl, 9.0);
  stil->Setze(Feld::Zahl, 1.0).Triggers.Add(t);
  struct Fall {
    Vorrang Grund, Trig;
  };
  for (const Fall f : {Fall{Vorrang::Theme, Vorrang::Theme}, Fall{Vorrang::Style, Vorrang::Trigger}}) {
    SCOPED_TRACE(static_cast<int>(f.Grund));
    Aufbau a;
    auto z = std::make_shared<StilZustand>(*a.K, stil, f.Grund, f.Trig);
    z->Wende();
    EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 1.0);
    a.K->SetValue(Feld::Gedrueckt, true);
    EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 9.0);
    // Unter dem Trigger liegt der Grundwert: in derselben Stufe ersetzt, sonst darunter erhalten.
    a.K->SetValue(Feld::Zahl, 0.5, f.Grund);
    EXPECT_EQ(Stufe(*a.K, Feld::Zahl), f.Grund == f.Trig ? 0.5 : 9.0);
    a.K->SetValue(Feld::Gedrueckt, false);
    EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 1.0);
    z->Loese(nullptr);
    EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 0.0);
  }
}

TEST(Style, EinanderAusloesendeTriggerEndenNachSechzehnStufen) {
  // Der Trigger setzt die Eigenschaft seiner eigenen Bedingung, die damit jedes Mal kippt.
  auto stil = Stil();
  auto t = Neu<Trigger>();
  t->Und(Feld::Gedrueckt, false).Setze(Feld::Gedrueckt, true);
  stil->Triggers.Add(t);
  Fehlersenke senke(true);
  Aufbau a;
  a.K->SetStyle(stil);
  const auto meldungen = senke.Meldungen();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(
      meldungen[0],
      "Die Trigger des Styles für Feld lösen einander über 16 Stufen aus; die weitere Auswertung entfällt.");
  // Unbehandelt erreicht der Fehler den Aufrufer, ebenfalls nur einmal gemeldet.
  Fehlersenke offen(false);
  senke.Behandle(false);
  Aufbau b;
  EXPECT_THROW(b.K->SetStyle(stil), base::UngueltigeOperationFehler);
  EXPECT_EQ(offen.Anzahl(), 1u);
}

TEST(Style, ErsetzenOhneUmwegUeberEineTiefereStufe) {
  const auto rot = Vollfarbe(200);
  const auto blau = Vollfarbe(10);
  auto a = Stil();
  a->Setze(Feld::Pinsel, rot).Setze(Feld::Zahl, 4.0);
  auto b = Stil();
  b->Setze(Feld::Pinsel, blau);
  Aufbau x;
  x.K->SetStyle(a);
  std::vector<PinselRef> gesehen;
  (void)x.K->Abonniere(
      Feld::Pinsel, [&](VelmorObject&, const PinselRef&, const PinselRef& neu) { gesehen.push_back(neu); });
  x.K->SetStyle(b);
  ASSERT_EQ(gesehen.size(), 1u);
  EXPECT_EQ(gesehen[0], blau);
  EXPECT_EQ(Stufe(*x.K, Feld::Zahl), 0.0);  // nur von A gesetzt: beide Stufen geleert
  x.K->SetStyle(nullptr);
  EXPECT_EQ(x.K->GetValue(Feld::Pinsel), nullptr);
}

TEST(Style, EinScheiterndesSchreibenHaeltDieSpaeterenNichtAuf) {
  static const RessourcenSchluessel<double> negativ("Negativ");
  auto stil = Stil();
  stil->Setze(Feld::Zahl, &negativ).Setze(Feld::Ganz, 3);
  Fehlersenke senke(false);
  Aufbau a;
  a.K->Resources().Setze(&negativ, -1.0);  // besteht die Prüfung von Zahl nicht
  EXPECT_THROW(a.K->SetStyle(stil), base::ArgumentFehler);
  EXPECT_EQ(a.K->GetValue(Feld::Ganz), 3);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

// Der unbrauchbare Wert fehlt nur in seinem Wörterbuch: die Suche geht zum Vorfahren und zum
// Theme weiter, ein brauchbarer Wert dort gilt; ohne Prüfung (Melden) bleibt der erste Fund.
TEST(Style, UngueltigeRessourceSuchtWeiterBisZumTheme) {
  static const RessourcenSchluessel<double> mass("MassWeiter");
  auto theme = Neu<Theme>("Weiter");
  theme->Resources().Setze(&mass, 5.0);
  theme->Resources().FriereEin();
  StandardthemeBereich bereich(theme);
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    double Eltern;  // NaN: kein Eintrag
    double Kind;
    double Erwartet;
  };
  for (const Fall& f : {Fall{kNaN, -1, 5}, Fall{7, -1, 7}, Fall{-2, kNaN, 5}, Fall{-2, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << f.Eltern << " " << f.Kind);
    auto stil = Stil();
    stil->Setze(Feld::Zahl, &mass, Ressourcenpruefung::WieFehlend);
    auto eltern = Neu<Feld>();
    auto kind = Neu<Knopf>();
    eltern->AddVisualChild(kind);
    if (!std::isnan(f.Eltern))
      eltern->Resources().Setze(&mass, f.Eltern);
    kind->Resources().Setze(&mass, f.Kind);
    Fehlersenke senke(false);
    EXPECT_NO_THROW(kind->SetStyle(stil));
    EXPECT_EQ(kind->GetValue(Feld::Zahl), f.Erwartet);
    EXPECT_EQ(senke.Anzahl(), 0u);
    // Die Suche ohne Prüfung findet weiter den eigenen Eintrag.
    double gefunden = 0;
    ASSERT_TRUE(kind->TryFindResource(&mass, gefunden));
    EXPECT_EQ(std::isnan(gefunden), std::isnan(f.Kind));
    if (!std::isnan(f.Kind)) {
      EXPECT_EQ(gefunden, f.Kind);
    }
  }
  // Lehnt auch das Theme ab, ist nichts gefunden und der Wert leer.
  double w = 9;
  EXPECT_FALSE(Neu<Feld>()->TryFindResource(&mass, w, [](const double& x) { return x > 6; }));
  EXPECT_EQ(w, 0.0);
}

// Ein Mass unter einem Schlüssel, den jedes Element halten kann: was die Prüfung nicht besteht,
// zählt wie ein fehlender Schlüssel, im Grundsetter wie im Trigger; ein gültiger Wert gilt.
TEST(Style, UngueltigeRessourceWieFehlend) {
  static const RessourcenSchluessel<double> mass("Mass");
  auto stil = Stil();
  stil->Setze(Feld::Zahl, &mass, Ressourcenpruefung::WieFehlend).Setze(Feld::Ganz, 3);
  for (const double wert : {-1.0, std::numeric_limits<double>::quiet_NaN(), 7.0}) {
    SCOPED_TRACE(wert);
    Fehlersenke senke(false);
    Aufbau a;
    a.K->Resources().Setze(&mass, wert);
    EXPECT_NO_THROW(a.K->SetStyle(stil));
    EXPECT_EQ(a.K->GetValue(Feld::Ganz), 3);
    EXPECT_EQ(a.K->GetValue(Feld::Zahl), wert == 7.0 ? 7.0 : 0.0);
    EXPECT_EQ(senke.Anzahl(), 0u);
  }
}

TEST(Style, FremdeGeschwisterklasseWirdAbgewiesen) {
  auto eigen = Stil();
  eigen->Setze(Feld::Zahl, 2.0);
  Aufbau a;
  a.K->SetStyle(eigen);
  auto nachbar = Stil(nullptr, &Nachbar::KlassenTyp());
  EXPECT_EQ(Meldung<std::exception>([&] { a.K->SetStyle(nachbar); }),
            "Der Style für Nachbar passt nicht auf Knopf.");
  EXPECT_EQ(a.K->EigenerStil(), nullptr);
  EXPECT_EQ(Stufe(*a.K, Feld::Zahl), 0.0);
}

}  // namespace
}  // namespace velmor::ui::test
