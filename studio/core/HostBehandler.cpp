// Was die IDE auf die Anfragen und Meldungen des Erweiterungshosts tut. Jeder Behandler hält den
// Anschluss nur schwach: ist er fort, antwortet die Anfrage mit -32099, eine Meldung fällt weg.
// Anfragen laufen auf dem Pool, Meldungen auf dem Lesethread der Gegenstelle; Schlüssel außerhalb
// ihrer Grenzen werden still übergangen, nie als Fehler beantwortet.

#include <memory>
#include <string>
#include <utility>

#include "base/Fehler.h"
#include "protocols/JsonRpcFehler.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/HostVertraege.h"
#include "studio/protocol/Ansichtsregeln.h"
#include "studio/protocol/HostAntworten.h"
#include "studio/protocol/Kennungsgrenzen.h"

namespace velmor::studio::core {

using protocols::Gelesen;
using protocols::JsonRpcFehler;
using protocols::RpcGegenstelle;
using protocols::Textwert;
namespace m = protocol::methoden;
using host_detail::V;

namespace {

using Schwach = std::weak_ptr<HostAnschluss>;

// The caller must keep the returned pointer for as long as it touches the connection. A lock
// dropped early would let the object disappear in the middle of a handler.
std::shared_ptr<HostAnschluss> Halte(const Schwach& schwach) {
  std::shared_ptr<HostAnschluss> a = schwach.lock();
  if (!a)
    throw JsonRpcFehler::Getrennt();
  return a;
}

// P and E are deduced from the descriptor alone, so the contracts that read the parameters and
// write the result cannot drift apart from the name they are registered under.
template <class P, class E, class F>
void Anfrage(RpcGegenstelle& g, const protocol::HostAnfrage<P, E>& anfrage, F behandler) {
  g.Behandle(std::string(anfrage.Name), V<P>(), V<E>(), std::move(behandler));
}
template <class P, class F>
void Meldung(RpcGegenstelle& g, const protocol::HostMeldung<P>& meldung, F behandler) {
  g.BeiMeldung(std::string(meldung.Name), V<P>(), std::move(behandler));
}

// Die Antworten, die warten müssen, als eigene Koroutinen: ihre Parameter leben im Rahmen, nicht
// in einem Lambda, das die Gegenstelle vorher abbauen könnte.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<protocol::TextErgebnis> TextAntwort(
    [[maybe_unused]] std::shared_ptr<HostAnschluss> halter, base::Aufgabe<Textwert> arbeit) {
  protocol::TextErgebnis e;
  // The surface's tasks end on the side of the UI thread, so without the change of executor the
  // reply would be built there. If arbeit fails, co_await rethrows and the request fails with it.
  // halter is never read, it only keeps the connection alive until the reply is complete.
  e.Text = co_await arbeit.FortsetzenAuf(base::IAusfuehrer::Standard());
  co_return e;
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<protocol::JsonErgebnis> JsonAntwort(
    [[maybe_unused]] std::shared_ptr<HostAnschluss> halter,
    base::Aufgabe<std::optional<protocols::RohJson>> arbeit) {
  protocol::JsonErgebnis e;
  // An empty optional is passed on as it is, so "no answer" stays an empty Wert and does not
  // become an error.
  e.Wert = co_await arbeit.FortsetzenAuf(base::IAusfuehrer::Standard());
  co_return e;
}

// The value of the finished run is dropped: success here means only that awaiting it did not
// throw.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<protocol::Ergebnis> BefehlAntwort(
    [[maybe_unused]] std::shared_ptr<HostAnschluss> halter, base::Aufgabe<BefehlsAusgang> lauf) {
  // Ein Fehler der Aktion lässt die Anfrage scheitern; die Gegenstelle macht daraus die
  // Fehlerantwort. Fehlgeschlagen hat das Register schon ausgelöst.
  co_await lauf.FortsetzenAuf(base::IAusfuehrer::Standard());
  co_return protocol::Ergebnis::Erfolg();
}

}  // namespace

