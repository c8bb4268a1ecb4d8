#pragma once

// Stile: wiederverwendbare Werte für Elemente eines Typs. Ein Stil nennt seinen Zieltyp, baut
// wahlweise auf einem Grundstil auf (höchstens 32 in einer Kette) und hält Setter (eine
// Eigenschaft mit festem Wert oder Ressourcenschlüssel) und Trigger (Bedingungen auf
// Wahrheitseigenschaften des Elements und Setter, die nur gelten, solange alle Bedingungen
// halten).
//
// Versiegeln. Beim ersten Gebrauch prüft der Stil jede Eigenschaft gegen den Zieltyp, flacht die
// ganze Kette zu einem Stilwert je Eigenschaft ab und versiegelt alle Listen der Kette. Ein
// versiegelter Stil ändert sich nie mehr und wird von beliebig vielen Elementen und Threads
// geteilt. Versiegeln darf von mehreren Threads zugleich laufen: der schnelle Weg lädt die
// flachen Daten mit acquire, der langsame läuft unter der Sperre des Stils und veröffentlicht sie
// als Ganzes zuletzt. Die Siegel der Listen sind atomar, weil verschiedene abgeleitete Stile unter
// ihren eigenen Sperren dieselben Grundlisten versiegeln.
//
// Auflösung. Der Triggerwert ist der des zuletzt aufgenommenen aktiven Triggersetters, dessen
// Wert sich lesen lässt (ein nicht gefundener Schlüssel fällt auf den nächstfrüheren zurück); der
// Grundwert der letzte einfache Setter der Kette, ohne Rückfall. Bei gleicher Grund- und
// Triggerstufe (Themestile) ersetzt der Triggerwert den Grundwert in dieser einen Stufe.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/ResourceDictionary.h"

