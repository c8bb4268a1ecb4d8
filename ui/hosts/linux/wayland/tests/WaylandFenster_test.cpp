/*
 * Checks a Wayland window from creation to disposal against a scripted compositor that runs in the
 * same test and records what reaches it. Aufbau connects the two, creates one window and collects
 * its change messages. Most tests then send a configure, scale or release from the compositor, let
 * both sides run with Leere or Pumpe, and compare the recorded state with what the window reports
 * of itself. Neither side advances on its own: a wait for something the compositor has to receive
 * must call Runde in its condition. A picture needs a completed configure and a free buffer, and
 * RahmenFertig has to answer it before the next one can follow.
 */
#include "ui/hosts/linux/wayland/WaylandFenster.h"

#include <gtest/gtest.h>

#include <thread>

#include "base/Fehler.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

using test::Leere;
using test::Pumpe;
using test::Skriptcompositor;
using A = FensterAenderungsArt;

// The factor scatters neighbouring indices over the colours, and salz is mixed into each pixel.
// Two pictures whose salts differ in the low 24 bits therefore differ in every pixel, so a single
// stale pixel shows up in a comparison.
graphics::PixelFlaeche Muster(std::int32_t b, std::int32_t h, std::uint32_t salz) {
  graphics::PixelFlaeche f(b, h);
  for (std::size_t i = 0; i < f.Pixel().size(); ++i)
    f.Pixel()[i] = 0xFF000000u | (static_cast<std::uint32_t>((i * 2654435761u) ^ salz) & 0xFFFFFFu);
  return f;
}

// If the connection fails, f stays null; the tests check a.f before they use it.
struct Aufbau {
  explicit Aufbau(Skriptcompositor::Optionen o = {}, FensterOptionen fo = {}) : c(o) {
    v = test::VerbindeMit(c);
    if (!v)
      return;
    f = std::static_pointer_cast<WaylandFenster>(std::shared_ptr<IHostWindow>(v->ErzeugeFenster(&fo)));
    abo = f->Geaendert().Abonniere([this](FensterAenderung& e) { meldungen.push_back(e.Art); });
  }
  // Zeigen und das erste configure abwarten; der Takt danach ist gelaufen.
  void ZeigeUndKonfiguriere(std::int32_t b = 0, std::int32_t h = 0, std::vector<std::uint32_t> z = {}) {
    // The order follows xdg-shell: the empty commit made by Zeige must reach the compositor before
    // it answers with the first configure.
    f->Zeige();
    Leere(*v, c);
    c.Konfiguriere(0, b, h, std::move(z));
    ASSERT_TRUE(Pumpe(*v, [&] { return f->Konfiguriert(); }));
  }
  // Ein Bild zeigen, wie es die Bindung im Takt tut.
  void Bild(const graphics::PixelFlaeche& flaeche, std::vector<graphics::PixelRechteck> bereiche = {}) {
    // An empty list of areas means the whole picture.
    f->ZeigeBereiche(bereiche, flaeche);
    Leere(*v, c);
  }
  // Takes the messages out and leaves the list empty, so each comparison sees only what came since
  // the last one.
  std::vector<A> Nimm() { return std::exchange(meldungen, {}); }

  // Destroyed from the bottom up: the subscription ends before the message list it writes to, then
  // the window, the connection and last the compositor go.
  Skriptcompositor c;
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<WaylandFenster> f;
  std::vector<A> meldungen;
  base::Abonnement abo;
};

