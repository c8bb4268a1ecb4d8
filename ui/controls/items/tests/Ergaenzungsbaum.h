/*
 * Sets up a window with a 200 by 30 box above a second text field and drives it with simulated
 * keys, text and clock time. The constructor ties the dispatcher to the steerable clock, stacks
 * both fields in a StackPanel and records the box's events as letters in log. Fokus, Taste, Tippe
 * and Vergehe each end in Ordne, so layout and queued work get their turn before a test reads the
 * result. Two helpers turn strings into a source and a list back into strings.
 */
#pragma once

// Für die Tests der Ergänzungs- und Suchfelder: eine Box im Fenster mit echtem Dispatcher auf einer
// lenkbaren Uhr, darunter ein zweites Feld; Tasten und Text über die Eingabeverwaltung.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {

inline Ref<ObservableCollection> Woerter(const std::vector<std::string>& w) {
  std::vector<ObjektRef> v;
  for (const auto& s : w)
    v.push_back(Neu<Zeichenkette>(s));
  return Neu<ObservableCollection>(std::move(v));
}

// Calls ToString on each element without a null check, so the list must not hold null.
inline std::vector<std::string> Texte(const IList& l) {
  std::vector<std::string> t;
  for (std::int32_t i = 0; i < l.Count(); ++i)
    t.push_back(l.Item(i)->ToString());
  return t;
}

// Eine Box (oder eine abgeleitete) im Fenster, darunter ein zweites fokussierbares Feld.
template <class T = AutoCompleteBox>
struct Boxbaum {
  base::Testuhr zeit;
  // Initialised from zeit, so zeit has to stay declared above it: members are built in declaration
  // order.
  LenkbareUhr uhr{zeit};
  std::shared_ptr<Dispatcher> d;
  Ref<StackPanel> inhalt = Neu<StackPanel>();
  Ref<T> B = Neu<T>();
  Ref<TextBox> anderes = Neu<TextBox>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> F;
  bool behandelt = false;
  std::string log;  // o geöffnet, c geschlossen, p gefüllt

  Boxbaum() {
    DispatcherOptionen optionen;
    optionen.uhr = &uhr;
    d = Dispatcher::Erzeuge(optionen);
    Textanzeige::TrageEin();
    B->SetWidth(200);
    B->SetHeight(30);
    B->SetHorizontalAlignment(HorizontalAlignment::Left);
    anderes->SetWidth(200);
    anderes->SetHeight(30);
    inhalt->FuegeHinzu(B);
    inhalt->FuegeHinzu(anderes);
    W = Fensterwurzel::Erzeuge(inhalt);
    F = std::make_unique<Testfenster>(W, 400, 400);
    F->Eingabe();
    // The final true asks for handled events as well; without it a key that the box consumes would
    // not reach this handler, and Taste would return false for it.
    inhalt->AddHandler(
        UIElement::KeyDownEvent,
        RoutedEventHandler<KeyEventArgs>([this](VelmorObject&, KeyEventArgs& e) { behandelt = e.Handled; }),
        true);
    abos.push_back(B->DropDownOpened().Abonniere([this](AutoCompleteBox&) { log += "o"; }));
    abos.push_back(B->DropDownClosed().Abonniere([this](AutoCompleteBox&) { log += "c"; }));
    abos.push_back(B->Populated().Abonniere([this](AutoCompleteBox&) { log += "p"; }));
    Ordne();
  }
  ~Boxbaum() {
    // The subscriptions go first because their callbacks write to log through this; the window
    // goes before the elements it shows, and the dispatcher is closed last.
    abos.clear();
    F.reset();
    W.reset();
    B.reset();
    inhalt.reset();
    d->Dispose();
  }
  // Layout can queue work and queued work can make the layout stale, so the two alternate, for
  // three rounds.
  void Ordne() {
    for (int i = 0; i < 3; ++i) {
      LayoutManager::Aktualisiere(W.get(), 400, 400);
      while (d->Anzahl() > 0)
        d->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    }
  }
  void Fokus() {
    F->Eingabe().Fokussiere(B.get());
    Ordne();
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    behandelt = false;
    F->Sende(EingabeEreignis::Taste(true, k, m, false, 0));
    const bool r = behandelt;
    F->Sende(EingabeEreignis::Taste(false, k, m, false, 0));
    Ordne();
    return r;
  }
  void Tippe(std::string_view text) {
    // LiesCodepunkt moves pos past what it read, so the loop needs no step of its own, and a
    // character of several bytes becomes one text event.
    for (std::size_t pos = 0; pos < text.size();)
      F->Sende(EingabeEreignis::Text(static_cast<std::int32_t>(base::LiesCodepunkt(text, pos)),
                                     ModifierKeys::None, 0));
    Ordne();
  }
  void Vergehe(base::Dauer dauer) {
    uhr.Vergehe(dauer);
    Ordne();
  }
  std::string Feld() { return B->Textteil()->Text(); }
  std::vector<base::Abonnement> abos;
};

}  // namespace velmor::ui::test
