#include "studio/protocol/Archiv.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "base/Dateideskriptor.h"
#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::studio::protocol {

namespace fs = std::filesystem;

namespace {

// Dateiarten der Unix-Betriebsart in den oberen 16 Bits der externen Attribute.
constexpr std::uint32_t kArtMaske = 0xF000;
constexpr std::uint32_t kArtVerweis = 0xA000;
constexpr std::uint32_t kArtDatei = 0x8000;
constexpr std::uint32_t kArtOrdner = 0x4000;

constexpr std::uint32_t kFlaggeVerschluesselt = 0x1;
constexpr int kVerfahrenGespeichert = 0;
constexpr int kVerfahrenDeflate = Z_DEFLATED;

struct ZipSchliesser {
  void operator()(void* zip) const noexcept { unzClose(zip); }
};
using ZipDatei = std::unique_ptr<void, ZipSchliesser>;

// Schließt den gerade geöffneten Eintrag auf jedem Weg.
class OffenerEintrag {
 public:
  explicit OffenerEintrag(unzFile zip) : zip_(zip) {}
  OffenerEintrag(const OffenerEintrag&) = delete;
  OffenerEintrag& operator=(const OffenerEintrag&) = delete;
  ~OffenerEintrag() { unzCloseCurrentFile(zip_); }

