// Die Markup-Ansichten über den Ersatz-Host als echtes Kind: Werkzeugfenster laden, Daten des Hosts,
// Eingaben und Ereignisse, die beim Host ankommen, Dokumente auf Anfrage samt Titeln und Schliessen,
// die Grenzen des Baus, ein Neustart, der jede Ansicht neu lädt, und der endgültige Halt.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/JsonSchreiber.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "base/tests/Umgebung.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/PngDecoder.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/PngDatei.h"
#include "studio/app/VxamlAnsicht.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/HostAnschluss.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/Zeichenkette.h"

#ifdef VELMOR_ERSATZHOST
namespace velmor::studio::app::test {
namespace {

namespace fs = std::filesystem;

// The binding to "fehlt" has no counterpart in the data, so a build of this markup logs one
// VXL0200 message. The test counts those messages to count builds. All pieces join into a single
// line of markup, which is why the logged position starts with "1:".
constexpr const char* kFormular =
    R"(<StackPanel Margin="8"><TextBlock Name="titel" Text="{Binding titel}"/>)"
    R"(<TextBox Name="name" Text="{Binding name}"/><CheckBox Name="an" IsChecked="{Binding an}" Content="An"/>)"
    R"(<Button Name="los" Click="beiLos" Content="Los"/><ListBox Name="liste" ItemsSource="{Binding eintraege}"/>)"
    R"(<TextBlock Text="{Binding fehlt}"/></StackPanel>)";

// The markup is encoded as a JSON string, while "daten" goes in as it stands and must already be
// valid JSON. Inhalt("<A/>", "{}") gives {"vxaml":"<A/>","daten":{}}.
std::string Inhalt(const std::string& vxaml, const std::string& daten) {
  return R"({"vxaml":)" + base::KodiereText(vxaml) + R"(,"daten":)" + daten + "}";
}

// Eine Erweiterung mit einer Markup-Ansicht rechts, einer als Dokument und einer Baumansicht.
struct Ansichtslauf {
  // Member order matters: folder and environment are set up before "lauf" starts the host, and
  // "lauf" is destroyed before them, so the run never outlives what it was started with.
  base::TempOrdner wurzel{"studio-vxaml"};
  base::test::Umgebung antworten;
  base::test::Umgebung aktiviert;
  // Optional because the run may only be built in the constructor body, once the manifest is on
  // disk.
  std::optional<Studiolauf> lauf;
  // What the tool window showed before the event loop first ran; empty if the view was missing or
  // showed no text.
  std::optional<std::string> anfangstext;

