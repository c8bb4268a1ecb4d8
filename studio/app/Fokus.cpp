// Der Tastaturfokus des Hauptfensters. Die Kürzel hört das Fenster nur, wenn der Fokus in seinem
// Baum liegt; ohne Fokus gehen Tasten an die Fensterwurzel darüber. Deshalb bekommt beim ersten
// Aktivieren der Dokumentbereich den Fokus (der Editor des aktiven Dokuments, sonst der
// Andockbereich), und ein Editor, zu dem ein Sprung führt, nimmt ihn, sobald er angeordnet ist.

#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Host.h"

namespace velmor::studio::app {

using namespace velmor::ui;

void Hauptfenster::RichteFokusEin() {
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  griffe_.push_back(Abonniere(static_cast<const VelmorProperty<>*>(Window::IsActiveProperty),
                              std::function<void()>([schwach] {
                                if (auto f = schwach.lock())
                                  f->BeimAktivieren();
                              })));
}

void Hauptfenster::BeimAktivieren() {
  if (!IsActive() || aktiviert_)
    return;
  aktiviert_ = true;
  if (FokusFrei())
    FokussiereDokumentbereich();
}

bool Hauptfenster::FokusFrei() const {
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  const UIElement* fokus = v ? v->Fokus() : nullptr;
  return !fokus || fokus == andocken_.get();
}

void Hauptfenster::FokussiereDokumentbereich() {
  if (const Ref<EditorDokument> dokument = AktivesDokument(); dokument && dokument->Editor())
    FokussiereBald(dokument->Editor());
  else if (andocken_)
    FokussiereBald(andocken_);
}

void Hauptfenster::FokussiereBald(const Ref<UIElement>& element) {
  fokusAbo_ = {};
  fokusWunsch_.reset();
  if (!element || element->Focus())
    return;
  const auto& verbindung = Verbindung();
  if (!verbindung || !verbindung->Fenster())
    return;
  // Ein neuer Reiter steht erst nach dem nächsten Bild im Baum. Das Fenster ordnet in einem Bild an,
  // bevor dieses Abonnement es hört; so nimmt das Element den Fokus gleich danach.
  fokusWunsch_ = element;
  fokusBilder_ = 0;
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  fokusAbo_ = verbindung->Fenster()->BildTakt().Abonniere([schwach](std::int64_t) {
    const auto f = schwach.lock();
    if (!f)
      return;
    const Ref<UIElement> ziel = f->fokusWunsch_.lock();
    if (ziel && !ziel->Focus() && ++f->fokusBilder_ < kFokusBilder)
      return;
    f->fokusWunsch_.reset();
    const base::Abonnement ende = std::move(f->fokusAbo_);
  });
}

}  // namespace velmor::studio::app
