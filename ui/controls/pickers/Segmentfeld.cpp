// Das Segmentfeld: Zerlegen des Musters, Texte und Farben der Zellen, Wert mit Grenzen und
// Meldung, Tasten, Zeichen, Zeiger, Rad und Fokus.

#include "ui/controls/pickers/Segmentfeld.h"

#include <algorithm>
#include <charconv>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/Musterzerleger.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// The 32 in the text repeats kMaxSegmente, as the 8 in the next one repeats kMaxTiefe; change the
// numbers together.
constexpr const char* kUeberlaufMuster = "Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32.";
constexpr const char* kUeberlaufTiefe =
    "WertGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.";

// The cast is unchecked. It holds because the class handlers below are registered for the type of
// Segmentfeld and the IsEnabled subscription sits on the field itself.
Segmentfeld& Feld(VelmorObject& o) {
  return static_cast<Segmentfeld&>(o);
}

bool IstJahr(Segmentart a) noexcept {
  return a == Segmentart::JahrKurz || a == Segmentart::JahrLang;
}

// Beginnt text mit den Zeichen von anfang (ordinal, ohne Gross- und Kleinschreibung)?
bool BeginntMit(std::string_view text, std::span<const char32_t> anfang) noexcept {
  // LiesCodepunkt moves pos past the character it has read, so the UTF-8 text and the UTF-32
  // prefix advance together. A text shorter than the prefix fails, and an empty prefix matches any
  // text.
  std::size_t pos = 0;
  for (const char32_t c : anfang) {
    if (pos >= text.size())
      return false;
    if (base::GrossEinfach(base::LiesCodepunkt(text, pos)) != base::GrossEinfach(c))
      return false;
  }
  return true;
}

bool GleichOhneFall(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (base::GrossEinfach(base::LiesCodepunkt(a, i)) != base::GrossEinfach(base::LiesCodepunkt(b, j)))
      return false;
  // Both texts must be used up. "Jan" against "Januar" leaves the loop with a at its end and b at
  // position 3, so the result is false.
  return i >= a.size() && j >= b.size();
}

// 0 stands for an empty text; Buchstabe relies on it to skip a day-half marker that the format
// leaves empty.
char32_t ErstesZeichen(std::string_view text) noexcept {
  std::size_t pos = 0;
  return text.empty() ? 0 : base::LiesCodepunkt(text, pos);
}

// UTF-8 nach UTF-16 in einen festen Puffer; -1, wenn der Text nicht hineinpasst.
int NachUtf16(std::string_view text, std::span<char16_t> ziel) noexcept {
  // The separate -1 keeps a text that does not fit apart from an empty one, which gives 0.
  bool ganz = false;
  const std::size_t n = base::SchreibeUtf16(text, ziel, &ganz);
  return ganz ? static_cast<int>(n) : -1;
}

}  // namespace

// ---- Segmentzelle -------------------------------------------------------------------------------

const Typ& Segmentzelle::KlassenTyp() {
  static const Typ t("Segmentzelle", &Border::KlassenTyp());
  return t;
}

Segmentzelle::Peerbauer& Segmentzelle::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The field is held as a raw pointer without ownership. BaueZellen and the destructor of the field
// reset it through Loese before the field lets go of the cell.
Segmentzelle::Segmentzelle(Segmentfeld* feld, int index, Segmentart art)
    : feld_(feld), index_(index), art_(art), text_(Neu<Zelltext>()) {
  SetPadding(Thickness{2, 0, 2, 0});
  text_->SetVerticalAlignment(VerticalAlignment::Center);
  AutomationDaten().SetRolle(art == Segmentart::Literal     ? AutomationRolle::Keine
                             : art == Segmentart::Wochentag ? AutomationRolle::Text
                                                            : AutomationRolle::Drehfeld);
}

void Segmentzelle::NachDemBau() {
  Border::NachDemBau();
  SetChild(text_);
}

