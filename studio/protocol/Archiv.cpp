/*
 * Unpacks zip archives in two passes: the first reads the directory at the end of the file and
 * checks every entry, the second writes files and folders. Entpacke surrounds a supplied unpacker
 * with checks on the target folder and removes that folder on failure; EntpackeZipRoh has the
 * matching parameters and result. A returned sentence means refusal and an empty result means
 * success. Damaged or unsupported archives raise exceptions, which Entpacke turns into sentences.
 * The positions found by LiesVerzeichnis are the basis for all later reads.
 */
#include "studio/protocol/Archiv.h"

#include <fcntl.h>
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

// One directory entry. LiesZentralenKopf fills it, except for relativ and ordner, which the first
// pass sets after checking the name. Sizes and position are 64 bits wide because SetzeZip64 may
// replace the 32-bit header values.
struct Eintrag {
  std::string name;  // wie im Archiv
  std::string relativ;
  bool ordner = false;
  std::uint16_t flagge = 0;
  int verfahren = 0;
  std::uint32_t crc = 0;
  std::uint64_t gepackt = 0;
  std::uint64_t groesse = 0;
  std::uint64_t stelle = 0;  // des lokalen Kopfs, in der Datei
  std::uint32_t externeAttribute = 0;
};

// A header field with all bits set holds no value of its own: the real one is in the zip64 extra
// field.
constexpr std::uint32_t kMarke32 = 0xFFFFFFFF;
constexpr std::uint16_t kMarke16 = 0xFFFF;
constexpr std::uint16_t kZip64Kennung = 0x0001;

// Signatures as LiesKlein returns them: the bytes 50 4B 03 04 in the file become 0x04034b50.
constexpr std::uint32_t kSignaturLokal = 0x04034b50;
constexpr std::uint32_t kSignaturZentral = 0x02014b50;
constexpr std::uint32_t kSignaturEnde = 0x06054b50;
constexpr std::uint32_t kSignaturEnde64 = 0x06064b50;
constexpr std::uint32_t kSignaturZeiger64 = 0x07064b50;

// Lengths of the fixed parts only; names, extra fields and comments follow them and are added from
// the length fields.
constexpr std::size_t kLokalerKopf = 30;
constexpr std::size_t kZentralerKopf = 46;
constexpr std::size_t kEndsatz = 22;
constexpr std::size_t kEndsatz64 = 56;
constexpr std::size_t kZeiger64 = 20;

// Starts at the highest byte and shifts downwards, so the result depends neither on the byte order
// of the machine nor on alignment. The bytes 34 12 give 0x1234. More than eight bytes would not
// fit into the result.
std::uint64_t LiesKlein(const unsigned char* p, int bytes) {
  std::uint64_t wert = 0;
  for (int i = bytes - 1; i >= 0; --i)
    wert = (wert << 8) | p[i];
  return wert;
}

std::string Zitat(std::string_view name) {
  return "„" + base::BereinigeUtf8(name) + "“";
}

[[noreturn]] void WirfVerzeichnis() {
  throw base::FormatFehler("Zip", "Das Inhaltsverzeichnis ist unlesbar.");
}

// Liest genau laenge Bytes ab stelle; false am Ende der Datei.
bool LiesGenau(int fd, std::uint64_t stelle, unsigned char* ziel, std::size_t laenge) {
  // pread may deliver less than requested, hence the loop. It also leaves the file position alone,
  // so directory and data can be read in any order. On false, part of the target may already be
  // filled.
  while (laenge > 0) {
    const ssize_t n = ::pread(fd, ziel, laenge, static_cast<off_t>(stelle));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      throw base::EaFehler::AusErrno("Das Archiv lässt sich nicht lesen");
    }
    if (n == 0)
      return false;
    ziel += n;
    stelle += static_cast<std::uint64_t>(n);
    laenge -= static_cast<std::size_t>(n);
  }
  return true;
}

