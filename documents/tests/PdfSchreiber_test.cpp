/*
 * Drives PdfSchreiber against a string stream and inspects the finished PDF as text. Objekt cuts
 * out one numbered object and unpacks its stream with zlib, and PruefeQuerverweise follows the
 * cross-reference table back to the objects. Names handed out for opacity states, images, shadings
 * and masks carry the object number after two characters, so the tests strip those and look the
 * object up. Resources may be requested before the first page is added, but the output is complete
 * after Schliesse. Number, title, gradient and placeholder formatting is tested directly through
 * static functions.
 */
#include "documents/PdfSchreiber.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "base/Fehler.h"
#include "fonts/TrueTypeCollection.h"

namespace velmor::documents {
namespace {

using graphics::Color;

std::string Entpackt(std::string_view daten) {
  // uncompress takes the capacity through laenge and returns the real size there; content over 16
  // MiB makes it fail, and the check with it.
  std::string text(16 << 20, '\0');
  uLongf laenge = text.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &laenge,
                       reinterpret_cast<const Bytef*>(daten.data()), daten.size()),
            Z_OK);
  text.resize(laenge);
  return text;
}

// Der Text eines Objekts, Ströme entpackt hinter ihrem Wörterbuch.
std::string Objekt(const std::string& pdf, int nummer) {
  // The leading line break keeps a search for 5 from matching the header of object 15. An unknown
  // number yields an empty string.
  const std::string kopf = "\n" + std::to_string(nummer) + " 0 obj\n";
  const std::size_t anfang = pdf.find(kopf);
  if (anfang == std::string::npos)
    return {};
  const std::size_t inhalt = anfang + kopf.size();
  const std::size_t ende = pdf.find("\nendobj\n", inhalt);
  std::string text = pdf.substr(inhalt, ende - inhalt);
  const std::size_t strom = text.find(">>\nstream\n");
  if (strom != std::string::npos) {
    const std::size_t daten = strom + 10;
    // Searched from the back, because compressed data may contain any bytes, including this
    // marker.
    const std::size_t schluss = text.rfind("\nendstream");
    text = text.substr(0, strom + 2) + " " + Entpackt(std::string_view(text).substr(daten, schluss - daten));
  }
  return text;
}

