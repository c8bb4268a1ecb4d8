// Ereignisfolgen aller Arten (Zeiger jeder Art, Rad, Tasten, Text, Komposition) an die
// Eingabeverwaltung eines kleinen Baums mit Fang, Fokusbereich und Tastenbindung, dazwischen
// Änderungen am Baum. Nur Fehler der Handler dürfen hinaus; danach muss jede UeberMaske zu den
// Plätzen passen.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fokus.h"
#include "ui/core/InputBinding.h"
#include "ui/core/tests/Testbaum.h"

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;
using velmor::ui::test::Knoten;
using velmor::ui::test::NeuerKnoten;

namespace {

// A type of its own lets the loop below swallow just what the handlers throw; an exception of
// another type ends the run as a finding.
struct HandlerFehler : std::runtime_error {
  HandlerFehler() : std::runtime_error("Handler") {}
};

// Nodes are made focusable so that Focus() and focus movement have targets; a null parent makes a
// root.
Ref<Knoten> Neuer(double x, double y, double b, double h, Visual* eltern) {
  auto k = NeuerKnoten(x, y, b, h, eltern);
  k->SetValue(UIElement::FocusableProperty, true);
  return k;
}

bool Unter(const Visual* v, const Visual* oben) {
  // An element counts as being under itself, and a null v gives false. halt owns the parent while
  // v points to it, and is replaced only after the next parent has been fetched.
  for (Ref<Visual> halt; v; halt = v->VisualParent(), v = halt.get())
    if (v == oben)
      return true;
  return false;
}

// Rebuilds each expected mask from the slots and the current tree. If slot 2 points at b while b
// hangs under a, then b, a and w must have bit 2 (value 4) set, and c and d must not.
void PruefeMasken(const EingabeVerwaltung& v, const std::vector<Ref<Knoten>>& alle) {
  for (const auto& e : alle) {
    std::uint16_t soll = 0;
    for (std::int32_t i = 0; i < EingabeVerwaltung::kPlaetze; ++i) {
      const auto& p = v.Platz(i);
      if (p.Belegt && p.Ueber && Unter(p.Ueber.get(), e.get()))
        soll = static_cast<std::uint16_t>(soll | (1u << i));
    }
    Pruefe(e->UeberMaske == soll);
    Pruefe(e->GetValue(UIElement::IsPointerOverProperty) == (soll != 0));
  }
  std::int32_t belegt = 0;
  for (std::int32_t i = 0; i < EingabeVerwaltung::kPlaetze; ++i)
    belegt += v.Platz(i).Belegt;
  Pruefe(belegt <= EingabeVerwaltung::kPlaetze);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // The root spans 256 by 256 because coordinates are single bytes, so each point from 0 to 255
  // falls inside it. The point (20, 20) lies in b, a and w, while (200, 200) lies in d and w.
  auto w = Neuer(0, 0, 256, 256, nullptr);
  auto a = Neuer(0, 0, 128, 128, w.get());
  auto b = Neuer(16, 16, 64, 64, a.get());
  auto c = Neuer(128, 0, 128, 128, w.get());
  auto d = Neuer(0, 128, 256, 128, w.get());
  // These references keep b alive while it is detached, so it can still be picked by index and its
  // mask is still checked.
  std::vector<Ref<Knoten>> alle{w, a, b, c, d};
  EingabeVerwaltung v(w);
  FocusManager::SetIsFocusScope(c.get(), true);
  KeyboardNavigation::SetDirectionalNavigation(w.get(), KeyboardNavigationMode::Cycle);

  // The handlers capture this flag by reference; it is set anew for each record before anything is
  // dispatched.
  bool werfen = false;
  std::int32_t laeufe = 0;
  auto befehl = std::make_shared<RelayCommand>([&] {
    ++laeufe;
    if (werfen)
      throw HandlerFehler();
  });
  auto bindung = Neu<KeyBinding>();
  bindung->SetGesture(KeyGesture{Key::S, ModifierKeys::Control});
  bindung->SetCommand(befehl);
  a->InputBindings().Add(bindung);
  // Ein Druck auf A fängt den Zeiger; C wirft beim Betreten, wenn verlangt.
  a->AddHandler(UIElement::PointerPressedEvent,
                RoutedEventHandler<PointerEventArgs>(
                    [&](velmor::ui::VelmorObject&, PointerEventArgs& e) { v.Fange(a.get(), e.ZeigerId); }));
  c->AddHandler(UIElement::PointerEnteredEvent,
                RoutedEventHandler<PointerEventArgs>([&](velmor::ui::VelmorObject&, PointerEventArgs&) {
                  if (werfen)
                    throw HandlerFehler();
                }));
  d->AddHandler(UIElement::LostFocusEvent,
                RoutedEventHandler<RoutedEventArgs>([&](velmor::ui::VelmorObject&, RoutedEventArgs&) {
                  // Here the flag does not throw but moves the focus again from inside a focus
                  // change, which tests re-entry.
                  if (werfen)
                    c->Focus();
                }));

  constexpr std::size_t kSatz = 7;
  // Only whole records are read: 20 bytes give two records, and the last six bytes are ignored.
  for (std::size_t i = 0; i + kSatz <= groesse; i += kSatz) {
    const std::uint8_t* s = daten + i;
    const std::uint8_t op = s[0];
    const double x = s[2], y = s[3];
    const std::uint32_t id = s[1] % 20;
    const auto tasten = static_cast<ZeigerTasten>(s[4] & 31);
    // The top three bits pick one changed button, independently of the pressed ones, so
    // contradictory pairs occur. For s[4] = 0xC3 the pressed mask is 3, and 6 % 5 = 1 gives the
    // changed mask 2.
    const auto geaendert = static_cast<ZeigerTasten>(1u << (s[4] >> 5) % 5);
    const auto mods = static_cast<ModifierKeys>(s[5] & 15);
    werfen = (s[6] & 0x80) != 0;
    try {
      switch (op % 12) {
        case 0:
        case 1:
        case 2: {
          static constexpr EingabeArt arten[] = {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerBewegt,
                                                 EingabeArt::ZeigerLosgelassen, EingabeArt::ZeigerVerlassen,
                                                 EingabeArt::ZeigerAbgebrochen};
          // The quotient picks the kind, so it does not depend on the case: op 25 lands in case 1
          // and, with 25 / 12 = 2, sends ZeigerLosgelassen.
          const auto art = arten[(op / 12u) % 5];
          v.Verarbeite(EingabeEreignis::Zeiger(art, id, static_cast<ZeigerArt>(s[6] % 3), tasten, geaendert,
                                               mods, i, x, y, float(s[6]) / 100));
          break;
        }
        case 3:
          // Subtracting 128 gives both deltas a range of -128 to 127, so both directions and zero
          // occur.
          v.Verarbeite(EingabeEreignis::Rad(id, mods, 0, x, y, double(s[4]) - 128, double(s[6]) - 128));
          break;
        case 4:
          v.Verarbeite(
              EingabeEreignis::Taste((s[4] & 1) != 0, static_cast<Key>(s[6] % 119), mods, s[4] & 2, 0));
          break;
        case 5:
          // Three bytes reach 0xFFFFFF, so surrogates such as 0xD800 and values above 0x10FFFF are
          // sent as well.
          v.Verarbeite(EingabeEreignis::Text(std::int32_t(s[2]) << 16 | s[3] << 8 | s[4], mods, 0));
          break;
        case 6: {
          // The four raw bytes need not be valid UTF-8. The last of them, s[5], also supplies the
          // position argument, which runs from -2 to 253 and so can lie before or far beyond the
          // text.
          const std::string text(reinterpret_cast<const char*>(s + 2), 4);
          v.Verarbeite(EingabeEreignis::Komposition(static_cast<EingabeArt>(9 + s[6] % 3), text,
                                                    std::int32_t(s[5]) - 2, 0));
          break;
        }
        case 7: {
          Knoten* k = alle[s[1] % alle.size()].get();
          if (s[6] & 1)
            k->SetVisibility(k->Visibility() == Visibility::Visible ? Visibility::Collapsed
                                                                    : Visibility::Visible);
          else
            k->SetIsEnabled(!k->GetValue(UIElement::IsEnabledProperty));
          break;
        }
        case 8:
          // Toggles b in and out of the tree, possibly while a pointer is over it or it has the
          // focus.
          if (b->VisualParent())
            a->RemoveVisualChild(b);
          else
            a->AddVisualChild(b);
          break;
        case 9:
          alle[s[1] % alle.size()]->Focus();
          break;
        case 10:
          // Bit 0 chooses the reset; otherwise bits 1 and 2 become the two arguments of the focus
          // move.
          if (s[6] & 1)
            v.SetzeZurueck();
          else
            v.BewegeFokus(s[6] & 2, s[6] & 4);
          break;
        default:
          // Both enum arguments are cast from whole bytes, so they are not limited to named
          // values.
          v.MeldeTexteingabe(alle[s[1] % alle.size()].get(), true, static_cast<Tastaturart>(s[4]),
                             static_cast<Eingabeaktion>(s[5]), false, false, x, y, s[6], 3);
          break;
      }
    } catch (const HandlerFehler&) {
    }
    // This also runs after a handler has thrown, so an interrupted dispatch must leave masks and
    // slots in agreement too.
    PruefeMasken(v, alle);
  }
  return 0;
}