  // The requests are JSON keyed by extension id, and "{}" means none. When the constructor
  // returns, the tool window need not be built yet, so tests that use its tree call Lade() first.
  explicit Ansichtslauf(const std::string& aktivierteAnfragen = "{}", bool gezeigt = false)
      : antworten(
            "VELMOR_ERSATZHOST_ANTWORTEN",
            R"({"ansicht/inhalt:formular":)" +
                Inhalt(kFormular, R"({"titel":"Erster","name":"Ada","an":false,"eintraege":["eins"]})") +
                R"(,"ansicht/inhalt:schirm":)" + Inhalt("<TextBlock Text=\"{Binding t}\"/>", R"({"t":"x"})") +
                R"(,"baum/kinder":{"knoten":[]}})"),
        aktiviert("VELMOR_ERSATZHOST_AKTIVIERT", aktivierteAnfragen) {
    const fs::path ordner = wurzel.Pfad() / "velmor.formular";
    fs::create_directories(ordner);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the Studio run reads the folder.
    std::ofstream(ordner / "erweiterung.json")
        << R"({"id":"velmor.formular","name":"Formular","version":"1.0.0",
      "einstieg":"Formular.dll","aktivierung":["beimStart"],
      "beitraege":{"ansichten":[
        {"id":"formular","titel":"Formular","ort":"rechts","art":"vxaml"},
        {"id":"schirm","titel":"Schirm","ort":"dokument","art":"vxaml"},
        {"id":"baum","titel":"Baum","ort":"links","art":"baum"}]}})";
    auto vorbereitung = Studiolauf::Vorbereitung()
                            .Erweiterungen({wurzel.Pfad().string()})
                            .Host(base::test::Gebaut(VELMOR_ERSATZHOST));
    // Only the image comparison asks for a shown window; the other tests drive the element tree
    // directly.
    if (!gezeigt)
      vorbereitung.Ungezeigt();
    lauf.emplace(std::move(vorbereitung));
    // Must come before Gestartet() below: once that has waited for the start, the loading text may
    // already have given way to the built form.
    if (auto a = Ansicht("formular"))
      anfangstext = a->GezeigterText();
    // Der Start der Erweiterungen lädt die Werkzeugfenster, sobald der Host läuft.
    EXPECT_TRUE(lauf->Gestartet());
  }
  Hauptfenster& F() { return lauf->Fenster(); }
  // Gives null for an unknown instance and also for a closed document, since closing removes it
  // from the map.
  ui::Ref<VxamlAnsicht> Ansicht(const std::string& instanz) {
    const auto it = F().VxamlAnsichten().find(instanz);
    return it == F().VxamlAnsichten().end() ? nullptr : it->second;
  }
  template <class T>
  ui::Ref<T> Element(const std::string& instanz, const std::string& name) {
    // Null if the view is missing, its content is no FrameworkElement, the name is not found or
    // the type does not match. The lookup starts afresh from the current content, so it also finds
    // the right element after a rebuild. The local "wurzel" hides the member of that name.
    auto a = Ansicht(instanz);
    auto wurzel = a ? std::dynamic_pointer_cast<ui::FrameworkElement>(a->Content()) : nullptr;
    return wurzel ? std::dynamic_pointer_cast<T>(wurzel->FindName(name)) : nullptr;
  }
  std::string Kanal(const std::string& kanal) { return lauf->Ausgabe().Text(kanal); }
  // Runs the application until the condition holds; callers must check the result, because false
  // means it never did.
  bool Warte(const std::function<bool()>& bedingung) { return lauf->BisFertig(bedingung); }
  // Bis das Werkzeugfenster gebaut ist.
  void Lade() {
    // The view has to exist already, as it is dereferenced without a check. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_TRUE(Warte([&] { return Ansicht("formular")->Ergebnis() != nullptr; }))
        << Kanal("Erweiterungen") << "|" << Kanal("Allgemein") << "|" << F().Hauptstatus() << "|"
        << Ansicht("formular")->Generation();
  }
  // Lässt den Ersatz-Host eine Meldung an die IDE schicken.
  void Melde(const std::string& methode, const std::string& json) {
    // Waits for the command to end, not for its effect in the view. Callers that expect a change
    // therefore wait for it separately with Warte().
    auto a = F().HostVerbindung()->FuehreAusAsync("melde", {methode, json});
    ASSERT_TRUE(Warte([&] { return a.IstFertig(); }));
  }
  // The call only has to end, in whatever way; neither its outcome nor the result of the wait is
  // checked.
  void Stuerze() {
    auto a = F().HostVerbindung()->FuehreAusAsync("absturz", {});
    Warte([&] { return a.IstFertig(); });
  }
};

