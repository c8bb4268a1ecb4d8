// Die Verweisflächen des Textblocks: Bau nach dem Anordnen, Geometrie aus den Auswahlrechtecken
// des Layouts, Zeiger und Tastatur, Fokusrechteck und die Unterstreichungen der Verweise.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/text/Menuenaht.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

// Found means present, convertible to T and not null. A resource of the wrong type counts as
// missing, so the caller goes on to its next choice instead of failing while drawing.
template <class T>
bool SucheRessource(const FrameworkElement& element, const RessourcenSchluessel<T>& schluessel, T& wert) {
  try {
    return element.TryFindResource(&schluessel, wert) && wert;
  } catch (const UmwandlungsFehler&) {
    return false;
  }
}

// Leaves out the truth test of SucheRessource: 0 is a valid number and would otherwise read as
// missing. The caller checks the range.
bool SucheZahl(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel,
               double& wert) {
  try {
    return element.TryFindResource(&schluessel, wert);
  } catch (const UmwandlungsFehler&) {
    return false;
  }
}

// NaN == NaN is false, so with plain comparison a NaN size would make AktualisiereVerweise rebuild
// on each call.
bool GleichOderNaN(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Wraps a member function as a class handler. The static_cast holds only because Einrichten
// registers these handlers for the type Verweisflaeche itself.
template <class A>
RoutedEventHandler<A> Klassenhandler(void (TextBlock::Verweisflaeche::*methode)(A&)) {
  return RoutedEventHandler<A>(
      [methode](VelmorObject& s, A& e) { (static_cast<TextBlock::Verweisflaeche&>(s).*methode)(e); });
}

}  // namespace

// Einrichten calls KlassenTyp again, so it may run only once t is constructed; re-entering the
// initialisation of a function static is undefined.
const Typ& TextBlock::Verweisflaeche::KlassenTyp() {
  static const Typ t("Verweisflaeche", &FrameworkElement::KlassenTyp(), &Verweisflaeche::Einrichten);
  return t;
}

void TextBlock::Verweisflaeche::Einrichten() {
  const Typ* t = &KlassenTyp();
  // Enter and the focus frame depend on this: both act only on a surface that can hold the focus.
  FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, PointerPressedEvent, Klassenhandler(&Verweisflaeche::Gedrueckt));
  EventManager::RegisterClassHandler(t, PointerMovedEvent, Klassenhandler(&Verweisflaeche::Bewegt));
  EventManager::RegisterClassHandler(t, PointerReleasedEvent, Klassenhandler(&Verweisflaeche::Losgelassen));
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent,
                                     Klassenhandler(&Verweisflaeche::FangVerloren));
  EventManager::RegisterClassHandler(t, KeyDownEvent, Klassenhandler(&Verweisflaeche::TasteRunter));
  EventManager::RegisterClassHandler(t, PointerEnteredEvent, Klassenhandler(&Verweisflaeche::Betreten), true);
  EventManager::RegisterClassHandler(t, PointerExitedEvent, Klassenhandler(&Verweisflaeche::Verlassen), true);
  EventManager::RegisterClassHandler(t, GotFocusEvent, Klassenhandler(&Verweisflaeche::FokusWechsel), true);
  EventManager::RegisterClassHandler(t, LostFocusEvent, Klassenhandler(&Verweisflaeche::FokusWechsel), true);
}

TextBlock::Verweisflaeche::Verweisflaeche() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Verweis);
  daten.SetAktionen(AutomationAktionen::Ausloesen);
  // Automation takes the same way as Enter and a click, so the check in Lebt applies to it too.
  daten.SetAktion([this](AutomationAktionen aktion) {
    if (aktion == AutomationAktionen::Ausloesen)
      Ausloesen();
  });
}

// Aufraeumen leaves verweis_ and block_ set, so the pointers alone prove nothing. The link must
// still have the block as its root, and the surface must still be a visual child of that block.
bool TextBlock::Verweisflaeche::Lebt() const {
  if (!verweis_ || !block_)
    return false;
  const Ref<VelmorObject> wurzel = verweis_->Wurzel();
  const Ref<Visual> elter = VisualParent();
  return wurzel.get() == block_ && elter.get() == block_;
}

