/*
 * Creates cursors from standard kinds or images and draws the three drag pointers pixel by pixel.
 * Cursors hands out shared instances that are built on first use and then stay. The drag pointers
 * run from Ziehzeiger::Pixel through a bitmap into Cursor::AusBild, the same path as any other
 * image cursor.
 */
#include "ui/core/Cursor.h"

#include <algorithm>
#include <string_view>

#include "base/Fehler.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

// The position in the list is the numeric value of CursorArt, so Hand = 2 reads the third name. A
// new kind needs its entry here and a larger table in Cursors::Von.
constexpr std::array<std::string_view, 14> kNamen = {
    "Arrow", "IBeam",   "Hand",   "Wait",   "AppStarting", "Cross",    "Help",
    "No",    "SizeAll", "SizeNS", "SizeWE", "SizeNESW",    "SizeNWSE", "None"};

constexpr std::uint32_t kSchwarz = 0xFF000000u;
constexpr std::uint32_t kWeiss = 0xFFFFFFFFu;

// Der Pfeil, Zeile für Zeile von oben links.
constexpr std::array<std::string_view, 19> kPfeil = {
    "#",         "##",        "#.#",        "#..#",        "#...#",        "#....#",   "#.....#",
    "#......#",  "#.......#", "#........#", "#.........#", "#......#####", "#...#..#", "#..##..#",
    "#.#  #..#", "##   #..#", "#     #..#", "      #..#",  "       ##"};

// The hot spot is 0, 0 because the tip of the arrow lies in the top left pixel.
CursorRef Zieh(Ziehzeiger::Art art) {
  const auto pixel = Ziehzeiger::Pixel(art);
  return Cursor::AusBild(
      graphics::BitmapSource::Create(Ziehzeiger::kSeite, Ziehzeiger::kSeite, pixel, 96, 96), 0, 0);
}

}  // namespace

CursorRef Cursor::AusBild(std::shared_ptr<const graphics::BitmapSource> bild, std::int32_t x,
                          std::int32_t y) {
  if (!bild)
    throw base::ArgumentNullFehler("bild");
  const std::int32_t b = bild->PixelWidth(), h = bild->PixelHeight();
  if (b < 1 || b > kMaxSeite || h < 1 || h > kMaxSeite)
    throw base::ArgumentBereichFehler("Ein Cursor-Bild hat 1 bis " + std::to_string(kMaxSeite) +
                                          " Pixel je Seite, nicht " + std::to_string(b) + " × " +
                                          std::to_string(h) + ".",
                                      "bild", std::to_string(b) + " × " + std::to_string(h));
  // An image cursor keeps the kind Arrow, so callers must look at Bild() first to tell it from the
  // standard arrow.
  auto c = std::make_shared<Cursor>(CursorArt::Arrow);
  c->bild_ = std::move(bild);
  // The size check above guarantees b - 1 >= 0, which clamp needs for a valid range. With an image
  // 32 pixels wide, x = 40 becomes 31 and x = -5 becomes 0.
  c->x_ = std::clamp(x, 0, b - 1);
  c->y_ = std::clamp(y, 0, h - 1);
  return c;
}

std::string Cursor::ToString() const {
  if (!bild_) {
    const auto i = static_cast<std::size_t>(art_);
    // A value without a name is shown as its number instead of reading past the table.
    return i < kNamen.size() ? std::string(kNamen[i]) : wertart_detail::Zahl(static_cast<std::int64_t>(i));
  }
  return "Bild " + std::to_string(bild_->PixelWidth()) + " × " + std::to_string(bild_->PixelHeight()) + " (" +
         std::to_string(x_) + ", " + std::to_string(y_) + ")";
}

const CursorRef& Cursors::Von(CursorArt art) {
  // The table is filled once, on the first call, and concurrent first calls wait for it. The same
  // kind therefore always yields the same object.
  static const std::array<CursorRef, 14> tafel = [] {
    std::array<CursorRef, 14> t;
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = std::make_shared<const Cursor>(static_cast<CursorArt>(i));
    return t;
  }();
  const auto i = static_cast<std::size_t>(art);
  if (i >= tafel.size())
    throw base::ArgumentBereichFehler("art", std::to_string(i));
  return tafel[i];
}

const CursorRef& Cursors::ZiehenVerschieben() {
  static const CursorRef c = Zieh(Ziehzeiger::Art::Verschieben);
  return c;
}
const CursorRef& Cursors::ZiehenKopieren() {
  static const CursorRef c = Zieh(Ziehzeiger::Art::Kopieren);
  return c;
}
const CursorRef& Cursors::ZiehenVerknuepfen() {
  static const CursorRef c = Zieh(Ziehzeiger::Art::Verknuepfen);
  return c;
}

std::array<std::uint32_t, Ziehzeiger::kSeite * Ziehzeiger::kSeite> Ziehzeiger::Pixel(Art art) {
  std::array<std::uint32_t, kSeite * kSeite> p{};
  const auto setze = [&p](std::int32_t zeile, std::int32_t spalte, std::uint32_t farbe) {
    // Pixels lie row by row: row 25, column 18 is index 25 * 32 + 18 = 818.
    p[static_cast<std::size_t>(zeile * kSeite + spalte)] = farbe;
  };
  for (std::size_t zeile = 0; zeile < kPfeil.size(); ++zeile)
    for (std::size_t spalte = 0; spalte < kPfeil[zeile].size(); ++spalte) {
      // A space leaves the pixel at 0, fully transparent; '#' draws the outline and '.' the
      // filling.
      const char c = kPfeil[zeile][spalte];
      if (c != ' ')
        setze(static_cast<std::int32_t>(zeile), static_cast<std::int32_t>(spalte),
              c == '#' ? kSchwarz : kWeiss);
    }
  // Das Kästchen: Spalten 12 bis 24, Zeilen 19 bis 31.
  for (std::int32_t zeile = 19; zeile <= 31; ++zeile)
    for (std::int32_t spalte = 12; spalte <= 24; ++spalte) {
      const bool rand = zeile == 19 || zeile == 31 || spalte == 12 || spalte == 24;
      std::uint32_t farbe = rand ? kSchwarz : kWeiss;
      // Whitening every third border pixel makes the dashes: in row 19 these are columns 14, 17,
      // 20 and 23, as 19 + 14 = 33 is divisible by 3.
      if (rand && art == Art::Verschieben && (zeile + spalte) % 3 == 0)
        farbe = kWeiss;
      setze(zeile, spalte, farbe);
    }
  if (art == Art::Kopieren) {
    // Both strokes are seven pixels long and cross at row 25, column 18, the centre of the box.
    for (std::int32_t spalte = 15; spalte <= 21; ++spalte)
      setze(25, spalte, kSchwarz);
    for (std::int32_t zeile = 22; zeile <= 28; ++zeile)
      setze(zeile, 18, kSchwarz);
  } else if (art == Art::Verknuepfen) {
    // The diagonal rises from row 28, column 15 to row 22, column 21; the two strokes below meet
    // at that upper end and form the arrow head.
    for (std::int32_t i = 0; i <= 6; ++i)
      setze(28 - i, 15 + i, kSchwarz);
    for (std::int32_t spalte = 18; spalte <= 21; ++spalte)
      setze(22, spalte, kSchwarz);
    for (std::int32_t zeile = 22; zeile <= 25; ++zeile)
      setze(zeile, 21, kSchwarz);
  }
  return p;
}

}  // namespace velmor::ui
