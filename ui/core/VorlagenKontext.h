#pragma once

// Der Kontext einer Anwendung einer Vorlage auf ein Steuerelement. Der Bauer der Vorlage
// registriert hier benannte Teile (für das Steuerelement, das sie später sucht) und bindet
// Eigenschaften seiner Elemente an Werte, die aus den Eigenschaften des Steuerelements berechnet
// werden. Eine Bindung schreibt auf der Stufe Lokal des Vorlagenelements, hält den Wert aktuell,
// wenn sich Quelleigenschaften, das Theme oder die Ressourcen des Steuerelements ändern, kann
// spätere Änderungen über einen Übergang animieren und endet, wenn die Vorlage ersetzt wird.
//
// Besitz. Das Steuerelement besitzt den Kontext, der Kontext die Abonnements und die Rückrufe,
// ein Rückruf seine Bindung. Nach oben zeigt alles schwach: der Kontext auf sein Steuerelement,
// die Bindung auf ihren Kontext. Nach dem Lösen schreibt keine Bindung mehr, auch keine, deren
// Rückruf schon unterwegs ist; der alte Baum behält die zuletzt geschriebenen Werte.
//
// Alles läuft auf dem UI-Thread des Steuerelements, ohne Sperren.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Animation.h"
#include "ui/core/Control.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Vorabladen.h"

namespace velmor::ui {

namespace kontext_detail {
inline std::atomic<bool> ohneZielspeicher{false};
}  // namespace kontext_detail

class VorlagenKontext : public VelmorObject {
  VELMOR_TYP()
 public:
  // Wie weit die Zugehörigkeit zum Baum der Vorlage nach oben sucht.
  static constexpr std::int32_t kMaxVorfahren = 10000;

  using Bedingung = std::function<bool(Control&)>;
  template <class T>
  using Rechnung = std::function<T(Control&)>;

  class BindungBasis {
   public:
    virtual ~BindungBasis() = default;
    // Berechnet den Wert einmal und schreibt ihn; sofort schreibt ohne Übergang.
    virtual void Aktualisiere(bool sofort) = 0;
    // Dasselbe für ein Steuerelement, das der Aufrufer lebend und mit nicht ersetzter Vorlage hält.
    virtual void Schreibe(Control& besitzer, bool sofort) = 0;
    // Holt vorab, was Schreibe am Ziel gleich liest: seinen Kopf, den Kopf seines Speichers und das
    // Fach Lokal darin (dort wartete die Runde über die Bindungen, auch wenn das Fach seinen Wert
    // behält). Ändert nichts; ohne gemerkten Speicher nur den Kopf des Ziels.
    virtual void LadeZielVor() const noexcept = 0;
  };
  template <class T>
  class Bindung;

  explicit VorlagenKontext(Control& besitzer);
  ~VorlagenKontext() override;

  Ref<Control> Besitzer() const noexcept { return besitzer_.lock(); }
  bool Ersetzt() const noexcept { return ersetzt_; }
  const std::map<std::string, Ref<Visual>, std::less<>>& Teile() const noexcept { return teile_; }
  // Ein Abonnement je Eigenschaft des Steuerelements (das Theme und jede Quelle), das die
  // Bindungen dieser Eigenschaft in ihrer Reihenfolge auffrischt.
  std::size_t AboAnzahl() const noexcept { return abos_.size(); }
  std::size_t BindungsAnzahl() const noexcept { return aktualisierer_.size(); }

  // Registriert einen benannten Teil (Namen nach genauen Zeichen verglichen) und gibt ihn zurück.
  template <class T>
  requires std::is_base_of_v<Visual, T> Ref<T> Teil(std::string_view name, Ref<T> element) {
    Trage(name, element);
    return element;
  }
  Ref<Visual> SucheTeil(std::string_view name) const;

