#include "ui/controls/datagrid/TreeDataGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGridExpanderColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EventManager.h"
#include "ui/core/KeyGesture.h"

namespace velmor::ui {

// ---- Baumfolge -----------------------------------------------------------------------------------

ObjektRef TreeDataGrid::Baumfolge::Item(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return knoten_[static_cast<std::size_t>(index)];
}

std::int32_t TreeDataGrid::Baumfolge::IndexOf(const ObjektRef& element) const {
  if (!element)
    return -1;
  const auto it = std::find(knoten_.begin(), knoten_.end(), element);
  return it == knoten_.end() ? -1 : static_cast<std::int32_t>(it - knoten_.begin());
}

std::int32_t TreeDataGrid::Baumfolge::Add(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurUeberDenBaum);
}
void TreeDataGrid::Baumfolge::Insert(std::int32_t, const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurUeberDenBaum);
}
void TreeDataGrid::Baumfolge::Remove(const ObjektRef&) {
  throw base::NichtUnterstuetztFehler(kNurUeberDenBaum);
}
void TreeDataGrid::Baumfolge::RemoveAt(std::int32_t) {
  throw base::NichtUnterstuetztFehler(kNurUeberDenBaum);
}
void TreeDataGrid::Baumfolge::Clear() {
  throw base::NichtUnterstuetztFehler(kNurUeberDenBaum);
}

void TreeDataGrid::Baumfolge::Setze(std::vector<ObjektRef> knoten) {
  knoten_ = std::move(knoten);
  MeldeAlles();
}

void TreeDataGrid::Baumfolge::MeldeAlles() {
  if (geaendert_.HatAbonnenten())
    geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::GeteilterReset());
}

void TreeDataGrid::Baumfolge::FuegeEin(std::int32_t index, std::vector<ObjektRef> knoten) {
  if (knoten.empty())
    return;
  index = std::clamp(index, 0, Count());
  // Ohne Zuhörer braucht niemand die Liste der neuen Knoten: sie werden verschoben statt gezählt.
  if (!geaendert_.HatAbonnenten()) {
    knoten_.insert(knoten_.begin() + index, std::make_move_iterator(knoten.begin()),
                   std::make_move_iterator(knoten.end()));
    return;
  }
  knoten_.insert(knoten_.begin() + index, knoten.begin(), knoten.end());
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Hinzu(std::move(knoten), index));
}

void TreeDataGrid::Baumfolge::Entferne(std::int32_t index, std::int32_t anzahl) {
  if (anzahl < 1 || index < 0 || index >= Count())
    return;
  anzahl = std::min(anzahl, Count() - index);
  const auto von = knoten_.begin() + index;
  Objektliste weg(std::make_move_iterator(von), std::make_move_iterator(von + anzahl));
  knoten_.erase(von, von + anzahl);
  if (geaendert_.HatAbonnenten())
    geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Weg(std::move(weg), index));
}

void TreeDataGrid::Baumfolge::Ersetze(std::int32_t index) {
  if (index < 0 || index >= Count() || !geaendert_.HatAbonnenten())
    return;
  const ObjektRef& k = knoten_[static_cast<std::size_t>(index)];
  geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Ersetzt({k}, {k}, index));
}

void TreeDataGrid::Abo::Dispose() {
  if (auto f = std::exchange(abmelden_, nullptr))
    f();
}

// ---- Typ und Eigenschaften -----------------------------------------------------------------------

const Typ& TreeDataGrid::KlassenTyp() {
  static const Typ typ("TreeDataGrid", &DataGrid::KlassenTyp(), &TreeDataGrid::Einrichten);
  return typ;
}

void TreeDataGrid::Einrichten() {
  RootsProperty = VelmorProperty<>::Register<TreeDataGrid, ListeRef>(
      "Roots", PropertyMetadata<ListeRef>{.Changed = [](VelmorObject& o, const ListeRef&, const ListeRef&) {
        static_cast<TreeDataGrid&>(o).Neu();
      }});
  BaumProperty = VelmorProperty<>::Register<TreeDataGrid, BaumdatenRef>(
      "Baum", PropertyMetadata<BaumdatenRef>{
                  .Changed = [](VelmorObject& o, const BaumdatenRef&, const BaumdatenRef&) {
                    static_cast<TreeDataGrid&>(o).Neu();
                  }});
  IndentProperty = VelmorProperty<>::Register<TreeDataGrid, double>(
      "Indent", PropertyMetadata<double>{
                    .DefaultValue = 16.0,
                    .Changed = [](VelmorObject& o, const double&,
                                  const double&) { static_cast<TreeDataGrid&>(o).folge_->MeldeAlles(); },
                    .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
  EventManager::RegisterClassHandler(&KlassenTyp(), PreviewKeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<TreeDataGrid&>(s).VorTaste(e);
                                     }));
}

TreeDataGrid::TreeDataGrid() : dispatcher_(Dispatcher::Aktuell()) {}

TreeDataGrid::~TreeDataGrid() {
  LoeseAlle();
}

void TreeDataGrid::NachDemBau() {
  DataGrid::NachDemBau();
  SetValue(ItemsSourceProperty, ListeRef(folge_), Vorrang::Lokal);
}

const ObjektRef& TreeDataGrid::WurzelSchluessel() {
  static const ObjektRef schluessel = std::make_shared<VelmorObject>();
  return schluessel;
}

// ---- Bewachte Aufrufe ----------------------------------------------------------------------------

