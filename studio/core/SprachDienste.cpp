/*
 * Runs a language server process per language and keeps the open documents in step with it.
 * StarteAsync and NeuStartenAsync first stop the old server, then Verbinde starts the process,
 * wires up the connection and hands over to InitialisiereAsync, which marks the entry bereit and
 * sends the open documents. BeiTrennungAsync treats a lost connection as a crash and returns to
 * Verbinde until too many fall into the time window. sperre_ guards the entries, and their
 * generation tells late callbacks that their connection is outdated. Each open document has its
 * own lock, senden, for its messages; no method here takes one lock while holding the other.
 */
#include "studio/core/SprachDienste.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/Fehler.h"
#include "base/Fehlertext.h"
#include "base/Prozess.h"
#include "base/Verzoegerung.h"
#include "protocols/JsonRpcFehler.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/SprachRegister.h"

namespace velmor::studio::core {

using protocol::SprachGrenzen;
using protocols::RohJson;
using protocols::RpcGegenstelle;
using protocols::Textwert;

namespace {

// Lets the constructor bind its references in the initialiser list and still report a null pointer
// by the name of the parameter.
IStudioOberflaeche& Pflicht(IStudioOberflaeche* ui) {
  if (!ui)
    throw base::ArgumentNullFehler("ui");
  return *ui;
}
DiagnosenSammlung& Pflicht(DiagnosenSammlung* d) {
  if (!d)
    throw base::ArgumentNullFehler("diagnosen");
  return *d;
}

// Accepts an empty pointer, so error paths can call it without knowing whether the process was
// ever started.
void ToeteLeise(const std::shared_ptr<base::Prozess>& prozess) noexcept {
  if (!prozess)
    return;
  HostAnschluss::ToeteLeise(*prozess);
  // Abgeholt wird im Hintergrund, damit niemand auf das Ende wartet.
  prozess->Loese();
}

}  // namespace

// A passed uhr only drives the crash times and fensterBeginn; the delays in this code run on the
// system clock regardless.
SprachDienste::SprachDienste(IStudioOberflaeche* ui, DiagnosenSammlung* diagnosen,
                             const Einstellungen* einstellungen, const base::IUhr* uhr)
    : ui_(Pflicht(ui)),
      diagnosen_(Pflicht(diagnosen)),
      einstellungen_(einstellungen),
      uhr_(uhr ? *uhr : base::Systemuhr()) {}

// Cannot wait for a coroutine, so servers are killed here without "shutdown"; DisposeAsync is the
// orderly way. Callbacks that arrive later hold only a weak pointer, find it expired and do
// nothing.
SprachDienste::~SprachDienste() {
  std::vector<std::shared_ptr<Eintrag>> alle;
  {
    std::lock_guard halter(sperre_);
    entsorgt_ = true;
    for (auto& [_, e] : eintraege_)
      alle.push_back(e);
  }
  for (auto& e : alle) {
    std::shared_ptr<RpcGegenstelle> g;
    std::shared_ptr<base::Prozess> p;
    base::Abonnement abo;
    {
      std::lock_guard halter(sperre_);
      ++e->generation;
      e->bereit = false;
      e->kunde.reset();
      g = std::move(e->gegenstelle);
      p = std::move(e->prozess);
      abo = std::move(e->getrennt);
    }
    abo.Beende();
    if (g)
      g->Dispose();
    ToeteLeise(p);
  }
}

// The coroutines need an owning pointer so that the object survives their suspensions. An object
// not held by a shared_ptr cannot give one, hence the exception.
std::shared_ptr<SprachDienste> SprachDienste::Selbst() {
  std::shared_ptr<SprachDienste> selbst = weak_from_this().lock();
  if (!selbst)
    throw base::UngueltigeOperationFehler("Die Sprachdienste werden als std::shared_ptr gehalten.");
  return selbst;
}

// The caller must hold sperre_. The entry is created on first use, so documents can be opened
// before a server for their language has been started.
std::shared_ptr<SprachDienste::Eintrag> SprachDienste::EintragFuer(const std::string& sprache) {
  auto [stelle, neu] = eintraege_.try_emplace(sprache);
  if (neu) {
    stelle->second = std::make_shared<Eintrag>(sprache);
    stelle->second->fensterBeginn = uhr_.JetztMonoton();
  }
  return stelle->second;
}

// The caller must hold sperre_. Unlike EintragFuer, it creates nothing and returns null for an
// unknown language.
std::shared_ptr<SprachDienste::Eintrag> SprachDienste::Finde(std::string_view sprache) const {
  auto stelle = eintraege_.find(sprache);
  return stelle == eintraege_.end() ? nullptr : stelle->second;
}

// A server already initialised is not told; the new value is read by the next Verbinde and
// InitialisiereAsync.
void SprachDienste::SetzeArbeitsordner(std::optional<std::string> ordner) {
  std::lock_guard halter(sperre_);
  arbeitsordner_ = std::move(ordner);
}

std::optional<std::string> SprachDienste::Arbeitsordner() const {
  std::lock_guard halter(sperre_);
  return arbeitsordner_;
}

void SprachDienste::BeiBearbeitung(Bearbeiter bearbeiter) {
  std::lock_guard halter(sperre_);
  bearbeiter_ = std::move(bearbeiter);
}

// Falls back to the language id itself when no register is set, when it does not know the
// language, or when the name there is empty.
std::string SprachDienste::NameVon(std::string_view sprache) const {
  if (const SprachRegister* r = register_.load(std::memory_order_acquire))
    if (auto beitrag = r->Sprache(sprache); beitrag && !beitrag->Name.empty())
      return beitrag->Name;
  return std::string(sprache);
}

std::string SprachDienste::KanalVon(std::string_view sprache) const {
  return "Sprache: " + NameVon(sprache);
}

void SprachDienste::SchreibeKanal(std::string_view sprache, std::string text) {
  ui_.Schreibe(KanalVon(sprache), std::move(text));
}

// The event is raised after sperre_ is released, so that a handler can call Zustand or Kunde,
// which take the same lock.
void SprachDienste::SetzeZustand(const std::shared_ptr<Eintrag>& eintrag, std::string_view zustand,
                                 Textwert grund) {
  {
    std::lock_guard halter(sperre_);
    eintrag->zustand = std::string(zustand);
    eintrag->grund = grund;
  }
  zustandGeaendert_.Loese(eintrag->Sprache, std::string(zustand), grund);
}

// An unknown language gives an empty state without a reason, not an error.
std::pair<std::string, Textwert> SprachDienste::Zustand(std::string_view sprache) const {
  std::lock_guard halter(sperre_);
  if (auto e = Finde(sprache))
    return {e->zustand, e->grund};
  return {};
}

std::optional<int> SprachDienste::Pid(std::string_view sprache) const {
  std::lock_guard halter(sperre_);
  auto e = Finde(sprache);
  if (!e || !e->prozess)
    return std::nullopt;
  return static_cast<int>(e->prozess->Pid());
}

// Stays null until initialize has succeeded, even though the entry already holds a kunde before
// that.
std::shared_ptr<LspKunde> SprachDienste::Kunde(std::string_view sprache) const {
  std::lock_guard halter(sperre_);
  auto e = Finde(sprache);
  return e && e->bereit ? e->kunde : nullptr;
}

// ---- Dokumente --------------------------------------------------------------------------------

void SprachDienste::Oeffne(std::shared_ptr<LspDokument> dokument) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  std::shared_ptr<Offen> offen;
  std::shared_ptr<LspKunde> kunde;
  std::uint32_t generation = 0;
  {
    std::lock_guard halter(sperre_);
    auto e = EintragFuer(dokument->Sprache());
    // Documents are matched by object, not by URI. Opening the same one again reuses its Offen,
    // whose generation then prevents a second "didOpen".
    auto stelle = std::find_if(e->offen.begin(), e->offen.end(),
                               [&](const std::shared_ptr<Offen>& o) { return o->dokument == dokument; });
    if (stelle == e->offen.end())
      stelle = e->offen.insert(e->offen.end(), std::make_shared<Offen>(dokument));
    offen = *stelle;
    // If the server is not ready, the document just stays in the list. InitialisiereAsync sets
    // bereit and copies the list under the same lock, so a document is either in that copy or sees
    // bereit here; none falls between.
    if (e->bereit) {
      kunde = e->kunde;
      generation = e->generation;
    }
  }
  if (kunde)
    SendeOeffnen(offen, kunde, generation);
}

