// Zeichenansicht und Zeichenleinwand: Fang mit jeder Taste, Ziehen hinaus mit Inside falsch, ein
// zweiter Zeiger während des Fangs, die Kanten des Inside, der Treffer im ganzen Rechteck, Schweben;
// ein weggenommener Fang endet mit EndInteraction, danach beginnt ein neuer Druck einen neuen
// Vorgang; eine werfende oder unordentliche Zeichnung lässt den Kontext ausgeglichen; der Zustand
// der Leinwand mit Speichern und Wiederherstellen; Goldbilder der Zeichnungen durch den Rasterisierer.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "ui/controls/basic/GraphicsView.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

// Eine Zeichnung aus einer Funktion.
struct Zeichnung : IDrawable {
  std::function<void(Zeichenleinwand&, const graphics::Rect&)> f;
  explicit Zeichnung(std::function<void(Zeichenleinwand&, const graphics::Rect&)> g) : f(std::move(g)) {}
  void Zeichne(Zeichenleinwand& l, const graphics::Rect& r) override { f(l, r); }
};

// Zeigt OnRender für die Prüfung des Kontexts.
class OffeneAnsicht : public GraphicsView {
  VELMOR_TYP()
 public:
  void Male(graphics::DrawingContext& k) { OnRender(k); }
};
const Typ& OffeneAnsicht::KlassenTyp() {
  static const Typ t("OffeneAnsicht", &GraphicsView::KlassenTyp());
  return t;
}

// Eine Ansicht 100 × 60 bei (50, 40), jedes Ereignis protokolliert als Kürzel mit Lage und Inside.
struct Ansicht {
  Baukasten b{300, 200};
  Ref<GraphicsView> v;
  std::string protokoll;
  std::vector<base::Abonnement> abos;

  Ansicht() {
    v = b.Lege(Neu<GraphicsView>(), 50, 40, 100, 60);
    const auto merke = [this](const char* name) {
      return [this, name](GraphicsView&, const TouchEventArgs& a) {
        ASSERT_EQ(a.Points.size(), 1u);
        protokoll += std::string(name) + "(" + std::to_string(int(a.Points[0].X)) + "," +
                     std::to_string(int(a.Points[0].Y)) + (a.Inside ? ")" : "!)") + " ";
      };
    };
    abos.push_back(v->StartInteraction().Abonniere(merke("S")));
    abos.push_back(v->DragInteraction().Abonniere(merke("D")));
    abos.push_back(v->EndInteraction().Abonniere(merke("E")));
    abos.push_back(v->StartHoverInteraction().Abonniere(merke("HS")));
    abos.push_back(v->MoveHoverInteraction().Abonniere(merke("HM")));
    abos.push_back(v->EndHoverInteraction().Abonniere(merke("HE")));
  }
  std::string Nimm() { return std::exchange(protokoll, {}); }
  void Sende(const EingabeEreignis& e) { b.Sende(e); }
};

TEST(Zeichenansicht, DruckMitJederTaste) {
  for (ZeigerTasten t : {ZeigerTasten::Links, ZeigerTasten::Rechts, ZeigerTasten::Mitte}) {
    Ansicht a;
    a.Sende(Runter(60, 50, 1, t));
    EXPECT_TRUE(a.v->ZeigerGefangen());
    a.Sende(Hoch(60, 50, 1, t));
    EXPECT_FALSE(a.v->ZeigerGefangen());
    EXPECT_EQ(a.Nimm(), "HS(10,10) S(10,10) E(10,10) ");
  }
}

TEST(Zeichenansicht, ZiehenHinausUndZweiterZeiger) {
  Ansicht a;
  a.Sende(Runter(60, 50));
  a.Sende(Hin(160, 120));  // hinaus: weiter gemeldet, Inside falsch
  a.Sende(Hin(150, 100));  // genau auf der Ecke unten rechts: drinnen
  // Ein zweiter Zeiger während des Fangs: kein Beginn, seine Bewegungen zählen nicht.
  a.Sende(Runter(70, 50, 2));
  a.Sende(Hin(80, 60, 2));
  a.Sende(Hoch(80, 60, 2));
  a.Sende(Hoch(40, 30));
  // Das Schweben meldet die Eingabeverwaltung je Zeiger, auch während des Fangs: der erste verlässt
  // die Ansicht beim Hinausziehen, der zweite betritt sie mit seinem Druck.
  EXPECT_EQ(a.Nimm(), "HS(10,10) S(10,10) HE(110,80!) D(110,80!) D(100,60) HS(20,10) E(-10,-10!) ");
  EXPECT_FALSE(a.v->ZeigerGefangen());
}

