/*
 * Collects the font faces found in folders or given as bytes, and answers requests for a family
 * and style or for a font that can draw a character. A scan walks the folders, takes the findings
 * for a font file from the cache file or a fresh read, and appends entries without a loaded font.
 * Finde picks the closest entry and loads it on demand; Kette and FuerZeichen build on Finde for
 * replacements. Entries, messages and found families share sperre_, while chains have a lock of
 * their own. New entries discard both remembered families and chains, so old answers cannot hide
 * them.
 */
#include "text/Schriftbibliothek.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::text {

namespace fs = std::filesystem;

std::ostream& operator<<(std::ostream& aus, const SchriftMeldung& m) {
  return aus << "SchriftMeldung { Quelle = " << m.Quelle << ", Text = " << m.Text << " }";
}

namespace {

bool IstAbsolut(const std::string& wert) {
  return !wert.empty() && wert.front() == '/' && wert.find_first_not_of(" \t\r\n") != std::string::npos;
}

bool IstLeer(const std::string& wert) {
  return wert.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Trailing slashes go first, so "/usr/share" and "/usr/share/" both give "/usr/share/fonts" and
// Fuer can find duplicates by comparing text. The root "/" shrinks to nothing and becomes
// "/fonts".
std::string Verbinde(std::string ordner, std::string_view name) {
  while (!ordner.empty() && ordner.back() == '/')
    ordner.pop_back();
  ordner += '/';
  ordner += name;
  return ordner;
}

// Finde folds the requested name and Kandidaten the name of each entry; both must use the same
// folding, or a family would not be found.
std::string Schluesselname(std::string_view familie) {
  return base::KleinEinfach(familie);
}

int Begrenze(int wert, int klein, int gross) {
  return std::clamp(wert, klein, gross);
}

// Lädt mit f und gibt bei einem Fehler der Schriftdaten dessen Text in fehler; alles andere (etwa
// Speichermangel) geht weiter.
template <class F>
auto Schriftfehler(F&& f, std::string& fehler) -> decltype(f()) {
  try {
    return f();
  } catch (const base::Fehler& e) {
    fehler = e.what();
  } catch (const std::out_of_range& e) {
    fehler = e.what();
  } catch (const std::overflow_error& e) {
    fehler = e.what();
  }
  // The empty value is 0 for a count and null for a font. Callers that must tell a failure from a
  // real 0 look at the text in fehler.
  return {};
}

// Der Text eines Fehlers des Dateisystems, deutsch und ohne den englischen Systemtext.
std::string Dateifehlertext(int fehlernummer) {
  return base::FehlernummerText(fehlernummer) + ".";
}

using Eintragsart = Schriftspeicher::Eintragsart;

// Size and modification time alone would miss a file whose time was set back after a change. The
// status time moves in that case too, and the inode number changes when another file is renamed
// into place.
Schriftspeicher::Dateistand StandVon(const struct stat& st) {
  Schriftspeicher::Dateistand s;
  s.Groesse = st.st_size;
  s.Sekunden = st.st_mtim.tv_sec;
  s.Nanosekunden = st.st_mtim.tv_nsec;
  s.StatusSekunden = st.st_ctim.tv_sec;
  s.StatusNanosekunden = st.st_ctim.tv_nsec;
  s.Knoten = st.st_ino;
  return s;
}

// Die sichtbaren Einträge eines Ordners nach Namen; fehler nennt einen Fehler beim Öffnen
// (geoeffnet falsch) oder beim Weiterlesen (die Einträge bis dahin gelten).
struct Ordnerliste {
  std::vector<Schriftspeicher::Eintrag> eintraege;
  std::error_code fehler;
  bool geoeffnet = false;
};

Ordnerliste ListeOrdner(const fs::path& ordner) {
  Ordnerliste liste;
  fs::directory_iterator it(ordner, fs::directory_options::none, liste.fehler);
  if (liste.fehler)
    return liste;
  liste.geoeffnet = true;
  for (; it != fs::directory_iterator(); it.increment(liste.fehler)) {
    if (liste.fehler)
      break;
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.')
      continue;
    // Each entry gets its own error code, so one entry whose type cannot be determined is marked
    // Unlesbar and the listing goes on.
    std::error_code art;
    // symlink_status does not follow links. A link to a folder is therefore listed as Verweis and
    // not as Ordner, which keeps the walk out of cycles made of links.
    const fs::file_status eigen = it->symlink_status(art);
    const Eintragsart sorte = art                       ? Eintragsart::Unlesbar
                              : fs::is_directory(eigen) ? Eintragsart::Ordner
                              : fs::is_symlink(eigen)   ? Eintragsart::Verweis
                                                        : Eintragsart::Anderes;
    liste.eintraege.push_back({std::move(name), sorte});
  }
  // The order of a directory iterator is unspecified. Sorting makes the registration order
  // repeatable, and with it the choice between equal faces, and gives a stored listing the same
  // order as a fresh one.
  std::sort(liste.eintraege.begin(), liste.eintraege.end(),
            [](const auto& a, const auto& b) { return a.Name < b.Name; });
  return liste;
}

}  // namespace

// ---- Schriftordner ----

std::vector<std::string> Systemschriftordner::Fuer(Plattform, const Umgebung& umgebung,
                                                   const std::optional<std::string>& heim,
                                                   const Unterordner&) {
  if (!umgebung)
    throw base::ArgumentNullFehler("umgebung");
  if (!heim)
    throw base::ArgumentNullFehler("heim");
  // The order is the user's data folder, the shared data folders, then the old folder in the home
  // directory. With home "/home/u" and no variables set, this gives /home/u/.local/share/fonts,
  // /usr/local/share/fonts, /usr/share/fonts and /home/u/.fonts.
  std::vector<std::string> ordner;
  // An unset variable and an empty one count as the same, so both lead to the default.
  const auto wert = [&](std::string_view name) { return umgebung(name).value_or(std::string()); };
  const std::string datenHeim = wert("XDG_DATA_HOME");
  if (IstAbsolut(datenHeim))
    ordner.push_back(Verbinde(datenHeim, "fonts"));
  else if (!IstLeer(*heim))
    ordner.push_back(Verbinde(Verbinde(*heim, ".local/share"), "fonts"));
  std::string dirs = wert("XDG_DATA_DIRS");
  if (IstLeer(dirs))
    dirs = "/usr/local/share:/usr/share";
  // The loop runs up to and including the end of the text, so the last part needs no colon after
  // it. "/a::/b" yields "/a", an empty part and "/b"; the start then becomes 7, past the length of
  // 6. Empty and relative parts are dropped.
  for (std::size_t anfang = 0; anfang <= dirs.size();) {
    const std::size_t ende = std::min(dirs.find(':', anfang), dirs.size());
    const std::string teil = dirs.substr(anfang, ende - anfang);
    if (IstAbsolut(teil))
      ordner.push_back(Verbinde(teil, "fonts"));
    anfang = ende + 1;
  }
  if (!IstLeer(*heim))
    ordner.push_back(Verbinde(*heim, ".fonts"));
  // A folder named twice would be scanned twice and each of its faces entered twice. The first
  // mention keeps its place.
  std::vector<std::string> ohneDoppel;
  for (std::string& o : ordner)
    if (std::find(ohneDoppel.begin(), ohneDoppel.end(), o) == ohneDoppel.end())
      ohneDoppel.push_back(std::move(o));
  return ohneDoppel;
}

std::vector<std::string> Systemschriftordner::Ermittle() {
  const Umgebung umgebung = [](std::string_view name) -> std::optional<std::string> {
    // A string_view need not end in a zero byte, which getenv requires, hence the temporary
    // string.
    const char* w = std::getenv(std::string(name).c_str());
    return w ? std::optional<std::string>(w) : std::nullopt;
  };
  std::vector<std::string> da;
  for (std::string& o : Fuer(Aktuelle(), umgebung, base::Heimordner().string())) {
    std::error_code ec;
    // Folders that do not exist are left out here, so the scan does not report them. Because the
    // cache file records this list of roots, a folder that appears later also makes the cache
    // invalid.
    if (fs::is_directory(o, ec))
      da.push_back(std::move(o));
  }
  return da;
}

// ---- Abgleich ----

std::size_t Schriftabgleich::Waehle(const std::vector<const SchriftEintrag*>& kandidaten, int gewicht,
                                    int breite, bool kursiv) {
  if (kandidaten.empty())
    throw base::ArgumentFehler("Die Kandidatenliste ist leer.", "kandidaten");
  // rest holds positions in kandidaten and is narrowed by width, then slope, then weight, so a
  // matching width outranks a matching weight. Removal keeps the order, and between equal faces
  // the one listed first wins.
  std::vector<std::size_t> rest(kandidaten.size());
  for (std::size_t i = 0; i < rest.size(); ++i)
    rest[i] = i;
  const auto behalte = [&](auto&& passt) {
    std::erase_if(rest, [&](std::size_t i) { return !passt(*kandidaten[i]); });
  };
  // Die nächste Stufe über oder unter dem Wunsch unter den verbliebenen; 0, wenn es keine gibt.
  const auto naechste = [&](auto&& wert, int wunsch, bool darueber, int grenze) {
    // 0 stands for "none found". This works because entries and requests made through the library
    // have widths and weights of at least 1.
    int best = 0;
    for (std::size_t i : rest) {
      const int w = wert(*kandidaten[i]);
      if (darueber ? (w > wunsch && w <= grenze && (best == 0 || w < best))
                   : (w < wunsch && (best == 0 || w > best)))
        best = w;
    }
    return best;
  };

  // Breite.
  const auto breiteVon = [](const SchriftEintrag& e) { return e.Breite; };
  int klasse = breite;
  if (std::none_of(rest.begin(), rest.end(),
                   [&](std::size_t i) { return kandidaten[i]->Breite == breite; })) {
    const int weiter = naechste(breiteVon, breite, true, 1 << 30),
              enger = naechste(breiteVon, breite, false, 0);
    // Wishes up to 5 look to narrower faces first, wider wishes to wider ones. With widths 3 and 7
    // on offer, a wish for 5 takes 3; with 5 and 8 on offer, a wish for 6 takes 8.
    klasse = breite > 5 ? (weiter ? weiter : enger) : (enger ? enger : weiter);
  }
  behalte([&](const SchriftEintrag& e) { return e.Breite == klasse; });

  // Neigung.
  const bool gleich =
      std::any_of(rest.begin(), rest.end(), [&](std::size_t i) { return kandidaten[i]->Kursiv == kursiv; });
  // If no remaining face has the wanted slope, all of them have the other one, so this step never
  // empties the list.
  behalte([&](const SchriftEintrag& e) { return e.Kursiv == (gleich ? kursiv : !kursiv); });

  // Gewicht.
  const auto gewichtVon = [](const SchriftEintrag& e) { return e.Gewicht; };
  int ziel = gewicht;
  if (std::none_of(rest.begin(), rest.end(),
                   [&](std::size_t i) { return kandidaten[i]->Gewicht == gewicht; })) {
    ziel = 0;
    // Weights from 400 to 500 first look upwards, but no further than 500. A wish for 400 with
    // 300, 500 and 700 on offer takes 500; without the 500 it falls through to the lighter 300.
    if (gewicht >= 400 && gewicht <= 500)
      ziel = naechste(gewichtVon, gewicht, true, 500);
    if (ziel == 0) {
      const int leichter = naechste(gewichtVon, gewicht, false, 0),
                schwerer = naechste(gewichtVon, gewicht, true, 1 << 30);
      // Outside that case, wishes up to 500 prefer lighter faces and bolder wishes prefer heavier
      // ones: 600 with 500 and 700 on offer takes 700, and takes 500 if nothing heavier exists.
      ziel = gewicht <= 500 ? (leichter ? leichter : schwerer) : (schwerer ? schwerer : leichter);
    }
  }
  for (std::size_t i : rest)
    if (kandidaten[i]->Gewicht == ziel)
      return i;
  return rest.empty() ? 0 : rest.front();
}

// ---- Bibliothek ----

// Ein Durchgang mit Speicher: die Sätze des alten Speichers nach Pfad, und was der neue bekommt.
struct Schriftbibliothek::Speicherlauf {
  // The values point into the old cache contents, which must therefore stay alive and unchanged
  // until the scan is over.
  std::unordered_map<std::string_view, const Schriftspeicher::Ordnersatz*> ordner;
  std::unordered_map<std::string_view, const Schriftspeicher::Dateisatz*> dateien;
  Schriftspeicher::Inhalt neu;
  // Roots may overlap, for example "/a" and "/a/b", so a path can come up twice in one scan. These
  // sets let the first record through and drop later ones.
  std::unordered_set<std::string> neueOrdner, neueDateien;
  timespec beginn{};
  std::chrono::nanoseconds frist{};
  Speicherbilanz bilanz;

