// Tasten und getippte Zeichen eines Eingabefelds. Was die Box nicht tun kann (senkrechte Schritte
// in einer einzeiligen Box, Bearbeiten einer schreibgeschützten), bleibt unbehandelt, damit äussere
// Elemente die Taste nutzen können; Kopieren, Einfügen, Rückgängig und Wiederholen gelten auch
// dann als behandelt, wenn sie nichts tun.

#include <algorithm>
#include <cmath>

#include "ui/controls/text/TextAnsicht.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Flaggen.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// Die Zeile des Layouts, die die Textstelle hält.
int ZeileBeiIndex(const text::TextLayout& layout, int index) {
  const auto cps = layout.CpVonTextindex();
  if (cps.empty())
    return 0;
  // An index past the table reads its last entry: with 6 entries, index 9 becomes 5.
  const int i = std::clamp(index, 0, static_cast<int>(cps.size()) - 1);
  return layout.ZeileVonCp(cps[static_cast<std::size_t>(i)]);
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds are reversed.
int Geklemmt(const text::TextLayout& layout, int index) {
  return std::clamp(index, 0, std::max(layout.Textlaenge(), 0));
}

}  // namespace

// Alt combinations are left alone entirely. For the rest, the bool from Tabelle alone decides
// whether the event is marked as handled.
void TextBoxBase::Taste(KeyEventArgs& e) {
  if (e.Handled || Hat(e.Modifikatoren, ModifierKeys::Alt))
    return;
  if (Tabelle(e.Key, Hat(e.Modifikatoren, ModifierKeys::Control), Hat(e.Modifikatoren, ModifierKeys::Shift)))
    e.Handled = true;
}

// Forgetting spalte_ makes the next vertical step measure its column afresh from the new caret.
// When extending, the anchor stays and only the caret moves: anchor 3 and ziel 8 select 3 to 8.
// Otherwise both ends land on ziel and the selection collapses.
void TextBoxBase::Bewege(int ziel, bool erweitern) {
  spalte_ = NAN;
  Waehle(erweitern ? puffer_.Anker() : ziel, ziel);
}

// The result says whether the key counts as consumed, not whether the text changed: the value
// returned by Loesche, Copy, Paste or Undo is ignored here.
bool TextBoxBase::Tabelle(Key key, bool strg, bool umschalt) {
  const bool schreibbar = !IsReadOnly();
  switch (key) {
    case Key::Back:
      if (!schreibbar)
        return false;
      Loesche(true, strg);
      return true;
    case Key::Tab:
      if (strg || !schreibbar || !AcceptsTab())
        return false;
      Ersetze(u"\t", TextPuffer::Schrittart::Eingabe, Aenderungsart::Eingabe);
      return true;
    case Key::Enter:
      if (!strg && schreibbar && AcceptsReturn()) {
        Ersetze(u"\n", TextPuffer::Schrittart::Eingabe, Aenderungsart::Eingabe);
        return true;
      }
      // Only plain Enter in a box without AcceptsReturn gets here, and schreibbar plays no part,
      // so a read-only box triggers the action as well.
      if (!strg && !umschalt && !AcceptsReturn())
        return LoeseEingabeaktionAus();
      return false;
    case Key::PageUp:
    case Key::PageDown:
      if (!IstMehrzeilig())
        return false;
      Seitenwechsel(key == Key::PageUp ? -1 : 1, umschalt);
      return true;
    case Key::Home:
    case Key::End: {
      // The composition is committed first because that can change both text and caret, and the
      // target below is computed from them.
      UebernimmKomposition();
      const bool ende = key == Key::End;
      // With Ctrl the target is an end of the whole text, without it the edge of the line that the
      // caret stands in.
      Bewege(strg ? (ende ? puffer_.Laenge() : 0) : ZeilenRand(puffer_.Caret(), ende), umschalt);
      return true;
    }
    case Key::Left:
    case Key::Right: {
      UebernimmKomposition();
      const int caret = puffer_.Caret();
      // Arrows follow the screen, not the text order: in a line that runs right to left, Right
      // leads towards the start of the text. The direction of the whole line counts, not that of
      // the neighbouring characters.
      const bool zumAnfang = ZeileVonRechts(caret) ? key == Key::Right : key == Key::Left;
      const std::u16string_view t = puffer_.Text();
      int ziel;
      if (strg) {
        // Without permission for word boundaries Ctrl+arrow runs to the end of the text, so the
        // caret does not stop at words in between.
        if (WortgrenzenErlaubt())
          ziel = zumAnfang ? Wortgrenzen::VorigesWort(t, caret) : Wortgrenzen::NaechstesWort(t, caret);
        else
          ziel = zumAnfang ? 0 : puffer_.Laenge();
      } else if (puffer_.HatAuswahl() && !umschalt) {
        // With a selection, an unextended arrow only collapses it: for 2 to 7 in a left-to-right
        // line, Left lands on 2 and Right on 7, wherever the caret was.
        ziel = zumAnfang ? puffer_.AuswahlAnfang() : puffer_.AuswahlEnde();
      } else {
        ziel = zumAnfang ? Wortgrenzen::VorigeGrenze(t, caret) : Wortgrenzen::NaechsteGrenze(t, caret);
      }
      Bewege(ziel, umschalt);
      return true;
    }
    case Key::Up:
    case Key::Down:
      if (!IstMehrzeilig())
        return false;
      Zeilenwechsel(key == Key::Up ? -1 : 1, umschalt);
      return true;
    case Key::Insert:
      if (umschalt && !strg) {
        Paste();
        return true;
      }
      if (strg && !umschalt) {
        Copy();
        return true;
      }
      return false;
    case Key::Delete:
      if (umschalt && !strg) {
        Cut();
        return true;
      }
      if (!schreibbar)
        return false;
      Loesche(false, strg);
      return true;
    case Key::A:
    case Key::C:
    case Key::V:
    case Key::X:
    case Key::Y:
      // These five need Ctrl without Shift. Z is kept apart because Shift is meaningful there and
      // turns undo into redo.
      if (!strg || umschalt)
        return false;
      if (key == Key::A)
        SelectAll();
      else if (key == Key::C)
        Copy();
      else if (key == Key::V)
        Paste();
      else if (key == Key::X)
        Cut();
      else
        Redo();
      return true;
    case Key::Z:
      if (!strg)
        return false;
      if (umschalt)
        Redo();
      else
        Undo();
      return true;
    default:
      return false;
  }
}

