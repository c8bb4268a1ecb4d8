/*
 * Shows a TerminalPuffer as one child visual per screen row with a cursor visual above them. A
 * buffer change reaches PufferGeaendert, is folded into one Uebernimm on the owner thread, and
 * that requests an arrange; ArrangeOverride fits the buffer to the space and OrdneZeilen pairs
 * visuals with rows, invalidating the ones whose row, Stand, generation, selection or blink phase
 * differs. Drawing then reads the row through ZeichneZeile under the buffer's lock, which is
 * recursive, so nested calls may take it again. The scroll position is kept as an absolute row
 * number, so it stays on the same text while output arrives.
 */
#include "ui/controls/terminal/TerminalView.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/Matrix.h"
#include "graphics/Pen.h"
#include "terminal/Zeichenbreite.h"
#include "ui/controls/text/Projektschriften.h"

namespace velmor::ui {

namespace {

constexpr graphics::Color Rgb(std::uint32_t rgb) noexcept {
  // The narrowing casts drop the higher bits: 0x264F78 becomes 0x26, 0x4F, 0x78 with full opacity.
  return graphics::Color{255, std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
}

std::shared_ptr<graphics::Brush> Pinsel(graphics::Color farbe) {
  return std::make_shared<graphics::SolidColorBrush>(farbe);
}

bool Gleich(graphics::Color a, graphics::Color b) noexcept {
  return a.A == b.A && a.R == b.R && a.G == b.G && a.B == b.B;
}

// Hält die Sperre des Puffers, auch wenn ein Fehler herausläuft.
using Halter = std::lock_guard<std::recursive_mutex>;

}  // namespace

TerminalFarbschema::TerminalFarbschema()
    : TerminalFarbschema(Rgb(0xCCCCCC), Rgb(0x0C0C0C), Rgb(0x00C800), Rgb(0x264F78)) {}

TerminalFarbschema::TerminalFarbschema(graphics::Color vordergrund, graphics::Color hintergrund,
                                       graphics::Color cursor, graphics::Color auswahl)
    : Vordergrund(vordergrund), Hintergrund(hintergrund), Cursor(cursor), Auswahl(auswahl) {
  // The order is the palette index: 0 to 7 are the normal colours and 8 to 15 their bright
  // partners in the same order, which the shift by 8 in Von relies on.
  for (std::uint32_t rgb :
       {0x0C0C0Cu, 0xC50F1Fu, 0x13A10Eu, 0xC19C00u, 0x0037DAu, 0x881798u, 0x3A96DDu, 0xCCCCCCu, 0x767676u,
        0xE74856u, 0x16C60Cu, 0xF9F1A5u, 0x3B78FFu, 0xB4009Eu, 0x61D6D6u, 0xF2F2F2u})
    palette_.push_back(Rgb(rgb));
}

const std::shared_ptr<const TerminalFarbschema>& TerminalFarbschema::Dunkel() {
  static const auto s = std::make_shared<const TerminalFarbschema>();
  return s;
}

const std::shared_ptr<const TerminalFarbschema>& TerminalFarbschema::Hell() {
  static const auto s =
      std::make_shared<const TerminalFarbschema>(Rgb(0x1E1E1E), Rgb(0xFFFFFF), Rgb(0x000000), Rgb(0xADD6FF));
  return s;
}

// Default colours return the caller's vorgabe before anything else, so bold never brightens them.
// RGB values are taken as they are; what remains is a palette index from 0 to 255.
graphics::Color TerminalFarbschema::Von(TerminalFarbe farbe, graphics::Color vorgabe, bool fettHell) const {
  if (farbe.IstVorgabe())
    return vorgabe;
  if (farbe.IstRgb())
    return Rgb(farbe.Wert() & 0xFFFFFF);
  int i = int(farbe.Wert() & 0xFF);
  // Indexes 16 to 231 form a cube of six steps per channel. Index 208 gives d = 192, so the steps
  // are 5, 2 and 0 and the colour is 255, 135, 0.
  if (i >= 16 && i <= 231) {
    const int d = i - 16;
    auto stufe = [](int c) { return std::uint8_t(c == 0 ? 0 : 55 + 40 * c); };
    return graphics::Color{255, stufe(d / 36), stufe((d / 6) % 6), stufe(d % 6)};
  }
  // The last 24 indexes are greys in steps of 10, from 8 at index 232 to 238 at index 255.
  if (i >= 232) {
    const auto g = std::uint8_t(8 + 10 * (i - 232));
    return graphics::Color{255, g, g, g};
  }
  // Bold lifts only the eight normal colours, so index 1 becomes 9 while 9 stays 9.
  if (fettHell && i < 8)
    i += 8;
  return std::size_t(i) < palette_.size() ? palette_[std::size_t(i)] : Vordergrund;
}

// --- Zeilen und Cursor ---

const Typ& TerminalZeilenBild::KlassenTyp() {
  static const Typ t("TerminalZeilenBild", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}

TerminalZeilenBild::TerminalZeilenBild(TerminalView* ansicht) : ansicht_(ansicht) {
  SetIsHitTestVisible(false);
  // Double-height rows depend on this clipping: ZeichneZeile draws them two cells tall and the
  // bounds cut away the half that belongs to the neighbouring row.
  SetClipToBounds(true);
}

void TerminalZeilenBild::OnRender(graphics::DrawingContext& kontext) {
  ++Zeichnungen;
  {
    // The lock covers just the reading of the row; the blink timer below is started after it is
    // released.
    Halter halter(ansicht_->Puffer()->Sperre());
    ansicht_->ZeichneZeile(*this, kontext);
  }
  // Eine Zeile, die zum ersten Mal Blinkendes zeigt, bringt den Takt in Gang.
  if (Blinkt && (!ansicht_->Blinkgeber() || !ansicht_->Blinkgeber()->IsEnabled()))
    ansicht_->StarteBlinken();
}

const Typ& TerminalCursorBild::KlassenTyp() {
  static const Typ t("TerminalCursorBild", &FrameworkElement::KlassenTyp(), nullptr);
  return t;
}

TerminalCursorBild::TerminalCursorBild(TerminalView* ansicht) : ansicht_(ansicht) {
  SetIsHitTestVisible(false);
}

void TerminalCursorBild::OnRender(graphics::DrawingContext& kontext) {
  // Composition text takes the cursor's place and is drawn even when the cursor is hidden or in
  // its dark blink phase.
  if (!ansicht_->Vorlaeufig().empty())
    ansicht_->ZeichneVorlaeufig(*this, kontext);
  else if (Gezeigt && !BlinkVersteckt)
    ansicht_->ZeichneCursor(*this, kontext);
}

// --- Die Ansicht ---

const Typ& TerminalView::KlassenTyp() {
  static const Typ t("TerminalView", &FrameworkElement::KlassenTyp(), &TerminalView::Einrichten);
  return t;
}

void TerminalView::Einrichten() {
  TextElement::Bereite();
  RichteEingabeEin(&KlassenTyp());
  // Shared by the properties that change how rows look. It goes through generation_, because the
  // Stand of the rows does not change with a property.
  auto neu = [](VelmorObject& o, const bool&, const bool&) { static_cast<TerminalView&>(o).AllesNeu(); };
  FettAlsFarbeProperty = VelmorProperty<>::Register<TerminalView, bool>(
      "FettAlsFarbe", PropertyMetadata<bool>{.DefaultValue = true, .Changed = neu});
  FettAlsSchriftProperty = VelmorProperty<>::Register<TerminalView, bool>(
      "FettAlsSchrift", PropertyMetadata<bool>{.DefaultValue = true, .Changed = neu});
  CursorBlinkenProperty = VelmorProperty<>::Register<TerminalView, bool>(
      "CursorBlinken",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               auto& v = static_cast<TerminalView&>(o);
                               // Without this, switching blinking off during the dark phase could
                               // stop the timer with the cursor still hidden, and nothing would
                               // bring it back until the next output.
                               v.cursor_->BlinkVersteckt = false;
                               v.StarteBlinken();
                               v.cursor_->InvalidateVisual();
                             }});
  UmgekehrtProperty = VelmorProperty<>::Register<TerminalView, bool>(
      "Umgekehrt", PropertyMetadata<bool>{.DefaultValue = false, .Changed = neu});
  GroesseAnpassenProperty = VelmorProperty<>::Register<TerminalView, bool>(
      "GroesseAnpassen",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               // The grid size is derived in ArrangeOverride, so a new arrange is
                               // enough to apply the setting.
                               static_cast<TerminalView&>(o).InvalidateArrange();
                             }});
}

