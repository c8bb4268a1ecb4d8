// Der Zeichendurchlauf gegen eine von Hand aufgenommene Liste und gegen Pixel des Testfensters,
// der Zwischenspeicher der eigenen Zeichnung und der Treffertest.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "ui/core/Trefferrahmen.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::DrawingCommandKind;
using graphics::Matrix;
using graphics::Rect;

// Was ein Befehl zeigt: Art, Matrix, Deckkraft, Grenzen der Geometrie, Farbe des Pinsels.
std::vector<std::string> Beschreibe(const graphics::DrawingList& liste) {
  // Each command becomes one line of text, so two lists compare equal when their commands look the
  // same, even if brushes and geometries are different objects. A command adds just the parts it
  // has; a Pop, for instance, yields its kind number alone.
  std::vector<std::string> zeilen;
  for (const auto& b : liste.Commands()) {
    std::ostringstream z;
    z << int(b.Kind);
    if (b.Kind == DrawingCommandKind::PushTransform)
      z << " " << b.Transform;
    if (b.Kind == DrawingCommandKind::PushOpacity)
      z << " " << b.Opacity;
    if (b.Geometry)
      z << " " << b.Geometry->Bounds();
    // A null brush and a brush of another kind both make the cast yield null, so neither adds a
    // colour to the line.
    if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(b.Brush.get()))
      z << " " << voll->Color();
    zeilen.push_back(z.str());
  }
  return zeilen;
}

std::shared_ptr<graphics::DrawingList> Nimm(Visual& wurzel) {
  // Each call records into a fresh list, but the visuals keep their own cached drawings between
  // calls. That is why the cache tests can call this repeatedly and count OnRender runs through
  // Renders.
  graphics::DrawingContext kontext;
  kontext.Open(graphics::DrawingList::CreateReusable());
  wurzel.Zeichne(&kontext);
  return kontext.Close();
}

constexpr Color kRot = Color::FromArgb(255, 255, 0, 0);
constexpr Color kGruen = Color::FromArgb(255, 0, 255, 0);
constexpr Color kBlau = Color::FromArgb(255, 0, 0, 255);

TEST(Zeichnen, WieVonHandAufgenommen) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  wurzel->SetzeFarbe(kRot);
  auto zwischen = NeuerKnoten<NurVisual>(10, 10, 50, 50, wurzel.get());  // kein Element, zeichnet nichts
  zwischen->SetOpacity(0.5);
  auto clip = graphics::PathGeometry::Rectangle(0, 0, 20, 40);
  zwischen->SetClip(clip);
  auto blatt = NeuerKnoten(5, 5, 10, 10, zwischen.get());
  blatt->SetzeFarbe(kGruen);
  blatt->SetClipToBounds(true);
  // The render transform and the position are expected as a single push: scale first, then the
  // offset (5, 5). The corner (10, 10) of this node lands at (25, 25) in its parent.
  blatt->SetRenderTransform(Matrix::CreateScale(2, 2));
  auto verborgen = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  verborgen->SetzeFarbe(kBlau);
  verborgen->SetVisibility(Visibility::Hidden);
  auto durchsichtig = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  durchsichtig->SetzeFarbe(kBlau);
  durchsichtig->SetOpacity(0);

  graphics::DrawingContext hand;
  hand.Open(graphics::DrawingList::CreateReusable());
  auto rot = std::make_shared<graphics::SolidColorBrush>(kRot);
  auto gruen = std::make_shared<graphics::SolidColorBrush>(kGruen);
  // The root sits at (0, 0) and is expected to push no transform, so its rectangle is the first
  // command. The hidden node and the one with opacity 0 have no entry here at all.
  hand.DrawRectangle(rot, nullptr, Rect{0, 0, 100, 100});
  // Order matters in this comparison: offset, then opacity, then clip. The clip comes after the
  // offset, so its coordinates are those of the node itself.
  hand.PushTransform(Matrix::CreateTranslation(10, 10));
  hand.PushOpacity(0.5);
  hand.PushClip(clip);
  hand.PushTransform(Matrix{2, 0, 0, 2, 5, 5});
  hand.PushClip(Rect{0, 0, 10, 10});
  hand.DrawRectangle(gruen, nullptr, Rect{0, 0, 10, 10});
  // One Pop for each of the five pushes above: two transforms, one opacity and two clips.
  for (int i = 0; i < 5; ++i)
    hand.Pop();
  EXPECT_EQ(Beschreibe(*Nimm(*wurzel)), Beschreibe(*hand.Close()));
  // Skipped nodes must not even run OnRender; comparing the lists alone would not show a recording
  // that was made and then dropped.
  EXPECT_EQ(verborgen->Renders + durchsichtig->Renders, 0);
}

