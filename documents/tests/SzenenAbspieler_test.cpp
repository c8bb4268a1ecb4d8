/*
 * Builds lists of scene commands, plays them with SzenenAbspieler::Spiele and checks the display
 * list that comes out: kind, order and style of its elements, and the texts it collects for
 * commands it cannot show. Small helpers build commands and print a list as text, so that most
 * tests compare strings. State such as matrix, colours or open clips is not visible in the list by
 * itself; the tests draw something afterwards and look at the style it received. Wrong operands
 * are tried systematically for a table of commands, and a last test plays a recorded scene twice.
 */
#include "documents/SzenenAbspieler.h"

#include "base/Fehler.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmor::documents {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
using fonts::StandardFont;

// The type of a literal decides which kind of operand is stored, and the player checks kinds
// strictly. Numbers are therefore written as 1.0 and layer numbers as std::int64_t; a plain 1
// would be a different operand.
SzenenBefehl C(std::string name, std::vector<Operand> operanden = {}) {
  return {std::move(name), std::make_shared<const std::vector<Operand>>(std::move(operanden))};
}

// The scene lives just for this call, while the tests read the list afterwards, so the list has to
// stand without the scene.
Anzeigeliste Spiele(std::vector<SzenenBefehl> befehle) {
  Seitenszene szene;
  szene.Befehle = std::move(befehle);
  szene.Breite = 100;
  szene.Hoehe = 200;
  return SzenenAbspieler::Spiele(&szene);
}

// Joins texts and counts in the order of the map. An empty string means there was no finding.
std::string Funde(const Anzeigeliste& l) {
  std::string t;
  for (const auto& [text, n] : l.Funde)
    t += text + "=" + std::to_string(n) + ";";
  return t;
}

std::string Text(const Anzeigeliste& l) {
  std::string t;
  for (const auto& e : l.Elemente)
    t += e->Druckform() + "\n";
  return t;
}

// Folge und Art jedes Elements, knapp.
std::string Kurz(const Anzeigeliste& l) {
  // The position in this array is the numeric value of the element's kind. A new or moved enum
  // value needs the same change here, since the index is not checked.
  static const char* kArten[] = {"Form", "Clip", "Ende", "Text", "Bild", "Svg", "Verlauf"};
  std::string t;
  for (const auto& e : l.Elemente)
    t += std::string(kArten[static_cast<int>(e->Sorte())]) + std::to_string(e->Folge) + " ";
  return t;
}

template <class T>
const T& Als(const std::shared_ptr<const AnzeigeElement>& e) {
  // Casting to a reference throws std::bad_cast if the element is of another kind, so a wrong kind
  // fails the test instead of giving a null pointer.
  return dynamic_cast<const T&>(*e);
}

// Four bytes of value 7 are no readable picture; the tests that use them check that the data is
// handed on as it came.
const Bytebereich kBytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(4, 7));

// Spreads the stops evenly from 0 to 1 and switches all colour components between 0 and 1: three
// stops lie at 0, 0.5 and 1 with the values 0, 1, 0. At least two stops are needed, as one would
// divide by zero. The two flags extend the gradient before its start but not past its end.
std::shared_ptr<const Verlauf> Achse(const std::shared_ptr<const Farbraum>& raum, int stopps) {
  std::vector<std::shared_ptr<const ColorStop>> s;
  for (int i = 0; i < stopps; ++i)
    s.push_back(std::make_shared<const ColorStop>(
        i / double(stopps - 1), std::vector<double>(raum->Komponenten(), i % 2 ? 1.0 : 0.0)));
  return Verlauf::Achse(raum, s, true, false, 0, 0, 10, 0);
}

