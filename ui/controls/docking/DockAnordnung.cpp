// Die Druckformen der Planwerte und der Schreiber der gespeicherten Anordnung.
//
// Der Text: eingerückt mit zwei Leerzeichen je Stufe, LF zwischen den Zeilen; Fassung und
// Gruppenindizes als Ganzzahlen, alle anderen Zahlen in der kürzesten Form, die denselben double
// ergibt. Die Gruppenindizes zählen nur die Gruppen des Baums (Tiefe zuerst), nicht die der
// schwebenden Fenster.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/JsonSchreiber.h"
#include "graphics/Zahltext.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"

namespace velmor::ui {

namespace {

using graphics::Zahltext;

// Adds quotation marks without escaping anything. That is enough for the print forms; the stored
// layout passes its strings through the JSON writer instead.
std::string Zitiert(const std::string& s) {
  return "\"" + s + "\"";
}

std::string Wahr(bool b) {
  return graphics::Wahrheitstext(b);
}

// The bare null stays distinguishable from a string with the content null, which would appear in
// quotes.
std::string Text(const std::optional<std::string>& s) {
  return s ? Zitiert(*s) : "null";
}

std::string Text(const std::vector<std::string>& liste) {
  std::string s = "[";
  for (std::size_t i = 0; i < liste.size(); ++i)
    s += (i ? ", " : "") + Zitiert(liste[i]);
  return s + "]";
}

template <class T>
std::string Liste(const std::vector<T>& liste) {
  std::string s = "[";
  for (std::size_t i = 0; i < liste.size(); ++i)
    s += (i ? ", " : "") + liste[i].ToString();
  return s + "]";
}

// The unit follows the number, as in "200 Pixel"; what is neither absolute nor star is printed as
// Auto.
std::string Text(const std::optional<GridLength>& l) {
  if (!l)
    return "null";
  return Zahltext(l->Value()) + (l->IsAbsolute() ? " Pixel" : l->IsStar() ? " Star" : " Auto");
}

std::string Text(const std::optional<double>& d) {
  return d ? Zahltext(*d) : "null";
}

std::string Text(const std::optional<graphics::Rect>& r) {
  if (!r)
    return "null";
  return "Rect { X = " + Zahltext(r->X) + ", Y = " + Zahltext(r->Y) + ", Width = " + Zahltext(r->Width) +
         ", Height = " + Zahltext(r->Height) + " }";
}

std::string SeitenText(Dock d) {
  switch (d) {
    case Dock::Left:
      return "Left";
    case Dock::Top:
      return "Top";
    case Dock::Right:
      return "Right";
    case Dock::Bottom:
      return "Bottom";
  }
  // Reached just for a value outside the four enumerators, which is then printed as Left.
  return "Left";
}

// Two missing nodes are equal, a missing and a present one are not. Otherwise the nodes themselves
// are compared, not their addresses.
bool GleicheKnoten(const DockKnotenRef& a, const DockKnotenRef& b) noexcept {
  if (!a || !b)
    return !a && !b;
  return *a == *b;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Druckformen und Gleichheit

std::string DockLayoutResult::ToString() const {
  return "DockLayoutResult { Success = " + Wahr(Success) + ", Messages = " + Text(Messages) + " }";
}

std::string DockManager::Knoten::BasisText() const {
  return "Laenge = " + Text(Laenge) + ", Min = " + Text(Min);
}

// Descends through the ToString of the children, so the whole subtree ends up in one line; an
// empty child pointer is printed as null.
std::string DockManager::TeilungsKnoten::ToString() const {
  std::string s = "TeilungsKnoten { " + BasisText() + ", Richtung = " + std::string(MitgliedsName(Richtung)) +
                  ", Kinder = [";
  for (std::size_t i = 0; i < Kinder.size(); ++i)
    s += (i ? ", " : "") + (Kinder[i] ? Kinder[i]->ToString() : std::string("null"));
  return s + "] }";
}

// The cast fails for a group node, so the two kinds are never equal. The child counts are compared
// before the loop, which therefore can use one index for both lists; the order of the children
// matters.
bool DockManager::TeilungsKnoten::Gleich(const Knoten& b) const noexcept {
  const auto* t = dynamic_cast<const TeilungsKnoten*>(&b);
  if (!t || !BasisGleich(b) || Richtung != t->Richtung || Kinder.size() != t->Kinder.size())
    return false;
  for (std::size_t i = 0; i < Kinder.size(); ++i)
    if (!GleicheKnoten(Kinder[i], t->Kinder[i]))
      return false;
  return true;
}

std::string DockManager::GruppenKnoten::ToString() const {
  return "GruppenKnoten { " + BasisText() + ", Dokument = " + Wahr(Dokument) +
         ", Inhalte = " + Text(Inhalte) + ", Gewaehlt = " + Text(Gewaehlt) + " }";
}

bool DockManager::GruppenKnoten::Gleich(const Knoten& b) const noexcept {
  const auto* g = dynamic_cast<const GruppenKnoten*>(&b);
  return g && BasisGleich(b) && Dokument == g->Dokument && Inhalte == g->Inhalte && Gewaehlt == g->Gewaehlt;
}

std::string DockManager::VersteckPlan::ToString() const {
  return "VersteckPlan { Seite = " + SeitenText(Seite) + ", Gruppe = " + std::to_string(Gruppe) +
         ", Groesse = " + Zahltext(Groesse) + ", Inhalte = " + Text(Inhalte) +
         ", Gewaehlt = " + Text(Gewaehlt) + " }";
}

std::string DockManager::FensterPlan::ToString() const {
  return "FensterPlan { Lage = " + Text(Lage) + ", Dokument = " + Wahr(Dokument) +
         ", Inhalte = " + Text(Inhalte) + ", Gewaehlt = " + Text(Gewaehlt) + " }";
}

std::string DockManager::Leseplan::ToString() const {
  std::string geschlossen = "[";
  for (std::size_t i = 0; i < Geschlossen.size(); ++i)
    geschlossen += (i ? ", " : "") +
                   ("(" + Zitiert(Geschlossen[i].first) + ", " + std::to_string(Geschlossen[i].second) + ")");
  geschlossen += "]";
  return "Leseplan { Wurzel = " + (Wurzel ? Wurzel->ToString() : std::string("null")) +
         ", Verstecke = " + Liste(Verstecke) + ", Fenster = " + Liste(Fenster) +
         ", Geschlossen = " + geschlossen + ", Aktiv = " + Text(Aktiv) + ", Warnungen = " + Text(Warnungen) +
         " }";
}

// The root goes through GleicheKnoten because it is a pointer: two plans built separately with the
// same content have different root addresses and must still be equal.
bool operator==(const DockManager::Leseplan& a, const DockManager::Leseplan& b) noexcept {
  return GleicheKnoten(a.Wurzel, b.Wurzel) && a.Verstecke == b.Verstecke && a.Fenster == b.Fenster &&
         a.Geschlossen == b.Geschlossen && a.Aktiv == b.Aktiv && a.Warnungen == b.Warnungen;
}

// ---------------------------------------------------------------------------------------------
// Schreiben

namespace {

// Demands exactly this type: an object of a derived type does not match, and null gives false. The
// static casts in SchreibeKnoten rest on this check.
bool Genau(const VelmorObject* o, const Typ& typ) {
  return o && &o->TypVon() == &typ;
}

std::string ZuViele(std::string_view name) {
  return "„" + std::string(name) + "“ hat mehr als " + std::to_string(kAnordnungListe) + " Einträge.";
}

// State for a single write: the JSON writer, the node counter, the stack of children and the group
// indices. A second attempt needs a new object, or the counter and the text would continue from
// the first.
class Schreiber {
 public:
  Schreiber(const Ref<UIElement>& wurzel, base::JsonSchreiber::Form form) : J(form), wurzel_(wurzel) {}

  base::JsonSchreiber J;

  // Die Gruppenindizes braucht nur, wer ausgeblendete Einträge oder gemerkte Plätze schreibt.
  std::int32_t Index(const DockTabGroup* g) {
    // Built on first use and then kept, which is valid because the tree does not change while
    // writing. A group outside the tree, and likewise a null pointer, gives -1.
    if (!indiziert_) {
      const std::vector<Ref<DockTabGroup>> gruppen = DockManager::GruppenIn(wurzel_);
      for (std::size_t i = 0; i < gruppen.size(); ++i)
        index_.emplace(gruppen[i].get(), static_cast<std::int32_t>(i));
      indiziert_ = true;
    }
    const auto it = index_.find(g);
    return it == index_.end() ? -1 : it->second;
  }

  void Feldgroesse(std::size_t n, std::string_view name) const {
    // Exactly kAnordnungListe entries are still allowed. The callers check before they open the
    // array.
    if (n > kAnordnungListe)
      throw base::UngueltigeOperationFehler(ZuViele(name));
  }

  void Id(const DockContent* c) {
    if (c && !c->IdRef().empty())
      J.SchreibeText(c->IdRef());
    else
      J.SchreibeNull();
  }

  // "items" und "selected"; Inhalte ohne Id fallen heraus.
  template <class Folge>
  void SchreibeInhalte(const Folge& inhalte, const DockContent* gewaehlt) {
    // Counts just what will be written: of three contents with one lacking an Id, two count
    // towards the limit. The count has to come first, since the limit is checked before the array
    // begins.
    std::size_t n = 0;
    for (const auto& c : inhalte)
      n += !c->IdRef().empty();
    Feldgroesse(n, "items");
    // The name is passed with its quotation marks already in place, hence the raw string.
    J.SchreibeKodiertenNamen(R"("items")");
    J.BeginneFeld();
    for (const auto& c : inhalte)
      if (!c->IdRef().empty())
        J.SchreibeText(c->IdRef());
    J.BeendeFeld();
    J.SchreibeKodiertenNamen(R"("selected")");
    // Can be null although the list has entries, namely when the selected content has no Id.
    if (gewaehlt && !gewaehlt->IdRef().empty())
      J.SchreibeText(gewaehlt->IdRef());
    else
      J.SchreibeNull();
  }

  void SchreibeLaenge(const DockKnotenmass& m) {
    J.SchreibeKodiertenNamen(R"("length")");
    J.BeginneObjekt();
    J.SchreibeKodiertenNamen(R"("unit")");
    // Any length that is not absolute is stored as star, together with its number.
    J.SchreibeText(m.Laenge.IsAbsolute() ? "pixel" : "star");
    J.SchreibeKodiertenNamen(R"("value")");
    J.SchreibeZahl(m.Laenge.Value());
    J.BeendeObjekt();
    J.SchreibeKodiertenNamen(R"("min")");
    J.SchreibeZahl(m.Min);
  }

  // Die Knoten des Baums sind genau Teilungen und Gruppen; ihre Werte kommen aus den mitgeführten
  // Abbildern, die Kinder einer Teilung über einen Stapel roher Zeiger (geschrieben wird nur gelesen,
  // der Baum bleibt dabei stehen).
  void SchreibeKnoten(UIElement& k, std::size_t tiefe) {
    // The root counts as depth 1, and a node exactly at the limit is still written. The check
    // comes before any output for this node and also bounds the recursion.
    if (tiefe > kAnordnungKnotentiefe)
      throw base::UngueltigeOperationFehler("Der Andock-Baum ist tiefer als " +
                                            std::to_string(kAnordnungKnotentiefe) +
                                            " Knoten und liesse sich nicht wieder lesen.");
    // Counts over the whole tree, not per branch.
    if (++knoten_ > kAnordnungKnoten)
      throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(kAnordnungKnoten) + " Knoten.");
    J.BeginneObjekt();
    if (Genau(&k, DockSplitPanel::KlassenTyp())) {
      auto& t = static_cast<DockSplitPanel&>(k);
      J.SchreibeKodiertenNamen(R"("type")");
      J.SchreibeText("split");
      J.SchreibeKodiertenNamen(R"("orientation")");
      J.SchreibeText(t.OrientationRef() == Orientation::Vertical ? "vertical" : "horizontal");
      SchreibeLaenge(t.MassRef());
      // All levels share one stack, each using its own section. For children A and B the section
      // is 0 to 2; if A is a split with two children, it uses 2 to 4 and shrinks the stack back to
      // 2, after which B is still found at 1. Positions are kept instead of iterators because a
      // deeper level may grow the vector and move its storage.
      const std::size_t anfang = stapel_.size();
      t.JedesElement([this](UIElement& kind) {
        // Other elements in the panel are left out and do not count towards the limit on children.
        if (Genau(&kind, DockSplitPanel::KlassenTyp()) || Genau(&kind, DockTabGroup::KlassenTyp()))
          stapel_.push_back(&kind);
      });
      const std::size_t ende = stapel_.size();
      Feldgroesse(ende - anfang, "children");
      J.SchreibeKodiertenNamen(R"("children")");
      J.BeginneFeld();
      for (std::size_t i = anfang; i < ende; ++i)
        SchreibeKnoten(*stapel_[i], tiefe + 1);
      J.BeendeFeld();
      // Restores the stack to the state the calling level expects.
      stapel_.resize(anfang);
    } else if (Genau(&k, DockTabGroup::KlassenTyp())) {
      auto& g = static_cast<DockTabGroup&>(k);
      J.SchreibeKodiertenNamen(R"("type")");
      J.SchreibeText("group");
      J.SchreibeKodiertenNamen(R"("document")");
      J.SchreibeWahrheitswert(g.IsDocumentGroupRef());
      SchreibeLaenge(g.MassRef());
      SchreibeInhalte(g.Contents(), g.SelectedContentRef());
    }
    J.BeendeObjekt();
  }

  // Lower-case names for the stored text, separate from the capitalised ones of the print form. A
  // value outside the enumerators becomes left.
  static std::string_view SeitenName(Dock d) {
    switch (d) {
      case Dock::Left:
        return "left";
      case Dock::Top:
        return "top";
      case Dock::Right:
        return "right";
      case Dock::Bottom:
        return "bottom";
    }
    return "left";
  }

 private:
  Ref<UIElement> wurzel_;
  bool indiziert_ = false;
  // The keys are raw pointers; wurzel_ holds on to the root while they are in use.
  std::unordered_map<const DockTabGroup*, std::int32_t> index_;
  std::size_t knoten_ = 0;
  std::vector<UIElement*> stapel_;
};

}  // namespace

// Eingerückt wächst der Text mit dem Quadrat der Tiefe: eine Kette von 499 Teilungen, die der Leser
// liest, ergäbe über 4 MiB, und 10000 Knoten in mittlerer Tiefe auch. Solche Bäume schreibt SaveLayout
// kompakt; abgewiesen wird nur, was auch kompakt über der Grenze des Lesers läge.
std::string DockManager::SaveLayout() const {
  PruefeZugriff();
  std::string text = SchreibeAnordnung(true);
  // A text of exactly kAnordnungBytes is accepted. Beyond that the complete state is written a
  // second time without indentation, and the limit is checked again on the result.
  if (text.size() > kAnordnungBytes)
    text = SchreibeAnordnung(false);
  if (text.size() > kAnordnungBytes)
    throw base::UngueltigeOperationFehler(std::string(kAnordnungZuGross));
  return text;
}

// Writes the whole state into one object, in a fixed order: tree, hidden entries, floating
// windows, remembered places, active content. Every limit violation throws, so no partial text is
// returned.
std::string DockManager::SchreibeAnordnung(bool eingerueckt) const {
  const Ref<UIElement> wurzel = Root();
  Schreiber s(wurzel,
              eingerueckt ? base::JsonSchreiber::Form::Eingerueckt : base::JsonSchreiber::Form::Kompakt);
  base::JsonSchreiber& j = s.J;
  j.BeginneObjekt();
  j.SchreibeKodiertenNamen(R"("format")");
  j.SchreibeText(kAnordnungsFormat);
  j.SchreibeKodiertenNamen(R"("version")");
  j.SchreibeZahl(kAnordnungsFassung);
  j.SchreibeKodiertenNamen(R"("root")");
  if (wurzel)
    s.SchreibeKnoten(*wurzel, 1);
  else
    j.SchreibeNull();

  s.Feldgroesse(verstecke_.size(), "autoHidden");
  j.SchreibeKodiertenNamen(R"("autoHidden")");
  j.BeginneFeld();
  for (const Versteck& v : verstecke_) {
    j.BeginneObjekt();
    j.SchreibeKodiertenNamen(R"("side")");
    j.SchreibeText(Schreiber::SeitenName(v.Seite));
    j.SchreibeKodiertenNamen(R"("group")");
    // Becomes -1 when the remembered group is not in the tree; the entry itself is written all the
    // same.
    j.SchreibeZahl(s.Index(v.Platz.get()));
    j.SchreibeKodiertenNamen(R"("size")");
    j.SchreibeZahl(v.Groesse);
    s.SchreibeInhalte(v.Inhalte, v.Gewaehlt.get());
    j.BeendeObjekt();
  }
  j.BeendeFeld();

  s.Feldgroesse(fenster_.size(), "floating");
  j.SchreibeKodiertenNamen(R"("floating")");
  j.BeginneFeld();
  for (const Schwebefenster& f : fenster_) {
    // Stays at four zeros when there is no window. Unlike the exact check for tree nodes, IstEin
    // also accepts derived window types, which keep their own bounds; for other windows the
    // position comes from LageIn.
    graphics::Rect b{};
    if (f.Fenster && f.Fenster->TypVon().IstEin(DockFloatingWindow::KlassenTyp()))
      b = static_cast<const DockFloatingWindow&>(*f.Fenster).FloatingBounds();
    else if (f.Fenster)
      b = LageIn(*f.Fenster);
    j.BeginneObjekt();
    j.SchreibeKodiertenNamen(R"("bounds")");
    j.BeginneFeld();
    for (const double w : {b.X, b.Y, b.Width, b.Height})
      j.SchreibeZahl(w);
    j.BeendeFeld();
    j.SchreibeKodiertenNamen(R"("document")");
    // An entry without a group is still written, with document false, an empty list and no
    // selection, so each window keeps its place in the array.
    j.SchreibeWahrheitswert(f.Gruppe && f.Gruppe->IsDocumentGroupRef());
    if (f.Gruppe)
      s.SchreibeInhalte(f.Gruppe->Contents(), f.Gruppe->SelectedContentRef());
    else
      s.SchreibeInhalte(std::vector<Ref<DockContent>>{}, nullptr);
    j.BeendeObjekt();
  }
  j.BeendeFeld();

  // Gemerkte Plätze nur für Gruppen im Baum und für Ids, die gerade keinen Inhalt im Bereich haben.
  std::unordered_set<std::string> offen;
  // Collecting all contents is worthwhile just when there are remembered places to filter.
  if (!plaetze_.empty())
    for (const Ref<DockContent>& c : Contents())
      offen.insert(c->IdRef());
  // Points to the Ids inside plaetze_ instead of copying them, which holds because the list is not
  // changed before the loop below has written them.
  std::vector<std::pair<const std::string*, std::int32_t>> plaetze;
  for (const Platz& p : plaetze_) {
    // The lock keeps the group alive while its index is looked up. An expired reference gives -1,
    // and so does a group that now sits in a floating window; both drop out.
    const Ref<DockTabGroup> g = p.Gruppe.lock();
    const std::int32_t i = g ? s.Index(g.get()) : -1;
    if (i >= 0 && !offen.contains(p.Id))
      plaetze.emplace_back(&p.Id, i);
  }
  // The limit applies to the filtered list, so places that are dropped anyway cannot make saving
  // fail.
  s.Feldgroesse(plaetze.size(), "closed");
  j.SchreibeKodiertenNamen(R"("closed")");
  j.BeginneFeld();
  for (const auto& [id, gruppe] : plaetze) {
    j.BeginneObjekt();
    j.SchreibeKodiertenNamen(R"("id")");
    j.SchreibeText(*id);
    j.SchreibeKodiertenNamen(R"("group")");
    j.SchreibeZahl(gruppe);
    j.BeendeObjekt();
  }
  j.BeendeFeld();

  j.SchreibeKodiertenNamen(R"("active")");
  s.Id(ActiveContent().get());
  j.BeendeObjekt();
  return j.Nimm();
}

}  // namespace velmor::ui
