// Drucken über den Druckdienst des Headless-Hosts mit dem eingetragenen PDF-Schreiber: die Datei
// gegen die PDF-Werkzeuge von Debian (qpdf prüft, pdfinfo zählt Seiten und misst die MediaBox,
// pdftotext liest jede Seite, pdffonts zeigt eingebettete Ausschnitte), jede Seite mit pdftoppm bei
// 96 dpi neben dem Rasterisierer desselben Seitenelements, und der Abbruch nach zwei Seiten.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "documents/tests/Befehl.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "text/FormatiererProbe.h"
#include "ui/controls/pages/PdfDruck.h"
#include "ui/controls/pages/Seitenraster.h"
#include "ui/controls/pages/tests/Testauftrag.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {
namespace {

using velmor::test::Ausgang;
using velmor::test::Fuehre;
using velmor::test::Vorhanden;

// The stream iterators copy raw bytes without skipping whitespace. A file that cannot be opened
// gives an empty vector, which the callers notice by its content.
std::vector<std::uint8_t> Datei(const std::string& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

class PdfDruckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first missing tool ends SetUp and skips the test body; TearDown still runs.
    for (const char* p : {"qpdf", "pdfinfo", "pdffonts", "pdftotext", "pdftoppm"})
      if (!Vorhanden(p))
        GTEST_SKIP() << p << " fehlt (tools/pakete/pdf.txt)";
    Textanzeige::TrageEin();
    // A dispatcher left on this thread by an earlier test is reused; the member keeps it alive for
    // the duration of the test.
    D = Dispatcher::Aktuell();
    if (!D)
      D = Dispatcher::Erzeuge();
    PdfDruck::RegistriereBeimHost();
    FensterOptionen o{std::nullopt, 400, 300, true};
    fenster = host.ErzeugeHeadlessFenster(&o);
    // Answers yes to each confirmation, since nobody sits at a headless window.
    fenster->Druckbestaetigung = [](const Druckauftrag&) { return true; };
  }
  // Takes back the registration made in SetUp, which would otherwise outlast the test. The type of
  // the null pointer selects which kind of connection is cleared.
  void TearDown() override { Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>()); }

  // Druckt über den Dienst des Fensters und legt das PDF in den Ordner.
  std::string Drucke(const std::shared_ptr<Testauftrag>& auftrag, const std::string& name) {
    EXPECT_TRUE(fenster->DruckeAsync(auftrag, {}).Ergebnis());
    EXPECT_FALSE(fenster->Drucke.empty());
    const std::string pfad = (ordner.Pfad() / name).string();
    // The stream is local, so it is flushed and closed on return, before a caller starts a tool on
    // the path.
    std::ofstream aus(pfad, std::ios::binary);
    const auto& pdf = fenster->Drucke.back().Pdf;
    aus.write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    return pfad;
  }

  // Members are destroyed in reverse order: the folder with its files goes first, and the window
  // reference is released before the host.
  HeadlessHost host;
  std::shared_ptr<Dispatcher> D;
  std::shared_ptr<HeadlessFenster> fenster;
  base::TempOrdner ordner{"velmor-druck"};
};

// Finds the first line that starts with the name and a colon, then skips the padding: "Pages:
// 3" gives "3". An absent field gives an empty string, so the comparison at the caller fails.
std::string Feld(const std::string& info, const std::string& name) {
  std::istringstream zeilen(info);
  std::string zeile;
  while (std::getline(zeilen, zeile))
    if (zeile.rfind(name + ":", 0) == 0) {
      const auto anfang = zeile.find_first_not_of(' ', name.size() + 1);
      return anfang == std::string::npos ? std::string() : zeile.substr(anfang);
    }
  return {};
}