TEST(VxamlAnsicht, WerkzeugfensterDatenEingabenUndEreignisse) {
  Ansichtslauf l;
  ASSERT_EQ(l.F().VxamlAnsichten().size(), 1u);  // nur die Markup-Ansicht, die kein Dokument ist
  ASSERT_EQ(l.F().VxamlFenster().count("formular"), 1u);
  EXPECT_EQ(l.F().VxamlFenster().at("formular")->Title(), "Formular");
  auto ansicht = l.Ansicht("formular");
  ASSERT_TRUE(ansicht);
  EXPECT_EQ(l.anfangstext, std::optional<std::string>("Wird geladen…"));
  l.Lade();
  // The text after << is evaluated only if the expectation fails, that is, when there is a text to
  // dereference.
  EXPECT_FALSE(ansicht->GezeigterText()) << *ansicht->GezeigterText();
  EXPECT_EQ(l.Element<ui::TextBlock>("formular", "titel")->Text(), "Erster");
  // Die Meldung des Baus mit Marke, Stelle und Id.
  EXPECT_NE(l.Kanal("Erweiterungen").find("velmor.formular/formular 1:"), std::string::npos);
  EXPECT_NE(l.Kanal("Erweiterungen").find(" VXL0200 Der Pfad „fehlt“ fehlt in den Daten.\n"),
            std::string::npos);

  // Zwei Ladungen übereinander: nur die Antwort der jüngeren baut (eine Meldung mehr, nicht zwei).
  auto zaehle = [&] {
    const std::string text = l.Kanal("Erweiterungen");
    std::size_t n = 0;
    // Continues one character after the last hit, so each occurrence counts once.
    for (auto i = text.find(" VXL0200 "); i != std::string::npos; i = text.find(" VXL0200 ", i + 1))
      ++n;
    return n;
  };
  ASSERT_EQ(zaehle(), 1u);
  auto erste = ansicht->LadeAsync();
  // Started with no turn of the event loop in between, so the second load overtakes the first. The
  // count then goes from 1 to 2; if both answers built, it would be 3.
  auto zweite = ansicht->LadeAsync();
  // The overtaken load must finish as well, although it builds nothing.
  ASSERT_TRUE(l.Warte([&] { return erste.IstFertig() && zweite.IstFertig(); }));
  EXPECT_EQ(zaehle(), 2u);
  EXPECT_EQ(l.Element<ui::TextBlock>("formular", "titel")->Text(), "Erster");

  // Daten des Hosts: ein Pfad, ein ungültiger Pfad, ein Wert, der keine Daten ist, eine fremde Instanz.
  l.Melde("ansicht/daten", R"({"instanz":"formular","pfad":"titel","wert":"Zweiter"})");
  ASSERT_TRUE(l.Warte([&] { return l.Element<ui::TextBlock>("formular", "titel")->Text() == "Zweiter"; }));
  l.Melde("ansicht/daten", R"({"instanz":"formular","pfad":"a--b","wert":1})");
  ASSERT_TRUE(l.Warte([&] {
    return l.Kanal("Erweiterungen").find("velmor.formular/formular: Daten für „a--b“ abgelehnt\n") !=
           std::string::npos;
  }));
  std::string tief = "1";
  // Wraps the number 1 in 40 arrays, which is beyond the 32 levels named in the expected message.
  for (int i = 0; i < 40; ++i)
    tief = "[" + tief + "]";
  l.Melde("ansicht/daten", R"({"instanz":"formular","pfad":"titel","wert":)" + tief + "}");
  ASSERT_TRUE(l.Warte([&] {
    return l.Kanal("Erweiterungen")
               .find("Daten für „titel“ abgelehnt: Die Daten sind tiefer als 32 Stufen.\n") !=
           std::string::npos;
  }));
  // Eine neue Liste unter ihrem Pfad wird die Quelle der Liste.
  auto liste = l.Element<ui::ListBox>("formular", "liste");
  ASSERT_TRUE(liste);
  ASSERT_EQ(liste->Items().Count(), 1);
  l.Melde("ansicht/daten", R"({"instanz":"formular","pfad":"eintraege","wert":["a","b",3]})");
  // "liste" was fetched before the message, so this also shows that the existing control gets the
  // new entries without a rebuild of the tree.
  ASSERT_TRUE(l.Warte([&] { return liste->Items().Count() == 3; }));
  // The third entry was sent as the number 3 and is held as text in the list.
  const std::string* dritter = ui::Zeichenkette::TextVon(liste->Items()[2].get());
  ASSERT_TRUE(dritter);
  EXPECT_EQ(*dritter, "3");
  // No view has this instance, so the title of the form must stay as it was.
  l.Melde("ansicht/daten", R"({"instanz":"niemand","pfad":"titel","wert":"x"})");
  EXPECT_EQ(l.Element<ui::TextBlock>("formular", "titel")->Text(), "Zweiter");

  // Eingabe und Ereignis kommen beim Host an, der sie in „ersatz“ zurückschreibt.
  l.Element<ui::TextBox>("formular", "name")->SetText("Grace");
  ASSERT_TRUE(l.Warte([&] { return l.Kanal("ersatz").find("ansicht/eingabe") != std::string::npos; }));
  const std::string echo = l.Kanal("ersatz");
  EXPECT_NE(echo.find(R"("instanz":"formular","pfad":"name","wert":"Grace")"), std::string::npos) << echo;
  // The click is raised directly on the button, with no mouse and no shown window. The host must
  // receive the handler name from Click and the element name from Name.
  ui::RoutedEventArgs klick(ui::ButtonBase::ClickEvent);
  l.Element<ui::Button>("formular", "los")->RaiseEvent(&klick);
  ASSERT_TRUE(l.Warte([&] {
    return l.Kanal("ersatz").find(
               R"(ansicht/ereignis {"instanz":"formular","handler":"beiLos","element":"los"})") !=
           std::string::npos;
  })) << l.Kanal("ersatz");

  // Zu tief verschachtelte Eingaben gehen nicht hinaus.
  std::any wert = std::string("innen");
  // Each round puts the previous value under "k" in a new object, which gives 33 nested objects
  // around the text "innen".
  for (int i = 0; i < 33; ++i) {
    auto o = ui::VxamlObjekt::Neu();
    o->Setze("k", wert);
    wert = o;
  }
  // Called directly, because the text box itself can only deliver plain text. The log is read
  // without waiting, so the refusal has to be written before this call returns.
  ansicht->Eingegeben("name", wert);
  EXPECT_NE(l.Kanal("Erweiterungen")
                .find("velmor.formular/formular: Eingabe „name“ nicht gesendet: Die Daten sind zu tief "
                      "verschachtelt.\n"),
            std::string::npos);
}

