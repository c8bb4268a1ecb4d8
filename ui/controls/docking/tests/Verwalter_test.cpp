// Der Verwalter des Andockbereichs im Testfenster: Zeigen und Verschieben als eine Tabelle aus
// Anfangsbaum, Schritten und Ergebnisbaum in einer Druckform, jede Fehlermeldung samt unverändertem
// Baum, die Absage neben einer schwebenden Gruppe, Fokus in verschachtelten Bereichen, die Grenze
// der gemerkten Plätze und das Entfernen des aktiven Inhalts.
//
// Die Druckform: eine Gruppe ist „[…]“ mit den Titeln ihrer Inhalte, eine Dokumentgruppe „D[…]“,
// eine Teilung „H(…)“ oder „V(…)“; eine Länge ausser 1* folgt nach „:“ (Pixel als Zahl, Sterne mit
// „*“). Grossbuchstaben sind Werkzeugfenster, Kleinbuchstaben Dokumente.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <thread>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Anordnungsbereich.h"

namespace velmor::ui::test {
namespace {

std::string Laenge(const UIElement* e) {
  const GridLength l = DockSplitPanel::GetLength(const_cast<UIElement*>(e));
  if (l.IsStar())
    return l.Value() == 1 ? "" : ":" + Zahl(l.Value()) + "*";
  return ":" + Zahl(l.Value());
}

std::string Druck(const Ref<UIElement>& k) {
  if (!k)
    return "-";
  if (k->TypVon().IstEin(DockTabGroup::KlassenTyp())) {
    const auto& g = static_cast<const DockTabGroup&>(*k);
    return (g.IsDocumentGroup() ? "D[" : "[") + Reihe(g) + "]" + Laenge(k.get());
  }
  auto& t = static_cast<DockSplitPanel&>(*k);
  std::string s = t.Orientation() == Orientation::Horizontal ? "H(" : "V(";
  for (std::int32_t i = 0; i < t.Children().Count(); ++i)
    s += (i ? " " : "") + Druck(t.Children().Item(i));
  return s + ")" + Laenge(k.get());
}

struct Verwalterprobe {
  Baukasten B{800, 600};
  Ref<DockManager> M = Neu<DockManager>();
  std::map<char, Ref<DockContent>> C;

  Verwalterprobe() {
    MitThema();
    B.Lege(M, 0, 0, 800, 600);
    B.Fenster->Eingabe();
  }

  Ref<DockContent> Neuer(char t) {
    Ref<DockContent> c = std::isupper(static_cast<unsigned char>(t))
                             ? Ref<DockContent>(Inhalt<DockPane>({t}))
                             : Ref<DockContent>(Inhalt<DockDocument>({t}));
    c->SetId(std::string(1, t));
    C[t] = c;
    return c;
  }
  Ref<DockContent> Von(char t) { return C.count(t) ? C[t] : Neuer(t); }

  // Liest einen Baum der Druckform.
  Ref<UIElement> Lies(const std::string& s, std::size_t& i) {
    Ref<UIElement> k;
    if (s[i] == 'H' || s[i] == 'V') {
      auto t = Neu<DockSplitPanel>();
      t->SetOrientation(s[i] == 'H' ? Orientation::Horizontal : Orientation::Vertical);
      i += 2;
      while (s[i] != ')') {
        if (s[i] == ' ')
          ++i;
        t->FuegeHinzu(Lies(s, i));
      }
      ++i;
      k = t;
    } else {
      auto g = Neu<DockTabGroup>();
      if (s[i] == 'D') {
        g->SetIsDocumentGroup(true);
        ++i;
      }
      for (++i; s[i] != ']'; ++i)
        g->Contents().Add(Von(s[i]));
      ++i;
      k = g;
    }
    if (i < s.size() && s[i] == ':') {
      std::size_t n = 0;
      const double w = std::stod(s.substr(i + 1), &n);
      i += 1 + n;
      const bool stern = i < s.size() && s[i] == '*';
      i += stern;
      DockSplitPanel::SetLength(k.get(), GridLength(w, stern ? GridUnitType::Star : GridUnitType::Pixel));
    }
    return k;
  }
  void Baue(const std::string& s) {
    std::size_t i = 0;
    M->SetRoot(s.empty() ? nullptr : Lies(s, i));
    B.Layout();
  }
  std::string Baum() const { return Druck(M->Root()); }
  std::string Aktiv() const {
    const Ref<DockContent> a = M->ActiveContent();
    return a ? a->Title() : "-";
  }

