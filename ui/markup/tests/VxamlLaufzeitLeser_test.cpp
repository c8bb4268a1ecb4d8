/*
 * Feeds small VXAML strings to VxamlLaufzeitLeser and checks the live element tree, the messages
 * and the data traffic that come out. The fixture's Lies builds the tree against the shared object
 * daten and records handler calls, late messages and inputs in vectors that the tests compare.
 * Problems found while building are read from Meldungen() of the result, later ones from spaeter,
 * because the subscriptions start only once the build is done. Most tests therefore fill daten,
 * build, look up elements by name, then change data or elements and compare again. The last test
 * needs no markup and checks the rules of VxamlObjekt and VxamlListe directly.
 */
#include "ui/markup/VxamlLaufzeitLeser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/AdornerLayer.h"
#include "ui/core/Border.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

using namespace velmor::ui;

namespace {

// One recorded handler call. Lies fills it by position, and all three fields are strings, so a
// changed field order would still compile and mix up the values.
struct Aufruf {
  std::string Handler, Ereignis, Element;
};

// GoogleTest builds a new fixture object for each test, so daten and the recording vectors start
// empty every time.
class VxamlLaufzeit : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, hence several times in one process; TrageEin has to bear
  // repeated calls.
  void SetUp() override { Textanzeige::TrageEin(); }

  // Builds markup against daten and wires up the recorders. The callbacks capture this, so a
  // result must not go on reporting after the fixture is gone.
  std::shared_ptr<VxamlErgebnis> Lies(const std::string& markup) {
    auto e = VxamlLaufzeitLeser::Lies(
        markup, daten, [this](const std::string& h, const std::string& ev, const std::string& el) {
          aufrufe.push_back({h, ev, el});
        });
    // Subscribed after the build, so spaeter holds nothing that Meldungen() reported during it.
    // The handles stay in abos for the length of the test.
    abos.push_back(e->Gemeldet().Abonniere([this](const VxamlMeldung& m) { spaeter.push_back(m); }));
    abos.push_back(e->Eingegeben().Abonniere([this](const std::string& pfad, const std::any& wert) {
      // Inputs are kept as text so that values of different types fit into one vector: a bool true
      // under optionen.an becomes "optionen.an=True".
      std::string text;
      VxamlDatenGrenzen::AlsText(wert, text);
      eingaben.push_back(pfad + "=" + text);
    }));
    return e;
  }

  // Gives null for a null root, for a root that is no FrameworkElement and for an element of
  // another type than T, so callers check the pointer before using it.
  template <class T>
  static Ref<T> Finde(const Ref<UIElement>& wurzel, const std::string& name) {
    auto* fe = dynamic_cast<FrameworkElement*>(wurzel.get());
    return fe ? std::dynamic_pointer_cast<T>(fe->FindName(name)) : nullptr;
  }

  // The root of all binding paths. Tests write to it both before and after Lies; a path that is
  // absent during the build already yields a message.
  VxamlObjektRef daten = VxamlObjekt::Neu();
  std::vector<Aufruf> aufrufe;
  std::vector<VxamlMeldung> spaeter;
  std::vector<std::string> eingaben;
  // Declared last and so destroyed first: the subscriptions end before the vectors their callbacks
  // write to.
  std::vector<velmor::base::Abonnement> abos;
};

