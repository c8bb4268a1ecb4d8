/*
 * Compares and prints the value parts of a snapshot node, reports which groups of properties
 * differ between two nodes, and finds tables, rows, cells and column headers within one snapshot.
 * Nodes refer to each other by number alone, so the table searches follow those numbers through
 * the snapshot's index to a place in its node vector. The constructor therefore has to leave that
 * index complete before a lookup can work. The table functions keep no state of their own and
 * return pointers into the snapshot they were given.
 */
#include "ui/accessibility/BarriereStand.h"

#include <cmath>

#include "base/Fehler.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

// With plain == a NaN differs from itself, so an unchanged node holding one would count as changed
// in every comparison. There is no tolerance: 1.0 and 1.0001 are different.
bool Gleich(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool Gleich(const graphics::Rect& a, const graphics::Rect& b) noexcept {
  return Gleich(a.X, b.X) && Gleich(a.Y, b.Y) && Gleich(a.Width, b.Width) && Gleich(a.Height, b.Height);
}

std::string Z(double x) {
  return Wertart<double>::Text(x);
}

const char* W(bool b) {
  return b ? "True" : "False";
}

}  // namespace

bool operator==(const BarriereBereich& a, const BarriereBereich& b) noexcept {
  return Gleich(a.Wert, b.Wert) && Gleich(a.Minimum, b.Minimum) && Gleich(a.Maximum, b.Maximum) &&
         Gleich(a.KleinerSchritt, b.KleinerSchritt) && Gleich(a.GrosserSchritt, b.GrosserSchritt) &&
         a.NurLesen == b.NurLesen;
}

std::ostream& operator<<(std::ostream& aus, const BarriereBereich& b) {
  return aus << "BarriereBereich { Wert = " << Z(b.Wert) << ", Minimum = " << Z(b.Minimum)
             << ", Maximum = " << Z(b.Maximum) << ", KleinerSchritt = " << Z(b.KleinerSchritt)
             << ", GrosserSchritt = " << Z(b.GrosserSchritt) << ", NurLesen = " << W(b.NurLesen) << " }";
}

bool operator==(const BarriereBildlauf& a, const BarriereBildlauf& b) noexcept {
  return Gleich(a.Waagrecht, b.Waagrecht) && Gleich(a.Senkrecht, b.Senkrecht) &&
         Gleich(a.SichtWaagrecht, b.SichtWaagrecht) && Gleich(a.SichtSenkrecht, b.SichtSenkrecht) &&
         a.RolltWaagrecht == b.RolltWaagrecht && a.RolltSenkrecht == b.RolltSenkrecht;
}

std::ostream& operator<<(std::ostream& aus, const BarriereBildlauf& b) {
  return aus << "BarriereBildlauf { Waagrecht = " << Z(b.Waagrecht) << ", Senkrecht = " << Z(b.Senkrecht)
             << ", SichtWaagrecht = " << Z(b.SichtWaagrecht) << ", SichtSenkrecht = " << Z(b.SichtSenkrecht)
             << ", RolltWaagrecht = " << W(b.RolltWaagrecht) << ", RolltSenkrecht = " << W(b.RolltSenkrecht)
             << " }";
}

bool operator==(const BarriereText& a, const BarriereText& b) noexcept {
  return a.Laenge == b.Laenge && a.AuswahlAnfang == b.AuswahlAnfang && a.AuswahlLaenge == b.AuswahlLaenge &&
         a.Caret == b.Caret && Gleich(a.CaretRechteck, b.CaretRechteck);
}

std::ostream& operator<<(std::ostream& aus, const BarriereText& t) {
  return aus << "BarriereText { Laenge = " << t.Laenge << ", AuswahlAnfang = " << t.AuswahlAnfang
             << ", AuswahlLaenge = " << t.AuswahlLaenge << ", Caret = " << t.Caret
             << ", CaretRechteck = " << Z(t.CaretRechteck.X) << ", " << Z(t.CaretRechteck.Y) << ", "
             << Z(t.CaretRechteck.Width) << ", " << Z(t.CaretRechteck.Height) << " }";
}

AutomationOrientation BarriereKnoten::TeilerAusrichtung() const noexcept {
  if (Rolle != AutomationRolle::Teiler)
    return AutomationOrientation::None;
  if (Ausrichtung != AutomationOrientation::None)
    return Ausrichtung;
  // A narrow divider of 4 by 300 is Vertical, one of 300 by 4 Horizontal, and a square one counts
  // as Vertical. A zero, negative or NaN side fails the test and leaves None.
  if (Breite > 0 && Hoehe > 0)
    return Breite <= Hoehe ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal;
  return AutomationOrientation::None;
}