  static std::optional<Dock> Seite(char c) {
    switch (c) {
      case 'L':
        return Dock::Left;
      case 'T':
        return Dock::Top;
      case 'R':
        return Dock::Right;
      case 'B':
        return Dock::Bottom;
      default:
        return std::nullopt;
    }
  }
  Ref<DockTabGroup> GruppeVon(char t) {
    const Ref<DockContent> c = Von(t);
    return c->Gruppe() ? c->Gruppe() : c->FruehereGruppe();
  }
  // Schritte durch „;“ getrennt: „S x [Seite]“ zeigt, „M x y|- [Seite]“ verschiebt in die Gruppe
  // von y, „C x“ schliesst, „N x“ ersetzt x durch einen neuen Inhalt mit derselben Id, „E x“ nimmt
  // die (frühere) Gruppe von x aus dem Baum.
  void Laufe(const std::string& schritte) {
    std::istringstream s(schritte);
    std::string schritt;
    while (std::getline(s, schritt, ';')) {
      while (!schritt.empty() && schritt.front() == ' ')
        schritt.erase(0, 1);
      const char op = schritt[0], x = schritt[2];
      if (op == 'S')
        M->Show(Von(x), Seite(schritt.size() > 4 ? schritt[4] : '-'));
      else if (op == 'M')
        M->MoveTo(Von(x), schritt[4] == '-' ? nullptr : Von(schritt[4])->Gruppe(),
                  Seite(schritt.size() > 6 ? schritt[6] : '-'));
      else if (op == 'C')
        EXPECT_TRUE(Von(x)->Close());
      else if (op == 'N')
        Neuer(x);
      else if (op == 'E')
        M->Entferne(GruppeVon(x));
      B.Layout();
    }
  }
};

TEST(DockManager, ZeigenUndVerschiebenAlsTabelle) {
  struct Fall {
    const char* Anfang;
    const char* Schritte;
    const char* Soll;
    const char* Aktiv;
  };
  const Fall faelle[] = {
      // Zeigen ohne Seite und ohne frühere Gruppe: die Wurzel wird die neue Gruppe.
      {"", "S A", "[A]:250", "A"},
      // Seiten gegen und mit der Richtung der Wurzel.
      {"H([A] [B])", "S C T", "V([C]:160 H([A] [B]))", "C"},
      {"H([A] [B])", "S C R", "H([A] [B] [C]:250)", "C"},
      {"V([A] [B])", "S C L", "H([C]:250 V([A] [B]))", "C"},
      // Gemerkte Plätze: die Gruppe steht noch, über den Inhalt oder über die Tafel (neuer Inhalt
      // mit derselben Id); die Gruppe ist weg.
      {"H([A] [BX])", "C X; S X", "H([A] [BX])", "X"},
      {"H([A] [BX])", "C X; N X; S X", "H([A] [BX])", "X"},
      {"H([A] [X])", "C X; E X; S X", "H([X]:250 [A])", "X"},
      // Dokumente: in die Gruppe des aktiven Dokuments, sonst in die erste Dokumentgruppe, sonst
      // in eine neue rechts oder ans Ende einer Teilung; mit Seite in eine Werkzeuggruppe.
      {"H([A] D[ab] D[c])", "S c; S d", "H([A] D[ab] D[cd])", "d"},
      {"H([A] D[ab] D[c])", "S d", "H([A] D[abd] D[c])", "d"},
      {"[A]", "S a", "H([A] D[a])", "a"},
      {"V([A] [B])", "S a", "V([A] [B] D[a])", "a"},
      {"[A]", "S a B", "V([A] [a]:160)", "a"},
      // Wer schon in einer Gruppe steht, wird nur gewählt; die Seite zählt nicht.
      {"H([AB] [C])", "S B R", "H([AB] [C])", "B"},
      // In die eigene Gruppe: ohne Seite nichts, mit Seite geteilt (Sterne und Pixel halbiert, in
      // einer Spalte oder als Wurzel in einer neuen Zeile), mit nur einem Inhalt nichts.
      {"H([AB] [C])", "M A A", "H([AB] [C])", "-"},
      {"H([AB] [C])", "M A A R", "H([B]:0.5* [A]:0.5* [C])", "A"},
      {"H([AB]:300 [C])", "M A A L", "H([A]:150 [B]:150 [C])", "A"},
      {"V([AB] [C])", "M A A R", "V(H([B] [A]) [C])", "A"},
      {"[AB]:2*", "M B B R", "H([A] [B]):2*", "B"},
      {"H([A] [C])", "M A A R", "H([A] [C])", "-"},
      // In eine andere Gruppe, an eine äussere Seite, neben eine andere Gruppe.
      {"H([AB] [C])", "M A C", "H([B] [CA])", "A"},
      {"H([AB] [C])", "M A - T", "V([A]:160 H([B] [C]))", "A"},
      {"H([AB] V([C] [D]))", "M A C B", "H([B] V([C]:0.5* [A]:0.5* [D]))", "A"},
      // Eine leere Werkzeuggruppe bleibt; eine leere Dokumentgruppe fällt weg, und bleibt der
      // Teilung nur ein Kind, tritt es mit ihrer Länge an ihre Stelle.
      {"H([A] [B])", "M A B", "H([] [BA])", "A"},
      {"H([A] V(D[a] D[b]):300)", "M a b", "H([A] D[ba]:300)", "a"},
      {"H(D[a] D[b])", "M b a", "D[ab]", "b"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.Anfang) + " | " + f.Schritte);
    Verwalterprobe p;
    p.Baue(f.Anfang);
    p.Laufe(f.Schritte);
    EXPECT_EQ(p.Baum(), f.Soll);
    EXPECT_EQ(p.Aktiv(), f.Aktiv);
    // Der aktive Inhalt ist in seiner Gruppe gewählt, und nur seine Gruppe ist aktiv.
    for (const Ref<DockTabGroup>& g : p.M->Groups()) {
      const bool eigene = p.M->ActiveContent() && p.M->ActiveContent()->Gruppe() == g;
      EXPECT_EQ(g->IsActive(), eigene);
      if (eigene) {
        EXPECT_EQ(g->SelectedContent(), p.M->ActiveContent());
      }
    }
    // Kein Inhalt ging verloren: jeder, der in einer Gruppe steht, steht im Baum.
    for (const auto& [t, c] : p.C)
      if (c->Gruppe()) {
        EXPECT_TRUE(p.M->Gehoert(*c)) << t;
      }
  }
}

TEST(DockManager, AbfragenUndAktivesDokument) {
  Verwalterprobe p;
  p.Baue("H([AB] V(D[ab] D[c]))");
  EXPECT_EQ(p.M->Groups().size(), 3u);
  EXPECT_EQ(p.M->Contents().size(), 5u);
  EXPECT_EQ(p.M->DocumentGroup(), p.C['a']->Gruppe());
  EXPECT_EQ(p.M->Find("c"), p.C['c']);
  EXPECT_EQ(p.M->Find("zz"), nullptr);
  EXPECT_EQ(p.M->ElternVon(p.C['a']->Gruppe().get())->Orientation(), Orientation::Vertical);
  EXPECT_EQ(p.M->ElternVon(p.M->Root().get()), nullptr);
  EXPECT_EQ(DockManager::Von(*p.C['A']->Gruppe()), p.M);
  EXPECT_EQ(DockManager::TeilungenIn(p.M->Root()).size(), 2u);
  // Eine Unterklasse einer Gruppe zählt nicht.
  EXPECT_EQ(DockManager::GruppenIn(Neu<DockSplitPanel>()).size(), 0u);

  p.M->Show(p.C['c']);
  EXPECT_EQ(p.M->ActiveDocument(), p.C['c']);
  p.M->Show(p.C['A']);
  EXPECT_EQ(p.M->ActiveDocument(), p.C['c']) << "ein Werkzeugfenster lässt das aktive Dokument stehen";
  // Das aktive Dokument geht: das neu gewählte Dokument seiner Gruppe folgt, sonst keines.
  p.M->Show(p.C['b']);
  p.C['b']->Close();
  EXPECT_EQ(p.M->ActiveDocument(), p.C['a']);
  EXPECT_EQ(p.Aktiv(), "a");
  p.M->Show(p.C['c']);
  p.C['c']->Close();
  EXPECT_EQ(p.M->ActiveDocument(), nullptr);
  EXPECT_EQ(p.M->ActiveContent(), nullptr);

  // Eine neue Wurzel ohne den aktiven Inhalt löscht ihn.
  p.M->Show(p.C['A']);
  int meldungen = 0;
  auto abo = p.M->ActiveContentChanged().Abonniere([&](DockManager&, EventArgs&) { ++meldungen; });
  p.M->SetRoot(Neu<DockTabGroup>());
  EXPECT_EQ(p.M->ActiveContent(), nullptr);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(p.M->ActiveDocument(), nullptr);
}

TEST(DockManager, AktiverInhaltGehtMitDerWahl) {
  Verwalterprobe p;
  p.Baue("H([ABC] [D])");
  p.M->Show(p.C['B']);
  p.C['B']->Close();
  EXPECT_EQ(p.Aktiv(), "C");
  p.C['C']->Close();
  EXPECT_EQ(p.Aktiv(), "A");
  p.C['A']->Close();
  EXPECT_EQ(p.Aktiv(), "-");
  EXPECT_FALSE(p.M->Groups()[1]->IsActive());
  // Ein fremder Inhalt ist nicht erlaubt, keiner schon.
  EXPECT_THROW(p.M->SetActiveContent(Inhalt("X")), base::UngueltigeOperationFehler);
  p.M->SetActiveContent(p.C['D']);
  p.M->SetActiveContent(nullptr);
  EXPECT_EQ(p.Aktiv(), "-");
}

TEST(DockManager, FehlerAendernNichts) {
  Verwalterprobe p;
  p.Baue("H([AB] D[a])");
  Verwalterprobe andere;
  andere.Baue("[X]");
  const Ref<DockContent> fremd = andere.C['X'];
  const Ref<DockContent> lose = Inhalt("L");
  struct Fall {
    std::function<void()> Tu;
    std::string Meldung;
    const char* Parameter;
  };
  const Fall faelle[] = {
      {[&] { p.M->Show(nullptr); }, "Der Wert von „content“ darf nicht leer sein.", "content"},
      {[&] { p.M->MoveTo(nullptr, nullptr); }, "Der Wert von „content“ darf nicht leer sein.", "content"},
      {[&] { p.M->MoveTo(p.C['A'], nullptr); }, "Eine Gruppe, eine Seite oder beides.", "gruppe"},
      {[&] { p.M->MoveTo(fremd, p.C['B']->Gruppe()); }, "„X“ steht nicht in diesem Andock-Bereich.", nullptr},
      {[&] { p.M->MoveTo(lose, nullptr, Dock::Left); }, "„L“ steht nicht in diesem Andock-Bereich.", nullptr},
      {[&] { p.M->SetActiveContent(fremd); }, "„X“ steht nicht in diesem Andock-Bereich.", nullptr},
      {[&] { p.M->MoveTo(p.C['A'], fremd->Gruppe()); }, "Die Gruppe steht nicht in diesem Andock-Bereich.",
       nullptr},
      {[&] { p.M->MoveTo(p.C['a'], p.C['A']->Gruppe()); }, "„a“ kann dort nicht andocken.", nullptr},
      {[&] { p.M->MoveTo(p.C['a'], nullptr, Dock::Top); }, "„a“ kann dort nicht andocken.", nullptr},
      {[&] { p.M->Show(fremd); }, "„X“ steht in einem anderen Andock-Bereich.", nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Meldung);
    try {
      f.Tu();
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::ArgumentFehler& e) {
      EXPECT_EQ(e.Meldung(), f.Meldung);
      EXPECT_EQ(e.Parameter(), f.Parameter ? f.Parameter : "?");
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.Meldung(), f.Meldung);
      EXPECT_EQ(f.Parameter, nullptr);
    }
    EXPECT_EQ(p.Baum(), "H([AB] D[a])");
    EXPECT_EQ(andere.Baum(), "[X]");
  }
  // Von einem fremden Thread: der Fehler des Objekts, vor jeder Änderung.
  std::string meldung;
  std::thread([&] {
    try {
      p.M->Show(p.C['A'], Dock::Left);
    } catch (const base::Fehler& e) {
      meldung = e.what();
    }
  }).join();
  EXPECT_EQ(meldung.rfind("Dieses Objekt gehört Thread ", 0), 0u) << meldung;
  EXPECT_EQ(p.Baum(), "H([AB] D[a])");
}

