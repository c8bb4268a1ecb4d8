#pragma once

// Eine Zeile eines Bildschirms oder des Rückblicks. Eine Zeile gehört immer genau einem Platz;
// Rollen verschiebt das Zeilenobjekt selbst, nie seinen Inhalt.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "terminal/Zelle.h"

namespace velmor::terminal {

class Zeile {
 public:
  // Kombinierende Zeichen je Spalte höchstens so viele UTF-16-Einheiten.
  static constexpr std::size_t kMaxZusatz = 32;

  using Zusatzkarte = std::map<int, std::string>;

  Zeile() = default;
  explicit Zeile(int breite) : Zellen(std::size_t(breite > 0 ? breite : 0)) {}
  Zeile(const Zeile& z);
  Zeile& operator=(const Zeile& z);
  Zeile(Zeile&&) noexcept = default;
  Zeile& operator=(Zeile&&) noexcept = default;

  std::vector<Zelle> Zellen;
  // Kombinierende Zeichen zur Zelle einer Spalte, UTF-8; fehlt, bis es gebraucht wird.
  std::unique_ptr<Zusatzkarte> Zusaetze;
  // Der Text läuft in der nächsten Zeile weiter, weil der automatische Umbruch dorthin ging.
  bool Umgebrochen = false;
  // 0 normal, 1 doppelt breit, 2 obere und 3 untere Hälfte doppelter Höhe.
  std::uint8_t Groesse = 0;

  int Breite() const noexcept { return int(Zellen.size()); }

  // Neue Breite: die ersten min(alt, neu) Zellen bleiben, neue Zellen sind leer mit Vorgabefarben,
  // Zusätze abgeschnittener Spalten fallen weg.
  void SetzeBreite(int breite);

  // Leert die Zellen [von, bis) mit dem Hintergrund und entfernt ihre Zusätze; von wird auf
  // 0..Breite, bis auf von..Breite geklemmt. Selektiv bleiben geschützte Zellen samt Zusatz stehen.
  void Loesche(int von, int bis, Farbe hintergrund, bool selektiv = false);

  // Der Zusatz einer Spalte, leer ohne einen.
  std::string_view Zusatz(int spalte) const noexcept;
  // Hängt den Codepunkt an den Zusatz der Spalte, höchstens bis kMaxZusatz Einheiten.
  void HaengeZusatzAn(int spalte, char32_t cp);
  void EntferneZusatz(int spalte) noexcept {
    if (Zusaetze)
      Zusaetze->erase(spalte);
  }

  bool operator==(const Zeile& z) const;
};

}  // namespace velmor::terminal
