#pragma once

// Routed Events: die Identität eines Ereignisses (RoutedEvent<T>, je Ereignis ein Objekt, nach
// Identität verglichen), seine Argumente (RoutedEventArgs und Ableitungen) und seine Handler.
//
// Handler sind Werte, die sich vergleichen lassen, damit RemoveHandler genau die Registrierung
// findet, die AddHandler eintrug: zwei Handler aus derselben freien Funktion (auch einem Lambda
// ohne Fang) sind gleich, zwei aus derselben Methode auf demselben Ziel ebenso; ein Handler aus
// einem Funktionsobjekt ist nur sich selbst und seinen Kopien gleich. Das Ziel einer Methode wird
// schwach gehalten: ein Handler, dessen Ziel vergangen ist, tut nichts mehr.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Ref.h"
#include "ui/core/Typ.h"

namespace velmor::ui {

class VelmorObject;
class RoutedEventArgs;
template <class T = void>
class RoutedEvent;
template <class T = void>
class RoutedEventHandler;

enum class RoutingStrategy : std::uint8_t { Direct = 0, Bubble = 1, Tunnel = 2 };

namespace ereignis_detail {

// Eine Marke je Typ: vergleicht Argumenttypen und Handlerarten ohne Laufzeit-Typinformation.
template <class T>
const void* Marke() noexcept {
  static const char marke = 0;
  return &marke;
}

class HandlerKern {
 public:
  HandlerKern(const void* argumente, const void* art) noexcept : Argumente(argumente), Art(art) {}
  virtual ~HandlerKern() = default;
  virtual void Rufe(VelmorObject& sender, RoutedEventArgs& e) const = 0;
  // Nur für Kerne derselben Art gerufen.
  virtual bool GleichArt(const HandlerKern&) const noexcept { return false; }

  const void* const Argumente;
  const void* const Art;  // nullptr: nur sich selbst gleich
};

}  // namespace ereignis_detail

class RoutedEventArgs {
 public:
  explicit RoutedEventArgs(const ::velmor::ui::RoutedEvent<>* routedEvent);
  RoutedEventArgs(const RoutedEventArgs&) = default;
  RoutedEventArgs& operator=(const RoutedEventArgs&) = default;
  virtual ~RoutedEventArgs() = default;

  const ::velmor::ui::RoutedEvent<>* RoutedEvent() const noexcept { return ereignis_; }
  // Für Argumente, die wiederverwendet werden (die Eingabe nimmt sie aus Stapeln): ein Paar aus
  // Tunnel- und Blasenereignis läuft mit einem Objekt.
  void SetzeEreignis(const ::velmor::ui::RoutedEvent<>* routedEvent) noexcept { ereignis_ = routedEvent; }

  // Gesetzt vom ersten Auslösen, wenn leer.
  Ref<VelmorObject> Source;
  bool Handled = false;

 private:
  const ::velmor::ui::RoutedEvent<>* ereignis_;
};

// Der untypisierte Handler, wie die Listen ihn tragen.
template <>
class RoutedEventHandler<void> {
 public:
  RoutedEventHandler() noexcept = default;

  explicit operator bool() const noexcept { return kern_ != nullptr; }
  // Die Marke des Argumenttyps, den der Handler erwartet.
  const void* Argumenttyp() const noexcept { return kern_ ? kern_->Argumente : nullptr; }
  // Nur nach der Prüfung des Ereignisses (RoutedEvent<>::Rufe).
  void Rufe(VelmorObject& sender, RoutedEventArgs& e) const { kern_->Rufe(sender, e); }
  std::string ToString() const { return "RoutedEventHandler"; }

  friend bool operator==(const RoutedEventHandler& a, const RoutedEventHandler& b) noexcept {
    if (a.kern_ == b.kern_)
      return true;
    if (!a.kern_ || !b.kern_ || !a.kern_->Art || a.kern_->Art != b.kern_->Art)
      return false;
    return a.kern_->GleichArt(*b.kern_);
  }

