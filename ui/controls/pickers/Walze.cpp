// Die Walze: Einträge, Wahl mit Bewegung, Tasten, Ziffern, Buchstaben, Rad, Ziehen und Klicks,
// Thema, Zeilen und Lage.

#include "ui/controls/pickers/Walze.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/Animation.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

// Turns input into a selected entry and shows it on a small, fixed set of rows. Keys, typed
// characters, wheel, dragging and clicks all end in Waehle, which stores the index, rewrites the
// row texts, starts a short slide and finally raises the event. The rows do not move with the
// entries: each has a constant distance from the middle and gets the text of the entry at that
// distance. The slide is only an offset that the lane adds when arranging. Theme and template
// changes first read the measures and then build the rows, because their number follows from the
// theme.
constexpr const char* kZuViele = "Eine Walze hat höchstens 1000 Einträge; die weiteren entfallen.";
constexpr const char* kZuTief =
    "GewaehltGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.";

Walze& Wz(VelmorObject& o) {
  return static_cast<Walze&>(o);
}

// Shift is not among the command keys, so typing capital letters still works.
bool OhneBefehlstasten(ModifierKeys m) noexcept {
  constexpr auto befehl = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ModifierKeys::Alt) |
                                                    static_cast<std::uint8_t>(ModifierKeys::Control) |
                                                    static_cast<std::uint8_t>(ModifierKeys::Windows));
  return (static_cast<std::uint8_t>(m) & befehl) == 0;
}

// UTF-8 nach UTF-16 in einen festen Puffer; was nicht passt, fällt weg.
int NachUtf16(std::string_view text, std::span<char16_t> ziel) noexcept {
  return static_cast<int>(base::SchreibeUtf16(text, ziel));
}

}  // namespace

// ---- Walzenzeile --------------------------------------------------------------------------------

const Typ& Walzenzeile::KlassenTyp() {
  static const Typ t("Walzenzeile", &Border::KlassenTyp());
  return t;
}

Walzenzeile::Peerbauer& Walzenzeile::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Walzenzeile::Walzenzeile(Walze* walze, int index) : walze_(walze), index_(index), text_(Neu<Zelltext>()) {
  text_->SetHorizontalAlignment(HorizontalAlignment::Center);
  text_->SetVerticalAlignment(VerticalAlignment::Center);
  text_->SetTextAlignment(text::TextAusrichtung::Mitte);
  // Pointer input should reach the wheel, which works out the row from the position itself.
  SetIsHitTestVisible(false);
}

void Walzenzeile::NachDemBau() {
  Border::NachDemBau();
  SetChild(text_);
}

// Distance of this row from the middle. With 5 visible rows there are 7 in all: index 0 gives -3,
// index 3 gives 0 and index 6 gives 3. A detached row counts as if one row were visible.
int Walzenzeile::Abstand() const noexcept {
  const int sichtbar = walze_ ? walze_->SichtbareZeilen() : 1;
  return (index_ - 1) - sichtbar / 2;
}

