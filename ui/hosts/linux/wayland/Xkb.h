#pragma once

// Die Bindung an libxkbcommon: Wayland schickt die Tastaturbelegung als Text, und das Programm muss
// Tastencodes und Modifikatormasken selbst deuten. Jede Funktion leitet eins zu eins an die
// gleichnamige C-Funktion der Bibliothek „libxkbcommon“ weiter, die beim ersten Aufruf
// nachgeschlagen und behalten wird; die Typen kommen aus den Kopfdateien, gebunden wird nichts.
// Eine fehlende Bibliothek oder Funktion wirft BibliothekFehltFehler. Texte gehen nullterminiert
// hinaus.

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::ui {

class Xkb {
 public:
  Xkb() = delete;

  // Die Werte der Schnittstelle, die die Tastatur braucht.
  static constexpr int kFormatTextV1 = XKB_KEYMAP_FORMAT_TEXT_V1;
  static constexpr int kEffektiv = XKB_STATE_MODS_EFFECTIVE;
  static constexpr int kAngenommen = XKB_COMPOSE_FEED_ACCEPTED;
  static constexpr int kNichts = XKB_COMPOSE_NOTHING;
  static constexpr int kKomponierend = XKB_COMPOSE_COMPOSING;
  static constexpr int kKomponiert = XKB_COMPOSE_COMPOSED;
  static constexpr int kAbgebrochen = XKB_COMPOSE_CANCELLED;
  // Wayland zählt Tasten wie evdev, xkbcommon wie X11: acht mehr.
  static constexpr std::uint32_t kEvdevVersatz = 8;

  static xkb_context* ContextNew(int flags);
  static void ContextUnref(xkb_context* kontext);
  static xkb_keymap* KeymapNewFromBuffer(xkb_context* kontext, const char* puffer, std::size_t laenge,
                                         int format, int flags);
  static void KeymapUnref(xkb_keymap* belegung);
  static int KeymapKeyRepeats(xkb_keymap* belegung, std::uint32_t code);
  static xkb_state* StateNew(xkb_keymap* belegung);
  static void StateUnref(xkb_state* zustand);
  static int StateUpdateMask(xkb_state* zustand, std::uint32_t gedrueckt, std::uint32_t eingerastet,
                             std::uint32_t gesperrt, std::uint32_t gruppeGedrueckt,
                             std::uint32_t gruppeEingerastet, std::uint32_t gruppeGesperrt);
  static std::uint32_t StateKeyGetOneSym(xkb_state* zustand, std::uint32_t code);
  // Die Länge, die der Text braucht; der Puffer erhält höchstens groesse - 1 Bytes und die Null.
  static int StateKeyGetUtf8(xkb_state* zustand, std::uint32_t code, char* puffer, std::size_t groesse);
  static int StateModNameIsActive(xkb_state* zustand, std::string_view name, int komponente);
  static xkb_compose_table* ComposeTableNewFromLocale(xkb_context* kontext, std::string_view gebietsschema,
                                                      int flags);
  static void ComposeTableUnref(xkb_compose_table* tafel);
  static xkb_compose_state* ComposeStateNew(xkb_compose_table* tafel, int flags);
  static void ComposeStateUnref(xkb_compose_state* zustand);
  static int ComposeStateFeed(xkb_compose_state* zustand, std::uint32_t symbol);
  static void ComposeStateReset(xkb_compose_state* zustand);
  static int ComposeStateGetStatus(xkb_compose_state* zustand);
  static int ComposeStateGetUtf8(xkb_compose_state* zustand, char* puffer, std::size_t groesse);

  // Das Gebietsschema der Kompositionstafel: LC_ALL, LC_CTYPE, LANG, die erste, die gesetzt und
  // nicht leer ist, sonst „C“.
  static std::string Gebietsschema();

  // Schlägt jede Funktion der Bindung nach. Wer ohne die Bibliothek weiterarbeiten kann, ruft das
  // vor dem ersten Gebrauch, damit eine fehlende Funktion nicht erst mitten im Tippen auffällt.
  static void LadeAlle();

  // Lenkt die Bindung für ihre Lebensdauer auf eine andere Bibliothek um, die noch nachgeschlagen
  // wird (für Prüfungen ohne xkbcommon). Nur auf einem Thread und ohne gleichzeitige Aufrufe.
  class Umleitung {
   public:
    explicit Umleitung(std::string bibliothek);
    ~Umleitung();
    Umleitung(const Umleitung&) = delete;
    Umleitung& operator=(const Umleitung&) = delete;

   private:
    void* vorher_;
    void* eigene_;
  };
};

}  // namespace velmor::ui