  // Die allgemeine Form: wenn (darf fehlen) schaltet die Bindung, berechne liefert den Wert, ein
  // Übergang (darf fehlen) führt spätere Änderungen; jede Änderung einer der Quellen am
  // Steuerelement und seines Themes frischt auf.
  template <class T, class... Q>
  requires(std::is_convertible_v<Q, const VelmorProperty<>*>&&...) Ref<Bindung<T>> Binde(
      const Ref<UIElement>& ziel, const VelmorProperty<T>* zielEigenschaft, Bedingung wenn,
      std::type_identity_t<Rechnung<T>> berechne, std::type_identity_t<UebergangRef<T>> uebergang,
      Q... quellen) {
    return BindeListe<T>(ziel, zielEigenschaft, std::move(wenn), std::move(berechne), std::move(uebergang),
                         {static_cast<const VelmorProperty<>*>(quellen)...});
  }
  template <class T, class... Q>
  requires(std::is_convertible_v<Q, const VelmorProperty<>*>&&...) Ref<Bindung<T>> Binde(
      const Ref<UIElement>& ziel, const VelmorProperty<T>* zielEigenschaft,
      std::type_identity_t<Rechnung<T>> berechne, std::type_identity_t<UebergangRef<T>> uebergang,
      Q... quellen) {
    return BindeListe<T>(ziel, zielEigenschaft, nullptr, std::move(berechne), std::move(uebergang),
                         {static_cast<const VelmorProperty<>*>(quellen)...});
  }
  // Die einfache Form: der wirksame Wert von quelle am Steuerelement.
  template <class T>
  Ref<Bindung<T>> Binde(const Ref<UIElement>& ziel, const VelmorProperty<T>* zielEigenschaft,
                        const std::type_identity_t<VelmorProperty<T>>* quelle,
                        std::type_identity_t<UebergangRef<T>> uebergang = nullptr) {
    if (!quelle)
      throw base::ArgumentNullFehler("quelle");
    return BindeListe<T>(ziel, zielEigenschaft, nullptr, [quelle](Control& c) { return c.GetValue(quelle); },
                         std::move(uebergang), {quelle});
  }

  // true für Elemente unter dem Steuerelement und für Elemente eines Baums, der nicht mit dem des
  // Steuerelements verbunden ist (der Baum im Bau); nie für das Steuerelement selbst oder ein
  // Element anderswo in seinem Fenster.
  bool GehoertZurVorlage(const Visual* element) const;
  // Frischt jede Bindung auf; hört auf, sobald die Vorlage ersetzt ist. Der erste unbehandelte
  // Fehler wird nach allen geworfen.
  void RechneNeu();
  // Beendet alle Abonnements; danach schreibt keine Bindung mehr, und Binde scheitert.
  void Loese();
  // Holt vorab in den Cache, was ein Themewechsel gleich an den Bindungen liest (siehe
  // VelmorObject::LadeVor): Stufe 2 (ein Kind voraus) die Felder des Kontexts, Stufe 3 (am Anfang des
  // Wechsels am Steuerelement) die Liste der Bindungen, Stufe 4 (nach den Stilen, vor RechneNeu) die
  // Bindungen selbst. Sie liegen je für sich auf dem Heap; ohne das wartet RechneNeu Bindung für
  // Bindung auf den Speicher. Ändert nichts.
  void LadeBindungenVor(int stufe) const noexcept;
  // Die gerade Form der Runde über die Bindungen: jede Bindung schreibt über SetValue mit der Suche
  // nach dem Speicher ihres Ziels, statt über den Speicher, den sie sich gemerkt hat, und FrischeAuf
  // holt die Ziele der nächsten Bindungen nicht vorab; für den Vergleich in Tests.
  static void SetzeOhneZielspeicher(bool an) noexcept {
    kontext_detail::ohneZielspeicher.store(an, std::memory_order_relaxed);
  }
  static bool MitZielspeicher() noexcept {
    return !kontext_detail::ohneZielspeicher.load(std::memory_order_relaxed);
  }

  // Umfasst den Rückruf des Steuerelements auf einen Themewechsel. Frischt RechneNeu darin alle
  // Bindungen auf, entfällt für diesen Wechsel die zweite Runde über das Abonnement des Themes, das
  // erst nach dem Rückruf läuft: sie rechnete jede Bindung mit denselben Eingaben noch einmal.
  class Themawechsel {
   public:
    explicit Themawechsel(VorlagenKontext& kontext) noexcept : kontext_(kontext) {
      kontext_.themastand_ = Themastand::Wechselt;
    }
    Themawechsel(const Themawechsel&) = delete;
    Themawechsel& operator=(const Themawechsel&) = delete;
    ~Themawechsel() {
      if (kontext_.themastand_ == Themastand::Wechselt)
        kontext_.themastand_ = Themastand::Ruhig;
    }

