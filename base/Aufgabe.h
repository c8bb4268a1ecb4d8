#pragma once

// Aufgabe<T>: Arbeit, die später fertig wird. Ein gemeinsamer Zustand wird genau einmal
// abgeschlossen: mit einem Wert, mit einem Fehler (std::exception_ptr) oder als abgebrochen
// (AbgebrochenFehler). Eine Aufgabe ist ein kopierbarer Griff auf diesen Zustand; man kann auf
// sie warten, Fortsetzungen anhängen, sie mit co_await erwarten, und Koroutinen können sie
// zurückgeben (sie laufen sofort beim Aufruf los, bis sie zum ersten Mal warten; ihre Fehler
// kommen über die Aufgabe, nie aus dem Aufruf).
//
// Die Regel für Fortsetzungen: sie laufen nie im Aufruf dessen, der die Aufgabe abschließt.
// Wer abschließt, reiht jede Fortsetzung bei dem Ausführer ein, der beim Anhängen galt: bei
// co_await der aktuelle Ausführer des wartenden Threads (UI-Dispatcher, Pool), bei Dann ohne
// Ausführer ebenso der aktuelle beim Aufruf von Dann; ist keiner gesetzt, der Standardpool. So
// darf ein Abschließender Sperren halten (der Leser einer Gegenstelle, ein Abbruch-Rückruf), ohne
// dass fremder Code auf seinem Stapel läuft. Nur co_await auf eine schon fertige Aufgabe läuft ohne
// Umweg weiter; Dann und Danach gehen auch dann über ihren Ausführer. Eine Koroutine schließt ihre
// Aufgabe erst ab, wenn ihre lokalen Objekte abgebaut sind.
//
// Ein AbgebrochenFehler als Ausgang zählt immer als Abbruch, gleich ob er gesetzt oder aus einer
// Koroutine oder Fortsetzung geworfen wurde.
//
// Werte: wer eine Aufgabe als R-Wert erwartet oder entnimmt (co_await f(), std::move(a).Ergebnis()),
// verschiebt den Wert aus dem Zustand und ist damit dessen einziger Verbraucher; wer über einen
// L-Wert zugreift, liest ihn nur (co_await kopiert, Ergebnis() gibt eine Referenz in den Zustand).
// Nur verschiebbare T (etwa Sperrhalter) verlangen darum R-Werte.
//
// Die blockierenden Warte-Funktionen sind für Tests und Arbeiterthreads; wer auf einem Pool-Thread
// wartet, dessen Fortsetzung in denselben Pool muss, kann ihn erschöpfen. Ausführer müssen jede
// Aufgabe überleben, an der eine ihrer Fortsetzungen hängt.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/IAusfuehrer.h"

namespace velmor::base {

template <class T>
class Aufgabe;
template <class T>
class AufgabenQuelle;

namespace aufgabe_detail {

struct Leer {};

enum class Stand : std::uint8_t { Offen, Wert, Fehler, Abgebrochen };

bool IstAbbruch(const std::exception_ptr& fehler) noexcept;
std::exception_ptr AbbruchFehler();
std::exception_ptr VerlassenFehler();
[[noreturn]] void WirfLeereAufgabe();

// Der Teil des Zustands, der nicht vom Werttyp abhängt.
class ZustandBasis : public std::enable_shared_from_this<ZustandBasis> {
 public:
  ZustandBasis() = default;
  ZustandBasis(const ZustandBasis&) = delete;
  ZustandBasis& operator=(const ZustandBasis&) = delete;
  virtual ~ZustandBasis();

  Stand LiesStand() const noexcept { return stand_.load(std::memory_order_acquire); }
  bool IstFertig() const noexcept { return LiesStand() != Stand::Offen; }
  std::exception_ptr Fehler() const noexcept { return IstFertig() ? fehler_ : nullptr; }

  void Warte() const;
  bool Warte(std::chrono::steady_clock::time_point frist) const;
  bool Warte(std::stop_token token) const;

  // Hängt eine Fortsetzung an. Ist der Zustand schon fertig, false, und arbeit bleibt beim
  // Aufrufer, der selbst weitermacht.
  bool HaengeAn(IAusfuehrer& ziel, Arbeit& arbeit);

  // Ein AbgebrochenFehler schließt als Abbruch ab, jeder andere als Fehler.
  bool VersucheFehler(std::exception_ptr fehler);
  bool VersucheAbbruch() { return VersucheFehler(AbbruchFehler()); }
  void BindeAbbruch(std::stop_token token);

