// Die zweite Phase von LoadLayout: aus dem Leseplan wird die Anordnung neu gebaut. Von hier an
// wird nichts mehr abgelehnt; jede Unstimmigkeit wird eine Warnung.
//
// Erst fragt der Lader den Rückruf einmal je Id (Baum, dann ausgeblendete, dann schwebende, je in
// der Folge des Plans), bevor sich am Verwalter etwas ändert. Dann nimmt er die bestehende
// Anordnung auseinander, baut Baum, ausgeblendete Einträge und schwebende Fenster neu, ersetzt die
// gemerkten Plätze und wählt den aktiven Inhalt. Ein Inhalt bekommt höchstens einen Platz: wer ihn
// zuerst nimmt, behält ihn. Inhalte, die vorher im Bereich standen und der Plan nicht nennt, stehen
// danach nirgends; sie wieder zu zeigen ist Sache des Aufrufers.

#include <cstdint>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"

namespace velmor::ui {

namespace {

std::string Zitat(std::string_view s) {
  return "„" + std::string(s) + "“";
}

bool IstDokument(const DockContent& c) {
  return c.TypVon().IstEin(DockDocument::KlassenTyp());
}

bool IstPane(const DockContent& c) {
  return c.TypVon().IstEin(DockPane::KlassenTyp());
}

bool geradeLaden = false;
bool tafelnGerade = false;

// Eine Zweierpotenz, mindestens doppelt so gross wie n (höchstens halb voll) und mindestens 8.
std::size_t Faecherzahl(std::size_t n) {
  std::size_t f = 8;
  while (f < 2 * n)
    f *= 2;
  return f;
}

}  // namespace

struct DockManager::Lader {
  Lader(DockManager& m, const Inhaltsgeber& geber, std::vector<std::string>& warnungen, bool gerade,
        bool tafelnGerade)
      : M(m), Geber(geber), Warnungen(warnungen), GeradeNehmen(gerade), Flach(!gerade && !tafelnGerade) {}

  DockManager& M;
  const Inhaltsgeber& Geber;
  std::vector<std::string>& Warnungen;
  // Die Tafeln leben nur für ein Laden und halten je Id einen Knoten: sie nehmen ihren Speicher am
  // Stück und geben ihn am Ende auf einmal zurück.
  std::pmr::monotonic_buffer_resource Vorrat;
  // Je gesehener Id ihr Inhalt (keiner, wenn sie nicht aufgelöst wurde) und ob er schon seinen Platz
  // hat. Ein Inhalt steht in höchstens einem Eintrag (Vergeben); die Schlüssel zeigen in den
  // Leseplan, der den Lader überlebt.
  struct Aufloesung {
    Ref<DockContent> Inhalt;
    bool Platziert = false;
  };
  std::pmr::unordered_map<std::string_view, Aufloesung> Aufgeloest{&Vorrat};
  std::pmr::unordered_set<const DockContent*> Vergeben{&Vorrat};
  std::pmr::unordered_set<const DockTabGroup*> Eigene{&Vorrat};
  // Die Ids des Plans in der Folge, in der sie aufgelöst wurden, je mit ihrem Eintrag in Aufgeloest
  // (die Einträge bleiben stehen, wenn die Tafel wächst). Der Bau nimmt die Ids in derselben Folge;
  // Nimm sieht darum meist den nächsten Eintrag dieser Liste vor sich und schlägt nur nach, wenn
  // eine Id anderswo herkommt. Ohne Folge (GeradeNehmen) schlägt es jede Id nach.
  std::vector<std::pair<const std::string*, Aufloesung*>> Folge;
  std::size_t Naechste = 0;
  bool GeradeNehmen = false;
  // Flach statt der Knotentafeln: je gesehener Id ein Eintrag am Stück (in der Folge des ersten
  // Auftretens, Platz vorab für alle Ids, so dass Zeiger darauf bleiben) und eine offen adressierte
  // Tafel ihrer Nummern; die Inhalte, die schon einen Platz haben, ebenso in einer offenen Tafel.
  // Keine Zuteilung je Id, und am Ende wird kein Knoten einzeln abgebaut. Dieselben Antworten wie
  // Aufgeloest und Vergeben (SetzeAnordnungTafelnGerade nimmt wieder diese).
  bool Flach = false;
  struct Eintrag {
    std::string_view Id;
    std::size_t Hash;
    Aufloesung A;
  };
  std::vector<Eintrag> Eintraege;
  // 0 ist frei, sonst die Nummer des Eintrags plus eins.
  std::vector<std::uint32_t> Faecher;
  // Höchstens so viele Inhalte wie Ids: die Tafel ist höchstens halb voll.
  std::vector<const DockContent*> VergebenFlach;

