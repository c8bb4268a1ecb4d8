#pragma once

// Zwei kleine Meldungen, deren Aussehen ganz aus den Vorlagen des Themas kommt:
// NotificationCard, eine anklickbare Karte mit Titel, Text, Art und Schliessteil, und Snackbar,
// eine Meldungszeile mit einer Aktion. Beide sind Live-Bereiche für die Hilfstechnik. Keine hat
// einen Zeitgeber, eine Warteschlange oder ein eigenes Öffnen: wer sie in den Baum setzt,
// entscheidet, wann sie erscheinen und gehen, und erfährt über den Zeigerrückruf, ob der Zeiger
// über ihnen steht (etwa um das Ausblenden anzuhalten, solange der Benutzer liest).

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "ui/controls/basic/ButtonBase.h"
#include "ui/core/Control.h"

namespace velmor::ui {

enum class NotificationType : std::uint8_t { Information = 0, Success = 1, Warning = 2, Error = 3 };

constexpr std::string_view ArtName(NotificationType) noexcept {
  return "NotificationType";
}
constexpr std::string_view MitgliedsName(NotificationType w) noexcept {
  constexpr std::string_view namen[] = {"Information", "Success", "Warning", "Error"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class NotificationCard : public ButtonBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<std::string>* MessageProperty;
  static inline const VelmorProperty<ui::NotificationType>* NotificationTypeProperty;

  static constexpr const char* kSchliessen = "PART_Schliessen";

  NotificationCard();

  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(const std::string& w) { SetValue(TitleProperty, w); }
  std::string Message() const { return GetValue(MessageProperty); }
  void SetMessage(const std::string& w) { SetValue(MessageProperty, w); }
  ui::NotificationType NotificationType() const { return GetValue(NotificationTypeProperty); }
  void SetNotificationType(ui::NotificationType w) { SetValue(NotificationTypeProperty, w); }

  // Gerufen, wenn der Schliessteil geklickt wurde.
  std::function<void()> Schliessrueckruf;
  // true, wenn der Zeiger die Karte betritt, false, wenn er sie verlässt.
  std::function<void(bool)> Zeigerrueckruf;

  void Schliessen(VelmorObject& sender, RoutedEventArgs& e);
  const Ref<ButtonBase>& Schliessteil() const noexcept { return schliessen_; }

 protected:
  void OnApplyTemplate() override;

 private:
  static void Einrichten();

  Ref<ButtonBase> schliessen_;
};

class Snackbar : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* MessageProperty;
  static inline const VelmorProperty<std::string>* ActionTextProperty;

  static constexpr const char* kAktion = "PART_Aktion";

  Snackbar();

  std::string Message() const { return GetValue(MessageProperty); }
  void SetMessage(const std::string& w) { SetValue(MessageProperty, w); }
  std::string ActionText() const { return GetValue(ActionTextProperty); }
  void SetActionText(const std::string& w) { SetValue(ActionTextProperty, w); }

  // Gerufen, wenn der Aktionsteil geklickt wurde.
  std::function<void()> Aktionsrueckruf;
  // true, wenn der Zeiger die Zeile betritt, false, wenn er sie verlässt.
  std::function<void(bool)> Zeigerrueckruf;

  void Aktion(VelmorObject& sender, RoutedEventArgs& e);
  // Zeigt den Aktionsteil mit „ActionText“, ohne Text blendet es ihn aus.
  void ZeigeAktion();
  const Ref<ButtonBase>& Aktionsteil() const noexcept { return aktion_; }

 protected:
  void OnApplyTemplate() override;

 private:
  static void Einrichten();

  Ref<ButtonBase> aktion_;
};

}  // namespace velmor::ui
