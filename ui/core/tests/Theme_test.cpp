// Themes und die Seite des Elements: Stilsuche entlang der Basistypen, Ersetzen und Einfrieren,
// der Stil des Themes ab dem Bau und beim Themewechsel (an Ort und Stelle, wenn er gleich bleibt),
// die Reihenfolge der Ressourcensuche bis zum Theme und aus einer Überlagerung zum Besitzer, die
// Grenze von 64 Läufen und zwei wartende Wurzeln.

#include "ui/core/Theme.h"

#include <gtest/gtest.h>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Stiltest.h"

namespace velmor::ui::test {
namespace {

Ref<Style> Stil(const Typ* typ, double zahl) {
  auto s = Neu<Style>(typ);
  if (typ->IstEin(Feld::KlassenTyp()))
    s->Setze(Feld::Zahl, zahl);
  else
    s->Setze(FrameworkElement::WidthProperty, zahl);
  return s;
}

TEST(Theme, StilsucheErsetzenEinfrierenUndZieltypen) {
  Knopf::KlassenTyp().StelleInitialisiert();
  Theme t("Probe");
  EXPECT_EQ(t.ToString(), "Probe");
  EXPECT_THROW(Theme(" "), base::ArgumentFehler);
  EXPECT_EQ(t.StilFuer(&Knopf::KlassenTyp()), nullptr);
  auto feld = Stil(&Feld::KlassenTyp(), 1);
  t.SetzeStil(&Feld::KlassenTyp(), feld);
  EXPECT_TRUE(feld->IstVersiegelt());
  EXPECT_EQ(t.StilFuer(&Knopf::KlassenTyp()), feld);
  EXPECT_EQ(t.StilFuer(&Nachbar::KlassenTyp()), nullptr);
  auto zweiter = Stil(&Feld::KlassenTyp(), 2);
  t.SetzeStil(&Feld::KlassenTyp(), zweiter);
  EXPECT_EQ(t.StilFuer(&Feld::KlassenTyp()), zweiter);
  // Der Stil einer Basis passt auf den abgeleiteten Typ, nicht umgekehrt.
  t.SetzeStil(&Knopf::KlassenTyp(), Stil(&FrameworkElement::KlassenTyp(), 3));
  EXPECT_EQ(Meldung<std::exception>([&] { t.SetzeStil(&Feld::KlassenTyp(), Stil(&Knopf::KlassenTyp(), 4)); }),
            "Der Style für Knopf passt nicht auf Feld.");
  EXPECT_THROW(t.SetzeStil(nullptr, feld), base::ArgumentNullFehler);
  EXPECT_THROW(t.SetzeStil(&Feld::KlassenTyp(), nullptr), base::ArgumentNullFehler);
  // Registrieren versiegelt: ein Setter danach scheitert.
  EXPECT_THROW(zweiter->Setze(Feld::Ganz, 1), base::UngueltigeOperationFehler);
  t.Resources().FriereEin();
  EXPECT_EQ(
      Meldung<std::exception>([&] { t.SetzeStil(&Nachbar::KlassenTyp(), Stil(&Nachbar::KlassenTyp(), 5)); }),
      "Das Theme ist eingefroren und kann nicht geändert werden.");
}

TEST(Theme, StilDesThemesAbDemBauUndBeimWechsel) {
  auto hell = Neu<Theme>("Hell");
  hell->SetzeStil(&Feld::KlassenTyp(), Stil(&Feld::KlassenTyp(), 1));
  auto knopfstil = Stil(&Knopf::KlassenTyp(), 2);
  hell->SetzeStil(&Knopf::KlassenTyp(), knopfstil);
  hell->Resources().FriereEin();
  StandardthemeBereich bereich(hell);

  auto wurzel = Neu<Feld>();
  auto knopf = Neu<Knopf>();  // genauer Typ schon beim Bau
  EXPECT_EQ(knopf->GetValue(Feld::Zahl), 2.0);
  EXPECT_EQ(wurzel->GetValue(Feld::Zahl), 1.0);
  wurzel->AddVisualChild(knopf);
  const Ref<StilZustand> vorher = knopf->ThemeStil();  // gehalten: kein Neuer an derselben Stelle

  // Ein Theme mit demselben Knopfstil wendet ihn an Ort und Stelle neu an.
  auto gleich = Neu<Theme>("Gleich");
  gleich->SetzeStil(&Knopf::KlassenTyp(), knopfstil);
  wurzel->SetTheme(gleich);  // erreicht den Knopf über die Vererbung
  EXPECT_EQ(knopf->ThemeStil(), vorher);
  EXPECT_EQ(knopf->Themewechsel, 1);
  EXPECT_EQ(wurzel->ThemeStil(), nullptr);  // Feld hat in „Gleich“ keinen Stil
  EXPECT_EQ(wurzel->GetValue(Feld::Zahl), 0.0);

  auto dunkel = Neu<Theme>("Dunkel");
  dunkel->SetzeStil(&Feld::KlassenTyp(), Stil(&Feld::KlassenTyp(), 7));
  wurzel->SetTheme(dunkel);
  EXPECT_EQ(knopf->GetValue(Feld::Zahl), 7.0);
  EXPECT_NE(knopf->ThemeStil(), vorher);
  wurzel->SetTheme(nullptr);
  EXPECT_EQ(knopf->GetValue(Feld::Zahl), 2.0);

  // Eine Ressourcenänderung wendet den Themestil ebenso an Ort und Stelle an.
  const Ref<StilZustand> jetzt = knopf->ThemeStil();
  static const RessourcenSchluessel<double> k("K");
  knopf->Resources().Setze(&k, 1.0);
  EXPECT_EQ(knopf->ThemeStil(), jetzt);
  EXPECT_EQ(knopf->Auffrischungen, 1);
}

TEST(Theme, RessourcenSucheVomElementZumTheme) {
  static const RessourcenSchluessel<double> beide("Beide");
  static const RessourcenSchluessel<double> nurTheme("NurTheme");
  static const RessourcenSchluessel<std::int32_t> ganz("Ganz");
  auto theme = Neu<Theme>("Suche");
  theme->Resources().Setze(&nurTheme, 3.0);
  theme->Resources().Setze(&beide, 9.0);
  theme->Resources().FriereEin();
  StandardthemeBereich bereich(theme);

  auto eltern = Neu<Feld>();
  auto zwischen = Neu<Visual>();  // kein FrameworkElement: wird übersprungen
  auto kind = Neu<Feld>();
  eltern->AddVisualChild(zwischen);
  zwischen->AddVisualChild(kind);
  eltern->Resources().Setze(&beide, 1.0);
  double w = 0;
  ASSERT_TRUE(kind->TryFindResource(&beide, w));
  EXPECT_EQ(w, 1.0);
  EXPECT_FALSE(kind->HatResources());  // die Suche legt kein Wörterbuch an
  kind->Resources().Setze(&beide, 2.0);
  ASSERT_TRUE(kind->TryFindResource(&beide, w));
  EXPECT_EQ(w, 2.0);
  ASSERT_TRUE(kind->TryFindResource(&nurTheme, w));
  EXPECT_EQ(w, 3.0);
  std::int32_t g = 5;
  EXPECT_FALSE(kind->TryFindResource(&ganz, g));
  EXPECT_EQ(g, 0);
  EXPECT_THROW(kind->TryFindResource(&beide, g), UmwandlungsFehler);
  EXPECT_THROW(kind->TryFindResource(static_cast<const RessourcenSchluesselBasis*>(nullptr), g),
               base::ArgumentNullFehler);
  // Ohne eigenes Standardtheme steht ein leeres da.
  TestStandard() = nullptr;
  EXPECT_FALSE(Neu<Feld>()->TryFindResource(&nurTheme, w));
}

class Eintrag : public OverlayEintrag {
 public:
  static const Typ& KlassenTyp() {
    static const Typ t("ProbeEintrag", &OverlayEintrag::KlassenTyp());
    return t;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  using OverlayEintrag::OverlayEintrag;
};

TEST(Theme, AusEinerUeberlagerungWeiterBeimBesitzer) {
  static const RessourcenSchluessel<double> k("Besitzer");
  auto inhalt = Neu<Feld>();
  auto besitzer = Neu<Feld>();
  inhalt->AddVisualChild(besitzer);
  auto wurzel = Fensterwurzel::Erzeuge(inhalt);
  wurzel->Resources().Setze(&k, 1.0);  // läge auf dem Weg über die Ebene
  besitzer->Resources().Setze(&k, 2.0);
  auto eintrag = Neu<Eintrag>(besitzer);
  auto innen = Neu<Feld>();
  eintrag->SetChild(innen);
  wurzel->Ebene().Oeffne(eintrag);
  double w = 0;
  ASSERT_TRUE(innen->TryFindResource(&k, w));
  EXPECT_EQ(w, 2.0);
  // Eine Änderung am Besitzer frischt auch den offenen Eintrag auf.
  const auto vorher = innen->Auffrischungen;
  besitzer->Resources().Setze(&k, 3.0);
  EXPECT_EQ(innen->Auffrischungen, vorher + 1);
  wurzel->Ebene().Schliesse(eintrag);
}

TEST(Theme, EinanderAusloesendeAuffrischungenEndenNachVierundsechzigLaeufen) {
  static const RessourcenSchluessel<double> k("Pingpong");
  auto a = Neu<Feld>();
  auto b = Neu<Feld>();
  double zaehler = 0;
  a->BeimAuffrischen = [&] { b->Resources().Setze(&k, ++zaehler); };
  b->BeimAuffrischen = [&] { a->Resources().Setze(&k, ++zaehler); };
  Fehlersenke senke(true);
  a->Resources().Setze(&k, 0.5);
  EXPECT_EQ(a->Auffrischungen + b->Auffrischungen, 64);
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(
      senke.Meldungen()[0],
      "Ressourcenänderungen lösen sich über 64 Läufe gegenseitig aus (ein Rückruf schreibt immer wieder "
      "in ein Wörterbuch); das weitere Nachlaufen entfällt.");
  a->BeimAuffrischen = nullptr;
  b->BeimAuffrischen = nullptr;
}

TEST(Theme, ZweiWartendeWurzelnWerdenBeideAufgefrischt) {
  static const RessourcenSchluessel<double> k("Zwei");
  auto start = Neu<Feld>();
  auto w1 = Neu<Feld>();
  auto k1 = Neu<Feld>();
  w1->AddVisualChild(k1);
  auto w2 = Neu<Feld>();
  auto k2 = Neu<Feld>();
  w2->AddVisualChild(k2);
  // Ein Rückruf ändert die Wörterbücher zweier Bäume; keiner verliert seine Auffrischung.
  start->BeimAuffrischen = [&] {
    k1->Resources().Setze(&k, 1.0);
    k2->Resources().Setze(&k, 2.0);
  };
  start->Resources().Setze(&k, 0.0);
  EXPECT_EQ(w1->Auffrischungen, 1);
  EXPECT_EQ(k1->Auffrischungen, 1);
  EXPECT_EQ(w2->Auffrischungen, 1);
  EXPECT_EQ(k2->Auffrischungen, 1);
}

TEST(Theme, EinScheiterndesElementHaeltDieUebrigenNichtAuf) {
  static const RessourcenSchluessel<double> k("Scheitern");
  auto wurzel = Neu<Feld>();
  auto erstes = Neu<Feld>();
  auto zweites = Neu<Feld>();
  wurzel->AddVisualChild(erstes);
  wurzel->AddVisualChild(zweites);
  erstes->BeimAuffrischen = [] { throw base::UngueltigeOperationFehler("erstes"); };
  Fehlersenke senke(false);
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { wurzel->Resources().Setze(&k, 1.0); }), "erstes");
  EXPECT_EQ(zweites->Auffrischungen, 1);
  EXPECT_EQ(senke.Anzahl(), 1u);
  // Beim Themewechsel ebenso: der Fehler des Stils kommt nach OnThemeChanged.
  auto theme = Neu<Theme>("Mit Fehler");
  static const RessourcenSchluessel<double> negativ("NegativImTheme");
  theme->Resources().Setze(&negativ, -1.0);
  auto stil = Neu<Style>(&Feld::KlassenTyp());
  stil->Setze(Feld::Zahl, &negativ);
  theme->SetzeStil(&Feld::KlassenTyp(), stil);
  EXPECT_THROW(zweites->SetTheme(theme), base::ArgumentFehler);
  EXPECT_EQ(zweites->Themewechsel, 1);
}

}  // namespace
}  // namespace velmor::ui::test
