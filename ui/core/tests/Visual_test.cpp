// Der visuelle Baum: Kinder und ihre Fehler, Stände, die Änderungen überstehen, die Spiegelung und
// der Schmutzbereich mit seiner Bildanforderung.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"

#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Protokollvergleich.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

using graphics::Matrix;
using graphics::Rect;

std::vector<Visual*> Kinder(const Visual& v) {
  std::vector<Visual*> k;
  for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
    k.push_back(v.GetVisualChild(i).get());
  return k;
}

TEST(VisualKinder, FehlerDerOperationen) {
  auto wurzel = NeuerKnoten(0, 0, 10, 10);
  auto kind = NeuerKnoten(0, 0, 5, 5, wurzel.get());
  auto enkel = NeuerKnoten(0, 0, 2, 2, kind.get());
  auto fremd = NeuerKnoten(0, 0, 1, 1);

  struct Fall {
    const char* name;
    std::function<void()> aufruf;
    std::string meldung;
    std::string parameter;
  };
  const Fall faelle[] = {
      {"null anhängen", [&] { wurzel->AddVisualChild(nullptr); }, "", "kind"},
      {"null einfügen", [&] { wurzel->InsertVisualChild(0, nullptr); }, "", "kind"},
      {"null entfernen", [&] { wurzel->RemoveVisualChild(nullptr); }, "", "kind"},
      {"Index über Anzahl", [&] { wurzel->InsertVisualChild(2, fremd); }, "Erlaubt ist 0 bis 1.", "index"},
      {"negativer Index", [&] { wurzel->InsertVisualChild(-1, fremd); }, "Erlaubt ist 0 bis 1.", "index"},
      {"Kind holen ausserhalb", [&] { wurzel->GetVisualChild(1); }, "", "index"},
      {"schon eingehängt", [&] { fremd->AddVisualChild(enkel); },
       "Das Visual hat schon einen Elternteil; zuerst dort entfernen.", ""},
      {"unter sich selbst", [&] { wurzel->AddVisualChild(wurzel); },
       "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.", ""},
      {"unter dem Enkel", [&] { enkel->AddVisualChild(wurzel); },
       "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.", ""},
      {"fremdes Kind entfernen", [&] { wurzel->RemoveVisualChild(enkel); },
       "Das Visual ist kein Kind dieses Elternteils.", ""},
  };
  for (const auto& f : faelle) {
    std::string meldung, parameter;
    try {
      f.aufruf();
      meldung = "<kein Fehler>";
    } catch (const base::ArgumentFehler& e) {
      meldung = e.what();
      parameter = e.Parameter();
    } catch (const base::UngueltigeOperationFehler& e) {
      meldung = e.what();
    }
    if (!f.meldung.empty()) {
      EXPECT_EQ(meldung, f.meldung) << f.name;
    } else {
      EXPECT_NE(meldung, "<kein Fehler>") << f.name;
    }
    EXPECT_EQ(parameter, f.parameter) << f.name;
  }
  // Nichts davon hat einen der Bäume verändert.
  EXPECT_EQ(Kinder(*wurzel), std::vector<Visual*>{kind.get()});
  EXPECT_EQ(Kinder(*kind), std::vector<Visual*>{enkel.get()});
  EXPECT_EQ(fremd->KinderAnzahl(), 0);
  EXPECT_EQ(enkel->VisualParent(), kind);
  EXPECT_EQ(wurzel->VisualParent(), nullptr);
}

