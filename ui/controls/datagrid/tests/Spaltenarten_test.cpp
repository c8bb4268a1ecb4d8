// Die Spaltenarten: Anzeige je Zeilenzustand, der Texteditor (unverändert übernommen schreibt
// nichts, zu lange Werte werden gemeldet statt bearbeitet), Kästchenfolgen mit zwei und drei
// Zuständen, Einfügen in eine Auswahlliste nach Anzeigetext, Vorlagenspalten und Verweise mit einem
// mitschreibenden Öffner (nur http, https und mailto erreichen ihn).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Verweisstufe.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

// Row element that carries one value of any type. Geschrieben is raised by the setter in Bindung
// alone, so a test can tell "nothing was written" from "the same value was written again".
// Assigning Wert directly leaves the counter as it is.
template <class T>
class Wertzeile : public VelmorObject {
 public:
  T Wert{};
  std::int32_t Geschrieben = 0;
};

// Builds a writable binding on Wert. The getter returns a copy and the setter counts each write.
// The flag true goes with a path that has a setter; the paths without one further down pass false.
template <class T>
std::shared_ptr<Zellbindung<Wertzeile<T>, T>> Bindung() {
  std::shared_ptr<const IBindingPath<Wertzeile<T>, T>> pfad = BindingPath::Stufe<Wertzeile<T>, T>(
      "Wert", [](Wertzeile<T>& z) { return z.Wert; },
      [](Wertzeile<T>& z, const T& w) {
        z.Wert = w;
        ++z.Geschrieben;
      });
  return Zellbindung<>::Aus(pfad, true);
}

template <class T>
Ref<Wertzeile<T>> Zeile(T w) {
  auto z = Neu<Wertzeile<T>>();
  z->Wert = std::move(w);
  return z;
}

// Converts the UTF-16 text of the cell to UTF-8 so that it compares directly with the narrow
// literals of the tests.
std::string Text(const Zelltext& t) {
  return base::Utf16ZuUtf8(t.Zeichen());
}

// Collects the messages of exceptions that reach Anwendung::UnhandledException and marks them as
// handled. The lambda holds this, so an instance has to stay where it was built. abo is declared
// after Meldungen: the list exists before the subscription is made and is destroyed after abo. An
// exception not derived from std::exception is not caught here and leaves the handler.
struct Fehlersenke {
  std::vector<std::string> Meldungen;
  base::Abonnement abo = Anwendung::UnhandledException().Abonniere([this](UnbehandelteAusnahmeEventArgs& e) {
    try {
      std::rethrow_exception(e.Ausnahme);
    } catch (const std::exception& f) {
      Meldungen.push_back(f.what());
    }
    e.Handled = true;
  });
};

// The dispatcher is declared before the grid and so exists when the grid is built. TearDown keeps
// the reverse order: the fixture gives up its grid first and disposes the dispatcher afterwards.
class SpaltenartenTest : public ::testing::Test {
 protected:
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Ref<DataGrid> gitter = Neu<DataGrid>();
  void TearDown() override {
    gitter = nullptr;
    dispatcher->Dispose();
  }
};

// The same row is passed for all three states, so the state alone decides the text: the value for
// Vorhanden, a dash for Fehler, nothing for Keine. As one element is used throughout, the last
// case also shows that the dash does not stay behind.
TEST_F(SpaltenartenTest, TextzelleZeigtJeZustand) {
  auto spalte = Neu<DataGridTextColumn>();
  spalte->SetBinding(Bindung<std::string>());
  auto element = spalte->ErzeugeElement();
  auto& text = static_cast<Zelltext&>(*element);
  const auto zeile = Zeile<std::string>("Velmor");
  const struct {
    Zeilenzustand Zustand;
    const char* Erwartet;
  } faelle[] = {
      {Zeilenzustand::Vorhanden, "Velmor"}, {Zeilenzustand::Fehler, "—"}, {Zeilenzustand::Keine, ""}};
  for (const auto& f : faelle) {
    spalte->ZeigeWert(text, zeile, f.Zustand);
    EXPECT_EQ(Text(text), f.Erwartet);
  }
  // Ein fremdes Element bleibt unberührt.
  auto fremd = Neu<ContentPresenter>();
  // The presenter is not the element type that this column creates. Its content stays null
  // although the row holds a value.
  spalte->ZeigeWert(*fremd, zeile, Zeilenzustand::Vorhanden);
  EXPECT_EQ(fremd->Content(), nullptr);
}

