// Das Kombinationsfeld im Testfenster, Zeiger, Tasten und Text über die Eingabeverwaltung mit
// eigenen Zeitstempeln: Tasten offen und zu als Tafel, Tippen als Tafel (Pause, Rückwärtsuhr, 65.
// Zeichen, Zeichen jenseits von U+FFFF), Drücke auf Feld, Eintrag und daneben, Text und Auswahl im
// Schritt samt Ergänzung im Feld, Wächter nach werfenden Handlern, Umschalten von IsEditable, neue
// Vorlagen, die angezeigte Auswahl, Container, Ereignisse von mehreren Threads und Goldbilder.

#include "ui/controls/items/ComboBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "graphics/Brush.h"
#include "ui/controls/items/ComboBoxItem.h"
#include "ui/controls/items/VirtualizingStackPanel.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

// Tests a ComboBox in a test window with input events whose time stamps the tests choose.
// Kombibaum builds the tree, sends keys, characters and presses through the input manager, and
// after each of them lays out and empties the dispatcher queue, so a test reads a settled state.
// Selection, text, highlight and the open state are then compared, often from tables with a fresh
// Kombibaum per case. Whoever calls setters on the control directly has to call Ordne before
// looking at rows or popup.
PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Ein Kombinationsfeld im Fenster, darunter ein zweites Feld; Tasten, Text und Drücke mit einer
// eigenen Zeit in Millisekunden.
struct Kombibaum {
  base::Testuhr zeit;
  // Refers to zeit and is handed to the dispatcher by address. The order of declaration therefore
  // matters: zeit is built first, and d, declared after both, is destroyed before them.
  LenkbareUhr uhr{zeit};
  std::shared_ptr<Dispatcher> d;
  Ref<StackPanel> inhalt = Neu<StackPanel>();
  Ref<ComboBox> K = Neu<ComboBox>();
  Ref<TextBox> anderes = Neu<TextBox>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;
  // Time stamp in milliseconds sent along with input. Zeichen alone moves it on; keys and presses
  // reuse the present value.
  std::int64_t jetzt = 1'000'000;
  bool behandelt = false;
  std::string log;  // o geöffnet, c geschlossen
  std::vector<base::Abonnement> abos;

  explicit Kombibaum(const std::vector<std::string>& woerter = {"Bar", "Baz", "Boo"}) {
    DispatcherOptionen optionen;
    optionen.uhr = &uhr;
    d = Dispatcher::Erzeuge(optionen);
    Textanzeige::TrageEin();
    for (const auto& w : woerter)
      K->Items().Add(Neu<Zeichenkette>(w));
    K->SetBackground(Voll(255, 255, 255));
    K->SetWidth(200);
    K->SetHeight(30);
    K->SetHorizontalAlignment(HorizontalAlignment::Left);
    anderes->SetWidth(200);
    anderes->SetHeight(30);
    inhalt->FuegeHinzu(K);
    inhalt->FuegeHinzu(anderes);
    W = Fensterwurzel::Erzeuge(inhalt);
    F = std::make_unique<Testfenster>(W, 400, 400);
    F->Eingabe();
    const auto merke = [this](VelmorObject&, RoutedEventArgs& e) { behandelt = e.Handled; };
    // The last argument asks for events that are already handled as well. Without it a key the
    // ComboBox has consumed would not reach this parent, and behandelt would stay false exactly
    // when it should turn true.
    inhalt->AddHandler(UIElement::KeyDownEvent, RoutedEventHandler<KeyEventArgs>(merke), true);
    inhalt->AddHandler(UIElement::TextInputEvent, RoutedEventHandler<TextInputEventArgs>(merke), true);
    abos.push_back(K->DropDownOpened().Abonniere([this](ComboBox&, const EventArgs&) { log += "o"; }));
    abos.push_back(K->DropDownClosed().Abonniere([this](ComboBox&, const EventArgs&) { log += "c"; }));
    Ordne();
  }
  // Takes the fixture apart from the outside in: first the subscriptions that write to log, then
  // window, root and controls, and last the dispatcher, which has to be there as long as the tree
  // can still queue work.
  ~Kombibaum() {
    abos.clear();
    F.reset();
    W.reset();
    K.reset();
    inhalt.reset();
    d->Dispose();
  }
  // Layout may queue work and that work may ask for layout again, hence three rounds. The inner
  // loop runs until the queue is empty, so a job that keeps queueing itself would hang the test.
  void Ordne() {
    for (int i = 0; i < 3; ++i) {
      LayoutManager::Aktualisiere(W.get(), 400, 400);
      while (d->Anzahl() > 0)
        d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    }
  }
  // Once the field is editable, focus given to the ComboBox ends up in its text field; compare
  // with Fokusiert, not with K.
  void Fokus() {
    F->Eingabe().Fokussiere(K.get());
    Ordne();
  }
  UIElement* Fokusiert() { return F->Eingabe().Fokus(); }
  // The result is taken between press and release, so it speaks for the press alone. The flag is
  // cleared first; otherwise an event that doesn't arrive would show the answer of the previous
  // one.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    behandelt = false;
    F->Sende(EingabeEreignis::Taste(true, k, m, false, jetzt));
    const bool r = behandelt;
    F->Sende(EingabeEreignis::Taste(false, k, m, false, jetzt));
    Ordne();
    return r;
  }
  // Ein Zeichen nach dt Millisekunden; true, wenn es behandelt wurde.
  bool Zeichen(char32_t cp, std::int64_t dt = 10) {
    // dt is added to the running time and may be zero or negative, which is how a clock running
    // backwards is played.
    jetzt += dt;
    behandelt = false;
    F->Sende(EingabeEreignis::Text(static_cast<std::int32_t>(cp), ModifierKeys::None, jetzt));
    Ordne();
    return behandelt;
  }
  // LiesCodepunkt moves pos on past the code point it reads, so the loop needs no step of its own
  // and a multi-byte character is sent as one. The characters follow at the default distance of 10
  // ms.
  void Tippe(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
      Zeichen(base::LiesCodepunkt(text, pos));
  }
  // Sends press and release at a point given in the coordinates of the target. The window decides
  // who gets them, so an open list can catch a press meant for the field.
  void Druecke(const UIElement& ziel, double x = 5, double y = 5) {
    const auto p = ziel.LokalZuWurzel().Transform(x, y);
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                     ZeigerTasten::Links, ModifierKeys::None, jetzt, p.X, p.Y, 0.5f));
    F->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                     ZeigerTasten::Links, ModifierKeys::None, jetzt, p.X, p.Y, 0.5f));
    Ordne();
  }
  // Null for an index that has no container at the moment, for instance outside the visible part
  // of a long list.
  Ref<UIElement> Zeile(std::int32_t i) { return K->Generator().ContainerFromIndex(i); }
  std::string Feld() { return K->Textfeld() ? K->Textfeld()->Text() : "<kein Feld>"; }
};

// A missing container counts as not highlighted, so a test that expects false also passes without
// a row.
bool Hervor(const Ref<UIElement>& c) {
  return c && static_cast<ComboBoxItem&>(*c).IsHighlighted();
}

// ---- Eigenschaften, Vorlage, Ereignisse ---------------------------------------------------------

