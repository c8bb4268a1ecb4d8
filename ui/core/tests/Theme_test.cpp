// Themes und die Seite des Elements: Stilsuche entlang der Basistypen, Ersetzen und Einfrieren,
// der Stil des Themes ab dem Bau und beim Themewechsel (an Ort und Stelle, wenn er gleich bleibt),
// die Reihenfolge der Ressourcensuche bis zum Theme und aus einer Überlagerung zum Besitzer, die
// Grenze von 64 Läufen und zwei wartende Wurzeln.

#include "ui/core/Theme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Stiltest.h"
#include "ui/core/tests/Wuerfel.h"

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

// Der Weg des Besitzerthreads über die rohen Elternzeiger und den eigenen Themespeicher gegen den
// mit gehaltenen Knoten: zufällige Bäume aus Elementen und blossen Visuals unter einer Fensterwurzel,
// Wörterbücher mit einem Teil der Schlüssel (auch unter falschem Typ), eigene und gelöschte Themes,
// offene Einträge der Ebene, deren Besitzer im Baum hängt, abgehängt wurde oder vergangen ist; von
// jedem Knoten jeder Schlüssel, auch von einem fremden Thread (der stets den gehaltenen Weg geht).
TEST(Theme, SucheAmOrtWieMitGehaltenenKnoten) {
  static const RessourcenSchluessel<double> kA("AmOrt.A");
  static const RessourcenSchluessel<double> kB("AmOrt.B");
  static const RessourcenSchluessel<std::int32_t> kC("AmOrt.C");
  static const RessourcenSchluessel<PinselRef> kD("AmOrt.D");
  const std::vector<PinselRef> pinsel{Vollfarbe(1), Vollfarbe(2), nullptr};
  auto standard = Neu<Theme>("AmOrt.Standard");
  standard->Resources().Setze(&kB, -1.0);
  standard->Resources().Setze(&kD, pinsel[0]);
  StandardthemeBereich bereich(standard);
  std::size_t gefunden = 0, ueberEintrag = 0, ausEigenemTheme = 0;
  for (unsigned saat = 1; saat <= 40; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Wuerfel w(saat);
    auto fuelle = [&](ResourceDictionary& d, double basis) {
      if (w.Ganz(2))
        d.Setze(&kA, basis);
      if (w.Ganz(3) == 0)
        d.Setze(&kB, basis + 0.5);
      if (w.Ganz(3) == 0)
        d.Setze(&kC, static_cast<std::int32_t>(basis));
      if (w.Ganz(3) == 0)
        d.Setze(&kD, pinsel[static_cast<std::size_t>(w.Ganz(3))]);
    };
    std::vector<Ref<Theme>> themes;
    for (int t = 0; t < 2; ++t) {
      themes.push_back(Neu<Theme>("AmOrt." + std::to_string(t)));
      fuelle(themes.back()->Resources(), 100.0 + t);
    }
    auto inhalt = Neu<Feld>();
    auto wurzel = Fensterwurzel::Erzeuge(inhalt);
    std::vector<Ref<Visual>> knoten{inhalt};
    std::vector<Ref<Visual>> imFenster{inhalt};  // ohne die Inhalte der Einträge
    std::vector<Ref<Eintrag>> eintraege;
    const int anzahl = 8 + w.Ganz(20);
    for (int i = 0; i < anzahl; ++i) {
      const int art = w.Ganz(10);
      Ref<Visual> neu;
      if (art < 2) {
        neu = Neu<Visual>();
      } else if (art == 2 && !eintraege.empty() && w.Ganz(2)) {
        // Ein weiterer Inhalt eines Eintrags.
        auto f = Neu<Feld>();
        eintraege[static_cast<std::size_t>(w.Ganz(static_cast<int>(eintraege.size())))]->SetChild(f);
        knoten.push_back(f);
        continue;
      } else if (art == 2) {
        const auto& besitzer =
            imFenster[static_cast<std::size_t>(w.Ganz(static_cast<int>(imFenster.size())))];
        if (!besitzer->TypVon().IstEin(UIElement::KlassenTyp()))
          continue;
        auto e = Neu<Eintrag>(std::static_pointer_cast<UIElement>(besitzer));
        auto f = Neu<Feld>();
        e->SetChild(f);
        wurzel->Ebene().Oeffne(e);
        eintraege.push_back(e);
        knoten.push_back(f);
        continue;
      } else {
        auto f = Neu<Feld>();
        if (w.Ganz(3) == 0)
          fuelle(f->Resources(), i);
        if (w.Ganz(6) == 0)
          f->SetTheme(w.Ganz(3) ? themes[static_cast<std::size_t>(w.Ganz(2))] : nullptr);
        neu = f;
      }
      const auto& eltern = knoten[static_cast<std::size_t>(w.Ganz(static_cast<int>(knoten.size())))];
      if (std::find(imFenster.begin(), imFenster.end(), eltern) != imFenster.end())
        imFenster.push_back(neu);
      eltern->AddVisualChild(neu);
      knoten.push_back(neu);
    }
    if (w.Ganz(2))
      inhalt->SetTheme(themes[0]);
    // Hängt einen Teilbaum ab (auch mit dem Besitzer eines Eintrags darin) oder lässt einen
    // Besitzer vergehen.
    std::vector<Ref<Visual>> abgehaengt;
    for (int i = 0; i < 2; ++i) {
      const auto& v = knoten[1 + static_cast<std::size_t>(w.Ganz(static_cast<int>(knoten.size()) - 1))];
      if (const auto eltern = v->VisualParent(); eltern && eltern != inhalt && w.Ganz(2)) {
        eltern->RemoveVisualChild(v);
        abgehaengt.push_back(v);
      }
    }
    if (!eintraege.empty() && w.Ganz(2)) {
      auto besitzerlos = Neu<Feld>();
      inhalt->AddVisualChild(besitzerlos);
      auto e = Neu<Eintrag>(besitzerlos);
      auto f = Neu<Feld>();
      e->SetChild(f);
      wurzel->Ebene().Oeffne(e);
      inhalt->RemoveVisualChild(besitzerlos);
      besitzerlos.reset();
      knoten.push_back(f);
    }

    // Ergebnis einer Suche als Text: gefunden oder nicht, der Wert, oder der Fehler.
    auto suche = [&](const Visual& v) {
      std::string s;
      if (!v.TypVon().IstEin(FrameworkElement::KlassenTyp()))
        return s;
      const auto& fe = static_cast<const FrameworkElement&>(v);
      const auto frage = [&fe]<class T>(const RessourcenSchluesselBasis* k, T wert) -> std::string {
        try {
          const bool ja = fe.TryFindResource(k, wert);
          return (ja ? "+" : "-") + std::to_string(wert);
        } catch (const UmwandlungsFehler&) {
          return "!";
        }
      };
      s += frage(&kA, 42.0);
      s += frage(&kB, 42.0);
      // kA auch als ganze Zahl: ein gefundener Wert des anderen Typs ist ein Fehler.
      s += frage(&kC, std::int32_t{5});
      s += frage(&kA, std::int32_t{5});
      PinselRef p = pinsel[1];
      s += fe.TryFindResource(&kD, p) ? "+" : "-";
      s += std::to_string(reinterpret_cast<std::uintptr_t>(p.get())) + " ";
      return s;
    };
    std::vector<std::string> amOrt, gerade, fremd;
    for (const auto& v : knoten)
      amOrt.push_back(suche(*v));
    FrameworkElement::SetzeGeradeSuche(true);
    for (const auto& v : knoten)
      gerade.push_back(suche(*v));
    FrameworkElement::SetzeGeradeSuche(false);
    std::thread([&] {
      for (const auto& v : knoten)
        fremd.push_back(suche(*v));
    }).join();
    EXPECT_EQ(amOrt, gerade);
    EXPECT_EQ(amOrt, fremd);
    for (std::size_t i = 0; i < knoten.size(); ++i) {
      gefunden += amOrt[i].find('+') != std::string::npos;
      if (knoten[i]->TypVon().IstEin(FrameworkElement::KlassenTyp())) {
        const auto& fe = static_cast<const FrameworkElement&>(*knoten[i]);
        ausEigenemTheme += fe.Theme() != nullptr;
        for (const Visual* v = knoten[i].get(); v; v = v->VisualParent().get())
          if (v->TypVon().IstEin(Eintrag::KlassenTyp())) {
            ++ueberEintrag;
            break;
          }
      }
    }
    for (const auto& e : eintraege)
      wurzel->Ebene().Schliesse(e);
  }
  // Der Vergleich soll alle Wege oft gesehen haben.
  EXPECT_GT(gefunden, 200u);
  EXPECT_GT(ueberEintrag, 20u);
  EXPECT_GT(ausEigenemTheme, 40u);
}

