/*
 * Adds a selection to a text block, with mouse, keyboard, context menu and clipboard. The
 * selection is a pair of UTF-16 indices held in two properties: the start is the anchor, the end
 * the moving side, and the end may lie before the start. Pointer, key and menu handlers change it
 * through Waehle, which sets both ends and merges their change notices into one event. The
 * coercers pull the indices onto grapheme boundaries of the text kept in inhalt_, which Frisch and
 * Auffrischen bring up to date. OnRender paints the selection from rectangles cached per layout
 * and range.
 */
#include "ui/controls/text/SelectableTextBlock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "base/Utf.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Flaggen.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

namespace {

SelectableTextBlock& Block(VelmorObject& o) {
  return static_cast<SelectableTextBlock&>(o);
}

// The cast in Block holds because these handlers are registered for this class's type.
template <class A, class M>
RoutedEventHandler<A> Klassenhandler(M methode) {
  return RoutedEventHandler<A>([methode](VelmorObject& s, A& e) { methode(Block(s), e); });
}

// A resource of the wrong type counts as not found, as does a null brush, so painting goes on with
// its fallback instead of failing.
bool SucheFarbe(const FrameworkElement& element, const RessourcenSchluessel<PinselRef>& schluessel,
                PinselRef& wert) {
  try {
    return element.TryFindResource(&schluessel, wert) && wert;
  } catch (const UmwandlungsFehler&) {
    wert = nullptr;
    return false;
  }
}

// Dieselbe Auswahlfläche wie die der Eingabefelder ohne Thema.
const PinselRef& EingebauteAuswahl() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 0x00, 0x78, 0xD4));
  return p;
}

// Ob i eine Graphemgrenze ist (Anfang und Ende des Texts immer), und die an oder vor und an oder
// nach i.
bool IstGrenze(std::u16string_view t, int i) {
  // Steps back one boundary and forward again; only a boundary is hit exactly. For "e" followed by
  // U+0301 and "x", index 1 goes back to 0 and forward to 2, so it is none.
  return i <= 0 || static_cast<std::size_t>(i) >= t.size() ||
         Wortgrenzen::NaechsteGrenze(t, Wortgrenzen::VorigeGrenze(t, i)) == i;
}
int GrenzeVor(std::u16string_view t, int i) {
  return IstGrenze(t, i) ? i : Wortgrenzen::VorigeGrenze(t, i);
}
int GrenzeNach(std::u16string_view t, int i) {
  return IstGrenze(t, i) ? i : Wortgrenzen::NaechsteGrenze(t, i);
}

// Indices are 32-bit signed, so a longer text is addressable only up to INT32_MAX.
int Einheiten(const std::u16string& t) {
  return static_cast<int>(std::min<std::size_t>(t.size(), INT32_MAX));
}

}  // namespace

const Typ& SelectableTextBlock::KlassenTyp() {
  static const Typ t("SelectableTextBlock", &TextBlock::KlassenTyp(), &SelectableTextBlock::Einrichten);
  return t;
}

SelectableTextBlock::Peerbauer& SelectableTextBlock::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The start rounds down and the end rounds up, so a forward selection takes in whole graphemes.
// With "e" plus U+0301, index 1 becomes 0 as a start and 2 as an end.
std::int32_t SelectableTextBlock::ZwingeAnfang(VelmorObject& o, const std::int32_t& w) {
  const std::u16string& t = Block(o).Frisch();
  return GrenzeVor(t, std::clamp(w, 0, Einheiten(t)));
}

std::int32_t SelectableTextBlock::ZwingeEnde(VelmorObject& o, const std::int32_t& w) {
  const std::u16string& t = Block(o).Frisch();
  return GrenzeNach(t, std::clamp(w, 0, Einheiten(t)));
}