TerminalView::TerminalView()
    : schema_(TerminalFarbschema::Dunkel()), puffer_(std::make_shared<TerminalPuffer>(80, 24, 10000)) {
  KlassenTyp().StelleInitialisiert();
  // These scratch arrays must not start empty: ZeichneZeile grows them by doubling, and twice zero
  // would stay zero.
  glyphIds_.resize(256);
  glyphOrte_.resize(256);
  dispatcher_ = Dispatcher::Aktuell();
  Abonniere();
  SetValue(FocusableProperty, true);
  SetClipToBounds(true);
  cursor_ = Neu<TerminalCursorBild>(this);
}

void TerminalView::NachDemBau() {
  FrameworkElement::NachDemBau();
  // The cursor is attached before any row. OrdneZeilen inserts rows at indexes below it, so it
  // remains the last child and lies on top.
  AddVisualChild(cursor_);
}

TerminalView::~TerminalView() {
  *lebt_ = false;
  if (blinker_)
    blinker_->Stop();
}

void TerminalView::Abonniere() {
  // The handler runs on whichever thread closes the outermost bracket of a change, so
  // PufferGeaendert has to sort out the thread itself.
  pufferAbo_ = puffer_->Geaendert().Abonniere([this] { PufferGeaendert(); });
}

void TerminalView::SetFarbschema(Schema schema) {
  if (!schema)
    throw base::ArgumentNullFehler("value");
  PruefeZugriff();
  // Compared by pointer: another schema object with equal colours still causes a full redraw.
  if (schema == schema_)
    return;
  schema_ = std::move(schema);
  AllesNeu();
}

void TerminalView::SetPuffer(std::shared_ptr<TerminalPuffer> puffer) {
  if (!puffer)
    throw base::ArgumentNullFehler("value");
  PruefeZugriff();
  if (puffer == puffer_)
    return;
  // The old subscription goes first, so the old buffer can no longer report into a view that
  // already reads the new one.
  pufferAbo_ = {};
  puffer_ = std::move(puffer);
  Abonniere();
  folgen_ = true;
  // The row pointers belong to the old buffer. A new row could be allocated at the same address
  // and be taken for the one already drawn, so they are cleared before the next OrdneZeilen.
  for (auto& z : zeilen_)
    z->Zeile = nullptr;
  AllesNeu();
  InvalidateMeasure();
}

// Returns text colour, then background. The swap reaches cells through the default passed to Von,
// so cells with a palette or RGB colour keep their own.
std::pair<graphics::Color, graphics::Color> TerminalView::Grundfarben() const {
  if (Umgekehrt())
    return {schema_->Hintergrund, schema_->Vordergrund};
  return {schema_->Vordergrund, schema_->Hintergrund};
}

// --- Metriken und Glyphen ---

