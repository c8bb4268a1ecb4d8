/*
 * Builds the columns and the fixture from which the header and sorting tests derive. Baue fills
 * the list, hangs three bound columns into the grid, hands the grid the list and opens the window;
 * until then fenster is null and no pointer or key helper may be called. The pointer helpers turn
 * element coordinates into root coordinates and go through Zeiger, which keeps a running clock in
 * zeit, so the caller decides the gap between two presses. Positions are only as fresh as the last
 * Layout, so a test that changes widths or offsets lays out again before it aims.
 */
#pragma once

// Für die Tests von Kopfzeile, Sortieren und Bearbeiten: ein echtes Gitter mit echten Spaltenarten
// (Name und Grösse als Text, An als Kästchen) über einer ObservableCollection von Paketen, in einem
// kopflosen Fenster, mit Zeiger, Tasten und Texteingabe über die Eingabeverwaltung und einer
// Fehlersenke, die mitschreibt.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridKopfzeile.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/tests/Zeilenproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {

template <class T>
ZellbindungRef Bindung(std::shared_ptr<const IBindingPath<Paket, T>> pfad) {
  return Zellbindung<>::Aus(pfad, true);
}

inline ZellbindungRef NameBindung() {
  return Bindung<std::string>(BindingPath::Stufe<Paket, std::string>(
      "Name", [](Paket& p) { return p.Name; }, [](Paket& p, const std::string& w) { p.Name = w; }));
}

inline ZellbindungRef GroesseBindung() {
  return Bindung<std::int32_t>(BindingPath::Stufe<Paket, std::int32_t>(
      "Groesse", [](Paket& p) { return p.Groesse; }, [](Paket& p, const std::int32_t& w) { p.Groesse = w; }));
}

inline ZellbindungRef AnBindung() {
  return Bindung<bool>(BindingPath::Stufe<Paket, bool>(
      "An", [](Paket& p) { return p.An; }, [](Paket& p, const bool& w) { p.An = w; }));
}

inline Ref<DataGridTextColumn> Textspalte(const char* kopf, ZellbindungRef bindung, double breite = 100) {
  auto s = Neu<DataGridTextColumn>();
  s->SetHeader(Neu<Zeichenkette>(kopf));
  s->SetBinding(std::move(bindung));
  // Pixel widths put the edges of the three default columns at 100, 200 and 300, and the tests use
  // these as literal x values.
  s->SetWidth(GridLength{breite, GridUnitType::Pixel});
  return s;
}

struct Fehlersenke {
  std::vector<std::string> Meldungen;
  // The handler holds this, so a sink must stay where it was built and not be copied or moved. abo
  // is declared after Meldungen and is therefore destroyed first, while the vector still exists.
  base::Abonnement abo = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
    try {
      // Rethrowing is how what() is reached from an exception_ptr. An exception not derived from
      // std::exception passes the catch and leaves the handler before Handled is set.
      std::rethrow_exception(e.Ausnahme);
    } catch (const std::exception& f) {
      Meldungen.push_back(f.what());
    }
    e.Handled = true;
  });
};

class Gitterfenster : public ::testing::Test {
 protected:
  Gitterfenster() { Textanzeige::TrageEin(); }
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<ObservableCollection> liste = std::make_shared<ObservableCollection>();
  Ref<DataGridTextColumn> name, groesse;
  Ref<DataGridCheckBoxColumn> an;
  std::unique_ptr<Testfenster> fenster;
  // Event time in milliseconds. It moves only through the dt given to Zeiger, so keys and text
  // carry the time of the last pointer event.
  std::int64_t zeit = 10'000;
  double breite_ = 400, hoehe_ = 300;

  // Pakete „p0“… mit den gegebenen Grössen, drei Spalten zu 100 Einheiten.
  void Baue(const std::vector<std::int32_t>& groessen, double breite = 400, double hoehe = 300) {
    breite_ = breite;
    hoehe_ = hoehe;
    // Odd packages have An set: sizes {3, 1, 2} give p0 off, p1 on, p2 off. Rows are appended, so
    // a list filled before Baue keeps what it has.
    for (std::size_t i = 0; i < groessen.size(); ++i)
      liste->Add(P("p" + std::to_string(i), groessen[i], i % 2 == 1));
    gitter->SetRowHeight(20);
    name = Textspalte("Name", NameBindung());
    groesse = Textspalte("Grösse", GroesseBindung());
    an = Neu<DataGridCheckBoxColumn>();
    an->SetHeader(Neu<Zeichenkette>("An"));
    an->SetBinding(AnBindung());
    an->SetWidth(GridLength{100, GridUnitType::Pixel});
    gitter->Columns().Add(name);
    gitter->Columns().Add(groesse);
    gitter->Columns().Add(an);
    gitter->SetItemsSource(liste);
    fenster = std::make_unique<Testfenster>(gitter, static_cast<std::int32_t>(breite),
                                            static_cast<std::int32_t>(hoehe));
    Layout();
  }
  void Layout() { LayoutManager::Aktualisiere(gitter.get(), breite_, hoehe_); }
  // The window goes first, then queued work is run while the fixture still holds the grid, then
  // the grid is let go, and the dispatcher is disposed last.
  void TearDown() override {
    fenster.reset();
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
    gitter.reset();
    dispatcher->Dispose();
  }
  DataGridKopfzeile& K() { return static_cast<DataGridKopfzeile&>(*gitter->Kopfzeile()); }
  DataGridZeilenbereich& Z() { return *gitter->Zeilenbereich(); }
  DataGridColumnHeader& Kopf(const Ref<DataGridColumn>& s) {
    return static_cast<DataGridColumnHeader&>(*s->Kopf());
  }

