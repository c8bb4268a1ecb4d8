// Der Bereich: Begrenzen in seiner Reihenfolge als Tabelle von Schritten, zurückkehrende verlangte
// Werte, Standardwerte je Typ, abgewiesene Werte, ein Stil über den Werten des Baus und
// ValueChanged ohne Zuteilung, solange niemand zuhört.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

// Zählt jede Zuteilung dieses Testprogramms.
#include "bench/Zuteilungen.h"
#include "ui/controls/basic/RangeBase.h"
#include "ui/core/Style.h"

namespace velmor::ui::test {
namespace {

// Eine unmittelbare Ableitung ohne eigenen Standard und eine mit Maximum 10.
class Bereich : public RangeBase {
  VELMOR_TYP()
};
const Typ& Bereich::KlassenTyp() {
  static const Typ t("Bereich", &RangeBase::KlassenTyp());
  return t;
}
class Zehner : public RangeBase {
  VELMOR_TYP()
  static void Einrichten() { RangeBase::MaximumProperty->OverrideMetadata(&KlassenTyp(), 10.0); }
};
const Typ& Zehner::KlassenTyp() {
  static const Typ t("Zehner", &RangeBase::KlassenTyp(), &Zehner::Einrichten);
  return t;
}

struct Protokoll {
  std::vector<std::pair<double, double>> Aenderungen;
  base::Abonnement Abo;
  explicit Protokoll(RangeBase& r)
      : Abo(r.ValueChanged().Abonniere([this](VelmorObject&, const WertGeaendertArgs& a) {
          Aenderungen.emplace_back(a.AlterWert, a.NeuerWert);
        })) {}
};

TEST(RangeBase, StandardwerteJeTyp) {
  auto b = Neu<Bereich>();
  auto z = Neu<Zehner>();
  EXPECT_EQ(b->Minimum(), 0);
  EXPECT_EQ(b->Maximum(), 1);
  EXPECT_EQ(b->Value(), 0);
  EXPECT_EQ(b->SmallChange(), 0.1);
  EXPECT_EQ(b->LargeChange(), 1);
  EXPECT_EQ(z->Maximum(), 10);
  // Der Standard des genauen Typs liegt als echter Wert auf der Stufe Theme, nicht lokal.
  double lokal = 0;
  EXPECT_FALSE(z->TryReadLocalValue(RangeBase::MaximumProperty, lokal));
  z->SetMaximum(4);
  z->ClearValue(RangeBase::MaximumProperty);
  EXPECT_EQ(z->Maximum(), 10);
}

// Eine Folge von Schritten an einem Zehner (0, 10, 0), nach jedem die wirksamen Werte und die
// Änderungen von Value, die er meldete.
struct Schritt {
  const char* was;
  double wert;
  double min, max, value;
  std::vector<std::pair<double, double>> meldungen;
};

TEST(RangeBase, BegrenzenInDerReihenfolge) {
  const std::vector<Schritt> schritte = {
      {"Value", 20, 0, 10, 10, {{0, 10}}},
      {"Maximum", 30, 0, 30, 20, {{10, 20}}},
      {"Value", 20, 0, 30, 20, {}},  // gleicher Wert: still
      {"Maximum", 10, 0, 10, 10, {{20, 10}}},
      {"Value", 5, 0, 10, 5, {{10, 5}}},
      // Minimum über Maximum hebt Maximum und Value mit, ohne Fehler, mit genau einer Meldung.
      {"Minimum", 50, 50, 50, 50, {{5, 50}}},
      // Zurück: die verlangten Werte kehren wieder.
      {"Minimum", 0, 0, 10, 5, {{50, 5}}},
      {"Minimum", -5, -5, 10, 5, {}},
      {"Value", -7, -5, 10, -5, {{5, -5}}},
      {"Maximum", -20, -5, -5, -5, {}},
      {"Minimum", -30, -30, -20, -20, {{-5, -20}}},
      {"Maximum", 10, -30, 10, -7, {{-20, -7}}},
  };
  auto z = Neu<Zehner>();
  Protokoll p(*z);
  for (const auto& s : schritte) {
    SCOPED_TRACE(std::string(s.was) + " = " + std::to_string(s.wert));
    const std::string was = s.was;
    if (was == "Value")
      z->SetValue(s.wert);
    else if (was == "Maximum")
      z->SetMaximum(s.wert);
    else
      z->SetMinimum(s.wert);
    EXPECT_EQ(z->Minimum(), s.min);
    EXPECT_EQ(z->Maximum(), s.max);
    EXPECT_EQ(z->Value(), s.value);
    EXPECT_EQ(p.Aenderungen, s.meldungen);
    p.Aenderungen.clear();
  }
}

TEST(RangeBase, AbgewieseneWerteAendernNichts) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Die Eigenschaften entstehen mit dem ersten Objekt des Typs.
  auto z = Neu<Zehner>();
  struct Fall {
    const VelmorProperty<double>* eigenschaft;
    double wert;
  };
  const std::vector<Fall> faelle = {
      {RangeBase::ValueProperty, nan},       {RangeBase::ValueProperty, inf},
      {RangeBase::MinimumProperty, -inf},    {RangeBase::MaximumProperty, nan},
      {RangeBase::SmallChangeProperty, -1},  {RangeBase::LargeChangeProperty, -0.5},
      {RangeBase::SmallChangeProperty, inf},
  };
  z->SetValue(3);
  Protokoll p(*z);
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.eigenschaft->ToString());
    const double vorher = z->GetValue(f.eigenschaft);
    try {
      z->SetValue(f.eigenschaft, f.wert);
      ADD_FAILURE() << "angenommen";
    } catch (const base::ArgumentFehler& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("ist für " + f.eigenschaft->ToString() + " ungültig."), std::string::npos) << m;
    }
    EXPECT_EQ(z->GetValue(f.eigenschaft), vorher);
  }
  EXPECT_TRUE(p.Aenderungen.empty());
  EXPECT_EQ(z->Value(), 3);
  z->SetSmallChange(0);
  EXPECT_EQ(z->SmallChange(), 0);
}

