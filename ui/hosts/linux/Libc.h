#pragma once

// Die Aufrufe der C-Bibliothek, die der Linux-Host macht. Jede Hülle außer Getuid liest errno
// unmittelbar nach dem Aufruf und legt es als letzten C-Fehler des Threads ab: Meldungen zitieren
// ihn, und Schleifen erkennen daran Unterbrechungen. Die Hüllen werfen nie.

#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct shmid_ds;
struct stat;

namespace velmor::ui {

class Libc {
 public:
  Libc() = delete;

  // Der letzte C-Fehler des rufenden Threads.
  static int LetzterFehler() noexcept;

  static uid_t Getuid() noexcept;
  static int Poll(pollfd* fds, nfds_t anzahl, int wartezeit) noexcept;
  static int Eventfd(unsigned int anfang, int flags) noexcept;
  static ssize_t Read(int fd, void* puffer, std::size_t anzahl) noexcept;
  static ssize_t Write(int fd, const void* daten, std::size_t anzahl) noexcept;
  static int Close(int fd) noexcept;
  static ssize_t SendMsg(int fd, const msghdr* nachricht, int flags) noexcept;
  static off_t Lseek(int fd, off_t stelle, int woher) noexcept;
  static int Pipe2(int fds[2], int flags) noexcept;
  static int MemfdCreate(const std::string& name, unsigned int flags) noexcept;
  static int Ftruncate(int fd, off_t laenge) noexcept;
  static void* Mmap(void* adresse, std::size_t laenge, int schutz, int flags, int fd, off_t stelle) noexcept;
  static int Munmap(void* adresse, std::size_t laenge) noexcept;
  static int Fstat(int fd, struct stat* werte) noexcept;
  static int Shmget(key_t schluessel, std::size_t groesse, int flags) noexcept;
  static void* Shmat(int id, const void* adresse, int flags) noexcept;
  static int Shmdt(const void* adresse) noexcept;
  static int Shmctl(int id, int befehl, shmid_ds* puffer) noexcept;
  static int Socket(int familie, int art, int protokoll) noexcept;
  static int Connect(int fd, const sockaddr* adresse, socklen_t laenge) noexcept;
  static ssize_t Send(int fd, const void* daten, std::size_t anzahl, int flags) noexcept;
  static ssize_t Recv(int fd, void* puffer, std::size_t anzahl, int flags) noexcept;
  static int Fcntl(int fd, int befehl, int wert) noexcept;

  // Schreibt alle Bytes; eine Unterbrechung wiederholt, 0 oder ein anderer Fehler ergibt false.
  // Blockiert bei einem blockierenden Deskriptor, solange der Leser nicht liest: für Deskriptoren
  // fremder Programme auf dem UI-Thread ist Fremdausgabe da.
  static bool SchreibeAlles(int fd, const void* daten, std::size_t laenge) noexcept;

  // Liest bis zum Ende der Daten, höchstens hoechstens Bytes, mit einer Frist in Millisekunden
  // ab dem Aufruf. Nichts bei Ablauf der Frist oder einem Lese- oder Wartefehler.
  static std::optional<std::vector<std::uint8_t>> LeseMitFrist(int fd, std::int64_t hoechstens,
                                                               std::int64_t frist);

  // Die grobe monotone Uhr in Millisekunden.
  static std::int64_t JetztMs() noexcept;
};

}  // namespace velmor::ui
