/*
 * Runs one JSON-RPC 2.0 peer over two byte streams, answering the other side's requests and
 * sending its own. Starte lets the reader thread run Kern::Lesen, where Verarbeite sorts messages
 * by their fields into Anfrage, Meldung and Beantworte. An incoming request is entered in laufend,
 * runs its handler through the executor in Bearbeite and leaves the table before its reply goes
 * out. An outgoing request waits in offen until an answer, its stop token or the disconnection
 * takes it out and calls its abschluss. Trenne ends both directions for good and is reached from
 * the reader, from failed writes and from Dispose.
 */
#include "protocols/RpcGegenstelle.h"

#include "protocols/Leseschleife.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <shared_mutex>
#include <stop_token>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "base/JsonLeser.h"
#include "protocols/Behandlerwache.h"
#include "protocols/Fehlerart.h"
#include "protocols/NachrichtenLeser.h"

namespace velmor::protocols {

namespace {

// The object is left open on purpose: whoever starts with this text appends further members, each
// with its leading comma, and closes the brace.
constexpr std::string_view kKopf = R"({"jsonrpc":"2.0")";

// Kennungen eingehender Anfragen werden nie gedeutet, nur als JSON-Text zurückgeschrieben.
std::string KennungsText(const base::JsonWert& id) {
  // The result is also the key in laufend, so a request and its "$/cancelRequest" must both come
  // through here. A text id "1" keeps its quotes and so stays apart from the number 1.
  if (id.IstZahl())
    return id.Zahltext();
  if (id.IstText())
    return base::KodiereText(id.Inhalt());
  return base::SchreibeKompakt(id);
}

// id goes in unchanged and must already be JSON text, from KennungsText or the literal null; only
// meldung is encoded here. Id 7, code 5 and text x give
// {"jsonrpc":"2.0","id":7,"error":{"code":5,"message":"x"}}.
std::string FehlerNachricht(std::string_view id, std::int32_t code, std::string_view meldung) {
  std::string text;
  text.reserve(kKopf.size() + id.size() + meldung.size() + 48);
  text += kKopf;
  text += R"(,"id":)";
  text += id;
  text += R"(,"error":{"code":)";
  text += std::to_string(code);
  text += R"(,"message":)";
  base::HaengeJsonTextAn(text, meldung);
  text += "}}";
  return text;
}

// ergebnis is inserted without a check, so a handler has to return one complete JSON value as
// text.
std::string ErgebnisNachricht(std::string_view id, std::string_view ergebnis) {
  std::string text;
  text.reserve(kKopf.size() + id.size() + ergebnis.size() + 16);
  text += kKopf;
  text += R"(,"id":)";
  text += id;
  text += R"(,"result":)";
  text += ergebnis;
  text += '}';
  return text;
}

// Leaves the object open so that SendeAnfrage can put its id in between; SchreibeMethode closes
// it.
void BeginneNachricht(base::JsonSchreiber& s) {
  s.BeginneObjekt();
  s.SchreibeKodiertenNamen(R"("jsonrpc")");
  s.SchreibeText("2.0");
}

// Methode und, wenn es einen Schreiber gibt, "params"; schließt die Nachricht.
void SchreibeMethode(base::JsonSchreiber& s, std::string_view methode,
                     const std::function<void(base::JsonSchreiber&)>& schreibe) {
  s.SchreibeKodiertenNamen(R"("method")");
  s.SchreibeText(methode);
  if (schreibe) {
    s.SchreibeKodiertenNamen(R"("params")");
    // The callback has to write exactly one value here, since the name "params" is already out.
    schreibe(s);
  }
  s.BeendeObjekt();
}

}  // namespace

namespace rpc_detail {
// Ein eingehender Auftrag, dessen Behandler läuft.
struct Laufend {
  // Copies of a stop_source share one state, so a copy taken under laufendSperre can trigger the
  // stop later, without the lock and even after this entry is gone.
  std::stop_source quelle;
};
// Eine gesendete Anfrage, die auf ihre Antwort wartet; die Bindung hält den Rückruf auf dem Token.
struct Wartend {
  // Gets either a pointer to the answer and no exception, or nullptr and the exception. The
  // pointer may lead to an empty optional when the answer had no "result".
  std::function<void(const std::optional<base::JsonWert>*, std::exception_ptr)> abschluss;
  // Null until SendeAnfrage attaches it, and for good if the token can't be stopped. Destroying it
  // waits for a callback running on another thread, and that callback takes offenSperre in Brich,
  // so it must not be destroyed under that lock.
  std::unique_ptr<std::stop_callback<std::function<void()>>> bindung;
};
}  // namespace rpc_detail
using rpc_detail::Laufend;
using rpc_detail::Wartend;

// Der geteilte Zustand: der Lesethread, die Aufgaben im Pool und die Abbruch-Rückrufe halten ihn,
// so dass keiner von ihnen die Gegenstelle überleben muss.
struct RpcGegenstelle::Kern : std::enable_shared_from_this<Kern> {
  // In the initializer list, the aus handed to ausfuehrer is the executor parameter, which hides
  // the stream member of the same name.
  Kern(std::shared_ptr<base::IBytestrom> e, std::shared_ptr<base::IBytestrom> a, Protokoll p,
       base::IAusfuehrer& aus)
      : ein(std::move(e)),
        aus(std::move(a)),
        leser(*ein),
        protokoll(std::move(p)),
        ausfuehrer(aus),
        trennung([this](std::string_view text) { Protokolliere(text); }),
        json([] {
          base::JsonLeseOptionen optionen;
          optionen.maxTiefe = kTiefeMax;
          return optionen;
        }()) {}