TEST(DockManager, NebenEinerSchwebendenGruppeWirdAbgewiesen) {
  Verwalterprobe p;
  p.Baue("H([AB] [C])");
  auto schwebend = Neu<DockTabGroup>();
  auto fenster = Neu<FrameworkElement>();
  schwebend->SetIsFloating(true);
  schwebend->SetSchwebendesFenster(fenster);
  DockManager::FensterHaken() = [&](const VelmorObject& f) { return &f == fenster.get() ? p.M : nullptr; };
  schwebend->Contents().Add(p.Neuer('F'));
  p.M->FuegeFensterHinzu({fenster, schwebend});
  EXPECT_EQ(DockManager::Von(*schwebend), p.M);
  EXPECT_TRUE(p.M->Gehoert(*p.C['F']));
  EXPECT_EQ(p.M->Groups().back(), schwebend);
  for (Dock seite : {Dock::Left, Dock::Top, Dock::Right, Dock::Bottom}) {
    try {
      p.M->MoveTo(p.C['A'], schwebend, seite);
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.Meldung(), "Neben dieser Gruppe lässt sich nicht andocken.");
    }
    EXPECT_THROW(p.M->Neben(schwebend, Neu<DockTabGroup>(), seite), base::UngueltigeOperationFehler);
    EXPECT_EQ(p.Baum(), "H([AB] [C])");
    EXPECT_EQ(p.C['A']->Gruppe(), p.C['B']->Gruppe());
  }
  // Ohne Seite in die schwebende Gruppe geht es; leer geworden schliesst ihr Fenster.
  p.M->MoveTo(p.C['A'], schwebend);
  EXPECT_EQ(Reihe(*schwebend), "FA");
  EXPECT_EQ(p.Baum(), "H([B] [C])");
  p.M->MoveTo(p.C['A'], p.C['C']->Gruppe());
  p.C['F']->Close();
  EXPECT_TRUE(p.M->Fensterliste().empty());
  EXPECT_FALSE(p.M->Gehoert(*p.C['F']));
  DockManager::FensterHaken() = nullptr;
}

