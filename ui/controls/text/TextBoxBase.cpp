/*
 * Runs the common core of an editable text field: it registers the properties, events and class
 * handlers, keeps text and selection in puffer_ and lets ansicht_ show them in the template's
 * scroll host. A user change goes through Waehle or Ersetze, which take a snapshot, change the
 * buffer and compare; NachAenderung then invalidates the view, raises the events and wakes the
 * caret. Belebe leaves a pending scroll request that the next arrange pass carries out, and
 * registers the ticker that blinks the caret. Kratzfeld supplies scratch memory that is zeroed
 * before it is freed.
 */
#include "ui/controls/text/TextBoxBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/Utf.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

// ---- Kratzfeld --------------------------------------------------------------------------------

void Kratzfeld::Nulle(std::size_t n) noexcept {
  // explicit_bzero is used because the compiler may drop an ordinary memset on memory that is
  // freed straight afterwards. n counts UTF-16 units, not bytes, and is capped at the capacity, so
  // an excessive n cannot write past the block.
  if (daten_ && n > 0)
    explicit_bzero(daten_.get(), std::min(n, kapazitaet_) * sizeof(char16_t));
}

// The order matters: zero the full capacity, show the block to the probe, then free it. The probe
// therefore sees memory that is already zeroed. Calling it on an empty field does nothing.
void Kratzfeld::Gib() noexcept {
  if (!daten_)
    return;
  Nulle(kapazitaet_);
  if (TextPuffer::Freigabeprobe)
    TextPuffer::Freigabeprobe(daten_.get(), kapazitaet_);
  daten_.reset();
  kapazitaet_ = 0;
}

void Kratzfeld::Reserviere(std::size_t n) {
  // A block that is large enough is kept along with its old content. The test of daten_ makes
  // Reserviere(0) allocate on an empty field too, so Daten() is not null afterwards.
  if (n <= kapazitaet_ && daten_)
    return;
  // Released before the new allocation: the old text is zeroed even if make_unique throws, and the
  // field is then consistently empty with capacity 0.
  Gib();
  daten_ = std::make_unique<char16_t[]>(n);
  kapazitaet_ = n;
}

