/*
 * Exchanges requests, responses and events with a debug adapter over two byte streams. A reading
 * thread takes each message apart and completes a waiting request, runs an event handler on the
 * spot, or starts a coroutine that answers a request of the adapter from the executor. Outgoing
 * messages pass through one numbered sending step, in which an own request also enters the table
 * offen. Reply, cancellation and disconnect compete to take that entry out, and whoever gets it
 * completes the request. A failed write, the end of reading and Dispose all lead to the same
 * disconnect, which takes effect once.
 */
#include "protocols/DapGegenstelle.h"

#include "protocols/Leseschleife.h"

#include <pthread.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stop_token>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "protocols/Behandlerwache.h"
#include "protocols/DapGrenzen.h"
#include "protocols/Fehlerart.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/RpcGegenstelle.h"  // VELMOR_OHNE_FUNKTIONSPRUEFUNG

namespace velmor::protocols {

namespace {

constexpr std::string_view kUnvollstaendig = "Unbekannte oder unvollständige Nachricht.";

RohJson Kopie(const base::JsonWert* wert) {
  return wert ? RohJson(*wert) : RohJson();
}

std::optional<std::int64_t> Ganzzahl(const base::JsonWert* wert) {
  return wert ? wert->AlsInt64() : std::nullopt;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern cannot
// loop: replacing {a} by x{a} gives x{a} and stops. The pattern must not be empty; the caller
// passes at least the two braces.
void ErsetzeAlle(std::string& text, std::string_view muster, std::string_view ersatz) {
  for (std::size_t pos = text.find(muster); pos != std::string::npos;
       pos = text.find(muster, pos + ersatz.size()))
    text.replace(pos, muster.size(), ersatz);
}

// Der Text einer Ablehnung: die Formatvorlage des Fehlers mit ihren Textvariablen, sonst die
// "message", sonst ein eigener Satz.
std::string Fehlertext(const base::JsonWert& antwort) {
  const base::JsonWert* body = antwort.Finde("body");
  const base::JsonWert* fehler = body ? body->Finde("error") : nullptr;
  const base::JsonWert* format = fehler ? fehler->Finde("format") : nullptr;
  if (format && format->IstText() && !format->Inhalt().empty()) {
    std::string text = format->Inhalt();
    const base::JsonWert* variablen = fehler->Finde("variables");
    // With the format "Kein {was}" and the variable was = "Ziel" the text becomes "Kein Ziel".
    // Placeholders without a text variable stay as they are.
    if (variablen && variablen->IstObjekt())
      for (const auto& v : variablen->Mitglieder())
        if (v.wert.IstText())
          ErsetzeAlle(text, "{" + v.name + "}", v.wert.Inhalt());
    return text;
  }
  const base::JsonWert* meldung = antwort.Finde("message");
  if (meldung && meldung->IstText() && !meldung->Inhalt().empty())
    return meldung->Inhalt();
  return "Der Adapter lehnt ab (ohne Text).";
}

}  // namespace

// Der geteilte Zustand: der Lesethread, die Aufgaben im Pool und die Abbruch-Rückrufe halten ihn,
// so dass keiner von ihnen die Gegenstelle überleben muss.
struct DapGegenstelle::Kern : std::enable_shared_from_this<Kern> {
  // One request waiting for its reply. Destroying bindung waits for a callback running on another
  // thread, and that callback takes offenSperre in Brich. An entry must therefore be taken out
  // under the lock but destroyed only after the lock is released.
  struct Offen {
    std::string befehl;
    base::AufgabenQuelle<RohJson> quelle;
    // Hält den Rückruf auf dem Token, solange die Anfrage wartet.
    std::unique_ptr<std::stop_callback<std::function<void()>>> bindung;
  };