TEST(SzenenAbspieler, PfadeClipsUndGruppen) {
  struct Fall {
    std::vector<SzenenBefehl> befehle;
    // Kind and number of each element as printed by Kurz. The number is the order of playing, the
    // position in the string the order of painting; they differ once layers are involved.
    std::string kurz;
  };
  // The first four cases need no layers. A FillPath uses up the path, so a second one draws
  // nothing. Restore closes the clips opened since the matching Save, and also those of the base
  // state when there was no Save. Clips still open at the end are closed there: two clips give
  // Ende2 and Ende3. ClipPath counts as a clip even without a path.
  const Fall faelle[] = {
      {{C("MoveTo", {0.0, 0.0}), C("LineTo", {10.0, 0.0}), C("FillPath"), C("FillPath")}, "Form0 "},
      {{C("Save"), C("ClipRectangle", {0.0, 0.0, 10.0, 10.0}), C("Restore")}, "Clip0 Ende1 "},
      {{C("Save"), C("ClipPath"), C("Save"), C("ClipRectangle", {0.0, 0.0, 1.0, 1.0})},
       "Clip0 Clip1 Ende2 Ende3 "},
      {{C("ClipRectangle", {0.0, 0.0, 1.0, 1.0}), C("Restore"), C("ClipPath")}, "Clip0 Ende1 Clip2 Ende3 "},
      {{C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("MarkUnderlayStart"), C("DrawLine", {0.0, 0.0, 1.0, 1.0}),
        C("EbeneBeginn", {true, std::int64_t{5}}), C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("EbeneEnde"),
        C("EbeneBeginn", {true, std::int64_t{1}}), C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("EbeneEnde"),
        C("DrawLine", {0.0, 0.0, 1.0, 1.0})},
       "Form0 Form3 Form2 Form1 Form4 "},
      {{C("EbeneBeginn", {false, std::int64_t{0}}), C("ClipRectangle", {0.0, 0.0, 1.0, 1.0}),
        C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("Restore"), C("DrawLine", {0.0, 0.0, 1.0, 1.0})},
       "Clip0 Form1 Ende2 Form3 "},
      {{C("EbeneBeginn", {false, std::int64_t{2}}), C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("EbeneEnde"),
        C("EbeneBeginn", {false, std::int64_t{2}}), C("DrawLine", {0.0, 0.0, 1.0, 1.0}),
        C("DrawLine", {0.0, 0.0, 1.0, 1.0})},
       "Form0 Form1 Form2 "},
      // Ein Restore in einer Ebene schliesst keinen Clip ausserhalb, ein offenes Save endet mit der Ebene.
      {{C("MarkUnderlayStart"), C("ClipRectangle", {0.0, 0.0, 1.0, 1.0}),
        C("EbeneBeginn", {true, std::int64_t{1}}), C("Restore"), C("Restore"),
        C("DrawLine", {0.0, 0.0, 1.0, 1.0}), C("EbeneEnde")},
       "Form1 Clip0 Ende2 "},
      {{C("ClipPath"), C("EbeneBeginn", {false, std::int64_t{0}}), C("Save"),
        C("ClipRectangle", {0.0, 0.0, 1.0, 1.0}), C("EbeneEnde"), C("Restore"),
        C("DrawLine", {0.0, 0.0, 1.0, 1.0})},
       "Clip0 Ende3 Form4 Clip1 Ende2 "},
  };
  // In the layer cases, true puts a layer at the underlay mark, lower numbers first: Form3 from
  // layer 1 comes before Form2 from layer 5, and both before Form1, which was drawn after the
  // mark. With false a layer follows the base content, as Clip1 and Ende2 do in the last case.
  // Layers with the same number keep their order.
  for (const auto& f : faelle) {
    const auto liste = Spiele(f.befehle);
    EXPECT_EQ(Kurz(liste), f.kurz) << Text(liste);
  }
  const auto form = Spiele(faelle[0].befehle);
  const auto& pfad = Als<AnzeigeForm>(form.Elemente[0]);
  // MoveTo and LineTo are the two segments; the fill command itself is not part of the path.
  EXPECT_EQ(pfad.Pfad->size(), 2u);
  EXPECT_TRUE(pfad.Fuellen);
  EXPECT_FALSE(pfad.Konturieren);
  EXPECT_EQ(form.Breite, 100);
  EXPECT_EQ(form.Hoehe, 200);
  EXPECT_THROW(SzenenAbspieler::Spiele(nullptr), base::ArgumentNullFehler);
}