  // Voraussetzung: fertig und nicht erfolgreich.
  [[noreturn]] void WirfFehler() const { std::rethrow_exception(fehler_); }

 protected:
  // Schließt ab, wenn noch offen; setze() schreibt den Wert unter der Sperre. Geweckt und
  // eingereiht wird danach, ohne Sperre.
  template <class Setze>
  bool Schliesse(Stand stand, std::exception_ptr fehler, Setze&& setze);

 private:
  struct Abbrecher {
    std::weak_ptr<ZustandBasis> zustand;
    void operator()() const noexcept;
  };
  using Bindung = std::unique_ptr<std::stop_callback<Abbrecher>>;
  struct Fortsetzung {
    IAusfuehrer* ziel;
    Arbeit arbeit;
  };
  void Verteile(std::vector<Fortsetzung> faellig, std::vector<Bindung> bindungen) noexcept;

  mutable std::mutex mutex_;
  // Eine schlichte condition_variable statt condition_variable_any: deren innere Sperre ist beim
  // Wecken noch gehalten, wenn der Geweckte aufwacht, und er muss ein zweites Mal geweckt werden.
  // Das Warten mit Token weckt sich über einen Rückruf auf dem Token.
  mutable std::condition_variable fertig_;
  std::atomic<Stand> stand_{Stand::Offen};
  std::exception_ptr fehler_;
  std::vector<Fortsetzung> fortsetzungen_;
  std::vector<Bindung> bindungen_;
};

template <class Setze>
bool ZustandBasis::Schliesse(Stand stand, std::exception_ptr fehler, Setze&& setze) {
  std::vector<Fortsetzung> faellig;
  std::vector<Bindung> bindungen;
  {
    std::lock_guard sperre(mutex_);
    if (LiesStand() != Stand::Offen)
      return false;
    setze();
    fehler_ = std::move(fehler);
    faellig.swap(fortsetzungen_);
    bindungen.swap(bindungen_);
    stand_.store(stand, std::memory_order_release);
  }
  Verteile(std::move(faellig), std::move(bindungen));
  return true;
}

template <class T>
class Zustand final : public ZustandBasis {
 public:
  using Speicher = std::conditional_t<std::is_void_v<T>, Leer, T>;

  template <class... A>
  bool VersucheWert(A&&... a) {
    return Schliesse(Stand::Wert, nullptr, [&] { wert_.emplace(std::forward<A>(a)...); });
  }

  // Voraussetzung: fertig. Fehler und Abbruch werden geworfen.
  const Speicher& Lies() const {
    if (LiesStand() != Stand::Wert)
      WirfFehler();
    return *wert_;
  }
  Speicher Nimm() {
    if (LiesStand() != Stand::Wert)
      WirfFehler();
    return std::move(*wert_);
  }

 private:
  std::optional<Speicher> wert_;
};

template <class R>
struct Entpackt {
  using Typ = R;
  static constexpr bool kIstAufgabe = false;
};
template <class U>
struct Entpackt<Aufgabe<U>> {
  using Typ = U;
  static constexpr bool kIstAufgabe = true;
};
// Was eine Fortsetzung liefert: ihr Ergebnis, oder U, wenn sie Aufgabe<U> zurückgibt.
template <class F, class... A>
using Ergebnis = Entpackt<std::remove_cvref_t<std::invoke_result_t<F&, A...>>>;

// Wartet auf das Ende eines Zustands, ohne den Ausgang zu werfen. Mit immerEinreihen setzt die
// Koroutine auch bei schon fertigem Zustand über den Ausführer fort, nie im Aufrufer.
template <class T>
class Abschlusserwarter {
 public:
  Abschlusserwarter(std::shared_ptr<Zustand<T>> zustand, IAusfuehrer* ziel, bool immerEinreihen) noexcept
      : zustand_(std::move(zustand)), ziel_(ziel), immer_(immerEinreihen) {}
  bool await_ready() const noexcept { return !immer_ && zustand_->IstFertig(); }
  bool await_suspend(std::coroutine_handle<> h) {
    IAusfuehrer& ziel = ziel_ ? *ziel_ : IAusfuehrer::AktuellerOderStandard();
    Arbeit weiter([h] { h.resume(); });
    if (zustand_->HaengeAn(ziel, weiter))
      return true;
    if (!immer_)
      return false;
    ziel.Poste(std::move(weiter));
    return true;
  }
  void await_resume() const noexcept {}

