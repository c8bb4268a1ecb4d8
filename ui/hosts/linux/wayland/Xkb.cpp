#include "ui/hosts/linux/wayland/Xkb.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <utility>

#include "ui/hosts/linux/Bibliotheken.h"

namespace velmor::ui {

namespace {

// decltype nennt die Signatur der Kopfdatei, ohne die Funktion zu binden.
#define VELMOR_XKB(name)                  \
  NativeFunktion<decltype(::name)> name { \
    b, #name                              \
  }

// Alle Funktionen einer Bibliothek; die Signaturen sind die der Kopfdateien.
struct Tafel {
  explicit Tafel(std::string bib) : bibliothek(std::move(bib)) {}

  std::string bibliothek;
  const char* b = bibliothek.c_str();
  VELMOR_XKB(xkb_context_new);
  VELMOR_XKB(xkb_context_unref);
  VELMOR_XKB(xkb_keymap_new_from_buffer);
  VELMOR_XKB(xkb_keymap_unref);
  VELMOR_XKB(xkb_keymap_key_repeats);
  VELMOR_XKB(xkb_state_new);
  VELMOR_XKB(xkb_state_unref);
  VELMOR_XKB(xkb_state_update_mask);
  VELMOR_XKB(xkb_state_key_get_one_sym);
  VELMOR_XKB(xkb_state_key_get_utf8);
  VELMOR_XKB(xkb_state_mod_name_is_active);
  VELMOR_XKB(xkb_compose_table_new_from_locale);
  VELMOR_XKB(xkb_compose_table_unref);
  VELMOR_XKB(xkb_compose_state_new);
  VELMOR_XKB(xkb_compose_state_unref);
  VELMOR_XKB(xkb_compose_state_feed);
  VELMOR_XKB(xkb_compose_state_reset);
  VELMOR_XKB(xkb_compose_state_get_status);
  VELMOR_XKB(xkb_compose_state_get_utf8);

