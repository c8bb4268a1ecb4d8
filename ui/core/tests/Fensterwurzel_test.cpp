// Die Fensterwurzel: Aufteilung der Einzüge in Rand und Einzüge des Inhalts, Bereinigen, das
// Verschieben und Verkleinern für die Bildschirmtastatur mit einem fokussierten Editor, der sein
// Caret meldet, die Tasten der Wurzel und die Fehler beim Bau.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Eingabebaum.h"

namespace velmor::ui::test {
namespace {

constexpr double kB = 400, kH = 600;

struct Fenster {
  Ref<FrameworkElement> Inhalt = Neu<FrameworkElement>();
  Ref<FrameworkElement> Editor = Neu<FrameworkElement>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<EingabeVerwaltung> V;
  std::vector<graphics::Rect> Sichtwuensche;

  Fenster() {
    Inhalt->AddVisualChild(Editor);
    Editor->SetValue(UIElement::FocusableProperty, true);
    Editor->SetHeight(40);
    Editor->SetVerticalAlignment(VerticalAlignment::Top);
    W = Fensterwurzel::Erzeuge(Inhalt);
    V = std::make_unique<EingabeVerwaltung>(W);
    Inhalt->AddHandler(FrameworkElement::RequestBringIntoViewEvent,
                       RoutedEventHandler<RequestBringIntoViewEventArgs>(
                           [this](VelmorObject&, RequestBringIntoViewEventArgs& a) {
                             Sichtwuensche.push_back(a.TargetRect);
                           }));
  }
  void Layout() { ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), kB, kH)); }
  // Der Editor hat den Fokus und meldet ein Caret in seinen Koordinaten.
  void Tippe(double caretY, double caretH = 20) {
    ASSERT_TRUE(V->Fokussiere(Editor.get()));
    V->MeldeTexteingabe(Editor.get(), true, Tastaturart::Text, Eingabeaktion::Standard, false, false, 5,
                        caretY, 0, caretH);
    ASSERT_TRUE(V->Texteingabe().Aktiv);
  }
  graphics::Rect EditorInWurzel() const {
    return Visual::Transformiere(Editor->LokalZuWurzel(),
                                 graphics::Rect{0, 0, Editor->Lage().Width, Editor->Lage().Height});
  }
};

TEST(Fensterwurzel, AufteilungAlsTabelle) {
  const Thickness s{0, 24, 0, 0}, k{0, 0, 0, 300}, null{};
  struct Fall {
    bool randZuRand;
    TastaturAnpassung modus;
    Thickness rand, einzuege;
  };
  const Fall faelle[] = {
      {false, TastaturAnpassung::Verkleinern, {0, 24, 0, 300}, null},
      {false, TastaturAnpassung::Verschieben, s, null},
      {false, TastaturAnpassung::Keine, s, k},
      {true, TastaturAnpassung::Verkleinern, k, s},
      {true, TastaturAnpassung::Verschieben, null, s},
      {true, TastaturAnpassung::Keine, null, {0, 24, 0, 300}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.randZuRand) + " " + std::string(MitgliedsName(f.modus)));
    Fenster fe;
    SichererBereich::SetRandZuRand(fe.Inhalt.get(), f.randZuRand);
    SichererBereich::SetTastaturAnpassung(fe.Inhalt.get(), f.modus);
    fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 300);
    fe.Layout();
    const auto t = fe.W->Aufteilung();
    EXPECT_EQ(t.Rand, f.rand);
    EXPECT_EQ(t.Einzuege, f.einzuege);
    EXPECT_EQ(SichererBereich::GetEinzuege(fe.Inhalt.get()), f.einzuege);
    // Vererbt bis in den Editor.
    EXPECT_EQ(SichererBereich::GetEinzuege(fe.Editor.get()), f.einzuege);
    EXPECT_EQ(fe.Inhalt->Lage().Y, f.rand.Top);
    EXPECT_EQ(fe.Inhalt->Lage().Height, kH - f.rand.Top - f.rand.Bottom);
  }
  // Ohne Inhalt ist alles 0; gelöst verliert der Inhalt seine Einzüge.
  Fenster fe;
  SichererBereich::SetRandZuRand(fe.Inhalt.get(), true);
  fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(SichererBereich::GetEinzuege(fe.Inhalt.get()), s);
  fe.W->LoeseInhalt();
  EXPECT_EQ(fe.W->Aufteilung(), Fensterwurzel::Teilung{});
  EXPECT_EQ(SichererBereich::GetEinzuege(fe.Inhalt.get()), null);
  EXPECT_EQ(fe.Inhalt->VisualParent(), nullptr);
  EXPECT_EQ(fe.W->KinderAnzahl(), 1);
}

