#pragma once

// Ein Ende eines JSON-RPC-2.0-Gesprächs über zwei Byteströme mit Content-Length-Rahmung: zu einem
// Sprachserver (über seine Standardkanäle) oder zum Erweiterungshost. Dieselbe Klasse spielt beide
// Rollen: sie stellt Anfragen, sendet Meldungen und wartet auf Antworten, und sie beantwortet die
// Anfragen und verarbeitet die Meldungen der Gegenseite über Behandler, die ihr Besitzer nach
// Methodennamen einträgt. Sie kennt weder LSP noch das Erweiterungsprotokoll: Parameter und
// Ergebnisse schreibt und liest sie mit den JSON-Verträgen, die der Aufrufer mitgibt.
//
// Gebrauch:
//   RpcGegenstelle g(prozess->Ausgabe(), prozess->Eingabe(), protokoll);
//   g.Behandle("workspace/configuration", vertragP, vertragE, [](Gelesen<P> p, std::stop_token t) {
//     return Aufgabe<E>...;  // oder gleich ein E
//   });
//   g.BeiMeldung("window/logMessage", vertragP, [](Gelesen<P> p) { ... });
//   g.Starte();
//   Gelesen<E> e = co_await g.FrageAsync("initialize", parameter, vertragP, vertragE, token);
//   g.Melde("initialized", RohJson::AusText("{}"));
// P und E dürfen RohJson sein; die Roh-Formen (FrageAsync/Melde ohne Vertrag, BehandleRoh,
// BeiMeldungRoh) reichen den Wert unverändert durch.
//
// Threads: ein eigener Lesethread je Gegenstelle liest, zerlegt und verteilt jede Nachricht der
// Reihe nach. Meldungsbehandler laufen auf ihm, eine nach der anderen; wer dort blockiert (etwa auf
// eine Antwort dieser Gegenstelle wartet), hält alles Lesen an. Anfragebehandler laufen auf dem
// Ausführer (Standard: der Standardpool), höchstens kOffeneAnfragenMax zugleich; die 65. wird sofort
// abgelehnt, nie eingereiht. Wer auf FrageAsync wartet, setzt nie auf dem Lesethread und nie unter
// einer Sperre fort. Senden darf jeder Thread; jede Nachricht bleibt ganz, und kein Senden wartet
// auf die Gegenseite: was sie nicht gleich annimmt, schreibt der eigene Schreibthread der
// Gegenstelle (Schreibfaden). Warten dort mehr als 64 MiB, gilt die Gegenseite als getrennt.
//
// Es gibt keine Frist: eine Anfrage wartet, bis ihre Antwort kommt, ihr Token auslöst (dann geht
// "$/cancelRequest" hinaus) oder die Verbindung endet (dann JsonRpcFehler -32099).
//
// Rahmenfehler werden protokolliert, und das Lesen geht weiter; nach TrenneBeiRahmenfehlern trennt
// schon der erste die Verbindung, sobald er erkannt ist (ein Kopf, der ein GiB ankündigt, wartet
// nicht auf dessen Bytes), und offene Anfragen scheitern mit -32099 samt dem Grund. Nach der Trennung
// nimmt die Gegenstelle nichts mehr zum Senden an; es gibt keine Wiederverbindung.
//
// Ein leerer RohJson als Parameter lässt "params" weg, wie JSON-RPC 2.0 es für Aufrufe ohne
// Parameter vorsieht.
//
// Antworten, die zu keiner offenen Anfrage gehören (Kennung null, unbekannt, kein Zahlwert, oder die
// Anfrage ist schon abgebrochen), fallen ohne Eintrag im Protokoll weg und werden nie beantwortet,
// damit zwei Gegenstellen einander nicht endlos Fehler zuschicken.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "base/IBytestrom.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "protocols/Datensatz.h"
#include "protocols/JsonRpcFehler.h"
#include "protocols/JsonVertrag.h"
#include "protocols/Leseschleife.h"
#include "protocols/Schreibfaden.h"
#include "protocols/Trennmeldung.h"

// Clang 14 kann Koroutinen mit der Typprüfung von -fsanitize=function und Abdeckungszählern nicht
// übersetzen („Cannot represent a difference across sections“); die Prüfung gilt nur Aufrufen über
// Funktionszeiger, die diese Koroutinen nicht machen.
#if defined(__clang__)
#define VELMOR_OHNE_FUNKTIONSPRUEFUNG __attribute__((no_sanitize("function")))
#else
#define VELMOR_OHNE_FUNKTIONSPRUEFUNG
#endif

