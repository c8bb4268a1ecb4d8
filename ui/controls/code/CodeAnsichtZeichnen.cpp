// Das Zeichnen der Ansicht: Zeilenhintergründe, Treffer, Auswahlen, Klammerpaar und Wellen unter
// einem Schnitt auf die Textfläche, dann der Text mit den Auslassungen gefalteter Bereiche, danach
// der Rand mit Zeilennummern, Faltkästchen, Zeilenmarken und Randmarken. Das Caret zeichnet sein
// eigenes Kind. Jede Schicht läuft nur über die sichtbaren Reihen der letzten Anordnung.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"

namespace velmor::ui {

namespace {
// Die eingebauten Farben der Art für einen hellen und einen dunklen Hintergrund; 0: die Textfarbe.
struct Artfarbe {
  std::uint32_t Hell, Dunkel;
};
// FuellePinsel reads this table with the numeric value of CodeArt as index, so the rows must stand
// in the order of the enumerators. A row left out at the end would be zero-filled and so fall back
// to the text colour.
constexpr Artfarbe kArtfarben[kCodeArten] = {
    {0, 0},                    // Text
    {0xFF0000FF, 0xFF569CD6},  // Schluesselwort
    {0, 0},                    // Bezeichner
    {0xFFFF0000, 0xFFCE9178},  // Zeichenkette
    {0xFF098658, 0xFFB5CEA8},  // Zahl
    {0xFF008000, 0xFF57A64A},  // Kommentar
    {0xFF808080, 0xFFB4B4B4},  // Operator
    {0xFF2B91AF, 0xFF4EC9B0},  // Typ
    {0xFFFF00FF, 0xFFDCDCAA},  // Funktion
    {0xFF1F377F, 0xFF9CDCFE},  // Variable
    {0, 0},                    // Namensraum
    {0, 0},                    // Eigenschaft
    {0xFF1F377F, 0xFF9CDCFE},  // Parameter
    {0xFF1F377F, 0xFF4FC1FF},  // Konstante
    {0xFF2B91AF, 0xFFB8D7A3},  // Aufzaehlung
    {0xFF2B91AF, 0xFFB8D7A3},  // Schnittstelle
    {0xFF2B91AF, 0xFF86C691},  // Struktur
    {0xFF6F008A, 0xFFBEB7FF},  // Makro
};

// Like the table above, these are ARGB values with alpha in the top byte. The selection and
// bracket colours are translucent (0x66 and 0x40), so a line background painted earlier still
// shows through them.
constexpr std::uint32_t kAuswahl = 0x660078D4;
constexpr std::uint32_t kKlammer = 0x40808080;
constexpr std::uint32_t kRot = 0xFFE51400;
constexpr std::uint32_t kWarnung = 0xFF9D5D00;
constexpr std::uint32_t kHinweis = 0xFF808080;
constexpr std::uint32_t kWeiss = 0xFFFFFFFF;
constexpr std::uint32_t kGrauRing = 0xFF919191;
constexpr std::uint32_t kPfeilRand = 0xFF505050;

// Auf ganze Pixel, die Hälfte zur geraden Zahl.
double RundeGerade(double x) noexcept {
  // nearbyint follows the current rounding mode; with the default mode 2.5 becomes 2 and 3.5
  // becomes 4.
  return std::nearbyint(x);
}
// Callers pass a null brush for a bare outline and a null pen for a bare fill.
void Rechteck(graphics::DrawingContext& dc, const PinselRef& pinsel,
              const std::shared_ptr<graphics::Pen>& stift, double x, double y, double breite, double hoehe) {
  dc.DrawRectangle(pinsel, stift, graphics::Rect{x, y, breite, hoehe});
}
}  // namespace

// Looks a theme brush up from the editor. Null means there is none, whether the key is null, the
// lookup finds nothing or the value can't be converted; callers then pick their own fallback.
PinselRef CodeAnsicht::Ressource(const RessourcenSchluessel<PinselRef>* schluessel) const {
  if (!schluessel)
    return nullptr;
  PinselRef wert;
  // A conversion error counts as not found, so an unsuitable resource value costs its colour and
  // does not abort the whole drawing pass.
  try {
    if (editor_->TryFindResource(schluessel, wert))
      return wert;
  } catch (const UmwandlungsFehler&) {
  }
  return nullptr;
}

// Returns a pen from a small cache keyed by brush and thickness. The reference points into
// stifte_, and a later call may clear or grow that list, so use it before asking for another pen
// or copy the shared_ptr.
const std::shared_ptr<graphics::Pen>& CodeAnsicht::Stift(const PinselRef& pinsel, double dicke) {
  for (const auto& s : stifte_)
    if (s->Brush() == pinsel && s->Thickness() == dicke)
      return s;
  // The list is emptied as a whole at 32 pens. This bounds the linear search above when brushes
  // keep changing, and pens still in use are simply built again.
  if (stifte_.size() >= 32)
    stifte_.clear();
  stifte_.push_back(std::make_shared<graphics::Pen>(pinsel, dicke));
  return stifte_.back();
}

// Fills pinsel_, which ZeichneText hands to the text drawer, with one brush per CodeArt. Slot 0 is
// the plain foreground; for the others the theme resource wins, then the built-in colour, then the
// foreground where the table holds 0.
void CodeAnsicht::FuellePinsel(const PinselRef& vordergrund) {
  const bool dunkel = CodeEditor::IstDunkel(vordergrund);
  pinsel_[0] = vordergrund;
  for (int i = 1; i < kCodeArten; ++i) {
    const auto art = static_cast<CodeArt>(i);
    if (PinselRef thema = Ressource(CodeThemaSchluessel::Art(art))) {
      pinsel_[static_cast<std::size_t>(i)] = std::move(thema);
      continue;
    }
    const Artfarbe f = kArtfarben[i];
    const std::uint32_t argb = dunkel ? f.Dunkel : f.Hell;
    pinsel_[static_cast<std::size_t>(i)] = argb ? CodeEditor::Farbe(argb) : vordergrund;
  }
}

// Chooses theme key and built-in colour by the same three-way split, so any severity other than
// Fehler and Warnung is drawn as a hint. ZeichneDiagnosen and ZeichneRandmarken both use it, which
// keeps wave and margin mark in the same colour.
PinselRef CodeAnsicht::DiagnosePinsel(CodeSchwere schwere) const {
  const RessourcenSchluessel<PinselRef>* schluessel =
      schwere == CodeSchwere::Fehler    ? CodeThemaSchluessel::Kritisch
      : schwere == CodeSchwere::Warnung ? CodeThemaSchluessel::Warnung
                                        : CodeThemaSchluessel::TextSekundaer;
  if (PinselRef thema = Ressource(schluessel))
    return thema;
  return CodeEditor::Farbe(schwere == CodeSchwere::Fehler    ? kRot
                           : schwere == CodeSchwere::Warnung ? kWarnung
                                                             : kHinweis);
}

// Builds a right-pointing arrow whose head is twice as high as its shaft. With links 3, mitteY 10,
// rechts 15 and hoehe 4, the shaft spans x 3 to 11 and y 8 to 12, and the head runs from (11,6)
// over the tip (15,10) to (11,14).
std::shared_ptr<graphics::PathGeometry> CodeAnsicht::Pfeil(double links, double mitteY, double rechts,
                                                           double hoehe) {
  // fmt writes these numbers with a decimal point whatever the locale, so the commas in the path
  // text remain pure separators.
  const std::string pfad = fmt::format(
      "M {0},{1} L {2},{1} L {2},{3} L {4},{5} L {2},{6} L {2},{7} L {0},{7} Z", links, mitteY - hoehe / 2,
      rechts - hoehe, mitteY - hoehe, rechts, mitteY, mitteY + hoehe, mitteY + hoehe / 2);
  return graphics::PathGeometry::Parse(pfad);
}

// Resolves the colours first, because the layers below read vordergrund_, randtext_ and pinsel_
// from the members. The call order is the stacking order: everything up to the waves lies under
// the text, and the margin is painted last.
void CodeAnsicht::OnRender(graphics::DrawingContext& dc) {
  ++zeichnungen_;
  // Written as a negated comparison so that a NaN line height also ends here. The counter above
  // has already counted such an empty pass.
  if (!Gemessen() || !(zeilenhoehe_ > 0) || letzteReihe_ < ersteReihe_)
    return;
  vordergrund_ = TextElement::WirksamerVordergrund(editor_);
  randtext_ = Ressource(CodeThemaSchluessel::TextSekundaer);
  if (!randtext_)
    randtext_ = vordergrund_;
  FuellePinsel(vordergrund_);

  // The matching Pop must come before ZeichneRand, since the margin lies outside this rectangle
  // and would be clipped away.
  dc.PushClip(Textflaeche());
  ZeichneZeilenHintergrund(dc);
  ZeichneTreffer(dc);
  ZeichneAuswahl(dc);
  ZeichneKlammern(dc);
  ZeichneDiagnosen(dc);
  ZeichneText(dc);
  dc.Pop();

  ZeichneRand(dc);
  ZeichneFaltmarken(dc, randtext_);
  ZeichneZeilenmarken(dc);
  ZeichneRandmarken(dc);
}

// Computes the clip for the text layers: the exact area right of the margin, or one whose left
// edge is moved to a device pixel. Each check that fails falls back to the exact area.
graphics::Rect CodeAnsicht::Textflaeche() const {
  const graphics::Rect genau{randbreite_, 0, std::max(0.0, sichtB_ - randbreite_), sichtH_};
  // Fällt der linke Rand zwischen zwei Gerätepixel, baut der Rasterisierer eine Maske über die ganze
  // Fläche und mischt jedes Zeichen durch sie. Malt nichts in das angeschnittene Pixel (kein
  // waagrechter Versatz, kein Zeilenhintergrund, der am Rand beginnt: alles andere beginnt
  // kTextAbstand weiter rechts), rückt der Rand auf das nächste ganze Pixel: dasselbe Bild ohne Maske.
  if (!RandAufPixel || versatzX_ != 0)
    return genau;
  // One such mark anywhere in the document is enough for the exact edge, even when its line is
  // scrolled out of view.
  for (const CodeZeilenmarke& m : editor_->Zeilenmarken)
    if (m.Art == CodeMarkenArt::Ausfuehrung || m.Art == CodeMarkenArt::Aufrufer)
      return genau;
  const graphics::Matrix m = LokalZuWurzel();
  const double s = GetValue(SkalierungProperty);
  // The calculation below treats x on its own, which holds only without rotation or shear.
  // Mirrored, zero or NaN scales are turned away too, so the later division by M11 is sound.
  if (m.M12 != 0 || m.M21 != 0 || !(m.M11 > 0) || !(m.M22 > 0))
    return genau;
  // Converts the edge to device pixels, rounds up and converts back. With randbreite_ 40.3, M11 1,
  // offset 0 and scale 1.25 the edge is at 50.375, goes up to 51 and returns as 40.8.
  const double links = (randbreite_ * m.M11 + m.OffsetX) * s;
  const double ganz = std::ceil(links);
  if (!std::isfinite(links) || ganz == links)
    return genau;
  const double x = (ganz / s - m.OffsetX) / m.M11;
  // The moved edge must stay at least 2 units short of the text start. That also spares the bar of
  // an empty block column, which begins 0.5 units left of its column.
  if (!(x > randbreite_) || !(x + 2 <= randbreite_ + kTextAbstand))
    return genau;
  return {x, 0, std::max(0.0, sichtB_ - x), sichtH_};
}

void CodeAnsicht::ZeichneZeilenHintergrund(graphics::DrawingContext& dc) {
  const bool dunkel = CodeEditor::IstDunkel(vordergrund_);
  const std::int32_t zeilen = editor_->Document()->ZeilenAnzahl();
  for (const CodeZeilenmarke& m : editor_->Zeilenmarken) {
    std::uint32_t farbe;
    if (m.Art == CodeMarkenArt::Ausfuehrung)
      farbe = dunkel ? 0x55FFD400 : 0xFFFFF29D;
    else if (m.Art == CodeMarkenArt::Aufrufer)
      farbe = dunkel ? 0x553CA03C : 0xFFB4E4B4;
    else
      continue;
    // Marks may name lines the document doesn't have, so the range is checked before the line is
    // used for folding or position.
    if (m.Zeile < 0 || m.Zeile >= zeilen || ZeileVerborgen(m.Zeile))
      continue;
    const double oben = ZeilenY(m.Zeile) - versatzY_;
    if (oben >= sichtH_ || oben + zeilenhoehe_ <= 0)
      continue;
    Rechteck(dc, CodeEditor::Farbe(farbe), nullptr, randbreite_, oben, std::max(0.0, sichtB_ - randbreite_),
             zeilenhoehe_);
  }
}

void CodeAnsicht::ZeichneTreffer(graphics::DrawingContext& dc) {
  if (!editor_->IsFindBarOpen())
    return;
  PinselRef pinsel = Ressource(&CodeEditor::TrefferSchluessel);
  if (!pinsel)
    pinsel = CodeEditor::Farbe(CodeEditor::kTrefferFarbe);
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  // r counts visible rows, not document lines. ZeileVon turns it into a line with folded ones left
  // out, and r * zeilenhoehe_ is already the position, so ZeilenY isn't needed here.
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t zeile = editor_->Verborgen.ZeileVon(r);
    editor_->TrefferInZeile(zeile, treffer_);
    if (treffer_.empty())
      continue;
    const auto satz = Satz(zeile);
    for (const auto& [spalte, laenge] : treffer_) {
      // Both edges come from the line's own layout, which accounts for tabs and glyph widths. A
      // match without positive width paints nothing.
      const double x1 = satz->CaretX(spalte), x2 = satz->CaretX(spalte + laenge);
      if (x1 < x2)
        Rechteck(dc, pinsel, nullptr, x0 + x1, r * zeilenhoehe_ - versatzY_, x2 - x1, zeilenhoehe_);
    }
  }
}