// The range is worked out here only so that PruefeAenderung can judge it; puffer_ then finds its
// own range when it deletes. Both must follow the same rules, or the check would approve something
// other than what is removed.
bool TextBoxBase::Loesche(bool rueckwaerts, bool wortweise) {
  UebernimmKomposition();
  const std::u16string_view t = puffer_.Text();
  const int caret = puffer_.Caret();
  // When word boundaries are barred, a word deletion takes everything on that side of the caret:
  // with caret 4 in 10 units, backwards removes 0 to 4 and forwards 4 to 10.
  const bool ohneGrenzen = wortweise && !WortgrenzenErlaubt();
  int anfang, ende;
  // An existing selection overrides both direction and word mode.
  if (puffer_.HatAuswahl()) {
    anfang = puffer_.AuswahlAnfang();
    ende = puffer_.AuswahlEnde();
  } else if (ohneGrenzen) {
    anfang = rueckwaerts ? 0 : caret;
    ende = rueckwaerts ? caret : puffer_.Laenge();
  } else if (rueckwaerts) {
    anfang = wortweise ? Wortgrenzen::VorigesWort(t, caret) : Wortgrenzen::VorigeGrenze(t, caret);
    ende = caret;
  } else {
    anfang = caret;
    ende = wortweise ? Wortgrenzen::NaechstesWort(t, caret) : Wortgrenzen::NaechsteGrenze(t, caret);
  }
  const Aenderung a{
      rueckwaerts ? Aenderungsart::LoeschenZurueck : Aenderungsart::LoeschenVor, anfang, ende, {}, wortweise};
  // A refusal leaves this deletion undone, but a composition committed above stays committed.
  if (!PruefeAenderung(a))
    return false;
  // Merke and Melde form a pair: the state must be taken before the edit so that Melde can compare
  // against it.
  const Stand vorher = Merke();
  bool ergebnis;
  // The range up to the text's end is selected first and then replaced by nothing, which logs it
  // as a single deletion.
  if (ohneGrenzen) {
    if (!puffer_.HatAuswahl())
      puffer_.Waehle(rueckwaerts ? 0 : puffer_.Laenge(), caret);
    ergebnis = puffer_.Ersetze({}, TextPuffer::Schrittart::Loeschung);
  } else {
    ergebnis = rueckwaerts ? puffer_.LoescheRueckwaerts(wortweise) : puffer_.LoescheVorwaerts(wortweise);
  }
  Melde(vorher);
  return ergebnis;
}

// Uses the laid-out line, so Home and End respect wrapping. Without a layout the line limits come
// from puffer_ instead.
int TextBoxBase::ZeilenRand(int index, bool zumEnde) {
  const auto& layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty())
    return zumEnde ? puffer_.ZeilenEnde(index) : puffer_.ZeilenAnfang(index);
  const text::TextZeile& z = layout->Zeilen()[static_cast<std::size_t>(ZeileBeiIndex(*layout, index))];
  // An x beyond every glyph makes the hit test return the outermost index. The end of a
  // left-to-right line gives plus infinity; the end of a right-to-left line gives minus infinity,
  // because it lies on the left.
  const double x = zumEnde != z.RechtsNachLinks ? INFINITY : -INFINITY;
  return layout->IndexBei(x, z.Y + z.Hoehe / 2);
}

bool TextBoxBase::ZeileVonRechts(int index) {
  const auto& layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty())
    return false;
  return layout->Zeilen()[static_cast<std::size_t>(ZeileBeiIndex(*layout, index))].RechtsNachLinks;
}

