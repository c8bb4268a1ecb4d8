#pragma once

// Die Karten der Meldungs- und Aufgabendialoge. Ihr Aussehen kommt allein aus dem Thema: es hält
// die einzigen Vorlagen der drei Klassen und setzt darin Knopfreihe, Meldungsinhalt und
// DetailsAnsicht zusammen. Hier stehen nur die Schalter und Tafeln, die jene Vorlagen lesen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/Control.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"

namespace velmor::ui {

// Die Grundlage jeder Dialogkarte; Schwebend (eine Karte über dem Fenster statt in ihm) liest nur
// das Thema.
class Dialogkarte : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* SchwebendProperty;

  bool Schwebend() const { return GetValue(SchwebendProperty); }
  void SetSchwebend(bool w) { SetValue(SchwebendProperty, w); }

  // Welche Ecken eine Vorlage erfragt: die ganze Karte, das Kopfband oben, der Fuss unten.
  enum class Eckenteil : std::uint8_t { Karte, Band, Fuss };
  // Schwebend ein Rahmen in „Theme.DialogRand“ und Ecken von „Theme.DialogEckenRadius“ (8, bereinigt
  // wie jedes Mass: höchstens 1000), das Band nur oben, der Fuss nur unten gerundet; im Fenster
  // weder Rahmen noch Rundung.
  PinselRef Rahmenpinsel() const;
  ui::CornerRadius Ecken(Eckenteil teil) const;

  // Ein Klick auf einen Knopf der Karte meldet seinen Eintrag: bei der Meldungskarte den
  // Ergebniscode, bei der Aufgabenkarte die Stelle in der Knopfliste.
  std::function<void(std::int32_t)> Knopfrueckruf;
  void MeldeKnopf(std::int32_t eintrag);

 private:
  static void Einrichten();
};

// Eine Meldung mit Knöpfen nach Ergebniscodes. Die Karte selbst nimmt keinen Fokus.
class Meldungskarte : public Dialogkarte {
  VELMOR_TYP()
 public:
  // Die Beschriftung des Knopfs eines Ergebniscodes (1 OK, 2 Abbrechen, 3 Beenden, 4 Wiederholen,
  // 5 Ignorieren, 6 Ja, 7 Nein, 10 Erneut versuchen), jeder andere Code „Weiter“.
  static std::string_view Beschriftung(std::int32_t code) noexcept;

  // Was die Vorlage beim Bau liest: ein neuer Wert gilt mit der nächsten Vorlage.
  const std::string& Titel() const noexcept { return titel_; }
  void SetTitel(std::string w) { titel_ = std::move(w); }
  const std::string& Nachricht() const noexcept { return nachricht_; }
  void SetNachricht(std::string w) { nachricht_ = std::move(w); }
  // 16 Fehler, 32 Frage, 48 Warnung, 64 Information, jeder andere Code ohne Sinnbild.
  std::int32_t Symbolcode() const noexcept { return symbol_; }
  void SetSymbolcode(std::int32_t w) noexcept { symbol_ = w; }
  // Die Ergebniscodes der Knöpfe in ihrer Folge, dazu der des Standard- und des Abbruchknopfs.
  const std::vector<std::int32_t>& Knoepfe() const noexcept { return knoepfe_; }
  void SetKnoepfe(std::vector<std::int32_t> w) { knoepfe_ = std::move(w); }
  std::int32_t Standardknopf() const noexcept { return standard_; }
  void SetStandardknopf(std::int32_t w) noexcept { standard_ = w; }
  std::int32_t Abbruchknopf() const noexcept { return abbruch_; }
  void SetAbbruchknopf(std::int32_t w) noexcept { abbruch_ = w; }
  // Ein leerer Titel nimmt keinen Platz.
  ui::Visibility TitelSichtbarkeit() const noexcept {
    return titel_.empty() ? ui::Visibility::Collapsed : ui::Visibility::Visible;
  }

 private:
  static void Einrichten();

  std::string titel_, nachricht_;
  std::int32_t symbol_ = 0;
  std::vector<std::int32_t> knoepfe_;
  std::int32_t standard_ = 0, abbruch_ = 0;
};

// Eine Aufgabe mit Schwere: sie wählt Sinnbild, Farbe und Überschrift. Nimmt keinen Fokus.
class Aufgabenkarte : public Dialogkarte {
  VELMOR_TYP()
 public:
  struct Symbolwahl {
    // Leer für Schwere 0.
    Symbole::Geometrie Symbol;
    const RessourcenSchluessel<PinselRef>* Farbe = nullptr;
    Standardtext Ueberschrift = Standardtext::Information;
  };
  // 0 ohne Sinnbild, 1 Information, 2 Warnung, 3 Fehler, ab 4 Schild (ab 5 in der Textfarbe der
  // farbigen Kopfbänder); negative wie 0.
  static Symbolwahl Symbol(std::int32_t schwere);

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