 protected:
  std::shared_ptr<Zustand<T>> zustand_;

 private:
  IAusfuehrer* ziel_;
  bool immer_;
};

template <class T, bool Verschiebe>
class Erwarter : public Abschlusserwarter<T> {
 public:
  Erwarter(std::shared_ptr<Zustand<T>> zustand, IAusfuehrer* ziel) noexcept
      : Abschlusserwarter<T>(std::move(zustand), ziel, false) {}
  T await_resume() {
    if constexpr (std::is_void_v<T>)
      this->zustand_->Lies();
    else if constexpr (Verschiebe)
      return this->zustand_->Nimm();
    else
      return this->zustand_->Lies();
  }
};

template <class T>
class Versprechen;

// Der Weg der Bausteine dieser Datei an den Zustand einer Aufgabe.
struct Zugriff {
  template <class T>
  static Aufgabe<T> Neu(std::shared_ptr<Zustand<T>> zustand) noexcept {
    return Aufgabe<T>(std::move(zustand));
  }
  template <class T>
  static std::shared_ptr<Zustand<T>> ZustandVon(const Aufgabe<T>& aufgabe) {
    return aufgabe.Geteilt();
  }
};

}  // namespace aufgabe_detail

// co_await WechsleZu(ausfuehrer): die Koroutine setzt auf dem Ausführer fort, immer über dessen
// Warteschlange, auch wenn sie schon dort läuft.
class WechsleZu {
 public:
  explicit WechsleZu(IAusfuehrer& ziel) noexcept : ziel_(&ziel) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    ziel_->Poste([h] { h.resume(); });
  }
  void await_resume() const noexcept {}

 private:
  IAusfuehrer* ziel_;
};

template <class T>
class Aufgabe {
  using Zustand = aufgabe_detail::Zustand<T>;

 public:
  using Werttyp = T;
  using promise_type = aufgabe_detail::Versprechen<T>;

  // Ohne Zustand; alles außer IstGueltig wirft dann UngueltigeOperationFehler.
  Aufgabe() noexcept = default;

  static Aufgabe Fertig() requires std::is_void_v<T> {
    auto z = std::make_shared<Zustand>();
    z->VersucheWert();
    return Aufgabe(std::move(z));
  }
  template <class U = T>
  requires(!std::is_void_v<U>) static Aufgabe Fertig(std::type_identity_t<U> wert) {
    auto z = std::make_shared<Zustand>();
    z->VersucheWert(std::move(wert));
    return Aufgabe(std::move(z));
  }
  // Ein AbgebrochenFehler ergibt eine abgebrochene Aufgabe.
  static Aufgabe Fehlgeschlagen(std::exception_ptr fehler) {
    if (!fehler)
      throw ArgumentNullFehler("fehler");
    auto z = std::make_shared<Zustand>();
    z->VersucheFehler(std::move(fehler));
    return Aufgabe(std::move(z));
  }
  static Aufgabe Abgebrochen() {
    auto z = std::make_shared<Zustand>();
    z->VersucheAbbruch();
    return Aufgabe(std::move(z));
  }

  bool IstGueltig() const noexcept { return zustand_ != nullptr; }
  bool IstFertig() const { return Z().IstFertig(); }
  bool IstErfolgreich() const { return Z().LiesStand() == aufgabe_detail::Stand::Wert; }
  bool IstFehlgeschlagen() const { return Z().LiesStand() == aufgabe_detail::Stand::Fehler; }
  bool IstAbgebrochen() const { return Z().LiesStand() == aufgabe_detail::Stand::Abgebrochen; }
  // Der Fehler eines fehlgeschlagenen oder abgebrochenen Ausgangs, sonst nullptr.
  std::exception_ptr Fehler() const { return Z().Fehler(); }

  // Blockiert bis zum Ende. Mit Frist oder Token: true, wenn die Aufgabe fertig ist; false, wenn
  // vorher die Frist ablief oder das Token auslöste.
  void Warte() const { Z().Warte(); }
  bool Warte(std::chrono::steady_clock::time_point frist) const { return Z().Warte(frist); }
  bool Warte(std::stop_token token) const { return Z().Warte(std::move(token)); }

