#pragma once

// Ein Bereich für mehrere Dokumente in einem Fenster: MdiClient zeigt seine MdiChildWindows als
// Reiter (eine Leiste über dem aktiven Kind, das den Rest füllt) oder als freie Fenster (verschiebbar,
// in der Grösse änderbar, minimiert als Leisten von 160 × 30 von unten links, maximiert über die
// ganze Fläche). Er führt eine Aktivierungsfolge (das zuletzt aktivierte zuletzt), wechselt mit
// Strg+Tab und Strg+F6 in der Folge der Sammlung, schliesst mit Strg+F4 und füllt auf Wunsch einen
// Menüeintrag mit einer nummerierten Liste seiner Fenster (höchstens 9). Keine Vorlage: der Client
// legt seine Kinder selbst an.
//
// Ein Klick auf einen Eintrag der Fensterliste füllt die Liste immer neu,
// auch wenn das Fenster schon aktiv war; sonst stünde das aktive Fenster nach dem Klick ohne Haken.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/windows/MdiChildWindow.h"
#include "ui/controls/windows/Mditypen.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class KeyEventArgs;
class MenuItem;
class StackPanel;
class ToggleButton;

class MdiClient;

// Die Kinder eines Clients in ihrer Folge; jede Änderung geht an den Client.
class MdiChildCollection {
 public:
  explicit MdiChildCollection(MdiClient& client) : client_(client) {}

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(fenster_.size()); }
  const Ref<MdiChildWindow>& operator[](std::int32_t i) const {
    return fenster_.at(static_cast<std::size_t>(i));
  }
  std::int32_t IndexOf(const MdiChildWindow* fenster) const noexcept;
  bool Contains(const MdiChildWindow* fenster) const noexcept { return IndexOf(fenster) >= 0; }
  // ArgumentNullFehler „item“; ein Fenster eines Clients: UngueltigeOperationFehler.
  void Add(const Ref<MdiChildWindow>& fenster);
  void Insert(std::int32_t index, const Ref<MdiChildWindow>& fenster);
  bool Remove(const MdiChildWindow* fenster);
  void RemoveAt(std::int32_t index);
  // Nimmt alle auf einmal heraus, dann hängt jedes in seiner alten Folge aus.
  void Clear();
  auto begin() const noexcept { return fenster_.begin(); }
  auto end() const noexcept { return fenster_.end(); }

 private:
  MdiClient& client_;
  std::vector<Ref<MdiChildWindow>> fenster_;
};

class MdiClient : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kCascade = 24;
  static constexpr std::int32_t kCascadeStufen = 8;
  static constexpr double kLeisteBreite = 160, kLeisteHoehe = 30;
  static constexpr std::int32_t kMaxFensterliste = 9;
  static constexpr std::int32_t kFokusBudget = 10000;

  static inline const VelmorProperty<MdiDarstellung>* DarstellungProperty;

  MdiClient();
  ~MdiClient() override;

  MdiDarstellung Darstellung() const { return GetValue(DarstellungProperty); }
  void SetDarstellung(MdiDarstellung w) { SetValue(DarstellungProperty, w); }
  MdiChildCollection& MdiChildren() noexcept { return kinder_; }
  const MdiChildCollection& MdiChildren() const noexcept { return kinder_; }
  Ref<MenuItem> WindowListMenuItem() const { return fensterliste_; }
  void SetWindowListMenuItem(const Ref<MenuItem>& eintrag);
  base::Abonnierbar<MdiClient&, EventArgs&>& MdiChildActivate() noexcept { return activate_; }

  // Ein Fenster eines anderen Clients: ArgumentFehler „fenster“. Null: keins aktiv.
  void ActivateMdiChild(const Ref<MdiChildWindow>& fenster);
  Ref<MdiChildWindow> AktivesKind() const { return aktiv_; }
  const std::vector<Ref<MdiChildWindow>>& Aktivierungsfolge() const noexcept { return folge_; }
  // Die Reiterleiste, sobald es sie gibt.
  const Ref<StackPanel>& Reiterleiste() const noexcept { return leiste_; }
  // Was der Client in die Fensterliste setzte.
  const std::vector<Ref<VelmorObject>>& Fenstermenueeintraege() const noexcept { return eintraege_; }
  bool ZugLaeuft() const noexcept { return zug_.has_value(); }

  // Für die Sammlung und die Kinder.
  void Eingehaengt(const Ref<MdiChildWindow>& fenster);
  void Ausgehaengt(const Ref<MdiChildWindow>& fenster);
  void TitelGeaendert();
  void BeginneZug(MdiChildWindow& fenster, std::uint8_t kanten, PointerEventArgs& e);
  // Baut neu, was sichtbar ist.
  void Sichtbare();

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  struct Zug {
    Schwach<MdiChildWindow> Fenster;
    std::uint32_t ZeigerId = 0;
    std::uint8_t Kanten = 0;
    graphics::Point Start;
    graphics::Rect Rechteck;
  };

  static void Einrichten();
  bool Reitermodus() const { return Darstellung() == MdiDarstellung::Reiter; }
  void BaueReiter();
  void FuelleFenstermenue();
  void LeereFenstermenue();
  void ZeigerBewegt(PointerEventArgs& e);
  void ZeigerLosgelassen(PointerEventArgs& e);
  void Taste(KeyEventArgs& e);
  void EntferneAusFolge(const MdiChildWindow* fenster);

  MdiChildCollection kinder_{*this};
  Ref<MenuItem> fensterliste_;
  Ref<MdiChildWindow> aktiv_;
  std::vector<Ref<MdiChildWindow>> folge_;
  Ref<StackPanel> leiste_;
  bool leisteNeu_ = true;
  std::vector<Ref<VelmorObject>> eintraege_;
  std::int32_t kaskade_ = 0;
  std::optional<Zug> zug_;
  base::Ereignis<MdiClient&, EventArgs&> activate_;
};

}  // namespace velmor::ui
