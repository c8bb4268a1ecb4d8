/*
 * Answers the requests of the IDE from the descriptions of the loaded extensions, without running
 * code of theirs. MeldeAn registers the handlers; after that Lade replaces the set of extensions,
 * Aktiviere switches one on and starts its language servers, and the lists and debug adapters are
 * computed anew from the templates on each request. The loaded extensions, the active ids, the
 * working folder and the keys of reported lines share one lock. Methods copy what they need under
 * it and do file access and messages afterwards.
 */
#include "studio/host/ErweiterungsHost.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "studio/host/Platzhalter.h"
#include "studio/host/Programmsuche.h"
#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/Hostmethoden.h"
#include "studio/protocol/Sprachrelais.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::studio::host {

namespace fs = std::filesystem;
namespace m = protocol::methoden;
using protocol::StudioJson;
using protocols::Gelesen;
using protocols::RpcGegenstelle;
using protocols::Textwert;
using protocols::Verweis;

namespace {

// DebugAdapter cuts exactly this text off the front of a line again, so ProgrammFehlt has to keep
// starting with it.
std::string Vorsilbe(const std::string& id, const std::string& datei) {
  return "Erweiterung „" + id + "“ (" + datei + "): ";
}

// Takes the peer as a parameter, so the coroutine and the handler wrapper can write without a host
// object. The line end is added here; callers pass the line without one.
void SchreibeAn(RpcGegenstelle& g, const std::string& zeile) {
  g.Melde(m::kAusgabeSchreiben.Name,
          protocol::AusgabeParameter{std::string(ErweiterungsHost::kKanal), zeile + "\n"},
          StudioJson::AusgabeParameter());
}

// Ob eine der Bedingungen "datei:NAME" im Arbeitsordner hält; ohne Bedingung immer.
bool Gilt(const std::vector<std::string>& wenn, const std::optional<std::string>& arbeitsordner) {
  if (wenn.empty())
    return true;
  // Without a folder no file condition can hold, so such entries disappear from the lists.
  if (!arbeitsordner)
    return false;
  for (const std::string& w : wenn) {
    // With the error code the query does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code fehler;
    // The reader has ensured the prefix: "datei:Makefile" becomes "Makefile". One existing file is
    // enough.
    if (fs::exists(fs::path(*arbeitsordner) / w.substr(6), fehler))
      return true;
  }
  return false;
}

// Without a working folder its value and the make target stay unset. Replacing then fails for
// templates that use them. Unknown placeholders were already rejected when reading, so callers can
// take a failure to mean that no folder is open.
Platzhalterwerte Werte(const Beschreibung& b, const std::optional<std::string>& arbeitsordner) {
  Platzhalterwerte w;
  w.Arbeitsordner = arbeitsordner;
  w.Erweiterungsordner = b.Ordner;
  if (arbeitsordner)
    w.MakeZiel = Platzhalter::MakeZiel(*arbeitsordner);
  return w;
}

// Fragt die IDE nach dem Start eines Sprachservers und schreibt eine Absage in den Kanal. Niemand
// wartet darauf; die Koroutine hält, was sie braucht, selbst.
base::Aufgabe<void> StarteServerAsync(std::shared_ptr<RpcGegenstelle> g, protocol::SprachStartParameter start,
                                      std::string vorsilbe) {
  // All parameters are taken by value and thus live in the coroutine frame. References would
  // dangle, since StarteSprachserver returns without waiting for the answer.
  std::string absage;
  // Nobody awaits the result, so an exception must end here; it becomes the refusal text.
  try {
    auto frage = g->FrageAsync(m::kSpracheStarten.Name, start, StudioJson::SprachStartParameter(),
                               StudioJson::TextErgebnis());
    const Gelesen<protocol::TextErgebnis> antwort = co_await frage;
    // A text in the answer is the reason for a refusal; without one the start counts as accepted
    // and nothing is written.
    if (antwort && antwort->Text)
      absage = *antwort->Text;
  } catch (const std::exception& e) {
    absage = e.what();
  }
  if (!absage.empty())
    SchreibeAn(
        *g, vorsilbe + "Der Sprachserver für „" + start.Sprache.value_or("") + "“ startet nicht: " + absage);
}

// Ein Behandler, der seine Störung auch als Zeile in den Kanal schreibt, bevor die Gegenstelle sie
// als Fehlerantwort sendet.
template <class F>
auto MitMeldung(std::weak_ptr<RpcGegenstelle> gegenstelle, std::string_view methode, F f) {
  // The peer is held weakly, so a handler stored in it does not keep it alive in a cycle. methode
  // is only a view; the names passed here are constants that outlive the handler.
  return [gegenstelle, methode, f = std::move(f)](auto parameter, std::stop_token) {
    try {
      return f(parameter);
    } catch (const protocols::JsonRpcFehler&) {
      // An error already meant for the protocol goes on without a line in the channel. This clause
      // has to stand before the general one to take effect.
      throw;
    } catch (const std::exception& e) {
      if (auto g = gegenstelle.lock())
        SchreibeAn(
            *g, "Der Erweiterungs-Host konnte „" + std::string(methode) + "“ nicht beantworten: " + e.what());
      // Passed on unchanged, so the peer still answers with an error.
      throw;
    }
  };
}

}  // namespace