  // Blockiert bis zum Ende; gibt den Wert oder wirft den Fehler (Abbruch: AbgebrochenFehler).
  std::conditional_t<std::is_void_v<T>, void, std::add_lvalue_reference_t<const T>> Ergebnis() const& {
    Z().Warte();
    if constexpr (std::is_void_v<T>)
      Z().Lies();
    else
      return Z().Lies();
  }
  T Ergebnis() && {
    Z().Warte();
    if constexpr (std::is_void_v<T>)
      Z().Lies();
    else
      return Z().Nimm();
  }

  // Nach Erfolg läuft f(wert) (bei Aufgabe<void> f()) auf dem Ausführer, auch wenn die Aufgabe
  // schon fertig ist; Fehler und Abbruch gehen an f vorbei in die neue Aufgabe, ebenso, was f
  // wirft. Gibt f eine Aufgabe zurück, endet die neue mit ihr. Ohne Ausführer: der aktuelle.
  template <class F>
  auto Dann(IAusfuehrer& ziel, F f) const& {
    return DannAuf<false>(*this, ziel, std::move(f));
  }
  template <class F>
  auto Dann(IAusfuehrer& ziel, F f) && {
    return DannAuf<true>(std::move(*this), ziel, std::move(f));
  }
  template <class F>
  auto Dann(F f) const& {
    return DannAuf<false>(*this, IAusfuehrer::AktuellerOderStandard(), std::move(f));
  }
  template <class F>
  auto Dann(F f) && {
    return DannAuf<true>(std::move(*this), IAusfuehrer::AktuellerOderStandard(), std::move(f));
  }

  // Nach jedem Ausgang läuft f(aufgabe) mit dieser, fertigen, Aufgabe auf dem Ausführer.
  template <class F>
  auto Danach(IAusfuehrer& ziel, F f) const {
    return DanachAuf(*this, ziel, std::move(f));
  }
  template <class F>
  auto Danach(F f) const {
    return DanachAuf(*this, IAusfuehrer::AktuellerOderStandard(), std::move(f));
  }

  aufgabe_detail::Erwarter<T, false> operator co_await() const& { return {Geteilt(), nullptr}; }
  aufgabe_detail::Erwarter<T, true> operator co_await() && { return {Geteilt(), nullptr}; }
  // Wie co_await, setzt aber auf dem genannten Ausführer fort statt auf dem aktuellen;
  // FortsetzenAuf(IAusfuehrer::Standard()) für Code, der keinen Kontext braucht.
  aufgabe_detail::Erwarter<T, false> FortsetzenAuf(IAusfuehrer& ziel) const& { return {Geteilt(), &ziel}; }
  aufgabe_detail::Erwarter<T, true> FortsetzenAuf(IAusfuehrer& ziel) && { return {Geteilt(), &ziel}; }
  // co_await a.Abschluss(): wartet auf jeden Ausgang, ohne ihn zu werfen.
  aufgabe_detail::Abschlusserwarter<T> Abschluss() const { return {Geteilt(), nullptr, false}; }

 private:
  friend struct aufgabe_detail::Zugriff;

  explicit Aufgabe(std::shared_ptr<Zustand> zustand) noexcept : zustand_(std::move(zustand)) {}

  Zustand& Z() const {
    if (!zustand_)
      aufgabe_detail::WirfLeereAufgabe();
    return *zustand_;
  }
  std::shared_ptr<Zustand> Geteilt() const {
    if (!zustand_)
      aufgabe_detail::WirfLeereAufgabe();
    return zustand_;
  }

  template <bool Verschiebe, class F>
  static auto DannAuf(Aufgabe vorher, IAusfuehrer& ziel, F f);
  template <class F>
  static auto DanachAuf(Aufgabe vorher, IAusfuehrer& ziel, F f);

  std::shared_ptr<Zustand> zustand_;
};

namespace aufgabe_detail {

// Die Koroutine schließt ihre Aufgabe erst an ihrem Ende ab, nicht schon bei co_return: so sind
// ihre lokalen Objekte (etwa ein Sperrhalter) abgebaut, bevor eine Fortsetzung läuft.
template <class T>
class VersprechenBasis {
 public:
  VersprechenBasis() : zustand_(std::make_shared<Zustand<T>>()) {}

  Aufgabe<T> get_return_object() { return Zugriff::Neu<T>(zustand_); }
  std::suspend_never initial_suspend() const noexcept { return {}; }

  struct Ende {
    VersprechenBasis* versprechen;
    bool await_ready() const noexcept {
      versprechen->Veroeffentliche();
      return true;
    }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Ende final_suspend() noexcept { return {this}; }

