// Fremde Einstellungsdateien, gsettings-Antworten und X-Ressourcen in die Leser des Desktop-Aussehens:
// nichts darf werfen, die Grenzen gelten (Schriftfamilie bis 256 UTF-16-Einheiten, Massstab
// 0,25 bis 16, höchstens 10000 Zeilen je Datei).
//
// Eingabe: Teile getrennt durch Nullbytes; das erste Byte wählt den Desktop. Teil 1 ist settings.ini,
// Teil 2 kdeglobals, Teil 3 GTK_THEME, Teile 4 bis 7 die GNOME-Antworten, Teil 8 enable-animations.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/LinuxDarstellung.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse == 0)
    return 0;
  const int desktop = daten[0] % 3;
  const std::string_view rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  std::vector<std::optional<std::string>> teile(9);
  std::size_t pos = 0;
  for (std::size_t i = 1; i < teile.size() && pos <= rest.size(); ++i) {
    const std::size_t ende = std::min(rest.find('\0', pos), rest.size());
    teile[i] = std::string(rest.substr(pos, ende - pos));
    pos = ende + 1;
  }
  const GnomeWerte gnome{teile[4], teile[5], teile[6], teile[7]};
  const SystemDarstellung d =
      LinuxDarstellung::Ermittle(desktop, gnome, teile[2], teile[1], teile[3], teile[8]);
  Pruefe(d.Akzent.A == 255);
  Pruefe(velmor::base::Utf16Laenge(d.Systemschrift) <= LinuxDarstellung::kMaxFamilie);
  Pruefe(!d.Kontrastfarben);
  Pruefe(desktop != LinuxDarstellung::kKde || !d.HoherKontrast);

  Pruefe(LinuxDarstellung::LeseIni(teile[1], "Settings").size() <= LinuxDarstellung::kMaxIniZeilen);
  const double s = LinuxMass::AusXftDpi(std::string(rest));
  Pruefe(std::isfinite(s) && s >= Plattformmass::kMin && s <= Plattformmass::kMax);
  if (teile[1])
    Pruefe(velmor::base::Utf16Laenge(LinuxDarstellung::Familie(*teile[1])) <= LinuxDarstellung::kMaxFamilie);
  LinuxDarstellung::Desktop(teile[1]);
  return 0;
}