TEST(SzenenAbspieler, Zustand) {
  // Appends a line to the commands and returns the style it received, which makes the current
  // state visible. The commands must not leave a clip open, because its end would then be the last
  // element instead of the line.
  auto stil = [](std::vector<SzenenBefehl> befehle) {
    befehle.push_back(C("DrawLine", {0.0, 0.0, 1.0, 1.0}));
    const auto liste = Spiele(std::move(befehle));
    return liste.Elemente.back()->Stil;
  };
  // A Restore without a Save goes back to the initial state, so the scaling is gone.
  EXPECT_TRUE(stil({C("Scale", {2.0, 2.0}), C("Restore")}).Matrix.IstEinheit());
  // A later command acts inside the earlier one: the scaling does not touch the shift. The point
  // (1, 1) lands on (2 + 1, 3 + 2) = (3, 5).
  EXPECT_EQ(stil({C("Translate", {1.0, 2.0}), C("Scale", {2.0, 3.0})}).Matrix,
            (AnzeigeMatrix{2, 0, 0, 3, 1, 2}));
  // Mirroring across x = 5 maps x to 10 - x. The second flag is false, so y stays as it is and the
  // 7 has no effect.
  EXPECT_EQ(stil({C("MirrorAround", {true, false, 5.0, 7.0})}).Matrix, (AnzeigeMatrix{-1, 0, 0, 1, 10, 0}));
  struct Deck {
    double ein, aus;
  };
  // Finite values are clamped to 0 to 1, so -0.5 becomes 0. NaN and minus infinity count as no
  // usable value and give 1, full opacity; a plain clamp would turn minus infinity into 0.
  for (auto [ein, aus] : {Deck{2.5, 1}, {-0.5, 0}, {kNaN, 1}, {-kInf, 1}, {0.25, 0.25}})
    EXPECT_EQ(stil({C("SetOpacity", {ein})}).Deckkraft, aus) << ein;
  struct Misch {
    Operand ein;
    std::optional<std::string> aus;
  };
  // Screen is set first in each case, so an empty result shows that the second command removed it
  // and was not merely ignored. Names are compared with their case. An operand of the wrong type
  // resets the mode as well, which is why SetBlendMode does not appear in the table of strict
  // commands further down.
  const Misch mischungen[] = {{std::string("Multiply"), "Multiply"},
                              {std::string("multiply"), std::nullopt},
                              {std::string("Normal"), std::nullopt},
                              {1.0, std::nullopt},
                              {Operand(), std::nullopt},
                              {std::string("Luminosity"), "Luminosity"}};
  for (const auto& m : mischungen)
    EXPECT_EQ(stil({C("SetBlendMode", {std::string("Screen")}), C("SetBlendMode", {m.ein})}).Mischmodus,
              m.aus);
  // An empty pattern means a solid line and is stored as null, not as an empty list.
  EXPECT_EQ(stil({C("SetDashPattern", {Liste({}), 3.0})}).Strichelung, nullptr);
  const auto striche = Liste({1, 2});
  const auto gestrichelt = stil({C("SetDashPattern", {striche, 3.0})});
  EXPECT_EQ(*gestrichelt.Strichelung, *striche);
  EXPECT_NE(gestrichelt.Strichelung, striche);  // eine eigene Kopie
  EXPECT_EQ(gestrichelt.StrichPhase, 3);

  const auto farbig =
      stil({C("SetFillColor", {Liste({1, 0, 0})}),
            C("SetStrokeColor", {Farbraum::DeviceCMYK(), Liste({0, 0, 0, 1})}), C("SetLineWidth", {-3.0}),
            C("SetLineCap", {LineCap::Square}), C("SetLineJoin", {LineJoin::Bevel})});
  EXPECT_EQ(farbig.Fuellung, (AnzeigeFarbe{255, 0, 0}));
  EXPECT_EQ(farbig.Kontur, (AnzeigeFarbe{0, 0, 0}));
  // The negative width is passed on unchanged; the player does not correct it.
  EXPECT_EQ(farbig.Linienbreite, -3);
  EXPECT_EQ(farbig.Linienende, LineCap::Square);
  EXPECT_EQ(farbig.Linienstoss, LineJoin::Bevel);

  const auto verlauf = stil({C("SetFillShading", {Achse(Farbraum::DeviceRGB(), 2)})});
  ASSERT_TRUE(verlauf.FuellVerlauf);
  // Setting a plain colour clears the gradient, so that the two never compete for the fill.
  EXPECT_EQ(stil({C("SetFillShading", {Achse(Farbraum::DeviceRGB(), 2)}), C("SetFillColor", {Liste({0.5})})})
                .FuellVerlauf,
            nullptr);
}