TEST_F(PdfDruckTest, HochUndQuerGegenDieWerkzeuge) {
  struct Fall {
    bool Quer;
    std::int32_t Seiten;
    const char* Mass;  // pdfinfo „Page size“ in Punkten
  };
  // The same job is expected to have three pages upright and two across, so the page count also
  // shows that the orientation took effect. A4 is 210 mm wide, and 210 / 25.4 × 72 = 595.276
  // points.
  const Fall faelle[] = {{false, 3, "595.276 x 841.89 pts (A4)"}, {true, 2, "841.89 x 595.276 pts (A4)"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Quer ? "quer" : "hoch");
    auto auftrag = std::make_shared<Testauftrag>(3, 2, Seiteneinrichtung{Seitenformat::A4(), f.Quer});
    const std::string pfad = Drucke(auftrag, f.Quer ? "quer.pdf" : "hoch.pdf");

    const Ausgang qpdf = Fuehre("qpdf --check '" + pfad + "'");
    EXPECT_EQ(qpdf.Code, 0) << qpdf.Text;
    EXPECT_NE(qpdf.Text.find("No syntax or stream encoding errors found"), std::string::npos) << qpdf.Text;

    const Ausgang info = Fuehre("pdfinfo -box '" + pfad + "'");
    ASSERT_EQ(info.Code, 0) << info.Text;
    EXPECT_EQ(Feld(info.Text, "Pages"), std::to_string(f.Seiten));
    EXPECT_EQ(Feld(info.Text, "Title"), "Prüfbericht");
    EXPECT_EQ(Feld(info.Text, "Page size"), f.Mass);
    const std::string box = Feld(info.Text, "MediaBox");
    // The comparison includes the column padding of pdfinfo, and the box is printed with two
    // decimals where the page size has three.
    EXPECT_EQ(box, f.Quer ? "0.00     0.00   841.89   595.28" : "0.00     0.00   595.28   841.89")
        << info.Text;

    for (std::int32_t s = 0; s < f.Seiten; ++s) {
      const std::string n = std::to_string(s + 1);
      // First and last page are the same number, so a heading that landed on another page cannot
      // satisfy the check.
      const Ausgang text = Fuehre("pdftotext -f " + n + " -l " + n + " '" + pfad + "' -");
      ASSERT_EQ(text.Code, 0) << text.Text;
      EXPECT_NE(text.Text.find(Testauftrag::Ueberschrift(s, f.Seiten)), std::string::npos) << text.Text;
    }

    const Ausgang schriften = Fuehre("pdffonts '" + pfad + "'");
    ASSERT_EQ(schriften.Code, 0) << schriften.Text;
    std::istringstream zeilen(schriften.Text);
    std::string zeile;
    std::int32_t eingebettet = 0;
    // Skips the two heading lines of the table, the column names and the rule of dashes.
    std::getline(zeilen, zeile);
    std::getline(zeilen, zeile);
    while (std::getline(zeilen, zeile)) {
      // Name mit Kennung „ABCDEF+“, Typ CID TrueType, eingebettet, Ausschnitt, ToUnicode.
      EXPECT_EQ(zeile.find('+'), 6u) << zeile;
      // The type column itself contains a space, so the line cannot simply be split into words.
      // Reading starts behind the encoding, whose name has 10 characters, and the next three words
      // are the yes/no columns.
      std::istringstream teile(zeile.substr(zeile.find("Identity-H") + 10));
      std::string emb, sub, uni;
      teile >> emb >> sub >> uni;
      EXPECT_EQ(emb + sub + uni, "yesyesyes") << zeile;
      ++eingebettet;
    }
    // Without this, a table with no fonts would pass, because the loop would check nothing.
    EXPECT_GE(eingebettet, 1) << schriften.Text;
  }
}

