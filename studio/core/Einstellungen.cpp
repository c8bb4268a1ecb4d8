/*
 * Looks up settings across three layers and moves the two file-backed ones between disk and
 * memory. File text becomes a layer through LiesDatei, LiesInhalt and LiesEbene; SchreibeEbene
 * copies the layer back out and SchreibeInhalt turns it into text. dateiSperre_ covers whole file
 * operations and is taken before sperre_, which guards the maps only briefly, so readers need not
 * wait for a file being written. Change events fire after both are released. The maps hold strict
 * JSON, which is what allows SchreibeInhalt to insert the values raw.
 */
#include "studio/core/Einstellungen.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Utf.h"
#include "studio/core/Arbeitsbereich.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

base::JsonLeseOptionen Locker() {
  base::JsonLeseOptionen optionen;
  optionen.kommentare = true;
  optionen.nachgestellteKommas = true;
  optionen.maxTiefe = Einstellungen::kMaxTiefe;
  return optionen;
}

// The parse result is thrown away; only whether the reader accepts the text matters. A
// JsonLeseFehler means "not strict", other exceptions pass through.
bool IstStreng(std::string_view roh) {
  try {
    base::JsonLeser().Pruefe(roh);
    return true;
  } catch (const base::JsonLeseFehler&) {
    return false;
  }
}

// Ein Wert in der Form, die er als Mitglied der eingerückten Datei hätte: eine Stufe tief.
std::string Streng(const base::JsonWert& wert) {
  const std::string eingerueckt = base::SchreibeEingerueckt(wert);
  std::string text;
  text.reserve(eingerueckt.size());
  for (const char c : eingerueckt) {
    text += c;
    // A closing "\n}" becomes "\n  }", in line with a member one level down. JSON escapes line
    // breaks inside strings, so the extra spaces land between tokens and leave string contents
    // alone.
    if (c == '\n')
      text += "  ";
  }
  return text;
}

// Returns a view into the argument, so it lives no longer than that text. For " 12\n" the first
// hit is index 1 and the last index 2, giving length 2 - 1 + 1 = 2, the text "12".
std::string_view OhneLeerraumAussen(std::string_view text) {
  constexpr std::string_view kLeerraum = " \t\r\n";
  const std::size_t anfang = text.find_first_not_of(kLeerraum);
  if (anfang == std::string_view::npos)
    return {};
  return text.substr(anfang, text.find_last_not_of(kLeerraum) - anfang + 1);
}

// The pointer leads into the map: use it only while sperre_ is held and copy the value before
// releasing. Null means the key is absent.
const std::string* Suche(const Einstellungen::Werte& werte, std::string_view schluessel) {
  const auto it = werte.find(schluessel);
  return it == werte.end() ? nullptr : &it->second;
}

}  // namespace

Einstellungen::Einstellungen(std::string benutzerDatei, std::optional<std::string> arbeitsbereichDatei)
    : benutzerDatei_(std::move(benutzerDatei)), arbeitsbereichDatei_(std::move(arbeitsbereichDatei)) {
  if (benutzerDatei_.empty())
    throw base::ArgumentNullFehler("benutzerDatei");
  benutzer_ = LiesEbene(benutzerDatei_);
  if (arbeitsbereichDatei_)
    arbeitsbereich_ = LiesEbene(*arbeitsbereichDatei_);
}

bool Einstellungen::IstProgrammSchluessel(std::string_view schluessel) noexcept {
  return std::find(kProgrammSchluessel.begin(), kProgrammSchluessel.end(), schluessel) !=
         kProgrammSchluessel.end();
}

// Program keys skip the workspace layer: a "terminal.shell" found there is ignored, and the lookup
// starts with the user layer. The value is returned as a copy because the pointer is only good
// under the lock.
std::optional<std::string> Einstellungen::Roh(std::string_view schluessel) const {
  std::shared_lock sperre(sperre_);
  const std::string* wert = nullptr;
  if (!IstProgrammSchluessel(schluessel))
    wert = Suche(arbeitsbereich_.werte, schluessel);
  if (!wert)
    wert = Suche(benutzer_.werte, schluessel);
  if (!wert)
    wert = Suche(standard_, schluessel);
  if (!wert)
    return std::nullopt;
  return *wert;
}