// Calls Waehle directly instead of Bewege, which would reset spalte_ and lose the column between
// steps.
void TextBoxBase::Zeilenwechsel(int richtung, bool erweitern) {
  UebernimmKomposition();
  const auto& layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty())
    return;
  const int caret = Geklemmt(*layout, puffer_.Caret());
  const int ziel = ZeileBeiIndex(*layout, caret) + richtung;
  // On the first or last line the caret stays put, yet Tabelle still reports the key as handled.
  if (ziel < 0 || ziel >= static_cast<int>(layout->Zeilen().size()))
    return;
  // The column is measured only on the first of several steps. Starting at x 120 and crossing a
  // line that ends at 40, the caret returns to 120 on the next long line.
  if (std::isnan(spalte_))
    spalte_ = layout->Caret(caret).X;
  const text::TextZeile& z = layout->Zeilen()[static_cast<std::size_t>(ziel)];
  const int index = layout->IndexBei(spalte_, z.Y + z.Hoehe / 2);
  Waehle(erweitern ? puffer_.Anker() : index, index);
}

void TextBoxBase::Seitenwechsel(int richtung, bool erweitern) {
  UebernimmKomposition();
  const auto& layout = ansicht_->AktuellesLayout();
  if (!layout || layout->Zeilen().empty())
    return;
  double seite = inhaltstraeger_ ? inhaltstraeger_->Viewport().Height : 0;
  // The negated comparison also catches NaN. Without a usable viewport height a page is one line
  // high.
  if (!(seite > 0))
    seite = ansicht_->ZeilenHoehe();
  const graphics::Rect c = layout->Caret(Geklemmt(*layout, puffer_.Caret()));
  if (std::isnan(spalte_))
    spalte_ = c.X;
  // The target lies one page from the caret's middle: at y 50 with a page of 200, PageDown tests y
  // 250. The scroll below covers the same distance, so the caret can keep its place in the
  // viewport.
  const int index = layout->IndexBei(spalte_, c.Y + c.Height / 2 + richtung * seite);
  if (inhaltstraeger_)
    inhaltstraeger_->ScrolleUm(0, richtung * seite);
  Waehle(erweitern ? puffer_.Anker() : index, index);
}

void TextBoxBase::Zeichen(TextInputEventArgs& e) {
  if (e.Handled || IsReadOnly())
    return;
  e.Handled = true;
  UebernimmKomposition();
  char32_t cp = static_cast<char32_t>(e.Zeichen);
  // Lone surrogates and values above the Unicode range have no valid UTF-16 form and become
  // U+FFFD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    cp = 0xFFFD;
  char16_t einheiten[2];
  std::size_t n = 1;
  // Code points beyond the basic plane need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
  // upper bits 0x3D give D83D, its lower ten bits 0x200 give DE00.
  if (cp >= 0x10000) {
    einheiten[0] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    einheiten[1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    n = 2;
  } else {
    einheiten[0] = static_cast<char16_t>(cp);
  }
  Ersetze({einheiten, n}, TextPuffer::Schrittart::Eingabe, Aenderungsart::Eingabe);
}

// A running composition is committed first, so that undo works on logged steps and not on preview
// text.
bool TextBoxBase::Undo() {
  PruefeZugriff();
  if (IsReadOnly())
    return false;
  UebernimmKomposition();
  // The check receives the current selection, not the range that the undo step is going to change.
  if (!PruefeAenderung(
          Aenderung{Aenderungsart::Rueckgaengig, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), {}, false}))
    return false;
  const Stand vorher = Merke();
  const bool ergebnis = puffer_.Rueckgaengig();
  Melde(vorher);
  return ergebnis;
}

bool TextBoxBase::Redo() {
  PruefeZugriff();
  if (IsReadOnly())
    return false;
  UebernimmKomposition();
  if (!PruefeAenderung(
          Aenderung{Aenderungsart::Wiederholen, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), {}, false}))
    return false;
  const Stand vorher = Merke();
  const bool ergebnis = puffer_.Wiederholen();
  Melde(vorher);
  return ergebnis;
}

bool TextBoxBase::LoeseEingabeaktionAus() {
  UebernimmKomposition();
  EingabeaktionEventArgs args(EingabeaktionAusgeloestEvent);
  args.Aktion = Eingabeaktion();
  RaiseEvent(&args);
  // The handler may have dealt with the action or moved the focus away; in both cases Enter is
  // done. Aktion is read from args after the event, so a value set by a handler counts.
  if (args.Handled || !HatTastaturfokus())
    return true;
  if (args.Aktion != ::velmor::ui::Eingabeaktion::Fertig &&
      args.Aktion != ::velmor::ui::Eingabeaktion::Weiter)
    return false;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return false;
  // Fertig drops the focus without trying to move it. Weiter drops it only when BewegeFokus finds
  // no target.
  if (args.Aktion == ::velmor::ui::Eingabeaktion::Fertig || !v->BewegeFokus(false, false))
    v->Fokussiere(nullptr);
  return true;
}

}  // namespace velmor::ui