namespace velmor::ui {

using PinselRef = std::shared_ptr<graphics::Brush>;

class Style;
class StilZustand;
class Trigger;
template <class T = void>
class Setter;
template <class T = void>
class Stilwert;
template <class T = void>
class Bedingung;

namespace stil_detail {
[[noreturn]] void WirfVersiegelt();
// Der Rückruf jedes Bedingungsabonnements.
void MeldeBedingung(StilZustand& zustand);
}  // namespace stil_detail

// Eine geordnete Liste, die sich versiegeln lässt; danach lehnt sie jede Änderung ab.
template <class T>
class VersiegelbareListe {
 public:
  void Add(Ref<T> eintrag) { Insert(liste_.size(), std::move(eintrag)); }
  void Insert(std::size_t index, Ref<T> eintrag) {
    PruefeOffen();
    if (!eintrag)
      throw base::ArgumentNullFehler("item");
    if (index > liste_.size())
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    liste_.insert(liste_.begin() + static_cast<std::ptrdiff_t>(index), std::move(eintrag));
  }
  void RemoveAt(std::size_t index) {
    PruefeOffen();
    if (index >= liste_.size())
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    liste_.erase(liste_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void Clear() {
    PruefeOffen();
    liste_.clear();
  }
  std::size_t Count() const noexcept { return liste_.size(); }
  const Ref<T>& operator[](std::size_t index) const {
    if (index >= liste_.size())
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return liste_[index];
  }
  auto begin() const noexcept { return liste_.begin(); }
  auto end() const noexcept { return liste_.end(); }

  bool Versiegelt() const noexcept { return versiegelt_.load(std::memory_order_relaxed); }
  void Versiegle() noexcept { versiegelt_.store(true, std::memory_order_relaxed); }

 private:
  void PruefeOffen() const {
    if (Versiegelt())
      stil_detail::WirfVersiegelt();
  }
  std::vector<Ref<T>> liste_;
  std::atomic<bool> versiegelt_{false};
};

// ---- Setter ----------------------------------------------------------------------------------

// Was ein Setter mit Schlüssel tut, wenn der gefundene Wert die Prüfung der Eigenschaft nicht
// besteht: Melden schreibt ihn trotzdem (das Schreiben scheitert und wird gemeldet); WieFehlend
// behandelt ihn, als fehlte der Schlüssel in dem Wörterbuch, das ihn hält: die Suche geht weiter
// nach aussen, so dass in der Regel der Wert des Themes gilt, und findet sie keinen brauchbaren,
// setzt der Setter nichts. Das Letzte ist für Masse eines Themas: jedes Element kann unter ihrem
// Schlüssel etwas in seinen Ressourcen halten.
enum class Ressourcenpruefung : std::uint8_t { Melden, WieFehlend };

template <>
class Setter<void> {
 public:
  explicit Setter(const VelmorProperty<>* eigenschaft);
  Setter(const Setter&) = delete;
  Setter& operator=(const Setter&) = delete;
  virtual ~Setter() = default;

  const VelmorProperty<>* Property() const noexcept { return eigenschaft_; }
  // Ein neuer, leerer Stilwert für Eigenschaft und Werttyp dieses Setters.
  virtual std::unique_ptr<Stilwert<>> NeuerStilwert() const = 0;

 private:
  const VelmorProperty<>* eigenschaft_;
};

template <class T>
class Setter final : public Setter<> {
 public:
  Setter(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert);
  Setter(const VelmorProperty<T>* eigenschaft, const RessourcenSchluessel<T>* ressource,
         Ressourcenpruefung pruefung = Ressourcenpruefung::Melden);

  const VelmorProperty<T>* TypisierteEigenschaft() const noexcept {
    return static_cast<const VelmorProperty<T>*>(Property());
  }
  const T& Wert() const noexcept { return wert_; }
  const RessourcenSchluessel<T>* Ressource() const noexcept { return ressource_; }

  // Der Wert für das Element: fest immer, ein Schlüssel nur, wenn das Element ihn findet.
  bool Lies(FrameworkElement& element, T& wert) const {
    if (!ressource_) {
      wert = wert_;
      return true;
    }
    const auto& pruefe = TypisierteEigenschaft()->Metadata().Validate;
    if (pruefung_ == Ressourcenpruefung::Melden || !pruefe)
      return element.TryFindResource(ressource_, wert);
    return element.TryFindResource(ressource_, wert, pruefe);
  }

  std::unique_ptr<Stilwert<>> NeuerStilwert() const override;

 private:
  T wert_{};
  const RessourcenSchluessel<T>* ressource_ = nullptr;
  Ressourcenpruefung pruefung_ = Ressourcenpruefung::Melden;
};

// ---- Stilwerte -------------------------------------------------------------------------------

// Der abgeflachte Stand einer Eigenschaft in einem versiegelten Stil.
template <>
class Stilwert<void> {
 public:
  virtual ~Stilwert() = default;
  virtual const VelmorProperty<>* Property() const noexcept = 0;
  virtual bool HatTrigger() const noexcept = 0;
  virtual void Uebernimm(const Ref<const Setter<>>& setter) = 0;
  virtual void NimmTrigger(std::int32_t triggerNummer, const Ref<const Setter<>>& setter) = 0;
  // Schreibt den Stilwert der Eigenschaft ins Element; aktiv ist nach Triggernummer geordnet.
  virtual void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                     Vorrang triggerstufe) const = 0;
  // Ebenso, mit dem Speicher der Eigenschaft am Element, den der Aufrufer sich merkt: steht einer
  // darin, wird ohne Suche in ihn geschrieben; sonst wie oben, und danach steht der Speicher darin,
  // wenn das Schreiben einen hat (so bleibt er für das nächste Mal). Der Aufrufer sorgt dafür, dass
  // ein gemerkter Speicher zu dieser Eigenschaft und diesem Element gehört.
  virtual void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                     Vorrang triggerstufe, Wertspeicher<>*& speicher) const = 0;
  // Löscht die Stufen des Stils an der Eigenschaft.
  virtual void Entferne(FrameworkElement& element, Vorrang grundstufe, Vorrang triggerstufe) const = 0;
};

template <class T>
class Stilwert final : public Stilwert<> {
 public:
  explicit Stilwert(const VelmorProperty<T>* eigenschaft) noexcept : eigenschaft_(eigenschaft) {}

