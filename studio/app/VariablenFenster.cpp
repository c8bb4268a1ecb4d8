/*
 * Builds the debugger's variable tree and fills it from a debug session. ZeigeAsync remembers
 * session and frame, has LokaleAsync or UeberwachteAsync build fresh root rows, and puts them into
 * wurzeln_, the collection the grid is bound to. Expanding a row calls SetAufgeklappt, which
 * starts LadeSeiteAsync through the row's own loader and replaces its placeholder with real
 * children. Cell edits come back through Umbenennen, which changes the expression list and
 * reloads, or SetzeAsync, which writes a variable and updates one row. NachDemBau has to run on a
 * window already owned by a shared_ptr, since it calls shared_from_this.
 */
#include "studio/app/VariablenFenster.h"

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGridExpanderColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

// A fixed ASCII set: the result does not depend on the locale, and bytes of multi-byte UTF-8
// characters never match.
bool Weiss(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Text of nothing but whitespace yields an empty string, because a runs up to e. For "  x " a
// stops at 2 and e at 3, leaving "x".
std::string Trimme(std::string_view text) {
  std::size_t a = 0, e = text.size();
  while (a < e && Weiss(text[a]))
    ++a;
  while (e > a && Weiss(text[e - 1]))
    --e;
  return std::string(text.substr(a, e - a));
}

// A leaf: with reference 0 and no loader its child collection stays null, so there is nothing to
// expand. Its parent reference also stays 0, which makes SetzeAsync ignore edits of its value.
Ref<VariablenKnoten> Einfach(std::string name, std::string wert, const VariablenKnoten::Aufruf& auf) {
  return Neu<VariablenKnoten>(std::move(name), std::move(wert), std::string(), 0, std::nullopt, nullptr, auf);
}

}  // namespace

// ---- Zeilen -----------------------------------------------------------------------------------

const ui::Typ& VariablenKnoten::KlassenTyp() {
  static const ui::Typ t("VariablenKnoten", &VelmorObject::KlassenTyp());
  return t;
}

VariablenKnoten::VariablenKnoten(std::string name, std::string wert, std::string typ, std::int32_t referenz,
                                 std::optional<std::int32_t> indiziert, Lader lader, Aufruf auf)
    : name_(std::move(name)),
      wert_(std::move(wert)),
      typ_(std::move(typ)),
      referenz_(referenz),
      indiziert_(indiziert),
      lader_(std::move(lader)),
      auf_(std::move(auf)) {
  // The placeholder makes the row expandable before its children are known. LadeSeiteAsync relies
  // on a row with a loader and a positive reference having this collection.
  if (referenz_ > 0 && lader_) {
    kinder_ = Neu<ObservableCollection>();
    kinder_->Add(Platzhalter());
  }
}

// Keeps reference 0 and no loader of its own; expanding it loads through the parent instead. The
// placeholder child is there just to make the row expandable.
VariablenKnoten::VariablenKnoten(std::shared_ptr<VariablenKnoten> eltern, Aufruf auf)
    : name_(kWeitere), auf_(std::move(auf)), eltern_(std::move(eltern)), istWeitere_(true) {
  kinder_ = Neu<ObservableCollection>();
  kinder_->Add(Platzhalter());
}

// The parent's reference is stored because setting a variable addresses it by container reference
// plus name; SetzeAsync refuses rows without it.
Ref<VariablenKnoten> VariablenKnoten::AusVariable(const protocols::DapVariable& v,
                                                  std::int32_t elternReferenz, Lader lader, Aufruf auf) {
  auto knoten = Neu<VariablenKnoten>(v.Name, v.Wert, v.Typ.value_or(std::string()), v.Referenz, v.Indiziert,
                                     std::move(lader), std::move(auf));
  knoten->SetElternReferenz(elternReferenz);
  return knoten;
}

Ref<VariablenKnoten> VariablenKnoten::Platzhalter() const {
  return Einfach(std::string(kPlatzhalter), std::string(), auf_);
}

void VariablenKnoten::Setze(std::string& feld, std::string wert, const std::string& name) {
  if (feld == wert)
    return;
  // The field is assigned before the event is raised, so that handlers reading the property
  // already see the new text.
  feld = std::move(wert);
  geaendert_.Loese(name);
}

