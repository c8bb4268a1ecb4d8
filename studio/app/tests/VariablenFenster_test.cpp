// Die Variablenfenster über einer echten Debug-Sitzung gegen den Ersatzadapter: ein Thread des Tests
// beantwortet die Anfragen aus einem kleinen Modell (Bereiche je Rahmen, Variablen je Referenz mit
// Seiten, Auswertungen, Setzen), während der Testthread den Dispatcher dreht. Er kann eine Anfrage
// zurückhalten, bis die nächste beantwortet ist, und schreibt die Argumente jeder Anfrage mit.

#include "studio/app/VariablenFenster.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "studio/app/Start.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/tests/DebugTesthilfe.h"
#include "ui/controls/datagrid/DataGridExpanderColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/TreeDataGrid.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

using core::DebugRahmen;
using core::testhilfe::DapAnfrage;
using protocols::testhilfe::WarteBis;

// Builds the JSON text of one DAP variable by plain concatenation. Nothing is escaped, so name,
// value and type must be free of quotes and backslashes. The field indexedVariables appears only
// if a count is passed: the 0 for "leer" is sent, while "i" has no such field at all.
std::string Variable(const std::string& name, const std::string& wert, std::int32_t referenz = 0,
                     std::optional<std::int32_t> indiziert = std::nullopt, const std::string& typ = "int") {
  std::string t = R"({"name":")" + name + R"(","value":")" + wert + R"(","type":")" + typ +
                  R"(","variablesReference":)" + std::to_string(referenz);
  if (indiziert)
    t += R"(,"indexedVariables":)" + std::to_string(*indiziert);
  return t + "}";
}

// Das Modell des Ersatzadapters und der Thread, der aus ihm antwortet.
class Antworter {
 public:
  // Fills the whole model first and starts the thread last, because Laufe reads both maps without
  // taking sperre_.
  explicit Antworter(bool kannSetzen) : kannSetzen_(kannSetzen) {
    // Rahmen 7: ein Bereich; 8: zwei; 9: keiner.
    bereiche_[7] = R"([{"name":"Locals","variablesReference":20}])";
    // Reference 31 has no list in variablen_; a request for it would get an empty answer.
    bereiche_[8] =
        R"([{"name":"Locals","variablesReference":30},{"name":"Globals","variablesReference":31}])";
    bereiche_[9] = "[]";
    // The counts pick the paging cases: 1200 needs three pages, 500 sits exactly on the page size
    // and 0 is an empty container. Reference 41 has no entry of its own, so the lookup in
    // Beantworte yields an empty list.
    variablen_[20] = {Variable("i", "3"), Variable("liste", "[...]", 40, 1200, "list"),
                      Variable("leer", "[]", 41, 0, "list"), Variable("klein", "[...]", 42, 500, "list")};
    variablen_[30] = {Variable("j", "4")};
    // Name and value both carry the index, so a page taken from the wrong offset shows up in the
    // names the tests compare.
    for (std::int32_t k = 0; k < 1200; ++k)
      variablen_[40].push_back(Variable("[" + std::to_string(k) + "]", std::to_string(k)));
    for (std::int32_t k = 0; k < 500; ++k)
      variablen_[42].push_back(Variable("[" + std::to_string(k) + "]", "k"));
    // Reference 50 belongs to no scope; it is handed out by the evaluation of "s".
    variablen_[50] = {Variable("x", "1")};
    faden_ = std::thread([this] { Laufe(); });
  }
  // Laufe leaves its loop when it sees ende_ or when Naechste throws. The flag and the disconnect
  // therefore both come before join, which waits for that exit.
  ~Antworter() {
    ende_ = true;
    adapter.Trenne();
    faden_.join();
  }

  core::testhilfe::Ersatzadapter adapter;
  // Hält Anfragen zurück, auf die das zutrifft, bis eine andere beantwortet ist.
  std::function<bool(const DapAnfrage&)> zurueckhalten;

  // Die Argumente aller Anfragen mit diesem Befehl, in ihrer Folge.
  std::vector<std::string> Anfragen(const std::string& befehl) const {
    // The answering thread may append while a test reads, so the matching entries are copied out
    // under the lock and the caller works on its own copy.
    std::lock_guard sperre(sperre_);
    std::vector<std::string> ergebnis;
    for (const auto& [b, a] : anfragen_)
      if (b == befehl)
        ergebnis.push_back(a);
    return ergebnis;
  }

