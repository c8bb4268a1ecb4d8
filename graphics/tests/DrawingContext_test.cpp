/*
 * Records calls through a DrawingContext and checks the DrawingList that Close hands back, command
 * by command. Without Open the context records into a fresh list that must be independent of later
 * changes to its sources; after Open it writes into a reusable list, which keeps its storage and
 * its geometries from one recording to the next. Pushes and pops have to balance before Close
 * succeeds, and refused calls must leave the recording as it was. The last test plays random
 * programs into one long-lived list and into new ones and demands the same bits, owners and
 * reference counts.
 */
#include "graphics/DrawingContext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "base/Zufallsfolge.h"
#include "graphics/tests/Zufallswahl.h"

namespace velmor::graphics {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnendlich = std::numeric_limits<double>::infinity();
using K = DrawingCommandKind;

// googletest builds a new fixture for each test, so dc starts without a recording and nothing
// carries over between tests.
class DrawingContextTest : public ::testing::Test {
 protected:
  std::shared_ptr<Brush> rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
  std::shared_ptr<Pen> stift = std::make_shared<Pen>(rot, 1);
  std::shared_ptr<BitmapSource> bild =
      std::make_shared<BitmapSource>(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu), 96, 96);
  DrawingContext dc;

  // The other fields keep their defaults, so a comparison also catches a recording method that
  // sets a field it has no business with.
  static DrawingCommand Befehl(K art) {
    DrawingCommand b;
    b.Kind = art;
    return b;
  }
  // Kind is left at its default, so comparisons hold only as long as that default is the kind that
  // DrawGeometry records.
  static DrawingCommand Geometrie(std::shared_ptr<PathGeometry> g, std::shared_ptr<Brush> pinsel,
                                  std::shared_ptr<Pen> pen) {
    DrawingCommand b;
    b.Geometry = std::move(g);
    b.Brush = std::move(pinsel);
    b.Pen = std::move(pen);
    return b;
  }
  static void Vergleiche(const DrawingList& liste, const std::vector<DrawingCommand>& erwartet) {
    const auto befehle = liste.Commands();
    // Protects the index access below. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    ASSERT_EQ(befehle.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
      EXPECT_EQ(befehle[i], erwartet[i]) << "Befehl " << i;
  }
  static std::vector<Point> Punkte(const PathGeometry& g) { return {g.Points().begin(), g.Points().end()}; }

  // Runs f and expects one of the two error families. For an ArgumentFehler the last text may
  // match the parameter name or the message, for an UngueltigeOperationFehler it must be the
  // message. The type name is compared as well, because the catch by base class would also accept
  // a derived error. Other exceptions pass through and fail the test in googletest.
  template <typename F>
  static void ErwarteFehler(F&& f, std::string_view typ, std::string_view meldungOderParameter) {
    try {
      f();
      ADD_FAILURE() << "kein Fehler: " << meldungOderParameter;
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.TypName(), typ);
      EXPECT_TRUE(e.Parameter() == meldungOderParameter || e.Meldung() == meldungOderParameter)
          << e.Parameter() << ": " << e.Meldung();
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.TypName(), typ);
      EXPECT_EQ(e.Meldung(), meldungOderParameter);
    }
  }
};

TEST_F(DrawingContextTest, FrischeAufnahmeBefehlFuerBefehl) {
  const auto g = PathGeometry::Ellipse(0, 0, 1, 1);
  const auto lauf = std::make_shared<GlyphRun>(GlyphRun::OhneUmrisse(), std::vector<std::uint32_t>{1},
                                               std::vector<Point>{{0, 0}}, 12, 0, 0);
  const auto maske =
      std::make_shared<OpacityMask>(OpacityMask{DrawingList::Empty(), OpacityMaskKind::Luminosity});
  dc.DrawGeometry(rot, nullptr, g);
  // With neither brush nor pen no command is recorded, which is why the 14 calls before Close
  // leave 13 commands.
  dc.DrawGeometry(nullptr, nullptr, g);  // nichts zu malen
  dc.PushTransform(Matrix::CreateTranslation(5, 6));
  // NaN becomes opacity 0, and the 1.5 after it is cut to 1. The expected command for the second
  // one therefore leaves Opacity at its default.
  dc.PushOpacity(kNaN);
  dc.PushOpacity(1.5);
  dc.PushBlendMode(BlendMode::Luminosity);
  dc.PushOpacityMask(maske);
  dc.DrawGlyphRun(rot, lauf);
  dc.Pop();
  dc.Pop();
  dc.Pop();
  dc.Pop();
  // Four of the five pushes are closed by now, so the image still lies under the translation; it
  // ends up at index 11.
  dc.DrawImage(bild, Rect{1, 2, 30, 40}, BitmapScalingMode::HighQuality);
  dc.Pop();
  const auto liste = dc.Close();
  ASSERT_FALSE(liste->Wiederverwendbar());
  const auto befehle = liste->Commands();
  ASSERT_EQ(befehle.size(), 13u);

  auto transform = Befehl(K::PushTransform);
  transform.Transform = Matrix::CreateTranslation(5, 6);
  auto durchsichtig = Befehl(K::PushOpacity);
  durchsichtig.Opacity = 0;
  auto deckend = Befehl(K::PushOpacity);
  auto mischung = Befehl(K::PushBlendMode);
  mischung.Blend = BlendMode::Luminosity;
  auto mit_maske = Befehl(K::PushOpacityMask);
  mit_maske.Mask = std::make_shared<OpacityMask>(*maske);  // gleich nach Inhalt, nicht nach Identität
  auto glyphen = Befehl(K::DrawGlyphRun);
  glyphen.Brush = rot;
  glyphen.GlyphRun = lauf;
  auto bildbefehl = Befehl(K::DrawImage);
  bildbefehl.Image = bild;
  // DrawImage makes this geometry itself, so the test has no pointer of its own to expect. Taking
  // the recorded one makes the comparison pass for this field; the corner points are checked
  // separately at the end.
  bildbefehl.Geometry = befehle[11].Geometry;
  // Maps the unit square onto the target: (0,0) goes to (1,2), and (1,1) to (30 + 1, 40 + 2) =
  // (31,42).
  bildbefehl.Transform = Matrix{30, 0, 0, 40, 1, 2};
  bildbefehl.Scaling = BitmapScalingMode::HighQuality;
  Vergleiche(*liste,
             {Geometrie(g, rot, nullptr), transform, durchsichtig, deckend, mischung, mit_maske, glyphen,
              Befehl(K::Pop), Befehl(K::Pop), Befehl(K::Pop), Befehl(K::Pop), bildbefehl, Befehl(K::Pop)});
  EXPECT_EQ(Punkte(*befehle[11].Geometry), (std::vector<Point>{{1, 2}, {31, 2}, {31, 42}, {1, 42}}));
}

