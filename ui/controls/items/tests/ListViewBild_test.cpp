// Goldbilder der ListView durch den Rasterisierer: eine Tabelle mit Kopfzeile und Linien (dazu die
// Farben des Themas über den eingebauten), eine Symbolansicht mit einer gewählten Zelle und
// Gruppenköpfe offen und zugeklappt in beiden Schreibrichtungen.

#include <gtest/gtest.h>

#include <string>

#include "graphics/Brush.h"
#include "ui/controls/items/GridView.h"
#include "ui/controls/items/ListView.h"
#include "ui/controls/items/ListViewItem.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Goldbild.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Alpha is fixed at 255, so a filled area can be compared as an exact pixel value: Farbe(255, 0,
// 0) reads back as 0xFFFF0000.
PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Ein Teil eines Texts „a|b|c“.
Wertfunktion Teil(std::size_t n) {
  return [n](const ObjektRef& o) -> ObjektRef {
    std::string s = o->ToString();
    // Each pass drops the text up to and including the next bar. With "main.cpp|12 KB|C++" and n =
    // 1, "12 KB|C++" is left and the return cuts it to "12 KB". Without a bar, find gives npos,
    // npos + 1 wraps to 0 and the text stays as it is.
    for (std::size_t i = 0; i < n; ++i)
      s = s.substr(std::min(s.size(), s.find('|') + 1));
    return Neu<Zeichenkette>(s.substr(0, s.find('|')));
  };
}

// Set up in two phases: the constructor only configures the list, Zeige builds the window. A test
// sets its view or grouping in between, so the first layout already sees it.
struct Bild {
  Ref<Canvas> Inhalt = Neu<Canvas>();
  Ref<ListView> L = Neu<ListView>();
  Ref<Fensterwurzel> W;
  std::unique_ptr<Testfenster> T;

  Bild(std::vector<ObjektRef> elemente, bool gespiegelt, double breite, double hoehe) {
    Textanzeige::TrageEin();
    // Library, family and size of the font are pinned because the gold images contain rendered
    // text.
    TextElement::SetSchriftbibliothek(*Inhalt, Testbibliothek());
    TextElement::SetFontFamily(*Inhalt, "DejaVu Sans");
    TextElement::SetFontSize(*Inhalt, 12);
    if (gespiegelt)
      Inhalt->SetFlowDirection(FlowDirection::RightToLeft);
    auto stil = Neu<Style>(&ListViewItem::KlassenTyp());
    stil->Setze(Control::PaddingProperty, Thickness{4, 2, 4, 2});
    auto gewaehlt = Neu<Trigger>();
    gewaehlt->Und(Selector::IsSelectedProperty, true)
        .Setze(Control::BackgroundProperty, Farbe(200, 220, 250));
    stil->Triggers.Add(gewaehlt);
    L->SetItemContainerStyle(stil);
    L->SetWidth(breite);
    L->SetHeight(hoehe);
    L->SetBorderBrush(Farbe(120, 120, 130));
    L->SetBorderThickness(Thickness{1, 1, 1, 1});
    L->SetBackground(Farbe(255, 255, 255));
    L->SetItemsSource(Neu<ObservableCollection>(std::move(elemente)));
    Canvas::SetLeft(L.get(), 10);
    Canvas::SetTop(L.get(), 10);
    Inhalt->Children().Add(L);
  }
  void Zeige() {
    W = Fensterwurzel::Erzeuge(Inhalt);
    // The list sits at (10, 10) and the window is 20 larger, which leaves a margin of 10 on each
    // side.
    T = std::make_unique<Testfenster>(W, static_cast<std::int32_t>(L->Width() + 20),
                                      static_cast<std::int32_t>(L->Height() + 20));
    Lege();
  }
  // ASSERT_TRUE needs a function returning void and leaves only Lege when it fails; the calling
  // test runs on.
  void Lege() { ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), L->Width() + 20, L->Height() + 20)); }
};

