/*
 * Works out, creates and checks the folders for dragged files. Grundordner picks the base, and
 * Marken and Zwischen append the fixed names to it. StelleBereit then creates that chain from the
 * top down, after which NeueMarke or NeuerZwischenordner adds one new entry. Nothing is cached:
 * each call derives the paths again from its Umgebung, so IstMarke recognises a marker only under
 * the base it was created with.
 */
#include "ui/core/Ziehordner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Fehler.h"
#include "base/Zufall.h"

namespace velmor::ui {

namespace {

constexpr std::string_view kGemeinsam = "Velmor.UI";

// Ein Ordner, der nur dem Benutzer gehört und kein Verweis ist.
bool IstPrivat(const std::string& pfad) {
  struct stat s {};
  if (::lstat(pfad.c_str(), &s) != 0)
    return false;
  // lstat describes a link itself, not its target, so a link fails S_ISDIR. The mask refuses any
  // right for group or others: 0700 passes, 0750 leaves 050 and fails.
  return S_ISDIR(s.st_mode) && s.st_uid == ::geteuid() && (s.st_mode & 077) == 0;
}

std::string Verbinde(std::string_view a, std::string_view b) {
  std::string p(a);
  // Strips trailing slashes but keeps a lone root: "/tmp//" and "x" give "/tmp/x", "/" and "x"
  // give "/x".
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  if (p.empty() || p.back() != '/')
    p += '/';
  p += b;
  return p;
}

// Legt den Ordner an, wenn es ihn nicht gibt, und prüft ihn in jedem Fall.
void SichererOrdner(const std::string& pfad) {
  // mkdir creates a single level, so the parent must exist. An existing entry is no error yet; the
  // check below decides about it.
  if (::mkdir(pfad.c_str(), 0700) != 0 && errno != EEXIST)
    throw base::EaFehler::AusErrno("Der Ordner für gezogene Dateien „" + pfad +
                                   "“ lässt sich nicht anlegen.");
  if (!IstPrivat(pfad))
    throw base::EaFehler(
        "Der Ordner für gezogene Dateien „" + pfad +
        "“ ist ein Verweis, kein Ordner oder nicht allein im Besitz dieses Benutzers; er wird "
        "nicht benutzt.");
}

bool IstHex(char c) noexcept {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view OhneTrenner(std::string_view p) noexcept {
  while (p.size() > 1 && p.back() == '/')
    p.remove_suffix(1);
  return p;
}

}  // namespace

Ziehordner::Umgebung Ziehordner::Umgebung::Standard() {
  Umgebung u;
  // An empty variable counts as not set.
  if (const char* l = std::getenv("XDG_RUNTIME_DIR"); l && *l)
    u.Laufzeitordner = l;
  std::error_code fehler;
  const auto temp = std::filesystem::temp_directory_path(fehler);
  u.Tempordner = fehler ? std::string("/tmp") : temp.string();
  return u;
}

std::string Ziehordner::Grundordner(const Umgebung& u) {
  // Der Laufzeitordner zählt nur, wenn er wirklich privat ist; sonst der eigene im temporären Ordner.
  if (u.Laufzeitordner && !u.Laufzeitordner->empty() && u.Laufzeitordner->front() == '/' &&
      IstPrivat(*u.Laufzeitordner))
    return std::string(OhneTrenner(*u.Laufzeitordner));
  // This path is not checked here, only named; with user ID 1000 and "/tmp" it is
  // "/tmp/velmor-1000".
  return Verbinde(u.Tempordner, "velmor-" + std::to_string(::geteuid()));
}

std::string Ziehordner::Marken(const Umgebung& u) {
  return Verbinde(Verbinde(Grundordner(u), kGemeinsam), "Ziehen");
}

std::string Ziehordner::Zwischen(const Umgebung& u) {
  return Verbinde(Verbinde(Grundordner(u), kGemeinsam), "Zwischen");
}

bool Ziehordner::IstMarke(std::string_view pfad, const Umgebung& u) {
  pfad = OhneTrenner(pfad);
  const auto schnitt = pfad.rfind('/');
  if (schnitt == std::string_view::npos)
    return false;
  const std::string_view name = pfad.substr(schnitt + 1);
  // 49 is the 17 characters of the prefix plus 32 digits.
  if (name.size() != kMarkenLaenge || !name.starts_with(kMarkenPraefix))
    return false;
  for (char c : name.substr(kMarkenPraefix.size()))
    if (!IstHex(c))
      return false;
  // Compares text only: the marker need not exist, and ".." or links are not resolved. It comes
  // last because Marken may query the file system.
  return OhneTrenner(pfad.substr(0, schnitt)) == Marken(u);
}

void Ziehordner::StelleBereit(const Umgebung& u, std::string_view unterordner) {
  const std::string grund = Grundordner(u);
  // Der Laufzeitordner ist schon geprüft; den eigenen im temporären Ordner legt erst dies an.
  SichererOrdner(grund);
  const std::string gemeinsam = Verbinde(grund, kGemeinsam);
  SichererOrdner(gemeinsam);
  SichererOrdner(Verbinde(gemeinsam, unterordner));
}

std::string Ziehordner::NeuerZwischenordner(const Umgebung& u) {
  StelleBereit(u, "Zwischen");
  const std::string pfad = Verbinde(Zwischen(u), base::ZufallsId());
  // Unlike in SichererOrdner, an existing name is an error here, so the returned folder was made
  // by this call.
  if (::mkdir(pfad.c_str(), 0700) != 0)
    throw base::EaFehler::AusErrno("Der Zwischenordner „" + pfad + "“ lässt sich nicht anlegen.");
  return pfad;
}

std::string Ziehordner::NeueMarke(const Umgebung& u) {
  StelleBereit(u, "Ziehen");
  // IstMarke accepts this name only if the ID consists of 32 hexadecimal digits.
  const std::string pfad = Verbinde(Marken(u), std::string(kMarkenPraefix) + base::ZufallsId());
  // O_EXCL makes an existing name fail, even a link. The file stays empty, since IstMarke looks
  // only at its path.
  const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    throw base::EaFehler::AusErrno("Die Ziehmarke „" + pfad + "“ lässt sich nicht anlegen.");
  ::close(fd);
  return pfad;
}

}  // namespace velmor::ui