std::size_t Kratzfeld::SetzeUtf8(std::string_view utf8) {
  // A first pass counts the units so that the block is allocated once, without growing and leaving
  // copies behind. The extra unit in n + 1 gives even an empty text a real block.
  const std::size_t n = base::Utf16Laenge(utf8);
  Reserviere(n + 1);
  std::size_t k = 0;
  for (std::size_t pos = 0; pos < utf8.size() && k < n;) {
    const char32_t cp = base::LiesCodepunkt(utf8, pos);
    if (cp >= 0x10000) {
      // A surrogate pair is written whole or not at all; k never passes n.
      if (k + 2 > n)
        break;
      // Example: U+1F600 less 0x10000 is 0xF600. The upper bits give 0x3D, hence 0xD83D; the lower
      // ten give 0x200, hence 0xDE00.
      daten_[k++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      daten_[k++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      daten_[k++] = static_cast<char16_t>(cp);
    }
  }
  return k;
}

// ---- Taktgeber --------------------------------------------------------------------------------

// Hält die Box roh: die Box löst ihn in ihrem Abbau, danach antwortet er false und fällt aus der
// Liste der Eingabeverwaltung.
class TextBoxBase::Taktgeber final : public ITaktTeilnehmer {
 public:
  explicit Taktgeber(TextBoxBase* box) : box_(box) {}
  bool Takt(std::int64_t zeit) override { return box_ && box_->Schritt(zeit); }
  void Loese() noexcept { box_ = nullptr; }

 private:
  TextBoxBase* box_;
};

// ---- Einrichtung ------------------------------------------------------------------------------

const Typ& TextBoxBase::KlassenTyp() {
  // Einrichten calls KlassenTyp() itself, so it must not run until this static is fully
  // constructed; re-entering the initialisation would be undefined.
  static const Typ t("TextBoxBase", &Control::KlassenTyp(), &TextBoxBase::Einrichten);
  return t;
}

const RessourcenSchluessel<PinselRef>& TextBoxBase::AuswahlSchluessel() {
  // Lookups pass the address of the key, as BaueFeld does, so the function must hand out the same
  // static object on each call.
  static const RessourcenSchluessel<PinselRef> s("TextBoxBase.Auswahl");
  return s;
}
const RessourcenSchluessel<PinselRef>& TextBoxBase::AuswahlTextSchluessel() {
  static const RessourcenSchluessel<PinselRef> s("TextBoxBase.AuswahlText");
  return s;
}
const RessourcenSchluessel<PinselRef>& TextBoxBase::CaretSchluessel() {
  static const RessourcenSchluessel<PinselRef> s("TextBoxBase.Caret");
  return s;
}
const RessourcenSchluessel<PinselRef>& TextBoxBase::PlatzhalterSchluessel() {
  return ThemeFarben::PlatzhalterText;
}

namespace {

// The cast is unchecked. It holds because the callbacks and handlers using it are registered for
// TextBoxBase and so receive this type or a subclass.
TextBoxBase& Box(VelmorObject& o) {
  return static_cast<TextBoxBase&>(o);
}

// Builds the metadata of a property. The old and new values are dropped: a change callback gets
// just the box and reads the current value through its getter. A null aenderung or pruefe leaves
// that hook unset.
template <class T>
PropertyMetadata<T> Bei(T standard, void (*aenderung)(TextBoxBase&), bool (*pruefe)(const T&) = nullptr) {
  PropertyMetadata<T> m;
  m.DefaultValue = standard;
  if (aenderung)
    m.Changed = [aenderung](VelmorObject& o, const T&, const T&) { aenderung(Box(o)); };
  if (pruefe)
    m.Validate = pruefe;
  return m;
}

// Wraps a function taking the box and the arguments as a class handler. One registration serves
// every instance, since the box arrives as the sender.
template <class A, class M>
RoutedEventHandler<A> Klassenhandler(M methode) {
  return RoutedEventHandler<A>([methode](VelmorObject& s, A& e) { methode(Box(s), e); });
}

}  // namespace

void TextBoxBase::Einrichten() {
  // These types are prepared first because the code below relies on their static members, for
  // example ScrollViewer::ScrollChangedEvent.
  TextElement::Bereite();
  ScrollViewer::KlassenTyp().StelleInitialisiert();
  TextAnsicht::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  using TB = TextBoxBase;
  TastaturProperty = VelmorProperty<>::Register<TB, Tastaturart>(
      "Tastatur", Bei<Tastaturart>(
                      Tastaturart::Text, [](TB& b) { b.MeldeTexteingabe(); },
                      [](const Tastaturart& w) { return static_cast<std::uint8_t>(w) <= 8; }));
  EingabeaktionProperty = VelmorProperty<>::Register<TB, ::velmor::ui::Eingabeaktion>(
      "Eingabeaktion",
      Bei<::velmor::ui::Eingabeaktion>(
          ::velmor::ui::Eingabeaktion::Standard, [](TB& b) { b.MeldeTexteingabe(); },
          [](const ::velmor::ui::Eingabeaktion& w) { return static_cast<std::uint8_t>(w) <= 5; }));
  IsReadOnlyProperty = VelmorProperty<>::Register<TB, bool>(
      "IsReadOnly", Bei<bool>(false, [](TB& b) { b.SchreibschutzGeaendert(); }));
  MaxLengthProperty = VelmorProperty<>::Register<TB, std::int32_t>(
      "MaxLength", Bei<std::int32_t>(
                       0, [](TB& b) { b.puffer_.SetzeMaxLaenge(b.MaxLength()); },
                       [](const std::int32_t& w) { return w >= 0 && w <= TextPuffer::kHoechstLaenge; }));
  // 0 is a permitted value and means a caret that does not blink; Schritt treats it as finished at
  // once.
  CaretBlinkzeitProperty = VelmorProperty<>::Register<TB, std::int32_t>(
      "CaretBlinkzeit", Bei<std::int32_t>(
                            530, [](TB& b) { b.BlinkzeitGeaendert(); },
                            [](const std::int32_t& w) { return w >= 0 && w <= 10000; }));
  // The limit passes through ProtokollErlaubt, so raising UndoLimit does not switch on recording
  // in a subclass that forbids it.
  UndoLimitProperty = VelmorProperty<>::Register<TB, std::int32_t>(
      "UndoLimit",
      Bei<std::int32_t>(
          100, [](TB& b) { b.puffer_.SetzeRueckgaengigGrenze(b.ProtokollErlaubt() ? b.UndoLimit() : 0); },
          [](const std::int32_t& w) { return w >= 0 && w <= TextPuffer::kHoechsteSchrittGrenze; }));
  AcceptsReturnProperty = VelmorProperty<>::Register<TB, bool>(
      "AcceptsReturn", Bei<bool>(false, [](TB& b) { b.BildlaufGeaendert(); }));
  AcceptsTabProperty = VelmorProperty<>::Register<TB, bool>("AcceptsTab", Bei<bool>(false, nullptr));
  TextWrappingProperty = VelmorProperty<>::Register<TB, ui::TextWrapping>(
      "TextWrapping", Bei<ui::TextWrapping>(
                          ui::TextWrapping::NoWrap, [](TB& b) { b.BildlaufGeaendert(); },
                          [](const ui::TextWrapping& w) { return static_cast<std::uint8_t>(w) <= 1; }));
  TextAlignmentProperty = VelmorProperty<>::Register<TB, text::TextAusrichtung>(
      "TextAlignment", Bei<text::TextAusrichtung>(
                           text::TextAusrichtung::Anfang, [](TB& b) { b.ansicht_->InvalidateMeasure(); },
                           [](const text::TextAusrichtung& w) {
                             return static_cast<int>(w) >= 0 && static_cast<int>(w) <= 4;
                           }));
  SelectionBrushProperty = VelmorProperty<>::Register<TB, PinselRef>(
      "SelectionBrush", Bei<PinselRef>(nullptr, [](TB& b) { b.ansicht_->InvalidateVisual(); }));
  CaretBrushProperty = VelmorProperty<>::Register<TB, PinselRef>(
      "CaretBrush", Bei<PinselRef>(nullptr, [](TB& b) { b.ansicht_->InvalidateVisual(); }));
  PlaceholderTextProperty = VelmorProperty<>::Register<TB, std::string>(
      "PlaceholderText", Bei<std::string>({}, [](TB& b) { b.ZeigePlatzhalter(); }));
  // Registered read-only: writing takes the key, and ZeigePlatzhalter does so with a value derived
  // from text, placeholder and composition.
  PlatzhalterSichtbarPropertyKey = VelmorProperty<>::RegisterReadOnly<TB, bool>("PlatzhalterSichtbar");
  PlatzhalterSichtbarProperty = PlatzhalterSichtbarPropertyKey->Property;

  TextChangedEvent = EventManager::Register<RoutedEventArgs>("TextChanged", RoutingStrategy::Bubble, t);
  SelectionChangedEvent =
      EventManager::Register<RoutedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, t);
  EingabeaktionAusgeloestEvent =
      EventManager::Register<EingabeaktionEventArgs>("EingabeaktionAusgeloest", RoutingStrategy::Bubble, t);

  EventManager::RegisterClassHandler(
      t, KeyDownEvent, Klassenhandler<KeyEventArgs>([](TB& b, KeyEventArgs& e) { b.Taste(e); }));
  EventManager::RegisterClassHandler(
      t, TextInputEvent,
      Klassenhandler<TextInputEventArgs>([](TB& b, TextInputEventArgs& e) { b.Zeichen(e); }));
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent,
      Klassenhandler<PointerEventArgs>([](TB& b, PointerEventArgs& e) { b.Gedrueckt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerMovedEvent,
      Klassenhandler<PointerEventArgs>([](TB& b, PointerEventArgs& e) { b.Bewegt(e); }));
  EventManager::RegisterClassHandler(
      t, PointerReleasedEvent,
      Klassenhandler<PointerEventArgs>([](TB& b, PointerEventArgs& e) { b.Losgelassen(e); }));
  EventManager::RegisterClassHandler(
      t, PointerCaptureLostEvent,
      Klassenhandler<PointerEventArgs>([](TB& b, PointerEventArgs& e) { b.FangVerloren(e); }));
  EventManager::RegisterClassHandler(
      t, TextCompositionEvent,
      Klassenhandler<TextCompositionEventArgs>([](TB& b, TextCompositionEventArgs& e) { b.Komposition(e); }));
  EventManager::RegisterClassHandler(
      t, ScrollViewer::ScrollChangedEvent,
      Klassenhandler<ScrollChangedEventArgs>([](TB& b, ScrollChangedEventArgs& e) {
        // Scroll events of another ScrollViewer also bubble up to here; only those of the box's
        // own content host concern the view.
        if (b.inhaltstraeger_ && e.Source.get() == b.inhaltstraeger_.get())
          b.ansicht_->PruefeSichtbereich();
      }),
      true);
  EventManager::RegisterClassHandler(t, GotFocusEvent,
                                     Klassenhandler<RoutedEventArgs>([](TB& b, RoutedEventArgs& e) {
                                       // Focus events bubble as well. Without the comparison, a
                                       // focused child element would switch the box into its
                                       // focused state.
                                       if (e.Source.get() == &b)
                                         b.Fokus(true);
                                     }));
  EventManager::RegisterClassHandler(t, LostFocusEvent,
                                     Klassenhandler<RoutedEventArgs>([](TB& b, RoutedEventArgs& e) {
                                       if (e.Source.get() == &b)
                                         b.Fokus(false);
                                     }));
}

// ---- Bau --------------------------------------------------------------------------------------

TextBoxBase::TextBoxBase() : spalte_(NAN) {
  // Bis das Objekt ganz gebaut ist, protokolliert der Speicher nichts (NachDemBau).
  puffer_.SetzeRueckgaengigGrenze(0);
  // Must exist before a property can change, because several change callbacks dereference ansicht_
  // without checking it.
  ansicht_ = Neu<TextAnsicht>(*this);
  ansicht_->Strich().SetVisibility(Visibility::Hidden);
  taktgeber_ = std::make_shared<Taktgeber>(this);
  AutomationDaten().SetRolle(AutomationRolle::Eingabefeld);
}

// View and ticker are reference-counted and can outlive the box, yet both know it. Both ties are
// cut here, so that a later frame tick finds a null pointer and not a destroyed box.
TextBoxBase::~TextBoxBase() {
  ansicht_->Trenne();
  taktgeber_->Loese();
}

// In the constructor a call to ProtokollErlaubt would reach the base version, which answers true,
// even if the subclass forbids recording. Hence the limit stays 0 until this point.
void TextBoxBase::NachDemBau() {
  Control::NachDemBau();
  puffer_.SetzeRueckgaengigGrenze(ProtokollErlaubt() ? UndoLimit() : 0);
}

std::shared_ptr<ITaktTeilnehmer> TextBoxBase::Blinktakt() const {
  return taktgeber_;
}

// ---- Auswahl und Meldung ----------------------------------------------------------------------

bool TextBoxBase::IstMehrzeilig() const {
  // Wrapping alone counts as multi-line, even when the Enter key may not insert a line break.
  return AcceptsReturn() || TextWrapping() == ui::TextWrapping::Wrap;
}

// Negative arguments count as 0 and the start does not shorten the length: Select(-3, 5) asks for
// 0 to 5. The sum is formed in 64 bits, so Select(10, INT_MAX) ends at INT_MAX and does not
// overflow.
void TextBoxBase::Select(int start, int laenge) {
  PruefeZugriff();
  spalte_ = NAN;
  const std::int64_t s = std::max(start, 0);
  const std::int64_t ende = std::min<std::int64_t>(s + std::max(laenge, 0), INT_MAX);
  Waehle(static_cast<int>(s), static_cast<int>(ende));
}

void TextBoxBase::SelectAll() {
  PruefeZugriff();
  spalte_ = NAN;
  Waehle(0, puffer_.Laenge());
}

TextBoxBase::Stand TextBoxBase::Merke() const noexcept {
  return {puffer_.Version(), puffer_.Anker(), puffer_.Caret()};
}

// Reports by comparison with the snapshot, so an operation that changed nothing raises no event.
// Text is compared by version number, which saves keeping a copy of the old text.
void TextBoxBase::Melde(const Stand& vorher) {
  const bool text = puffer_.Version() != vorher.Version;
  const bool auswahl = puffer_.Anker() != vorher.Anker || puffer_.Caret() != vorher.Caret;
  if (text || auswahl)
    NachAenderung(text, auswahl);
}

// The composition is taken over before Merke, so the comparison covers nothing but this selection.
void TextBoxBase::Waehle(int anker, int caret) {
  UebernimmKomposition();
  const Stand vorher = Merke();
  puffer_.Waehle(anker, caret);
  Melde(vorher);
}

// Returns false if the check refuses, otherwise the buffer's answer. Melde runs in both cases of
// that answer, because it finds out for itself whether anything changed.
bool TextBoxBase::Ersetze(std::u16string_view text, TextPuffer::Schrittart schritt, Aenderungsart pruefung) {
  UebernimmKomposition();
  // Built after the composition has been taken over, since that can move the selection whose
  // bounds are passed to the check.
  const Aenderung a{pruefung, puffer_.AuswahlAnfang(), puffer_.AuswahlEnde(), text, false};
  if (!PruefeAenderung(a))
    return false;
  // Taken after the check: a subclass that refuses may apply the change itself, and its work must
  // not be mixed into this report.
  const Stand vorher = Merke();
  const bool ergebnis = puffer_.Ersetze(text, schritt);
  Melde(vorher);
  return ergebnis;
}

// Handlers run synchronously in the middle of this method and may change the box again. The lines
// after HebeAn therefore read the buffer afresh and must not rely on values remembered from
// before.
void TextBoxBase::NachAenderung(bool text, bool auswahl) {
  if (text) {
    spalte_ = NAN;
    ansicht_->InvalidateMeasure();
    ZeigePlatzhalter();
    OnTextGeaendert();
    HebeAn(textGeaendertArgs_, TextChangedEvent);
  }
  if (text || auswahl) {
    ansicht_->InvalidateArrange();
    // Ein Schritt des Carets ohne Auswahl vorher und nachher zeichnet dasselbe: nur das Caret zieht um.
    if (text || puffer_.HatAuswahl() || ansicht_->ZeichneteMarken())
      ansicht_->InvalidateVisual();
    Belebe();
  }
  if (auswahl)
    HebeAn(auswahlGeaendertArgs_, SelectionChangedEvent);
}

void TextBoxBase::HebeAn(GeteilteArgumente<RoutedEventArgs>& geteilt,
                         const RoutedEvent<RoutedEventArgs>* ereignis) {
  // Läuft das geteilte Objekt noch (ein Handler änderte wieder), nimmt dieses Auslösen ein eigenes.
  GeteilteArgumente<RoutedEventArgs>::Leihe leihe(geteilt, ereignis);
  // The lease lasts until the end of the function, so the shared object stays reserved for the
  // whole RaiseEvent. The fallback object lives on the stack and is valid just as long as its own
  // call.
  if (leihe) {
    RaiseEvent(leihe.get());
    return;
  }
  RoutedEventArgs eigene(ereignis);
  RaiseEvent(&eigene);
}

// Does not ask PruefeAenderung, unlike Ersetze. The composition is dropped and not taken over,
// because the text it belongs to disappears anyway.
void TextBoxBase::SetzeTextVonAussen(std::u16string_view text) {
  VerwerfeKomposition();
  puffer_.SetzeText(text);
  NachAenderung(true, true);
}

void TextBoxBase::SetzeAnzeige(std::u16string_view text, int caret) {
  VerwerfeKomposition();
  const Stand vorher = Merke();
  // An equal text is left alone, so the version stays the same and Melde reports at most a change
  // of selection.
  if (puffer_.Text() != text)
    puffer_.SetzeText(text);
  // Clamped against the new length, hence after SetzeText: caret 10 with the text "abc" becomes 3.
  // Anchor and caret coincide, so an existing selection is dissolved.
  const int c = std::clamp(caret, 0, puffer_.Laenge());
  puffer_.Waehle(c, c);
  Melde(vorher);
}

void TextBoxBase::ProtokollGeaendert() {
  puffer_.SetzeRueckgaengigGrenze(ProtokollErlaubt() ? UndoLimit() : 0);
}

// Calls neither Melde nor NachAenderung; a caller that needs events or a redraw has to see to
// them.
void TextBoxBase::LeerePuffer() {
  VerwerfeKomposition();
  puffer_.Leere();
}

// Poses the question for the range from 0 to the current length and leaves the buffer alone
// itself.
bool TextBoxBase::PruefeWert(std::u16string_view wert) {
  return PruefeAenderung(Aenderung{Aenderungsart::Ersetzen, 0, puffer_.Laenge(), wert, false});
}

// ---- Caret und Blinken ------------------------------------------------------------------------

bool TextBoxBase::HatTastaturfokus() const {
  return GetValue(IsFocusedProperty);
}

void TextBoxBase::SetzeCaretSichtbar(bool sichtbar) {
  const ui::Visibility v = sichtbar ? ui::Visibility::Visible : ui::Visibility::Hidden;
  if (ansicht_->Strich().Visibility() != v)
    ansicht_->Strich().SetVisibility(v);
}

// One frame tick; false takes the ticker off the list until Belebe, or a change of the blink time,
// registers it again. With 530 ms and a start at 1000, the caret is visible at 1400 (400 / 530 =
// 0), hidden at 1600 (600 / 530 = 1) and visible at 2100 (1100 / 530 = 2). From 6000 on it stands
// still.
bool TextBoxBase::Schritt(std::int64_t zeit) {
  if (!HatTastaturfokus()) {
    SetzeCaretSichtbar(false);
    return false;
  }
  // Belebe does not know the frame time, so it sets -1 and the first tick afterwards supplies the
  // start.
  if (blinkStart_ < 0)
    blinkStart_ = zeit;
  const std::int64_t e = zeit - blinkStart_;
  const std::int64_t p = CaretBlinkzeit();
  const bool vorbei = p == 0 || e >= kBlinkDauer;
  const bool auswahl = puffer_.HatAuswahl();
  // A selection hides the caret and ends the ticking. In the other branch vorbei must be tested
  // first: it is true for p == 0 and so prevents the division by zero.
  if (auswahl)
    SetzeCaretSichtbar(false);
  else
    SetzeCaretSichtbar(vorbei || (e / p) % 2 == 0);
  return !vorbei && !auswahl;
}

// Called after activity: the blink starts over with a visible phase, and the next arrange pass
// brings the caret into view. The ticker has to be registered again because it may have dropped
// out after the blink time ran out.
void TextBoxBase::Belebe() {
  blinkStart_ = -1;
  bildlaufAusstehend_ = true;
  InvalidateArrange();
  const bool fokus = HatTastaturfokus();
  SetzeCaretSichtbar(fokus && !puffer_.HatAuswahl());
  if (fokus)
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
      v->MeldeAnimation(taktgeber_);
}

// Like Belebe, but without a scroll request: a new period should not move the content. Registering
// is needed if the old period was 0 or had run out.
void TextBoxBase::BlinkzeitGeaendert() {
  blinkStart_ = -1;
  if (HatTastaturfokus())
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
      v->MeldeAnimation(taktgeber_);
}

void TextBoxBase::Fokus(bool gewonnen) {
  if (gewonnen) {
    MeldeTexteingabe();
  } else {
    gefangen_ = false;
    zeigerId_ = 0;
    UebernimmKomposition();
  }
  ansicht_->InvalidateVisual();
  Belebe();
  // Belebe has just requested a scroll. On losing focus the request is withdrawn, so that the
  // content does not jump to the caret.
  if (!gewonnen)
    bildlaufAusstehend_ = false;
}

// Runs after the property has changed, in both directions; IsReadOnly() already gives the new
// value, which the input report and the automation state then pick up.
void TextBoxBase::SchreibschutzGeaendert() {
  UebernimmKomposition();
  puffer_.SetzeFortsetzbar(false);
  MeldeTexteingabe();
  AutomationDaten().SetzeZustand(AutomationZustand::Schreibgeschuetzt, IsReadOnly());
}

void TextBoxBase::ZeigePlatzhalter() {
  // During a composition the placeholder stays hidden even if the buffer is empty, or the two
  // would overlap.
  const bool sichtbar = !PlaceholderText().empty() && puffer_.Laenge() == 0 && !kompositionAktiv_;
  if (PlatzhalterSichtbar() != sichtbar)
    SetValue(PlatzhalterSichtbarPropertyKey, sichtbar);
}

// Multiplies the transforms from the view upwards, the innermost first. The walk ends at the box,
// at a missing parent or after kMaxVorfahren steps, so a cycle cannot hang it. If the box is not
// among the ancestors, the result refers to wherever the walk ended.
graphics::Rect TextBoxBase::InBox(const graphics::Rect& r) const {
  graphics::Matrix m = graphics::Matrix::Identity();
  Ref<Visual> v = ansicht_;
  for (std::int32_t n = 0; v && v.get() != this && n < kMaxVorfahren; ++n) {
    m = m * v->LokalZuEltern();
    v = v->VisualParent();
  }
  return Visual::Transformiere(m, r);
}

// Tells the input manager what kind of input is expected and where the caret stands, in box
// coordinates. Without focus it stays silent, so an unfocused box does not overwrite the report of
// the focused one. A read-only box asks for no keyboard.
void TextBoxBase::MeldeTexteingabe() {
  if (!HatTastaturfokus())
    return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v)
    return;
  const graphics::Rect r = InBox(ansicht_->CaretBei(puffer_.Caret()));
  v->MeldeTexteingabe(this, ImeErlaubt(), IsReadOnly() ? Tastaturart::Keine : Tastatur(), Eingabeaktion(),
                      AcceptsReturn(), Kennwortfeld(), r.X, r.Y, r.Width, r.Height);
}

graphics::Rect TextBoxBase::ZeichenRechteck(int index) {
  const int laenge = puffer_.Laenge();
  if (laenge == 0)
    return {};
  // Limited to the last character so that i + 1 is still a valid caret position: with length 3,
  // index 7 becomes 2 and carets 2 and 3 are measured.
  const int i = std::clamp(index, 0, laenge - 1);
  const graphics::Rect a = ansicht_->CaretBei(i);
  const graphics::Rect b = ansicht_->CaretBei(i + 1);
  graphics::Rect r;
  // On one line the character lies between its two carets. Minimum and maximum also cover
  // right-to-left text: carets at 40 and 32 give X 32 and width 8.
  if (a.Y == b.Y) {
    r.X = std::min(a.X, b.X);
    r.Width = std::max(a.X, b.X) - r.X;
  } else {
    // The next caret is on another line, as after a line break, so the distance between the two
    // says nothing; the caret's own width stands in.
    r.X = a.X;
    r.Width = a.Width;
  }
  r.Width = std::max(r.Width, 1.0);
  r.Y = a.Y;
  r.Height = a.Height;
  return InBox(r);
}

// ---- Vorlage und Anordnen ---------------------------------------------------------------------

namespace {

// The name PART_ContentHost is the contract with OnApplyTemplate, which puts the view there.
// Padding becomes the host's margin, so it lies inside the border and does not scroll with the
// text.
Ref<FrameworkElement> BaueStandard(TextBoxBase&, VorlagenKontext& k) {
  auto rahmen = Neu<Border>();
  k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
  k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
  k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k.Binde(rahmen, Border::CornerRadiusProperty, Control::CornerRadiusProperty);
  auto traeger = k.Teil("PART_ContentHost", Neu<ScrollViewer>());
  k.Binde(traeger, FrameworkElement::MarginProperty, Control::PaddingProperty);
  rahmen->SetChild(traeger);
  return rahmen;
}

Ref<FrameworkElement> BaueFeld(TextBoxBase&, VorlagenKontext& k) {
  auto gitter = Neu<Grid>();
  auto platzhalter = k.Teil("PART_Platzhalter", Neu<TextBlock>());
  // The placeholder shares its cell with the content host and must not catch clicks meant for the
  // text.
  platzhalter->SetIsHitTestVisible(false);
  platzhalter->SetTextTrimming(TextTrimming::CharacterEllipsis);
  platzhalter->SetVerticalAlignment(VerticalAlignment::Center);
  k.Binde(platzhalter, TextBlock::TextProperty, TextBoxBase::PlaceholderTextProperty);
  k.Binde<PinselRef>(
      platzhalter, TextElement::ForegroundProperty,
      [](Control& c) {
        PinselRef p;
        // A resource of the wrong type under this key yields a null brush and does not make
        // building the template fail.
        try {
          c.TryFindResource(&TextBoxBase::PlatzhalterSchluessel(), p);
        } catch (const UmwandlungsFehler&) {
          p = nullptr;
        }
        return p;
      },
      nullptr);
  // The last argument names the property that the function reads; without it the binding would
  // have no link to changes of PlatzhalterSichtbar.
  k.Binde<ui::Visibility>(
      platzhalter, Visual::VisibilityProperty,
      [](Control& c) {
        return static_cast<TextBoxBase&>(c).PlatzhalterSichtbar() ? Visibility::Visible
                                                                  : Visibility::Collapsed;
      },
      nullptr, TextBoxBase::PlatzhalterSichtbarProperty);
  auto traeger = k.Teil("PART_ContentHost", Neu<ScrollViewer>());
  traeger->SetVerticalAlignment(VerticalAlignment::Center);
  gitter->FuegeHinzu(platzhalter);
  gitter->FuegeHinzu(traeger);
  return gitter;
}

}  // namespace

ControlTemplateRef TextBoxBase::StandardVorlage() const {
  // One template object serves all boxes that use it. The build function must therefore keep no
  // state of a single box.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TextBoxBase>(&BaueStandard);
  return vorlage;
}

ControlTemplateRef TextBoxBase::FeldVorlage() {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<TextBoxBase>(&BaueFeld);
  return vorlage;
}

void TextBoxBase::OnApplyTemplate() {
  // Emptied only if the old host still shows this view; content that someone else has put there
  // since is left alone.
  if (inhaltstraeger_ && inhaltstraeger_->Content() == ansicht_)
    inhaltstraeger_->SetContent(nullptr);
  inhaltstraeger_ = GetTemplateChild<ScrollViewer>("PART_ContentHost");
  // A template without this part is allowed: the view is then not shown, and the other methods
  // test inhaltstraeger_ before using it.
  if (!inhaltstraeger_)
    return;
  // Eine Ansicht hat einen Elter: zeigt sie noch ein anderer Träger, gibt er sie erst her.
  if (Ref<Visual> alt = ansicht_->VisualParent())
    if (alt->TypVon().IstEin(ScrollViewer::KlassenTyp()) && alt != inhaltstraeger_)
      static_cast<ScrollViewer&>(*alt).SetContent(nullptr);
  inhaltstraeger_->SetContent(ansicht_);
  // A new host does not know the box's settings yet, so its scroll bars are set here.
  BildlaufGeaendert();
}

void TextBoxBase::BildlaufGeaendert() {
  ansicht_->InvalidateMeasure();
  if (!inhaltstraeger_)
    return;
  // By default horizontal is Hidden and vertical Disabled. AcceptsReturn alone turns vertical to
  // Auto; Wrap alone gives Disabled and Auto.
  inhaltstraeger_->SetHorizontalScrollBarVisibility(
      TextWrapping() == ui::TextWrapping::Wrap ? ScrollBarVisibility::Disabled : ScrollBarVisibility::Hidden);
  inhaltstraeger_->SetVerticalScrollBarVisibility(IstMehrzeilig() ? ScrollBarVisibility::Auto
                                                                  : ScrollBarVisibility::Disabled);
}

graphics::Size TextBoxBase::ArrangeOverride(double breite, double hoehe) {
  // The base arranges first, so that the caret position and the host's size below come from this
  // pass.
  const graphics::Size ergebnis = Control::ArrangeOverride(breite, hoehe);
  // Without a finished layout there is no usable caret position; the request then stays pending
  // for a later pass.
  if (bildlaufAusstehend_ && inhaltstraeger_ && ansicht_->Layout()) {
    // Cleared before scrolling, so that a new request raised during ScrollIntoView is not lost.
    bildlaufAusstehend_ = false;
    const graphics::Rect c = ansicht_->CaretBei(puffer_.Caret());
    inhaltstraeger_->ScrollIntoView(c.X, c.Y, c.Width, c.Height);
  }
  // Reported on each pass, because arranging can move the caret within the box even if text and
  // selection stay the same.
  MeldeTexteingabe();
  return ergebnis;
}

}  // namespace velmor::ui
