/*
 * Runs the extension host as a child process, talks JSON-RPC to it over its standard streams and
 * restarts it when the connection breaks. StarteAsync leads into VerbindeAsync, which launches the
 * process, loads the extensions and fulfils verbindung_; requests await that source, so they may
 * be made before the host is ready. BeiTrennung swaps in a fresh source and counts the crash, then
 * NachTrennungAsync either restarts and reactivates or gives up. The lock sperre_ guards the
 * shared state, while counterparts are disposed and events raised outside it. Handlers have to be
 * set before the start.
 */
#include "studio/core/HostAnschluss.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <span>
#include <thread>
#include <utility>

#include "base/Fehler.h"
#include "base/Fehlertext.h"
#include "base/Prozess.h"
#include "base/Utf.h"
#include "base/Verzoegerung.h"
#include "protocols/JsonRpcFehler.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/HostVertraege.h"
#include "studio/protocol/Ansichtsregeln.h"
#include "studio/protocol/AufgabenGrenzen.h"
#include "studio/protocol/DebugGrenzen.h"
#include "studio/protocol/HostAntworten.h"
#include "studio/protocol/Kennungsgrenzen.h"

namespace velmor::studio::core {

using protocols::Gelesen;
using protocols::JsonRpcFehler;
using protocols::RpcGegenstelle;
using protocols::Textwert;
using protocols::Verweis;
namespace m = protocol::methoden;
using host_detail::Inhalt;
using host_detail::V;

namespace {

// The request object ties the method name to its parameter and result types, so a mismatched pair
// does not compile.
template <class P, class E>
base::Aufgabe<Gelesen<E>> Frage(RpcGegenstelle& g, const protocol::HostAnfrage<P, E>& anfrage,
                                const P& parameter, std::stop_token abbruch = {}) {
  return g.FrageAsync(anfrage.Name, parameter, V<P>(), V<E>(), std::move(abbruch));
}

// For requests whose result is mandatory: an answer without one becomes an error rather than an
// empty value.
[[noreturn]] void OhneErgebnis(std::string_view methode) {
  throw base::FormatFehler("Die Antwort des Erweiterungs-Hosts auf „" + std::string(methode) +
                           "“ hat kein Ergebnis.");
}

// Carries the same code as a lost connection, so callers that tolerate a disconnect, such as
// InhaltAsync, treat a host that was given up alike.
JsonRpcFehler AngehaltenFehler() {
  return JsonRpcFehler(JsonRpcFehler::kGetrennt, std::string(HostAnschluss::kAngehaltenText));
}

// Follows links but accepts only a regular file, so a directory does not pass as a starter.
bool IstDatei(const char* pfad) {
  struct stat st {};
  return ::stat(pfad, &st) == 0 && S_ISREG(st.st_mode);
}

// Die Aufgaben (oder Startprofile) einer Antwort: ohne Erweiterung oder Wert verworfen, je
// Erweiterung in der Folge ihres ersten Eintrags gruppiert und geprüft.
template <class Eintrag, class Wert>
std::vector<Eintrag> PruefeListe(const protocols::Feld<Verweis<Eintrag>>& liste,
                                 Verweis<Wert> Eintrag::*mitglied,
                                 const HostAnschluss::Problemrueckruf& fehler) {
  // The vector keeps the order of first appearance, and the map only finds the place in it.
  // Entries from b, a, b give the groups b with two values and a with one.
  std::vector<std::pair<std::string, std::vector<Verweis<Wert>>>> gruppen;
  std::map<std::string, std::size_t, std::less<>> index;
  for (const Verweis<Eintrag>& e : liste) {
    if (!e || !e->Erweiterung || e->Erweiterung->empty() || !((*e).*mitglied))
      continue;
    auto [stelle, neu] = index.try_emplace(*e->Erweiterung, gruppen.size());
    if (neu)
      gruppen.emplace_back(*e->Erweiterung, std::vector<Verweis<Wert>>{});
    gruppen[stelle->second].second.push_back((*e).*mitglied);
  }
  std::vector<Eintrag> ergebnis;
  for (auto& [erweiterung, werte] : gruppen) {
    std::vector<std::string> probleme;
    // Checked per extension, so the problems found can be reported with the name of the extension
    // that caused them.
    std::vector<Wert> gut =
        protocol::AufgabenGrenzen::Pruefe(std::span<const Verweis<Wert>>(werte), probleme);
    for (Wert& w : gut) {
      Eintrag eintrag;
      eintrag.Erweiterung = erweiterung;
      eintrag.*mitglied = Verweis<Wert>(std::move(w));
      ergebnis.push_back(std::move(eintrag));
    }
    for (const std::string& p : probleme)
      fehler(erweiterung + ": " + p);
  }
  return ergebnis;
}

}  // namespace

// ---- Bau und Plätze -------------------------------------------------------------------------

namespace {
// The three overloads check arguments inside the initialiser list, before a null pointer could be
// dereferenced for a member.
IStudioOberflaeche& Pflicht(IStudioOberflaeche* ui) {
  if (!ui)
    throw base::ArgumentNullFehler("ui");
  return *ui;
}
BefehlsRegister& Pflicht(BefehlsRegister* befehle) {
  if (!befehle)
    throw base::ArgumentNullFehler("befehle");
  return *befehle;
}
std::string Pflicht(std::string pfad) {
  if (pfad.empty())
    throw base::ArgumentNullFehler("hostPfad");
  return pfad;
}
}  // namespace

HostAnschluss::HostAnschluss(std::string hostPfad, IStudioOberflaeche* ui, BefehlsRegister* befehle,
                             const base::IUhr* uhr)
    : hostPfad_(Pflicht(std::move(hostPfad))),
      ui_(Pflicht(ui)),
      befehle_(Pflicht(befehle)),
      uhr_(uhr ? *uhr : base::Systemuhr()),
      plaetze_(std::make_shared<const Plaetze>()) {}

// Takes the shared state out under the lock and tears it down afterwards, since disposing the
// counterpart can lead to callbacks that need the same lock. With entsorgt_ set, BeiTrennung
// returns early and no restart begins.
HostAnschluss::~HostAnschluss() {
  std::shared_ptr<Leitung> leitung;
  std::shared_ptr<base::Prozess> prozess;
  {
    std::lock_guard halter(sperre_);
    entsorgt_ = true;
    leitung = std::move(leitung_);
    prozess = std::move(prozess_);
    verbunden_.reset();
  }
  if (leitung)
    leitung->gegenstelle->Dispose();
  if (prozess)
    ToeteLeise(*prozess);
  // The waiting threads from DisposeAsync are collected here. If the last reference was released
  // on one of them, this destructor runs on that very thread; joining itself would fail, so it is
  // detached.
  for (std::thread& t : warter_)
    if (t.joinable() && t.get_id() != std::this_thread::get_id())
      t.join();
    else if (t.joinable())
      t.detach();
}

// Copies the handler table, changes the copy and swaps it in, so a table already handed out by
// LiesPlaetze never changes under its reader. After the start the call is refused.
void HostAnschluss::SetzePlatz(const std::function<void(Plaetze&)>& setze) {
  std::lock_guard halter(sperre_);
  if (gestartet_)
    throw base::UngueltigeOperationFehler(
        "Die Behandler des Erweiterungs-Hosts werden vor seinem Start gesetzt.");
  auto neu = std::make_shared<Plaetze>(*plaetze_);
  setze(*neu);
  plaetze_ = std::move(neu);
}

void HostAnschluss::BeiSprachStart(SprachStartBehandler b) {
  SetzePlatz([&](Plaetze& p) { p.sprachStart = std::move(b); });
}
void HostAnschluss::BeiSprachMeldung(SprachMeldungBehandler b) {
  SetzePlatz([&](Plaetze& p) { p.sprachMeldung = std::move(b); });
}
void HostAnschluss::BeiSprachFrage(SprachFrageBehandler b) {
  SetzePlatz([&](Plaetze& p) { p.sprachFrage = std::move(b); });
}
void HostAnschluss::BeiEinstellung(EinstellungBehandler b) {
  SetzePlatz([&](Plaetze& p) { p.einstellung = std::move(b); });
}
void HostAnschluss::BeiAnsichtOeffnen(AnsichtOeffnenBehandler b) {
  SetzePlatz([&](Plaetze& p) { p.ansichtOeffnen = std::move(b); });
}
bool HostAnschluss::HatBeiEinstellung() const {
  return static_cast<bool>(LiesPlaetze()->einstellung);
}

// Returns a snapshot that stays valid without the lock, so a handler can be called while sperre_
// is free.
std::shared_ptr<const HostAnschluss::Plaetze> HostAnschluss::LiesPlaetze() const {
  std::lock_guard halter(sperre_);
  return plaetze_;
}

// The coroutines need an owning pointer to keep the object alive across their suspensions; an
// object not held by a shared_ptr cannot supply one and fails here.
std::shared_ptr<HostAnschluss> HostAnschluss::Selbst() {
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  if (!selbst)
    throw base::UngueltigeOperationFehler("Der HostAnschluss wird als std::shared_ptr gehalten.");
  return selbst;
}

void HostAnschluss::SchreibeKanal(std::string text) {
  ui_.Schreibe(std::string(kKanal), std::move(text));
}

// Ends the process with its whole group. Errors are swallowed because the callers are cleaning up,
// among them the destructor, and have to carry on.
void HostAnschluss::ToeteLeise(base::Prozess& prozess) noexcept {
  try {
    prozess.ToeteGruppe();
  } catch (...) {
  }
}

HostAnschluss::Gegenstelle HostAnschluss::Verbunden() const {
  std::lock_guard halter(sperre_);
  return verbunden_;
}

// ---- Lebenslauf -----------------------------------------------------------------------------

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> HostAnschluss::StarteAsync(
    std::optional<std::vector<protocol::Manifest>> erweiterungen, std::optional<std::string> arbeitsordner) {
  if (!erweiterungen)
    throw base::ArgumentNullFehler("erweiterungen");
  // Lives in the coroutine frame, so the object survives until the start has finished even if the
  // caller lets go of it.
  std::shared_ptr<HostAnschluss> selbst = Selbst();
  base::AufgabenQuelle<Gegenstelle> quelle;
  {
    std::lock_guard halter(sperre_);
    if (entsorgt_)
      throw base::ObjektVerworfenFehler("HostAnschluss");
    manifeste_ = std::move(*erweiterungen);
    arbeitsordner_ = std::move(arbeitsordner);
    gestartet_ = true;
    // Taken under the lock, so that a failed start reaches those already waiting on this source,
    // even if verbindung_ is replaced later.
    quelle = verbindung_;
  }
  std::exception_ptr fehler;
  try {
    auto start = VerbindeAsync(selbst);
    co_await start.FortsetzenAuf(base::IAusfuehrer::Standard());
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler) {
    // Requests that began waiting before the start receive the same error as the caller; without
    // this they would hang.
    quelle.VersucheSetzeFehler(fehler);
    std::rethrow_exception(fehler);
  }
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> HostAnschluss::VerbindeAsync(
    std::shared_ptr<HostAnschluss> selbst) {
  // Das Programm: eine Bibliothek der Laufzeit startet über deren Starter.
  base::ProzessStart start;
  // The length is compared first, because the subtraction for substr would wrap around for a path
  // shorter than the ending.
  const bool bibliothek =
      hostPfad_.size() >= kLaufzeitEndung.size() &&
      base::GleichOhneAsciiFall(std::string_view(hostPfad_).substr(hostPfad_.size() - kLaufzeitEndung.size()),
                                kLaufzeitEndung);
  if (bibliothek) {
    const char* starter = std::getenv(std::string(kStarterVariable).c_str());
    // The environment variable counts only if it is set, not empty and names a regular file;
    // otherwise the plain starter name is used.
    start.Programm =
        starter && *starter && IstDatei(starter) ? std::string(starter) : std::string(kStarterName);
    start.Argumente = {hostPfad_};
  } else {
    start.Programm = hostPfad_;
  }
  std::shared_ptr<base::Prozess> prozess = base::Prozess::Starte(start);
  if (!prozess)
    throw base::UngueltigeOperationFehler(std::string(kStartFehlerText) + hostPfad_);

  // Die Fehlerausgabe geht begrenzt in den Kanal (Zeilen gekappt, je Minute gedrosselt); der
  // Leser hält den Anschluss nicht fest und endet mit dem Rohr.
  {
    std::weak_ptr<HostAnschluss> schwach = selbst;
    auto drossel = std::make_shared<AufgabenDienst::Drossel>(uhr_);
    AufgabenDienst::LiesZeilenAsync(prozess->Fehlerausgabe(), [schwach, drossel](std::string zeile) {
      std::shared_ptr<HostAnschluss> a = schwach.lock();
      if (!a)
        return;
      if (drossel->Durch())
        a->SchreibeKanal(std::move(zeile) + "\n");
      else if (drossel->HinweisFaellig())
        a->SchreibeKanal(AufgabenDienst::Drossel::Hinweis() + "\n");
    });
  }

  auto leitung = std::make_shared<Leitung>();
  leitung->gegenstelle = std::make_shared<RpcGegenstelle>(prozess->Ausgabe(), prozess->Eingabe());
  RpcGegenstelle& g = *leitung->gegenstelle;
  // Ein Host, der die Rahmung bricht, ist nicht mehr zu verstehen: das ist eine verlorene
  // Verbindung, kein Fehler, über den man hinwegliest.
  g.TrenneBeiRahmenfehlern();
  // Handlers and the disconnect subscription are in place before g.Starte() below, so neither an
  // early message nor an early disconnect is missed.
  MeldeBehandlerAn(g);
  {
    std::weak_ptr<HostAnschluss> schwach = selbst;
    // Identifies the connection that dropped; the subscription holds neither the counterpart nor
    // this object alive.
    const RpcGegenstelle* roh = &g;
    leitung->getrennt = g.Getrennt().Abonniere([schwach, roh] {
      if (std::shared_ptr<HostAnschluss> a = schwach.lock())
        a->BeiTrennung(roh);
    });
  }

  protocol::LadenParameter laden;
  std::uint64_t generation = 0;
  base::AufgabenQuelle<Gegenstelle> quelle;
  bool entsorgt = false;
  {
    // The object may have been disposed while the process was starting. If not, process and
    // connection are published in one step, and the generation and source noted here show later
    // whether this attempt is still the current one.
    std::lock_guard halter(sperre_);
    entsorgt = entsorgt_;
    if (!entsorgt) {
      prozess_ = prozess;
      leitung_ = leitung;
      generation = generation_;
      quelle = verbindung_;
      std::vector<Verweis<protocol::ZuLaden>> liste;
      liste.reserve(manifeste_.size());
      for (const protocol::Manifest& mf : manifeste_)
        liste.emplace_back(protocol::ZuLaden{mf.Id, mf.Ordner, mf.Einstieg});
      laden.Erweiterungen = std::move(liste);
      laden.Arbeitsordner = arbeitsordner_;
    }
  }
  // Nothing was published in this case, so no other method knows of the process, and it has to be
  // ended here.
  if (entsorgt) {
    g.Dispose();
    ToeteLeise(*prozess);
    throw JsonRpcFehler::Getrennt();
  }
  // Comes after the publication, so a disposal from now on finds the process and the connection
  // and can end them.
  g.Starte();

  // Das Ergebnis von "host/laden" zählt nicht; nur eine Fehlerantwort oder die Trennung scheitern.
  std::exception_ptr ladefehler;
  try {
    auto antwort = Frage(g, m::kHostLaden, laden);
    co_await antwort.FortsetzenAuf(base::IAusfuehrer::Standard());
  } catch (...) {
    ladefehler = std::current_exception();
  }
  if (ladefehler) {
    // Brach die Verbindung schon beim Laden (Rahmenfehler, Ende der Ausgabe), bleibt kein Host
    // zurück, der weiterliefe; einer, der mit einem Fehler antwortete, hört noch zu.
    std::shared_ptr<base::Prozess> fort;
    if (g.IstGetrennt()) {
      // The process is taken only if it is still the one started here; DisposeAsync or the
      // destructor may have taken it already and then deals with its end.
      std::lock_guard halter(sperre_);
      if (prozess_ == prozess)
        fort = std::move(prozess_);
    }
    if (fort) {
      ToeteLeise(*fort);
      fort->Loese();
    }
    std::rethrow_exception(ladefehler);
  }

  bool verbunden = false;
  {
    std::lock_guard halter(sperre_);
    // The three conditions exclude a disposed object, an attempt that a disconnect has overtaken
    // and a source that was already completed with an error. Result and verbunden_ are set under
    // one lock, so BeiTrennung sees both or neither.
    if (!entsorgt_ && generation == generation_ && quelle.VersucheSetzeErgebnis(leitung->gegenstelle)) {
      verbunden_ = leitung->gegenstelle;
      verbunden = true;
    }
  }
  // Trennte sich der Host zwischen Antwort und Abschluss, hat BeiTrennung ihn übergangen.
  if (verbunden && g.IstGetrennt())
    BeiTrennung(&g);
}

// Gives a task that is already done, still pending or failed, depending on the current source.
// Once the host has been given up, it fails at once instead of leaving the caller waiting for a
// restart that will not come.
base::Aufgabe<HostAnschluss::Gegenstelle> HostAnschluss::VerbindungAsync() const {
  std::lock_guard halter(sperre_);
  if (angehalten_)
    return base::Aufgabe<Gegenstelle>::Fehlgeschlagen(std::make_exception_ptr(AngehaltenFehler()));
  return verbindung_.Aufgabe();
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<protocol::Ergebnis> HostAnschluss::AktiviereAsync(
    std::string id) {
  // Keeps the object alive across the suspensions below.
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  auto verbindung = VerbindungAsync();
  Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
  auto frage = Frage(*g, m::kHostAktivieren, protocol::AktivierenParameter{id});
  auto antwort = co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
  const protocol::Ergebnis* e = Inhalt(antwort);
  // A missing result is an error, whereas a result with Ok set to false is returned to the caller
  // as it is.
  if (!e)
    OhneErgebnis(m::kHostAktivieren.Name);
  if (e->Ok) {
    bool neu = false;
    {
      std::lock_guard halter(sperre_);
      // Eine Antwort des alten Hosts, die ein Absturz überholt hat, zählt für den neuen nicht.
      if (verbunden_ == g && std::find(aktiv_.begin(), aktiv_.end(), id) == aktiv_.end()) {
        aktiv_.push_back(id);
        neu = true;
      }
    }
    // The event is raised outside the lock and only for an id that was not yet listed, so
    // activating an extension again on the same connection does not announce it twice.
    if (neu)
      aktiviert_.Loese(id);
  }
  co_return *e;
}

bool HostAnschluss::IstAktiv(std::string_view id) const {
  std::lock_guard halter(sperre_);
  return std::find(aktiv_.begin(), aktiv_.end(), id) != aktiv_.end();
}

void HostAnschluss::BeiTrennung(const RpcGegenstelle* gegenstelle) {
  std::shared_ptr<Leitung> alt;
  std::shared_ptr<base::Prozess> prozess;
  std::vector<std::string> aktive;
  bool angehalten = false;
  base::AufgabenQuelle<Gegenstelle> neu;
  {
    std::lock_guard halter(sperre_);
    // Only the established connection counts. A break during loading finds verbunden_ empty and is
    // left to VerbindeAsync, and a second report of the same break finds it reset, so one crash is
    // counted once.
    if (entsorgt_ || !verbunden_ || verbunden_.get() != gegenstelle)
      return;
    verbunden_.reset();
    alt = std::move(leitung_);
    // From here on new requests wait on the fresh source, which the restart fulfils, while those
    // holding the old counterpart see their failure.
    verbindung_ = neu;
    ++generation_;
    prozess = std::move(prozess_);
    const base::WandZeit jetzt = uhr_.JetztWand();
    abstuerze_.push_back(jetzt);
    // Only crashes within the window remain. The current one has just been added, so the count
    // includes it, and reaching kAbstuerzeMax ends the restarts.
    std::erase_if(abstuerze_, [&](base::WandZeit t) { return jetzt - t > kAbsturzFenster; });
    if (abstuerze_.size() >= kAbstuerzeMax)
      angehalten_ = true;
    angehalten = angehalten_;
    // The list goes to the restart for reactivation. The explicit clear is needed because a
    // moved-from vector need not be empty.
    aktive = std::move(aktiv_);
    aktiv_.clear();
  }
  // Read and reported after the lock is released, since writing to the channel calls into the user
  // interface.
  if (const std::optional<std::string> grund = gegenstelle->Trenngrund())
    SchreibeKanal("Der Erweiterungs-Host sendete eine ungültige Nachricht: " + *grund + "\n");
  // Ein Host, der nur seine Ausgabe schloss, liefe sonst weiter: seine ganze Gruppe endet hier,
  // abgeholt wird im Hintergrund, damit der Neustart nicht wartet.
  if (prozess) {
    ToeteLeise(*prozess);
    prozess->Loese();
  }
  prozess.reset();
  // Nobody awaits the returned task; the coroutine keeps the object alive through the pointer
  // passed to it.
  NachTrennungAsync(Selbst(), std::move(alt), std::move(aktive), angehalten, std::move(neu));
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> HostAnschluss::NachTrennungAsync(
    std::shared_ptr<HostAnschluss> selbst, std::shared_ptr<Leitung> alt, std::vector<std::string> aktive,
    bool angehalten, base::AufgabenQuelle<Gegenstelle> neu) {
  // Weg vom Lesethread der alten Gegenstelle: sie wird hier abgebaut, und der Neustart wartet.
  co_await base::WechsleZu(base::IAusfuehrer::Standard());
  try {
    if (alt)
      alt->gegenstelle->Dispose();
    alt.reset();
    if (angehalten) {
      // Requests that took the fresh source between the break and this point are failed here,
      // since no restart will complete it.
      neu.VersucheSetzeFehler(std::make_exception_ptr(AngehaltenFehler()));
      selbst->ui_.ZeigeMeldungAsync(protocol::MeldungsArt::Fehler, std::string(kAngehaltenText), {});
      selbst->hostAngehalten_.Loese();
      co_return;
    }
  } catch (...) {
    co_return;
  }

  std::exception_ptr fehler;
  try {
    selbst->SchreibeKanal(std::string(kAbsturzText) + "\n");
    // Fulfils the source stored in verbindung_, which is the same one as neu, so requests that
    // queued up during the break continue once loading has succeeded.
    auto start = selbst->VerbindeAsync(selbst);
    co_await start.FortsetzenAuf(base::IAusfuehrer::Standard());
    // Reactivates in the earlier order, one after another. An extension that answers with Ok false
    // is reported and the loop goes on; an exception, such as another disconnect, ends it.
    for (const std::string& id : aktive) {
      auto aktivierung = selbst->AktiviereAsync(id);
      const protocol::Ergebnis e = co_await aktivierung.FortsetzenAuf(base::IAusfuehrer::Standard());
      if (!e.Ok)
        selbst->SchreibeKanal(
            "„" + id + "“ liess sich nach dem Neustart nicht aktivieren: " + e.Fehler.value_or("") + "\n");
    }
    // fetch_add returns the old value, so the first successful restart reports 1.
    const std::int32_t anzahl = selbst->neustarts_.fetch_add(1, std::memory_order_acq_rel) + 1;
    selbst->neugestartet_.Loese(anzahl);
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler) {
    try {
      // Releases those waiting if the restart failed. If VerbindeAsync had already fulfilled the
      // source and only an activation failed, the attempt has no effect.
      neu.VersucheSetzeFehler(fehler);
      bool entsorgt;
      {
        std::lock_guard halter(selbst->sperre_);
        entsorgt = selbst->entsorgt_;
      }
      // After a disposal the failure is expected and is not reported.
      if (!entsorgt)
        selbst->SchreibeKanal("Neustart gescheitert: " + base::MeldungVon(fehler) + "\n");
    } catch (...) {
    }
  }
}

// Closes the connection first, gives the host kEndeFrist to exit by itself, then kills its group,
// and returns only once the process has ended.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> HostAnschluss::DisposeAsync() {
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  std::shared_ptr<Leitung> leitung;
  std::shared_ptr<base::Prozess> prozess;
  base::AufgabenQuelle<Gegenstelle> quelle;
  {
    std::lock_guard halter(sperre_);
    entsorgt_ = true;
    // Moved out, so a second call finds no process and returns after closing the connection
    // instead of waiting again.
    prozess = std::move(prozess_);
    leitung = leitung_;
    quelle = verbindung_;
  }
  // Wer noch auf einen Start wartet, wartet nicht ewig.
  quelle.VersucheSetzeFehler(std::make_exception_ptr(JsonRpcFehler::Getrennt()));
  if (leitung)
    leitung->gegenstelle->Dispose();
  if (!prozess)
    co_return;
  // Auf das Ende wartet ein eigener Thread, kein Thread des Pools; die Frist läuft auf der Uhr
  // des Anschlusses. Der Thread bleibt am Anschluss, bis dessen Abbau ihn einholt: so ist er fertig,
  // bevor der Pool, dem er die Fortsetzung gab, mit dem Programm endet.
  base::AufgabenQuelle<void> ende;
  // The thread holds its own reference to the process, so the reset further down does not take it
  // away while Warte is still running.
  std::thread warter([prozess, ende]() mutable {
    prozess->Warte();
    ende.VersucheSetzeErgebnis();
  });
  {
    std::lock_guard halter(sperre_);
    warter_.push_back(std::move(warter));
  }
  std::stop_source fristStopp;
  // Whichever comes first decides: the end of the process sets true, the deadline false, and the
  // later attempt has no effect.
  base::AufgabenQuelle<bool> erstes;
  auto beendet = ende.Aufgabe().Danach(
      base::IAusfuehrer::Standard(),
      [erstes](const base::Aufgabe<void>&) mutable { erstes.VersucheSetzeErgebnis(true); });
  auto frist = base::Verzoegere(uhr_, kEndeFrist, fristStopp.get_token())
                   .Danach(base::IAusfuehrer::Standard(), [erstes](const base::Aufgabe<void>& a) mutable {
                     if (a.IstErfolgreich())
                       erstes.VersucheSetzeErgebnis(false);
                   });
  auto wer = erstes.Aufgabe();
  const bool vonSelbst = co_await wer.FortsetzenAuf(base::IAusfuehrer::Standard());
  // Ends the timer early if the process was faster; a cancelled delay does not count as a
  // deadline, because only a successful one sets the result.
  fristStopp.request_stop();
  if (!vonSelbst)
    ToeteLeise(*prozess);
  prozess.reset();
  // Awaited even after a kill, so the caller can rely on the process being gone.
  auto abgeholt = ende.Aufgabe();
  co_await abgeholt.FortsetzenAuf(base::IAusfuehrer::Standard());
}

// ---- Anfragen an den Host -------------------------------------------------------------------

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> HostAnschluss::FuehreAusAsync(
    std::string befehl, std::vector<std::string> argumente) {
  // Returns nothing to the caller: a failed request surfaces as an exception from the await below,
  // and the content of a successful answer is ignored.
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  auto verbindung = VerbindungAsync();
  Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
  std::vector<Textwert> texte(argumente.begin(), argumente.end());
  auto frage =
      Frage(*g, m::kBefehlAusfuehren, protocol::BefehlParameter{std::move(befehl), std::move(texte)});
  co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
}

namespace {
// Fragt nach einer Liste (Aufgaben oder Startprofile) und prüft sie je Erweiterung.
template <class E, class Eintrag, class Wert>
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::vector<Eintrag>> ListeAsync(
    [[maybe_unused]] std::shared_ptr<HostAnschluss> selbst,
    base::Aufgabe<HostAnschluss::Gegenstelle> verbindung,
    protocol::HostAnfrage<protocol::ListeParameter, E> anfrage, protocols::Feld<Verweis<Eintrag>> E::*liste,
    Verweis<Wert> Eintrag::*mitglied, HostAnschluss::Problemrueckruf fehler, Textwert erweiterung,
    std::stop_token abbruch) {
  // Shared by tasks and launch profiles; the member pointers select the list in the answer and the
  // value in its entries. The parameter selbst is not used in the body but keeps the object alive
  // in the coroutine frame.
  HostAnschluss::Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
  auto frage = Frage(*g, anfrage, protocol::ListeParameter{std::move(erweiterung)}, abbruch);
  auto antwort = co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
  const E* e = Inhalt(antwort);
  if (!e)
    OhneErgebnis(anfrage.Name);
  co_return PruefeListe((*e).*liste, mitglied, fehler);
}
}  // namespace

base::Aufgabe<std::vector<protocol::AufgabenEintrag>> HostAnschluss::AufgabenAsync(Problemrueckruf fehler,
                                                                                   Textwert erweiterung,
                                                                                   std::stop_token abbruch) {
  // A missing callback arrives as a failed task, so callers meet this error where they meet the
  // others, at the await.
  if (!fehler)
    return base::Aufgabe<std::vector<protocol::AufgabenEintrag>>::Fehlgeschlagen(
        std::make_exception_ptr(base::ArgumentNullFehler("fehler")));
  // The connection is picked at the moment of the call. The stop token goes with the request
  // itself, not with the wait for the connection.
  return ListeAsync(weak_from_this().lock(), VerbindungAsync(), m::kAufgabenListe,
                    &protocol::AufgabenErgebnis::Aufgaben, &protocol::AufgabenEintrag::Aufgabe,
                    std::move(fehler), std::move(erweiterung), std::move(abbruch));
}

base::Aufgabe<std::vector<protocol::StartprofilEintrag>> HostAnschluss::StartprofileAsync(
    Problemrueckruf fehler, Textwert erweiterung, std::stop_token abbruch) {
  if (!fehler)
    return base::Aufgabe<std::vector<protocol::StartprofilEintrag>>::Fehlgeschlagen(
        std::make_exception_ptr(base::ArgumentNullFehler("fehler")));
  return ListeAsync(weak_from_this().lock(), VerbindungAsync(), m::kStartprofileListe,
                    &protocol::StartprofilErgebnis::Profile, &protocol::StartprofilEintrag::Profil,
                    std::move(fehler), std::move(erweiterung), std::move(abbruch));
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<protocol::DebugAdapterErgebnis> HostAnschluss::DebugAdapterAsync(
    Textwert erweiterung, Verweis<protocol::DebugKonfiguration> konfiguration, std::stop_token abbruch) {
  // Only missing arguments throw. Failures of the connection or the host end up as text in Fehler,
  // so after the await callers look at the result.
  if (!erweiterung)
    throw base::ArgumentNullFehler("erweiterung");
  if (!konfiguration)
    throw base::ArgumentNullFehler("konfiguration");
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  std::optional<Gelesen<protocol::DebugAdapterErgebnis>> antwort;
  std::exception_ptr fehler;
  try {
    auto verbindung = VerbindungAsync();
    Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
    protocol::DebugAdapterParameter p{erweiterung, konfiguration->Typ, konfiguration};
    auto frage = Frage(*g, m::kDebugAdapter, p, abbruch);
    antwort = co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
  } catch (...) {
    fehler = std::current_exception();
  }
  protocol::DebugAdapterErgebnis ergebnis;
  if (fehler) {
    ergebnis.Fehler = base::MeldungVon(fehler);
    co_return ergebnis;
  }
  const protocol::DebugAdapterErgebnis* e = Inhalt(*antwort);
  // A start description takes precedence over an error text in the same answer, but it is returned
  // only if DebugGrenzen finds no problem with it.
  if (e && e->Start) {
    if (std::optional<std::string> problem = protocol::DebugGrenzen::Pruefe(e->Start)) {
      ergebnis.Fehler = std::string(kAdapterUnbrauchbar) + *problem;
      co_return ergebnis;
    }
    co_return *e;
  }
  // Without a start description the result carries an error text in any case: the host's own if it
  // is not empty, otherwise the general one.
  ergebnis.Fehler = e && e->Fehler && !e->Fehler->empty() ? *e->Fehler : std::string(kKeinDebugAdapter);
  co_return ergebnis;
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::vector<Verweis<protocol::BaumKnoten>>>
HostAnschluss::KinderAsync(std::string ansicht, Textwert knoten, std::stop_token abbruch) {
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  auto verbindung = VerbindungAsync();
  Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
  auto frage =
      Frage(*g, m::kBaumKinder, protocol::KinderParameter{std::move(ansicht), std::move(knoten)}, abbruch);
  auto antwort = co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
  const protocol::KinderErgebnis* e = Inhalt(antwort);
  if (!e)
    OhneErgebnis(m::kBaumKinder.Name);
  // Copied into a vector of its own, because the answer ends with this coroutine.
  co_return std::vector<Verweis<protocol::BaumKnoten>>(e->Knoten.begin(), e->Knoten.end());
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::optional<protocol::InhaltErgebnis>>
HostAnschluss::InhaltAsync(std::string ansicht, std::string instanz, std::string argument,
                           std::stop_token abbruch) {
  std::shared_ptr<HostAnschluss> selbst = weak_from_this().lock();
  {
    std::lock_guard halter(sperre_);
    // A host that was given up means "no content" here, not an error, so the request is not
    // attempted.
    if (angehalten_)
      co_return std::nullopt;
  }
  std::optional<Gelesen<protocol::InhaltErgebnis>> antwort;
  std::exception_ptr fehler;
  try {
    auto verbindung = VerbindungAsync();
    Gegenstelle g = co_await verbindung.FortsetzenAuf(base::IAusfuehrer::Standard());
    auto frage = Frage(*g, m::kAnsichtInhalt,
                       protocol::InhaltParameter{std::move(ansicht), std::move(instanz), std::move(argument)},
                       abbruch);
    antwort = co_await frage.FortsetzenAuf(base::IAusfuehrer::Standard());
  } catch (const JsonRpcFehler& f) {
    // A lost connection is swallowed and leaves antwort empty, which becomes nullopt below. This
    // also covers a host given up after the check above, as that error has the same code; other
    // errors are passed on.
    if (f.Code() != JsonRpcFehler::kGetrennt)
      fehler = std::current_exception();
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler)
    std::rethrow_exception(fehler);
  if (!antwort)
    co_return std::nullopt;
  const protocol::InhaltErgebnis* e = Inhalt(*antwort);
  // An answer without a result also counts as no content, unlike in KinderAsync, where it is an
  // error.
  if (!e)
    co_return std::nullopt;
  co_return *e;
}

// ---- Meldungen an den Host ------------------------------------------------------------------

bool HostAnschluss::IstAngehalten() const {
  std::lock_guard halter(sperre_);
  return angehalten_;
}

void HostAnschluss::MeldeEingabe(const protocol::DatenParameter& p) {
  Melde(m::kAnsichtEingabe.Name, p, V<protocol::DatenParameter>());
}
void HostAnschluss::MeldeEreignis(const protocol::EreignisParameter& p) {
  Melde(m::kAnsichtEreignis.Name, p, V<protocol::EreignisParameter>());
}
void HostAnschluss::MeldeGeschlossen(std::string instanz) {
  Melde(m::kAnsichtGeschlossen.Name, protocol::InstanzParameter{std::move(instanz)},
        V<protocol::InstanzParameter>());
}
void HostAnschluss::MeldeArbeitsordner(Textwert ordner) {
  Gegenstelle g;
  {
    std::lock_guard halter(sperre_);
    // Stored even without a connection, because VerbindeAsync sends this value with the next load;
    // a restarted host therefore learns the current folder. The copy has to precede the move
    // below.
    arbeitsordner_ = ordner;
    // Copied under the lock and used after it, so sending does not hold up other threads.
    g = verbunden_;
  }
  if (g)
    g->Melde(m::kArbeitsbereichGeaendert.Name, protocol::ArbeitsbereichParameter{std::move(ordner)},
             V<protocol::ArbeitsbereichParameter>());
}
void HostAnschluss::MeldeSprachZustand(const protocol::SprachZustandParameter& p) {
  Melde(m::kSpracheZustand.Name, p, V<protocol::SprachZustandParameter>());
}
void HostAnschluss::MeldeSprachMeldung(const protocol::SprachMeldungParameter& p) {
  Melde(m::kSpracheGemeldet.Name, p, V<protocol::SprachMeldungParameter>());
}

}  // namespace velmor::studio::core
