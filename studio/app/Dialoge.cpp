/*
 * Builds the program's modal dialogs as coroutines that wait for the user and return the answer as
 * an optional value, where an empty one means that nothing was chosen. Message, input and
 * selection share one base window with a button row; their buttons and the Enter key only set the
 * dialog result, and the waiting coroutine then reads the answer from state it kept. Choosing a
 * folder or file goes to the platform's selection service instead. While a dialog is open, the
 * coroutines release their owner and window references.
 */
#include "studio/app/Dialoge.h"

#include <memory>
#include <utility>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"

namespace velmor::studio::app {

using namespace ui;

namespace {

// Schliesst den Dialog mit einem Ergebnis, solange er offen ist.
void Beende(const Schwach<Window>& dialog, bool ergebnis) {
  // A click and the Enter key may both want to end the dialog; the second finds it closed and does
  // nothing. The handlers hang on elements inside the dialog, so they hold it weakly, since a
  // strong reference would keep it alive through itself.
  if (auto d = dialog.lock(); d && d->IstOffenerDialog())
    d->SetDialogResult(ergebnis);
}

// Enter ohne Umschalter im Element: behandelt, und der Dialog endet mit true. Das Element sieht
// die Taste vor dem eigenen Umgang damit, so gewinnt kein Knopf und kein Eingabefeld.
void EnterBeendet(UIElement& element, const Schwach<Window>& dialog) {
  element.AddHandler(UIElement::PreviewKeyDownEvent,
                     RoutedEventHandler<KeyEventArgs>([dialog](VelmorObject&, KeyEventArgs& e) {
                       if (e.Key != Key::Enter || e.Modifikatoren != ModifierKeys::None)
                         return;
                       e.Handled = true;
                       Beende(dialog, true);
                     }));
}

// Der Fokus kommt erst, wenn der Dialog gezeigt ist: die Bitte läuft in einer späteren Runde. Vor
// dem ersten Bild steht das Element aber noch in keinem angeordneten Baum und nimmt ihn nicht; dann
// kommt er gleich nach diesem Bild.
void FokusSpaeter(const Ref<Window>& dialog, const Ref<UIElement>& element) {
  // Without a dispatcher on this thread there is no later round, and the request for focus is
  // dropped.
  const auto d = Dispatcher::Aktuell();
  if (!d)
    return;
  d->Post(DispatcherPrioritaet::Normal,
          [fenster = Schwach<Window>(dialog), ziel = Schwach<UIElement>(element)] {
            const auto e = ziel.lock();
            const auto w = fenster.lock();
            // Focus() is both attempt and test: if it succeeds, nothing more is needed. Waiting
            // for the frame makes sense only when the dialog is connected to a real window.
            if (!e || !w || e->Focus() || !w->Verbindung() || !w->Verbindung()->Fenster())
              return;
            // The subscription sits in a shared object that its own handler holds. This cycle is
            // intended: it keeps the subscription alive after this function returns, until the
            // first frame arrives.
            auto wunsch = std::make_shared<base::Abonnement>();
            *wunsch = w->Verbindung()->Fenster()->BildTakt().Abonniere([wunsch, ziel](std::int64_t) {
              // Moving the subscription out breaks the cycle and ends it when the handler returns.
              // Otherwise each further frame would pull the focus back to this element.
              const base::Abonnement ende = std::move(*wunsch);
              if (const auto x = ziel.lock())
                x->Focus();
            });
          });
}

void Klick(Button& knopf, std::function<void()> aktion) {
  knopf.AddHandler(ButtonBase::ClickEvent,
                   RoutedEventHandler<RoutedEventArgs>(
                       [aktion = std::move(aktion)](VelmorObject&, RoutedEventArgs&) { aktion(); }));
}

const char* Titel(protocol::MeldungsArt art) {
  switch (art) {
    case protocol::MeldungsArt::Warnung:
      return "Velmor.Studio – Warnung";
    case protocol::MeldungsArt::Fehler:
      return "Velmor.Studio – Fehler";
    default:
      return "Velmor.Studio";
  }
}

Ref<TextBlock> Umbrochen(std::string text) {
  auto block = Neu<TextBlock>();
  block->SetText(text);
  block->SetTextWrapping(TextWrapping::Wrap);
  return block;
}

}  // namespace

Dialoge::Rahmen Dialoge::Grundfenster(const Ref<Window>& besitzer, std::string titel, double breite) {
  // A dialog needs an owner, from which it takes its theme.
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  auto fenster = Neu<Window>();
  fenster->SetOwner(besitzer);
  // Lokal gesetzt, nicht geerbt: der Dialog steht in keinem Baum seines Besitzers.
  fenster->SetTheme(besitzer->Theme());
  PinselRef flaeche;
  // Looked up only after the theme is set, so that the colour matches it. If the resource is
  // missing, the window keeps its default background.
  if (fenster->TryFindResource(&Klar::Farben::FensterHintergrund, flaeche))
    fenster->SetBackground(flaeche);
  fenster->SetTitle(std::move(titel));
  fenster->SetWidth(breite);
  fenster->SetHeight(kHoehe);
  auto inhalt = Neu<StackPanel>();
  inhalt->SetOrientation(Orientation::Vertical);
  inhalt->SetMargin(Thickness{kRand, kRand, kRand, kRand});
  inhalt->SetSpacing(kAbstand);
  fenster->SetContent(inhalt);
  return {std::move(fenster), std::move(inhalt)};
}

// The row is appended at the end of the content, so callers add text, field or list first;
// otherwise the buttons would stand above them.
Ref<StackPanel> Dialoge::Knopfreihe(StackPanel& inhalt) {
  auto reihe = Neu<StackPanel>();
  reihe->SetOrientation(Orientation::Horizontal);
  reihe->SetSpacing(kKnopfabstand);
  reihe->SetHorizontalAlignment(HorizontalAlignment::Right);
  inhalt.Children().Add(reihe);
  return reihe;
}

Ref<Button> Dialoge::Knopf(StackPanel& reihe, std::string text) {
  auto knopf = Neu<Button>();
  knopf->SetContent(std::move(text));
  // Only a minimum width: short texts get equal buttons, a longer one may widen its own.
  knopf->SetValue(FrameworkElement::MinWidthProperty, kKnopfbreite);
  reihe.Children().Add(knopf);
  return knopf;
}

base::Aufgabe<std::optional<std::string>> Dialoge::MeldungAsync(Ref<Window> besitzer,
                                                                protocol::MeldungsArt art, std::string text,
                                                                std::vector<std::string> knoepfe) {
  auto [fenster, inhalt] = Grundfenster(besitzer, Titel(art), kMeldungsbreite);
  inhalt->Children().Add(Umbrochen(std::move(text)));
  // Remembers whether the caller named buttons. The added "OK" is only for closing, and its text
  // is not returned as a choice.
  const bool eigene = !knoepfe.empty();
  if (!eigene)
    knoepfe.push_back("OK");
  // Surplus buttons are dropped from the end without a message, so the important ones belong at
  // the front.
  if (knoepfe.size() > kMaxKnoepfe)
    knoepfe.resize(kMaxKnoepfe);
  // Shared between the click handlers and the coroutine, because the handlers go with the dialog
  // while the answer is read after it.
  auto gewaehlt = std::make_shared<std::optional<std::string>>();
  const Schwach<Window> dialog = fenster;
  auto reihe = Knopfreihe(*inhalt);
  for (std::size_t i = 0; i < knoepfe.size(); ++i) {
    auto knopf = Knopf(*reihe, knoepfe[i]);
    // The first button is the default one. The cancel button is recognised by its text, and only
    // among the caller's own.
    knopf->SetIsDefault(i == 0);
    knopf->SetIsCancel(eigene && knoepfe[i] == kAbbrechen);
    Klick(*knopf, [dialog, gewaehlt, t = knoepfe[i]] {
      *gewaehlt = t;
      Beende(dialog, true);
    });
  }
  auto anzeige = fenster->ZeigeDialogAsync();
  // Der Rahmen der Koroutine hält weder Dialog noch Besitzer, solange er wartet.
  fenster.reset();
  inhalt.reset();
  reihe.reset();
  besitzer.reset();
  const std::optional<bool> ergebnis = co_await std::move(anzeige);
  // Closing the window without a button leaves the result other than true and gives an empty
  // answer, just like the added "OK".
  if (ergebnis == true && eigene)
    co_return *gewaehlt;
  co_return std::nullopt;
}

base::Aufgabe<std::optional<std::string>> Dialoge::EingabeAsync(Ref<Window> besitzer, std::string frage,
                                                                std::string vorgabe) {
  auto [fenster, inhalt] = Grundfenster(besitzer, "Velmor.Studio", kMeldungsbreite);
  inhalt->Children().Add(Umbrochen(std::move(frage)));
  auto feld = Neu<TextBox>();
  feld->SetText(vorgabe);
  inhalt->Children().Add(feld);
  const Schwach<Window> dialog = fenster;
  auto reihe = Knopfreihe(*inhalt);
  auto ok = Knopf(*reihe, "OK");
  ok->SetIsDefault(true);
  Klick(*ok, [dialog] { Beende(dialog, true); });
  auto abbrechen = Knopf(*reihe, std::string(kAbbrechen));
  abbrechen->SetIsCancel(true);
  Klick(*abbrechen, [dialog] { Beende(dialog, false); });
  // Enter in the field has the same effect as the OK button.
  EnterBeendet(*feld, dialog);
  FokusSpaeter(fenster, feld);
  auto anzeige = fenster->ZeigeDialogAsync();
  fenster.reset();
  inhalt.reset();
  reihe.reset();
  ok.reset();
  abbrechen.reset();
  besitzer.reset();
  const std::optional<bool> ergebnis = co_await std::move(anzeige);
  // The field is the one element still held, because its text is read only now. An empty input
  // confirmed with OK returns an empty text, which differs from the empty optional after
  // cancelling.
  if (ergebnis == true)
    co_return feld->Text();
  co_return std::nullopt;
}

base::Aufgabe<std::optional<std::int32_t>> Dialoge::AuswahlAsync(Ref<Window> besitzer, std::string titel,
                                                                 std::vector<std::string> zeilen) {
  auto [fenster, inhalt] = Grundfenster(besitzer, std::move(titel), kAuswahlbreite);
  fenster->SetHeight(kAuswahlhoehe);
  auto quelle = Neu<ObservableCollection>();
  // The list takes objects, so each line is wrapped. The order stays the same, which makes the
  // selected index valid for the caller's lines.
  for (auto& z : zeilen)
    quelle->Add(Neu<Zeichenkette>(std::move(z)));
  auto liste = Neu<ListBox>();
  liste->SetItemsSource(quelle);
  liste->SetSelectedIndex(0);
  liste->SetHeight(kListenhoehe);
  inhalt->Children().Add(liste);
  const Schwach<Window> dialog = fenster;
  auto reihe = Knopfreihe(*inhalt);
  auto gehe = Knopf(*reihe, "Gehe zu");
  gehe->SetIsDefault(true);
  Klick(*gehe, [dialog] { Beende(dialog, true); });
  auto abbrechen = Knopf(*reihe, std::string(kAbbrechen));
  abbrechen->SetIsCancel(true);
  Klick(*abbrechen, [dialog] { Beende(dialog, false); });
  EnterBeendet(*liste, dialog);
  FokusSpaeter(fenster, liste);
  auto anzeige = fenster->ZeigeDialogAsync();
  fenster.reset();
  inhalt.reset();
  reihe.reset();
  gehe.reset();
  abbrechen.reset();
  besitzer.reset();
  const std::optional<bool> ergebnis = co_await std::move(anzeige);
  // The list was kept for this. The index counts from zero, and a negative one means that nothing
  // is selected, so even a confirmed dialog then gives no answer.
  const std::int32_t index = liste->SelectedIndex();
  if (ergebnis == true && index >= 0)
    co_return index;
  co_return std::nullopt;
}

base::Aufgabe<std::optional<std::string>> Dialoge::OrdnerAsync(Ref<Window> besitzer, std::string titel) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  // The service is fetched before the owner is released; during the wait only the service is held.
  const auto dienst = besitzer->Dateiauswahl();
  besitzer.reset();
  // A platform without folder selection gives the same empty answer as a cancelled one, so callers
  // cannot tell the two apart.
  if (!dienst || !dienst->KannOrdnerWaehlen())
    co_return std::nullopt;
  OrdnerOptionen optionen;
  optionen.Titel = std::move(titel);
  const auto ordner = co_await dienst->WaehleOrdnerAsync(optionen, {});
  // Only the first entry counts; an empty list or an empty first entry means that no folder was
  // chosen.
  if (ordner.empty() || !ordner.front())
    co_return std::nullopt;
  co_return ordner.front()->Pfad();
}

base::Aufgabe<std::optional<std::string>> Dialoge::DateiAsync(Ref<Window> besitzer, std::string titel) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  const auto dienst = besitzer->Dateiauswahl();
  besitzer.reset();
  // Works like OrdnerAsync but asks for the ability to open files, which the service reports
  // separately from choosing folders.
  if (!dienst || !dienst->KannOeffnen())
    co_return std::nullopt;
  DateiOeffnenOptionen optionen;
  optionen.Titel = std::move(titel);
  const auto dateien = co_await dienst->OeffneAsync(optionen, {});
  if (dateien.empty() || !dateien.front())
    co_return std::nullopt;
  co_return dateien.front()->Pfad();
}

}  // namespace velmor::studio::app
