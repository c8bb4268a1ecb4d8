#pragma once

// Das Werkzeugfenster des eingebauten Terminals: je gestartetem Programm ein Reiter, der eine
// Pseudokonsole mit Emulator, Puffer, Spiegel und Ansicht koppelt. Eine Leseschleife bringt die
// Ausgabe des Programms in den Emulator; Tasten, Einfügen und die Antworten des Emulators gehen
// an das Programm; ändert die Ansicht ihre Grösse, folgen Emulator und Pseudokonsole. Endet das
// Programm, sagt der Reiter es mit einer letzten Zeile und behält seinen Text.
//
// Threads: Fenster, Reiterkopf und Ansicht gehören dem UI-Thread. Die Leseschleife läuft auf einem
// eigenen Thread, nicht im Pool: sie blockiert im Lesen, solange das Programm lebt, und viele offene
// Terminals dürfen den Pool nicht belegen. Was Emulator und Puffer vom Reiter aus ändert (Ausgabe,
// eigene Zeilen, Grösse), läuft unter emulatorSperre; Schreiben an das Programm unter
// schreibSperre. Beides liegt im Kern des Reiters, den die Leseschleife hält; die Elemente der
// Oberfläche hält sie nie, damit keines auf ihrem Thread abgebaut wird.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::terminal {
class Emulator;
class Pseudokonsole;
}  // namespace velmor::terminal

namespace velmor::ui {
class Dispatcher;
class TabControl;
class TabItem;
class TerminalPuffer;
class TerminalSpiegel;
class TerminalView;
}  // namespace velmor::ui

namespace velmor::ui {
class Window;
}  // namespace velmor::ui

namespace velmor::studio::app {

class TerminalReiter : public std::enable_shared_from_this<TerminalReiter> {
 public:
  using Ausfuehrer = std::function<void(std::function<void()>)>;

  static constexpr int kSpalten = 80, kZeilen = 24, kRueckblick = 10000;
  static constexpr std::size_t kLesepuffer = 0x4000;
  // Nach dem Ende des Programms wird die letzte Ausgabe weiter eingelesen, solange in jedem
  // Abschnitt von kNachlauf noch etwas kommt oder die Leseschleife Gelesenes noch nicht los ist,
  // zusammen höchstens kNachlaufHoechstens: ein Enkel,
  // der die Pseudokonsole offen hält, hält das Ende des Reiters nicht für immer auf.
  static constexpr std::chrono::milliseconds kNachlauf{500};
  static constexpr std::chrono::milliseconds kNachlaufHoechstens{10000};
  static constexpr std::string_view kNichtGestartet = " (nicht gestartet)";
  static constexpr std::string_view kBeendet = " (beendet)";

  // auf führt Arbeit auf dem UI-Thread aus; ohne führt der Reiter sie sofort aus.
  TerminalReiter(std::string titel, Ausfuehrer auf);
  ~TerminalReiter();
  TerminalReiter(const TerminalReiter&) = delete;
  TerminalReiter& operator=(const TerminalReiter&) = delete;

  const std::string& Titel() const noexcept { return titel_; }
  const ui::Ref<ui::TabItem>& Kopf() const noexcept { return kopf_; }
  const ui::Ref<ui::TerminalView>& Ansicht() const noexcept { return ansicht_; }
  // Die Pseudokonsole des Programms; keine vor dem Start und nach einem gescheiterten.
  std::shared_ptr<terminal::Pseudokonsole> Konsole() const;
  // Der Text im Kopf des Reiters.
  std::string KopfText() const;