ErweiterungsHost::ErweiterungsHost(std::shared_ptr<RpcGegenstelle> gegenstelle)
    : gegenstelle_(std::move(gegenstelle)) {}

// Must run after the host is owned by a shared_ptr: in the constructor weak_from_this would still
// be empty and each handler would report a lost connection.
void ErweiterungsHost::MeldeAn() {
  auto g = gegenstelle_.lock();
  if (!g)
    return;
  std::weak_ptr<ErweiterungsHost> schwach = weak_from_this();
  // Die Behandler halten den Host nur schwach: die Gegenstelle überlebt ihn nicht, er sie aber auch
  // nicht zwingend.
  const auto selbst = [schwach] {
    // The returned shared_ptr keeps the host alive until the call made on it has finished.
    auto s = schwach.lock();
    if (!s)
      throw protocols::JsonRpcFehler::Getrennt();
    return s;
  };
  g->Behandle(
      std::string(m::kHostLaden.Name), StudioJson::LadenParameter(), StudioJson::Ergebnis(),
      MitMeldung(gegenstelle_, m::kHostLaden.Name,
                 [selbst](const Verweis<protocol::LadenParameter>& p) { return selbst()->Lade(*p); }));
  g->Behandle(std::string(m::kHostAktivieren.Name), StudioJson::AktivierenParameter(), StudioJson::Ergebnis(),
              MitMeldung(gegenstelle_, m::kHostAktivieren.Name,
                         [selbst](const Verweis<protocol::AktivierenParameter>& p) {
                           return selbst()->Aktiviere(p->Id.value_or(""));
                         }));
  g->Behandle(
      std::string(m::kBefehlAusfuehren.Name), StudioJson::BefehlParameter(), StudioJson::Ergebnis(),
      MitMeldung(
          gegenstelle_, m::kBefehlAusfuehren.Name, [selbst](const Verweis<protocol::BefehlParameter>& p) {
            // Beschriebene Erweiterungen bringen keine Befehle mit Code mit.
            const std::string befehl = p->Befehl.value_or("");
            // Held in a variable because the host is needed before the answer is built; the
            // refusal goes both to the channel and to the caller.
            auto s = selbst();
            s->Schreibe("Der Befehl „" + befehl + "“ ist unbekannt: keine Beschreibung führt ihn aus.");
            return protocol::Ergebnis::Absage("Der Befehl „" + befehl + "“ ist unbekannt.");
          }));
  g->Behandle(
      std::string(m::kAufgabenListe.Name), StudioJson::ListeParameter(), StudioJson::AufgabenErgebnis(),
      MitMeldung(gegenstelle_, m::kAufgabenListe.Name, [selbst](const Verweis<protocol::ListeParameter>& p) {
        return selbst()->Aufgaben(p->Erweiterung);
      }));
  g->Behandle(std::string(m::kStartprofileListe.Name), StudioJson::ListeParameter(),
              StudioJson::StartprofilErgebnis(),
              MitMeldung(gegenstelle_, m::kStartprofileListe.Name,
                         [selbst](const Verweis<protocol::ListeParameter>& p) {
                           return selbst()->Startprofile(p->Erweiterung);
                         }));
  g->Behandle(std::string(m::kDebugAdapter.Name), StudioJson::DebugAdapterParameter(),
              StudioJson::DebugAdapterErgebnis(),
              MitMeldung(gegenstelle_, m::kDebugAdapter.Name,
                         [selbst](const Verweis<protocol::DebugAdapterParameter>& p) {
                           return selbst()->DebugAdapter(*p);
                         }));
  // Beschriebene Erweiterungen haben keine Bäume und keine Markup-Ansichten.
  g->Behandle(std::string(m::kBaumKinder.Name), StudioJson::KinderParameter(), StudioJson::KinderErgebnis(),
              [](const Verweis<protocol::KinderParameter>&, std::stop_token) {
                return protocol::KinderErgebnis{std::vector<Verweis<protocol::BaumKnoten>>{}};
              });
  g->BehandleRoh(std::string(m::kAnsichtInhalt.Name), [](const protocols::RohJson&, std::stop_token) {
    return protocols::RohJson::AusText("null");
  });
  g->BeiMeldung(std::string(m::kArbeitsbereichGeaendert.Name), StudioJson::ArbeitsbereichParameter(),
                [selbst](const Verweis<protocol::ArbeitsbereichParameter>& p) {
                  if (p)
                    selbst()->ArbeitsordnerGeaendert(p->Ordner);
                });
  // Zustände und Meldungen der Sprachserver braucht keine Beschreibung: die IDE zeigt sie selbst.
  for (std::string_view methode : {m::kSpracheZustand.Name, m::kSpracheGemeldet.Name, m::kAnsichtEingabe.Name,
                                   m::kAnsichtEreignis.Name, m::kAnsichtGeschlossen.Name})
    g->BeiMeldungRoh(std::string(methode), [](const protocols::RohJson&) {});
}

