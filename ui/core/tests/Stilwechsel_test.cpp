// Der Wechsel des Themestils an Ort und Stelle gegen Lösen und neu Anlegen: zwei gleiche Bäume,
// einer mit, einer ohne Wechsel an Ort und Stelle (und ohne das Auslassen gleicher Werte, ohne
// das Vorabladen der Kinder, mit der Ressourcensuche über gehaltene Knoten und ohne gemerkte Speicher),
// durch dieselben zufälligen Themewechsel, eigenen Stile, Bedingungsänderungen und lokalen Werte; ein
// Theme hält einen ungültigen Wert für einen Schlüssel, eines einen nicht. Beobachter der Tests melden sich
// an den geprüften Eigenschaften an und ab, auch mitten im Wechsel, während die alten Werte entfernt werden,
// und lesen dabei, was die Trigger schon geschrieben haben: so zeigt sich auch die Reihenfolge der
// Beobachter. Mitten in der Runde über die Kinder nimmt ein Beobachter Knöpfe aus dem Baum und hängt sie
// wieder an.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/StilZustand.h"
#include "ui/core/tests/Stiltest.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

const RessourcenSchluessel<double> kZahl("Stilwechsel.Zahl");
const RessourcenSchluessel<std::int32_t> kGanz("Stilwechsel.Ganz");

struct Wechselwuerfel : Wuerfel {
  using Wuerfel::Wuerfel;

  // Ein Stil für Knopf: Setter für einige der fünf Eigenschaften, in fester oder vertauschter
  // Reihenfolge, und bis zu drei Trigger über Gedrueckt und Ueber.
  Ref<Style> Stil(const std::vector<PinselRef>& pinsel) {
    auto s = Neu<Style>(&Knopf::KlassenTyp());
    std::vector<int> reihe{0, 1, 2, 3, 4};
    if (Ganz(3) == 0)
      std::shuffle(reihe.begin(), reihe.end(), gen_);
    for (int welche : reihe) {
      if (Ganz(4) == 0)
        continue;
      switch (welche) {
        case 0:
          if (Ganz(2))
            s->Setze(Feld::Zahl, &kZahl);
          else
            s->Setze(Feld::Zahl, double(Ganz(5)));
          break;
        case 1:
          if (Ganz(2))
            s->Setze(Feld::Ganz, &kGanz);
          else
            s->Setze(Feld::Ganz, Ganz(5));
          break;
        case 2:
          s->Setze(Feld::Pinsel, pinsel[Ganz(3)]);
          break;
        case 3:
          s->Setze(FrameworkElement::WidthProperty, double(10 + Ganz(3)));
          break;
        default:
          s->Setze(Feld::Ueber, Ganz(2) == 1);
          break;
      }
    }
    const int trigger = Ganz(4);
    for (int t = 0; t < trigger; ++t) {
      auto tr = Neu<Trigger>();
      const int wahl = Ganz(3);
      if (wahl != 1)
        tr->Und(Feld::Gedrueckt, Ganz(2) == 1);
      if (wahl != 0)
        tr->Und(Feld::Ueber, Ganz(2) == 1);
      if (Ganz(2))
        tr->Setze(Feld::Zahl, double(10 + Ganz(5)));
      if (Ganz(2))
        tr->Setze(Feld::Ganz, 20 + Ganz(5));
      if (Ganz(3) == 0)
        tr->Setze(Feld::Pinsel, pinsel[Ganz(3)]);
      s->Triggers.Add(tr);
    }
    return s;
  }
};

