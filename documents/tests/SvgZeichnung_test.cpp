/*
 * Draws small SVG documents onto a recording surface and compares the recorded commands, printed
 * as text, and the report of findings with the expected ones. Zeichne wraps a fragment in a root
 * whose default size equals the target frame, so coordinates reach the commands unscaled, and
 * Innen strips the commands of the frame. Content that cannot be shown yields a finding with a
 * code and a count, while cycles and exceeded budgets throw, which Meldung turns into text. The
 * last test takes the same drawing through SvgAnzeige into a display list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "documents/SvgZeichnung.h"

namespace velmor::documents {
namespace {

struct Ergebnis {
  std::vector<std::string> befehle;
  SvgConversionReport bericht;

  // Compares whole lines, so each digit and space of the printed command must match.
  bool Hat(std::string_view befehl) const {
    return std::find(befehle.begin(), befehle.end(), befehl) != befehle.end();
  }
  // Returning at the first hit is enough because the collector merges reports with the same code
  // into one finding. 0 means the code was not reported.
  std::int32_t Zahl(std::string_view code) const {
    for (const auto& f : bericht.Findings)
      if (f.Code == code)
        return f.Count;
    return 0;
  }
};

// Prints the name, a space and the operands separated by commas. Number lists are unfolded here so
// that their values can be compared, as in "SetDashPattern [3, 1], 0". The argument vector and
// each number list are dereferenced and must not be null.
std::string Zeile(const SzenenBefehl& b) {
  std::string z = b.Befehl;
  for (std::size_t i = 0; i < b.Argumente->size(); ++i) {
    const Operand& o = (*b.Argumente)[i];
    z += i ? ", " : " ";
    if (const auto* liste = std::get_if<Zahlenliste>(&o)) {
      z += "[";
      for (std::size_t k = 0; k < (*liste)->size(); ++k)
        z += (k ? ", " : "") + Druckform(Operand((**liste)[k]));
      z += "]";
    } else {
      z += Druckform(o);
    }
  }
  return z;
}

// Zeichnet in den Rahmen 0 0 100 100 und gibt die Befehle ohne die vier Rahmenbefehle.
Ergebnis Zeichne(std::string_view innen,
                 std::string_view wurzel = "width='100pt' height='100pt' viewBox='0 0 100 100'",
                 const SvgLimits* grenzen = nullptr) {
  // With the default root, 100pt by 100pt and a viewBox of the same numbers meet a frame of 100 by
  // 100, so a rect of width 10 ends at x = 10 in the commands. Attributes use single quotes
  // throughout, which keeps the C++ strings free of escapes.
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' " + std::string(wurzel) + ">" + std::string(innen) + "</svg>";
  AufzeichnendeZeichenflaeche flaeche;
  Ergebnis e;
  // The false asks for stretching to the frame instead of keeping the proportions; a null limit
  // pointer is the normal case in these tests.
  e.bericht = SvgZeichnung::Zeichne(svg, &flaeche, false, grenzen, 0, 0, 100, 100);
  for (const auto& b : flaeche.Szene()->Befehle)
    e.befehle.push_back(Zeile(b));
  return e;
}

// Drops the four commands that open the frame and the one that closes it. The size check comes
// first because the iterators would otherwise run past each other; a drawing of exactly five
// commands also gives an empty list.
std::vector<std::string> Innen(const Ergebnis& e) {
  if (e.befehle.size() < 5)
    return {};
  return {e.befehle.begin() + 4, e.befehle.end() - 1};
}

// Takes a callback, so that a test can wrap any call. An empty string means that nothing was
// thrown; exceptions other than FormatFehler pass through to the test framework.
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const base::FormatFehler& e) {
    return e.what();
  }
  return "";
}

TEST(SvgZeichnung, RahmenUndEinpassen) {
  AufzeichnendeZeichenflaeche flaeche;
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100pt' height='50pt'/>";
  SvgZeichnung::Zeichne(svg, &flaeche, true, nullptr, 0, 0, 100, 100);
  const auto& b = flaeche.Szene()->Befehle;
  // Even a document without content emits the five frame commands, the number on which Innen
  // relies.
  ASSERT_EQ(b.size(), 5u);
  // Fitting keeps the proportions: 100 by 50 already fills the width, so the scale is 1 and the 50
  // units of spare height are split into 25 on each side.
  EXPECT_EQ(Zeile(b[1]), "ClipRectangle 0, 25, 100, 50");
  EXPECT_EQ(Zeile(b[2]), "ConcatMatrix 1, 0, 0, 1, 0, 25");
  AufzeichnendeZeichenflaeche gestreckt;
  SvgZeichnung::Zeichne(svg, &gestreckt, false, nullptr, 0, 0, 100, 100);
  // Stretching scales each axis by itself: 100 / 100 = 1 across and 100 / 50 = 2 down, with no
  // offset.
  EXPECT_EQ(Zeile(gestreckt.Szene()->Befehle[2]), "ConcatMatrix 1, 0, 0, 2, 0, 0");

  // A frame without a usable width draws nothing and reports nothing, yet the document is still
  // parsed: the truncated "<svg" throws here too. A shortcut placed before the parsing would break
  // that.
  for (double w : {0.0, std::nan("")}) {
    AufzeichnendeZeichenflaeche leer;
    EXPECT_TRUE(SvgZeichnung::Zeichne(svg, &leer, true, nullptr, 0, 0, w, 100).Findings.empty());
    EXPECT_TRUE(leer.Szene()->Befehle.empty());
    EXPECT_THROW(SvgZeichnung::Zeichne("<svg", &leer, true, nullptr, 0, 0, w, 100), base::FormatFehler);
  }
  EXPECT_THROW(SvgZeichnung::Zeichne(svg, nullptr, true, nullptr, 0, 0, 1, 1), base::ArgumentNullFehler);
}

TEST(SvgZeichnung, FormenDeckkraftUndKontur) {
  const auto e = Zeichne(
      "<g opacity='0.5'><rect width='10' height='10' fill-opacity='0.5' stroke='blue' stroke-width='2'"
      " stroke-dasharray='3 1' stroke-linecap='round'/></g>"
      "<rect width='5' height='5' fill='none' stroke='red' stroke-width='0'/>");
  // Fill and stroke each get their own Save and Restore and emit the path anew. The opacities
  // multiply: 0.5 of the group times 0.5 of the fill gives 0.25, while the stroke gets just the
  // group's 0.5. The second rect leaves no trace, since it has no fill and a stroke of width 0.
  // Miter and the dash offset 0 are defaults, written out although the document does not set them.
  const std::vector<std::string> erwartet = {"Save",
                                             "SetFillColor [0, 0, 0]",
                                             "SetOpacity 0.25",
                                             "MoveTo 0, 0",
                                             "LineTo 10, 0",
                                             "LineTo 10, 10",
                                             "LineTo 0, 10",
                                             "ClosePath",
                                             "FillPath",
                                             "Restore",
                                             "Save",
                                             "SetStrokeColor [0, 0, 1]",
                                             "SetOpacity 0.5",
                                             "SetLineWidth 2",
                                             "SetLineCap Round",
                                             "SetLineJoin Miter",
                                             "SetDashPattern [3, 1], 0",
                                             "MoveTo 0, 0",
                                             "LineTo 10, 0",
                                             "LineTo 10, 10",
                                             "LineTo 0, 10",
                                             "ClosePath",
                                             "StrokePath",
                                             "Restore"};
  EXPECT_EQ(Innen(e), erwartet);
}

TEST(SvgZeichnung, VerlaeufeUndMalarten) {
  const std::string stopps = "<stop offset='0' stop-color='#ff0000'/><stop offset='1' stop-color='#0000ff'/>";
  auto e = Zeichne("<linearGradient id='v'>" + stopps +
                   "</linearGradient><rect width='10' height='20' fill='url(#v)'/>");
  // The indexes follow from the layout: Save at 0, five path commands for the rect, ClipPath at 6.
  // The gradient is laid over the unit square, and the matrix 10, 0, 0, 20 stretches that square
  // to the size of the rect.
  const std::vector<std::string> innen = Innen(e);
  ASSERT_GE(innen.size(), 10u);
  EXPECT_EQ(innen[0], "Save");
  EXPECT_EQ(innen[6], "ClipPath");
  EXPECT_EQ(innen[7], "ConcatMatrix 10, 0, 0, 20, 0, 0");
  EXPECT_TRUE(innen[8].starts_with("FillWithShading AchsenVerlauf")) << innen[8];

  e = Zeichne("<linearGradient id='v'>" + stopps +
              "</linearGradient><rect width='10' height='20' fill='none' stroke='url(#v)'/>");
  // A gradient on a stroke is replaced by one solid colour, halfway between red and blue here:
  // (0.5, 0, 0.5). The finding tells the user about the replacement.
  EXPECT_TRUE(e.Hat("SetStrokeColor [0.5, 0, 0.5]"));
  EXPECT_EQ(e.Zahl("SVG_GRADIENT_PREVIEW"), 1);

  e = Zeichne(
      "<pattern id='p'/><rect width='1' height='1' fill='url(#p)'/>"
      "<rect width='1' height='1' fill='url(#p) #00ff00'/>");
  // A reference to a pattern is not painted and gives a finding. The second rect names a fallback
  // colour after the reference and is painted with it.
  ASSERT_EQ(e.bericht.Findings.size(), 1u);
  EXPECT_EQ(e.bericht.Findings[0].Message,
            "Ein 'fill' mit Verweis auf 'p' (Muster o. ä.) wird nicht gemalt.");
  EXPECT_TRUE(e.Hat("SetFillColor [0, 1, 0]"));

  // An x2 of 0.001 makes the gradient a thousandth of the box wide, so a true repeat would need
  // about 1000 runs across the rect. The drawing approximates it and says so in a finding.
  e = Zeichne(
      "<linearGradient id='v' spreadMethod='repeat' x2='0.001'><stop offset='0'/><stop offset='1'"
      " stop-opacity='0.5'/></linearGradient><rect width='10' height='10' fill='url(#v)'/>");
  EXPECT_EQ(e.Zahl("SVG_GRADIENT_SPREAD_APPROXIMATED"), 1);
  // Die Deckkraft der Halte reist mit: kein Befund mehr, dass sie fehlte.
  EXPECT_EQ(e.Zahl("SVG_GRADIENT_OPACITY_PREVIEW"), 0);
}

TEST(SvgZeichnung, BeschneidungUndVerweise) {
  auto e = Zeichne("<clipPath id='leer'/><rect width='1' height='1' clip-path='url(#leer)'/>");
  // A clipPath without shapes must hide everything. The clip therefore still runs, with a path
  // that is a single point; leaving it out would show the whole rect.
  EXPECT_EQ(Innen(e)[0], "Save");
  EXPECT_EQ(Innen(e)[1], "MoveTo 0, 0");
  EXPECT_EQ(Innen(e)[2], "ClipPath");

  e = Zeichne(
      "<clipPath id='c' transform='translate(5 0)'><rect x='1' width='2' height='2' clip-rule='evenodd'/>"
      "<text>x</text></clipPath><rect width='1' height='1' clip-path='url(\"#c\")'/>"
      "<rect width='1' height='1' clip-path='url(#fehlt)'/>");
  // The clip's own transform is applied to its points: x = 1 moved by 5 gives 6. The even-odd
  // command follows directly on the five path commands, so the text inside the clipPath adds
  // nothing to the path.
  EXPECT_EQ(Innen(e)[1], "MoveTo 6, 0");
  EXPECT_EQ(Innen(e)[6], "ClipPathEvenOdd");
  // Of the two clipped rects only the one with the unknown id is reported; the quoted form
  // url("#c") resolves like the plain one.
  ASSERT_EQ(e.bericht.Findings.size(), 1u);
  EXPECT_EQ(e.bericht.Findings[0].Message,
            "Ein 'clip-path' verweist auf 'url(#fehlt)' — dazu gibt es kein <clipPath>; nicht beschnitten.");

  // A use inside its own target would never end, so it stops the drawing with an error instead of
  // becoming a finding.
  EXPECT_EQ(Meldung([] { Zeichne("<g id='a'><use href='#a'/></g>"); }),
            "SVG: der <use>-Verweis auf '#a' ist zyklisch.");
  // u0 is a rect, and each further element points to the one before it. Drawing u11 therefore
  // passes through 11 references, one more than allowed.
  std::string kette = "<rect id='u0' width='1' height='1'/>";
  for (int i = 1; i <= 11; ++i)
    kette += "<use id='u" + std::to_string(i) + "' href='#u" + std::to_string(i - 1) + "' x='1'/>";
  EXPECT_EQ(Meldung([&] { Zeichne(kette); }), "SVG: die <use>-Verweise sind tiefer als 10 geschachtelt.");
  // Cuts off the last use, so the chain ends at u10 with exactly ten references and must draw.
  kette.resize(kette.rfind("<use"));
  EXPECT_NO_THROW(Zeichne(kette));

  e = Zeichne(
      "<use href='#nichts'/><foo/><bar/><foo/><textPath/><foreignObject/>"
      "<rect width='0' height='1'/><path d='M0 0L1 1' marker-end='url(#m)' filter='url(#f)' mask='none'/>");
  EXPECT_EQ(e.Zahl("SVG_USE_UNRESOLVED"), 1);
  // foo, bar and foo share one code and add up to 3, while textPath and foreignObject have codes
  // of their own. A mask of "none" is no reference and counts nothing.
  EXPECT_EQ(e.Zahl("SVG_ELEMENT_SKIPPED"), 3);
  EXPECT_EQ(e.Zahl("SVG_TEXTPATH_SKIPPED"), 1);
  EXPECT_EQ(e.Zahl("SVG_FOREIGNOBJECT_SKIPPED"), 1);
  EXPECT_EQ(e.Zahl("SVG_MARKER_PREVIEW"), 1);
  EXPECT_EQ(e.Zahl("SVG_FILTER_PREVIEW"), 1);
  EXPECT_EQ(e.Zahl("SVG_MASK_PREVIEW"), 0);
  // Filter und Masken im style-Attribut oder aus dem Stilblatt werden gemeldet wie als Attribut;
  // "none" an stärkerer Stelle hebt ein Attribut auf, und Kinder erben nichts davon.
  struct Fall {
    const char* svg;
    int filter, maske;
  };
  // The two numbers are the expected filter and mask findings. For the masked group the mask count
  // is 1 and not 2, because the rect inside does not take the mask over.
  const Fall faelle[] = {
      {"<rect width='1' height='1' style='filter: url(#f)'/>", 1, 0},
      {"<style>.m { mask: url(#m) }</style><rect class='m' width='1' height='1'/>", 0, 1},
      {"<style>rect { filter: url(#f) !important }</style><rect width='1' height='1' mask='url(#m)'/>", 1, 1},
      {"<rect width='1' height='1' mask='url(#m)' style='mask:none'/>", 0, 0},
      {"<g style='mask: url(#m)'><rect width='1' height='1'/></g>", 0, 1},
  };
  for (const Fall& f : faelle) {
    const auto fe = Zeichne(f.svg);
    EXPECT_EQ(fe.Zahl("SVG_FILTER_PREVIEW"), f.filter) << f.svg;
    EXPECT_EQ(fe.Zahl("SVG_MASK_PREVIEW"), f.maske) << f.svg;
  }
  // Here e is still the result with the unknown elements, since the loop above kept its results in
  // fe. The merged finding shows the first name, foo, although bar was counted under it as well.
  for (const auto& f : e.bericht.Findings) {
    if (f.Code == "SVG_ELEMENT_SKIPPED") {
      EXPECT_EQ(f.Message, "Das Element <foo> wird nicht unterstützt und wurde übergangen.");
    }
  }
}

// Nichts ausserhalb des Dokuments: @import und @font-face erreichen keine Datei, url() nur "#id".
TEST(SvgZeichnung, NurDasDokumentSelbst) {
  const auto e = Zeichne(
      "<style>@import url(/etc/passwd); @font-face { src: url(file:///etc/passwd) } rect { fill: #00f "
      "}</style>"
      "<rect width='1' height='1' clip-path='url(/etc/passwd#c)'/><use href='/etc/passwd#a'/>");
  // The rule after the two at-rules still applies: the rect turns blue, so skipping them did not
  // swallow what follows.
  EXPECT_TRUE(e.Hat("SetFillColor [0, 0, 1]"));
  EXPECT_EQ(e.Zahl("SVG_CLIPPATH_UNRESOLVED"), 1);
  EXPECT_EQ(e.Zahl("SVG_USE_UNRESOLVED"), 1);
  // Ein fremder Farbserver beendet schon beim Lesen der Farbe das Zeichnen.
  EXPECT_EQ(Meldung([] { Zeichne("<rect width='1' height='1' fill='url(file:///etc/passwd#x)'/>"); }),
            "SVG: 'url(file:///etc/passwd#x)' verweist nicht auf ein Element im selben Dokument — externe "
            "Farbserver werden nicht geladen.");
}

TEST(SvgZeichnung, TextlaeufeUndAnker) {
  auto e =
      Zeichne("<text x='10' y='20' font-size='10' text-anchor='middle'>a<tspan fill='red'>b</tspan></text>");
  // a und " b" in Helvetica: 556 + 278 + 556 Tausendstel von 10, halb nach links.
  EXPECT_TRUE(e.Hat("ConcatMatrix 1, 0, 0, -1, 3.0500000000000007, 20"));
  EXPECT_TRUE(e.Hat("DrawText a, 0, 0, Helvetica, 10, [0, 0, 0]"));
  EXPECT_TRUE(e.Hat("ConcatMatrix 1, 0, 0, -1, 8.610000000000001, 20"));
  EXPECT_TRUE(e.Hat("DrawText  b, 0, 0, Helvetica, 10, [1, 0, 0]"));
  e = Zeichne(
      "<text text-anchor='end' font-family='Courier' font-weight='bold'>x <tspan x='5'>y</tspan></text>");
  EXPECT_TRUE(e.Hat("ConcatMatrix 1, 0, 0, -1, 0, 0"));
  // Family and weight together select one standard font, and without a font-size the size is 16.
  EXPECT_TRUE(e.Hat("DrawText x, 0, 0, CourierBold, 16, [0, 0, 0]"));
  EXPECT_TRUE(e.Hat("ConcatMatrix 1, 0, 0, -1, 5, 0"));
}

TEST(SvgZeichnung, BilderNurAusDatenadressen) {
  // Just the eight signature bytes of a PNG, no picture; that is enough for a DrawImage command.
  // The line break and spaces put into the encoded text must not make it unreadable.
  const std::string png = base::KodiereBase64(std::string("\x89PNG\r\n\x1a\n", 8));
  const std::string umbrochen = png.substr(0, 4) + "\n  " + png.substr(4);
  auto e = Zeichne(
      "<image width='10' height='20' y='5' preserveAspectRatio='xMidYMid slice'"
      " href='data:image/png;base64," +
      umbrochen + "'/>");
  // The matrix maps y to 30 - y. For a box from 5 to 25 this is a flip about its own middle, 5 +
  // 25 = 30, so the box stays where it is.
  EXPECT_TRUE(e.Hat("ConcatMatrix 1, 0, 0, -1, 0, 30"));
  const auto bild =
      std::find_if(e.befehle.begin(), e.befehle.end(), [](auto& z) { return z.starts_with("DrawImage"); });
  ASSERT_NE(bild, e.befehle.end());
  EXPECT_NE(bild->find("Fit = Cover"), std::string::npos) << *bild;
  struct Fall {
    std::string href, meldung;
  };
  // "data:;base64" lacks the comma before the payload and is treated as having no embedded data.
  // "ab$d" has a payload, but $ is not in the Base64 alphabet, so the other message appears.
  const Fall faelle[] = {
      {"bild.png", "Ein <image> ohne eingebettete Daten (data:…;base64) wird nicht geladen."},
      {"file:///etc/passwd", "Ein <image> ohne eingebettete Daten (data:…;base64) wird nicht geladen."},
      {"data:;base64", "Ein <image> ohne eingebettete Daten (data:…;base64) wird nicht geladen."},
      {"data:image/png;base64,ab$d", "Ein <image> hat unlesbare eingebettete Daten."},
  };
  for (const auto& f : faelle) {
    e = Zeichne("<image width='1' height='1' href='" + f.href + "'/>");
    ASSERT_EQ(e.bericht.Findings.size(), 1u) << f.href;
    EXPECT_EQ(e.bericht.Findings[0].Message, f.meldung) << f.href;
    EXPECT_FALSE(
        std::any_of(e.befehle.begin(), e.befehle.end(), [](auto& z) { return z.starts_with("DrawImage"); }));
  }
}

// Nimmt alles an und vergisst es: feindliche Dokumente sollen nicht an der Aufzeichnung gemessen werden.
class LeereFlaeche final : public IZeichenflaeche {
 public:
  // Each call returns the surface itself, as chained calls expect. A further pure virtual method
  // in IZeichenflaeche needs an override here too, or the class can no longer be instantiated.
  IZeichenflaeche& Save() override { return *this; }
  IZeichenflaeche& Restore() override { return *this; }
  IZeichenflaeche& ConcatMatrix(double, double, double, double, double, double) override { return *this; }
  IZeichenflaeche& MoveTo(double, double) override { return *this; }
  IZeichenflaeche& LineTo(double, double) override { return *this; }
  IZeichenflaeche& CurveTo(double, double, double, double, double, double) override { return *this; }
  IZeichenflaeche& ClosePath() override { return *this; }
  IZeichenflaeche& FillPath() override { return *this; }
  IZeichenflaeche& FillPathEvenOdd() override { return *this; }
  IZeichenflaeche& StrokePath() override { return *this; }
  IZeichenflaeche& ClipPath() override { return *this; }
  IZeichenflaeche& ClipPathEvenOdd() override { return *this; }
  IZeichenflaeche& ClipRectangle(double, double, double, double) override { return *this; }
  IZeichenflaeche& SetFillColor(Zahlenliste) override { return *this; }
  IZeichenflaeche& SetStrokeColor(Zahlenliste) override { return *this; }
  IZeichenflaeche& SetLineWidth(double) override { return *this; }
  IZeichenflaeche& SetLineCap(LineCap) override { return *this; }
  IZeichenflaeche& SetLineJoin(LineJoin) override { return *this; }
  IZeichenflaeche& SetDashPattern(Zahlenliste, double) override { return *this; }
  IZeichenflaeche& SetOpacity(double) override { return *this; }
  IZeichenflaeche& FillWithShading(std::shared_ptr<const Verlauf>) override { return *this; }
  IZeichenflaeche& DrawImage(Bytebereich, const ImagePlacement&) override { return *this; }
  IZeichenflaeche& DrawText(std::string, fonts::StandardFont, Zahlenliste, double, double, double) override {
    return *this;
  }
};

// Wiederholung über use und geteilte Verläufe endet am Ausgabebudget statt ohne Grenze.
TEST(SvgZeichnung, FeindlicheWiederholungEndetAmBudget) {
  SvgLimits grenzen;
  // The second document is about 3.4 million characters long. The character limit has to leave
  // room for it, otherwise loading would fail before the drawing budget is reached.
  grenzen.MaxCharacters = 4'000'000;
  const std::string budget =
      "SVG: die Zeichnung würde mehr als 4000000 Pfadsegmente, Zeichen und Farbhalte ausgeben.";
  // One M and 199999 h make 200000 segments. Repeated by 10000 uses that would be two billion,
  // from little more than half a million characters; the budget is used up after about 20 uses.
  std::string pfad = "<defs><path id='p' d='M0 0";
  for (int i = 0; i < 199999; ++i)
    pfad += "h1";
  pfad += "'/></defs>";
  for (int i = 0; i < 10000; ++i)
    pfad += "<use href='#p'/>";
  auto zeichne = [&](const std::string& innen) {
    LeereFlaeche flaeche;
    SvgZeichnung::Zeichne("<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'>" + innen + "</svg>",
                          &flaeche, false, &grenzen, 0, 0, 1, 1);
  };
  EXPECT_EQ(Meldung([&] { zeichne(pfad); }), budget);

  std::string verlauf = "<linearGradient id='v'>";
  // 50000 stops shared by 49000 rects would give about 2.45 billion stops. With roughly 99000
  // elements the document itself stays under the limit of 100000 elements.
  for (int i = 0; i < 50000; ++i)
    verlauf += "<stop offset='" + std::to_string(i / 50000.0) + "'/>";
  verlauf += "</linearGradient>";
  for (int i = 0; i < 49000; ++i)
    verlauf += "<rect width='1' height='1' fill='url(#v)'/>";
  EXPECT_EQ(Meldung([&] { zeichne(verlauf); }), budget);
}

// Ein feindliches Stilblatt: 200 Regeln aus je 32 Verbindungen über Formen 98 Ebenen tief, jede
// Regel muss bis zur Wurzel zurückgehen und scheitert dort. Das Gedächtnis über die Zeichnung hält
// die Arbeit klein; wer das Budget enger setzt, bekommt die Meldung statt einer langen Rechnung.
TEST(SvgZeichnung, FeindlichesStilblattBleibtImBudget) {
  std::string css, formen, ende;
  // Each selector has 32 parts: .a, .z, 29 times .a and rect. It cannot match, because z sits on
  // the outermost g, and no ancestor of that g has the class a.
  for (int r = 0; r < 200; ++r) {
    css += ".a .z";
    for (int k = 0; k < 29; ++k)
      css += " .a";
    css += " rect{fill:#0000ff}";
  }
  // Root, 98 groups and the innermost rect make 100 levels, the deepest nesting the loader
  // accepts.
  for (int t = 0; t < 98; ++t) {
    formen += std::string("<g class='") + (t == 0 ? "z" : "a") + "'><rect class='a' width='1' height='1'/>";
    ende += "</g>";
  }
  const std::string svg = "<style>" + css + "</style>" + formen + ende;
  const auto e = Zeichne(svg);
  // Keine Regel trifft: keine Form wird blau.
  EXPECT_FALSE(e.Hat("SetFillColor [0, 0, 1]"));
  EXPECT_TRUE(e.Hat("SetFillColor [0, 0, 0]"));

  SvgLimits eng;
  // With a smaller budget the whole drawing stops with an error; the stylesheet is not applied in
  // part.
  eng.MaxSelectorWork = 100000;
  EXPECT_EQ(
      Meldung([&] { Zeichne(svg, "width='1' height='1'", &eng); }),
      "SVG: das Stilblatt verlangt beim Zuordnen seiner Regeln mehr als 100000 Prüfungen; es wird nicht "
      "angewandt.");
}

TEST(SvgZeichnung, TiefsteSchachtelungUeberZehnUseEbenen) {
  // Hundert Ebenen tief und zehnmal über use wiederholt: die tiefste Rekursion des Zeichnens.
  std::string tief;
  // The last use points to u9, u9 to u8 and so on down to u0, which makes ten references, the
  // highest number allowed. The groups stand in defs, so they are drawn through the references
  // alone.
  for (int i = 0; i < 90; ++i)
    tief += "<g>";
  tief += "<rect width='1' height='1'/>";
  for (int i = 0; i < 90; ++i)
    tief += "</g>";
  std::string svg = "<defs><g id='u0'>" + tief + "</g></defs>";
  for (int i = 1; i < 10; ++i)
    svg +=
        "<defs><g id='u" + std::to_string(i) + "'><use href='#u" + std::to_string(i - 1) + "'/></g></defs>";
  svg += "<use href='#u9'/>";
  try {
    // A FillPath shows that the rect at the very bottom was reached.
    EXPECT_TRUE(Zeichne(svg).Hat("FillPath"));
  } catch (const base::Fehler& f) {
    ADD_FAILURE() << f.what();
  }
}

TEST(SvgAnzeige, InhaltMitBefunden) {
  EXPECT_THROW(SvgAnzeige::Inhalt(nullptr), base::ArgumentNullFehler);
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10pt' height='10pt'><rect width='5' "
      "height='5'/><foo/><foo/></svg>";
  AnzeigeSvg element(0, AnzeigeStil{});
  element.Bytes =
      Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(svg.begin(), svg.end()));
  // The element is 20 by 20 and the document 10 by 10, so the content has to be scaled for the
  // display list.
  element.X = 10, element.Y = 10, element.Breite = 20, element.Hoehe = 20;
  const Anzeigeliste liste = SvgAnzeige::Inhalt(&element);
  EXPECT_FALSE(liste.Elemente.empty());
  // In the display list a finding becomes a text with the prefix "SVG: ", and the map holds its
  // count, 2 for the two foo elements.
  ASSERT_EQ(liste.Funde.count("SVG: Das Element <foo> wird nicht unterstützt und wurde übergangen."), 1u);
  EXPECT_EQ(liste.Funde.at("SVG: Das Element <foo> wird nicht unterstützt und wurde übergangen."), 2);
}

}  // namespace
}  // namespace velmor::documents
