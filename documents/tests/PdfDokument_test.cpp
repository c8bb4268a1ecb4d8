// Ganze Dokumente gegen die PDF-Werkzeuge von Debian: qpdf prüft die Struktur, mutool öffnet und
// zeichnet, pdffonts listet die eingebetteten Schriften, pdftotext liest den Text der Glyphenläufe
// zurück, und pdftoppm zeichnet die Seite, die neben dem Rasterisierer derselben Zeichenliste
// liegen muss.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "documents/FlateEncoder.h"
#include "documents/PdfSchreiber.h"
#include "documents/tests/Befehl.h"
#include "graphics/DrawingContext.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "text/Schrift.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"

namespace velmor::documents {
namespace {

using graphics::Color;
using graphics::DrawingContext;
using graphics::Point;

using velmor::test::Ausgang;
using velmor::test::Fuehre;
using velmor::test::Vorhanden;

// Null means that the file is missing. It reads fonts as well as the files that the tests and
// tools have written.
std::shared_ptr<const std::vector<std::uint8_t>> Datei(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein)
    return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(ein),
                                                           std::istreambuf_iterator<char>());
}

std::shared_ptr<graphics::Brush> Voll(Color c) {
  return std::make_shared<graphics::SolidColorBrush>(c);
}

// Ein Lauf aus den Vorschüben der Schrift, ohne Formung.
std::shared_ptr<graphics::GlyphRun> Lauf(const std::shared_ptr<text::Schrift>& schrift, std::string_view text,
                                         double em, double x, double y) {
  // The two lists run in parallel: the glyph at index i is drawn at the offset at index i,
  // relative to the origin x, y of the run.
  std::vector<std::uint32_t> ids;
  std::vector<Point> stellen;
  const auto& font = *schrift->Font();
  double vor = 0;
  // The loop has no step of its own, since reading a code point moves pos past its bytes.
  for (std::size_t pos = 0; pos < text.size();) {
    const int gid = font.GidForCodepoint(base::LiesCodepunkt(text, pos));
    ids.push_back(static_cast<std::uint32_t>(gid));
    stellen.push_back({vor, 0});
    // Advances are in font units: 1229 units in a font with 2048 per em come to 14.4 at size 24.
    // The position is stored before this step, so the first glyph sits at 0.
    vor += font.AdvanceWidth(gid) * em / font.UnitsPerEm();
  }
  return std::make_shared<graphics::GlyphRun>(schrift, ids, stellen, em, x, y);
}

