#pragma once

// Registrierte Eigenschaften. VelmorProperty<> ist die untypisierte Basis (Name, Besitzertyp,
// dichter globaler Index, Merkmale, die Registrierung), VelmorProperty<T> die typisierte Eigenschaft
// mit ihren Metadaten und Standardwerten je Klasse. Eine Eigenschaft entsteht nur über die vier
// Fabriken und lebt bis zum Ende des Prozesses; die Registrierung besitzt sie.
//
// Eine Eigenschaft ist erst auffindbar, wenn sie vollständig ist: sie bekommt ihre Metadaten vor
// dem Eintrag, so sieht kein Leser der Registrierung eine Eigenschaft ohne Metadaten.
//
// Die Rümpfe, die das Objekt brauchen, stehen in VelmorObject.h; wer Eigenschaften benutzt,
// bindet VelmorObject.h ein.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ui/core/IVerwerfbar.h"
#include "ui/core/PropertyMetadata.h"
#include "ui/core/Typ.h"
#include "ui/core/Vorrang.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

class VelmorObject;
template <class T = void>
class VelmorProperty;

// Beschreibung eines Werttyps für Code, der T nicht kennt. Je Typ gibt es genau eine, im ganzen
// Programm; sie wird nach Identität verglichen.
struct Wertbeschreibung {
  std::string_view Name;
  const std::type_info& Info;
  bool IstAufzaehlung = false;
  // Bei einer optionalen Form die Beschreibung des Typs darin, sonst keine.
  const Wertbeschreibung* Zugrunde = nullptr;
  bool (*Pruefe)(const std::any&) noexcept = nullptr;
  // Wertgleichheit zweier untypisierter Werte dieses Typs (Wertart<T>::Gleich); eine optionale Form
  // nimmt ihren Grundtyp und leer, UI-Objekte vergleichen nach Identität. Werte fremder Typen sind
  // ungleich.
  bool (*Gleich)(const std::any&, const std::any&) noexcept = nullptr;
  // Die Textform eines untypisierten Werts (Wertart<T>::Text); leer für keinen oder fremden Wert.
  std::string (*Text)(const std::any&) = nullptr;
  // Bei einer benannten Aufzählung ihre Mitglieder, aufsteigend nach ihrer Zahl; sonst keine.
  std::vector<std::any> (*Mitglieder)() = nullptr;

  // Ob ein untypisierter Wert ein Wert dieses Typs ist: nur der genaue Typ zählt, eine Zahl gleicher
  // Breite oder der Grundtyp einer Aufzählung nicht. Eine optionale Form nimmt auch ihren
  // Grundtyp, und der leere Wert gehört zu jeder optionalen Form und zu UI-Objekten (keins) und
  // sonst zu keinem Werttyp. Ein UI-Objekt als Ref<VelmorObject> gehört zu seiner Klasse und
  // jeder Basisklasse, so wie SchreibeIn es annimmt.
  bool IstWertVon(const std::any& wert) const noexcept { return Pruefe(wert); }
};

// Der Name eines Werttyps in Meldungen: bei UI-Objekten der kurze Name ihrer Klasse.
template <class T>
std::string_view AnzeigeName() {
  if constexpr (requires { T::element_type::KlassenTyp(); })
    return T::element_type::KlassenTyp().Name();
  else
    return Wertart<T>::Name;
}