  const VelmorProperty<>* Property() const noexcept override { return eigenschaft_; }
  bool HatTrigger() const noexcept override { return !triggerSetter_.empty(); }
  void Uebernimm(const Ref<const Setter<>>& setter) override {
    basis_ = std::static_pointer_cast<const Setter<T>>(setter);
  }
  void NimmTrigger(std::int32_t nummer, const Ref<const Setter<>>& setter) override {
    triggerSetter_.emplace_back(std::static_pointer_cast<const Setter<T>>(setter), nummer);
  }
  void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
             Vorrang triggerstufe) const override;
  void Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe, Vorrang triggerstufe,
             Wertspeicher<>*& speicher) const override;
  void Entferne(FrameworkElement& element, Vorrang grundstufe, Vorrang triggerstufe) const override;

 private:
  // Wählt die Werte beider Stufen und schreibt sie mit setze(wert, stufe); Löschen geht immer über
  // die Eigenschaft.
  template <class Setze>
  void WendeMit(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                Vorrang triggerstufe, const Setze& setze) const;

  const VelmorProperty<T>* eigenschaft_;
  Ref<const Setter<T>> basis_;
  std::vector<std::pair<Ref<const Setter<T>>, std::int32_t>> triggerSetter_;
};

// ---- Bedingungen und Trigger -----------------------------------------------------------------

template <>
class Bedingung<void> {
 public:
  explicit Bedingung(const VelmorProperty<>* eigenschaft);
  Bedingung(const Bedingung&) = delete;
  Bedingung& operator=(const Bedingung&) = delete;
  virtual ~Bedingung() = default;

  const VelmorProperty<>* Property() const noexcept { return eigenschaft_; }
  // true, wenn der wirksame Wert des Elements passt; liest ohne einen Speicher anzulegen.
  virtual bool Gilt(const FrameworkElement& element) const = 0;
  // Ruft StilZustand::BedingungGeaendert bei jeder Änderung des wirksamen Werts am Element. Der
  // Zustand beendet das Abonnement, bevor er vergeht.
  virtual std::unique_ptr<IVerwerfbar> Abonniere(FrameworkElement& element, StilZustand& zustand) const = 0;

 private:
  const VelmorProperty<>* eigenschaft_;
};

template <class T>
class Bedingung final : public Bedingung<> {
 public:
  Bedingung(const VelmorProperty<T>* eigenschaft, T wert)
      : Bedingung<>(eigenschaft), wert_(std::move(wert)) {}
  const T& Wert() const noexcept { return wert_; }
  bool Gilt(const FrameworkElement& element) const override;
  std::unique_ptr<IVerwerfbar> Abonniere(FrameworkElement& element, StilZustand& zustand) const override;

 private:
  T wert_;
};

class Trigger {
 public:
  Trigger() = default;
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;

  VersiegelbareListe<Bedingung<>> Bedingungen;
  VersiegelbareListe<Setter<>> Setters;

  // Fügt die Bedingung „eigenschaft hat den Wert wert“ hinzu.
  Trigger& Und(const VelmorProperty<bool>* eigenschaft, bool wert);
  template <class T>
  Trigger& Setze(const VelmorProperty<T>* eigenschaft, const RessourcenSchluessel<T>* ressource,
                 Ressourcenpruefung pruefung = Ressourcenpruefung::Melden) {
    Setters.Add(std::make_shared<Setter<T>>(eigenschaft, ressource, pruefung));
    return *this;
  }
  template <class T>
  Trigger& Setze(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert) {
    Setters.Add(std::make_shared<Setter<T>>(eigenschaft, wert));
    return *this;
  }
  void Versiegle() noexcept {
    Bedingungen.Versiegle();
    Setters.Versiegle();
  }
  // Ohne Bedingungen nie aktiv; sonst, wenn alle halten.
  bool IstAktiv(const FrameworkElement& element) const;
};

// ---- Stil ------------------------------------------------------------------------------------

class Style {
 public:
  static constexpr std::int32_t kMaxKette = 32;