void SelectableTextBlock::Einrichten() {
  const Typ* t = &KlassenTyp();
  using B = SelectableTextBlock;
  const auto geaendert = [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
    Block(o).AuswahlGeaendert();
  };
  // The ends are coerced against the text but not against each other. Code that needs a range must
  // therefore order them with min and max.
  SelectionStartProperty = VelmorProperty<>::Register<B, std::int32_t>(
      "SelectionStart", PropertyMetadata<std::int32_t>{.Changed = geaendert, .Coerce = &B::ZwingeAnfang});
  SelectionEndProperty = VelmorProperty<>::Register<B, std::int32_t>(
      "SelectionEnd", PropertyMetadata<std::int32_t>{.Changed = geaendert, .Coerce = &B::ZwingeEnde});
  const auto neuZeichnen = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
    Block(o).InvalidateVisual();
  };
  SelectionBrushProperty = VelmorProperty<>::Register<B, PinselRef>(
      "SelectionBrush", PropertyMetadata<PinselRef>{.Changed = neuZeichnen});
  SelectionForegroundBrushProperty = VelmorProperty<>::Register<B, PinselRef>(
      "SelectionForegroundBrush", PropertyMetadata<PinselRef>{.Changed = neuZeichnen});
  CopyingToClipboardEvent =
      EventManager::Register<RoutedEventArgs>("CopyingToClipboard", RoutingStrategy::Bubble, t);

  EventManager::RegisterClassHandler(
      t, PointerPressedEvent,
      Klassenhandler<PointerEventArgs>([](B& b, PointerEventArgs& e) { b.Gedrueckt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerMovedEvent, Klassenhandler<PointerEventArgs>([](B& b, PointerEventArgs& e) { b.Bewegt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent,
      Klassenhandler<PointerEventArgs>([](B& b, PointerEventArgs& e) { b.Losgelassen(e); }));
  EventManager::RegisterClassHandler(
      t, PointerCaptureLostEvent,
      Klassenhandler<PointerEventArgs>([](B& b, PointerEventArgs& e) { b.FangVerloren(e); }));
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     Klassenhandler<KeyEventArgs>([](B& b, KeyEventArgs& e) { b.Taste(e); }));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent,
      Klassenhandler<RoutedEventArgs>([](B& b, RoutedEventArgs& e) { b.FokusVerloren(e); }));
  // Mit dem Fokus wechselt die Farbe der Auswahl.
  EventManager::RegisterClassHandler(t, GotFocusEvent,
                                     Klassenhandler<RoutedEventArgs>([](B& b, RoutedEventArgs& e) {
                                       // Focus gained by another element whose event passes
                                       // through here changes nothing about this block's selection
                                       // colour.
                                       if (e.Source.get() == &b && b.CanCopy())
                                         b.InvalidateVisual();
                                     }));
}

SelectableTextBlock::SelectableTextBlock() {
  SetValue(FocusableProperty, true);
  SetCursor(Cursors::Von(CursorArt::IBeam));
}

// The menu is built here and not in the constructor, because shared_from_this works only once a
// shared pointer owns the object.
void SelectableTextBlock::NachDemBau() {
  TextBlock::NachDemBau();
  const Menuenaht::Menuebauer& bauer = Menuenaht::Von().NeuesMenue;
  if (!bauer)
    return;
  menue_ = bauer();
  if (!menue_)
    return;
  const Schwach<SelectableTextBlock> selbst =
      std::static_pointer_cast<SelectableTextBlock>(shared_from_this());
  kopieren_ = menue_->NeuerEintrag([selbst] {
    if (const Ref<SelectableTextBlock> b = selbst.lock())
      b->Copy();
  });
  allesAuswaehlen_ = menue_->NeuerEintrag([selbst] {
    if (const Ref<SelectableTextBlock> b = selbst.lock())
      b->SelectAll();
  });
  menue_->BeiOffen([selbst] {
    if (const Ref<SelectableTextBlock> b = selbst.lock())
      b->MenueOffen();
  });
  // Labels are in place before the menu is attached and can open.
  BeschrifteMenue();
  menue_->HaengeAn(*this);
}

Ref<AutomationPeer> SelectableTextBlock::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

// ---- Auswahl ----------------------------------------------------------------------------------

void SelectableTextBlock::Waehle(std::int32_t start, std::int32_t ende) {
  PruefeZugriff();
  // Calls can nest, for instance from a change handler, so the outer state is saved. While
  // sammelt_ is set, AuswahlGeaendert just notes the change. Going from 0..0 to 2..5 changes both
  // properties but raises one event, and setting the same range again raises none.
  const bool warSammeln = sammelt_, warAusstehend = ausstehend_;
  sammelt_ = true;
  ausstehend_ = false;
  bool neu = false;
  try {
    SetValue(SelectionStartProperty, start);
    SetValue(SelectionEndProperty, ende);
  } catch (...) {
    // On failure the flags go back before the exception travels on; a change already made stays
    // noted for an enclosing call.
    sammelt_ = warSammeln;
    ausstehend_ = warAusstehend || ausstehend_;
    throw;
  }
  neu = ausstehend_;
  // Collecting ends before Melde runs, so a handler that selects again opens its own batch and
  // gets its own event. A nested call raises nothing itself and leaves the notice to the outer
  // one.
  sammelt_ = warSammeln;
  ausstehend_ = warAusstehend || neu;
  if (neu && !warSammeln)
    Melde();
}

void SelectableTextBlock::Select(std::int32_t start, std::int32_t laenge) {
  // Summed in 64 bits: start 2147483000 with length 1000 would overflow 32 bits, but is capped at
  // INT32_MAX and then coerced to the text's end. A negative length counts as 0. Start -3 with
  // length 5 gives the end 2, and the start is coerced to 0.
  const std::int64_t ende = static_cast<std::int64_t>(start) + std::max(laenge, 0);
  Waehle(start, static_cast<std::int32_t>(std::min<std::int64_t>(ende, INT32_MAX)));
}

void SelectableTextBlock::ClearSelection() {
  // Collapses onto the moving end, so a later extension with Shift starts from where the caret
  // stood.
  const std::int32_t ende = SelectionEnd();
  Waehle(ende, ende);
}

void SelectableTextBlock::SelectAll() {
  Waehle(0, Einheiten(Frisch()));
}

std::u16string SelectableTextBlock::GewaehlterText() const {
  const std::u16string& t = Frisch();
  const int n = Einheiten(t);
  // Handles a backward selection: start 7 and end 3 yield the four units from 3 to 6. Clamping
  // keeps substr inside the text, which it would otherwise answer with an exception.
  const int a = std::clamp(std::min(SelectionStart(), SelectionEnd()), 0, n);
  const int e = std::clamp(std::max(SelectionStart(), SelectionEnd()), 0, n);
  return t.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(e - a));
}

