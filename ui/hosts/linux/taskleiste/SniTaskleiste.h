#pragma once

// Der Tray des Linux-Hosts: jedes Symbol der Anwendung ein Statusanzeige-Element auf dem
// Sitzungsbus (org.kde.StatusNotifierItem unter /StatusNotifierItem) mit seinem Menü
// (com.canonical.dbusmenu unter /MenuBar), beim Watcher angemeldet und wieder angemeldet, sobald
// ein Watcher erscheint. Alle Elemente teilen eine Verbindung; jedes hat seinen eigenen Busnamen.
//
// Lesen (Eigenschaften, Menüaufbau) darf jeder am Bus. Was etwas auslöst (Activate, ein Klick im
// Menü) tut der Dienst nur für Programme desselben Benutzers: der Bus wird je eindeutigem Namen
// einmal nach dessen Benutzer gefragt.
//
// Nur auf dem UI-Thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/BitmapSource.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/NativesMenue.h"
#include "ui/hosts/TrayIcon.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui {

class SniTaskleiste final : public ITaskleistendienst {
 public:
  static constexpr std::size_t kMaxSymbole = 64;
  static constexpr std::int32_t kMaxSeite = 256;
  static constexpr std::size_t kMaxIds = 4096;
  static constexpr std::int32_t kMaxTiefe = 32;
  static constexpr std::size_t kMaxBenutzerCache = 4096;
  static constexpr std::size_t kMaxWartend = 64;

  struct Eintrag {
    std::string Name;
    std::shared_ptr<graphics::BitmapSource> Bild;
    std::vector<std::uint8_t> Pixel;
    std::int32_t PixelBreite = 0, PixelHoehe = 0;
    std::string Text;
    std::shared_ptr<IMenueQuelle> Menue;
    std::vector<NativerMenueeintrag> Eintraege;
    std::uint32_t Revision = 1;
    bool Angefragt = false;  // RequestName ging hinaus
  };

  // eigeneUid ist der Benutzer, dessen Programme Symbole bedienen dürfen; ohne ihn der des Prozesses.
  SniTaskleiste(dbus::DBusVerbindung& verbindung, std::uint32_t prozessnummer,
                std::optional<std::uint32_t> eigeneUid = std::nullopt);
  SniTaskleiste(const SniTaskleiste&) = delete;
  SniTaskleiste& operator=(const SniTaskleiste&) = delete;
  ~SniTaskleiste() override;

  void Zeige(const std::shared_ptr<TrayIcon>& symbol) override;
  void Entferne(const std::shared_ptr<TrayIcon>& symbol) override;
  void Dispose();

  bool WatcherDa() const noexcept { return watcherDa_; }
  const Eintrag* Finde(const std::shared_ptr<TrayIcon>& symbol) const noexcept;

  // Bild im Format von IconPixmap: höchstens 256 je Seite, nächster Nachbar, nicht vormultipliziert,
  // Alpha, Rot, Grün, Blau.
  static void Wandle(const graphics::BitmapSource* bild, std::vector<std::uint8_t>& pixel,
                     std::int32_t& breite, std::int32_t& hoehe);

  // Ein Aufruf vom Bus; öffentlich für das Fuzz-Ziel.
  void BehandleAufruf(const dbus::DBusNachricht& aufruf);

 private:
  enum class Erlaubnis { Ja, Nein, Offen, Voll };
  using Symbol = std::pair<std::shared_ptr<TrayIcon>, Eintrag>;

  void Frage();
  void SetzeWatcher(bool da);
  void MeldeBeimWatcher(const Eintrag& eintrag);
  void FordereNamen(Eintrag& eintrag);
  void Signal(const dbus::DBusNachricht& signal);
  void Uebernimm(Eintrag& eintrag, const TrayIcon& symbol);
  void SendeSignal(const char* pfad, const char* schnittstelle, const char* mitglied);
  bool Bereit() const noexcept;
  Symbol* SymbolFuer(const dbus::DBusNachricht& aufruf);
  Erlaubnis Darf(const dbus::DBusNachricht& aufruf);
  void Behandle(const dbus::DBusNachricht& aufruf, Symbol& symbol, bool menue, std::string_view mitglied);
  void Eigenschaft(const dbus::DBusNachricht& aufruf, Eintrag& eintrag, bool menue, bool alle);
  void SchreibeEigenschaft(const Eintrag& eintrag, bool menue, std::string_view name);
  bool EintragHat(const NativerMenueeintrag& e, std::string_view name) const;
  void SchreibeEintragEigenschaft(const NativerMenueeintrag& e, std::string_view name);
  void SchreibeEintragEigenschaften(const NativerMenueeintrag& e);
  void Knoten(const NativerMenueeintrag& e, std::int32_t tiefe);
  void Kinder(const std::vector<NativerMenueeintrag>& kinder, std::int32_t tiefe);

  dbus::DBusVerbindung& verbindung_;
  std::vector<Symbol> symbole_;
  dbus::DBusSchreiber schreiber_;
  std::uint32_t prozessnummer_;
  std::uint32_t naechsteNummer_ = 1;
  std::uint32_t eigeneUid_;
  bool watcherDa_ = false;
  bool entsorgt_ = false;
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  std::unordered_map<std::string, bool> benutzer_;
  // Aufrufe, die auf die Antwort des Busses nach ihrem Benutzer warten, je Absender.
  std::unordered_map<std::string, std::vector<std::shared_ptr<dbus::DBusNachricht>>> wartend_;
  std::size_t wartendGesamt_ = 0;
  std::vector<base::Abonnement> abos_;
};

}  // namespace velmor::ui