// Das zip64-Zusatzfeld trägt der Reihe nach die Werte, deren Feld im Kopf die Marke hält:
// entpackte Größe, gepackte Größe, Stelle des lokalen Kopfs, Nummer der Platte. Fehlt einer, der
// markiert ist, ist der Eintrag beschädigt.
void SetzeZip64(const unsigned char* zusatz, std::size_t laenge, Eintrag& eintrag, std::uint32_t& platte) {
  // The markers are noted before anything is read, because nimm overwrites the very fields they
  // are found in.
  const bool brauchtGroesse = eintrag.groesse == kMarke32;
  const bool brauchtGepackt = eintrag.gepackt == kMarke32;
  const bool brauchtStelle = eintrag.stelle == kMarke32;
  const bool brauchtPlatte = platte == kMarke16;
  if (!brauchtGroesse && !brauchtGepackt && !brauchtStelle && !brauchtPlatte)
    return;
  for (std::size_t i = 0; i + 4 <= laenge;) {
    const auto kennung = static_cast<std::uint16_t>(LiesKlein(zusatz + i, 2));
    const auto feldlaenge = static_cast<std::size_t>(LiesKlein(zusatz + i + 2, 2));
    const std::size_t anfang = i + 4;
    i = anfang + feldlaenge;
    // A field that claims to reach beyond the extra area ends the search and leads to the
    // exception below.
    if (i > laenge)
      break;
    if (kennung != kZip64Kennung)
      continue;
    std::size_t feld = anfang;
    // Takes the next value only if its header field was marked; otherwise it consumes no bytes. If
    // only the position is marked, the first eight bytes of the field are therefore the position
    // and not a size. Here i is already the end of the field and thus the limit for reading.
    auto nimm = [&](bool noetig, std::uint64_t& wert, int bytes) {
      if (!noetig)
        return true;
      if (feld + static_cast<std::size_t>(bytes) > i)
        return false;
      wert = LiesKlein(zusatz + feld, bytes);
      feld += static_cast<std::size_t>(bytes);
      return true;
    };
    // The disk number takes a detour through p because nimm writes 64-bit values; if it was not
    // marked, it comes back unchanged.
    std::uint64_t p = platte;
    if (!nimm(brauchtGroesse, eintrag.groesse, 8) || !nimm(brauchtGepackt, eintrag.gepackt, 8) ||
        !nimm(brauchtStelle, eintrag.stelle, 8) || !nimm(brauchtPlatte, p, 4))
      break;
    platte = static_cast<std::uint32_t>(p);
    return;
  }
  throw base::FormatFehler("Zip", Zitat(eintrag.name) + " ist beschädigt (zip64-Feld fehlt).");
}

// Das Inhaltsverzeichnis, wie der Endsatz (und, wo vorhanden, der zip64-Endsatz) es beschreibt.
struct Verzeichnis {
  std::uint64_t anzahl = 0;
  std::uint64_t stelle = 0;  // des ersten zentralen Kopfs, in der Datei
  std::uint64_t groesse = 0;
  std::uint64_t vorspann = 0;  // Bytes vor dem Archiv (selbstentpackende Archive)
};