TEST(SzenenAbspieler, Verlaeufe) {
  struct Fall {
    std::shared_ptr<const Farbraum> raum;
    int stopps;
    std::size_t halte;
  };
  // Two CMYK stops become nine, because the conversion to screen colours multiplies by the black
  // part and does not run in a straight line between them. RGB and grey stops are taken over one
  // to one.
  for (const auto& f :
       {Fall{Farbraum::DeviceCMYK(), 2, 9}, {Farbraum::DeviceRGB(), 3, 3}, {Farbraum::DeviceGray(), 2, 2}}) {
    const auto liste = Spiele({C("FillWithShading", {Achse(f.raum, f.stopps)})});
    ASSERT_EQ(liste.Elemente.size(), 1u);
    const auto& v = *Als<AnzeigeVerlaufsFlaeche>(liste.Elemente[0]).Verlauf;
    EXPECT_EQ(v.Halte->size(), f.halte);
    EXPECT_TRUE(v.ErweiterungAnfang);
    EXPECT_FALSE(v.ErweiterungEnde);
  }
  // Von Weiss (alle Komponenten 0) nach Schwarz (alle 1): in der Mitte (1 - 0.5)·(1 - 0.5) = 0.25.
  const auto cmyk = Spiele({C("FillWithShading", {Achse(Farbraum::DeviceCMYK(), 2)})});
  const auto& halte = *Als<AnzeigeVerlaufsFlaeche>(cmyk.Elemente[0]).Verlauf->Halte;
  // Nine stops make eight steps, so index 4 lies at 4 / 8 = 0.5. Its colour is 0.25 · 255 = 63.75,
  // rounded to 64; a straight blend from white to black would give about 128 there.
  EXPECT_EQ(halte[4].Position, 0.5);
  EXPECT_EQ(halte[0].Farbe, (AnzeigeFarbe{255, 255, 255}));
  EXPECT_EQ(halte[4].Farbe, (AnzeigeFarbe{64, 64, 64}));
  EXPECT_EQ(halte[8].Farbe, (AnzeigeFarbe{0, 0, 0}));

  // Fremde Arten von Farbraum und Verlauf zählen als Fund.
  struct Palette final : Farbraum {
    // Unknown kinds are reported by their Artname, so this text reappears in the expected finding.
    int Komponenten() const override { return 1; }
    bool IstPalette() const override { return true; }
    bool Gleich(const Farbraum& a) const override { return this == &a; }
    std::string Druckform() const override { return "Palette"; }
    std::string_view Artname() const override { return "Palette"; }
  };
  struct Fremd final : Verlauf {
    bool Gleich(const Verlauf& a) const override { return this == &a; }
    std::string Druckform() const override { return "Fremd"; }
    std::string_view Artname() const override { return "FremderVerlauf"; }
  };
  // The foreign gradient arrives once as a fill and once as a state, and both add to the same
  // text, hence the 2. Neither command leaves an element behind, so the list stays empty.
  const auto fremd = Spiele({C("SetFillColor", {std::make_shared<const Palette>(), Liste({1})}),
                             C("FillWithShading", {std::make_shared<const Fremd>()}),
                             C("SetFillShading", {std::make_shared<const Fremd>()})});
  EXPECT_EQ(
      Funde(fremd),
      "Farbraum 'Palette' als Schwarz gezeigt=1;Verlauf 'FremderVerlauf' wird noch nicht abgebildet=2;");
  EXPECT_TRUE(fremd.Elemente.empty());
}

