// IsEnabled über zufällige Bäume aus Elementen und blossen Visuals, mit Elementen, deren
// IsEnabledCore sperrt, mit Umhängen, Aushängen und Kindern, deren Elter nicht mehr lebt: nach
// jedem Schritt gibt IsEnabledRef jedes Elements denselben Wert wie das Nachschlagen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

// Ein Baum unter einer Wurzel mit Eingabeverwaltung; der Stand nach jedem Schritt: IsEnabled jedes
// Knotens, ob er den Fokus hat, wie oft IsEnabled sich an ihm änderte, und wer den Fokus hält.
struct Lauf {
  Ref<Knoten> Wurzel = NeuerKnoten(0, 0, 400, 400);
  EingabeVerwaltung Verwaltung{Wurzel};
  // Jeder Knoten, den der Test je angelegt hat, ausser der Wurzel; entfernte bleiben als nullptr.
  std::vector<Ref<Visual>> Knoten_;
  std::vector<std::int32_t> Meldungen;
  std::vector<std::unique_ptr<IVerwerfbar>> Abos;

  void Lege(Wuerfel& w) {
    const int art = w.Ganz(5);
    Ref<Visual> v;
    if (art == 0)
      v = Neu<NurVisual>();
    else if (art == 1)
      v = Neu<Sperrknoten>();
    else
      v = Neu<Knoten>();
    v->SetzeLage(w.Ganz(300), w.Ganz(300), 20, 20);
    if (auto* e = dynamic_cast<UIElement*>(v.get()))
      e->SetValue(UIElement::FocusableProperty, true);
    const std::size_t i = Meldungen.size();
    Meldungen.push_back(0);
    Abos.push_back(v->Abonniere(UIElement::IsEnabledProperty, [this, i] { ++Meldungen[i]; }));
    Eltern(w)->AddVisualChild(v);
    Knoten_.push_back(std::move(v));
  }

  // Ein lebender Knoten im Baum unter der Wurzel oder die Wurzel.
  Visual* Eltern(Wuerfel& w) {
    for (int versuch = 0; versuch < 4 && !Knoten_.empty(); ++versuch) {
      Visual* v = Knoten_[static_cast<std::size_t>(w.Ganz(static_cast<int>(Knoten_.size())))].get();
      if (v && v->ObenAmOrt() == Wurzel.get())
        return v;
    }
    return Wurzel.get();
  }

  void Schritt(Wuerfel& w) {
    if (Knoten_.empty() || w.Ganz(6) == 0) {
      Lege(w);
      return;
    }
    Ref<Visual> v = Knoten_[static_cast<std::size_t>(w.Ganz(static_cast<int>(Knoten_.size())))];
    if (!v)
      return;
    auto* e = dynamic_cast<UIElement*>(v.get());
    switch (w.Ganz(9)) {
      case 0:
      case 1:
        v->SetValue(UIElement::IsEnabledProperty, w.Ganz(3) != 0);
        break;
      case 2:
        v->ClearValue(UIElement::IsEnabledProperty);
        break;
      case 3:
        if (auto* s = dynamic_cast<Sperrknoten*>(v.get())) {
          s->Frei = !s->Frei;
          s->AktualisiereIsEnabled();
        }
        break;
      case 4:
        if (e)
          e->Focus();
        break;
      case 5: {
        // Umhängen unter einen anderen Knoten, nie unter einen eigenen Nachkommen.
        Visual* ziel = Eltern(w);
        if (IstVorfahr(v.get(), ziel))
          break;
        if (const auto alt = v->VisualParent())
          alt->RemoveVisualChild(v);
        ziel->AddVisualChild(v);
        break;
      }
      case 6:
        if (const auto alt = v->VisualParent())
          alt->RemoveVisualChild(v);
        break;
      case 7: {
        // Der Knoten stirbt; seine Kinder hält nur noch der Test, ihr Elter ist abgelaufen.
        for (auto& k : Knoten_)
          if (k == v)
            k = nullptr;
        Visual* roh = v.get();
        const auto alt = v->VisualParent();
        std::vector<Ref<Visual>> kinder;
        for (std::int32_t i = 0; i < roh->KinderAnzahl(); ++i)
          kinder.push_back(roh->GetVisualChild(i));
        if (alt)
          alt->RemoveVisualChild(v);
        v.reset();
        for (auto& k : kinder)
          k->SetValue(UIElement::IsEnabledProperty, w.Ganz(2) != 0);
        break;
      }
      default:
        v->SetVisibility(w.Ganz(2) ? Visibility::Visible : Visibility::Hidden);
        break;
    }
  }

  // Wie viele Elemente in IsEnabledRef etwas anderes sagen als das Nachschlagen.
  int Abweichungen() const {
    int n = 0;
    for (const auto& v : Knoten_)
      if (const auto* e = dynamic_cast<const UIElement*>(v.get()); e && e->IsEnabledRef() != e->IsEnabled())
        ++n;
    return n;
  }

  std::string Stand() const {
    std::string s;
    for (std::size_t i = 0; i < Knoten_.size(); ++i) {
      const Visual* v = Knoten_[i].get();
      s += !v ? '-' : v->GetValue(UIElement::IsEnabledProperty) ? '1' : '0';
      if (const auto* e = dynamic_cast<const UIElement*>(v); e && e->HatFokus)
        s += '*';
      s += ':' + std::to_string(Meldungen[i]) + ' ';
    }
    const UIElement* f = Verwaltung.Fokus();
    for (std::size_t i = 0; i < Knoten_.size(); ++i)
      if (f && Knoten_[i].get() == f)
        s += "F" + std::to_string(i);
    return s;
  }
};

int Spiele(unsigned saat) {
  Wuerfel w(saat);
  Lauf lauf;
  for (int i = 0; i < 12; ++i)
    lauf.Lege(w);
  int gesperrt = 0;
  for (int i = 0; i < 250; ++i) {
    lauf.Schritt(w);
    EXPECT_EQ(lauf.Abweichungen(), 0) << "Startwert " << saat << ", Schritt " << i;
    const std::string s = lauf.Stand();
    for (std::size_t j = 0; j + 1 < s.size(); ++j)
      gesperrt += s[j] == ' ' && s[j + 1] == '0';
  }
  return gesperrt;
}

TEST(Sperrerbe, GemerktesIsEnabledWieNachgeschlagen) {
  int gesperrt = 0;
  for (unsigned saat = 1; saat <= 30; ++saat)
    gesperrt += Spiele(saat);
  // Der Vergleich sagt nur etwas, wenn gesperrte Knoten vorkommen.
  EXPECT_GT(gesperrt, 1000);
}

}  // namespace
}  // namespace velmor::ui::test
