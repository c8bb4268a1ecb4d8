#pragma once

// Eine gesetzte Zeile des Editors: Stücke zwischen Tabulatoren. Ein Tabulator ist ein Stück ohne
// Layout bis zum nächsten Tabstopp; jeder Lauf dazwischen setzt der Formatierer einmal, und seine
// Zeichen (breite ostasiatische, Emoji, Ersatzschriften, verbundene Zeichen) behalten die Lagen,
// die er ihnen gibt. Nach dem Bau ändert sich ein Satz nicht mehr.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "text/TextLayout.h"

namespace velmor::ui {

class CodeZeilenSatz {
 public:
  struct Stueck {
    std::int32_t Anfang = 0;
    std::int32_t Laenge = 0;
    std::shared_ptr<text::TextLayout> Layout;  // keines für einen Tabulator
    double X = 0;
    double Breite = 0;
    bool operator==(const Stueck&) const = default;
  };

  // Setzt den Lauf [anfang, anfang + laenge) der Zeile.
  using Stuecksetzer =
      std::function<std::shared_ptr<text::TextLayout>(std::int32_t anfang, std::int32_t laenge)>;

  // Kleine Abweichung, mit der ein Tabulator genau auf einem Stopp (bis auf Rundung) nicht null
  // breit wird.
  static constexpr double kStoppToleranz = 1e-9;

  static std::shared_ptr<const CodeZeilenSatz> Setze(const char16_t* zeichen, std::int32_t anzahl,
                                                     const Stuecksetzer& setzer, double tabBreite);

  std::span<const Stueck> Stuecke() const noexcept { return stuecke_; }
  double Breite() const noexcept { return breite_; }
  std::int32_t Laenge() const noexcept { return laenge_; }

  // x der Spalte (geklemmt); eine Spalte am Ende eines Stücks gehört zum nächsten.
  double CaretX(std::int32_t spalte) const;
  // Die Spalte bei x; in der rechten Hälfte eines Tabulators die Spalte danach.
  std::int32_t SpalteBei(double x) const;

 private:
  std::vector<Stueck> stuecke_;
  double breite_ = 0;
  std::int32_t laenge_ = 0;
};

std::string Druckform(const CodeZeilenSatz::Stueck& s);
std::ostream& operator<<(std::ostream& aus, const CodeZeilenSatz::Stueck& s);

}  // namespace velmor::ui