// Covers the different ways a parent takes its content: several children, a single child, list
// items and a Content property.
TEST_F(VxamlLaufzeit, VerschachtelteBehaelterUndInhaltsmodelle) {
  auto e = Lies(R"(<StackPanel xmlns="urn:velmor" xmlns:x="urn:x" Orientation="Vertical" Margin="4,2">
  <DockPanel x:Name="leiste"><TextBlock DockPanel.Dock="Top" Text="Kopf"/><Button>Los</Button></DockPanel>
  <Border BorderThickness="1" Padding="2"><AdornerDecorator><TextBox Text="innen"/></AdornerDecorator></Border>
  <ListBox><ListBoxItem Content="eins"/><ListBoxItem Content="zwei"/></ListBox>
  <CheckBox Content="an" IsChecked="True"/>
</StackPanel>)");
  // The streamed text is evaluated only when the assertion fails, and then there is a first
  // message to index.
  ASSERT_TRUE(e->Meldungen().empty()) << e->Meldungen()[0].Id << " " << e->Meldungen()[0].Text;
  auto stapel = std::dynamic_pointer_cast<StackPanel>(e->Wurzel());
  ASSERT_TRUE(stapel);
  EXPECT_EQ(stapel->Orientation(), Orientation::Vertical);
  // Two numbers stand for the horizontal and the vertical sides: "4,2" becomes 4, 2, 4, 2. The
  // extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(stapel->Margin(), (Thickness{4, 2, 4, 2}));
  ASSERT_EQ(stapel->Children().Count(), 4);
  auto leiste = Finde<DockPanel>(e->Wurzel(), "leiste");
  ASSERT_TRUE(leiste);
  ASSERT_EQ(leiste->Children().Count(), 2);
  // The attached property is written on the TextBlock but belongs to DockPanel, so it is read back
  // through DockPanel's static getter.
  EXPECT_EQ(DockPanel::GetDock(leiste->Children()[0].get()), Dock::Top);
  auto rahmen = std::dynamic_pointer_cast<Border>(stapel->Children()[1]);
  ASSERT_TRUE(rahmen);
  // Border and AdornerDecorator each hold one child, so the text field is reached in two steps.
  auto dekor = std::dynamic_pointer_cast<AdornerDecorator>(rahmen->Child());
  ASSERT_TRUE(dekor);
  auto feld = std::dynamic_pointer_cast<TextBox>(dekor->Child());
  ASSERT_TRUE(feld);
  EXPECT_EQ(feld->Text(), "innen");
  auto liste = std::dynamic_pointer_cast<ListBox>(stapel->Children()[2]);
  ASSERT_TRUE(liste);
  EXPECT_EQ(liste->Items().Count(), 2);
  auto kasten = std::dynamic_pointer_cast<CheckBox>(stapel->Children()[3]);
  ASSERT_TRUE(kasten);
  // IsChecked is an optional, so the expected value is wrapped as well; an empty optional would be
  // a third state and not equal to false.
  EXPECT_EQ(kasten->IsChecked(), std::optional<bool>(true));
}

// Follows one single-step path and one path through a nested object, both without building the
// tree again.
TEST_F(VxamlLaufzeit, BindungFolgtDenDaten) {
  daten->Setze("titel", std::string("Erster"));
  auto kopf = VxamlObjekt::Neu();
  kopf->Setze("zahl", std::int64_t{3});
  daten->Setze("kopf", kopf);
  auto e = Lies(R"(<StackPanel><TextBlock Name="t" Text="{Binding titel}"/>
<TextBlock Name="z" Text="{Binding Path=kopf.zahl, Mode=OneWay}"/></StackPanel>)");
  ASSERT_TRUE(e->Meldungen().empty()) << e->Meldungen()[0].Text;
  auto t = Finde<TextBlock>(e->Wurzel(), "t");
  auto z = Finde<TextBlock>(e->Wurzel(), "z");
  EXPECT_EQ(t->Text(), "Erster");
  // The text property receives an int64 and shows it as "3"; further down the same binding copes
  // with a double and shows "2.5".
  EXPECT_EQ(z->Text(), "3");
  daten->Setze("titel", std::string("Zweiter"));
  EXPECT_EQ(t->Text(), "Zweiter");
  // Ein neues Objekt auf dem Weg: die Bindung hängt sich um.
  auto neu = VxamlObjekt::Neu();
  // The value is put into the new object before that object is hung into daten. Otherwise the
  // binding would find no zahl on moving over, and spaeter would not stay empty.
  neu->Setze("zahl", 2.5);
  daten->Setze("kopf", neu);
  EXPECT_EQ(z->Text(), "2.5");
  kopf->Setze("zahl", std::int64_t{99});  // das alte Objekt zählt nicht mehr
  EXPECT_EQ(z->Text(), "2.5");
  neu->Setze("zahl", std::int64_t{7});
  EXPECT_EQ(z->Text(), "7");
  // Im nächsten Objekt steht der Schlüssel an anderer Stelle; auch ein Schlüssel davor, der erst
  // danach dazukommt, verschiebt nichts.
  auto drittes = VxamlObjekt::Neu();
  // Here zahl sits at place 1, whereas it was at place 0 in the two earlier objects. A binding
  // that kept the old place would show "nicht dies".
  drittes->Setze("vorn", std::string("nicht dies"));
  drittes->Setze("zahl", std::int64_t{11});
  daten->Setze("kopf", drittes);
  EXPECT_EQ(z->Text(), "11");
  // New keys go to the end, so the order is now vorn 0, zahl 1, mehr 2, and SetzeAn(1, ...) below
  // still hits zahl. It also shows that writing by place notifies the binding just as Setze does.
  drittes->Setze("mehr", std::string("x"));
  drittes->SetzeAn(1, std::int64_t{12});
  EXPECT_EQ(z->Text(), "12");
  EXPECT_TRUE(spaeter.empty());
}

