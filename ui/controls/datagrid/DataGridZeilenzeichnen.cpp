// Was der Zeilenbereich selbst zeichnet (Hintergründe, Wechselfarbe, Auswahl, Linien, der Rahmen
// der aktuellen Zelle: einmal je Bild für alle Zeilen, nicht je Zeile oder Zelle) und wie er Drücke
// in Klicks, Doppelklicks, Ziehauswahl, Zeilenziehen und Verweise übersetzt.

#include <algorithm>
#include <cmath>

#include "graphics/DrawingContext.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

// Fallback for a theme that has no ZeileGewaehlt brush; OnRender asks the theme first.
const graphics::Color DataGridZeilenbereich::kAuswahlFarbe{255, 0xCC, 0xE4, 0xF7};
const graphics::Color DataGridZeilenbereich::kRahmenFarbe{255, 0x00, 0x78, 0xD7};

namespace {

void Rechteck(graphics::DrawingContext& k, const PinselRef& p, double x, double y, double b, double h) {
  k.DrawRectangle(p, nullptr, graphics::Rect{x, y, b, h});
}

const PinselRef& Vollton(const graphics::Color& c, int welcher) {
  // Static, so each brush is created once on first use and the returned reference stays valid for
  // later frames.
  static const PinselRef auswahl =
      std::make_shared<graphics::SolidColorBrush>(DataGridZeilenbereich::kAuswahlFarbe);
  static const PinselRef rahmen =
      std::make_shared<graphics::SolidColorBrush>(DataGridZeilenbereich::kRahmenFarbe);
  (void)c;
  return welcher == 0 ? auswahl : rahmen;
}

// Only two solid brushes can match. Another brush kind or a null pointer fails the cast and gives
// false, so the caller keeps its normal frame colour.
bool GleicheVolltoene(const PinselRef& a, const PinselRef& b) {
  const auto* x = dynamic_cast<const graphics::SolidColorBrush*>(a.get());
  const auto* y = dynamic_cast<const graphics::SolidColorBrush*>(b.get());
  return x && y && x->Color() == y->Color();
}

}  // namespace

void DataGridZeilenbereich::EinrichtenEingabe() {
  const Typ* t = &KlassenTyp();
  // Press and release are registered for the type and reach the instance through s. Moves are not:
  // HoereAufBewegungen adds them to a single instance while a drag may run.
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<DataGridZeilenbereich&>(s).ZeigerGedrueckt(e);
      }));
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        static_cast<DataGridZeilenbereich&>(s).ZeigerLos(e);
      }));
}

bool DataGridZeilenbereich::FokusImGitter() const {
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !gitter_)
    return false;
  // Climbs from the focused element towards the root, so focus in a descendant of the grid counts
  // as well as focus on the grid itself.
  for (const Visual* v = eingabe->Fokus(); v; v = v->VisualParent().get())
    if (v == gitter_)
      return true;
  return false;
}

