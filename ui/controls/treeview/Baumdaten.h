#pragma once

// Der Adapter, über den Baumansichten einen beliebigen Objektbaum lesen. Die Steuerelemente sehen
// nie in die Knoten selbst: jede Frage nach dem Aufbau (wie viele Kinder, welches Kind, welcher
// Elter, welche Liste die Kinder hält) und nach den drei Zuständen eines Knotens (aufgeklappt;
// angekreuzt mit unbestimmt als drittem Wert; gesperrt mit einem Grund) geht an ein Objekt dieser
// Art.
//
// Baumdaten<> ist die abstrakte Schnittstelle, Baumdaten<T> beantwortet sie für einen Knotentyp T.
// Ein Knoten anderen Typs bekommt überall die neutrale Antwort (keine Kinder, kein Elter, kein
// gelesener Zustand), so darf ein Steuerelement fremde Objekte halten, ohne zu scheitern.
//
// Ein Lesen, das false gibt, heisst: die Daten haben für den Knoten keinen Wert, das Steuerelement
// nimmt seine eigenen Tafeln. Ein Schreiben, das false gibt, ebenso. Ein Rückruf eines Abonnements
// heisst nur, dass sich dieser Zustand dieses Knotens geändert haben kann.
//
// Der Adapter fängt nichts und merkt sich nichts zwischen zwei Aufrufen (Kinder läuft jedes Mal
// neu). Er hat keine Sperren: die Steuerelemente rufen ihn auf ihrem UI-Thread; Rückrufe der
// Abonnements kommen auf dem Thread, auf dem der Knoten seine Änderung meldet.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "base/Fehler.h"
#include "ui/core/BindingPath.h"
#include "ui/core/IList.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

using ListeRef = std::shared_ptr<IList>;

namespace baum_detail {
struct Abstieg;
struct Schreiblauf;
}  // namespace baum_detail
template <class T, class KinderF, class LesenF, class SchreibenF>
class FesteBaumdaten;

template <class T = void>
class Baumdaten;

template <>
class Baumdaten<void> {
 public:
  using Rueckruf = std::function<void()>;
  using Abo = std::unique_ptr<IVerwerfbar>;
  // Angekreuzt, nicht angekreuzt oder (leer) unbestimmt.
  using Hakenwert = std::optional<bool>;
  // Ein Sperrgrund; leer heisst nicht gesperrt.
  using Grund = std::optional<std::string>;

  virtual ~Baumdaten() = default;

  virtual std::int32_t AnzahlKinder(const ObjektRef& knoten) const = 0;
  virtual ObjektRef Kind(const ObjektRef& knoten, std::int32_t index) const = 0;
  virtual ListeRef KinderListe(const ObjektRef& knoten) const = 0;
  virtual ObjektRef Eltern(const ObjektRef& knoten) const = 0;

  virtual bool LiesAufgeklappt(const ObjektRef& knoten, bool& wert) const = 0;
  virtual bool SchreibeAufgeklappt(const ObjektRef& knoten, bool wert) const = 0;
  virtual Abo AbonniereAufgeklappt(const ObjektRef& knoten, Rueckruf rueckruf) const = 0;
  virtual bool LiesHaken(const ObjektRef& knoten, Hakenwert& wert) const = 0;
  virtual bool SchreibeHaken(const ObjektRef& knoten, Hakenwert wert) const = 0;
  virtual Abo AbonniereHaken(const ObjektRef& knoten, Rueckruf rueckruf) const = 0;
  virtual bool LiesSperre(const ObjektRef& knoten, Grund& text) const = 0;
  virtual bool SchreibeSperre(const ObjektRef& knoten, const Grund& text) const = 0;
  virtual Abo AbonniereSperre(const ObjektRef& knoten, Rueckruf rueckruf) const = 0;