  // Der Eintrag einer Id; neu angelegt, wenn es ihn noch nicht gab (dann zweites Feld wahr). Ohne
  // Anlegen ein leeres Paar, wenn es ihn nicht gibt.
  std::pair<Aufloesung*, bool> SucheFlach(std::string_view id, bool anlegen) {
    const std::size_t h = std::hash<std::string_view>{}(id);
    const std::size_t maske = Faecher.size() - 1;
    for (std::size_t i = h & maske;; i = (i + 1) & maske) {
      const std::uint32_t f = Faecher[i];
      if (f == 0) {
        if (!anlegen)
          return {nullptr, false};
        Eintraege.push_back({id, h, {}});
        Faecher[i] = static_cast<std::uint32_t>(Eintraege.size());
        return {&Eintraege.back().A, true};
      }
      Eintrag& e = Eintraege[f - 1];
      if (e.Hash == h && e.Id == id)
        return {&e.A, false};
    }
  }

  // Wie Vergeben.insert(c).second.
  bool VergibFlach(const DockContent* c) {
    const std::size_t maske = VergebenFlach.size() - 1;
    const auto w = reinterpret_cast<std::uintptr_t>(c);
    for (std::size_t i = ((w >> 4) * 0x9E3779B97F4A7C15ull >> 20) & maske;; i = (i + 1) & maske) {
      if (!VergebenFlach[i]) {
        VergebenFlach[i] = c;
        return true;
      }
      if (VergebenFlach[i] == c)
        return false;
    }
  }
  // Die Gruppen, die Baue anlegt, in der Folge des Baums: dieselbe Liste, die GruppenIn danach über
  // den Baum fände.
  std::vector<Ref<DockTabGroup>> Gebaut;

  void Warne(std::string text) { Warnungen.push_back(std::move(text)); }

  // Beendet das Füllen einer Gruppe auch, wenn es mit einem Fehler abbricht (dann ohne Abgleich).
  struct Fuellen {
    DockTabGroup& Gruppe;
    void Ende() {
      if (Gruppe.fuellend_)
        Gruppe.BeendeFuellen();
    }
    ~Fuellen() { Gruppe.fuellend_ = false; }
  };

  // Die Ids des Baums in der Folge des Plans, ohne sie zu sammeln: erst gezählt (samt den Gruppen,
  // damit die Tafeln und die Gruppenliste ihren Platz vorab bekommen), dann je Id aufgelöst. Beide
  // Gänge lassen dieselben Knoten aus.
  template <class Je>
  static void JedeId(const DockKnotenRef& k, std::size_t tiefe, Je&& je) {
    if (!k || tiefe > kAnordnungKnotentiefe)
      return;
    // Beide Arten sind final: der Vergleich der Typen ersetzt die Suche des dynamic_cast.
    const Knoten& knoten = *k;
    if (typeid(knoten) == typeid(TeilungsKnoten)) {
      for (const DockKnotenRef& kind : static_cast<const TeilungsKnoten&>(knoten).Kinder)
        JedeId(kind, tiefe + 1, je);
    } else if (typeid(knoten) == typeid(GruppenKnoten)) {
      je(static_cast<const GruppenKnoten&>(knoten));
    }
  }

