#pragma once

// Besitz eines Dateideskriptors: schließt ihn beim Abbau. Verschiebbar, nicht kopierbar.

#include <unistd.h>

#include <utility>

namespace velmor::base {

class Dateideskriptor {
 public:
  Dateideskriptor() noexcept = default;
  explicit Dateideskriptor(int fd) noexcept : fd_(fd) {}
  Dateideskriptor(Dateideskriptor&& anderer) noexcept : fd_(std::exchange(anderer.fd_, -1)) {}
  Dateideskriptor& operator=(Dateideskriptor&& anderer) noexcept {
    if (this != &anderer) {
      Schliesse();
      fd_ = std::exchange(anderer.fd_, -1);
    }
    return *this;
  }
  Dateideskriptor(const Dateideskriptor&) = delete;
  Dateideskriptor& operator=(const Dateideskriptor&) = delete;
  ~Dateideskriptor() { Schliesse(); }

  int Fd() const noexcept { return fd_; }
  bool IstOffen() const noexcept { return fd_ >= 0; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

  // Gibt den Deskriptor ab, ohne ihn zu schließen.
  int Gib() noexcept { return std::exchange(fd_, -1); }

  void Schliesse() noexcept {
    // Nach close ist der Deskriptor auch bei EINTR freigegeben (Linux): nicht wiederholen.
    if (fd_ >= 0)
      ::close(std::exchange(fd_, -1));
  }

 private:
  int fd_ = -1;
};

}  // namespace velmor::base