void TreeDataGrid::Melde(const ObjektRef& schluessel, std::exception_ptr fehler) {
  if (!gemeldet_.insert(schluessel ? schluessel : WurzelSchluessel()).second)
    return;
  try {
    (void)Anwendung::Melde(std::move(fehler));
  } catch (...) {
    // Was die Meldung selbst wirft, verliert sich hier: der Baum bleibt bedienbar.
  }
}

template <class R, class F>
R TreeDataGrid::Bewacht(const ObjektRef& schluessel, R neutral, F&& f, bool* fehler) {
  try {
    return f();
  } catch (...) {
    if (fehler)
      *fehler = true;
    Melde(schluessel, std::current_exception());
    return neutral;
  }
}

// ---- Rückrufe der Daten --------------------------------------------------------------------------

std::shared_ptr<TreeDataGrid::Rueckruf> TreeDataGrid::NeuerRueckruf(const ObjektRef& knoten, Meldeart art) {
  auto r = std::make_shared<Rueckruf>();
  r->gitter = std::static_pointer_cast<TreeDataGrid>(shared_from_this());
  r->knoten = knoten;
  r->art = art;
  r->thread = Besitzerthread();
  r->dispatcher = dispatcher_;
  return r;
}

void TreeDataGrid::Rueckruf::Rufe(const std::shared_ptr<Rueckruf>& r,
                                  const NotifyCollectionChangedEventArgs* a) {
  if (!r->aktiv.load(std::memory_order_acquire))
    return;
  if (VelmorObject::AktuellerThread() == r->thread) {
    Behandle(r, a);
    return;
  }
  // Ein fremder Thread fasst das Gitter nicht an: die Änderung wird auf seinem Thread behandelt.
  ReiheEin(r);
}

void TreeDataGrid::Rueckruf::ReiheEin(const std::shared_ptr<Rueckruf>& r) {
  // Eine wartende Behandlung liest die Daten erst, wenn sie läuft: sie sieht auch diese Änderung.
  if (r->gestellt.exchange(true, std::memory_order_acq_rel))
    return;
  try {
    if (const std::shared_ptr<Dispatcher> d = r->dispatcher.lock())
      d->Post(DispatcherPrioritaet::Normal, [r] {
        r->gestellt.store(false, std::memory_order_release);
        Behandle(r, nullptr);
      });
  } catch (...) {
    r->gestellt.store(false, std::memory_order_release);
    Zeilenquelle::MeldeSicher(std::current_exception());
  }
}

void TreeDataGrid::Rueckruf::Behandle(const std::shared_ptr<Rueckruf>& r,
                                      const NotifyCollectionChangedEventArgs* a) {
  if (!r->aktiv.load(std::memory_order_acquire))
    return;
  const Ref<TreeDataGrid> g = r->gitter.lock();
  if (!g)
    return;
  // Melden die Daten mitten in einem Schnitt (etwa eine Liste, die sich beim ersten Lesen füllt),
  // wird die Änderung danach behandelt, nicht in den halben Schnitt hinein.
  if (g->schneidet_ > 0) {
    ReiheEin(r);
    return;
  }
  // Wartet schon eine Behandlung, passen die Zeilen nicht mehr sicher zu dieser einen Änderung:
  // dann wird neu gelesen.
  if (r->gestellt.load(std::memory_order_acquire))
    a = nullptr;
  switch (r->art) {
    case Meldeart::Kinder:
      g->KinderGeaendert(r->knoten, a);
      break;
    case Meldeart::Zustand:
      g->ZustandGeaendert(r->knoten);
      break;
    case Meldeart::Wurzeln:
      g->WurzelnGeaendert(a);
      break;
  }
}

// ---- Aufbau --------------------------------------------------------------------------------------

void TreeDataGrid::LoeseAlle() {
  // Erst aus den Tafeln, dann abbauen: ein Abbau, der zurückruft, findet nichts mehr.
  auto kinder = std::move(kinderAbos_);
  auto zustand = std::move(zustandAbos_);
  kinderAbos_.clear();
  zustandAbos_.clear();
  for (auto* tafel : {&kinder, &zustand})
    for (auto& eintrag : *tafel)
      if (Baumdaten<>::Abo& abo = eintrag.second)
        Bewacht<int>(eintrag.first, 0, [&abo] {
          abo->Dispose();
          return 0;
        });
  lage_.clear();
  gezeigt_.clear();
  mehrfach_ = false;
}

void TreeDataGrid::Neu() {
  const Schnitt schnitt(schneidet_);
  LoeseAlle();
  const ListeRef wurzeln = Roots();
  if (auto* melder = dynamic_cast<INotifyCollectionChanged*>(wurzeln.get())) {
    const ObjektRef& schluessel = WurzelSchluessel();
    Bewacht<int>(schluessel, 0, [&] {
      auto r = NeuerRueckruf(schluessel, Meldeart::Wurzeln);
      auto abo = std::make_shared<base::Abonnement>(melder->CollectionChanged().Abonniere(
          [r](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& a) {
            Rueckruf::Rufe(r, &a);
          }));
      // Das Abo hält die Liste, solange es besteht.
      kinderAbos_[schluessel] = std::make_unique<Abo>([r, abo, halt = wurzeln]() mutable {
        r->aktiv.store(false, std::memory_order_release);
        abo->Beende();
        halt.reset();
      });
      return 0;
    });
  }
  std::vector<ObjektRef> zeilen;
  Pfad pfad;
  SammleAlle(Wurzeln(), 0, nullptr, zeilen, pfad);
  folge_->Setze(std::move(zeilen));
}

