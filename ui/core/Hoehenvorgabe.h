#pragma once

#include <cstdint>

namespace velmor::ui {

class VelmorObject;

// Wer einen Teilbaum eben selbst zusammengesetzt hat und seine Höhe kennt (genau
// VelmorObject::Hoehe(1)), gibt sie für das nächste Einhängen seiner Wurzel vor:
// VelmorObject::SetzeVererbungsEltern prüft die Grenze der Baumtiefe dann mit ihr, statt den
// Teilbaum abzugehen (dieselbe Grenze, derselbe Fehler). Gilt für ein Einhängen genau dieses Objekts
// auf diesem Thread, höchstens bis zum Ende des Bereichs.
class Hoehenvorgabe {
 public:
  Hoehenvorgabe(const VelmorObject& wurzel, std::int32_t hoehe) noexcept;
  ~Hoehenvorgabe();
  Hoehenvorgabe(const Hoehenvorgabe&) = delete;
  Hoehenvorgabe& operator=(const Hoehenvorgabe&) = delete;

  // Die vorgegebene Höhe, wenn sie für wurzel gilt (und nun verbraucht ist); sonst -1.
  static std::int32_t Nimm(const VelmorObject& wurzel) noexcept;
};

}  // namespace velmor::ui
