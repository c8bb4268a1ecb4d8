// Zeilenmarken: Haltepunkte, Ausführungs- und Aufruferzeilen, die von aussen kommen und mit dem
// Text wandern. Wer eigene Daten je Zeile führt (die Haltepunkte der IDE), folgt LinesShifted.

#include <algorithm>

#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::ui {

void CodeEditor::SetLineMarkers(std::span<const std::optional<CodeZeilenmarke>> marken) {
  PruefeZugriff();
  std::vector<CodeZeilenmarke> neu;
  neu.reserve(marken.size());
  for (const std::optional<CodeZeilenmarke>& m : marken)
    if (m && m->Zeile >= 0)
      neu.push_back(*m);
  Zeilenmarken = std::move(neu);
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

void CodeEditor::SetLineMarkers(std::span<const CodeZeilenmarke> marken) {
  PruefeZugriff();
  std::vector<CodeZeilenmarke> neu;
  neu.reserve(marken.size());
  for (const CodeZeilenmarke& m : marken)
    if (m.Zeile >= 0)
      neu.push_back(m);
  Zeilenmarken = std::move(neu);
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

void CodeEditor::VerschiebeMarken(const CodeAenderung& a) {
  const std::int32_t d = a.ZeilenDelta;
  if (d == 0)
    return;
  // Text, der ganz am Anfang einer Zeile eingefügt wird, schiebt die Marken dieser Zeile mit.
  std::int32_t c = a.ErsteZeile + 1;
  if (a.AltLaenge == 0 && d > 0 && a.Von == dokument_->ZeilenAnfang(a.ErsteZeile))
    c = a.ErsteZeile;
  if (!Zeilenmarken.empty()) {
    std::vector<CodeZeilenmarke> neu;
    neu.reserve(Zeilenmarken.size());
    for (const CodeZeilenmarke& m : Zeilenmarken) {
      if (m.Zeile < c)
        neu.push_back(m);
      else if (d < 0 && std::int64_t(m.Zeile) <= std::int64_t(c) - d - 1)
        continue;
      else
        neu.push_back({static_cast<std::int32_t>(std::int64_t(m.Zeile) + d), m.Art});
    }
    Zeilenmarken = std::move(neu);
    if (ansicht_)
      ansicht_->InvalidateVisual();
  }
  LinesShifted.Loese(*this, CodeZeilenVerschiebung{c, d});
}

void CodeEditor::RevealLine(std::int32_t zeile) {
  PruefeZugriff();
  if (!ansicht_)
    return;
  zeile = std::clamp(zeile, 0, dokument_->ZeilenAnzahl() - 1);
  ansicht_->Masse();
  const std::int32_t f = ansicht_->ErsteZeile(), l = ansicht_->LetzteZeile();
  if (f < zeile && zeile < l)
    return;
  ScrollToLine(std::max(zeile - std::max(l - f, 0) / 2, 0));
}

}  // namespace velmor::ui