TEST(VxamlAnsicht, GrenzenDesBaus) {
  Ansichtslauf l;
  auto a = l.Ansicht("formular");
  ASSERT_TRUE(a);
  // Feeds the view directly, without the host, and returns the text it shows. An empty result
  // means that the view shows its built surface instead of a message.
  auto baue = [&](protocols::Textwert vxaml, const std::string& daten) {
    protocol::InhaltErgebnis inhalt;
    inhalt.Vxaml = std::move(vxaml);
    inhalt.Daten = protocols::RohJson::AusText(daten);
    a->Baue(inhalt);
    return a->GezeigterText().value_or("");
  };
  const std::string kopf = "<TextBlock Text=\"ä\"><!--";
  const std::string fuss = "--></TextBlock>";
  // „ä“ ist ein Zeichen, aber zwei Bytes: gezählt wird in Zeichen.
  std::string genau = kopf + std::string(VxamlAnsicht::kVxamlMax - 24 - fuss.size(), 'x') + fuss;
  // The opening part has 24 characters but 25 bytes, the closing part 15. With 1048537 times "x"
  // between them that is exactly 1048576 characters, yet 1048577 bytes.
  ASSERT_EQ(genau.size(), VxamlAnsicht::kVxamlMax + 1);
  EXPECT_EQ(baue(genau, "{}"), "");
  EXPECT_TRUE(a->Ergebnis() && a->Ergebnis()->Wurzel());
  const std::string zuLang = "Das VXAML fehlt oder hat mehr als 1048576 Zeichen.";
  // One more space makes 1048577 characters and crosses the limit.
  EXPECT_EQ(baue(genau + " ", "{}"), "Die Ansicht lässt sich nicht zeigen.\n" + zuLang);
  // A refused build also drops the result of the successful one before it.
  EXPECT_FALSE(a->Ergebnis());
  EXPECT_EQ(baue(std::nullopt, "{}"), "Die Ansicht lässt sich nicht zeigen.\n" + zuLang);
  // All three are valid JSON, but the top level of the data must be an object.
  for (const char* daten : {"[1,2]", "3", "null"})
    EXPECT_EQ(baue("<StackPanel/>", daten),
              "Die Ansicht lässt sich nicht zeigen.\nDie Daten der Ansicht sind ungültig: kein Objekt.");
  // An unsupported element below a usable root is only logged, and the rest is still built. It
  // stands after a line break and two spaces, hence the position 2:3 checked at the end.
  EXPECT_EQ(baue("<StackPanel>\n  <Style/></StackPanel>", "{}"), "");
  // As the root, the same element leaves nothing to show, so its message appears in the view
  // itself.
  EXPECT_EQ(baue("<Style/>", "{}"),
            "Die Ansicht lässt sich nicht zeigen.\nZeile 1, Spalte 1: „Style“ ist in VXAML zur Laufzeit "
            "nicht unterstützt.");
  // Markup ohne Wurzel und ohne Meldung: die Ansicht sagt, dass es keine Oberfläche ergibt.
  for (const char* leer : {"", " \n "}) {
    EXPECT_EQ(baue(leer, "{}"), "Die Ansicht lässt sich nicht zeigen.\nDas VXAML ergibt keine Oberfläche.");
    EXPECT_FALSE(a->Ergebnis());
  }
  EXPECT_NE(l.Kanal("Erweiterungen").find("velmor.formular/formular: Das VXAML ergibt keine Oberfläche.\n"),
            std::string::npos);
  EXPECT_NE(l.Kanal("Erweiterungen").find("velmor.formular/formular: " + zuLang + "\n"), std::string::npos);
  EXPECT_NE(l.Kanal("Erweiterungen").find("velmor.formular/formular 2:3 VXL0100 „Style“"), std::string::npos);
}

