// Tippen gegen sway ohne Bildschirm: wtype meldet eine virtuelle Tastatur mit eigener Belegung an
// (ein Belegungswechsel für die Verbindung) und tippt Text und Tasten mit Modifikatoren. Jeder
// Start von wtype nimmt dem Sitz die Tastatur und gibt sie ihm wieder; sway schickt einer einmal
// entzogenen Tastatur nie wieder Ereignisse. Den Zeiger prüft der Skriptcompositor: ohne
// Eingabegeräte hat sways Sitz keinen, und swaymsg erreicht damit kein Programm.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/tests/Compositor.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

extern char** environ;

namespace velmor::ui {
namespace {

using test::Compositor;
using test::Pumpe;

// wtype meldet seine virtuelle Tastatur bei jedem Start neu an; ohne die Pause vor dem Tippen
// kämen die ersten Tasten vor dem Tastaturfokus an.

// Startet ein Programm mit der Umgebung des Tests (WAYLAND_DISPLAY zeigt auf sway).
pid_t Starte(std::vector<std::string> argumente) {
  std::vector<char*> argv;
  for (auto& a : argumente)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return -1;
  return pid;
}

int Warte(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Sway {
  Sway() {
    if (!c.Laeuft())
      return;
    c.Waehle();
    v = WaylandVerbindung::Verbinde();
    if (!v)
      return;
    FensterOptionen fo;
    fo.Titel = "Tippen";
    fenster = v->ErzeugeFenster(&fo);
    f = static_cast<WaylandFenster*>(fenster.get());
    abo = f->Eingabe().Abonniere([this](EingabeEreignis& e) { ereignisse.push_back(e); });
    // Erst ein gezeigtes Bild macht das Fenster sichtbar und gibt ihm den Fokus.
    takt = f->BildTakt().Abonniere([this](std::int64_t) {
      const auto [b, h] = Plattformmass::InPixel(f->Groesse().Width, f->Groesse().Height, f->Skalierung());
      graphics::PixelFlaeche bild(b, h);
      f->ZeigeBereiche({}, bild);
    });
    f->Zeige();
    f->FordereBildAn();
    bereit = Pumpe(
        *v, [&] { return f->Konfiguriert() && !f->RahmenAussteht(); }, 5000);
  }
  // Läuft das Programm und pumpt dabei, bis es endet und bis() gilt.
  bool Fuehre(std::vector<std::string> argumente, const std::function<bool()>& bis) {
    const pid_t pid = Starte(std::move(argumente));
    if (pid < 0)
      return false;
    const bool ok = Pumpe(*v, bis, 5000);
    Warte(pid);
    return ok;
  }
  std::string Text() const {
    std::string s;
    for (const auto& e : ereignisse)
      if (e.Art == EingabeArt::Text)
        base::HaengeUtf8An(s, static_cast<char32_t>(e.Zeichen));
    return s;
  }

  Compositor c{Compositor::Art::Sway};
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<IHostWindow> fenster;
  WaylandFenster* f = nullptr;
  std::vector<EingabeEreignis> ereignisse;
  base::Abonnement abo, takt;
  bool bereit = false;
};

TEST(WaylandTippen, WtypeTipptTextUndTastenMitModifikatoren) {
  Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  ASSERT_TRUE(s.bereit);
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "Grüße"}, [&] { return s.Text() == "Grüße"; })) << s.Text();
  EXPECT_NE(s.v->Xkb().Belegung(), nullptr);
  EXPECT_EQ(s.v->TastaturFenster(), s.f);

  // Alt+a: die Taste mit Alt, kein Text; Shift+b: Taste und Text.
  s.ereignisse.clear();
  const auto gedrueckt = [&](Key k, ModifierKeys m) {
    for (const auto& e : s.ereignisse)
      if (e.Art == EingabeArt::TasteGedrueckt && e.Key == k && e.Modifikatoren == m)
        return true;
    return false;
  };
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "-M", "alt", "-k", "a", "-m", "alt"},
                       [&] { return gedrueckt(Key::A, ModifierKeys::Alt); }));
  ASSERT_TRUE(s.Fuehre({"wtype", "-s", "200", "-M", "shift", "-k", "b", "-m", "shift", "-k", "Return"},
                       [&] { return gedrueckt(Key::Enter, ModifierKeys::None); }));
  EXPECT_TRUE(gedrueckt(Key::B, ModifierKeys::Shift));
  // wtypes Belegung kennt für b nur eine Ebene: der Text bleibt b.
  EXPECT_EQ(s.Text(), "b");
}

}  // namespace
}  // namespace velmor::ui
