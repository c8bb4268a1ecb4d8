#pragma once

// Das Direktfenster: der Benutzer tippt einen Ausdruck in die Eingabezeile, Enter lässt ihn im
// Kontext „repl“ für den gezeigten Rahmen auswerten, und Eingabe samt Antwort kommen ans Ende der
// schreibgeschützten Ausgabe. Auf und Ab gehen durch die bisherigen Eingaben.
//
// Die Ausgabe hält die neuesten 0x100000 UTF-16-Einheiten und kürzt vorn wie das Ausgabefenster,
// ohne ein Ersatzpaar zu teilen. Ausgabe und Verlauf leben, solange das Fenster lebt, über
// Sitzungen hinweg, und nichts davon geht auf die Platte.
//
// Threads: nur der UI-Thread; eine Auswertung setzt dort fort. Laufen mehrere zugleich, schreibt
// jede ihren Block, wenn ihre Antwort kommt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "studio/core/DebugSitzung.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/core/EingabeEreignis.h"

namespace velmor::ui {
class TextBox;
}

namespace velmor::studio::app {

// Was das Debuggen dem Fenster über den Augenblick sagt: angehalten mit Sitzung und gezeigtem
// Rahmen, oder nicht angehalten (ohne beides).
struct DirektKontext {
  bool Angehalten = false;
  std::shared_ptr<core::DebugSitzung> Sitzung;
  std::optional<core::DebugRahmen> Rahmen;
};

class DirektFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "debuggen.direkt";
  static constexpr std::string_view kTitel = "Direktfenster";
  static constexpr std::size_t kMaxEinheiten = 0x100000;
  static constexpr std::string_view kNichtAngehalten =
      "Der Ausdruck kann nur im Haltemodus ausgewertet werden.";

  DirektFenster() = default;
  void NachDemBau();

  // Wertet eine Eingabe aus; leer oder nur Leerraum tut nichts.
  base::Aufgabe<void> FuehreAusAsync(std::string text);
  // Hängt an die Ausgabe an und setzt das Caret ans Ende.
  void Schreibe(const std::string& text);

  std::function<DirektKontext()> Kontext;

  const std::vector<std::string>& Verlauf() const noexcept { return verlauf_; }
  std::int32_t VerlaufIndex() const noexcept { return verlaufIndex_; }
  const std::u16string& Protokoll() const noexcept { return protokoll_; }
  const ui::Ref<ui::TextBox>& Eingabe() const noexcept { return eingabe_; }
  const ui::Ref<ui::TextBox>& Ausgabe() const noexcept { return ausgabe_; }

 private:
  // true, wenn die Taste behandelt ist.
  bool Taste(ui::Key taste);

  std::u16string protokoll_;
  // Dasselbe als UTF-8, wie es die Ausgabe als Text bekommt: jedes Schreiben wandelt nur sein
  // Stück um statt des ganzen Protokolls.
  std::string protokoll8_;
  std::vector<std::string> verlauf_;
  std::int32_t verlaufIndex_ = -1;
  ui::Ref<ui::TextBox> eingabe_;
  ui::Ref<ui::TextBox> ausgabe_;
};

}  // namespace velmor::studio::app