 protected:
  explicit RoutedEventHandler(std::shared_ptr<const ereignis_detail::HandlerKern> kern) noexcept
      : kern_(std::move(kern)) {}

  std::shared_ptr<const ereignis_detail::HandlerKern> kern_;
};

// Ein Handler einer Klasse, registriert über EventManager::RegisterClassHandler.
struct KlassenHandler {
  const Typ* Klasse = nullptr;
  RoutedEventHandler<> Handler;
  bool AuchBehandelte = false;

  std::string ToString() const;
  friend bool operator==(const KlassenHandler&, const KlassenHandler&) noexcept = default;
};

// Die Identität eines Ereignisses. Entsteht nur über EventManager::Register und lebt bis zum Ende
// des Prozesses.
template <>
class RoutedEvent<void> {
 public:
  RoutedEvent(const RoutedEvent&) = delete;
  RoutedEvent& operator=(const RoutedEvent&) = delete;
  virtual ~RoutedEvent() = default;

  const std::string& Name() const noexcept { return name_; }
  const Typ& OwnerType() const noexcept { return *besitzer_; }
  ::velmor::ui::RoutingStrategy RoutingStrategy() const noexcept { return strategie_; }
  // Besitzertyp, Punkt, Name.
  std::string ToString() const { return besitzer_->Name() + "." + name_; }

  virtual bool PasstHandler(const RoutedEventHandler<>& handler) const noexcept = 0;
  virtual bool PasstArgs(const RoutedEventArgs& e) const noexcept = 0;
  virtual void Rufe(const RoutedEventHandler<>& handler, VelmorObject& sender, RoutedEventArgs& e) const = 0;

 protected:
  RoutedEvent(std::string name, const Typ& besitzer, ::velmor::ui::RoutingStrategy strategie)
      : name_(std::move(name)), besitzer_(&besitzer), strategie_(strategie) {}
  [[noreturn]] void WirfUnpassend() const;

 private:
  friend class EventManager;

  std::string name_;
  const Typ* besitzer_;
  ::velmor::ui::RoutingStrategy strategie_;
  // Die Klassenhandler; nur unter der Sperre des EventManager gelesen und ersetzt.
  std::shared_ptr<const std::vector<KlassenHandler>> klassenHandler_;
};

template <class T>
class RoutedEvent final : public RoutedEvent<> {
  static_assert(std::is_base_of_v<RoutedEventArgs, T>);

 public:
  bool PasstHandler(const RoutedEventHandler<>& handler) const noexcept override {
    return handler.Argumenttyp() == ereignis_detail::Marke<T>();
  }
  bool PasstArgs(const RoutedEventArgs& e) const noexcept override {
    if constexpr (std::is_same_v<T, RoutedEventArgs>)
      return true;
    else
      return dynamic_cast<const T*>(&e) != nullptr;
  }
  void Rufe(const RoutedEventHandler<>& handler, VelmorObject& sender, RoutedEventArgs& e) const override {
    // Klassenhandler werden bei der Registrierung nicht geprüft; hier, bevor der Handler die
    // Argumente als seine eigenen liest.
    if (!PasstHandler(handler))
      WirfUnpassend();
    handler.Rufe(sender, e);
  }

 private:
  friend class EventManager;
  RoutedEvent(std::string name, const Typ& besitzer, ::velmor::ui::RoutingStrategy strategie)
      : RoutedEvent<>(std::move(name), besitzer, strategie) {}
};

template <class T>
class RoutedEventHandler : public RoutedEventHandler<> {
  static_assert(std::is_base_of_v<RoutedEventArgs, T>);

 public:
  using Funktion = void (*)(VelmorObject& sender, T& e);

  RoutedEventHandler() noexcept = default;

  // Gleich jedem Handler aus derselben Funktion.
  RoutedEventHandler(Funktion funktion) : RoutedEventHandler<>(Pruefe(funktion)) {}

