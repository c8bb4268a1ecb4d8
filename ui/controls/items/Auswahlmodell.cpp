/*
 * Membership lives in menge_, the order of choosing in reihenfolge_, and ausstehend_ names entries
 * that are deselected but still hold their slot in that order. The input and selection operations
 * wrap their work in Aktion, which opens the batch, runs the steps, compacts the order and then
 * raises the event. The private steps all end in Nimm and Lass, which write to charge_ and so may
 * run only inside Aktion. SetzeAktuell, SetzeAnker, Verschiebe and Bewege touch only the indices
 * and raise no event.
 */
#include "ui/controls/items/Auswahlmodell.h"

#include <algorithm>
#include <string>

#include "ui/core/Anwendung.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

namespace {

bool Hat(ModifierKeys tasten, ModifierKeys t) noexcept {
  return (static_cast<std::uint8_t>(tasten) & static_cast<std::uint8_t>(t)) != 0;
}

}  // namespace

Auswahlmodell::Auswahlmodell(Anzahl anzahl, ElementAn element)
    : anzahl_(std::move(anzahl)),
      element_(std::move(element)),
      besitzerThread_(VelmorObject::AktuellerThread()) {
  if (!anzahl_)
    throw base::ArgumentNullFehler("anzahl");
  if (!element_)
    throw base::ArgumentNullFehler("element");
}

void Auswahlmodell::Pruefe() const {
  if (VelmorObject::AktuellerThread() != besitzerThread_)
    throw base::UngueltigeOperationFehler(kFremderThread);
}

// The result refers to a member, either sicht_ or reihenfolge_, so a later call or change can
// rewrite it under the caller; copy it to keep it.
const std::vector<ObjektRef>& Auswahlmodell::Gewaehlte() {
  Pruefe();
  if (charge_ && !ausstehend_.empty()) {
    // In einer Charge bleibt die Reihenfolge unverdichtet, damit ein Zurücknehmen jedes Element an
    // seinen Platz bringt; gelesen wird eine gefilterte Sicht.
    sicht_.clear();
    for (const ObjektRef& e : reihenfolge_)
      if (!ausstehend_.contains(e))
        sicht_.push_back(e);
    return sicht_;
  }
  Verdichte();
  return reihenfolge_;
}

bool Auswahlmodell::IstGewaehlt(const ObjektRef& element) const {
  Pruefe();
  return menge_.contains(element);
}

void Auswahlmodell::Verdichte() {
  if (ausstehend_.empty() || (charge_ && !charge_->abschluss))
    return;
  std::erase_if(reihenfolge_, [this](const ObjektRef& e) { return ausstehend_.contains(e); });
  ausstehend_.clear();
}

// ---- Schritte ------------------------------------------------------------------------------------

void Auswahlmodell::Vermerke(const ObjektRef& element, bool hinzu) {
  Charge& c = *charge_;
  // An opposite step in the same batch cancels out: deselecting B and selecting it again takes B
  // out of wegMenge and reports nothing. The entry in the list c.weg stays behind until Fertig
  // sorts it out.
  Menge& gegen = hinzu ? c.wegMenge : c.neuMenge;
  if (gegen.erase(element) > 0)
    return;
  Menge& menge = hinzu ? c.neuMenge : c.wegMenge;
  if (menge.insert(element).second)
    (hinzu ? c.neu : c.weg).push_back(element);
}

void Auswahlmodell::Nimm(const ObjektRef& element) {
  if (!menge_.insert(element).second)
    return;
  // An element deselected earlier in this batch still has its slot, so it is not appended again: A
  // B C stays A B C after Lass(B) and Nimm(B). The flag in the log tells the rollback which of the
  // two cases it was.
  const bool warAusstehend = ausstehend_.erase(element) > 0;
  if (!warAusstehend)
    reihenfolge_.push_back(element);
  charge_->protokoll.push_back({element, true, warAusstehend});
  Vermerke(element, true);
}

void Auswahlmodell::Lass(const ObjektRef& element) {
  if (menge_.erase(element) == 0)
    return;
  // The order list keeps its length here, which lets callers walk it by position while they
  // deselect.
  ausstehend_.insert(element);
  charge_->protokoll.push_back({element, false, false});
  Vermerke(element, false);
}