void SelectableTextBlock::AuswahlGeaendert() {
  InvalidateVisual();
  if (sammelt_)
    ausstehend_ = true;
  else
    Melde();
}

void SelectableTextBlock::Melde() {
  // Handlers may change the selection and so come back here; the depth limit stops two handlers
  // that keep correcting each other. The change itself stays, only its event is dropped.
  if (meldetiefe_ >= kMaxMeldetiefe || !auswahlGeaendert_.HatAbonnenten())
    return;
  // Counts down in the destructor, so a throwing handler cannot leave the depth raised.
  struct Tiefe {
    std::int32_t& t;
    explicit Tiefe(std::int32_t& tiefe) : t(tiefe) { ++t; }
    ~Tiefe() { --t; }
  } tiefe(meldetiefe_);
  EventArgs args;
  auswahlGeaendert_.Loese(*this, args);
}

void SelectableTextBlock::InhaltGeaendert() {
  // Ohne Auswahl (beide Enden 0) ändert neuer Text nichts an ihr: der Text wird erst gesammelt, wenn
  // ihn jemand braucht. So kostet ein Block, der Inline um Inline wächst, nicht jedes Mal alle.
  if (SelectionStart() == 0 && SelectionEnd() == 0) {
    veraltet_ = true;
    return;
  }
  // The new text must be in place before Waehle, because the coercers read it through Frisch.
  // Setting the old ends again measures them against it: 2..8 over a text now five units long
  // becomes 2..5.
  veraltet_ = false;
  inhalt_ = base::Utf8ZuUtf16(Inhalt());
  Waehle(SelectionStart(), SelectionEnd());
}

// Collects the text on demand, which is why a const method writes here. The reference points into
// inhalt_, so its contents change with the next refresh; take a copy to keep them.
const std::u16string& SelectableTextBlock::Frisch() const {
  if (veraltet_) {
    veraltet_ = false;
    inhalt_ = base::Utf8ZuUtf16(const_cast<SelectableTextBlock*>(this)->Inhalt());
  }
  return inhalt_;
}

void SelectableTextBlock::Auffrischen() {
  // Nach dem Setzen ist der angezeigte Text der Inhalt; nur ohne Layout wird er neu gesammelt.
  const bool war = veraltet_;
  veraltet_ = false;
  if (Layout()) {
    // Unchanged text skips Waehle, so an ordinary layout pass does not touch the selection. After
    // a stale mark the old copy proves nothing, hence the test of war first.
    if (!war && AngezeigterText() == inhalt_)
      return;
    inhalt_ = AngezeigterText();
  } else {
    std::u16string neu = base::Utf8ZuUtf16(Inhalt());
    if (!war && neu == inhalt_)
      return;
    inhalt_ = std::move(neu);
  }
  Waehle(SelectionStart(), SelectionEnd());
}