namespace wertart_detail {
template <class T>
struct Optional : std::false_type {};
template <class U>
struct Optional<std::optional<U>> : std::true_type {
  using Innen = U;
};
template <class T>
struct Zeiger : std::false_type {};
template <class U>
struct Zeiger<std::shared_ptr<U>> : std::true_type {};

// Ob wert ein Ref<VelmorObject> auf ein Objekt der Klasse klasse oder einer davon abgeleiteten ist.
bool IstObjektDerKlasse(const std::any& wert, const Typ& klasse) noexcept;

template <class T>
bool IstWertVon(const std::any& wert) noexcept {
  if constexpr (Optional<T>::value) {
    return !wert.has_value() || wert.type() == typeid(T) ||
           wert.type() == typeid(typename Optional<T>::Innen);
  } else if constexpr (Zeiger<T>::value) {
    // „keins“ ist bei Objekten ein Wert; ein UI-Objekt in der untypisierten Form zählt nach seiner
    // Klasse, wie beim Schreiben.
    if (!wert.has_value() || wert.type() == typeid(T))
      return true;
    if constexpr (requires { T::element_type::KlassenTyp(); })
      return IstObjektDerKlasse(wert, T::element_type::KlassenTyp());
    else
      return false;
  } else
    return wert.has_value() && wert.type() == typeid(T);
}

// Ein Wert von T in der untypisierten Form: bei einer optionalen Form auch ihr Grundtyp; leer gibt
// keinen (nullptr), ein fremder Typ ein leeres Ergebnis mit ok false.
template <class T>
const T* Typisiert(const std::any& wert) noexcept {
  return wert.type() == typeid(T) ? std::any_cast<T>(&wert) : nullptr;
}

template <class T>
bool GleichVon(const std::any& a, const std::any& b) noexcept {
  if constexpr (Optional<T>::value) {
    using U = typename Optional<T>::Innen;
    const auto inhalt = [](const std::any& x, bool& ok) -> const U* {
      ok = true;
      if (!x.has_value())
        return nullptr;
      if (const U* u = Typisiert<U>(x))
        return u;
      if (const T* t = Typisiert<T>(x))
        return *t ? &**t : nullptr;
      ok = false;
      return nullptr;
    };
    bool okA = false, okB = false;
    const U* ua = inhalt(a, okA);
    const U* ub = inhalt(b, okB);
    if (!okA || !okB)
      return false;
    if (!ua || !ub)
      return !ua && !ub;
    return Wertart<U>::Gleich(*ua, *ub);
  } else {
    if (!a.has_value() || !b.has_value())
      return !a.has_value() && !b.has_value();
    if (const T* ta = Typisiert<T>(a))
      if (const T* tb = Typisiert<T>(b))
        return Wertart<T>::Gleich(*ta, *tb);
    if constexpr (Zeiger<T>::value) {
      using Objekt = std::shared_ptr<VelmorObject>;
      if (a.type() == typeid(Objekt) && b.type() == typeid(Objekt))
        return std::any_cast<const Objekt&>(a) == std::any_cast<const Objekt&>(b);
    }
    return false;
  }
}

template <class T>
std::string TextVon(const std::any& wert) {
  if constexpr (Optional<T>::value) {
    using U = typename Optional<T>::Innen;
    if (const U* u = Typisiert<U>(wert))
      return Wertart<U>::Text(*u);
  }
  if (const T* t = Typisiert<T>(wert))
    return Wertart<T>::Text(*t);
  return {};
}

template <class T>
std::vector<std::any> MitgliederVon() {
  std::vector<std::any> mitglieder;
  if constexpr (std::is_enum_v<T> && requires(T e) {
                  { MitgliedsName(e) } -> std::convertible_to<std::string_view>;
                }) {
    using U = std::underlying_type_t<T>;
    constexpr std::int64_t kHoechstens = sizeof(U) == 1 ? 255 : 4096;
    for (std::int64_t i = 0; i <= kHoechstens; ++i) {
      const T kandidat = static_cast<T>(static_cast<U>(i));
      if (!MitgliedsName(kandidat).empty())
        mitglieder.emplace_back(kandidat);
    }
  }
  return mitglieder;
}
}  // namespace wertart_detail

template <class T>
const Wertbeschreibung& BeschreibungVon() noexcept;

template <class T>
const Wertbeschreibung* ZugrundeVon() noexcept {
  if constexpr (wertart_detail::Optional<T>::value)
    return &BeschreibungVon<typename wertart_detail::Optional<T>::Innen>();
  else
    return nullptr;
}

template <class T>
const Wertbeschreibung& BeschreibungVon() noexcept {
  static const Wertbeschreibung beschreibung{AnzeigeName<T>(),
                                             typeid(T),
                                             std::is_enum_v<T>,
                                             ZugrundeVon<T>(),
                                             &wertart_detail::IstWertVon<T>,
                                             &wertart_detail::GleichVon<T>,
                                             &wertart_detail::TextVon<T>,
                                             std::is_enum_v<T> ? &wertart_detail::MitgliederVon<T> : nullptr};
  return beschreibung;
}

