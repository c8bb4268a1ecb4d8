// Vergleich des Ladens einer Anordnung mit der geraden Form (AnordnungGeradeLaden): zufällige Texte
// mit doppelten, unbekannten, fremden und falsch getypten Ids, ausgeblendeten Einträgen und
// gemerkten Plätzen mit beliebigen Gruppenindizes, schwebenden Fenstern und aktivem Inhalt werden
// in zwei gleich vorbereitete Bereiche geladen, einmal auf jedem Weg. Verglichen wird alles, was
// sich von aussen sehen lässt: Ergebnis, Rückrufe, Baum mit Längen, Minimen, Sichtbarkeit, Art,
// Wahl und Aktivität jeder Gruppe, die Reiter mit Namen und Wahl, Ränder, Fenster, gemerkte Plätze,
// aktive Inhalte, die Liste der zuletzt aktiven, der Platz jedes Inhalts und der geschriebene Text;
// dazu die lokalen Werte der Knoten und Reiter (Sichtbarkeit, Länge, Minimum, Aktivität, Art, Wahl),
// denn ein lokaler Wert gleich dem Standard ist nicht dasselbe wie keiner.
// Dazu prüft jeder Lauf die Reiter gegen die gerade Rechnung aus Titel und Art der Gruppe und die
// Dokumentgruppe gegen die erste der Liste aller Gruppen. Die Lesephase allein vergleicht ihren Plan
// und jede Ablehnung mit der geraden Form, die einen JsonWert baut, auch über gestörte Texte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/tests/Anordnungsbereich.h"
#include "ui/controls/docking/tests/Anordnungskette.h"

namespace velmor::ui::test {
namespace {

std::string Art(Visibility v) {
  return v == Visibility::Visible ? "s" : v == Visibility::Hidden ? "h" : "c";
}

// Ob und mit welchem Wert eine Eigenschaft lokal gesetzt ist: ein lokaler Wert, der dem Standard
// gleicht, ist etwas anderes als keiner (er schlägt einen Stil und bleibt beim Ändern des Standards).
template <class T, class Text>
std::string Lokal(const VelmorObject& o, const VelmorProperty<T>* p, const char* name, Text&& text) {
  T w{};
  return o.TryReadLocalValue(p, w) ? std::string(" ") + name + "=" + text(w) : std::string();
}

std::string LokalWahr(const VelmorObject& o, const VelmorProperty<bool>* p, const char* name) {
  return Lokal(o, p, name, [](bool w) { return std::string(w ? "1" : "0"); });
}

std::string LokaleWerte(const UIElement& e) {
  std::string s = Lokal(e, UIElement::VisibilityProperty, "V", Art);
  s += Lokal(e, DockSplitPanel::LengthProperty, "L",
             [](const GridLength& l) { return Zahl(l.Value()) + (l.IsAbsolute() ? "px" : "*"); });
  s += Lokal(e, DockSplitPanel::MinLengthProperty, "M", Zahl);
  return s;
}

// Titel und Id unterscheiden sich, damit ein Reiter, der das Falsche zeigt, auffällt.
std::string TitelVon(const std::string& id) {
  return "Titel " + id;
}

struct Bereich : Anordnungsbereich {
  Bereich() { Titel = TitelVon; }
};

// Vor dem Laden: ein Baum mit Werkzeug- und Dokumentgruppen, ein ausgeblendeter Eintrag, ein
// schwebendes Fenster, ein gemerkter Platz, ein aktiver Inhalt; „F“ steht in einem fremden Bereich.
void Bereite(Bereich& b, Bereich& fremd) {
  DockManager& m = *b.M;
  fremd.M->Show(b.Von("F"));
  m.Show(b.Von("a"));
  m.Show(b.Von("b"));
  m.Show(b.Von("A"), Dock::Left);
  b.Von("A")->Gruppe()->Contents().Add(b.Von("B"));
  m.Show(b.Von("C"), Dock::Right);
  m.Show(b.Von("D"), Dock::Bottom);
  m.Show(b.Von("E"), Dock::Top);
  b.B.Layout();
  m.AutoHide(*b.Von("D")->Gruppe());
  m.Float(b.Von("C"), graphics::Rect{10, 20, 300, 200});
  EXPECT_TRUE(b.Von("E")->Close());
  m.SetActiveContent(b.Von("B"));
  b.B.Layout();
}

// Ein zufälliger Text der Form, die der Leser annimmt (auch mit Werten, die er ersetzt).
class Erzeuger {
 public:
  explicit Erzeuger(std::uint32_t saat) : z_(saat) {}

