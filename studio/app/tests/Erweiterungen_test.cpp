// Der Abschnitt der Erweiterungen: Baumansichten über einen Wirt, dessen Antworten der Test einzeln
// freigibt (so wie ein Host, der verzögert antwortet), der Start der Erweiterungen über den
// Ersatz-Host als echtes Kind und ohne Host, das Fenster „Erweiterungen“ über echten Ordnern und mit
// zip gepackten Paketen, und das Neuladen mit Neustarter und mit einem eigenen Programm.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "studio/app/BaumAnsicht.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/ErweiterungsFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/layout/StackPanel.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only where the compiler announces the address sanitizer, because the header with the two
// leak-check calls is included only then. The sort order test asks for this name before each of
// those calls, so other builds compile without them.
#define VELMOR_OHNE_LECKSUCHE 1
#endif

namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;
using protocol::BaumKnoten;

// ---- Baumansichten ------------------------------------------------------------------------------

BaumKnoten Knoten(std::string id, bool kinder = false, std::optional<std::string> befehl = std::nullopt,
                  std::vector<protocols::Textwert> argumente = {}, std::optional<std::string> kontext = {}) {
  // The text is the id with a "T" in front, so an expected picture can be read back to the nodes
  // behind it: Knoten("a1") shows up as "Ta1".
  BaumKnoten k;
  k.Id = id;
  k.Text = "T" + id;
  k.HatKinder = kinder;
  k.Befehl = std::move(befehl);
  // An empty list leaves the field as the protocol type creates it, so a plain node looks like one
  // whose sender gave no arguments.
  if (!argumente.empty())
    k.Argumente = std::move(argumente);
  k.Kontext = std::move(kontext);
  return k;
}

// Ein Wirt, der jede Anfrage nach Kindern offen hält, bis der Test sie beantwortet; Befehle und
// Menüfragen schreibt er mit.
struct Wirt {
  // One open question of the view: the node asked about, empty for the roots, and the source whose
  // task the view is waiting on.
  struct Anfrage {
    protocols::Textwert Knoten;
    base::AufgabenQuelle<BaumAnsicht::Knotenliste> Quelle;
  };
  // Declared before the view, so it exists when the view is built and is destroyed after it.
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  std::deque<Anfrage> offen;
  // Logs of what the view asked and ordered, in order. Tests clear them between steps so that a
  // count or a comparison covers one step only.
  std::vector<std::string> fragen, befehle, menues;
  ui::Ref<BaumAnsicht> ansicht;

