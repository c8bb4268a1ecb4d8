#pragma once

// Ein Ausführer nimmt Arbeit an und führt sie später auf seinen eigenen Threads aus (Threadpool,
// Dispatcher des UI-Threads). Jeder Thread kennt seinen aktuellen Ausführer: dorthin kehrt Code
// zurück, der auf eine Aufgabe wartet. Threads des Pools setzen ihren Pool, der UI-Thread seinen
// Dispatcher; wo keiner gesetzt ist, gilt der Standardpool des Prozesses.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace velmor::base {

// Eine einmal auszuführende Arbeit ohne Argumente und ohne Ergebnis. Anders als std::function
// auch für nur verschiebbare Funktionsobjekte (Quellen, Sperrhalter, Koroutinen-Griffe).
class Arbeit {
 public:
  Arbeit() noexcept = default;
  template <class F>
  requires(!std::same_as<std::decay_t<F>, Arbeit> && std::invocable<std::decay_t<F>&>) Arbeit(F&& f)
      : modell_(std::make_unique<Modell<std::decay_t<F>>>(std::forward<F>(f))) {}

  Arbeit(Arbeit&&) noexcept = default;
  Arbeit& operator=(Arbeit&&) noexcept = default;

  explicit operator bool() const noexcept { return modell_ != nullptr; }
  void operator()() { modell_->Rufe(); }

 private:
  struct Konzept {
    virtual ~Konzept() = default;
    virtual void Rufe() = 0;
  };
  template <class F>
  struct Modell final : Konzept {
    template <class G>
    explicit Modell(G&& g) : f(std::forward<G>(g)) {}
    void Rufe() override { f(); }
    F f;
  };
  std::unique_ptr<Konzept> modell_;
};

class IAusfuehrer {
 public:
  virtual ~IAusfuehrer() = default;

  // Reiht die Arbeit ein; sie läuft nie innerhalb dieses Aufrufs. Ein Ausführer, der keine
  // Arbeit mehr annimmt, wirft ObjektVerworfenFehler, statt sie still fallen zu lassen.
  virtual void Poste(Arbeit arbeit) = 0;

  // Der für diesen Thread gesetzte Ausführer, oder nullptr.
  static IAusfuehrer* Aktueller() noexcept { return aktueller_; }
  // Der aktuelle Ausführer, ohne einen den Standardpool (ThreadPool::Standard()).
  static IAusfuehrer& AktuellerOderStandard();
  // Der Standardpool als Ausführer: dorthin geht Fortsetzung, die keinen Kontext braucht.
  static IAusfuehrer& Standard();

  // Setzt für die Lebensdauer des Bereichs den aktuellen Ausführer dieses Threads und stellt
  // danach den vorigen wieder her. Bereiche schachteln sich; nur auf dem eigenen Thread abbauen.
  class Bereich {
   public:
    explicit Bereich(IAusfuehrer* ausfuehrer) noexcept : vorher_(std::exchange(aktueller_, ausfuehrer)) {}
    explicit Bereich(IAusfuehrer& ausfuehrer) noexcept : Bereich(&ausfuehrer) {}
    Bereich(const Bereich&) = delete;
    Bereich& operator=(const Bereich&) = delete;
    ~Bereich() { aktueller_ = vorher_; }

   private:
    IAusfuehrer* vorher_;
  };

 private:
  static inline thread_local IAusfuehrer* aktueller_ = nullptr;
};

}  // namespace velmor::base