// Reads the chosen layer as it is, without the rule for program keys, so a workspace's own
// "terminal.shell" does show up here.
std::optional<std::string> Einstellungen::Roh(std::string_view schluessel, EinstellungsEbene ebene) const {
  std::shared_lock sperre(sperre_);
  const Werte& werte = ebene == EinstellungsEbene::Standard   ? standard_
                       : ebene == EinstellungsEbene::Benutzer ? benutzer_.werte
                                                              : arbeitsbereich_.werte;
  if (const std::string* wert = Suche(werte, schluessel))
    return *wert;
  return std::nullopt;
}

// Parses after Roh has released the lock. The raw value "abc" with its quotes yields abc without
// them; a number such as 12 or an object yields nothing.
std::optional<std::string> Einstellungen::LiesText(std::string_view schluessel) const {
  const auto roh = Roh(schluessel);
  if (!roh)
    return std::nullopt;
  try {
    const base::JsonWert wert = base::JsonLeser().Lies(*roh);
    if (wert.IstText())
      return wert.Inhalt();
  } catch (const base::JsonLeseFehler&) {
  }
  return std::nullopt;
}

void Einstellungen::Setze(std::string_view schluessel, std::string_view roh, bool arbeitsbereich) {
  const std::string_view wert = OhneLeerraumAussen(roh);
  // Checked before the lock and before any change, so a throw leaves every layer as it was.
  base::JsonLeser().Pruefe(wert);
  {
    std::unique_lock sperre(sperre_);
    Ebene& ebene = arbeitsbereich && arbeitsbereichDatei_ ? arbeitsbereich_ : benutzer_;
    // try_emplace leaves an existing entry alone, so the old text can still be compared. Equal
    // text returns without an event. The comparison is textual: 1 and 1.0 count as a change.
    const auto [it, neu] = ebene.werte.try_emplace(std::string(schluessel), wert);
    if (!neu) {
      if (it->second == wert)
        return;
      it->second = wert;
    }
  }
  geaendert_.Loese();
}

void Einstellungen::SetzeStandard(std::string_view schluessel, std::string_view roh) {
  const base::JsonWert gelesen = base::JsonLeser(Locker()).Lies(roh);
  const std::string_view quelle = OhneLeerraumAussen(roh);
  // The trimmed source is kept when it is already strict. Otherwise the parsed value is written
  // anew, so "5 // x" is stored as 5.
  std::string wert = IstStreng(quelle) ? std::string(quelle) : Streng(gelesen);
  {
    std::unique_lock sperre(sperre_);
    // A new key starts as an empty string here. Valid JSON is never empty, so a new default cannot
    // be mistaken for an unchanged one.
    std::string& platz = standard_[std::string(schluessel)];
    if (platz == wert)
      return;
    platz = std::move(wert);
  }
  geaendert_.Loese();
}

Einstellungen::Werte Einstellungen::Standardwerte() const {
  std::shared_lock sperre(sperre_);
  return standard_;
}

std::optional<std::string> Einstellungen::Arbeitsbereichsdatei() const {
  std::shared_lock sperre(sperre_);
  return arbeitsbereichDatei_;
}

std::vector<std::string> Einstellungen::Warnungen() const {
  std::shared_lock sperre(sperre_);
  return warnungen_;
}

// Takes sperre_ exclusively, and that mutex is not recursive: callers must not hold it. LiesEbene
// and SchreibeEbene therefore warn outside their locked sections.
void Einstellungen::Warne(std::string warnung) {
  std::unique_lock sperre(sperre_);
  warnungen_.push_back(std::move(warnung));
}

