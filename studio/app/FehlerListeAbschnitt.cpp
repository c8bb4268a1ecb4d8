// Der Abschnitt der Fehlerliste im Hauptfenster: die Liste über dem Diagnosespeicher, mit den
// offenen Dokumenten, dem aktiven Dokument und dem Sprung an den Ort einer Zeile; dazu der Haken,
// mit dem ein Lauf mit Fehlern die Liste auffrischt und nach vorn holt.

#include <optional>
#include <string>
#include <vector>

#include "protocols/Dateiuri.h"
#include "protocols/LspPositionen.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/Hauptfenster.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::studio::app {

using namespace velmor::ui;

void Hauptfenster::ErzeugeFehlerliste() {
  Abschnitt("ErzeugeFehlerliste");
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  fehlerliste_ = Neu<FehlerListe>(
      diagnosen_.get(),
      [schwach] {
        std::vector<std::string> pfade;
        if (auto f = schwach.lock())
          for (const Ref<EditorDokument>& d : f->Editoren())
            pfade.push_back(d->Pfad());
        return pfade;
      },
      [schwach]() -> std::optional<std::string> {
        auto f = schwach.lock();
        if (!f)
          return std::nullopt;
        const Ref<EditorDokument> aktiv = f->AktivesDokument();
        return aktiv ? std::optional<std::string>(aktiv->Pfad()) : std::nullopt;
      },
      [schwach](const FehlerEintrag& eintrag) {
        if (auto f = schwach.lock())
          f->Springe(eintrag.Ort);
      },
      dispatcher_);
  FehlerlisteHaken = [schwach] {
    auto f = schwach.lock();
    if (!f || !f->fehlerliste_)
      return;
    f->fehlerliste_->Aktualisiere();
    f->Zeige(f->fehlerliste_);
  };
}

}  // namespace velmor::studio::app