 private:
  void Laufe() {
    // The launch request is kept here because its answer goes out only after configurationDone.
    std::optional<DapAnfrage> launch;
    std::vector<DapAnfrage> gehalten;
    while (!ende_) {
      DapAnfrage a;
      try {
        a = adapter.Naechste();
      } catch (...) {
        return;
      }
      {
        // Each request is logged before it is answered or held back. A test that has seen the
        // effect of an answer therefore finds its request in Anfragen. The block ends the lock
        // before any answer is sent.
        std::lock_guard sperre(sperre_);
        anfragen_.emplace_back(a.befehl, a.Argumente());
      }
      if (a.befehl == "launch") {
        launch = a;
        adapter.Ereignis("initialized");
        continue;
      }
      // A held request skips the rest of the round, so it does not release others held earlier;
      // that takes a request which is really answered.
      if (zurueckhalten && zurueckhalten(a)) {
        gehalten.push_back(a);
        continue;
      }
      Beantworte(a);
      // Completes the start sequence: configurationDone has just been answered, now follow the
      // delayed launch answer and the stop on thread 1. Starte waits for the state Angehalten that
      // this leads to.
      if (a.befehl == "configurationDone" && launch) {
        adapter.Antworte(*launch);
        adapter.Ereignis("stopped", R"({"reason":"breakpoint","threadId":1})");
      }
      // Held requests go straight to Beantworte in their order of arrival, without asking
      // zurueckhalten again, so none is held twice.
      for (const auto& g : gehalten)
        Beantworte(g);
      gehalten.clear();
    }
  }
  // Chooses the answer by command. The arguments a command needs, such as frameId or
  // variablesReference, are dereferenced unchecked and must be present in the request.
  void Beantworte(const DapAnfrage& a) {
    const base::JsonWert& arg = a.argumente;
    if (a.befehl == "initialize") {
      adapter.Antworte(a, kannSetzen_
                              ? R"({"supportsConfigurationDoneRequest":true,"supportsSetVariable":true})"
                              : R"({"supportsConfigurationDoneRequest":true})");
    } else if (a.befehl == "threads") {
      adapter.Antworte(a, R"({"threads":[{"id":1,"name":"main"}]})");
    } else if (a.befehl == "stackTrace") {
      adapter.Antworte(a, R"({"stackFrames":[{"id":7,"name":"f","line":3,"column":1},
          {"id":8,"name":"g","line":5,"column":1},{"id":9,"name":"main","line":9,"column":1}]})");
    } else if (a.befehl == "scopes") {
      const auto it = bereiche_.find(std::int32_t(*arg.Finde("frameId")->AlsInt64()));
      adapter.Antworte(a, R"({"scopes":)" + (it == bereiche_.end() ? std::string("[]") : it->second) + "}");
    } else if (a.befehl == "variables") {
      // operator[] creates an empty list for an unknown reference, so such a request succeeds with
      // no variables instead of failing. After the constructor only this thread touches the map.
      const auto& liste = variablen_[std::int32_t(*arg.Finde("variablesReference")->AlsInt64())];
      std::size_t start = 0, anzahl = liste.size();
      if (const auto* s = arg.Finde("start"))
        start = std::size_t(*s->AlsInt64());
      // A missing count, or a count of 0, means everything from start on. With 1200 entries, start
      // 1000 and count 500 the loop below runs from 1000 to 1199 and delivers 200.
      if (const auto* c = arg.Finde("count"); c && *c->AlsInt64() > 0)
        anzahl = std::size_t(*c->AlsInt64());
      std::string body = R"({"variables":[)";
      for (std::size_t i = start; i < liste.size() && i < start + anzahl; ++i)
        body += (i > start ? "," : "") + liste[i];
      adapter.Antworte(a, body + "]}");
    } else if (a.befehl == "evaluate") {
      // Three outcomes: a plain value, a value with children behind reference 50, and a refusal
      // whose message the watch test expects to find in the value column.
      const std::string ausdruck = arg.Finde("expression")->Inhalt();
      if (ausdruck == "a+b")
        adapter.Antworte(a, R"({"result":"5","type":"int","variablesReference":0})");
      else if (ausdruck == "s")
        adapter.Antworte(a, R"({"result":"{...}","type":"S","variablesReference":50})");
      else
        adapter.Lehne(a, "name '" + ausdruck + "' is not defined");
    } else if (a.befehl == "setVariable") {
      const std::string wert = arg.Finde("value")->Inhalt();
      // Accepts text made of digits and echoes it back as the new value; "42" passes, "kaputt" is
      // refused. An empty text also counts as digits here, since no other character is found.
      if (wert.find_first_not_of("0123456789") == std::string::npos)
        adapter.Antworte(a, R"({"value":")" + wert + R"("})");
      else
        adapter.Lehne(a, "ungültig");
    } else {
      // Commands without a case of their own, configurationDone among them, get an answer without
      // a body.
      adapter.Antworte(a);
    }
  }

  const bool kannSetzen_;
  std::map<std::int32_t, std::string> bereiche_;
  std::map<std::int32_t, std::vector<std::string>> variablen_;
  // Guards anfragen_ alone; mutable so that the const method Anfragen can lock it.
  mutable std::mutex sperre_;
  std::vector<std::pair<std::string, std::string>> anfragen_;
  // Atomic because the destructor sets it on the test thread while Laufe reads it on its own.
  std::atomic<bool> ende_{false};
  std::thread faden_;
};