void TextBlock::Verweisflaeche::Ausloesen() {
  // Ein Handler kann den Verweis entfernen; die Fläche bleibt bis zum Ende des Auslösens.
  const auto selbst = shared_from_this();
  if (Lebt())
    verweis_->Loese();
}

graphics::Rect TextBlock::Verweisflaeche::Schneide(const graphics::Rect& a,
                                                   const graphics::Rect& b) noexcept {
  const double x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
  const double x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
  // Rectangles that merely touch give an empty one, and so does a NaN difference, because its
  // comparison is false. Example: X 0, width 100 against X 90, width 50 gives 90 to 100, so width
  // 10.
  if (!(x1 - x0 > 0) || !(y1 - y0 > 0))
    return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Needs block_, verweis_, start_ and ende_ to be set. Fills treffer_ (clickable parts), linien_
// (underlines) and grenzen_ (their bounding box), in coordinates of the block rather than of the
// surface.
void TextBlock::Verweisflaeche::Berechne(const text::TextLayout& layout, double breite, double hoehe) {
  treffer_.clear();
  linien_.clear();
  // A working list in the block, shared by its surfaces to reuse the memory; its content lasts
  // only until the next surface computes.
  auto& rechtecke = block_->rechtecke_;
  rechtecke.clear();
  layout.Auswahl(start_, ende_, &rechtecke);
  const double s = TextElement::WirksameGroesse(
      block_, TextBlock::Wert(*block_, verweis_.get(), TextElement::FontSizeProperty));
  const auto zeilen = layout.Zeilen();
  const graphics::Rect rahmen{0, 0, breite, hoehe};
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const graphics::Rect& r : rechtecke) {
    const text::TextZeile* zeile = zeilen.empty() ? nullptr : &zeilen.back();
    for (const auto& z : zeilen)
      if (z.Y + z.Hoehe > r.Y + 0.000001) {
        zeile = &z;
        break;
      }
    const graphics::Rect geschnitten = Schneide(r, rahmen);
    if (geschnitten.Width <= 0)
      continue;
    treffer_.push_back(geschnitten);
    if (zeile) {
      // The underline sits a tenth of the font size below the baseline and is a fourteenth thick,
      // but at least 1: size 28 gives 2.8 and 2, size 10 gives 1 and 1. It is clipped on its own,
      // so it can vanish at the lower edge while the text stays clickable.
      const graphics::Rect linie =
          Schneide({r.X, zeile->Grundlinie + s / 10, r.Width, std::max(1.0, s / 14)}, rahmen);
      if (linie.Width > 0)
        linien_.push_back(linie);
    }
    x0 = std::min(x0, geschnitten.X);
    y0 = std::min(y0, geschnitten.Y);
    x1 = std::max(x1, geschnitten.X + geschnitten.Width);
    y1 = std::max(y1, geschnitten.Y + geschnitten.Height);
  }
  // Without a hit the corners are still infinite and would give an infinite negative width, hence
  // the empty rectangle.
  grenzen_ = treffer_.empty() ? graphics::Rect{} : graphics::Rect{x0, y0, x1 - x0, y1 - y0};
}