std::vector<ObjektRef> TreeDataGrid::Wurzeln() {
  std::vector<ObjektRef> aus;
  if (const ListeRef liste = Roots()) {
    Bewacht<int>(WurzelSchluessel(), 0, [&] {
      const std::int32_t n = liste->Count();
      for (std::int32_t i = 0; i < n; ++i)
        if (ObjektRef k = liste->Item(i))
          aus.push_back(std::move(k));
      return 0;
    });
  }
  Sortiere(aus);
  return aus;
}

std::vector<ObjektRef> TreeDataGrid::Kinder(const ObjektRef& knoten) {
  std::vector<ObjektRef> aus;
  const BaumdatenRef baum = Baum();
  if (!baum || !knoten)
    return aus;
  bool fehler = false;
  Bewacht<int>(
      knoten, 0,
      [&] {
        const std::int32_t n = baum->AnzahlKinder(knoten);
        aus.reserve(static_cast<std::size_t>(std::max(n, 0)));
        for (std::int32_t i = 0; i < n; ++i)
          if (ObjektRef k = baum->Kind(knoten, i))
            aus.push_back(std::move(k));
        return 0;
      },
      &fehler);
  if (fehler)
    aus.clear();
  Sortiere(aus);
  return aus;
}

void TreeDataGrid::SammleAlle(const std::vector<ObjektRef>& knoten, std::int32_t tiefe,
                              const VelmorObject* eltern, std::vector<ObjektRef>& ziel, Pfad& pfad) {
  // Erst tragen alle Geschwister ihre Stelle in Lage ein, in einer engen Schleife: zwischen den
  // Fehlgriffen in die grosse Tafel steht dann kein atomarer Schritt (kein Zählen der Knoten), so
  // warten sie nicht einzeln aufeinander. Wer schon drinsteht, ist ein zweites Mal sichtbar und
  // trägt sich in Sammle ein wie ohne diesen Vorlauf.
  std::vector<std::uint8_t> eingetragen(knoten.size());
  for (std::size_t i = 0; i < knoten.size(); ++i)
    if (knoten[i] && !Auf(pfad, knoten[i]))
      eingetragen[i] = lage_.try_emplace(knoten[i].get(), Stelle{eltern, tiefe, 0}).second;
  for (std::size_t i = 0; i < knoten.size(); ++i)
    if (knoten[i])
      Sammle(knoten[i], tiefe, eltern, ziel, pfad, eingetragen[i] != 0);
}

void TreeDataGrid::Sammle(const ObjektRef& knoten, std::int32_t tiefe, const VelmorObject* eltern,
                          std::vector<ObjektRef>& ziel, Pfad& pfad, bool eingetragen) {
  // Ein Knoten auf dem eigenen Pfad steht schon darüber: ein Kreis der Daten zeigt ihn einmal je Pfad.
  if (Auf(pfad, knoten))
    return;
  pfad.push_back(knoten.get());
  ziel.push_back(knoten);
  const bool neu = eingetragen || lage_.insert_or_assign(knoten.get(), Stelle{eltern, tiefe, 0}).second;
  // Ein zweites Mal sichtbar (geteilte Knoten): Lage kennt nur eine Stelle je Knoten.
  if (!neu)
    mehrfach_ = true;
  Abonniere(knoten, neu);
  if (tiefe < kMaxTiefe && IstOffen(knoten) && HatKinder(knoten)) {
    gezeigt_.insert(knoten.get());
    const std::size_t anfang = ziel.size();
    SammleAlle(Kinder(knoten), tiefe + 1, knoten.get(), ziel, pfad);
    // Die Kinder haben die Tafel wachsen lassen: der Eintrag wird neu gesucht.
    if (const auto it = lage_.find(knoten); it != lage_.end())
      it->second.Umfang = static_cast<std::int32_t>(ziel.size() - anfang);
  }
  pfad.pop_back();
}

void TreeDataGrid::Knotenabo::Dispose() {
  if (rueckruf)
    rueckruf->aktiv.store(false, std::memory_order_release);
  abo.Beende();
  liste.reset();
  if (auto d = std::move(daten))
    d->Dispose();
}

void TreeDataGrid::Abonniere(const ObjektRef& knoten, bool neu) {
  const BaumdatenRef baum = Baum();
  if (!baum)
    return;
  // Abos gibt es nur für Knoten in Lage (Loese nimmt beides zusammen heraus): ein neuer Knoten hat
  // keins, ohne dass die Tafeln gefragt werden.
  if (neu || !kinderAbos_.count(knoten)) {
    Bewacht<int>(knoten, 0, [&] {
      auto melder = std::dynamic_pointer_cast<INotifyCollectionChanged>(baum->KinderListe(knoten));
      if (!melder)
        return 0;
      auto halter = std::make_unique<Knotenabo>();
      halter->rueckruf = NeuerRueckruf(knoten, Meldeart::Kinder);
      halter->abo = melder->CollectionChanged().Abonniere(
          [r = halter->rueckruf](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& a) {
            Rueckruf::Rufe(r, &a);
          });
      halter->liste = std::move(melder);
      // Nie ersetzt: ein Knoten, der zweimal sichtbar wird, behält sein erstes Abo.
      kinderAbos_.try_emplace(knoten, std::move(halter));
      return 0;
    });
  }
  if (!neu && zustandAbos_.count(knoten))
    return;
  Bewacht<int>(knoten, 0, [&] {
    // Die meisten Knoten melden ihren Zustand nicht: der Rückruf, den ihr Abo nicht nahm, dient dem
    // nächsten Knoten, statt je Knoten angelegt und verworfen zu werden.
    std::shared_ptr<Rueckruf> r = std::move(vorrat_);
    if (r && r.use_count() == 1)
      r->knoten = knoten;
    else
      r = NeuerRueckruf(knoten, Meldeart::Zustand);
    Baumdaten<>::Abo daten = baum->AbonniereAufgeklappt(knoten, [r] { Rueckruf::Rufe(r); });
    if (!daten) {
      if (r.use_count() == 1)
        vorrat_ = std::move(r);
      return 0;
    }
    auto halter = std::make_unique<Knotenabo>();
    halter->rueckruf = std::move(r);
    halter->daten = std::move(daten);
    zustandAbos_.emplace(knoten, std::move(halter));
    return 0;
  });
}

