// Wie der Kalender auf den Benutzer antwortet: Klicks auf Titel, Navigation, Zellen und Tage,
// Blättern, Fokus mit einem wandernden Tabstopp, die Tastentafeln der drei Ansichten, Wahl mit
// gedrücktem Zeiger und das Rad.

#include <algorithm>

#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/Monatsblock.h"
#include "ui/controls/calendar/Monatsrechnung.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui {

namespace {

// True as soon as one bit of f is set in m, so a mask of several modifiers would match on one of
// them.
bool Hat(ModifierKeys m, ModifierKeys f) noexcept {
  return (static_cast<std::uint32_t>(m) & static_cast<std::uint32_t>(f)) != 0;
}

// Unchecked downcast: the caller must pass an object that really is a Calendar.
Calendar& Kal(VelmorObject& o) {
  return static_cast<Calendar&>(o);
}

std::optional<base::DateTime> PlusTage(base::DateTime d, std::int64_t tage) {
  return d.PlusTage(tage);
}

}  // namespace

// ---- Klicks -------------------------------------------------------------------------------------

bool Calendar::IstMeinKnopf(const UIElement* element, int rolle) const {
  // Two kinds of element can pass. A Kalenderknopf is judged by its owner and role. Anything else
  // is compared by address, with heute_ for role 3 and otherwise with the navigation button of
  // block 0. The empty test on bloecke_ comes first, so no block is asked for when there is none.
  if (!element)
    return false;
  if (element->TypVon().IstEin(Kalenderknopf::KlassenTyp())) {
    const auto* k = static_cast<const Kalenderknopf*>(element);
    return k->Besitzer() == this && k->Rolle() == rolle;
  }
  if (rolle == 3)
    return element == heute_.get();
  return !bloecke_.empty() && element == Navigationsknopf(rolle, 0);
}

// Moves one level outwards, from month to year to decade. In the decade view the click changes
// nothing.
void Calendar::TitelGeklickt(VelmorObject& s, RoutedEventArgs&) {
  if (!IstMeinKnopf(static_cast<UIElement*>(&s), 2))
    return;
  if (DisplayMode() == CalendarMode::Month)
    SetDisplayMode(CalendarMode::Year);
  else if (DisplayMode() == CalendarMode::Year)
    SetDisplayMode(CalendarMode::Decade);
}

void Calendar::ZurueckGeklickt(VelmorObject&, RoutedEventArgs&) {
  Blaettere(-1);
}

void Calendar::VorGeklickt(VelmorObject&, RoutedEventArgs&) {
  Blaettere(+1);
}

void Calendar::HeuteGeklickt(VelmorObject& s, RoutedEventArgs&) {
  HeuteKnopfGeklickt(static_cast<UIElement&>(s));
}

// Steps one level inwards, the reverse of TitelGeklickt. Cells of another calendar, cells without
// a date and disabled cells are ignored.
void Calendar::ButtonGeklickt(CalendarButton& knopf) {
  if (knopf.Besitzer() != this || !knopf.HatDatum() || !knopf.IsEnabled())
    return;
  // Copied before display date and mode change, so the steps below do not depend on what the cell
  // holds afterwards.
  const base::DateTime datum = knopf.Datum();
  if (DisplayMode() == CalendarMode::Year) {
    SetDisplayDate(monate::Erster(datum));
    SetDisplayMode(CalendarMode::Month);
  } else if (DisplayMode() == CalendarMode::Decade) {
    const base::DateTime anzeige = DisplayDate();
    // A month index is year * 12 + month - 1. The year comes from the cell and the month from the
    // display: cell 2031 while May 2024 is shown gives 2031 * 12 + 4 = 24376, which is May 2031.
    if (const auto ziel = monate::Aus(datum.Year() * 12 + anzeige.Month() - 1, 1, anzeige.Kind()))
      SetDisplayDate(*ziel);
    SetDisplayMode(CalendarMode::Year);
  }
  FokussiereAktuellen();
}

// Raises the confirmation for a finished choice. TagGeklickt and ZeigerHoch call it last, after
// selection, current day and display are settled.
void Calendar::Bestaetige(base::DateTime tag) {
  tagBestaetigt_.Loese(tag);
}

