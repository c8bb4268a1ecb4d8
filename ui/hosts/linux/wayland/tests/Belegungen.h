#pragma once

// Tastaturbelegungen für Tests, wie ein Compositor sie schickt: von libxkbcommon selbst aus den
// Regeln von xkb-data übersetzt und hinter einem memfd.

#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/tests/Umgebung.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/wayland/Xkb.h"

namespace velmor::ui::test {

using base::test::Umgebung;

// Eine Belegung, wie sie ein Compositor aus den Regeln übersetzt, einmal je Layout.
inline const std::string& BelegungAusXkbData(const std::string& layout) {
  static std::map<std::string, std::string> fertig;
  if (auto it = fertig.find(layout); it != fertig.end())
    return it->second;
  static NativeFunktion<decltype(::xkb_keymap_new_from_names)> ausNamen{"libxkbcommon",
                                                                        "xkb_keymap_new_from_names"};
  static NativeFunktion<decltype(::xkb_keymap_get_as_string)> alsText{"libxkbcommon",
                                                                      "xkb_keymap_get_as_string"};
  xkb_context* kontext = Xkb::ContextNew(0);
  const xkb_rule_names namen{"evdev", "pc105", layout.c_str(), "", ""};
  xkb_keymap* belegung = ausNamen(kontext, &namen, XKB_KEYMAP_COMPILE_NO_FLAGS);
  EXPECT_NE(belegung, nullptr) << layout;
  char* text = alsText(belegung, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::string s(text);
  std::free(text);
  Xkb::KeymapUnref(belegung);
  Xkb::ContextUnref(kontext);
  return fertig.emplace(layout, std::move(s)).first->second;
}

// Ein memfd mit dem Inhalt, auf laenge gebracht, wenn angegeben.
inline int Memfd(std::string_view inhalt, std::optional<off_t> laenge = std::nullopt) {
  const int fd = Libc::MemfdCreate("velmor-belegung", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_TRUE(Libc::SchreibeAlles(fd, inhalt.data(), inhalt.size()));
  if (laenge) {
    EXPECT_EQ(Libc::Ftruncate(fd, *laenge), 0);
  }
  return fd;
}

}  // namespace velmor::ui::test