void VariablenKnoten::SetAufgeklappt(bool wert) {
  if (wert == aufgeklappt_)
    return;
  aufgeklappt_ = wert;
  geaendert_.Loese("Aufgeklappt");
  if (!wert || ladeBegonnen_)
    return;
  // Set before the load starts, so collapsing and expanding again while the request is still
  // running does not start a second one.
  ladeBegonnen_ = true;
  auto selbst = std::static_pointer_cast<VariablenKnoten>(shared_from_this());
  // A continuation row loads on behalf of its parent and passes itself as the row to replace. If
  // the parent is already gone, lock gives null and LadeSeiteAsync returns at once.
  if (istWeitere_)
    (void)LadeSeiteAsync(eltern_.lock(), std::move(selbst));
  else
    (void)LadeSeiteAsync(std::move(selbst), nullptr);
}

// Fetches from geladen_ onwards and applies the result in one piece of work. With 1200 indexed
// children the requests start at 0, 500 and 1000; a continuation row follows the first two pages,
// and none follows the third because geladen_ has then reached 1200.
base::Aufgabe<void> VariablenKnoten::LadeSeiteAsync(std::shared_ptr<VariablenKnoten> besitzer,
                                                    std::shared_ptr<VariablenKnoten> weiter) {
  if (!besitzer || !besitzer->lader_ || !besitzer->kinder_)
    co_return;
  const std::int32_t start = besitzer->geladen_;
  const bool seiten = besitzer->indiziert_ && *besitzer->indiziert_ > kSeite;
  // Without paging, start and count are both 0 and whatever the loader returns is taken as the
  // complete list.
  const std::int32_t anzahl = seiten ? kSeite : 0;
  std::vector<protocols::DapVariable> variablen;
  try {
    // Benannt vor dem Warten: GCC verwaltet Temporäre in co_await-Ausdrücken nicht sicher.
    auto laden = besitzer->lader_(besitzer->referenz_, start, anzahl);
    variablen = co_await std::move(laden);
  } catch (const base::AbgebrochenFehler&) {
    // Cancellation ends the task here, before the child collection is touched.
    throw;
  } catch (...) {
    // Was sich nicht laden liess, zeigt sich als leerer Behälter.
    variablen.clear();
  }
  // Captures shared pointers and the fetched list by value, since auf_ may run this after the
  // coroutine has finished. All changes to the collection and to geladen_ happen inside it.
  auto anwenden = [besitzer, weiter, start, seiten, variablen = std::move(variablen)] {
    auto& kinder = *besitzer->kinder_;
    if (weiter)
      kinder.Remove(weiter);
    else
      kinder.Clear();
    for (const auto& v : variablen)
      kinder.Add(AusVariable(v, besitzer->referenz_, besitzer->lader_, besitzer->auf_));
    // Counts what actually arrived, not what was requested, so the next page starts right after
    // the last received child.
    besitzer->geladen_ = start + std::int32_t(variablen.size());
    // An empty page adds no further continuation row, even if the announced total has not been
    // reached; otherwise the user could expand empty pages endlessly.
    if (seiten && !variablen.empty() && besitzer->geladen_ < *besitzer->indiziert_)
      kinder.Add(Neu<VariablenKnoten>(besitzer, besitzer->auf_));
    if (kinder.Count() == 0)
      kinder.Add(Einfach(std::string(kKeine), std::string(), besitzer->auf_));
  };
  if (besitzer->auf_)
    besitzer->auf_(std::move(anwenden));
  else
    anwenden();
}

// ---- Fenster ----------------------------------------------------------------------------------

const Typ& VariablenFenster::KlassenTyp() {
  static const Typ t("VariablenFenster", &DockPane::KlassenTyp());
  return t;
}

// The tree data built here reads and writes the expanded state through the node, so opening a row
// in the grid ends up in SetAufgeklappt and triggers the load.
VariablenFenster::VariablenFenster(std::int32_t modus, std::shared_ptr<Dispatcher> dispatcher)
    : modus_(modus), dispatcher_(std::move(dispatcher)) {
  if (modus_ != kLokal && modus_ != kUeberwachen)
    throw base::ArgumentBereichFehler("modus", std::to_string(modus));
  baum_ = std::make_shared<Baumdaten<VariablenKnoten>>(
      [](VariablenKnoten& k) -> ListeRef { return k.Kindknoten(); });
  baum_->Aufgeklappt = BindingPath::Stufe<VariablenKnoten, bool>(
      "Aufgeklappt", [](VariablenKnoten& k) { return k.Aufgeklappt(); },
      [](VariablenKnoten& k, const bool& wert) { k.SetAufgeklappt(wert); });
}

void VariablenFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(modus_ == kLokal ? "debuggen.lokal" : "debuggen.ueberwachen");
  SetTitle(modus_ == kLokal ? "Lokal" : "Überwachen 1");
  // The column callbacks hold the window weakly: the window owns the table and the table its
  // columns, so a shared pointer would close a cycle and keep all of them alive.
  const auto schwach =
      std::weak_ptr<VariablenFenster>(std::static_pointer_cast<VariablenFenster>(shared_from_this()));

  using Schreiben = std::function<void(VariablenKnoten&, const std::string&)>;
  const auto spalte = [](const char* name, double breite, std::function<std::string(VariablenKnoten&)> lesen,
                         Schreiben schreiben) {
    auto s = Neu<DataGridTextColumn>();
    s->SetHeader(Neu<Zeichenkette>(name));
    s->SetWidth(GridLength(breite, GridUnitType::Pixel));
    s->SetSortMemberPath(name);
    // Has to be determined before schreiben is moved into the binding path below. An empty
    // function makes the column read-only.
    const bool schreibbar = bool(schreiben);
    s->SetIsReadOnly(!schreibbar);
    std::shared_ptr<const IBindingPath<VariablenKnoten, std::string>> pfad =
        BindingPath::Stufe<VariablenKnoten, std::string>(name, std::move(lesen), std::move(schreiben));
    s->SetBinding(Zellbindung<>::Aus(std::move(pfad), schreibbar));
    return s;
  };
  const auto selbst = [](VariablenKnoten& k) {
    return std::static_pointer_cast<VariablenKnoten>(k.shared_from_this());
  };

  tabelle_ = Neu<TreeDataGrid>();
  tabelle_->SetSelectionMode(SelectionMode::Single);
  // Die Zeilen spiegeln einen Speicher: das Gitter selbst legt keine an und entfernt keine.
  tabelle_->SetValue(DataGrid::CanUserDeleteRowsProperty, false);
  tabelle_->SetValue(DataGrid::CanUserAddRowsProperty, false);
  // Stays empty in the locals window, which makes the name column read-only there.
  Schreiben umbenennen;
  if (modus_ == kUeberwachen)
    umbenennen = [schwach, selbst](VariablenKnoten& k, const std::string& text) {
      if (auto f = schwach.lock())
        f->Umbenennen(selbst(k), text);
    };
  // Die Namen in der Baumspalte: sie rückt jede Zeile um ihre Tiefe ein und zeichnet den Pfeil.
  auto name = spalte(
      "Name", 220, [](VariablenKnoten& k) { return k.Name(); }, std::move(umbenennen));
  // The expander column wraps the text column and is the one added to the grid, so width, sort
  // path and read-only state are copied onto it.
  auto baumspalte = Neu<DataGridExpanderColumn>(name);
  baumspalte->SetWidth(name->Width());
  baumspalte->SetSortMemberPath(name->SortMemberPath());
  baumspalte->SetIsReadOnly(name->IsReadOnly());
  tabelle_->Columns().Add(baumspalte);
  tabelle_->Columns().Add(spalte(
      "Wert", 320, [](VariablenKnoten& k) { return k.Wert(); },
      [schwach, selbst](VariablenKnoten& k, const std::string& text) {
        if (auto f = schwach.lock())
          (void)f->SetzeAsync(selbst(k), text);
      }));
  tabelle_->Columns().Add(spalte(
      "Typ", 160, [](VariablenKnoten& k) { return k.Typ(); }, nullptr));
  tabelle_->SetBaum(baum_);
  tabelle_->SetRoots(wurzeln_);
  SetContent(tabelle_);
  // Offers the empty input row before any session has been shown.
  if (modus_ == kUeberwachen)
    FuelleUeberwachen();
}

Ref<VariablenKnoten> VariablenFenster::Wurzel(std::int32_t i) const {
  if (i < 0 || i >= wurzeln_->Count())
    return nullptr;
  return std::static_pointer_cast<VariablenKnoten>(wurzeln_->Item(i));
}

void VariablenFenster::Auf(std::function<void()> arbeit) {
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    arbeit();
    return;
  }
  try {
    dispatcher_->Post(DispatcherPrioritaet::Normal, std::move(arbeit));
  } catch (const base::UngueltigeOperationFehler&) {
    // Beendet oder voll: die Arbeit fällt weg.
  }
}