void CodeAnsicht::ZeichneAuswahl(graphics::DrawingContext& dc) {
  PinselRef pinsel = Ressource(&CodeEditor::AuswahlSchluessel);
  if (!pinsel)
    pinsel = CodeEditor::Farbe(kAuswahl);
  const CodeDokument& dokument = *editor_->Document();
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  // A block selection replaces the ordinary ones: it is drawn line by line and the method returns
  // before the stream selections.
  if (const auto& block = editor_->Block()) {
    const std::int32_t von = std::max(block->ErsteZeile(), ersteZeile_);
    const std::int32_t bis = std::min({block->LetzteZeile(), letzteZeile_, dokument.ZeilenAnzahl() - 1});
    for (std::int32_t z = von; z <= bis; ++z) {
      if (ZeileVerborgen(z))
        continue;
      // XBeiSicht gives the x for a column of the block on this line. Where both columns coincide,
      // a bar one unit wide in the text colour, centred on the column, stands in for the
      // selection.
      const double x1 = XBeiSicht(z, block->LinkeSpalte()), x2 = XBeiSicht(z, block->RechteSpalte());
      const double oben = ZeilenY(z) - versatzY_;
      if (x1 < x2)
        Rechteck(dc, pinsel, nullptr, x0 + x1, oben, x2 - x1, zeilenhoehe_);
      else
        Rechteck(dc, vordergrund_, nullptr, x0 + x1 - 0.5, oben, 1, zeilenhoehe_);
    }
    return;
  }
  const TextPuffer& puffer = dokument.Puffer();
  // -1 stands for no selection and matches no line number.
  auswahlVon_ = puffer.HatAuswahl() ? dokument.ZeileVon(puffer.AuswahlAnfang()) : -1;
  auswahlBis_ = puffer.HatAuswahl() ? dokument.ZeileVon(puffer.AuswahlEnde()) : -1;
  if (puffer.HatAuswahl())
    ZeichneBereich(dc, pinsel, puffer.AuswahlAnfang(), puffer.AuswahlEnde());
  // Auswahlen ganz vor oder hinter den sichtbaren Zeilen zeichnen nichts: ohne Zeilensuche übergangen.
  const std::int32_t sichtVon = dokument.ZeilenAnfang(ersteZeile_);
  // This is the exclusive end of the visible text. The last line has no following line start, so
  // the largest value is used and a caret at the very end of the document still counts as visible.
  const std::int32_t sichtBis = letzteZeile_ + 1 < dokument.ZeilenAnzahl()
                                    ? dokument.ZeilenAnfang(letzteZeile_ + 1)
                                    : std::numeric_limits<std::int32_t>::max();
  // Anchor and caret may come in either order, hence min and max. The caret bar is drawn even when
  // its selection is empty.
  for (const auto& [anker, caret] : editor_->WeitereAuswahlen) {
    if (std::max(anker, caret) < sichtVon || std::min(anker, caret) >= sichtBis)
      continue;
    if (anker != caret)
      ZeichneBereich(dc, pinsel, std::min(anker, caret), std::max(anker, caret));
    const auto [zeile, spalte] = dokument.Position(caret);
    if (zeile < ersteZeile_ || zeile > letzteZeile_ || ZeileVerborgen(zeile))
      continue;
    Rechteck(dc, vordergrund_, nullptr, x0 + Satz(zeile)->CaretX(spalte), ZeilenY(zeile) - versatzY_, 2,
             zeilenhoehe_);
  }
}