// Brings name, tooltip, help text, cursor, enabled state and visibility in line with the link. It
// runs on each rebuild and refresh, so values that can be compared are written only when they
// differ. Berechne must come first, since visibility depends on treffer_.
void TextBlock::Verweisflaeche::Aktualisiere() {
  auto& daten = AutomationDaten();
  const std::u16string& angezeigt = block_->AngezeigterText();
  std::string name;
  // The block's Text stands in only while there is no layout. If a layout exists but displays
  // nothing, the name stays empty.
  if (!angezeigt.empty() || !block_->Layout()) {
    const std::u16string quelle = angezeigt.empty() ? base::Utf8ZuUtf16(block_->Text()) : std::u16string();
    const std::u16string& text = angezeigt.empty() ? quelle : angezeigt;
    const auto n = static_cast<std::int32_t>(text.size());
    // The end may lie far beyond the text, as for a run up to INT32_MAX. With 10 units, start 4
    // and that end, a is 4 and e is 10, so 6 units are taken; e is never below a.
    const std::int32_t a = std::clamp(start_, 0, n), e = std::clamp(ende_, a, n);
    name = base::Utf16ZuUtf8(
        std::u16string_view(text).substr(static_cast<std::size_t>(a), static_cast<std::size_t>(e - a)));
  }
  if (daten.Name() != name)
    daten.SetName(name);

  // Den Hinweis setzt die Bibliothek der Hinweise über die Naht, nur wenn er ein anderer ist.
  const Ref<VelmorObject> hinweis = verweis_->ToolTip();
  // Both hooks may be unset. Without the reading one the present tooltip is unknown, so it is
  // written each time.
  if (const Menuenaht& naht = Menuenaht::Von(); naht.SetzeHinweis) {
    const Ref<VelmorObject> jetzt = naht.LiesHinweis ? naht.LiesHinweis(*this) : nullptr;
    if (jetzt != hinweis || !naht.LiesHinweis)
      naht.SetzeHinweis(*this, hinweis);
  }

  std::string ziel;
  if (const UriRef uri = verweis_->NavigateUri(); uri && uri->IstAbsolut())
    ziel = Hyperlink::Zieladresse(*uri);
  // A tooltip "T" and a target "Z" give "T (Z)"; if one of them is empty, the other stands alone.
  std::string hilfe = ziel;
  if (hinweis) {
    const std::string t = hinweis->ToString();
    if (!t.empty())
      hilfe = ziel.empty() ? t : t + " (" + ziel + ")";
  }
  if (daten.HelpText() != hilfe)
    daten.SetHelpText(hilfe);

  const CursorRef hand = verweis_->Wirksam() ? Cursors::Von(CursorArt::Hand) : CursorRef();
  if (Cursor() != hand)
    SetCursor(hand);
  AktualisiereIsEnabled();
  // A link clipped away entirely keeps its surface, but collapsed; Ordne then skips it.
  const ui::Visibility sicht = treffer_.empty() ? ui::Visibility::Collapsed : ui::Visibility::Visible;
  if (Visibility() != sicht)
    SetVisibility(sicht);
}

void TextBlock::Verweisflaeche::Ordne() {
  if (treffer_.empty())
    return;
  Measure(grenzen_.Width, grenzen_.Height);
  Arrange(grenzen_.X, grenzen_.Y, grenzen_.Width, grenzen_.Height);
}

// Takes back hover, press and capture before the surface leaves the block; otherwise the link
// would go on being drawn as pressed or hovered.
void TextBlock::Verweisflaeche::Aufraeumen() {
  bool neu = false;
  if (verweis_) {
    neu = verweis_->SetzeUeber(false);
    // The call stands before "|| neu" so that short-circuiting cannot skip it.
    neu = verweis_->SetzeGedrueckt(false) || neu;
  }
  if (gefangen_) {
    // Cleared before the release, so that a capture-lost event arising from it finds nothing left
    // to do in FangVerloren.
    gefangen_ = false;
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
      v->GibFrei(this, std::exchange(zeigerId_, 0));
  }
  if (neu && block_)
    block_->InvalidateVisual();
}

// Tests the parts, not the bounding box: a link wrapped over two lines does not react in the gaps
// beside its text. Right and lower edges are excluded, so a point on a shared edge belongs to one
// part only.
bool TextBlock::Verweisflaeche::Enthaelt(double x, double y) const {
  for (const graphics::Rect& r : treffer_)
    if (x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height)
      return true;
  return false;
}

// The point arrives relative to the surface, while treffer_ is relative to the block: with the
// surface at (30, 20), the point (5, 3) is tested as (35, 23).
bool TextBlock::Verweisflaeche::HitTestCore(double x, double y) {
  const graphics::Rect lage = Endlage();
  return Enthaelt(x + lage.X, y + lage.Y);
}

bool TextBlock::Verweisflaeche::Trifft(const PointerEventArgs& e) const {
  if (!block_)
    return false;
  const graphics::Point p = e.PositionIn(block_);
  return Enthaelt(p.X, p.Y);
}

// The link decides; a surface without one counts as enabled.
bool TextBlock::Verweisflaeche::IsEnabledCore() const {
  return !verweis_ || verweis_->Wirksam();
}

// Ignores the offered size, because the layout has already fixed the extent; Berechne must
// therefore run before Ordne.
graphics::Size TextBlock::Verweisflaeche::MeasureOverride(double, double) {
  return {grenzen_.Width, grenzen_.Height};
}