// Later drawing covers earlier drawing, so the order matters: per row the background, then
// selection or hover, then the bottom line; after all rows the vertical lines, and last the frame
// of the current cell.
void DataGridZeilenbereich::OnRender(graphics::DrawingContext& kontext) {
  if (!gitter_)
    return;
  const graphics::Rect lage = Endlage();
  const double W = lage.Width, H = lage.Height;
  const auto linien = static_cast<std::uint8_t>(gitter_->GetValue(DataGrid::GridLinesVisibilityProperty));
  // Bit 1 stands for horizontal and bit 2 for vertical lines, so a value of 3 draws both.
  const bool waagrecht = (linien & 1) != 0, senkrecht = (linien & 2) != 0;
  const bool zellen = gitter_->SelectionUnit() != DataGridSelectionUnit::FullRow;
  const PinselRef grund = gitter_->GetValue(DataGrid::RowBackgroundProperty);
  PinselRef wechsel = gitter_->GetValue(DataGrid::AlternatingRowBackgroundProperty);
  // A brush set on the grid wins over the theme. If both are missing, wechsel stays null and odd
  // rows get the normal background.
  if (!wechsel)
    (void)TryFindResource(&ThemeFarben::GitterZeileAbwechselnd, wechsel);
  PinselRef gewaehlt, gewaehltUeber, ueber;
  if (!TryFindResource(&ThemeFarben::ZeileGewaehlt, gewaehlt) || !gewaehlt)
    gewaehlt = Vollton(kAuswahlFarbe, 0);
  (void)TryFindResource(&ThemeFarben::ZeileGewaehltUeber, gewaehltUeber);
  (void)TryFindResource(&ThemeFarben::ZeileUeber, ueber);
  const PinselRef linie = waagrecht ? gitter_->LinienPinsel(true) : nullptr;

  for (const auto& zeile : zeilen_) {
    const std::int32_t i = zeile->Index();
    if (i < 0 || i >= hoehen_.Anzahl())
      continue;
    // Content position minus scroll offset: a row at 500 with versatzY_ 480 is drawn at 20. Rows
    // wholly above 0 or below H are skipped.
    const double oben = hoehen_.Oben(i) - versatzY_;
    const double hoehe = hoehen_.Hoehe(i);
    if (oben + hoehe <= 0 || oben >= H)
      continue;
    // Indices start at 0, so the alternate brush falls on the second, fourth and following
    // even-numbered rows on screen.
    const PinselRef& hinten = (i % 2 == 1 && wechsel) ? wechsel : grund;
    if (hinten)
      Rechteck(kontext, hinten, 0, oben, W, hoehe);
    const bool unterZeiger = zeile->GetValue(IsPointerOverProperty);
    const PinselRef& fuellung = unterZeiger && gewaehltUeber ? gewaehltUeber : gewaehlt;
    // In the cell units this branch takes the row whether or not a cell is selected, so the plain
    // hover fill below applies to FullRow only.
    if (zellen) {
      // Gewählte Zellen nur im Zellteil, unter den Bändern der Gruppenköpfe.
      const double kopf = KopfHoehe(i, hoehe);
      const double teil = ZellenHoehe(i, hoehe - kopf);
      if (teil > 0)
        ZeichneZellen(kontext, i, oben + kopf, teil, fuellung);
    } else if (gitter_->Auswahl().IstAusgewaehlt(i)) {
      Rechteck(kontext, fuellung, 0, oben, W, hoehe);
    } else if (unterZeiger && ueber) {
      Rechteck(kontext, ueber, 0, oben, W, hoehe);
    }
    // The line takes the last unit inside the row's own height and comes after the fills, which
    // would otherwise cover it.
    if (linie)
      Rechteck(kontext, linie, 0, oben + hoehe - 1, W, 1);
  }

  if (senkrecht) {
    const PinselRef pinsel = gitter_->LinienPinsel(false);
    const double frost = gitter_->FrostBreite();
    const std::int32_t n = gitter_->Columns().Count();
    for (std::int32_t s = 0; s < n; ++s) {
      const double b = gitter_->SpaltenBreite(s);
      // Written as a negation so that NaN is skipped along with zero and negative widths.
      if (!(b > 0))
        continue;
      // The line sits on the last unit of the column: with BildX 100 and width 80 it is drawn at
      // 179.
      const double x = BildX(s) + b - 1;
      // Scrolling columns may slide beneath the frozen ones, so their lines start only after the
      // row headers plus the frozen width. Frozen columns need to clear the headers alone.
      const double grenze = kopfBreite_ + (gitter_->IstEingefroren(s).Eingefroren ? 0 : frost);
      if (x < grenze || x >= W)
        continue;
      Rechteck(kontext, pinsel, x, 0, 1, H);
    }
  }
  ZeichneAktuelleZelle(kontext, gewaehlt);
}

