#pragma once

// Der Plan der Kästchen (nur für TreeViewHaken.cpp und die festen Baumdaten): der Weg nach unten
// ist eine Vorlage über den Zugriff auf die Daten. TreeViewHaken.cpp setzt ihn mit dem allgemeinen
// Zugriff (je Frage ein virtueller Aufruf der Baumdaten) ein, FesteBaumdaten mit ihren eigenen
// Funktionen, die sich so in den Lauf einbetten. Was der Lauf fragt, in welcher Folge, mit welchen
// Grenzen und Meldungen, ist in beiden Formen dasselbe.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/treeview/Stellentafel.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace baum_detail {
#if defined(__x86_64__)
// Ob der Prozessor prefetchw kennt (CPUID 0x80000001, ECX Bit 8). Ältere Prozessoren, die es nicht
// melden, dürfen den Befehl nicht sehen: ob sie ihn übergehen, ist nicht zugesichert.
inline const bool kHatPrefetchw = [] {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(0x80000001u, &a, &b, &c, &d) != 0 && (c & (1u << 8)) != 0;
}();
#endif

// Fordert die Zeile an der Adresse zum Schreiben an. Auf x86-64 mit prefetchw, wo der Prozessor es
// kennt (der Übersetzer setzt für __builtin_prefetch(p, 1) ohne -mprfchw ein gewöhnliches prefetcht0,
// und das Schreiben muss die Zeile dann noch einmal zum Ändern anfordern), sonst wie zum Lesen.
// Liest nichts.
[[gnu::always_inline]] inline void ZumSchreibenVor(std::uintptr_t adresse) noexcept {
#if defined(__x86_64__)
  if (kHatPrefetchw) {
    asm volatile("prefetchw (%0)" ::"r"(adresse));
    return;
  }
#endif
  __builtin_prefetch(reinterpret_cast<const void*>(adresse), 1);
}

// Fordert einen Knoten vorab an: seinen Zähler (bei Neu direkt vor dem Objekt) zum Schreiben, dazu
// bis zu `groesse` Byte des Objekts zum Lesen. Liest nichts; eine falsche Grösse kostet nur
// Bandbreite. Die Adresse wird nur gerechnet, auch für einen leeren Eintrag.
inline void LadeKnotenVor(const void* knoten, std::size_t groesse) noexcept {
  const auto anfang = reinterpret_cast<std::uintptr_t>(knoten);
  ZumSchreibenVor(anfang - 16);
  for (std::uintptr_t z = 64; z < groesse; z += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(anfang + z));
}

// Wie viele Listen die Weitergabe nach der Vorschau vorausgeht, wie weit eine Liste vorab
// angefordert wird (ihr Zähler, ihr Kopf und bei einer ObservableCollection der Verweis auf ihr
// Feld) und wie viele Listen die Vorschau höchstens kennt (48 Byte je Liste).
constexpr std::size_t kListenVoraus = 2;
constexpr std::size_t kListengroesse = std::min<std::size_t>(sizeof(ObservableCollection), 256);
constexpr std::size_t kMaxListenvorschau = std::size_t{1} << 20;

// Wie weit ein Knoten der Daten vorab angefordert wird; höchstens vier Zeilen.
inline std::size_t Knotengroesse(const Baumdaten<>* daten) noexcept {
  return daten ? std::min<std::size_t>(daten->Knotengroesse(), 256) : 0;
}

// Der allgemeine Zugriff: jede Frage ein virtueller Aufruf der Baumdaten (die auch fehlen dürfen).
struct AllgemeinerZugriff {
  const Baumdaten<>* daten;

  bool Da() const noexcept { return daten != nullptr; }
  const Baumdaten<>* Daten() const noexcept { return daten; }
  ListeRef KinderListe(const ObjektRef& knoten) const { return daten->KinderListe(knoten); }
  bool LiesHaken(const ObjektRef& knoten, Baumdaten<>::Hakenwert& wert) const {
    return daten->LiesHaken(knoten, wert);
  }
  bool HatSperrStufe() const { return daten->HatSperrStufe(); }
  std::size_t Knotengroesse() const noexcept { return baum_detail::Knotengroesse(daten); }
  bool Genau(const ObjektRef& knoten) const noexcept { return daten->GenauFest(knoten.get()); }
};

// Ein Weg nach unten, den feste Baumdaten mit ihrem eigenen Zugriff gehen (Abstieg::Fuehre setzt
// den Lauf des Plans dafür ein); das Ergebnis wie das von Plan::Absteigen.
struct Abstieg {
  TreeView::Plan& plan;
  std::uint32_t start;
  bool wert;
  std::int32_t grenze;
  bool ergebnis = false;

  template <class Zugriff>
  void Fuehre(const Zugriff& zugriff);
};

// So viele Einträge voraus fordert das Schreiben die Knoten an.
constexpr std::size_t kVoraus = 8;