TEST(SzenenAbspieler, Text) {
  auto stil = std::make_shared<TextStyle>(StandardFont::TimesBold, 10, Liste({0, 0, 1}), TextAlignment::Left,
                                          12, 0, nullptr, std::nullopt);
  stil->Rise = 3;
  stil->RenderMode = TextRenderMode::Stroke;
  // The first text is empty and yields neither an element nor a finding. Five commands therefore
  // give four elements, and the last one has the number 3.
  const auto liste = Spiele({
      C("DrawText", {std::string(""), 1.0, 2.0, StandardFont::Courier, 9.0, Operand()}),
      C("DrawText", {std::string("Ab"), 1.0, 2.0, std::string("Fira Sans"), 9.0, Operand()}),
      C("DrawText", {std::string("Ab"), 1.0, 2.0, StandardFont::Courier, 9.0, Liste({0.5})}),
      C("ZeichneWort", {std::string("Wort"), 5.0, 6.0, std::shared_ptr<const TextStyle>(stil)}),
      C("DrawText", {std::string("Ab"), 1.0, 2.0,
                     std::make_shared<const fonts::PhysicalFont>(
                         fonts::PhysicalFont::Standard(StandardFont::TimesItalic)),
                     9.0, 1.0}),
  });
  EXPECT_EQ(Funde(liste), "Katalogschrift nicht auflösbar, Ersatzschrift=1;");
  ASSERT_EQ(liste.Elemente.size(), 4u);
  const auto& ersatz = Als<AnzeigeText>(liste.Elemente[0]);
  // A font given by name cannot be resolved here, so Helvetica replaces it and the width is
  // measured with Helvetica too. This is the one finding of the test.
  EXPECT_EQ(ersatz.Standard, StandardFont::Helvetica);
  EXPECT_DOUBLE_EQ(ersatz.Breite, fonts::Standard14Fonts::Measure(StandardFont::Helvetica, u"Ab", 9));
  const auto& courier = Als<AnzeigeText>(liste.Elemente[1]);
  // Grey 0.5 is 127.5 of 255 and is rounded up to 128.
  EXPECT_EQ(courier.Farbe, (AnzeigeFarbe{128, 128, 128}));
  // Each Courier glyph is 600 thousandths wide: 2 · 600 · 9 / 1000 = 10.8.
  EXPECT_DOUBLE_EQ(courier.Breite, 2 * 600 * 9 / 1000.0);
  const auto& wort = Als<AnzeigeText>(liste.Elemente[2]);
  // The rise of the style is added to the y of the word: 6 + 3 = 9.
  EXPECT_EQ(wort.Grundlinie, 9);
  EXPECT_EQ(wort.Darstellung, TextRenderMode::Stroke);
  EXPECT_EQ(wort.Farbe, (AnzeigeFarbe{0, 0, 255}));
  EXPECT_EQ(wort.Standard, StandardFont::TimesBold);
  const auto& geladen = Als<AnzeigeText>(liste.Elemente[3]);
  EXPECT_EQ(geladen.Schrift, nullptr);  // eine Standardschrift ohne Datei
  EXPECT_EQ(geladen.Standard, StandardFont::TimesItalic);
  EXPECT_EQ(geladen.Folge, 3);
}

TEST(SzenenAbspieler, BilderUndSvg) {
  auto platz = ImagePlacement::Frame(1, 2, 3, 4);
  platz.Fit = ImageFit::Cover;
  // Nine commands give six elements. The links and the marked content are accepted without an
  // element and without a finding, and the surplus text on DrawSvgInFrame does no harm.
  const auto liste = Spiele({
      C("DrawImage", {kBytes, std::make_shared<const ImagePlacement>(platz)}),
      C("DrawImage", {kBytes, 1.0, 2.0, 3.0, 4.0}),
      C("DrawImageInFrame", {kBytes, 1.0, 2.0, 3.0, 4.0, ImageFit::FitWidth, ImageAnchor::TopLeft}),
      C("DrawSvgInFrame", {kBytes, 1.0, 2.0, 3.0, 4.0, std::string("übrig")}),
      C("Hervorhebung", {1.0, 2.0, 3.0, 4.0, Liste({1, 1, 0})}),
      C("DrawEllipse", {1.0, 2.0, 3.0, 4.0, false, true}),
      C("AddLink"),
      C("AddLink", {Operand()}),
      C("BeginMarkedContent", {1.0, std::string("x")}),
  });
  EXPECT_EQ(Funde(liste), "");
  ASSERT_EQ(liste.Elemente.size(), 6u);
  EXPECT_EQ(Als<AnzeigeBild>(liste.Elemente[0]).Platzierung, platz);
  // Four plain numbers name just the box, so the image is stretched to fill it.
  EXPECT_EQ(Als<AnzeigeBild>(liste.Elemente[1]).Platzierung.Fit, ImageFit::Stretch);
  EXPECT_EQ(Als<AnzeigeBild>(liste.Elemente[2]).Platzierung.Anchor, ImageAnchor::TopLeft);
  EXPECT_TRUE(Als<AnzeigeSvg>(liste.Elemente[3]).Einpassen);
  EXPECT_EQ(Als<AnzeigeSvg>(liste.Elemente[3]).Bytes, kBytes);
  // The colour of the highlight travels as the fill colour in the style, and the shape is filled.
  EXPECT_EQ(Als<AnzeigeForm>(liste.Elemente[4]).Stil.Fuellung, (AnzeigeFarbe{255, 255, 0}));
  EXPECT_TRUE(Als<AnzeigeForm>(liste.Elemente[4]).Fuellen);
  EXPECT_EQ(Als<AnzeigeForm>(liste.Elemente[5]).Art, AnzeigeFormArt::Ellipse);
}

