// Füttert das Entpacken mit beliebigen Archivbytes, mit kleinen Grenzen. Es darf nie werfen; nach
// einem Erfolg liegt alles im Zielordner, nach einem Satz gibt es ihn nicht mehr, und neben ihm
// entsteht in keinem Fall etwas.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/Pruefe.h"
#include "studio/protocol/Archiv.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor::studio::protocol;
namespace fs = std::filesystem;

namespace {

// Ein Ordner je Lauf, am Ende wieder entfernt.
struct Arbeitsordner {
  fs::path pfad;
  Arbeitsordner() {
    std::string muster = (fs::temp_directory_path() / "velmor-entpacken-fuzz-XXXXXX").string();
    Pruefe(::mkdtemp(muster.data()) != nullptr);
    pfad = muster;
  }
  ~Arbeitsordner() {
    std::error_code fehler;
    fs::remove_all(pfad, fehler);
  }
};

const fs::path& Wurzel() {
  static const Arbeitsordner ordner;
  return ordner.pfad;
}

std::size_t Anzahl(const fs::path& ordner) {
  std::size_t n = 0;
  for (auto it = fs::directory_iterator(ordner); it != fs::directory_iterator(); ++it)
    ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const fs::path archiv = Wurzel() / "paket.vmstudioext";
  const fs::path ziel = Wurzel() / "ziel";
  std::ofstream(archiv, std::ios::binary)
      .write(reinterpret_cast<const char*>(daten), std::streamsize(groesse));
  const ArchivGrenzen grenzen{1 << 20, 64, 1 << 18, 260};
  const auto satz = Archiv::Entpacke(archiv, ziel, grenzen);
  Pruefe(fs::exists(ziel) == !satz.has_value());
  Pruefe(Anzahl(Wurzel()) == (satz ? 1u : 2u));
  fs::remove_all(ziel);
  fs::remove(archiv);
  return 0;
}
