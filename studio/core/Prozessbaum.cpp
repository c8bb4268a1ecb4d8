/*
 * Reads process trees and listening sockets out of /proc and ends whole trees with signals.
 * Nachkommen is the base: it maps parents to children in one pass over /proc and walks that map
 * from the root. Both kill methods go through HalteNachkommenAn, which repeats the walk to stop
 * processes before SIGKILL goes out. PruefeHoerer ties the two halves together by comparing the
 * inodes of a port's listeners with the sockets held by a process and its descendants. Nothing is
 * kept between calls, so an answer is a snapshot that can be stale on return.
 */
#include "studio/core/Prozessbaum.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>
#include <sstream>
#include <string_view>

#include "base/Prozess.h"

namespace velmor::studio::core {

namespace {

// Eine kleine Datei unter /proc, leer, wenn sie sich nicht lesen lässt. Ein Prozess kann zwischen
// dem Öffnen und dem Lesen enden (read meldet dann ESRCH): das ist hier kein Fehler, und ein
// Stromleser würfe dabei eine Ausnahme, die den ganzen Lauf über /proc abbräche.
std::string LiesKlein(const std::string& pfad) noexcept {
  std::string inhalt;
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return inhalt;
  // The function is noexcept and owns fd, so a failed append must be caught here; otherwise the
  // program would terminate.
  try {
    char puffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd, puffer, sizeof puffer);
      if (n < 0 && errno == EINTR)
        continue;
      // End of file and a read error both end the loop, so text read before an error is still
      // returned.
      if (n <= 0)
        break;
      inhalt.append(puffer, static_cast<std::size_t>(n));
    }
  } catch (...) {
    inhalt.clear();
  }
  ::close(fd);
  return inhalt;
}

// The whole text must be a positive decimal number: "1234" gives 1234, while "self", "12a", "0",
// "-5" and a number too large for pid_t give nothing. This filters the process folders out of
// /proc.
std::optional<pid_t> AlsPid(std::string_view text) {
  pid_t pid = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (fehler != std::errc() || ende != text.data() + text.size() || pid <= 0)
    return std::nullopt;
  return pid;
}

// Die Prozesse unter /proc.
std::vector<pid_t> AllePids() {
  std::vector<pid_t> pids;
  DIR* ordner = ::opendir("/proc");
  if (!ordner)
    return pids;
  while (const dirent* eintrag = ::readdir(ordner))
    if (auto pid = AlsPid(eintrag->d_name))
      pids.push_back(*pid);
  ::closedir(ordner);
  return pids;
}

// Der Elternprozess aus /proc/<pid>/stat; der Name in Klammern darf selbst Klammern enthalten.
std::optional<pid_t> Eltern(pid_t pid) {
  const std::string stat = LiesKlein("/proc/" + std::to_string(pid) + "/stat");
  // Searching from the end skips brackets inside the name: "42 (a) b) S 7" leaves " S 7", so
  // zustand becomes "S" and eltern 7.
  const std::size_t klammer = stat.rfind(')');
  if (klammer == std::string::npos)
    return std::nullopt;
  std::istringstream rest(stat.substr(klammer + 1));
  std::string zustand;
  long eltern = 0;
  if (!(rest >> zustand >> eltern))
    return std::nullopt;
  return static_cast<pid_t>(eltern);
}

// Hexadecimal without a prefix, and the whole text must be used up: "1F90" gives 8080, while an
// empty text or "1F9x" fails.
bool HexZahl(std::string_view text, std::uint64_t& wert) {
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert, 16);
  return fehler == std::errc() && ende == text.data() + text.size();
}

// Adressen, über die eine Verbindung zu 127.0.0.1 ankommt, wie /proc/net/tcp(6) sie schreibt
// (32-Bit-Wörter in der Bytefolge des Rechners).
bool NimmtLoopbackAn(std::string_view adresse) {
  static constexpr std::string_view kV4[] = {"0100007F", "00000000"};
  static constexpr std::string_view kV6[] = {"00000000000000000000000000000000",
                                             "0000000000000000FFFF00000100007F",
                                             "0000000000000000FFFF000000000000"};
  for (std::string_view a : kV4)
    if (adresse == a)
      return true;
  for (std::string_view a : kV6)
    if (adresse == a)
      return true;
  return false;
}

}  // namespace