namespace velmor::protocols {

namespace rpc_detail {
template <class T>
struct IstAufgabe : std::false_type {};
template <class T>
struct IstAufgabe<base::Aufgabe<T>> : std::true_type {
  using Wert = T;
};
template <class F>
struct IstFunktion : std::false_type {};
template <class S>
struct IstFunktion<std::function<S>> : std::true_type {};
// Nur Zeiger und std::function können leer sein; Lambdas nie.
template <class F>
bool IstLeer(const F& f) {
  if constexpr (std::is_pointer_v<F> || IstFunktion<F>::value)
    return !f;
  else
    return false;
}
}  // namespace rpc_detail

class RpcGegenstelle {
 public:
  // Eingehende Nachrichten dürfen höchstens so tief geschachtelt sein.
  static constexpr std::size_t kTiefeMax = 64;
  // Eingehende Anfragen, deren Behandler zugleich laufen dürfen.
  static constexpr std::int32_t kOffeneAnfragenMax = 64;

  // Erhält je protokolliertem Ereignis eine Zeile "[jsonrpc] …"; Fehler des Protokolls zählen nicht.
  using Protokoll = protocols::Protokoll;
  // Für Meldungen ohne eigenen Behandler: Methodenname und rohe Parameter (fehlend: leerer RohJson).
  using SonstigeMeldungBehandler = std::function<void(const std::string& methode, const RohJson& parameter)>;

  // ein und aus sind Pflicht (ArgumentNullFehler „ein“/„aus“) und dürfen derselbe Strom sein (ein
  // Socket). Die Gegenstelle hält sie, bis sie und ihre laufenden Aufgaben fort sind, und schließt
  // sie in Dispose. Der Ausführer (ohne: der Standardpool) muss die Gegenstelle und jede ihrer
  // Aufgaben überleben. Gelesen wird erst nach Starte.
  RpcGegenstelle(std::shared_ptr<base::IBytestrom> ein, std::shared_ptr<base::IBytestrom> aus,
                 Protokoll protokoll = {}, base::IAusfuehrer* ausfuehrer = nullptr);
  RpcGegenstelle(const RpcGegenstelle&) = delete;
  RpcGegenstelle& operator=(const RpcGegenstelle&) = delete;
  // Dispose, dann Warten auf den Lesethread (außer auf diesem selbst).
  ~RpcGegenstelle();

  // Startet den Lesethread; ein zweiter Aufruf tut nichts. Behandler vorher eintragen: eine Anfrage
  // für eine noch unbekannte Methode wird mit -32601 beantwortet, eine Meldung fallen gelassen.
  void Starte();
  // Trennt (offene Anfragen scheitern mit -32099, laufende Behandler werden abgebrochen, Getrennt
  // wird gemeldet) und schließt dann ein; aus schließt der Schreibthread, sobald er geschrieben
  // hat, was vor der Trennung gesendet wurde (gleich, wenn nichts wartet), und Dispose wartet darauf
  // bis zu einer halben Sekunde (liest die Gegenseite nicht, schreibt der Thread danach weiter).
  // Fehler beim Schließen zählen nicht.
  // Sobald Dispose begonnen hat, startet kein Anfragebehandler mehr, auch keiner, der schon beim
  // Ausführer wartete; Dispose kehrt erst zurück, wenn jeder laufende Aufruf eines Behandlers
  // zurück ist (außer einem auf dem eigenen Thread, der Dispose selbst ruft). Was ein Behandler als
  // Aufgabe zurückgibt, kann Dispose überdauern: nach seinem ersten Warten darf er nur noch
  // anfassen, was er selbst hält (Kopien, geteilte Besitzer), und sein Token hat ausgelöst.
  void Dispose();
  bool IstGetrennt() const noexcept;

  // Vor Starte: ein Rahmenfehler der Gegenseite trennt die Verbindung, statt überlesen zu werden.
  // Für Gegenseiten, denen ein Fehler in der Rahmung nicht zu verzeihen ist (der Erweiterungshost).
  void TrenneBeiRahmenfehlern();
  // Der Rahmenfehler, der die Verbindung trennte; sonst nichts.
  std::optional<std::string> Trenngrund() const;

  // Meldet die Trennung einmal, auf dem Thread, der sie auslöste; wer danach abonniert, wird sofort
  // gerufen. Ein Abonnent, der wirft, wird protokolliert („Getrennt: …“); die übrigen werden
  // trotzdem gerufen.
  Trennmeldung& Getrennt() noexcept;

  // ---- Behandler ------------------------------------------------------------------------------
  // Jederzeit und von jedem Thread; ein späterer Eintrag derselben Methode ersetzt den früheren.