  std::string Text() {
    std::string s = R"({"format": "Velmor.Andocken", "version": 1)";
    if (Wurf(8))
      s += R"(, "root": )" + Knoten(0);
    if (Wurf(2))
      s += R"(, "autoHidden": [)" + Liste(Zufall(0, 3), [&] { return Versteck(); }) + "]";
    if (Wurf(2))
      s += R"(, "floating": [)" + Liste(Zufall(0, 3), [&] { return Fenster(); }) + "]";
    if (Wurf(2))
      s += R"(, "closed": [)" + Liste(Zufall(0, 4), [&] { return Platz(); }) + "]";
    if (Wurf(2))
      s += R"(, "active": ")" + Id() + "\"";
    return s + "}";
  }

 private:
  int Zufall(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(z_); }
  // Mit einer Wahrscheinlichkeit von 1 - 1/n.
  bool Wurf(int n) { return Zufall(1, n) != 1; }

  template <class F>
  std::string Liste(int n, F&& eins) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += (i ? ", " : "") + eins();
    return s;
  }

  std::string Id() {
    static const char* const ids[] = {"A", "B", "C", "D", "E", "G",  "H",  "a",  "b",
                                      "c", "d", "e", "g", "F", "A2", "?x", "?y", ""};
    return ids[Zufall(0, static_cast<int>(std::size(ids)) - 1)];
  }

  std::string Ids() {
    return R"("items": [)" + Liste(Zufall(0, 4), [&] { return "\"" + Id() + "\""; }) + "]" +
           (Wurf(3) ? R"(, "selected": ")" + Id() + "\"" : std::string());
  }

  std::string Mass() {
    std::string s;
    switch (Zufall(0, 3)) {
      case 0:
        break;
      case 1:
        s += R"(, "length": {"value": )" + std::to_string(Zufall(0, 400)) + R"(, "unit": "pixel"})";
        break;
      case 2:
        s += R"(, "length": {"value": )" + std::to_string(Zufall(0, 4)) + R"(.5, "unit": "star"})";
        break;
      default:
        s += R"(, "length": 7)";
        break;
    }
    if (Wurf(3))
      s += R"(, "min": )" + std::to_string(Zufall(-5, 90));
    return s;
  }

  std::string Knoten(int tiefe) {
    if (tiefe < 4 && Wurf(3)) {
      const char* richtung = Wurf(2) ? "horizontal" : "vertical";
      return R"({"type": "split", "orientation": ")" + std::string(richtung) + "\"" + Mass() +
             R"(, "children": [)" + Liste(Zufall(0, 4), [&] { return Knoten(tiefe + 1); }) + "]}";
    }
    return R"({"type": "group")" + std::string(Wurf(2) ? R"(, "document": true)" : "") + Mass() + ", " +
           Ids() + "}";
  }

  std::string Versteck() {
    static const char* const seiten[] = {"left", "top", "right", "bottom"};
    return R"({"side": ")" + std::string(seiten[Zufall(0, 3)]) + R"(", "group": )" +
           std::to_string(Zufall(-1, 8)) + R"(, "size": )" + std::to_string(Zufall(0, 300)) + ", " + Ids() +
           "}";
  }

  std::string Fenster() {
    return "{" +
           (Wurf(3) ? R"("bounds": [)" + std::to_string(Zufall(-50, 500)) + ", " +
                          std::to_string(Zufall(0, 400)) + ", 300, 200], "
                    : std::string()) +
           std::string(Wurf(2) ? R"("document": true, )" : "") + Ids() + "}";
  }

  std::string Platz() {
    return R"({"id": ")" + Id() + R"(", "group": )" + std::to_string(Zufall(-1, 8)) + "}";
  }

  std::mt19937 z_;
};

// Wo ein Gruppe steht: „b3“ die vierte Gruppe des Baums, „f1“ die zweite schwebende, „-“ keine.
std::string Ort(const DockManager& m, const DockTabGroup* g) {
  if (!g)
    return "-";
  const std::vector<Ref<DockTabGroup>> baum = DockManager::GruppenIn(m.Root());
  for (std::size_t i = 0; i < baum.size(); ++i)
    if (baum[i].get() == g)
      return "b" + std::to_string(i);
  for (std::size_t i = 0; i < m.Fensterliste().size(); ++i)
    if (m.Fensterliste()[i].Gruppe.get() == g)
      return "f" + std::to_string(i);
  return "x";
}

std::string Id(const Ref<DockContent>& c) {
  return c ? c->Id() : "-";
}

// Was ein Knoten erbt (jede vererbende Eigenschaft in ihrer Textform) und wie viele Speicher er
// hält: das Einhängen eines frisch gebauten Teilbaums soll nichts anderes erben oder anlegen.
std::string Erbe(const VelmorObject& o) {
  std::string s = " erbt(";
  for (const VelmorProperty<>* p : VelmorProperty<>::VererbendeEigenschaften())
    s += p->Werttyp().Text(p->LiesAus(o)) + ";";
  return s + ") " + std::to_string(o.SpeicherAnzahl());
}