  void unhandled_exception() noexcept { fehler_ = std::current_exception(); }

 protected:
  std::optional<typename Zustand<T>::Speicher> wert_;

 private:
  void Veroeffentliche() noexcept {
    try {
      if (fehler_)
        zustand_->VersucheFehler(std::move(fehler_));
      else
        zustand_->VersucheWert(std::move(*wert_));
    } catch (...) {
      zustand_->VersucheFehler(std::current_exception());
    }
  }

  std::shared_ptr<Zustand<T>> zustand_;
  std::exception_ptr fehler_;
};

template <class T>
class Versprechen : public VersprechenBasis<T> {
 public:
  template <class U = T>
  requires std::constructible_from<T, U&&>
  void return_value(U&& wert) { this->wert_.emplace(std::forward<U>(wert)); }
};

template <>
class Versprechen<void> : public VersprechenBasis<void> {
 public:
  void return_void() { this->wert_.emplace(); }
};

// Ruft f(a...) in einer Koroutine auf und liefert, was es liefert; eine zurückgegebene Aufgabe
// wird erwartet. Als eigener Schritt, damit Dann, Danach und Starte dieselbe Entpackung teilen.
template <class R, bool IstAufgabe, class F, class... A>
Aufgabe<R> RufeAuf(F& f, A&&... a) {
  if constexpr (IstAufgabe) {
    if constexpr (std::is_void_v<R>)
      co_await f(std::forward<A>(a)...);
    else
      co_return co_await f(std::forward<A>(a)...);
  } else {
    if constexpr (std::is_void_v<R>)
      f(std::forward<A>(a)...);
    else
      co_return f(std::forward<A>(a)...);
  }
}

template <bool Verschiebe, class T>
T Entnimm(Aufgabe<T>& aufgabe) {
  if constexpr (Verschiebe)
    return std::move(aufgabe).Ergebnis();
  else
    return aufgabe.Ergebnis();
}

template <class T, bool Verschiebe, class F, class E>
Aufgabe<typename E::Typ> DannKoroutine(Aufgabe<T> vorher, IAusfuehrer& ziel, F f) {
  using R = typename E::Typ;
  co_await Abschlusserwarter<T>(Zugriff::ZustandVon(vorher), &ziel, true);
  if constexpr (std::is_void_v<T>) {
    vorher.Ergebnis();
    if constexpr (std::is_void_v<R>)
      co_await RufeAuf<R, E::kIstAufgabe>(f);
    else
      co_return co_await RufeAuf<R, E::kIstAufgabe>(f);
  } else {
    T wert = Entnimm<Verschiebe>(vorher);
    if constexpr (std::is_void_v<R>)
      co_await RufeAuf<R, E::kIstAufgabe>(f, std::move(wert));
    else
      co_return co_await RufeAuf<R, E::kIstAufgabe>(f, std::move(wert));
  }
}

template <class T, class F, class E>
Aufgabe<typename E::Typ> DanachKoroutine(Aufgabe<T> vorher, IAusfuehrer& ziel, F f) {
  using R = typename E::Typ;
  co_await Abschlusserwarter<T>(Zugriff::ZustandVon(vorher), &ziel, true);
  const Aufgabe<T>& fertig = vorher;
  if constexpr (std::is_void_v<R>)
    co_await RufeAuf<R, E::kIstAufgabe>(f, fertig);
  else
    co_return co_await RufeAuf<R, E::kIstAufgabe>(f, fertig);
}

template <class F, class E>
Aufgabe<typename E::Typ> StarteKoroutine(IAusfuehrer& ziel, F f) {
  using R = typename E::Typ;
  co_await WechsleZu(ziel);
  if constexpr (std::is_void_v<R>)
    co_await RufeAuf<R, E::kIstAufgabe>(f);
  else
    co_return co_await RufeAuf<R, E::kIstAufgabe>(f);
}

}  // namespace aufgabe_detail

template <class T>
template <bool Verschiebe, class F>
auto Aufgabe<T>::DannAuf(Aufgabe vorher, IAusfuehrer& ziel, F f) {
  if constexpr (std::is_void_v<T>)
    return aufgabe_detail::DannKoroutine<T, Verschiebe, F, aufgabe_detail::Ergebnis<F>>(std::move(vorher),
                                                                                        ziel, std::move(f));
  else
    return aufgabe_detail::DannKoroutine<T, Verschiebe, F, aufgabe_detail::Ergebnis<F, T>>(
        std::move(vorher), ziel, std::move(f));
}

template <class T>
template <class F>
auto Aufgabe<T>::DanachAuf(Aufgabe vorher, IAusfuehrer& ziel, F f) {
  return aufgabe_detail::DanachKoroutine<T, F, aufgabe_detail::Ergebnis<F, const Aufgabe<T>&>>(
      std::move(vorher), ziel, std::move(f));
}

// Führt f() auf dem Ausführer aus, nie im Aufrufer; gibt f eine Aufgabe zurück, endet die
// gelieferte mit ihr. Was f wirft, schließt die Aufgabe mit diesem Fehler ab.
template <class F>
auto Starte(IAusfuehrer& ziel, F f) {
  return aufgabe_detail::StarteKoroutine<F, aufgabe_detail::Ergebnis<F>>(ziel, std::move(f));
}

// Die Seite, die eine Aufgabe abschließt. Kopien teilen denselben Zustand; abschließen darf jede,
// von jedem Thread, aber nur einmal wirkt es: die Versuche...-Formen geben dann false zurück, die
// Setze...-Formen werfen UngueltigeOperationFehler. So dürfen etwa eine Antwort, ein Abbruch und
// eine Trennung um dieselbe Quelle wetteifern. Verschwindet die letzte Kopie, ohne abgeschlossen
// zu haben, schlägt die Aufgabe mit UngueltigeOperationFehler fehl, statt ewig zu warten.
template <class T>
class AufgabenQuelle {
 public:
  AufgabenQuelle() : anker_(std::make_shared<Anker>()) {}