  // Die abgeflachten Daten eines versiegelten Stils.
  struct Flach {
    std::vector<std::unique_ptr<Stilwert<>>> Besitz;
    std::vector<const Stilwert<>*> Werte;
    // Die Eigenschaft jedes Stilwerts, in der Reihenfolge von Werte, dicht beisammen.
    std::vector<const VelmorProperty<>*> Eigenschaften;
    std::vector<const Stilwert<>*> TriggerWerte;
    std::vector<Ref<Trigger>> AlleTrigger;
    // Je geprüfte Eigenschaft ihre erste Bedingung, in der Reihenfolge der Trigger und ihrer
    // Bedingungen: was ein Zustand abonniert.
    std::vector<const Bedingung<>*> Abobedingungen;
  };

  explicit Style(const Typ* targetType, Ref<Style> basedOn = nullptr);
  Style(const Style&) = delete;
  Style& operator=(const Style&) = delete;

  const Typ* TargetType() const noexcept { return zieltyp_; }
  const Ref<Style>& BasedOn() const noexcept { return basis_; }

  VersiegelbareListe<Setter<>> Setters;
  VersiegelbareListe<Trigger> Triggers;

  template <class T>
  Style& Setze(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert) {
    Setters.Add(std::make_shared<Setter<T>>(eigenschaft, wert));
    return *this;
  }
  template <class T>
  Style& Setze(const VelmorProperty<T>* eigenschaft, const RessourcenSchluessel<T>* ressource,
               Ressourcenpruefung pruefung = Ressourcenpruefung::Melden) {
    Setters.Add(std::make_shared<Setter<T>>(eigenschaft, ressource, pruefung));
    return *this;
  }

  // Versiegelt (einmal) und gibt den Stil zurück.
  Style& Versiegle();
  bool IstVersiegelt() const noexcept { return flach_.load(std::memory_order_acquire) != nullptr; }
  // Versiegelt und sagt, ob ein Stilwert für die Eigenschaft besteht.
  bool Setzt(const VelmorProperty<>* eigenschaft);

  // Die flachen Daten; versiegelt zuerst.
  const Flach& Daten() {
    if (const Flach* f = flach_.load(std::memory_order_acquire)) [[likely]]
      return *f;
    Versiegle();
    return *flach_.load(std::memory_order_acquire);
  }

 private:
  void PruefeEigenschaft(const VelmorProperty<>& eigenschaft) const;

  const Typ* zieltyp_;
  Ref<Style> basis_;
  std::mutex sperre_;
  std::unique_ptr<Flach> besitz_;
  std::atomic<const Flach*> flach_{nullptr};
};

// ---- Schablonen ------------------------------------------------------------------------------

namespace stil_detail {
[[noreturn]] void WirfUngueltigerWert(const VelmorProperty<>& eigenschaft, const std::string& wert);
}  // namespace stil_detail

template <class T>
Setter<T>::Setter(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert)
    : Setter<>(eigenschaft), wert_(wert) {
  const auto& pruefe = eigenschaft->Metadata().Validate;
  if (pruefe && !pruefe(wert_))
    stil_detail::WirfUngueltigerWert(*eigenschaft, Wertart<T>::Text(wert_));
}

template <class T>
Setter<T>::Setter(const VelmorProperty<T>* eigenschaft, const RessourcenSchluessel<T>* ressource,
                  Ressourcenpruefung pruefung)
    : Setter<>(eigenschaft), ressource_(ressource), pruefung_(pruefung) {
  if (!ressource)
    throw base::ArgumentNullFehler("ressource");
}

template <class T>
std::unique_ptr<Stilwert<>> Setter<T>::NeuerStilwert() const {
  return std::make_unique<Stilwert<T>>(TypisierteEigenschaft());
}

template <class T>
bool Bedingung<T>::Gilt(const FrameworkElement& element) const {
  const auto* e = static_cast<const VelmorProperty<T>*>(Property());
  return Wertart<T>::Gleich(element.GetValue(e), wert_);
}

