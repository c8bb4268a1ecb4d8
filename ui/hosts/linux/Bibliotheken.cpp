#include "ui/hosts/linux/Bibliotheken.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

namespace velmor::ui {

namespace {

using namespace std::string_view_literals;

struct Eintrag {
  std::string_view name;
  std::span<const std::string_view> kandidaten;
};

constexpr std::string_view kLibc[] = {"libc.so.6"sv, "libc.musl-x86_64.so.1"sv, "libc.musl-aarch64.so.1"sv,
                                      "libc.so"sv};
constexpr std::string_view kX11[] = {"libX11.so.6"sv, "libX11.so"sv};
constexpr std::string_view kXext[] = {"libXext.so.6"sv, "libXext.so"sv};
constexpr std::string_view kXcursor[] = {"libXcursor.so.1"sv, "libXcursor.so"sv};
constexpr std::string_view kXkb[] = {"libxkbcommon.so.0"sv, "libxkbcommon.so"sv};
constexpr std::string_view kWayland[] = {"libwayland-client.so.0"sv, "libwayland-client.so"sv};
constexpr std::string_view kWaylandCursor[] = {"libwayland-cursor.so.0"sv, "libwayland-cursor.so"sv};

constexpr Eintrag kTabelle[] = {
    {"libc", kLibc},
    {"libX11", kX11},
    {"libXext", kXext},
    {"libXcursor", kXcursor},
    {"libxkbcommon", kXkb},
    {"libwayland-client", kWayland},
    {"libwayland-cursor", kWaylandCursor},
};

using Aufloeser = void* (*)(std::string_view) noexcept;

std::atomic<bool> gerichtet{false};
std::atomic<Aufloeser> aufloeser{nullptr};

// Die Griffe, einmal geöffnet; ein Name ohne Griff wird beim nächsten Aufruf wieder versucht,
// damit eine später installierte Bibliothek noch gefunden werden kann.
std::mutex griffSperre;
std::unordered_map<std::string, void*>& Griffe() {
  static auto* griffe = new std::unordered_map<std::string, void*>();
  return *griffe;
}

void* OeffneSchlicht(const std::string& name) noexcept {
  if (void* h = dlopen(name.c_str(), RTLD_LAZY))
    return h;
  // Die gewöhnliche Suche ergänzt die Endung, wie es Lader anderer Plattformen tun.
  if (name.find(".so") == std::string::npos)
    return dlopen((name + ".so").c_str(), RTLD_LAZY);
  return nullptr;
}

}  // namespace

void Bibliotheken::Richte() {
  if (gerichtet.exchange(true, std::memory_order_acq_rel))
    return;
  aufloeser.store(&Bibliotheken::Loese, std::memory_order_release);
}

std::span<const std::string_view> Bibliotheken::Kandidaten(std::string_view name) noexcept {
  for (const auto& e : kTabelle)
    if (e.name == name)
      return e.kandidaten;
  return {};
}

void* Bibliotheken::Loese(std::string_view name) noexcept {
  for (std::string_view datei : Kandidaten(name)) {
    // Die Meldungen des Laders werden nicht gesammelt: ein fehlender Kandidat ist der Normalfall.
    if (void* h = dlopen(std::string(datei).c_str(), RTLD_LAZY))
      return h;
  }
  return nullptr;
}

void* Bibliotheken::Griff(const std::string& name) {
  std::lock_guard sperre(griffSperre);
  auto& griffe = Griffe();
  if (auto it = griffe.find(name); it != griffe.end())
    return it->second;
  void* h = nullptr;
  if (Aufloeser a = aufloeser.load(std::memory_order_acquire))
    h = a(name);
  if (!h)
    h = OeffneSchlicht(name);
  if (!h)
    throw BibliothekFehltFehler(name, "Die Bibliothek „" + name + "“ wurde nicht gefunden.");
  griffe.emplace(name, h);
  return h;
}

void* Bibliotheken::Symbol(const std::string& bibliothek, const char* funktion) {
  void* h = Griff(bibliothek);
  void* p = dlsym(h, funktion);
  if (!p)
    throw BibliothekFehltFehler(bibliothek, "Die Bibliothek „" + bibliothek + "“ hat keine Funktion „" +
                                                std::string(funktion) + "“.");
  return p;
}

}  // namespace velmor::ui