TEST(VisualKinder, EinfuegenEntfernenUndVererbung) {
  A::KlassenTyp().StelleInitialisiert();
  auto wurzel = NeuerKnoten(0, 0, 10, 10);
  std::vector<Ref<Knoten>> k;
  for (int i = 0; i < 40; ++i)
    k.push_back(NeuerKnoten(0, 0, 1, 1));
  wurzel->AddVisualChild(k[0]);
  wurzel->AddVisualChild(k[1]);
  wurzel->InsertVisualChild(0, k[2]);  // vorn
  wurzel->InsertVisualChild(3, k[3]);  // Index gleich Anzahl hängt an
  EXPECT_EQ(Kinder(*wurzel), (std::vector<Visual*>{k[2].get(), k[0].get(), k[1].get(), k[3].get()}));
  EXPECT_EQ(k[0]->VererbungsEltern(), wurzel);

  // Eine vererbende Eigenschaft erreicht die Kinder des visuellen Baums.
  const auto* erbend = VelmorProperty<>::RegisterAttached<A, double>(
      "VisualErbend", PropertyMetadata<double>{.Inherits = true});
  wurzel->SetValue(erbend, 7.0);
  EXPECT_EQ(k[3]->GetValue(erbend), 7.0);

  for (int i = 4; i < 40; ++i)
    wurzel->AddVisualChild(k[static_cast<std::size_t>(i)]);
  for (int i = 39; i >= 1; --i)
    wurzel->RemoveVisualChild(k[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Kinder(*wurzel), std::vector<Visual*>{k[0].get()});
  EXPECT_EQ(k[5]->VisualParent(), nullptr);
  EXPECT_EQ(k[5]->VererbungsEltern(), nullptr);
  EXPECT_EQ(k[5]->GetValue(erbend), 0.0) << "der geerbte Wert geht mit dem Elter";
  // Ein entferntes Visual lässt sich woanders wieder einhängen.
  k[0]->AddVisualChild(k[5]);
  EXPECT_EQ(k[5]->VisualParent(), k[0]);
}

TEST(VisualKinder, StandUeberstehtEinfuegenUndEntfernen) {
  auto wurzel = NeuerKnoten(0, 0, 10, 10);
  auto a = NeuerKnoten(0, 0, 1, 1, wurzel.get());
  auto b = NeuerKnoten(0, 0, 1, 1, wurzel.get());
  auto c = NeuerKnoten(0, 0, 1, 1);

  KinderStand erster = wurzel->NimmKinderStand();
  KinderStand zweiter = wurzel->NimmKinderStand();
  EXPECT_NE(erster.Marke, 0u);
  EXPECT_EQ(zweiter.VorigeMarke, erster.Marke);
  wurzel->RemoveVisualChild(a);
  wurzel->InsertVisualChild(0, c);
  EXPECT_EQ(Kinder(*wurzel), (std::vector<Visual*>{c.get(), b.get()}));
  ASSERT_EQ(erster.Anzahl, 2);
  EXPECT_EQ(erster.Item(0), a.get()) << "der Stand sieht das alte Feld";
  EXPECT_EQ(erster.Item(1), b.get());
  EXPECT_EQ(zweiter.Item(0), a.get());
  std::string parameter;
  Meldung<base::ArgumentBereichFehler>([&] { erster.Item(2); }, &parameter);
  EXPECT_EQ(parameter, "index");
  // Zurückgegeben nach dem Ersetzen ändert nichts mehr.
  wurzel->GibVererbungsStand(zweiter);
  wurzel->GibVererbungsStand(erster);

  // In Reihenfolge zurückgegebene Stände lassen das Feld an Ort und Stelle ändern.
  KinderStand s1 = wurzel->NimmKinderStand();
  KinderStand s2 = wurzel->NimmKinderStand();
  wurzel->GibVererbungsStand(s2);
  wurzel->GibVererbungsStand(s1);
  auto feld = s1.Liste;
  wurzel->RemoveVisualChild(c);
  EXPECT_EQ(s1.Liste, feld);
  EXPECT_EQ((*feld)[0].get(), b.get()) << "ohne offenen Stand wird das Feld selbst geändert";

  // Aus fremdem Thread: unregistriert.
  KinderStand fremd;
  std::thread([&] { fremd = wurzel->NimmKinderStand(); }).join();
  EXPECT_EQ(fremd.Marke, 0u);
  EXPECT_EQ(fremd.Anzahl, 1);
}

// Zufällige Folgen von Einfügen, Anhängen, Entfernen und Umhängen, mit offenen Ständen (das Feld
// wird dann ersetzt), Wachsen über 16 und Schrumpfen auf ein Viertel: nach jedem Schritt dieselben
// Kinder wie im Modell, und ein vererbter Wert, dessen Runde über den gemerkten Anfang des Felds
// vorausliest (LadeErbenVor), erreicht jedes Kind. Der Debug-Bau vergleicht dabei den Zeiger mit der
// Liste nach jeder Änderung.
TEST(VisualKinder, FeldFolgtJederAenderung) {
  A::KlassenTyp().StelleInitialisiert();
  static const auto* erbend = VelmorProperty<>::RegisterAttached<A, double>(
      "VisualFeldErbend", PropertyMetadata<double>{.Inherits = true});
  for (const bool vorab : {true, false}) {
    VelmorObject::SetzeOhneVorabladen(!vorab);
    base::Zufallsfolge zufall(vorab ? 4051 : 4057);
    const auto wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall.Naechste() >> 33) % n; };
    auto wurzel = NeuerKnoten(0, 0, 10, 10);
    auto zweite = NeuerKnoten(0, 0, 10, 10);
    std::vector<Ref<Knoten>> alle;
    for (int i = 0; i < 48; ++i) {
      alle.push_back(NeuerKnoten(0, 0, 1, 1));
      NeuerKnoten(0, 0, 1, 1, alle.back().get());  // ein Enkel, damit die Runde eine Ebene tiefer liest
    }
    std::vector<Knoten*> modell, modellZweite;
    std::vector<KinderStand> offen;
    for (int schritt = 0; schritt < 1500; ++schritt) {
      SCOPED_TRACE("Schritt " + std::to_string(schritt) + (vorab ? " mit Vorabladen" : " gerade"));
      const std::size_t was = wahl(10);
      Knoten* kind = alle[wahl(alle.size())].get();
      auto* eltern = static_cast<Knoten*>(kind->VisualParent().get());
      auto& m = eltern == zweite.get() ? modellZweite : modell;
      if (!eltern && was < 6) {
        // Anhängen oder an zufälliger Stelle einfügen; bis die Zahl über 16 wächst, meist hinein.
        if (was < 3) {
          wurzel->AddVisualChild(std::static_pointer_cast<Visual>(kind->shared_from_this()));
          modell.push_back(kind);
        } else {
          const std::size_t stelle = wahl(modell.size() + 1);
          wurzel->InsertVisualChild(static_cast<std::int32_t>(stelle),
                                    std::static_pointer_cast<Visual>(kind->shared_from_this()));
          modell.insert(modell.begin() + static_cast<std::ptrdiff_t>(stelle), kind);
        }
      } else if (eltern && was < 9) {
        // Entfernen, oft auch ins andere Visual umhängen.
        eltern->RemoveVisualChild(std::static_pointer_cast<Visual>(kind->shared_from_this()));
        m.erase(std::find(m.begin(), m.end(), kind));
        if (was == 8) {
          const std::size_t stelle = wahl(modellZweite.size() + 1);
          zweite->InsertVisualChild(static_cast<std::int32_t>(stelle),
                                    std::static_pointer_cast<Visual>(kind->shared_from_this()));
          modellZweite.insert(modellZweite.begin() + static_cast<std::ptrdiff_t>(stelle), kind);
        }
      } else if (offen.size() < 3 && wahl(2) == 0) {
        offen.push_back(wurzel->NimmKinderStand());
      } else if (!offen.empty()) {
        wurzel->GibVererbungsStand(offen.back());
        offen.pop_back();
      }
      ASSERT_EQ(Kinder(*wurzel), std::vector<Visual*>(modell.begin(), modell.end()));
      ASSERT_EQ(Kinder(*zweite), std::vector<Visual*>(modellZweite.begin(), modellZweite.end()));
      const double wert = schritt + 1;
      wurzel->SetValue(erbend, wert);
      zweite->SetValue(erbend, -wert);
      for (const Knoten* k : modell)
        ASSERT_EQ(k->GetVisualChild(0)->GetValue(erbend), wert);
      for (const Knoten* k : modellZweite)
        ASSERT_EQ(k->GetVisualChild(0)->GetValue(erbend), -wert);
    }
    while (!offen.empty()) {
      wurzel->GibVererbungsStand(offen.back());
      offen.pop_back();
    }
  }
  VelmorObject::SetzeOhneVorabladen(false);
}

