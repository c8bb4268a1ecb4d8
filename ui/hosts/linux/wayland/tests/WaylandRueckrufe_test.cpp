/*
 * Checks the callback tables that are handed to libwayland and the converters that turn raw event
 * arguments into C++ values. The first test walks all tables and compares them with the interface
 * descriptions, taken from the library where it has them and from the protocol table otherwise.
 * The other two call the converters directly on hand-built buffers, so they need no connection.
 * They pin down the edges: missing terminators, cut characters, null pointers and too many
 * entries.
 */
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"
#include "ui/hosts/linux/wayland/WaylandProtokoll.h"
#include "ui/hosts/linux/wayland/tests/Kern.h"

namespace velmor::ui {
namespace {

// A signature may begin with the version that introduced the event: "2i" gives 2, while "i" has no
// digits, leaves v at 0 and counts as version 1.
std::uint32_t SeitVersion(const char* signatur) {
  std::uint32_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*signatur)); ++signatur)
    v = v * 10 + static_cast<std::uint32_t>(*signatur - '0');
  return v == 0 ? 1 : v;
}

// libwayland ruft, was an der Stelle eines Ereignisses steht: jede Tafel deckt alle Ereignisse, die
// es bei der gebundenen Version gibt (nach den Beschreibungen der Bibliothek und der eigenen Tabelle).
TEST(WaylandRueckrufe, JedeTafelDecktAlleEreignisseDerGebundenenVersion) {
  const WaylandKern& kern = test::Kern();
  const auto& protokoll = WaylandProtokoll::Gemeinsam([&](std::string_view n) { return kern.Adresse(n); });
  const std::map<std::string_view, std::uint32_t> gebunden = {
      {"wl_registry", 1},    {"wl_callback", 1},   {"wl_surface", 4},     {"wl_output", 2},
      {"wl_seat", 8},        {"wl_pointer", 8},    {"wl_keyboard", 8},    {"wl_touch", 8},
      {"wl_data_device", 3}, {"wl_data_offer", 3}, {"wl_data_source", 3}, {"wl_buffer", 1}};
  ASSERT_EQ(WaylandRueckrufe::Alle().size(), 17u);
  for (const auto& t : WaylandRueckrufe::Alle()) {
    const wl_interface* s = kern.Adresse(t.Schnittstelle);
    std::uint32_t version = 1;
    // Interfaces the library does not know, such as xdg_surface, are described by the protocol
    // table and checked at version 1.
    if (!s)
      s = protokoll[t.Schnittstelle];
    else
      version = gebunden.at(t.Schnittstelle);
    std::size_t noetig = 0;
    // Keeps the last matching index plus one, not a count, because the event number is the index
    // into the table.
    for (int i = 0; i < s->event_count; ++i)
      if (SeitVersion(s->events[i].signature) <= version)
        noetig = static_cast<std::size_t>(i) + 1;
    EXPECT_GE(t.Ereignisse, noetig) << t.Schnittstelle;
    const auto* f = static_cast<void (*const*)()>(t.Funktionen);
    for (std::size_t i = 0; i < t.Ereignisse; ++i)
      EXPECT_NE(f[i], nullptr) << t.Schnittstelle << " " << i;
  }
  // The check above accepts longer tables, this one fixes the exact length: wl_output has six
  // slots although version 2 needs four. A table without an entry here makes at() throw.
  const std::map<std::string_view, std::size_t> anzahl = {
      {"wl_registry", 2},       {"wl_callback", 1},   {"xdg_wm_base", 1},
      {"xdg_surface", 1},       {"xdg_toplevel", 2},  {"wp_fractional_scale_v1", 1},
      {"wl_surface", 4},        {"wl_output", 6},     {"wl_seat", 2},
      {"wl_pointer", 11},       {"wl_keyboard", 6},   {"wl_touch", 7},
      {"wl_data_device", 6},    {"wl_data_offer", 3}, {"wl_data_source", 6},
      {"zwp_text_input_v3", 6}, {"wl_buffer", 1}};
  for (const auto& t : WaylandRueckrufe::Alle())
    EXPECT_EQ(t.Ereignisse, anzahl.at(t.Schnittstelle)) << t.Schnittstelle;
}

TEST(WaylandRueckrufe, TexteMitUndOhneNullbyteAnDerGrenze) {
  struct Fall {
    std::string bytes;
    std::int64_t grenze;
    std::string erwartet;
  };
  const Fall faelle[] = {
      {std::string("wl_seat\0xyz", 11), 256, "wl_seat"},
      {std::string(300, 'a'), 256, std::string(256, 'a')},  // ohne Nullbyte bis zur Grenze
      {std::string("ab\xC3\xA4", 4), 3, "ab\xEF\xBF\xBD"},  // ein an der Grenze geteiltes Zeichen wird U+FFFD
      {std::string("a\xFF"
                   "b",
                   3),
       256,
       "a\xEF\xBF\xBD"
       "b"},  // Ungültiges wird U+FFFD
      {std::string(), 256, ""},
  };
  for (const auto& f : faelle) {
    std::vector<char> puffer(f.bytes.begin(), f.bytes.end());
    // The terminator is added where the bytes end before the limit. The 300 letters and the cut
    // character go without one, so Text has to stop at the limit by itself.
    if (puffer.empty() || f.bytes.size() < static_cast<std::size_t>(f.grenze))
      puffer.push_back('\0');
    EXPECT_EQ(WaylandRueckrufe::Text(puffer.data(), f.grenze), f.erwartet) << f.bytes;
  }
  EXPECT_EQ(WaylandRueckrufe::Text(nullptr, 256), "");
  EXPECT_EQ(WaylandRueckrufe::TextOderNichts(nullptr, 16384), std::nullopt);
  EXPECT_EQ(WaylandRueckrufe::TextOderNichts("", 16384), std::optional<std::string>(""));
  // Fixed-point values carry 8 fractional bits: 2688 / 256 = 10.5.
  EXPECT_EQ(WaylandRueckrufe::Fest(2688), 10.5);
  EXPECT_EQ(WaylandRueckrufe::Fest(-256 * 120), -120.0);
}

TEST(WaylandRueckrufe, ZustaendeHoechstensVierundsechzig) {
  std::vector<std::uint32_t> werte(70);
  for (std::size_t i = 0; i < werte.size(); ++i)
    werte[i] = static_cast<std::uint32_t>(i);
  // 70 entries take 280 bytes and the size claims 3 more; the result is still capped at the 64
  // entries that ziel can hold.
  wl_array feld{werte.size() * 4 + 3, werte.size() * 4, werte.data()};
  std::uint32_t ziel[WaylandRueckrufe::kMaxZustaende];
  EXPECT_EQ(WaylandRueckrufe::Zustaende(&feld, ziel), 64u);
  EXPECT_EQ(ziel[63], 63u);
  feld.size = 9;  // ein angebrochener Eintrag zählt nicht
  EXPECT_EQ(WaylandRueckrufe::Zustaende(&feld, ziel), 2u);
  feld.data = nullptr;
  EXPECT_EQ(WaylandRueckrufe::Zustaende(&feld, ziel), 0u);
  EXPECT_EQ(WaylandRueckrufe::Zustaende(nullptr, ziel), 0u);
}

}  // namespace
}  // namespace velmor::ui