TEST(ComboBox, EigenschaftenUndAutomation) {
  auto k = Neu<ComboBox>();
  EXPECT_FALSE(k->IsDropDownOpen());
  EXPECT_EQ(k->MaxDropDownHeight(), 300.0);
  EXPECT_TRUE(k->IsTextSearchEnabled());
  EXPECT_FALSE(k->IsTextSearchCaseSensitive());
  EXPECT_EQ(k->Text(), "");
  EXPECT_EQ(k->SelectedIndex(), -1);
  EXPECT_EQ(k->SelectionBoxItem(), nullptr);
  // Negative, minus infinite and NaN heights throw and leave the old 300 in place, whereas zero
  // and plus infinity are accepted.
  for (const double w : {-1.0, -HUGE_VAL, std::nan("")})
    EXPECT_THROW(k->SetMaxDropDownHeight(w), base::ArgumentFehler) << w;
  EXPECT_EQ(k->MaxDropDownHeight(), 300.0);
  for (const double w : {0.0, 12.5, HUGE_VAL}) {
    k->SetMaxDropDownHeight(w);
    EXPECT_EQ(k->MaxDropDownHeight(), w);
  }
  // Das Panel der Elemente steht unter jedem Stil.
  EXPECT_FALSE(k->HasLocalValue(ItemsControl::ItemsPanelProperty));
  EXPECT_TRUE(k->ItemsPanel());
  EXPECT_EQ(k->AutomationDaten().Rolle(), AutomationRolle::Kombinationsfeld);
  EXPECT_EQ(k->AutomationDaten().Aktionen(),
            AutomationAktionen::AufZuklappen | AutomationAktionen::Auswaehlen);
  k->SetIsDropDownOpen(true);
  EXPECT_TRUE(Hat(k->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));
  k->SetIsEditable(true);
  EXPECT_TRUE(Hat(k->AutomationDaten().Zustand(), AutomationZustand::Editierbar));
  EXPECT_FALSE(k->GetValue(UIElement::IsTabStopProperty));
  k->SetIsEditable(false);
  k->SetIsDropDownOpen(false);
  EXPECT_FALSE(
      Hat(k->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt | AutomationZustand::Editierbar));
  EXPECT_TRUE(k->GetValue(UIElement::IsTabStopProperty));
  // The tab stop is true again without a local value being left behind, so a style can still set
  // the property.
  EXPECT_FALSE(k->HasLocalValue(UIElement::IsTabStopProperty));
  // IsReadOnly und PlaceholderText gehen an das Feld, wann immer es eins gibt.
  k->SetIsReadOnly(true);
  k->SetPlaceholderText("Wählen …");
  // The values were set while no field existed; making the field has to bring them along. The two
  // setters after that change the existing field directly.
  k->SetIsEditable(true);
  ASSERT_TRUE(k->Textfeld());
  EXPECT_TRUE(k->Textfeld()->IsReadOnly());
  EXPECT_EQ(k->Textfeld()->PlaceholderText(), "Wählen …");
  k->SetIsReadOnly(false);
  k->SetPlaceholderText("");
  EXPECT_FALSE(k->Textfeld()->IsReadOnly());
  EXPECT_EQ(k->Textfeld()->PlaceholderText(), "");
  EXPECT_EQ(k->Textfeld()->Besitzer(), k);
  EXPECT_EQ(k->Textfeld()->Template(), TextBoxBase::FeldVorlage());
  // The field has no background of its own, so the one of the ComboBox shows through.
  EXPECT_EQ(k->Textfeld()->Background(), nullptr);
  k->SetIsEditable(false);
  EXPECT_THROW(ComboBox::Box(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(ComboBox::Klappe(nullptr), base::ArgumentNullFehler);
}

TEST(ComboBox, PeerAusDemHaken) {
  std::int32_t gebaut = 0;
  ComboBox::PeerHaken() = [&](ComboBox& c) {
    ++gebaut;
    UIElementAutomationPeer::KlassenTyp().StelleInitialisiert();
    return Ref<AutomationPeer>(std::make_shared<UIElementAutomationPeer>(&c));
  };
  auto k = Neu<ComboBox>();
  EXPECT_NE(UIElementAutomationPeer::CreatePeerForElement(k.get()), nullptr);
  EXPECT_EQ(gebaut, 1);
  // The hook is static and captures gebaut by reference. Left in place, it would reach into later
  // tests and refer to a variable that is gone.
  ComboBox::PeerHaken() = nullptr;
  // Ohne Haken der Peer des Selector (ohne dessen Haken der des Elements).
  auto ohne = Neu<ComboBox>();
  EXPECT_NE(UIElementAutomationPeer::CreatePeerForElement(ohne.get()), nullptr);
}

TEST(ComboBox, VorlageTeileUndAufklappen) {
  Kombibaum t;
  ASSERT_TRUE(t.K->Popupteil());
  ASSERT_TRUE(t.K->Listenteil());
  ASSERT_TRUE(t.K->Editierhost());
  EXPECT_FALSE(t.K->Popupteil()->StaysOpen());
  EXPECT_EQ(t.K->Popupteil()->Child(), t.K->Listenteil());
  ASSERT_TRUE(t.K->Host());
  EXPECT_EQ(&t.K->Host()->TypVon(), &VirtualizingStackPanel::KlassenTyp());
  t.K->SetSelectedIndex(1);
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  EXPECT_TRUE(t.K->Popupteil()->IsOpen());
  EXPECT_EQ(t.log, "o");
  // Opening puts the highlight on the selected entry, here 1.
  EXPECT_EQ(t.K->Hervorgehoben(), 1);
  // The list is at least as wide as the field, whose width the fixture sets to 200.
  EXPECT_EQ(t.K->Listenteil()->GetValue(FrameworkElement::MinWidthProperty), 200);
  // Das Popup liegt unter dem Feld.
  const auto feld = t.K->LokalZuWurzel().Transform(0, 30);
  const auto liste = t.K->Listenteil()->LokalZuWurzel().Transform(0, 0);
  EXPECT_NEAR(liste.X, feld.X, 0.5);
  EXPECT_NEAR(liste.Y, feld.Y, 0.5);
  EXPECT_TRUE(Hervor(t.Zeile(1)));
  EXPECT_FALSE(Hervor(t.Zeile(0)));
  // Schliesst das Popup von sich aus, folgt das Feld; die Hervorhebung fällt.
  t.K->Popupteil()->SetIsOpen(false);
  EXPECT_FALSE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.K->Hervorgehoben(), -1);
  EXPECT_FALSE(Hervor(t.Zeile(1)));
  EXPECT_EQ(t.log, "oc");
}

TEST(ComboBox, TeileSindFreiwillig) {
  Kombibaum t;
  // Nur die Anzeige, ohne Popup und Host: der Zustand wechselt trotzdem, das Feld gibt es ungesehen.
  t.K->SetTemplate(ControlTemplate::Fuer<ComboBox>(
      [](ComboBox&, VorlagenKontext& k) -> Ref<FrameworkElement> { return ItemsControl::ElementPanel(&k); }));
  t.Ordne();
  EXPECT_FALSE(t.K->Popupteil());
  EXPECT_FALSE(t.K->Editierhost());
  t.Fokus();
  // Without a popup there is nothing to show, but state, events and highlight work on: F4 opens,
  // Down goes from no highlight to 0, and Enter selects it and closes.
  EXPECT_TRUE(t.Taste(Key::F4));
  EXPECT_TRUE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.log, "o");
  EXPECT_TRUE(t.Taste(Key::Down));
  EXPECT_EQ(t.K->Hervorgehoben(), 0);
  EXPECT_TRUE(t.Taste(Key::Enter));
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  EXPECT_EQ(t.log, "oc");
  t.K->SetIsEditable(true);
  ASSERT_TRUE(t.K->Textfeld());
  // With no host to put it in, the text field exists without a parent in the tree. It still takes
  // part in the exchange: the selected "Bar" shows up in it, and SetText("Boo") reaches field and
  // index 2.
  EXPECT_FALSE(t.K->Textfeld()->VisualParent());
  EXPECT_EQ(t.Feld(), "Bar");
  t.K->SetText("Boo");
  EXPECT_EQ(t.Feld(), "Boo");
  EXPECT_EQ(t.K->SelectedIndex(), 2);
}