// Alles ausser Text: Flächen, Striche mit Muster, Verläufe mit durchsichtigen Stopps, Gitter,
// Bilder mit Alpha, Gruppen mit Deckkraft und Mischart, Masken.
void ZeichneGrafik(DrawingContext& dc) {
  dc.DrawRectangle(Voll({255, 240, 240, 255}), nullptr, {0, 0, 400, 300});
  const std::vector<double> muster{3, 1.5};
  dc.DrawEllipse(Voll({255, 200, 30, 30}),
                 std::make_shared<graphics::Pen>(Voll({255, 0, 0, 0}), 4, 10, graphics::PenLineCap::Round,
                                                 graphics::PenLineJoin::Round, 0, muster),
                 80, 70, 50, 40);
  // Colours are given as alpha, red, green, blue. The middle stop has alpha 128, so the gradient
  // also varies in opacity and not just in colour.
  const std::vector<graphics::GradientStop> stopps{
      {0, {255, 0, 128, 255}}, {0.5, {128, 255, 255, 0}}, {1, {255, 0, 160, 0}}};
  dc.DrawRectangle(std::make_shared<graphics::LinearGradientBrush>(stopps, Point{150, 20}, Point{290, 20}),
                   nullptr, {150, 20, 140, 100});
  dc.DrawEllipse(std::make_shared<graphics::RadialGradientBrush>(stopps, Point{350, 70}, 40, 40), nullptr,
                 350, 70, 40, 40);
  const std::vector<graphics::MeshTriangle> dreiecke{
      {{20, 150}, {255, 255, 0, 0}, {120, 150}, {255, 0, 255, 0}, {70, 230}, {255, 0, 0, 255}}};
  dc.DrawRectangle(std::make_shared<graphics::MeshGradientBrush>(dreiecke), nullptr, {20, 150, 100, 80});
  std::vector<std::uint32_t> pixel(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t a = y < 16 ? 255 : 128;
      // Colours are multiplied by alpha in advance. At x = 31 in the lower half, red is 248 * 128
      // / 255 = 124 and blue 200 * 128 / 255 = 100, neither above the alpha of 128.
      const std::uint32_t r = (x * 8) * a / 255, b = 200 * a / 255;
      pixel[y * 32 + x] = a << 24 | r << 16 | b;
    }
  dc.DrawImage(graphics::BitmapSource::Create(32, 32, pixel, 96, 96), {150, 150, 64, 64}, {});
  // The two squares overlap from 260 to 300 across and from 170 to 210 down. Faded as a group they
  // stay one even tone; faded singly, the overlap would come out darker, at 75 instead of 50
  // percent black.
  dc.PushOpacity(0.5);
  dc.DrawRectangle(Voll({255, 0, 0, 0}), nullptr, {240, 150, 60, 60});
  dc.DrawRectangle(Voll({255, 0, 0, 0}), nullptr, {260, 170, 60, 60});
  dc.Pop();
  dc.PushBlendMode(graphics::BlendMode::Multiply);
  dc.DrawEllipse(Voll({255, 255, 255, 0}), nullptr, 350, 200, 30, 30);
  dc.Pop();
  // The mask is recorded in a drawing context of its own and closed into a list before it is
  // pushed. Its ellipse then limits the rectangle drawn below.
  DrawingContext maske;
  maske.DrawEllipse(Voll({255, 255, 255, 255}), nullptr, 60, 270, 25, 20);
  dc.PushOpacityMask(std::make_shared<graphics::OpacityMask>(
      graphics::OpacityMask{maske.Close(), graphics::OpacityMaskKind::Alpha}));
  dc.DrawRectangle(Voll({255, 0, 90, 200}), nullptr, {20, 240, 90, 60});
  // Takes the mask off again. Every push in this function has its pop, so the caller can close the
  // context straight away.
  dc.Pop();
}

// One font with the text it is tested on. Paket is there for the message that names what is
// missing.
struct Testschrift {
  const char* Pfad;
  const char* Paket;
  const char* Text;
};
// The order matters: other tests take the first entry as the DejaVu font, and the check for PDF
// 1.6 relies on the last one being the CFF font.
constexpr Testschrift kSchriften[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core", "Grüße aus DejaVu"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2",
     "Liberation Serif"},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "fonts-noto-cjk", "漢字かな交じり"},
    {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "fonts-urw-base35", "Nimbus Sans"},
};

