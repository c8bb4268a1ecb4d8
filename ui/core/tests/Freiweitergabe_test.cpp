// Der kurze Weg, auf dem IsEnabled an Kinder ohne eigene Stufe und ohne Beobachter geht, gegen den
// geraden Weg über Stufe, Coerce und Änderungsrückruf: zwei gleiche zufällige Bäume aus Elementen,
// blossen Visuals und Elementen, deren IsEnabledCore sperrt, unter einer Fensterwurzel mit aktivem
// Automationsbeobachter, der eine mit, der andere ohne den kurzen Weg. Zufällig an zufälligen Ebenen
// gesperrt und frei gegeben, verborgen und gezeigt, umgehängt, fokussiert, Beobachter angehängt und
// gelöst; nach jedem Schritt gleich: Wert und gemerktes Byte jedes Knotens, Fokus, die Meldungen der
// Beobachter und die Marken der Automation in ihrer Folge, die Marken des Layouts, der Schmutzbereich,
// die Pixel und Treffer an zufälligen Punkten.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

constexpr int kSeite = 160;

// Schreibt jede Marke der Automation ins Protokoll des Laufs.
struct Automationsprotokoll : IFensterbeobachter {
  explicit Automationsprotokoll(std::vector<std::string>& p) : Protokoll(p) {}
  bool Aktiv() const override { return true; }
  void MarkiereGeaendert() override { Protokoll.push_back("A"); }
  void FordereAn() override { Protokoll.push_back("a"); }
  void NimmMeldung(UIElement&, const std::string&, std::int32_t) override {}
  std::vector<std::string>& Protokoll;
};