// Das Schreiben der Haken eines Vorgangs, das feste Baumdaten mit ihren eigenen Funktionen gehen
// (Fuehre setzt den Lauf dafür ein): ab `naechste` jeden Haken wie TreeView::SchreibeHakenIn, bis
// alle geschrieben sind oder die Ansicht aus einem Schreiben heraus andere Daten bekam (dann steht
// `naechste` hinter dem letzten geschriebenen, und die Ansicht schreibt mit den neuen weiter).
// `ohnePruefung`: jeder Knoten ist genau vom Typ der Daten, der Lauf prüft ihn nicht.
struct Schreiblauf {
  TreeView& ansicht;
  const Hakenaenderungen& aenderungen;
  std::size_t& geschrieben;
  std::size_t naechste;
  bool ohnePruefung;

  template <class Schreiber>
  void Fuehre(const Schreiber& schreiber);
};

}  // namespace baum_detail

// ---- Der Plan ------------------------------------------------------------------------------------

class TreeView::Plan {
 public:
  using Hakenwert = Baumdaten<>::Hakenwert;
  using Grund = Baumdaten<>::Grund;

  struct Eintrag {
    bool ausdruecklich = false;
    Hakenwert alt;
    Hakenwert neu;
  };

  // `erwartet`: so viele Knoten berührte der letzte Vorgang der Ansicht; die Felder beginnen mit
  // so viel Platz, statt über einen grossen Teilbaum hinweg immer wieder umzuziehen.
  Plan(TreeView& ansicht, const CheckRegelArgs& args, std::size_t erwartet)
      : ansicht_(ansicht), args_(args), stellen_(knoten_, erwartet) {
    // Der Merker des Plans: gesetzt, solange jeder Eintrag genau vom Typ der festen Daten ist, die
    // die Ansicht jetzt hat.
    const BaumdatenRef baum = ansicht_.Baum();
    festDaten_ = baum.get();
    festStand_ = ansicht_.baumStand_;
    fest_ = festDaten_ != nullptr;
    knoten_.reserve(erwartet);
    zustand_.reserve(erwartet);
    reihenfolge_.reserve(erwartet);
    if (VelmorObject::Vorabladen() && !ansicht_.ohneListenvorschau_)
      vorschau_.reserve(ansicht_.listenvorschau_.size());
  }
  // Die Kinderlisten dieses Vorgangs werden die Vorschau des nächsten; einer, der keine holte
  // (etwa an einem Blatt), lässt die alte stehen.
  void UebergibVorschau() noexcept {
    if (!vorschau_.empty())
      ansicht_.listenvorschau_ = std::move(vorschau_);
  }
  std::size_t Knotenzahl() const noexcept { return std::max(knoten_.size(), genommen_); }
  // Der Stand von Baum, bei dem jeder Eintrag als Knoten genau vom Typ der festen Daten gesehen
  // wurde, die die Ansicht damals hatte; leer, wenn einer es nicht war (oder die Daten wechselten).
  std::optional<std::uint32_t> FestStand() const noexcept {
    if (fest_ && ansicht_.baumStand_ == festStand_)
      return festStand_;
    return std::nullopt;
  }

  std::int32_t Folgeaenderungen() const noexcept {
    return std::max(0, aenderungszahl_ - ausloeserAenderungen_);
  }
  std::size_t HistorienLaenge() const noexcept { return historie_.size(); }

  // Die Historie liest nur die Sicht Neue, und die nur ein Handler der Regelereignisse. Bis zur
  // ersten Runde führt der Plan sie darum nicht: vor ihr nimmt nichts einen Knoten aus dem Plan,
  // und Neue liest von dort nur den ersten Schritt je Stelle, der ihren alten Zustand zweimal trägt
  // (was die Stelle danach noch änderte, überspringt Neue). Diese Schritte stehen in der Folge der
  // Einträge. Kann in der ersten Runde ein Handler die Argumente sehen, wird die Historie hier
  // genau so nachgetragen und von da an geführt; sonst endet der Vorgang nach dieser Runde, und
  // niemand liest sie.
  void FuehreHistorie() {
    if (fuehrtHistorie_)
      return;
    fuehrtHistorie_ = true;
    historie_.reserve(reihenfolge_.size());
    for (const std::uint32_t s : reihenfolge_)
      historie_.push_back({s, zustand_[s].eintrag.alt, zustand_[s].eintrag.alt});
  }
  const Eintrag* Finde(const ObjektRef& k) const {
    const std::uint32_t s = stellen_.Finde(k.get());
    return s != baum_detail::Stellentafel::kKeine && zustand_[s].imPlan ? &zustand_[s].eintrag : nullptr;
  }

  bool Ausdruecklich(const ObjektRef& k, Hakenwert alt, Hakenwert wunsch, bool ausloeser) {
    const std::uint32_t s = Stelle(ObjektRef(k));
    Zustand& z = zustand_[s];
    if (ausloeser)
      z.ausloeser = true;
    z.hatWunsch = true;
    z.wunsch = wunsch;
    if (z.imPlan && z.eintrag.ausdruecklich && z.eintrag.neu == wunsch)
      return false;
    Setze(s, z.imPlan ? z.eintrag.alt : alt, wunsch, true);
    return true;
  }

