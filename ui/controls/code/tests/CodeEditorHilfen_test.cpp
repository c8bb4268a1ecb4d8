// Die Hilfen des Code-Editors über die Eingabeverwaltung eines Fensters des Headless-Hosts:
// Vorschlagsliste mit der C#-Sprache und mit Anbietern, die sofort, später aus einem anderen
// Thread, werfend, scheiternd oder abgebrochen antworten; Parameterhilfe mit dem Aufruf vor dem
// Caret, Zähler und fettem Parameter; Diagnosen (Klemmen, Nachführen, F8) und Kurzinfo mit
// Schweben unter einer gesteuerten Bilduhr; Goldbilder der beiden Popups.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Popup.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmsch = ModifierKeys::Shift;

// The first call fixes the result: the current dispatcher if there is one, otherwise a new one.
// Later calls return that same object, so the fixtures share one queue, and the static keeps it
// alive until the program ends.
std::shared_ptr<Dispatcher> UiDispatcher() {
  static std::shared_ptr<Dispatcher> d =
      Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  return d;
}

// Selects how the fakes below answer. Only Skript acts on Spaeter; Signaturskript and Schwebetext
// do not check for it, and Schwebetext has a flag of its own for late answers.
enum class Modus { Sofort, Spaeter, Wirft, Scheitert, Abbruch };

// Ein Anbieter von Vorschlägen nach Skript.
class Skript final : public ICodeVorschlaege {
 public:
  Modus Art = Modus::Sofort;
  std::vector<CodeVorschlag> Eintraege;
  int Aufrufe = 0;
  // The token of the latest request. Tests read it to see whether the editor has withdrawn a
  // request that is still unanswered.
  std::stop_token Abbruch;
  // Target list of the open request, kept beyond the call so that AntworteAusThread can fill it
  // later. Set only under Modus::Spaeter; before such a request it must not be used.
  CodeVorschlagsliste Ziel;
  base::AufgabenQuelle<void> Quelle;

  bool IstAusloeser(char16_t c) override { return c == u'.'; }
  // Appends to ziel and leaves what is already there. In this class it is the one place that hands
  // out Eintraege for an immediate answer.
  void Vorschlaege(const CodeDokument&, std::int32_t, std::vector<CodeVorschlag>& ziel) override {
    ziel.insert(ziel.end(), Eintraege.begin(), Eintraege.end());
  }
  base::Aufgabe<void> VorschlaegeAsync(std::shared_ptr<const CodeDokument> d, std::int32_t stelle,
                                       CodeVorschlagsliste ziel, std::stop_token abbruch) override {
    // Counter and token are recorded before the mode is looked at, so a request that throws, fails
    // or is cancelled is counted as well.
    ++Aufrufe;
    Abbruch = abbruch;
    switch (Art) {
      case Modus::Sofort:
        return ICodeVorschlaege::VorschlaegeAsync(std::move(d), stelle, std::move(ziel), abbruch);
      case Modus::Wirft:
        // This error leaves the call itself and no task ever exists. Scheitert, in contrast,
        // returns a task that has already failed, so the two modes exercise two separate error
        // paths in the editor.
        throw base::UngueltigeOperationFehler("Anbieter kaputt");
      case Modus::Scheitert:
        return base::Aufgabe<void>::Fehlgeschlagen(
            std::make_exception_ptr(base::UngueltigeOperationFehler("Aufgabe kaputt")));
      case Modus::Abbruch:
        return base::Aufgabe<void>::Abgebrochen();
      case Modus::Spaeter:
        break;
    }
    // Every late request gets a fresh source and overwrites the target, so only the latest request
    // can still be answered. Call AntworteAusThread at most once per request.
    Ziel = std::move(ziel);
    Quelle = base::AufgabenQuelle<void>();
    return Quelle.Aufgabe();
  }
  // Antwortet aus einem anderen Thread.
  void AntworteAusThread() {
    // The entries go into the list before the result is set, because whoever waits on the task may
    // read the list as soon as it completes. The join means the answer is complete on return and
    // the test thread never touches Ziel or Eintraege at the same time.
    std::thread([this] {
      Ziel->insert(Ziel->end(), Eintraege.begin(), Eintraege.end());
      Quelle.SetzeErgebnis();
    }).join();
  }
};

// Answers in every mode before the call returns. It records the requested function name, so tests
// can tell which call around the caret the editor meant.
class Signaturskript final : public ICodeParameterhilfe {
 public:
  std::vector<CodeSignatur> Liste;
  // Aktiv is the index of the signature to show first. A Parameter of -1 leaves the bold parameter
  // to the editor, which then counts the commas before the caret; other values name it directly.
  std::int32_t Aktiv = 0, Parameter = -1;
  int Aufrufe = 0;
  std::string Name;
  Modus Art = Modus::Sofort;
  void Signaturen(std::string_view, std::vector<CodeSignatur>& ziel) override {
    ziel.insert(ziel.end(), Liste.begin(), Liste.end());
  }
  // Builds the answer from Liste itself and does not go through Signaturen, so Aktiv and Parameter
  // can travel with it.
  base::Aufgabe<std::optional<CodeSignaturHilfe>> SignaturenAsync(std::shared_ptr<const CodeDokument>,
                                                                  std::int32_t, std::string funktion,
                                                                  std::stop_token) override {
    ++Aufrufe;
    Name = funktion;
    using A = base::Aufgabe<std::optional<CodeSignaturHilfe>>;
    if (Art == Modus::Wirft)
      throw base::UngueltigeOperationFehler("Hilfe kaputt");
    if (Art == Modus::Scheitert)
      return A::Fehlgeschlagen(std::make_exception_ptr(base::UngueltigeOperationFehler("Aufgabe kaputt")));
    if (Art == Modus::Abbruch)
      return A::Abgebrochen();
    return A::Fertig(CodeSignaturHilfe{Liste, Aktiv, Parameter});
  }
};

class Schwebetext final : public ICodeKurzinfo {
 public:
  // Counts only while Art is Sofort: the error modes are checked first in KurzinfoAsync and win
  // over this flag.
  bool Spaeter = false;
  Modus Art = Modus::Sofort;
  std::string Text = "int Zahl";
  int Aufrufe = 0;
  base::AufgabenQuelle<std::optional<std::string>> Quelle;
  base::Aufgabe<std::optional<std::string>> KurzinfoAsync(std::shared_ptr<const CodeDokument>, std::int32_t,
                                                          std::stop_token) override {
    ++Aufrufe;
    using A = base::Aufgabe<std::optional<std::string>>;
    if (Art == Modus::Wirft)
      throw base::UngueltigeOperationFehler("Kurzinfo kaputt");
    if (Art == Modus::Scheitert)
      return A::Fehlgeschlagen(std::make_exception_ptr(base::UngueltigeOperationFehler("Aufgabe kaputt")));
    if (Art == Modus::Abbruch)
      return A::Abgebrochen();
    if (!Spaeter)
      return A::Fertig(Text);
    // A new source per request, so that a second hover can be answered after the first one has
    // already been completed. The test sets the result on Quelle itself.
    Quelle = base::AufgabenQuelle<std::optional<std::string>>();
    return Quelle.Aufgabe();
  }
};

