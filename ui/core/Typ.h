#pragma once

// Typbeschreibung einer UI-Klasse: einfacher Name für Meldungen, Basisklasse, Ist-ein-Test und die
// einmalige statische Einrichtung der Klasse (dort registriert sie ihre Eigenschaften). Jede
// Klasse unter VelmorObject hat genau eine, erreichbar als Klasse::KlassenTyp() und am Objekt als
// TypVon(); Laufzeit-Typinformation der Sprache braucht das Objektmodell nicht.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace velmor::ui {

class Typ {
 public:
  using Einrichtung = void (*)();

  Typ(std::string_view name, const Typ* basis, Einrichtung einrichtung = nullptr);
  Typ(const Typ&) = delete;
  Typ& operator=(const Typ&) = delete;

  const std::string& Name() const noexcept { return name_; }
  const Typ* Basis() const noexcept { return basis_; }

  // true für diesen Typ selbst und für jeden, der von basis abgeleitet ist. Der Vorfahr in der Tiefe
  // der Basis steht in einer Tafel: ein Vergleich statt eines Wegs die Kette hinauf.
  bool IstEin(const Typ& basis) const noexcept {
    if (basis.tiefe_ < kAhnen) [[likely]]
      return basis.tiefe_ <= tiefe_ && ahnen_[basis.tiefe_] == &basis;
    return IstEinWeit(basis);
  }

  // Führt die Einrichtung der Basisklassen und dann die eigene genau einmal aus. Ein Fehler der
  // Einrichtung verlässt den Aufruf; der nächste Aufruf versucht es erneut. Ist alles eingerichtet,
  // kostet der Aufruf ein Laden: Neu ruft ihn für jedes Objekt.
  void StelleInitialisiert() const {
    if (!fertig_.load(std::memory_order_acquire)) [[unlikely]]
      Initialisiere();
  }

 private:
  static constexpr std::uint32_t kAhnen = 16;

  std::string name_;
  const Typ* basis_;
  // Die Zahl der Basen über diesem Typ und die Vorfahren nach ihrer Tiefe (0 ist die oberste Basis,
  // in der eigenen Tiefe steht der Typ selbst), soweit sie unter kAhnen liegt.
  std::uint32_t tiefe_;
  const Typ* ahnen_[kAhnen] = {};
  Einrichtung einrichtung_;
  mutable std::once_flag einmal_;
  // Gesetzt, wenn die Einrichtung dieses Typs und aller Basen durchgelaufen ist.
  mutable std::atomic<bool> fertig_{false};

  void Initialisiere() const;
  bool IstEinWeit(const Typ& basis) const noexcept;
};

}  // namespace velmor::ui

// Deklariert in einer Klasse unter VelmorObject ihre Typbeschreibung. Die Definition steht in der
// Quelle der Klasse: const Typ& K::KlassenTyp() { static const Typ t("K", &B::KlassenTyp(), &E); return t; }
#define VELMOR_TYP()                                          \
 public:                                                      \
  static const ::velmor::ui::Typ& KlassenTyp();               \
  const ::velmor::ui::Typ& TypVon() const noexcept override { \
    return KlassenTyp();                                      \
  }