std::vector<ObjektRef> Dateien() {
  std::vector<ObjektRef> v;
  for (const char* s :
       {"main.cpp|12 KB|C++", "Liste.h|3 KB|Kopf", "README.md|8 KB|Markdown", "Größen.json|1 KB|JSON",
        "bild.png|240 KB|Bild", "CMakeLists.txt|2 KB|CMake", "notizen.txt|0 KB|Text", "test.py|5 KB|Python"})
    v.push_back(Neu<Zeichenkette>(s));
  return v;
}

TEST(ListViewBild, TabelleMitKopfUndLinien) {
  Bild b(Dateien(), false, 260, 150);
  auto g = Neu<GridView>();
  const char* koepfe[] = {"Name", "Größe", "Art"};
  // Together 270, so the columns are wider than the list with its 260.
  const double breiten[] = {120, 60, 90};
  for (std::size_t i = 0; i < 3; ++i) {
    auto s = Neu<GridViewColumn>();
    s->SetHeader(koepfe[i]);
    s->SetWidth(breiten[i]);
    s->SetDisplayMemberBinding(Teil(i));
    g->Columns().Add(s);
  }
  b.L->SetView(g);
  b.Zeige();
  // The click changes only the model; layout and painting have to follow before the image shows
  // the selected row.
  b.L->Modell().Klicke(2, ModifierKeys::None);
  b.Lege();
  b.T->Bild();
  VergleicheMitGold("listview_tabelle", *b.T);

  // Die Farben des Themas gelten vor den eingebauten.
  const std::uint32_t vorher = b.T->Pixel(200, 14);
  // The keys are the addresses of the theme colours, and the entries go into the list's own
  // resources.
  b.L->Resources().Setze(&ThemeFarben::GitterKopf, Farbe(255, 0, 0));
  b.L->Resources().Setze(&ThemeFarben::GitterLinie, Farbe(0, 0, 255));
  b.Lege();
  b.T->Bild();
  // y = 14 lies just below the top border at 10, inside the header. The inequality proves that the
  // header was not red before, which gives the following equality its meaning.
  EXPECT_NE(b.T->Pixel(200, 14), vorher);
  EXPECT_EQ(b.T->Pixel(200, 14), 0xFFFF0000u);
}

TEST(ListViewBild, Symbolansicht) {
  std::vector<ObjektRef> v;
  for (const char* s : {"Ordner", "Bild", "Text", "Größe", "Musik", "Video", "Archiv"})
    v.push_back(Neu<Zeichenkette>(s));
  Bild b(std::move(v), false, 262, 130);
  auto icon = Neu<IconView>();
  icon->SetItemWidth(80);
  icon->SetItemHeight(40);
  b.L->SetView(icon);
  b.Zeige();
  // Three cells of 80 fit side by side, so index 4 ("Musik") is the middle cell of the second row.
  b.L->Modell().Klicke(4, ModifierKeys::None);
  b.Lege();
  b.T->Bild();
  VergleicheMitGold("listview_symbole", *b.T);
}

TEST(ListViewBild, GruppenkoepfeOffenUndZu) {
  for (const bool gespiegelt : {false, true}) {
    SCOPED_TRACE(gespiegelt);
    std::vector<ObjektRef> v;
    for (const char* s : {"Apfel", "Birne", "Aprikose", "Banane", "Kirsche", "Ananas"})
      v.push_back(Neu<Zeichenkette>(s));
    Bild b(std::move(v), gespiegelt, 200, 220);
    b.L->SetGroupBy(
        [](const ObjektRef& o) -> std::optional<std::string> { return o->ToString().substr(0, 1); });
    // SchalteGruppe toggles: B starts open and is closed here, while A and K stay open. A second
    // call would open it again.
    b.L->SchalteGruppe(Neu<Zeichenkette>("B"));
    b.Zeige();
    b.T->Bild();
    VergleicheMitGold(gespiegelt ? "listview_gruppen_gespiegelt" : "listview_gruppen", *b.T);
  }
}

}  // namespace
}  // namespace velmor::ui::test