Ref<AutomationPeer> Walzenzeile::OnCreateAutomationPeer() {
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

// ---- Walzenbahn ---------------------------------------------------------------------------------

const Typ& Walzenbahn::KlassenTyp() {
  static const Typ t("Walzenbahn", &Panel::KlassenTyp());
  return t;
}

graphics::Size Walzenbahn::MeasureOverride(double breite, double) {
  double weiteste = 0;
  for (std::int32_t i = 0; i < Children().Count(); ++i) {
    const Ref<UIElement> e = Children().Item(i);
    if (!e)
      continue;
    e->Measure(breite, INFINITY);
    weiteste = std::max(weiteste, e->Bedarf().Width);
  }
  // The lane asks for no height of its own; the wheel fixes it from row count and row height in
  // its MeasureOverride.
  return {weiteste, 0};
}

graphics::Size Walzenbahn::ArrangeOverride(double breite, double hoehe) {
  double versatz = walze_ ? walze_->Versatz() : 0.0;
  if (!std::isfinite(versatz))
    versatz = 0;
  const double zeile = walze_ ? walze_->Zeilenhoehe() : 32.0;
  for (std::int32_t i = 0; i < Children().Count(); ++i) {
    const Ref<UIElement> e = Children().Item(i);
    // Row 0 is the spare one above the visible area. At height 32 and offset 0 it lies at -32 and
    // row 1 at 0; an offset of 1 moves them to 0 and 32.
    if (e)
      e->Arrange(0, (static_cast<double>(i) - 1 + versatz) * zeile, breite, zeile);
  }
  return {breite, hoehe};
}

// ---- Walze --------------------------------------------------------------------------------------

const Typ& Walze::KlassenTyp() {
  static const Typ t("Walze", &Control::KlassenTyp(), &Walze::Einrichten);
  return t;
}

Walze::Peerbauer& Walze::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void Walze::Einrichten() {
  Walzenzeile::KlassenTyp().StelleInitialisiert();
  Walzenbahn::KlassenTyp().StelleInitialisiert();
  const Typ* typ = &KlassenTyp();
  // The offset changes only positions, so arranging again is enough; neither measuring nor the
  // texts depend on it.
  VersatzProperty = VelmorProperty<>::Register<Walze, double>(
      "Versatz", PropertyMetadata<double>{.Changed = [](VelmorObject& o, const double&, const double&) {
        if (Walzenbahn* b = Wz(o).Bahn())
          b->InvalidateArrange();
      }});
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  EventManager::RegisterClassHandler(
      typ, UIElement::KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Wz(s).Taste(e); }));
  EventManager::RegisterClassHandler(typ, UIElement::TextInputEvent,
                                     RoutedEventHandler<TextInputEventArgs>(
                                         [](VelmorObject& s, TextInputEventArgs& e) { Wz(s).Zeichen(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) { Wz(s).Gedrueckt(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerMovedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) { Wz(s).Bewegt(e); }),
      true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(
                                         [](VelmorObject& s, PointerEventArgs& e) { Wz(s).Losgelassen(e); }),
                                     true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(
                                         [](VelmorObject& s, PointerEventArgs& e) { Wz(s).FangVerloren(e); }),
                                     true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerWheelChangedEvent,
                                     RoutedEventHandler<PointerWheelEventArgs>(
                                         [](VelmorObject& s, PointerWheelEventArgs& e) { Wz(s).Rad(e); }));
  // Losing the focus ends a number being typed, so a later digit starts afresh.
  EventManager::RegisterClassHandler(
      typ, UIElement::LostFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) { Wz(s).ziffern_ = 0; }),
      true);
}

Walze::Walze(int anzahl, bool endlos, int ersterWert, int schritt, bool zweiStellen,
             std::vector<std::string> texte)
    : endlos_(endlos), erster_(ersterWert), schritt_(schritt < 2 ? 1 : schritt), zweiStellen_(zweiStellen) {
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  // If texts are given, their number decides and anzahl is ignored.
  int n = texte.empty() ? anzahl : static_cast<int>(std::min<std::size_t>(texte.size(), 0x7FFFFFFF));
  if (n > kMaxEintraege) {
    Kalenderregeln::MeldeUeberlauf(kZuViele);
    n = kMaxEintraege;
  }
  // There is always at least one entry. Normalisiere and EintragIm divide by anzahl_ and rely on
  // it.
  if (n <= 0)
    n = 1;
  anzahl_ = n;
  if (!texte.empty()) {
    texte.resize(static_cast<std::size_t>(std::min<int>(n, static_cast<int>(texte.size()))));
    // Texts are cut to the same length as the buffer in SchreibeZeilen, so they fit into it whole.
    for (std::string& t : texte)
      t = std::string(base::SchneideUtf16(t, kMaxText));
    texte_ = std::move(texte);
    anzahl_ = static_cast<int>(texte_.size());
  }
}

// Rows and lane refer back to the wheel by plain pointer and may live longer than it, so both are
// detached.
Walze::~Walze() {
  for (auto& z : zeilenObjekte_)
    if (z)
      z->Loese();
  if (bahn_)
    bahn_->SetzeWalze(nullptr);
}

// An endless wheel wraps, a finite one stops at its ends. With 12 entries, -1 becomes 11 or 0, and
// 12 becomes 0 or 11. The correction of r is needed because % keeps the sign in C++.
int Walze::Normalisiere(int index) const noexcept {
  if (!endlos_)
    return std::clamp(index, 0, anzahl_ - 1);
  const int r = index % anzahl_;
  return r < 0 ? r + anzahl_ : r;
}