  // Ein Funktionsobjekt: gleich nur sich selbst und seinen Kopien.
  template <class F>
  requires(std::invocable<F&, VelmorObject&, T&> && !std::is_convertible_v<F, Funktion> &&
           !std::is_base_of_v<RoutedEventHandler<>, std::remove_cvref_t<F>>) RoutedEventHandler(F funktion)
      : RoutedEventHandler<>(std::make_shared<const Objektkern<F>>(std::move(funktion))) {}

  // Eine Methode eines UI-Objekts, das schwach gehalten wird.
  template <class K>
  requires std::is_base_of_v<VelmorObject, K> RoutedEventHandler(K& ziel,
                                                                 void (K::*methode)(VelmorObject&, T&))
      : RoutedEventHandler<>(PruefeMethode(ziel, methode)) {}

 private:
  struct Funktionskern final : ereignis_detail::HandlerKern {
    explicit Funktionskern(Funktion f) noexcept
        : HandlerKern(ereignis_detail::Marke<T>(), ereignis_detail::Marke<Funktionskern>()), funktion(f) {}
    void Rufe(VelmorObject& sender, RoutedEventArgs& e) const override {
      funktion(sender, static_cast<T&>(e));
    }
    bool GleichArt(const HandlerKern& k) const noexcept override {
      return static_cast<const Funktionskern&>(k).funktion == funktion;
    }
    Funktion funktion;
  };

  template <class F>
  struct Objektkern final : ereignis_detail::HandlerKern {
    explicit Objektkern(F f) : HandlerKern(ereignis_detail::Marke<T>(), nullptr), funktion(std::move(f)) {}
    void Rufe(VelmorObject& sender, RoutedEventArgs& e) const override {
      // Ein Funktionsobjekt darf seinen Zustand ändern; der Kern ist nur nach aussen unveränderlich.
      const_cast<F&>(funktion)(sender, static_cast<T&>(e));
    }
    F funktion;
  };

  template <class K>
  struct Methodenkern final : ereignis_detail::HandlerKern {
    using Methode = void (K::*)(VelmorObject&, T&);
    Methodenkern(Schwach<VelmorObject> z, const void* roh, Methode m) noexcept
        : HandlerKern(ereignis_detail::Marke<T>(), ereignis_detail::Marke<Methodenkern>()),
          ziel(std::move(z)),
          zielRoh(roh),
          methode(m) {}
    void Rufe(VelmorObject& sender, RoutedEventArgs& e) const override {
      if (const auto halt = ziel.lock())
        (static_cast<K*>(halt.get())->*methode)(sender, static_cast<T&>(e));
    }
    bool GleichArt(const HandlerKern& k) const noexcept override {
      const auto& m = static_cast<const Methodenkern&>(k);
      return m.zielRoh == zielRoh && m.methode == methode;
    }
    Schwach<VelmorObject> ziel;
    const void* zielRoh;  // nur zum Vergleich
    Methode methode;
  };

  static std::shared_ptr<const ereignis_detail::HandlerKern> Pruefe(Funktion f) {
    if (!f)
      throw base::ArgumentNullFehler("handler");
    return std::make_shared<const Funktionskern>(f);
  }
  template <class K>
  static std::shared_ptr<const ereignis_detail::HandlerKern> PruefeMethode(K& ziel,
                                                                           void (K::*methode)(VelmorObject&,
                                                                                              T&)) {
    if (!methode)
      throw base::ArgumentNullFehler("handler");
    Schwach<VelmorObject> schwach = ziel.weak_from_this();
    if (schwach.expired())
      throw base::UngueltigeOperationFehler(
          "Das Ziel eines Handlers muss mit Neu entstanden sein, damit er es schwach halten kann.");
    return std::make_shared<const Methodenkern<K>>(std::move(schwach), &ziel, methode);
  }
};

}  // namespace velmor::ui