void TextBlock::Verweisflaeche::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || gefangen_)
    return;
  // Set before the capture is tried, so the press counts as handled even if that fails. The
  // pressed state begins only with a successful capture.
  e.Handled = true;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v || !v->Fange(this, e.ZeigerId))
    return;
  gefangen_ = true;
  zeigerId_ = e.ZeigerId;
  // A surface that already has the focus need not get another focus event from the press, so the
  // keyboard frame is removed here.
  if (fokusGezeigt_) {
    fokusGezeigt_ = false;
    InvalidateVisual();
  }
  if (verweis_ && verweis_->SetzeGedrueckt(true))
    block_->InvalidateVisual();
}

// While captured, the pressed state follows the pointer: dragging off the link lifts it, returning
// restores it. Other pointers are ignored.
void TextBlock::Verweisflaeche::Bewegt(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  if (verweis_ && verweis_->SetzeGedrueckt(Trifft(e)))
    block_->InvalidateVisual();
  e.Handled = true;
}

void TextBlock::Verweisflaeche::Losgelassen(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  // Must be read before the pressed state is reset below. It demands both a pressed link and a
  // pointer still over it, so releasing outside triggers nothing.
  const bool drin = verweis_ && verweis_->Gedrueckt() && Trifft(e);
  gefangen_ = false;
  const std::uint32_t id = std::exchange(zeigerId_, 0);
  if (verweis_ && verweis_->SetzeGedrueckt(false))
    block_->InvalidateVisual();
  // Releasing the capture may run foreign code that drops the surface; this reference keeps it
  // alive until Ausloesen has returned.
  const auto selbst = shared_from_this();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
  if (drin)
    Ausloesen();
}

// The capture is already gone, so only the state is reset: nothing is released and the link is not
// triggered. After an ordinary release, gefangen_ is false and this returns at once.
void TextBlock::Verweisflaeche::FangVerloren(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  gefangen_ = false;
  zeigerId_ = 0;
  if (verweis_ && verweis_->SetzeGedrueckt(false))
    block_->InvalidateVisual();
}

// Hover is stored in the link, not in the surface, so separate pieces of one link change their
// look together.
void TextBlock::Verweisflaeche::Betreten(PointerEventArgs&) {
  if (verweis_ && verweis_->SetzeUeber(true) && block_)
    block_->InvalidateVisual();
}

void TextBlock::Verweisflaeche::Verlassen(PointerEventArgs&) {
  if (verweis_ && verweis_->SetzeUeber(false) && block_)
    block_->InvalidateVisual();
}

// Only plain Enter on the surface itself counts; with a modifier the key stays unhandled.
void TextBlock::Verweisflaeche::TasteRunter(KeyEventArgs& e) {
  if (e.Handled || e.Source.get() != this || e.Key != Key::Enter || e.Modifikatoren != ModifierKeys::None)
    return;
  e.Handled = true;
  Ausloesen();
}

// Serves both gaining and losing the focus: it asks for the present state instead of trusting the
// event, and shows the frame only for keyboard focus.
void TextBlock::Verweisflaeche::FokusWechsel(RoutedEventArgs& e) {
  if (e.Source.get() != this)
    return;
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  const bool zeigen = v && v->Fokus() == this && v->TastaturFokus();
  if (std::exchange(fokusGezeigt_, zeigen) != zeigen)
    InvalidateVisual();
}

void TextBlock::Verweisflaeche::OnRender(graphics::DrawingContext& kontext) {
  if (!fokusGezeigt_ || !block_)
    return;
  PinselRef farbe;
  if (!SucheRessource(*this, Klar::Farben::FokusAussen, farbe))
    farbe = TextElement::WirksamerVordergrund(block_);
  // A missing, non-finite or too small thickness becomes 1, and anything above 2 becomes 2: 0.5
  // gives 1, 3 gives 2.
  double t = 1;
  if (!SucheZahl(*this, ThemeMasse::FokusDicke, t) || !std::isfinite(t) || t < 1)
    t = 1;
  t = std::min(t, 2.0);
  // The parts are in block coordinates, but drawing is relative to the surface, so its position is
  // subtracted. Each part gets its own frame.
  const graphics::Rect lage = Endlage();
  for (const graphics::Rect& b : treffer_)
    for (const graphics::Rect& balken : Fokusrahmen({b.X - lage.X, b.Y - lage.Y, b.Width, b.Height}, t))
      kontext.DrawRectangle(farbe, nullptr, balken);
}

