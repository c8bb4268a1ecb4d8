/*
 * Gives the templates of the dialog cards their frame, corners, button labels and symbols, and
 * takes back what happens in the built card. A task card is built in a fixed order: SetAufgabe,
 * then Nimm for the parts, then VorlageFertig, whose fertig_ tells Nimm that the next part starts
 * a new set. Clicks leave through MeldeKnopf, while option changes only update option_, to be read
 * later.
 */
#include "ui/controls/dialogs/Dialogkarte.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/ProgressBar.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& Dialogkarte::KlassenTyp() {
  static const Typ typ("Dialogkarte", &Control::KlassenTyp(), &Dialogkarte::Einrichten);
  return typ;
}

// SchwebendProperty is null until this has run, and Schwebend() reads its value through that
// pointer.
void Dialogkarte::Einrichten() {
  SchwebendProperty = VelmorProperty<>::Register<Dialogkarte, bool>("Schwebend");
}

PinselRef Dialogkarte::Rahmenpinsel() const {
  PinselRef p;
  if (!Schwebend() || !TryFindResource(&ThemeFarben::DialogRand, p))
    return nullptr;
  return p;
}

ui::CornerRadius Dialogkarte::Ecken(Eckenteil teil) const {
  if (!Schwebend())
    return ui::CornerRadius{};
  double r = 8;
  // The failed lookup and the bad values go back to 8 before the upper limit applies: infinity or
  // -1 gives 8, while 5000 gives 1000.
  if (!TryFindResource(&ThemeMasse::DialogEckenRadius, r) || !std::isfinite(r) || r < 0)
    r = 8;
  r = std::min(r, 1000.0);
  switch (teil) {
    case Eckenteil::Band:
      return ui::CornerRadius{r, r, 0, 0};
    case Eckenteil::Fuss:
      return ui::CornerRadius{0, 0, r, r};
    default:
      return ui::CornerRadius{r, r, r, r};
  }
}

void Dialogkarte::MeldeKnopf(std::int32_t eintrag) {
  // Eine Kopie: der Rückruf darf sich selbst ersetzen.
  if (const std::function<void(std::int32_t)> r = Knopfrueckruf)
    r(eintrag);
}

const Typ& Meldungskarte::KlassenTyp() {
  static const Typ typ("Meldungskarte", &Dialogkarte::KlassenTyp(), &Meldungskarte::Einrichten);
  return typ;
}

// Calls KlassenTyp() itself, so it must not run while the static typ there is still being
// initialised.
void Meldungskarte::Einrichten() {
  FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

std::string_view Meldungskarte::Beschriftung(std::int32_t code) noexcept {
  switch (code) {
    case 1:
      return Standardtexte::Text(Standardtext::Ok);
    case 2:
      return Standardtexte::Text(Standardtext::Abbrechen);
    case 3:
      return Standardtexte::Text(Standardtext::Beenden);
    case 4:
      return Standardtexte::Text(Standardtext::Wiederholen);
    case 5:
      return Standardtexte::Text(Standardtext::Ignorieren);
    case 6:
      return Standardtexte::Text(Standardtext::Ja);
    case 7:
      return Standardtexte::Text(Standardtext::Nein);
    case 10:
      return Standardtexte::Text(Standardtext::Erneut);
    default:
      return Standardtexte::Text(Standardtext::Weiter);
  }
}

const Typ& Aufgabenkarte::KlassenTyp() {
  static const Typ typ("Aufgabenkarte", &Dialogkarte::KlassenTyp(), &Aufgabenkarte::Einrichten);
  return typ;
}

void Aufgabenkarte::Einrichten() {
  FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
  IsTabStopProperty->OverrideMetadata(&KlassenTyp(), false);
}

Aufgabenkarte::Symbolwahl Aufgabenkarte::Symbol(std::int32_t schwere) {
  switch (schwere) {
    case 1:
      return {Symbole::Info(), &ThemeFarben::SymbolInfo, Standardtext::Information};
    case 2:
      return {Symbole::Warnung(), &ThemeFarben::SymbolWarnung, Standardtext::Warnung};
    case 3:
      return {Symbole::Fehler(), &ThemeFarben::SymbolFehler, Standardtext::Fehler};
    case 4:
      return {Symbole::Schild(), &ThemeFarben::SymbolInfo, Standardtext::Schild};
    default:
      // Cases 1 to 4 are gone by now: 7 gets the shield in DialogKopfbandText, 0 and -2 get no
      // symbol.
      if (schwere >= 5)
        return {Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild};
      return {nullptr, &ThemeFarben::SymbolInfo, Standardtext::Information};
  }
}

void Aufgabenkarte::Nimm(Teilart art, const Ref<UIElement>& teil, std::int32_t stelle) {
  if (!teil)
    return;
  // Die Teile der alten Vorlage gehören nicht mehr zur Karte.
  if (fertig_) {
    // Cleared once per build, at its first non-null part; resetting fertig_ keeps the following
    // parts from wiping it again.
    teile_.clear();
    fertig_ = false;
  }
  // Art and Stelle together form the key, so a repeated pair replaces the element instead of
  // adding a second entry.
  for (auto& t : teile_)
    if (t.Art == art && t.Stelle == stelle) {
      t.Element = teil;
      return;
    }
  teile_.push_back({art, stelle, teil});
  if (art == Teilart::Fortschritt && aufgabe_.Fortschritt && teil->TypVon().IstEin(ProgressBar::KlassenTyp()))
    static_cast<ProgressBar&>(*teil).SetValue(*aufgabe_.Fortschritt);
}

// The pointer is borrowed from teile_. Fetch it again after a new build, because the first new
// part drops the old references.
UIElement* Aufgabenkarte::Teil(Teilart art, std::int32_t stelle) const {
  for (const auto& t : teile_)
    if (t.Art == art && t.Stelle == stelle)
      return t.Element.get();
  return nullptr;
}

// The order of the two messages does not matter when the choice moves from 0 to 2: an "off" for 0
// that arrives after the "on" for 2 is ignored, and option_ stays 2.
void Aufgabenkarte::MeldeOption(std::int32_t stelle, bool an) {
  if (an)
    option_ = stelle;
  else if (option_ == stelle)
    option_ = -1;
}

}  // namespace velmor::ui