// Sucht den Endsatz von hinten: er steht in den letzten 22 + 65535 Bytes, und sein Kommentar reicht
// genau bis ans Ende der Datei. Nichts, wenn keiner passt.
std::optional<Verzeichnis> LiesVerzeichnis(int fd, std::uint64_t dateigroesse) {
  if (dateigroesse < kEndsatz)
    return std::nullopt;
  const std::uint64_t fenster = std::min<std::uint64_t>(dateigroesse, kEndsatz + 0xFFFF);
  std::vector<unsigned char> ende(static_cast<std::size_t>(fenster));
  const std::uint64_t basis = dateigroesse - fenster;
  if (!LiesGenau(fd, basis, ende.data(), ende.size()))
    return std::nullopt;
  std::optional<std::size_t> fund;
  // Begins at the last position where a whole record fits and also tests position 0, since the
  // condition compares before it decrements. With 100 bytes the first i in the body is 78.
  for (std::size_t i = ende.size() - kEndsatz + 1; i-- > 0;) {
    // The signature can also occur by chance inside a comment, so the comment length must match
    // too. An empty archive of 22 bytes fits at i = 0 because 0 + 22 + 0 = 22.
    if (LiesKlein(&ende[i], 4) == kSignaturEnde &&
        i + kEndsatz + LiesKlein(&ende[i + 20], 2) == ende.size()) {
      fund = i;
      break;
    }
  }
  if (!fund)
    return std::nullopt;
  const unsigned char* e = &ende[*fund];
  const std::uint64_t endStelle = basis + *fund;
  Verzeichnis v;
  std::uint64_t platte = LiesKlein(e + 4, 2);
  std::uint64_t verzeichnisPlatte = LiesKlein(e + 6, 2);
  const std::uint64_t anzahlHier = LiesKlein(e + 8, 2);
  v.anzahl = LiesKlein(e + 10, 2);
  v.groesse = LiesKlein(e + 12, 4);
  v.stelle = LiesKlein(e + 16, 4);
  std::uint64_t satzStelle = endStelle;

  // Ein zip64-Zeiger steht unmittelbar vor dem Endsatz; dann gelten die Werte des zip64-Endsatzes.
  unsigned char zeiger[kZeiger64];
  if (endStelle >= kZeiger64 && LiesGenau(fd, endStelle - kZeiger64, zeiger, kZeiger64) &&
      LiesKlein(zeiger, 4) == kSignaturZeiger64) {
    const std::uint64_t stelle64 = LiesKlein(zeiger + 8, 8);
    unsigned char satz[kEndsatz64];
    // Die Stelle zählt ab dem Anfang des Archivs; ein Vorspann verschiebt sie. Der zip64-Endsatz
    // steht immer gleich vor seinem Zeiger, es sei denn, er hat einen erweiterten Teil.
    std::uint64_t gefunden = stelle64;
    // The stated position is tried first. If no zip64 record is there, for instance because a
    // prefix shifted everything, the place directly before the pointer is tried. The limit is
    // written as a subtraction because stelle64 comes from the file and adding to it could
    // overflow.
    if (!(dateigroesse >= kEndsatz64 && stelle64 <= dateigroesse - kEndsatz64 &&
          LiesGenau(fd, stelle64, satz, kEndsatz64) && LiesKlein(satz, 4) == kSignaturEnde64)) {
      if (endStelle < kZeiger64 + kEndsatz64)
        WirfVerzeichnis();
      gefunden = endStelle - kZeiger64 - kEndsatz64;
      if (!LiesGenau(fd, gefunden, satz, kEndsatz64) || LiesKlein(satz, 4) != kSignaturEnde64)
        WirfVerzeichnis();
    }
    platte = LiesKlein(satz + 16, 4);
    verzeichnisPlatte = LiesKlein(satz + 20, 4);
    // The number of entries on this disk must equal the total; a difference means that the archive
    // is split.
    if (LiesKlein(satz + 24, 8) != LiesKlein(satz + 32, 8))
      throw base::NichtUnterstuetztFehler("Zip: Archive über mehrere Teile werden nicht unterstützt.");
    v.anzahl = LiesKlein(satz + 32, 8);
    v.groesse = LiesKlein(satz + 40, 8);
    v.stelle = LiesKlein(satz + 48, 8);
    // The directory now has to end at the zip64 record, not at the ordinary end record that
    // follows later.
    satzStelle = gefunden;
  } else if (anzahlHier != v.anzahl) {
    throw base::NichtUnterstuetztFehler("Zip: Archive über mehrere Teile werden nicht unterstützt.");
  }
  if (platte != 0 || verzeichnisPlatte != 0)
    throw base::NichtUnterstuetztFehler("Zip: Archive über mehrere Teile werden nicht unterstützt.");
  // Das Verzeichnis endet, wo der Endsatz beginnt; was davor fehlt, ist ein Vorspann.
  if (v.stelle > satzStelle || v.groesse > satzStelle - v.stelle)
    WirfVerzeichnis();
  // With the end record at 1500, a stated position of 1000 and a size of 300, the prefix is 200
  // bytes and the directory really begins at 1200. The check above keeps both subtractions from
  // going below zero.
  v.vorspann = satzStelle - v.stelle - v.groesse;
  v.stelle += v.vorspann;
  return v;
}

