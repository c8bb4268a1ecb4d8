/*
 * Tests the shared-memory pixel buffer without a compositor: which pixels Fuelle copies, how stale
 * areas are carried along, and whether descriptors are released. Each buffer starts out entirely
 * stale; Fuelle copies the stale areas plus the rectangles passed in, and MarkiereVeraltet records
 * what a buffer missed while another one was filled. Flaeche supplies recognisable source pixels,
 * and OffeneDeskriptoren is read before and after a test to reveal leaks. Failures of memfd_create
 * and mmap are provoked on purpose to check the messages.
 */
#include "ui/hosts/linux/wayland/WaylandPuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"
#include "ui/hosts/linux/wayland/tests/Kern.h"

namespace velmor::ui {
namespace {

using test::Kern;

// Each pixel gets its own opaque value, counting from 1, so a shifted or skipped copy shows up and
// no pixel equals zeroed memory.
graphics::PixelFlaeche Flaeche(std::int32_t b, std::int32_t h) {
  graphics::PixelFlaeche f(b, h);
  for (std::size_t i = 0; i < f.Pixel().size(); ++i)
    f.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i + 1);
  return f;
}

// Reading the directory opens a descriptor that is counted as well. That adds the same amount to
// each call, so comparing two results remains valid.
std::size_t OffeneDeskriptoren() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

// Ohne Compositor (shm nullptr) entsteht kein wl_buffer, Speicher und Füllen sind dieselben.
TEST(WaylandPuffer, ErstesFuellenKopiertAllesDanachNurDieRechtecke) {
  auto f = Flaeche(8, 6);
  WaylandPuffer p(nullptr, Kern(), 8, 6, false);
  EXPECT_EQ(p.Pixel().size(), 48u);
  EXPECT_EQ(p.Veraltet(), (graphics::PixelRechteck{0, 0, 8, 6}));
  EXPECT_FALSE(p.belegt);
  // Fuelle returns the number of pixels copied: 8 by 6 is 48, although no rectangle was passed.
  EXPECT_EQ(p.Fuelle(f, {}), 48);
  EXPECT_TRUE(p.Veraltet().IstLeer());
  EXPECT_TRUE(std::equal(f.Pixel().begin(), f.Pixel().end(), p.Pixel().begin()));
  EXPECT_EQ(p.Fuelle(f, {}), 0);

  // Ein Rechteck, das aus Fläche und Puffer ragt, wird nur im Schnitt kopiert.
  f.Pixel()[5 * 8 + 7] = 0xFF123456u;
  // Pixel 0 changes too but lies outside the rectangle passed below, so the buffer must keep its
  // old value until that spot is marked stale.
  f.Pixel()[0] = 0xFF654321u;
  // On an 8 by 6 surface only columns 6 and 7 and rows 4 and 5 remain, hence 4 pixels.
  const graphics::PixelRechteck r[] = {{6, 4, 10, 10}};
  EXPECT_EQ(p.Fuelle(f, r), 4);
  EXPECT_EQ(p.Pixel()[5 * 8 + 7], 0xFF123456u);
  EXPECT_NE(p.Pixel()[0], 0xFF654321u);

  // Ein veraltetes Rechteck kommt beim nächsten Füllen mit.
  p.MarkiereVeraltet({0, 0, 1, 1});
  EXPECT_EQ(p.Fuelle(f, {}), 1);
  EXPECT_EQ(p.Pixel()[0], 0xFF654321u);
}

// Veraltetes als Liste von Rechtecken gibt denselben Puffer wie die Hülle, die jedes Rechteck
// erweitert: drei Puffer im Wechsel, zufällige Änderungen, nach jedem Füllen gleich der Referenz.
TEST(WaylandPuffer, VeralteteRechteckeGebenDenselbenPufferWieIhreHuelle) {
  constexpr std::int32_t b = 37, h = 23;
  auto flaeche = Flaeche(b, h);
  std::vector<std::unique_ptr<WaylandPuffer>> puffer;
  // The references start at zero and the hulls cover everything, matching new buffers that have
  // never been filled.
  std::vector<std::vector<std::uint32_t>> referenz(3, std::vector<std::uint32_t>(b * h, 0));
  std::vector<graphics::PixelRechteck> huelle(3, graphics::PixelRechteck{0, 0, b, h});
  for (int i = 0; i < 3; ++i)
    puffer.push_back(std::make_unique<WaylandPuffer>(nullptr, Kern(), b, h, false));
  std::uint32_t zufall = 12345;
  auto naechste = [&](std::uint32_t grenze) {
    // A fixed seed and wrapping unsigned arithmetic make each run repeat the same sequence. The
    // shift discards the low bits, which vary least in such a generator.
    zufall = zufall * 1103515245u + 12345u;
    return static_cast<std::int32_t>((zufall >> 8) % grenze);
  };
  for (int runde = 0; runde < 400; ++runde) {
    std::vector<graphics::PixelRechteck> bereiche;
    const int anzahl = naechste(5);
    for (int k = 0; k < anzahl; ++k) {
      // Left edges run from -2 to 38 and top edges from -2 to 24, and sizes may be 0, so
      // rectangles also overhang the surface, miss it or are empty.
      graphics::PixelRechteck r{naechste(b + 4) - 2, naechste(h + 4) - 2, naechste(20), naechste(12)};
      for (std::int32_t y = std::max(0, r.Y); y < std::min(h, r.Y + r.Hoehe); ++y)
        for (std::int32_t x = std::max(0, r.X); x < std::min(b, r.X + r.Breite); ++x)
          flaeche(x, y) = 0xFF000000u | static_cast<std::uint32_t>(runde * 977 + k);
      bereiche.push_back(r);
    }
    // The buffers take turns, so each one misses two rounds of changes between fills.
    const std::size_t z = static_cast<std::size_t>(runde % 3);
    // Die schlichte Form: erst die Hülle, dann die Rechtecke, die Hülle der anderen wächst.
    for (const auto& r : std::vector<graphics::PixelRechteck>{huelle[z]})
      Pixelkopie::Kopiere(&flaeche, r, referenz[z].data(), b * h, b, h);
    for (const auto& r : bereiche)
      Pixelkopie::Kopiere(&flaeche, r, referenz[z].data(), b * h, b, h);
    // The hull is reset only after it was copied; from here on it gathers what this buffer misses.
    huelle[z] = {};
    for (std::size_t a = 0; a < 3; ++a)
      if (a != z)
        for (const auto& r : bereiche) {
          huelle[a] = Pixelkopie::Huelle(huelle[a], r);
          puffer[a]->MarkiereVeraltet(r);
        }
    puffer[z]->Fuelle(flaeche, bereiche);
    ASSERT_TRUE(std::equal(referenz[z].begin(), referenz[z].end(), puffer[z]->Pixel().begin())) << runde;
    // Equality with the reference alone would not show that both are current, so the buffer is
    // also compared with the surface itself.
    ASSERT_TRUE(std::equal(flaeche.Pixel().begin(), flaeche.Pixel().end(), puffer[z]->Pixel().begin()))
        << runde;
    // The buffer next in line has gone longest without a fill, and its list must still respect the
    // upper limit.
    ASSERT_LE(puffer[(z + 1) % 3]->VeralteteRechtecke().size(), WaylandPuffer::kMaxVeraltet);
  }
}

TEST(WaylandPuffer, ZweimalVerwerfenTutBeimZweitenNichts) {
  const auto vorher = OffeneDeskriptoren();
  auto p = std::make_unique<WaylandPuffer>(nullptr, Kern(), 4, 4, true);
  EXPECT_GE(p->Deskriptor(), 0);
  // The descriptor must not be inherited by programs started through exec.
  EXPECT_EQ(fcntl(p->Deskriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(p->Deskriptor())).string(),
            "/memfd:velmor-ui (deleted)");
  p->Dispose();
  EXPECT_EQ(p->Deskriptor(), -1);
  EXPECT_TRUE(p->Pixel().empty());
  p->Dispose();
  // The destructor runs after two calls to Dispose. The final count shows that the descriptor was
  // closed.
  p.reset();
  EXPECT_EQ(OffeneDeskriptoren(), vorher);
}

// Ohne freien Deskriptor scheitert memfd_create; die Meldung nennt errno, nichts bleibt offen.
TEST(WaylandPuffer, ScheiternVonMemfdCreateNenntErrno) {
  (void)Kern();
  // The limit is lowered in a child process, so the test runner keeps its own.
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Die Sanitizer prüfen Speicher über eine Röhre: die Grenze gilt nur für den Bau des Puffers.
    rlimit alt{};
    getrlimit(RLIMIT_NOFILE, &alt);
    // open returns the lowest free number, and the limit is one above the highest number allowed.
    // If 3 is free, a limit of 3 permits 0 to 2, all taken, so the next descriptor fails with
    // errno 24.
    const int frei = open("/dev/null", O_RDONLY);
    rlimit grenze{static_cast<rlim_t>(frei), alt.rlim_max};
    close(frei);
    std::string meldung;
    setrlimit(RLIMIT_NOFILE, &grenze);
    try {
      WaylandPuffer p(nullptr, Kern(), 4, 4, false);
    } catch (const std::exception& f) {
      setrlimit(RLIMIT_NOFILE, &alt);
      meldung = f.what();
    }
    setrlimit(RLIMIT_NOFILE, &alt);
    // _exit skips the child's exit handlers, and the exit code carries the result to the parent.
    // Without an exception the message stays empty and the code is 1.
    _exit(meldung == "memfd_create ist gescheitert (errno 24)." ? 0 : 1);
  }
  int status = 0;
  waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(WaylandPuffer, LeereGroesseScheitertBeimAbbilden) {
  const auto vorher = OffeneDeskriptoren();
  try {
    // With width 0 there are no bytes to map, which mmap rejects with errno 22. A throwing
    // constructor gets no destructor call, so it must close the descriptor itself; the count below
    // checks this.
    WaylandPuffer p(nullptr, Kern(), 0, 5, false);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(f.Meldung(), "mmap ist gescheitert (errno 22).");
  }
  EXPECT_EQ(OffeneDeskriptoren(), vorher);
}

}  // namespace
}  // namespace velmor::ui
