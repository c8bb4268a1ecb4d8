/*
 * Compares the project's own Wayland interface table with the descriptions that wayland-scanner
 * generates, then checks the wl_interface structures built from that table. KernFunktion wraps
 * Kern() as the lookup that WaylandProtokoll takes, so references can end either in the table or
 * in the core library. VergleicheMitXml does the comparison message by message, using SeitVersion
 * and OhneZiffern to split a scanner signature into its version and its argument letters. Further
 * tests cover the choice of bind version, the packing of request arguments, the bounded list of
 * globals and the requests sent for a window state.
 */
#include "ui/hosts/linux/wayland/WaylandProtokoll.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandGlobale.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"
#include "ui/hosts/linux/wayland/tests/Kern.h"

// Die Beschreibungen, die wayland-scanner aus dem XML von wayland-protocols erzeugt.
extern "C" {
extern const wl_interface xdg_wm_base_interface, xdg_surface_interface, xdg_toplevel_interface,
    zxdg_decoration_manager_v1_interface, zxdg_toplevel_decoration_v1_interface, wp_viewporter_interface,
    wp_viewport_interface, wp_fractional_scale_manager_v1_interface, wp_fractional_scale_v1_interface,
    zwp_text_input_manager_v3_interface, zwp_text_input_v3_interface;
}

namespace velmor::ui {
namespace {

using test::Kern;

// The lambda captures nothing and asks Kern() anew on each lookup. A name the library does not
// export comes back as null.
WaylandProtokoll::Kern KernFunktion() {
  return [](std::string_view n) { return Kern().Adresse(n); };
}

// A scanner signature may begin with the version that introduced the message. Digits are read from
// the left up to the first other character, so "2?sii" gives 2, while "u" has no number and counts
// as version 1. The cast is needed because isdigit is undefined for negative char values.
std::uint32_t SeitVersion(const char* signatur) {
  std::uint32_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*signatur)); ++signatur)
    v = v * 10 + static_cast<std::uint32_t>(*signatur - '0');
  return v == 0 ? 1 : v;
}

// Drops digits but keeps the question marks, since nullability is part of what the table must
// match: "2?sii" becomes "?sii".
std::string OhneZiffern(const char* signatur) {
  std::string s;
  for (; *signatur; ++signatur)
    if (!std::isdigit(static_cast<unsigned char>(*signatur)))
      s += *signatur;
  return s;
}

// Die Nachrichten einer Liste, die es bei Version 1 gibt, stehen vorn und gleichen der Tabelle in
// Name, Signatur und Argumentschnittstellen.
void VergleicheMitXml(std::span<const Nachricht> eigene, const wl_message* xml, int anzahl,
                      std::string_view wo) {
  // Counts the messages that already exist at version 1. Later additions in the XML are ignored,
  // because the table describes version 1.
  std::size_t beiVersion1 = 0;
  for (int i = 0; i < anzahl; ++i)
    beiVersion1 += SeitVersion(xml[i].signature) <= 1;
  // A mismatch ends this helper but not the calling test. It also keeps the loop below inside the
  // XML list, as the count cannot exceed anzahl.
  ASSERT_EQ(eigene.size(), beiVersion1) << wo;
  for (std::size_t i = 0; i < eigene.size(); ++i) {
    const auto& x = xml[i];
    EXPECT_EQ(eigene[i].Name, x.name) << wo << " " << i;
    EXPECT_EQ(std::string(eigene[i].Signatur), OhneZiffern(x.signature)) << wo << " " << x.name;
    // Argument types are compared by interface name, not by address. Null on either side becomes
    // "-", so an untyped argument matches only another untyped one.
    for (std::size_t t = 0; t < eigene[i].Typen.size(); ++t) {
      const char* erwartet = x.types[t] ? x.types[t]->name : nullptr;
      EXPECT_EQ(std::string(eigene[i].Typen[t] ? eigene[i].Typen[t] : "-"),
                std::string(erwartet ? erwartet : "-"))
          << wo << " " << x.name << " Argument " << t;
    }
  }
}