// Entry at a distance from the selection, or -1 beyond the ends of a finite wheel, where the row
// stays blank. An endless wheel fills all rows and repeats entries if it has fewer entries than
// rows.
int Walze::EintragIm(int abstand) const noexcept {
  const long long i = static_cast<long long>(gewaehlt_) + abstand;
  if (endlos_)
    return Normalisiere(static_cast<int>(i % anzahl_));
  if (i < 0 || i >= anzahl_)
    return -1;
  return static_cast<int>(i);
}

std::string Walze::EintragText(int index) const {
  if (index < 0 || index >= anzahl_)
    return {};
  if (!texte_.empty())
    return texte_[static_cast<std::size_t>(index)];
  // Without texts the entry is computed: first value 0 and step 15 give 45 at index 3. With two
  // digits requested, 5 is written as 05; negative values get no zero.
  const long long wert = static_cast<long long>(erster_) + static_cast<long long>(schritt_) * index;
  std::array<char, 24> puffer{};
  char* anfang = puffer.data();
  if (zweiStellen_ && wert >= 0 && wert <= 9)
    *anfang++ = '0';
  const auto [ende, fehler] = std::to_chars(anfang, puffer.data() + puffer.size(), wert);
  if (fehler != std::errc())
    return {};
  return std::string(puffer.data(), ende);
}

// Sets the selection without a slide but still raises the event if the index changes. Drehe and
// the input methods select with a slide.
void Walze::SetGewaehlt(int index) {
  PruefeZugriff();
  Waehle(Normalisiere(index), false);
}

void Walze::Drehe(int delta) {
  PruefeZugriff();
  if (delta == 0)
    return;
  // The sum is formed in 64 bits and limited before the cast, so that even an extreme delta cannot
  // overflow int.
  Waehle(Normalisiere(static_cast<int>(
             std::clamp<long long>(static_cast<long long>(gewaehlt_) + delta, -0x3FFFFFFFLL, 0x3FFFFFFFLL))),
         true);
}

// Expects an index already within range. Choosing the current entry again does nothing, so it
// raises no event either.
void Walze::Waehle(int index, bool animiert) {
  if (index == gewaehlt_)
    return;
  const int alt = gewaehlt_;
  gewaehlt_ = index;
  // The rows get their new texts at once and the offset then hides the jump: after a step forward
  // it starts at 1, so the new entry still appears one row below the middle and slides up to it.
  SchreibeZeilen();
  if (animiert && bahn_) {
    int d = index - alt;
    if (endlos_) {
      // An endless wheel takes the shorter way. With 12 entries, going from 11 to 0 gives -11,
      // which becomes 1 and looks like a single step forward.
      if (d > anzahl_ / 2)
        d -= anzahl_;
      else if (d < -(anzahl_ / 2))
        d += anzahl_;
    }
    // There is only one spare row above and below, so a longer jump also slides by one row; more
    // would uncover empty space.
    const double von = std::clamp(static_cast<double>(d), -1.0, 1.0);
    static const UebergangRef<double> uebergang = std::make_shared<const Uebergang<double>>(
        std::chrono::milliseconds(120), Interpolationen::Zahl(), Beschleunigungen::KubischAus());
    Animator::Animiere<double>(std::static_pointer_cast<UIElement>(shared_from_this()), VersatzProperty, von,
                               0.0, uebergang, Vorrang::Animation);
  }
  LoeseGewaehltGeaendert();
}

void Walze::LoeseGewaehltGeaendert() {
  // A handler may change the selection and so raise the event again from within it. At the limit
  // only the message is dropped; the selection itself has already been changed.
  if (tiefe_ >= kMaxTiefe) {
    Kalenderregeln::MeldeUeberlauf(kZuTief);
    return;
  }
  const base::Vorlaeufig wache(tiefe_, tiefe_ + 1);
  gewaehltGeaendert_.Loese(*this);
}

// ---- Eingabe ------------------------------------------------------------------------------------