std::vector<pid_t> Prozessbaum::Nachkommen(pid_t wurzel, const std::set<pid_t>& verschont) {
  std::multimap<pid_t, pid_t> kinder;
  for (pid_t pid : AllePids())
    if (auto eltern = Eltern(pid))
      kinder.emplace(*eltern, pid);
  std::vector<pid_t> gefunden;
  std::vector<pid_t> offen{wurzel};
  // Starting with wurzel in the set keeps it out of the result. The set also ends the walk if
  // parents read at different moments form a loop.
  std::set<pid_t> gesehen{wurzel};
  while (!offen.empty()) {
    const pid_t p = offen.back();
    offen.pop_back();
    const auto [von, bis] = kinder.equal_range(p);
    // A spared process is never pushed to offen, which cuts off its whole subtree: with 10 as
    // parent of 11, 11 as parent of 12 and 11 spared, the walk from 10 finds neither.
    for (auto it = von; it != bis; ++it)
      if (!verschont.count(it->second) && gesehen.insert(it->second).second) {
        gefunden.push_back(it->second);
        offen.push_back(it->second);
      }
  }
  return gefunden;
}

std::set<std::uint64_t> Prozessbaum::SocketInodes(pid_t pid) {
  std::set<std::uint64_t> inodes;
  const std::string ordnerPfad = "/proc/" + std::to_string(pid) + "/fd";
  DIR* ordner = ::opendir(ordnerPfad.c_str());
  if (!ordner)
    return inodes;
  while (const dirent* eintrag = ::readdir(ordner)) {
    if (eintrag->d_name[0] == '.')
      continue;
    char ziel[128];
    const std::string pfad = ordnerPfad + "/" + eintrag->d_name;
    // readlink writes no terminator, so the text takes its length from n.
    const ssize_t n = ::readlink(pfad.c_str(), ziel, sizeof ziel - 1);
    if (n <= 0)
      continue;
    const std::string_view text(ziel, static_cast<std::size_t>(n));
    constexpr std::string_view kVorne = "socket:[";
    if (!text.starts_with(kVorne) || !text.ends_with(']'))
      continue;
    std::uint64_t inode = 0;
    // Cuts the number out of the link: "socket:[4711]" has 13 characters, the front 8, which
    // leaves 13 - 8 - 1 = 4 characters, "4711".
    const std::string_view zahl = text.substr(kVorne.size(), text.size() - kVorne.size() - 1);
    if (std::from_chars(zahl.data(), zahl.data() + zahl.size(), inode).ec == std::errc())
      inodes.insert(inode);
  }
  ::closedir(ordner);
  return inodes;
}

namespace {
// Hält jeden Nachkommen an, bis keiner mehr neu hinzukommt: angehaltene Prozesse forken nicht mehr,
// nach wenigen Runden ist der Baum vollständig.
std::set<pid_t> HalteNachkommenAn(pid_t wurzel, const std::set<pid_t>& verschont = {}) {
  std::set<pid_t> gesehen;
  // Usually a round without a new pid ends the loop, so a tree that does not change takes two
  // rounds. The fixed limit makes sure it ends even if new processes keep appearing.
  for (int runde = 0; runde < 16; ++runde) {
    bool neu = false;
    for (pid_t pid : Prozessbaum::Nachkommen(wurzel, verschont))
      if (gesehen.insert(pid).second) {
        ::kill(pid, SIGSTOP);
        neu = true;
      }
    if (!neu)
      break;
  }
  return gesehen;
}
}  // namespace

void Prozessbaum::ToeteBaum(base::Prozess& prozess) noexcept {
  try {
    // Once the child has ended, its own children have another parent in /proc, so there is no tree
    // left to walk from it and only the group kill below applies.
    if (!prozess.Ende()) {
      const pid_t wurzel = prozess.Pid();
      ::kill(wurzel, SIGSTOP);
      // The root was stopped first, so it cannot fork during this collection. SIGKILL also ends a
      // stopped process, so no SIGCONT is needed.
      for (pid_t pid : HalteNachkommenAn(wurzel))
        ::kill(pid, SIGKILL);
    }
    // Auch nach dem Ende des Kindes: Enkel in seiner Gruppe bleiben sonst zurück.
    prozess.ToeteGruppe();
    // Has to follow the kill: a child stopped above would not end by itself.
    prozess.Warte();
  } catch (...) {
    // Ein Prozess, der sich nicht beenden oder abholen lässt, hält den Aufrufer nicht auf.
  }
}

