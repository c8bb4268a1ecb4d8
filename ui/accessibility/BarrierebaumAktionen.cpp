/*
 * Runs an action requested for a node of the accessibility tree, such as invoking, toggling or
 * setting a value. FuehreAus checks the request against the current snapshot, then calls
 * FuehreAusHier directly on the UI thread or posts it there from another thread, with wartend_
 * counting the posted requests. FuehreAusHier looks the node up again, because the tree may have
 * changed in between, and calls the matching pattern provider of its peer. Refusals thrown by the
 * control go to AusnahmeDerAktion, which queues them as spoken messages.
 */
#include <algorithm>
#include <cmath>

#include "ui/accessibility/Barrierebaum.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/UIElement.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

constexpr std::string_view kUeberlauf =
    "Mehr als 64 Aktionen warten auf das Fenster: weitere werden verworfen.";
// Passt indexes kNoetig with the numeric value of the action, so this count, the order of the
// table and the enum values have to change together.
constexpr std::uint8_t kAktionen = 17;

// Der Schritt einer Achse: 0 bis 4 nach dem ganzen Teil, alles andere keiner.
ScrollAmount Menge(double x) noexcept {
  // The test comes before the cast because converting NaN or an out-of-range double to an integer
  // is undefined. 3.9 gives step 3, while 4.5 is already above 4 and gives None.
  if (!std::isfinite(x) || x < 0 || x > 4)
    return ScrollAmount::None;
  return static_cast<ScrollAmount>(static_cast<std::uint8_t>(x));
}

std::int32_t Ganz(double x) noexcept {
  if (!std::isfinite(x) || x < 0)
    return 0;
  // Clamps instead of casting, since a double beyond the int32 range has no defined conversion.
  // 12.7 becomes 12 and 3e9 becomes 2147483647.
  if (x > 2147483647.0)
    return 2147483647;
  return static_cast<std::int32_t>(x);
}

// Die Marke, die eine Aktion am Knoten verlangt; Keine für Fokussieren.
constexpr BarriereMuster kNoetig[kAktionen] = {
    BarriereMuster::Invoke,         BarriereMuster::Toggle,        BarriereMuster::ExpandCollapse,
    BarriereMuster::ExpandCollapse, BarriereMuster::SelectionItem, BarriereMuster::SelectionItem,
    BarriereMuster::SelectionItem,  BarriereMuster::Value,         BarriereMuster::RangeValue,
    BarriereMuster::RangeValue,     BarriereMuster::RangeValue,    BarriereMuster::Scroll,
    BarriereMuster::Scroll,         BarriereMuster::ScrollItem,    BarriereMuster::Keine,
    BarriereMuster::Text,           BarriereMuster::Transform,
};

void Schritt(IRangeValueProvider& b, bool hoch) {
  const double klein = b.SmallChange();
  // A small change of 0, a negative one or NaN falls back to 1, so the action still moves the
  // value.
  const double schritt = klein > 0 ? klein : 1;
  const double wert = b.Value(), minimum = b.Minimum(), maximum = b.Maximum();
  // std::clamp is undefined when the lower bound exceeds the upper one. The exception ends up as a
  // message to the user through FuehreAusHier. With value 9.5, step 1 and range 0 to 10, raising
  // gives 10.
  if (minimum > maximum)
    throw base::ArgumentFehler("Das Minimum " + Wertart<double>::Text(minimum) + " liegt über dem Maximum " +
                                   Wertart<double>::Text(maximum) + ".",
                               "minimum");
  b.SetValue(std::clamp(hoch ? wert + schritt : wert - schritt, minimum, maximum));
}

}  // namespace

bool Barrierebaum::Passt(BarriereMuster muster, BarriereAktion aktion) noexcept {
  const auto i = static_cast<std::uint8_t>(aktion);
  // An action value outside the table would otherwise read past its end.
  if (i >= kAktionen)
    return false;
  return kNoetig[i] == BarriereMuster::Keine || Enthaelt(muster, kNoetig[i]);
}