struct Lauf {
  Ref<Knoten> Inhalt = NeuerKnoten(0, 0, kSeite, kSeite);
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Inhalt);
  EingabeVerwaltung Verwaltung{W};
  Testfenster Fenster{W, kSeite, kSeite};
  std::vector<std::string> Protokoll;
  std::shared_ptr<Automationsprotokoll> Automation = std::make_shared<Automationsprotokoll>(Protokoll);
  // Jeder Knoten, den der Test je angelegt hat; gestorbene bleiben als nullptr.
  std::vector<Ref<Visual>> Knoten_;
  std::vector<std::unique_ptr<IVerwerfbar>> Abos;
  // Setzt IsEnabled nur an den Knoten unmittelbar unter dem Inhalt und löscht es an den tieferen:
  // so behalten die tieferen nur den geerbten Wert, wie Darsteller und Text in einem Knopf.
  bool NurOben = false;

  Lauf() {
    W->SetzeBeobachter(Automation);
    Knoten_.push_back(Inhalt);
    Abos.emplace_back();
  }

  void Lege(Wuerfel& w) {
    const int art = w.Ganz(6);
    Ref<Visual> v;
    if (art == 0)
      v = Neu<NurVisual>();
    else if (art == 1) {
      auto s = Neu<Sperrknoten>();
      s->Frei = w.Ganz(3) != 0;
      v = s;
    } else
      v = Neu<Knoten>();
    v->SetzeLage(w.Ganz(kSeite - 20), w.Ganz(kSeite - 20), 10 + w.Ganz(30), 10 + w.Ganz(30));
    if (auto* k = dynamic_cast<Knoten*>(v.get())) {
      k->SetzeFarbe(graphics::Color::FromArgb(255, std::uint8_t(w.Ganz(256)), 40, 90));
      k->SetValue(UIElement::FocusableProperty, w.Ganz(4) != 0);
    } else if (auto* n = dynamic_cast<NurVisual*>(v.get())) {
      n->SetzeFarbe(graphics::Color::FromArgb(255, 20, std::uint8_t(w.Ganz(256)), 60));
    }
    Eltern(w)->AddVisualChild(v);
    Knoten_.push_back(std::move(v));
    Abos.emplace_back();
  }

  // Ein lebender Knoten im Baum unter dem Inhalt oder der Inhalt.
  Visual* Eltern(Wuerfel& w) {
    for (int versuch = 0; versuch < 4; ++versuch) {
      Visual* v = Knoten_[static_cast<std::size_t>(w.Ganz(static_cast<int>(Knoten_.size())))].get();
      if (v && v->ObenAmOrt() == W.get())
        return v;
    }
    return Inhalt.get();
  }

  void Abonniere(std::size_t i) {
    Abos[i] = std::make_unique<VelmorObject::Abmeldung<bool>>(Knoten_[i]->Abonniere(
        UIElement::IsEnabledProperty, [this, i](VelmorObject&, const bool& alt, const bool& neu) {
          Protokoll.push_back(std::to_string(i) + ':' + (alt ? '1' : '0') + (neu ? '1' : '0'));
        }));
  }

  void Loese(std::size_t i) {
    if (Abos[i])
      Abos[i]->Dispose();
    Abos[i].reset();
  }

  void Schritt(Wuerfel& w) {
    if (w.Ganz(7) == 0) {
      Lege(w);
      return;
    }
    const std::size_t i = static_cast<std::size_t>(w.Ganz(static_cast<int>(Knoten_.size())));
    Ref<Visual> v = Knoten_[i];
    if (!v)
      return;
    auto* e = dynamic_cast<UIElement*>(v.get());
    const int art = w.Ganz(12);
    if (NurOben && art <= 3 && v != Inhalt && v->VisualParent() != Inhalt) {
      v->ClearValue(UIElement::IsEnabledProperty);
      return;
    }
    switch (art) {
      case 0:
      case 1:
      case 2:
        v->SetValue(UIElement::IsEnabledProperty, w.Ganz(2) != 0);
        break;
      case 3:
        v->ClearValue(UIElement::IsEnabledProperty);
        break;
      case 4:
        if (auto* s = dynamic_cast<Sperrknoten*>(v.get())) {
          s->Frei = !s->Frei;
          s->AktualisiereIsEnabled();
        }
        break;
      case 5:
        if (e)
          e->Focus();
        break;
      case 6: {
        // Umhängen unter einen anderen Knoten, nie unter einen eigenen Nachkommen.
        if (v == Inhalt)
          break;
        Visual* ziel = Eltern(w);
        if (IstVorfahr(v.get(), ziel))
          break;
        if (const auto alt = v->VisualParent())
          alt->RemoveVisualChild(v);
        ziel->AddVisualChild(v);
        break;
      }
      case 7:
        // Ein Beobachter kommt oder geht.
        if (Abos[i])
          Loese(i);
        else
          Abonniere(i);
        break;
      case 8: {
        // Der Knoten stirbt; seine Kinder hält nur noch der Test, ihr Elter ist abgelaufen.
        if (v == Inhalt)
          break;
        Knoten_[i] = nullptr;
        Loese(i);
        std::vector<Ref<Visual>> kinder;
        for (std::int32_t k = 0; k < v->KinderAnzahl(); ++k)
          kinder.push_back(v->GetVisualChild(k));
        if (const auto alt = v->VisualParent())
          alt->RemoveVisualChild(v);
        v.reset();
        for (auto& k : kinder)
          k->SetValue(UIElement::IsEnabledProperty, w.Ganz(2) != 0);
        break;
      }
      default:
        v->SetVisibility(w.Ganz(3) != 0 ? Visibility::Visible : Visibility::Hidden);
        break;
    }
  }

  // Alles, was von aussen zu sehen ist, ausser den Pixeln.
  std::string Stand() const {
    std::string s;
    for (std::size_t i = 0; i < Knoten_.size(); ++i) {
      const Visual* v = Knoten_[i].get();
      if (!v) {
        s += "- ";
        continue;
      }
      s += v->GetValue(UIElement::IsEnabledProperty) ? '1' : '0';
      if (const auto* e = dynamic_cast<const UIElement*>(v)) {
        s += e->IsEnabledRef() ? 'r' : 'g';
        s += e->HatFokus ? '*' : '.';
        s += e->MessungUngueltig() ? 'M' : 'm';
        s += e->AnordnungUngueltig() ? 'O' : 'o';
        s += e->GetValue(UIElement::IsFocusedProperty) ? 'F' : 'f';
      }
      s += ' ';
    }
    const UIElement* f = Verwaltung.Fokus();
    for (std::size_t i = 0; i < Knoten_.size(); ++i)
      if (f && Knoten_[i].get() == f)
        s += "Fokus " + std::to_string(i);
    for (const auto& p : Protokoll)
      s += ' ' + p;
    return s;
  }

  std::string Treffer(Wuerfel& w) {
    std::string s;
    for (int k = 0; k < 6; ++k) {
      const Ref<Visual> t = W->HitTest(w.Ganz(kSeite), w.Ganz(kSeite));
      std::size_t j = 0;
      while (j < Knoten_.size() && Knoten_[j] != t)
        ++j;
      s += std::to_string(t ? static_cast<int>(j) : -1) + ' ';
    }
    return s;
  }
};

struct Ergebnis {
  int Schritte = 0;
  int Gesperrt = 0;
};

