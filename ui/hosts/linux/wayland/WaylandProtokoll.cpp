/*
 * Holds the extension protocols as constant tables and turns them into the wl_interface and
 * wl_message structures that libwayland reads. The constructor works in two passes: it first
 * registers an empty description for each name, then fills them, with Nachrichten linking argument
 * types to the map or, for core interfaces, to the kern callback. The finished structures point
 * into strings and arrays owned by the object, so they are valid only as long as it lives. Finde
 * and operator[] look descriptions up by name, and BindeVersion limits the version to bind.
 */
#include "ui/hosts/linux/wayland/WaylandProtokoll.h"

#include <cstring>
#include <mutex>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

// Die Argumentschnittstellen; nullptr für Argumente, die weder Objekt noch neue Kennung sind.
constexpr const char* k1[] = {nullptr};
// The lists k1 to k4 serve messages that carry only plain values. Their length must equal the
// number of argument letters in the signature, or Nachrichten throws.
constexpr const char* k2[] = {nullptr, nullptr};
constexpr const char* k3[] = {nullptr, nullptr, nullptr};
constexpr const char* k4[] = {nullptr, nullptr, nullptr, nullptr};

constexpr const char* kWmPositioner[] = {"xdg_positioner"};
constexpr const char* kWmXdgSurface[] = {"xdg_surface", "wl_surface"};
// The position in such a list is the opcode on the wire. Inserting, removing or swapping an entry
// would make a request or event arrive as a different one.
constexpr Nachricht kWmBaseAnfragen[] = {
    {"destroy", "", {}},
    {"create_positioner", "n", kWmPositioner},
    {"get_xdg_surface", "no", kWmXdgSurface},
    {"pong", "u", k1},
};
constexpr Nachricht kWmBaseEreignisse[] = {{"ping", "u", k1}};

constexpr const char* kSurfaceToplevel[] = {"xdg_toplevel"};
// The signature "n?oo" has three argument letters, hence three entries. The '?' only marks the
// following object, the parent surface, as nullable and gets no entry of its own.
constexpr const char* kSurfacePopup[] = {"xdg_popup", "xdg_surface", "xdg_positioner"};
constexpr Nachricht kXdgSurfaceAnfragen[] = {
    {"destroy", "", {}},
    {"get_toplevel", "n", kSurfaceToplevel},
    {"get_popup", "n?oo", kSurfacePopup},
    {"set_window_geometry", "iiii", k4},
    {"ack_configure", "u", k1},
};
constexpr Nachricht kXdgSurfaceEreignisse[] = {{"configure", "u", k1}};

constexpr const char* kToplevelEltern[] = {"xdg_toplevel"};
// "ouii" needs four entries: the seat for the object, then a null for each of the three numbers.
constexpr const char* kToplevelMenue[] = {"wl_seat", nullptr, nullptr, nullptr};
constexpr const char* kToplevelZiehen[] = {"wl_seat", nullptr};
constexpr const char* kToplevelGroesse[] = {"wl_seat", nullptr, nullptr};
constexpr const char* kToplevelAusgabe[] = {"wl_output"};
constexpr Nachricht kToplevelAnfragen[] = {
    {"destroy", "", {}},
    {"set_parent", "?o", kToplevelEltern},
    {"set_title", "s", k1},
    {"set_app_id", "s", k1},
    {"show_window_menu", "ouii", kToplevelMenue},
    {"move", "ou", kToplevelZiehen},
    {"resize", "ouu", kToplevelGroesse},
    {"set_max_size", "ii", k2},
    {"set_min_size", "ii", k2},
    {"set_maximized", "", {}},
    {"unset_maximized", "", {}},
    {"set_fullscreen", "?o", kToplevelAusgabe},
    {"unset_fullscreen", "", {}},
    {"set_minimized", "", {}},
};
// The 'a' in "iia" is an array argument. It counts as a letter and so takes a null entry like the
// two integers.
constexpr Nachricht kToplevelEreignisse[] = {
    {"configure", "iia", k3},
    {"close", "", {}},
};

// The order follows "no": first the interface of the object being created, then that of the
// existing object passed along.
constexpr const char* kDekoration[] = {"zxdg_toplevel_decoration_v1", "xdg_toplevel"};
constexpr Nachricht kDekorationVerwaltungAnfragen[] = {
    {"destroy", "", {}},
    {"get_toplevel_decoration", "no", kDekoration},
};
constexpr Nachricht kDekorationAnfragen[] = {
    {"destroy", "", {}},
    {"set_mode", "u", k1},
    {"unset_mode", "", {}},
};
constexpr Nachricht kDekorationEreignisse[] = {{"configure", "u", k1}};

constexpr const char* kViewport[] = {"wp_viewport", "wl_surface"};
constexpr Nachricht kViewporterAnfragen[] = {
    {"destroy", "", {}},
    {"get_viewport", "no", kViewport},
};
constexpr Nachricht kViewportAnfragen[] = {
    {"destroy", "", {}},
    {"set_source", "ffff", k4},
    {"set_destination", "ii", k2},
};