// Holds one session with both windows. Starte must run before a test touches sitzung, antworter,
// rahmen or the windows, which are empty until then. Continuations run on the test thread, so
// waiting goes through DreheBis or Dreh, which keep the dispatcher turning.
class VariablenFensterTest : public ::testing::Test {
 protected:
  VariablenFensterTest() { RegistriereBibliotheken(); }
  // The order matters: the session ends while the answering thread can still reply, leftovers run
  // out, then the windows and the adapter go. The dispatcher is disposed last because the steps
  // before still turn it. The check covers a test in which no session was created.
  ~VariablenFensterTest() override {
    if (sitzung) {
      auto ende = sitzung->EndeAsync(false);
      DreheBis([&] { return ende.IstFertig(); });
    }
    LasseAuslaufen();
    lokal.reset();
    ueberwachen.reset();
    antworter.reset();
    dispatcher->Dispose();
  }
  // Startet die Sitzung bis zum Halt und holt die Rahmen 7, 8 und 9.
  void Starte(bool kannSetzen = true) {
    antworter = std::make_unique<Antworter>(kannSetzen);
    protocol::DebugKonfiguration konfiguration{"ersatz", "launch",
                                               protocols::RohJson::AusText(R"({"program":"x"})")};
    sitzung =
        core::DebugSitzung::Erzeuge(dienst, "Versuch", konfiguration, {}, antworter->adapter.Gegenstelle());
    // An empty optional means the start reported no error.
    ASSERT_EQ(Dreh(sitzung->StarteAsync()), std::nullopt);
    ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == core::SitzungsZustand::Angehalten; }));
    // Asks for the frames of thread 1. The ids 7, 8 and 9 land at the indices 0, 1 and 2, which is
    // how the tests address them.
    rahmen = Dreh(sitzung->RahmenAsync(1, 0, 1000));
    ASSERT_EQ(rahmen.size(), 3u);
    lokal = ui::Neu<VariablenFenster>(VariablenFenster::kLokal, dispatcher);
    ueberwachen = ui::Neu<VariablenFenster>(VariablenFenster::kUeberwachen, dispatcher);
  }
  // Was nach dem Ende noch auf diesem Thread fortsetzen will (Antworten, die das Ende abbrach),
  // läuft zu Ende, statt mit dem Dispatcher verworfen zu werden.
  void LasseAuslaufen() {
    // Runs for the full 200 ms even when the queue is empty, because a late answer from the other
    // thread may still post work.
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < bis) {
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Turns the dispatcher before each check of the condition. A condition that is true at once
  // therefore still gives one round of dispatching, which some tests use to let pending work show.
  template <class F>
  bool DreheBis(F bedingung) {
    return WarteBis([&] {
      dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund);
      return bedingung();
    });
  }
  // Drives a task to its end from the thread its continuations need; a blocking wait here would
  // keep them from running. The task must be finished before its result is fetched, so a timeout
  // throws instead.
  template <class T>
  T Dreh(base::Aufgabe<T> aufgabe) {
    if (!DreheBis([&] { return aufgabe.IstFertig(); }))
      throw std::runtime_error("Die Aufgabe wurde nicht fertig.");
    if constexpr (std::is_void_v<T>)
      std::move(aufgabe).Ergebnis();
    else
      return std::move(aufgabe).Ergebnis();
  }
  static std::vector<std::string> Namen(const ui::ObservableCollection& liste) {
    std::vector<std::string> namen;
    for (const auto& e : liste.Elemente())
      namen.push_back(static_cast<VariablenKnoten&>(*e).Name());
    return namen;
  }
  // k must have children: a node without a reference returns null from Kindknoten.
  static ui::Ref<VariablenKnoten> Kind(const ui::Ref<VariablenKnoten>& k, std::int32_t i) {
    return std::static_pointer_cast<VariablenKnoten>(k->Kindknoten()->Item(i));
  }
  // Die Zeilen des Baumgitters als „Name/Tiefe“.
  static std::vector<std::string> Zeilen(VariablenFenster& f) {
    // Walks the flat sequence the grid displays, not the tree, so children of a collapsed node are
    // missing. The first element of an open root "liste" reads "[0]/1".
    std::vector<std::string> zeilen;
    for (const auto& k : f.Tabelle()->Folge()->Knoten())
      zeilen.push_back(static_cast<VariablenKnoten&>(*k).Name() + "/" +
                       std::to_string(f.Tabelle()->GetLevel(k)));
    return zeilen;
  }
  // Klappt im Baumgitter auf und wartet, bis der Platzhalter weg ist; die geladenen Kinder stehen
  // dann im Gitter gleich unter ihrem Behälter (eine Zeile „… weitere“ geht in ihren Geschwistern auf).
  void KlappeAuf(VariablenFenster& f, const ui::Ref<VariablenKnoten>& k) {
    // k must be a root or a "… weitere" row. For a root the owner of the loaded children is k
    // itself, for a "… weitere" row it is the parent. Any other nested node would stay among its
    // siblings and the first wait below would run into its time limit.
    f.Tabelle()->Expand(k);
    EXPECT_TRUE(k->Aufgeklappt());
    auto* besitzer = k->Eltern() ? k->Eltern().get() : k.get();
    ASSERT_TRUE(DreheBis([&] {
      const auto& kinder = besitzer->Kindknoten()->Elemente();
      return std::find(kinder.begin(), kinder.end(), k) == kinder.end() || !k->Eltern();
    }));
    // Only a root is really waited for here: its placeholder "…" must have given way to loaded
    // children. For a "… weitere" row the wait above has already shown that the page arrived.
    ASSERT_TRUE(DreheBis([&] {
      const auto& kinder = k->Kindknoten()->Elemente();
      return k->Eltern() || kinder.empty() || static_cast<VariablenKnoten&>(*kinder[0]).Name() != "…";
    }));
    const auto& gitter = *f.Tabelle();
    const auto& kinder = besitzer->Kindknoten()->Elemente();
    // An owner without a row in the grid has no visible children to compare.
    if (gitter.ZeileVon(besitzer->shared_from_this()) < 0)
      return;
    // Sichtbar: die Kinder des Besitzers in ihrer Folge unter ihm, eine Ebene tiefer.
    const std::int32_t oben = gitter.ZeileVon(besitzer->shared_from_this());
    ASSERT_LE(std::size_t(oben) + kinder.size(), gitter.Folge()->Knoten().size());
    // Child j must stand j + 1 rows below its owner. This holds only while no child is itself
    // open, since an open child would push its later siblings down.
    for (std::size_t j = 0; j < kinder.size(); ++j) {
      ASSERT_EQ(gitter.ZeileVon(kinder[j]) - oben, std::int32_t(j) + 1) << j;
      ASSERT_EQ(gitter.GetLevel(kinder[j]), gitter.GetLevel(besitzer->shared_from_this()) + 1) << j;
    }
  }
  // Writes through the binding of the column, as an edit in the grid does. The column must be a
  // bound one, since the cast is not checked. The error text is dropped and only success is
  // returned; the effect on the node may come later, so callers wait for it.
  bool SchreibeZelle(VariablenFenster& f, const ui::Ref<VariablenKnoten>& k, std::int32_t spalte,
                     const std::string& text) {
    auto* s = dynamic_cast<ui::DataGridBoundColumn*>(f.Tabelle()->Columns()[spalte].get());
    const std::u16string t = base::Utf8ZuUtf16(text);
    std::string fehler;
    return s->Binding()->SchreibeText(k, t.data(), std::int32_t(t.size()), base::Kultur::Aktuell(), fehler);
  }

  // Declared first and so destroyed last, after the session and the windows. Likewise ui stands
  // before dienst, which is built on it.
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  core::test::TestUiThread ui;
  core::testhilfe::TestDebugDienst dienst{ui};
  std::unique_ptr<Antworter> antworter;
  std::shared_ptr<core::DebugSitzung> sitzung;
  std::vector<DebugRahmen> rahmen;
  ui::Ref<VariablenFenster> lokal, ueberwachen;
};