  void LadeAlle() const {
    xkb_context_new.Zeiger();
    xkb_context_unref.Zeiger();
    xkb_keymap_new_from_buffer.Zeiger();
    xkb_keymap_unref.Zeiger();
    xkb_keymap_key_repeats.Zeiger();
    xkb_state_new.Zeiger();
    xkb_state_unref.Zeiger();
    xkb_state_update_mask.Zeiger();
    xkb_state_key_get_one_sym.Zeiger();
    xkb_state_key_get_utf8.Zeiger();
    xkb_state_mod_name_is_active.Zeiger();
    xkb_compose_table_new_from_locale.Zeiger();
    xkb_compose_table_unref.Zeiger();
    xkb_compose_state_new.Zeiger();
    xkb_compose_state_unref.Zeiger();
    xkb_compose_state_feed.Zeiger();
    xkb_compose_state_reset.Zeiger();
    xkb_compose_state_get_status.Zeiger();
    xkb_compose_state_get_utf8.Zeiger();
  }
};

Tafel& Standard() {
  static auto* tafel = new Tafel("libxkbcommon");
  return *tafel;
}

std::atomic<Tafel*> umgeleitet{nullptr};

const Tafel& T() {
  if (Tafel* t = umgeleitet.load(std::memory_order_acquire))
    return *t;
  return Standard();
}

}  // namespace

xkb_context* Xkb::ContextNew(int flags) {
  return T().xkb_context_new(static_cast<xkb_context_flags>(flags));
}
void Xkb::ContextUnref(xkb_context* kontext) {
  T().xkb_context_unref(kontext);
}
xkb_keymap* Xkb::KeymapNewFromBuffer(xkb_context* kontext, const char* puffer, std::size_t laenge, int format,
                                     int flags) {
  return T().xkb_keymap_new_from_buffer(kontext, puffer, laenge, static_cast<xkb_keymap_format>(format),
                                        static_cast<xkb_keymap_compile_flags>(flags));
}
void Xkb::KeymapUnref(xkb_keymap* belegung) {
  T().xkb_keymap_unref(belegung);
}
int Xkb::KeymapKeyRepeats(xkb_keymap* belegung, std::uint32_t code) {
  return T().xkb_keymap_key_repeats(belegung, code);
}
xkb_state* Xkb::StateNew(xkb_keymap* belegung) {
  return T().xkb_state_new(belegung);
}
void Xkb::StateUnref(xkb_state* zustand) {
  T().xkb_state_unref(zustand);
}
int Xkb::StateUpdateMask(xkb_state* zustand, std::uint32_t gedrueckt, std::uint32_t eingerastet,
                         std::uint32_t gesperrt, std::uint32_t gruppeGedrueckt,
                         std::uint32_t gruppeEingerastet, std::uint32_t gruppeGesperrt) {
  return T().xkb_state_update_mask(zustand, gedrueckt, eingerastet, gesperrt, gruppeGedrueckt,
                                   gruppeEingerastet, gruppeGesperrt);
}
std::uint32_t Xkb::StateKeyGetOneSym(xkb_state* zustand, std::uint32_t code) {
  return T().xkb_state_key_get_one_sym(zustand, code);
}
int Xkb::StateKeyGetUtf8(xkb_state* zustand, std::uint32_t code, char* puffer, std::size_t groesse) {
  return T().xkb_state_key_get_utf8(zustand, code, puffer, groesse);
}
int Xkb::StateModNameIsActive(xkb_state* zustand, std::string_view name, int komponente) {
  const std::string n(name);
  return T().xkb_state_mod_name_is_active(zustand, n.c_str(), static_cast<xkb_state_component>(komponente));
}
xkb_compose_table* Xkb::ComposeTableNewFromLocale(xkb_context* kontext, std::string_view gebietsschema,
                                                  int flags) {
  const std::string g(gebietsschema);
  return T().xkb_compose_table_new_from_locale(kontext, g.c_str(),
                                               static_cast<xkb_compose_compile_flags>(flags));
}
void Xkb::ComposeTableUnref(xkb_compose_table* tafel) {
  T().xkb_compose_table_unref(tafel);
}
xkb_compose_state* Xkb::ComposeStateNew(xkb_compose_table* tafel, int flags) {
  return T().xkb_compose_state_new(tafel, static_cast<xkb_compose_state_flags>(flags));
}
void Xkb::ComposeStateUnref(xkb_compose_state* zustand) {
  T().xkb_compose_state_unref(zustand);
}
int Xkb::ComposeStateFeed(xkb_compose_state* zustand, std::uint32_t symbol) {
  return T().xkb_compose_state_feed(zustand, symbol);
}
void Xkb::ComposeStateReset(xkb_compose_state* zustand) {
  T().xkb_compose_state_reset(zustand);
}
int Xkb::ComposeStateGetStatus(xkb_compose_state* zustand) {
  return T().xkb_compose_state_get_status(zustand);
}
int Xkb::ComposeStateGetUtf8(xkb_compose_state* zustand, char* puffer, std::size_t groesse) {
  return T().xkb_compose_state_get_utf8(zustand, puffer, groesse);
}

std::string Xkb::Gebietsschema() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* wert = std::getenv(name); wert && *wert)
      return wert;
  return "C";
}

void Xkb::LadeAlle() {
  T().LadeAlle();
}

Xkb::Umleitung::Umleitung(std::string bibliothek)
    : vorher_(umgeleitet.load(std::memory_order_acquire)), eigene_(new Tafel(std::move(bibliothek))) {
  umgeleitet.store(static_cast<Tafel*>(eigene_), std::memory_order_release);
}

Xkb::Umleitung::~Umleitung() {
  umgeleitet.store(static_cast<Tafel*>(vorher_), std::memory_order_release);
  delete static_cast<Tafel*>(eigene_);
}

}  // namespace velmor::ui
