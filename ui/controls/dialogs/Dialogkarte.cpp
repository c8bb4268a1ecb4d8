#include "ui/controls/dialogs/Dialogkarte.h"

#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

const Typ& Dialogkarte::KlassenTyp() {
  static const Typ typ("Dialogkarte", &Control::KlassenTyp(), &Dialogkarte::Einrichten);
  return typ;
}

void Dialogkarte::Einrichten() {
  SchwebendProperty = VelmorProperty<>::Register<Dialogkarte, bool>("Schwebend");
}

const Typ& Meldungskarte::KlassenTyp() {
  static const Typ typ("Meldungskarte", &Dialogkarte::KlassenTyp(), &Meldungskarte::Einrichten);
  return typ;
}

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
      if (schwere >= 5)
        return {Symbole::Schild(), &ThemeFarben::DialogKopfbandText, Standardtext::Schild};
      return {nullptr, &ThemeFarben::SymbolInfo, Standardtext::Information};
  }
}

}  // namespace velmor::ui
