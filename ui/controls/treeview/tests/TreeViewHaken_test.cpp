// Die Kästchen der Baumansicht: die eingebaute Regel gegen einen geradlinigen Fixpunkt auf
// zufälligen Bäumen, dann die Fälle des Vorgangs (Sperren, Auswahl, Verschachtelung, Grenzen,
// Schreiben mit Zurücknehmen) und der Regelrunden (Wünsche, Sperren, Verwerfen, Unruhe).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ui/controls/treeview/FesteBaumdaten.h"
#include "ui/controls/treeview/tests/Baumproben.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using Wert = std::optional<bool>;
using Grund = std::optional<std::string>;

char Zeichen(const Wert& w) {
  return !w ? '?' : *w ? '+' : '-';
}

// Der Stand aller Knoten eines Teilbaums in Vorordnung, etwa „a+ b- c?“.
void Stand(const Ref<Baumknoten>& k, std::string& s) {
  s += (s.empty() ? "" : " ") + k->Name + Zeichen(k->Haken);
  if (k->Kinder)
    for (std::int32_t i = 0; i < k->Kinder->Count(); ++i)
      if (auto c = std::static_pointer_cast<Baumknoten>(k->Kinder->Item(i)))
        Stand(c, s);
}
std::string Stand(const std::vector<Ref<Baumknoten>>& wurzeln) {
  std::string s;
  for (auto& w : wurzeln)
    Stand(w, s);
  return s;
}

const Wert werte[] = {false, true, Wert()};

// Ein offener Knoten „n<Zahl>“ mit zufälligem Haken, etwa jeder jeder-te gesperrt (mitLeerem: jede vierte
// Sperre mit leerem Grund, also keine), hinten an alle gehängt.
Ref<Baumknoten> Zufallsknoten(std::vector<Ref<Baumknoten>>& alle, std::mt19937& zufall, unsigned jeder,
                              bool mitLeerem) {
  auto k = K("n" + std::to_string(alle.size()), true);
  k->Haken = werte[zufall() % 3];
  if (zufall() % jeder == 0)
    k->Sperre = mitLeerem && zufall() % 4 == 0 ? " " : "fest";
  alle.push_back(k);
  return k;
}

std::vector<Ref<Baumknoten>> Kinder(const Baumknoten& k) {
  std::vector<Ref<Baumknoten>> v;
  if (k.Kinder)
    for (std::int32_t i = 0; i < k.Kinder->Count(); ++i)
      if (auto c = std::static_pointer_cast<Baumknoten>(k.Kinder->Item(i)))
        v.push_back(c);
  return v;
}

bool Gesperrt(const Baumknoten& k) {
  return k.Sperre && k.Sperre->find_first_not_of(' ') != std::string::npos;
}

std::int32_t Tiefe(const Ref<Baumknoten>& k) {
  std::int32_t t = 0;
  for (auto p = k->Elter.lock(); p; p = p->Elter.lock())
    ++t;
  return t;
}

// Das Modell der eingebauten Regel für einen ausgelösten Knoten: der Wert geht an jeden Nachkommen,
// der weder gesperrt ist noch unter einem gesperrten liegt; dann wird jeder Vorfahr des Knotens
// und jeder Knoten mit gesperrtem Kind samt Vorfahren aus seinen Kindern neu gerechnet, die
// tiefsten zuerst.
void Modell(const Ref<Baumknoten>& ausloeser, bool wert) {
  std::vector<Ref<Baumknoten>> kandidaten;
  std::function<void(const Ref<Baumknoten>&)> ab = [&](const Ref<Baumknoten>& k) {
    for (auto& c : Kinder(*k)) {
      if (Gesperrt(*c)) {
        kandidaten.push_back(k);
        continue;
      }
      c->Haken = wert;
      ab(c);
    }
  };
  ausloeser->Haken = wert;
  ab(ausloeser);
  for (auto p = ausloeser->Elter.lock(); p; p = p->Elter.lock())
    kandidaten.push_back(p);
  for (std::size_t i = 0, n = kandidaten.size(); i < n; ++i)
    for (auto p = kandidaten[i]->Elter.lock(); p; p = p->Elter.lock())
      kandidaten.push_back(p);
  std::stable_sort(kandidaten.begin(), kandidaten.end(),
                   [](const auto& a, const auto& b) { return Tiefe(a) > Tiefe(b); });
  kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
  for (auto& k : kandidaten) {
    if (k == ausloeser || Gesperrt(*k) || Kinder(*k).empty())
      continue;
    bool an = false, aus = false;
    for (auto& c : Kinder(*k)) {
      an |= !c->Haken || *c->Haken;
      aus |= !c->Haken || !*c->Haken;
    }
    k->Haken = an && aus ? Wert() : Wert(an);
  }
}

// Kopiert Namen, Haken und Sperren eines Baums, damit das Modell auf eigenen Knoten läuft.
Ref<Baumknoten> Kopie(const Ref<Baumknoten>& k) {
  auto n = K(k->Name, k->Offen);
  n->Haken = k->Haken;
  n->Sperre = k->Sperre;
  for (auto& c : Kinder(*k))
    Mit(n, {Kopie(c)});
  return n;
}

Ref<Baumknoten> Finde(const std::vector<Ref<Baumknoten>>& wurzeln, const std::string& name) {
  std::function<Ref<Baumknoten>(const Ref<Baumknoten>&)> such =
      [&](const Ref<Baumknoten>& k) -> Ref<Baumknoten> {
    if (k->Name == name)
      return k;
    for (auto& c : Kinder(*k))
      if (auto f = such(c))
        return f;
    return nullptr;
  };
  for (auto& w : wurzeln)
    if (auto f = such(w))
      return f;
  return nullptr;
}

Schritte MitHaken(bool eltern = true) {
  Schritte s;
  s.haken = true;
  s.sperre = true;
  s.eltern = eltern;
  return s;
}

// Ein Pfad, der alles an einen inneren reicht; die Pfade unten ändern nur Lesen und Schreiben.
template <class W>
class Weiterreicher : public IBindingPath<Baumknoten, W> {
 public:
  explicit Weiterreicher(std::shared_ptr<const IBindingPath<Baumknoten, W>> innen)
      : innen_(std::move(innen)) {}
  const std::string& Name() const noexcept override { return innen_->Name(); }
  bool TryGet(const std::shared_ptr<Baumknoten>& quelle, W& wert) const override {
    return innen_->TryGet(quelle, wert);
  }
  bool TrySet(const std::shared_ptr<Baumknoten>& quelle, const W& wert) const override {
    return innen_->TrySet(quelle, wert);
  }
  std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<Baumknoten>& quelle,
                                              std::function<void()> rueckruf) const override {
    return innen_->Abonniere(quelle, std::move(rueckruf));
  }
  std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()> aktion) const override {
    return innen_->NeuesRestAbo(std::move(aktion));
  }

 protected:
  std::shared_ptr<const IBindingPath<Baumknoten, W>> innen_;
};

// Ein Pfad, der keine einfache Stufe ist: er reicht an eine weiter, zählt die Aufrufe und prüft,
// dass er den Knoten geteilt bekommt (ein solcher Pfad darf ihn behalten).
template <class W>
class Umweg final : public Weiterreicher<W> {
 public:
  Umweg(std::shared_ptr<const IBindingPath<Baumknoten, W>> innen, int& aufrufe)
      : Weiterreicher<W>(std::move(innen)), aufrufe_(aufrufe) {}
  bool TryGet(const std::shared_ptr<Baumknoten>& quelle, W& wert) const override {
    Pruefe(quelle);
    return this->innen_->TryGet(quelle, wert);
  }
  bool TrySet(const std::shared_ptr<Baumknoten>& quelle, const W& wert) const override {
    Pruefe(quelle);
    return this->innen_->TrySet(quelle, wert);
  }

 private:
  void Pruefe(const std::shared_ptr<Baumknoten>& quelle) const {
    ++aufrufe_;
    EXPECT_FALSE(std::weak_ptr<Baumknoten>(quelle).expired());
  }
  int& aufrufe_;
};

// Ein Adapter mit Haken und Sperre; mit Umweg laufen beide über Pfade, die keine einfachen Stufen
// sind (die Daten reichen ihnen den Knoten dann geteilt statt nur für den Aufruf).
std::shared_ptr<Baumdaten<Baumknoten>> HakenAdapter(int* umweg) {
  auto b = Adapter(MitHaken());
  if (umweg) {
    b->Haken = std::make_shared<Umweg<std::optional<bool>>>(b->Haken, *umweg);
    b->Sperre = std::make_shared<Umweg<std::optional<std::string>>>(b->Sperre, *umweg);
  }
  return b;
}

// Ein Pfad für Haken, der an manchen Knoten scheitert: er schreibt in den Wert und meldet dann,
// nichts gelesen zu haben, oder wirft nach dem Schreiben; an anderen lehnt er das Schreiben ab (die
// Ansicht führt dann einen eigenen Eintrag). Alle übrigen reicht er an den inneren Pfad.
class Launisch final : public Weiterreicher<Wert> {
 public:
  enum Art { kGut, kLiestNicht, kWirft, kLehntAb };
  Launisch(std::shared_ptr<const IBindingPath<Baumknoten, Wert>> innen,
           std::function<Art(const Baumknoten&)> art)
      : Weiterreicher<Wert>(std::move(innen)), art_(std::move(art)) {}
  bool TryGet(const std::shared_ptr<Baumknoten>& quelle, Wert& wert) const override {
    switch (art_(*quelle)) {
      case kLiestNicht:
        wert = true;
        return false;
      case kWirft:
        wert = true;
        throw std::runtime_error("Haken von " + quelle->Name + " unlesbar");
      default:
        return innen_->TryGet(quelle, wert);
    }
  }
  bool TrySet(const std::shared_ptr<Baumknoten>& quelle, const Wert& wert) const override {
    return art_(*quelle) != kLehntAb && innen_->TrySet(quelle, wert);
  }

 private:
  std::function<Art(const Baumknoten&)> art_;
};

// Eine Liste, die ihr letztes Element nicht zählt: keine ObservableCollection genau, also über
// Count und Item gelesen, nie aus ihrem Feld.
class Verbergende final : public ObservableCollection {
 public:
  std::int32_t Count() const override { return std::max(0, ObservableCollection::Count() - 1); }
};

// Eine Ansicht ohne Fenster über Wurzeln, die alle aufgeklappt sind.
struct Hakenansicht {
  std::vector<Ref<Baumknoten>> wurzeln;
  Ref<TreeView> B = Neu<TreeView>();
  std::vector<Hakenaenderungen> gemeldet;

  Hakenansicht(std::vector<Ref<Baumknoten>> w, BaumdatenRef daten) : wurzeln(std::move(w)) {
    B->SetBaum(std::move(daten));
    B->SetItemsSource(Wurzeln(wurzeln));
    B->AddHandler(TreeView::CheckStatesChangedEvent,
                  [this](VelmorObject&, CheckStatesChangedArgs& e) { gemeldet.push_back(e.Aenderungen); });
  }
  explicit Hakenansicht(std::vector<Ref<Baumknoten>> w, Schritte s = MitHaken())
      : Hakenansicht(std::move(w), Adapter(s)) {}
  std::string Stand() const { return test::Stand(wurzeln); }
  Ref<Baumknoten> N(const std::string& name) const { return Finde(wurzeln, name); }
  template <class F>
  void Regel(F f) {
    B->AddHandler(TreeView::CheckRegelnAnwendenEvent, std::move(f));
  }
};

TEST(TreeViewHaken, EingebauteRegelGleichtDemFixpunktAufZufaelligenBaeumen) {
  std::mt19937 zufall(1228);
  // Viele kleine Bäume, dann wenige große, in denen ein Vorgang Tausende Knoten im Plan führt.
  struct Fall {
    int baeume, knoten, schritte;
  };
  // Einfache Stufen für Haken und Sperre, dann Pfade auf dem Umweg.
  for (const bool mitUmweg : {false, true})
    for (const Fall fall : {Fall{40, 40, 15}, Fall{3, 3000, 5}})
      for (int baum = 0; baum < fall.baeume; ++baum) {
        SCOPED_TRACE(mitUmweg);
        SCOPED_TRACE(fall.knoten);
        SCOPED_TRACE(baum);
        std::vector<Ref<Baumknoten>> alle;
        const auto neu = [&] { return Zufallsknoten(alle, zufall, 8, true); };
        std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
        for (int i = 0; i < fall.knoten; ++i) {
          const auto eltern = alle[zufall() % alle.size()];
          Mit(eltern, {neu()});
        }
        int umweg = 0;
        Hakenansicht a(wurzeln, HakenAdapter(mitUmweg ? &umweg : nullptr));
        for (int schritt = 0; schritt < fall.schritte; ++schritt) {
          SCOPED_TRACE(schritt);
          const auto k = alle[zufall() % alle.size()];
          std::vector<Ref<Baumknoten>> modell;
          for (auto& w : wurzeln)
            modell.push_back(Kopie(w));
          const bool gesperrt = Gesperrt(*k);
          if (!gesperrt)
            Modell(Finde(modell, k->Name), !(k->Haken && *k->Haken));
          const std::string vorher = a.Stand();
          const std::size_t meldungen = a.gemeldet.size();
          const auto ergebnis = a.B->SchalteHaken(k, false);
          ASSERT_EQ(a.Stand(), Stand(modell)) << "vorher " << vorher << ", geschaltet " << k->Name;
          EXPECT_EQ(ergebnis, gesperrt ? TreeView::kAllesGesperrt : TreeView::kGeschrieben);
          // Gemeldet wird genau, was sich änderte, der Auslöser zuerst.
          if (!gesperrt) {
            ASSERT_EQ(a.gemeldet.size(), meldungen + 1);
            const auto& liste = a.gemeldet.back();
            ASSERT_FALSE(liste.empty());
            EXPECT_EQ(liste.front().Knoten, k);
            const std::string nachher = a.Stand();
            std::int32_t geaendert = 0;
            for (std::size_t i = 0; i < vorher.size(); ++i)
              geaendert += vorher[i] != nachher[i];
            EXPECT_EQ(liste.size(), static_cast<std::size_t>(geaendert));
          }
        }
        EXPECT_EQ(umweg > 0, mitUmweg);
      }
}

