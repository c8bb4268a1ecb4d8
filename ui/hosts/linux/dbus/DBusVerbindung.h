#pragma once

// Eine Client-Verbindung zu einem D-Bus, ganz von der Poll-Schleife des UI-Threads getrieben: sie
// blockiert nach dem Verbinden nie. Was der Socket nicht nimmt, wartet im Sendepuffer und wird in
// der nächsten Runde versucht; Deskriptoren reisen immer mit dem ersten Byte ihrer Nachricht.
// Jede Nachricht vom Bus ist Eingabe von aussen: ein kaputter Strom schliesst die Verbindung mit
// seinem Fehler, ein kaputter Aufruf bekommt eine Fehlerantwort.
//
// Alles läuft auf dem UI-Thread, ohne Sperren.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"
#include "ui/hosts/linux/LinuxSchleife.h"
#include "ui/hosts/linux/dbus/DBusDraht.h"

namespace velmor::ui::dbus {

// Der Transport einer Verbindung.
class IDBusStrom {
 public:
  virtual ~IDBusStrom() = default;
  virtual int Deskriptor() const = 0;
  virtual bool KannDeskriptoren() const = 0;
  // Genommene Bytes; 0 bei leerem Bereich, Unterbrechung oder vollem Socket; -1 bei jedem anderen
  // Fehler.
  virtual std::int64_t Sende(Bytefolge bytes) = 0;
  virtual std::int64_t SendeMitDeskriptoren(Bytefolge bytes, std::span<const std::int32_t> deskriptoren) = 0;
  // Empfangene Bytes; 0 bei leerem Bereich, Unterbrechung oder leerem Socket; -1, wenn die
  // Gegenseite auflegte.
  virtual std::int64_t Empfange(std::span<std::uint8_t> puffer) = 0;
  virtual void Dispose() = 0;
};

// Ein Unix-Stream-Socket, blockierend verbunden und dann nicht blockierend.
class DBusSocket final : public IDBusStrom {
 public:
  static constexpr std::size_t kMaxDeskriptoren = 253;

  // Nichts ohne brauchbare Adresse oder wenn das Verbinden scheitert.
  static std::unique_ptr<DBusSocket> Verbinde(std::string_view adresse);
  // Übernimmt einen schon verbundenen Socket und schaltet ihn nicht blockierend.
  static std::unique_ptr<DBusSocket> Uebernimm(int deskriptor);
  ~DBusSocket() override { Dispose(); }

  int Deskriptor() const override { return fd_; }
  bool KannDeskriptoren() const override { return true; }
  std::int64_t Sende(Bytefolge bytes) override;
  std::int64_t SendeMitDeskriptoren(Bytefolge bytes, std::span<const std::int32_t> deskriptoren) override;
  std::int64_t Empfange(std::span<std::uint8_t> puffer) override;
  void Dispose() override;

 private:
  explicit DBusSocket(int fd) noexcept : fd_(fd) {}
  int fd_;
};

class DBusVerbindung final : public ISchleifenQuelle {
 public:
  using Antworthandler = std::function<void(const DBusNachricht&)>;
  static constexpr std::size_t kMaxOffeneAufrufe = 1024;
  static constexpr std::size_t kMaxEmpfang = 4'194'304;
  static constexpr std::size_t kMaxSendepuffer = 16'777'216;
  static constexpr int kMaxLesevorgaenge = 64;
  static constexpr int kMaxNachrichten = 256;

  // Sendet sofort den Anfang der Anmeldung. Ohne schliesseDeskriptor schliesst close.
  DBusVerbindung(std::unique_ptr<IDBusStrom> strom, std::uint32_t uid,
                 std::function<void(std::int32_t)> schliesseDeskriptor = {});
  DBusVerbindung(const DBusVerbindung&) = delete;
  DBusVerbindung& operator=(const DBusVerbindung&) = delete;
  ~DBusVerbindung() override;

  const std::optional<std::string>& Name() const noexcept { return name_; }
  bool Geschlossen() const noexcept { return geschlossen_; }
  bool Deskriptoren() const noexcept { return anmeldung_.DeskriptorenVereinbart() && !geschlossen_; }
  std::size_t OffeneAufrufe() const noexcept { return offeneAufrufe_.size(); }