TEST(Fensterwurzel, BereinigtUndMisstNurBeiNeuemRand) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Fenster fe;
  fe.W->SetzeEinzuege(250000, inf, -5, nan, 12.5, 100000, -inf, 0.25);
  EXPECT_EQ(fe.W->Sicher(), (Thickness{100000, 0, 0, 0}));
  EXPECT_EQ(fe.W->Tastatur(), (Thickness{12.5, 100000, 0, 0.25}));
  EXPECT_EQ(SichererBereich::Saubere(nan, -0.0, 1e-300, 100001), (Thickness{0, 0, 1e-300, 100000}));

  // Eine Tastatur, die im Inhalt aufgeht (Keine), braucht nur ein neues Anordnen.
  SichererBereich::SetTastaturAnpassung(fe.Inhalt.get(), TastaturAnpassung::Keine);
  fe.W->SetzeEinzuege(0, 0, 0, 0, 0, 0, 0, 0);
  fe.Layout();
  fe.W->SetzeEinzuege(0, 0, 0, 0, 0, 0, 0, 200);
  EXPECT_FALSE(fe.W->MessungUngueltig());
  EXPECT_TRUE(fe.W->AnordnungUngueltig());
  fe.Layout();
  // Gleiche Werte (nach dem Bereinigen) ändern nichts.
  fe.W->SetzeEinzuege(-1, nan, 0, 0, 0, 0, 0, 200);
  EXPECT_FALSE(fe.W->AnordnungUngueltig());
  // Ein neuer Rand misst neu.
  fe.W->SetzeEinzuege(0, 30, 0, 0, 0, 0, 0, 200);
  EXPECT_TRUE(fe.W->MessungUngueltig());
}

TEST(Fensterwurzel, VerschiebenHaeltDenEditorUeberDerTastatur) {
  struct Fall {
    double oben, hoehe, sicherUnten, caretY, verschiebung;
  };
  const Fall faelle[] = {
      {400, 40, 0, 10, 148},   // Unterkante 440 landet bei 300 − 8
      {560, 40, 0, 10, 300},   // ganz unten: höchstens die Tastatur
      {540, 40, 20, 10, 280},  // höchstens die Tastatur minus den Rand
      {100, 400, 0, 250, 78},  // höher als der sichtbare Rest: das Caret zählt (350 + 20 + 8 − 300)
      {100, 40, 0, 10, 0},     // schon sichtbar
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.oben);
    Fenster fe;
    SichererBereich::SetTastaturAnpassung(fe.Inhalt.get(), TastaturAnpassung::Verschieben);
    fe.Editor->SetMargin(Thickness{0, f.oben, 0, 0});
    fe.Editor->SetHeight(f.hoehe);
    fe.Layout();
    fe.Tippe(f.caretY);
    fe.W->SetzeEinzuege(0, 0, 0, f.sicherUnten, 0, 0, 0, 300);
    fe.Layout();
    EXPECT_DOUBLE_EQ(fe.W->Verschiebung(), f.verschiebung);
    EXPECT_DOUBLE_EQ(fe.Inhalt->Lage().Y, -f.verschiebung);
    EXPECT_TRUE(fe.Sichtwuensche.empty());
    if (f.verschiebung == 148) {
      EXPECT_DOUBLE_EQ(fe.EditorInWurzel().Bottom(), kH - 300 - 8);
    }
    // Die Tastatur geht: zurück an den Platz.
    fe.W->SetzeEinzuege(0, 0, 0, f.sicherUnten, 0, 0, 0, 0);
    fe.Layout();
    EXPECT_EQ(fe.W->Verschiebung(), 0);
  }
}

