// Zeiger, Komposition und Zwischenablage eines Eingabefelds.
//
// Zeiger: die Haupttaste setzt das Caret, zwei schnelle Drücke wählen ein Wort, drei eine Zeile;
// gezogen wird mit gefangenem Zeiger, und Wort- wie Zeilenziehen behalten den ersten Bereich. Ein
// verlorener Fang beendet das Ziehen still.
//
// Komposition: der Vorschautext einer Eingabemethode steht ohne Protokoll im Speicher; die
// Auswahl, die er ersetzt, liegt in Ersetzt. Jeder andere Weg des Bearbeitens übernimmt zuerst
// (UebernimmKomposition): die ersetzte Auswahl wird wiederhergestellt und der Vorschautext als ein
// Schritt eingesetzt, der nie mit Tippen verschmilzt. Ändert anderes den Text (die Version
// stimmt nicht mehr), wird die Komposition verworfen. Beide Zwischenfelder werden nach jedem
// Gebrauch genullt.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "base/Utf.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Flaggen.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

// ---- Zeiger -----------------------------------------------------------------------------------

int TextBoxBase::IndexBei(const PointerEventArgs& e) {
  // Without a layout, or with a position that is not finite, the result is index 0, so callers get
  // a usable index in either case.
  const auto& layout = ansicht_->AktuellesLayout();
  if (!layout)
    return 0;
  const graphics::Point p = e.PositionIn(ansicht_.get());
  if (!std::isfinite(p.X) || !std::isfinite(p.Y))
    return 0;
  return layout->IndexBei(p.X, p.Y);
}

// The range comes from the line breaks in the text, not from wrapped lines, and includes the break
// itself. In "ab\r\ncd" index 1 yields 0 to 4, because the pair \r\n counts as two units. A last
// line without a break ends at the text length.
std::pair<int, int> TextBoxBase::ZeileBei(int index) const {
  const int laenge = puffer_.Laenge();
  if (!WortgrenzenErlaubt())
    return {0, laenge};
  const std::u16string_view t = puffer_.Text();
  const int anfang = puffer_.ZeilenAnfang(index);
  int ende = puffer_.ZeilenEnde(index);
  if (ende < laenge)
    ende += t[static_cast<std::size_t>(ende)] == u'\r' && ende + 1 < laenge &&
                    t[static_cast<std::size_t>(ende) + 1] == u'\n'
                ? 2
                : 1;
  return {anfang, ende};
}

// With word boundaries barred the whole text counts as one word, so a double press gives nothing
// away about where words lie.
std::pair<int, int> TextBoxBase::WortBei(int index) const {
  if (!WortgrenzenErlaubt())
    return {0, puffer_.Laenge()};
  return Wortgrenzen::WortBei(puffer_.Text(), index);
}

void TextBoxBase::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  // Must come before IndexBei: committing can change the text and the selection that the rest of
  // this method works with.
  UebernimmKomposition();
  klickzahl_ = klicks_.Druck(std::max<std::int64_t>(e.Zeit, 0), e.Position);
  spalte_ = NAN;
  const int i = IndexBei(e);
  wortModus_ = klickzahl_ == 2;
  zeilenModus_ = klickzahl_ == 3;
  if (klickzahl_ >= 2) {
    const auto [anfang, ende] = klickzahl_ == 3 ? ZeileBei(i) : WortBei(i);
    Waehle(anfang, ende);
    // Only the start of the first range is kept. Bewegt derives the full word or line from it
    // again.
    ursprung_ = anfang;
  } else {
    // Shift keeps the anchor and extends up to the pressed position; a plain press sets both ends
    // there.
    Waehle(Hat(e.Modifikatoren, ModifierKeys::Shift) ? puffer_.Anker() : i, i);
  }
  PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Dragging depends on the capture. If it is refused, gefangen_ stays false and Bewegt and
  // Losgelassen ignore what follows, while the selection made above remains.
  if (v && v->Fange(this, e.ZeigerId)) {
    gefangen_ = true;
    zeigerId_ = e.ZeigerId;
  }
}