  Wirt() {
    // The three callbacks hold this, so the view must not be used beyond the life of its Wirt, and
    // a Wirt must stay where it was built.
    ansicht = ui::Neu<BaumAnsicht>(
        protocol::AnsichtsBeitrag{"v", "Ansicht", "links", "baum"},
        [this](std::string, protocols::Textwert knoten, std::stop_token) {
          fragen.push_back(knoten.value_or("<wurzeln>"));
          // The source is queued first and its task then taken from the queued entry. Source and
          // task share their state, so a later copy of the source can still complete what the view
          // awaits.
          offen.push_back({knoten, {}});
          return offen.back().Quelle.Aufgabe();
        },
        [this](std::string befehl, std::vector<std::string> argumente) {
          // Each argument is put behind a blank, an empty one too. The arguments {"x", null} of a
          // node arrive here as "x" and an empty text, which is why tests expect "mach x " with a
          // blank at the end.
          for (const auto& a : argumente)
            befehl += " " + a;
          befehle.push_back(befehl);
          return base::Aufgabe<void>::Fertig();
        },
        [this](std::string_view ort, const std::optional<std::string>& kontext) {
          // Place and context in one text, with "-" for a missing context, so that a node without
          // one can be told from a node whose context is empty.
          menues.push_back(std::string(ort) + "|" + kontext.value_or("-"));
          return std::vector<core::MenueEintrag>{core::MenueEintrag{"Neu", std::string("neu"), {}, {}, true}};
        });
  }
  // Was noch offen ist, bricht ab, damit keine wartende Koroutine die Ansicht hält.
  ~Wirt() {
    // Cancelling resumes the waiting code, and that may ask again. The queue is therefore checked
    // anew after each round instead of being walked once.
    while (!offen.empty()) {
      auto quelle = offen.front().Quelle;
      offen.pop_front();
      quelle.SetzeAbgebrochen();
      Pumpe();
    }
    dispatcher->Dispose();
  }
  void Pumpe() {
    // Work done here can queue further work, so one pass is not enough. The loop ends when a pass
    // down to background priority finds nothing left to do.
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  // Beantwortet die älteste offene Anfrage (oder die an index).
  void Antworte(std::vector<BaumKnoten> knoten, std::size_t index = 0) {
    // A failed assertion leaves only this helper, not the test that called it; the expectations
    // after it then fail as well.
    ASSERT_LT(index, offen.size());
    BaumAnsicht::Knotenliste liste(knoten.begin(), knoten.end());
    // The source is copied and its entry erased before the result is set. The resumed view can ask
    // at once, as it does for the children of a single root, and that appends to the queue; a
    // reference into it or a later erase by index could then hit the wrong entry.
    auto quelle = offen[index].Quelle;
    offen.erase(offen.begin() + static_cast<std::ptrdiff_t>(index));
    quelle.SetzeErgebnis(std::move(liste));
    Pumpe();
  }
  void Scheitere() {
    // Needs at least one open question, since the front of an empty queue may not be read. As in
    // Antworte, the entry leaves the queue before the waiting code runs on.
    auto quelle = offen.front().Quelle;
    offen.pop_front();
    quelle.SetzeFehler(std::make_exception_ptr(base::EaFehler("Host fort")));
    Pumpe();
  }
  // Gives null if the item at i is something other than a BaumEintrag.
  static ui::Ref<BaumEintrag> Eintrag(const ui::ObservableCollection& liste, std::int32_t i) {
    return std::dynamic_pointer_cast<BaumEintrag>(liste.Item(i));
  }
  // Die Einträge als „Text[+offen]“ mit ihren geladenen Kindern in Klammern.
  static std::string Bild(const ui::ObservableCollection& liste) {
    std::string s;
    for (std::int32_t i = 0; i < liste.Count(); ++i) {
      const auto e = Eintrag(liste, i);
      // The plus and the brackets are independent: a closed entry shows its children too, and the
      // placeholder counts as a child. "Tr(Wird geladen…)" is thus a closed root still waiting,
      // "Tr+(Ta)" an open one with one loaded child.
      s += (i ? " " : "") + e->ToString() + (e->Offen() ? "+" : "");
      if (e->Kinder() && e->Kinder()->Count())
        s += "(" + Bild(*e->Kinder()) + ")";
    }
    return s;
  }
  std::string Bild() const { return Bild(*ansicht->Wurzeln()); }
  static std::string Zeilen(ui::TreeView& baum) {
    // Brings the rows in line with the entries before they are read. Unlike Bild, which reads the
    // entries themselves, this shows what the tree view lays out: each visible node with its
    // depth, such as "Tr0 Ta1 Tb1 ".
    baum.GleicheAb();
    std::string s;
    for (const auto& z : baum.Zeilen())
      s += z.Knoten->ToString() + std::to_string(z.Tiefe) + " ";
    return s;
  }
  // Die Zeilen der Ansicht gleich denen einer frisch gebauten Baumansicht über denselben Einträgen.
  void PruefeZeilen() {
    // The fresh view has lived through no changes and builds its rows in one go. If the rows of
    // the old view, updated step by step, differ from it, an insertion or removal went wrong on
    // the way.
    auto frisch = ui::Neu<ui::TreeView>();
    frisch->SetBaum(ansicht->Baum()->Baum());
    frisch->SetItemsSource(ansicht->Wurzeln());
    EXPECT_EQ(Zeilen(*ansicht->Baum()), Zeilen(*frisch));
  }
  void Waehle(const ui::Ref<BaumEintrag>& e) {
    // Cleared first so that exactly this entry is selected and nothing is left over from the step
    // before.
    ansicht->Baum()->Auswahl().Leere();
    ansicht->Baum()->Auswahl().Fuege(e);
  }
};

TEST(BaumAnsicht, EineWurzelMitKindernGehtNachIhrenKindernAuf) {
  Wirt w;
  EXPECT_EQ(w.ansicht->Id(), "v");
  EXPECT_EQ(w.ansicht->Title(), "Ansicht");
  // Asks for the roots at once; the task stays open until the test answers.
  auto laden = w.ansicht->LadeAsync();
  w.Antworte({Knoten("r", true)});
  // Die Wurzel steht mit dem Platzhalter da, noch zu, bis ihre Kinder kommen.
  EXPECT_EQ(w.Bild(), "Tr(Wird geladen…)");
  EXPECT_EQ(w.Eintrag(*w.ansicht->Wurzeln(), 0)->Kinder()->Count(), 1);
  // With a single root the loading includes its children, so the first answer alone does not
  // finish it. The second question, for "r", is already in the queue here.
  EXPECT_FALSE(laden.IstFertig());
  w.Antworte({Knoten("a"), Knoten("b", true)});
  ASSERT_TRUE(laden.IstFertig());
  // Would throw here if the loading had ended with an error; being finished alone does not tell.
  laden.Ergebnis();
  EXPECT_EQ(w.Bild(), "Tr+(Ta Tb(Wird geladen…))");
  EXPECT_EQ(w.fragen, (std::vector<std::string>{"<wurzeln>", "r"}));
  // Die Baumansicht zeigt, was die Einträge sagen.
  EXPECT_EQ(Wirt::Zeilen(*w.ansicht->Baum()), "Tr0 Ta1 Tb1 ");
  w.PruefeZeilen();
}

TEST(BaumAnsicht, KinderEinmalLadenAuchNachEinemFehler) {
  Wirt w;
  auto laden = w.ansicht->LadeAsync();
  // Three roots, so none opens by itself and one answer finishes the loading.
  w.Antworte({Knoten("a", true), Knoten("b", true), Knoten("c")});
  ASSERT_TRUE(laden.IstFertig());
  EXPECT_EQ(w.Bild(), "Ta(Wird geladen…) Tb(Wird geladen…) Tc");
  const auto a = w.Eintrag(*w.ansicht->Wurzeln(), 0), b = w.Eintrag(*w.ansicht->Wurzeln(), 1);

  // Aufklappen über die Baumansicht schreibt Offen; bis zur Antwort bleibt der Platzhalter.
  ASSERT_TRUE(w.ansicht->Baum()->Baum()->SchreibeAufgeklappt(a, true));
  EXPECT_TRUE(a->Offen());
  EXPECT_EQ(w.Bild(), "Ta+(Wird geladen…) Tb(Wird geladen…) Tc");
  w.Antworte({Knoten("a1")});
  EXPECT_EQ(w.Bild(), "Ta+(Ta1) Tb(Wird geladen…) Tc");
  a->SetOffen(false);
  a->SetOffen(true);
  // Two questions so far, the roots and "a". Closing and opening again uses the children already
  // there.
  EXPECT_EQ(w.fragen.size(), 2u);

  // Eine gescheiterte Anfrage lässt den Platzhalter; erneutes Öffnen fragt nicht wieder.
  b->SetOffen(true);
  w.Scheitere();
  // The failure counts as loaded, and this mark is what keeps the next opening from asking again.
  EXPECT_TRUE(b->Geladen());
  EXPECT_EQ(w.Bild(), "Ta+(Ta1) Tb+(Wird geladen…) Tc");
  b->SetOffen(false);
  b->SetOffen(true);
  // Roots, "a" and "b" once each; the second opening of "b" added nothing.
  EXPECT_EQ(w.fragen.size(), 3u);
  // Erst ein Neuladen des Knotens fragt wieder.
  auto neu = w.ansicht->LadeNeuAsync("b");
  // The log still holds the three earlier questions, so only its last entry belongs to the reload.
  ASSERT_EQ(w.fragen.back(), "b");
  w.Antworte({Knoten("b1")});
  EXPECT_TRUE(neu.IstFertig());
  EXPECT_EQ(w.Bild(), "Ta+(Ta1) Tb+(Tb1) Tc");
  w.PruefeZeilen();
}

TEST(BaumAnsicht, NeuladenEinesKnotensOderAllesUndUeberlappend) {
  Wirt w;
  w.ansicht->LadeAsync();
  w.Antworte({Knoten("a", true), Knoten("b", true)});
  // Opens "a" and gives it the child "a1", the state from which the cases below start.
  w.Eintrag(*w.ansicht->Wurzeln(), 0)->SetOffen(true);
  w.Antworte({Knoten("a1", true)});
  w.fragen.clear();
  // Ein Knoten im Baum lädt nur seine Kinder neu (auch einer, der noch nie offen war); einer, der
  // nicht (mehr) im Baum steht, oder keiner lädt alles.
  struct Fall {
    std::optional<std::string> knoten;
    std::string frage;
    std::string bild;
  };
  // The cases build on each other. The first replaces "a1" by "a2", so by the third case "a1" is
  // gone from the tree and its reload turns into a question for the roots. For "b" the new child
  // appears while the node stays closed. The picture is left empty where the roots are asked,
  // since that branch compares with a fixed one.
  for (const Fall& f : std::vector<Fall>{{"a", "a", "Ta+(Ta2) Tb(Wird geladen…)"},
                                         {"b", "b", "Ta+(Ta2) Tb(Tb2)"},
                                         {"a1", "<wurzeln>", ""},
                                         {"fehlt", "<wurzeln>", ""},
                                         {{}, "<wurzeln>", ""}}) {
    w.ansicht->LadeNeuAsync(f.knoten);
    ASSERT_EQ(w.fragen.size(), 1u);
    EXPECT_EQ(w.fragen[0], f.frage) << f.knoten.value_or("-");
    if (f.frage != "<wurzeln>") {
      w.Antworte({Knoten(f.frage + "2")});
      EXPECT_EQ(w.Bild(), f.bild);
      w.PruefeZeilen();
    } else {
      w.Antworte({Knoten("a", true), Knoten("b", true)});
      EXPECT_EQ(w.Bild(), "Ta(Wird geladen…) Tb(Wird geladen…)");
      // Puts "a" with its child "a1" back, so that the next case meets an opened node again.
      w.Eintrag(*w.ansicht->Wurzeln(), 0)->SetOffen(true);
      w.Antworte({Knoten("a1", true)});
    }
    w.fragen.clear();
  }
  // Zwei überlappende Ladevorgänge: der zuletzt fertige bestimmt den Inhalt.
  auto erste = w.ansicht->LadeAsync();
  auto zweite = w.ansicht->LadeAsync();
  // Index 1 answers the second loading first. The first one, answered afterwards, still replaces
  // its roots, although it was started earlier.
  w.Antworte({Knoten("zwei")}, 1);
  EXPECT_EQ(w.Bild(), "Tzwei");
  w.Antworte({Knoten("eins"), Knoten("x")});
  EXPECT_EQ(w.Bild(), "Teins Tx");
  EXPECT_TRUE(erste.IstFertig() && zweite.IstFertig());
  // Eine gescheiterte Wurzelanfrage lässt alles, wie es war, und geht an den Wartenden.
  auto kaputt = w.ansicht->LadeAsync();
  w.Scheitere();
  EXPECT_EQ(w.Bild(), "Teins Tx");
  EXPECT_THROW(kaputt.Ergebnis(), base::EaFehler);
}

TEST(BaumAnsicht, DoppeltippenEnterUndKontextmenue) {
  Wirt w;
  w.ansicht->LadeAsync();
  // One node of each kind: a leaf, a branch, a leaf with a command, arguments and a context, and a
  // branch that also has a command.
  w.Antworte({Knoten("blatt"), Knoten("ast", true), Knoten("bef", false, "mach", {"x", std::nullopt}, "k1"),
              Knoten("astbef", true, "mach2")});
  const auto eintrag = [&](int i) { return w.Eintrag(*w.ansicht->Wurzeln(), i); };
  struct Fall {
    int index;
    bool enter;
    bool behandelt;
    std::string befehl;
    std::string bild;
  };
  // The picture with everything closed, expected wherever the input must not open anything.
  const std::string zu = "Tblatt Tast(Wird geladen…) Tbef Tastbef(Wird geladen…)";
  // A double tap counts as handled on each of the nodes tried, even on the plain leaf, while Enter
  // is taken only where there is a command. For node 3 the command wins over opening. Only the
  // double tap on node 1 opens a branch.
  for (const Fall& f : std::vector<Fall>{
           {0, false, true, "", zu},
           {2, false, true, "mach x ", zu},
           {3, false, true, "mach2", zu},
           {1, false, true, "", "Tblatt Tast+(Wird geladen…) Tbef Tastbef(Wird geladen…)"},
           {0, true, false, "", zu},
           {1, true, false, "", zu},
           {2, true, true, "mach x ", zu},
       }) {
    w.befehle.clear();
    // The fourth case opens this branch; closing it before each case keeps that from leaking into
    // the pictures after it. Its question for children is left unanswered, so the placeholder
    // stays.
    eintrag(1)->SetOffen(false);
    w.Waehle(eintrag(f.index));
    bool behandelt;
    if (f.enter) {
      // The event runs through its handlers inside RaiseEvent, so Handled can be read from the
      // local object right afterwards.
      ui::KeyEventArgs e(ui::UIElement::KeyDownEvent);
      e.Key = ui::Key::Enter;
      w.ansicht->Baum()->RaiseEvent(&e);
      behandelt = e.Handled;
    } else {
      ui::TappedEventArgs e(ui::UIElement::DoubleTappedEvent);
      w.ansicht->Baum()->RaiseEvent(&e);
      behandelt = e.Handled;
    }
    EXPECT_EQ(behandelt, f.behandelt) << f.index << f.enter;
    // An empty expected text stands for no command at all, not for a command with an empty name.
    EXPECT_EQ(w.befehle, f.befehl.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.befehl})
        << f.index << f.enter;
    EXPECT_EQ(w.Bild(), f.bild) << f.index << f.enter;
  }
  // Ohne Auswahl kein Menü; sonst der Ort der Ansicht mit dem Kontext des Knotens, und der gewählte
  // Befehl bekommt die Id des Knotens vor seinen Argumenten.
  w.ansicht->Baum()->Auswahl().Leere();
  EXPECT_TRUE(w.ansicht->Kontexteintraege().empty());
  // Without a selection the view does not even ask for menu entries.
  EXPECT_TRUE(w.menues.empty());
  w.Waehle(eintrag(2));
  EXPECT_EQ(w.ansicht->Kontexteintraege().size(), 1u);
  w.Waehle(eintrag(0));
  w.ansicht->Kontexteintraege();
  // Both questions are logged, including the one whose result is dropped above. The leaf has no
  // context, hence "-".
  EXPECT_EQ(w.menues, (std::vector<std::string>{"kontext/ansicht/v|k1", "kontext/ansicht/v|-"}));
  w.befehle.clear();
  w.Waehle(eintrag(2));
  w.ansicht->FuehreMenuebefehlAus("neu");
  // The id "bef" comes first, then "x", then the null argument as an empty text, which leaves the
  // blank at the end.
  EXPECT_EQ(w.befehle, std::vector<std::string>{"neu bef x "});
}