template <class T>
std::unique_ptr<IVerwerfbar> Bedingung<T>::Abonniere(FrameworkElement& element, StilZustand& zustand) const {
  const auto* e = static_cast<const VelmorProperty<T>*>(Property());
  // Nur ein Zeiger im Beobachter: er passt in das Funktionsobjekt selbst.
  return std::make_unique<VelmorObject::Abmeldung<T>>(element.Abonniere<T>(
      e, [z = &zustand](VelmorObject&, const T&, const T&) { stil_detail::MeldeBedingung(*z); }));
}

template <class T>
void Stilwert<T>::Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                        Vorrang triggerstufe) const {
  WendeMit(element, aktiv, grundstufe, triggerstufe,
           [&](const T& wert, Vorrang stufe) { element.SetValue(eigenschaft_, wert, stufe); });
}

template <class T>
void Stilwert<T>::Wende(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                        Vorrang triggerstufe, Wertspeicher<>*& speicher) const {
  WendeMit(element, aktiv, grundstufe, triggerstufe, [&](const T& wert, Vorrang stufe) {
    if (speicher) {
      // Ein Index gehört genau einer Eigenschaft und damit einem T.
      element.SetValueIn(*static_cast<Wertspeicher<T>*>(speicher), wert, stufe);
      return;
    }
    element.SetValue(eigenschaft_, wert, stufe);
    speicher = element.BestehenderSpeicher(*eigenschaft_);
  });
}

template <class T>
template <class Setze>
void Stilwert<T>::WendeMit(FrameworkElement& element, std::span<const bool> aktiv, Vorrang grundstufe,
                           Vorrang triggerstufe, const Setze& setze) const {
  // Ein fester Wert wird nicht kopiert, sondern aus dem Setter geschrieben: der Stil lebt, solange
  // sein Zustand ihn anwendet. Nur ein Schlüssel liest in die eigene Kopie.
  T trigger{};
  const T* triggerWert = nullptr;
  for (auto i = triggerSetter_.size(); i-- > 0;) {
    const auto& [setter, nummer] = triggerSetter_[i];
    if (static_cast<std::size_t>(nummer) < aktiv.size() && aktiv[static_cast<std::size_t>(nummer)]) {
      if (!setter->Ressource()) {
        triggerWert = &setter->Wert();
        break;
      }
      if (setter->Lies(element, trigger)) {
        triggerWert = &trigger;
        break;
      }
    }
  }
  T grund{};
  const T* grundWert = nullptr;
  if (basis_)
    grundWert = !basis_->Ressource() ? &basis_->Wert() : basis_->Lies(element, grund) ? &grund : nullptr;
  if (grundstufe == triggerstufe) {
    if (triggerWert)
      setze(*triggerWert, grundstufe);
    else if (grundWert)
      setze(*grundWert, grundstufe);
    else
      element.ClearValue(eigenschaft_, grundstufe);
    return;
  }
  if (grundWert)
    setze(*grundWert, grundstufe);
  else
    element.ClearValue(eigenschaft_, grundstufe);
  if (triggerWert)
    setze(*triggerWert, triggerstufe);
  else
    element.ClearValue(eigenschaft_, triggerstufe);
}

template <class T>
void Stilwert<T>::Entferne(FrameworkElement& element, Vorrang grundstufe, Vorrang triggerstufe) const {
  element.ClearValue(eigenschaft_, grundstufe);
  if (triggerstufe != grundstufe)
    element.ClearValue(eigenschaft_, triggerstufe);
}

// Setter und Stilwerte der Werttypen, die Stile heute setzen, einmal übersetzt in Style.cpp.
#define VELMOR_STILTYPEN(X)            \
  X(::velmor::ui::HorizontalAlignment) \
  X(::velmor::ui::VerticalAlignment)   \
  X(::velmor::ui::CornerRadius)        \
  X(::velmor::ui::Thickness)           \
  X(double)                            \
  X(std::int32_t)                      \
  X(::velmor::ui::PinselRef)

#define VELMOR_EXTERN_STILTYP(T)   \
  extern template class Setter<T>; \
  extern template class Stilwert<T>;
VELMOR_STILTYPEN(VELMOR_EXTERN_STILTYP)
#undef VELMOR_EXTERN_STILTYP
extern template class Bedingung<bool>;

}  // namespace velmor::ui