// Moves of a second pointer are ignored, since only the captured id may steer the selection.
void TextBoxBase::Bewegt(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  e.Handled = true;
  spalte_ = NAN;
  const int i = IndexBei(e);
  if (!wortModus_ && !zeilenModus_) {
    Waehle(puffer_.Anker(), i);
    return;
  }
  // The first range stays selected whichever way the pointer goes. With a first range of 5 to 9, a
  // pointer range of 10 to 14 selects 5 to 14. A pointer range of 0 to 4 puts the anchor at 9 and
  // the caret at 0.
  const auto r = zeilenModus_ ? ZeileBei(i) : WortBei(i);
  const auto o = zeilenModus_ ? ZeileBei(ursprung_) : WortBei(ursprung_);
  if (i < ursprung_)
    Waehle(o.second, r.first);
  else
    Waehle(o.first, r.second);
}

void TextBoxBase::Losgelassen(PointerEventArgs& e) {
  if (!gefangen_ || e.ZeigerId != zeigerId_)
    return;
  e.Handled = true;
  // The id is copied and the fields are cleared before GibFrei, so a call back into FangVerloren
  // would find the drag already over.
  const std::uint32_t id = zeigerId_;
  gefangen_ = false;
  zeigerId_ = 0;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
}

// GibFrei is not called here because the capture is already gone. The selection stays as the drag
// left it.
void TextBoxBase::FangVerloren(PointerEventArgs&) {
  gefangen_ = false;
  zeigerId_ = 0;
}

// ---- Komposition ------------------------------------------------------------------------------

std::pair<int, int> TextBoxBase::KompositionsBereich() const noexcept {
  // The pair is start and length, not start and end. Without a composition both are 0.
  if (!kompositionAktiv_)
    return {0, 0};
  return {kompositionAnfang_, kompositionLaenge_};
}

// The text is not changed yet: the selection itself becomes the first preview range, hence the two
// equal lengths. Its content is copied aside because the first preview overwrites it without an
// entry in the undo log.
void TextBoxBase::BeginneKomposition() {
  const int anfang = puffer_.AuswahlAnfang();
  const int laenge = puffer_.AuswahlEnde() - anfang;
  if (laenge > 0) {
    ersetzt_.Reserviere(static_cast<std::size_t>(laenge));
    std::memcpy(ersetzt_.Daten(), puffer_.Text().data() + anfang,
                static_cast<std::size_t>(laenge) * sizeof(char16_t));
  }
  kompositionAktiv_ = true;
  kompositionAnfang_ = anfang;
  kompositionLaenge_ = ersetztLaenge_ = laenge;
  // This stamp is how PruefeKomposition notices that someone else has edited the text.
  kompositionsVersion_ = puffer_.Version();
}

// Runs before stored offsets are used. A foreign edit, a range outside the text or a field too
// small for the saved selection ends the composition. The sum is formed in 64 bits so that it
// cannot overflow.
void TextBoxBase::PruefeKomposition() {
  if (!kompositionAktiv_)
    return;
  if (puffer_.Version() != kompositionsVersion_ || kompositionAnfang_ < 0 || kompositionLaenge_ < 0 ||
      static_cast<std::int64_t>(kompositionAnfang_) + kompositionLaenge_ > puffer_.Laenge() ||
      ersetzt_.Kapazitaet() < static_cast<std::size_t>(ersetztLaenge_))
    VerwerfeKomposition();
}

