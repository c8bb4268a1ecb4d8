#include "base/Dateien.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "base/Dateideskriptor.h"
#include "base/Fehler.h"
#include "base/Zufall.h"

namespace velmor::base {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLeseBlock = 64 * 1024;

std::string Anfuehrung(const fs::path& pfad) {
  return "„" + pfad.string() + "“";
}

[[noreturn]] void WirfSchreibFehler(const fs::path& ziel, int fehlernummer) {
  throw EaFehler::AusErrno("Die Datei " + Anfuehrung(ziel) + " konnte nicht geschrieben werden.",
                           fehlernummer);
}

// Schreibt alles oder gibt errno zurück.
int SchreibeAlles(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Entfernt die ".neu"-Datei, falls das Schreiben scheitert, bevor sie umbenannt ist.
class NeuAufraeumer {
 public:
  explicit NeuAufraeumer(const fs::path& pfad) : pfad_(pfad) {}
  ~NeuAufraeumer() {
    if (aktiv_)
      ::unlink(pfad_.c_str());
  }
  void Entlasse() noexcept { aktiv_ = false; }

 private:
  const fs::path& pfad_;
  bool aktiv_ = true;
};

std::optional<fs::path> AbsoluteVariable(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert || !*wert)
    return std::nullopt;
  fs::path pfad(wert);
  if (!pfad.is_absolute())
    return std::nullopt;
  return pfad;
}

}  // namespace

namespace {

constexpr int kMaxVerknuepfungen = 40;
constexpr std::size_t kZufallsZiffern = 12;
constexpr std::string_view kTmpEndung = ".tmp";

Dateistand StandAus(const struct stat& info) {
  Dateistand stand;
  stand.groesse = static_cast<std::uint64_t>(info.st_size);
  stand.geaendertNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  stand.inode = static_cast<std::uint64_t>(info.st_ino);
  stand.geraet = static_cast<std::uint64_t>(info.st_dev);
  return stand;
}

std::int64_t JetztNs() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Die Namen der erweiterten Attribute eines Deskriptors; nichts, wenn das Dateisystem keine kennt.
std::optional<std::vector<std::string>> AttributNamen(int fd) {
  for (;;) {
    const ssize_t groesse = ::flistxattr(fd, nullptr, 0);
    if (groesse < 0)
      return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::vector<std::string>())
                              : std::nullopt;
    std::string puffer(static_cast<std::size_t>(groesse), '\0');
    const ssize_t n = ::flistxattr(fd, puffer.data(), puffer.size());
    if (n < 0) {
      if (errno == ERANGE)
        continue;
      return std::nullopt;
    }
    std::vector<std::string> namen;
    for (std::size_t pos = 0; pos < static_cast<std::size_t>(n);) {
      const std::size_t ende = puffer.find('\0', pos);
      namen.push_back(puffer.substr(pos, ende - pos));
      pos = ende + 1;
    }
    return namen;
  }
}

std::optional<std::string> Attribut(int fd, const std::string& name) {
  for (;;) {
    const ssize_t groesse = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (groesse < 0)
      return std::nullopt;
    std::string wert(static_cast<std::size_t>(groesse), '\0');
    const ssize_t n = ::fgetxattr(fd, name.c_str(), wert.data(), wert.size());
    if (n >= 0) {
      wert.resize(static_cast<std::size_t>(n));
      return wert;
    }
    if (errno != ERANGE)
      return std::nullopt;
  }
}

// Gibt der Geschwisterdatei Besitzer, Gruppe, erweiterte Attribute und Rechte der alten Datei;
// false, wenn eines davon nicht genau so gelingt: dann darf sie die alte nicht ersetzen.
bool UebernimmEigenschaften(int altFd, const struct stat& alt, int neuFd) {
  struct stat neu {};
  if (::fstat(neuFd, &neu) != 0)
    return false;
  if ((neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) && ::fchown(neuFd, alt.st_uid, alt.st_gid) != 0)
    return false;
  const auto alteNamen = AttributNamen(altFd);
  const auto neueNamen = AttributNamen(neuFd);
  if (!alteNamen || !neueNamen)
    return false;
  // Was die neue Datei vom Ordner erbte (eine Vorgabe-Zugriffsliste), hatte die alte vielleicht nicht.
  for (const std::string& name : *neueNamen)
    if (std::find(alteNamen->begin(), alteNamen->end(), name) == alteNamen->end() &&
        ::fremovexattr(neuFd, name.c_str()) != 0)
      return false;
  for (const std::string& name : *alteNamen) {
    const auto wert = Attribut(altFd, name);
    if (!wert || ::fsetxattr(neuFd, name.c_str(), wert->data(), wert->size(), 0) != 0)
      return false;
  }
  // Nach fchown: das Ändern des Besitzers löscht Set-User- und Set-Group-Bits.
  if (::fchmod(neuFd, alt.st_mode & 07777) != 0 || ::fstat(neuFd, &neu) != 0)
    return false;
  // Der Kern lässt ein Set-Group-Bit still fallen, wenn der Aufrufer nicht in der Gruppe ist.
  return neu.st_uid == alt.st_uid && neu.st_gid == alt.st_gid &&
         (neu.st_mode & 07777) == (alt.st_mode & 07777);
}