// Without a Mode the bindings on the TextBox text and on IsChecked write back; Mode=OneWay only
// reads.
TEST_F(VxamlLaufzeit, ZweiWegeSchreibtInDieDatenUndMeldetEingegeben) {
  daten->Setze("name", std::string("alt"));
  auto e = Lies(R"(<StackPanel><TextBox Name="f" Text="{Binding name}"/>
<CheckBox Name="c" IsChecked="{Binding optionen.an}"/><TextBox Name="n" Text="{Binding name, Mode=OneWay}"/></StackPanel>)");
  auto f = Finde<TextBox>(e->Wurzel(), "f");
  auto c = Finde<CheckBox>(e->Wurzel(), "c");
  auto n = Finde<TextBox>(e->Wurzel(), "n");
  ASSERT_TRUE(f && c && n);
  // Exactly one message: both bindings to name find their value, only optionen.an does not.
  ASSERT_EQ(e->Meldungen().size(), 1u);  // optionen.an fehlt beim Bau
  EXPECT_EQ(e->Meldungen()[0].Id, "VXL0200");
  EXPECT_EQ(f->Text(), "alt");
  // Setting the property on the element plays the part of the user. The value goes to daten and
  // from there to the one-way field n.
  f->SetText("neu");
  EXPECT_EQ(std::any_cast<std::string>((*daten)["name"]), "neu");
  EXPECT_EQ(n->Text(), "neu");  // die Einwegbindung folgt der Eingabe
  c->SetIsChecked(true);
  // Writing through a path whose object is absent creates that object. AlsObjekt gives a pointer
  // to the reference held in the any, hence the double dereference below.
  const auto* optionen = VxamlDatenGrenzen::AlsObjekt((*daten)["optionen"]);
  ASSERT_TRUE(optionen);
  EXPECT_EQ(std::any_cast<bool>((**optionen)["an"]), true);
  // The one-way field changes on screen only: daten keeps "neu", and the list compared below has
  // no entry for it.
  n->SetText("nur hier");
  EXPECT_EQ(std::any_cast<std::string>((*daten)["name"]), "neu");
  EXPECT_EQ(eingaben, (std::vector<std::string>{"name=neu", "optionen.an=True"}));
  // Daten, die von aussen kommen, melden keine Eingabe.
  daten->Setze("name", std::string("von aussen"));
  EXPECT_EQ(f->Text(), "von aussen");
  // Still the two entries from before, although the TextBox text has just changed: the update from
  // the data is not taken for an input.
  EXPECT_EQ(eingaben.size(), 2u);
}

// Each handler name from the markup must reach the callback together with the event name and the
// element's name.
TEST_F(VxamlLaufzeit, EreignisseRufenDenRueckrufMitDemNamenDesElements) {
  auto e = Lies(R"(<StackPanel><Button x:Name="speichern" Click="beiSpeichern" Content="Speichern"/>
<Button Click="ohneName"/><CheckBox Name="k" Checked="an" Unchecked="aus"/></StackPanel>)");
  ASSERT_TRUE(e->Meldungen().empty()) << e->Meldungen()[0].Text;
  auto stapel = std::dynamic_pointer_cast<StackPanel>(e->Wurzel());
  // The click is raised as a routed event on the first two children, so neither mouse nor window
  // is needed.
  for (int i = 0; i < 2; ++i) {
    RoutedEventArgs args(ButtonBase::ClickEvent);
    stapel->Children()[i]->RaiseEvent(&args);
  }
  auto k = Finde<CheckBox>(e->Wurzel(), "k");
  k->SetIsChecked(true);
  k->SetIsChecked(false);
  // Two clicks, one Checked and one Unchecked, in the order they were raised.
  ASSERT_EQ(aufrufe.size(), 4u);
  EXPECT_EQ(aufrufe[0].Handler, "beiSpeichern");
  EXPECT_EQ(aufrufe[0].Ereignis, "Click");
  EXPECT_EQ(aufrufe[0].Element, "speichern");
  // An element without a name still calls its handler, with an empty string in place of the name.
  EXPECT_EQ(aufrufe[1].Element, "");
  EXPECT_EQ(aufrufe[2].Handler, "an");
  EXPECT_EQ(aufrufe[3].Handler, "aus");
}