// Carries a test from the drawing list to the finished file: Schreibe creates the PDF in the
// temporary folder, PruefeWerkzeuge lets outside tools judge its structure, and
// VergleicheMitRaster compares the picture. The last one needs the same lists in the same order as
// were written, because it pairs them with the pages by index.
class PdfDokument : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests can call the tools without
  // checking for them again.
  void SetUp() override {
    for (const char* p : {"qpdf", "mutool", "pdffonts", "pdftotext", "pdftoppm"})
      if (!Vorhanden(p))
        GTEST_SKIP() << p << " fehlt (tools/pakete/pdf.txt)";
  }
  std::string Schreibe(const std::vector<std::shared_ptr<graphics::DrawingList>>& seiten, const char* name) {
    const std::string pfad = (ordner_.Pfad() / name).string();
    std::ofstream aus(pfad, std::ios::binary);
    // The title contains an umlaut and parentheses, which are the delimiters of PDF literal
    // strings, so an unescaped title could upset the syntax check.
    PdfSchreiber w(&aus, "Prüfdokument (1)");
    for (const auto& seite : seiten)
      w.FuegeVektorSeiteHinzu(seite.get(), 300, 225);
    // Closing the document comes before the path is handed out. The file stream itself is closed
    // on return, so callers read a complete file.
    w.Schliesse();
    return pfad;
  }
  static void PruefeWerkzeuge(const std::string& pfad) {
    const Ausgang qpdf = Fuehre("qpdf --check '" + pfad + "'");
    EXPECT_EQ(qpdf.Code, 0) << qpdf.Text;
    // The exit code alone isn't enough: qpdf's own sentence confirms that the stream contents
    // could be decoded too.
    EXPECT_NE(qpdf.Text.find("No syntax or stream encoding errors found"), std::string::npos) << qpdf.Text;
    // The picture is thrown away. What counts are the messages that come up while the pages are
    // interpreted and drawn.
    const Ausgang mutool = Fuehre("mutool draw -o /dev/null -F pam '" + pfad + "'");
    EXPECT_EQ(mutool.Code, 0) << mutool.Text;
    // Übrig bleiben dürfen nur die Fortschrittszeilen und der Hinweis, dass dieses mutool ohne
    // Farbprofile gebaut ist; jede Warnung über die Datei selbst fällt auf.
    std::istringstream zeilen(mutool.Text);
    std::string zeile, rest;
    while (std::getline(zeilen, zeile))
      if (zeile.rfind("page ", 0) != 0 && zeile != "warning: ICC support is not available")
        rest += zeile + "\n";
    EXPECT_EQ(rest, "") << mutool.Text;
  }
  // Zeichnet jede Seite mit pdftoppm und mit dem Rasterisierer derselben Zeichenliste; höchstens
  // jedes fünfzigste Pixel darf in einem Kanal um mehr als 24 abweichen (die Kanten glätten beide
  // verschieden, die Flächen selbst müssen übereinstimmen).
  void VergleicheMitRaster(const std::string& pfad,
                           const std::vector<std::shared_ptr<graphics::DrawingList>>& seiten) {
    for (std::size_t s = 0; s < seiten.size(); ++s) {
      // 300 × 225 Punkte sind bei 96 dpi 400 × 300 Pixel, genau die Einheiten der Zeichenliste.
      const std::string nummer = std::to_string(s + 1);
      // With -singlefile the output is named seite.ppm without a page number. Each page therefore
      // overwrites the previous picture, which has been compared by then.
      const Ausgang ppm = Fuehre("pdftoppm -r 96 -singlefile -f " + nummer + " -l " + nummer + " '" + pfad +
                                 "' '" + (ordner_.Pfad() / "seite").string() + "'");
      ASSERT_EQ(ppm.Code, 0) << ppm.Text;
      const auto bild = Datei((ordner_.Pfad() / "seite.ppm").string());
      ASSERT_TRUE(bild);
      // The header is short text, so the first 64 bytes are enough to parse it; the pixel data
      // after it isn't copied whole.
      std::istringstream kopf(
          std::string(bild->begin(), bild->begin() + std::min<std::size_t>(bild->size(), 64)));
      std::string magie;
      int breite = 0, hoehe = 0, tiefe = 0;
      kopf >> magie >> breite >> hoehe >> tiefe;
      ASSERT_EQ(magie, "P6");
      ASSERT_EQ(breite, 400);
      ASSERT_EQ(hoehe, 300);
      // Exactly one whitespace character separates the header from the pixels. For "P6\n400
      // 300\n255\n" the reading position after the last number is 14, so the data starts at 15.
      const std::size_t daten = static_cast<std::size_t>(kopf.tellg()) + 1;
      ASSERT_EQ(bild->size(), daten + 400u * 300u * 3u);

      graphics::PixelFlaeche flaeche(400, 300);
      graphics::Rasterisierer r;
      // At scale 1 one unit of the drawing list is one pixel, which matches the 96 dpi picture.
      r.Zeichne(seiten[s].get(), &flaeche, {0, 0, 400, 300}, 1);
      int abweichend = 0;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
          const std::uint32_t p = flaeche(x, y);
          const int a = static_cast<int>(p >> 24);
          for (int k = 0; k < 3; ++k) {
            // The pixels of the rasteriser are premultiplied, so laying them over white only adds
            // 255 - a: a channel of 64 at alpha 128 becomes 191. The shift takes red, green and
            // blue in turn, the order in which the PPM file stores them.
            const int eigen = static_cast<int>((p >> (16 - 8 * k)) & 0xFF) + (255 - a);  // über Weiss
            const int fremd = (*bild)[daten + (static_cast<std::size_t>(y) * 400 + x) * 3 + k];
            if (std::abs(eigen - fremd) > 24) {
              ++abweichend;
              // One channel that is off is enough. Leaving the loop here counts the pixel once and
              // not up to three times.
              break;
            }
          }
        }
      std::printf("Seite %zu: %d von %d Pixeln weichen ab\n", s + 1, abweichend, 400 * 300);
      // The limit is 120000 / 50 = 2400 pixels per page.
      EXPECT_LT(abweichend, 400 * 300 / 50) << "Seite " << s + 1;
    }
  }
  base::TempOrdner ordner_{"velmor-pdf"};
};

