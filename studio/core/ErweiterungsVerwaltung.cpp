/*
 * Turns extension folders into registered contributions and drives activation in the host. Lade
 * walks the roots, Verzeichne applies the off switches, and Fuege enters an accepted manifest into
 * the command, contribution, language, debugger and settings stores. Every activation runs through
 * AktiviereAsync, reached from an event via LoeseAusAsync, from a command via BefehlAsync or from
 * a view via InhaltAsync. StarteAsync hands the host the manifests accepted so far, so loading has
 * to come first. Problems with single extensions are collected as warnings instead of ending the
 * load.
 */
#include "studio/core/ErweiterungsVerwaltung.h"

#include <algorithm>
#include <system_error>

#include "base/Fehler.h"
#include "studio/core/Arbeitsbereichsereignisse.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/core/HostAnschluss.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

// Was erwartet wird, steht überall hier in benannten Variablen: GCC 12 baut Temporäre (auch Lambdas
// mit Übernahmen) in einem co_await-Ausdruck sonst unter Umständen zweimal ab.

namespace {

// Compares whole strings: a manifest listing "sprache:cpp" waits for exactly that event, not for
// "sprache:c". An entry "*" matches whatever event is passed in.
bool Wartet(const protocol::Manifest& manifest, std::string_view ereignis) {
  return std::any_of(manifest.Aktivierung.begin(), manifest.Aktivierung.end(), [&](const std::string& e) {
    return e == ereignis || e == ErweiterungsVerwaltung::kAlle;
  });
}

std::string Fehlertext(const std::error_code& ec) {
  return base::FehlernummerText(ec.value()) + ".";
}

}  // namespace

// The null checks sit in the initialisers because references cannot be bound later. Members
// initialise in declaration order, so with several null arguments the first of befehle, beitraege
// and host is the one named.
ErweiterungsVerwaltung::ErweiterungsVerwaltung(BefehlsRegister* befehle, BeitragsRegister* beitraege,
                                               std::shared_ptr<HostAnschluss> host,
                                               Einstellungen* einstellungen)
    : befehle_(befehle ? *befehle : throw base::ArgumentNullFehler("befehle")),
      beitraege_(beitraege ? *beitraege : throw base::ArgumentNullFehler("beitraege")),
      host_(host ? std::move(host) : throw base::ArgumentNullFehler("host")),
      einstellungen_(einstellungen) {
  // A callback that is already set stays in place. The new one captures the settings pointer and
  // not this, so the settings must live as long as the host may ask. Without settings it answers
  // every key with nullopt.
  if (!host_->HatBeiEinstellung())
    host_->BeiEinstellung([einstellungen](const std::string& schluessel) -> protocols::Textwert {
      if (!einstellungen)
        return std::nullopt;
      return einstellungen->LiesText(schluessel);
    });
}

ErweiterungsVerwaltung::~ErweiterungsVerwaltung() = default;

std::vector<std::string> ErweiterungsVerwaltung::Lade(const std::vector<fs::path>& wurzeln) {
  std::vector<std::string> warnungen;
  for (const fs::path& wurzel : wurzeln)
    LadeWurzel(wurzel, warnungen);
  // Raised only after all roots are done, so a subscriber to Meldung sees the registers fully
  // loaded.
  for (const std::string& warnung : warnungen)
    meldung_.Loese(warnung);
  return warnungen;
}