TEST(VxamlAnsicht, DokumenteAufAnfrage) {
  Ansichtslauf l;
  // The title has 250 characters and is cut to 200, as checked below.
  const auto eins = l.F().OeffneVxamlDokument("schirm", std::string(250, 't'), std::string("arg"));
  // A title made only of spaces counts as none, so the document takes the title "Schirm" from the
  // manifest.
  const auto zwei = l.F().OeffneVxamlDokument("schirm", std::string("   "), std::nullopt);
  ASSERT_TRUE(eins && zwei);
  EXPECT_NE(*eins, *zwei);
  for (const auto& id : {*eins, *zwei}) {
    // Four characters for "dok-" plus 32 lowercase hex digits; the search below starts at index 4
    // to skip the prefix.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_TRUE(id.starts_with("dok-"));
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 4), std::string::npos) << id;
  }
  // Finds the docked content by its id, "vxaml:" plus the instance, and gives null if there is
  // none.
  auto dokument = [&](const std::string& instanz) -> ui::Ref<ui::DockContent> {
    for (const auto& inhalt : l.F().Andockbereich()->Contents())
      if (inhalt->Id() == "vxaml:" + instanz)
        return inhalt;
    return nullptr;
  };
  ASSERT_TRUE(
      l.Warte([&] { return !l.Ansicht(*eins)->GezeigterText() && !l.Ansicht(*zwei)->GezeigterText(); }));
  EXPECT_EQ(l.Ansicht(*eins)->Argument(), std::optional<std::string>("arg"));
  ASSERT_TRUE(dokument(*eins));
  EXPECT_EQ(dokument(*eins)->Title(), std::string(200, 't'));
  EXPECT_EQ(dokument(*eins)->Id(), "vxaml:" + *eins);
  EXPECT_EQ(dokument(*zwei)->Title(), "Schirm");

  // A tool window, a tree view and an unknown id are refused alike: no instance comes back and the
  // same message is logged.
  for (const char* falsch : {"formular", "baum", "gibtsnicht"}) {
    EXPECT_FALSE(l.F().OeffneVxamlDokument(falsch, std::nullopt, std::nullopt));
    EXPECT_NE(
        l.Kanal("Erweiterungen").find(std::string("Die Ansicht „") + falsch + "“ ist kein VXAML-Dokument.\n"),
        std::string::npos);
  }

  // Schliessen meldet nur diese Instanz, und ihre Daten gehen danach ins Leere.
  auto erste = l.Ansicht(*eins);
  ASSERT_TRUE(dokument(*eins)->Close());
  EXPECT_TRUE(erste->Geschlossen());
  EXPECT_FALSE(l.Ansicht(*eins));
  ASSERT_TRUE(l.Warte([&] { return l.Kanal("ersatz").find("ansicht/geschlossen") != std::string::npos; }));
  EXPECT_NE(l.Kanal("ersatz").find(*eins), std::string::npos);
  EXPECT_EQ(l.Kanal("ersatz").find(*zwei), std::string::npos);
  // "erste" still holds the view after it has left the map, so late data can be handed to it
  // directly.
  erste->UebernimmDaten({*eins, std::string("t"), protocols::RohJson::AusText("\"neu\"")});
  auto block = std::dynamic_pointer_cast<ui::TextBlock>(erste->Content());
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Text(), "x");  // geschlossen: der Baum ist verworfen, Daten ändern nichts
  EXPECT_FALSE(erste->Ergebnis());
  // Closing a second time must do no harm, and a load on a closed view is finished at once,
  // without a turn of the event loop.
  erste->Schliesse();
  auto neu = erste->LadeAsync();
  EXPECT_TRUE(neu.IstFertig());
}

