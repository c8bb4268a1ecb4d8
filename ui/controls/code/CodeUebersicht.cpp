/*
 * Maps document lines to pixels in two ways and, for the minimap, maps a pointer position back to
 * a line. The minimap spends two pixels per line and shows a window that Start derives from the
 * scroll position; the ruler squeezes the whole document into the viewport height. A press freezes
 * that window before Springe reads y, and later moves reuse it. The ruler builds its marks with
 * Sammle both to paint and, in Neu, to decide whether painting is needed.
 * CodeEditor::UebersichtNeu refreshes both.
 */
#include "ui/controls/code/CodeUebersicht.h"

#include <algorithm>
#include <cmath>

#include "base/Unicode.h"
#include "graphics/Brush.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Standardtexte.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

bool Leer(char16_t c) noexcept {
  return c == u' ' || c == u'\t' || base::IstLeerraum(c);
}

}  // namespace

// ---- Minimap ----

const Typ& CodeMinimap::KlassenTyp() {
  static const Typ t("CodeMinimap", &FrameworkElement::KlassenTyp());
  return t;
}

CodeMinimap::CodeMinimap(CodeEditor* editor) : editor_(editor) {
  SetWidth(kBreite);
  AutomationDaten().SetRolle(AutomationRolle::Bild);
  AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Minimap)));
  AddHandler(UIElement::PointerPressedEvent, &CodeMinimap::Gedrueckt);
  AddHandler(UIElement::PointerMovedEvent, &CodeMinimap::Bewegt);
  AddHandler(UIElement::PointerReleasedEvent, &CodeMinimap::Losgelassen);
}

std::int32_t CodeMinimap::Kapazitaet() const {
  // The cap at 1e9 comes before the cast, so a huge or infinite height cannot overflow the
  // integer. A height of 301 gives 150 lines.
  return std::max(static_cast<std::int32_t>(std::min(Lage().Height / 2, 1e9)), 1);
}

std::int32_t CodeMinimap::Start() const {
  const std::int32_t n = editor_->Document()->ZeilenAnzahl();
  const std::int32_t k = Kapazitaet();
  const Ref<ScrollViewer>& bildlauf = editor_->Bildlauf();
  if (k >= n || !bildlauf)
    return 0;
  const double spanne = bildlauf->Extent().Height - bildlauf->Viewport().Height;
  const double anteil = spanne > 0 ? std::clamp(bildlauf->Offset().Y / spanne, 0.0, 1.0) : 0.0;
  // Halbe Zeilen gehen zum geraden Nachbarn.
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(n - k) * anteil));
}

// Column c lands at x = c + 1, and runs are cut at the right edge. "  foo bar" gives one rectangle
// at x 3 and one at x 7, both 3 wide; at width 80, a run over columns 70 to 100 is cut to 9
// pixels.
void CodeMinimap::Zeichne(graphics::DrawingContext& dc, std::u16string_view zeile, std::int32_t von,
                          std::int32_t bis, const PinselRef& pinsel, double y, double breite) {
  const auto ende =
      static_cast<std::int32_t>(std::min<std::int64_t>(bis, static_cast<std::int64_t>(zeile.size())));
  std::int32_t i = std::max(von, 0);
  while (i < ende && i + 1 < breite) {
    while (i < ende && Leer(zeile[static_cast<std::size_t>(i)]))
      ++i;
    if (i >= ende || i + 1 >= breite)
      break;
    const std::int32_t lauf = i;
    while (i < ende && !Leer(zeile[static_cast<std::size_t>(i)]))
      ++i;
    const double w = std::min<double>(i, breite - 1) - lauf;
    if (w > 0)
      dc.DrawRectangle(pinsel, nullptr, graphics::Rect{lauf + 1.0, y, w, 2});
  }
}

