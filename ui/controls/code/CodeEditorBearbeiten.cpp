// Bearbeiten, Tasten, Zeilenbefehle, Zeiger, Fokus und Blinken des Code-Editors. Jeder
// Bearbeitungsbefehl läuft durch den Rahmen Bearbeite; jede Bewegung von Caret oder Auswahl endet in
// Waehle. TextChanged kommt daher immer vor SelectionChanged.

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeSuchleiste.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

using Art = TextPuffer::Schrittart;

namespace {
// True as soon as one bit of f is set in m; with several flags in f, one match is enough.
bool Hat(ModifierKeys m, ModifierKeys f) noexcept {
  return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(f)) != 0;
}
bool Leer(char16_t c) noexcept {
  return c == u' ' || c == u'\t';
}
// Die Zahl der führenden Tabulatoren und Leerzeichen.
std::int32_t Einzug(std::u16string_view zeile) noexcept {
  std::int32_t i = 0;
  // A line made up of nothing but blanks returns its full length. Kommentiere uses this equality
  // to recognise blank lines, and KlugerAnfang then lands on the line end.
  while (i < static_cast<std::int32_t>(zeile.size()) && Leer(zeile[static_cast<std::size_t>(i)]))
    ++i;
  return i;
}
}  // namespace

// Der Teilnehmer am Bildtakt, der das Caret blinken lässt.
class CodeEditor::Taktgeber final : public ITaktTeilnehmer {
 public:
  explicit Taktgeber(Schwach<CodeEditor> editor) : editor_(std::move(editor)) {}
  bool Takt(std::int64_t zeit) override {
    const Ref<CodeEditor> e = editor_.lock();
    return e && e->Schritt(zeit);
  }

 private:
  Schwach<CodeEditor> editor_;
};

EingabeVerwaltung* CodeEditor::Verwaltung() const {
  return EingabeVerwaltung::Von(this);
}

// ---- Auswahl ----

void CodeEditor::Waehle(std::int32_t anker, std::int32_t caret, bool rollen) {
  PruefeZugriff();
  // Taking over a running composition can change the text, so it comes before the old positions
  // and the length are read. The clamping below then works against the final text.
  UebernimmKomposition();
  // Nur der Block selbst und die mehreren Carets setzen die Hauptauswahl, ohne ihren Modus zu beenden.
  if (Spaltenblock && !blockSchritt_) {
    Spaltenblock.reset();
    if (ansicht_)
      ansicht_->InvalidateVisual();
  }
  WeitereAufheben();
  TextPuffer& p = dokument_->Puffer();
  const std::int32_t a0 = p.Anker(), c0 = p.Caret();
  const std::int32_t n = p.Laenge();
  // Out-of-range positions are pulled to the ends of the text instead of being rejected: with
  // length 10, anchor -3 and caret 50 become 0 and 10.
  p.Waehle(std::clamp(anker, 0, n), std::clamp(caret, 0, n));
  // Ein gefalteter Bereich, der das Caret verbirgt, geht auf.
  KlappeAufUm(p.Caret());
  // -1 makes the next Schritt take its own time as the start of the blink phase, so the caret is
  // visible right after a move. merkX_ is left alone here: Senkrecht needs it to survive from one
  // vertical move to the next, and the callers that move horizontally reset it themselves.
  blinkAnfang_ = -1;
  FordereTakt();
  if (ansicht_)
    ansicht_->AuswahlGeaendert();
  if (rollen)
    BringeCaretInsBild();
  MeldeTexteingabe();
  HilfenNachfuehren();
  // Compared with the clamped result, so a request that ends at the same place raises no event. It
  // comes last, so handlers find view, folds and text input already updated.
  if (p.Anker() != a0 || p.Caret() != c0)
    SelectionChanged.Loese(*this);
}

void CodeEditor::Select(std::int32_t anfang, std::int32_t laenge) {
  const std::int32_t n = dokument_->Puffer().Laenge();
  anfang = std::clamp(anfang, 0, n);
  // The sum is formed in 64 bits so that a huge length cannot overflow: with 10 characters, start
  // 7 and length INT32_MAX, the end becomes 10. A negative length gives an empty selection at the
  // start, because the lower bound is the start itself.
  const std::int32_t ende =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(anfang) + laenge, anfang, n));
  Waehle(anfang, ende, true);
}

std::int32_t CodeEditor::SelectionLength() const {
  return dokument_->Puffer().AuswahlEnde() - dokument_->Puffer().AuswahlAnfang();
}

std::u16string CodeEditor::SelectedText() const {
  if (Spaltenblock)
    return BlockText();
  const TextPuffer& p = dokument_->Puffer();
  return std::u16string(p.Text().substr(static_cast<std::size_t>(p.AuswahlAnfang()),
                                        static_cast<std::size_t>(p.AuswahlEnde() - p.AuswahlAnfang())));
}

void CodeEditor::BringeCaretInsBild() {
  if (!ansicht_)
    return;
  const auto [zeile, spalte] = dokument_->Position(dokument_->Puffer().Caret());
  ansicht_->BringeInsBild(zeile, spalte);
}

void CodeEditor::ScrollToLine(std::int32_t zeile) {
  PruefeZugriff();
  if (!ansicht_)
    return;
  zeile = std::clamp(zeile, 0, dokument_->ZeilenAnzahl() - 1);
  ansicht_->Masse();
  ansicht_->SetOffset({ansicht_->Offset().X, ansicht_->ZeilenY(zeile)});
}

// Gives the rectangle of one character in the editor's own coordinates. It is empty without a
// view, for a line hidden in a fold, or when the editor's transform cannot be inverted.
graphics::Rect CodeEditor::ZeichenRechteck(std::int32_t stelle) {
  stelle = std::clamp(stelle, 0, dokument_->Puffer().Laenge());
  const auto [zeile, spalte] = dokument_->Position(stelle);
  Bereiche();
  if (!ansicht_ || Verborgen.Verborgen(zeile))
    return {};
  graphics::Matrix zurueck;
  if (!LokalZuWurzel().TryInvert(zurueck))
    return {};
  const std::int32_t laenge = dokument_->ZeilenEnde(zeile) - dokument_->ZeilenAnfang(zeile);
  const double x1 = ansicht_->ZeichenX(zeile, spalte);
  // At the end of a line the next column is capped to the line length, so both x values coincide
  // and the rectangle has width 0.
  const double x2 = ansicht_->ZeichenX(zeile, std::min(laenge, spalte + 1));
  const double y = ansicht_->ZeilenY(zeile) - ansicht_->Offset().Y;
  // Leads from the view to the root and from there back into the editor. The min and abs below
  // keep the width and height non-negative even if the transform mirrors an axis.
  const graphics::Matrix hin = ansicht_->LokalZuWurzel() * zurueck;
  const graphics::Point a = hin.Transform(x1, y);
  const graphics::Point b = hin.Transform(std::max(x1, x2), y + ansicht_->Zeilenhoehe());
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

// ---- Der Rahmen ----

bool CodeEditor::Bearbeite(const std::function<bool()>& aktion) {
  PruefeZugriff();
  if (IsReadOnly())
    return false;
  UebernimmKomposition();
  const TextPuffer& p = dokument_->Puffer();
  // Read after the composition has been taken over, so NachAenderung compares against the state
  // directly before the action.
  const std::int32_t a0 = p.Anker(), c0 = p.Caret();
  bool geschehen = false;
  {
    ++schrittTiefe_;
    // The destructor lowers the depth even if the action throws. The enclosing block ends before
    // NachAenderung, so the handlers of SelectionChanged already see the depth lowered again.
    struct Tiefe {
      std::int32_t& t;
      ~Tiefe() { --t; }
    } tiefe{schrittTiefe_};
    geschehen = aktion();
  }
  if (!geschehen)
    return false;
  NachAenderung(a0, c0);
  return true;
}

// Does for edits what Waehle does for moves, but does not set the selection, because the action
// has already placed it in the buffer. The arguments are anchor and caret before the edit and
// serve only to decide whether SelectionChanged is due.
void CodeEditor::NachAenderung(std::int32_t ankerVorher, std::int32_t caretVorher) {
  // After an edit the remembered x position no longer applies; NAN makes Senkrecht measure it anew
  // at the next vertical move.
  merkX_ = NAN;
  blinkAnfang_ = -1;
  FordereTakt();
  if (ansicht_)
    ansicht_->AuswahlGeaendert();
  BringeCaretInsBild();
  MeldeTexteingabe();
  // An ordinary edit ends the column block. The block's own edits set blockSchritt_ and so keep
  // it.
  if (Spaltenblock && !blockSchritt_) {
    Spaltenblock.reset();
    if (ansicht_)
      ansicht_->InvalidateVisual();
  }
  HilfenNachfuehren();
  const TextPuffer& p = dokument_->Puffer();
  if (p.Anker() != ankerVorher || p.Caret() != caretVorher)
    SelectionChanged.Loese(*this);
}

// Brings every line break in the text to the document's own form. Text without a break is copied
// unchanged.
std::u16string CodeEditor::Angeglichen(std::u16string_view text) const {
  if (text.find_first_of(u"\r\n") == std::u16string_view::npos)
    return std::u16string(text);
  const std::u16string_view ende = dokument_->Zeilenende();
  std::u16string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // A CR followed by LF counts as one break, so the LF is skipped. With LF as the document's
      // ending, "a\r\nb\rc" becomes "a\nb\nc"; without the skip, an empty line would appear
      // between a and b.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      aus += ende;
    } else {
      aus += c;
    }
  }
  return aus;
}

