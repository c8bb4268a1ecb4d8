#pragma once

// Zerlegt rohe Bytes eines Kindprozesses in Zeilen, Stück für Stück, wie sie aus dem Rohr kommen.
// Kein Zeilenende und keine Flut kann den Speicher wachsen lassen: eine Zeile hält höchstens
// 16384 Zeichen (UTF-16-Einheiten), beim ersten Zeichen darüber kommt einmal "…" dazu, und der
// Rest der Zeile fällt weg.
//
// Das Format:
// - Die Bytes sind UTF-8. Der Dekodierer behält seinen Stand über die Stücke hinweg, so dass ein
//   Zeichen, das auf zwei Lesevorgänge fällt, ganz bleibt. Jeder größte ungültige Teil einer
//   Folge wird ein U+FFFD, wie es der UTF-8-Dekodierer des WHATWG-Encoding-Standards tut.
// - Eine Zeile endet an LF, an CR oder an CR LF, das als ein Ende zählt, auch wenn CR und LF auf
//   zwei Stücke fallen. Die Zeile wird ohne ihr Ende abgegeben.
// - Am Ende des Stroms wird eine angefangene, nicht leere Zeile noch abgegeben.
//
// Der Aufgabenläufer, die Ausgabe debuggter Programme und die Fehlerausgabe des Erweiterungshosts
// lesen so; AufgabenDienst::LiesZeilenAsync setzt ihn über einen Strom auf einem eigenen Thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::studio::core {

class Zeilenleser {
 public:
  static constexpr std::size_t kBlock = 16384;     // Bytes je Lesevorgang
  static constexpr std::size_t kMaxZeile = 16384;  // UTF-16-Einheiten je Zeile
  static constexpr std::string_view kGekappt = "…";

  using Empfaenger = std::function<void(std::string zeile)>;

  explicit Zeilenleser(Empfaenger empfaenger);

  void Fuege(std::string_view bytes);
  void Fuege(std::span<const std::byte> bytes) {
    Fuege(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Der Strom ist zu Ende: eine halbe UTF-8-Folge wird U+FFFD, eine angefangene Zeile geht hinaus.
  // Danach beginnt der Leser von vorn.
  void Ende();

 private:
  void Zeichen(char32_t cp);
  void Haenge(std::string_view ascii);
  void Zeilenende();

  Empfaenger empfaenger_;
  std::string zeile_;
  std::size_t einheiten_ = 0;
  bool gekappt_ = false;
  bool nachCr_ = false;
  // Stand des UTF-8-Dekodierers.
  char32_t cp_ = 0;
  int fehlend_ = 0;
  unsigned char unten_ = 0x80, oben_ = 0xBF;
};

}  // namespace velmor::studio::core