Ref<AutomationPeer> Segmentzelle::OnCreateAutomationPeer() {
  // An empty hook and a hook that returns null both end at the plain element peer.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Segmentfeld --------------------------------------------------------------------------------

const Typ& Segmentfeld::KlassenTyp() {
  static const Typ t("Segmentfeld", &Control::KlassenTyp(), &Segmentfeld::Einrichten);
  return t;
}

Segmentfeld::Peerbauer& Segmentfeld::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void Segmentfeld::Einrichten() {
  Segmentzelle::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  EventManager::RegisterClassHandler(
      typ, UIElement::KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Feld(s).Taste(e); }));
  EventManager::RegisterClassHandler(typ, UIElement::TextInputEvent,
                                     RoutedEventHandler<TextInputEventArgs>(
                                         [](VelmorObject& s, TextInputEventArgs& e) { Feld(s).Zeichen(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { Feld(s).ZeigerGedrueckt(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>(
          [](VelmorObject& s, PointerWheelEventArgs& e) { Feld(s).RadGedreht(e); }));
  // Gaining and losing focus share one handler, because FokusGeaendert reads HatFokus instead of
  // the event to tell them apart.
  const RoutedEventHandler<RoutedEventArgs> fokus(
      [](VelmorObject& s, RoutedEventArgs&) { Feld(s).FokusGeaendert(); });
  EventManager::RegisterClassHandler(typ, UIElement::GotFocusEvent, fokus, true);
  EventManager::RegisterClassHandler(typ, UIElement::LostFocusEvent, fokus, true);
}

// No template has been applied at this point, so panel_ is null: BaueTeile splits the pattern and
// picks the active segment, but creates no cells. Those follow in OnApplyTemplate.
Segmentfeld::Segmentfeld() : wert_(Kalenderdienst::Heute()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  BaueTeile();
}

// Someone else may still hold a reference to a cell, for example its peer. Cutting the back
// pointer keeps such a cell from pointing at a destroyed field.
Segmentfeld::~Segmentfeld() {
  for (int i = 0; i < zellenAnzahl_; ++i)
    if (zellen_[static_cast<std::size_t>(i)])
      zellen_[static_cast<std::size_t>(i)]->Loese();
}

void Segmentfeld::NachDemBau() {
  Control::NachDemBau();
  // shared_from_this needs an owning shared pointer, which does not exist yet while the
  // constructor runs; that is why these subscriptions are made here.
  auto selbst = std::static_pointer_cast<Segmentfeld>(shared_from_this());
  Kalenderformat::BeiAktuellGeaendert<Segmentfeld>(selbst, [](Segmentfeld& f) { f.FormatGeaendert(); });
  freiAbo_ =
      Abonniere(IsEnabledProperty, [](VelmorObject& o, const bool&, const bool&) { Feld(o).Faerbe(); });
}

const ui::Kalenderformat& Segmentfeld::Format() const {
  return format_ ? *format_ : ui::Kalenderformat::Aktuell();
}

void Segmentfeld::FormatGeaendert() {
  // A field with its own format does not depend on the current one, so it keeps its segments and
  // any digits typed so far.
  if (format_)
    return;
  try {
    BaueTeile();
  } catch (const base::UngueltigeOperationFehler&) {
    // Der Wechsel der Sprache darf am Feld nicht scheitern; das nächste Zerlegen holt nach.
  }
}

// ---- Eigenschaften ------------------------------------------------------------------------------

base::DateTime Segmentfeld::Begrenze(base::DateTime w) const noexcept {
  // The bound supplies the ticks, but the Kind of the incoming value is kept, so clamping does not
  // change how the time is to be read.
  if (w < minimum_)
    return base::DateTime(minimum_.Ticks(), w.Kind());
  if (w > maximum_)
    return base::DateTime(maximum_.Ticks(), w.Kind());
  return w;
}

// Whether digits are pending is decided by ziffern_, not by puffer_: a typed 0 leaves puffer_ at 0
// with ziffern_ at 1.
void Segmentfeld::LeerePuffer() noexcept {
  puffer_ = 0;
  ziffern_ = 0;
  buchstabenAnzahl_ = 0;
}

void Segmentfeld::SetWert(base::DateTime w) {
  PruefeZugriff();
  w = Begrenze(w);
  // Must be read before the buffer is emptied. A year cell may be showing half-typed digits, and
  // those have to be replaced by the real year even if the value stays the same. IstLeer is not
  // touched here; Aenderung is what clears it.
  const bool getippt = ziffern_ > 0;
  LeerePuffer();
  if (w != wert_) {
    wert_ = w;
    Zeige();
    LoeseWertGeaendert();
  } else if (getippt) {
    Zeige();
  }
}

void Segmentfeld::SetMinimum(base::DateTime w) {
  PruefeZugriff();
  minimum_ = w;
  // The newer bound wins and drags the other along, so minimum_ <= maximum_ holds before Begrenze
  // is called. Setting a minimum of 2030 with a maximum of 2025 makes both 2030.
  if (maximum_ < w)
    maximum_ = w;
  const base::DateTime gehalten = Begrenze(wert_);
  // Typed digits are dropped and the event is raised only if the new bound really moved the value.
  if (gehalten != wert_) {
    LeerePuffer();
    wert_ = gehalten;
    Zeige();
    LoeseWertGeaendert();
  }
}

void Segmentfeld::SetMaximum(base::DateTime w) {
  PruefeZugriff();
  maximum_ = w;
  // Mirror of SetMinimum: a maximum below the minimum pulls the minimum down to it.
  if (minimum_ > w)
    minimum_ = w;
  const base::DateTime gehalten = Begrenze(wert_);
  if (gehalten != wert_) {
    LeerePuffer();
    wert_ = gehalten;
    Zeige();
    LoeseWertGeaendert();
  }
}

void Segmentfeld::SetMuster(std::optional<std::string> w) {
  PruefeZugriff();
  // An equal pattern returns early, since BaueTeile would discard typed digits and replace the
  // cells.
  if (w == muster_)
    return;
  muster_ = std::move(w);
  BaueTeile();
}

void Segmentfeld::SetKalenderformat(KalenderformatRef w) {
  PruefeZugriff();
  if (w == format_)
    return;
  format_ = std::move(w);
  BaueTeile();
}

void Segmentfeld::SetKalenderformat(const ui::Kalenderformat& vorlage) {
  // The aliasing constructor with an empty owner yields a pointer that counts no references, so
  // the template must outlive its use here. Comparison goes by address, so passing the same
  // template again does not rebuild anything.
  SetKalenderformat(KalenderformatRef(KalenderformatRef(), &vorlage));
}

void Segmentfeld::SetIstLeer(bool w) {
  PruefeZugriff();
  if (w == leer_)
    return;
  // Pending digits are discarded, not taken into the value. The value itself stays as it is, and
  // no WertGeaendert is raised.
  LeerePuffer();
  leer_ = w;
  Zeige();
  Faerbe();
}

// ---- Wert ---------------------------------------------------------------------------------------

void Segmentfeld::Aenderung(base::DateTime neu) {
  // Clamping comes before the comparison, so a step beyond a bound ends at the old value and
  // reports nothing. An empty field goes on even with an equal value, because the first edit has
  // to replace the placeholders.
  neu = Begrenze(neu);
  if (neu == wert_ && !leer_)
    return;
  const bool warLeer = leer_;
  leer_ = false;
  wert_ = neu;
  Zeige();
  if (warLeer)
    Faerbe();
  // Raised last, when value, texts and colours agree, because a handler may call back into the
  // field.
  LoeseWertGeaendert();
}

void Segmentfeld::LoeseWertGeaendert() {
  // A handler that sets the value enters here again. Calls at depth 0 to 7 reach the handlers; the
  // next nested one is reported and dropped. The value has already been stored by then, so only
  // the notification is lost.
  if (tiefe_ >= kMaxTiefe) {
    Kalenderregeln::MeldeUeberlauf(kUeberlaufTiefe);
    return;
  }
  const base::Vorlaeufig wache(tiefe_, tiefe_ + 1);
  try {
    wertGeaendert_.Loese(*this);
  } catch (...) {
    // Das Ereignis wirft nie weiter; was doch herauskommt, bleibt hier.
  }
}

// ---- Zerlegen -----------------------------------------------------------------------------------

int Segmentfeld::ErstesBearbeitbares() const noexcept {
  for (int i = 0; i < anzahl_; ++i)
    if (Segmente::IstBearbeitbar(segmente_[static_cast<std::size_t>(i)].Art))
      return i;
  return -1;
}

int Segmentfeld::NaechstesBearbeitbares(int von, int richtung) const noexcept {
  // The search starts beside von, skips segments that cannot be edited and does not wrap around;
  // -1 means there is none. richtung must not be 0, or the loop could stay on one index forever.
  for (int i = von + richtung; i >= 0 && i < anzahl_; i += richtung)
    if (Segmente::IstBearbeitbar(segmente_[static_cast<std::size_t>(i)].Art))
      return i;
  return -1;
}

void Segmentfeld::BaueTeile() {
  // Indexes lose their meaning when the pattern changes, so the kind of the active segment is
  // remembered instead.
  const bool hatteAktives = aktiv_ >= 0 && aktiv_ < anzahl_;
  const Segmentart gemerkt =
      hatteAktives ? segmente_[static_cast<std::size_t>(aktiv_)].Art : Segmentart::Literal;

  const std::string_view quelle = Musterzerleger::Gekuerzt(
      muster_ ? std::string_view(*muster_) : std::string_view(Format().KurzesDatum()));
  // The segments store offsets into musterPuffer_, so the pattern is copied and no longer depends
  // on the string it came from. Buffer and segments must always be replaced together. A longer
  // pattern is cut to the size of the buffer.
  musterLaenge_ = std::min(quelle.size(), musterPuffer_.size());
  std::copy_n(quelle.data(), musterLaenge_, musterPuffer_.data());
  bool ueberlauf = false;
  anzahl_ = Segmente::Zerlege(WirksamesMuster(), segmente_.data(), kMaxSegmente, ueberlauf);

  aktiv_ = -1;
  // The first segment of the same kind becomes active again: if the month was active in
  // day.month.year, it is still active after a switch to month/day/year. Without a match the first
  // editable segment takes over, or -1 if there is none.
  if (hatteAktives)
    for (int i = 0; i < anzahl_; ++i)
      if (segmente_[static_cast<std::size_t>(i)].Art == gemerkt) {
        aktiv_ = i;
        break;
      }
  if (aktiv_ < 0)
    aktiv_ = ErstesBearbeitbares();
  // The digits and letters were typed for the old segments. They must go before Zeige, or Schreibe
  // would show them in a year cell of the new pattern.
  LeerePuffer();
  BaueZellen();
  Zeige();
  Faerbe();
  if (ueberlauf)
    Kalenderregeln::MeldeUeberlauf(kUeberlaufMuster);
}

void Segmentfeld::BaueZellen() {
  // Old cells are detached even if there is no panel, since others may still hold them and their
  // index refers to the former segments.
  for (int i = 0; i < zellenAnzahl_; ++i) {
    auto& z = zellen_[static_cast<std::size_t>(i)];
    if (z)
      z->Loese();
    z.reset();
  }
  zellenAnzahl_ = 0;
  if (!panel_)
    return;
  panel_->Children().Clear();
  for (int i = 0; i < anzahl_; ++i) {
    auto zelle = Neu<Segmentzelle>(this, i, segmente_[static_cast<std::size_t>(i)].Art);
    zellen_[static_cast<std::size_t>(i)] = zelle;
    // Counted before the panel receives the cell, so whatever runs from there finds a count that
    // matches zellen_.
    zellenAnzahl_ = i + 1;
    panel_->FuegeHinzu(zelle);
  }
}

// ---- Texte und Farben ---------------------------------------------------------------------------

int Segmentfeld::Schreibe(int index, std::span<char> ziel) const noexcept {
  // The result is the number of bytes written: 0 for an index out of range, -1 if the text does
  // not fit into ziel.
  if (index < 0 || index >= anzahl_)
    return 0;
  const Segment& s = segmente_[static_cast<std::size_t>(index)];
  // Literals keep their text while the field is empty, so day, month and year separated by points
  // read "--.--.--".
  if (leer_ && s.Art != Segmentart::Literal) {
    if (ziel.size() < 2)
      return -1;
    ziel[0] = '-';
    ziel[1] = '-';
    return 2;
  }
  // Only a year shows raw digits, because Ziffer holds it back until it is complete, while other
  // numbers go into the value with each digit. For a four-digit year, typing 2 and 0 gives puffer_
  // 20 and stellen 2; gesamt is 4, so two zeros are put in front: "0020".
  if (index == aktiv_ && ziffern_ > 0 && IstJahr(s.Art)) {
    const int breite = s.Art == Segmentart::JahrKurz ? 2 : std::max(4, s.Anzahl);
    std::array<char, 16> zahl{};
    const auto [ende, fehler] = std::to_chars(zahl.data(), zahl.data() + zahl.size(), puffer_);
    if (fehler != std::errc())
      return -1;
    const int stellen = static_cast<int>(ende - zahl.data());
    const int gesamt = std::max({stellen, breite, ziffern_});
    if (gesamt > static_cast<int>(ziel.size()))
      return -1;
    std::fill_n(ziel.data(), gesamt - stellen, '0');
    std::copy(zahl.data(), ende, ziel.data() + (gesamt - stellen));
    return gesamt;
  }
  // Only the slice of the pattern that belongs to this segment is formatted.
  const std::string_view muster = WirksamesMuster().substr(static_cast<std::size_t>(s.Anfang),
                                                           static_cast<std::size_t>(s.Ende - s.Anfang));
  return Format().Formatiere(wert_, muster, ziel, false);
}

std::string Segmentfeld::TextVon(int index) const {
  if (index < 0 || index >= anzahl_)
    return {};
  // One UTF-16 unit needs at most three bytes in UTF-8, so 576 bytes hold any text that fits into
  // the 192 units of a cell.
  std::array<char, kTextPuffer * 3> puffer;
  const int n = Schreibe(index, puffer);
  if (n <= 0)
    return {};
  std::array<char16_t, kTextPuffer> z16;
  // The converted text is not used; the call tests whether it fits. The result is thus empty in
  // the same cases in which ZeigeZelle leaves the cell empty.
  if (NachUtf16(std::string_view(puffer.data(), static_cast<std::size_t>(n)), z16) < 0)
    return {};
  return std::string(puffer.data(), static_cast<std::size_t>(n));
}

void Segmentfeld::ZeigeZelle(int index) {
  Segmentzelle* zelle = Zelle(index);
  if (!zelle || !zelle->Text())
    return;
  std::array<char, kTextPuffer * 3> puffer;
  std::array<char16_t, kTextPuffer> z16;
  const int n = Schreibe(index, puffer);
  int laenge = 0;
  // A text that does not fit gives -1 and is shown as empty, not cut off.
  if (n > 0)
    laenge = std::max(0, NachUtf16(std::string_view(puffer.data(), static_cast<std::size_t>(n)), z16));
  const std::u16string_view neu(z16.data(), static_cast<std::size_t>(laenge));
  if (zelle->Text()->Zeichen() != neu)
    zelle->Text()->SetzeText(neu);
}

void Segmentfeld::Zeige() {
  for (int i = 0; i < zellenAnzahl_; ++i)
    ZeigeZelle(i);
}

void Segmentfeld::Faerbe() {
  if (zellenAnzahl_ == 0)
    return;
  const bool fokus = HatFokus;
  const bool frei = IsEnabled();
  for (int i = 0; i < zellenAnzahl_; ++i) {
    Segmentzelle* z = zellen_[static_cast<std::size_t>(i)].get();
    if (!z)
      continue;
    // A brush that stays empty means no colour of its own: the background is set to none and the
    // local foreground is cleared.
    PinselRef flaeche, text;
    // The selection is tested first, so the active cell of a focused field keeps the selection
    // colours ahead of the disabled and placeholder ones.
    if (fokus && i == aktiv_) {
      TryFindResource(&ThemeFarben::SegmentAuswahlFlaeche, flaeche);
      TryFindResource(&ThemeFarben::SegmentAuswahlText, text);
    } else if (frei) {
      if (leer_ && z->Art() != Segmentart::Literal)
        TryFindResource(&ThemeFarben::SegmentPlatzhalterText, text);
    } else {
      TryFindResource(&ThemeFarben::TextAus, text);
    }
    if (z->Background() != flaeche)
      z->SetBackground(flaeche);
    // The flag tells "nothing written yet" from "an empty brush was written"; without it the first
    // pass with an empty brush would look already done.
    if (!z->VordergrundGeschrieben || z->GeschriebenerVordergrund != text) {
      if (text)
        TextElement::SetForeground(*z, text);
      else
        z->ClearValue(TextElement::ForegroundProperty);
      z->GeschriebenerVordergrund = text;
      z->VordergrundGeschrieben = true;
    }
  }
}

// ---- Haken --------------------------------------------------------------------------------------

int Segmentfeld::Position(int index, int& anzahl) const noexcept {
  // Counts editable segments from 1. In day.month.year the month has index 2 and gets position 2
  // of 3; a separator gets position 0, with anzahl still filled in.
  anzahl = 0;
  int position = 0;
  for (int i = 0; i < anzahl_; ++i)
    if (Segmente::IstBearbeitbar(segmente_[static_cast<std::size_t>(i)].Art)) {
      ++anzahl;
      if (i == index)
        position = anzahl;
    }
  return position;
}

int Segmentfeld::Zahl(int index) const noexcept {
  if (index < 0 || index >= anzahl_)
    return 0;
  // Reads the stored value; digits of a year still being typed do not show up here.
  return Segmente::Lies(segmente_[static_cast<std::size_t>(index)].Art, wert_);
}

void Segmentfeld::Bereich(int index, int& minimum, int& maximum) const noexcept {
  minimum = 0;
  maximum = 0;
  if (index < 0 || index >= anzahl_)
    return;
  const Segmentart art = segmente_[static_cast<std::size_t>(index)].Art;
  Segmente::Bereich(art, wert_, minimum, maximum);
  // For years the bounds of the field narrow the range. Other kinds report the range Segmente
  // gives for the current value, even if the bounds would clamp the result.
  if (IstJahr(art)) {
    minimum = std::max(1, minimum_.Year());
    maximum = std::min(9999, maximum_.Year());
  }
}

void Segmentfeld::SetzeSegment(int index, int n) {
  PruefeZugriff();
  if (index < 0 || index >= anzahl_)
    return;
  const Segmentart art = segmente_[static_cast<std::size_t>(index)].Art;
  if (!Segmente::IstBearbeitbar(art))
    return;
  // A half-typed year is taken over first, so the new number builds on it. That may raise
  // WertGeaendert, and a handler may rebuild the segments, which is why art was read before.
  SchliessePuffer();
  Aenderung(Segmente::Setze(art, wert_, n));
}

void Segmentfeld::SetzeSegmentText(int index, const char* roh) {
  PruefeZugriff();
  if (index < 0 || index >= anzahl_ || !roh)
    return;
  const Segmentart art = segmente_[static_cast<std::size_t>(index)].Art;
  if (!Segmente::IstBearbeitbar(art))
    return;
  std::string_view text(roh);
  // Leerraum an beiden Enden fällt weg.
  std::size_t anfang = 0;
  // p runs ahead by one character and anfang follows only if that character was white space, so
  // the first other character is kept.
  while (anfang < text.size()) {
    std::size_t p = anfang;
    if (!base::IstLeerraum(base::LiesCodepunkt(text, p)))
      break;
    anfang = p;
  }
  text.remove_prefix(anfang);
  // ende is set behind each character that is not white space. Trailing space is dropped and inner
  // space stays: "a b  " becomes "a b".
  std::size_t ende = 0, pos = 0;
  while (pos < text.size()) {
    if (!base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      ende = pos;
  }
  text = text.substr(0, ende);

  // all_of is true for an empty text, hence the separate test. Signs do not count as digits, so
  // "-5" is not read as a number.
  const bool nurZiffern =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (nurZiffern) {
    int zahl = 0;
    const auto [p, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
    // A number too large for int is ignored and leaves the value alone.
    if (fehler == std::errc() && p == text.data() + text.size())
      SetzeSegment(index, zahl);
    return;
  }
  const ui::Kalenderformat& format = Format();
  if (art == Segmentart::Monat || art == Segmentart::Monatsname) {
    for (int m = 0; m < 12; ++m) {
      const auto i = static_cast<std::size_t>(m);
      // The size checks allow for formats with fewer than twelve names. Full and short names count
      // alike, and the first month that matches wins.
      if ((i < format.Monate().size() && GleichOhneFall(text, format.Monate()[i])) ||
          (i < format.MonateKurz().size() && GleichOhneFall(text, format.MonateKurz()[i]))) {
        SetzeSegment(index, m + 1);
        return;
      }
    }
  } else if (art == Segmentart::Tageszeit) {
    if (GleichOhneFall(text, format.Vormittag()))
      SetzeSegment(index, 0);
    else if (GleichOhneFall(text, format.Nachmittag()))
      SetzeSegment(index, 1);
  }
}

void Segmentfeld::Aktiviere(int index) {
  PruefeZugriff();
  // An index that cannot be activated changes no segment, but the field still takes the focus.
  if (index >= 0 && index < anzahl_ &&
      Segmente::IstBearbeitbar(segmente_[static_cast<std::size_t>(index)].Art)) {
    SchliessePuffer();
    SetzeAktiv(index);
  }
  Focus();
}

void Segmentfeld::Drehe(int schritt) {
  PruefeZugriff();
  if (aktiv_ < 0)
    return;
  SchliessePuffer();
  // Tested again because closing the buffer can raise WertGeaendert, and a handler may set a
  // pattern without editable segments.
  if (aktiv_ < 0)
    return;
  Aenderung(Segmente::Dreh(segmente_[static_cast<std::size_t>(aktiv_)].Art, wert_, schritt));
}

// ---- Eingabe ------------------------------------------------------------------------------------

namespace {

// Shift is not among the command keys, so capital letters pass.
bool OhneBefehlstasten(ModifierKeys m) noexcept {
  const auto bits = static_cast<std::uint8_t>(m);
  constexpr auto befehl = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ModifierKeys::Alt) |
                                                    static_cast<std::uint8_t>(ModifierKeys::Control) |
                                                    static_cast<std::uint8_t>(ModifierKeys::Windows));
  return (bits & befehl) == 0;
}

}  // namespace

void Segmentfeld::Taste(KeyEventArgs& e) {
  if (e.Handled || !OhneBefehlstasten(e.Modifikatoren))
    return;
  const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
  switch (taste) {
    // Enter takes over a half-typed year but is not marked as handled, so elements further up can
    // still react to it.
    case Key::Enter:
      SchliessePuffer();
      return;
    case Key::End:
    case Key::Home: {
      e.Handled = true;
      SchliessePuffer();
      if (aktiv_ < 0)
        return;
      const Segmentart art = segmente_[static_cast<std::size_t>(aktiv_)].Art;
      int mn = 0, mx = 0;
      // Read after closing the buffer, since the range may depend on the year just taken over. It
      // is not narrowed by Minimum and Maximum; Aenderung clamps the result.
      Segmente::Bereich(art, wert_, mn, mx);
      Aenderung(Segmente::Setze(art, wert_, taste == Key::End ? mx : mn));
      return;
    }
    case Key::Left:
    case Key::Right: {
      // Handled even at the first or last segment, where there is no neighbour to move to.
      e.Handled = true;
      const int ziel = NaechstesBearbeitbares(aktiv_, taste == Key::Left ? -1 : 1);
      if (aktiv_ >= 0 && ziel >= 0) {
        SchliessePuffer();
        SetzeAktiv(ziel);
      }
      return;
    }
    case Key::Up:
    case Key::Down:
      e.Handled = true;
      Drehe(taste == Key::Up ? 1 : -1);
      return;
    default:
      return;
  }
}

void Segmentfeld::Zeichen(TextInputEventArgs& e) {
  if (e.Handled || aktiv_ < 0 || !OhneBefehlstasten(e.Modifikatoren))
    return;
  const std::int32_t c = e.Zeichen;
  if (c >= '0' && c <= '9') {
    e.Handled = true;
    Ziffer(c - '0');
    return;
  }
  if (c < 0 || c > 0xFFFF)
    return;
  // Marked as handled only if the active segment takes letters at all; otherwise the character
  // travels on.
  if (base::IstBuchstabe(static_cast<char32_t>(c)) && Buchstabe(static_cast<char32_t>(c)))
    e.Handled = true;
}

void Segmentfeld::Ziffer(int d) {
  if (aktiv_ < 0)
    return;
  const int index = aktiv_;
  const Segmentart art = segmente_[static_cast<std::size_t>(index)].Art;
  if (!Segmente::IstZahl(art))
    return;
  int mn = 0, mx = 0;
  // Example with a month, range 1 to 12: 1 sets January and waits, since 10 is still possible; a 2
  // makes 12 and moves on. A 3 moves on at once, because 30 is too large. After 1, a 5 would make
  // 15, so the 5 starts afresh and gives May.
  Segmente::Bereich(art, wert_, mn, mx);
  const int grenze = art == Segmentart::JahrLang ? 4 : 2;
  int kandidat = ziffern_ > 0 ? puffer_ * 10 + d : d;
  int anzahl = ziffern_ + 1;
  if (anzahl > grenze || (!IstJahr(art) && kandidat > mx)) {
    kandidat = d;
    anzahl = 1;
  }
  puffer_ = kandidat;
  ziffern_ = anzahl;

  if (IstJahr(art)) {
    // An unfinished year is only displayed. Were it applied digit by digit, 2025 would pass
    // through the years 2, 20 and 202, each clamped and reported.
    if (anzahl < grenze) {
      Zeige();
      return;
    }
    // Emptied before the value changes, so Zeige writes the real year and a handler that ends in
    // SchliessePuffer does not take the digits a second time.
    LeerePuffer();
    if (art == Segmentart::JahrKurz)
      kandidat =
          Datumsleser::ZweistelligesJahr(kandidat, wert_.Day(), wert_.Month(), Kalenderdienst::Heute());
    Uebernimm(kandidat);
    WeiterNach(index, art);
    return;
  }

  // A leading 0 in a month lies below the range and is not applied, but it stays in the buffer, so
  // 0 and then 5 gives 5.
  if (kandidat >= mn)
    Aenderung(Segmente::Setze(art, wert_, kandidat));
  // Waits only if another digit could still fit into the range.
  if (anzahl < grenze && kandidat * 10 <= mx) {
    Zeige();
    return;
  }
  puffer_ = 0;
  ziffern_ = 0;
  // Two zeros for a month leave the value alone and keep the segment active, ready for a new
  // attempt.
  if (kandidat >= mn)
    WeiterNach(index, art);
  else
    Zeige();
}

void Segmentfeld::Uebernimm(int jahr) {
  // A typed 0000 is no year and leaves the value as it was. JahrLang serves short years too,
  // because jahr has already been expanded.
  if (jahr <= 0)
    return;
  Aenderung(Segmente::Setze(Segmentart::JahrLang, wert_, std::min(jahr, 9999)));
}

// Called before the active segment changes by key or pointer, before a step, and when focus is
// lost, so a half-typed year is neither lost nor carried into another segment.
void Segmentfeld::SchliessePuffer() {
  buchstabenAnzahl_ = 0;
  if (ziffern_ == 0)
    return;
  int zahl = puffer_;
  const int anzahl = ziffern_;
  puffer_ = 0;
  ziffern_ = 0;
  // Other kinds need nothing more, since Ziffer has already applied their digits.
  if (aktiv_ >= 0 && IstJahr(segmente_[static_cast<std::size_t>(aktiv_)].Art)) {
    // One or two digits count as a short year even in a four-digit segment. Three digits are taken
    // literally: 202 is the year 202, before clamping.
    if (anzahl <= 2)
      zahl = Datumsleser::ZweistelligesJahr(zahl, wert_.Day(), wert_.Month(), Kalenderdienst::Heute());
    Uebernimm(zahl);
  }
  Zeige();
}

void Segmentfeld::WeiterNach(int index, Segmentart art) {
  // Aenderung has run before this call, and its handlers may have changed the active segment or
  // the pattern. The field moves on only if the same segment is still active.
  if (aktiv_ == index && index >= 0 && index < anzahl_ &&
      segmente_[static_cast<std::size_t>(index)].Art == art) {
    const int naechstes = NaechstesBearbeitbares(index, 1);
    if (naechstes >= 0)
      SetzeAktiv(naechstes);
  }
  Zeige();
}

void Segmentfeld::SetzeAktiv(int index) {
  if (index == aktiv_ || index < 0 || index >= anzahl_)
    return;
  aktiv_ = index;
  // Letters collected for the former segment must not form the start of a month name in the new
  // one.
  buchstabenAnzahl_ = 0;
  Faerbe();
}

bool Segmentfeld::Buchstabe(char32_t c) {
  // Requires an active segment; Zeichen has checked that aktiv_ is not negative.
  const Segment& s = segmente_[static_cast<std::size_t>(aktiv_)];
  const ui::Kalenderformat& format = Format();
  if (s.Art == Segmentart::Monatsname) {
    const auto namen = s.Anzahl == 3 ? format.MonateKurz() : format.Monate();
    const auto suche = [&](std::span<const char32_t> anfang) {
      // The first month that begins with the letters wins. With English names J gives January, Ju
      // June and Jul July.
      for (int m = 0; m < 12 && m < static_cast<int>(namen.size()); ++m)
        if (BeginntMit(namen[static_cast<std::size_t>(m)], anfang))
          return m + 1;
      return 0;
    };
    if (buchstabenAnzahl_ >= kMaxBuchstaben)
      buchstabenAnzahl_ = 0;
    buchstaben_[static_cast<std::size_t>(buchstabenAnzahl_++)] = c;
    int monat =
        suche(std::span<const char32_t>(buchstaben_.data(), static_cast<std::size_t>(buchstabenAnzahl_)));
    // If the letters together match nothing, the last one starts a new search: J and then M finds
    // no "JM", so M alone gives March.
    if (monat == 0) {
      buchstabenAnzahl_ = 0;
      buchstaben_[0] = c;
      monat = suche(std::span<const char32_t>(buchstaben_.data(), 1));
      if (monat != 0)
        buchstabenAnzahl_ = 1;
    }
    if (monat != 0)
      Aenderung(Segmente::Setze(Segmentart::Monatsname, wert_, monat));
    // Letters are consumed here even without a match.
    return true;
  }
  if (s.Art == Segmentart::Tageszeit) {
    const char32_t g = base::GrossEinfach(c);
    const char32_t vm = ErstesZeichen(format.Vormittag());
    const char32_t nm = ErstesZeichen(format.Nachmittag());
    // The first letter of a marker decides only if it fits exactly one of the two. If it fits both
    // or neither, A still means the first half of the day and P the second, whatever the format
    // calls them.
    const bool a = vm != 0 && base::GrossEinfach(vm) == g;
    const bool p = nm != 0 && base::GrossEinfach(nm) == g;
    int n = -1;
    if (a && !p)
      n = 0;
    else if (p && !a)
      n = 1;
    else if (g == U'A')
      n = 0;
    else if (g == U'P')
      n = 1;
    if (n >= 0)
      Aenderung(Segmente::Setze(Segmentart::Tageszeit, wert_, n));
    return true;
  }
  return false;
}

void Segmentfeld::ZeigerGedrueckt(PointerEventArgs& e) {
  if (e.Handled)
    return;
  e.Handled = true;
  // The field takes the focus even if the press hits no cell or only a separator.
  Focus();
  Ref<Visual> v;
  if (e.Source && e.Source->TypVon().IstEin(Visual::KlassenTyp()))
    v = std::static_pointer_cast<Visual>(e.Source);
  // Climbs from the element that was hit to the cell around it, at most eight steps and not beyond
  // the field.
  for (int schritt = 0; v && schritt < 8 && v.get() != this; ++schritt, v = v->VisualParent()) {
    if (!v->TypVon().IstEin(Segmentzelle::KlassenTyp()))
      continue;
    auto* zelle = static_cast<Segmentzelle*>(v.get());
    // A detached cell returns null from Feld and is ignored, because its index belongs to former
    // segments.
    if (zelle->Feld() == this && Segmente::IstBearbeitbar(zelle->Art())) {
      SchliessePuffer();
      SetzeAktiv(zelle->Index());
    }
    return;
  }
}

void Segmentfeld::RadGedreht(PointerWheelEventArgs& e) {
  // Without an active segment the wheel event stays unhandled and can go to an element further up.
  if (e.Handled || aktiv_ < 0 || e.RadY == 0)
    return;
  e.Handled = true;
  // One step per event; only the sign of RadY counts, not its size.
  Drehe(e.RadY > 0 ? 1 : -1);
}

void Segmentfeld::FokusGeaendert() {
  // Leaving the field completes a half-typed year, so the value does not lag behind what was
  // entered.
  if (!HatFokus)
    SchliessePuffer();
  Faerbe();
}

// ---- Vorlage ------------------------------------------------------------------------------------

ControlTemplateRef Segmentfeld::StandardVorlage() const {
  // One template serves all fields, so the builder must not keep anything from a single instance.
  // The part name has to be the one OnApplyTemplate looks up.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Segmentfeld>([](Segmentfeld&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto stapel = k.Teil(kSegmente, Neu<StackPanel>());
        stapel->SetOrientation(Orientation::Horizontal);
        return stapel;
      });
  return vorlage;
}

void Segmentfeld::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // A template without this part leaves panel_ null. The field then has no cells, while value and
  // segments keep working.
  panel_ = GetTemplateChild<StackPanel>(kSegmente);
  BaueZellen();
  Zeige();
  Faerbe();
}

void Segmentfeld::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  // Faerbe looks the brushes up and writes them as plain values, so the lookup has to be repeated
  // when theme or resources change.
  Faerbe();
}

void Segmentfeld::OnRessourcenGeaendert() {
  Control::OnRessourcenGeaendert();
  Faerbe();
}

Ref<AutomationPeer> Segmentfeld::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