TEST(ComboBox, FehlerDerEreignishandler) {
  // With true the sink accepts the error and the setter returns normally; with false the exception
  // leaves the setter. In both cases the property already stands at true and the error is reported
  // exactly once.
  for (const bool genommen : {true, false}) {
    Fehlersenke senke(genommen);
    auto k = Neu<ComboBox>();
    auto abo = k->DropDownOpened().Abonniere(
        [](ComboBox&, const EventArgs&) { throw std::runtime_error("Handler scheitert"); });
    if (genommen) {
      k->SetIsDropDownOpen(true);
    } else {
      EXPECT_THROW(k->SetIsDropDownOpen(true), std::runtime_error);
    }
    EXPECT_TRUE(k->IsDropDownOpen()) << genommen;
    EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Handler scheitert"})) << genommen;
  }
}

TEST(ComboBox, HandlerVonMehrerenThreads) {
  auto k = Neu<ComboBox>();
  std::atomic<int> gerufen{0}, fertig{0};
  std::atomic<bool> los{false};
  constexpr int kThreads = 4, kBleiben = 25, kRunden = 400;
  // Sized before the threads start, so a thread touches just its own inner list and no lock is
  // needed.
  std::vector<std::vector<base::Abonnement>> behalten(kThreads);
  std::vector<std::thread> faeden;
  for (int n = 0; n < kThreads; ++n)
    faeden.emplace_back([&, n] {
      while (!los)
        std::this_thread::yield();
      for (int i = 0; i < kRunden; ++i) {
        // Odd rounds subscribe to opening, even ones to closing. Of the first 50 rounds the
        // subscriptions are kept, 25 per event and thread; the other 350 end with their round,
        // when kurz is destroyed.
        auto& ereignis = i % 2 ? k->DropDownOpened() : k->DropDownClosed();
        base::Abonnement kurz = ereignis.Abonniere([&](ComboBox&, const EventArgs&) { ++gerufen; });
        if (i < 2 * kBleiben)
          behalten[static_cast<std::size_t>(n)].push_back(std::move(kurz));
      }
      ++fertig;
    });
  los = true;
  // Auslösen, während die Threads abonnieren und abbestellen.
  for (int wechsel = 0; fertig < kThreads || wechsel < 10; ++wechsel)
    k->SetIsDropDownOpen(!k->IsDropDownOpen());
  for (auto& f : faeden)
    f.join();
  // Starts the count from the closed state, so that the following true is a real change and fires
  // the event.
  if (k->IsDropDownOpen())
    k->SetIsDropDownOpen(false);
  // Keins der behaltenen Abonnements ging verloren, keins der kurzen blieb.
  gerufen = 0;
  k->SetIsDropDownOpen(true);
  // Four threads with 25 kept subscriptions make 100 calls. A higher count would mean that short
  // subscriptions survived, a lower one that kept ones were lost.
  EXPECT_EQ(gerufen, kThreads * kBleiben);
  gerufen = 0;
  k->SetIsDropDownOpen(false);
  EXPECT_EQ(gerufen, kThreads * kBleiben);
}

// ---- Tasten -------------------------------------------------------------------------------------

TEST(ComboBox, TastenOffenUndZu) {
  // Can't be -1, because that is a real value here and means that no entry is highlighted.
  constexpr int kNicht = -2;
  struct Fall {
    const char* name;
    bool offen;
    int start;  // SelectedIndex vorher
    int hebe;   // Hervorhebung vorher (kNicht: die des Öffnens)
    Key taste;
    ModifierKeys mod;
    bool behandelt;
    int gewaehlt;
    bool offenDanach;
    int hervor;
  };
  const auto A = ModifierKeys::Alt;
  const auto N = ModifierKeys::None;
  // Closed, arrow keys and Home or End change the selection directly; open, they move the
  // highlight and the selection waits for Enter. F4 ignores the modifiers, while Alt turns the
  // arrows into a switch for the list. Example: start 0, highlight 2, Enter gives selection 2 and
  // a closed list, but Escape leaves 0. Tab closes and still reports unhandled, so that moving the
  // focus can go on.
  const Fall faelle[] = {
      {"F4 öffnet", false, 0, kNicht, Key::F4, N, true, 0, true, 0},
      {"F4 mit Strg+Shift", false, -1, kNicht, Key::F4, ModifierKeys::Control | ModifierKeys::Shift, true, -1,
       true, -1},
      {"Alt+Unten öffnet", false, 1, kNicht, Key::Down, A, true, 1, true, 1},
      {"Alt+Oben öffnet", false, 1, kNicht, Key::Up, A, true, 1, true, 1},
      {"Pos1", false, 2, kNicht, Key::Home, N, true, 0, false, -1},
      {"Ende", false, 0, kNicht, Key::End, N, true, 2, false, -1},
      {"Oben ohne Auswahl", false, -1, kNicht, Key::Up, N, true, 0, false, -1},
      {"Unten ohne Auswahl", false, -1, kNicht, Key::Down, N, true, 0, false, -1},
      {"Unten am Ende", false, 2, kNicht, Key::Down, N, true, 2, false, -1},
      {"Oben", false, 2, kNicht, Key::Up, N, true, 1, false, -1},
      {"Enter zu", false, 1, kNicht, Key::Enter, N, false, 1, false, -1},
      {"Escape zu", false, 1, kNicht, Key::Escape, N, false, 1, false, -1},
      {"Bild ab zu", false, 0, kNicht, Key::PageDown, N, false, 0, false, -1},
      {"F4 schliesst", true, 0, kNicht, Key::F4, ModifierKeys::Shift, true, 0, false, -1},
      {"Alt+Oben schliesst", true, 0, kNicht, Key::Up, A, true, 0, false, -1},
      {"Unten bewegt nur die Hervorhebung", true, 0, kNicht, Key::Down, N, true, 0, true, 1},
      {"Pos1 offen", true, 2, kNicht, Key::Home, N, true, 2, true, 0},
      {"Enter übernimmt die Hervorhebung", true, 0, 2, Key::Enter, N, true, 2, false, -1},
      {"Enter ohne Hervorhebung", true, -1, kNicht, Key::Enter, N, true, -1, false, -1},
      {"Escape wählt nicht", true, 0, 2, Key::Escape, N, true, 0, false, -1},
      {"Tab schliesst unbehandelt", true, 0, 2, Key::Tab, N, false, 0, false, -1},
      {"Bild ab offen", true, 0, 1, Key::PageUp, N, false, 0, true, 1},
  };
  // A new tree per case keeps selection, focus and open state of one row of the table from leaking
  // into the next.
  for (const Fall& f : faelle) {
    Kombibaum t;
    t.K->SetSelectedIndex(f.start);
    t.Fokus();
    if (f.offen) {
      t.K->SetIsDropDownOpen(true);
      t.Ordne();
    }
    // Has to come after opening, since opening places the highlight on the selection itself.
    if (f.hebe != kNicht)
      t.K->Hebe(f.hebe);
    EXPECT_EQ(t.Taste(f.taste, f.mod), f.behandelt) << f.name;
    EXPECT_EQ(t.K->SelectedIndex(), f.gewaehlt) << f.name;
    EXPECT_EQ(t.K->IsDropDownOpen(), f.offenDanach) << f.name;
    EXPECT_EQ(t.K->Hervorgehoben(), f.hervor) << f.name;
    // Rows are compared just for a list that is still open; exactly the one at hervor may carry
    // the highlight.
    if (f.offenDanach) {
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Hervor(t.Zeile(i)), i == f.hervor) << f.name << " " << i;
    }
  }
  // Verschwinden Elemente unter der Hervorhebung, bleibt Oben in der Liste.
  {
    Kombibaum weniger;
    weniger.Fokus();
    weniger.K->SetIsDropDownOpen(true);
    weniger.K->Hebe(2);
    // Two of three entries go, and no Ordne runs before the key. Up therefore has to cope with a
    // highlight that stood on an index beyond the new end, and arrives at 0.
    weniger.K->Items().RemoveAt(2);
    weniger.K->Items().RemoveAt(1);
    EXPECT_TRUE(weniger.Taste(Key::Up));
    EXPECT_EQ(weniger.K->Hervorgehoben(), 0);
  }
  // Ohne Elemente bleibt jede Bewegungstaste unbehandelt.
  Kombibaum leer(std::vector<std::string>{});
  leer.Fokus();
  for (const Key k : {Key::Home, Key::End, Key::Up, Key::Down})
    EXPECT_FALSE(leer.Taste(k));
}

