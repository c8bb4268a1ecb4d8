#pragma once

// Baumdaten mit festen Funktionen: Kinderliste, Lesen und Schreiben des Hakens behalten ihre eigenen
// Typen, statt in std::function zu verschwinden. Nach aussen antworten sie genau wie Baumdaten<T>
// mit denselben Funktionen: Kinder und Haken rufen die festen Funktionen direkt, alles übrige
// (Elter, Aufgeklappt, Sperre, die Abos) geht an ein inneres Baumdaten<T>, dessen Kinder und Haken
// nur an die festen Funktionen weiterreichen. Der Weg nach unten der Kästchen aber läuft als Code
// für diese Typen: ein virtueller Aufruf je Weg statt zweier std::function (und zweier virtueller
// Aufrufe) je Knoten. Die Folge der Fragen an die Daten, die Grenzen und die Fehlerregel bleiben die
// der Ansicht.
//
// Kinder und Haken stehen nach dem Bau fest; Elter, Aufgeklappt und Sperre setzt man wie bei
// Baumdaten<T>. Die Funktionen werden in dem Objekt gerufen, das sie hält (auch aus einer const
// Frage, wie std::function es tut).
//
//   auto b = MacheBaumdaten<Knoten>([](Knoten& k) -> ListeRef { return k.Kinder; }, "Haken",
//                                   [](Knoten& k) { return k.Haken; },
//                                   [](Knoten& k, const Baumdaten<>::Hakenwert& w) { k.Haken = w; });

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeViewPlan.h"

namespace velmor::ui {

template <class T, class KinderF, class LesenF, class SchreibenF>
class FesteBaumdaten final : public Baumdaten<> {
  static_assert(std::is_convertible_v<std::invoke_result_t<KinderF&, T&>, ListeRef>,
                "die Kinderfunktion gibt eine Liste");
  static_assert(std::is_convertible_v<std::invoke_result_t<LesenF&, T&>, Hakenwert>,
                "das Lesen gibt einen Hakenwert");
  static_assert(std::is_invocable_v<SchreibenF&, T&, const Hakenwert&>,
                "das Schreiben nimmt einen Hakenwert");

 public:
  FesteBaumdaten(KinderF kinder, const char* hakenname, LesenF lesen, SchreibenF schreiben)
      : kinder_(std::move(kinder)),
        lesen_(std::move(lesen)),
        schreiben_(std::move(schreiben)),
        basis_([this](T& k) -> ListeRef { return kinder_(k); }) {
    basis_.Haken = BindingPath::Stufe<T, Hakenwert>(
        hakenname, [this](T& k) -> Hakenwert { return lesen_(k); },
        [this](T& k, const Hakenwert& w) { schreiben_(k, w); });
  }
  FesteBaumdaten(const FesteBaumdaten&) = delete;
  FesteBaumdaten& operator=(const FesteBaumdaten&) = delete;

  // Kinder und Haken wie Baumdaten<T> mit einfacher Stufe, die festen Funktionen direkt gerufen (so
  // auch im Schreiben der Ansicht: ein virtueller Aufruf je Knoten, keine std::function).
  std::int32_t AnzahlKinder(const ObjektRef& knoten) const override {
    const ListeRef liste = Zugriff{*this}.KinderListe(knoten);
    return liste ? liste->Count() : 0;
  }
  ObjektRef Kind(const ObjektRef& knoten, std::int32_t index) const override {
    const ListeRef liste = Zugriff{*this}.KinderListe(knoten);
    return liste ? liste->Item(index) : nullptr;
  }
  ListeRef KinderListe(const ObjektRef& knoten) const override { return Zugriff{*this}.KinderListe(knoten); }
  ObjektRef Eltern(const ObjektRef& knoten) const override { return basis_.Eltern(knoten); }
  bool LiesAufgeklappt(const ObjektRef& knoten, bool& wert) const override {
    return basis_.LiesAufgeklappt(knoten, wert);
  }
  bool SchreibeAufgeklappt(const ObjektRef& knoten, bool wert) const override {
    return basis_.SchreibeAufgeklappt(knoten, wert);
  }
  Abo AbonniereAufgeklappt(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return basis_.AbonniereAufgeklappt(knoten, std::move(rueckruf));
  }
  bool LiesHaken(const ObjektRef& knoten, Hakenwert& wert) const override {
    return Zugriff{*this}.LiesHaken(knoten, wert);
  }
  bool SchreibeHaken(const ObjektRef& knoten, Hakenwert wert) const override {
    T* k = Zugriff::Zeiger(knoten);
    if (!k)
      return false;
    schreiben_(*k, wert);
    return true;
  }
  Abo AbonniereHaken(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return basis_.AbonniereHaken(knoten, std::move(rueckruf));
  }
  bool LiesSperre(const ObjektRef& knoten, Grund& text) const override {
    return basis_.LiesSperre(knoten, text);
  }
  bool SchreibeSperre(const ObjektRef& knoten, const Grund& text) const override {
    return basis_.SchreibeSperre(knoten, text);
  }
  Abo AbonniereSperre(const ObjektRef& knoten, Rueckruf rueckruf) const override {
    return basis_.AbonniereSperre(knoten, std::move(rueckruf));
  }
  bool HatHakenStufe() const override { return basis_.HatHakenStufe(); }
  bool HatElternStufe() const override { return basis_.HatElternStufe(); }
  bool HatSperrStufe() const override { return basis_.HatSperrStufe(); }
  std::size_t Knotengroesse() const noexcept override { return basis_.Knotengroesse(); }