  Hakenaenderungen Aenderungen() const {
    Hakenaenderungen a;
    a.reserve(reihenfolge_.size());
    for (const std::uint32_t s : reihenfolge_) {
      const Eintrag& e = zustand_[s].eintrag;
      if (e.alt != e.neu)
        a.push_back({knoten_[s].Knoten, e.alt, e.neu});
    }
    return a;
  }

  // Dieselbe Liste, aber die Knoten ziehen aus dem Plan in sie um, statt gezählt kopiert zu werden.
  // Danach kennt der Plan sie nicht mehr: nur, wenn ihn niemand mehr liest. Folgen die Einträge
  // den Stellen (so nach einer Weitergabe von einem Auslöser aus), wird das Feld der Knoten selbst
  // zur Liste: nach vorn zusammengeschoben, ohne neuen Speicher.
  Hakenaenderungen NimmAenderungen() {
    genommen_ = knoten_.size();
    // Ob die Folge den Stellen folgt und wie viele Einträge etwas ändern, führt der Plan beim
    // Eintragen mit; geradlinig wird beides hier gezählt.
    bool steigend = steigend_;
    auto zahl = static_cast<std::size_t>(aenderungszahl_);
    if (ansicht_.weitergabeGeradlinig_) {
      steigend = true;
      zahl = 0;
      for (std::size_t i = 0; i < reihenfolge_.size(); ++i) {
        const std::uint32_t s = reihenfolge_[i];
        steigend = steigend && (i == 0 || reihenfolge_[i - 1] < s);
        const Eintrag& e = zustand_[s].eintrag;
        zahl += e.alt != e.neu ? 1 : 0;
      }
    }
    // Nur wenn die Liste den Platz auch zur Hälfte nutzt: wer sie aus der Meldung behält, behält
    // sonst viel mehr Speicher als sie.
    if (steigend && zahl * 2 >= knoten_.capacity()) {
      // Steht jede Stelle in ihrer Folge im Plan und ändert etwas (so nach der Weitergabe von einem
      // Auslöser aus), ist das Feld der Knoten schon die Liste: Setze trägt Alt und Neu dort mit
      // ein. Kein Lauf über Feld, Zustände und Folge.
      if (!ansicht_.weitergabeGeradlinig_ && zahl == knoten_.size() && reihenfolge_.size() == knoten_.size())
        return std::move(knoten_);
      // Die Stelle w, auf die geschrieben wird, ist nie grösser als die gelesene s, und alle Stellen
      // vor s sind schon gelesen.
      std::size_t w = 0;
      for (const std::uint32_t s : reihenfolge_) {
        const Eintrag& e = zustand_[s].eintrag;
        if (e.alt == e.neu)
          continue;
        Hakenaenderung& ziel = knoten_[w++];
        if (&ziel != &knoten_[s])
          ziel.Knoten = std::move(knoten_[s].Knoten);
        ziel.Alt = e.alt;
        ziel.Neu = e.neu;
      }
      knoten_.erase(knoten_.begin() + static_cast<std::ptrdiff_t>(w), knoten_.end());
      return std::move(knoten_);
    }
    Hakenaenderungen a;
    a.reserve(reihenfolge_.size());
    for (const std::uint32_t s : reihenfolge_) {
      const Eintrag& e = zustand_[s].eintrag;
      if (e.alt != e.neu)
        a.push_back({std::move(knoten_[s].Knoten), e.alt, e.neu});
    }
    return a;
  }

  // Ob jede Stelle im Plan steht, in der Folge der Stellen, und etwas ändert, und kein Elter ein
  // gesperrtes Kind hat. Dann hält der Plan ausser seinen Knoten keine Referenz, und die Liste der
  // Änderungen nennt genau seine Knoten in derselben Folge: ein Knoten, dessen letzte Referenz im
  // Plan oder in dieser Liste steht, stirbt mit der einen oder der anderen an derselben Stelle.
  bool JedeStelleAendert() const {
    if (!blockiertFolge_.empty() || reihenfolge_.size() != knoten_.size())
      return false;
    if (!ansicht_.weitergabeGeradlinig_)
      return steigend_ && static_cast<std::size_t>(aenderungszahl_) == knoten_.size();
    for (std::size_t i = 0; i < reihenfolge_.size(); ++i) {
      const Eintrag& e = zustand_[reihenfolge_[i]].eintrag;
      if (reihenfolge_[i] != i || e.alt == e.neu)
        return false;
    }
    return true;
  }