  // Zeiger in Koordinaten eines Elements.
  bool Zeiger(const Visual& v, EingabeArt art, double x, double y, std::int64_t dt = 0,
              ModifierKeys m = ModifierKeys::None) {
    zeit += dt;
    const graphics::Point p = v.LokalZuWurzel().Transform(x, y);
    // A press and a release name the left button as the one that changed, a move names none. A
    // move reports the button as held even without an earlier press, so Zieh also stands in for
    // hovering.
    const bool druck = art == EingabeArt::ZeigerGedrueckt;
    const bool los = art == EingabeArt::ZeigerLosgelassen;
    return fenster->Sende(EingabeEreignis::Zeiger(
        art, 1, ZeigerArt::Maus, los ? ZeigerTasten::Keine : ZeigerTasten::Links,
        druck || los ? ZeigerTasten::Links : ZeigerTasten::Keine, m, zeit, p.X, p.Y, los ? 0.0f : 0.5f));
  }
  bool Druck(const Visual& v, double x, double y, std::int64_t dt = 1000,
             ModifierKeys m = ModifierKeys::None) {
    return Zeiger(v, EingabeArt::ZeigerGedrueckt, x, y, dt, m);
  }
  void Zieh(const Visual& v, double x, double y) { Zeiger(v, EingabeArt::ZeigerBewegt, x, y); }
  void Los(const Visual& v, double x, double y) { Zeiger(v, EingabeArt::ZeigerLosgelassen, x, y); }
  // Ein Klick auf den Kopf einer Spalte, in der Mitte des Bands.
  void KlickeKopf(const Ref<DataGridColumn>& s, ModifierKeys m = ModifierKeys::None) {
    // 30 units in from the left edge stays clear of the zones around the edges, which reach 4
    // units to either side.
    const double x = K().KopfX(gitter->Columns().IndexOf(s.get())) + 30;
    Druck(K(), x, K().Kopfhoehe() / 2, 1000, m);
    Los(K(), x, K().Kopfhoehe() / 2);
    Layout();
  }
  // Ein Klick in eine Zelle des Zeilenbereichs.
  void KlickeZelle(std::int32_t zeile, std::int32_t spalte, std::int64_t dt = 1000) {
    const double x = Z().BildX(spalte) + 30;
    // 10 is half the row height of 20 set in Baue. Unlike KlickeKopf, no Layout follows.
    const double y = Z().ZeileLage(zeile).first + 10;
    Druck(Z(), x, y, dt);
    Los(Z(), x, y);
  }
  // Drücken und Loslassen wie eine echte Tastatur: erst das Loslassen gibt Texteingaben nach einer
  // behandelten Taste wieder frei.
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    const bool behandelt = fenster->Sende(EingabeEreignis::Taste(true, k, m, false, zeit));
    fenster->Sende(EingabeEreignis::Taste(false, k, m, false, zeit));
    return behandelt;
  }
  bool Tippe(std::int32_t zeichen) {
    return fenster->Sende(EingabeEreignis::Text(zeichen, ModifierKeys::None, zeit));
  }
  // Die Namen der gezeigten Zeilen von oben nach unten.
  std::vector<std::string> Namen() {
    std::vector<std::string> n;
    for (std::int32_t i = 0; i < gitter->ZaehleZeilen(); ++i)
      n.push_back(Als(gitter->ZeileBei(i)).Name);
    return n;
  }
  const Paket& PaketBei(std::int32_t i) { return Als(liste->Item(i)); }
  // The index counts in list order, not in shown order. Casting const away lets a test write the
  // fields directly, past the collection's own methods.
  Paket& PaketVon(std::int32_t i) { return const_cast<Paket&>(Als(liste->Item(i))); }
};

}  // namespace velmor::ui::test
