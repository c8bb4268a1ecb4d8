#pragma once

// Übergänge von Eigenschaftswerten. Wer einen Wert weich ändern will, bittet den Animator, die
// Eigenschaft eines Elements auf einer Vorrangstufe in kurzer Zeit vom jetzigen zum neuen Wert zu
// führen; ein Lauf ist ein Teilnehmer am Bildtakt der Eingabeverwaltung seines Fensters und
// schreibt in jedem Bild den Zwischenwert auf seiner Stufe, bis das Ziel erreicht ist.
//
// Auf der Stufe Animation bleibt der Endwert nie stehen: am Ende wird die Stufe geleert, es zeigt
// sich der Wert darunter. Auf den übrigen Stufen endet ein Lauf mit dem Zielwert auf seiner Stufe.
//
// Besitz. Die Liste der laufenden Läufe und der Vorrat geparkter Läufe (höchstens 8) gehören dem
// Element; ein Lauf kennt sein Element nur schwach. Die Eingabeverwaltung hält laufende Läufe als
// Teilnehmer, solange sie takten.
//
// Zuteilung. Ein wiederholter Übergang derselben Eigenschaft nimmt einen geparkten Lauf; Farbübergänge
// von Vollfarbpinseln schreiben abwechselnd in zwei eigene veränderliche Pinsel. Im eingeschwungenen
// Zustand legt ein Bild nichts an.

#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

using PinselRef = std::shared_ptr<graphics::Brush>;

template <class T>
using Interpolation = std::shared_ptr<const std::function<T(const T& von, const T& nach, double t)>>;
using Beschleunigung = std::shared_ptr<const std::function<double(double)>>;

class Beschleunigungen {
 public:
  Beschleunigungen() = delete;
  static const Beschleunigung& Linear();
  // 1 − (1 − t)³: schneller Anfang, sanftes Ende.
  static const Beschleunigung& KubischAus();
};

namespace animation_detail {
[[noreturn]] void WirfDauer(std::chrono::nanoseconds dauer);
}

template <class T>
class Uebergang {
 public:
  static constexpr std::chrono::seconds MaxDauer{60};

  Uebergang(std::chrono::nanoseconds dauer, ::velmor::ui::Interpolation<T> interpolation,
            ::velmor::ui::Beschleunigung beschleunigung = nullptr)
      : dauer_(dauer), interpolation_(std::move(interpolation)), beschleunigung_(std::move(beschleunigung)) {
    if (!interpolation_)
      throw base::ArgumentNullFehler("interpolation");
    if (dauer_ < std::chrono::nanoseconds::zero() || dauer_ > MaxDauer)
      animation_detail::WirfDauer(dauer_);
    if (!beschleunigung_)
      beschleunigung_ = Beschleunigungen::Linear();
  }

  std::chrono::nanoseconds Dauer() const noexcept { return dauer_; }
  const ::velmor::ui::Interpolation<T>& Interpolation() const noexcept { return interpolation_; }
  const ::velmor::ui::Beschleunigung& Beschleunigung() const noexcept { return beschleunigung_; }

 private:
  std::chrono::nanoseconds dauer_;
  ::velmor::ui::Interpolation<T> interpolation_;
  ::velmor::ui::Beschleunigung beschleunigung_;
};

template <class T>
using UebergangRef = std::shared_ptr<const Uebergang<T>>;

// Die Pinsel eines Pinsellaufs: zwei veränderliche, die sich als Zwischenwerte abwechseln, und ein
// Anker mit einer eigenen Kopie der Anfangsfarbe. Der Pinsel, den die Eigenschaft gerade hält (der
// auf dem Schirm), wird nie beschrieben.
class PinselPuffer {
 public:
  PinselPuffer();
  PinselRef Zwischen(graphics::Color farbe);
  void Meide(const graphics::Brush* pinsel) noexcept;
  bool Gehoert(const graphics::Brush* pinsel) const noexcept;
  PinselRef FestAnfang(const PinselRef& von);
  static PinselRef FestZiel(const PinselRef& nach);

 private:
  std::shared_ptr<graphics::SolidColorBrush> zwischen_[2];
  std::shared_ptr<graphics::SolidColorBrush> anker_;
  bool zweiterAlsNaechster_ = false;
};

class Interpolationen {
 public:
  Interpolationen() = delete;
  static const Interpolation<double>& Zahl();
  static const Interpolation<Thickness>& Dicke();
  static const Interpolation<PinselRef>& Pinsel();