std::string Gruppe(const DockTabGroup& g) {
  std::string s = g.IsDocumentGroup() ? "D[" : "T[";
  const Ref<DockContent> gewaehlt = g.SelectedContent();
  for (const Ref<DockContent>& c : g.Contents())
    s += c->Id() + (c == gewaehlt ? "*" : "") + " ";
  s += "] " + Art(g.Visibility()) + (g.IsActive() ? " aktiv" : "") + (g.IsFloating() ? " schwebend" : "");
  s += " lokal(" + LokaleWerte(g) + LokalWahr(g, DockTabGroup::IsActiveProperty, "A") +
       LokalWahr(g, DockTabGroup::IsDocumentGroupProperty, "D") +
       LokalWahr(g, DockTabGroup::IsFloatingProperty, "F") +
       Lokal(g, DockTabGroup::SelectedContentProperty, "W",
             [](const Ref<VelmorObject>& w) {
               return w ? static_cast<const DockContent&>(*w).Id() : std::string("-");
             }) +
       ")";
  s += " Reiter(";
  for (const Ref<DockTabHeader>& kopf : g.Reiter()) {
    s += Id(kopf->Inhalt()) + ":" + kopf->AutomationDaten().Name() + (kopf->IsSelected() ? "*" : "") +
         Erbe(*kopf) + LokalWahr(*kopf, DockTabHeader::IsSelectedProperty, "S");
    if (const Ref<Button> zu = kopf->GetTemplateChild<Button>("PART_Schliessen"))
      s += "/" + Art(zu->Visibility());
    s += " ";
  }
  return s + ")";
}

std::string Knoten(const DockManager& m, const Ref<UIElement>& k, int tiefe) {
  if (!k)
    return "-\n";
  std::string s = std::string(static_cast<std::size_t>(tiefe) * 2, ' ') + Erbe(*k) + " ";
  const GridLength l = DockSplitPanel::GetLength(k.get());
  s += Zahl(l.Value()) + (l.IsAbsolute() ? "px" : "*") + " min " +
       Zahl(DockSplitPanel::GetMinLength(k.get())) + " ";
  if (&k->TypVon() == &DockTabGroup::KlassenTyp())
    return s + Gruppe(static_cast<const DockTabGroup&>(*k)) + "\n";
  auto& t = static_cast<DockSplitPanel&>(*k);
  s += std::string(t.Orientation() == Orientation::Horizontal ? "H " : "V ") + Art(t.Visibility()) +
       LokaleWerte(t) + "\n";
  for (std::int32_t i = 0; i < t.Children().Count(); ++i)
    s += Knoten(m, t.Children().Item(i), tiefe + 1);
  return s;
}

std::string Alles(Bereich& b) {
  const DockManager& m = *b.M;
  std::string s = "Schmutz " + Druckform(b.B.Wurzel->SchmutzBereich()) + "\n" + Knoten(m, m.Root(), 0);
  constexpr const char* seiten[] = {"Left", "Top", "Right", "Bottom"};
  for (const DockManager::Versteck& v : m.Verstecke()) {
    s += "V " + std::string(seiten[static_cast<int>(v.Seite)]) + " " + Zahl(v.Groesse) + " @" +
         Ort(m, v.Platz.get()) + (v.Platz && v.Platz->IsDocumentGroup() ? "D" : "") + " *" + Id(v.Gewaehlt) +
         ":";
    for (const Ref<DockPane>& p : v.Inhalte)
      s += " " + p->Id();
    s += "\n";
  }
  for (const DockManager::Schwebefenster& f : m.Fensterliste()) {
    const graphics::Rect r = static_cast<const DockFloatingWindow&>(*f.Fenster).FloatingBounds();
    s += "F " + Zahl(r.X) + "," + Zahl(r.Y) + "," + Zahl(r.Width) + "," + Zahl(r.Height) + " " +
         Gruppe(*f.Gruppe) + "\n";
  }
  s += "Schwebeebene " + std::to_string(m.Schwebeebene()->Children().Count()) + "\n";
  for (const DockManager::Platz& p : m.GeschlossenePlaetze())
    s += "P " + p.Id + ">" + Ort(m, p.Gruppe.lock().get()) + "\n";
  s += "A " + Id(m.ActiveContent()) + " D " + Id(m.ActiveDocument()) + " zuletzt";
  for (const Ref<DockContent>& c : m.Zuletzt())
    s += " " + c->Id();
  s += "\n";
  for (const auto& [id, c] : b.C)
    s += "I " + id + " in " + Ort(m, c->Gruppe().get()) + (c->VersteckManager() ? " versteckt" : "") +
         (c->VisualParent() ? " gezeigt" : "") + "\n";
  return s + m.SaveLayout();
}

