#pragma once

// Startet ein Programm, meist die Shell des Benutzers, auf einer neuen Pseudokonsole: als Führer
// einer eigenen POSIX-Sitzung mit der Slave-Seite als steuerndem Terminal und als Standardkanälen.
// Die Master-Seite gibt es als zwei Ströme; das Ende meldet ein Wartethread als Aufgabe.
//
// Schreiben blockiert den Aufrufer nie: Eingabe() reiht die Bytes bei einem Schreibthread je
// Pseudokonsole ein, der mit poll und Teilschreiben schreibt. So hält ein Programm, das seine
// Eingabe nicht liest, weder die Leseschleife (deren Antworten an das Programm nur eingereiht
// werden) noch die Oberfläche an. Die Schlange ist begrenzt; was darüber hinausginge, scheitert
// ganz mit einem deutschen Ein-/Ausgabefehler.
//
// Der Deskriptor wird erst geschlossen, wenn Verwerfen und jeder laufende Lese- und Schreibzugriff
// vorbei sind; nach dem Verwerfen melden die Ströme Ende des Stroms und lehnen Schreiben ab. So
// trifft kein später Zugriff eine Datei, die dieselbe Nummer wiederbekommen hat.
//
// Das Ende erfährt der Wartethread über einen pidfd ohne den Führer abzuholen (waitid mit
// WNOWAIT); seine Nummer bleibt belegt, bis das Verwerfen die Sitzung beendet und ihn abholt, so
// dass kein Signal einen fremden Prozess mit wiederverwendeter Nummer trifft.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "base/IBytestrom.h"

namespace velmor::terminal {

class Pseudokonsole {
 public:
  static constexpr int kMaxSpalten = 2000, kMaxZeilen = 1000;
  // So viele Bytes dürfen auf das Schreiben warten (ein großes Einfügen samt Antworten).
  static constexpr std::size_t kMaxWartend = 64u << 20;
  // Zwischen SIGHUP an die Sitzung und SIGKILL an den Rest.
  static constexpr std::chrono::milliseconds kGnadenfrist{700};
  static constexpr std::chrono::milliseconds kVerwerfenFrist{2000};

  struct Kern;

  // Ein Strom über der Master-Seite in einer Richtung. Lesen blockiert bis Daten da sind; 0 heißt
  // Ende des Stroms (das Programm und alle, die die Slave-Seite hielten, sind fort, oder die
  // Pseudokonsole ist verworfen). Schreiben reiht ein und kehrt sofort zurück.
  class FdStrom final : public base::IBytestrom {
   public:
    FdStrom(std::shared_ptr<Kern> kern, bool lesbar) : kern_(std::move(kern)), lesbar_(lesbar) {}
    std::size_t Lies(std::span<std::byte> ziel) override;
    void Schreibe(std::span<const std::byte> daten) override;
    void Schreibe(std::string_view text) {
      Schreibe(std::span(reinterpret_cast<const std::byte*>(text.data()), text.size()));
    }
    void Leere() override {}
    // Schließt nichts: der Deskriptor gehört der Pseudokonsole.
    void Schliesse() override {}
    bool IstLesbar() const noexcept { return lesbar_; }

   private:
    std::shared_ptr<Kern> kern_;
    bool lesbar_;
  };

  struct Befehl {
    std::string Programm;
    std::vector<std::string> Argumente;
  };

  // SHELL, wenn gesetzt, nicht leer und eine vorhandene Datei; sonst "/bin/sh". Ohne Argumente,
  // also keine Login-Shell.
  static Befehl StandardShell();

  // Startet das Programm (auf dem Suchpfad oder als Pfad). ArgumentFehler für ein leeres Programm,
  // EaFehler „Arbeitsordner nicht gefunden: …“, „Programm nicht gefunden: …“ und die Fehler der
  // Systemaufrufe mit ihrer Nummer.
  static std::unique_ptr<Pseudokonsole> Starte(std::string_view programm,
                                               const std::vector<std::string>& argumente = {},
                                               const std::optional<std::string>& arbeitsordner = std::nullopt,
                                               const std::map<std::string, std::string>& umgebung = {},
                                               int spalten = 80, int zeilen = 24);

  // Die Umgebung des Kindes: die eigene, TERM=xterm-256color falls keine da ist, dann die
  // Zusätze; nach Namen geordnet, als "name=wert".
  static std::vector<std::string> Umgebung(const std::map<std::string, std::string>& zusaetze);

  // Die lebenden Prozesse der Sitzung (Zombies nicht), aus /proc.
  static std::vector<pid_t> Prozesse(pid_t sitzung);

  Pseudokonsole(const Pseudokonsole&) = delete;
  Pseudokonsole& operator=(const Pseudokonsole&) = delete;
  // Verwirft, falls das noch nicht geschah.
  ~Pseudokonsole();

  pid_t ProzessId() const noexcept { return pid_; }
  int Spalten() const noexcept { return spalten_.load(); }
  int Zeilen() const noexcept { return zeilen_.load(); }
  FdStrom& Ausgabe() noexcept { return *ausgabe_; }
  FdStrom& Eingabe() noexcept { return *eingabe_; }
  // Mit dem Exitcode: 128 + Signal nach einem Signal, -1 wenn nicht gewartet werden konnte.
  base::Aufgabe<int> Ende() const { return ende_.Aufgabe(); }

  void SetzeGroesse(int spalten, int zeilen);
  // SIGHUP an die ganze Sitzung, nach der Gnadenfrist SIGKILL an den Rest. Nach dem Verwerfen
  // ohne Wirkung.
  void Beende();
  // Beendet das Programm, falls es läuft (höchstens etwa zwei Sekunden), holt es ab und gibt den
  // Deskriptor frei. Das Warten geschieht auf dem Standardpool, nie beim Aufrufer (der UI-Thread
  // schliesst Terminalreiter); die Aufgabe endet, wenn das Programm fort ist. Zweimal verworfen ist
  // einmal verworfen: jeder Aufruf bekommt dieselbe Aufgabe. Der Destruktor wartet sie ab.
  base::Aufgabe<void> DisposeAsync();

 private:
  struct Schluessel {};

 public:
  Pseudokonsole(Schluessel, int spalten, int zeilen);

 private:
  void StarteUnix(const std::string& programm, const std::vector<std::string>& argumente,
                  const std::optional<std::string>& arbeitsordner, const std::vector<std::string>& umgebung);
  void GroesseUnix();
  void Warte();
  void Verwirf();
  bool SitzungLeer() const;
  void Signalisiere(int signal) const;

  pid_t pid_ = 0;
  int pidfd_ = -1;
  std::atomic<int> spalten_, zeilen_;
  std::shared_ptr<Kern> kern_;
  std::unique_ptr<FdStrom> ausgabe_, eingabe_;
  base::AufgabenQuelle<int> ende_;
  std::thread warter_, schreiber_;
  std::atomic<bool> verworfen_{false};
  std::mutex verwerfenSperre_;
  std::optional<base::Aufgabe<void>> verwerfen_;  // unter verwerfenSperre_, gesetzt von DisposeAsync
  std::atomic<bool> abgeholt_{false};
};

}  // namespace velmor::terminal
