#pragma once

// Die zwei kleinen Leisten über dem Text des Code-Editors: die Suchleiste (Suchfeld mit Suche beim
// Tippen, Sprung zum vorigen und nächsten Treffer, Optionen, Suche nur in der Auswahl, eine
// Ersetzenzeile und ein Verlauf der Begriffe) und die Sprungleiste (eine Zeilennummer). Beide sind
// Teile der Vorlage des Editors („PART_Suchleiste“, „PART_Zeilensprung“), zugeklappt gebaut; der
// Editor öffnet und schliesst sie. Die Arbeit machen die Suchoperationen des Editors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/Control.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Button;
class CodeEditor;
class DockSymbolKnopf;
class StackPanel;
class TextBlock;
class TextBox;
class ToggleButton;
struct CodeSuchOptionen;

class CodeSuchleiste : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kVerlauf = 20;

  // Die Begriffe der Suche und des Ersatzes, neueste zuerst, ohne Doppelte; eine gemeinsame Stelle
  // des Blätterns (−1: es wird nicht geblättert).
  struct Verlauf {
    std::vector<std::string> Suche;
    std::vector<std::string> Ersatz;
    std::int32_t Stelle = -1;
  };

  explicit CodeSuchleiste(CodeEditor* editor);

  CodeSuchOptionen Optionen() const;
  bool InSelection() const;
  void SetInSelection(bool wert);

  void Oeffne(bool mitErsetzen, const std::optional<std::string>& vorgabe, bool inAuswahl);
  void Suche();
  void Wandere(bool rueckwaerts);
  void ErsetzeNaechsten();
  void ErsetzeAlle();
  void Geschlossen();
  void BereichGeschaltet();
  void Merke(std::vector<std::string>& liste, const std::string& text);
  void Blaettere(TextBox& feld, const std::vector<std::string>& liste, bool aelter);
  void Aktualisiere();
  void Taste(KeyEventArgs& e);

  const Verlauf& Verlaeufe() const noexcept { return verlauf_; }
  std::int32_t Suchursprung() const noexcept { return ursprung_; }
  bool ErsetzenSichtbar() const;

  // Die Teile, für Tests und die Barrierefreiheit.
  const Ref<TextBox>& Suchfeld() const noexcept { return suchfeld_; }
  const Ref<TextBox>& Ersatzfeld() const noexcept { return ersatzfeld_; }
  const Ref<TextBlock>& Status() const noexcept { return status_; }
  const Ref<ToggleButton>& GrossKleinSchalter() const noexcept { return grossKlein_; }
  const Ref<ToggleButton>& WortSchalter() const noexcept { return wort_; }
  const Ref<ToggleButton>& RegexSchalter() const noexcept { return regex_; }
  const Ref<ToggleButton>& AuswahlSchalter() const noexcept { return auswahl_; }
  const Ref<DockSymbolKnopf>& VorigerKnopf() const noexcept { return voriger_; }
  const Ref<DockSymbolKnopf>& NaechsterKnopf() const noexcept { return naechster_; }
  const Ref<DockSymbolKnopf>& SchliessenKnopf() const noexcept { return schliessen_; }
  const Ref<Button>& ErsetzenKnopf() const noexcept { return ersetzen_; }
  const Ref<Button>& AlleKnopf() const noexcept { return alle_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  Ref<ToggleButton> Schalter(const char* text, std::string_view name);
  Ref<DockSymbolKnopf> Knopf(const GeometrieRef& symbol, std::string_view name);
  void Baue();

  CodeEditor* editor_;
  Ref<StackPanel> stapel_, ersetzenZeile_;
  Ref<TextBox> suchfeld_, ersatzfeld_;
  Ref<TextBlock> status_;
  Ref<ToggleButton> grossKlein_, wort_, regex_, auswahl_;
  Ref<DockSymbolKnopf> voriger_, naechster_, schliessen_;
  Ref<Button> ersetzen_, alle_;
  Verlauf verlauf_;
  std::int32_t ursprung_ = 0;
};

class CodeZeilensprung : public Control {
  VELMOR_TYP()
 public:
  explicit CodeZeilensprung(CodeEditor* editor);

  void Oeffne();
  void Taste(KeyEventArgs& e);
  // Die Zeilennummer im Text: ganze Zahl mit Leerraum aussen und Vorzeichen, in 64 Bit, damit vor
  // dem Klemmen nichts überläuft; keine, wenn der Text keine Zahl ist.
  static std::optional<std::int64_t> LiesZahl(std::string_view text);

  const Ref<TextBlock>& Beschriftung() const noexcept { return beschriftung_; }
  const Ref<TextBox>& Zahlfeld() const noexcept { return feld_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  CodeEditor* editor_;
  Ref<StackPanel> stapel_;
  Ref<TextBlock> beschriftung_;
  Ref<TextBox> feld_;
};

}  // namespace velmor::ui