// ---- Start der Erweiterungen --------------------------------------------------------------------

std::string Manifest(const std::string& id, const std::string& name, const std::string& beitraege = "",
                     const std::string& aktivierung = "[]", const std::string& version = "1.0") {
  // The parts are joined without escaping. aktivierung has to be a complete JSON array and
  // beitraege the inside of an object without its braces; a quote in an id or name would break the
  // manifest.
  return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "version": ")" + version +
         R"(", "einstieg": "x.dll", "aktivierung": )" + aktivierung + R"(, "beitraege": {)" + beitraege +
         "}}";
}

void Schreibe(const fs::path& datei, const std::string& inhalt) {
  fs::create_directories(datei.parent_path());
  // Binary mode keeps line ends as given, which the shell scripts written with it need. The stream
  // is a temporary and closes at the end of the statement, so the file is complete for whoever
  // reads it next.
  std::ofstream(datei, std::ios::binary) << inhalt;
}

std::string Baum(const std::string& id) {
  // Only the member, without braces around it, because Manifest puts it between its own.
  return R"("ansichten": [{"id": ")" + id + R"(", "titel": "B", "ort": "links", "art": "baum"}])";
}

// Zwei Erweiterungen mit je einer Baumansicht: „an“ startet mit ihrer Ansicht, „nie“ wartet auf
// eine Sprache, die nie kommt.
struct Startlauf {
  // The order of the members matters: folder and environment have to be there before the run
  // starts the host, and as they are declared before lauf they also go only after it.
  base::TempOrdner ordner{"studio-erweiterungen"};
  base::test::Umgebung antworten;
  base::test::Umgebung leise{"VELMOR_ERSATZHOST_LEISE", "1"};
  std::optional<Studiolauf> lauf;