bool CodeEditor::ReplaceSelection(std::u16string_view text) {
  // The selection is read inside the action, that is, after a composition has been taken over, so
  // the positions belong to the text that is really being replaced.
  return Bearbeite([&] {
    const TextPuffer& p = dokument_->Puffer();
    return dokument_->Ersetze(p.AuswahlAnfang(), p.AuswahlEnde(), Angeglichen(text), Art::Ersetzung);
  });
}

// ---- Tippen ----

bool CodeEditor::AusLeiste(const RoutedEventArgs& e) const {
  const auto* quelle = dynamic_cast<const Visual*>(e.Source.get());
  // Climbs from the source of the event through the visual parents up to the editor. If it meets
  // the search bar or the go-to-line bar, the input belongs to that bar and the editor must leave
  // it alone. A source that is not a Visual counts as not coming from a bar.
  for (const Visual* v = quelle; v && v != this; v = v->VisualParent().get())
    if ((suchleiste_ && v == suchleiste_.get()) || (zeilensprung_ && v == zeilensprung_.get()))
      return true;
  return false;
}

void CodeEditor::Zeichen(VelmorObject& sender, TextInputEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.IsReadOnly() || editor.AusLeiste(e))
    return;
  e.Handled = true;
  if (editor.Spaltenblock) {
    // The string must live until BlockErsetze returns, because the callback hands out a view of
    // it; every request gets the same text.
    const std::u16string zeichen = Kodiert(e.Zeichen);
    if (!zeichen.empty())
      editor.BlockErsetze([&](std::int32_t) { return std::u16string_view(zeichen); });
    return;
  }
  editor.Tippe(e.Zeichen);
}

void CodeEditor::Tippe(std::int32_t zeichen) {
  // Values outside Unicode and lone surrogates are dropped, since they have no valid UTF-16 form.
  if (zeichen < 0 || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF))
    return;
  std::u16string text;
  if (zeichen >= 0x10000) {
    // Above 0xFFFF a surrogate pair is needed. For 0x1F600 the remainder is 0xF600; its upper bits
    // give 0x3D and so 0xD83D, its lower ten bits give 0x200 and so 0xDE00.
    text += static_cast<char16_t>(0xD800 + ((zeichen - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((zeichen - 0x10000) & 0x3FF));
  } else {
    text += static_cast<char16_t>(zeichen);
  }
  const bool getippt = Bearbeite([&] {
    TextPuffer& p = dokument_->Puffer();
    const std::int32_t c = p.Caret();
    // Overwriting works by selecting the character after the caret, so that the insertion replaces
    // it. With an existing selection that one is replaced instead, and at the end of a line the
    // text is simply inserted, which keeps the line break.
    if (IsOverwriteMode() && !p.HatAuswahl() && c < dokument_->ZeilenEnde(dokument_->ZeileVon(c)))
      p.Waehle(c, Wortgrenzen::NaechsteGrenze(p.Text(), c));
    return p.Ersetze(text, Art::Eingabe);
  });
  // Runs after the edit is complete and only if the text changed. For a character above 0xFFFF it
  // receives the first half of the pair.
  if (getippt)
    NachZeichen(text.front());
}

// ---- Bearbeitungstasten ----

bool CodeEditor::Loesche(bool rueckwaerts, bool wortweise) {
  return Bearbeite([&] {
    TextPuffer& p = dokument_->Puffer();
    return rueckwaerts ? p.LoescheRueckwaerts(wortweise) : p.LoescheVorwaerts(wortweise);
  });
}

void CodeEditor::Bearbeitungstaste(VelmorObject& sender, KeyEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  // Alt is excluded because AltGr commonly arrives as Ctrl+Alt; otherwise typing some characters
  // on such a layout would trigger commands such as copy or undo.
  if (e.Handled || Hat(e.Modifikatoren, ModifierKeys::Alt) || editor.AusLeiste(e))
    return;
  if (editor.Bearbeitung(e))
    e.Handled = true;
}

// The result says whether the key belongs to the editor, not whether anything changed: Backspace
// at the start of the text or in a read-only editor is still consumed. Combinations that are not
// used return false and stay free for other handlers.
bool CodeEditor::Bearbeitung(KeyEventArgs& e) {
  const bool strg = Hat(e.Modifikatoren, ModifierKeys::Control);
  const bool umsch = Hat(e.Modifikatoren, ModifierKeys::Shift);
  switch (e.Key) {
    case Key::Back:
      if (umsch)
        return false;
      Loesche(true, strg);
      return true;
    case Key::Delete:
      if (strg && umsch)
        return false;
      if (umsch)
        Cut();
      else
        Loesche(false, strg);
      return true;
    case Key::Tab:
      if (strg)
        return false;
      Einruecken(umsch);
      return true;
    case Key::Enter:
      if (strg)
        return false;
      NeueZeile();
      return true;
    case Key::Insert:
      if (strg && umsch)
        return false;
      if (strg)
        Copy();
      else if (umsch)
        Paste();
      else
        Umschalten();
      return true;
    case Key::C:
    case Key::V:
    case Key::X:
    case Key::Y:
      if (!strg || umsch)
        return false;
      if (e.Key == Key::C)
        Copy();
      else if (e.Key == Key::V)
        Paste();
      else if (e.Key == Key::X)
        Cut();
      else
        Redo();
      return true;
    case Key::Z:
      if (!strg)
        return false;
      if (umsch)
        Redo();
      else
        Undo();
      return true;
    default:
      return false;
  }
}

// Splits the line and carries its indentation over. For "    ab  cd" with the caret at 6, the
// indentation is 4 blanks and j moves to 8, so the result is "    ab" and "    cd".
bool CodeEditor::NeueZeile() {
  const TextPuffer& p = dokument_->Puffer();
  const std::u16string_view text = p.Text();
  const std::int32_t s = p.AuswahlAnfang(), e = p.AuswahlEnde();
  const std::int32_t anfang = dokument_->ZeilenAnfang(dokument_->ZeileVon(s));
  std::int32_t i = anfang;
  // Stops at the selection start: if the caret stands inside the indentation, only the part to its
  // left is copied, and the new line does not end up deeper than the caret was.
  while (i < s && Leer(text[static_cast<std::size_t>(i)]))
    ++i;
  std::u16string neu(dokument_->Zeilenende());
  neu.append(text.substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(i - anfang)));
  const std::int32_t ende = dokument_->ZeilenEnde(dokument_->ZeileVon(e));
  std::int32_t j = e;
  // Blanks after the selection are swallowed, so the remaining text starts directly behind the
  // copied indentation instead of being pushed further right.
  while (j < ende && Leer(text[static_cast<std::size_t>(j)]))
    ++j;
  return Bearbeite([&] { return dokument_->Ersetze(s, j, neu, Art::Ersetzung); });
}

