#include "ui/controls/code/CodeZeilenSatz.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace velmor::ui {

std::shared_ptr<const CodeZeilenSatz> CodeZeilenSatz::Setze(const char16_t* zeichen, std::int32_t anzahl,
                                                            const Stuecksetzer& setzer, double tabBreite) {
  auto satz = std::make_shared<CodeZeilenSatz>();
  anzahl = std::max(anzahl, 0);
  satz->laenge_ = anzahl;
  double x = 0;
  for (std::int32_t i = 0; i < anzahl;) {
    if (zeichen[i] == u'\t') {
      const double ende = tabBreite > 0 ? (std::floor(x / tabBreite + kStoppToleranz) + 1) * tabBreite : x;
      satz->stuecke_.push_back({i, 1, nullptr, x, ende - x});
      x = ende;
      ++i;
      continue;
    }
    std::int32_t j = i;
    while (j < anzahl && zeichen[j] != u'\t')
      ++j;
    std::shared_ptr<text::TextLayout> layout = setzer(i, j - i);
    const double breite = layout ? layout->Breite() : 0;
    satz->stuecke_.push_back({i, j - i, std::move(layout), x, breite});
    x += breite;
    i = j;
  }
  satz->breite_ = x;
  return satz;
}

double CodeZeilenSatz::CaretX(std::int32_t spalte) const {
  spalte = std::clamp(spalte, 0, laenge_);
  if (stuecke_.empty())
    return breite_;
  // Das erste Stück, dessen Ende hinter der Spalte liegt; am Zeilenende das letzte.
  auto it = std::partition_point(stuecke_.begin(), stuecke_.end(),
                                 [&](const Stueck& s) { return s.Anfang + s.Laenge <= spalte; });
  if (it == stuecke_.end())
    it = stuecke_.end() - 1;
  const Stueck& s = *it;
  if (!s.Layout)
    return spalte > s.Anfang ? s.X + s.Breite : s.X;
  return s.X + s.Layout->Caret(spalte - s.Anfang).X;
}

std::int32_t CodeZeilenSatz::SpalteBei(double x) const {
  if (!(x > 0))
    return 0;
  const auto it = std::partition_point(stuecke_.begin(), stuecke_.end(),
                                       [&](const Stueck& s) { return !(s.X + s.Breite > x); });
  if (it == stuecke_.end())
    return laenge_;
  const Stueck& s = *it;
  if (!s.Layout)
    return x < s.X + s.Breite / 2 ? s.Anfang : s.Anfang + 1;
  return s.Anfang + std::clamp(s.Layout->IndexBei(x - s.X, 0), 0, s.Laenge);
}

std::string Druckform(const CodeZeilenSatz::Stueck& s) {
  return fmt::format("Stueck {{ Anfang = {}, Laenge = {}, Layout = {}, X = {}, Breite = {} }}", s.Anfang,
                     s.Laenge, s.Layout ? "TextLayout" : "", s.X, s.Breite);
}
std::ostream& operator<<(std::ostream& aus, const CodeZeilenSatz::Stueck& s) {
  return aus << Druckform(s);
}

}  // namespace velmor::ui