// Four bars that do not overlap, so a translucent brush does not darken the corners. For 10 by 8
// and t = 2 the side bars start at 2 and are 4 high. If a side is at most 2 * t, the thickness
// drops to 1 so the bars do not fill the part.
std::array<graphics::Rect, 4> TextBlock::Verweisflaeche::Fokusrahmen(const graphics::Rect& r,
                                                                     double t) noexcept {
  const double d = r.Width <= 2 * t || r.Height <= 2 * t ? 1 : t;
  const double innen = std::max(0.0, r.Height - 2 * d);
  return {graphics::Rect{r.X, r.Y, r.Width, d}, graphics::Rect{r.X, r.Y + r.Height - d, r.Width, d},
          graphics::Rect{r.X, r.Y + d, d, innen}, graphics::Rect{r.X + r.Width - d, r.Y + d, d, innen}};
}

// Der Block.

Hyperlink* TextBlock::NaechsterLink(const Inline* inline_) {
  const Inline* i = inline_;
  // The climb begins with the inline itself, so the innermost link wins, and ends at the first
  // parent that is no inline. kMaxKette bounds it; beyond that the text counts as unlinked.
  for (std::int32_t n = 0; i && n < kMaxKette; ++n) {
    if (i->TypVon().IstEin(Hyperlink::KlassenTyp()))
      return const_cast<Hyperlink*>(static_cast<const Hyperlink*>(i));
    const VelmorObject* elter = i->ElternRoh();
    i = elter && elter->TypVon().IstEin(Inline::KlassenTyp()) ? static_cast<const Inline*>(elter) : nullptr;
  }
  return nullptr;
}

void TextBlock::AktualisiereVerweise(double breite, double hoehe) {
  if (inlineModus_ && layout_) {
    // The same layout object and size mean the surfaces still fit. The weak reference keeps no old
    // layout alive, and once expired it cannot match a new one at the same address.
    if (verweisLayout_.lock() == layout_ && GleichOderNaN(verweisBreite_, breite) &&
        GleichOderNaN(verweisHoehe_, hoehe))
      return;
    verweisLayout_ = layout_;
    verweisBreite_ = breite;
    verweisHoehe_ = hoehe;
    BaueVerweise(layout_, breite, hoehe);
    return;
  }
  verweisLayout_.reset();
  verweisBreite_ = verweisHoehe_ = NAN;
  // The new number makes every existing surface outdated, so FokusWeiter moves the focus off them
  // before they are removed.
  ++verweisGeneration_;
  FokusWeiter(verweisGeneration_);
  while (!flaechen_.empty())
    EntferneVerweis(flaechen_.size() - 1);
}

