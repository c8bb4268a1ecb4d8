/*
 * Lets accessibility clients read, select and, where the control allows it, replace the text of
 * text controls. A client asks GetPattern for a pattern and receives the peer itself, whose
 * methods then forward to the control that Besitzer() returns. The peers keep no copy of text,
 * selection or caret, so each query reflects the control at that moment. Writing follows a fixed
 * order, in which the value, the enabled state and the read-only state are checked before the
 * control is touched. Positions are UTF-16 units, while values cross the interface as UTF-8, so
 * the methods convert between the two.
 */
#include "ui/accessibility/peers/Textpeers.h"

#include <algorithm>
#include <cstdlib>

#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/MaskedTextBox.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextBox.h"

namespace velmor::ui {

namespace {

constexpr std::string_view kFeldSchreibgeschuetzt = "Das Feld ist schreibgeschützt.";
constexpr std::string_view kEditorSchreibgeschuetzt = "Der Editor ist schreibgeschützt.";
// A complete message, because it goes straight into the exception. The two texts above are only
// reasons, which Ablehnung::Unmoeglich receives together with the action that failed.
constexpr const char* kAbgelehnt = "Wert setzen ist nicht möglich: Das Feld hat den Text abgelehnt.";

// Returns the peer as its own pattern object. The result shares ownership with the existing
// shared_ptr, so a client that holds only the pattern keeps the peer alive. The peer must already
// be owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

// Die Einheiten [start, start + laenge) von text, an beiden Enden in den Text geklemmt.
std::u16string Ausschnitt(std::u16string_view text, std::int32_t start, std::int32_t laenge) {
  // The arithmetic runs in 64 bits, so start + laenge cannot overflow even when a client passes
  // the largest 32-bit length to mean "up to the end".
  const auto n = static_cast<std::int64_t>(text.size());
  const std::int64_t von = std::clamp<std::int64_t>(start, 0, n);
  // Counts from the clamped start. With 5 units, start 3 and laenge 10 give von 3 and bis 5, so
  // two units; start -2 and laenge 4 give the units 0 to 3, not 0 to 1. A negative laenge yields
  // an empty string.
  const std::int64_t bis = std::clamp<std::int64_t>(von + std::max<std::int64_t>(laenge, 0), von, n);
  return std::u16string(text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)));
}

// Der gespeicherte Hilfetext, sonst der Platzhalter eines Felds.
std::string HilfeOderPlatzhalter(std::string gespeichert, const TextBoxBase& feld) {
  if (!gespeichert.empty())
    return gespeichert;
  return feld.PlaceholderText();
}

// Die Schritte vor dem Setzen der Felder: Text da, Feld aktiv und beschreibbar.
std::string_view PruefeFeld(TextBoxBase& feld, std::optional<std::string_view> value) {
  // The returned view points into the caller's value and copies nothing, so that value has to
  // outlive its use. A missing value is dealt with first, before the state of the field is looked
  // at.
  const std::string_view text = Ablehnung::Wert(value);
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::WertSetzen);
  if (feld.IsReadOnly())
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, kFeldSchreibgeschuetzt);
  return text;
}

// Der neue Text, wenn die Prüfung des Felds ihn nimmt; sonst wirft sie, ohne etwas zu ändern.
std::u16string Geprueft(TextBoxBase& feld, std::string_view text) {
  std::u16string neu = base::Utf8ZuUtf16(text);
  // Runs the field's own check on the UTF-16 form before any setter is called.
  if (!feld.PruefeWert(neu))
    throw base::UngueltigeOperationFehler(kAbgelehnt);
  return neu;
}

// Ein Maskenfeld mit Maske wendet jede Änderung in seiner Prüfung selbst an; es bekommt den Text
// daher über Text und meldet verworfene Zeichen. Dann gilt wieder der alte Text.
void SetzeMaskiert(MaskedTextBox& feld, std::string_view text) {
  // Taken before the attempt, since SetText may already have changed the field when a character is
  // rejected.
  const std::string alt = feld.Text();
  bool abgelehnt = false;
  {
    // The handler writes to a local variable by reference, so the subscription must not outlive
    // this function. The inner block ends it right after the attempt, before the old text is put
    // back.
    const auto abo = feld.MaskInputRejected().Abonniere(
        [&abgelehnt](MaskedTextBox&, MaskInputRejectedEventArgs&) { abgelehnt = true; });
    feld.SetText(std::string(text));
  }
  if (abgelehnt) {
    // One rejected character is enough to undo the whole change, so the client never ends up with
    // a partly accepted text.
    feld.SetText(alt);
    throw base::UngueltigeOperationFehler(kAbgelehnt);
  }
}

}  // namespace

// ---- TextBox ------------------------------------------------------------------------------------