void SynchronisiereOrdner(const fs::path& ziel, const fs::path& angegeben) {
  // Erst mit dem Ordner ist die Umbenennung dauerhaft. Manche Dateisysteme können Ordner nicht
  // synchronisieren (EINVAL); die Datei selbst ist dann schon sicher geschrieben.
  fs::path ordner = ziel.parent_path();
  if (ordner.empty())
    ordner = ".";
  Dateideskriptor od(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!od)
    WirfSchreibFehler(angegeben, errno);
  if (::fsync(od.Fd()) != 0 && errno != EINVAL)
    WirfSchreibFehler(angegeben, errno);
}

// Schreibt über eine Geschwisterdatei; nichts, wenn das die alte Datei nicht ganz ersetzen kann
// (dann ist nichts geändert, und der Aufrufer schreibt an Ort und Stelle).
std::optional<Dateistand> UeberGeschwister(const fs::path& ziel, const fs::path& angegeben,
                                           std::string_view bytes, bool frisch, int altFd,
                                           const struct stat* alt) {
  fs::path neu = ziel;
  if (frisch)
    neu.replace_filename("." + ziel.filename().string() + "." + ZufallsId().substr(0, kZufallsZiffern) +
                         std::string(kTmpEndung));
  else
    neu += kNeuEndung;

  // Ein Rest eines früheren Versuchs (oder eine untergeschobene Verknüpfung) weicht; O_EXCL sorgt
  // dafür, dass nur eine frisch angelegte Datei beschrieben wird.
  if (!frisch)
    ::unlink(neu.c_str());
  Dateideskriptor fd(::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!fd) {
    // Im Ordner darf man nichts anlegen, die Datei selbst aber schreiben.
    if (alt && (errno == EACCES || errno == EPERM))
      return std::nullopt;
    WirfSchreibFehler(angegeben, errno);
  }
  NeuAufraeumer aufraeumer(neu);
  if (alt && !UebernimmEigenschaften(altFd, *alt, fd.Fd()))
    return std::nullopt;
  if (const int e = SchreibeAlles(fd.Fd(), bytes))
    WirfSchreibFehler(angegeben, e);
  if (::fsync(fd.Fd()) != 0)
    WirfSchreibFehler(angegeben, errno);
  struct stat info {};
  if (::fstat(fd.Fd(), &info) != 0)
    WirfSchreibFehler(angegeben, errno);
  // close meldet bei manchen Dateisystemen erst hier einen Schreibfehler.
  if (::close(fd.Gib()) != 0)
    WirfSchreibFehler(angegeben, errno);
  if (::rename(neu.c_str(), ziel.c_str()) != 0) {
    // Ein eingehängter Einzelpfad (EBUSY), ein anderes Dateisystem, ein Ordner mit Sticky-Bit:
    // ersetzen lässt sich das nicht, beschreiben vielleicht.
    if (alt && (errno == EBUSY || errno == EXDEV || errno == EPERM || errno == EACCES))
      return std::nullopt;
    WirfSchreibFehler(angegeben, errno);
  }
  aufraeumer.Entlasse();
  SynchronisiereOrdner(ziel, angegeben);
  return StandAus(info);
}