// Die gerade Rechnung der Reiter (Name aus dem Titel des Inhalts, Wahl aus der Gruppe, der
// Schliessknopf nur in Dokumentgruppen und nur für schliessbare Inhalte) und der Dokumentgruppe (die
// erste in der Liste aller Gruppen).
void PruefeGerade(const DockManager& m) {
  Ref<DockTabGroup> dokumente;
  for (const Ref<DockTabGroup>& g : m.Groups())
    if (!dokumente && g->IsDocumentGroup())
      dokumente = g;
  EXPECT_EQ(m.DocumentGroup(), dokumente);
  for (const Ref<DockTabGroup>& g : m.Groups()) {
    ASSERT_EQ(g->Reiter().size(), static_cast<std::size_t>(g->Contents().Count()));
    for (std::size_t i = 0; i < g->Reiter().size(); ++i) {
      const Ref<DockTabHeader>& kopf = g->Reiter()[i];
      const Ref<DockContent>& c = g->Contents()[static_cast<std::int32_t>(i)];
      EXPECT_EQ(kopf->Inhalt(), c);
      EXPECT_EQ(kopf->AutomationDaten().Name(), c->Title());
      EXPECT_EQ(kopf->IsSelected(), c == g->SelectedContent());
      if (const Ref<Button> zu = kopf->GetTemplateChild<Button>("PART_Schliessen")) {
        EXPECT_EQ(zu->Visibility(),
                  g->IsDocumentGroup() && c->CanClose() ? Visibility::Visible : Visibility::Collapsed);
      }
    }
  }
}

// Die gerade Form auch im Kern: das Einhängen geht jede vererbende Eigenschaft durch, die Ausdehnung
// bildet jedes Kind ab; nichts wird vorab in den Cache geholt (die Inhalte beim Bau, die Gruppen
// beim Setzen von IsActive).
struct GeradeWache {
  GeradeWache() { Schalte(true); }
  ~GeradeWache() { Schalte(false); }
  static void Schalte(bool an) {
    AnordnungGeradeLaden(an);
    SetzeAnordnungTafelnGerade(an);
    VelmorObject::SetzeErbeGanz(an);
    Visual::SetzeAusdehnungGanz(an);
    VelmorObject::SetzeOhneVorabladen(an);
  }
};

struct Lauf {
  DockLayoutResult Ergebnis;
  std::vector<std::string> Gefragt;
  std::string Stand;
  // Jedes ActiveContentChanged des Verwalters mit dem aktiven Inhalt und Dokument, in der Folge.
  std::vector<std::string> Ereignisse;
};

// Nur die Tafeln des Ladens auf der geraden Form (Knoten je Id), alles andere schnell.
struct TafelWache {
  explicit TafelWache(bool an) { SetzeAnordnungTafelnGerade(an); }
  ~TafelWache() { SetzeAnordnungTafelnGerade(false); }
};

// Lädt den Text in einen vorbereiteten Bereich und ein zweites Mal über den geladenen Stand (Abbau
// des eben gebauten Baums); der Stand zählt je gleich nach dem Laden und nach einem Layout.
Lauf Lade(const std::string& text, bool gerade, bool tafelnGerade = false) {
  std::optional<GeradeWache> wache;
  if (gerade)
    wache.emplace();
  const TafelWache tafeln(gerade || tafelnGerade);
  Bereich b;
  Bereich fremd;
  Bereite(b, fremd);
  Lauf l;
  const auto abo = b.M->ActiveContentChanged().Abonniere([&l](DockManager& m, EventArgs&) {
    const Ref<DockContent> a = m.ActiveContent();
    const Ref<DockDocument> d = m.ActiveDocument();
    l.Ereignisse.push_back((a ? a->Id() : "-") + "/" + (d ? d->Id() : "-"));
  });
  l.Ergebnis = b.M->LoadLayout(text, b.Geber());
  // Schon vor dem ersten Layout, das die Vorlagen anwendet und dabei jede Gruppe noch einmal abgleicht.
  PruefeGerade(*b.M);
  l.Stand = Alles(b) + "\n--- angeordnet\n";
  b.B.Layout();
  PruefeGerade(*b.M);
  l.Stand += Alles(b);
  const DockLayoutResult zweites = b.M->LoadLayout(text, b.Geber());
  PruefeGerade(*b.M);
  l.Stand += "\n--- zweites Laden\n" + zweites.ToString() + "\n" + Alles(b) + "\n--- angeordnet\n";
  b.B.Layout();
  PruefeGerade(*b.M);
  l.Stand += Alles(b);
  l.Gefragt = b.Gefragt;
  return l;
}

// Lädt den Text in beiden Formen und vergleicht alles, was ein Aufrufer sieht; gibt die gerade Form.
Lauf GleicheFormen(const std::string& text) {
  Lauf gerade = Lade(text, true);
  const Lauf schnell = Lade(text, false);
  EXPECT_EQ(schnell.Ergebnis, gerade.Ergebnis);
  EXPECT_EQ(schnell.Gefragt, gerade.Gefragt);
  EXPECT_EQ(schnell.Stand, gerade.Stand);
  EXPECT_EQ(schnell.Ereignisse, gerade.Ereignisse);
  return gerade;
}