// Ohne Sitzung: ein Lader aus dem Speicher, Auf sofort. Die Zeile „… weitere“ hält ihren Elter nicht
// fest, ein verworfener Baum geht also ganz.
TEST(VariablenKnoten, WeitereHaeltDenElternNicht) {
  std::vector<protocols::DapVariable> alle(1200);
  for (std::size_t i = 0; i < alle.size(); ++i)
    alle[i].Name = std::to_string(i);
  std::vector<std::pair<std::int32_t, std::int32_t>> gefragt;
  // Ignores the reference, records start and count, and cuts the page at the end of the list. The
  // returned task is already finished, so expanding a node loads within the call and no dispatcher
  // is needed. It captures by reference, so alle and gefragt must outlive the nodes.
  const VariablenKnoten::Lader lader = [&](std::int32_t, std::int32_t start, std::int32_t anzahl) {
    gefragt.emplace_back(start, anzahl);
    const auto anfang = alle.begin() + start;
    return base::Aufgabe<std::vector<protocols::DapVariable>>::Fertig(std::vector<protocols::DapVariable>(
        anfang, anfang + std::min<std::ptrdiff_t>(anzahl, alle.end() - anfang)));
  };
  auto liste = ui::Neu<VariablenKnoten>("liste", "[...]", "list", 5, 1200, lader, nullptr);
  liste->SetAufgeklappt(true);
  // The first page of 500 plus the row "… weitere".
  ASSERT_EQ(liste->Kindknoten()->Count(), 501);
  const auto weitere = std::static_pointer_cast<VariablenKnoten>(liste->Kindknoten()->Item(500));
  EXPECT_EQ(weitere->Eltern(), liste);
  EXPECT_EQ(weitere->Kindknoten()->Count(), 1);
  // liste holds the only strong reference to the parent. If it expires while weitere is still
  // alive, that row refers to its parent weakly.
  const std::weak_ptr<VariablenKnoten> schwach = liste;
  liste.reset();
  EXPECT_TRUE(schwach.expired());
  // Ohne Elter lädt die Zeile nichts.
  weitere->SetAufgeklappt(true);
  // The single entry is the first page; expanding the orphaned row has added no request.
  EXPECT_EQ(gefragt, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 500}}));
}

