#pragma once

// Der Objektdienst der Brücke: er beantwortet jeden Aufruf, den die Hilfstechnik auf dem
// Barrierebus an die Anwendung schickt. Er hält die Liste der Fenster, macht aus Objektpfaden das
// Anwendungsobjekt oder Knoten der geltenden Stände, prüft die Signatur jedes bekannten Aufrufs und
// schreibt jede Antwort in einen einzigen wiederverwendeten Schreiber.
//
// Alles auf dem UI-Thread; Antworten überlappen nie.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/atspi/AtspiUebersetzung.h"
#include "ui/hosts/linux/dbus/DBusDraht.h"

namespace velmor::ui {

namespace dbus {
class DBusVerbindung;
}

// Wohin eine Antwort geht: die Verbindung, in Tests eine Aufzeichnung.
class IAtspiAntwort {
 public:
  virtual ~IAtspiAntwort() = default;
  virtual void Antworte(const dbus::DBusNachricht& aufruf, std::string_view signatur,
                        const dbus::DBusSchreiber& koerper) = 0;
  virtual void Fehler(const dbus::DBusNachricht& aufruf, std::string_view name, std::string_view text) = 0;
};

class AtspiObjekte {
 public:
  static constexpr std::size_t kMaxFenster = 64;
  static constexpr std::string_view kAnwendungsname = "Velmor.UI";
  static constexpr std::string_view kZuVieleFenster =
      "Mehr als 64 Fenster für AT-SPI; weitere werden übergangen.";

  using Skala = std::function<double()>;
  // x in den unteren 32 Bit, y in den oberen.
  using Ursprung = std::function<std::int64_t()>;

  struct Fenster {
    std::shared_ptr<Barrierebaum> Baum;
    Skala Skalierung;
    Ursprung Lage;
  };
  struct Fund {
    const BarriereKnoten* Knoten = nullptr;
    Barrierebaum::StandRef Stand;
    std::shared_ptr<const Fenster> Eintrag;
  };

  AtspiObjekte();

  // false ab dem 65. Fenster; die erste Ablehnung meldet sich bei der Anwendung.
  bool Fuege(std::shared_ptr<Barrierebaum> baum, Skala skala, Ursprung ursprung);
  void Entferne(const Barrierebaum* baum);
  std::vector<std::shared_ptr<Barrierebaum>> Baeume() const;
  std::size_t Fensterzahl() const noexcept { return fenster_.size(); }

  // true, wenn beantwortet (Antwort oder Fehler gesendet); false, wenn der Pfad kein Objekt nennt.
  bool Beantworte(const dbus::DBusNachricht& aufruf, dbus::DBusVerbindung& verbindung);
  bool Beantworte(const dbus::DBusNachricht& aufruf, IAtspiAntwort& ziel);

  // Aktiviert unterwegs jeden inaktiven Baum.
  std::optional<Fund> Finde(std::int32_t id);
  std::vector<std::int32_t> Fensterwurzeln();

  // Die erwartete Signatur der Argumente oder nichts, wenn das Paar nicht geprüft wird.
  static std::optional<std::string_view> Erwartet(std::string_view schnittstelle,
                                                  std::string_view mitglied) noexcept;

  void SetzeBusname(std::string name) { busname_ = std::move(name); }
  const std::string& Busname() const noexcept { return busname_; }
  void SetzeEltern(std::string bus, std::string pfad) {
    elternBus_ = std::move(bus);
    elternPfad_ = std::move(pfad);
  }
  const std::string& ElternBus() const noexcept { return elternBus_; }
  const std::string& ElternPfad() const noexcept { return elternPfad_; }
  std::int32_t AnwendungsId() const noexcept { return anwendungsId_; }

  // Hilfen der Antworten, auch für Tests.
  struct Spanne {
    std::int32_t Anfang = 0, Ende = 0;
    friend bool operator==(const Spanne&, const Spanne&) = default;
  };
  // Der Text eines Knotens: leer bei Kennwörtern, sonst der Wert bei Text (AtspiUebersetzung::HatText),
  // sonst der Name.
  static std::u16string Text(const BarriereKnoten& knoten);
  static Spanne Einheit(std::u16string_view text, std::int32_t index, std::uint32_t art) noexcept;
  static std::uint32_t AlteGrenze(std::uint32_t grenze) noexcept;

 private:
  struct Aufruf;

  void Anwendung(Aufruf& a);
  void Knoten(Aufruf& a, const Fund& f);
  void Zugang(Aufruf& a, const Fund& f);
  void Eigenschaften(Aufruf& a, const Fund& f);
  bool Eigenschaft(const Fund& f, std::string_view schnittstelle, std::string_view name);
  bool AnwendungsEigenschaft(std::string_view schnittstelle, std::string_view name);
  void Komponente(Aufruf& a, const Fund& f);
  void Aktion(Aufruf& a, const Fund& f);
  void Auswahl(Aufruf& a, const Fund& f);
  void Tabelle(Aufruf& a, const Fund& f);
  void Tabellenzelle(Aufruf& a, const Fund& f);
  void Textantwort(Aufruf& a, const Fund& f);

  void Verweis(bool gefunden, std::int32_t id);
  void Zustand(std::uint64_t menge);
  void Woerter(const std::vector<AtspiUebersetzung::Paar>& paare);
  void Unbekannt(Aufruf& a, std::string_view mitglied);
  AtspiUebersetzung::Rechteck4 Ausdehnung(const Fund& f, const graphics::Rect& r, std::uint32_t art) const;
  graphics::Point Einheiten(const Fund& f, std::int32_t x, std::int32_t y, std::uint32_t art) const;
  std::int32_t Treffer(const Fund& f, graphics::Point p) const;
  bool Fuehre(const Fund& f, std::int32_t id, BarriereAktion aktion,
              std::optional<std::string_view> text = {}, double zahl1 = 0, double zahl2 = 0);

  std::vector<std::shared_ptr<const Fenster>> fenster_;
  bool gemeldet_ = false;
  dbus::DBusSchreiber w_;
  std::string busname_;
  std::string elternBus_;
  std::string elternPfad_;
  std::int32_t anwendungsId_ = 0;
};

}  // namespace velmor::ui