void CodeMinimap::OnRender(graphics::DrawingContext& dc) {
  const Ref<CodeAnsicht>& ansicht = editor_->Ansicht();
  if (!ansicht)
    return;
  const CodeDokument& d = *editor_->Document();
  const std::int32_t n = d.ZeilenAnzahl();
  const std::int32_t start = Start();
  // Added in 64 bits, since start plus capacity may exceed 32 bits before the line count limits
  // it.
  const std::int32_t bis =
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(start) + Kapazitaet(), n));
  const double breite = Lage().Width;
  const PinselRef vorne = TextElement::WirksamerVordergrund(editor_);
  ansicht->FuellePinsel(vorne);
  const std::span<const PinselRef> pinsel = ansicht->Pinseltabelle();
  std::vector<CodeAbschnitt> abschnitte;
  for (std::int32_t z = start; z < bis; ++z) {
    const double y = (z - start) * 2.0;
    const std::u16string_view zeile = d.Zeile(z);
    editor_->Abschnitte(z, abschnitte);
    std::int32_t c = 0;
    // Text between sections is drawn with brush 0, as are kinds beyond the table. Sections 4–7 and
    // 10–12 in a line of 15 leave the gaps 0–4, 7–10 and 12–15.
    for (const CodeAbschnitt& a : abschnitte) {
      Zeichne(dc, zeile, c, a.Anfang, pinsel[0], y, breite);
      const auto art = static_cast<std::size_t>(a.Art);
      Zeichne(dc, zeile, a.Anfang, a.Anfang + a.Laenge, art < pinsel.size() ? pinsel[art] : pinsel[0], y,
              breite);
      // The maximum keeps c from moving back when a section ends inside an earlier one, so covered
      // text is not drawn again as a gap.
      c = std::max(c, a.Anfang + a.Laenge);
    }
    Zeichne(dc, zeile, c, static_cast<std::int32_t>(zeile.size()), pinsel[0], y, breite);
  }
  // The marker needs a plain colour to make translucent, so it is left out for other foreground
  // brushes. It is drawn last, over the strokes; the extra 2 includes the last visible line.
  if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(vorne.get())) {
    const graphics::Color f = voll->Color();
    const std::int32_t erste = ansicht->ErsteZeile(), letzte = ansicht->LetzteZeile();
    dc.DrawRectangle(CodeEditor::Farbe(std::uint32_t(kMarkenAlpha) << 24 | std::uint32_t(f.R) << 16 |
                                       std::uint32_t(f.G) << 8 | f.B),
                     nullptr, graphics::Rect{0, (erste - start) * 2.0, breite, (letzte - erste) * 2.0 + 2});
  }
}

void CodeMinimap::Springe(double y) {
  const Ref<CodeAnsicht>& ansicht = editor_->Ansicht();
  const std::int32_t n = editor_->Document()->ZeilenAnzahl();
  const double reihe = std::floor(std::min(std::max(y, 0.0), 4e9) / 2);
  const std::int32_t zeile =
      static_cast<std::int32_t>(std::clamp<double>(reihe + std::max(festStart_, 0), 0, n - 1));
  const std::int32_t sichtbar = ansicht ? std::max(ansicht->LetzteZeile() - ansicht->ErsteZeile() + 1, 1) : 1;
  editor_->ScrollToLine(std::max(zeile - sichtbar / 2, 0));
}

void CodeMinimap::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  auto& m = static_cast<CodeMinimap&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  // Must precede the jump: scrolling changes Start, and with a live value the same y would mean a
  // different line on every move of a drag.
  m.festStart_ = m.Start();
  // Without capture the press still jumps, but no drag begins. The stored id keeps other pointers
  // from steering or ending the drag.
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(&m); v && v->Fange(&m, e.ZeigerId)) {
    m.gefangen_ = true;
    m.zeiger_ = e.ZeigerId;
  }
  m.Springe(e.PositionIn(&m).Y);
}

void CodeMinimap::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& m = static_cast<CodeMinimap&>(sender);
  if (!m.gefangen_ || e.ZeigerId != m.zeiger_)
    return;
  e.Handled = true;
  m.Springe(e.PositionIn(&m).Y);
}

void CodeMinimap::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& m = static_cast<CodeMinimap&>(sender);
  if (!m.gefangen_ || e.ZeigerId != m.zeiger_)
    return;
  e.Handled = true;
  m.gefangen_ = false;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(&m))
    v->GibFrei(&m, e.ZeigerId);
}

// ---- Übersichtsleiste ----

const Typ& CodeUebersichtsleiste::KlassenTyp() {
  static const Typ t("CodeUebersichtsleiste", &FrameworkElement::KlassenTyp());
  return t;
}