TEST_F(PdfDokument, GrafikNebenDemRasterisierer) {
  DrawingContext dc;
  ZeichneGrafik(dc);
  // The same list goes to the PDF writer and to the rasteriser, so a difference can only arise in
  // how they draw it.
  const auto liste = dc.Close();
  const std::string pfad = Schreibe({liste}, "grafik.pdf");
  PruefeWerkzeuge(pfad);

  VergleicheMitRaster(pfad, {liste});
}

TEST_F(PdfDokument, SchriftenAlsTextUndUmriss) {
  std::vector<std::shared_ptr<graphics::DrawingList>> seiten;
  std::vector<std::string> texte;
  for (const Testschrift& s : kSchriften) {
    const auto datei = Datei(s.Pfad);
    // A missing font drops its page and its text together, so the two lists stay the same length.
    // Only when no font at all is found is the test skipped.
    if (!datei) {
      std::printf("%s fehlt, %s wird übergangen\n", s.Paket, s.Pfad);
      continue;
    }
    const auto schrift = text::Schrift::Laden(datei, 0);
    DrawingContext dc;
    dc.DrawGlyphRun(Voll({255, 0, 0, 0}), Lauf(schrift, s.Text, 24, 20, 60));
    dc.DrawGlyphRun(Voll({128, 200, 0, 0}), Lauf(schrift, s.Text, 12, 20, 100));
    const std::vector<graphics::GradientStop> stopps{{0, {255, 255, 0, 0}}, {1, {255, 0, 0, 255}}};
    // Text filled with a gradient is the third case beside opaque and translucent text. It is
    // compared as a picture, but its word isn't among the texts expected back from pdftotext.
    dc.DrawGlyphRun(std::make_shared<graphics::LinearGradientBrush>(stopps, Point{20, 0}, Point{300, 0}),
                    Lauf(schrift, "Umriss", 30, 20, 160));
    seiten.push_back(dc.Close());
    texte.push_back(s.Text);
  }
  if (seiten.empty())
    GTEST_SKIP() << "keine der Schriften ist installiert";
  const std::string pfad = Schreibe(seiten, "schriften.pdf");
  PruefeWerkzeuge(pfad);
  VergleicheMitRaster(pfad, seiten);

  // Ein OpenType-Schriftprogramm (die CFF-Schrift von URW) hebt den Katalog auf PDF 1.6.
  const auto pdf = Datei(pfad);
  const std::string roh(pdf->begin(), pdf->end());
  // Holds in both directions: the version entry has to be there if the URW font is installed and
  // must be absent if it isn't. The header line stays at 1.4 in either case, since the catalog
  // entry overrides it.
  EXPECT_EQ(roh.find("<< /Type /Catalog /Pages 2 0 R /Version /1.6 >>") != std::string::npos,
            Datei(kSchriften[3].Pfad) != nullptr);
  EXPECT_EQ(roh.substr(0, 9), "%PDF-1.4\n");

  const Ausgang fonts = Fuehre("pdffonts '" + pfad + "'");
  ASSERT_EQ(fonts.Code, 0) << fonts.Text;
  std::istringstream zeilen(fonts.Text);
  std::string zeile;
  int eingebettet = 0;
  while (std::getline(zeilen, zeile)) {
    // A subset name starts with six letters and a plus sign, so index 6 identifies the font rows
    // and passes over the table head. The length is checked first because shorter lines may occur.
    if (zeile.size() < 7 || zeile[6] != '+')
      continue;
    ++eingebettet;
    EXPECT_NE(zeile.find("Identity-H"), std::string::npos) << zeile;
    // The three columns say embedded, subset and with a ToUnicode table.
    EXPECT_NE(zeile.find("yes yes yes"), std::string::npos) << zeile;
  }
  // One font row per page: the runs at sizes 24 and 12 share one subset instead of embedding the
  // font twice.
  EXPECT_EQ(eingebettet, static_cast<int>(seiten.size())) << fonts.Text;

  const Ausgang text = Fuehre("pdftotext -enc UTF-8 '" + pfad + "' -");
  ASSERT_EQ(text.Code, 0) << text.Text;
  std::string ohneRaum;
  // Where pdftotext sets spaces and line breaks depends on its reading of the layout, so they are
  // removed here and from the expected text. Going byte by byte is harmless in UTF-8, because the
  // bytes of multi-byte characters are never ASCII values.
  for (const char c : text.Text)
    if (c != ' ' && c != '\n' && c != '\f')
      ohneRaum += c;
  for (const std::string& t : texte) {
    std::string gesucht;
    for (const char c : t)
      if (c != ' ')
        gesucht += c;
    EXPECT_NE(ohneRaum.find(gesucht), std::string::npos) << t << " fehlt in\n" << text.Text;
  }
}

