#pragma once

// Was ein Element über sich für die Barrierefreiheit sagt: Rolle, Name, Hilfetext, Zustand,
// Ansageverhalten und die Aktionen, die es anbietet. Jedes Element trägt einen solchen Satz; die
// Steuerelemente halten ihn nach, wenn sich ihr Zustand ändert.
//
// Kosten ohne Hilfstechnik. Solange kein Barrierebaum angemeldet ist, kostet eine Änderung einen
// Vergleich, ein Speichern und ein atomares Laden: AutomationBeobachtung geht nur dann zur
// Fensterwurzel, wenn irgendwo im Prozess ein Baum zuhört. Der Zähler der Bäume ist prozessweit,
// weil die Bäume mehrerer Fenster (und die Brücke zum Bildschirmleser) unabhängig an- und abmelden.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Flaggen.h"

namespace velmor::ui {

class UIElement;
class Fensterwurzel;

enum class AutomationRolle : std::uint8_t {
  Keine = 0,
  Fenster = 1,
  Gruppe = 2,
  Text = 3,
  Schaltflaeche = 4,
  Kontrollkaestchen = 5,
  Optionsfeld = 6,
  Eingabefeld = 7,
  Liste = 8,
  Listeneintrag = 9,
  Baum = 10,
  Baumeintrag = 11,
  Registerkarte = 12,
  Menue = 13,
  Menueeintrag = 14,
  Bildlaufleiste = 15,
  Schieberegler = 16,
  Fortschritt = 17,
  Bild = 18,
  QuickInfo = 19,
  Kombinationsfeld = 20,
  Umschaltflaeche = 21,
  Schalter = 22,
  Drehfeld = 23,
  Registerliste = 24,
  Menueleiste = 25,
  Trennlinie = 26,
  Bildlaufbereich = 27,
  Kennwortfeld = 28,
  Tabelle = 29,
  Tabellenzeile = 30,
  Tabellenzelle = 31,
  Spaltenkopf = 32,
  Verweis = 33,
  Teiler = 34,
  Dialog = 35,
  Kalender = 36,
  Datumsfeld = 37,
  Teilknopf = 38,
  Suchfeld = 39,
  Optionsgruppe = 40,
  Werkzeugleiste = 41,
  Statusleiste = 42,
  Benachrichtigung = 43,
};

enum class AutomationZustand : std::uint16_t {
  Keiner = 0,
  Aktiv = 1,
  Fokussierbar = 2,
  Fokussiert = 4,
  Ausgewaehlt = 8,
  Angekreuzt = 16,
  Unbestimmt = 32,
  Aufgeklappt = 64,
  Schreibgeschuetzt = 128,
  Mehrzeilig = 256,
  Mehrfachauswahl = 512,
  HatPopup = 1024,
  Editierbar = 2048,
};

enum class AutomationAktionen : std::uint8_t {
  Keine = 0,
  Ausloesen = 1,
  Umschalten = 2,
  AufZuklappen = 4,
  Auswaehlen = 8,
  WertSetzen = 16,
  Blaettern = 32,
};

enum class AutomationLiveSetting : std::uint8_t { Off = 0, Polite = 1, Assertive = 2 };
enum class AutomationOrientation : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2 };
enum class ToggleState : std::uint8_t { Off = 0, On = 1, Indeterminate = 2 };
enum class ExpandCollapseState : std::uint8_t {
  Collapsed = 0,
  Expanded = 1,
  PartiallyExpanded = 2,
  LeafNode = 3
};

template <>
inline constexpr bool IstFlaggen<AutomationZustand> = true;
template <>
inline constexpr bool IstFlaggen<AutomationAktionen> = true;

// Der Satz eines Elements. Er lebt im Element (UIElement::AutomationDaten) und gehört dessen
// Thread. Geschrieben wird nur über die Setzer, die alle durch Setze laufen.
class AutomationDaten {
 public:
  using Aktionsrueckruf = std::function<void(AutomationAktionen)>;
  using Beobachter = std::function<void(AutomationDaten&)>;

  explicit AutomationDaten(UIElement& besitzer) noexcept : besitzer_(&besitzer) {}
  AutomationDaten(const AutomationDaten&) = delete;
  AutomationDaten& operator=(const AutomationDaten&) = delete;

  UIElement* Besitzer() const noexcept { return besitzer_; }
  const std::string& Name() const noexcept { return name_; }
  const std::string& HelpText() const noexcept { return hilfe_; }
  AutomationZustand Zustand() const noexcept { return zustand_; }
  AutomationRolle Rolle() const noexcept { return rolle_; }
  AutomationLiveSetting LiveSetting() const noexcept { return live_; }
  AutomationAktionen Aktionen() const noexcept { return aktionen_; }
  const Aktionsrueckruf& Aktion() const noexcept { return aktion_; }

