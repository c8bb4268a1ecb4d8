/*
 * Records every drawing call on a page as a command with typed operands, so that the page can be
 * replayed later. Each method of the surface passes its arguments straight to the private Nimm,
 * which appends them to the shared scene and returns the surface for chaining. DrawText does more:
 * it first files the word with its position and style in a separate word list. The two file-local
 * helpers turn null handles into empty operands, and Druckform turns an operand back into text.
 */
#include "documents/Seitenszene.h"

#include "documents/PageSize.h"

namespace velmor::documents {

namespace {

// Nullzeiger sind in einer Operandenliste null.
template <class T>
Operand Verweis(std::shared_ptr<const T> p) {
  // A null handle still takes up an operand slot, so the operands after it keep their positions.
  if (!p)
    return Operand();
  return Operand(std::move(p));
}

Operand Liste(Zahlenliste p) {
  if (!p)
    return Operand();
  return Operand(std::move(p));
}

}  // namespace

std::string Druckform(const Operand& operand) {
  // The cast to the base type hands std::visit the variant itself rather than the class derived
  // from it.
  return std::visit(
      [](const auto& w) -> std::string {
        using T = std::decay_t<decltype(w)>;
        // An empty operand prints as nothing and integers print in decimal. Every other type goes
        // to its own Druckform; the qualified name switches off argument-dependent lookup, so that
        // overload must be declared above this point.
        if constexpr (std::is_same_v<T, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::int32_t>)
          return std::to_string(w);
        else
          return ::velmor::documents::Druckform(w);
      },
      static_cast<const OperandWert&>(operand));
}

const Operandenliste& KeineOperanden() {
  // Created once on first use, which the language makes thread-safe; every caller gets a reference
  // to the same empty list, so asking for it again allocates nothing.
  static const Operandenliste leer = std::make_shared<const std::vector<Operand>>();
  return leer;
}

AufzeichnendeZeichenflaeche::AufzeichnendeZeichenflaeche(std::optional<Seitenmass> groesse,
                                                         std::shared_ptr<const FontLibrary> katalog)
    : szene_(std::make_shared<Seitenszene>()) {
  // Width and height are fixed here; no drawing call changes them later. The catalogue may be null
  // and is stored as it comes.
  const auto mass = groesse.value_or(PageSize::A4);
  szene_->Breite = mass.Breite;
  szene_->Hoehe = mass.Hoehe;
  szene_->Schriftkatalog = std::move(katalog);
}

IZeichenflaeche& AufzeichnendeZeichenflaeche::Save() {
  // Nothing counts the nesting: a Save without a Restore, or the reverse, is recorded just as it
  // was called.
  return Nimm(Szenenbefehlsart::Save);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::Restore() {
  return Nimm(Szenenbefehlsart::Restore);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::ConcatMatrix(double a, double b, double c, double d, double e,
                                                           double f) {
  // The order a to f is the order of the operands in the command, so a reader must take them out
  // in the same order.
  return Nimm(Szenenbefehlsart::ConcatMatrix, a, b, c, d, e, f);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::MoveTo(double x, double y) {
  return Nimm(Szenenbefehlsart::MoveTo, x, y);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::LineTo(double x, double y) {
  return Nimm(Szenenbefehlsart::LineTo, x, y);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::CurveTo(double x1, double y1, double x2, double y2, double x3,
                                                      double y3) {
  return Nimm(Szenenbefehlsart::CurveTo, x1, y1, x2, y2, x3, y3);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::ClosePath() {
  return Nimm(Szenenbefehlsart::ClosePath);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::FillPath() {
  return Nimm(Szenenbefehlsart::FillPath);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::FillPathEvenOdd() {
  return Nimm(Szenenbefehlsart::FillPathEvenOdd);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::StrokePath() {
  return Nimm(Szenenbefehlsart::StrokePath);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::ClipPath() {
  return Nimm(Szenenbefehlsart::ClipPath);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::ClipPathEvenOdd() {
  return Nimm(Szenenbefehlsart::ClipPathEvenOdd);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::ClipRectangle(double x, double y, double width, double height) {
  return Nimm(Szenenbefehlsart::ClipRectangle, x, y, width, height);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetFillColor(Zahlenliste komponenten) {
  // A null component list becomes an empty operand, so the command has one operand in either case.
  return Nimm(Szenenbefehlsart::SetFillColor, Liste(std::move(komponenten)));
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetStrokeColor(Zahlenliste komponenten) {
  return Nimm(Szenenbefehlsart::SetStrokeColor, Liste(std::move(komponenten)));
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetLineWidth(double breite) {
  return Nimm(Szenenbefehlsart::SetLineWidth, breite);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetLineCap(LineCap ende) {
  // The enum value goes in with its own type; converting it to an integer here would make it a
  // different operand type.
  return Nimm(Szenenbefehlsart::SetLineCap, ende);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetLineJoin(LineJoin stoss) {
  return Nimm(Szenenbefehlsart::SetLineJoin, stoss);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetDashPattern(Zahlenliste striche, double phase) {
  // The phase stays the second operand even when the dash list is null.
  return Nimm(Szenenbefehlsart::SetDashPattern, Liste(std::move(striche)), phase);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::SetOpacity(double deckkraft) {
  return Nimm(Szenenbefehlsart::SetOpacity, deckkraft);
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::FillWithShading(std::shared_ptr<const Verlauf> verlauf) {
  return Nimm(Szenenbefehlsart::FillWithShading, Verweis(std::move(verlauf)));
}
IZeichenflaeche& AufzeichnendeZeichenflaeche::DrawImage(Bytebereich bytes,
                                                        const ImagePlacement& platzierung) {
  // The placement arrives by reference and may end with the caller, so the scene gets its own copy
  // on the heap.
  return Nimm(Szenenbefehlsart::DrawImage, Operand(std::move(bytes)),
              Operand(std::make_shared<const ImagePlacement>(platzierung)));
}

IZeichenflaeche& AufzeichnendeZeichenflaeche::DrawText(std::string text, fonts::StandardFont font,
                                                       Zahlenliste farbe, double x, double y, double size) {
  // Das Wort steht vor dem Befehl; sein Stil ist ein 12-Punkt-Stil mit Schrift, Grösse und Farbe des Aufrufs.
  // Folgen von Wörtern in derselben Schrift, Grösse und Farbe teilen sich einen Stil.
  if (!letzterStil_ || letzterStil_->Font != font || !graphics::GleichOderNaN(letzterStil_->FontSize, size) ||
      letzterStil_->Color != farbe) {
    // A new object is needed because earlier words still hold the previous style; changing that
    // one would restyle them too. Font, size and colour are overwritten right below, the other
    // values stay the same for all words. Three words in the same font, size and colour give three
    // entries but one style. The NaN-aware comparison lets a NaN size match itself instead of
    // creating a style per word.
    auto stil = std::make_shared<TextStyle>(fonts::StandardFont::Helvetica, 12, nullptr, TextAlignment::Left,
                                            12, 0, nullptr, std::nullopt);
    stil->Font = font;
    stil->FontSize = size;
    stil->Color = farbe;
    letzterStil_ = std::move(stil);
  }
  // Position and size are stored as passed in; a matrix recorded earlier is not applied to them.
  // The text is copied because the command below needs it again, and the colour may only be moved
  // there, after the style has taken its copy.
  szene_->Woerter.push_back(SzenenWort{text, x, y, letzterStil_});
  return Nimm(Szenenbefehlsart::DrawText, text, x, y, font, size, Liste(std::move(farbe)));
}

}  // namespace velmor::documents