const Typ& TextBoxAutomationPeer::KlassenTyp() {
  // Created on the first call, after the base type, whose KlassenTyp supplies the parent pointer.
  // There is one object per class, which is why types can be compared by address.
  static const Typ typ("TextBoxAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TextBoxAutomationPeer::TextBoxAutomationPeer(TextBox* feld) : UIElementAutomationPeer(feld) {}

TextBox& TextBoxAutomationPeer::Feld() const {
  // The cast needs no check because the constructor accepts nothing but a TextBox. The accessors
  // of the other peers rely on their constructors in the same way.
  return static_cast<TextBox&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> TextBoxAutomationPeer::GetPattern(PatternInterface art) {
  // Value and Text are both answered with this one object; other kinds are left to the base class.
  if (art == PatternInterface::Value || art == PatternInterface::Text)
    return Selbst<TextBoxAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string TextBoxAutomationPeer::GetHelpText() const {
  return HilfeOderPlatzhalter(UIElementAutomationPeer::GetHelpText(), Feld());
}

AutomationZustand TextBoxAutomationPeer::GetZustand() const {
  auto z = UIElementAutomationPeer::GetZustand();
  if (Feld().IstMehrzeilig())
    z = z | AutomationZustand::Mehrzeilig;
  return z;
}

std::string TextBoxAutomationPeer::Value() const {
  auto& feld = Feld();
  // Compares addresses, so a class derived from MaskedTextBox takes the ordinary path and reports
  // Text(). SetValue uses IstEin instead and treats such a class as masked. Without a display text
  // the value is empty.
  if (&feld.TypVon() == &MaskedTextBox::KlassenTyp()) {
    const auto anzeige = feld.AnzeigeText();
    return anzeige ? base::Utf16ZuUtf8(*anzeige) : std::string();
  }
  return feld.Text();
}

bool TextBoxAutomationPeer::IsReadOnly() const {
  const auto& feld = Feld();
  // A disabled field counts as read-only too, which matches SetValue: it refuses in both states.
  return feld.IsReadOnly() || !feld.IsEnabled();
}

void TextBoxAutomationPeer::SetValue(std::optional<std::string_view> value) {
  auto& feld = Feld();
  const std::string_view text = PruefeFeld(feld, value);
  if (feld.TypVon().IstEin(MaskedTextBox::KlassenTyp())) {
    auto& maskiert = static_cast<MaskedTextBox&>(feld);
    // Only a field with an active mask goes this way, and it must return before the general check:
    // there PruefeWert would already apply the change. A MaskedTextBox without a mask continues
    // below like a plain field.
    if (maskiert.Maskenpuffer()) {
      SetzeMaskiert(maskiert, text);
      return;
    }
  }
  (void)Geprueft(feld, text);
  // Reached only if the check accepted the text. SetText takes UTF-8, so the converted copy from
  // the check is dropped.
  feld.SetText(std::string(text));
}

std::int32_t TextBoxAutomationPeer::TextLength() const {
  return Feld().Puffer().Laenge();
}

std::int32_t TextBoxAutomationPeer::SelectionStart() const {
  return Feld().Puffer().AuswahlAnfang();
}

std::int32_t TextBoxAutomationPeer::SelectionLength() const {
  return Feld().SelectionLength();
}

std::int32_t TextBoxAutomationPeer::CaretIndex() const {
  return Feld().Puffer().Caret();
}

std::u16string TextBoxAutomationPeer::GetText(std::int32_t start, std::int32_t laenge) const {
  return Ausschnitt(Feld().Puffer().Text(), start, laenge);
}

void TextBoxAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  auto& feld = Feld();
  // Selecting requires an enabled field but not a writable one, so text in a read-only field can
  // still be selected.
  ElementNotEnabledException::WennInaktiv(&feld, Ablehnung::Auswaehlen);
  feld.Select(start, length);
}

graphics::Rect TextBoxAutomationPeer::GetCharacterBounds(std::int32_t index) const {
  return Feld().ZeichenRechteck(index);
}

// ---- PasswordBox --------------------------------------------------------------------------------

const Typ& PasswordBoxAutomationPeer::KlassenTyp() {
  static const Typ typ("PasswordBoxAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

PasswordBoxAutomationPeer::PasswordBoxAutomationPeer(PasswordBox* feld) : UIElementAutomationPeer(feld) {}

PasswordBox& PasswordBoxAutomationPeer::Feld() const {
  return static_cast<PasswordBox&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> PasswordBoxAutomationPeer::GetPattern(PatternInterface art) {
  // Text is not answered here, so this peer itself offers no way to read characters, selection or
  // caret of a password field.
  if (art == PatternInterface::Value)
    return Selbst<PasswordBoxAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string PasswordBoxAutomationPeer::GetHelpText() const {
  return HilfeOderPlatzhalter(UIElementAutomationPeer::GetHelpText(), Feld());
}

bool PasswordBoxAutomationPeer::IsReadOnly() const {
  const auto& feld = Feld();
  return feld.IsReadOnly() || !feld.IsEnabled();
}

void PasswordBoxAutomationPeer::SetValue(std::optional<std::string_view> value) {
  auto& feld = Feld();
  // PruefeFeld is evaluated first as the argument, so a disabled or read-only field is refused
  // before its content check runs. The checked UTF-16 text is kept, because SetPassword receives a
  // view of it.
  const std::u16string neu = Geprueft(feld, PruefeFeld(feld, value));
  feld.SetPassword(std::u16string_view(neu));
}

// ---- CodeEditor ---------------------------------------------------------------------------------

const Typ& CodeEditorAutomationPeer::KlassenTyp() {
  static const Typ typ("CodeEditorAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

CodeEditorAutomationPeer::CodeEditorAutomationPeer(CodeEditor* editor) : UIElementAutomationPeer(editor) {}

CodeEditor& CodeEditorAutomationPeer::Editor() const {
  return static_cast<CodeEditor&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> CodeEditorAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Value || art == PatternInterface::Text)
    return Selbst<CodeEditorAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string CodeEditorAutomationPeer::GetHelpText() const {
  std::string hilfe = UIElementAutomationPeer::GetHelpText();
  if (!hilfe.empty())
    return hilfe;
  auto& editor = Editor();
  std::vector<CodeDiagnose> treffer = editor.GetDiagnosticsAt(editor.Document()->Puffer().Caret());
  // Puts higher Schwere values first and keeps the order of equal ones. Messages A, B and C with
  // severities 1, 3 and 1 come out as B, A, C, joined by line feeds.
  std::stable_sort(treffer.begin(), treffer.end(), [](const CodeDiagnose& a, const CodeDiagnose& b) {
    return static_cast<int>(a.Schwere) > static_cast<int>(b.Schwere);
  });
  for (const CodeDiagnose& d : treffer) {
    if (!hilfe.empty())
      hilfe += '\n';
    hilfe += d.Meldung;
  }
  return hilfe;
}

AutomationZustand CodeEditorAutomationPeer::GetZustand() const {
  return UIElementAutomationPeer::GetZustand() | AutomationZustand::Mehrzeilig;
}

std::string CodeEditorAutomationPeer::Value() const {
  return base::Utf16ZuUtf8(Editor().Document()->Puffer().Text());
}

bool CodeEditorAutomationPeer::IsReadOnly() const {
  const auto& editor = Editor();
  return editor.IsReadOnly() || !editor.IsEnabled();
}

void CodeEditorAutomationPeer::SetValue(std::optional<std::string_view> value) {
  const std::string_view text = Ablehnung::Wert(value);
  auto& editor = Editor();
  ElementNotEnabledException::WennInaktiv(&editor, Ablehnung::WertSetzen);
  if (editor.IsReadOnly())
    Ablehnung::Unmoeglich(Ablehnung::WertSetzen, kEditorSchreibgeschuetzt);
  // Selecting everything first makes the replacement cover the whole document; ReplaceSelection
  // alone would exchange just what the user had selected.
  editor.Waehle(0, editor.Document()->Puffer().Laenge(), false);
  editor.ReplaceSelection(base::Utf8ZuUtf16(text));
}

std::int32_t CodeEditorAutomationPeer::TextLength() const {
  return Editor().Document()->Puffer().Laenge();
}

std::int32_t CodeEditorAutomationPeer::SelectionStart() const {
  return Editor().Document()->Puffer().AuswahlAnfang();
}

std::int32_t CodeEditorAutomationPeer::SelectionLength() const {
  return Editor().SelectionLength();
}

std::int32_t CodeEditorAutomationPeer::CaretIndex() const {
  return Editor().Document()->Puffer().Caret();
}

std::u16string CodeEditorAutomationPeer::GetText(std::int32_t start, std::int32_t laenge) const {
  return Ausschnitt(Editor().Document()->Puffer().Text(), start, laenge);
}

void CodeEditorAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  auto& editor = Editor();
  ElementNotEnabledException::WennInaktiv(&editor, Ablehnung::Auswaehlen);
  editor.Select(start, length);
}

graphics::Rect CodeEditorAutomationPeer::GetCharacterBounds(std::int32_t index) const {
  return Editor().ZeichenRechteck(index);
}

// ---- TerminalView -------------------------------------------------------------------------------

const Typ& TerminalViewAutomationPeer::KlassenTyp() {
  static const Typ typ("TerminalViewAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

TerminalViewAutomationPeer::TerminalViewAutomationPeer(TerminalView* ansicht)
    : UIElementAutomationPeer(ansicht) {}

TerminalView& TerminalViewAutomationPeer::Ansicht() const {
  return static_cast<TerminalView&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> TerminalViewAutomationPeer::GetPattern(PatternInterface art) {
  // There is no Value pattern here, so clients can read and select terminal text but not set it
  // through this peer.
  if (art == PatternInterface::Text)
    return Selbst<TerminalViewAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

AutomationZustand TerminalViewAutomationPeer::GetZustand() const {
  return UIElementAutomationPeer::GetZustand() | AutomationZustand::Mehrzeilig;
}

std::int32_t TerminalViewAutomationPeer::TextLength() const {
  return Ansicht().Barrieretext().Laenge;
}

std::int32_t TerminalViewAutomationPeer::SelectionStart() const {
  return Ansicht().BarriereAuswahl().first;
}

std::int32_t TerminalViewAutomationPeer::SelectionLength() const {
  return Ansicht().BarriereAuswahl().second;
}

std::int32_t TerminalViewAutomationPeer::CaretIndex() const {
  return Ansicht().BarriereCaret();
}

std::u16string TerminalViewAutomationPeer::GetText(std::int32_t start, std::int32_t laenge) const {
  // The text is stored as UTF-8 while Laenge and the arguments count UTF-16 units, so Ausschnitt
  // cannot be used. The range is clamped in units first and then translated to byte offsets.
  const TerminalBarrieretext& b = Ansicht().Barrieretext();
  const std::int32_t von = std::clamp(start, 0, b.Laenge);
  const std::int32_t bis = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t(von) + std::max(laenge, 0), von, b.Laenge));
  // For the text "aäb", start 2 and laenge 1 give the units 2 to 3. The ä takes two bytes, so
  // these become the bytes 3 to 4, and the result is "b".
  const std::size_t a = base::Utf8StelleVonUtf16(b.Text, static_cast<std::size_t>(von));
  const std::size_t e = base::Utf8StelleVonUtf16(b.Text, static_cast<std::size_t>(bis));
  return base::Utf8ZuUtf16(std::string_view(b.Text).substr(a, e - a));
}

void TerminalViewAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  auto& ansicht = Ansicht();
  ElementNotEnabledException::WennInaktiv(&ansicht, Ablehnung::Auswaehlen);
  ansicht.WaehleBarriere(start, length);
}

graphics::Rect TerminalViewAutomationPeer::GetCharacterBounds(std::int32_t index) const {
  return Ansicht().BarriereRechteck(index);
}

// ---- SelectableTextBlock ------------------------------------------------------------------------

const Typ& SelectableTextBlockAutomationPeer::KlassenTyp() {
  static const Typ typ("SelectableTextBlockAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

SelectableTextBlockAutomationPeer::SelectableTextBlockAutomationPeer(SelectableTextBlock* block)
    : UIElementAutomationPeer(block) {}

SelectableTextBlock& SelectableTextBlockAutomationPeer::Block() const {
  return static_cast<SelectableTextBlock&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> SelectableTextBlockAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Text)
    return Selbst<SelectableTextBlockAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::int32_t SelectableTextBlockAutomationPeer::TextLength() const {
  return static_cast<std::int32_t>(Block().Auswahltext().size());
}

std::int32_t SelectableTextBlockAutomationPeer::SelectionStart() const {
  const auto& b = Block();
  // The block keeps its ends in the order of selecting, so they may be reversed. Dragging from 8
  // back to 3 gives start 3, length 5 and caret 3.
  return std::min(b.SelectionStart(), b.SelectionEnd());
}

std::int32_t SelectableTextBlockAutomationPeer::SelectionLength() const {
  const auto& b = Block();
  // Subtracts in 64 bits and drops the sign, so a backward selection has the same length as a
  // forward one.
  return static_cast<std::int32_t>(std::abs(std::int64_t(b.SelectionEnd()) - b.SelectionStart()));
}

std::int32_t SelectableTextBlockAutomationPeer::CaretIndex() const {
  return Block().SelectionEnd();
}

std::u16string SelectableTextBlockAutomationPeer::GetText(std::int32_t start, std::int32_t laenge) const {
  return Ausschnitt(Block().Auswahltext(), start, laenge);
}

void SelectableTextBlockAutomationPeer::Select(std::int32_t start, std::int32_t length) {
  auto& block = Block();
  ElementNotEnabledException::WennInaktiv(&block, Ablehnung::Auswaehlen);
  block.Select(start, length);
}

graphics::Rect SelectableTextBlockAutomationPeer::GetCharacterBounds(std::int32_t index) const {
  graphics::Rect r = Block().ZeichenRechteck(index);
  // A width of 0 or 0.4 becomes 1, so the client gets a rectangle with some width to show;
  // position and height stay as the block reported them.
  if (r.Width < 1)
    r.Width = 1;
  return r;
}

}  // namespace velmor::ui