// n is the new node and a the old one. Id, Eltern and Kinder are not compared, so a node whose
// only change is its list of children yields Keine here.
BarriereEigenschaft BarriereKnoten::Unterschiede(const BarriereKnoten& n, const BarriereKnoten& a) noexcept {
  using E = BarriereEigenschaft;
  auto d = E::Keine;
  const auto setze = [&d](bool verschieden, E bit) {
    if (verschieden)
      d = d | bit;
  };
  setze(n.Rolle != a.Rolle, E::Rolle);
  setze(n.Name != a.Name, E::Name);
  setze(n.Hilfetext != a.Hilfetext, E::Hilfetext);
  // Five fields share this one bit; a receiver that needs to know which of them changed has to
  // compare the nodes itself.
  setze(n.Zustand != a.Zustand || n.Kennwort != a.Kennwort || n.Muster != a.Muster ||
            n.Ausrichtung != a.Ausrichtung || n.Live != a.Live,
        E::Zustand);
  setze(n.Wert != a.Wert || n.WertNurLesen != a.WertNurLesen, E::Wert);
  setze(n.Umschaltzustand != a.Umschaltzustand, E::Umschalten);
  setze(n.Klappzustand != a.Klappzustand, E::Klappen);
  setze(!(n.Bereich == a.Bereich), E::Bereich);
  setze(!(n.Bildlauf == a.Bildlauf), E::Bildlauf);
  // Offsets count from the start of the published excerpt, so the excerpt can move from 0 to 100
  // while length and caret stay equal. Comparing Textanfang as well catches that.
  setze(!(n.Text == a.Text) || n.Textanfang != a.Textanfang, E::Text);
  setze(!Gleich(n.Rechteck(), a.Rechteck()), E::Rechteck);
  setze(n.Ebene != a.Ebene || n.Stelle != a.Stelle || n.Satzgroesse != a.Satzgroesse || n.Zeile != a.Zeile ||
            n.Spalte != a.Spalte || n.Zeilen != a.Zeilen || n.Spalten != a.Spalten || n.Gitter != a.Gitter,
        E::Satz);
  // Auswahl is compared as a sequence: {3, 5} and {5, 3} count as different.
  setze(n.Mehrfachauswahl != a.Mehrfachauswahl || n.AuswahlNoetig != a.AuswahlNoetig ||
            n.Auswahlbehaelter != a.Auswahlbehaelter || n.Auswahl != a.Auswahl,
        E::Auswahl);
  return d;
}

// ---- BarriereStand ------------------------------------------------------------------------------

BarriereStand::BarriereStand(std::vector<BarriereKnoten> knoten, std::int64_t stand, std::int32_t fokus,
                             bool gekuerzt)
    : BarriereStand(std::move(knoten), {}, stand, fokus, gekuerzt) {}

BarriereStand::BarriereStand(std::vector<BarriereKnoten> knoten, BarriereVerzeichnis index,
                             std::int64_t stand, std::int32_t fokus, bool gekuerzt)
    : knoten_(std::move(knoten)),
      index_(std::move(index)),
      stand_(stand),
      fokus_(fokus),
      gekuerzt_(gekuerzt) {
  // The test reads the member because the parameter has already been moved from. Wurzel() takes
  // the last element, which an empty vector does not have.
  if (knoten_.empty())
    throw base::ArgumentFehler("Ein Stand braucht wenigstens seine Wurzel.", "knoten");
  // Equal counts are the only sign that the supplied index fits; its entries are not checked. The
  // caller must make sure that each number leads to its place in this very vector.
  if (index_.size() == knoten_.size())
    return;
  // Clearing first removes entries that could point to places outside this vector. The table is
  // sized up front, so the loop never makes it grow: 10000 nodes need at least 20000 slots and get
  // 32768.
  index_.Leere(knoten_.size());
  // For a repeated number the later node wins: with the numbers 7, 8, 7 the index holds two
  // entries and 7 leads to place 2. Eindeutig() is then false.
  for (std::uint32_t i = 0; i < knoten_.size(); ++i)
    index_.Setze(knoten_[i].Id, i);
}

// The pointer refers to an element of knoten_ and is valid only as long as this snapshot keeps its
// nodes.
const BarriereKnoten* BarriereStand::Knoten(std::int32_t id) const noexcept {
  const auto* stelle = index_.Finde(id);
  return stelle ? &knoten_[*stelle] : nullptr;
}

// ---- BarriereTabelle ----------------------------------------------------------------------------