void Walze::Taste(KeyEventArgs& e) {
  if (e.Handled || !OhneBefehlstasten(e.Modifikatoren))
    return;
  switch (e.Key) {
    case Key::Up:
      Waehle(Normalisiere(gewaehlt_ - 1), true);
      break;
    case Key::Down:
      Waehle(Normalisiere(gewaehlt_ + 1), true);
      break;
    case Key::PageUp:
      // A page is the number of visible rows. Near the end of a finite wheel the step is shortened
      // by Normalisiere, an endless one wraps.
      Drehe(-zeilen_);
      break;
    case Key::PageDown:
      Drehe(zeilen_);
      break;
    case Key::Home:
      Waehle(0, true);
      break;
    case Key::End:
      Waehle(anzahl_ - 1, true);
      break;
    default:
      return;
  }
  // A navigation key ends a number being typed. The key counts as handled even if the selection is
  // already at the end and does not move.
  ziffern_ = 0;
  e.Handled = true;
}

void Walze::Zeichen(TextInputEventArgs& e) {
  if (e.Handled || !OhneBefehlstasten(e.Modifikatoren))
    return;
  const std::int32_t c = e.Zeichen;
  // Wheels without texts accept digits, wheels with texts accept letters; other characters stay
  // unhandled.
  if (texte_.empty() && c >= '0' && c <= '9') {
    e.Handled = true;
    Ziffer(c - '0');
  } else if (!texte_.empty() && c > 0 && c <= 0xFFFF && base::IstBuchstabe(static_cast<char32_t>(c))) {
    e.Handled = true;
    Buchstabe(static_cast<char32_t>(c));
  }
}

// The value must lie on the grid of steps and within the count. With first value 0, step 15 and 4
// entries, 45 is an entry, while 50 is off the grid and 60 would be the fifth.
bool Walze::IstEintragswert(int wert) const noexcept {
  const long long abstand = static_cast<long long>(wert) - erster_;
  return abstand >= 0 && abstand % schritt_ == 0 && abstand / schritt_ < anzahl_;
}

// Tells whether one to three more digits can turn p into an entry. For 0, 15, 30, 45 the digit 4
// covers 40 to 49 and the smallest entry from there is 45, so it can; 5 covers 50 to 59, already
// above the largest entry, so it cannot.
bool Walze::BeginntEintrag(long long p) const noexcept {
  const long long groesster =
      static_cast<long long>(erster_) + static_cast<long long>(schritt_) * (anzahl_ - 1);
  long long faktor = 10;
  for (int stufe = 0; stufe < 3; ++stufe, faktor *= 10) {
    const long long unten = p * faktor;
    const long long oben = unten + faktor - 1;
    if (unten > groesster)
      return false;
    // Der kleinste Eintragswert ab unten.
    long long kandidat = erster_;
    if (unten > erster_)
      kandidat = erster_ + ((unten - erster_ + schritt_ - 1) / schritt_) * schritt_;
    if (kandidat <= oben && kandidat <= groesster)
      return true;
  }
  return false;
}

void Walze::Ziffer(int k) {
  long long kandidat = ziffern_ == 0 ? k : static_cast<long long>(getippt_) * 10 + k;
  const auto istEintrag = [&](long long w) {
    return w <= 0x7FFFFFFF && IstEintragswert(static_cast<int>(w));
  };
  // If the longer number is neither an entry nor the start of one, the new digit begins a number
  // of its own. On a wheel from 1 to 12, typing 1 and then 5 therefore selects 1 and then 5.
  if (ziffern_ >= 4 || (!istEintrag(kandidat) && !BeginntEintrag(kandidat))) {
    kandidat = k;
    ziffern_ = 0;
  }
  getippt_ = static_cast<int>(kandidat);
  ++ziffern_;
  // A match is selected at once, even if more digits may follow: on a wheel from 1 to 12 the 1
  // selects its entry and a following 2 changes it to 12.
  if (istEintrag(kandidat))
    Waehle(static_cast<int>((kandidat - erster_) / schritt_), true);
  // When no further digit can fit, the input is complete and the next digit starts anew; after 12
  // this is the case, after 1 it is not.
  if (!BeginntEintrag(kandidat))
    ziffern_ = 0;
}

void Walze::Buchstabe(char32_t c) {
  // Compares only the first character, ignoring case, and takes the first match; typing the same
  // letter again does not move on to a later entry.
  const char32_t g = base::GrossEinfach(c);
  for (std::size_t i = 0; i < texte_.size(); ++i) {
    std::size_t pos = 0;
    if (!texte_[i].empty() && base::GrossEinfach(base::LiesCodepunkt(texte_[i], pos)) == g) {
      Waehle(static_cast<int>(i), true);
      return;
    }
  }
}

