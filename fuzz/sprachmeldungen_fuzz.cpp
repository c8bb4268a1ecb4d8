// Füttert eine Gegenstelle, an der alle Behandler der Sprachdienste für einen Sprachserver hängen,
// mit Nachrichten aus beliebigen Bytes: die Eingabe zerfällt an jedem Byte 0x1E in Stücke, und
// jedes Stück reist mit gültiger Content-Length-Rahmung, so dass der Inhalt bis zu den Behandlern
// kommt (Diagnosen, Protokoll- und Benutzermeldungen, Konfiguration, Arbeitsbereichsänderungen,
// Auffrischen, fremde Meldungen). Kein Inhalt darf abstürzen oder hängen, und am Ende des Stroms
// trennt sich die Gegenstelle genau einmal.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Gegenstelle.h"
#include "Pruefe.h"
#include "base/Speicherstrom.h"
#include "base/ThreadPool.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/core/SprachDienste.h"

using namespace velmor;
using studio::core::SprachDienste;

namespace {

// Eine Oberfläche, die alles annimmt und nichts behält.
class StilleOberflaeche final : public studio::core::IStudioOberflaeche {
 public:
  using Antwort = base::Aufgabe<std::optional<std::string>>;
  void Schreibe(std::string, std::string text) override {
    fuzzziel::Pruefe(!text.empty() && text.back() == '\n');
  }
  Antwort ZeigeMeldungAsync(studio::protocol::MeldungsArt, std::string, std::vector<std::string>) override {
    return Antwort::Fertig(std::nullopt);
  }
  void BaumGeaendert(std::string, std::optional<std::string>) override {}
  void SetzeStatus(std::string, std::string) override {}
  Antwort WaehleOrdnerAsync(std::string) override { return Antwort::Fertig(std::nullopt); }
  Antwort FrageAsync(std::string, std::string) override { return Antwort::Fertig(std::nullopt); }
  base::Aufgabe<studio::core::TerminalStart> StarteImTerminalAsync(std::string, std::vector<std::string>,
                                                                   std::optional<std::string>,
                                                                   studio::core::TerminalUmgebung) override {
    return base::Aufgabe<studio::core::TerminalStart>::Fertig({});
  }
};

std::shared_ptr<SprachDienste> Dienste() {
  static StilleOberflaeche ui;
  static studio::core::DiagnosenSammlung diagnosen;
  static std::shared_ptr<SprachDienste> dienste = [] {
    auto d = std::make_shared<SprachDienste>(&ui, &diagnosen);
    d->BeiBearbeitung([](const protocols::LspBearbeitung& b) {
      return base::Aufgabe<bool>::Fertig(!b.Aenderungen.empty());
    });
    return d;
  }();
  return dienste;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  static base::ThreadPool pool(2, "sprach-fuzz");
  const std::string gerahmt =
      fuzzziel::RahmeStuecke(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  auto ein = std::make_shared<base::Speicherstrom>(gerahmt, 61);
  auto aus = std::make_shared<base::Speicherstrom>("");
  std::shared_ptr<SprachDienste> dienste = Dienste();
  protocols::RpcGegenstelle g(
      ein, aus, [dienste](std::string_view zeile) { dienste->Stderr("fuzz", std::string(zeile)); }, &pool);
  dienste->MeldeAn(g, "fuzz");
  fuzzziel::LaufeBisGetrennt(g);
  return 0;
}