TEST_F(DrawingContextTest, FormenWerdenGeometrien) {
  dc.DrawRectangle(nullptr, nullptr, Rect{0, 0, 5, 5});
  dc.DrawRoundedRectangle(nullptr, nullptr, Rect{0, 0, 5, 5}, 1, 1);
  dc.DrawEllipse(nullptr, nullptr, 0, 0, 1, 1);
  dc.DrawLine(nullptr, 0, 0, 1, 1);
  // Nothing to paint, so nothing is recorded. Close also leaves the context ready for the next
  // recording without an Open.
  EXPECT_EQ(dc.Close()->Count(), 0);

  // A negative width is kept and not turned round: the second corner lies at 10 - 4 = 6.
  dc.DrawRectangle(rot, nullptr, Rect{10, 10, -4, 2});
  // One radius of 0 is enough to make it a plain rectangle, even with 5 as the other.
  dc.DrawRoundedRectangle(rot, stift, Rect{0, 0, 40, 20}, 0, 5);
  dc.DrawRoundedRectangle(rot, stift, Rect{0, 0, 40, 20}, 50, 50);
  dc.DrawEllipse(nullptr, stift, 1, 2, 3, 4);
  dc.DrawLine(stift, 1, 2, 3, 4);
  const auto liste = dc.Close();
  const auto b = liste->Commands();
  ASSERT_EQ(b.size(), 5u);
  EXPECT_TRUE(b[0].Geometry->IstForm(GeometrieForm::Rechteck));
  EXPECT_EQ(Punkte(*b[0].Geometry), (std::vector<Point>{{10, 10}, {6, 10}, {6, 12}, {10, 12}}));
  EXPECT_TRUE(b[1].Geometry->IstForm(GeometrieForm::Rechteck));
  ASSERT_TRUE(b[2].Geometry->IstForm(GeometrieForm::RundesRechteck));
  EXPECT_EQ(b[2].Geometry->Points()[1], (Point{20, 0}));   // rx auf die halbe Breite
  EXPECT_EQ(b[2].Geometry->Points()[4], (Point{40, 10}));  // ry auf die halbe Höhe
  EXPECT_TRUE(b[3].Geometry->IstForm(GeometrieForm::Ellipse));
  EXPECT_EQ(b[3].Brush, nullptr);
  EXPECT_TRUE(b[4].Geometry->IstForm(GeometrieForm::Linie));
  EXPECT_EQ(b[4].Brush, nullptr);
  EXPECT_EQ(b[4].Pen, stift);
  for (const auto& befehl : b)
    EXPECT_FALSE(befehl.Geometry->Wiederverwendbar());
}