TEST(AnordnungVergleich, ZufaelligeTexteWieDieGeradeForm) {
  int mitBaum = 0, mitRand = 0;
  for (std::uint32_t saat = 1; saat <= 60; ++saat) {
    SCOPED_TRACE(saat);
    const std::string text = Erzeuger(saat).Text();
    SCOPED_TRACE(text);
    const Lauf gerade = GleicheFormen(text);
    mitBaum += gerade.Stand.find(" D[") != std::string::npos;
    mitRand += gerade.Stand.find("\nV ") != std::string::npos;
  }
  // Die Texte treffen die Wege, um die es geht: Bäume mit Gruppen und Ränder mit Plätzen.
  EXPECT_GT(mitBaum, 20);
  EXPECT_GT(mitRand, 10);
}

// Gruppen mit vielen Einträgen: beim Füllen wächst die Liste um einen Inhalt nach dem anderen (mit
// doppelten, unbekannten und fremden Ids dazwischen), die Wahl steht vorn, mitten drin oder fehlt.
TEST(AnordnungVergleich, VolleGruppenWieDieGeradeForm) {
  const std::string alle =
      R"("a", "A", "?x", "b", "B", "a", "C", "F", "c", "D", "d", "E", "e", "G", "g", "H")";
  const std::string kopf = R"({"format": "Velmor.Andocken", "version": 1, )";
  // Mehr Gruppen, als der Verwalter beim Setzen von IsActive vorausliest, je mit einem Inhalt, und ein
  // aktiver Inhalt mitten darin oder einer, den es nicht gibt.
  std::string viele = kopf + R"("root": {"type": "split", "children": [)";
  const char* const einzeln[] = {"a", "b", "?x", "c", "d", "a", "e", "g", "A", "B", "C", "D", "F", "G", "H"};
  for (std::size_t i = 0; i < std::size(einzeln); ++i)
    viele += std::string(i ? ", " : "") + R"({"type": "group", "document": )" + (i % 4 ? "true" : "false") +
             R"(, "items": [")" + einzeln[i] + R"("]})";
  viele += "]}";
  const std::string texte[] = {
      kopf + R"("root": {"type": "group", "document": true, "items": [)" + alle + R"(], "selected": "c"}})",
      viele + R"(, "active": "d"})",
      viele + R"(, "active": "?y"})",
      kopf + R"("root": {"type": "group", "items": [)" + alle + R"(], "selected": "A"}})",
      kopf + R"("root": {"type": "split", "children": [{"type": "group", "items": [)" + alle +
          R"(]}, {"type": "group", "document": true, "items": [)" + alle + R"(], "selected": "?x"}]}, )" +
          R"("floating": [{"document": true, "items": [)" + alle + R"(], "selected": "e"}]})",
  };
  for (const std::string& text : texte) {
    SCOPED_TRACE(text);
    GleicheFormen(text);
  }
}

// Ob eine Gruppe im Stand einen anderen als ihren ersten Inhalt gewählt hat („D[a b* ]“).
bool WahlNichtVorn(const std::string& stand) {
  for (std::size_t auf = stand.find('['); auf != std::string::npos; auf = stand.find('[', auf + 1)) {
    const std::size_t zu = stand.find(']', auf);
    const std::size_t stern = stand.find('*', auf);
    if (stern < zu && stand.find(' ', auf) < stern)
      return true;
  }
  return false;
}

