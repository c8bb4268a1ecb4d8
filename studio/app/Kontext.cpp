// Die Kontextwerte des Hauptfensters: das Tor des Befehlsregisters, die Schlüssel, die das Fenster
// selbst setzt, die Werte des Erweiterungs-Hosts und der Neubau der Flächen nach einer Änderung.
//
// Menüs, Leiste und Palette werden nie an Ort und Stelle geändert: jede echte Änderung eines
// Werts plant einen ganzen Neubau, und alle Änderungen einer Runde des UI-Threads teilen sich
// einen.

#include <algorithm>
#include <filesystem>

#include "base/Fehler.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

using namespace velmor::ui;

void Hauptfenster::RichteKontextEin() {
  Abschnitt("RichteKontextEin");
  // 1. Das Tor zuerst: Menüs, Tasten, Palette und die Befehle der Erweiterungen treffen es alle.
  // Es kommt auch aus dem Pool; Register und Werte lesen dort unter ihren Sperren.
  befehle_->Erlaubt([beitraege = beitraege_.get(), kontext = kontext_.get()](const std::string& id) {
    return beitraege->IstFreigegeben(id, kontext);
  });
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // 2. und 3.
  abos_.push_back(kontext_->Geaendert().Abonniere([schwach] {
    if (auto f = schwach.lock())
      f->PlaneMenues();
  }));
  for (const VelmorProperty<>* eigenschaft :
       {static_cast<const VelmorProperty<>*>(DockManager::ActiveContentProperty),
        static_cast<const VelmorProperty<>*>(DockManager::ActiveDocumentProperty)})
    griffe_.push_back(andocken_->Abonniere(eigenschaft, std::function<void()>([schwach] {
                                             if (auto f = schwach.lock())
                                               f->AktualisiereKontext();
                                           })));
  // 4. Werte des Hosts kommen auf seinem Lesethread und werden auf dem UI-Thread gesetzt.
  abos_.push_back(host_->KontextGesetzt().Abonniere(
      [schwach](const std::string& schluessel, const std::optional<protocol::DatenWert>& wert) {
        auto f = schwach.lock();
        if (!f)
          return;
        f->Auf([schwach, schluessel, wert] {
          auto g = schwach.lock();
          if (!g)
            return;
          try {
            if (wert)
              g->kontext_->Setze(schluessel, *wert);
            else
              g->kontext_->Setze(schluessel, std::nullopt);
          } catch (const base::ArgumentFehler& e) {
            g->SchreibeAusgabe("Erweiterungen", std::string(e.what()) + "\n");
          }
        });
      }));
  // 5.
  AktualisiereKontext();
}

void Hauptfenster::AktualisiereKontext() {
  Abschnitt("AktualisiereKontext");
  const Ref<EditorDokument> dokument = AktivesDokument();
  kontext_->Setze("editorOffen", dokument != nullptr);
  if (dokument) {
    std::string endung = std::filesystem::path(dokument->Pfad()).extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    kontext_->Setze("dateiendung", endung);
  } else {
    kontext_->Setze("dateiendung", std::nullopt);
  }
  const Ref<DockContent> aktiv = andocken_ ? andocken_->ActiveContent() : nullptr;
  if (aktiv && !aktiv->Id().empty())
    kontext_->Setze("ansichtFokus", aktiv->Id());
  else
    kontext_->Setze("ansichtFokus", std::nullopt);
  kontext_->Setze("arbeitsordnerOffen", arbeitsbereich_->Ordner().has_value());
  SetzeSprachKontext(dokument);
}

void Hauptfenster::PlaneMenues() {
  if (menuesGeplant_)
    return;
  if (!dispatcher_) {
    BaueMenues();
    return;
  }
  menuesGeplant_ = true;
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  dispatcher_->Post(DispatcherPrioritaet::Normal, [schwach] {
    if (auto f = schwach.lock()) {
      f->menuesGeplant_ = false;
      f->BaueMenues();
    }
  });
}

}  // namespace velmor::studio::app