// Has two ways: without a line break in the selection, Tab replaces the selection; otherwise, and
// for every step back, whole lines are rebuilt and replaced in a single edit.
bool CodeEditor::Einruecken(bool zurueck) {
  TextPuffer& p = dokument_->Puffer();
  const std::int32_t s = p.AuswahlAnfang(), e = p.AuswahlEnde();
  const bool mehrzeilig = dokument_->ZeileVon(s) != dokument_->ZeileVon(e);
  const std::int32_t tab = TabSize();
  if (!mehrzeilig && !zurueck) {
    std::u16string einfuegen = u"\t";
    if (InsertSpaces()) {
      const auto [zeile, spalte] = dokument_->Position(s);
      // Fills up to the next tab stop rather than inserting a fixed width: with a tab size of 4,
      // visible column 6 gets 2 spaces and column 8 gets 4.
      einfuegen.assign(static_cast<std::size_t>(tab - dokument_->SichtSpalte(zeile, spalte, tab) % tab),
                       u' ');
    }
    return Bearbeite([&] { return dokument_->Ersetze(s, e, einfuegen, Art::Ersetzung); });
  }
  const auto [erste, letzte] = AuswahlZeilen();
  const std::int32_t von = dokument_->ZeilenAnfang(erste), bis = dokument_->ZeilenEnde(letzte);
  const std::u16string_view text = p.Text();
  const std::int32_t caretZeile = dokument_->ZeileVon(p.Caret());
  const std::int32_t caretSpalte = p.Caret() - dokument_->ZeilenAnfang(caretZeile);
  std::int32_t vorCaret = 0;
  std::u16string neu;
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (z > erste) {
      // The original line break between two lines is copied as it stands, so a text with mixed
      // endings keeps them.
      const std::int32_t u = dokument_->ZeilenEnde(z - 1), w = dokument_->ZeilenAnfang(z);
      neu.append(text.substr(static_cast<std::size_t>(u), static_cast<std::size_t>(w - u)));
    }
    std::u16string_view zeile = dokument_->Zeile(z);
    if (!zurueck) {
      // Empty lines get no indentation, which would otherwise leave trailing blanks.
      if (!zeile.empty())
        neu += InsertSpaces() ? std::u16string(static_cast<std::size_t>(tab), u' ') : std::u16string(u"\t");
      neu += zeile;
      continue;
    }
    std::int32_t weg = 0;
    // One step back removes either one leading tab or up to one tab width of spaces: with a tab
    // size of 4, two leading spaces remove just those two.
    if (!zeile.empty() && zeile[0] == u'\t')
      weg = 1;
    else
      while (weg < tab && weg < static_cast<std::int32_t>(zeile.size()) &&
             zeile[static_cast<std::size_t>(weg)] == u' ')
        ++weg;
    if (z == caretZeile)
      vorCaret = std::min(weg, caretSpalte);
    neu += zeile.substr(static_cast<std::size_t>(weg));
  }
  // If nothing could be removed or added, no edit takes place, so no empty step and no change
  // notice arises.
  if (neu == text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)))
    return false;
  const std::int32_t caret = p.Caret();
  return Bearbeite([&] {
    if (!dokument_->Ersetze(von, bis, neu, Art::Ersetzung))
      return false;
    if (mehrzeilig)
      p.Waehle(von, von + static_cast<std::int32_t>(neu.size()));
    else
      p.Waehle(caret - vorCaret, caret - vorCaret);
    return true;
  });
}

bool CodeEditor::Umschalten() {
  SetIsOverwriteMode(!IsOverwriteMode());
  return true;
}

bool CodeEditor::Undo() {
  return Bearbeite([&] { return dokument_->Puffer().Rueckgaengig(); });
}

bool CodeEditor::Redo() {
  return Bearbeite([&] { return dokument_->Puffer().Wiederholen(); });
}

// ---- Ablage ----

std::pair<std::int32_t, std::int32_t> CodeEditor::ZeileBei(std::int32_t stelle) const {
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  const std::int32_t ende = zeile + 1 < dokument_->ZeilenAnzahl() ? dokument_->ZeilenAnfang(zeile + 1)
                                                                  : dokument_->Puffer().Laenge();
  return {dokument_->ZeilenAnfang(zeile), ende};
}

namespace {
std::shared_ptr<IHostAblage> Ablage(EingabeVerwaltung* v) {
  return v ? v->Zwischenablage : nullptr;
}
}  // namespace

bool CodeEditor::Copy() {
  PruefeZugriff();
  const std::shared_ptr<IHostAblage> ablage = Ablage(Verwaltung());
  if (!ablage)
    return false;
  const TextPuffer& p = dokument_->Puffer();
  // Without a selection the whole line of the caret is copied, including its break.
  const auto [von, bis] =
      p.HatAuswahl() ? std::pair(p.AuswahlAnfang(), p.AuswahlEnde()) : ZeileBei(p.Caret());
  try {
    return ablage->SchreibeText(
        p.Text().substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)));
  } catch (...) {
    // An exception from the host's clipboard is reported to the application and becomes false
    // here, so a key press does not fail because of it.
    Anwendung::MeldeAusnahme(std::current_exception());
    return false;
  }
}

bool CodeEditor::Cut() {
  // Copying comes first and must succeed: if the clipboard refuses the text, nothing is deleted.
  if (IsReadOnly() || !Copy())
    return false;
  const TextPuffer& p = dokument_->Puffer();
  const std::pair<std::int32_t, std::int32_t> bereich =
      p.HatAuswahl() ? std::pair(p.AuswahlAnfang(), p.AuswahlEnde()) : ZeileBei(p.Caret());
  // bereich is an ordinary pair and not a structured binding, since a lambda cannot capture the
  // latter before C++20.
  return Bearbeite([&] { return dokument_->Ersetze(bereich.first, bereich.second, u"", Art::Ersetzung); });
}

bool CodeEditor::Paste() {
  PruefeZugriff();
  if (IsReadOnly())
    return false;
  const std::shared_ptr<IHostAblage> ablage = Ablage(Verwaltung());
  if (!ablage)
    return false;
  try {
    const std::optional<std::string> text = ablage->LeseText();
    if (!text)
      return false;
    // Goes through ReplaceSelection, so pasted line breaks take on the document's form and a
    // selection is replaced.
    return ReplaceSelection(base::Utf8ZuUtf16(*text));
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
    return false;
  }
}

// ---- Klammern ----

bool CodeEditor::IstKlammer(char16_t c) noexcept {
  return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}';
}

