/*
 * Checks what a drag or the clipboard hands to other programs and takes from them: type lists and
 * their bytes, URI lists in both directions, promised files, writing to foreign descriptors, and
 * the pixel copies and rectangle arithmetic. Data mostly makes a round trip, built by one method
 * and read back by its counterpart. The output tests use real pipes and child processes, where the
 * end of a read depends on the writer closing its descriptor. The pixel tests compare against a
 * plain reference, with fixed seeds so that a failing case comes back.
 */
#include "ui/hosts/linux/Ziehformate.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/tests/Kind.h"

namespace velmor::ui {
namespace {

using graphics::PixelRechteck;

// Makes a missing value visible as "<nichts>", so that it cannot be mistaken for empty content.
std::string Text(const std::optional<Bytes>& b) {
  return b ? std::string(b->begin(), b->end()) : "<nichts>";
}

TEST(Ziehformate, AngebotUndInhaltEinesZiehens) {
  DataObject d;
  d.SetText("hallo");
  const std::vector<std::string> pfade = {"/tmp/mit blank.txt", "/tmp/b.txt"};
  d.SetFiles(pfade);
  // The order is part of the expectation: the file list comes first, then the text under its three
  // names.
  EXPECT_EQ(Ziehformate::Angeboten(d), (std::vector<std::string>{"text/uri-list", "text/plain;charset=utf-8",
                                                                 "UTF8_STRING", "text/plain"}));
  EXPECT_EQ(Text(Ziehformate::Inhalt(d, "text/uri-list")),
            "file:///tmp/mit%20blank.txt\r\nfile:///tmp/b.txt\r\n");
  EXPECT_EQ(Text(Ziehformate::Inhalt(d, "UTF8_STRING")), "hallo");
  EXPECT_EQ(Text(Ziehformate::Inhalt(d, "text/html")), "<nichts>");

  DataObject ohneText;
  ohneText.SetFiles(pfade);
  ohneText.SetAdressen(std::vector<std::string>{"https://example.org/a"});
  // Without text of its own the object offers a substitute: addresses first, then paths, one per
  // line. The URI list below has it the other way round, files before addresses.
  EXPECT_EQ(Ziehformate::TextVon(ohneText), "https://example.org/a\n/tmp/mit blank.txt\n/tmp/b.txt");
  // The substitute text counts as text, so the three text types are offered here too.
  EXPECT_EQ(Ziehformate::Angeboten(ohneText).size(), 4u);
  EXPECT_EQ(Text(Ziehformate::Inhalt(ohneText, "text/uri-list")),
            "file:///tmp/mit%20blank.txt\r\nfile:///tmp/b.txt\r\nhttps://example.org/a\r\n");

  DataObject versprochen;
  versprochen.SetText("x");
  versprochen.SetVersprechen({{"a.txt", [](std::int32_t) {}}});
  // Promised files displace the text: "x" is set, yet only the list is offered.
  EXPECT_EQ(Ziehformate::Angeboten(versprochen), std::vector<std::string>{"text/uri-list"});
  EXPECT_TRUE(Ziehformate::Angeboten(DataObject{}).empty());
}

TEST(Ziehformate, PfadeUeberstehenDenHinUndRueckweg) {
  // Each path holds characters with a meaning in a URI: blank, percent, hash, question mark and
  // letters outside ASCII.
  const std::vector<std::string> pfade = {"/tmp/a b/c d.txt", "/tmp/100%/x#y.txt",
                                          "/home/jörg/Übersicht ä.md", "/tmp/?frage;&=+.txt"};
  DataObject d;
  d.SetFiles(pfade);
  const auto bytes = Ziehformate::Inhalt(d, "text/uri-list");
  ASSERT_TRUE(bytes);
  const std::string liste = Text(bytes);
  EXPECT_EQ(liste.find(' '), std::string::npos);
  EXPECT_EQ(liste.find('#'), std::string::npos);
  // The percent sign must be escaped itself, otherwise the reader would take it and what follows
  // for an escape.
  EXPECT_NE(liste.find("100%25"), std::string::npos);
  const auto zurueck = Ziehformate::AusTypen({{"text/uri-list", *bytes}});
  EXPECT_EQ(zurueck.GetFiles(), pfade);
  ASSERT_EQ(zurueck.GetDateien().size(), 4u);
  EXPECT_EQ(zurueck.GetDateien()[2]->LokalerPfad(), pfade[2]);
  // The path is normalised before it is encoded, so ".." does not reach the receiver.
  EXPECT_EQ(Ziehformate::DateiAdresse("/tmp/x/../y"), "file:///tmp/y");

  // Ein Pfad in ungewöhnlicher Form kommt einmal an, als Datei wie als Dateiobjekt gleich.
  const std::string krumm = "file:///tmp/a//b/./c\r\n";
  const auto einmal = Ziehformate::AusTypen({{"text/uri-list", Bytes(krumm.begin(), krumm.end())}});
  EXPECT_EQ(einmal.AlleDateipfade(), std::vector<std::string>{"/tmp/a/b/c"});
  EXPECT_EQ(Text(Ziehformate::Inhalt(einmal, "text/uri-list")), "file:///tmp/a/b/c\r\n");
}

TEST(Ziehformate, LiesUriListeNimmtNurGueltigeZeilen) {
  // Accepted are an empty host and localhost in either case, CRLF and bare LF, blanks around a
  // line and a last line without an end. Comments, empty lines, a foreign host, a relative path
  // and an encoded null byte are dropped without spoiling their neighbours.
  const auto [pfade, adressen] = Ziehformate::LiesUriListe(
      "# Kommentar\r\nfile:///tmp/a%20b\r\n\r\nfile://localhost/tmp/c\nfile://anderer/tmp/d\n"
      "  https://example.org/x  \nkeine uri\nfile:relativ\nfile:///tmp/null%00byte\nFILE://LOCALHOST/tmp/e");
  EXPECT_EQ(pfade, (std::vector<std::string>{"/tmp/a b", "/tmp/c", "/tmp/e"}));
  EXPECT_EQ(adressen, std::vector<std::string>{"https://example.org/x"});

  std::string lang;
  for (int i = 0; i < 10000; ++i)
    lang += "file:///z\n";
  lang += "file:///danach\n";
  // 10001 valid lines yield 10000 paths, so "/danach" is cut off. Equal lines are not merged, or
  // the list would hold a single "/z".
  EXPECT_EQ(Ziehformate::LiesUriListe(lang).first.size(), 10000u);
}

TEST(Ziehformate, AusTypenBesterUndUtf8) {
  const Bytes text = {'e', 'i', 'n', 0, 'x'};
  const auto d = Ziehformate::AusTypen({{"text/plain", {'s', 'p', 'a', 'e', 't'}},
                                        {"UTF8_STRING", text},
                                        {"text/html", {'<', 'b', '>', 0xff}},
                                        {"text/uri-list", {'h', 't', 't', 'p', ':', '/', '/', 'a'}}});
  // UTF8_STRING wins over text/plain although it comes later, and the text ends at the null byte:
  // five bytes become "ein".
  EXPECT_EQ(d.GetText(), "ein");
  EXPECT_EQ(d.GetAdressen(), std::vector<std::string>{"http://a"});
  EXPECT_TRUE(d.GetFiles().empty());
  const auto* html = d.GetData("text/html");
  ASSERT_NE(html, nullptr);
  // HTML is kept as std::string; any_cast throws if another type lies there. The broken byte 0xff
  // has become U+FFFD.
  EXPECT_EQ(std::any_cast<std::string>(*html), "<b>\xEF\xBF\xBD");

  // The choice follows the method's own ranking, not the order offered.
  EXPECT_EQ(Ziehformate::Bester(std::vector<std::string>{"text/plain", "text/html", "text/uri-list"}),
            "text/uri-list");
  // Type names are compared with case, so "TEXT/PLAIN" does not match.
  EXPECT_EQ(Ziehformate::Bester(std::vector<std::string>{"image/png", "TEXT/PLAIN"}), std::nullopt);
}

TEST(Ziehformate, XdsZielordner) {
  struct Fall {
    const char* adresse;
    std::optional<std::string> ordner;
  };
  // The address names the file to be created and the result is the folder above it, decoded. An
  // address ending in a slash names no file and gives nothing. The host must be empty, localhost
  // or the own name, compared without case.
  const Fall faelle[] = {
      {"file:///home/u/Ordner/neu.txt", "/home/u/Ordner"},
      {" file://localhost/neu.txt ", "/"},
      {"file:///home/u/", std::nullopt},
      {"https://example.org/a/b", std::nullopt},
      {"file://MEINRECHNER/tmp/a%20b/c", "/tmp/a b"},
      {"file://fremd/tmp/c", std::nullopt},
      {"file:ohne-schraegstrich", std::nullopt},
      {"   ", std::nullopt},
      {"kein uri", std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Ziehformate::XdsZielordner(f.adresse, "meinrechner"), f.ordner) << f.adresse;
}

TEST(LinuxAblage, FormateUndGrenzen) {
  LinuxAblage ablage;
  const std::vector<std::pair<std::string, std::optional<std::string>>> formate = {
      {"text/html", "<p>äb</p>"}, {"image/png", "x"}, {"text/rtf", std::nullopt}};
  ablage.Setze("schlicht", formate);
  // Neither image/png nor a format without content is listed, and the plain text does not appear
  // here either.
  EXPECT_EQ(ablage.Typen(), std::vector<std::string>{"text/html"});
  EXPECT_EQ(Text(ablage.Bytes("text/html", 1000)), "<p>äb</p>");
  EXPECT_EQ(Text(ablage.Bytes("text/html", 4)), "<p>");  // 4 fällt in das ä
  // "<p>" takes three bytes and ä two, so 5 is the first limit at which the letter fits.
  EXPECT_EQ(Text(ablage.Bytes("text/html", 5)), "<p>ä");
  EXPECT_EQ(Text(ablage.Bytes("text/rtf", 100)), "<nichts>");

  const std::vector<std::pair<std::string, std::optional<std::string>>> rtf = {{"text/rtf", "é€x"}};
  ablage.Setze(std::nullopt, rtf);
  // One RTF entry is offered under three names, all served from the same content.
  EXPECT_EQ(ablage.Typen(), (std::vector<std::string>{"text/rtf", "application/rtf", "text/richtext"}));
  // RTF goes out as Latin-1: é becomes the single byte 0xE9, and € has no place there and becomes
  // '?'.
  EXPECT_EQ(ablage.Bytes("application/rtf", 100), (Bytes{0xE9, '?', 'x'}));
  // The limit applies after the conversion: 2 bytes hold é and '?', whereas in UTF-8 é alone would
  // fill them.
  EXPECT_EQ(ablage.Bytes("text/richtext", 2), (Bytes{0xE9, '?'}));
  EXPECT_EQ(LinuxAblage::Latin1("😀"), (Bytes{'?', '?'}));  // zwei UTF-16-Einheiten
}

// Returns once read reports the end or an error. A pipe ends only when its last write end is
// closed, so a forgotten close would hang the test here.
std::string LiesAlles(int fd) {
  std::string s;
  char puffer[4096];
  ssize_t n;
  while ((n = read(fd, puffer, sizeof puffer)) > 0)
    s.append(puffer, static_cast<std::size_t>(n));
  return s;
}

TEST(Versprechenausgabe, SchreibtDieDateienUndLiefertIhreListe) {
  // Declared first so that the folder is still there while the written file is read back below.
  base::TempOrdner lauf;
  setenv("XDG_RUNTIME_DIR", lauf.Pfad().c_str(), 1);
  // The second name contains a separator and must be skipped; its callback fails the test if it is
  // ever called.
  DataObject::Versprechen v = {
      {"bericht eins.txt", [](std::int32_t fd) { ASSERT_EQ(write(fd, "inhalt", 6), 6); }},
      {"../ausserhalb", [](std::int32_t) { FAIL() << "ein Name mit Trenner darf nicht geschrieben werden"; }},
  };
  int p[2];
  // O_CLOEXEC keeps the ends out of started programs; an inherited write end would delay the end
  // of the list.
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  // The write end now belongs to the output, which closes it; the test closes only p[0].
  auto a = Versprechenausgabe::SchreibeUndSchliesseAsync(v, p[1]);
  const std::string liste = LiesAlles(p[0]);  // endet erst, wenn die Ausgabe schloss
  close(p[0]);
  // Skipping the forbidden name does not count as a failure.
  EXPECT_TRUE(a.Ergebnis());
  ASSERT_TRUE(liste.ends_with("/bericht%20eins.txt\r\n")) << liste;
  const auto pfade = Ziehformate::LiesUriListe(liste).first;
  ASSERT_EQ(pfade.size(), 1u);
  std::ifstream datei(pfade[0]);
  std::string inhalt;
  std::getline(datei, inhalt);
  EXPECT_EQ(inhalt, "inhalt");

  // Ein Versprechen, das scheitert: leere Liste, der Deskriptor ist trotzdem zu.
  DataObject::Versprechen kaputt = {{"a", [](std::int32_t) { throw std::runtime_error("kaputt"); }}};
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  auto b = Versprechenausgabe::SchreibeUndSchliesseAsync(kaputt, p[1]);
  // Returns only because the descriptor is closed even after the exception.
  EXPECT_EQ(LiesAlles(p[0]), "");
  b.Warte();
  close(p[0]);
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(Fremdausgabe, EinEmpfaengerDerNieLiestHaeltDenAufruferNichtAuf) {
  signal(SIGPIPE, SIG_IGN);
  test::Kind kind("exec sleep 30", false);  // liest seine Eingabe nie
  // 4 MiB is far more than a pipe holds by default, so the write cannot complete without a reader.
  const Bytes viel(4 << 20, 'v');
  const auto vorher = std::chrono::steady_clock::now();
  auto a = Fremdausgabe::SchreibeUndSchliesseAsync(kind.Nimm(), viel, 300);
  // Der rufende (UI-)Thread ist sofort wieder frei und läuft weiter.
  EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(200));
  EXPECT_FALSE(a.IstFertig());
  // Ergebnis waits for the end, which comes here through the limit of 300 ms and therefore reads
  // false.
  EXPECT_FALSE(a.Ergebnis());
  EXPECT_GE(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(250));

  // Ein lesender Empfänger bekommt alles.
  test::Kind zaehler("wc -c > /dev/null", false);
  EXPECT_TRUE(Fremdausgabe::Schreibe(zaehler.Fd(), viel, 5000));
}

TEST(Fremdausgabe, EinEmpfaengerDerSchliesstBeendetDenProzessNicht) {
  // Ohne ignoriertes SIGPIPE, wie in einem Prozess, der es nie abschaltete.
  const auto vorher = signal(SIGPIPE, SIG_DFL);
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  // With no reader left, the write fails with EPIPE and raises SIGPIPE, whose default action would
  // end the test process.
  close(p[0]);
  EXPECT_FALSE(Fremdausgabe::Schreibe(p[1], Bytes(1000, 'x'), 1000));
  close(p[1]);
  sigset_t anstehend;
  // The signal must not be left pending either, or it would strike as soon as it is unblocked.
  sigpending(&anstehend);
  EXPECT_EQ(sigismember(&anstehend, SIGPIPE), 0);
  signal(SIGPIPE, vorher);
}

TEST(Pixelkopie, SchneidetAnFlaecheUndZiel) {
  graphics::PixelFlaeche f(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      f(x, y) = static_cast<std::uint32_t>(y * 100 + x);
  std::vector<std::uint32_t> ziel(8 * 6, 0xDEADBEEF);
  // Halb ausserhalb: nur das Innere (4..7 × 4..5).
  EXPECT_EQ(Pixelkopie::Kopiere(&f, {4, 4, 10, 10}, ziel.data(), 48, 8, 6), 8);
  EXPECT_EQ(ziel[4 * 8 + 4], 404u);
  EXPECT_EQ(ziel[5 * 8 + 7], 507u);
  EXPECT_EQ(ziel[4 * 8 + 3], 0xDEADBEEFu);

  // Ein kurzes Ziel: Zeilen jenseits von zielLaenge bleiben unberührt.
  std::vector<std::uint32_t> kurz(8 * 6, 0);
  // The length 21 covers two rows of 8 and five pixels more. The incomplete row is not begun, so
  // 16 pixels are copied.
  EXPECT_EQ(Pixelkopie::Kopiere(&f, f.Gesamt(), kurz.data(), 8 * 2 + 5, 8, 6), 16);
  EXPECT_EQ(kurz[15], 107u);
  EXPECT_EQ(kurz[16], 0u);

  EXPECT_EQ(Pixelkopie::Kopiere(&f, {-5, -5, 3, 3}, ziel.data(), 48, 8, 6), 0);
  EXPECT_EQ(Pixelkopie::Kopiere(&f, f.Gesamt(), ziel.data(), 48, 0, 6), 0);
  EXPECT_THROW(Pixelkopie::Kopiere(nullptr, {}, ziel.data(), 48, 8, 6), base::ArgumentNullFehler);

  EXPECT_EQ(Pixelkopie::Huelle({}, {2, 3, 4, 4}), (PixelRechteck{2, 3, 4, 4}));
  // An empty rectangle adds nothing wherever it lies. This one has width 0, and its corner at 0,0
  // must not pull the hull there.
  EXPECT_EQ(Pixelkopie::Huelle({2, 3, 4, 4}, {0, 0, 0, 5}), (PixelRechteck{2, 3, 4, 4}));
  EXPECT_EQ(Pixelkopie::Huelle({0, 0, 2, 2}, {5, 5, 1, 1}), (PixelRechteck{0, 0, 6, 6}));
}

// KopiereStroemend gegen die gerade Form Kopiere: dieselben Pixel, dieselbe Zahl, unberührt, was
// ausserhalb liegt. Ziele gleicher und anderer Breite, zu kurze Ziele, Ziele um ein bis drei Pixel
// gegen die 16-Byte-Grenze verschoben, Bereiche über und unter der Schwelle, ganze Zeilen am Stück.
TEST(Pixelkopie, StroemendGleichDerGeradenForm) {
  std::mt19937 zufall(79);
  auto zahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  // The threshold is in bytes and a pixel has four, so this is the number of pixels.
  const std::int32_t schwelle = static_cast<std::int32_t>(Pixelkopie::kStroemendAb / 4);
  int gestroemt = 0;
  for (int fall = 0; fall < 24; ++fall) {
    // The full surface lies around one and a half times the threshold or above, while the smaller
    // ranges below can fall short of it.
    const std::int32_t b = 1024 + zahl(300), h = schwelle / 1024 * 3 / 2 + zahl(200);
    graphics::PixelFlaeche f(b, h);
    const std::uint32_t muster = zufall();
    // The odd factor gives each pixel its own value, so a shifted row or column shows up.
    for (std::size_t i = 0; i < f.Pixel().size(); ++i)
      f.Pixel()[i] = static_cast<std::uint32_t>(i * 2654435761u) ^ muster;
    // Every third target has the width of the source, the case in which whole rows can be copied
    // in one piece.
    const std::int32_t zb = fall % 3 == 0 ? b : b + zahl(40) - 20, zh = h + zahl(20) - 10;
    PixelRechteck r;
    switch (fall % 4) {
      case 0:
        r = f.Gesamt();
        break;
      case 1:
        r = {0, zahl(h / 2), b, h / 2 + zahl(h / 2)};
        break;
      // Starts at -4 to 4 with sizes up to 7 beyond the surface, so the range can overhang on each
      // side.
      case 2:
        r = {zahl(9) - 4, zahl(9) - 4, zahl(b + 8), zahl(h + 8)};
        break;
      default:
        r = {zahl(b), zahl(h), zahl(b), zahl(h)};
        break;
    }
    // Shifts the target by 0, 4, 8 or 12 bytes; the four extra pixels in the vector make room for
    // it.
    const std::size_t versatz = static_cast<std::size_t>(zahl(4));
    // Every fifth target is shortened, possibly in the middle of a row. Even with the largest
    // deductions one pixel remains, so the length stays positive.
    const std::int64_t laenge =
        fall % 5 == 4 ? std::int64_t{zb} * zh - zb * zahl(zh) - zahl(zb) : std::int64_t{zb} * zh;
    std::vector<std::uint32_t> gerade(static_cast<std::size_t>(zb) * zh + 4), neu;
    const std::uint32_t salz = zufall();
    for (std::size_t i = 0; i < gerade.size(); ++i)
      gerade[i] = static_cast<std::uint32_t>(i * 40503u) ^ salz;
    // Both targets start from the same pattern, so the comparison of the whole vectors also
    // catches writes outside the range.
    neu = gerade;
    const auto n = Pixelkopie::Kopiere(&f, r, gerade.data() + versatz, laenge, zb, zh);
    EXPECT_EQ(Pixelkopie::KopiereStroemend(&f, r, neu.data() + versatz, laenge, zb, zh), n) << fall;
    EXPECT_TRUE(neu == gerade) << fall << ": " << graphics::Druckform(r) << " in " << zb << "x" << zh;
    // Counts the cases whose copied bytes reach the threshold.
    gestroemt += n * 4 >= Pixelkopie::kStroemendAb;
  }
  // Die Fälle treffen den gestreamten Weg, nicht nur den gewöhnlichen.
  EXPECT_GE(gestroemt, 10);
  std::vector<std::uint32_t> ziel(16);
  EXPECT_THROW(Pixelkopie::KopiereStroemend(nullptr, {}, ziel.data(), 16, 4, 4), base::ArgumentNullFehler);
}

// Ohne gegen die Pixel selbst: jedes Pixel von a ausserhalb von weg genau einmal in den Stücken,
// keines sonst; leere und hinausragende Rechtecke, ein leeres a, Anhängen an eine volle Liste.
TEST(Pixelkopie, OhneDecktGenauDenRest) {
  std::mt19937 zufall(80);
  auto zahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  constexpr int kSeite = 40;
  auto rechteck = [&] {
    // Starts lie in -5..34 and sizes in -2..27, so empty and negative sizes occur. The right and
    // lower edges reach 61 at most, inside the counted grid of -10..69.
    return PixelRechteck{zahl(kSeite) - 5, zahl(kSeite) - 5, zahl(30) - 2, zahl(30) - 2};
  };
  for (int fall = 0; fall < 400; ++fall) {
    const PixelRechteck a = fall % 50 == 0 ? PixelRechteck{} : rechteck();
    std::vector<PixelRechteck> weg(static_cast<std::size_t>(zahl(6)));
    // In every seventh case the removed rectangles equal a itself, so nothing may remain once
    // there is one.
    for (auto& w : weg)
      w = fall % 7 == 0 ? a : rechteck();
    // An entry already in the list must survive, since Ohne appends; the pieces are therefore
    // counted from index 1.
    std::vector<PixelRechteck> aus{{1, 2, 3, 4}};
    Pixelkopie::Ohne(a, weg, aus);
    ASSERT_FALSE(aus.empty());
    EXPECT_EQ(aus[0], (PixelRechteck{1, 2, 3, 4})) << fall;
    std::vector<int> gedeckt((kSeite + 40) * (kSeite + 40));
    auto stelle = [](int x, int y) { return static_cast<std::size_t>((y + 10) * (kSeite + 40) + x + 10); };
    for (std::size_t i = 1; i < aus.size(); ++i) {
      EXPECT_FALSE(aus[i].IstLeer()) << fall;
      for (int y = aus[i].Y; y < aus[i].Unten(); ++y)
        for (int x = aus[i].X; x < aus[i].Rechts(); ++x)
          ++gedeckt[stelle(x, y)];
    }
    for (int y = -10; y < kSeite + 30; ++y)
      for (int x = -10; x < kSeite + 30; ++x) {
        auto drin = [&](const PixelRechteck& r) {
          return x >= r.X && x < r.Rechts() && y >= r.Y && y < r.Unten();
        };
        const bool rest = drin(a) && std::none_of(weg.begin(), weg.end(), drin);
        // The count separates the errors: 0 where 1 is expected is a gap, 2 an overlap.
        ASSERT_EQ(gedeckt[stelle(x, y)], rest ? 1 : 0) << fall << " bei " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace velmor::ui