  base::Abonnierbar<const DBusNachricht&>& Aufruf() noexcept { return aufruf_; }
  base::Abonnierbar<const DBusNachricht&>& Signal() noexcept { return signal_; }
  // Die Antwort auf Hello kam; Name ist gesetzt.
  base::Abonnierbar<>& Bereit() noexcept { return bereitEreignis_; }
  base::Abonnierbar<>& Zugemacht() noexcept { return zugemacht_; }

  // Die Nummer des Aufrufs, 0, wenn nichts gesendet wurde. Ein leeres ziel oder eine leere
  // schnittstelle fehlt im Kopf; ohne antwort geht der Aufruf ohne Antwortwunsch. Die Deskriptoren
  // gehören ab hier der Verbindung, gesendet oder nicht.
  std::uint32_t Rufe(std::string_view ziel, std::string_view pfad, std::string_view schnittstelle,
                     std::string_view mitglied, std::string_view signatur, const DBusSchreiber* koerper,
                     Antworthandler antwort, std::span<const std::int32_t> deskriptoren = {});
  void Antworte(const DBusNachricht& aufruf, std::string_view signatur, const DBusSchreiber* koerper);
  void Fehler(const DBusNachricht& aufruf, std::string_view fehlername, std::string_view text);
  std::uint32_t SendeSignal(std::string_view pfad, std::string_view schnittstelle, std::string_view mitglied,
                            std::string_view signatur, const DBusSchreiber* koerper);
  // grund ist der Fehler, der zum Schliessen führte, oder nichts.
  void Schliesse(std::exception_ptr grund);
  void Dispose() { Schliesse(nullptr); }

  int Deskriptor() const override;
  int Vorbereiten(std::int64_t jetzt) override;
  void Bereit(bool bereit, std::int64_t jetzt) override;

  // Schliesst Deskriptoren, die nie gesendet werden, wie die Verbindung selbst es täte.
  void SchliesseAlle(std::span<const std::int32_t> deskriptoren) noexcept;

  // Für Tests des Umlaufs der Nummern.
  void SetzeLetzteNummer(std::uint32_t nummer) noexcept { letzteNummer_ = nummer; }

 private:
  struct Wartende {
    std::vector<std::int32_t> deskriptoren;
    std::uint64_t stelle;
  };
  struct Weiterreichen {
    std::exception_ptr fehler;
  };

  std::uint32_t Sende(DBusNachricht& nachricht, const DBusSchreiber* koerper,
                      std::span<const std::int32_t> fds);
  void SendeRoh(Bytefolge bytes);
  std::int64_t Stueck(Bytefolge bytes);
  void Leere();
  void Lies();
  void Verarbeite();
  void Verteile(const DBusNachricht& nachricht);
  void HalloAntwort(const DBusNachricht& nachricht);
  void SchliesseMitFehler(std::exception_ptr fehler);

  std::unique_ptr<IDBusStrom> strom_;
  DBusAnmeldung anmeldung_;
  std::function<void(std::int32_t)> schliesseDeskriptor_;
  std::deque<Wartende> deskriptorSchlange_;
  DBusSchreiber nachrichtSchreiber_;
  DBusSchreiber fehlerSchreiber_;
  std::unordered_map<std::uint32_t, Antworthandler> offeneAufrufe_;
  std::vector<std::uint8_t> empfang_;
  std::size_t empfangen_ = 0;
  std::vector<std::uint8_t> sendepuffer_;
  std::size_t ausstehend_ = 0;
  std::uint64_t gesendet_ = 0;
  std::uint32_t letzteNummer_ = 0;
  int nachrichtenDieseRunde_ = 0;
  bool mehrBereit_ = false;
  bool geschlossen_ = false;
  std::optional<std::string> name_;

  base::Ereignis<const DBusNachricht&> aufruf_;
  base::Ereignis<const DBusNachricht&> signal_;
  base::Ereignis<> bereitEreignis_;
  base::Ereignis<> zugemacht_;
};

}  // namespace velmor::ui::dbus