// Die Meldung eines Vorgangs als Text, etwa „a-+ b?-“.
std::string Text(const Hakenaenderungen& liste) {
  std::string s;
  for (const auto& c : liste)
    s +=
        (s.empty() ? "" : " ") + (c.Knoten ? c.Knoten->ToString() : "leer") + Zeichen(c.Alt) + Zeichen(c.Neu);
  return s;
}

TEST(TreeViewHaken, OhneRegelhandlerGleichtDemVorgangMitHandler) {
  // Ohne Handler der Regelereignisse ziehen die Knoten aus dem Plan in die Meldung um; mit einem
  // Handler, der nichts tut (an der Ansicht oder an ihrem Elter), wird kopiert. Zwei Ansichten über
  // denselben Knoten schalten jeden Schritt vom selben Stand aus: Ergebnisse, Zustände und
  // Meldungen samt Reihenfolge bleiben gleich.
  std::mt19937 zufall(2207);
  for (int baum = 0; baum < 12; ++baum) {
    SCOPED_TRACE(baum);
    std::vector<Ref<Baumknoten>> alle;
    const auto neu = [&] { return Zufallsknoten(alle, zufall, 8, false); };
    std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
    for (int i = 0; i < 400; ++i) {
      const auto eltern = alle[zufall() % alle.size()];
      Mit(eltern, {neu()});
    }
    Hakenansicht ohne(wurzeln), mit(wurzeln);
    auto elter = Neu<StackPanel>();
    if (baum % 2 == 0) {
      mit.Regel([](VelmorObject&, CheckRegelArgs&) {});
    } else {
      elter->FuegeHinzu(mit.B);
      elter->AddHandler(TreeView::PreviewCheckRegelnAnwendenEvent, [](VelmorObject&, CheckRegelArgs&) {});
    }
    for (int schritt = 0; schritt < 10; ++schritt) {
      SCOPED_TRACE(schritt);
      const auto k = alle[zufall() % alle.size()];
      std::vector<Wert> vorher;
      for (auto& n : alle)
        vorher.push_back(n->Haken);
      const auto ergebnis = ohne.B->SchalteHaken(k, false);
      const std::string stand = ohne.Stand();
      for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i]->Haken = vorher[i];
      ASSERT_EQ(mit.B->SchalteHaken(k, false), ergebnis);
      ASSERT_EQ(mit.Stand(), stand);
      ASSERT_EQ(ohne.gemeldet.size(), mit.gemeldet.size());
      if (!ohne.gemeldet.empty()) {
        ASSERT_EQ(Text(ohne.gemeldet.back()), Text(mit.gemeldet.back()));
      }
    }
  }
}

TEST(TreeViewHaken, VorabladenAendertNichtsAuchWennDieDatenDieListenAendern) {
  // Die Weitergabe fordert die nächsten Kinder aus dem Feld der Liste voraus an. Zwei gleiche
  // Bäume, einer mit, einer ohne Vorabladen; der Rückruf der Kinder hängt dem Elter des gefragten
  // Knotens Kinder an (das Feld zieht um), nimmt das letzte oder leert die Liste, während sie weiter
  // unten im Stapel noch läuft. Ergebnisse, Zustände, Meldungen samt Folge und gemeldete Fehler
  // gleich. Ohne Zeilen (die Eltern kommen aus den Daten): es geht nur um den Lauf des Vorgangs.
  Fehlersenke senke;
  struct Seite {
    std::vector<Ref<Baumknoten>> alle, wurzeln;
    std::mt19937 zufall{77};
    int neue = 0;
    Ref<TreeView> B = Neu<TreeView>();
    std::vector<Hakenaenderungen> gemeldet;
  };
  const auto baue = [](Seite& s, std::uint32_t saat) {
    std::mt19937 z(saat);
    const auto neu = [&] { return Zufallsknoten(s.alle, z, 8, false); };
    s.wurzeln = {neu(), neu()};
    for (int i = 0; i < 600; ++i) {
      const auto eltern = s.alle[z() % s.alle.size()];
      Mit(eltern, {neu()});
    }
    auto daten = HakenAdapter(nullptr);
    daten->Kinder = [innen = daten->Kinder, &s](Baumknoten& k) {
      const auto p = k.Elter.lock();
      if (p && p->Kinder && s.zufall() % 6 == 0) {
        switch (s.zufall() % 4) {
          case 0:
          case 1:
            for (int i = 0; i < 5; ++i)
              Mit(p, {K("z" + std::to_string(s.neue++), true)});
            break;
          case 2:
            if (p->Kinder->Count() > 0)
              p->Kinder->RemoveAt(p->Kinder->Count() - 1);
            break;
          default:
            p->Kinder->Clear();
        }
      }
      return innen(k);
    };
    s.B->SetBaum(daten);
    s.B->AddHandler(TreeView::CheckStatesChangedEvent,
                    [&s](VelmorObject&, CheckStatesChangedArgs& e) { s.gemeldet.push_back(e.Aenderungen); });
  };
  std::mt19937 wahl(5);
  for (std::uint32_t baum = 0; baum < 8; ++baum) {
    SCOPED_TRACE(baum);
    Seite mit, ohne;
    baue(mit, 300 + baum);
    baue(ohne, 300 + baum);
    for (int schritt = 0; schritt < 8; ++schritt) {
      SCOPED_TRACE(schritt);
      // Oft eine Wurzel: dann läuft die Weitergabe über viele Listen.
      const std::size_t i = wahl() % 2 == 0 ? wahl() % 2 : wahl() % mit.alle.size();
      const std::size_t fehler = senke.Anzahl();
      VelmorObject::SetzeOhneVorabladen(false);
      const auto ergebnis = mit.B->SchalteHaken(mit.alle[i], false);
      const std::size_t fehlerMit = senke.Anzahl() - fehler;
      VelmorObject::SetzeOhneVorabladen(true);
      const auto ergebnisOhne = ohne.B->SchalteHaken(ohne.alle[i], false);
      VelmorObject::SetzeOhneVorabladen(false);
      ASSERT_EQ(ergebnisOhne, ergebnis);
      ASSERT_EQ(senke.Anzahl() - fehler - fehlerMit, fehlerMit);
      ASSERT_EQ(Stand(ohne.wurzeln), Stand(mit.wurzeln));
      ASSERT_EQ(ohne.gemeldet.size(), mit.gemeldet.size());
      if (!mit.gemeldet.empty()) {
        ASSERT_EQ(Text(ohne.gemeldet.back()), Text(mit.gemeldet.back()));
      }
    }
    EXPECT_GT(mit.neue, 20);
    EXPECT_GT(mit.gemeldet.size(), 4u);
  }
  // Auch Listen, die kürzer wurden, als ihr Rahmen zählte: das Holen hinter dem Ende wird gemeldet.
  EXPECT_GT(senke.Anzahl(), 0u);
}

TEST(TreeViewHaken, ListenvorschauAendertNichtsAuchWennSichDerBaumAendert) {
  // Die Weitergabe fordert Listen, Felder und erste Kinder nach der Folge an, in der der letzte
  // Vorgang die Listen holte. Zwischen den Vorgängen ändert sich der Baum: Listen werden durch neue
  // ersetzt (die alten sterben), Kinder fallen heraus und sterben, neue kommen dazu; geschaltet wird
  // meist eine Wurzel (derselbe Weg wie zuvor), sonst ein Knoten darunter (ein anderer Weg). Zwei
  // gleiche Bäume, einer ohne Vorschau: Ergebnisse, Zustände, Meldungen samt Folge, die Folge der
  // Fragen an die Daten gleich; die ersetzten Listen sterben auf beiden Seiten gleich (die Vorschau
  // hält keine).
  Fehlersenke senke;
  struct Seite {
    std::vector<Ref<Baumknoten>> alle, wurzeln;
    std::mt19937 zufall;
    Ref<TreeView> B = Neu<TreeView>();
    std::vector<Hakenaenderungen> gemeldet;
    std::string fragen;
    std::vector<std::weak_ptr<ObservableCollection>> ersetzt;
  };
  // Fest: die Daten in der festen Form, die den Weg nach unten mit ihren eigenen Funktionen geht.
  const auto baue = [](Seite& s, std::uint32_t saat, bool vorschau, bool fest) {
    s.zufall.seed(saat);
    const auto neu = [&] { return Zufallsknoten(s.alle, s.zufall, 12, false); };
    s.wurzeln = {neu(), neu()};
    for (int i = 0; i < 500; ++i) {
      const auto eltern = s.alle[s.zufall() % s.alle.size()];
      Mit(eltern, {neu()});
    }
    const auto kinder = [&s](Baumknoten& k) -> ListeRef {
      s.fragen += k.Name + ' ';
      return k.Kinder;
    };
    // Ohne Zeilen: die Ansicht beobachtet dann keine Liste, und eine ersetzte stirbt gleich.
    if (fest) {
      auto daten = MacheBaumdaten<Baumknoten>(
          kinder, "Haken", [](Baumknoten& k) { return k.Haken; },
          [](Baumknoten& k, const Wert& w) { k.SetzeHaken(w); });
      daten->ElternVon = [](Baumknoten& k) { return k.Elter.lock(); };
      daten->Sperre = BindingPath::Stufe<Baumknoten, Grund>("Sperre", [](Baumknoten& k) { return k.Sperre; });
      s.B->SetBaum(daten);
    } else {
      auto daten = HakenAdapter(nullptr);
      daten->Kinder = kinder;
      s.B->SetBaum(daten);
    }
    s.B->SetzeOhneListenvorschau(!vorschau);
    s.B->AddHandler(TreeView::CheckStatesChangedEvent,
                    [&s](VelmorObject&, CheckStatesChangedArgs& e) { s.gemeldet.push_back(e.Aenderungen); });
  };
  // Ändert den Baum einer Seite; beide Seiten ziehen dieselben Zufallszahlen. Die Vorschau
  // zeigt danach auch auf tote Listen, Felder und Knoten.
  const auto aendere = [](Seite& s) {
    for (int n = 0; n < 6; ++n) {
      const unsigned art = s.zufall() % 3;
      // Ersetzt wird die Liste eines inneren Knotens.
      auto k = s.alle[s.zufall() % s.alle.size()];
      for (int versuch = 0; art == 0 && !k->Kinder && versuch < 20; ++versuch)
        k = s.alle[s.zufall() % s.alle.size()];
      if (art == 0 && k->Kinder) {
        // Eine neue Liste mit denselben Kindern ohne das erste; das erste stirbt.
        std::vector<ObjektRef> rest(k->Kinder->Elemente().begin(), k->Kinder->Elemente().end());
        if (!rest.empty()) {
          const ObjektRef erstes = rest.front();
          rest.erase(rest.begin());
          std::erase(s.alle, std::static_pointer_cast<Baumknoten>(erstes));
        }
        s.ersetzt.push_back(k->Kinder);
        k->Kinder = Neu<ObservableCollection>(std::move(rest));
      } else if (art == 1 && k->Kinder && k->Kinder->Count() > 0 && k != s.wurzeln[0] && k != s.wurzeln[1]) {
        const auto weg = std::static_pointer_cast<Baumknoten>(k->Kinder->Item(k->Kinder->Count() - 1));
        k->Kinder->RemoveAt(k->Kinder->Count() - 1);
        std::erase(s.alle, weg);
      } else {
        for (int i = 0; i < 3; ++i)
          Mit(k, {Zufallsknoten(s.alle, s.zufall, 12, false)});
      }
    }
  };
  std::mt19937 wahl(613);
  std::size_t geschrieben = 0, ersetzt = 0, vorschau = 0;
  for (std::uint32_t baum = 0; baum < 12; ++baum) {
    SCOPED_TRACE(baum);
    // Die zweite Hälfte in der festen Form: auch ihr Weg nach unten nutzt die Vorschau.
    const bool fest = baum >= 6;
    Seite mit, ohne;
    baue(mit, 900 + baum % 6, true, fest);
    baue(ohne, 900 + baum % 6, false, fest);
    for (int schritt = 0; schritt < 12; ++schritt) {
      SCOPED_TRACE(schritt);
      if (schritt > 0 && wahl() % 3 != 0) {
        aendere(mit);
        aendere(ohne);
      }
      ASSERT_EQ(mit.alle.size(), ohne.alle.size());
      const std::size_t i = wahl() % 4 != 0 ? wahl() % 2 : wahl() % mit.alle.size();
      const std::size_t fehler = senke.Anzahl();
      const auto ergebnis = mit.B->SchalteHaken(mit.alle[i], false);
      const std::size_t fehlerMit = senke.Anzahl() - fehler;
      ASSERT_EQ(ohne.B->SchalteHaken(ohne.alle[i], false), ergebnis);
      ASSERT_EQ(senke.Anzahl() - fehler - fehlerMit, fehlerMit);
      geschrieben += ergebnis == TreeView::kGeschrieben;
      ASSERT_EQ(Stand(mit.wurzeln), Stand(ohne.wurzeln));
      ASSERT_EQ(mit.fragen, ohne.fragen);
      ASSERT_EQ(mit.gemeldet.size(), ohne.gemeldet.size());
      if (!mit.gemeldet.empty()) {
        ASSERT_EQ(Text(mit.gemeldet.back()), Text(ohne.gemeldet.back()));
      }
      ASSERT_EQ(mit.ersetzt.size(), ohne.ersetzt.size());
      for (std::size_t j = 0; j < mit.ersetzt.size(); ++j) {
        ASSERT_TRUE(ohne.ersetzt[j].expired()) << j;
        ASSERT_TRUE(mit.ersetzt[j].expired()) << j;
      }
      vorschau = std::max(vorschau, mit.B->ListenvorschauLaenge());
      ASSERT_EQ(ohne.B->ListenvorschauLaenge(), 0u);
    }
    ersetzt += mit.ersetzt.size();
  }
  // Die Vorschau gab es wirklich, und der Baum änderte sich unter ihr.
  EXPECT_GT(geschrieben, 80u);
  EXPECT_GT(vorschau, 50u);
  EXPECT_GT(ersetzt, 60u);
}

