/*
 * Converts between the five longs of an XDND client message and plain structs, maps action atoms
 * to effects and back, and creates the files of a direct save. The message functions hold no state
 * and report odd input as zeros or empty lists. Direct saving takes two steps: LegeAn creates the
 * files and hands out open descriptors, then SchreibeAsync takes those over, writes through them
 * on the pool and closes them.
 */
#include "ui/hosts/linux/x11/Xdnd.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "base/IAusfuehrer.h"
#include "ui/core/Flaggen.h"
#include "ui/hosts/linux/Libc.h"

namespace velmor::ui {

namespace {

// Fenster, Atome und Zeiten sind auf dem Draht 32 Bit breit; mehr trägt nur ein falscher Absender.
unsigned long Wort(long wert) noexcept {
  // With a 64-bit long, a value whose bit 31 is set can arrive sign-extended: 0xFFFFFFFF80000001
  // has to become 0x80000001 or it would not compare equal to the window id.
  return static_cast<unsigned long>(wert) & 0xFFFFFFFFul;
}

long Lang(unsigned long wert) noexcept {
  return static_cast<long>(wert & 0xFFFFFFFFul);
}

}  // namespace

Xdnd::Eintritt Xdnd::LiesEnter(const Werte& l) {
  Eintritt e;
  e.Quelle = Wort(l[0]);
  // Example: l[1] = 0x05000001 gives version 5 from the top byte and, from bit 0, the notice that
  // there are more than three types.
  e.Fassung = static_cast<std::uint32_t>((Wort(l[1]) >> 24) & 0xFF);
  e.MehrTypen = (l[1] & 1) != 0;
  for (int i = 2; i < 5; ++i)
    if (const Atom t = Wort(l[i]))
      e.Typen.push_back(t);
  return e;
}

Xdnd::Ort Xdnd::LiesPosition(const Werte& l) {
  Ort o;
  o.Quelle = Wort(l[0]);
  // x sits in the upper half: 0x012C0064 gives X = 300 and Y = 100. Both halves are read as
  // unsigned, so neither can be negative.
  o.X = static_cast<std::int32_t>((Wort(l[2]) >> 16) & 0xFFFF);
  o.Y = static_cast<std::int32_t>(Wort(l[2]) & 0xFFFF);
  o.Zeit = Wort(l[3]);
  o.Aktion = Wort(l[4]);
  return o;
}

Xdnd::Abschluss Xdnd::LiesFertig(const Werte& l, std::uint32_t zielFassung) {
  Abschluss a;
  a.Ziel = Wort(l[0]);
  if (zielFassung < 5) {
    a.Erfolg = true;
    return a;
  }
  a.Erfolg = (l[1] & 1) != 0;
  a.Aktion = Wort(l[2]);
  return a;
}

Xdnd::Werte Xdnd::Enter(Window quelle, std::uint32_t fassung, std::span<const Atom> typen) {
  Werte l{};
  l[0] = Lang(quelle);
  // Names the lower of the target's version and our own. A version 3 target and four types give
  // 0x03000001.
  l[1] = static_cast<long>((std::min(fassung, kFassung) & 0xFF) << 24) | (typen.size() > 3 ? 1 : 0);
  for (std::size_t i = 0; i < 3 && i < typen.size(); ++i)
    l[2 + i] = Lang(typen[i]);
  return l;
}

Xdnd::Werte Xdnd::Position(Window quelle, std::int32_t x, std::int32_t y, Time zeit, Atom aktion) {
  // Clamps instead of masking, so x = -5 becomes 0 and does not wrap round to 65531, and a large x
  // cannot spill into other bits.
  auto feld = [](std::int32_t v) { return static_cast<unsigned long>(std::clamp(v, 0, 0xFFFF)); };
  return {Lang(quelle), 0, Lang((feld(x) << 16) | feld(y)), Lang(zeit), Lang(aktion)};
}

Xdnd::Werte Xdnd::Status(Window ziel, bool nimmtAn, Atom aktion) {
  // Bit 1: das Ziel will weiter jede Bewegung hören, es nennt kein stilles Rechteck.
  return {Lang(ziel), (nimmtAn ? 1 : 0) | 2, 0, 0, nimmtAn ? Lang(aktion) : 0};
}

Xdnd::Werte Xdnd::Fertig(Window ziel, bool erfolg, Atom aktion) {
  return {Lang(ziel), erfolg ? 1 : 0, erfolg ? Lang(aktion) : 0, 0, 0};
}

Xdnd::Werte Xdnd::Leave(Window quelle) {
  return {Lang(quelle), 0, 0, 0, 0};
}

Xdnd::Werte Xdnd::Drop(Window quelle, Time zeit) {
  return {Lang(quelle), 0, Lang(zeit), 0, 0};
}

DragDropEffects Xdnd::Wirkung(const Atome& a, Atom aktion) noexcept {
  if (aktion == 0)
    return DragDropEffects::None;
  // Ask folds into Copy, so a trip through Wirkung and Aktion answers it with ActionCopy.
  if (aktion == a.ActionCopy || aktion == a.ActionAsk)
    return DragDropEffects::Copy;
  if (aktion == a.ActionMove)
    return DragDropEffects::Move;
  if (aktion == a.ActionLink)
    return DragDropEffects::Link;
  return DragDropEffects::None;
}

// One atom can name only one effect, so a combination is reduced in the order Move, Copy, Link:
// Copy and Link together give ActionCopy.
Atom Xdnd::Aktion(const Atome& a, DragDropEffects wirkung) noexcept {
  if (Hat(wirkung, DragDropEffects::Move))
    return a.ActionMove;
  if (Hat(wirkung, DragDropEffects::Copy))
    return a.ActionCopy;
  if (Hat(wirkung, DragDropEffects::Link))
    return a.ActionLink;
  return 0;
}

DragDropEffects Xdnd::VorgeschlageneWirkung(DragDropEffects erlaubt) noexcept {
  if (Hat(erlaubt, DragDropEffects::Move))
    return DragDropEffects::Move;
  if (Hat(erlaubt, DragDropEffects::Copy))
    return DragDropEffects::Copy;
  return erlaubt & DragDropEffects::Link;
}

std::vector<Atom> Xdnd::Typliste(int format, const unsigned char* daten, unsigned long anzahl) {
  std::vector<Atom> typen;
  if (format != 32 || !daten)
    return typen;
  // Xlib liefert Werte im Format 32 als long.
  const long* werte = reinterpret_cast<const long*>(daten);
  const std::size_t n = std::min<std::size_t>(anzahl, kMaxTypen);
  for (std::size_t i = 0; i < n; ++i)
    if (const Atom t = Wort(werte[i]))
      typen.push_back(t);
  return typen;
}

std::uint32_t Xdnd::AwareFassung(int format, const unsigned char* daten, unsigned long anzahl) noexcept {
  if (format != 32 || !daten || anzahl < 1)
    return 0;
  return static_cast<std::uint32_t>(
      std::min<unsigned long>(Wort(*reinterpret_cast<const long*>(daten)), kMaxAwareFassung));
}

DataObject Xdnd::Ablagedaten(std::span<const std::string> typen,
                             const std::function<std::optional<Bytes>(const std::string&)>& lies) {
  return Ziehformate::Ablagedaten(typen, lies);
}

std::optional<std::string> Xdnd::Direktziel(std::span<const std::uint8_t> adresse,
                                            std::string_view rechnername) {
  // The cut comes before the decoding, so the limit counts bytes, not characters.
  return Ziehformate::XdsZielordner(
      Ziehformate::Utf8(adresse.first(std::min(adresse.size(), kMaxAdressBytes))), rechnername);
}

std::string Xdnd::Rechnername() {
  // The last byte is withheld from gethostname and stays zero, so the name is terminated even when
  // it fills the rest.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0)
    return {};
  return name;
}

std::optional<std::vector<XdndDirektablage::Datei>> XdndDirektablage::LegeAn(
    const std::string& ordner, const DataObject::Versprechen& eintraege) {
  // Der Ordner selbst darf ein Verweis sein (etwa ein verlinktes Heimatverzeichnis); die Dateien
  // darin nicht.
  const int verzeichnis = open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (verzeichnis < 0)
    return std::nullopt;
  struct stat info {};
  if (fstat(verzeichnis, &info) != 0 || !S_ISDIR(info.st_mode) || access(ordner.c_str(), W_OK | X_OK) != 0) {
    Libc::Close(verzeichnis);
    return std::nullopt;
  }
  std::vector<Datei> dateien;
  auto raeume = [&] {
    // Nur was eben hier neu entstand, geht wieder.
    for (auto& d : dateien) {
      Libc::Close(d.Deskriptor);
      unlinkat(verzeichnis, d.Name.c_str(), 0);
    }
    dateien.clear();
  };
  for (const auto& e : eintraege) {
    // An entry without a plain name or without a writer is skipped and does not fail the others.
    if (!Ziehformate::IstSchlichterName(e.Name) || !e.Schreibe)
      continue;
    // A repeated name undoes the whole batch. The break then leads to the empty check below, which
    // returns nothing, just as for a file that already exists.
    if (std::any_of(dateien.begin(), dateien.end(), [&](const Datei& d) { return d.Name == e.Name; })) {
      raeume();
      break;
    }
    // O_EXCL refuses a name that is already there, links included. Opening relative to the
    // descriptor keeps every file in the folder opened above, even if its path is renamed
    // meanwhile.
    const int fd =
        openat(verzeichnis, e.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      // raeume unlinks through the folder descriptor, so it must run before that is closed.
      raeume();
      Libc::Close(verzeichnis);
      return std::nullopt;
    }
    dateien.push_back({e.Name, fd, e.Schreibe});
  }
  Libc::Close(verzeichnis);
  if (dateien.empty())
    return std::nullopt;
  return dateien;
}

base::Aufgabe<bool> XdndDirektablage::SchreibeAsync(std::vector<Datei> dateien) {
  base::AufgabenQuelle<bool> quelle;
  // The numbers are copied because the list itself moves into the job. If posting throws, they are
  // the only way left to close the files.
  std::vector<int> deskriptoren;
  for (const auto& d : dateien)
    deskriptoren.push_back(d.Deskriptor);
  auto arbeit = [quelle, dateien = std::move(dateien)]() mutable {
    bool ok = true;
    for (auto& d : dateien) {
      // One failing writer turns the result to false, but the remaining files are still written
      // and every descriptor is closed.
      try {
        d.Schreibe(d.Deskriptor);
      } catch (...) {
        ok = false;
      }
      Libc::Close(d.Deskriptor);
      d.Deskriptor = -1;
    }
    quelle.VersucheSetzeErgebnis(ok);
  };
  try {
    base::IAusfuehrer::Standard().Poste(std::move(arbeit));
  } catch (...) {
    for (int fd : deskriptoren)
      Libc::Close(fd);
    return base::Aufgabe<bool>::Fertig(false);
  }
  return quelle.Aufgabe();
}

}  // namespace velmor::ui