TEST(VisualKinder, EinfuegenNimmtSichZurueckOderBleibt) {
  Fehlersenke senke(false);
  // Zu tief: die Vererbung lehnt ab, bevor das Kind den Elter übernimmt.
  std::vector<Ref<Knoten>> kette{NeuerKnoten(0, 0, 1, 1)};
  for (int i = 1; i < VelmorObject::kMaxBaumtiefe; ++i)
    kette.push_back(NeuerKnoten(0, 0, 1, 1, kette.back().get()));
  auto zuviel = NeuerKnoten(0, 0, 1, 1);
  EXPECT_THROW(kette.back()->AddVisualChild(zuviel), base::ArgumentFehler);
  EXPECT_EQ(kette.back()->KinderAnzahl(), 0);
  EXPECT_EQ(zuviel->VisualParent(), nullptr);

  // Ein scheiternder Änderungsrückruf beim Erben: das Kind bleibt, der Fehler kommt danach.
  A::KlassenTyp().StelleInitialisiert();
  static const auto* wirft = VelmorProperty<>::RegisterAttached<A, double>(
      "WirftBeimErben", PropertyMetadata<double>{.Changed =
                                                     [](VelmorObject& o, const double&, const double& neu) {
                                                       if (neu == 3 && o.VererbungsEltern())
                                                         throw std::runtime_error("erben");
                                                     },
                                                 .Inherits = true});
  auto eltern = NeuerKnoten(0, 0, 10, 10);
  eltern->SetValue(wirft, 3.0);
  auto kind = NeuerKnoten(1, 1, 2, 2);
  eltern->NimmSchmutzBereich();
  EXPECT_THROW(eltern->AddVisualChild(kind), std::runtime_error);
  EXPECT_EQ(kind->VisualParent(), eltern);
  EXPECT_EQ(kind->GetValue(wirft), 3.0);
  EXPECT_EQ(eltern->NimmSchmutzBereich(), (Rect{1, 1, 2, 2})) << "der neue Platz wurde noch gemeldet";
}