TEST(WaylandFenster, ErzeugenGibtRollenUndZeigenEineLeereUebergabe) {
  Skriptcompositor::Optionen o;
  o.Dekoration = true;
  FensterOptionen fo;
  fo.Titel = "Probe";
  // A fractional width, to show the rounding of the size to 640.
  fo.Breite = 640.4;
  Aufbau a(o, fo);
  ASSERT_TRUE(a.f);
  Leere(*a.v, a.c);
  auto s = a.c.Stand(0);
  EXPECT_EQ(s.Titel, "Probe");
  EXPECT_EQ(s.AnwendungsId, "velmor-studio");
  EXPECT_EQ(s.Dekorationsmodus, 2u);
  EXPECT_TRUE(s.HatViewport && s.HatBruchteil);
  // Creating the window assigns its roles but commits nothing; only Zeige does.
  EXPECT_EQ(s.LeereUebergaben, 0);
  // Ohne Viewport-Weg bleibt die Grösse ganz.
  EXPECT_EQ(a.f->Groesse().Width, 640);
  EXPECT_EQ(a.f->Groesse().Height, 600);
  EXPECT_EQ(a.v->Fensterzahl(), 1u);
  EXPECT_EQ(a.v->FensterVon(a.f->Flaeche()), a.f.get());
  a.f->Zeige();
  Leere(*a.v, a.c);
  EXPECT_EQ(a.c.Stand(0).LeereUebergaben, 1);
  // Before the first configure nothing may be drawn, so no tick is due either.
  EXPECT_FALSE(a.f->TaktFaellig());
}

TEST(WaylandFenster, ZweischrittigesKonfigurierenUndZustandsmeldungen) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  std::int32_t takte = 0;
  auto takt = a.f->BildTakt().Abonniere([&](std::int64_t) { ++takte; });
  a.ZeigeUndKonfiguriere(0, 0);
  // 0 × 0 lässt die Grösse; das erste configure bringt einen Takt.
  EXPECT_EQ(a.f->Groesse().Width, 800);
  EXPECT_EQ(a.Nimm(), std::vector<A>{});
  // The compositor has acknowledged no picture yet; this one tick comes from the configure alone.
  EXPECT_EQ(takte, 1);
  Leere(*a.v, a.c);
  EXPECT_EQ(a.c.Stand(0).Bestaetigt.size(), 1u);

  struct Schritt {
    std::int32_t b, h;
    std::vector<std::uint32_t> zustaende;
    std::vector<A> erwartet;
  };
  // The steps build on each other, and each message follows from the difference to the step
  // before. The states are those of xdg_toplevel: 1 maximised, 2 fullscreen, 4 activated; 99 is
  // unknown and ignored. With 1 and 2 set together, fullscreen wins. The sizes of 0 × 0 keep the
  // 1024 × 768 of the first step, as checked after the loop.
  const Schritt schritte[] = {
      {1024, 768, {4}, {A::Groesse, A::Aktiviert}},
      {0, 0, {4, 1}, {A::Maximiert}},
      {0, 0, {4, 1, 2, 99}, {A::Vollbild}},
      {0, 0, {4}, {A::Wiederhergestellt}},
      {0, 0, {}, {A::Deaktiviert}},
  };
  for (const auto& s : schritte) {
    const auto serial = a.c.Konfiguriere(0, s.b, s.h, s.zustaende);
    // Waiting for the acknowledgement with exactly this serial shows that the step has been taken
    // in, even if it had produced no message.
    ASSERT_TRUE(Pumpe(*a.v, [&] {
      a.c.Runde();
      const auto st = a.c.Stand(0);
      return !st.Bestaetigt.empty() && st.Bestaetigt.back() == serial;
    }));
    EXPECT_EQ(a.Nimm(), s.erwartet) << s.b;
  }
  EXPECT_EQ(a.f->Groesse().Width, 1024);
  EXPECT_EQ(a.f->Groesse().Height, 768);

  // Minimiert meldet der Compositor nicht: das Fenster meldet es selbst; Aktivieren stellt wieder her.
  a.f->SetzeZustand(WindowState::Minimized);
  EXPECT_EQ(a.Nimm(), std::vector<A>{A::Minimiert});
  a.c.Konfiguriere(0, 0, 0, {4});
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.meldungen.size() >= 2; }));
  // The window was inactive before it was minimised, so activation brings two messages, the
  // restoring first.
  EXPECT_EQ(a.Nimm(), (std::vector<A>{A::Wiederhergestellt, A::Aktiviert}));
  // Maximieren aus, während minimiert gemeldet: wiederhergestellt.
  a.c.Konfiguriere(0, 0, 0, {4, 1});
  ASSERT_TRUE(Pumpe(*a.v, [&] { return !a.meldungen.empty(); }));
  a.Nimm();
  a.f->SetzeZustand(WindowState::Minimized);
  a.Nimm();
  a.c.Konfiguriere(0, 0, 0, {4});
  ASSERT_TRUE(Pumpe(*a.v, [&] { return !a.meldungen.empty(); }));
  // The window was still active when it was minimised, so this time there is no Aktiviert.
  EXPECT_EQ(a.Nimm(), std::vector<A>{A::Wiederhergestellt});
  EXPECT_EQ(a.f->GemeldeterZustand(), WindowState::Normal);
}