TEST(TreeViewHaken, GeradlinigeWeitergabeGleichtDerSchnellen) {
  // Die Weitergabe nimmt einen eben berührten Knoten ohne Nachsehen (nicht im Plan, nicht
  // besucht), die Neuberechnung sucht nur bis zum letzten ausdrücklichen Eintrag, das Nehmen
  // kennt Folge und Zahl der Änderungen schon. Dagegen die geradlinige Form, auf Graphen statt
  // Bäumen: Knoten in zwei Listen, Listen mit einem ihrer Vorfahren (Kreise), Sperren, Auswahlen
  // samt Vorfahr und Nachkomme, kleine Grenzen, und ein Regelhandler, der Knoten setzt, die die
  // Weitergabe schon berührte, und sie neu beginnen lässt (ohne Handler ziehen die Knoten aus dem
  // Plan in die Meldung). In einem Drittel der Graphen dazu Daten, die an manchen Knoten das
  // Lesen nach dem Schreiben in den Wert scheitern lassen, dabei werfen oder das Schreiben ablehnen,
  // und Kinderlisten, die keine ObservableCollection genau sind. Gleich müssen sein: Ergebnis,
  // Verstoss, gemeldete Fehler, alle Haken samt den eigenen Einträgen der Ansicht, die Meldung samt
  // Folge und die Folge der Fragen an die Daten. In der Hälfte der Graphen sind alle Haken zu Beginn
  // gleich und nichts gesperrt: dann ändert oft jeder berührte Knoten seinen Haken, und das Feld der
  // Knoten des Plans wird ohne Nehmen zur Meldung.
  Fehlersenke senke;
  struct Seite {
    std::vector<Ref<Baumknoten>> alle;
    Ref<TreeView> B = Neu<TreeView>();
    std::vector<Hakenaenderungen> gemeldet;
    std::string fragen;
    std::mt19937 regel{0};
    // Die Kreise halten ihre Knoten: die Listen werden am Ende geleert.
    ~Seite() {
      for (const auto& k : alle)
        if (k->Kinder)
          k->Kinder->Clear();
    }
  };
  const auto baue = [](Seite& s, std::uint32_t saat, bool geradlinig, bool handler, bool launisch,
                       bool einheitlich) {
    std::mt19937 z(saat);
    const auto neu = [&] {
      auto k = K("n" + std::to_string(s.alle.size()));
      k->Haken = werte[z() % 3];
      if (einheitlich)
        k->Haken = false;
      if (z() % 10 == 0 && !einheitlich)
        k->Sperre = "fest";
      // Manche Kinderlisten sind keine ObservableCollection genau (und verbergen ihr letztes Kind).
      if (launisch && z() % 8 == 0)
        k->Kinder = Neu<Verbergende>();
      s.alle.push_back(k);
      return k;
    };
    std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
    for (int i = 0; i < 300; ++i)
      Mit(s.alle[z() % s.alle.size()], {neu()});
    // Zweite Eltern (der Elter bleibt der erste) und Kreise: eine Liste bekommt einen Vorfahren.
    for (int i = 0; i < 40; ++i) {
      const auto& k = s.alle[z() % s.alle.size()];
      const auto& ziel = s.alle[z() % s.alle.size()];
      if (i % 4 == 0) {
        if (const auto p = k->Elter.lock())
          ziel->Liste().Add(p);
      } else if (ziel != k) {
        ziel->Liste().Add(k);
      }
    }
    auto daten = HakenAdapter(nullptr);
    daten->Kinder = [innen = daten->Kinder, &s](Baumknoten& k) {
      s.fragen += k.Name + ' ';
      return innen(k);
    };
    // Lesen, das scheitert (nach dem Schreiben in den Wert) oder wirft, und abgelehntes Schreiben.
    if (launisch)
      daten->Haken = std::make_shared<Launisch>(daten->Haken, [](const Baumknoten& k) {
        const std::size_t h = std::hash<std::string>{}(k.Name) % 17;
        return h == 1   ? Launisch::kLiestNicht
               : h == 2 ? Launisch::kWirft
               : h == 3 ? Launisch::kLehntAb
                        : Launisch::kGut;
      });
    s.B->SetBaum(daten);
    s.B->SetItemsSource(Wurzeln(wurzeln));
    s.B->SetSelectionMode(SelectionMode::Extended);
    s.B->SetzeWeitergabeGeradlinig(geradlinig);
    s.regel.seed(saat);
    if (handler)
      s.B->AddHandler(TreeView::CheckRegelnAnwendenEvent,
                      [&s, einheitlich](VelmorObject&, CheckRegelArgs& e) {
                        // Liest er den Plan, kann die Meldung dessen Knoten übernehmen.
                        if (einheitlich && s.regel() % 2 == 0)
                          static_cast<void>(e.Plan().size());
                        if (e.Runde() > 2)
                          return;
                        for (int i = 0; i < 3; ++i)
                          if (s.regel() % 2 == 0)
                            e.Setze(s.alle[s.regel() % s.alle.size()], werte[s.regel() % 3]);
                        if (s.regel() % 3 == 0)
                          e.GibNeuWeiter(s.alle[s.regel() % s.alle.size()]);
                      });
    s.B->AddHandler(TreeView::CheckStatesChangedEvent,
                    [&s](VelmorObject&, CheckStatesChangedArgs& e) { s.gemeldet.push_back(e.Aenderungen); });
  };
  // Die Haken der Daten und die eigenen Einträge der Ansicht (für abgelehntes Schreiben).
  const auto haken = [](const Seite& s) {
    std::string t;
    for (const auto& k : s.alle)
      t += Zeichen(k->Haken);
    for (const auto& k : s.alle)
      if (const auto it = s.B->EigeneHaken().find(k); it != s.B->EigeneHaken().end())
        t += ' ' + k->Name + Zeichen(it->second);
    return t;
  };
  std::mt19937 wahl(91);
  std::size_t mitMeldung = 0;
  for (std::uint32_t graph = 0; graph < 24; ++graph) {
    SCOPED_TRACE(graph);
    Seite schnell, gerade;
    const bool launisch = graph >= 16;
    const bool einheitlich = graph % 4 == 1 || graph % 4 == 2;
    baue(schnell, 500 + graph, false, graph % 2 == 0, launisch, einheitlich);
    baue(gerade, 500 + graph, true, graph % 2 == 0, launisch, einheitlich);
    for (int schritt = 0; schritt < 12; ++schritt) {
      SCOPED_TRACE(schritt);
      const std::int32_t grenze = wahl() % 4 == 0 ? 5 + static_cast<std::int32_t>(wahl() % 60) : 10000;
      std::vector<std::size_t> auswahl{wahl() % 2 == 0 ? wahl() % 2 : wahl() % schnell.alle.size()};
      for (std::size_t n = wahl() % 3; n > 0; --n)
        auswahl.push_back(wahl() % schnell.alle.size());
      std::vector<std::uint8_t> ergebnis;
      std::vector<std::size_t> marken{senke.Anzahl()};
      for (Seite* s : {&schnell, &gerade}) {
        s->B->SetMaxFolgeaenderungen(grenze);
        s->B->Auswahl().Leere();
        for (const std::size_t i : auswahl)
          s->B->Auswahl().Fuege(s->alle[i]);
        ergebnis.push_back(s->B->SchalteHaken(s->alle[auswahl[0]], true));
        marken.push_back(senke.Anzahl());
      }
      ASSERT_EQ(ergebnis[0], ergebnis[1]);
      const std::vector<std::string> meldungen = senke.Meldungen();
      const auto von = [&](std::size_t a, std::size_t b) {
        return std::vector<std::string>(meldungen.begin() + static_cast<std::ptrdiff_t>(a),
                                        meldungen.begin() + static_cast<std::ptrdiff_t>(b));
      };
      ASSERT_EQ(von(marken[0], marken[1]), von(marken[1], marken[2]));
      ASSERT_EQ(schnell.B->LetzterVerstoss(), gerade.B->LetzterVerstoss());
      ASSERT_EQ(haken(schnell), haken(gerade));
      ASSERT_EQ(schnell.fragen, gerade.fragen);
      ASSERT_EQ(schnell.gemeldet.size(), gerade.gemeldet.size());
      if (!schnell.gemeldet.empty()) {
        ASSERT_EQ(Text(schnell.gemeldet.back()), Text(gerade.gemeldet.back()));
        mitMeldung += ergebnis[0] == TreeView::kGeschrieben;
      }
    }
  }
  // Beide Wege kommen vor: geschriebene Vorgänge und verworfene an der Grenze.
  EXPECT_GT(mitMeldung, 60u);
  EXPECT_GT(senke.Anzahl(), 8u);
}

// Ein Objekt eines anderen Typs in den Kinderlisten: die Daten antworten für es neutral.
class Fremdknoten final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Fremdknoten", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::string ToString() const override { return "fremd"; }
};