std::shared_ptr<text::Schrift> TerminalView::Variante(int gewicht, bool kursiv) const {
  if (!bibliothek_ || !regulaer_)
    return nullptr;
  auto s = bibliothek_->Finde(regulaer_->Familie(), gewicht, regulaer_->Breite(), kursiv);
  // A face counts only if it differs from the regular one, has the wanted slant and, for bold, a
  // weight of at least 600. Otherwise the result is null and Glyphe draws with another face.
  if (!s || s == regulaer_ || s->Kursiv() != kursiv || (gewicht >= 600 && s->Gewicht() < 600))
    return nullptr;
  return s;
}

// Runs in both measure and arrange, so it returns early when font, library and size are unchanged
// and keeps the glyph cache. If no font is found, the previous metrics stay in force.
void TerminalView::Metriken() {
  BibliothekRef bibliothek = TextElement::WirksameBibliothek(this);
  std::shared_ptr<text::Schrift> schrift;
  const std::string familie = TextElement::GetFontFamily(*this);
  // The list of monospaced families is tried only when no family is set; the first one the library
  // has wins.
  if (familie.empty() && bibliothek)
    for (const char* name : kMonoschriften)
      if ((schrift = bibliothek->Finde(name, 400, 5, false)))
        break;
  if (!schrift)
    schrift = TextElement::LoeseSchrift(this);
  const double groesse = TextElement::WirksameGroesse(this);
  if (!schrift || (schrift == regulaer_ && bibliothek == bibliothek_ && groesse == schriftgroesse_))
    return;
  regulaer_ = std::move(schrift);
  bibliothek_ = std::move(bibliothek);
  schriftgroesse_ = groesse;
  fett_ = Variante(700, false);
  kursiv_ = Variante(400, true);
  fettKursiv_ = Variante(700, true);
  // Bold italic falls back to bold, then to italic. It may still be null, and Glyphe then uses the
  // regular face.
  if (!fettKursiv_)
    fettKursiv_ = fett_ ? fett_ : kursiv_;
  glyphen_.clear();
  const fonts::TrueTypeFont& font = *regulaer_->Font();
  const int m = std::max(font.GidForCodepoint(U'M'), 0);
  // The advance of M is scaled from font units: size 16, 2048 units per em and an advance of 1229
  // give about 9.6. The lower bound of 1 keeps the divisions by cell size in ArrangeOverride and
  // ZelleBei away from zero.
  zellbreite_ = std::max(1.0, groesse / font.UnitsPerEm() * font.AdvanceWidth(m));
  zellhoehe_ = std::max(1.0, std::ceil(regulaer_->ZeilenHoehe() * groesse));
  // Half the line gap goes above the ascent, then the baseline is rounded to a whole unit: ascent
  // 0.9 and gap 0.1 at size 16 give 15.2, so 15.
  grundlinie_ = std::nearbyint((regulaer_->Aufstieg() + regulaer_->Zeilenabstand() / 2) * groesse);
  // Each row visual remembers the generation it was drawn with, so this alone marks them all as
  // outdated.
  ++generation_;
}

// stil is a bit sum, 1 for bold and 2 for italic, so 3 is both. The font in the result is null as
// long as no font could be loaded, and callers must check for that.
std::pair<std::shared_ptr<text::Schrift>, std::uint32_t> TerminalView::Glyphe(char32_t codepunkt, int stil) {
  const Schluessel schluessel{codepunkt, stil};
  if (auto it = glyphen_.find(schluessel); it != glyphen_.end())
    return it->second;
  std::shared_ptr<text::Schrift> schrift;
  if (stil == 1 && FettAlsSchrift())
    schrift = fett_;
  else if (stil == 2)
    schrift = kursiv_;
  else if (stil == 3)
    schrift = FettAlsSchrift() ? fettKursiv_ : kursiv_;
  if (!schrift)
    schrift = regulaer_;
  // The replacement is chosen per character, so a single row may mix fonts; ZeichneZeile starts a
  // new glyph run at each change.
  if (schrift && !schrift->KannZeichnen(std::uint32_t(codepunkt)) && bibliothek_)
    if (auto ersatz = bibliothek_->FuerZeichen(codepunkt, schrift))
      schrift = std::move(ersatz);
  const int gid = schrift ? schrift->Font()->GidForCodepoint(std::uint32_t(codepunkt)) : 0;
  // The cache is emptied as a whole when full, which bounds its size. Results are returned by
  // value, so callers hold nothing that this clearing could invalidate.
  if (glyphen_.size() >= kGlyphenspeicher)
    glyphen_.clear();
  return glyphen_[schluessel] = {schrift, std::uint32_t(std::max(gid, 0))};
}

// --- Layout ---

graphics::Size TerminalView::MeasureOverride(double breite, double hoehe) {
  // A view built on a thread without a dispatcher picks one up here; until then PufferGeaendert
  // cannot post from other threads and the blink timer does not run.
  if (!dispatcher_)
    dispatcher_ = Dispatcher::Aktuell();
  Metriken();
  // Takes all the space offered, and asks for 80 by 24 cells in a direction without a limit.
  return {std::isinf(breite) ? 80 * zellbreite_ : breite, std::isinf(hoehe) ? 24 * zellhoehe_ : hoehe};
}

graphics::Size TerminalView::ArrangeOverride(double breite, double hoehe) {
  Metriken();
  if (GroesseAnpassen()) {
    // Only whole cells count: 805 wide with cells of 10 gives 80 columns, and the rest shows the
    // view's background.
    const int spalten = std::max(2, int(breite / zellbreite_));
    const int zeilen = std::max(1, int(hoehe / zellhoehe_));
    int s = 0, z = 0;
    bool geaendert = false;
    {
      Halter halter(puffer_->Sperre());
      if (spalten != puffer_->Spalten() || zeilen != puffer_->Zeilen()) {
        puffer_->SetzeGroesse(spalten, zeilen);
        // Read back rather than taken from the request, so listeners learn the size the buffer
        // really has.
        s = puffer_->Spalten();
        z = puffer_->Zeilen();
        geaendert = true;
      }
    }
    if (geaendert)
      groesseGeaendert_.Loese(s, z);
  }
  {
    // Locked anew, since the handlers of groesseGeaendert_ or another thread may have changed the
    // buffer in between; OrdneZeilen therefore reads size and rows again.
    Halter halter(puffer_->Sperre());
    OrdneZeilen(breite);
  }
  // Erst ohne die Sperre des Puffers: die Meldung ruft in die Eingabeverwaltung und den Host.
  MeldeTexteingabe(false, cursorzelle_);
  return {breite, hoehe};
}