// On the UI thread the result tells whether the action ran. From another thread, true means just
// that the request was queued; a later refusal no longer reaches the caller.
bool Barrierebaum::FuehreAus(std::int32_t id, BarriereAktion aktion, std::optional<std::string_view> text,
                             double zahl1, double zahl2) {
  if (!Aktiv())
    return false;
  const auto stand = Stand();
  const auto* k = stand ? stand->Knoten(id) : nullptr;
  if (!k || !Passt(k->Muster, aktion))
    return false;
  if (UiThread())
    return FuehreAusHier(id, aktion, text, zahl1, zahl2);
  const auto dispatcher = dispatcher_.Lade();
  if (!dispatcher)
    return false;
  // Reserves a place first and checks afterwards, so parallel callers cannot slip past the limit
  // together. With a limit of 64, the 65th caller sees 65 and gives its place back.
  if (wartend_.fetch_add(1, std::memory_order_seq_cst) + 1 > kMaxWartend) {
    wartend_.fetch_sub(1, std::memory_order_seq_cst);
    // The exchange lets a single caller report the overflow; while the flag stays set, further
    // ones are dropped silently.
    if (!ueberlaufGemeldet_.exchange(true, std::memory_order_acq_rel))
      Anwendung::MeldeAusnahme(
          std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(kUeberlauf))));
    return false;
  }
  // The view points into the caller's memory, which may be gone when the posted lambda runs. The
  // optional keeps a missing text distinct from an empty one.
  std::optional<std::string> kopie;
  if (text)
    kopie.emplace(*text);
  try {
    dispatcher->Post(DispatcherPrioritaet::Eingabe,
                     [baum = shared_from_this(), id, aktion, kopie = std::move(kopie), zahl1, zahl2] {
                       // Frees the place before the action runs, so an exception from the action
                       // cannot leave the counter too high.
                       baum->wartend_.fetch_sub(1, std::memory_order_seq_cst);
                       std::optional<std::string_view> t;
                       if (kopie)
                         t = *kopie;
                       baum->FuehreAusHier(id, aktion, t, zahl1, zahl2);
                     });
  } catch (...) {
    // Ein beendeter oder voller Dispatcher nimmt nichts mehr an: die Bitte gilt als abgelehnt.
    wartend_.fetch_sub(1, std::memory_order_seq_cst);
    return false;
  }
  return true;
}

// Must be called from within a catch block: the bare throw raises the current exception again to
// sort it by type, and without one the program would terminate.
bool Barrierebaum::AusnahmeDerAktion(UIElement* besitzer) {
  // Erwartete Ablehnungen des Steuerelements hört der Benutzer; alles andere geht weiter.
  try {
    throw;
  } catch (const base::UngueltigeOperationFehler& f) {
    NimmMeldung(besitzer, f.Meldung(), AutomationLiveSetting::Assertive);
  } catch (const base::ArgumentFehler& f) {
    NimmMeldung(besitzer, f.Meldung(), AutomationLiveSetting::Assertive);
  } catch (const base::FormatFehler& f) {
    NimmMeldung(besitzer, f.Meldung(), AutomationLiveSetting::Assertive);
  }
  // The message merely waits in the queue; NachAufbau has to run before subscribers receive it.
  FordereAn();
  return false;
}

