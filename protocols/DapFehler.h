#pragma once

// Der Fehler, mit dem eine Anfrage an einen Debug-Adapter scheitert: der Adapter lehnt ab, oder
// die Verbindung ist fort (IstGetrennt). Die Behandler der Gegenanfragen werfen ihn auch, um eine
// Gegenanfrage abzulehnen; seine Meldung wird dann die "message" der Antwort.

#include <string>
#include <string_view>

#include "base/Fehler.h"

namespace velmor::protocols {

class DapFehler : public base::Fehler {
 public:
  DapFehler(std::string befehl, const std::string& meldung, bool istGetrennt = false)
      : base::Fehler(meldung), befehl_(std::move(befehl)), getrennt_(istGetrennt) {}

  std::string_view TypName() const noexcept override { return "DapFehler"; }
  const std::string& Befehl() const noexcept { return befehl_; }
  bool IstGetrennt() const noexcept { return getrennt_; }

  // „Der Debug-Adapter ist getrennt.“ für diesen Befehl.
  static DapFehler Getrennt(std::string befehl) {
    return DapFehler(std::move(befehl), "Der Debug-Adapter ist getrennt.", true);
  }

 private:
  std::string befehl_;
  bool getrennt_;
};

}  // namespace velmor::protocols
