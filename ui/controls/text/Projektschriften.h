#pragma once

// Schriften, die im Programm selbst liegen: Ressourcenmodule (Teile des Programms mit benannten
// eingebetteten Ressourcen) tragen jede Ressource, deren Name mit "VelmorUI.Schrift/" beginnt, in
// die Standardschriftbibliothek ein. Kein Pfad wird je gelesen; ein Modul meldet sich mit Melde an.
//
// Grenzen: höchstens 256 Schriften je Modul und 64 MB je Schrift, auch wenn ein Strom seine Länge
// nicht kennt. Probleme werden Schriftmeldungen der Bibliothek, nie Fehler; ihre Texte sind
// deutsch, auch wenn ein Strom mit einem Systemfehler scheitert.
//
// Nebenläufigkeit: eine Sperre schützt die Liste der Module und die verbundene Bibliothek. Verbinde
// und Melde einigen sich unter ihr, wer ein Modul lädt, so dass keines doppelt geladen oder
// vergessen wird; geladen wird ausserhalb der Sperre.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Schriftbibliothek.h"

namespace velmor::ui {

// Die bevorzugten Monoschriften in ihrer Reihenfolge, für Code und Terminal.
inline constexpr const char* kMonoschriften[] = {"Cascadia Mono",  "Consolas",        "SF Mono",
                                                 "Menlo",          "JetBrains Mono",  "DejaVu Sans Mono",
                                                 "Noto Sans Mono", "Liberation Mono", "Courier New"};

// Ein lesbarer Strom einer Ressource. Fehler als base::EaFehler oder base::NichtUnterstuetztFehler.
class IRessourcenStrom {
 public:
  virtual ~IRessourcenStrom() = default;
  // Die Länge in Bytes, wenn der Strom sie kennt.
  virtual std::optional<std::int64_t> Laenge() const = 0;
  // Höchstens ziel.size() Bytes; 0 heisst Ende.
  virtual std::size_t Lies(std::span<std::uint8_t> ziel) = 0;
  virtual void Schliesse() = 0;
};

// Ein Teil des Programms mit eingebetteten Ressourcen.
class IRessourcenModul {
 public:
  virtual ~IRessourcenModul() = default;
  // Der volle Name des Moduls; leer, wenn es keinen hat.
  virtual std::string VollerName() const = 0;
  virtual std::vector<std::string> RessourcenNamen() const = 0;
  // Der Strom der Ressource, oder nichts, wenn es sie nicht gibt.
  virtual std::unique_ptr<IRessourcenStrom> Oeffne(std::string_view name) = 0;
};

class Projektschriften {
 public:
  static constexpr std::string_view kPraefix = "VelmorUI.Schrift/";
  static constexpr int kMaxSchriften = 256;
  static constexpr std::int64_t kMaxBytes = 67108864;
  static constexpr std::size_t kStueck = 81920;

  Projektschriften() = delete;

  // Verbindet die Bibliothek und lädt die Schriften aller angemeldeten Module in sie, in der
  // Reihenfolge der Anmeldung. ArgumentNullFehler "bibliothek".
  static void Verbinde(const std::shared_ptr<text::Schriftbibliothek>& bibliothek);
  // Meldet ein Modul an; ist schon eine Bibliothek verbunden, lädt es sofort in sie. false, wenn
  // das Modul schon angemeldet war. ArgumentNullFehler "assembly".
  static bool Melde(std::shared_ptr<IRessourcenModul> modul);
  // Die Zahl der Ressourcen, aus denen mindestens eine Schrift angemeldet wurde.
  // ArgumentNullFehler "assembly" und "bibliothek".
  static int LadeIn(IRessourcenModul* modul, text::Schriftbibliothek* bibliothek);
  // Die Bytes einer Ressource mit der Grössengrenze, oder nichts mit einer Meldung.
  static std::optional<std::vector<std::uint8_t>> Lies(IRessourcenModul& modul, std::string_view name,
                                                       text::Schriftbibliothek& bibliothek);

  // Für Tests: die Zahl der angemeldeten Module.
  static std::size_t AnzahlModule();

 private:
  struct Zustand {
    std::mutex sperre;
    std::vector<std::shared_ptr<IRessourcenModul>> module;
    std::shared_ptr<text::Schriftbibliothek> bibliothek;
  };
  static Zustand& Z();
};

}  // namespace velmor::ui