  bool WeitergabeFest(baum_detail::Abstieg& abstieg) const override {
    ++festeWege_;
    abstieg.Fuehre(Zugriff{*this});
    return true;
  }
  bool SchreibenFest(baum_detail::Schreiblauf& lauf) const override {
    ++festeSchreiben_;
    festOhnePruefung_ += lauf.ohnePruefung ? 1 : 0;
    lauf.Fuehre(Schreiber{*this});
    return true;
  }
  bool GenauFest(const VelmorObject* knoten) const noexcept override { return Genau(knoten); }
  // Sagt die Anwendung zu, dass Kinderfunktion, Lesen und Schreiben des Hakens, ElternVon und die
  // Kinderlisten nur den eigenen Knoten lesen und ändern, nicht in die Ansicht zurückrufen und
  // nicht werfen (die drei festen Funktionen müssen dazu noexcept sein), schreibt die Ansicht einen
  // Haken schon, wenn der Weg nach unten den Knoten besucht, statt ihn nach dem ganzen Plan noch
  // einmal aufzusuchen. Ergebnis, Meldung, Fehler und die Zustände am Ende sind dieselben; nur die
  // Fragen an die Daten kommen in anderer Folge (und ein verworfener Vorgang nimmt Geschriebenes
  // zurück).
  bool Eigenstaendig = false;
  static constexpr bool kOhneAusnahmen = std::is_nothrow_invocable_v<KinderF&, T&> &&
                                         std::is_nothrow_invocable_v<LesenF&, T&> &&
                                         std::is_nothrow_invocable_v<SchreibenF&, T&, const Hakenwert&>;
  // Für Prüfungen: wie viele Haken der Weg nach unten schrieb.
  std::size_t ImAbstiegGeschrieben() const noexcept { return imAbstieg_; }
  // Für Prüfungen: wie oft eine Ansicht die Haken mit den eigenen Funktionen schrieb.
  std::size_t FestesSchreiben() const noexcept { return festeSchreiben_; }
  std::size_t FestesSchreibenOhnePruefung() const noexcept { return festOhnePruefung_; }
  // Für Prüfungen: wie oft eine Ansicht den Weg nach unten mit den eigenen Funktionen ging.
  std::size_t FesteWege() const noexcept { return festeWege_; }

 private:
  // Dieselben Antworten wie KinderListe, LiesHaken und HatSperrStufe über basis_, ohne die
  // std::function dazwischen: eingebettet in den Weg nach unten.
  struct Zugriff {
    const FesteBaumdaten& daten;

