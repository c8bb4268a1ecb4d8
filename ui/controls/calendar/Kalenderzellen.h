#pragma once

// Die Elemente, aus denen ein Kalender seine Ansicht baut: Tagesknöpfe des Monatsrasters,
// Monats- und Jahreszellen der Jahres- und Jahrzehntansicht, Navigationsknöpfe des Themas, das
// Tagesraster mit seinen Wochenzeilen und Wochentagsköpfen, das Zwölferraster und die weiteren
// Monatsblöcke. Der Kalender legt die Zellen einmal je Vorlage an und schreibt danach nur ihre
// Zustände; Setze schreibt IsEnabled und Visibility nur, wenn sie sich ändern.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/DateTime.h"
#include "ui/controls/basic/Button.h"
#include "ui/core/Border.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"

namespace velmor::ui {

class Calendar;
class Zelltext;

// Was die Peers an einer Tabelle des Kalenders fragen.
class IKalendertabelle {
 public:
  virtual ~IKalendertabelle() = default;
  virtual Calendar* Besitzer() const noexcept = 0;
};

class CalendarDayButton : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorPropertyKey<bool>* IsTodayPropertyKey;
  static inline const VelmorProperty<bool>* IsTodayProperty;
  static inline const VelmorPropertyKey<bool>* IsSelectedPropertyKey;
  static inline const VelmorProperty<bool>* IsSelectedProperty;
  static inline const VelmorPropertyKey<bool>* IsInactivePropertyKey;
  static inline const VelmorProperty<bool>* IsInactiveProperty;
  static inline const VelmorPropertyKey<bool>* IsBlackedOutPropertyKey;
  static inline const VelmorProperty<bool>* IsBlackedOutProperty;
  static inline const VelmorPropertyKey<bool>* IsHighlightedPropertyKey;
  static inline const VelmorProperty<bool>* IsHighlightedProperty;
  static inline const VelmorPropertyKey<bool>* IsBoldedPropertyKey;
  static inline const VelmorProperty<bool>* IsBoldedProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(CalendarDayButton&)>;
  static Peerbauer& PeerHaken();

  CalendarDayButton();

  bool IsToday() const { return GetValue(IsTodayProperty); }
  bool IsSelected() const { return GetValue(IsSelectedProperty); }
  bool IsInactive() const { return GetValue(IsInactiveProperty); }
  bool IsBlackedOut() const { return GetValue(IsBlackedOutProperty); }
  bool IsHighlighted() const { return GetValue(IsHighlightedProperty); }
  bool IsBolded() const { return GetValue(IsBoldedProperty); }

  // Ohne Text bleibt der alte stehen.
  void Setze(bool hatDatum, base::DateTime datum, const std::u16string* text, bool heute, bool gewaehlt,
             bool inaktiv, bool gesperrt, bool hell, bool fett);
  void SetzeHeute(bool heute);
  // Lädt vorab, was Setze an diesem Knopf und seinem Text zuerst liest; ändert nichts. In drei
  // Stufen, damit keine Stufe auf den Speicher wartet: 0 der Knopf (Zählblock, Kopf und Felder der
  // Wege nach oben, eigene Felder), 1 sein Text und der Darsteller der Vorlage (ebenso), 2 die
  // Zeichen des Texts. Das Auffrischen ruft
  // jede Stufe eine Zelle später als die vorige.
  void LadeVoraus(int stufe) const noexcept;
  // Lädt das Auffrischen alle drei Stufen jeder Zelle voraus, auch für Zellen, die ohne Datum waren
  // und bleiben (so war es früher; zum Messen). Ändert nur, was im Cache liegt.
  static void SetzeVollesVorausladen(bool an) noexcept {
    vollesVorausladen.store(an, std::memory_order_relaxed);
  }
  static bool VollesVorausladen() noexcept { return vollesVorausladen.load(std::memory_order_relaxed); }

  Calendar* Besitzer() const noexcept { return besitzer_; }
  int Block() const noexcept { return block_; }
  int Zelle() const noexcept { return zelle_; }
  bool HatDatum() const noexcept { return hatDatum_; }
  base::DateTime Datum() const noexcept { return datum_; }
  Zelltext* Text() const noexcept { return text_.get(); }
  void Verbinde(Calendar* besitzer, int block, int zelle) noexcept {
    besitzer_ = besitzer;
    block_ = block;
    zelle_ = zelle;
  }

  void OnClick() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  static inline std::atomic<bool> vollesVorausladen{false};

  Calendar* besitzer_ = nullptr;
  int block_ = 0, zelle_ = 0;
  bool hatDatum_ = false;
  std::uint8_t flaggen_ = 0;
  base::DateTime datum_;
  Ref<Zelltext> text_;
  // Die Adresse des Darstellers der Vorlage („PART_Inhalt“), nur zum Vorausladen, nie zum Zugriff:
  // er kann inzwischen ersetzt sein, dann lädt LadeVoraus umsonst.
  std::uintptr_t darsteller_ = 0;
};