  explicit Startlauf(std::optional<std::string> host,
                     const char* antwort = R"({"baum/kinder":{"knoten":[{"id":"k","text":"Knoten"}]}})")
      : antworten("VELMOR_ERSATZHOST_ANTWORTEN", antwort) {
    Schreibe(ordner.Pfad() / "mit" / "an" / "erweiterung.json",
             Manifest("t.an", "An", Baum("baum.an"), R"(["ansicht:baum.an"])"));
    Schreibe(ordner.Pfad() / "mit" / "nie" / "erweiterung.json",
             Manifest("t.nie", "Nie", Baum("baum.nie"), R"(["sprache:nie"])"));
    // The first folder holds the bundled extensions, the second is the user folder, which is not
    // created here.
    auto v = Studiolauf::Vorbereitung().Ungezeigt().Erweiterungen(
        {(ordner.Pfad() / "mit").string(), (ordner.Pfad() / "benutzer").string()});
    // Without a host given, the path names a file that is never written, so the start meets a
    // missing host and not some host found elsewhere.
    v.Host(host.value_or((ordner.Pfad() / "fehlt").string()));
    lauf.emplace(std::move(v));
    EXPECT_TRUE(lauf->Gestartet());
  }
  Hauptfenster& F() { return lauf->Fenster(); }
};

#ifdef VELMOR_ERSATZHOST
TEST(ErweiterungsStart, AktiveAnsichtenGeladenUndBereit) {
  Startlauf s(base::test::Gebaut(VELMOR_ERSATZHOST));
  EXPECT_EQ(s.F().Hauptstatus(), "Bereit");
  // Both views exist from the manifests alone. Only the activated one has asked its extension for
  // nodes, as the two checks below show.
  ASSERT_EQ(s.F().Baumansichten().size(), 2u);
  EXPECT_EQ(Wirt::Bild(*s.F().Baumansicht("baum.an")->Wurzeln()), "Knoten");
  EXPECT_EQ(s.F().Baumansicht("baum.nie")->Wurzeln()->Count(), 0);
  // „baum/geaendert“ des Hosts lädt neu: ein Knoten, den es nicht gibt, lädt alles.
  s.F().Baumansicht("baum.an")->Wurzeln()->Clear();
  s.F().BaumNeuLaden("baum.an", "fehlt");
  // The answer comes from another process, so the test runs on until the node is there instead of
  // looking once.
  ASSERT_TRUE(s.lauf->BisFertig([&] { return s.F().Baumansicht("baum.an")->Wurzeln()->Count() == 1; }));
  // A view id that no manifest names has to be ignored; the call passes if it returns.
  s.F().BaumNeuLaden("unbekannt", std::nullopt);
}

// Eine Ansicht, deren Kinder nicht kommen, hält den Start nicht auf.
TEST(ErweiterungsStart, EineAnsichtOhneAntwortHaeltDenStartNichtAuf) {
  // The host's list of answers is empty here, so the question for children goes wrong, and the
  // start has to end as ready all the same.
  Startlauf s(base::test::Gebaut(VELMOR_ERSATZHOST), "{}");
  EXPECT_EQ(s.F().Hauptstatus(), "Bereit");
  EXPECT_NE(s.lauf->Ausgabe().Text("Erweiterungen").find("Die Ansicht „baum.an“ liess sich nicht laden: "),
            std::string::npos)
      << s.lauf->Ausgabe().Text("Erweiterungen");
  EXPECT_EQ(s.F().Baumansicht("baum.an")->Wurzeln()->Count(), 0);
}
#endif

TEST(ErweiterungsStart, OhneHostBleibtAllesLeer) {
  Startlauf s(std::nullopt);
  const std::string satz =
      "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + (s.ordner.Pfad() / "fehlt").string() + ").";
  EXPECT_EQ(s.F().Hauptstatus(), satz);
  // Compared as a whole: besides this one sentence the channel has to stay empty.
  EXPECT_EQ(s.lauf->Ausgabe().Text("Erweiterungen"), satz + "\n");
  for (const auto& b : s.F().Baumansichten())
    EXPECT_EQ(b->Wurzeln()->Count(), 0) << b->Id();
  EXPECT_EQ(s.F().Auffrischungen(), 0u);
  // Die Befehle der Aufgaben bleiben gesperrt: ihre Schlüssel sind nie gesetzt.
  for (const char* schluessel : {"aufgaben.erstellen", "aufgaben.vorhanden", "startprofile"}) {
    // A key may be missing or hold another type. Asking for the type first keeps std::get from
    // throwing, and a missing key counts as locked.
    const auto w = s.F().Kontext().Lies(schluessel);
    EXPECT_FALSE(w && std::holds_alternative<bool>(*w) && std::get<bool>(*w)) << schluessel;
  }
}

