// Ressourcenwörterbücher: Kreise und Tiefe beim Einbinden, die Grenze von 64, Suchreihenfolge,
// stille gleiche Werte, Umwandlungsfehler, Thread und Einfrieren, Schlüssel nach Identität und
// schwach gemerkte Einbindende; das Verzeichnis eingefrorener Wörterbücher gegen die Suche.

#include "ui/core/ResourceDictionary.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ui/core/Ausrichtung.h"
#include "ui/core/Thickness.h"
#include "ui/core/VelmorObject.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

using RD = ResourceDictionary;

Ref<RD> Neues() {
  return std::make_shared<RD>();
}

const std::string kKreis =
    "Das Wörterbuch enthält das einbindende schon (Kreis) oder ist zu tief verschachtelt.";

TEST(ResourceDictionary, KreiseWerdenAbgewiesen) {
  auto a = Neues();
  auto b = Neues();
  EXPECT_EQ(Meldung<std::exception>([&] { a->MergedDictionaries().Add(a); }), kKreis);
  b->MergedDictionaries().Add(a);
  EXPECT_EQ(Meldung<std::exception>([&] { a->MergedDictionaries().Add(b); }), kKreis);
  // Über eine Zwischenstufe ebenso; die Listen bleiben unverändert.
  auto c = Neues();
  c->MergedDictionaries().Add(b);
  EXPECT_EQ(Meldung<std::exception>([&] { a->MergedDictionaries().Add(c); }), kKreis);
  EXPECT_EQ(a->MergedDictionaries().Count(), 0u);
  EXPECT_THROW(a->MergedDictionaries().Add(nullptr), base::ArgumentNullFehler);
}

TEST(ResourceDictionary, ZuTiefeKettenGeltenAlsKreis) {
  // Eine Kette von 17 Ebenen unter dem neuen Eintrag zählt als zu tief.
  std::vector<Ref<RD>> kette{Neues()};
  for (int i = 0; i < 17; ++i) {
    auto w = Neues();
    w->MergedDictionaries().Add(kette.back());
    kette.push_back(w);
  }
  auto oben = Neues();
  EXPECT_EQ(Meldung<std::exception>([&] { oben->MergedDictionaries().Add(kette.back()); }), kKreis);
  auto flach = Neues();
  flach->MergedDictionaries().Add(kette[10]);
}

TEST(ResourceDictionary, HoechstensVierundsechzigEingebunden) {
  auto a = Neues();
  for (int i = 0; i < 64; ++i)
    a->MergedDictionaries().Add(Neues());
  EXPECT_EQ(Meldung<std::exception>([&] { a->MergedDictionaries().Add(Neues()); }),
            "Ein Wörterbuch bindet höchstens 64 weitere ein.");
  EXPECT_EQ(a->MergedDictionaries().Count(), 64u);
}

TEST(ResourceDictionary, EigenesVorEingebundenemSpaeteresVorFrueherem) {
  static const RessourcenSchluessel<double> k("Breite");
  static const RessourcenSchluessel<double> nurM1("NurM1");
  auto a = Neues();
  auto m1 = Neues();
  auto m2 = Neues();
  m1->Setze(&k, 1.0);
  m1->Setze(&nurM1, 5.0);
  m2->Setze(&k, 2.0);
  a->MergedDictionaries().Add(m1);
  a->MergedDictionaries().Add(m2);
  double w = 0;
  ASSERT_TRUE(a->TryGet(&k, w));
  EXPECT_EQ(w, 2.0);
  ASSERT_TRUE(a->TryGet(&nurM1, w));
  EXPECT_EQ(w, 5.0);
  a->Setze(&k, 3.0);
  ASSERT_TRUE(a->TryGet(&k, w));
  EXPECT_EQ(w, 3.0);
  a->MergedDictionaries().Remove(m2);
  m1->Setze(&k, 7.0);
  auto leer = Neues();
  EXPECT_FALSE(leer->TryGet(&k, w));
  EXPECT_EQ(w, 0.0);
  EXPECT_THROW(leer->TryGet(static_cast<const RessourcenSchluesselBasis*>(nullptr), w),
               base::ArgumentNullFehler);
}