  // Ob der Stand so jung ist, dass eine Änderung im selben Takt der Dateisystemuhr ihn nicht
  // änderte: solche Sätze werden nicht gespeichert.
  bool Jung(const Schriftspeicher::Dateistand& s) const {
    // Zeiten weit weg vom Beginn entscheiden sich ohne Rechnung in Nanosekunden, die überliefe.
    constexpr std::int64_t kSpanne = std::int64_t{1} << 30;
    // Times after the start count as young too. With a frist of two seconds, a change one second
    // before the start is young (-1 > -2), and one three seconds before is not.
    const auto jung = [&](std::int64_t sekunden, std::int64_t nano) {
      if (sekunden > beginn.tv_sec + kSpanne)
        return true;
      if (sekunden < beginn.tv_sec - kSpanne)
        return false;
      return std::chrono::seconds(sekunden - beginn.tv_sec) +
                 std::chrono::nanoseconds(nano - beginn.tv_nsec) >
             -frist;
    };
    return jung(s.Sekunden, s.Nanosekunden) || jung(s.StatusSekunden, s.StatusNanosekunden);
  }
  void Behalte(Schriftspeicher::Ordnersatz satz) {
    if (Schriftspeicher::Speicherbar(satz) && neueOrdner.insert(satz.Pfad).second)
      neu.Ordner.push_back(std::move(satz));
  }
  void Behalte(Schriftspeicher::Dateisatz satz) {
    if (Schriftspeicher::Speicherbar(satz) && neueDateien.insert(satz.Pfad).second)
      neu.Dateien.push_back(std::move(satz));
  }
};

// Nothing is scanned here. ketten_ must hold a store from the beginning, because Kette uses it
// without testing for null.
Schriftbibliothek::Schriftbibliothek(std::int64_t maxDateibytes, int maxDateien, int maxSchriften)
    : ketten_(std::make_shared<Kettenspeicher>()),
      maxDateibytes_(maxDateibytes),
      maxDateien_(maxDateien),
      maxSchriften_(maxSchriften) {}

const std::shared_ptr<Schriftbibliothek>& Schriftbibliothek::Standard() {
  // The first caller runs the whole system scan, and threads that arrive meanwhile wait for it. If
  // the scan throws, the next call starts over.
  static const std::shared_ptr<Schriftbibliothek> standard = [] {
    auto b = std::make_shared<Schriftbibliothek>(kStandardDateibytes, kStandardDateien, kStandardSchriften);
    b->DurchsucheSystemschriften();
    return b;
  }();
  return standard;
}

const std::vector<std::string>& Schriftbibliothek::Standardersatzkette() {
  // The order decides: FuerZeichen takes the first family in this list that can draw the
  // character.
  static const std::vector<std::string> kette = {
      "Noto Sans",        "DejaVu Sans",          "Noto Sans CJK SC", "Noto Sans Arabic",
      "Noto Sans Hebrew", "Noto Sans Devanagari", "Noto Sans Thai",   "Noto Color Emoji"};
  return kette;
}

bool Schriftbibliothek::IstSchriftdatei(std::string_view name) noexcept {
  static constexpr std::string_view kEndungen[] = {".ttf", ".otf", ".ttc", ".otc", ".woff", ".woff2"};
  // The name must be longer than the ending, so a file called just ".ttf" does not count. For
  // "A.TTF" the last four characters are compared without regard to case, which matches.
  for (std::string_view e : kEndungen)
    if (name.size() > e.size() && base::GleichOhneAsciiFall(name.substr(name.size() - e.size()), e))
      return true;
  return false;
}

bool Schriftbibliothek::IstEmojiDarstellung(char32_t c) noexcept {
  struct Bereich {
    char32_t von, bis;
  };
  static constexpr Bereich kBereiche[] = {
      {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},
      {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
      {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
      {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
      {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
      {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
      {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A},
      {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F},
      {0x1F680, 0x1F6FF}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
  };
  // The ranges must stay sorted and free of overlaps. The search finds the first range that starts
  // after c, so the one before it is the only possible match. For U+231C that is 231A to 231B, and
  // since 231C lies beyond its end the answer is no.
  const auto* b = std::upper_bound(std::begin(kBereiche), std::end(kBereiche), c,
                                   [](char32_t w, const Bereich& r) { return w < r.von; });
  return b != std::begin(kBereiche) && c <= (b - 1)->bis;
}

void Schriftbibliothek::Melde(std::string_view quelle, std::string_view text) {
  std::lock_guard lock(sperre_);
  MeldeUnterSperre(quelle, text);
}

// The caller must hold sperre_. Up to kMaxMeldungen messages are kept, then one last note says
// that more were dropped; the list thus ends at kMaxMeldungen + 1 entries however many files fail.
void Schriftbibliothek::MeldeUnterSperre(std::string_view quelle, std::string_view text) {
  if (static_cast<int>(meldungen_.size()) < kMaxMeldungen && !unterdrueckt_) {
    meldungen_.push_back({std::string(quelle), std::string(text)});
    return;
  }
  if (!unterdrueckt_) {
    meldungen_.push_back({std::string(quelle),
                          "Weitere Meldungen unterdrückt (Deckel " + std::to_string(kMaxMeldungen) + ")."});
    unterdrueckt_ = true;
  }
}

std::vector<SchriftMeldung> Schriftbibliothek::Meldungen() const {
  std::lock_guard lock(sperre_);
  return meldungen_;
}

std::vector<SchriftEintrag> Schriftbibliothek::Eintraege() const {
  // Callers get a copy made under the lock, so they can walk through it while another thread
  // registers fonts.
  std::lock_guard lock(sperre_);
  return eintraege_;
}

std::string Schriftbibliothek::DeckelSchriften() const {
  return "Deckel von " + std::to_string(maxSchriften_) + " Schriften erreicht; der Rest wird übersprungen.";
}

Schriftbibliothek::Bytes Schriftbibliothek::LeseDatei(const fs::path& pfad) {
  return LeseDatei(pfad, nullptr);
}

// Returns null on failure, after reporting the reason. If stand is given, it receives the state of
// the opened file, so that the state and the bytes belong to the same file even if the path is
// replaced meanwhile.
Schriftbibliothek::Bytes Schriftbibliothek::LeseDatei(const fs::path& pfad,
                                                      Schriftspeicher::Dateistand* stand) {
  const std::string quelle = pfad.string();
  const auto scheitere = [&](std::string text) -> Bytes {
    Melde(quelle, text);
    return nullptr;
  };
  const auto fehler = [&](int nummer) -> Bytes {
    if (nummer == ENOENT || nummer == ENOTDIR)
      return scheitere("Datei nicht gefunden.");
    return scheitere(Dateifehlertext(nummer));
  };
  const std::string geraet = "Keine lesbare reguläre Datei (Gerät oder leer); übersprungen.";
  const auto zuGross = [&] {
    return scheitere("Datei grösser als " + std::to_string(maxDateibytes_) + " Bytes; übersprungen.");
  };
  // Erst die Art fragen, dann öffnen, und ohne zu warten: eine FIFO oder ein Gerät mit Schriftendung
  // hielte den Durchgang sonst an.
  struct stat st {};
  if (::stat(quelle.c_str(), &st) != 0)
    return fehler(errno);
  if (!S_ISREG(st.st_mode) || st.st_size == 0)
    return scheitere(geraet);
  if (st.st_size > maxDateibytes_)
    return zuGross();
  const int fd = ::open(quelle.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return fehler(errno);
  // Closes the descriptor on every way out, including an exception when the buffer is allocated.
  struct Schliesser {
    int fd;
    ~Schliesser() { ::close(fd); }
  } schliesser{fd};
  // Zwischen Fragen und Öffnen kann der Pfad getauscht worden sein.
  if (::fstat(fd, &st) != 0)
    return fehler(errno);
  if (!S_ISREG(st.st_mode) || st.st_size == 0)
    return scheitere(geraet);
  if (st.st_size > maxDateibytes_)
    return zuGross();
  if (stand)
    *stand = StandVon(st);
  // The buffer has the size seen at opening, so a file that grows meanwhile is read up to that
  // size and the cap on bytes holds.
  auto daten = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(st.st_size));
  std::size_t gelesen = 0;
  while (gelesen < daten->size()) {
    const ssize_t n = ::read(fd, daten->data() + gelesen, daten->size() - gelesen);
    if (n < 0) {
      // A signal interrupted the call before any data arrived; the read is simply repeated.
      if (errno == EINTR)
        continue;
      return fehler(errno);
    }
    if (n == 0)
      break;
    gelesen += static_cast<std::size_t>(n);
  }
  // Eine Datei, die beim Lesen schrumpft, gilt mit dem, was da war.
  daten->resize(gelesen);
  if (daten->empty())
    return scheitere(geraet);
  return daten;
}

// Describes the file without registering anything, so the result can go to the cache as well as to
// Uebernimm. A fault in the file as a whole gives a finding without faces, a fault in one face
// marks just that face.
Schriftspeicher::Dateibefund Schriftbibliothek::Untersuche(const Bytes& bytes,
                                                           std::vector<std::shared_ptr<Schrift>>* geladen) {
  Schriftspeicher::Dateibefund befund;
  std::string fehler;
  const int anzahl = Schriftfehler([&] { return Schrift::AnzahlInSammlung(*bytes); }, fehler);
  if (!fehler.empty()) {
    befund.Fehler = std::move(fehler);
    return befund;
  }
  for (int i = 0; i < anzahl; ++i) {
    std::shared_ptr<Schrift> schrift = Schriftfehler([&] { return Schrift::Laden(bytes, i); }, fehler);
    Schriftspeicher::Gesichtsbefund g;
    if (schrift) {
      g.Familie = schrift->Familie();
      g.Stil = schrift->Stil();
      // The clamp brings odd values in font data into the range that Finde uses for its requests:
      // a weight of 0 becomes 1, and 1200 becomes 1000.
      g.Gewicht = Begrenze(schrift->Gewicht(), 1, 1000);
      g.Breite = Begrenze(schrift->Breite(), 1, 9);
      g.Kursiv = schrift->Kursiv();
    } else {
      g.Fehlt = true;
      g.Fehler = std::move(fehler);
      // A moved-from string has no defined content. Without clearing it, the next face could start
      // with leftover text.
      fehler.clear();
    }
    befund.Gesichter.push_back(std::move(g));
    // A face that failed is added as null, so that positions here and in befund.Gesichter stay the
    // same; Uebernimm relies on that.
    if (geladen)
      geladen->push_back(std::move(schrift));
  }
  return befund;
}

int Schriftbibliothek::Uebernimm(const Schriftspeicher::Dateibefund& befund, std::string_view quelle,
                                 int rang, const std::vector<std::shared_ptr<Schrift>>* geladen) {
  // This runs before the lock is taken because Melde takes sperre_ itself.
  if (!befund.Fehler.empty()) {
    Melde(quelle, befund.Fehler);
    return 0;
  }
  const std::size_t anzahl = befund.Gesichter.size();
  int angemeldet = 0;
  std::lock_guard lock(sperre_);
  // Neue Einträge machen die Speicher der Familien und Ketten ungültig.
  const auto leere = [&] {
    if (angemeldet > 0) {
      familien_.clear();
      ketten_.store(std::make_shared<Kettenspeicher>());
    }
  };
  for (std::size_t i = 0; i < anzahl; ++i) {
    const Schriftspeicher::Gesichtsbefund& g = befund.Gesichter[i];
    // A damaged face costs its own entry and nothing more. In a collection the message names its
    // number, as in "x.ttc #1"; the faces after it keep their index.
    if (g.Fehlt) {
      MeldeUnterSperre(anzahl > 1 ? std::string(quelle) + " #" + std::to_string(i) : std::string(quelle),
                       g.Fehler);
      continue;
    }
    if (EintraegeVoll()) {
      MeldeUnterSperre(quelle, DeckelSchriften());
      // Faces entered before the cap was reached are already visible, so the remembered answers
      // must go on this way out as well.
      leere();
      return angemeldet;
    }
    SchriftEintrag e;
    e.Familie = g.Familie;
    e.Stil = g.Stil;
    e.Quelle = std::string(quelle);
    e.Gewicht = g.Gewicht;
    e.Breite = g.Breite;
    e.Kursiv = g.Kursiv;
    e.Rang = rang;
    e.Index = static_cast<int>(i);
    if (geladen)
      e.Schrift = (*geladen)[i];
    eintraege_.push_back(std::move(e));
    ++angemeldet;
  }
  leere();
  return angemeldet;
}

// With behalten the parsed fonts stay in the entries. Without it Lade later reads the file named
// by quelle, so quelle must then be a readable path. Finde considers the ranks 0 and 1, with 0
// first.
int Schriftbibliothek::Registriere(Bytes bytes, std::string_view quelle, int rang, bool behalten) {
  if (!bytes)
    throw base::ArgumentNullFehler("bytes");
  std::vector<std::shared_ptr<Schrift>> geladen;
  const Schriftspeicher::Dateibefund befund = Untersuche(bytes, behalten ? &geladen : nullptr);
  return Uebernimm(befund, quelle, rang, behalten ? &geladen : nullptr);
}

fs::path Schriftbibliothek::Speicherdatei() {
  return base::XdgCacheHome() / "velmor-studio" / "schriften.json";
}

Schriftbibliothek::Speicherbilanz Schriftbibliothek::LetzterSpeicherlauf() const {
  std::lock_guard lock(sperre_);
  return bilanz_;
}

int Schriftbibliothek::DurchsucheSystemschriften() {
  const std::vector<std::string> wurzeln = Systemschriftordner::Ermittle();
  fs::path speicher;
  try {
    speicher = Speicherdatei();
  } catch (const base::Fehler&) {
    // Ohne Heimordner kein Speicher.
  }
  if (!speicher.empty())
    return DurchsucheMitSpeicher(wurzeln, 1, speicher);
  int summe = 0;
  for (const std::string& ordner : wurzeln)
    summe += DurchsucheOrdner(ordner, 1);
  return summe;
}

int Schriftbibliothek::DurchsucheMitSpeicher(const std::vector<std::string>& wurzeln, int rang,
                                             const fs::path& speicher, std::chrono::nanoseconds frist) {
  Speicherlauf lauf;
  ::clock_gettime(CLOCK_REALTIME, &lauf.beginn);
  lauf.frist = frist;
  std::optional<Schriftspeicher::Inhalt> alt;
  // Nur eine gewöhnliche Datei wird gelesen: eine FIFO an ihrer Stelle hielte den Start an.
  struct stat st {};
  if (::stat(speicher.c_str(), &st) == 0) {
    // Assumed as soon as a cache file exists, and replaced once its contents have been accepted.
    // Every failure in between thus ends as Verworfen without further code.
    lauf.bilanz.Speicher = Speicherbilanz::Zustand::Verworfen;
    try {
      if (S_ISREG(st.st_mode)) {
        const base::Dateiinhalt gelesen = base::LiesDatei(speicher, Schriftspeicher::kMaxBytes);
        if (gelesen.Gelesen())
          alt = Schriftspeicher::Lies(gelesen.bytes);
      }
    } catch (const base::Fehler&) {
    }
  }
  // Ein anderes Programm liest Schriften vielleicht anders, andere Wurzeln sind ein anderer Baum.
  if (alt && (alt->Programm != Schriftspeicher::Programmkennung() || alt->Wurzeln != wurzeln))
    alt.reset();
  if (alt) {
    lauf.bilanz.Speicher = Speicherbilanz::Zustand::Genommen;
    for (const auto& o : alt->Ordner)
      lauf.ordner.emplace(o.Pfad, &o);
    for (const auto& d : alt->Dateien)
      lauf.dateien.emplace(d.Pfad, &d);
  }

  int summe = 0;
  for (const std::string& wurzel : wurzeln)
    summe += Durchsuche(wurzel, rang, &lauf);

  lauf.neu.Programm = Schriftspeicher::Programmkennung();
  lauf.neu.Wurzeln = wurzeln;
  // If nothing changed, the file is left alone, so an ordinary start writes nothing. A record that
  // was dropped or added makes the two differ.
  if (!alt || !(lauf.neu == *alt)) {
    // Ein schreibgeschützter oder fehlender Ordner kostet nur den Speicher des nächsten Starts.
    try {
      std::error_code f;
      // An error here is ignored on purpose: if the folder really is missing, the write that
      // follows fails and is caught.
      fs::create_directories(speicher.parent_path(), f);
      base::SchreibeAtomarFrisch(speicher, Schriftspeicher::Schreibe(lauf.neu));
      lauf.bilanz.Geschrieben = true;
    } catch (const base::Fehler&) {
    } catch (const fs::filesystem_error&) {
    }
  }
  std::lock_guard lock(sperre_);
  bilanz_ = lauf.bilanz;
  return summe;
}

int Schriftbibliothek::DurchsucheOrdner(const fs::path& wurzel, int rang) {
  return Durchsuche(wurzel, rang, nullptr);
}

int Schriftbibliothek::Durchsuche(const fs::path& wurzel, int rang, Speicherlauf* lauf) {
  if (wurzel.empty())
    throw base::ArgumentNullFehler("ordner");
  const std::string quelle = wurzel.string();
  std::error_code ec;
  if (!fs::is_directory(wurzel, ec)) {
    Melde(quelle, "Ordner nicht gefunden.");
    return 0;
  }
  int angemeldet = 0, gesehen = 0;
  // The folders wait on a stack together with their depth. A folder's own files come first, then
  // its subfolders, the last name first: with a/, b/ and x.ttf the order is x.ttf, b, a.
  std::vector<std::pair<fs::path, int>> stapel{{wurzel, 0}};
  while (!stapel.empty()) {
    auto [ordner, tiefe] = std::move(stapel.back());
    stapel.pop_back();
    const std::string ordnername = ordner.string();
    Ordnerliste liste;
    bool gespeichert = false;
    std::optional<Schriftspeicher::Dateistand> stand;
    if (lauf) {
      // Der Stand vor dem Lesen: was sich danach ändert, ändert ihn.
      struct stat st {};
      if (::stat(ordnername.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        stand = StandVon(st);
      const auto alt = lauf->ordner.find(ordnername);
      // An unchanged state means that no direct entry was added, removed or renamed. It says
      // nothing about the contents of files or about deeper folders, which is why NimmDatei checks
      // each file and every subfolder is checked when its turn comes.
      if (stand && alt != lauf->ordner.end() && alt->second->Stand == *stand) {
        liste.eintraege = alt->second->Eintraege;
        liste.geoeffnet = gespeichert = true;
        lauf->Behalte(*alt->second);
      }
    }
    if (!gespeichert) {
      liste = ListeOrdner(ordner);
      if (!liste.geoeffnet) {
        Melde(ordnername, Dateifehlertext(liste.fehler.value()));
        continue;
      }
      if (lauf) {
        ++lauf->bilanz.OrdnerGelistet;
        // A listing that broke off would hide the remaining entries at the next start, and a young
        // one might miss a change within the same clock tick. Both are used now but not stored.
        if (stand && !liste.fehler && !lauf->Jung(*stand))
          lauf->Behalte(Schriftspeicher::Ordnersatz{ordnername, *stand, liste.eintraege});
      }
    }
    for (const Schriftspeicher::Eintrag& eintrag : liste.eintraege) {
      // Counts every visible entry below this root, fonts or not, so that a huge tree cannot hold
      // up the scan without end.
      if (++gesehen > kMaxOrdnereintraege) {
        Melde(quelle, "Deckel von " + std::to_string(kMaxOrdnereintraege) +
                          " Einträgen erreicht; der Rest wird übersprungen.");
        return angemeldet;
      }
      const fs::path pfad = ordner / eintrag.Name;
      if (eintrag.Art == Eintragsart::Unlesbar)
        continue;  // nicht lesbar: übersprungen
      if (eintrag.Art == Eintragsart::Ordner) {
        // Folders at depth kMaxTiefe are still listed, their subfolders are skipped without a
        // message.
        if (tiefe < kMaxTiefe)
          stapel.push_back({pfad, tiefe + 1});
        continue;
      }
      if (!IstSchriftdatei(eintrag.Name))
        continue;
      if (eintrag.Art == Eintragsart::Verweis) {
        // Einem verlinkten Ordner folgt der Durchgang nie; eine verlinkte Datei liest er.
        std::error_code ziel;
        // status follows the link. A dangling link is no folder, so it goes on to LeseDatei, which
        // reports that the file was not found.
        if (fs::is_directory(fs::status(pfad, ziel)))
          continue;
      }
      {
        // The lock covers just this test. Files are read without it, so other threads can search
        // in the meantime.
        std::lock_guard lock(sperre_);
        if (EintraegeVoll()) {
          MeldeUnterSperre(quelle, DeckelSchriften());
          return angemeldet;
        }
      }
      // The counter is a member, so the cap applies across all roots together. Files answered from
      // the cache count too.
      if (++gelesen_ > maxDateien_) {
        Melde(quelle, "Deckel von " + std::to_string(maxDateien_) +
                          " Schriftdateien erreicht; der Rest wird übersprungen.");
        return angemeldet;
      }
      angemeldet += NimmDatei(pfad, rang, lauf);
    }
    // The entries read before the error have been used by now; the message comes in addition to
    // them.
    if (liste.fehler)
      Melde(ordnername, Dateifehlertext(liste.fehler.value()));
  }
  return angemeldet;
}

int Schriftbibliothek::NimmDatei(const fs::path& pfad, int rang, Speicherlauf* lauf) {
  const std::string quelle = pfad.string();
  if (lauf) {
    // Nur eine Datei, die LeseDatei annähme, kann ihren Befund aus dem Speicher nehmen; jede andere
    // geht den Weg ohne Speicher und gibt dort ihre Meldung.
    struct stat st {};
    if (::stat(quelle.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= maxDateibytes_) {
      const auto alt = lauf->dateien.find(quelle);
      // The state must match in every field. The stored finding then goes through the same
      // Uebernimm as a fresh one, so stored faults are reported again without opening the file.
      if (alt != lauf->dateien.end() && alt->second->Stand == StandVon(st)) {
        ++lauf->bilanz.AusSpeicher;
        lauf->Behalte(*alt->second);
        return Uebernimm(alt->second->Befund, quelle, rang, nullptr);
      }
    }
  }
  Schriftspeicher::Dateistand stand;
  Bytes daten = LeseDatei(pfad, &stand);
  if (!daten)
    return 0;
  Schriftspeicher::Dateisatz satz{quelle, stand, Untersuche(daten, nullptr)};
  // The bytes are no longer needed, since the entries carry no font and Lade reads the file again
  // on first use. Keeping them would hold every installed font in memory.
  daten.reset();
  const int angemeldet = Uebernimm(satz.Befund, quelle, rang, nullptr);
  if (lauf) {
    ++lauf->bilanz.Gelesen;
    if (!lauf->Jung(stand))
      lauf->Behalte(std::move(satz));
  }
  return angemeldet;
}

// Goes through eintraege_ directly, so the caller must hold sperre_. familie must already be
// folded by Schluesselname. Entries that failed to load before are left out.
std::vector<std::size_t> Schriftbibliothek::Kandidaten(const std::string& familie, int rang) const {
  std::vector<std::size_t> k;
  for (std::size_t i = 0; i < eintraege_.size(); ++i) {
    const SchriftEintrag& e = eintraege_[i];
    if (e.Rang == rang && !e.Fehlerhaft && Schluesselname(e.Familie) == familie)
      k.push_back(i);
  }
  return k;
}

// Called by Finde under sperre_, which keeps the reference e valid: a new entry could otherwise
// move the vector.
std::shared_ptr<Schrift> Schriftbibliothek::Lade(std::size_t index) {
  SchriftEintrag& e = eintraege_[index];
  if (e.Schrift)
    return e.Schrift;
  const std::string quelle = e.Quelle;
  const int nummer = e.Index;
  Bytes daten = LeseDatei(quelle);
  std::string fehler;
  if (daten)
    e.Schrift = Schriftfehler([&] { return Schrift::Laden(std::move(daten), nummer); }, fehler);
  if (!fehler.empty())
    MeldeUnterSperre(quelle, fehler);
  // Marks the entry for good, so later searches do not read a broken or vanished file again.
  e.Fehlerhaft = !e.Schrift;
  return e.Schrift;
}

std::shared_ptr<Schrift> Schriftbibliothek::Finde(std::string_view familie, int gewicht, int breite,
                                                  bool kursiv) {
  // Clamping comes before the key is built, so that requests for weight 1200 and weight 1000 share
  // one remembered answer.
  breite = Begrenze(breite, 1, 9);
  gewicht = Begrenze(gewicht, 1, 1000);
  const std::string name = Schluesselname(familie);
  const Schluessel schluessel{breite, gewicht, kursiv};
  std::lock_guard lock(sperre_);
  auto& speicher = familien_[name];
  if (auto it = speicher.find(schluessel); it != speicher.end())
    return it->second;
  std::shared_ptr<Schrift> gefunden;
  // Scheitern alle Schriften der Anwendung, bleiben die des Systems Kandidaten derselben Anfrage:
  // „nichts“ zu merken verbärge sonst installierte Schriften der Familie bis zur nächsten Anmeldung.
  for (int rang = 0; rang <= 1 && !gefunden; ++rang) {
    std::vector<std::size_t> kandidaten = Kandidaten(name, rang);
    // A candidate that cannot be loaded is already out of the list, so Waehle picks the next best
    // one until a font loads or none is left.
    while (!kandidaten.empty() && !gefunden) {
      std::vector<const SchriftEintrag*> liste;
      for (std::size_t i : kandidaten)
        liste.push_back(&eintraege_[i]);
      const std::size_t wahl = Schriftabgleich::Waehle(liste, gewicht, breite, kursiv);
      const std::size_t index = kandidaten[wahl];
      kandidaten.erase(kandidaten.begin() + static_cast<std::ptrdiff_t>(wahl));
      gefunden = Lade(index);
    }
  }
  // A variable font covers many styles with one entry. The match above chose the file; here the
  // wanted weight, width and slope are set on its axes.
  if (gefunden && !gefunden->Achsen().empty())
    gefunden = gefunden->Instanz(gefunden->AchswerteFuer(gewicht, breite, kursiv));
  // A null result is remembered too, so an unknown family costs one search until Uebernimm adds
  // entries and clears the store.
  speicher[schluessel] = gefunden;
  return gefunden;
}

std::shared_ptr<Schrift> Schriftbibliothek::Rueckfall(int gewicht, int breite, bool kursiv) {
  for (const std::string& familie : Standardersatzkette())
    if (auto s = Finde(familie, gewicht, breite, kursiv))
      return s;
  // If no family of the standard chain is installed, the family of the first entry has to do. The
  // lock is released before Finde, which takes it itself. The result is null if there are no
  // entries or that family cannot be loaded.
  std::string erste;
  {
    std::lock_guard lock(sperre_);
    if (eintraege_.empty())
      return nullptr;
    erste = eintraege_.front().Familie;
  }
  return Finde(erste, gewicht, breite, kursiv);
}

std::shared_ptr<const std::vector<std::shared_ptr<Schrift>>> Schriftbibliothek::Kette(
    const Schrift& schrift) {
  const Schluessel schluessel{schrift.Gewicht(), schrift.Breite(), schrift.Kursiv()};
  // The store is fetched once, before the search. If fonts are registered meanwhile, the chain
  // ends up in this old store and not in the new one.
  const std::shared_ptr<Kettenspeicher> speicher = ketten_.load();
  {
    std::lock_guard lock(speicher->sperre);
    if (auto it = speicher->ketten.find(schluessel); it != speicher->ketten.end())
      return it->second;
  }
  // Finde may read files, so the chain is built without the store's lock. Families that are not
  // found are left out, and the chain may be empty.
  auto kette = std::make_shared<std::vector<std::shared_ptr<Schrift>>>();
  for (const std::string& familie : Standardersatzkette())
    if (auto s = Finde(familie, schrift.Gewicht(), schrift.Breite(), schrift.Kursiv()))
      kette->push_back(std::move(s));
  std::lock_guard lock(speicher->sperre);
  // If two threads built the same chain, the first one stored stays and both return it.
  return speicher->ketten.try_emplace(schluessel, std::move(kette)).first->second;
}

std::shared_ptr<Schrift> Schriftbibliothek::FuerZeichen(char32_t codepunkt,
                                                        const std::shared_ptr<Schrift>& gewaehlt) {
  if (!gewaehlt)
    throw base::ArgumentNullFehler("gewaehlt");
  const auto farbig = [](Schrift& s) { return s.Farbart() != 0 || !s.Stufen().empty(); };
  // Characters normally shown as emoji prefer a coloured font even if the chosen one has a glyph.
  // For U+1F600 and a plain text font, the coloured fonts of the chain are asked first; if none
  // can draw it, the usual order below applies.
  if (IstEmojiDarstellung(codepunkt) && !farbig(*gewaehlt)) {
    for (const auto& s : *Kette(*gewaehlt))
      if (farbig(*s) && s->KannZeichnen(codepunkt))
        return s;
  }
  if (gewaehlt->KannZeichnen(codepunkt))
    return gewaehlt;
  for (const auto& s : *Kette(*gewaehlt))
    if (s->KannZeichnen(codepunkt))
      return s;
  // Nobody can draw the character. The chosen font is returned so that callers never receive null.
  return gewaehlt;
}

}  // namespace velmor::text