namespace {

// The snapshot is tested first, so if both are null the error names "stand".
void Pruefe(const BarriereStand* stand, const BarriereKnoten* knoten, const char* name) {
  if (!stand)
    throw base::ArgumentNullFehler("stand");
  if (!knoten)
    throw base::ArgumentNullFehler(name);
}

// Ruft tu mit jedem Kind der Tabelle, bis es true gibt; ein Rollbereich zwischen Tabelle und Zeilen
// (das Datengitter rollt seine Zeilen in einem) zählt mit seinen Kindern, als stünden sie direkt
// darunter.
template <class F>
const BarriereKnoten* JedesKind(const BarriereStand& stand, const BarriereKnoten& tabelle, F&& tu) {
  for (const auto id : tabelle.Kinder) {
    const auto* k = stand.Knoten(id);
    if (!k)
      continue;
    // A scroll area is itself offered to tu before its children are. Only one level is opened: a
    // scroll area inside another is offered, but not entered.
    if (tu(*k))
      return k;
    if (k->Rolle != AutomationRolle::Bildlaufbereich)
      continue;
    for (const auto innen : k->Kinder)
      if (const auto* r = stand.Knoten(innen); r && tu(*r))
        return r;
  }
  return nullptr;
}

// Das erste Kind mit der Rolle und der Stelle.
const BarriereKnoten* KindMit(const BarriereStand& stand, const BarriereKnoten& eltern, AutomationRolle rolle,
                              std::int32_t stelle) {
  return JedesKind(stand, eltern,
                   [&](const BarriereKnoten& k) { return k.Rolle == rolle && k.Stelle == stelle; });
}

}  // namespace

const BarriereKnoten* BarriereTabelle::TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten) {
  Pruefe(stand, knoten, "knoten");
  const BarriereKnoten* t = nullptr;
  switch (knoten->Rolle) {
    case AutomationRolle::Tabelle:
      t = knoten;
      break;
    case AutomationRolle::Tabellenzelle:
      // A cell names its table through Gitter, so its row is not needed for this step.
      t = stand->Knoten(knoten->Gitter);
      break;
    case AutomationRolle::Tabellenzeile:
    case AutomationRolle::Spaltenkopf:
      t = stand->Knoten(knoten->Eltern);
      // Skips one scroll area on the way up, matching the single level that JedesKind opens on the
      // way down.
      if (t && t->Rolle == AutomationRolle::Bildlaufbereich)
        t = stand->Knoten(t->Eltern);
      break;
    default:
      return nullptr;
  }
  // The number may lead to no node or to one with another role; both give nullptr.
  return t && t->Rolle == AutomationRolle::Tabelle ? t : nullptr;
}

const BarriereKnoten* BarriereTabelle::Kopf(const BarriereStand* stand, const BarriereKnoten* zelle) {
  Pruefe(stand, zelle, "zelle");
  if (zelle->Rolle != AutomationRolle::Tabellenzelle)
    return nullptr;
  const auto* t = TabelleVon(stand, zelle);
  return t ? KopfDerSpalte(stand, t, zelle->Spalte) : nullptr;
}

const BarriereKnoten* BarriereTabelle::KopfDerSpalte(const BarriereStand* stand,
                                                     const BarriereKnoten* tabelle, std::int32_t spalte) {
  Pruefe(stand, tabelle, "tabelle");
  // Columns count from 0 but Stelle from 1, so column 0 looks for Stelle 1. INT32_MAX is turned
  // away because adding 1 would overflow. A cell still holding the default Spalte of -1 ends here
  // too.
  if (spalte < 0 || spalte == INT32_MAX)
    return nullptr;
  return KindMit(*stand, *tabelle, AutomationRolle::Spaltenkopf, spalte + 1);
}

const BarriereKnoten* BarriereTabelle::Zeile(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                             std::int32_t zeile) {
  Pruefe(stand, tabelle, "tabelle");
  if (zeile < 0 || zeile == INT32_MAX)
    return nullptr;
  return KindMit(*stand, *tabelle, AutomationRolle::Tabellenzeile, zeile + 1);
}

const BarriereKnoten* BarriereTabelle::Zelle(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                             std::int32_t zeile, std::int32_t spalte) {
  Pruefe(stand, tabelle, "tabelle");
  // spalte needs no upper limit, since it is compared as it is and never increased.
  if (zeile < 0 || spalte < 0 || zeile == INT32_MAX)
    return nullptr;
  const BarriereKnoten* gefunden = nullptr;
  // JedesKind would return the row, so the lambda passes the cell out through gefunden and uses
  // true only to stop the walk.
  JedesKind(*stand, *tabelle, [&](const BarriereKnoten& r) {
    if (r.Rolle != AutomationRolle::Tabellenzeile || r.Stelle != zeile + 1)
      return false;
    for (const auto zid : r.Kinder) {
      const auto* z = stand->Knoten(zid);
      if (z && z->Rolle == AutomationRolle::Tabellenzelle && z->Zeile == zeile && z->Spalte == spalte) {
        gefunden = z;
        return true;
      }
    }
    // A row with the right Stelle but without the cell does not end the search; a further row with
    // the same Stelle is still tried.
    return false;
  });
  return gefunden;
}

}  // namespace velmor::ui