// While a pointer selection runs, ZeigerRunter, ZeigerBewegt and ZeigerHoch do the choosing, so a
// click arriving then is dropped instead of selecting a second time.
void Calendar::TagGeklickt(CalendarDayButton& knopf) {
  if (zeigerAuswahl_ || knopf.Besitzer() != this || !knopf.HatDatum() || knopf.IsBlackedOut())
    return;
  const base::DateTime tag = knopf.Datum();
  // Takes the modifiers stored by TasteRunter and clears them in the same step, so that they count
  // for one click only.
  const ModifierKeys m = std::exchange(modifikatoren_, ModifierKeys::None);
  const bool strg = Hat(m, ModifierKeys::Control), shift = Hat(m, ModifierKeys::Shift);
  switch (SelectionMode()) {
    case CalendarSelectionMode::SingleDate:
      if (strg)
        Umschalten(tag);
      else
        Waehle(tag);
      break;
    case CalendarSelectionMode::SingleRange:
      if (shift) {
        // Without an anchor the range starts at the current day. A click on the 10th followed by
        // Shift and a click on the 14th gives the range 10 to 14.
        RangeAuswahl(anker_.value_or(aktuell_), tag, true);
      } else {
        Waehle(tag);
        anker_ = tag;
      }
      break;
    case CalendarSelectionMode::MultipleRange:
      if (shift) {
        // The last argument is false only when Ctrl is held together with Shift; SingleRange above
        // passes true in both cases.
        RangeAuswahl(anker_.value_or(aktuell_), tag, !strg);
      } else if (strg) {
        // The Ctrl branch does not set anker_ here, unlike the plain click below.
        Umschalten(tag);
      } else {
        Waehle(tag);
        anker_ = tag;
      }
      break;
    case CalendarSelectionMode::None:
      break;
  }
  // Runs in mode None too: the day then becomes current and is confirmed without being selected.
  AmTagGeklickt(tag);
  NachTagGewaehlt();
  Bestaetige(tag);
}

// ---- Blättern und Bewegen -----------------------------------------------------------------------

std::pair<int, int> Calendar::GezeigteMonate() const {
  // Both ends are inclusive month indexes. With two blocks and May 2024 displayed the pair is
  // 24292 and 24293.
  const int m = monate::Index(DisplayDate());
  return {m, m + BlockAnzahl() - 1};
}

// Pages by one year in the year view, by ten in the decade view and by ScrollSchritt months in the
// month view. A target that cannot be formed leaves the calendar where it is.
void Calendar::Blaettere(int schritte) {
  const base::DateTime anzeige = DisplayDate();
  if (DisplayMode() != CalendarMode::Month) {
    const long long jahre = DisplayMode() == CalendarMode::Year ? schritte : 10LL * schritte;
    const auto ziel = monate::PlusJahre(anzeige, jahre);
    if (ziel)
      SetDisplayDate(*ziel);
    return;
  }
  // A scroll step of zero or less counts as 1, so paging still moves.
  const int schritt = std::max(ScrollSchritt(), 1);
  long long anzahl = static_cast<long long>(schritte) * schritt;
  const int bloecke = BlockAnzahl();
  // Limits forward paging with several blocks; backward paging and a single block skip it. With an
  // end in December, two blocks and October displayed, November is the last month shown, so one
  // month of room is left and a step of 3 shrinks to 1.
  if (anzahl > 0 && bloecke > 1)
    if (const auto oben = Obergrenze()) {
      // Der letzte Block zeigt höchstens den Monat des Endes.
      const long long platz = monate::Index(*oben) - (monate::Index(anzeige) + bloecke - 1);
      anzahl = std::min(anzahl, platz);
      if (anzahl <= 0)
        return;
    }
  const auto ziel = monate::Plus(monate::Erster(anzeige), anzahl);
  if (!ziel)
    return;
  // The current day travels by the same number of months and is clamped to the limits. It is set
  // before SetDisplayDate, so a refresh started there already works with the new day.
  if (const auto tag = monate::Plus(aktuell_, anzahl))
    aktuell_ = Klemme(*tag);
  // Remembered so that the code below can tell whether SetDisplayDate caused a refresh of its own.
  const std::uint32_t vorher = auffrischungen_;
  SetDisplayDate(*ziel);
  if (!Finde(aktuell_, DisplayDate()))
    aktuell_ = DisplayDate();
  // Ein neues Anzeigedatum hat schon aufgefrischt; nur ein anderer aktueller Tag braucht ein
  // weiteres Mal (auch wenn ein Handler ihn verschob, ohne aufzufrischen).
  if (auffrischungen_ == vorher || aktuell_ != aktuellAufgefrischt_)
    Aktualisiere();
}