// Entries with text and kind only, without sort key or filter text, in the order given. Tests that
// check the order of the list rely on that.
std::vector<CodeVorschlag> Woerter(std::initializer_list<const char*> woerter) {
  std::vector<CodeVorschlag> aus;
  for (const char* w : woerter)
    aus.emplace_back(w, CodeVorschlagArt::Text);
  return aus;
}

// An editor window ready for input: focused and drawn once before the test body starts, with an
// error sink that lives as long as the window and collects what the editor reports.
struct Hilfen : Codefenster {
  // The comma operator runs Textanzeige::TrageEin before the base class is constructed, since
  // arguments are evaluated ahead of the constructor call. The constructor body would be too late
  // for that.
  explicit Hilfen(std::u16string_view text = u"", double b = 400, double h = 200)
      : Codefenster((Textanzeige::TrageEin(), text), b, h), Dispatcher(UiDispatcher()) {
    EXPECT_TRUE(Editor->Focus());
    Bild();
  }
  // Selects from anker to caret and draws a frame. Equal values give an empty selection, which
  // just places the caret.
  void Setze(int anker, int caret) {
    Editor->Waehle(anker, caret, true);
    Bild();
  }
  // Arbeitet die Schlange ab, bis bedingung gilt (höchstens zwei Sekunden).
  bool Pumpe(const std::function<bool()>& bedingung, int ms = 2000) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is tested before the deadline, so one that already holds succeeds without
    // touching the queue. On timeout the result is false and no frame is drawn. Passing a
    // condition that is never true turns the call into a plain wait during which the queue keeps
    // running.
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > frist)
        return false;
      Dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
      // The short sleep keeps the loop from spinning and gives other threads time to post their
      // answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Bild();
    return true;
  }
  std::vector<std::string> Liste() const { return Editor->CompletionItems(); }
  // The member bears the name of its type and hides it inside the struct, hence the qualified
  // ui::Dispatcher.
  std::shared_ptr<ui::Dispatcher> Dispatcher;
  Fehlersenke Fehler;
};

// Der Text der Parameterhilfe und ihr fetter Teil.
std::pair<std::string, std::string> Hilfetext(const TextBlock& t) {
  std::string text, fett;
  // The const_cast is needed to reach Inlines() on a const block; nothing is changed. Only Run
  // elements at the top level and directly inside a Bold are gathered. Other inlines are skipped,
  // so a line break appears in the result only if it is part of a run's text.
  for (const Ref<Inline>& i : const_cast<TextBlock&>(t).Inlines()) {
    if (auto* lauf = dynamic_cast<Run*>(i.get()))
      text += lauf->Text();
    else if (auto* b = dynamic_cast<Bold*>(i.get()))
      for (const Ref<Inline>& k : b->Inlines())
        if (auto* r = dynamic_cast<Run*>(k.get())) {
          // Bold text goes into both strings: the first stays the complete visible text, the
          // second holds just the highlighted part.
          text += r->Text();
          fett += r->Text();
        }
  }
  return {text, fett};
}

// ---- Vorschläge ----

TEST(CodeEditorHilfen, TippenOeffnetUndFiltert) {
  Hilfen h;
  auto s = std::make_shared<Skript>();
  s->Eintraege = Woerter({"Abort", "about", "Tabel", "level"});
  h.Editor->SetCompletionProvider(s);
  h.Tippe(u"7");
  EXPECT_FALSE(h.Editor->IsCompletionOpen()) << "eine Ziffer beginnt kein Wort";
  EXPECT_EQ(s->Aufrufe, 0);
  h.Tippe(u" a");
  EXPECT_EQ(s->Aufrufe, 1);
  // Matching ignores case and also accepts hits inside a word: the a is found in Abort, about and
  // Tabel, while level has none and drops out.
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"Abort", "about", "Tabel"}));
  h.Tippe(u"b");
  EXPECT_EQ(s->Aufrufe, 1) << "je Wortanfang eine Anfrage";
  EXPECT_EQ(h.Editor->Wort(), "ab");
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"Abort", "about", "Tabel"}));
  EXPECT_EQ(h.Editor->SelectedCompletionIndex(), 0);
  h.Taste(Key::Back);
  h.Taste(Key::Back);
  // After the two Backs the word begins anew. Here el sits at the end of both Tabel and level, so
  // neither is a prefix hit and they keep the provider's order.
  h.Tippe(u"el");
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"Tabel", "level"}));
  // Ein Leerzeichen verlässt das Wort; der Auslöser öffnet auch ohne Tippvorschläge.
  h.Tippe(u" ");
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
  h.Editor->SetIsCompletionOnTyping(false);
  h.Tippe(u"x");
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
  h.Tippe(u".");
  EXPECT_TRUE(h.Editor->IsCompletionOpen());
  // Directly after the dot the word is still empty, so nothing is filtered and all four entries
  // appear.
  EXPECT_EQ(h.Liste().size(), 4u);
  EXPECT_EQ(h.Fehler.Meldungen(), std::vector<std::string>{});
}

TEST(CodeEditorHilfen, SortierungUndLeereTexte) {
  Hilfen h;
  auto s = std::make_shared<Skript>();
  // Covers three rules at once. Entries with a sort key come first, ordered by it: a and c with 1,
  // then b with 2. Those without a key follow in the provider's order, which is why gefiltert
  // stays behind ohne2. The entry with empty text is dropped, leaving six of seven.
  s->Eintraege = {
      {"ohne1", CodeVorschlagArt::Text},
      {"", CodeVorschlagArt::Text},
      {"b", CodeVorschlagArt::Text, std::nullopt, std::nullopt, std::string("2")},
      {"ohne2", CodeVorschlagArt::Text},
      {"a", CodeVorschlagArt::Text, std::nullopt, std::nullopt, std::string("1")},
      {"c", CodeVorschlagArt::Text, std::nullopt, std::nullopt, std::string("1")},
      {"gefiltert", CodeVorschlagArt::Text, std::nullopt, std::nullopt, std::nullopt, std::string("zz")}};
  h.Editor->SetCompletionProvider(s);
  h.Taste(Key::Space, kStrg);
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"a", "c", "b", "ohne1", "ohne2", "gefiltert"}));
  // No entry text contains a z; gefiltert is found through its filter text zz. The single
  // remaining hit stays in the list, as typing does not accept it.
  h.Tippe(u"z");
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"gefiltert"})) << "der Filter, nicht der Text";
}

