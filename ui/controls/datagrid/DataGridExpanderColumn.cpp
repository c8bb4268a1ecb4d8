/*
 * Wraps the elements and editors of an inner column in a cell that adds indent and arrow. The
 * column has the inner column create and fill the content, while the tree grid supplies depth and
 * open state through ZeigeKnoten; a press on the arrow travels back up the visual tree to Toggle.
 * Methods that receive an element unwrap it first and hand a foreign element straight to the inner
 * column. inner_ is never null once constructed, because Pruefe runs before it is assigned.
 * NachDemBau has to follow construction, since it sets up the binding exchange.
 */
#include "ui/controls/datagrid/DataGridExpanderColumn.h"

#include <algorithm>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

// ---- Die Zelle -----------------------------------------------------------------------------------

const graphics::Color DataGridExpanderCell::kPfeilFarbe{255, 0x50, 0x50, 0x50};

const Typ& DataGridExpanderCell::KlassenTyp() {
  static const Typ typ("DataGridExpanderCell", &FrameworkElement::KlassenTyp(),
                       &DataGridExpanderCell::Einrichten);
  return typ;
}

void DataGridExpanderCell::Einrichten() {
  // Registered once for the type, not per cell; the cast in the handler holds because only cells
  // of this type reach it.
  EventManager::RegisterClassHandler(
      &KlassenTyp(), PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { static_cast<DataGridExpanderCell&>(s).Gedrueckt(e); }));
}

void DataGridExpanderCell::Zeige(const ObjektRef& knoten, std::int32_t tiefe, bool hatKinder, bool offen,
                                 bool pfeil, double indent) {
  // Stored before the comparison: a different node may arrive with the same depth and flags, and
  // Gedrueckt would otherwise toggle the previous one.
  knoten_ = knoten;
  if (tiefe == tiefe_ && hatKinder == kinder_ && offen == offen_ && pfeil == pfeil_ && indent == indent_)
    return;
  tiefe_ = tiefe;
  kinder_ = hatKinder;
  offen_ = offen;
  pfeil_ = pfeil;
  indent_ = indent;
  InvalidateMeasure();
  InvalidateVisual();
}

// Replaces the content: the old child leaves first, and null just leaves the cell empty. Passing
// the current content again changes nothing and costs no new measure.
void DataGridExpanderCell::SetzeInhalt(const Ref<UIElement>& inhalt) {
  if (inhalt == inhalt_)
    return;
  LoeseInhalt();
  if (!inhalt)
    return;
  // Ein geteilter Editor kann noch in einer anderen Hülle stehen.
  if (const Ref<Visual> elter = inhalt->VisualParent())
    if (elter->TypVon().IstEin(KlassenTyp()))
      static_cast<DataGridExpanderCell&>(*elter).LoeseInhalt();
  inhalt_ = inhalt;
  AddVisualChild(inhalt_);
  InvalidateMeasure();
}

void DataGridExpanderCell::LoeseInhalt() {
  if (!inhalt_)
    return;
  // Moves the content to a local first, so inhalt_ is already empty while RemoveVisualChild runs
  // and the element stays alive until then.
  Ref<UIElement> alt = std::move(inhalt_);
  inhalt_ = nullptr;
  RemoveVisualChild(alt);
  InvalidateMeasure();
}

graphics::Size DataGridExpanderCell::MeasureOverride(double breite, double hoehe) {
  const double vorne = Vorne();
  if (!inhalt_)
    return {vorne, 0};
  // At depth 2 with an indent of 16, Vorne() is 48: of a width of 200 the content is offered 152,
  // and if it needs 80 the cell asks for 128. The max keeps the offer from going negative in
  // narrow columns.
  inhalt_->Measure(std::max(0.0, breite - vorne), hoehe);
  const graphics::Size bedarf = inhalt_->Bedarf();
  return {bedarf.Width + vorne, bedarf.Height};
}

graphics::Size DataGridExpanderCell::ArrangeOverride(double breite, double hoehe) {
  if (inhalt_) {
    // In a cell narrower than Vorne() the content is placed at the right edge with width 0: for 30
    // against 48, x is 30.
    const double x = std::min(Vorne(), breite);
    inhalt_->Arrange(x, 0, std::max(0.0, breite - x), hoehe);
  }
  return {breite, hoehe};
}

