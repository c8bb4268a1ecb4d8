#pragma once

// Das Warten der Poll-Schleife: ein eventfd als Weckdeskriptor und poll über die Einträge.

#include <poll.h>

#include <cstddef>

namespace velmor::ui {

class ISystemWarten {
 public:
  virtual ~ISystemWarten() = default;
  virtual int WeckDeskriptor() const noexcept = 0;
  // poll über die Einträge; -1 wartet ohne Grenze.
  virtual int Warte(pollfd* eintraege, std::size_t anzahl, int wartezeit) = 0;
  virtual void Wecke() = 0;
  virtual void LeereWecker() = 0;
  virtual void Dispose() = 0;
};

class LinuxWarten final : public ISystemWarten {
 public:
  // Scheitert eventfd, UngueltigeOperationFehler mit der errno.
  LinuxWarten();
  LinuxWarten(const LinuxWarten&) = delete;
  LinuxWarten& operator=(const LinuxWarten&) = delete;
  ~LinuxWarten() override { Dispose(); }

  int WeckDeskriptor() const noexcept override { return fd_; }
  int Warte(pollfd* eintraege, std::size_t anzahl, int wartezeit) override;
  // Von jedem Thread: der Kern zählt die Werte zusammen, ein Lesen setzt alle zurück.
  void Wecke() override;
  void LeereWecker() override;
  void Dispose() override;

 private:
  int fd_ = -1;
};

}  // namespace velmor::ui