namespace {

// Ob ein Zeichen, das ein Abschnitt dieser Art deckt, als Klammer zählt.
bool ZaehltIn(CodeArt art) noexcept {
  return art != CodeArt::Bezeichner && art != CodeArt::Zeichenkette && art != CodeArt::Kommentar;
}

// Der Abschnitt, der eine Spalte deckt, über nach Anfang sortierte Abschnitte ohne Überlappung; k
// wandert mit den Spalten der Suche (vorwärts oder rückwärts) und bleibt zwischen zwei Fragen stehen.
const CodeAbschnitt* Deckend(const std::vector<CodeAbschnitt>& abschnitte, std::size_t& k,
                             std::int32_t spalte) {
  if (abschnitte.empty())
    return nullptr;
  k = std::min(k, abschnitte.size() - 1);
  while (k > 0 && abschnitte[k].Anfang > spalte)
    --k;
  while (k + 1 < abschnitte.size() && abschnitte[k + 1].Anfang <= spalte)
    ++k;
  const CodeAbschnitt& a = abschnitte[k];
  return a.Anfang <= spalte && spalte < std::int64_t(a.Anfang) + a.Laenge ? &a : nullptr;
}

}  // namespace

// Says whether the character lies outside identifiers, strings and comments. A position that no
// section covers counts as a bracket.
bool CodeEditor::ZaehltAlsKlammer(std::int32_t stelle) {
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  const std::int32_t spalte = stelle - dokument_->ZeilenAnfang(zeile);
  std::vector<CodeAbschnitt> abschnitte;
  Abschnitte(zeile, abschnitte);
  // Binary search for the first section that starts after the column; the one before it is the
  // only candidate. Deckend then checks whether it really reaches that far.
  std::size_t k = static_cast<std::size_t>(
      std::partition_point(abschnitte.begin(), abschnitte.end(),
                           [&](const CodeAbschnitt& a) { return a.Anfang <= spalte; }) -
      abschnitte.begin());
  k = k > 0 ? k - 1 : 0;
  const CodeAbschnitt* a = Deckend(abschnitte, k, spalte);
  return !a || ZaehltIn(a->Art);
}

// Finds the matching bracket by counting depth, or returns -1. In "(a(b))" from 0 the depth runs
// 1, 2, 1, 0 and ends at 5. The start must itself count as a bracket, which MatchingBrackets
// checks beforehand; otherwise the count would not begin with 1 at the start.
std::int32_t CodeEditor::Partner(std::int32_t stelle) {
  const std::u16string_view text = dokument_->Puffer().Text();
  if (stelle < 0 || stelle >= static_cast<std::int32_t>(text.size()))
    return -1;
  const char16_t c = text[static_cast<std::size_t>(stelle)];
  char16_t auf, zu;
  switch (c) {
    case u'(':
    case u')':
      auf = u'(', zu = u')';
      break;
    case u'[':
    case u']':
      auf = u'[', zu = u']';
      break;
    case u'{':
    case u'}':
      auf = u'{', zu = u'}';
      break;
    default:
      return -1;
  }
  const bool vorwaerts = c == auf;
  const std::int32_t schritt = vorwaerts ? 1 : -1;
  const std::int32_t startZeile = dokument_->ZeileVon(stelle);
  // Die Abschnitte einer Zeile einmal je Zeile.
  std::int32_t zeile = startZeile, zeilenAnfang = dokument_->ZeilenAnfang(zeile),
               zeilenEnde = dokument_->ZeilenEnde(zeile);
  std::vector<CodeAbschnitt> abschnitte;
  Abschnitte(zeile, abschnitte);
  std::size_t k = vorwaerts ? 0 : abschnitte.size();
  std::int32_t tiefe = 0;
  // Auch in einer langen Zeile geht die Suche nur kKlammerzeichen weit.
  const std::int64_t grenze =
      vorwaerts ? std::min<std::int64_t>(text.size(), std::int64_t(stelle) + kKlammerzeichen)
                : std::max<std::int64_t>(-1, std::int64_t(stelle) - kKlammerzeichen);
  for (std::int32_t i = stelle; i != grenze; i += schritt) {
    // The index of the line end still belongs to the current line. The sections are fetched again
    // only when the search leaves the range, and the distance in lines is checked at the same
    // time.
    if (i < zeilenAnfang || i > zeilenEnde) {
      zeile = dokument_->ZeileVon(i);
      if (std::abs(zeile - startZeile) > kKlammerweite)
        return -1;
      zeilenAnfang = dokument_->ZeilenAnfang(zeile);
      zeilenEnde = dokument_->ZeilenEnde(zeile);
      Abschnitte(zeile, abschnitte);
      // The search enters a new line from the left when going forward and from the right when
      // going backward, so k starts at the matching end.
      k = vorwaerts ? 0 : abschnitte.size();
    }
    const char16_t d = text[static_cast<std::size_t>(i)];
    if (d != auf && d != zu)
      continue;
    const CodeAbschnitt* a = Deckend(abschnitte, k, i - zeilenAnfang);
    if (a && !ZaehltIn(a->Art))
      continue;
    // The type the search started from raises the depth, the other lowers it; going backward, the
    // closing bracket is therefore the one that raises it.
    tiefe += (d == (vorwaerts ? auf : zu)) ? 1 : -1;
    if (tiefe == 0)
      return i;
  }
  return -1;
}

std::optional<std::pair<std::int32_t, std::int32_t>> CodeEditor::MatchingBrackets() {
  const TextPuffer& p = dokument_->Puffer();
  const std::u16string_view text = p.Text();
  const std::int32_t c = p.Caret();
  // The character before the caret has priority over the one after it. The first one that counts
  // decides: if it has no partner, the result is empty and the other is not tried.
  for (const std::int32_t o : {c - 1, c}) {
    if (o < 0 || o >= static_cast<std::int32_t>(text.size()))
      continue;
    if (!IstKlammer(text[static_cast<std::size_t>(o)]) || !ZaehltAlsKlammer(o))
      continue;
    const std::int32_t partner = Partner(o);
    if (partner < 0)
      return std::nullopt;
    return std::pair(std::min(o, partner), std::max(o, partner));
  }
  return std::nullopt;
}

// ---- Komposition ----

void CodeEditor::MeldeTexteingabe() {
  if (!ansicht_ || !GetValue(IsFocusedProperty))
    return;
  EingabeVerwaltung* v = Verwaltung();
  if (!v)
    return;
  const graphics::Rect r = ansicht_->CaretRechteck();
  graphics::Matrix zurueck;
  if (!LokalZuWurzel().TryInvert(zurueck))
    return;
  const graphics::Point a = (ansicht_->LokalZuWurzel() * zurueck).Transform(r.X, r.Y);
  const bool nur = IsReadOnly();
  v->MeldeTexteingabe(this, !nur, nur ? Tastaturart::Keine : Tastaturart::Text, Eingabeaktion::Standard, true,
                      false, a.X, a.Y, r.Width, r.Height);
}

void CodeEditor::Komposition(VelmorObject& sender, TextCompositionEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.IsReadOnly())
    return;
  e.Handled = true;
  editor.Komponiere(e);
}

// Drops the composition state without touching the text. It is used when the buffer version shows
// that someone else has changed the text, so the remembered positions may no longer fit.
void CodeEditor::GibKompositionAuf() {
  komponiert_ = false;
  // Die Vorschau steht ohne Schritt im Text: das Protokoll passt nicht mehr zu ihm.
  if (kompLaenge_ > 0 || !ersetzt_.empty())
    dokument_->Puffer().LeereProtokoll();
  ersetzt_.clear();
  kompLaenge_ = 0;
}