// ---- Tippen -------------------------------------------------------------------------------------

TEST(ComboBox, TippenSpringt) {
  struct Schritt {
    char32_t zeichen;
    std::int64_t dt;  // Millisekunden seit dem vorigen Zeichen
    int erwartet;     // SelectedIndex, offen die Hervorhebung
    bool behandelt = true;
  };
  struct Fall {
    const char* name;
    std::vector<std::string> elemente;
    int start;
    bool offen;
    std::vector<Schritt> schritte;
  };
  const std::vector<std::string> bbb = {"Bar", "Baz", "Boo", "Oslo"};
  // Repeating one letter goes round the matches, while different letters build a longer prefix.
  // From Baz, b goes on to Boo (2), "ba" no longer fits there and wraps round to Bar (0), and
  // "baz" moves to 1. A pause of up to 1000 ms continues the prefix: o after b means "bo" and
  // gives Boo; at 1001 ms it is a new "o" and gives Oslo. A hex escape takes in as many hex digits
  // as follow, so the e in the last case stands in a literal of its own.
  const std::vector<Fall> faelle = {
      {"b b b geht reihum", bbb, -1, false, {{'b', 10, 0}, {'b', 100, 1}, {'b', 100, 2}, {'b', 100, 0}}},
      {"b a r bleibt bei Bar", bbb, 1, false, {{'b', 10, 2}, {'a', 10, 0}, {'r', 10, 0}}},
      {"b a z", bbb, 1, false, {{'b', 10, 2}, {'a', 10, 0}, {'z', 10, 1}}},
      {"1000 ms setzt fort", bbb, -1, false, {{'b', 10, 0}, {'o', 1000, 2}}},
      {"1001 ms beginnt neu", bbb, -1, false, {{'b', 10, 0}, {'o', 1001, 3}}},
      {"Uhr rückwärts beginnt neu", bbb, -1, false, {{'b', 10, 0}, {'o', -5, 3}}},
      {"ohne Treffer bleibt alles",
       bbb,
       1,
       false,
       {{'q', 10, 1, false}, {'b', 2000, 2}, {'x', 10, 2, false}}},
      {"Steuerzeichen zählen nicht", bbb, 0, false, {{'\t', 10, 0, false}, {'o', 10, 3}}},
      {"offen nur die Hervorhebung", bbb, 0, true, {{'b', 10, 1}, {'o', 10, 2}}},
      {"Deseret ohne Schreibung",
       {"Bar", "\xF0\x90\x90\xA8x", "\xF0\x90\x90\xA8y"},
       -1,
       false,
       {{U'\U00010400', 10, 1}, {U'\U00010400', 10, 2}, {U'\U00010400', 10, 1}}},
      {"Umlaut und ẞ",
       {"Bar",
        "\xC3\x9F"
        "e",
        "\xC3\xA4rger"},
       -1,
       false,
       {{U'\u1E9E', 10, 1}, {U'\u00C4', 2000, 2}}},
  };
  for (const Fall& f : faelle) {
    Kombibaum t(f.elemente);
    t.K->SetSelectedIndex(f.start);
    t.Fokus();
    if (f.offen) {
      t.K->SetIsDropDownOpen(true);
      t.Ordne();
    }
    int n = 0;
    for (const Schritt& s : f.schritte) {
      // Steps share one prefix and one running time, so a wrong step usually upsets the ones after
      // it; the step number in the message points to the first.
      EXPECT_EQ(t.Zeichen(s.zeichen, s.dt), s.behandelt) << f.name << " Schritt " << n;
      EXPECT_EQ(f.offen ? t.K->Hervorgehoben() : t.K->SelectedIndex(), s.erwartet)
          << f.name << " Schritt " << n;
      ++n;
    }
    if (f.offen) {
      // While the list is open, typing leaves the selection alone, however far the highlight has
      // moved.
      EXPECT_EQ(t.K->SelectedIndex(), f.start) << f.name;
    }
  }

  // Das 65. Zeichen verlängert den Anfang nicht mehr.
  std::string lang;  // 64 Einheiten
  while (lang.size() < ComboBox::kMaxAnfang)
    lang += "ab";
  // The two words agree in their first 64 units and differ in the 65th. The full prefix finds X at
  // 0; were Y still added, the selection would move to 1. The characters come 10 ms apart, so no
  // pause starts the prefix anew.
  Kombibaum t({lang + "X", lang + "Y"});
  t.Fokus();
  for (std::size_t i = 0; i < lang.size(); ++i)
    t.Zeichen(static_cast<char32_t>(lang[i]));
  EXPECT_EQ(t.K->Suchanfang().size(), ComboBox::kMaxAnfang);
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  t.Zeichen('Y');
  EXPECT_EQ(t.K->Suchanfang().size(), ComboBox::kMaxAnfang);
  EXPECT_EQ(t.K->SelectedIndex(), 0);
}

TEST(ComboBox, TippenAmErstenStempel) {
  // Der kleinste Zeitstempel überhaupt: der Abstand zum Anfangswert läuft nicht über.
  Kombibaum t;
  t.Fokus();
  // The next stamp equals this value, because Zeichen is called with dt = 0. A plain difference
  // between the two extreme stamps used here would not fit into 64 bits.
  t.jetzt = INT64_MIN;
  EXPECT_TRUE(t.Zeichen('b', 0));
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  t.jetzt = INT64_MAX - 5;
  EXPECT_TRUE(t.Zeichen('b', 0));
  // The huge distance counts as a pause: the prefix is a fresh "b" and not "bb". The search goes
  // on behind the selected Bar and finds Baz at 1.
  EXPECT_EQ(t.K->Suchanfang(), u"b");
  EXPECT_EQ(t.K->SelectedIndex(), 1);
}