// Paints the range from von to bis, which callers pass in ascending order, as one rectangle per
// visible line.
void CodeAnsicht::ZeichneBereich(graphics::DrawingContext& dc, const PinselRef& pinsel, std::int32_t von,
                                 std::int32_t bis) {
  const CodeDokument& dokument = *editor_->Document();
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  const std::int32_t erste = std::max(dokument.ZeileVon(von), ersteZeile_);
  const std::int32_t letzte = std::min(dokument.ZeileVon(bis), letzteZeile_);
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (ZeileVerborgen(z))
      continue;
    const std::int32_t anfang = dokument.ZeilenAnfang(z), ende = dokument.ZeilenEnde(z);
    const std::int32_t s1 = std::max(von, anfang) - anfang;
    // Offsets are relative to the line start. For a line from 100 to 110 and a range from 105 to
    // 130, s1 is 5 and s2 is 10. The outer max keeps s2 from falling below s1 when the range
    // starts behind the line's end.
    const std::int32_t s2 = std::max(s1, std::min(ende, bis) - anfang);
    const auto satz = Satz(z);
    const double x1 = satz->CaretX(s1);
    double x2 = satz->CaretX(s2);
    // If the range runs past the line's end, the break is selected too and shows as one space
    // width. This makes selected empty lines visible; the last line has no break and gets none.
    if (bis > ende && z < dokument.ZeilenAnzahl() - 1)
      x2 += leerzeichen_;
    if (x2 > x1)
      Rechteck(dc, pinsel, nullptr, x0 + x1, ZeilenY(z) - versatzY_, x2 - x1, zeilenhoehe_);
  }
}