// Sends at most once per connection: the stored generation matches after the first time. After a
// restart the number is higher, so the same document goes out again.
void SprachDienste::SendeOeffnen(const std::shared_ptr<Offen>& offen, const std::shared_ptr<LspKunde>& kunde,
                                 std::uint32_t generation) {
  {
    std::lock_guard halter(offen->senden);
    if (offen->geschlossen || offen->generation == generation)
      return;
    offen->generation = generation;
    // The mark that Aendere compares against: with 5 stored here, a change that finds the document
    // at version 5 is dropped, while one at version 6 is sent.
    offen->version = offen->dokument->Version();
    kunde->Geoeffnet(offen->dokument.get());
  }
  Ziehe(kunde, offen->dokument);
}

// Takes document, kunde and generation under one lock so that they belong to the same connection.
// offen stays null unless the server is ready and the document is open, so callers need to test
// only that field.
SprachDienste::Beim SprachDienste::BeimBereiten(const LspDokument& dokument) const {
  Beim beim;
  std::lock_guard halter(sperre_);
  auto e = Finde(dokument.Sprache());
  if (!e || !e->bereit)
    return beim;
  for (auto& o : e->offen)
    if (o->dokument.get() == &dokument)
      beim.offen = o;
  beim.kunde = e->kunde;
  beim.generation = e->generation;
  return beim;
}