TEST_F(PdfDruckTest, JedeSeiteWieDerRasterisierer) {
  auto auftrag = std::make_shared<Testauftrag>(2, 1);
  const std::string pfad = Drucke(auftrag, "raster.pdf");
  for (std::int32_t s = 0; s < 2; ++s) {
    const std::string n = std::to_string(s + 1);
    // At 96 dpi one pixel equals one layout unit, so the page can be compared with the rasteriser
    // at factor 1. With -singlefile the name gets no page number, and the second page overwrites
    // the file of the first.
    const Ausgang ppm = Fuehre("pdftoppm -r 96 -singlefile -f " + n + " -l " + n + " '" + pfad + "' '" +
                               (ordner.Pfad() / "seite").string() + "'");
    ASSERT_EQ(ppm.Code, 0) << ppm.Text;
    const auto bild = Datei((ordner.Pfad() / "seite.ppm").string());
    // The first 64 bytes are enough for the text header; the pixels behind it are not parsed as
    // text.
    std::istringstream kopf(std::string(bild.begin(), bild.begin() + std::min<std::size_t>(bild.size(), 64)));
    std::string magie;
    int breite = 0, hoehe = 0, tiefe = 0;
    kopf >> magie >> breite >> hoehe >> tiefe;
    ASSERT_EQ(magie, "P6");
    // A4 sind 793.7 × 1122.5 Einheiten; pdftoppm rundet auf.
    ASSERT_EQ(breite, 794);
    ASSERT_EQ(hoehe, 1123);
    // After the colour depth, exactly one whitespace byte precedes the pixels. For the header
    // "P6", "794 1123", "255" on three lines, the stream stands at 15 and the data begins at 16.
    const std::size_t daten = static_cast<std::size_t>(kopf.tellg()) + 1;
    // Proves that three bytes per pixel are present, so the indexing in the loops below stays
    // inside the vector.
    ASSERT_EQ(bild.size(), daten + static_cast<std::size_t>(breite) * hoehe * 3);

    const auto liste = Seitenraster::Zeichne(auftrag.get(), s);
    graphics::PixelFlaeche flaeche(breite, hoehe);
    graphics::Rasterisierer r;
    r.Zeichne(liste.get(), &flaeche, {0, 0, breite, hoehe}, 1);
    int abweichend = 0, farbig = 0;
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x) {
        const std::uint32_t p = flaeche(x, y);
        const int a = static_cast<int>(p >> 24);
        bool weicht = false, bunt = false;
        for (int k = 0; k < 3; ++k) {
          // The pixel holds alpha in the top byte, then red, green and blue, already multiplied by
          // alpha. Adding 255 − a lays it over white: black with alpha 128 becomes 127, and an
          // empty pixel becomes 255.
          const int eigen = static_cast<int>((p >> (16 - 8 * k)) & 0xFF) + (255 - a);
          const int fremd = bild[daten + (static_cast<std::size_t>(y) * breite + x) * 3 + k];
          // The tolerance of 24 levels absorbs different edge smoothing in the two renderers; one
          // channel beyond it is enough to count the pixel.
          weicht = weicht || std::abs(eigen - fremd) > 24;
          bunt = bunt || eigen < 230;
        }
        abweichend += weicht;
        farbig += bunt;
      }
    std::printf("Seite %d: %d von %d Pixeln weichen ab, %d nicht weiss\n", s + 1, abweichend, breite * hoehe,
                farbig);
    // Two blank pages would agree perfectly, so a minimum of visible ink is required first.
    EXPECT_GT(farbig, 20000);
    // Half a percent of the pixels may differ: 794 × 1123 = 891662, divided by 200 gives 4458.
    EXPECT_LT(abweichend, breite * hoehe / 200) << "Seite " << s + 1;
  }
}

