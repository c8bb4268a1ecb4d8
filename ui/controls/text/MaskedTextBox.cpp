/*
 * Puts a mask over the ordinary text box: while a mask is set, puffer_ holds the input and the
 * base class only shows the text derived from it. PruefeAenderung intercepts edits and routes them
 * to SetzeZeichen, Loesche or Einfuegen, which change the buffer and finish with Zeige, or report
 * a refusal through Lehne. Zeige derives two strings, the value in TextMaskFormat and the display
 * text. Changing the mask, prompt character, culture or permitted characters makes Baue create a
 * new buffer and carry the input over. Without a mask there is no buffer and the hooks fall back
 * to TextBox.
 */
#include "ui/controls/text/MaskedTextBox.h"

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

template class VelmorProperty<InsertKeyMode>;
template class Wertspeicher<InsertKeyMode>;
template class VelmorProperty<MaskFormat>;
template class Wertspeicher<MaskFormat>;

std::string_view MitgliedsName(InsertKeyMode w) noexcept {
  switch (w) {
    case InsertKeyMode::Default:
      return "Default";
    case InsertKeyMode::Insert:
      return "Insert";
    case InsertKeyMode::Overwrite:
      return "Overwrite";
  }
  // Reached only by a value outside the enumeration, which gets an empty name.
  return {};
}

std::string_view MitgliedsName(MaskFormat w) noexcept {
  switch (w) {
    case MaskFormat::ExcludePromptAndLiterals:
      return "ExcludePromptAndLiterals";
    case MaskFormat::IncludePrompt:
      return "IncludePrompt";
    case MaskFormat::IncludeLiterals:
      return "IncludeLiterals";
    case MaskFormat::IncludePromptAndLiterals:
      return "IncludePromptAndLiterals";
  }
  return {};
}

namespace {

using MTB = MaskedTextBox;

MTB& Box(VelmorObject& o) {
  return static_cast<MTB&>(o);
}

// Wraps plain function pointers into property metadata. The change callback receives the box and
// the old value; the new one is read from the property. A null pointer leaves out that callback.
template <class T>
PropertyMetadata<T> Bei(T standard, void (*aenderung)(MTB&, const T&), bool (*pruefe)(const T&) = nullptr) {
  PropertyMetadata<T> m;
  m.DefaultValue = standard;
  if (aenderung)
    m.Changed = [aenderung](VelmorObject& o, const T& alt, const T&) { aenderung(Box(o), alt); };
  if (pruefe)
    m.Validate = pruefe;
  return m;
}

// The format is a pair of bits: bit 0 asks for prompt characters, bit 1 for literals. A value of 3
// includes both, 0 neither.
bool MitPlatzhaltern(MaskFormat f) noexcept {
  return static_cast<std::uint8_t>(f) & 1;
}
bool MitLiteralen(MaskFormat f) noexcept {
  return static_cast<std::uint8_t>(f) & 2;
}

}  // namespace

const Typ& MaskedTextBox::KlassenTyp() {
  static const Typ t("MaskedTextBox", &TextBox::KlassenTyp(), &MaskedTextBox::Einrichten);
  return t;
}

bool MaskedTextBox::IstGueltigeMaske(const std::string& maske) {
  return MaskenPuffer::IstGueltigeMaske(base::Utf8ZuUtf16(maske));
}