  Hakenaenderungen Neue(std::size_t ab) const {
    Hakenaenderungen a;
    std::vector<bool> gesehen(zustand_.size());
    for (std::size_t i = ab; i < historie_.size(); ++i) {
      const Schritt& s = historie_[i];
      if (gesehen[s.stelle])
        continue;
      gesehen[s.stelle] = true;
      const Zustand& z = zustand_[s.stelle];
      const Hakenwert jetzt = z.imPlan ? z.eintrag.neu : s.alt;
      if (jetzt != s.vorher)
        a.push_back({knoten_[s.stelle].Knoten, s.alt, jetzt});
    }
    return a;
  }

  void WeitergabeNeu() {
    blockiert_.clear();
    blockiertFolge_.clear();
    for (Zustand& z : zustand_) {
      z.weitergegeben = -1;
      z.besuchtWahr = z.besuchtFalsch = false;
    }
    const std::vector<std::uint32_t> alle = std::move(reihenfolge_);
    reihenfolge_.clear();
    steigend_ = true;
    for (const std::uint32_t s : alle) {
      Zustand& z = zustand_[s];
      const Eintrag e = z.eintrag;
      if (e.ausdruecklich) {
        steigend_ = steigend_ && (reihenfolge_.empty() || reihenfolge_.back() < s);
        reihenfolge_.push_back(s);
        if (z.hatWunsch && z.wunsch != e.neu)
          Setze(s, e.alt, z.wunsch, true);
        continue;
      }
      if (fuehrtHistorie_)
        historie_.push_back({s, e.neu, e.alt});
      if (e.alt != e.neu) {
        --aenderungszahl_;
        if (z.ausloeser)
          --ausloeserAenderungen_;
      }
      z.imPlan = false;
    }
  }