Ergebnis Spiele(unsigned saat, bool nurOben = false) {
  Ergebnis erg;
  Wuerfel wg(saat), wk(saat);
  Lauf gerade, kurz;
  gerade.NurOben = kurz.NurOben = nurOben;
  auto beide = [&](auto&& f) {
    UIElement::SetzeGeradeWeitergabe(true);
    f(gerade, wg);
    UIElement::SetzeGeradeWeitergabe(false);
    f(kurz, wk);
  };
  beide([](Lauf& l, Wuerfel& w) {
    for (int i = 0; i < 14; ++i)
      l.Lege(w);
    for (std::size_t i = 1; i < l.Knoten_.size(); ++i)
      if (w.Ganz(4) == 0)
        l.Abonniere(i);
  });
  for (int s = 0; s < 160; ++s) {
    std::string standG, standK, trefferG, trefferK;
    graphics::PixelRechteck schmutzG, schmutzK;
    beide([&](Lauf& l, Wuerfel& w) {
      l.Protokoll.clear();
      l.Schritt(w);
      auto& stand = &l == &gerade ? standG : standK;
      stand = l.Stand();
      (&l == &gerade ? schmutzG : schmutzK) = l.Fenster.Bild();
      (&l == &gerade ? trefferG : trefferK) = l.Treffer(w);
    });
    EXPECT_EQ(standG, standK) << "Startwert " << saat << ", Schritt " << s;
    EXPECT_EQ(schmutzG, schmutzK) << "Startwert " << saat << ", Schritt " << s;
    EXPECT_EQ(trefferG, trefferK) << "Startwert " << saat << ", Schritt " << s;
    EXPECT_TRUE(gerade.Fenster.Flaeche().Pixel() == kurz.Fenster.Flaeche().Pixel())
        << "Startwert " << saat << ", Schritt " << s;
    if (standG != standK)
      break;
    ++erg.Schritte;
    for (const auto& v : kurz.Knoten_)
      erg.Gesperrt += v && !v->GetValue(UIElement::IsEnabledProperty);
  }
  UIElement::SetzeGeradeWeitergabe(false);
  return erg;
}

TEST(Freiweitergabe, KurzerWegWieGeraderWeg) {
  AutomationBeobachtung::Zaehle(+1);
  Ergebnis summe;
  for (unsigned saat = 1; saat <= 24; ++saat) {
    const Ergebnis e = Spiele(saat);
    summe.Schritte += e.Schritte;
    summe.Gesperrt += e.Gesperrt;
  }
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(summe.Schritte, 24 * 160);
  // Der Vergleich sagt nur etwas, wenn gesperrte Knoten vorkommen.
  EXPECT_GT(summe.Gesperrt, 2000);
}

// Dasselbe, aber nur die obersten Knoten tragen einen eigenen Wert: die tieferen erben nur, auch in
// Ketten aus einem Knoten mit einem einzigen Kind, und der kurze Weg trägt den Wert weit hinunter.
TEST(Freiweitergabe, KurzerWegWieGeraderWegUnterErbendenKetten) {
  AutomationBeobachtung::Zaehle(+1);
  Ergebnis summe;
  for (unsigned saat = 1; saat <= 24; ++saat) {
    const Ergebnis e = Spiele(saat, true);
    summe.Schritte += e.Schritte;
    summe.Gesperrt += e.Gesperrt;
  }
  AutomationBeobachtung::Zaehle(-1);
  EXPECT_EQ(summe.Schritte, 24 * 160);
  EXPECT_GT(summe.Gesperrt, 2000);
}

// Der Fokus liegt tief unter einem Knoten, der gesperrt und wieder frei wird, dazwischen ein Element,
// dessen IsEnabledCore sperrt; beide Wege, je als Fall: unter Elementen verliert der Teilbaum den
// Fokus, ein blosses Visual reicht IsEnabled nicht weiter.
TEST(Freiweitergabe, GesperrterTeilbaumVerliertDenFokus) {
  for (const bool blosses : {false, true}) {
    std::string stand[2];
    for (const bool gerade : {true, false}) {
      UIElement::SetzeGeradeWeitergabe(gerade);
      Lauf l;
      Ref<Visual> oben = blosses ? Ref<Visual>(Neu<NurVisual>()) : Ref<Visual>(Neu<Knoten>());
      l.Inhalt->AddVisualChild(oben);
      auto mitte = NeuerKnoten<Sperrknoten>(0, 0, 20, 20, oben.get());
      auto unten = NeuerKnoten(0, 0, 10, 10, mitte.get());
      l.Knoten_.insert(l.Knoten_.end(), {oben, mitte, unten});
      l.Abos.resize(l.Knoten_.size());
      unten->SetValue(UIElement::FocusableProperty, true);
      ASSERT_TRUE(unten->Focus());
      oben->SetValue(UIElement::IsEnabledProperty, false);
      stand[gerade] = l.Stand();
      EXPECT_EQ(l.Verwaltung.Fokus() == nullptr, !blosses) << gerade;
      oben->SetValue(UIElement::IsEnabledProperty, true);
      stand[gerade] += " | " + l.Stand();
      EXPECT_TRUE(unten->IsEnabledRef()) << gerade << blosses;
      // Gesperrt, solange der Elter gesperrt ist: danach sperrt es selbst, auch wenn der Elter frei wird.
      oben->SetValue(UIElement::IsEnabledProperty, false);
      mitte->Frei = false;
      mitte->AktualisiereIsEnabled();
      oben->SetValue(UIElement::IsEnabledProperty, true);
      stand[gerade] += " | " + l.Stand();
      EXPECT_FALSE(mitte->IsEnabled()) << gerade << blosses;
      EXPECT_FALSE(unten->IsEnabledRef()) << gerade << blosses;
    }
    EXPECT_EQ(stand[0], stand[1]) << blosses;
  }
  UIElement::SetzeGeradeWeitergabe(false);
}

}  // namespace
}  // namespace velmor::ui::test