// Was Statusleiste und Kanal sagen, wenn der Host nicht startet: fehlt seine Datei, nennen beide sie
// (statt der Bibliothek eines Laufzeitstarters das Programm, das neben die IDE gehört); gibt es sie
// und startet sie nicht, steht der Grund im Kanal.
TEST(ErweiterungsStart, OhneHostNenntDieStatusleisteDenGrund) {
  base::TempOrdner ordner{"studio-ohne-host"};
  const fs::path programm = ordner.Pfad() / "host" / "Velmor.Studio.Host";
  // A file that exists but holds plain text, so that finding it succeeds and starting it fails.
  // The path under "host" above is never created.
  Schreibe(ordner.Pfad() / "da" / "Velmor.Studio.Host", "kein Programm\n");
  struct Fall {
    std::string host;
    std::string status;
    std::string kanal;
  };
  // The second case passes the path with ".dll", yet the message has to name it without that
  // ending, just as in the first. In the third the status stays short and only the start of the
  // channel text is given, since the rest depends on the system.
  const std::vector<Fall> faelle = {
      {programm.string(), "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + programm.string() + ").",
       "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + programm.string() + ")."},
      {programm.string() + ".dll",
       "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + programm.string() + ").",
       "Ohne Erweiterungen: der Erweiterungs-Host fehlt (" + programm.string() + ")."},
      {(ordner.Pfad() / "da" / "Velmor.Studio.Host").string(), "Ohne Erweiterungen",
       "Der Erweiterungs-Host liess sich nicht starten: "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.host);
    Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt().Host(f.host));
    ASSERT_TRUE(lauf.Gestartet());
    EXPECT_EQ(lauf.Fenster().Hauptstatus(), f.status);
    // rfind from position 0 can match only at the very start, so the result 0 means the text
    // begins with the expected sentence.
    EXPECT_EQ(lauf.Ausgabe().Text("Erweiterungen").rfind(f.kanal, 0), 0u)
        << lauf.Ausgabe().Text("Erweiterungen");
  }
}

TEST(ErweiterungsStart, OhneErweiterungsordnerIstDerBenutzerordnerInDerKonfiguration) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt().Erweiterungen({}));
  // Only the last part of the path is compared, since the configuration folder before it differs
  // from run to run.
  EXPECT_EQ(fs::path(lauf.Fenster().Benutzerordner()).filename(), "erweiterungen");
  EXPECT_FALSE(lauf.Fenster().Benutzerordner().empty());
}

// ---- Das Fenster „Erweiterungen“ ----------------------------------------------------------------

