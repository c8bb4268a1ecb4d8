// Die Kästchen der Baumansicht: Lesen und Schreiben von Haken und Sperren, der Vorgang um ein
// Schalten (Eintritt, Grenzen, Verschachtelung, Schreiben mit Zurücknehmen, Ergebnisse) und darin
// der Plan mit der eingebauten Regel und den Runden der Regelereignisse.
//
// Ein Vorgang schreibt nichts, bevor er zur Ruhe kommt: jede Änderung steht zuerst im Plan. Die
// eingebaute Regel gibt den Wert eines ausdrücklich gesetzten Knotens an seine Nachkommen weiter
// (nicht an ausdrücklich gesetzte oder gesperrte und nicht darunter) und rechnet dann die Vorfahren
// aus ihren Kindern neu, die tiefsten zuerst. Beide Läufe sind iterativ, mit eigenem Stapel.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "base/Fehler.h"
#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/treeview/Stellentafel.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EventManager.h"
#include "ui/core/ObservableCollection.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

using Hakenwert = Baumdaten<>::Hakenwert;
using Grund = Baumdaten<>::Grund;
using Ausloeserliste = std::vector<std::pair<ObjektRef, Hakenwert>>;

namespace {

#if defined(__x86_64__)
// Ob der Prozessor prefetchw kennt (CPUID 0x80000001, ECX Bit 8). Ältere Prozessoren, die es nicht
// melden, dürfen den Befehl nicht sehen: ob sie ihn übergehen, ist nicht zugesichert.
const bool kHatPrefetchw = [] {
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
void LadeKnotenVor(const void* knoten, std::size_t groesse) noexcept {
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
std::size_t Knotengroesse(const Baumdaten<>* daten) noexcept {
  return daten ? std::min<std::size_t>(daten->Knotengroesse(), 256) : 0;
}

bool Leer(const Grund& g) {
  return !g || g->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

}  // namespace

// ---- Sichten und Argumente -----------------------------------------------------------------------

const Hakenaenderungen& Aenderungssicht::Liste() const {
  if (!liste_)
    liste_ = std::make_shared<const Hakenaenderungen>(rechner_ ? rechner_() : Hakenaenderungen{});
  return *liste_;
}

void CheckRegelArgs::PruefeOffen(const ObjektRef* knoten) const {
  if (abgeschlossen_)
    throw base::UngueltigeOperationFehler(
        "Kontrollkästchen: Der Vorgang ist abgeschlossen; Wünsche an ihn werden nicht mehr angenommen.");
  if (knoten && !*knoten)
    throw base::ArgumentNullFehler("knoten");
}

void CheckRegelArgs::Setze(const ObjektRef& knoten, Hakenwert zustand) {
  PruefeOffen(&knoten);
  const auto [it, neu] = setzungStelle_.try_emplace(knoten, setzungen_.size());
  if (neu)
    setzungen_.push_back({knoten, zustand});
  else
    setzungen_[it->second].Zustand = zustand;
}

void CheckRegelArgs::Sperre(const ObjektRef& knoten, Grund grund) {
  PruefeOffen(&knoten);
  const auto [it, neu] = sperrungStelle_.try_emplace(knoten, sperrungen_.size());
  if (neu)
    sperrungen_.push_back({knoten, std::move(grund)});
  else
    sperrungen_[it->second].Grund = std::move(grund);
}

void CheckRegelArgs::GibNeuWeiter(const ObjektRef& knoten) {
  PruefeOffen(&knoten);
  neuWeitergeben_.insert(knoten);
}

void CheckRegelArgs::Verwirf() {
  PruefeOffen(nullptr);
  verworfen_ = true;
}

bool CheckRegelArgs::Entsperrt(const ObjektRef& knoten) const {
  if (sperrungStelle_.empty())
    return false;
  const auto it = sperrungStelle_.find(knoten);
  return it != sperrungStelle_.end() && !sperrungen_[it->second].Grund;
}

// ---- Der Plan ------------------------------------------------------------------------------------

class TreeView::Plan {
 public:
  struct Eintrag {
    bool ausdruecklich = false;
    Hakenwert alt;
    Hakenwert neu;
  };

  // `erwartet`: so viele Knoten berührte der letzte Vorgang der Ansicht; die Felder beginnen mit
  // so viel Platz, statt über einen grossen Teilbaum hinweg immer wieder umzuziehen.
  Plan(TreeView& ansicht, const CheckRegelArgs& args, std::size_t erwartet)
      : ansicht_(ansicht), args_(args), stellen_(knoten_, erwartet) {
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

  [[gnu::always_inline]] void Setze(std::uint32_t s, Hakenwert alt, Hakenwert neu, bool ausdruecklich) {
    Zustand& z = zustand_[s];
    std::int32_t d = alt != neu ? 1 : 0;
    if (!z.imPlan) {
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
    aenderungszahl_ += d;
    if (z.ausloeser)
      ausloeserAenderungen_ += d;
  }

  bool Abgeleitet(std::uint32_t s, Hakenwert alt, Hakenwert wert, std::int32_t grenze) {
    const Zustand& z = zustand_[s];
    if (z.imPlan) {
      if (z.eintrag.neu != wert)
        Setze(s, z.eintrag.alt, wert, z.eintrag.ausdruecklich);
      return true;
    }
    if (alt == wert)
      return true;
    if (Folgeaenderungen() >= grenze)
      return false;
    Setze(s, alt, wert, false);
    return true;
  }

  bool Gesperrt(const ObjektRef& k) { return ansicht_.LiesSperre(k) && !args_.Entsperrt(k); }
  // Je Knoten neu gefragt, ob Sperren möglich sind: ein Rückruf der Daten im Lauf kann ihnen einen
  // Schritt für Sperren geben.
  bool Gesperrt(const Baumdaten<>* daten, const ObjektRef& k) {
    return ansicht_.SperrenMoeglichIn(daten) && ansicht_.LiesSperreIn(daten, k) && !args_.Entsperrt(k);
  }

  bool Absteigen(std::uint32_t start, bool wert, std::int32_t grenze) {
    struct Rahmen {
      std::uint32_t stelle;
      std::int32_t naechstes;
      std::int32_t anzahl;
      ListeRef kinder;
      // Die Liste, wenn sie genau eine ObservableCollection ist: dann kommen die Kinder aus ihrem
      // Feld, die nächsten vorab angefordert.
      const ObservableCollection* feld;
    };
    // Die Daten für den ganzen Lauf: in ihm ruft nichts die Regeln oder Handler der Ansicht. Die
    // Kinderliste eines Knotens wird einmal geholt, wie beim Sammeln der Zeilen.
    const BaumdatenRef baum = ansicht_.Baum();
    const Baumdaten<>* daten = baum.get();
    const bool vorabladen = VelmorObject::Vorabladen();
    const bool geradlinig = ansicht_.weitergabeGeradlinig_;
    const bool vorschau = vorabladen && !ansicht_.ohneListenvorschau_;
    const std::size_t knotengroesse = Knotengroesse(daten);
    constexpr std::size_t kKinderVoraus = 4;
    std::vector<Rahmen> stapel;
    stapel.reserve(64);
    // Legt den Rahmen eines Knotens an, wenn er Kinder hat: ein Knoten ohne Kinder bekommt keinen,
    // er würde gleich wieder genommen, und die Tiefe zählt nur für Knoten mit Kindern. Eingebettet
    // in den Lauf, wie er für jeden Knoten einmal gerufen wird.
    const auto lege = [&](std::uint32_t s) __attribute__((always_inline)) {
      ListeRef kinder;
      // Wie NachFehlerregel, ohne Ersatzwert und Aufruf je Knoten.
      if (daten) {
        try {
          kinder = daten->KinderListe(knoten_[s].Knoten);
        } catch (...) {
          if (!Anwendung::MeldeAusnahme(std::current_exception()))
            throw;
        }
      }
      if (!kinder)
        return;
      // Die Liste, die der letzte Vorgang kListenVoraus Listen nach dieser holte, samt Feld und
      // ersten Kindern: nimmt die Weitergabe denselben Weg wie er, wartet sie dort nicht auf die
      // Kette Knoten, Liste, Feld, Kind, die erst die Kinderfunktion der Daten beginnt. Die
      // Adressen werden nur angefordert, nie gelesen (die Listen können längst tot sein).
      if (vorschau) {
        const std::vector<Listenvorschau>& alt = ansicht_.listenvorschau_;
        if (const std::size_t k = vorschau_.size() + kListenVoraus; k < alt.size()) {
          LadeKnotenVor(alt[k].liste, kListengroesse);
          __builtin_prefetch(alt[k].feld);
          for (const void* e : alt[k].erstes)
            if (e)
              LadeKnotenVor(e, knotengroesse);
        }
      }
      const ObservableCollection* feld = nullptr;
      if (const auto& liste = *kinder; typeid(liste) == typeid(ObservableCollection))
        feld = static_cast<const ObservableCollection*>(kinder.get());
      if (vorschau && vorschau_.size() < kMaxListenvorschau) {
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
          LadeKnotenVor(elemente[j].get(), knotengroesse);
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
          LadeKnotenVor(feld[i + kKinderVoraus].get(), knotengroesse);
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
      if (Gesperrt(daten, knoten_[ks].Knoten)) {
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
      ansicht_.LiesHakenIn(daten, knoten_[ks].Knoten, alt);
      if (leer) {
        if (alt != Hakenwert(wert)) {
          if (Folgeaenderungen() >= grenze)
            return false;
          Setze(ks, alt, wert, false);
        }
      } else if (!Abgeleitet(ks, alt, wert, grenze)) {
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
  // Die Knoten nach ihren Stellen, schon in der Form der Meldung (Alt und Neu erst beim Nehmen).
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
};

// Was das Zurücknehmen braucht: die Sperren vor dem Schreiben, und wie viele Haken geschrieben
// wurden (ihre alten Zustände stehen in den Änderungen).
struct TreeView::Rueckgabe {
  struct Sperre {
    ObjektRef knoten;
    Grund grund;
  };
  std::vector<Sperre> entsperrt;
  std::size_t haken = 0;
  std::vector<Sperre> gesperrt;
};

// ---- Lesen und Schreiben -------------------------------------------------------------------------

// Die Baumdaten für viele Aufrufe nacheinander: neu gelesen nur, wenn sich Baum seither änderte
// (etwa aus einem Rückruf der Daten heraus), sonst ohne den Weg über die Eigenschaft je Knoten.
class TreeView::Baumblick {
 public:
  explicit Baumblick(TreeView& ansicht)
      : ansicht_(ansicht), baum_(ansicht.Baum()), stand_(ansicht.baumStand_) {}
  const Baumdaten<>* operator()() {
    if (stand_ != ansicht_.baumStand_) {
      baum_ = ansicht_.Baum();
      stand_ = ansicht_.baumStand_;
    }
    return baum_.get();
  }

 private:
  TreeView& ansicht_;
  BaumdatenRef baum_;
  std::uint32_t stand_;
};

Hakenwert TreeView::LiesHaken(const ObjektRef& knoten) {
  const BaumdatenRef baum = Baum();
  return LiesHakenIn(baum.get(), knoten);
}

// Eingebettet in die Weitergabe, die es für jeden Knoten ruft. Das Ergebnis steht im Wert des
// Aufrufers, in den es die Daten schreiben: als Rückgabe setzte der Übersetzer es Byte für Byte neu
// zusammen und las es breiter, als es geschrieben war, und der Lauf wartete dort, bis alle
// älteren Schreibzugriffe (Zähler der Knoten, Tafel, Plan) den Cache erreicht hatten.
[[gnu::always_inline]] inline void TreeView::LiesHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten,
                                                         Hakenwert& wert) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  if (!eigeneHaken_.empty())
    if (const auto it = eigeneHaken_.find(knoten); it != eigeneHaken_.end()) {
      wert = it->second;
      return;
    }
  wert = false;
  // Wie NachFehlerregel, ohne Aufruf je Knoten.
  if (baum) {
    try {
      if (baum->LiesHaken(knoten, wert))
        return;
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
    wert = false;
  }
}

inline Hakenwert TreeView::LiesHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten) {
  Hakenwert wert;
  LiesHakenIn(baum, knoten, wert);
  return wert;
}

Grund TreeView::LiesSperre(const ObjektRef& knoten) {
  const BaumdatenRef baum = Baum();
  return LiesSperreIn(baum.get(), knoten);
}

Grund TreeView::LiesSperreIn(const Baumdaten<>* baum, const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  Grund grund;
  const auto it = eigeneSperren_.empty() ? eigeneSperren_.end() : eigeneSperren_.find(knoten);
  if (it != eigeneSperren_.end()) {
    grund = it->second;
  } else if (baum) {
    if (!NachFehlerregel<bool>(false, [&] { return baum->LiesSperre(knoten, grund); }))
      grund.reset();
  }
  if (Leer(grund))
    grund.reset();
  return grund;
}

void TreeView::SchreibeSperreRoh(const ObjektRef& knoten, const Grund& grund) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  const BaumdatenRef baum = Baum();
  if (baum && baum->SchreibeSperre(knoten, grund)) {
    eigeneSperren_.erase(knoten);
    return;
  }
  // Liest die Daten einen Grund, den sie nicht schreiben lassen, hält der eigene Eintrag auch das
  // Entsperren fest: er wird vor den Daten gelesen.
  Grund gelesen;
  if (grund || (baum && baum->LiesSperre(knoten, gelesen)))
    eigeneSperren_[knoten] = grund;
  else
    eigeneSperren_.erase(knoten);
}

void TreeView::SchreibeHakenRoh(const ObjektRef& knoten, Hakenwert wert) {
  const BaumdatenRef baum = Baum();
  SchreibeHakenIn(baum.get(), knoten, wert);
}

// Eingebettet in das Schreiben des Vorgangs, das es für jeden Knoten ruft.
[[gnu::always_inline]] inline void TreeView::SchreibeHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten,
                                                             Hakenwert wert) {
  if (baum && baum->SchreibeHaken(knoten, wert)) {
    if (!eigeneHaken_.empty())
      eigeneHaken_.erase(knoten);
  } else
    eigeneHaken_[knoten] = wert;
}

void TreeView::AktualisiereZeilen() {
  const Ref<Panel> host = Host();
  if (!host)
    return;
  const bool zeigen = ZeigtHaken();
  host->JedesElement([&](UIElement& kind) {
    if (!kind.TypVon().IstEin(TreeViewItem::KlassenTyp()))
      return;
    auto& item = static_cast<TreeViewItem&>(kind);
    if (const ObjektRef k = item.Knoten())
      item.ZeigeHaken(zeigen, LiesHaken(k), LiesSperre(k));
  });
  InvalidateArrange();
}

ObjektRef TreeView::ElternVon(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  const BaumdatenRef baum = Baum();
  if (baum && baum->HatElternStufe())
    return NachFehlerregel<ObjektRef>(nullptr, [&] { return baum->Eltern(knoten); });
  const Knotentafel<ObjektRef>* tafel = nullptr;
  Knotentafel<ObjektRef> einmal;
  if (verschachtelung_ > 0) {
    if (!elterncache_) {
      elterncache_.emplace();
      elterncache_->reserve(zeilen_.size());
      for (const Zeile& z : zeilen_)
        elterncache_->emplace(z.Knoten, z.Eltern);
    }
    tafel = &*elterncache_;
  } else {
    for (const Zeile& z : zeilen_)
      einmal.emplace(z.Knoten, z.Eltern);
    tafel = &einmal;
  }
  if (const auto it = tafel->find(knoten); it != tafel->end())
    return it->second;
  if (!elternGemeldet_) {
    elternGemeldet_ = true;
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Kontrollkästchen: Die Vorfahren eines nicht sichtbaren Knotens sind nicht ermittelbar "
        "(Baumdaten.ElternVon fehlt); sie werden nicht neu berechnet."));
    if (!MeldeSelbst(fehler))
      std::rethrow_exception(fehler);
  }
  return nullptr;
}

bool TreeView::MeldeSelbst(std::exception_ptr fehler) {
  ++eigeneMeldungen_;
  return Anwendung::MeldeAusnahme(std::move(fehler));
}

// ---- Der Vorgang ---------------------------------------------------------------------------------

std::uint8_t TreeView::SchalteHaken(const ObjektRef& knoten, bool ganzeAuswahl) {
  PruefeZugriff();
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  letzterVerstoss_.reset();
  const Hakenwert alt = LiesHaken(knoten);
  const bool neu = !(alt && *alt);
  std::vector<ObjektRef> ziele;
  if (ganzeAuswahl && auswahl_.Zahl() > 1 && auswahl_.IstGewaehlt(knoten)) {
    for (const ObjektRef& k : auswahl_.Gewaehlte())
      if (k)
        ziele.push_back(k);
  } else {
    ziele.push_back(knoten);
  }
  return Vorgang(ziele, neu);
}

std::uint8_t TreeView::Vorgang(const std::vector<ObjektRef>& knoten, bool neu) {
  if (phase_ != 0) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "SetzeHaken während der Planung, der Regeln oder des Schreibens eines Vorgangs: nicht ausgeführt. "
        "Folgeänderungen meldet der Handler mit CheckRegelArgs.Setze an, Neues gehört in "
        "CheckStatesChanged."));
    if (!MeldeSelbst(fehler))
      std::rethrow_exception(fehler);
    return kAbgelehnt;
  }
  if (verschachtelung_ >= kMaxVerschachtelung) {
    if (!verschachtelungGemeldet_) {
      verschachtelungGemeldet_ = true;
      auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
          "Kontrollkästchen: Vorgänge sind über " + std::to_string(kMaxVerschachtelung) +
          " Stufen verschachtelt (ein Handler ändert in der Meldung immer wieder); der Rest entfällt."));
      if (!MeldeSelbst(fehler))
        std::rethrow_exception(fehler);
    }
    return kAbgelehnt;
  }
  const std::int32_t grenze = MaxFolgeaenderungen();
  if (knoten.size() > static_cast<std::size_t>(grenze))
    return Verstoss(std::to_string(knoten.size()) + " Auslöser, erlaubt sind höchstens " +
                    std::to_string(grenze) + ".");

  Ausloeserliste ausloeser;
  Knotenmenge gesehen;
  bool gesperrt = false;
  for (const ObjektRef& k : knoten) {
    if (!k || !gesehen.insert(k).second)
      continue;
    const Hakenwert jetzt = LiesHaken(k);
    if (jetzt == Hakenwert(neu))
      continue;
    if (LiesSperre(k)) {
      gesperrt = true;
      continue;
    }
    ausloeser.emplace_back(k, jetzt);
  }
  if (ausloeser.empty())
    return gesperrt ? kAllesGesperrt : kNichtsZuTun;

  ++verschachtelung_;
  std::optional<Knotentafel<ObjektRef>> gemerkt = std::move(elterncache_);
  elterncache_.reset();
  const auto aufraeumen = [&] {
    phase_ = 0;
    elterncache_ = std::move(gemerkt);
    if (--verschachtelung_ == 0)
      verschachtelungGemeldet_ = false;
  };
  std::uint8_t ergebnis;
  try {
    ergebnis = Fuehre(ausloeser, neu);
  } catch (...) {
    aufraeumen();
    throw;
  }
  aufraeumen();
  return ergebnis;
}