TEST(WaylandProtokoll, TabelleGleichtDemXmlVonWaylandProtocols) {
  const std::map<std::string_view, const wl_interface*> xml = {
      {"xdg_wm_base", &xdg_wm_base_interface},
      {"xdg_surface", &xdg_surface_interface},
      {"xdg_toplevel", &xdg_toplevel_interface},
      {"zxdg_decoration_manager_v1", &zxdg_decoration_manager_v1_interface},
      {"zxdg_toplevel_decoration_v1", &zxdg_toplevel_decoration_v1_interface},
      {"wp_viewporter", &wp_viewporter_interface},
      {"wp_viewport", &wp_viewport_interface},
      {"wp_fractional_scale_manager_v1", &wp_fractional_scale_manager_v1_interface},
      {"wp_fractional_scale_v1", &wp_fractional_scale_v1_interface},
      {"zwp_text_input_manager_v3", &zwp_text_input_manager_v3_interface},
      {"zwp_text_input_v3", &zwp_text_input_v3_interface},
  };
  // Equal sizes together with the lookup of each table entry catch an interface that is present on
  // one side only.
  ASSERT_EQ(WaylandProtokoll::Tabelle().size(), xml.size());
  for (const auto& s : WaylandProtokoll::Tabelle()) {
    auto it = xml.find(s.Name);
    // Must stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(it, xml.end()) << s.Name;
    EXPECT_EQ(s.Version, 1);
    VergleicheMitXml(s.Anfragen, it->second->methods, it->second->method_count,
                     std::string(s.Name) + " Anfragen");
    VergleicheMitXml(s.Ereignisse, it->second->events, it->second->event_count,
                     std::string(s.Name) + " Ereignisse");
  }
}

TEST(WaylandProtokoll, BautBeschreibungenMitVerweisenAufTabelleUndKern) {
  const auto& p = WaylandProtokoll::Gemeinsam(KernFunktion());
  // The second call passes a lookup that finds nothing and still gets the same object, so the
  // function given to the first call decides the contents.
  EXPECT_EQ(&p, &WaylandProtokoll::Gemeinsam([](std::string_view) { return nullptr; }));
  EXPECT_EQ(p.Anzahl(), 11u);
  const wl_interface* flaeche = p["xdg_surface"];
  EXPECT_STREQ(flaeche->name, "xdg_surface");
  EXPECT_EQ(flaeche->version, 1);
  // Both counts are asserted because the indexing into methods below relies on them.
  ASSERT_EQ(flaeche->method_count, 5);
  ASSERT_EQ(flaeche->event_count, 1);
  // get_popup: „n?oo“ zählt drei Argumente; xdg_popup und xdg_positioner haben keinen Eintrag.
  const wl_message& popup = flaeche->methods[2];
  EXPECT_STREQ(popup.name, "get_popup");
  EXPECT_STREQ(popup.signature, "n?oo");
  EXPECT_EQ(popup.types[0], nullptr);
  // The parent argument points back to the very description being examined, so references within
  // the table must resolve to the built structures and not to copies.
  EXPECT_EQ(popup.types[1], flaeche);
  EXPECT_EQ(popup.types[2], nullptr);
  // Kernschnittstellen kommen aus der Bibliothek.
  const wl_message& get = p["xdg_wm_base"]->methods[2];
  EXPECT_EQ(get.types[0], flaeche);
  EXPECT_EQ(get.types[1], Kern().Surface);
  // An interface without events has a null list and a zero count.
  EXPECT_EQ(p["wp_viewporter"]->events, nullptr);
  EXPECT_EQ(p["wp_viewporter"]->event_count, 0);
  // The index operator throws for a name outside the table, even for a core interface such as
  // wl_surface, whereas Finde answers null.
  EXPECT_THROW(p["wl_surface"], base::ArgumentFehler);
  EXPECT_EQ(p.Finde("xdg_popup"), nullptr);
}

