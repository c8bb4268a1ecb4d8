#pragma once

// Die Kurzinfo des Debuggens über jedem beschreibbaren Editor: solange das Programm angehalten ist,
// zeigt sie den Wert des Ausdrucks unter der Maus, ausgewertet im gezeigten Rahmen; sonst, und
// wann immer der Adapter keinen Wert gibt, fragt sie den Anbieter, den der Editor vorher hatte
// (meist die Sprachbindung), damit die Kurzinfo des Sprachservers bleibt.
//
// Der Ausdruck unter der Maus ist ein Bezeichner samt den Bezeichnern davor, die mit "." an ihm
// hängen (obj.feld auf feld), nie über den Bezeichner unter der Maus nach rechts hinaus. Zeichen
// eines Bezeichners sind Buchstaben (Lu, Ll, Lt, Lm, Lo), Dezimalziffern aller Schriften (Nd), "$"
// und "_"; ein Ausdruck, der mit einer Ziffer beginnt, ist keiner. Gezählt wird in Codepunkten, damit
// ein Buchstabe jenseits von U+FFFF nicht in zwei Hälften zerfällt.
//
// Threads: der Editor ruft auf dem UI-Thread; die Auswertung setzt dort fort. Das Fenster hält sie
// schwach, denn der Editor, der sie hält, gehört dem Fenster.

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "studio/app/Hauptfenster.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeHilfen.h"

namespace velmor::studio::app {

class Hauptfenster::DebugKurzinfo final : public ui::ICodeKurzinfo {
 public:
  DebugKurzinfo(std::weak_ptr<Hauptfenster> fenster, ui::CodeKurzinfoRef innerer)
      : fenster_(std::move(fenster)), innerer_(std::move(innerer)) {}

  base::Aufgabe<std::optional<std::string>> KurzinfoAsync(std::shared_ptr<const ui::CodeDokument> dokument,
                                                          std::int32_t stelle,
                                                          std::stop_token abbruch) override;
  static std::optional<std::string> Ausdruck(const ui::CodeDokument& dokument, std::int32_t stelle);
  static bool IstBezeichnerzeichen(char32_t cp) noexcept;

  const ui::CodeKurzinfoRef& Innerer() const noexcept { return innerer_; }

 private:
  std::weak_ptr<Hauptfenster> fenster_;
  ui::CodeKurzinfoRef innerer_;
};

}  // namespace velmor::studio::app