  void Loese(const std::string& id) {
    Aufloesung* eintrag = nullptr;
    bool neu = false;
    if (Flach) {
      std::tie(eintrag, neu) = SucheFlach(id, true);
    } else {
      const auto [it, frisch] = Aufgeloest.try_emplace(std::string_view(id));
      eintrag = &it->second;
      neu = frisch;
    }
    Folge.emplace_back(&id, eintrag);
    if (!neu) {
      Warne(Zitat(id) + " steht doppelt in der Anordnung; nur der erste Platz gilt.");
      return;
    }
    const Ref<DockContent> c = Geber(id);
    if (!c) {
      Warne("Unbekannter Inhalt " + Zitat(id) + " übersprungen.");
      return;
    }
    const Ref<DockTabGroup> gruppe = c->Gruppe();
    const std::shared_ptr<IDockVerwalter> versteck = c->VersteckManager();
    if ((gruppe && !Eigene.contains(gruppe.get())) ||
        (versteck && versteck.get() != static_cast<IDockVerwalter*>(&M))) {
      Warne(Zitat(id) + " steht in einem anderen Andock-Bereich; übersprungen.");
      return;
    }
    if (!(Flach ? VergibFlach(c.get()) : Vergeben.insert(c.get()).second)) {
      Warne(Zitat(id) + " liefert einen Inhalt, der schon einen Platz hat; übersprungen.");
      return;
    }
    eintrag->Inhalt = c;
  }

  // Der Bau fasst jeden Inhalt an (Klasse, Gruppe, Id, Titel, Anzeigestand), lange nachdem der
  // Rückruf ihn lieferte: bei Tausenden liegt er dann nicht mehr im Cache. Deshalb holt Nimm, wenn es
  // der Folge nach nimmt, den Inhalt kVorausKopf Ids voraus (Kopf und eigene Felder) und kVorausText
  // Ids voraus (nun mit geladenen Feldern) die Zeichen von Id und Titel vorab. Ändert nichts.
  static constexpr std::size_t kVorausKopf = 8;
  static constexpr std::size_t kVorausText = 4;