void ErweiterungsVerwaltung::LadeWurzel(const fs::path& wurzel, std::vector<std::string>& warnungen) {
  const auto warne = [&](const std::string& satz) { warnungen.push_back(wurzel.string() + ": " + satz); };
  std::error_code ec;
  if (!fs::exists(fs::status(wurzel, ec))) {
    // Eine fehlende Wurzel ist gewöhnlich (noch keine Benutzererweiterungen); andere Fehler nicht.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      warne(Fehlertext(ec));
    return;
  }
  std::vector<std::string> ordner;
  std::size_t anzahl = 0;
  fs::directory_iterator eintrag(wurzel, ec);
  // increment(ec) reports a failure through ec instead of throwing, and the loop then ends with
  // the folders gathered so far.
  for (; !ec && eintrag != fs::directory_iterator(); eintrag.increment(ec)) {
    std::error_code art;
    if (!eintrag->is_directory(art))
      continue;
    ++anzahl;
    ordner.push_back(eintrag->path().string());
  }
  if (ec) {
    // Was bis hierher gelesen ist, wird trotzdem geladen: lieber einige als keine.
    warne(Fehlertext(ec));
  }
  // Nur die ersten kMaxOrdner in ordinaler Folge; partial_sort spart das Sortieren des Rests.
  const std::size_t genommen = std::min(ordner.size(), kMaxOrdner);
  // With 1200 folders, genommen is 1000: the 1000 smallest paths move to the front in order and
  // resize drops the other 200. The order also decides which of two folders with the same id wins,
  // since the first one loaded is kept.
  std::partial_sort(ordner.begin(), ordner.begin() + static_cast<std::ptrdiff_t>(genommen), ordner.end());
  ordner.resize(genommen);

  for (const std::string& pfad : ordner) {
    const fs::path p(pfad);
    // Dot folders and folders without a manifest are skipped after the cut, so they count towards
    // kMaxOrdner.
    if (p.filename().string().starts_with('.'))
      continue;
    std::error_code fehlt;
    if (!fs::is_regular_file(p / protocol::ManifestLeser::kDateiname, fehlt))
      continue;
    // Ein Ordner, der sich nicht lesen lässt, wird eine Warnung mit seinem Pfad; die übrigen laden.
    try {
      // One folder can yield both errors and a manifest; the errors become warnings and the
      // manifest is still entered.
      auto gelesen = protocol::ManifestLeser::LiesOrdner(p);
      warnungen.insert(warnungen.end(), gelesen.Fehler.begin(), gelesen.Fehler.end());
      if (gelesen.Manifest)
        Verzeichne(std::move(*gelesen.Manifest), warnungen);
    } catch (const fs::filesystem_error& f) {
      warnungen.push_back(pfad + ": " + Fehlertext(f.code()));
    } catch (const base::Fehler& f) {
      warnungen.push_back(pfad + ": " + std::string(f.Meldung()));
    }
  }
  if (anzahl > kMaxOrdner)
    warne("mehr als " + std::to_string(kMaxOrdner) + " Erweiterungen, der Rest ist übergangen.");
}

// A switched-off extension is listed in Gefunden with An false but never reaches Fuege, so it
// contributes nothing and the host is not given its manifest. When an id turns up twice, Gefunden
// keeps the first manifest, while Fuege supplies the duplicate warning if the id is on.
void ErweiterungsVerwaltung::Verzeichne(protocol::Manifest manifest, std::vector<std::string>& warnungen) {
  const bool an = !schalter_ || !schalter_->IstAus(manifest.Id);
  if (an) {
    auto dazu = Fuege(manifest);
    warnungen.insert(warnungen.end(), dazu.begin(), dazu.end());
  }
  if (gefundeneIds_.insert(manifest.Id).second)
    gefunden_.push_back(GefundeneErweiterung{std::move(manifest), an});
}

