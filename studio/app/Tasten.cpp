// Tasten des Fensters: der Name einer Taste für die Tastenbelegung und die Kürzel, die das Fenster
// vor dem fokussierten Steuerelement sieht.
//
// Ohne wartendes Kürzel zählen nur Funktionstasten und Tasten mit Strg, Alt oder Meta; Umschalt
// allein nie, damit gewöhnliches Tippen das Steuerelement erreicht. Wartet ein Kürzel, entscheidet
// die nächste benannte Taste, welche auch immer: ein gebrochenes Kürzel verschluckt seine zweite
// Taste. Ein Umschalter allein hat keinen Namen und lässt ein wartendes Kürzel warten.

#include <array>

#include "studio/app/Hauptfenster.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/KuerzelTabelle.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

constexpr std::array<std::string_view, kKeyAnzahl> kNamen = [] {
  std::array<std::string_view, kKeyAnzahl> n{};
  const auto setze = [&n](Key k, std::string_view name) { n[static_cast<std::size_t>(k)] = name; };
  setze(Key::Back, "Rücktaste");
  setze(Key::Tab, "Tab");
  setze(Key::Enter, "Enter");
  setze(Key::Escape, "Esc");
  setze(Key::Space, "Leertaste");
  setze(Key::PageUp, "BildAuf");
  setze(Key::PageDown, "BildAb");
  setze(Key::End, "Ende");
  setze(Key::Home, "Pos1");
  setze(Key::Left, "Links");
  setze(Key::Up, "Oben");
  setze(Key::Right, "Rechts");
  setze(Key::Down, "Unten");
  setze(Key::Insert, "Einfg");
  setze(Key::Delete, "Entf");
  setze(Key::Pause, "Pause");
  constexpr std::string_view ziffern = "0123456789";
  for (int i = 0; i < 10; ++i)
    setze(static_cast<Key>(static_cast<int>(Key::D0) + i), ziffern.substr(static_cast<std::size_t>(i), 1));
  constexpr std::string_view buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 26; ++i)
    setze(static_cast<Key>(static_cast<int>(Key::A) + i), buchstaben.substr(static_cast<std::size_t>(i), 1));
  setze(Key::Add, "+");
  setze(Key::OemPlus, "+");
  setze(Key::Subtract, "-");
  setze(Key::OemMinus, "-");
  constexpr std::array<std::string_view, 24> f = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                                  "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                                  "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
  for (int i = 0; i < 24; ++i)
    setze(static_cast<Key>(static_cast<int>(Key::F1) + i), f[static_cast<std::size_t>(i)]);
  setze(Key::OemComma, ",");
  setze(Key::OemPeriod, ".");
  setze(Key::OemTilde, "Ö");
  return n;
}();

core::Modifikator Bits(ModifierKeys mod) {
  const auto hat = [mod](ModifierKeys m) {
    return (static_cast<std::uint8_t>(mod) & static_cast<std::uint8_t>(m)) != 0;
  };
  auto bits = core::Modifikator::Keine;
  if (hat(ModifierKeys::Control))
    bits = bits | core::Modifikator::Strg;
  if (hat(ModifierKeys::Shift))
    bits = bits | core::Modifikator::Umschalt;
  if (hat(ModifierKeys::Alt))
    bits = bits | core::Modifikator::Alt;
  if (hat(ModifierKeys::Windows))
    bits = bits | core::Modifikator::Meta;
  return bits;
}

}  // namespace

std::optional<std::string_view> Hauptfenster::Tastenname(Key taste) {
  const auto i = static_cast<std::size_t>(taste);
  if (i >= kNamen.size() || kNamen[i].empty())
    return std::nullopt;
  return kNamen[i];
}

bool Hauptfenster::VerarbeiteTaste(Key taste, ModifierKeys mod) {
  const auto name = Tastenname(taste);
  if (!name)
    return false;
  const core::Modifikator bits = Bits(mod);
  if (!kuerzelWartet_) {
    const bool funktionstaste =
        name->size() >= 2 && (*name)[0] == 'F' && (*name)[1] >= '0' && (*name)[1] <= '9';
    if (!funktionstaste && !core::Hat(bits, core::Modifikator::Strg) &&
        !core::Hat(bits, core::Modifikator::Alt) && !core::Hat(bits, core::Modifikator::Meta))
      return false;
  }
  const core::KuerzelErgebnis ergebnis = beitraege_->Kuerzel().Druecke(*name, bits, kontext_.get());
  switch (ergebnis.Ergebnis) {
    case core::KuerzelErgebnis::Art::Wartet:
      kuerzelWartet_ = true;
      SetzeZustand(WartetText(core::Tastenkuerzel::Text(*name, bits)));
      return true;
    case core::KuerzelErgebnis::Art::Befehl:
      if (kuerzelWartet_) {
        kuerzelWartet_ = false;
        SetzeZustand(std::string(kBereit));
      }
      // Nicht erwartet: ein Befehl, den es nicht mehr gibt, scheitert still; ein Fehler seiner
      // Aktion steht wie jeder in „Erweiterungen“.
      befehle_->AusfuehrenAsync(ergebnis.Id);
      return true;
    case core::KuerzelErgebnis::Art::Keines:
      break;
  }
  if (!kuerzelWartet_)
    return false;
  kuerzelWartet_ = false;
  SetzeZustand(std::string(kKeinBefehl));
  return true;
}

}  // namespace velmor::studio::app
