#pragma once

// Einstufige, typisierte Eigenschaftspfade mit Änderungsabonnement, wie die Zellbindungen des
// Datenrasters sie brauchen. Ein Abonnement lässt sich auf eine andere Quelle umhängen: eine
// Sammlung wird nur auf Sammlungsänderungen beobachtet, sonst ein Objekt auf Eigenschaftsänderungen
// dieser Stufe (oder aller, wenn die Meldung keinen Namen trägt).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "base/Fehler.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/INotifyPropertyChanged.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

// Was eine Quelle an Meldungen bietet; Von liest es aus einem beliebigen Zeiger.
struct Beobachtungsquelle {
  std::shared_ptr<INotifyPropertyChanged> Eigenschaften;
  std::shared_ptr<INotifyCollectionChanged> Sammlung;

  template <class T>
  static Beobachtungsquelle Von(const std::shared_ptr<T>& quelle) {
    Beobachtungsquelle q;
    if constexpr (std::is_polymorphic_v<T>) {
      q.Eigenschaften = std::dynamic_pointer_cast<INotifyPropertyChanged>(quelle);
      q.Sammlung = std::dynamic_pointer_cast<INotifyCollectionChanged>(quelle);
    }
    return q;
  }
};

class IUmhaengbaresAbo : public IVerwerfbar {
 public:
  virtual void Haenge(const Beobachtungsquelle& quelle) = 0;
};

template <class TQuelle, class TWert>
class IBindingPath {
 public:
  virtual ~IBindingPath() = default;
  virtual const std::string& Name() const noexcept = 0;
  virtual bool TryGet(const std::shared_ptr<TQuelle>& quelle, TWert& wert) const = 0;
  virtual bool TrySet(const std::shared_ptr<TQuelle>& quelle, const TWert& wert) const = 0;
  virtual std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<TQuelle>& quelle,
                                                      std::function<void()> rueckruf) const = 0;
  // Ein umhängbares Abonnement der Stufen unter der ersten, das aktion bei jeder ihrer Änderungen
  // ruft; keins für einen Pfad mit einer Stufe.
  virtual std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()> aktion) const = 0;
};

class BindingPath {
 public:
  BindingPath() = delete;

  class StufenAbo final : public IUmhaengbaresAbo {
   public:
    StufenAbo(std::string name, std::function<void()> rueckruf);
    ~StufenAbo() override { Loese(); }
    void Haenge(const Beobachtungsquelle& quelle) override;
    void Dispose() override;
    bool Verworfen() const noexcept { return verworfen_; }

   private:
    void Loese();
    void EigenschaftGeaendert(const std::string& name);

    std::string name_;
    std::function<void()> rueckruf_;
    // Einmal gebaut; sie halten das Abonnement nur schwach über seinen Zustand.
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
    std::shared_ptr<INotifyPropertyChanged> eigenschaftsQuelle_;
    std::shared_ptr<INotifyCollectionChanged> sammlungsQuelle_;
    base::Abonnement eigenschaftsAbo_;
    base::Abonnement sammlungsAbo_;
    bool verworfen_ = false;
  };

  template <class TQuelle, class TWert>
  class EinzelStufe final : public IBindingPath<TQuelle, TWert> {
   public:
    using Lesen = std::function<TWert(TQuelle&)>;
    using Schreiben = std::function<void(TQuelle&, const TWert&)>;

    EinzelStufe(std::string name, Lesen lesen, Schreiben schreiben)
        : name_(std::move(name)), lesen_(std::move(lesen)), schreiben_(std::move(schreiben)) {}

    const std::string& Name() const noexcept override { return name_; }
    bool TryGet(const std::shared_ptr<TQuelle>& quelle, TWert& wert) const override {
      if (!quelle) {
        wert = TWert{};
        return false;
      }
      wert = lesen_(*quelle);
      return true;
    }
    bool TrySet(const std::shared_ptr<TQuelle>& quelle, const TWert& wert) const override {
      if (!quelle || !schreiben_)
        return false;
      schreiben_(*quelle, wert);
      return true;
    }
    std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<TQuelle>& quelle,
                                                std::function<void()> rueckruf) const override {
      auto abo = std::make_unique<StufenAbo>(name_, std::move(rueckruf));
      abo->Haenge(Beobachtungsquelle::Von(quelle));
      return abo;
    }
    std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()>) const override { return nullptr; }

   private:
    std::string name_;
    Lesen lesen_;
    Schreiben schreiben_;
  };

  template <class TQuelle, class TWert>
  static std::unique_ptr<IBindingPath<TQuelle, TWert>> Stufe(
      const char* name, typename EinzelStufe<TQuelle, TWert>::Lesen lesen,
      typename EinzelStufe<TQuelle, TWert>::Schreiben schreiben = {}) {
    if (!name)
      throw base::ArgumentNullFehler("name");
    if (!lesen)
      throw base::ArgumentNullFehler("lesen");
    return std::make_unique<EinzelStufe<TQuelle, TWert>>(name, std::move(lesen), std::move(schreiben));
  }
};

}  // namespace velmor::ui