void DataGridExpanderCell::OnRender(graphics::DrawingContext& kontext) {
  const double hoehe = Endlage().Height;
  // The negated comparison also rejects a NaN height.
  if (!pfeil_ || !kinder_ || !(hoehe > 0))
    return;
  static const std::shared_ptr<graphics::PathGeometry> unten =
      graphics::PathGeometry::Parse("M -4,-2 L 4,-2 L 0,3 Z");
  static const std::shared_ptr<graphics::PathGeometry> rechts =
      graphics::PathGeometry::Parse("M -2,-4 L 3,0 L -2,4 Z");
  PinselRef farbe;
  // The brush is looked up at each drawing, so InvalidateVisual after a theme change is enough to
  // show the new colour. A missing or null resource falls back to kPfeilFarbe.
  if (!TryFindResource(&ThemeFarben::TextPrimaer, farbe) || !farbe) {
    static const PinselRef ersatz = std::make_shared<graphics::SolidColorBrush>(kPfeilFarbe);
    farbe = ersatz;
  }
  // The shapes are drawn around the origin, so this moves them to the middle of the arrow field.
  // Depth 2, indent 16 and height 24 give (40, 12), the centre of the field from 32 to 48.
  kontext.PushTransform(graphics::Matrix::CreateTranslation(tiefe_ * indent_ + 8, hoehe / 2));
  kontext.DrawGeometry(farbe, nullptr, offen_ ? unten : rechts);
  kontext.Pop();
}

bool DataGridExpanderCell::HitTestCore(double x, double y) {
  // The whole rectangle counts, including the indent where nothing is drawn. The right and lower
  // edges are excluded, so adjoining cells do not share a point.
  return x >= 0 && y >= 0 && x < Endlage().Width && y < Endlage().Height;
}

void DataGridExpanderCell::OnRessourcenGeaendert() {
  FrameworkElement::OnRessourcenGeaendert();
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridExpanderCell::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  FrameworkElement::OnThemeChanged(alt, neu);
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridExpanderCell::Gedrueckt(PointerEventArgs& args) {
  if (args.Handled || args.GeaenderteTaste != ZeigerTasten::Links || !pfeil_ || !kinder_ || !knoten_)
    return;
  const double x = args.PositionIn(this).X;
  const double links = tiefe_ * indent_;
  // Only x decides, so the arrow field is as tall as the cell. At depth 2 with an indent of 16 it
  // covers 32 up to, but not including, 48; a press beside it stays unhandled.
  if (!(x >= links && x < links + kPfeilFeld))
    return;
  for (Ref<Visual> v = VisualParent(); v; v = v->VisualParent()) {
    if (!v->TypVon().IstEin(TreeDataGrid::KlassenTyp()))
      continue;
    args.Handled = true;
    // A copy, because toggling may lead to Zeige on this very cell, which overwrites knoten_.
    const ObjektRef knoten = knoten_;
    static_cast<TreeDataGrid&>(*v).Toggle(knoten);
    return;
  }
}

// ---- Die Spalte ----------------------------------------------------------------------------------

const Typ& DataGridExpanderColumn::KlassenTyp() {
  static const Typ typ("DataGridExpanderColumn", &DataGridBoundColumn::KlassenTyp());
  return typ;
}

void DataGridExpanderColumn::Pruefe(const Ref<DataGridColumn>& inner) {
  if (!inner)
    throw base::ArgumentNullFehler("inner");
  if (inner->DataGrid())
    throw base::ArgumentFehler("Die innere Spalte steht schon in einem Grid.", "inner");
  if (inner->TypVon().IstEin(KlassenTyp()))
    throw base::ArgumentFehler("Eine Baumspalte lässt sich nicht verschachteln.", "inner");
}

DataGridExpanderColumn::DataGridExpanderColumn() : DataGridExpanderColumn(ui::Neu<DataGridTextColumn>()) {}

DataGridExpanderColumn::DataGridExpanderColumn(Ref<DataGridColumn> inner) {
  Pruefe(inner);
  inner_ = std::move(inner);
}

DataGridExpanderColumn::~DataGridExpanderColumn() {
  // The callbacks capture this. The inner column can outlive the tree column if someone else holds
  // it, so its subscription must end here.
  if (innenAbo_)
    innenAbo_->Dispose();
  if (eigenAbo_)
    eigenAbo_->Dispose();
}

void DataGridExpanderColumn::NachDemBau() {
  // The inner column's binding is adopted before the own subscription exists, so this first
  // adoption does not come back through EigeneBindungGeaendert.
  UebernimmInnere();
  eigenAbo_ = Abonniere(BindingProperty, [this] { EigeneBindungGeaendert(); });
}

void DataGridExpanderColumn::UebernimmInnere() {
  // Fills an empty header only. A header taken from the first inner column therefore stays when
  // SetInner brings another one.
  if (!Header())
    SetHeader(inner_->Header());
  if (innenAbo_) {
    innenAbo_->Dispose();
    innenAbo_ = nullptr;
  }
  if (inner_->TypVon().IstEin(DataGridBoundColumn::KlassenTyp())) {
    innenAbo_ = inner_->Abonniere(BindingProperty, [this] { UebernimmBindung(); });
    UebernimmBindung();
  }
}

// Brings both bindings together, with the inner one taking precedence. If the inner binding is
// cleared while the tree column still has one, the inner column gets that one back.
void DataGridExpanderColumn::UebernimmBindung() {
  if (gleicht_ || !inner_->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()))
    return;
  auto& gebunden = static_cast<DataGridBoundColumn&>(*inner_);
  const ZellbindungRef innen = gebunden.Binding();
  const ZellbindungRef eigen = Binding();
  if (innen == eigen)
    return;
  // The assignment yields a reference to gleicht_, so the initialiser sets the flag and binds f to
  // it in one go. The destructor clears it even if SetBinding throws; a flag left standing would
  // block later exchanges.
  struct Marke {
    bool& f;
    ~Marke() { f = false; }
  } marke{gleicht_ = true};
  // Eine neue innere Spalte ohne Bindung bekommt die der Baumspalte: beide binden denselben Wert.
  if (innen)
    SetBinding(innen);
  else
    gebunden.SetBinding(eigen);
}