void MaskedTextBox::Einrichten() {
  // Redraws without touching the buffer, for settings that affect only how the input is shown.
  const auto zeige = [](MTB& b, const bool&) {
    if (b.puffer_)
      b.Zeige(b.CaretIndex());
  };
  const auto optionen = [](MTB& b, const bool&) { b.OptionenGeaendert(); };
  // Listeners are told after Baue, so they already find the new buffer and text. Validation
  // rejects malformed masks beforehand, so Baue does not check again.
  MaskProperty = VelmorProperty<>::Register<MTB, std::string>(
      "Mask", Bei<std::string>(
                  {},
                  [](MTB& b, const std::string&) {
                    b.Baue();
                    EventArgs args;
                    b.maskeGeaendert_.Loese(b, args);
                  },
                  [](const std::string& m) { return IstGueltigeMaske(m); }));
  PromptCharProperty = VelmorProperty<>::Register<MTB, char16_t>(
      "PromptChar", Bei<char16_t>(
                        u'_', +[](MTB& b, const char16_t&) { b.Baue(); },
                        [](const char16_t& c) { return MaskenPuffer::IstDruckbar(c); }));
  HidePromptOnLeaveProperty =
      VelmorProperty<>::Register<MTB, bool>("HidePromptOnLeave", Bei<bool>(false, +zeige));
  AllowPromptAsInputProperty = VelmorProperty<>::Register<MTB, bool>(
      "AllowPromptAsInput", Bei<bool>(
                                true, +[](MTB& b, const bool&) { b.Baue(); }));
  AsciiOnlyProperty =
      VelmorProperty<>::Register<MTB, bool>("AsciiOnly", Bei<bool>(
                                                             false, +[](MTB& b, const bool&) { b.Baue(); }));
  SkipLiteralsProperty = VelmorProperty<>::Register<MTB, bool>("SkipLiterals", Bei<bool>(true, +optionen));
  ResetOnPromptProperty = VelmorProperty<>::Register<MTB, bool>("ResetOnPrompt", Bei<bool>(true, +optionen));
  ResetOnSpaceProperty = VelmorProperty<>::Register<MTB, bool>("ResetOnSpace", Bei<bool>(true, +optionen));
  RejectInputOnFirstFailureProperty =
      VelmorProperty<>::Register<MTB, bool>("RejectInputOnFirstFailure", Bei<bool>(false, nullptr));
  InsertKeyModeProperty = VelmorProperty<>::Register<MTB, ui::InsertKeyMode>(
      "InsertKeyMode",
      Bei<ui::InsertKeyMode>(
          ui::InsertKeyMode::Default, +[](MTB& b, const ui::InsertKeyMode& alt) { b.ArtGeaendert(alt); },
          [](const ui::InsertKeyMode& w) { return static_cast<std::uint8_t>(w) < 3; }));
  TextMaskFormatProperty = VelmorProperty<>::Register<MTB, MaskFormat>(
      "TextMaskFormat", Bei<MaskFormat>(
                            MaskFormat::IncludeLiterals,
                            +[](MTB& b, const MaskFormat&) {
                              if (b.puffer_)
                                b.Zeige(b.CaretIndex());
                            },
                            [](const MaskFormat& w) { return static_cast<std::uint8_t>(w) < 4; }));
  CutCopyMaskFormatProperty = VelmorProperty<>::Register<MTB, MaskFormat>(
      "CutCopyMaskFormat", Bei<MaskFormat>(MaskFormat::IncludeLiterals, nullptr, [](const MaskFormat& w) {
        return static_cast<std::uint8_t>(w) < 4;
      }));
  PropertyMetadata<KulturRef> kultur;
  kultur.DefaultValue = base::Kultur::Invariant().Geteilt();
  // Null becomes the invariant culture, because Baue hands the raw pointer on to the buffer.
  kultur.Coerce = [](VelmorObject&, const KulturRef& k) {
    return k ? k : base::Kultur::Invariant().Geteilt();
  };
  kultur.Changed = [](VelmorObject& o, const KulturRef&, const KulturRef&) { Box(o).Baue(); };
  KulturProperty = VelmorProperty<>::Register<MTB, KulturRef>("Kultur", std::move(kultur));

  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Box(s).Taste(e); }));
  // Focus events of elements inside the box also pass through here; only those raised by the box
  // itself count.
  const auto fokus = RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
    if (e.Source.get() == &s)
      Box(s).FokusGeaendert();
  });
  EventManager::RegisterClassHandler(t, GotFocusEvent, fokus);
  EventManager::RegisterClassHandler(t, LostFocusEvent, fokus);
}

MaskedTextBox::MaskedTextBox() = default;

// ---- Zustand ----------------------------------------------------------------------------------

bool MaskedTextBox::Modus(ui::InsertKeyMode art) const noexcept {
  // Without a mask, overwrite mode is reported as off whatever the property says. Under a mask,
  // Default follows the state toggled by the Insert key.
  if (!puffer_)
    return false;
  switch (art) {
    case ui::InsertKeyMode::Overwrite:
      return true;
    case ui::InsertKeyMode::Insert:
      return false;
    default:
      return ueberschreiben_;
  }
}

bool MaskedTextBox::IsOverwriteMode() const noexcept {
  return Modus(InsertKeyMode());
}

bool MaskedTextBox::HatFokus() const {
  return GetValue(IsFocusedProperty);
}

void MaskedTextBox::ArtGeaendert(ui::InsertKeyMode alt) {
  // Compares effective modes, not property values. Going from Default to Insert while the toggle
  // is off raises nothing; going to Overwrite does.
  if (Modus(alt) != IsOverwriteMode()) {
    EventArgs args;
    modusGeaendert_.Loese(*this, args);
  }
}

