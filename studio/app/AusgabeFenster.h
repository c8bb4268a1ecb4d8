#pragma once

// Das Ausgabefenster: Text in benannten Kanälen, von denen einer in einem schreibgeschützten
// Code-Editor zu sehen ist. Ein Kanal entsteht mit seinem ersten Schreiben und bleibt; er hält
// höchstens 0x100000 UTF-16-Einheiten, ohne ein Ersatzpaar zu teilen (dann eine weniger). Fällt
// älterer Text weg, beginnt der Kanal mit der Zeile kGekuerzt, die das sagt, und danach folgen die
// neuesten Einheiten. Der erste beschriebene Kanal wird gezeigt, danach wechselt nur die Wahl des
// Benutzers.
//
// Threads: alles lebt auf dem UI-Thread. Schreibe darf von jedem Thread kommen; von einem fremden
// geht das Schreiben in einen Zulauf (Ausgabezulauf), der es höchstens einmal je Bild und je Kanal
// als ein Stück abgibt, so dass eine Flut den UI-Thread nicht mit einer Arbeit je Schreiben
// überschwemmt und die Schreiben eines Threads ihre Folge behalten. Ein Schreiben auf dem
// UI-Thread gibt zuerst ab, was im Zulauf liegt, und wirkt dann sofort. Nimmt der Dispatcher nichts
// mehr an, bleibt der Text im begrenzten Zulauf liegen, ohne dass der Schreiber etwas merkt.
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

class Ausgabezulauf;

class AusgabeFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxEinheiten = 0x100000;
  static constexpr std::string_view kId = "studio.ausgabe";
  // Die erste Zeile eines Kanals, dessen älterer Text weggefallen ist.
  static constexpr std::string_view kGekuerzt =
      "[Ältere Ausgabe verworfen: ein Kanal behält die neuesten 1048576 Zeichen.]\n";

  AusgabeFenster();
  ~AusgabeFenster() override;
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
  // Wie Kappe, aber ein gekürzter Puffer beginnt mit kGekuerzt und hält mit ihm höchstens max
  // Einheiten; gekuerzt sagt, ob er schon so beginnt, und wird gesetzt, wenn er gekürzt wurde.
  static void KappeMitHinweis(std::u16string& puffer, bool& gekuerzt, std::size_t max = kMaxEinheiten);

  // Die Abgaben des Zulaufs (je Kanal eine), für Tests.
  std::uint64_t Abgaben() const noexcept;

 private:
  void SchreibeHier(const std::string& kanal, const std::string& text);
  void AuswahlGeaendert();

  struct Kanal {
    std::u16string text;
    bool gekuerzt = false;
  };

  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::unique_ptr<Ausgabezulauf> zulauf_;
  std::map<std::string, Kanal, std::less<>> kanaele_;
  std::vector<std::string> namen_;
  std::int32_t gewaehlt_ = -1;
  bool ergaenzt_ = false;
  ui::Ref<ui::CodeEditor> anzeige_;
  ui::Ref<ui::ComboBox> kanalwahl_;
};

}  // namespace velmor::studio::app