TEST(VisualTransform, SpiegelungUndKetten) {
  auto wurzel = NeuerKnoten(0, 0, 100, 50);
  auto mitte = NeuerKnoten(10, 5, 40, 20, wurzel.get());
  auto blatt = NeuerKnoten(2, 3, 4, 5, mitte.get());

  struct Fall {
    bool wurzelRnl, mitteRnl, blattRnl;
    bool mitteGespiegelt, blattGespiegelt, blattAufSchirm;
    graphics::Point blattUrsprung;  // (0, 0) des Blatts in Wurzelkoordinaten
  };
  const Fall faelle[] = {
      {false, false, false, false, false, false, {12, 8}},
      // Die Mitte ist gespiegelt: x wird 40 − x in ihrer Breite.
      {false, true, true, true, false, true, {10 + 40 - 2, 8}},
      // Gespiegelter Elter mit gespiegeltem Kind: das Kind wird nicht noch einmal umgeklappt.
      {true, true, true, false, false, true, {100 - 12, 8}},
      // Nur das Blatt weicht ab: es klappt in seiner eigenen Breite.
      {false, false, true, false, true, true, {12 + 4, 8}},
      // Die Wurzel klappt in ihrer Breite, die Mitte klappt zurück.
      {true, false, false, true, false, false, {100 - (10 + 40 - 2), 8}},
  };
  for (const auto& f : faelle) {
    wurzel->RechtsNachLinks = f.wurzelRnl;
    mitte->RechtsNachLinks = f.mitteRnl;
    blatt->RechtsNachLinks = f.blattRnl;
    EXPECT_EQ(mitte->Gespiegelt(), f.mitteGespiegelt);
    EXPECT_EQ(blatt->Gespiegelt(), f.blattGespiegelt);
    EXPECT_EQ(blatt->AufSchirmGespiegelt(), f.blattAufSchirm);
    EXPECT_EQ(blatt->LokalZuWurzel().Transform(0, 0), f.blattUrsprung)
        << f.wurzelRnl << f.mitteRnl << f.blattRnl;
  }

  // Die Transformation dreht um den Ursprung des Visuals, danach folgt die Verschiebung.
  wurzel->RechtsNachLinks = mitte->RechtsNachLinks = blatt->RechtsNachLinks = false;
  mitte->SetRenderTransform(Matrix::CreateScale(2, 3));
  EXPECT_EQ(mitte->LokalZuEltern(), (Matrix{2, 0, 0, 3, 10, 5}));
  EXPECT_EQ(blatt->LokalZuWurzel().Transform(1, 1), (graphics::Point{10 + 2 * 3, 5 + 3 * 4}));
  EXPECT_EQ(Visual::Transformiere(Matrix{0, 1, -1, 0, 0, 0}, Rect{0, 0, 4, 2}), (Rect{-2, 0, 2, 4}));
  EXPECT_EQ(Visual::Transformiere(Matrix::Identity(), Rect{1, 2, 3, 4}), (Rect{1, 2, 3, 4}));
}

// Hängt zweig unter ziel, wenn ziel nicht in zweig liegt; sonst bleibt alles, wie es ist.
void HaengeUm(const Ref<Visual>& zweig, const Ref<Visual>& ziel) {
  for (Ref<Visual> v = ziel; v; v = v->VisualParent())
    if (v == zweig)
      return;
  zweig->VisualParent()->RemoveVisualChild(zweig);
  ziel->AddVisualChild(zweig);
}

// Der Besitzerthread geht für AufSchirmGespiegelt über die rohen Elternzeiger, ein fremder Thread
// hält jeden Elter: in einem zufälligen Baum, dessen Richtungen und Zweige sich ändern, sagen beide
// Wege für jedes Visual dasselbe, auch in einer Kette so tief, wie ein Baum sein darf, wo nur die
// Zahl der Schritte das Ergebnis bestimmt.
TEST(VisualTransform, AufSchirmGespiegeltWieAusFremdemThread) {
  base::Zufallsfolge zufall(271);
  const auto wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall.Naechste() >> 33) % n; };
  std::vector<Ref<Knoten>> knoten{NeuerKnoten(0, 0, 100, 100)};
  for (int i = 1; i < 120; ++i)
    knoten.push_back(NeuerKnoten(i % 7, i % 5, 10 + i % 3, 8, knoten[wahl(knoten.size())].get()));
  // Jedes Glied der Kette weicht von seinem Elter ab, ihre Wurzel von links nach rechts.
  knoten.push_back(NeuerKnoten(0, 0, 4, 4));
  knoten.back()->RechtsNachLinks = true;
  for (std::int32_t i = 1; i < Visual::kMaxTiefe; ++i) {
    auto k = NeuerKnoten(1, 0, 2, 2, knoten.back().get());
    k->RechtsNachLinks = !knoten.back()->RechtsNachLinks;
    knoten.push_back(k);
  }
  // Der Baum, dazu die letzten zwei Glieder der Kette und eines in ihrer Mitte.
  const auto stand = [&] {
    std::vector<bool> r;
    for (std::size_t i = 0; i < 120; ++i)
      r.push_back(knoten[i]->AufSchirmGespiegelt());
    for (const std::size_t i : {knoten.size() - 1, knoten.size() - 2, knoten.size() - 500})
      r.push_back(knoten[i]->AufSchirmGespiegelt());
    return r;
  };
  // 1024 Glieder, alle gespiegelt (die Wurzel gegen ihren fehlenden Elter): das Ende 1024-mal, sein
  // Elter 1023-mal.
  const std::vector<bool> anfang = stand();
  EXPECT_FALSE(anfang[120]);
  EXPECT_TRUE(anfang[121]);
  for (int runde = 0; runde < 60; ++runde) {
    SCOPED_TRACE("Runde " + std::to_string(runde));
    for (int j = 0; j < 8; ++j)
      knoten[wahl(120)]->RechtsNachLinks ^= true;
    // Ein Zweig wandert unter einen Knoten, der nicht in ihm liegt.
    const auto& zweig = knoten[1 + wahl(119)];
    HaengeUm(zweig, knoten[wahl(120)]);
    const std::vector<bool> besitzer = stand();
    std::vector<bool> fremd;
    std::thread([&] { fremd = stand(); }).join();
    ASSERT_EQ(besitzer, fremd);
  }
}