class CalendarButton : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorPropertyKey<bool>* IsInactivePropertyKey;
  static inline const VelmorProperty<bool>* IsInactiveProperty;
  static inline const VelmorPropertyKey<bool>* HasSelectedDaysPropertyKey;
  static inline const VelmorProperty<bool>* HasSelectedDaysProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(CalendarButton&)>;
  static Peerbauer& PeerHaken();

  CalendarButton();

  bool IsInactive() const { return GetValue(IsInactiveProperty); }
  bool HasSelectedDays() const { return GetValue(HasSelectedDaysProperty); }

  void Setze(bool hatDatum, base::DateTime datum, std::u16string_view text, bool inaktiv, bool mitTagen,
             bool frei);

  Calendar* Besitzer() const noexcept { return besitzer_; }
  int Index() const noexcept { return index_; }
  bool HatDatum() const noexcept { return hatDatum_; }
  base::DateTime Datum() const noexcept { return datum_; }
  Zelltext* Text() const noexcept { return text_.get(); }
  void Verbinde(Calendar* besitzer, int index) noexcept {
    besitzer_ = besitzer;
    index_ = index;
  }

  void OnClick() override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();

  Calendar* besitzer_ = nullptr;
  int index_ = 0;
  bool hatDatum_ = false;
  base::DateTime datum_;
  Ref<Zelltext> text_;
};

// Navigationsknopf: Rolle 0 zurück, 1 vor, 2 Titel, 3 heute.
class Kalenderknopf : public Button {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Kalenderknopf&)>;
  static Peerbauer& PeerHaken();

  Calendar* Besitzer() const noexcept { return besitzer_; }
  int Block() const noexcept { return block_; }
  int Rolle() const noexcept { return rolle_; }
  void Verbinde(Calendar* besitzer, int rolle, int block) noexcept {
    besitzer_ = besitzer;
    rolle_ = rolle;
    block_ = block;
  }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Calendar* besitzer_ = nullptr;
  int block_ = 0, rolle_ = 0;
};

class Kalendergitter : public StackPanel, public IKalendertabelle {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(UIElement&)>;
  // Für Tagesraster und Zwölferraster.
  static Peerbauer& PeerHaken();

  Calendar* Besitzer() const noexcept override { return besitzer_; }
  int Block() const noexcept { return block_; }
  void Verbinde(Calendar* besitzer, int block) noexcept {
    besitzer_ = besitzer;
    block_ = block;
  }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Calendar* besitzer_ = nullptr;
  int block_ = 0;
};

class Kalenderraster : public UniformGrid, public IKalendertabelle {
  VELMOR_TYP()
 public:
  Kalenderraster();
  Calendar* Besitzer() const noexcept override { return besitzer_; }
  void Verbinde(Calendar* besitzer) noexcept { besitzer_ = besitzer; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Calendar* besitzer_ = nullptr;
};

class Kalenderzeile : public UniformGrid {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Kalenderzeile&)>;
  static Peerbauer& PeerHaken();

  explicit Kalenderzeile(int zeile = 0);
  int Zeile() const noexcept { return zeile_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  int zeile_;
};

class Kalenderkopf : public Border {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Kalenderkopf&)>;
  static Peerbauer& PeerHaken();

  Kalenderkopf();
  Calendar* Besitzer() const noexcept { return besitzer_; }
  int Spalte() const noexcept { return spalte_; }
  void Verbinde(Calendar* besitzer, int spalte) noexcept {
    besitzer_ = besitzer;
    spalte_ = spalte;
  }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Calendar* besitzer_ = nullptr;
  int spalte_ = 0;
};

// Ein weiterer Monatsblock eines MonthCalendar; seine Vorlage wiederholt den ersten Block ohne
// das Zwölferraster.
class Kalendermonat : public Control {
  VELMOR_TYP()
 public:
  Kalendermonat();
  Calendar* Besitzer() const noexcept { return besitzer_; }
  int Index() const noexcept { return index_; }
  void Verbinde(Calendar* besitzer, int index) noexcept {
    besitzer_ = besitzer;
    index_ = index;
  }

  // Der Block eines Monats: Kopf mit Zurück, Titel und Vor, darunter das Tagesraster; mit
  // zwölfern auch das Zwölferraster darüber. Auch das Thema baut damit.
  static Ref<FrameworkElement> BaueBlock(VorlagenKontext& k, bool zwoelfer);

 protected:
  void OnApplyTemplate() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  Calendar* besitzer_ = nullptr;
  int index_ = 0;
};

}  // namespace velmor::ui