TEST_F(SpaltenartenTest, TexteditorSchreibtNurGeaendertes) {
  auto spalte = Neu<DataGridTextColumn>();
  spalte->SetBinding(Bindung<std::int32_t>());
  spalte->SetFormat("X");
  // The column has to be in the grid before ErzeugeEditor is called: the editor it hands out is
  // the grid's own TextEditor, as the ASSERT below checks, and not one made per column.
  gitter->Columns().Add(spalte);
  auto zeile = Zeile<std::int32_t>(255);
  auto editor = spalte->ErzeugeEditor();
  ASSERT_EQ(editor, gitter->TextEditor());
  // With nullptr as the start text the editor shows the formatted value, here 255 in format X as
  // "FF".
  ASSERT_TRUE(spalte->ZeigeImEditor(*editor, zeile, nullptr));
  auto& feld = static_cast<TextBox&>(*editor);
  EXPECT_EQ(feld.Text(), "FF");
  // „FF“ liest sich nicht als Zahl zurück: unverändert übernommen, wird gar nicht geschrieben.
  std::string fehler;
  // An unchanged text counts as a success, not as an error. The counter is what proves it, because
  // Wert would also be 255 after a needless write.
  EXPECT_TRUE(spalte->Uebernimm(*editor, zeile, fehler));
  EXPECT_EQ(zeile->Geschrieben, 0);
  // The format applies to showing, not to reading back: "42" is stored as decimal 42, not as
  // hexadecimal 66.
  feld.SetText("42");
  EXPECT_TRUE(spalte->Uebernimm(*editor, zeile, fehler)) << fehler;
  EXPECT_EQ(zeile->Wert, 42);
  // Der Starttext der Eingabe ersetzt den formatierten Text.
  const std::u16string eingabe = u"7";
  // Wert is 42 by now and would appear as "2A"; a start text that is not null takes its place.
  ASSERT_TRUE(spalte->ZeigeImEditor(*editor, zeile, &eingabe));
  EXPECT_EQ(feld.Text(), "7");
  // Releasing empties the field, so the shared editor carries no text over into the next cell.
  spalte->GibEditorFrei(*editor);
  EXPECT_EQ(feld.Text(), "");
  auto fremd = Neu<ContentPresenter>();
  // An editor of the wrong type gives false and a message in fehler instead of a write.
  EXPECT_FALSE(spalte->Uebernimm(*fremd, zeile, fehler));
  EXPECT_EQ(fehler, "Die Zelle lässt sich nicht bearbeiten.");
}