// ---- Zustand ----------------------------------------------------------------------------------

ErweiterungsHost::Stand ErweiterungsHost::Hole(const Textwert& erweiterung) const {
  // Returns copies, so callers can search for files and send messages without the lock, even if
  // Lade replaces the list meanwhile. Without an id it collects all active extensions that have a
  // description, in the order they were loaded.
  Stand stand;
  std::lock_guard halter(sperre_);
  stand.Arbeitsordner = arbeitsordner_;
  for (const Geladen& e : geladen_)
    if (e.Beschreibung && aktiv_.contains(e.Id) && (!erweiterung || *erweiterung == e.Id))
      stand.Aktive.push_back(*e.Beschreibung);
  return stand;
}

void ErweiterungsHost::Schreibe(const std::string& zeile) {
  if (auto g = gegenstelle_.lock())
    SchreibeAn(*g, zeile);
}

// Lists are computed on each request; without the key the same missing program would be written to
// the channel every time.
void ErweiterungsHost::SchreibeEinmal(const std::string& schluessel, const std::string& zeile) {
  {
    std::lock_guard halter(sperre_);
    // insert reports whether the key is new, so checking and remembering are one step under the
    // lock. Writing follows after the block has released it.
    if (!gemeldet_.insert(schluessel).second)
      return;
  }
  Schreibe(zeile);
}

void ErweiterungsHost::SetzeStatus(const std::string& id, const std::string& text) {
  if (auto g = gegenstelle_.lock())
    g->Melde(m::kStatusSetzen.Name, protocol::StatusParameter{id, text}, StudioJson::StatusParameter());
}

// Names the program as the description does, placeholders included. The package is suggested only
// if the program is missing; if it was found inside the workspace, installing something is not the
// point.
std::string ErweiterungsHost::ProgrammFehlt(const Beschreibung& b, const Programmangabe& angabe,
                                            bool imArbeitsbereich, std::string_view wofuer) {
  std::string zeile = Vorsilbe(b.Id, b.Datei);
  if (imArbeitsbereich)
    return zeile + "Das Programm „" + angabe.Programm + "“ für " + std::string(wofuer) +
           " liegt im Arbeitsbereich; Programme kommen nur aus dem Ordner der Erweiterung oder dem Suchpfad.";
  zeile += "Das Programm „" + angabe.Programm + "“ für " + std::string(wofuer) + " fehlt";
  if (!angabe.Paket.empty())
    zeile += "; es kommt mit dem Debian-Paket „" + angabe.Paket + "“ (apt install " + angabe.Paket + ")";
  return zeile + ".";
}

// The one message covers start profiles too: callers also send it for extensions that have
// profiles but no tasks.
void ErweiterungsHost::MeldeListenGeaendert(const std::vector<std::string>& ids) {
  auto g = gegenstelle_.lock();
  if (!g)
    return;
  for (const std::string& id : ids)
    g->Melde(m::kAufgabenGeaendert.Name, protocol::AktivierenParameter{id},
             StudioJson::AktivierenParameter());
}

