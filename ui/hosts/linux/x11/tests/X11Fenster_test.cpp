/*
 * Drives real windows on an X server through two connections: verbindung_ owns the window, while
 * peer_ plays the rest of the display by sending input, writing properties and reading pixels
 * back. The server takes the requests of the two connections independently, so a test has to
 * synchronise between cause and check, mostly through Runde. What the window reports collects in
 * eingaben_ and aenderungen_. The picture tests compare the paths with and without MIT-SHM, or
 * showing with swapping, and force an Expose to see whether the window can restore its content by
 * itself. The X11Zustand test calls plain functions and needs no server.
 */
#include "ui/hosts/linux/x11/X11Fenster.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "base/Zufallsfolge.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/tests/X11Testbasis.h"
#include "ui/hosts/tests/Testfeld.h"

namespace velmor::ui {
namespace {

// Nur der Test liest Pixel zurück; die Bindung braucht XGetImage nicht.
NativeFunktion<XImage*(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)> holeBild{
    "libX11", "XGetImage"};
// Löscht das Fenster beim Server auf den Hintergrund und schickt dem Eigentümer ein Expose.
NativeFunktion<int(Display*, Window, int, int, unsigned, unsigned, Bool)> loescheFlaeche{"libX11",
                                                                                         "XClearArea"};

// Die SysV-Abschnitte, die dieser Prozess anlegte und die noch bestehen.
int EigeneAbschnitte() {
  // The first line of the table holds the column titles and is dropped. If the file cannot be
  // opened, no line is read and the result is 0.
  std::ifstream datei("/proc/sysvipc/shm");
  std::string zeile;
  std::getline(datei, zeile);
  int n = 0;
  while (std::getline(datei, zeile)) {
    std::istringstream s(zeile);
    // The columns are read in the order of the table, only as far as cpid, the process that
    // created the segment. Access rights are octal digits read as decimal, which does no harm
    // because only cpid is compared.
    long key, id, perms, size, cpid;
    if (s >> key >> id >> perms >> size >> cpid && cpid == getpid())
      ++n;
  }
  return n;
}

class X11FensterTest : public test::X11Testbasis {
 protected:
  explicit X11FensterTest(std::string groesse = "640x480x24") : X11Testbasis(std::move(groesse)) {}
  // The subscriptions are dropped after the base teardown, so whatever the window reports while
  // that runs still lands in the lists of this fixture.
  void TearDown() override {
    X11Testbasis::TearDown();
    abos_.clear();
  }
  // Subscribes before the window is handed out, so a test also sees what Zeige triggers, but not
  // what happened during creation. All windows of one test write into the same two lists.
  std::shared_ptr<X11Fenster> Fenster(FensterOptionen o = {}) {
    auto f = std::dynamic_pointer_cast<X11Fenster>(verbindung_->ErzeugeFenster(&o));
    abos_.push_back(f->Eingabe().Abonniere([this](EingabeEreignis& e) { eingaben_.push_back(e); }));
    abos_.push_back(f->Geaendert().Abonniere([this](FensterAenderung& a) { aenderungen_.push_back(a.Art); }));
    return f;
  }
  // The order matters. Syncing peer_ makes the server process what the test sent; syncing the
  // window's connection then brings the resulting events into its local queue, since XSync waits
  // for a reply that follows them. Only then does Bereit find them to work on. What the window
  // sends in response may need a second Runde before peer_ can see it.
  void Runde() {
    X11::Sync(peer_, False);
    X11::Sync(verbindung_->Anzeige(), False);
    verbindung_->Bereit(true, 0);
  }
  // The server delivers the event to clients that selected one of the masked event types on w.
  // Modifiers come solely from zustand, so Shift or Control need no key press of their own. The
  // time field stays 0.
  void SendeTaste(Window w, int typ, unsigned code, unsigned zustand = 0) {
    XEvent e{};
    e.xkey = {typ, 0, True, peer_, w, X11::RootWindow(peer_, 0), 0, 0, 1, 1, 0, 0, zustand, code, True};
    X11::SendEvent(peer_, w, False, KeyPressMask | KeyReleaseMask, &e);
  }
  // Each button event carries the window position 10, 20, which KnoepfeUndRad checks.
  void SendeKnopf(Window w, int typ, unsigned knopf) {
    XEvent e{};
    e.xbutton = {typ, 0, True, peer_, w, X11::RootWindow(peer_, 0), 0, 0, 10, 20, 0, 0, 0, knopf, True};
    X11::SendEvent(peer_, w, False, ButtonPressMask | ButtonReleaseMask, &e);
  }
  std::vector<std::uint32_t> LeseZurueck(Window w, int breite, int hoehe) {
    // ~0ul asks for all colour planes. Without an image the result is an empty vector, so a
    // comparison with the expected pixels fails instead of reading through a null pointer.
    XImage* bild = holeBild(peer_, w, 0, 0, breite, hoehe, ~0ul, ZPixmap);
    std::vector<std::uint32_t> pixel;
    if (!bild)
      return pixel;
    // Rows are found through bytes_per_line, because the server may pad them. The cast assumes 32
    // bits per pixel; at depth 24 the top byte has no defined content and is masked away.
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x)
        pixel.push_back(reinterpret_cast<std::uint32_t*>(bild->data + y * bild->bytes_per_line)[x] &
                        0xFFFFFF);
    // Frees the pixel data together with the XImage structure; this is what the XDestroyImage
    // macro calls.
    bild->f.destroy_image(bild);
    return pixel;
  }

