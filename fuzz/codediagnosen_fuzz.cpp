// Diagnosen mit fremden Anfängen und Längen (auch die Ränder von 32 Bits), dann fremde Änderungen
// des Texts: nach jeder liegen alle im Text, nach Anfang sortiert, höchstens 10 000, und keine geht
// verloren.
//
// Aufbau: ein Byte Anzahl der Diagnosen, je Diagnose neun Bytes (Anfang und Länge roh als 32 Bits,
// Schwere), dann Änderungen zu je drei Bytes (von, bis, Länge des neuen Texts).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeEditor.h"

namespace {

using namespace velmor;
using fuzzziel::Pruefe;

std::int32_t Lies32(const std::uint8_t* p) {
  std::uint32_t w = 0;
  std::memcpy(&w, p, 4);
  return static_cast<std::int32_t>(w);
}

void PruefeListe(const ui::CodeEditor& e, std::size_t anzahl) {
  const std::int32_t laenge = e.Document()->Puffer().Laenge();
  const auto& liste = e.Diagnosen();
  Pruefe(liste.size() == anzahl && liste.size() <= ui::CodeEditor::kMaxDiagnosen);
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const ui::CodeDiagnose& d = liste[i];
    Pruefe(d.Anfang >= 0 && d.Laenge >= 0 && std::int64_t(d.Anfang) + d.Laenge <= laenge);
    Pruefe(i == 0 || liste[i - 1].Anfang <= d.Anfang);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  auto editor = ui::Neu<ui::CodeEditor>();
  editor->Document()->SetzeText(u"eins zwei\ndrei vier\r\nfünf sechs sieben");
  std::size_t pos = 1;
  std::vector<ui::CodeDiagnose> rein;
  for (int i = 0; i < daten[0] && pos + 9 <= groesse; ++i, pos += 9)
    rein.push_back({Lies32(daten + pos), Lies32(daten + pos + 4),
                    static_cast<ui::CodeSchwere>(daten[pos + 8] % 3), std::to_string(i)});
  editor->SetDiagnostics(rein);
  const std::size_t anzahl = rein.size();
  PruefeListe(*editor, anzahl);
  static const std::u16string kNeu = u"xy\n\u00E4z\r\nq";
  for (; pos + 3 <= groesse; pos += 3) {
    const std::int32_t n = editor->Document()->Puffer().Laenge();
    std::int32_t von = daten[pos] % (n + 1), bis = daten[pos + 1] % (n + 1);
    if (von > bis)
      std::swap(von, bis);
    const std::u16string text = kNeu.substr(0, daten[pos + 2] % (kNeu.size() + 1));
    editor->Document()->Ersetze(von, bis, text, ui::TextPuffer::Schrittart::Ersetzung);
    PruefeListe(*editor, anzahl);
  }
  return 0;
}