// Ein Baum mit seinem Protokoll. Jeder Knopf hat Beobachter der Tests an Gedrueckt, Zahl und Ganz;
// der an Zahl meldet bei jeder dritten Änderung einen weiteren an Gedrueckt an und nimmt bei jeder
// zweiten den nächsten Knopf aus dem Baum oder (bei jeder vierten) hängt den zuletzt genommenen
// wieder an, der an Ganz setzt bei jeder fünften Gedrueckt um. Zwischen den Wechseln melden sich weitere an
// Gedrueckt oder Ueber an und wieder ab.
struct Baum {
  Ref<Feld> wurzel = Neu<Feld>();
  std::vector<Ref<Knopf>> knoepfe;
  std::vector<VelmorObject::Abmeldung<bool>> spaeter;
  std::vector<VelmorObject::Abmeldung<bool>> bool_abos;
  std::vector<VelmorObject::Abmeldung<double>> zahl_abos;
  std::vector<VelmorObject::Abmeldung<std::int32_t>> ganz_abos;
  std::vector<Ref<Knopf>> draussen;
  std::vector<std::string> protokoll;
  int zahlAenderungen = 0;
  bool inRunde = false;  // die Wurzel reicht gerade ihr Theme durch die Kinder
  int genommen = 0;      // davon mitten in der Runde
  int ganzAenderungen = 0;

  Baum() {
    for (int i = 0; i < 6; ++i) {
      auto k = Neu<Knopf>();
      wurzel->AddVisualChild(k);
      knoepfe.push_back(k);
    }
    for (int i = 0; i < 6; ++i) {
      Knopf* k = knoepfe[static_cast<std::size_t>(i)].get();
      bool_abos.push_back(
          k->Abonniere<bool>(Feld::Gedrueckt, [this, i, k](VelmorObject&, const bool&, const bool& n) {
            protokoll.push_back("G" + std::to_string(i) + (n ? "+" : "-") + Lage(*k));
          }));
      zahl_abos.push_back(
          k->Abonniere<double>(Feld::Zahl, [this, i, k](VelmorObject&, const double&, const double& n) {
            protokoll.push_back("Z" + std::to_string(i) + "=" + std::to_string(n) + Lage(*k));
            if (++zahlAenderungen % 3 == 0)
              spaeter.push_back(
                  k->Abonniere<bool>(Feld::Gedrueckt, [this, i, k](VelmorObject&, const bool&, const bool&) {
                    protokoll.push_back("S" + std::to_string(i) + Lage(*k));
                  }));
            if (zahlAenderungen % 2 == 0) {
              const auto& naechster = knoepfe[static_cast<std::size_t>((i + 1) % 6)];
              if (zahlAenderungen % 4 == 0 && !draussen.empty()) {
                // Erst aus der Liste: das Anhängen kann diesen Beobachter wieder rufen.
                const auto zurueck = std::move(draussen.back());
                draussen.pop_back();
                protokoll.push_back("+" + std::to_string(i));
                wurzel->AddVisualChild(zurueck);
              } else if (naechster->VisualParent() == wurzel) {
                protokoll.push_back("-" + std::to_string(i));
                wurzel->RemoveVisualChild(naechster);
                draussen.push_back(naechster);
                genommen += inRunde ? 1 : 0;
              }
            }
          }));
      ganz_abos.push_back(k->Abonniere<std::int32_t>(
          Feld::Ganz, [this, i, k](VelmorObject&, const std::int32_t&, const std::int32_t& n) {
            protokoll.push_back("N" + std::to_string(i) + "=" + std::to_string(n) + Lage(*k));
            if (++ganzAenderungen % 5 == 0)
              k->SetValue(Feld::Gedrueckt, !k->GetValue(Feld::Gedrueckt));
          }));
    }
  }

  // Was ein Beobachter vom Knopf sieht: die Werte, die Trigger schreiben, und ob sie aktiv sind.
  static std::string Lage(const Knopf& k) {
    std::string s =
        "[" + std::to_string(k.GetValue(Feld::Zahl)) + "," + std::to_string(k.GetValue(Feld::Ganz));
    if (const auto& z = k.ThemeStil())
      for (std::size_t t = 0; t < 3; ++t)
        s += z->Aktiv(t) ? "1" : "0";
    return s + "]";
  }