void CodeAnsicht::ZeichneKlammern(graphics::DrawingContext& dc) {
  // Reset before the early returns, so no lines of an earlier pair stay behind when focus or pair
  // is gone.
  klammer1_ = klammer2_ = -1;
  if (!editor_->GetValue(UIElement::IsFocusedProperty))
    return;
  const auto paar = editor_->MatchingBrackets();
  if (!paar)
    return;
  klammer1_ = editor_->Document()->ZeileVon(paar->first);
  klammer2_ = editor_->Document()->ZeileVon(paar->second);
  PinselRef pinsel = Ressource(&CodeEditor::KlammerSchluessel);
  if (!pinsel)
    pinsel = CodeEditor::Farbe(kKlammer);
  const CodeDokument& dokument = *editor_->Document();
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  for (const std::int32_t stelle : {paar->first, paar->second}) {
    const auto [zeile, spalte] = dokument.Position(stelle);
    if (zeile < ersteZeile_ || zeile > letzteZeile_ || ZeileVerborgen(zeile))
      continue;
    const auto satz = Satz(zeile);
    const double x1 = satz->CaretX(spalte), x2 = satz->CaretX(spalte + 1);
    // The minimum width of 1 keeps the mark visible if the two caret positions coincide or run
    // backwards.
    Rechteck(dc, pinsel, nullptr, x0 + x1, ZeilenY(zeile) - versatzY_, std::max(1.0, x2 - x1), zeilenhoehe_);
  }
}