// Number of rows the view is scrolled up from the end; the caller holds the buffer's lock. It is 0
// while following and on the alternate screen, which shows no scrollback.
int TerminalView::Versatz() const {
  if (folgen_ || puffer_->AlternativAktiv())
    return 0;
  const std::int64_t lebend = puffer_->RueckblickLebend();
  // Verworfen plus the live rows is the absolute number of the first screen row. With 100
  // discarded, 50 live and anker_ at 140 the offset is 10; five more rows make it 15, so the same
  // text stays in view. The clamp takes over when the anchored row itself has been discarded.
  const std::int64_t v = std::int64_t(puffer_->Verworfen()) + lebend - anker_;
  return int(std::clamp<std::int64_t>(v, 0, lebend));
}

int TerminalView::RueckblickVersatz() const {
  Halter halter(puffer_->Sperre());
  return Versatz();
}

void TerminalView::SetRueckblickVersatz(int versatz) {
  PruefeZugriff();
  {
    Halter halter(puffer_->Sperre());
    const int lebend = puffer_->RueckblickLebend();
    const int a = puffer_->AlternativAktiv() ? 0 : std::clamp(versatz, 0, lebend);
    // The inverse of Versatz: 100 discarded, 50 live and an offset of 10 give anchor 140. Offset 0
    // switches to following instead, so new output keeps the end in view.
    anker_ = std::int64_t(puffer_->Verworfen()) + lebend - a;
    folgen_ = a == 0;
  }
  InvalidateArrange();
}

// Needs the buffer's lock, as it reads rows and their Stand throughout. Visuals are matched to
// rows by identity, so scrolling moves existing drawings and redraws only what came into view.
void TerminalView::OrdneZeilen(double breite) {
  const int n = puffer_->Zeilen();
  const int v = Versatz();
  const int lebend = puffer_->RueckblickLebend();
  const int erste = lebend - v;
  // Written back even while following, so anker_ names the top row shown; the selection test below
  // counts from it.
  anker_ = std::int64_t(puffer_->Verworfen()) + erste;
  while (int(zeilen_.size()) < n) {
    auto bild = Neu<TerminalZeilenBild>(this);
    InsertVisualChild(std::int32_t(zeilen_.size()), bild);
    zeilen_.push_back(bild);
  }
  while (int(zeilen_.size()) > n) {
    RemoveVisualChild(zeilen_.back());
    zeilen_.pop_back();
  }
  // Was jetzt wo steht: die Zeilen der sichtbaren Plätze.
  std::vector<const TerminalZeile*> soll(std::size_t(n), nullptr);
  std::unordered_map<const TerminalZeile*, int> platz;
  for (int j = 0; j < n; ++j) {
    const int index = erste + j;
    const TerminalZeile* z = nullptr;
    if (index >= 0 && index < lebend + puffer_->Zeilen())
      z = &puffer_->ZeileGesamt(index);
    soll[std::size_t(j)] = z;
    if (z)
      platz.emplace(z, j);
  }
  std::vector<Ref<TerminalZeilenBild>> neu(static_cast<std::size_t>(n));
  std::vector<Ref<TerminalZeilenBild>> frei, weg;
  // With rows A, B, C on screen and B, C, D wanted, the visuals of B and C move up and keep their
  // drawing, and A's visual is reused for D. The old pointer is only compared, never followed,
  // because its row may no longer exist.
  for (auto& bild : zeilen_) {
    auto it = bild->Zeile ? platz.find(bild->Zeile) : platz.end();
    if (it == platz.end()) {
      (bild->Zeile ? weg : frei).push_back(bild);
    } else if (neu[std::size_t(it->second)]) {
      frei.push_back(bild);
    } else {
      neu[std::size_t(it->second)] = bild;
    }
  }
  // Visuals without a usable row are handed out before those whose row left the view. There are as
  // many visuals as places and each match uses up one of both, so the spare ones exactly fill the
  // gaps.
  frei.insert(frei.end(), weg.begin(), weg.end());
  std::size_t naechste = 0;
  for (auto& slot : neu)
    if (!slot)
      slot = frei[naechste++];
  // Die Kinder in der neuen Reihenfolge, der Cursor bleibt oben.
  bool umgestellt = false;
  for (int j = 0; j < n; ++j)
    umgestellt |= neu[std::size_t(j)] != zeilen_[std::size_t(j)];
  // Children are detached and inserted again only if the order really changed; plain output into
  // the same rows skips this.
  if (umgestellt) {
    for (auto& bild : zeilen_)
      RemoveVisualChild(bild);
    for (int j = 0; j < n; ++j)
      InsertVisualChild(j, neu[std::size_t(j)]);
    zeilen_ = std::move(neu);
  }
  for (int j = 0; j < n; ++j) {
    TerminalZeilenBild& bild = *zeilen_[std::size_t(j)];
    const TerminalZeile* z = soll[std::size_t(j)];
    // A missing row counts as -1. ZeichneZeile stores the same value when it had to leave a visual
    // empty, which no existing row's Stand matches, so that visual is drawn again.
    const std::int64_t stand = z ? std::int64_t(z->Stand) : -1;
    const std::int64_t absolut = anker_ + j;
    int von = 0, bis = 0;
    // The selection is stored in absolute row numbers and so follows its text while scrolling. The
    // columns are half open, and 0, 0 means nothing selected in this row.
    if (z && auswahl_.Vorhanden && absolut >= auswahl_.AnfangZeile && absolut <= auswahl_.SchlussZeile) {
      const auto spalten = Spalten(absolut, *z);
      von = spalten.first;
      bis = spalten.second;
    }
    // The blink phase matters only for a visual that contains blinking cells, so a tick leaves all
    // other rows alone.
    const bool gleich = bild.Zeile == z && bild.Stand == stand && bild.Generation == generation_ &&
                        bild.AuswahlVon == von && bild.AuswahlBis == bis &&
                        (!bild.Blinkt || bild.BlinkSichtbar == textSichtbar_);
    if (!gleich) {
      bild.Zeile = z;
      bild.Stand = stand;
      bild.Generation = generation_;
      bild.AuswahlVon = von;
      bild.AuswahlBis = bis;
      bild.BlinkSichtbar = textSichtbar_;
      bild.InvalidateVisual();
    }
    bild.Measure(breite, zellhoehe_);
    // Placed even when the drawing is still valid, since a visual kept for its row may have moved
    // to another place.
    bild.Arrange(0, j * zellhoehe_, breite, zellhoehe_);
  }
  TerminalCursorBild& c = *cursor_;
  c.Links = puffer_->CursorSpalte() * zellbreite_;
  // Scrolling up by v pushes the screen rows down by v, and the cursor goes with them; it is shown
  // only when v is 0.
  c.Oben = (v + puffer_->CursorZeile()) * zellhoehe_;
  c.Hoehe = zellhoehe_;
  cursorzelle_ = graphics::Rect{c.Links, c.Oben, zellbreite_, zellhoehe_};
  // Mit Kompositionstext ist das Cursorbild so breit wie dessen Zellen.
  int zellen = 1;
  if (!vorlaeufig_.empty()) {
    zellen = 0;
    for (std::size_t pos = 0; pos < vorlaeufig_.size();)
      zellen +=
          terminal::Zeichenbreite::Von(base::LiesCodepunkt(vorlaeufig_, pos), puffer_->BreiteMehrdeutige());
    // Text made up only of characters without width would otherwise give the visual no extent.
    zellen = std::max(zellen, 1);
  }
  c.Breite = zellen * zellbreite_;
  c.Measure(c.Breite, c.Hoehe);
  c.Arrange(c.Links, c.Oben, c.Breite, c.Hoehe);
  c.Gezeigt = puffer_->CursorSichtbar() && v == 0 && puffer_->CursorZeile() < n;
  c.InvalidateVisual();
}

