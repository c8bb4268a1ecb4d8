#pragma once

// Die Dienste des Desktops, wie die Oberfläche sie sieht: Datei- und Ordnerdialoge, Drucken, die
// Farbpipette, native Kindansichten (Web und Medien) und die Datensätze, die durch sie reisen.
// Hostfenster bieten sie an (die Fensterbindung reicht sie an die Eingabeverwaltung der Wurzel),
// Steuerelemente und die Dialoge der IDE rufen sie dort auf. Alles läuft auf dem UI-Thread; was
// später fertig wird, setzt dort fort.
//
// Optionen werden nie abgewiesen: jeder Dienst arbeitet mit Geprueft(), das zu lange Titel kürzt,
// leere Dateitypen fallen lässt und Startpfade verwirft, die kein voller Pfad sind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/DateTime.h"
#include "base/Ereignis.h"
#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "ui/core/DataObject.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

// Ein Dateifilter: Anzeigename, Namensmuster („*.cpp“) und MIME-Typen.
struct Dateityp {
  std::string Name;
  std::vector<std::string> Muster;
  std::vector<std::string> MimeTypen;

  std::string ToString() const;
  friend bool operator==(const Dateityp&, const Dateityp&) = default;
};

struct DateiOeffnenOptionen {
  static constexpr std::size_t kMaxTitel = 256;
  static constexpr std::size_t kMaxTypen = 64;

  std::string Titel;
  bool Mehrfach = false;
  // Leere Einträge stehen für fehlende Filter; Geprueft lässt sie fallen.
  std::vector<std::shared_ptr<const Dateityp>> Dateitypen;
  std::optional<std::string> Startpfad;

  DateiOeffnenOptionen Geprueft() const;
  std::string ToString() const;
  friend bool operator==(const DateiOeffnenOptionen& a, const DateiOeffnenOptionen& b);
};

struct OrdnerOptionen {
  std::string Titel;
  bool Mehrfach = false;
  std::optional<std::string> Startpfad;

  OrdnerOptionen Geprueft() const;
  std::string ToString() const;
  friend bool operator==(const OrdnerOptionen&, const OrdnerOptionen&) = default;
};

class Dateiauswahlhilfe {
 public:
  static constexpr std::size_t kMaxStartpfad = 4096;
  Dateiauswahlhilfe() = delete;

  // Die vorhandenen Einträge in ihrer Reihenfolge, höchstens hoechstens.
  static std::vector<std::shared_ptr<const Dateityp>> Typen(
      const std::vector<std::shared_ptr<const Dateityp>>* typen, std::size_t hoechstens);
  // Der normalisierte volle Pfad, oder nichts für leere, zu lange und nicht volle Pfade.
  static std::optional<std::string> Startpfad(const std::optional<std::string>& pfad);
};

// Eine gewählte Datei. Ihre Textform ist ihr Name.
class Datei : public IDatei {
 public:
  ~Datei() override = default;
  virtual const std::string& Pfad() const noexcept = 0;
  virtual std::string Name() const = 0;
  std::string ToString() const { return Name(); }
};

// Die Datei eines lokalen Pfads; das Datenobjekt liest ihren Pfad beim Ziehen.
class Pfaddatei final : public Datei {
 public:
  // ArgumentFehler „Eine Pfaddatei braucht einen vollen Pfad.“ für „pfad“, wenn der Pfad leer, blank
  // oder nicht voll ist.
  explicit Pfaddatei(std::string_view pfad);
  const std::string& Pfad() const noexcept override { return pfad_; }
  std::string Name() const override;
  std::optional<std::string> LokalerPfad() const override { return pfad_; }

 private:
  std::string pfad_;
};

class Ordner {
 public:
  virtual ~Ordner() = default;
  virtual const std::string& Pfad() const noexcept = 0;
  virtual std::string Name() const = 0;
  std::string ToString() const { return Name(); }
};

struct Seitenformat {
  std::string Name;
  double Breite = 0;  // Millimeter
  double Hoehe = 0;

  static const Seitenformat& A3();
  static const Seitenformat& A4();
  static const Seitenformat& A5();
  static const Seitenformat& Letter();
  static const Seitenformat& Legal();
  // A4, A5, A3, Letter, Legal: die Reihenfolge der Druckvorschau.
  static const std::vector<Seitenformat>& Alle();

  std::string ToString() const { return Name; }
  friend bool operator==(const Seitenformat& a, const Seitenformat& b) noexcept;
};

// Papierformat und Lage eines Druckauftrags; ein Wert, den man kopiert, ändert und dem Auftrag
// zurückgibt.
struct Seiteneinrichtung {
  Seitenformat Format = Seitenformat::A4();
  bool Quer = false;

  std::string ToString() const { return Format.Name + (Quer ? " quer" : " hoch"); }
  friend bool operator==(const Seiteneinrichtung& a, const Seiteneinrichtung& b) noexcept {
    return a.Format == b.Format && a.Quer == b.Quer;
  }
};

class UIElement;

// Ein Druckauftrag für IDruckdienst: Seiten als Elemente, die der PDF-Schreiber setzt und aufnimmt,
// und die Druckvorschau zeigt. Alles läuft auf dem UI-Thread. Das System selbst erzeugt keine
// Aufträge; wer drucken will, leitet ab.
class Druckauftrag {
 public:
  // Punkte (1/72 Zoll) je geräteunabhängiger Einheit (1/96 Zoll).
  static constexpr double kPunkteJeEinheit = 0.75;

