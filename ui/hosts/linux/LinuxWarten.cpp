#include "ui/hosts/linux/LinuxWarten.h"

#include <sys/eventfd.h>

#include <cstdint>
#include <string>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Libc.h"

namespace velmor::ui {

LinuxWarten::LinuxWarten() {
  Bibliotheken::Richte();
  fd_ = Libc::Eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd_ < 0)
    throw base::UngueltigeOperationFehler("eventfd ist gescheitert (errno " +
                                          std::to_string(Libc::LetzterFehler()) + ").");
}

int LinuxWarten::Warte(pollfd* eintraege, std::size_t anzahl, int wartezeit) {
  return Libc::Poll(anzahl ? eintraege : nullptr, anzahl, wartezeit);
}

void LinuxWarten::Wecke() {
  const std::uint64_t eins = 1;
  [[maybe_unused]] auto n = Libc::Write(fd_, &eins, sizeof eins);
}

void LinuxWarten::LeereWecker() {
  std::uint64_t wert = 0;
  [[maybe_unused]] auto n = Libc::Read(fd_, &wert, sizeof wert);
}

void LinuxWarten::Dispose() {
  if (fd_ < 0)
    return;
  Libc::Close(fd_);
  fd_ = -1;
}

}  // namespace velmor::ui
