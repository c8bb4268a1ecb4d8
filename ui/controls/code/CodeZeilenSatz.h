#pragma once

// Eine gesetzte Zeile des Editors: Stücke zwischen Tabulatoren. Ein Tabulator ist ein Stück ohne
// Layout bis zum nächsten Tabstopp; jeder Lauf dazwischen setzt der Formatierer einmal, und seine
// Zeichen (breite ostasiatische, Emoji, Ersatzschriften, verbundene Zeichen) behalten die Lagen,
// die er ihnen gibt. Nach dem Bau ändert sich ein Satz nicht mehr.
//
// Eine lange Zeile wird in Teilen gesetzt (SetzeInTeilen): ihre Stücke sind Tabulatoren und Teile
// zwischen Stellen, an denen das Setzen der ganzen Zeile ohnehin neu beginnt; ein Teil bekommt
// Breite und Layout erst von seiner Quelle, wenn eine Frage es braucht (die Breiten von vorn her).
// So kostet eine Zeile nur, was von ihr gefragt und gezeichnet wird, und die Antworten sind
// dieselben wie für die ganze Zeile.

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

  // Woher die Teile einer langen Zeile Breite und Layout bekommen; für dasselbe Teil immer
  // dieselben.
  class Quelle {
   public:
    virtual ~Quelle() = default;
    virtual double Breite(std::int32_t anfang, std::int32_t laenge) = 0;
    virtual std::shared_ptr<text::TextLayout> Layout(std::int32_t anfang, std::int32_t laenge) = 0;
  };
  // Die Zeile in Teilen: grenzen sind die Anfänge der Teile nach dem ersten (aufsteigend, in
  // (0, anzahl)); jeder Tabulator ist ein eigenes Stück. Mit vorher gelten Lagen und Breiten der
  // Stücke von vorher weiter, die vor gleichBis enden und genauso beginnen und enden (bis gleichBis
  // ist die Zeile dieselbe).
  static std::shared_ptr<const CodeZeilenSatz> SetzeInTeilen(const char16_t* zeichen, std::int32_t anzahl,
                                                             std::span<const std::int32_t> grenzen,
                                                             std::shared_ptr<Quelle> quelle, double tabBreite,
                                                             const CodeZeilenSatz* vorher = nullptr,
                                                             std::int32_t gleichBis = 0);
  const std::shared_ptr<Quelle>& Teilquelle() const noexcept { return quelle_; }

  // Alle Stücke mit Lage und Breite; bei einer Zeile in Teilen ohne Layouts (die gibt Sichtbare) und
  // nach dem Messen aller Teile.
  std::span<const Stueck> Stuecke() const;
  // Die Stücke, die [von, bis) in x schneiden, mit ihrem Layout.
  void Sichtbare(double von, double bis, std::vector<Stueck>& ziel) const;
  double Breite() const;
  std::int32_t Laenge() const noexcept { return laenge_; }
  bool InTeilen() const noexcept { return quelle_ != nullptr; }

  // x der Spalte (geklemmt); eine Spalte am Ende eines Stücks gehört zum nächsten.
  double CaretX(std::int32_t spalte) const;
  // Die Spalte bei x; in der rechten Hälfte eines Tabulators die Spalte danach.
  std::int32_t SpalteBei(double x) const;

 private:
  // Setzt Lage und Breite bis einschliesslich Stück k (nur in Teilen).
  void Bis(std::size_t k) const;
  // Das Layout von Stück k (in Teilen von der Quelle, nicht behalten).
  std::shared_ptr<text::TextLayout> LayoutVon(std::size_t k) const;

  // In Teilen wachsen Lagen und Breiten beim Fragen (nur auf dem UI-Thread).
  mutable std::vector<Stueck> stuecke_;
  mutable std::vector<bool> tab_;    // in Teilen: welches Stück ein Tabulator ist
  mutable std::size_t bekannt_ = 0;  // in Teilen: so viele Stücke haben Lage und Breite
  mutable double breite_ = 0;        // in Teilen: die Summe der bekannten
  double tabBreite_ = 0;
  std::int32_t laenge_ = 0;
  std::shared_ptr<Quelle> quelle_;
};

std::string Druckform(const CodeZeilenSatz::Stueck& s);
std::ostream& operator<<(std::ostream& aus, const CodeZeilenSatz::Stueck& s);

}  // namespace velmor::ui
