// Die Helfer des Listenziehens: die Schwelle, die Textform mit CR LF, Nutzlast im Datenobjekt, die
// veränderbare Liste hinter einem Steuerelement, Ablegen in derselben und in eine andere Liste
// (verschieben und kopieren) und ein Ziel, das sein zweites Einfügen verweigert.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

ObjektRef T(const char* s) {
  return Neu<Zeichenkette>(s);
}

std::string Inhalt(const IList& l) {
  std::string s;
  for (std::int32_t i = 0; i < l.Count(); ++i)
    s += l.Item(i) ? l.Item(i)->ToString() : std::string("-");
  return s;
}

// Verweigert das n-te Einfügen.
class Sperrliste : public ObservableCollection {
 public:
  using ObservableCollection::ObservableCollection;
  void Insert(std::int32_t index, const ObjektRef& e) override {
    if (++eingefuegt == Verweigert)
      throw std::runtime_error("Einfügen verweigert");
    ObservableCollection::Insert(index, e);
  }
  std::int32_t Verweigert = -1;
  std::int32_t eingefuegt = 0;
};

TEST(Listenziehen, SchwelleTextUndNutzlast) {
  Ziehbeginn z;
  EXPECT_FALSE(z.Ueberschritten(100, 100));
  z.Beginne({10, 10});
  EXPECT_FALSE(z.Ueberschritten(13.9, 6.1));
  EXPECT_TRUE(z.Ueberschritten(10, 14));
  EXPECT_FALSE(z.Ueberschritten(30, 30));  // einmal je Druck
  z.Beginne({10, 10});
  EXPECT_TRUE(z.Ueberschritten(6, 10));

  auto a = T("a"), c = T("c");
  auto n = Neu<ListenEintraege>(nullptr, std::vector<ObjektRef>{a, nullptr, c}, nullptr);
  auto daten = Listenziehen::Daten(n, std::nullopt);
  EXPECT_EQ(daten->GetText(), "a\r\n\r\nc");
  EXPECT_EQ(Listenziehen::Eintraege(daten.get()), n);
  EXPECT_EQ(Listenziehen::Daten(n, std::string("eigen"))->GetText(), "eigen");
  DataObject fremd;
  fremd.SetText("a");
  fremd.SetData(Listenziehen::kFormat, std::string("kein Objekt"));
  EXPECT_EQ(Listenziehen::Eintraege(&fremd), nullptr);
  EXPECT_EQ(Listenziehen::Eintraege(nullptr), nullptr);

  // Die veränderbare Liste hinter einem Steuerelement.
  auto ic = Neu<ItemsControl>();
  EXPECT_EQ(Listenziehen::Veraenderbar(*ic).get(), static_cast<IList*>(&ic->Items()));
  auto liste = Neu<ObservableCollection>();
  ic->SetItemsSource(liste);
  EXPECT_EQ(Listenziehen::Veraenderbar(*ic).get(), static_cast<IList*>(liste.get()));
  auto andere = Neu<ItemsControl>();
  andere->SetItemsSource(ic->ItemsRef());  // eine Sammlung mit Quelle ist nur lesbar
  EXPECT_EQ(Listenziehen::Veraenderbar(*andere), nullptr);
  EXPECT_EQ(Listenziehen::Veraenderbar(Z(1)), nullptr);
}

TEST(Listenziehen, AblegenVerschiebenUndKopieren) {
  auto l = Neu<ObservableCollection>(std::vector<ObjektRef>{T("A"), T("B"), T("C"), T("D"), T("E")});
  const ListeRef lr(l, l.get());
  auto innen = Neu<ListenEintraege>(nullptr, std::vector<ObjektRef>{l->Item(1), l->Item(3)},
                                    [&](const ObjektRef&) { return lr; });
  EXPECT_TRUE(Listenziehen::Lege(*l, 4, *innen, true));
  EXPECT_EQ(Inhalt(*l), "ACBDE");

  // Zwischen zwei Listen: verschoben verlässt es die Quelle, kopiert teilen beide das Objekt.
  auto ziel = Neu<ObservableCollection>(std::vector<ObjektRef>{T("x")});
  auto zwei =
      Neu<ListenEintraege>(nullptr, std::vector<ObjektRef>{l->Item(0)}, [&](const ObjektRef&) { return lr; });
  EXPECT_TRUE(Listenziehen::Lege(*ziel, 99, *zwei, false));
  EXPECT_EQ(Inhalt(*ziel), "xA");
  EXPECT_EQ(ziel->Item(1), l->Item(0));
  EXPECT_TRUE(Listenziehen::Lege(*ziel, 0, *zwei, true));
  EXPECT_EQ(Inhalt(*l), "CBDE");
  EXPECT_EQ(Inhalt(*ziel), "AxA");  // das gleiche Objekt stand schon da: Identität vor Gleichheit
  auto leer = Neu<ObservableCollection>();
  EXPECT_TRUE(Listenziehen::Lege(*leer, 5, *zwei, false));
  EXPECT_EQ(Inhalt(*leer), "A");
  EXPECT_EQ(Listenziehen::Stelle(*ziel, T("x")), 1);  // nicht dasselbe Objekt: nach Gleichheit
}

TEST(Listenziehen, VerweigertesEinfuegenNimmtAllesZurueck) {
  for (const bool behandelt : {true, false}) {
    SCOPED_TRACE(behandelt);
    Fehlersenke senke(behandelt);
    auto quelle = Neu<ObservableCollection>(std::vector<ObjektRef>{T("a"), T("b"), T("c")});
    auto ziel = Neu<Sperrliste>(std::vector<ObjektRef>{T("x"), T("y")});
    ziel->Verweigert = 2;
    const ListeRef q(quelle, quelle.get());
    auto n = Neu<ListenEintraege>(nullptr, std::vector<ObjektRef>{quelle->Item(0), quelle->Item(2)},
                                  [&](const ObjektRef&) { return q; });
    if (behandelt)
      EXPECT_FALSE(Listenziehen::Lege(*ziel, 1, *n, true));
    else
      EXPECT_THROW(Listenziehen::Lege(*ziel, 1, *n, true), std::runtime_error);
    EXPECT_EQ(Inhalt(*quelle), "abc");
    EXPECT_EQ(Inhalt(*ziel), "xy");
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
}

}  // namespace
}  // namespace velmor::ui::test
