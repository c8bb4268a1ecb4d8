#pragma once

// Der Speicher einer Eigenschaft auf einem Objekt: sieben Fächer (eines je Vorrangstufe, Fach 0
// unbenutzt), die Maske der belegten Stufen, der Standardwert des Objekts, der wirksame Wert als
// Zwischenstand und die Abonnenten. Entsteht beim ersten Schreiben oder Abonnieren und bleibt,
// solange das Objekt lebt. Ein Speicher meldet selbst nichts; das Objekt meldet, wenn er eine
// Änderung anzeigt.
//
// Rechnen (Berechne, Coerce) geschieht vor jedem Schreiben, ein Fehler des Coerce-Rückrufs lässt
// den Speicher also unverändert. Geschrieben wird nur im Schreibfenster des Objekts, damit Leser
// anderer Threads nie einen halben Wert sehen (siehe VelmorObject.h).

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "ui/core/VelmorProperty.h"
#include "ui/core/Vorrang.h"

namespace velmor::ui {

class VelmorObject;
template <class T = void>
class Wertspeicher;

namespace speicher_detail {
template <class T>
struct IstGeteilt : std::false_type {};
template <class U>
struct IstGeteilt<std::shared_ptr<U>> : std::true_type {};

// Bit für Bit derselbe Wert, ein geteilter Zeiger mit demselben Ziel und demselben Besitz: ihn in
// sein Fach noch einmal zu schreiben, ändert nichts. Für andere Typen nie (Füllbytes können auch
// gleiche Werte trennen; dann wird eben geschrieben).
template <class T>
bool Identisch(const T& a, const T& b) noexcept {
  if constexpr (std::is_trivially_copyable_v<T>)
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof(T)) == 0;
  else if constexpr (IstGeteilt<T>::value)
    return a.get() == b.get() && !a.owner_before(b) && !b.owner_before(a);
  else
    return false;
}
}  // namespace speicher_detail

template <>
class Wertspeicher<void> {
 public:
  virtual ~Wertspeicher() = default;
  Wertspeicher(const Wertspeicher&) = delete;
  Wertspeicher& operator=(const Wertspeicher&) = delete;

  bool Hat(Vorrang stufe) const noexcept { return (Maske >> static_cast<unsigned>(stufe)) & 1u; }

  const std::int32_t Index;
  std::uint8_t Maske = 0;
  // Die Eigenschaft erbt (VelmorProperty::Inherits); so prüft das Einhängen, ob es etwas zu erben
  // gibt, ohne die Eigenschaft zu lesen.
  const bool Erbt;

 protected:
  Wertspeicher(std::int32_t index, bool erbt) noexcept : Index(index), Erbt(erbt) {}
};

template <class T>
class Wertspeicher final : public Wertspeicher<> {
 public:
  using Beobachtertyp = std::function<void(VelmorObject&, const T&, const T&)>;
  // Jeder Eintrag steht für ein Abonnement; gleich ist er nur sich selbst.
  using Beobachterliste = std::vector<std::shared_ptr<const Beobachtertyp>>;

  Wertspeicher(const VelmorProperty<T>& eigenschaft, T standardwert)
      : Wertspeicher<>(eigenschaft.GlobalIndex(), eigenschaft.Inherits()),
        Eigenschaft(&eigenschaft),
        Standardwert(standardwert),
        Wert(std::move(standardwert)) {}

  // Das Fach einer Stufe 0 bis 6 (der Nullwert, solange die Stufe nicht belegt ist).
  const T& Lies(Vorrang stufe) const;

  // Belegt eine Stufe; true heißt: der wirksame Wert hat sich geändert, und nur dann erhält alt den
  // davor (hinübergeschoben, nicht kopiert). Hält die Stufe schon genau diesen Wert und hat die
  // Eigenschaft kein Coerce, bleibt alles, wie es ist.
  bool Setze(VelmorObject& objekt, Vorrang stufe, const T& wert, T& alt);
  // Räumt eine Stufe, ebenso; eine nicht belegte ändert nichts.
  bool Loesche(VelmorObject& objekt, Vorrang stufe, T& alt);
  // Der wirksame Wert bei dieser Maske, wenn stufe gerade wert erhält.
  T Berechne(VelmorObject& objekt, std::uint8_t maske, Vorrang stufe, const T& wert) const;
  bool Uebernimm(VelmorObject& objekt, T neu, T& alt);
  // Wie Setze, wenn der Aufrufer den wirksamen Wert neu schon kennt, den Berechne für diese Stufe und
  // diesen Wert gäbe (und die Eigenschaft ein Coerce hat, Setze also nichts auslässt).
  bool SetzeBerechnet(VelmorObject& objekt, Vorrang stufe, const T& wert, T neu, T& alt) noexcept;
  // Führt die oberste Stufe erneut durch Coerce; ohne belegte Stufe nichts.
  bool BegrenzeNeu(VelmorObject& objekt, T& alt);

  const VelmorProperty<T>* const Eigenschaft;
  const T Standardwert;
  T Wert;
  std::array<T, kStufenFaecher> Stufen{};
  // Nur der Besitzerthread liest und ersetzt sie; eine laufende Meldung hält ihren Stand.
  std::shared_ptr<const Beobachterliste> Beobachter;
};

}  // namespace velmor::ui
