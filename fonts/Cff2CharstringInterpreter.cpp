/*
 * Executes the charstring of a glyph, a small stack program, and records the outline as move,
 * line, curve and close commands in absolute coordinates. Run selects the subroutines and scalars
 * for the glyph and starts Execute, which pushes numbers and lets operators consume them.
 * Subroutines re-enter Execute and share the stack, the current point and the stem count with
 * their caller. Schritt, Befehl and Push enforce the limits on work, output and stack depth, so
 * new operators have to go through them. Run does not reset this state, so use a new object for
 * each glyph.
 */
#include "fonts/Cff2CharstringInterpreter.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"

namespace velmor::fonts {

namespace {

const char* Name(Cff2PathKind k) {
  switch (k) {
    case Cff2PathKind::Move:
      return "Move";
    case Cff2PathKind::Line:
      return "Line";
    case Cff2PathKind::Curve:
      return "Curve";
    case Cff2PathKind::Close:
      return "Close";
  }
  return "?";
}

// Truncates towards zero and saturates at the limits. NaN is sorted out first because it would
// pass both comparisons below, and casting it, or a value out of range, is undefined.
std::int32_t Ganz(double v) noexcept {
  if (!(v == v))
    return 0;
  if (v >= 2147483647.0)
    return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0)
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::ostream& operator<<(std::ostream& aus, const Cff2PathCommand& c) {
  aus << "Cff2PathCommand { Kind = " << Name(c.Kind) << ", Points = [";
  for (std::size_t i = 0; i < c.Points.size(); ++i)
    aus << (i ? ", " : "") << "(" << c.Points[i].first << ", " << c.Points[i].second << ")";
  return aus << "] }";
}

std::ostream& operator<<(std::ostream& aus, const Cff2GlyphOutline& o) {
  aus << "Cff2GlyphOutline { Commands = [";
  for (std::size_t i = 0; i < o.Commands.size(); ++i)
    aus << (i ? ", " : "") << o.Commands[i];
  return aus << "] }";
}

// skalare_ is a view into scalarLists, so the lists must outlive the object. budget may be null;
// then the step limit of the object itself is the one that applies.
Cff2CharstringInterpreter::Cff2CharstringInterpreter(ByteSpan table, const Cff2Tables& tables,
                                                     std::span<const std::vector<double>> scalarLists,
                                                     Budget* budget)
    : table_(table), tables_(tables), listen_(scalarLists), budget_(budget) {
  // List 0 belongs to vsindex 0, the starting value. Without lists skalare_ stays empty and
  // blending adds nothing.
  if (!listen_.empty())
    skalare_ = listen_[0];
}

Cff2GlyphOutline Cff2CharstringInterpreter::Run(int glyph) {
  // A negative glyph becomes a huge index: it falls back to font dictionary 0 here and makes at()
  // throw below.
  const auto g = static_cast<std::size_t>(glyph);
  const std::int32_t fd = g < tables_.FontDictPerGlyph.size() ? tables_.FontDictPerGlyph[g] : 0;
  lokal_ = {};
  if (fd >= 0 && static_cast<std::size_t>(fd) < tables_.LocalSubrs.size())
    lokal_ = tables_.LocalSubrs[static_cast<std::size_t>(fd)];
  // Zero needs no call, since the constructor has already chosen list 0.
  if (fd >= 0 && static_cast<std::size_t>(fd) < tables_.DefaultVsIndex.size() &&
      tables_.DefaultVsIndex[static_cast<std::size_t>(fd)] != 0)
    SetzeVsIndex(tables_.DefaultVsIndex[static_cast<std::size_t>(fd)]);
  const auto& bereich = tables_.CharStrings.at(g);
  // Etwa ein Pfadbefehl auf vier Bytes Zeichenfolge; Unterprogramme lassen den Vektor wachsen.
  befehle_.reserve(static_cast<std::size_t>(bereich.Length) / 4 + 2);
  Execute(bereich, 0);
  // A CFF2 charstring has no closing operator, so the last contour is closed here.
  CloseContour();
  return {std::move(befehle_)};
}

// Counts against the object's own limit and against the budget, which the caller can share between
// glyphs. A budget of N allows N steps; the next one throws.
void Cff2CharstringInterpreter::Schritt() {
  if (++schritte_ > kMaxSchritte || (budget_ && --budget_->Schritte < 0))
    throw base::FormatFehler("CFF2: Zeichenfolge verlangt zu viele Schritte.");
}

void Cff2CharstringInterpreter::Befehl(Cff2PathCommand befehl) {
  // A path command costs a step of its own, so one operator that draws many segments is charged
  // for each. A line operator with four operands takes 4 + 1 + 2 = 7 steps.
  Schritt();
  if (budget_ && --budget_->Befehle < 0)
    throw base::FormatFehler("CFF2: Umrisse mit zu vielen Pfadbefehlen.");
  befehle_.push_back(std::move(befehl));
}

void Cff2CharstringInterpreter::Push(double v) {
  // Tested before the push, so the stack never holds more than kMaxStapel values.
  if (stack_.size() >= kMaxStapel)
    throw base::FormatFehler("CFF2: Charstring-Stapel ueberlaeuft.");
  stack_.push_back(v);
}

// pos stands on the prefix byte; the result is the position after the operand.
std::int64_t Cff2CharstringInterpreter::ReadNumber(std::int64_t pos) {
  const int b0 = table_[static_cast<std::size_t>(pos)];
  // Proves that n bytes, prefix included, lie in the table before it hands out the pointer.
  auto brauche = [&](std::int64_t n) {
    if (!LiegtInnen(table_, pos, n))
      throw base::ArgumentBereichFehler("CFF2: Charstring-Operand jenseits der Tabelle.", "position",
                                        std::to_string(pos));
    return table_.data() + pos;
  };
  if (b0 == 28) {
    Push(LeseS16(brauche(3) + 1));
    return pos + 3;
  }
  if (b0 <= 246) {
    // One byte: 32 to 246 stand for -107 to 107.
    Push(b0 - 139);
    return pos + 1;
  }
  if (b0 <= 250) {
    // Two bytes for 108 to 1131: 247, 0 gives 108 and 250, 255 gives 3 * 256 + 255 + 108 = 1131.
    Push((b0 - 247) * 256 + brauche(2)[1] + 108);
    return pos + 2;
  }
  if (b0 <= 254) {
    // The mirror image, -108 to -1131.
    Push(-(b0 - 251) * 256 - brauche(2)[1] - 108);
    return pos + 2;
  }
  // Prefix 255: a signed 16.16 fixed-point number. The bytes 00 01 80 00 are 98304, and divided by
  // 65536 that is 1.5. The cast to signed has to come before the division.
  Push(static_cast<std::int32_t>(LeseU32(brauche(5) + 1)) / 65536.0);
  return pos + 5;
}

void Cff2CharstringInterpreter::Execute(Cff2Tables::Range range, int depth) {
  // A call nested too deeply is skipped without an error.
  if (depth > kMaxTiefe || beendet_)
    return;
  std::int64_t pos = range.Offset;
  // Widened before the addition so that the sum cannot overflow 32 bits. The range must lie inside
  // the table, because the operator byte is read without a check of its own.
  const std::int64_t ende = static_cast<std::int64_t>(range.Offset) + range.Length;
  while (pos < ende && !beendet_) {
    Schritt();
    const int b0 = table_[static_cast<std::size_t>(pos)];
    // 28 is the one number prefix below 32.
    if (b0 >= 32 || b0 == 28) {
      pos = ReadNumber(pos);
      continue;
    }
    ++pos;
    // Operators empty the stack when done, unknown ones included. Calls and blend switch this off
    // because their results are operands for what follows.
    bool leeren = true;
    switch (b0) {
      case 1:
      case 3:
      case 18:
      case 23:
        // Hints draw nothing, but every pair is a stem, and the count decides how long the masks
        // are.
        stems_ += static_cast<std::int64_t>(stack_.size() / 2);
        break;
      case 4:
        NewContour(x_, y_ + S(0));
        break;
      case 5:
        for (std::size_t i = 0; i + 1 < stack_.size(); i += 2)
          LineTo(x_ + stack_[i], y_ + stack_[i + 1]);
        break;
      case 6:
      case 7:
        AlternatingLines(b0 == 6);
        break;
      case 8:
        for (std::size_t i = 0; i + 6 <= stack_.size(); i += 6)
          Curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
        break;
      case 10:
      case 29:
        CallSubr(b0 == 10 ? lokal_ : std::span<const Cff2Tables::Range>(tables_.GlobalSubrs), depth);
        leeren = false;
        break;
      case 11:
        // Leaves before the clearing below, so values pushed by the subroutine reach its caller.
        return;
      case 12:
        if (pos < ende)
          Escape(table_[static_cast<std::size_t>(pos++)]);
        break;
      case 14:
        // Ends the loops of all nested calls as well, since each of them tests beendet_.
        beendet_ = true;
        break;
      case 15:
        if (!stack_.empty())
          SetzeVsIndex(Ganz(stack_.back()));
        break;
      case 16:
        Blend();
        leeren = false;
        break;
      case 19:
      case 20:
        // Values still on the stack are stems declared just before the mask, so they must be
        // counted first. The mask has one bit per stem, rounded up to bytes: 10 stems skip 2
        // bytes.
        stems_ += static_cast<std::int64_t>(stack_.size() / 2);
        pos += (stems_ + 7) / 8;
        break;
      case 21:
        NewContour(x_ + S(0), y_ + S(1));
        break;
      case 22:
        NewContour(x_ + S(0), y_);
        break;
      case 24: {
        std::size_t i = 0;
        // 8 is one curve plus the 2 values kept for the final line: 14 values make two curves and
        // a line. At least 2 remain after each turn, so the unsigned subtraction cannot wrap.
        for (; stack_.size() - i >= 8; i += 6)
          Curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
        if (stack_.size() - i < 2)
          throw base::ArgumentBereichFehler("CFF2: rcurveline mit zu wenigen Werten.", "stack",
                                            std::to_string(stack_.size()));
        LineTo(x_ + stack_[i], y_ + stack_[i + 1]);
        break;
      }
      case 25: {
        std::size_t i = 0;
        // 8 is one line plus the 6 values kept for the final curve: 10 values make two lines and a
        // curve.
        for (; stack_.size() - i >= 8; i += 2)
          LineTo(x_ + stack_[i], y_ + stack_[i + 1]);
        if (stack_.size() - i < 6)
          throw base::ArgumentBereichFehler("CFF2: rlinecurve mit zu wenigen Werten.", "stack",
                                            std::to_string(stack_.size()));
        Curve(stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], stack_[i + 4], stack_[i + 5]);
        break;
      }
      case 26:
        VvCurve();
        break;
      case 27:
        HhCurve();
        break;
      case 30:
      case 31:
        AlternatingCurves(b0 == 30);
        break;
      default:
        break;
    }
    if (leeren)
      stack_.clear();
  }
}

// An index outside the lists leaves no scalars, and Blend then counts zero regions.
void Cff2CharstringInterpreter::SetzeVsIndex(std::int32_t vsindex) {
  vsindex_ = vsindex;
  skalare_ = vsindex >= 0 && static_cast<std::size_t>(vsindex) < listen_.size()
                 ? std::span<const double>(listen_[static_cast<std::size_t>(vsindex)])
                 : std::span<const double>();
}

// The flex operators, each drawn as two full curves. With too few operands nothing is drawn.
void Cff2CharstringInterpreter::Escape(int zweites) {
  const std::size_t n = stack_.size();
  auto s = [&](std::size_t i) { return stack_[i]; };
  switch (zweites) {
    case 34:
      if (n >= 7) {
        Curve(s(0), 0, s(1), s(2), s(3), 0);
        // -s(2) undoes the rise of the first curve, so the end is level with the start.
        Curve(s(4), 0, s(5), -s(2), s(6), 0);
      }
      break;
    case 35:
      if (n >= 12) {
        Curve(s(0), s(1), s(2), s(3), s(4), s(5));
        Curve(s(6), s(7), s(8), s(9), s(10), s(11));
      }
      break;
    case 36:
      if (n >= 9) {
        Curve(s(0), s(1), s(2), s(3), s(4), 0);
        // The last y step is the negated sum of the earlier ones and returns to the starting
        // height.
        Curve(s(5), 0, s(6), s(7), s(8), -(s(1) + s(3) + s(7)));
      }
      break;
    case 37:
      if (n >= 11) {
        // The sum of the first five steps decides what s(10) means. With dx = 50 and dy = 3 it is
        // the last x step, and y returns by -3; if both are equally large it is the y step.
        const double dx = s(0) + s(2) + s(4) + s(6) + s(8);
        const double dy = s(1) + s(3) + s(5) + s(7) + s(9);
        Curve(s(0), s(1), s(2), s(3), s(4), s(5));
        if (std::abs(dx) > std::abs(dy))
          Curve(s(6), s(7), s(8), s(9), s(10), -dy);
        else
          Curve(s(6), s(7), s(8), s(9), -dx, s(10));
      }
      break;
    default:
      break;
  }
}

int Cff2CharstringInterpreter::Bias(std::size_t anzahl) noexcept {
  // The bias lets short negative operands reach the first subroutines: below 1240 entries, -107
  // calls number 0.
  return anzahl < 1240 ? 107 : anzahl < 33900 ? 1131 : 32768;
}

void Cff2CharstringInterpreter::CallSubr(std::span<const Cff2Tables::Range> subrs, int depth) {
  if (stack_.empty())
    return;
  // 64 bits, because Ganz may return the largest 32-bit value and the bias is added to it.
  const std::int64_t index = static_cast<std::int64_t>(Bias(subrs.size())) + Ganz(stack_.back());
  stack_.pop_back();
  // An unknown number is ignored, but its operand has already been taken off the stack.
  if (index < 0 || index >= static_cast<std::int64_t>(subrs.size()))
    return;
  Execute(subrs[static_cast<std::size_t>(index)], depth + 1);
}

// On the stack lie n default values, then k deltas for each of them, then n itself. With scalars
// 0.5 and 1, the stack 100, 10, 20, 1 becomes 100 + 5 + 20 = 125.
void Cff2CharstringInterpreter::Blend() {
  if (stack_.empty())
    return;
  const std::int64_t n = Ganz(stack_.back());
  stack_.pop_back();
  if (n <= 0)
    return;
  const auto k = static_cast<std::int64_t>(skalare_.size());
  const std::int64_t alle = n * (k + 1);
  // With too few values just the count is removed and the rest stays as it was.
  if (static_cast<std::int64_t>(stack_.size()) < alle)
    return;
  const std::size_t basis = stack_.size() - static_cast<std::size_t>(alle);
  const auto deltas = basis + static_cast<std::size_t>(n);
  for (std::int64_t i = 0; i < n; ++i) {
    double v = stack_[basis + static_cast<std::size_t>(i)];
    for (std::int64_t j = 0; j < k; ++j)
      v += stack_[deltas + static_cast<std::size_t>(i * k + j)] * skalare_[static_cast<std::size_t>(j)];
    // Writing in place is possible because the deltas lie above the defaults and are not
    // overwritten.
    stack_[basis + static_cast<std::size_t>(i)] = v;
  }
  // Drops the deltas and leaves the n results on top.
  stack_.resize(basis + static_cast<std::size_t>(n));
}

void Cff2CharstringInterpreter::AlternatingLines(bool horizontal) {
  // Iterates over the live stack, so LineTo must not change it.
  for (double v : stack_) {
    if (horizontal)
      LineTo(x_ + v, y_);
    else
      LineTo(x_, y_ + v);
    horizontal = !horizontal;
  }
}

void Cff2CharstringInterpreter::VvCurve() {
  std::size_t i = 0;
  double dx1 = 0;
  // One value beyond a multiple of four is the sideways start of the first curve; later curves
  // start straight up or down.
  if (stack_.size() % 4 == 1)
    dx1 = stack_[i++];
  for (; i + 4 <= stack_.size(); i += 4) {
    Curve(dx1, stack_[i], stack_[i + 1], stack_[i + 2], 0, stack_[i + 3]);
    dx1 = 0;
  }
}

void Cff2CharstringInterpreter::HhCurve() {
  std::size_t i = 0;
  double dy1 = 0;
  // As in VvCurve with the axes swapped: the extra value is the first vertical step.
  if (stack_.size() % 4 == 1)
    dy1 = stack_[i++];
  for (; i + 4 <= stack_.size(); i += 4) {
    Curve(stack_[i], dy1, stack_[i + 1], stack_[i + 2], stack_[i + 3], 0);
    dy1 = 0;
  }
}

void Cff2CharstringInterpreter::AlternatingCurves(bool vertikal) {
  for (std::size_t i = 0; stack_.size() - i >= 4; i += 4) {
    // With exactly five values left, the fifth replaces the zero in the end step of the last
    // curve. Of 9 values the first curve takes 4 and the second takes 5.
    const double f = stack_.size() - i == 5 ? stack_[i + 4] : 0.0;
    if (vertikal)
      Curve(0, stack_[i], stack_[i + 1], stack_[i + 2], stack_[i + 3], f);
    else
      Curve(stack_[i], 0, stack_[i + 1], stack_[i + 2], f, stack_[i + 3]);
    vertikal = !vertikal;
  }
}

void Cff2CharstringInterpreter::NewContour(double x, double y) {
  // Closes the previous contour before the new move is recorded; the current point is not affected
  // by that.
  CloseContour();
  x_ = x;
  y_ = y;
  offen_ = true;
  Befehl({Cff2PathKind::Move, {{x, y}}});
}

void Cff2CharstringInterpreter::LineTo(double x, double y) {
  x_ = x;
  y_ = y;
  Befehl({Cff2PathKind::Line, {{x, y}}});
}

void Cff2CharstringInterpreter::Curve(double dx1, double dy1, double dx2, double dy2, double dx3,
                                      double dy3) {
  // Each control point is relative to the one before it. x1 and y1 need the old current point, so
  // x_ and y_ are updated after them.
  const double x1 = x_ + dx1, y1 = y_ + dy1;
  const double x2 = x1 + dx2, y2 = y1 + dy2;
  x_ = x2 + dx3;
  y_ = y2 + dy3;
  Befehl({Cff2PathKind::Curve, {{x1, y1}, {x2, y2}, {x_, y_}}});
}

void Cff2CharstringInterpreter::CloseContour() {
  // The flag prevents a second close, and a close where no move has opened a contour.
  if (offen_) {
    offen_ = false;
    Befehl({Cff2PathKind::Close, {}});
  }
}

}  // namespace velmor::fonts