 private:
  unzFile zip_;
};

struct Eintrag {
  std::string name;  // wie im Archiv
  std::string relativ;
  bool ordner = false;
  std::uint64_t groesse = 0;
  std::uint32_t crc = 0;
  int verfahren = 0;
  bool stelleUeber4GiB = false;  // die Stelle des lokalen Kopfs steht nur im zip64-Feld
  unz64_file_pos stelle{};
};

constexpr std::uint64_t kZip64Marke = 0xFFFFFFFF;
constexpr std::uint16_t kZip64Kennung = 0x0001;

std::uint64_t LiesKlein(const unsigned char* p, int bytes) {
  std::uint64_t wert = 0;
  for (int i = bytes - 1; i >= 0; --i)
    wert = (wert << 8) | p[i];
  return wert;
}

// Das zip64-Zusatzfeld trägt der Reihe nach die Werte, deren 32-Bit-Feld die Marke 0xFFFFFFFF hält:
// entpackte Größe, gepackte Größe, Stelle des lokalen Kopfs. Das mitgelieferte minizip übernimmt
// sie auf 64-Bit-Systemen nicht (es vergleicht mit einem 64-Bit-„-1“); hier werden sie eingesetzt.
// Gibt zurück, ob danach noch die Stelle folgt.
bool SetzeZip64(const std::vector<unsigned char>& zusatz, unz_file_info64& info) {
  for (std::size_t i = 0; i + 4 <= zusatz.size();) {
    const auto kennung = static_cast<std::uint16_t>(LiesKlein(&zusatz[i], 2));
    const auto laenge = static_cast<std::size_t>(LiesKlein(&zusatz[i + 2], 2));
    const std::size_t anfang = i + 4;
    i = anfang + laenge;
    if (kennung != kZip64Kennung || i > zusatz.size())
      continue;
    std::size_t feld = anfang;
    auto nimm = [&](ZPOS64_T& wert) {
      if (wert != kZip64Marke || feld + 8 > i)
        return;
      wert = LiesKlein(&zusatz[feld], 8);
      feld += 8;
    };
    nimm(info.uncompressed_size);
    nimm(info.compressed_size);
    return feld + 8 <= i;
  }
  return false;
}

std::string Zitat(std::string_view name) {
  return "„" + base::BereinigeUtf8(name) + "“";
}

[[noreturn]] void WirfBeschaedigt(std::string_view name, int code) {
  throw base::FormatFehler("Zip", Zitat(name) + " ist beschädigt (Fehler " + std::to_string(code) + ").");
}

bool IstOrdnerName(std::string_view name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

void LegeOrdnerAn(const fs::path& ordner) {
  std::error_code fehler;
  fs::create_directories(ordner, fehler);
  if (fehler)
    throw base::EaFehler::AusErrno("Der Ordner „" + ordner.string() + "“ lässt sich nicht anlegen",
                                   fehler.value());
}

void SchreibeAlles(int fd, const unsigned char* daten, std::size_t laenge, const fs::path& pfad) {
  while (laenge > 0) {
    const ssize_t n = ::write(fd, daten, laenge);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw base::EaFehler::AusErrno("Die Datei „" + pfad.string() + "“ lässt sich nicht schreiben");
    }
    daten += n;
    laenge -= static_cast<std::size_t>(n);
  }
}

// Entpackt den geöffneten Eintrag (roh gelesen) selbst und schreibt ihn nach pfad; false, sobald er
// mehr als grenze Bytes ergibt. Der Block, der die Grenze überschreitet, wird nicht geschrieben.
bool Schreibe(unzFile zip, const Eintrag& eintrag, const fs::path& pfad, std::uint64_t grenze) {
  LegeOrdnerAn(pfad.parent_path());
  // O_EXCL: ein doppelter Name überschreibt nie; O_NOFOLLOW: nie durch eine Verknüpfung hindurch.
  base::Dateideskriptor fd(::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd)
    throw base::EaFehler::AusErrno("Die Datei „" + pfad.string() + "“ lässt sich nicht anlegen");

  std::vector<unsigned char> roh(Archiv::kPuffergroesse);
  std::vector<unsigned char> aus(Archiv::kPuffergroesse);
  std::uint64_t summe = 0;
  uLong crc = crc32(0, nullptr, 0);
  auto nimm = [&](const unsigned char* daten, std::size_t laenge) {
    summe += laenge;
    if (summe > grenze)
      return false;
    crc = crc32(crc, daten, static_cast<uInt>(laenge));
    SchreibeAlles(fd.Fd(), daten, laenge, pfad);
    return true;
  };
  auto lies = [&]() {
    const int n = unzReadCurrentFile(zip, roh.data(), static_cast<unsigned>(roh.size()));
    if (n < 0)
      WirfBeschaedigt(eintrag.name, n);
    return static_cast<std::size_t>(n);
  };

  if (eintrag.verfahren == kVerfahrenGespeichert) {
    while (const std::size_t n = lies())
      if (!nimm(roh.data(), n))
        return false;
  } else {
    z_stream strom{};
    if (inflateInit2(&strom, -MAX_WBITS) != Z_OK)
      throw base::EaFehler("Zip: Der Entpacker lässt sich nicht anlegen.");
    struct Ende {
      z_stream& s;
      ~Ende() { inflateEnd(&s); }
    } ende{strom};
    bool fertig = false;
    while (!fertig) {
      if (strom.avail_in == 0) {
        const std::size_t n = lies();
        if (n == 0)
          throw base::FormatFehler("Zip", Zitat(eintrag.name) + " endet vor dem Ende seiner Daten.");
        strom.next_in = roh.data();
        strom.avail_in = static_cast<uInt>(n);
      }
      strom.next_out = aus.data();
      strom.avail_out = static_cast<uInt>(aus.size());
      const int ergebnis = inflate(&strom, Z_NO_FLUSH);
      if (ergebnis == Z_STREAM_END)
        fertig = true;
      else if (ergebnis != Z_OK && ergebnis != Z_BUF_ERROR)
        WirfBeschaedigt(eintrag.name, ergebnis);
      if (!nimm(aus.data(), aus.size() - strom.avail_out))
        return false;
    }
  }
  if (summe != eintrag.groesse)
    throw base::FormatFehler("Zip", Zitat(eintrag.name) + " ist kleiner als angegeben.");
  if (crc != eintrag.crc)
    throw base::FormatFehler("Zip", "Die Prüfsumme von " + Zitat(eintrag.name) + " stimmt nicht.");
  if (::close(fd.Gib()) != 0)
    throw base::EaFehler::AusErrno("Die Datei „" + pfad.string() + "“ lässt sich nicht schreiben");
  return true;
}

// Merkt sich Dateien und Ordner, damit ein Name nie zweimal oder zugleich als Datei und Ordner
// vorkommt; so wird nichts überschrieben, und der Fehler fällt vor dem ersten Byte auf.
class Namensbuch {
 public:
  // false, wenn relativ mit einem früheren Namen zusammenstößt.
  bool Trage(const std::string& relativ, bool ordner) {
    std::size_t schnitt = relativ.find('/');
    while (schnitt != std::string::npos) {
      const std::string eltern = relativ.substr(0, schnitt);
      if (dateien_.contains(eltern))
        return false;
      ordner_.insert(eltern);
      schnitt = relativ.find('/', schnitt + 1);
    }
    if (ordner) {
      if (dateien_.contains(relativ))
        return false;
      ordner_.insert(relativ);
      return true;
    }
    if (ordner_.contains(relativ))
      return false;
    return dateien_.insert(relativ).second;
  }