void TreeDataGrid::Loese(const ObjektRef& knoten) {
  lage_.erase(knoten);
  gezeigt_.erase(knoten);
  for (auto* tafel : {&kinderAbos_, &zustandAbos_}) {
    const auto it = tafel->find(knoten);
    if (it == tafel->end())
      continue;
    Baumdaten<>::Abo abo = std::move(it->second);
    tafel->erase(it);
    if (abo)
      Bewacht<int>(knoten, 0, [&abo] {
        abo->Dispose();
        return 0;
      });
  }
}

TreeDataGrid::Pfad TreeDataGrid::Vorfahren(const VelmorObject* knoten) const {
  Pfad aus;
  const VelmorObject* k = knoten;
  while (k && std::find(aus.begin(), aus.end(), k) == aus.end()) {
    aus.push_back(k);
    const auto it = lage_.find(k);
    if (it == lage_.end())
      break;
    k = it->second.Eltern;
  }
  return aus;
}

std::int32_t TreeDataGrid::Springe(const VelmorObject* knoten) const {
  // Die Vorfahren von unten nach oben, dann von den Wurzeln her je Ebene über die Blöcke der
  // Geschwister davor: so viele Schritte, wie Geschwister vor dem Weg stehen.
  const VelmorObject* weg[kMaxTiefe + 1];
  std::int32_t stufen = 0;
  for (const VelmorObject* k = knoten; k;) {
    if (stufen > kMaxTiefe)
      return -1;
    weg[stufen++] = k;
    const auto it = lage_.find(k);
    if (it == lage_.end())
      return -1;
    k = it->second.Eltern;
  }
  const std::vector<ObjektRef>& zeilen = folge_->Knoten();
  std::size_t q = 0;
  for (std::int32_t stufe = stufen - 1; stufe >= 0; --stufe) {
    while (true) {
      if (q >= zeilen.size())
        return -1;
      if (zeilen[q].get() == weg[stufe])
        break;
      const auto it = lage_.find(zeilen[q].get());
      if (it == lage_.end())
        return -1;
      q += 1 + static_cast<std::size_t>(it->second.Umfang);
    }
    if (stufe > 0)
      ++q;
  }
  return static_cast<std::int32_t>(q);
}

std::int32_t TreeDataGrid::ZeileVon(const ObjektRef& knoten) const {
  return ZeileVonRoh(knoten.get());
}

std::int32_t TreeDataGrid::ZeileVonRoh(const VelmorObject* knoten) const {
  if (!knoten || !lage_.count(knoten))
    return -1;
  if (!mehrfach_) {
    const std::int32_t i = Springe(knoten);
    if (i >= 0)
      return i;
  }
  const std::vector<ObjektRef>& zeilen = folge_->Knoten();
  const auto it =
      std::find_if(zeilen.begin(), zeilen.end(), [knoten](const ObjektRef& k) { return k.get() == knoten; });
  return it == zeilen.end() ? -1 : static_cast<std::int32_t>(it - zeilen.begin());
}

void TreeDataGrid::Wachse(const VelmorObject* knoten, std::int32_t delta) {
  if (delta == 0)
    return;
  const VelmorObject* k = knoten;
  for (std::int32_t stufe = 0; k && stufe <= kMaxTiefe; ++stufe) {
    const auto it = lage_.find(k);
    if (it == lage_.end())
      return;
    it->second.Umfang += delta;
    k = it->second.Eltern;
  }
}

void TreeDataGrid::ZeigeOffen(const ObjektRef& knoten) {
  const auto it = lage_.find(knoten);
  if (it == lage_.end() || gezeigt_.count(knoten))
    return;
  if (mehrfach_) {
    Neu();
    return;
  }
  const Schnitt schnitt(schneidet_);
  const std::int32_t tiefe = it->second.Tiefe;
  const std::int32_t i = ZeileVon(knoten);
  if (i < 0)
    return;
  if (tiefe < kMaxTiefe && IstOffen(knoten) && HatKinder(knoten)) {
    gezeigt_.insert(knoten.get());
    Pfad pfad = Vorfahren(knoten.get());
    std::vector<ObjektRef> neu;
    SammleAlle(Kinder(knoten), tiefe + 1, knoten.get(), neu, pfad);
    Wachse(knoten.get(), static_cast<std::int32_t>(neu.size()));
    folge_->FuegeEin(i + 1, std::move(neu));
  }
  folge_->Ersetze(i);
  // Ein Kind war schon anderswo sichtbar: die Zeilen entstehen von Grund auf.
  if (mehrfach_)
    Neu();
}

