/*
 * Loads a file from disk into a code editor tab, tracks whether it was edited or changed outside,
 * and writes it back. Reading runs through stat, a size-limited read and a decoder that checks
 * UTF-8 and counts UTF-16 units; its verdict decides whether the document opens editable or
 * locked. The locked state then stops saving, reloading and the check for outside changes. The
 * file state remembered at reading is replaced on every reload and save, so a later comparison
 * refers to the last contact with the disk.
 */
#include "studio/app/EditorDokument.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CodeSprachen.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;
using namespace velmor::ui;

namespace {

// Without a slash the whole text is the name; a path ending in a slash would give an empty one,
// which VollerPfad prevents for paths below the root.
std::string Dateiname(std::string_view pfad) {
  const auto schnitt = pfad.find_last_of('/');
  return std::string(schnitt == std::string_view::npos ? pfad : pfad.substr(schnitt + 1));
}

std::string Anfuehrung(std::string_view name) {
  return "„" + std::string(name) + "“";
}

}  // namespace

const Typ& EditorDokument::KlassenTyp() {
  static const Typ t("EditorDokument", &DockDocument::KlassenTyp());
  return t;
}

EditorDokument::EditorDokument(std::string pfad, std::optional<std::string> text, bool mitBom)
    : pfad_(std::move(pfad)), anfangstext_(std::move(text)), mitBom_(mitBom) {}

// Needs pfad_ and anfangstext_ from the constructor and creates editor_, which the other methods
// use without a null check.
void EditorDokument::NachDemBau() {
  DockDocument::NachDemBau();
  SetId(std::string(kIdPraefix) + pfad_);
  editor_ = Neu<CodeEditor>();
  editor_->SetLanguage(CodeSprachen::NachDateiname(Dateiname(pfad_)));
  if (anfangstext_)
    editor_->Document()->SetzeText(base::Utf8ZuUtf16(*anfangstext_));
  // The editor holds the text now, so the second copy, up to 64 MB, is released.
  anfangstext_.reset();
  // Erst nach dem Setzen: ein eben gelesenes Dokument ist unverändert.
  const std::weak_ptr<VelmorObject> schwach = weak_from_this();
  // The handler holds the document weakly: the document owns the editor and the subscription, so a
  // strong reference here would form a cycle that keeps them all alive.
  abo_ = editor_->TextChanged.Abonniere([schwach](CodeEditor&) {
    if (auto selbst = schwach.lock())
      static_cast<EditorDokument&>(*selbst).SetGeaendert(true);
  });
  SetContent(editor_);
  SetzeTitel();
}

// Purely lexical apart from the working directory: "/a/./b/../c/" becomes "/a/c/" and then "/a/c".
// Symbolic links are not resolved, so two spellings through a link stay two paths. If the absolute
// path can't be determined, the given one is normalised as it is.
std::string EditorDokument::VollerPfad(std::string_view pfad) {
  std::error_code fehler;
  fs::path voll = fs::absolute(fs::path(pfad), fehler);
  if (fehler)
    voll = fs::path(pfad);
  voll = voll.lexically_normal();
  // "ordner/datei/" nennt keine andere Datei als "ordner/datei".
  if (!voll.has_filename() && voll != voll.root_path())
    voll = voll.parent_path();
  return voll.string();
}

EditorDokument::VonDerPlatte EditorDokument::LiesVonDerPlatte(const std::string& voll) {
  const std::string name = Dateiname(voll);
  // Nur gewöhnliche Dateien: ein Gerät liefert ohne Ende, eine Pipe hielte den UI-Thread an.
  struct stat info {};
  // Die Meldungen nennen den Pfad nicht: wer sie zeigt, setzt ihn davor.
  if (::stat(voll.c_str(), &info) != 0) {
    // ENOTDIR means that a parent in the path is not a directory, so the file can't exist either.
    if (errno == ENOENT || errno == ENOTDIR)
      throw base::EaFehler("Die Datei gibt es nicht.", errno);
    throw base::EaFehler::AusErrno("Die Datei lässt sich nicht lesen");
  }
  if (!S_ISREG(info.st_mode))
    throw base::EaFehler("Das ist keine gewöhnliche Datei.");
  if (static_cast<std::uint64_t>(info.st_size) > kMaxBytes)
    throw base::EaFehler(name + " ist grösser als 64 MB.", EFBIG);
  auto inhalt = base::LiesDatei(voll, kMaxBytes);
  // The file may have vanished or grown between stat and reading, so both cases are checked again
  // on the result of the read.
  if (inhalt.zustand == base::Dateiinhalt::Zustand::Fehlt)
    throw base::EaFehler("Die Datei gibt es nicht.", ENOENT);
  if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross)
    throw base::EaFehler(name + " ist grösser als 64 MB.", EFBIG);

  VonDerPlatte gelesen;
  gelesen.Stand = inhalt.stand;
  gelesen.Inhalt = Dekodiere(std::move(inhalt.bytes));
  if (gelesen.Inhalt.Art == Sperre::KeinUtf8) {
    gelesen.Verweigerung = KeinUtf8(name);
    gelesen.Sperrgrund = gelesen.Verweigerung + " Die Datei bleibt schreibgeschützt.";
  } else if (gelesen.Inhalt.Art == Sperre::ZuLang) {
    gelesen.Verweigerung = ZuLang(name);
    gelesen.Sperrgrund = gelesen.Verweigerung + " Gezeigt wird nur der Anfang, schreibgeschützt.";
  }
  return gelesen;
}