// Each case compares only the first message of its markup, so a follow-up message would not fail
// the test.
TEST_F(VxamlLaufzeit, ProblemeWerdenMeldungenMitZeileUndSpalte) {
  // MitWurzel tells whether a tree is still delivered in spite of the problem.
  struct Fall {
    std::string Markup;
    std::string Id;
    std::int32_t Zeile;
    std::string Text;  // ein Teil des Texts
    bool MitWurzel;
  };
  // 1025 nested elements are one more than the 1024 levels named in the expected message, the
  // smallest depth that must be refused.
  const std::string tief = [] {
    std::string s;
    for (int i = 0; i < 1025; ++i)
      s += "<Border>";
    for (int i = 0; i < 1025; ++i)
      s += "</Border>";
    return s;
  }();
  const std::vector<Fall> faelle = {
      {"<StackPanel>\n  <Knopf/>\n</StackPanel>", "VXL0101", 2, "Das Element „Knopf“ ist unbekannt.", true},
      {"<StackPanel>\n\n  <TextBlock Width=\"breit\"/></StackPanel>", "VXL0103", 3, "„breit“ passt nicht",
       true},
      {"<StackPanel Farbe=\"1\"/>", "VXL0102", 1, "hat keine Eigenschaft „Farbe“", true},
      {"<Style/>", "VXL0100", 1, "„Style“ ist in VXAML zur Laufzeit nicht unterstützt.", false},
      {"<StackPanel>\n<ControlTemplate/></StackPanel>", "VXL0100", 2, "„ControlTemplate“ ist in VXAML", true},
      {"<StackPanel><DataTemplate/></StackPanel>", "VXL0100", 1, "„DataTemplate“ ist in VXAML", true},
      {"<ResourceDictionary/>", "VXL0100", 1, "„ResourceDictionary“ ist in VXAML", false},
      {"<StackPanel><StackPanel.Resources/></StackPanel>", "VXL0100", 1,
       "„StackPanel.Resources“ (Ressourcen, Styles, Vorlagen, Trigger) ist in VXAML zur Laufzeit nicht "
       "unterstützt.",
       true},
      {"<Border><Border.Style/></Border>", "VXL0100", 1, "(Ressourcen, Styles, Vorlagen, Trigger)", true},
      {"<Border><Border.Triggers/></Border>", "VXL0100", 1, "(Ressourcen, Styles, Vorlagen, Trigger)", true},
      {"<StackPanel>\n<TextBlock></StackPanel>", "VXL0001", 2, "passt nicht zum öffnenden", false},
      {"<!-- nur ein Kommentar -->", "VXL0001", 1, "kein Element", false},
      {"<StackPanel/><StackPanel/>", "VXL0001", 1, "Nach dem Wurzelelement", false},
      {tief, "VXL0002", 1, "tiefer als 1024 Ebenen", false},
      {"<!DOCTYPE lol [<!ENTITY a \"aaaa\">]><TextBlock Text=\"&a;\"/>", "VXL0005", 1, "DTD", false},
      {"<TextBlock>\n<Button/></TextBlock>", "VXL0104", 2, "nimmt keine Kinder auf", true},
      {"<Border><Button/><Button/></Border>", "VXL0104", 1, "nur ein Kind", true},
      {"<TextBlock Text=\"{Binding a..b}\"/>", "VXL0105", 1, "kein Datenpfad", true},
      {"<TextBlock Text=\"{StaticResource x}\"/>", "VXL0105", 1, "nur „Binding“", true},
      {"<Button Click=\"{Binding x}\"/>", "VXL0103", 1, "kein Handlername", true},
      {"<TextBlock Text=\"{Binding fehlt}\"/>", "VXL0200", 1, "Der Pfad „fehlt“ fehlt in den Daten.", true},
      {"<Button HasContent=\"True\"/>", "VXL0106", 1, "nur lesbar", true},
  };
  for (const auto& f : faelle) {
    // Cut to 80 characters because the deep case is 17425 characters long (1025 times 8 plus 1025
    // times 9) and would flood the failure output.
    SCOPED_TRACE(f.Markup.substr(0, 80));
    auto e = Lies(f.Markup);
    // Must be an ASSERT: front() on an empty container is undefined.
    ASSERT_FALSE(e->Meldungen().empty());
    const auto& m = e->Meldungen().front();
    EXPECT_EQ(m.Id, f.Id);
    EXPECT_EQ(m.Zeile, f.Zeile);
    EXPECT_GT(m.Spalte, 0);
    EXPECT_NE(m.Text.find(f.Text), std::string::npos) << m.Text;
    EXPECT_EQ(e->Wurzel() != nullptr, f.MitWurzel);
  }
  // Leeres Markup ist keine Oberfläche, aber auch kein Fehler.
  for (const char* leer : {"", " \n\t "}) {
    auto e = Lies(leer);
    EXPECT_FALSE(e->Wurzel());
    EXPECT_TRUE(e->Meldungen().empty());
  }
}