  std::string Stand() const {
    std::string s;
    for (const auto& k : knoepfe) {
      s += Lage(*k) + (k->GetValue(Feld::Gedrueckt) ? "g" : "") + (k->GetValue(Feld::Ueber) ? "u" : "") +
           " " + std::to_string(k->GetValue(FrameworkElement::WidthProperty)) + " " +
           std::to_string(reinterpret_cast<std::uintptr_t>(k->GetValue(Feld::Pinsel).get()));
      s += " speicher " + std::to_string(k->SpeicherAnzahl()) + (k->VisualParent() ? "" : " draussen");
      if (const auto& z = k->ThemeStil())
        s += " abos " + std::to_string(z->AboAnzahl()) + " stil " +
             std::to_string(reinterpret_cast<std::uintptr_t>(z->Stil().get()));
      s += "\n";
    }
    return s;
  }
};

TEST(Stilwechsel, AnOrtUndStelleWieLoesenUndNeuAnlegen) {
  RichteTestklassenEin();
  std::size_t gewechselt = 0, umgebautOhne = 0, genommen = 0, fehlerOhne = 0, fehlerMit = 0;
  for (unsigned saat = 1; saat <= 16; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Wechselwuerfel w(saat);
    // Die eigenen Stile und wann einer gesetzt wird, aus einem zweiten Würfel: der erste läuft wie
    // ohne sie.
    Wechselwuerfel zweiter(saat + 100);
    const std::vector<PinselRef> pinsel{Vollfarbe(1), Vollfarbe(2), Vollfarbe(3)};
    std::vector<Ref<Theme>> themes;
    std::vector<Ref<Style>> eigene;
    for (int t = 0; t < 5; ++t) {
      auto theme = Neu<Theme>("T" + std::to_string(t));
      // Zahl lehnt -1 ab: das Schreiben scheitert und wird gemeldet; ohne Ganz löscht der Setter.
      theme->Resources().Setze(&kZahl, t == 4 ? -1.0 : double(t));
      if (t != 3)
        theme->Resources().Setze(&kGanz, t * 3);
      // Zwei Themes teilen sich ihre Stile je zur Hälfte in der Form: sonst bliebe selten etwas.
      theme->SetzeStil(&Knopf::KlassenTyp(), w.Stil(pinsel));
      themes.push_back(theme);
      eigene.push_back(zweiter.Stil(pinsel));
    }
    Baum a, b;  // a löst und legt neu an, b wechselt an Ort und Stelle
    std::vector<std::pair<Ref<StilZustand>, const Style*>> gehalten;
    for (int schritt = 0; schritt < 60; ++schritt) {
      SCOPED_TRACE("Schritt " + std::to_string(schritt));
      const int art = w.Ganz(12);
      const int k = w.Ganz(6);
      const int t = w.Ganz(6);
      const bool wert = w.Ganz(2) == 1;
      const bool halten = w.Ganz(6) == 0;
      const double zahl = double(w.Ganz(4));
      const int eigener = zweiter.Ganz(6);
      for (Baum* baum : {&a, &b}) {
        StilZustand::SetzeOhneWechsel(baum == &a);
        VelmorObject::SetzeOhneAuslassen(baum == &a);
        VelmorObject::SetzeOhneVorabladen(baum == &a);
        FrameworkElement::SetzeGeradeSuche(baum == &a);
        StilZustand::SetzeOhneGemerkteSpeicher(baum == &a);
        auto& knopf = *baum->knoepfe[static_cast<std::size_t>(k)];
        if (halten && knopf.ThemeStil())
          gehalten.emplace_back(knopf.ThemeStil(), knopf.ThemeStil()->Stil().get());
        try {
          if (art < 5) {
            // Gezählt wird, wo ein Zustand einen anderen Stil annahm, ohne ersetzt zu werden.
            std::vector<std::pair<std::weak_ptr<StilZustand>, const Style*>> vorher;
            for (const auto& kn : baum->knoepfe)
              vorher.emplace_back(kn->ThemeStil(), kn->ThemeStil() ? kn->ThemeStil()->Stil().get() : nullptr);
            if (art == 0) {
              baum->inRunde = true;
              baum->wurzel->SetTheme(t < 5 ? themes[static_cast<std::size_t>(t)] : nullptr);
              baum->inRunde = false;
            } else {
              knopf.SetTheme(t < 5 ? themes[static_cast<std::size_t>(t)] : nullptr);
            }
            for (std::size_t i = 0; i < vorher.size(); ++i) {
              const auto& jetzt = baum->knoepfe[i]->ThemeStil();
              if (jetzt && jetzt == vorher[i].first.lock() && jetzt->Stil().get() != vorher[i].second)
                ++(baum == &a ? umgebautOhne : gewechselt);
            }
          } else if (art < 8) {
            knopf.SetValue(art == 5 ? Feld::Gedrueckt : Feld::Ueber, wert);
          } else if (art == 8) {
            knopf.SetValue(Feld::Zahl, zahl);
          } else if (art == 9) {
            knopf.ClearValue(Feld::Zahl);
          } else if (art == 10) {
            // Ein Beobachter ausserhalb jedes Wechsels: danach steht das Abonnement des Zustands nicht
            // mehr zuletzt.
            baum->spaeter.push_back(knopf.Abonniere<bool>(
                wert ? Feld::Ueber : Feld::Gedrueckt, [baum, k](VelmorObject&, const bool&, const bool&) {
                  baum->protokoll.push_back("U" + std::to_string(k));
                }));
          } else if (eigener < 3) {
            // Ein eigener Stil schreibt Grund- und Triggerstufe getrennt.
            knopf.SetStyle(eigener < 2 ? eigene[static_cast<std::size_t>(t % 5)] : nullptr);
          } else if (!baum->spaeter.empty()) {
            // Endet der zuletzt angemeldete, kann es wieder zuletzt stehen.
            baum->spaeter.back().Dispose();
            baum->spaeter.pop_back();
          }
        } catch (const std::exception& fehler) {
          baum->inRunde = false;
          baum->protokoll.push_back(std::string("Fehler: ") + fehler.what());
          ++(baum == &a ? fehlerOhne : fehlerMit);
        }
      }
      StilZustand::SetzeOhneWechsel(false);
      VelmorObject::SetzeOhneAuslassen(false);
      VelmorObject::SetzeOhneVorabladen(false);
      FrameworkElement::SetzeGeradeSuche(false);
      StilZustand::SetzeOhneGemerkteSpeicher(false);
      ASSERT_EQ(a.protokoll, b.protokoll);
      ASSERT_EQ(a.Stand(), b.Stand());
    }
    // Ein Zustand, den jemand hält, wird nie umgebaut.
    for (const auto& [zustand, stil] : gehalten)
      EXPECT_EQ(zustand->Stil().get(), stil);
    // Danach reagieren die Trigger gleich, auch über die behaltenen Abonnements.
    for (int i = 0; i < 6; ++i)
      for (Baum* baum : {&a, &b}) {
        auto& knopf = *baum->knoepfe[static_cast<std::size_t>(i)];
        for (const auto* e : {Feld::Gedrueckt, Feld::Ueber}) {
          try {
            knopf.SetValue(e, !knopf.GetValue(e));
          } catch (const std::exception& fehler) {
            baum->protokoll.push_back(std::string("Fehler: ") + fehler.what());
          }
        }
      }
    EXPECT_EQ(a.protokoll, b.protokoll);
    EXPECT_EQ(a.Stand(), b.Stand());
    genommen += static_cast<std::size_t>(b.genommen);
  }
  // Der Vergleich soll den Wechsel an Ort und Stelle und das Abhängen mitten in der Runde auch oft
  // gesehen haben.
  EXPECT_GT(gewechselt, 60u) << gewechselt;
  EXPECT_GT(genommen, 24u) << genommen;
  EXPECT_EQ(umgebautOhne, 0u);
  EXPECT_GT(fehlerMit, 10u) << fehlerMit;
  EXPECT_EQ(fehlerOhne, fehlerMit);
}