void DataGridExpanderColumn::EigeneBindungGeaendert() {
  if (gleicht_ || !inner_->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()))
    return;
  struct Marke {
    bool& f;
    ~Marke() { f = false; }
  } marke{gleicht_ = true};
  // Passes on null as well, so clearing the tree column's binding clears the inner one too.
  static_cast<DataGridBoundColumn&>(*inner_).SetBinding(Binding());
}

void DataGridExpanderColumn::SetInner(Ref<DataGridColumn> inner) {
  // Must come before Pruefe, which would refuse the current inner column as already belonging to a
  // grid.
  if (inner == inner_)
    return;
  Pruefe(inner);
  ui::DataGrid* gitter = DataGrid();
  Ref<DataGridColumn> alt = std::exchange(inner_, std::move(inner));
  // The old column is detached and the new one attached before UebernimmInnere, which works on
  // inner_. The grid is told last, because its cells still hold elements made by the old column.
  alt->gitter_ = nullptr;
  alt->BesitzerGewechselt(nullptr);
  inner_->gitter_ = gitter;
  inner_->BesitzerGewechselt(gitter);
  UebernimmInnere();
  if (gitter)
    gitter->SpalteGeaendert(*this, ui::DataGrid::Spaltenaenderung::Struktur);
}

void DataGridExpanderColumn::BesitzerGewechselt(ui::DataGrid* gitter) {
  DataGridBoundColumn::BesitzerGewechselt(gitter);
  // The inner column is not in the grid's column list, so it learns of its grid only here and in
  // SetInner. On removal the null pointer reaches it the same way.
  inner_->gitter_ = gitter;
  inner_->BesitzerGewechselt(gitter);
}

TreeDataGrid* DataGridExpanderColumn::Baumgitter() const {
  ui::DataGrid* g = DataGrid();
  return g && g->TypVon().IstEin(TreeDataGrid::KlassenTyp()) ? static_cast<TreeDataGrid*>(g) : nullptr;
}

DataGridExpanderCell* DataGridExpanderColumn::Zelle(UIElement& element) {
  return element.TypVon().IstEin(DataGridExpanderCell::KlassenTyp())
             ? static_cast<DataGridExpanderCell*>(&element)
             : nullptr;
}

Ref<UIElement> DataGridExpanderColumn::ErzeugeElement() {
  auto zelle = ui::Neu<DataGridExpanderCell>();
  zelle->SetzeInhalt(inner_->ErzeugeElement());
  return zelle;
}

void DataGridExpanderColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  DataGridExpanderCell* zelle = Zelle(element);
  if (!zelle) {
    inner_->ZeigeWert(element, item, zustand);
    return;
  }
  if (const Ref<UIElement>& inhalt = zelle->Inhalt())
    inner_->ZeigeWert(*inhalt, item, zustand);
  TreeDataGrid* baum = Baumgitter();
  if (baum && item && zustand == Zeilenzustand::Vorhanden)
    baum->ZeigeKnoten(*zelle, item, true);
  else
    zelle->Zeige(nullptr, 0, false, false, true, 0);
}

std::int32_t DataGridExpanderColumn::Vergleiche(Sortierlauf& lauf, const ObjektRef& a, const ObjektRef& b) {
  return inner_->Vergleiche(lauf, a, b);
}