// ---- Lebenslauf -------------------------------------------------------------------------------

protocol::Ergebnis ErweiterungsHost::Lade(const protocol::LadenParameter& parameter) {
  // Everything is read into local lists first, so the lock is not held during file access and
  // requests see the old set until the exchange.
  std::vector<Geladen> neu;
  std::vector<std::string> zeilen;
  for (const Verweis<protocol::ZuLaden>& z : parameter.Erweiterungen) {
    if (!z || !z->Id || z->Id->empty() || !z->Ordner || z->Ordner->empty()) {
      zeilen.push_back("Eine Erweiterung ohne Kennung oder Ordner wird übergangen.");
      continue;
    }
    Geladen g{*z->Id, *z->Ordner, std::nullopt, false};
    Beschreibungsergebnis gelesen = BeschreibungsLeser::LiesOrdner(g.Id, g.Ordner);
    if (!gelesen.Fehler.empty()) {
      // The entry stays in the list despite its faults, so Aktiviere can name the reason instead
      // of claiming that the extension is not loaded.
      g.Unbrauchbar = true;
      const std::string datei = (fs::path(g.Ordner) / BeschreibungsLeser::kDatei).string();
      for (const std::string& f : gelesen.Fehler)
        zeilen.push_back(Vorsilbe(g.Id, datei) + f);
      zeilen.push_back(Vorsilbe(g.Id, datei) + "Die Beschreibung gilt nicht; die Erweiterung tut nichts.");
    }
    // Stays empty without being unusable if there is no description file; such an extension can be
    // activated and does nothing.
    g.Beschreibung = std::move(gelesen.Beschreibung);
    neu.push_back(std::move(g));
  }
  {
    // The three values change together, so no request sees new extensions with the old folder.
    // Clearing the active ids means that each extension has to be activated again after loading.
    std::lock_guard halter(sperre_);
    geladen_ = std::move(neu);
    aktiv_.clear();
    arbeitsordner_ = parameter.Arbeitsordner;
  }
  for (const std::string& z : zeilen)
    Schreibe(z);
  // Broken extensions do not make loading fail; they show up as lines in the channel and when
  // activated.
  return protocol::Ergebnis::Erfolg();
}

protocol::Ergebnis ErweiterungsHost::Aktiviere(const std::string& id) {
  std::optional<Beschreibung> beschreibung;
  std::optional<std::string> arbeitsordner;
  {
    std::lock_guard halter(sperre_);
    // Points into geladen_ and is valid only under the lock, hence the copies of description and
    // folder below.
    const Geladen* gefunden = nullptr;
    for (const Geladen& e : geladen_)
      if (e.Id == id)
        gefunden = &e;
    if (!gefunden)
      return protocol::Ergebnis::Absage("Die Erweiterung ist nicht geladen.");
    if (gefunden->Unbrauchbar)
      return protocol::Ergebnis::Absage("Ihre Beschreibung „" +
                                        (fs::path(gefunden->Ordner) / BeschreibungsLeser::kDatei).string() +
                                        "“ gilt nicht (siehe die Zeilen davor).");
    // Entered before the servers start: a second call, even a simultaneous one, finds the id,
    // reports success and starts nothing twice.
    if (!aktiv_.insert(id).second)
      return protocol::Ergebnis::Erfolg();
    beschreibung = gefunden->Beschreibung;
    arbeitsordner = arbeitsordner_;
  }
  if (!beschreibung)
    return protocol::Ergebnis::Erfolg();
  StarteSprachserver(*beschreibung, arbeitsordner);
  // From now on the requests include this extension, so the IDE is told to fetch the lists again.
  if (!beschreibung->Aufgaben.empty() || !beschreibung->Startprofile.empty())
    MeldeListenGeaendert({id});
  return protocol::Ergebnis::Erfolg();
}