  bool Weitergeben(std::int32_t grenze, const Knotenmenge* neuePlanaendernde,
                   const Knotenmenge* gewuenschte) {
    const std::size_t n = reihenfolge_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t s = reihenfolge_[i];
      const Eintrag e = zustand_[s].eintrag;
      if (!e.ausdruecklich || !e.neu)
        continue;
      if (!zustand_[s].ausloeser && Gesperrt(knoten_[s].Knoten))
        continue;
      const std::int8_t wert = *e.neu ? 1 : 0;
      if (zustand_[s].weitergegeben == wert)
        continue;
      zustand_[s].weitergegeben = wert;
      if (!Absteigen(s, *e.neu, grenze))
        return false;
    }
    return NachOben(grenze, neuePlanaendernde, gewuenschte);
  }

 private:
  // Acht Byte je Knoten: die Merker teilen sich eines.
  struct Zustand {
    Eintrag eintrag;
    Hakenwert wunsch;
    std::int8_t weitergegeben : 2 = -1;
    bool imPlan : 1 = false;
    bool hatWunsch : 1 = false;
    bool ausloeser : 1 = false;
    bool besuchtWahr : 1 = false;
    bool besuchtFalsch : 1 = false;
  };
  static_assert(sizeof(Zustand) <= 8);
  struct Schritt {
    std::uint32_t stelle;
    Hakenwert vorher;
    Hakenwert alt;
  };

  std::uint32_t Stelle(ObjektRef&& k) {
    bool frisch = false;
    return Stelle(std::move(k), frisch);
  }
  // `frisch`: die Stelle wurde eben vergeben, ihr Zustand ist der leere (nicht im Plan, nicht
  // besucht, kein Wunsch, kein Auslöser).
  [[gnu::always_inline]] std::uint32_t Stelle(ObjektRef&& k, bool& frisch) {
    const std::uint32_t s = stellen_.Hole(k.get(), static_cast<std::uint32_t>(knoten_.size()), frisch);
    if (frisch) {
      knoten_.push_back({std::move(k), {}, {}});
      // Der Zustand einer neuen Stelle, ganz kopiert statt Feld für Feld gesetzt.
      static constexpr Zustand kLeer{};
      zustand_.push_back(kLeer);
    }
    return s;
  }

  // Ein Eintrag, der nicht über den Zugriff der festen Daten kam: die Daten der Ansicht fragen,
  // solange der Merker steht.
  void Setze(std::uint32_t s, Hakenwert alt, Hakenwert neu, bool ausdruecklich) {
    Setze(s, alt, neu, ausdruecklich, [&] { return festDaten_->GenauFest(knoten_[s].Knoten.get()); });
  }
  // `genau`: ob der Knoten an s genau vom Typ der festen Daten festDaten_ ist; gefragt nur für einen
  // neuen Eintrag, solange der Merker steht und die Daten nicht wechselten.
  template <class Genau>
  [[gnu::always_inline]] void Setze(std::uint32_t s, Hakenwert alt, Hakenwert neu, bool ausdruecklich,
                                    const Genau& genau) {
    Zustand& z = zustand_[s];
    std::int32_t d = alt != neu ? 1 : 0;
    if (!z.imPlan) {
      if (fest_)
        fest_ = ansicht_.baumStand_ == festStand_ && genau();
      z.imPlan = true;
      steigend_ = steigend_ && (reihenfolge_.empty() || reihenfolge_.back() < s);
      reihenfolge_.push_back(s);
      if (fuehrtHistorie_)
        historie_.push_back({s, alt, alt});
    } else {
      if (fuehrtHistorie_ && z.eintrag.neu != neu)
        historie_.push_back({s, z.eintrag.neu, z.eintrag.alt});
      d -= z.eintrag.alt != z.eintrag.neu ? 1 : 0;
      ausdrueckliche_ -= z.eintrag.ausdruecklich ? 1 : 0;
    }
    ausdrueckliche_ += ausdruecklich ? 1 : 0;
    z.eintrag = {ausdruecklich, alt, neu};
    // Schon in der Form der Meldung (für NimmAenderungen, wenn jede Stelle etwas ändert).
    knoten_[s].Alt = alt;
    knoten_[s].Neu = neu;
    aenderungszahl_ += d;
    if (z.ausloeser)
      ausloeserAenderungen_ += d;
  }

  bool Abgeleitet(std::uint32_t s, Hakenwert alt, Hakenwert wert, std::int32_t grenze) {
    return Abgeleitet(s, alt, wert, grenze, [&] { return festDaten_->GenauFest(knoten_[s].Knoten.get()); });
  }
  template <class Genau>
  bool Abgeleitet(std::uint32_t s, Hakenwert alt, Hakenwert wert, std::int32_t grenze, const Genau& genau) {
    const Zustand& z = zustand_[s];
    if (z.imPlan) {
      if (z.eintrag.neu != wert)
        Setze(s, z.eintrag.alt, wert, z.eintrag.ausdruecklich, genau);
      return true;
    }
    if (alt == wert)
      return true;
    if (Folgeaenderungen() >= grenze)
      return false;
    Setze(s, alt, wert, false, genau);
    return true;
  }

  bool Gesperrt(const ObjektRef& k) { return ansicht_.LiesSperre(k) && !args_.Entsperrt(k); }
  // Je Knoten neu gefragt, ob Sperren möglich sind: ein Rückruf der Daten im Lauf kann ihnen einen
  // Schritt für Sperren geben.
  template <class Zugriff>
  [[gnu::always_inline]] bool Gesperrt(const Zugriff& zugriff, const ObjektRef& k) {
    // Wie SperrenMoeglichIn, mit der Frage nach dem Schritt über den Zugriff.
    const bool moeglich = ansicht_.sperrenImmerLesen_ || !ansicht_.eigeneSperren_.empty() ||
                          (zugriff.Da() && zugriff.HatSperrStufe());
    return moeglich && ansicht_.LiesSperreIn(zugriff.Daten(), k) && !args_.Entsperrt(k);
  }

 public:
  // Wie TreeView::LiesHakenIn, über den Zugriff. Das Ergebnis steht im Wert des Aufrufers, in den
  // es die Daten schreiben: als Rückgabe setzte der Übersetzer es Byte für Byte neu zusammen und las
  // es breiter, als es geschrieben war, und der Lauf wartete dort, bis alle älteren Schreibzugriffe
  // (Zähler der Knoten, Tafel, Plan) den Cache erreicht hatten.
  template <class Zugriff>
  [[gnu::always_inline]] static void LiesHakenMit(TreeView& ansicht, const Zugriff& zugriff,
                                                  const ObjektRef& knoten, Hakenwert& wert) {
    if (!knoten)
      throw base::ArgumentNullFehler("knoten");
    if (!ansicht.eigeneHaken_.empty())
      if (const auto it = ansicht.eigeneHaken_.find(knoten); it != ansicht.eigeneHaken_.end()) {
        wert = it->second;
        return;
      }
    wert = false;
    // Wie NachFehlerregel, ohne Aufruf je Knoten.
    if (zugriff.Da()) {
      try {
        if (zugriff.LiesHaken(knoten, wert))
          return;
      } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception()))
          throw;
      }
      wert = false;
    }
  }

 private:
  // Feste Baumdaten gehen den Weg nach unten mit ihrem eigenen Zugriff, in einem Aufruf je Weg;
  // alle anderen (und jede Ansicht mit SetzeOhneFesteWeitergabe) den allgemeinen.
  bool Absteigen(std::uint32_t start, bool wert, std::int32_t grenze) {
    // Die Daten für den ganzen Lauf: in ihm ruft nichts die Regeln oder Handler der Ansicht.
    const BaumdatenRef baum = ansicht_.Baum();
    if (baum && !ansicht_.ohneFesteWeitergabe_) {
      baum_detail::Abstieg abstieg{*this, start, wert, grenze};
      if (baum->WeitergabeFest(abstieg))
        return abstieg.ergebnis;
    }
    return AbsteigenMit(baum_detail::AllgemeinerZugriff{baum.get()}, start, wert, grenze);
  }

  friend struct baum_detail::Abstieg;
  template <class Zugriff>
  bool AbsteigenMit(const Zugriff& zugriff, std::uint32_t start, bool wert, std::int32_t grenze) {
    struct Rahmen {
      std::uint32_t stelle;
      std::int32_t naechstes;
      std::int32_t anzahl;
      ListeRef kinder;
      // Die Liste, wenn sie genau eine ObservableCollection ist: dann kommen die Kinder aus ihrem
      // Feld, die nächsten vorab angefordert.
      const ObservableCollection* feld;
    };
    // Die Kinderliste eines Knotens wird einmal geholt, wie beim Sammeln der Zeilen.
    const bool vorabladen = VelmorObject::Vorabladen();
    const bool geradlinig = ansicht_.weitergabeGeradlinig_;
    const bool vorschau = vorabladen && !ansicht_.ohneListenvorschau_;
    const std::size_t knotengroesse = zugriff.Knotengroesse();
    constexpr std::size_t kKinderVoraus = 4;
    std::vector<Rahmen> stapel;
    stapel.reserve(64);
    // Legt den Rahmen eines Knotens an, wenn er Kinder hat: ein Knoten ohne Kinder bekommt keinen,
    // er würde gleich wieder genommen, und die Tiefe zählt nur für Knoten mit Kindern. Eingebettet
    // in den Lauf, wie er für jeden Knoten einmal gerufen wird.
    const auto lege = [&](std::uint32_t s) __attribute__((always_inline)) {
      ListeRef kinder;
      // Wie NachFehlerregel, ohne Ersatzwert und Aufruf je Knoten.
      if (zugriff.Da()) {
        try {
          kinder = zugriff.KinderListe(knoten_[s].Knoten);
        } catch (...) {
          if (!Anwendung::MeldeAusnahme(std::current_exception()))
            throw;
        }
      }
      if (!kinder)
        return;
      // Die Liste, die der letzte Vorgang baum_detail::kListenVoraus Listen nach dieser holte, samt Feld und
      // ersten Kindern: nimmt die Weitergabe denselben Weg wie er, wartet sie dort nicht auf die
      // Kette Knoten, Liste, Feld, Kind, die erst die Kinderfunktion der Daten beginnt. Die
      // Adressen werden nur angefordert, nie gelesen (die Listen können längst tot sein).
      if (vorschau) {
        const std::vector<Listenvorschau>& alt = ansicht_.listenvorschau_;
        if (const std::size_t k = vorschau_.size() + baum_detail::kListenVoraus; k < alt.size()) {
          baum_detail::LadeKnotenVor(alt[k].liste, baum_detail::kListengroesse);
          __builtin_prefetch(alt[k].feld);
          for (const void* e : alt[k].erstes)
            if (e)
              baum_detail::LadeKnotenVor(e, knotengroesse);
        }
      }
      const ObservableCollection* feld = nullptr;
      if (const auto& liste = *kinder; typeid(liste) == typeid(ObservableCollection))
        feld = static_cast<const ObservableCollection*>(kinder.get());
      if (vorschau && vorschau_.size() < baum_detail::kMaxListenvorschau) {
        if (feld) {
          const std::vector<ObjektRef>& elemente = feld->Elemente();
          Listenvorschau v{static_cast<const void*>(feld), elemente.data(), {}};
          for (std::size_t j = 0; j < std::min(std::size(v.erstes), elemente.size()); ++j)
            v.erstes[j] = elemente[j].get();
          vorschau_.push_back(v);
        } else {
          vorschau_.push_back({kinder.get(), nullptr, {}});
        }
      }
      // Eine ObservableCollection zählt ihr Feld, ohne zu werfen: ihr Count ohne virtuellen Aufruf.
      const std::int32_t anzahl = std::max(
          0, feld && !geradlinig ? feld->ObservableCollection::Count()
                                 : NachFehlerregel<std::int32_t>(0, [&] { return kinder->Count(); }));
      // Die ersten Kinder gleich mit dem Rahmen: im Lauf fordert erst das Kind an der Stelle i
      // das an i + kKinderVoraus an, die ersten kämen sonst eines nach dem anderen. Dazu die Zeilen
      // des Felds, die der Lauf für das Kind an i + kKinderVoraus liest, bevor er sie selbst
      // anfordert (sonst wartete er auf sie).
      if (feld && vorabladen) {
        const std::vector<ObjektRef>& elemente = feld->Elemente();
        const std::size_t n = std::min(elemente.size(), kKinderVoraus);
        for (std::size_t j = 0; j < n; ++j)
          baum_detail::LadeKnotenVor(elemente[j].get(), knotengroesse);
        if (!geradlinig && elemente.size() > kKinderVoraus) {
          __builtin_prefetch(elemente.data() + kKinderVoraus);
          __builtin_prefetch(elemente.data() + std::min(2 * kKinderVoraus, elemente.size()) - 1);
        }
      }
      if (anzahl > 0)
        stapel.push_back({s, 0, anzahl, std::move(kinder), feld});
    };
    lege(start);
    while (!stapel.empty()) {
      Rahmen& r = stapel.back();
      if (r.naechstes >= r.anzahl) {
        stapel.pop_back();
        continue;
      }
      const std::uint32_t elter = r.stelle;
      const std::int32_t index = r.naechstes++;
      ObjektRef kind;
      // Aus dem Feld einer ObservableCollection genau wie über Item, ohne den Umweg; ausserhalb des
      // Felds über Item, das dann scheitert. Dazu das Kind einige weiter vorab: sein Zähler (beim
      // Holen gezählt) und das Objekt, aus dem die Daten gleich Haken und Kinder lesen. Das Feld wird
      // jedes Mal neu gelesen, ein Rückruf der Daten kann die Liste geändert haben.
      const auto i = static_cast<std::size_t>(index);
      if (r.feld && i < r.feld->Elemente().size()) {
        const std::vector<ObjektRef>& feld = r.feld->Elemente();
        if (vorabladen && i + kKinderVoraus < feld.size()) {
          // Die Zeile des Felds noch einmal so weit voraus, damit das Lesen dort nicht wartet.
          __builtin_prefetch(feld.data() + std::min(i + 2 * kKinderVoraus, feld.size() - 1));
          baum_detail::LadeKnotenVor(feld[i + kKinderVoraus].get(), knotengroesse);
        }
        kind = feld[i];
      } else {
        kind = NachFehlerregel<ObjektRef>(nullptr, [&] { return r.kinder->Item(index); });
      }
      if (!kind)
        continue;
      bool frisch = false;
      const std::uint32_t ks = Stelle(std::move(kind), frisch);
      // Eine eben vergebene Stelle ist weder im Plan noch besucht: für sie entfallen beide Fragen,
      // und die Ableitung nimmt gleich den Weg eines Knotens ausserhalb des Plans.
      const bool leer = frisch && !geradlinig;
      if (!leer && zustand_[ks].imPlan && zustand_[ks].eintrag.ausdruecklich)
        continue;
      if (Gesperrt(zugriff, knoten_[ks].Knoten)) {
        if (blockiert_.insert(knoten_[elter].Knoten).second)
          blockiertFolge_.push_back(knoten_[elter].Knoten);
        continue;
      }
      Zustand& kz = zustand_[ks];
      if (!leer && (wert ? kz.besuchtWahr : kz.besuchtFalsch))
        continue;
      if (wert)
        kz.besuchtWahr = true;
      else
        kz.besuchtFalsch = true;
      if (stapel.size() >= static_cast<std::size_t>(kMaxTiefe))
        continue;
      Hakenwert alt;
      LiesHakenMit(ansicht_, zugriff, knoten_[ks].Knoten, alt);
      // Für den Merker des Plans: die Typprüfung über den Zugriff (bei festen Daten eingebettet, die
      // Zeile hat das Lesen eben gelesen).
      const auto genau = [&] { return zugriff.Daten() == festDaten_ && zugriff.Genau(knoten_[ks].Knoten); };
      if (leer) {
        if (alt != Hakenwert(wert)) {
          if (Folgeaenderungen() >= grenze)
            return false;
          Setze(ks, alt, wert, false, genau);
        }
      } else if (!Abgeleitet(ks, alt, wert, grenze, genau)) {
        return false;
      }
      lege(ks);
    }
    return true;
  }

  bool NachOben(std::int32_t grenze, const Knotenmenge* neuePlanaendernde, const Knotenmenge* gewuenschte) {
    Knotentafel<std::int32_t> ebene;
    Knotenmenge erzwungen;
    std::vector<std::pair<ObjektRef, std::int32_t>> kandidaten;
    std::vector<ObjektRef> kette;
    const auto sammle = [&](const ObjektRef& start, bool erzwingen) {
      if (erzwingen) {
        ObjektRef k = start;
        for (std::int32_t n = 0; k && n < kMaxSchritte && erzwungen.insert(k).second; ++n)
          k = ansicht_.ElternVon(k);
      }
      kette.clear();
      ObjektRef k = start;
      while (k && !ebene.count(k) && kette.size() < static_cast<std::size_t>(kMaxSchritte)) {
        kette.push_back(k);
        k = ansicht_.ElternVon(k);
      }
      const auto oben = k ? ebene.find(k) : ebene.end();
      std::int32_t stufe = oben != ebene.end() ? oben->second + 1 : 0;
      for (auto it = kette.rbegin(); it != kette.rend(); ++it, ++stufe) {
        ebene[*it] = stufe;
        kandidaten.emplace_back(*it, stufe);
      }
    };
    // Die Folge nur so weit, bis alle ausdrücklichen Einträge gesehen sind (meist stehen sie vorn,
    // hinter ihnen die abgeleiteten der Weitergabe).
    std::size_t offen = ansicht_.weitergabeGeradlinig_ ? SIZE_MAX : ausdrueckliche_;
    for (std::size_t i = 0; i < reihenfolge_.size() && offen > 0; ++i) {
      const std::uint32_t s = reihenfolge_[i];
      if (zustand_[s].eintrag.ausdruecklich) {
        --offen;
        if (const ObjektRef p = ansicht_.ElternVon(knoten_[s].Knoten))
          sammle(p, false);
      }
    }
    const std::vector<ObjektRef> blockiert = blockiertFolge_;
    for (const ObjektRef& k : blockiert)
      sammle(k, false);
    if (neuePlanaendernde)
      for (const ObjektRef& k : *neuePlanaendernde)
        if (const ObjektRef p = ansicht_.ElternVon(k))
          sammle(p, true);
    std::stable_sort(kandidaten.begin(), kandidaten.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& kandidat : kandidaten) {
      const ObjektRef& k = kandidat.first;
      if (gewuenschte && gewuenschte->count(k))
        continue;
      const Eintrag* e = Finde(k);
      if (e && e->ausdruecklich && !erzwungen.count(k))
        continue;
      if (Gesperrt(k))
        continue;
      const std::int32_t n = ansicht_.Anzahl(k);
      if (n <= 0)
        continue;
      bool an = false, aus = false;
      for (std::int32_t i = 0; i < n && !(an && aus); ++i) {
        const ObjektRef kind = ansicht_.Kind(k, i);
        if (!kind)
          continue;
        const Eintrag* ke = Finde(kind);
        const Hakenwert z = ke ? ke->neu : ansicht_.LiesHaken(kind);
        if (!z)
          an = aus = true;
        else if (*z)
          an = true;
        else
          aus = true;
      }
      Hakenwert wert = an;
      if (an && aus)
        wert.reset();
      e = Finde(k);
      const Hakenwert alt = e ? e->alt : ansicht_.LiesHaken(k);
      if (!Abgeleitet(Stelle(ObjektRef(k)), alt, wert, grenze))
        return false;
    }
    return true;
  }

  TreeView& ansicht_;
  const CheckRegelArgs& args_;
  // Die Knoten nach ihren Stellen, schon in der Form der Meldung (Alt und Neu trägt Setze mit ein).
  Hakenaenderungen knoten_;
  std::size_t genommen_ = 0;
  baum_detail::Stellentafel stellen_;
  std::vector<Zustand> zustand_;
  std::vector<std::uint32_t> reihenfolge_;
  std::vector<Schritt> historie_;
  bool fuehrtHistorie_ = false;
  // Die Kinderlisten, die die Weitergabe dieses Vorgangs holte (die Vorschau des nächsten).
  std::vector<Listenvorschau> vorschau_;
  // Eltern mit gesperrtem Kind, dazu in der Folge, in der der Weg nach unten sie fand: so hängt die
  // Reihenfolge der Neuberechnung (und der Meldung) innerhalb einer Ebene nicht an den Adressen.
  Knotenmenge blockiert_;
  std::vector<ObjektRef> blockiertFolge_;
  std::int32_t aenderungszahl_ = 0;
  std::int32_t ausloeserAenderungen_ = 0;
  // Wie viele Einträge ausdrücklich sind, und ob die Folge der Einträge den Stellen folgt.
  std::size_t ausdrueckliche_ = 0;
  bool steigend_ = true;
  // Der Merker des Plans (FestStand): die Daten der Ansicht bei seinem Anfang und ihr Stand.
  const Baumdaten<>* festDaten_ = nullptr;
  std::uint32_t festStand_ = 0;
  bool fest_ = false;
};

