#pragma once

// Ein Beobachter an der Fensterwurzel an Stelle des Barrierebaums: er nimmt die Ansagen der
// Elemente auf, solange er lebt.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/AutomationDaten.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui::test {

struct Ansage {
  std::string Text;
  std::int32_t Hoeflichkeit;
  friend bool operator==(const Ansage&, const Ansage&) = default;
};

class Ansagen final : public IFensterbeobachter {
 public:
  static std::shared_ptr<Ansagen> An(Fensterwurzel& w) {
    auto b = std::make_shared<Ansagen>();
    w.SetzeBeobachter(b);
    return b;
  }
  Ansagen() { AutomationBeobachtung::Zaehle(1); }
  ~Ansagen() override { AutomationBeobachtung::Zaehle(-1); }

  bool Aktiv() const override { return true; }
  void MarkiereGeaendert() override {}
  void FordereAn() override {}
  void NimmMeldung(UIElement&, const std::string& text, std::int32_t hoeflichkeit) override {
    Liste.push_back({text, hoeflichkeit});
  }

  std::vector<Ansage> Liste;
};

}  // namespace velmor::ui::test
