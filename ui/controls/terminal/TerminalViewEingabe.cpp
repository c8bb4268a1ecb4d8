// Die Eingabe der Terminalansicht: Tasten, getippter Text, Komposition, Zeiger, Rad, Einfügen und
// Fokusmeldungen, alles auf dem Thread der Ansicht.

#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

namespace {

// True as soon as one bit of f is set in m, so a combined mask asks for either modifier, not for
// both. Exact combinations are compared with == instead.
bool HatMod(ModifierKeys m, ModifierKeys f) noexcept {
  return (static_cast<int>(m) & static_cast<int>(f)) != 0;
}

// Keeps the three lowest bits, so that the exact comparisons in Taste and SendeTaste do not fail
// over a higher modifier bit.
ModifierKeys OhneWindows(ModifierKeys m) noexcept {
  return static_cast<ModifierKeys>(static_cast<int>(m) & 7);
}

// Wraps a callable on TerminalView as a typed event handler. The static_cast is unchecked, so the
// handler may be registered just for TerminalView or types derived from it.
template <class A, class M>
RoutedEventHandler<A> Klassenhandler(M methode) {
  return RoutedEventHandler<A>(
      [methode](VelmorObject& s, A& e) { methode(static_cast<TerminalView&>(s), e); });
}

}  // namespace

// The bytes for the program from this code all pass through here. Empty text is dropped, so
// callers can hand over a result without testing it. Keys, text and pastes set nachUnten and bring
// a scrolled-back view to the bottom; mouse, wheel and focus reports leave it where it is.
void TerminalView::Sende(const std::string& text, bool nachUnten) {
  if (text.empty())
    return;
  if (nachUnten && RueckblickVersatz() != 0)
    SetRueckblickVersatz(0);
  senden_.Loese(text);
}

// Null throws, an empty string does nothing. The paste mode is read at the moment of pasting,
// because it belongs to the buffer's current state.
void TerminalView::FuegeEin(const char* text) {
  if (!text)
    throw base::ArgumentNullFehler("text");
  if (!*text)
    return;
  Sende(TerminalEingabe::Einfuegetext(text, puffer_->KlammerEinfuegen.load()), true);
}

// Returns whether bytes went out. On false the key event stays unhandled and a character can still
// arrive through Text.
bool TerminalView::SendeTaste(Key taste, ModifierKeys mod) {
  // A mark left by an earlier Alt key whose text event did not come must not swallow later text.
  textUnterdruecken_ = false;
  mod = OhneWindows(mod);
  std::string t = TerminalEingabe::Tastenfolge(taste, mod, puffer_->Cursortasten.load(),
                                               puffer_->Ziffernblock.load(), RuecktasteAlsSteuerH);
  const int k = static_cast<int>(taste);
  // Reached when Tastenfolge has nothing for the key. Alt+Shift+B becomes ESC and 'A' + 1 = 'B',
  // Alt+3 becomes ESC and '3'. Alt+Shift with a digit yields nothing here and is left to Text,
  // which adds the ESC itself. Control+Alt does not match.
  if (t.empty() && (mod == ModifierKeys::Alt || mod == (ModifierKeys::Alt | ModifierKeys::Shift))) {
    const bool shift = HatMod(mod, ModifierKeys::Shift);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
      t = std::string("\x1b") + char((shift ? 'A' : 'a') + k - static_cast<int>(Key::A));
    else if (!shift && k >= static_cast<int>(Key::D0) && k <= static_cast<int>(Key::D9))
      t = std::string("\x1b") + char('0' + k - static_cast<int>(Key::D0));
    // The same key press may also bring a text event; without this mark ESC and the letter would
    // go out twice.
    textUnterdruecken_ = !t.empty();
  }
  if (t.empty())
    return false;
  Sende(t, true);
  return true;
}