template <class Zugriff>
void baum_detail::Abstieg::Fuehre(const Zugriff& zugriff) {
  ergebnis = plan.AbsteigenMit(zugriff, start, wert, grenze);
}

// Wie die Schleife in TreeView::Schreibe mit SchreibeHakenIn, Knoten für Knoten: gezählt vor dem
// Schreiben (das Zurücknehmen nimmt so auch den scheiternden zurück), der eigene Eintrag gelöscht
// oder gesetzt wie dort. Ohne Prüfung liest der Lauf den Knoten nicht selbst (nur das Schreiben der
// Daten tut es), der Knoten einige Einträge weiter wird angefordert wie dort.
template <class Schreiber>
void baum_detail::Schreiblauf::Fuehre(const Schreiber& schreiber) {
  const std::uint32_t stand = ansicht.baumStand_;
  const std::size_t n = aenderungen.size();
  while (naechste < n) {
    const std::size_t i = naechste++;
    if (i + kVoraus < n)
      __builtin_prefetch(aenderungen[i + kVoraus].Knoten.get());
    ++geschrieben;
    const Hakenaenderung& a = aenderungen[i];
    bool ok = true;
    if (ohnePruefung)
      schreiber.SchreibeGenau(a.Knoten, a.Neu);
    else
      ok = schreiber.Schreibe(a.Knoten, a.Neu);
    ansicht.NachSchreiben(a.Knoten, a.Neu, ok);
    if (ansicht.baumStand_ != stand)
      return;
  }
}

}  // namespace velmor::ui
