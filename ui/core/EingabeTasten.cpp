// Tasten, Text, Komposition und Zurück der Eingabeverwaltung, dazu der Zustand der Texteingabe,
// den sie für den Host veröffentlicht. Fehler der Handler laufen hier sofort hinaus; das
// zwischengespeicherte Argument wird dabei freigegeben.

#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

using namespace eingabe_detail;

namespace {

// Clears Source even when a handler throws. Otherwise Nimm would take the cached argument to be in
// use from then on and create a fresh one for each event.
struct Freigabe {
  RoutedEventArgs& a;
  ~Freigabe() { a.Source = nullptr; }
};

// Tunnel, dann Blase mit demselben Argument; Handled bleibt.
template <class A>
bool Paar(UIElement& ziel, A& a, const RoutedEvent<A>* tunnel, const RoutedEvent<A>* blase) {
  a.SetzeEreignis(tunnel);
  a.Source = nullptr;
  ziel.RaiseEvent(&a);
  a.SetzeEreignis(blase);
  a.Source = nullptr;
  ziel.RaiseEvent(&a);
  return a.Handled;
}

}  // namespace

// Handlers come first; Tab and arrow keys move the focus only for a press that none of them
// handled. The result matters beyond this call: after a handled press, Verarbeite drops the text
// that follows directly.
bool EingabeVerwaltung::VerarbeiteTaste(const EingabeEreignis& e) {
  const bool gedrueckt = e.Art == EingabeArt::TasteGedrueckt;
  // Escape ends a running local drag before any element sees the key. The call goes through a
  // local copy, so it does not depend on the member staying set while Abbrechen runs.
  if (gedrueckt && e.Key == Key::Escape && lokalesZiehen_) {
    const auto vorgang = lokalesZiehen_;
    vorgang->Abbrechen();
    return true;
  }
  // Held, because a handler may take the target out of the tree between tunnel and bubble.
  Ref<UIElement> ziel = Halt(&Ziel());
  std::unique_ptr<KeyEventArgs> frisch;
  // The event named here only serves to construct the argument; Paar sets the real one, so key
  // releases share tastenArgs_ with presses.
  KeyEventArgs& a = Nimm(tastenArgs_, frisch, UIElement::KeyDownEvent);
  Freigabe freigabe{a};
  a.Source = nullptr;
  a.Key = e.Key;
  a.Modifikatoren = e.Modifikatoren;
  a.Wiederholung = e.Wiederholung;
  a.Zeit = e.Zeit;
  a.Handled = false;
  const bool behandelt = gedrueckt ? Paar(*ziel, a, UIElement::PreviewKeyDownEvent, UIElement::KeyDownEvent)
                                   : Paar(*ziel, a, UIElement::PreviewKeyUpEvent, UIElement::KeyUpEvent);
  if (!gedrueckt || behandelt)
    return behandelt;
  const ModifierKeys m = e.Modifikatoren;
  // Shift turns the direction round, while Tab with Alt or Control is left to the caller as
  // unhandled.
  if (e.Key == Key::Tab && !Hat(m, ModifierKeys::Alt) && !Hat(m, ModifierKeys::Control))
    return BewegeFokus(Hat(m, ModifierKeys::Shift), true);
  // Only without modifiers, so Shift with an arrow key does not move the focus. Right and Down
  // both mean forward, Left and Up both mean backward.
  if (m == ModifierKeys::None &&
      (e.Key == Key::Left || e.Key == Key::Up || e.Key == Key::Right || e.Key == Key::Down))
    return BewegeFokusRichtung(e.Key == Key::Down || e.Key == Key::Right);
  return false;
}

bool EingabeVerwaltung::VerarbeiteText(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit) {
  Ref<UIElement> ziel = Halt(&Ziel());
  std::unique_ptr<TextInputEventArgs> frisch;
  TextInputEventArgs& a = Nimm(textArgs_, frisch, UIElement::TextInputEvent);
  Freigabe freigabe{a};
  a.Source = nullptr;
  a.Handled = false;
  a.Zeichen = zeichen;
  a.Modifikatoren = modifikatoren;
  a.Zeit = zeit;
  return Paar(*ziel, a, UIElement::PreviewTextInputEvent, UIElement::TextInputEvent);
}

