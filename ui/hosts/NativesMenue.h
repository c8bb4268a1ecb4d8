#pragma once

// Die native Form eines Menüs, wie Hosts sie zeigen (Menüleiste des Desktops, Menü eines
// Tray-Symbols): je Ebene eine Liste von Einträgen mit Beschriftung in Zugriffstasten-Schreibweise
// (ein Unterstrich vor der Zugriffstaste, ein doppelter für einen echten), Kürzeltext, Flaggen und
// Nummern 1, 2, 3 … in Tiefensuche über das ganze Menü. Höchstens 4096 Einträge und 32 Ebenen.
//
// Die Menüklassen liegen über den Hosts. Was der Host von ihnen liest, beschreiben IMenueQuelle
// (ein Elementbehälter mit seinen Einträgen) und IMenuePunkt (ein Eintrag); die Menübibliothek
// erfüllt sie.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui {

class IMenueQuelle;

// Ein Eintrag eines Menüs: der Behälter des Eintrags, wenn der Generator einen erzeugt hat, sonst
// der Eintrag selbst.
class IMenuePunkt {
 public:
  enum class Punktart : std::uint8_t { Trenner, Menuepunkt, Sonstiges };
  virtual ~IMenuePunkt() = default;

  virtual Punktart Art() const = 0;
  // Nur Elemente können unsichtbar sein; alles andere ist sichtbar.
  virtual bool Sichtbar() const = 0;
  // Menüpunkte: der Kopf, wenn er ein Text ist (er darf eine Zugriffstaste tragen).
  virtual bool KopfIstText() const = 0;
  // Der Kopf als Text, sonst seine Textform ("" ohne Kopf); für Sonstiges die Textform.
  virtual std::string Text() const = 0;
  virtual std::string InputGestureText() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual bool IsCheckable() const = 0;
  virtual bool IsChecked() const = 0;
  virtual bool HasItems() const = 0;
  // Die Untereinträge eines Menüpunkts, oder nichts.
  virtual std::shared_ptr<IMenueQuelle> Unterpunkte() const = 0;
  // Klickt einen Punkt ohne Untereinträge oder öffnet sein Untermenü; nichts, wenn gesperrt.
  virtual void Betaetige(bool fokusZuerst) = 0;
};

class IMenueQuelle {
 public:
  virtual ~IMenueQuelle() = default;
  virtual std::int32_t Anzahl() const = 0;
  virtual std::shared_ptr<IMenuePunkt> Punkt(std::int32_t index) const = 0;
};

class NativerMenueeintrag {
 public:
  std::shared_ptr<IMenuePunkt> Element;  // nur für Menüpunkte
  std::string Beschriftung;
  std::string Text;
  std::string Tastenkuerzel;
  std::vector<NativerMenueeintrag> Eintraege;
  std::int32_t Id = 0;
  bool IstTrenner = false;
  bool Aktiviert = false;
  bool Ankreuzbar = false;
  bool Angekreuzt = false;
  bool HatZugriffstaste = false;
  char16_t Zugriffstaste = 0;

  // Der Host wählt den Eintrag: ein aktiver Punkt ohne Untermenü wird geklickt.
  void Waehle() const;
};

class NativesMenue {
 public:
  static constexpr std::int32_t kMaxEintraege = 4096;
  static constexpr std::int32_t kMaxTiefe = 32;
  static constexpr std::size_t kMaxText = 256;
  static constexpr std::size_t kMaxKuerzel = 256;

  struct Zerlegt {
    std::string Beschriftung;
    std::string Text;
    bool HatZugriffstaste = false;
    char16_t Zugriffstaste = 0;
    friend bool operator==(const Zerlegt&, const Zerlegt&) = default;
  };

  NativesMenue() = delete;

  // Leer ohne Menü.
  static std::vector<NativerMenueeintrag> Aus(const IMenueQuelle* menue);
  static std::vector<NativerMenueeintrag> Ebene(const IMenueQuelle& menue, std::int32_t tiefe,
                                                std::int32_t& naechsteId);
  static Zerlegt Zerlege(std::string_view text);
  // ArgumentNullFehler „eintraege“ ohne Liste.
  static const NativerMenueeintrag* Finde(const std::vector<NativerMenueeintrag>* eintraege, std::int32_t id);
};

}  // namespace velmor::ui