// LokalZuWurzel geht auf dem Besitzerthread über die rohen Elternzeiger und die gemerkten
// Abbildungen und liest jede Richtung einmal; ein fremder Thread hält jeden Elter und bildet jede
// Abbildung neu. In einem zufälligen Baum mit krummen Lagen, Drehungen, Massstäben (auch 0 und NaN),
// wechselnden Richtungen und wandernden Zweigen geben beide Wege für jedes Visual dieselben Bits,
// auch am Ende einer Kette so tief, wie ein Baum sein darf.
TEST(VisualTransform, LokalZuWurzelWieAusFremdemThread) {
  base::Zufallsfolge zufall(733);
  const auto wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall.Naechste() >> 33) % n; };
  const auto zahl = [&] { return static_cast<double>(wahl(2001)) / 7.3 - 60; };
  std::vector<Ref<Knoten>> knoten{NeuerKnoten(0, 0, 100, 100)};
  for (int i = 1; i < 120; ++i)
    knoten.push_back(NeuerKnoten(zahl(), zahl(), 10 + 0.5 * static_cast<double>(wahl(9)), 8,
                                 knoten[wahl(knoten.size())].get()));
  knoten.push_back(NeuerKnoten(0.3, 0, 4, 4));
  for (std::int32_t i = 1; i < Visual::kMaxTiefe; ++i) {
    auto k = NeuerKnoten(0.1 * (i % 7), 0.7, 2.5, 2, knoten.back().get());
    k->RechtsNachLinks = i % 3 == 0;
    if (i % 5 == 0)
      k->SetRenderTransform(Matrix{1.1, 0.2, -0.3, 0.9, 0.25, -1.5});
    knoten.push_back(k);
  }
  const auto bits = [](const Matrix& m) {
    std::array<std::uint64_t, 6> b{};
    const double w[6] = {m.M11, m.M12, m.M21, m.M22, m.OffsetX, m.OffsetY};
    std::memcpy(b.data(), w, sizeof w);
    return b;
  };
  // Der Baum, dazu die letzten sieben Glieder der Kette und eines in ihrer Mitte.
  const auto stand = [&] {
    std::vector<std::array<std::uint64_t, 6>> r;
    for (std::size_t i = 0; i < 120; ++i)
      r.push_back(bits(knoten[i]->LokalZuWurzel()));
    for (std::size_t i = knoten.size() - 7; i < knoten.size(); ++i)
      r.push_back(bits(knoten[i]->LokalZuWurzel()));
    r.push_back(bits(knoten[knoten.size() - 500]->LokalZuWurzel()));
    return r;
  };
  const Matrix formen[] = {Matrix::CreateTranslation(0.1, -0.7),  Matrix::CreateScale(1.5, 0.3),
                           Matrix{0.6, 0.8, -0.8, 0.6, 3.3, 1.1}, Matrix::CreateScale(0, 2),
                           Matrix{std::nan(""), 0, 0, 1, 0, 0},   Matrix::Identity()};
  for (int runde = 0; runde < 80; ++runde) {
    SCOPED_TRACE("Runde " + std::to_string(runde));
    for (int j = 0; j < 6; ++j) {
      const auto& k = knoten[wahl(120)];
      switch (wahl(3)) {
        case 0:
          k->RechtsNachLinks ^= true;
          break;
        case 1:
          k->SetRenderTransform(formen[wahl(std::size(formen))]);
          break;
        default:
          k->SetzeLage(zahl(), zahl(), 1 + wahl(40), 1 + wahl(30));
          break;
      }
    }
    const auto& zweig = knoten[1 + wahl(119)];
    HaengeUm(zweig, knoten[wahl(120)]);
    const auto besitzer = stand();
    std::vector<std::array<std::uint64_t, 6>> fremd;
    std::thread([&] { fremd = stand(); }).join();
    ASSERT_EQ(besitzer, fremd);
  }
}