TEST(CodeEditorHilfen, Tasten) {
  auto s = std::make_shared<Skript>();
  s->Eintraege = Woerter({"abc1", "abc2", "abc3", "abc4", "abc5"});
  {
    Hilfen h;
    h.Editor->SetCompletionProvider(s);
    h.Tippe(u"a");
    // The five entries are fewer than a page, so PageDown stops at the last index, 4, instead of
    // running past it. PageUp further down stops at 0 in the same way.
    h.Taste(Key::PageDown);
    EXPECT_EQ(h.Editor->SelectedCompletionIndex(), 4);
    h.Taste(Key::Up);
    EXPECT_EQ(h.Editor->SelectedCompletionIndex(), 3);
    h.Taste(Key::PageUp);
    EXPECT_EQ(h.Editor->SelectedCompletionIndex(), 0);
    // From index 0 this moves to 1, so Tab must insert abc2 and replace the typed a rather than
    // append to it.
    h.Taste(Key::Down);
    h.Taste(Key::Tab);
    EXPECT_EQ(h.Text(), u"abc2");
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
    // Die Übernahme ist ein eigener Schritt: Rückgängig gibt das getippte a zurück.
    h.Taste(Key::Z, kStrg);
    EXPECT_EQ(h.Text(), u"a");
  }
  {
    Hilfen h;
    h.Editor->SetCompletionProvider(s);
    h.Tippe(u"a");
    h.Taste(Key::Escape);
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
    EXPECT_EQ(h.Text(), u"a");
  }
  {
    // Enter auf einem Eintrag gleich dem getippten Wort schliesst und bricht die Zeile.
    auto gleich = std::make_shared<Skript>();
    gleich->Eintraege = Woerter({"ab", "abc"});
    Hilfen h;
    h.Editor->SetCompletionProvider(gleich);
    h.Tippe(u"ab");
    ASSERT_TRUE(h.Editor->IsCompletionOpen());
    h.Taste(Key::Enter);
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
    EXPECT_EQ(h.Text(), u"ab\n");
  }
}

TEST(CodeEditorHilfen, StrgLeertasteUndWortmitte) {
  auto s = std::make_shared<Skript>();
  s->Eintraege = Woerter({"Console", "Convert", "abcdQ", "abcdR"});
  {
    // Of the four entries only Console matches Conso, and a unique hit is the condition for
    // Ctrl+Space to accept without showing a list.
    Hilfen h(u"Conso");
    h.Editor->SetCompletionProvider(s);
    h.Setze(5, 5);
    h.Taste(Key::Space, kStrg);
    EXPECT_EQ(h.Text(), u"Console") << "ein Treffer wird sofort übernommen";
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
  }
  {
    Hilfen h(u"x ");
    h.Editor->SetCompletionProvider(s);
    h.Setze(2, 2);
    h.Taste(Key::Space, kStrg);
    EXPECT_EQ(h.Text(), u"x ") << "ohne getipptes Zeichen nur öffnen";
    EXPECT_EQ(h.Liste().size(), 4u);
  }
  {
    // Vier Zeichen vor dem Caret, fünf dahinter: alle neun werden ersetzt.
    Hilfen h(u"abcdefghi;");
    h.Editor->SetCompletionProvider(s);
    // Only the part left of the caret, abcd, filters the list, otherwise nothing would match
    // abcdefghi. The replacement still covers the whole word up to the semicolon, and the caret
    // ends after the five inserted characters.
    h.Setze(4, 4);
    h.Taste(Key::Space, kStrg);
    EXPECT_EQ(h.Liste(), (std::vector<std::string>{"abcdQ", "abcdR"}));
    h.Taste(Key::Tab);
    EXPECT_EQ(h.Text(), u"abcdQ;");
    EXPECT_EQ(h.Auswahl(), (std::pair<int, int>{5, 5}));
  }
  {
    // Links über den Wortanfang, eine Auswahl: die Liste schliesst.
    Hilfen h(u"x abc");
    h.Editor->SetCompletionProvider(s);
    // The word abc starts at 2 and ends at 5. Two entries match it, so the list opens instead of
    // accepting. Left moves to 4, still inside the word; position 1 lies before its start and
    // closes the list.
    h.Setze(5, 5);
    h.Taste(Key::Space, kStrg);
    ASSERT_TRUE(h.Editor->IsCompletionOpen());
    h.Taste(Key::Left);
    EXPECT_TRUE(h.Editor->IsCompletionOpen());
    h.Setze(1, 1);
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
    h.Setze(2, 2);
    h.Taste(Key::Space, kStrg);
    // Shift+Right selects the a at [2, 3). The caret itself stays within the word, so it is the
    // non-empty selection that closes the list.
    h.Taste(Key::Right, kUmsch);
    EXPECT_FALSE(h.Editor->IsCompletionOpen());
  }
}

TEST(CodeEditorHilfen, AntwortenDerAnbieter) {
  struct Fall {
    Modus Art;
    std::size_t Fehler;
  };
  // A thrown error and a failed task are each reported once to the sink. A cancelled task counts
  // as a normal end and reports nothing.
  for (const Fall& f : {Fall{Modus::Wirft, 1}, Fall{Modus::Scheitert, 1}, Fall{Modus::Abbruch, 0}}) {
    Hilfen h;
    auto s = std::make_shared<Skript>();
    s->Art = f.Art;
    s->Eintraege = Woerter({"abc"});
    h.Editor->SetCompletionProvider(s);
    h.Tippe(u"a");
    EXPECT_FALSE(h.Editor->IsCompletionOpen()) << int(f.Art);
    EXPECT_EQ(h.Fehler.Anzahl(), f.Fehler) << int(f.Art);
    h.Tippe(u"b");
    EXPECT_EQ(h.Text(), u"ab") << "das Tippen geht weiter";
  }
  {
    // Ein unbehandelter Fehler beim Aufruf geht weiter an den Aufrufer.
    Hilfen h;
    // The sink now leaves errors unhandled. ShowCompletion is called directly, so the exception
    // arrives at EXPECT_THROW without passing through key input.
    h.Fehler.Behandle(false);
    auto s = std::make_shared<Skript>();
    s->Art = Modus::Wirft;
    h.Editor->SetCompletionProvider(s);
    EXPECT_THROW(h.Editor->ShowCompletion(), base::UngueltigeOperationFehler);
  }
}