void CodeAnsicht::ZeichneDiagnosen(graphics::DrawingContext& dc) {
  if (editor_->Diagnosen().empty())
    return;
  const CodeDokument& dokument = *editor_->Document();
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  const std::int32_t schluss = dokument.ZeilenEnde(letzteZeile_);
  for (const CodeDiagnose& d : editor_->Diagnosen()) {
    // Stopping here relies on the list being sorted by start: all later diagnostics begin below
    // the visible lines as well.
    if (d.Anfang > schluss)
      break;
    const PinselRef pinsel = DiagnosePinsel(d.Schwere);
    // Start plus length is added in 64 bits and then capped, because a start of 2147483000 with
    // length 1000 would overflow 32 bits. A negative length counts as 0.
    const std::int64_t ende64 = std::int64_t(d.Anfang) + std::max(d.Laenge, 0);
    const std::int32_t ende = static_cast<std::int32_t>(std::min<std::int64_t>(ende64, INT32_MAX));
    const std::int32_t von = std::max(dokument.ZeileVon(d.Anfang), ersteZeile_);
    const std::int32_t bis = std::min(dokument.ZeileVon(ende), letzteZeile_);
    for (std::int32_t z = von; z <= bis; ++z) {
      if (ZeileVerborgen(z))
        continue;
      const std::int32_t anfang = dokument.ZeilenAnfang(z), zeilenende = dokument.ZeilenEnde(z);
      const auto satz = Satz(z);
      const double xa = x0 + satz->CaretX(std::max(d.Anfang, anfang) - anfang);
      double xb = x0 + satz->CaretX(std::min(zeilenende, ende) - anfang);
      // An empty or very narrow diagnostic still gets a wave 6 units long.
      xb = std::max(xb, xa + 6);
      Welle(dc, pinsel, d.Schwere == CodeSchwere::Hinweis, xa, xb, ZeilenY(z) - versatzY_ + zeilenhoehe_ - 1);
    }
  }
}