TEST(TreeViewHaken, FesteBaumdatenGleichenDenAllgemeinen) {
  // Feste Baumdaten gehen den Weg nach unten mit ihren eigenen Funktionen. Dagegen dieselben
  // Funktionen in Baumdaten<T> (über std::function) und die festen Daten mit
  // SetzeOhneFesteWeitergabe, auf Graphen wie oben (zweite Eltern, Kreise, Sperren, Objekte
  // fremden Typs, Listen, die keine ObservableCollection genau sind), mit Auswahlen, kleinen
  // Grenzen, einem Regelhandler, der setzt und neu weitergeben lässt, und Änderungen am Baum
  // zwischen den Vorgängen (ersetzte Listen, entfernte und neue Kinder). Kinderfunktion, Lesen und
  // Schreiben werfen an manchen Knoten; manchmal nimmt die Anwendung die Fehler nicht, sie laufen
  // dann aus dem Vorgang. Gleich müssen sein: Ergebnis oder Ausnahme, Verstoss, gemeldete Fehler
  // in ihrer Folge, alle Haken samt eigenen Einträgen der Ansicht, die Meldung samt Folge und die
  // Folge aller Fragen an die Daten (Kinder, Haken, Sperre, Schreiben).
  // Das Schreiben der festen Daten in einem Aufruf (mit dem Merker des Plans, ohne ihn mit
  // SetzeTypJeKnoten und Knoten für Knoten mit SetzeOhneFestesSchreiben) dazu: der Handler setzt
  // auch Objekte fremden Typs, und an manchen Knoten tauscht das Schreiben die Daten, gegen andere
  // mit denselben Funktionen oder gegen Daten eines anderen Knotentyps, die beide mit eigenen
  // Zeichen in die Folge der Fragen schreiben; vor jedem Schritt bekommt jede Seite ihre Daten zurück.
  Fehlersenke senke;
  enum Form { kAllgemein, kFest, kFestOhne, kFestEinzeln, kFestJeKnoten, kFormen };
  struct Seite {
    std::vector<Ref<Baumknoten>> alle;
    std::vector<Ref<Fremdknoten>> fremde;
    Ref<TreeView> B = Neu<TreeView>();
    std::vector<Hakenaenderungen> gemeldet;
    std::string fragen;
    std::mt19937 zufall{0};
    BaumdatenRef daten, zweite, andere;
    std::function<std::size_t()> festeWege = [] { return std::size_t{0}; };
    std::function<std::size_t()> ohnePruefung = [] { return std::size_t{0}; };
    ~Seite() {
      for (const auto& k : alle)
        if (k->Kinder)
          k->Kinder->Clear();
    }
  };
  // Welche Knoten scheitern: nach ihrem Namen, auf allen Seiten gleich.
  const auto art = [](const Baumknoten& k) { return std::hash<std::string>{}(k.Name) % 23; };
  const auto baue = [&](Seite& s, std::uint32_t saat, Form form, bool handler, bool werfend,
                        bool fremdInListen) {
    std::mt19937 z(saat);
    const auto neu = [&] {
      auto k = K("n" + std::to_string(s.alle.size()));
      k->Haken = werte[z() % 3];
      if (z() % 10 == 0)
        k->Sperre = z() % 3 == 0 ? " " : "fest";
      if (z() % 9 == 0)
        k->Kinder = Neu<Verbergende>();
      s.alle.push_back(k);
      return k;
    };
    std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
    for (int i = 0; i < 300; ++i)
      Mit(s.alle[z() % s.alle.size()], {neu()});
    for (int i = 0; i < 40; ++i) {
      const auto& k = s.alle[z() % s.alle.size()];
      const auto& ziel = s.alle[z() % s.alle.size()];
      if (i % 4 == 0) {
        if (const auto p = k->Elter.lock())
          ziel->Liste().Add(p);
      } else if (i % 4 == 1) {
        if (fremdInListen)
          ziel->Liste().Add(Neu<Fremdknoten>());
      } else if (ziel != k) {
        ziel->Liste().Add(k);
      }
    }
    const auto kinder = [&s, art, werfend](Baumknoten& k) -> ListeRef {
      s.fragen += k.Name + ' ';
      if (werfend && art(k) == 4)
        throw std::runtime_error("Kinder von " + k.Name + " unlesbar");
      return k.Kinder;
    };
    const auto lesen = [&s, art, werfend](Baumknoten& k) -> Wert {
      s.fragen += k.Name + '?';
      if (werfend && art(k) == 2)
        throw std::runtime_error("Haken von " + k.Name + " unlesbar");
      return k.Haken;
    };
    // Manche Knoten tauschen beim Schreiben die Daten der Ansicht (erst nach ihrem eigenen).
    const auto schreiben = [&s, art, werfend](Baumknoten& k, const Wert& w) {
      s.fragen += k.Name + '=';
      if (werfend && art(k) == 6 && w == Wert(true))
        throw std::runtime_error("Haken von " + k.Name + " nicht schreibbar");
      k.SetzeHaken(w);
      if (art(k) == 9)
        s.B->SetBaum(s.zweite);
      else if (art(k) == 10)
        s.B->SetBaum(s.andere);
    };
    const auto schreibenZweite = [&s](Baumknoten& k, const Wert& w) {
      s.fragen += k.Name + '+';
      k.SetzeHaken(w);
    };
    // Daten eines anderen Knotentyps: für die Baumknoten neutral, schreiben sie keinen.
    const auto keineKinder = [](Fremdknoten&) -> ListeRef { return nullptr; };
    const auto fremdLesen = [](Fremdknoten&) -> Wert { return true; };
    const auto fremdSchreiben = [&s](Fremdknoten&, const Wert& w) {
      s.fragen += std::string("%") + Zeichen(w);
    };
    std::shared_ptr<const IBindingPath<Baumknoten, Grund>> sperre =
        BindingPath::Stufe<Baumknoten, Grund>("Sperre", [&s](Baumknoten& k) {
          s.fragen += k.Name + '!';
          return k.Sperre;
        });
    const auto eltern = [](Baumknoten& k) { return k.Elter.lock(); };
    if (form == kAllgemein) {
      auto daten = std::make_shared<Baumdaten<Baumknoten>>(kinder);
      daten->Haken = BindingPath::Stufe<Baumknoten, Wert>("Haken", lesen, schreiben);
      daten->Sperre = sperre;
      daten->ElternVon = eltern;
      auto zweite = std::make_shared<Baumdaten<Baumknoten>>(kinder);
      zweite->Haken = BindingPath::Stufe<Baumknoten, Wert>("Haken", lesen, schreibenZweite);
      zweite->Sperre = std::move(sperre);
      zweite->ElternVon = eltern;
      auto andere = std::make_shared<Baumdaten<Fremdknoten>>(keineKinder);
      andere->Haken = BindingPath::Stufe<Fremdknoten, Wert>("Haken", fremdLesen, fremdSchreiben);
      s.daten = daten;
      s.zweite = zweite;
      s.andere = andere;
    } else {
      auto daten = MacheBaumdaten<Baumknoten>(kinder, "Haken", lesen, schreiben);
      daten->Sperre = sperre;
      daten->ElternVon = eltern;
      auto zweite = MacheBaumdaten<Baumknoten>(kinder, "Haken", lesen, schreibenZweite);
      zweite->Sperre = std::move(sperre);
      zweite->ElternVon = eltern;
      s.festeWege = [daten] { return daten->FesteWege(); };
      s.ohnePruefung = [daten] { return daten->FestesSchreibenOhnePruefung(); };
      s.daten = daten;
      s.zweite = zweite;
      s.andere = MacheBaumdaten<Fremdknoten>(keineKinder, "Haken", fremdLesen, fremdSchreiben);
    }
    s.B->SetBaum(s.daten);
    for (int i = 0; i < 3; ++i)
      s.fremde.push_back(Neu<Fremdknoten>());
    s.B->SetItemsSource(Wurzeln(wurzeln));
    s.B->SetSelectionMode(SelectionMode::Extended);
    s.B->SetzeOhneFesteWeitergabe(form == kFestOhne);
    s.B->SetzeOhneFestesSchreiben(form == kFestEinzeln);
    s.B->SetzeTypJeKnoten(form == kFestJeKnoten);
    s.zufall.seed(saat);
    if (handler)
      s.B->AddHandler(TreeView::CheckRegelnAnwendenEvent, [&s](VelmorObject&, CheckRegelArgs& e) {
        if (e.Runde() > 2)
          return;
        for (int i = 0; i < 3; ++i)
          if (s.zufall() % 2 == 0)
            e.Setze(s.alle[s.zufall() % s.alle.size()], werte[s.zufall() % 3]);
        // Ein Objekt fremden Typs: die Daten lehnen sein Schreiben ab.
        if (s.zufall() % 4 == 0)
          e.Setze(s.fremde[s.zufall() % s.fremde.size()], werte[s.zufall() % 3]);
        if (s.zufall() % 3 == 0)
          e.GibNeuWeiter(s.alle[s.zufall() % s.alle.size()]);
      });
    s.B->AddHandler(TreeView::CheckStatesChangedEvent,
                    [&s](VelmorObject&, CheckStatesChangedArgs& e) { s.gemeldet.push_back(e.Aenderungen); });
  };
  // Ändert den Baum einer Seite; alle Seiten ziehen dieselben Zufallszahlen.
  const auto aendere = [](Seite& s) {
    for (int n = 0; n < 4; ++n) {
      const unsigned wahl = s.zufall() % 3;
      const auto& k = s.alle[s.zufall() % s.alle.size()];
      if (wahl == 0 && k->Kinder && typeid(*k->Kinder) == typeid(ObservableCollection)) {
        std::vector<ObjektRef> rest(k->Kinder->Elemente().begin(), k->Kinder->Elemente().end());
        if (!rest.empty())
          rest.erase(rest.begin());
        k->Kinder = Neu<ObservableCollection>(std::move(rest));
      } else if (wahl == 1 && k->Kinder && k->Kinder->Count() > 0) {
        k->Kinder->RemoveAt(k->Kinder->Count() - 1);
      } else {
        auto c = K("z" + std::to_string(s.alle.size()));
        c->Haken = werte[s.zufall() % 3];
        s.alle.push_back(c);
        Mit(k, {c});
      }
    }
  };
  const auto haken = [](const Seite& s) {
    std::string t;
    for (const auto& k : s.alle)
      t += Zeichen(k->Haken);
    // Die eigenen Einträge nach Namen: ihre Tafel folgt den Adressen.
    std::vector<std::string> eigene;
    for (const auto& [k, w] : s.B->EigeneHaken())
      eigene.push_back(k->ToString() + Zeichen(w));
    std::sort(eigene.begin(), eigene.end());
    for (const std::string& e : eigene)
      t += ' ' + e;
    return t;
  };
  std::mt19937 wahl(4471);
  std::size_t mitMeldung = 0, ausnahmen = 0, ohnePruefung = 0;
  for (std::uint32_t graph = 0; graph < 24; ++graph) {
    SCOPED_TRACE(graph);
    Seite seiten[kFormen];
    const bool werfend = graph % 3 != 0;
    for (const Form form : {kAllgemein, kFest, kFestOhne, kFestEinzeln, kFestJeKnoten})
      baue(seiten[form], 700 + graph, form, graph % 2 == 0, werfend, graph % 4 < 2);
    for (int schritt = 0; schritt < 12; ++schritt) {
      SCOPED_TRACE(schritt);
      if (schritt > 0 && wahl() % 3 == 0)
        for (Seite& s : seiten)
          aendere(s);
      const std::int32_t grenze = wahl() % 4 == 0 ? 5 + static_cast<std::int32_t>(wahl() % 60) : 10000;
      const std::size_t anzahl = seiten[0].alle.size();
      std::vector<std::size_t> auswahl{wahl() % 2 == 0 ? wahl() % 2 : wahl() % anzahl};
      for (std::size_t n = wahl() % 3; n > 0; --n)
        auswahl.push_back(wahl() % anzahl);
      const bool nehmen = wahl() % 6 != 0;
      std::vector<std::string> ergebnis;
      std::vector<std::size_t> marken{senke.Anzahl()};
      senke.Behandle(nehmen);
      for (Seite& s : seiten) {
        if (s.B->Baum() != s.daten)
          s.B->SetBaum(s.daten);
        s.B->SetMaxFolgeaenderungen(grenze);
        s.B->Auswahl().Leere();
        for (const std::size_t i : auswahl)
          s.B->Auswahl().Fuege(s.alle[i]);
        try {
          ergebnis.push_back(std::to_string(s.B->SchalteHaken(s.alle[auswahl[0]], true)));
        } catch (const std::exception& e) {
          ergebnis.push_back(e.what());
        }
        marken.push_back(senke.Anzahl());
      }
      senke.Behandle(true);
      const std::vector<std::string> meldungen = senke.Meldungen();
      const auto von = [&](std::size_t a) {
        return std::vector<std::string>(meldungen.begin() + static_cast<std::ptrdiff_t>(marken[a]),
                                        meldungen.begin() + static_cast<std::ptrdiff_t>(marken[a + 1]));
      };
      ausnahmen += ergebnis[0].size() > 1;
      for (const Form form : {kFest, kFestOhne, kFestEinzeln, kFestJeKnoten}) {
        SCOPED_TRACE(form);
        const Seite& s = seiten[form];
        ASSERT_EQ(ergebnis[form], ergebnis[0]);
        ASSERT_EQ(von(form), von(0));
        ASSERT_EQ(s.B->LetzterVerstoss(), seiten[0].B->LetzterVerstoss());
        ASSERT_EQ(haken(s), haken(seiten[0]));
        ASSERT_EQ(s.fragen, seiten[0].fragen);
        ASSERT_EQ(s.gemeldet.size(), seiten[0].gemeldet.size());
        if (!s.gemeldet.empty()) {
          ASSERT_EQ(Text(s.gemeldet.back()), Text(seiten[0].gemeldet.back()));
        }
      }
      mitMeldung += ergebnis[0] == std::to_string(TreeView::kGeschrieben);
    }
    // Nur die festen Daten ohne Schalter gingen den eigenen Weg; ohne Prüfung schrieben nur
    // die, deren Plan es wusste.
    EXPECT_GT(seiten[kFest].festeWege(), 0u);
    EXPECT_EQ(seiten[kFestOhne].festeWege(), 0u);
    ohnePruefung += seiten[kFest].ohnePruefung();
    EXPECT_EQ(seiten[kFestEinzeln].ohnePruefung(), 0u);
    EXPECT_EQ(seiten[kFestJeKnoten].ohnePruefung(), 0u);
  }
  EXPECT_GT(ohnePruefung, 20u);
  // Alle Wege kommen vor: geschriebene Vorgänge, gemeldete Fehler und Ausnahmen aus dem Vorgang.
  EXPECT_GT(mitMeldung, 60u);
  EXPECT_GT(senke.Anzahl(), 30u);
  EXPECT_GT(ausnahmen, 5u);
}