// Die Wahl einer geladenen Gruppe auf beiden Wegen: der erste Inhalt der Gruppe, der die gewählte Id
// trägt (nicht die Id, unter der er erfragt wurde), vorn, mitten drin, hinten, neben einem Zwilling
// mit derselben Id („b~“), hinter übersprungenen Einträgen (doppelt, unbekannt, ein Dokument in
// einer Werkzeuggruppe, schon vergeben) oder gar nicht, im Baum und in schwebenden Fenstern.
TEST(AnordnungVergleich, WahlWieDieGeradeForm) {
  const std::string kopf = R"({"format": "Velmor.Andocken", "version": 1, "root": {"type": "split", )"
                           R"("children": [)";
  const auto gruppe = [](bool dokument, const std::string& items, const std::string& wahl) {
    return std::string(R"({"type": "group", "document": )") + (dokument ? "true" : "false") +
           R"(, "items": [)" + items + "]" + (wahl.empty() ? "" : R"(, "selected": ")" + wahl + "\"") + "}";
  };
  struct Fall {
    bool Dokument;
    const char* Items;
    const char* Wahl;
  };
  const Fall faelle[] = {
      {true, R"("a", "b", "c")", "a"},
      {true, R"("a", "b", "c")", "b"},
      {true, R"("a", "b", "c")", "c"},
      {true, R"("a", "b", "c")", "d"},
      {true, R"("a", "b", "c")", ""},
      {true, R"("b~", "a", "b")", "b"},
      {true, R"("a", "b", "b~")", "b"},
      {true, R"("a", "b~")", "b~"},
      {true, R"("a", "a", "?x", "b")", "b"},
      {true, R"("?x", "c")", "?x"},
      {false, R"("A2", "B")", "A2"},
      {false, R"("B", "A2")", "A"},
      {false, R"("a", "A", "B")", "a"},
      {false, R"("A", "a", "B")", "a"},
      {true, "", "a"},
      {false, R"("F", "C")", "F"},
  };
  std::vector<std::string> texte;
  for (const Fall& f : faelle) {
    texte.push_back(kopf + gruppe(f.Dokument, f.Items, f.Wahl) + "]}}");
    // Dieselbe Gruppe hinter einer, die ihre Inhalte schon nimmt, und als schwebendes Fenster.
    texte.push_back(kopf + gruppe(true, R"("b", "A")", "A") + ", " + gruppe(f.Dokument, f.Items, f.Wahl) +
                    R"(]}, "floating": [)" + gruppe(f.Dokument, f.Items, f.Wahl) + "]}");
  }
  int gewaehlt = 0;
  for (const std::string& text : texte) {
    SCOPED_TRACE(text);
    gewaehlt += WahlNichtVorn(GleicheFormen(text).Stand);
  }
  // Die Fälle treffen, worum es geht: eine Wahl, die nicht der erste Inhalt ihrer Gruppe ist.
  EXPECT_GT(gewaehlt, 8);
}

// Die flachen Tafeln der Ids und der vergebenen Inhalte gegen die Knotentafeln, sonst beide Male
// die schnelle Form: die zufälligen Texte (doppelte, unbekannte, fremde Ids, „A2“ als zweite Id
// desselben Inhalts), dazu lange Listen, in denen die offenen Tafeln über ihre Fächer hinaus suchen
// und am Ende wieder vorn beginnen müssen: viele Ids, jede siebte schon einmal gesehen, Aliasse und
// Unbekannte dazwischen, in Baum, Rand und Fenster.
TEST(AnordnungVergleich, FlacheTafelnWieDieKnotentafeln) {
  std::vector<std::string> texte;
  for (std::uint32_t saat = 1; saat <= 25; ++saat)
    texte.push_back(Erzeuger(saat).Text());
  const auto liste = [](int von, int bis, const char* vorsilbe) {
    std::string s;
    for (int i = von; i < bis; ++i) {
      s += (s.empty() ? "\"" : ", \"") + std::string(vorsilbe) + std::to_string(i) + "\"";
      if (i % 7 == 3)
        s += ", \"" + std::string(vorsilbe) + std::to_string(i / 2) + "\"";
      if (i % 50 == 11)
        s += R"(, "A2", "?u", "A")";
    }
    return s;
  };
  const std::string kopf = R"({"format": "Velmor.Andocken", "version": 1, )";
  texte.push_back(kopf + R"("root": {"type": "split", "children": [{"type": "group", "document": true, )" +
                  R"("items": [)" + liste(0, 300, "d") + R"(], "selected": "d17"}, {"type": "group", )" +
                  R"("items": [)" + liste(0, 150, "P") + R"(]}]}, "autoHidden": [{"side": "left", )" +
                  R"("items": [)" + liste(120, 200, "P") + R"(]}], "floating": [{"document": true, )" +
                  R"("items": [)" + liste(250, 400, "d") + R"(], "selected": "d300"}], "active": "d299"})");
  texte.push_back(kopf + R"("root": {"type": "group", "document": true, "items": [)" + liste(0, 700, "e") +
                  R"(], "selected": "e699"}, "active": "e3"})");
  int doppelt = 0, vergeben = 0;
  for (const std::string& text : texte) {
    SCOPED_TRACE(text.substr(0, 400));
    const Lauf knoten = Lade(text, false, true);
    const Lauf flach = Lade(text, false, false);
    EXPECT_EQ(flach.Ergebnis, knoten.Ergebnis);
    EXPECT_EQ(flach.Gefragt, knoten.Gefragt);
    EXPECT_EQ(flach.Stand, knoten.Stand);
    EXPECT_EQ(flach.Ereignisse, knoten.Ereignisse);
    for (const std::string& w : knoten.Ergebnis.Messages) {
      doppelt += w.find("steht doppelt") != std::string::npos;
      vergeben += w.find("schon einen Platz") != std::string::npos;
    }
  }
  // Beide Tafeln antworten auch mit „schon gesehen“ und „schon vergeben“.
  EXPECT_GT(doppelt, 100);
  EXPECT_GT(vergeben, 5);
}