constexpr const char* kBruchteil[] = {"wp_fractional_scale_v1", "wl_surface"};
constexpr Nachricht kBruchteilVerwaltungAnfragen[] = {
    {"destroy", "", {}},
    {"get_fractional_scale", "no", kBruchteil},
};
constexpr Nachricht kBruchteilAnfragen[] = {{"destroy", "", {}}};
constexpr Nachricht kBruchteilEreignisse[] = {{"preferred_scale", "u", k1}};

constexpr const char* kTexteingabe[] = {"zwp_text_input_v3", "wl_seat"};
constexpr Nachricht kTextVerwaltungAnfragen[] = {
    {"destroy", "", {}},
    {"get_text_input", "no", kTexteingabe},
};
constexpr const char* kTextFlaeche[] = {"wl_surface"};
constexpr Nachricht kTextAnfragen[] = {
    {"destroy", "", {}},
    {"enable", "", {}},
    {"disable", "", {}},
    {"set_surrounding_text", "sii", k3},
    {"set_text_change_cause", "u", k1},
    {"set_content_type", "uu", k2},
    {"set_cursor_rectangle", "iiii", k4},
    {"commit", "", {}},
};
// The handler table for zwp_text_input_v3 in WaylandRueckrufe.cpp follows this same order, with an
// empty handler at the place of delete_surrounding_text. Both must change together.
constexpr Nachricht kTextEreignisse[] = {
    {"enter", "o", kTextFlaeche}, {"leave", "o", kTextFlaeche},          {"preedit_string", "?sii", k3},
    {"commit_string", "?s", k1},  {"delete_surrounding_text", "uu", k2}, {"done", "u", k1},
};

// Row order does not matter, because the constructor registers all names before it links any.
// Names must be distinct, since two rows with one name would share a single map entry. Interfaces
// mentioned above but not listed here, such as wl_surface, wl_seat and wl_output, come from the
// kern callback. An empty event list leads to a count of 0 and a null pointer.
constexpr Schnittstelle kTabelle[] = {
    {"xdg_wm_base", 1, kWmBaseAnfragen, kWmBaseEreignisse},
    {"xdg_surface", 1, kXdgSurfaceAnfragen, kXdgSurfaceEreignisse},
    {"xdg_toplevel", 1, kToplevelAnfragen, kToplevelEreignisse},
    {"zxdg_decoration_manager_v1", 1, kDekorationVerwaltungAnfragen, {}},
    {"zxdg_toplevel_decoration_v1", 1, kDekorationAnfragen, kDekorationEreignisse},
    {"wp_viewporter", 1, kViewporterAnfragen, {}},
    {"wp_viewport", 1, kViewportAnfragen, {}},
    {"wp_fractional_scale_manager_v1", 1, kBruchteilVerwaltungAnfragen, {}},
    {"wp_fractional_scale_v1", 1, kBruchteilAnfragen, kBruchteilEreignisse},
    {"zwp_text_input_manager_v3", 1, kTextVerwaltungAnfragen, {}},
    {"zwp_text_input_v3", 1, kTextAnfragen, kTextEreignisse},
};

std::string Liste(std::span<const Nachricht> liste) {
  std::string s = "[";
  for (std::size_t i = 0; i < liste.size(); ++i)
    s += (i ? ", " : "") + liste[i].ToString();
  return s + "]";
}

}  // namespace

std::string Nachricht::ToString() const {
  std::string typen = "[";
  for (std::size_t i = 0; i < Typen.size(); ++i) {
    if (i)
      typen += ", ";
    // A null entry is written out as a word, because appending a null char pointer to a string is
    // undefined.
    typen += Typen[i] ? Typen[i] : "null";
  }
  typen += "]";
  return "Nachricht { Name = " + std::string(Name) + ", Signatur = " + std::string(Signatur) +
         ", Typen = " + typen + " }";
}

std::string Schnittstelle::ToString() const {
  return "Schnittstelle { Name = " + std::string(Name) + ", Version = " + std::to_string(Version) +
         ", Anfragen = " + Liste(Anfragen) + ", Ereignisse = " + Liste(Ereignisse) + " }";
}

std::span<const Schnittstelle> WaylandProtokoll::Tabelle() noexcept {
  return kTabelle;
}

// The callback runs while the lock is held, so it must not call Gemeinsam itself. If the
// constructor throws, instanz stays null and the next call tries again.
const WaylandProtokoll& WaylandProtokoll::Gemeinsam(const Kern& kern) {
  static std::mutex sperre;
  static const WaylandProtokoll* instanz = nullptr;
  std::lock_guard lock(sperre);
  if (!instanz)
    instanz = new WaylandProtokoll(kern);
  return *instanz;
}

