// Bearbeiten von Zellen im kopflosen Fenster: Auslöser (F2, Tippen, Doppelklick), abbrechende und
// verbietende Handler, unlesbare Werte mit Fehler am Editor, Enter, Tab und Escape, Quelländerungen
// um die bearbeitete Zeile, Rollen, Fokusverlust, sofortiges Schreiben und lange Werte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Validation.h"

namespace velmor::ui {
namespace {

using test::Gitterfenster;
using test::P;

class BearbeitenTest : public Gitterfenster {
 protected:
  struct Ende {
    std::int32_t Zeile;
    bool Uebernommen;
  };
  std::vector<Ende> enden;
  std::int32_t beginne = 0;

  void Baue(const std::vector<std::int32_t>& groessen, double breite = 400, double hoehe = 300) {
    Gitterfenster::Baue(groessen, breite, hoehe);
    gitter->AddHandler(DataGrid::CellEditEndedEvent,
                       [this](VelmorObject&, DataGridCellEditEndingEventArgs& e) {
                         enden.push_back({e.Zeile, e.Uebernehmen});
                       });
    gitter->AddHandler(DataGrid::BeginningEditEvent,
                       [this](VelmorObject&, DataGridBeginningEditEventArgs&) { ++beginne; });
    gitter->Focus();
  }
  TextBox& Feld() { return *gitter->TextEditor(); }
  bool Bearbeitet() { return gitter->Editor() != nullptr; }
  // Macht eine Zelle aktuell und beginnt mit F2.
  bool F2Auf(std::int32_t zeile, std::int32_t spalte) {
    KlickeZelle(zeile, spalte);
    Taste(Key::F2);
    Layout();
    return Bearbeitet();
  }
};

TEST_F(BearbeitenTest, F2TippenUndKaestchen) {
  Baue({1, 2, 3});
  // F2 auf einem Kästchen bearbeitet nicht; die Leertaste schaltet es.
  EXPECT_FALSE(F2Auf(0, 2));
  EXPECT_EQ(beginne, 0);
  Taste(Key::Space);
  EXPECT_TRUE(PaketBei(0).An);
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_TRUE(enden[0].Uebernommen);
  // Leerzeichen und Steuerzeichen beginnen nichts, ein x schon: mit dem Caret dahinter.
  KlickeZelle(1, 0);
  for (const std::int32_t z : {0x20, 0x1B, 0x7F, 0x85})
    Tippe(z);
  EXPECT_FALSE(Bearbeitet());
  Tippe('x');
  Layout();
  ASSERT_TRUE(Bearbeitet());
  EXPECT_EQ(Feld().Text(), "x");
  EXPECT_EQ(Feld().CaretIndex(), 1);
  EXPECT_TRUE(gitter->FokusInnerhalb(&Feld()));
  EXPECT_EQ(gitter->CurrentCell().Zeile, 1);
  Taste(Key::Enter);
  EXPECT_EQ(PaketBei(1).Name, "x");
  EXPECT_EQ(gitter->Auswahl().Aktuell(), 2);
  EXPECT_TRUE(gitter->GetValue(UIElement::IsFocusedProperty));
  // Ein Zeichen jenseits der Grundebene kommt als Paar an.
  Tippe(0x1F600);
  Layout();
  EXPECT_EQ(Feld().Text(), "\xF0\x9F\x98\x80");
  Taste(Key::Escape);
  EXPECT_EQ(PaketBei(2).Name, "p2");
}

TEST_F(BearbeitenTest, HandlerBrechenAbOderVerbieten) {
  Baue({1, 2});
  bool abbrechen = true;
  const auto abo = [&](VelmorObject&, DataGridBeginningEditEventArgs& e) {
    if (abbrechen)
      e.Cancel = true;
    else
      gitter->SetIsReadOnly(true);
  };
  gitter->AddHandler(DataGrid::BeginningEditEvent,
                     std::function<void(VelmorObject&, DataGridBeginningEditEventArgs&)>(abo));
  EXPECT_FALSE(F2Auf(0, 0));
  EXPECT_TRUE(enden.empty());
  abbrechen = false;
  EXPECT_FALSE(F2Auf(0, 0));
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_FALSE(enden[0].Uebernommen);
  // Ein schreibgeschütztes Gitter fragt gar nicht erst.
  const std::int32_t vorher = beginne;
  EXPECT_FALSE(F2Auf(1, 0));
  EXPECT_EQ(beginne, vorher);
}

TEST_F(BearbeitenTest, UnlesbarerWertZeigtFehlerUndBleibt) {
  Baue({1, 2});
  ASSERT_TRUE(F2Auf(0, 1));
  EXPECT_EQ(Feld().Text(), "1");
  Feld().SetText("zwölf");
  Taste(Key::Enter);
  EXPECT_TRUE(Bearbeitet());
  const auto fehler = Validation::Fehler(&Feld());
  ASSERT_TRUE(fehler.has_value());
  EXPECT_FALSE(fehler->empty());
  EXPECT_EQ(Feld().AutomationDaten().HelpText(), *fehler);
  EXPECT_EQ(gitter->Auswahl().Aktuell(), 0);
  // Während der Wert nicht übernommen werden kann, schreibt auch nichts anderes sofort.
  std::string meldung;
  EXPECT_FALSE(gitter->SchreibeSofort(1, an.get(), nullptr, meldung));
  EXPECT_EQ(meldung, "Das Grid bearbeitet gerade eine Zelle, deren Wert sich nicht übernehmen lässt.");
  Taste(Key::Escape);
  EXPECT_FALSE(Bearbeitet());
  EXPECT_FALSE(Validation::Fehler(&Feld()).has_value());
  EXPECT_EQ(PaketBei(0).Groesse, 1);
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_FALSE(enden[0].Uebernommen);
}

TEST_F(BearbeitenTest, EnterTabUndAbgelehntesUebernehmen) {
  Baue({1, 2});
  bool ablehnen = true;
  gitter->AddHandler(DataGrid::CellEditEndingEvent,
                     [&](VelmorObject&, DataGridCellEditEndingEventArgs& e) { e.Cancel = ablehnen; });
  ASSERT_TRUE(F2Auf(1, 0));
  Feld().SetText("neu");
  Taste(Key::Enter);
  EXPECT_TRUE(Bearbeitet());  // abgelehnt: es geht weiter
  ablehnen = false;
  // Enter in der letzten Zeile übernimmt und bleibt in ihr.
  Taste(Key::Enter);
  EXPECT_FALSE(Bearbeitet());
  EXPECT_EQ(PaketBei(1).Name, "neu");
  EXPECT_EQ(gitter->Auswahl().Aktuell(), 1);
  // Ein Abbrechen lässt sich nicht ablehnen.
  ablehnen = true;
  ASSERT_TRUE(F2Auf(0, 0));
  Taste(Key::Escape);
  EXPECT_FALSE(Bearbeitet());
  ablehnen = false;
  // Tab übernimmt und geht zur nächsten Spalte.
  ASSERT_TRUE(F2Auf(0, 0));
  Feld().SetText("tab");
  Taste(Key::Tab);
  EXPECT_FALSE(Bearbeitet());
  EXPECT_EQ(PaketBei(0).Name, "tab");
  EXPECT_EQ(gitter->AktuelleSpalte(), groesse.get());
}

TEST_F(BearbeitenTest, ZeilenUmDieBearbeitung) {
  Baue({1, 2, 3});
  // Die bearbeitete Zeile verschwindet: nichts wird geschrieben.
  ASSERT_TRUE(F2Auf(1, 0));
  Feld().SetText("weg");
  liste->RemoveAt(1);
  EXPECT_FALSE(Bearbeitet());
  ASSERT_EQ(enden.size(), 1u);
  EXPECT_FALSE(enden.back().Uebernommen);
  // Eine Zeile darüber kommt hinzu: die Bearbeitung wird übernommen.
  ASSERT_TRUE(F2Auf(1, 0));
  Feld().SetText("bleibt");
  liste->Insert(0, P("oben", 9));
  EXPECT_FALSE(Bearbeitet());
  EXPECT_TRUE(enden.back().Uebernommen);
  EXPECT_EQ(PaketBei(2).Name, "bleibt");
  // Eine Zeile darunter stört nicht.
  ASSERT_TRUE(F2Auf(0, 0));
  liste->Add(P("unten", 0));
  EXPECT_TRUE(Bearbeitet());
  // Ein Kopfklick übernimmt zuerst, dann sortiert er.
  Feld().SetText("zz");
  KlickeKopf(name);
  EXPECT_FALSE(Bearbeitet());
  EXPECT_EQ(PaketBei(0).Name, "zz");
  EXPECT_EQ(name->SortDirection(), ListSortDirection::Ascending);
}

TEST_F(BearbeitenTest, RollenHaeltDieZeileUndUebernimmtBeimVerlassen) {
  std::vector<std::int32_t> groessen(200, 1);
  Baue(groessen, 400, 200);
  ASSERT_TRUE(F2Auf(2, 0));
  Feld().SetText("gerollt");
  // Ein wenig rollen: die Zeile bleibt verwirklicht, die Bearbeitung läuft.
  Z().SetOffset({0, 40});
  Layout();
  EXPECT_TRUE(Bearbeitet());
  EXPECT_NE(Z().ZeileZu(2), nullptr);
  // Weit weg: übernommen.
  Z().SetOffset({0, 2000});
  Layout();
  EXPECT_FALSE(Bearbeitet());
  EXPECT_EQ(PaketBei(2).Name, "gerollt");
}

TEST_F(BearbeitenTest, FokusVerlustUebernimmtNurBeimTextfeld) {
  Baue({1, 2});
  ASSERT_TRUE(F2Auf(0, 0));
  Feld().SetText("fokus");
  gitter->Focus();
  EXPECT_FALSE(Bearbeitet());
  EXPECT_EQ(PaketBei(0).Name, "fokus");

  // Eine Auswahlliste behält ihre Bearbeitung, wenn sie den Fokus verliert.
  auto liste2 = std::make_shared<ObservableCollection>();
  liste2->Add(Neu<Zeichenkette>("p0"));
  liste2->Add(Neu<Zeichenkette>("q"));
  auto auswahl = Neu<DataGridComboBoxColumn>();
  auswahl->SetBinding(test::NameBindung());
  auswahl->SetItemsSource(liste2);
  auswahl->SetWidth(GridLength{100, GridUnitType::Pixel});
  gitter->Columns().Add(auswahl);
  Layout();
  ASSERT_TRUE(F2Auf(1, 3));
  auto* editor = gitter->Editor().get();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->TypVon().IstEin(ComboBox::KlassenTyp()));
  editor->Focus();
  gitter->Focus();
  EXPECT_TRUE(Bearbeitet());
}

TEST_F(BearbeitenTest, SofortSchreibenMitMeldungen) {
  Baue({1, 2});
  std::string meldung;
  const std::u16string text = u"77";
  EXPECT_TRUE(gitter->SchreibeSofort(0, groesse.get(), &text, meldung)) << meldung;
  EXPECT_EQ(PaketBei(0).Groesse, 77);
  const std::u16string schlecht = u"x";
  EXPECT_FALSE(gitter->SchreibeSofort(0, groesse.get(), &schlecht, meldung));
  EXPECT_FALSE(meldung.empty());
  EXPECT_FALSE(gitter->SchreibeSofort(0, an.get(), &text, meldung));
  EXPECT_EQ(meldung, "Die Zelle ist schreibgeschützt.");
  gitter->AddHandler(DataGrid::BeginningEditEvent,
                     [](VelmorObject&, DataGridBeginningEditEventArgs& e) { e.Cancel = true; });
  EXPECT_FALSE(gitter->SchreibeSofort(0, an.get(), nullptr, meldung));
  EXPECT_EQ(meldung, "Das Bearbeiten wurde abgelehnt.");
  EXPECT_FALSE(PaketBei(0).An);
  // Die Texte der Barrierefreiheit.
  EXPECT_EQ(gitter->ZellText(*groesse, liste->Item(0), Zeilenzustand::Vorhanden), u"77");
  EXPECT_EQ(gitter->ZellText(*an, liste->Item(0), Zeilenzustand::Vorhanden), u"");
  EXPECT_EQ(gitter->KaestchenUmschaltZustand(*an, liste->Item(1), Zeilenzustand::Vorhanden), 1);
  EXPECT_EQ(gitter->KaestchenUmschaltZustand(*an, liste->Item(1), Zeilenzustand::Keine), 0);
  EXPECT_EQ(gitter->ErsteTextspalte(), name.get());
}

TEST_F(BearbeitenTest, LangerWertImGewachsenenPuffer) {
  Baue({1});
  PaketVon(0).Name = std::string(5000, 'a');
  ASSERT_TRUE(F2Auf(0, 0));
  EXPECT_EQ(Feld().Text().size(), 5000u);
  EXPECT_EQ(gitter->EditPuffer().size(), DataGrid::kEditPufferGross);
  EXPECT_EQ(Feld().MaxLength(), 65536);
  Taste(Key::Escape);
}

}  // namespace
}  // namespace velmor::ui