// Der Schlüssel einer nur lesbaren Eigenschaft: wer ihn hält, darf ihre Stufe Lokal schreiben.
template <class T>
struct VelmorPropertyKey {
  const VelmorProperty<T>* Property;
};

template <>
class VelmorProperty<void> {
 public:
  virtual ~VelmorProperty() = default;
  VelmorProperty(const VelmorProperty&) = delete;
  VelmorProperty& operator=(const VelmorProperty&) = delete;

  const std::string& Name() const noexcept { return name_; }
  const Typ& OwnerType() const noexcept { return *besitzer_; }
  std::int32_t GlobalIndex() const noexcept { return index_; }
  bool Inherits() const noexcept { return erbt_; }
  bool IsAttached() const noexcept { return angehaengt_; }
  bool IsReadOnly() const noexcept { return nurLesbar_; }

  // Besitzertyp, Punkt, Name.
  std::string ToString() const;

  virtual void LoescheStufe(VelmorObject& objekt, Vorrang stufe, std::int32_t tiefe) const = 0;
  virtual void UebernimmVon(VelmorObject* eltern, VelmorObject& kind, std::int32_t tiefe) const = 0;
  virtual std::unique_ptr<IVerwerfbar> Abonniere(VelmorObject& objekt,
                                                 std::function<void()> geaendert) const = 0;
  virtual const Wertbeschreibung& Werttyp() const noexcept = 0;
  // Der untypisierte Wert: ein UI-Objekt liegt darin immer als Ref<VelmorObject> (Untypisiert), so
  // dass es seine Klasse behält und jede Eigenschaft eines Basistyps es annimmt; „keins“ ist leer.
  virtual std::any LiesAus(const VelmorObject& objekt) const = 0;
  virtual void SchreibeIn(VelmorObject& objekt, const std::any& wert) const = 0;

  // Die vier Fabriken. Ohne Metadaten gilt der Nullwert von T als Standard, ohne Rückrufe.
  template <class TOwner, class T>
  static const VelmorProperty<T>* Register(std::string_view name,
                                           std::optional<PropertyMetadata<T>> metadata = std::nullopt) {
    return Registriere<T>(TOwner::KlassenTyp(), name, std::move(metadata), false, false);
  }
  template <class TOwner, class T>
  static const VelmorProperty<T>* RegisterAttached(
      std::string_view name, std::optional<PropertyMetadata<T>> metadata = std::nullopt) {
    return Registriere<T>(TOwner::KlassenTyp(), name, std::move(metadata), true, false);
  }
  template <class TOwner, class T>
  static const VelmorPropertyKey<T>* RegisterReadOnly(
      std::string_view name, std::optional<PropertyMetadata<T>> metadata = std::nullopt) {
    return Registriere<T>(TOwner::KlassenTyp(), name, std::move(metadata), false, true)->Schluessel();
  }
  template <class TOwner, class T>
  static const VelmorPropertyKey<T>* RegisterAttachedReadOnly(
      std::string_view name, std::optional<PropertyMetadata<T>> metadata = std::nullopt) {
    return Registriere<T>(TOwner::KlassenTyp(), name, std::move(metadata), true, true)->Schluessel();
  }

  // Die Eigenschaften, die für Objekte eines Typs gelten (ohne angehängte), nach Index.
  static std::vector<const VelmorProperty<>*> Fuer(const Typ& typ);
  // Alle vererbenden Eigenschaften in Registrierungsreihenfolge; ohne Sperre lesbar, der Stand
  // bleibt gültig.
  static std::span<const VelmorProperty<>* const> VererbendeEigenschaften() noexcept;

 protected:
  // Nur die Fabriken erzeugen Eigenschaften.
  struct Erzeugung {
    explicit Erzeugung() = default;
  };
  VelmorProperty(std::string name, const Typ& besitzer, bool erbt, bool angehaengt, bool nurLesbar);

  // Unter der Sperre der Registrierung: prüft den Namen auf Doppel, vergibt den Index, übernimmt
  // den Besitz.
  static void Eintragen(std::unique_ptr<VelmorProperty<>> eigenschaft);

  // Die Sperre der Registrierung; auch Standardwerte je Klasse ändern sich nur unter ihr.
  static std::mutex& Sperre() noexcept;