  // Mischung in vormultiplizierter Form, geteilt durch die ungerundete Deckkraft; gerundet zur
  // nächsten ganzen Zahl, bei Gleichstand zur geraden.
  static graphics::Color Mische(graphics::Color a, graphics::Color b, double t) noexcept;
  static graphics::Color Durchsichtig(const std::optional<graphics::Color>& farbe) noexcept;
  static PinselRef MischePinsel(const PinselRef& von, const PinselRef& nach, PinselPuffer* puffer, double t);
};

// Geerbt durch den Baum; nur die Eigenbewegung der Steuerelemente liest es.
class Bewegung {
 public:
  Bewegung() = delete;
  static const Typ& KlassenTyp();
  static const VelmorProperty<bool>* ReduziertProperty();
  static bool GetReduziert(const UIElement* element);
  static void SetReduziert(UIElement* element, bool wert);
};

struct Animationsliste;

class Animator {
 public:
  Animator() = delete;

  class Lauf : public ITaktTeilnehmer, public std::enable_shared_from_this<Lauf> {
   public:
    ~Lauf() override = default;
    bool Takt(std::int64_t jetzt) final;

    UIElement* Ziel() const noexcept { return ziel_.lock().get(); }
    const VelmorProperty<>* Eigenschaft() const noexcept { return eigenschaft_; }
    Vorrang Stufe() const noexcept { return stufe_; }
    EingabeVerwaltung* Verwaltung() const noexcept { return verwaltung_; }
    std::uint32_t Generation() const noexcept { return generation_; }
    bool Beendet() const noexcept { return beendet_; }

    void Beginne(EingabeVerwaltung* verwaltung) noexcept;
    // bekannt: die Verwaltung, die der Aufrufer sicher noch lebend kennt.
    void Beende(bool leeren, EingabeVerwaltung* bekannt = nullptr);
    void Raeume();
    void Lege();

   protected:
    Lauf(const Ref<UIElement>& ziel, const VelmorProperty<>* eigenschaft, Vorrang stufe,
         EingabeVerwaltung* verwaltung) noexcept
        : ziel_(ziel), eigenschaft_(eigenschaft), verwaltung_(verwaltung), stufe_(stufe) {}
    virtual bool Schritt(double vergangenMs) = 0;
    virtual void Vergiss() noexcept = 0;

    Schwach<UIElement> ziel_;
    const VelmorProperty<>* eigenschaft_;
    EingabeVerwaltung* verwaltung_;
    std::int64_t start_ = -1;
    std::uint32_t generation_ = 0;
    bool beendet_ = false;
    Vorrang stufe_;
  };

  template <class T>
  class LaufVon;

  template <class T>
  static bool Gleich(const T& a, const T& b);

  template <class T>
  static void Animiere(const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                       const std::type_identity_t<T>& nach, const UebergangRef<T>& uebergang,
                       Vorrang stufe = Vorrang::Lokal) {
    if (!ziel)
      throw base::ArgumentNullFehler("ziel");
    if (!eigenschaft)
      throw base::ArgumentNullFehler("eigenschaft");
    // Ohne Fenster oder ohne Dauer, und ohne laufende Animation am Ziel, schriebe Starte nur das
    // Ziel (auf der Stufe Animation: leerte sie): dann ohne den alten Wert zu lesen.
    PruefeStart(*ziel, *eigenschaft, uebergang.get(), stufe);
    if (!Gerade() && !Animierbar(*ziel, *uebergang) && LaufendAnzahl(*ziel) == 0) {
      if (stufe == Vorrang::Animation)
        ziel->ClearValue(eigenschaft, Vorrang::Animation);
      else
        Setze(*ziel, eigenschaft, nach, stufe);
      return;
    }
    Starte<T>(ziel, eigenschaft, uebergang, stufe, false, ziel->GetValue(eigenschaft), nach);
  }
  template <class T>
  static void Animiere(const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                       const std::type_identity_t<T>& von, const std::type_identity_t<T>& nach,
                       const UebergangRef<T>& uebergang, Vorrang stufe = Vorrang::Lokal) {
    if (!ziel)
      throw base::ArgumentNullFehler("ziel");
    if (!eigenschaft)
      throw base::ArgumentNullFehler("eigenschaft");
    Starte<T>(ziel, eigenschaft, uebergang, stufe, true, von, nach);
  }
  template <class T>
  static void Starte(const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                     const UebergangRef<T>& uebergang, Vorrang stufe, bool sprung, const T& von,
                     const T& nach);