void DataGridZeilenbereich::ZeichneZellen(graphics::DrawingContext& kontext, std::int32_t zeile, double oben,
                                          double hoehe, const PinselRef& fuellung) {
  const auto folge = gitter_->Anzeigefolge();
  const double frost = gitter_->FrostBreite();
  for (const DataGridCellRange& b : gitter_->Zellbereiche()) {
    if (zeile < b.VonZeile || zeile >= b.BisZeile)
      continue;
    // Ranges hold display positions, not column indices; folge translates one into the other. A
    // range may reach past the present columns, hence the break.
    for (std::int32_t stelle = std::max(b.VonStelle, 0); stelle < b.BisStelle; ++stelle) {
      if (static_cast<std::size_t>(stelle) >= folge.size())
        break;
      const std::int32_t s = folge[static_cast<std::size_t>(stelle)];
      const double breite = gitter_->SpaltenBreite(s);
      if (s < 0 || !(breite > 0))
        continue;
      const double x = BildX(s);
      // Cuts off the part hidden under headers and frozen columns. With kopfBreite_ 30, frost 100,
      // x 110 and width 60, links becomes 130 and 40 units are painted.
      const double links = std::max(x, kopfBreite_ + (gitter_->IstEingefroren(s).Eingefroren ? 0 : frost));
      if (x + breite - links > 0)
        Rechteck(kontext, fuellung, links, oben, x + breite - links, hoehe);
    }
  }
}

void DataGridZeilenbereich::ZeichneAktuelleZelle(graphics::DrawingContext& kontext,
                                                 const PinselRef& auswahl) {
  const std::int32_t zeile = gitter_->Auswahl().Aktuell();
  DataGridColumn* spalte = gitter_->AktuelleSpalte();
  if (zeile < 0 || !spalte || !FokusImGitter())
    return;
  const std::int32_t s = gitter_->Columns().IndexOf(spalte);
  if (s < 0 || zeile >= hoehen_.Anzahl())
    return;
  const double breite = gitter_->SpaltenBreite(s);
  if (!(breite > 2))
    return;
  const double links = BildX(s);
  double oben = hoehen_.Oben(zeile) - versatzY_;
  double hoehe = hoehen_.Hoehe(zeile);
  if (ZeileZu(zeile)) {
    // Der Rahmen umfasst nur den Zellteil unter den Gruppenköpfen; eine zugeklappte Zeile hat keinen.
    const double kopf = KopfHoehe(zeile, hoehe);
    oben += kopf;
    hoehe = ZellenHoehe(zeile, hoehe - kopf);
  }
  // The frame is left out as a whole, not clipped, once its left edge falls before Kante(s).
  if (!(hoehe > 0) || links < Kante(s) || oben + hoehe <= 0 || oben >= Endlage().Height)
    return;
  PinselRef pinsel;
  if (!TryFindResource(&ThemeFarben::FokusAussen, pinsel) || !pinsel)
    pinsel = Vollton(kRahmenFarbe, 1);
  // If the selection fill has the same solid colour as the accent, an accent-like frame could
  // vanish in it, so a selected cell takes the text colour of selected rows instead.
  if (gitter_->IstZelleGewaehlt(zeile, spalte) || gitter_->Auswahl().IstAusgewaehlt(zeile)) {
    PinselRef akzent, text;
    if (TryFindResource(&ThemeFarben::Akzent, akzent) && GleicheVolltoene(auswahl, akzent) &&
        TryFindResource(&ThemeFarben::ZeileGewaehltText, text) && text)
      pinsel = text;
  }
  double t = 1;
  // Thickness ends up between 1 and 2; a missing, non-finite or smaller theme value counts as 1. A
  // cell 4 wide with thickness 2 would have no interior left, so it drops back to 1.
  if (!TryFindResource(&ThemeMasse::FokusDicke, t) || !std::isfinite(t) || t < 1)
    t = 1;
  t = std::min(t, 2.0);
  if (breite <= 2 * t || hoehe <= 2 * t)
    t = 1;
  Rechteck(kontext, pinsel, links, oben, breite, t);
  Rechteck(kontext, pinsel, links, oben + hoehe - t, breite, t);
  // The side strips run between the top and bottom strips, so corners are not painted twice. At
  // height 24 and t 2 they are 20 high.
  Rechteck(kontext, pinsel, links, oben + t, t, hoehe - 2 * t);
  Rechteck(kontext, pinsel, links + breite - t, oben + t, t, hoehe - 2 * t);
}