// Picks the first month to display so that the view moves as little as possible: a month before
// the view becomes the first block, a visible one changes nothing, a later one becomes the last
// block. With January to March shown, a day in June leads to April, giving April to June.
base::DateTime Calendar::ZielAnzeige(base::DateTime datum) const {
  const int bloecke = BlockAnzahl();
  const auto [erster, letzter] = GezeigteMonate();
  const int m = monate::Index(datum);
  if (bloecke == 1 || m < erster)
    return monate::Erster(datum);
  if (m <= letzter)
    return monate::Erster(DisplayDate());
  const auto ziel = monate::Aus(m - (bloecke - 1), 1, datum.Kind());
  return ziel ? *ziel : monate::Erster(datum);
}

// Final step shared by click, key and pointer release: makes the clamped day current, brings its
// month into view and moves the focus to it.
void Calendar::AmTagGeklickt(base::DateTime datum) {
  aktuell_ = Klemme(datum);
  const auto [erster, letzter] = GezeigteMonate();
  const int m = monate::Index(aktuell_);
  if (m >= erster && m <= letzter) {
    Aktualisiere();
  } else {
    SetDisplayDate(ZielAnzeige(aktuell_));
    // The range is read again because the display date need not have ended up where it was asked
    // to go. If the month is still not visible, a refresh has to do and the focus stays where it
    // is.
    const auto [e2, l2] = GezeigteMonate();
    if (m < e2 || m > l2) {
      Aktualisiere();
      return;
    }
  }
  FokussiereAktuellen();
}

void Calendar::ZeigeDatum(base::DateTime datum, bool fokus) {
  // Asked before anything is refreshed or moved: if the focus is in the cells already, it has to
  // follow the new day even when the caller did not request it.
  fokus = fokus || FokusInZellen();
  aktuell_ = Klemme(datum);
  const auto [erster, letzter] = GezeigteMonate();
  const int m = monate::Index(aktuell_);
  // In the year and decade views the display date is left alone; only the current day changes.
  if (DisplayMode() != CalendarMode::Month || (m >= erster && m <= letzter))
    Aktualisiere();
  else
    SetDisplayDate(ZielAnzeige(aktuell_));
  if (fokus)
    FokussiereAktuellen();
}

// Moves the current day by keyboard and selects along the way. A target outside the limits is
// dropped as a whole, so neither the anchor nor the selection changes.
void Calendar::Gehe(base::DateTime datum, bool shift) {
  datum = datum.Date();
  if (!InGrenzen(datum))
    return;
  const CalendarSelectionMode art = SelectionMode();
  const bool bereich =
      art == CalendarSelectionMode::SingleRange || art == CalendarSelectionMode::MultipleRange;
  // The anchor has to be taken from the old current day, before aktuell_ is overwritten below.
  // Shift+Right on the 10th anchors the 10th and selects 10 to 11.
  if (shift && bereich && !anker_)
    anker_ = aktuell_;
  const auto [erster, letzter] = GezeigteMonate();
  const int m = monate::Index(datum);
  if (m < erster || m > letzter) {
    aktuell_ = datum;
    SetDisplayDate(ZielAnzeige(datum));
  }
  switch (art) {
    case CalendarSelectionMode::SingleDate:
      // A blocked day can still be walked onto: it is not selected, but AmTagGeklickt below makes
      // it current.
      if (!WahlGesperrt(datum))
        Waehle(datum);
      break;
    case CalendarSelectionMode::None:
      break;
    default:
      if (shift) {
        // If the range contains a blocked day, the earlier selection stays, while the current day
        // moves on.
        if (!BereichGesperrt(*anker_, datum))
          RangeAuswahl(*anker_, datum, true);
      } else {
        // The anchor moves even onto a blocked day, so a later Shift move measures from there.
        anker_ = datum;
        if (!WahlGesperrt(datum))
          Waehle(datum);
      }
      break;
  }
  AmTagGeklickt(datum);
}

// ---- Fokus --------------------------------------------------------------------------------------

