/*
 * Supplies context menus through two seams, so their callers need not know the menu classes.
 * TrageEin installs one factory per seam; each object a factory makes owns its own ContextMenu,
 * and HaengeAn passes that menu to ContextMenuService. Entries are addressed by the index
 * NeuerEintrag returned, which stays valid because eintraege_ only grows.
 */
#include "ui/controls/menus/Kontextnaht.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/items/Wischmenue.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/ContextMenuService.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/Menuenaht.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

// Ein ContextMenu hinter der Naht. Das Element hält dieses Menü; das Menü hält sein Element nur
// schwach (PlacementTarget), die Rückrufe halten es ebenso schwach.
class Kontextmenue final : public IKontextmenue {
 public:
  std::size_t NeuerEintrag(std::function<void()> klick) override {
    auto eintrag = Neu<MenuItem>();
    // An empty callback gets no handler, since calling an empty std::function would throw on the
    // click.
    if (klick) {
      // Copies of the handler share this one callback, including any state it carries.
      auto lauf = std::make_shared<std::function<void()>>(std::move(klick));
      eintrag->AddHandler(MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                    [lauf](VelmorObject&, RoutedEventArgs&) { (*lauf)(); }));
    }
    menue_->Items().Add(eintrag);
    eintraege_.push_back(std::move(eintrag));
    return eintraege_.size() - 1;
  }

  // Der Text ist ein Menükopf: „_“ vor einem Zeichen macht es zur Zugriffstaste.
  void Beschrifte(std::size_t eintrag, std::string_view text) override {
    // An index that was never handed out throws std::out_of_range here.
    MenuItem& e = *eintraege_.at(eintrag);
    // Compared first, because SetHeader would put a new string object in place even for the same
    // text.
    const std::string* jetzt = Zeichenkette::TextVon(e.Header().get());
    if (!jetzt || *jetzt != text)
      e.SetHeader(std::string(text));
  }

  void SetzeAktiv(std::size_t eintrag, bool aktiv) override { eintraege_.at(eintrag)->SetIsEnabled(aktiv); }

  void BeiOffen(std::function<void()> offen) override {
    // The old subscription goes first, so one callback at most is attached and an empty function
    // just removes it.
    abo_ = {};
    if (!offen)
      return;
    abo_ = menue_->Opened().Abonniere([offen = std::move(offen)](ContextMenu&, EventArgs&) { offen(); });
  }

  bool IstOffen() const override { return menue_->IsOpen(); }

  void HaengeAn(UIElement& element) override { ContextMenuService::SetContextMenu(&element, menue_); }

 private:
  Ref<ContextMenu> menue_ = Neu<ContextMenu>();
  std::vector<Ref<MenuItem>> eintraege_;
  // Declared after menue_ and so destroyed before it, while the menu is still held.
  base::Abonnement abo_;
};

// Das Kontextmenü einer Wischansicht; sie hält es, das Menü kennt sie nur als PlacementTarget.
class Wischmenue final : public IWischmenue {
 public:
  void Leere() override { menue_->Items().Clear(); }
  std::size_t Anzahl() const override { return static_cast<std::size_t>(menue_->Items().Count()); }
  void HaengeAn(UIElement& element) override { ContextMenuService::SetContextMenu(&element, menue_); }

 private:
  Ref<ContextMenu> menue_ = Neu<ContextMenu>();
};

}  // namespace

void Kontextnaht::TrageEin() {
  static std::once_flag einmal;
  // Threads arriving together wait here until both factories are set.
  std::call_once(einmal, [] {
    Menuenaht::Von().NeuesMenue = []() -> std::unique_ptr<IKontextmenue> {
      return std::make_unique<Kontextmenue>();
    };
    Wischmenuenaht::Von().NeuesMenue = []() -> std::unique_ptr<IWischmenue> {
      return std::make_unique<Wischmenue>();
    };
  });
}

}  // namespace velmor::ui