// Makes the current selection the range of the composition and remembers its text, so it can be
// restored before the final step or on cancellation. The version records the state to which these
// positions apply.
void CodeEditor::Beginne() {
  const TextPuffer& p = dokument_->Puffer();
  kompAnfang_ = p.AuswahlAnfang();
  kompLaenge_ = p.AuswahlEnde() - kompAnfang_;
  ersetzt_ = SelectedText();
  kompVersion_ = p.Version();
  komponiert_ = true;
}

// Turns the preview into a real step. For "abc" with b selected and the preview "xy", "axyc" first
// goes back to "abc" and then becomes "axyc" by a logged replacement, so one undo leads back to
// "abc".
void CodeEditor::UebernimmKomposition() {
  if (!komponiert_)
    return;
  TextPuffer& p = dokument_->Puffer();
  if (p.Version() != kompVersion_) {
    GibKompositionAuf();
    return;
  }
  // Cleared before the text changes, so a further call arriving in the meantime returns at once.
  komponiert_ = false;
  const std::u16string genommen(
      p.Text().substr(static_cast<std::size_t>(kompAnfang_), static_cast<std::size_t>(kompLaenge_)));
  const std::int32_t n = p.ErsetzeOhneProtokoll(kompAnfang_, kompAnfang_ + kompLaenge_, ersetzt_);
  p.Waehle(kompAnfang_, kompAnfang_ + n);
  ersetzt_.clear();
  kompLaenge_ = 0;
  // With an empty preview it ends with the restored original text.
  if (!genommen.empty())
    p.Ersetze(genommen, Art::Komposition);
}

void CodeEditor::Komponiere(TextCompositionEventArgs& e) {
  if (Spaltenblock) {
    Spaltenblock.reset();
    if (ansicht_)
      ansicht_->InvalidateVisual();
  }
  TextPuffer& p = dokument_->Puffer();
  // Must come before the phases, which all work with the remembered positions. If this drops the
  // composition, a change or end phase begins a new one at the current selection.
  if (komponiert_ && p.Version() != kompVersion_)
    GibKompositionAuf();
  const std::int32_t a0 = p.Anker(), c0 = p.Caret();
  const std::u16string text = base::Utf8ZuUtf16(e.Text);
  switch (e.Phase) {
    case KompositionsPhase::Beginn:
      UebernimmKomposition();
      Beginne();
      break;
    case KompositionsPhase::Aenderung: {
      if (!komponiert_)
        Beginne();
      // Each new preview replaces the previous one without a log entry, and the returned length
      // marks the range for the next one. Only the result at the end enters the undo log.
      kompLaenge_ = p.ErsetzeOhneProtokoll(kompAnfang_, kompAnfang_ + kompLaenge_, text);
      // The reported cursor is limited to the preview: a negative value puts the caret at its
      // start, one that is too large at its end.
      const std::int32_t caret = kompAnfang_ + std::min(kompLaenge_, std::max(e.Cursor, 0));
      p.Waehle(caret, caret);
      // Taken after the editor's own change; otherwise the next phase would mistake that change
      // for a foreign one and abandon the composition.
      kompVersion_ = p.Version();
      break;
    }
    case KompositionsPhase::Ende: {
      if (!komponiert_)
        Beginne();
      komponiert_ = false;
      // The original text comes back first, then the final text replaces it as one logged step. An
      // empty final text therefore means cancellation, and the original stays.
      const std::int32_t n = p.ErsetzeOhneProtokoll(kompAnfang_, kompAnfang_ + kompLaenge_, ersetzt_);
      p.Waehle(kompAnfang_, kompAnfang_ + n);
      ersetzt_.clear();
      kompLaenge_ = 0;
      if (!text.empty())
        p.Ersetze(text, Art::Komposition);
      break;
    }
  }
  NachAenderung(a0, c0);
}

// ---- Befehle und Bewegung ----

void CodeEditor::Befehlstaste(VelmorObject& sender, KeyEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (!e.Handled && editor.Befehl(e))
    e.Handled = true;
}

// The order matters: the search and diagnostic keys and the opening of the bars also work from
// inside a bar, everything after AusLeiste does not. Modifiers are compared exactly, so
// Ctrl+Shift+D does not trigger the command on Ctrl+D.
bool CodeEditor::Befehl(KeyEventArgs& e) {
  const ModifierKeys m = e.Modifikatoren;
  const bool nurStrg = m == ModifierKeys::Control;
  // F3 und F8 ohne oder nur mit Shift; die Suche trägt ihre Schritte nach.
  if ((e.Key == Key::F3 || e.Key == Key::F8) && (m == ModifierKeys::None || m == ModifierKeys::Shift)) {
    if (e.Key == Key::F8)
      GoToNextDiagnostic(m == ModifierKeys::Shift);
    else if (!Suchbegriff.empty())
      FindNext(Suchbegriff, Suchoptionen, m == ModifierKeys::Shift);
    return true;
  }
  // Die Leisten öffnen auch aus einer Leiste heraus.
  if (nurStrg && akkord_ == Key::None && (e.Key == Key::F || e.Key == Key::H || e.Key == Key::G)) {
    if (e.Key == Key::G)
      OpenGoToLine();
    else
      OpenFindBar(e.Key == Key::H);
    return true;
  }
  if (AusLeiste(e))
    return false;
  if (akkord_ != Key::None) {
    const Key erste = akkord_;
    // The first key is forgotten before the second is examined. A second key that does not fit
    // falls through to the single commands: Ctrl+K followed by Ctrl+D duplicates the line.
    akkord_ = Key::None;
    if (nurStrg) {
      if (erste == Key::K && e.Key == Key::I) {
        ShowQuickInfo(dokument_->Puffer().Caret());
        return true;
      }
      if (erste == Key::K && (e.Key == Key::C || e.Key == Key::U)) {
        Kommentiere(e.Key == Key::C ? Kommentarart::Hinzu : Kommentarart::Weg);
        return true;
      }
      if (erste == Key::M && (e.Key == Key::M || e.Key == Key::L)) {
        if (e.Key == Key::L)
          ToggleAllFolds();
        else
          FalteAmCaret();
        return true;
      }
    }
  }
  if (nurStrg && (e.Key == Key::K || e.Key == Key::M)) {
    akkord_ = e.Key;
    return true;
  }
  if (nurStrg && (e.Key == Key::OemQuestion || e.Key == Key::Divide)) {
    Kommentiere(Kommentarart::Umschalten);
    return true;
  }
  if (nurStrg && e.Key == Key::D) {
    Verdopple();
    return true;
  }
  if (m == ModifierKeys::Alt && (e.Key == Key::Up || e.Key == Key::Down)) {
    Verschiebe(e.Key == Key::Up ? -1 : 1);
    return true;
  }
  return false;
}

void CodeEditor::TasteRunter(VelmorObject& sender, KeyEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.AusLeiste(e))
    return;
  if (editor.Bewege(e))
    e.Handled = true;
}