  // Ob es einen Schritt für die Kästchen gibt (dann zeigt jede Zeile eines) und ob die Daten den
  // Elter kennen.
  virtual bool HatHakenStufe() const = 0;
  virtual bool HatElternStufe() const = 0;
  // Ob es einen Schritt für die Sperren gibt; ohne ihn liest LiesSperre für keinen Knoten einen
  // Grund (wer LiesSperre anders beantwortet, beantwortet auch dies).
  virtual bool HatSperrStufe() const = 0;
  // Wie viele Byte ein Knoten etwa hat, ab seiner Adresse; nur, um ihn vorab in den Cache zu holen
  // (0: unbekannt).
  virtual std::size_t Knotengroesse() const noexcept { return 0; }
  // Den Weg nach unten der Kästchen mit eigenen Funktionen gehen (FesteBaumdaten.h); false: die
  // Ansicht geht ihn über die Fragen oben.
  virtual bool WeitergabeFest(baum_detail::Abstieg&) const { return false; }
  // Die Haken eines Vorgangs mit eigenen Funktionen schreiben, bis die Ansicht andere Daten hat
  // (FesteBaumdaten.h); false: die Ansicht schreibt jeden über SchreibeHaken.
  virtual bool SchreibenFest(baum_detail::Schreiblauf&) const { return false; }
  // Ob der Knoten genau vom Typ ist, dessen Knoten SchreibenFest ohne Prüfung schreiben darf (nur
  // feste Baumdaten kennen einen solchen Typ).
  virtual bool GenauFest(const VelmorObject*) const noexcept { return false; }
};

using BaumdatenRef = std::shared_ptr<Baumdaten<>>;

template <class T>
class Baumdaten : public Baumdaten<void> {
  static_assert(std::is_polymorphic_v<T>, "Knoten der Baumdaten sind Objekte mit Typ");

 public:
  using Knoten = std::shared_ptr<T>;
  // Die Liste der Kinder (ein IList aus T) oder keine, wenn der Knoten keine Kinder hat.
  using KinderVon = std::function<ListeRef(T&)>;
  using ElternVonT = std::function<Knoten(T&)>;

  explicit Baumdaten(KinderVon kinder) : Kinder(std::move(kinder)) {
    if (!Kinder)
      throw base::ArgumentNullFehler("kinder");
  }

  KinderVon Kinder;
  ElternVonT ElternVon;
  std::shared_ptr<const IBindingPath<T, bool>> Aufgeklappt;
  std::shared_ptr<const IBindingPath<T, Hakenwert>> Haken;
  std::shared_ptr<const IBindingPath<T, Grund>> Sperre;

  std::int32_t AnzahlKinder(const ObjektRef& knoten) const override {
    T* k = Zeiger(knoten);
    if (!k)
      return 0;
    const ListeRef liste = Kinder(*k);
    return liste ? liste->Count() : 0;
  }
  ObjektRef Kind(const ObjektRef& knoten, std::int32_t index) const override {
    T* k = Zeiger(knoten);
    if (!k)
      return nullptr;
    const ListeRef liste = Kinder(*k);
    return liste ? liste->Item(index) : nullptr;
  }
  ListeRef KinderListe(const ObjektRef& knoten) const override {
    T* k = Zeiger(knoten);
    return k ? Kinder(*k) : nullptr;
  }
  ObjektRef Eltern(const ObjektRef& knoten) const override {
    T* k = Zeiger(knoten);
    if (!k || !ElternVon)
      return nullptr;
    return ElternVon(*k);
  }

  bool LiesAufgeklappt(const ObjektRef& knoten, bool& wert) const override {
    return Lies(Aufgeklappt, knoten, wert, false);
  }
  bool SchreibeAufgeklappt(const ObjektRef& knoten, bool wert) const override {
    return Schreibe(Aufgeklappt, knoten, wert);
  }
  Abo AbonniereAufgeklappt(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return Abonniere(Aufgeklappt, knoten, std::move(rueckruf));
  }
  bool LiesHaken(const ObjektRef& knoten, Hakenwert& wert) const override {
    return Lies(Haken, knoten, wert, Hakenwert(false));
  }
  bool SchreibeHaken(const ObjektRef& knoten, Hakenwert wert) const override {
    return Schreibe(Haken, knoten, wert);
  }
  Abo AbonniereHaken(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return Abonniere(Haken, knoten, std::move(rueckruf));
  }
  bool LiesSperre(const ObjektRef& knoten, Grund& text) const override {
    text.reset();
    return Sperre && Lies(Sperre, knoten, text, Grund());
  }
  bool SchreibeSperre(const ObjektRef& knoten, const Grund& text) const override {
    return Schreibe(Sperre, knoten, text);
  }
  Abo AbonniereSperre(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return Abonniere(Sperre, knoten, std::move(rueckruf));
  }