void HostAnschluss::MeldeBehandlerAn(RpcGegenstelle& g) {
  // weak_from_this only yields something once a shared_ptr owns the object. Called from a
  // constructor, it would give an empty pointer, and each request would be answered as
  // disconnected. Capturing a strong pointer instead would let the registered handlers keep the
  // connection alive.
  const Schwach schwach = weak_from_this();
  // Read once and captured strongly: the handlers keep using the set this call returned, even if a
  // later call were to return another.
  const std::shared_ptr<const Plaetze> plaetze = LiesPlaetze();

  Anfrage(g, m::kSpracheStarten,
          [schwach, plaetze](Gelesen<protocol::SprachStartParameter> p,
                             std::stop_token t) -> base::Aufgabe<protocol::TextErgebnis> {
            auto a = Halte(schwach);
            // Without a language server place the request still succeeds, with a fixed text as its
            // result. Halte comes first, so a lost connection is reported before a missing place.
            if (!plaetze->sprachStart)
              return base::Aufgabe<protocol::TextErgebnis>::Fertig(
                  protocol::TextErgebnis{std::string(kKeineSprachserver)});
            return TextAntwort(a, plaetze->sprachStart(*p, std::move(t)));
          });
  Meldung(g, m::kSpracheMelden, [schwach, plaetze](Gelesen<protocol::SprachMeldungParameter> p) {
    // A look at expired is enough, because the call below uses only plaetze, which the lambda
    // itself keeps alive. The connection may go away while it runs.
    if (schwach.expired() || !plaetze->sprachMeldung)
      return;
    plaetze->sprachMeldung(*p);
  });
  Anfrage(g, m::kSpracheFragen,
          [schwach, plaetze](Gelesen<protocol::SprachFrageParameter> p,
                             std::stop_token t) -> base::Aufgabe<protocol::JsonErgebnis> {
            auto a = Halte(schwach);
            // Only kBefehlsMethode gets through. Another method and an unfilled place both end in
            // the same empty result, so the host cannot tell them apart.
            if (p->Methode != kBefehlsMethode || !plaetze->sprachFrage)
              return base::Aufgabe<protocol::JsonErgebnis>::Fertig(protocol::JsonErgebnis{});
            return JsonAntwort(a, plaetze->sprachFrage(*p, std::move(t)));
          });
  Anfrage(g, m::kEinstellungLesen,
          [schwach, plaetze](Gelesen<protocol::EinstellungParameter> p, std::stop_token) {
            auto a = Halte(schwach);
            protocol::TextErgebnis e;
            // The key is dereferenced in the next line, so IstSchluessel has to stay ahead of it.
            // A refused key and an unfilled place both leave e at its default.
            if (protocol::Kennungsgrenzen::IstSchluessel(p->Schluessel) && plaetze->einstellung)
              e.Text = plaetze->einstellung(*p->Schluessel);
            return e;
          });
  Meldung(g, m::kAusgabeSchreiben, [schwach](Gelesen<protocol::AusgabeParameter> p) {
    auto a = schwach.lock();
    if (!a || !p->Kanal)
      return;
    // Only a missing channel drops the message; a missing text is written as an empty one.
    a->ui_.Schreibe(*p->Kanal, p->Text.value_or(""));
  });
  Meldung(g, m::kBaumGeaendert, [schwach](Gelesen<protocol::BaumGeaendertParameter> p) {
    auto a = schwach.lock();
    if (!a || !p->Ansicht)
      return;
    // Knoten is passed on unchecked, since a missing node has a meaning of its own: the whole tree
    // is reloaded.
    a->ui_.BaumGeaendert(*p->Ansicht, p->Knoten);
  });
  Meldung(g, m::kStatusSetzen, [schwach](Gelesen<protocol::StatusParameter> p) {
    auto a = schwach.lock();
    if (!a || !p->Id)
      return;
    // A missing text becomes "", and for SetzeStatus that means removing the entry. A host can
    // therefore clear its status by sending the Id alone.
    a->ui_.SetzeStatus(*p->Id, p->Text.value_or(""));
  });
  Anfrage(g, m::kMeldungZeigen,
          [schwach](Gelesen<protocol::MeldungParameter> p,
                    std::stop_token) -> base::Aufgabe<protocol::TextErgebnis> {
            auto a = Halte(schwach);
            // a is copied rather than moved: the order in which arguments are evaluated is not
            // fixed, so a move could empty it before a->ui_ is read. The same holds for the other
            // calls of this shape.
            return TextAntwort(a, a->ui_.ZeigeMeldungAsync(p->Art, p->Text.value_or(""),
                                                           protocol::Ansichtsregeln::Knoepfe(*p)));
          });
  Anfrage(g, m::kOrdnerWaehlen,
          [schwach](Gelesen<protocol::FrageParameter> p,
                    std::stop_token) -> base::Aufgabe<protocol::TextErgebnis> {
            auto a = Halte(schwach);
            return TextAntwort(a, a->ui_.WaehleOrdnerAsync(p->Titel.value_or("")));
          });
  Anfrage(g, m::kEingabeFrage,
          [schwach](Gelesen<protocol::FrageParameter> p,
                    std::stop_token) -> base::Aufgabe<protocol::TextErgebnis> {
            auto a = Halte(schwach);
            // A cancelled question comes back as an unset Text, an empty input as "", so the reply
            // keeps the two distinct.
            return TextAntwort(a, a->ui_.FrageAsync(p->Titel.value_or(""), p->Vorgabe.value_or("")));
          });
  Meldung(g, m::kAufgabenGeaendert, [schwach](Gelesen<protocol::AktivierenParameter> p) {
    auto a = schwach.lock();
    // The dereference of Id leans on this check, so the two belong together.
    if (a && protocol::HostAntworten::IstAufgabenAenderung(*p))
      a->aufgabenGeaendert_.Loese(*p->Id);
  });
  Meldung(g, m::kAnsichtDaten, [schwach](Gelesen<protocol::DatenParameter> p) {
    if (auto a = schwach.lock())
      a->datenGesetzt_.Loese(*p);
  });
  Meldung(g, m::kKontextSetzen, [schwach](Gelesen<protocol::KontextParameter> p) {
    auto a = schwach.lock();
    if (!a)
      return;
    // KontextWerte may only be set on the UI thread, and this handler runs elsewhere. The change
    // is therefore just raised as an event, and a subscriber that stores it has to switch threads
    // first.
    if (std::optional<protocol::KontextAenderung> k = protocol::Ansichtsregeln::Kontext(*p))
      a->kontextGesetzt_.Loese(k->Schluessel, k->Wert);
  });
  Anfrage(g, m::kAnsichtOeffnen,
          [schwach, plaetze](Gelesen<protocol::OeffnenParameter> p,
                             std::stop_token) -> base::Aufgabe<protocol::TextErgebnis> {
            auto a = Halte(schwach);
            if (!plaetze->ansichtOeffnen)
              return base::Aufgabe<protocol::TextErgebnis>::Fertig(protocol::TextErgebnis{});
            return TextAntwort(a, plaetze->ansichtOeffnen(*p));
          });
  Anfrage(
      g, m::kIdeBefehl,
      [schwach](Gelesen<protocol::BefehlParameter> p, std::stop_token) -> base::Aufgabe<protocol::Ergebnis> {
        auto a = Halte(schwach);
        const std::string id = p->Befehl.value_or("");
        // An unknown id is answered with an ordinary result instead of a failed request. A missing
        // Befehl takes the same path as "".
        if (!a->befehle_.Finde(id))
          return base::Aufgabe<protocol::Ergebnis>::Fertig(protocol::HostAntworten::UnbekannterBefehl(id));
        std::vector<std::string> argumente;
        // Empty entries become "" instead of being skipped, so later arguments keep their
        // position: "a", nothing, "b" arrives as three arguments.
        for (const Textwert& t : protocol::HostAntworten::Argumente(*p))
          argumente.push_back(t.value_or(""));
        return BefehlAntwort(a, a->befehle_.AusfuehrenMitAusgangAsync(id, std::move(argumente)));
      });
}

}  // namespace velmor::studio::core