  std::vector<EingabeEreignis> eingaben_;
  std::vector<FensterAenderungsArt> aenderungen_;
  // Declared last and therefore destroyed first, before the two lists its handlers write to.
  std::vector<base::Abonnement> abos_;
};

TEST_F(X11FensterTest, GezeigtesBildMitUndOhneShmGleich) {
  graphics::PixelFlaeche flaeche(64, 48);
  // Each channel stays within its byte: at most 63 * 4 = 252 for red, 47 * 5 = 235 for green and
  // 63 for blue. Red fixes the column and green the row, so no two pixels are alike and a shifted
  // row or column shows up.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      flaeche(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 16 | y * 5 << 8 | (x ^ y));
  std::vector<std::uint32_t> erwartet;
  for (auto p : flaeche.Pixel())
    erwartet.push_back(p & 0xFFFFFF);
  // The shared-memory run has to come first: VerbindeOhneShm changes the connection of the
  // fixture, and nothing in the loop changes it back.
  for (bool ohneShm : {false, true}) {
    if (ohneShm)
      VerbindeOhneShm();
    auto f = Fenster({std::nullopt, 64, 48});
    f->Zeige();
    Runde();
    // The first two rectangles together cover the picture, but the second ends at row 60 of 48 and
    // must be clipped. The third lies wholly outside and must have no effect.
    const graphics::PixelRechteck bereiche[] = {{0, 0, 64, 20}, {0, 20, 64, 40}, {-5, -5, 2, 2}};
    f->ZeigeBereiche(bereiche, flaeche);
    // Der Server hat das Bild erst nach einer Runde über die Verbindung des Fensters verarbeitet;
    // das Zurücklesen läuft über eine andere Verbindung.
    Runde();
    EXPECT_EQ(f->ShmAktiv(), !ohneShm);
    EXPECT_EQ(LeseZurueck(f->FensterId(), 64, 48), erwartet) << ohneShm;
    // Nur der beschädigte Bereich geht hinaus.
    graphics::PixelFlaeche zwei = flaeche;
    // Both pixels change in the surface, but only (5, 5) lies in the rectangle shown. At index 5 *
    // 64 + 5 = 325 the new colour must appear, at 40 * 64 + 50 = 2610 the old one must remain.
    zwei(5, 5) = 0xFF123456u;
    zwei(50, 40) = 0xFF654321u;
    const graphics::PixelRechteck klein[] = {{5, 5, 1, 1}};
    f->ZeigeBereiche(klein, zwei);
    Runde();
    const auto zurueck = LeseZurueck(f->FensterId(), 64, 48);
    EXPECT_EQ(zurueck[5 * 64 + 5], 0x123456u);
    EXPECT_EQ(zurueck[40 * 64 + 50], erwartet[40 * 64 + 50]);
    f->Dispose();
    // A SysV segment can outlive its process, so after Dispose none created here may be left in
    // the system table.
    EXPECT_EQ(EigeneAbschnitte(), 0);
  }
}

// Grosse Bilder und Bereiche: ganz, ganze Zeilen, ein schiefer Teil. Nach jedem Bild löscht ein
// Expose das Fenster beim Server, und es muss aus der eigenen Kopie wieder das letzte Bild zeigen,
// mit und ohne MIT-SHM.
// Ein Bildschirm, auf dem ein Fenster über der Schwelle des Kopierens am Cache vorbei ganz Platz hat.
class X11FensterGrossTest : public X11FensterTest {
 protected:
  // XGetImage fails for a window area that reaches beyond the screen, so 1200 x 1000 pixels cannot
  // be read back on the default 640 x 480.
  X11FensterGrossTest() : X11FensterTest("1280x1024x24") {}
};

TEST_F(X11FensterGrossTest, ExposeZeigtNachGrossenBereichenDasLetzteBild) {
  constexpr int kB = 1200, kH = 1000;
  // Within one salt all pixels differ: the index stays below 1,200,000 and thus below 2^24, and an
  // odd factor maps different 24-bit values to different ones. A new salt changes each pixel, so
  // both misplaced and stale pixels are noticed.
  auto muster = [](graphics::PixelFlaeche& f, const graphics::PixelRechteck& r, std::uint32_t salz) {
    for (int y = r.Y; y < r.Unten(); ++y)
      for (int x = r.X; x < r.X + r.Breite; ++x)
        f(x, y) = 0xFF000000u | ((static_cast<std::uint32_t>(y * kB + x) * 2654435761u ^ salz) & 0xFFFFFFu);
  };
  // The whole picture comes twice, so the second pass meets a window that already has content. The
  // assertion below multiplies the smaller width by the smaller height of the two slanted parts,
  // 1101 * 990 * 4 = 4,359,960 bytes, and so holds for both. The last step, 30 x 20, is tiny by
  // comparison.
  const graphics::PixelRechteck schritte[] = {{0, 0, kB, kH},    {0, 0, kB, kH},    {0, 37, kB, 900},
                                              {3, 1, 1101, 998}, {5, 2, 1109, 990}, {7, 9, 30, 20}};
  // Die schiefen Breiten unterscheiden sich um acht Pixel: eine von beiden endet nicht auf einer
  // ganzen Cachezeile.
  static_assert(std::int64_t{kB} * 900 * 4 >= Pixelkopie::kStroemendAb &&
                std::int64_t{1101} * 990 * 4 >= Pixelkopie::kStroemendAb);
  for (bool ohneShm : {false, true}) {
    if (ohneShm)
      VerbindeOhneShm();
    auto f = Fenster({std::nullopt, kB, kH});
    f->Zeige();
    Runde();
    graphics::PixelFlaeche bild(kB, kH);
    std::uint32_t salz = 1;
    for (const auto& r : schritte) {
      // Only r gets the new salt; the rest of bild keeps the earlier steps. The window must
      // therefore show the sum of all steps so far, not just the latest rectangle.
      muster(bild, r, salz++);
      f->ZeigeBereiche(std::span(&r, 1), bild);
      Runde();
      std::vector<std::uint32_t> erwartet;
      for (auto p : bild.Pixel())
        erwartet.push_back(p & 0xFFFFFF);
      EXPECT_TRUE(LeseZurueck(f->FensterId(), kB, kH) == erwartet)
          << ohneShm << " " << graphics::Druckform(r);
      // Width and height 0 mean up to the right and bottom edge, so the whole window is cleared.
      loescheFlaeche(peer_, f->FensterId(), 0, 0, 0, 0, True);
      // Two rounds are needed: the first delivers the Expose and lets the window redraw, the
      // second makes sure the server has carried out that drawing before peer_ reads the pixels.
      Runde();
      Runde();
      EXPECT_TRUE(LeseZurueck(f->FensterId(), kB, kH) == erwartet)
          << "nach Expose " << ohneShm << " " << graphics::Druckform(r);
    }
    EXPECT_EQ(f->ShmAktiv(), !ohneShm);
    f->Dispose();
  }
}

// Das Tauschen gegen die gerade Form: dieselbe Folge von Bildern ohne MIT-SHM einmal über
// ZeigeBereiche, einmal über ZeigeUndTausche mit einem Aufrufer, der wie die Darstellung nur in die
// Rechtecke zeichnet, die er gleich zeigt. Nach jedem Schritt und nach einem Expose darauf zeigen
// beide dasselbe. Die Folge hat ganze Bilder, dieselben, versetzte, überlappende und leere Rechtecke,
// Zeichnen ohne Zeigen mit einem Expose dazwischen, eine fremde Fläche, ZeigeBereiche mit derselben
// Fläche, eine neue Grösse, kleine Bilder nach grossen und viele verstreute Rechtecke.
TEST_F(X11FensterGrossTest, TauschZeigtDasselbeWieDieGeradeForm) {
  constexpr int kB = 1200, kH = 1000;
  enum Art { Ganz, Zufall, Gleich, Versetzt, Leer, OhneZeigen, Fremd, Gerade, Groesse, Gross, Klein, Viele };
  struct Schritt {
    Art art;
    std::vector<graphics::PixelRechteck> rechtecke;
    std::uint32_t salz;
  };
  // The fixed seed and building folge once, before the loop over both forms, give each form the
  // same rectangles and salts. Random numbers drawn inside that loop would make the two results
  // incomparable.
  std::mt19937 zufall(81);
  auto zahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  std::vector<Schritt> folge;
  std::vector<graphics::PixelRechteck> vorige;
  const Art arten[] = {Ganz,   Zufall, Gleich, Gleich, Gleich,     Versetzt, Zufall, Leer,   OhneZeigen,
                       Zufall, Gross,  Klein,  Klein,  Versetzt,   Fremd,    Zufall, Ganz,   Versetzt,
                       Gerade, Zufall, Ganz,   Viele,  Zufall,     Groesse,  Zufall, Gleich, Versetzt,
                       Ganz,   Gross,  Gross,  Zufall, OhneZeigen, Versetzt};
  for (Art art : arten) {
    std::vector<graphics::PixelRechteck> r;
    switch (art) {
      case Ganz:
      case Groesse:
        r = {{0, 0, kB, kH}};
        break;
      case Gleich:
        r = vorige;
        break;
      case Versetzt:
        // Each rectangle keeps its size and moves by -30 to 30 pixels per axis, so most of a large
        // one overlaps its predecessor, and it may leave the surface.
        for (auto v : vorige)
          r.push_back({v.X + zahl(61) - 30, v.Y + zahl(61) - 30, v.Breite, v.Hoehe});
        break;
      case Leer:
        break;
      // Covers rows 0 to 949. The Klein rectangle that follows occupies rows 960 to 979, so it
      // lies outside the area just shown.
      case Gross:
        r = {{0, 0, kB, 950}};
        break;
      case Klein:
        // Der Fläche fehlt danach mehr, als neu ist: erst nach ein paar Bildern wird getauscht.
        r = {{10, 960, 20, 20}};
        break;
      // The rectangles never touch: the columns are 97 pixels apart, while the offset and width
      // reach at most 39 + 24 = 63. The lowest may end at row 1003 and is then clipped.
      case Viele:
        // Nach einem ganzen Bild zerfällt der Rest in mehr Lücken, als das Fenster führt.
        for (int i = 0; i < 12; ++i)
          r.push_back({i * 97 + zahl(40), zahl(kH - 20), 5 + zahl(20), 5 + zahl(20)});
        break;
      // Also serves OhneZeigen, Fremd and Gerade, which differ only in how the step is played. It
      // gives one to four rectangles whose corner may lie up to 20 pixels outside on either side.
      default:
        for (int i = 1 + zahl(4); i > 0; --i)
          r.push_back({zahl(kB + 40) - 20, zahl(kH + 40) - 20, 1 + zahl(400), 1 + zahl(300)});
        break;
    }
    folge.push_back({art, r, static_cast<std::uint32_t>(zufall())});
    // An empty step leaves vorige alone, so that Gleich and Versetzt have rectangles to work from
    // even after Leer.
    if (!r.empty())
      vorige = r;
  }
  auto muster = [](graphics::PixelFlaeche& f, const graphics::PixelRechteck& bereich, std::uint32_t salz) {
    // Clipping keeps the writes inside the surface, since the rectangles may reach beyond it. The
    // index uses kB even for the smaller surface after Groesse, so a position keeps its value
    // there.
    const auto r = graphics::PixelRechteck::Schnitt(bereich, f.Gesamt());
    for (int y = r.Y; y < r.Unten(); ++y)
      for (int x = r.X; x < r.Rechts(); ++x)
        f(x, y) = 0xFF000000u | ((static_cast<std::uint32_t>(y * kB + x) * 2654435761u ^ salz) & 0xFFFFFFu);
  };
  // The sum depends on the order of the pixels, so swapped ones count as well. Keeping 8 bytes
  // instead of 4.8 MB per picture matters because each form takes 70 of them.
  auto pruefsumme = [](const std::vector<std::uint32_t>& pixel) {
    std::uint64_t h = 1469598103934665603ull;
    for (auto p : pixel)
      h = (h ^ p) * 1099511628211ull;
    return h;
  };
  std::vector<std::uint64_t> gesehen[2];
  VerbindeOhneShm();
  for (int tauschen = 0; tauschen < 2; ++tauschen) {
    auto f = Fenster({std::nullopt, kB, kH});
    f->Zeige();
    Runde();
    auto flaeche = std::make_unique<graphics::PixelFlaeche>(kB, kH);
    int getauscht = 0;
    // A swap is recognised by the surface owning different pixel memory after the call. From then
    // on the test draws into that memory, and only inside the next rectangles, so outdated pixels
    // around them would spoil a later picture.
    auto zeige = [&](std::span<const graphics::PixelRechteck> r, graphics::PixelFlaeche& quelle) {
      const auto* vorher = quelle.Pixel().data();
      if (tauschen)
        f->ZeigeUndTausche(r, quelle);
      else
        f->ZeigeBereiche(r, quelle);
      getauscht += quelle.Pixel().data() != vorher;
    };
    // Adds two sums per look: first the picture as shown, then the one after an Expose. The
    // evaluation at the end relies on this even and odd order.
    auto sieh = [&] {
      Runde();
      gesehen[tauschen].push_back(pruefsumme(LeseZurueck(f->FensterId(), kB, kH)));
      loescheFlaeche(peer_, f->FensterId(), 0, 0, 0, 0, True);
      Runde();
      Runde();
      gesehen[tauschen].push_back(pruefsumme(LeseZurueck(f->FensterId(), kB, kH)));
    };
    for (const auto& s : folge) {
      // The new surface of 1100 x 900 is smaller than the window, which keeps its size, and it
      // stays in use for all later steps.
      if (s.art == Groesse)
        flaeche = std::make_unique<graphics::PixelFlaeche>(kB - 100, kH - 100);
      // The foreign surface lives only for this step. Later Expose events can therefore draw only
      // from pixels the window holds itself, while flaeche misses what was shown here.
      if (s.art == Fremd) {
        graphics::PixelFlaeche fremd(kB, kH);
        muster(fremd, fremd.Gesamt(), s.salz);
        zeige(s.rechtecke, fremd);
        sieh();
        continue;
      }
      for (const auto& r : s.rechtecke)
        muster(*flaeche, r, s.salz);
      // The surface already holds new pixels that were not shown. Both the window and its redraw
      // after an Expose must still give the old picture; afterwards the step is shown normally.
      if (s.art == OhneZeigen)
        sieh();
      if (s.art == Gerade)
        f->ZeigeBereiche(s.rechtecke, *flaeche);
      else
        zeige(s.rechtecke, *flaeche);
      sieh();
    }
    EXPECT_FALSE(f->ShmAktiv());
    // Getauscht wird nur über ZeigeUndTausche, und dann oft.
    if (tauschen)
      EXPECT_GE(getauscht, 10);
    else
      EXPECT_EQ(getauscht, 0);
    f->Dispose();
  }
  // The loop indexes both lists by the first one's size, so equal length is a precondition. i / 2
  // counts looks, not steps: OhneZeigen looks twice, so its entry folge[8] yields numbers 8 and 9
  // and folge[9] becomes number 10.
  ASSERT_EQ(gesehen[0].size(), gesehen[1].size());
  for (std::size_t i = 0; i < gesehen[0].size(); ++i)
    EXPECT_EQ(gesehen[0][i], gesehen[1][i]) << "Schritt " << i / 2 << (i % 2 ? " nach Expose" : "");
}

// Durch die Fensterbindung ohne MIT-SHM: zufällige Farbwechsel von Kindern und neue Grössen. Nach
// jedem Bild zeigt das Fenster nach einem Expose genau, was vorher zu sehen war, und die Fläche der
// Darstellung wechselt ihre Pixel mit dem Fenster.
TEST_F(X11FensterTest, ExposeZeigtDasBildDerFensterbindung) {
  VerbindeOhneShm();
  auto f = Fenster({std::nullopt, 200, 150});
  auto inhalt = Neu<test::Testfeld>();
  inhalt->SetzeFarbe(graphics::Color{255, 255, 255, 255});
  base::Zufallsfolge z(82);
  const auto farbe = [&] {
    // Takes the top byte of each random number. The added 1 bit keeps the first component from
    // becoming 0.
    return graphics::Color{std::uint8_t(z.Naechste() >> 56 | 1), std::uint8_t(z.Naechste() >> 56),
                           std::uint8_t(z.Naechste() >> 56), std::uint8_t(z.Naechste() >> 56)};
  };
  std::vector<Ref<test::Testfeld>> kinder;
  for (int i = 0; i < 10; ++i)
    kinder.push_back(inhalt->Kind(
        graphics::Rect{z.Bruch(-5, 200), z.Bruch(-5, 150), z.Bruch(1, 60), z.Bruch(1, 50)}, farbe()));
  auto bindung = Fensterbindung::Erzeuge(f, inhalt, std::nullopt);
  f->Zeige();
  Runde();
  int getauscht = 0;
  const std::uint32_t* zuletzt = nullptr;
  for (int schritt = 0; schritt < 40; ++schritt) {
    // Steps 4, 13, 22 and 31 change the size; the other 36 recolour one to four children, possibly
    // the same one twice.
    if (schritt % 9 == 4) {
      f->SetzeGroesse(z.Bruch(120, 240), z.Bruch(90, 180));
      Runde();
      Runde();
    } else {
      for (int n = 1 + int(z.Naechste() >> 62); n > 0; --n) {
        auto& k = kinder[std::size_t(z.Naechste() >> 60) % kinder.size()];
        k->SetzeFarbe(farbe());
        k->InvalidateVisual();
      }
    }
    f->Takte(16 * (schritt + 1));
    Runde();
    const auto* flaeche = bindung->Darstellung().Flaeche();
    ASSERT_NE(flaeche, nullptr);
    // The first step has nothing to compare with and does not count.
    getauscht += zuletzt && flaeche->Pixel().data() != zuletzt;
    zuletzt = flaeche->Pixel().data();
    const auto [b, h] = f->Pixelgroesse();
    ASSERT_EQ(flaeche->Breite(), b);
    // The expectation is read from the server, not computed. The test thus checks that the redraw
    // matches what was visible, not whether that picture was drawn correctly.
    const auto vorher = LeseZurueck(f->FensterId(), b, h);
    loescheFlaeche(peer_, f->FensterId(), 0, 0, 0, 0, True);
    Runde();
    Runde();
    EXPECT_TRUE(LeseZurueck(f->FensterId(), b, h) == vorher) << "Schritt " << schritt;
  }
  // Nicht jeder Schritt zeichnet etwas (verdeckte oder gleichfarbige Kinder), und eine neue Grösse
  // beginnt ohne Tausch: gezählt wird nur, dass der Tausch die Regel ist.
  EXPECT_GE(getauscht, 15);
  // The binding goes first, while the window it works with still exists.
  bindung->Dispose();
  f->Dispose();
}

// Ein Server in einem eigenen IPC-Namensraum sieht den Abschnitt des Fensters nicht: das Anhängen
// scheitert mit einem Protokollfehler, das Fenster zeigt über XPutImage dasselbe Bild, und MIT-SHM
// bleibt für die Verbindung aus.
TEST(X11FensterShm, AnhaengenScheitertUndDasBildBleibtGleich) {
  // Creating an IPC namespace usually needs special rights, so a server that does not start skips
  // the test instead of failing it.
  test::Xvfb server({}, "640x480x24", {"unshare", "--ipc"});
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb in eigenem IPC-Namensraum nicht möglich";
  // Verbinde takes no server name, so the environment has to be set before it is called. The
  // variable that turns MIT-SHM off must be gone too, or the failing attach would not be reached.
  setenv("DISPLAY", server.Name().c_str(), 1);
  unsetenv("VELMOR_UI_X11_OHNE_SHM");
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  ASSERT_TRUE(verbindung->ShmErlaubt());
  Display* peer = X11::OpenDisplay(server.Name());
  ASSERT_NE(peer, nullptr);
  graphics::PixelFlaeche flaeche(64, 48);
  std::vector<std::uint32_t> erwartet;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      flaeche(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 16 | y * 5 << 8 | (x ^ y));
      erwartet.push_back(flaeche(x, y) & 0xFFFFFF);
    }
  FensterOptionen o{std::nullopt, 64, 48};
  auto f = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  f->Zeige();
  X11::Sync(peer, False);
  X11::Sync(verbindung->Anzeige(), False);
  verbindung->Bereit(true, 0);
  // The counter belongs to the class, not to this connection, so only the increase counts, not the
  // absolute value.
  const auto fehler = X11Verbindung::Fehlerzahl();
  const graphics::PixelRechteck alles[] = {{0, 0, 64, 48}};
  f->ZeigeBereiche(alles, flaeche);
  // No round lies between showing and checking: the failed attach must already be known, and
  // MIT-SHM given up, when ZeigeBereiche returns. The segment must be gone as well, although the
  // window still lives.
  EXPECT_GT(X11Verbindung::Fehlerzahl(), fehler);
  EXPECT_FALSE(f->ShmAktiv());
  EXPECT_FALSE(verbindung->ShmErlaubt());
  EXPECT_EQ(EigeneAbschnitte(), 0);
  XImage* bild = holeBild(peer, f->FensterId(), 0, 0, 64, 48, ~0ul, ZPixmap);
  ASSERT_NE(bild, nullptr);
  std::vector<std::uint32_t> pixel;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      pixel.push_back(reinterpret_cast<std::uint32_t*>(bild->data + y * bild->bytes_per_line)[x] & 0xFFFFFF);
  bild->f.destroy_image(bild);
  EXPECT_EQ(pixel, erwartet);
  // Window, peer and connection are given up while the server still runs; it was declared first
  // and is destroyed last.
  f->Dispose();
  X11::CloseDisplay(peer);
  verbindung.reset();
}