  void Lesen();
  void Verarbeite(std::string_view text);
  void Beantworte(const base::JsonWert& id, const base::JsonWert& nachricht);
  void Meldung(const std::string& methode, const RohJson& parameter);
  void Anfrage(std::string id, const std::string& methode, RohJson parameter);
  // Static with a shared_ptr to the core: coroutine parameters live in the frame, so the core, the
  // handler and the parameters outlast every suspension.
  static base::Aufgabe<void> Bearbeite(std::shared_ptr<Kern> kern, std::shared_ptr<const AnfrageBehandler> h,
                                       std::string id, RohJson parameter, std::shared_ptr<Laufend> eintrag);
  void Beende(const std::string& id, const std::shared_ptr<Laufend>& eintrag);
  void Brich(std::int64_t id);
  void Scheitere(std::int64_t id, const JsonRpcFehler& fehler);
  void Sende(std::string nachricht);
  void SchreibenGescheitert(const std::string& grund);
  void SendeFehler(std::string_view id, std::int32_t code, std::string_view meldung) {
    Sende(FehlerNachricht(id, code, meldung));
  }
  void Trenne(std::optional<std::string> grund = std::nullopt);
  // -32099, nach einem Rahmenfehler mit dessen Grund.
  JsonRpcFehler GetrenntFehler() const {
    // Takes grundSperre itself, so it must not be called with that lock held; Trenne lets go of it
    // first.
    std::lock_guard sperre(grundSperre);
    return grund ? JsonRpcFehler::Getrennt(*grund) : JsonRpcFehler::Getrennt();
  }
  void Protokolliere(std::string_view text) const noexcept;

  std::shared_ptr<base::IBytestrom> ein;
  std::shared_ptr<base::IBytestrom> aus;
  // Built from *ein, so it has to stay declared after ein.
  NachrichtenLeser leser;
  std::optional<Schreibfaden> schreiber;  // gleich nach dem Bau gesetzt; sein Rückruf kennt den Kern
  const Protokoll protokoll;
  // Held by reference: the executor must outlive the core and the tasks still running on it.
  base::IAusfuehrer& ausfuehrer;
  Trennmeldung trennung;
  const base::JsonLeser json;
  Behandlerwache wache;

