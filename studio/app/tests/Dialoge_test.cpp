// Die Dialoge der IDE über einem gezeigten Fenster des Headless-Hosts: Tasten kommen wie vom
// Desktop über das Host-Fenster des Dialogs, Antworten der Dateiauswahl aus dessen Haken.

#include "studio/app/Dialoge.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "studio/app/Start.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"

namespace velmor::studio::app {
namespace {

using namespace ui;

// Ein gezeigtes dunkles Fenster als Besitzer, der Dispatcher des Testthreads und die Wege zum
// offenen Dialog.
struct Umgebung {
  // Members are built top to bottom, so the dispatcher stands before the window is made. They go
  // in reverse, after the destructor body has closed the window and disposed the dispatcher.
  std::shared_ptr<Dispatcher> d = Dispatcher::Erzeuge();
  HeadlessHost host;
  Ref<Window> besitzer = Neu<Window>();
  // One clock for ticks and keys that only rises, so no event is older than the one before. Bereit
  // adds 8 × 16 = 128, so the first key after it goes down at 129 and up at 130.
  std::int64_t zeit = 0;

  // With zeigen false the owner never gets a host window; the file and folder test uses this for
  // an owner that has no file picker yet.
  explicit Umgebung(bool zeigen = true) {
    RegistriereBibliotheken();
    besitzer->SetTheme(Klar::Erzeuge(true));
    if (zeigen)
      besitzer->Show(&host);
  }
  ~Umgebung() {
    // The order counts: close first, then drain what closing left in the queue, and only then
    // dispose the dispatcher that runs it. An owner that was never shown is not closed.
    if (besitzer->IstGezeigt())
      besitzer->Close();
    Pumpe();
    d->Dispose();
  }
  void Pumpe() {
    // Work that runs may post more work, so it drains until a pass handles nothing. Work that kept
    // posting itself would hold the test here.
    while (d->Abarbeiten(DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  // Needs an open dialog, since back() on an empty list is undefined. The tests fetch the dialog
  // while it is open and keep that Ref for the checks after closing.
  Ref<Window> Dialog() const { return besitzer->OwnedWindows().back(); }
  std::shared_ptr<HeadlessFenster> Hostdialog() const {
    return std::dynamic_pointer_cast<HeadlessFenster>(Dialog()->Verbindung()->Fenster());
  }
  // Gezeigt, angeordnet und der gepostete Fokus gesetzt.
  void Bereit() {
    Pumpe();
    // Each tick is followed by a drain, so what one tick posts has run before the next tick
    // starts.
    for (int i = 0; i < 8; ++i) {
      Hostdialog()->Takt(zeit += 16);
      Pumpe();
    }
  }
  void Taste(Key taste) {
    // Looked up once and held: pressing the key may already close the dialog, and the release
    // still needs its host window.
    auto hf = Hostdialog();
    hf->Sende(EingabeEreignis::Taste(true, taste, ModifierKeys::None, false, ++zeit));
    hf->Sende(EingabeEreignis::Taste(false, taste, ModifierKeys::None, false, ++zeit));
    Pumpe();
  }
  template <class T>
  T Ergebnis(const base::Aufgabe<T>& a) {
    // Drains first so that a finished answer can arrive. A task still open fails the test and
    // yields T{}; for an optional that equals "no answer", so only the check on IstFertig tells
    // the two apart.
    Pumpe();
    EXPECT_TRUE(a.IstFertig());
    return a.IstFertig() ? a.Ergebnis() : T{};
  }
};

// Die Teile des Dialogs: was im Stapel liegt und die Knöpfe der letzten Reihe.
template <class T>
T* Teil(Window& dialog) {
  // Looks only at the direct children of the content, which must be a StackPanel, and takes the
  // first match. Parts nested deeper, such as the buttons in their row, are not found; Knoepfe
  // fetches those.
  auto inhalt = std::dynamic_pointer_cast<StackPanel>(dialog.Content());
  for (auto& kind : inhalt->Children())
    if (auto* t = dynamic_cast<T*>(&kind))
      return t;
  return nullptr;
}
// Liegt der Fokus des Dialogs im Element oder darunter?
bool FokusIn(Window& dialog, const Visual* element) {
  auto* eingabe = EingabeVerwaltung::Von(&dialog);
  // Climbs from the focused element through its visual parents, because the focus may sit on an
  // inner part of a list or text box. Without input management or focus the loop does not start
  // and the answer is false.
  for (const Visual* v = eingabe ? eingabe->Fokus() : nullptr; v; v = v->VisualParent().get())
    if (v == element)
      return true;
  return false;
}
std::vector<Button*> Knoepfe(Window& dialog) {
  auto inhalt = std::dynamic_pointer_cast<StackPanel>(dialog.Content());
  // The button row is the one StackPanel nested directly in the content; a second one would fail
  // the check below.
  std::vector<StackPanel*> reihen;
  for (auto& kind : inhalt->Children())
    if (auto* r = dynamic_cast<StackPanel*>(&kind))
      reihen.push_back(r);
  EXPECT_EQ(reihen.size(), 1u);
  std::vector<Button*> knoepfe;
  for (auto& kind : reihen.back()->Children())
    knoepfe.push_back(dynamic_cast<Button*>(&kind));
  return knoepfe;
}
std::vector<std::string> Texte(const std::vector<Button*>& knoepfe) {
  std::vector<std::string> t;
  for (const auto* k : knoepfe) {
    // Content that is no text becomes "", so the result keeps one entry per button and the
    // positions still match.
    const std::string* text = Zeichenkette::TextVon(k->Content().get());
    t.push_back(text ? *text : "");
  }
  return t;
}

// Every row takes the same path: open, check the look, act as tat says, then check that the dialog
// is closed, the task is answered and the owner is free again.
TEST(Dialoge, Meldung) {
  const std::vector<std::string> drei = {"Speichern", "Nicht speichern", "Abbrechen"};
  std::vector<std::string> zehn;
  for (int i = 1; i <= 10; ++i)
    zehn.push_back("K" + std::to_string(i));
  enum class Tat { Enter, Escape, Schliessfeld, LetzterKnopf };
  struct Fall {
    const char* name;
    protocol::MeldungsArt art;
    std::vector<std::string> knoepfe;
    Tat tat;
    const char* titel;
    std::vector<std::string> gezeigt;
    std::optional<std::string> ergebnis;
  };
  // Ten texts go in but only the first eight, K1 to K8, are expected as buttons.
  const std::vector<std::string> acht(zehn.begin(), zehn.begin() + 8);
  const Fall faelle[] = {
      {"Enter wählt den ersten", protocol::MeldungsArt::Warnung, drei, Tat::Enter, "Velmor.Studio – Warnung",
       drei, "Speichern"},
      {"Schliessfeld ergibt nichts", protocol::MeldungsArt::Warnung, drei, Tat::Schliessfeld,
       "Velmor.Studio – Warnung", drei, std::nullopt},
      {"Escape wählt Abbrechen", protocol::MeldungsArt::Fehler, drei, Tat::Escape, "Velmor.Studio – Fehler",
       drei, "Abbrechen"},
      {"ohne Abbrechen schliesst Escape nicht", protocol::MeldungsArt::Info, zehn, Tat::Escape,
       "Velmor.Studio", acht, std::nullopt},
      {"zehn Texte, acht Knöpfe", protocol::MeldungsArt::Info, zehn, Tat::LetzterKnopf, "Velmor.Studio", acht,
       "K8"},
      {"ohne Knöpfe ergibt OK nichts",
       protocol::MeldungsArt::Info,
       {},
       Tat::Enter,
       "Velmor.Studio",
       {"OK"},
       std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    auto a = Dialoge::MeldungAsync(u.besitzer, f.art, "Ein langer Text", f.knoepfe);
    u.Bereit();
    auto dialog = u.Dialog();
    EXPECT_TRUE(dialog->IstOffenerDialog());
    // The owner was shown first, so front() is its host window. It takes no input while the dialog
    // is open; the last check of the loop expects it to be released.
    EXPECT_TRUE(u.host.Fenster().front()->EingabeGesperrt);
    EXPECT_EQ(dialog->Title(), f.titel);
    EXPECT_EQ(dialog->Width(), 460);
    EXPECT_EQ(dialog->Height(), 200);
    EXPECT_EQ(dialog->Theme(), u.besitzer->Theme());
    EXPECT_EQ(Teil<TextBlock>(*dialog)->TextWrapping(), TextWrapping::Wrap);
    const auto knoepfe = Knoepfe(*dialog);
    EXPECT_EQ(Texte(knoepfe), f.gezeigt);
    // The first button is the default whatever its text, while the cancel button is known by the
    // exact text "Abbrechen". With drei that is index 0 and index 2; with K1 to K8 no button
    // cancels.
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
      EXPECT_EQ(knoepfe[i]->IsDefault(), i == 0);
      EXPECT_EQ(knoepfe[i]->IsCancel(), f.gezeigt[i] == "Abbrechen");
      EXPECT_EQ(knoepfe[i]->GetValue(FrameworkElement::MinWidthProperty), 90);
    }
    switch (f.tat) {
      case Tat::Enter:
        u.Taste(Key::Enter);
        break;
      case Tat::Escape:
        u.Taste(Key::Escape);
        // A row without a result has no cancel button, so Escape must leave the task open. The
        // dialog is then closed through its frame, so that the shared checks after the switch hold
        // here too.
        if (!f.ergebnis) {
          EXPECT_FALSE(a.IstFertig());
          EXPECT_TRUE(u.Hostdialog()->FrageSchliessen());
        }
        break;
      case Tat::Schliessfeld:
        EXPECT_TRUE(u.Hostdialog()->FrageSchliessen());
        break;
      case Tat::LetzterKnopf:
        // Space presses the focused button, so K8 as the answer shows that the eighth button
        // counted and not the default first one. Without the focus the key would prove nothing,
        // hence the ASSERT.
        ASSERT_TRUE(knoepfe.back()->Focus());
        u.Taste(Key::Space);
        break;
    }
    EXPECT_TRUE(dialog->IstGeschlossen());
    EXPECT_EQ(u.Ergebnis(a), f.ergebnis);
    EXPECT_FALSE(u.host.Fenster().front()->EingabeGesperrt);
  }
}

TEST(Dialoge, Eingabe) {
  struct Fall {
    const char* name;
    std::optional<std::string> neu;  // so steht es vor der Taste im Feld
    Key taste;
    // nullopt means cancelled, while "" is a real answer; the second row keeps the two apart.
    std::optional<std::string> ergebnis;
  };
  const Fall faelle[] = {
      {"Enter übernimmt die Vorgabe", std::nullopt, Key::Enter, "alt"},
      {"ein geleertes Feld ist eine Antwort", "", Key::Enter, ""},
      {"Escape bricht ab", "neu", Key::Escape, std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    auto a = Dialoge::EingabeAsync(u.besitzer, "Wie heisst es?", "alt");
    u.Bereit();
    auto dialog = u.Dialog();
    EXPECT_EQ(dialog->Title(), "Velmor.Studio");
    EXPECT_EQ(Texte(Knoepfe(*dialog)), (std::vector<std::string>{"OK", "Abbrechen"}));
    EXPECT_TRUE(Knoepfe(*dialog)[1]->IsCancel());
    auto feld = Teil<TextBox>(*dialog);
    // Der gepostete Fokus liegt im Feld, sobald der Dialog gezeigt ist.
    EXPECT_TRUE(FokusIn(*dialog, feld));
    EXPECT_EQ(feld->Text(), "alt");
    // Asks whether a text is given, not whether it is empty: nullopt leaves the default "alt" in
    // the field, "" clears it.
    if (f.neu)
      feld->SetText(*f.neu);
    u.Taste(f.taste);
    EXPECT_TRUE(dialog->IstGeschlossen());
    EXPECT_EQ(u.Ergebnis(a), f.ergebnis);
  }

  // Enter im Feld ist behandelt, bevor das Fenster seinen Standardknopf drückt.
  Umgebung u;
  auto a = Dialoge::EingabeAsync(u.besitzer, "?", "x");
  u.Bereit();
  int klicks = 0;
  Knoepfe(*u.Dialog())[0]->AddHandler(
      ButtonBase::ClickEvent,
      RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++klicks; }));
  u.Taste(Key::Enter);
  // No click, yet the answer is "x": the field itself handled Enter, and the key did not also
  // press OK.
  EXPECT_EQ(klicks, 0);
  EXPECT_EQ(u.Ergebnis(a), "x");
}

TEST(Dialoge, Auswahl) {
  struct Fall {
    const char* name;
    std::vector<std::string> zeilen;
    std::vector<Key> tasten;
    // A zero-based index into zeilen; nullopt when cancelled or when there is no row to choose.
    std::optional<std::int32_t> ergebnis;
  };
  // The first row is selected from the start, so Enter alone gives 0, and Down moves to 1 before
  // Enter. After Escape the moved selection no longer matters.
  const Fall faelle[] = {
      {"Enter wählt die erste", {"a", "b", "c"}, {Key::Enter}, 0},
      {"Pfeil, dann Enter", {"a", "b", "c"}, {Key::Down, Key::Enter}, 1},
      {"Escape bricht ab", {"a", "b"}, {Key::Down, Key::Escape}, std::nullopt},
      {"ohne Zeilen nichts", {}, {Key::Enter}, std::nullopt},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Umgebung u;
    auto a = Dialoge::AuswahlAsync(u.besitzer, "Gehe zu Symbol", f.zeilen);
    u.Bereit();
    auto dialog = u.Dialog();
    EXPECT_EQ(dialog->Title(), "Gehe zu Symbol");
    EXPECT_EQ(dialog->Width(), 620);
    EXPECT_EQ(dialog->Height(), 360);
    auto liste = Teil<ListBox>(*dialog);
    EXPECT_EQ(liste->Height(), 220);
    // An empty list need not hold the focus, so that case is let through.
    EXPECT_TRUE(FokusIn(*dialog, liste) || f.zeilen.empty());
    EXPECT_EQ(Texte(Knoepfe(*dialog)), (std::vector<std::string>{"Gehe zu", "Abbrechen"}));
    // Taste drains after each key, so Down has taken effect before Enter comes. Taste also looks
    // up the open dialog anew each time, so the key that closes it must be the last in the row.
    for (Key t : f.tasten)
      u.Taste(t);
    EXPECT_TRUE(dialog->IstGeschlossen());
    EXPECT_EQ(u.Ergebnis(a), f.ergebnis);
  }
}

// Ein Ordner des Desktops mit festem Pfad.
struct Festordner final : Ordner {
  std::string pfad;
  explicit Festordner(std::string p) : pfad(std::move(p)) {}
  const std::string& Pfad() const noexcept override { return pfad; }
  std::string Name() const override { return pfad; }
};

// Eine Dateiauswahl, die weder öffnen noch Ordner wählen kann.
struct Unfaehig final : IDateiauswahl {
  // Counts the requests of both methods. Their empty answers would lead to nullopt as well, so
  // only this counter shows whether the picker was asked at all.
  int anfragen = 0;
  bool KannOeffnen() const override { return false; }
  bool KannOrdnerWaehlen() const override { return false; }
  base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen&,
                                                                 std::stop_token) override {
    ++anfragen;
    return base::Aufgabe<std::vector<std::shared_ptr<Datei>>>::Fertig({});
  }
  base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(const OrdnerOptionen&,
                                                                        std::stop_token) override {
    ++anfragen;
    return base::Aufgabe<std::vector<std::shared_ptr<Ordner>>>::Fertig({});
  }
};

TEST(Dialoge, OrdnerUndDatei) {
  {
    // Vor dem Zeigen hat der Besitzer keine Dateiauswahl: nichts, ohne ein Fenster.
    Umgebung u(false);
    EXPECT_EQ(u.Ergebnis(Dialoge::OrdnerAsync(u.besitzer, "Ordner öffnen")), std::nullopt);
    EXPECT_EQ(u.Ergebnis(Dialoge::DateiAsync(u.besitzer, "Datei öffnen")), std::nullopt);
    EXPECT_TRUE(u.host.Fenster().empty());
  }
  {
    Umgebung u;
    auto hf = u.host.Fenster().front();
    // Die Antworten des Hosts: die erste zählt; ohne Antwort nichts.
    EXPECT_EQ(u.Ergebnis(Dialoge::OrdnerAsync(u.besitzer, "Ordner öffnen")), std::nullopt);
    hf->Ordnerantwort = [](const OrdnerOptionen&) {
      return std::vector<std::shared_ptr<Ordner>>{std::make_shared<Festordner>("/a"),
                                                  std::make_shared<Festordner>("/b")};
    };
    hf->Dateiantwort = [](const DateiOeffnenOptionen&) {
      return std::vector<std::shared_ptr<Datei>>{std::make_shared<Pfaddatei>("/x/y.c")};
    };
    EXPECT_EQ(u.Ergebnis(Dialoge::OrdnerAsync(u.besitzer, "Ordner öffnen")), "/a");
    EXPECT_EQ(u.Ergebnis(Dialoge::DateiAsync(u.besitzer, "Datei öffnen")), "/x/y.c");
    OrdnerOptionen ordner;
    ordner.Titel = "Ordner öffnen";
    DateiOeffnenOptionen datei;
    datei.Titel = "Datei öffnen";
    // The unanswered folder request counts too: index 0 is that one, 1 the answered folder
    // request, 2 the file request. The ASSERT keeps the indexing below within bounds.
    ASSERT_EQ(hf->Dateianfragen.size(), 3u);
    // std::get throws if the request is of the other kind. Comparing with options where just Titel
    // is set shows that the dialog changes nothing else from the defaults.
    EXPECT_EQ(std::get<OrdnerOptionen>(hf->Dateianfragen[1]), ordner);
    EXPECT_EQ(std::get<DateiOeffnenOptionen>(hf->Dateianfragen[2]), datei);

    // Eine Auswahl, die es nicht kann, wird nicht gefragt.
    auto unfaehig = std::make_shared<Unfaehig>();
    // Replaces the picker on the owner's input management. The answers set on the host window
    // above are still there, so a nullopt now shows that they were not used.
    EingabeVerwaltung::Von(u.besitzer.get())->Dateiauswahl = unfaehig;
    EXPECT_EQ(u.Ergebnis(Dialoge::OrdnerAsync(u.besitzer, "Ordner öffnen")), std::nullopt);
    EXPECT_EQ(u.Ergebnis(Dialoge::DateiAsync(u.besitzer, "Datei öffnen")), std::nullopt);
    EXPECT_EQ(unfaehig->anfragen, 0);
    // A shown owner whose picker is taken away gives the same result as one that was never shown:
    // nullopt.
    EingabeVerwaltung::Von(u.besitzer.get())->Dateiauswahl = nullptr;
    EXPECT_EQ(u.Ergebnis(Dialoge::OrdnerAsync(u.besitzer, "Ordner öffnen")), std::nullopt);
  }
}

}  // namespace
}  // namespace velmor::studio::app
