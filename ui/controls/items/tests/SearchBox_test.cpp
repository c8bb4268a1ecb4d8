// Das Suchfeld im Testfenster über gelenkter Zeit: SearchChanged nach der Pause, 0 und über 10000 ms,
// der Löschknopf (sichtbar mit Text, leert und fokussiert das Feld), Escape mit und ohne Text und bei
// offener Liste, Enter mit und ohne hervorgehobenen Vorschlag, FeldFokussiert und die Goldbilder
// der eingebauten Vorlage.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/items/SearchBox.h"
#include "ui/controls/items/tests/Ergaenzungsbaum.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

using namespace std::chrono_literals;

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

struct Suchbaum : Boxbaum<SearchBox> {
  std::string ereignisse;  // g SearchChanged, l SearchCleared, q QuerySubmitted
  std::string anfrage;
  ObjektRef vorschlag;
  Suchbaum() {
    abos.push_back(B->SearchChanged().Abonniere([this](SearchBox&) { ereignisse += "g"; }));
    abos.push_back(B->SearchCleared().Abonniere([this](SearchBox&) { ereignisse += "l"; }));
    abos.push_back(B->QuerySubmitted().Abonniere([this](SearchBox&, SearchBoxQuerySubmittedEventArgs& a) {
      ereignisse += "q";
      anfrage = a.Anfrage;
      vorschlag = a.Vorschlag;
    }));
  }
};

TEST(SearchBox, Grundzustand) {
  Suchbaum t;
  EXPECT_EQ(t.B->AutomationDaten().Rolle(), AutomationRolle::Suchfeld);
  EXPECT_FALSE(Hat(t.B->AutomationDaten().Zustand(), AutomationZustand::HatPopup));
  EXPECT_EQ(t.B->Textteil()->PlaceholderText(), "Suchen");
  t.B->SetPlaceholderText("Dateien");
  EXPECT_EQ(t.B->Textteil()->PlaceholderText(), "Dateien");
  ASSERT_TRUE(t.B->Loeschknopf());
  EXPECT_EQ(t.B->Loeschknopf()->AutomationDaten().Name(), "Suche löschen");
  EXPECT_EQ(t.B->Listenteil()->AutomationDaten().Name(), "Vorschläge");
  t.B->SetSearchDelay(10001);
  EXPECT_EQ(t.B->SearchDelay(), 10000);
  t.B->SetSearchDelay(-3);
  EXPECT_EQ(t.B->SearchDelay(), 0);
  // Mit einer Quelle wird es wieder ein Feld mit Liste.
  t.B->SetItemsSource(Woerter({"a"}));
  t.B->SetText("a");
  EXPECT_TRUE(
      Hat(t.B->AutomationDaten().Zustand(), AutomationZustand::HatPopup | AutomationZustand::Editierbar));
}

TEST(SearchBox, PauseVorSearchChanged) {
  Suchbaum t;
  t.Fokus();
  for (const char* z : {"a", "b", "c"}) {
    t.Tippe(z);
    t.Vergehe(50ms);
  }
  EXPECT_EQ(t.ereignisse, "");
  t.Vergehe(99ms);
  EXPECT_EQ(t.ereignisse, "");
  t.Vergehe(1ms);  // 150 ms nach dem dritten Zeichen
  EXPECT_EQ(t.ereignisse, "g");
  t.Vergehe(1000ms);
  EXPECT_EQ(t.ereignisse, "g");
  // Löschen bis auf ein Zeichen meldet nach der Pause, das letzte Zeichen löschen nichts.
  t.Taste(Key::Back);
  t.Taste(Key::Back);
  t.Vergehe(1000ms);
  EXPECT_EQ(t.ereignisse, "gg");
  t.Taste(Key::Back);
  t.Vergehe(1000ms);
  EXPECT_EQ(t.ereignisse, "gg");
  EXPECT_EQ(t.B->Text(), "");

  // Ohne Pause meldet jede Änderung sofort; die volle Pause von 10 s gilt auch für 10001.
  t.B->SetSearchDelay(0);
  t.ereignisse.clear();
  t.Tippe("xy");
  EXPECT_EQ(t.ereignisse, "gg");
  t.B->SetSearchDelay(10001);
  t.Tippe("z");
  t.Vergehe(9999ms);
  EXPECT_EQ(t.ereignisse, "gg");
  t.Vergehe(1ms);
  EXPECT_EQ(t.ereignisse, "ggg");
}

