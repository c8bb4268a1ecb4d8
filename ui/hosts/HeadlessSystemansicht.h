#pragma once

// Die nativen Kindansichten des Headless-Hosts: sie zeichnen ihre Lage auf und spielen Web und
// Medien nach Tabellen, die der einbettende Code füllt (bekannte Seiten mit ihrem Titel, bekannte
// Medien mit ihrer Dauer). Die Medien laufen auf der Uhr ihres Fensters, die nur der einbettende
// Code vorstellt.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

class HeadlessFenster;

class HeadlessSystemansicht : public virtual ISystemansicht,
                              public std::enable_shared_from_this<HeadlessSystemansicht> {
 public:
  // 0 eine Webansicht, 1 eine Medienansicht, jede andere Art eine einfache Ansicht.
  static std::shared_ptr<HeadlessSystemansicht> Erzeuge(const std::shared_ptr<HeadlessFenster>& fenster,
                                                        std::uint8_t art);
  HeadlessSystemansicht(const std::shared_ptr<HeadlessFenster>& fenster, std::uint8_t art);

  // Nach Dispose ObjektVerworfenFehler.
  void SetzeLage(bool sichtbar, const graphics::Rect& bereich, const graphics::Rect& ausschnitt) override;
  // Einmal; nimmt die Ansicht aus ihrem Fenster.
  void Dispose() override;

  std::uint8_t Art() const noexcept { return art_; }
  bool Sichtbar() const noexcept { return sichtbar_; }
  const graphics::Rect& Bereich() const noexcept { return bereich_; }
  const graphics::Rect& Ausschnitt() const noexcept { return ausschnitt_; }
  std::int32_t Platzierungen() const noexcept { return platzierungen_; }
  bool Verworfen() const noexcept { return verworfen_; }

 protected:
  // Die Uhr des Fensters in Millisekunden; 0, wenn es das Fenster nicht mehr gibt.
  std::int64_t Uhr() const noexcept;

 private:
  std::weak_ptr<HeadlessFenster> fenster_;
  std::uint8_t art_;
  bool sichtbar_ = false;
  graphics::Rect bereich_, ausschnitt_;
  std::int32_t platzierungen_ = 0;
  bool verworfen_ = false;
};

class HeadlessWebAnsicht final : public HeadlessSystemansicht, public IWebAnsicht {
 public:
  using HeadlessSystemansicht::HeadlessSystemansicht;

  void Navigiere(const std::string& ziel) override;
  void ZeigeHtml(const std::string& html) override;
  std::optional<std::string> Titel() const override { return titel_; }
  base::Abonnierbar<WebNavigationArgs&>& Navigiert() override { return navigiert_; }
  base::Abonnierbar<const std::string&, bool>& Geladen() override { return geladen_; }
  base::Abonnierbar<const std::string&>& NachrichtEmpfangen() override { return nachricht_; }

  // Fragt die Handler von Navigiert; false, wenn einer abbrach.
  bool Erlaubt(const std::string& ziel);
  // Lädt die aktuelle Adresse (nichts bei leerem Verlauf) nach der Tabelle der bekannten Seiten.
  void Lade();

  std::map<std::string, std::string> BekannteSeiten;
  const std::vector<std::string>& Verlauf() const noexcept { return verlauf_; }
  std::int32_t Index() const noexcept { return index_; }
  const std::optional<std::string>& Html() const noexcept { return html_; }
  // Für den einbettenden Code: eine Nachricht der Seite.
  void Sende(const std::string& nachricht) { nachricht_.Loese(nachricht); }

 private:
  void Merke(const std::string& adresse);

  std::vector<std::string> verlauf_;
  std::int32_t index_ = -1;
  std::optional<std::string> html_;
  std::optional<std::string> titel_;
  base::Ereignis<WebNavigationArgs&> navigiert_;
  base::Ereignis<const std::string&, bool> geladen_;
  base::Ereignis<const std::string&> nachricht_;
};

class HeadlessMedienAnsicht final : public HeadlessSystemansicht, public IMedienAnsicht {
 public:
  static constexpr const char* kNichtGefunden = "Das Medium wurde nicht gefunden.";

  using HeadlessSystemansicht::HeadlessSystemansicht;

  void Oeffne(const std::string& quelle) override;
  void Spiele() override;
  void Pause() override;
  void Stoppe() override;
  base::TimeSpan Position() const override;
  void SetzePosition(base::TimeSpan position) override;
  void Pruefe() override;
  void SetzeLautstaerke(double wert) override { Lautstaerke = wert; }
  void SetzeStumm(bool stumm) override { Stumm = stumm; }
  void SetzeGeschwindigkeit(double rate) override;
  void SetzeWiederholen(bool wiederholen) override { Wiederholen = wiederholen; }
  void SetzeFuellung(Medienfuellung fuellung) override { Fuellung = fuellung; }
  base::Abonnierbar<>& Geoeffnet() override { return geoeffnet_; }
  base::Abonnierbar<>& Ende() override { return ende_; }
  base::Abonnierbar<const std::string&>& Fehler() override { return fehler_; }

  // Quelle -> Dauer.
  std::map<std::string, base::TimeSpan> BekannteMedien;
  std::optional<std::string> Quelle;
  double Lautstaerke = 1;
  bool Stumm = false;
  double Geschwindigkeit = 1;
  bool Wiederholen = false;
  Medienfuellung Fuellung = Medienfuellung::Uniform;
  bool Spielt() const noexcept { return spielt_; }
  bool OeffnenAussteht() const noexcept { return oeffnenAussteht_; }
  std::optional<base::TimeSpan> Dauer() const noexcept override;

 private:
  // Millisekunden seit dem Anfang, ohne Kappung an der Dauer.
  double Laufzeit() const noexcept;

  bool oeffnenAussteht_ = false;
  bool spielt_ = false;
  std::int64_t start_ = 0;
  double basis_ = 0;
  bool dauerBekannt_ = false;
  double dauer_ = 0;
  base::Ereignis<> geoeffnet_;
  base::Ereignis<> ende_;
  base::Ereignis<const std::string&> fehler_;
};

}  // namespace velmor::ui