void Walze::Rad(PointerWheelEventArgs& e) {
  if (e.Handled || e.RadY == 0 || !IsEnabled())
    return;
  e.Handled = true;
  // One event moves one entry, whatever its size; a positive value goes to the previous entry.
  Drehe(e.RadY > 0 ? -1 : 1);
}

void Walze::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || !IsEnabled())
    return;
  Focus();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  // Dragging starts only if the pointer could be captured. Without it the later moves and the
  // release are ignored, so a click has no effect either.
  zieht_ = v && v->Fange(this, e.ZeigerId);
  zeigerId_ = e.ZeigerId;
  startY_ = e.Position.Y;
  schritte_ = 0;
  bewegt_ = false;
  e.Handled = true;
}

void Walze::Bewegt(PointerEventArgs& e) {
  if (!zieht_ || e.ZeigerId != zeigerId_)
    return;
  const double weg = startY_ - e.Position.Y;
  // Once the threshold is reached, the gesture remains a drag, even if the pointer returns to its
  // start; Losgelassen then selects nothing more.
  if (std::abs(weg) >= kZugSchwelle)
    bewegt_ = true;
  // Steps are counted from the starting point, not from the last event, so rounding does not add
  // up. At height 32, 70 units upwards give 2 steps; if 1 was already done, Drehe gets 1. Moving
  // back gives negative steps.
  const double roh = std::trunc(weg / hoehe_);
  if (!std::isfinite(roh))
    return;
  const int schritte = static_cast<int>(std::clamp(roh, -1e6, 1e6));
  if (schritte != schritte_) {
    const int delta = schritte - schritte_;
    schritte_ = schritte;
    Drehe(delta);
  }
}

void Walze::Losgelassen(PointerEventArgs& e) {
  if (!zieht_ || e.ZeigerId != zeigerId_)
    return;
  zieht_ = false;
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, zeigerId_);
  if (bewegt_)
    return;
  const graphics::Point p = e.PositionIn(this);
  if (!std::isfinite(p.Y))
    return;
  // Row under the pointer relative to the middle: at height 32 with 5 rows, Y 100 lies in row 3
  // and gives 1, the next entry.
  const int abstand = static_cast<int>(std::floor(p.Y / hoehe_)) - zeilen_ / 2;
  // A click on a blank row beyond the end is ignored; Drehe alone would jump to the last possible
  // entry.
  if (EintragIm(abstand) >= 0)
    Drehe(abstand);
}

void Walze::FangVerloren(PointerEventArgs&) {
  zieht_ = false;
}

// ---- Thema, Zeilen, Lage ------------------------------------------------------------------------

void Walze::LiesTheme() {
  std::int32_t zeilen = 0;
  zeilen_ =
      TryFindResource(&ThemeMasse::WalzeZeilen, zeilen) && zeilen >= 1 && zeilen <= kMaxZeilen ? zeilen : 5;
  // The count must be odd so that one row lies exactly in the middle; 6 becomes 7.
  if (zeilen_ % 2 == 0)
    ++zeilen_;
  double hoehe = 0;
  // A missing, non-finite or too small height falls back to 32, a large one is cut to 200. The
  // height thus stays positive, which the divisions in Bewegt and Losgelassen need.
  hoehe_ = TryFindResource(&ThemeMasse::WalzeZeilenHoehe, hoehe) && std::isfinite(hoehe) && hoehe >= 8
               ? std::min(hoehe, 200.0)
               : 32.0;
  if (band_) {
    band_->SetHeight(hoehe_);
    PinselRef flaeche;
    TryFindResource(&ThemeFarben::WalzeAuswahlFlaeche, flaeche);
    band_->SetBackground(flaeche);
    band_->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
  }
  InvalidateMeasure();
}

void Walze::BaueZeilen() {
  if (!bahn_)
    return;
  // One row more above and below the visible ones, so that an entry can slide in during the
  // animation.
  const int n = zeilen_ + 2;
  // Rows are rebuilt only if their number changed or the lane no longer holds exactly that many
  // children; otherwise texts and colours are merely refreshed.
  if (n != gebaut_ || n != bahn_->Children().Count()) {
    for (auto& z : zeilenObjekte_) {
      if (z)
        z->Loese();
      z.reset();
    }
    bahn_->Children().Clear();
    for (int i = 0; i < n; ++i) {
      auto zeile = Neu<Walzenzeile>(this, i);
      zeilenObjekte_[static_cast<std::size_t>(i)] = zeile;
      bahn_->FuegeHinzu(zeile);
    }
    gebaut_ = n;
  }
  bahn_->SetzeWalze(this);
  SchreibeZeilen();
  Faerbe();
}