TEST(TreeViewHaken, GescheitertesLesenGiltAlsNichtAngekreuzt) {
  // Scheitert das Lesen der Daten, nachdem sie schon in den Wert schrieben, oder wirft es dabei,
  // gilt der Knoten als nicht angekreuzt: im Lesen der Ansicht wie als alter Zustand der Weitergabe.
  // Ein eigener Eintrag der Ansicht (die Daten lehnten das Schreiben ab) geht den Daten vor.
  Fehlersenke senke;
  for (const bool geradlinig : {false, true}) {
    SCOPED_TRACE(geradlinig);
    auto a = K("a"), b = K("b"), c = K("c"), d = K("d");
    for (const auto& k : {a, b, c, d})
      k->Haken = false;
    auto r = Mit(K("r", true), {a, b, c, d});
    r->Haken = false;
    auto daten = HakenAdapter(nullptr);
    daten->Haken = std::make_shared<Launisch>(daten->Haken, [](const Baumknoten& k) {
      return k.Name == "a"   ? Launisch::kLiestNicht
             : k.Name == "b" ? Launisch::kWirft
             : k.Name == "d" ? Launisch::kLehntAb
                             : Launisch::kGut;
    });
    Hakenansicht h({r}, daten);
    h.B->SetzeWeitergabeGeradlinig(geradlinig);
    const std::size_t vorher = senke.Anzahl();
    EXPECT_EQ(h.B->LiesHaken(a), Wert(false));
    EXPECT_EQ(h.B->LiesHaken(b), Wert(false));
    EXPECT_EQ(senke.Anzahl(), vorher + 1);
    // d lehnt ab: danach steht sein Haken nur in der Ansicht, und ihn liest sie zuerst; r hat
    // damit gemischte Kinder.
    EXPECT_EQ(h.B->SchalteHaken(d, false), TreeView::kGeschrieben);
    EXPECT_EQ(h.B->LiesHaken(d), Wert(true));
    EXPECT_EQ(d->Haken, Wert(false));
    EXPECT_EQ(r->Haken, Wert());
    h.gemeldet.clear();
    EXPECT_EQ(h.B->SchalteHaken(r, false), TreeView::kGeschrieben);
    ASSERT_EQ(h.gemeldet.size(), 1u);
    EXPECT_EQ(Text(h.gemeldet[0]), "r?+ a-+ b-+ c-+");
  }
}

TEST(TreeViewHaken, MeldungenHaengenNichtAnDenAdressenDerKnoten) {
  // Eltern, die schon den neuen Wert haben und ein gesperrtes Kind, kommen erst beim Neurechnen
  // in den Plan: gemeldet werden sie in der Folge, in der der Weg nach unten sie fand, wo immer
  // ihre Knoten im Speicher liegen (einmal der Reihe nach, einmal rückwärts mit Lücken angelegt).
  constexpr int kEltern = 12;
  std::string erwartet = "t-+";
  for (int i = 0; i < kEltern; ++i)
    erwartet += " p" + std::to_string(i) + "+?";
  std::mt19937 zufall(3011);
  for (const bool rueckwaerts : {false, true}) {
    SCOPED_TRACE(rueckwaerts);
    std::vector<Ref<Baumknoten>> eltern(kEltern);
    std::vector<std::vector<char>> luecken;
    for (int j = 0; j < kEltern; ++j) {
      const int i = rueckwaerts ? kEltern - 1 - j : j;
      if (rueckwaerts)
        luecken.emplace_back(16 + zufall() % 4000);
      auto gesperrt = K("c" + std::to_string(i));
      gesperrt->Haken = false;
      gesperrt->Sperre = "fest";
      auto frei = K("d" + std::to_string(i));
      frei->Haken = true;
      eltern[i] = Mit(K("p" + std::to_string(i), true), {gesperrt, frei});
      eltern[i]->Haken = true;
    }
    auto t = Mit(K("t", true), eltern);
    t->Haken = false;
    Hakenansicht a({t});
    EXPECT_EQ(a.B->SchalteHaken(t, false), TreeView::kGeschrieben);
    ASSERT_EQ(a.gemeldet.size(), 1u);
    EXPECT_EQ(Text(a.gemeldet[0]), erwartet);
  }
}

TEST(TreeViewHaken, BehalteneSichtenLesenDenPlanAuchNachDemVorgang) {
  // Ein Handler behält die Sichten der ersten Runde ungelesen und liest sie erst nach dem Vorgang;
  // der Handler sitzt am Elter der Ansicht. Die Knoten dürfen dann nicht aus dem Plan umziehen.
  Hakenansicht a({Mit(K("a", true), {K("x"), K("y"), K("z")})});
  auto elter = Neu<StackPanel>();
  elter->FuegeHinzu(a.B);
  std::vector<Aenderungssicht> behalten;
  elter->AddHandler(TreeView::CheckRegelnAnwendenEvent, [&](VelmorObject&, CheckRegelArgs& e) {
    if (behalten.empty()) {
      behalten.push_back(e.Plan());
      behalten.push_back(e.Neue());
    }
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_EQ(a.Stand(), "a+ x+ y+ z+");
  ASSERT_EQ(behalten.size(), 2u);
  EXPECT_EQ(Text(behalten[0].Liste()), "a-+ x-+ y-+ z-+");
  EXPECT_EQ(Text(behalten[1].Liste()), "a-+ x-+ y-+ z-+");
  ASSERT_EQ(a.gemeldet.size(), 1u);
  EXPECT_EQ(Text(a.gemeldet[0]), "a-+ x-+ y-+ z-+");
}

TEST(TreeViewHaken, NachgetrageneHistorieGleichtDerGefuehrten) {
  // Bis zur ersten Runde führt der Plan keine Historie; sieht ein Handler die Argumente, wird sie
  // nachgetragen. Zwei Ansichten über denselben Knoten, eine mit der Historie vom ersten Eintrag an,
  // dieselben Handler (Wünsche, neues Weitergeben, Sichten gleich und erst nach dem Vorgang
  // gelesen): Ergebnisse, Zustände, Meldungen und jede Sicht gleich. In jedem zweiten Baum kommt der
  // Handler der nachtragenden Ansicht erst während der Weitergabe dazu, aus den Daten heraus.
  Fehlersenke senke;
  std::mt19937 zufall(4127);
  struct Seite {
    std::vector<std::string> gesehen;
    std::vector<Aenderungssicht> behalten;
  };
  for (int baum = 0; baum < 16; ++baum) {
    SCOPED_TRACE(baum);
    std::vector<Ref<Baumknoten>> alle;
    const auto neu = [&] { return Zufallsknoten(alle, zufall, 10, false); };
    std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
    for (int i = 0; i < 300; ++i) {
      const auto eltern = alle[zufall() % alle.size()];
      Mit(eltern, {neu()});
    }
    std::uint32_t saat = 0;
    const auto regel = [&](Seite& seite) {
      return [&, s = &seite](VelmorObject&, CheckRegelArgs& e) {
        s->behalten.push_back(e.Plan());
        s->behalten.push_back(e.Neue());
        s->gesehen.push_back(std::to_string(e.Runde()) + ": " + Text(e.Plan().Liste()) + " | " +
                             Text(e.Neue().Liste()));
        std::mt19937 r(saat * 8 + static_cast<std::uint32_t>(e.Runde()));
        for (int i = 0, n = e.Runde() <= 3 ? static_cast<int>(r() % 3) : 0; i < n; ++i)
          e.Setze(alle[r() % alle.size()], werte[r() % 3]);
        if (e.Runde() <= 2 && r() % 3 == 0)
          e.GibNeuWeiter(alle[r() % alle.size()]);
      };
    };
    Seite gerade, spaet;
    auto daten = HakenAdapter(nullptr);
    std::function<void()> inDerWeitergabe;
    daten->Kinder = [innen = daten->Kinder, &inDerWeitergabe](Baumknoten& k) {
      if (inDerWeitergabe)
        std::exchange(inDerWeitergabe, nullptr)();
      return innen(k);
    };
    Hakenansicht g(wurzeln), n(wurzeln, daten);
    g.B->SetzeHistorieVonAnfang(true);
    g.Regel(regel(gerade));
    if (baum % 2 == 0)
      n.Regel(regel(spaet));
    for (int schritt = 0; schritt < 12; ++schritt) {
      SCOPED_TRACE(schritt);
      saat = static_cast<std::uint32_t>(baum * 100 + schritt);
      if (baum % 2 == 1 && schritt == 0)
        inDerWeitergabe = [&] { n.Regel(regel(spaet)); };
      const auto k = alle[zufall() % alle.size()];
      std::vector<Wert> vorher;
      for (auto& x : alle)
        vorher.push_back(x->Haken);
      const auto ergebnis = g.B->SchalteHaken(k, false);
      const std::string stand = g.Stand();
      for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i]->Haken = vorher[i];
      ASSERT_EQ(n.B->SchalteHaken(k, false), ergebnis);
      ASSERT_EQ(n.Stand(), stand);
      ASSERT_EQ(spaet.gesehen, gerade.gesehen);
      ASSERT_EQ(spaet.behalten.size(), gerade.behalten.size());
      for (std::size_t i = 0; i < gerade.behalten.size(); ++i)
        ASSERT_EQ(Text(spaet.behalten[i].Liste()), Text(gerade.behalten[i].Liste())) << i;
      ASSERT_EQ(n.gemeldet.size(), g.gemeldet.size());
      if (!g.gemeldet.empty()) {
        ASSERT_EQ(Text(n.gemeldet.back()), Text(g.gemeldet.back()));
      }
      gerade.behalten.clear();
      spaet.behalten.clear();
    }
    EXPECT_GT(gerade.gesehen.size(), 12u);
  }
}

TEST(TreeViewHaken, SperrenWerdenNurGelesenWennEsSieGebenKann) {
  // Ohne eigene Sperren und ohne Schritt der Daten für Sperren fragt ein Vorgang keinen Knoten nach
  // seiner Sperre. Zwei Ansichten über denselben Knoten, eine fragt immer; jeder Schritt schaltet
  // vom selben Stand aus: Ergebnisse, Zustände, Meldungen, Fehler und eigene Sperren gleich. Die
  // Daten haben einen Schritt für Sperren, keinen, oder bekommen ihn erst mitten in der Weitergabe
  // aus dem Rückruf für die Kinder. In jedem zweiten Baum legt ein Handler eigene Sperren an und
  // löst sie (die Daten schreiben keine) und wünscht Zustände, auch gesperrter Knoten.
  Fehlersenke senke;
  std::mt19937 zufall(5213);
  enum class Sperrstufe { kMit, kOhne, kSpaet };
  for (const Sperrstufe stufe : {Sperrstufe::kMit, Sperrstufe::kOhne, Sperrstufe::kSpaet})
    for (int baum = 0; baum < 6; ++baum) {
      SCOPED_TRACE(static_cast<int>(stufe));
      SCOPED_TRACE(baum);
      std::vector<Ref<Baumknoten>> alle;
      const auto neu = [&] { return Zufallsknoten(alle, zufall, 8, true); };
      // Lange Ketten (Eltern unter den zuletzt angelegten) neben breiten Knoten: Sperren liegen tief
      // in grossen Teilbäumen.
      std::vector<Ref<Baumknoten>> wurzeln{neu(), neu()};
      for (int i = 0; i < 500; ++i) {
        const std::size_t n = alle.size();
        Mit(alle[zufall() % 2 ? n - 1 - zufall() % std::min<std::size_t>(n, 4) : zufall() % n], {neu()});
      }
      std::uint32_t saat = 0;
      struct Seite {
        std::shared_ptr<Baumdaten<Baumknoten>> daten;
        int rufe = 0;
      };
      Seite immer, selten;
      const std::shared_ptr<const IBindingPath<Baumknoten, Grund>> sperre =
          BindingPath::Stufe<Baumknoten, Grund>("Sperre", [](Baumknoten& k) { return k.Sperre; });
      for (Seite* seite : {&immer, &selten}) {
        Schritte schritte = MitHaken();
        schritte.sperre = stufe == Sperrstufe::kMit;
        seite->daten = Adapter(schritte);
        if (stufe == Sperrstufe::kSpaet)
          seite->daten->Kinder = [innen = seite->daten->Kinder, roh = seite->daten.get(), sperre, seite,
                                  &saat](Baumknoten& k) {
            if (++seite->rufe == static_cast<int>(1 + saat % 60))
              roh->Sperre = sperre;
            return innen(k);
          };
      }
      Hakenansicht a(wurzeln, immer.daten), b(wurzeln, selten.daten);
      a.B->SetzeSperrenImmerLesen(true);
      if (baum % 2 == 1)
        for (Hakenansicht* ansicht : {&a, &b})
          ansicht->Regel([&](VelmorObject&, CheckRegelArgs& e) {
            std::mt19937 r(saat * 8 + static_cast<std::uint32_t>(e.Runde()));
            if (e.Runde() > 2)
              return;
            for (int i = 0, n = static_cast<int>(r() % 3); i < n; ++i)
              e.Sperre(alle[r() % alle.size()], r() % 3 == 0 ? Grund() : Grund("eigen"));
            if (r() % 2 == 0)
              e.Setze(alle[r() % alle.size()], werte[r() % 3]);
          });
      for (int schritt = 0; schritt < 14; ++schritt) {
        SCOPED_TRACE(schritt);
        saat = static_cast<std::uint32_t>(baum * 100 + schritt);
        const auto k = alle[zufall() % alle.size()];
        std::vector<Wert> vorher;
        for (auto& x : alle)
          vorher.push_back(x->Haken);
        for (Seite* seite : {&immer, &selten}) {
          seite->rufe = 0;
          if (stufe == Sperrstufe::kSpaet)
            seite->daten->Sperre = nullptr;
        }
        const std::size_t fehler = senke.Anzahl();
        const auto ergebnis = a.B->SchalteHaken(k, false);
        const std::string stand = a.Stand();
        const std::size_t fehlerA = senke.Anzahl() - fehler;
        for (std::size_t i = 0; i < alle.size(); ++i)
          alle[i]->Haken = vorher[i];
        if (stufe == Sperrstufe::kSpaet)
          selten.daten->Sperre = nullptr;
        ASSERT_EQ(b.B->SchalteHaken(k, false), ergebnis);
        ASSERT_EQ(b.Stand(), stand);
        ASSERT_EQ(senke.Anzahl() - fehler - fehlerA, fehlerA);
        ASSERT_EQ(b.B->EigeneSperren().size(), a.B->EigeneSperren().size());
        ASSERT_EQ(b.gemeldet.size(), a.gemeldet.size());
        if (!a.gemeldet.empty()) {
          ASSERT_EQ(Text(b.gemeldet.back()), Text(a.gemeldet.back()));
        }
      }
    }
}

TEST(TreeViewHaken, DieWeitergabeEndetNach1024Rahmen) {
  // Eine Kette von 1 100 Knoten, an jedem Glied ein Blatt: der Stapel der Weitergabe fasst die
  // Wurzel und 1 023 Glieder darunter; die Kinder des letzten (Glied und Blatt) und alles darunter
  // bleiben, wie sie sind. Blätter zählen nicht als Rahmen.
  std::vector<Ref<Baumknoten>> kette{K("g0", true)};
  for (int i = 1; i < 1100; ++i) {
    kette.push_back(K("g" + std::to_string(i), true));
    Mit(kette[i - 1], {K("b" + std::to_string(i - 1)), kette[i]});
  }
  Hakenansicht a({kette[0]});
  EXPECT_EQ(a.B->SchalteHaken(kette[0], false), TreeView::kGeschrieben);
  ASSERT_EQ(a.gemeldet.size(), 1u);
  // Die Wurzel, 1 023 Glieder und die Blätter der Glieder 0 bis 1 022.
  EXPECT_EQ(a.gemeldet[0].size(), 1u + 1023u + 1023u);
  EXPECT_EQ(kette[1023]->Haken, true);
  EXPECT_EQ(kette[1024]->Haken, false);
  EXPECT_EQ(Finde({kette[0]}, "b1022")->Haken, true);
  EXPECT_EQ(Finde({kette[0]}, "b1023")->Haken, false);
}

// Ein Knoten, der beim Abbau seinen Namen ins Protokoll schreibt.
class Abbauknoten final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Abbauknoten", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  Abbauknoten(std::string name, std::vector<std::string>& protokoll)
      : Name(std::move(name)), protokoll_(protokoll) {}
  ~Abbauknoten() override { protokoll_.push_back(Name); }
  std::string ToString() const override { return Name; }

  std::string Name;
  Ref<ObservableCollection> Kinder;
  std::optional<bool> Haken = false;
  std::optional<std::string> Sperre;
  Schwach<Abbauknoten> Elter;

 private:
  std::vector<std::string>& protokoll_;
};