TEST(Zeichnen, PixelImTestfenster) {
  auto wurzel = NeuerKnoten(0, 0, 64, 64);
  Testfenster fenster(wurzel, 64, 64);

  auto halb = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  halb->SetzeFarbe(kRot);
  halb->SetOpacity(0.5);
  auto beschnitten = NeuerKnoten(20, 0, 20, 10, wurzel.get());
  beschnitten->SetzeFarbe(kBlau);
  // The clip is in local coordinates and keeps window columns 20 to 30 of a node that reaches to
  // 40. Hence blue at x = 25 and white at x = 35.
  beschnitten->SetClip(graphics::PathGeometry::Rectangle(0, 0, 10, 10));
  auto rahmen = NeuerKnoten(0, 20, 10, 10, wurzel.get());
  // Starts at window x = 5 and would reach 25, but the frame ends at x = 10. Column 7 is therefore
  // green and column 15 stays white.
  auto ueberstand = NeuerKnoten(5, 0, 20, 10, rahmen.get());
  ueberstand->SetzeFarbe(kGruen);
  rahmen->SetClipToBounds(true);
  // Ein gespiegelter Behälter: sein Kind links erscheint rechts.
  auto spiegel = NeuerKnoten(20, 20, 40, 10, wurzel.get());
  spiegel->RechtsNachLinks = true;
  // Local columns 0 to 10 in a mirrored parent 40 wide become 30 to 40, which is 50 to 60 in the
  // window. So x = 55 is red and x = 25 stays white.
  auto links = NeuerKnoten(0, 0, 10, 10, spiegel.get());
  links->SetzeFarbe(kRot);

  fenster.Bild();
  const auto farbe = [&](int x, int y) { return fenster.Pixel(x, y); };
  const std::uint32_t rot = 0xFFFF0000u, gruen = 0xFF00FF00u, blau = 0xFF0000FFu;
  // Halbdeckendes Rot über Weiss: volles Rot, halbes Grün und Blau.
  const std::uint32_t h = farbe(5, 5);
  EXPECT_EQ(h >> 24, 255u);
  EXPECT_EQ((h >> 16) & 255, 255u);
  // Half of 255 is 127.5, which no byte can hold; the tolerance accepts 127 as well as 128.
  EXPECT_NEAR(double((h >> 8) & 255), 127.5, 1.0);
  EXPECT_EQ(farbe(25, 5), blau);
  EXPECT_EQ(farbe(35, 5), Testfenster::kWeiss) << "ausserhalb der Beschneidung";
  EXPECT_EQ(farbe(7, 25), gruen);
  EXPECT_EQ(farbe(15, 25), Testfenster::kWeiss) << "ausserhalb des Rahmens";
  EXPECT_EQ(farbe(55, 25), rot);
  EXPECT_EQ(farbe(25, 25), Testfenster::kWeiss);

  // Ein neues Bild malt nur, was gemeldet wurde.
  EXPECT_EQ(fenster.Bildanfragen, 0) << "das erste Bild malt ohne Anfrage";
  links->SetzeFarbe(kBlau);
  links->InvalidateVisual();
  EXPECT_EQ(fenster.Bildanfragen, 1);
  // The repainted area is given in window coordinates with the mirroring applied: 20 + 40 - 10 =
  // 50 for the left edge. The next call has nothing reported and returns an empty rectangle.
  EXPECT_EQ(fenster.Bild(), (graphics::PixelRechteck{50, 20, 10, 10}));
  EXPECT_EQ(farbe(55, 25), blau);
  EXPECT_EQ(fenster.Bild(), graphics::PixelRechteck{});
}