   private:
    VorlagenKontext& kontext_;
  };

 private:
  template <class T>
  Ref<Bindung<T>> BindeListe(const Ref<UIElement>& ziel, const VelmorProperty<T>* zielEigenschaft,
                             Bedingung wenn, Rechnung<T> berechne, UebergangRef<T> uebergang,
                             std::initializer_list<const VelmorProperty<>*> quellen);
  void Trage(std::string_view name, const Ref<Visual>& element);
  void PruefeBindung(const UIElement* ziel, const VelmorProperty<>* zielEigenschaft, bool mitRechnung) const;
  void Verbinde(const std::shared_ptr<BindungBasis>& bindung,
                std::initializer_list<const VelmorProperty<>*> quellen);

  // Die Bindungen, die an einer Eigenschaft des Steuerelements hängen, in der Reihenfolge des
  // Bindens (eine Bindung mit derselben Quelle zweimal steht zweimal da).
  struct Quellgruppe {
    Schwach<VorlagenKontext> Kontext;
    const VelmorProperty<>* Quelle;
    std::vector<std::shared_ptr<BindungBasis>> Bindungen;
  };
  void Trage(const VelmorProperty<>* quelle, const std::shared_ptr<BindungBasis>& bindung);
  // Frischt höchstens so viele Bindungen der Liste auf, bis die Vorlage ersetzt ist; meldet jeden
  // Fehler einmal und wirft den ersten unbehandelten danach.
  void FrischeAuf(const std::vector<std::shared_ptr<BindungBasis>>& liste, std::size_t hoechstens);

  Schwach<Control> besitzer_;
  std::map<std::string, Ref<Visual>, std::less<>> teile_;
  std::vector<std::unique_ptr<IVerwerfbar>> abos_;
  std::vector<std::shared_ptr<Quellgruppe>> gruppen_;
  std::vector<std::shared_ptr<BindungBasis>> aktualisierer_;
  // Die Bindungen einer gelösten Vorlage leben mit dem Kontext weiter: eine, die gerade läuft,
  // darf ihre eigene Vorlage ersetzen.
  std::vector<std::shared_ptr<BindungBasis>> abgelegt_;
  bool ersetzt_ = false;
  // Aufgefrischt: RechneNeu lief im Rückruf des laufenden Themewechsels, das Abonnement des Themes
  // darf seine Runde auslassen (und setzt den Stand zurück).
  enum class Themastand : std::uint8_t { Ruhig, Wechselt, Aufgefrischt };
  Themastand themastand_ = Themastand::Ruhig;
};

template <class T>
class VorlagenKontext::Bindung final : public VorlagenKontext::BindungBasis {
 public:
  Bindung(const Ref<VorlagenKontext>& kontext, Ref<UIElement> ziel, const VelmorProperty<T>* zielEigenschaft,
          Bedingung wenn, Rechnung<T> berechne, UebergangRef<T> uebergang)
      : kontext_(kontext),
        ziel_(std::move(ziel)),
        eigenschaft_(zielEigenschaft),
        wenn_(std::move(wenn)),
        berechne_(std::move(berechne)),
        uebergang_(std::move(uebergang)) {}

  const Ref<UIElement>& Ziel() const noexcept { return ziel_; }
  const VelmorProperty<T>* ZielEigenschaft() const noexcept { return eigenschaft_; }

  void Aktualisiere(bool sofort) override;
  void Schreibe(Control& besitzer, bool sofort) override;
  void LadeZielVor() const noexcept override;