 private:
  std::set<std::string> dateien_;
  std::set<std::string> ordner_;
};

// Ein leeres Archiv ist nur sein Endsatz (mit Kommentar): minizip sucht die Signatur nie an der
// ersten Stelle der Datei und hält es darum für beschädigt.
bool IstLeeresArchiv(const fs::path& datei) {
  constexpr std::size_t kEndsatz = 22;
  base::Dateideskriptor fd(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd)
    return false;
  unsigned char kopf[kEndsatz];
  if (::pread(fd.Fd(), kopf, kEndsatz, 0) != static_cast<ssize_t>(kEndsatz))
    return false;
  struct stat info {};
  if (::fstat(fd.Fd(), &info) != 0)
    return false;
  const bool nurNullen = LiesKlein(kopf + 4, 4) == 0 && LiesKlein(kopf + 8, 4) == 0 &&
                         LiesKlein(kopf + 12, 4) == 0 && LiesKlein(kopf + 16, 4) == 0;
  return LiesKlein(kopf, 4) == 0x06054b50 && nurNullen &&
         static_cast<std::uint64_t>(info.st_size) == kEndsatz + LiesKlein(kopf + 20, 2);
}

}  // namespace

std::optional<std::string> Archiv::SichererName(std::string_view name, std::size_t maxLaenge) {
  if (name.empty() || name.find('\0') != std::string_view::npos || !base::IstGueltigesUtf8(name) ||
      base::Utf16Laenge(name) > maxLaenge)
    return std::nullopt;
  std::string pfad(name);
  for (char& c : pfad)
    if (c == '\\')
      c = '/';
  if (pfad.front() == '/' || pfad.find(':') != std::string::npos)
    return std::nullopt;
  while (!pfad.empty() && pfad.back() == '/')
    pfad.pop_back();
  std::size_t anfang = 0;
  while (true) {
    const std::size_t ende = std::min(pfad.find('/', anfang), pfad.size());
    const std::string_view abschnitt = std::string_view(pfad).substr(anfang, ende - anfang);
    if (abschnitt.empty() || abschnitt == "." || abschnitt == ".." || abschnitt.back() == ' ' ||
        abschnitt.back() == '.')
      return std::nullopt;
    if (ende == pfad.size())
      break;
    anfang = ende + 1;
  }
  return pfad;
}

std::optional<fs::path> Archiv::Zielpfad(const fs::path& ziel, std::string_view name,
                                         const ArchivGrenzen& grenzen, bool& ordner) {
  ordner = IstOrdnerName(name);
  const auto relativ = SichererName(name, static_cast<std::size_t>(std::max(grenzen.MaxPfadlaenge, 0)));
  if (!relativ)
    return std::nullopt;
  std::string basis = fs::absolute(ziel).lexically_normal().string();
  while (basis.size() > 1 && basis.back() == '/')
    basis.pop_back();
  fs::path voll = (fs::path(basis) / *relativ).lexically_normal();
  if (!voll.string().starts_with(basis + "/"))
    return std::nullopt;
  return voll;
}

void Archiv::LoescheLeise(const fs::path& ordner) noexcept {
  try {
    std::error_code fehler;
    fs::remove_all(ordner, fehler);
  } catch (...) {
    // Aufräumen darf nie selbst scheitern.
  }
}