// Jeder Befehl mit einem falschen Operanden oder einer falschen Anzahl zählt einen Fund und ändert nichts.
TEST(SzenenAbspieler, OperandenPassenGenau) {
  // Each entry is a call the player accepts; the wrong variants are derived from it below.
  // Commands with two forms, such as SetFillColor with and without a colour space, appear once for
  // each form.
  const std::vector<std::pair<std::string, std::vector<Operand>>> formen = {
      {"Save", {}},
      {"Restore", {}},
      {"ConcatMatrix", {1.0, 0.0, 0.0, 1.0, 2.0, 3.0}},
      {"Translate", {1.0, 2.0}},
      {"Scale", {2.0, 2.0}},
      {"Rotate", {30.0}},
      {"RotateAround", {30.0, 1.0, 1.0}},
      {"MirrorAround", {true, true, 1.0, 1.0}},
      {"SetLineWidth", {2.0}},
      {"SetLineCap", {LineCap::Round}},
      {"SetLineJoin", {LineJoin::Round}},
      {"SetDashPattern", {Liste({1}), 0.0}},
      {"SetOpacity", {0.5}},
      {"SetFillColor", {Liste({1, 0, 0})}},
      {"SetFillColor", {Farbraum::DeviceRGB(), Liste({1, 0, 0})}},
      {"SetStrokeColor", {Liste({1})}},
      {"SetFillShading", {Achse(Farbraum::DeviceRGB(), 2)}},
      {"ClearSoftMask", {}},
      {"MoveTo", {1.0, 2.0}},
      {"LineTo", {1.0, 2.0}},
      {"CurveTo", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
      {"ClosePath", {}},
      {"FillPath", {}},
      {"FillPathEvenOdd", {}},
      {"StrokePath", {}},
      {"FillThenStrokePath", {}},
      {"FillThenStrokePathEvenOdd", {}},
      {"ClipPath", {}},
      {"ClipPathEvenOdd", {}},
      {"ClipRectangle", {0.0, 0.0, 1.0, 1.0}},
      {"DrawLine", {0.0, 0.0, 1.0, 1.0}},
      {"DrawRectangle", {0.0, 0.0, 1.0, 1.0, true, false}},
      {"DrawEllipse", {0.0, 0.0, 1.0, 1.0, true, false}},
      {"Hervorhebung", {0.0, 0.0, 1.0, 1.0, Liste({1})}},
      {"DrawImage", {kBytes, std::make_shared<const ImagePlacement>(ImagePlacement::Frame(0, 0, 1, 1))}},
      {"DrawImage", {kBytes, 0.0, 0.0, 1.0, 1.0}},
      {"DrawImageInFrame", {kBytes, 0.0, 0.0, 1.0, 1.0, ImageFit::Cover, ImageAnchor::Center}},
      {"DrawSvg", {kBytes, 0.0, 0.0, 1.0, 1.0}},
      {"DrawSvgInFrame", {kBytes, 0.0, 0.0, 1.0, 1.0}},
      {"FillWithShading", {Achse(Farbraum::DeviceGray(), 2)}},
      {"DrawText", {std::string("Ab"), 1.0, 2.0, StandardFont::Courier, 9.0, Operand()}},
      {"ZeichneWort",
       {std::string("Ab"), 1.0, 2.0,
        std::make_shared<const TextStyle>(StandardFont::Courier, 9, nullptr, TextAlignment::Left, 9, 0,
                                          nullptr, std::nullopt)}},
      {"EbeneBeginn", {true, std::int64_t{1}}},
      {"MarkUnderlayStart", {}},
  };
  // Was an einer Stelle stattdessen steht: nie der erwartete Typ, oft ein naher.
  auto falsch = [](const Operand& o) -> Operand {
    // The cast goes to the variant beneath Operand, so that visit sees the stored type itself.
    return std::visit(
        [](const auto& w) -> Operand {
          using T = std::decay_t<decltype(w)>;
          // Numbers turn into a neighbouring number type and enum values into their integer. A
          // player that converted such values instead of asking for the exact type would accept
          // them and be noticed. Lists and shared pointers fall through to the last branch and
          // become a text.
          if constexpr (std::is_same_v<T, double>)
            return std::int64_t{1};
          else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, bool>)
            return std::int32_t{1};
          else if constexpr (std::is_enum_v<T>)
            return std::int32_t{static_cast<std::int32_t>(w)};
          else if constexpr (std::is_same_v<T, std::string>)
            return 1.0;
          else if constexpr (std::is_same_v<T, std::monostate>)
            return Operand();
          else
            return std::string("x");
        },
        static_cast<const OperandWert&>(o));
  };
  // Vorher ein offener Pfad, ein Zustand und eine Ebene; danach macht eine Probe Pfad und Stil sichtbar.
  const std::vector<SzenenBefehl> vorher = {C("Save"), C("EbeneBeginn", {false, std::int64_t{3}}),
                                            C("MoveTo", {1.0, 1.0})};
  // The path begun before the tested command is continued and filled here, and a text follows. If
  // a rejected command had still touched path, matrix or colour, one of these two elements would
  // look different.
  const std::vector<SzenenBefehl> probe = {
      C("LineTo", {2.0, 2.0}), C("FillPath"),
      C("DrawText", {std::string("Ab"), 1.0, 2.0, StandardFont::Courier, 9.0, Operand()}), C("EbeneEnde")};
  auto mit = [&](std::vector<SzenenBefehl> mitte) {
    std::vector<SzenenBefehl> alle = vorher;
    alle.insert(alle.end(), mitte.begin(), mitte.end());
    alle.insert(alle.end(), probe.begin(), probe.end());
    return Spiele(alle);
  };
  // The reference run without the tested command. It must be free of findings, otherwise the
  // comparison of counts below would mean nothing.
  const auto ohne = mit({});
  ASSERT_EQ(Funde(ohne), "");
  int faelle = 0;
  for (const auto& [name, gut] : formen) {
    std::vector<std::vector<Operand>> schlechte;
    auto mehr = gut;
    mehr.push_back(1.0);
    // The two SVG commands tolerate extra operands, so one operand too many is no error for them.
    if (name != "DrawSvg" && name != "DrawSvgInFrame")
      schlechte.push_back(mehr);
    if (!gut.empty())
      schlechte.push_back(std::vector<Operand>(gut.begin(), gut.end() - 1));
    for (std::size_t i = 0; i < gut.size(); ++i) {
      if (name == "DrawText" && i == 5)
        continue;  // die Farbe darf jeden Typ haben
      // Just one operand is wrong at a time, so the check of each position is tested by itself.
      auto s = gut;
      s[i] = falsch(gut[i]);
      schlechte.push_back(s);
    }
    for (const auto& s : schlechte) {
      const auto liste = mit({C(name, s)});
      // Two conditions belong together: the printed list equals that of the reference run, and the
      // command is counted exactly once.
      EXPECT_EQ(Text(liste), Text(ohne)) << name;
      EXPECT_EQ(Funde(liste), "Szenenbefehl '" + name + "' wird noch nicht abgebildet=1;") << name;
      ++faelle;
    }
  }
  // Keeps the test from passing unnoticed with an emptied table or loops that no longer run.
  EXPECT_GT(faelle, 150);
  // EbeneEnde stands here because no layer is open. Names are matched with their case, so moveTo
  // is unknown, and an empty name is reported like any other.
  for (const auto& name : {"EbeneEnde", "SetFillPattern", "SetSoftMask", "Unbekannt", "moveTo", ""}) {
    const auto liste = Spiele({C(name)});
    EXPECT_EQ(Funde(liste), "Szenenbefehl '" + std::string(name) + "' wird noch nicht abgebildet=1;");
  }
  // Save takes no operands, yet a missing operand list is reported as a finding and not read as an
  // empty list.
  Seitenszene ohneListe;
  ohneListe.Befehle.push_back({"Save", nullptr});
  EXPECT_EQ(Funde(SzenenAbspieler::Spiele(&ohneListe)), "Szenenbefehl 'Save' wird noch nicht abgebildet=1;");
}