bool CodeEditor::Bewege(KeyEventArgs& e) {
  if (Hat(e.Modifikatoren, ModifierKeys::Alt) || Hat(e.Modifikatoren, ModifierKeys::Windows))
    return false;
  const bool strg = Hat(e.Modifikatoren, ModifierKeys::Control);
  const bool umsch = Hat(e.Modifikatoren, ModifierKeys::Shift);
  const TextPuffer& p = dokument_->Puffer();
  const std::u16string_view text = p.Text();
  const std::int32_t c = p.Caret();
  std::int32_t ziel;
  switch (e.Key) {
    case Key::Left:
      // With a selection and without Shift, the arrow only collapses it to its edge on that side,
      // even with Ctrl. Otherwise it moves by one boundary or one word.
      ziel = !umsch && p.HatAuswahl() ? p.AuswahlAnfang()
             : strg                   ? Wortgrenzen::VorigesWort(text, c)
                                      : Wortgrenzen::VorigeGrenze(text, c);
      merkX_ = NAN;
      ziel = UeberspringeVerborgenes(ziel, false);
      break;
    case Key::Right:
      ziel = !umsch && p.HatAuswahl() ? p.AuswahlEnde()
             : strg                   ? Wortgrenzen::NaechstesWort(text, c)
                                      : Wortgrenzen::NaechsteGrenze(text, c);
      merkX_ = NAN;
      ziel = UeberspringeVerborgenes(ziel, true);
      break;
    case Key::Home:
      ziel = strg ? 0 : KlugerAnfang(c);
      merkX_ = NAN;
      break;
    case Key::End:
      ziel = strg ? p.Laenge() : dokument_->ZeilenEnde(dokument_->ZeileVon(c));
      merkX_ = NAN;
      break;
    case Key::Up:
    case Key::Down:
      if (strg)
        return false;
      ziel = Senkrecht(e.Key == Key::Up ? -1 : 1);
      break;
    case Key::PageUp:
    case Key::PageDown: {
      if (strg)
        return false;
      std::int32_t n = ansicht_ ? ansicht_->LetzteZeile() - ansicht_->ErsteZeile() : 1;
      if (n < 2)
        n = 1;
      ziel = Senkrecht(e.Key == Key::PageUp ? -n : n);
      break;
    }
    case Key::A:
      if (!strg || umsch)
        return false;
      Waehle(0, p.Laenge(), true);
      return true;
    default:
      return false;
  }
  // With Shift the anchor stays and the selection grows or shrinks; without it, anchor and caret
  // meet at the target.
  Waehle(umsch ? p.Anker() : ziel, ziel, true);
  return true;
}

// Switches between the first non-blank character and the line start. With a line start of 100 and
// an indentation of 4, position 110 leads to 104, 104 to 100, and 100 back to 104.
std::int32_t CodeEditor::KlugerAnfang(std::int32_t stelle) const {
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  const std::int32_t anfang = dokument_->ZeilenAnfang(zeile);
  const std::int32_t erstes = anfang + Einzug(dokument_->Zeile(zeile));
  return stelle == erstes ? anfang : erstes;
}

// Moves by visible rows, so folded lines are skipped. Beyond the first row it gives the start of
// the text, beyond the last its end.
std::int32_t CodeEditor::Senkrecht(std::int32_t reihen) {
  const auto [zeile, spalte] = dokument_->Position(dokument_->Puffer().Caret());
  Bereiche();
  const std::int64_t reihe = std::int64_t(Verborgen.ReiheVon(zeile)) + reihen;
  if (reihe < 0)
    return 0;
  if (reihe >= Verborgen.Reihen(dokument_->ZeilenAnzahl()))
    return dokument_->Puffer().Laenge();
  const std::int32_t ziel = Verborgen.ZeileVon(static_cast<std::int32_t>(reihe));
  std::int32_t zielSpalte = spalte;
  if (ansicht_) {
    // The x position is measured once at the start of a run of vertical moves and then kept.
    // Passing through a short line puts the caret at that line's end, yet the next long line
    // brings it back to the old x position.
    if (std::isnan(merkX_))
      merkX_ = ansicht_->Satz(zeile)->CaretX(spalte);
    zielSpalte = ansicht_->Satz(ziel)->SpalteBei(merkX_);
  }
  return dokument_->Index(ziel, zielSpalte);
}

// Without this, Waehle would open the fold as soon as the caret stepped into it. Forward, the
// target becomes the start of the next visible row; backward, or if there is no further row, the
// end of the visible line belonging to the fold.
std::int32_t CodeEditor::UeberspringeVerborgenes(std::int32_t stelle, bool vorwaerts) {
  Bereiche();
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  if (!Verborgen.Verborgen(zeile))
    return stelle;
  const std::int32_t reihe = Verborgen.ReiheVon(zeile);
  if (vorwaerts && reihe + 1 < Verborgen.Reihen(dokument_->ZeilenAnzahl()))
    return dokument_->ZeilenAnfang(Verborgen.ZeileVon(reihe + 1));
  return dokument_->ZeilenEnde(Verborgen.ZeileVon(reihe));
}

std::pair<std::int32_t, std::int32_t> CodeEditor::AuswahlZeilen() const {
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t erste = dokument_->ZeileVon(p.AuswahlAnfang());
  std::int32_t letzte = dokument_->ZeileVon(p.AuswahlEnde());
  // A selection that ends exactly at the start of a line does not include that line. With line
  // starts 0, 10 and 20, a selection from 3 to 20 covers only the first two lines.
  if (letzte > erste && p.AuswahlEnde() == dokument_->ZeilenAnfang(letzte))
    --letzte;
  return {erste, letzte};
}

// ---- Zeilenbefehle ----

bool CodeEditor::Kommentiere(Kommentarart art) {
  const auto* kommentar = dynamic_cast<const ICodeKommentar*>(Language().get());
  if (IsReadOnly() || !kommentar)
    return false;
  const std::u16string marke(kommentar->Zeilenkommentar());
  if (marke.empty())
    return false;
  const auto [erste, letzte] = AuswahlZeilen();
  std::int32_t c = INT32_MAX;
  bool alle = true, eine = false;
  for (std::int32_t z = erste; z <= letzte; ++z) {
    const std::u16string_view zeile = dokument_->Zeile(z);
    const std::int32_t einzug = Einzug(zeile);
    if (einzug == static_cast<std::int32_t>(zeile.size()))
      continue;
    eine = true;
    // The smallest indentation becomes the common column for inserted markers. With indentations 4
    // and 8 both markers stand at column 4, and the second line keeps its other 4 blanks behind
    // the marker, so removal restores it exactly.
    c = std::min(c, einzug);
    if (zeile.substr(static_cast<std::size_t>(einzug)).substr(0, marke.size()) != marke)
      alle = false;
  }
  if (!eine)
    return false;
  const bool hinzu = art == Kommentarart::Hinzu || (art == Kommentarart::Umschalten && !alle);
  TextPuffer& p = dokument_->Puffer();
  const std::u16string_view text = p.Text();
  const std::int32_t von = dokument_->ZeilenAnfang(erste), bis = dokument_->ZeilenEnde(letzte);
  const auto [caretZeile, caretSpalte] = dokument_->Position(p.Caret());
  std::int32_t verschiebung = 0;
  std::u16string neu;
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (z > erste) {
      const std::int32_t u = dokument_->ZeilenEnde(z - 1), w = dokument_->ZeilenAnfang(z);
      neu.append(text.substr(static_cast<std::size_t>(u), static_cast<std::size_t>(w - u)));
    }
    const std::u16string_view zeile = dokument_->Zeile(z);
    const std::int32_t einzug = Einzug(zeile);
    if (einzug == static_cast<std::int32_t>(zeile.size())) {
      neu += zeile;
      continue;
    }
    if (hinzu) {
      neu += zeile.substr(0, static_cast<std::size_t>(c));
      neu += marke;
      neu += zeile.substr(static_cast<std::size_t>(c));
      if (z == caretZeile && caretSpalte >= c)
        verschiebung = static_cast<std::int32_t>(marke.size());
    } else if (zeile.substr(static_cast<std::size_t>(einzug)).substr(0, marke.size()) == marke) {
      neu += zeile.substr(0, static_cast<std::size_t>(einzug));
      neu += zeile.substr(static_cast<std::size_t>(einzug) + marke.size());
      // If the caret stands inside the marker, it moves back only to the marker's start: with
      // indentation 4, a two-character marker and caret column 5, the shift is -1.
      if (z == caretZeile && caretSpalte >= einzug)
        verschiebung = -std::min<std::int32_t>(caretSpalte - einzug, static_cast<std::int32_t>(marke.size()));
    } else {
      neu += zeile;
    }
  }
  if (neu == text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)))
    return false;
  const bool auswahl = p.HatAuswahl();
  const std::int32_t caret = p.Caret();
  return Bearbeite([&] {
    if (!dokument_->Ersetze(von, bis, neu, Art::Ersetzung))
      return false;
    if (auswahl)
      p.Waehle(von, von + static_cast<std::int32_t>(neu.size()));
    else
      p.Waehle(caret + verschiebung, caret + verschiebung);
    return true;
  });
}