// Liest den zentralen Kopf ab stelle; gibt die Stelle des nächsten zurück.
std::uint64_t LiesZentralenKopf(int fd, std::uint64_t stelle, std::uint64_t ende, const Verzeichnis& v,
                                Eintrag& eintrag) {
  unsigned char kopf[kZentralerKopf];
  if (stelle + kZentralerKopf > ende || !LiesGenau(fd, stelle, kopf, kZentralerKopf) ||
      LiesKlein(kopf, 4) != kSignaturZentral)
    WirfVerzeichnis();
  eintrag.flagge = static_cast<std::uint16_t>(LiesKlein(kopf + 8, 2));
  eintrag.verfahren = static_cast<int>(LiesKlein(kopf + 10, 2));
  eintrag.crc = static_cast<std::uint32_t>(LiesKlein(kopf + 16, 4));
  eintrag.gepackt = LiesKlein(kopf + 20, 4);
  eintrag.groesse = LiesKlein(kopf + 24, 4);
  const auto namenslaenge = static_cast<std::size_t>(LiesKlein(kopf + 28, 2));
  const auto zusatzlaenge = static_cast<std::size_t>(LiesKlein(kopf + 30, 2));
  const auto kommentarlaenge = static_cast<std::size_t>(LiesKlein(kopf + 32, 2));
  auto platte = static_cast<std::uint32_t>(LiesKlein(kopf + 34, 2));
  eintrag.externeAttribute = static_cast<std::uint32_t>(LiesKlein(kopf + 38, 4));
  eintrag.stelle = LiesKlein(kopf + 42, 4);
  // The three lengths have 16 bits each, so one entry advances by at most 46 + 3 * 65535 bytes.
  // The next header must not begin beyond the end of the directory.
  const std::uint64_t naechste = stelle + kZentralerKopf + namenslaenge + zusatzlaenge + kommentarlaenge;
  if (naechste > ende)
    WirfVerzeichnis();
  std::vector<unsigned char> rest(namenslaenge + zusatzlaenge);
  if (!LiesGenau(fd, stelle + kZentralerKopf, rest.data(), rest.size()))
    WirfVerzeichnis();
  eintrag.name.assign(reinterpret_cast<const char*>(rest.data()), namenslaenge);
  // This has to happen after the name is set, which the error message uses, and before the prefix
  // is added to the position: a shifted position would no longer equal the marker.
  SetzeZip64(rest.data() + namenslaenge, zusatzlaenge, eintrag, platte);
  if (platte != 0)
    throw base::NichtUnterstuetztFehler("Zip: Archive über mehrere Teile werden nicht unterstützt.");
  eintrag.stelle += v.vorspann;
  return naechste;
}

[[noreturn]] void WirfBeschaedigt(std::string_view name, int code) {
  throw base::FormatFehler("Zip", Zitat(name) + " ist beschädigt (Fehler " + std::to_string(code) + ").");
}