graphics::Size SelectableTextBlock::MeasureOverride(double breite, double hoehe) {
  const graphics::Size s = TextBlock::MeasureOverride(breite, hoehe);
  // Runs after the base call, so it reads the layout which that call leaves behind.
  Auffrischen();
  return s;
}

graphics::Size SelectableTextBlock::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size s = TextBlock::ArrangeOverride(breite, hoehe);
  Auffrischen();
  return s;
}

// ---- Kopieren ---------------------------------------------------------------------------------

bool SelectableTextBlock::Copy() {
  PruefeZugriff();
  if (!CanCopy())
    return false;
  // Raised before the clipboard is looked up: a handler that sets Handled takes over or forbids
  // the copy, and Copy returns false.
  RoutedEventArgs vorher(CopyingToClipboardEvent);
  RaiseEvent(&vorher);
  if (vorher.Handled)
    return false;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  IHostAblage* ablage = v ? v->Zwischenablage.get() : nullptr;
  if (!ablage)
    return false;
  // Read after the event, so a selection changed by a handler is the one copied.
  const std::u16string text = GewaehlterText();
  try {
    return ablage->SchreibeText(text);
  } catch (...) {
    // If the application accepts the exception, a failed write is merely a false result; otherwise
    // it goes on to the caller.
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
}

// ---- Zeiger -----------------------------------------------------------------------------------

std::int32_t SelectableTextBlock::IndexBei(double x, double y) const {
  const auto& layout = Layout();
  // Without a layout or with NaN or infinite coordinates there is no position to look up, so the
  // start of the text stands in.
  if (!layout || !std::isfinite(x) || !std::isfinite(y))
    return 0;
  return layout->IndexBei(x, y);
}

std::pair<int, int> SelectableTextBlock::WortBei(std::int32_t index) const {
  return Wortgrenzen::WortBei(Frisch(), index);
}

void SelectableTextBlock::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  if (e.ZeigerArt != ZeigerArt::Maus) {
    // Ein Finger oder Stift wählt nicht; er merkt sich den Ort für ein Kontextmenü durch Halten.
    fingerDruck_ = true;
    fingerOrt_ = e.PositionIn(this);
    // Handled stays unset here, and neither focus nor capture is taken, so the touch remains
    // available to others.
    if (CanCopy())
      ClearSelection();
    return;
  }
  e.Handled = true;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->Fokussiere(this);
  klickzahl_ = klicks_.Druck(e.Zeit, e.Position);
  const graphics::Point p = e.PositionIn(this);
  const std::int32_t i = IndexBei(p.X, p.Y);
  // Set on each mouse press, so the word mode of an earlier double click ends with the next single
  // one.
  wortModus_ = klickzahl_ == 2;
  if (klickzahl_ == 3) {
    SelectAll();
    // A third click takes no capture, so a movement after it does not shrink the full selection.
    return;
  }
  if (klickzahl_ == 2) {
    const auto wort = WortBei(i);
    wortAnfang_ = wort.first;
    wortEnde_ = wort.second;
    Waehle(wortAnfang_, wortEnde_);
  } else {
    // With Shift the anchor stays: from 4..9 a click at 2 gives 4..2. Without it both ends land on
    // the click.
    Waehle(Hat(e.Modifikatoren, ModifierKeys::Shift) ? SelectionStart() : i, i);
  }
  // Looked up anew, since focus and selection changes may have run handlers in between. The drag
  // state is set only if the capture succeeds; otherwise Bewegt would wait for a pointer it does
  // not own.
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (v && v->Fange(this, e.ZeigerId)) {
    gefangen_ = true;
    zeigerId_ = e.ZeigerId;
  }
}

void SelectableTextBlock::Bewegt(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  e.Handled = true;
  const graphics::Point p = e.PositionIn(this);
  const std::int32_t i = IndexBei(p.X, p.Y);
  if (!wortModus_) {
    Waehle(SelectionStart(), i);
    return;
  }
  const auto wort = WortBei(i);
  // Keeps the double-clicked word selected in both directions by switching the anchor. With the
  // word 6..11, dragging to index 2 in a word 0..5 selects 11..0, and dragging to 14 in a word
  // 12..17 selects 6..17.
  if (i < wortAnfang_)
    Waehle(wortEnde_, wort.first);
  else
    Waehle(wortAnfang_, wort.second);
}