// Ein Auftrag, der beim Geben der zweiten Seite den Abbruch auslöst.
TEST_F(PdfDruckTest, AbbruchNachZweiSeiten) {
  auto auftrag = std::make_shared<Testauftrag>(5, 5);
  std::stop_source quelle;
  std::vector<std::uint8_t> pdf;
  // Forwards to the real job and counts the pages requested. The counter is mutable because Seite
  // is const.
  struct Zaehlend final : Druckauftrag {
    std::shared_ptr<Testauftrag> Innen;
    std::stop_source* Quelle = nullptr;
    mutable std::int32_t Seiten = 0;
    std::string Titel() const override { return Innen->Titel(); }
    std::int32_t Seitenzahl() const override { return Innen->Seitenzahl(); }
    Seiteneinrichtung Einrichtung() const override { return Innen->Einrichtung(); }
    void SetzeEinrichtung(const Seiteneinrichtung& e) override { Innen->SetzeEinrichtung(e); }
    std::shared_ptr<UIElement> Seite(std::int32_t i) const override {
      // The stop is requested while page 2 is being fetched, yet that page is still delivered. The
      // writer has to notice the stop before it asks for page 3, which the message and the final
      // count of 2 both confirm.
      if (++Seiten == 2)
        Quelle->request_stop();
      return Innen->Seite(i);
    }
  };
  auto zaehlend = std::make_shared<Zaehlend>();
  zaehlend->Innen = auftrag;
  zaehlend->Quelle = &quelle;
  try {
    PdfDruck::Schreibe(*zaehlend, pdf, quelle.get_token());
    ADD_FAILURE() << "nicht abgebrochen";
  } catch (const base::AbgebrochenFehler& e) {
    EXPECT_STREQ(e.what(), "Der Druck wurde vor Seite 3 abgebrochen.");
  }
  EXPECT_EQ(zaehlend->Seiten, 2);
  // Über den Dienst: ein schon abgebrochener Druck schreibt nichts und endet als Abbruch.
  const std::size_t vorher = fenster->Drucke.size();
  // A stop source cannot be reset, so its token is already triggered when this print starts. The
  // error comes out when the result is fetched.
  auto a = fenster->DruckeAsync(auftrag, quelle.get_token());
  EXPECT_THROW((void)a.Ergebnis(), base::AbgebrochenFehler);
  EXPECT_EQ(fenster->Drucke.size(), vorher);
}

TEST_F(PdfDruckTest, FehlendeTeile) {
  std::ostringstream aus;
  // Each call leaves out one argument and, where possible, supplies the other, so both null checks
  // are reached separately.
  EXPECT_THROW(PdfDruck::Schreibe(nullptr, &aus, {}), base::ArgumentNullFehler);
  auto auftrag = std::make_shared<Testauftrag>(1, 1);
  EXPECT_THROW(PdfDruck::Schreibe(auftrag.get(), nullptr, {}), base::ArgumentNullFehler);
  EXPECT_THROW((void)Seitenraster::Zeichne(nullptr, 0), base::ArgumentNullFehler);
  // With a single page only index 0 is valid, so 1 and -1 are the nearest values on either side.
  EXPECT_THROW((void)Seitenraster::Zeichne(auftrag.get(), 1), base::ArgumentBereichFehler);
  EXPECT_THROW((void)Seitenraster::Zeichne(auftrag.get(), -1), base::ArgumentBereichFehler);
  // Ein PDF ohne Seiten lehnt der Schreiber ab; sein Fehler geht unverändert weiter.
  auto leer = std::make_shared<Testauftrag>(0, 0);
  // A plain try block is used because the message is compared as well as the type.
  try {
    PdfDruck::Schreibe(leer.get(), &aus, {});
    ADD_FAILURE() << "ohne Seiten geschrieben";
  } catch (const base::Fehler& e) {
    EXPECT_STREQ(e.what(), "Eine PDF braucht mindestens eine Seite.");
  }
}

