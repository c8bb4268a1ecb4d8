#pragma once

// Die Mustersprache der Kalenderformate: Läufe derselben Feldbuchstaben (d, M, y, H, h, m, s, t)
// sind ein Feld; Text zwischen Hochkommas und ein Zeichen nach einem Rückstrich sind wörtlich;
// jedes andere Zeichen steht für sich. Läufe werden bei M und d nach 4, bei y nach 5, sonst nach 2
// Buchstaben geteilt; mit volleJahre wird ein Lauf von y nie geteilt. Stellen sind Byte-Stellen im
// UTF-8-Muster; ein wörtliches Zeichen umfasst seine ganze UTF-8-Folge.

#include <string_view>

namespace velmor::ui {

struct Musterteil {
  bool IstFeld = false;
  char Zeichen = 0;    // der Feldbuchstabe, 0 für wörtlichen Text
  int Anzahl = 0;      // Länge des Laufs, 0 für wörtlichen Text
  int Anfang = 0;      // wo das Stück beginnt
  int Ende = 0;        // wo das nächste Stück beginnt
  int TextAnfang = 0;  // die Zeichen, für die das Stück steht: der Lauf oder der zu kopierende Text
  int TextEnde = 0;

  std::string_view Text(std::string_view muster) const noexcept {
    return muster.substr(static_cast<std::size_t>(TextAnfang),
                         static_cast<std::size_t>(TextEnde - TextAnfang));
  }
};

class Musterzerleger {
 public:
  Musterzerleger() = delete;

  // Die Muster gelten nur bis zu ihrem 128. Zeichen (UTF-16-Einheiten).
  static constexpr int kMaxMuster = 128;

  // Füllt das Stück ab position und rückt position an sein Ende; false mit leerem Stück, wenn
  // position am Ende oder dahinter steht.
  static bool Naechster(std::string_view muster, int& position, bool volleJahre, Musterteil& teil) noexcept;
  static int MaxLauf(char buchstabe) noexcept;
  static bool IstFeldbuchstabe(char c) noexcept;
  // Das Muster auf seine ersten kMaxMuster Zeichen gekürzt.
  static std::string_view Gekuerzt(std::string_view muster) noexcept;
};

}  // namespace velmor::ui