TEST_F(VariablenFensterTest, AufbauUndBereiche) {
  Starte();
  EXPECT_EQ(lokal->Id(), "debuggen.lokal");
  EXPECT_EQ(lokal->Title(), "Lokal");
  EXPECT_EQ(ueberwachen->Id(), "debuggen.ueberwachen");
  EXPECT_EQ(ueberwachen->Title(), "Überwachen 1");
  // An unknown kind of window is refused in the constructor.
  EXPECT_THROW(ui::Neu<VariablenFenster>(2, dispatcher), base::ArgumentBereichFehler);
  // Spalten: die Namen in der Baumspalte um eine Textspalte, nur die Namen des Überwachungsfensters
  // und alle Werte sind schreibbar. Das Gitter zeigt die Wurzeln des Fensters über seinen Baumdaten.
  for (auto* f : {lokal.get(), ueberwachen.get()}) {
    EXPECT_EQ(f->Tabelle()->Roots(), f->Wurzeln());
    EXPECT_EQ(f->Tabelle()->Baum(), f->Baum());
    auto& spalten = f->Tabelle()->Columns();
    ASSERT_EQ(spalten.Count(), 3);
    const auto* baumspalte = dynamic_cast<ui::DataGridExpanderColumn*>(spalten[0].get());
    ASSERT_TRUE(baumspalte);
    EXPECT_TRUE(dynamic_cast<ui::DataGridTextColumn*>(baumspalte->Inner().get()));
    const std::vector<std::pair<std::string, double>> erwartet = {{"Name", 220}, {"Wert", 320}, {"Typ", 160}};
    for (std::int32_t i = 0; i < 3; ++i) {
      auto* s = dynamic_cast<ui::DataGridBoundColumn*>(spalten[i].get());
      ASSERT_TRUE(s);
      // Column 0 is exempt because its text column sits inside the expander column, as checked
      // above.
      EXPECT_TRUE(i == 0 || dynamic_cast<ui::DataGridTextColumn*>(s)) << i;
      EXPECT_EQ(s->Header()->ToString(), erwartet[std::size_t(i)].first);
      EXPECT_EQ(s->Width().Value(), erwartet[std::size_t(i)].second);
      const bool schreibbar = i == 1 || (i == 0 && f == ueberwachen.get());
      EXPECT_EQ(s->Binding()->IstSchreibbar(), schreibbar) << i;
      EXPECT_EQ(s->IstBearbeitbar(), schreibbar) << i;
    }
  }
  // Das Überwachungsfenster beginnt mit der leeren Eingabezeile.
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()), std::vector<std::string>{""});
  EXPECT_EQ(lokal->Wurzeln()->Count(), 0);

  struct Fall {
    std::size_t rahmen;
    std::vector<std::string> wurzeln;
  };
  // The number of scopes decides the roots: a single scope is skipped and its variables become
  // roots, two scopes appear as rows, none leaves the window empty. The same window is reused, so
  // each case must also clear the one before.
  for (const Fall& fall :
       std::vector<Fall>{{0, {"i", "liste", "leer", "klein"}}, {1, {"Locals", "Globals"}}, {2, {}}}) {
    SCOPED_TRACE(fall.rahmen);
    Dreh(lokal->ZeigeAsync(sitzung, rahmen[fall.rahmen]));
    EXPECT_EQ(Namen(*lokal->Wurzeln()), fall.wurzeln);
  }
  // Rahmen 7: Variablen mit ihrem Behälter, Typ und Kindern nur mit Referenz.
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[0]));
  const auto i = lokal->Wurzel(0);
  EXPECT_EQ(i->Wert(), "3");
  EXPECT_EQ(i->Typ(), "int");
  // 20 is the reference of the skipped scope. The node keeps it because setVariable has to name
  // the container.
  EXPECT_EQ(i->ElternReferenz(), 20);
  // Reference 0 means no children, and then there is no child list at all rather than an empty
  // one.
  EXPECT_EQ(i->Kindknoten(), nullptr);
  const auto liste = lokal->Wurzel(1);
  EXPECT_EQ(liste->Indiziert(), 1200);
  EXPECT_EQ(Namen(*liste->Kindknoten()), std::vector<std::string>{"…"});
  // Bereichszeilen: ohne Wert, mit Platzhalter, Behälter 0; ihre Kinder kommen beim Aufklappen.
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[1]));
  const auto locals = lokal->Wurzel(0);
  EXPECT_EQ(locals->Wert(), "");
  EXPECT_EQ(locals->ElternReferenz(), 0);
  KlappeAuf(*lokal, locals);
  EXPECT_EQ(Namen(*locals->Kindknoten()), std::vector<std::string>{"j"});
  EXPECT_EQ(Kind(locals, 0)->ElternReferenz(), 30);
  // Ohne Sitzung oder Rahmen leer.
  Dreh(lokal->ZeigeAsync(nullptr, std::nullopt));
  EXPECT_EQ(lokal->Wurzeln()->Count(), 0);
}