// Knoten, deren Mitglieder in zufälliger Folge stehen, doppelt (mit anderem Wert), falsch getypt,
// unbekannt oder gar nicht: der Leser nimmt je Name das erste und muss dabei dasselbe finden wie die
// gerade Form, die jeden Namen für sich sucht.
class Knotenwuerfel {
 public:
  explicit Knotenwuerfel(std::uint32_t saat) : z_(saat) {}

  std::string Text() { return R"({"format": "Velmor.Andocken", "version": 1, "root": )" + Knoten(0) + "}"; }

 private:
  int Zufall(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(z_); }

  std::string Wert(const std::string& name, int tiefe) {
    const int w = Zufall(0, 9);
    if (name == "type")
      return w < 5 ? "\"split\"" : w < 9 ? "\"group\"" : "\"blatt\"";
    if (name == "orientation")
      return w < 4 ? "\"vertical\"" : w < 8 ? "\"horizontal\"" : w < 9 ? "\"quer\"" : "1";
    if (name == "length")
      return w < 4   ? R"({"value": )" + std::to_string(Zufall(0, 300)) + R"(, "unit": "pixel"})"
             : w < 8 ? R"({"unit": "star", "value": )" + std::to_string(Zufall(0, 3)) + ".5}"
                     : "7";
    if (name == "min")
      return w < 8 ? std::to_string(Zufall(-5, 90)) : "\"x\"";
    if (name == "children") {
      if (w == 0 || tiefe >= 3)
        return w == 0 ? "\"keine\"" : "[]";
      std::string s = "[";
      for (int i = 0, n = Zufall(0, 3); i < n; ++i)
        s += (i ? ", " : "") + Knoten(tiefe + 1);
      return s + "]";
    }
    if (name == "document")
      return w < 4 ? "true" : w < 8 ? "false" : "1";
    if (name == "items") {
      if (w == 0)
        return "5";
      static const char* const ids[] = {"a", "b", "A", "B", ""};
      std::string s = "[";
      for (int i = 0, n = Zufall(0, 3); i < n; ++i)
        s += std::string(i ? ", " : "") + "\"" + ids[Zufall(0, 4)] + "\"";
      return s + "]";
    }
    if (name == "selected")
      return w < 8 ? (w < 4 ? "\"a\"" : "\"b\"") : "3";
    return std::to_string(w);
  }

  std::string Knoten(int tiefe) {
    static const char* const namen[] = {"type",  "orientation", "length",   "min",  "children",
                                        "items", "document",    "selected", "farbe"};
    std::vector<std::string> mitglieder;
    for (const char* name : namen) {
      // Die Art fehlt selten: ohne sie wird der ganze Text abgelehnt.
      if (Zufall(0, 9) < (std::string(name) == "type" ? 9 : 6))
        mitglieder.push_back("\"" + std::string(name) + "\": " + Wert(name, tiefe));
      if (Zufall(0, 9) < 3)
        mitglieder.push_back("\"" + std::string(name) + "\": " + Wert(name, tiefe));
    }
    std::shuffle(mitglieder.begin(), mitglieder.end(), z_);
    std::string s = "{";
    for (std::size_t i = 0; i < mitglieder.size(); ++i)
      s += (i ? ", " : "") + mitglieder[i];
    return s + "}";
  }

  std::mt19937 z_;
};

std::string Plan(const std::string& text, std::optional<DockManager::Leseplan>& plan) {
  try {
    plan = DockManager::LiesPlan(text);
    return plan->ToString();
  } catch (const DockManager::AnordnungsFehler& f) {
    return "abgelehnt: " + std::string(f.Meldung());
  }
}

TEST(AnordnungVergleich, KnotenMitgliederWieDieGeradeForm) {
  int gelesen = 0, mitWarnung = 0;
  for (std::uint32_t saat = 1; saat <= 400; ++saat) {
    SCOPED_TRACE(saat);
    const std::string text = Knotenwuerfel(saat).Text();
    std::optional<DockManager::Leseplan> gerade, schnell;
    std::string geradeText;
    {
      GeradeWache wache;
      geradeText = Plan(text, gerade);
    }
    EXPECT_EQ(Plan(text, schnell), geradeText) << text;
    EXPECT_EQ(schnell, gerade) << text;
    gelesen += gerade.has_value();
    mitWarnung += gerade && !gerade->Warnungen.empty();
  }
  // Die meisten Texte kommen durch (mit Warnungen für die falsch getypten Werte), ein Teil wird an
  // einem doppelten oder falschen Mitglied abgelehnt.
  EXPECT_GT(gelesen, 100);
  EXPECT_GT(mitWarnung, 50);
  EXPECT_LT(gelesen, 390);
}