TEST(WaylandFenster, ZustandsanfragenJeAusgangszustand) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(0, 0, {2});
  a.f->SetzeZustand(WindowState::Normal);
  a.f->SetzeZustand(WindowState::FullScreen);
  Leere(*a.v, a.c);
  // Opcodes of xdg_toplevel. Going from fullscreen to normal takes back both fullscreen (12) and
  // maximised (10), since the window may have been maximised underneath; then 11 requests
  // fullscreen again.
  EXPECT_EQ(a.c.Stand(0).Anfragen, (std::vector<std::uint32_t>{12, 10, 11}));
}

TEST(WaylandFenster, BildVorDemErstenConfigureKommtNachIhm) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  const auto bild = Muster(800, 600, 1);
  a.f->Zeige();
  a.Bild(bild);
  // xdg-shell forbids attaching a buffer before the first configure is acknowledged, so the window
  // keeps the picture and marks it as pending.
  EXPECT_TRUE(a.f->ZeigenAussteht());
  EXPECT_TRUE(a.c.Stand(0).Anhaenge.empty());
  a.c.Konfiguriere(0, 0, 0, {});
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return !a.c.Stand(0).Anhaenge.empty();
  }));
  const auto s = a.c.Stand(0);
  ASSERT_EQ(s.Anhaenge.size(), 1u);
  EXPECT_EQ(s.Anhaenge[0].Breite, 800);
  // The kept picture comes out unchanged and exactly once, without the caller showing it again.
  EXPECT_EQ(s.Anhaenge[0].Pixel, bild.Pixel());
  EXPECT_FALSE(a.f->ZeigenAussteht());
}

TEST(WaylandFenster, DreiBelegtePufferHaltenDasBildBisZurFreigabe) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(320, 200);
  auto bild = Muster(320, 200, 7);
  // Each round ends its frame but gives no buffer back, so after three rounds all three are held
  // by the compositor.
  for (int i = 0; i < 3; ++i) {
    bild.Pixel()[static_cast<std::size_t>(i)] = 0xFF0000FFu + static_cast<std::uint32_t>(i);
    a.Bild(bild, {{i, 0, 1, 1}});
    ASSERT_TRUE(Pumpe(*a.v, [&] {
      a.c.Runde();
      return static_cast<int>(a.c.Stand(0).Anhaenge.size()) == i + 1;
    }));
    // Without the finished frame the next picture would wait for the tick and not for a buffer.
    a.c.RahmenFertig(0);
    ASSERT_TRUE(Pumpe(*a.v, [&] { return !a.f->RahmenAussteht(); }));
  }
  EXPECT_EQ(a.c.Stand(0).BelegtePuffer, 3);
  // Das vierte Bild wartet; was sich änderte, kommt mit dem ersten freien Puffer.
  bild.Pixel()[10 * 320 + 10] = 0xFF00FF00u;
  // Two pictures arrive while nothing is free. Their areas must be gathered: if the second
  // replaced the first, the pixel at (10,10) would be missing later.
  a.f->ZeigeBereiche(std::vector<graphics::PixelRechteck>{{10, 10, 1, 1}}, bild);
  bild.Pixel()[150 * 320 + 300] = 0xFFFF0000u;
  a.f->ZeigeBereiche(std::vector<graphics::PixelRechteck>{{300, 150, 1, 1}}, bild);
  EXPECT_TRUE(a.f->ZeigenAussteht());
  EXPECT_TRUE(a.f->TaktFaellig());
  Leere(*a.v, a.c);
  EXPECT_EQ(a.c.Stand(0).Anhaenge.size(), 3u);
  // A single release is enough; the window then shows the waiting picture by itself.
  a.c.GibFrei(0, 1);
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 4u;
  }));
  const auto s = a.c.Stand(0);
  // The released buffer is older than the changes made since, so the comparison covers those as
  // well as the two gathered areas.
  EXPECT_EQ(s.Anhaenge.back().Pixel, bild.Pixel());
  EXPECT_FALSE(a.f->ZeigenAussteht());
  EXPECT_TRUE(a.c.Protokollfehler().empty());
}