TEST(WaylandProtokoll, SignaturUndTypenMuessenPassen) {
  EXPECT_THROW(WaylandProtokoll(nullptr), base::ArgumentNullFehler);
  // These arrays are static because a constexpr object can only refer to storage with a fixed
  // address.
  static constexpr const char* kEins[] = {nullptr};
  // "u2i" holds two arguments, u and i, since the digit is not counted, but only one type is
  // supplied. The constructor must refuse this and name the message concerned.
  static constexpr Nachricht kFalsch[] = {{"set_mode", "u2i", kEins}};
  static constexpr Schnittstelle kTafel[] = {{"probe", 1, kFalsch, {}}};
  try {
    WaylandProtokoll p(KernFunktion(), kTafel);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(f.Meldung(), "set_mode: 2 Argumente in „u2i“, aber 1 Typen.");
  }
  // Digits and question marks do not count as arguments: "2?sii" leaves s, i and i, hence 3.
  EXPECT_EQ(WaylandProtokoll::Argumente("n?oo"), 3u);
  EXPECT_EQ(WaylandProtokoll::Argumente("2?sii"), 3u);
  EXPECT_EQ(WaylandProtokoll::Argumente(""), 0u);
}

TEST(WaylandProtokoll, BindeVersion) {
  // The expected value is the smallest of a, w and k, but at least 1. So 5, 8, 9 gives 5, while a
  // zero in a or a negative k gives 1.
  struct Fall {
    std::uint32_t a, w;
    std::int32_t k;
    std::uint32_t erwartet;
  };
  // The last two rows have the top bit set in a. They would fail if a were converted to a signed
  // number before the comparison.
  const Fall faelle[] = {{5, 8, 1, 1}, {0, 8, 4, 1},           {9, 8, 9, 8},          {3, 8, -1, 1},
                         {5, 8, 9, 5}, {0xFFFFFFFFu, 8, 9, 8}, {0x80000000u, 8, 9, 8}};
  for (const auto& f : faelle)
    EXPECT_EQ(WaylandProtokoll::BindeVersion(f.a, f.w, f.k), f.erwartet) << f.a << " " << f.w << " " << f.k;
}

TEST(WaylandProtokoll, DatensaetzeVergleichenListenNachIdentitaet) {
  // kA and kB have equal contents but different addresses. Messages are equal only if they share
  // the same type list, so a equals b but not c.
  static constexpr const char* kA[] = {nullptr};
  static constexpr const char* kB[] = {nullptr};
  const Nachricht a{"pong", "u", kA}, b{"pong", "u", kA}, c{"pong", "u", kB};
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.ToString(), "Nachricht { Name = pong, Signatur = u, Typen = [null] }");
  const auto& s = WaylandProtokoll::Tabelle()[3];
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(
      s.ToString().rfind("Schnittstelle { Name = zxdg_decoration_manager_v1, Version = 1, Anfragen = [", 0),
      0u);
}

TEST(WaylandKern, HoltDieSechzehnKernbeschreibungen) {
  const auto& k = Kern();
  const wl_interface* alle[] = {k.Registry,          k.Compositor, k.Surface,    k.Shm,
                                k.ShmPool,           k.Buffer,     k.Seat,       k.Pointer,
                                k.Keyboard,          k.Touch,      k.Output,     k.Callback,
                                k.DataDeviceManager, k.DataDevice, k.DataSource, k.DataOffer};
  for (const auto* s : alle)
    ASSERT_NE(s, nullptr);
  EXPECT_STREQ(k.Seat->name, "wl_seat");
  // Adresse reports an unknown interface as null, while Hole turns the same case into an exception
  // that names the missing symbol.
  EXPECT_EQ(k.Adresse("wl_gibt_es_nicht"), nullptr);
  try {
    (void)k.Hole("wl_gibt_es_nicht");
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_EQ(f.Meldung(), "libwayland-client exportiert wl_gibt_es_nicht_interface nicht.");
  }
}