TEST(Zeichnen, KetteVon1024Ebenen) {
  auto wurzel = NeuerKnoten(0, 0, 4, 4);
  Visual* unten = wurzel.get();
  Ref<Knoten> letzter;
  // Starts at 1 because the root is already the first level, so the chain has exactly kMaxTiefe
  // levels. Only the deepest node gets a colour, so a red pixel proves that the pass reached it.
  for (int i = 1; i < Visual::kMaxTiefe; ++i) {
    letzter = NeuerKnoten(0, 0, 4, 4, unten);
    unten = letzter.get();
  }
  letzter->SetzeFarbe(kRot);
  Testfenster fenster(wurzel, 4, 4);
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(1, 1), 0xFFFF0000u) << "auch die 1024. Ebene wird gezeichnet";
  EXPECT_EQ(letzter->Renders, 1);
}

TEST(ZeichenCache, NurNachVerwerfen) {
  auto wurzel = NeuerKnoten(0, 0, 50, 50);
  auto a = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  a->SetzeFarbe(kRot);
  Nimm(*wurzel);
  // The second pass replays the cached recording, so Renders stays at 1.
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 1);
  a->InvalidateVisual();
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 2);
  a->SetzeLage(5, 5, 10, 10);  // nur verschoben
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 2);
  // Going from width 10 to 11 changes the size, and what OnRender draws may depend on it, so a new
  // recording is due. The move before this changed only the offset, which lies outside the
  // recording.
  a->SetzeLage(5, 5, 11, 10);
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 3);
  a->RechtsNachLinks = true;  // ein anderer Spiegelzustand braucht eine eigene Aufnahme
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 4);
  // The mirrored recording is cached in turn, so another pass adds no run.
  Nimm(*wurzel);
  EXPECT_EQ(a->Renders, 4);
}

TEST(ZeichenCache, AbgespielteListeWirdImDurchgangNieUeberschrieben) {
  auto wurzel = NeuerKnoten(0, 0, 50, 50);
  auto a = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  auto b = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  auto pinsel = std::make_shared<graphics::SolidColorBrush>(kGruen);
  // a zeichnet bei jeder Aufnahme ein Rechteck an einer neuen Stelle, in die eigene Geometrie
  // seiner Liste.
  a->BeimRendern = [&](graphics::DrawingContext& k) {
    // Renders already counts the current run, so the first recording draws at x = 0, the second at
    // x = 1 and so on. The position thus tells which recording a rectangle came from.
    k.DrawRectangle(pinsel, nullptr, Rect{double(a->Renders - 1), 0, 1, 1});
  };
  // a precedes b among the children, so the pass has already replayed a once when b starts. The
  // three rounds here then discard and redraw a inside the same pass, while the outer list still
  // refers to the earlier recordings.
  b->BeimRendern = [&](graphics::DrawingContext& k) {
    for (int i = 0; i < 3; ++i) {
      a->InvalidateVisual();
      a->Zeichne(&k);
    }
  };
  auto liste = Nimm(*wurzel);
  std::vector<double> stellen;
  // Compares brush pointers, so just the rectangles drawn by a are collected. Had a later
  // recording reused the storage of an earlier one, an early entry would show a later position
  // instead of 0, 1, 2, 3.
  for (const auto& befehl : liste->Commands())
    if (befehl.Brush == pinsel)
      stellen.push_back(befehl.Geometry->Bounds().X);
  EXPECT_EQ(stellen, (std::vector<double>{0, 1, 2, 3}));
}