void TreeDataGrid::ZeigeZu(const ObjektRef& knoten) {
  const auto it = lage_.find(knoten);
  if (it == lage_.end() || !gezeigt_.count(knoten))
    return;
  if (mehrfach_) {
    gezeigt_.erase(knoten);
    Neu();
    return;
  }
  const std::int32_t i = ZeileVon(knoten);
  if (i < 0 || !gezeigt_.erase(knoten))
    return;
  const Schnitt schnitt(schneidet_);
  const std::vector<ObjektRef>& zeilen = folge_->Knoten();
  const std::size_t von = static_cast<std::size_t>(i) + 1;
  const std::size_t bis =
      std::min(zeilen.size(), von + static_cast<std::size_t>(std::max(it->second.Umfang, 0)));
  Wachse(knoten.get(), -static_cast<std::int32_t>(bis - von));
  for (std::size_t k = von; k < bis; ++k)
    Loese(zeilen[k]);
  folge_->Entferne(i + 1, static_cast<std::int32_t>(bis - von));
  folge_->Ersetze(i);
}

// ---- Zustand -------------------------------------------------------------------------------------

std::int32_t TreeDataGrid::GetLevel(const ObjektRef& knoten) const {
  if (!knoten)
    return -1;
  const auto it = lage_.find(knoten);
  return it == lage_.end() ? -1 : it->second.Tiefe;
}

bool TreeDataGrid::HatKinder(const ObjektRef& knoten) {
  const BaumdatenRef baum = Baum();
  if (!baum || !knoten)
    return false;
  return Bewacht<bool>(knoten, false, [&] { return baum->AnzahlKinder(knoten) > 0; });
}

bool TreeDataGrid::IstOffen(const ObjektRef& knoten) {
  if (!knoten)
    return false;
  // Ein eigener Eintrag besteht nur, weil die Daten das Schreiben ablehnten: er gilt vor ihrer
  // Antwort, sonst klappte ein lesbarer Schritt ohne Schreiben den Knoten nie auf.
  if (!eigeneOffen_.empty())
    if (const auto it = eigeneOffen_.find(knoten); it != eigeneOffen_.end())
      return it->second;
  const BaumdatenRef baum = Baum();
  if (!baum)
    return false;
  bool wert = false;
  return Bewacht<bool>(knoten, false, [&] { return baum->LiesAufgeklappt(knoten, wert); }) && wert;
}

void TreeDataGrid::SetzeOffen(const ObjektRef& knoten, bool wert) {
  if (!knoten)
    return;
  bool liest = false;
  if (const BaumdatenRef baum = Baum()) {
    bool fehler = false;
    const VelmorObject* vorher = std::exchange(schreibt_, knoten.get());
    const bool genommen = Bewacht<bool>(
        knoten, false, [&] { return baum->SchreibeAufgeklappt(knoten, wert); }, &fehler);
    schreibt_ = vorher;
    if (fehler)
      return;
    if (genommen) {
      eigeneOffen_.erase(knoten);
      return;
    }
    bool gelesen = false;
    liest = Bewacht<bool>(knoten, false, [&] { return baum->LiesAufgeklappt(knoten, gelesen); });
  }
  // „Zu“ ist nur zu merken, wenn die Daten sonst „auf“ sagen könnten.
  if (wert || liest)
    eigeneOffen_[knoten] = wert;
  else
    eigeneOffen_.erase(knoten);
}

void TreeDataGrid::ZeigeKnoten(DataGridExpanderCell& zelle, const ObjektRef& knoten, bool pfeil) {
  const std::int32_t tiefe = GetLevel(knoten);
  zelle.Zeige(knoten, std::max(tiefe, 0), HatKinder(knoten), knoten && gezeigt_.count(knoten) > 0, pfeil,
              Indent());
}

void TreeDataGrid::Expand(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  PruefeZugriff();
  SetzeOffen(knoten, true);
  ZeigeOffen(knoten);
}

void TreeDataGrid::Collapse(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  PruefeZugriff();
  SetzeOffen(knoten, false);
  ZeigeZu(knoten);
}

void TreeDataGrid::Toggle(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  if (IstOffen(knoten))
    Collapse(knoten);
  else
    Expand(knoten);
}

void TreeDataGrid::ExpandSubtree(const ObjektRef& knoten) {
  if (!knoten)
    throw base::ArgumentNullFehler("knoten");
  PruefeZugriff();
  ZeigeZu(knoten);
  // Die Vorfahren stehen schon auf dem Pfad: ein Kreis der Daten führt nicht aus dem Teilbaum hinaus
  // zu ihnen und ihren anderen Kindern.
  Pfad pfad = Vorfahren(knoten.get());
  if (!pfad.empty())
    pfad.erase(pfad.begin());
  const std::int32_t tiefe = GetLevel(knoten);
  SetzeAlle(knoten, true, std::max(tiefe, 0), pfad);
  if (mehrfach_)
    Neu();
  else
    ZeigeOffen(knoten);
}

void TreeDataGrid::SetzeAlle(const ObjektRef& knoten, bool wert, std::int32_t tiefe, Pfad& pfad) {
  if (tiefe >= kMaxTiefe || Auf(pfad, knoten) || !HatKinder(knoten))
    return;
  pfad.push_back(knoten.get());
  SetzeOffen(knoten, wert);
  for (const ObjektRef& kind : Kinder(knoten))
    SetzeAlle(kind, wert, tiefe + 1, pfad);
  pfad.pop_back();
}