// Grosse Bilder über zwei Puffer im Wechsel: ganz, ganze Zeilen, schiefe Teile über und unter der
// Schwelle, ab der am Cache vorbei kopiert wird. Jeder Puffer trägt beim commit das ganze letzte Bild,
// auch was sich im anderen änderte, und der Schaden kommt so, wie er gemeldet wurde.
TEST(WaylandFenster, GrosseBilderImWechselKommenGanzUndMitIhremSchaden) {
  constexpr std::int32_t kB = 1280, kH = 1024;
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(kB, kH);
  auto bild = Muster(kB, kH, 11);
  // The empty list stands for the whole picture. The others range from the full area over whole
  // rows to areas that start and end in the middle of a row, singly and in pairs.
  const std::vector<std::vector<graphics::PixelRechteck>> schritte = {{},
                                                                      {{0, 0, kB, kH}},
                                                                      {{0, 37, kB, 900}},
                                                                      {{3, 1, 1201, 1000}},
                                                                      {{7, 9, 30, 20}, {500, 400, 100, 70}},
                                                                      {{1, 2, 1100, 960}},
                                                                      {{0, 0, kB, 1}, {0, 200, kB, 824}}};
  // Keeps the test honest: 1100 × 960 × 4 = 4224000 and 1280 × 824 × 4 = 4218880 bytes must reach
  // the threshold, or these steps would no longer take the way past the cache.
  static_assert(std::int64_t{1100} * 960 * 4 >= Pixelkopie::kStroemendAb &&
                std::int64_t{kB} * 824 * 4 >= Pixelkopie::kStroemendAb);
  std::uint32_t salz = 20;
  for (const auto& bereiche : schritte) {
    const auto neu = Muster(kB, kH, salz++);
    // Only the reported areas take on the new colours, so bild stays the exact sum of all steps
    // and is what each buffer has to show.
    for (const auto& r : bereiche.empty() ? std::vector<graphics::PixelRechteck>{{0, 0, kB, kH}} : bereiche)
      for (std::int32_t y = r.Y; y < r.Unten(); ++y)
        for (std::int32_t x = r.X; x < r.X + r.Breite; ++x)
          bild(x, y) = neu(x, y);
    const std::size_t vorher = a.c.Stand(0).Anhaenge.size();
    a.Bild(bild, bereiche);
    ASSERT_TRUE(Pumpe(*a.v, [&] {
      a.c.Runde();
      return a.c.Stand(0).Anhaenge.size() == vorher + 1;
    }));
    const auto s = a.c.Stand(0);
    EXPECT_TRUE(s.Anhaenge.back().Pixel == bild.Pixel()) << vorher;
    // A whole picture without areas is reported as one damage rectangle, otherwise there is one
    // for each area; two areas are not merged.
    EXPECT_EQ(s.Anhaenge.back().Schadenszahl,
              std::max<std::int32_t>(1, static_cast<std::int32_t>(bereiche.size())));
    a.c.RahmenFertig(0);
    // One buffer is given back only once two are held. The window thus alternates between them,
    // and each buffer is one step behind when its turn comes.
    if (s.BelegtePuffer >= 2)
      a.c.GibFrei(0, 1);
    Leere(*a.v, a.c);
  }
  std::int32_t puffer = 0;
  for (const auto& p : a.f->Puffer())
    puffer += p != nullptr;
  // The third place stays empty, since one of the two buffers was free each time.
  EXPECT_EQ(puffer, 2);
  EXPECT_TRUE(a.c.Protokollfehler().empty());
}

