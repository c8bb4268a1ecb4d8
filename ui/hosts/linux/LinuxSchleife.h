#pragma once

// Die Poll-Schleife des UI-Threads. Jede Runde arbeitet die Schlange des Dispatchers ab, lässt jede
// Quelle sich vorbereiten und ihre Wartezeit nennen, pollt den Weckdeskriptor und die Deskriptoren
// der Quellen (ohne zu warten, solange Arbeit eingereiht ist, eine Quelle 0 verlangt oder ein
// Fehler aussteht), leert den Wecker und ruft danach Bereit jeder Quelle, bereit oder nicht.
// Ein in der Runde behaltener Fehler verlässt sie an ihrem Ende.

#include <poll.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/core/Dispatcher.h"
#include "ui/hosts/linux/LinuxWarten.h"
#include "ui/hosts/linux/Weckdienst.h"

namespace velmor::ui {

// Eine Quelle der Schleife: eine Anzeige- oder D-Bus-Verbindung.
class ISchleifenQuelle {
 public:
  virtual ~ISchleifenQuelle() = default;
  // Der Deskriptor, der auf Eingang gepollt wird; -1, wenn es nichts zu pollen gibt.
  virtual int Deskriptor() const = 0;
  // Vor dem Poll: senden, was anliegt, verarbeiten, was schon da ist; die Wartezeit, die die
  // Quelle erlaubt: -1 ohne Grenze, 0 gar nicht, sonst Millisekunden.
  virtual int Vorbereiten(std::int64_t jetzt) = 0;
  // Nach jedem Poll, auch einem gescheiterten: bereit, wenn der Deskriptor Eingang, Fehler oder
  // Auflegen meldete.
  virtual void Bereit(bool bereit, std::int64_t jetzt) = 0;
};

class LinuxSchleife {
 public:
  static constexpr int kMaxQuellen = 64;
  static constexpr int kMaxFehlschlaege = 1000;
  static constexpr short kBereitMaske = POLLIN | POLLERR | POLLHUP;

  // warten gehört dem Aufrufer und muss die Schleife überleben. Ohne Uhr die grobe monotone Uhr.
  explicit LinuxSchleife(ISystemWarten* warten, std::function<std::int64_t()> jetzt = {});
  LinuxSchleife(const LinuxSchleife&) = delete;
  LinuxSchleife& operator=(const LinuxSchleife&) = delete;
  ~LinuxSchleife() { Dispose(); }

  // Eine schon gemeldete Quelle bleibt, wie sie ist; die 65. ergibt UngueltigeOperationFehler.
  // In einer Runde gemeldet, nimmt die Quelle ab der nächsten teil.
  void Melde(ISchleifenQuelle* quelle);
  // Ausserhalb einer Runde sofort, in einer Runde an ihrem Ende.
  void Entferne(ISchleifenQuelle* quelle);

  // Dreht Runden, solange weiter() gilt; ein Fehler verlässt Laufe.
  void Laufe(const std::shared_ptr<Dispatcher>& dispatcher, const std::function<bool()>& weiter);
  // Eine Runde; für Laufe und Tests.
  void Runde(Dispatcher& dispatcher);

  // Hält den Weckthread an; schliesst weder warten noch eine Quelle.
  void Dispose();

  std::size_t Quellen() const noexcept { return quellen_.size(); }
  int Fehlschlaege() const noexcept { return fehlschlaege_; }
  std::size_t Eintragsplaetze() const noexcept { return eintraege_.size(); }
  const Weckdienst* Wecker() const noexcept { return weckdienst_.get(); }

 private:
  void RundeInnen(Dispatcher& dispatcher);
  void EntferneSofort(ISchleifenQuelle* quelle) noexcept;

  ISystemWarten* warten_;
  std::function<std::int64_t()> jetzt_;
  std::vector<ISchleifenQuelle*> quellen_;
  std::vector<pollfd> eintraege_;
  std::unique_ptr<Weckdienst> weckdienst_;
  std::vector<ISchleifenQuelle*> entfernen_;
  int fehlschlaege_ = 0;
  bool inRunde_ = false;
};

// Die Wartezeit bis zum nächsten Bildtakt eines Fensters bei 16 ms je Bild.
class Taktplan {
 public:
  static constexpr std::int64_t kNieGetaktet = INT64_MIN;
  static constexpr std::int32_t kPeriode = 16;
  static std::int32_t Wartezeit(std::int64_t jetzt, std::int64_t letzterTakt) noexcept;
};

// Bindet den Host an den Thread, der ihn zuerst benutzte.
class ThreadWaechter {
 public:
  ThreadWaechter() noexcept;
  // Auf einem anderen Thread UngueltigeOperationFehler.
  void Pruefe() const;
  int Thread() const noexcept { return thread_; }

 private:
  int thread_;
};

}  // namespace velmor::ui