    bool Da() const noexcept { return true; }
    const Baumdaten<>* Daten() const noexcept { return &daten; }
    static T* Zeiger(const ObjektRef& knoten) { return Baumdaten<T>::Zeiger(knoten); }
    ListeRef KinderListe(const ObjektRef& knoten) const {
      T* k = Zeiger(knoten);
      if (!k)
        return nullptr;
      return daten.kinder_(*k);
    }
    bool LiesHaken(const ObjektRef& knoten, Hakenwert& wert) const {
      wert = false;
      T* k = Zeiger(knoten);
      if (!k)
        return false;
      wert = daten.lesen_(*k);
      return true;
    }
    bool HatSperrStufe() const noexcept { return daten.basis_.Sperre != nullptr; }
    // Ob der Weg nach unten die Haken gleich schreiben darf (Eigenstaendig), und das Schreiben
    // dort: wie SchreibeHaken, aber nur für Knoten genau vom Typ T (die Zeile hat das Lesen eben
    // gelesen); andere bleiben dem Schreiben nach dem Plan.
    bool SchreibtImAbstieg() const noexcept { return kOhneAusnahmen && daten.Eigenstaendig; }
    bool SchreibeImAbstieg(const ObjektRef& knoten, const Hakenwert& wert) const noexcept {
      if constexpr (kOhneAusnahmen && requires(VelmorObject * roh) { static_cast<T*>(roh); }) {
        if (!FesteBaumdaten::Genau(knoten.get()))
          return false;
        daten.schreiben_(*static_cast<T*>(knoten.get()), wert);
        ++daten.imAbstieg_;
        return true;
      } else {
        return false;
      }
    }
    std::size_t Knotengroesse() const noexcept { return baum_detail::Knotengroesse(&daten); }
    // Liest dieselbe Zeile wie das Lesen eben.
    bool Genau(const ObjektRef& knoten) const noexcept { return FesteBaumdaten::Genau(knoten.get()); }
  };

  // Genau vom Typ T (nicht abgeleitet): solche Knoten schreibt SchreibenFest ohne Prüfung, wenn
  // der Plan es für alle weiss. Der Typ eines Objekts ändert sich nicht, solange es lebt.
  static bool Genau(const VelmorObject* roh) noexcept {
    if constexpr (requires { static_cast<const T*>(roh); }) {
      if (!roh)
        return false;
      const std::type_info& typ = typeid(*roh);
      return &typ == &typeid(T) || typ == typeid(T);
    } else {
      return false;
    }
  }

  // Das Schreiben im Lauf von SchreibenFest: wie SchreibeHaken, oder ohne Prüfung für einen Knoten
  // genau vom Typ T.
  struct Schreiber {
    const FesteBaumdaten& daten;

    // Die Klasse ist final: der Aufruf geht ohne Umweg über die Tabelle.
    bool Schreibe(const ObjektRef& knoten, Hakenwert wert) const { return daten.SchreibeHaken(knoten, wert); }
    void SchreibeGenau(const ObjektRef& knoten, Hakenwert wert) const {
      if constexpr (requires(VelmorObject * roh) { static_cast<T*>(roh); })
        daten.schreiben_(*static_cast<T*>(knoten.get()), wert);
      else
        Schreibe(knoten, wert);
    }
  };

  mutable KinderF kinder_;
  mutable LesenF lesen_;
  mutable SchreibenF schreiben_;
  Baumdaten<T> basis_;
  mutable std::size_t festeWege_ = 0;
  mutable std::size_t festeSchreiben_ = 0;
  mutable std::size_t festOhnePruefung_ = 0;
  mutable std::size_t imAbstieg_ = 0;

 public:
  // Wie die Felder von Baumdaten<T>.
  typename Baumdaten<T>::ElternVonT& ElternVon = basis_.ElternVon;
  std::shared_ptr<const IBindingPath<T, bool>>& Aufgeklappt = basis_.Aufgeklappt;
  std::shared_ptr<const IBindingPath<T, Grund>>& Sperre = basis_.Sperre;
};

// Feste Baumdaten für Knoten vom Typ T; der Name des Hakens ist der der Eigenschaft, deren Meldung
// ein Abo des Hakens hört.
template <class T, class KinderF, class LesenF, class SchreibenF>
std::shared_ptr<FesteBaumdaten<T, std::decay_t<KinderF>, std::decay_t<LesenF>, std::decay_t<SchreibenF>>>
MacheBaumdaten(KinderF&& kinder, const char* hakenname, LesenF&& lesen, SchreibenF&& schreiben) {
  return std::make_shared<
      FesteBaumdaten<T, std::decay_t<KinderF>, std::decay_t<LesenF>, std::decay_t<SchreibenF>>>(
      std::forward<KinderF>(kinder), hakenname, std::forward<LesenF>(lesen),
      std::forward<SchreibenF>(schreiben));
}

}  // namespace velmor::ui