// The table is needed only during construction: names and signatures are copied, and the type
// names serve only for the lookup.
WaylandProtokoll::WaylandProtokoll(const Kern& kern, std::span<const Schnittstelle> tabelle) {
  if (!kern)
    throw base::ArgumentNullFehler("kern");
  // Erst alle Einträge, dann füllen: die Beschreibungen verweisen in beliebiger Reihenfolge
  // aufeinander.
  for (const auto& s : tabelle) {
    // Each description is allocated separately, so its address stays the same when the vector
    // grows. The map and the type arrays of other messages keep that raw address.
    schnittstellen_.push_back(std::make_unique<wl_interface>());
    *schnittstellen_.back() = wl_interface{};
    karte_[std::string(s.Name)] = schnittstellen_.back().get();
  }
  for (const auto& s : tabelle) {
    wl_interface* z = karte_.find(s.Name)->second;
    z->name = Kopie(s.Name);
    z->version = s.Version;
    z->method_count = static_cast<int>(s.Anfragen.size());
    // The count and the array come from the same list, so libwayland's index by opcode stays
    // within the array.
    z->methods = Nachrichten(s.Anfragen, kern);
    z->event_count = static_cast<int>(s.Ereignisse.size());
    z->events = Nachrichten(s.Ereignisse, kern);
  }
}

// libwayland reads terminated C strings, while a string_view carries only a length. The copy is
// owned by texte_, and its address survives the growth of that vector because only the unique_ptr
// moves.
const char* WaylandProtokoll::Kopie(std::string_view text) {
  auto p = std::make_unique<char[]>(text.size() + 1);
  // An empty view may hold a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!text.empty())
    std::memcpy(p.get(), text.data(), text.size());
  p[text.size()] = '\0';
  texte_.push_back(std::move(p));
  return texte_.back().get();
}

// Builds the message array for one list and stores it, its type arrays and its strings in members,
// because wl_message only points at them. An empty list gives nullptr, matching the count of 0
// that the constructor sets.
const wl_message* WaylandProtokoll::Nachrichten(std::span<const Nachricht> liste, const Kern& kern) {
  if (liste.empty())
    return nullptr;
  auto feld = std::make_unique<wl_message[]>(liste.size());
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const Nachricht& n = liste[i];
    // libwayland takes one type entry per argument without knowing the length of the array, so a
    // mismatch is refused here. For "n?oo" the count is 3 and must meet three types.
    const std::size_t anzahl = Argumente(n.Signatur);
    if (anzahl != n.Typen.size())
      throw base::UngueltigeOperationFehler(std::string(n.Name) + ": " + std::to_string(anzahl) +
                                            " Argumente in „" + std::string(n.Signatur) + "“, aber " +
                                            std::to_string(n.Typen.size()) + " Typen.");
    // A message without arguments still gets one element, so types points at a real null entry.
    auto typen = std::make_unique<const wl_interface*[]>(std::max<std::size_t>(anzahl, 1));
    for (std::size_t t = 0; t < anzahl; ++t) {
      typen[t] = nullptr;
      if (!n.Typen[t])
        continue;
      // The map is asked first. It already knows each name of the table, even if that description
      // is not filled yet, and the address is all that is needed here. Other names go to kern, and
      // a nullptr from it is stored as it is.
      if (auto it = karte_.find(std::string_view(n.Typen[t])); it != karte_.end())
        typen[t] = it->second;
      else
        typen[t] = kern(n.Typen[t]);
    }
    feld[i].name = Kopie(n.Name);
    feld[i].signature = Kopie(n.Signatur);
    feld[i].types = typen.get();
    // Moving the unique_ptr leaves the array where it is, so the pointer stored in the message
    // just before stays valid.
    typen_.push_back(std::move(typen));
  }
  nachrichten_.push_back(std::move(feld));
  return nachrichten_.back().get();
}

const wl_interface* WaylandProtokoll::Finde(std::string_view name) const noexcept {
  auto it = karte_.find(name);
  return it == karte_.end() ? nullptr : it->second;
}

const wl_interface* WaylandProtokoll::operator[](std::string_view name) const {
  if (const wl_interface* s = Finde(name))
    return s;
  throw base::ArgumentFehler("Die Schnittstelle „" + std::string(name) + "“ ist nicht beschrieben.", "name");
}

std::size_t WaylandProtokoll::Argumente(std::string_view signatur) noexcept {
  std::size_t n = 0;
  // "?sii" gives 3. The extra test for '\0' is needed because strchr also finds the terminator of
  // its search string and would count a zero character as an argument.
  for (char c : signatur)
    n += std::strchr("afhinosu", c) != nullptr && c != '\0';
  return n;
}

std::uint32_t WaylandProtokoll::BindeVersion(std::uint32_t angeboten, std::uint32_t gewollt,
                                             std::int32_t beschrieben) noexcept {
  // A negative value becomes 0 before the cast. Cast directly, -1 would be 4294967295 and would no
  // longer limit the minimum.
  const std::uint32_t k = beschrieben < 0 ? 0u : static_cast<std::uint32_t>(beschrieben);
  // Offered 6, wanted 4, described 1 gives 1. Offered 0 also gives 1, because the lower bound is
  // applied last.
  return std::max<std::uint32_t>(1, std::min({angeboten, gewollt, k}));
}

}  // namespace velmor::ui
