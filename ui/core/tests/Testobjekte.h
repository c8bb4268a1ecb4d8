/*
 * Gives property tests a small type hierarchy, a tree to inherit through and a way to capture
 * errors. KlassenTyp builds a class's Typ on first use and links it to its base; the one for A
 * also receives Einrichten, which fills the static property pointers. Until Einrichten has run,
 * those pointers are null. Fuege builds the tree that inherited values travel through, and Meldung
 * turns a thrown error into text to compare.
 */
#pragma once

// Für Tests: eine kleine Klassenkette A ← B ← C ← D und eine fremde Klasse F, beide unter
// VelmorObject; A registriert die Eigenschaften, die die Tests brauchen. Knoten tragen Kinder,
// damit Vererbung und Meldungen durch einen echten Baum laufen.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui::test {

class A : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* Zahl;
  static inline const VelmorProperty<double>* Begrenzt;     // höchstens Grenze
  static inline const VelmorProperty<double>* BegrenztStd;  // dazu CoerceDefault
  static inline const VelmorProperty<std::string>* Text;
  static inline const VelmorProperty<std::int32_t>* Geprueft;  // nur ≥ 0
  static inline const VelmorProperty<FlowDirection>* Richtung;
  static inline const VelmorProperty<graphics::Rect>* Rechteck;
  static inline const VelmorProperty<double>* Erbend;
  static inline const VelmorProperty<std::string>* ErbendText;
  static inline const VelmorProperty<bool>* Angehaengt;
  static inline const VelmorProperty<std::optional<bool>>* Vielleicht;
  // The key comes from the read-only registration; NurLesbar below is just the property it
  // carries.
  static inline const VelmorPropertyKey<std::int32_t>* NurLesbarSchluessel;
  static inline const VelmorProperty<std::int32_t>* NurLesbar;
  // Shared by the whole program and read at each coercion, so a test that changes it should put
  // 100 back.
  static inline double Grenze = 100;

  // Knotenrolle: Vererbungskinder in Reihenfolge.
  std::vector<Ref<A>> Kinder;
  // Keeps both directions in step: the list owns the child, and the child learns its parent. kind
  // must not be null, and adding it twice would list it twice.
  void Fuege(const Ref<A>& kind) {
    Kinder.push_back(kind);
    kind->SetzeVererbungsEltern(this);
  }
  std::int32_t VererbungsKinderAnzahl() const override { return static_cast<std::int32_t>(Kinder.size()); }
  // Valid indices run from 0 to the count minus one; the returned pointer does not pass on
  // ownership.
  VelmorObject* VererbungsKind(std::int32_t index) override {
    if (index < 0 || index >= VererbungsKinderAnzahl())
      throw base::ArgumentBereichFehler("index", std::to_string(index));
    return Kinder[static_cast<std::size_t>(index)].get();
  }

  // Für Tests der Weitergabetiefe.
  using VelmorObject::SetzeStufe;

  static void Einrichten() {
    Zahl = VelmorProperty<>::Register<A, double>("Zahl", PropertyMetadata<double>{.DefaultValue = 1});
    // Needs no capture because Grenze is static, so a later change takes effect: with 100, a value
    // of 150 becomes 100 and 50 stays.
    auto begrenze = [](VelmorObject&, const double& w) { return std::min(w, Grenze); };
    Begrenzt =
        VelmorProperty<>::Register<A, double>("Begrenzt", PropertyMetadata<double>{.Coerce = begrenze});
    // The default of 500 lies above Grenze on purpose: put through begrenze it comes out as 100,
    // which tells a coerced default from a raw one.
    BegrenztStd = VelmorProperty<>::Register<A, double>(
        "BegrenztStd",
        PropertyMetadata<double>{.DefaultValue = 500, .Coerce = begrenze, .CoerceDefault = true});
    Text = VelmorProperty<>::Register<A, std::string>("Text");
    Geprueft = VelmorProperty<>::Register<A, std::int32_t>(
        "Geprueft", PropertyMetadata<std::int32_t>{.Validate = [](const std::int32_t& w) { return w >= 0; }});
    Richtung = VelmorProperty<>::Register<A, FlowDirection>(
        "Richtung", PropertyMetadata<FlowDirection>{
                        .Validate = [](const FlowDirection& r) { return r != FlowDirection::MatchParent; }});
    // Only the width is checked; a rectangle with a negative height passes.
    Rechteck = VelmorProperty<>::Register<A, graphics::Rect>(
        "Rechteck",
        PropertyMetadata<graphics::Rect>{.Validate = [](const graphics::Rect& r) { return r.Width >= 0; }});
    Erbend = VelmorProperty<>::Register<A, double>("Erbend", PropertyMetadata<double>{.Inherits = true});
    ErbendText = VelmorProperty<>::Register<A, std::string>(
        "ErbendText", PropertyMetadata<std::string>{.DefaultValue = "A", .Inherits = true});
    Angehaengt = VelmorProperty<>::RegisterAttached<A, bool>("Angehaengt");
    // Three states are possible: empty, false and true.
    Vielleicht = VelmorProperty<>::Register<A, std::optional<bool>>("Vielleicht");
    NurLesbarSchluessel = VelmorProperty<>::RegisterReadOnly<A, std::int32_t>("NurLesbar");
    // Must follow the line above, since it reads the property out of the key just created.
    NurLesbar = NurLesbarSchluessel->Property;
  }
};

// B, C and D register nothing of their own; B::Zahl is the very same pointer as A::Zahl.
class B : public A {
  VELMOR_TYP()
};
class C : public B {
  VELMOR_TYP()
};
class D : public C {
  VELMOR_TYP()
};
class F : public VelmorObject {
  VELMOR_TYP()
};

// Defined inline so that several test files can include this header and still share one Typ
// object. Asking for the base's Typ here makes sure that one is built first.
inline const Typ& A::KlassenTyp() {
  static const Typ typ("A", &VelmorObject::KlassenTyp(), &A::Einrichten);
  return typ;
}
inline const Typ& B::KlassenTyp() {
  static const Typ typ("B", &A::KlassenTyp());
  return typ;
}
inline const Typ& C::KlassenTyp() {
  static const Typ typ("C", &B::KlassenTyp());
  return typ;
}
inline const Typ& D::KlassenTyp() {
  static const Typ typ("D", &C::KlassenTyp());
  return typ;
}
inline const Typ& F::KlassenTyp() {
  static const Typ typ("F", &VelmorObject::KlassenTyp());
  return typ;
}

// Fängt den Fehler eines Aufrufs, damit Tests Art, Parameter und Meldung prüfen können.
template <class E, class Fn>
std::string Meldung(Fn&& aufruf, std::string* parameter = nullptr) {
  // Also catches types derived from E; an error of another type passes through to the test.
  try {
    aufruf();
  } catch (const E& e) {
    // Decided at compile time, because an E outside the ArgumentFehler family need not have
    // Parameter(). In that case parameter stays untouched.
    if constexpr (std::is_base_of_v<base::ArgumentFehler, E>)
      if (parameter)
        *parameter = e.Parameter();
    return e.what();
  }
  // A visible marker instead of an empty text, so a missing error shows up in the comparison.
  return "<kein Fehler>";
}

}  // namespace velmor::ui::test
