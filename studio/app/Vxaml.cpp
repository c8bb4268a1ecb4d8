// Der Abschnitt der Markup-Ansichten im Hauptfenster: Werkzeugfenster für jede beigetragene
// Markup-Ansicht, die kein Dokument ist, Dokumente auf Anfrage des Hosts („ansicht/oeffnen“), und
// die Meldungen des Hosts (Daten, Neustart, endgültiger Halt) an die Ansichten weitergereicht.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/Zufall.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/VxamlAnsicht.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/HostAnschluss.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::studio::app {

using namespace ui;

namespace {

constexpr std::string_view kVxaml = "vxaml";
constexpr std::string_view kDokument = "dokument";

bool NurLeerraum(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Die ersten n Zeichen (Codepunkte), nie mitten in einer UTF-8-Folge geschnitten.
std::string Erste(const std::string& text, std::size_t n) {
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      continue;
    if (zeichen++ == n)
      return text.substr(0, i);
  }
  return text;
}

// Beantwortet die wartende Anfrage mit keiner Instanz, wenn die gepostete Arbeit nie lief.
struct Antwort {
  base::AufgabenQuelle<protocols::Textwert> quelle;
  ~Antwort() { quelle.VersucheSetzeErgebnis(protocols::Textwert{}); }
};

}  // namespace

void Hauptfenster::RichteVxamlEin() {
  Abschnitt("RichteVxamlEin");
  // 1. Die Werkzeugfenster.
  for (const auto& [beitrag, erweiterung] : beitraege_->Ansichten()) {
    if (beitrag.Art != kVxaml || beitrag.Ort == kDokument)
      continue;
    auto ansicht =
        Neu<VxamlAnsicht>(verwaltung_.get(), ausgabe_, erweiterung, beitrag, beitrag.Id, std::nullopt);
    ansicht->ZeigeText(std::string(VxamlAnsicht::kLaedt));
    vxamlAnsichten_[beitrag.Id] = ansicht;
    auto fenster = Neu<DockPane>();
    fenster->SetId(beitrag.Id);
    fenster->SetTitle(beitrag.Titel);
    fenster->SetContent(Ref<VelmorObject>(ansicht));
    vxamlFenster_[beitrag.Id] = fenster;
    FuegeAnsichtHinzu(fenster, beitrag.Ort, Ansichtsart::Markup);
  }
  if (!host_)
    return;
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // 2. Daten des Hosts.
  abos_.push_back(host_->DatenGesetzt().Abonniere([schwach](const protocol::DatenParameter& p) {
    auto f = schwach.lock();
    if (!f)
      return;
    f->Auf([schwach, p] {
      auto g = schwach.lock();
      if (!g || !p.Instanz)
        return;
      const auto it = g->vxamlAnsichten_.find(*p.Instanz);
      if (it != g->vxamlAnsichten_.end())
        it->second->UebernimmDaten(p);
    });
  }));
  // Auf dem UI-Thread für jede Markup-Ansicht, über eine Kopie: was sie tun, darf die Liste ändern.
  const auto jede = [schwach](std::function<void(VxamlAnsicht&)> tu) {
    auto f = schwach.lock();
    if (!f)
      return;
    f->Auf([schwach, tu = std::move(tu)] {
      auto g = schwach.lock();
      if (!g)
        return;
      std::vector<Ref<VxamlAnsicht>> stand;
      for (const auto& [instanz, ansicht] : g->vxamlAnsichten_)
        stand.push_back(ansicht);
      for (const auto& ansicht : stand)
        tu(*ansicht);
    });
  };
  // 3. Nach einem Neustart lädt jede Ansicht neu.
  abos_.push_back(host_->Neugestartet().Abonniere(
      [jede](std::int32_t) { jede([](VxamlAnsicht& a) { a.LadeAsync(); }); }));
  // 4. Der endgültige Halt.
  abos_.push_back(
      host_->HostAngehalten().Abonniere([jede] { jede([](VxamlAnsicht& a) { a.ZeigeAngehalten(); }); }));
  // 5. „ansicht/oeffnen“: erst der UI-Thread legt das Dokument an; die Antwort wartet darauf und
  // läuft danach über ihren eigenen Ausführer weiter, nie im Aufruf des UI-Threads.
  host_->BeiAnsichtOeffnen(
      [schwach](const protocol::OeffnenParameter& p) -> base::Aufgabe<protocols::Textwert> {
        auto antwort = std::make_shared<Antwort>();
        auto aufgabe = antwort->quelle.Aufgabe();
        auto f = schwach.lock();
        if (!f)
          return aufgabe;
        try {
          f->Auf([schwach, p, antwort] {
            protocols::Textwert instanz;
            if (auto g = schwach.lock())
              instanz = g->OeffneVxamlDokument(p.Ansicht.value_or(""), p.Titel, p.Argument);
            antwort->quelle.VersucheSetzeErgebnis(std::move(instanz));
          });
        } catch (const std::exception&) {
          // Der Dispatcher nimmt nichts mehr an: die Antwort ist keine Instanz.
        }
        return aufgabe;
      });
}

// Der Haken, den der Start der Erweiterungen erwartet, sobald der Host läuft.
base::Aufgabe<void> Hauptfenster::LadeVxamlFensterAsync() {
  Abschnitt("LadeVxamlFensterAsync");
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  std::vector<Ref<VxamlAnsicht>> stand;
  for (const auto& [instanz, ansicht] : vxamlAnsichten_)
    stand.push_back(ansicht);
  for (const auto& ansicht : stand)
    co_await ansicht->LadeAsync();
}

std::optional<std::string> Hauptfenster::OeffneVxamlDokument(const std::string& ansichtId,
                                                             const std::optional<std::string>& titel,
                                                             const std::optional<std::string>& argument) {
  const std::pair<protocol::AnsichtsBeitrag, std::string>* gefunden = nullptr;
  for (const auto& eintrag : beitraege_->Ansichten())
    if (eintrag.first.Id == ansichtId) {
      gefunden = &eintrag;
      break;
    }
  if (!gefunden || gefunden->first.Art != kVxaml || gefunden->first.Ort != kDokument) {
    ausgabe_->Schreibe("Erweiterungen", "Die Ansicht „" + ansichtId + "“ ist kein VXAML-Dokument.\n");
    return std::nullopt;
  }
  const auto& [beitrag, erweiterung] = *gefunden;
  const std::string instanz = "dok-" + base::ZufallsId();
  auto ansicht = Neu<VxamlAnsicht>(verwaltung_.get(), ausgabe_, erweiterung, beitrag, instanz, argument);
  ansicht->ZeigeText(std::string(VxamlAnsicht::kLaedt));
  auto dokument = Neu<DockDocument>();
  dokument->SetId("vxaml:" + instanz);
  dokument->SetTitle(titel && !NurLeerraum(*titel) ? Erste(*titel, protocol::OeffnenParameter::kTitelMax)
                                                   : beitrag.Titel);
  dokument->SetContent(Ref<VelmorObject>(ansicht));
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  abos_.push_back(dokument->Closed().Abonniere([schwach, instanz](DockContent&, EventArgs&) {
    auto f = schwach.lock();
    if (!f)
      return;
    const auto it = f->vxamlAnsichten_.find(instanz);
    if (it == f->vxamlAnsichten_.end())
      return;
    const Ref<VxamlAnsicht> ansicht = it->second;
    f->vxamlAnsichten_.erase(it);
    ansicht->Schliesse();
  }));
  vxamlAnsichten_[instanz] = ansicht;
  Zeige(dokument);
  ansicht->LadeAsync();
  return instanz;
}

}  // namespace velmor::studio::app