  // behandler(Gelesen<P>, std::stop_token) liefert ein Ergebnis W oder base::Aufgabe<W>, wobei W
  // E oder Gelesen<E> ist; es wird mit `ergebnis` zum "result". Fehlende oder unpassende Parameter
  // werden mit -32602 beantwortet, ein geworfener JsonRpcFehler mit seinem Code, ein Abbruch nach
  // "$/cancelRequest" mit -32800, jeder andere Fehler mit -32603 „Art: Meldung“.
  template <class P, class E, class F>
  void Behandle(std::string methode, const Vertrag<P>& parameter, const Vertrag<E>& ergebnis, F behandler) {
    PruefeBehandler(methode, behandler);
    auto f = std::make_shared<F>(std::move(behandler));
    base::IAusfuehrer* ausfuehrer = ausfuehrer_;
    TrageAnfrageEin(std::move(methode),
                    [f, parameter, ergebnis, ausfuehrer](const RohJson& p, std::stop_token t) {
                      return RufeAnfrage<P, E, F>(f, parameter, ergebnis, p, std::move(t), ausfuehrer);
                    });
  }
  // behandler(Gelesen<P>) läuft auf dem Lesethread; was er wirft, wird protokolliert.
  template <class P, class F>
  void BeiMeldung(std::string methode, const Vertrag<P>& parameter, F behandler) {
    PruefeBehandler(methode, behandler);
    TrageMeldungEin(std::move(methode), [f = std::move(behandler), parameter](const RohJson& p) mutable {
      f(LiesParameter(p, parameter));
    });
  }
  // Ohne Vertrag: behandler(RohJson, std::stop_token) liefert RohJson oder base::Aufgabe<RohJson>.
  template <class F>
  void BehandleRoh(std::string methode, F behandler) {
    Behandle(std::move(methode), RohVertrag(), RohVertrag(), std::move(behandler));
  }
  template <class F>
  void BeiMeldungRoh(std::string methode, F behandler) {
    BeiMeldung(std::move(methode), RohVertrag(), std::move(behandler));
  }
  // Setzt (oder mit {} löscht) den Behandler aller Meldungen ohne eigenen; "$/cancelRequest"
  // erreicht ihn nie.
  void SonstigeMeldung(SonstigeMeldungBehandler behandler);

  // ---- Senden ---------------------------------------------------------------------------------

  // Sendet eine Anfrage und endet mit dem Ergebnis, gelesen mit `ergebnis` (ohne "result": der
  // Vorgabewert), mit JsonRpcFehler (Antwort der Gegenseite oder -32099) oder als abgebrochen.
  // Ein leerer Methodenname ist ein ArgumentFehler „methode“. W ist P oder Verweis<P>. Gelesen
  // wird auf dem Lesethread, gleich beim Eintreffen; fortgesetzt wird wie bei jeder Aufgabe.
  template <class P, class E, class W>
  base::Aufgabe<Gelesen<E>> FrageAsync(std::string_view methode, const W& parameter,
                                       const Vertrag<P>& vertrag, const Vertrag<E>& ergebnis,
                                       std::stop_token token = {}) {
    base::AufgabenQuelle<Gelesen<E>> quelle;
    base::Aufgabe<Gelesen<E>> aufgabe = quelle.Aufgabe();
    // Die Antwort schließt die Aufgabe gleich auf dem Lesethread ab; wer wartet, setzt ohnehin auf
    // seinem eigenen Ausführer fort.
    SendeAnfrage(methode, Schreiber(parameter, vertrag), token,
                 [quelle, ergebnis](const Antwort* antwort, std::exception_ptr fehler) mutable {
                   if (!antwort) {
                     quelle.VersucheSetzeFehler(std::move(fehler));
                     return;
                   }
                   try {
                     quelle.VersucheSetzeErgebnis(*antwort ? ergebnis.Lies(**antwort) : Gelesen<E>{});
                   } catch (...) {
                     quelle.VersucheSetzeFehler(std::current_exception());
                   }
                 });
    return aufgabe;
  }
  base::Aufgabe<RohJson> FrageAsync(std::string_view methode, const RohJson& parameter,
                                    std::stop_token token = {}) {
    return FrageAsync(methode, parameter, RohVertrag(), RohVertrag(), std::move(token));
  }

  // Sendet eine Meldung; getrennt geschieht nichts, ohne Fehler.
  template <class P, class W>
  void Melde(std::string_view methode, const W& parameter, const Vertrag<P>& vertrag) {
    SendeMeldung(methode, Schreiber(parameter, vertrag));
  }
  void Melde(std::string_view methode, const RohJson& parameter) { Melde(methode, parameter, RohVertrag()); }

  // ---- Statisch -------------------------------------------------------------------------------

