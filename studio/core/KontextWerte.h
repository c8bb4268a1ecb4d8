#pragma once

// Die Kontextwerte, gegen die Wenn-Ausdrücke ausgewertet werden ("editorOffen", "dateiendung",
// Werte von Erweiterungen). Ein Wert ist Text, Wahrheitswert, 64-Bit-Ganzzahl oder double;
// kleinere Ganzzahlen und float werden verbreitert. Die getypten Formen von Setze lassen andere
// C++-Typen (Zeiger, Zeichen, uint64, Datumswerte) gar nicht erst übersetzen; zur Laufzeit abgewiesen werden
// nur Datenwerte, die eine Liste oder ein Objekt tragen (vom Erweiterungshost).
//
// Schlüssel haben 1 bis kMaxSchluessel UTF-16-Einheiten und vergleichen ordinal; höchstens
// kMaxSchluesselAnzahl Schlüssel. Jede Ablehnung ist ein ArgumentFehler und ändert nichts.
//
// Gesetzt wird nur auf dem UI-Thread; gelesen auch von Pool-Threads (das Prädikat des
// Befehlsregisters), darum liegt die Tabelle unter einer Sperre. Geaendert läuft ohne Sperre auf
// dem Thread, der setzte.

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/Ereignis.h"
#include "studio/protocol/DatenWert.h"
#include "studio/protocol/WennAusdruck.h"

namespace velmor::studio::core {

using KontextWert = std::variant<std::string, bool, std::int64_t, double>;

class KontextWerte {
 public:
  static constexpr std::size_t kMaxSchluessel = 256;
  static constexpr std::size_t kMaxSchluesselAnzahl = 4096;

  KontextWerte() = default;
  KontextWerte(const KontextWerte&) = delete;
  KontextWerte& operator=(const KontextWerte&) = delete;

  std::optional<KontextWert> Lies(std::string_view schluessel) const;
  // Die Form, mit der Wenn-Ausdrücke nachschlagen; ein fehlender Schlüssel ist std::monostate.
  protocol::WennWert LiesFuerWenn(std::string_view schluessel) const;
  // Eine Nachschlagefunktion über diesen Werten, für WennAusdruck::Gilt; sie hält die Werte nicht.
  protocol::WennNachschlagen Nachschlagen() const;

  void Setze(std::string_view schluessel, std::string_view text) { Lege(schluessel, std::string(text)); }
  void Setze(std::string_view schluessel, const std::string& text) { Lege(schluessel, text); }
  // Ein Nullzeiger entfernt wie nichts.
  void Setze(std::string_view schluessel, const char* text) {
    text ? Lege(schluessel, std::string(text)) : Entferne(schluessel);
  }
  void Setze(std::string_view schluessel, bool wert) { Lege(schluessel, wert); }
  void Setze(std::string_view schluessel, double wert) { Lege(schluessel, wert); }
  void Setze(std::string_view schluessel, float wert) { Lege(schluessel, static_cast<double>(wert)); }
  // Ganzzahlen, die in 64 Bit mit Vorzeichen passen; Zeichentypen und uint64 übersetzen nicht.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> &&
           (std::is_signed_v<T> || sizeof(T) < 8)) void Setze(std::string_view schluessel, T wert) {
    Lege(schluessel, static_cast<std::int64_t>(wert));
  }
  void Setze(std::string_view schluessel, const KontextWert& wert) { Lege(schluessel, wert); }
  // Nichts entfernt den Schlüssel.
  void Setze(std::string_view schluessel, std::nullopt_t) { Entferne(schluessel); }
  void Setze(std::string_view schluessel, const std::optional<KontextWert>& wert);
  // Ein Datenwert vom Erweiterungshost: Nichts entfernt, Liste und Objekt sind kein Kontextwert.
  void Setze(std::string_view schluessel, const protocol::DatenWert& wert);
  void Setze(std::string_view schluessel, const std::optional<protocol::DatenWert>& wert);
  // Zeiger würden sonst still zu bool.
  template <class T>
  void Setze(std::string_view, T*) = delete;

  void Entferne(std::string_view schluessel);

  std::size_t Anzahl() const;

  base::Abonnierbar<>& Geaendert() noexcept { return geaendert_; }

  // Der kurze Name eines Werttyps in der Meldung einer Ablehnung.
  static std::string KeinKontextwertText(std::string_view typ);

 private:
  static void PruefeSchluessel(std::string_view schluessel);
  void Lege(std::string_view schluessel, KontextWert wert);

  mutable std::shared_mutex sperre_;
  std::map<std::string, KontextWert, std::less<>> werte_;
  base::Ereignis<> geaendert_;
};

}  // namespace velmor::studio::core