// The text stays as it stands, and the replaced selection is not put back, since its offsets may
// no longer fit.
void TextBoxBase::VerwerfeKomposition() {
  if (!kompositionAktiv_)
    return;
  kompositionAktiv_ = false;
  LeereErsetzt();
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

// The length must still be valid when Nulle runs, so it is reset only afterwards. A field above
// kErsetztBehalten is released; a smaller one is kept for the next composition.
void TextBoxBase::LeereErsetzt() noexcept {
  ersetzt_.Nulle(static_cast<std::size_t>(ersetztLaenge_));
  ersetztLaenge_ = 0;
  if (ersetzt_.Kapazitaet() > kErsetztBehalten)
    ersetzt_.Gib();
}

void TextBoxBase::StelleErsetztesHer() {
  // Die ersetzte Auswahl stand schon im Text: sie kommt ohne Längengrenze zurück.
  struct Grenze {
    TextPuffer& p;
    int alt;
    // The destructor brings the limit back even if the replacement throws.
    ~Grenze() { p.SetzeMaxLaenge(std::clamp(alt, 0, TextPuffer::kHoechstLaenge)); }
  } grenze{puffer_, puffer_.MaxLaenge()};
  puffer_.SetzeMaxLaenge(0);
  const std::u16string_view alt{ersetzt_.Daten(), static_cast<std::size_t>(ersetztLaenge_)};
  // Swaps the preview for the saved selection: with start 4, a preview of 3 and 6 saved units, 4
  // to 7 is replaced and 4 to 10 ends up selected. It is not logged, so the text again matches
  // what the undo log knows.
  puffer_.ErsetzeOhneProtokoll(kompositionAnfang_, kompositionAnfang_ + kompositionLaenge_, alt);
  puffer_.Waehle(kompositionAnfang_, kompositionAnfang_ + ersetztLaenge_);
}

// The preview is taken out, the old selection restored, and the text then inserted as one logged
// step. Undo therefore leads straight back to the state before the composition.
void TextBoxBase::UebernimmKomposition() {
  if (!kompositionAktiv_)
    return;
  PruefeKomposition();
  if (!kompositionAktiv_)
    return;
  const Stand vorher = Merke();
  // Cleared before any handler can run, so that a handler calling an editing method does not enter
  // the commit a second time.
  kompositionAktiv_ = false;
  const auto n = static_cast<std::size_t>(kompositionLaenge_);
  // Beide Zwischenfelder werden genullt, auch wenn eine Prüfung oder ein Handler scheitert.
  struct Wischer {
    TextBoxBase& b;
    std::size_t n;
    ~Wischer() {
      b.uebernahme_.Nulle(n);
      b.LeereErsetzt();
    }
  } wischer{*this, n};
  // The copy has to be made before StelleErsetztesHer overwrites the preview in puffer_.
  if (n > 0) {
    uebernahme_.Reserviere(n);
    std::memcpy(uebernahme_.Daten(), puffer_.Text().data() + kompositionAnfang_, n * sizeof(char16_t));
  }
  StelleErsetztesHer();
  // An empty preview or a refused change leaves the old selection restored and still selected.
  if (n > 0) {
    const std::u16string_view text{uebernahme_.Daten(), n};
    if (PruefeAenderung(Aenderung{Aenderungsart::Komposition, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(),
                                  text, false}))
      puffer_.Ersetze(text, TextPuffer::Schrittart::Komposition);
  }
  // Nulled ahead of Melde, so that handlers notified there run with both fields already wiped.
  uebernahme_.Nulle(n);
  LeereErsetzt();
  Melde(vorher);
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

void TextBoxBase::Komposition(TextCompositionEventArgs& e) {
  if (e.Handled || !ImeErlaubt())
    return;
  e.Handled = true;
  // A stale composition is dropped first; the phases below then start a new one at the current
  // selection if they need it.
  PruefeKomposition();
  Stand vorher = Merke();
  switch (e.Phase) {
    case KompositionsPhase::Beginn:
      UebernimmKomposition();
      // The commit has already reported its own change, so the state is taken afresh to keep it
      // from being reported twice.
      vorher = Merke();
      BeginneKomposition();
      break;
    case KompositionsPhase::Aenderung: {
      if (!kompositionAktiv_)
        BeginneKomposition();
      const std::u16string text = base::Utf8ZuUtf16(e.Text);
      // The returned count, not the length of text, becomes the preview length, so the range
      // matches what puffer_ really took in.
      const int n =
          puffer_.ErsetzeOhneProtokoll(kompositionAnfang_, kompositionAnfang_ + kompositionLaenge_, text);
      kompositionLaenge_ = n;
      // Cursor counts from the start of the preview and is held within it: with start 10 and n 3,
      // a Cursor of 7 gives 13 and one of -1 gives 10.
      const int c = kompositionAnfang_ + std::min(n, std::max(e.Cursor, 0));
      puffer_.Waehle(c, c);
      // The edit above changed the version. Without a new stamp the next check would discard the
      // composition as a foreign change.
      kompositionsVersion_ = puffer_.Version();
      break;
    }
    case KompositionsPhase::Ende: {
      if (!kompositionAktiv_)
        BeginneKomposition();
      kompositionAktiv_ = false;
      struct Wischer {
        TextBoxBase& b;
        ~Wischer() { b.LeereErsetzt(); }
      } wischer{*this};
      // The final text replaces the original selection, not the preview, and is logged as one
      // step. An empty Text cancels: the selection is simply back.
      StelleErsetztesHer();
      if (!e.Text.empty()) {
        const std::u16string text = base::Utf8ZuUtf16(e.Text);
        if (PruefeAenderung(Aenderung{Aenderungsart::Komposition, puffer_.AuswahlAnfang(),
                                      puffer_.AuswahlEnde(), text, false}))
          puffer_.Ersetze(text, TextPuffer::Schrittart::Komposition);
      }
      break;
    }
  }
  Melde(vorher);
  ZeigePlatzhalter();
  ansicht_->InvalidateVisual();
}

// ---- Zwischenablage ---------------------------------------------------------------------------

namespace {

// Null when the element has no EingabeVerwaltung or that has no clipboard; Copy and Paste then
// return false.
IHostAblage* Ablage(const UIElement& element) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&element);
  return v ? v->Zwischenablage.get() : nullptr;
}

}  // namespace