bool EingabeVerwaltung::VerarbeiteKomposition(const EingabeEreignis& e) {
  // The inner block releases the argument and the target before the text is typed below.
  bool behandelt;
  {
    Ref<UIElement> ziel = Halt(&Ziel());
    std::unique_ptr<TextCompositionEventArgs> frisch;
    TextCompositionEventArgs& a = Nimm(kompositionArgs_, frisch, UIElement::TextCompositionEvent);
    // Does the work of Freigabe and also empties Text, so the cached argument does not carry the
    // composition text beyond the event.
    struct Ende {
      TextCompositionEventArgs& a;
      ~Ende() {
        a.Source = nullptr;
        a.Text.clear();
      }
    } ende{a};
    a.Source = nullptr;
    a.Handled = false;
    // Verarbeite sends the kinds 9 to 11 here, which become the phases 0 to 2. Reordering either
    // enumeration would break this mapping.
    a.Phase = static_cast<KompositionsPhase>(static_cast<std::uint8_t>(e.Art) - 9);
    a.Text = e.KompositionsText;
    a.Cursor = e.KompositionsCursor;
    a.Zeit = e.Zeit;
    behandelt = Paar(*ziel, a, UIElement::PreviewTextCompositionEvent, UIElement::TextCompositionEvent);
  }
  if (e.Art != EingabeArt::KompositionEnde || behandelt)
    return behandelt;
  // Eine nicht behandelte Übergabe wird getippt, Zeichen für Zeichen; das Ereignis gehört dem
  // Aufrufer und bleibt, was die Handler auch tun.
  bool getippt = false;
  const std::string_view text = e.KompositionsText;
  // LiesCodepunkt moves pos forward, as the loop has no step of its own.
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = base::LiesCodepunkt(text, pos);
    // VerarbeiteText looks up its target anew each time, so if a handler moves the focus, the
    // remaining characters follow it. The |= does not cut the loop short: all characters are sent,
    // and one handled character is enough for true.
    getippt |= VerarbeiteText(static_cast<std::int32_t>(cp), ModifierKeys::None, e.Zeit);
  }
  return getippt;
}

bool EingabeVerwaltung::VerarbeiteZurueck() {
  // Ohne Fokus geht Zurück an den Inhalt eines Fensters, nicht an seine Wurzel: so hört der
  // Inhalt es, und die Wurzel schliesst auf dem Weg hinunter ihr oberstes Overlay.
  UIElement* ersatz = &Ziel();
  // Compares the exact type, so a class derived from Fensterwurzel does not match. If there is no
  // content, the target remains what Ziel() returned.
  if (!fokus_ && &wurzel_->TypVon() == &Fensterwurzel::KlassenTyp())
    if (const auto& inhalt = static_cast<Fensterwurzel&>(*wurzel_).Inhalt())
      ersatz = inhalt.get();
  Ref<UIElement> ziel = Halt(ersatz);
  // A local argument instead of a cached one, so there is nothing to release afterwards.
  RoutedEventArgs a(UIElement::PreviewZurueckEvent);
  return Paar(*ziel, a, UIElement::PreviewZurueckEvent, UIElement::ZurueckEvent);
}

// ---- Texteingabe -------------------------------------------------------------------------------

void EingabeVerwaltung::MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, Tastaturart tastatur,
                                         Eingabeaktion aktion, bool mehrzeilig, bool kennwort, double x,
                                         double y, double breite, double hoehe) {
  if (!quelle)
    throw base::ArgumentNullFehler("quelle");
  PruefeThread();
  // Only the focused element may describe the text input; a report from one that has just lost the
  // focus would overwrite its successor's state.
  if (quelle != fokus_.get())
    return;
  const graphics::Matrix m = quelle->LokalZuWurzel();
  const graphics::Point a = m.Transform(x, y);
  const graphics::Point b = m.Transform(x + breite, y + hoehe);
  graphics::Rect caret;
  // Min and abs put the corners in order again if the transform mirrors. With x scaled by -1, a
  // caret at 10 with width 2 gives the corners -10 and -12, hence X = -12 and width 2. If a corner
  // is not finite, caret keeps its default value.
  if (std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y))
    caret = graphics::Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
  TexteingabeZustand z;
  z.Aktiv = true;
  z.ImeErlaubt = imeErlaubt;
  z.Caret = caret;
  // A value of 9 or more becomes Text and, one line below, an action of 6 or more becomes
  // Standard, so a number cast from outside the range is not passed on.
  z.Tastatur = static_cast<std::uint8_t>(tastatur) >= 9 ? Tastaturart::Text : tastatur;
  z.Aktion = static_cast<std::uint8_t>(aktion) >= 6 ? Eingabeaktion::Standard : aktion;
  z.Mehrzeilig = mehrzeilig;
  z.Kennwort = kennwort;
  SetzeTexteingabe(z);
}

void EingabeVerwaltung::BeendeTexteingabe(UIElement* quelle) {
  if (!quelle)
    throw base::ArgumentNullFehler("quelle");
  PruefeThread();
  // If the focus has already moved on, WechsleFokus has reset the state, and it may by now belong
  // to the new element.
  if (quelle == fokus_.get())
    SetzeTexteingabe(TexteingabeZustand{});
}

void EingabeVerwaltung::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  // An equal state raises no signal, so elements may report as often as they like.
  if (zustand == texteingabe_)
    return;
  // Stored before the signal, so that a receiver which reports again is compared with the new
  // state.
  texteingabe_ = zustand;
  SignalArgs::Abschnitt abschnitt;
  try {
    texteingabeGeaendert_.Loese(texteingabe_);
  } catch (...) {
    // An error that MeldeEinmal accepts ends here; otherwise the original exception travels on.
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

}  // namespace velmor::ui
