#pragma once

// Führt die CFF2-Zeichenfolge einer Glyphe an einem Punkt des Designraums aus und hält den Umriss
// als Pfadbefehle in absoluten Koordinaten fest. blend verrechnet die Deltas mit den Skalaren der
// Regionen in double; gerundet wird erst beim Schreiben. Hinweise werden nur so weit gelesen, wie
// es das Überspringen der Hintmasken verlangt.
//
// Eine feindliche Zeichenfolge kann mit verschachtelten Unterprogrammen exponentiell viel Arbeit
// verlangen: Stapel (513 Werte wie in CFF2) und Operationen je Glyphe und je Instanz sind begrenzt,
// darüber endet der Lauf mit einem FormatFehler "CFF2: …".

#include <cstdint>
#include <ostream>
#include <span>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/Cff2Tables.h"

namespace velmor::fonts {

enum class Cff2PathKind { Move = 0, Line = 1, Curve = 2, Close = 3 };

struct Cff2PathCommand {
  Cff2PathKind Kind = Cff2PathKind::Move;
  std::vector<std::pair<double, double>> Points;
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

  ByteSpan table_;
  const Cff2Tables& tables_;
  std::span<const std::vector<double>> listen_;
  std::span<const double> skalare_;
  std::span<const Cff2Tables::Range> lokal_;
  Budget* budget_;
  std::int64_t schritte_ = 0;
  std::vector<double> stack_;
  double x_ = 0, y_ = 0;
  std::int64_t stems_ = 0;
  std::int32_t vsindex_ = 0;
  bool offen_ = false, beendet_ = false;
  std::vector<Cff2PathCommand> befehle_;
};

}  // namespace velmor::fonts
