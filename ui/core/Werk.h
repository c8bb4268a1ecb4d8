#pragma once

// Eine einmal auszuführende Arbeit in der Schlange des Dispatchers, ohne eigene Zuteilung für
// kleine Funktionsobjekte: bis kPlatz Bytes (eine Lambda mit ein paar Referenzen, ein shared_ptr
// und ein Zeiger) liegen sie im Eintrag selbst, größere kommen in einer base::Arbeit. So kostet
// ein Einreihen von einem anderen Thread kein malloc dort und kein free auf dem UI-Thread.

#include <concepts>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "base/IAusfuehrer.h"

namespace velmor::ui {

class Werk {
 public:
  static constexpr std::size_t kPlatz = 24;

  Werk() noexcept = default;
  template <class F>
  requires(!std::same_as<std::decay_t<F>, Werk> && std::invocable<std::decay_t<F>&>) explicit Werk(F&& f) {
    using T = std::decay_t<F>;
    if constexpr (sizeof(T) <= kPlatz && alignof(T) <= alignof(void*) &&
                  std::is_nothrow_move_constructible_v<T>) {
      ::new (static_cast<void*>(puffer_)) T(std::forward<F>(f));
      art_ = &kArt<T>;
    } else {
      ::new (static_cast<void*>(puffer_)) base::Arbeit(std::forward<F>(f));
      art_ = &kArt<base::Arbeit>;
    }
  }
  Werk(Werk&& w) noexcept : art_(std::exchange(w.art_, nullptr)) {
    if (art_)
      art_->verschiebe(w.puffer_, puffer_);
  }
  Werk& operator=(Werk&& w) noexcept {
    if (this != &w) {
      Leere();
      art_ = std::exchange(w.art_, nullptr);
      if (art_)
        art_->verschiebe(w.puffer_, puffer_);
    }
    return *this;
  }
  Werk(const Werk&) = delete;
  Werk& operator=(const Werk&) = delete;
  ~Werk() { Leere(); }

  explicit operator bool() const noexcept { return art_ != nullptr; }
  void operator()() { art_->rufe(puffer_); }

  // Das gespeicherte Objekt, wenn es genau vom Typ T ist (und inline liegt), sonst nullptr.
  template <class T>
  T* Als() noexcept {
    return art_ == &kArt<T> ? std::launder(reinterpret_cast<T*>(puffer_)) : nullptr;
  }

  void Leere() noexcept {
    if (art_)
      std::exchange(art_, nullptr)->zerstoere(puffer_);
  }

 private:
  struct Art {
    void (*rufe)(void*);
    void (*verschiebe)(void* von, void* nach) noexcept;  // baut nach auf und von ab
    void (*zerstoere)(void*) noexcept;
  };
  template <class T>
  static constexpr Art kArt{
      [](void* p) { (*static_cast<T*>(p))(); },
      [](void* von, void* nach) noexcept {
        ::new (nach) T(std::move(*static_cast<T*>(von)));
        static_cast<T*>(von)->~T();
      },
      [](void* p) noexcept { static_cast<T*>(p)->~T(); },
  };

  alignas(void*) unsigned char puffer_[kPlatz];
  const Art* art_ = nullptr;
};

}  // namespace velmor::ui