  virtual ~Druckauftrag() = default;
  virtual std::string Titel() const = 0;
  // Mindestens 0; nach einer neuen Einrichtung darf sie anders sein.
  virtual std::int32_t Seitenzahl() const = 0;
  virtual Seiteneinrichtung Einrichtung() const = 0;
  virtual void SetzeEinrichtung(const Seiteneinrichtung& einrichtung) = 0;
  // Das Element der Seite index (0 bis Seitenzahl − 1), das man in einen Rahmen legen und benennen
  // darf.
  virtual std::shared_ptr<UIElement> Seite(std::int32_t index) const = 0;

  Seitenformat Format() const { return Einrichtung().Format; }
  bool Quer() const { return Einrichtung().Quer; }
  // Die Seite in geräteunabhängigen Einheiten, quer mit getauschten Seiten; das Layout der Seite.
  graphics::Size Seitengroesse() const;
  // Dieselbe Seite in Punkten, genau kPunkteJeEinheit mal die Einheiten: die Grösse der PDF-Seite.
  graphics::Size SeitengroesseInPunkten() const;
};

enum class Medienfuellung : std::uint8_t { Uniform = 0, UniformToFill = 1, Fill = 2, None = 3 };

struct WebNavigationArgs {
  std::string Adresse;  // die URI, die gleich geladen wird
  bool Abbrechen = false;
};

// ---- Dienste ------------------------------------------------------------------------------------

class IDateiauswahl {
 public:
  virtual ~IDateiauswahl() = default;
  virtual bool KannOeffnen() const = 0;
  virtual bool KannOrdnerWaehlen() const = 0;
  // Leer, wenn nichts gewählt wurde.
  virtual base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen& optionen,
                                                                         std::stop_token abbruch) = 0;
  virtual base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(
      const OrdnerOptionen& optionen, std::stop_token abbruch) = 0;
};

class IDruckdienst {
 public:
  virtual ~IDruckdienst() = default;
  virtual bool KannDrucken() const = 0;
  // true, wenn der Auftrag gedruckt wurde.
  virtual base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token abbruch) = 0;
};

class IPipette {
 public:
  virtual ~IPipette() = default;
  virtual bool KannWaehlen() const = 0;
  virtual base::Aufgabe<std::optional<graphics::Color>> WaehleAsync(std::stop_token abbruch) = 0;
};

class TrayIcon;

class ITaskleistendienst {
 public:
  virtual ~ITaskleistendienst() = default;
  virtual void Zeige(const std::shared_ptr<TrayIcon>& symbol) = 0;
  virtual void Entferne(const std::shared_ptr<TrayIcon>& symbol) = 0;
};

class Menu;

class IMenueleiste {
 public:
  virtual ~IMenueleiste() = default;
  // Der Host zeigt für dieses Fenster gerade eine native Menüleiste.
  virtual bool Verfuegbar() const = 0;
  virtual void SetzeMenue(const std::shared_ptr<Menu>& menue) = 0;
};

// Eine native Kindansicht im Fenster; Verwerfen entfernt sie.
class ISystemansicht : public IVerwerfbar {
 public:
  // Fläche und sichtbarer Teil in logischen Koordinaten des Fensters.
  virtual void SetzeLage(bool sichtbar, const graphics::Rect& bereich, const graphics::Rect& ausschnitt) = 0;
};

class IHostSystemansichten {
 public:
  static constexpr std::uint8_t kWeb = 0;
  static constexpr std::uint8_t kMedien = 1;
  virtual ~IHostSystemansichten() = default;
  // Nichts, wenn das Fenster gerade keine solche Ansicht anbietet.
  virtual std::shared_ptr<ISystemansicht> Erzeuge(std::uint8_t art) = 0;
};

class IWebAnsicht : public virtual ISystemansicht {
 public:
  virtual void Navigiere(const std::string& ziel) = 0;
  virtual void ZeigeHtml(const std::string& html) = 0;
  virtual std::optional<std::string> Titel() const = 0;
  // Vor dem Laden einer Seite; Abbrechen verweigert sie.
  virtual base::Abonnierbar<WebNavigationArgs&>& Navigiert() = 0;
  virtual base::Abonnierbar<const std::string&, bool>& Geladen() = 0;
  virtual base::Abonnierbar<const std::string&>& NachrichtEmpfangen() = 0;
};

class IMedienAnsicht : public virtual ISystemansicht {
 public:
  virtual void Oeffne(const std::string& quelle) = 0;
  virtual void Spiele() = 0;
  virtual void Pause() = 0;
  virtual void Stoppe() = 0;
  virtual base::TimeSpan Position() const = 0;
  virtual void SetzePosition(base::TimeSpan position) = 0;
  // Die Dauer des geöffneten Mediums; nichts, solange sie nicht bekannt ist.
  virtual std::optional<base::TimeSpan> Dauer() const = 0;
  // Bei jedem Bildtakt, solange das Medium spielt oder öffnet.
  virtual void Pruefe() = 0;
  virtual void SetzeLautstaerke(double wert) = 0;  // 0 bis 1
  virtual void SetzeStumm(bool stumm) = 0;
  virtual void SetzeGeschwindigkeit(double rate) = 0;  // 1 normal
  virtual void SetzeWiederholen(bool wiederholen) = 0;
  virtual void SetzeFuellung(Medienfuellung fuellung) = 0;
  virtual base::Abonnierbar<>& Geoeffnet() = 0;
  virtual base::Abonnierbar<>& Ende() = 0;
  virtual base::Abonnierbar<const std::string&>& Fehler() = 0;
};

}  // namespace velmor::ui