TEST(ComboBox, TippenDurchsuchtHoechstensHunderttausend) {
  // Nur das Element hinter den ersten 100 000 beginnt mit b: von vorn unerreichbar, ringsum von
  // einer späteren Stelle aus erreichbar.
  std::vector<std::string> woerter(ComboBox::kMaxSuche, "a");
  woerter.push_back("b");
  // The a entries take the indices 0 to kMaxSuche - 1, and b stands at kMaxSuche. From no
  // selection the search uses up its limit on a entries; from 50000 it begins behind that index
  // and reaches b in time. The 2000 ms before each character keep the prefixes apart.
  Kombibaum t(woerter);
  t.Fokus();
  EXPECT_FALSE(t.Zeichen('b', 2000));
  EXPECT_EQ(t.K->SelectedIndex(), -1);
  t.K->SetSelectedIndex(50000);
  EXPECT_TRUE(t.Zeichen('b', 2000));
  EXPECT_EQ(t.K->SelectedIndex(), ComboBox::kMaxSuche);
  // Von dort geht ein neues a ringsum zum ersten Element.
  EXPECT_TRUE(t.Zeichen('a', 2000));
  EXPECT_EQ(t.K->SelectedIndex(), 0);
}

// ---- Zeiger -------------------------------------------------------------------------------------

TEST(ComboBox, DrueckeOeffnenSchliessenUndWaehlen) {
  Kombibaum t;
  t.Druecke(*t.K);
  EXPECT_TRUE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.Fokusiert(), t.K.get());
  // Ein zweiter Druck auf das Feld liegt neben der Liste und schliesst leicht.
  t.Druecke(*t.K);
  EXPECT_FALSE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.log, "oc");
  // Ein Klick auf einen Eintrag wählt, schliesst und fokussiert das Feld. (Verlöre das Feld den
  // Fokus, schlösse es die Liste; also öffnet es hier ohne ihn.)
  t.F->Eingabe().Fokussiere(t.anderes.get());
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  Ref<UIElement> zeile = t.Zeile(2);
  ASSERT_TRUE(zeile);
  // Rows can't take the focus, so a click on one doesn't pull it into the list. That comes without
  // a local value, so a style can still change it.
  EXPECT_FALSE(zeile->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(zeile->HasLocalValue(UIElement::FocusableProperty));
  t.Druecke(*zeile);
  EXPECT_FALSE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.K->SelectedIndex(), 2);
  EXPECT_EQ(t.K->Text(), "Boo");
  EXPECT_EQ(t.Fokusiert(), t.K.get());
  // Verliert das Feld den Fokus, schliesst es die Liste.
  t.K->SetIsDropDownOpen(true);
  // No Ordne follows: the list closes as part of losing the focus, not in some later pass.
  t.F->Eingabe().Fokussiere(t.anderes.get());
  EXPECT_FALSE(t.K->IsDropDownOpen());
  // Leichtes Schliessen durch einen Druck anderswo setzt IsDropDownOpen zurück.
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  // The focus already lies on the other field, so the loss of focus can't be what closes the list
  // here; it has to be the press outside.
  t.Druecke(*t.anderes);
  EXPECT_FALSE(t.K->IsDropDownOpen());
  EXPECT_FALSE(t.K->Popupteil()->IsOpen());
}

TEST(ComboBox, DruckInsFeld) {
  for (const bool bleibt : {true, false}) {
    Kombibaum t;
    t.K->SetIsEditable(true);
    t.K->SetStaysOpenOnEdit(bleibt);
    t.Ordne();
    t.F->Eingabe().Fokussiere(t.K.get());
    t.Ordne();
    ASSERT_EQ(t.Fokusiert(), t.K->Textfeld().get());
    t.K->SetIsDropDownOpen(true);
    t.Ordne();
    // With StaysOpenOnEdit the popup lets presses on the text field pass, so the list survives
    // them. Without it there is no such exception, and the same press dismisses the list. The
    // focus stays in the field either way.
    EXPECT_EQ(t.K->Popupteil()->Eintrag()->Durchlass(), bleibt ? Ref<Visual>(t.K->Textfeld()) : nullptr);
    t.Druecke(*t.K->Textfeld(), 20, 5);
    EXPECT_EQ(t.K->IsDropDownOpen(), bleibt);
    EXPECT_EQ(t.Fokusiert(), t.K->Textfeld().get());
  }
  // Ohne leicht schliessendes Popup (hier ganz ohne Popup) schliesst der Vorabdruck ins Feld.
  for (const bool bleibt : {true, false}) {
    Kombibaum t;
    // The template holds the box alone. IsDropDownOpen can still be true, but no popup is there to
    // dismiss itself, so the ComboBox has to react to the press on its own.
    t.K->SetTemplate(
        ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
          auto gitter = Neu<Grid>();
          gitter->FuegeHinzu(ComboBox::Box(&k));
          return gitter;
        }));
    t.K->SetIsEditable(true);
    t.K->SetStaysOpenOnEdit(bleibt);
    t.K->SetIsDropDownOpen(true);
    t.Ordne();
    t.Druecke(*t.K->Textfeld(), 20, 5);
    EXPECT_EQ(t.K->IsDropDownOpen(), bleibt);
    EXPECT_EQ(t.Fokusiert(), t.K->Textfeld().get());
  }
}

TEST(ComboBox, DruckInDerListeBleibtDerListe) {
  Kombibaum t;
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  // Ein Druck in der Liste neben den Einträgen (etwa auf die Leiste) schaltet nicht um.
  PointerEventArgs a(UIElement::PointerPressedEvent);
  a.GeaenderteTaste = ZeigerTasten::Links;
  // Raised on the list directly, without window and hit test, so the event climbs from there to
  // the ComboBox. If the ComboBox took it for a press on its field, it would close the list and
  // mark the event handled.
  t.K->Listenteil()->RaiseEvent(&a);
  EXPECT_FALSE(a.Handled);
  EXPECT_TRUE(t.K->IsDropDownOpen());
  // Rechte Drücke auf das Feld zählen nicht.
  PointerEventArgs r(UIElement::PointerPressedEvent);
  r.GeaenderteTaste = ZeigerTasten::Rechts;
  t.K->RaiseEvent(&r);
  EXPECT_FALSE(r.Handled);
  EXPECT_TRUE(t.K->IsDropDownOpen());
}

// ---- Text und Auswahl ---------------------------------------------------------------------------