void Auswahlmodell::Ersetze(const ObjektRef& element, std::int32_t von, std::int32_t bis, bool behalten,
                            bool mitElement) {
  // Ein Bereich wächst die Mengen in einem Schritt statt in Verdopplungen, die jeden Streuwert neu
  // berechnen.
  const std::size_t dazu = bis >= von ? static_cast<std::size_t>(bis - von) + 1 : 0;
  if (dazu > 1) {
    menge_.reserve(menge_.size() + dazu);
    charge_->neuMenge.reserve(charge_->neuMenge.size() + dazu);
  }
  if (!behalten) {
    // The target set is built first so that elements in both the old and the new selection are
    // left alone. With items 2, 3, 4 chosen and the range 3 to 5, only 2 is dropped and only 5 is
    // added, and the event names just these two.
    Menge ziel;
    ziel.reserve(dazu + (mitElement ? 1 : 0));
    if (mitElement)
      ziel.insert(element);
    for (std::int32_t i = von; i <= bis; ++i)
      ziel.insert(element_(i));
    for (std::size_t p = 0; p < reihenfolge_.size(); ++p) {
      const ObjektRef e = reihenfolge_[p];
      if (menge_.contains(e) && !ziel.contains(e))
        Lass(e);
    }
  }
  if (mitElement)
    Nimm(element);
  for (std::int32_t i = von; i <= bis; ++i)
    Nimm(element_(i));
}

void Auswahlmodell::Setze(const ObjektRef& element, std::int32_t index) {
  // Set before the early exit, so choosing the sole selected element again still updates the
  // index.
  zuletzt_ = index;
  if (menge_.size() == 1 && menge_.contains(element))
    return;
  Ersetze(element, 0, -1, false, true);
}

void Auswahlmodell::Schalte(const ObjektRef& element, std::int32_t index) {
  // Deselecting leaves zuletzt_ as it was; only a selection moves it.
  if (menge_.contains(element)) {
    Lass(element);
  } else {
    Nimm(element);
    zuletzt_ = index;
  }
}

void Auswahlmodell::Bereich(std::int32_t a, std::int32_t b, bool behalten) {
  // The anchor may lie on either side: anchor 7 and index 3 give 3 to 7. The null element is never
  // inserted because mitElement is false.
  Ersetze(nullptr, std::min(a, b), std::max(a, b), behalten, false);
  zuletzt_ = -1;
}

void Auswahlmodell::Begrenze() {
  // With three items left, a current index of 5 becomes 2, and an empty list gives -1. zuletzt_ is
  // dropped instead of clamped, as the last item is not the one that was chosen.
  const std::int32_t n = anzahl_();
  if (aktuell_ >= n)
    aktuell_ = n - 1;
  if (anker_ >= n)
    anker_ = n - 1;
  if (zuletzt_ >= n)
    zuletzt_ = -1;
}

void Auswahlmodell::WaehleErsatz(const Ersatz& ersatz) {
  // A replacement is asked for only when nothing is selected; an index outside the list leaves the
  // selection empty.
  if (!menge_.empty() || !ersatz)
    return;
  const std::int32_t i = ersatz();
  if (Gueltig(i))
    Setze(element_(i), i);
}

// ---- Charge --------------------------------------------------------------------------------------

Objektliste Auswahlmodell::Fertig(Objektliste& liste, Menge& menge) {
  // Each insertion into the set also appended to the list, so equal sizes mean nothing was
  // cancelled. Otherwise erase lets an element through once: after deselecting, selecting and
  // deselecting B the list holds B twice and the set once, and B is reported once.
  if (liste.size() == menge.size())
    return std::move(liste);
  Objektliste netto;
  netto.reserve(menge.size());
  for (auto& e : liste)
    if (menge.erase(e) > 0)
      netto.push_back(std::move(e));
  return netto;
}