  base::Aufgabe<T> Aufgabe() const { return aufgabe_detail::Zugriff::Neu<T>(anker_->zustand); }

  template <class U = T>
  requires(!std::is_void_v<T> && std::constructible_from<T, U&&>) bool VersucheSetzeErgebnis(U&& wert) {
    // Nur wenn abgeschlossen wird, wird wert verbraucht; sonst bleibt er beim Aufrufer.
    return anker_->zustand->VersucheWert(std::forward<U>(wert));
  }
  bool VersucheSetzeErgebnis() requires std::is_void_v<T> { return anker_->zustand->VersucheWert(); }
  bool VersucheSetzeFehler(std::exception_ptr fehler) {
    if (!fehler)
      throw ArgumentNullFehler("fehler");
    return anker_->zustand->VersucheFehler(std::move(fehler));
  }
  bool VersucheSetzeAbgebrochen() { return anker_->zustand->VersucheAbbruch(); }

  template <class U = T>
  requires(!std::is_void_v<T> && std::constructible_from<T, U&&>) void SetzeErgebnis(U&& wert) {
    Pruefe(VersucheSetzeErgebnis(std::forward<U>(wert)));
  }
  void SetzeErgebnis() requires std::is_void_v<T> { Pruefe(VersucheSetzeErgebnis()); }
  void SetzeFehler(std::exception_ptr fehler) { Pruefe(VersucheSetzeFehler(std::move(fehler))); }
  void SetzeAbgebrochen() { Pruefe(VersucheSetzeAbgebrochen()); }

  // Schließt als abgebrochen ab, sobald das Token auslöst (sofort, wenn es schon ausgelöst hat).
  // Die Bindung endet mit dem Abschluss, gleich auf welchem Weg.
  void BindeAbbruch(std::stop_token token) { anker_->zustand->BindeAbbruch(std::move(token)); }

  bool IstFertig() const noexcept { return anker_->zustand->IstFertig(); }

 private:
  struct Anker {
    Anker() : zustand(std::make_shared<aufgabe_detail::Zustand<T>>()) {}
    Anker(const Anker&) = delete;
    Anker& operator=(const Anker&) = delete;
    ~Anker() {
      // Meist schon abgeschlossen (jede beantwortete Anfrage); dann kein Fehlerobjekt bauen.
      if (zustand->IstFertig())
        return;
      try {
        zustand->VersucheFehler(aufgabe_detail::VerlassenFehler());
      } catch (...) {
      }
    }
    std::shared_ptr<aufgabe_detail::Zustand<T>> zustand;
  };

  static void Pruefe(bool abgeschlossen) {
    if (!abgeschlossen)
      throw UngueltigeOperationFehler("Die Aufgabe ist bereits abgeschlossen.");
  }

  std::shared_ptr<Anker> anker_;
};

}  // namespace velmor::base
