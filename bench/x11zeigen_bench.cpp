// Zeigen von 1920 × 1080-Bildern über X11Fenster::ZeigeBereiche (ganz und 10 % in 20 Rechtecken),
// mit MIT-SHM neben einer blossen XShmPutImage-Schleife, ohne neben einer blossen XPutImage-Schleife
// derselben Rechtecke, auf demselben Xvfb in einem Lauf; ohne MIT-SHM auch über ZeigeUndTausche wie
// die Fensterbindung. Ziel: höchstens 1,1-mal so lang. Dazu das Verteilen von Bewegungen.

#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/Vollbild.h"
#include "bench/Zeitsammler.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui {
namespace {

constexpr int kB = bench::kVollbildB, kH = bench::kVollbildH;

// Jedes Fenster liegt für sich ganz auf dem Bildschirm: ein verdecktes Fenster zeichnet der Server
// nicht, und sein Bild kostete weniger als das der blossen Schleife.
struct Umgebung {
  test::Xvfb server{{}, "3840x2160x24"};
  std::unique_ptr<X11Verbindung> mitShm, ohneShm;
  std::shared_ptr<X11Fenster> fensterShm, fensterOhne;
  graphics::PixelFlaeche flaeche{kB, kH};
  Window roh = 0;
  GC gc = nullptr;

  Umgebung() {
    if (!server.Laeuft())
      return;
    setenv("DISPLAY", server.Name().c_str(), 1);
    mitShm = X11Verbindung::Verbinde();
    ohneShm = X11Verbindung::Verbinde();
    ohneShm->VerbieteShm();
    bench::FuelleVollbild(flaeche);
    FensterOptionen o{std::nullopt, kB, kH};
    fensterShm = std::dynamic_pointer_cast<X11Fenster>(mitShm->ErzeugeFenster(&o));
    fensterOhne = std::dynamic_pointer_cast<X11Fenster>(ohneShm->ErzeugeFenster(&o));
    fensterShm->Zeige();
    fensterOhne->Zeige();
    Display* d = mitShm->Anzeige();
    X11::MoveWindow(ohneShm->Anzeige(), fensterOhne->FensterId(), kB, 0);
    X11::Sync(ohneShm->Anzeige(), False);
    roh = X11::CreateSimpleWindow(d, mitShm->Wurzel(), 0, kH, kB, kH, 0, 0, 0);
    X11::MapWindow(d, roh);
    gc = X11::CreateGC(d, roh, 0, nullptr);
    X11::Sync(d, False);
  }
};

Umgebung& U() {
  static Umgebung u;
  return u;
}

// Das erste Bild einer Darstellung ist ganz: von da an darf das Fenster tauschen.
void BeginneTausch(X11Fenster& f, graphics::PixelFlaeche& flaeche) {
  const graphics::PixelRechteck ganz = flaeche.Gesamt();
  f.ZeigeUndTausche(std::span(&ganz, 1), flaeche);
}

// Das dritte Argument: über ZeigeUndTausche wie die Fensterbindung, sonst ZeigeBereiche.
void BM_ZeigeBereiche(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  auto& f = state.range(1) ? *u.fensterShm : *u.fensterOhne;
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  const bool tausch = state.range(2) != 0;
  if (tausch)
    BeginneTausch(f, u.flaeche);
  for (auto _ : state)
    if (tausch)
      f.ZeigeUndTausche(r, u.flaeche);
    else
      f.ZeigeBereiche(r, u.flaeche);
  if (f.ShmAktiv() != (state.range(1) != 0))
    state.SkipWithError("MIT-SHM anders als verlangt");
}
BENCHMARK(BM_ZeigeBereiche)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->UseRealTime();

void BM_BlossShmPutImage(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  Display* d = u.mitShm->Anzeige();
  XShmSegmentInfo info{};
  XImage* bild =
      X11::ShmCreateImage(d, u.mitShm->StandardVisual(), u.mitShm->Tiefe(), ZPixmap, nullptr, &info, kB, kH);
  info.shmid = shmget(IPC_PRIVATE, std::size_t(kB) * kH * 4, IPC_CREAT | 0600);
  info.shmaddr = bild->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
  X11::ShmAttach(d, &info);
  X11::Sync(d, False);
  shmctl(info.shmid, IPC_RMID, nullptr);
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& b : r) {
      for (int y = b.Y; y < b.Unten(); ++y)
        std::memcpy(bild->data + (std::size_t(y) * kB + b.X) * 4,
                    u.flaeche.Pixel().data() + std::size_t(y) * kB + b.X, std::size_t(b.Breite) * 4);
      X11::ShmPutImage(d, u.roh, u.gc, bild, b.X, b.Y, b.X, b.Y, b.Breite, b.Hoehe, False);
    }
    X11::Sync(d, False);
  }
  X11::ShmDetach(d, &info);
  X11::Sync(d, False);
  shmdt(info.shmaddr);
  bild->data = nullptr;
  X11::Free(bild);
}
BENCHMARK(BM_BlossShmPutImage)->Arg(0)->Arg(1)->UseRealTime();