TEST(ComboBox, TextWaehltUndAuswahlSchreibtText) {
  Kombibaum t;
  t.K->SetText("Baz");
  EXPECT_EQ(t.K->SelectedIndex(), 1);
  EXPECT_EQ(t.K->Text(), "Baz");
  // Setting the text compares exactly, in contrast to typing, where b finds Bar. The text stays as
  // given even though nothing matches and the selection falls.
  t.K->SetText("baz");  // ordinal: kein Treffer
  EXPECT_EQ(t.K->SelectedIndex(), -1);
  EXPECT_EQ(t.K->Text(), "baz");
  t.K->SetSelectedIndex(2);
  EXPECT_EQ(t.K->Text(), "Boo");
  EXPECT_EQ(t.K->SelectionBoxItem()->ToString(), "Boo");
  t.K->SetSelectedIndex(-1);
  // Clearing the selection clears the text too, because the control is not editable here.
  EXPECT_EQ(t.K->Text(), "");
  t.K->SetIsTextSearchEnabled(false);
  t.K->SetSelectedIndex(0);
  // With the search switched off a text no longer selects, not even on an exact match. The earlier
  // selection 0 falls all the same, as it doesn't fit the new text.
  t.K->SetText("Baz");
  EXPECT_EQ(t.K->SelectedIndex(), -1);
  // The guard counter that keeps text and selection from setting each other off must be back at
  // zero; otherwise later changes would no longer be matched.
  EXPECT_EQ(t.K->Waechter(), 0);
}

TEST(ComboBox, EditierbarErgaenztImFeld) {
  Kombibaum t;
  t.K->SetIsEditable(true);
  t.Fokus();
  ASSERT_EQ(t.Fokusiert(), t.K->Textfeld().get());
  // One b is completed to "Bar" with the added "ar" selected, so the next character replaces it.
  // The a then makes "Ba", which is completed again: selection from 2 with length 1.
  t.Tippe("b");
  EXPECT_EQ(t.Feld(), "Bar");
  t.Tippe("a");
  EXPECT_EQ(t.Feld(), "Bar");
  EXPECT_EQ(t.K->Textfeld()->SelectionStart(), 2);
  EXPECT_EQ(t.K->Textfeld()->SelectionLength(), 1);
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  EXPECT_EQ(t.K->Text(), "Bar");
  // Die Rücktaste löscht den ergänzten Rest und ergänzt nicht neu; der Anfang wählt weiter.
  t.Taste(Key::Back);
  EXPECT_EQ(t.Feld(), "Ba");
  EXPECT_EQ(t.K->Text(), "Ba");
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  // Typed and found text are now equally long, so nothing is added and nothing is selected in the
  // field.
  t.Tippe("z");
  EXPECT_EQ(t.Feld(), "Baz");
  EXPECT_EQ(t.K->SelectedIndex(), 1);
  EXPECT_EQ(t.K->Textfeld()->SelectionLength(), 0);
  // Ohne Treffer bleibt der getippte Text, die Auswahl fällt.
  t.Tippe("q");
  EXPECT_EQ(t.Feld(), "Bazq");
  EXPECT_EQ(t.K->Text(), "Bazq");
  EXPECT_EQ(t.K->SelectedIndex(), -1);
  EXPECT_EQ(t.K->Waechter(), 0);
  // Tippen ins Feld sucht nicht zusätzlich im Kombinationsfeld.
  EXPECT_EQ(t.K->Suchanfang(), u"");
}

TEST(ComboBox, EditierbarMitSchreibung) {
  struct Fall {
    bool schreibung;
    bool suche;
    const char* getippt;
    const char* feld;
    int gewaehlt;
  };
  // On a match the field takes the spelling of the entry: "ba" turns into "Bar". If case counts,
  // "ba" finds nothing and stays as typed, and without the search even a fitting prefix neither
  // completes nor selects.
  for (const Fall f : {Fall{false, true, "ba", "Bar", 0}, Fall{true, true, "ba", "ba", -1},
                       Fall{true, true, "Ba", "Bar", 0}, Fall{false, false, "ba", "ba", -1}}) {
    Kombibaum t;
    t.K->SetIsEditable(true);
    t.K->SetIsTextSearchCaseSensitive(f.schreibung);
    t.K->SetIsTextSearchEnabled(f.suche);
    t.Fokus();
    t.Tippe(f.getippt);
    EXPECT_EQ(t.Feld(), f.feld) << f.getippt << f.schreibung << f.suche;
    EXPECT_EQ(t.K->Text(), f.feld) << f.getippt << f.schreibung << f.suche;
    EXPECT_EQ(t.K->SelectedIndex(), f.gewaehlt) << f.getippt << f.schreibung << f.suche;
  }
}

TEST(ComboBox, LeereAuswahlBehaeltGetipptenText) {
  for (const bool editierbar : {true, false}) {
    Kombibaum t;
    t.K->SetIsEditable(editierbar);
    t.K->SetSelectedIndex(0);
    EXPECT_EQ(t.K->Text(), "Bar");
    t.K->SetSelectedIndex(-1);
    // An editable field keeps its text when the selection is cleared, since the text may be the
    // user's own; the plain one shows the selection and is emptied with it.
    EXPECT_EQ(t.K->Text(), editierbar ? "Bar" : "") << editierbar;
    EXPECT_EQ(t.K->SelectionBoxItem(), nullptr);
  }
  Kombibaum t;
  t.K->SetIsEditable(true);
  t.Fokus();
  t.Tippe("qu");
  // The new entry would match "qu", but a change of the items must not complete or replace what
  // has been typed.
  t.K->Items().Add(Neu<Zeichenkette>("Quark"));
  t.K->Items().RemoveAt(0);
  EXPECT_EQ(t.K->Text(), "qu");
  EXPECT_EQ(t.Feld(), "qu");
}

TEST(ComboBox, WerfenderAuswahlhandlerLaesstKeinenWaechter) {
  Kombibaum t;
  t.K->SetIsEditable(true);
  t.Fokus();
  // With false the sink doesn't take the error, so it comes back out of the setters and can be
  // caught by EXPECT_THROW.
  Fehlersenke senke(false);
  bool werfen = true;
  // Kept under a name, since the same handler is passed to RemoveHandler at the end. It refers to
  // werfen, so it can be switched on and off without being registered again.
  const RoutedEventHandler<SelectionChangedEventArgs> wirft([&](VelmorObject&, SelectionChangedEventArgs&) {
    if (werfen)
      throw std::runtime_error("Auswahl scheitert");
  });
  t.K->AddHandler(Selector::SelectionChangedEvent, wirft, false);
  // Auswahl vom Text, Text von der Auswahl, Text vom Feld.
  EXPECT_THROW(t.K->SetText("Baz"), std::runtime_error);
  EXPECT_EQ(t.K->Waechter(), 0);
  // The quiet steps put the selection on a known entry. The next throwing call then really changes
  // it, because without a change the handler wouldn't run.
  werfen = false;
  t.K->SetSelectedIndex(0);
  werfen = true;
  EXPECT_THROW(t.K->SetSelectedIndex(2), std::runtime_error);
  EXPECT_EQ(t.K->Waechter(), 0);
  werfen = false;
  t.K->SetSelectedIndex(1);
  werfen = true;
  // The field holds "Baz" here, and q leads to a text without a match. The selection falls, the
  // handler throws in the middle of the exchange, and the counter must be released all the same.
  EXPECT_THROW(t.Zeichen('q'), std::runtime_error);
  EXPECT_EQ(t.K->Waechter(), 0);
  werfen = false;
  t.K->RemoveHandler(Selector::SelectionChangedEvent, wirft);
  // Danach läuft der Abgleich wie immer.
  t.K->SetText("Bar");
  EXPECT_EQ(t.K->SelectedIndex(), 0);
  EXPECT_EQ(t.Feld(), "Bar");
  t.K->SetSelectedIndex(1);
  EXPECT_EQ(t.Feld(), "Baz");
  EXPECT_EQ(t.K->Waechter(), 0);
}