TEST_F(DrawingContextTest, FehlerUndWeggelasseneBilder) {
  // The geometry is checked before the shortcut for "nothing to paint": brush and pen are missing
  // here too, and still it is an error.
  ErwarteFehler([&] { dc.DrawGeometry(nullptr, nullptr, nullptr); }, "ArgumentNullFehler", "geometry");
  ErwarteFehler([&] { dc.DrawDrawing(nullptr); }, "ArgumentNullFehler", "drawing");
  // Both arguments are missing; the brush is reported first.
  ErwarteFehler([&] { dc.DrawGlyphRun(nullptr, nullptr); }, "ArgumentNullFehler", "brush");
  ErwarteFehler([&] { dc.DrawGlyphRun(rot, nullptr); }, "ArgumentNullFehler", "glyphRun");
  ErwarteFehler([&] { dc.DrawImage(nullptr, Rect{0, 0, 1, 1}, {}); }, "ArgumentNullFehler", "imageSource");
  ErwarteFehler(
      [&] {
        dc.DrawImage(bild, Rect{0, 0, 1, 1}, BitmapScalingMode(4));
      },
      "ArgumentBereichFehler", "scalingMode");
  ErwarteFehler([&] { dc.PushClip(std::shared_ptr<PathGeometry>()); }, "ArgumentNullFehler", "clip");
  ErwarteFehler([&] { dc.PushBlendMode(BlendMode(16)); }, "ArgumentBereichFehler", "mode");
  ErwarteFehler([&] { dc.PushOpacityMask(nullptr); }, "ArgumentNullFehler", "mask");
  ErwarteFehler([&] { dc.PushOpacityMask(std::make_shared<OpacityMask>()); }, "ArgumentNullFehler",
                "mask.Drawing");
  ErwarteFehler([&] { dc.Pop(); }, "UngueltigeOperationFehler", "Pop ohne vorheriges Push.");
  ErwarteFehler([&] { dc.Open(nullptr); }, "ArgumentNullFehler", "reusable");
  // Close runs first, as the argument, and succeeds only if the refused pushes above have not
  // raised the depth; otherwise its own error would arrive here instead. The fresh list it returns
  // is then what Open rejects.
  ErwarteFehler([&] { dc.Open(dc.Close()); }, "ArgumentFehler",
                "Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar.");

  // Empty, negative, NaN and infinite targets are dropped without an error, unlike the null image
  // above. DrawRectangle in contrast accepts a negative width.
  for (const Rect& r : {Rect{0, 0, 0, 1}, Rect{0, 0, 1, -1}, Rect{kNaN, 0, 1, 1}, Rect{0, kUnendlich, 1, 1},
                        Rect{0, 0, kUnendlich, 1}, Rect{0, 0, 1, kNaN}})
    dc.DrawImage(bild, r, BitmapScalingMode::Linear);
  EXPECT_EQ(dc.Close()->Count(), 0);
}