std::uint8_t TreeView::Fuehre(const Ausloeserliste& ausloeser, bool neu) {
  CheckRegelArgs args(PreviewCheckRegelnAnwendenEvent, ausloeser.front().first, ausloeser.front().second,
                      neu);
  std::uint8_t ergebnis;
  try {
    ergebnis = FuehreRegeln(args, ausloeser, neu);
  } catch (...) {
    args.abgeschlossen_ = true;
    throw;
  }
  args.abgeschlossen_ = true;
  return ergebnis;
}

std::uint8_t TreeView::FuehreRegeln(CheckRegelArgs& args, const Ausloeserliste& ausloeser, bool neu) {
  auto plan = std::make_shared<Plan>(*this, args, planGroesse_);
  // Der nächste Vorgang beginnt mit so viel Platz, wie dieser brauchte, wie er auch endet.
  struct Merke {
    std::size_t& groesse;
    Plan& plan;
    ~Merke() {
      groesse = std::min<std::size_t>(plan.Knotenzahl(), kMaxVorbereitet);
      plan.UebergibVorschau();
    }
  } merke{planGroesse_, *plan};
  if (historieVonAnfang_)
    plan->FuehreHistorie();
  for (const auto& a : ausloeser)
    plan->Ausdruecklich(a.first, a.second, neu, true);
  phase_ = 1;
  const std::int32_t grenze = MaxFolgeaenderungen();
  const std::string zuViele = "Mehr als " + std::to_string(grenze) + " Folgeänderungen.";
  if (StandardRegelAktiv() && !plan->Weitergeben(grenze, nullptr, nullptr))
    return Verstoss(zuViele);

  Knotentafel<Hakenwert> letzte;
  Knotenmenge alleNeuen, alleAendernden;
  std::size_t marke = 0;
  // Ob ein Handler die Argumente (und mit ihnen die Sichten auf den Plan) bekommen haben kann.
  bool gezeigt = false;
  for (std::int32_t runde = 1;; ++runde) {
    args.runde_ = runde;
    gezeigt = gezeigt || HandlerAufRoute(PreviewCheckRegelnAnwendenEvent) ||
              HandlerAufRoute(CheckRegelnAnwendenEvent);
    if (gezeigt || historieVonAnfang_)
      plan->FuehreHistorie();
    args.plan_ = Aenderungssicht([plan] { return plan->Aenderungen(); });
    args.neue_ = Aenderungssicht([plan, marke] { return plan->Neue(marke); });
    args.Handled = false;
    marke = plan->HistorienLaenge();

    const std::int32_t gemeldet = Anwendung::Meldungen() - eigeneMeldungen_;
    args.SetzeEreignis(PreviewCheckRegelnAnwendenEvent);
    RaiseEvent(&args);
    args.SetzeEreignis(CheckRegelnAnwendenEvent);
    RaiseEvent(&args);
    if (Anwendung::Meldungen() - eigeneMeldungen_ != gemeldet)
      return kAbgelehnt;
    if (args.verworfen_)
      return kVerworfen;

    const std::vector<CheckRegelArgs::Setzung> setzungen = std::move(args.setzungen_);
    args.setzungen_.clear();
    args.setzungStelle_.clear();
    Knotenmenge neue, aendernde;
    bool geaendert = false;
    for (const auto& s : setzungen) {
      const auto vorher = letzte.find(s.Knoten);
      const bool istNeu = vorher == letzte.end() || vorher->second != s.Zustand;
      letzte[s.Knoten] = s.Zustand;
      const Hakenwert daten = LiesHaken(s.Knoten);
      if (const Grund grund = LiesSperre(s.Knoten); grund && !args.Entsperrt(s.Knoten)) {
        if (s.Zustand == daten)
          continue;
        return Verstoss("Die Regel ändert den gesperrten Knoten „" + s.Knoten->ToString() + "“ (" + *grund +
                        ").");
      }
      if (istNeu) {
        neue.insert(s.Knoten);
        const Plan::Eintrag* e = plan->Finde(s.Knoten);
        if (s.Zustand != (e ? e->neu : daten))
          aendernde.insert(s.Knoten);
      }
      if (plan->Ausdruecklich(s.Knoten, daten, s.Zustand, false))
        geaendert = true;
    }
    bool vonVorn = false;
    if (!args.neuWeitergeben_.empty()) {
      args.neuWeitergeben_.clear();
      plan->WeitergabeNeu();
      vonVorn = true;
    } else if (!geaendert) {
      break;
    }
    alleNeuen.insert(neue.begin(), neue.end());
    alleAendernden.insert(aendernde.begin(), aendernde.end());
    if (StandardRegelAktiv() &&
        !plan->Weitergeben(grenze, vonVorn ? &alleAendernden : &aendernde, vonVorn ? &alleNeuen : &neue))
      return Verstoss(zuViele);
    if (plan->Folgeaenderungen() > grenze)
      return Verstoss(zuViele);
    if (runde >= kMaxRunden)
      return Verstoss("Die Regeln kommen nach " + std::to_string(kMaxRunden) + " Runden nicht zur Ruhe.");
  }

  // Zur Ruhe gekommen: von hier an nimmt der Vorgang keine Wünsche mehr an.
  phase_ = 0;
  args.abgeschlossen_ = true;
  // Sah kein Handler die Argumente, liest niemand mehr den Plan: seine Knoten ziehen in die Liste
  // der Änderungen um, statt einmal mehr gezählt und danach mit dem Plan wieder losgelassen zu
  // werden. Sonst ebenso, wenn niemand ihn mehr lesen kann: ausser diesem Vorgang halten ihn nur die
  // beiden Sichten der Argumente (kein Handler behielt eine), und beide haben ihre Liste (ein Handler
  // las sie in der letzten Runde). Endet der Vorgang nach der ersten Runde, rechnen beide Sichten
  // dieselbe Liste (die Historie ist dann die Folge der Einträge mit ihren alten Zuständen, und der
  // Plan ändert sich nicht mehr): ist nur eine gerechnet, teilt die andere ihre Liste. Stirbt ein
  // Knoten erst mit den Argumenten, dann mit der Liste der Sichten statt mit dem Plan, in derselben
  // Folge (JedeStelleAendert). Die Meldung spart so einen Lauf über die Knoten beim Abschreiben und
  // einen beim Loslassen des Plans.
  const auto niemandLiest = [&] {
    if (!gezeigt)
      return true;
    if (meldungKopiert_ || plan.use_count() != 3 || !plan->JedeStelleAendert())
      return false;
    const bool planGerechnet = args.plan_.Gerechnet(), neueGerechnet = args.neue_.Gerechnet();
    if (planGerechnet != neueGerechnet) {
      if (args.runde_ != 1)
        return false;
      args.plan_.liste_ = args.neue_.liste_ = planGerechnet ? args.plan_.liste_ : args.neue_.liste_;
    }
    return planGerechnet || neueGerechnet;
  };
  Hakenaenderungen aenderungen = niemandLiest() ? plan->NimmAenderungen() : plan->Aenderungen();
  // Diese Prüfung ruft keinen fremden Code, ausser über das Lesen der Sperren selbst: ohne eigene
  // Sperren und ohne Schritt für sie findet sie keine.
  Baumblick baum(*this);
  if (SperrenMoeglichIn(baum()))
    for (const Hakenaenderung& a : aenderungen)
      if (const Grund grund = LiesSperreIn(baum(), a.Knoten); grund && !args.Entsperrt(a.Knoten))
        return Verstoss("Der Plan ändert den gesperrten Knoten „" + a.Knoten->ToString() + "“ (" + *grund +
                        ").");
  return Schreibe(std::move(aenderungen), args.sperrungen_);
}