void Calendar::FokusWechsel(VelmorObject& s, RoutedEventArgs& e) {
  Calendar& c = Kal(s);
  if (!e.Source)
    return;
  // The same handler serves gaining and losing focus; the identity of the event tells them apart.
  const bool bekommen = e.RoutedEvent() == static_cast<const RoutedEvent<>*>(UIElement::GotFocusEvent);
  VelmorObject* quelle = e.Source.get();
  if (quelle->TypVon().IstEin(CalendarButton::KlassenTyp())) {
    auto& zelle = static_cast<CalendarButton&>(*quelle);
    if (zelle.Besitzer() != &c)
      return;
    // Remembers that a month or year cell holds the focus. ArrangeOverride reads this to give the
    // focus back after a layout pass.
    c.fokusInnen_ = bekommen;
    if (!bekommen || !zelle.HatDatum() || c.DisplayMode() == CalendarMode::Month)
      return;
    const base::DateTime anzeige = c.DisplayDate(), d = zelle.Datum();
    std::optional<base::DateTime> ziel;
    if (c.DisplayMode() == CalendarMode::Year) {
      // In the year view the focused cell supplies the month and the display supplies the day.
      // Nothing is set when the month already matches, which spares a needless change of the
      // display date.
      if (monate::Index(d) != monate::Index(anzeige))
        ziel = monate::Aus(monate::Index(d), anzeige.Day(), anzeige.Kind());
    } else if (d.Year() != anzeige.Year()) {
      // In the decade view only the year is taken from the cell; month and day stay as displayed.
      ziel = monate::Aus(d.Year() * 12 + anzeige.Month() - 1, anzeige.Day(), anzeige.Kind());
    }
    if (ziel)
      c.SetDisplayDate(*ziel);
  } else if (quelle->TypVon().IstEin(CalendarDayButton::KlassenTyp())) {
    auto& knopf = static_cast<CalendarDayButton&>(*quelle);
    if (knopf.Besitzer() != &c)
      return;
    c.fokusInnen_ = false;
    // The current day needs no work. This also ends the path early when ZeigerBewegt has set
    // aktuell_ before it moves the focus.
    if (!bekommen || !knopf.HatDatum() || knopf.Datum() == c.aktuell_)
      return;
    // Focus on a day makes it current. Moving the tab stop is enough here, so no full refresh is
    // started.
    c.aktuell_ = knopf.Datum();
    c.AktualisiereTabStop();
  }
}

void Calendar::FokussiereAktuellen() {
  UIElement* ziel = DisplayMode() == CalendarMode::Month ? static_cast<UIElement*>(ZielKnopf())
                                                         : static_cast<UIElement*>(AktuellerMonatsknopf());
  if (!ziel)
    return;
  // Skips the call when the target already has the focus, so it is not requested again.
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (eingabe && eingabe->Fokus() == ziel)
    return;
  ziel->Focus();
}

graphics::Size Calendar::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = Control::ArrangeOverride(breite, hoehe);
  // Focus is restored only after the base class has arranged the children.
  if (fokusNachAnordnen_ || fokusInnen_) {
    // Both flags are cleared before the focus moves, because FokusWechsel can set fokusInnen_
    // again. Clearing them afterwards would wipe out that new state.
    fokusNachAnordnen_ = false;
    fokusInnen_ = false;
    FokussiereAktuellen();
  }
  return groesse;
}

// ---- Tasten -------------------------------------------------------------------------------------

void Calendar::TasteHoch(KeyEventArgs&) {
  // Any key release clears the modifiers, not only the release of Ctrl or Shift.
  modifikatoren_ = ModifierKeys::None;
}

// Climbs from the event source to the nearest day button and asks for its owner. Reaching this
// calendar first, or running out of parents, gives false. The step limit keeps the climb finite.
bool Calendar::VonMeinemTag(const RoutedEventArgs& e) const {
  Ref<Visual> v = std::dynamic_pointer_cast<Visual>(e.Source);
  for (int i = 0; v && i < 1024 && v.get() != this; ++i) {
    if (v->TypVon().IstEin(CalendarDayButton::KlassenTyp()))
      return static_cast<CalendarDayButton*>(v.get())->Besitzer() == this;
    v = v->VisualParent();
  }
  return false;
}

// Same climb as VonMeinemTag, but for the cells of the year and decade views.
bool Calendar::VonMeinerZelle(const RoutedEventArgs& e) const {
  Ref<Visual> v = std::dynamic_pointer_cast<Visual>(e.Source);
  for (int i = 0; v && i < 1024 && v.get() != this; ++i) {
    if (v->TypVon().IstEin(CalendarButton::KlassenTyp()))
      return static_cast<CalendarButton*>(v.get())->Besitzer() == this;
    v = v->VisualParent();
  }
  return false;
}

