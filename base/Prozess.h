#pragma once

// Kindprozesse ohne Shell: Programm und Argumente gehen einzeln an exec, die Standardkanäle als
// Rohre, deren Enden im Elternprozess close-on-exec sind, so dass kein anderes Kind sie erbt.
//
// Jedes Kind führt seine eigene Prozessgruppe an. Beenden trifft immer die ganze Gruppe, also
// auch Enkel, die ein Skript im Hintergrund gestartet hat und die sonst die Rohre offen hielten.
// Nachkommen, die sich mit setsid oder setpgid eine eigene Gruppe geben, erreicht es nicht.
// Ein Start, der nicht gelingt (Programm fehlt, Arbeitsordner fehlt, keine Ausführungsrechte),
// wirft einen EaFehler, statt ein Kind mit Code 127 enden zu lassen.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Dateideskriptor.h"
#include "base/Datenstrom.h"

namespace velmor::base {

// Wohin ein Standardkanal des Kindes führt.
enum class Umleitung {
  Rohr,       // ein Rohr zum Elternprozess, als Datenstrom am Prozess
  Erben,      // der Kanal des Elternprozesses
  Verwerfen,  // /dev/null
};

struct ProzessStart {
  // Ohne Schrägstrich auf dem Suchpfad gesucht, und zwar dem PATH, den das Kind bekommt; mit
  // Schrägstrich ein Pfad, relativ zum Arbeitsordner des Kindes.
  std::string Programm{};
  std::vector<std::string> Argumente{};  // ohne argv[0]; das ist Programm, wie angegeben
  // Ergänzt oder überschreibt die geerbte Umgebung; ein Eintrag ohne Wert entfernt die Variable.
  std::vector<std::pair<std::string, std::optional<std::string>>> Umgebung{};
  std::optional<std::string> Arbeitsordner{};  // ohne: der des Elternprozesses
  Umleitung Eingabe = Umleitung::Rohr;
  Umleitung Ausgabe = Umleitung::Rohr;
  Umleitung Fehlerausgabe = Umleitung::Rohr;
};

struct ProzessEnde {
  int Code = 0;    // Exitstatus; nach einem Signal 128 + Signalnummer, wie Shells es melden
  int Signal = 0;  // 0, wenn das Kind selbst geendet hat
  bool DurchSignal() const noexcept { return Signal != 0; }
  bool operator==(const ProzessEnde&) const = default;
};

class Prozess {
 public:
  using Frist = std::chrono::steady_clock::time_point;

  // Startet das Kind; EaFehler „Das Programm „x“ konnte nicht gestartet werden: …“, wenn das
  // System es nicht ausführen kann, ArgumentFehler für unbrauchbare Angaben.
  static std::unique_ptr<Prozess> Starte(const ProzessStart& start);

 private:
  struct Schluessel {
    explicit Schluessel() = default;
  };

 public:
  explicit Prozess(Schluessel) {}

  Prozess(const Prozess&) = delete;
  Prozess& operator=(const Prozess&) = delete;
  // Tötet die Gruppe und holt das Kind ab, wenn es noch läuft (außer nach Loese).
  ~Prozess();

  pid_t Pid() const noexcept { return pid_; }
  const std::string& Programm() const noexcept { return programm_; }

  // Die Rohre der mit Umleitung::Rohr gestarteten Kanäle; sonst UngueltigeOperationFehler.
  // Geteilt, damit Lesethreads den Strom über das Ende des Prozessobjekts hinaus halten können.
  std::shared_ptr<Datenstrom> Eingabe() const;
  std::shared_ptr<Datenstrom> Ausgabe() const;
  std::shared_ptr<Datenstrom> Fehlerausgabe() const;

  // SIGTERM an die Gruppe; mit Gnadenfrist wird auf das Kind gewartet und danach die Gruppe mit
  // SIGKILL beendet, damit auch Enkel, die SIGTERM überleben, nicht zurückbleiben.
  void BeendeGruppe(std::optional<std::chrono::milliseconds> gnadenfrist = std::nullopt);
  // SIGKILL an die Gruppe. Eine schon leere Gruppe ist kein Fehler.
  void ToeteGruppe();

  // Wartet auf das Ende des Kindes und holt es ab; beliebig oft und aus mehreren Threads.
  ProzessEnde Warte();
  // Wie Warte, aber nichts, wenn das Kind zur Frist noch läuft.
  std::optional<ProzessEnde> Warte(Frist frist);
  // Ohne zu warten: das Ende, falls das Kind schon geendet hat.
  std::optional<ProzessEnde> Ende();
  std::optional<int> Exitcode();

  // Gibt das Kind frei: der Abbau beendet es dann nicht, sondern überlässt das Abholen einem
  // Hintergrundthread.
  void Loese() noexcept;

 private:
  // Holt das Kind ab, falls es schon geendet hat; unter sperre_.
  std::optional<ProzessEnde> HoleAbGesperrt();
  void SignalisiereGruppe(int signal);

  pid_t pid_ = -1;
  std::string programm_;
  Dateideskriptor pidfd_;  // leer, wenn der Kern pidfd_open nicht kennt
  std::shared_ptr<Datenstrom> eingabe_, ausgabe_, fehlerausgabe_;

  std::mutex sperre_;  // schützt ende_ und geloest_
  std::optional<ProzessEnde> ende_;
  bool geloest_ = false;
};

}  // namespace velmor::base