TEST_F(VariablenFensterTest, KinderInSeiten) {
  Starte();
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[0]));
  const auto liste = lokal->Wurzel(1);
  std::vector<std::string> meldungen;
  auto abo = liste->PropertyChanged().Abonniere([&](const std::string& n) { meldungen.push_back(n); });

  // Das Gitter folgt jeder Seite mit Schnitten in den Block des Behälters, ohne neu aufzubauen.
  std::int32_t neuaufbauten = 0;
  auto zeilenAbo = lokal->Tabelle()->Folge()->CollectionChanged().Abonniere(
      [&](const ui::INotifyCollectionChanged&, const ui::NotifyCollectionChangedEventArgs& a) {
        // Counts resets only; inserting and removing rows leaves it at 0.
        neuaufbauten += a.Action == ui::NotifyCollectionChangedAction::Reset;
      });
  KlappeAuf(*lokal, liste);
  auto& kinder = *liste->Kindknoten();
  ASSERT_EQ(kinder.Count(), 501);
  EXPECT_EQ(Kind(liste, 499)->Name(), "[499]");
  EXPECT_EQ(Kind(liste, 500)->Name(), "… weitere");
  EXPECT_EQ(Kind(liste, 0)->ElternReferenz(), 40);
  EXPECT_EQ(liste->Geladen(), 500);
  // Four roots plus the 501 children of the one open node.
  EXPECT_EQ(lokal->Tabelle()->Folge()->Count(), 4 + 501);
  KlappeAuf(*lokal, Kind(liste, 500));
  // The "… weitere" row gives way to the next 500 elements and a new row of its kind: 500 + 500 +
  // 1.
  ASSERT_EQ(kinder.Count(), 1001);
  EXPECT_EQ(Kind(liste, 999)->Name(), "[999]");
  EXPECT_EQ(Kind(liste, 1000)->Name(), "… weitere");
  KlappeAuf(*lokal, Kind(liste, 1000));
  // The last page brings 200 elements and no further "… weitere" row.
  ASSERT_EQ(kinder.Count(), 1200);
  EXPECT_EQ(Kind(liste, 1199)->Name(), "[1199]");
  EXPECT_EQ(liste->Geladen(), 1200);
  {
    const auto zeilen = Zeilen(*lokal);
    ASSERT_EQ(zeilen.size(), 4u + 1200u);
    EXPECT_EQ(zeilen[1], "liste/0");
    EXPECT_EQ(zeilen[2], "[0]/1");
    // "liste" stands in row 1, so element k is in row k + 2: 1199 lands in row 1201 and the next
    // root in 1202.
    EXPECT_EQ(zeilen[1201], "[1199]/1");
    EXPECT_EQ(zeilen[1202], "leer/0");
  }
  EXPECT_EQ(neuaufbauten, 0);

  // Zu und wieder auf lädt nicht noch einmal; eine Meldung je Änderung. Das Gitter folgt den Daten.
  liste->SetAufgeklappt(false);
  // The second call changes nothing and must not notify; that leaves three messages for open,
  // close and open.
  liste->SetAufgeklappt(false);
  EXPECT_EQ(Zeilen(*lokal), (std::vector<std::string>{"i/0", "liste/0", "leer/0", "klein/0"}));
  liste->SetAufgeklappt(true);
  DreheBis([] { return true; });
  EXPECT_EQ(meldungen, (std::vector<std::string>{"Aufgeklappt", "Aufgeklappt", "Aufgeklappt"}));
  EXPECT_EQ(lokal->Tabelle()->Folge()->Count(), 4 + 1200);
  // The roots are fetched without a range. Each page asks for the full 500, even the last, where
  // only 200 remain.
  EXPECT_EQ(antworter->Anfragen("variables"),
            (std::vector<std::string>{R"({"variablesReference":20})",
                                      R"({"variablesReference":40,"start":0,"count":500})",
                                      R"({"variablesReference":40,"start":500,"count":500})",
                                      R"({"variablesReference":40,"start":1000,"count":500})"}));

  // Genau 500 gemeldet: auf einmal ohne Zahl; ein leerer Behälter zeigt „(keine)“.
  const auto klein = lokal->Wurzel(3);
  KlappeAuf(*lokal, klein);
  EXPECT_EQ(klein->Kindknoten()->Count(), 500);
  // Paging starts above 500 elements, so this request carries neither start nor count.
  EXPECT_EQ(antworter->Anfragen("variables").back(), R"({"variablesReference":42})");
  const auto leer = lokal->Wurzel(2);
  KlappeAuf(*lokal, leer);
  EXPECT_EQ(Namen(*leer->Kindknoten()), std::vector<std::string>{"(keine)"});
  // Nach dem Weiterlaufen gilt die Referenz nicht mehr: leer, ohne dass etwas hinausgeht.
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[0]));
  // Showing the frame again builds new nodes, so this one is collapsed and has loaded nothing yet.
  const auto spaet = lokal->Wurzel(1);
  EXPECT_EQ(Zeilen(*lokal), (std::vector<std::string>{"i/0", "liste/0", "leer/0", "klein/0"}));
  const auto vorher = antworter->Anfragen("variables").size();
  antworter->adapter.Ereignis("continued", R"({"threadId":1})");
  ASSERT_TRUE(WarteBis([&] { return sitzung->Zustand() == core::SitzungsZustand::Laeuft; }));
  KlappeAuf(*lokal, spaet);
  EXPECT_EQ(Namen(*spaet->Kindknoten()), std::vector<std::string>{"(keine)"});
  // The unchanged count shows that "(keine)" came without asking the adapter.
  EXPECT_EQ(antworter->Anfragen("variables").size(), vorher);
}