void Calendar::TasteRunter(KeyEventArgs& e) {
  Key taste = e.Key;
  // In right-to-left layout Left and Right trade places once here, so the key tables below can
  // think in earlier and later.
  if (FlowDirection() == FlowDirection::RightToLeft) {
    if (taste == Key::Left)
      taste = Key::Right;
    else if (taste == Key::Right)
      taste = Key::Left;
  }
  // Stored before the early returns, so TagGeklickt knows the modifiers even when the key itself
  // is not handled here.
  modifikatoren_ = e.Modifikatoren;
  if (e.Handled)
    return;
  if (Hat(e.Modifikatoren, ModifierKeys::Alt) || Hat(e.Modifikatoren, ModifierKeys::Windows))
    return;
  const bool strg = Hat(e.Modifikatoren, ModifierKeys::Control);
  const bool shift = Hat(e.Modifikatoren, ModifierKeys::Shift);
  if (DisplayMode() == CalendarMode::Month)
    TastenMonat(e, taste, strg, shift);
  else
    TastenRaster(e, taste, strg);
}

// Returns true when the key was used. Keys that did not come from one of this calendar's own day
// buttons are left alone.
bool Calendar::TastenMonat(KeyEventArgs& e, Key taste, bool strg, bool shift) {
  if (!VonMeinemTag(e))
    return false;
  std::optional<base::DateTime> ziel;
  // Home and End refer to a visible month. If the current day lies outside the view, the nearest
  // shown month is used instead.
  const auto monatImBild = [&] {
    const auto [erster, letzter] = GezeigteMonate();
    return std::clamp(monate::Index(aktuell_), erster, letzter);
  };
  switch (taste) {
    case Key::PageUp:
      ziel = monate::Plus(aktuell_, -1);
      break;
    case Key::PageDown:
      ziel = monate::Plus(aktuell_, 1);
      break;
    case Key::Home:
      ziel = monate::Aus(monatImBild(), 1, aktuell_.Kind());
      break;
    case Key::End:
      // Day 31 is passed for short months as well, so End relies on how monate::Aus treats a day
      // the month does not have.
      ziel = monate::Aus(monatImBild(), 31, aktuell_.Kind());
      break;
    case Key::Left:
      ziel = PlusTage(aktuell_, -1);
      break;
    case Key::Right:
      ziel = PlusTage(aktuell_, 1);
      break;
    case Key::Up:
      if (strg) {
        e.Handled = true;
        SetDisplayMode(CalendarMode::Year);
        return true;
      }
      ziel = PlusTage(aktuell_, -7);
      break;
    case Key::Down:
      // Ctrl+Down is left unhandled for others, while Ctrl+Shift+Down still moves by a week.
      if (strg && !shift)
        return false;
      ziel = PlusTage(aktuell_, 7);
      break;
    default:
      return false;
  }
  // Marked as handled even when no target exists, so at the end of the calendar the key does not
  // travel on to a parent.
  e.Handled = true;
  if (ziel)
    Gehe(*ziel, shift);
  return true;
}

// Here the display date itself is the cursor: the keys move it by months in the year view and by
// years in the decade view. It is not tied to aktuell_.
bool Calendar::TastenRaster(KeyEventArgs& e, Key taste, bool strg) {
  if (!VonMeinerZelle(e))
    return false;
  const bool jahr = DisplayMode() == CalendarMode::Year;
  const base::DateTime anzeige = DisplayDate();
  std::optional<base::DateTime> ziel;
  switch (taste) {
    case Key::PageUp:
      ziel = monate::PlusJahre(anzeige, jahr ? -1 : -10);
      break;
    case Key::PageDown:
      ziel = monate::PlusJahre(anzeige, jahr ? 1 : 10);
      break;
    case Key::Home:
      // In the decade view 2024 gives 2024 - 4 = 2020. Year 5 would give 0, so the result is
      // raised to 1.
      if (jahr)
        ziel = monate::Aus(anzeige.Year() * 12, 1, anzeige.Kind());
      else
        ziel = monate::Aus(std::max(anzeige.Year() - anzeige.Year() % 10, 1) * 12, 1, anzeige.Kind());
      break;
    case Key::End:
      // The decade ends nine years after its start, 2029 for 2024, with 9999 as the highest year.
      if (jahr)
        ziel = monate::Aus(anzeige.Year() * 12 + 11, 1, anzeige.Kind());
      else
        ziel = monate::Aus(std::min(anzeige.Year() - anzeige.Year() % 10 + 9, 9999) * 12, 1, anzeige.Kind());
      break;
    case Key::Left:
      ziel = jahr ? monate::Plus(anzeige, -1) : monate::PlusJahre(anzeige, -1);
      break;
    case Key::Right:
      ziel = jahr ? monate::Plus(anzeige, 1) : monate::PlusJahre(anzeige, 1);
      break;
    case Key::Up:
      e.Handled = true;
      if (strg) {
        // Ctrl+Up in the decade view has no wider view to go to; the key still counts as handled.
        if (jahr)
          SetDisplayMode(CalendarMode::Decade);
        return true;
      }
      ziel = jahr ? monate::Plus(anzeige, -4) : monate::PlusJahre(anzeige, -4);
      break;
    case Key::Down:
      e.Handled = true;
      if (strg) {
        SetDisplayMode(jahr ? CalendarMode::Month : CalendarMode::Year);
        FokussiereAktuellen();
        return true;
      }
      ziel = jahr ? monate::Plus(anzeige, 4) : monate::PlusJahre(anzeige, 4);
      break;
    default:
      return false;
  }
  e.Handled = true;
  if (!ziel)
    return true;
  // Nur ein Ziel, dessen Monat (Jahr) den Anzeigebereich berührt.
  const auto unten = Untergrenze(), oben = Obergrenze();
  // Limits are tested against the whole month or year, not the exact day. With a lower limit of 15
  // May, a target of 3 May passes because the span 1 to 31 May reaches the limit.
  base::DateTime von, bis;
  if (jahr) {
    von = monate::Erster(*ziel);
    bis = von.AddDays(base::DateTime::DaysInMonth(von.Year(), von.Month()) - 1);
  } else {
    von = base::DateTime::Aus(ziel->Year(), 1, 1);
    bis = base::DateTime::Aus(ziel->Year(), 12, 31);
  }
  if ((!unten || bis >= *unten) && (!oben || von <= *oben))
    SetDisplayDate(ziel->Date());
  return true;
}

// ---- Zeiger -------------------------------------------------------------------------------------

CalendarDayButton* Calendar::KnopfUnter(const PointerEventArgs& e) const {
  // Decides by geometry, not by the event source. The right and lower edges are excluded, so a
  // point on the border of two adjoining buttons belongs to one of them only.
  for (const auto& b : bloecke_)
    for (const auto& t : b->tage) {
      if (!t || !t->HatDatum())
        continue;
      const graphics::Point p = e.PositionIn(t.get());
      const graphics::Rect r = t->Endlage();
      if (p.X >= 0 && p.Y >= 0 && p.X < r.Width && p.Y < r.Height)
        return t.get();
    }
  return nullptr;
}

// Starts a selection with the left button. A second press while one is running is ignored, so
// zeigerId_ keeps naming the pointer that began it.
void Calendar::ZeigerRunter(PointerEventArgs& e) {
  if (e.GeaenderteTaste != ZeigerTasten::Links || zeigerAuswahl_)
    return;
  Ref<Visual> v = std::dynamic_pointer_cast<Visual>(e.Source);
  CalendarDayButton* knopf = nullptr;
  for (int i = 0; v && i < 1024 && v.get() != this; ++i) {
    if (v->TypVon().IstEin(CalendarDayButton::KlassenTyp())) {
      knopf = static_cast<CalendarDayButton*>(v.get());
      break;
    }
    v = v->VisualParent();
  }
  if (!knopf || knopf->Besitzer() != this || !knopf->HatDatum())
    return;
  if (knopf->IsBlackedOut()) {
    zugStart_.reset();
    return;
  }
  const base::DateTime tag = knopf->Datum();
  // Set before the focus moves and before anything is selected, so a click raised meanwhile is
  // ignored by TagGeklickt.
  zeigerAuswahl_ = true;
  zeigerId_ = e.ZeigerId;
  modifikatoren_ = e.Modifikatoren;
  knopf->Focus();
  const bool strg = Hat(e.Modifikatoren, ModifierKeys::Control);
  const bool shift = Hat(e.Modifikatoren, ModifierKeys::Shift);
  switch (SelectionMode()) {
    case CalendarSelectionMode::SingleDate:
      if (strg)
        Umschalten(tag);
      else
        Waehle(tag);
      break;
    case CalendarSelectionMode::None:
      break;
    default:
      // Two ways to drag: outside IstMonatskalender the range is only noted in zugStart_ and
      // zugEnde_ and applied by ZeigerHoch; otherwise RangeAuswahl applies it at once and again on
      // each move to a new day.
      if (!IstMonatskalender()) {
        if (!shift) {
          anker_ = tag;
          zugStart_ = tag;
        } else {
          zugStart_ = anker_.value_or(aktuell_);
        }
        zugEnde_ = tag;
      } else {
        const base::DateTime start = shift ? anker_.value_or(aktuell_) : tag;
        anker_ = start;
        RangeAuswahl(start, tag, true);
      }
      break;
  }
  aktuell_ = tag;
  Aktualisiere();
}

void Calendar::ZeigerBewegt(PointerEventArgs& e) {
  if (!zeigerAuswahl_ || e.ZeigerId != zeigerId_)
    return;
  CalendarDayButton* knopf = KnopfUnter(e);
  // Movement within the current day ends here, so selection and refresh run only when another day
  // is reached.
  if (!knopf || knopf->IsBlackedOut() || knopf->Datum() == aktuell_)
    return;
  const base::DateTime tag = knopf->Datum();
  switch (SelectionMode()) {
    case CalendarSelectionMode::SingleDate:
      Waehle(tag);
      break;
    case CalendarSelectionMode::None:
      break;
    default:
      if (!IstMonatskalender())
        zugEnde_ = tag;
      else
        RangeAuswahl(anker_.value_or(tag), tag, true);
      break;
  }
  // Set before Focus, so that FokusWechsel finds the day already current and returns.
  aktuell_ = tag;
  Aktualisiere();
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || eingabe->Fokus() != knopf)
    knopf->Focus();
}

void Calendar::ZeigerHoch(PointerEventArgs& e) {
  if (!zeigerAuswahl_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  zeigerAuswahl_ = false;
  CalendarDayButton* unter = KnopfUnter(e);
  // Released beside the days, the selection ends on the last day the drag reached.
  const base::DateTime tag = unter ? unter->Datum() : zugEnde_.value_or(aktuell_);
  const CalendarSelectionMode art = SelectionMode();
  const bool bereich =
      art == CalendarSelectionMode::SingleRange || art == CalendarSelectionMode::MultipleRange;
  const bool strg = Hat(modifikatoren_, ModifierKeys::Control);
  if (zugStart_ && bereich) {
    // The range ends at the last day dragged over, not at the day under the pointer. A drag from
    // 10 to 14 that is released on a blocked 15 selects 10 to 14.
    const base::DateTime ende = zugEnde_.value_or(tag);
    // Ctrl with press and release on the same day toggles that day instead of making a range of
    // one.
    if (art == CalendarSelectionMode::MultipleRange && strg && *zugStart_ == ende)
      Umschalten(*zugStart_);
    else
      RangeAuswahl(*zugStart_, ende, !(art == CalendarSelectionMode::MultipleRange && strg));
  }
  // The drag is cleared before AmTagGeklickt, whose refresh would otherwise still find its start
  // and end.
  zugStart_.reset();
  zugEnde_.reset();
  modifikatoren_ = ModifierKeys::None;
  AmTagGeklickt(tag);
  NachTagGewaehlt();
  // Confirmed only when the pointer is really over a selectable day; a release elsewhere finishes
  // the selection without confirming it.
  if (unter && !unter->IsBlackedOut())
    Bestaetige(tag);
}

void Calendar::ZeigerVerloren(PointerEventArgs& e) {
  if (!zeigerAuswahl_ || e.ZeigerId != zeigerId_)
    return;
  // Losing the pointer ends the selection without applying a noted range and without confirming a
  // day.
  BeendeZeigerauswahl();
  modifikatoren_ = ModifierKeys::None;
  Aktualisiere();
}

void Calendar::RadGedreht(PointerWheelEventArgs& e) {
  if (e.Handled || e.RadY == 0)
    return;
  // Marked as handled even when Blaettere cannot move, so a surrounding scroll area does not start
  // scrolling at the limit.
  e.Handled = true;
  // Only the sign counts: a large turn still pages once, upwards to earlier dates.
  Blaettere(e.RadY > 0 ? -1 : 1);
}

}  // namespace velmor::ui