TEST(CodeEditorHilfen, SpaeteAntwortAusAnderemThread) {
  Hilfen h;
  auto s = std::make_shared<Skript>();
  s->Art = Modus::Spaeter;
  s->Eintraege = Woerter({"abc", "abd"});
  h.Editor->SetCompletionProvider(s);
  // The request goes out at the a; the b starts no second one. The answer that arrives later is
  // therefore applied to the word as it stands by then, ab.
  h.Tippe(u"ab");
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
  EXPECT_EQ(s->Aufrufe, 1);
  s->AntworteAusThread();
  // The answer was set on another thread, so the queue of the UI dispatcher has to run before the
  // list can be expected to open.
  ASSERT_TRUE(h.Pumpe([&] { return h.Editor->IsCompletionOpen(); }));
  EXPECT_EQ(h.Liste(), (std::vector<std::string>{"abc", "abd"}));
  EXPECT_EQ(h.Editor->Wort(), "ab");

  // Nach Escape öffnet eine späte Antwort nichts mehr.
  h.Taste(Key::Escape);
  h.Tippe(u" x");
  EXPECT_EQ(s->Aufrufe, 2);
  // No list is visible yet at this point. Escape must nevertheless cancel the pending request,
  // which the token shows.
  h.Taste(Key::Escape);
  EXPECT_TRUE(s->Abbruch.stop_requested());
  s->AntworteAusThread();
  // The condition never holds, so this pumps for 50 milliseconds and gives a late answer the
  // chance to open the list wrongly. Without the wait, the check below would prove nothing.
  h.Pumpe([] { return false; }, 50);
  EXPECT_FALSE(h.Editor->IsCompletionOpen());

  // Eine Antwort für ein verlassenes Wort ebenso.
  h.Tippe(u" y");
  // The space ends the word y while its request is still open. The token checked next belongs to
  // this third request, not to the one cancelled above.
  h.Tippe(u" ");
  EXPECT_TRUE(s->Abbruch.stop_requested());
  s->AntworteAusThread();
  h.Pumpe([] { return false; }, 50);
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
  EXPECT_EQ(h.Fehler.Anzahl(), 0u);
}

TEST(CodeEditorHilfen, DispatcherBeendet) {
  // Ein Editor auf einem eigenen Thread mit eigenem Dispatcher, der vor der Antwort endet.
  auto s = std::make_shared<Skript>();
  s->Art = Modus::Spaeter;
  s->Eintraege = Woerter({"abc"});
  Fehlersenke fehler;
  std::shared_ptr<Dispatcher> fremd;
  std::thread([&] {
    // The outer pointer keeps the dispatcher object alive after its thread has ended. The answer
    // then meets a dispatcher that is finished but not destroyed.
    auto d = fremd = Dispatcher::Erzeuge();
    auto e = Neu<CodeEditor>();
    e->SetCompletionProvider(s);
    // This editor is in no window, so the template is applied by hand, and text and caret are set
    // directly instead of being typed.
    e->ApplyTemplate();
    e->Document()->SetzeText(u"a");
    e->Waehle(1, 1, false);
    e->ShowCompletion();
    // Disposing comes after the request and before the answer, which is the order under test. The
    // source in s is completed only once the thread is gone.
    d->Dispose();
  }).join();
  EXPECT_EQ(s->Aufrufe, 1);
  s->AntworteAusThread();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(fehler.Anzahl(), 0u) << "die Antwort fällt still weg";
}

TEST(CodeEditorHilfen, CSharp) {
  Hilfen h;
  h.Editor->SetLanguage(CSharpSprache::Instanz());
  // No provider was set, so the language itself supplies the suggestions. The comparison is by
  // identity: it must be the shared instance, not an equal one.
  EXPECT_EQ(h.Editor->WirksameVorschlaege(), CSharpSprache::Instanz().get());
  h.Tippe(u"cla");
  const std::vector<std::string> liste = h.Liste();
  ASSERT_FALSE(liste.empty());
  EXPECT_EQ(liste.front(), "class");
  h.Taste(Key::Tab);
  EXPECT_EQ(h.Text(), u"class");
  // Eine neue Sprache schliesst die Liste.
  h.Tippe(u" stat");
  EXPECT_TRUE(h.Editor->IsCompletionOpen());
  h.Editor->SetLanguage(std::make_shared<Schlichtsprache>());
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
}

TEST(CodeEditorHilfen, ZeigerWaehltUndFokus) {
  Hilfen h;
  auto s = std::make_shared<Skript>();
  s->Eintraege = Woerter({"abc", "abd"});
  h.Editor->SetCompletionProvider(s);
  h.Tippe(u"a");
  ASSERT_TRUE(h.Editor->Listenteil());
  // Setting the index on the list part stands for a choice by pointer. It accepts the entry at
  // once, unlike the arrow keys, which merely move the selection, and the focus must stay in the
  // editor.
  h.Editor->Listenteil()->SetSelectedIndex(1);
  EXPECT_EQ(h.Text(), u"abd");
  EXPECT_TRUE(h.Editor->GetValue(UIElement::IsFocusedProperty));
  // Fokusverlust nach aussen schliesst.
  h.Tippe(u" a");
  ASSERT_TRUE(h.Editor->IsCompletionOpen());
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(h.Editor.get()))
    v->GibFokusAb(h.Editor.get(), nullptr);
  h.Bild();
  EXPECT_FALSE(h.Editor->IsCompletionOpen());
}

// ---- Parameterhilfe ----

TEST(CodeEditorHilfen, Aufruf) {
  struct Fall {
    std::u16string Text;
    bool Gefunden;
    std::string Name;
    int Parameter;
  };
  std::u16string weit = u"f(";
  // The text is only 62 characters long, so the bracket is missed because of the number of lines
  // and not because of the character limit tested at the end.
  for (int i = 0; i < 60; ++i)
    weit += u"\n";
  // Commas count only at the level of the call found. In f(a, g(b), c the closed g is skipped,
  // giving index 2; in f(a, (b + c the open bracket without a name is passed over and f remains,
  // with index 1. Brackets and commas in strings and comments do not count, a semicolon ends the
  // search, and of x.Laenge only the last name is returned.
  const Fall faelle[] = {
      {u"f(a, g(b), c", true, "f", 2},
      {u"f(a, (b + c", true, "f", 1},
      {u"f (a, b", true, "f", 1},
      {u"f(a, \"x,(\", b", true, "f", 2},
      {u"f(a, /* , ( */ b", true, "f", 1},
      {u"f(a, // (\n b", true, "f", 1},
      {u"f(a; b", false, "", 0},
      {u"(a, b", false, "", 0},
      {weit, false, "", 0},
      {u"x.Laenge(1, 2", true, "Laenge", 1},
  };
  for (const Fall& f : faelle) {
    Hilfen h(f.Text);
    h.Editor->SetLanguage(CSharpSprache::Instanz());
    const CodeAufruf a = h.Editor->Aufruf(static_cast<int>(f.Text.size()));
    EXPECT_EQ(a.Gefunden, f.Gefunden) << base::Utf16ZuUtf8(f.Text);
    EXPECT_EQ(a.Name, f.Name) << base::Utf16ZuUtf8(f.Text);
    // Parameter and Klammer are checked only for a call that was found. Klammer is the index of
    // the opening bracket in the text.
    if (f.Gefunden) {
      EXPECT_EQ(a.Parameter, f.Parameter) << base::Utf16ZuUtf8(f.Text);
      EXPECT_EQ(h.Text()[static_cast<std::size_t>(a.Klammer)], u'(');
    }
  }
  // Mehr als 4000 Zeichen zwischen Klammer und Caret: kein Aufruf.
  Hilfen h(u"f(" + std::u16string(4001, u'a'));
  // The bracket is at index 1 and the caret at 4003, which puts exactly 4001 characters between
  // them.
  EXPECT_FALSE(h.Editor->Aufruf(4003).Gefunden);
}

