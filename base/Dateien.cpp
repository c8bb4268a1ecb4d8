#include "base/Dateien.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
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

// Der gemeinsame Weg beider Formen; frisch wählt einen neuen Geschwisternamen statt ".neu".
void SchreibeUeberGeschwister(const fs::path& angegeben, std::string_view bytes, bool frisch) {
  if (angegeben.empty() || !angegeben.has_filename())
    throw ArgumentFehler("Der Pfad „" + angegeben.string() + "“ nennt keine Datei.", "ziel");
  fs::path ziel = angegeben;
  std::error_code fehler;
  if (fs::is_symlink(ziel, fehler)) {
    fs::path aufgeloest = fs::weakly_canonical(ziel, fehler);
    if (!fehler)
      ziel = std::move(aufgeloest);
  }
  fs::path neu = ziel;
  if (frisch)
    neu.replace_filename("." + ziel.filename().string() + "." + ZufallsId().substr(0, 12) + ".tmp");
  else
    neu += kNeuEndung;

  // Eine bestehende Datei behält ihre Rechte; eine neue bekommt 0666 abzüglich umask.
  struct stat alt {};
  const bool hatteDatei = ::stat(ziel.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);

  // Ein Rest eines früheren Versuchs (oder eine untergeschobene Verknüpfung) weicht; O_EXCL sorgt
  // dafür, dass nur eine frisch angelegte Datei beschrieben wird.
  if (!frisch)
    ::unlink(neu.c_str());
  Dateideskriptor fd(::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
  if (!fd)
    WirfSchreibFehler(angegeben, errno);
  NeuAufraeumer aufraeumer(neu);
  if (hatteDatei && ::fchmod(fd.Fd(), alt.st_mode & 07777) != 0)
    WirfSchreibFehler(angegeben, errno);
  if (const int e = SchreibeAlles(fd.Fd(), bytes))
    WirfSchreibFehler(angegeben, e);
  if (::fsync(fd.Fd()) != 0)
    WirfSchreibFehler(angegeben, errno);
  // close meldet bei manchen Dateisystemen erst hier einen Schreibfehler.
  if (::close(fd.Gib()) != 0)
    WirfSchreibFehler(angegeben, errno);
  if (::rename(neu.c_str(), ziel.c_str()) != 0)
    WirfSchreibFehler(angegeben, errno);
  aufraeumer.Entlasse();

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

}  // namespace

void SchreibeAtomar(const fs::path& ziel, std::string_view bytes) {
  SchreibeUeberGeschwister(ziel, bytes, false);
}

void SchreibeAtomarFrisch(const fs::path& ziel, std::string_view bytes) {
  SchreibeUeberGeschwister(ziel, bytes, true);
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
