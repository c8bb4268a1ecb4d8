#pragma once

// Was beide Gegenstellen (JSON-RPC und DAP) gleich tun: auf ihrem Lesethread Nachrichten lesen,
// bis der Strom endet oder die Verbindung als getrennt gilt (Rahmenfehler und Fehler beim
// Verarbeiten einer Nachricht werden protokolliert, das Lesen geht weiter, ausser ein strenger
// Leser meldet einen Rahmenfehler); den Lesethread einmal
// starten und am Ende abwarten; beim Verwerfen den Eingang schliessen und den Ausgang nach dem
// Leeren des Schreibers; Abbruch-Token fremder Behandler auf dem Ausführer auslösen.

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "base/IAusfuehrer.h"
#include "base/IBytestrom.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/Schreibfaden.h"

namespace velmor::protocols {

using Protokoll = std::function<void(std::string_view zeile)>;

// Schreibt "<präfix><text>" ins Protokoll, falls es eines gibt; Fehler des Protokolls werden
// verschluckt, es ist Zuschauer, nicht Teil des Gesprächs.
void Protokolliere(const Protokoll& protokoll, std::string_view praefix, std::string_view text) noexcept;

// Liest streng (NachrichtenLeser::SetzeStreng), endet schon der erste Rahmenfehler die Schleife;
// er kommt dann zurück, sonst nichts.
std::optional<std::string> Leseschleife(NachrichtenLeser& leser, const std::atomic<bool>& getrennt,
                                        const std::function<void(std::string_view inhalt)>& verarbeite,
                                        const std::function<void(std::string_view zeile)>& protokolliere,
                                        std::string (*fehlerart)(const std::exception&));

// Der Lesethread einer Gegenstelle: startet nur beim ersten Aufruf von Starte und wird am Ende
// abgewartet; fällt der letzte Verweis auf die Gegenstelle auf dem Lesethread selbst, läuft er
// stattdessen frei aus (sein Kern hält sich selbst am Leben).
class Lesefaden {
 public:
  Lesefaden() = default;
  Lesefaden(const Lesefaden&) = delete;
  Lesefaden& operator=(const Lesefaden&) = delete;
  ~Lesefaden();

  void Starte(std::function<void()> lesen);

 private:
  std::atomic<bool> gestartet_{false};
  std::jthread faden_;
};

// So lange wartet das Verwerfen einer Gegenstelle höchstens auf ihren Schreibthread.
inline constexpr std::chrono::milliseconds kAbbauFrist{500};

// Schliesst den Eingang gleich (das weckt den Lesethread) und den Ausgang, sobald der Schreiber
// geschrieben hat, was vor der Trennung gesendet wurde; Fehler beim Schliessen zählen nicht. Ist
// der Ausgang derselbe Strom wie der Eingang, endet er mit diesem. Wartet dann bis kAbbauFrist, bis
// der Schreibthread geendet hat (so bleibt von kurzlebigen Gegenstellen kein Thread zurück); liest
// die Gegenseite bis dahin nicht, schreibt er danach weiter und schliesst den Ausgang selbst.
void SchliesseNachTrennung(base::IBytestrom& ein, Schreibfaden& schreiber) noexcept;

// Nimmt den Eintrag eines Schlüssels unter der Sperre aus der Tafel, falls es ihn gibt: wer ihn
// bekommt, schließt die Anfrage ab, und nur einer bekommt ihn.
template <class Tafel>
std::optional<typename Tafel::mapped_type> NimmAus(std::mutex& sperre, Tafel& tafel,
                                                   const typename Tafel::key_type& schluessel) {
  std::lock_guard halter(sperre);
  auto it = tafel.find(schluessel);
  if (it == tafel.end())
    return std::nullopt;
  std::optional<typename Tafel::mapped_type> eintrag(std::move(it->second));
  tafel.erase(it);
  return eintrag;
}

// Rückrufe auf dem Token eines Behandlers sind fremder Code: sie laufen auf dem Ausführer, nicht auf
// dem Lesethread, der sonst hinter ihnen stünde. Nimmt der Ausführer nichts mehr an, hier.
void LoeseAufAus(base::IAusfuehrer& ausfuehrer, std::stop_source quelle) noexcept;

}  // namespace velmor::protocols