CodeUebersichtsleiste::CodeUebersichtsleiste(CodeEditor* editor) : editor_(editor) {
  SetIsHitTestVisible(false);
}

bool CodeUebersichtsleiste::Zeigt() const {
  const Ref<ScrollViewer>& bildlauf = editor_->Bildlauf();
  if (!editor_->ShowOverviewRuler() || !bildlauf || !editor_->Ansicht())
    return false;
  const double h = bildlauf->Viewport().Height;
  // Half a pixel of tolerance keeps rounding differences from counting as scrollable content.
  return bildlauf->Extent().Height > h + 0.5 && h > 0;
}

void CodeUebersichtsleiste::Neu() {
  // zeigte_ keeps the check going after the ruler has become hidden: Sammle then yields an empty
  // list, which differs from the painted marks and triggers the repaint that removes them.
  if (!zeigte_ && !Zeigt())
    return;
  // Zeichnet sie dasselbe wie zuletzt (meist gar nichts), bleibt der Schmutzbereich leer: sie liegt
  // über dem ganzen Bildlauf, und jede Meldung malte das ganze Fenster neu.
  Sammle(neu_);
  if (neu_ == gezeichnet_)
    return;
  InvalidateVisual();
}

void CodeUebersichtsleiste::Sammle(std::vector<Marke>& ziel) {
  ziel.clear();
  if (!Zeigt())
    return;
  const Ref<ScrollViewer>& bildlauf = editor_->Bildlauf();
  const double h = bildlauf->Viewport().Height;
  // Der Bildlauf liegt in derselben Zelle wie die Leiste: oben links bei (0, 0).
  const double oben = 0;
  const double n = std::max(editor_->Document()->ZeilenAnzahl(), 1);
  const double x = bildlauf->Viewport().Width - 10;
  const auto y = [&](std::int32_t zeile) { return oben + zeile / n * h; };
  if (editor_->IsFindBarOpen()) {
    editor_->TrefferZeilen(zeilen_, kMaxTrefferzeilen);
    for (const std::int32_t z : zeilen_)
      ziel.push_back({graphics::Rect{x, y(z), 5, 2}, -1});
  }
  const CodeDokument& d = *editor_->Document();
  // The order of severities is the painting order, so errors end up on top where marks overlap.
  // Diagnostics use the right 5 pixels, hits the 5 beside them.
  for (const CodeSchwere schwere : {CodeSchwere::Hinweis, CodeSchwere::Warnung, CodeSchwere::Fehler})
    for (const CodeDiagnose& diagnose : editor_->Diagnosen())
      if (diagnose.Schwere == schwere)
        ziel.push_back(
            {graphics::Rect{x + 5, y(d.ZeileVon(diagnose.Anfang)), 5, 3}, static_cast<int>(schwere)});
}

void CodeUebersichtsleiste::OnRender(graphics::DrawingContext& dc) {
  // Recorded even when nothing is painted, because Neu compares against the state of the last
  // painting.
  zeigte_ = Zeigt();
  Sammle(gezeichnet_);
  if (gezeichnet_.empty())
    return;
  PinselRef treffer;
  if (editor_->IsFindBarOpen() && (!TryFindResource(&CodeEditor::TrefferSchluessel, treffer) || !treffer))
    treffer = CodeEditor::Farbe(CodeEditor::kTrefferFarbe);
  // Not null here: Sammle returns marks only if Zeigt has found a view.
  const Ref<CodeAnsicht>& ansicht = editor_->Ansicht();
  for (const Marke& m : gezeichnet_)
    dc.DrawRectangle(m.Art < 0 ? treffer : ansicht->DiagnosePinsel(static_cast<CodeSchwere>(m.Art)), nullptr,
                     m.Lage);
}

// ---- Im Editor ----

void CodeEditor::UebersichtNeu() {
  if (minimap_) {
    minimap_->SetVisibility(ShowMinimap() ? Visibility::Visible : Visibility::Collapsed);
    if (ShowMinimap())
      minimap_->InvalidateVisual();
  }
  if (uebersicht_)
    uebersicht_->Neu();
}

}  // namespace velmor::ui