// Collects the runs into one piece per stretch of a link, prepares a surface for each in bereit_,
// moves the focus off outdated surfaces, removes these, then brings flaechen_ and the visual
// children into the order of bereit_. Reusing surfaces preserves their focus and capture across a
// new layout.
void TextBlock::BaueVerweise(const std::shared_ptr<text::TextLayout>& layout, double breite, double hoehe) {
  ++verweisbauten_;
  // Stamped on each surface used in this build; an older number means still free or, at the end,
  // outdated.
  const std::int64_t generation = ++verweisGeneration_;
  bereit_.clear();
  bool ueberlauf = false;

  // Eine Fläche für das Stück: die an derselben Stelle, sonst eine andere desselben Verweises, die
  // in diesem Bau noch frei ist, sonst eine neue.
  const auto bereite = [&](Hyperlink* verweis, std::int32_t start, std::int32_t ende) {
    Ref<Verweisflaeche> flaeche;
    const std::size_t stelle = bereit_.size();
    if (stelle < flaechen_.size() && flaechen_[stelle]->verweis_.get() == verweis &&
        flaechen_[stelle]->generation_ != generation)
      flaeche = flaechen_[stelle];
    if (!flaeche)
      for (const auto& f : flaechen_)
        if (f->verweis_.get() == verweis && f->generation_ != generation) {
          flaeche = f;
          break;
        }
    if (!flaeche)
      flaeche = Neu<Verweisflaeche>();
    flaeche->generation_ = generation;
    flaeche->block_ = this;
    if (flaeche->verweis_.get() != verweis)
      flaeche->verweis_ = std::static_pointer_cast<Hyperlink>(verweis->shared_from_this());
    flaeche->start_ = start;
    flaeche->ende_ = ende;
    // Order matters: Berechne reads the fields set above, and Aktualisiere reads the parts it
    // computes.
    flaeche->Berechne(*layout, breite, hoehe);
    flaeche->Aktualisiere();
    bereit_.push_back(std::move(flaeche));
  };

  Hyperlink* aktuell = nullptr;
  std::int32_t start = 0, ende = 0;
  // Ends the current piece. Plain text and empty pieces get no surface, and pieces beyond
  // kMaxVerweise only set the flag for the message below.
  const auto schliesse = [&] {
    if (!aktuell || ende <= start)
      return;
    if (bereit_.size() >= kMaxVerweise)
      ueberlauf = true;
    else
      bereite(aktuell, start, ende);
  };
  for (const Laufeintrag& lauf : laeufe_) {
    Hyperlink* verweis = NaechsterLink(lauf.Quelle.get());
    // In 64 Bit: ein Lauf bis ans Ende des Texts läuft in 32 Bit über.
    const std::int64_t laufende = static_cast<std::int64_t>(lauf.Start) + lauf.Laenge;
    // Adjoining runs of one link, such as [0, 5) and [5, 9) in different styles, become one
    // surface [0, 9). A gap or another link starts a new piece.
    if (verweis && verweis == aktuell && lauf.Start == ende) {
      ende = static_cast<std::int32_t>(std::min<std::int64_t>(laufende, INT32_MAX));
      continue;
    }
    schliesse();
    aktuell = verweis;
    start = lauf.Start;
    ende = static_cast<std::int32_t>(std::min<std::int64_t>(laufende, INT32_MAX));
  }
  // The loop closes a piece only when the next one begins, so the last is closed here.
  schliesse();

  FokusWeiter(generation);
  // Backwards, because each removal moves up the entries behind it, which have been checked by
  // then.
  for (std::size_t i = flaechen_.size(); i-- > 0;)
    if (flaechen_[i]->generation_ != generation)
      EntferneVerweis(i);

  // Keeps list index and visual child index equal. From [A, B] to [B, A]: B is taken out and
  // inserted at 0, after which A already fits.
  for (std::size_t i = 0; i < bereit_.size(); ++i) {
    if (i < flaechen_.size() && flaechen_[i] == bereit_[i])
      continue;
    const auto alt = std::find(flaechen_.begin(), flaechen_.end(), bereit_[i]);
    if (alt != flaechen_.end()) {
      flaechen_.erase(alt);
      RemoveVisualChild(bereit_[i]);
    }
    flaechen_.insert(flaechen_.begin() + static_cast<std::ptrdiff_t>(i), bereit_[i]);
    InsertVisualChild(static_cast<std::int32_t>(i), bereit_[i]);
  }
  bereit_.clear();
  for (const auto& f : flaechen_)
    f->Ordne();

  if (ueberlauf && !verweisUeberlaufGemeldet_) {
    // Set before reporting, so repeated layouts of the same block do not report again.
    verweisUeberlaufGemeldet_ = true;
    Anwendung::Melde(std::make_exception_ptr(
        base::UngueltigeOperationFehler("Der TextBlock hat mehr als " + std::to_string(kMaxVerweise) +
                                        " Links; die weiteren sind Text ohne Verweisfläche.")));
  }
}

void TextBlock::EntferneVerweis(std::size_t index) {
  if (index >= flaechen_.size())
    return;
  // This reference keeps the surface alive after it is erased from the list, through clean-up and
  // removal from the tree.
  const Ref<Verweisflaeche> flaeche = flaechen_[index];
  flaechen_.erase(flaechen_.begin() + static_cast<std::ptrdiff_t>(index));
  flaeche->Aufraeumen();
  if (flaeche->VisualParent().get() == this)
    RemoveVisualChild(flaeche);
}