std::optional<std::string> Archiv::EntpackeZipRoh(const fs::path& datei, const fs::path& ziel,
                                                  const ArchivGrenzen& grenzen) {
  ZipDatei zip(unzOpen64(datei.c_str()));
  if (!zip && IstLeeresArchiv(datei))
    return std::nullopt;
  if (!zip)
    throw base::FormatFehler("Zip", "Die Datei ist kein Zip-Archiv oder ist beschädigt.");
  unz_global_info64 global{};
  if (const int code = unzGetGlobalInfo64(zip.get(), &global); code != UNZ_OK)
    throw base::FormatFehler("Zip",
                             "Das Inhaltsverzeichnis ist unlesbar (Fehler " + std::to_string(code) + ").");
  if (global.number_entry > static_cast<ZPOS64_T>(grenzen.MaxEintraege))
    return "Das Archiv hat mehr als " + std::to_string(grenzen.MaxEintraege) + " Einträge.";

  // Erster Durchgang: alles prüfen, nichts schreiben.
  std::vector<Eintrag> eintraege;
  eintraege.reserve(static_cast<std::size_t>(global.number_entry));
  Namensbuch namen;
  std::uint64_t summe = 0;
  int code = global.number_entry == 0 ? UNZ_END_OF_LIST_OF_FILE : unzGoToFirstFile(zip.get());
  while (code == UNZ_OK) {
    if (eintraege.size() >= static_cast<std::size_t>(grenzen.MaxEintraege))
      return "Das Archiv hat mehr als " + std::to_string(grenzen.MaxEintraege) + " Einträge.";
    unz_file_info64 info{};
    if (int c = unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0); c != UNZ_OK)
      throw base::FormatFehler("Zip", "Ein Eintrag ist unlesbar (Fehler " + std::to_string(c) + ").");
    Eintrag eintrag;
    eintrag.name.resize(info.size_filename);
    std::vector<unsigned char> zusatz(info.size_file_extra);
    if (int c = unzGetCurrentFileInfo64(zip.get(), &info, eintrag.name.data(), info.size_filename + 1,
                                        zusatz.data(), static_cast<uLong>(zusatz.size()), nullptr, 0);
        c != UNZ_OK)
      throw base::FormatFehler("Zip", "Ein Eintrag ist unlesbar (Fehler " + std::to_string(c) + ").");
    eintrag.stelleUeber4GiB = SetzeZip64(zusatz, info);
    const std::string& name = eintrag.name;
    if (info.uncompressed_size > static_cast<std::uint64_t>(grenzen.MaxBytesJeEintrag))
      return Zitat(name) + " ist grösser als " + std::to_string(grenzen.MaxBytesJeEintrag) + " Bytes.";
    summe += info.uncompressed_size;
    if (summe > static_cast<std::uint64_t>(grenzen.MaxBytes))
      return "Das Archiv ist entpackt grösser als " + std::to_string(grenzen.MaxBytes) + " Bytes.";
    const std::uint32_t art = (static_cast<std::uint32_t>(info.external_fa) >> 16) & kArtMaske;
    if (art == kArtVerweis)
      return Zitat(name) + " ist ein Verweis; Verweise sind nicht erlaubt.";
    if (art != 0 && art != kArtDatei && art != kArtOrdner)
      return Zitat(name) + " ist keine gewöhnliche Datei; Geräte, Pipes und Sockets sind nicht erlaubt.";
    const auto relativ = SichererName(name, static_cast<std::size_t>(grenzen.MaxPfadlaenge));
    if (!relativ)
      return Zitat(name) + " ist kein erlaubter Pfad im Archiv.";
    eintrag.relativ = *relativ;
    eintrag.ordner = IstOrdnerName(name) || art == kArtOrdner;
    if (!namen.Trage(eintrag.relativ, eintrag.ordner))
      throw base::FormatFehler("Zip", Zitat(name) + " steht mehr als einmal im Archiv.");
    if (!eintrag.ordner) {
      if (info.flag & kFlaggeVerschluesselt)
        throw base::NichtUnterstuetztFehler("Zip: " + Zitat(name) + " ist verschlüsselt.");
      if (info.compression_method != kVerfahrenGespeichert && info.compression_method != kVerfahrenDeflate)
        throw base::NichtUnterstuetztFehler("Zip: " + Zitat(name) + " ist mit dem Verfahren " +
                                            std::to_string(info.compression_method) +
                                            " gepackt; nur Speichern und Deflate werden unterstützt.");
    }
    eintrag.groesse = info.uncompressed_size;
    eintrag.crc = static_cast<std::uint32_t>(info.crc);
    eintrag.verfahren = static_cast<int>(info.compression_method);
    unzGetFilePos64(zip.get(), &eintrag.stelle);
    eintraege.push_back(std::move(eintrag));
    code = unzGoToNextFile(zip.get());
  }
  if (code != UNZ_END_OF_LIST_OF_FILE)
    throw base::FormatFehler("Zip",
                             "Das Inhaltsverzeichnis ist unlesbar (Fehler " + std::to_string(code) + ").");

  // Zweiter Durchgang: schreiben, jeden Eintrag begrenzt durch seine angegebene Größe.
  for (Eintrag& eintrag : eintraege) {
    bool ordner = false;
    const auto pfad = Zielpfad(ziel, eintrag.name, grenzen, ordner);
    if (!pfad)
      return Zitat(eintrag.name) + " zeigt aus dem Archiv hinaus.";
    if (eintrag.ordner) {
      LegeOrdnerAn(*pfad);
      continue;
    }
    if (int c = unzGoToFilePos64(zip.get(), &eintrag.stelle); c != UNZ_OK)
      WirfBeschaedigt(eintrag.name, c);
    int verfahren = 0;
    int stufe = 0;
    if (int c = unzOpenCurrentFile2(zip.get(), &verfahren, &stufe, 1); c != UNZ_OK) {
      if (eintrag.stelleUeber4GiB)
        throw base::NichtUnterstuetztFehler("Zip: " + Zitat(eintrag.name) +
                                            " liegt hinter den ersten 4 GiB des Archivs.");
      WirfBeschaedigt(eintrag.name, c);
    }
    OffenerEintrag offen(zip.get());
    const std::uint64_t grenze = std::min(static_cast<std::uint64_t>(grenzen.MaxBytesJeEintrag),
                                          static_cast<std::uint64_t>(eintrag.groesse));
    if (!Schreibe(zip.get(), eintrag, *pfad, grenze))
      return Zitat(eintrag.name) + " ist grösser als angegeben.";
  }
  return std::nullopt;
}

