#pragma once

// Sichtbare Zustände. Die Wurzel der Vorlage eines Steuerelements (oder die Wurzel des Inhalts
// eines Inhaltssteuerelements) trägt in der angehängten Eigenschaft VisualStateGroups geordnete
// Gruppen benannter Zustände; je Gruppe ist höchstens einer aktuell. Ein Zustand hält Setter, die
// Elemente der Vorlage ändern, solange er aktuell ist. Der Wechsel ist sofort, ohne Übergänge.
//
// Nach jeder neu gebauten Vorlage hängt sich der Manager an das Steuerelement (über
// Control::NachVorlageHaken): trägt die neue Wurzel Gruppen, abonniert er IsEnabled,
// IsPointerOver, IsFocused und bei Knöpfen deren gedrückte Eigenschaft und hält damit die
// allgemeinen Zustände („Disabled“, „Pressed“, „PointerOver“ mit dem Rückfall „MouseOver“,
// „Normal“) und die Fokuszustände („Focused“, „Unfocused“) aktuell. Eine Vorlage ohne Gruppen
// kostet nichts.
//
// Die Abonnements liegen in einer Tabelle je UI-Thread, die ihr Steuerelement nur schwach kennt:
// ein Eintrag hält nie sein Steuerelement am Leben, und die Einträge gestorbener Steuerelemente
// räumt das nächste Einfügen weg, sobald die Tabelle gewachsen ist.
//
// Die Setter dieser Bibliothek setzen eine Eigenschaft auf der Stufe Trigger und löschen diese
// Stufe wieder, wenn ihr Zustand endet; ein Trigger eines Stils am selben Element, der dieselbe
// Eigenschaft setzt, teilt sich die Stufe mit ihnen.
//
// Knöpfe stehen in einer Bibliothek über dieser; sie melden ihre gedrückte Eigenschaft einmal bei
// ihrer Einrichtung an (RegistriereGedrueckt).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Ereignis.h"
#include "base/Fehler.h"
#include "ui/core/Style.h"

namespace velmor::ui {

class Control;

// Ein Setter eines Zustands: sein Ziel ist das Element mit TargetName (leer: die Wurzel mit den
// Gruppen); Wende wirkt, wenn sein Zustand aktuell wird, NimmZurueck, wenn er es nicht mehr ist.
class VisualStateSetter {
 public:
  explicit VisualStateSetter(std::string targetName) : ziel_(std::move(targetName)) {}
  VisualStateSetter(const VisualStateSetter&) = delete;
  VisualStateSetter& operator=(const VisualStateSetter&) = delete;
  virtual ~VisualStateSetter() = default;

  const std::string& TargetName() const noexcept { return ziel_; }
  virtual void Wende(VelmorObject& ziel) const = 0;
  virtual void NimmZurueck(VelmorObject& ziel) const = 0;

 private:
  std::string ziel_;
};

// Eine Eigenschaft mit festem Wert, auf der Stufe Trigger des Ziels.
template <class T>
class ZustandsSetter final : public VisualStateSetter {
 public:
  ZustandsSetter(std::string targetName, const VelmorProperty<T>* eigenschaft,
                 const std::type_identity_t<T>& wert)
      : VisualStateSetter(std::move(targetName)), eigenschaft_(eigenschaft), wert_(wert) {
    if (!eigenschaft)
      throw base::ArgumentNullFehler("eigenschaft");
    if (eigenschaft->IsReadOnly())
      throw base::UngueltigeOperationFehler(eigenschaft->ToString() +
                                            " ist nur lesbar; ein Zustand kann sie nicht setzen.");
    const auto& pruefe = eigenschaft->Metadata().Validate;
    if (pruefe && !pruefe(wert_))
      stil_detail::WirfUngueltigerWert(*eigenschaft, Wertart<T>::Text(wert_));
  }

  const VelmorProperty<T>* Property() const noexcept { return eigenschaft_; }
  const T& Wert() const noexcept { return wert_; }

  void Wende(VelmorObject& ziel) const override { ziel.SetValue(eigenschaft_, wert_, Vorrang::Trigger); }
  void NimmZurueck(VelmorObject& ziel) const override { ziel.ClearValue(eigenschaft_, Vorrang::Trigger); }

 private:
  const VelmorProperty<T>* eigenschaft_;
  T wert_;
};

class VisualState {
 public:
  explicit VisualState(std::string name) : name_(std::move(name)) {}
  VisualState(const VisualState&) = delete;
  VisualState& operator=(const VisualState&) = delete;