// Schreibt in die offene Datei selbst: erst wird der Platz reserviert, damit ein voller Datenträger
// die alte Datei nicht halb überschrieben zurücklässt, dann der ganze Inhalt, dann wird gekürzt.
Dateistand AnOrtUndStelle(int fd, const fs::path& angegeben, std::string_view bytes) {
  if (!bytes.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
    WirfSchreibFehler(angegeben, errno);
  std::size_t geschrieben = 0;
  while (geschrieben < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + geschrieben, bytes.size() - geschrieben, static_cast<off_t>(geschrieben));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      WirfSchreibFehler(angegeben, errno);
    }
    geschrieben += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
    WirfSchreibFehler(angegeben, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    WirfSchreibFehler(angegeben, errno);
  return StandAus(info);
}

// Entfernt, was abgebrochene Läufe von SchreibeAtomarFrisch für diese Datei liegen liessen.
void RaeumeResteAuf(const fs::path& ziel, std::int64_t beginnNs) {
  const std::string dateiname = ziel.filename().string();
  std::error_code fehler;
  for (fs::directory_iterator it(ziel.parent_path(), fehler), ende; !fehler && it != ende;
       it.increment(fehler)) {
    const std::string name = it->path().filename().string();
    if (!IstFrischerGeschwistername(name, dateiname))
      continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      continue;
    const std::int64_t geaendert =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (geaendert < beginnNs)
      ::unlink(it->path().c_str());
  }
}

// Der gemeinsame Weg beider Formen; frisch wählt einen neuen Geschwisternamen statt ".neu".
Dateistand SchreibeDatei(const fs::path& angegeben, std::string_view bytes, bool frisch) {
  if (angegeben.empty() || !angegeben.has_filename())
    throw ArgumentFehler("Der Pfad „" + angegeben.string() + "“ nennt keine Datei.", "ziel");
  const std::int64_t beginn = JetztNs();
  fs::path ziel;
  try {
    ziel = LoeseVerknuepfungen(angegeben);
  } catch (const EaFehler& f) {
    WirfSchreibFehler(angegeben, f.Fehlernummer());
  }

  struct stat alt {};
  Dateideskriptor altFd;
  if (::stat(ziel.c_str(), &alt) == 0) {
    if (S_ISDIR(alt.st_mode))
      WirfSchreibFehler(angegeben, EISDIR);
    if (S_ISREG(alt.st_mode)) {
      // Ob der Aufrufer die Datei schreiben darf, sagt der Kern beim Öffnen, wie einem Schreiben,
      // das sie kürzte: Rechte, Zugriffslisten, ein nur lesbares Dateisystem, unveränderlich.
      altFd = Dateideskriptor(::open(ziel.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
      if (!altFd || ::fstat(altFd.Fd(), &alt) != 0)
        WirfSchreibFehler(angegeben, errno);
      // Was zwischen stat und open an ihre Stelle trat, wird nicht beschrieben.
      if (!S_ISREG(alt.st_mode))
        WirfSchreibFehler(angegeben, EINVAL);
    }
  } else if (errno != ENOENT) {
    WirfSchreibFehler(angegeben, errno);
  }

  std::optional<Dateistand> stand;
  // Mit mehreren Namen muss der Inode bleiben, sonst sähen die anderen den alten Text.
  if (!altFd || alt.st_nlink <= 1)
    stand = UeberGeschwister(ziel, angegeben, bytes, frisch, altFd.Fd(), altFd ? &alt : nullptr);
  if (!stand)
    stand = AnOrtUndStelle(altFd.Fd(), angegeben, bytes);
  if (frisch)
    RaeumeResteAuf(ziel, beginn);
  return *stand;
}

}  // namespace

Dateistand SchreibeAtomar(const fs::path& ziel, std::string_view bytes) {
  return SchreibeDatei(ziel, bytes, false);
}

Dateistand SchreibeAtomarFrisch(const fs::path& ziel, std::string_view bytes) {
  return SchreibeDatei(ziel, bytes, true);
}

bool IstFrischerGeschwistername(std::string_view name, std::string_view dateiname) noexcept {
  if (name.size() != 1 + dateiname.size() + 1 + kZufallsZiffern + kTmpEndung.size() || name[0] != '.' ||
      name.substr(1, dateiname.size()) != dateiname || name[1 + dateiname.size()] != '.' ||
      !name.ends_with(kTmpEndung))
    return false;
  const std::string_view ziffern = name.substr(2 + dateiname.size(), kZufallsZiffern);
  return std::all_of(ziffern.begin(), ziffern.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::optional<Dateistand> LiesStand(const fs::path& pfad) {
  struct stat info {};
  if (::stat(pfad.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return std::nullopt;
    throw EaFehler::AusErrno("Die Datei " + Anfuehrung(pfad) + " konnte nicht gelesen werden.");
  }
  return StandAus(info);
}

fs::path LoeseVerknuepfungen(const fs::path& pfad) {
  fs::path start = pfad;
  if (!start.is_absolute()) {
    std::error_code fehler;
    const fs::path hier = fs::current_path(fehler);
    if (fehler)
      throw EaFehler::AusErrno("Der Pfad " + Anfuehrung(pfad) + " lässt sich nicht auflösen.",
                               fehler.value());
    start = hier / pfad;
  }
  // Die noch offenen Teile, der nächste zuletzt.
  std::vector<std::string> offen;
  for (const fs::path& teil : start.relative_path())
    offen.push_back(teil.string());
  std::reverse(offen.begin(), offen.end());
  fs::path fertig = "/";
  int verknuepfungen = 0;
  while (!offen.empty()) {
    const std::string teil = std::move(offen.back());
    offen.pop_back();
    if (teil.empty() || teil == ".")
      continue;
    if (teil == "..") {
      fertig = fertig.parent_path();
      continue;
    }
    fs::path kandidat = fertig / teil;
    struct stat info {};
    if (::lstat(kandidat.c_str(), &info) != 0) {
      if (errno != ENOENT && errno != ENOTDIR)
        throw EaFehler::AusErrno("Der Pfad " + Anfuehrung(pfad) + " lässt sich nicht auflösen.");
      fertig = std::move(kandidat);
      continue;
    }
    if (!S_ISLNK(info.st_mode)) {
      fertig = std::move(kandidat);
      continue;
    }
    if (++verknuepfungen > kMaxVerknuepfungen)
      throw EaFehler::AusErrno("Der Pfad " + Anfuehrung(pfad) + " lässt sich nicht auflösen.", ELOOP);
    std::string ziel(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 256), '\0');
    for (;;) {
      const ssize_t n = ::readlink(kandidat.c_str(), ziel.data(), ziel.size());
      if (n < 0)
        throw EaFehler::AusErrno("Der Pfad " + Anfuehrung(pfad) + " lässt sich nicht auflösen.");
      if (static_cast<std::size_t>(n) < ziel.size()) {
        ziel.resize(static_cast<std::size_t>(n));
        break;
      }
      ziel.resize(ziel.size() * 2);
    }
    const fs::path verweis(ziel);
    if (verweis.is_absolute())
      fertig = "/";
    std::vector<std::string> teile;
    for (const fs::path& t : verweis.relative_path())
      teile.push_back(t.string());
    offen.insert(offen.end(), teile.rbegin(), teile.rend());
  }
  return fertig;
}

fs::path BewahreAuf(const fs::path& datei, std::string_view zusatz) {
  const std::string stamm = datei.stem().string();
  const std::string endung = datei.extension().string();
  for (int i = 1; i <= 1000; ++i) {
    fs::path frei = datei;
    frei.replace_filename(stamm + "." + std::string(zusatz) + (i > 1 ? "-" + std::to_string(i) : "") +
                          endung);
    if (::renameat2(AT_FDCWD, datei.c_str(), AT_FDCWD, frei.c_str(), RENAME_NOREPLACE) == 0)
      return frei;
    if (errno == EEXIST)
      continue;
    // Dateisysteme ohne RENAME_NOREPLACE: ein zweiter Name, der nie etwas ersetzt, dann weg mit dem ersten.
    if (errno == EINVAL || errno == ENOSYS) {
      if (::link(datei.c_str(), frei.c_str()) == 0) {
        if (::unlink(datei.c_str()) != 0) {
          const int e = errno;
          ::unlink(frei.c_str());
          throw EaFehler::AusErrno("Die Datei " + Anfuehrung(datei) + " konnte nicht umbenannt werden.", e);
        }
        return frei;
      }
      if (errno == EEXIST)
        continue;
    }
    throw EaFehler::AusErrno("Die Datei " + Anfuehrung(datei) + " konnte nicht umbenannt werden.");
  }
  throw EaFehler::AusErrno("Die Datei " + Anfuehrung(datei) + " konnte nicht umbenannt werden.", EEXIST);
}

Dateiinhalt LiesDatei(const fs::path& pfad, std::uint64_t maxBytes) {
  Dateiinhalt ergebnis;
  Dateideskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd) {
    if (errno == ENOENT || errno == ENOTDIR)
      return ergebnis;
    throw EaFehler::AusErrno("Die Datei " + Anfuehrung(pfad) + " konnte nicht gelesen werden.");
  }
  struct stat info {};
  if (::fstat(fd.Fd(), &info) != 0)
    throw EaFehler::AusErrno("Die Datei " + Anfuehrung(pfad) + " konnte nicht gelesen werden.");
  const bool regulaer = S_ISREG(info.st_mode);
  if (regulaer && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    ergebnis.zustand = Dateiinhalt::Zustand::ZuGross;
    ergebnis.groesse = static_cast<std::uint64_t>(info.st_size);
    return ergebnis;
  }

  // Die Datei kann beim Lesen wachsen, und Geräte oder /proc melden keine Größe: gelesen wird
  // darum höchstens ein Byte über die Grenze, um Übergröße zu erkennen.
  std::string& bytes = ergebnis.bytes;
  const std::uint64_t grenze = maxBytes == UINT64_MAX ? maxBytes : maxBytes + 1;
  if (regulaer)
    bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t gelesen = 0;
  for (;;) {
    const std::uint64_t offen = grenze - gelesen;
    if (offen == 0)
      break;
    const std::size_t block = static_cast<std::size_t>(std::min<std::uint64_t>(offen, kLeseBlock));
    bytes.resize(gelesen + block);
    const ssize_t n = ::read(fd.Fd(), bytes.data() + gelesen, block);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw EaFehler::AusErrno("Die Datei " + Anfuehrung(pfad) + " konnte nicht gelesen werden.");
    }
    if (n == 0)
      break;
    gelesen += static_cast<std::size_t>(n);
  }
  bytes.resize(gelesen);
  if (gelesen > maxBytes) {
    ergebnis.zustand = Dateiinhalt::Zustand::ZuGross;
    ergebnis.groesse = std::max<std::uint64_t>(gelesen, static_cast<std::uint64_t>(info.st_size));
    bytes = std::string();
    return ergebnis;
  }
  ergebnis.zustand = Dateiinhalt::Zustand::Gelesen;
  ergebnis.groesse = gelesen;
  ergebnis.stand = StandAus(info);
  return ergebnis;
}

fs::path Heimordner() {
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home);
  long groesse = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string puffer(groesse > 0 ? static_cast<std::size_t>(groesse) : 16384, '\0');
  passwd eintrag{};
  passwd* gefunden = nullptr;
  while (::getpwuid_r(::getuid(), &eintrag, puffer.data(), puffer.size(), &gefunden) == ERANGE)
    puffer.resize(puffer.size() * 2);
  if (gefunden && gefunden->pw_dir && *gefunden->pw_dir)
    return fs::path(gefunden->pw_dir);
  throw UngueltigeOperationFehler(
      "Der Heimordner ist unbekannt: „HOME“ ist nicht gesetzt, und der Benutzer hat keinen Eintrag.");
}

fs::path XdgConfigHome() {
  if (auto pfad = AbsoluteVariable("XDG_CONFIG_HOME"))
    return *pfad;
  return Heimordner() / ".config";
}

fs::path XdgDataHome() {
  if (auto pfad = AbsoluteVariable("XDG_DATA_HOME"))
    return *pfad;
  return Heimordner() / ".local" / "share";
}

fs::path XdgCacheHome() {
  if (auto pfad = AbsoluteVariable("XDG_CACHE_HOME"))
    return *pfad;
  return Heimordner() / ".cache";
}

std::vector<fs::path> XdgDataDirs() {
  std::vector<fs::path> ordner;
  if (const char* wert = std::getenv("XDG_DATA_DIRS")) {
    std::string_view rest(wert);
    while (!rest.empty()) {
      const std::size_t doppelpunkt = rest.find(':');
      const std::string_view eintrag = rest.substr(0, doppelpunkt);
      rest = doppelpunkt == std::string_view::npos ? std::string_view() : rest.substr(doppelpunkt + 1);
      if (!eintrag.empty() && eintrag.front() == '/')
        ordner.emplace_back(eintrag);
    }
  }
  if (ordner.empty())
    ordner = {fs::path("/usr/local/share"), fs::path("/usr/share")};
  return ordner;
}

}  // namespace velmor::base