TEST(ResourceDictionary, GleicheWerteMeldenNichtUndMeldungenLaufenNachOben) {
  static const RessourcenSchluessel<Thickness> rand("Rand");
  static const RessourcenSchluessel<Ref<VelmorObject>> objekt("Objekt");
  auto innen = Neues();
  auto aussen = Neues();
  aussen->MergedDictionaries().Add(innen);
  int innenMeldungen = 0, aussenMeldungen = 0;
  innen->SetzeGeaendert([&] { ++innenMeldungen; });
  aussen->SetzeGeaendert([&] { ++aussenMeldungen; });
  innen->Setze(&rand, Thickness(1));
  innen->Setze(&rand, Thickness(1));
  EXPECT_EQ(innenMeldungen, 1);
  EXPECT_EQ(aussenMeldungen, 1);
  innen->Setze(&rand, Thickness(2));
  EXPECT_EQ(aussenMeldungen, 2);
  // Verweise gleichen sich nur als dasselbe Objekt.
  innen->Setze(&objekt, Ref<VelmorObject>{});
  innen->Setze(&objekt, Ref<VelmorObject>{});
  EXPECT_EQ(innenMeldungen, 3);
  // Ein Rückruf, der scheitert, hält die übrigen nicht auf; der Fehler kommt danach.
  innen->SetzeGeaendert([] { throw std::runtime_error("innen"); });
  EXPECT_EQ(Meldung<std::exception>([&] { innen->Setze(&rand, Thickness(3)); }), "innen");
  EXPECT_EQ(aussenMeldungen, 4);
}

TEST(ResourceDictionary, FalscherTypIstUmwandlungsfehlerKeinFehlschlag) {
  static const RessourcenSchluessel<bool> schalter("Schalter");
  auto a = Neues();
  a->Setze(&schalter, true);
  double d = 0;
  EXPECT_THROW(a->TryGet(&schalter, d), UmwandlungsFehler);
  HorizontalAlignment h{};
  EXPECT_THROW(a->TryGet(&schalter, h), UmwandlungsFehler);
  bool b = false;
  EXPECT_TRUE(a->TryGet(&schalter, b));
  EXPECT_TRUE(b);
}

TEST(ResourceDictionary, FremderThreadUndEingefroren) {
  static const RessourcenSchluessel<std::int32_t> k("Zahl");
  auto a = Neues();
  a->Setze(&k, 1);
  std::string fremd;
  std::thread([&] { fremd = Meldung<std::exception>([&] { a->Setze(&k, 2); }); }).join();
  EXPECT_EQ(fremd, "Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.");

  auto m = Neues();
  a->MergedDictionaries().Add(m);
  EXPECT_EQ(a->FriereEin(), 2);
  EXPECT_TRUE(m->Eingefroren());
  EXPECT_EQ(a->FriereEin(), 0);
  const std::string eingefroren = "Das Wörterbuch ist eingefroren und kann nicht geändert werden.";
  EXPECT_EQ(Meldung<std::exception>([&] { a->Setze(&k, 3); }), eingefroren);
  EXPECT_EQ(Meldung<std::exception>([&] { a->MergedDictionaries().Clear(); }), eingefroren);
  // Ein eingefrorenes ohne Liste gibt die geteilte leere, die jede Änderung ablehnt.
  auto b = Neues();
  b->FriereEin();
  EXPECT_EQ(b->MergedDictionaries().Count(), 0u);
  EXPECT_EQ(Meldung<std::exception>([&] { b->MergedDictionaries().Add(Neues()); }), eingefroren);
  // Lesen und Einbinden eingefrorener Wörterbücher gehen von jedem Thread.
  std::int32_t gelesen = 0;
  std::thread([&] {
    auto eigenes = Neues();
    eigenes->MergedDictionaries().Add(a);
    eigenes->TryGet(&k, gelesen);
  }).join();
  EXPECT_EQ(gelesen, 1);
}

TEST(ResourceDictionary, SchluesselSindNurSichSelbstGleich) {
  static const RessourcenSchluessel<double> eins("Gleich");
  static const RessourcenSchluessel<double> zwei("Gleich");
  auto a = Neues();
  a->Setze(&eins, 1.0);
  double w = 0;
  EXPECT_FALSE(a->TryGet(&zwei, w));
  EXPECT_EQ(eins.ToString(), "Gleich");
  for (const char* name : {"", " ", "\t\n"})
    EXPECT_EQ(Meldung<std::exception>([&] { RessourcenSchluessel<double> k(name); }),
              "Ein Schlüssel braucht einen Namen.");
}

TEST(ResourceDictionary, FallengelassenerEinbindenderHoertNichtsMehr) {
  static const RessourcenSchluessel<double> k("K");
  auto innen = Neues();
  int meldungen = 0;
  {
    auto aussen = Neues();
    aussen->SetzeGeaendert([&] { ++meldungen; });
    aussen->MergedDictionaries().Add(innen);
    EXPECT_EQ(meldungen, 1);
    innen->Setze(&k, 1.0);
    EXPECT_EQ(meldungen, 2);
  }
  EXPECT_EQ(innen->MeldeNeu(), 1);
  innen->Setze(&k, 2.0);
  EXPECT_EQ(meldungen, 2);
}