  // Guards the two handler tables and sonstige. It is held just for lookup or replacement; the
  // shared_ptr copy keeps a handler alive during its call even if another one takes its place
  // meanwhile.
  std::shared_mutex behandlerSperre;
  std::unordered_map<std::string, std::shared_ptr<const AnfrageBehandler>> anfragen;
  std::unordered_map<std::string, std::shared_ptr<const MeldungsBehandler>> meldungen;
  std::shared_ptr<const SonstigeMeldungBehandler> sonstige;

  std::mutex offenSperre;
  std::unordered_map<std::int64_t, Wartend> offen;

  // Unter einer Kennung können mehrere laufen, wenn die Gegenseite eine Kennung wiederholt: jeder
  // Auftrag entfernt beim Ende nur seinen eigenen Eintrag, "$/cancelRequest" trifft den jüngsten,
  // die Trennung alle.
  std::mutex laufendSperre;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Laufend>>> laufend;

  std::atomic<std::int64_t> naechsteId{0};
  // Counts accepted incoming requests up to their Beende, not the outgoing ones in offen.
  std::atomic<std::int32_t> offeneAnzahl{0};
  std::atomic<bool> getrennt{false};

  mutable std::mutex grundSperre;
  std::optional<std::string> grund;  // unter grundSperre
};

void RpcGegenstelle::Kern::Protokolliere(std::string_view text) const noexcept {
  protocols::Protokolliere(protokoll, "[jsonrpc] ", text);
}

void RpcGegenstelle::Kern::Lesen() {
  pthread_setname_np(pthread_self(), "velmor-rpc");
  std::optional<std::string> rahmenfehler = Leseschleife(
      leser, getrennt, [this](std::string_view inhalt) { Verarbeite(inhalt); },
      [this](std::string_view zeile) { Protokolliere(zeile); }, &Fehlerart);
  // Reached however the read loop returns, so open requests fail even when the stream simply ends
  // and there is no reason to pass on.
  Trenne(std::move(rahmenfehler));
}

// A text "method" decides first: with a text or number id it is a request, otherwise a
// notification, so {"method":"a","id":null} gets no reply. An array is not an object and is
// refused as a whole.
void RpcGegenstelle::Kern::Verarbeite(std::string_view text) {
  base::JsonWert nachricht;
  try {
    nachricht = json.Lies(text);
  } catch (const base::FormatFehler&) {
    SendeFehler("null", JsonRpcFehler::kKeinJson,
                "Kein gültiges JSON (oder tiefer als " + std::to_string(kTiefeMax) + " Stufen).");
    return;
  }
  if (!nachricht.IstObjekt()) {
    SendeFehler("null", JsonRpcFehler::kKeineNachricht, "Keine Nachricht nach JSON-RPC 2.0.");
    return;
  }
  const base::JsonWert* methode = nachricht.Finde("method");
  const base::JsonWert* id = nachricht.Finde("id");
  const bool hatMethode = methode && methode->IstText();
  const bool hatId = id && (id->IstText() || id->IstZahl());
  if (hatMethode) {
    const base::JsonWert* p = nachricht.Finde("params");
    RohJson parameter = p ? RohJson(*p) : RohJson();
    if (hatId)
      Anfrage(KennungsText(*id), methode->Inhalt(), std::move(parameter));
    else
      Meldung(methode->Inhalt(), parameter);
  } else if (hatId) {
    // Also reached with neither "error" nor "result"; an open request with this id then completes
    // with an empty answer.
    Beantworte(*id, nachricht);
  } else if (nachricht.Finde("error") || nachricht.Finde("result")) {
    // Eine Antwort beantwortet man nie, auch eine kaputte nicht.
    Protokolliere("Antwort: Antwort ohne Kennung verworfen.");
  } else {
    SendeFehler("null", JsonRpcFehler::kKeineNachricht, "Keine Nachricht nach JSON-RPC 2.0.");
  }
}

void RpcGegenstelle::Kern::Beantworte(const base::JsonWert& id, const base::JsonWert& nachricht) {
  std::optional<Wartend> wartend;
  // Own ids are integers, so a text id such as "7" matches nothing, even while request 7 is open.
  if (const auto nummer = id.IstZahl() ? id.AlsInt64() : std::nullopt)
    wartend = NimmAus(offenSperre, offen, *nummer);
  // Ohne offene Anfrage (nie gestellt, schon abgebrochen oder gescheitert) fällt die Antwort still
  // weg: nach "$/cancelRequest" antwortet die Gegenseite meist noch mit einem Fehler, und ob der vor
  // oder nach dem Abbruch eintrifft, hängt nur am Takt.
  if (!wartend)
    return;
  const base::JsonWert* fehler = nachricht.Finde("error");
  // An "error" of null is not an object and falls through to "result", so peers that send both
  // fields are understood.
  if (fehler && fehler->IstObjekt()) {
    const base::JsonWert* code = fehler->Finde("code");
    const base::JsonWert* meldung = fehler->Finde("message");
    // A code that is missing, not a number or outside 32 bits becomes kInternerFehler, so the
    // caller still gets an error.
    const std::int32_t c = code && code->IstZahl() ? code->AlsInt32().value_or(JsonRpcFehler::kInternerFehler)
                                                   : JsonRpcFehler::kInternerFehler;
    const std::string m = meldung && meldung->IstText() ? meldung->Inhalt() : "Fehler ohne Text.";
    wartend->abschluss(nullptr, std::make_exception_ptr(JsonRpcFehler(c, m)));
    return;
  }
  const base::JsonWert* ergebnis = nachricht.Finde("result");
  // A missing "result" gives an empty optional, while "result":null gives one that holds a JSON
  // null.
  const Antwort antwort = ergebnis ? Antwort(*ergebnis) : Antwort();
  // antwort is a local variable, so the pointer is valid during this call and no longer.
  wartend->abschluss(&antwort, nullptr);
}

void RpcGegenstelle::Kern::Meldung(const std::string& methode, const RohJson& parameter) {
  // Handled before the tables are consulted, so a handler entered under this name is not called.
  if (methode == "$/cancelRequest") {
    const base::JsonWert* id = parameter.HatWert() ? parameter.Wert().Finde("id") : nullptr;
    if (!id)
      return;
    std::stop_source ziel;
    {
      std::lock_guard sperre(laufendSperre);
      auto it = laufend.find(KennungsText(*id));
      if (it == laufend.end() || it->second.empty())
        return;
      // Copied under the lock because the request may finish and remove its entry at any moment;
      // stopping a finished request then does no harm.
      ziel = it->second.back()->quelle;
    }
    LoeseAufAus(ausfuehrer, std::move(ziel));
    return;
  }
  std::shared_ptr<const MeldungsBehandler> behandler;
  std::shared_ptr<const SonstigeMeldungBehandler> sonst;
  {
    std::shared_lock sperre(behandlerSperre);
    if (auto it = meldungen.find(methode); it != meldungen.end())
      behandler = it->second;
    else
      sonst = sonstige;
  }
  // Runs within Verarbeite, so a slow handler holds up the messages behind it. A notification has
  // no reply, so its exceptions end in the log and must not reach the read loop.
  try {
    if (behandler)
      (*behandler)(parameter);
    else if (sonst)
      (*sonst)(methode, parameter);
  } catch (const std::exception& fehler) {
    Protokolliere("Meldung " + methode + ": " + Fehlerart(fehler) + ": " + fehler.what());
  } catch (...) {
    Protokolliere("Meldung " + methode + ": unbekannt: Unbekannter Fehler.");
  }
}

void RpcGegenstelle::Kern::Anfrage(std::string id, const std::string& methode, RohJson parameter) {
  std::shared_ptr<const AnfrageBehandler> behandler;
  {
    std::shared_lock sperre(behandlerSperre);
    if (auto it = anfragen.find(methode); it != anfragen.end())
      behandler = it->second;
  }
  if (!behandler) {
    SendeFehler(id, JsonRpcFehler::kUnbekannteMethode, "Unbekannte Methode „" + methode + "“.");
    return;
  }
  // Counting first and checking afterwards keeps the limit exact: with one slot left, two
  // simultaneous requests get different counts, and the one above the limit gives its count back.
  if (offeneAnzahl.fetch_add(1) + 1 > kOffeneAnfragenMax) {
    offeneAnzahl.fetch_sub(1);
    SendeFehler(id, JsonRpcFehler::kInternerFehler, "Zu viele offene Anfragen.");
    return;
  }
  auto eintrag = std::make_shared<Laufend>();
  {
    std::lock_guard sperre(laufendSperre);
    // Entered before Bearbeite begins, so a "$/cancelRequest" read right after the request already
    // finds it.
    laufend[id].push_back(eintrag);
  }
  Bearbeite(shared_from_this(), std::move(behandler), std::move(id), std::move(parameter),
            std::move(eintrag));
}

VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> RpcGegenstelle::Kern::Bearbeite(
    std::shared_ptr<Kern> kern, std::shared_ptr<const AnfrageBehandler> behandler, std::string id,
    RohJson parameter, std::shared_ptr<Laufend> eintrag) {
  std::optional<std::string> ergebnis;
  std::exception_ptr fehler;
  try {
    // Leaves the reader thread before the handler is called. If the switch itself throws, the
    // request is still answered, with an error.
    co_await base::WechsleZu(kern->ausfuehrer);
    // Declared outside the block so that the Eintritt ends before the co_await: the guard covers
    // the handler's start, not its whole run.
    std::optional<base::Aufgabe<std::string>> lauf;
    {
      // Nach Dispose (oder schon getrennt) startet kein Behandler mehr; die Antwort ginge ohnehin
      // nirgends hin.
      Behandlerwache::Eintritt eintritt = kern->wache.Betritt();
      if (!eintritt || kern->getrennt.load()) {
        kern->Beende(id, eintrag);
        co_return;
      }
      lauf.emplace((*behandler)(parameter, eintrag->quelle.get_token()));
    }
    ergebnis = co_await std::move(*lauf).FortsetzenAuf(kern->ausfuehrer);
  } catch (...) {
    fehler = std::current_exception();
  }
  const bool abgebrochen = eintrag->quelle.stop_requested();
  // Schon vor der Antwort frei: wer die Antwort hat, darf gleich die nächste Anfrage schicken.
  kern->Beende(id, eintrag);
  // A handler that finishes despite a requested stop still has its result sent; the cancellation
  // matters only when it threw.
  if (ergebnis) {
    kern->Sende(ErgebnisNachricht(id, *ergebnis));
    co_return;
  }
  std::int32_t code = JsonRpcFehler::kInternerFehler;
  std::string meldung;
  // Rethrown to sort by type. Clauses are tried in order, so the specific types must stay ahead of
  // std::exception.
  try {
    std::rethrow_exception(fehler);
  } catch (const JsonRpcFehler& f) {
    code = f.Code();
    meldung = f.Meldung();
  } catch (const base::AbgebrochenFehler& f) {
    // Without a stop request on this entry, the same exception is an ordinary failure of the
    // handler and keeps kInternerFehler.
    if (abgebrochen) {
      code = JsonRpcFehler::kAbgebrochen;
      meldung = "Die Anfrage wurde abgebrochen.";
    } else {
      meldung = Fehlerart(f) + ": " + f.what();
    }
  } catch (const std::exception& f) {
    meldung = Fehlerart(f) + ": " + f.what();
  } catch (...) {
    meldung = "unbekannt: Unbekannter Fehler.";
  }
  kern->SendeFehler(id, code, meldung);
}

// Must run exactly once per accepted request, because it gives back the slot whether or not an
// entry is found.
void RpcGegenstelle::Kern::Beende(const std::string& id, const std::shared_ptr<Laufend>& eintrag) {
  {
    std::lock_guard sperre(laufendSperre);
    if (auto it = laufend.find(id); it != laufend.end()) {
      auto& liste = it->second;
      // Compares pointers, not ids: if id 5 runs twice as A and B, the end of A leaves B in the
      // list. The key goes with the last entry, so the table doesn't grow with finished ids.
      std::erase(liste, eintrag);
      if (liste.empty())
        laufend.erase(it);
    }
  }
  offeneAnzahl.fetch_sub(1);
}

// Runs as a stop callback, on the thread that requests the stop or, if the token was already
// stopped, inside SendeAnfrage. If the answer came first, nothing is left in offen and no
// cancellation is sent.
void RpcGegenstelle::Kern::Brich(std::int64_t id) {
  std::optional<Wartend> wartend = NimmAus(offenSperre, offen, id);
  if (!wartend)
    return;
  // Die Bindung darf hier, in ihrem eigenen Rückruf, abgebaut werden.
  wartend->abschluss(nullptr, std::make_exception_ptr(base::AbgebrochenFehler()));
  // The local caller is already served and doesn't depend on this write. For id 3 the text is
  // {"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":3}}.
  std::string text(kKopf);
  text += R"(,"method":"$/cancelRequest","params":{"id":)";
  text += std::to_string(id);
  text += "}}";
  Sende(std::move(text));
}

void RpcGegenstelle::Kern::Scheitere(std::int64_t id, const JsonRpcFehler& fehler) {
  std::optional<Wartend> wartend = NimmAus(offenSperre, offen, id);
  if (wartend)
    wartend->abschluss(nullptr, std::make_exception_ptr(fehler));
}

void RpcGegenstelle::Kern::Sende(std::string nachricht) {
  if (getrennt.load())
    return;
  if (auto grund = schreiber->Sende(nachricht))
    SchreibenGescheitert(*grund);
}

// Comes both from Sende and from the writer's own callback. The reason goes to the log but not
// into grund, so Trenngrund stays empty after a failed write.
void RpcGegenstelle::Kern::SchreibenGescheitert(const std::string& grund) {
  if (getrennt.load())
    return;
  Protokolliere("Schreiben: " + grund);
  Trenne();
}

void RpcGegenstelle::Kern::Trenne(std::optional<std::string> grundText) {
  // Der Grund steht fest, bevor jemand die Trennung sieht.
  {
    std::lock_guard sperre(grundSperre);
    // The first caller wins and later reasons are dropped: after a framing error, the Trenne in
    // Dispose leaves its text in place.
    if (getrennt.exchange(true))
      return;
    grund = std::move(grundText);
  }
  schreiber->Beende(false);
  std::unordered_map<std::int64_t, Wartend> wartend;
  {
    std::lock_guard sperre(offenSperre);
    // Taken out in one go so that the abschluss calls and the destruction of the bindings happen
    // without offenSperre, which a concurrent Brich may be waiting for.
    wartend.swap(offen);
  }
  const JsonRpcFehler fehler = GetrenntFehler();
  for (auto& [id, eintrag] : wartend)
    eintrag.abschluss(nullptr, std::make_exception_ptr(fehler));

  std::vector<std::stop_source> abzubrechen;
  {
    // The entries themselves stay in the table; each task removes its own in Beende, which needs
    // this lock too.
    std::lock_guard sperre(laufendSperre);
    for (const auto& [id, liste] : laufend)
      for (const auto& eintrag : liste)
        abzubrechen.push_back(eintrag->quelle);
  }
  for (auto& quelle : abzubrechen)
    LoeseAufAus(ausfuehrer, std::move(quelle));

  // Comes last, so whoever hears of the disconnection finds the requests taken from offen already
  // completed.
  trennung.Melde();
}

// ---- RpcGegenstelle -------------------------------------------------------------------------------

RpcGegenstelle::RpcGegenstelle(std::shared_ptr<base::IBytestrom> ein, std::shared_ptr<base::IBytestrom> aus,
                               Protokoll protokoll, base::IAusfuehrer* ausfuehrer)
    : ausfuehrer_(ausfuehrer ? ausfuehrer : &base::IAusfuehrer::Standard()) {
  // Checked before the core is built, since its constructor dereferences ein.
  if (!ein)
    throw base::ArgumentNullFehler("ein");
  if (!aus)
    throw base::ArgumentNullFehler("aus");
  kern_ = std::make_shared<Kern>(std::move(ein), std::move(aus), std::move(protokoll), *ausfuehrer_);
  // A weak_ptr, because the core owns the writer and with it this callback; a shared_ptr would
  // keep the core alive forever.
  kern_->schreiber.emplace(kern_->aus, [kern = std::weak_ptr<Kern>(kern_)](const std::string& grund) {
    if (auto k = kern.lock())
      k->SchreibenGescheitert(grund);
  });
}

RpcGegenstelle::~RpcGegenstelle() {
  Dispose();  // danach wartet leser_ den Lesethread ab
}

void RpcGegenstelle::Starte() {
  // The thread holds the core itself, not this object. Handlers belong in the tables before this
  // call, or an early request is answered as an unknown method.
  leser_.Starte([kern = kern_] { kern->Lesen(); });
}

void RpcGegenstelle::Dispose() {
  // Disconnecting comes first, so that handlers which start late see getrennt and streams are
  // closed with nobody waiting for an answer. The destructor calls Dispose again after an explicit
  // call, so these steps must bear repetition.
  kern_->Trenne();
  kern_->wache.Schliesse();
  SchliesseNachTrennung(*kern_->ein, *kern_->schreiber);
}

bool RpcGegenstelle::IstGetrennt() const noexcept {
  return kern_->getrennt.load();
}

void RpcGegenstelle::TrenneBeiRahmenfehlern() {
  // Sets a plain bool that the reader thread reads without a lock, so call this before Starte.
  kern_->leser.SetzeStreng(true);
}

std::optional<std::string> RpcGegenstelle::Trenngrund() const {
  std::lock_guard sperre(kern_->grundSperre);
  // Empty both while connected and after a disconnection without a framing error; IstGetrennt
  // tells the two apart.
  return kern_->getrennt.load() ? kern_->grund : std::nullopt;
}

Trennmeldung& RpcGegenstelle::Getrennt() noexcept {
  return kern_->trennung;
}

void RpcGegenstelle::SonstigeMeldung(SonstigeMeldungBehandler behandler) {
  // An empty function clears the catch-all, and unknown notifications are then dropped silently.
  auto neu = behandler ? std::make_shared<const SonstigeMeldungBehandler>(std::move(behandler)) : nullptr;
  std::unique_lock sperre(kern_->behandlerSperre);
  kern_->sonstige = std::move(neu);
}

void RpcGegenstelle::TrageAnfrageEin(std::string methode, AnfrageBehandler behandler) {
  auto neu = std::make_shared<const AnfrageBehandler>(std::move(behandler));
  std::unique_lock sperre(kern_->behandlerSperre);
  // A second entry under the same name replaces the first; calls already running finish with the
  // old handler.
  kern_->anfragen[std::move(methode)] = std::move(neu);
}

void RpcGegenstelle::TrageMeldungEin(std::string methode, MeldungsBehandler behandler) {
  auto neu = std::make_shared<const MeldungsBehandler>(std::move(behandler));
  std::unique_lock sperre(kern_->behandlerSperre);
  kern_->meldungen[std::move(methode)] = std::move(neu);
}

// Past the name check, the outcome goes through abschluss, which may run before this method
// returns, on the calling thread, or later on the reader's or the stopping thread.
void RpcGegenstelle::SendeAnfrage(std::string_view methode, const ParameterSchreiber& schreibe,
                                  const std::stop_token& token, Abschluss abschluss) {
  if (methode.empty())
    throw base::ArgumentFehler("Der Methodenname ist leer.", "methode");
  if (token.stop_requested()) {
    abschluss(nullptr, std::make_exception_ptr(base::AbgebrochenFehler()));
    return;
  }
  if (kern_->getrennt.load()) {
    abschluss(nullptr, std::make_exception_ptr(kern_->GetrenntFehler()));
    return;
  }
  // Ids start at 1. One is used up even if writing the parameters fails below, so gaps are normal.
  const std::int64_t id = kern_->naechsteId.fetch_add(1) + 1;
  std::string text;
  // schreibe is the caller's code and may throw. The request isn't in offen yet, so abschluss is
  // still at hand to report it.
  try {
    base::JsonSchreiber s;
    BeginneNachricht(s);
    s.SchreibeKodiertenNamen(R"("id")");
    s.SchreibeZahl(id);
    SchreibeMethode(s, methode, schreibe);
    text = s.Nimm();
  } catch (...) {
    abschluss(nullptr, std::current_exception());
    return;
  }
  {
    // Entered before sending, because the answer can arrive on the reader thread before Sende
    // returns.
    std::lock_guard sperre(kern_->offenSperre);
    kern_->offen.emplace(id, Wartend{std::move(abschluss), nullptr});
  }
  // Trennte sich die Gegenstelle eben, hat sie diesen Eintrag vielleicht nicht mehr gesehen.
  if (kern_->getrennt.load()) {
    // If Trenne did take the entry, Scheitere finds nothing, so abschluss isn't called twice.
    kern_->Scheitere(id, kern_->GetrenntFehler());
    return;
  }
  // Sent before the binding exists, so a "$/cancelRequest" can't overtake the request it refers
  // to.
  kern_->Sende(std::move(text));
  if (!token.stop_possible())
    return;
  // Löst das Token schon im Bau aus, bricht der Rückruf die Anfrage gleich hier ab.
  auto bindung = std::make_unique<std::stop_callback<std::function<void()>>>(
      token, std::function<void()>([kern = std::weak_ptr<Kern>(kern_), id] {
        // The token may outlive the core; the callback then does nothing. A shared_ptr would form
        // a cycle through offen.
        if (auto k = kern.lock())
          k->Brich(id);
      }));
  {
    // Taken only after the binding is built: its constructor may call Brich at once, which locks
    // the same mutex.
    std::lock_guard sperre(kern_->offenSperre);
    if (auto it = kern_->offen.find(id); it != kern_->offen.end()) {
      it->second.bindung = std::move(bindung);
      return;
    }
  }
  // Schon beantwortet oder abgebrochen: die Bindung endet hier, außerhalb der Sperre.
}

// With no abschluss to report to, an exception from schreibe reaches the caller. Once
// disconnected, the notification is dropped without calling schreibe.
void RpcGegenstelle::SendeMeldung(std::string_view methode, const ParameterSchreiber& schreibe) {
  if (methode.empty())
    throw base::ArgumentFehler("Der Methodenname ist leer.", "methode");
  if (kern_->getrennt.load())
    return;
  base::JsonSchreiber s;
  BeginneNachricht(s);
  SchreibeMethode(s, methode, schreibe);
  kern_->Sende(s.Nimm());
}

const Vertrag<RohJson>& RpcGegenstelle::RohVertrag() {
  static const Vertrag<RohJson> vertrag;
  return vertrag;
}

}  // namespace velmor::protocols