TEST(Zeichenansicht, SchwebenUndTreffer) {
  Ansicht a;
  a.Sende(Zeig(EingabeArt::ZeigerBewegt, 50, 40));    // die linke obere Ecke trifft
  a.Sende(Zeig(EingabeArt::ZeigerBewegt, 149, 99));   // die letzte Zeile und Spalte auch
  a.Sende(Zeig(EingabeArt::ZeigerBewegt, 150, 100));  // rechts und unten nicht mehr
  EXPECT_EQ(a.Nimm(), "HS(0,0) HM(0,0) HM(99,59) HE(100,60) ");
  // Ohne Zeichnung nimmt das ganze Rechteck Drücke an.
  a.Sende(Runter(149, 99));
  EXPECT_TRUE(a.v->ZeigerGefangen());
}

TEST(Zeichenansicht, WeggenommenerFangEndetDenVorgang) {
  // Ein anderes Element fängt den Zeiger; dann verliert das Fenster alle Zeiger.
  for (int art = 0; art < 2; ++art) {
    SCOPED_TRACE(art);
    Ansicht a;
    auto fremd = a.b.Lege(Neu<GraphicsView>(), 200, 40, 50, 50);
    a.Sende(Runter(60, 50));
    a.Sende(Hin(70, 55));
    if (art == 0)
      ASSERT_TRUE(a.b.Fenster->Eingabe().Fange(fremd.get(), 1));
    else
      a.b.Fenster->Eingabe().SetzeZurueck();
    EXPECT_FALSE(a.v->ZeigerGefangen());
    std::string p = a.Nimm();
    EXPECT_NE(p.find("S(10,10) D(20,15) E(20,15) "), std::string::npos) << p;
    // Kein zweites Ende beim Loslassen; der nächste Druck beginnt neu.
    a.Sende(Hoch(70, 55));
    a.Sende(Runter(80, 60, 3));
    EXPECT_TRUE(a.v->ZeigerGefangen());
    a.Sende(Hoch(80, 60, 3));
    p = a.Nimm();
    EXPECT_EQ(p.find("E(20,15)"), std::string::npos) << p;
    EXPECT_NE(p.find("S(30,20) E(30,20) "), std::string::npos) << p;
  }
}

TEST(Zeichenansicht, KontextBleibtAusgeglichen) {
  struct Fall {
    const char* name;
    bool wirft;
  };
  for (const Fall& f : {Fall{"wirft", true}, Fall{"lässt offen", false}}) {
    SCOPED_TRACE(f.name);
    auto v = Neu<OffeneAnsicht>();
    v->Measure(100, 100);
    v->Arrange(0, 0, 100, 100);
    bool geworfen = f.wirft;
    v->SetDrawable(std::make_shared<Zeichnung>([&](Zeichenleinwand& l, const graphics::Rect&) {
      l.Speichere();
      l.Verschiebe(5, 5);
      l.Beschneide({0, 0, 10, 10});
      l.Speichere();
      l.Drehe(30);
      l.SetzeDeckkraft(0.5);
      l.FuelleRechteck(0, 0, 4, 4);
      EXPECT_EQ(l.Pushes(), 3);
      if (geworfen)
        throw std::runtime_error("Zeichnung kaputt");
    }));
    graphics::DrawingContext k;
    k.Open(graphics::DrawingList::CreateReusable());
    k.PushOpacity(1);
    if (f.wirft)
      EXPECT_THROW(v->Male(k), std::runtime_error);
    else
      v->Male(k);
    EXPECT_EQ(k.Tiefe(), 1);
    k.Pop();
    EXPECT_NO_THROW(k.Close());
  }
}

