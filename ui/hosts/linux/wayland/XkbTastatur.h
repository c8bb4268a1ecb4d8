#pragma once

// Die Tastatur einer Wayland-Verbindung über xkbcommon: die Belegung, die der Compositor als Text
// hinter einem Deskriptor schickt, der Modifikatorzustand, das Symbol, die Wiederholung und der Text
// einer Taste mit toten Tasten und Kompositionsfolgen. Die Kompositionstafel kommt einmal aus dem
// Gebietsschema und überlebt jeden Belegungswechsel, damit ein Wechsel mitten in einer Folge sie
// nicht verliert.
//
// Die Belegung kommt vom Compositor und ist nie fatal: falsches Format, Grösse 0 oder über 16 MiB,
// eine Datei kürzer als angekündigt (ihr Lesen träfe Seiten hinter dem Dateiende und endete mit
// SIGBUS) und eine Abbildung, die scheitert, werden übergangen; der Deskriptor wird immer
// geschlossen. Fehlt die Bibliothek oder eine ihrer Funktionen, arbeitet die Tastatur ohne sie weiter
// (ohneXkb): Tasten aus den evdev-Codes, Modifikatoren aus den Modifikatortasten, kein Text, keine
// Wiederholung.
//
// Nur auf dem UI-Thread, im Verteilen der Wayland-Ereignisse.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/core/EingabeEreignis.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_state;

namespace velmor::ui {

class Kompositionsfolge;

class XkbTastatur {
 public:
  static constexpr std::uint32_t kMaxBelegung = 16777216;
  static constexpr std::size_t kTextpuffer = 64;

  using Ziel = std::function<void(const EingabeEreignis&)>;
  // Die Kompositionsfolge des Fensters mit Tastaturfokus, erst nach dem Tastenereignis gefragt:
  // dessen Handler kann das Fenster schliessen.
  using Folge = std::function<Kompositionsfolge*()>;

  XkbTastatur() = default;
  ~XkbTastatur();
  XkbTastatur(const XkbTastatur&) = delete;
  XkbTastatur& operator=(const XkbTastatur&) = delete;

  // Das keymap-Ereignis; schliesst fd in jedem Fall.
  void TastaturBelegung(std::uint32_t format, int fd, std::uint32_t groesse);
  // Das modifiers-Ereignis; ohne Zustand ändert es nichts.
  void TastaturModifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet, std::uint32_t gesperrt,
                             std::uint32_t gruppe);
  // Das Symbol einer evdev-Taste im jetzigen Zustand, 0 ohne Zustand.
  std::uint32_t Symbol(std::uint32_t evdev) const;
  // Ob die Belegung die Taste wiederholen lässt; ohne Belegung nie.
  bool Wiederholt(std::uint32_t evdev) const;
  // Der Text eines Tastendrucks (code mit dem Versatz 8) durch die Kompositionsfolge; leer,
  // solange eine Folge läuft oder wenn sie abbricht.
  std::string TextZurTaste(std::uint32_t code, std::uint32_t symbol);

  // Ein Tastenereignis an das Fenster mit Tastaturfokus, auf einen Druck ohne Alt, Strg und die
  // Windows-Taste auch sein Text als übernommener Text, mit dem Wiederholungsmerkmal der Taste.
  void Taste(std::uint32_t evdev, bool gedrueckt, bool wiederholung, std::int64_t zeit, const Ziel& gib,
             const Folge& folge);

  // Der Tastaturfokus ging verloren.
  void Verlassen() noexcept { modifikatoren = ModifierKeys::None; }

  // Gibt Zustand, Belegung, Kompositionszustand und Kontext in dieser Reihenfolge frei.
  void Freigeben();

  ModifierKeys Modifikatoren() const noexcept { return modifikatoren; }
  bool OhneXkb() const noexcept { return ohneXkb; }
  xkb_context* Kontext() const noexcept { return xkbKontext; }
  xkb_keymap* Belegung() const noexcept { return xkbBelegung; }
  xkb_state* Zustand() const noexcept { return xkbZustand; }
  xkb_compose_state* Komposition() const noexcept { return xkbKomposition; }

 private:
  xkb_context* xkbKontext = nullptr;
  xkb_keymap* xkbBelegung = nullptr;
  xkb_state* xkbZustand = nullptr;
  xkb_compose_state* xkbKomposition = nullptr;
  bool ohneXkb = false;
  ModifierKeys modifikatoren = ModifierKeys::None;
};

}  // namespace velmor::ui