// With a selection, a copy is placed directly behind it and selected. Without one, the line is
// repeated below and the caret goes to the same column of the copy.
bool CodeEditor::Verdopple() {
  if (IsReadOnly())
    return false;
  TextPuffer& p = dokument_->Puffer();
  if (p.HatAuswahl()) {
    const std::u16string kopie = SelectedText();
    const std::int32_t ende = p.AuswahlEnde();
    return Bearbeite([&] {
      if (!dokument_->Ersetze(ende, ende, kopie, Art::Ersetzung))
        return false;
      p.Waehle(ende, ende + static_cast<std::int32_t>(kopie.size()));
      return true;
    });
  }
  const auto position = dokument_->Position(p.Caret());
  const std::int32_t zeile = position.first, spalte = position.second;
  // The break comes before the copied line and the insertion point is the line end, so this also
  // works on a last line that has no break.
  std::u16string neu(dokument_->Zeilenende());
  neu += dokument_->Zeile(zeile);
  const std::int32_t ende = dokument_->ZeilenEnde(zeile);
  return Bearbeite([&] {
    if (!dokument_->Ersetze(ende, ende, neu, Art::Ersetzung))
      return false;
    const std::int32_t ziel = dokument_->Index(zeile + 1, spalte);
    p.Waehle(ziel, ziel);
    return true;
  });
}

// Swaps the selected lines with the neighbour above (-1) or below (1) in one replacement. For
// lines A, B, C, moving B up replaces the range from the start of A to the end of B with B, break,
// A.
bool CodeEditor::Verschiebe(std::int32_t richtung) {
  if (IsReadOnly())
    return false;
  const auto zeilen = AuswahlZeilen();
  const std::int32_t erste = zeilen.first, letzte = zeilen.second;
  // At the edge of the document there is no neighbour to swap with, so nothing happens.
  if ((richtung < 0 && erste == 0) || (richtung > 0 && letzte >= dokument_->ZeilenAnzahl() - 1))
    return false;
  const std::u16string ende(dokument_->Zeilenende());
  std::u16string auswahl;
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (z > erste)
      auswahl += ende;
    auswahl += dokument_->Zeile(z);
  }
  const std::u16string andere(dokument_->Zeile(richtung < 0 ? erste - 1 : letzte + 1));
  const std::int32_t von = dokument_->ZeilenAnfang(richtung < 0 ? erste - 1 : erste);
  const std::int32_t bis = dokument_->ZeilenEnde(richtung < 0 ? letzte : letzte + 1);
  const std::u16string neu = richtung < 0 ? auswahl + ende + andere : andere + ende + auswahl;
  TextPuffer& p = dokument_->Puffer();
  const std::int32_t anfang = dokument_->ZeilenAnfang(erste);
  // Anchor and caret are kept relative to the first moved line and applied to its new start
  // afterwards, so the selection travels with the text and keeps its direction.
  const std::int32_t anker = p.Anker() - anfang, caret = p.Caret() - anfang;
  return Bearbeite([&] {
    if (!dokument_->Ersetze(von, bis, neu, Art::Ersetzung))
      return false;
    const std::int32_t basis = dokument_->ZeilenAnfang(erste + richtung);
    p.Waehle(basis + anker, basis + caret);
    return true;
  });
}

// ---- Faltbefehle ----

void CodeEditor::FaltungGeaendert() {
  std::vector<CodeFaltbereich> gefaltet;
  for (const CodeFaltbereich& b : Faltbereichsliste)
    if (GefalteteZeilen.contains(b.ErsteZeile))
      gefaltet.push_back(b);
  Verborgen.Setze(gefaltet);
  if (ansicht_)
    ansicht_->TextGeaendert();
  const std::int32_t zeile = dokument_->ZeileVon(dokument_->Puffer().Caret());
  // The caret must leave the hidden lines; otherwise the next call of Waehle would open the fold
  // again through KlappeAufUm. It goes to the start of the visible line that stands for the fold.
  if (Verborgen.Verborgen(zeile)) {
    const std::int32_t ziel = dokument_->ZeilenAnfang(Verborgen.ZeileVon(Verborgen.ReiheVon(zeile)));
    Waehle(ziel, ziel, true);
  }
}

void CodeEditor::KlappeAufUm(std::int32_t stelle) {
  if (GefalteteZeilen.empty())
    return;
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  Bereiche();
  if (!Verborgen.Verborgen(zeile))
    return;
  for (const CodeFaltbereich& b : Faltbereichsliste)
    if (b.ErsteZeile < zeile && zeile <= b.LetzteZeile)
      GefalteteZeilen.erase(b.ErsteZeile);
  std::vector<CodeFaltbereich> gefaltet;
  for (const CodeFaltbereich& b : Faltbereichsliste)
    if (GefalteteZeilen.contains(b.ErsteZeile))
      gefaltet.push_back(b);
  Verborgen.Setze(gefaltet);
  if (ansicht_)
    ansicht_->TextGeaendert();
}

void CodeEditor::SetzeFaltung(std::int32_t zeile, bool falten) {
  PruefeZugriff();
  Bereiche();
  if (!FaltbareZeilen.contains(zeile))
    return;
  // Both branches report whether the set really changed, so a repeated request does not rebuild
  // the view.
  const bool geaendert = falten ? GefalteteZeilen.insert(zeile).second : GefalteteZeilen.erase(zeile) > 0;
  if (geaendert)
    FaltungGeaendert();
}

void CodeEditor::ToggleAllFolds() {
  PruefeZugriff();
  Bereiche();
  // Unfolds only when everything foldable is folded; from a mixed state the first call folds
  // everything.
  if (!FaltbareZeilen.empty() && GefalteteZeilen.size() == FaltbareZeilen.size())
    GefalteteZeilen.clear();
  else
    GefalteteZeilen = FaltbareZeilen;
  FaltungGeaendert();
}

void CodeEditor::FalteAmCaret() {
  Bereiche();
  const std::int32_t zeile = dokument_->ZeileVon(dokument_->Puffer().Caret());
  if (GefalteteZeilen.contains(zeile)) {
    SetzeFaltung(zeile, false);
    return;
  }
  // A folded caret line is opened above. Otherwise the last unfolded range in the list that
  // contains the line is chosen, which is the innermost when outer ranges come first.
  const CodeFaltbereich* innen = nullptr;
  for (const CodeFaltbereich& b : Faltbereichsliste)
    if (b.ErsteZeile <= zeile && zeile <= b.LetzteZeile && !GefalteteZeilen.contains(b.ErsteZeile))
      innen = &b;
  if (innen)
    SetzeFaltung(innen->ErsteZeile, true);
}

// ---- Zeiger ----

void CodeEditor::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || !editor.ansicht_ || editor.AusLeiste(e))
    return;
  e.Handled = true;
  editor.Druck(e);
}