  // Beendet jede Animation eines Teilbaums, der den Baum verlässt, und leert ihre Stufe Animation.
  static void MeldeTeilbaumAb(Visual& element, EingabeVerwaltung* verwaltung);
  static void Raeume(Visual& element, std::int32_t tiefe, EingabeVerwaltung* verwaltung,
                     EingabeVerwaltung::Fehler& fehler);

  // Für Tests und Diagnose.
  static std::size_t LaufendAnzahl(const UIElement& element) noexcept;
  // Schaltet den kurzen Weg ab, der ohne Fenster oder Dauer gleich schreibt (jeder Aufruf läuft
  // dann durch Starte); für Vergleichstests und Benchmarks.
  static void SetzeGerade(bool an) noexcept;
  static bool Gerade() noexcept;
  static std::size_t GeparktAnzahl(const UIElement& element) noexcept;

 private:
  static void PruefeStart(const UIElement& ziel, const VelmorProperty<>& eigenschaft, const void* uebergang,
                          Vorrang stufe);
  static Animationsliste& Liste(UIElement& ziel);
  template <class T>
  static bool Animierbar(const UIElement& ziel, const Uebergang<T>& uebergang) {
    return uebergang.Dauer() != std::chrono::nanoseconds::zero() && EingabeVerwaltung::Von(&ziel);
  }
  static std::vector<std::shared_ptr<Lauf>>& Laufend(UIElement& ziel);
  static std::vector<std::shared_ptr<Lauf>>& Geparkt(UIElement& ziel);
  template <class T>
  static void Setze(UIElement& ziel, const VelmorProperty<T>* eigenschaft, const T& wert, Vorrang stufe) {
    ziel.SetValue(eigenschaft, wert, stufe);
  }
};

struct Animationsliste {
  std::vector<std::shared_ptr<Animator::Lauf>> Laufend;
  std::vector<std::shared_ptr<Animator::Lauf>> Geparkt;
};

// ---- Schablonen ----------------------------------------------------------------------------------

template <class T>
bool Animator::Gleich(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return a == b || (std::isnan(a) && std::isnan(b));
  } else if constexpr (std::same_as<T, Thickness>) {
    return Gleich(a.Left, b.Left) && Gleich(a.Top, b.Top) && Gleich(a.Right, b.Right) &&
           Gleich(a.Bottom, b.Bottom);
  } else if constexpr (std::same_as<T, CornerRadius>) {
    return Gleich(a.TopLeft, b.TopLeft) && Gleich(a.TopRight, b.TopRight) &&
           Gleich(a.BottomRight, b.BottomRight) && Gleich(a.BottomLeft, b.BottomLeft);
  } else if constexpr (requires {
                         typename T::value_type;
                         a.has_value();
                       }) {
    if (!a.has_value() || !b.has_value())
      return a.has_value() == b.has_value();
    return Gleich(*a, *b);
  } else if constexpr (std::same_as<T, PinselRef>) {
    const auto* x = dynamic_cast<const graphics::SolidColorBrush*>(a.get());
    const auto* y = dynamic_cast<const graphics::SolidColorBrush*>(b.get());
    if (x && y)
      return x->Color() == y->Color();
    return Wertart<T>::Gleich(a, b);
  } else {
    return Wertart<T>::Gleich(a, b);
  }
}

template <class T>
class Animator::LaufVon final : public Animator::Lauf {
 public:
  LaufVon(const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft, Vorrang stufe,
          EingabeVerwaltung* verwaltung) noexcept
      : Lauf(ziel, eigenschaft, stufe, verwaltung), typisiert_(eigenschaft) {}

  void Belege(const UebergangRef<T>& uebergang, const T& von, const T& nach) {
    uebergang_ = uebergang;
    von_ = von;
    nach_ = nach;
  }
  const T& Nach() const noexcept { return nach_; }

  void Uebernimm() {
    dauerMs_ = std::chrono::duration<double, std::milli>(uebergang_->Dauer()).count();
    if constexpr (std::same_as<T, PinselRef>) {
      if (uebergang_->Interpolation() == Interpolationen::Pinsel()) {
        if (!puffer_)
          puffer_ = std::make_unique<PinselPuffer>();
        von_ = puffer_->FestAnfang(von_);
        nach_ = PinselPuffer::FestZiel(nach_);
      }
    }
  }