// A leading {} marks the rest as plain text, so the braces after it are not read as a markup
// extension. Text content loses the white space at both ends but keeps the space between the
// words.
TEST_F(VxamlLaufzeit, WoertlicheWerteUndTextinhalt) {
  auto e = Lies(R"(<StackPanel><TextBlock Name="a" Text="{}{nicht gebunden}"/><TextBlock Name="b">  Hallo Welt
</TextBlock></StackPanel>)");
  ASSERT_TRUE(e->Meldungen().empty());
  EXPECT_EQ(Finde<TextBlock>(e->Wurzel(), "a")->Text(), "{nicht gebunden}");
  EXPECT_EQ(Finde<TextBlock>(e->Wurzel(), "b")->Text(), "Hallo Welt");
}

TEST_F(VxamlLaufzeit, SpaetereProblemeKommenUeberGemeldet) {
  auto kopf = VxamlObjekt::Neu();
  kopf->Setze("titel", std::string("x"));
  daten->Setze("kopf", kopf);
  daten->Setze("breite", 10.0);
  auto e = Lies(
      R"(<StackPanel><TextBlock Text="{Binding kopf.titel}"/><TextBlock Width="{Binding breite}"/></StackPanel>)");
  ASSERT_TRUE(e->Meldungen().empty());
  // kopf is now a text, so the step to titel leads nowhere and the whole path counts as absent.
  // The next line keeps its path intact but supplies a value that does not fit Width, which gives
  // the other id.
  daten->Setze("kopf", std::string("kein Objekt"));
  daten->Setze("breite", std::string("breit"));
  ASSERT_EQ(spaeter.size(), 2u);
  EXPECT_EQ(spaeter[0].Id, "VXL0200");
  EXPECT_EQ(spaeter[0].Text, "Der Pfad „kopf.titel“ fehlt in den Daten.");
  // A late message still carries the position in the markup, although the build is long over.
  EXPECT_EQ(spaeter[0].Zeile, 1);
  EXPECT_EQ(spaeter[1].Id, "VXL0201");
}

// Checks all the directions that have to fall silent: data to element, element to data, and events
// to the callback.
TEST_F(VxamlLaufzeit, NachDisposeFolgtNichtsMehr) {
  daten->Setze("titel", std::string("a"));
  auto e = Lies(
      R"(<StackPanel><TextBlock Name="t" Text="{Binding titel}"/><TextBox Name="f" Text="{Binding titel}"/>
<Button Name="b" Click="klick"/></StackPanel>)");
  // The elements are fetched before Dispose and held by their own references, so they can still be
  // operated afterwards.
  auto t = Finde<TextBlock>(e->Wurzel(), "t");
  auto f = Finde<TextBox>(e->Wurzel(), "f");
  auto b = Finde<Button>(e->Wurzel(), "b");
  e->Dispose();
  // A second Dispose must have no effect and must not fail.
  e->Dispose();
  // A third value besides "a" and "getippt", so the checks below can tell apart an update that got
  // through in either direction.
  daten->Setze("titel", std::string("b"));
  EXPECT_EQ(t->Text(), "a");
  f->SetText("getippt");
  EXPECT_EQ(std::any_cast<std::string>((*daten)["titel"]), "b");
  RoutedEventArgs args(ButtonBase::ClickEvent);
  b->RaiseEvent(&args);
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_TRUE(eingaben.empty());
  EXPECT_TRUE(spaeter.empty());
}