TEST(DockManager, ErsetzeNurAnDerGenanntenStelle) {
  Verwalterprobe p;
  p.Baue("H([A] [B])");
  const Ref<DockTabGroup> fremd = Neu<DockTabGroup>();
  // Ohne Elter zählt nur die Wurzel, mit Elter nur sein Kind: sonst ginge der Baum verloren.
  EXPECT_THROW(p.M->Ersetze(fremd, Neu<DockTabGroup>(), nullptr), base::UngueltigeOperationFehler);
  EXPECT_THROW(
      p.M->Ersetze(fremd, Neu<DockTabGroup>(), std::static_pointer_cast<DockSplitPanel>(p.M->Root())),
      base::UngueltigeOperationFehler);
  EXPECT_EQ(p.Baum(), "H([A] [B])");
  // Ein neues Element mit fremdem Elter: der alte Platz bleibt besetzt.
  auto anderswo = Neu<DockSplitPanel>();
  auto besetzt = Neu<DockTabGroup>();
  anderswo->FuegeHinzu(besetzt);
  EXPECT_ANY_THROW(p.M->Ersetze(p.M->Root(), besetzt, nullptr));
  EXPECT_EQ(p.Baum(), "H([A] [B])");
  EXPECT_ANY_THROW(p.M->AnDieSeite(besetzt, Dock::Top));
  EXPECT_EQ(p.Baum(), "H([A] [B])");
}