// ---- Änderungen der Daten ------------------------------------------------------------------------

void TreeDataGrid::KinderGeaendert(const ObjektRef& knoten, const NotifyCollectionChangedEventArgs* a) {
  if (!lage_.count(knoten))
    return;
  if (mehrfach_) {
    Neu();
    return;
  }
  if (a && gezeigt_.count(knoten) && Schneide(knoten, *a))
    return;
  ZeigeZu(knoten);
  ZeigeOffen(knoten);
}

void TreeDataGrid::ZustandGeaendert(const ObjektRef& knoten) {
  if (knoten.get() == schreibt_ || !lage_.count(knoten))
    return;
  if (IstOffen(knoten))
    ZeigeOffen(knoten);
  else
    ZeigeZu(knoten);
}

void TreeDataGrid::WurzelnGeaendert(const NotifyCollectionChangedEventArgs* a) {
  if (a && !mehrfach_ && Schneide(nullptr, *a))
    return;
  Neu();
}

bool TreeDataGrid::SortiertSelbst() const {
  return std::any_of(sortierspalten_.begin(), sortierspalten_.end(),
                     [this](const Ref<DataGridColumn>& s) { return s && s->DataGrid() == this; });
}

bool TreeDataGrid::Schneide(const ObjektRef& knoten, const NotifyCollectionChangedEventArgs& a) {
  using Art = NotifyCollectionChangedAction;
  // Sortierte Ebenen stehen nicht in der Folge der Daten: die Stelle eines neuen Kinds gibt erst
  // das Sortieren.
  if (mehrfach_ || SortiertSelbst())
    return false;
  if (a.Action != Art::Add && a.Action != Art::Remove && a.Action != Art::Replace)
    return false;
  static const Objektliste kLeer;
  const Objektliste& neu = a.Action != Art::Remove && a.NewItems ? *a.NewItems : kLeer;
  const Objektliste& alt = a.Action != Art::Add && a.OldItems ? *a.OldItems : kLeer;
  const std::int32_t ab = a.Action == Art::Remove ? a.OldStartingIndex : a.NewStartingIndex;
  if (ab < 0 || (a.Action == Art::Replace && a.OldStartingIndex != ab))
    return false;

  // Der Elter: ein gezeigter Knoten oder die Ebene der Wurzeln vor der ersten Zeile.
  std::int32_t elterZeile = -1, tiefe = 0, umfang = folge_->Count();
  const BaumdatenRef baum = Baum();
  const ListeRef wurzeln = knoten ? nullptr : Roots();
  if (knoten) {
    const auto it = lage_.find(knoten);
    if (it == lage_.end() || !gezeigt_.count(knoten) || !baum)
      return false;
    tiefe = it->second.Tiefe + 1;
    umfang = it->second.Umfang;
    elterZeile = ZeileVon(knoten);
    if (elterZeile < 0)
      return false;
  } else if (!wurzeln) {
    return false;
  }
  const ObjektRef& schluessel = knoten ? knoten : WurzelSchluessel();

  // Die Daten nach der Änderung: die neuen Elemente müssen an ihrer Stelle stehen.
  bool fehler = false;
  const std::int32_t anzahl = Bewacht<std::int32_t>(
      schluessel, -1, [&] { return knoten ? baum->AnzahlKinder(knoten) : wurzeln->Count(); }, &fehler);
  const auto element = [&](std::int32_t j) {
    return Bewacht<ObjektRef>(
        schluessel, nullptr, [&] { return knoten ? baum->Kind(knoten, j) : wurzeln->Item(j); }, &fehler);
  };
  const std::int64_t hinter = std::int64_t(ab) + std::int64_t(neu.size());
  if (fehler || anzahl < 0 || hinter > anzahl)
    return false;
  for (std::size_t j = 0; j < neu.size(); ++j)
    if (element(ab + static_cast<std::int32_t>(j)) != neu[j] || fehler)
      return false;

  // Die Zeilen eines Kinds: es selbst und seine gezeigten Nachkommen, wenn es unter diesem Elter
  // sichtbar ist (ein Vorfahr in der Liste ist es nicht, ein leeres Element auch nicht).
  const auto block = [&](const ObjektRef& kind) -> std::int32_t {
    if (!kind)
      return 0;
    const auto it = lage_.find(kind);
    return it != lage_.end() && it->second.Eltern == knoten.get() ? 1 + it->second.Umfang : 0;
  };
  std::int64_t weg = 0;
  for (const ObjektRef& kind : alt)
    weg += block(kind);
  // Wo der Block beginnt: hinter den Blöcken der Geschwister davor oder vor denen danach, je
  // nachdem, welche weniger sind (ein Anhängen am Ende liest keins).
  std::int64_t davor = 0;
  if (ab <= anzahl - hinter) {
    for (std::int32_t j = 0; j < ab && !fehler; ++j)
      davor += block(element(j));
  } else {
    std::int64_t danach = 0;
    for (std::int32_t j = static_cast<std::int32_t>(hinter); j < anzahl && !fehler; ++j)
      danach += block(element(j));
    davor = std::int64_t(umfang) - weg - danach;
  }
  if (fehler || davor < 0 || davor + weg > umfang)
    return false;
  const std::int32_t start = elterZeile + 1 + static_cast<std::int32_t>(davor);
  const std::vector<ObjektRef>& zeilen = folge_->Knoten();
  if (std::size_t(start) + std::size_t(weg) > zeilen.size() ||
      (weg == 0 && davor < umfang && std::size_t(start) >= zeilen.size()))
    return false;
  // Was an der Stelle steht, muss das erste alte Kind sein, oder beim Einfügen ein Geschwister oder
  // schon das Ende des Blocks des Elters.
  if (weg > 0) {
    const auto erstes =
        std::find_if(alt.begin(), alt.end(), [&](const ObjektRef& k) { return block(k) > 0; });
    if (zeilen[static_cast<std::size_t>(start)] != *erstes)
      return false;
  } else if (davor < umfang) {
    const auto it = lage_.find(zeilen[static_cast<std::size_t>(start)]);
    if (it == lage_.end() || it->second.Eltern != knoten.get())
      return false;
  }

  const Schnitt schnitt(schneidet_);
  if (weg > 0) {
    const auto bis = static_cast<std::size_t>(start + weg);
    Wachse(knoten.get(), -static_cast<std::int32_t>(weg));
    for (std::size_t k = static_cast<std::size_t>(start); k < bis; ++k)
      Loese(zeilen[k]);
    folge_->Entferne(start, static_cast<std::int32_t>(weg));
  }
  if (!neu.empty()) {
    Pfad pfad = knoten ? Vorfahren(knoten.get()) : Pfad{};
    std::vector<ObjektRef> dazu;
    SammleAlle(neu, tiefe, knoten.get(), dazu, pfad);
    Wachse(knoten.get(), static_cast<std::int32_t>(dazu.size()));
    folge_->FuegeEin(start, std::move(dazu));
  }
  // Ohne Kinder zeigt der Knoten keinen Block mehr und sein Pfeil geht.
  if (knoten && anzahl == 0) {
    gezeigt_.erase(knoten);
    folge_->Ersetze(elterZeile);
  }
  if (mehrfach_)
    Neu();
  return true;
}

