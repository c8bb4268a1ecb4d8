/*
 * Tests the connection itself against a scripted compositor: which globals it binds and at which
 * version, how it follows their arrival and removal, how long it may sleep, and what happens when
 * the other side hangs up. Most tests connect, change something on the compositor's side and pump
 * both ends until the connection shows the effect. A few values, such as the cursor size, are
 * checked through static functions without a connection. Limits are tested one step beyond:
 * version 9, output 33.
 */
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Fehler.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

using test::Leere;
using test::Pumpe;
using test::Skriptcompositor;

TEST(WaylandVerbindung, BindetGlobaleBeiIhrenVersionen) {
  Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->Compositor() && v->Shm() && v->WmBasis() && v->Viewporter() && v->BruchteilSkalierung());
  EXPECT_EQ(v->Dekoration(), nullptr);
  EXPECT_EQ(Wayland::ProxyGetVersion(v->Compositor()), 4u);
  ASSERT_TRUE(v->Sitz());
  // The sitz is bound at the lower of the offered and the wanted version, here 5 of at most 8.
  EXPECT_EQ(v->SitzVersion(), 5u);
  EXPECT_EQ(Wayland::ProxyGetVersion(v->Sitz()), 5u);
  EXPECT_EQ(v->Ausgabenzahl(), 1u);
  EXPECT_TRUE(v->CursorFlaeche());
  EXPECT_GT(v->Deskriptor(), 2);
}

TEST(WaylandVerbindung, SitzHoechstensBeiVersionAchtUndNurDerErste) {
  Skriptcompositor::Optionen o;
  o.SitzVersion = 9;
  o.Sitze = 2;
  Skriptcompositor c(o);
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->SitzVersion(), 8u);
  void* erster = v->Sitz();
  ASSERT_TRUE(erster);

  // Fort mit dem ersten Sitz ist die Verbindung ohne Sitz; der zweite wurde nie gebunden.
  const auto sitze = c.Sitze();
  // The test waits for the first removal before sending the second, so the two effects can be told
  // apart.
  c.EntferneGlobal(sitze[0]);
  ASSERT_TRUE(Pumpe(*v, [&] { return v->Sitz() == nullptr; }));
  c.EntferneGlobal(sitze[1]);
  Leere(*v, c);
  EXPECT_EQ(v->Sitz(), nullptr);
  // Ein neu angekündigter Sitz wird gebunden.
  c.FuegeSitzHinzu(7);
  ASSERT_TRUE(Pumpe(*v, [&] { return v->Sitz() != nullptr; }));
  EXPECT_EQ(v->SitzVersion(), 7u);
}

TEST(WaylandVerbindung, HoechstensZweiunddreissigAusgaben) {
  Skriptcompositor::Optionen o;
  o.Ausgaben = 33;
  Skriptcompositor c(o);
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Ausgabenzahl(), 32u);
  // Counted by the compositor: the 33rd output was never bound, rather than bound and then
  // dropped.
  EXPECT_EQ(c.GebundeneAusgaben(), 32);
  // Eine entfernte Ausgabe macht Platz für eine neue.
  c.EntferneGlobal(c.Ausgaben()[0]);
  // The free place has to be visible before a new output is announced, or it would meet a full
  // list.
  ASSERT_TRUE(Pumpe(*v, [&] { return v->Ausgabenzahl() == 31u; }));
  c.FuegeAusgabeHinzu(2);
  ASSERT_TRUE(Pumpe(*v, [&] { return v->Ausgabenzahl() == 32u; }));
}

TEST(WaylandVerbindung, OhneXdgWmBaseOderAnzeigeKeineVerbindung) {
  Skriptcompositor::Optionen o;
  o.OhneXdg = true;
  Skriptcompositor c(o);
  EXPECT_EQ(test::VerbindeMit(c), nullptr);

  // libwayland prefers WAYLAND_SOCKET to the display name, so a set one would bypass the name
  // tried below.
  unsetenv("WAYLAND_SOCKET");
  const char* alt = std::getenv("WAYLAND_DISPLAY");
  // A copy, because setenv may invalidate the pointer that getenv returned.
  const std::string gemerkt = alt ? alt : "";
  setenv("WAYLAND_DISPLAY", "velmor-gibt-es-nicht", 1);
  EXPECT_EQ(WaylandVerbindung::Verbinde(), nullptr);
  if (alt)
    setenv("WAYLAND_DISPLAY", gemerkt.c_str(), 1);
  else
    unsetenv("WAYLAND_DISPLAY");
}

TEST(WaylandVerbindung, PingWirdAuchOhneFensterBeantwortet) {
  Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  c.Ping(4711);
  ASSERT_TRUE(Pumpe(*v, [&] {
    // The compositor has to take its turn inside the condition, otherwise the answer would stay
    // unread on its side.
    c.Runde();
    return !c.Pongs().empty();
  }));
  EXPECT_EQ(c.Pongs(), std::vector<std::uint32_t>{4711});
}