TEST(ErweiterungsFenster, ZeilenNachNamenInDerSortierfolge) {
  // de_DE.UTF-8 für diesen Lauf aus den Quellen des Pakets locales, in einem eigenen Ordner.
  static base::TempOrdner sprachen{"velmor-sprachen"};
  // Static, so localedef runs once per process even if the test is repeated. The quotes keep a
  // path with blanks in one piece.
  static const bool erzeugt = std::system(("localedef -i de_DE -f UTF-8 '" +
                                           (sprachen.Pfad() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1")
                                              .c_str()) == 0;
  ASSERT_TRUE(erzeugt) << "localedef fehlt (Paket locales)";
  ::setenv("LOCPATH", sprachen.Pfad().c_str(), 1);
  {
#ifdef VELMOR_OHNE_LECKSUCHE
    // newlocale der C-Bibliothek behält unter LOCPATH die Liste der Suchpfade, ohne sie freizugeben.
    __lsan_disable();
#endif
    // Both orders are fetched while the leak check is paused, the invariant one only so that its
    // memory falls into the pause as well.
    const std::string de = base::Sortierfolge::Fuer(*base::Kultur::Suche("de-DE")).Name();
    base::Sortierfolge::Fuer(base::Kultur::Invariant());
#ifdef VELMOR_OHNE_LECKSUCHE
    // Has to match the call above; otherwise the rest of the test program would go unchecked for
    // leaks.
    __lsan_enable();
#endif
    // Stops here if another locale was chosen, because the order of "apfel" and "Äpfel" expected
    // below would then prove nothing.
    ASSERT_EQ(de, "de_DE.UTF-8");
  }

  // The folder is just a mark, "u" or "m", which the benutzer function below reads to tell user
  // extensions from bundled ones.
  const auto g = [](std::string id, std::string name, bool benutzer) {
    core::GefundeneErweiterung e;
    e.Manifest.Id = std::move(id);
    e.Manifest.Name = std::move(name);
    e.Manifest.Version = "1";
    e.Manifest.Ordner = benutzer ? "u" : "m";
    return e;
  };
  const std::vector<core::GefundeneErweiterung> gefunden{g("z", "Zebra", false), g("ae", "Äpfel", true),
                                                         g("b2", "Birne", false), g("a", "apfel", true),
                                                         g("b1", "Birne", true)};
  // Two manifests as installed during the run: one new, and one with the id "z" that is already
  // among those found and so must not give a second row.
  protocol::Manifest neu, doppelt;
  neu.Id = "n";
  neu.Name = "Aaa";
  neu.Version = "2";
  doppelt.Id = "z";
  base::TempOrdner konfig;
  core::ErweiterungsSchalter schalter(konfig.Pfad() / "erweiterungen.json");
  schalter.Setze("b2", false);
  schalter.Setze("n", false);
  const auto benutzer = [](const protocol::Manifest& m) { return m.Ordner == "u"; };

  // Baue sorts by the current culture, so German is set just for this call and taken back right
  // after, as the setting would otherwise reach later tests.
  base::Kultur::SetzeAktuell(base::Kultur::Suche("de-DE"));
  const auto zeilen = ErweiterungsFenster::Baue(gefunden, {neu, doppelt}, &schalter, benutzer);
  base::Kultur::SetzeAktuell(&base::Kultur::Invariant());
  // By bytes "Äpfel" would come after "Zebra"; in German order it follows "apfel". The two named
  // "Birne" keep the order in which they were found, b2 before b1, not that of their ids. The
  // newly installed "Aaa" stands last although its name would sort first, and is not bundled,
  // although its empty folder is not a user folder either.
  const std::vector<ErweiterungsZeile> erwartet{
      {"a", "apfel", "1", false, true},  {"ae", "Äpfel", "1", false, true}, {"b2", "Birne", "1", true, false},
      {"b1", "Birne", "1", false, true}, {"z", "Zebra", "1", true, true},   {"n", "Aaa", "2", false, false}};
  EXPECT_EQ(zeilen, erwartet);
  EXPECT_EQ(ErweiterungsFenster::Zeilentext(zeilen[1]), "Äpfel 1  ·  ae  ·  installiert");
  EXPECT_EQ(ErweiterungsFenster::Zeilentext(zeilen[4]), "Zebra 1  ·  z  ·  mitgeliefert");
}

// Ein mitgelieferter und ein Benutzerordner mit echten Erweiterungen; Pakete entstehen mit zip.
struct Fensterlauf {
  base::TempOrdner ordner{"studio-erweiterungsfenster"};
  // Both paths are built from ordner and therefore have to be declared after it.
  fs::path mit = ordner.Pfad() / "mit", benutzer = ordner.Pfad() / "benutzer";
  std::optional<Studiolauf> lauf;

  explicit Fensterlauf(std::function<void(const fs::path&)> konfiguration = {}, bool zeigen = false) {
    Schreibe(mit / "git" / "erweiterung.json", Manifest("velmor.git", "Git"));
    // Ein Ordner, der nicht wie seine Erweiterung heisst, und einer mit dem Namen, aber fremdem Inhalt.
    Schreibe(benutzer / "anders" / "erweiterung.json", Manifest("x.werkzeug", "Werkzeug"));
    Schreibe(benutzer / "x.werkzeug" / "erweiterung.json", Manifest("y.fremd", "Fremd"));
    Schreibe(ordner.Pfad() / "aussen" / "erweiterung.json", Manifest("z.aussen", "Aussen"));
    // The extension is found through the link in the user folder, while its real folder lies
    // outside. The removal test relies on this difference.
    fs::create_directory_symlink(ordner.Pfad() / "aussen", benutzer / "verweis");
    auto v = Studiolauf::Vorbereitung().Erweiterungen({mit.string(), benutzer.string()});
    v.Zeigen = zeigen;
    v.Host((ordner.Pfad() / "fehlt").string());
    if (konfiguration)
      v.MitKonfiguration(konfiguration);
    lauf.emplace(std::move(v));
    EXPECT_TRUE(lauf->Gestartet());
  }
  Hauptfenster& F() { return lauf->Fenster(); }
  ui::Ref<ErweiterungsFenster> Fenster() {
    // Each call runs the command again, also from the helpers that go through this one. That
    // brings up the window already there and leaves its rows and hint as they were, so a test may
    // ask in several steps.
    auto a = F().Befehle().AusfuehrenAsync("studio.erweiterungenVerwalten");
    EXPECT_TRUE(lauf->BisFertig([&] { return a.IstFertig(); }));
    for (const auto& c : F().Andockbereich()->Contents())
      if (auto e = std::dynamic_pointer_cast<ErweiterungsFenster>(c))
        return e;
    ADD_FAILURE() << "kein Fenster";
    return nullptr;
  }
  std::string Ids() {
    std::string s;
    // One word per row in the order shown, with "(m)" for bundled and "(aus)" for switched off:
    // "velmor.git(m)(aus) ".
    for (const auto& z : Fenster()->Zeilen())
      s += z.Id + (z.Mitgeliefert ? "(m)" : "") + (z.An ? "" : "(aus)") + " ";
    return s;
  }
  fs::path Paket(const std::string& name, const std::string& manifest) {
    // The sources lie outside both extension folders, so the studio cannot find them there before
    // the package is installed.
    const fs::path quelle = ordner.Pfad() / "quellen" / name;
    Schreibe(quelle / "erweiterung.json", manifest);
    const fs::path paket = ordner.Pfad() / (name + ".vmstudioext");
    // Changing into the folder first puts erweiterung.json at the top of the archive rather than
    // under a path. Each package needs its own name, because zip adds to an archive that already
    // exists.
    const std::string befehl = "cd '" + quelle.string() + "' && zip -q -r '" + paket.string() + "' .";
    EXPECT_EQ(std::system(befehl.c_str()), 0) << befehl;
    return paket;
  }
  void Installiere(const fs::path& paket) {
    auto a = F().Befehle().AusfuehrenAsync("studio.erweiterungInstallieren", {paket.string()});
    EXPECT_TRUE(lauf->BisFertig([&] { return a.IstFertig(); }));
    // Throws into the test if the command ended with an error; a rejected package does not, it
    // shows up as a hint.
    a.Ergebnis();
  }
  // Die Zeilenansicht mit dem Text, der mit text beginnt.
  ui::Panel* Ansicht(const std::string& text) {
    // The pointer returned belongs to the window's rows, so the helpers below fetch it anew for
    // each question. Tests pass the name with a blank after it, "Git ", so that a longer name
    // starting the same way does not match.
    auto f = Fenster();
    for (auto& kind : f->Zeilenansichten()->Children()) {
      auto* panel = dynamic_cast<ui::Panel*>(&kind);
      if (Studiolauf::Finde<ui::TextBlock>(
              panel, [&](const ui::TextBlock& t) { return t.Text().starts_with(text); }))
        return panel;
    }
    return nullptr;
  }
  bool HatEntfernen(const std::string& text) {
    // The content of a button need not be text, so the pointer is checked before it is compared.
    return Studiolauf::Finde<ui::Button>(Ansicht(text), [](const ui::Button& b) {
             const std::string* t = ui::Zeichenkette::TextVon(b.Content().get());
             return t && *t == "Entfernen";
           }) != nullptr;
  }
  // Klickt das Kästchen einer Zeile wie ein Benutzer, der es umschaltet.
  void Schalte(const std::string& text) {
    auto* k = Studiolauf::Finde<ui::CheckBox>(Ansicht(text), [](auto&) { return true; });
    ASSERT_TRUE(k);
    // The event raised by hand does not flip the box itself. The new state therefore has to be set
    // first, so that the handler finds what a real click would have left. An undecided box counts
    // as unticked and becomes ticked.
    k->SetIsChecked(!k->IsChecked().value_or(false));
    ui::RoutedEventArgs e(ui::ButtonBase::ClickEvent);
    k->RaiseEvent(&e);
  }
  bool Angekreuzt(const std::string& text) {
    auto* k = Studiolauf::Finde<ui::CheckBox>(Ansicht(text), [](auto&) { return true; });
    return k && k->IsChecked() == true;
  }
};

TEST(ErweiterungsFenster, StrgUmschaltXZeigtEsEinmal) {
  Studiolauf lauf;
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Takt();
  const auto zahl = [&] {
    int n = 0;
    for (const auto& c : lauf.Fenster().Andockbereich()->Contents())
      n += std::dynamic_pointer_cast<ErweiterungsFenster>(c) != nullptr;
    return n;
  };
  // Tasten gehen an das fokussierte Element; die Anzeige der Ausgabe nimmt den Fokus, sobald ihr
  // Reiter vorn liegt (unten steht zuerst die Fehlerliste).
  lauf.Fenster().Zeige(lauf.Fenster().Ausgabe());
  lauf.Takt();
  ASSERT_TRUE(lauf.Ausgabe().Anzeige()->Focus());
  // The first round opens the window, the second has to find it; both times exactly one may be
  // docked.
  for (int i = 0; i < 2; ++i) {
    lauf.Taste(ui::Key::X, ui::ModifierKeys::Control | ui::ModifierKeys::Shift);
    lauf.Takt();
    EXPECT_EQ(zahl(), 1) << lauf.Ausgabe().Text("Erweiterungen") << lauf.Ausgabe().Text("Allgemein");
  }
}

TEST(ErweiterungsFenster, ZeilenSchalterUndEntfernen) {
  Fensterlauf f;
  // Sorted by name, not by id: Aussen, Fremd, Git, Werkzeug.
  EXPECT_EQ(f.Ids(), "z.aussen y.fremd velmor.git(m) x.werkzeug ");
  EXPECT_EQ(f.Fenster()->Title(), "Erweiterungen");
  EXPECT_FALSE(f.HatEntfernen("Git "));
  EXPECT_TRUE(f.HatEntfernen("Werkzeug "));
  // Auch eine mitgelieferte lässt sich ausschalten; die Datei hält es.
  f.Schalte("Git ");
  EXPECT_EQ(f.Fenster()->Hinweis(), "Neu laden, damit die Änderung wirkt.");
  EXPECT_FALSE(f.Angekreuzt("Git "));
  EXPECT_EQ(f.Ids(), "z.aussen y.fremd velmor.git(m)(aus) x.werkzeug ");
  // A new object reads the file from disk, so this checks what was saved and not what the running
  // studio has in memory.
  EXPECT_EQ(core::ErweiterungsSchalter(f.lauf->Konfiguration() / "erweiterungen.json").Aus(),
            core::ErweiterungsSchalter::Menge{"velmor.git"});

  // Entfernen trifft den Ordner der Erweiterung, nicht den, der wie ihre Kennung heisst.
  f.Fenster()->Entferne("x.werkzeug");
  EXPECT_EQ(f.Fenster()->Hinweis(), "„x.werkzeug“ ist entfernt. Neu laden, damit die Änderung wirkt.");
  EXPECT_FALSE(fs::exists(f.benutzer / "anders"));
  EXPECT_TRUE(fs::exists(f.benutzer / "x.werkzeug" / "erweiterung.json"));
  // Über eine Verknüpfung liegt der Ordner ausserhalb: abgelehnt, nichts gelöscht.
  struct Fall {
    std::string id;
    std::string hinweis;
  };
  // Three different reasons, a linked folder, a bundled extension and an unknown id, lead to the
  // same sentence.
  for (const Fall& fall : std::vector<Fall>{{"z.aussen",
                                             "„z.aussen“ liess sich nicht entfernen (sie ist geladen): "
                                             "ausschalten, neu laden, dann entfernen."},
                                            {"velmor.git",
                                             "„velmor.git“ liess sich nicht entfernen (sie ist geladen): "
                                             "ausschalten, neu laden, dann entfernen."},
                                            {"gibt.esnicht",
                                             "„gibt.esnicht“ liess sich nicht entfernen (sie ist geladen): "
                                             "ausschalten, neu laden, dann entfernen."}}) {
    f.Fenster()->Entferne(fall.id);
    EXPECT_EQ(f.Fenster()->Hinweis(), fall.hinweis);
  }
  EXPECT_TRUE(fs::exists(f.ordner.Pfad() / "aussen" / "erweiterung.json"));
  EXPECT_TRUE(fs::exists(f.mit / "git" / "erweiterung.json"));
}

TEST(ErweiterungsFenster, SchalterdateiLaesstSichNichtSchreiben) {
  // Die Nachbardatei, über die geschrieben wird, ist ein Ordner mit Inhalt.
  Fensterlauf f(
      [](const fs::path& konfiguration) { Schreibe(konfiguration / "erweiterungen.json.neu" / "x", ""); });
  // Makes sure the box is ticked beforehand, since the last line would otherwise say nothing about
  // it going back.
  ASSERT_TRUE(f.Angekreuzt("Werkzeug "));
  f.Schalte("Werkzeug ");
  EXPECT_TRUE(f.Fenster()->Hinweis().starts_with("Die Einstellung liess sich nicht speichern: "))
      << f.Fenster()->Hinweis();
  // The switch could not be saved, so the box has to return to the state that still holds.
  EXPECT_TRUE(f.Angekreuzt("Werkzeug "));
}

TEST(ErweiterungsFenster, InstallierenInDiesemLauf) {
  Fensterlauf f;
  f.Installiere(f.Paket("neu1", Manifest("n.eu", "Neu", "", "[]", "1.0")));
  EXPECT_EQ(f.Fenster()->Hinweis(), "„Neu“ 1.0 ist installiert. Neu laden, damit die Änderung wirkt.");
  f.Installiere(f.Paket("neu2", Manifest("n.eu", "Neu", "", "[]", "2.0")));
  EXPECT_EQ(f.Fenster()->Hinweis(), "„Neu“ 2.0 ist installiert. Neu laden, damit die Änderung wirkt.");
  // The second package replaced the first: one row and one entry, now 2.0. It stands at the end,
  // not between Git and Werkzeug, as it was installed during this run.
  EXPECT_EQ(f.Ids(), "z.aussen y.fremd velmor.git(m) x.werkzeug n.eu ");
  ASSERT_EQ(f.F().Installierte().size(), 1u);
  EXPECT_EQ(f.F().Installierte()[0].Version, "2.0");
  EXPECT_NE(f.lauf->Ausgabe()
                .Text("Erweiterungen")
                .find("Installiert: Neu 2.0 (n.eu) in " + (f.benutzer / "n.eu").string() + "\n"),
            std::string::npos);
  EXPECT_TRUE(f.HatEntfernen("Neu 2.0"));

  // Eine mitgelieferte Kennung lehnt der Installierer ab; sein Satz ist der Hinweis.
  const auto paket = f.Paket("git", Manifest("velmor.git", "Git"));
  f.Installiere(paket);
  const std::string hinweis = f.Fenster()->Hinweis();
  EXPECT_FALSE(hinweis.empty());
  // The success sentence contains "installiert. ", so its absence shows that the hint is a refusal
  // without fixing the exact wording.
  EXPECT_EQ(hinweis.find("installiert. "), std::string::npos) << hinweis;
  // The channel names the package file before the same sentence that the window shows as its hint.
  EXPECT_NE(f.lauf->Ausgabe().Text("Erweiterungen").find(paket.string() + ": " + hinweis + "\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(f.benutzer / "velmor.git"));

  // Die eben installierte lässt sich wieder entfernen; ihre Zeile geht.
  f.Fenster()->Entferne("n.eu");
  EXPECT_FALSE(fs::exists(f.benutzer / "n.eu"));
  EXPECT_EQ(f.Ids(), "z.aussen y.fremd velmor.git(m) x.werkzeug ");
}

// Ohne Paket fragt der Befehl mit dem Dateidialog; abgebrochen geschieht nichts.
TEST(ErweiterungsFenster, InstallierenUeberDenDateidialog) {
  Fensterlauf f({}, true);
  const fs::path paket = f.Paket("neu", Manifest("n.eu", "Neu"));
  auto hf = f.lauf->Hostfenster();
  // Read by the dialog callback each time it is asked, so the test changes the outcome just by
  // setting it. Empty means a cancelled dialog, which returns no files.
  std::optional<std::string> antwort;
  hf->Dateiantwort = [&antwort](const ui::DateiOeffnenOptionen&) {
    std::vector<std::shared_ptr<ui::Datei>> dateien;
    if (antwort)
      dateien.push_back(std::make_shared<ui::Pfaddatei>(*antwort));
    return dateien;
  };
  const auto fuehre = [&] {
    auto a = f.F().Befehle().AusfuehrenAsync("studio.erweiterungInstallieren");
    ASSERT_TRUE(f.lauf->BisFertig([&] { return a.IstFertig(); }));
  };
  fuehre();
  EXPECT_EQ(f.Fenster()->Hinweis(), "");
  EXPECT_TRUE(f.F().Installierte().empty());
  antwort = paket.string();
  fuehre();
  EXPECT_EQ(f.Fenster()->Hinweis(), "„Neu“ 1.0 ist installiert. Neu laden, damit die Änderung wirkt.");
  // One question per run of the command; the cancelled one counts too.
  ASSERT_EQ(hf->Dateianfragen.size(), 2u);
  EXPECT_EQ(std::get<ui::DateiOeffnenOptionen>(hf->Dateianfragen[1]).Titel,
            "Erweiterung installieren (.vmstudioext)");
}

// ---- Neu laden ----------------------------------------------------------------------------------

TEST(NeuLaden, DerNeustarterWirdErwartet) {
  // Declared before the run, like the counter, because the restart function set below refers to
  // both. It decides when the restart is over.
  base::AufgabenQuelle<void> quelle;
  int aufrufe = 0;
  // The preparation is built in a function called on the spot, as the options have to be in place
  // before the run is constructed.
  Studiolauf mit([&] {
    auto v = Studiolauf::Vorbereitung().Ungezeigt();
    v.Optionen = [&](StudioOptionen& o) {
      o.Neustart = [&] {
        ++aufrufe;
        return quelle.Aufgabe();
      };
    };
    return v;
  }());
  ASSERT_TRUE(mit.Gestartet());
  auto a = mit.Fenster().Befehle().AusfuehrenAsync("studio.neuLaden");
  mit.Pumpe();
  EXPECT_EQ(aufrufe, 1);
  // The restart function has been called but its task is still open, so the command has to wait as
  // well.
  EXPECT_FALSE(a.IstFertig());
  quelle.SetzeErgebnis();
  ASSERT_TRUE(mit.BisFertig([&] { return a.IstFertig(); }));
  // With a restart function of its own the window stays open; closing it belongs to the path with
  // a separate program in the next test.
  EXPECT_FALSE(mit.Fenster().IstGeschlossen());
}

TEST(NeuLaden, AbbrechenStartetNichtsSonstDasProgrammAufDemArbeitsordner) {
  base::TempOrdner arbeit{"studio-neuladen"};
  const fs::path datei = arbeit.Pfad() / "a.c", marke = arbeit.Pfad() / "marke";
  const fs::path programm = arbeit.Pfad() / "programm.sh";
  Schreibe(datei, "int a;\n");
  // The script writes its arguments to a neighbouring file and renames it afterwards. The marker
  // thus appears only once its content is complete, and the test may read it as soon as it exists.
  Schreibe(programm, "#!/bin/sh\nprintf '%s' \"$*\" > '" + marke.string() + ".neu' && mv '" + marke.string() +
                         ".neu' '" + marke.string() + "'\n");
  // Without the right to execute it the script could not be started as a program.
  fs::permissions(programm, fs::perms::owner_all);
  Studiolauf lauf(Studiolauf::Vorbereitung().Mit({arbeit.Pfad().string()}));
  ASSERT_TRUE(lauf.Gestartet());
  lauf.Fenster().NeustartProgramm = programm.string();
  auto d = lauf.Fenster().OeffneDatei(datei.string());
  ASSERT_TRUE(d);
  // An unsaved change, so that reloading has to ask about saving first.
  d->Editor()->Document()->Ersetze(0, 0, u"x");

  auto a = lauf.Fenster().Befehle().AusfuehrenAsync("studio.neuLaden");
  lauf.Pumpe();
  ASSERT_TRUE(lauf.Antworte("Abbrechen"));
  ASSERT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
  EXPECT_FALSE(lauf.Fenster().IstGeschlossen());
  // That something does not happen cannot be awaited, so a program started by mistake gets a short
  // time to leave its marker.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(marke));

  auto b = lauf.Fenster().Befehle().AusfuehrenAsync("studio.neuLaden");
  lauf.Pumpe();
  ASSERT_TRUE(lauf.Antworte("Nicht speichern"));
  ASSERT_TRUE(lauf.BisFertig([&] { return b.IstFertig(); }));
  EXPECT_TRUE(lauf.Fenster().IstGeschlossen());
  // The program runs as a process of its own and may finish after the window has closed, so the
  // marker is waited for.
  ASSERT_TRUE(lauf.BisFertig([&] { return fs::exists(marke); }));
  std::ifstream ein(marke);
  std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  // The whole argument list has to be the working folder; the file that was open is not passed
  // along.
  EXPECT_EQ(inhalt, arbeit.Pfad().string());
}

}  // namespace
}  // namespace velmor::studio::app::test