void SelectableTextBlock::Losgelassen(PointerEventArgs& e) {
  // Lifting the finger ends the wait for a menu; one opened later does not select the word under
  // the old spot.
  if (e.ZeigerArt != ZeigerArt::Maus)
    fingerDruck_ = false;
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  e.Handled = true;
  // BeendeFang clears zeigerId_, so the number is kept for GibFrei. Clearing comes first, so a
  // capture-lost event raised by the release finds the drag already finished.
  const std::uint32_t id = zeigerId_;
  BeendeFang();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
}

void SelectableTextBlock::FangVerloren(PointerEventArgs&) {
  BeendeFang();
}

void SelectableTextBlock::BeendeFang() {
  gefangen_ = false;
  zeigerId_ = 0;
}

void SelectableTextBlock::FokusVerloren(RoutedEventArgs& e) {
  if (e.Source.get() != this)
    return;
  BeendeFang();
  // Opening the block's own menu can take the focus away. The selection must survive that, or its
  // copy entry would have nothing to copy.
  if (!menue_ || !menue_->IstOffen())
    ClearSelection();
  InvalidateVisual();
}

// ---- Tasten -----------------------------------------------------------------------------------

bool SelectableTextBlock::ZeileVonRechts(std::int32_t index) const {
  const auto& layout = Layout();
  if (!layout || layout->Zeilen().empty())
    return false;
  const auto cps = layout->CpVonTextindex();
  if (cps.empty())
    return false;
  // A caret behind the last entry uses the last one, so at the end of the text the direction of
  // the final line counts.
  const int i = std::clamp(index, 0, static_cast<int>(cps.size()) - 1);
  const int zeile = layout->ZeileVonCp(cps[static_cast<std::size_t>(i)]);
  const auto zeilen = layout->Zeilen();
  return zeilen[static_cast<std::size_t>(std::clamp(zeile, 0, static_cast<int>(zeilen.size()) - 1))]
      .RechtsNachLinks;
}

// Breaking out of the switch marks the key as handled; returning leaves it to others. Escape is
// therefore consumed only while there is a selection to clear, and Home, End and the arrows only
// with Shift.
void SelectableTextBlock::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  const ModifierKeys m = e.Modifikatoren;
  const bool nurShift = m == ModifierKeys::Shift;
  const bool nurStrg = m == ModifierKeys::Control;
  const std::u16string_view t = Frisch();
  switch (e.Key) {
    case Key::Escape:
      if (m != ModifierKeys::None || !CanCopy())
        return;
      ClearSelection();
      break;
    case Key::End:
    case Key::Home:
      if (!nurShift)
        return;
      Waehle(SelectionStart(), e.Key == Key::End ? Einheiten(Frisch()) : 0);
      break;
    case Key::Left:
    case Key::Right: {
      const bool strg = m == (ModifierKeys::Shift | ModifierKeys::Control);
      if (!nurShift && !strg)
        return;
      const std::int32_t caret = SelectionEnd();
      // The arrows follow the visual direction: in a right-to-left line, Right leads to smaller
      // indices.
      const bool zurueck = ZeileVonRechts(caret) ? e.Key == Key::Right : e.Key == Key::Left;
      std::int32_t ziel;
      if (strg)
        ziel = zurueck ? Wortgrenzen::VorigesWort(t, caret) : Wortgrenzen::NaechstesWort(t, caret);
      else
        ziel = zurueck ? Wortgrenzen::VorigeGrenze(t, caret) : Wortgrenzen::NaechsteGrenze(t, caret);
      // The target is computed before Waehle, because t looks into inhalt_ and a change handler
      // may replace that text.
      Waehle(SelectionStart(), ziel);
      break;
    }
    case Key::C:
    case Key::Insert:
      if (!nurStrg || !CanCopy())
        return;
      // The result is ignored: the key counts as handled even when a handler stopped the copy or
      // no clipboard exists.
      Copy();
      break;
    case Key::A:
      if (!nurStrg)
        return;
      SelectAll();
      break;
    default:
      return;
  }
  e.Handled = true;
}

// ---- Kontextmenü ------------------------------------------------------------------------------

void SelectableTextBlock::BeschrifteMenue() {
  if (!menue_)
    return;
  menue_->Beschrifte(kopieren_, Standardtexte::Text(Standardtext::Kopieren));
  menue_->Beschrifte(allesAuswaehlen_, Standardtexte::Text(Standardtext::AllesAuswaehlen));
}