TEST(RangeBase, StilUeberDenWertenDesBaus) {
  auto stil = std::make_shared<Style>(&Zehner::KlassenTyp());
  stil->Setze(RangeBase::MaximumProperty, 4.0).Setze(RangeBase::ValueProperty, 3.0);
  auto z = Neu<Zehner>();
  Protokoll p(*z);
  z->SetStyle(stil);
  EXPECT_EQ(z->Maximum(), 4);
  EXPECT_EQ(z->Value(), 3);
  EXPECT_EQ(p.Aenderungen, (std::vector<std::pair<double, double>>{{0, 3}}));
  z->SetStyle(nullptr);
  EXPECT_EQ(z->Maximum(), 10);
  EXPECT_EQ(z->Value(), 0);
}

TEST(RangeBase, OhneAbonnentenKeineZuteilung) {
  auto z = Neu<Zehner>();
  z->SetValue(1);
  z->SetValue(2);  // die Speicher bestehen nun
  const long vorher = bench::gZuteilungen.load();
  for (int i = 0; i < 100; ++i)
    z->SetValue(i % 10);
  EXPECT_EQ(bench::gZuteilungen.load() - vorher, 0);
  {
    Protokoll p(*z);
    z->SetValue(5);
    EXPECT_EQ(p.Aenderungen.size(), 1u);
  }
  z->SetValue(6);
}

// Abonnieren und Abbestellen von fremden Threads, während der UI-Thread Werte schreibt: kein
// Abonnement geht verloren, das bleibende hört jede Änderung.
TEST(RangeBase, AbonnierenVonFremdenThreads) {
  auto z = Neu<Zehner>();
  std::atomic<long> gehoert{0};
  auto bleibt = z->ValueChanged().Abonniere([&](VelmorObject&, const WertGeaendertArgs&) { ++gehoert; });
  std::vector<std::thread> fremde;
  for (int t = 0; t < 4; ++t)
    fremde.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        auto abo = z->ValueChanged().Abonniere([](VelmorObject&, const WertGeaendertArgs&) {});
        abo.Beende();
      }
    });
  long geschrieben = 0;
  for (int i = 0; i < 2000; ++i) {
    z->SetValue(i % 2 ? 7.0 : 3.0);
    ++geschrieben;
  }
  for (auto& t : fremde)
    t.join();
  EXPECT_EQ(gehoert.load(), geschrieben);
  z->SetValue(5);
  EXPECT_EQ(gehoert.load(), geschrieben + 1);
}

TEST(RangeBase, PeerAusDemPlatz) {
  auto z = Neu<Zehner>();
  int gerufen = 0;
  RangeBase::Peerfabrik() = [&gerufen](RangeBase&) -> Ref<AutomationPeer> {
    ++gerufen;
    return nullptr;
  };
  struct Zugang : Zehner {
    using Zehner::OnCreateAutomationPeer;
  };
  EXPECT_EQ(static_cast<Zugang&>(*z).OnCreateAutomationPeer(), nullptr);
  EXPECT_EQ(gerufen, 1);
  RangeBase::Peerfabrik() = nullptr;
  EXPECT_EQ(static_cast<Zugang&>(*z).OnCreateAutomationPeer(), nullptr);
  EXPECT_EQ(gerufen, 1);
}

}  // namespace
}  // namespace velmor::ui::test