// Computed from the buffer as it is now, under its own lock, whereas cursorzelle_ holds the
// position of the last arrange.
graphics::Rect TerminalView::Cursorzelle() const {
  Halter halter(puffer_->Sperre());
  return {puffer_->CursorSpalte() * zellbreite_, (Versatz() + puffer_->CursorZeile()) * zellhoehe_,
          zellbreite_, zellhoehe_};
}

// --- Updates ---

void TerminalView::PufferGeaendert() {
  // The first report sets the flag; later ones return at once until Uebernimm clears it, so a
  // burst of output leads to one update.
  if (ausstehend_->exchange(1) == 1)
    return;
  if (AktuellerThread() == Besitzerthread()) {
    Uebernimm();
    return;
  }
  std::shared_ptr<Dispatcher> d = dispatcher_;
  if (!d) {
    // Nobody will run Uebernimm for this change, so the flag must be released or every later
    // report would be swallowed.
    ausstehend_->store(0);
    return;
  }
  // The task may run after the view is gone. It holds its own share of lebt_, which the destructor
  // sets to false, and looks at that before touching this.
  d->Post(DispatcherPrioritaet::Normal, [this, lebt = lebt_] {
    if (*lebt)
      Uebernimm();
  });
}

void TerminalView::Uebernimm() {
  // Cleared before the work, so a change arriving from now on queues another update instead of
  // being lost.
  ausstehend_->store(0);
  ++updates_;
  if (BeiAusgabeNachUnten)
    folgen_ = true;
  // Output makes the cursor visible at once, whatever phase it was in, and the timer is started
  // over.
  cursor_->BlinkVersteckt = false;
  StarteBlinken();
  InvalidateArrange();
  cursor_->InvalidateVisual();
  SageAn();
}

void TerminalView::StarteBlinken() {
  if (!dispatcher_)
    return;
  bool zeilenBlinken = false;
  for (auto& z : zeilen_)
    zeilenBlinken |= z->Blinkt;
  // The buffer's own CursorBlinkt is not asked here; BlinkTakt checks it and stops the timer if it
  // turns out to be unneeded.
  const bool noetig = (GetValue(IsFocusedProperty) && CursorBlinken()) || zeilenBlinken;
  if (!noetig) {
    if (blinker_)
      blinker_->Stop();
    return;
  }
  if (!blinker_) {
    blinker_ = std::make_unique<DispatcherTimer>(dispatcher_, DispatcherPrioritaet::Hintergrund);
    blinker_->SetzeInterval(std::chrono::milliseconds(600));
    blinkAbo_ = blinker_->Tick().Abonniere([this](DispatcherTimer&) { BlinkTakt(); });
  }
  blinker_->Stop();
  blinker_->Start();
}