TEST_F(DrawingContextTest, PushUndPopBleibenAusgeglichen) {
  dc.PushClip(Rect{0, 0, 1, 1});
  dc.PushOpacity(0.5);
  // The failed Close must change nothing: the two pops after it still find their pushes, and the
  // list ends with 2 + 2 = 4 commands.
  ErwarteFehler([&] { dc.Close(); }, "UngueltigeOperationFehler", "2 Push ohne passendes Pop.");
  // Die Aufnahme bleibt offen: Open verweigert, Pop und Close gelingen danach.
  ErwarteFehler([&] { dc.Open(DrawingList::CreateReusable()); }, "UngueltigeOperationFehler",
                "Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
  dc.Pop();
  dc.Pop();
  const auto liste = dc.Close();
  EXPECT_EQ(liste->Count(), 4);
  EXPECT_EQ(dc.Tiefe(), 0);
  // Here the depth is 0, but a command has been recorded. That alone counts as a running recording
  // and keeps Open out.
  dc.DrawLine(stift, 0, 0, 1, 1);
  ErwarteFehler([&] { dc.Open(DrawingList::CreateReusable()); }, "UngueltigeOperationFehler",
                "Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
  dc.Close();
}

TEST_F(DrawingContextTest, SpiegelungUndBilder) {
  // Maps x to 100 - x. What makes it a mirror is the negative determinant, -1 * 1; the scaling by
  // 2 pushed next does not change the sign.
  const Matrix spiegel{-1, 0, 0, 1, 100, 0};
  EXPECT_FALSE(dc.IstGespiegelt());
  dc.PushTransform(spiegel);
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.PushTransform(Matrix::CreateScale(2, 2));
  EXPECT_TRUE(dc.IstGespiegelt());
  dc.PushTransform(spiegel);
  EXPECT_FALSE(dc.IstGespiegelt());  // zwei heben sich auf
  dc.Pop();
  EXPECT_TRUE(dc.IstGespiegelt());
  // The ground counts as one more mirror: with the one still on the stack that makes two, which
  // cancel out.
  dc.SetzeGrundGespiegelt(true);
  EXPECT_FALSE(dc.IstGespiegelt());
  dc.SetzeGrundGespiegelt(false);

  // Under a mirror DrawImage records three commands instead of one. Three pushes and a pop come
  // before it, so they stand at 4 to 6; the two pops follow at 7 and 8, the second image takes 9
  // to 11.
  dc.DrawImage(bild, Rect{10, 20, 30, 40}, BitmapScalingMode::NearestNeighbor);
  dc.Pop();
  dc.Pop();
  EXPECT_FALSE(dc.IstGespiegelt());
  dc.SetzeGrundGespiegelt(true);
  dc.DrawImage(bild, Rect{0, 0, 1, 1}, BitmapScalingMode::Unspecified);
  const auto liste = dc.Close();
  // Close resets the mirrored ground, so it has to be set again for each recording that needs it.
  EXPECT_FALSE(dc.GrundGespiegelt());
  const auto b = liste->Commands();
  ASSERT_EQ(b.size(), 12u);
  // Klappen, Bild, Pop: die Klappung bildet das Zielrechteck auf sich selbst ab.
  EXPECT_EQ(b[4].Kind, K::PushTransform);
  // The offset is twice the left edge plus the width, 2 * 10 + 30 = 50. So x becomes 50 - x and
  // the edges 10 and 40 change places.
  EXPECT_EQ(b[4].Transform, (Matrix{-1, 0, 0, 1, 50, 0}));
  EXPECT_EQ(b[4].Transform.Transform(10, 20), (Point{40, 20}));
  EXPECT_EQ(b[4].Transform.Transform(40, 60), (Point{10, 60}));
  EXPECT_EQ(b[5].Kind, K::DrawImage);
  EXPECT_EQ(b[6].Kind, K::Pop);
  EXPECT_EQ(b[9].Kind, K::PushTransform);
  // The same sum for the second target, 2 * 0 + 1 = 1. The stack is empty there, so the flip comes
  // from the ground alone.
  EXPECT_EQ(b[9].Transform, (Matrix{-1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(b[10].Kind, K::DrawImage);
  EXPECT_EQ(b[11].Kind, K::Pop);
}

// Ein Kontext, der abwechselnd eine grosse und eine kleine Liste aufnimmt (wie ein Fenster seine
// Elemente): jede nimmt in ihrem eigenen Feld auf, die grosse wächst also nicht jedes Bild neu.
TEST_F(DrawingContextTest, ListenNehmenInIhremEigenenFeldAuf) {
  const auto gross = DrawingList::CreateReusable();
  const auto klein = DrawingList::CreateReusable();
  const auto zeichne = [&](const std::shared_ptr<DrawingList>& liste, int n) {
    dc.Open(liste);
    for (int i = 0; i < n; ++i)
      dc.DrawRectangle(rot, nullptr, Rect{double(i), 0, 1, 1});
    dc.Close();
  };
  zeichne(gross, 300);
  zeichne(klein, 2);
  // Taken after both lists have been recorded once. If the context passed its storage on from list
  // to list, the small recording in between would move this address.
  const DrawingCommand* feld = gross->Commands().data();
  for (int bild = 0; bild < 3; ++bild) {
    zeichne(gross, 300);
    zeichne(klein, 2);
    EXPECT_EQ(gross->Commands().data(), feld) << bild;
    EXPECT_EQ(gross->Count(), 300);
    EXPECT_EQ(klein->Count(), 2);
    EXPECT_EQ(klein->Commands()[1].Geometry->Bounds().X, 1);
  }
  // Während einer Aufnahme ist die Liste leer; eine frische Aufnahme danach bleibt unberührt.
  dc.Open(gross);
  // Open empties the list at once, not only at Close; a reader in the middle of a recording finds
  // no commands.
  EXPECT_EQ(gross->Count(), 0);
  dc.Close();
  dc.DrawRectangle(rot, nullptr, Rect{5, 5, 1, 1});
  const auto frisch = dc.Close();
  // Recording into gross again must not reach the fresh list, although both came from the same
  // context.
  zeichne(gross, 10);
  ASSERT_EQ(frisch->Count(), 1);
  EXPECT_EQ(frisch->Commands()[0].Geometry->Bounds().X, 5);
}

TEST_F(DrawingContextTest, WiederverwendbareListeBehaeltIhreGeometrien) {
  const auto liste = DrawingList::CreateReusable();
  const auto zeichne = [&](double x) {
    dc.Open(liste);
    dc.DrawRectangle(rot, nullptr, Rect{x, 0, 1, 1});
    dc.DrawEllipse(rot, nullptr, x, 0, 1, 1);
    dc.PushClip(Rect{x, x, 2, 2});
    dc.DrawImage(bild, Rect{x, 0, 3, 3}, BitmapScalingMode::Linear);
    dc.Pop();
    return dc.Close();
  };
  EXPECT_EQ(zeichne(1), liste);
  // Copies the commands, but their shared pointers still lead to the geometries of the list.
  // Whoever keeps commands of a reusable list sees them change with the next recording, as the
  // check on erste[0] below shows.
  const std::vector<DrawingCommand> erste(liste->Commands().begin(), liste->Commands().end());
  EXPECT_EQ(zeichne(7), liste);
  ASSERT_EQ(liste->Count(), 5);
  // Covers the Pop at index 4 too, where both geometries are null.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(liste->Commands()[i].Geometry, erste[std::size_t(i)].Geometry) << i;
  // Die Befehle der ersten Aufnahme zeigen die Koordinaten der zweiten.
  EXPECT_EQ(erste[0].Geometry->Points()[0], (Point{7, 0}));
  EXPECT_TRUE(erste[0].Geometry->Wiederverwendbar());
  // Rectangle, ellipse, clip and image need one geometry each; the Pop needs none. The second
  // recording added no further ones.
  EXPECT_EQ(liste->Poolgroesse(), 4u);

  // Andere Formfolge: nur die Stellen mit anderer Form werden ersetzt.
  dc.Open(liste);
  // Place 0 is a rectangle again and keeps its object. Place 1 held an ellipse and now needs a
  // line, so it gets another object.
  dc.DrawRectangle(rot, nullptr, Rect{0, 0, 1, 1});
  dc.DrawLine(stift, 0, 0, 1, 1);
  dc.Close();
  EXPECT_EQ(liste->Count(), 2);
  EXPECT_EQ(liste->Commands()[0].Geometry, erste[0].Geometry);
  EXPECT_NE(liste->Commands()[1].Geometry, erste[1].Geometry);
  EXPECT_TRUE(liste->Commands()[1].Geometry->IstForm(GeometrieForm::Linie));

  dc.Open(liste);
  ErwarteFehler([&] { dc.DrawDrawing(liste); }, "ArgumentFehler",
                "Eine Liste kann nicht in sich selbst gezeichnet werden.");
  // Auch nicht als eigene Maske: der Abspieler liefe sonst im Kreis.
  ErwarteFehler(
      [&] {
        dc.PushOpacityMask(std::make_shared<OpacityMask>(OpacityMask{liste, OpacityMaskKind::Alpha}));
      },
      "ArgumentFehler", "mask.Drawing");
  // The refused mask must not count as a push, or the Close below would fail for want of a Pop.
  EXPECT_EQ(dc.Tiefe(), 0);
  dc.Close();
}

TEST_F(DrawingContextTest, FrischeListeLoestSichVonPuffern) {
  // A geometry that can be rewritten in place: the shape is set first, then Fertig ends the
  // change. The same pair of calls overwrites it further down.
  const auto puffer = PathGeometry::EigenerPuffer(false, 1, FillRule::EvenOdd);
  puffer->SetzeRechteck(0, 0, 0, 5, 5);
  puffer->Fertig();
  // Same colour twice, but farbe is created as reusable and can be altered by SetzeFarbe, while
  // fest cannot. This separates copying by need from copying in general.
  const auto farbe = std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3}, true);
  const auto fest = std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3});
  dc.DrawGeometry(farbe, stift, puffer);
  dc.DrawGeometry(fest, nullptr, puffer);
  const auto liste = dc.Close();
  // Changes the sources after Close. The list has to go on showing the old rectangle and the old
  // colour, so it must hold copies.
  puffer->SetzeRechteck(0, 9, 9, 10, 10);
  puffer->Fertig();
  farbe->SetzeFarbe(Color{0, 0, 0, 0});
  const auto b = liste->Commands();
  EXPECT_NE(b[0].Geometry, puffer);
  EXPECT_FALSE(b[0].Geometry->Wiederverwendbar());
  EXPECT_EQ(b[0].Geometry->Points()[0], (Point{0, 0}));
  const auto* kopie = dynamic_cast<const SolidColorBrush*>(b[0].Brush.get());
  ASSERT_NE(kopie, nullptr);
  EXPECT_NE(b[0].Brush, farbe);
  EXPECT_FALSE(kopie->Wiederverwendbar());
  EXPECT_EQ(kopie->Color(), (Color{255, 1, 2, 3}));
  // The pen is not reusable and stays the same object.
  EXPECT_EQ(b[0].Pen, stift);
  EXPECT_EQ(b[1].Brush, fest);  // nur wiederverwendbare werden kopiert

  // Eine frische Liste in zwei Aufnahmen geteilt: dieselben Geometrien.
  dc.DrawDrawing(liste);
  const auto a1 = dc.Close();
  dc.DrawDrawing(liste);
  // The empty list adds no command, so a2 holds just the 2 from liste.
  dc.DrawDrawing(DrawingList::Empty());
  const auto a2 = dc.Close();
  ASSERT_EQ(a2->Count(), 2);
  // Commands of a fresh list can be shared without copying, since their geometries no longer
  // change.
  EXPECT_EQ(a1->Commands()[0].Geometry, a2->Commands()[0].Geometry);
  EXPECT_EQ(a1->Commands()[0].Geometry, b[0].Geometry);
}

TEST(DrawingList, UebernimmErsetztDieBefehle) {
  const auto liste = DrawingList::CreateReusable();
  std::vector<DrawingCommand> drei(3), eins(1);
  // Marks the third command, so that the step back from one command to three shows whether its
  // contents are really written again and not just the count.
  drei[2].Opacity = 0.25;
  liste->Uebernimm(drei);
  EXPECT_EQ(liste->Count(), 3);
  EXPECT_EQ(liste->Commands()[2].Opacity, 0.25);
  liste->Uebernimm(eins);
  EXPECT_EQ(liste->Count(), 1);
  liste->Uebernimm(drei);
  EXPECT_EQ(liste->Commands()[2].Opacity, 0.25);
  EXPECT_EQ(DrawingList::Empty()->Count(), 0);
  EXPECT_FALSE(DrawingList::Empty()->Wiederverwendbar());
  // The empty list is not reusable and refuses both ways of writing to it.
  EXPECT_THROW(DrawingList::Empty()->Uebernimm(drei), base::UngueltigeOperationFehler);
  EXPECT_THROW(DrawingList::Empty()->EigeneGeometrie(GeometrieForm::Linie), base::UngueltigeOperationFehler);
}

// Eine wiederverwendete Liste wird an Ort und Stelle neu beschrieben und lässt gleiche Befehle
// stehen. Gerade Form: dieselbe Aufnahme mit einem neuen Kontext in eine neue Liste, die jeden Befehl
// kopiert. Verglichen wird bis aufs Bit (−0, NaN-Muster, Grenzen) und auf den Besitzer jedes Objekts
// (ein Zeiger mit fremdem Besitzer, Masken mit gleichem Inhalt); danach halten die Objekte genau so
// viele Verweise, wie die lebenden Befehle zählen.
TEST(DrawingContextWiederaufnahme, GleichtDerAufnahmeInEineNeueListe) {
  namespace zw = zufallswahl;
  // Ordinary comparison of doubles is no use here: it calls 0.0 and -0.0 equal and a NaN unequal
  // to itself.
  const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
  // Two quiet NaNs that differ in their last bits, so keeping the wrong one can be noticed.
  const double nanA = std::bit_cast<double>(0x7FF8000000000001ULL);
  const double nanB = std::bit_cast<double>(0x7FF8000000000002ULL);

  const std::vector<std::shared_ptr<PathGeometry>> geometrien = {PathGeometry::Rectangle(0, 0, 4, 4),
                                                                 PathGeometry::Ellipse(3, 3, 2, 1),
                                                                 PathGeometry::Linie(0, 0, 5, 1)};
  const auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
  const auto gruen = std::make_shared<SolidColorBrush>(Color{255, 0, 255, 0});
  const auto stift = std::make_shared<Pen>(rot, 1);
  // Derselbe Zeiger wie rot, aber im Besitz des Stifts.
  const std::shared_ptr<Brush> fremdesRot(stift, rot.get());
  // rot and fremdesRot compare equal with ==, which looks at the pointer alone. If the recording
  // left a command standing on that ground, it would keep the wrong object alive.
  const std::vector<std::shared_ptr<Brush>> pinsel = {nullptr, rot, gruen, fremdesRot};
  const std::vector<std::shared_ptr<Pen>> stifte = {nullptr, stift, std::make_shared<Pen>(gruen, 2.5)};
  const auto bild = std::make_shared<BitmapSource>(2, 2, std::vector<std::uint32_t>(4, 0xFF0000FFu), 96, 96);
  const std::vector<std::shared_ptr<ImageSource>> bilder = {nullptr, bild};
  // The two masks made from this list are separate objects with equal contents. A comparison by
  // content would not tell them apart, the check of the owners does.
  const auto maskenbild = DrawingList::CreateReusable();
  const std::vector<std::shared_ptr<OpacityMask>> masken = {
      nullptr, std::make_shared<OpacityMask>(OpacityMask{maskenbild}),
      std::make_shared<OpacityMask>(OpacityMask{maskenbild})};
  const std::vector<Matrix> matrizen = {Matrix::Identity(),          Matrix{1, 0, 0, 1, 2, 3},
                                        Matrix{1, 0, 0, 1, -0.0, 3}, Matrix{1, 0, 0, 1, nanA, 0},
                                        Matrix{1, 0, 0, 1, nanB, 0}, Matrix{-1, 0, 0, 1, 8, 0}};
  const std::vector<double> deckkraefte = {1, 0.5, 0.0, -0.0, nanA, nanB};
  const std::vector<Rect> grenzen = {DrawingCommand{}.Grenzen, Rect{0, 0, 1, 1}, Rect{-0.0, 0, 1, 1},
                                     Rect{nanB, 0, 0, 0}};

  // Alle Objekte, deren Verweise gezählt werden; Besitzer gleich, Zeiger gleich.
  std::vector<std::shared_ptr<const void>> objekte;
  for (const auto& g : geometrien)
    objekte.push_back(g);
  objekte.insert(objekte.end(), {rot, gruen, stift, stifte[2], bild, masken[1], masken[2]});
  // References that exist before any command refers to the objects, including those from the
  // tables above, from the pens to their brushes and from fremdesRot to stift.
  std::vector<long> grundstock;
  for (const auto& o : objekte)
    grundstock.push_back(o.use_count());

  base::Zufallsfolge z(0x5EE7'A0F7'2026ULL);
  // The fields need not fit together, for example a Pop may carry a brush. Such commands reach the
  // sources through Uebernimm, not through the drawing methods, and so try out combinations that
  // no drawing call would produce.
  const auto zufallsbefehl = [&] {
    DrawingCommand b;
    b.Kind = DrawingCommandKind(zw::Wahl(z, 9));
    // One draw in four leaves the geometry empty.
    b.Geometry = zw::Wahl(z, 4) ? geometrien[std::size_t(zw::Wahl(z, 3))] : nullptr;
    b.Brush = pinsel[std::size_t(zw::Wahl(z, 4))];
    b.Pen = stifte[std::size_t(zw::Wahl(z, 3))];
    b.Transform = matrizen[std::size_t(zw::Wahl(z, int(matrizen.size())))];
    b.Opacity = deckkraefte[std::size_t(zw::Wahl(z, int(deckkraefte.size())))];
    b.Image = bilder[std::size_t(zw::Wahl(z, 2))];
    b.Scaling = BitmapScalingMode(zw::Wahl(z, 4));
    b.Blend = BlendMode(zw::Wahl(z, 3));
    b.Mask = masken[std::size_t(zw::Wahl(z, 3))];
    b.Grenzen = grenzen[std::size_t(zw::Wahl(z, int(grenzen.size())))];
    return b;
  };
  // Quellen für DrawDrawing, jede Runde teils neu befüllt (oft nur ein Feld anders als zuvor).
  std::vector<std::shared_ptr<DrawingList>> quellen;
  for (int i = 0; i < 4; ++i)
    quellen.push_back(DrawingList::CreateReusable());

  // A step holds indices into the tables, not objects, so the same program can be played into two
  // contexts. What a, b and c point to depends on art; for DrawGeometry they are brush, pen and
  // geometry.
  struct Schritt {
    // 0 DrawDrawing, 1 PushTransform, 2 PushOpacity, 3 Pop, 4 DrawGeometry, 5 PushBlendMode (nichts mit
    // den eigenen Geometrien einer Liste: die sind je Liste andere)
    int art;
    int a, b, c;
  };
  const auto spiele = [&](DrawingContext& kontext, const std::vector<Schritt>& programm) {
    for (const Schritt& s : programm)
      switch (s.art) {
        case 0:
          kontext.DrawDrawing(quellen[std::size_t(s.a)]);
          break;
        case 1:
          kontext.PushTransform(matrizen[std::size_t(s.a)]);
          break;
        case 2:
          kontext.PushOpacity(deckkraefte[std::size_t(s.a)]);
          break;
        case 3:
          kontext.Pop();
          break;
        case 4:
          kontext.DrawGeometry(pinsel[std::size_t(s.a)], stifte[std::size_t(s.b)],
                               geometrien[std::size_t(s.c)]);
          break;
        default:
          kontext.PushBlendMode(BlendMode(s.a));
      }
  };
  // Same address and same owner. owner_before is false in both directions exactly when two
  // shared_ptr share their ownership, or both are empty; rot and fremdesRot pass the first part
  // and fail here.
  const auto selberBesitz = [](const auto& x, const auto& y) {
    return x.get() == y.get() && !x.owner_before(y) && !y.owner_before(x);
  };

  // Both live through all 400 rounds, so each recording into ziel meets the commands of the round
  // before. The counterpart inside the loop is made anew every time.
  DrawingContext kontext;
  const auto ziel = DrawingList::CreateReusable();
  std::vector<Schritt> programm;
  int gleichGeblieben = 0, geaendert = 0;
  for (int runde = 0; runde < 400; ++runde) {
    SCOPED_TRACE(runde);
    for (auto& q : quellen)
      if (zw::Wahl(z, 3) == 0) {
        std::vector<DrawingCommand> neu(q->Commands().begin(), q->Commands().end());
        // Half of the changes touch one field of one command, which is the hard case: the command
        // at that place looks almost like the old one and must still be rewritten. An empty source
        // gets new commands instead.
        if (!neu.empty() && zw::Wahl(z, 2) == 0) {
          // Ein Feld eines Befehls neu.
          DrawingCommand& b = neu[std::size_t(zw::Wahl(z, int(neu.size())))];
          const DrawingCommand r = zufallsbefehl();
          switch (zw::Wahl(z, 6)) {
            case 0:
              b.Opacity = r.Opacity;
              break;
            case 1:
              b.Brush = r.Brush;
              break;
            case 2:
              b.Grenzen = r.Grenzen;
              break;
            case 3:
              b.Mask = r.Mask;
              break;
            case 4:
              b.Transform = r.Transform;
              break;
            default:
              b.Kind = r.Kind;
          }
        } else {
          // 0 to 6 commands, so a source can also shrink or become empty.
          neu.resize(std::size_t(zw::Wahl(z, 7)));
          for (auto& b : neu)
            b = zufallsbefehl();
        }
        // neu ends with this block, and its references with it. Otherwise the count at the end of
        // the round would come out too high.
        q->Uebernimm(neu);
      }
    // Meist dasselbe Programm wie zuvor, sonst ein neues, kürzeres oder längeres.
    if (programm.empty() || zw::Wahl(z, 3) == 0) {
      programm.clear();
      int offen = 0;
      const int laenge = zw::Wahl(z, 14);
      for (int i = 0; i < laenge; ++i) {
        // A Pop without an open Push would throw, so it is turned into a DrawDrawing before the
        // indices are drawn.
        Schritt s{zw::Wahl(z, 6), 0, 0, 0};
        if (s.art == 3 && offen == 0)
          s.art = 0;
        switch (s.art) {
          case 0:
            s.a = zw::Wahl(z, 4);
            break;
          case 1:
            s.a = zw::Wahl(z, int(matrizen.size()));
            ++offen;
            break;
          case 2:
            s.a = zw::Wahl(z, int(deckkraefte.size()));
            ++offen;
            break;
          case 3:
            --offen;
            break;
          case 4:
            s.a = zw::Wahl(z, 4);
            s.b = zw::Wahl(z, 3);
            s.c = zw::Wahl(z, 3);
            break;
          default:
            s.a = zw::Wahl(z, 3);
            ++offen;
        }
        programm.push_back(s);
      }
      // Closes what is still open, since Close refuses unbalanced pushes. A program can therefore
      // be longer than laenge.
      for (; offen > 0; --offen)
        programm.push_back({3, 0, 0, 0});
    }
    // Must be copied before Open, which empties ziel.
    std::vector<DrawingCommand> vorher(ziel->Commands().begin(), ziel->Commands().end());

    kontext.Open(ziel);
    spiele(kontext, programm);
    ASSERT_EQ(kontext.Close(), ziel);

    {
      // The straight way, played from the same sources. The block around it makes context and list
      // disappear before the references are counted.
      DrawingContext gerade;
      const auto neu = DrawingList::CreateReusable();
      gerade.Open(neu);
      spiele(gerade, programm);
      (void)gerade.Close();
      const auto e = neu->Commands();
      const auto w = ziel->Commands();
      ASSERT_EQ(w.size(), e.size());
      for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w[i].Kind, e[i].Kind);
        EXPECT_TRUE(selberBesitz(w[i].Geometry, e[i].Geometry));
        EXPECT_TRUE(selberBesitz(w[i].Brush, e[i].Brush));
        EXPECT_TRUE(selberBesitz(w[i].Pen, e[i].Pen));
        EXPECT_TRUE(selberBesitz(w[i].GlyphRun, e[i].GlyphRun));
        EXPECT_TRUE(selberBesitz(w[i].Image, e[i].Image));
        EXPECT_TRUE(selberBesitz(w[i].Mask, e[i].Mask));
        // Compares bytes, so a -0.0 or a different NaN pattern in the matrix counts as a
        // difference.
        EXPECT_EQ(std::memcmp(&w[i].Transform, &e[i].Transform, sizeof(Matrix)), 0);
        EXPECT_EQ(bits(w[i].Opacity), bits(e[i].Opacity));
        EXPECT_EQ(w[i].Scaling, e[i].Scaling);
        EXPECT_EQ(w[i].Blend, e[i].Blend);
        EXPECT_EQ(std::memcmp(&w[i].Grenzen, &e[i].Grenzen, sizeof(Rect)), 0);
        // For the statistics only: tells whether the command at this place equals that of the
        // round before, which is when it may be left standing. Places beyond the old length count
        // as changed.
        const bool gleich = i < vorher.size() && vorher[i] == e[i];
        ++(gleich ? gleichGeblieben : geaendert);
      }
    }
    // Gives back the references held by the copies; with them the expected numbers below would not
    // hold.
    vorher.clear();

    // Die Verweise: der Grundstock und je einer für jedes Vorkommen in einem lebenden Befehl.
    for (std::size_t k = 0; k < objekte.size(); ++k) {
      // Counts by owner, not by address, so a brush field with fremdesRot is booked to stift. Too
      // high a use_count would mean that a dropped command or the context still holds an object;
      // too low, that a command stands without its own reference.
      long erwartet = grundstock[k];
      const auto zaehle = [&](const std::shared_ptr<DrawingList>& liste) {
        for (const DrawingCommand& b : liste->Commands())
          for (const std::shared_ptr<const void>& feld :
               {std::shared_ptr<const void>(b.Geometry), std::shared_ptr<const void>(b.Brush),
                std::shared_ptr<const void>(b.Pen), std::shared_ptr<const void>(b.Image),
                std::shared_ptr<const void>(b.Mask)})
            if (feld && !feld.owner_before(objekte[k]) && !objekte[k].owner_before(feld))
              ++erwartet;
      };
      zaehle(ziel);
      for (const auto& q : quellen)
        zaehle(q);
      // Die Kopien der Felder beim Zählen sind hier schon wieder los.
      EXPECT_EQ(objekte[k].use_count(), erwartet) << "Objekt " << k;
    }
  }
  // Beide Wege sind oft genug gegangen: stehende und neu geschriebene Befehle.
  EXPECT_GT(gleichGeblieben, 1000);
  // Guards against a run in which one of the two ways hardly occurs and the comparison proves
  // little.
  EXPECT_GT(geaendert, 1000);
}

}  // namespace
}  // namespace velmor::graphics