std::optional<std::string> Archiv::Entpacke(const fs::path& datei, const fs::path& ziel,
                                            const ArchivGrenzen& grenzen, const Entpacker& entpacker) {
  if (datei.empty())
    throw base::ArgumentNullFehler("datei");
  if (ziel.empty())
    throw base::ArgumentNullFehler("ziel");
  if (!entpacker)
    throw base::ArgumentNullFehler("entpacker");
  if (grenzen.MaxBytes < 1 || grenzen.MaxEintraege < 1 || grenzen.MaxBytesJeEintrag < 1 ||
      grenzen.MaxPfadlaenge < 1)
    throw base::ArgumentBereichFehler("grenzen", protocols::Druckform(grenzen));

  std::error_code fehler;
  if (!fs::exists(datei, fehler))
    return "Die Datei gibt es nicht: " + datei.string();
  const fs::file_status status = fs::symlink_status(ziel, fehler);
  if (fs::exists(status)) {
    // Was schon da ist und kein leerer Ordner ist, gehört nicht uns: weder benutzen noch entfernen.
    if (fs::is_symlink(status))
      return "Das Archiv liess sich nicht entpacken: Der Zielordner „" + ziel.string() +
             "“ ist eine Verknüpfung.";
    if (!fs::is_directory(status))
      return "Das Archiv liess sich nicht entpacken: „" + ziel.string() + "“ ist kein Ordner.";
    fs::directory_iterator inhalt(ziel, fehler);
    if (fehler)
      return "Das Archiv liess sich nicht entpacken: " + base::FehlernummerText(fehler.value()) + ".";
    if (inhalt != fs::directory_iterator())
      return "Der Zielordner ist nicht leer: " + ziel.string();
  }

  // Ab hier gehört der Zielordner der Entpackung: jeder Weg hinaus außer dem Erfolg entfernt ihn.
  struct Aufraeumer {
    const fs::path& ziel;
    bool behalten = false;
    ~Aufraeumer() {
      if (!behalten)
        LoescheLeise(ziel);
    }
  } aufraeumer{ziel};

  std::optional<std::string> satz;
  try {
    LegeOrdnerAn(ziel);
    satz = entpacker(datei, ziel, grenzen);
  } catch (const base::EaFehler& f) {
    satz = "Das Archiv liess sich nicht entpacken: " + std::string(f.Meldung());
  } catch (const base::FormatFehler& f) {
    satz = "Das Archiv liess sich nicht entpacken: " + std::string(f.Meldung());
  } catch (const base::NichtUnterstuetztFehler& f) {
    satz = "Das Archiv liess sich nicht entpacken: " + std::string(f.Meldung());
  } catch (const base::ArgumentFehler& f) {
    satz = "Das Archiv liess sich nicht entpacken: " + std::string(f.Meldung());
  } catch (const fs::filesystem_error& f) {
    satz = "Das Archiv liess sich nicht entpacken: " + base::FehlernummerText(f.code().value()) + ".";
  }
  aufraeumer.behalten = !satz.has_value();
  return satz;
}

}  // namespace velmor::studio::protocol