TEST(WaylandFenster, NeueGroesseVerwirftFreiePufferDerAlten) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(100, 80);
  a.Bild(Muster(100, 80, 3));
  // The buffer must be free for the window to discard it; one still held by the compositor could
  // not simply be dropped.
  a.c.GibFrei(0);
  a.c.RahmenFertig(0);
  Leere(*a.v, a.c);
  const auto groesser = Muster(120, 90, 4);
  a.Bild(groesser, {{0, 0, 1, 1}});
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 2u;
  }));
  std::int32_t puffer = 0;
  for (const auto& p : a.f->Puffer())
    if (p) {
      ++puffer;
      // The one buffer left has the new width, so the 100 × 80 one is gone.
      EXPECT_EQ(p->Breite(), 120);
    }
  EXPECT_EQ(puffer, 1);
  // Der neue Puffer ist ganz gefüllt, obwohl nur ein Pixel als geändert kam.
  EXPECT_EQ(a.c.Stand(0).Anhaenge.back().Pixel, groesser.Pixel());
}

TEST(WaylandFenster, BruchteilSkalierungMitViewportUndPuffermassstabEins) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(0, 0);
  const auto ausgabe = a.c.Ausgaben()[0];
  // Erst ganzzahlig über die Ausgabe (Massstab 2 wird gesendet), dann der Bruchteil.
  a.c.SetzeAusgabeSkalierung(ausgabe, 2);
  // An output's scale counts only for windows that lie on it, so the surface has to enter it
  // first.
  a.c.Betrete(0, ausgabe);
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == 2; }));
  // 800 × 600 at scale 2.
  a.Bild(Muster(1600, 1200, 5));
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 1u;
  }));
  EXPECT_EQ(a.c.Stand(0).Massstab, 2);
  a.c.RahmenFertig(0);
  // Fractional scales are sent in 120ths: 180 / 120 = 1.5.
  a.c.Bruchteil(0, 180);
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == 1.5; }));
  EXPECT_TRUE(a.f->BruchteilAktiv());
  // Spätere ganzzahlige Skalierungen zählen nicht mehr.
  a.c.SetzeAusgabeSkalierung(ausgabe, 3);
  Leere(*a.v, a.c);
  EXPECT_EQ(a.f->Skalierung(), 1.5);
  // With the viewport a fractional size is kept. 1000.5 × 1.5 = 1500.75 gives a picture 1501
  // pixels wide.
  a.f->SetzeGroesse(1000.5, 600);
  EXPECT_EQ(a.f->Groesse().Width, 1000.5);
  a.Bild(Muster(1501, 900, 6));
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 2u;
  }));
  const auto s = a.c.Stand(0);
  EXPECT_EQ(s.ZielBreite, 1000);  // halbe zur geraden Zahl
  EXPECT_EQ(s.ZielHoehe, 600);
  // The viewport now sets the size on screen, so the buffer scale returns from 2 to 1; otherwise
  // both would apply.
  EXPECT_EQ(s.Massstab, 1);
  EXPECT_EQ(s.Anhaenge.back().Massstab, 1);
  EXPECT_TRUE(a.c.Protokollfehler().empty()) << a.c.Protokollfehler()[0];
  EXPECT_TRUE(a.c.ClientLebt());
}

TEST(WaylandFenster, GanzzahligerWegHaeltPuffer_VielfacheDesMassstabs) {
  Skriptcompositor::Optionen o;
  // Without the fractional protocol only whole scales remain, and the window has to keep its size
  // whole.
  o.Bruchteil = false;
  Aufbau a(o);
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(0, 0);
  const auto ausgabe = a.c.Ausgaben()[0];
  a.c.SetzeAusgabeSkalierung(ausgabe, 2);
  a.c.Betrete(0, ausgabe);
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == 2; }));
  // 800.5 becomes 801 and 600.25 becomes 600, so at scale 2 the picture is 1602 × 1200 and divides
  // evenly.
  a.f->SetzeGroesse(800.5, 600.25);
  EXPECT_EQ(a.f->Groesse().Width, 801);
  EXPECT_EQ(a.f->Groesse().Height, 600);
  // Eine Fläche, die der Massstab nicht teilt (etwa ein altes Bild), geht mit kleinerem Massstab.
  a.Bild(Muster(1601, 1200, 8));
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 1u;
  }));
  // 1601 is not a multiple of 2. Sent with scale 2 the buffer would be a protocol error and end
  // the connection, so it goes out with scale 1.
  EXPECT_EQ(a.c.Stand(0).Anhaenge[0].Massstab, 1);
  a.c.RahmenFertig(0);
  a.Bild(Muster(1602, 1200, 9));
  ASSERT_TRUE(Pumpe(*a.v, [&] {
    a.c.Runde();
    return a.c.Stand(0).Anhaenge.size() == 2u;
  }));
  EXPECT_EQ(a.c.Stand(0).Anhaenge[1].Massstab, 2);
  EXPECT_TRUE(a.c.Protokollfehler().empty());
  EXPECT_TRUE(a.c.ClientLebt());
}