void MaskedTextBox::OptionenGeaendert() {
  if (!puffer_)
    return;
  // These three options can be changed on the live buffer, so the input stays and no rebuild is
  // needed.
  puffer_->SetSkipLiterals(SkipLiterals());
  puffer_->SetResetOnPrompt(ResetOnPrompt());
  puffer_->SetResetOnSpace(ResetOnSpace());
}

void MaskedTextBox::Baue() {
  // Loops that raise events compare this counter to notice that a listener has replaced the buffer
  // underneath them.
  ++neubauten_;
  // Only the bare input moves to the new mask; old prompts and literals would be taken for typed
  // characters. Text, caret and mode must be read before puffer_ changes.
  const std::u16string alt = puffer_ ? puffer_->Text(false, false) : std::u16string(Puffer().Text());
  const int caret = CaretIndex();
  const bool ueberschrieb = IsOverwriteMode();
  const std::u16string maske = base::Utf8ZuUtf16(Mask());
  if (!maske.empty()) {
    MaskenPuffer neu(maske, Kultur().get(), AllowPromptAsInput(), PromptChar(), AsciiOnly());
    neu.SetSkipLiterals(SkipLiterals());
    neu.SetResetOnPrompt(ResetOnPrompt());
    neu.SetResetOnSpace(ResetOnSpace());
    if (!alt.empty() && !neu.Setze(alt)) {
      // Was die neue Maske nicht als Ganzes nimmt, geht Zeichen für Zeichen hinein, soweit es passt.
      neu.Leere();
      int p = 0;
      // A character that does not fit is dropped and p stays put, so the next one tries the same
      // place. No rejection events are raised here, and kMaxNeuEinfuegen bounds the work.
      for (std::size_t i = 0; i < alt.size() && i < kMaxNeuEinfuegen; ++i) {
        const MaskenErgebnis r = neu.FuegeEin(std::u16string_view(&alt[i], 1), p);
        if (r)
          p = r.Position + 1;
      }
    }
    puffer_.emplace(std::move(neu));
    ProtokollGeaendert();
    Zeige(caret);
  } else {
    const bool hatte = puffer_.has_value();
    std::u16string letzter;
    // When the mask is removed, the literals remain as ordinary text but unfilled prompts vanish.
    // This must be read before the buffer is reset.
    if (hatte)
      letzter = puffer_->Text(false, true);
    puffer_.reset();
    anzeigeGeteilt_.reset();
    ProtokollGeaendert();
    // If there was no mask before either, the plain text is already right and is left alone.
    if (hatte)
      SetzeAnzeige(letzter, caret);
    GleicheEigenschaftAb();
  }
  MeldeTexteingabe();
  // Setting or removing a mask can change the effective mode even though InsertKeyMode stayed the
  // same.
  if (IsOverwriteMode() != ueberschrieb) {
    EventArgs args;
    modusGeaendert_.Loese(*this, args);
  }
}

std::u16string MaskedTextBox::Anzeige() const {
  // Prompts disappear only when HidePromptOnLeave is set and the box has no focus; literals are
  // always shown.
  return puffer_->Text(!(HidePromptOnLeave() && !HatFokus()), true);
}

// Needs a buffer. Ends each successful masked edit by bringing value, display, caret and property
// back in line with it.
void MaskedTextBox::Zeige(int caret) {
  const MaskFormat f = TextMaskFormat();
  wert_ = base::Utf16ZuUtf8(puffer_->Text(MitPlatzhaltern(f), MitLiteralen(f)));
  std::u16string neu = Anzeige();
  // The shared copy is dropped only when the display text changes; AnzeigeText builds a new one on
  // demand. Holders of the old copy keep an unchanged string.
  if (neu != anzeige_ || !anzeigeGeteilt_) {
    anzeige_ = std::move(neu);
    anzeigeGeteilt_.reset();
  }
  SetzeAnzeige(anzeige_, caret);
  GleicheEigenschaftAb();
  Ansicht().InvalidateVisual();
}

// Raises the event synchronously, so a listener may set a new mask or remove it before this
// returns. Callers that go on using the buffer must check neubauten_ afterwards.
void MaskedTextBox::Lehne(int position, MaskenHinweis hinweis) {
  MaskInputRejectedEventArgs args;
  args.Position = position;
  args.Hinweis = static_cast<int>(hinweis);
  abgelehnt_.Loese(*this, args);
}

// ---- Die Haken des Eingabefelds -----------------------------------------------------------------

std::shared_ptr<const std::u16string> MaskedTextBox::AnzeigeText() {
  if (!puffer_)
    return TextBox::AnzeigeText();
  if (!anzeigeGeteilt_)
    anzeigeGeteilt_ = std::make_shared<const std::u16string>(anzeige_);
  return anzeigeGeteilt_;
}