TEST(DockManager, FokusAktiviertDenInnerstenEigenenInhalt) {
  Verwalterprobe p;
  p.Baue("H([A] [B])");
  // In B steht ein zweiter Bereich mit einem Werkzeugfenster, darin ein Knopf.
  auto innen = Neu<DockManager>();
  auto tief = Inhalt("I");
  auto knopf = Neu<Button>();
  tief->SetContent(knopf);
  auto g = Neu<DockTabGroup>();
  g->Contents().Add(tief);
  innen->SetRoot(g);
  p.C['B']->SetContent(innen);
  auto knopfA = Neu<Button>();
  p.C['A']->SetContent(knopfA);
  p.B.Layout();

  ASSERT_TRUE(knopf->Focus());
  EXPECT_EQ(innen->ActiveContent(), tief);
  EXPECT_EQ(p.Aktiv(), "B") << "der Inhalt des inneren Bereichs wird übergangen";
  ASSERT_TRUE(knopfA->Focus());
  EXPECT_EQ(p.Aktiv(), "A");
  EXPECT_TRUE(p.C['A']->Gruppe()->IsActive());
  EXPECT_FALSE(p.C['B']->Gruppe()->IsActive());
}

TEST(DockManager, GemerktePlaetzeHoechstens10000) {
  Verwalterprobe p;
  p.Baue("H([A] [B])");
  const Ref<DockTabGroup> g = p.C['A']->Gruppe();
  const auto schliesse = [&](const std::string& id, const Ref<DockTabGroup>& in) {
    auto c = Inhalt("x");
    c->SetId(id);
    in->Contents().Add(c);
    EXPECT_TRUE(c->Close());
  };
  for (int i = 0; i < 10001; ++i)
    schliesse("id" + std::to_string(i), g);
  ASSERT_EQ(p.M->GeschlossenePlaetze().size(), 10000u);
  EXPECT_EQ(p.M->GeschlossenePlaetze().front().Id, "id0");
  EXPECT_EQ(p.M->GeschlossenePlaetze().back().Id, "id9999");
  // Ein schon gemerkter Eintrag wird auch in der vollen Tafel ersetzt und behält seine Stelle.
  schliesse("id5", p.C['B']->Gruppe());
  EXPECT_EQ(p.M->GeschlossenePlaetze()[5].Gruppe.lock(), p.C['B']->Gruppe());
  // Ohne Id, als Dokument: nichts.
  schliesse("", g);
  auto doc = Inhalt<DockDocument>("d");
  doc->SetId("doc");
  g->Contents().Add(doc);
  doc->Close();
  EXPECT_EQ(p.M->GeschlossenePlaetze().size(), 10000u);
  auto neu = Inhalt("n");
  neu->SetId("id10000");
  EXPECT_EQ(p.M->FruehererPlatz(*neu), nullptr);
  neu->SetId("id5");
  EXPECT_EQ(p.M->FruehererPlatz(*neu), p.C['B']->Gruppe());
  // Eine ersetzte Tafel behält die Folge, fasst doppelte Ids zusammen und lässt leere weg.
  p.M->SetzeGeschlossenePlaetze({{"b", g}, {"", g}, {"a", g}, {"b", p.C['B']->Gruppe()}});
  ASSERT_EQ(p.M->GeschlossenePlaetze().size(), 2u);
  EXPECT_EQ(p.M->GeschlossenePlaetze()[0].Id, "b");
  EXPECT_EQ(p.M->GeschlossenePlaetze()[0].Gruppe.lock(), p.C['B']->Gruppe());
  EXPECT_EQ(p.M->GeschlossenePlaetze()[1].Id, "a");
  EXPECT_EQ(p.M->FruehererPlatz(*neu), nullptr);
}

TEST(DockManager, FehlerAusClosingLaufenDurchUndLassenDenBaumGanz) {
  Verwalterprobe p;
  p.Baue("H([AB] [C])");
  p.M->Show(p.C['A']);
  auto abo = p.C['A']->Closing().Abonniere(
      [](DockContent&, CancelEventArgs&) { throw base::UngueltigeOperationFehler("nein"); });
  EXPECT_THROW(p.C['A']->Close(), base::UngueltigeOperationFehler);
  EXPECT_EQ(p.Baum(), "H([AB] [C])");
  EXPECT_EQ(p.Aktiv(), "A");
}

}  // namespace
}  // namespace velmor::ui::test