TEST(Fensterwurzel, VerkleinernHoltDenEditorInsBild) {
  Fenster fe;
  fe.Editor->SetMargin(Thickness{0, 100, 0, 0});
  fe.Layout();
  fe.Tippe(10);
  fe.W->SetzeEinzuege(0, 0, 0, 0, 0, 0, 0, 300);
  fe.Layout();
  EXPECT_EQ(fe.W->Verschiebung(), 0);
  EXPECT_EQ(fe.Inhalt->Lage().Height, kH - 300);
  EXPECT_EQ(fe.Sichtwuensche, (std::vector<graphics::Rect>{{0, -8, kB, 56}, {5, 2, 1, 36}}));
  // Ohne aktive Texteingabe oder ohne Fokus im Inhalt: nichts.
  fe.Sichtwuensche.clear();
  fe.V->BeendeTexteingabe(fe.Editor.get());
  fe.W->ZeigeFokusJetzt();
  EXPECT_TRUE(fe.Sichtwuensche.empty());
}

TEST(Fensterwurzel, TastenUndZurueck) {
  Fenster fe;
  std::vector<std::string> weg;
  Fensterwurzel::FenstertastenHaken() = [&](UIElement& inhalt, KeyEventArgs& e) {
    weg.push_back(std::string(inhalt.TypVon().Name()) + ":" + std::to_string(int(e.Key)));
  };
  fe.Inhalt->AddHandler(UIElement::ZurueckEvent,
                        RoutedEventHandler<RoutedEventArgs>([&](VelmorObject& s, RoutedEventArgs& a) {
                          if (a.Source.get() == &s)
                            weg.push_back("Inhalt:Zurueck");
                        }));
  // Ohne Fokus geht die Taste an die Wurzel und von dort an das Fenster; Zurück an den Inhalt.
  fe.V->Verarbeite(Taste(Key::Enter));
  EingabeEreignis zurueck;
  zurueck.Art = EingabeArt::Zurueck;
  fe.V->Verarbeite(zurueck);
  // Mit Fokus ist der Editor die Quelle: das Fenster hört nichts.
  ASSERT_TRUE(fe.V->Fokussiere(fe.Editor.get()));
  fe.V->Verarbeite(Taste(Key::Enter));
  Fensterwurzel::FenstertastenHaken() = nullptr;
  EXPECT_EQ(weg, (std::vector<std::string>{"FrameworkElement:" + std::to_string(int(Key::Enter)),
                                           "Inhalt:Zurueck"}));
}

struct Beobachter : IFensterbeobachter {
  bool Aktiv() const override { return true; }
  void MarkiereGeaendert() override {}
  void FordereAn() override {}
  void NimmMeldung(UIElement&, const std::string&, std::int32_t) override {}
};

TEST(Fensterwurzel, BeobachterUndDispatcher) {
  Fenster fe;
  EXPECT_EQ(fe.W->Dispatcher(), Dispatcher::Aktuell());
  EXPECT_EQ(fe.W->GetVisualChild(0), fe.Inhalt);
  EXPECT_EQ(fe.W->GetVisualChild(1), fe.W->EbeneRef());
  auto a = std::make_shared<Beobachter>(), b = std::make_shared<Beobachter>();
  fe.W->SetzeBeobachter(a);
  fe.W->LoeseBeobachter(b.get());  // nicht mehr der Beobachter: bleibt
  EXPECT_EQ(fe.W->Beobachter(), a);
  fe.W->LoeseBeobachter(a.get());
  EXPECT_EQ(fe.W->Beobachter(), nullptr);
  // Schwach gehalten.
  fe.W->SetzeBeobachter(b);
  b.reset();
  EXPECT_EQ(fe.W->Beobachter(), nullptr);
}

TEST(Fensterwurzel, FehlerBeimBau) {
  try {
    Fensterwurzel::Erzeuge(nullptr);
    FAIL();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "inhalt");
  }
  auto inhalt = Neu<FrameworkElement>();
  EingabeVerwaltung v(inhalt);
  try {
    Fensterwurzel::Erzeuge(inhalt);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");
  }
  EXPECT_THROW(SichererBereich::GetRandZuRand(nullptr), base::ArgumentNullFehler);
  // Ein Element, das nicht Inhalt einer Wurzel ist, trägt RandZuRand als blossen Wert.
  auto frei = Neu<FrameworkElement>();
  SichererBereich::SetRandZuRand(frei.get(), true);
  EXPECT_TRUE(SichererBereich::GetRandZuRand(frei.get()));
  EXPECT_EQ(SichererBereich::FensterwurzelVon(frei.get()), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