// Ein XImage der Verbindung mit MIT-SHM über den Pixeln der Fläche, ohne eigenen Speicher; wer über
// einen Tausch zeigt, setzt data vor jedem Bild neu.
struct BildDerFlaeche {
  explicit BildDerFlaeche(Umgebung& u)
      : bild(X11::CreateImage(u.mitShm->Anzeige(), u.mitShm->StandardVisual(), u.mitShm->Tiefe(), ZPixmap, 0,
                              reinterpret_cast<char*>(u.flaeche.Pixel().data()), kB, kH, 32, kB * 4)) {}
  ~BildDerFlaeche() {
    bild->data = nullptr;
    X11::Free(bild);
  }
  BildDerFlaeche(const BildDerFlaeche&) = delete;
  BildDerFlaeche& operator=(const BildDerFlaeche&) = delete;
  XImage* operator->() const { return bild; }
  operator XImage*() const { return bild; }
  XImage* bild;
};

void BM_BlossPutImage(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  Display* d = u.mitShm->Anzeige();
  BildDerFlaeche bild(u);
  const auto r = bench::Vollbildbereiche(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& b : r)
      X11::PutImage(d, u.roh, u.gc, bild, b.X, b.Y, b.X, b.Y, b.Breite, b.Hoehe);
    X11::Flush(d);
  }
  X11::Sync(d, False);
}
BENCHMARK(BM_BlossPutImage)->Arg(0)->Arg(1)->UseRealTime();

// Ohne MIT-SHM beide im Wechsel, jedes Bild einzeln gemessen und vor jedem Bild ausserhalb der
// Messung beide Verbindungen abgeglichen, in wechselnder Reihenfolge: die Last anderer Programme und
// ein noch arbeitender Server treffen beide gleich. Der Zähler ist der Median der Verhältnisse je Paar.
// Das erste Argument: 0 ganze Bilder, 1 10 % in denselben 20 Rechtecken, 2 10 %, doch jedes zweite
// Bild um 190 × 130 Pixel versetzt (nach einem Tausch fehlt der Fläche dann das ganze vorige Bild);
// das zweite: über ZeigeUndTausche wie die Fensterbindung, sonst ZeigeBereiche.
void BM_OhneShmImWechsel(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  Display* d = u.mitShm->Anzeige();
  BildDerFlaeche bild(u);
  const int art = static_cast<int>(state.range(0));
  const bool tausch = state.range(1) != 0;
  const auto gerade = bench::Vollbildbereiche(std::min(art, 1));
  auto versetzt = gerade;
  if (art == 2)
    for (auto& b : versetzt) {
      b.X += 190;
      b.Y += 130;
    }
  if (tausch)
    BeginneTausch(*u.fensterOhne, u.flaeche);
  std::vector<double> verhaeltnisse;
  std::size_t paar = 0;
  for (auto _ : state) {
    const auto& r = paar % 2 ? versetzt : gerade;
    double zeit[2] = {};
    // Beide zeigen dieselben Bytes: ein Tausch gibt der Fläche danach andere Pixel desselben Inhalts.
    bild->data = reinterpret_cast<char*>(u.flaeche.Pixel().data());
    for (std::size_t k = 0; k < 2; ++k) {
      const std::size_t welcher = (k + paar) % 2;
      X11::Sync(u.ohneShm->Anzeige(), False);
      X11::Sync(d, False);
      const auto anfang = std::chrono::steady_clock::now();
      if (welcher == 0) {
        if (tausch)
          u.fensterOhne->ZeigeUndTausche(r, u.flaeche);
        else
          u.fensterOhne->ZeigeBereiche(r, u.flaeche);
      } else {
        for (const auto& b : r)
          X11::PutImage(d, u.roh, u.gc, bild, b.X, b.Y, b.X, b.Y, b.Breite, b.Hoehe);
        X11::Flush(d);
      }
      zeit[welcher] = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    }
    ++paar;
    verhaeltnisse.push_back(zeit[0] / zeit[1]);
  }
  X11::Sync(d, False);
  std::sort(verhaeltnisse.begin(), verhaeltnisse.end());
  if (!verhaeltnisse.empty())
    state.counters["eigen/bloss"] = verhaeltnisse[verhaeltnisse.size() / 2];
}
BENCHMARK(BM_OhneShmImWechsel)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->UseRealTime();