// Meldet sich ein Beobachter an, während der Wechsel die alten Werte entfernt, steht er vor dem
// Abonnement, das der Zustand danach anlegt, auch wenn sich vorher an keiner Beobachterliste des
// Elements etwas geändert hat; und ein an- und wieder abgemeldeter Beobachter ändert daran nichts.
TEST(Stilwechsel, AnmeldungBeimEntfernenWieNeuAngelegt) {
  RichteTestklassenEin();
  for (const bool vorherAbgemeldet : {false, true}) {
    SCOPED_TRACE(vorherAbgemeldet ? "vorher an- und abgemeldet" : "vorher nichts");
    std::vector<std::string> protokolle[2];
    for (int lauf = 0; lauf < 2; ++lauf) {
      StilZustand::SetzeOhneWechsel(lauf == 0);
      VelmorObject::SetzeOhneAuslassen(lauf == 0);
      auto& protokoll = protokolle[lauf];
      auto alt = Neu<Style>(&Knopf::KlassenTyp());
      alt->Setze(Feld::Zahl, 4.0);
      auto t1 = Neu<Trigger>();
      t1->Und(Feld::Gedrueckt, true).Setze(Feld::Ganz, 7);
      alt->Triggers.Add(t1);
      auto neu = Neu<Style>(&Knopf::KlassenTyp());
      auto t2 = Neu<Trigger>();
      t2->Und(Feld::Gedrueckt, true).Setze(Feld::Ganz, 8);
      neu->Triggers.Add(t2);
      auto themeAlt = Neu<Theme>("Alt");
      themeAlt->SetzeStil(&Knopf::KlassenTyp(), alt);
      auto themeNeu = Neu<Theme>("Neu");
      themeNeu->SetzeStil(&Knopf::KlassenTyp(), neu);
      auto wurzel = Neu<Feld>();
      wurzel->SetTheme(themeAlt);
      auto k = Neu<Knopf>();
      std::vector<VelmorObject::Abmeldung<bool>> spaeter;
      // Vor dem Zustand angemeldet: seine Abonnements stehen dann zuletzt.
      auto ganz = k->Abonniere<std::int32_t>(Feld::Ganz,
                                             [&](VelmorObject&, const std::int32_t&, const std::int32_t& n) {
                                               protokoll.push_back("N" + std::to_string(n));
                                             });
      auto zahl = k->Abonniere<double>(Feld::Zahl, [&](VelmorObject&, const double&, const double& n) {
        if (n == 0)  // nur beim Entfernen
          spaeter.push_back(k->Abonniere<bool>(Feld::Gedrueckt, [&](VelmorObject&, const bool&, const bool&) {
            protokoll.push_back("S" + std::to_string(k->GetValue(Feld::Ganz)));
          }));
      });
      wurzel->AddVisualChild(k);
      ASSERT_TRUE(k->ThemeStil());
      // Schwach gehalten: ein neu angelegter Zustand kann an der Adresse des freigegebenen liegen.
      const std::weak_ptr<StilZustand> zustand = k->ThemeStil();
      if (vorherAbgemeldet) {
        auto abo = k->Abonniere<bool>(Feld::Ueber, [](VelmorObject&, const bool&, const bool&) {});
        abo.Dispose();
      }
      wurzel->SetTheme(themeNeu);
      protokoll.push_back(k->ThemeStil() == zustand.lock() ? "an Ort und Stelle" : "neu angelegt");
      k->SetValue(Feld::Gedrueckt, true);
      k->SetValue(Feld::Gedrueckt, false);
      protokoll.push_back("abos " + std::to_string(k->ThemeStil()->AboAnzahl()));
    }
    StilZustand::SetzeOhneWechsel(false);
    VelmorObject::SetzeOhneAuslassen(false);
    EXPECT_EQ(protokolle[0], (std::vector<std::string>{"neu angelegt", "S0", "N8", "S8", "N0", "abos 1"}));
    EXPECT_EQ(protokolle[1],
              (std::vector<std::string>{"an Ort und Stelle", "S0", "N8", "S8", "N0", "abos 1"}));
  }
}

}  // namespace
}  // namespace velmor::ui::test