TEST(WaylandFenster, AusgabenSkalierungGeklemmtUndEntfernteAusgaben) {
  Skriptcompositor::Optionen o;
  o.Bruchteil = false;
  o.Ausgaben = 2;
  Aufbau a(o);
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere();
  const auto aus = a.c.Ausgaben();
  a.c.Betrete(0, aus[0]);
  a.c.Betrete(0, aus[1]);
  struct Fall {
    std::int32_t faktor;
    double skalierung;
  };
  // Scales are limited to 1 to 16: 0 and -3 become 1, 40 becomes 16.
  for (const Fall& fall : {Fall{3, 3}, Fall{0, 1}, Fall{-3, 1}, Fall{40, 16}}) {
    a.c.SetzeAusgabeSkalierung(aus[1], fall.faktor);
    ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == fall.skalierung; })) << fall.faktor;
  }
  a.c.SetzeAusgabeSkalierung(aus[0], 2);
  // A removed output sends no leave for the surface, yet it must stop counting: the 16 it gave
  // disappears and the 2 of the first output remains.
  a.c.EntferneGlobal(aus[1]);
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == 2; }));
  a.c.Verlasse(0, aus[0]);
  // On no output at all, the scale falls back to 1.
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Skalierung() == 1; }));
}

TEST(WaylandFenster, SchliessenAnfrageMitUndOhneAbbruch) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere();
  // Declared before the subscription, whose callback refers to it.
  bool abbrechen = true;
  auto abo = a.f->SchliessenAngefragt().Abonniere([&](CancelEventArgs& e, IHostWindow& w) {
    EXPECT_EQ(&w, a.f.get());
    e.Cancel = abbrechen;
  });
  a.c.Schliesse(0);
  Leere(*a.v, a.c);
  // The handler set Cancel, so the window stays open and the compositor's request has no further
  // effect.
  EXPECT_FALSE(a.f->Entsorgt());
  abbrechen = false;
  a.c.Schliesse(0);
  ASSERT_TRUE(Pumpe(*a.v, [&] { return a.f->Entsorgt(); }));
  // Closing by request ends in the same way as Dispose, with a single message, and takes the
  // window out of the connection.
  EXPECT_EQ(a.Nimm(), std::vector<A>{A::Geschlossen});
  EXPECT_EQ(a.v->Fensterzahl(), 0u);
  Leere(*a.v, a.c);
  EXPECT_TRUE(a.c.Stand(0).Zerstoert);
}

TEST(WaylandFenster, FreigabeNachDemVerwerfenErreichtNiemanden) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  a.ZeigeUndKonfiguriere(64, 48);
  a.Bild(Muster(64, 48, 2));
  EXPECT_EQ(a.c.Stand(0).BelegtePuffer, 1);
  // Fetched before Dispose, because afterwards the window has no buffer left to ask.
  void* griff = a.f->Puffer()[0]->Griff();
  a.Nimm();
  a.f->Dispose();
  // The second call does nothing, so Geschlossen is reported only once.
  a.f->Dispose();
  EXPECT_EQ(a.Nimm(), std::vector<A>{A::Geschlossen});
  // The compositor still held the buffer at disposal, so its release arrives after the owner has
  // gone.
  a.c.GibFrei(0);
  Leere(*a.v, a.c);
  // Auch unmittelbar gerufen findet der Zuhörer keinen Besitzer mehr.
  EXPECT_EQ(WaylandGriff::Ziel(WaylandArt::Puffer, griff), nullptr);
  // The listener for buffers has a single entry, the release, so the first function pointer of the
  // table is the one to call. It gets the old handle as its data and must look it up rather than
  // follow it.
  auto freigabe =
      reinterpret_cast<void (*)(void*, void*)>(*static_cast<void (*const*)()>(WaylandRueckrufe::Puffer()));
  freigabe(griff, nullptr);
  EXPECT_FALSE(Ausnahmefalle::HatAusstehende());
  // Ein verworfenes Fenster tut nichts mehr.
  a.f->SetzeTitel("später");
  a.f->Zeige();
  a.f->ZeigeBereiche({}, Muster(64, 48, 3));
  // The services can still be fetched from a disposed window, but each answers that it can do
  // nothing.
  EXPECT_FALSE(a.f->KannZiehen());
  EXPECT_FALSE(a.f->Biete<IPipette>()->KannWaehlen());
  EXPECT_FALSE(a.f->Biete<IDruckdienst>()->KannDrucken());
}

