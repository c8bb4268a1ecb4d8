#pragma once

// Führt die CFF2-Zeichenfolge einer Glyphe an einem Punkt des Designraums aus und hält den Umriss
// als Pfadbefehle in absoluten Koordinaten fest. blend verrechnet die Deltas mit den Skalaren der
// Regionen in double; gerundet wird erst beim Schreiben. Hinweise werden nur so weit gelesen, wie
// es das Überspringen der Hintmasken verlangt.
//
// Eine feindliche Zeichenfolge kann mit verschachtelten Unterprogrammen exponentiell viel Arbeit
// verlangen: Stapel (513 Werte wie in CFF2) und Operationen je Glyphe und je Instanz sind begrenzt,
// darüber endet der Lauf mit einem FormatFehler "CFF2: …".

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/Cff2Tables.h"

namespace velmor::fonts {

enum class Cff2PathKind { Move = 0, Line = 1, Curve = 2, Close = 3 };

// Die Punkte eines Befehls (höchstens drei) ohne eigenen Speicher auf dem Heap: eine Instanz hat
// so viele Befehle, wie die Schrift Punkte hat.
class Cff2Points {
 public:
  using Punkt = std::pair<double, double>;
  Cff2Points() = default;
  Cff2Points(std::initializer_list<Punkt> punkte) {
    for (const Punkt& p : punkte)
      if (anzahl_ < punkte_.size())
        punkte_[anzahl_++] = p;
  }
  std::size_t size() const noexcept { return anzahl_; }
  bool empty() const noexcept { return anzahl_ == 0; }
  const Punkt& operator[](std::size_t i) const noexcept { return punkte_[i]; }
  const Punkt& at(std::size_t i) const {
    if (i >= anzahl_)
      throw std::out_of_range("Cff2Points");
    return punkte_[i];
  }
  const Punkt* begin() const noexcept { return punkte_.data(); }
  const Punkt* end() const noexcept { return punkte_.data() + anzahl_; }
  friend bool operator==(const Cff2Points& a, const Cff2Points& b) noexcept {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<Punkt, 3> punkte_{};
  std::size_t anzahl_ = 0;
};

struct Cff2PathCommand {
  Cff2PathKind Kind = Cff2PathKind::Move;
  Cff2Points Points;
  friend bool operator==(const Cff2PathCommand&, const Cff2PathCommand&) = default;
  friend std::ostream& operator<<(std::ostream& aus, const Cff2PathCommand& c);
};

struct Cff2GlyphOutline {
  std::vector<Cff2PathCommand> Commands;
  friend bool operator==(const Cff2GlyphOutline&, const Cff2GlyphOutline&) = default;
  friend std::ostream& operator<<(std::ostream& aus, const Cff2GlyphOutline& o);
};

class Cff2CharstringInterpreter {
 public:
  static constexpr int kMaxTiefe = 64;
  static constexpr std::size_t kMaxStapel = 513;
  // Operatoren, Operanden und Pfadbefehle je Glyphe.
  static constexpr std::int64_t kMaxSchritte = 200'000;
  // Was sich alle Glyphen eines Aufrufs teilen: Schritte (Zeit) und Pfadbefehle (Speicher); eine
  // echte CJK-Schrift mit 65535 Glyphen braucht davon einen Bruchteil.
  static constexpr std::int64_t kMaxSchritteJeAufruf = 100'000'000;
  static constexpr std::int64_t kMaxBefehleJeAufruf = 8'000'000;

  struct Budget {
    std::int64_t Schritte = kMaxSchritteJeAufruf;
    std::int64_t Befehle = kMaxBefehleJeAufruf;
  };

  Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables,
                            std::span<const std::vector<double>> scalarLists, Budget* budget = nullptr);

  // glyph muss unter der Zahl der CharStrings liegen.
  Cff2GlyphOutline Run(int glyph);

 private:
  void Execute(Cff2Tables::Range range, int depth);
  std::int64_t ReadNumber(std::int64_t pos);
  void Escape(int zweites);
  void CallSubr(std::span<const Cff2Tables::Range> subrs, int depth);
  static int Bias(std::size_t anzahl) noexcept;
  void Blend();
  void SetzeVsIndex(std::int32_t vsindex);
  void AlternatingLines(bool horizontal);
  void VvCurve();
  void HhCurve();
  void AlternatingCurves(bool vertikal);
  void NewContour(double x, double y);
  void LineTo(double x, double y);
  void Curve(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
  void CloseContour();
  void Push(double v);
  void Schritt();
  void Befehl(Cff2PathCommand befehl);
  double S(std::size_t i) const noexcept { return i < stack_.size() ? stack_[i] : 0.0; }

  // Der Operandenstapel mit fester Grösse: ein Interpreter je Glyphe soll nichts auf dem Heap anlegen.
  class Stapel {
   public:
    std::size_t size() const noexcept { return n_; }
    bool empty() const noexcept { return n_ == 0; }
    void clear() noexcept { n_ = 0; }
    double back() const noexcept { return werte_[n_ - 1]; }
    void pop_back() noexcept { --n_; }
    void push_back(double v) noexcept { werte_[n_++] = v; }
    void resize(std::size_t n) noexcept { n_ = n; }  // nur kürzer
    double& operator[](std::size_t i) noexcept { return werte_[i]; }
    double operator[](std::size_t i) const noexcept { return werte_[i]; }
    const double* begin() const noexcept { return werte_.data(); }
    const double* end() const noexcept { return werte_.data() + n_; }

   private:
    std::array<double, kMaxStapel> werte_;
    std::size_t n_ = 0;
  };

  ByteSpan table_;
  const Cff2Tables& tables_;
  std::span<const std::vector<double>> listen_;
  std::span<const double> skalare_;
  std::span<const Cff2Tables::Range> lokal_;
  Budget* budget_;
  std::int64_t schritte_ = 0;
  Stapel stack_;
  double x_ = 0, y_ = 0;
  std::int64_t stems_ = 0;
  std::int32_t vsindex_ = 0;
  bool offen_ = false, beendet_ = false;
  std::vector<Cff2PathCommand> befehle_;
};

}  // namespace velmor::fonts
