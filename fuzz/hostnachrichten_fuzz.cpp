// Füttert eine Gegenstelle, an der alle Behandler des Erweiterungshosts hängen, mit Nachrichten aus
// beliebigen Bytes: die Eingabe zerfällt an jedem Byte 0x1E in Stücke, und jedes Stück reist mit
// gültiger Content-Length-Rahmung, so dass der Inhalt bis zu den Behandlern kommt. Kein Inhalt darf
// abstürzen oder hängen, und am Ende des Stroms trennt sich die Gegenstelle genau einmal.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Gegenstelle.h"
#include "base/Speicherstrom.h"
#include "base/ThreadPool.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/IStudioOberflaeche.h"

using namespace velmor;
using studio::core::HostAnschluss;

namespace {

// Eine Oberfläche, die alles annimmt und nichts behält.
class StilleOberflaeche final : public studio::core::IStudioOberflaeche {
 public:
  using Antwort = base::Aufgabe<std::optional<std::string>>;
  void Schreibe(std::string, std::string) override {}
  // Answers at once with the first choice, or with nullopt if the message offers none. Like the
  // other answers here it is an already finished task, so no handler waits for a user.
  Antwort ZeigeMeldungAsync(studio::protocol::MeldungsArt, std::string, std::vector<std::string> k) override {
    return Antwort::Fertig(k.empty() ? std::nullopt : std::optional<std::string>(k.front()));
  }
  void BaumGeaendert(std::string, std::optional<std::string>) override {}
  void SetzeStatus(std::string, std::string) override {}
  Antwort WaehleOrdnerAsync(std::string) override { return Antwort::Fertig("/ordner"); }
  Antwort FrageAsync(std::string, std::string vorgabe) override {
    return Antwort::Fertig(std::move(vorgabe));
  }
  base::Aufgabe<studio::core::TerminalStart> StarteImTerminalAsync(std::string, std::vector<std::string>,
                                                                   std::optional<std::string>,
                                                                   studio::core::TerminalUmgebung) override {
    return base::Aufgabe<studio::core::TerminalStart>::Fertig({});
  }
};

// Builds the connection on the first input and hands the same one to every later run. It receives
// raw pointers to ui and befehle, so these statics come first: they are constructed earlier and
// destroyed later than anschluss. What the connection or the registry keeps therefore carries over
// between inputs.
std::shared_ptr<HostAnschluss> Anschluss() {
  static StilleOberflaeche ui;
  static studio::core::BefehlsRegister befehle;
  static std::shared_ptr<HostAnschluss> anschluss = [] {
    befehle.Registriere(studio::core::StudioBefehl{
        "gut", "Gut", {}, {}, studio::core::StudioBefehl::Aktion([](const std::vector<std::string>&) {
          return base::Aufgabe<void>::Fertig();
        })});
    // The counterpart to "gut": its action returns a failed task instead of throwing, so a message
    // that names this command exercises the path on which an error arrives through the task.
    befehle.Registriere(studio::core::StudioBefehl{
        "kaputt", "Kaputt", {}, {}, studio::core::StudioBefehl::Aktion([](const std::vector<std::string>&) {
          return base::Aufgabe<void>::Fehlgeschlagen(std::make_exception_ptr(base::Fehler("kaputt")));
        })});
    auto a = std::make_shared<HostAnschluss>("host", &ui, &befehle);
    a->BeiEinstellung([](const std::string& s) -> protocols::Textwert { return "\"" + s + "\""; });
    // Finishes with nullopt, the case of a start that has no text to report.
    a->BeiSprachStart([](const studio::protocol::SprachStartParameter&, std::stop_token) {
      return base::Aufgabe<protocols::Textwert>::Fertig(std::nullopt);
    });
    // Hands the received value straight back, so arbitrary JSON from the input also passes through
    // the reply side.
    a->BeiSprachFrage([](const studio::protocol::SprachFrageParameter& p, std::stop_token) {
      return base::Aufgabe<std::optional<protocols::RohJson>>::Fertig(p.Wert);
    });
    a->BeiSprachMeldung([](const studio::protocol::SprachMeldungParameter&) {});
    a->BeiAnsichtOeffnen([](const studio::protocol::OeffnenParameter& p) {
      return base::Aufgabe<protocols::Textwert>::Fertig(p.Titel);
    });
    return a;
  }();
  return anschluss;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // The two threads are started once and shared by all runs, which spares each input that cost.
  // Being static, the pool also outlives the local peer that holds a pointer to it.
  static base::ThreadPool pool(2, "host-fuzz");
  const std::string gerahmt =
      fuzzziel::RahmeStuecke(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  auto ein = std::make_shared<base::Speicherstrom>(gerahmt, 61);
  auto aus = std::make_shared<base::Speicherstrom>("");
  protocols::RpcGegenstelle g(
      ein, aus, [](std::string_view) {}, &pool);
  // The handlers have to be in place before the peer runs, otherwise the first messages could
  // arrive while nobody answers to their methods. The shared connection is attached to a fresh
  // peer for each input.
  Anschluss()->MeldeBehandlerAn(g);
  fuzzziel::LaufeBisGetrennt(g);
  return 0;
}