  static void Vorab(const void* p, std::uintptr_t versatz = 0) noexcept {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + versatz));
  }

  // Der Inhalt einer Id, wenn er aufgelöst und noch nicht platziert ist; er gilt dann als platziert.
  Ref<DockContent> Nimm(const std::string& id) {
    Aufloesung* a = nullptr;
    if (!GeradeNehmen && Naechste < Folge.size() && Folge[Naechste].first == &id) {
      // Im Rumpf, nicht in einer eigenen Funktion: die liest nur, und der Übersetzer liesse ihren
      // Aufruf weg.
      if (VelmorObject::Vorabladen()) {
        if (Naechste + kVorausKopf < Folge.size())
          if (const DockContent* c = Folge[Naechste + kVorausKopf].second->Inhalt.get()) {
            Vorab(c);
            Vorab(&c->IdRef());
            Vorab(&c->IdRef(), 64);
          }
        if (Naechste + kVorausText < Folge.size())
          if (const DockContent* c = Folge[Naechste + kVorausText].second->Inhalt.get()) {
            Vorab(c->IdRef().data());
            Vorab(c->TitleRef().data());
          }
      }
      a = Folge[Naechste++].second;
    } else if (Flach) {
      a = SucheFlach(id, false).first;
      if (!a)
        return nullptr;
    } else {
      const auto it = Aufgeloest.find(std::string_view(id));
      if (it == Aufgeloest.end())
        return nullptr;
      a = &it->second;
    }
    if (!a->Inhalt || a->Platziert)
      return nullptr;
    a->Platziert = true;
    return a->Inhalt;
  }

  void Fuelle(DockTabGroup& g, const std::vector<std::string>& ids,
              const std::optional<std::string>& gewaehlt) {
    for (const std::string& id : ids) {
      const Ref<DockContent> c = Nimm(id);
      if (!c)
        continue;
      if (IstDokument(*c) && !g.IsDocumentGroup()) {
        Warne("Das Dokument " + Zitat(id) + " stand in einer Werkzeuggruppe; übersprungen.");
        continue;
      }
      g.Contents().InsertItem(g.Contents().Count(), c);
    }
    if (gewaehlt)
      for (const Ref<DockContent>& c : g.Contents())
        if (c->IdRef() == *gewaehlt) {
          g.SetSelectedContent(c);
          break;
        }
  }

  Ref<UIElement> Baue(const Knoten& k) {
    Ref<UIElement> e;
    if (typeid(k) == typeid(TeilungsKnoten)) {
      const auto* t = static_cast<const TeilungsKnoten*>(&k);
      auto teilung = Neu<DockSplitPanel>();
      teilung->SetValue(DockSplitPanel::OrientationProperty, t->Richtung, Vorrang::Lokal);
      for (const DockKnotenRef& kind : t->Kinder)
        if (kind)
          teilung->FuegeHinzu(Baue(*kind));
      e = teilung;
    } else {
      const auto& gk = static_cast<const GruppenKnoten&>(k);
      // Die neue Gruppe hängt noch nirgends: ihre Sichtbarkeit, ihre Reiter und ihre Wahl werden
      // erst nach dem Füllen einmal abgeglichen statt schon beim Bau und nach jedem Schritt (die
      // gerade Form gleicht jedes Mal ab).
      auto gruppe = GeradeNehmen ? Neu<DockTabGroup>() : Neu<DockTabGroup>(DockTabGroup::AbBauFuellend{});
      Fuellen fuellen{*gruppe};
      gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, gk.Dokument, Vorrang::Lokal);
      Fuelle(*gruppe, gk.Inhalte, gk.Gewaehlt);
      fuellen.Ende();
      Gebaut.push_back(gruppe);
      e = gruppe;
    }
    if (k.Laenge)
      DockSplitPanel::SetLength(e.get(), *k.Laenge);
    if (k.Min)
      DockSplitPanel::SetMinLength(e.get(), *k.Min);
    return e;
  }

  void NimmAuseinander() {
    // Ein Ziehen, das gerade läuft, endet zuerst (samt Zielen und Fang); dann fährt ein ausgefahrenes
    // Fenster ein, bevor die Streifen leer werden.
    M.Beende();
    M.FahreEin();
    for (const Versteck& v : M.verstecke_)
      for (const Ref<DockPane>& p : v.Inhalte)
        p->SetVersteckManager(nullptr);
    M.verstecke_.clear();
    for (const Ref<DockTabGroup>& g : M.Groups())
      g->Contents().ClearItems();
    const std::vector<Schwebefenster> fenster = M.fenster_;
    for (const Schwebefenster& f : fenster)
      if (f.Gruppe)
        M.SchliesseFenster(*f.Gruppe);
    M.fenster_.clear();
    M.SetzeAktiv(nullptr);
    M.SetzeAktivesDokument(nullptr);
    M.LoeseWurzel();
  }

  void BaueVerstecke(const std::vector<VersteckPlan>& plaene, const std::vector<Ref<DockTabGroup>>& gruppen) {
    const auto selbst = std::static_pointer_cast<DockManager>(M.shared_from_this());
    for (const VersteckPlan& p : plaene) {
      Versteck v;
      for (const std::string& id : p.Inhalte) {
        const Ref<DockContent> c = Nimm(id);
        if (!c)
          continue;
        if (IstPane(*c))
          v.Inhalte.push_back(std::static_pointer_cast<DockPane>(c));
        else
          Warne(Zitat(id) + " ist kein Werkzeugfenster und kann nicht ausgeblendet sein; übersprungen.");
      }
      if (v.Inhalte.empty())
        continue;
      if (p.Gruppe >= 0 && static_cast<std::size_t>(p.Gruppe) < gruppen.size() &&
          !gruppen[static_cast<std::size_t>(p.Gruppe)]->IsDocumentGroup()) {
        v.Platz = gruppen[static_cast<std::size_t>(p.Gruppe)];
      } else {
        Warne("Der Platz eines ausgeblendeten Fensters fehlt; es kehrt an den Rand zurück.");
        v.Platz = Neu<DockTabGroup>();
      }
      const bool quer = p.Seite == Dock::Left || p.Seite == Dock::Right;
      v.Groesse = p.Groesse > 0 ? p.Groesse : quer ? kSeitenbreite : kSeitenhoehe;
      for (const Ref<DockPane>& pane : v.Inhalte)
        pane->SetVersteckManager(selbst);
      v.Gewaehlt = v.Inhalte.front();
      if (p.Gewaehlt)
        for (const Ref<DockPane>& pane : v.Inhalte)
          if (pane->IdRef() == *p.Gewaehlt) {
            v.Gewaehlt = pane;
            break;
          }
      v.Seite = p.Seite;
      M.verstecke_.push_back(std::move(v));
    }
  }

  void BaueFenster(const std::vector<FensterPlan>& plaene) {
    const auto selbst = std::static_pointer_cast<DockManager>(M.shared_from_this());
    for (const FensterPlan& p : plaene) {
      auto gruppe = Neu<DockTabGroup>();
      gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, p.Dokument, Vorrang::Lokal);
      graphics::Rect b{(M.Lage().Width - kFensterbreite) / 2, (M.Lage().Height - kFensterhoehe) / 2,
                       kFensterbreite, kFensterhoehe};
      if (p.Lage)
        b = *p.Lage;
      auto fenster = Neu<DockFloatingWindow>(selbst, gruppe, b.X, b.Y, b.Width, b.Height);
      gruppe->SetSchwebendesFenster(fenster);
      M.fenster_.push_back({fenster, gruppe});
      Fuelle(*gruppe, p.Inhalte, p.Gewaehlt);
      if (gruppe->Contents().Count() > 0) {
        M.ZeigeFenster(fenster);
      } else {
        std::erase_if(M.fenster_, [&](const Schwebefenster& f) { return f.Gruppe == gruppe; });
        gruppe->SetSchwebendesFenster(nullptr);
      }
    }
  }

  void BauePlaetze(const std::vector<std::pair<std::string, std::int32_t>>& geschlossen,
                   const std::vector<Ref<DockTabGroup>>& gruppen) {
    // Die Ids im Bereich braucht nur, wer Plätze zu prüfen hat.
    std::unordered_set<std::string_view> offen;
    const std::vector<Ref<DockContent>> inhalte =
        geschlossen.empty() ? std::vector<Ref<DockContent>>{} : M.Contents();
    offen.reserve(inhalte.size());
    for (const Ref<DockContent>& c : inhalte)
      offen.insert(c->IdRef());
    std::vector<Platz> plaetze;
    for (const auto& [id, index] : geschlossen) {
      if (index >= 0 && static_cast<std::size_t>(index) < gruppen.size() &&
          !gruppen[static_cast<std::size_t>(index)]->IsDocumentGroup()) {
        if (!offen.contains(std::string_view(id)))
          plaetze.push_back({id, gruppen[static_cast<std::size_t>(index)]});
      } else {
        Warne("Der Platz von " + Zitat(id) + " fehlt.");
      }
    }
    // Ein späterer Platz derselben Id ersetzt den früheren.
    M.SetzeGeschlossenePlaetze(std::move(plaetze));
  }

  void WaehleAktiv(const std::optional<std::string>& aktiv) {
    Ref<DockContent> a;
    if (aktiv) {
      for (const Ref<DockContent>& c : M.Contents())
        if (c->IdRef() == *aktiv) {
          a = c;
          break;
        }
      if (!a)
        Warne("Der aktive Inhalt " + Zitat(*aktiv) + " fehlt.");
    }
    if (!a)
      if (const Ref<DockTabGroup> d = M.DocumentGroup())
        a = d->SelectedContent();
    if (a)
      M.SetzeAktiv(a);
  }

  void Wende(const Leseplan& plan) {
    for (const Ref<DockTabGroup>& g : M.Groups())
      Eigene.insert(g.get());
    std::size_t ids = 0, gruppenzahl = 0;
    JedeId(plan.Wurzel, 1, [&](const GruppenKnoten& g) {
      ids += g.Inhalte.size();
      ++gruppenzahl;
    });
    for (const VersteckPlan& v : plan.Verstecke)
      ids += v.Inhalte.size();
    for (const FensterPlan& f : plan.Fenster)
      ids += f.Inhalte.size();
    if (Flach) {
      Eintraege.reserve(ids);
      Faecher.assign(Faecherzahl(ids), 0);
      VergebenFlach.assign(Faecherzahl(ids), nullptr);
    } else {
      Aufgeloest.reserve(ids);
      Vergeben.reserve(ids);
    }
    Folge.reserve(ids);
    Gebaut.reserve(gruppenzahl);
    if (GeradeNehmen) {
      // Die gerade Form: erst alle Ids sammeln, dann auflösen.
      std::vector<const std::string*> alle;
      JedeId(plan.Wurzel, 1, [&](const GruppenKnoten& g) {
        for (const std::string& id : g.Inhalte)
          alle.push_back(&id);
      });
      for (const VersteckPlan& v : plan.Verstecke)
        for (const std::string& id : v.Inhalte)
          alle.push_back(&id);
      for (const FensterPlan& f : plan.Fenster)
        for (const std::string& id : f.Inhalte)
          alle.push_back(&id);
      for (const std::string* id : alle)
        Loese(*id);
    } else {
      JedeId(plan.Wurzel, 1, [&](const GruppenKnoten& g) {
        for (const std::string& id : g.Inhalte)
          Loese(id);
      });
      for (const VersteckPlan& v : plan.Verstecke)
        for (const std::string& id : v.Inhalte)
          Loese(id);
      for (const FensterPlan& f : plan.Fenster)
        for (const std::string& id : f.Inhalte)
          Loese(id);
    }

    NimmAuseinander();
    if (plan.Wurzel)
      M.SetRoot(Baue(*plan.Wurzel));
    const std::vector<Ref<DockTabGroup>> gruppen = GeradeNehmen ? GruppenIn(M.Root()) : std::move(Gebaut);
    BaueVerstecke(plan.Verstecke, gruppen);
    BaueFenster(plan.Fenster);
    M.BaueLeisten();
    BauePlaetze(plan.Geschlossen, gruppen);
    WaehleAktiv(plan.Aktiv);
  }
};

void AnordnungGeradeLaden(bool ja) noexcept {
  geradeLaden = ja;
}

void SetzeAnordnungTafelnGerade(bool ja) noexcept {
  tafelnGerade = ja;
}

bool AnordnungTafelnGerade() noexcept {
  return tafelnGerade;
}

bool AnordnungGeradeLaden() noexcept {
  return geradeLaden;
}

DockLayoutResult DockManager::LoadLayout(std::string_view json, const Inhaltsgeber& inhalt) {
  if (!inhalt)
    throw base::ArgumentNullFehler("inhalt");
  PruefeZugriff();
  Leseplan plan;
  try {
    plan = LiesPlan(json);
  } catch (const AnordnungsFehler& f) {
    return {false, {std::string(f.Meldung())}};
  }
  std::vector<std::string> warnungen = std::move(plan.Warnungen);
  Lader lader(*this, inhalt, warnungen, geradeLaden, tafelnGerade);
  lader.Wende(plan);
  return {true, std::move(warnungen)};
}

}  // namespace velmor::ui