TEST(CodeEditorHilfen, Parameterhilfe) {
  Hilfen h;
  auto sig = std::make_shared<Signaturskript>();
  sig->Liste = {CodeSignatur("f", {"int a", "int b"}, std::string("Erste")), CodeSignatur("f", {"string s"}),
                CodeSignatur("f", {})};
  h.Editor->SetSignatureProvider(sig);
  h.Tippe(u"f(");
  ASSERT_TRUE(h.Editor->IsParameterHelpOpen());
  EXPECT_EQ(sig->Name, "f");
  // The reference is read again after each key press, so the open help has to update this same
  // TextBlock and must not replace it.
  const TextBlock& t = *h.Editor->Parameterhilfe();
  EXPECT_EQ(Hilfetext(t), (std::pair<std::string, std::string>{"1 von 3  f(int a, int b)\nErste", "int a"}));
  h.Taste(Key::Down);
  EXPECT_EQ(Hilfetext(t).first, "2 von 3  f(string s)");
  // The choice wraps around: Up goes from 2 to 1 and then to 3 of 3, and the Down that follows
  // returns to the first signature.
  h.Taste(Key::Up);
  h.Taste(Key::Up);
  EXPECT_EQ(Hilfetext(t).first, "3 von 3  f()");
  h.Taste(Key::Down);
  // Ein Komma rückt den fetten Parameter ohne neue Anfrage.
  h.Tippe(u"1,");
  EXPECT_EQ(sig->Aufrufe, 1);
  EXPECT_EQ(Hilfetext(t).second, "int b");
  EXPECT_EQ(h.Editor->AktiverParameter(), 1);
  // Eine innere Klammer ist ein anderer Aufruf.
  h.Tippe(u"g(");
  EXPECT_EQ(sig->Aufrufe, 2);
  EXPECT_EQ(sig->Name, "g");
  // Closing g puts the caret back into f. The call has changed again, so the help asks a third
  // time instead of reusing the earlier answer.
  h.Tippe(u")");
  EXPECT_EQ(sig->Aufrufe, 3) << "zurück im äusseren Aufruf";
  h.Tippe(u")");
  EXPECT_FALSE(h.Editor->IsParameterHelpOpen());
  // Escape schliesst.
  h.Tippe(u";f(");
  ASSERT_TRUE(h.Editor->IsParameterHelpOpen());
  h.Taste(Key::Escape);
  EXPECT_FALSE(h.Editor->IsParameterHelpOpen());
}

TEST(CodeEditorHilfen, ParameterhilfeAntwort) {
  struct Fall {
    std::int32_t Aktiv, Parameter;
    std::string Text, Fett;
  };
  // With f(1, the editor counts one comma, so -1 marks index 1: b in the first signature, y in the
  // second. A signature index of 5 is clamped to the last and -3 to the first. A parameter index
  // of 7 is not clamped; with three parameters nothing is bold.
  const Fall faelle[] = {
      {0, -1, "1 von 2  f(a, b, c)", "b"},
      {5, -1, "2 von 2  f(x, y)", "y"},
      {-3, 0, "1 von 2  f(a, b, c)", "a"},
      {0, 7, "1 von 2  f(a, b, c)", ""},
  };
  for (const Fall& f : faelle) {
    Hilfen h(u"f(1, ");
    auto sig = std::make_shared<Signaturskript>();
    sig->Liste = {CodeSignatur("f", {"a", "b", "c"}), CodeSignatur("f", {"x", "y"})};
    sig->Aktiv = f.Aktiv;
    sig->Parameter = f.Parameter;
    h.Editor->SetSignatureProvider(sig);
    h.Setze(5, 5);
    h.Taste(Key::Space, kStrg | kUmsch);
    ASSERT_TRUE(h.Editor->IsParameterHelpOpen());
    EXPECT_EQ(Hilfetext(*h.Editor->Parameterhilfe()), (std::pair<std::string, std::string>{f.Text, f.Fett}))
        << f.Aktiv << " " << f.Parameter;
  }
  // Mehr als 64 Signaturen werden gekappt; keine schliesst.
  Hilfen h(u"f(");
  auto sig = std::make_shared<Signaturskript>();
  sig->Liste.assign(70, CodeSignatur("f", {"a"}));
  h.Editor->SetSignatureProvider(sig);
  h.Setze(2, 2);
  h.Editor->ShowParameterHelp();
  EXPECT_EQ(h.Editor->GezeigteSignaturen().size(), 64u);
  sig->Liste.clear();
  h.Editor->CloseParameterHelp();
  h.Editor->ShowParameterHelp();
  EXPECT_FALSE(h.Editor->IsParameterHelpOpen());
}

TEST(CodeEditorHilfen, FehlerVonHilfeUndKurzinfo) {
  struct Fall {
    Modus Art;
    std::size_t Fehler;
  };
  for (const Fall& f : {Fall{Modus::Wirft, 1}, Fall{Modus::Scheitert, 1}, Fall{Modus::Abbruch, 0}}) {
    Hilfen h(u"wort");
    auto sig = std::make_shared<Signaturskript>();
    sig->Liste = {CodeSignatur("f", {"a"})};
    sig->Art = f.Art;
    h.Editor->SetSignatureProvider(sig);
    h.Setze(4, 4);
    // The bracket turns wort into a call and triggers the request. The popup must stay closed for
    // all three kinds of answer.
    h.Tippe(u"(");
    EXPECT_FALSE(h.Editor->IsParameterHelpOpen()) << int(f.Art);
    EXPECT_EQ(h.Fehler.Anzahl(), f.Fehler) << int(f.Art);
    // Die Kurzinfo: die Meldung der Diagnose bleibt stehen.
    const std::vector<CodeDiagnose> d = {{0, 4, CodeSchwere::Fehler, "Fehler hier"}};
    h.Editor->SetDiagnostics(d);
    auto k = std::make_shared<Schwebetext>();
    k->Art = f.Art;
    h.Editor->SetQuickInfoProvider(k);
    h.Editor->ShowQuickInfo(1);
    EXPECT_TRUE(h.Editor->IsQuickInfoOpen()) << int(f.Art);
    EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Fehler hier") << int(f.Art);
    // The sink has been counting since the parameter help, so the failing modes now stand at two
    // reports, one from each provider, and cancellation still at none.
    EXPECT_EQ(h.Fehler.Anzahl(), 2 * f.Fehler) << int(f.Art);
  }
}

