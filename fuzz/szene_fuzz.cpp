// Baut aus Bytes Seitenszenen aus dem ganzen Wortschatz des Abspielers, mit Operanden passender und
// falscher Typen und Anzahlen, und spielt sie zweimal. Nichts darf werfen; jeder Clip wird von
// einem Gruppenende in Klammerordnung geschlossen; die Folgenummern sind lückenlos 0..n-1; beide
// Spiele geben dieselbe Liste mit denselben Funden.

#include <cstdint>
#include <string>
#include <vector>

#include "documents/SzenenAbspieler.h"
#include "fuzz/Pruefe.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::documents;

namespace {

// One byte modulo the 48 entries picks the name, so inserting or reordering entries changes the
// scene that a stored input builds.
const char* const kBefehle[] = {
    "Save",
    "Restore",
    "ConcatMatrix",
    "Translate",
    "Scale",
    "Rotate",
    "RotateAround",
    "MirrorAround",
    "SetLineWidth",
    "SetLineCap",
    "SetLineJoin",
    "SetDashPattern",
    "SetOpacity",
    "SetBlendMode",
    "SetFillColor",
    "SetStrokeColor",
    "SetFillShading",
    "ClearSoftMask",
    "MoveTo",
    "LineTo",
    "CurveTo",
    "ClosePath",
    "FillPath",
    "FillPathEvenOdd",
    "StrokePath",
    "FillThenStrokePath",
    "FillThenStrokePathEvenOdd",
    "ClipPath",
    "ClipPathEvenOdd",
    "ClipRectangle",
    "DrawLine",
    "DrawRectangle",
    "DrawEllipse",
    "Hervorhebung",
    "DrawImage",
    "DrawImageInFrame",
    "DrawSvg",
    "DrawSvgInFrame",
    "FillWithShading",
    "DrawText",
    "ZeichneWort",
    "EbeneBeginn",
    "EbeneEnde",
    "MarkUnderlayStart",
    "AddLink",
    "SetFillPattern",
    "SetSoftMask",
    "Unbekannt",
};

class Leser {
 public:
  Leser(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  bool Leer() const { return i_ >= n_; }
  // Past the end it yields 0 without moving on, so a command cut off in mid-read is completed with
  // zero bytes.
  std::uint8_t Byte() { return i_ < n_ ? d_[i_++] : 0; }
  // Bytes below 200 give quarter steps from -25 to 24.75, for example 104 gives 1; the rest pick a
  // special value by their last decimal digit, so 205 gives 1e300 and 207 gives NaN.
  double Zahl() {
    static const double kBesondere[] = {
        0, 1, -1, 0.5, 2.5, 1e300, -1e-300, __builtin_nan(""), __builtin_inf(), -__builtin_inf()};
    const auto b = Byte();
    return b < 200 ? (b - 100) / 4.0 : kBesondere[b % 10];
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t i_ = 0;
};

// The first byte modulo 20 picks the kind without regard to the command that will take the
// operand, which is how wrong types arise. After the end of the input that byte is 0 and the
// operand is empty.
Operand Baue(Leser& l) {
  static const auto bytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(3, 1));
  static const auto stil = [] {
    auto s = std::make_shared<TextStyle>(velmor::fonts::StandardFont::TimesRoman, 10, Liste({0.5}),
                                         TextAlignment::Left, 12, 0, nullptr, std::nullopt);
    s->Rise = 2;
    return std::shared_ptr<const TextStyle>(s);
  }();
  switch (l.Byte() % 20) {
    case 0:
      return Operand();
    case 1:
    case 2:
    case 3:
    case 4:
      return l.Zahl();
    case 5:
      return (l.Byte() & 1) != 0;
    case 6:
      return std::int64_t{l.Byte()} - 128;
    case 7:
      return std::int32_t{l.Byte() % 4};
    case 8:
      return std::string(l.Byte() % 2 ? "Multiply" : "Ab c");
    case 9:
      return static_cast<LineCap>(l.Byte() % 3);
    case 10:
      return static_cast<LineJoin>(l.Byte() % 3);
    case 11:
      return static_cast<ImageFit>(l.Byte() % 5);
    case 12:
      return static_cast<ImageAnchor>(l.Byte() % 9);
    case 13:
      return static_cast<velmor::fonts::StandardFont>(l.Byte() % 12);
    case 14:
      return std::make_shared<const ImagePlacement>(ImagePlacement::Frame(0, 0, l.Zahl(), 5));
    case 15:
      return stil;
    case 16: {
      const auto& raum = (l.Byte() & 1) ? Farbraum::DeviceCMYK() : Farbraum::DeviceRGB();
      return raum;
    }
    case 17: {
      const auto& raum = (l.Byte() & 1) ? Farbraum::DeviceCMYK() : Farbraum::DeviceGray();
      // Two to four stops get positions in no particular order, possibly NaN or infinite, and one
      // value repeated for all components. A gradient refused with an exception becomes an empty
      // operand, so the run goes on.
      try {
        std::vector<std::shared_ptr<const ColorStop>> stopps;
        for (int i = 0, n = 2 + l.Byte() % 3; i < n; ++i)
          stopps.push_back(std::make_shared<const ColorStop>(
              l.Zahl(), std::vector<double>(raum->Komponenten(), l.Zahl())));
        return std::shared_ptr<const Verlauf>(Verlauf::Kreis(raum, stopps, true, false, 0, 0, 1, 0, 0, 5));
      } catch (const std::exception&) {
        return Operand();
      }
    }
    case 18: {
      std::vector<double> k(l.Byte() % 5);
      for (auto& x : k)
        x = l.Zahl();
      return Liste(std::move(k));
    }
    default:
      return bytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Leser l(daten, groesse);
  Seitenszene szene;
  szene.Breite = 100;
  szene.Hoehe = 100;
  while (!l.Leer() && szene.Befehle.size() < 4000) {
    std::string name = kBefehle[l.Byte() % std::size(kBefehle)];
    // Zero to seven operands, whatever the name expects. Traced: the bytes 3, 1, 1, 104 give
    // Translate with one operand, of kind 1, the number 1.
    std::vector<Operand> operanden(l.Byte() % 8);
    for (auto& o : operanden)
      o = Baue(l);
    szene.Befehle.push_back(
        {std::move(name), std::make_shared<const std::vector<Operand>>(std::move(operanden))});
  }
  const auto liste = SzenenAbspieler::Spiele(&szene);
  // As many marks as elements: when every Folge lies in range and none repeats, n numbers must
  // fill 0 to n-1 without a gap. The range test comes first because it guards the index.
  std::vector<bool> gesehen(liste.Elemente.size());
  int tiefe = 0;
  for (const auto& e : liste.Elemente) {
    Pruefe(e->Folge >= 0 && static_cast<std::size_t>(e->Folge) < gesehen.size() && !gesehen[e->Folge]);
    gesehen[e->Folge] = true;
    // Only these two kinds move the depth; it must not fall below zero on the way and must be back
    // at zero after the last element.
    if (e->Sorte() == Elementart::Beschneidung)
      ++tiefe;
    if (e->Sorte() == Elementart::GruppenEnde)
      Pruefe(--tiefe >= 0);
    // NaN fails both comparisons, so this also rules out an opacity that is not a number.
    Pruefe(e->Stil.Deckkraft >= 0 && e->Stil.Deckkraft <= 1);
    Pruefe(!e->Stil.Strichelung || !e->Stil.Strichelung->empty());
    if (e->Sorte() == Elementart::Text)
      Pruefe(!static_cast<const AnzeigeText&>(*e).Text.empty());
  }
  Pruefe(tiefe == 0);
  const auto zweite = SzenenAbspieler::Spiele(&szene);
  Pruefe(zweite.Funde == liste.Funde && zweite.Elemente.size() == liste.Elemente.size());
  // NaN is unequal to itself, so two elements that hold one can differ under == although they are
  // the same; the printed form then decides.
  for (std::size_t i = 0; i < liste.Elemente.size(); ++i)
    Pruefe(*liste.Elemente[i] == *zweite.Elemente[i] ||
           liste.Elemente[i]->Druckform() == zweite.Elemente[i]->Druckform());
  return 0;
}