TEST(Wayland, PlaetzeSindGenulltUndMindestensEiner) {
  WaylandArgument ziel[4];
  // The filler pattern makes sure that a zero found later was written by Plaetze and was not there
  // by chance.
  std::memset(static_cast<void*>(ziel), 0xAB, sizeof ziel);
  // Even an empty argument list occupies one slot, which is zeroed.
  EXPECT_EQ(Wayland::Plaetze({}, ziel, 4), 1u);
  EXPECT_EQ(ziel[0].u, 0u);
  EXPECT_EQ(ziel[0].o, nullptr);
  std::memset(static_cast<void*>(ziel), 0xAB, sizeof ziel);
  const WaylandArgument zwei[] = {wa::I(-1), wa::U(7)};
  EXPECT_EQ(Wayland::Plaetze(zwei, ziel, 4), 2u);
  // Zahlen stehen in den unteren vier Bytes, die oberen bleiben null.
  auto platz = [&](int i) {
    // Copying all eight bytes shows the upper half too, which reading the 32-bit member would
    // hide.
    std::uint64_t w;
    std::memcpy(&w, &ziel[i], 8);
    return w;
  };
  EXPECT_EQ(platz(0), 0xFFFFFFFFull);
  EXPECT_EQ(platz(1), 7ull);
  // Wayland fixed-point numbers carry 8 fractional bits: 10.5 times 256 is 2688. Values too large
  // for that are held at the largest 32-bit integer.
  EXPECT_EQ(wa::F(10.5).f, 2688);
  EXPECT_EQ(wa::F(1e300).f, 2147483647);
  EXPECT_EQ(Wayland::Sende(nullptr, 0, nullptr, {wa::U(1)}), nullptr);
}

TEST(WaylandGlobale, HoechstensZweihundertsechsundfuenfzig) {
  WaylandGlobale g;
  int proxy = 0;
  for (std::uint32_t n = 0; n < WaylandGlobale::kMax; ++n)
    ASSERT_TRUE(g.Merke(n, "wl_output", &proxy));
  // A new number is refused once the list is full, but number 5 is already known, so the next call
  // replaces its entry and the count stays at 256.
  EXPECT_FALSE(g.Merke(1000, "wl_output", &proxy));
  EXPECT_TRUE(g.Merke(5, "wl_seat", nullptr));
  EXPECT_EQ(g.Anzahl(), 256u);
  std::string name;
  // Starts out non-null so that the null seen afterwards must come from Entferne, which hands back
  // the stored name and pointer. A failed removal clears the name.
  void* p = &proxy;
  EXPECT_TRUE(g.Entferne(5, name, p));
  EXPECT_EQ(name, "wl_seat");
  EXPECT_EQ(p, nullptr);
  EXPECT_FALSE(g.Entferne(5, name, p));
  EXPECT_EQ(name, "");
  EXPECT_TRUE(g.Merke(1000, "wl_output", &proxy));
}

TEST(WaylandZustand, AnfragenJeZielzustand) {
  using V = std::vector<std::uint32_t>;
  // Copies the result into a vector so that contents and order are compared. With voll set, 12
  // comes first for Normal and Maximized, while Minimized is unaffected.
  auto a = [](WindowState z, bool voll) {
    auto s = WaylandZustand::Anfragen(z, voll);
    return V(s.begin(), s.end());
  };
  EXPECT_EQ(a(WindowState::Normal, true), (V{12, 10}));
  EXPECT_EQ(a(WindowState::Normal, false), (V{10}));
  EXPECT_EQ(a(WindowState::Minimized, true), (V{13}));
  EXPECT_EQ(a(WindowState::Minimized, false), (V{13}));
  EXPECT_EQ(a(WindowState::Maximized, true), (V{12, 9}));
  EXPECT_EQ(a(WindowState::Maximized, false), (V{9}));
  EXPECT_EQ(a(WindowState::FullScreen, false), (V{11}));
  // A value outside the enumeration yields no requests at all.
  EXPECT_EQ(a(static_cast<WindowState>(9), false), V{});
}

}  // namespace
}  // namespace velmor::ui
