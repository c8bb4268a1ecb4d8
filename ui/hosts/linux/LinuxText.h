#pragma once

// Text von Eingabemethoden und Compositoren: Bytes, deren Länge der Sender bestimmt. Diese Helfer
// schneiden an sicheren Grenzen (nie in einem UTF-8-Zeichen, nie zwischen zwei Hälften eines
// Surrogatpaars) und ersetzen Ungültiges durch U+FFFD; sie scheitern nie an den Bytes. Text ist
// UTF-8; wo Grenzen in UTF-16-Einheiten zählen, rechnen sie mit base/Utf.h.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::ui {

class Textumwandlung {
 public:
  Textumwandlung() = delete;
  // Höchstens hoechstens UTF-16-Einheiten; mehr als drei Bytes je Einheit werden gar nicht erst
  // gelesen.
  static std::string AusUtf8(const char* bytes, std::size_t laenge, std::int64_t hoechstens);
  // Bytes vor dem ersten Nullbyte, höchstens hoechstens.
  static std::size_t Laenge(const char* bytes, std::int64_t hoechstens) noexcept;
  // Die UTF-16-Einheiten der ersten min(laenge, byteIndex) Bytes; ein am Ende abgeschnittenes
  // Zeichen zählt nicht.
  static std::int32_t Utf16Index(const char* bytes, std::size_t laenge, std::int64_t byteIndex) noexcept;
};

class LinuxText {
 public:
  static constexpr std::int32_t kErsterPuffer = 128;
  static constexpr std::int32_t kMaxPuffer = 4096;
  static constexpr std::int64_t kMaxEinheiten = 0x100000;

  // (Puffer, Grösse, Überlauf) -> Länge: das Nachschlagen der X11-Eingabemethode.
  using Nachschlagen = std::function<std::int32_t(char* puffer, std::int32_t groesse, bool& ueberlauf)>;

  LinuxText() = delete;
  // Die grösste Länge bis hoechstens, die kein UTF-8-Zeichen teilt.
  static std::size_t KuerzeUtf8(const char* bytes, std::size_t laenge, std::int64_t hoechstens) noexcept;
  // Die ersten hoechstens UTF-16-Einheiten, ohne ein Paar zu teilen.
  static std::string KuerzeZeichen(std::string_view text, std::int64_t hoechstens);
  // Der Text eines Tastendrucks; nichts, wenn die Eingabemethode mehr als 4096 Bytes will oder sich
  // widerspricht. Ohne utf8 sind die Bytes Latin-1.
  static std::optional<std::string> LeseEingabe(const Nachschlagen& nachschlagen, bool utf8);
};

}  // namespace velmor::ui