// ---- Sortieren -----------------------------------------------------------------------------------

namespace {

// Eine stabile Mischsortierung von unten nach oben: jeder Zugriff bleibt in den Grenzen, auch wenn
// sich die Vergleiche widersprechen (ein abgebrochener Lauf wechselt mitten im Sortieren die Regel).
template <class Kleiner>
void MischeSortiert(std::vector<std::uint32_t>& a, Kleiner&& kleiner) {
  const std::size_t n = a.size();
  std::vector<std::uint32_t> b(n);
  // Kurze Läufe durch Einfügen, geschützt durch die Untergrenze.
  constexpr std::size_t kLauf = 16;
  for (std::size_t lo = 0; lo < n; lo += kLauf) {
    const std::size_t hi = std::min(lo + kLauf, n);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      const std::uint32_t x = a[i];
      std::size_t j = i;
      while (j > lo && kleiner(x, a[j - 1])) {
        a[j] = a[j - 1];
        --j;
      }
      a[j] = x;
    }
  }
  for (std::size_t breite = kLauf; breite < n; breite *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * breite) {
      const std::size_t mitte = std::min(lo + breite, n), hi = std::min(lo + 2 * breite, n);
      std::size_t i = lo, j = mitte, k = lo;
      while (i < mitte && j < hi)
        b[k++] = kleiner(a[j], a[i]) ? a[j++] : a[i++];
      while (i < mitte)
        b[k++] = a[i++];
      while (j < hi)
        b[k++] = a[j++];
    }
    a.swap(b);
  }
}

}  // namespace

namespace {

// Ob die Spalte genau so vergleicht wie ihre Bindung über den Lauf (die eingebauten gebundenen Arten
// und die Baumspalte um eine von ihnen); dann die Bindung, die auch fehlen darf. Nur für diese Arten
// lassen sich die Werte je Knoten einmal vorab lesen, ohne dass sich die Ordnung ändert.
bool VergleichtUeberBindung(const DataGridColumn& spalte, const Zellbindung<>*& bindung) {
  const std::type_info& art = typeid(spalte);
  if (art == typeid(DataGridExpanderColumn)) {
    const Ref<DataGridColumn>& innen = static_cast<const DataGridExpanderColumn&>(spalte).Inner();
    return innen && VergleichtUeberBindung(*innen, bindung);
  }
  if (art != typeid(DataGridTextColumn) && art != typeid(DataGridHyperlinkColumn) &&
      art != typeid(DataGridCheckBoxColumn) && art != typeid(DataGridComboBoxColumn))
    return false;
  bindung = static_cast<const DataGridBoundColumn&>(spalte).Binding().get();
  return true;
}

}  // namespace