TEST_F(X11FensterTest, TastenWiederholungUndText) {
  auto f = Fenster();
  const Window w = f->FensterId();
  const unsigned a = 38, c = 54;  // Tastencodes von a und c der üblichen Belegung
  // Three presses without a release: the first is new, the other two count as repetitions, even
  // with Shift. Each still yields text, hence aaA.
  SendeTaste(w, KeyPress, a);
  SendeTaste(w, KeyPress, a);
  SendeTaste(w, KeyPress, a, ShiftMask);
  Runde();
  std::vector<bool> wiederholt;
  std::u32string text;
  for (const auto& e : eingaben_) {
    if (e.Art == EingabeArt::TasteGedrueckt)
      wiederholt.push_back(e.Wiederholung);
    if (e.Art == EingabeArt::Text)
      text += static_cast<char32_t>(e.Zeichen);
  }
  EXPECT_EQ(wiederholt, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(text, U"aaA");
  eingaben_.clear();
  XEvent fokus{};
  // Losing the focus must make the window forget held keys, because their release would go
  // elsewhere. The next press of a is therefore not a repetition, although no release was ever
  // sent.
  fokus.xfocus = {FocusOut, 0, True, peer_, w, NotifyNormal, NotifyNonlinear};
  X11::SendEvent(peer_, w, False, FocusChangeMask, &fokus);
  SendeTaste(w, KeyPress, a);
  SendeTaste(w, KeyPress, c, ControlMask);
  // Control suppresses the text, Mod5 does not, and the caps lock turns c into a capital: from
  // three presses only aC remains.
  SendeTaste(w, KeyPress, c, Mod5Mask | LockMask);
  Runde();
  wiederholt.clear();
  text.clear();
  for (const auto& e : eingaben_) {
    if (e.Art == EingabeArt::TasteGedrueckt)
      wiederholt.push_back(e.Wiederholung);
    if (e.Art == EingabeArt::Text)
      text += static_cast<char32_t>(e.Zeichen);
  }
  // c ist nach Strg+C noch unten: der zweite Druck ist eine Wiederholung.
  EXPECT_EQ(wiederholt, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(text, U"aC");

  // Ein Kennwortfeld: die Eingabemethode bleibt ohne Fokus, der Text kommt über die Locale.
  TexteingabeZustand kennwort;
  kennwort.Aktiv = kennwort.ImeErlaubt = kennwort.Kennwort = true;
  f->SetzeTexteingabe(kennwort);
  eingaben_.clear();
  SendeTaste(w, KeyPress, 39);  // s
  Runde();
  text.clear();
  for (const auto& e : eingaben_)
    if (e.Art == EingabeArt::Text)
      text += static_cast<char32_t>(e.Zeichen);
  EXPECT_EQ(text, U"s");
}

TEST_F(X11FensterTest, KnoepfeUndRad) {
  auto f = Fenster();
  const Window w = f->FensterId();
  SendeKnopf(w, ButtonPress, 1);
  SendeKnopf(w, ButtonPress, 4);
  SendeKnopf(w, ButtonRelease, 4);
  SendeKnopf(w, ButtonPress, 10);
  SendeKnopf(w, ButtonPress, 6);
  Runde();
  // Five button events give three inputs. Button 1 is a press, 4 turns the wheel by RadY 1 and 6
  // by RadX -1, while the release of 4 and the press of button 10 yield nothing.
  ASSERT_EQ(eingaben_.size(), 3u);
  EXPECT_EQ(eingaben_[0].Art, EingabeArt::ZeigerGedrueckt);
  EXPECT_EQ(eingaben_[0].Tasten, ZeigerTasten::Links);
  EXPECT_EQ(eingaben_[0].Position.X, 10);
  EXPECT_EQ(eingaben_[1].Art, EingabeArt::ZeigerRad);
  EXPECT_EQ(eingaben_[1].RadY, 1);
  EXPECT_EQ(eingaben_[2].RadX, -1);
}

TEST_F(X11FensterTest, OhneTaskleisteVorDemErstenZeigen) {
  FensterOptionen o;
  o.ImTaskleiste = false;
  o.Titel = "Werkzeug – Ä";
  auto f = Fenster(o);
  // The window is never shown here: type, state and title must be set beforehand, because a window
  // manager reads them when the window appears.
  X11::Sync(verbindung_->Anzeige(), False);
  auto lies = [&](std::string_view name) {
    Atom typ = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    X11::GetWindowProperty(peer_, f->FensterId(), X11::InternAtom(peer_, name, False), 0, 64, False,
                           AnyPropertyType, &typ, &format, &n, &rest, &daten);
    std::vector<std::string> namen;
    if (format == 32)
      for (unsigned long i = 0; i < n; ++i) {
        // Xlib returns values of format 32 as an array of long, even where long has 64 bits, so
        // the data is read as Atom and not as 32-bit numbers.
        char* s = X11::GetAtomName(peer_, reinterpret_cast<Atom*>(daten)[i]);
        namen.emplace_back(s);
        X11::Free(s);
      }
    else if (daten)
      namen.emplace_back(reinterpret_cast<char*>(daten), n);
    if (daten)
      X11::Free(daten);
    return namen;
  };
  EXPECT_EQ(lies("_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_UTILITY"});
  EXPECT_EQ(lies("_NET_WM_STATE"),
            (std::vector<std::string>{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}));
  EXPECT_EQ(lies("_NET_WM_NAME"), std::vector<std::string>{"Werkzeug – Ä"});
}

TEST_F(X11FensterTest, ZustandWirdErstBeimZeigenGesendet) {
  const Window wurzel = X11::RootWindow(peer_, 0);
  // Requests to change the state go to the root window; with this mask peer_ receives them in
  // place of a window manager.
  X11::SelectInput(peer_, wurzel, SubstructureNotifyMask);
  X11::Sync(peer_, False);
  auto f = Fenster();
  f->SetzeZustand(WindowState::Maximized);
  // The messages expected below are those of Maximized alone, so this value must leave the
  // requested state unchanged.
  f->SetzeZustand(static_cast<WindowState>(4));
  X11::Sync(verbindung_->Anzeige(), False);
  X11::Sync(peer_, False);
  const Atom zustand = X11::InternAtom(peer_, "_NET_WM_STATE", False);
  const Atom voll = X11::InternAtom(peer_, "_NET_WM_STATE_FULLSCREEN", False);
  const Atom vert = X11::InternAtom(peer_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  auto nachrichten = [&] {
    std::vector<std::pair<long, long>> liste;
    XEvent e{};
    while (X11::Pending(peer_) > 0) {
      X11::NextEvent(peer_, &e);
      // The first number is the action, 0 to remove and 1 to add, the second the first state
      // concerned. Fullscreen is thus removed before maximising is added.
      if (e.type == ClientMessage && e.xclient.message_type == zustand)
        liste.emplace_back(e.xclient.data.l[0], e.xclient.data.l[1]);
    }
    return liste;
  };
  EXPECT_TRUE(nachrichten().empty());
  f->Zeige();
  X11::Sync(verbindung_->Anzeige(), False);
  X11::Sync(peer_, False);
  EXPECT_EQ(nachrichten(),
            (std::vector<std::pair<long, long>>{{0, static_cast<long>(voll)}, {1, static_cast<long>(vert)}}));
}

TEST_F(X11FensterTest, ZustandGelesenUndGroesseGeklemmt) {
  auto f = Fenster();
  f->Zeige();
  Runde();
  aenderungen_.clear();
  auto setze = [&](std::vector<std::string_view> namen) {
    // Properties of format 32 are passed to Xlib as long, whatever its size.
    std::vector<long> atome;
    for (auto n : namen)
      atome.push_back(static_cast<long>(X11::InternAtom(peer_, n, False)));
    X11::ChangeProperty(peer_, f->FensterId(), X11::InternAtom(peer_, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(atome.data()),
                        static_cast<int>(atome.size()));
    Runde();
  };
  // Maximised in one direction only still counts as normal, so nothing is reported. Next, hidden
  // wins over fullscreen and gives Minimiert; going back to one direction gives Wiederhergestellt.
  setze({"_NET_WM_STATE_MAXIMIZED_HORZ"});
  EXPECT_TRUE(aenderungen_.empty());
  setze({"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN"});
  setze({"_NET_WM_STATE_MAXIMIZED_HORZ"});
  EXPECT_EQ(aenderungen_, (std::vector<FensterAenderungsArt>{FensterAenderungsArt::Minimiert,
                                                             FensterAenderungsArt::Wiederhergestellt}));
  // The event goes straight to the window without the server, which would not allow a width of 0.
  // The width is clamped to the range 1 to 16384.
  for (auto [breite, erwartet] : {std::pair{0, 1}, std::pair{20000, 16384}}) {
    XEvent e{};
    e.xconfigure = {ConfigureNotify,
                    0,
                    False,
                    verbindung_->Anzeige(),
                    f->FensterId(),
                    f->FensterId(),
                    0,
                    0,
                    breite,
                    100,
                    0,
                    0,
                    False};
    f->Verarbeite(e);
    EXPECT_EQ(f->Pixelgroesse().first, erwartet);
  }
}

TEST_F(X11FensterTest, SchliessenAbgebrochenOderTrotzFehler) {
  auto f = Fenster();
  bool abbrechen = true;
  auto abo = f->SchliessenAngefragt().Abonniere([&](CancelEventArgs& a, IHostWindow& w) {
    EXPECT_EQ(&w, f.get());
    if (abbrechen)
      a.Cancel = true;
    else
      throw std::runtime_error("Handler scheitert");
  });
  XEvent e{};
  // Built like the request a window manager sends when the user closes the window. The same event
  // is used twice, first with a handler that cancels, then with one that throws.
  e.xclient.type = ClientMessage;
  e.xclient.window = f->FensterId();
  e.xclient.message_type = verbindung_->A().WmProtocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(verbindung_->A().WmDeleteWindow);
  f->Verarbeite(e);
  EXPECT_FALSE(f->Entsorgt());
  abbrechen = false;
  // The exception reaches the caller, yet the window must be disposed, removed from the connection
  // and reported as closed: a failing handler must not keep it open.
  EXPECT_THROW(f->Verarbeite(e), std::runtime_error);
  EXPECT_TRUE(f->Entsorgt());
  EXPECT_EQ(verbindung_->Fensterzahl(), 0u);
  EXPECT_EQ(aenderungen_.back(), FensterAenderungsArt::Geschlossen);
}

TEST_F(X11FensterTest, FalscherThreadUndLeereArgumente) {
  auto f = Fenster();
  EXPECT_THROW(verbindung_->ErzeugeFenster(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(f->SetzeCursor(nullptr), base::ArgumentNullFehler);
  // The exception is caught inside the thread, since one that left the thread function would end
  // the whole process.
  std::thread t([&] {
    try {
      f->Zeige();
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& fehler) {
      EXPECT_STREQ(fehler.what(), "Ein Fenster gehört dem Thread, der es erzeugt hat.");
    }
  });
  t.join();
  f->SetzeCursor(Cursors::Von(CursorArt::Hand));
}

TEST(X11ZustandTest, AusUndNachrichten) {
  const Atom v = 1, h = 2, versteckt = 3, voll = 4;
  // The functions only compare numbers, so any distinct atoms will do. The 9 stands between the
  // two directions as an unknown state and must be skipped.
  const Atom versteckt_voll[] = {voll, versteckt}, nur_h[] = {h}, beide[] = {h, 9, v};
  EXPECT_EQ(X11Zustand::Aus(versteckt_voll, 2, v, h, versteckt, voll), WindowState::Minimized);
  EXPECT_EQ(X11Zustand::Aus(nur_h, 1, v, h, versteckt, voll), WindowState::Normal);
  EXPECT_EQ(X11Zustand::Aus(beide, 3, v, h, versteckt, voll), WindowState::Maximized);
  EXPECT_EQ(X11Zustand::Aus(&voll, 1, v, h, versteckt, voll), WindowState::FullScreen);
  using N = X11Zustand::Nachricht;
  // In each pair the first value says add or remove, the second whether fullscreen or maximised is
  // meant. Normal removes both, FullScreen only adds, and Minimized needs no such message.
  EXPECT_EQ(X11Zustand::Nachrichten(WindowState::Normal), (std::vector<N>{{false, true}, {false, false}}));
  EXPECT_TRUE(X11Zustand::Nachrichten(WindowState::Minimized).empty());
  EXPECT_EQ(X11Zustand::Nachrichten(WindowState::FullScreen), (std::vector<N>{{true, true}}));
  const long rahmen[] = {5, 6, 2000, 8};
  // The result takes the first and third value and limits the third from 2000 to 1000. With fewer
  // than four values, or a format other than 32, it is zero for both.
  EXPECT_EQ(X11Zustand::Rahmen(32, rahmen, 4), (std::pair{5, 1000}));
  EXPECT_EQ(X11Zustand::Rahmen(32, rahmen, 3), (std::pair{0, 0}));
  EXPECT_EQ(X11Zustand::Rahmen(8, rahmen, 4), (std::pair{0, 0}));
}

}  // namespace
}  // namespace velmor::ui

namespace velmor::ui {
namespace {

TEST_F(X11FensterTest, BietetDiePortaldiensteMitSeinerKennung) {
  auto f = Fenster();
  char erwartet[32];
  // The identifier is the window number in hexadecimal without a leading 0x, for example x11:1a
  // for window 26.
  std::snprintf(erwartet, sizeof erwartet, "x11:%lx", static_cast<unsigned long>(f->FensterId()));
  EXPECT_EQ(f->Elternkennung(), erwartet);
  auto* auswahl = f->Biete<IDateiauswahl>();
  auto* druck = f->Biete<IDruckdienst>();
  auto* pipette = f->Biete<IPipette>();
  ASSERT_TRUE(auswahl && druck && pipette);
  // Die Brücke zur Barrierefreiheit hängt sich wie unter Wayland an.
  EXPECT_TRUE(f->Biete<IHostBarriere>());
  // Ohne geteilte Portalverbindung gibt es die Dienste, aber sie können nichts.
  EXPECT_FALSE(auswahl->KannOeffnen());
  EXPECT_FALSE(druck->KannDrucken());
  EXPECT_FALSE(pipette->KannWaehlen());
  f->Dispose();
}

}  // namespace
}  // namespace velmor::ui