Ref<EditorDokument> EditorDokument::Lies(const std::string& pfad) {
  const std::string voll = VollerPfad(pfad);
  VonDerPlatte gelesen = LiesVonDerPlatte(voll);
  auto dokument = Neu<EditorDokument>(voll, std::move(gelesen.Inhalt.Text), gelesen.Inhalt.MitBom);
  dokument->stand_ = gelesen.Stand;
  if (gelesen.Sperrgrund) {
    // Im Dokument selbst, damit niemand den gekürzten Text für die Datei hält.
    dokument->editor_->SetzeHinweis(*gelesen.Sperrgrund);
    dokument->sperrgrund_ = std::move(gelesen.Sperrgrund);
    dokument->MacheSchreibgeschuetzt(Dateiname(voll));
    // Must follow MacheSchreibgeschuetzt, which sets verweigerung_ to the general read-only
    // message; the specific reason replaces it here.
    dokument->verweigerung_ = std::move(gelesen.Verweigerung);
  }
  return dokument;
}

// Documents without a remembered state, such as those from NurLesend, return false before the disk
// is touched.
bool EditorDokument::AufDerPlatteGeaendert() const {
  if (schreibgeschuetzt_ || !stand_)
    return false;
  // Was keine gewöhnliche Datei mehr ist, lässt sich weder neu laden noch überschreiben: das
  // Schreiben meldet es.
  struct stat info {};
  if (::stat(pfad_.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  try {
    const auto jetzt = base::LiesStand(pfad_);
    return jetzt && *jetzt != *stand_;
  } catch (const base::EaFehler&) {
    // Was sich nicht feststellen lässt, meldet das Schreiben selbst.
    return false;
  }
}

// Reading comes first because it can throw; until it succeeds no member has changed. Setting the
// text raises TextChanged and marks the document as edited, so the flag is cleared at the very
// end.
void EditorDokument::LadeNeu() {
  if (schreibgeschuetzt_)
    return;
  VonDerPlatte gelesen = LiesVonDerPlatte(pfad_);
  editor_->Document()->SetzeText(base::Utf8ZuUtf16(gelesen.Inhalt.Text));
  mitBom_ = gelesen.Inhalt.MitBom;
  stand_ = gelesen.Stand;
  if (gelesen.Sperrgrund) {
    editor_->SetzeHinweis(*gelesen.Sperrgrund);
    sperrgrund_ = std::move(gelesen.Sperrgrund);
    MacheSchreibgeschuetzt(Dateiname(pfad_));
    verweigerung_ = std::move(gelesen.Verweigerung);
  }
  SetGeaendert(false);
}

EditorDokument::Gelesen EditorDokument::Dekodiere(std::string bytes) {
  Gelesen gelesen;
  gelesen.MitBom = std::string_view(bytes).starts_with(kBom);
  const std::size_t anfang = gelesen.MitBom ? kBom.size() : 0;
  // Ein Durchgang prüft UTF-8 und zählt UTF-16-Einheiten; er endet, sobald der Textspeicher voll
  // wäre: was dahinter steht, würde ohnehin nicht gezeigt, und der Text bleibt schreibgeschützt.
  constexpr std::size_t kGrenze = TextPuffer::kHoechstLaenge;
  const std::string_view text = std::string_view(bytes).substr(anfang);
  const char* d = text.data();
  std::size_t pos = 0, einheiten = 0;
  while (pos < text.size()) {
    // Fast path for ASCII: if no byte among eight has its top bit set, each is one character and
    // one UTF-16 unit. Near the end of the text or the limit, the loop goes on character by
    // character so that the cut is exact.
    if (pos + 8 <= text.size() && einheiten + 8 <= kGrenze) {
      std::uint64_t acht;
      std::memcpy(&acht, d + pos, 8);
      if ((acht & 0x8080808080808080ULL) == 0) {
        pos += 8;
        einheiten += 8;
        continue;
      }
    }
    std::size_t weiter = pos;
    std::size_t plus = 1;
    if (static_cast<unsigned char>(d[pos]) < 0x80) {
      ++weiter;
    } else {
      const char32_t cp = base::LiesCodepunkt(text, weiter);
      // Ein echtes U+FFFD belegt genau EF BF BD; jedes andere ist ein Fehler im UTF-8.
      if (cp == base::kErsatzzeichen && (weiter - pos != 3 || text.substr(pos, 3) != "\xEF\xBF\xBD")) {
        // Das gilt auch für UTF-16 und UTF-32 samt BOM: FE und FF kommen in UTF-8 nie vor.
        gelesen.Art = Sperre::KeinUtf8;
        gelesen.Text = base::BereinigeUtf8(text);
        return gelesen;
      }
      // Characters from U+10000 need a surrogate pair: "é" is two bytes and one unit, U+1F600 four
      // bytes and two units.
      plus = cp >= 0x10000 ? 2 : 1;
    }
    // Checked before counting, so the cut falls in front of the character that no longer fits.
    // With one unit left, a character needing two is dropped whole and its pair is never split.
    if (einheiten + plus > kGrenze) {
      gelesen.Art = Sperre::ZuLang;
      // pos counts from behind the BOM, which is still in bytes: with a BOM and pos 10, 13 bytes
      // remain, and the erase below leaves 10.
      bytes.resize(anfang + pos);
      break;
    }
    einheiten += plus;
    pos = weiter;
  }
  bytes.erase(0, anfang);
  gelesen.Text = std::move(bytes);
  return gelesen;
}

std::string EditorDokument::KeinUtf8(std::string_view name) {
  return Anfuehrung(name) + " ist kein UTF-8-Text.";
}

std::string EditorDokument::ZuLang(std::string_view name) {
  return Anfuehrung(name) + " ist länger, als der Editor hält (" +
         std::to_string(TextPuffer::kHoechstLaenge) + " UTF-16-Einheiten).";
}

// The build chose the language from the pseudo path, so it is set again from the display name.
// That is read from anzeigename_ because the parameter has been moved away.
Ref<EditorDokument> EditorDokument::NurLesend(std::string pseudopfad, std::string anzeigename,
                                              std::string text) {
  auto dokument = Neu<EditorDokument>(std::move(pseudopfad), std::move(text), false);
  dokument->MacheSchreibgeschuetzt(std::move(anzeigename));
  dokument->editor_->SetLanguage(CodeSprachen::NachDateiname(dokument->anzeigename_));
  return dokument;
}

// One-way: nothing here unlocks a document again. The message must be built before anzeigename is
// moved.
void EditorDokument::MacheSchreibgeschuetzt(std::string anzeigename) {
  schreibgeschuetzt_ = true;
  verweigerung_ = Anfuehrung(anzeigename) + " ist schreibgeschützt.";
  anzeigename_ = std::move(anzeigename);
  editor_->SetIsReadOnly(true);
  SetzeTitel();
}

// The early return keeps typing from rebuilding the title on each change after the first.
void EditorDokument::SetGeaendert(bool wert) {
  if (geaendert_ == wert)
    return;
  geaendert_ = wert;
  SetzeTitel();
}

void EditorDokument::SetzeTitel() {
  if (schreibgeschuetzt_)
    SetTitle(anzeigename_ + std::string(kSchreibgeschuetzt));
  else
    SetTitle(Dateiname(pfad_) + (geaendert_ ? " *" : ""));
}

// If writing throws, neither stand_ nor the edited flag has changed, so the document still counts
// as unsaved and is compared with the old state.
void EditorDokument::Speichere() {
  if (schreibgeschuetzt_)
    return;
  std::string bytes;
  if (mitBom_)
    bytes = kBom;
  bytes += base::Utf16ZuUtf8(editor_->Document()->Text());
  stand_ = base::SchreibeAtomarFrisch(pfad_, bytes);
  SetGeaendert(false);
}

}  // namespace velmor::studio::app