// Seiten voller Text in allen Satzarten: umbrechend in schmalen Spalten (auch an weichen
// Trennzeichen), gekürzt, rechts, mittig und im Blocksatz, Hebräisch und Arabisch, Ligaturen; in
// der Schrift der Textanzeige oder einer gegebenen Familie.
class Satzauftrag final : public Druckauftrag {
 public:
  explicit Satzauftrag(std::int32_t seiten, std::string familie = {})
      : seiten_(seiten), familie_(std::move(familie)) {}
  std::string Titel() const override { return "Satzprobe"; }
  std::int32_t Seitenzahl() const override { return seiten_; }
  Seiteneinrichtung Einrichtung() const override { return {}; }
  // Changes are ignored, so each print of this job runs with the same default page setup.
  void SetzeEinrichtung(const Seiteneinrichtung&) override {}
  // Builds fresh elements on every call, with text and settings that depend only on the index and
  // the family. The byte comparison needs this: two prints of the job must start from identical
  // content.
  std::shared_ptr<UIElement> Seite(std::int32_t index) const override {
    static const char* const kWoerter[] = {"Druck",
                                           "office",
                                           "affine",
                                           "Silben\u00adtrennung",
                                           "Zeilen\u00adumbruch",
                                           "gleich",
                                           "\u05e9\u05dc\u05d5\u05dd",
                                           "\u0645\u0631\u062d\u0628\u0627",
                                           "(Klammer)",
                                           "Ende.",
                                           "fi",
                                           "Vorschub",
                                           "Wörter",
                                           "x",
                                           "Kerning",
                                           "AV",
                                           "To"};
    constexpr std::size_t kAnzahl = std::size(kWoerter);
    auto stapel = Neu<StackPanel>();
    // Bricht am weichen Trennzeichen vor einem Lauf in anderer Richtung: die erste Zeile ist genau
    // der erste gemessene Lauf, nur mit dem Bindestrich.
    auto trenn = Neu<TextBlock>();
    trenn->SetText("Trenn\u00ad\u05e9\u05dc\u05d5\u05dd\u05e9\u05dc\u05d5\u05dd");
    trenn->SetTextWrapping(TextWrapping::Wrap);
    trenn->SetWidth(45);
    trenn->SetHorizontalAlignment(HorizontalAlignment::Left);
    if (!familie_.empty())
      TextElement::SetFontFamily(*trenn, familie_);
    stapel->FuegeHinzu(trenn);
    // Endet auf Buchstaben, die Liberation Serif mit dem Leerzeichen dahinter unterschneidet.
    auto kern = Neu<TextBlock>();
    // Even pages end in one space and odd pages in two, so both lengths of trailing space are set
    // after a kerned letter.
    kern->SetText(index % 2 == 0 ? "Kerning AV " : "PLAY  ");
    if (!familie_.empty())
      TextElement::SetFontFamily(*kern, familie_);
    stapel->FuegeHinzu(kern);
    // The starting word shifts with the page, so the pages carry different text.
    std::size_t w = static_cast<std::size_t>(index) * 7;
    for (int z = 0; z < 24; ++z) {
      std::string text;
      for (int i = 0; i < 3 + (z * 5) % 11; ++i)
        text += std::string(kWoerter[(w += 3 + z) % kAnzahl]) + (i % 4 == 3 ? "  " : " ");
      auto zeile = Neu<TextBlock>();
      zeile->SetText(text);
      TextElement::SetFontSize(*zeile, 9 + z % 4);
      // Cycles through the alignment values 0 to 5, so that they meet different widths and
      // wrapping modes.
      zeile->SetTextAlignment(static_cast<text::TextAusrichtung>(z % 6));
      if (z % 3 != 0) {
        zeile->SetTextWrapping(TextWrapping::Wrap);
        zeile->SetWidth(60 + 17 * (z % 5));
        zeile->SetHorizontalAlignment(HorizontalAlignment::Left);
      } else if (z % 2 == 1) {
        zeile->SetTextTrimming(TextTrimming::CharacterEllipsis);
        zeile->SetWidth(90);
      }
      if (z % 7 == 5)
        zeile->SetFlowDirection(FlowDirection::RightToLeft);
      if (!familie_.empty())
        TextElement::SetFontFamily(*zeile, familie_);
      stapel->FuegeHinzu(zeile);
    }
    auto blatt = Neu<Border>();
    blatt->SetPadding(Thickness{24, 24, 24, 24});
    blatt->SetChild(stapel);
    return blatt;
  }

 private:
  std::int32_t seiten_;
  std::string familie_;
};

// Leer für die Schrift der Textanzeige.
const char* const kSatzfamilien[] = {"", "DejaVu Sans", "Noto Sans", "Liberation Serif", "FreeSerif"};