void TerminalView::MeldeTexteingabe(bool erzwungen, const graphics::Rect& r) {
  if (!GetValue(IsFocusedProperty))
    return;
  // NaN is unequal to itself, so a plain == would take an unchanged rectangle holding NaN for a
  // new one on every call.
  auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (!erzwungen && gleich(r.X, texteingabe_.X) && gleich(r.Y, texteingabe_.Y) &&
      gleich(r.Width, texteingabe_.Width) && gleich(r.Height, texteingabe_.Height))
    return;
  // Looked up before texteingabe_ is stored: without a manager the old rectangle stays, and the
  // next call tries again.
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return;
  texteingabe_ = r;
  v->MeldeTexteingabe(this, true, Tastaturart::Text, Eingabeaktion::Standard, true, false, r.X, r.Y, r.Width,
                      r.Height);
}

// Order decides who gets a key: clipboard first, then paging, then the program. Control+C in the
// modern mode copies while there is a selection; otherwise it falls through to SendeTaste.
void TerminalView::Taste(KeyEventArgs& e) {
  const ModifierKeys mod = OhneWindows(e.Modifikatoren);
  const bool modern = Bedienung == TerminalBedienung::Modern;
  const ModifierKeys cs = ModifierKeys::Control | ModifierKeys::Shift;
  // Kopieren und Einfügen gehen vor jeder Taste ans Programm.
  if ((e.Key == Key::Insert && mod == ModifierKeys::Control) || (e.Key == Key::C && mod == cs) ||
      (e.Key == Key::C && mod == ModifierKeys::Control && modern && HatAuswahl())) {
    Kopiere();
    // With the selection gone, the next Control+C reaches the program.
    if (modern)
      EntferneAuswahl();
    e.Handled = true;
    return;
  }
  if ((e.Key == Key::Insert && mod == ModifierKeys::Shift) || (e.Key == Key::V && mod == cs) ||
      (e.Key == Key::V && mod == ModifierKeys::Control && modern)) {
    FuegeAusAblageEin();
    // Consumed even if nothing could be pasted, so the key does not reach the program instead.
    e.Handled = true;
    return;
  }
  if ((e.Key == Key::PageUp || e.Key == Key::PageDown) && mod == ModifierKeys::Shift) {
    int schritt = 1;
    {
      // The lock covers just the row count and is released before scrolling. With 24 rows a page
      // is 23, so one row stays in view; with a single row the step is still 1.
      std::lock_guard s(puffer_->Sperre());
      schritt = std::max(puffer_->Zeilen() - 1, 1);
    }
    SetRueckblickVersatz(RueckblickVersatz() + (e.Key == Key::PageUp ? schritt : -schritt));
    e.Handled = true;
    return;
  }
  if (SendeTaste(e.Key, mod)) {
    EntferneAuswahl();
    e.Handled = true;
  }
}

