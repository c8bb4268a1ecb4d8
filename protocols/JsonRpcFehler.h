#pragma once

// Der Fehler, der einen JSON-RPC-Fehlercode trägt. Er reist in beide Richtungen: ein Behandler
// wirft ihn, um mit eigenem Code zu antworten, und wer eine Anfrage stellt, erhält ihn, wenn die
// Gegenseite mit einem Fehler antwortet oder die Verbindung fort ist (kGetrennt).

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Fehler.h"

namespace velmor::protocols {

class JsonRpcFehler : public base::Fehler {
 public:
  // Die Codes, die die Gegenstelle selbst vergibt.
  static constexpr std::int32_t kKeinJson = -32700;
  static constexpr std::int32_t kKeineNachricht = -32600;
  static constexpr std::int32_t kUnbekannteMethode = -32601;
  static constexpr std::int32_t kFalscheParameter = -32602;
  static constexpr std::int32_t kInternerFehler = -32603;
  static constexpr std::int32_t kAbgebrochen = -32800;
  // Nur örtlich: die Verbindung ist fort. Mit dem Text von Getrennt(), nach einem Rahmenfehler mit
  // dessen Grund dahinter.
  static constexpr std::int32_t kGetrennt = -32099;

  JsonRpcFehler(std::int32_t code, const std::string& meldung) : base::Fehler(meldung), code_(code) {}

  std::string_view TypName() const noexcept override { return "JsonRpcFehler"; }
  std::int32_t Code() const noexcept { return code_; }
  // Ob der Fehler eine verlorene Verbindung meldet statt einer Ablehnung der Gegenseite.
  bool IstGetrennt() const noexcept { return code_ == kGetrennt; }

  // -32099 „Die Gegenstelle ist getrennt.“
  static JsonRpcFehler Getrennt();
  // -32099 „Die Gegenstelle ist getrennt: “ und der Grund.
  static JsonRpcFehler Getrennt(std::string_view grund);

 private:
  std::int32_t code_;
};

}  // namespace velmor::protocols