 private:
  template <class T>
  static VelmorProperty<T>* Registriere(const Typ& besitzer, std::string_view name,
                                        std::optional<PropertyMetadata<T>> metadata, bool angehaengt,
                                        bool nurLesbar);

  std::string name_;
  const Typ* besitzer_;
  std::int32_t index_ = -1;
  bool erbt_;
  bool angehaengt_;
  bool nurLesbar_;
};

template <class T>
class VelmorProperty final : public VelmorProperty<> {
 public:
  struct Ueberschreibung {
    const ::velmor::ui::Typ* Typ;
    T Standardwert;
  };

  VelmorProperty(Erzeugung, std::string name, const ::velmor::ui::Typ& besitzer, bool angehaengt,
                 bool nurLesbar, PropertyMetadata<T> metadata)
      : VelmorProperty<>(std::move(name), besitzer, metadata.Inherits, angehaengt, nurLesbar),
        metadata_(std::move(metadata)) {
    if (nurLesbar)
      schluessel_ = std::make_unique<VelmorPropertyKey<T>>(VelmorPropertyKey<T>{this});
  }

  const PropertyMetadata<T>& Metadata() const noexcept { return metadata_; }
  // Der Schlüssel der nur lesbaren Formen, sonst nullptr.
  const VelmorPropertyKey<T>* Schluessel() const noexcept { return schluessel_.get(); }

  // Die Standardwerte je Klasse; der Stand bleibt gültig, auch wenn einer hinzukommt.
  std::span<const Ueberschreibung> Ueberschreibungen() const noexcept {
    const auto* liste = ueberschreibungen_.load(std::memory_order_acquire);
    return liste ? std::span<const Ueberschreibung>(*liste) : std::span<const Ueberschreibung>();
  }

  // Der Standardwert für ein Objekt: der Eintrag der nächsten Klasse seiner Kette unterhalb des
  // Besitzertyps, sonst der registrierte. Nie begrenzt; aus jedem Thread.
  T StandardFuer(const VelmorObject& objekt) const;
  T GetDefaultValue(const ::velmor::ui::Typ* forType) const;
  void OverrideMetadata(const ::velmor::ui::Typ* forType, const T& defaultValue) const;

  static const PropertyMetadata<T>& Gepruefte(std::string_view name, const PropertyMetadata<T>* metadata);

  void LoescheStufe(VelmorObject& objekt, Vorrang stufe, std::int32_t tiefe) const override;
  void UebernimmVon(VelmorObject* eltern, VelmorObject& kind, std::int32_t tiefe) const override;
  std::unique_ptr<IVerwerfbar> Abonniere(VelmorObject& objekt,
                                         std::function<void()> geaendert) const override;
  const Wertbeschreibung& Werttyp() const noexcept override { return BeschreibungVon<T>(); }
  std::any LiesAus(const VelmorObject& objekt) const override;
  void SchreibeIn(VelmorObject& objekt, const std::any& wert) const override;

 private:
  using Liste = std::vector<Ueberschreibung>;
  T Standard(const ::velmor::ui::Typ* typ, std::span<const Ueberschreibung> liste) const;

  PropertyMetadata<T> metadata_;
  std::unique_ptr<VelmorPropertyKey<T>> schluessel_;
  // Leser laden ohne Sperre; abgelöste Stände bleiben im Archiv, solange die Eigenschaft lebt.
  mutable std::atomic<const Liste*> ueberschreibungen_{nullptr};
  mutable std::vector<std::unique_ptr<const Liste>> archiv_;
};

template <class T>
VelmorProperty<T>* VelmorProperty<>::Registriere(const Typ& besitzer, std::string_view name,
                                                 std::optional<PropertyMetadata<T>> metadata, bool angehaengt,
                                                 bool nurLesbar) {
  PropertyMetadata<T> md = metadata ? std::move(*metadata) : PropertyMetadata<T>{};
  VelmorProperty<T>::Gepruefte(name, &md);
  auto eigenschaft = std::make_unique<VelmorProperty<T>>(Erzeugung{}, std::string(name), besitzer, angehaengt,
                                                         nurLesbar, std::move(md));
  auto* roh = eigenschaft.get();
  Eintragen(std::move(eigenschaft));
  return roh;
}

}  // namespace velmor::ui