void TerminalView::Text(TextInputEventArgs& e) {
  e.Handled = true;
  // Read and cleared in one go, so the mark swallows at most one text event, and that only while
  // Alt is still reported.
  const bool unterdrueckt = textUnterdruecken_;
  textUnterdruecken_ = false;
  if (unterdrueckt && HatMod(e.Modifikatoren, ModifierKeys::Alt))
    return;
  const std::int32_t c = e.Zeichen;
  // Drops control characters including DEL and 128 to 159, surrogates and values beyond Unicode.
  // Negative values fall under c < 32, so the cast to char32_t below gets valid code points.
  if (c < 32 || (c >= 127 && c <= 159) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return;
  EntferneAuswahl();
  std::string t;
  // Alt puts ESC in front. Control+Alt does not, since Windows reports AltGr that way and its
  // characters must arrive plain.
  if (HatMod(e.Modifikatoren, ModifierKeys::Alt) && !HatMod(e.Modifikatoren, ModifierKeys::Control))
    t += '\x1b';
  base::HaengeUtf8An(t, char32_t(c));
  Sende(t, true);
}

// Interim text is kept in vorlaeufig_ for display and not sent; just the final text goes out. A
// composition ending with empty text sends nothing. The arrange pass is needed because the cursor
// image grows with the text.
void TerminalView::Komposition(TextCompositionEventArgs& e) {
  e.Handled = true;
  if (e.Phase == KompositionsPhase::Ende) {
    vorlaeufig_.clear();
    Sende(e.Text, true);
  } else {
    vorlaeufig_ = e.Text;
  }
  InvalidateArrange();
}

void TerminalView::MeldeMaus(int knopf, int sichtbareZeile, int spalte, bool gedrueckt, ModifierKeys mod,
                             bool bewegung) {
  // From view row to screen row: scrolled back by 2, view row 5 is screen row 3, and row 1 is
  // clamped to 0.
  const int zeile = std::max(0, sichtbareZeile - RueckblickVersatz());
  if (puffer_->Mausmodus.load() == 1)
    mod = ModifierKeys::None;
  // Bewegt compares against this cell to leave out repeated reports.
  letzteSpalte_ = spalte;
  letzteZeile_ = zeile;
  Sende(TerminalEingabe::Mausfolge(knopf, spalte, zeile, gedrueckt, OhneWindows(mod), bewegung,
                                   puffer_->MausSgr.load()),
        false);
}

void TerminalView::Gedrueckt(PointerEventArgs& e) {
  Focus();
  // Without a mouse mode, or with Shift held, the press belongs to the selection; otherwise it
  // goes to the program.
  if (puffer_->Mausmodus.load() == 0 || HatMod(e.Modifikatoren, ModifierKeys::Shift)) {
    if (AuswahlGedrueckt(e))
      e.Handled = true;
    return;
  }
  int knopf = -1;
  switch (e.GeaenderteTaste) {
    case ZeigerTasten::Links:
      knopf = 0;
      break;
    case ZeigerTasten::Mitte:
      knopf = 1;
      break;
    case ZeigerTasten::Rechts:
      knopf = 2;
      break;
    default:
      return;
  }
  const graphics::Point p = e.PositionIn(this);
  const Treffer t = ZelleBei(p.X, p.Y);
  MeldeMaus(knopf, t.Sichtbar, t.Spalte, true, e.Modifikatoren, false);
  // From here on gehalten_ tells Bewegt and Losgelassen that the program owns this drag. The
  // capture brings the release here even if it happens outside the view.
  gehalten_ = knopf;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->Fange(this, e.ZeigerId);
  e.Handled = true;
}

void TerminalView::Bewegt(PointerEventArgs& e) {
  const int modus = puffer_->Mausmodus.load();
  // Mode 4 reports every move, mode 3 just those with a held button. Shift blocks reports unless
  // the drag already belongs to the program.
  const bool melden = (modus == 4 || (modus == 3 && gehalten_ >= 0)) &&
                      (!HatMod(e.Modifikatoren, ModifierKeys::Shift) || gehalten_ >= 0);
  const graphics::Point p = e.PositionIn(this);
  if (!melden) {
    if (!auswahl_.Ziehen)
      return;
    // Über und unter der Ansicht blättert jede Bewegung eine Zeile.
    if (p.Y < 0)
      SetRueckblickVersatz(RueckblickVersatz() + 1);
    else if (p.Y >= Endlage().Height && RueckblickVersatz() > 0)
      SetRueckblickVersatz(RueckblickVersatz() - 1);
    // Looked up after scrolling, so the selection ends on the row now under the pointer.
    const Treffer t = ZelleBei(p.X, p.Y);
    SetzeAuswahlEnde(t.Absolut, t.Spalte);
    e.Handled = true;
    return;
  }
  const Treffer t = ZelleBei(p.X, p.Y);
  // Same formula as in MeldeMaus, so the comparison holds. Moves within one cell send nothing.
  const int zeile = std::max(0, t.Sichtbar - RueckblickVersatz());
  if (t.Spalte == letzteSpalte_ && zeile == letzteZeile_)
    return;
  // 3 is sent as the button when none is held.
  MeldeMaus(gehalten_ >= 0 ? gehalten_ : 3, t.Sichtbar, t.Spalte, true, e.Modifikatoren, true);
}

void TerminalView::Losgelassen(PointerEventArgs& e) {
  if (gehalten_ < 0) {
    if (!auswahl_.Ziehen)
      return;
    auswahl_.Ziehen = false;
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
      v->GibFrei(this, e.ZeigerId);
    // Kopieren beim Auswählen, ausser in der modernen Bedienung.
    if (auswahl_.Vorhanden && Bedienung != TerminalBedienung::Modern)
      Kopiere();
    e.Handled = true;
    return;
  }
  // Mode 1 gets no release report, but the held button and the capture are still given up below.
  if (puffer_->Mausmodus.load() != 1) {
    const graphics::Point p = e.PositionIn(this);
    const Treffer t = ZelleBei(p.X, p.Y);
    MeldeMaus(gehalten_, t.Sichtbar, t.Spalte, false, e.Modifikatoren, false);
  }
  gehalten_ = -1;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, e.ZeigerId);
  e.Handled = true;
}