  void SetName(std::string wert) { Setze(&AutomationDaten::name_, std::move(wert)); }
  void SetHelpText(std::string wert) { Setze(&AutomationDaten::hilfe_, std::move(wert)); }
  void SetZustand(AutomationZustand wert) { Setze(&AutomationDaten::zustand_, wert); }
  // Setzt oder löscht einzelne Flaggen.
  void SetzeZustand(AutomationZustand flaggen, bool an) {
    SetZustand(an ? (zustand_ | flaggen) : (zustand_ & ~flaggen));
  }
  void SetRolle(AutomationRolle wert) { Setze(&AutomationDaten::rolle_, wert); }
  // Nur 0 bis 2; sonst ArgumentBereichFehler für „value“.
  void SetLiveSetting(AutomationLiveSetting wert);
  void SetAktionen(AutomationAktionen wert) { Setze(&AutomationDaten::aktionen_, wert); }
  // Führt die angebotenen Aktionen für die Muster aus; kein Abonnent erfährt davon.
  void SetAktion(Aktionsrueckruf rueckruf) { aktion_ = std::move(rueckruf); }

  // Abonnenten laufen nach jeder Änderung, in einem Benachrichtigungsabschnitt; ein Fehler eines
  // Abonnenten wird einmal gemeldet, die übrigen laufen weiter, der erste unbehandelte wird danach
  // geworfen.
  std::uint64_t Abonniere(Beobachter beobachter);
  void Abbestelle(std::uint64_t nummer);
  bool HatAbonnenten() const noexcept { return beobachter_ && !beobachter_->empty(); }

  // Sagt einen Text an: nur nicht leer und mit Polite oder Assertive.
  void Melde(std::string_view text, AutomationLiveSetting hoeflichkeit) const;

 private:
  template <class T>
  void Setze(T AutomationDaten::*feld, T wert);
  void Gemeldet();

  struct Eintrag {
    std::uint64_t Nummer;
    Beobachter Rueckruf;
  };

  UIElement* besitzer_;
  std::string name_;
  std::string hilfe_;
  AutomationZustand zustand_ = AutomationZustand::Keiner;
  AutomationRolle rolle_ = AutomationRolle::Keine;
  AutomationLiveSetting live_ = AutomationLiveSetting::Off;
  AutomationAktionen aktionen_ = AutomationAktionen::Keine;
  Aktionsrueckruf aktion_;
  // Ersetzt statt geändert: ein laufender Durchgang ruft den Stand, mit dem er begann.
  std::shared_ptr<const std::vector<Eintrag>> beobachter_;
  std::uint64_t naechste_ = 0;
};

// Die Verbindung zu den Barrierebäumen der Fenster.
class AutomationBeobachtung {
 public:
  AutomationBeobachtung() = delete;

  // Ein Baum meldet sich mit +1 an und mit −1 ab. Der Zähler fällt nie unter 0; eine Abmeldung
  // ohne Anmeldung geht als Fehler an die Fehlersenke der Anwendung und wird nicht geworfen.
  static void Zaehle(std::int32_t delta) noexcept;
  static std::int32_t Anzahl() noexcept { return zaehler_.load(std::memory_order_acquire); }

  // Die Daten des Elements haben sich geändert: der aktive Baum seines Fensters wird markiert und
  // um Abgleich gebeten. Fehler gehen an die Fehlersenke.
  static void Geaendert(UIElement* element) noexcept {
    if (zaehler_.load(std::memory_order_acquire) > 0 && element) [[unlikely]]
      GeaendertBeiBaum(*element);
  }
  static void Meldung(UIElement* element, std::string_view text, AutomationLiveSetting hoeflichkeit) noexcept;
  // Die Spitze der visuellen Elternkette (höchstens 1024 Schritte), wenn sie eine Fensterwurzel ist.
  static std::shared_ptr<Fensterwurzel> Wurzel(UIElement* element) noexcept;

 private:
  static void GeaendertBeiBaum(UIElement& element) noexcept;
  static inline std::atomic<std::int32_t> zaehler_{0};
};

// Eine Aktion der Hilfstechnik trifft ein gesperrtes Element.
class ElementNotEnabledException : public base::UngueltigeOperationFehler {
 public:
  explicit ElementNotEnabledException(const std::string& aktion);
  std::string_view TypName() const noexcept override { return "ElementNotEnabledException"; }

  // Wirft, wenn das Element gesperrt ist; ohne Element ArgumentNullFehler für „element“.
  static void WennInaktiv(const UIElement* element, std::string_view aktion);
  // "<aktion> ist nicht möglich: <grund>", etwa für einen schreibgeschützten Wert.
  static ElementNotEnabledException MitGrund(std::string_view aktion, std::string_view grund);

 private:
  struct Satz {};
  ElementNotEnabledException(Satz, const std::string& meldung) : base::UngueltigeOperationFehler(meldung) {}
};

}  // namespace velmor::ui