bool TextBoxBase::Copy() {
  PruefeZugriff();
  if (!KopierenErlaubt() || !puffer_.HatAuswahl())
    return false;
  IHostAblage* ablage = Ablage(*this);
  if (!ablage)
    return false;
  const int anfang = puffer_.AuswahlAnfang(), ende = puffer_.AuswahlEnde();
  // A value from KopierText takes precedence over the selected text; without one the selection is
  // passed as a view, without a copy.
  const std::optional<std::u16string> eigen = KopierText(anfang, ende);
  const std::u16string_view text = eigen ? std::u16string_view(*eigen)
                                         : puffer_.Text().substr(static_cast<std::size_t>(anfang),
                                                                 static_cast<std::size_t>(ende - anfang));
  try {
    return ablage->SchreibeText(text);
  } catch (...) {
    // The exception is swallowed only if MeldeAusnahme returns true; otherwise it travels on to
    // the caller.
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
}

// The selection is removed only after Copy reports success, so a failing clipboard does not cost
// the user the text.
bool TextBoxBase::Cut() {
  if (IsReadOnly() || !Copy())
    return false;
  return Ersetze({}, TextPuffer::Schrittart::Ersetzung, Aenderungsart::Ausschneiden);
}

bool TextBoxBase::Paste() {
  PruefeZugriff();
  if (IsReadOnly())
    return false;
  IHostAblage* ablage = Ablage(*this);
  if (!ablage)
    return false;
  std::optional<std::string> gelesen;
  try {
    gelesen = ablage->LeseText();
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
  if (!gelesen)
    return false;
  // Der Text kann ein Kennwort sein: beide Kopien werden vor der Freigabe genullt.
  struct Wischer {
    std::string& s;
    // explicit_bzero is not optimised away as a plain memset before the release could be. It
    // covers the whole capacity, not just the used length.
    ~Wischer() { explicit_bzero(s.data(), s.capacity()); }
  } wischer{*gelesen};
  Kratzfeld feld;
  std::size_t n = feld.SetzeUtf8(*gelesen);
  std::u16string_view text(feld.Daten(), n);
  // A box without AcceptsReturn keeps only what precedes the first break: "a\r\nb" becomes "a".
  // With no break both searches give npos and the text stays whole.
  if (!AcceptsReturn())
    text = text.substr(0, std::min(text.find(u'\r'), text.find(u'\n')));
  return Ersetze(text, TextPuffer::Schrittart::Ersetzung, Aenderungsart::Einfuegen);
}

}  // namespace velmor::ui