TEST_F(VariablenFensterTest, NurDerNeuesteAufrufZeigt) {
  Starte();
  // Die Bereiche von Rahmen 7 kommen erst nach denen von Rahmen 8.
  antworter->zurueckhalten = [](const DapAnfrage& a) {
    // Compares the exact JSON text, so only the scopes request of frame 7 is held back.
    return a.befehl == "scopes" && a.Argumente() == R"({"frameId":7})";
  };
  // Both calls are under way before either is waited for. Answering the scopes of frame 8 releases
  // those of frame 7, so the older call gets its data last and must discard it.
  auto alt = lokal->ZeigeAsync(sitzung, rahmen[0]);
  auto neu = lokal->ZeigeAsync(sitzung, rahmen[1]);
  Dreh(neu);
  // The superseded call must still finish; only its result is dropped.
  Dreh(alt);
  DreheBis([] { return true; });
  EXPECT_EQ(Namen(*lokal->Wurzeln()), (std::vector<std::string>{"Locals", "Globals"}));
  // One generation per call of ZeigeAsync.
  EXPECT_EQ(lokal->Generation(), 2u);
}

TEST_F(VariablenFensterTest, WerteSetzen) {
  Starte();
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[0]));
  const auto i = lokal->Wurzel(0);
  std::vector<std::string> meldungen;
  auto abo = i->PropertyChanged().Abonniere([&](const std::string& n) { meldungen.push_back(n); });
  // Über die Zelle, wie das Gitter schreibt.
  EXPECT_TRUE(SchreibeZelle(*lokal, i, 1, "42"));
  // The cell write returns before the adapter has answered, so the new value is waited for.
  ASSERT_TRUE(DreheBis([&] { return i->Wert() == "42"; }));
  EXPECT_EQ(antworter->Anfragen("setVariable"),
            std::vector<std::string>{R"({"variablesReference":20,"name":"i","value":"42"})"});
  // Abgelehnt: der alte Wert bleibt, keine Meldung.
  Dreh(lokal->SetzeAsync(i, "kaputt"));
  EXPECT_EQ(i->Wert(), "42");
  EXPECT_EQ(meldungen, std::vector<std::string>{"Wert"});
  // The refused value did go out: two requests, but only one message about "Wert".
  EXPECT_EQ(antworter->Anfragen("setVariable").size(), 2u);
  // Eine Wurzel der Überwachung hat keinen Behälter: nichts geht hinaus.
  Dreh(ueberwachen->SetzeAusdruecke({"a+b"}));
  Dreh(ueberwachen->ZeigeAsync(sitzung, rahmen[0]));
  Dreh(ueberwachen->SetzeAsync(ueberwachen->Wurzel(0), "7"));
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "5");
  EXPECT_EQ(antworter->Anfragen("setVariable").size(), 2u);
}

// Without supportsSetVariable the window must not even send the request; the adapter would have
// accepted "9".
TEST_F(VariablenFensterTest, OhneFaehigkeitNichtsGesetzt) {
  Starte(false);
  Dreh(lokal->ZeigeAsync(sitzung, rahmen[0]));
  Dreh(lokal->SetzeAsync(lokal->Wurzel(0), "9"));
  EXPECT_EQ(lokal->Wurzel(0)->Wert(), "3");
  EXPECT_TRUE(antworter->Anfragen("setVariable").empty());
}