// Die Lesephase auf beiden Wegen (JsonWert oder die schlichten Werte aus den Ereignissen des Lesers)
// über geschriebene und gewürfelte Anordnungen, in denen je ein Byte fehlt, ersetzt oder eingefügt
// ist, ein Stück doppelt steht oder Texte und Zahlen in anderer Schreibweise stehen; dazu die Grenzen
// der Tiefe, der Knoten und der Listen. Plan, Druckform und Ablehnung müssen gleich sein.
std::string BeideWege(const std::string& text) {
  std::optional<DockManager::Leseplan> gerade, schnell;
  std::string geradeText;
  {
    GeradeWache wache;
    geradeText = Plan(text, gerade);
  }
  const std::string schnellText = Plan(text, schnell);
  EXPECT_EQ(schnellText, geradeText) << text.substr(0, 300);
  EXPECT_EQ(schnell, gerade) << text.substr(0, 300);
  return geradeText;
}

std::string Gruppen(std::size_t n, const std::string& id) {
  std::string s = R"({"format": "Velmor.Andocken", "version": 1, "root": {"type": "split", "children": [)";
  for (std::size_t i = 0; i < n; ++i)
    s += std::string(i ? ", " : "") + R"({"type": "group", "items": [")" + id + R"("]})";
  return s + "]}}";
}

TEST(AnordnungVergleich, GestoerteTexteLesenWieDieGeradeForm) {
  std::vector<std::string> texte;
  {
    Bereich b, fremd;
    Bereite(b, fremd);
    texte.push_back(b.M->SaveLayout());
  }
  for (std::uint32_t saat = 1; saat <= 40; ++saat)
    texte.push_back(Erzeuger(saat).Text());
  const std::string kopf = R"({"format": "Velmor.Andocken", )";
  for (const char* fassung : {"1.0", "1e0", "-0", "01", "99999999999999999999", "\"1\"", "1"})
    texte.push_back(kopf + R"("version": )" + fassung + R"(, "root": {"type": "group", "items": ["a"]}})");
  texte.push_back(R"({"format": "Velmor.\u0041ndocken", "version": 1, "active": "\u00e4\n\"",)"
                  R"( "root": {"type": "gr\u006fup", "items": ["\ud83d\ude00", "\u00e4", "a\\b"],)"
                  R"( "selected": "\u00e4"}})");
  texte.push_back(kopf +
                  R"("version": 1, "floating": [{"bounds": [1e400, 1e-400, -0, 2.5e2], "items": ["a"]},)" +
                  R"( {"bounds": [0, 0, 100000, 100000.0000001], "items": ["b"]},)" +
                  R"( {"bounds": [1e-400, -1e-400, 3E2, 200], "items": ["c"]}], "closed": [{"id": "A",)" +
                  R"( "group": 2147483648}, {"id": "B", "group": -2147483648}, {"id": "C", "group": 1.0}]})");
  texte.push_back(R"({"version": 1, "format": "Velmor.Andocken", "format": "x", "root": null, "root": 5})");
  // Die Grenzen, ohne Störung.
  for (const std::string& text : {Kette(kAnordnungKnotentiefe), Kette(kAnordnungKnotentiefe + 1),
                                  Gruppen(9999, "a"), Gruppen(10000, "a"), Gruppen(10001, "a")})
    BeideWege(text);

  std::mt19937 z(7);
  const std::string einfuegbar = "{}[],:\\\"/ 0-1.e+tfn\xC3\xFF\x01";
  int abgelehnt = 0, gelesen = 0, keinJson = 0;
  for (std::size_t t = 0; t < texte.size(); ++t) {
    const std::string& text = texte[t];
    SCOPED_TRACE(t);
    (BeideWege(text).starts_with("abgelehnt") ? abgelehnt : gelesen)++;
    for (int i = 0; i < 40; ++i) {
      std::string g = text;
      const std::size_t stelle = std::uniform_int_distribution<std::size_t>(0, g.size() - 1)(z);
      const char zeichen =
          einfuegbar[std::uniform_int_distribution<std::size_t>(0, einfuegbar.size() - 1)(z)];
      switch (i % 4) {
        case 0:
          g.erase(stelle, 1);
          break;
        case 1:
          g[stelle] = zeichen;
          break;
        case 2:
          g.insert(stelle, 1, zeichen);
          break;
        default: {
          // Ein Stück wiederholt: doppelte Mitglieder und Elemente, verschobene Klammern.
          const std::size_t laenge = std::uniform_int_distribution<std::size_t>(1, 40)(z);
          g.insert(stelle, g.substr(stelle, laenge));
          break;
        }
      }
      const std::string ergebnis = BeideWege(g);
      keinJson += ergebnis.starts_with("abgelehnt: Kein gültiges JSON");
      (ergebnis.starts_with("abgelehnt") ? abgelehnt : gelesen)++;
    }
  }
  // Die Störungen treffen beides: Texte, die noch gelesen werden, und Ablehnungen beider Stufen der
  // Prüfung (JSON und Form).
  EXPECT_GT(gelesen, 300);
  EXPECT_GT(keinJson, 300);
  EXPECT_GT(abgelehnt - keinJson, 50);
}

}  // namespace
}  // namespace velmor::ui::test
