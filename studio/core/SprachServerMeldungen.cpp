// Was ein Sprachserver von sich aus schickt, das Minutenbudget seiner Ausgaben und die Verbindung
// der Sprachdienste mit dem Erweiterungshost.

#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "protocols/LspJson.h"
#include "protocols/LspLeser.h"
#include "protocols/Servermeldungen.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/SprachDienste.h"
#include "studio/core/SprachRegister.h"

namespace velmor::studio::core {

using protocol::SprachGrenzen;
using protocols::LspJson;
using protocols::LspLeser;
using protocols::RohJson;
using protocols::RpcGegenstelle;
using protocols::Textwert;

namespace {

const RohJson& Null() {
  static const RohJson null = RohJson::AusText("null");
  return null;
}

// The pointer is borrowed from roh and must not outlive it; absent parameters become nullptr.
const base::JsonWert* Zeiger(const RohJson& roh) {
  return roh.HatWert() ? &roh.Wert() : nullptr;
}

}  // namespace

// ---- Fehlerausgabe ----------------------------------------------------------------------------

void SprachDienste::Stderr(const std::string& sprache, std::string zeile) {
  std::int32_t anzahl = 0;
  {
    // Counting under the lock gives concurrent callers different numbers, so exactly one of them
    // per window draws the number that writes the note. The writing itself happens after the lock.
    std::lock_guard halter(sperre_);
    std::shared_ptr<Eintrag> e = EintragFuer(sprache);
    const base::MonotonZeit jetzt = uhr_.JetztMonoton();
    if (jetzt - e->fensterBeginn >= kZeilenFenster) {
      e->fensterBeginn = jetzt;
      e->fensterZeilen = 0;
    }
    anzahl = ++e->fensterZeilen;
  }
  if (anzahl > kZeilenJeFenster) {
    if (anzahl != kZeilenJeFenster + 1)
      return;
    zeile = std::string(kGekuerztHinweis);
  } else if (base::Utf16Laenge(zeile) > kZeileMax) {
    // The limit counts UTF-16 units, not bytes, and the ellipsis comes on top of it.
    zeile = std::string(base::SchneideUtf16(zeile, kZeileMax)) + "…";
  }
  SchreibeKanal(sprache, std::move(zeile) + "\n");
}

// ---- Behandler am Server ----------------------------------------------------------------------

void SprachDienste::MeldeAn(RpcGegenstelle& g, const std::string& sprache) {
  // The handlers hold the services weakly: an entry owns its RpcGegenstelle, which keeps the
  // handlers, so a strong reference would close a cycle and the services would never be destroyed.
  // Each handler therefore locks first and does without them if they are gone.
  std::weak_ptr<SprachDienste> schwach = weak_from_this();

  g.BeiMeldungRoh("textDocument/publishDiagnostics", [schwach, sprache](const RohJson& p) {
    auto s = schwach.lock();
    if (!s)
      return;
    const protocols::Diagnosenliste liste = LspLeser::Diagnosen(Zeiger(p), kDiagnosenMax);
    // This note goes straight to the channel and does not use up the minute budget of Stderr.
    if (const std::int32_t verworfen = s->diagnosen_.Setze(sprache, liste); verworfen > 0)
      s->SchreibeKanal(sprache,
                       "Diagnosen gekürzt: " + std::to_string(verworfen) + " über den Grenzen verworfen.\n");
  });
  g.BeiMeldungRoh("window/logMessage", [schwach, sprache](const RohJson& p) {
    if (auto s = schwach.lock())
      s->Stderr(sprache, std::string(LspLeser::Text(LspLeser::Feld(Zeiger(p), "message")).value_or("")));
  });
  g.BeiMeldungRoh("window/showMessage", [schwach, sprache](const RohJson& p) {
    auto s = schwach.lock();
    if (!s)
      return;
    const std::string text(LspLeser::Text(LspLeser::Feld(Zeiger(p), "message")).value_or(""));
    s->SchreibeKanal(sprache, text + "\n");
    // Messages of every type reach the channel, but errors alone also set the status, under a key
    // that differs per language. A missing type compares unequal and so does not count as an
    // error.
    if (LspLeser::Zahl(LspLeser::Feld(Zeiger(p), "type")) == protocols::kMeldungFehler) {
      s->ui_.SetzeStatus("sprache." + sprache, s->NameVon(sprache) + ": " + text);
    }
  });
  g.Behandle("workspace/configuration", LspJson::ConfigurationParams(), LspJson::RohWerte(),
             [schwach](protocols::Gelesen<protocols::ConfigurationParams> p, std::stop_token) {
               auto s = schwach.lock();
               // Without services or settings each key simply has no value, so the server still
               // gets its answer.
               const Einstellungen* einstellungen = s ? s->einstellungen_ : nullptr;
               return protocols::KonfigurationsAntwort(
                   *p, [einstellungen](std::string_view schluessel) -> std::optional<RohJson> {
                     if (!einstellungen)
                       return std::nullopt;
                     std::optional<std::string> roh = einstellungen->Roh(schluessel);
                     if (!roh)
                       return std::nullopt;
                     try {
                       // A setting whose text does not parse counts as not set; the other keys of
                       // the same request are still answered.
                       return RohJson::AusText(*roh);
                     } catch (const base::Fehler&) {
                       return std::nullopt;
                     }
                   });
             });
  g.BehandleRoh("workspace/diagnostic/refresh", [schwach, sprache](const RohJson&, std::stop_token) {
    if (auto s = schwach.lock()) {
      std::vector<std::shared_ptr<Offen>> offen;
      std::shared_ptr<LspKunde> kunde;
      {
        // Client and documents are copied under the lock and used after it. The copies keep them
        // alive if a document closes or the server is replaced meanwhile; if the server is not
        // ready, kunde stays empty and nothing is pulled.
        std::lock_guard halter(s->sperre_);
        if (auto e = s->Finde(sprache); e && e->bereit) {
          kunde = e->kunde;
          offen = e->offen;
        }
      }
      if (kunde)
        for (const auto& o : offen)
          s->Ziehe(kunde, o->dokument);
    }
    return Null();
  });
  // These requests are answered with null and have no other effect here, so a server waiting for
  // the reply can go on. For "window/showMessageRequest" null means in the protocol that no action
  // was chosen.
  for (const char* methode : {"client/registerCapability", "client/unregisterCapability",
                              "window/workDoneProgress/create", "window/showMessageRequest"})
    g.BehandleRoh(methode, [](const RohJson&, std::stop_token) { return Null(); });
  g.BehandleRoh("workspace/applyEdit",
                [schwach](const RohJson& p, std::stop_token) { return WendeAnAsync(schwach, p); });
  g.SonstigeMeldung([schwach, sprache](const std::string& methode, const RohJson& p) {
    // Methods with "$/" belong to the protocol itself, such as "$/progress", and are not passed on
    // to the extension.
    if (methode.starts_with("$/"))
      return;
    if (auto s = schwach.lock())
      s->gemeldet_.Loese(sprache, methode, p.HatWert() ? std::optional<RohJson>(p) : std::nullopt);
  });
}

// The parameters are taken by value because the coroutine can outlive the handler call that passed
// them by reference.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<RohJson> SprachDienste::WendeAnAsync(
    std::weak_ptr<SprachDienste> schwach, RohJson parameter) {
  const protocols::LspBearbeitung bearbeitung =
      LspLeser::Bearbeitung(LspLeser::Feld(Zeiger(parameter), "edit"));
  Bearbeiter bearbeiter;
  // The callback is copied, so it stays alive across the co_await even if BeiBearbeitung sets
  // another one. The lock and the strong reference both end with this block, the lock first, so
  // neither is held while the edit runs.
  if (auto s = schwach.lock()) {
    std::lock_guard halter(s->sperre_);
    bearbeiter = s->bearbeiter_;
  }
  protocols::ApplyWorkspaceEditResult ergebnis;
  // Services that are gone and a callback never set look alike here: bearbeiter is empty. The
  // server receives a result in either branch.
  if (auto ablehnung = protocols::BearbeitungsAblehnung(bearbeitung, static_cast<bool>(bearbeiter))) {
    ergebnis = *ablehnung;
  } else {
    ergebnis.Applied = co_await bearbeiter(bearbeitung);
  }
  co_return LspJson::ApplyWorkspaceEditResult().AlsRoh(ergebnis);
}