 private:
  Schwach<VorlagenKontext> kontext_;
  Ref<UIElement> ziel_;
  const VelmorProperty<T>* eigenschaft_;
  // Der Speicher von eigenschaft_ am Ziel, sobald einer besteht: er zieht nie um und lebt mit dem
  // Ziel, das die Bindung hält. Neben Ziel und Eigenschaft, in der ersten Zeile der Bindung.
  Wertspeicher<T>* speicher_ = nullptr;
  Bedingung wenn_;
  Rechnung<T> berechne_;
  UebergangRef<T> uebergang_;
};

template <class T>
void VorlagenKontext::Bindung<T>::Aktualisiere(bool sofort) {
  const Ref<VorlagenKontext> kontext = kontext_.lock();
  if (!kontext || kontext->ersetzt_)
    return;
  if (const Ref<Control> besitzer = kontext->Besitzer())
    Schreibe(*besitzer, sofort);
}

template <class T>
void VorlagenKontext::Bindung<T>::Schreibe(Control& besitzer, bool sofort) {
  SignalArgs::Abschnitt abschnitt;
  try {
    if (!wenn_ || wenn_(besitzer)) {
      T wert = berechne_(besitzer);
      if (sofort || !uebergang_) {
        if (speicher_ && MitZielspeicher())
          ziel_->SetValueIn(*speicher_, wert, Vorrang::Lokal);
        else
          ziel_->SetValue(eigenschaft_, wert, Vorrang::Lokal);
      } else {
        Animator::Animiere<T>(ziel_, eigenschaft_, wert, uebergang_, Vorrang::Lokal);
      }
    } else {
      ziel_->ClearValue(eigenschaft_, Vorrang::Lokal);
    }
    // Erst nach einem Schreiben, das den Thread geprüft hat; einen Speicher legt das nicht an.
    if (!speicher_ && MitZielspeicher())
      speicher_ = ziel_->BestehenderSpeicher(*eigenschaft_);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

template <class T>
void VorlagenKontext::Bindung<T>::LadeZielVor() const noexcept {
  objekt_detail::VorabZweiZeilen(ziel_.get());
  if (const Wertspeicher<T>* speicher = speicher_) {
    objekt_detail::Vorab(speicher, 0);
    objekt_detail::Vorab(&speicher->Wert, sizeof(T) - 1);
    const T* fach = &speicher->Stufen[static_cast<std::size_t>(Vorrang::Lokal)];
    objekt_detail::Vorab(fach, 0);
    objekt_detail::Vorab(fach, sizeof(T) - 1);
  }
}

template <class T>
Ref<VorlagenKontext::Bindung<T>> VorlagenKontext::BindeListe(
    const Ref<UIElement>& ziel, const VelmorProperty<T>* zielEigenschaft, Bedingung wenn,
    Rechnung<T> berechne, UebergangRef<T> uebergang, std::initializer_list<const VelmorProperty<>*> quellen) {
  PruefeBindung(ziel.get(), zielEigenschaft, static_cast<bool>(berechne));
  auto bindung = std::make_shared<Bindung<T>>(std::static_pointer_cast<VorlagenKontext>(shared_from_this()),
                                              ziel, zielEigenschaft, std::move(wenn), std::move(berechne),
                                              std::move(uebergang));
  bindung->Aktualisiere(true);
  Verbinde(bindung, quellen);
  return bindung;
}

// Bindungen der Werttypen, die es heute gibt, einmal übersetzt in VorlagenKontext.cpp; spätere
// Steuerelemente übersetzen ihre eigenen.
#define VELMOR_BINDUNGSTYPEN(X)        \
  X(bool)                              \
  X(std::int32_t)                      \
  X(double)                            \
  X(std::string)                       \
  X(std::optional<bool>)               \
  X(::velmor::ui::Visibility)          \
  X(::velmor::ui::HorizontalAlignment) \
  X(::velmor::ui::VerticalAlignment)   \
  X(::velmor::ui::Thickness)           \
  X(::velmor::ui::CornerRadius)        \
  X(::velmor::ui::PinselRef)           \
  X(::velmor::ui::Ref<::velmor::ui::VelmorObject>)

#define VELMOR_EXTERN_BINDUNG(T) extern template class VorlagenKontext::Bindung<T>;
VELMOR_BINDUNGSTYPEN(VELMOR_EXTERN_BINDUNG)
#undef VELMOR_EXTERN_BINDUNG

}  // namespace velmor::ui