void VergleicheSatz(const std::string& familie);

// Die schnellen Wege des Textsatzes schreiben dasselbe PDF wie die einfachen, Byte für Byte, auch
// wenn vorher anderes gesetzt wurde und mehrmals hintereinander; in Schriften, deren Leerzeichen
// unbeteiligt ist (die Zeilen nehmen die Glyphen des Messens ohne die Leerzeichen am Ende), und in
// solchen, deren Leerzeichen unterschnitten wird oder in einem Lookup steht (dort formen sie neu).
TEST(PdfDruckSatz, SchnelleWegeSchreibenDieselbenBytes) {
  // This test uses no fixture: it needs neither a window nor the PDF tools, so it also runs where
  // those are not installed.
  Textanzeige::TrageEin();
  auto D = Dispatcher::Aktuell();
  if (!D)
    D = Dispatcher::Erzeuge();
  for (const char* familie : kSatzfamilien) {
    SCOPED_TRACE(familie);
    VergleicheSatz(familie);
  }
}

// As a separate function, a failed ASSERT leaves only this comparison, and the loop goes on with
// the next family.
void VergleicheSatz(const std::string& familie) {
  Satzauftrag auftrag(4, familie);
  const auto drucke = [&](bool einfach) {
    // The switch outlives the call, so it is set back to false after printing; otherwise later
    // prints would take the simple path too.
    text::probe::FormatiererEinfach() = einfach;
    std::vector<std::uint8_t> pdf;
    PdfDruck::Schreibe(auftrag, pdf, {});
    text::probe::FormatiererEinfach() = false;
    return pdf;
  };
  const auto einfach = drucke(true);
  // Guards against a comparison of two nearly empty files, which would prove nothing.
  ASSERT_GT(einfach.size(), 1000u);
  // A different job is printed in between, so round 0 starts after foreign text, while round 1
  // directly follows the same job. Results carried over from either would show up as different
  // bytes.
  Testauftrag anderer(2, 0);
  std::vector<std::uint8_t> zwischen;
  PdfDruck::Schreibe(anderer, zwischen, {});
  for (int runde = 0; runde < 2; ++runde) {
    const auto schnell = drucke(false);
    // The sizes are compared first for a short message. The contents are then compared as a single
    // truth value, which keeps the bytes out of the test output.
    ASSERT_EQ(schnell.size(), einfach.size()) << "Runde " << runde;
    EXPECT_TRUE(schnell == einfach) << "Runde " << runde;
  }
}

TEST(Druckauftrag, SeitengroesseInEinheitenUndPunkten) {
  struct Fall {
    Seiteneinrichtung E;
    double Breite, Hoehe;  // Punkte
  };
  // The expected values follow from the paper size: Letter is 8.5 inches wide, and 8.5 × 72 = 612.
  // Legal lies across, so its 14 inches become a width of 1008.
  const Fall faelle[] = {
      {{Seitenformat::A4(), false}, 595.2756, 841.8898}, {{Seitenformat::A4(), true}, 841.8898, 595.2756},
      {{Seitenformat::Letter(), false}, 612, 792},       {{Seitenformat::Legal(), true}, 1008, 612},
      {{Seitenformat::A5(), false}, 419.5276, 595.2756},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.E.ToString());
    Testauftrag a(1, 1, f.E);
    const graphics::Size e = a.Seitengroesse(), p = a.SeitengroesseInPunkten();
    // The table holds at most four decimals, hence a tolerance here.
    EXPECT_NEAR(p.Width, f.Breite, 1e-3);
    EXPECT_NEAR(p.Height, f.Hoehe, 1e-3);
    // A unit is 1/96 inch and a point 1/72, so the factor is 72 / 96 = 0.75. Equality is exact:
    // the points have to equal this very product, and a rounded page size would fail.
    EXPECT_EQ(p.Width, 0.75 * e.Width);
    EXPECT_EQ(p.Height, 0.75 * e.Height);
  }
}

}  // namespace
}  // namespace velmor::ui::test