void CodeAnsicht::Welle(graphics::DrawingContext& dc, const PinselRef& pinsel, bool gepunktet, double von,
                        double bis, double grundlinie) {
  if (gepunktet) {
    for (double x = von; x < bis; x += 3)
      Rechteck(dc, pinsel, nullptr, x, grundlinie - 1, 1, 1);
    return;
  }
  const auto& stift = Stift(pinsel, 1);
  bool hinauf = true;
  // Draws a zigzag in steps of 2, alternately up and down. From 10 to 15 it gives 10 to 12 up, 12
  // to 14 down and 14 to 15 up; the shortened last piece still rises the full 2 units.
  for (double x = von; x < bis; x += 2, hinauf = !hinauf) {
    const double x2 = std::min(x + 2, bis);
    if (hinauf)
      dc.DrawLine(stift, x, grundlinie, x2, grundlinie - 2);
    else
      dc.DrawLine(stift, x, grundlinie - 2, x2, grundlinie);
  }
}

void CodeAnsicht::ZeichneText(graphics::DrawingContext& dc) {
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t zeile = editor_->Verborgen.ZeileVon(r);
    const auto satz = Satz(zeile);
    const double y = r * zeilenhoehe_ - versatzY_;
    // Nur die Stücke, die die Textfläche schneiden (eine Zeilenhöhe Rand für überstehende Tinte):
    // der Schnitt verwürfe die anderen ohnehin, und eine lange Zeile setzt so nur, was man sieht.
    satz->Sichtbare(versatzX_ - zeilenhoehe_, versatzX_ + sichtB_ + zeilenhoehe_, sichtbar_);
    // The pieces carry an x relative to the start of the line, so x0 adds margin and scroll
    // offset. Pieces without a layout are skipped.
    for (const CodeZeilenSatz::Stueck& s : sichtbar_)
      if (s.Layout)
        text::TextZeichner::DrawTextLayout(&dc, pinsel_, s.Layout.get(), x0 + s.X, y);
    // Both sets are asked, so a line still listed as folded but no longer foldable shows no
    // ellipsis.
    if (editor_->GefalteteZeilen.contains(zeile) && editor_->FaltbareZeilen.contains(zeile))
      ZeichneAuslassung(dc, randtext_, x0 + satz->CaretX(satz->Laenge()) + leerzeichen_, y);
  }
}