void TerminalView::Rad(PointerWheelEventArgs& e) {
  // Small turns that round to 0, such as 0.4, stay unhandled.
  const int d = int(std::nearbyint(e.RadY));
  if (d == 0)
    return;
  e.Handled = true;
  if (puffer_->Mausmodus.load() != 0 && !HatMod(e.Modifikatoren, ModifierKeys::Shift)) {
    const graphics::Point p = e.PositionIn(this);
    const Treffer t = ZelleBei(p.X, p.Y);
    // At most ten reports per event, so a fast wheel cannot flood the program.
    for (int i = 0; i < std::min(std::abs(d), 10); ++i)
      MeldeMaus(d > 0 ? 64 : 65, t.Sichtbar, t.Spalte, true, e.Modifikatoren, false);
    return;
  }
  bool alternativ = false;
  {
    std::lock_guard s(puffer_->Sperre());
    alternativ = puffer_->AlternativAktiv();
  }
  if (!alternativ) {
    SetRueckblickVersatz(RueckblickVersatz() + 3 * d);
    return;
  }
  const bool anwendung = puffer_->Cursortasten.load();
  // The alternate screen gets cursor keys instead of scrolling: d = -2 sends the down key six
  // times, with at most 30 keys, all in one Sende.
  const std::string eine = std::string(anwendung ? "\x1bO" : "\x1b[") + (d > 0 ? 'A' : 'B');
  std::string t;
  for (int i = 0; i < std::min(3 * std::abs(d), 30); ++i)
    t += eine;
  Sende(t, false);
}

void TerminalView::FokusGeaendert(bool fokus) {
  if (puffer_->FokusMelden.load())
    Sende(fokus ? "\x1b[I" : "\x1b[O", false);
  // Forced, because the input manager must learn of the new focus even if the cursor cell has not
  // moved.
  if (fokus)
    MeldeTexteingabe(true, Cursorzelle());
  cursor_->BlinkVersteckt = false;
  StarteBlinken();
  cursor_->InvalidateVisual();
}

// Type t must be TerminalView or derived from it, as Klassenhandler casts without checking. Both
// focus events end in FokusGeaendert.
void TerminalView::RichteEingabeEin(const Typ* t) {
  EventManager::RegisterClassHandler(
      t, KeyDownEvent, Klassenhandler<KeyEventArgs>([](TerminalView& v, KeyEventArgs& e) { v.Taste(e); }));
  EventManager::RegisterClassHandler(
      t, TextInputEvent,
      Klassenhandler<TextInputEventArgs>([](TerminalView& v, TextInputEventArgs& e) { v.Text(e); }));
  EventManager::RegisterClassHandler(
      t, TextCompositionEvent,
      Klassenhandler<TextCompositionEventArgs>(
          [](TerminalView& v, TextCompositionEventArgs& e) { v.Komposition(e); }));
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent,
      Klassenhandler<PointerEventArgs>([](TerminalView& v, PointerEventArgs& e) { v.Gedrueckt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerMovedEvent,
      Klassenhandler<PointerEventArgs>([](TerminalView& v, PointerEventArgs& e) { v.Bewegt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent,
      Klassenhandler<PointerEventArgs>([](TerminalView& v, PointerEventArgs& e) { v.Losgelassen(e); }));
  EventManager::RegisterClassHandler(
      t, PointerWheelChangedEvent,
      Klassenhandler<PointerWheelEventArgs>([](TerminalView& v, PointerWheelEventArgs& e) { v.Rad(e); }));
  EventManager::RegisterClassHandler(
      t, GotFocusEvent,
      Klassenhandler<RoutedEventArgs>([](TerminalView& v, RoutedEventArgs&) { v.FokusGeaendert(true); }));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent,
      Klassenhandler<RoutedEventArgs>([](TerminalView& v, RoutedEventArgs&) { v.FokusGeaendert(false); }));
}

}  // namespace velmor::ui