TEST(VxamlAnsicht, OeffnenVomHost) {
  // The host sends both requests when the extension is activated: one names a document view, the
  // other a tool window, which cannot be opened this way.
  Ansichtslauf l(R"({"velmor.formular":[
      {"methode":"ansicht/oeffnen","parameter":{"ansicht":"schirm","titel":"Vom Host","argument":"a"}},
      {"methode":"ansicht/oeffnen","parameter":{"ansicht":"formular","titel":"x"}}]})");
  // Counts lines that begin with "antwort ". The search needs a preceding line break, so a hit on
  // the very first line is added separately: two such lines give 1 + 1 = 2.
  auto antworten = [&] {
    const std::string text = l.Kanal("ersatz");
    std::size_t n = 0;
    for (auto i = text.find("\nantwort "); i != std::string::npos; i = text.find("\nantwort ", i + 1))
      ++n;
    return n + (text.starts_with("antwort ") ? 1 : 0);
  };
  ASSERT_TRUE(l.Warte([&] { return antworten() == 2; })) << l.Kanal("ersatz");
  // The form and the one document that was opened; the refused request adds no view.
  ASSERT_EQ(l.F().VxamlAnsichten().size(), 2u);
  std::string instanz;
  for (const auto& [id, ansicht] : l.F().VxamlAnsichten())
    if (id != "formular")
      instanz = id;
  // Die erste Antwort trägt die neue Instanz, die zweite (ein Werkzeugfenster) keine.
  EXPECT_NE(l.Kanal("ersatz").find(instanz), std::string::npos) << l.Kanal("ersatz");
  // The refusal is still answered, with an empty object, so the host is not left waiting.
  EXPECT_NE(l.Kanal("ersatz").find("\"antwort\":\"{}\""), std::string::npos) << l.Kanal("ersatz");
  EXPECT_NE(l.Kanal("Erweiterungen").find("Die Ansicht „formular“ ist kein VXAML-Dokument.\n"),
            std::string::npos);
}

TEST(VxamlAnsicht, NeustartLaedtNeuUndDerHaltZeigtSeinenText) {
  Ansichtslauf l;
  l.Lade();
  const auto dok = l.F().OeffneVxamlDokument("schirm", std::nullopt, std::nullopt);
  ASSERT_TRUE(dok);
  auto fenster = l.Ansicht("formular");
  auto dokument = l.Ansicht(*dok);
  ASSERT_TRUE(l.Warte([&] { return !dokument->GezeigterText(); }));
  const auto g1 = fenster->Generation(), g2 = dokument->Generation();
  const auto e1 = fenster->Ergebnis(), e2 = dokument->Ergebnis();
  // A local change that the reload has to replace with the value from the extension.
  l.Element<ui::TextBox>("formular", "name")->SetText("verloren");
  l.Stuerze();
  ASSERT_TRUE(l.Warte([&] {
    // The result must differ from the old one and also be present, since an empty result during
    // the reload would differ too.
    return fenster->Generation() > g1 && dokument->Generation() > g2 && fenster->Ergebnis() != e1 &&
           dokument->Ergebnis() != e2 && fenster->Ergebnis() && dokument->Ergebnis();
  }));
  // Neu geladen: die Daten kommen wieder von der Erweiterung.
  EXPECT_EQ(l.Element<ui::TextBox>("formular", "name")->Text(), "Ada");
  l.Stuerze();
  // The host must be back for the second time before it is brought down again. The third crash is
  // then the one that ends in the final stop instead of a restart.
  ASSERT_TRUE(l.Warte([&] { return l.F().HostVerbindung()->Neustarts() >= 2; }));
  l.Stuerze();
  ASSERT_TRUE(l.Warte([&] {
    return fenster->GezeigterText() == std::optional<std::string>(std::string(VxamlAnsicht::kAngehalten)) &&
           dokument->GezeigterText() == std::optional<std::string>(std::string(VxamlAnsicht::kAngehalten));
  }));
  // Eine Ladung danach zeigt wieder den Halt.
  auto a = fenster->LadeAsync();
  // Even after the stop a load has to finish rather than wait for a host that no longer comes.
  ASSERT_TRUE(l.Warte([&] { return a.IstFertig(); }));
  EXPECT_EQ(fenster->GezeigterText(), std::optional<std::string>(std::string(VxamlAnsicht::kAngehalten)));
}

