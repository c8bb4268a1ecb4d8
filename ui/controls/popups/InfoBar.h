#pragma once

// Eine Meldungsleiste im Fluss einer Seite: Sinnbild der Schwere, fetter Titel, Text, beliebiger
// Inhalt, ein Aktionsknopf und ein Schliessknopf auf einer in der Farbe der Schwere getönten
// Fläche. Sichtbar, solange „IsOpen“ gilt, sonst zusammengeklappt. Schliessen über den Knopf oder
// über „IsOpen“ fragt erst Closing (abbrechbar), dann folgt Closed. Das Öffnen von aussen wird
// der Hilfstechnik angesagt, für Error bestimmt, sonst höflich.
//
// Die Teile der Vorlage sind alle wahlweise und werden bei jeder Vorlage neu gesucht; jede
// Änderung einer Eigenschaft frischt sie auf (InfoBar::Aktualisiere).

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class Border;
class PathIcon;
class TextBlock;

enum class InfoBarSeverity : std::uint8_t { Informational = 0, Success = 1, Warning = 2, Error = 3 };

constexpr std::string_view ArtName(InfoBarSeverity) noexcept {
  return "InfoBarSeverity";
}
constexpr std::string_view MitgliedsName(InfoBarSeverity w) noexcept {
  constexpr std::string_view namen[] = {"Informational", "Success", "Warning", "Error"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

enum class InfoBarCloseReason : std::uint8_t { Knopf = 0, Programmatisch = 1 };

struct InfoBarClosingEventArgs {
  InfoBarCloseReason Reason = InfoBarCloseReason::Programmatisch;
  bool Cancel = false;
};

struct InfoBarClosedEventArgs {
  InfoBarCloseReason Reason = InfoBarCloseReason::Programmatisch;
};

class InfoBar : public ContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsOpenProperty;
  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<std::string>* MessageProperty;
  static inline const VelmorProperty<InfoBarSeverity>* SeverityProperty;
  static inline const VelmorProperty<bool>* IsClosableProperty;
  static inline const VelmorProperty<bool>* IsIconVisibleProperty;
  static inline const VelmorProperty<Ref<ButtonBase>>* ActionButtonProperty;

  static constexpr const char* kRahmen = "PART_Rahmen";
  static constexpr const char* kSymbol = "PART_Symbol";
  static constexpr const char* kTitel = "PART_Titel";
  static constexpr const char* kText = "PART_Text";
  static constexpr const char* kAktion = "PART_Aktion";
  static constexpr const char* kSchliessen = "PART_Schliessen";

  // Die Deckkraft der Tönung auf der Fläche und am Rand.
  static constexpr std::uint8_t kFlaechenAlpha = 34;
  static constexpr std::uint8_t kRandAlpha = 102;

  InfoBar();

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }
  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(const std::string& w) { SetValue(TitleProperty, w); }
  std::string Message() const { return GetValue(MessageProperty); }
  void SetMessage(const std::string& w) { SetValue(MessageProperty, w); }
  InfoBarSeverity Severity() const { return GetValue(SeverityProperty); }
  void SetSeverity(InfoBarSeverity w) { SetValue(SeverityProperty, w); }
  bool IsClosable() const { return GetValue(IsClosableProperty); }
  void SetIsClosable(bool w) { SetValue(IsClosableProperty, w); }
  bool IsIconVisible() const { return GetValue(IsIconVisibleProperty); }
  void SetIsIconVisible(bool w) { SetValue(IsIconVisibleProperty, w); }
  Ref<ButtonBase> ActionButton() const { return GetValue(ActionButtonProperty); }
  void SetActionButton(const Ref<ButtonBase>& w) { SetValue(ActionButtonProperty, w); }

  base::Abonnierbar<InfoBar&, RoutedEventArgs&>& CloseButtonClick() noexcept { return schliessklick_; }
  base::Abonnierbar<InfoBar&, InfoBarClosingEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<InfoBar&, InfoBarClosedEventArgs&>& Closed() noexcept { return closed_; }

  void OffenGeaendert(bool offen);
  // Schliesst mit dem Grund, wenn die Leiste offen ist und Closing nicht abbricht.
  void Schliesse(InfoBarCloseReason grund);
  void ZuGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void Aktualisiere();

  // Die Farbe der Schwere aus dem Thema, ohne Vollfarbpinsel dort ein deckendes Grau.
  graphics::Color Schwerefarbe() const;

  const Ref<Border>& Rahmen() const noexcept { return rahmen_; }
  const Ref<PathIcon>& Symbol() const noexcept { return symbol_; }
  const Ref<TextBlock>& Titel() const noexcept { return titel_; }
  const Ref<TextBlock>& Text() const noexcept { return text_; }
  const Ref<Border>& Aktion() const noexcept { return aktion_; }
  const Ref<ButtonBase>& Schliessknopf() const noexcept { return schliessen_; }

  // Registriert eine Texteigenschaft der Leiste.
  static const VelmorProperty<std::string>* Text(const char* name);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void SchreibeOffen(bool offen);

  Ref<Border> rahmen_;
  Ref<PathIcon> symbol_;
  Ref<TextBlock> titel_;
  Ref<TextBlock> text_;
  Ref<Border> aktion_;
  Ref<ButtonBase> schliessen_;
  bool schreibt_ = false;

  base::Ereignis<InfoBar&, RoutedEventArgs&> schliessklick_;
  base::Ereignis<InfoBar&, InfoBarClosingEventArgs&> closing_;
  base::Ereignis<InfoBar&, InfoBarClosedEventArgs&> closed_;
};

}  // namespace velmor::ui
