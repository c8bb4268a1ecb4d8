#pragma once

// Gesten aus rohen Zeigerereignissen: Tippen, Doppeltippen, Wischen und Manipulationen (Schieben,
// Zoomen mit zwei Fingern, Drehen, mit Trägheit). Je Fensterwurzel beobachtet ein Verfolger jedes
// Zeigerereignis über Klassenhandler (auch behandelte), so dass kein Element mitwirken muss;
// Elemente nehmen über ihren ManipulationMode an Manipulationen teil.
//
// Zustände einer Manipulation: keine (kein Ziel) → wartend (Kandidat beim Druck) → begonnen (nach
// dem Anspruchstest und dem Fang; ManipulationStarted) → träge (nach schnellem Loslassen eines
// Fingers; läuft auf dem Bildtakt) → keine über den Abschluss. Nach jedem Auslösen prüft der
// Verfolger, ob ein Handler das Ziel gewechselt hat (eine Generation je Manipulation), und hört dann
// still auf.
//
// Zuteilung: 16 feste Kontaktplätze, Argumente auf dem Stapel; eine laufende Manipulation legt je
// Bewegung nichts an.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "graphics/Rect.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/ManipulationModes.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

class EingabeVerwaltung;
class PointerEventArgs;

class Gesten {
 public:
  static const Typ& KlassenTyp();

  static constexpr std::int32_t kKontakte = 16;
  static constexpr double kAnspruch = 8;           // Einheiten bis zum Beginn
  static constexpr double kTippWeg2 = 64;          // höchstens 8 Einheiten bewegt
  static constexpr std::int64_t kTippDauer = 500;  // ms eines Fingers, ab denen es kein Tippen ist
  static constexpr std::int64_t kDoppelFrist = 500;
  static constexpr double kDoppelWeg2 = 256;
  static constexpr double kWischGeschwindigkeit2 = 250000;  // (500 Einheiten/s)²
  static constexpr std::int64_t kFrischeProbe = 100;        // ms, die eine Geschwindigkeit gilt
  static constexpr std::int32_t kLeereTakte = 16;

  struct Kontakt {
    Schwach<UIElement> Element;
    std::int64_t StartZeit = 0;
    std::int64_t LetzteZeit = 0;
    double MaxWeg2 = 0;
    std::uint32_t Id = 0;
    bool Aktiv = false;
    ::velmor::ui::ZeigerArt ZeigerArt = ZeigerArt::Maus;
    bool Manipuliert = false;
    double StartX = 0, StartY = 0;
    double X = 0, Y = 0;
    double VX = 0, VY = 0;
  };

  // Die Fragen an die Rollansicht, die über dieser Bibliothek liegt; sie setzt sie beim Start.
  struct Rollhaken {
    // Das Element (der Fang des Zeigers) ist eine Rollansicht, die schon mit diesem Finger schiebt.
    std::function<bool(UIElement& element, std::uint32_t zeiger)> SchiebtFinger;
    // Das Element ist eine Rollansicht, die mit dieser Bewegung schiebt oder sie übernimmt.
    std::function<bool(UIElement& element, const PointerEventArgs& e)> SchiebtOderFaengt;
  };
  static Rollhaken& RollHaken();

  class Verfolgung;

  static inline const VelmorProperty<Ref<VelmorObject>>* GestenverfolgungProperty;

  Gesten() = delete;

  // Der Verfolger der Wurzel; entsteht beim ersten Aufruf.
  static Verfolgung& Hole(UIElement& wurzel);
  // Eine begonnene, nicht träge Manipulation dieses Elements hält diesen Finger.
  static bool Manipuliert(const UIElement* element, std::uint32_t zeiger);
  // Ein Wurzelpunkt im Raum des Elements über die Umkehrung von LokalZuWurzel; unverändert, wenn
  // sie nicht umkehrbar ist.
  static graphics::Point WegIn(const Visual* element, double x, double y);
  // Dasselbe über das Produkt der LokalZuEltern bis zu 1024 Vorfahren; (NaN, NaN), wenn singulär.
  static graphics::Point InElement(const Visual* element, double x, double y);