TEST(WaylandVerbindung, UnbekannteNamenUndEntfernungenAendernNichts) {
  Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  void* compositor = v->Compositor();
  v->GlobalEntfernt(987654);
  v->Global(77, "wl_compositor_nicht", 4);
  v->Global(78, "", 4);
  // Über die Tafel: ein Name ohne Text wird übergangen, ein fremder Besitzer findet kein Ziel.
  using Global = void (*)(void*, void*, std::uint32_t, const char*, std::uint32_t);
  // Slot 0 of the table is the global event, called here just as libwayland would, with the owner
  // as first argument.
  auto global = reinterpret_cast<Global>(static_cast<void (*const*)()>(WaylandRueckrufe::Registry())[0]);
  global(v->Selbst(), nullptr, 79, nullptr, 1);
  global(nullptr, nullptr, 80, "wl_compositor", 4);
  EXPECT_EQ(v->Compositor(), compositor);
  EXPECT_EQ(v->Ausgabenzahl(), 1u);
  EXPECT_TRUE(v->Sitz());
  EXPECT_EQ(WaylandVerbindung::GewollteVersion("wl_seat"), 8u);
  // Names are compared exactly; one trailing space makes the interface unwanted, which is version
  // 0.
  EXPECT_EQ(WaylandVerbindung::GewollteVersion("wl_seat "), 0u);
  Leere(*v, c);
}

TEST(WaylandVerbindung, CursorGroesseAusXcursorSize) {
  struct Fall {
    const char* wert;
    std::int32_t groesse;
  };
  // Numbers are clamped to 8 to 256, and spaces around them or a plus sign are accepted. Text that
  // is no number, or one too large to read, gives the default 24 and not the nearest bound.
  const Fall faelle[] = {{nullptr, 24}, {"abc", 24}, {"4", 8}, {" 48 ", 48}, {"1000", 256},
                         {"+32", 32},   {"-5", 8},   {"", 24}, {"12x", 24},  {"99999999999", 24}};
  for (const auto& f : faelle)
    EXPECT_EQ(WaylandVerbindung::CursorGroesse(f.wert), f.groesse) << (f.wert ? f.wert : "(nichts)");
}

TEST(WaylandVerbindung, WartezeitNachWiederholungUndFaelligenFenstern) {
  Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  const std::int64_t jetzt = Libc::JetztMs();
  // -1 means no deadline. The calls come in pairs: Bereit closes what Vorbereiten opened before
  // the next one begins.
  EXPECT_EQ(v->Vorbereiten(jetzt), -1);
  v->Bereit(false, jetzt);
  v->Wiederholung().naechste = jetzt + 30;
  EXPECT_EQ(v->Vorbereiten(jetzt), 30);
  v->Bereit(false, jetzt);
  // An overdue repetition gives 0; a negative difference would read as waiting without end.
  v->Wiederholung().naechste = jetzt - 5;
  EXPECT_EQ(v->Vorbereiten(jetzt), 0);
  v->Bereit(false, jetzt);
  v->Wiederholung().Halte();

  FensterOptionen opt;
  auto f = v->ErzeugeFenster(&opt);
  f->Zeige();
  Leere(*v, c);
  c.Konfiguriere(0, 0, 0, {});
  auto* w = static_cast<WaylandFenster*>(f.get());
  ASSERT_TRUE(Pumpe(*v, [&] { return w->Konfiguriert(); }));
  // With the repetition 30 ms away, the 0 below can come from nothing but the window's due frame.
  v->Wiederholung().naechste = Libc::JetztMs() + 30;
  // Ein gewollter Takt ist fällig, solange kein Rahmen aussteht.
  w->FordereBildAn();
  EXPECT_TRUE(w->TaktFaellig());
  EXPECT_EQ(v->Vorbereiten(Libc::JetztMs()), 0);
  v->Bereit(false, Libc::JetztMs());
  v->Wiederholung().Halte();
}

TEST(WaylandVerbindung, AbgebrochenEntsorgtJedesFensterVorDemFehler) {
  Skriptcompositor c;
  auto v = test::VerbindeMit(c);
  ASSERT_TRUE(v);
  FensterOptionen opt;
  auto a = v->ErzeugeFenster(&opt);
  auto b = v->ErzeugeFenster(&opt);
  std::vector<FensterAenderungsArt> meldungen;
  auto abo = a->Geaendert().Abonniere([&](FensterAenderung& e) { meldungen.push_back(e.Art); });
  EXPECT_EQ(v->Fensterzahl(), 2u);
  Leere(*v, c);
  c.LegeAuf();
  try {
    // The condition is never true, so the pump ends by timeout or by the error. Returning without
    // an error reaches FAIL.
    ASSERT_FALSE(Pumpe(
        *v, [] { return false; }, 1000));
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    // rfind from position 0 compares the beginning only, which leaves the errno value open.
    EXPECT_EQ(std::string(f.Meldung()).rfind("Die Wayland-Verbindung ist abgebrochen (errno ", 0), 0u)
        << f.Meldung();
  }
  // The windows are already gone when the error reaches the caller. The test still owns both
  // objects, so b can be asked whether it was disposed of.
  EXPECT_EQ(v->Fensterzahl(), 0u);
  EXPECT_EQ(meldungen, std::vector<FensterAenderungsArt>{FensterAenderungsArt::Geschlossen});
  EXPECT_TRUE(static_cast<WaylandFenster*>(b.get())->Entsorgt());
}

}  // namespace
}  // namespace velmor::ui