Einstellungen::Gelesen Einstellungen::LiesInhalt(std::string_view bytes) {
  // Removed before parsing, because the spans are later applied to this same shortened view.
  if (bytes.starts_with(kBom))
    bytes.remove_prefix(kBom.size());
  Gelesen ergebnis;
  base::JsonMitSpannen gelesen;
  try {
    gelesen = base::JsonLeser(Locker()).LiesMitSpannen(bytes);
  } catch (const base::JsonLeseFehler& f) {
    ergebnis.problem = std::string(f.Meldung());
    return ergebnis;
  }
  if (!gelesen.wert.IstObjekt()) {
    ergebnis.problem = "kein JSON-Objekt, nicht gelesen.";
    return ergebnis;
  }
  // Meist ist die ganze Datei streng; dann ist es auch jeder Wert.
  const bool allesStreng = IstStreng(bytes);
  const auto mitglieder = gelesen.wert.Mitglieder();
  for (std::size_t i = 0; i < mitglieder.size(); ++i) {
    const std::string_view quelle = gelesen.mitglieder[i].In(bytes);
    // Value i and span i belong to the same member. insert_or_assign lets the last duplicate win:
    // {"a":1,"a":2} leaves a with 2.
    ergebnis.werte.insert_or_assign(mitglieder[i].name, allesStreng || IstStreng(quelle)
                                                            ? std::string(quelle)
                                                            : Streng(mitglieder[i].wert));
  }
  return ergebnis;
}

std::string Einstellungen::SchreibeInhalt(const Werte& werte) {
  std::vector<const Werte::value_type*> sortiert;
  sortiert.reserve(werte.size());
  for (const auto& eintrag : werte)
    sortiert.push_back(&eintrag);
  // The map orders keys by their UTF-8 bytes, which can differ from UTF-16 order: U+FF5E precedes
  // U+1F600 in bytes but follows it in UTF-16 units. Only pointers are sorted; the values stay in
  // the map.
  std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto* a, const auto* b) {
    return base::VergleicheUtf16(a->first, b->first) < 0;
  });
  base::JsonSchreiber schreiber(base::JsonSchreiber::Form::Eingerueckt);
  schreiber.BeginneObjekt();
  for (const auto* eintrag : sortiert) {
    schreiber.SchreibeName(eintrag->first);
    schreiber.SchreibeRoh(eintrag->second);
  }
  schreiber.BeendeObjekt();
  return schreiber.Nimm();
}

Einstellungen::Gelesen Einstellungen::LiesDatei(const std::string& pfad) {
  try {
    base::Dateiinhalt inhalt = base::LiesDatei(pfad, kMaxDateiBytes);
    switch (inhalt.zustand) {
      case base::Dateiinhalt::Zustand::Fehlt:
        // A missing file is no problem: the layer is empty, not refused, and a later save may
        // create the file.
        return {};
      case base::Dateiinhalt::Zustand::ZuGross:
        return {{}, "grösser als " + std::to_string(kMaxDateiBytes) + " Bytes, nicht gelesen."};
      case base::Dateiinhalt::Zustand::Gelesen:
        break;
    }
    return LiesInhalt(inhalt.bytes);
  } catch (const std::exception& f) {
    return {{}, std::string(f.what())};
  }
}

Einstellungen::Ebene Einstellungen::LiesEbene(const std::string& pfad) {
  Gelesen gelesen = LiesDatei(pfad);
  if (gelesen.problem) {
    Warne(pfad + ": " + *gelesen.problem);
    return {{}, true};
  }
  return {std::move(gelesen.werte), false};
}