TEST(VisualSchmutz, VereinigungUndEineBildanforderung) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  auto a = NeuerKnoten(10, 10, 20, 20, wurzel.get());
  auto b = NeuerKnoten(50, 60, 10, 5, wurzel.get());
  wurzel->NimmSchmutzBereich();
  int anfragen = 0;
  auto abo = wurzel->BildAngefordert().Abonniere([&] { ++anfragen; });

  a->MeldeFlaeche(Matrix::Identity(), Rect{0, 0, 1, 0.5});  // im Raum des Elters
  EXPECT_EQ(anfragen, 1);
  b->InvalidateVisual();
  EXPECT_EQ(anfragen, 1) << "erst nach NimmSchmutzBereich wieder";
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{0, 0, 60, 65}));
  EXPECT_EQ(wurzel->SchmutzBereich(), Rect{});

  // Flächen ohne Breite oder Höhe, auch NaN, werden nie gemeldet.
  for (const Rect r : {Rect{5, 5, 0, 10}, Rect{5, 5, 10, 0}, Rect{5, 5, -1, 3}, Rect{0, 0, NAN, 2}})
    a->MeldeFlaeche(a->LokalZuEltern(), r);
  EXPECT_EQ(anfragen, 1);
  EXPECT_TRUE(wurzel->SchmutzBereich().IsEmpty());

  a->MeldeFlaeche(a->LokalZuEltern(), Rect{0, 0, 1, 1});
  EXPECT_EQ(anfragen, 2);
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 1, 1}));

  // Die Wurzel selbst meldet durch ihre eigene Lage, in den Raum ihres Elters.
  wurzel->SetzeLage(5, 5, 100, 100);
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{0, 0, 105, 105}));
  a->InvalidateVisual();
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{15, 15, 20, 20}));

  // Ein Bildanforderer, der wirft: gemeldet, die Meldung steht trotzdem.
  Fehlersenke senke(true);
  auto wirft = wurzel->BildAngefordert().Abonniere([] { throw std::runtime_error("anfrage"); });
  b->InvalidateVisual();
  EXPECT_EQ(senke.Anzahl(), 1u);
  EXPECT_FALSE(wurzel->NimmSchmutzBereich().IsEmpty());
}

TEST(VisualSchmutz, BeideOrteBeiLageUndTransform) {
  auto wurzel = NeuerKnoten(0, 0, 200, 200);
  auto a = NeuerKnoten(10, 10, 20, 20, wurzel.get());
  NeuerKnoten(15, 0, 10, 10, a.get());  // ragt rechts aus a heraus
  wurzel->NimmSchmutzBereich();

  a->SetzeLage(100, 10, 20, 20);
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 115, 20}));
  a->SetzeLage(100, 10, 20, 20);
  EXPECT_TRUE(wurzel->NimmSchmutzBereich().IsEmpty()) << "gleiche Lage meldet nichts";
  a->SetzeLage(NAN, 0, 1, 1);
  a->NimmSchmutzBereich();
  wurzel->NimmSchmutzBereich();
  a->SetzeLage(NAN, 0, 1, 1);
  EXPECT_TRUE(wurzel->NimmSchmutzBereich().IsEmpty()) << "NaN gleicht NaN";
  a->SetzeLage(100, 10, 20, 20);
  wurzel->NimmSchmutzBereich();

  a->SetRenderTransform(Matrix::CreateTranslation(0, 50));
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{100, 10, 25, 70}));

  // Gespiegelt: das herausragende Kind liegt links von a; der alte Ort muss dort gemeldet werden,
  // nicht rechts, wo es ungespiegelt läge.
  a->SetRenderTransform(Matrix::Identity());
  a->RechtsNachLinks = true;
  a->InvalidateVisual();
  wurzel->NimmSchmutzBereich();
  ASSERT_EQ(Visual::Transformiere(a->LokalZuEltern(), a->Ausdehnung()), (Rect{95, 10, 25, 20}));
  a->SetRenderTransform(Matrix::CreateTranslation(0, 100));
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{95, 10, 25, 120}));
}