TEST(ComboBox, EditierbarUmschaltenMitFokus) {
  Kombibaum t;
  t.K->SetSelectedIndex(1);
  t.Fokus();
  ASSERT_EQ(t.Fokusiert(), t.K.get());
  // Remembered, because the host has one place: the text field takes it over while editable, and
  // afterwards this same display element has to come back.
  const Ref<UIElement> anzeige = t.K->Editierhost()->Child();
  t.K->SetIsEditable(true);
  t.Ordne();
  ASSERT_TRUE(t.K->Textfeld());
  EXPECT_EQ(t.K->Editierhost()->Child(), t.K->Textfeld());
  EXPECT_EQ(t.Fokusiert(), t.K->Textfeld().get());
  EXPECT_FALSE(t.K->FokusAusstehend());
  EXPECT_EQ(t.Feld(), "Baz");
  EXPECT_FALSE(t.K->GetValue(UIElement::IsTabStopProperty));
  // Tab landet auf dem Feld, nicht auf dem Kombinationsfeld.
  t.F->Eingabe().Fokussiere(t.anderes.get());
  // Shift+Tab goes back from the second field. The ComboBox is no tab stop at present, so the text
  // field inside is the next place before it.
  t.Taste(Key::Tab, ModifierKeys::Shift);
  EXPECT_EQ(t.Fokusiert(), t.K->Textfeld().get());
  // This reference keeps the field alive after the switch back, so that it can be changed below as
  // a detached one.
  const Ref<ComboBox::Bearbeitungsfeld> feld = t.K->Textfeld();
  t.K->SetIsEditable(false);
  t.Ordne();
  EXPECT_FALSE(t.K->Textfeld());
  EXPECT_FALSE(feld->Besitzer());
  EXPECT_EQ(t.K->Editierhost()->Child(), anzeige);
  EXPECT_EQ(t.Fokusiert(), t.K.get());
  EXPECT_TRUE(t.K->GetValue(UIElement::IsTabStopProperty));
  // Ein gelöstes Feld meldet nichts mehr.
  feld->SetText("Boo");
  EXPECT_EQ(t.K->SelectedIndex(), 1);

  // Vor der ersten Vorlage gibt es keinen Host: der Fokus wartet auf das Anordnen.
  auto neu = Neu<ComboBox>();
  neu->Items().Add(Neu<Zeichenkette>("Eins"));
  t.inhalt->FuegeHinzu(neu);
  // The new control hangs in the tree but has not been laid out, so it can take the focus while it
  // has no template yet.
  ASSERT_TRUE(t.F->Eingabe().Fokussiere(neu.get()));
  neu->SetIsEditable(true);
  EXPECT_TRUE(neu->FokusAusstehend());
  EXPECT_FALSE(neu->Textfeld()->VisualParent());
  t.Ordne();
  EXPECT_FALSE(neu->FokusAusstehend());
  EXPECT_EQ(t.Fokusiert(), neu->Textfeld().get());
}

TEST(ComboBox, NeueVorlageWaehrendEditierbar) {
  Kombibaum t;
  t.K->SetIsEditable(true);
  t.K->SetText("Boo");
  // Held so that the old host can still be examined after the change of template.
  const Ref<Border> alterHost = t.K->Editierhost();
  const Ref<UIElement> alteAnzeige = t.K->Editierhost() ? alterHost->Child() : nullptr;
  ASSERT_EQ(alteAnzeige, t.K->Textfeld());
  // Offen: die Liste bleibt über den Wechsel offen, im neuen Popup.
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  const Ref<Popup> altesPopup = t.K->Popupteil();
  ASSERT_TRUE(altesPopup->IsOpen());
  t.K->SetTemplate(
      ControlTemplate::Fuer<ComboBox>([](ComboBox&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto gitter = Neu<Grid>();
        gitter->FuegeHinzu(ComboBox::Box(&k));
        // Klappe receives a surface of its own here, which takes the place of the default list.
        gitter->FuegeHinzu(ComboBox::Klappe(&k, Neu<Border>()));
        return gitter;
      }));
  t.Ordne();
  ASSERT_NE(t.K->Editierhost(), alterHost);
  // Die gegebene Fläche ist die Liste.
  ASSERT_TRUE(t.K->Listenteil());
  EXPECT_EQ(&t.K->Listenteil()->TypVon(), &Border::KlassenTyp());
  EXPECT_EQ(t.K->Popupteil()->Child(), t.K->Listenteil());
  EXPECT_EQ(t.K->Editierhost()->Child(), t.K->Textfeld());
  // The old host has given up the text field, which moved to the new one, and holds something else
  // in its place instead of standing empty.
  EXPECT_NE(alterHost->Child(), t.K->Textfeld());
  EXPECT_TRUE(alterHost->Child());
  EXPECT_EQ(t.Feld(), "Boo");
  EXPECT_TRUE(t.K->IsDropDownOpen());
  EXPECT_NE(t.K->Popupteil(), altesPopup);
  EXPECT_TRUE(t.K->Popupteil()->IsOpen());
  // No c and no second o: the change of template is not reported as closing and opening.
  EXPECT_EQ(t.log, "o");
  // Das neue Popup hängt an: schliesst es von selbst, folgt IsDropDownOpen; das alte zählt nicht mehr.
  altesPopup->SetIsOpen(true);
  altesPopup->SetIsOpen(false);
  EXPECT_TRUE(t.K->IsDropDownOpen());
  t.K->Popupteil()->SetIsOpen(false);
  EXPECT_FALSE(t.K->IsDropDownOpen());
  EXPECT_EQ(t.log, "oc");
}

// ---- Angezeigte Auswahl und Container -----------------------------------------------------------

class EigenerEintrag : public ComboBoxItem {
  VELMOR_TYP()
};
// The static object is made on the first call and then stays, so its address can serve as the
// identity of the type, which is how the tests compare types.
const Typ& EigenerEintrag::KlassenTyp() {
  static const Typ typ("EigenerEintrag", &ComboBoxItem::KlassenTyp());
  return typ;
}

TEST(ComboBox, AngezeigteAuswahlUndContainer) {
  Kombibaum t(std::vector<std::string>{});
  auto text = Neu<Zeichenkette>("Text");
  auto mitText = Neu<ComboBoxItem>();
  auto wort = Neu<Zeichenkette>("Wort");
  mitText->SetContent(wort);
  auto mitElement = Neu<ComboBoxItem>();
  mitElement->SetContent(Neu<Border>());
  auto element = Neu<Border>();
  auto unter = Neu<EigenerEintrag>();
  unter->SetContent(Neu<Zeichenkette>("Unter"));
  // The order gives the indices used below: 0 plain text, 1 an item with text, 2 an item with an
  // element, 3 a bare element, 4 an item of the subclass.
  for (const ObjektRef& e : std::vector<ObjektRef>{text, mitText, mitElement, element, unter})
    t.K->Items().Add(e);
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  struct Fall {
    int index;
    ObjektRef anzeige;
    const char* text;
  };
  // Der Text eines Elements ohne eigene Textform ist sein Typname.
  for (const Fall& f : {Fall{0, text, "Text"}, Fall{1, wort, "Wort"}, Fall{2, nullptr, "Border"},
                        Fall{3, nullptr, "Border"}, Fall{4, unter->Content(), "Unter"}}) {
    t.K->SetSelectedIndex(f.index);
    EXPECT_EQ(t.K->SelectionBoxItem(), f.anzeige) << f.index;
    EXPECT_EQ(t.K->Text(), f.text) << f.index;
  }
  // Nur der genaue Typ ist sein eigener Container; eine Unterklasse wird eingepackt.
  EXPECT_EQ(t.Zeile(1), mitText);
  EXPECT_NE(t.Zeile(4), unter);
  ASSERT_TRUE(t.Zeile(4));
  EXPECT_EQ(&t.Zeile(4)->TypVon(), &ComboBoxItem::KlassenTyp());
  EXPECT_EQ(static_cast<ComboBoxItem&>(*t.Zeile(4)).Content(), unter);
  // Das eingepackte Element erbt sich nicht selbst als DataContext.
  EXPECT_NE(unter->GetValue(FrameworkElement::DataContextProperty), unter);
  EXPECT_EQ(&t.Zeile(0)->TypVon(), &ComboBoxItem::KlassenTyp());
  // Die Hervorhebung erreicht auch später verwirklichte Container.
  t.K->Hebe(0);
  t.K->SetIsDropDownOpen(false);
  t.K->SetIsDropDownOpen(true);
  t.Ordne();
  EXPECT_TRUE(Hervor(t.Zeile(4)));
}