void Auswahlmodell::Zuruecknehmen() {
  auto& protokoll = charge_->protokoll;
  // Undoing runs backwards, so an element that Nimm appended is at the end again when its turn
  // comes and pop_back removes the right one. A failing step is reported and the remaining ones
  // still run.
  for (auto it = protokoll.rbegin(); it != protokoll.rend(); ++it) {
    try {
      if (!it->Hinzu) {
        menge_.insert(it->Element);
        ausstehend_.erase(it->Element);
      } else {
        menge_.erase(it->Element);
        if (it->WarAusstehend)
          ausstehend_.insert(it->Element);
        else if (!reihenfolge_.empty())
          reihenfolge_.pop_back();
      }
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
    }
  }
  try {
    charge_->abschluss = true;
    Verdichte();
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

void Auswahlmodell::Aktion(const std::function<void()>& schritt) {
  Pruefe();
  // A nested call has no error handling of its own; its exception reaches the outermost Aktion,
  // which undoes the whole batch.
  if (charge_) {
    schritt();
    return;
  }
  // The log covers only the selection, so the three indices are saved separately for the rollback.
  const std::int32_t aktuell = aktuell_, anker = anker_, zuletzt = zuletzt_;
  charge_.emplace();
  Objektliste hinzu, weg;
  try {
    schritt();
    charge_->abschluss = true;
    Verdichte();
    hinzu = Fertig(charge_->neu, charge_->neuMenge);
    weg = Fertig(charge_->weg, charge_->wegMenge);
    // The batch is closed before the event, so a handler can read the compacted order and start a
    // batch of its own.
    charge_.reset();
  } catch (...) {
    Zuruecknehmen();
    aktuell_ = aktuell;
    anker_ = anker;
    zuletzt_ = zuletzt;
    charge_.reset();
    // A true result counts as handled and the caller returns normally with the old state;
    // otherwise the exception travels on.
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return;
    throw;
  }
  if (!hinzu.empty() || !weg.empty())
    geaendert_.Loese(hinzu, weg);
}

// ---- Operationen ---------------------------------------------------------------------------------

void Auswahlmodell::SetModus(SelectionMode modus) {
  Pruefe();
  if (static_cast<std::uint8_t>(modus) > 2)
    throw base::ArgumentBereichFehler("value", std::to_string(static_cast<int>(modus)));
  modus_ = modus;
  if (modus == SelectionMode::Single && menge_.size() > 1)
    Aktion([this] {
      // The element chosen earliest survives, not the one highest in the list. Its index is not
      // known here, hence the -1.
      const ObjektRef erstes = Gewaehlte().front();
      Setze(erstes, -1);
    });
}

void Auswahlmodell::Klicke(std::int32_t index, ModifierKeys tasten) {
  Pruefe();
  if (!Gueltig(index))
    return;
  const bool strg = Hat(tasten, ModifierKeys::Control), umschalt = Hat(tasten, ModifierKeys::Shift);
  Aktion([&] {
    const ObjektRef element = element_(index);
    // A range leaves the anchor in place, so with anchor 3 a Shift click on 6 selects 3 to 6 and a
    // following one on 1 selects 1 to 3. Without an anchor, Shift alone acts like a plain click
    // and sets one.
    const bool bereich = modus_ == SelectionMode::Extended && umschalt && anker_ >= 0;
    switch (modus_) {
      case SelectionMode::Single:
        if (strg && menge_.contains(element))
          Lass(element);
        else
          Setze(element, index);
        break;
      case SelectionMode::Multiple:
        Schalte(element, index);
        break;
      case SelectionMode::Extended:
        if (bereich)
          Bereich(anker_, index, strg);
        else if (strg)
          Schalte(element, index);
        else
          Setze(element, index);
        break;
    }
    aktuell_ = index;
    if (!bereich)
      anker_ = index;
  });
}

void Auswahlmodell::Navigiere(std::int32_t index, ModifierKeys tasten) {
  Pruefe();
  const std::int32_t n = anzahl_();
  if (n < 1)
    return;
  // Unlike Klicke, an index past the ends is clamped, so a step beyond the last item stays on it.
  index = std::clamp(index, 0, n - 1);
  const bool strg = Hat(tasten, ModifierKeys::Control), umschalt = Hat(tasten, ModifierKeys::Shift);
  Aktion([&] {
    aktuell_ = index;
    switch (modus_) {
      case SelectionMode::Single:
        Setze(element_(index), index);
        anker_ = index;
        break;
      case SelectionMode::Multiple:
        // In Multiple mode moving changes no selection; Schalte is left to clicks and the space
        // bar.
        if (!umschalt)
          anker_ = index;
        break;
      case SelectionMode::Extended:
        if (umschalt && anker_ >= 0) {
          Bereich(anker_, index, strg);
        } else if (!strg) {
          // With Ctrl alone neither branch runs: the current index moves while selection and
          // anchor stay, so Leertaste can then toggle a distant item.
          Setze(element_(index), index);
          anker_ = index;
        }
        break;
    }
  });
}

void Auswahlmodell::Leertaste(ModifierKeys tasten) {
  Pruefe();
  if (!Gueltig(aktuell_))
    return;
  const bool strg = Hat(tasten, ModifierKeys::Control);
  Aktion([&] {
    const std::int32_t index = aktuell_;
    const ObjektRef element = element_(index);
    if (modus_ == SelectionMode::Multiple || (modus_ == SelectionMode::Extended && strg))
      Schalte(element, index);
    else
      Setze(element, index);
    anker_ = index;
  });
}

void Auswahlmodell::AlleAuswaehlen() {
  Pruefe();
  if (modus_ == SelectionMode::Single)
    return;
  const std::int32_t n = anzahl_();
  if (n <= 0)
    return;
  Aktion([&] {
    // Elements already chosen keep their slots and the others follow in list order: with item 2
    // chosen out of four, the order becomes 2, 0, 1, 3.
    Ersetze(nullptr, 0, n - 1, true, false);
    zuletzt_ = -1;
  });
}

void Auswahlmodell::SetzeAktuell(std::int32_t index) {
  Pruefe();
  aktuell_ = Gueltig(index) ? index : -1;
}

void Auswahlmodell::SetzeAnker(std::int32_t index) {
  Pruefe();
  anker_ = Gueltig(index) ? index : -1;
}

void Auswahlmodell::Waehle(const ObjektRef& element, std::int32_t index) {
  Aktion([&] { Setze(element, index); });
  // An index of -1 selects the element but leaves the current index and the anchor alone.
  if (Gueltig(index))
    aktuell_ = anker_ = index;
}

void Auswahlmodell::Fuege(const ObjektRef& element) {
  // Single mode has to replace the selection, since Nimm alone would leave two elements chosen.
  if (modus_ == SelectionMode::Single) {
    Waehle(element, -1);
    return;
  }
  Aktion([&] { Nimm(element); });
}

void Auswahlmodell::Entferne(const ObjektRef& element) {
  Aktion([&] { Lass(element); });
}

void Auswahlmodell::Leere() {
  Aktion([this] {
    for (std::size_t p = 0; p < reihenfolge_.size(); ++p) {
      const ObjektRef e = reihenfolge_[p];
      if (menge_.contains(e))
        Lass(e);
    }
  });
}

void Auswahlmodell::Verschiebe(std::int32_t index, std::int32_t delta) {
  Pruefe();
  const auto schiebe = [&](std::int32_t& v) {
    if (v < index)
      return;
    // For a removal, an index inside the removed stretch falls to the item before it. With index 2
    // and delta -3, a value of 3 becomes 1 and 6 becomes 3; removal at 0 gives -1. The 64-bit
    // comparison keeps index - delta from overflowing.
    if (delta < 0 && static_cast<std::int64_t>(v) < static_cast<std::int64_t>(index) - delta)
      v = index - 1;
    else
      v += delta;
  };
  schiebe(aktuell_);
  schiebe(anker_);
  schiebe(zuletzt_);
}

void Auswahlmodell::Bewege(std::int32_t von, std::int32_t nach) {
  Pruefe();
  // The old values are needed because Verschiebe moves an index on the removed item to its
  // predecessor. Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2; nach counts after the
  // removal.
  const std::int32_t a = aktuell_, k = anker_, z = zuletzt_;
  Verschiebe(von, -1);
  Verschiebe(nach, 1);
  if (a == von && von >= 0)
    aktuell_ = nach;
  if (k == von && von >= 0)
    anker_ = nach;
  if (z == von && von >= 0)
    zuletzt_ = nach;
}

void Auswahlmodell::Bereinige(const NochDa& nochDa, const Ersatz& ersatz) {
  if (!nochDa)
    throw base::ArgumentNullFehler("nochDa");
  Pruefe();
  Aktion([&] {
    Begrenze();
    // Reset before WaehleErsatz, whose Setze may store the index of the replacement here.
    zuletzt_ = -1;
    for (std::size_t p = 0; p < reihenfolge_.size(); ++p) {
      const ObjektRef e = reihenfolge_[p];
      if (menge_.contains(e) && !nochDa(e))
        Lass(e);
    }
    WaehleErsatz(ersatz);
  });
}

void Auswahlmodell::Bereinige(const std::vector<ObjektRef>* kandidaten, const NochDa& nochDa,
                              const Ersatz& ersatz) {
  if (!nochDa)
    throw base::ArgumentNullFehler("nochDa");
  Pruefe();
  Aktion([&] {
    Begrenze();
    // Only the named candidates are checked, which spares a walk over the whole selection; a null
    // pointer skips the check but still clamps the indices and looks for a replacement. Here
    // zuletzt_ survives while it lies within the list.
    if (kandidaten)
      for (const ObjektRef& e : *kandidaten)
        if (menge_.contains(e) && !nochDa(e))
          Lass(e);
    WaehleErsatz(ersatz);
  });
}

}  // namespace velmor::ui