// Die Texte der Elemente einer Liste.
std::vector<std::string> Texte(const ItemsControl& liste) {
  std::vector<std::string> texte;
  for (std::int32_t i = 0; i < liste.Items().Count(); ++i) {
    // An item without text gives "?", which keeps it distinct from an item whose text is empty and
    // gives "".
    const std::string* t = Zeichenkette::TextVon(liste.Items()[i].get());
    texte.push_back(t ? *t : "?");
  }
  return texte;
}

// Two controls share one source list, so each change must reach both, and each problem with the
// source is reported twice.
TEST_F(VxamlLaufzeit, ItemsSourceFolgtDerDatenliste) {
  auto eintraege = VxamlListe::Neu();
  eintraege->FuegeAn(std::string("eins"));
  eintraege->FuegeAn(std::int64_t{2});
  eintraege->FuegeAn(true);
  daten->Setze("eintraege", eintraege);
  // Index 1 selects the entry "2". The steps below shift that entry, which makes it visible
  // whether the selection follows the item or the number.
  daten->Setze("wahl", std::int32_t{1});
  auto e = Lies(
      R"(<StackPanel><ListBox Name="l" ItemsSource="{Binding eintraege}" SelectedIndex="{Binding wahl}"/>)"
      R"(<ComboBox Name="c" ItemsSource="{Binding eintraege}"/></StackPanel>)");
  ASSERT_TRUE(e->Meldungen().empty()) << e->Meldungen()[0].Text;
  auto l = Finde<ListBox>(e->Wurzel(), "l");
  auto c = Finde<ComboBox>(e->Wurzel(), "c");
  ASSERT_TRUE(l && c);
  EXPECT_EQ(Texte(*l), (std::vector<std::string>{"eins", "2", "True"}));
  EXPECT_EQ(l->SelectedIndex(), 1);
  std::vector<NotifyCollectionChangedAction> arten;
  auto abo = l->Items().CollectionChanged().Abonniere(
      [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& a) {
        arten.push_back(a.Action);
      });

  // Jede Änderung der Liste kommt einzeln an, nicht als „alles neu“; die Wahl bleibt bei ihrem Element.
  using A = NotifyCollectionChangedAction;
  // The steps build on one another: Danach is the content after this step and all earlier ones, so
  // their order must not change.
  struct Schritt {
    std::function<void()> Tue;
    A Art;
    std::vector<std::string> Danach;
  };
  const std::vector<Schritt> schritte = {
      {[&] { eintraege->FuegeAn(2.5); }, A::Add, {"eins", "2", "True", "2.5"}},
      {[&] { eintraege->FuegeEin(0, std::string("null")); }, A::Add, {"null", "eins", "2", "True", "2.5"}},
      {[&] { eintraege->Setze(3, std::string("wahr")); }, A::Replace, {"null", "eins", "2", "wahr", "2.5"}},
      {[&] { eintraege->Entferne(1); }, A::Remove, {"null", "2", "wahr", "2.5"}},
      {[&] { eintraege->Setze(0, std::any()); }, A::Replace, {"", "2", "wahr", "2.5"}},
  };
  for (const auto& s : schritte) {
    arten.clear();
    s.Tue();
    // Compares the whole vector, so a second event, or a reset in place of the single change,
    // fails here.
    EXPECT_EQ(arten, std::vector<A>{s.Art});
    EXPECT_EQ(Texte(*l), s.Danach);
    EXPECT_EQ(Texte(*c), s.Danach);
  }
  // The chosen entry began at 1, moved to 2 when "null" was inserted in front and returned to 1
  // when "eins" was removed.
  EXPECT_EQ(Texte(*l)[static_cast<std::size_t>(l->SelectedIndex())], "2");
  eintraege->Leere();
  EXPECT_TRUE(Texte(*l).empty());

  // Eine neue Liste unter dem Schlüssel ersetzt die Quelle; die alte wirkt danach nicht mehr.
  auto neu = VxamlListe::Neu();
  neu->FuegeAn(std::string("x"));
  daten->Setze("eintraege", neu);
  EXPECT_EQ(Texte(*l), std::vector<std::string>{"x"});
  eintraege->FuegeAn(std::string("alt"));
  EXPECT_EQ(Texte(*l), std::vector<std::string>{"x"});
  // Nichts leert die Liste, ein Text ist keine Liste, ein Behälter in ihr hat keinen Text.
  daten->Setze("eintraege", std::any());
  EXPECT_TRUE(Texte(*l).empty());
  // An empty value is a legal source, so clearing the list this way raises no message, unlike the
  // text set next.
  ASSERT_TRUE(spaeter.empty());
  daten->Setze("eintraege", std::string("kein"));
  // One message each from the ListBox and the ComboBox.
  ASSERT_EQ(spaeter.size(), 2u);
  EXPECT_EQ(spaeter[0].Id, "VXL0201");
  EXPECT_NE(spaeter[0].Text.find("ist keine Liste"), std::string::npos) << spaeter[0].Text;
  spaeter.clear();
  daten->Setze("eintraege", neu);
  // An object may be stored in a list, but it cannot be shown as a line. It is reported and still
  // takes its place with an empty text, so items and data keep the same indexes.
  neu->FuegeAn(VxamlObjekt::Neu());
  ASSERT_EQ(spaeter.size(), 2u);
  EXPECT_NE(spaeter[0].Text.find("hat keinen Text"), std::string::npos) << spaeter[0].Text;
  EXPECT_EQ(Texte(*l), (std::vector<std::string>{"x", ""}));

  // Nach Dispose folgt nichts mehr.
  e->Dispose();
  neu->FuegeAn(std::string("spaet"));
  EXPECT_EQ(Texte(*l), (std::vector<std::string>{"x", ""}));
}