void TextBlock::FokusWeiter(std::int64_t generation) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return;
  // Moves on while the focus rests on an outdated surface of this block. The next stop may be
  // outdated too, hence one pass per surface and one more; a failed or fruitless move ends it.
  for (std::size_t n = 0; n <= flaechen_.size(); ++n) {
    UIElement* fokus = v->Fokus();
    if (!fokus || !fokus->TypVon().IstEin(Verweisflaeche::KlassenTyp()))
      return;
    const auto* flaeche = static_cast<const Verweisflaeche*>(fokus);
    if (flaeche->block_ != this || flaeche->generation_ == generation)
      return;
    if (!v->BewegeFokus(false, true) || v->Fokus() == fokus)
      return;
  }
}

// A local foreground beats everything. Otherwise pressed comes before visited, visited before
// hover; within a state the link's own brush precedes the theme, and the effective foreground
// comes last.
PinselRef TextBlock::Linkfarbe(const Hyperlink& verweis) {
  PinselRef pinsel;
  if (verweis.TryReadLocalValue(TextElement::ForegroundProperty, pinsel) && pinsel)
    return pinsel;
  if (verweis.Wirksam() && IsEnabled()) {
    if (verweis.Gedrueckt()) {
      if (verweis.AktivPinsel)
        return verweis.AktivPinsel;
      if (verweis.NormalPinsel)
        return verweis.NormalPinsel;
      if (SucheRessource(*this, ThemeFarben::VerweisGedrueckt, pinsel))
        return pinsel;
    } else if (verweis.Besucht) {
      // NormalPinsel is not consulted here, unlike for pressed and hover, so a visited link
      // without BesuchtPinsel takes the theme colour.
      if (verweis.BesuchtPinsel)
        return verweis.BesuchtPinsel;
      if (SucheRessource(*this, ThemeFarben::VerweisBesucht, pinsel))
        return pinsel;
    } else if (verweis.Ueber()) {
      // A link with its own NormalPinsel therefore keeps that colour under the pointer; the
      // theme's hover colour serves only links without one.
      if (verweis.NormalPinsel)
        return verweis.NormalPinsel;
      if (SucheRessource(*this, ThemeFarben::VerweisUeber, pinsel))
        return pinsel;
    } else {
      if (verweis.NormalPinsel)
        return verweis.NormalPinsel;
      if (SucheRessource(*this, ThemeFarben::Verweis, pinsel))
        return pinsel;
    }
    return TextElement::WirksamerVordergrund(this);
  }
  if (verweis.AusPinsel)
    return verweis.AusPinsel;
  if (SucheRessource(*this, Klar::Farben::TextAus, pinsel))
    return pinsel;
  return TextElement::WirksamerVordergrund(this);
}

// On false pinsel stays untouched, so the caller can keep its own colour for inlines that are not
// links.
bool TextBlock::Verweisfarbe(const Inline& inline_, PinselRef& pinsel) {
  if (!inline_.TypVon().IstEin(Hyperlink::KlassenTyp()))
    return false;
  pinsel = Linkfarbe(static_cast<const Hyperlink&>(inline_));
  return true;
}

// No early exit: one link can own several surfaces when its text is interrupted.
void TextBlock::VerweisflaechenAuffrischen(const Inline& verweis) {
  for (const auto& f : flaechen_)
    if (f->verweis_.get() == &verweis)
      f->Aktualisiere();
}

// Draws from the block, so linien_ needs no offset. Unless VerhaltenGesetzt is true, the line is
// drawn; with HoverUnderline it appears only while the pointer is over the link.
void TextBlock::ZeichneUnterstreichungen(graphics::DrawingContext& kontext) {
  for (const auto& f : flaechen_) {
    if (f->linien_.empty() || !f->verweis_)
      continue;
    const Hyperlink& v = *f->verweis_;
    if (v.VerhaltenGesetzt && (v.Verhalten == LinkBehavior::NeverUnderline ||
                               (v.Verhalten == LinkBehavior::HoverUnderline && !v.Ueber())))
      continue;
    const PinselRef farbe = Linkfarbe(v);
    for (const graphics::Rect& r : f->linien_)
      kontext.DrawRectangle(farbe, nullptr, r);
  }
}

}  // namespace velmor::ui