  const std::string& Name() const noexcept { return name_; }
  VersiegelbareListe<VisualStateSetter> Setters;

  // Fügt den Setter „eigenschaft von ziel wird wert“ hinzu (ziel leer: die Wurzel).
  template <class T>
  VisualState& Setze(std::string ziel, const VelmorProperty<T>* eigenschaft,
                     const std::type_identity_t<T>& wert) {
    Setters.Add(std::make_shared<ZustandsSetter<T>>(std::move(ziel), eigenschaft, wert));
    return *this;
  }

  std::string ToString() const { return "VisualState " + name_; }

 private:
  std::string name_;
};

class VisualStateGroup {
 public:
  using Wechsel = base::Abonnierbar<const Ref<VisualState>&, const Ref<VisualState>&, Control&>;

  explicit VisualStateGroup(std::string name = {}) : name_(std::move(name)) {}
  VisualStateGroup(const VisualStateGroup&) = delete;
  VisualStateGroup& operator=(const VisualStateGroup&) = delete;

  const std::string& Name() const noexcept { return name_; }
  VersiegelbareListe<VisualState> States;
  // Keiner, bis der Manager den ersten Zustand der Gruppe wählt.
  const Ref<VisualState>& CurrentState() const noexcept { return aktuell_; }
  // Nach jedem Wechsel mit (alter Zustand oder keiner, neuer Zustand, Steuerelement).
  Wechsel& CurrentStateChanged() noexcept { return gewechselt_; }

  // Legt einen Zustand am Ende an und gibt ihn zurück.
  VisualState& NeuerZustand(std::string name);

  std::string ToString() const { return "VisualStateGroup " + name_; }

 private:
  friend class VisualStateManager;
  std::string name_;
  Ref<VisualState> aktuell_;
  base::Ereignis<const Ref<VisualState>&, const Ref<VisualState>&, Control&> gewechselt_;
};

class VisualStateGroupCollection : public VersiegelbareListe<VisualStateGroup> {
 public:
  // Legt eine Gruppe am Ende an und gibt sie zurück.
  VisualStateGroup& NeueGruppe(std::string name);
  std::string ToString() const { return "VisualStateGroupCollection"; }
};

using VisualStateGroupsRef = Ref<VisualStateGroupCollection>;

extern template class VelmorProperty<VisualStateGroupsRef>;
extern template class Wertspeicher<VisualStateGroupsRef>;

class VisualStateManager {
 public:
  // Wie tief Zustandswechsel einander aus ihren Settern heraus auslösen dürfen.
  static constexpr std::int32_t kMaxTiefe = 16;
  // Ab so vielen Einträgen räumt das Einfügen die gestorbener Steuerelemente weg.
  static constexpr std::size_t kErstesAufraeumen = 64;

  VisualStateManager() = delete;
  static const Typ& KlassenTyp();

  static const VelmorProperty<VisualStateGroupsRef>* VisualStateGroupsProperty();
  static void SetVisualStateGroups(FrameworkElement* element, const VisualStateGroupsRef& gruppen);
  static VisualStateGroupsRef GetVisualStateGroups(const FrameworkElement* element);

  // Wechselt die Gruppe, die einen Zustand dieses Namens hat (genaue Zeichen, erste Gruppe und
  // erster Zustand gewinnen); useTransitions wirkt nicht.
  static bool GoToState(Control* control, std::string_view stateName, bool useTransitions);
  // Das Element mit den Gruppen: die Wurzel der Vorlage, sonst der Inhalt eines ContentControl;
  // oder keins.
  static Ref<FrameworkElement> Wurzel(Control* control);
  static void NachVorlage(Control* control);
  static void Loese(Control* control);
  static bool Allgemein(Control* control);
  static bool Fokus(Control* control);

  // Die gedrückte Eigenschaft der Knöpfe (Steuerelemente vom Typ knopf und abgeleitet). Einmal
  // anzumelden; dieselbe Anmeldung noch einmal ändert nichts, eine andere scheitert.
  static void RegistriereGedrueckt(const Typ* knopf, const VelmorProperty<bool>* isPressed);

  // Abonnements des Steuerelements in der Tabelle dieses Threads; 0 ohne Eintrag.
  static std::size_t AboAnzahl(const Control* control);
  // Einträge in der Tabelle dieses Threads, auch die noch nicht weggeräumten gestorbener.
  static std::size_t TabellenGroesse() noexcept;
};

}  // namespace velmor::ui