void ErweiterungsHost::StarteSprachserver(const Beschreibung& b, std::optional<std::string> arbeitsordner) {
  auto g = gegenstelle_.lock();
  if (!g)
    return;
  // The folder comes as an argument, so all servers of one activation see the same one.
  const Platzhalterwerte werte = Werte(b, arbeitsordner);
  for (const Sprachservervorlage& s : b.Sprachserver) {
    for (const std::string& sprache : s.Sprachen) {
      const std::string name = b.SprachName(sprache);
      const std::string wofuer = "den Sprachserver von " + name;
      // Filled in separately from the template because the program still has to be searched for.
      const auto programm = Platzhalter::Ersetze(s.Programm.Programm, werte);
      const auto vorlage = Platzhalter::Ersetze(s.Vorlage, werte);
      if (!programm || !vorlage) {
        Schreibe(Vorsilbe(b.Id, b.Datei) + "Der Sprachserver von " + name +
                 " braucht einen offenen Arbeitsordner und startet darum nicht.");
        // Only this language is skipped; the remaining ones are still tried.
        continue;
      }
      // The folder goes along so that a hit inside the workspace can be told apart and refused.
      const Programmfund fund = Programmsuche::Finde(*programm, b.Ordner, arbeitsordner);
      if (!fund.Pfad) {
        Schreibe(ProgrammFehlt(b, s.Programm, fund.ImArbeitsbereich, wofuer));
        // The key contains the language, so each language has its own status text next to the line
        // in the channel.
        SetzeStatus("sprache." + sprache,
                    name + ": " + s.Programm.Programm + " fehlt" +
                        (s.Programm.Paket.empty() ? "" : " (Paket " + s.Programm.Paket + ")"));
        continue;
      }
      // The template passed this contract with sample values when it was read; now it is read with
      // the real ones.
      const Verweis<protocol::SprachStartParameter> gelesen =
          StudioJson::SprachStartParameter().Lies(*vorlage);
      protocol::SprachStartParameter start = *gelesen;
      // These members are missing from the template or, like the program, still hold the text of
      // the description.
      start.Erweiterung = b.Id;
      start.Sprache = sprache;
      start.Programm = *fund.Pfad;
      // A description without arguments sends an empty list instead of leaving the member out.
      if (!start.Argumente)
        start.Argumente = protocols::Feld<Textwert>(std::vector<Textwert>{});
      // Not awaited: activation answers at once, and a refusal arrives later as a line in the
      // channel.
      StarteServerAsync(g, std::move(start), Vorsilbe(b.Id, b.Datei));
    }
  }
}

void ErweiterungsHost::ArbeitsordnerGeaendert(Textwert ordner) {
  std::vector<std::string> ids;
  {
    // The folder is set before the messages go out, so a request they trigger already sees the new
    // one. Sending waits until the lock is released.
    std::lock_guard halter(sperre_);
    arbeitsordner_ = std::move(ordner);
    for (const Geladen& e : geladen_)
      if (e.Beschreibung && aktiv_.contains(e.Id) &&
          (!e.Beschreibung->Aufgaben.empty() || !e.Beschreibung->Startprofile.empty()))
        ids.push_back(e.Id);
  }
  MeldeListenGeaendert(ids);
}

// ---- Listen -----------------------------------------------------------------------------------

protocol::AufgabenErgebnis ErweiterungsHost::Aufgaben(const Textwert& erweiterung) {
  const Stand stand = Hole(erweiterung);
  std::vector<Verweis<protocol::AufgabenEintrag>> eintraege;
  for (const Beschreibung& b : stand.Aktive) {
    // Computed per extension, because the extension folder differs; the working folder is the same
    // for all.
    const Platzhalterwerte werte = Werte(b, stand.Arbeitsordner);
    for (const Eintragsvorlage& a : b.Aufgaben) {
      if (!Gilt(a.Wenn, stand.Arbeitsordner))
        continue;
      const auto vorlage = Platzhalter::Ersetze(a.Vorlage, werte);
      // The access needs no check: the reader accepts no task without a program.
      const auto programm = Platzhalter::Ersetze(a.Programm->Programm, werte);
      // Dropped without a line, since a list without an open folder is nothing unusual; a language
      // server does report this case.
      if (!vorlage || !programm)
        continue;
      protocol::Aufgabe aufgabe = *StudioJson::Aufgabe().Lies(*vorlage);
      const Programmfund fund = Programmsuche::Finde(*programm, b.Ordner, stand.Arbeitsordner);
      if (!fund.Pfad) {
        // Extension, kind and id are separated by line breaks, so a task and an adapter of the
        // same name do not silence each other.
        SchreibeEinmal(b.Id + "\naufgabe\n" + aufgabe.Id.value_or(""),
                       ProgrammFehlt(b, *a.Programm, fund.ImArbeitsbereich,
                                     "die Aufgabe „" + aufgabe.Titel.value_or("") + "“"));
        continue;
      }
      // The IDE receives the path that was found, not the name from the description.
      aufgabe.Programm = *fund.Pfad;
      eintraege.push_back(protocol::AufgabenEintrag{b.Id, std::move(aufgabe)});
    }
  }
  return protocol::AufgabenErgebnis{std::move(eintraege)};
}