// Expects the document to carry the new version already, since the number is read from it. Without
// a ready server the change is dropped; the later "didOpen" brings the full text.
void SprachDienste::Aendere(const std::shared_ptr<LspDokument>& dokument,
                            const std::vector<protocols::TextDocumentContentChangeEvent>& aenderungen) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  const Beim beim = BeimBereiten(*dokument);
  if (!beim.offen)
    return;
  const std::shared_ptr<Offen>& offen = beim.offen;
  const std::shared_ptr<LspKunde>& kunde = beim.kunde;
  const std::uint32_t generation = beim.generation;
  {
    // Held across both check and send, so that two threads cannot send their versions in the wrong
    // order.
    std::lock_guard halter(offen->senden);
    const std::int32_t version = dokument->Version();
    // Kennt der Server das Dokument noch nicht, bringt "didOpen" den Text; steckt die Änderung
    // schon im gesendeten Text, ginge sie sonst zweimal.
    if (offen->geschlossen || offen->generation != generation || version <= offen->version)
      return;
    offen->version = version;
    kunde->Geaendert(dokument.get(), &aenderungen);
  }
  Ziehe(kunde, dokument);
}

void SprachDienste::Speichere(const std::shared_ptr<LspDokument>& dokument) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  const Beim beim = BeimBereiten(*dokument);
  if (!beim.offen)
    return;
  std::lock_guard halter(beim.offen->senden);
  // A server that has not had "didOpen" on this connection must not hear of a save either.
  if (!beim.offen->geschlossen && beim.offen->generation == beim.generation)
    beim.kunde->Gespeichert(dokument.get());
}

void SprachDienste::Schliesse(const std::shared_ptr<LspDokument>& dokument) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  std::shared_ptr<Offen> offen;
  std::shared_ptr<LspKunde> kunde;
  std::uint32_t generation = 0;
  {
    std::lock_guard halter(sperre_);
    auto e = Finde(dokument->Sprache());
    if (!e)
      return;
    auto stelle = std::find_if(e->offen.begin(), e->offen.end(),
                               [&](const std::shared_ptr<Offen>& o) { return o->dokument == dokument; });
    if (stelle == e->offen.end())
      return;
    offen = *stelle;
    // Removed even without a ready server, so that the next connection does not open it again.
    // Opening the document later creates a new Offen, because this one stays geschlossen.
    e->offen.erase(stelle);
    if (e->bereit) {
      kunde = e->kunde;
      generation = e->generation;
    }
  }
  std::lock_guard halter(offen->senden);
  // InitialisiereAsync may still have this Offen in its copied list. Setting the flag under senden
  // makes its SendeOeffnen skip the document; otherwise "didOpen" could follow the close.
  offen->geschlossen = true;
  // "didClose" goes out only if "didOpen" did on the same connection.
  if (kunde && offen->generation == generation)
    kunde->Geschlossen(dokument->Uri());
}

void SprachDienste::Ziehe(const std::shared_ptr<LspKunde>& kunde,
                          const std::shared_ptr<LspDokument>& dokument) {
  if (kunde->Faehigkeiten().DiagnosenAbruf)
    ZieheDiagnosenAsync(weak_from_this(), kunde, dokument);
}