// ---- Erweiterungshost -------------------------------------------------------------------------

std::optional<std::string> SprachDienste::Besitzer(std::string_view sprache) const {
  // The acquire pairs with the release in Verbinde: a pool thread that sees the pointer also sees
  // the register as it was filled before. Until then no language has an owner, and requests from
  // the host are refused.
  const SprachRegister* r = register_.load(std::memory_order_acquire);
  return r ? r->Erweiterung(sprache) : std::nullopt;
}

void SprachDienste::Verbinde(HostAnschluss* host, const SprachRegister* register_) {
  if (!host)
    throw base::ArgumentNullFehler("host");
  if (!register_)
    throw base::ArgumentNullFehler("register");
  // Stored before the handlers are registered, so that the first request can already be checked
  // for ownership. Call Verbinde once: a second call would add further subscriptions, and events
  // would be reported twice.
  this->register_.store(register_, std::memory_order_release);
  std::weak_ptr<SprachDienste> schwach = weak_from_this();
  // The common gate for all three host handlers: both fields must be set and the register must
  // name this very extension as owner. If "a" owns a language, a start from "b" gets a refusal
  // text, a message is dropped and a question yields nothing.
  auto gehoert = [schwach](const Textwert& sprache, const Textwert& erweiterung) {
    auto s = schwach.lock();
    if (!s || !sprache || !erweiterung)
      return false;
    const std::optional<std::string> besitzer = s->Besitzer(*sprache);
    return besitzer && *besitzer == *erweiterung;
  };

  host->BeiSprachStart([schwach, gehoert](const protocol::SprachStartParameter& p,
                                          std::stop_token) -> base::Aufgabe<Textwert> {
    auto s = schwach.lock();
    if (!s)
      return base::Aufgabe<Textwert>::Fertig(std::string(SprachGrenzen::kWirdBeendet));
    if (!gehoert(p.Sprache, p.Erweiterung))
      return base::Aufgabe<Textwert>::Fertig(
          SprachGrenzen::FremdeSprache(p.Sprache.value_or(""), p.Erweiterung.value_or("")));
    return s->StarteAsync(p);
  });
  host->BeiSprachMeldung([schwach, gehoert](const protocol::SprachMeldungParameter& p) {
    auto s = schwach.lock();
    if (!s || !gehoert(p.Sprache, p.Erweiterung) || !SprachGrenzen::IstErlaubteMeldung(p.Methode))
      return;
    // A message for a server that is not ready is dropped, not queued. The language may be
    // dereferenced because gehoert has found it set.
    if (auto kunde = s->Kunde(*p.Sprache))
      kunde->Melde(*p.Methode, p.Wert);
  });
  host->BeiSprachFrage([schwach, gehoert](const protocol::SprachFrageParameter& p,
                                          std::stop_token abbruch) -> base::Aufgabe<std::optional<RohJson>> {
    auto s = schwach.lock();
    if (!s || !gehoert(p.Sprache, p.Erweiterung) || !p.Methode)
      return base::Aufgabe<std::optional<RohJson>>::Fertig(std::nullopt);
    return s->FrageAsync(*p.Sprache, *p.Methode, p.Wert, std::move(abbruch));
  });

  // The host is held weakly, so these subscriptions do not prolong its life; once it is gone,
  // events pass without effect.
  std::weak_ptr<HostAnschluss> hostSchwach = host->weak_from_this();
  hostAbos_.push_back(zustandGeaendert_.Abonniere(
      [hostSchwach](const std::string& sprache, const std::string& zustand, const Textwert& grund) {
        if (auto h = hostSchwach.lock())
          h->MeldeSprachZustand(protocol::SprachZustandParameter{sprache, zustand, grund});
      }));
  hostAbos_.push_back(
      gemeldet_.Abonniere([hostSchwach, schwach](const std::string& sprache, const std::string& methode,
                                                 const std::optional<RohJson>& wert) {
        // The owner is looked up when the event fires; a language without one is reported with an
        // empty extension id.
        auto h = hostSchwach.lock();
        auto s = schwach.lock();
        if (h && s)
          h->MeldeSprachMeldung(
              protocol::SprachMeldungParameter{s->Besitzer(sprache).value_or(""), sprache, methode, wert});
      }));
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<std::optional<RohJson>> SprachDienste::FrageAsync(
    std::string sprache, std::string methode, std::optional<RohJson> wert, std::stop_token abbruch) {
  if (!SprachGrenzen::IstWeitergereichteAnfrage(methode))
    co_return std::nullopt;
  // The local pointer keeps the client alive during the wait, even if its server is replaced. No
  // member is touched after the co_await. A refused method and a server that is not ready both
  // give nothing, so the caller cannot tell them apart.
  std::shared_ptr<LspKunde> kunde = Kunde(sprache);
  if (!kunde)
    co_return std::nullopt;
  co_return co_await kunde->FrageRohAsync(std::move(methode), std::move(wert), std::move(abbruch));
}

}  // namespace velmor::studio::core
