#pragma once

// Ein Gespräch nach dem Debug Adapter Protocol mit einem Debug-Adapter, über zwei Byteströme mit
// Content-Length-Rahmung (die Standardkanäle des Adapters oder beide Richtungen eines
// TCP-Sockets). Die Gegenstelle trägt nur rohe JSON-Werte: Argumente baut der Aufrufer mit den
// Verträgen aus DapJson.h, Antworten und Ereignisse liest er mit DapLeser.
//
// Gebrauch:
//   DapGegenstelle g(prozess->Ausgabe(), prozess->Eingabe());
//   g.BeiEreignis("stopped", [](const RohJson& body) { ... DapLeser::Halt(body) ... });
//   g.Behandle("runInTerminal", [](const RohJson& argumente, std::stop_token t)
//                                   -> base::Aufgabe<std::optional<RohJson>> { ... });
//   g.Starte();
//   RohJson faehigkeiten = co_await g.FrageAsync("initialize", DapJson::InitializeRequestArguments()
//                                                                  .AlsRoh(argumente), token);
//
// Jede ausgehende Nachricht bekommt die nächste Nummer ("seq") eines Zählers, den Anfragen und
// Antworten teilen; die erste trägt 1, und sie gehen in der Folge ihrer Nummern hinaus.
//
// Threads: ein eigener Lesethread liest, zerlegt und verteilt jede Nachricht der Reihe nach.
// Ereignisbehandler laufen auf ihm, eines nach dem anderen; ein langsamer Behandler hält alles
// Lesen an. Gegenanfragen des Adapters laufen auf dem Ausführer (Standard: der Standardpool),
// höchstens kOffeneAnfragenMax zugleich; die nächste wird sofort abgelehnt, nie eingereiht. Wer
// auf FrageAsync wartet, setzt nie auf dem Lesethread fort. Senden darf jeder Thread; jede
// Nachricht bleibt ganz, und kein Senden wartet auf den Adapter: was er nicht gleich annimmt,
// schreibt der Schreibthread der Gegenstelle (Schreibfaden); warten dort mehr als 64 MiB, gilt er
// als getrennt.
//
// Es gibt keine Frist. Eine Anfrage wartet, bis ihre Antwort kommt, ihr Token auslöst (dann endet
// sie abgebrochen, und zum Adapter geht nichts: DAP kennt kein Abbrechen einer Anfrage) oder die
// Verbindung endet (dann DapFehler mit IstGetrennt). Nach der Trennung schreibt die Gegenstelle
// nichts mehr; es gibt keine Wiederverbindung.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "base/IAusfuehrer.h"
#include "base/IBytestrom.h"
#include "protocols/DapFehler.h"
#include "protocols/Datensatz.h"
#include "protocols/Leseschleife.h"
#include "protocols/Trennmeldung.h"

namespace velmor::protocols {

class DapGegenstelle {
 public:
  // Eingehende Nachrichten dürfen höchstens so tief geschachtelt sein.
  static constexpr std::size_t kTiefeMax = 64;
  // Gegenanfragen, deren Behandler zugleich laufen dürfen.
  static constexpr std::int32_t kOffeneAnfragenMax = 64;

  // Erhält je protokolliertem Vorfall eine Zeile "[dap] …"; Fehler des Protokolls zählen nicht.
  using Protokoll = protocols::Protokoll;
  // Erhält den "body" des Ereignisses (fehlend: ein leerer RohJson, verschieden von JSON null).
  using EreignisBehandler = std::function<void(const RohJson& body)>;
  // Erhält die "arguments" (fehlend: leer) und ein Token, das bei der Trennung auslöst; was er
  // liefert, wird der "body" der Antwort (nichts oder ein leerer RohJson: ohne "body"). Ein
  // geworfener DapFehler oder ein Abbruch lehnt mit seiner Meldung ab, jeder andere Fehler mit
  // „Art: Meldung“.
  using AnfrageBehandler =
      std::function<base::Aufgabe<std::optional<RohJson>>(const RohJson& argumente, std::stop_token token)>;

  // ein und aus sind Pflicht (ArgumentNullFehler „ein“/„aus“) und dürfen derselbe Strom sein (ein
  // Socket). Die Gegenstelle hält sie, bis sie und ihre laufenden Aufgaben fort sind, und schließt
  // sie in Dispose. Der Ausführer (ohne: der Standardpool) muss die Gegenstelle und jede ihrer
  // Aufgaben überleben. Gelesen wird erst nach Starte; Anfragen dürfen vorher hinausgehen.
  DapGegenstelle(std::shared_ptr<base::IBytestrom> ein, std::shared_ptr<base::IBytestrom> aus,
                 Protokoll protokoll = {}, base::IAusfuehrer* ausfuehrer = nullptr);
  DapGegenstelle(const DapGegenstelle&) = delete;
  DapGegenstelle& operator=(const DapGegenstelle&) = delete;
  // Dispose, dann Warten auf den Lesethread (außer auf diesem selbst).
  ~DapGegenstelle();

  // Jederzeit und von jedem Thread; ein späterer Eintrag desselben Namens ersetzt den früheren.
  // Ein leerer Name ist ein ArgumentFehler „befehl“/„ereignis“, ein leerer Behandler ein
  // ArgumentNullFehler „behandler“.
  void Behandle(std::string befehl, AnfrageBehandler behandler);
  void BeiEreignis(std::string ereignis, EreignisBehandler behandler);

  // Meldet die Trennung einmal, auf dem Thread, der sie auslöste; wer danach abonniert, sofort.
  // Einer, der wirft, wird protokolliert („Getrennt: …“); die übrigen werden trotzdem gerufen.
  Trennmeldung& Getrennt() noexcept;

  // Startet den Lesethread; ein zweiter Aufruf tut nichts.
  void Starte();

  // Sendet die Anfrage noch in diesem Aufruf und endet mit dem "body" der Antwort (ohne: ein
  // leerer RohJson), mit DapFehler (Ablehnung des Adapters oder getrennt) oder als abgebrochen.
  // Der Aufruf selbst wirft nie: auch ein leerer Befehl (ArgumentFehler „befehl“) kommt über die
  // Aufgabe. Argumente, die nichts halten, fallen weg.
  base::Aufgabe<RohJson> FrageAsync(std::string_view befehl, const RohJson& argumente = {},
                                    std::stop_token token = {});

  bool IstGetrennt() const noexcept;
  // Trennt (offene Anfragen scheitern, laufende Behandler sehen ihr Token auslösen, Getrennt
  // meldet) und schließt dann ein; aus schließt der Schreibthread, sobald er geschrieben hat, was
  // vor der Trennung gesendet wurde, und Dispose wartet darauf bis zu einer halben Sekunde (liest
  // der Adapter nicht, schreibt der Thread danach weiter). Fehler beim Schließen zählen nicht.
  // Sobald Dispose begonnen hat, startet kein Behandler einer Gegenanfrage mehr; Dispose kehrt
  // erst zurück, wenn jeder laufende Aufruf zurück ist (außer einem auf dem eigenen Thread). Eine
  // zurückgegebene Aufgabe kann Dispose überdauern: nach ihrem ersten Warten fasst sie nur an, was
  // sie selbst hält.
  void Dispose();

 private:
  struct Kern;
  std::shared_ptr<Kern> kern_;
  base::IAusfuehrer* ausfuehrer_;
  Lesefaden leser_;
};

}  // namespace velmor::protocols