std::size_t Prozessbaum::ToeteNachkommen(pid_t wurzel, const std::set<pid_t>& verschont) noexcept {
  try {
    std::set<pid_t> gruppen;
    // Read before anything is killed, while parent and group can still be looked up. Only a direct
    // child leading its own group counts: under wurzel 100, child 200 in group 200 is noted, but
    // one in group 100 is not.
    for (pid_t pid : Nachkommen(wurzel, verschont))
      if (Eltern(pid) == wurzel && ::getpgid(pid) == pid)
        gruppen.insert(pid);
    const std::set<pid_t> alle = HalteNachkommenAn(wurzel, verschont);
    for (pid_t pid : alle)
      ::kill(pid, SIGKILL);
    // Auch was in der Gruppe eines Kindes blieb, aber schon zu einem anderen Erben wanderte.
    for (pid_t gruppe : gruppen)
      ::kill(-gruppe, SIGKILL);
    return alle.size();
  } catch (...) {
    // 0 therefore stands for a failure as well as for nothing found.
    return 0;
  }
}

std::vector<Prozessbaum::Hoerer> Prozessbaum::HoererAusTabelle(const std::string& tabelle,
                                                               std::uint16_t port) {
  std::vector<Hoerer> hoerer;
  std::istringstream zeilen(tabelle);
  std::string zeile;
  std::getline(zeilen, zeile);  // Kopfzeile
  while (std::getline(zeilen, zeile)) {
    std::istringstream felder(zeile);
    // Ten columns separated by blanks; queues and timer are each joined by a colon and read as one
    // word. For port 8080, "0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000
    // 00000000 1000 0 4711" yields Benutzer 1000 and Inode 4711.
    std::string nummer, lokal, fern, zustand, warteschlangen, zeitgeber, wiederholt, benutzer, frist, inode;
    if (!(felder >> nummer >> lokal >> fern >> zustand >> warteschlangen >> zeitgeber >> wiederholt >>
          benutzer >> frist >> inode))
      continue;
    if (zustand != "0A")  // LISTEN
      continue;
    const std::size_t doppelpunkt = lokal.find(':');
    std::uint64_t p = 0, b = 0, i = 0;
    if (doppelpunkt == std::string::npos || !HexZahl(std::string_view(lokal).substr(doppelpunkt + 1), p) ||
        p != port)
      continue;
    if (!NimmtLoopbackAn(std::string_view(lokal).substr(0, doppelpunkt)))
      continue;
    // Unlike address and port, these two columns are decimal.
    if (std::from_chars(benutzer.data(), benutzer.data() + benutzer.size(), b).ec != std::errc() ||
        std::from_chars(inode.data(), inode.data() + inode.size(), i).ec != std::errc())
      continue;
    hoerer.push_back({static_cast<std::uint32_t>(b), i});
  }
  return hoerer;
}

std::vector<Prozessbaum::Hoerer> Prozessbaum::HoererAufLoopback(std::uint16_t port) {
  // A table that cannot be read counts as empty. Both are needed because an IPv6 socket can also
  // accept IPv4 connections.
  std::vector<Hoerer> hoerer = HoererAusTabelle(LiesKlein("/proc/net/tcp"), port);
  for (const Hoerer& h : HoererAusTabelle(LiesKlein("/proc/net/tcp6"), port))
    hoerer.push_back(h);
  return hoerer;
}

std::optional<std::string> Prozessbaum::PruefeHoerer(const std::vector<Hoerer>& hoerer, std::uint16_t port,
                                                     std::uint32_t benutzer, std::optional<pid_t> adapter) {
  const std::string name = "Port " + std::to_string(port);
  if (hoerer.empty())
    return "An " + name + " hört kein Socket.";
  // Each listener has to pass, not just one: several sockets can listen on the same port at
  // different addresses, and a single foreign one is enough for a refusal.
  for (const Hoerer& h : hoerer)
    if (h.Benutzer != benutzer)
      return "An " + name + " hört ein Socket eines anderen Benutzers (Benutzerkennung " +
             std::to_string(h.Benutzer) + ").";
  if (!adapter)
    return std::nullopt;
  // The listening socket may be held by a child of the adapter, so the inodes of the whole tree
  // are gathered before comparing.
  std::set<std::uint64_t> eigene = SocketInodes(*adapter);
  for (pid_t pid : Nachkommen(*adapter))
    for (std::uint64_t inode : SocketInodes(pid))
      eigene.insert(inode);
  for (const Hoerer& h : hoerer)
    if (!eigene.contains(h.Inode))
      return "An " + name + " hört ein Socket, der nicht zum gestarteten Adapter gehört.";
  return std::nullopt;
}

}  // namespace velmor::studio::core