// Das Formular (Textblock, Textfeld, Kontrollkästchen, Knopf, Liste) im gezeigten Fenster des
// Headless-Hosts, ausgeschnitten und mit dem Goldbild verglichen; VELMOR_GOLD_NEU=1 schreibt es neu.
TEST(VxamlAnsicht, FormularGegenGoldbild) {
  Ansichtslauf l("{}", true);
  l.Lade();
  // Brings the form to the front of its group; the following Takt() comes before the surface is
  // read, so that the picture includes it.
  l.F().Zeige(l.F().VxamlFenster().at("formular"));
  l.lauf->Takt();
  auto a = l.Ansicht("formular");
  ASSERT_FALSE(a->GezeigterText());
  const auto* flaeche = l.lauf->Hostfenster()->LetzteFlaeche();
  ASSERT_TRUE(flaeche);
  // The view's top left corner in window coordinates, which is where the cut-out starts on the
  // surface.
  const auto ecke = a->LokalZuWurzel().Transform(0, 0);
  const auto lage = a->Lage();
  const int x0 = int(ecke.X), y0 = int(ecke.Y);
  // The cut-out is limited to what the surface holds, so the copy loop reads no pixel outside it;
  // the height is also capped at 200.
  const int breite = std::min(int(lage.Width), flaeche->Breite() - x0);
  const int hoehe = std::min({int(lage.Height), 200, flaeche->Hoehe() - y0});
  // Stops the test before a tiny or negative cut-out could be allocated or pass as a match.
  ASSERT_GT(breite, 100);
  ASSERT_GT(hoehe, 100);
  graphics::PixelFlaeche ausschnitt(breite, hoehe);
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x)
      ausschnitt(x, y) = (*flaeche)(x0 + x, y0 + y);
  const auto gold = base::test::Testdaten() / "gold" / "vxaml-formular.png";
  // Only the exact value "1" rewrites the image. The test then goes on and compares against the
  // file just written, so such a run also checks writing and decoding.
  if (const char* neu = std::getenv("VELMOR_GOLD_NEU"); neu && std::string(neu) == "1") {
    fs::create_directories(gold.parent_path());
    SchreibePng(gold, ausschnitt);
  }
  std::ifstream ein(gold, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(ein)),
                                        std::istreambuf_iterator<char>());
  // A missing image yields no bytes and fails here with its path.
  ASSERT_FALSE(bytes.empty()) << gold;
  const auto soll = graphics::PngDecoder::Decode(bytes);
  // Both sizes must match first, because the loop below uses the cut-out's width to index the
  // decoded image.
  ASSERT_EQ(soll.Width(), breite);
  ASSERT_EQ(soll.Height(), hoehe);
  std::size_t abweichend = 0;
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) {
      // Four bytes per pixel, row after row: with a width of 300, the pixel at x 5, y 2 starts at
      // (2 * 300 + 5) * 4 = 2420.
      const std::uint8_t* p =
          soll.Rgba().data() + (std::size_t(y) * std::size_t(breite) + std::size_t(x)) * 4;
      // The decoder gives R, G, B, A, while the surface holds ARGB in one number: the bytes 11 22
      // 33 FF become FF112233.
      const std::uint32_t argb =
          std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
      // The comparison adds 1 for each differing pixel; no tolerance is allowed.
      abweichend += argb != ausschnitt(x, y);
    }
  EXPECT_EQ(abweichend, 0u);
}

}  // namespace
}  // namespace velmor::studio::app::test
#endif