void SelectableTextBlock::MenueOffen() {
  // A menu opened while the finger is still down selects the word beneath it. This has to precede
  // SetzeAktiv, which would otherwise judge the copy entry by the old selection. Clearing the flag
  // keeps a second opening from selecting again.
  if (fingerDruck_ && Layout()) {
    fingerDruck_ = false;
    const auto wort = WortBei(IndexBei(fingerOrt_.X, fingerOrt_.Y));
    Waehle(wort.first, wort.second);
  }
  // Labels are fetched at each opening, so changed standard texts show up without rebuilding the
  // menu.
  BeschrifteMenue();
  menue_->SetzeAktiv(kopieren_, CanCopy());
  InvalidateVisual();
}

// ---- Zeichnen ---------------------------------------------------------------------------------

bool SelectableTextBlock::AuswahlAktiv() const {
  // An open menu counts as focus, so the selection keeps its active colour while the menu is up.
  return GetValue(IsFocusedProperty) || (menue_ && menue_->IstOffen());
}

void SelectableTextBlock::OnRender(graphics::DrawingContext& kontext) {
  const std::shared_ptr<text::TextLayout>& layout = Layout();
  if (!CanCopy() || !layout) {
    TextBlock::OnRender(kontext);
    return;
  }
  const int n = layout->Textlaenge();
  const std::int32_t von = std::clamp(std::min(SelectionStart(), SelectionEnd()), 0, std::max(n, 0));
  const std::int32_t bis = std::clamp(std::max(SelectionStart(), SelectionEnd()), 0, std::max(n, 0));
  // The layout is remembered weakly, so the cache does not keep an old one alive. Once that one is
  // gone, lock() gives null, which never equals the current layout, and the rectangles are
  // computed anew.
  if (rechteckLayout_.lock() != layout || rechteckVon_ != von || rechteckBis_ != bis) {
    rechtecke_.clear();
    layout->Auswahl(von, bis, &rechtecke_);
    rechteckLayout_ = layout;
    rechteckVon_ = von;
    rechteckBis_ = bis;
  }
  PinselRef flaeche = SelectionBrush();
  // The block's own brush wins, then the theme colour for the focus state, then the built-in one,
  // so the area has a brush even without a theme.
  if (!flaeche &&
      !SucheFarbe(*this,
                  AuswahlAktiv() ? ThemeFarben::TextauswahlFlaeche : ThemeFarben::TextauswahlFlaecheOhneFokus,
                  flaeche))
    flaeche = EingebauteAuswahl();
  for (const graphics::Rect& r : rechtecke_)
    kontext.DrawRectangle(flaeche, nullptr, r);
  // The order matters: area, then the whole text over it, then the text again in the selection
  // colour, clipped to each rectangle. Without such a colour the text keeps its normal one.
  TextBlock::OnRender(kontext);
  PinselRef text = SelectionForegroundBrush();
  if (!text && !SucheFarbe(*this, ThemeFarben::TextauswahlText, text))
    return;
  for (const graphics::Rect& r : rechtecke_) {
    kontext.PushClip(r);
    text::TextZeichner::DrawTextLayout(&kontext, text, layout.get(), 0, 0);
    kontext.Pop();
  }
}

graphics::Rect SelectableTextBlock::ZeichenRechteck(std::int32_t index) const {
  const auto& layout = Layout();
  const std::u16string& t = Frisch();
  if (!layout || t.empty())
    return {};
  // The text and the layout can differ in length; the smaller value keeps both caret queries
  // within range.
  const int n = std::min(Einheiten(t), std::max(layout->Textlaenge(), 0));
  const int i = std::clamp(index, 0, n);
  const int naechste = std::min(Wortgrenzen::NaechsteGrenze(t, i), n);
  const graphics::Rect a = layout->Caret(i);
  const graphics::Rect b = layout->Caret(naechste);
  double x = a.X, breite = 1;
  // Carets on one line span the character in either direction: X 30 and 22 in right-to-left text
  // give x 22 and width 8. If the next caret is on another line, its X says nothing about the
  // width, so 1 remains. At the end of the text both carets coincide, and the width is raised from
  // 0 to 1.
  if (a.Y == b.Y) {
    x = std::min(a.X, b.X);
    breite = std::abs(b.X - a.X);
  }
  return {x, a.Y, std::max(breite, 1.0), a.Height};
}

}  // namespace velmor::ui
