// Die Flächen des Hauptfensters: Menü-, Werkzeug- und Statusleiste, die Befehlspalette und der
// Andockbereich mit der Dokumentgruppe und den Werkzeugfenstern.
//
// Der Andockbereich bekommt seinen Baum von der Standardanordnung und der gespeicherten
// (Anordnung.cpp).

#include <algorithm>
#include <filesystem>

#include "studio/app/AusgabeFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/MenueleistenPanel.h"
#include "studio/core/Einstellungen.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/items/ItemsPanelTemplate.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/popups/InfoBar.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/layout/DockPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

// Fills the members that BaueInhalt later places, so it must run first. hauptstatusText_ is not
// created here but dereferenced, so it must already exist.
void Hauptfenster::ErzeugeLeisten() {
  Abschnitt("ErzeugeLeisten");
  menue_ = Neu<Menu>();
  // Was nicht in die Breite passt, erreicht der Überlaufeintrag am Ende (BaueMenues).
  static const ItemsPanelTemplateRef zeile =
      std::make_shared<ItemsPanelTemplate>([] { return Neu<MenueleistenPanel>(); });
  // The template is static and shared by later calls, but its lambda builds a new panel each time
  // it is invoked.
  menue_->SetItemsPanel(zeile);
  werkzeugleiste_ = Neu<ToolBar>();
  statusleiste_ = Neu<StatusBar>();
  // Der Hauptstatus steht vorn und nimmt die freie Breite.
  auto haupt = Neu<StatusBarItem>();
  haupt->SetSpring(true);
  hauptstatusText_->SetMargin(Thickness{8, 2, 16, 2});
  haupt->SetContent(hauptstatusText_);
  statusleiste_->Items().Add(haupt);

  palette_ = Neu<CommandPalette>();
  // shared_from_this needs a window already owned by a shared_ptr, so this cannot run from the
  // constructor. The weak pointer keeps the palette's handler from holding its own window alive.
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  abos_.push_back(palette_->ItemInvoked().Abonniere([schwach](CommandPalette&, CommandPaletteItem&) {
    if (auto f = schwach.lock())
      f->SetzeZustand(std::string(kBereit));
  }));
}

// Until this has run, Zeige drops each request because andocken_ is still null.
void Hauptfenster::ErzeugeAndockbereich() {
  Abschnitt("ErzeugeAndockbereich");
  // Der Baum kommt mit der Standardanordnung (Anordnung.cpp).
  andocken_ = Neu<DockManager>();
}

// The order of the children is the layout: bars claim their edges first, and andocken_ comes last
// without a Dock value. ErzeugeLeisten and ErzeugeAndockbereich must have run.
Ref<UIElement> Hauptfenster::BaueInhalt() {
  auto inhalt = Neu<DockPanel>();
  for (const Ref<FrameworkElement>& oben : {Ref<FrameworkElement>(palette_), Ref<FrameworkElement>(menue_),
                                            Ref<FrameworkElement>(werkzeugleiste_)}) {
    DockPanel::SetDock(oben.get(), Dock::Top);
    inhalt->Children().Add(oben);
  }
  DockPanel::SetDock(statusleiste_.get(), Dock::Bottom);
  inhalt->Children().Add(statusleiste_);
  inhalt->Children().Add(andocken_);
  return inhalt;
}

// Can be called repeatedly: it reports only what came in since the last call, from the settings by
// a remembered index and from ladewarnungen_ by emptying it.
void Hauptfenster::ZeigeLadewarnungen() {
  const std::vector<std::string> einstellungen = einstellungen_->Warnungen();
  std::vector<std::string> neu;
  // With 2 warnings shown earlier and 3 present now, only index 2 is added.
  for (std::size_t i = gezeigteEinstellungswarnungen_; i < einstellungen.size(); ++i)
    neu.push_back(einstellungen[i]);
  gezeigteEinstellungswarnungen_ = einstellungen.size();
  neu.insert(neu.end(), std::make_move_iterator(ladewarnungen_.begin()),
             std::make_move_iterator(ladewarnungen_.end()));
  // The strings were moved from; clearing removes the leftovers, so the next call does not report
  // them again.
  ladewarnungen_.clear();
  // Without new warnings the hint stays as it is, open or closed.
  if (neu.empty())
    return;
  for (const std::string& zeile : neu)
    ausgabe_->Schreibe("Allgemein", zeile + "\n");
  // Running total over all calls: 1 warning, then 2 more, makes the message say 3.
  gezeigteLadewarnungen_ += neu.size();

  // Ein Hinweis für alle, oben im Fenster unter den Leisten; ein späterer zählt weiter.
  if (!ladehinweis_) {
    // If the content is not the panel from BaueInhalt, only the hint is skipped; the warnings are
    // already written and counted, so a hint created later still includes them.
    auto inhalt = std::dynamic_pointer_cast<DockPanel>(Content());
    if (!inhalt)
      return;
    ladehinweis_ = Neu<InfoBar>();
    ladehinweis_->SetSeverity(InfoBarSeverity::Warning);
    ladehinweis_->SetTitle("Konfiguration");
    auto zeigen = Neu<Button>();
    zeigen->SetContent(std::string("Ausgabe zeigen"));
    const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
    zeigen->AddHandler(ButtonBase::ClickEvent, [schwach](VelmorObject&, RoutedEventArgs&) {
      if (auto f = schwach.lock()) {
        f->ausgabe_->WaehleKanal("Allgemein");
        f->Zeige(f->ausgabe_);
      }
    });
    ladehinweis_->SetActionButton(zeigen);
    DockPanel::SetDock(ladehinweis_.get(), Dock::Top);
    // Hinter Palette, Menü- und Werkzeugleiste, vor Statusleiste und Andockbereich.
    std::int32_t platz = 0;
    // Palette 0, menu 1, toolbar 2 give position 3, so andocken_ remains the last child. Without
    // the toolbar the hint goes to the front.
    for (std::int32_t i = 0; i < inhalt->Children().Count(); ++i)
      if (inhalt->Children()[i] == werkzeugleiste_)
        platz = i + 1;
    inhalt->Children().Insert(platz, ladehinweis_);
  }
  const std::size_t n = gezeigteLadewarnungen_;
  ladehinweis_->SetMessage(
      "Beim Laden der Konfiguration " +
      (n == 1 ? std::string("gab es eine Warnung") : "gab es " + std::to_string(n) + " Warnungen") +
      "; sie stehen in der Ausgabe unter „Allgemein“.");
  ladehinweis_->SetIsOpen(true);
}

// A null content is ignored.
void Hauptfenster::Zeige(const Ref<DockContent>& inhalt) {
  if (inhalt && andocken_)
    andocken_->Show(inhalt);
}

void Hauptfenster::ZeigeDokument(const Ref<EditorDokument>& dokument) {
  Zeige(dokument);
}

}  // namespace velmor::studio::app