// The id is checked before anything is entered, so a duplicate leaves no partial contributions
// behind. Past that check the manifest counts as accepted, and later problems only add warnings.
std::vector<std::string> ErweiterungsVerwaltung::Fuege(const protocol::Manifest& manifest) {
  if (geladeneIds_.contains(manifest.Id))
    return {"Die Erweiterung „" + manifest.Id + "“ ist doppelt vorhanden; " + manifest.Ordner +
            " wird übergangen."};
  geladeneIds_.insert(manifest.Id);
  geladen_.push_back(manifest);

  std::vector<std::string> warnungen = beitraege_.Fuege(manifest);
  auto sprachen = sprachen_.Trage(manifest);
  warnungen.insert(warnungen.end(), sprachen.begin(), sprachen.end());

  for (const protocol::DebuggerBeitrag& debugger : manifest.Beitraege.Debugger) {
    // try_emplace leaves an existing entry alone, so the first extension to announce a debugger
    // type keeps it, and platz then names that owner for the warning.
    const auto [platz, neu] = debugger_.try_emplace(debugger.Typ, DebuggerEintrag{manifest.Id, debugger});
    if (!neu)
      warnungen.push_back("Den Debugger „" + debugger.Typ + "“ meldet schon „" + platz->second.Erweiterung +
                          "“ an; der von „" + manifest.Id + "“ wird übergangen.");
  }

  // Each action captures this, which is why the manager must outlive its commands. The ids are
  // captured as copies because the manifest reference ends with this call. BefehlAsync takes them
  // by value, so the running coroutine owns its arguments even if the action object goes away.
  for (const protocol::BefehlsBeitrag& befehl : manifest.Beitraege.Befehle) {
    // Eine schon vergebene Kennung behält ihre erste Registrierung; das Beitragsregister hat die
    // Kollision schon gemeldet.
    befehle_.Registriere(StudioBefehl{befehl.Id, befehl.Titel, befehl.Kategorie, befehl.Symbol,
                                      StudioBefehl::Aktion([this, erweiterung = manifest.Id, id = befehl.Id](
                                                               const std::vector<std::string>& a) {
                                        return BefehlAsync(erweiterung, id, a);
                                      })});
  }

  if (einstellungen_)
    for (const protocol::EinstellungsBeitrag& einstellung : manifest.Beitraege.Einstellungen) {
      // Caught per setting, so one unusable default does not keep the following ones from being
      // set.
      try {
        einstellungen_->SetzeStandard(einstellung.Schluessel, einstellung.Vorgabe);
      } catch (const base::Fehler& f) {
        warnungen.push_back(manifest.Id + ": Die Vorgabe von „" + einstellung.Schluessel +
                            "“ ist unbrauchbar: " + std::string(f.Meldung()));
      }
    }
  return warnungen;
}

// The command reaches the host only once its extension is active. After a failed activation it
// ends quietly, because AktiviereAsync has already raised the message.
base::Aufgabe<void> ErweiterungsVerwaltung::BefehlAsync(std::string erweiterung, std::string befehl,
                                                        std::vector<std::string> argumente) {
  auto aktivierung = AktiviereAsync(std::move(erweiterung));
  if (!co_await aktivierung)
    co_return;
  auto lauf = host_->FuehreAusAsync(std::move(befehl), std::move(argumente));
  co_await lauf;
}

// Each step is awaited before the next starts: the host must be running before events can activate
// anything in it. The folder is moved only in the last step because the host start still uses it.
base::Aufgabe<void> ErweiterungsVerwaltung::StarteAsync(std::optional<std::string> arbeitsordner) {
  auto start = host_->StarteAsync(geladen_, arbeitsordner);
  co_await start;
  auto beimStart = LoeseAusAsync(std::string(kBeimStart));
  co_await beimStart;
  auto arbeitsbereich = ArbeitsordnerGeoeffnetAsync(std::move(arbeitsordner));
  co_await arbeitsbereich;
}

base::Aufgabe<void> ErweiterungsVerwaltung::ArbeitsordnerGeoeffnetAsync(
    std::optional<std::string> arbeitsordner) {
  if (!arbeitsordner || arbeitsordner->empty())
    co_return;
  std::vector<std::string> ereignisse;
  for (const protocol::Manifest& manifest : geladen_)
    for (const std::string& e : manifest.Aktivierung)
      if (e.starts_with(Arbeitsbereichsereignisse::kPraefix))
        ereignisse.push_back(e);
  // Without a waiting extension the folder is not searched at all.
  if (ereignisse.empty())
    co_return;
  // The search runs on the pool, so the lambda owns copies of the folder and the events and
  // touches no member of the manager.
  auto suche = base::Starte(base::IAusfuehrer::Standard(), [ordner = *arbeitsordner, ereignisse] {
    return Arbeitsbereichsereignisse::Finde(ordner, ereignisse);
  });
  const std::vector<std::string> getroffen = co_await std::move(suche);
  for (const std::string& e : getroffen) {
    auto feuer = LoeseAusAsync(e);
    co_await feuer;
  }
}

