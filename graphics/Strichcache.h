#pragma once

// Die gemerkte Flächendeckung gezogener Striche: was der Rasterisierer für einen Strich Zeile für
// Zeile meldet (Läufe gleicher Deckung und berührte Zellen, über den ganzen Rahmen des Umrisses),
// damit ein Strich, der Bild für Bild mit derselben Geometrie, demselben Stift und derselben Matrix
// wiederkommt (die Bahn eines Fortschrittsrings, Rahmen, Trennlinien), weder abgeflacht noch
// umrissen noch summiert werden muss. Der Schlüssel sind die Werte selbst, Bit für Bit: Verben und
// Punkte der Geometrie, alles am Stift ausser dem Pinsel, die Matrix. Damit ist das Ergebnis genau
// das neu gerechnete: die Deckung hängt nur vom Umriss in Gerätepixeln und seinem Rahmen ab, und der
// Umriss nur von diesen Werten.
//
// Aufgenommen wird ein Strich erst, wenn er ein zweites Mal kommt (eine kleine Tafel merkt sich die
// Prüfsummen zuletzt gesehener), so dass Striche, die sich jedes Bild ändern (ein drehender Bogen),
// nichts kosten als die Prüfsumme. Die Einträge liegen in Sätzen zu vier Wegen, je Satz wird der am
// längsten unbenutzte ersetzt; ein ersetzter Eintrag behält seine Felder, so dass ein eingeschwungenes
// Bild nichts anlegt. Ein Rasterisierer legt den Speicher erst an, wenn er aufnimmt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "graphics/PixelFlaeche.h"

namespace velmor::graphics {

class Strichcache {
 public:
  static constexpr std::size_t kSaetze = 128;
  static constexpr std::size_t kWege = 4;
  static constexpr std::size_t kGesehen = 1024;
  // Grössere Umrisse werden nicht gemerkt: ihre Läufe kosten mehr Speicher, als ihr Neurechnen Zeit.
  static constexpr std::int64_t kMaxRahmenpixel = 65536;
  // Platz, den jeder Eintrag mindestens behält: genug für die Striche kleiner Steuerelemente.
  static constexpr std::size_t kMindestStuecke = 512;
  static constexpr std::size_t kMindestZeilen = 64;
  // Über diesem Bytebudget aller Läufe wird der ganze Speicher geleert.
  static constexpr std::size_t kBudget = 8388608;

  // Ein Stück einer Zeile ab x (im Rahmen): laenge > 0 ein Lauf, 0 eine berührte Zelle.
  struct Stueck {
    std::int32_t x = 0;
    std::int32_t laenge = 0;
    float deckung = 0;
  };

  struct Eintrag {
    std::uint64_t pruefsumme = 0;
    std::uint64_t benutzt = 0;  // 0: frei
    // Der Schlüssel.
    std::array<double, 6> matrix{};
    std::array<double, 3> stift{};  // Dicke, Gehrungsgrenze, Versatz des Musters
    PenLineCap ende = PenLineCap::Flat;
    PenLineJoin ecke = PenLineJoin::Miter;
    std::vector<double> muster;
    std::vector<PathVerb> verben;
    std::vector<Point> punkte;
    // Der Wert: die Grenzen des Umrisses, der Rahmen, über den er gerechnet wurde, und je Zeile des
    // Rahmens ihre Stücke (zeilen[z] bis zeilen[z + 1]).
    PixelRechteck grenzen, rahmen;
    std::vector<std::uint32_t> zeilen;
    std::vector<Stueck> stuecke;
  };

  static std::uint64_t Pruefsumme(const PathGeometry& geometrie, const Pen& stift,
                                  const Matrix& matrix) noexcept;

  // Der Eintrag genau dieses Strichs, sonst nullptr.
  const Eintrag* Finde(const PathGeometry& geometrie, const Pen& stift, const Matrix& matrix,
                       std::uint64_t pruefsumme) noexcept;
  // Ob der Strich mit dieser Prüfsumme zuletzt schon einmal kam; merkt ihn sonst.
  bool ZweitesMal(std::uint64_t pruefsumme) noexcept;
  // Ein Eintrag mit diesem Schlüssel und leerem Wert, an Stelle des am längsten unbenutzten seines
  // Satzes (oder eines gleichen Schlüssels).
  Eintrag& Neu(const PathGeometry& geometrie, const Pen& stift, const Matrix& matrix,
               std::uint64_t pruefsumme);
  // Nach dem Füllen eines neuen Eintrags: hält das Budget ein.
  void Fertig(Eintrag& e);
  // Gibt einen neuen Eintrag wieder frei, dessen Wert nicht entstand.
  void Verwirf(Eintrag& e) noexcept;

  std::size_t Eintraege() const noexcept;
  std::size_t Bytes() const noexcept { return bytes_; }
  // Wie oft Finde einen Eintrag fand.
  std::uint64_t Treffer() const noexcept { return treffer_; }

 private:
  static std::size_t Groesse(const Eintrag& e) noexcept;
  static bool Gleich(const Eintrag& e, const PathGeometry& geometrie, const Pen& stift,
                     const Matrix& matrix) noexcept;

  std::array<std::array<Eintrag, kWege>, kSaetze> saetze_;
  std::array<std::uint64_t, kGesehen> gesehen_{};
  std::uint64_t uhr_ = 0;
  std::size_t bytes_ = 0;
  std::uint64_t treffer_ = 0;
};

}  // namespace velmor::graphics