VariablenKnoten::Aufruf VariablenFenster::AufDesFensters() {
  const auto schwach =
      std::weak_ptr<VariablenFenster>(std::static_pointer_cast<VariablenFenster>(shared_from_this()));
  // Rows may outlive the window; work that arrives after it is gone is dropped.
  return [schwach](std::function<void()> arbeit) {
    if (auto f = schwach.lock())
      f->Auf(std::move(arbeit));
  };
}

VariablenKnoten::Lader VariablenFenster::Lade(std::shared_ptr<core::DebugSitzung> sitzung) {
  // Held weakly so that rows still on display do not keep a finished session alive. Expanding one
  // afterwards gets an empty list.
  const std::weak_ptr<core::DebugSitzung> schwach = sitzung;
  return [schwach](std::int32_t referenz, std::int32_t start,
                   std::int32_t anzahl) -> base::Aufgabe<std::vector<protocols::DapVariable>> {
    if (auto s = schwach.lock())
      return s->VariablenAsync(referenz, start, anzahl);
    return base::Aufgabe<std::vector<protocols::DapVariable>>::Fertig({});
  };
}

// Refills the existing collection instead of swapping it, because the grid was given this very
// object in NachDemBau.
void VariablenFenster::Setze(const std::vector<Ref<VariablenKnoten>>& zeilen) {
  wurzeln_->Clear();
  for (const auto& z : zeilen)
    wurzeln_->Add(z);
}

void VariablenFenster::FuelleUeberwachen() {
  // On an empty collection the index is -1 and Wurzel returns null, so a row is added. An existing
  // nameless last row is kept, so repeated calls add no second one.
  const auto letzte = Wurzel(wurzeln_->Count() - 1);
  if (letzte && letzte->Name().empty())
    return;
  wurzeln_->Add(Einfach(std::string(), std::string(), AufDesFensters()));
}

base::Aufgabe<std::vector<Ref<VariablenKnoten>>> VariablenFenster::LokaleAsync(
    std::shared_ptr<core::DebugSitzung> sitzung, core::DebugRahmen rahmen) {
  const auto lader = Lade(sitzung);
  const auto auf = AufDesFensters();
  std::vector<Ref<VariablenKnoten>> zeilen;
  auto bereicheAufgabe = sitzung->BereicheAsync(rahmen.Id, std::nullopt);
  const std::vector<protocols::DapBereich> bereiche = co_await std::move(bereicheAufgabe);
  // A single scope is flattened: its variables become the roots and carry its reference, which
  // keeps their values editable. With several scopes each becomes an expandable root, and with
  // none the list stays empty.
  if (bereiche.size() == 1) {
    const std::int32_t referenz = bereiche[0].Referenz;
    auto variablenAufgabe = sitzung->VariablenAsync(referenz, 0, 0);
    const std::vector<protocols::DapVariable> variablen = co_await std::move(variablenAufgabe);
    zeilen.reserve(variablen.size());
    for (const auto& v : variablen)
      zeilen.push_back(VariablenKnoten::AusVariable(v, referenz, lader, auf));
  } else {
    for (const auto& b : bereiche)
      zeilen.push_back(
          Neu<VariablenKnoten>(b.Name, std::string(), std::string(), b.Referenz, std::nullopt, lader, auf));
  }
  co_return zeilen;
}

base::Aufgabe<std::vector<Ref<VariablenKnoten>>> VariablenFenster::UeberwachteAsync(
    std::shared_ptr<core::DebugSitzung> sitzung, std::optional<core::DebugRahmen> rahmen,
    std::vector<std::string> ausdruecke) {
  const auto lader = Lade(sitzung);
  const auto auf = AufDesFensters();
  std::vector<Ref<VariablenKnoten>> zeilen;
  zeilen.reserve(ausdruecke.size());
  // Evaluates one expression after another and adds exactly one row for each, failed or not. Row i
  // therefore belongs to expression i, which Umbenennen relies on.
  for (const auto& ausdruck : ausdruecke) {
    if (!sitzung || !rahmen) {
      zeilen.push_back(Einfach(ausdruck, std::string(), auf));
      continue;
    }
    auto auswertung = sitzung->AuswertenAsync(ausdruck, rahmen->Id, "watch");
    const core::DebugAuswertung ergebnis = co_await std::move(auswertung);
    if (ergebnis.Wert) {
      const protocols::DapVariable& v = *ergebnis.Wert;
      zeilen.push_back(Neu<VariablenKnoten>(ausdruck, v.Wert, v.Typ.value_or(std::string()), v.Referenz,
                                            v.Indiziert, lader, auf));
    } else {
      // A failed evaluation shows its error text in the value column.
      zeilen.push_back(Einfach(ausdruck, ergebnis.Fehler.value_or(std::string()), auf));
    }
  }
  co_return zeilen;
}