TEST(Zeichenansicht, WerfendeZeichnungImFenster) {
  // Im Bild des Fensters: der Fehler erreicht den Zeichnenden, das nächste Bild gelingt (in einem
  // neuen Testfenster: das alte lässt seine Aufnahme nach einem Fehler offen).
  Baukasten g{60, 40};
  auto v = g.Lege(Neu<GraphicsView>(), 0, 0, 60, 40);
  v->SetDrawable(std::make_shared<Zeichnung>([](Zeichenleinwand& l, const graphics::Rect&) {
    l.Speichere();
    l.Verschiebe(3, 3);
    l.Beschneide({0, 0, 5, 5});
    throw std::runtime_error("Zeichnung kaputt");
  }));
  EXPECT_THROW(g.Fenster->Bild(), std::runtime_error);
  g.Fenster = std::make_unique<Testfenster>(g.Wurzel, 60, 40);
  v->SetDrawable(std::make_shared<Zeichnung>([](Zeichenleinwand& l, const graphics::Rect& r) {
    l.SetzeFuellung(Voll(255, 0, 0));
    l.FuelleRechteck(r.X, r.Y, r.Width, r.Height);
  }));
  g.Fenster->Bild();
  EXPECT_EQ(g.Fenster->Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(g.Fenster->Pixel(59, 39), 0xFFFF0000u);
}

TEST(Zeichenleinwand, ZustandSpeichernUndWiederherstellen) {
  auto v = Neu<GraphicsView>();
  graphics::DrawingContext k;
  k.Open(graphics::DrawingList::CreateReusable());
  Zeichenleinwand l(*v, k);
  const auto& z = l.Aktuell();
  EXPECT_EQ(z.Strichbreite, 1.0);
  EXPECT_EQ(z.Schriftgroesse, 12.0);
  EXPECT_EQ(z.Deckkraft, 1.0);
  EXPECT_EQ(z.Deckung, 255);
  for (std::uint8_t art : {z.Flaechen, z.Umrisse, z.Linien, z.Texte, z.Bilder})
    EXPECT_EQ(art, 0xFF);
  EXPECT_FALSE(l.StelleWiederHer());

  l.Speichere();
  l.SetzeStrichbreite(3);
  l.SetzeSchriftgroesse(20);
  l.SetzeDeckung(128);
  const PinselRef rot = Voll(255, 0, 0);
  l.SetzeFuellung(rot);
  l.SetzeArten(false, true, true, true, true);
  l.Verschiebe(10, 0);
  l.Skaliere(2, 2);
  EXPECT_EQ(k.Tiefe(), 2);
  ASSERT_TRUE(l.StelleWiederHer());
  EXPECT_EQ(k.Tiefe(), 0);
  EXPECT_EQ(z.Strichbreite, 1.0);
  EXPECT_EQ(z.Schriftgroesse, 12.0);
  EXPECT_EQ(z.Deckung, 255);
  EXPECT_NE(z.Fuellung, rot);
  EXPECT_EQ(z.Flaechen, 0xFF);

  struct Fall {
    const char* name;
    std::function<void()> f;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Strich", [&] { l.SetzeStrichbreite(-1); },
       "Die Strichbreite „-1.000000“ muss endlich und nicht negativ sein."},
      {"Schrift", [&] { l.SetzeSchriftgroesse(0); },
       "Die Schriftgrösse „0.000000“ muss endlich, grösser als 0 und höchstens 1000000 sein."},
      {"Deckkraft", [&] { l.SetzeDeckkraft(std::nan("")); }, "Die Deckkraft muss eine Zahl sein."},
      {"Deckung", [&] { l.SetzeDeckung(256); }, "Die Deckung „256“ liegt nicht zwischen 0 und 255."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung(f.f), f.meldung) << f.name;
  l.SetzeDeckkraft(7);
  EXPECT_EQ(z.Deckkraft, 1.0);
  for (std::size_t i = 0; i < Zeichenleinwand::kMaxGespeichert; ++i)
    l.Speichere();
  EXPECT_EQ(Meldung([&] { l.Speichere(); }), "Mehr als 1024 Zustände der Zeichenleinwand sind gespeichert.");
  l.Abwickeln();
  EXPECT_EQ(l.Gespeichert(), 0u);
  k.Close();
}

TEST(Zeichenansicht, Goldbild) {
  Baukasten g{220, 100};
  TextElement::SetSchriftbibliothek(*g.Wurzel, Testbibliothek());
  TextElement::SetFontFamily(*g.Wurzel, "DejaVu Sans");
  auto v = Neu<GraphicsView>();
  v->SetDrawable(std::make_shared<Zeichnung>([](Zeichenleinwand& l, const graphics::Rect& r) {
    l.SetzeFuellung(Voll(230, 236, 245));
    l.FuelleRechteck(r.X, r.Y, r.Width, r.Height);
    l.SetzeStrich(Voll(30, 90, 200));
    l.SetzeStrichbreite(2);
    l.ZeichneRechteck(4, 4, 60, 40);
    l.SetzeFuellung(Voll(200, 40, 40));
    l.FuelleEllipse(70, 4, 40, 40);
    l.ZeichneLinie(4, 90, 110, 50);
    l.Speichere();
    l.Verschiebe(150, 30);
    l.Drehe(30);
    l.SetzeDeckkraft(0.5);
    l.FuelleRundesRechteck(-20, -10, 40, 20, 6);
    l.StelleWiederHer();
    l.ZeichnePfad(graphics::PathGeometry::Parse("M120,90 L140,60 L160,90 Z"));
    l.SetzeTextfarbe(Voll(20, 20, 20));
    l.SetzeSchriftgroesse(14);
    l.ZeichneText("Grüße", 150, 70);
    // Was über die Ansicht hinausgeht, schneidet sie ab.
    l.FuelleEllipse(190, 70, 60, 60);
  }));
  g.Lege(v, 0, 0, 210, 96);
  g.Fenster->Bild();
  for (int y = 0; y < 100; ++y)
    for (int x = 210; x < 220; ++x)
      ASSERT_EQ(g.Fenster->Pixel(x, y), Testfenster::kWeiss) << x << ", " << y;
  VergleicheMitGold("zeichenansicht", *g.Fenster);
}

}  // namespace
}  // namespace velmor::ui::test