// Geformter Text kommt so heraus, wie er gesetzt wurde: Konjunkte, vorangestellte Vokalzeichen
// und Ligaturen stehen in der ToUnicode-Tabelle für den Text ihres Clusters, nicht für den
// Codepunkt, den die Zeichentabelle der Schrift zufällig für die Glyphe kennt.
TEST_F(PdfDokument, GeformterTextKommtWiederHeraus) {
  struct Fall {
    const char* pfad;
    const char* text;
  };
  // The Latin case mixes the single character U+FB01 with the plain letters of "office". Both must
  // come back as they were entered, even where the font draws letters as a ligature.
  const Fall faelle[] = {
      {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", "क्षत्रिय हिन्दी"},
      {"/usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf", "চন্দ্র কিরণ"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "ﬁ office"},
      // Verbundene Formen und die Ligatur Lam-Alif: die Glyphen stehen für die Buchstaben ihres
      // Clusters, nicht für die Präsentationsformen der Zeichentabelle.
      {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", "سلام لا إله"},
  };
  for (const Fall& f : faelle) {
    const auto datei = Datei(f.pfad);
    if (!datei) {
      std::printf("%s fehlt, wird übergangen\n", f.pfad);
      continue;
    }
    const auto schrift = text::Schrift::Laden(datei, 0);
    text::TextFormatierer formatierer;
    const std::u16string text = base::Utf8ZuUtf16(f.text);
    // An unlimited width keeps the text on one line, so no wrapping can alter what is read back.
    const auto layout = formatierer.Formatiere(text, schrift, text::TextAusrichtung::Links, 24,
                                               std::numeric_limits<double>::infinity());
    DrawingContext dc;
    text::TextZeichner::DrawTextLayout(&dc, Voll({255, 0, 0, 0}), layout.get(), 10, 40);
    const std::string pfad = Schreibe({dc.Close()}, "geformt.pdf");
    PruefeWerkzeuge(pfad);
    const Ausgang aus = Fuehre("pdftotext -enc UTF-8 '" + pfad + "' -");
    ASSERT_EQ(aus.Code, 0) << aus.Text;
    // pdftotext rahmt Text von rechts nach links in RLE … PDF (U+202B, U+202C).
    auto ohneRaum = [](std::string t) {
      // Both marks take three bytes in UTF-8, hence the erase of 3. The search starts afresh after
      // each removal until none is left.
      for (const char* rahmen : {"\u202B", "\u202C"})
        for (std::size_t stelle; (stelle = t.find(rahmen)) != std::string::npos;)
          t.erase(stelle, 3);
      std::string r;
      for (const char c : t)
        if (c != ' ' && c != '\n' && c != '\f')
          r += c;
      return r;
    };
    // Compares for equality and not for containment, so surplus or doubled characters fail as well
    // as missing ones.
    EXPECT_EQ(ohneRaum(aus.Text), ohneRaum(f.text)) << f.pfad;
  }
}

// Drei kurze Zeilen Chinesisch in Noto Sans CJK SC: ins PDF kommt ein dichter CFF-Ausschnitt mit
// den benutzten Glyphen, Breiten und ToUnicode nur für sie. Früher lehnte der Teiler die Schrift ab
// (ihre lokalen Unterprogramme liegen nicht hinter den Private DICTs), und die Datei trug die ganze
// CFF-Tabelle von 15 MB.
TEST_F(PdfDokument, ChinesischKommtAlsKleinerAusschnitt) {
  const auto datei = Datei("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
  if (!datei)
    GTEST_SKIP() << "fonts-noto-cjk fehlt";
  // The file is a collection; index 2 selects the face that pdffonts later has to list as
  // NotoSansCJKsc-Regular.
  const auto schrift = text::Schrift::Laden(datei, 2);
  const char* zeilen[] = {"编辑器打开了三个文件", "调试会话已经结束", "没有发现任何错误"};
  DrawingContext dc;
  double y = 40;
  for (const char* z : zeilen) {
    dc.DrawGlyphRun(Voll({255, 0, 0, 0}), Lauf(schrift, z, 20, 20, y));
    y += 40;
  }
  const auto liste = dc.Close();
  const std::string pfad = Schreibe({liste}, "chinesisch.pdf");
  PruefeWerkzeuge(pfad);
  VergleicheMitRaster(pfad, {liste});
  // Gemessen: 7,9 KB.
  EXPECT_LT(std::filesystem::file_size(pfad), 12'000u);

  const Ausgang fonts = Fuehre("pdffonts '" + pfad + "'");
  ASSERT_EQ(fonts.Code, 0) << fonts.Text;
  std::istringstream ein(fonts.Text);
  std::string zeile;
  int ausschnitte = 0;
  while (std::getline(ein, zeile))
    if (zeile.size() > 7 && zeile[6] == '+' && zeile.find("NotoSansCJKsc-Regular") != std::string::npos) {
      ++ausschnitte;
      // CID Type 0C is the bare CFF program with CID keys, not an OpenType file wrapped around it.
      EXPECT_NE(zeile.find("CID Type 0C"), std::string::npos) << zeile;
      EXPECT_NE(zeile.find("yes yes yes"), std::string::npos) << zeile;
    }
  // The three runs use different characters but share one font, so their glyphs have to end up in
  // a single subset.
  EXPECT_EQ(ausschnitte, 1) << fonts.Text;

  const Ausgang text = Fuehre("pdftotext -enc UTF-8 '" + pfad + "' -");
  ASSERT_EQ(text.Code, 0) << text.Text;
  // No whitespace is removed here: every line must come back as one unbroken piece.
  for (const char* z : zeilen)
    EXPECT_NE(text.Text.find(z), std::string::npos) << z << " fehlt in\n" << text.Text;
}

TEST_F(PdfDokument, BeschaedigteSchriftKommtGanzHinein) {
  auto datei = Datei(kSchriften[0].Pfad);
  if (!datei)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  auto kaputt = std::make_shared<std::vector<std::uint8_t>>(*datei);
  // The window is the 12-byte sfnt header plus 32 directory records of 16 bytes, so the change
  // below hits the table's name in the directory and leaves its data alone.
  const std::string_view verzeichnis(reinterpret_cast<const char*>(kaputt->data()), 12 + 16 * 32);
  const std::size_t stelle = verzeichnis.find("glyf");
  ASSERT_NE(stelle, std::string_view::npos);
  (*kaputt)[stelle + 3] = 'g';
  const auto schrift = text::Schrift::Laden(std::shared_ptr<const std::vector<std::uint8_t>>(kaputt), 0);
  DrawingContext dc;
  dc.DrawGlyphRun(Voll({255, 0, 0, 0}), Lauf(schrift, "Ganz", 20, 10, 40));
  const std::string pfad = Schreibe({dc.Close()}, "kaputt.pdf");
  const Ausgang qpdf = Fuehre("qpdf --check '" + pfad + "'");
  EXPECT_EQ(qpdf.Code, 0) << qpdf.Text;
  const auto pdf = Datei(pfad);
  const std::string inhalt(pdf->begin(), pdf->end());
  // Length1 is the uncompressed size of the font program. If it equals the size of the file on
  // disk, the font went in uncut; the altered byte doesn't change the size.
  EXPECT_NE(inhalt.find("/Length1 " + std::to_string(datei->size())), std::string::npos);
}

// Beim Schliessen packen mehrere Threads stapelweise: jede Seite behält ihren Text, und jeder Strom
// hat genau die Bytes, die ein Packen nacheinander ergäbe.
TEST_F(PdfDokument, VieleSeitenUeberStapelgrenzen) {
  const auto datei = Datei(kSchriften[0].Pfad);
  if (!datei)
    GTEST_SKIP() << "fonts-dejavu-core fehlt";
  const auto schrift = text::Schrift::Laden(datei, 0);
  std::vector<std::shared_ptr<graphics::DrawingList>> seiten;
  // Two full batches and a remainder of five pages, so that both the change from one batch to the
  // next and an incomplete last batch occur.
  const int anzahl = static_cast<int>(PdfSchreiber::kPackStapel) * 2 + 5;
  for (int i = 1; i <= anzahl; ++i) {
    DrawingContext dc;
    dc.DrawGlyphRun(Voll({255, 0, 0, 0}), Lauf(schrift, "Seite " + std::to_string(i), 20, 20, 60));
    seiten.push_back(dc.Close());
  }
  const std::string pfad = Schreibe(seiten, "viele.pdf");
  PruefeWerkzeuge(pfad);
  // Samples from the first page to the last, with neighbours in between at which a batch of 64
  // would end and the next begin. Pages swapped between threads would show up as a wrong number.
  for (const int i : {1, 64, 65, 128, anzahl}) {
    const Ausgang text =
        Fuehre("pdftotext -f " + std::to_string(i) + " -l " + std::to_string(i) + " '" + pfad + "' -");
    // The line break belongs to the search: without it "Seite 1" would also be found in "Seite
    // 12".
    EXPECT_NE(text.Text.find("Seite " + std::to_string(i) + "\n"), std::string::npos)
        << i << ": " << text.Text;
  }
  const auto pdf = Datei(pfad);
  const std::string roh(pdf->begin(), pdf->end());
  int stroeme = 0, inhalte = 0;
  for (std::size_t p = 0; (p = roh.find(">>\nstream\n", p)) != std::string::npos; ++stroeme) {
    // The space after the key matters, since it keeps the search from stopping at /Length1. The 8
    // skips "/Length " and lands on the first digit.
    const std::size_t laenge = roh.rfind("/Length ", p) + 8;
    const std::size_t n = std::stoul(roh.substr(laenge));
    // The searched mark ">>\nstream\n" is ten characters long, so the data begins right behind it.
    // The following check that endstream stands exactly n bytes further on proves the stated
    // length.
    const std::size_t anfang = p + 10;
    ASSERT_EQ(roh.compare(anfang + n, 11, "\nendstream\n"), 0);
    const std::string_view gepackt(roh.data() + anfang, n);
    // Room for 4 MiB per stream; a larger one would make uncompress report an error and end the
    // test.
    std::vector<std::uint8_t> entpackt(1 << 22);
    uLongf groesse = entpackt.size();
    ASSERT_EQ(uncompress(entpackt.data(), &groesse, reinterpret_cast<const Bytef*>(gepackt.data()), n), Z_OK);
    entpackt.resize(groesse);
    // Packing the contents again in a single call must give the same bytes, so the file doesn't
    // depend on how the threads shared the work.
    const auto wieder = Zlib::Deflate(entpackt);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(wieder.data()), wieder.size()), gepackt);
    // Seiteninhalte tragen keinen Platzhalter mehr.
    if (roh.compare(roh.rfind(" obj\n", p) + 5, 32, "<< /Filter /FlateDecode /Length ") == 0) {
      // The byte value 1 is the mark that would remain if a placeholder hadn't been replaced.
      EXPECT_EQ(std::count(entpackt.begin(), entpackt.end(), 1), 0);
      ++inhalte;
    }
    // Jumps over the packed data, whose bytes could by chance look like the start of a stream.
    p = anfang + n;
  }
  EXPECT_EQ(inhalte, anzahl);
  // Besides the page contents there are at least two more streams, those of the font: its program
  // and its ToUnicode table.
  EXPECT_GE(stroeme, anzahl + 2);
}

}  // namespace
}  // namespace velmor::documents