  // Liest die Parameter eines Behandlers: RohJson unverändert (auch fehlend oder null); jeder andere
  // Typ verlangt einen Wert, sonst JsonRpcFehler -32602 „Die Parameter fehlen.“, und ein Lesefehler
  // wird -32602 „Die Parameter passen nicht: …“.
  template <class P>
  static Gelesen<P> LiesParameter(const RohJson& parameter, const Vertrag<P>& vertrag) {
    if constexpr (std::is_same_v<P, RohJson>) {
      return parameter;
    } else {
      if (parameter.HatWert() && !parameter.Wert().IstNull()) {
        std::optional<Gelesen<P>> gelesen;
        try {
          gelesen.emplace(vertrag.Lies(parameter.Wert()));
        } catch (const base::FormatFehler& fehler) {
          throw JsonRpcFehler(JsonRpcFehler::kFalscheParameter,
                              "Die Parameter passen nicht: " + std::string(fehler.Meldung()));
        }
        if (!IstNullwert(*gelesen))
          return std::move(*gelesen);
      }
      throw JsonRpcFehler(JsonRpcFehler::kFalscheParameter, "Die Parameter fehlen.");
    }
  }
  static JsonRpcFehler GetrenntFehler() { return JsonRpcFehler::Getrennt(); }
  // Der Vertrag, der rohe Werte unverändert schreibt und liest.
  static const Vertrag<RohJson>& RohVertrag();

 private:
  struct Kern;
  using AnfrageBehandler = std::function<base::Aufgabe<std::string>(const RohJson&, std::stop_token)>;
  using MeldungsBehandler = std::function<void(const RohJson&)>;
  using ParameterSchreiber = std::function<void(base::JsonSchreiber&)>;
  using Antwort = std::optional<base::JsonWert>;

  // Schließt eine Anfrage ab: mit der Antwort (ohne "result": leer) oder, ohne Antwort, mit dem
  // Fehler (ein AbgebrochenFehler heißt abgebrochen). Läuft auf dem Lesethread, im Abbruch-Rückruf
  // oder im Aufruf, also kurz und ohne auf anderes zu warten.
  using Abschluss = std::function<void(const Antwort* antwort, std::exception_ptr fehler)>;

  // Schreibt die Parameter; leer, wenn "params" wegfällt.
  template <class P, class W>
  static ParameterSchreiber Schreiber(const W& parameter, const Vertrag<P>& vertrag) {
    if constexpr (std::is_same_v<W, RohJson>)
      if (!parameter.HatWert())
        return {};
    return [&parameter, &vertrag](base::JsonSchreiber& s) { vertrag.Schreibe(parameter, s); };
  }

  template <class T>
  static bool IstNullwert(const T& wert) {
    if constexpr (detail::IstOptional<T>::value || detail::IstVerweis<T>::value ||
                  detail::IstFeld<T>::value || std::is_same_v<T, Abbildung>)
      return !wert;
    else
      return false;
  }

  template <class F>
  static void PruefeBehandler(const std::string& methode, const F& behandler) {
    if (methode.empty())
      throw base::ArgumentFehler("Der Methodenname ist leer.", "methode");
    if (rpc_detail::IstLeer(behandler))
      throw base::ArgumentNullFehler("behandler");
  }

  template <class P, class E, class F>
  VELMOR_OHNE_FUNKTIONSPRUEFUNG static base::Aufgabe<std::string> RufeAnfrage(
      std::shared_ptr<F> f, Vertrag<P> parameter, Vertrag<E> ergebnis, RohJson roh, std::stop_token token,
      base::IAusfuehrer* ausfuehrer) {
    using R = std::remove_cvref_t<std::invoke_result_t<F&, Gelesen<P>, std::stop_token>>;
    Gelesen<P> p = LiesParameter(roh, parameter);
    if constexpr (rpc_detail::IstAufgabe<R>::value) {
      static_assert(!std::is_void_v<typename rpc_detail::IstAufgabe<R>::Wert>,
                    "Ein Anfragebehandler liefert ein Ergebnis.");
      auto wert = co_await (*f)(std::move(p), std::move(token)).FortsetzenAuf(*ausfuehrer);
      co_return ergebnis.AlsText(wert);
    } else {
      co_return ergebnis.AlsText((*f)(std::move(p), std::move(token)));
    }
  }

  void TrageAnfrageEin(std::string methode, AnfrageBehandler behandler);
  void TrageMeldungEin(std::string methode, MeldungsBehandler behandler);
  void SendeAnfrage(std::string_view methode, const ParameterSchreiber& schreibe,
                    const std::stop_token& token, Abschluss abschluss);
  void SendeMeldung(std::string_view methode, const ParameterSchreiber& schreibe);

  std::shared_ptr<Kern> kern_;
  base::IAusfuehrer* ausfuehrer_;
  Lesefaden leser_;
};

}  // namespace velmor::protocols