  // Members are initialized in the order of their declaration, so leser can already use the member
  // ein; the parameter e has been moved from by then. In ausfuehrer(aus) the name means the
  // parameter, not the stream member.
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
  void Antwort(const base::JsonWert& nachricht);
  void Ereignis(const std::string& name, const RohJson& body);
  void Anfrage(std::int64_t seq, const std::string& befehl, RohJson argumente);
  static base::Aufgabe<void> Bearbeite(std::shared_ptr<Kern> kern, std::shared_ptr<const AnfrageBehandler> h,
                                       std::int64_t seq, std::string befehl, RohJson argumente);
  void Antworte(std::int64_t seq, std::string_view befehl, bool erfolg, const std::string* meldung,
                const RohJson* body);
  // Schreibt die Mitglieder einer Nachricht nach "seq"; bekommt deren Nummer.
  using Bauer = std::function<void(base::JsonSchreiber& s, std::int64_t seq)>;
  // Nummeriert, baut und reiht unter einer Sperre ein, so dass die Nummern in steigender Folge
  // hinausgehen; getrennt geschieht nichts.
  void SendeNummeriert(const Bauer& baue);
  void SchreibenGescheitert(const std::string& grund);
  void Brich(std::int64_t seq);
  void Trenne();
  void Protokolliere(std::string_view text) const noexcept;

  std::shared_ptr<base::IBytestrom> ein;
  std::shared_ptr<base::IBytestrom> aus;
  NachrichtenLeser leser;
  std::optional<Schreibfaden> schreiber;  // gleich nach dem Bau gesetzt; sein Rückruf kennt den Kern
  const Protokoll protokoll;
  // Only a reference: the executor has to outlive the Kern and each coroutine that still holds it.
  base::IAusfuehrer& ausfuehrer;
  Trennmeldung trennung;
  const base::JsonLeser json;
  Behandlerwache wache;

  // Held only while a handler is looked up or registered, never while it runs. The lookup copies
  // the shared_ptr, so a handler may be replaced during its own call.
  std::shared_mutex behandlerSperre;
  std::unordered_map<std::string, std::shared_ptr<const AnfrageBehandler>> anfragen;
  std::unordered_map<std::string, std::shared_ptr<const EreignisBehandler>> ereignisse;

  std::mutex offenSperre;
  std::unordered_map<std::int64_t, Offen> offen;

  // Sein Token erhält jeder Behandler einer Gegenanfrage; die Trennung löst es aus.
  std::stop_source behandlerAbbruch;