TEST(SzenenAbspieler, AufgezeichnetZweimalGespielt) {
  AufzeichnendeZeichenflaeche flaeche;
  std::vector<std::shared_ptr<const ColorStop>> stopps = {
      std::make_shared<const ColorStop>(0.2, std::vector<double>{0, 0, 0, 1}),
      std::make_shared<const ColorStop>(0.9, std::vector<double>{1, 0, 0, 0})};
  // The Save has no Restore, so both clips stay open until the end of the scene and are closed
  // there as Ende8 and Ende9.
  flaeche.Save()
      .ConcatMatrix(1, 0, 0, 1, 10, 10)
      .ClipRectangle(0, 0, 50, 50)
      .SetFillColor(Liste({0.2, 0.4, 0.6}))
      .MoveTo(0, 0)
      .CurveTo(1, 2, 3, 4, 5, 6)
      .ClosePath()
      .FillPathEvenOdd()
      .SetDashPattern(Liste({2, 1}), 0.5)
      .SetLineCap(LineCap::Round)
      .MoveTo(0, 0)
      .LineTo(5, 5)
      .StrokePath()
      .FillWithShading(Verlauf::Kreis(Farbraum::DeviceCMYK(), stopps, true, true, 0, 0, 0, 0, 0, 10))
      .DrawImage(kBytes, ImagePlacement::Frame(0, 0, 10, 10))
      .DrawText("Grüße", StandardFont::TimesRoman, Liste({1, 0, 0}), 3, 4, 11)
      .MoveTo(1, 1)
      .ClipPath()
      .SetOpacity(0.5)
      .SetLineWidth(kNaN);
  flaeche.DrawText("x", StandardFont::Courier, nullptr, 0, 0, 10);
  const auto erste = SzenenAbspieler::Spiele(flaeche.Szene().get());
  // The same scene is played again; equal results show that playing leaves nothing behind in the
  // scene.
  const auto zweite = SzenenAbspieler::Spiele(flaeche.Szene().get());
  ASSERT_EQ(erste.Elemente.size(), zweite.Elemente.size());
  for (std::size_t i = 0; i < erste.Elemente.size(); ++i) {
    // Without layers the order of playing is the order of painting, so number and index agree.
    EXPECT_EQ(erste.Elemente[i]->Folge, static_cast<int>(i));
    // Compares printed forms because the scene sets a NaN line width, and NaN is not equal even to
    // itself.
    EXPECT_EQ(Druckform(*erste.Elemente[i]), Druckform(*zweite.Elemente[i]));
  }
  EXPECT_EQ(erste.Funde, zweite.Funde);
  EXPECT_EQ(Kurz(erste), "Clip0 Form1 Form2 Verlauf3 Bild4 Text5 Clip6 Text7 Ende8 Ende9 ");
  const auto& text = Als<AnzeigeText>(erste.Elemente[5]);
  // The text is recorded as UTF-8 but measured as UTF-16. Its 7 bytes are 5 characters, so a width
  // taken byte by byte would not match.
  EXPECT_DOUBLE_EQ(text.Breite, fonts::Standard14Fonts::Measure(StandardFont::TimesRoman, u"Grüße", 11));
  EXPECT_EQ(text.Stil.Matrix, (AnzeigeMatrix{1, 0, 0, 1, 10, 10}));
  EXPECT_EQ(Als<AnzeigeVerlaufsFlaeche>(erste.Elemente[3]).Verlauf->Halte->size(), 25u);
}

}  // namespace
}  // namespace velmor::documents