void TerminalView::BlinkTakt() {
  bool cursorBlinkt = false;
  {
    std::lock_guard s(puffer_->Sperre());
    cursorBlinkt = GetValue(IsFocusedProperty) && CursorBlinken() && puffer_->CursorBlinkt();
  }
  // If the cursor is not to blink, this yields false, so a cursor caught in the dark phase comes
  // back.
  cursor_->BlinkVersteckt = cursorBlinkt && !cursor_->BlinkVersteckt;
  cursor_->InvalidateVisual();
  bool zeilenBlinken = false;
  for (auto& z : zeilen_)
    zeilenBlinken |= z->Blinkt;
  if (!zeilenBlinken) {
    // Back to the visible phase, so that text which starts to blink later is first drawn visible.
    textSichtbar_ = true;
  } else {
    textSichtbar_ = !textSichtbar_;
    // The rows are not invalidated here: OrdneZeilen compares the phase and redraws those that
    // contain blinking cells.
    InvalidateArrange();
  }
  // The timer stops itself when nothing blinks any more. Uebernimm or the drawing of a row with
  // blinking cells starts it again.
  if (!cursorBlinkt && !zeilenBlinken && blinker_)
    blinker_->Stop();
}

void TerminalView::AllesNeu() {
  // The row visuals notice the new generation in the arrange requested below; only the cursor and
  // the view's background are invalidated directly.
  ++generation_;
  cursor_->InvalidateVisual();
  InvalidateVisual();
  InvalidateArrange();
}

// --- Zeichnen ---

void TerminalView::OnRender(graphics::DrawingContext& kontext) {
  // Covers the whole area including the strip beyond the last full cell, which is why ZeichneZeile
  // can leave out cells in the plain background colour.
  kontext.DrawRectangle(Pinsel(Grundfarben().second), nullptr,
                        graphics::Rect{0, 0, Endlage().Width, Endlage().Height});
}

// Draws the first anzahl entries of the shared scratch arrays. Their positions are relative to
// spalte, and a run without glyphs or font draws nothing.
void TerminalView::Lauf(graphics::DrawingContext& dc, const std::shared_ptr<text::Schrift>& schrift,
                        graphics::Color farbe, int spalte, std::size_t anzahl) {
  if (anzahl == 0 || !schrift)
    return;
  auto lauf =
      std::make_shared<graphics::GlyphRun>(schrift, std::span<const std::uint32_t>(glyphIds_.data(), anzahl),
                                           std::span<const graphics::Point>(glyphOrte_.data(), anzahl),
                                           schriftgroesse_, spalte * zellbreite_, grundlinie_);
  dc.DrawGlyphRun(Pinsel(farbe), lauf);
}

// The pointer is only compared by address, because the row it names may already have been
// discarded.
bool TerminalView::ZeileSichtbar(const TerminalZeile* zeile) const {
  const int lebend = puffer_->RueckblickLebend();
  const int erste = lebend - Versatz();
  for (int j = 0; j < puffer_->Zeilen(); ++j)
    if (erste + j >= 0 && erste + j < lebend + puffer_->Zeilen() && &puffer_->ZeileGesamt(erste + j) == zeile)
      return true;
  return false;
}