  bool HatHakenStufe() const override { return Haken != nullptr; }
  bool HatElternStufe() const override { return ElternVon != nullptr; }
  bool HatSperrStufe() const override { return Sperre != nullptr; }
  std::size_t Knotengroesse() const noexcept override { return sizeof(T); }

 private:
  template <class, class, class, class>
  friend class FesteBaumdaten;

  // Die Funktionen nehmen den Knoten als Referenz: ohne geteilten Zeiger kein Zählen je Aufruf.
  // Meist ist der Knoten genau vom Typ T: dann genügt der Vergleich der Typen statt der Suche des
  // dynamic_cast durch die Basisklassen; zuerst die Adressen der beiden type_info (gleich heisst
  // derselbe Typ; der Vergleich selbst bliebe ein Aufruf).
  [[gnu::always_inline]] static T* Zeiger(const ObjektRef& knoten) {
    VelmorObject* roh = knoten.get();
    if (!roh)
      return nullptr;
    if constexpr (requires { static_cast<T*>(roh); }) {
      const std::type_info& typ = typeid(*roh);
      if (&typ == &typeid(T) || typ == typeid(T))
        return static_cast<T*>(roh);
    }
    return dynamic_cast<T*>(roh);
  }
  static Knoten Als(const ObjektRef& knoten) {
    T* k = Zeiger(knoten);
    return k ? Knoten(knoten, k) : nullptr;
  }

  // Eine einfache Stufe liest und schreibt nur durch den Zeiger, während des Aufrufs: sie bekommt
  // einen Zeiger ohne Anteil am Knoten (kein Zählen je Aufruf) und wird ohne virtuellen Umweg
  // gerufen. Jeder andere Pfad bekommt einen geteilten Zeiger, den er behalten darf.
  template <class W>
  static bool Lies(const std::shared_ptr<const IBindingPath<T, W>>& stufe, const ObjektRef& knoten, W& wert,
                   const W& neutral) {
    wert = neutral;
    T* k = Zeiger(knoten);
    if (!k || !stufe)
      return false;
    if (const auto* einfach = Einfach(*stufe))
      return einfach->TryGet(Knoten(Knoten(), k), wert);
    return stufe->TryGet(Knoten(knoten, k), wert);
  }
  template <class W>
  static bool Schreibe(const std::shared_ptr<const IBindingPath<T, W>>& stufe, const ObjektRef& knoten,
                       const W& wert) {
    T* k = Zeiger(knoten);
    if (!k || !stufe)
      return false;
    if (const auto* einfach = Einfach(*stufe))
      return einfach->TrySet(Knoten(Knoten(), k), wert);
    return stufe->TrySet(Knoten(knoten, k), wert);
  }
  template <class W>
  static const BindingPath::EinzelStufe<T, W>* Einfach(const IBindingPath<T, W>& stufe) {
    return typeid(stufe) == typeid(BindingPath::EinzelStufe<T, W>)
               ? static_cast<const BindingPath::EinzelStufe<T, W>*>(&stufe)
               : nullptr;
  }
  template <class W>
  static Abo Abonniere(const std::shared_ptr<const IBindingPath<T, W>>& stufe, const ObjektRef& knoten,
                       Rueckruf rueckruf) {
    const Knoten k = Als(knoten);
    if (!k || !stufe)
      return nullptr;
    // Eine einfache Stufe beobachtet nur die Meldungen des Knotens selbst: meldet er nichts, riefe
    // ihr Abo nie zurück. Dann keins, statt je Knoten eines anzulegen, das nur Speicher hält.
    if (typeid(*stufe) == typeid(BindingPath::EinzelStufe<T, W>) && !Meldet(k))
      return nullptr;
    return stufe->Abonniere(k, std::move(rueckruf));
  }
  static bool Meldet(const Knoten& k) {
    if constexpr (std::is_base_of_v<INotifyPropertyChanged, T> ||
                  std::is_base_of_v<INotifyCollectionChanged, T>) {
      return true;
    } else if constexpr (std::is_final_v<T>) {
      // Ein Knoten ist dann genau ein T, und T meldet nichts.
      return false;
    } else {
      const Beobachtungsquelle quelle = Beobachtungsquelle::Von(k);
      return quelle.Eigenschaften || quelle.Sammlung;
    }
  }
};

}  // namespace velmor::ui