// 10000 Bewegungen, von einem zweiten Programm gesendet, durch die Schleifenquelle bis zum
// Eingabeereignis, neben einer blossen XNextEvent-Schleife auf derselben Verbindung. Ziel: 2×.
void SendeBewegungen(Display* peer, Window ziel) {
  XEvent e{};
  e.xmotion.type = MotionNotify;
  e.xmotion.window = ziel;
  e.xmotion.same_screen = True;
  for (int i = 0; i < 10000; ++i) {
    e.xmotion.x = i % kB;
    X11::SendEvent(peer, ziel, False, PointerMotionMask, &e);
  }
  X11::Sync(peer, False);
}

void BM_VerteileBewegungen(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  Display* peer = X11::OpenDisplay(u.server.Name());
  // Was noch vom Zeigen ansteht, zählt nicht mit.
  X11::Sync(u.mitShm->Anzeige(), False);
  u.mitShm->Bereit(true, 0);
  int gezaehlt = 0;
  auto abo = u.fensterShm->Eingabe().Abonniere([&](EingabeEreignis&) { ++gezaehlt; });
  for (auto _ : state) {
    state.PauseTiming();
    SendeBewegungen(peer, u.fensterShm->FensterId());
    X11::Sync(u.mitShm->Anzeige(), False);
    state.ResumeTiming();
    u.mitShm->Bereit(true, 0);
  }
  X11::CloseDisplay(peer);
  if (gezaehlt < 10000 * static_cast<int>(state.iterations()))
    state.SkipWithError(("Bewegungen fehlen: " + std::to_string(gezaehlt)).c_str());
}
BENCHMARK(BM_VerteileBewegungen)->UseRealTime();

void BM_BlossXNextEvent(benchmark::State& state) {
  auto& u = U();
  if (!u.mitShm)
    return state.SkipWithError("Xvfb fehlt");
  Display* peer = X11::OpenDisplay(u.server.Name());
  Display* d = u.mitShm->Anzeige();
  X11::SelectInput(d, u.roh, PointerMotionMask);
  XEvent e{};
  for (auto _ : state) {
    state.PauseTiming();
    SendeBewegungen(peer, u.roh);
    X11::Sync(d, False);
    state.ResumeTiming();
    while (X11::Pending(d) > 0) {
      X11::NextEvent(d, &e);
      benchmark::DoNotOptimize(e.xmotion.x);
    }
  }
  X11::CloseDisplay(peer);
}
BENCHMARK(BM_BlossXNextEvent)->UseRealTime();

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ZeigeBereiche/0/1/0/real_time", "BM_BlossShmPutImage/0/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/1/1/0/real_time", "BM_BlossShmPutImage/1/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/0/0/0/real_time", "BM_BlossPutImage/0/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/1/0/0/real_time", "BM_BlossPutImage/1/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/0/0/1/real_time", "BM_BlossPutImage/0/real_time");
    s.Verhaeltnis("BM_ZeigeBereiche/1/0/1/real_time", "BM_BlossPutImage/1/real_time");
    s.Verhaeltnis("BM_VerteileBewegungen/real_time", "BM_BlossXNextEvent/real_time");
  });
}