TEST(ZeichenCache, EigeneZeichnungImEigenenOnRender) {
  auto a = NeuerKnoten(0, 0, 10, 10);
  a->SetzeFarbe(kRot);
  std::vector<int> gesehen;
  // Asks for the node's own drawing while that drawing is being recorded. The answer is the last
  // finished recording, and the request must not start a nested run, which the final count of 2
  // confirms.
  a->BeimRendern = [&](graphics::DrawingContext&) { gesehen.push_back(a->EigeneZeichnung(false)->Count()); };
  Nimm(*a);
  a->InvalidateVisual();
  Nimm(*a);
  EXPECT_EQ(gesehen, (std::vector<int>{0, 1})) << "erst die leere Liste, dann die vorige Aufnahme";
  EXPECT_EQ(a->Renders, 2);
}

TEST(ZeichenCache, ScheiterndesOnRender) {
  auto wurzel = NeuerKnoten(0, 0, 20, 20);
  auto a = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  a->SetOpacity(0.5);
  auto b = NeuerKnoten(10, 0, 10, 10, wurzel.get());
  b->SetzeFarbe(kBlau);
  // Captured by reference, so clearing it later lets the same callback succeed.
  bool werfen = true;
  a->BeimRendern = [&](graphics::DrawingContext& k) {
    if (!werfen)
      return;
    k.PushOpacity(0.3);  // bleibt offen
    throw std::runtime_error("render");
  };
  // Nimm is not used here because the context has to be inspected after the exception.
  graphics::DrawingContext kontext;
  kontext.Open(graphics::DrawingList::CreateReusable());
  EXPECT_THROW(wurzel->Zeichne(&kontext), std::runtime_error);
  EXPECT_EQ(kontext.Tiefe(), 0) << "der Durchlauf nimmt seine Pushes zurück";
  kontext.Close();

  // Spätere Aufnahmen dieses Threads gelingen, und a selbst zeichnet wieder.
  werfen = false;
  a->SetzeFarbe(kRot);
  b->InvalidateVisual();
  Testfenster fenster(wurzel, 20, 20);
  fenster.Bild();
  EXPECT_EQ(fenster.Pixel(15, 5), 0xFF0000FFu);
  EXPECT_EQ((fenster.Pixel(5, 5) >> 16) & 255, 255u);
  // The failed run counts too: one that threw and one that succeeded.
  EXPECT_EQ(a->Renders, 2);
}

TEST(Treffer, Baum) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  // Covers 10 to 60 in the root. The child below it covers 50 to 80, so (55, 55) hits the child,
  // while (65, 65) is cut off by the frame and falls through to the root.
  auto rahmen = NeuerKnoten(10, 10, 50, 50, wurzel.get());
  rahmen->SetClipToBounds(true);
  auto ueberstand = NeuerKnoten(40, 40, 30, 30, rahmen.get());
  auto durchsichtig = NeuerKnoten(70, 70, 20, 20, wurzel.get());
  // Opacity 0 removes a node from drawing but not from hit testing, so (75, 75) still finds it.
  durchsichtig->SetOpacity(0);
  auto singulaer = NeuerKnoten(0, 80, 10, 10, wurzel.get());
  // Scaling x by 0 has no inverse, so no window point can be mapped back into this node. Its child
  // is unreachable as well, and (5, 85) yields the root.
  singulaer->SetRenderTransform(Matrix::CreateScale(0, 1));
  NeuerKnoten(0, 0, 10, 10, singulaer.get());
  auto beschnitten = NeuerKnoten(80, 0, 20, 20, wurzel.get());
  beschnitten->SetClip(graphics::PathGeometry::Rectangle(0, 0, 10, 20));
  auto taub = NeuerKnoten(0, 0, 5, 5, wurzel.get());
  taub->SetIsHitTestVisible(false);
  auto versteckt = NeuerKnoten(90, 90, 10, 10, wurzel.get());
  versteckt->SetVisibility(Visibility::Hidden);
  auto unten = NeuerKnoten(30, 70, 10, 10, wurzel.get());
  // Same rectangle as the sibling before it; the later child lies on top and wins at (35, 75).
  auto oben = NeuerKnoten(30, 70, 10, 10, wurzel.get());
  auto nurVisual = NeuerKnoten<NurVisual>(50, 80, 10, 10, wurzel.get());

  struct Fall {
    double x, y;
    Visual* erwartet;
  };
  // Left and top edges belong to a node, right and bottom edges do not: (0, 0) hits the root, x =
  // 100 misses. Coordinates that are NaN or infinite hit nothing, not even the root.
  const Fall faelle[] = {
      {15, 15, rahmen.get()},       {55, 55, ueberstand.get()}, {65, 65, wurzel.get()},
      {75, 75, durchsichtig.get()}, {5, 85, wurzel.get()},      {82, 5, beschnitten.get()},
      {95, 5, wurzel.get()},        {2, 2, wurzel.get()},       {95, 95, wurzel.get()},
      {35, 75, oben.get()},         {55, 85, nurVisual.get()},  {0, 0, wurzel.get()},
      {100, 50, nullptr},           {150, 150, nullptr},        {NAN, 5, nullptr},
      {5, INFINITY, nullptr},       {-INFINITY, 5, nullptr},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(wurzel->HitTest(f.x, f.y).get(), f.erwartet) << f.x << ", " << f.y;
}