bool Einstellungen::SchreibeEbene(const std::string& pfad, Ebene Einstellungen::*ebene,
                                  bool nurMitWertenOderDatei) {
  Werte werte;
  bool abgelehnt;
  {
    // The copy lets formatting and writing run without sperre_. A value set after this point waits
    // for the next save.
    std::shared_lock sperre(sperre_);
    werte = (this->*ebene).werte;
    abgelehnt = (this->*ebene).abgelehnt;
  }
  bool geaendert = false;
  if (abgelehnt) {
    // A file that has vanished since then counts as readable and empty, so it no longer blocks the
    // save.
    Gelesen jetzt = LiesDatei(pfad);
    if (jetzt.problem) {
      Warne(pfad + ": nicht überschrieben, die Datei liess sich nicht lesen.");
      return false;
    }
    // Die Datei ist inzwischen lesbar: ihre Werte, darüber, was seither gesetzt wurde.
    std::unique_lock sperre(sperre_);
    Ebene& e = this->*ebene;
    // Values in memory win over the file: with {"a":1,"b":2} on disk and a set to 5 meanwhile, the
    // layer becomes a=5, b=2.
    for (auto& [schluessel, wert] : e.werte)
      jetzt.werte.insert_or_assign(schluessel, wert);
    e.werte = std::move(jetzt.werte);
    e.abgelehnt = false;
    werte = e.werte;
    geaendert = true;
  }
  std::error_code fehler;
  // Keeps an empty workspace layer from creating a file. An existing file is still written, so it
  // can become an empty object.
  if (nurMitWertenOderDatei && werte.empty() && !fs::exists(pfad, fehler))
    return geaendert;
  // For "/p/.vmstudio/s.json" the two parent_path steps below lead to "/p", the folder handed to
  // Schreibziel. A relative path is made absolute first, as ".vmstudio/s.json" would otherwise end
  // in an empty root.
  fs::path ziel(pfad);
  // Die Datei des Arbeitsbereichs liegt in „.vmstudio“ seines Ordners, der oft aus einem fremden
  // Repository kommt: geschrieben wird nur in ihm, nie über eine Verknüpfung hinaus.
  if (ebene == &Einstellungen::arbeitsbereich_)
    ziel = Arbeitsbereich::Schreibziel(fs::absolute(ziel).parent_path().parent_path(), ziel);
  if (ziel.has_parent_path()) {
    fs::create_directories(ziel.parent_path(), fehler);
    if (fehler)
      throw base::EaFehler::AusErrno(
          "Der Ordner „" + ziel.parent_path().string() + "“ lässt sich nicht anlegen.", fehler.value());
  }
  base::SchreibeAtomar(ziel, SchreibeInhalt(werte));
  return geaendert;
}

void Einstellungen::Speichere() {
  bool geaendert = false;
  {
    std::lock_guard dateien(dateiSperre_);
    geaendert = SchreibeEbene(benutzerDatei_, &Einstellungen::benutzer_, false);
    // The call stands left of ||, so the workspace file is written even when the user layer has
    // already reported a change.
    if (const auto datei = Arbeitsbereichsdatei())
      geaendert = SchreibeEbene(*datei, &Einstellungen::arbeitsbereich_, true) || geaendert;
  }
  // Outside the block on purpose: a subscriber that calls Speichere would otherwise lock
  // dateiSperre_ a second time on the same thread.
  if (geaendert)
    geaendert_.Loese();
}

void Einstellungen::WechsleArbeitsbereich(const std::optional<std::string>& datei) {
  {
    std::lock_guard dateien(dateiSperre_);
    const auto alt = Arbeitsbereichsdatei();
    if (alt == datei)
      return;
    if (alt) {
      try {
        // Must run while arbeitsbereich_ still holds the old values. The result can be ignored,
        // since the layer is replaced below and the event follows anyway.
        SchreibeEbene(*alt, &Einstellungen::arbeitsbereich_, true);
      } catch (const base::Fehler& f) {
        Warne(*alt + ": " + std::string(f.Meldung()));
      }
    }
    // Read before sperre_ is taken, because LiesEbene may call Warne, which locks it itself. Path
    // and layer are then exchanged under one lock, so no reader sees the new path with the old
    // values.
    Ebene neu = datei ? LiesEbene(*datei) : Ebene{};
    std::unique_lock sperre(sperre_);
    arbeitsbereichDatei_ = datei;
    arbeitsbereich_ = std::move(neu);
  }
  geaendert_.Loese();
}

}  // namespace velmor::studio::core