  // Registriert die Ereignisse, ManipulationMode und die Klassenhandler (aus UIElement).
  static void RichteEin();

 private:
  static void Einrichten();
};

class Gesten::Verfolgung final : public VelmorObject, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  Verfolgung();

  bool Takt(std::int64_t zeit) override;

  // Der Zustand, lesbar für Prüfungen und Steuerelemente.
  const std::array<Kontakt, kKontakte>& Kontakte() const noexcept { return kontakte_; }
  Ref<UIElement> Ziel() const { return ziel_.lock(); }
  bool HatZiel() const noexcept { return zielGesetzt_; }
  bool Gestartet() const noexcept { return gestartet_; }
  bool Traegheit() const noexcept { return traegheit_; }
  std::int32_t Fingerzahl() const noexcept { return fingerzahl_; }
  std::uint32_t Finger1() const noexcept { return finger1_; }
  std::uint32_t Finger2() const noexcept { return finger2_; }
  double Verzoegerung() const noexcept { return verzoegerung_; }
  const ManipulationGeschwindigkeit& Geschwindigkeit() const noexcept { return v_; }
  ManipulationDelta Gesamt() const noexcept { return {summeX_, summeY_, skalierung_, drehung_}; }

  // Die Klassenhandler.
  void Druck(UIElement& wurzel, PointerEventArgs& e);
  void Bewegung(PointerEventArgs& e);
  void Loslassen(PointerEventArgs& e);
  void TippUndWisch(UIElement& wurzel, PointerEventArgs& e);
  void FangVerloren(UIElement& element, PointerEventArgs& e);

 private:
  struct Lagewerte {
    graphics::Point Mitte;
    double Abstand = 0;
    double Winkel = 0;
  };

  Kontakt* Suche(std::uint32_t id) noexcept;
  Lagewerte Lage() const noexcept;
  void Bezug(bool mitStart) noexcept;
  bool Gueltig() const;
  bool Starte(std::int64_t zeit);
  void Schritt(std::int64_t zeit, bool traege, graphics::Point mitte, double abstand, double winkel);
  void Abschluss(bool traege);
  void Vergiss() noexcept;
  void LasseFingerLos(std::uint32_t id) noexcept;
  void RaeumeVerschwundene();
  ManipulationGeschwindigkeit Maskiert(const ManipulationGeschwindigkeit& v) const noexcept;

  std::array<Kontakt, kKontakte> kontakte_{};
  // Das letzte Tippen.
  Schwach<UIElement> tippElement_;
  graphics::Point tippPunkt_;
  std::int64_t tippZeit_ = 0;

  Schwach<UIElement> ziel_;
  bool zielGesetzt_ = false;
  EingabeVerwaltung* verwaltung_ = nullptr;
  ManipulationModes modes_ = ManipulationModes::None;
  ::velmor::ui::ZeigerArt zeigerArt_ = ZeigerArt::Touch;
  std::int32_t fingerzahl_ = 0;
  std::uint32_t finger1_ = 0;
  std::uint32_t finger2_ = 0;
  bool gestartet_ = false;
  bool traegheit_ = false;
  std::uint64_t generation_ = 0;
  graphics::Point startMitte_;
  double startAbstand_ = 0;
  double startWinkel_ = 0;
  graphics::Point mitte_;
  double abstand_ = 0;
  double winkel_ = 0;
  double summeX_ = 0, summeY_ = 0, skalierung_ = 1, drehung_ = 0;
  ManipulationGeschwindigkeit v_;
  double verzoegerung_ = 4;
  std::int64_t letzteZeit_ = 0;
  std::int64_t taktZeit_ = 0;
  bool taktGueltig_ = false;
  std::int32_t leereTakte_ = 0;
};

}  // namespace velmor::ui
