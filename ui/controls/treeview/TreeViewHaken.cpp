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

#include "base/Fehler.h"
#include "ui/controls/items/Fehlerregel.h"
#include "ui/controls/treeview/Stellentafel.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/controls/treeview/TreeViewItem.h"
#include "ui/controls/treeview/TreeViewPlan.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EventManager.h"
#include "ui/core/ObservableCollection.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

using Hakenwert = Baumdaten<>::Hakenwert;
using Grund = Baumdaten<>::Grund;
using Ausloeserliste = std::vector<std::pair<ObjektRef, Hakenwert>>;

namespace {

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

// Eingebettet in die Weitergabe, die es für jeden Knoten ruft (dort über Plan::LiesHakenMit).
[[gnu::always_inline]] inline void TreeView::LiesHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten,
                                                         Hakenwert& wert) {
  Plan::LiesHakenMit(*this, baum_detail::AllgemeinerZugriff{baum}, knoten, wert);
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
  NachSchreiben(knoten, wert, baum && baum->SchreibeHaken(knoten, wert));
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
  return Schreibe(std::move(aenderungen), args.sperrungen_, plan->FestStand());
}

namespace {
using baum_detail::kVoraus;
}  // namespace

std::uint8_t TreeView::Schreibe(Hakenaenderungen aenderungen,
                                const std::vector<CheckRegelArgs::Sperrung>& sperren,
                                std::optional<std::uint32_t> festStand) {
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
    // angefordert, während dieser geschrieben wird. Feste Baumdaten schreiben in einem Aufruf, bis
    // die Ansicht andere Daten hat; sind alle Einträge des Plans genau von ihrem Typ (und hat die
    // Ansicht noch dieselben Daten wie der Plan), ohne den Knoten selbst zu prüfen.
    const std::size_t n = aenderungen.size();
    for (std::size_t i = 0; i < n;) {
      const Baumdaten<>* daten = baum();
      const std::uint32_t stand = baumStand_;
      if (daten && !ohneFestesSchreiben_) {
        baum_detail::Schreiblauf lauf{*this, aenderungen, rueck.haken, i,
                                      !typJeKnoten_ && festStand && *festStand == stand};
        if (daten->SchreibenFest(lauf)) {
          i = lauf.naechste;
          continue;
        }
      }
      for (; i < n && baumStand_ == stand; ++i) {
        if (i + kVoraus < n)
          __builtin_prefetch(aenderungen[i + kVoraus].Knoten.get());
        ++rueck.haken;
        SchreibeHakenIn(daten, aenderungen[i].Knoten, aenderungen[i].Neu);
      }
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
  // Die Knoten lässt der Destruktor der Argumente los: erst die Sperren, dann die Änderungen, jede
  // Liste von vorn. Seine enge Schleife hat viele Zähler zugleich unterwegs; ein eigener Lauf mit
  // Vorausanfordern war langsamer (Zahlen im Benchmark).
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