// Ein verschobener Teilbaum meldet höchstens, was der volle Durchlauf meldete, und innerhalb der
// Fläche des beschneidenden Vorfahren genau dasselbe; hinter einer Abbildung ohne Umkehrung alles.
TEST(VisualSchmutz, VerschobenerTeilbaumSoweitSichtbar) {
  const auto schnitt = [](const Rect& a, const Rect& b) {
    const double x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    const double x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
  };
  const auto nah = [](const Rect& a, const Rect& b) {
    if (a.IsEmpty() || b.IsEmpty())
      return a.IsEmpty() == b.IsEmpty();
    return std::abs(a.X - b.X) < 1e-9 && std::abs(a.Y - b.Y) < 1e-9 && std::abs(a.Width - b.Width) < 1e-9 &&
           std::abs(a.Height - b.Height) < 1e-9;
  };
  struct Fall {
    const char* name;
    bool mitteBeschneidet;
    Matrix vorher, nachher;
  };
  const Fall faelle[] = {
      {"Rollen unter der Wurzel", false, Matrix::CreateTranslation(-300, -40),
       Matrix::CreateTranslation(-348, -88)},
      {"Rollen unter ClipToBounds", true, Matrix::Identity(), Matrix::CreateTranslation(2500, 10)},
      {"Drehung", true, Matrix::CreateRotation(10), Matrix::CreateRotation(35)},
      {"Zoom", false, Matrix::CreateScale(0.5, 0.5), Matrix::CreateScale(2, 2)},
      {"weit weg geschoben", false, Matrix::Identity(), Matrix::CreateTranslation(90000, 0)},
      {"ohne Umkehrung", true, Matrix::CreateTranslation(5, 5), Matrix::CreateScale(0, 1)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto wurzel = NeuerKnoten(0, 0, 300, 200);
    auto mitte = NeuerKnoten(40, 30, 150, 120, wurzel.get());
    mitte->SetClipToBounds(f.mitteBeschneidet);
    auto ebene = NeuerKnoten(0, 0, 10, 10, mitte.get());
    // Kinder über ein weites Feld, das erste klein, so dass die Deckung erst nach einigen kommt.
    for (int i = 0; i < 400; ++i)
      NeuerKnoten((i % 20) * 250.0 - 2000, (i / 20) * 180.0 - 1500, 60 + i % 7, 40, ebene.get());
    ebene->SetRenderTransform(f.vorher);
    wurzel->NimmSchmutzBereich();

    const Rect ganz = ebene->Ausdehnung();
    const auto zurWurzel = [&](const Matrix& m) {
      return Visual::Transformiere(m * mitte->LokalZuEltern(), ganz);
    };
    const Rect voll = zurWurzel(f.vorher).Union(zurWurzel(f.nachher));
    const Rect sicht = f.mitteBeschneidet ? Rect{40, 30, 150, 120} : Rect{0, 0, 300, 200};

    ebene->SetRenderTransform(f.nachher);
    const Rect gemeldet = wurzel->NimmSchmutzBereich();
    EXPECT_TRUE(nah(schnitt(gemeldet, sicht), schnitt(voll, sicht))) << gemeldet << " " << voll;
    EXPECT_TRUE(nah(gemeldet.Union(voll), voll)) << "nie mehr als der volle Durchlauf";
    if (std::string_view(f.name) == "ohne Umkehrung") {
      EXPECT_TRUE(nah(gemeldet, voll));
    }
  }
}

// Die Ausdehnung lässt Kinder aus, deren Ausdehnung ein Punkt ist, und MeldeTeilbaum bildet nur
// ab, was es meldet. Zufällige Bäume aus Elementen und blossen Visuals, mit Punkten, Strichen (eine
// Kante 0 oder negativ, gedreht oder verschoben hat das eine Fläche), NaN, Drehung, Scherung,
// Massstab 0, Spiegelung und jeder Sichtbarkeit: die Meldungen beim Einhängen in eine Wurzel Bit
// für Bit wie mit jedem Kind abgebildet, ebenso die Ausdehnung jedes Knotens, wenn sie eine Fläche
// hat oder ein Strich ist; eine leere, die nie eine Fläche bekommt (ein Punkt, NaN), nur als leer.
TEST(VisualSchmutz, AusdehnungOhnePunkteWieMitAllenKindern) {
  const auto bits = [](const Rect& r) {
    std::string s;
    for (const double w : {r.X, r.Y, r.Width, r.Height}) {
      std::uint64_t b;
      std::memcpy(&b, &w, sizeof b);
      s += std::to_string(b) + " ";
    }
    return s;
  };
  const auto form = [&bits](const Rect& r) {
    const bool nan = std::isnan(r.X) || std::isnan(r.Y) || std::isnan(r.Width) || std::isnan(r.Height);
    return r.IsEmpty() && (nan || (r.Width == 0 && r.Height == 0)) ? std::string("leer") : bits(r);
  };
  const auto lauf = [&](std::uint64_t saat, bool ganz) {
    Visual::SetzeAusdehnungGanz(ganz);
    base::Zufallsfolge z(saat);
    const auto wahl = [&z](std::size_t n) { return static_cast<std::size_t>((z.Naechste() >> 33) % n); };
    const auto mass = [&]() -> double {
      switch (wahl(7)) {
        case 0:
        case 1:
          return 0;
        case 2:
          return NAN;
        case 3:
          return -static_cast<double>(wahl(5));
        default:
          return static_cast<double>(wahl(40));
      }
    };
    std::vector<std::string> aus;
    auto wurzel = NeuerKnoten(0, 0, 400, 300);
    wurzel->NimmSchmutzBereich();
    for (int runde = 0; runde < 30; ++runde) {
      // Ein abgelöster Teilbaum, von unten nach oben gebaut wie beim Laden einer Anordnung.
      std::vector<Ref<Visual>> teil;
      const std::size_t n = 1 + wahl(12);
      for (std::size_t i = 0; i < n; ++i) {
        const bool blosses = wahl(4) == 0;
        const Ref<Visual> v = NeuesTestvisual(blosses, wahl(4) == 0);
        if (wahl(3) != 0)
          v->SetzeLage(wahl(5) == 0 ? NAN : static_cast<double>(wahl(50)) - 10, static_cast<double>(wahl(50)),
                       mass(), mass());
        switch (wahl(7)) {
          case 0:
            v->SetRenderTransform(Matrix::CreateRotation(static_cast<double>(wahl(90))));
            break;
          case 1:
            v->SetRenderTransform(Matrix{1, 0.5, 0.25, 1, 3, -2});
            break;
          case 2:
            v->SetRenderTransform(Matrix::CreateScale(0, 1));
            break;
          case 3:
            v->SetRenderTransform(Matrix::CreateTranslation(5, 7));
            break;
          default:
            break;
        }
        if (wahl(6) == 0)
          v->SetVisibility(wahl(2) ? ui::Visibility::Hidden : ui::Visibility::Collapsed);
        if (i > 0)
          teil[wahl(i)]->AddVisualChild(v);
        teil.push_back(v);
      }
      for (const Ref<Visual>& v : teil)
        aus.push_back(form(v->Ausdehnung()));
      wurzel->AddVisualChild(teil.front());
      aus.push_back("gemeldet " + bits(wurzel->NimmSchmutzBereich()));
      if (wahl(3) == 0)
        wurzel->RemoveVisualChild(teil.front());
      aus.push_back("abgelöst " + bits(wurzel->NimmSchmutzBereich()));
    }
    Visual::SetzeAusdehnungGanz(false);
    return aus;
  };
  VergleicheProtokolle(60, lauf);
}

TEST(VisualSchmutz, SichtbarkeitUndWecken) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  auto a = NeuerKnoten(10, 10, 20, 20, wurzel.get());
  auto b = NeuerKnoten(0, 0, 5, 5, a.get());
  auto c = NeuerKnoten(0, 0, 5, 5, b.get());
  auto verborgen = NeuerKnoten(0, 0, 5, 5, a.get());
  verborgen->SetVisibility(Visibility::Collapsed);
  wurzel->NimmSchmutzBereich();

  a->SetVisibility(Visibility::Hidden);
  EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));
  EXPECT_EQ(a->Geweckt + b->Geweckt + c->Geweckt, 0);
  a->SetVisibility(Visibility::Visible);
  EXPECT_EQ(a->Geweckt, 1);
  EXPECT_EQ(b->Geweckt, 1);
  EXPECT_EQ(c->Geweckt, 1);
  EXPECT_EQ(verborgen->Geweckt, 0) << "unsichtbare Zweige schlafen weiter";
  EXPECT_THROW(a->SetVisibility(static_cast<Visibility>(3)), base::ArgumentFehler);
  a->SetOpacity(-2);
  EXPECT_EQ(a->Opacity(), 0.0);
  a->SetOpacity(NAN);
  EXPECT_EQ(a->Opacity(), 0.0);
  a->SetOpacity(7);
  EXPECT_EQ(a->Opacity(), 1.0);
}