namespace {
// So viele Einträge voraus fordern Schreiben und Loslassen die Knoten an.
constexpr std::size_t kVoraus = 8;
}  // namespace

std::uint8_t TreeView::Schreibe(Hakenaenderungen aenderungen,
                                const std::vector<CheckRegelArgs::Sperrung>& sperren) {
  phase_ = 2;
  Rueckgabe rueck;
  std::vector<ObjektRef> gesperrt;
  try {
    for (const auto& s : sperren)
      if (!s.Grund)
        if (Grund jetzt = LiesSperre(s.Knoten)) {
          rueck.entsperrt.push_back({s.Knoten, std::move(jetzt)});
          SchreibeSperreRoh(s.Knoten, std::nullopt);
          gesperrt.push_back(s.Knoten);
        }
    Baumblick baum(*this);
    // Die Knoten liegen weit ausserhalb des Caches: der Knoten einige Einträge weiter wird schon
    // angefordert, während dieser geschrieben wird.
    for (std::size_t i = 0; i < aenderungen.size(); ++i) {
      if (i + kVoraus < aenderungen.size())
        __builtin_prefetch(aenderungen[i + kVoraus].Knoten.get());
      ++rueck.haken;
      SchreibeHakenIn(baum(), aenderungen[i].Knoten, aenderungen[i].Neu);
    }
    for (const auto& s : sperren)
      if (s.Grund)
        if (Grund jetzt = LiesSperre(s.Knoten); jetzt != s.Grund) {
          rueck.gesperrt.push_back({s.Knoten, std::move(jetzt)});
          SchreibeSperreRoh(s.Knoten, s.Grund);
          gesperrt.push_back(s.Knoten);
        }
  } catch (...) {
    return Zuruecknehmen(rueck, aenderungen, std::current_exception());
  }
  phase_ = 0;
  AktualisiereZeilen();
  if (aenderungen.empty() && gesperrt.empty())
    return kNichtsZuTun;
  CheckStatesChangedArgs e(CheckStatesChangedEvent, std::move(aenderungen), std::move(gesperrt));
  RaiseEvent(&e);
  // Wie der Destruktor der Argumente (erst die Sperren, dann die Änderungen, jede Liste von vorn),
  // aber der Zähler des Knotens einige weiter wird schon angefordert: die Knoten liegen weit
  // ausserhalb des Caches.
  e.GeaenderteSperren.clear();
  if (VelmorObject::Vorabladen()) {
    Hakenaenderungen& liste = e.Aenderungen;
    for (std::size_t i = 0; i < liste.size(); ++i) {
      if (i + kVoraus < liste.size())
        LadeKnotenVor(liste[i + kVoraus].Knoten.get(), 0);
      liste[i].Knoten.reset();
    }
  }
  e.Aenderungen.clear();
  return kGeschrieben;
}