// Baumdaten über Abbauknoten: Kinder und Haken, auf Wunsch die Eltern und die Sperren.
std::shared_ptr<Baumdaten<Abbauknoten>> AbbauDaten(bool mitEltern, bool mitSperren) {
  auto daten = std::make_shared<Baumdaten<Abbauknoten>>([](Abbauknoten& k) -> ListeRef { return k.Kinder; });
  if (mitEltern)
    daten->ElternVon = [](Abbauknoten& k) { return k.Elter.lock(); };
  daten->Haken = BindingPath::Stufe<Abbauknoten, std::optional<bool>>(
      "Haken", [](Abbauknoten& k) { return k.Haken; },
      [](Abbauknoten& k, const std::optional<bool>& w) { k.Haken = w; });
  if (mitSperren)
    daten->Sperre = BindingPath::Stufe<Abbauknoten, std::optional<std::string>>(
        "Sperre", [](Abbauknoten& k) { return k.Sperre; });
  return daten;
}

TEST(TreeViewHaken, DieMeldungLaesstIhreKnotenNachDenHandlernInIhrerFolgeLos) {
  // Ein Handler der Meldung nimmt die Kinder aus dem Baum: ihr letzter Halter ist dann die Meldung.
  // Sie werden nach allen Handlern abgebaut, in der Folge der Meldung, wie beim Ende der Liste;
  // 20 Kinder, damit auch ein Loslassen, das Einträge voraus anfordert, die Folge zeigen müsste.
  std::vector<std::string> protokoll;
  auto wurzel = Neu<Abbauknoten>("w", protokoll);
  std::vector<ObjektRef> kinder;
  std::vector<std::string> erwartet{"gemeldet"};
  for (int i = 0; i < 20; ++i) {
    kinder.push_back(Neu<Abbauknoten>("k" + std::to_string(i), protokoll));
    erwartet.push_back("k" + std::to_string(i));
  }
  wurzel->Kinder = Neu<ObservableCollection>(std::move(kinder));
  auto daten = AbbauDaten(false, false);
  auto t = Neu<TreeView>();
  t->SetBaum(daten);
  t->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{wurzel}));
  t->AddHandler(TreeView::CheckStatesChangedEvent, [&](VelmorObject&, CheckStatesChangedArgs& e) {
    EXPECT_EQ(e.Aenderungen.size(), 21u);
    wurzel->Kinder->Clear();
  });
  t->AddHandler(TreeView::CheckStatesChangedEvent,
                [&](VelmorObject&, CheckStatesChangedArgs&) { protokoll.push_back("gemeldet"); });
  EXPECT_EQ(t->SchalteHaken(wurzel, false), TreeView::kGeschrieben);
  EXPECT_EQ(protokoll, erwartet);
  EXPECT_EQ(wurzel->Haken, std::optional<bool>(true));
}

TEST(TreeViewHaken, UebernommeneMeldungGleichtDerAbschrift) {
  // Sah ein Handler die Regelargumente, übernimmt die Meldung die Referenzen des Plans, wenn niemand
  // ihn mehr lesen kann; dagegen die Abschrift. Zufällige Bäume mit Sperren; Regeln, die keine,
  // eine oder beide Sichten lesen, sie behalten und später lesen, Wünsche und Neustarts anmelden;
  // manche Bäume ohne Regel. Handler der Meldung nehmen Teilbäume aus dem Baum oder die Liste der
  // Meldung an sich, so dass Meldung, Sichten oder Plan die letzten Halter von Knoten sind. Gleich
  // müssen sein: Ergebnisse, gemeldete Fehler, Haken, Meldungen, die behaltenen Sichten und die Folge,
  // in der Knoten sterben (mit den Marken der Meldung und des Endes jedes Vorgangs).
  Fehlersenke senke;
  struct Seite {
    std::vector<std::string> protokoll;
    Ref<Abbauknoten> wurzel;
    Ref<TreeView> B = Neu<TreeView>();
    std::vector<std::string> gemeldet;
    std::vector<Aenderungssicht> behalten;
    Hakenaenderungen genommen;
    // Die Argumente der Regeln, gemerkt bis zur Meldung: ein Handler der Meldung liest ihre Sichten.
    CheckRegelArgs* args = nullptr;
    std::mt19937 z;
    // Wie viele Referenzen der erste Knoten jeder Meldung hatte: weniger, wenn sie übernommen wurden.
    std::vector<long> halter;
    ~Seite() {
      behalten.clear();
      genommen.clear();
      B.reset();
      wurzel.reset();
    }
  };
  const auto alleKnoten = [](const Seite& s) {
    std::vector<Ref<Abbauknoten>> v;
    std::vector<Ref<Abbauknoten>> stapel{s.wurzel};
    while (!stapel.empty()) {
      auto k = stapel.back();
      stapel.pop_back();
      v.push_back(k);
      if (k->Kinder)
        for (std::int32_t i = k->Kinder->Count(); i-- > 0;)
          stapel.push_back(std::static_pointer_cast<Abbauknoten>(k->Kinder->Item(i)));
    }
    return v;
  };
  const auto baue = [&](Seite& s, std::uint32_t saat, bool abschrift) {
    std::mt19937 z(saat);
    s.z.seed(saat);
    std::vector<Ref<Abbauknoten>> alle;
    // Jeder zweite Baum beginnt einheitlich und ohne Sperren: dann ändert ein Vorgang oft jeden
    // Knoten, den er berührt, und die Meldung kann die Referenzen übernehmen.
    const bool einheitlich = saat % 2 == 0;
    const std::size_t zahl = 20 + z() % 180;
    for (std::size_t i = 0; i < zahl; ++i) {
      auto k = Neu<Abbauknoten>("n" + std::to_string(i), s.protokoll);
      k->Haken = einheitlich ? Wert(false) : werte[z() % 3];
      if (i > 0 && !einheitlich && z() % 12 == 0)
        k->Sperre = "fest";
      if (i > 0) {
        const auto& elter = alle[z() % alle.size()];
        if (!elter->Kinder)
          elter->Kinder = Neu<ObservableCollection>();
        elter->Kinder->Add(k);
        k->Elter = elter;
      }
      alle.push_back(k);
    }
    s.wurzel = alle[0];
    s.B->SetBaum(AbbauDaten(true, true));
    s.B->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{s.wurzel}));
    s.B->SetzeMeldungKopiert(abschrift);
    // Die Regel: 0 liest keine Sicht, 1 nur Plan, 2 nur Neue, 3 beide, 4 beide und behält manchmal
    // eine, bevor sie gelesen ist; 5 keine Regel.
    const std::uint32_t regel = saat % 6;
    const bool wuensche = saat / 2 % 2 == 0;
    if (regel < 5)
      s.B->AddHandler(TreeView::CheckRegelnAnwendenEvent,
                      [&s, regel, wuensche, &alleKnoten](VelmorObject&, CheckRegelArgs& e) {
                        s.args = &e;
                        if (regel == 4 && s.z() % 3 == 0)
                          s.behalten.push_back(s.z() % 2 ? e.Plan() : e.Neue());
                        if (regel == 1 || regel >= 3)
                          s.gemeldet.push_back("plan " + Text(e.Plan().Liste()));
                        if (regel >= 2)
                          s.gemeldet.push_back("neue " + Text(e.Neue().Liste()));
                        if (wuensche && e.Runde() <= 2) {
                          const auto knoten = alleKnoten(s);
                          if (s.z() % 2 == 0)
                            e.Setze(knoten[s.z() % knoten.size()], werte[s.z() % 3]);
                          // Ein Neustart stellt die ausdrücklichen Einträge vor die abgeleiteten: die Folge
                          // des Plans folgt dann nicht mehr den Stellen.
                          if (s.z() % 2 == 0)
                            e.GibNeuWeiter(knoten[s.z() % knoten.size()]);
                        }
                      });
    s.B->AddHandler(TreeView::CheckStatesChangedEvent, [&s](VelmorObject&, CheckStatesChangedArgs& e) {
      s.protokoll.push_back("gemeldet");
      s.gemeldet.push_back(Text(e.Aenderungen));
      if (!e.Aenderungen.empty())
        s.halter.push_back(e.Aenderungen[0].Knoten.use_count());
      if (s.args && s.z() % 4 == 0)
        s.gemeldet.push_back("danach " + Text(s.args->Plan().Liste()) + " / " + Text(s.args->Neue().Liste()));
      // Ein Teilbaum verlässt den Baum: seine Knoten halten nur noch Meldung, Sichten und Plan.
      if (s.z() % 2 == 0)
        for (const Hakenaenderung& a : e.Aenderungen)
          if (auto& k = static_cast<Abbauknoten&>(*a.Knoten); k.Kinder && s.z() % 3 == 0) {
            k.Kinder->Clear();
            break;
          }
      if (s.z() % 5 == 0)
        s.genommen = std::move(e.Aenderungen);
    });
  };
  const auto stand = [&](const Seite& s) {
    std::string t;
    for (const auto& k : alleKnoten(s))
      t += k->Name + Zeichen(k->Haken) + ' ';
    return t + std::to_string(s.B->EigeneHaken().size());
  };
  std::mt19937 wahl(17);
  std::size_t weniger = 0, meldungen = 0;
  for (std::uint32_t baum = 0; baum < 60; ++baum) {
    SCOPED_TRACE(baum);
    Seite neu, alt;
    baue(neu, 700 + baum, false);
    baue(alt, 700 + baum, true);
    for (int schritt = 0; schritt < 10; ++schritt) {
      SCOPED_TRACE(schritt);
      // Nur der Ausgelöste wird hier gehalten: die anderen Knoten sollen im Vorgang sterben können.
      const std::size_t ziel = wahl() % 3 == 0 ? 0 : wahl() % alleKnoten(neu).size();
      const std::int32_t grenze = wahl() % 5 == 0 ? 3 + static_cast<std::int32_t>(wahl() % 20) : 10000;
      const bool loesen = wahl() % 3 == 0;
      std::vector<std::uint8_t> ergebnis;
      std::vector<std::size_t> marken{senke.Anzahl()};
      for (Seite* s : {&neu, &alt}) {
        s->B->SetMaxFolgeaenderungen(grenze);
        const ObjektRef k = alleKnoten(*s)[ziel];
        ergebnis.push_back(s->B->SchalteHaken(k, false));
        s->protokoll.push_back("ende");
        s->args = nullptr;
        marken.push_back(senke.Anzahl());
        // Behaltene Sichten lesen den Plan nach dem Vorgang; eine genommene Meldung fällt später.
        if (loesen) {
          for (const auto& sicht : s->behalten)
            s->gemeldet.push_back("behalten " + Text(sicht.Liste()));
          s->behalten.clear();
          s->genommen.clear();
          s->protokoll.push_back("geloest");
        }
      }
      ASSERT_EQ(ergebnis[0], ergebnis[1]);
      const std::vector<std::string> texte = senke.Meldungen();
      ASSERT_EQ(std::vector<std::string>(texte.begin() + static_cast<std::ptrdiff_t>(marken[0]),
                                         texte.begin() + static_cast<std::ptrdiff_t>(marken[1])),
                std::vector<std::string>(texte.begin() + static_cast<std::ptrdiff_t>(marken[1]),
                                         texte.begin() + static_cast<std::ptrdiff_t>(marken[2])));
      ASSERT_EQ(stand(neu), stand(alt));
      ASSERT_EQ(neu.gemeldet, alt.gemeldet);
      ASSERT_EQ(neu.protokoll, alt.protokoll);
      ASSERT_EQ(neu.halter.size(), alt.halter.size());
    }
    for (std::size_t i = 0; i < neu.halter.size(); ++i)
      weniger += neu.halter[i] < alt.halter[i];
    meldungen += neu.halter.size();
    // Auch der Abbau des Rests in derselben Folge.
    for (Seite* s : {&neu, &alt}) {
      s->behalten.clear();
      s->genommen.clear();
      s->B.reset();
      s->wurzel.reset();
    }
    EXPECT_EQ(neu.protokoll, alt.protokoll);
  }
  // Beide Wege kommen vor: übernommene Referenzen und Abschriften.
  EXPECT_GT(weniger, 20u);
  EXPECT_GT(meldungen - weniger, 60u);
}