TEST(WaylandFenster, TitelGekuerztOhneZeichenZuTeilen) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  std::string lang;
  for (int i = 0; i < 5000; ++i)
    lang += "ä";
  a.f->SetzeTitel(lang);
  Leere(*a.v, a.c);
  const auto titel = a.c.Stand(0).Titel;
  // Each ä takes two bytes, so 4000 bytes hold 2000 whole characters.
  EXPECT_EQ(titel.size(), 4000u);
  EXPECT_EQ(titel, lang.substr(0, 4000));
  // Ein Paar an der Grenze wird nicht geteilt.
  std::string paar(3998, 'a');
  paar += "😀";
  a.f->SetzeTitel(paar);
  Leere(*a.v, a.c);
  // The last character takes four bytes, from 3998 to 4001. It crosses the limit of 4000 and is
  // dropped as a whole.
  EXPECT_EQ(a.c.Stand(0).Titel, std::string(3998, 'a'));
  a.f->SetzeTitel(std::nullopt);
  Leere(*a.v, a.c);
  EXPECT_EQ(a.c.Stand(0).Titel, "");
}

TEST(WaylandFenster, FremderThreadGesperrteEingabeUndDienste) {
  Aufbau a;
  ASSERT_TRUE(a.f);
  std::string meldung;
  // The exception is caught inside the thread, since one leaving it would end the process. After
  // join the message can be read without a lock.
  std::thread([&] {
    try {
      a.f->Zeige();
    } catch (const base::UngueltigeOperationFehler& e) {
      meldung = e.what();
    }
  }).join();
  EXPECT_EQ(meldung, "Ein Fenster gehört dem Thread, der es erzeugt hat.");
  EXPECT_THROW(a.f->SetzeCursor(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(a.f->ZieheHinausAsync(nullptr, DragDropEffects::Copy), base::ArgumentNullFehler);

  int eingaben = 0;
  auto abo = a.f->Eingabe().Abonniere([&](EingabeEreignis&) { ++eingaben; });
  const auto taste = EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 1);
  a.f->Gib(taste);
  a.f->SetzeEingabeGesperrt(true);
  a.f->Gib(taste);
  a.f->SetzeEingabeGesperrt(false);
  a.f->Gib(taste);
  // The key given while input was blocked is dropped and not delivered later: 2 of 3 arrive.
  EXPECT_EQ(eingaben, 2);

  EXPECT_TRUE(a.f->Biete<IHostCursor>());
  EXPECT_TRUE(a.f->Biete<IHostTexteingabe>());
  EXPECT_TRUE(a.f->Biete<IHostBarriere>());
  // A null result is a valid answer here and means that the window does not offer this service;
  // callers must check for it.
  EXPECT_EQ(a.f->Biete<IHostLage>(), nullptr);
  ASSERT_TRUE(a.f->Biete<IDateiauswahl>() && a.f->Biete<IDruckdienst>() && a.f->Biete<IPipette>());
  EXPECT_EQ(a.f->Biete<IHostEinzuege>(), nullptr);

  // Ein Besitzer, der ein Wayland-Fenster ist, wird Elternteil.
  FensterOptionen fo;
  auto zweites = a.v->ErzeugeFenster(&fo);
  zweites->SetzeBesitzer(a.f);
  Leere(*a.v, a.c);
  // The second window has number 1 on the compositor's side, and its parent is the first window's
  // own toplevel.
  EXPECT_EQ(a.c.Stand(1).Eltern, a.c.Stand(0).Selbst);
}

}  // namespace
}  // namespace velmor::ui