// Parameters are taken by value because the coroutine outlives the call, and the services only
// weakly, so a pending request does not keep them alive.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::ZieheDiagnosenAsync(
    std::weak_ptr<SprachDienste> schwach, std::shared_ptr<LspKunde> kunde,
    std::shared_ptr<LspDokument> dokument) {
  // Bundles quick edits: if versions 4, 5 and 6 arrive within kAbrufVerzug, three waits start, but
  // the first two find a newer version afterwards and end. Only the one for 6 asks the server.
  const std::int32_t version = dokument->Version();
  try {
    co_await base::Verzoegere(base::Systemuhr(), kAbrufVerzug);
  } catch (...) {
    co_return;
  }
  // Eine neuere Änderung zieht selbst.
  if (dokument->Version() != version)
    co_return;
  std::optional<protocols::Diagnosenliste> liste;
  try {
    liste = co_await kunde->DiagnosenAbrufenAsync(dokument->Uri());
  } catch (...) {
    co_return;
  }
  std::shared_ptr<SprachDienste> selbst = schwach.lock();
  // Checked again because the text may have changed during the request; the ranges in the answer
  // would then point to the wrong places.
  if (!selbst || !liste || dokument->Version() != version)
    co_return;
  selbst->diagnosen_.Setze(kunde->Sprache(), *liste);
}

// ---- Server -----------------------------------------------------------------------------------

base::Aufgabe<Textwert> SprachDienste::StarteAsync(std::optional<protocol::SprachStartParameter> start) {
  // A missing start is returned as a failed task, so the caller meets the error when awaiting it.
  if (!start)
    return base::Aufgabe<Textwert>::Fehlgeschlagen(
        std::make_exception_ptr(base::ArgumentNullFehler("start")));
  return StarteGeprueftAsync(Selbst(), std::move(*start));
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<Textwert> SprachDienste::StarteGeprueftAsync(
    std::shared_ptr<SprachDienste> selbst, protocol::SprachStartParameter start) {
  // Checked before the running server is stopped, so a refused start leaves it untouched.
  if (start.Argumente.size() > SprachGrenzen::kArgumenteMax ||
      start.Umgebung.size() > SprachGrenzen::kUmgebungMax)
    co_return std::string(SprachGrenzen::kZuViele);
  std::shared_ptr<Eintrag> eintrag;
  {
    std::lock_guard halter(selbst->sperre_);
    if (selbst->entsorgt_)
      co_return std::string(SprachGrenzen::kWirdBeendet);
    eintrag = selbst->EintragFuer(start.Sprache.value_or(""));
  }
  co_await StoppeAsync(selbst, eintrag);
  {
    std::lock_guard halter(selbst->sperre_);
    // Kept in the entry because NeuStartenAsync and the restart after a crash reuse these
    // parameters. Clearing the crashes gives the new start the full number of attempts.
    eintrag->start = std::move(start);
    eintrag->abstuerze.clear();
  }
  // An empty result only means that no start error occurred. initialize is still running then, and
  // its outcome shows up through the state or the channel.
  co_return selbst->Verbinde(eintrag, false);
}

// Reuses the parameters of the last StarteAsync, so it does nothing for a language that was never
// started, nor after disposal. A failure is visible only in the channel and the state, since the
// result of Verbinde is dropped.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::NeuStartenAsync(std::string sprache) {
  std::shared_ptr<SprachDienste> selbst = Selbst();
  std::shared_ptr<Eintrag> eintrag;
  {
    std::lock_guard halter(sperre_);
    eintrag = Finde(sprache);
    if (!eintrag || !eintrag->start || entsorgt_)
      co_return;
  }
  co_await StoppeAsync(selbst, eintrag);
  {
    std::lock_guard halter(sperre_);
    eintrag->abstuerze.clear();
  }
  Verbinde(eintrag, false);
}