  // Startet das Programm. Scheitert das mit einem Ein-/Ausgabe-, Zugriffs- oder Startfehler, einer
  // ungültigen Operation oder einem ungültigen Argument, steht der Grund im Reiter und sein Kopf
  // sagt „(nicht gestartet)“; andere Fehler gehen an den Aufrufer.
  void Starte(const std::string& programm, const std::vector<std::string>& argumente,
              const std::optional<std::string>& arbeitsordner,
              const std::map<std::string, std::string>& umgebung);
  // Getippter oder eingefügter Text; nichts, wenn das Programm nicht läuft oder der Text leer ist.
  void Sende(const std::string& text);
  // Rohe Bytes an das Programm; Schreibfehler (das Programm ist fort, seine Eingabe voll) zählen nicht.
  void SchreibeEingabe(std::string_view bytes);
  // Eigener Text des Reiters, als hätte das Programm ihn geschrieben.
  void Schreibe(std::string_view text);
  void SetzeGroesse(int spalten, int zeilen);
  // Beendet das Programm, wenn es läuft; fertig, wenn das Ende gezeigt ist.
  base::Aufgabe<void> BeendeAsync();

  bool Laeuft() const noexcept;
  // Auf dem UI-Thread gesetzt, wenn das Ende gezeigt ist.
  bool Beendet() const noexcept { return beendet_; }
  std::int32_t ExitCode() const noexcept { return exitCode_; }
  // Der Fehler, der die Leseschleife beendete, oder keiner.
  std::exception_ptr Lesefehler() const;
  // Rückblick und Bildschirm als Text, je Zeile ohne Leerraum am Ende und mit "\n".
  std::string Text() const;
  // Die Grösse des Emulators (Spalten, Zeilen).
  std::pair<int, int> EmulatorGroesse() const;

 private:
  struct Kern;

  base::Aufgabe<void> LiesAsync(std::shared_ptr<terminal::Pseudokonsole> konsole);
  base::Aufgabe<void> WarteAufEndeAsync(std::shared_ptr<terminal::Pseudokonsole> konsole);
  static base::Aufgabe<void> EndeAsync(std::shared_ptr<Kern> kern,
                                       std::shared_ptr<terminal::Pseudokonsole> konsole,
                                       base::Aufgabe<void> lesen, std::weak_ptr<TerminalReiter> schwach,
                                       Ausfuehrer auf);

  std::string titel_;
  Ausfuehrer auf_;
  std::shared_ptr<Kern> kern_;
  ui::Ref<ui::TerminalView> ansicht_;
  ui::Ref<ui::TabItem> kopf_;
  std::vector<base::Abonnement> abos_;
  bool beendet_ = false;
  std::int32_t exitCode_ = 0;
  base::Aufgabe<void> leseAufgabe_ = base::Aufgabe<void>::Fertig();
  base::Aufgabe<void> endeAufgabe_ = base::Aufgabe<void>::Fertig();
};

class TerminalFenster : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "studio.terminal";

  TerminalFenster();
  void NachDemBau();

  // Legt einen Reiter an, wählt ihn und startet das Programm darin; zeigen muss der Aufrufer.
  std::shared_ptr<TerminalReiter> Neu(const std::string& titel, const std::string& programm,
                                      const std::vector<std::string>& argumente,
                                      const std::optional<std::string>& arbeitsordner,
                                      const std::map<std::string, std::string>& umgebung);
  // Fertig, wenn jeder Reiter sein Ende gezeigt hat; nie gestartete zählen sofort.
  base::Aufgabe<void> BeendeAlleAsync();
  // Sofort auf dem Thread des Dispatchers (oder ohne Dispatcher), sonst mit Vorrang Normal gepostet.
  void Auf(std::function<void()> aktion);
  // Gibt der Ansicht des Reiters die Tastatur, sobald sie in einem angeordneten Baum steht: sofort
  // oder nach einem der nächsten acht Bilder des gezeigten Fensters, sonst nie.
  static void Fokussiere(const TerminalReiter& reiter, ui::Window& fenster);

  const std::vector<std::shared_ptr<TerminalReiter>>& Reiter() const noexcept { return reiter_; }
  const ui::Ref<ui::TabControl>& Register() const noexcept { return register_; }

 private:
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  ui::Ref<ui::TabControl> register_;
  std::vector<std::shared_ptr<TerminalReiter>> reiter_;
};

}  // namespace velmor::studio::app