TEST_F(VariablenFensterTest, Ueberwachen) {
  Starte();
  std::int32_t geaendert = 0;
  auto abo = ueberwachen->AusdrueckeGeaendert().Abonniere([&] { ++geaendert; });
  Dreh(ueberwachen->ZeigeAsync(sitzung, rahmen[0]));
  // Blank entries are dropped and the order is kept. Setting the list from code does not raise
  // AusdrueckeGeaendert, unlike typing into the grid.
  Dreh(ueberwachen->SetzeAusdruecke({"a+b", " ", "kaputt", "", "s"}));
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(ueberwachen->Ausdruecke(), (std::vector<std::string>{"a+b", "kaputt", "s"}));
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()), (std::vector<std::string>{"a+b", "kaputt", "s", ""}));
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "5");
  EXPECT_EQ(ueberwachen->Wurzel(0)->Typ(), "int");
  // A refused evaluation shows its message as the value and has no children.
  EXPECT_EQ(ueberwachen->Wurzel(1)->Wert(), "name 'kaputt' is not defined");
  EXPECT_EQ(ueberwachen->Wurzel(1)->Kindknoten(), nullptr);
  const auto s = ueberwachen->Wurzel(2);
  EXPECT_EQ(s->ElternReferenz(), 0);
  KlappeAuf(*ueberwachen, s);
  EXPECT_EQ(Namen(*s->Kindknoten()), std::vector<std::string>{"x"});
  // Index 2 is the third expression in order: the earlier ZeigeAsync had no expressions and sent
  // nothing. The frame id comes from the frame shown last.
  EXPECT_EQ(antworter->Anfragen("evaluate")[2], R"({"expression":"s","frameId":7,"context":"watch"})");

  // In der leeren letzten Zeile kommt ein Ausdruck hinzu, samt neuer leerer Zeile; ein geleerter
  // Name entfernt seinen Ausdruck. Leeres am Ende ändert nichts, meldet aber.
  const auto tippe = [&](std::int32_t zeile, const std::string& text) {
    // Types into the name column and waits for at least one new evaluate per expression, an empty
    // last row, and exactly one row more than there are expressions. The request count is taken
    // before the write so that older requests do not satisfy the wait.
    const std::size_t vorher = antworter->Anfragen("evaluate").size();
    EXPECT_TRUE(SchreibeZelle(*ueberwachen, ueberwachen->Wurzel(zeile), 0, text));
    DreheBis([&] {
      return antworter->Anfragen("evaluate").size() >= vorher + ueberwachen->Ausdruecke().size() &&
             ueberwachen->Wurzel(ueberwachen->Wurzeln()->Count() - 1)->Name().empty() &&
             std::int32_t(ueberwachen->Ausdruecke().size()) + 1 == ueberwachen->Wurzeln()->Count();
    });
  };
  // The text is trimmed, and a duplicate of an existing expression is kept as its own row.
  tippe(3, "  a+b ");
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()), (std::vector<std::string>{"a+b", "kaputt", "s", "a+b", ""}));
  tippe(1, "   ");
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()), (std::vector<std::string>{"a+b", "s", "a+b", ""}));
  // After the removal, row 3 is the empty last row again.
  tippe(3, "");
  EXPECT_EQ(ueberwachen->Ausdruecke(), (std::vector<std::string>{"a+b", "s", "a+b"}));
  // Three edits, one message each.
  EXPECT_EQ(geaendert, 3);
  // Eine Zeile, die keine Wurzel ist, ändert nichts.
  ueberwachen->Umbenennen(Kind(s, 0), "y");
  EXPECT_EQ(geaendert, 3);

  // Ohne Rahmen: die Ausdrücke ohne Werte. Höchstens 200 werden geladen.
  Dreh(ueberwachen->ZeigeAsync(sitzung, std::nullopt));
  EXPECT_EQ(Namen(*ueberwachen->Wurzeln()), (std::vector<std::string>{"a+b", "s", "a+b", ""}));
  EXPECT_EQ(ueberwachen->Wurzel(0)->Wert(), "");
  std::vector<std::string> viele;
  for (std::int32_t k = 0; k < 201; ++k)
    viele.push_back("v" + std::to_string(k));
  // With the blank entry in front, 202 texts go in. The blank one does not count towards the
  // limit, so v0 to v199 remain and only v200 is cut off.
  viele.insert(viele.begin(), "  ");
  Dreh(ueberwachen->SetzeAusdruecke(viele));
  EXPECT_EQ(ueberwachen->Ausdruecke().size(), 200u);
  EXPECT_EQ(ueberwachen->Ausdruecke().back(), "v199");
  EXPECT_EQ(ueberwachen->Wurzeln()->Count(), 201);
  // Voll: die leere letzte Zeile nimmt keinen weiteren an und meldet nichts.
  const std::int32_t vorher = geaendert;
  // Row 200 is the empty row behind the 200 expressions.
  ueberwachen->Umbenennen(ueberwachen->Wurzel(200), "v200");
  EXPECT_EQ(ueberwachen->Ausdruecke().size(), 200u);
  EXPECT_EQ(geaendert, vorher);
}

}  // namespace
}  // namespace velmor::studio::app