bool MaskedTextBox::GleichtWert(std::string_view wert) const {
  return puffer_ ? wert == wert_ : TextBox::GleichtWert(wert);
}

std::string MaskedTextBox::Wert() const {
  return puffer_ ? wert_ : TextBox::Wert();
}

void MaskedTextBox::UebernimmWert(const std::string& wert) {
  if (puffer_)
    UebernimmText(wert);
  else
    TextBox::UebernimmWert(wert);
}

void MaskedTextBox::UebernimmText(const std::string& text) {
  PruefeZugriff();
  if (!puffer_) {
    TextBox::UebernimmWert(text);
    return;
  }
  // An empty text clears the buffer; any other goes through Einfuegen over the whole mask, so it
  // follows the same rules and raises the same rejections as pasting.
  if (text.empty()) {
    puffer_->Leere();
    Zeige(0);
    return;
  }
  Einfuegen(base::Utf8ZuUtf16(text), 0, puffer_->Laenge());
}

// Returns true only without a mask, which lets the base class carry out the edit. Under a mask the
// edit is done here and false keeps the base class from applying it again.
bool MaskedTextBox::PruefeAenderung(const Aenderung& a) {
  if (!puffer_)
    return true;
  switch (a.Art) {
    case Aenderungsart::Eingabe: {
      const std::u16string text(a.Text);
      const std::uint64_t stand = neubauten_;
      for (char16_t c : text) {
        // Each rejected character raises an event whose listener may rebuild or remove the mask.
        // The rest of the input was meant for the old mask and is abandoned; SetzeZeichen would
        // also dereference a missing buffer.
        if (neubauten_ != stand || !puffer_)
          break;
        SetzeZeichen(c);
      }
      break;
    }
    case Aenderungsart::LoeschenZurueck:
      Loesche(true, a.Wortweise);
      break;
    case Aenderungsart::LoeschenVor:
      Loesche(false, a.Wortweise);
      break;
    case Aenderungsart::Ausschneiden:
      Loesche(false, false);
      break;
    case Aenderungsart::Einfuegen:
      Einfuegen(std::u16string(a.Text), SelectionStart(), SelectionLength());
      break;
    case Aenderungsart::Ersetzen:
      if (a.Text.empty()) {
        puffer_->Leere();
        Zeige(0);
      } else {
        Einfuegen(std::u16string(a.Text), 0, puffer_->Laenge());
      }
      break;
    default:
      // Komposition, Rückgängig und Wiederholen gibt es unter einer Maske nicht.
      break;
  }
  return false;
}

std::optional<std::u16string> MaskedTextBox::KopierText(int anfang, int ende) {
  // No value means that the mask has nothing to contribute, either because there is none or
  // because the range starts behind it.
  if (!puffer_ || anfang >= puffer_->Laenge())
    return std::nullopt;
  const MaskFormat f = CutCopyMaskFormat();
  const int bis = std::min(ende, puffer_->Laenge());
  return puffer_->Text(MitPlatzhaltern(f), MitLiteralen(f), anfang, bis - anfang);
}

bool MaskedTextBox::IstGedaempft(int index) const {
  // Dims only free positions whose prompt is visible. The length comparison makes sure that an
  // index in the displayed text means the same position in the mask.
  return puffer_ && index >= 0 && index < puffer_->Laenge() && !(HidePromptOnLeave() && !HatFokus()) &&
         puffer_->IstFrei(index) && Puffer().Laenge() == puffer_->Laenge();
}

// ---- Bearbeiten ---------------------------------------------------------------------------------

void MaskedTextBox::SetzeZeichen(char16_t c) {
  const int s = SelectionStart(), n = SelectionLength(), laenge = puffer_->Laenge();
  if (s >= laenge) {
    Lehne(s, MaskenHinweis::KeinFreierPlatz);
    return;
  }
  MaskenErgebnis r;
  // The buffer takes an inclusive end: a selection at 2 of length 3 replaces 2 to 4, cut off at
  // the last mask position.
  if (n > 0)
    r = puffer_->Ersetze(std::u16string_view(&c, 1), s, std::min(s + n - 1, laenge - 1));
  else if (IsOverwriteMode())
    r = puffer_->Ersetze(c, s);
  else
    r = puffer_->FuegeEin(std::u16string_view(&c, 1), s);
  if (r)
    Zeige(r.Position + 1);
  else
    Lehne(r.Position, r.Hinweis);
}