 protected:
  bool Schritt(double vergangenMs) override {
    const Ref<UIElement> ziel = ziel_.lock();
    if (!ziel)
      return true;
    double p = dauerMs_ > 0 ? vergangenMs / dauerMs_ : 1.0;
    p = std::isnan(p) ? 1.0 : std::clamp(p, 0.0, 1.0);
    if (p >= 1) {
      if (stufe_ == Vorrang::Animation)
        ziel->ClearValue(typisiert_, Vorrang::Animation);
      else
        ziel->SetValue(typisiert_, nach_, stufe_);
      return true;
    }
    double e = (*uebergang_->Beschleunigung())(p);
    if (!std::isfinite(e))
      e = 1;
    if constexpr (std::same_as<T, PinselRef>) {
      if (puffer_) {
        const PinselRef jetzt = ziel->GetValue(typisiert_);
        puffer_->Meide(jetzt.get());
        ziel->SetValue(typisiert_, Interpolationen::MischePinsel(von_, nach_, puffer_.get(), e), stufe_);
        return false;
      }
    }
    ziel->SetValue(typisiert_, (*uebergang_->Interpolation())(von_, nach_, e), stufe_);
    return false;
  }
  void Vergiss() noexcept override {
    von_ = T{};
    nach_ = T{};
    uebergang_.reset();
  }

 private:
  const VelmorProperty<T>* typisiert_;
  UebergangRef<T> uebergang_;
  T von_{};
  T nach_{};
  double dauerMs_ = 0;
  std::unique_ptr<PinselPuffer> puffer_;
};

template <class T>
void Animator::Starte(const Ref<UIElement>& ziel, const VelmorProperty<T>* eigenschaft,
                      const UebergangRef<T>& uebergang, Vorrang stufe, bool sprung, const T& von,
                      const T& nach) {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  PruefeStart(*ziel, *eigenschaft, uebergang.get(), stufe);
  EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(ziel.get());
  const bool animieren = verwaltung && uebergang->Dauer() != std::chrono::nanoseconds::zero();

  auto& laufend = Laufend(*ziel);
  std::shared_ptr<LaufVon<T>> kandidat;
  for (std::size_t i = laufend.size(); i-- > 0;) {
    if (i >= laufend.size())
      continue;
    const std::shared_ptr<Lauf> l = laufend[i];
    if (l->Eigenschaft() != eigenschaft || l->Stufe() != stufe)
      continue;
    if (animieren && !kandidat && l->Verwaltung() == verwaltung) {
      if (auto k = std::dynamic_pointer_cast<LaufVon<T>>(l)) {
        kandidat = std::move(k);
        continue;
      }
    }
    laufend.erase(laufend.begin() + static_cast<std::ptrdiff_t>(i));
    l->Beende(false);
  }

  if (kandidat) {
    bool weiter = true;
    if (sprung) {
      Setze(*ziel, eigenschaft, von, stufe);
    } else if (Gleich(kandidat->Nach(), nach)) {
      return;
    } else if (stufe != Vorrang::Animation && Gleich(von, nach)) {
      std::erase(laufend, std::static_pointer_cast<Lauf>(kandidat));
      kandidat->Beende(false);
      weiter = false;
    }
    if (weiter) {
      kandidat->Belege(uebergang, von, nach);
      kandidat->Uebernimm();
      kandidat->Beginne(verwaltung);
      return;
    }
  }

  if (!animieren) {
    if (stufe == Vorrang::Animation)
      ziel->ClearValue(eigenschaft, Vorrang::Animation);
    else
      Setze(*ziel, eigenschaft, nach, stufe);
    return;
  }
  if (sprung) {
    Setze(*ziel, eigenschaft, von, stufe);
  } else if (Gleich(von, nach)) {
    if (stufe != Vorrang::Animation)
      Setze(*ziel, eigenschaft, nach, stufe);
    return;
  }

  std::shared_ptr<LaufVon<T>> lauf;
  auto& pool = Geparkt(*ziel);
  for (std::size_t i = pool.size(); i-- > 0;) {
    if (pool[i]->Eigenschaft() != eigenschaft || pool[i]->Stufe() != stufe)
      continue;
    if (auto k = std::dynamic_pointer_cast<LaufVon<T>>(pool[i])) {
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
      lauf = std::move(k);
      break;
    }
  }
  if (lauf) {
    lauf->Belege(uebergang, von, nach);
    lauf->Uebernimm();
    lauf->Beginne(verwaltung);
  } else {
    lauf = std::make_shared<LaufVon<T>>(ziel, eigenschaft, stufe, verwaltung);
    lauf->Belege(uebergang, von, nach);
    lauf->Uebernimm();
  }
  Laufend(*ziel).push_back(lauf);
  verwaltung->MeldeAnimation(lauf);
}

}  // namespace velmor::ui