// Die nachgeführte Sichtbarkeit gleicht der nachgeschlagenen nach jedem Setzen und Löschen auf
// jeder Stufe.
TEST(VisualSchmutz, NachgefuehrteSichtbarkeitWieNachgeschlagen) {
  base::Zufallsfolge z(31);
  const auto zahl = [&](int n) { return static_cast<int>(z.Naechste() % static_cast<std::uint64_t>(n)); };
  const Vorrang stufen[] = {Vorrang::Theme, Vorrang::Style, Vorrang::Trigger, Vorrang::Animation,
                            Vorrang::Lokal};
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  std::vector<Ref<Knoten>> knoten;
  for (int i = 0; i < 6; ++i)
    knoten.push_back(NeuerKnoten(i, i, 10, 10, wurzel.get()));
  int verschieden = 0;
  for (int schritt = 0; schritt < 3000; ++schritt) {
    Knoten& k = *knoten[static_cast<std::size_t>(zahl(6))];
    const Vorrang stufe = stufen[zahl(5)];
    if (zahl(3) == 0)
      k.ClearValue(Visual::VisibilityProperty, stufe);
    else
      k.SetValue(Visual::VisibilityProperty, static_cast<Visibility>(zahl(3)), stufe);
    for (const Ref<Knoten>& j : knoten) {
      ASSERT_EQ(j->VisibilityRef(), j->Visibility()) << schritt;
      verschieden += j->Visibility() != Visibility::Visible;
    }
  }
  EXPECT_GT(verschieden, 1000);
}

TEST(VisualSchmutz, AbonnierenAusFremdemThread) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  auto kind = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  wurzel->NimmSchmutzBereich();
  std::atomic<int> anfragen = 0;
  base::Abonnement abo;
  std::thread([&] { abo = wurzel->BildAngefordert().Abonniere([&] { ++anfragen; }); }).join();
  kind->InvalidateVisual();
  EXPECT_EQ(anfragen.load(), 1);
  std::thread([&] { abo.Beende(); }).join();
  wurzel->NimmSchmutzBereich();
  kind->InvalidateVisual();
  EXPECT_EQ(anfragen.load(), 1);
  std::string meldung;
  std::thread([&] {
    meldung = Meldung<base::UngueltigeOperationFehler>([&] { kind->InvalidateVisual(); });
  }).join();
  EXPECT_NE(meldung.find("darf es nicht ändern"), std::string::npos) << meldung;
}

}  // namespace
}  // namespace velmor::ui::test