TEST(SearchBox, EscapeUndLoeschknopf) {
  Suchbaum t;
  t.Fokus();
  EXPECT_EQ(t.B->Loeschknopf()->Visibility(), Visibility::Collapsed);
  EXPECT_FALSE(t.Taste(Key::Escape));  // leer: anderen überlassen
  t.Tippe("a");
  EXPECT_EQ(t.B->Loeschknopf()->Visibility(), Visibility::Visible);
  EXPECT_TRUE(t.Taste(Key::Escape));
  EXPECT_EQ(t.B->Text(), "");
  EXPECT_EQ(t.ereignisse, "lg");
  t.Vergehe(1000ms);
  EXPECT_EQ(t.ereignisse, "lg");  // die Suchuhr ist gestoppt
  EXPECT_EQ(t.B->Loeschknopf()->Visibility(), Visibility::Collapsed);

  // Der Knopf leert und gibt dem Feld den Fokus.
  t.Tippe("ab");
  t.F->Eingabe().Fokussiere(t.anderes.get());
  t.Ordne();
  EXPECT_FALSE(t.B->FeldFokussiert());
  t.ereignisse.clear();
  // Ohne Thema hat der Knopf keine Vorlage, die seinen Hintergrund zeichnet; der Klick kommt direkt.
  RoutedEventArgs klick(ButtonBase::ClickEvent);
  t.B->Loeschknopf()->RaiseEvent(&klick);
  t.Ordne();
  EXPECT_EQ(t.B->Text(), "");
  EXPECT_EQ(t.ereignisse, "lg");
  EXPECT_EQ(t.F->Eingabe().Fokus(), t.B->Textteil().get());
  EXPECT_TRUE(t.B->FeldFokussiert());
}

TEST(SearchBox, EnterUndListe) {
  Suchbaum t;
  t.B->SetItemsSource(Woerter({"Bern", "Berlin"}));
  t.B->SetSearchDelay(0);
  t.Fokus();
  t.Tippe("Be");
  ASSERT_TRUE(t.B->IsDropDownOpen());
  // Enter ohne Hervorhebung: schliesst und schickt ohne Vorschlag ab.
  EXPECT_TRUE(t.Taste(Key::Enter));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.anfrage, "Be");
  EXPECT_EQ(t.vorschlag, nullptr);
  // Mit Hervorhebung: übernimmt und schickt sie mit.
  t.Taste(Key::Down);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  t.Taste(Key::Down);
  t.Taste(Key::Down);
  t.ereignisse.clear();
  EXPECT_TRUE(t.Taste(Key::Enter));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  ASSERT_TRUE(t.vorschlag);
  EXPECT_EQ(t.vorschlag->ToString(), "Berlin");
  EXPECT_EQ(t.anfrage, "Berlin");
  EXPECT_EQ(t.ereignisse.back(), 'q');
  // Escape bei offener Liste bringt den getippten Text zurück, ohne zu leeren.
  t.Taste(Key::Down);
  ASSERT_TRUE(t.B->IsDropDownOpen());
  t.Taste(Key::Down);
  t.ereignisse.clear();
  EXPECT_TRUE(t.Taste(Key::Escape));
  EXPECT_FALSE(t.B->IsDropDownOpen());
  EXPECT_EQ(t.B->Text(), "Be");
  EXPECT_EQ(t.ereignisse.find('l'), std::string::npos);
}

TEST(SearchBox, Goldbilder) {
  struct Fall {
    const char* name;
    bool rechts;
    const char* text;
  };
  for (const Fall f : {Fall{"suchfeld_links_leer", false, ""}, Fall{"suchfeld_links_text", false, "Wort"},
                       Fall{"suchfeld_rechts_text", true, "Wort"}}) {
    Suchbaum t;
    auto schwarz = Voll(0, 0, 0);
    const bool rechts = f.rechts;
    t.B->SetTemplate(ControlTemplate::Fuer<SearchBox>([rechts, schwarz](SearchBox&, VorlagenKontext& k) {
      return SearchBox::Baue(
          &k, nullptr, [rechts](Control&) { return rechts; },
          [schwarz](Control&) -> PinselRef { return schwarz; });
    }));
    t.B->SetBackground(Voll(240, 240, 240));
    t.B->SetBorderBrush(Voll(90, 90, 90));
    t.B->SetBorderThickness(Thickness{1});
    t.B->SetText(f.text);
    t.Ordne();
    t.F->Bild();
    VergleicheMitGold(f.name, *t.F);
  }
}

}  // namespace
}  // namespace velmor::ui::test