void TreeDataGrid::Sortiere(std::vector<ObjektRef>& ebene) {
  std::erase_if(sortierspalten_,
                [this](const Ref<DataGridColumn>& s) { return !s || s->DataGrid() != this; });
  if (sortierspalten_.empty() || ebene.size() < 2)
    return;
  lauf_.Abgebrochen = false;
  struct Stufe {
    DataGridColumn* spalte;
    bool absteigend;
    // Die vorab gelesenen Werte; ohne sie fragt jeder Vergleich die Spalte.
    std::unique_ptr<Zellschluessel> schluessel;
    bool ohneBindung = false;
  };
  std::vector<Stufe> stufen;
  stufen.reserve(sortierspalten_.size());
  std::vector<std::int32_t> zeilen(ebene.size());
  for (std::size_t i = 0; i < zeilen.size(); ++i)
    zeilen[i] = static_cast<std::int32_t>(i);
  for (const auto& s : sortierspalten_) {
    Stufe stufe{s.get(), s->SortDirection() == ListSortDirection::Descending, nullptr};
    const Zellbindung<>* bindung = nullptr;
    if (VergleichtUeberBindung(*s, bindung)) {
      // Ohne Bindung ist jedes Paar gleich: die Stufe entscheidet nie.
      if (!bindung)
        continue;
      stufe.schluessel = Bewacht<std::unique_ptr<Zellschluessel>>(
          WurzelSchluessel(), nullptr, [&] { return bindung->LiesSchluessel(ebene, zeilen); });
    }
    stufen.push_back(std::move(stufe));
  }
  if (stufen.empty())
    return;
  std::vector<std::uint32_t> folge(zeilen.begin(), zeilen.end());
  // Eine Stufe, deren Werte sich ohne Fehler lesen liessen, sortiert Wert und Stelle nebeneinander.
  if (stufen.size() == 1 && stufen[0].schluessel &&
      stufen[0].schluessel->Sortiere(zeilen, stufen[0].absteigend)) {
    folge.assign(zeilen.begin(), zeilen.end());
  } else {
    MischeSortiert(folge, [&](std::uint32_t a, std::uint32_t b) {
      if (!lauf_.Abgebrochen) {
        for (const Stufe& s : stufen) {
          std::int32_t r = 0;
          if (s.schluessel) {
            std::exception_ptr fehler;
            r = s.schluessel->Vergleiche(static_cast<std::int32_t>(a), static_cast<std::int32_t>(b), fehler);
            if (fehler) {
              lauf_.Abgebrochen = true;
              Zellbindung<>::Melde(fehler);
              break;
            }
          } else {
            try {
              r = s.spalte->Vergleiche(lauf_, ebene[a], ebene[b]);
            } catch (...) {
              // Eine Spalte, die selbst wirft, bricht den Lauf ab wie ein scheiternder Vergleich.
              lauf_.Abgebrochen = true;
              Zeilenquelle::MeldeSicher(std::current_exception());
              break;
            }
            if (lauf_.Abgebrochen)
              break;
          }
          if (r != 0)
            return s.absteigend ? r > 0 : r < 0;
        }
      }
      return a < b;
    });
  }
  std::vector<ObjektRef> sortiert;
  sortiert.reserve(ebene.size());
  for (const std::uint32_t i : folge)
    sortiert.push_back(std::move(ebene[i]));
  ebene = std::move(sortiert);
}

bool TreeDataGrid::SortiereSelbst(DataGridColumn& spalte, bool hinzufuegen) {
  if (!hinzufuegen) {
    for (const auto& s : sortierspalten_)
      if (s && s.get() != &spalte)
        s->SetSortDirection(std::nullopt);
    sortierspalten_.clear();
  }
  if (std::none_of(sortierspalten_.begin(), sortierspalten_.end(),
                   [&](const Ref<DataGridColumn>& s) { return s.get() == &spalte; }))
    sortierspalten_.push_back(std::static_pointer_cast<DataGridColumn>(spalte.shared_from_this()));
  spalte.SetSortDirection(spalte.SortDirection() == ListSortDirection::Ascending
                              ? ListSortDirection::Descending
                              : ListSortDirection::Ascending);
  Neu();
  return true;
}

// ---- Tasten --------------------------------------------------------------------------------------

std::int32_t TreeDataGrid::AktuelleZeile() const {
  const std::int32_t aktuell = const_cast<TreeDataGrid*>(this)->Auswahl().Aktuell();
  return aktuell >= 0 ? aktuell : SelectedIndex();
}

void TreeDataGrid::Waehle(std::int32_t index) {
  if (index < 0 || index >= folge_->Count())
    return;
  SetValue(SelectedIndexProperty, index, Vorrang::Lokal);
  Zeilenbereich()->RolleInsBild(index, -1);
}

void TreeDataGrid::VorTaste(KeyEventArgs& args) {
  const Key taste = Schreibrichtung::Waagrecht(this, args.Key);
  if (args.Handled || BearbeiteteZeile() >= 0 || args.Modifikatoren != ModifierKeys::None)
    return;
  const std::int32_t zeile = AktuelleZeile();
  if (zeile < 0 || zeile >= folge_->Count())
    return;
  const ObjektRef knoten = folge_->Knoten()[static_cast<std::size_t>(zeile)];
  if (!knoten)
    return;
  const DataGridColumn* spalte = AktuelleSpalte();
  const bool baumspalte = SelectionUnit() == DataGridSelectionUnit::FullRow || !spalte ||
                          spalte->TypVon().IstEin(DataGridExpanderColumn::KlassenTyp());
  switch (taste) {
    case Key::Left:
      if (!baumspalte)
        return;
      if (gezeigt_.count(knoten)) {
        Collapse(knoten);
      } else {
        const auto it = lage_.find(knoten);
        const std::int32_t elter = it != lage_.end() ? ZeileVonRoh(it->second.Eltern) : -1;
        if (elter < 0)
          return;
        Waehle(elter);
      }
      break;
    case Key::Right:
      if (!baumspalte || !HatKinder(knoten))
        return;
      if (gezeigt_.count(knoten))
        Waehle(zeile + 1);
      else
        Expand(knoten);
      break;
    case Key::Subtract:
      Collapse(knoten);
      break;
    case Key::Add:
      Expand(knoten);
      break;
    case Key::Multiply:
      ExpandSubtree(knoten);
      break;
    default:
      return;
  }
  args.Handled = true;
}

}  // namespace velmor::ui