std::int32_t DataGridExpanderColumn::FormatiereKopie(const ObjektRef& item, char16_t* ziel,
                                                     std::int32_t laenge, const base::Kultur& kultur) {
  return inner_->FormatiereKopie(item, ziel, laenge, kultur);
}

std::int32_t DataGridExpanderColumn::FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel,
                                                         std::int32_t laenge, const base::Kultur& kultur,
                                                         std::vector<char16_t>& kratzer) {
  return inner_->FormatiereKopieUtf8(item, ziel, laenge, kultur, kratzer);
}

bool DataGridExpanderColumn::IstBearbeitbar() const {
  return inner_->IstBearbeitbar();
}

bool DataGridExpanderColumn::BestimmtZeilenhoehe() const {
  return inner_->BestimmtZeilenhoehe();
}

bool DataGridExpanderColumn::IstSofortSchalter() const {
  return inner_->IstSofortSchalter();
}

bool DataGridExpanderColumn::Schalte(const ObjektRef& item, std::string& fehler) {
  return inner_->Schalte(item, fehler);
}

std::string DataGridExpanderColumn::SortierSchluessel() const {
  // A sort path set on the tree column wins; otherwise the inner column decides.
  std::string eigen = SortMemberPath();
  return eigen.empty() ? inner_->SortierSchluessel() : eigen;
}

bool DataGridExpanderColumn::SchreibeEingefuegt(const ObjektRef& item, std::string_view text,
                                                std::string& fehler) {
  // Cleared first, so a refusal for an unbound inner column returns false without a leftover
  // message.
  fehler.clear();
  if (!inner_->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()))
    return false;
  return static_cast<DataGridBoundColumn&>(*inner_).SchreibeEingefuegt(item, text, fehler);
}

Ref<UIElement> DataGridExpanderColumn::ErzeugeEditor() {
  Ref<UIElement> editor = inner_->ErzeugeEditor();
  // No editor from the inner column means no wrapper either, so callers still see null.
  if (!editor)
    return nullptr;
  auto huelle = ui::Neu<DataGridExpanderCell>();
  huelle->SetzeInhalt(editor);
  return huelle;
}

bool DataGridExpanderColumn::ZeigeImEditor(UIElement& editor, const ObjektRef& item,
                                           const std::u16string* eingabe) {
  DataGridExpanderCell* huelle = Zelle(editor);
  if (!huelle)
    return inner_->ZeigeImEditor(editor, item, eingabe);
  TreeDataGrid* baum = Baumgitter();
  if (baum && item)
    baum->ZeigeKnoten(*huelle, item, false);
  // Eine Hülle, deren Editor schon freigegeben wurde, nimmt ihn für die nächste Bearbeitung wieder auf.
  if (!huelle->Inhalt())
    huelle->SetzeInhalt(inner_->ErzeugeEditor());
  // Still empty if the inner column supplied no editor; the result is then false.
  const Ref<UIElement> inhalt = huelle->Inhalt();
  return inhalt ? inner_->ZeigeImEditor(*inhalt, item, eingabe) : false;
}

void DataGridExpanderColumn::FokussiereEditor(UIElement& editor, bool allesWaehlen) {
  DataGridExpanderCell* huelle = Zelle(editor);
  const Ref<UIElement> inhalt = huelle ? huelle->Inhalt() : nullptr;
  if (!huelle)
    inner_->FokussiereEditor(editor, allesWaehlen);
  else if (inhalt)
    inner_->FokussiereEditor(*inhalt, allesWaehlen);
}

bool DataGridExpanderColumn::Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) {
  DataGridExpanderCell* huelle = Zelle(editor);
  if (!huelle)
    return inner_->Uebernimm(editor, item, fehler);
  const Ref<UIElement> inhalt = huelle->Inhalt();
  // A wrapper whose editor has been released has nothing to write, which counts as success.
  if (!inhalt) {
    fehler.clear();
    return true;
  }
  return inner_->Uebernimm(*inhalt, item, fehler);
}

void DataGridExpanderColumn::GibEditorFrei(UIElement& editor) {
  DataGridExpanderCell* huelle = Zelle(editor);
  if (!huelle) {
    inner_->GibEditorFrei(editor);
    return;
  }
  // Erst aus der Hülle: der geteilte Editor (bei Textspalten der des Gitters) steht dann wieder frei.
  const Ref<UIElement> inhalt = huelle->Inhalt();
  // inhalt is a copy, since Inhalt() returns a reference to the very member this call empties. The
  // wrapper stays usable: ZeigeImEditor fills it again.
  huelle->LoeseInhalt();
  if (inhalt)
    inner_->GibEditorFrei(*inhalt);
}

}  // namespace velmor::ui