void Walze::SchreibeZeilen() {
  for (int i = 0; i < gebaut_; ++i) {
    Walzenzeile* z = zeilenObjekte_[static_cast<std::size_t>(i)].get();
    if (!z)
      continue;
    const int eintrag = EintragIm(z->Abstand());
    std::array<char16_t, kMaxText> puffer{};
    int laenge = 0;
    if (eintrag >= 0)
      laenge = NachUtf16(EintragText(eintrag), puffer);
    const std::u16string_view neu(puffer.data(), static_cast<std::size_t>(laenge));
    // Rows whose text stays the same are not written, so a refresh without a change leaves them
    // alone.
    if (z->Text()->Zeichen() != neu)
      z->Text()->SetzeText(neu);
  }
}

void Walze::Faerbe() {
  const bool frei = IsEnabled();
  PinselRef text, auswahl, aus;
  TryFindResource(&ThemeFarben::WalzeText, text);
  if (!TryFindResource(&ThemeFarben::WalzeAuswahlText, auswahl))
    auswahl = text;
  TryFindResource(&ThemeFarben::WalzeTextAus, aus);
  for (int i = 0; i < gebaut_; ++i) {
    Walzenzeile* z = zeilenObjekte_[static_cast<std::size_t>(i)].get();
    if (!z)
      continue;
    // Being disabled outweighs the middle row, so a disabled wheel does not emphasise its
    // selection by text colour.
    const PinselRef& soll = !frei ? aus : z->Abstand() == 0 ? auswahl : text;
    PinselRef ist;
    const bool lokal = z->TryReadLocalValue(TextElement::ForegroundProperty, ist);
    if (soll) {
      if (!lokal || ist != soll)
        TextElement::SetForeground(*z, soll);
    } else if (lokal) {
      // Without a brush from the theme an earlier local value is removed, otherwise the row would
      // keep the colour of the previous theme.
      z->ClearValue(TextElement::ForegroundProperty);
    }
  }
}

graphics::Size Walze::MeasureOverride(double breite, double hoehe) {
  const graphics::Size vorlage = Control::MeasureOverride(breite, hoehe);
  // The height depends only on rows and row height, for instance 5 times 32 gives 160; the
  // template influences the width alone, which is at least 48.
  return {std::max(48.0, vorlage.Width), zeilen_ * hoehe_};
}

ControlTemplateRef Walze::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Walze>([](Walze&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto raster = Neu<Grid>();
        // Clipping hides the two spare rows, which lie outside the visible area when at rest.
        raster->SetValue(Visual::ClipToBoundsProperty, true);
        auto band = k.Teil(kBand, Neu<Border>());
        band->SetVerticalAlignment(VerticalAlignment::Center);
        band->SetIsHitTestVisible(false);
        // The band is added before the lane so that it lies beneath the texts.
        raster->FuegeHinzu(band);
        raster->FuegeHinzu(k.Teil(kZeilen, Neu<Walzenbahn>()));
        return raster;
      });
  return vorlage;
}

void Walze::OnApplyTemplate() {
  Control::OnApplyTemplate();
  for (auto& z : zeilenObjekte_) {
    if (z)
      z->Loese();
    z.reset();
  }
  // Zero forces BaueZeilen to create new rows for the new lane, even if their number has not
  // changed.
  gebaut_ = 0;
  if (bahn_)
    bahn_->SetzeWalze(nullptr);
  band_ = GetTemplateChild<Border>(kBand);
  bahn_ = GetTemplateChild<Walzenbahn>(kZeilen);
  // The measures must be read first, since BaueZeilen takes the row count from them.
  LiesTheme();
  BaueZeilen();
}

void Walze::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  LiesTheme();
  BaueZeilen();
}

void Walze::OnRessourcenGeaendert() {
  Control::OnRessourcenGeaendert();
  LiesTheme();
  BaueZeilen();
}

Ref<AutomationPeer> Walze::OnCreateAutomationPeer() {
  // A registered builder may return null; the general element peer then steps in, as it does
  // without a builder.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