// Uses no fixture, since neither markup nor elements are involved.
TEST(VxamlDaten, ObjektBehaeltDieFolgeUndPrueft) {
  auto o = VxamlObjekt::Neu();
  std::vector<std::string> gemeldet;
  auto abo = o->Geaendert().Abonniere([&](const std::string& s) { gemeldet.push_back(s); });
  o->Setze("b", std::string("1"));
  o->Setze("a", true);
  // Overwriting with an empty value keeps the key and its place, and it is reported like any other
  // change. That differs from a key that was never set.
  o->Setze("b", std::any());
  EXPECT_EQ(o->Schluessel(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(gemeldet, (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_FALSE((*o)["fehlt"].has_value());
  // A float is refused although a double is accepted, and so is a null object reference.
  // Afterwards the key must not exist, not even with an empty value.
  EXPECT_THROW(o->Setze("c", 1.5f), velmor::base::ArgumentFehler);
  EXPECT_THROW(o->Setze("c", VxamlObjektRef()), velmor::base::ArgumentFehler);
  EXPECT_FALSE(o->Enthaelt("c"));
  gemeldet.clear();
  o->SetzeAn(1, false);
  // A write by place reports the key's name, so listeners need not know which way was used.
  EXPECT_EQ(gemeldet, std::vector<std::string>{"a"});
  EXPECT_EQ(o->Stelle("a"), 1u);
  EXPECT_EQ(o->Stelle("fehlt"), VxamlObjekt::kKeineStelle);
  // With two keys, 2 is just past the end: SetzeAn never appends. A valid place with a forbidden
  // type gives the other error below.
  EXPECT_THROW(o->SetzeAn(2, true), velmor::base::ArgumentBereichFehler);
  EXPECT_THROW(o->SetzeAn(0, 1.5f), velmor::base::ArgumentFehler);
  auto l = VxamlListe::Neu();
  l->FuegeAn(std::int64_t{1});
  EXPECT_THROW(l->FuegeAn(std::vector<int>{}), velmor::base::ArgumentFehler);
  EXPECT_EQ(l->Groesse(), 1u);
  EXPECT_TRUE(VxamlDatenGrenzen::IstErlaubt(std::any(l)));
  EXPECT_FALSE(VxamlDatenGrenzen::IstErlaubt(std::any('x')));
}

}  // namespace