Textwert SprachDienste::Verbinde(const std::shared_ptr<Eintrag>& eintrag, bool neustart) {
  const std::string& sprache = eintrag->Sprache;
  std::optional<protocol::SprachStartParameter> start;
  std::optional<std::string> ordner;
  {
    std::lock_guard halter(sperre_);
    start = eintrag->start;
    ordner = arbeitsordner_;
  }
  if (!start)
    return std::nullopt;
  const std::string programm = start->Programm.value_or("");

  std::shared_ptr<base::Prozess> prozess;
  std::shared_ptr<RpcGegenstelle> gegenstelle;
  std::shared_ptr<LspKunde> kunde;
  base::Abonnement abo;
  std::uint32_t generation = 0;
  std::weak_ptr<SprachDienste> schwach = weak_from_this();
  try {
    base::ProzessStart p;
    p.Programm = programm;
    for (const Textwert& a : start->Argumente)
      p.Argumente.push_back(a.value_or(""));
    for (const auto& [name, wert] : start->Umgebung)
      p.Umgebung.emplace_back(name, wert);
    // The folder from the start parameters takes precedence over the general one. If the chosen
    // folder does not exist, none is set, without trying the other; the error code keeps
    // is_directory from throwing.
    std::optional<std::string> arbeitsordner = start->Arbeitsordner ? start->Arbeitsordner : ordner;
    std::error_code fehler;
    if (arbeitsordner && std::filesystem::is_directory(*arbeitsordner, fehler))
      p.Arbeitsordner = arbeitsordner;
    prozess = base::Prozess::Starte(p);
    if (!prozess)
      throw base::UngueltigeOperationFehler(std::string(kKeinProzess));

    {
      std::lock_guard halter(sperre_);
      // Checked under the same lock that stores the process: disposal either finds the process in
      // the entry or is noticed here, so no server is left running.
      if (entsorgt_) {
        ToeteLeise(prozess);
        return std::string(SprachGrenzen::kWirdBeendet);
      }
      // From here on, callbacks of earlier connections count as outdated. The process is stored at
      // once so that StoppeAsync can end it even before the connection is complete.
      generation = ++eintrag->generation;
      eintrag->prozess = prozess;
      eintrag->bereit = false;
    }

    // Die Fehlerausgabe in Blöcken, Zeile für Zeile und gekappt, durch das Budget des Servers.
    AufgabenDienst::LiesZeilenAsync(prozess->Fehlerausgabe(), [schwach, sprache](std::string zeile) {
      if (auto s = schwach.lock())
        s->Stderr(sprache, std::move(zeile));
    });
    protocols::Protokoll protokoll = [schwach, sprache](std::string_view zeile) {
      if (auto s = schwach.lock())
        s->Stderr(sprache, std::string(zeile));
    };
    gegenstelle =
        std::make_shared<RpcGegenstelle>(prozess->Ausgabe(), prozess->Eingabe(), std::move(protokoll));
    kunde = std::make_shared<LspKunde>(gegenstelle, sprache);
    // Handlers and the subscription to the disconnection are in place before Starte, so neither an
    // early message nor an early end is missed.
    MeldeAn(*gegenstelle, sprache);
    abo = gegenstelle->Getrennt().Abonniere(
        [schwach, eintrag, generation] { BeiTrennungAsync(schwach, eintrag, generation); });
  } catch (const base::Fehler& f) {
    ToeteLeise(prozess);
    std::string text = SprachGrenzen::StartFehlgeschlagen(programm, f.Meldung());
    SchreibeKanal(sprache, text + "\n");
    {
      std::lock_guard halter(sperre_);
      // A newer Verbinde may have stored its own process meanwhile; that one must stay.
      if (eintrag->prozess == prozess)
        eintrag->prozess.reset();
    }
    SetzeZustand(eintrag, SprachGrenzen::kAngehalten, text);
    return text;
  }

  bool gilt = false;
  // Eine ersetzte Verbindung endet erst nach der Sperre: ihre letzte Referenz wartet auf ihren
  // Lesefaden, und der kann gerade in BeiTrennungAsync auf die Sperre warten.
  std::shared_ptr<RpcGegenstelle> alteGegenstelle;
  std::shared_ptr<LspKunde> alterKunde;
  base::Abonnement altesAbo;
  {
    std::lock_guard halter(sperre_);
    gilt = eintrag->generation == generation && !entsorgt_;
    if (gilt) {
      alteGegenstelle = std::exchange(eintrag->gegenstelle, gegenstelle);
      alterKunde = std::exchange(eintrag->kunde, kunde);
      altesAbo = std::exchange(eintrag->getrennt, std::move(abo));
    }
  }
  altesAbo.Beende();
  alterKunde.reset();
  alteGegenstelle.reset();
  if (!gilt) {
    // Ein Stopp kam dazwischen; diese Verbindung ist schon überholt.
    abo.Beende();
    gegenstelle->Dispose();
    ToeteLeise(prozess);
    return std::nullopt;
  }
  // Only after the entry holds the connection: if it breaks off at once, BeiTrennungAsync finds it
  // there and can tear it down.
  gegenstelle->Starte();
  // Reported before InitialisiereAsync begins, since that can run on to kBereit, which a later
  // call here would overwrite.
  SetzeZustand(eintrag, SprachGrenzen::kStartet, std::nullopt);
  InitialisiereAsync(schwach, eintrag, kunde, generation, neustart);
  return std::nullopt;
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::InitialisiereAsync(
    std::weak_ptr<SprachDienste> schwach, std::shared_ptr<Eintrag> eintrag, std::shared_ptr<LspKunde> kunde,
    std::uint32_t generation, bool neustart) {
  protocol::SprachStartParameter start;
  std::optional<std::string> ordner;
  {
    // This owning pointer ends with the block, so a server that is slow to answer initialize does
    // not keep the services alive.
    std::shared_ptr<SprachDienste> selbst = schwach.lock();
    if (!selbst)
      co_return;
    std::lock_guard halter(selbst->sperre_);
    if (eintrag->start)
      start = *eintrag->start;
    ordner = selbst->arbeitsordner_;
  }
  std::exception_ptr fehler;
  try {
    co_await kunde->InitialisiereAsync(start, ordner);
  } catch (...) {
    fehler = std::current_exception();
  }
  std::shared_ptr<SprachDienste> selbst = schwach.lock();
  if (!selbst)
    co_return;
  if (fehler) {
    if (LspKunde::IstServerProblem(fehler, false)) {
      bool gilt;
      {
        std::lock_guard halter(selbst->sperre_);
        gilt = eintrag->generation == generation;
      }
      if (gilt)
        selbst->SchreibeKanal(eintrag->Sprache, "initialize ging nicht: " + base::MeldungVon(fehler) + "\n");
    }
    co_return;
  }
  std::vector<std::shared_ptr<Offen>> offen;
  {
    std::lock_guard halter(selbst->sperre_);
    // A stop or a newer connection came during the wait; marking the entry ready now would pair it
    // with the wrong connection.
    if (eintrag->generation != generation || selbst->entsorgt_)
      co_return;
    eintrag->bereit = true;
    offen = eintrag->offen;
  }
  // Documents go out before the state is reported, so whoever reacts to kBereit finds them already
  // announced.
  for (const auto& o : offen)
    selbst->SendeOeffnen(o, kunde, generation);
  selbst->SetzeZustand(eintrag, neustart ? SprachGrenzen::kNeugestartet : SprachGrenzen::kBereit,
                       std::nullopt);
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::BeiTrennungAsync(
    std::weak_ptr<SprachDienste> schwach, std::shared_ptr<Eintrag> eintrag, std::uint32_t generation) {
  std::shared_ptr<SprachDienste> selbst = schwach.lock();
  if (!selbst)
    co_return;
  std::shared_ptr<RpcGegenstelle> gegenstelle;
  std::shared_ptr<base::Prozess> prozess;
  base::Abonnement abo;
  std::size_t abstuerze = 0;
  {
    std::lock_guard halter(selbst->sperre_);
    // Disposal, a replaced connection and a planned stop are not crashes, so they neither count
    // nor lead to a restart.
    if (selbst->entsorgt_ || eintrag->generation != generation || eintrag->stoppt)
      co_return;
    eintrag->bereit = false;
    eintrag->kunde.reset();
    gegenstelle = std::move(eintrag->gegenstelle);
    prozess = std::move(eintrag->prozess);
    abo = std::move(eintrag->getrennt);
    const base::WandZeit jetzt = selbst->uhr_.JetztWand();
    eintrag->abstuerze.push_back(jetzt);
    // Crashes older than the window no longer count; one exactly as old still does. The current
    // one has age 0, so abstuerze is at least 1.
    std::erase_if(eintrag->abstuerze, [&](base::WandZeit t) { return jetzt - t > kAbsturzFenster; });
    abstuerze = eintrag->abstuerze.size();
  }
  // Weg vom Lesethread der Gegenstelle, die hier abgebaut wird.
  co_await base::WechsleZu(base::IAusfuehrer::Standard());
  abo.Beende();
  if (gegenstelle)
    gegenstelle->Dispose();
  gegenstelle.reset();
  ToeteLeise(prozess);
  prozess.reset();
  // Must come before the restart, or it would also delete what the new server has already
  // reported.
  selbst->diagnosen_.LoescheSprache(eintrag->Sprache);

  // Crash number kAbstuerzeMax within the window is the first that no longer leads to a restart.
  if (abstuerze < kAbstuerzeMax) {
    selbst->SchreibeKanal(eintrag->Sprache, std::string(kAbsturzText) + "\n");
    co_await base::WechsleZu(base::IAusfuehrer::Standard());
    selbst->Verbinde(eintrag, true);
    co_return;
  }
  const std::string satz = "Der Sprachserver ist " + std::to_string(kAbstuerzeMax) + "-mal in " +
                           std::to_string(kAbsturzFenster.count()) + " s abgestürzt und bleibt angehalten.";
  selbst->SchreibeKanal(eintrag->Sprache, satz + "\n");
  // The entry keeps its start parameters and documents, so NeuStartenAsync can still bring the
  // server back, with the crash count cleared.
  selbst->SetzeZustand(eintrag, SprachGrenzen::kAngehalten, satz);
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::StoppeAsync(
    std::shared_ptr<SprachDienste> selbst, std::shared_ptr<Eintrag> eintrag) {
  std::shared_ptr<LspKunde> kunde;
  std::shared_ptr<RpcGegenstelle> gegenstelle;
  std::shared_ptr<base::Prozess> prozess;
  base::Abonnement abo;
  {
    std::lock_guard halter(selbst->sperre_);
    // stoppt and the raised generation keep the disconnection caused by this stop from being taken
    // for a crash. The new number also makes a running InitialisiereAsync discard its result.
    eintrag->stoppt = true;
    ++eintrag->generation;
    kunde = std::move(eintrag->kunde);
    gegenstelle = std::move(eintrag->gegenstelle);
    prozess = std::move(eintrag->prozess);
    abo = std::move(eintrag->getrennt);
    eintrag->bereit = false;
  }
  abo.Beende();
  try {
    if (kunde && gegenstelle && !gegenstelle->IstGetrennt()) {
      // "shutdown" bekommt seine Frist über einen Abbruch, der nach ihr auslöst.
      std::stop_source abbruch;
      std::stop_source fristStopp;
      // Two stop sources with opposite tasks: abbruch cancels the "shutdown" request when time
      // runs out, fristStopp ends the timer when the answer came first.
      auto frist =
          base::Verzoegere(base::Systemuhr(), kStoppFrist, fristStopp.get_token())
              .Danach(base::IAusfuehrer::Standard(), [abbruch](const base::Aufgabe<void>& a) mutable {
                // A timer that was cancelled must not trigger the abort; only one that ran its
                // full time may.
                if (a.IstErfolgreich())
                  abbruch.request_stop();
              });
      try {
        // A failure here is swallowed because the process still has to be ended below, whether or
        // not the server answered.
        co_await kunde->StoppeAsync(abbruch.get_token());
      } catch (...) {
      }
      fristStopp.request_stop();
    }
    if (prozess) {
      // The exit of the process gets a fresh deadline, separate from the one for "shutdown", and
      // is polled every 10 ms. Whatever still runs afterwards is killed.
      const base::MonotonZeit ende = base::JetztMonoton() + kStoppFrist;
      while (!prozess->Ende() && base::JetztMonoton() < ende)
        co_await base::Verzoegere(base::Systemuhr(), std::chrono::milliseconds(10));
      if (!prozess->Ende())
        ToeteLeise(prozess);
      else
        prozess->Loese();
    }
  } catch (...) {
    ToeteLeise(prozess);
  }
  if (gegenstelle)
    gegenstelle->Dispose();
  std::lock_guard halter(selbst->sperre_);
  // Only the flag is reset. The generation stays raised, so late callbacks of the stopped
  // connection are still turned away.
  eintrag->stoppt = false;
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> SprachDienste::DisposeAsync() {
  std::shared_ptr<SprachDienste> selbst = Selbst();
  std::vector<std::shared_ptr<Eintrag>> alle;
  {
    std::lock_guard halter(sperre_);
    // Set before the first stop, so that a Verbinde running alongside adds no new server. The
    // entries are stopped one after another, so their waiting times add up.
    entsorgt_ = true;
    for (auto& [_, e] : eintraege_)
      alle.push_back(e);
  }
  for (auto& e : alle)
    co_await StoppeAsync(selbst, e);
}

}  // namespace velmor::studio::core
