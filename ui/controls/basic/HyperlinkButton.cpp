/*
 * Registers the two properties and carries out a click as one sequence: mark as visited, raise
 * RequestNavigate, open the address, raise Click, run the command. Navigation and command are
 * skipped when none is set. Errors are caught stage by stage and passed to Hyperlink::Merke, so a
 * throwing handler does not stop the later stages.
 */
#include "ui/controls/basic/HyperlinkButton.h"

#include <exception>
#include <string>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

const Typ& HyperlinkButton::KlassenTyp() {
  static const Typ typ("HyperlinkButton", &ButtonBase::KlassenTyp(), &HyperlinkButton::Einrichten);
  return typ;
}

void HyperlinkButton::Einrichten() {
  Hyperlink::KlassenTyp().StelleInitialisiert();
  NavigateUriProperty = VelmorProperty<>::Register<HyperlinkButton, UriRef>(
      "NavigateUri",
      PropertyMetadata<UriRef>{.Changed = [](VelmorObject& o, const UriRef&, const UriRef& neu) {
        // An empty or relative address clears the help text.
        static_cast<HyperlinkButton&>(o).AutomationDaten().SetHelpText(
            neu && neu->IstAbsolut() ? Hyperlink::Zieladresse(*neu) : std::string());
      }});
  IsVisitedProperty = VelmorProperty<>::Register<HyperlinkButton, bool>("IsVisited");
}

void HyperlinkButton::SetNavigateUri(std::string_view text) {
  SetNavigateUri(std::make_shared<const base::Uri>(base::Uri::Parse(text)));
}

void HyperlinkButton::OnClick() {
  // tiefe_ counts the OnClick calls of this button still on the stack. The excess call reports its
  // error instead of throwing, so the outer calls finish normally.
  if (tiefe_ >= Hyperlink::kMaxTiefe) {
    Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Ein Handler löst den HyperlinkButton immer wieder aus (mehr als " +
        std::to_string(Hyperlink::kMaxTiefe) + " Stufen); das weitere Auslösen entfällt.")));
    return;
  }
  struct Stufe {
    std::int32_t& tiefe;
    explicit Stufe(std::int32_t& t) : tiefe(t) { ++tiefe; }
    ~Stufe() { --tiefe; }
  };
  std::exception_ptr offen;
  {
    // A handler may drop the last reference to the button. Declared before stufe, this one
    // outlives it, so the destructor still finds tiefe_.
    const auto selbst = shared_from_this();
    SignalArgs::Abschnitt abschnitt;
    Stufe stufe(tiefe_);
    SetIsVisited(true);
    if (const UriRef uri = NavigateUri()) {
      RequestNavigateEventArgs args(Hyperlink::RequestNavigateEvent, uri);
      try {
        RaiseEvent(&args);
      } catch (...) {
        Hyperlink::Merke(std::current_exception(), offen);
      }
      Hyperlink::Oeffne(args, offen);
    }
    RoutedEventArgs klick(ClickEvent);
    try {
      RaiseEvent(&klick);
    } catch (...) {
      Hyperlink::Merke(std::current_exception(), offen);
    }
    if (const RelayCommandRef befehl = Command()) {
      const Ref<VelmorObject> parameter = CommandParameter();
      try {
        if (!befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); }))
          befehl->Execute(parameter);
      } catch (...) {
        Hyperlink::Merke(std::current_exception(), offen);
      }
    }
  }
  // Rethrown outside the block, after tiefe_ has been lowered again.
  if (offen)
    std::rethrow_exception(offen);
}

Ref<AutomationPeer> HyperlinkButton::OnCreateAutomationPeer() {
  return KnopfPeer(Knopfpeer::HyperlinkButton);
}

}  // namespace velmor::ui