// The limit is 65536 characters and includes that number itself. 70000 characters make
// ZeigeImEditor return false, and the reason goes through UnhandledException, not through a return
// value. The sink therefore has to exist before the first call.
TEST_F(SpaltenartenTest, ZuLangerWertWirdGemeldetNichtBearbeitet) {
  Fehlersenke senke;
  auto spalte = Neu<DataGridTextColumn>();
  spalte->SetBinding(Bindung<std::string>());
  gitter->Columns().Add(spalte);
  auto editor = spalte->ErzeugeEditor();
  auto lang = Zeile(std::string(70'000, 'x'));
  EXPECT_FALSE(spalte->ZeigeImEditor(*editor, lang, nullptr));
  ASSERT_EQ(senke.Meldungen.size(), 1u);
  EXPECT_EQ(senke.Meldungen[0], "Der Wert ist länger als 65536 Zeichen und lässt sich nicht bearbeiten.");
  // Genau an der Grenze geht es noch, im einmal vergrösserten Puffer.
  auto grenze = Zeile(std::string(65'536, 'y'));
  EXPECT_TRUE(spalte->ZeigeImEditor(*editor, grenze, nullptr));
  // The full length shows that a value at the limit is taken over whole and not cut. The message
  // count below stays at 1, so this second call reported nothing.
  EXPECT_EQ(spalte->Starttext().size(), 65'536u);
  EXPECT_EQ(senke.Meldungen.size(), 1u);
}

// Gezeigt returns a code: 0 for no box, 1 for off, 2 for on, 3 for indeterminate. Starting from
// false, three calls of Schalte store true, then no value, then false again, which is shown as 2,
// 3, 1.
TEST_F(SpaltenartenTest, KaestchenSchaltenInIhrerFolge) {
  {
    auto spalte = Neu<DataGridCheckBoxColumn>();
    spalte->SetIsThreeState(true);
    spalte->SetBinding(Bindung<std::optional<bool>>());
    auto zeile = Zeile<std::optional<bool>>(false);
    auto element = spalte->ErzeugeElement();
    auto& k = static_cast<DataGridKaestchen&>(*element);
    std::vector<std::int32_t> gezeigt;
    std::string fehler;
    // Each pass first writes through the binding and then shows the row again, so the codes
    // describe the stored value and not a state kept by the box.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(spalte->Schalte(zeile, fehler)) << fehler;
      spalte->ZeigeWert(k, zeile, Zeilenzustand::Vorhanden);
      gezeigt.push_back(k.Gezeigt());
    }
    // aus → an → unbestimmt → aus
    EXPECT_EQ(gezeigt, (std::vector<std::int32_t>{2, 3, 1}));
    // Without a usable row the box is collapsed and also taken out of hit testing.
    spalte->ZeigeWert(k, zeile, Zeilenzustand::Fehler);
    EXPECT_EQ(k.Gezeigt(), 0);
    EXPECT_EQ(k.Kaestchen(0).Visibility(), Visibility::Collapsed);
    EXPECT_FALSE(k.Kaestchen(0).IsHitTestVisible());
  }
  {
    auto spalte = Neu<DataGridCheckBoxColumn>();
    // IsThreeState has no effect on a plain bool, which cannot store a third state: the second
    // call already leads back to false.
    spalte->SetIsThreeState(true);
    spalte->SetBinding(Bindung<bool>());
    auto zeile = Zeile<bool>(false);
    std::string fehler;
    ASSERT_TRUE(spalte->Schalte(zeile, fehler));
    EXPECT_TRUE(zeile->Wert);
    ASSERT_TRUE(spalte->Schalte(zeile, fehler));
    EXPECT_FALSE(zeile->Wert);
  }
  auto zahl = Neu<DataGridCheckBoxColumn>();
  zahl->SetBinding(Bindung<std::int32_t>());
  std::string fehler;
  // A number is refused even when it is 1; Schalte does not convert it to a truth value.
  EXPECT_FALSE(zahl->Schalte(Zeile<std::int32_t>(1), fehler));
  EXPECT_EQ(fehler, "Der Wert ist kein Wahrheitswert.");
}

TEST_F(SpaltenartenTest, AuswahllisteFuegtNachAnzeigetextEin) {
  auto spalte = Neu<DataGridComboBoxColumn>();
  spalte->SetBinding(Bindung<std::string>());
  auto liste = std::make_shared<ObservableCollection>();
  for (const char* t : {"Rot", "Grün", "Blau"})
    liste->Add(Neu<Zeichenkette>(t));
  spalte->SetItemsSource(liste);
  auto zeile = Zeile<std::string>("Rot");
  std::string fehler;
  // The pasted text is matched without its outer spaces and without regard to case. What gets
  // written is the entry of the list, "Grün", and not the pasted "  grün ". When nothing matches,
  // the message quotes the text as it was pasted, with its leading space.
  EXPECT_TRUE(spalte->SchreibeEingefuegt(zeile, u"  grün ", fehler)) << fehler;
  EXPECT_EQ(zeile->Wert, "Grün");
  EXPECT_FALSE(spalte->SchreibeEingefuegt(zeile, u" Gelb", fehler));
  EXPECT_EQ(fehler, "„ Gelb“: kein Eintrag der Liste.");

  // Der Editor wird wieder benutzt; ein Wert ausserhalb der Liste zeigt keine Auswahl und schreibt nichts.
  auto editor = spalte->ErzeugeEditor();
  EXPECT_EQ(editor, spalte->ErzeugeEditor());
  auto& combo = static_cast<ComboBox&>(*editor);
  ASSERT_TRUE(spalte->ZeigeImEditor(*editor, zeile, nullptr));
  // The paste above left "Grün" in the row, which is index 1 of Rot, Grün, Blau.
  EXPECT_EQ(combo.SelectedIndex(), 1);
  EXPECT_EQ(combo.Items().Count(), 3);
  auto fremd = Zeile<std::string>("Violett");
  ASSERT_TRUE(spalte->ZeigeImEditor(*editor, fremd, nullptr));
  EXPECT_EQ(combo.SelectedIndex(), -1);
  // Taking over with no selection has to succeed without a write. Otherwise merely opening and
  // closing the editor would replace "Violett", a value the list does not know.
  const std::int32_t vorher = fremd->Geschrieben;
  EXPECT_TRUE(spalte->Uebernimm(*editor, fremd, fehler));
  EXPECT_EQ(fremd->Geschrieben, vorher);
  // Releasing takes the three entries out of the combo box, which the column will hand out again
  // for the next cell.
  spalte->GibEditorFrei(*editor);
  EXPECT_EQ(combo.Items().Count(), 0);
}

// Whether the column can be edited depends on CellEditingTemplate: without it IstBearbeitbar is
// false and ErzeugeEditor returns null, so a caller has to check for null. Display element and
// editor are both ContentPresenters that receive the row itself as content, not a bound value.
TEST_F(SpaltenartenTest, VorlagenspalteBearbeitetNurMitVorlage) {
  auto spalte = Neu<DataGridTemplateColumn>();
  EXPECT_FALSE(spalte->IstBearbeitbar());
  EXPECT_EQ(spalte->ErzeugeEditor(), nullptr);
  EXPECT_TRUE(spalte->BestimmtZeilenhoehe());
  spalte->SetCellEditingTemplate(std::make_shared<DataTemplate>(
      [](const Ref<VelmorObject>&) -> Ref<UIElement> { return Neu<TextBox>(); }));
  EXPECT_TRUE(spalte->IstBearbeitbar());
  auto editor = spalte->ErzeugeEditor();
  auto zeile = Zeile<std::string>("x");
  ASSERT_TRUE(spalte->ZeigeImEditor(*editor, zeile, nullptr));
  EXPECT_EQ(static_cast<ContentPresenter&>(*editor).Content(), zeile);
  auto element = spalte->ErzeugeElement();
  spalte->ZeigeWert(*element, zeile, Zeilenzustand::Vorhanden);
  EXPECT_EQ(static_cast<ContentPresenter&>(*element).Content(), zeile);
  // The row is passed here as well, yet the state Fehler sets the content to null, so the element
  // does not go on holding the row shown before.
  spalte->ZeigeWert(*element, zeile, Zeilenzustand::Fehler);
  EXPECT_EQ(static_cast<ContentPresenter&>(*element).Content(), nullptr);
}

TEST_F(SpaltenartenTest, VerweiseOeffnenNurErlaubteAdressen) {
  std::vector<std::string> geoeffnet;
  // Replaces the application-wide opener by one that records and keeps the former one for the end
  // of the test. No link is really opened this way.
  auto alt =
      std::exchange(Anwendung::UriOeffner(), [&](const base::Uri& u) { geoeffnet.push_back(u.Text()); });
  auto spalte = Neu<DataGridHyperlinkColumn>();
  spalte->SetBinding(Bindung<std::string>());
  auto element = spalte->ErzeugeElement();
  auto& verweis = static_cast<DataGridVerweis&>(*element);
  EXPECT_EQ(verweis.Cursor(), Cursors::Von(CursorArt::Hand));
  std::vector<std::string> angekuendigt;
  bool behandeln = false;
  // behandeln is captured by reference, so the same handler lets the cases of the table pass and
  // stops the last address.
  verweis.AddHandler(Hyperlink::RequestNavigateEvent, [&](VelmorObject&, RequestNavigateEventArgs& e) {
    angekuendigt.push_back(e.Uri()->Text());
    e.Handled = behandeln;
  });
  // Announcing and opening are two steps. A relative address, file and javascript still raise
  // RequestNavigate but do not reach the opener. Text made of spaces alone gives no target, so not
  // even the event is raised. Spaces around a valid address do no harm.
  const struct {
    const char* Ziel;
    bool Angekuendigt, Geoeffnet;
  } faelle[] = {
      {"  https://velmor.example/a  ", true, true},
      {"mailto:team@velmor.example", true, true},
      {"../relativ/seite", true, false},
      {"file:///etc/passwd", true, false},
      {"javascript:alert(1)", true, false},
      {"   ", false, false},
  };
  for (const auto& f : faelle) {
    // Both lists are shared by all cases and have to be emptied first, or the counts would add up.
    angekuendigt.clear();
    geoeffnet.clear();
    spalte->ZeigeWert(verweis, Zeile<std::string>(f.Ziel), Zeilenzustand::Vorhanden);
    verweis.Loese();
    EXPECT_EQ(angekuendigt.size(), f.Angekuendigt ? 1u : 0u) << f.Ziel;
    EXPECT_EQ(geoeffnet.size(), f.Geoeffnet ? 1u : 0u) << f.Ziel;
  }
  // Ein Handler, der behandelt, verhindert das Öffnen.
  behandeln = true;
  geoeffnet.clear();
  spalte->ZeigeWert(verweis, Zeile<std::string>("http://velmor.example"), Zeilenzustand::Vorhanden);
  verweis.Loese();
  EXPECT_TRUE(geoeffnet.empty());
  // Puts the former opener back before geoeffnet, to which the recording lambda refers, goes out
  // of scope.
  Anwendung::UriOeffner() = std::move(alt);
}

TEST_F(SpaltenartenTest, VerweisZeigtInhaltDerZweitenBindung) {
  auto spalte = Neu<DataGridHyperlinkColumn>();
  spalte->SetBinding(Bindung<std::string>());
  std::shared_ptr<const IBindingPath<Wertzeile<std::string>, std::string>> pfad =
      BindingPath::Stufe<Wertzeile<std::string>, std::string>(
          "Laenge", [](Wertzeile<std::string>& z) { return "Seite " + std::to_string(z.Wert.size()); });
  spalte->SetContentBinding(Zellbindung<>::Aus(pfad, false));
  auto element = spalte->ErzeugeElement();
  auto& verweis = static_cast<DataGridVerweis&>(*element);
  spalte->ZeigeWert(verweis, Zeile<std::string>("https://a.example"), Zeilenzustand::Vorhanden);
  EXPECT_EQ(Text(verweis.Text()), "Seite 17");
  ASSERT_NE(verweis.Adresse(), nullptr);
  EXPECT_EQ(verweis.Adresse()->Text(), "https://a.example");
  // Kopieren nimmt das Ziel, nicht den Inhalt.
  char16_t puffer[64];
  // The return value is the number of UTF-16 units written. The view below is built from it and
  // does not rely on a terminating zero.
  const std::int32_t n =
      spalte->FormatiereKopie(Zeile<std::string>("https://b.example"), puffer, 64, base::Kultur::Invariant());
  EXPECT_EQ(base::Utf16ZuUtf8(std::u16string_view(puffer, static_cast<std::size_t>(n))), "https://b.example");
}

// Das Ziel eines Verweises wird beim Zeigen gelesen: eine Adresse, die sich danach still änderte,
// bleibt die gezeigte; ein Lesefehler beim Zeigen geht an die Senke und lässt kein Ziel. Über einen
// Verweispfad gilt dasselbe.
TEST_F(SpaltenartenTest, VerweisLiestSeinZielBeimZeigen) {
  std::vector<std::string> geoeffnet;
  auto alt =
      std::exchange(Anwendung::UriOeffner(), [&](const base::Uri& u) { geoeffnet.push_back(u.Text()); });
  // Switches both readers below between returning the value and throwing; they capture it by
  // reference.
  bool wirf = false;
  std::shared_ptr<const IBindingPath<Wertzeile<std::string>, std::string>> kopierend =
      BindingPath::Stufe<Wertzeile<std::string>, std::string>("Wert", [&](Wertzeile<std::string>& z) {
        if (wirf)
          throw std::runtime_error("Ziel unlesbar");
        return z.Wert;
      });
  // Unlike the path above, this reader returns a reference to the field itself. A link that kept
  // that reference instead of the text would follow later changes of the row.
  std::shared_ptr<const IBindingPath<Wertzeile<std::string>, std::string>> zeigend =
      Verweisstufe<Wertzeile<std::string>, std::string>::Aus(
          "Wert", [&](Wertzeile<std::string>& z) -> const std::string& {
            if (wirf)
              throw std::runtime_error("Ziel unlesbar");
            return z.Wert;
          });
  for (const auto& pfad : {kopierend, zeigend}) {
    SCOPED_TRACE(pfad == zeigend ? "Verweispfad" : "kopierender Pfad");
    auto spalte = Neu<DataGridHyperlinkColumn>();
    spalte->SetBinding(Zellbindung<>::Aus(pfad, false));
    auto element = spalte->ErzeugeElement();
    auto& verweis = static_cast<DataGridVerweis&>(*element);
    auto zeile = Zeile<std::string>("  https://alt.example/ein/recht/langer/pfad  ");
    wirf = false;
    geoeffnet.clear();
    spalte->ZeigeWert(verweis, zeile, Zeilenzustand::Vorhanden);
    // A direct assignment to a plain field, so nothing tells the link about it. It still opens the
    // address that was read when it was shown.
    zeile->Wert = "https://neu.example";
    verweis.Loese();
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"https://alt.example/ein/recht/langer/pfad"});
    // Ziel keeps the text as read, including the outer spaces; the address given to the opener
    // above has lost them.
    EXPECT_EQ(std::any_cast<std::string>(verweis.Ziel()), "  https://alt.example/ein/recht/langer/pfad  ");

    // Neu gezeigt gilt die neue Adresse.
    spalte->ZeigeWert(verweis, zeile, Zeilenzustand::Vorhanden);
    geoeffnet.clear();
    verweis.Loese();
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"https://neu.example"});

    {
      // The sink lives in a block of its own, so it covers just the failing read.
      Fehlersenke senke;
      wirf = true;
      spalte->ZeigeWert(verweis, zeile, Zeilenzustand::Vorhanden);
      EXPECT_FALSE(senke.Meldungen.empty());
      EXPECT_EQ(senke.Meldungen.front(), "Ziel unlesbar");
    }
    // A failed read must not leave the earlier address in place: Ziel is empty, Adresse is null,
    // and Loese opens nothing.
    EXPECT_FALSE(verweis.Ziel().has_value());
    EXPECT_EQ(verweis.Adresse(), nullptr);
    geoeffnet.clear();
    verweis.Loese();
    EXPECT_TRUE(geoeffnet.empty());

    // Eine Zeile ohne Element lässt kein altes Ziel zurück.
    wirf = false;
    spalte->ZeigeWert(verweis, zeile, Zeilenzustand::Vorhanden);
    // Makes sure a target is really there again; otherwise the null after the state Fehler would
    // prove nothing.
    ASSERT_NE(verweis.Adresse(), nullptr);
    spalte->ZeigeWert(verweis, zeile, Zeilenzustand::Fehler);
    EXPECT_EQ(verweis.Adresse(), nullptr);
  }
  Anwendung::UriOeffner() = std::move(alt);
}