// ---- Diagnosen ----

TEST(CodeEditorHilfen, DiagnosenSetzen) {
  Hilfen h(u"0123456789abcdef");  // 16 Zeichen
  // Out-of-range entries are clamped to [0, 16], not rejected. The end is fixed before the start
  // moves: -4 with length 10 ends at 6 and becomes {0, 6}. Beginnings past the text land at 16
  // with length 0, and a negative length becomes 0. The INT32 limits would overflow if start and
  // length were added in 32 bits.
  const std::vector<CodeDiagnose> rein = {{5, 5, CodeSchwere::Warnung, "w"},
                                          {0, 3, CodeSchwere::Fehler, "f"},
                                          {-4, 10, CodeSchwere::Hinweis, "h"},
                                          {40, 3, CodeSchwere::Fehler, "weit"},
                                          {3, -7, CodeSchwere::Fehler, "negativ"},
                                          {INT32_MAX, INT32_MAX, CodeSchwere::Fehler, "gross"},
                                          {INT32_MIN, INT32_MIN, CodeSchwere::Fehler, "klein"}};
  h.Editor->SetDiagnostics(rein);
  std::vector<std::tuple<int, int, std::string>> ist;
  for (const CodeDiagnose& d : h.Editor->Diagnosen())
    ist.emplace_back(d.Anfang, d.Laenge, d.Meldung);
  // Sorting the copy makes the comparison independent of the order among equal starts. The
  // is_sorted check below then tests the editor's own order, by start alone.
  std::sort(ist.begin(), ist.end());
  EXPECT_EQ(ist, (std::vector<std::tuple<int, int, std::string>>{{0, 0, "klein"},
                                                                 {0, 3, "f"},
                                                                 {0, 6, "h"},
                                                                 {3, 0, "negativ"},
                                                                 {5, 5, "w"},
                                                                 {16, 0, "gross"},
                                                                 {16, 0, "weit"}}));
  EXPECT_TRUE(
      std::is_sorted(h.Editor->Diagnosen().begin(), h.Editor->Diagnosen().end(),
                     [](const CodeDiagnose& a, const CodeDiagnose& b) { return a.Anfang < b.Anfang; }));
  // An einer Stelle: das Ende von [5,10) nicht, ein leerer Punkt an seiner Stelle schon.
  auto meldungen = [&](int stelle) {
    std::vector<std::string> m;
    for (const CodeDiagnose& d : h.Editor->GetDiagnosticsAt(stelle))
      m.push_back(d.Meldung);
    return m;
  };
  EXPECT_EQ(meldungen(10), std::vector<std::string>{});
  // At 3, f with [0, 3) has already ended, h with [0, 6) covers the position, and negativ is an
  // empty point exactly there.
  EXPECT_EQ(meldungen(3), (std::vector<std::string>{"h", "negativ"}));
  std::vector<std::string> ende = meldungen(16);
  std::sort(ende.begin(), ende.end());
  EXPECT_EQ(ende, (std::vector<std::string>{"gross", "weit"}));

  // 12 000 in absteigender Folge: die ersten 10 000 bleiben.
  std::vector<CodeDiagnose> viele;
  // The starts run from 12000 down to 1. The cap applies in the order supplied, before sorting, so
  // starts 12000 to 2001 survive. Had sorting come first, the front would be 1. The text of 12001
  // characters keeps every start from being clamped.
  for (int i = 0; i < 12000; ++i)
    viele.push_back({12000 - i, 0, CodeSchwere::Hinweis, std::to_string(i)});
  Hilfen g(std::u16string(12001, u'x'));
  g.Editor->SetDiagnostics(viele);
  ASSERT_EQ(g.Editor->Diagnosen().size(), 10000u);
  EXPECT_EQ(g.Editor->Diagnosen().front().Anfang, 2001);
  EXPECT_EQ(g.Editor->Diagnosen().back().Anfang, 12000);
}

TEST(CodeEditorHilfen, DiagnosenFolgenDemText) {
  struct Fall {
    const char* Name;
    int Von, Bis;
    std::u16string Neu;
    std::pair<int, int> Soll;  // Anfang, Länge der Diagnose [4, 8)
  };
  // Insertions exactly at either edge do not extend the range: at 4 it shifts to 7, at 8 it stays
  // as it is. Text replaced from inside past the end belongs to it: of [4, 8) two characters
  // remain, plus abc, makes 5. Deleting the whole range leaves an empty point at 2.
  const Fall faelle[] = {
      {"tippen innen", 6, 6, u"xx", {4, 6}},     {"ganze löschen", 2, 10, u"", {2, 0}},
      {"am Ende einfügen", 8, 8, u"yy", {4, 4}}, {"am Anfang einfügen", 4, 4, u"zzz", {7, 4}},
      {"davor löschen", 0, 2, u"", {2, 4}},      {"ersetzt innen", 5, 7, u"q", {4, 3}},
      {"überlappt vorne", 2, 6, u"", {2, 2}},    {"überlappt hinten", 6, 10, u"abc", {4, 5}},
  };
  for (const Fall& f : faelle) {
    Hilfen h(u"0123456789ab");
    const std::vector<CodeDiagnose> d = {{4, 4, CodeSchwere::Fehler, "d"}};
    h.Editor->SetDiagnostics(d);
    // The change goes straight to the document and not through key input, so the diagnostics must
    // follow any edit of the text.
    h.Dokument().Ersetze(f.Von, f.Bis, f.Neu, TextPuffer::Schrittart::Ersetzung);
    // The entry survives even when its text has been deleted completely.
    ASSERT_EQ(h.Editor->Diagnosen().size(), 1u) << f.Name;
    EXPECT_EQ((std::pair<int, int>{h.Editor->Diagnosen()[0].Anfang, h.Editor->Diagnosen()[0].Laenge}), f.Soll)
        << f.Name;
  }
}

