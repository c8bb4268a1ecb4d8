#pragma once

// Schema und Herkunft einer Adresse, wie eine Webansicht sie meldet. Das Schema liest sich nach
// RFC 3986, Abschnitt 3.1: ein Buchstabe, dann Buchstaben, Ziffern, „+“, „-“ und „.“, bis zum
// ersten Doppelpunkt; eine Adresse ohne ein solches Schema hat keins. Die Herkunft ist Schema,
// Rechner und Port (RFC 6454): Schema und Rechner klein geschrieben, Benutzerangaben fallen weg, ein
// fehlender Port wird der Standardport des Schemas (http 80, https 443, ws 80, wss 443). Eine Adresse
// ohne Autorität (about:, data:, ...) hat eine undurchsichtige Herkunft, die nur der genau gleichen
// Adresse gleicht. Ein Port aus anderem als höchstens fünf Ziffern bis 65535 macht die Adresse
// unlesbar. Keine Ausnahme; Texte über kMaxLaenge werden nicht gelesen.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::ui {

struct Webherkunft {
  std::string Schema;   // klein
  std::string Rechner;  // klein; leer bei undurchsichtiger Herkunft
  std::string Port;     // Ziffern ohne führende Nullen, leer ohne Standardport
  // Ohne Autorität: die ganze Adresse, sonst leer.
  std::string Undurchsichtig;

  friend bool operator==(const Webherkunft&, const Webherkunft&) = default;
};

class Webadresse {
 public:
  static constexpr std::size_t kMaxLaenge = 65519;

  // Das Schema klein geschrieben, oder nichts.
  static std::optional<std::string> Schema(std::string_view adresse);
  // Die Herkunft, oder nichts ohne Schema, bei einem ungültigen Port oder zu langem Text.
  static std::optional<Webherkunft> Herkunft(std::string_view adresse);
};

}  // namespace velmor::ui