// Wie ClipToBounds für den Treffertest, aber das Zeichnen bleibt unbeschnitten.
TEST(Treffer, NurInnen) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  auto rahmen = NeuerKnoten(10, 10, 50, 50, wurzel.get());
  auto ueberstand = NeuerKnoten(40, 40, 30, 30, rahmen.get());
  ueberstand->SetzeFarbe(kGruen);
  // Recorded before the property is set, as the reference for the comparison at the end.
  const auto vorher = Beschreibe(*Nimm(*wurzel));
  EXPECT_EQ(wurzel->HitTest(65, 65), ueberstand) << "ohne die Eigenschaft trifft der Überstand";
  Trefferrahmen::SetNurInnen(*rahmen, true);
  EXPECT_TRUE(Trefferrahmen::NurInnen(*rahmen));
  EXPECT_FALSE(Trefferrahmen::NurInnen(*wurzel));
  struct Fall {
    double x, y;
    Visual* erwartet;
  };
  const Fall faelle[] = {{55, 55, ueberstand.get()},
                         {65, 65, wurzel.get()},
                         {15, 15, rahmen.get()},
                         {59, 59, ueberstand.get()},
                         {5, 5, wurzel.get()}};
  for (const auto& f : faelle)
    EXPECT_EQ(wurzel->HitTest(f.x, f.y).get(), f.erwartet) << f.x << ", " << f.y;
  // Forces the frame to record again, so the comparison does not merely replay what was cached
  // before the property was set.
  rahmen->InvalidateVisual();
  EXPECT_EQ(Beschreibe(*Nimm(*wurzel)), vorher);
}

TEST(Treffer, ScheiterndesHitTestCore) {
  auto wurzel = NeuerKnoten(0, 0, 100, 100);
  auto kind = NeuerKnoten(0, 0, 10, 10, wurzel.get());
  kind->Treffer = [](double, double) -> bool { throw std::runtime_error("treffer"); };
  {
    // Lives in its own block so that it is gone before the second sink is created.
    Fehlersenke senke(true);
    EXPECT_EQ(wurzel->HitTest(5, 5), wurzel) << "behandelt: das Kind zählt als nicht getroffen";
    EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"treffer"});
  }
  Fehlersenke senke(false);
  // With a sink that does not handle the error, the exception leaves HitTest, yet it is still
  // reported exactly once.
  EXPECT_THROW(wurzel->HitTest(5, 5), std::runtime_error);
  EXPECT_EQ(senke.Anzahl(), 1u);
}

}  // namespace
}  // namespace velmor::ui::test