// Climbs from the event source up to, but not including, this area. The first link found decides:
// it counts only if the point lies on its text, not merely in its cell.
DataGridVerweis* DataGridZeilenbereich::VerweisUnter(const PointerEventArgs& args) const {
  for (auto* v = dynamic_cast<Visual*>(args.Source.get()); v && v != this; v = v->VisualParent().get()) {
    if (auto* verweis = dynamic_cast<DataGridVerweis*>(v)) {
      const graphics::Point p = args.PositionIn(verweis);
      return verweis->TrifftText(p.X, p.Y) ? verweis : nullptr;
    }
  }
  return nullptr;
}

// Does nothing if the state already matches, so the handler is never attached twice. It is kept in
// bewegt_ because RemoveHandler must be given the same handler that was added.
void DataGridZeilenbereich::HoereAufBewegungen(bool an) {
  if (an == hoertBewegungen_)
    return;
  if (!bewegt_)
    bewegt_ =
        RoutedEventHandler<PointerEventArgs>([this](VelmorObject&, PointerEventArgs& e) { ZeigerBewegt(e); });
  if (an)
    AddHandler(PointerMovedEvent, bewegt_);
  else
    RemoveHandler(PointerMovedEvent, bewegt_);
  hoertBewegungen_ = an;
}

void DataGridZeilenbereich::ZeigerGedrueckt(PointerEventArgs& args) {
  if (args.Handled || !gitter_)
    return;
  const bool links = args.GeaenderteTaste == ZeigerTasten::Links;
  const bool rechts = args.GeaenderteTaste == ZeigerTasten::Rechts;
  if ((!links && !rechts) || !(zeilenhoehe_ > 0))
    return;
  DataGridVerweis* verweis = VerweisUnter(args);
  // Holds a shared reference until release, so the link stays alive even if its row is dropped in
  // between. A press elsewhere clears it.
  gedrueckterVerweis_ =
      verweis ? std::static_pointer_cast<DataGridVerweis>(verweis->shared_from_this()) : nullptr;
  const graphics::Point p = args.PositionIn(this);
  if (!std::isfinite(p.X) || !std::isfinite(p.Y))
    return;
  // Turns the point into content coordinates. Presses below the last row end here and leave the
  // selection alone.
  const double y = p.Y + versatzY_;
  if (y < 0 || y >= Gesamthoehe())
    return;
  const std::int32_t zeile = hoehen_.IndexBei(y);
  const bool touch = args.ZeigerArt == ZeigerArt::Touch;
  const ModifierKeys mod = touch ? ModifierKeys::None : args.Modifikatoren;
  const bool cellUnit = gitter_->SelectionUnit() != DataGridSelectionUnit::FullRow;

  // A press in the details, below group headers and cells, has no column. With the row at 200,
  // headers of 30 and cells of 24, that is from 254 on. FullRow selects the row through column -1;
  // the cell units just consume the press.
  if (DataGridRow* r = ZeileZu(zeile);
      r && r->DetailsGezeigt() &&
      y >= hoehen_.Oben(zeile) + KopfHoehe(zeile, hoehen_.Hoehe(zeile)) + r->ZellenHoehe()) {
    if (!cellUnit)
      gitter_->KlickeZelle(zeile, -1, rechts, mod, false);
    args.Handled = true;
    return;
  }
  const std::int32_t spalte = SpalteBei(InhaltX(p.X));
  if (cellUnit && links && !touch) {
    // Capture keeps the moves coming when the pointer leaves the area. Without it the drag state
    // is not set.
    if (EingabeVerwaltung* e = EingabeVerwaltung::Von(this); e && e->Fange(this, args.ZeigerId)) {
      ziehtAuswahl_ = true;
      HoereAufBewegungen(true);
    }
  }
  bool doppel = false;
  if (links) {
    // Needs the same row and column, little movement and a short interval. The unsigned cast turns
    // a negative interval into a huge one, which fails the limit.
    doppel = ersterKlick_ && zeile == druckZeile_ && spalte == druckSpalte_ &&
             static_cast<std::uint64_t>(args.Zeit - druckZeit_) <= kDoppelklickMs &&
             std::abs(p.X - druckX_) <= kDoppelklickWeg && std::abs(p.Y - druckY_) <= kDoppelklickWeg;
    // A double click uses up the pair: the third quick click counts as a first one again, the
    // fourth can complete another pair.
    ersterKlick_ = !doppel;
    druckZeile_ = zeile, druckSpalte_ = spalte, druckZeit_ = args.Zeit, druckX_ = p.X, druckY_ = p.Y;
    // If the row could be dragged, the click is held back and this method returns before
    // KlickeZelle, leaving the selection untouched. ZeigerLos delivers it if no drag starts.
    // Modifiers and double clicks take the direct path.
    if (!touch && !doppel && mod == ModifierKeys::None && gitter_->ZiehtVielleicht(zeile)) {
      if (EingabeVerwaltung* e = EingabeVerwaltung::Von(this); e && e->Fange(this, args.ZeigerId)) {
        zeilenZiehen_ = true;
        ziehZeile_ = zeile, ziehSpalte_ = spalte, ziehZeiger_ = args.ZeigerId;
        ziehbeginn_.Beginne(p);
        HoereAufBewegungen(true);
        args.Handled = true;
        return;
      }
    }
  }
  gitter_->KlickeZelle(zeile, spalte, rechts, mod, true);
  if (doppel)
    gitter_->BeginneDurchDoppelklick();
  if (links && !touch)
    args.Handled = true;
}