// The backslash counts as well, because SichererName treats it as a separator.
bool IstOrdnerName(std::string_view name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// A folder that already exists is no error, so this can be called again for each file in the same
// folder.
void LegeOrdnerAn(const fs::path& ordner) {
  std::error_code fehler;
  fs::create_directories(ordner, fehler);
  if (fehler)
    throw base::EaFehler::AusErrno("Der Ordner „" + ordner.string() + "“ lässt sich nicht anlegen",
                                   fehler.value());
}

// write may accept only part of the data; the loop continues with the rest and repeats calls
// interrupted by a signal.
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

// Entpackt den Eintrag selbst, an seiner Stelle mit seiner gepackten Größe aus dem Verzeichnis
// gelesen, und schreibt ihn nach pfad; false, sobald er mehr als grenze Bytes ergibt. Der Block, der
// die Grenze überschreitet, wird nicht geschrieben. Die Daten müssen vor dem Verzeichnis enden.
bool Schreibe(int archiv, std::uint64_t datenEnde, const Eintrag& eintrag, const fs::path& pfad,
              std::uint64_t grenze) {
  unsigned char kopf[kLokalerKopf];
  // The order of the conditions matters: the difference is formed only once the position is known
  // not to lie behind datenEnde.
  if (eintrag.stelle > datenEnde || datenEnde - eintrag.stelle < kLokalerKopf ||
      !LiesGenau(archiv, eintrag.stelle, kopf, kLokalerKopf) || LiesKlein(kopf, 4) != kSignaturLokal)
    throw base::FormatFehler("Zip", Zitat(eintrag.name) + " ist beschädigt (kein lokaler Kopf).");
  // The lengths of name and extra field are taken from the local header, since its extra field may
  // differ from the one in the directory. Sizes and checksum come from the directory, because the
  // local header may leave them at zero when they follow the data.
  std::uint64_t lesestelle =
      eintrag.stelle + kLokalerKopf + LiesKlein(kopf + 26, 2) + LiesKlein(kopf + 28, 2);
  if (lesestelle > datenEnde || eintrag.gepackt > datenEnde - lesestelle)
    throw base::FormatFehler("Zip", Zitat(eintrag.name) + " ist beschädigt (Daten außerhalb des Archivs).");
  std::uint64_t uebrig = eintrag.gepackt;

  // Needed even for archives with folder entries, as a file may come before its folder or the
  // folder may have no entry.
  LegeOrdnerAn(pfad.parent_path());
  // O_EXCL: ein doppelter Name überschreibt nie; O_NOFOLLOW: nie durch eine Verknüpfung hindurch.
  base::Dateideskriptor fd(::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd)
    throw base::EaFehler::AusErrno("Die Datei „" + pfad.string() + "“ lässt sich nicht anlegen");

  std::vector<unsigned char> roh(Archiv::kPuffergroesse);
  std::vector<unsigned char> aus(Archiv::kPuffergroesse);
  std::uint64_t summe = 0;
  uLong crc = crc32(0, nullptr, 0);
  // Accepts a block of unpacked bytes. The sum grows before the comparison, so a block that is too
  // much enters neither checksum nor file. With a limit of 100, a first block of 60 is written and
  // a second one of 60 gives 120 and returns false; the first 60 bytes stay in the file until the
  // caller cleans up.
  auto nimm = [&](const unsigned char* daten, std::size_t laenge) {
    summe += laenge;
    if (summe > grenze)
      return false;
    crc = crc32(crc, daten, static_cast<uInt>(laenge));
    SchreibeAlles(fd.Fd(), daten, laenge, pfad);
    return true;
  };
  // Reads the next packed block, but never more than the entry still has according to the
  // directory. Zero means used up: that is the normal end for stored data and an error for
  // Deflate, whose stream marks its own end.
  auto lies = [&]() {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(uebrig, roh.size()));
    if (n > 0 && !LiesGenau(archiv, lesestelle, roh.data(), n))
      throw base::FormatFehler("Zip", Zitat(eintrag.name) + " endet vor dem Ende seiner Daten.");
    lesestelle += n;
    uebrig -= n;
    return n;
  };

  if (eintrag.verfahren == kVerfahrenGespeichert) {
    while (const std::size_t n = lies())
      if (!nimm(roh.data(), n))
        return false;
  } else {
    z_stream strom{};
    // The negative window size selects raw Deflate without zlib header and checksum, which is how
    // zip stores its data. The CRC is therefore computed separately in nimm.
    if (inflateInit2(&strom, -MAX_WBITS) != Z_OK)
      throw base::EaFehler("Zip: Der Entpacker lässt sich nicht anlegen.");
    // Releases the zlib state on every way out, including the early return and the exceptions
    // inside the loop.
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
      // Z_BUF_ERROR only says that no progress was possible in this call; the next round brings a
      // fresh output buffer and, if needed, new input. All other codes besides Z_OK and
      // Z_STREAM_END end the unpacking.
      const int ergebnis = inflate(&strom, Z_NO_FLUSH);
      if (ergebnis == Z_STREAM_END)
        fertig = true;
      else if (ergebnis != Z_OK && ergebnis != Z_BUF_ERROR)
        WirfBeschaedigt(eintrag.name, ergebnis);
      // Also runs in the round that reports the end of the stream, because that call may still
      // have produced the last bytes.
      if (!nimm(aus.data(), aus.size() - strom.avail_out))
        return false;
    }
  }
  // Only a shortfall can arrive here, since nimm has already stopped at anything above the limit,
  // and the limit is never greater than the stated size when EntpackeZipRoh calls.
  if (summe != eintrag.groesse)
    throw base::FormatFehler("Zip", Zitat(eintrag.name) + " ist kleiner als angegeben.");
  if (crc != eintrag.crc)
    throw base::FormatFehler("Zip", "Die Prüfsumme von " + Zitat(eintrag.name) + " stimmt nicht.");
  // Closed explicitly because close may still report a write error, which would go unnoticed in a
  // destructor.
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
    // Each parent part of the name is recorded as a folder: "a/b/c.txt" enters "a" and "a/b". If
    // "a" was already recorded as a file, the name collides.
    std::size_t schnitt = relativ.find('/');
    while (schnitt != std::string::npos) {
      const std::string eltern = relativ.substr(0, schnitt);
      if (dateien_.contains(eltern))
        return false;
      ordner_.insert(eltern);
      schnitt = relativ.find('/', schnitt + 1);
    }
    // A folder may be named repeatedly, or after files inside it have already implied it; only a
    // file of the same name is a conflict.
    if (ordner) {
      if (dateien_.contains(relativ))
        return false;
      ordner_.insert(relativ);
      return true;
    }
    if (ordner_.contains(relativ))
      return false;
    // For files a repetition counts as a collision: insert reports false in second if the name was
    // already there.
    return dateien_.insert(relativ).second;
  }

 private:
  // Both sets hold names as SichererName returns them, and no name is ever in both.
  std::set<std::string> dateien_;
  std::set<std::string> ordner_;
};

}  // namespace

