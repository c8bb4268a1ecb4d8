#include "ui/hosts/linux/Libc.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "ui/hosts/linux/Rohrleitung.h"

namespace velmor::ui {

namespace {

thread_local int letzterFehler = 0;

template <class T>
T Merke(T ergebnis) noexcept {
  letzterFehler = errno;
  return ergebnis;
}

}  // namespace

int Libc::LetzterFehler() noexcept {
  return letzterFehler;
}

uid_t Libc::Getuid() noexcept {
  return getuid();
}
int Libc::Poll(pollfd* fds, nfds_t anzahl, int wartezeit) noexcept {
  return Merke(poll(fds, anzahl, wartezeit));
}
int Libc::Eventfd(unsigned int anfang, int flags) noexcept {
  return Merke(eventfd(anfang, flags));
}
ssize_t Libc::Read(int fd, void* puffer, std::size_t anzahl) noexcept {
  return Merke(read(fd, puffer, anzahl));
}
ssize_t Libc::Write(int fd, const void* daten, std::size_t anzahl) noexcept {
  return Merke(write(fd, daten, anzahl));
}
int Libc::Close(int fd) noexcept {
  return Merke(close(fd));
}
ssize_t Libc::SendMsg(int fd, const msghdr* nachricht, int flags) noexcept {
  return Merke(sendmsg(fd, nachricht, flags));
}
off_t Libc::Lseek(int fd, off_t stelle, int woher) noexcept {
  return Merke(lseek(fd, stelle, woher));
}
int Libc::Pipe2(int fds[2], int flags) noexcept {
  return Merke(pipe2(fds, flags));
}
int Libc::MemfdCreate(const std::string& name, unsigned int flags) noexcept {
  return Merke(memfd_create(name.c_str(), flags));
}
int Libc::Ftruncate(int fd, off_t laenge) noexcept {
  return Merke(ftruncate(fd, laenge));
}
void* Libc::Mmap(void* adresse, std::size_t laenge, int schutz, int flags, int fd, off_t stelle) noexcept {
  return Merke(mmap(adresse, laenge, schutz, flags, fd, stelle));
}
int Libc::Munmap(void* adresse, std::size_t laenge) noexcept {
  return Merke(munmap(adresse, laenge));
}
int Libc::Fstat(int fd, struct stat* werte) noexcept {
  return Merke(fstat(fd, werte));
}
int Libc::Shmget(key_t schluessel, std::size_t groesse, int flags) noexcept {
  return Merke(shmget(schluessel, groesse, flags));
}
void* Libc::Shmat(int id, const void* adresse, int flags) noexcept {
  return Merke(shmat(id, adresse, flags));
}
int Libc::Shmdt(const void* adresse) noexcept {
  return Merke(shmdt(adresse));
}
int Libc::Shmctl(int id, int befehl, shmid_ds* puffer) noexcept {
  return Merke(shmctl(id, befehl, puffer));
}
int Libc::Socket(int familie, int art, int protokoll) noexcept {
  return Merke(socket(familie, art, protokoll));
}
int Libc::Connect(int fd, const sockaddr* adresse, socklen_t laenge) noexcept {
  return Merke(connect(fd, adresse, laenge));
}
ssize_t Libc::Send(int fd, const void* daten, std::size_t anzahl, int flags) noexcept {
  return Merke(send(fd, daten, anzahl, flags));
}
ssize_t Libc::Recv(int fd, void* puffer, std::size_t anzahl, int flags) noexcept {
  return Merke(recv(fd, puffer, anzahl, flags));
}
int Libc::Fcntl(int fd, int befehl, int wert) noexcept {
  return Merke(fcntl(fd, befehl, wert));
}

bool Libc::SchreibeAlles(int fd, const void* daten, std::size_t laenge) noexcept {
  const auto* p = static_cast<const std::uint8_t*>(daten);
  while (laenge > 0) {
    const ssize_t n = Write(fd, p, laenge);
    if (n > 0) {
      p += n;
      laenge -= static_cast<std::size_t>(n);
    } else if (n == 0 || LetzterFehler() != EINTR) {
      return false;
    }
  }
  return true;
}

std::int64_t Libc::JetztMs() noexcept {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::optional<std::vector<std::uint8_t>> Libc::LeseMitFrist(int fd, std::int64_t hoechstens,
                                                            std::int64_t frist) {
  auto warte = [fd](int ms) {
    pollfd p{fd, POLLIN, 0};
    const int r = Poll(&p, 1, ms);
    if (r > 0)
      return 1;
    if (r == 0)
      return 0;
    return LetzterFehler() == EINTR ? -1 : -2;
  };
  auto lese = [fd](std::span<std::uint8_t> puffer) -> std::int64_t {
    const ssize_t n = Read(fd, puffer.data(), puffer.size());
    if (n >= 0)
      return n;
    return LetzterFehler() == EINTR ? -1 : -2;
  };
  return Rohrleitung::Lese(warte, lese, hoechstens, frist, &Libc::JetztMs);
}

}  // namespace velmor::ui