void TerminalView::ZeichneZeile(TerminalZeilenBild& bild, graphics::DrawingContext& dc) {
  // Found out afresh at each drawing, so a row whose blinking text was overwritten stops asking
  // for the timer.
  bild.Blinkt = false;
  if (!regulaer_ || !bild.Zeile)
    return;
  // Zwischen Anordnen und Zeichnen kann der Spiegel Zeilen verworfen haben: nur eine Zeile, die
  // noch sichtbar im Puffer steht, wird gelesen. Sonst bleibt das Bild leer, bis das eingereihte
  // Update es neu anordnet, und zeichnet dann sicher neu.
  if (!ZeileSichtbar(bild.Zeile)) {
    bild.Stand = -1;
    return;
  }
  const TerminalZeile& zeile = *bild.Zeile;
  const double cw = zellbreite_, ch = zellhoehe_;
  const bool transformiert = zeile.Groesse >= 1 && zeile.Groesse <= 3;
  // Groesse 1 doubles the width only, 2 shows the upper half of a doubled row and 3 the lower. For
  // 3 and a cell height of 20, y becomes 2y - 20, so the range 10 to 20 fills the row.
  if (transformiert)
    dc.PushTransform(
        graphics::Matrix{2, 0, 0, zeile.Groesse == 1 ? 1.0 : 2.0, 0, zeile.Groesse == 3 ? -ch : 0});
  // Keine strukturierte Bindung: clang 14 fängt sie nicht in Lambdas.
  const auto grund = Grundfarben();
  const graphics::Color F = grund.first, B = grund.second;
  const bool fettFarbe = FettAlsFarbe();
  const int n = zeile.Breite();
  // Hintergründe, gleiche Nachbarn als ein Rechteck.
  auto fuellung = [&](int i) {
    const TerminalZelle& z = zeile.Zellen[std::size_t(i)];
    // The selection overrides every cell background, reversed ones included. For a reversed cell
    // the bold brightening goes with the foreground colour, which here becomes the fill.
    if (i >= bild.AuswahlVon && i < bild.AuswahlBis)
      return schema_->Auswahl;
    const bool fett = fettFarbe && Hat(z.Merkmale, TerminalMerkmal::Fett);
    if (Hat(z.Merkmale, TerminalMerkmal::Umgekehrt))
      return schema_->Von(z.Vordergrund, F, fett);
    return schema_->Von(z.Hintergrund, B, false);
  };
  for (int i = 0; i < n;) {
    const graphics::Color f = fuellung(i);
    int j = i + 1;
    while (j < n && Gleich(fuellung(j), f))
      ++j;
    // Plain background is already painted by the view. Cells 3 to 7 in one other colour become a
    // single rectangle 5 cells wide.
    if (!Gleich(f, B))
      dc.DrawRectangle(Pinsel(f), nullptr, graphics::Rect{i * cw, 0, (j - i) * cw, ch});
    i = j;
  }
  auto textfarbe = [&](const TerminalZelle& z) {
    const bool fett = fettFarbe && Hat(z.Merkmale, TerminalMerkmal::Fett);
    graphics::Color c = Hat(z.Merkmale, TerminalMerkmal::Umgekehrt) ? schema_->Von(z.Hintergrund, B, false)
                                                                    : schema_->Von(z.Vordergrund, F, fett);
    // Faint text keeps two thirds of each channel, rounded down: 204 becomes 136.
    if (Hat(z.Merkmale, TerminalMerkmal::Schwach))
      c = graphics::Color{255, std::uint8_t(2 * c.R / 3), std::uint8_t(2 * c.G / 3),
                          std::uint8_t(2 * c.B / 3)};
    return c;
  };
  // Glyphenläufe gleicher Farbe und Schrift.
  std::shared_ptr<text::Schrift> laufSchrift;
  graphics::Color laufFarbe{};
  int laufSpalte = 0;
  std::size_t anzahl = 0;
  auto haenge = [&](std::uint32_t gid, double x) {
    if (anzahl == glyphIds_.size()) {
      glyphIds_.resize(glyphIds_.size() * 2);
      glyphOrte_.resize(glyphOrte_.size() * 2);
    }
    glyphIds_[anzahl] = gid;
    glyphOrte_[anzahl] = {x, 0};
    ++anzahl;
  };
  for (int i = 0; i < n; ++i) {
    const TerminalZelle& z = zeile.Zellen[std::size_t(i)];
    // Noted before the visibility test: in the dark phase the cell is skipped, yet the row must
    // still count as blinking or the timer would stop and leave the text hidden.
    if (Hat(z.Merkmale, TerminalMerkmal::Blinkend))
      bild.Blinkt = true;
    const bool gezeichnet = z.Zeichen > 0 && !Hat(z.Merkmale, TerminalMerkmal::Verborgen) &&
                            (!Hat(z.Merkmale, TerminalMerkmal::Blinkend) || bild.BlinkSichtbar);
    // Leaves out empty cells and the right halves of wide characters. The run goes on across such
    // gaps, because each glyph carries its own position.
    if (!gezeichnet)
      continue;
    const int stil =
        (Hat(z.Merkmale, TerminalMerkmal::Fett) ? 1 : 0) + (Hat(z.Merkmale, TerminalMerkmal::Kursiv) ? 2 : 0);
    auto [schrift, gid] = Glyphe(char32_t(z.Zeichen), stil);
    const graphics::Color farbe = textfarbe(z);
    if (anzahl > 0 && (schrift != laufSchrift || !Gleich(farbe, laufFarbe))) {
      Lauf(dc, laufSchrift, laufFarbe, laufSpalte, anzahl);
      anzahl = 0;
    }
    if (anzahl == 0) {
      laufSchrift = schrift;
      laufFarbe = farbe;
      laufSpalte = i;
    }
    // Placed by column, not by the glyph's advance, so glyphs from replacement fonts stay on the
    // grid.
    haenge(gid, (i - laufSpalte) * cw);
    // Extra marks join the current run and therefore must come from its font; one that this font
    // cannot draw is left out.
    if (zeile.Zusaetze)
      if (auto it = zeile.Zusaetze->find(i); it != zeile.Zusaetze->end() && laufSchrift)
        for (std::size_t pos = 0; pos < it->second.size();) {
          const char32_t cp = base::LiesCodepunkt(it->second, pos);
          if (!laufSchrift->KannZeichnen(std::uint32_t(cp)))
            continue;
          // Eine Marke ohne Vorschub steht am Ende der Zelle und greift zurück; eine Marke mit
          // Vorschub (so in Monoschriften) beginnt um ihren Vorschub früher, über dem Grundzeichen.
          const fonts::TrueTypeFont& font = *laufSchrift->Font();
          const int gid = std::max(font.GidForCodepoint(std::uint32_t(cp)), 0);
          const double vorschub = schriftgroesse_ / font.UnitsPerEm() * font.AdvanceWidth(gid);
          // With cells of 10, a run from column 4 and the character in column 6, the cell ends at
          // 30. A mark with advance 10 starts at 20, one without advance at 30.
          haenge(std::uint32_t(gid), (i - laufSpalte + 1) * cw - vorschub);
        }
  }
  // The last run has no successor to trigger its drawing. In a row without glyphs anzahl is 0 and
  // nothing is drawn.
  Lauf(dc, laufSchrift, laufFarbe, laufSpalte, anzahl);
  // Linien, auch unter nicht gezeichneten Zeichen.
  for (int i = 0; i < n; ++i) {
    const TerminalZelle& z = zeile.Zellen[std::size_t(i)];
    const bool unter = Hat(z.Merkmale, TerminalMerkmal::Unterstrichen);
    const bool doppelt = Hat(z.Merkmale, TerminalMerkmal::DoppeltUnterstrichen);
    const bool durch = Hat(z.Merkmale, TerminalMerkmal::Durchgestrichen);
    const bool ueber = Hat(z.Merkmale, TerminalMerkmal::Ueberstrichen);
    if (!unter && !doppelt && !durch && !ueber)
      continue;
    auto pinsel = Pinsel(textfarbe(z));
    auto linie = [&](double y) { dc.DrawRectangle(pinsel, nullptr, graphics::Rect{i * cw, y, cw, 1}); };
    // One unit below the baseline but never outside the cell. With baseline 15 and height 18 the
    // lines lie at 16 and 17, the second pulled up from 18.
    const double u = std::min(grundlinie_ + 1, ch - 1);
    if (unter || doppelt)
      linie(u);
    if (doppelt)
      linie(std::min(u + 2, ch - 1));
    if (durch)
      linie(std::nearbyint(0.65 * grundlinie_));
    if (ueber)
      linie(0);
  }
  // Pairs with the PushTransform above; a return added in between would have to pop as well.
  if (transformiert)
    dc.Pop();
}

