// Tastaturbelegungen, wie sie ein Compositor hinter einem memfd schickt, mit Bytes, Format und
// angekündigter Grösse aus den Daten (kürzer, länger oder gleich der Datei, beliebig gross). Kein
// Absturz, der Deskriptor ist danach immer zu, und getippte Tasten geben gültiges UTF-8 in den
// Grenzen des Textpuffers.
//
// Aufbau: ein Byte Format und Grössenart, zwei Bytes Abstand, ein Byte Modifikatormaske, dann der
// Inhalt der Datei.

#include <fcntl.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/wayland/XkbTastatur.h"

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

// libxkbcommon 1.5 verliert bei manchen Syntaxfehlern einer Belegung ein paar hundert Bytes in
// seinem Leser (Startdatum „fremdes-leck“); das ist nicht zu beheben, ohne selbst zu übersetzen,
// und soll andere Funde nicht verdecken.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libxkbcommon.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 4)
    return 0;
  // Über alle Eingaben hinweg, wie auf einer Verbindung: die Kompositionstafel entsteht einmal.
  static auto* tastatur = new XkbTastatur();

  const std::uint32_t formate[] = {1, 1, 0, 2};
  const std::uint32_t format = formate[daten[0] & 3];
  const std::uint32_t abstand = static_cast<std::uint32_t>(daten[1]) << 8 | daten[2];
  const std::uint32_t maske = daten[3];
  const std::uint32_t laenge = static_cast<std::uint32_t>(groesse - 4);
  std::uint32_t angekuendigt = laenge;
  switch ((daten[0] >> 2) & 3) {
    case 1:
      angekuendigt = abstand < laenge ? laenge - abstand : 0;
      break;
    case 2:
      angekuendigt = laenge + abstand;
      break;
    case 3:
      angekuendigt = abstand << 16 | abstand;
      break;
    default:
      break;
  }

  const int fd = Libc::MemfdCreate("velmor-belegung", MFD_CLOEXEC);
  if (fd < 0)
    return 0;
  Pruefe(Libc::SchreibeAlles(fd, daten + 4, laenge));
  tastatur->TastaturBelegung(format, fd, angekuendigt);
  Pruefe(fcntl(fd, F_GETFD) == -1 && errno == EBADF);

  Kompositionsfolge folge([](const EingabeEreignis& e) { Pruefe(e.Art == EingabeArt::Text); });
  tastatur->TastaturModifikatoren(maske, 0, 0, maske >> 6);
  for (std::uint32_t evdev = 1; evdev < 64; ++evdev) {
    const std::string text = tastatur->TextZurTaste(evdev + 8, tastatur->Symbol(evdev));
    Pruefe(base::IstGueltigesUtf8(text) && text.size() <= 3 * (XkbTastatur::kTextpuffer - 1));
    tastatur->Taste(evdev, true, false, evdev, nullptr, [&folge] { return &folge; });
    tastatur->Taste(evdev, false, false, evdev, nullptr, nullptr);
    tastatur->Wiederholt(evdev);
  }
  return 0;
}
