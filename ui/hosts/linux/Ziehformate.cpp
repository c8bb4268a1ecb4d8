/*
 * Translates between DataObject and the types other programs speak, delivers bytes and promised
 * files through descriptors, and copies pixels into display buffers. Outgoing, Angeboten names the
 * types and Inhalt builds the bytes for one of them; incoming, Ablagedaten chooses and fetches
 * types, and AusTypen builds a DataObject from them. Promised files are written in the pool, and
 * their URI list comes back as a task or goes straight into a descriptor, which the asynchronous
 * writers take over and close. The pixel part clips the area to source and target first and checks
 * the lengths before it writes.
 */
#include "ui/hosts/linux/Ziehformate.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "base/Uri.h"
#include "base/Utf.h"
#include "ui/core/Ziehordner.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/Wertlesen.h"

namespace velmor::ui {

namespace {

bool IstLokalerRechner(std::string_view rechner) {
  return rechner.empty() || base::GleichOhneAsciiFall(rechner, "localhost");
}

bool IstDateiUri(const base::AbsoluteUri& u) {
  return base::GleichOhneAsciiFall(u.Schema, "file");
}

Bytes AlsBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Zeichen, die in einem Dateipfad einer URI unverändert stehen dürfen (RFC 3986: pchar und "/").
bool Erlaubt(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
    return true;
  // strchr also finds the terminating zero of its list, hence the second test. The percent sign is
  // not in the list, so a file name that contains %20 becomes %2520 and survives decoding.
  return std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr && c != '\0';
}

// Der lokale Pfad einer Datei-URI, oder nichts: nur volle Pfade ohne Nullbyte.
std::optional<std::string> LokalerPfad(const base::AbsoluteUri& u) {
  // Decoding comes before the checks, so that an encoded slash or null byte is judged in the form
  // the file system would see.
  std::string pfad = base::EntschluesseProzent(u.Pfad);
  if (pfad.empty() || pfad[0] != '/' || pfad.find('\0') != std::string::npos)
    return std::nullopt;
  return pfad;
}

// Without a null byte find gives npos, and substr then returns the whole text.
std::string_view VorNull(std::string_view s) {
  return s.substr(0, s.find('\0'));
}

}  // namespace

std::vector<std::string> Ziehformate::Angeboten(const DataObject& daten) {
  std::vector<std::string> typen;
  // A promise is offered as a URI list and nothing else, even if the object also holds text.
  // Inhalt does not look at promises; their bytes come from VersprechenAlsUriListeAsync or
  // Versprechenausgabe.
  if (daten.GetVersprechen()) {
    typen.emplace_back(kUriListe);
    return typen;
  }
  if (!daten.AlleDateipfade().empty() || !daten.GetAdressen().empty())
    typen.emplace_back(kUriListe);
  // TextVon falls back to addresses and paths, so a plain file list is offered as text too, under
  // all three names.
  if (TextVon(daten))
    typen.insert(typen.end(), std::begin(Texttypen), std::end(Texttypen));
  return typen;
}

std::optional<std::string> Ziehformate::TextVon(const DataObject& daten) {
  if (auto text = daten.GetText())
    return text;
  // Without a text of its own the object gives its addresses, then its paths, one per line and
  // with no line break after the last. Inhalt puts them the other way round in the URI list: paths
  // first.
  std::vector<std::string> teile = daten.GetAdressen();
  for (auto& p : daten.AlleDateipfade())
    teile.push_back(std::move(p));
  if (teile.empty())
    return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i)
      text += '\n';
    text += teile[i];
  }
  return text;
}

std::optional<Bytes> Ziehformate::Inhalt(const DataObject& daten, std::string_view typ) {
  if (typ == kUriListe) {
    std::vector<std::string> adressen;
    for (const auto& p : daten.AlleDateipfade())
      adressen.push_back(DateiAdresse(p));
    for (auto& a : daten.GetAdressen())
      adressen.push_back(std::move(a));
    if (adressen.empty())
      return std::nullopt;
    return AlsBytes(SchreibeUriListe(adressen));
  }
  // The three text types all get the same UTF-8 bytes. Any other type, HTML included, falls
  // through to nothing.
  if (std::find(std::begin(Texttypen), std::end(Texttypen), typ) != std::end(Texttypen)) {
    if (auto text = TextVon(daten))
      return AlsBytes(*text);
  }
  return std::nullopt;
}