// Ein Verweispfad zeigt dieselben Texte wie ein kopierender Pfad (Anzeige, Kopie in UTF-16 und
// UTF-8, auch gekürzt); ein werfender Leser wird gemeldet und gibt keinen Text.
TEST_F(SpaltenartenTest, VerweispfadZeigtOhneKopie) {
  // Counts the calls of the referencing reader. The comparison binding has a getter of its own and
  // does not add to it.
  std::int32_t gelesen = 0;
  bool wirf = false;
  auto verweispfad = Verweisstufe<Wertzeile<std::string>, std::string>::Aus(
      "Wert", [&](Wertzeile<std::string>& z) -> const std::string& {
        ++gelesen;
        if (wirf)
          throw std::runtime_error("Feld unlesbar");
        return z.Wert;
      });
  std::shared_ptr<const IBindingPath<Wertzeile<std::string>, std::string>> pfad = std::move(verweispfad);
  auto verweis = Zellbindung<>::Aus(pfad, false);
  auto kopierend = Bindung<std::string>();
  // The samples cover empty, short and long text as well as characters outside ASCII: "Grüße—ß"
  // takes 7 units in UTF-16 but 12 bytes in UTF-8, so a mix-up of the two lengths would show.
  for (const char* wert : {"", "kurz", "ein Paketname, der länger als die kurze Form ist", "Grüße—ß"}) {
    auto zeile = Zeile<std::string>(wert);
    char16_t a[128], b[128];
    const std::int32_t na = verweis->Formatiere(zeile, a, 128, {}, base::Kultur::Invariant());
    const std::int32_t nb = kopierend->Formatiere(zeile, b, 128, {}, base::Kultur::Invariant());
    EXPECT_EQ(std::u16string_view(a, static_cast<std::size_t>(na)),
              std::u16string_view(b, static_cast<std::size_t>(nb)))
        << wert;
    // Both strings start with the same content, so the two bindings also have to agree on what
    // becomes of text already in the target.
    std::string ua = "x", ub = "x";
    EXPECT_EQ(verweis->FormatiereUtf8(zeile, ua, 128, {}, base::Kultur::Invariant()),
              kopierend->FormatiereUtf8(zeile, ub, 128, {}, base::Kultur::Invariant()));
    EXPECT_EQ(ua, ub);
    // Gekürzt auf die Länge wie beim Kopieren.
    EXPECT_EQ(verweis->Formatiere(zeile, a, 3, {}, base::Kultur::Invariant()),
              kopierend->Formatiere(zeile, b, 3, {}, base::Kultur::Invariant()));
  }
  // Lesen als Wert geht weiter über TryGet und kopiert.
  std::any wert;
  ASSERT_TRUE(verweis->Lies(Zeile<std::string>("wert"), wert));
  EXPECT_EQ(std::any_cast<std::string>(wert), "wert");
  // Four samples with three formatting calls each give 12 reads, and Lies adds one, so every call
  // reads the field exactly once. The check has to stay ahead of the throwing calls, because the
  // reader counts before it throws.
  EXPECT_EQ(gelesen, 13);
  // Ein fremdes Element gibt keinen Text, ein werfender Leser einen gemeldeten Fehler.
  char16_t puffer[16];
  EXPECT_EQ(verweis->Formatiere(Zeile<std::int32_t>(5), puffer, 16, {}, base::Kultur::Invariant()), 0);
  Fehlersenke senke;
  wirf = true;
  EXPECT_EQ(verweis->Formatiere(Zeile<std::string>("x"), puffer, 16, {}, base::Kultur::Invariant()), 0);
  std::string utf8;
  EXPECT_EQ(verweis->FormatiereUtf8(Zeile<std::string>("x"), utf8, 16, {}, base::Kultur::Invariant()), 0);
  EXPECT_EQ(utf8, "");
  // One message per failing call, one from Formatiere and one from FormatiereUtf8. Both return 0,
  // so the caller sees an empty text and no exception.
  EXPECT_EQ(senke.Meldungen, (std::vector<std::string>{"Feld unlesbar", "Feld unlesbar"}));
  // A missing name or an empty reader is refused when the path is created, not at the first read.
  // The additional parentheses keep the comma between the template arguments from splitting the
  // macro argument.
  EXPECT_THROW((Verweisstufe<Wertzeile<std::string>, std::string>::Aus(nullptr, {})),
               base::ArgumentNullFehler);
  EXPECT_THROW((Verweisstufe<Wertzeile<std::string>, std::string>::Aus("Wert", {})),
               base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui
