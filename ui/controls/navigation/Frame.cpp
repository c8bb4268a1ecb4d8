/*
 * Moves a Frame between pages and keeps its back and forward history in step with what is shown.
 * Gehe is the guarded entry: it blocks nested calls, refreshes the two read-only history
 * properties and turns exceptions into NavigationFailed. Navigiere does the work between
 * Navigating and Navigated, and touches the stacks only once a page exists. GoBack and the class
 * handler for ZurueckEvent feed the same path.
 */
#include "ui/controls/navigation/Frame.h"

#include "ui/core/Anwendung.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

template class VelmorProperty<NavigationCacheMode>;
template class Wertspeicher<NavigationCacheMode>;

// ---------------------------------------------------------------------------------------------
// Page

const Typ& Page::KlassenTyp() {
  static const Typ typ("Page", &ContentControl::KlassenTyp(), &Page::Einrichten);
  return typ;
}

void Page::Einrichten() {
  TitleProperty = VelmorProperty<>::Register<Page, std::string>(
      "Title", PropertyMetadata<std::string>{
                   .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                     static_cast<Page&>(o).AutomationDaten().SetName(neu);
                   }});
  NavigationCacheModeProperty = VelmorProperty<>::Register<Page, ui::NavigationCacheMode>(
      "NavigationCacheMode",
      PropertyMetadata<ui::NavigationCacheMode>{
          .Validate = [](const ui::NavigationCacheMode& w) { return static_cast<std::uint8_t>(w) <= 2; }});
}

Page::Page() {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

// ---------------------------------------------------------------------------------------------
// Frame

const Typ& Frame::KlassenTyp() {
  static const Typ typ("Frame", &TransitioningContentControl::KlassenTyp(), &Frame::Einrichten);
  return typ;
}

void Frame::Einrichten() {
  CanGoBackPropertyKey = VelmorProperty<>::RegisterReadOnly<Frame, bool>("CanGoBack");
  CanGoBackProperty = CanGoBackPropertyKey->Property;
  CanGoForwardPropertyKey = VelmorProperty<>::RegisterReadOnly<Frame, bool>("CanGoForward");
  CanGoForwardProperty = CanGoForwardPropertyKey->Property;
  const Typ* t = &KlassenTyp();
  UebergangProperty->OverrideMetadata(t, UebergangsArt::GeteilteAchse);
  HorizontalContentAlignmentProperty->OverrideMetadata(t, HorizontalAlignment::Stretch);
  VerticalContentAlignmentProperty->OverrideMetadata(t, VerticalAlignment::Stretch);
  FocusableProperty->OverrideMetadata(t, false);
  // Handled is set only when GoBack really navigated, so a cancelled step leaves the event open
  // for an ancestor.
  EventManager::RegisterClassHandler(
      t, ZurueckEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        auto& f = static_cast<Frame&>(s);
        if (e.Handled || !f.CanGoBack())
          return;
        e.Handled = f.GoBack();
      }),
      false);
}

Frame::Frame() {
  SetValue(ClipToBoundsProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

bool Frame::GoBack() {
  if (zurueck_.empty())
    return false;
  const PageStackEntryRef ziel = zurueck_.back();
  return Gehe(ziel, NavigationMode::Back);
}

// An entry without a Factory must keep its page, since nothing could build it again. With a
// Factory the page stays only if it is a Page whose cache mode is not Disabled; otherwise the next
// visit creates a fresh one.
void Frame::Behalte(PageStackEntry& entry, const Ref<UIElement>& seite) {
  if (!entry.Factory) {
    entry.CachedPage = seite;
    return;
  }
  const bool bleibt = seite && seite->TypVon().IstEin(Page::KlassenTyp()) &&
                      static_cast<Page&>(*seite).NavigationCacheMode() != NavigationCacheMode::Disabled;
  entry.CachedPage = bleibt ? seite : nullptr;
}

// The newest entry sits at the back. With 100 entries stored, one more push makes 101 and drops
// the oldest from the front.
void Frame::Lege(std::deque<PageStackEntryRef>& stapel, const PageStackEntryRef& entry,
                 const Ref<UIElement>& inhalt) {
  Behalte(*entry, inhalt);
  stapel.push_back(entry);
  while (stapel.size() > kStapel)
    stapel.pop_front();
}

void Frame::StapelZustand() {
  SetValue(CanGoBackPropertyKey, !zurueck_.empty());
  SetValue(CanGoForwardPropertyKey, !vor_.empty());
}

// A null entry and a nested call throw straight to the caller without NavigationFailed, because
// both checks come before the try block.
bool Frame::Gehe(const PageStackEntryRef& entry, NavigationMode mode) {
  PruefeZugriff();
  if (!entry)
    throw base::ArgumentNullFehler("entry");
  if (navigiert_)
    throw base::UngueltigeOperationFehler(kSchonUnterwegs);
  navigiert_ = true;
  bool ergebnis = false;
  std::exception_ptr fehler;
  try {
    ergebnis = Navigiere(entry, mode);
  } catch (...) {
    fehler = std::current_exception();
  }
  // Die Stapel können sich vor einem Fehler schon geändert haben: die Knöpfe folgen ihnen immer.
  try {
    StapelZustand();
  } catch (...) {
    if (!fehler)
      fehler = std::current_exception();
  }
  if (!fehler) {
    navigiert_ = false;
    return ergebnis;
  }
  // navigiert_ stays true while the failure handlers run, so a handler that navigates gets the
  // nested-call error. The exception goes on to the caller only if neither a handler nor
  // Anwendung::MeldeAusnahme takes it.
  try {
    NavigationFailedEventArgs args;
    args.Exception = fehler;
    failed_.Loese(*this, args);
    navigiert_ = false;
    if (!args.Handled && !Anwendung::MeldeAusnahme(fehler))
      std::rethrow_exception(fehler);
  } catch (...) {
    navigiert_ = false;
    throw;
  }
  return false;
}

// Returns false with history and content unchanged if a handler cancels or no page can be had. For
// Back and Forward it pops the top of the stack without comparing it, so the entry passed in must
// be that top entry, as GoBack ensures.
bool Frame::Navigiere(const PageStackEntryRef& entry, NavigationMode mode) {
  NavigatingCancelEventArgs vorher;
  vorher.Target = entry->Target;
  vorher.Mode = mode;
  navigating_.Loese(*this, vorher);
  if (vorher.Cancel)
    return false;
  Ref<UIElement> seite = entry->CachedPage;
  if (!seite && entry->Factory)
    seite = entry->Factory();
  if (!seite)
    return false;
  const PageStackEntryRef alt = aktuell_;
  const Ref<VelmorObject> altInhalt = Content();
  const Ref<UIElement> altSeite = altInhalt && altInhalt->TypVon().IstEin(UIElement::KlassenTyp())
                                      ? std::static_pointer_cast<UIElement>(altInhalt)
                                      : nullptr;
  // Example: with A in zurueck_ and B current, Back to A pops A and puts B on vor_. A New step to
  // C instead puts B on zurueck_ and empties vor_.
  switch (mode) {
    case NavigationMode::New:
      if (alt)
        Lege(zurueck_, alt, altSeite);
      vor_.clear();
      break;
    case NavigationMode::Back:
      if (!zurueck_.empty())
        zurueck_.pop_back();
      if (alt)
        Lege(vor_, alt, altSeite);
      break;
    case NavigationMode::Forward:
      if (!vor_.empty())
        vor_.pop_back();
      if (alt)
        Lege(zurueck_, alt, altSeite);
      break;
  }
  aktuell_ = entry;
  Behalte(*entry, seite);
  // The old page is released before the new one is bound. If both are the same object, the reverse
  // order would leave it without its frame.
  if (altInhalt && altInhalt->TypVon().IstEin(Page::KlassenTyp()))
    static_cast<Page&>(*altInhalt).rahmen_.reset();
  if (seite->TypVon().IstEin(Page::KlassenTyp()))
    static_cast<Page&>(*seite).rahmen_ = std::static_pointer_cast<Frame>(shared_from_this());
  SetIsTransitionReversed(mode == NavigationMode::Back);
  SetContent(seite);
  // Updated before Navigated is raised, so its handlers already read the right CanGoBack and
  // CanGoForward.
  StapelZustand();
  NavigationEventArgs nachher;
  nachher.Content = seite;
  nachher.Target = entry->Target;
  nachher.Mode = mode;
  navigated_.Loese(*this, nachher);
  return true;
}

}  // namespace velmor::ui