TEST(ComboBox, HervorhebungFolgtDenElementen) {
  // Offen, die Hervorhebung auf „Baz“ (1); dann ändert sich die Quelle. Die Hervorhebung bleibt bei
  // ihrem Element oder geht mit ihm; Unten und Enter wählen danach das Element unter ihr.
  struct Fall {
    const char* name;
    std::function<void(ObservableCollection&)> aendere;
    int hervor;
    std::string gewaehlt;  // nach Unten und Enter
  };
  const auto z = [](const char* t) { return Neu<Zeichenkette>(t); };
  // Down and Enter prove that the highlight is more than paint. After inserting in front, Baz
  // stands at 2, and Down goes on to Boo at 3. After its own removal there is no highlight, so
  // Down starts at 0 with Bar. After Move(1, 2) Baz is last, and Down stays there.
  const Fall faelle[] = {
      {"Neuaufbau: leeren, dann fünf neue",
       [&](ObservableCollection& q) {
         q.Clear();
         for (const char* t : {"a", "b", "c", "d", "e"})
           q.Add(z(t));
       },
       -1, "a"},
      {"davor eingefügt", [&](ObservableCollection& q) { q.Insert(0, z("Aal")); }, 2, "Boo"},
      {"dahinter angehängt", [&](ObservableCollection& q) { q.Add(z("Bug")); }, 1, "Boo"},
      {"davor entfernt", [](ObservableCollection& q) { q.RemoveAt(0); }, 0, "Boo"},
      {"sie selbst entfernt", [](ObservableCollection& q) { q.RemoveAt(1); }, -1, "Bar"},
      {"sie selbst ersetzt", [&](ObservableCollection& q) { q.Set(1, z("Bei")); }, 1, "Boo"},
      {"sie selbst ans Ende verschoben", [](ObservableCollection& q) { q.Move(1, 2); }, 2, "Baz"},
      {"eine andere vor sie verschoben", [](ObservableCollection& q) { q.Move(2, 0); }, 2, "Baz"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Kombibaum t(std::vector<std::string>{});
    auto quelle = Neu<ObservableCollection>();
    for (const char* w : {"Bar", "Baz", "Boo"})
      quelle->Add(z(w));
    t.K->SetItemsSource(quelle);
    t.Fokus();
    t.K->SetIsDropDownOpen(true);
    t.Ordne();
    t.K->Hebe(1);
    // The source changes while the list is open and the highlight is set, so the index has to be
    // carried along with the change itself.
    f.aendere(*quelle);
    t.Ordne();
    EXPECT_EQ(t.K->Hervorgehoben(), f.hervor);
    for (int i = 0; i < quelle->Count(); ++i)
      EXPECT_EQ(Hervor(t.Zeile(i)), i == f.hervor) << i;
    t.Taste(Key::Down);
    t.Taste(Key::Enter);
    // Stops before the next line would follow a null selection.
    ASSERT_TRUE(t.K->SelectedItem());
    EXPECT_EQ(t.K->SelectedItem()->ToString(), f.gewaehlt);
  }
}

TEST(ComboBox, HervorhebungInSpaeterenContainern) {
  std::vector<std::string> viele;
  for (int i = 0; i < 200; ++i)
    viele.push_back("Eintrag " + std::to_string(i));
  Kombibaum t(viele);
  // At this height just a small part of the 200 rows is realised, so highlighted rows first have
  // to be scrolled into view and made.
  t.K->SetMaxDropDownHeight(100);
  t.K->SetSelectedIndex(150);
  t.Fokus();
  t.Taste(Key::F4);
  ASSERT_TRUE(t.K->IsDropDownOpen());
  // Die gewählte Zeile ist verwirklicht, sichtbar und hervorgehoben; die erste nicht mehr.
  ASSERT_TRUE(t.Zeile(150));
  EXPECT_TRUE(Hervor(t.Zeile(150)));
  t.Taste(Key::End);
  ASSERT_TRUE(t.Zeile(199));
  EXPECT_TRUE(Hervor(t.Zeile(199)));
  t.Taste(Key::Home);
  ASSERT_TRUE(t.Zeile(0));
  EXPECT_TRUE(Hervor(t.Zeile(0)));
  // Row 199 may be gone or reused by now; either is fine as long as it no longer carries the
  // highlight.
  EXPECT_FALSE(t.Zeile(199) && Hervor(t.Zeile(199)));
}

// ---- Goldbilder ---------------------------------------------------------------------------------

TEST(ComboBox, Goldbilder) {
  struct Fall {
    const char* name;
    bool offen;
    bool editierbar;
  };
  for (const Fall f : {Fall{"kombi_zu", false, false}, Fall{"kombi_offen", true, false},
                       Fall{"kombi_ergaenzt", false, true}}) {
    Kombibaum t;
    t.K->SetBackground(Voll(245, 245, 245));
    t.K->SetBorderBrush(Voll(90, 90, 90));
    t.K->SetBorderThickness(Thickness{1, 1, 1, 1});
    t.K->SetPadding(Thickness{4, 2, 4, 2});
    t.K->SetVerticalContentAlignment(VerticalAlignment::Center);
    t.K->SetSelectedIndex(1);
    // Comes after the selection, so the field starts with "Baz" as its text.
    t.K->SetIsEditable(f.editierbar);
    t.Ordne();
    if (f.offen) {
      t.K->SetIsDropDownOpen(true);
      t.Ordne();
      // Moves the highlight away from the selected row 1, so the picture shows the two apart.
      t.K->Hebe(2);
      t.Ordne();
      // Die Hervorhebung malt das Thema; hier übernimmt der Test seine Rolle.
      static_cast<Control&>(*t.Zeile(2)).SetBackground(Voll(200, 220, 255));
    }
    if (f.editierbar) {
      t.Fokus();
      // The typed text has to replace "Baz" and not be added to it. After "bo" the field shows
      // "Boo" with the added last letter selected, which is what the picture captures.
      t.K->Textfeld()->SelectAll();
      t.Tippe("bo");
    }
    t.Ordne();
    t.F->Bild();
    VergleicheMitGold(f.name, *t.F);
  }
}

}  // namespace
}  // namespace velmor::ui::test