TEST(CodeEditorHilfen, F8UndKurzinfo) {
  Hilfen h(u"eins zwei drei vier");
  const std::vector<CodeDiagnose> d = {{5, 4, CodeSchwere::Hinweis, "Hinweis"},
                                       {5, 4, CodeSchwere::Fehler, "Fehler"},
                                       {10, 4, CodeSchwere::Warnung, "Warnung"}};
  h.Editor->SetDiagnostics(d);
  h.Setze(18, 18);
  h.Taste(Key::F8);
  EXPECT_EQ(h.Auswahl(), (std::pair<int, int>{5, 9})) << "nach der letzten: die erste";
  ASSERT_TRUE(h.Editor->IsQuickInfoOpen());
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Fehler\nHinweis") << "die schwerste zuerst";
  // Two diagnostics start at 5. F8 treats them as one stop, so the second press goes on to 10 and
  // does not select the same word again.
  h.Taste(Key::F8);
  EXPECT_EQ(h.Auswahl(), (std::pair<int, int>{10, 14}));
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Warnung");
  h.Setze(0, 0);
  h.Taste(Key::F8, kUmsch);
  EXPECT_EQ(h.Auswahl(), (std::pair<int, int>{10, 14})) << "vor der ersten: die letzte";
  h.Taste(Key::Escape);
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());

  // Strg+K, Strg+I mit Anbieter: Meldung, Trennlinie, Schwebetext.
  auto k = std::make_shared<Schwebetext>();
  h.Editor->SetQuickInfoProvider(k);
  h.Setze(6, 6);
  h.Taste(Key::K, kStrg);
  h.Taste(Key::I, kStrg);
  ASSERT_TRUE(h.Editor->IsQuickInfoOpen());
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Fehler\nHinweis\n―――\nint Zahl");
  // The caret is at 6, but the popup is anchored to the start of the word zwei.
  EXPECT_EQ(h.Editor->KurzinfoAnker(), 5);
  // Jede Änderung der Auswahl schliesst.
  h.Setze(7, 7);
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());
  // Ohne Diagnosen nur der Schwebetext; Leerraum zeigt nichts.
  h.Editor->ShowQuickInfo(1);
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "int Zahl");
  h.Editor->ShowQuickInfo(100);
  EXPECT_EQ(h.Editor->KurzinfoAnker(), 19) << "in den Text geklemmt";
  k->Text = " \n\t";
  h.Editor->ShowQuickInfo(1);
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());
}

TEST(CodeEditorHilfen, LangerSchwebetext) {
  Hilfen h(u"wort");
  auto k = std::make_shared<Schwebetext>();
  k->Text = std::string(30000, 'x');
  h.Editor->SetQuickInfoProvider(k);
  h.Editor->ShowQuickInfo(1);
  EXPECT_EQ(h.Editor->KurzinfoText()->Text().size(), 20000u);
  // Ein Ersatzpaar an der Grenze wird nicht getrennt.
  k->Text = std::string(19999, 'x') + "\xF0\x9F\x98\x80" + std::string(100, 'y');
  h.Editor->ShowQuickInfo(1);
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), std::string(19999, 'x'));
}

TEST(CodeEditorHilfen, Schweben) {
  Hilfen h(u"alpha beta gamma");
  // Turns a text position into a pointer position inside that character: a quarter across and half
  // way down, away from the borders to its neighbours. The time is passed along, so the hover
  // delay depends on the test and not on the real clock.
  auto zeige = [&](int stelle, std::int64_t zeit) {
    const graphics::Rect r = h.Editor->ZeichenRechteck(stelle);
    h.Zeiger(EingabeArt::ZeigerBewegt, r.X - 1 + r.Width / 4, r.Y - 1 + r.Height / 2, zeit);
  };
  // Weder Anbieter noch Diagnosen: nichts.
  zeige(1, 0);
  EXPECT_EQ(h.Editor->SchwebAnker(), -1);

  const std::vector<CodeDiagnose> d = {{6, 4, CodeSchwere::Warnung, "Warnung hier"}};
  h.Editor->SetDiagnostics(d);
  auto k = std::make_shared<Schwebetext>();
  k->Spaeter = true;
  h.Editor->SetQuickInfoProvider(k);
  // Das Bild nach der Bewegung ist der erste Takt (1016) und merkt die Zeit.
  h.BildUm(1000);
  // Position 7 lies in beta, whose start, 6, becomes the anchor. The anchor identifies the word,
  // which is why moving on to 8 does not restart the delay.
  zeige(7, 1000);
  EXPECT_EQ(h.Editor->SchwebAnker(), 6);
  zeige(8, 1010);  // im selben Anker: die Verzögerung läuft weiter
  h.BildUm(1016 + 399);
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());
  // The delay is 400 milliseconds from the frame at 1016; one millisecond earlier nothing may
  // show. The provider has not answered yet, so the popup opens with the diagnostic alone and is
  // extended when the answer arrives.
  h.BildUm(1016 + 400);
  ASSERT_TRUE(h.Editor->IsQuickInfoOpen());
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Warnung hier");
  k->Quelle.SetzeErgebnis(std::string("Typ beta"));
  ASSERT_TRUE(h.Pumpe([&] { return h.Editor->KurzinfoText()->Text() != "Warnung hier"; }));
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Warnung hier\n―――\nTyp beta");

  // Ein anderes Wort schliesst das durch Schweben geöffnete Popup.
  h.BildUm(2000);
  zeige(12, 2000);
  EXPECT_EQ(h.Editor->SchwebAnker(), 11);
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());
  // The frame at 2016 plus 400. The word gamma has no diagnostic, so there is nothing to show yet
  // and the popup opens only with the provider's answer. Two calls in total means one per word.
  h.BildUm(2416);
  EXPECT_EQ(k->Aufrufe, 2);
  k->Quelle.SetzeErgebnis(std::string("Typ gamma"));
  ASSERT_TRUE(h.Pumpe([&] { return h.Editor->IsQuickInfoOpen(); }));
  EXPECT_EQ(h.Editor->KurzinfoText()->Text(), "Typ gamma");
  EXPECT_EQ(h.Editor->KurzinfoAnker(), 11);
  // Der Zeiger verlässt den Editor.
  h.Fenster->Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerVerlassen, 1, ZeigerArt::Maus,
                                           ZeigerTasten::Keine, ZeigerTasten::Keine, ModifierKeys::None, 2500,
                                           -5, -5, 1));
  h.Bild();
  EXPECT_FALSE(h.Editor->IsQuickInfoOpen());
  EXPECT_EQ(h.Editor->SchwebAnker(), -1);
}

// ---- Bilder ----

void Goldbild(const std::string& name, const Codefenster& c) {
  int abweichend = 0;
  // The callback receives the expected and the actual pixel and counts every difference, so the
  // comparison has no tolerance. The count is judged only if VergleicheGoldbild returns true.
  if (text::test::VergleicheGoldbild(name + ".png", c.Flaeche(), [&](std::uint32_t soll, std::uint32_t ist) {
        abweichend += soll != ist;
      })) {
    EXPECT_EQ(abweichend, 0) << name;
  }
}