void TerminalView::ZeichneCursor(TerminalCursorBild& bild, graphics::DrawingContext& dc) {
  const double w = bild.Breite, h = bild.Hoehe;
  auto pinsel = Pinsel(schema_->Cursor);
  Halter halter(puffer_->Sperre());
  switch (puffer_->CursorForm()) {
    case TerminalCursorForm::Unterstrich:
      dc.DrawRectangle(pinsel, nullptr, graphics::Rect{0, h - 2, w, 2});
      return;
    case TerminalCursorForm::Balken:
      dc.DrawRectangle(pinsel, nullptr, graphics::Rect{0, 0, 2, h});
      return;
    case TerminalCursorForm::Block:
      break;
  }
  // Without focus the block becomes an outline; the other two forms look the same either way. The
  // inset of 0.5 keeps the one unit wide stroke inside the cell.
  if (!GetValue(IsFocusedProperty)) {
    dc.DrawRectangle(nullptr, std::make_shared<graphics::Pen>(pinsel, 1.0),
                     graphics::Rect{0.5, 0.5, w - 1, h - 1});
    return;
  }
  // The filled block hides the character in the row below it, so the character is drawn once more
  // on top in the background colour.
  dc.DrawRectangle(pinsel, nullptr, graphics::Rect{0, 0, w, h});
  const auto& bildschirm = puffer_->Bildschirm();
  const int zeile = puffer_->CursorZeile();
  // The buffer may have changed since the last arrange, so row and column are checked against its
  // present size.
  if (zeile < 0 || zeile >= int(bildschirm.size()) || !regulaer_)
    return;
  const TerminalZeile& z = *bildschirm[std::size_t(zeile)];
  const int spalte = std::min(puffer_->CursorSpalte(), puffer_->Spalten() - 1);
  if (spalte < 0 || spalte >= z.Breite())
    return;
  const TerminalZelle& zelle = z.Zellen[std::size_t(spalte)];
  // An empty cell or the right half of a wide character has no glyph of its own; the block alone
  // is the cursor.
  if (zelle.Zeichen <= 0)
    return;
  const int stil = (Hat(zelle.Merkmale, TerminalMerkmal::Fett) ? 1 : 0) +
                   (Hat(zelle.Merkmale, TerminalMerkmal::Kursiv) ? 2 : 0);
  auto [schrift, gid] = Glyphe(char32_t(zelle.Zeichen), stil);
  if (!schrift)
    return;
  const std::uint32_t ids[1] = {gid};
  const graphics::Point orte[1] = {{0, 0}};
  dc.DrawGlyphRun(Pinsel(Grundfarben().second),
                  std::make_shared<graphics::GlyphRun>(schrift, ids, orte, schriftgroesse_, 0, grundlinie_));
}

void TerminalView::ZeichneVorlaeufig(TerminalCursorBild& bild, graphics::DrawingContext& dc) {
  const double w = bild.Breite, h = bild.Hoehe;
  const auto grund = Grundfarben();
  // Hides the row's cells underneath for the width that OrdneZeilen worked out from the same text.
  dc.DrawRectangle(Pinsel(grund.second), nullptr, graphics::Rect{0, 0, w, h});
  bool mehrdeutig = false;
  {
    Halter halter(puffer_->Sperre());
    mehrdeutig = puffer_->BreiteMehrdeutige();
  }
  auto pinsel = Pinsel(grund.first);
  int x = 0;
  for (std::size_t pos = 0; pos < vorlaeufig_.size();) {
    const char32_t cp = base::LiesCodepunkt(vorlaeufig_, pos);
    const int breite = terminal::Zeichenbreite::Von(cp, mehrdeutig);
    // Characters without a cell of their own are not drawn and do not move the position.
    if (breite <= 0)
      continue;
    auto [schrift, gid] = Glyphe(cp, 0);
    if (schrift) {
      const std::uint32_t ids[1] = {gid};
      const graphics::Point orte[1] = {{0, 0}};
      dc.DrawGlyphRun(pinsel, std::make_shared<graphics::GlyphRun>(schrift, ids, orte, schriftgroesse_,
                                                                   x * zellbreite_, grundlinie_));
    }
    // Advances even if no font was found, so what follows keeps its column.
    x += breite;
  }
  // The line under the whole text sets composition text apart from what is in the buffer.
  dc.DrawRectangle(pinsel, nullptr, graphics::Rect{0, std::min(grundlinie_ + 1, h - 1), w, 1});
}

// --- Treffer ---

const TerminalZeile* TerminalView::Zeile(std::int64_t absolut) const {
  const std::int64_t index = absolut - std::int64_t(puffer_->Verworfen());
  if (index < 0 || index >= std::int64_t(puffer_->RueckblickLebend()) + puffer_->Zeilen())
    return nullptr;
  return &puffer_->ZeileGesamt(int(index));
}

TerminalView::Treffer TerminalView::ZelleBei(double x, double y) const {
  Halter halter(puffer_->Sperre());
  Treffer t;
  const int n = puffer_->Zeilen();
  // Points outside the view land on the nearest edge cell. With a cell height of 20, y = 45 is row
  // 2 and a negative y is row 0.
  t.Sichtbar = int(std::clamp(std::floor(y / zellhoehe_), 0.0, double(n - 1)));
  // With 100 discarded, 50 live, an offset of 10 and visible row 2 this is 142, the same count
  // that anker_ uses.
  t.Absolut = std::int64_t(puffer_->Verworfen()) + puffer_->RueckblickLebend() + t.Sichtbar - Versatz();
  const TerminalZeile* z = Zeile(t.Absolut);
  // Rows drawn at double width have cells twice as wide: with cells of 10, x = 45 is column 2
  // there and column 4 elsewhere.
  const double breite = z && z->Groesse >= 1 && z->Groesse <= 3 ? 2 * zellbreite_ : zellbreite_;
  t.Spalte = int(std::clamp(std::floor(x / breite), 0.0, double(puffer_->Spalten() - 1)));
  return t;
}

}  // namespace velmor::ui