// Works on an inclusive range. With the caret at 4 in a mask of 10, backspace removes 3 to 3, or 0
// to 3 with ganz; delete removes 4 to 4, or 4 to 9 with ganz. A selection overrides both flags.
void MaskedTextBox::Loesche(bool rueckwaerts, bool ganz) {
  const int laenge = puffer_->Laenge();
  const int caret = CaretIndex();
  int start, ende;
  if (SelectionLength() > 0) {
    start = SelectionStart();
    ende = SelectionStart() + SelectionLength() - 1;
  } else if (rueckwaerts) {
    if (caret <= 0)
      return;
    start = ganz ? 0 : caret - 1;
    ende = caret - 1;
  } else {
    if (caret >= laenge)
      return;
    start = caret;
    ende = ganz ? laenge - 1 : caret;
  }
  ende = std::min(ende, laenge - 1);
  if (start > ende)
    return;
  // Kept to find out after the removal whether anything visible changed.
  const std::u16string vorher = puffer_->Anzeige();
  const MaskenErgebnis r = puffer_->Entferne(start, ende);
  if (!r) {
    Lehne(r.Position, r.Hinweis);
    return;
  }
  int ziel = start;
  if (!rueckwaerts && puffer_->Anzeige() == vorher) {
    // Nichts verschwand (etwa auf einem wörtlichen Zeichen): das Caret rückt zur nächsten Eingabestelle.
    const int naechste = puffer_->NaechsteEingabestelle(start);
    if (naechste >= 0)
      ziel = naechste;
  }
  Zeige(ziel);
}

void MaskedTextBox::Einfuegen(std::u16string_view text, int start, int laenge) {
  if (text.empty()) {
    Loesche(false, false);
    return;
  }
  const std::uint64_t stand = neubauten_;
  // Edits go to a copy, so a refused or interrupted insertion leaves the real buffer as it was.
  MaskenPuffer kopie = puffer_->Kopie();
  const int maske = kopie.Laenge();
  int p = start;
  // All or nothing: the whole text must fit, otherwise a single rejection is raised and nothing
  // changes.
  if (RejectInputOnFirstFailure()) {
    const MaskenErgebnis r = laenge > 0 ? kopie.Ersetze(text, start, std::min(start + laenge - 1, maske - 1))
                                        : kopie.FuegeEin(text, start);
    if (!r) {
      Lehne(r.Position, r.Hinweis);
      return;
    }
    p = r.Position + 1;
  } else {
    const int ende = start + laenge;
    const std::size_t n = std::min(text.size(), kMaxEinfuegen);
    // Characters landing before ende overwrite the selection, later ones are inserted. Rejected
    // ones are skipped without moving p, and behind the mask each further character raises its own
    // rejection.
    for (std::size_t i = 0; i < n; ++i) {
      if (p >= maske) {
        Lehne(p, MaskenHinweis::KeinFreierPlatz);
      } else {
        const char16_t c = text[i];
        const MaskenErgebnis r =
            p < ende ? kopie.Ersetze(c, p) : kopie.FuegeEin(std::u16string_view(&c, 1), p);
        if (r)
          p = r.Position + 1;
        else
          Lehne(r.Position, r.Hinweis);
      }
      // A listener has rebuilt the mask, so the copy belongs to the old one and must not be
      // written back.
      if (neubauten_ != stand)
        return;
    }
    // Removes what the text did not cover. Replacing 2 to 5 (start 2, length 4) with two accepted
    // characters leaves p at 4, so 4 to 5 is deleted.
    if (p < ende && p < maske)
      (void)kopie.Entferne(p, std::min(ende, maske) - 1);
  }
  if (neubauten_ != stand || !puffer_)
    return;
  puffer_.emplace(std::move(kopie));
  Zeige(p);
}

// ---- Tasten und Fokus ---------------------------------------------------------------------------

void MaskedTextBox::Taste(KeyEventArgs& e) {
  // Insert toggles only without modifiers, under a mask and in Default mode; elsewhere the key is
  // left for others to handle. In that state the toggle always flips the effective mode, so the
  // event needs no comparison.
  if (e.Handled || e.Key != Key::Insert || e.Modifikatoren != ModifierKeys::None || !puffer_ ||
      InsertKeyMode() != ui::InsertKeyMode::Default)
    return;
  e.Handled = true;
  ueberschreiben_ = !ueberschreiben_;
  EventArgs args;
  modusGeaendert_.Loese(*this, args);
}

void MaskedTextBox::FokusGeaendert() {
  // With hidden prompts, focus changes the displayed text itself and it must be derived again;
  // otherwise a repaint is enough.
  if (puffer_ && HidePromptOnLeave())
    Zeige(CaretIndex());
  else
    Ansicht().InvalidateVisual();
}

}  // namespace velmor::ui