// Jeder Eintrag der Querverweistabelle zeigt auf den Kopf seines Objekts.
void PruefeQuerverweise(const std::string& pdf) {
  const std::size_t start = pdf.rfind("startxref\n");
  // ASSERT leaves just this helper, so the calling test carries on after a failure here.
  ASSERT_NE(start, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(start + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  std::istringstream ein(pdf.substr(xref + 5));
  int null = -1, anzahl = 0;
  // For a one-page file without resources this reads 0 and 7: the count includes the free entry 0,
  // so real objects run from 1 to 6. The line break after the count is then skipped, or getline
  // would return an empty first line.
  ein >> null >> anzahl;
  ein.ignore(1);
  std::string zeile;
  std::getline(ein, zeile);
  EXPECT_EQ(zeile, "0000000000 65535 f ");
  for (int n = 1; n < anzahl; ++n) {
    std::getline(ein, zeile);
    // Ten digits of offset, five of generation, a letter and three spaces make 19; the line break
    // completes the fixed 20 bytes the format demands.
    ASSERT_EQ(zeile.size(), 19u);
    const std::size_t stelle = std::stoul(zeile.substr(0, 10));
    EXPECT_EQ(pdf.compare(stelle, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\n"), 0) << n;
  }
  EXPECT_NE(pdf.find("trailer\n<< /Size " + std::to_string(anzahl) + " /Root 1 0 R"), std::string::npos);
}

TEST(PdfSchreiber, LeereSeiteOhneTitel) {
  std::ostringstream aus;
  PdfSchreiber w(&aus, "");
  EXPECT_EQ(aus.str(), "");  // noch im Puffer
  w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 595.2755905511812, 841.8897637795277);
  w.Schliesse();
  const std::string pdf = aus.str();
  EXPECT_EQ(pdf.substr(0, 15), "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  EXPECT_EQ(Objekt(pdf, 3), "<< /ProcSet [/PDF /Text /ImageB /ImageC] >>");
  EXPECT_EQ(
      Objekt(pdf, 4),
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.2756 841.8898] /Resources 3 0 R /Contents 5 0 R >>");
  // The length depends on zlib and is matched loosely. The matrix scales by 0.75 and flips y: a
  // drawing's y = 0 lands at 841.8898, the top edge, and y = 100 at 766.8898.
  EXPECT_TRUE(std::regex_match(
      Objekt(pdf, 5),
      std::regex("<< /Filter /FlateDecode /Length \\d+ >> 0\\.75 0 0 -0\\.75 0 841\\.8898 cm\n")))
      << Objekt(pdf, 5);
  // Numbers 1 and 2 belong to the catalog and the page tree, so a page can name its parent 2
  // although the list of kids is not complete until the last page.
  EXPECT_EQ(Objekt(pdf, 2), "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
  EXPECT_EQ(Objekt(pdf, 1), "<< /Type /Catalog /Pages 2 0 R >>");
  EXPECT_EQ(Objekt(pdf, 6), "<< /Title () /Producer (Velmor.UI) >>");
  EXPECT_NE(pdf.find("xref\n0 7\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R >>\nstartxref\n"), std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  PruefeQuerverweise(pdf);

  // Ein zweites Schliessen schreibt nichts; danach nimmt der Schreiber keine Seite mehr.
  w.Schliesse();
  EXPECT_EQ(aus.str(), pdf);
  EXPECT_THROW(w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 1, 1),
               base::UngueltigeOperationFehler);
}

TEST(PdfSchreiber, FehlerUndGrenzen) {
  EXPECT_THROW(PdfSchreiber(nullptr, ""), base::ArgumentNullFehler);
  std::ostringstream aus;
  PdfSchreiber w(&aus, "x");
  EXPECT_THROW(w.FuegeVektorSeiteHinzu(nullptr, 1, 1), base::ArgumentNullFehler);
  try {
    // The null page rejected above did not count, so the writer still has no page. This failed
    // close leaves it usable: the loop below goes on requesting states from it.
    w.Schliesse();
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Eine PDF braucht mindestens eine Seite.");
  }
  // Die Grenze zählt Objektnummern, und die Meldung nennt dieselbe Zahl.
  int neu = 0;
  try {
    for (int f = 0; f <= 1000; ++f)
      for (int s = 0; s <= 1000; ++s, ++neu)
        w.Deckkraft(f / 1000.0, s / 1000.0);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Die PDF hätte mehr als 400000 Objekte.");
  }
  // neu rises after a call has returned, so it counts successes. It also shows that steps of 0.001
  // stay apart: merged states would use no new number and push the count higher.
  EXPECT_EQ(neu, PdfSchreiber::kMaxObjekte - 1);
}

TEST(PdfSchreiber, ZahlenUndTitel) {
  // Zero, negative and non-finite sizes fall back to 1, which is a substitute and no lower bound,
  // as 0.5 passes unchanged. Above 14400 the value is capped.
  const std::pair<double, const char*> zahlen[] = {{595.2755905511812, "595.2756"},
                                                   {841.8897637795277, "841.8898"},
                                                   {612, "612"},
                                                   {0, "1"},
                                                   {-5, "1"},
                                                   {NAN, "1"},
                                                   {INFINITY, "1"},
                                                   {20000, "14400"},
                                                   {0.5, "0.5"},
                                                   {10.00005, "10"},
                                                   {1.23456, "1.2346"}};
  for (const auto& [wert, text] : zahlen)
    EXPECT_EQ(PdfSchreiber::Zahl(wert), text) << wert;
  // ASCII titles become a literal string with escapes, while tabs and line breaks turn into
  // spaces. A character outside ASCII switches the whole title to UTF-16 in hex behind the mark
  // FEFF; the emoji U+1F600 needs the surrogate pair D83D DE00.
  const std::pair<const char*, const char*> titel[] = {{"Bericht (2)", "(Bericht \\(2\\))"},
                                                       {"Größe", "<FEFF0047007200F600DF0065>"},
                                                       {"", "()"},
                                                       {"a\tb\\", "(a b\\\\)"},
                                                       {"\xF0\x9F\x98\x80\n", "<FEFFD83DDE000020>"}};
  for (const auto& [wert, text] : titel)
    EXPECT_EQ(PdfSchreiber::Text(wert), text) << wert;
}

TEST(PdfSchreiber, DeckkraftMischmodusUndStopps) {
  std::ostringstream aus;
  PdfSchreiber w(&aus, "");
  const std::string a = w.Deckkraft(0.5, 0.5);
  EXPECT_EQ(w.Deckkraft(0.5, 0.5), a);
  // States are compared after rounding, so 0.5004 reuses the object of 0.5.
  EXPECT_EQ(w.Deckkraft(0.5004, 1), w.Deckkraft(0.5, 1));
  EXPECT_NE(w.Deckkraft(0.5, 1), a);
  // Out-of-range values are clamped and NaN counts as 0, as the dictionaries below show.
  const std::string b = w.Deckkraft(2, -1), c = w.Deckkraft(NAN, 0.25);
  EXPECT_EQ(w.Mischmodus(graphics::BlendMode::Multiply), "BmMultiply");
  EXPECT_EQ(w.Mischmodus(graphics::BlendMode::Multiply), "BmMultiply");
  w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 10, 10);
  w.Schliesse();
  const std::string pdf = aus.str();
  EXPECT_EQ(Objekt(pdf, std::stoi(a.substr(2))), "<< /Type /ExtGState /ca 0.5 /CA 0.5 >>");
  EXPECT_EQ(Objekt(pdf, std::stoi(b.substr(2))), "<< /Type /ExtGState /ca 1 /CA 0 >>");
  EXPECT_EQ(Objekt(pdf, std::stoi(c.substr(2))), "<< /Type /ExtGState /ca 0 /CA 0.25 >>");
  std::size_t mal = 0;
  for (std::size_t p = 0; (p = pdf.find("/BM /Multiply", p)) != std::string::npos; ++p)
    ++mal;
  EXPECT_EQ(mal, 1u);
  EXPECT_NE(pdf.find("/ExtGState << /Gs"), std::string::npos);
  EXPECT_NE(pdf.find(" /BmMultiply "), std::string::npos);
  PruefeQuerverweise(pdf);

  struct Fall {
    std::vector<graphics::GradientStop> stopps;
    std::string funktion;
  };
  const Color rot{255, 255, 0, 0}, blau{255, 0, 0, 255};
  // The single stop at 0.5 is extended to 0 and 1, giving two pieces joined at 0.5. Stops at 0 and
  // 1 need one plain function without joining. Positions -3, 2 and 7 are clamped to 0, 1 and 1
  // with their colours kept, not interpolated, which leaves a constant blue piece behind the bound
  // 1.
  const Fall faelle[] = {
      {{{0.5, rot}},
       "<< /FunctionType 3 /Domain [0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 "
       "0] /N 1 "
       ">> << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>] /Bounds [0.5] /Encode [0 1 0 1] "
       ">>"},
      {{{0, rot}, {1, blau}}, "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"},
      {{{-3, rot}, {2, blau}, {7, blau}},
       "<< /FunctionType 3 /Domain [0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 "
       "1] /N 1 "
       ">> << /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 0 1] /N 1 >>] /Bounds [1] /Encode [0 1 0 1] "
       ">>"},
  };
  for (const Fall& f : faelle) {
    const graphics::LinearGradientBrush pinsel(f.stopps, {0, 0}, {1, 0});
    const auto stopps = PdfSchreiber::Stopps(pinsel);
    EXPECT_EQ(stopps.front().first, 0);
    EXPECT_EQ(stopps.back().first, 1);
    EXPECT_EQ(PdfSchreiber::Funktion(stopps, PdfSchreiber::Anteil::Farbe), f.funktion);
  }
  // Drei Stopps an einer Stelle: die Grenzen rücken je ein Millionstel weiter und stehen gleich da.
  const graphics::LinearGradientBrush drei(
      std::vector<graphics::GradientStop>{{0.3, rot}, {0.3, blau}, {0.3, rot}}, {0, 0}, {1, 0});
  // The ends 0 and 1 are added, so five stops give four pieces and three bounds.
  const auto f = PdfSchreiber::Funktion(PdfSchreiber::Stopps(drei), PdfSchreiber::Anteil::Alpha);
  EXPECT_NE(f.find("/Bounds [0.3 0.3 0.3] /Encode [0 1 0 1 0 1 0 1]"), std::string::npos) << f;
}

TEST(PdfSchreiber, BilderVerlaeufeGitterUndGruppen) {
  std::ostringstream aus;
  PdfSchreiber w(&aus, "");
  const auto deckend =
      graphics::BitmapSource::Create(2, 1, std::vector<std::uint32_t>{0xFF102030, 0xFFFFFFFF}, 96, 96);
  // Pixels are ARGB with colour already multiplied by alpha, so the writer divides it back out: 64
  // * 255 / 128 is 127.5, rounded to 128. The third pixel has alpha 0, where that division is
  // impossible.
  const auto halb = graphics::BitmapSource::Create(
      3, 1, std::vector<std::uint32_t>{0x80400000, 0x01010000, 0x00FFFFFF}, 96, 96);
  const std::string i1 = w.Bild(deckend), i2 = w.Bild(halb);
  EXPECT_EQ(w.Bild(deckend), i1);
  const Color rot{255, 255, 0, 0}, klar{0, 0, 0, 255};
  const auto linear = std::make_shared<graphics::LinearGradientBrush>(
      std::vector<graphics::GradientStop>{{0, rot}, {1, rot}}, graphics::Point{0, 0}, graphics::Point{10, 0});
  const auto radial = std::make_shared<graphics::RadialGradientBrush>(
      std::vector<graphics::GradientStop>{{0, rot}, {1, klar}}, graphics::Point{50, 50}, 20, 10);
  const auto gleich = std::make_shared<graphics::LinearGradientBrush>(
      std::vector<graphics::GradientStop>{{0, rot}, {1, rot}}, graphics::Point{0, 0}, graphics::Point{10, 0});
  // Filled beforehand to show that an opaque gradient clears the value.
  std::optional<std::string> alpha = "x";
  const std::string s1 = w.Verlauf(linear, alpha);
  EXPECT_FALSE(alpha);
  // Equal content in another brush object gets a new name: reuse goes by object here, unlike the
  // fonts tested below, which are matched by their bytes.
  EXPECT_NE(w.Verlauf(gleich, alpha), s1);
  const std::string s2 = w.Verlauf(radial, alpha);
  ASSERT_TRUE(alpha);
  const std::string a2 = *alpha;
  // A repeated request must also return the stored alpha state, or the second use would paint
  // opaque.
  EXPECT_EQ(w.Verlauf(radial, alpha), s2);
  EXPECT_EQ(alpha, a2);
  const std::vector<graphics::MeshTriangle> dreiecke{{{5, 0}, rot, {5, 10}, rot, {5, 4}, rot}};
  const auto gitter = std::make_shared<graphics::MeshGradientBrush>(dreiecke);
  const std::string g1 = w.Gitter(gitter);
  EXPECT_EQ(w.Gitter(gitter), g1);
  const std::string maske = w.Maske("0 0 m", true);
  w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 10, 10);
  w.Schliesse();
  const std::string pdf = aus.str();
  PruefeQuerverweise(pdf);

  // An image's soft mask takes the number just before the image, which n2 - 1 relies on.
  const int n1 = std::stoi(i1.substr(2)), n2 = std::stoi(i2.substr(2));
  EXPECT_EQ(Objekt(pdf, n1).find("/SMask"), std::string::npos);
  const std::string bild2 = Objekt(pdf, n2);
  EXPECT_NE(bild2.find("/Width 3 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask " +
                       std::to_string(n2 - 1) + " 0 R"),
            std::string::npos);
  // (A 128, R 64) wird 128, (A 1, R 1) wird 255, A 0 bleibt schwarz.
  EXPECT_EQ(bild2.substr(bild2.size() - 9), std::string("\x80\0\0\xFF\0\0\0\0\0", 9));
  const std::string maske2 = Objekt(pdf, n2 - 1);
  // The mask keeps the original alphas 128, 1 and 0. The explicit length is needed because the
  // expected bytes contain a zero.
  EXPECT_EQ(maske2.substr(maske2.size() - 3), std::string("\x80\x01\0", 3));
  EXPECT_NE(maske2.find("/ColorSpace /DeviceGray"), std::string::npos);

  EXPECT_EQ(Objekt(pdf, std::stoi(s1.substr(2))),
            "<< /ShadingType 2 /Coords [0 0 10 0] /ColorSpace /DeviceRGB /Function << /FunctionType 2 "
            "/Domain [0 1] "
            "/C0 [1 0 0] /C1 [1 0 0] /N 1 >> /Extend [true true] >>");
  // A radial gradient is described on the unit circle; the matrix 20 0 0 10 50 50, checked further
  // down, stretches it to the ellipse.
  EXPECT_NE(Objekt(pdf, std::stoi(s2.substr(2))).find("/ShadingType 3 /Coords [0 0 0 0 0 1]"),
            std::string::npos);
  // The alpha state sits at x, its group at x - 1 and the grey shading at x - 2. Alpha becomes
  // brightness there: 255 gives 1 and 0 gives 0.
  const int x = std::stoi(a2.substr(2));
  const std::string zustand = Objekt(pdf, x);
  EXPECT_EQ(zustand,
            "<< /Type /ExtGState /SMask << /S /Luminosity /G " + std::to_string(x - 1) + " 0 R >> >>");
  EXPECT_NE(Objekt(pdf, x - 1)
                .find("/Group << /S /Transparency /CS /DeviceGray >> /Resources << /Shading << /S " +
                      std::to_string(x - 2) + " 0 R >> >> /Filter /FlateDecode"),
            std::string::npos);
  EXPECT_NE(Objekt(pdf, x - 1).find(">> 20 0 0 10 50 50 cm /S sh"), std::string::npos);
  EXPECT_NE(Objekt(pdf, x - 2).find("/C0 [1] /C1 [0]"), std::string::npos);

  const std::string g = Objekt(pdf, std::stoi(g1.substr(2)));
  // The three x values are all 5, so the range is widened to 5..6; a range of zero width would
  // leave nothing to scale by.
  EXPECT_NE(g.find("/Decode [5 6 0 10 0 1 0 1 0 1]"), std::string::npos) << g.substr(0, 200);
  const std::string daten = g.substr(g.find(">> ") + 3);
  ASSERT_EQ(daten.size(), 36u);
  // Each corner takes 12 bytes: a flag, x and y in four bytes each, then RGB. For the second
  // corner x is (5 - 5) / 1, so zero, and y = 10 is the top of its range, so all bits are set.
  EXPECT_EQ(daten.substr(12, 12), std::string("\0\0\0\0\0\xFF\xFF\xFF\xFF\xFF\0\0", 12));

  const std::string mz = Objekt(pdf, std::stoi(maske.substr(2)));
  const int form = std::stoi(maske.substr(2)) - 1;
  EXPECT_EQ(mz, "<< /Type /ExtGState /SMask << /S /Luminosity /G " + std::to_string(form) + " 0 R >> >>");
  EXPECT_NE(
      Objekt(pdf, form).find("/Type /XObject /Subtype /Form /BBox [-1000000 -1000000 1000000 1000000] /Group "
                             "<< /S /Transparency >> /Resources "),
      std::string::npos);
  EXPECT_NE(Objekt(pdf, form).find(" 0 m"), std::string::npos);
}

TEST(PdfSchreiber, PlatzhalterUndSchriften) {
  const std::vector<std::map<std::int32_t, std::int32_t>> abbildungen{{{0, 0}, {36, 1}}, {{5, 0x1234A}}};
  // The first map turns glyph 36 into 1, padded to four digits; 0x1234A keeps its five. An
  // unmapped glyph and an unknown font both become 0000, and incomplete markers are copied
  // unchanged. The literal is split because 12 would otherwise be read as part of the hex escape.
  EXPECT_EQ(PdfSchreiber::ErsetzePlatzhalter(
                "a " + PdfSchreiber::Platzhalter(0, 36) + " Tj " + PdfSchreiber::Platzhalter(1, 5) +
                    PdfSchreiber::Platzhalter(0, 7) + PdfSchreiber::Platzhalter(9, 0) +
                    " \x01:3\x02 \x01"
                    "12",
                abbildungen),
            "a <0001> Tj <1234A><0000><0000> \x01:3\x02 \x01"
            "12");

  std::ifstream ein("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  // Skipping ends the whole test, so the collection part below does not run either.
  if (!ein)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(ein),
                                        std::istreambuf_iterator<char>()};
  const auto f1 = fonts::TrueTypeFont::Parse(bytes), f2 = fonts::TrueTypeFont::Parse(bytes);
  std::ostringstream aus;
  PdfSchreiber w(&aus, "");
  EXPECT_EQ(w.Schrift(f1), "F0");
  EXPECT_EQ(w.Schrift(f2), "F0");
  EXPECT_EQ(w.Glyphe(f2, 36), PdfSchreiber::Platzhalter(0, 36));
  // Ids from GlyphCount upward become glyph 0; GlyphCount itself is the first one out of range.
  EXPECT_EQ(w.Glyphe(f1, 0xFFFFFFFF), PdfSchreiber::Platzhalter(0, 0));
  EXPECT_EQ(w.Glyphe(f1, static_cast<std::uint32_t>(f1->GlyphCount())), PdfSchreiber::Platzhalter(0, 0));
  w.FuegeVektorSeiteHinzu(graphics::DrawingList::Empty().get(), 10, 10);
  w.Schliesse();
  const std::string pdf = aus.str();
  std::size_t type0 = 0;
  for (std::size_t p = 0; (p = pdf.find("/Subtype /Type0", p)) != std::string::npos; ++p)
    ++type0;
  EXPECT_EQ(type0, 1u);
  EXPECT_NE(pdf.find("/Font << /F0 5 0 R >>"), std::string::npos);
  PruefeQuerverweise(pdf);

  // Zwei Schriften einer Sammlung teilen ihre Bytes, sind aber verschiedene Schriften.
  std::ifstream sammlung("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", std::ios::binary);
  if (!sammlung)
    GTEST_SKIP() << "fonts-noto-cjk fehlt";
  const auto datei = std::make_shared<const std::vector<std::uint8_t>>(
      std::istreambuf_iterator<char>(sammlung), std::istreambuf_iterator<char>());
  std::ostringstream aus2;
  PdfSchreiber w2(&aus2, "");
  EXPECT_EQ(w2.Schrift(fonts::TrueTypeCollection::ParseFont(datei, 0)), "F0");
  EXPECT_EQ(w2.Schrift(fonts::TrueTypeCollection::ParseFont(datei, 1)), "F1");
  // Font 0 is found again after font 1, so the match covers more than the shared bytes.
  EXPECT_EQ(w2.Schrift(fonts::TrueTypeCollection::ParseFont(datei, 0)), "F0");
}

}  // namespace
}  // namespace velmor::documents
