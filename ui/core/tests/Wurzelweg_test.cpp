// Die Wege zur Wurzel, die ein Element geht, wenn es verborgen oder gesperrt wird: die
// Überlagerungsebene der Fensterwurzel (OverlayEbene::Von) und die Eingabeverwaltung, die Fokus und
// Fang abgibt. Auf dem Besitzerthread gehen beide über die rohen Elternzeiger; verglichen wird mit
// den Wegen, die je Schritt den Elter sperren (GeraderElternweg.h und EingabeVerwaltung::Von), über
// zufällige Bäume aus Elementen und blossen Visuals, mit Ketten bis zur tiefsten Ebene eines Baums,
// losgelösten Bäumen, einem Fenster unter einem Visual und einer zweiten Verwaltung.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/GeraderElternweg.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

// Ein Baum hat höchstens 1024 Ebenen: sein tiefstes Visual liegt 1023 Schritte unter der Wurzel.
constexpr int kTiefsteEbene = 1023;

// true, wenn v gleich vorfahr ist oder darunter liegt, über gesperrte Elter.
bool GeradeUnter(const Visual* v, const Visual* vorfahr) {
  Ref<Visual> halt;
  for (std::int32_t n = 0; v && n <= Visual::kMaxTiefe; ++n) {
    if (v == vorfahr)
      return true;
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

// Die Schritte von v bis zu seiner Wurzel.
int Tiefe(const Visual& v) {
  int n = 0;
  for (Ref<Visual> p = v.VisualParent(); p; p = p->VisualParent())
    ++n;
  return n;
}

// Ein zufälliger Baum unter wurzel aus fokussierbaren Elementen (mit visuals auch blossen Visuals,
// die aber nichts erben dürfen, was nur Elemente kennen), dazu eine Kette aus Elementen, die tiefe
// Schritte unter wurzel reicht, höchstens bis zur tiefsten Ebene, die ein Baum haben kann.
void Wachse(Wuerfel& w, Visual& wurzel, std::vector<Ref<Visual>>& alle, int knoten, int tiefe, bool visuals) {
  const std::size_t anfang = alle.size();
  const auto neu = [&](Visual* eltern) -> Visual* {
    if (visuals && w.Ganz(5) == 0) {
      alle.push_back(NeuerKnoten<NurVisual>(0, 0, 10, 10, eltern));
    } else {
      auto e = NeuerKnoten(0, 0, 10, 10, eltern);
      e->SetValue(UIElement::FocusableProperty, true);
      alle.push_back(e);
    }
    return alle.back().get();
  };
  for (int i = 0; i < knoten; ++i) {
    const std::size_t n = alle.size() - anfang;
    neu(n == 0 || w.Ganz(4) == 0 ? &wurzel : alle[anfang + std::size_t(w.Ganz(int(n)))].get());
  }
  Visual* p = &wurzel;
  for (int i = std::min(tiefe, kTiefsteEbene - Tiefe(wurzel)); i > 0; --i) {
    auto e = NeuerKnoten(0, 0, 10, 10, p);
    e->SetValue(UIElement::FocusableProperty, true);
    alle.push_back(e);
    p = e.get();
  }
}

TEST(Wurzelweg, OverlayEbeneWieGeradeForm) {
  Wuerfel w(137);
  // Fensterwurzeln mit Inhalt (Ketten knapp unter, an und über der Grenze), ein Element und ein
  // blosses Visual als Wurzel ohne Fenster, und ein Fenster, das selbst unter einem Visual hängt.
  std::vector<Ref<Visual>> alle;
  std::vector<Ref<Fensterwurzel>> fenster;
  for (const int tiefe : {3, kTiefsteEbene - 40, kTiefsteEbene}) {
    auto inhalt = NeuerKnoten(0, 0, 100, 100);
    fenster.push_back(Fensterwurzel::Erzeuge(inhalt));
    alle.push_back(fenster.back());
    alle.push_back(inhalt);
    Wachse(w, *inhalt, alle, 40, tiefe, true);
  }
  auto element = NeuerKnoten(0, 0, 100, 100);
  alle.push_back(element);
  Wachse(w, *element, alle, 30, 5, true);
  auto visual = NeuerKnoten<NurVisual>(0, 0, 100, 100);
  alle.push_back(visual);
  Wachse(w, *visual, alle, 30, 5, true);
  auto traeger = NeuerKnoten<NurVisual>(0, 0, 100, 100);
  alle.push_back(traeger);
  auto unten = Fensterwurzel::Erzeuge(NeuerKnoten(0, 0, 100, 100));
  traeger->AddVisualChild(unten);
  alle.push_back(unten);

  int mitEbene = 0, ohne = 0;
  std::vector<OverlayEbene*> gerade;
  for (const auto& v : alle) {
    gerade.push_back(GeradeOverlayEbene(*v));
    ASSERT_EQ(OverlayEbene::Von(v.get()), gerade.back()) << "Knoten " << gerade.size() - 1;
    (gerade.back() ? mitEbene : ohne)++;
  }
  EXPECT_GT(mitEbene, 2000);
  EXPECT_GT(ohne, 50);
  for (const auto& f : fenster)
    EXPECT_EQ(OverlayEbene::Von(f.get()), &f->Ebene());
  EXPECT_EQ(OverlayEbene::Von(unten.get()), nullptr);

  // Von einem fremden Thread geht der Weg über gesperrte Elter; das Ergebnis bleibt dasselbe.
  std::vector<OverlayEbene*> fremd(alle.size());
  std::thread([&] {
    for (std::size_t i = 0; i < alle.size(); ++i)
      fremd[i] = OverlayEbene::Von(alle[i].get());
  }).join();
  EXPECT_EQ(fremd, gerade);
}

// Dieselben Arten von Wurzeln für die Eingabeverwaltung: Elemente mit und ohne Verwaltung, ein
// blosses Visual, Ketten an der Grenze und ein Element mit Verwaltung unter einem Visual.
TEST(Wurzelweg, EingabeverwaltungWieGeradeForm) {
  Wuerfel w(139);
  std::vector<Ref<Visual>> alle;
  std::vector<std::unique_ptr<EingabeVerwaltung>> verwaltungen;
  for (const int tiefe : {3, kTiefsteEbene - 40, kTiefsteEbene}) {
    auto wurzel = NeuerKnoten(0, 0, 100, 100);
    verwaltungen.push_back(std::make_unique<EingabeVerwaltung>(wurzel));
    alle.push_back(wurzel);
    Wachse(w, *wurzel, alle, 40, tiefe, true);
  }
  auto ohneVerwaltung = NeuerKnoten(0, 0, 100, 100);
  alle.push_back(ohneVerwaltung);
  Wachse(w, *ohneVerwaltung, alle, 30, 5, true);
  auto visual = NeuerKnoten<NurVisual>(0, 0, 100, 100);
  alle.push_back(visual);
  Wachse(w, *visual, alle, 30, 5, true);
  auto unten = NeuerKnoten(0, 0, 100, 100);
  verwaltungen.push_back(std::make_unique<EingabeVerwaltung>(unten));
  visual->AddVisualChild(unten);
  alle.push_back(unten);

  int mitVerwaltung = 0, ohne = 0;
  std::vector<EingabeVerwaltung*> gerade;
  for (const auto& v : alle) {
    gerade.push_back(GeradeEingabeverwaltung(*v));
    ASSERT_EQ(EingabeVerwaltung::Von(v.get()), gerade.back()) << "Knoten " << gerade.size() - 1;
    (gerade.back() ? mitVerwaltung : ohne)++;
  }
  EXPECT_GT(mitVerwaltung, 100);
  EXPECT_GT(ohne, 50);
  EXPECT_EQ(EingabeVerwaltung::Von(unten.get()), nullptr);

  // Von einem fremden Thread geht der Weg über gesperrte Elter; das Ergebnis bleibt dasselbe.
  std::vector<EingabeVerwaltung*> fremd(alle.size());
  std::thread([&] {
    for (std::size_t i = 0; i < alle.size(); ++i)
      fremd[i] = EingabeVerwaltung::Von(alle[i].get());
  }).join();
  EXPECT_EQ(fremd, gerade);
}

TEST(Wurzelweg, VerbergenUndSperrenGebenEingabeAbWieGeradeForm) {
  int verloren = 0, behalten = 0;
  for (unsigned saat = 1; saat <= 24; ++saat) {
    Wuerfel w(saat);
    auto wurzel = NeuerKnoten(0, 0, 100, 100);
    auto zweite = NeuerKnoten(0, 0, 100, 100);
    auto los = NeuerKnoten(0, 0, 100, 100);
    EingabeVerwaltung verwaltung(wurzel), andere(zweite);
    std::vector<Ref<Visual>> alle{wurzel, zweite, los};
    // Jede vierte Saat mit einer Kette bis zur tiefsten Ebene, deren Ende den Fokus nehmen kann.
    Wachse(w, *wurzel, alle, 40, saat % 4 == 0 ? kTiefsteEbene : 4, false);
    Wachse(w, *zweite, alle, 10, 3, false);
    Wachse(w, *los, alle, 10, 3, false);
    verwaltung.Verarbeite(Zeig(EingabeArt::ZeigerBewegt, 500, 500));

    const auto element = [&] {
      for (;;)
        if (Visual* v = alle[std::size_t(w.Ganz(int(alle.size())))].get();
            v->TypVon().IstEin(UIElement::KlassenTyp()) && v->Visibility() == Visibility::Visible &&
            static_cast<UIElement*>(v)->IsEnabled())
          return static_cast<UIElement*>(v);
    };
    for (int schritt = 0; schritt < 12; ++schritt) {
      // Fokus und Fang auf Elementen unter der Wurzel, oft auf dem Ende der Kette.
      UIElement* fokus = saat % 4 == 0 && w.Ganz(2) ? static_cast<UIElement*>(alle.back().get()) : element();
      verwaltung.Fokussiere(fokus);
      verwaltung.Fange(element(), 1);
      UIElement* const f = verwaltung.Fokus();
      UIElement* const g = verwaltung.Fang(1);
      // Verborgen oder gesperrt wird ein Vorfahr des Fokus, des Fangs oder irgendein Element.
      UIElement* ziel = element();
      if (const int wahl = w.Ganz(3); wahl < 2 && (wahl == 0 ? f : g)) {
        Ref<Visual> v = std::static_pointer_cast<Visual>((wahl == 0 ? f : g)->shared_from_this());
        for (int n = w.Ganz(6); n > 0 && v->VisualParent(); --n)
          v = v->VisualParent();
        if (v->TypVon().IstEin(UIElement::KlassenTyp()) && v != wurzel)
          ziel = static_cast<UIElement*>(v.get());
      }
      const bool beiDerVerwaltung = EingabeVerwaltung::Von(ziel) == &verwaltung;
      const bool fokusFaellt = beiDerVerwaltung && f && GeradeUnter(f, ziel);
      const bool fangFaellt = beiDerVerwaltung && g && GeradeUnter(g, ziel);
      switch (w.Ganz(3)) {
        case 0:
          ziel->SetVisibility(Visibility::Hidden);
          break;
        case 1:
          ziel->SetVisibility(Visibility::Collapsed);
          break;
        default:
          ziel->SetValue(UIElement::IsEnabledProperty, false);
      }
      SCOPED_TRACE(testing::Message() << "Saat " << saat << ", Schritt " << schritt);
      if (fokusFaellt)
        EXPECT_FALSE(GeradeUnter(verwaltung.Fokus(), ziel));
      else
        EXPECT_EQ(verwaltung.Fokus(), f);
      EXPECT_EQ(verwaltung.Fang(1), fangFaellt ? nullptr : g);
      (fokusFaellt || fangFaellt ? verloren : behalten)++;
      // Für den nächsten Schritt wieder sichtbar und frei.
      ziel->ClearValue(Visual::VisibilityProperty);
      ziel->ClearValue(UIElement::IsEnabledProperty);
    }
  }
  // Beide Ausgänge kommen oft genug vor.
  EXPECT_GT(verloren, 60);
  EXPECT_GT(behalten, 60);
}

}  // namespace
}  // namespace velmor::ui::test