void CodeAnsicht::ZeichneAuslassung(graphics::DrawingContext& dc, const PinselRef& pinsel, double x,
                                    double y) {
  const auto layout = Layout(u"...");
  // The half unit puts the centre of the one-unit pen in the middle of a pixel when the scale is
  // 1, which keeps the vertical edges sharp. The text starts 2 units inside the frame, and the
  // extra 4 in the width leave the same on the right.
  Rechteck(dc, nullptr, Stift(pinsel, 1), RundeGerade(x) + 0.5, y + 1.5, std::ceil(layout->Breite()) + 4,
           zeilenhoehe_ - 3);
  text::TextZeichner::DrawTextLayout(&dc, pinsel, layout.get(), RundeGerade(x) + 2.5, y);
}

void CodeAnsicht::ZeichneRand(graphics::DrawingContext& dc) {
  const bool nummern = editor_->ShowLineNumbers();
  if (!nummern && Faltrand() <= 0 && Markenrand() <= 0)
    return;
  // The editor's own background wins over the theme's surface colour. If neither exists, the
  // margin stays unfilled and the numbers are drawn all the same.
  PinselRef flaeche = editor_->Background();
  if (!flaeche)
    flaeche = Ressource(CodeThemaSchluessel::Flaeche);
  if (flaeche)
    Rechteck(dc, flaeche, nullptr, 0, 0, randbreite_, sichtH_);
  if (!nummern)
    return;
  const double faltrand = Faltrand();
  std::u16string zahl;
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t zeile = editor_->Verborgen.ZeileVon(r);
    // Lines count from 0 and are shown from 1; the addition is done in 64 bits so it can't
    // overflow.
    const std::string ziffern = std::to_string(std::int64_t(zeile) + 1);
    zahl.assign(ziffern.begin(), ziffern.end());
    const auto layout = Layout(zahl);
    // Right-aligns the number, 12 units plus the fold strip before the margin's edge. With a
    // margin of 60, no fold strip and a number 14 wide, it starts at 34 and ends at 48.
    text::TextZeichner::DrawTextLayout(&dc, randtext_, layout.get(),
                                       randbreite_ - 12 - layout->Breite() - faltrand,
                                       r * zeilenhoehe_ - versatzY_);
  }
}

void CodeAnsicht::ZeichneFaltmarken(graphics::DrawingContext& dc, const PinselRef& pinsel) {
  if (Faltrand() <= 0 || editor_->FaltbareZeilen.empty())
    return;
  // The box is at most 9 units and leaves room in low lines: a height of 16 gives 9, a height of
  // 8.5 gives 6. Below 3 nothing is left and no box is drawn.
  const double a = std::min(std::floor(zeilenhoehe_) - 2, 9.0);
  if (!(a > 0))
    return;
  const double links = RundeGerade(randbreite_ - kFaltrand + (kFaltrand - a) / 2) + 0.5;
  // The reference may be held across the loop because nothing in its body asks for another pen.
  const auto& stift = Stift(pinsel, 1);
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t zeile = editor_->Verborgen.ZeileVon(r);
    if (!editor_->FaltbareZeilen.contains(zeile))
      continue;
    const double oben = RundeGerade(r * zeilenhoehe_ - versatzY_ + (zeilenhoehe_ - a) / 2) + 0.5;
    Rechteck(dc, nullptr, stift, links, oben, a, a);
    dc.DrawLine(stift, links + 2, oben + a / 2, links + a - 2, oben + a / 2);
    // The horizontal stroke alone reads as a minus; the vertical one turns it into a plus for a
    // folded line.
    if (editor_->GefalteteZeilen.contains(zeile))
      dc.DrawLine(stift, links + a / 2, oben + 2, links + a / 2, oben + a - 2);
  }
}

