#pragma once

// Liest Nachrichten mit Content-Length-Rahmung (wie LSP und DAP): Kopfzeilen, eine Leerzeile,
// dann genau so viele Bytes, wie Content-Length ankündigt. Andere Kopfzeilen werden überlesen,
// der Inhalt wird nicht angesehen. Fehlerhafte Kopfblöcke ergeben einen Rahmenfehler mit deutschem
// Text; danach geht das Lesen genau dort weiter, wo der Fehler den Strom gelassen hat, ohne nach
// dem Anfang eines neuen Kopfblocks zu suchen.
//
// Streng gelesen (SetzeStreng) meldet schon das erste Problem einen Rahmenfehler, sobald es erkannt
// ist, ohne den Rest des Kopfblocks oder einen angekündigten Inhalt abzuwarten: eine Gegenseite, die
// nach einem Kopf über ein GiB verstummt, hält so niemanden auf. Streng muss auch jeder Kopfname ein
// Token nach HTTP sein, damit JSON ohne Rahmen nicht als Kopfzeile durchgeht. Danach ist der Strom
// nicht mehr zu deuten, und jedes weitere Lies ergibt das Ende.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/IBytestrom.h"
#include "protocols/Leseergebnis.h"

namespace velmor::protocols {

class NachrichtenLeser {
 public:
  static constexpr std::size_t kLeseblock = 65536;
  static constexpr std::size_t kKopfzeileMax = 1024;
  static constexpr int kKopfzeilenMax = 16;
  static constexpr std::size_t kZifferMax = 18;
  static constexpr std::int64_t kInhaltMax = 16777216;

  // Der Strom gehört dem Aufrufer und wird nie geschlossen.
  explicit NachrichtenLeser(base::IBytestrom& ein);

  // Blockiert, bis eine Nachricht gelesen, ein Kopfblock als fehlerhaft erkannt oder der Strom zu
  // Ende ist. Wirft nie: ein fehlschlagender Strom gilt als Ende. Nur von einem Thread aus.
  Leseergebnis Lies();

  // Vor dem ersten Lies, vom Thread, der dann liest (oder vor seinem Start).
  void SetzeStreng(bool streng) noexcept { streng_ = streng; }
  bool Streng() const noexcept { return streng_; }

 private:
  enum class Zeile { Gelesen = 0, Ueberlauf = 1, ZuLang = 2, Ende = 3 };

  bool Fuelle();
  bool Leer() const { return position_ >= ende_; }
  Zeile LiesZeile();
  bool UeberspringeZeile();
  bool Verwirf(std::int64_t anzahl);
  static bool IstContentLength(std::string_view name);
  static bool IstName(std::string_view name);
  static std::optional<std::int64_t> LiesZahl(std::string_view wert);

  base::IBytestrom& ein_;
  std::unique_ptr<std::byte[]> puffer_;
  std::int32_t position_ = 0;
  std::int32_t ende_ = 0;
  std::array<char, kKopfzeileMax + 1> zeile_{};
  std::size_t zeilenlaenge_ = 0;
  bool streng_ = false;
  bool gebrochen_ = false;  // streng: ein Rahmenfehler wurde gemeldet
};

}  // namespace velmor::protocols