TEST(ResourceDictionary, SucheEndetNachSechzehnEbenen) {
  static const RessourcenSchluessel<double> k("Tief");
  // Kette: oben bindet w15 ein, ..., w0 trägt den Wert. Bei 16 Ebenen unter dem obersten ist er
  // noch zu finden, bei 17 nicht mehr.
  auto baue = [](int ebenen) {
    auto unten = Neues();
    unten->Setze(&k, 9.0);
    auto w = unten;
    for (int i = 0; i < ebenen; ++i) {
      auto neu = Neues();
      neu->MergedDictionaries().Add(w);
      w = neu;
    }
    return w;
  };
  double wert = 0;
  EXPECT_TRUE(baue(16)->TryGet(&k, wert));
  // Eine 17. Ebene entsteht nur durch Einbinden von unten nach oben, das die Prüfung zulässt,
  // solange jede Einzelkette höchstens 16 tief ist.
  auto tief = baue(15);
  auto noch = Neues();
  noch->MergedDictionaries().Add(tief);
  auto zuTief = Neues();
  zuTief->MergedDictionaries().Add(noch);
  EXPECT_FALSE(zuTief->TryGet(&k, wert));
}

// Was TryGet sagt: gefunden und Wert, nicht gefunden, oder die Meldung des Fehlers.
std::string Antwort(const RD& w, const RessourcenSchluesselBasis& k) {
  double wert = -1;
  try {
    return w.TryGet(&k, wert) ? "gefunden " + std::to_string(wert) : "fehlt";
  } catch (const std::exception& e) {
    return e.what();
  }
}

TEST(ResourceDictionary, VerzeichnisFindetWieDieSuche) {
  // Zufällige Geflechte eingebundener Wörterbücher (nur frühere werden eingebunden), manche über 16
  // Ebenen tief oder so breit, dass die Suche nach 256 Schritten aufgibt, mit Werten anderen Typs;
  // einige Teile früher eingefroren. Jeder Schlüssel an jedem Wörterbuch mit und ohne Verzeichnis.
  static const std::vector<std::unique_ptr<RessourcenSchluessel<double>>> schluessel = [] {
    std::vector<std::unique_ptr<RessourcenSchluessel<double>>> v;
    for (int i = 0; i < 24; ++i)
      v.push_back(std::make_unique<RessourcenSchluessel<double>>("S" + std::to_string(i)));
    return v;
  }();
  static const RessourcenSchluessel<Thickness> anders("Anders");
  struct Aus {
    Aus() { RD::SetzeOhneVerzeichnis(true); }
    ~Aus() { RD::SetzeOhneVerzeichnis(false); }
  };
  for (std::uint32_t samen = 1; samen <= 12; ++samen) {
    SCOPED_TRACE("Samen " + std::to_string(samen));
    std::mt19937 zufall(samen);
    const auto ganz = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); };
    std::vector<Ref<RD>> alle;
    for (int i = 0; i < 90; ++i) {
      auto w = Neues();
      for (int e = ganz(4); e > 0; --e) {
        const auto& k = *schluessel[static_cast<std::size_t>(ganz(24))];
        w->Setze(&k, double(i * 100 + e));
      }
      // Als double gelesen ein Umwandlungsfehler, wo er gefunden wird.
      if (ganz(10) == 0)
        w->Setze(&anders, Thickness{1, 2, 3, double(i)});
      const int einbinden = i > 0 ? (ganz(8) == 0 ? 30 + ganz(34) : ganz(4)) : 0;
      for (int m = 0; m < einbinden; ++m) {
        // Meist die nächsten Vorgänger: so entstehen lange Ketten.
        const int j = ganz(3) ? std::max(0, i - 1 - ganz(3)) : ganz(i);
        try {
          w->MergedDictionaries().Add(alle[static_cast<std::size_t>(j)]);
        } catch (const base::UngueltigeOperationFehler&) {
          // zu tief oder schon eingebunden über einen Kreis: bleibt aussen vor
        }
      }
      if (ganz(15) == 0)
        w->FriereEin();
      alle.push_back(w);
    }
    std::vector<const RessourcenSchluesselBasis*> gefragt{&anders};
    for (const auto& k : schluessel)
      gefragt.push_back(k.get());
    std::vector<std::vector<std::string>> vorher;
    for (const auto& w : alle) {
      vorher.emplace_back();
      for (const auto* k : gefragt)
        vorher.back().push_back(Antwort(*w, *k));
    }
    for (int i = 0; i < 6; ++i)
      alle[static_cast<std::size_t>(ganz(90))]->FriereEin();
    alle.back()->FriereEin();
    for (std::size_t i = 0; i < alle.size(); ++i)
      for (std::size_t n = 0; n < gefragt.size(); ++n) {
        const std::string mit = Antwort(*alle[i], *gefragt[n]);
        std::string ohne;
        {
          Aus aus;
          ohne = Antwort(*alle[i], *gefragt[n]);
        }
        ASSERT_EQ(mit, ohne) << "Wörterbuch " << i << ", Schlüssel " << n;
        ASSERT_EQ(mit, vorher[i][n]) << "Wörterbuch " << i << ", Schlüssel " << n;
      }
  }
}

}  // namespace
}  // namespace velmor::ui::test