// Returns the name as a relative path with forward slashes and without a trailing slash, or
// nothing. The name "a\b/" becomes "a/b", whereas "../x", "/x", "C:x" and "a//b" are refused. The
// length limit counts UTF-16 units, not bytes.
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
  // Since the first character is not a slash at this point, at least one character remains.
  while (!pfad.empty() && pfad.back() == '/')
    pfad.pop_back();
  std::size_t anfang = 0;
  while (true) {
    // For the last section find returns npos, which min turns into the length of the path.
    const std::size_t ende = std::min(pfad.find('/', anfang), pfad.size());
    const std::string_view abschnitt = std::string_view(pfad).substr(anfang, ende - anfang);
    // Windows drops trailing dots and spaces, so there "a." and "a" would mean the same file.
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
  // A negative limit becomes 0 before the conversion; as an unsigned number it would otherwise be
  // enormous.
  const auto relativ = SichererName(name, static_cast<std::size_t>(std::max(grenzen.MaxPfadlaenge, 0)));
  if (!relativ)
    return std::nullopt;
  std::string basis = fs::absolute(ziel).lexically_normal().string();
  // Removes the slash at the end so that the comparison below can append exactly one.
  while (basis.size() > 1 && basis.back() == '/')
    basis.pop_back();
  fs::path voll = (fs::path(basis) / *relativ).lexically_normal();
  // The slash is part of the comparison: for the target "/tmp/aus", the path "/tmp/aus2/x" would
  // otherwise pass as a match. The comparison is purely textual and resolves no links.
  if (!voll.string().starts_with(basis + "/"))
    return std::nullopt;
  return voll;
}

