// Der Abschnitt der Erweiterungen im Hauptfenster: Schalter und Erweiterungsordner des Benutzers,
// die Baumansichten der Beiträge, der Start der Erweiterungen nach dem Zeigen, Installieren und
// Entfernen, das Fenster „Erweiterungen“ und das Neuladen der IDE.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/BaumAnsicht.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/ErweiterungsFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/ErweiterungsPaket.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/SprachDienste.h"
#include "studio/core/StudioOrdner.h"
#include "ui/controls/docking/DockManager.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;
using namespace velmor::ui;

namespace {

constexpr std::string_view kKanal = "Erweiterungen";

// Der Pfad des Host-Programms, wenn es fehlt: statt der Bibliotheksdatei, die ein Laufzeitstarter
// ausführen würde, die Datei, die neben die IDE gehört. Nichts, wenn es die Datei gibt.
std::optional<std::string> FehlenderHost(const std::string& host) {
  std::error_code fehler;
  if (fs::exists(host, fehler))
    return std::nullopt;
  const std::string_view endung = core::StudioOrdner::kHostBibliotheksEndung;
  if (host.size() > endung.size() && host.ends_with(endung)) {
    const std::string programm = host.substr(0, host.size() - endung.size());
    if (fs::exists(programm, fehler))
      return std::nullopt;
    return programm;
  }
  return host;
}

// Voll gemacht und ohne Schrägstrich am Ende; Verknüpfungen bleiben, wie sie sind.
std::string VollerOrdner(const fs::path& pfad) {
  std::error_code ec;
  fs::path voll = fs::absolute(pfad, ec);
  if (ec)
    voll = pfad;
  voll = voll.lexically_normal();
  std::string text = voll.string();
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<core::ErweiterungsSchalter> Hauptfenster::RichteSchalterEin() {
  Abschnitt("RichteSchalterEin");
  erweiterungsordner_ = optionen_.Erweiterungsordner.empty()
                            ? (fs::path(core::StudioOrdner::Konfiguration()) / "erweiterungen").string()
                            : optionen_.Erweiterungsordner.back();
  return std::make_unique<core::ErweiterungsSchalter>(fs::path(optionen_.Konfiguration) /
                                                      std::string(core::ErweiterungsSchalter::kDateiname));
}

void Hauptfenster::RichteBaumansichtenEin() {
  Abschnitt("RichteBaumansichtenEin");
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  for (const auto& [beitrag, erweiterung] : beitraege_->Ansichten()) {
    if (beitrag.Art != "baum")
      continue;
    auto ansicht = Neu<BaumAnsicht>(
        beitrag,
        [host = host_](std::string id, protocols::Textwert knoten, std::stop_token abbruch) {
          return host->KinderAsync(std::move(id), std::move(knoten), std::move(abbruch));
        },
        [schwach](std::string befehl, std::vector<std::string> argumente) -> base::Aufgabe<void> {
          if (const auto f = schwach.lock())
            return f->Befehle().AusfuehrenAsync(std::move(befehl), std::move(argumente));
          return base::Aufgabe<void>::Fertig();
        },
        [schwach](std::string_view ort, const std::optional<std::string>& kontext) {
          const auto f = schwach.lock();
          return f ? f->KontextmenueFuer(ort, kontext) : std::vector<core::MenueEintrag>();
        });
    baeume_.push_back(ansicht);
    FuegeAnsichtHinzu(ansicht, beitrag.Ort, Ansichtsart::Baum);
  }
}

Ref<BaumAnsicht> Hauptfenster::Baumansicht(std::string_view id) const {
  for (const auto& b : baeume_)
    if (b->Beitrag().Id == id)
      return b;
  return nullptr;
}

void Hauptfenster::BaumNeuLaden(const std::string& ansicht, const std::optional<std::string>& knoten) {
  // Niemand wartet: der Fehler eines Neuladens fällt weg. Eine unbekannte Ansicht ändert nichts.
  if (const auto b = Baumansicht(ansicht))
    b->LadeNeuAsync(knoten);
}

base::Aufgabe<void> Hauptfenster::StarteErweiterungenAsync() {
  Abschnitt("StarteErweiterungenAsync");
  auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  SetzeZustand("Erweiterungen werden geladen…");
  const auto ordner = arbeitsbereich_->Ordner();
  sprachen_->SetzeArbeitsordner(ordner);
  try {
    co_await verwaltung_->StarteAsync(ordner);
  } catch (const std::exception& e) {
    // Fehlt das Programm des Hosts, sagt die Statusleiste selbst, welche Datei; der Kanal öffnet
    // sich nicht von allein.
    if (const auto fehlt = FehlenderHost(optionen_.Host)) {
      const std::string satz = "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + *fehlt + ").";
      ausgabe_->Schreibe(std::string(kKanal), satz + "\n");
      SetzeZustand(satz);
      co_return;
    }
    ausgabe_->Schreibe(std::string(kKanal),
                       std::string("Der Erweiterungs-Host liess sich nicht starten: ") + e.what() + "\n");
    SetzeZustand("Ohne Erweiterungen");
    co_return;
  }
  // Die Baumansichten in der Folge ihres Baus; nur die einer aktiven Erweiterung laden.
  // Eine Ansicht, die nicht lädt, hält den Start nicht auf: ihr Fehler steht in „Erweiterungen“,
  // die übrigen Ansichten, die Markup-Fenster und die Aufgaben folgen trotzdem.
  for (const Ref<BaumAnsicht>& baum : std::vector<Ref<BaumAnsicht>>(baeume_)) {
    const std::string id = baum->Beitrag().Id;
    try {
      co_await LadeBaumansichtAsync(baum);
    } catch (const std::exception& e) {
      ausgabe_->Schreibe(std::string(kKanal),
                         "Die Ansicht „" + id + "“ liess sich nicht laden: " + e.what() + "\n");
    }
  }
  co_await LadeVxamlFensterAsync();
  PlaneAufgaben();
  SetzeZustand(std::string(kBereit));
}

base::Aufgabe<void> Hauptfenster::LadeBaumansichtAsync(Ref<BaumAnsicht> baum) {
  const std::string id = baum->Beitrag().Id;
  co_await verwaltung_->LoeseAusAsync(std::string(core::ErweiterungsVerwaltung::kAnsicht) + id);
  std::optional<std::string> erweiterung;
  for (const auto& m : verwaltung_->Geladen()) {
    for (const auto& a : m.Beitraege.Ansichten)
      if (a.Id == id) {
        erweiterung = m.Id;
        break;
      }
    if (erweiterung)
      break;
  }
  if (erweiterung && host_->IstAktiv(*erweiterung))
    co_await baum->LadeAsync();
}

bool Hauptfenster::IstBenutzerErweiterung(const protocol::Manifest& manifest) const {
  if (optionen_.Erweiterungsordner.size() <= 1 || manifest.Ordner.empty())
    return false;
  return VollerOrdner(fs::path(VollerOrdner(manifest.Ordner)).parent_path()) ==
         VollerOrdner(erweiterungsordner_);
}

core::PaketErgebnis Hauptfenster::Installiere(const std::string& paket) {
  core::ErweiterungsPaket::Kennungen mitgeliefert;
  for (const auto& g : verwaltung_->Gefunden())
    if (!IstBenutzerErweiterung(g.Manifest))
      mitgeliefert.insert(g.Manifest.Id);
  core::PaketErgebnis ergebnis =
      core::ErweiterungsPaket::Installiere(paket, erweiterungsordner_, mitgeliefert);
  if (ergebnis.Manifest) {
    const auto& m = *ergebnis.Manifest;
    std::erase_if(installiert_, [&m](const protocol::Manifest& alt) { return alt.Id == m.Id; });
    installiert_.push_back(m);
    ausgabe_->Schreibe(std::string(kKanal),
                       "Installiert: " + m.Name + " " + m.Version + " (" + m.Id + ") in " + m.Ordner + "\n");
  } else {
    ausgabe_->Schreibe(std::string(kKanal), paket + ": " + ergebnis.Fehler.value_or(std::string()) + "\n");
  }
  return ergebnis;
}

bool Hauptfenster::EntferneErweiterung(const std::string& id) {
  // Der Ordner der gefundenen Erweiterung, sonst der einer in diesem Lauf installierten: Ordner
  // heissen nicht immer wie ihre Kennung, und ein anderer Ordner dieses Namens gehört womöglich
  // einer anderen Erweiterung.
  std::optional<std::string> ordner;
  for (const auto& g : verwaltung_->Gefunden())
    if (g.Manifest.Id == id) {
      if (!IstBenutzerErweiterung(g.Manifest))
        return false;
      ordner = g.Manifest.Ordner;
      break;
    }
  if (!ordner)
    for (auto it = installiert_.rbegin(); it != installiert_.rend(); ++it)
      if (it->Id == id) {
        ordner = it->Ordner;
        break;
      }
  if (!ordner || !core::ErweiterungsPaket::EntferneOrdner(*ordner, erweiterungsordner_))
    return false;
  std::erase_if(installiert_, [&id](const protocol::Manifest& m) { return m.Id == id; });
  return true;
}

Ref<ErweiterungsFenster> Hauptfenster::ZeigeErweiterungsFenster() {
  Abschnitt("ZeigeErweiterungsFenster");
  Ref<ErweiterungsFenster> fenster;
  for (const auto& inhalt : andocken_->Contents())
    if (inhalt->Id() == ErweiterungsFenster::kId) {
      fenster = std::dynamic_pointer_cast<ErweiterungsFenster>(inhalt);
      break;
    }
  if (fenster)
    fenster->Aktualisiere();
  else
    fenster = Neu<ErweiterungsFenster>(*this);
  andocken_->Show(fenster);
  return fenster;
}

base::Aufgabe<void> Hauptfenster::NeuLadenAsync() {
  Abschnitt("NeuLadenAsync");
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  if (optionen_.Neustart) {
    co_await optionen_.Neustart();
    co_return;
  }
  if (!NeustartProgramm)
    co_return;
  base::ProzessStart start;
  start.Programm = *NeustartProgramm;
  if (const auto ordner = arbeitsbereich_->Ordner())
    start.Argumente.push_back(*ordner);
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Ausgabe = base::Umleitung::Erben;
  start.Fehlerausgabe = base::Umleitung::Erben;

  // Erst die Frage nach geänderten Dokumenten, damit „Abbrechen“ sicher nichts startet.
  std::vector<Ref<EditorDokument>> geaenderte;
  for (auto& d : Editoren())
    if (d->Geaendert())
      geaenderte.push_back(std::move(d));
  if (!geaenderte.empty() && !schliessenBestaetigt_)
    co_await FrageBeimBeendenAsync(std::move(geaenderte));
  else
    Close();
  // Erst wenn das Fenster zu ist und sein Host-Fenster losgelassen hat, kommt das neue Programm.
  if (!IstGeschlossen() || Verbindung())
    co_return;
  try {
    auto nachfolger = base::Prozess::Starte(start);
    nachfolger_ = nachfolger->Pid();
    nachfolger->Loese();
  } catch (const base::EaFehler& e) {
    ausgabe_->Schreibe("Allgemein", std::string("Neu laden gescheitert: ") + e.what() + "\n");
  } catch (const base::UngueltigeOperationFehler& e) {
    ausgabe_->Schreibe("Allgemein", std::string("Neu laden gescheitert: ") + e.what() + "\n");
  } catch (const base::ArgumentFehler& e) {
    ausgabe_->Schreibe("Allgemein", std::string("Neu laden gescheitert: ") + e.what() + "\n");
  }
}

}  // namespace velmor::studio::app