std::uint8_t TreeView::Zuruecknehmen(const Rueckgabe& rueck, const Hakenaenderungen& aenderungen,
                                     std::exception_ptr fehler) {
  // In umgekehrter Folge des Schreibens: neue Sperren, Haken, dann die entsperrten.
  std::vector<std::exception_ptr> fehlschlaege;
  const auto versuche = [&](auto&& schritt) {
    try {
      schritt();
    } catch (...) {
      fehlschlaege.push_back(std::current_exception());
    }
  };
  const auto sperreZurueck = [&](const Rueckgabe::Sperre& s) {
    versuche([&] {
      if (LiesSperre(s.knoten) != s.grund)
        SchreibeSperreRoh(s.knoten, s.grund);
    });
  };
  for (auto it = rueck.gesperrt.rbegin(); it != rueck.gesperrt.rend(); ++it)
    sperreZurueck(*it);
  for (std::size_t i = rueck.haken; i-- > 0;) {
    const Hakenaenderung& a = aenderungen[i];
    versuche([&] {
      if (LiesHaken(a.Knoten) != a.Alt)
        SchreibeHakenRoh(a.Knoten, a.Alt);
    });
  }
  for (auto it = rueck.entsperrt.rbegin(); it != rueck.entsperrt.rend(); ++it)
    sperreZurueck(*it);
  phase_ = 0;
  AktualisiereZeilen();
  std::exception_ptr melden = fehler;
  if (!fehlschlaege.empty()) {
    fehlschlaege.insert(fehlschlaege.begin(), fehler);
    melden =
        std::make_exception_ptr(SammelFehler("Kontrollkästchen: Das Zurücknehmen scheiterte teilweise; die "
                                             "Daten können einen Zwischenstand zeigen.",
                                             std::move(fehlschlaege)));
  }
  if (MeldeSelbst(melden))
    return kAbgelehnt;
  std::rethrow_exception(melden);
}

std::uint8_t TreeView::Verstoss(const std::string& text) {
  phase_ = 0;
  letzterVerstoss_ = text;
  auto fehler = std::make_exception_ptr(
      base::UngueltigeOperationFehler("Kontrollkästchen: " + text + " Die ganze Änderung wird verworfen."));
  if (MeldeSelbst(fehler))
    return kAbgelehnt;
  std::rethrow_exception(fehler);
}

}  // namespace velmor::ui