void DataGridZeilenbereich::ZeigerBewegt(PointerEventArgs& args) {
  if (!gitter_)
    return;
  const graphics::Point p = args.PositionIn(this);
  if (zeilenZiehen_) {
    if (std::isfinite(p.X) && std::isfinite(p.Y) && ziehbeginn_.Ueberschritten(p.X, p.Y)) {
      const std::int32_t zeile = ziehZeile_, spalte = ziehSpalte_;
      // The state is cleared before the drag begins, so the later release does not deliver the
      // held-back click as well.
      zeilenZiehen_ = false, ziehZeile_ = -1, ziehSpalte_ = -1;
      HoereAufBewegungen(false);
      gitter_->BeginneZeilenZiehen(zeile, spalte);
      args.Handled = true;
    }
    return;
  }
  if (ziehtAuswahl_ && zeilenhoehe_ > 0) {
    if (std::isfinite(p.X) && std::isfinite(p.Y)) {
      // Above the first row the index is held at 0. A point without a column is ignored below,
      // leaving the range as it was.
      const std::int32_t zeile = std::max(hoehen_.IndexBei(p.Y + versatzY_), 0);
      const std::int32_t spalte = SpalteBei(InhaltX(p.X));
      if (spalte >= 0)
        gitter_->ZieheZelle(zeile, spalte);
    }
    args.Handled = true;
  }
}

void DataGridZeilenbereich::ZeigerLos(PointerEventArgs& args) {
  // Taken out of the member first, so no return path leaves an old link behind for the next
  // release.
  Ref<DataGridVerweis> verweis = std::move(gedrueckterVerweis_);
  gedrueckterVerweis_ = nullptr;
  if (!gitter_)
    return;
  EingabeVerwaltung* e = EingabeVerwaltung::Von(this);
  if (zeilenZiehen_) {
    const std::int32_t zeile = ziehZeile_, spalte = ziehSpalte_;
    zeilenZiehen_ = false, ziehZeile_ = -1, ziehSpalte_ = -1;
    ziehbeginn_.Aktiv = false;
    HoereAufBewegungen(false);
    if (e)
      e->GibFrei(this, args.ZeigerId);
    // Delivers the click held back by ZeigerGedrueckt, with the row and column of the press.
    // Modifiers are None because only such presses get here.
    gitter_->KlickeZelle(zeile, spalte, false, ModifierKeys::None, true);
  } else if (ziehtAuswahl_) {
    ziehtAuswahl_ = false;
    HoereAufBewegungen(false);
    if (e)
      e->GibFrei(this, args.ZeigerId);
  }
  if (verweis && args.GeaenderteTaste == ZeigerTasten::Links) {
    const graphics::Point p = args.PositionIn(verweis.get());
    // The link fires only if press and release both hit its text, so moving off it before letting
    // go cancels it.
    if (verweis->TrifftText(p.X, p.Y))
      verweis->Loese();
  }
}

}  // namespace velmor::ui