std::string Ziehformate::DateiAdresse(std::string_view pfad) {
  std::filesystem::path p{std::string(pfad)};
  if (!p.is_absolute()) {
    // The overload with an error code reports a working directory that cannot be read instead of
    // throwing.
    std::error_code fehler;
    p = std::filesystem::current_path(fehler) / p;
  }
  // Normalising works on the text alone, without looking at the disk or following links: /a/./b//c
  // becomes /a/b/c.
  const std::string voll = p.lexically_normal().string();
  std::string uri = "file://";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The byte must be unsigned: as a signed char, anything above 127 would be negative and index
  // outside kHex. A space (0x20) gives the digits 2 and 0, so %20; ü in UTF-8 becomes %C3%BC.
  for (unsigned char c : voll) {
    if (Erlaubt(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::string Ziehformate::SchreibeUriListe(std::span<const std::string> adressen) {
  std::string text;
  // Every address ends with CR LF, the last one too; an empty list gives an empty text.
  for (const auto& a : adressen) {
    text += a;
    text += "\r\n";
  }
  return text;
}

std::pair<std::vector<std::string>, std::vector<std::string>> Ziehformate::LiesUriListe(
    std::string_view text) {
  std::pair<std::vector<std::string>, std::vector<std::string>> ergebnis;
  std::size_t pos = 0;
  // Blank lines, comments and rejected addresses count towards kMaxUriZeilen as well, which bounds
  // the work a foreign list can cause.
  for (std::size_t zeilen = 0; zeilen < kMaxUriZeilen && pos <= text.size(); ++zeilen) {
    // min turns npos into the end of the text, so the last line needs no line break; pos then lies
    // one past the end and the loop stops. The split is at LF, and Trimme removes the CR before
    // it.
    const std::size_t ende = std::min(text.find('\n', pos), text.size());
    const std::string_view zeile = wertlesen::Trimme(text.substr(pos, ende - pos));
    pos = ende + 1;
    if (zeile.empty() || zeile[0] == '#')
      continue;
    const auto uri = base::LiesAbsoluteUri(zeile);
    if (!uri)
      continue;
    if (!IstDateiUri(*uri)) {
      ergebnis.second.emplace_back(zeile);
      continue;
    }
    // A file on another machine is dropped altogether; it does not move to the other addresses,
    // since those hold only URIs that are not files.
    if (!IstLokalerRechner(uri->Autoritaet))
      continue;
    if (auto pfad = LokalerPfad(*uri))
      ergebnis.first.push_back(std::move(*pfad));
  }
  return ergebnis;
}

std::optional<std::string> Ziehformate::DateiPfad(std::string_view uri) {
  const auto u = base::LiesAbsoluteUri(uri);
  if (!u || !IstDateiUri(*u) || !IstLokalerRechner(u->Autoritaet))
    return std::nullopt;
  return LokalerPfad(*u);
}

DataObject Ziehformate::AusTypen(const Typen& typen) {
  DataObject daten;
  if (auto it = typen.find(kUriListe); it != typen.end()) {
    auto [pfade, adressen] = LiesUriListe(Utf8(it->second));
    if (!pfade.empty()) {
      DataObject::Dateiliste dateien;
      std::vector<std::string> gueltig;
      for (const auto& p : pfade) {
        try {
          // Beide Formen tragen denselben, normalisierten Pfad; sonst zählte AlleDateipfade eine
          // Datei mit "//" oder "/./" im Pfad doppelt.
          auto datei = std::make_shared<Pfaddatei>(p);
          // The normalised path is taken from the file object, so only a path that Pfaddatei has
          // accepted gets into gueltig.
          gueltig.push_back(datei->Pfad());
          dateien.push_back(std::move(datei));
        } catch (const base::ArgumentFehler&) {
          // Ein Pfad, den die Dateiobjekte nicht nehmen, kommt gar nicht an.
        }
      }
      if (!gueltig.empty()) {
        daten.SetFiles(gueltig);
        daten.SetDateien(dateien);
      }
    }
    if (!adressen.empty())
      daten.SetAdressen(adressen);
  }
  // Texttypen is ordered by preference, and the first type present wins. The text is set in
  // addition to a file list, not instead of it.
  for (std::string_view typ : Texttypen) {
    if (auto it = typen.find(typ); it != typen.end()) {
      daten.SetText(Utf8(it->second));
      break;
    }
  }
  if (auto it = typen.find(kHtml); it != typen.end())
    daten.SetData(DataObject::FormatHtml, Utf8(it->second));
  return daten;
}

std::optional<std::string> Ziehformate::Bester(std::span<const std::string> typen) {
  // The order of Reihenfolge decides, not that of the offer: from text/plain followed by
  // UTF8_STRING, UTF8_STRING is chosen.
  for (std::string_view t : Reihenfolge)
    if (std::find(typen.begin(), typen.end(), t) != typen.end())
      return std::string(t);
  return std::nullopt;
}

DataObject Ziehformate::Ablagedaten(std::span<const std::string> typen,
                                    const std::function<std::optional<Bytes>(const std::string&)>& lies) {
  Typen gelesen;
  const auto bester = Bester(typen);
  if (bester) {
    if (auto bytes = lies(*bester))
      gelesen.emplace(*bester, std::move(*bytes));
    // Eine Dateiliste kommt mit einer zweiten Form, etwa dem Text derselben Pfade.
    if (*bester == kUriListe) {
      // The list type is taken out so that Bester cannot pick it again. With text/uri-list,
      // text/html and text/plain on offer, the list and text/plain are fetched and HTML is not.
      // The second form is asked for even if the list itself did not arrive.
      std::vector<std::string> andere;
      for (const auto& t : typen)
        if (t != kUriListe)
          andere.push_back(t);
      if (auto zweiter = Bester(andere))
        if (auto bytes = lies(*zweiter))
          gelesen.emplace(*zweiter, std::move(*bytes));
    }
  }
  return AusTypen(gelesen);
}

std::string Ziehformate::Utf8(std::span<const std::uint8_t> bytes) {
  // Text sent with a terminating null loses it and everything behind it before the UTF-8 is
  // cleaned; empty input gives an empty text.
  const std::string_view roh(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return base::BereinigeUtf8(VorNull(roh));
}

std::optional<std::string> Ziehformate::XdsZielordner(std::string_view adresse,
                                                      std::string_view rechnername) {
  const std::string_view a = wertlesen::Trimme(adresse);
  if (a.empty())
    return std::nullopt;
  const auto uri = base::LiesAbsoluteUri(a);
  if (!uri || !IstDateiUri(*uri))
    return std::nullopt;
  // Here the address may also carry the name of this machine, which LiesUriListe and DateiPfad do
  // not accept.
  if (!IstLokalerRechner(uri->Autoritaet) && !base::GleichOhneAsciiFall(uri->Autoritaet, rechnername))
    return std::nullopt;
  const auto pfad = LokalerPfad(*uri);
  if (!pfad)
    return std::nullopt;
  // The address names the file to be created, and its folder is wanted: /home/a/x.txt gives
  // /home/a. A path that ends in a slash names no file and gives nothing; /x.txt has its only
  // slash at 0, where cutting would leave an empty text, so the root is returned.
  const std::size_t schnitt = pfad->rfind('/');
  if (schnitt == std::string::npos || schnitt + 1 == pfad->size())
    return std::nullopt;
  if (schnitt == 0)
    return std::string("/");
  return pfad->substr(0, schnitt);
}

bool Ziehformate::IstSchlichterName(std::string_view name) noexcept {
  // Ein Name mit Trenner schriebe ausserhalb des Ordners.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

namespace {

// Schreibt die versprochenen Dateien in einen neuen Zwischenordner; ihre URI-Liste, oder leer.
Bytes SchreibeVersprochene(const DataObject::Versprechen& eintraege) {
  // An exception from the folder or from any Schreibe makes the whole result empty, even if
  // earlier files were already written. A bad name or a failed open skips just that one entry.
  try {
    const std::string ordner = Ziehordner::NeuerZwischenordner();
    std::vector<std::string> adressen;
    for (const auto& e : eintraege) {
      if (!Ziehformate::IstSchlichterName(e.Name) || !e.Schreibe)
        continue;
      const std::string pfad = ordner + "/" + e.Name;
      // O_EXCL refuses a name that already exists, so of two promised files with the same name the
      // second is skipped. O_CLOEXEC keeps the descriptor out of child processes, and 0600 leaves
      // the file to its owner.
      const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0)
        continue;
      try {
        e.Schreibe(fd);
      } catch (...) {
        // The descriptor is closed before the exception moves on to the outer catch, which no
        // longer knows it.
        Libc::Close(fd);
        throw;
      }
      Libc::Close(fd);
      // An address is listed only once its file has been written and closed, so the receiver never
      // learns of one that is still being filled.
      adressen.push_back(Ziehformate::DateiAdresse(pfad));
    }
    return AlsBytes(Ziehformate::SchreibeUriListe(adressen));
  } catch (...) {
    return {};
  }
}

// Arbeit im Pool, deren Ergebnis eine Aufgabe trägt; scheitert schon das Einreihen, läuft
// beiFehler (etwa das Schliessen eines Deskriptors), und der Fehler geht an den Aufrufer.
template <class T, class F>
base::Aufgabe<T> ImPool(F arbeit, const std::function<void()>& beiFehler = {}) {
  base::AufgabenQuelle<T> quelle;
  try {
    // The work holds its own copy of quelle, because this function returns before the pool is
    // done. arbeit has to handle its own exceptions, as the callers here do, since no step turns
    // one into a result.
    base::IAusfuehrer::Standard().Poste(
        [quelle, arbeit = std::move(arbeit)]() mutable { quelle.VersucheSetzeErgebnis(arbeit()); });
  } catch (...) {
    // If posting fails, arbeit does not run, and whatever it was meant to release must be released
    // here.
    if (beiFehler)
      beiFehler();
    throw;
  }
  return quelle.Aufgabe();
}

}  // namespace

base::Aufgabe<Bytes> Ziehformate::VersprechenAlsUriListeAsync(const DataObject::Versprechen& versprechen) {
  // The entries are copied into the work, because the caller's reference need not outlive this
  // call.
  return ImPool<Bytes>([eintraege = versprechen] { return SchreibeVersprochene(eintraege); });
}

void LinuxAblage::Setze(std::optional<std::string> text,
                        std::span<const std::pair<std::string, std::optional<std::string>>> formate) {
  // Each call replaces the previous offer completely. A format without a value, or one TypenVon
  // knows no type for, is left out, so formate_ holds only what Bytes can deliver.
  text_ = std::move(text);
  formate_.clear();
  for (const auto& [format, wert] : formate)
    if (wert && !TypenVon(format).empty())
      formate_.emplace_back(format, *wert);
}

std::vector<std::string> LinuxAblage::TypenVon(std::string_view format) {
  if (format == "text/html")
    return {"text/html"};
  // One stored format answers to several names; Typen lists all three, and Bytes finds the same
  // entry under each.
  if (format == "text/rtf")
    return {"text/rtf", "application/rtf", "text/richtext"};
  return {};
}

std::vector<std::string> LinuxAblage::Typen() const {
  std::vector<std::string> typen;
  for (const auto& [format, wert] : formate_)
    for (auto& t : TypenVon(format))
      typen.push_back(std::move(t));
  return typen;
}

std::optional<ui::Bytes> LinuxAblage::Bytes(std::string_view typ, std::int64_t hoechstens) const {
  // A negative limit counts as 0; cast directly to an unsigned type it would become a huge one.
  const auto grenze = static_cast<std::size_t>(std::max<std::int64_t>(hoechstens, 0));
  for (const auto& [format, wert] : formate_) {
    const auto typen = TypenVon(format);
    if (std::find(typen.begin(), typen.end(), typ) == typen.end())
      continue;
    if (format == "text/html") {
      // With a limit of 2 and the bytes 61 C3 A9 ("aé"), laenge starts at 2, finds the
      // continuation byte A9 there and goes back to 1, so just "a" is sent.
      std::size_t laenge = std::min(grenze, wert.size());
      // Am Anfang eines Zeichens schneiden, nie mitten hinein.
      while (laenge < wert.size() && laenge > 0 && (static_cast<unsigned char>(wert[laenge]) & 0xC0) == 0x80)
        --laenge;
      return AlsBytes(std::string_view(wert).substr(0, laenge));
    }
    // What is left is RTF, sent as Latin-1. One byte is one character there, so the cut needs no
    // search for a boundary.
    auto bytes = Latin1(wert);
    if (bytes.size() > grenze)
      bytes.resize(grenze);
    return bytes;
  }
  return std::nullopt;
}

ui::Bytes LinuxAblage::Latin1(std::string_view text) {
  const std::u16string einheiten = base::Utf8ZuUtf16(text);
  ui::Bytes bytes;
  bytes.reserve(einheiten.size());
  // é (U+00E9) becomes the byte E9, and € (U+20AC) a question mark. The loop counts UTF-16 units,
  // so a character outside the basic plane gives two question marks.
  for (char16_t e : einheiten)
    bytes.push_back(e < 256 ? static_cast<std::uint8_t>(e) : std::uint8_t{'?'});
  return bytes;
}

namespace {

// Ein Empfänger, der vor dem Ende schliesst, gibt EPIPE, statt den Prozess mit SIGPIPE zu beenden:
// das Signal ist für diesen Thread gesperrt, und ein dabei ausgelöstes wird abgeholt, bevor die
// alte Maske zurückkommt. Ein schon vorher anstehendes bleibt stehen.
class OhneSigpipe {
 public:
  OhneSigpipe() {
    sigemptyset(&sigpipe_);
    sigaddset(&sigpipe_, SIGPIPE);
    sigset_t anstehend;
    sigemptyset(&anstehend);
    // This has to be asked before any write: afterwards a SIGPIPE of one's own could not be told
    // from one that was already waiting.
    stand_ = sigpending(&anstehend) == 0 && sigismember(&anstehend, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &sigpipe_, &alt_);
  }
  ~OhneSigpipe() {
    if (!stand_) {
      // A timeout of zero only looks and does not wait. Without this collection the pending signal
      // would be delivered as soon as the mask below lets it through.
      const timespec sofort{0, 0};
      while (sigtimedwait(&sigpipe_, nullptr, &sofort) == SIGPIPE) {
      }
    }
    // The saved mask is put back rather than SIGPIPE simply unblocked, so a caller that had it
    // blocked keeps it blocked.
    pthread_sigmask(SIG_SETMASK, &alt_, nullptr);
  }
  OhneSigpipe(const OhneSigpipe&) = delete;
  OhneSigpipe& operator=(const OhneSigpipe&) = delete;

 private:
  sigset_t sigpipe_, alt_;
  bool stand_ = false;
};

}  // namespace

bool Fremdausgabe::Schreibe(int fd, std::span<const std::uint8_t> daten, std::int64_t frist) {
  if (daten.empty())
    return true;
  const OhneSigpipe ohneSigpipe;
  // On a blocking descriptor the write itself could hang, and the deadline would never be looked
  // at. The flag is set only where it is missing.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || ((flags & O_NONBLOCK) == 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0))
    return false;
  // The end is fixed once and shared by all waits: with a frist of 10000, after 3000 milliseconds
  // the next poll gets at most 7000.
  const std::int64_t ende = Libc::JetztMs() + frist;
  while (!daten.empty()) {
    const ssize_t n = Libc::Write(fd, daten.data(), daten.size());
    if (n > 0) {
      daten = daten.subspan(static_cast<std::size_t>(n));
      continue;
    }
    // The error is read right after the write, before another call can overwrite it. A closed
    // receiver shows up here as EPIPE and ends the attempt; EINTR repeats the write at once, and
    // EAGAIN alone leads to waiting.
    const int fehler = Libc::LetzterFehler();
    if (n == 0 || (fehler != EINTR && fehler != EAGAIN))
      return false;
    if (fehler == EINTR)
      continue;
    const std::int64_t rest = ende - Libc::JetztMs();
    if (rest < 1)
      return false;
    pollfd p{fd, POLLOUT, 0};
    const int r = Libc::Poll(&p, 1, static_cast<int>(std::min<std::int64_t>(rest, 0x7fffffff)));
    if (r < 0 && Libc::LetzterFehler() != EINTR)
      return false;
    // An error or hangup without room to write means that nobody will read any more. A poll that
    // timed out or was interrupted goes round again, and the next EAGAIN checks the remaining
    // time.
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (p.revents & POLLOUT) == 0)
      return false;
  }
  return true;
}

base::Aufgabe<bool> Fremdausgabe::SchreibeUndSchliesseAsync(int fd, ui::Bytes daten, std::int64_t frist) {
  // From this call on fd belongs to the task: the work closes it after success, failure or
  // exception, and the second function closes it if the work never got into the pool. The caller
  // must not close it as well.
  return ImPool<bool>(
      [fd, daten = std::move(daten), frist] {
        bool ok = false;
        try {
          ok = Schreibe(fd, daten, frist);
        } catch (...) {
        }
        Libc::Close(fd);
        return ok;
      },
      [fd] { Libc::Close(fd); });
}

base::Aufgabe<bool> Versprechenausgabe::SchreibeUndSchliesseAsync(const DataObject::Versprechen& versprechen,
                                                                  int fd, std::int64_t hoechstens,
                                                                  std::int64_t frist) {
  // Alles im Pool, nie auf dem UI-Thread: dort darf die Ausgabe bis zur Frist warten.
  return ImPool<bool>(
      [eintraege = versprechen, fd, hoechstens, frist] {
        bool ok = false;
        try {
          ui::Bytes daten = SchreibeVersprochene(eintraege);
          if (static_cast<std::int64_t>(daten.size()) > hoechstens)
            daten.resize(static_cast<std::size_t>(std::max<std::int64_t>(hoechstens, 0)));
          // The deadline starts only here, so the time spent producing the promised files does not
          // count against it.
          ok = Fremdausgabe::Schreibe(fd, daten, frist);
        } catch (...) {
        }
        Libc::Close(fd);
        return ok;
      },
      [fd] { Libc::Close(fd); });
}

namespace {

// Schreibt n Pixel mit Speicherbefehlen am Cache vorbei; die Reihenfolge macht erst ein sfence fest.
void Stroeme(std::uint32_t* ziel, const std::uint32_t* quelle, std::size_t n) noexcept {
#if defined(__SSE2__)
  // Bis zur nächsten Cachezeile des Ziels gewöhnlich, danach ganze Zeilen zu 64 Bytes: eine halb am
  // Cache vorbei geschriebene Zeile kostet mehr, als der Weg spart.
  std::size_t kopf = ((64 - (reinterpret_cast<std::uintptr_t>(ziel) & 63)) & 63) / 4;
  // If ziel lies 48 bytes into a cache line, 16 bytes or 4 pixels are missing to the next; at the
  // start of a line it is 0. min keeps a short row from being overrun.
  kopf = std::min(kopf, n);
  std::memcpy(ziel, quelle, kopf * sizeof(std::uint32_t));
  ziel += kopf;
  quelle += kopf;
  n -= kopf;
  for (; n >= 16; n -= 16, ziel += 16, quelle += 16) {
    const auto* q = reinterpret_cast<const __m128i*>(quelle);
    auto* z = reinterpret_cast<__m128i*>(ziel);
    // The source may lie anywhere, hence the unaligned loads. The streaming stores require a
    // target aligned to 16 bytes, which the head copied before guarantees.
    const __m128i a = _mm_loadu_si128(q), b = _mm_loadu_si128(q + 1), c = _mm_loadu_si128(q + 2),
                  d = _mm_loadu_si128(q + 3);
    _mm_stream_si128(z, a);
    _mm_stream_si128(z + 1, b);
    _mm_stream_si128(z + 2, c);
    _mm_stream_si128(z + 3, d);
  }
#endif
  // Copies the remaining pixels, fewer than 16, or the whole row where SSE2 is not available.
  std::memcpy(ziel, quelle, n * sizeof(std::uint32_t));
}

// Der geschnittene Bereich, den Kopiere und KopiereStroemend schreiben; leer, wenn nichts zu tun ist.
graphics::PixelRechteck Kopierbereich(const graphics::PixelFlaeche* quelle, graphics::PixelRechteck bereich,
                                      std::int64_t zielLaenge, std::int32_t zielBreite,
                                      std::int32_t zielHoehe) {
  if (!quelle)
    throw base::ArgumentNullFehler("quelle");
  if (zielBreite <= 0 || zielHoehe <= 0)
    return {};
  // Only complete rows count: a target of 1000 pixels with width 300 has room for 3, and the 100
  // left over stay untouched.
  const std::int64_t zeilen =
      std::min<std::int64_t>(std::max<std::int64_t>(zielLaenge, 0) / zielBreite, zielHoehe);
  // The area has the same coordinates in source and target, so one rectangle clipped to both
  // serves as the index for both.
  auto r = graphics::PixelRechteck::Schnitt(bereich, quelle->Gesamt());
  return graphics::PixelRechteck::Schnitt(r, {0, 0, zielBreite, static_cast<std::int32_t>(zeilen)});
}

}  // namespace

std::int64_t Pixelkopie::Kopiere(const graphics::PixelFlaeche* quelle, graphics::PixelRechteck bereich,
                                 std::uint32_t* ziel, std::int64_t zielLaenge, std::int32_t zielBreite,
                                 std::int32_t zielHoehe) {
  const auto r = Kopierbereich(quelle, bereich, zielLaenge, zielBreite, zielHoehe);
  if (r.IstLeer())
    return 0;
  const auto& pixel = quelle->Pixel();
  const std::size_t breite = static_cast<std::size_t>(quelle->Breite());
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    // The product is formed in size_t, because row times width can exceed 32 bits in a large
    // image. Source and target each use their own width as the step between rows.
    const std::size_t von = static_cast<std::size_t>(r.X) + static_cast<std::size_t>(y) * breite;
    const std::size_t nach =
        static_cast<std::size_t>(r.X) + static_cast<std::size_t>(y) * std::size_t(zielBreite);
    const std::size_t n = static_cast<std::size_t>(r.Breite);
    if (von + n > pixel.size() || nach + n > static_cast<std::size_t>(zielLaenge))
      throw base::ArgumentBereichFehler("bereich", graphics::Druckform(r));
    std::memcpy(ziel + nach, pixel.data() + von, n * sizeof(std::uint32_t));
  }
  return static_cast<std::int64_t>(r.Breite) * r.Hoehe;
}

std::int64_t Pixelkopie::KopiereStroemend(const graphics::PixelFlaeche* quelle,
                                          graphics::PixelRechteck bereich, std::uint32_t* ziel,
                                          std::int64_t zielLaenge, std::int32_t zielBreite,
                                          std::int32_t zielHoehe) {
  const auto r = Kopierbereich(quelle, bereich, zielLaenge, zielBreite, zielHoehe);
  const std::int64_t anzahl = static_cast<std::int64_t>(r.Breite) * r.Hoehe;
  // 1024 by 1024 pixels are exactly 4194304 bytes and are streamed; one row less goes to Kopiere.
  // An empty area has anzahl 0 and leaves here too, so the last row used below really exists.
  if (anzahl * 4 < kStroemendAb)
    return Kopiere(quelle, bereich, ziel, zielLaenge, zielBreite, zielHoehe);
  const auto& pixel = quelle->Pixel();
  const std::size_t breite = static_cast<std::size_t>(quelle->Breite());
  const std::size_t n = static_cast<std::size_t>(r.Breite);
  auto von = [&](std::int32_t y) {
    return static_cast<std::size_t>(r.X) + static_cast<std::size_t>(y) * breite;
  };
  auto nach = [&](std::int32_t y) {
    return static_cast<std::size_t>(r.X) + static_cast<std::size_t>(y) * std::size_t(zielBreite);
  };
  // Die Zeilen liegen aufsteigend: passt die letzte, passen alle.
  if (von(r.Unten() - 1) + n > pixel.size() || nach(r.Unten() - 1) + n > static_cast<std::size_t>(zielLaenge))
    throw base::ArgumentBereichFehler("bereich", graphics::Druckform(r));
  // Ganze Zeilen gleicher Breite liegen in beiden am Stück.
  if (n == breite && n == std::size_t(zielBreite))
    Stroeme(ziel + nach(r.Y), pixel.data() + von(r.Y), n * static_cast<std::size_t>(r.Hoehe));
  else
    for (std::int32_t y = r.Y; y < r.Unten(); ++y)
      Stroeme(ziel + nach(y), pixel.data() + von(y), n);
#if defined(__SSE2__)
  // Streamed stores may become visible late and out of order. One fence after all rows is enough,
  // and it must come before anyone is told that the buffer is ready.
  _mm_sfence();
#endif
  return anzahl;
}

graphics::PixelRechteck Pixelkopie::Huelle(const graphics::PixelRechteck& a,
                                           const graphics::PixelRechteck& b) noexcept {
  // An empty rectangle does not count, wherever it lies; otherwise its position would stretch the
  // hull.
  if (a.IstLeer())
    return b;
  if (b.IstLeer())
    return a;
  const std::int64_t links = std::min(a.X, b.X), oben = std::min(a.Y, b.Y);
  // The edges are added in 64 bits, since X plus Breite can exceed 32. {10,10,5,5} and
  // {20,0,10,10} give the edges 10, 0, 30 and 15, hence {10,0,20,15}; a wider span is capped at
  // INT32_MAX.
  const std::int64_t rechts =
      std::max<std::int64_t>(std::int64_t{a.X} + a.Breite, std::int64_t{b.X} + b.Breite);
  const std::int64_t unten = std::max<std::int64_t>(std::int64_t{a.Y} + a.Hoehe, std::int64_t{b.Y} + b.Hoehe);
  auto kappe = [](std::int64_t v) { return static_cast<std::int32_t>(std::min<std::int64_t>(v, INT32_MAX)); };
  return {static_cast<std::int32_t>(links), static_cast<std::int32_t>(oben), kappe(rechts - links),
          kappe(unten - oben)};
}

void Pixelkopie::Ohne(const graphics::PixelRechteck& a, std::span<const graphics::PixelRechteck> weg,
                      std::vector<graphics::PixelRechteck>& aus) {
  // Whatever the caller already had in aus stays; only entries from anfang on are cut and
  // replaced.
  const std::size_t anfang = aus.size();
  if (!a.IstLeer())
    aus.push_back(a);
  // Jedes Stück, das ein Rechteck von weg schneidet, zerfällt in den Rest darüber, darunter, links
  // und rechts davon; was von weg gedeckt ist, fällt weg.
  for (const auto& w : weg) {
    if (w.IstLeer())
      continue;
    const std::size_t ende = aus.size();
    for (std::size_t i = anfang; i < ende; ++i) {
      // A copy, not a reference: push_back below may move the storage of aus.
      const graphics::PixelRechteck t = aus[i];
      const auto s = graphics::PixelRechteck::Schnitt(t, w);
      if (s.IstLeer()) {
        // An untouched piece is appended again as well, because the whole old range is erased
        // after the loop.
        aus.push_back(t);
        continue;
      }
      // The strips above and below take the full width, those at the sides only the height of the
      // cut, so none overlap. {0,0,10,10} without {2,3,4,5} leaves {0,0,10,3}, {0,8,10,2},
      // {0,3,2,5} and {6,3,4,5}: 80 of 100 pixels, with the 20 covered ones gone.
      if (s.Y > t.Y)
        aus.push_back({t.X, t.Y, t.Breite, s.Y - t.Y});
      if (s.Unten() < t.Unten())
        aus.push_back({t.X, s.Unten(), t.Breite, t.Unten() - s.Unten()});
      if (s.X > t.X)
        aus.push_back({t.X, s.Y, s.X - t.X, s.Hoehe});
      if (s.Rechts() < t.Rechts())
        aus.push_back({s.Rechts(), s.Y, t.Rechts() - s.Rechts(), s.Hoehe});
    }
    // Removes the pieces from before this w; the new ones move up to anfang and are what the next
    // rectangle cuts.
    aus.erase(aus.begin() + static_cast<std::ptrdiff_t>(anfang),
              aus.begin() + static_cast<std::ptrdiff_t>(ende));
  }
}

}  // namespace velmor::ui