// remove_all deletes a symbolic link itself and not what it points to. Even with an error code it
// may throw when memory runs out, which would end the program in a noexcept function without the
// catch.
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
  base::Dateideskriptor archiv(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
  if (!archiv)
    throw base::EaFehler::AusErrno("Das Archiv lässt sich nicht öffnen");
  // The size is taken from the open descriptor, so it belongs to the same file that is read
  // afterwards, even if the path is replaced meanwhile.
  struct stat dateiInfo {};
  if (::fstat(archiv.Fd(), &dateiInfo) != 0)
    throw base::EaFehler::AusErrno("Das Archiv lässt sich nicht lesen");
  const std::optional<Verzeichnis> verzeichnis =
      LiesVerzeichnis(archiv.Fd(), static_cast<std::uint64_t>(dateiInfo.st_size));
  if (!verzeichnis)
    throw base::FormatFehler("Zip", "Die Datei ist kein Zip-Archiv oder ist beschädigt.");
  // Must come before reserve: the number comes from the file and could otherwise request any
  // amount of memory.
  if (verzeichnis->anzahl > static_cast<std::uint64_t>(grenzen.MaxEintraege))
    return "Das Archiv hat mehr als " + std::to_string(grenzen.MaxEintraege) + " Einträge.";

  // Erster Durchgang: alles prüfen, nichts schreiben.
  std::vector<Eintrag> eintraege;
  eintraege.reserve(static_cast<std::size_t>(verzeichnis->anzahl));
  Namensbuch namen;
  std::uint64_t summe = 0;
  const std::uint64_t verzeichnisEnde = verzeichnis->stelle + verzeichnis->groesse;
  std::uint64_t stelle = verzeichnis->stelle;
  for (std::uint64_t i = 0; i < verzeichnis->anzahl; ++i) {
    Eintrag eintrag;
    stelle = LiesZentralenKopf(archiv.Fd(), stelle, verzeichnisEnde, *verzeichnis, eintrag);
    const std::string& name = eintrag.name;
    // Checked first for the single entry and then for the sum, using the stated sizes. That these
    // are true is enforced by Schreibe in the second pass.
    if (eintrag.groesse > static_cast<std::uint64_t>(grenzen.MaxBytesJeEintrag))
      return Zitat(name) + " ist grösser als " + std::to_string(grenzen.MaxBytesJeEintrag) + " Bytes.";
    summe += eintrag.groesse;
    if (summe > static_cast<std::uint64_t>(grenzen.MaxBytes))
      return "Das Archiv ist entpackt grösser als " + std::to_string(grenzen.MaxBytes) + " Bytes.";
    // The upper 16 bits hold the Unix mode: 0xA1FF0000 gives 0xA1FF and, masked, 0xA000, a link.
    // Zero means that the archive states no file type; the entry is then accepted, and its name
    // decides whether it is a folder.
    const std::uint32_t art = (eintrag.externeAttribute >> 16) & kArtMaske;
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
    // Encryption and method matter only for files, because no data is read for folders.
    if (!eintrag.ordner) {
      if (eintrag.flagge & kFlaggeVerschluesselt)
        throw base::NichtUnterstuetztFehler("Zip: " + Zitat(name) + " ist verschlüsselt.");
      if (eintrag.verfahren != kVerfahrenGespeichert && eintrag.verfahren != kVerfahrenDeflate)
        throw base::NichtUnterstuetztFehler("Zip: " + Zitat(name) + " ist mit dem Verfahren " +
                                            std::to_string(eintrag.verfahren) +
                                            " gepackt; nur Speichern und Deflate werden unterstützt.");
    }
    eintraege.push_back(std::move(eintrag));
  }

  // Zweiter Durchgang: schreiben, jeden Eintrag begrenzt durch seine angegebene Größe.
  for (const Eintrag& eintrag : eintraege) {
    bool ordner = false;
    // The path is built from the original name, which runs through SichererName again. The local
    // ordner reflects only the ending of the name; the branch below uses eintrag.ordner, which
    // also considers the Unix mode.
    const auto pfad = Zielpfad(ziel, eintrag.name, grenzen, ordner);
    if (!pfad)
      return Zitat(eintrag.name) + " zeigt aus dem Archiv hinaus.";
    if (eintrag.ordner) {
      LegeOrdnerAn(*pfad);
      continue;
    }
    const std::uint64_t grenze =
        std::min(static_cast<std::uint64_t>(grenzen.MaxBytesJeEintrag), eintrag.groesse);
    // The start of the directory serves as the end of the data; both it and the entry positions
    // already include the prefix.
    if (!Schreibe(archiv.Fd(), verzeichnis->stelle, eintrag, *pfad, grenze))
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
  // EntpackeZipRoh converts these limits to unsigned types and relies on them being positive.
  if (grenzen.MaxBytes < 1 || grenzen.MaxEintraege < 1 || grenzen.MaxBytesJeEintrag < 1 ||
      grenzen.MaxPfadlaenge < 1)
    throw base::ArgumentBereichFehler("grenzen", protocols::Druckform(grenzen));

  std::error_code fehler;
  if (!fs::exists(datei, fehler))
    return "Die Datei gibt es nicht: " + datei.string();
  // symlink_status does not follow links, so a link to an empty folder is recognised as a link,
  // and so is one whose target is missing.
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
    // A default-constructed iterator is the end, so any difference means that there is at least
    // one entry.
    if (inhalt != fs::directory_iterator())
      return "Der Zielordner ist nicht leer: " + ziel.string();
  }

  // Ab hier gehört der Zielordner der Entpackung: jeder Weg hinaus außer dem Erfolg entfernt ihn,
  // und mit ihm den obersten der Elternordner, die erst für ihn angelegt werden.
  fs::path anzulegen = ziel;
  if (!fs::exists(status)) {
    // Climbs until a parent exists. For "/a/b/c/d" with only "/a" present, the loop ends with
    // "/a/b", and removing that takes everything below it along. If the target itself already
    // exists, only the target is removed on failure.
    for (fs::path eltern = fs::absolute(ziel, fehler).lexically_normal().parent_path();
         !eltern.empty() && eltern != eltern.root_path() && !fs::exists(fs::symlink_status(eltern, fehler));
         eltern = eltern.parent_path())
      anzulegen = eltern;
  }
  // Holds a reference to anzulegen, which must therefore be declared earlier and live longer. The
  // destructor also runs for exceptions that none of the handlers below catch, so these reach the
  // caller after the cleanup.
  struct Aufraeumer {
    const fs::path& ordner;
    bool behalten = false;
    ~Aufraeumer() {
      if (!behalten)
        LoescheLeise(ordner);
    }
  } aufraeumer{anzulegen};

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
  // Reached only without an uncaught exception; a sentence from the unpacker or from a handler
  // leaves behalten at false, and the folder goes.
  aufraeumer.behalten = !satz.has_value();
  return satz;
}

}  // namespace velmor::studio::protocol