base::Aufgabe<void> VariablenFenster::ZeigeAsync(std::shared_ptr<core::DebugSitzung> sitzung,
                                                 std::optional<core::DebugRahmen> rahmen) {
  // Keeps the window alive across the awaits below, which go on to use its members.
  const auto selbst = std::static_pointer_cast<VariablenFenster>(shared_from_this());
  // Raised before any await. If call 1 is still loading when call 2 starts, generation_ is 2, and
  // call 1 finds its g of 1 outdated and leaves the rows alone. Clearing the locals also
  // invalidates a running load this way.
  const std::uint32_t g = ++generation_;
  sitzung_ = sitzung;
  rahmen_ = rahmen;
  if (modus_ == kLokal) {
    if (!sitzung || !rahmen) {
      Setze({});
      co_return;
    }
    auto laden = LokaleAsync(sitzung, *rahmen);
    auto zeilen = co_await std::move(laden);
    if (generation_ == g)
      Setze(zeilen);
    co_return;
  }
  auto laden = UeberwachteAsync(sitzung, rahmen, ausdruecke_);
  auto zeilen = co_await std::move(laden);
  if (generation_ != g)
    co_return;
  Setze(zeilen);
  FuelleUeberwachen();
}

base::Aufgabe<void> VariablenFenster::SetzeAusdruecke(std::vector<std::string> liste) {
  ausdruecke_.clear();
  for (auto& a : liste) {
    // Blank entries are skipped without counting towards the limit: 3 blank and 201 filled ones
    // leave the first 200 filled ones.
    if (ausdruecke_.size() >= kAusdrueckeMax)
      break;
    if (!Trimme(a).empty())
      ausdruecke_.push_back(std::move(a));
  }
  return ZeigeAsync(sitzung_, rahmen_);
}

// Maps the row to its expression by index. With two expressions, rows 0 and 1 replace or, when the
// text is blank, erase theirs, while row 2 is the input row and appends. Child rows are not in
// wurzeln_ and are ignored.
void VariablenFenster::Umbenennen(const Ref<VariablenKnoten>& knoten, std::optional<std::string> text) {
  const std::int32_t i = knoten ? wurzeln_->IndexOf(knoten) : -1;
  if (i < 0)
    return;
  const std::string t = Trimme(text.value_or(std::string()));
  if (std::size_t(i) < ausdruecke_.size()) {
    if (t.empty())
      ausdruecke_.erase(ausdruecke_.begin() + i);
    else
      ausdruecke_[std::size_t(i)] = t;
  } else if (!t.empty()) {
    // With the list full, nothing is stored, no event is raised and nothing is reloaded.
    if (ausdruecke_.size() >= kAusdrueckeMax)
      return;
    ausdruecke_.push_back(t);
  }
  ausdrueckeGeaendert_.Loese();
  (void)ZeigeAsync(sitzung_, rahmen_);
}

base::Aufgabe<void> VariablenFenster::SetzeAsync(Ref<VariablenKnoten> knoten, std::string text) {
  // Top-level watch rows and scope rows have parent reference 0, so edits to their values end here
  // without a request.
  if (!knoten || !sitzung_ || knoten->ElternReferenz() <= 0 || !sitzung_->Faehigkeiten().VariableSetzen)
    co_return;
  const auto selbst = std::static_pointer_cast<VariablenFenster>(shared_from_this());
  auto setzen = sitzung_->SetzeVariableAsync(knoten->ElternReferenz(), knoten->Name(), std::move(text));
  const core::DebugAuswertung ergebnis = co_await std::move(setzen);
  if (!ergebnis.Wert)
    co_return;  // abgelehnt: die Zeile behält ihren Wert
  // Shows the value the session reports back, which may be formatted differently from the text
  // typed in.
  Auf([knoten, wert = ergebnis.Wert->Wert] { knoten->SetWert(wert); });
}

}  // namespace velmor::studio::app