TEST(CodeEditorHilfen, Goldbilder) {
  Hilfen h(u"class A {\n  void M() {\n    \n  }\n}", 360, 220);
  CodeEditor& e = *h.Editor;
  // Mit fettem Schnitt, damit der aktive Parameter fett erscheint.
  static const auto fett =
      Bibliothek({kDejaVuSansMono, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"});
  TextElement::SetSchriftbibliothek(e, fett);
  // The colours are set explicitly on the editor, so that the stored pictures do not depend on the
  // theme in force.
  TextElement::SetForeground(e, Vollfarbe(0xFF000000));
  e.SetBackground(Vollfarbe(0xFFFFFFFF));
  e.Resources().Setze(CodeThemaSchluessel::Flaeche, Vollfarbe(0xFFF3F3F3));
  e.Resources().Setze(CodeThemaSchluessel::Rand, Vollfarbe(0xFF8A8A8A));
  e.Resources().Setze(CodeThemaSchluessel::Hilfsflaeche, Vollfarbe(0xFFF3F3F3));
  e.Resources().Setze(CodeThemaSchluessel::Hilfsrand, Vollfarbe(0xFF8A8A8A));
  e.SetLanguage(CSharpSprache::Instanz());
  auto sig = std::make_shared<Signaturskript>();
  sig->Liste = {CodeSignatur("Max", {"int a", "int b"}), CodeSignatur("Max", {"double a", "double b"})};
  e.SetSignatureProvider(sig);
  // Position 27 is the end of the indented third line: 10 characters for the first line, 13 for
  // the second, each with its line break, and four spaces.
  h.Setze(27, 27);
  h.Tippe(u"st");
  ASSERT_TRUE(e.IsCompletionOpen());
  for (int i = 0; i < 3; ++i)
    h.Bild();
  Goldbild("codehilfen_vorschlaege", h);
  // Die Flächen folgen dem Theme.
  e.Resources().Setze(CodeThemaSchluessel::Hilfsflaeche, Vollfarbe(0xFFFFF0C0));
  h.Bild();
  const auto* rahmen = dynamic_cast<const Border*>(e.Vorschlagsfenster()->Child().get());
  ASSERT_TRUE(rahmen);
  EXPECT_EQ(rahmen->Background(), Vollfarbe(0xFFFFF0C0));
  e.Resources().Setze(CodeThemaSchluessel::Hilfsflaeche, Vollfarbe(0xFFF3F3F3));
  h.Taste(Key::Escape);
  h.Taste(Key::Back);
  h.Taste(Key::Back);
  h.Tippe(u"Math.Max(1, ");
  // Typing Math and the dot may bring up suggestions. Closing them ensures that the picture shows
  // the parameter help alone.
  e.CloseCompletion();
  h.Bild();
  ASSERT_TRUE(e.IsParameterHelpOpen());
  for (int i = 0; i < 3; ++i)
    h.Bild();
  Goldbild("codehilfen_parameterhilfe", h);
}

// Vorschlagsliste und Kurzinfo decken den Text unter sich, auch wenn die Fläche der Steuerelemente
// durchscheint (wie im eingebauten Theme): ein anderer Hintergrund des Editors ändert in ihnen
// kein Pixel.
TEST(CodeEditorHilfen, HilfsfensterDecken) {
  Hilfen h(
      u"class A {\n  void M() {\n    \n  "
      u"}\n}\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
      360, 220);
  CodeEditor& e = *h.Editor;
  TextElement::SetForeground(e, Vollfarbe(0xFF000000));
  e.SetBackground(Vollfarbe(0xFFFFFFFF));
  // Die Farben des hellen eingebauten Themes.
  e.Resources().Setze(CodeThemaSchluessel::Flaeche, Vollfarbe(0xB3FFFFFF));
  e.Resources().Setze(CodeThemaSchluessel::Rand, Vollfarbe(0x0F000000));
  e.Resources().Setze(CodeThemaSchluessel::Hilfsflaeche, Vollfarbe(0xFFF9F9F9));
  e.Resources().Setze(CodeThemaSchluessel::Hilfsrand, Vollfarbe(0x0F000000));
  e.SetLanguage(CSharpSprache::Instanz());
  auto k = std::make_shared<Schwebetext>();
  e.SetQuickInfoProvider(k);

  // Die Pixel im Rechteck eines Popups, je Hintergrund des Editors.
  const auto pixel = [&](const Popup& popup) {
    const auto* kind = dynamic_cast<const FrameworkElement*>(popup.Child().get());
    std::vector<std::uint32_t> aus;
    if (!kind)
      return aus;
    const graphics::Point o = kind->LokalZuWurzel().Transform(0, 0);
    // Two pixels are left out on every side, because the border colour is almost transparent and
    // may let the background show. The loops also clip to the image, as a popup can reach beyond
    // it.
    const int x0 = int(o.X) + 2, y0 = int(o.Y) + 2;
    const int x1 = int(o.X + kind->Lage().Width) - 2, y1 = int(o.Y + kind->Lage().Height) - 2;
    for (int y = std::max(y0, 0); y < std::min(y1, h.Flaeche().Hoehe()); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, h.Flaeche().Breite()); ++x)
        aus.push_back(h.Flaeche()(x, y));
    return aus;
  };
  const auto vergleiche = [&](const Popup& popup, const char* name) {
    // Draws the same popup over white and over blue and compares the pixels pairwise in row order.
    // That works only if the popup does not move or change size in between, so nothing but the
    // background may change here.
    e.SetBackground(Vollfarbe(0xFFFFFFFF));
    for (int i = 0; i < 3; ++i)
      h.Bild();
    const auto hell = pixel(popup);
    e.SetBackground(Vollfarbe(0xFF0000FF));
    for (int i = 0; i < 3; ++i)
      h.Bild();
    const auto blau = pixel(popup);
    // An empty or missing popup would have no differing pixels and pass unnoticed; the minimum
    // size rules that out. A failed ASSERT leaves just this lambda, and the test goes on.
    ASSERT_GT(hell.size(), 100u) << name;
    std::size_t anders = 0;
    for (std::size_t i = 0; i < hell.size() && i < blau.size(); ++i)
      anders += hell[i] != blau[i];
    EXPECT_EQ(anders, 0u) << name;
  };

  h.Setze(27, 27);
  h.Tippe(u"st");
  ASSERT_TRUE(e.IsCompletionOpen());
  vergleiche(*e.Vorschlagsfenster(), "Vorschläge");
  h.Taste(Key::Escape);
  ASSERT_FALSE(e.IsCompletionOpen());
  // Moves the caret to the word class, where no diagnostic is set. The quick info therefore holds
  // nothing but the provider's text.
  h.Setze(0, 0);
  h.Taste(Key::K, kStrg);
  h.Taste(Key::I, kStrg);
  ASSERT_TRUE(e.IsQuickInfoOpen());
  vergleiche(*e.Kurzinfofenster(), "Kurzinfo");
}

}  // namespace
}  // namespace velmor::ui::test