// Gemerkte Wege gegen die gerade Suche, während der Baum sich ändert: nach jedem Schritt (ein Knoten
// kommt dazu, wird abgehängt, wieder eingehängt oder vergeht mit seinem letzten Halter, auch mitten
// über gehaltenen Nachfahren; ein Element legt ein Wörterbuch an oder wechselt sein Theme; ein
// Eintrag der Ebene öffnet sich) fragt jeder lebende Knoten jeden Schlüssel zweimal auf dem Weg des
// Besitzerthreads (die erste Frage merkt sich den Weg, die zweite geht ihn) und einmal gerade.
TEST(Theme, GemerkteWegeNachJederAenderungWieDieGeradeSuche) {
  static const RessourcenSchluessel<double> kA("Weg.A");
  static const RessourcenSchluessel<PinselRef> kP("Weg.P");
  const std::vector<PinselRef> pinsel{Vollfarbe(1), Vollfarbe(2), Vollfarbe(3), Vollfarbe(4)};
  auto standard = Neu<Theme>("Weg.Standard");
  standard->Resources().Setze(&kA, -1.0);
  standard->Resources().Setze(&kP, pinsel[0]);
  StandardthemeBereich bereich(standard);
  std::vector<Ref<Theme>> themes;
  for (int t = 0; t < 2; ++t) {
    themes.push_back(Neu<Theme>("Weg." + std::to_string(t)));
    themes.back()->Resources().Setze(&kA, t == 0 ? -5.0 : 100.0 + t);
    themes.back()->Resources().Setze(&kP, pinsel[static_cast<std::size_t>(1 + t)]);
  }
  const auto suche = [&](const FrameworkElement& fe) {
    std::string s;
    double a = 42;
    s += fe.TryFindResource(&kA, a) ? "+" : "-";
    s += std::to_string(a);
    // Die Annahme lehnt negative Zahlen ab: die Suche geht dann weiter nach aussen.
    a = 42;
    s += fe.TryFindResource(&kA, a, [](const double& w) { return w >= 0; }) ? "+" : "-";
    s += std::to_string(a);
    PinselRef p = pinsel[3];
    s += fe.TryFindResource(&kP, p) ? "+" : "-";
    s += std::to_string(std::find(pinsel.begin(), pinsel.end(), p) - pinsel.begin());
    try {
      std::int32_t g = 7;
      s += fe.TryFindResource(&kA, g) ? "+" : "-";
    } catch (const UmwandlungsFehler&) {
      s += "!";
    }
    return s;
  };
  std::size_t vergangen = 0, mitten = 0, verwaist = 0, ueberEintrag = 0, fragen = 0;
  for (unsigned saat = 1; saat <= 40; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Wuerfel w(saat);
    auto inhalt = Neu<Feld>();
    auto wurzel = Fensterwurzel::Erzeuge(inhalt);
    std::vector<Ref<Visual>> gehalten{inhalt};
    std::vector<Schwach<Visual>> alle{inhalt};
    std::vector<Ref<Eintrag>> eintraege;
    const auto lebende = [&] {
      std::vector<Ref<Visual>> l;
      for (const auto& s : alle)
        if (auto v = s.lock())
          l.push_back(std::move(v));
      return l;
    };
    const auto irgendeiner = [&w](const std::vector<Ref<Visual>>& l) {
      return l[static_cast<std::size_t>(w.Ganz(static_cast<int>(l.size())))];
    };
    const auto irgendeinFeld = [&](const std::vector<Ref<Visual>>& l) -> Ref<Feld> {
      const auto v = irgendeiner(l);
      return v->TypVon().IstEin(Feld::KlassenTyp()) ? std::static_pointer_cast<Feld>(v) : nullptr;
    };
    for (int schritt = 0; schritt < 60; ++schritt) {
      SCOPED_TRACE("Schritt " + std::to_string(schritt));
      auto l = lebende();
      Schwach<Visual> losgelassen;
      bool losgelassenGesetzt = false;
      std::vector<Schwach<Visual>> kinderDesLosgelassenen;
      switch (w.Ganz(9)) {
        case 0:
        case 1: {
          Ref<Visual> neu = w.Ganz(4) ? Ref<Visual>(Neu<Feld>()) : Neu<Visual>();
          irgendeiner(l)->AddVisualChild(neu);
          alle.push_back(neu);
          if (w.Ganz(2))
            gehalten.push_back(neu);
          break;
        }
        case 2: {  // abhängen, gehalten
          const auto v = irgendeiner(l);
          if (const auto eltern = v->VisualParent(); eltern && v != inhalt) {
            gehalten.push_back(v);
            eltern->RemoveVisualChild(v);
          }
          break;
        }
        case 3: {  // einen Abgehängten wieder einhängen, nicht unter sich selbst
          const auto v = irgendeiner(l);
          const auto ziel = irgendeiner(l);
          bool unterSich = false;
          for (const Visual* p = ziel.get(); p; p = p->VisualParent().get())
            unterSich = unterSich || p == v.get();
          if (!v->VisualParent() && v != inhalt && !unterSich && !v->TypVon().IstEin(Eintrag::KlassenTyp()))
            ziel->AddVisualChild(v);
          break;
        }
        case 4: {  // loslassen: vergeht, wenn nur noch der Test oder der Elter hält
          if (gehalten.size() < 2)
            break;
          const auto stelle = 1 + static_cast<std::size_t>(w.Ganz(static_cast<int>(gehalten.size()) - 1));
          losgelassen = gehalten[stelle];
          losgelassenGesetzt = true;
          for (std::int32_t k = 0; k < gehalten[stelle]->KinderAnzahl(); ++k)
            kinderDesLosgelassenen.push_back(gehalten[stelle]->GetVisualChild(k));
          if (const auto eltern = gehalten[stelle]->VisualParent(); eltern && w.Ganz(2))
            eltern->RemoveVisualChild(gehalten[stelle]);
          gehalten.erase(gehalten.begin() + static_cast<std::ptrdiff_t>(stelle));
          break;
        }
        case 5:
          if (const auto f = irgendeinFeld(l)) {
            auto& d = f->Resources();
            if (w.Ganz(2))
              d.Setze(&kA, w.Ganz(2) ? -2.0 : 3.0 + schritt);
            if (w.Ganz(3) == 0)
              d.Setze(&kP, pinsel[static_cast<std::size_t>(w.Ganz(4))]);
          }
          break;
        case 6:
          if (const auto f = irgendeinFeld(l))
            f->SetTheme(w.Ganz(3) ? themes[static_cast<std::size_t>(w.Ganz(2))] : nullptr);
          break;
        case 7: {
          const auto besitzer = irgendeiner(l);
          bool imFenster = false;
          for (const Visual* p = besitzer.get(); p; p = p->VisualParent().get())
            imFenster = imFenster || p == wurzel.get();
          if (imFenster && besitzer->TypVon().IstEin(UIElement::KlassenTyp()) && eintraege.size() < 3) {
            auto e = Neu<Eintrag>(std::static_pointer_cast<UIElement>(besitzer));
            auto f = Neu<Feld>();
            e->SetChild(f);
            wurzel->Ebene().Oeffne(e);
            eintraege.push_back(e);
            alle.push_back(f);
            gehalten.push_back(f);
          }
          break;
        }
        default:
          break;
      }
      l.clear();
      if (losgelassenGesetzt && losgelassen.expired()) {
        ++vergangen;
        // Vergangen mitten über lebenden Nachfahren: deren Weg endet nun früher.
        mitten += std::any_of(kinderDesLosgelassenen.begin(), kinderDesLosgelassenen.end(),
                              [](const Schwach<Visual>& k) { return !k.expired(); });
      }
      std::vector<std::string> gemerkt, gegangen, gerade;
      const auto jetzt = lebende();
      for (const auto& v : jetzt) {
        if (!v->TypVon().IstEin(FrameworkElement::KlassenTyp()))
          continue;
        const auto& fe = static_cast<const FrameworkElement&>(*v);
        gemerkt.push_back(suche(fe));
        gegangen.push_back(suche(fe));
        ++fragen;
        bool eintrag = false, waise = false;
        for (const Visual* p = v.get(); p; p = p->VisualParent().get()) {
          eintrag = eintrag || p->TypVon().IstEin(Eintrag::KlassenTyp());
          waise = waise || (p != v.get() && p->VisualParent() == nullptr && p != wurzel.get());
        }
        ueberEintrag += eintrag;
        verwaist += waise;
      }
      FrameworkElement::SetzeGeradeSuche(true);
      for (const auto& v : jetzt)
        if (v->TypVon().IstEin(FrameworkElement::KlassenTyp()))
          gerade.push_back(suche(static_cast<const FrameworkElement&>(*v)));
      FrameworkElement::SetzeGeradeSuche(false);
      ASSERT_EQ(gemerkt, gerade);
      ASSERT_EQ(gegangen, gerade);
    }
    for (const auto& e : eintraege)
      wurzel->Ebene().Schliesse(e);
  }
  EXPECT_GT(fragen, 15000u);
  EXPECT_GT(vergangen, 70u);
  EXPECT_GT(mitten, 10u);
  EXPECT_GT(ueberEintrag, 3000u);
  EXPECT_GT(verwaist, 3500u);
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