base::Aufgabe<std::optional<protocol::SprachBeitrag>> ErweiterungsVerwaltung::DateiGeoeffnetAsync(
    std::string pfad) {
  std::optional<protocol::SprachBeitrag> sprache = sprachen_.NachPfad(pfad);
  if (!sprache)
    co_return sprache;
  bool erstes;
  {
    // The insert under the lock decides which caller fires when two files of one language open at
    // once. The lock is released before the co_await, since the coroutine may resume on another
    // thread. The language stays marked even if an activation fails, so the event is not fired
    // again.
    std::lock_guard halter(sperre_);
    erstes = gefeuerteSprachen_.insert(sprache->Id).second;
  }
  if (erstes) {
    auto feuer = LoeseAusAsync(std::string(kSprache) + sprache->Id);
    co_await feuer;
  }
  co_return sprache;
}

base::Aufgabe<void> ErweiterungsVerwaltung::LoeseAusAsync(std::string ereignis) {
  // The ids are copied before the first co_await, so no iterator into geladen_ is held across a
  // suspension, where a further Fuege could reallocate the vector. The result of each activation
  // is ignored, so one failure does not stop the others.
  std::vector<std::string> ids;
  for (const protocol::Manifest& manifest : geladen_)
    if (Wartet(manifest, ereignis))
      ids.push_back(manifest.Id);
  for (std::string& id : ids) {
    auto aktivierung = AktiviereAsync(std::move(id));
    co_await aktivierung;
  }
}

// An extension that is already active returns at once, which makes repeated events cheap. An
// exception from the host becomes a refusal like any other, so callers only have to look at the
// bool.
base::Aufgabe<bool> ErweiterungsVerwaltung::AktiviereAsync(std::string id) {
  if (host_->IstAktiv(id))
    co_return true;
  protocol::Ergebnis ergebnis;
  try {
    auto antwort = host_->AktiviereAsync(id);
    ergebnis = co_await antwort;
  } catch (const std::exception& f) {
    ergebnis = protocol::Ergebnis::Absage(f.what());
  }
  if (!ergebnis.Ok)
    meldung_.Loese("Die Erweiterung „" + id +
                   "“ liess sich nicht aktivieren: " + ergebnis.Fehler.value_or(""));
  co_return ergebnis.Ok;
}

base::Aufgabe<std::optional<protocol::InhaltErgebnis>> ErweiterungsVerwaltung::InhaltAsync(
    std::string ansicht, std::string instanz, std::string argument, std::stop_token abbruch) {
  // The owner is copied out because nothing from the contribution list should be held across the
  // awaits below. An unknown view, or one whose Art is not kMarkupArt, returns nothing before any
  // event fires.
  std::optional<std::string> erweiterung;
  for (const auto& [beitrag, von] : beitraege_.Ansichten())
    if (beitrag.Id == ansicht && beitrag.Art == kMarkupArt) {
      erweiterung = von;
      break;
    }
  if (!erweiterung)
    co_return std::nullopt;
  auto feuer = LoeseAusAsync(std::string(kAnsicht) + ansicht);
  co_await feuer;
  // The owner need not wait for the view event, so it is activated explicitly. If the event
  // already did that, this returns true straight away.
  auto aktivierung = AktiviereAsync(std::move(*erweiterung));
  if (!co_await aktivierung)
    co_return std::nullopt;
  auto inhalt =
      host_->InhaltAsync(std::move(ansicht), std::move(instanz), std::move(argument), std::move(abbruch));
  co_return co_await inhalt;
}

}  // namespace velmor::studio::core