protocol::StartprofilErgebnis ErweiterungsHost::Startprofile(const Textwert& erweiterung) {
  const Stand stand = Hole(erweiterung);
  std::vector<Verweis<protocol::StartprofilEintrag>> eintraege;
  for (const Beschreibung& b : stand.Aktive) {
    const Platzhalterwerte werte = Werte(b, stand.Arbeitsordner);
    for (const Eintragsvorlage& s : b.Startprofile) {
      if (!Gilt(s.Wenn, stand.Arbeitsordner))
        continue;
      // No program search here: a profile starts the user's own program, which may well lie in the
      // workspace.
      if (const auto vorlage = Platzhalter::Ersetze(s.Vorlage, werte))
        eintraege.push_back(protocol::StartprofilEintrag{b.Id, StudioJson::Startprofil().Lies(*vorlage)});
    }
  }
  return protocol::StartprofilErgebnis{std::move(eintraege)};
}

protocol::DebugAdapterErgebnis ErweiterungsHost::DebugAdapter(
    const protocol::DebugAdapterParameter& parameter) {
  // A missing id becomes an empty text and therefore does not mean "all" as it does for the lists.
  // Lade accepts no empty id, so the request ends in the refusal at the bottom.
  const std::string id = parameter.Erweiterung.value_or("");
  std::string typ = parameter.Typ.value_or("");
  // The type given directly takes precedence; the one in the configuration fills in if it is
  // missing or empty.
  if (typ.empty() && parameter.Konfiguration && parameter.Konfiguration->Typ)
    typ = *parameter.Konfiguration->Typ;
  const Stand stand = Hole(id);
  for (const Beschreibung& b : stand.Aktive) {
    if (b.Id != id)
      continue;
    for (const Adaptervorlage& a : b.Debugadapter) {
      // The first adapter of this type decides; if its program is missing, later ones are not
      // tried.
      if (a.Typ != typ)
        continue;
      const Platzhalterwerte werte = Werte(b, stand.Arbeitsordner);
      const auto vorlage = Platzhalter::Ersetze(a.Vorlage, werte);
      const auto programm = Platzhalter::Ersetze(a.Programm.Programm, werte);
      if (!vorlage || !programm)
        return protocol::DebugAdapterErgebnis{
            nullptr, "Der Debug-Adapter „" + typ + "“ braucht einen offenen Arbeitsordner."};
      const Programmfund fund = Programmsuche::Finde(*programm, b.Ordner, stand.Arbeitsordner);
      if (!fund.Pfad) {
        const std::string zeile =
            ProgrammFehlt(b, a.Programm, fund.ImArbeitsbereich, "den Debug-Adapter „" + typ + "“");
        // The channel gets the line once, but each request gets the reason in its answer.
        SchreibeEinmal(b.Id + "\nadapter\n" + typ, zeile);
        // Cuts off the prefix with extension and file, leaving for instance "Das Programm „x“ für
        // den Debug-Adapter „y“ fehlt."
        return protocol::DebugAdapterErgebnis{nullptr, zeile.substr(Vorsilbe(b.Id, b.Datei).size())};
      }
      protocol::DebugAdapterStart start = *StudioJson::DebugAdapterStart().Lies(*vorlage);
      start.Programm = *fund.Pfad;
      if (!start.Argumente)
        start.Argumente = protocols::Feld<Textwert>(std::vector<Textwert>{});
      // The answer carries either a start or a reason, not both.
      return protocol::DebugAdapterErgebnis{std::move(start), std::nullopt};
    }
  }
  // An extension that is unknown, inactive or without a matching adapter ends here; the text names
  // both possibilities because Hole does not tell them apart.
  return protocol::DebugAdapterErgebnis{
      nullptr,
      "Die Erweiterung „" + id + "“ beschreibt keinen Debug-Adapter für „" + typ + "“ oder ist nicht aktiv."};
}

}  // namespace velmor::studio::host
