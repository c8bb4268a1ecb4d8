/*
 * Carries dragged list elements from the press to the drop. Ueberschritten decides when a press
 * turns into a drag, ListenEintraege pairs the elements with the lists they came from, and Daten
 * wraps it in a data object that Eintraege unpacks again. Veraenderbar finds a list that accepts
 * changes, and Lege moves or copies the elements into it, undoing its steps if one throws.
 */
#include "ui/controls/items/Listenziehen.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/items/ItemsControl.h"
#include "ui/core/Anwendung.h"
#include "ui/core/DragDrop.h"

namespace velmor::ui {

const Typ& ListenEintraege::KlassenTyp() {
  static const Typ typ("ListenEintraege", &VelmorObject::KlassenTyp());
  return typ;
}

ListenEintraege::ListenEintraege(const Ref<UIElement>& quelle, std::vector<ObjektRef> elemente,
                                 const HerkunftVon& herkunft)
    : quelle_(quelle), elemente_(std::move(elemente)) {
  // Reads elemente_, as the parameter has been moved from. The raw pointers used as keys stay
  // valid because elemente_ holds the same objects.
  if (herkunft)
    for (const ObjektRef& e : elemente_)
      if (ListeRef liste = herkunft(e))
        herkunft_[e.get()] = std::move(liste);
}

ListeRef ListenEintraege::Herkunft(const ObjektRef& element) const {
  const auto it = herkunft_.find(element.get());
  return it != herkunft_.end() ? it->second : nullptr;
}

bool Ziehbeginn::Ueberschritten(double x, double y) noexcept {
  // Both axes must stay below 4 for a press to remain a press: from (10, 10), (13, 13) does not
  // start a drag, (14, 10) does.
  if (!Aktiv || (std::abs(x - Punkt.X) < kSchwelle && std::abs(y - Punkt.Y) < kSchwelle))
    return false;
  Aktiv = false;
  return true;
}

std::string Listenziehen::Text(const std::vector<ObjektRef>& elemente) {
  std::string text;
  for (std::size_t i = 0; i < elemente.size(); ++i) {
    if (i > 0)
      text += "\r\n";
    if (elemente[i])
      text += elemente[i]->ToString();
  }
  return text;
}

Ref<DataObject> Listenziehen::Daten(const Ref<ListenEintraege>& nutzlast,
                                    const std::optional<std::string>& text) {
  if (!nutzlast)
    throw base::ArgumentNullFehler("nutzlast");
  auto daten = std::make_shared<DataObject>();
  daten->SetData(kFormat, nutzlast);
  daten->SetText(text ? *text : Text(nutzlast->Elemente()));
  return daten;
}

Ref<ListenEintraege> Listenziehen::Eintraege(const DataObject* daten) {
  if (!daten)
    return nullptr;
  const std::any* wert = daten->GetData(kFormat);
  if (!wert)
    return nullptr;
  // The pointer form of any_cast gives null for another stored type instead of throwing.
  if (const auto* n = std::any_cast<Ref<ListenEintraege>>(wert))
    return *n;
  return nullptr;
}

Ref<ListenEintraege> Listenziehen::Eintraege(const DragEventArgs& e) {
  return Eintraege(e.Daten.get());
}

ListeRef Listenziehen::Veraenderbar(const ObjektRef& liste) {
  auto* l = dynamic_cast<IList*>(liste.get());
  if (!l || l->IsReadOnly() || l->IsFixedSize())
    return nullptr;
  // Shares ownership with the object but points at its IList part, so the list lives as long as
  // this reference.
  return ListeRef(liste, l);
}

ListeRef Listenziehen::Veraenderbar(const ItemsControl& steuerung) {
  // A bound source that cannot be changed gives null; the control's own items are no fallback.
  if (const ObjektRef quelle = steuerung.ItemsSource())
    return Veraenderbar(quelle);
  return ListeRef(steuerung.ItemsRef(), static_cast<IList*>(steuerung.ItemsRef().get()));
}

std::int32_t Listenziehen::Stelle(IList& liste, const ObjektRef& element) {
  // Identity goes first, so that among equal elements the dragged one itself is found; the list's
  // own IndexOf decides only when identity fails.
  for (std::int32_t i = 0; i < liste.Count(); ++i)
    if (liste.Item(i) == element)
      return i;
  return liste.IndexOf(element);
}

bool Listenziehen::Lege(IList& ziel, std::int32_t index, const ListenEintraege& nutzlast, bool verschieben) {
  struct Schritt {
    // A raw pointer is enough: the payload keeps the origin lists alive during the call, and the
    // caller holds the target.
    IList* liste;
    std::int32_t index;
    ObjektRef element;
    bool eingefuegt;
  };
  std::vector<Schritt> getan;
  try {
    std::int32_t stelle = index;
    if (verschieben)
      for (const ObjektRef& e : nutzlast.Elemente()) {
        const ListeRef herkunft = nutzlast.Herkunft(e);
        if (!herkunft)
          continue;
        // Looked up anew for each element, since earlier removals shift the indices.
        const std::int32_t i = Stelle(*herkunft, e);
        if (i < 0)
          continue;
        herkunft->RemoveAt(i);
        getan.push_back({herkunft.get(), i, e, false});
        // A removal before the drop point in the same list pulls that point back. With A B C D,
        // dropping A and B at 3 lowers it to 1, giving C A B D.
        if (herkunft.get() == &ziel && i < stelle)
          --stelle;
      }
    stelle = std::clamp(stelle, 0, ziel.Count());
    for (const ObjektRef& e : nutzlast.Elemente()) {
      ziel.Insert(stelle, e);
      getan.push_back({&ziel, stelle, e, true});
      ++stelle;
    }
    return true;
  } catch (...) {
    auto fehler = std::current_exception();
    // Rückwärts zurück: Eingefügtes heraus, Entferntes an seinen Index zurück.
    for (auto it = getan.rbegin(); it != getan.rend(); ++it) {
      // A failing undo step is reported by itself, so the remaining steps are still undone.
      try {
        if (it->eingefuegt)
          it->liste->RemoveAt(it->index);
        else
          it->liste->Insert(it->index, it->element);
      } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
      }
    }
    if (Anwendung::Melde(fehler))
      return false;
    std::rethrow_exception(fehler);
  }
}

graphics::Point Listenziehen::ZuWurzel(const Visual* element, double x, double y) {
  graphics::Point p{x, y};
  const Visual* v = element;
  Ref<Visual> halt;
  for (std::int32_t i = 0; v && i < Visual::kMaxTiefe; ++i) {
    p = v->LokalZuEltern().Transform(p);
    // Holds the parent while v points to it raw; kMaxTiefe bounds the climb.
    halt = v->VisualParent();
    v = halt.get();
  }
  return p;
}

}  // namespace velmor::ui