bool Barrierebaum::FuehreAusHier(std::int32_t id, BarriereAktion aktion, std::optional<std::string_view> text,
                                 double zahl1, double zahl2) {
  if (!Aktiv() || static_cast<std::uint8_t>(aktion) >= kAktionen)
    return false;
  const auto stand = Stand();
  const auto* knoten = stand ? stand->Knoten(id) : nullptr;
  // Der Peer bleibt für den Aufruf gehalten: die Aktion darf den Baum neu bauen lassen.
  const auto peer = knoten ? PeerVon(*stand, *knoten) : nullptr;
  if (!peer)
    return false;
  const auto besitzer = peer->Owner();
  try {
    using P = PatternInterface;
    switch (aktion) {
      case BarriereAktion::Ausloesen:
        Muster<IInvokeProvider>(*peer, P::Invoke)->Invoke();
        break;
      case BarriereAktion::Umschalten:
        Muster<IToggleProvider>(*peer, P::Toggle)->Toggle();
        break;
      case BarriereAktion::Aufklappen:
        Muster<IExpandCollapseProvider>(*peer, P::ExpandCollapse)->Expand();
        break;
      case BarriereAktion::Zuklappen:
        Muster<IExpandCollapseProvider>(*peer, P::ExpandCollapse)->Collapse();
        break;
      case BarriereAktion::Waehlen:
        Muster<ISelectionItemProvider>(*peer, P::SelectionItem)->Select();
        break;
      case BarriereAktion::ZurAuswahl:
        Muster<ISelectionItemProvider>(*peer, P::SelectionItem)->AddToSelection();
        break;
      case BarriereAktion::AusAuswahl:
        Muster<ISelectionItemProvider>(*peer, P::SelectionItem)->RemoveFromSelection();
        break;
      case BarriereAktion::WertSetzen: {
        // A missing text sets the empty string, and a long one is cut to kMaxWert first.
        const auto wert = Begrenze(text.value_or(std::string_view()), BarriereKnoten::kMaxWert);
        Muster<IValueProvider>(*peer, P::Value)->SetValue(std::string_view(wert));
        break;
      }
      case BarriereAktion::BereichSetzen:
        Muster<IRangeValueProvider>(*peer, P::RangeValue)->SetValue(zahl1);
        break;
      case BarriereAktion::Erhoehen:
        Schritt(*Muster<IRangeValueProvider>(*peer, P::RangeValue), true);
        break;
      case BarriereAktion::Verringern:
        Schritt(*Muster<IRangeValueProvider>(*peer, P::RangeValue), false);
        break;
      case BarriereAktion::Blaettern:
        Muster<IScrollProvider>(*peer, P::Scroll)->Scroll(Menge(zahl1), Menge(zahl2));
        break;
      case BarriereAktion::BildlaufSetzen:
        Muster<IScrollProvider>(*peer, P::Scroll)->SetScrollPercent(zahl1, zahl2);
        break;
      case BarriereAktion::InSichtRollen:
        Muster<IScrollItemProvider>(*peer, P::ScrollItem)->ScrollIntoView();
        break;
      case BarriereAktion::Fokussieren:
        // Here the control's own result is the answer; the other actions count as done once their
        // call returns without throwing.
        return peer->SetFocus();
      case BarriereAktion::TextWaehlen: {
        // Versätze zählen im veröffentlichten Ausschnitt eines langen Texts.
        const std::int64_t anfang = static_cast<std::int64_t>(Ganz(zahl1)) + knoten->Textanfang;
        // The sum is formed in 64 bits, because a start near 2147483647 plus Textanfang would
        // overflow int32. With Textanfang 1000 and zahl1 20 the selection starts at 1020.
        Muster<ITextProvider>(*peer, P::Text)
            ->Select(static_cast<std::int32_t>(std::min<std::int64_t>(anfang, 2147483647)), Ganz(zahl2));
        break;
      }
      case BarriereAktion::Verschieben:
        Muster<ITransformProvider>(*peer, P::Transform)->Move(zahl1, zahl2);
        break;
    }
    // The types caught below match those handled in AusnahmeDerAktion; a new kind of refusal needs
    // an entry in both.
    return true;
  } catch (const base::UngueltigeOperationFehler&) {
    return AusnahmeDerAktion(besitzer.get());
  } catch (const base::ArgumentFehler&) {
    return AusnahmeDerAktion(besitzer.get());
  } catch (const base::FormatFehler&) {
    return AusnahmeDerAktion(besitzer.get());
  }
}

}  // namespace velmor::ui
