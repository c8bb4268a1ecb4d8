#pragma once

// Die Leinwand, auf der eine Zeichnung (IDrawable) für eine Zeichenansicht malt: ein dünner Aufsatz
// auf dem Zeichenkontext des laufenden Bilds, je Bild neu angelegt. Sie hält einen Zustand
// (Pinsel, Strichbreite, Schriftgrösse, Deckkraft, welche Arten gezeichnet werden) mit einem
// Stapel gespeicherter Zustände, und sie zählt jedes Push, das sie auf dem Kontext macht
// (Transformationen, Beschneidungen): Wiederherstellen nimmt die seit dem Speichern zurück, die
// Ansicht nach Zeichne alle übrigen, auch wenn die Zeichnung wirft. So bleibt der Kontext
// ausgeglichen, was die Zeichnung auch tut.
//
// Anfangswerte: Strichbreite 1, Schriftgrösse 12, Deckkraft 1, Deckung 255 (die Deckkraft als
// Byte, beide wirken zusammen), und fünf Schalter 0xFF (Flächen, Umrisse, Linien, Texte, Bilder
// werden gezeichnet; 0 lässt die Art aus). Pinsel für Fläche, Strich und Text sind anfangs
// schwarz. Nichts wird je Zeichnung angelegt: der Stift entsteht neu nur nach einem neuen
// Strichpinsel oder einer neuen Strichbreite; Text geht durch den Textsatz und legt sein Layout an.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/Matrix.h"
#include "graphics/Pen.h"
#include "graphics/Rect.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::graphics {
class DrawingContext;
}

namespace velmor::ui {

class FrameworkElement;

class Zeichenleinwand {
 public:
  static constexpr std::size_t kMaxGespeichert = 1024;
  static constexpr std::uint8_t kAn = 0xFF;

  struct Zustand {
    double Strichbreite = 1.0;
    double Schriftgroesse = 12.0;
    double Deckkraft = 1.0;
    std::int32_t Deckung = 255;
    std::uint8_t Flaechen = kAn;
    std::uint8_t Umrisse = kAn;
    std::uint8_t Linien = kAn;
    std::uint8_t Texte = kAn;
    std::uint8_t Bilder = kAn;
    PinselRef Fuellung;
    PinselRef Strich;
    PinselRef Textfarbe;
  };

  // element gibt Schrift und Schriftbibliothek der Texte; beide müssen die Leinwand überleben.
  Zeichenleinwand(const FrameworkElement& element, graphics::DrawingContext& kontext);
  Zeichenleinwand(const Zeichenleinwand&) = delete;
  Zeichenleinwand& operator=(const Zeichenleinwand&) = delete;

  const Zustand& Aktuell() const noexcept { return zustand_; }
  // Wie viele Pushes der Leinwand auf dem Kontext offen sind.
  std::int32_t Pushes() const noexcept { return pushes_; }
  std::size_t Gespeichert() const noexcept { return stapel_.size(); }

  // Legt den Zustand ab; mehr als 1024 gespeicherte Zustände: UngueltigeOperationFehler.
  void Speichere();
  // Holt den zuletzt gespeicherten Zustand zurück und nimmt die Pushes seitdem zurück; false,
  // wenn nichts gespeichert ist.
  bool StelleWiederHer();
  // Nimmt jeden offenen Push zurück und leert den Stapel (die Ansicht nach Zeichne).
  void Abwickeln() noexcept;

  // Transformationen und Beschneidungen gelten bis zum Wiederherstellen oder bis zum Ende.
  void Verschiebe(double dx, double dy);
  void Skaliere(double sx, double sy);
  void Drehe(double grad);
  void Transformiere(const graphics::Matrix& matrix);
  void Beschneide(const graphics::Rect& rechteck);

  // Keiner lässt die Art aus. Strichbreite endlich und nicht negativ, Schriftgrösse endlich und
  // über 0 (bis 1e6), Deckkraft eine Zahl (auf 0 bis 1 begrenzt), Deckung 0 bis 255; sonst ein
  // ArgumentFehler mit deutscher Meldung.
  void SetzeFuellung(PinselRef pinsel);
  void SetzeStrich(PinselRef pinsel);
  void SetzeTextfarbe(PinselRef pinsel);
  void SetzeStrichbreite(double breite);
  void SetzeSchriftgroesse(double groesse);
  void SetzeDeckkraft(double deckkraft);
  void SetzeDeckung(std::int32_t deckung);
  // Welche Arten gezeichnet werden.
  void SetzeArten(bool flaechen, bool umrisse, bool linien, bool texte, bool bilder);

  void FuelleRechteck(double x, double y, double breite, double hoehe);
  void ZeichneRechteck(double x, double y, double breite, double hoehe);
  void FuelleRundesRechteck(double x, double y, double breite, double hoehe, double radius);
  void ZeichneRundesRechteck(double x, double y, double breite, double hoehe, double radius);
  // Die Ellipse im Rechteck.
  void FuelleEllipse(double x, double y, double breite, double hoehe);
  void ZeichneEllipse(double x, double y, double breite, double hoehe);
  void ZeichneLinie(double x1, double y1, double x2, double y2);
  void FuellePfad(const GeometrieRef& pfad);
  void ZeichnePfad(const GeometrieRef& pfad);
  // Eine Zeile Text, die obere linke Ecke bei (x, y), in der Schrift des Elements und der
  // Schriftgrösse des Zustands; ohne Schrift nichts.
  void ZeichneText(std::string_view text, double x, double y);
  void ZeichneBild(const BildRef& bild, const graphics::Rect& rechteck);

 private:
  // Die wirksame Deckkraft; Zeichnungen darunter gehen in eine Deckkraftebene.
  double Wirksam() const noexcept;
  template <class F>
  void Mit(std::uint8_t art, F&& zeichne);
  const std::shared_ptr<graphics::Pen>& Stift();
  void Pushe();

  const FrameworkElement& element_;
  graphics::DrawingContext& kontext_;
  Zustand zustand_;
  struct Ablage {
    Zustand zustand;
    std::int32_t pushes;
  };
  std::vector<Ablage> stapel_;
  std::int32_t pushes_ = 0;
  std::shared_ptr<graphics::Pen> stift_;
};

}  // namespace velmor::ui
