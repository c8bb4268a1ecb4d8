#pragma once

// Sammelt, was fremde Threads in die Kanäle der Ausgabe schreiben, und gibt es auf dem UI-Thread
// gebündelt ab: höchstens einmal je Bild (kBildabstand nach dem ersten Schreiben seit der letzten
// Abgabe), je Kanal ein Text, die Kanäle in der Folge ihres ersten Schreibens seit der letzten
// Abgabe. Ein Host, der so schnell schreibt, wie er kann, kostet den UI-Thread so höchstens eine
// Abgabe je Bild, statt einer Arbeit je Meldung in der Schlange des Dispatchers.
//
// Was ein Kanal bis zur Abgabe sammelt, ist begrenzt: liegen hinter seinem ältesten Stück noch
// kBehalteBytes, fällt dieses weg. Das ändert nichts an dem, was der Kanal danach zeigt, denn er
// behält selbst nur die neuesten 0x100000 UTF-16-Einheiten, und so viele ergeben höchstens 3 MiB
// UTF-8 (ein Zeichen aus drei Bytes ist eine Einheit, eines aus vier sind zwei).
//
// Folge: jedes Schreiben und jede andere Arbeit, die der Besitzer auf den UI-Thread schickt, zieht
// eine Nummer; die Arbeit merkt ihre vor (Vormerke) und ruft, wenn sie läuft, zuerst Leere(nummer):
// das gibt ab, was vor ihr geschrieben wurde, und nichts, was danach kam. Keine Abgabe überholt eine
// vorgemerkte Arbeit, die noch wartet, auch die des Takts nicht: die Folge je Thread bleibt, auch
// gegen die übrigen Aufrufe. Ohne Dispatcher gibt Lege sofort ab.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmor::ui {
class Dispatcher;
}

namespace velmor::studio::app {

class Ausgabezulauf {
 public:
  static constexpr std::size_t kBehalteBytes = 3u << 20;
  // Ein Bild bei 60 Hz.
  static constexpr std::chrono::milliseconds kBildabstand{16};
  using Abgabe = std::function<void(const std::string& kanal, std::string text)>;

  // Die Abgabe läuft auf dem UI-Thread, nie unter einer Sperre.
  Ausgabezulauf(std::shared_ptr<ui::Dispatcher> dispatcher, Abgabe abgabe);
  Ausgabezulauf(const Ausgabezulauf&) = delete;
  Ausgabezulauf& operator=(const Ausgabezulauf&) = delete;
  // Was noch liegt, verfällt.
  ~Ausgabezulauf();

  // Von jedem Thread.
  void Lege(std::string kanal, std::string text);
  // Die Nummer einer Arbeit, die gleich gepostet wird; kam sie nicht in die Schlange, Vergiss.
  std::uint64_t Vormerke();
  void Vergiss(std::uint64_t nummer);
  // Nur auf dem UI-Thread, zu Beginn der vorgemerkten Arbeit: gibt ab, was vor ihr kam.
  void Leere(std::uint64_t nummer);
  // Nur auf dem UI-Thread: gibt ab, was vor jeder noch wartenden Arbeit kam.
  void Leere();

  // Wie oft abgegeben wurde (je Kanal einmal), und wie viele Bytes wegfielen; für Tests.
  std::uint64_t Abgaben() const noexcept;
  std::uint64_t Verworfen() const noexcept;

 private:
  struct Kern;
  std::shared_ptr<Kern> kern_;
};

}  // namespace velmor::studio::app