// Checks the marker margin, then the fold markers, then the column block, and only then text
// selection. The first two return without starting a drag or counting towards a click series.
void CodeEditor::Druck(PointerEventArgs& e) {
  Focus();
  const graphics::Point lage = e.PositionIn(ansicht_.get());
  if (const std::int32_t zeile = ansicht_->MarkenrandBei(lage.X, lage.Y); zeile >= 0) {
    GlyphMarginClick.Loese(*this, zeile);
    return;
  }
  if (const std::int32_t zeile = ansicht_->FaltmarkeBei(lage.X, lage.Y); zeile >= 0) {
    Bereiche();
    SetzeFaltung(zeile, !GefalteteZeilen.contains(zeile));
    return;
  }
  // Alt in der Textfläche zieht einen Spaltenblock auf.
  if (Hat(e.Modifikatoren, ModifierKeys::Alt) && !ansicht_->IndexBei(lage.X, lage.Y).second) {
    // A block drag interrupts the click series, so the following click cannot become a double
    // click.
    klicks_ = 0;
    BlockZugBeginnt(lage.X, lage.Y);
    EingabeVerwaltung* v = Verwaltung();
    if (v && v->Fange(this, e.ZeigerId)) {
      zieht_ = true;
      zugZeiger_ = e.ZeigerId;
    }
    return;
  }
  // Eine Reihe: nah genug (je Achse höchstens 4) und weniger als 501 ms später, als vorzeichenlose
  // Differenz, so dass eine frühere Zeit eine neue Reihe beginnt.
  const std::uint64_t abstand =
      static_cast<std::uint64_t>(e.Zeit) - static_cast<std::uint64_t>(letzterDruck_);
  if (abstand <= kDoppelklick && std::abs(e.Position.X - letzteLage_.X) <= kKlickweg &&
      std::abs(e.Position.Y - letzteLage_.Y) <= kKlickweg)
    ++klicks_;
  else
    klicks_ = 1;
  letzterDruck_ = e.Zeit;
  letzteLage_ = e.Position;
  const auto [stelle, imRand] = ansicht_->IndexBei(lage.X, lage.Y);
  merkX_ = NAN;
  // Two clicks select by word, three or more by line, and a press in the margin selects a line at
  // once. Both flags stay set for the following drag.
  wortweise_ = klicks_ == 2;
  zeilenweise_ = imRand || klicks_ > 2;
  const TextPuffer& p = dokument_->Puffer();
  if (zeilenweise_) {
    const auto [a, b] = ZeileBei(stelle);
    einheitAnfang_ = a;
    Waehle(a, b, true);
  } else if (wortweise_) {
    const auto [a, b] = Wortgrenzen::WortBei(p.Text(), stelle);
    // Remembers where the first unit starts, so that Zug can keep it selected in full whichever
    // way the pointer goes.
    einheitAnfang_ = a;
    Waehle(a, b, true);
  } else if (Hat(e.Modifikatoren, ModifierKeys::Shift)) {
    Waehle(p.Anker(), stelle, true);
  } else {
    Waehle(stelle, stelle, true);
  }
  EingabeVerwaltung* v = Verwaltung();
  // Dragging begins only if the pointer was captured, and is tied to its id, so another pointer
  // does not disturb the selection.
  if (v && v->Fange(this, e.ZeigerId)) {
    zieht_ = true;
    zugZeiger_ = e.ZeigerId;
  }
}

void CodeEditor::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || !editor.zieht_ || e.ZeigerId != editor.zugZeiger_ || !editor.ansicht_)
    return;
  e.Handled = true;
  editor.Zug(e);
}

void CodeEditor::Zug(PointerEventArgs& e) {
  const graphics::Point lage = e.PositionIn(ansicht_.get());
  if (blockZug_) {
    BlockZug(lage.X, lage.Y);
    return;
  }
  const std::int32_t b = ansicht_->IndexBei(lage.X, lage.Y).first;
  const TextPuffer& p = dokument_->Puffer();
  if (!wortweise_ && !zeilenweise_) {
    Waehle(p.Anker(), b, true);
    return;
  }
  auto einheit = [&](std::int32_t stelle) {
    return zeilenweise_ ? ZeileBei(stelle) : Wortgrenzen::WortBei(p.Text(), stelle);
  };
  const auto u = einheit(b), a = einheit(einheitAnfang_);
  // The anchor changes sides with the direction. In "one two three" with "two" double-clicked (4
  // to 7), dragging to 9 selects 4 to 13; dragging to 1 sets the anchor to 7 and the caret to 0,
  // so "two" stays included.
  if (b >= einheitAnfang_)
    Waehle(a.first, u.second, true);
  else
    Waehle(a.second, u.first, true);
}

void CodeEditor::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || !editor.zieht_ || e.ZeigerId != editor.zugZeiger_)
    return;
  e.Handled = true;
  // The drag is marked as finished before the capture is released, so a loss notice that may
  // follow finds nothing left to end.
  editor.zieht_ = false;
  editor.blockZug_ = false;
  if (EingabeVerwaltung* v = editor.Verwaltung())
    v->GibFrei(&editor, e.ZeigerId);
}

void CodeEditor::FangVerloren(VelmorObject& sender, PointerEventArgs&) {
  auto& editor = static_cast<CodeEditor&>(sender);
  editor.zieht_ = false;
  editor.blockZug_ = false;
  editor.zugZeiger_ = 0;
}

// ---- Fokus und Blinken ----

void CodeEditor::FokusGeaendert(VelmorObject& sender, RoutedEventArgs&) {
  auto& editor = static_cast<CodeEditor&>(sender);
  editor.Fokus(editor.GetValue(IsFocusedProperty));
}

void CodeEditor::Fokus(bool hat) {
  blinkAnfang_ = -1;
  if (ansicht_) {
    ansicht_->Strich()->SetzeAn(hat);
    // Das Klammerpaar zeigt sich nur mit Fokus.
    ansicht_->InvalidateVisual();
  }
  FordereTakt();
  if (hat) {
    MeldeTexteingabe();
    return;
  }
  // On losing focus, a preview becomes ordinary text rather than being left open.
  UebernimmKomposition();
  EingabeVerwaltung* v = Verwaltung();
  // Completion stays open if the focus has merely moved into its list; otherwise choosing an entry
  // there would close it.
  if (!FokusInListe(v ? v->Fokus() : nullptr))
    CloseCompletion();
  CloseParameterHelp();
  if (v)
    v->BeendeTexteingabe(this);
}

void CodeEditor::FordereTakt() {
  // Created once and then reused for each registration. shared_from_this requires the editor to be
  // owned by a shared pointer already, so this must not run in its constructor.
  if (!takt_)
    takt_ = std::make_shared<Taktgeber>(std::static_pointer_cast<CodeEditor>(shared_from_this()));
  if (!GetValue(IsFocusedProperty))
    return;
  if (EingabeVerwaltung* v = Verwaltung())
    v->MeldeAnimation(takt_);
}

// Switches the caret on or off for the given time and returns whether further ticks are needed.
// After false, the blinking rests until FordereTakt registers it again.
bool CodeEditor::Schritt(std::int64_t jetzt) {
  if (!ansicht_)
    return false;
  if (!GetValue(IsFocusedProperty)) {
    ansicht_->Strich()->SetzeAn(false);
    return false;
  }
  if (blinkAnfang_ == -1)
    blinkAnfang_ = jetzt;
  // A time before the start counts as 0, so the caret is shown rather than the phase turning
  // negative.
  const std::int64_t vergangen = std::max<std::int64_t>(0, jetzt - blinkAnfang_);
  const bool steht = vergangen >= kBlinkdauer || dokument_->Puffer().HatAuswahl();
  // The caret is on in the even intervals of kBlinken and off in the odd ones. Once kBlinkdauer
  // has passed, or while there is a selection, it stays on and the ticks end.
  ansicht_->Strich()->SetzeAn(steht || (vergangen / kBlinken) % 2 == 0);
  return !steht;
}

}  // namespace velmor::ui