TEST(TreeViewHaken, PlanUndMeldungLassenIhreKnotenInDerFolgeDerStellenLos) {
  // Die Regel liest beide Sichten, die Meldung nimmt die Kinder aus dem Baum. Übernähme die Meldung
  // die Referenzen des Plans, stürben die Kinder mit der Liste der Sicht in der Folge des Plans
  // statt mit dem Plan in der Folge der Stellen, und ein Knoten im Plan ohne Änderung schon vor der
  // Meldung. Beide Formen lassen sie gleich los.
  struct Fall {
    const char* name;
    // Der Wunsch der ersten Runde an ein Kind: der Index, der Zustand, ob die Regel neu beginnt.
    std::int32_t kind;
    bool zustand;
    bool neustart;
    const char* meldung;
  };
  const Fall faelle[] = {
      // Der Neustart stellt b vor die abgeleiteten: die Folge des Plans folgt nicht den Stellen.
      {"Neustart", 1, true, true, "w-+ b-+ a-+ c-+"},
      // c wünscht seinen alten Zustand: ein Eintrag des Plans ohne Änderung.
      {"Unveraendert", 2, false, false, "w-? a-+ b-+"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::vector<std::vector<std::string>> protokolle;
    for (const bool abschrift : {false, true}) {
      std::vector<std::string> protokoll;
      auto w = Neu<Abbauknoten>("w", protokoll);
      std::vector<ObjektRef> kinder;
      for (const char* n : {"a", "b", "c"}) {
        auto k = Neu<Abbauknoten>(n, protokoll);
        k->Elter = w;
        kinder.push_back(k);
      }
      w->Kinder = Neu<ObservableCollection>(std::move(kinder));
      auto t = Neu<TreeView>();
      t->SetBaum(AbbauDaten(true, false));
      t->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{w}));
      t->SetzeMeldungKopiert(abschrift);
      t->AddHandler(TreeView::CheckRegelnAnwendenEvent, [&](VelmorObject&, CheckRegelArgs& e) {
        // Beide Sichten gelesen: sonst schriebe auch die neue Form ab.
        e.Plan().Liste();
        e.Neue().Liste();
        if (e.Runde() == 1) {
          const ObjektRef k = w->Kinder->Item(f.kind);
          e.Setze(k, f.zustand);
          if (f.neustart)
            e.GibNeuWeiter(k);
        }
      });
      std::string gemeldet;
      t->AddHandler(TreeView::CheckStatesChangedEvent, [&](VelmorObject&, CheckStatesChangedArgs& e) {
        gemeldet = Text(e.Aenderungen);
        w->Kinder->Clear();
        protokoll.push_back("gemeldet");
      });
      EXPECT_EQ(t->SchalteHaken(w, false), TreeView::kGeschrieben);
      EXPECT_EQ(gemeldet, f.meldung);
      protokoll.push_back("ende");
      protokolle.push_back(protokoll);
      t.reset();
      w.reset();
    }
    EXPECT_EQ(protokolle[0], protokolle[1]);
    EXPECT_EQ(protokolle[1], (std::vector<std::string>{"gemeldet", "a", "b", "c", "ende"}));
  }
}

TEST(TreeViewHaken, SchaltenUndEinfacheRegelfaelle) {
  struct Fall {
    const char* name;
    std::function<std::vector<Ref<Baumknoten>>()> baum;
    std::vector<const char*> schalten;
    const char* stand;
  };
  const auto mitHaken = [](const char* n, Wert w, const char* sperre = nullptr) {
    auto k = K(n, true);
    k->Haken = w;
    if (sperre)
      k->Sperre = sperre;
    return k;
  };
  const Fall faelle[] = {
      {"unbestimmt wird angekreuzt", [&] { return std::vector{mitHaken("a", Wert())}; }, {"a"}, "a+"},
      {"angekreuzt wird leer", [&] { return std::vector{mitHaken("a", true)}; }, {"a"}, "a-"},
      {"Wurzel an alle Kinder",
       [&] {
         return std::vector{Mit(mitHaken("a", false), {K("x"), K("y"), K("z")})};
       },
       {"a"},
       "a+ x+ y+ z+"},
      {"ein Kind macht den Elter unbestimmt, beide angekreuzt",
       [&] {
         return std::vector{Mit(mitHaken("p", false), {K("x"), K("y")})};
       },
       {"x", "y"},
       "p+ x+ y+"},
      {"ein gesperrtes Kind bleibt samt Teilbaum, der Grosselter rechnet neu",
       [&] {
         return std::vector{Mit(
             K("g", true),
             {Mit(mitHaken("p", false), {mitHaken("x", false), Mit(mitHaken("s", false, "fest"), {K("t")})}),
              K("q")})};
       },
       {"p"},
       "g? p+ x+ s- t- q-"},
      {"ein leerer Grund sperrt nicht",
       [&] { return std::vector{Mit(mitHaken("a", false), {mitHaken("x", false, "  ")})}; },
       {"a"},
       "a+ x+"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Hakenansicht a(f.baum());
    for (const char* n : f.schalten)
      EXPECT_EQ(a.B->SchalteHaken(a.N(n), false), TreeView::kGeschrieben) << n;
    EXPECT_EQ(a.Stand(), f.stand);
  }
}

TEST(TreeViewHaken, PlanUndNeueZeigenDieRunde) {
  Hakenansicht a({Mit(K("a", true), {K("x"), K("y"), K("z")})});
  std::vector<std::string> gesehen;
  a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
    std::string s = std::to_string(e.Runde()) + ":";
    for (const auto& c : e.Plan())
      s += " " + c.Knoten->ToString() + Zeichen(c.Alt) + Zeichen(c.Neu);
    s += " |";
    for (const auto& c : e.Neue())
      s += " " + c.Knoten->ToString() + Zeichen(c.Neu);
    gesehen.push_back(s);
    if (e.Runde() == 1)
      e.Setze(a.N("y"), false);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  // Der Wunsch an y macht a unbestimmt; die zweite Runde sieht nur, was sich seit der ersten tat.
  EXPECT_EQ(gesehen,
            (std::vector<std::string>{"1: a-+ x-+ y-+ z-+ | a+ x+ y+ z+", "2: a-? x-+ z-+ | y- a?"}));
  EXPECT_EQ(a.Stand(), "a? x+ y- z+");
}

TEST(TreeViewHaken, LeertasteUeberGemischteAuswahlSchaltetNurDieAbweichenden) {
  std::vector<Ref<Baumknoten>> w{K("a"), K("b"), K("c"), K("d")};
  w[1]->Haken = true;
  w[3]->Haken = true;
  Hakenansicht a(w);
  a.B->SetSelectionMode(SelectionMode::Extended);
  for (auto& k : w)
    a.B->Auswahl().Fuege(k);
  EXPECT_EQ(a.B->SchalteHaken(w[2], true), TreeView::kGeschrieben);
  EXPECT_EQ(a.Stand(), "a+ b+ c+ d+");
  ASSERT_EQ(a.gemeldet.size(), 1u);
  EXPECT_EQ(a.gemeldet[0], (Hakenaenderungen{{w[0], false, true}, {w[2], false, true}}));
  // Zu viele Auslöser: nichts wird geschrieben.
  Fehlersenke senke;
  a.B->SetMaxFolgeaenderungen(2);
  w[0]->Haken = false;
  EXPECT_EQ(a.B->SchalteHaken(w[0], true), TreeView::kAbgelehnt);
  EXPECT_EQ(a.Stand(), "a- b+ c+ d+");
  EXPECT_EQ(a.B->LetzterVerstoss(), "4 Auslöser, erlaubt sind höchstens 2.");
  EXPECT_EQ(senke.Meldungen(),
            (std::vector<std::string>{"Kontrollkästchen: 4 Auslöser, erlaubt sind höchstens "
                                      "2. Die ganze Änderung wird verworfen."}));
  // Nur gesperrte Knoten zu ändern: 2, und der Verstoss vom letzten Mal ist vergessen.
  w[0]->Sperre = "schreibgeschützt";
  EXPECT_EQ(a.B->SchalteHaken(w[0], false), TreeView::kAllesGesperrt);
  EXPECT_FALSE(a.B->LetzterVerstoss());
}

TEST(TreeViewHaken, EinRegelhandlerSchaltetNichtSelbst) {
  Fehlersenke senke;
  Hakenansicht a({K("a"), K("b")});
  std::uint8_t innen = 99;
  a.Regel([&](VelmorObject&, CheckRegelArgs&) {
    if (innen == 99)
      innen = a.B->SchalteHaken(a.N("b"), false);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_EQ(innen, TreeView::kAbgelehnt);
  EXPECT_EQ(a.Stand(), "a+ b-");
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_EQ(senke.Meldungen()[0].rfind("SetzeHaken während der Planung", 0), 0u);
  EXPECT_EQ(a.B->Phase(), 0);
}

TEST(TreeViewHaken, VerschachtelungEndetNach16Vorgaengen) {
  Fehlersenke senke;
  std::vector<Ref<Baumknoten>> w;
  for (int i = 0; i < 20; ++i)
    w.push_back(K("k" + std::to_string(i)));
  Hakenansicht a(w);
  std::vector<std::uint8_t> ergebnisse;
  std::size_t naechster = 1;
  a.B->AddHandler(TreeView::CheckStatesChangedEvent, [&](VelmorObject&, CheckStatesChangedArgs&) {
    const std::size_t i = naechster++;
    ergebnisse.push_back(a.B->SchalteHaken(w[i], false));
  });
  for (int lauf = 0; lauf < 2; ++lauf) {
    for (auto& k : w)
      k->Haken = false;
    naechster = 1;
    ergebnisse.clear();
    EXPECT_EQ(a.B->SchalteHaken(w[0], false), TreeView::kGeschrieben);
    // 16 Vorgänge laufen ineinander, der 17. wird abgelehnt, jeder davor schrieb.
    EXPECT_EQ(ergebnisse.size(), 16u);
    EXPECT_EQ(ergebnisse.front(), TreeView::kAbgelehnt);
    EXPECT_EQ(std::count(ergebnisse.begin(), ergebnisse.end(), TreeView::kGeschrieben), 15);
    EXPECT_EQ(a.B->Verschachtelung(), 0);
  }
  // Einmal je äusserstem Vorgang gemeldet.
  const std::string text =
      "Kontrollkästchen: Vorgänge sind über 16 Stufen verschachtelt (ein Handler ändert in "
      "der Meldung immer wieder); der Rest entfällt.";
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{text, text}));
}

// Baumdaten, deren Schreiben sich steuern lässt: ablehnen oder bei bestimmten Schreibaufrufen
// scheitern (gezählt ab 1).
class Steuerbare final : public Baumdaten<Baumknoten> {
 public:
  Steuerbare() : Baumdaten<Baumknoten>([](Baumknoten& k) -> ListeRef { return k.Kinder; }) {
    ElternVon = [](Baumknoten& k) { return k.Elter.lock(); };
    Haken = BindingPath::Stufe<Baumknoten, std::optional<bool>>(
        "Haken", [](Baumknoten& k) { return k.Haken; },
        [](Baumknoten& k, const std::optional<bool>& w) { k.SetzeHaken(w); });
  }
  bool SchreibeHaken(const ObjektRef& knoten, Hakenwert wert) const override {
    const int n = ++schreibzahl;
    for (int s : scheitern)
      if (s == n)
        throw std::runtime_error("Schreiben " + std::to_string(n) + " scheitert");
    return !ablehnen && Baumdaten<Baumknoten>::SchreibeHaken(knoten, wert);
  }
  mutable int schreibzahl = 0;
  std::vector<int> scheitern;
  bool ablehnen = false;
};

TEST(TreeViewHaken, AbgelehntesSchreibenGehtInDieEigeneTafel) {
  auto daten = std::make_shared<Steuerbare>();
  daten->ablehnen = true;
  Hakenansicht a({K("a")}, daten);
  const auto k = a.N("a");
  EXPECT_EQ(a.B->SchalteHaken(k, false), TreeView::kGeschrieben);
  EXPECT_EQ(k->Haken, false);
  EXPECT_EQ(a.B->LiesHaken(k), true);
  EXPECT_EQ(a.B->EigeneHaken().count(k), 1u);
  // Nimmt die Daten das nächste Schreiben, ist der eigene Eintrag weg.
  daten->ablehnen = false;
  EXPECT_EQ(a.B->SchalteHaken(k, false), TreeView::kGeschrieben);
  EXPECT_EQ(k->Haken, false);
  EXPECT_TRUE(a.B->EigeneHaken().empty());
  EXPECT_EQ(a.B->LiesHaken(k), false);
  // Ohne Schreibfunktion ebenso.
  Schritte s = MitHaken();
  s.hakenSchreibbar = false;
  Hakenansicht b({K("b")}, s);
  EXPECT_EQ(b.B->SchalteHaken(b.N("b"), false), TreeView::kGeschrieben);
  EXPECT_EQ(b.B->LiesHaken(b.N("b")), true);
  EXPECT_EQ(b.Stand(), "b-");
}

TEST(TreeViewHaken, EinWechselDesBaumsBeimSchreibenGiltAbDemNaechstenKnoten) {
  // Die Daten schalten die Ansicht beim zweiten Schreiben auf Daten ohne Schreibfunktion um: die
  // übrigen Haken gehen dann in die eigene Tafel.
  Schritte ohne = MitHaken();
  ohne.hakenSchreibbar = false;
  const auto zweite = Adapter(ohne);
  auto erste = Adapter(MitHaken());
  TreeView* ansicht = nullptr;
  int geschrieben = 0;
  erste->Haken = BindingPath::Stufe<Baumknoten, std::optional<bool>>(
      "Haken", [](Baumknoten& k) { return k.Haken; },
      [&](Baumknoten& k, const std::optional<bool>& w) {
        k.SetzeHaken(w);
        if (++geschrieben == 2)
          ansicht->SetBaum(zweite);
      });
  Hakenansicht a({Mit(K("a", true), {K("x"), K("y"), K("z")})}, erste);
  ansicht = a.B.get();
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_EQ(a.Stand(), "a+ x+ y- z-");
  EXPECT_EQ(a.B->EigeneHaken().size(), 2u);
  EXPECT_EQ(a.B->LiesHaken(a.N("y")), true);
  EXPECT_EQ(a.B->LiesHaken(a.N("z")), true);
  ASSERT_EQ(a.gemeldet.size(), 1u);
  EXPECT_EQ(a.gemeldet[0].size(), 4u);
}

TEST(TreeViewHaken, ScheiterndesSchreibenWirdZurueckgenommen) {
  struct Fall {
    std::vector<int> scheitern;
    std::vector<std::string> meldungen;
  };
  const std::string sammel =
      "Kontrollkästchen: Das Zurücknehmen scheiterte teilweise; die Daten können einen Zwischenstand zeigen.";
  const Fall faelle[] = {
      {{3}, {"Schreiben 3 scheitert"}},
      // Das erste Zurückschreiben (das erste Kind) scheitert auch.
      {{3, 4}, {sammel}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.scheitern.size());
    Fehlersenke senke;
    auto daten = std::make_shared<Steuerbare>();
    daten->scheitern = f.scheitern;
    Hakenansicht a({Mit(K("a", true), {K("w"), K("x"), K("y"), K("z")})}, daten);
    EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kAbgelehnt);
    EXPECT_EQ(a.Stand(), f.scheitern.size() == 1 ? "a- w- x- y- z-" : "a- w+ x- y- z-");
    EXPECT_EQ(a.B->Phase(), 0);
    EXPECT_TRUE(a.gemeldet.empty());
    EXPECT_EQ(senke.Meldungen(), f.meldungen);
    if (f.scheitern.size() == 2) {
      try {
        std::rethrow_exception(senke.Fehler()[0]);
      } catch (const SammelFehler& e) {
        ASSERT_EQ(e.Innere().size(), 2u);
        EXPECT_THROW(std::rethrow_exception(e.Innere()[0]), std::runtime_error);
      }
    }
  }
  // Ohne behandelnden Handler läuft der Fehler unverändert zum Aufrufer.
  auto daten = std::make_shared<Steuerbare>();
  daten->scheitern = {2};
  Hakenansicht a({Mit(K("a", true), {K("x")})}, daten);
  EXPECT_THROW(a.B->SchalteHaken(a.N("a"), false), std::runtime_error);
  EXPECT_EQ(a.Stand(), "a- x-");
  EXPECT_EQ(a.B->Phase(), 0);
  EXPECT_EQ(a.B->Verschachtelung(), 0);
}

