#pragma once

// Die Oberfläche der Kerndienste: Erweiterungs-Host, Sprachdienste und Debugdienst erreichen das
// Fenster nur hierüber, von ihren Lesethreads, aus dem Pool und vom UI-Thread. Jeder Aufruf kommt
// auf den UI-Thread und geht dort an das Hauptfenster (IOberflaechenziel).
//
// Ohne Ergebnis (Auf): vom UI-Thread sofort, sonst dem Dispatcher mit Vorrang Normal gepostet; nimmt
// er nichts mehr an (beendet, Schlange voll), fällt der Aufruf still weg. Schreiben in die Ausgabe
// von fremden Threads geht nicht einzeln in die Schlange, sondern in einen Zulauf, der höchstens
// einmal je Bild und je Kanal ein Stück abgibt (Ausgabezulauf): ein Host, der Ausgabe flutet, hält
// den UI-Thread so nicht an. Jeder andere Aufruf gibt vorher ab, was vor ihm geschrieben wurde, so
// dass die Folge je Thread bleibt. Mit Ergebnis (AufAsync):
// vom UI-Thread beginnt die Arbeit sofort und ihre Aufgabe kommt unverändert zurück; sonst wird
// gepostet, die Arbeit auf dem UI-Thread erwartet und ihr Ausgang über eine Aufgabenquelle
// gemeldet, deren Fortsetzungen nie im Aufruf des UI-Threads laufen. Scheitert das Posten, kommt
// der Fehler aus dem Aufruf selbst. Ist das Ziel schon vergangen, fällt ein Aufruf ohne Ergebnis
// weg, und einer mit Ergebnis endet leer.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "studio/core/IStudioOberflaeche.h"

namespace velmor::ui {
class Dispatcher;
}

namespace velmor::studio::app {

class Ausgabezulauf;

// Was die Oberfläche auf dem UI-Thread ruft; das Hauptfenster erfüllt es.
class IOberflaechenziel {
 public:
  virtual ~IOberflaechenziel() = default;
  virtual void SchreibeAusgabe(const std::string& kanal, const std::string& text) = 0;
  virtual base::Aufgabe<std::optional<std::string>> MeldungAsync(protocol::MeldungsArt art, std::string text,
                                                                 std::vector<std::string> knoepfe) = 0;
  virtual void BaumNeuLaden(const std::string& ansicht, const std::optional<std::string>& knoten) = 0;
  virtual void SetzeStatus(const std::string& id, const std::string& text) = 0;
  virtual base::Aufgabe<std::optional<std::string>> OrdnerAsync(std::string titel) = 0;
  virtual base::Aufgabe<std::optional<std::string>> EingabeAsync(std::string frage, std::string vorgabe) = 0;
  // Öffnet einen Reiter im Terminalfenster; die Prozessnummer, oder nichts, wenn der Start misslang.
  virtual std::optional<std::int32_t> NeuerTerminalReiter(
      const std::string& titel, const std::string& programm, const std::vector<std::string>& argumente,
      const std::optional<std::string>& arbeitsordner,
      const std::map<std::string, std::string>& umgebung) = 0;
};

class Oberflaeche final : public core::IStudioOberflaeche {
 public:
  // Ohne Dispatcher läuft jeder Aufruf auf dem Thread des Aufrufers.
  Oberflaeche(std::weak_ptr<IOberflaechenziel> ziel, std::shared_ptr<ui::Dispatcher> dispatcher);
  ~Oberflaeche() override;

  void Schreibe(std::string kanal, std::string text) override;
  base::Aufgabe<std::optional<std::string>> ZeigeMeldungAsync(protocol::MeldungsArt art, std::string text,
                                                              std::vector<std::string> knoepfe) override;
  void BaumGeaendert(std::string ansicht, std::optional<std::string> knoten) override;
  void SetzeStatus(std::string id, std::string text) override;
  base::Aufgabe<std::optional<std::string>> WaehleOrdnerAsync(std::string titel) override;
  base::Aufgabe<std::optional<std::string>> FrageAsync(std::string frage, std::string vorgabe) override;
  base::Aufgabe<core::TerminalStart> StarteImTerminalAsync(std::string titel,
                                                           std::vector<std::string> argumente,
                                                           std::optional<std::string> arbeitsordner,
                                                           core::TerminalUmgebung umgebung) override;

  // Die beiden Wege auf den UI-Thread.
  void Auf(std::function<void()> aktion);
  template <class T>
  base::Aufgabe<T> AufAsync(std::function<base::Aufgabe<T>()> arbeit);

  bool AufUiThread() const noexcept;
  // Die Abgaben des Zulaufs der Ausgabe (je Kanal eine), für Tests.
  std::uint64_t Abgaben() const noexcept;
  const std::shared_ptr<ui::Dispatcher>& Dispatcher() const noexcept { return dispatcher_; }

 private:
  std::weak_ptr<IOberflaechenziel> ziel_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::shared_ptr<Ausgabezulauf> zulauf_;
};

}  // namespace velmor::studio::app
