#include "ui/hosts/linux/wayland/WaylandPuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"

namespace velmor::ui {
namespace {

const WaylandKern& Kern() {
  Bibliotheken::Richte();
  static WaylandKern kern;
  return kern;
}

graphics::PixelFlaeche Flaeche(std::int32_t b, std::int32_t h) {
  graphics::PixelFlaeche f(b, h);
  for (std::size_t i = 0; i < f.Pixel().size(); ++i)
    f.Pixel()[i] = 0xFF000000u | static_cast<std::uint32_t>(i + 1);
  return f;
}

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
  EXPECT_EQ(p.veraltet, (graphics::PixelRechteck{0, 0, 8, 6}));
  EXPECT_FALSE(p.belegt);
  EXPECT_EQ(p.Fuelle(f, {}), 48);
  EXPECT_TRUE(p.veraltet.IstLeer());
  EXPECT_TRUE(std::equal(f.Pixel().begin(), f.Pixel().end(), p.Pixel().begin()));
  EXPECT_EQ(p.Fuelle(f, {}), 0);

  // Ein Rechteck, das aus Fläche und Puffer ragt, wird nur im Schnitt kopiert.
  f.Pixel()[5 * 8 + 7] = 0xFF123456u;
  f.Pixel()[0] = 0xFF654321u;
  const graphics::PixelRechteck r[] = {{6, 4, 10, 10}};
  EXPECT_EQ(p.Fuelle(f, r), 4);
  EXPECT_EQ(p.Pixel()[5 * 8 + 7], 0xFF123456u);
  EXPECT_NE(p.Pixel()[0], 0xFF654321u);

  // Ein veraltetes Rechteck kommt beim nächsten Füllen mit.
  p.veraltet = {0, 0, 1, 1};
  EXPECT_EQ(p.Fuelle(f, {}), 1);
  EXPECT_EQ(p.Pixel()[0], 0xFF654321u);
}

TEST(WaylandPuffer, ZweimalVerwerfenTutBeimZweitenNichts) {
  const auto vorher = OffeneDeskriptoren();
  auto p = std::make_unique<WaylandPuffer>(nullptr, Kern(), 4, 4, true);
  EXPECT_GE(p->Deskriptor(), 0);
  EXPECT_EQ(fcntl(p->Deskriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_EQ(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(p->Deskriptor())).string(),
            "/memfd:velmor-ui (deleted)");
  p->Dispose();
  EXPECT_EQ(p->Deskriptor(), -1);
  EXPECT_TRUE(p->Pixel().empty());
  p->Dispose();
  p.reset();
  EXPECT_EQ(OffeneDeskriptoren(), vorher);
}

// Ohne freien Deskriptor scheitert memfd_create; die Meldung nennt errno, nichts bleibt offen.
TEST(WaylandPuffer, ScheiternVonMemfdCreateNenntErrno) {
  (void)Kern();
  const pid_t kind = fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // Die Sanitizer prüfen Speicher über eine Röhre: die Grenze gilt nur für den Bau des Puffers.
    rlimit alt{};
    getrlimit(RLIMIT_NOFILE, &alt);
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
    WaylandPuffer p(nullptr, Kern(), 0, 5, false);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(f.Meldung(), "mmap ist gescheitert (errno 22).");
  }
  EXPECT_EQ(OffeneDeskriptoren(), vorher);
}

}  // namespace
}  // namespace velmor::ui
