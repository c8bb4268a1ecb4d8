#pragma once

// Ein Argumentobjekt, das ein Element für jedes Auslösen eines Ereignisses wiederverwendet, damit
// das Auslösen nichts zuteilt. Ein Auslösen aus einem Handler desselben Ereignisses, solange das
// geteilte Objekt noch läuft, braucht ein eigenes: dann bleibt die Leihe leer. Nach dem Auslösen
// hält das geteilte Objekt keine Quelle mehr fest, sonst hielte das Element sich über sein
// Argument selbst.

#include <memory>
#include <utility>

namespace velmor::ui {

template <class A>
class GeteilteArgumente {
 public:
  // Hält das geteilte Objekt für die Dauer eines Auslösens, mit Handled und Source geleert; beim
  // ersten Mal wird es aus den Bauwerten gebaut. Leer, wenn es schon ein anderes Auslösen hält.
  class Leihe {
   public:
    template <class... P>
    explicit Leihe(GeteilteArgumente& g, P&&... bauwerte) : g_(g.laeuft_ ? nullptr : &g) {
      if (!g_)
        return;
      if (!g_->objekt_)
        g_->objekt_ = std::make_unique<A>(std::forward<P>(bauwerte)...);
      g_->objekt_->Handled = false;
      g_->objekt_->Source = nullptr;
      g_->laeuft_ = true;
    }
    Leihe(const Leihe&) = delete;
    Leihe& operator=(const Leihe&) = delete;
    ~Leihe() {
      if (!g_)
        return;
      g_->objekt_->Source = nullptr;
      g_->laeuft_ = false;
    }

    explicit operator bool() const noexcept { return g_ != nullptr; }
    A* get() const noexcept { return g_ ? g_->objekt_.get() : nullptr; }
    A& operator*() const noexcept { return *get(); }
    A* operator->() const noexcept { return get(); }

   private:
    GeteilteArgumente* g_;
  };

  const A* Objekt() const noexcept { return objekt_.get(); }

 private:
  std::unique_ptr<A> objekt_;
  bool laeuft_ = false;
};

}  // namespace velmor::ui
