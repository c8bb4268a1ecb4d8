#pragma once

// Die Karten der Meldungs- und Aufgabendialoge. Ihr Aussehen kommt allein aus dem Thema: es hält
// die einzigen Vorlagen der drei Klassen und setzt darin Knopfreihe, Meldungsinhalt und
// DetailsAnsicht zusammen. Hier stehen nur die Schalter und Tafeln, die jene Vorlagen lesen.

#include <cstdint>
#include <functional>
#include <optional>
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

  // Was die Vorlage beim Bau liest; ein neuer Wert gilt mit der nächsten Vorlage.
  struct Aufgabe {
    // Ab 5 ein farbiges Kopfband (6 grau, 7 gelb, 8 rot, 9 grün, sonst blau) mit Sinnbild und
    // Überschrift; darunter das Sinnbild neben dem Text.
    std::int32_t Art = 0;
    std::string Ueberschrift, Text;
    // Leer: keine Einzelheiten; sonst im Inhalt oder im Fuss.
    std::string Einzelheiten;
    bool EinzelheitenImFuss = false;
    // Ein Fortschritt von 0 bis 100 zeigt einen Balken.
    std::optional<double> Fortschritt;
    std::vector<std::string> Optionen;
    // Der Text eines Kästchens im Fuss; leer: keines.
    std::string Haken;
    std::vector<std::string> Knoepfe;
    // Die Stelle des Standardknopfs in Knoepfe, -1 ohne.
    std::int32_t Standard = -1;
    std::string Fussnote;
  };
  const Aufgabe& Daten() const noexcept { return aufgabe_; }
  void SetAufgabe(Aufgabe w) { aufgabe_ = std::move(w); }

  // Die Teile, die die Vorlage der Karte übergibt; Option mit ihrer Stelle in Optionen.
  enum class Teilart : std::uint8_t {
    Ueberschrift,
    Text,
    Fortschritt,
    Option,
    Haken,
    Knopf,
    Fussbild,
    Fusstext,
    Fusszeile,
    Einzelheiten,
  };
  // Nimmt einen Teil der neuen Vorlage: der Fortschrittsbalken bekommt den Fortschritt der Aufgabe.
  void Nimm(Teilart art, const Ref<UIElement>& teil, std::int32_t stelle = 0);
  // Der zuletzt übergebene Teil dieser Art und Stelle; keiner ohne.
  UIElement* Teil(Teilart art, std::int32_t stelle = 0) const;
  // Die Vorlage ist fertig gebaut; zählt die Bauten. Der erste Teil einer neuen Vorlage ersetzt
  // danach alle Teile der alten.
  void VorlageFertig() noexcept {
    ++baue_;
    fertig_ = true;
  }
  std::int32_t Bauten() const noexcept { return baue_; }

  // Meldungen der Vorlage: eine Option an oder aus, das Kästchen, die Einzelheiten auf oder zu.
  void MeldeOption(std::int32_t stelle, bool an);
  void MeldeHaken(bool an) noexcept { haken_ = an; }
  void MeldeEinzelheiten(bool offen) noexcept { offen_ = offen; }
  // Die zuletzt angeschaltete Option, -1 ohne.
  std::int32_t GewaehlteOption() const noexcept { return option_; }
  bool HakenGesetzt() const noexcept { return haken_; }
  bool EinzelheitenOffen() const noexcept { return offen_; }

 private:
  static void Einrichten();

  Aufgabe aufgabe_;
  struct Uebergeben {
    Teilart Art;
    std::int32_t Stelle;
    Ref<UIElement> Element;
  };
  std::vector<Uebergeben> teile_;
  std::int32_t baue_ = 0, option_ = -1;
  bool haken_ = false, offen_ = false, fertig_ = false;
};

}  // namespace velmor::ui