void CodeAnsicht::ZeichneZeilenmarken(graphics::DrawingContext& dc) {
  if (!editor_->ShowGlyphMargin() || editor_->Zeilenmarken.empty())
    return;
  // Works on a copy, since the partition below reorders the marks and the editor's list must keep
  // its order.
  std::vector<CodeZeilenmarke> marken = editor_->Zeilenmarken;
  // Pfeile liegen über Kreisen.
  std::stable_partition(marken.begin(), marken.end(), [](const CodeZeilenmarke& m) {
    // Relies on the enumerators' order: kinds up to HaltepunktUnbestaetigt are circles and are
    // drawn first. A new circle kind placed behind it would land among the arrows.
    return m.Art <= CodeMarkenArt::HaltepunktUnbestaetigt;
  });
  const std::int32_t zeilen = editor_->Document()->ZeilenAnzahl();
  const double r = std::min(std::floor(zeilenhoehe_ / 2) - 1, 6.0);
  const double mx = kMarkenrand / 2;
  for (const CodeZeilenmarke& m : marken) {
    if (m.Zeile < 0 || m.Zeile >= zeilen || ZeileVerborgen(m.Zeile))
      continue;
    const double oben = ZeilenY(m.Zeile) - versatzY_;
    if (oben >= sichtH_ || oben + zeilenhoehe_ <= 0)
      continue;
    const double my = oben + zeilenhoehe_ / 2;
    switch (m.Art) {
      case CodeMarkenArt::Haltepunkt:
        dc.DrawEllipse(CodeEditor::Farbe(kRot), nullptr, mx, my, r, r);
        break;
      case CodeMarkenArt::HaltepunktBedingt: {
        dc.DrawEllipse(CodeEditor::Farbe(kRot), nullptr, mx, my, r, r);
        const auto& stift = Stift(CodeEditor::Farbe(kWeiss), 1.5);
        dc.DrawLine(stift, mx - r / 2, my, mx + r / 2, my);
        dc.DrawLine(stift, mx, my - r / 2, mx, my + r / 2);
        break;
      }
      case CodeMarkenArt::HaltepunktInaktiv:
        // The radius shrinks by half the pen width, so the ring's outer edge matches that of a
        // filled circle.
        dc.DrawEllipse(nullptr, Stift(CodeEditor::Farbe(kRot), 1.5), mx, my, r - 0.75, r - 0.75);
        break;
      case CodeMarkenArt::HaltepunktUnbestaetigt:
        dc.DrawEllipse(nullptr, Stift(CodeEditor::Farbe(kGrauRing), 1.5), mx, my, r - 0.75, r - 0.75);
        break;
      case CodeMarkenArt::Ausfuehrung:
      case CodeMarkenArt::Aufrufer:
        dc.DrawGeometry(CodeEditor::Farbe(m.Art == CodeMarkenArt::Ausfuehrung ? 0xFFFFD400 : 0xFF3CA03C),
                        Stift(CodeEditor::Farbe(kPfeilRand), 1), Pfeil(3, my, kMarkenrand - 3, r - 1.5));
        break;
    }
  }
}

void CodeAnsicht::ZeichneRandmarken(graphics::DrawingContext& dc) {
  if (editor_->Diagnosen().empty())
    return;
  const CodeDokument& dokument = *editor_->Document();
  const std::int32_t schluss = dokument.ZeilenEnde(letzteZeile_);
  // -1 means no line has been collected yet.
  std::int32_t zeile = -1;
  CodeSchwere schwere = CodeSchwere::Hinweis;
  // Paints one square for the collected line, centred in its height. Lines above the view are
  // collected too, so visibility is checked here.
  auto male = [&] {
    if (zeile < ersteZeile_ || zeile > letzteZeile_ || ZeileVerborgen(zeile))
      return;
    Rechteck(dc, DiagnosePinsel(schwere), nullptr, 2,
             RundeGerade(ZeilenY(zeile) - versatzY_ + (zeilenhoehe_ - 6) / 2), 6, 6);
  };
  // Nach Anfang sortiert: die Diagnosen einer Zeile folgen aufeinander.
  for (const CodeDiagnose& d : editor_->Diagnosen()) {
    if (d.Anfang > schluss)
      break;
    const std::int32_t z = dokument.ZeileVon(d.Anfang);
    // A change of line completes the previous one, which is painted before collecting starts anew.
    if (z != zeile) {
      if (zeile >= 0)
        male();
      zeile = z;
      schwere = d.Schwere;
    } else {
      // The greatest enumerator of a line decides its colour, so the order of CodeSchwere matters
      // here.
      schwere = std::max(schwere, d.Schwere);
    }
  }
  if (zeile >= 0)
    male();
}

}  // namespace velmor::ui
