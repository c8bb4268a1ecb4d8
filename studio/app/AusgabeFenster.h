#pragma once

// Das Ausgabefenster: Text in benannten Kanälen, von denen einer in einem schreibgeschützten
// Code-Editor zu sehen ist. Ein Kanal entsteht mit seinem ersten Schreiben und bleibt; er hält die
// neuesten 0x100000 UTF-16-Einheiten, ohne ein Ersatzpaar zu teilen (dann eine weniger). Der erste
// beschriebene Kanal wird gezeigt, danach wechselt nur die Wahl des Benutzers.
//
// Threads: alles lebt auf dem UI-Thread. Schreibe darf von jedem Thread kommen; von einem fremden
// wird das Schreiben dem Dispatcher mit Vorrang Normal gepostet, so dass die Schreiben eines Threads
// ihre Folge behalten. Nimmt der Dispatcher nichts mehr an (beendet, Schlange voll), geht der Text
// verloren, ohne dass der Schreiber etwas merkt.
//
// Die Kanalwahl ist ein Kombinationsfeld mit den Namen in der Folge ihres ersten Schreibens; seine
// Auswahl ist der gezeigte Kanal.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {
class CodeEditor;
class ComboBox;
class Dispatcher;
}  // namespace velmor::ui

namespace velmor::studio::app {

class AusgabeFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxEinheiten = 0x100000;
  static constexpr std::string_view kId = "studio.ausgabe";

  AusgabeFenster();
  void NachDemBau();

  void Schreibe(std::string kanal, std::string text);
  // Der ganze Text des Kanals; leer für einen nie beschriebenen, der dabei nicht entsteht.
  std::string Text(std::string_view kanal) const;
  // Zeigt den gewählten Kanal und rollt zu seiner letzten Zeile.
  void Zeige();

  // Die Kanäle in der Folge ihres ersten Schreibens.
  const std::vector<std::string>& Kanaele() const noexcept { return namen_; }
  // -1: keiner.
  std::int32_t Gewaehlt() const noexcept { return gewaehlt_; }
  // Wie eine Wahl im Kombinationsfeld; ein Index ausserhalb wählt nichts.
  void Waehle(std::int32_t index);
  // Wählt den Kanal, wenn es ihn gibt; true dann.
  bool WaehleKanal(std::string_view kanal);
  const ui::Ref<ui::CodeEditor>& Anzeige() const noexcept { return anzeige_; }
  const ui::Ref<ui::ComboBox>& Kanalwahl() const noexcept { return kanalwahl_; }

  // Kürzt den Puffer vorn auf höchstens max Einheiten; beginnt der Rest mit der zweiten Hälfte
  // eines Ersatzpaars, fällt auch sie weg.
  static void Kappe(std::u16string& puffer, std::size_t max = kMaxEinheiten);

 private:
  void SchreibeHier(const std::string& kanal, const std::string& text);
  void AuswahlGeaendert();

  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::map<std::string, std::u16string, std::less<>> kanaele_;
  std::vector<std::string> namen_;
  std::int32_t gewaehlt_ = -1;
  bool ergaenzt_ = false;
  ui::Ref<ui::CodeEditor> anzeige_;
  ui::Ref<ui::ComboBox> kanalwahl_;
};

}  // namespace velmor::studio::app