  // When a request is sent, this lock is taken first and offenSperre inside it. Code that holds
  // offenSperre must not send, or two threads could block each other.
  std::mutex sendeSperre;
  std::int64_t letzteSeq = 0;  // unter sendeSperre
  std::atomic<std::int32_t> offeneAnzahl{0};
  // Goes from false to true once and never back.
  std::atomic<bool> getrennt{false};
};

void DapGegenstelle::Kern::Protokolliere(std::string_view text) const noexcept {
  protocols::Protokolliere(protokoll, "[dap] ", text);
}

void DapGegenstelle::Kern::Lesen() {
  pthread_setname_np(pthread_self(), "velmor-dap");
  Leseschleife(
      leser, getrennt, [this](std::string_view inhalt) { Verarbeite(inhalt); },
      [this](std::string_view zeile) { Protokolliere(zeile); }, &KurzeFehlerart);
  // However the loop ends, no request may keep waiting for a reply that nobody reads any more. If
  // the disconnect has already happened, this call does nothing.
  Trenne();
}

// A message that cannot be used is logged and dropped; the connection goes on.
void DapGegenstelle::Kern::Verarbeite(std::string_view text) {
  base::JsonWert nachricht;
  try {
    nachricht = json.Lies(text);
  } catch (const base::FormatFehler&) {
    Protokolliere("Kein gültiges JSON.");
    return;
  }
  const base::JsonWert* art = nachricht.Finde("type");
  if (!art || !art->IstText()) {
    Protokolliere("Keine Nachricht nach DAP.");
    return;
  }
  const std::string& typ = art->Inhalt();
  if (typ == "response") {
    Antwort(nachricht);
  } else if (typ == "event") {
    const base::JsonWert* name = nachricht.Finde("event");
    if (!name || !name->IstText()) {
      Protokolliere(kUnvollstaendig);
      return;
    }
    Ereignis(name->Inhalt(), Kopie(nachricht.Finde("body")));
  } else if (typ == "request") {
    const base::JsonWert* befehl = nachricht.Finde("command");
    const auto seq = Ganzzahl(nachricht.Finde("seq"));
    // Without a usable seq there is nothing a response could refer to, so such a request is only
    // logged and not refused.
    if (!befehl || !befehl->IstText() || !seq) {
      Protokolliere(kUnvollstaendig);
      return;
    }
    Anfrage(*seq, befehl->Inhalt(), Kopie(nachricht.Finde("arguments")));
  } else {
    Protokolliere(kUnvollstaendig);
  }
}

void DapGegenstelle::Kern::Antwort(const base::JsonWert& nachricht) {
  const auto seq = Ganzzahl(nachricht.Finde("request_seq"));
  if (!seq)
    return;
  // Taking the entry out decides who completes the request. A reply that comes after a
  // cancellation, or a second one with the same number, finds nothing and is dropped silently.
  std::optional<Offen> eintrag = NimmAus(offenSperre, offen, *seq);
  if (!eintrag)
    return;
  const base::JsonWert* erfolg = nachricht.Finde("success");
  // Only a real true counts as success; a missing member or one of another type is treated as a
  // refusal.
  if (erfolg && erfolg->IstWahrheitswert() && erfolg->Wahrheit()) {
    eintrag->quelle.VersucheSetzeErgebnis(Kopie(nachricht.Finde("body")));
    return;
  }
  eintrag->quelle.VersucheSetzeFehler(
      std::make_exception_ptr(DapFehler(eintrag->befehl, DapGrenzen::Kuerze(Fehlertext(nachricht)))));
}

// The handler runs on the reading thread and holds up all further messages. If it blocked until a
// reply of the adapter arrived, it would wait forever, because this same thread has to read that
// reply.
void DapGegenstelle::Kern::Ereignis(const std::string& name, const RohJson& body) {
  std::shared_ptr<const EreignisBehandler> behandler;
  {
    std::shared_lock sperre(behandlerSperre);
    if (auto it = ereignisse.find(name); it != ereignisse.end())
      behandler = it->second;
  }
  if (!behandler)
    return;
  try {
    (*behandler)(body);
  } catch (const std::exception& fehler) {
    // Caught here so that a failing handler does not reach the reading loop.
    Protokolliere("Ereignis " + name + ": " + KurzeFehlerart(fehler) + ": " + fehler.what());
  } catch (...) {
    Protokolliere("Ereignis " + name + ": unbekannt: Unbekannter Fehler.");
  }
}

void DapGegenstelle::Kern::Anfrage(std::int64_t seq, const std::string& befehl, RohJson argumente) {
  std::shared_ptr<const AnfrageBehandler> behandler;
  {
    std::shared_lock sperre(behandlerSperre);
    if (auto it = anfragen.find(befehl); it != anfragen.end())
      behandler = it->second;
  }
  if (!behandler) {
    const std::string meldung = "Unbekannter Befehl „" + befehl + "“.";
    Antworte(seq, befehl, false, &meldung, nullptr);
    return;
  }
  // The place is reserved first and checked afterwards, so the limit itself is still allowed and
  // the next request is refused. A refused request gives its place back at once.
  if (offeneAnzahl.fetch_add(1) + 1 > kOffeneAnfragenMax) {
    offeneAnzahl.fetch_sub(1);
    const std::string meldung = "Zu viele offene Anfragen.";
    Antworte(seq, befehl, false, &meldung, nullptr);
    return;
  }
  // Nobody awaits the returned task: Bearbeite turns the outcome, errors included, into a response
  // itself.
  Bearbeite(shared_from_this(), std::move(behandler), seq, befehl, std::move(argumente));
}

// The coroutine goes on after Anfrage has returned, so it takes its arguments by value; references
// would dangle. The two shared pointers keep the Kern and the handler alive until the response is
// out.
VELMOR_OHNE_FUNKTIONSPRUEFUNG base::Aufgabe<void> DapGegenstelle::Kern::Bearbeite(
    std::shared_ptr<Kern> kern, std::shared_ptr<const AnfrageBehandler> behandler, std::int64_t seq,
    std::string befehl, RohJson argumente) {
  // The outer optional is empty if the handler failed, the inner one if it succeeded without a
  // body.
  std::optional<std::optional<RohJson>> ergebnis;
  std::exception_ptr fehler;
  try {
    // Leaves the reading thread, so that a slow handler does not delay other messages.
    co_await base::WechsleZu(kern->ausfuehrer);
    std::optional<base::Aufgabe<std::optional<RohJson>>> lauf;
    {
      // Nach Dispose (oder schon getrennt) startet kein Behandler mehr; die Antwort ginge ohnehin
      // nirgends hin.
      Behandlerwache::Eintritt eintritt = kern->wache.Betritt();
      if (!eintritt || kern->getrennt.load()) {
        // This exit skips the common countdown below and has to give the place back itself; each
        // path does so exactly once.
        kern->offeneAnzahl.fetch_sub(1);
        co_return;
      }
      // The entry covers only the start of the handler up to its first suspension and ends with
      // this block. It must not last across the co_await below: the coroutine may resume on
      // another thread, where the thread-local record of the entry does not exist.
      lauf.emplace((*behandler)(argumente, kern->behandlerAbbruch.get_token()));
    }
    ergebnis.emplace(co_await std::move(*lauf).FortsetzenAuf(kern->ausfuehrer));
  } catch (...) {
    fehler = std::current_exception();
  }
  // Schon vor der Antwort frei: wer die Antwort hat, darf gleich die nächste Gegenanfrage schicken.
  kern->offeneAnzahl.fetch_sub(1);
  if (ergebnis) {
    // Points into ergebnis, which outlives the call of Antworte. Without a value it stays null and
    // the response has no body member.
    const RohJson* body = *ergebnis && (*ergebnis)->HatWert() ? &**ergebnis : nullptr;
    kern->Antworte(seq, befehl, true, nullptr, body);
    co_return;
  }
  std::string meldung;
  // Rethrown only to sort the error by type. The catch clauses are tried in order, so the two
  // whose text goes out unchanged stand before std::exception, which puts the kind of error in
  // front.
  try {
    std::rethrow_exception(fehler);
  } catch (const DapFehler& f) {
    meldung = f.what();
  } catch (const base::AbgebrochenFehler& f) {
    meldung = f.what();
  } catch (const std::exception& f) {
    meldung = KurzeFehlerart(f) + ": " + f.what();
  } catch (...) {
    meldung = "unbekannt: Unbekannter Fehler.";
  }
  kern->Antworte(seq, befehl, false, &meldung, nullptr);
}

// Two numbers are involved: seq is the number of the adapter's request and goes out as
// request_seq, while the response gets its own number from SendeNummeriert, which the lambda
// ignores.
void DapGegenstelle::Kern::Antworte(std::int64_t seq, std::string_view befehl, bool erfolg,
                                    const std::string* meldung, const RohJson* body) {
  SendeNummeriert([&](base::JsonSchreiber& s, std::int64_t) {
    s.SchreibeKodiertenNamen(R"("type")");
    s.SchreibeText("response");
    s.SchreibeKodiertenNamen(R"("request_seq")");
    s.SchreibeZahl(seq);
    s.SchreibeKodiertenNamen(R"("success")");
    s.SchreibeWahrheitswert(erfolg);
    s.SchreibeKodiertenNamen(R"("command")");
    s.SchreibeText(befehl);
    if (meldung) {
      s.SchreibeKodiertenNamen(R"("message")");
      s.SchreibeText(*meldung);
    }
    if (body) {
      s.SchreibeKodiertenNamen(R"("body")");
      s.SchreibeWert(body->Wert());
    }
  });
}

void DapGegenstelle::Kern::SendeNummeriert(const Bauer& baue) {
  std::optional<std::string> grund;
  {
    std::lock_guard halter(sendeSperre);
    if (getrennt.load())
      return;
    // The first number is 1, which leaves 0 free for FrageAsync as the sign that nothing was sent.
    const std::int64_t seq = ++letzteSeq;
    base::JsonSchreiber s;
    s.BeginneObjekt();
    s.SchreibeKodiertenNamen(R"("seq")");
    s.SchreibeZahl(seq);
    baue(s, seq);
    s.BeendeObjekt();
    // Queued while the lock is still held; otherwise message 8 could overtake message 7 between
    // numbering and queueing.
    grund = schreiber->Sende(s.Text());
  }
  // Handled only after sendeSperre is released. The disconnect completes waiting requests, and
  // code that continues from there may send again and would need the same lock.
  if (grund)
    SchreibenGescheitert(*grund);
}

void DapGegenstelle::Kern::SchreibenGescheitert(const std::string& grund) {
  // After the disconnect further write errors are to be expected and are not logged.
  if (getrennt.load())
    return;
  Protokolliere("Schreiben: " + grund);
  Trenne();
}

void DapGegenstelle::Kern::Brich(std::int64_t seq) {
  // Die Bindung darf hier, in ihrem eigenen Rückruf, abgebaut werden.
  std::optional<Offen> eintrag = NimmAus(offenSperre, offen, seq);
  // If the reply was quicker, the entry is gone and nothing happens. Only the waiting side is
  // released; the adapter is not told.
  if (eintrag)
    eintrag->quelle.VersucheSetzeAbgebrochen();
}

void DapGegenstelle::Kern::Trenne() {
  // The exchange lets just one caller through, even if the reading thread, a failed write and
  // Dispose arrive together. The flag is set before the table is emptied, which FrageAsync relies
  // on for its second check.
  if (getrennt.exchange(true))
    return;
  schreiber->Beende(false);
  std::unordered_map<std::int64_t, Offen> wartend;
  {
    std::lock_guard sperre(offenSperre);
    // Moves all entries out in one step, so that they are completed and destroyed without
    // offenSperre. Their continuations and their bindings may need that lock.
    wartend.swap(offen);
  }
  for (auto& [seq, eintrag] : wartend)
    eintrag.quelle.VersucheSetzeFehler(std::make_exception_ptr(DapFehler::Getrennt(eintrag.befehl)));

  LoeseAufAus(ausfuehrer, behandlerAbbruch);
  // Reported last, so that a listener finds the waiting requests already failed.
  trennung.Melde();
}

// ---- DapGegenstelle -------------------------------------------------------------------------------

DapGegenstelle::DapGegenstelle(std::shared_ptr<base::IBytestrom> ein, std::shared_ptr<base::IBytestrom> aus,
                               Protokoll protokoll, base::IAusfuehrer* ausfuehrer)
    : ausfuehrer_(ausfuehrer ? ausfuehrer : &base::IAusfuehrer::Standard()) {
  if (!ein)
    throw base::ArgumentNullFehler("ein");
  if (!aus)
    throw base::ArgumentNullFehler("aus");
  kern_ = std::make_shared<Kern>(std::move(ein), std::move(aus), std::move(protokoll), *ausfuehrer_);
  // Set only now because the callback needs a finished shared_ptr. It holds the Kern weakly: the
  // Kern owns the writer, and a strong reference would form a cycle that keeps both alive.
  kern_->schreiber.emplace(kern_->aus, [kern = std::weak_ptr<Kern>(kern_)](const std::string& grund) {
    if (auto k = kern.lock())
      k->SchreibenGescheitert(grund);
  });
}

DapGegenstelle::~DapGegenstelle() {
  Dispose();  // danach wartet leser_ den Lesethread ab
}

void DapGegenstelle::Behandle(std::string befehl, AnfrageBehandler behandler) {
  if (befehl.empty())
    throw base::ArgumentFehler("Der Befehl ist leer.", "befehl");
  if (!behandler)
    throw base::ArgumentNullFehler("behandler");
  auto neu = std::make_shared<const AnfrageBehandler>(std::move(behandler));
  std::unique_lock sperre(kern_->behandlerSperre);
  // A second registration for the same command replaces the first; a call already running keeps
  // the old handler through its own shared_ptr.
  kern_->anfragen[std::move(befehl)] = std::move(neu);
}

void DapGegenstelle::BeiEreignis(std::string ereignis, EreignisBehandler behandler) {
  if (ereignis.empty())
    throw base::ArgumentFehler("Der Name des Ereignisses ist leer.", "ereignis");
  if (!behandler)
    throw base::ArgumentNullFehler("behandler");
  auto neu = std::make_shared<const EreignisBehandler>(std::move(behandler));
  std::unique_lock sperre(kern_->behandlerSperre);
  kern_->ereignisse[std::move(ereignis)] = std::move(neu);
}

Trennmeldung& DapGegenstelle::Getrennt() noexcept {
  return kern_->trennung;
}

void DapGegenstelle::Starte() {
  // The thread holds the Kern strongly, so its state lasts as long as Lesen runs.
  leser_.Starte([kern = kern_] { kern->Lesen(); });
}

bool DapGegenstelle::IstGetrennt() const noexcept {
  return kern_->getrennt.load();
}

void DapGegenstelle::Dispose() {
  // The order matters: the disconnect first asks running handlers to cancel and stops new ones
  // from starting, and only then does Schliesse wait for them. The other way round it would wait
  // for handlers that nobody has told to stop.
  kern_->Trenne();
  kern_->wache.Schliesse();
  SchliesseNachTrennung(*kern_->ein, *kern_->schreiber);
}

// Does not throw for a bad argument or a lost connection: each error ends up in the returned task.
// A token already triggered is checked before the connection, so the result is then cancelled and
// not disconnected.
base::Aufgabe<RohJson> DapGegenstelle::FrageAsync(std::string_view befehl, const RohJson& argumente,
                                                  std::stop_token token) {
  try {
    if (befehl.empty())
      throw base::ArgumentFehler("Der Befehl ist leer.", "befehl");
    if (token.stop_requested())
      return base::Aufgabe<RohJson>::Abgebrochen();
    if (kern_->getrennt.load())
      throw DapFehler::Getrennt(std::string(befehl));

    base::AufgabenQuelle<RohJson> quelle;
    base::Aufgabe<RohJson> antwort = quelle.Aufgabe();
    std::int64_t seq = 0;
    // Eingetragen wird vor dem Einreihen: die Antwort kann kommen, bevor der Aufruf zurückkehrt.
    kern_->SendeNummeriert([&](base::JsonSchreiber& s, std::int64_t nummer) {
      s.SchreibeKodiertenNamen(R"("type")");
      s.SchreibeText("request");
      s.SchreibeKodiertenNamen(R"("command")");
      s.SchreibeText(befehl);
      if (argumente.HatWert()) {
        s.SchreibeKodiertenNamen(R"("arguments")");
        s.SchreibeWert(argumente.Wert());
      }
      std::lock_guard sperre(kern_->offenSperre);
      // The entry shares its task with the local quelle, which is still needed below. The binding
      // stays null at first, since its callback needs the number that is only assigned here.
      kern_->offen.emplace(nummer, Kern::Offen{std::string(befehl), quelle, nullptr});
      seq = nummer;
    });
    // Still 0 if the connection was lost between the check above and the sending step; the builder
    // never ran then and no entry exists.
    if (seq == 0)
      throw DapFehler::Getrennt(std::string(befehl));
    // Trennte sich die Gegenstelle eben, hat sie diesen Eintrag vielleicht nicht mehr gesehen.
    if (kern_->getrennt.load()) {
      // Trenne may have emptied the table just before this entry was added. NimmAus hands it to
      // one side only, so the request is failed either there or here, but not twice and not never.
      if (NimmAus(kern_->offenSperre, kern_->offen, seq))
        quelle.VersucheSetzeFehler(std::make_exception_ptr(DapFehler::Getrennt(std::string(befehl))));
      return antwort;
    }
    // Die Antwort schließt die Aufgabe gleich auf dem Lesethread ab; wer wartet, setzt ohnehin auf
    // seinem eigenen Ausführer fort.
    if (!token.stop_possible())
      return antwort;
    // Löst das Token schon im Bau aus, bricht der Rückruf die Anfrage gleich hier ab.
    auto bindung = std::make_unique<std::stop_callback<std::function<void()>>>(
        std::move(token), std::function<void()>([kern = std::weak_ptr<Kern>(kern_), seq] {
          // The token may outlive the connection; the weak reference keeps its callback from
          // prolonging the life of the Kern.
          if (auto k = kern.lock())
            k->Brich(seq);
        }));
    {
      std::lock_guard sperre(kern_->offenSperre);
      // The reply may have arrived since sending, or the token may have fired, so the entry has to
      // be looked up again. If it is gone, bindung stays in the local variable.
      if (auto it = kern_->offen.find(seq); it != kern_->offen.end())
        it->second.bindung = std::move(bindung);
    }
    // Schon beantwortet oder abgebrochen: dann endet die Bindung hier, außerhalb der Sperre.
    return antwort;
  } catch (...) {
    return base::Aufgabe<RohJson>::Fehlgeschlagen(std::current_exception());
  }
}

}  // namespace velmor::protocols
