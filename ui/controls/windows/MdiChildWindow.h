#pragma once

// Ein Kindfenster eines MdiClient: ein Element im Baum des Fensters (kein Host-Fenster) mit
// Titelleiste, Schliessen, Maximieren und Minimieren. Im freien Fensterbetrieb verschiebt ein Druck
// in die Titelleiste das Fenster, ein Druck auf einen 6 Einheiten breiten Rand ändert seine Grösse;
// beides führt der Client unter seinem Zeigerfang. Ein doppelter Druck auf die Titelleiste (höchstens
// 500 ms und 4 Einheiten auseinander) maximiert oder stellt wieder her. Im Reiterbetrieb ist die
// Titelleiste eingeklappt. Die Teile der Vorlage sind alle freiwillig.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/windows/Fenstertypen.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class Border;
class Button;
class ContentPresenter;
class MdiClient;
class PointerEventArgs;
class TextBlock;

class MdiChildWindow : public ContentControl {
  VELMOR_TYP()
 public:
  // Die Ränder als Flaggen.
  static constexpr std::uint8_t kLinks = 1, kOben = 2, kRechts = 4, kUnten = 8;
  static constexpr double kRand = 6;
  static constexpr double kStandardBreite = 320, kStandardHoehe = 220;
  static constexpr double kMinBreite = 120, kMinHoehe = 60;
  static constexpr std::int64_t kDoppelMs = 500;
  static constexpr double kDoppelWeg = 4;

  static inline const VelmorProperty<std::string>* TitleProperty;
  static inline const VelmorProperty<ui::WindowState>* WindowStateProperty;
  static inline const VelmorProperty<double>* LeftProperty;
  static inline const VelmorProperty<double>* TopProperty;
  static inline const VelmorProperty<bool>* IsActiveProperty;
  static inline const VelmorProperty<bool>* MinimizeBoxProperty;
  static inline const VelmorProperty<bool>* MaximizeBoxProperty;
  static inline const VelmorProperty<bool>* ControlBoxProperty;

  MdiChildWindow();
  ~MdiChildWindow() override;

  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(std::string w) { SetValue(TitleProperty, std::move(w)); }
  ui::WindowState WindowState() const { return GetValue(WindowStateProperty); }
  void SetWindowState(ui::WindowState w) { SetValue(WindowStateProperty, w); }
  double Left() const { return GetValue(LeftProperty); }
  void SetLeft(double w) { SetValue(LeftProperty, w); }
  double Top() const { return GetValue(TopProperty); }
  void SetTop(double w) { SetValue(TopProperty, w); }
  bool IsActive() const { return GetValue(IsActiveProperty); }
  bool MinimizeBox() const { return GetValue(MinimizeBoxProperty); }
  void SetMinimizeBox(bool w) { SetValue(MinimizeBoxProperty, w); }
  bool MaximizeBox() const { return GetValue(MaximizeBoxProperty); }
  void SetMaximizeBox(bool w) { SetValue(MaximizeBoxProperty, w); }
  bool ControlBox() const { return GetValue(ControlBoxProperty); }
  void SetControlBox(bool w) { SetValue(ControlBoxProperty, w); }

  // Closing, dann (ohne Abbruch) aus dem Client und Closed; false, wenn abgelehnt wurde.
  bool Close();
  // Left, Top, Width, Height mit 0, 0, 320, 220 für NaN.
  graphics::Rect RestoreBounds() const;
  // Der Client, zu dem das Fenster gehört, oder keiner.
  Ref<MdiClient> Client() const { return client_.lock(); }
  bool Reiterinhalt() const noexcept { return reiter_; }

  // Die Ränder am Punkt (Koordinaten des Fensters).
  std::uint8_t KantenBei(double x, double y) const;
  // Das neue Rechteck eines Zugs aus dem Startrechteck um (dx, dy).
  static graphics::Rect Gezogen(const graphics::Rect& start, std::uint8_t kanten, double dx, double dy);

  base::Abonnierbar<MdiChildWindow&, EventArgs&>& Activated() noexcept { return activated_; }
  base::Abonnierbar<MdiChildWindow&, EventArgs&>& Deactivate() noexcept { return deactivate_; }
  base::Abonnierbar<MdiChildWindow&, CancelEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<MdiChildWindow&, EventArgs&>& Closed() noexcept { return closed_; }

  // Für den Client.
  void MeldeAktiv(bool aktiv);
  void SetzeClient(const Ref<MdiClient>& client) { client_ = client; }
  void SetzeReiterinhalt(bool reiter);
  void Aktualisiere();

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  bool HitTestCore(double x, double y) override;
  // Der Name für die Barrierefreiheit folgt dem Titel.
  void OnContentChanged(const Ref<VelmorObject>&) override {}

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void TitelGeaendert();
  void ZustandGeaendert();
  void LageGeaendert();
  void SchliessenGeklickt(VelmorObject&, RoutedEventArgs&);
  void MaximierenGeklickt(VelmorObject&, RoutedEventArgs&);
  void MinimierenGeklickt(VelmorObject&, RoutedEventArgs&);
  bool AusDerTitelleiste(const Ref<VelmorObject>& quelle) const;

  Schwach<MdiClient> client_;
  bool reiter_ = false;
  Ref<Border> titelleiste_;
  Ref<TextBlock> titel_;
  Ref<ContentPresenter> inhalt_;
  Ref<Button> schliessen_, maximieren_, minimieren_;
  // Der letzte linke Druck in die Titelleiste.
  std::optional<std::int64_t> druckZeit_;
  graphics::Point druckPunkt_;

  base::Ereignis<MdiChildWindow&, EventArgs&> activated_;
  base::Ereignis<MdiChildWindow&, EventArgs&> deactivate_;
  base::Ereignis<MdiChildWindow&, CancelEventArgs&> closing_;
  base::Ereignis<MdiChildWindow&, EventArgs&> closed_;
};

}  // namespace velmor::ui