TEST(TreeViewHaken, RegelnWuenschenSperrenUndVerwerfen) {
  struct Fall {
    const char* name;
    std::function<void(CheckRegelArgs&, const Hakenansicht&)> regel;
    std::uint8_t ergebnis;
    const char* stand;
    const char* verstoss;
  };
  const Fall faelle[] = {
      {"Wunsch an einen gesperrten Knoten in seinem Zustand wird übergangen",
       [](CheckRegelArgs& e, const Hakenansicht& a) { e.Setze(a.N("s"), false); }, TreeView::kGeschrieben,
       "a+ b- s-", nullptr},
      {"Wunsch an einen gesperrten Knoten",
       [](CheckRegelArgs& e, const Hakenansicht& a) { e.Setze(a.N("s"), true); }, TreeView::kAbgelehnt,
       "a- b- s-", "Die Regel ändert den gesperrten Knoten „s“ (fest)."},
      {"mit Entsperren angenommen",
       [](CheckRegelArgs& e, const Hakenansicht& a) {
         e.Setze(a.N("s"), true);
         e.Sperre(a.N("s"), std::nullopt);
       },
       TreeView::kGeschrieben, "a+ b- s+", nullptr},
      {"Verwerfen", [](CheckRegelArgs& e, const Hakenansicht&) { e.Verwirf(); }, TreeView::kVerworfen,
       "a- b- s-", nullptr},
      {"Wunsch an einen ungesperrten Knoten",
       [](CheckRegelArgs& e, const Hakenansicht& a) { e.Setze(a.N("b"), Wert()); }, TreeView::kGeschrieben,
       "a+ b? s-", nullptr},
      {"neue Sperre", [](CheckRegelArgs& e, const Hakenansicht& a) { e.Sperre(a.N("b"), "jetzt fest"); },
       TreeView::kGeschrieben, "a+ b- s-", nullptr},
      {"ein Handler scheitert",
       [](CheckRegelArgs&, const Hakenansicht&) -> void { throw std::runtime_error("Regel kaputt"); },
       TreeView::kAbgelehnt, "a- b- s-", nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Fehlersenke senke;
    auto s = K("s");
    s->Sperre = "fest";
    Hakenansicht a({K("a"), K("b"), s});
    a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
      if (e.Runde() == 1)
        f.regel(e, a);
    });
    EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), f.ergebnis);
    EXPECT_EQ(a.Stand(), f.stand);
    EXPECT_EQ(a.gemeldet.size(), f.ergebnis == TreeView::kGeschrieben ? 1u : 0u);
    if (f.verstoss)
      EXPECT_EQ(a.B->LetzterVerstoss(), f.verstoss);
    else
      EXPECT_FALSE(a.B->LetzterVerstoss());
  }
  // Entsperrt und neu gesperrt wird erst beim Schreiben, und es wird gemeldet.
  auto s = K("s");
  s->Sperre = "fest";
  Hakenansicht a({K("a"), K("b"), s});
  std::vector<ObjektRef> sperren;
  a.B->AddHandler(TreeView::CheckStatesChangedEvent,
                  [&](VelmorObject&, CheckStatesChangedArgs& e) { sperren = e.GeaenderteSperren; });
  a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
    EXPECT_EQ(a.B->LiesSperre(s), "fest");
    e.Sperre(a.N("b"), "neu");
    e.Sperre(s, std::nullopt);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_EQ(sperren, (std::vector<ObjektRef>{s, a.N("b")}));
  EXPECT_FALSE(a.B->LiesSperre(s));
  EXPECT_EQ(a.B->LiesSperre(a.N("b")), "neu");
}

TEST(TreeViewHaken, GrenzenDerRundenUndFolgeaenderungen) {
  Fehlersenke senke;
  // Eine Regel, die in jeder Runde das Gegenteil wünscht, kommt nicht zur Ruhe.
  Hakenansicht a({K("a"), K("b")});
  std::int32_t runden = 0;
  a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
    runden = e.Runde();
    e.Setze(a.N("b"), e.Runde() % 2 == 1);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kAbgelehnt);
  EXPECT_EQ(runden, 8);
  EXPECT_EQ(a.Stand(), "a- b-");
  EXPECT_EQ(a.B->LetzterVerstoss(), "Die Regeln kommen nach 8 Runden nicht zur Ruhe.");

  // Fünf Folgeänderungen erlaubt, zehn Kinder: abgelehnt.
  std::vector<Ref<Baumknoten>> kinder;
  for (int i = 0; i < 10; ++i)
    kinder.push_back(K("c" + std::to_string(i)));
  Hakenansicht b({Mit(K("p", true), kinder)});
  b.B->SetMaxFolgeaenderungen(5);
  EXPECT_EQ(b.B->SchalteHaken(b.N("p"), false), TreeView::kAbgelehnt);
  EXPECT_EQ(b.B->LetzterVerstoss(), "Mehr als 5 Folgeänderungen.");
  EXPECT_EQ(b.Stand(), "p- c0- c1- c2- c3- c4- c5- c6- c7- c8- c9-");
  // Ohne eingebaute Regel ändert sich nur der Auslöser.
  b.B->SetStandardRegelAktiv(false);
  EXPECT_EQ(b.B->SchalteHaken(b.N("c3"), false), TreeView::kGeschrieben);
  EXPECT_EQ(b.Stand(), "p- c0- c1- c2- c3+ c4- c5- c6- c7- c8- c9-");
}

TEST(TreeViewHaken, ArgumenteSindNachDenRundenAbgeschlossen) {
  Hakenansicht a({K("a")});
  CheckRegelArgs* args = nullptr;
  a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
    args = &e;
    EXPECT_FALSE(e.Abgeschlossen());
  });
  bool gesehen = false;
  a.B->AddHandler(TreeView::CheckStatesChangedEvent, [&](VelmorObject&, CheckStatesChangedArgs&) {
    ASSERT_TRUE(args);
    gesehen = true;
    EXPECT_TRUE(args->Abgeschlossen());
    EXPECT_THROW(args->Setze(a.N("a"), false), base::UngueltigeOperationFehler);
    EXPECT_THROW(args->Verwirf(), base::UngueltigeOperationFehler);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_TRUE(gesehen);
  EXPECT_EQ(a.Stand(), "a+");
}

TEST(TreeViewHaken, VorfahrenUnsichtbarerKnotenOhneElternVon) {
  Fehlersenke senke;
  auto versteckt = K("v");
  auto zu = Mit(K("z", false), {versteckt});
  Hakenansicht a({K("a"), Mit(K("o", true), {zu})}, MitHaken(false));
  a.Regel([&](VelmorObject&, CheckRegelArgs& e) {
    if (e.Runde() == 1)
      e.Setze(versteckt, true);
  });
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  // v wird angekreuzt, aber z und o bleiben, wie sie waren.
  EXPECT_EQ(a.Stand(), "a+ o- z- v+");
  const std::string text =
      "Kontrollkästchen: Die Vorfahren eines nicht sichtbaren Knotens sind nicht ermittelbar "
      "(Baumdaten.ElternVon fehlt); sie werden nicht neu berechnet.";
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{text});
  // Nur einmal, bis die Merkzettel vergessen werden.
  versteckt->Haken = false;
  a.N("a")->Haken = false;
  EXPECT_EQ(a.B->SchalteHaken(a.N("a"), false), TreeView::kGeschrieben);
  EXPECT_EQ(senke.Anzahl(), 1u);
  // Sichtbare Knoten finden ihren Elter über die Zeilen.
  EXPECT_EQ(a.B->ElternVon(zu), a.N("o"));
  EXPECT_EQ(a.B->ElternVon(a.N("o")), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
