// Das Eigenschaftsraster im Testfenster: das Modell und seine Prüfungen, echte Objekte des Rahmens
// als SelectedObject, Kategorien, Suche, alphabetische Ordnung, Tasten, Spaltenteiler, und die
// Editoren mit Übernahme, Fehlern im Beschreibungsfeld, Ansagen und Escape.

#include "ui/controls/propertygrid/PropertyGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Color.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Visibility.h"
#include "ui/core/Werteleser.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui::test {
namespace {

// Returns the exception's message, or an empty string if nothing was thrown. A case that fails to
// throw therefore also fails a search for its expected text.
std::string FehlerVon(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Stands in for the window's observer and keeps only the announcements, each with its politeness
// level; the other notifications are swallowed.
struct Ohr : IFensterbeobachter {
  std::vector<std::pair<std::string, std::int32_t>> Meldungen;
  bool Aktiv() const override { return true; }
  void MarkiereGeaendert() override {}
  void FordereAn() override {}
  void NimmMeldung(UIElement&, const std::string& text, std::int32_t hoeflichkeit) override {
    Meldungen.emplace_back(text, hoeflichkeit);
  }
};

// Ein Raster von 300 × 400 in einem Fenster mit Barrierebaum, der Ansagen mitschreibt.
struct Rasterfenster {
  // Members are initialised in this order, and W is created from Leinwand, so the canvas must stay
  // above it.
  Ref<Canvas> Leinwand = Neu<Canvas>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(Leinwand);
  std::unique_ptr<Testfenster> T;
  std::shared_ptr<Ohr> O = std::make_shared<Ohr>();
  Ref<PropertyGrid> G = Neu<PropertyGrid>();
  std::vector<PropertyGridValueChangedEventArgs> aenderungen;
  // Declared last and so destroyed first, before the list that its callback writes to.
  base::Abonnement abo;

  explicit Rasterfenster(double breite = 300) {
    Textanzeige::TrageEin();
    T = std::make_unique<Testfenster>(W, 400, 400);
    T->Eingabe();
    W->SetzeBeobachter(O);
    // Raises the observer count for the lifetime of the fixture. The destructor lowers it by the
    // same one, so later tests start from the old count.
    AutomationBeobachtung::Zaehle(1);
    G->SetWidth(breite);
    G->SetHeight(400);
    Leinwand->FuegeHinzu(G);
    Layout();
    // Layout has already run here with an empty grid. The callback copies the arguments, so tests
    // can inspect old and new values after the change is over.
    abo = G->PropertyValueChanged().Abonniere(
        [this](PropertyGrid&, const PropertyGridValueChangedEventArgs& a) { aenderungen.push_back(a); });
  }
  ~Rasterfenster() {
    W->LoeseBeobachter(O.get());
    AutomationBeobachtung::Zaehle(-1);
  }
  void Layout() { LayoutManager::Aktualisiere(W.get(), 400, 400); }
  // Layout runs before the event so that hit testing sees current positions, and again afterwards
  // so that checks see the result.
  void Sende(const EingabeEreignis& e) {
    Layout();
    T->Sende(e);
    Layout();
  }
  // A full keystroke, press and release, with the same modifiers on both.
  void Tippe(Key k, ModifierKeys m = ModifierKeys::None) {
    Sende(Taste(k, m));
    Sende(Taste(k, m, false));
  }
  // Collects display names, whereas Zeile searches by Name. A property named "Breite" and shown as
  // "Width" appears here as "Width" but is found there as "Breite".
  std::vector<std::string> Sichtbar() const {
    std::vector<std::string> namen;
    for (const auto& z : G->VisibleRows())
      namen.push_back(z->Property()->DisplayName());
    return namen;
  }
  // Searches all rows, including hidden ones, and returns null if no row carries the name.
  Ref<PropertyGridRow> Zeile(std::string_view name) const {
    for (const auto& z : G->Zeilen())
      if (z->Property()->Name() == name)
        return z;
    return nullptr;
  }
  void Fuege(const PropertyGridPropertyRef& p) {
    G->Properties()->Add(p);
    Layout();
  }
};

// Eine Eigenschaft über eine Variable.
template <class T>
PropertyGridPropertyRef Variable(std::string name, std::shared_ptr<T> wert,
                                 std::optional<std::string> kategorie = {},
                                 std::function<T(T)> normal = nullptr) {
  // Reader and writer share ownership of the variable, so it outlives the test's own pointer if
  // need be. The test keeps its copy to see what was written.
  auto p = Neu<PropertyGridProperty>(
      std::move(name), &BeschreibungVon<T>(),
      [wert]() -> std::any {
        // The requires test tells optionals from plain types. An empty optional is read as an
        // empty any, a filled one as its inner value and not as an optional, which is the form the
        // writer below takes back.
        if constexpr (requires { wert->has_value(); }) {
          if (!*wert)
            return std::any{};
          return std::any(**wert);
        } else {
          return std::any(*wert);
        }
      },
      [wert, normal](const std::any& w) {
        // An empty any clears an optional. For plain types, normal may change the value before it
        // is stored, which imitates a setter that clamps; optionals bypass it.
        if constexpr (requires { wert->has_value(); }) {
          using U = typename T::value_type;
          *wert = w.has_value() ? T(std::any_cast<U>(w)) : T();
        } else {
          *wert = normal ? normal(std::any_cast<T>(w)) : std::any_cast<T>(w);
        }
      });
  p->SetCategory(std::move(kategorie));
  return p;
}

TEST(PropertyGridProperty, PruefungenUndSetValue) {
  auto leser = []() -> std::any { return std::int32_t{1}; };
  struct Fall {
    const char* name;
    std::function<void()> tat;
    std::string erwartet;
  };
  // One case for each constructor check, with all other arguments valid, so that the message can
  // only come from the check under test.
  const Fall faelle[] = {
      {"leerer Name", [&] { Neu<PropertyGridProperty>("", &BeschreibungVon<std::int32_t>(), leser); },
       "Der Name darf nicht leer sein."},
      {"nur Leerraum", [&] { Neu<PropertyGridProperty>(" \t", &BeschreibungVon<std::int32_t>(), leser); },
       "Der Name darf nicht leer sein."},
      {"ohne Typ", [&] { Neu<PropertyGridProperty>("A", nullptr, leser); }, "valueType"},
      {"ohne Leser", [&] { Neu<PropertyGridProperty>("A", &BeschreibungVon<std::int32_t>(), nullptr); },
       "getter"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_NE(FehlerVon(f.tat).find(f.erwartet), std::string::npos) << FehlerVon(f.tat);
  }
  auto zahl = std::make_shared<std::int32_t>(1);
  auto p = Variable<std::int32_t>("Anzahl", zahl);
  p->SetDisplayName("Zahl");
  // Both refusals name the property by its display name, "Zahl" and not "Anzahl". The double 2.0
  // is refused although it is a whole number, because no conversion takes place.
  EXPECT_EQ(FehlerVon([&] { p->SetValue(std::any(2.0)); }), "Der Wert passt nicht zu „Zahl“ (Int32).");
  EXPECT_EQ(FehlerVon([&] { p->SetValue(std::any()); }), "Der Wert passt nicht zu „Zahl“ (Int32).");
  p->SetValue(std::any(std::int32_t{5}));
  EXPECT_EQ(*zahl, 5);
  p->SetIsReadOnly(true);
  // 6 has the right type, so only the read-only flag can be the reason for the refusal.
  EXPECT_EQ(FehlerVon([&] { p->SetValue(std::any(std::int32_t{6})); }), "„Zahl“ ist nur lesbar.");
  // Eine optionale Form nimmt keinen Wert.
  auto wahr = std::make_shared<std::optional<bool>>(true);
  auto q = Variable<std::optional<bool>>("Wahr", wahr);
  q->SetValue(std::any());
  EXPECT_FALSE(wahr->has_value());

  struct Typfall {
    const Wertbeschreibung* typ;
    bool geht;
  };
  // Optionals are supported like their inner type. Thickness and brushes are not, which is why the
  // framework object in the next test shows no row for Margin or Background.
  for (const Typfall f :
       {Typfall{&BeschreibungVon<std::string>(), true}, Typfall{&BeschreibungVon<bool>(), true},
        Typfall{&BeschreibungVon<std::optional<bool>>(), true}, Typfall{&BeschreibungVon<Visibility>(), true},
        Typfall{&BeschreibungVon<graphics::Color>(), true},
        Typfall{&BeschreibungVon<std::optional<graphics::Color>>(), true},
        Typfall{&BeschreibungVon<std::uint64_t>(), true}, Typfall{&BeschreibungVon<float>(), true},
        Typfall{&BeschreibungVon<std::int8_t>(), true}, Typfall{&BeschreibungVon<Thickness>(), false},
        Typfall{&BeschreibungVon<PinselRef>(), false}})
    EXPECT_EQ(PropertyGrid::SupportsType(f.typ), f.geht) << f.typ->Name;
  // A null type is a caller error here and does not count as merely unsupported.
  EXPECT_ANY_THROW(PropertyGrid::SupportsType(nullptr));
}

TEST(PropertyGrid, ObjekteDesRahmens) {
  Rasterfenster r;
  auto rahmen = Neu<Border>();
  // A recognisable value: 120 must turn up as the editor's text and later as the old value in the
  // change message.
  rahmen->SetWidth(120);
  r.G->SetSelectedObject(rahmen);
  r.Layout();
  auto breite = r.Zeile("Width");
  ASSERT_NE(breite, nullptr);
  EXPECT_EQ(*breite->Property()->Category(), "FrameworkElement");
  ASSERT_TRUE(breite->EditorElement());
  ASSERT_TRUE(breite->EditorElement()->TypVon().IstEin(TextBox::KlassenTyp()));
  EXPECT_EQ(static_cast<TextBox&>(*breite->EditorElement()).Text(), "120");
  // Nur unterstützte Typen (kein Pinsel, kein Rand), nach Kategorie und Name geordnet.
  EXPECT_EQ(r.Zeile("Background"), nullptr);
  EXPECT_EQ(r.Zeile("Margin"), nullptr);
  const auto& zeilen = r.G->Zeilen();
  // Compares each row with the one before it: category first, then name within the same category.
  // The comparison is strict, so a property listed twice would fail too.
  for (std::size_t i = 1; i < zeilen.size(); ++i) {
    const auto& a = *zeilen[i - 1]->Property();
    const auto& b = *zeilen[i]->Property();
    EXPECT_TRUE(*a.Category() < *b.Category() || (*a.Category() == *b.Category() && a.Name() < b.Name()))
        << a.Name() << " " << b.Name();
  }
  // Eine nur lesbare Eigenschaft bekommt einen Textblock.
  auto fokus = r.Zeile("IsFocused");
  ASSERT_NE(fokus, nullptr);
  EXPECT_TRUE(fokus->EditorElement()->TypVon().IstEin(TextBlock::KlassenTyp()));
  // Schreiben über das Raster schreibt den lokalen Wert des Objekts.
  auto& feld = static_cast<TextBox&>(*breite->EditorElement());
  // SetText alone changes only the box. The border keeps 120 until UebernimmText parses the text
  // and writes 88.
  feld.SetText("88");
  r.G->UebernimmText(*breite);
  EXPECT_EQ(rahmen->Width(), 88);
  ASSERT_EQ(r.aenderungen.size(), 1u);
  EXPECT_EQ(std::any_cast<double>(r.aenderungen[0].OldValue), 120);
  // Die Aufzählung Visibility: alle Mitglieder in der Reihenfolge ihrer Zahlen.
  auto sicht = r.Zeile("Visibility");
  // The assertion also guards the cast to ComboBox that follows.
  ASSERT_TRUE(sicht && sicht->Editor() && sicht->Editor()->TypVon().IstEin(ComboBox::KlassenTyp()));
  auto& auswahl = static_cast<ComboBox&>(*sicht->Editor());
  ASSERT_EQ(auswahl.Items().Count(), 3);
  EXPECT_EQ(auswahl.Items().Item(0)->ToString(), "Visible");
  EXPECT_EQ(auswahl.Items().Item(2)->ToString(), "Collapsed");
  EXPECT_EQ(auswahl.SelectedItem()->ToString(), "Visible");
  // Unlike a text box, the selection list commits at once: choosing the second entry writes Hidden
  // without any further call.
  auswahl.SetSelectedItem(auswahl.Items().Item(1));
  EXPECT_EQ(rahmen->Visibility(), Visibility::Hidden);
}

TEST(PropertyGrid, KategorienSucheUndOrdnung) {
  Rasterfenster r;
  auto zahl = std::make_shared<double>(1);
  // All five rows share one variable, as only names, categories and order matter here.
  r.Fuege(Variable<double>("Width", zahl, "Layout"));
  // "layout" differs from "Layout" only in case and must get a header of its own.
  r.Fuege(Variable<double>("Height", zahl, "layout"));
  r.Fuege(Variable<double>("MinWidth", zahl, "Layout"));
  // An empty category and a missing one both land under the common header for the rest, so five
  // properties give three headers.
  r.Fuege(Variable<double>("alpha", zahl, ""));
  r.Fuege(Variable<double>("Zeta", zahl));
  const auto& k = r.G->Koepfe();
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0]->Name(), "Layout");
  EXPECT_EQ(k[1]->Name(), "layout");
  EXPECT_EQ(k[2]->Name(), Standardtexte::Text(Standardtext::Verschiedenes));
  // Within a category the order of adding is kept: Width stays before MinWidth, though the
  // alphabet would swap them.
  EXPECT_EQ(r.Sichtbar(), (std::vector<std::string>{"Width", "MinWidth", "Height", "alpha", "Zeta"}));
  ASSERT_TRUE(k[0]->Textteil());
  EXPECT_EQ(k[0]->Textteil()->Text(), "▾ Layout");

  // The search ignores case and matches parts of a name, so "WIDTH" finds Width and MinWidth. A
  // header without any match disappears along with its rows.
  r.G->SetSearchText("WIDTH");
  r.Layout();
  EXPECT_EQ(r.Sichtbar(), (std::vector<std::string>{"Width", "MinWidth"}));
  EXPECT_EQ(k[0]->Visibility(), Visibility::Visible);
  EXPECT_EQ(k[1]->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(r.G->Suchteil()->Text(), "WIDTH");
  // Clearing the search brings all rows back, so that the collapse below is the only thing hiding
  // any.
  r.G->SetSearchText("");
  // Zugeklappt bleibt der Kopf sichtbar, seine Zeilen nicht.
  k[0]->SetIsExpanded(false);
  r.Layout();
  EXPECT_EQ(k[0]->Textteil()->Text(), "▸ Layout");
  EXPECT_EQ(k[0]->Visibility(), Visibility::Visible);
  EXPECT_EQ(r.Sichtbar(), (std::vector<std::string>{"Height", "alpha", "Zeta"}));
  // Alphabetisch: keine Köpfe, auch die zugeklappten Zeilen, ohne Gross und Klein.
  r.G->SetSorting(PropertyGridSorting::Alphabetical);
  r.Layout();
  EXPECT_EQ(r.Sichtbar(), (std::vector<std::string>{"alpha", "Height", "MinWidth", "Width", "Zeta"}));
  for (const auto& kopf : k)
    EXPECT_EQ(kopf->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(r.G->Alphabetischteil()->IsChecked(), std::optional<bool>(true));
  EXPECT_EQ(r.G->Kategorienteil()->IsChecked(), std::optional<bool>(false));
  // 2 lies outside the two enum values and must be refused, not stored.
  EXPECT_ANY_THROW(r.G->SetSorting(static_cast<PropertyGridSorting>(2)));
  // Eine Eigenschaft, die keine Zeile zeigt, wird nicht gewählt.
  auto fremd = Variable<double>("Fremd", zahl);
  r.G->SetSelectedProperty(fremd);
  EXPECT_EQ(r.G->SelectedProperty(), nullptr);
}

TEST(PropertyGrid, TastenAnDenEnden) {
  Rasterfenster r;
  auto zahl = std::make_shared<double>(1);
  for (const char* n : {"A", "B", "C"})
    r.Fuege(Variable<double>(n, zahl, "K"));
  // Keys go to the focused element, so the grid needs the focus before the first one is sent.
  ASSERT_TRUE(r.G->Focus());
  struct Fall {
    Key taste;
    std::string gewaehlt;
    std::vector<std::string> sichtbar;
  };
  // The cases build on each other in a single grid. With nothing selected, Up picks the first row;
  // Down goes from A to B to C and then stays on C. Left collapses the category and empties the
  // visible list while C stays selected, and Right opens it again.
  const Fall faelle[] = {
      {Key::Up, "A", {"A", "B", "C"}},
      {Key::Down, "B", {"A", "B", "C"}},
      {Key::Down, "C", {"A", "B", "C"}},
      {Key::Down, "C", {"A", "B", "C"}},
      {Key::Left, "C", {}},
      {Key::Right, "C", {"A", "B", "C"}},
  };
  for (const Fall& f : faelle) {
    r.Tippe(f.taste);
    ASSERT_NE(r.G->SelectedProperty(), nullptr);
    EXPECT_EQ(r.G->SelectedProperty()->Name(), f.gewaehlt);
    EXPECT_EQ(r.Sichtbar(), f.sichtbar);
  }
  EXPECT_TRUE(r.Zeile("C")->IsSelected());
  EXPECT_FALSE(r.Zeile("A")->IsSelected());
  // The title of the description area follows the selection.
  EXPECT_EQ(r.G->Titelteil()->Text(), "C");
}

TEST(PropertyGrid, Spaltenteiler) {
  struct Fall {
    double breite, anfang, nach;
    double erwartet;  // bei einem Druck genau auf der Grenze
  };
  // The name column is held between 40 and the grid width minus 40. At width 300, a target of 10
  // becomes 40, 200 stays, and 290 becomes 260. At width 60 the upper limit would be 20, below the
  // lower one, and then 40 wins.
  for (const Fall f : {Fall{300, 140, 10, 40}, Fall{300, 140, 200, 200}, Fall{300, 140, 290, 260},
                       Fall{60, 40, 200, 40}, Fall{60, 40, 10, 40}}) {
    SCOPED_TRACE(testing::Message() << f.breite << " " << f.nach);
    Rasterfenster r(f.breite);
    auto zahl = std::make_shared<double>(1);
    r.Fuege(Variable<double>("A", zahl));
    r.G->SetNameColumnWidth(f.anfang);
    r.Layout();
    auto z = r.Zeile("A");
    // Turns the column edge from row coordinates into window coordinates, which the pointer events
    // use. The 5 is just some height inside the row.
    const graphics::Point grenze = z->LokalZuWurzel().Transform(graphics::Point{f.anfang, 5});
    // Zwei Einheiten neben der Grenze greift noch; das Ziel zählt relativ zur Grenze.
    r.Sende(Druck(grenze.X + 2, grenze.Y));
    // The pointer keeps the 2 units by which it missed the edge. For a target of 200 it moves to
    // 202 plus the row's offset, and subtracting the grab distance gives 200 again.
    r.Sende(Zeig(EingabeArt::ZeigerBewegt, f.nach + 2 + (grenze.X - f.anfang), grenze.Y, 1, ZeigerArt::Maus,
                 ZeigerTasten::Links));
    r.Sende(Los(f.nach, grenze.Y));
    EXPECT_DOUBLE_EQ(r.G->NameColumnWidth(), f.erwartet);
  }
  {
    // Fünf Einheiten neben der Grenze greift nicht.
    Rasterfenster r;
    auto zahl = std::make_shared<double>(1);
    r.Fuege(Variable<double>("A", zahl));
    const graphics::Point grenze = r.Zeile("A")->LokalZuWurzel().Transform(graphics::Point{140, 5});
    // The drag to 250 would widen the column if the press had caught the edge; the starting width
    // of 140 must remain.
    r.Sende(Druck(grenze.X + 5, grenze.Y));
    r.Sende(Zeig(EingabeArt::ZeigerBewegt, 250, grenze.Y, 1, ZeigerArt::Maus, ZeigerTasten::Links));
    r.Sende(Los(250, grenze.Y));
    EXPECT_EQ(r.G->NameColumnWidth(), 140);
  }
  Rasterfenster r;
  // An infinite width is an error, while a finite one that is too small, such as 12, is quietly
  // raised to 40.
  EXPECT_ANY_THROW(r.G->SetNameColumnWidth(INFINITY));
  r.G->SetNameColumnWidth(12);
  EXPECT_EQ(r.G->NameColumnWidth(), 40);
}

TEST(PropertyGrid, EditorenUndUebernahme) {
  Rasterfenster r;
  auto zahl = std::make_shared<std::int32_t>(42);
  auto begrenzt = std::make_shared<std::int32_t>(5);
  auto frage = std::make_shared<std::optional<bool>>();
  auto farbe = std::make_shared<graphics::Color>(graphics::Color{255, 0, 0, 255});
  auto breite = std::make_shared<double>(100);
  auto zp = Variable<std::int32_t>("Zahl", zahl);
  zp->SetDescription("Eine Zahl.");
  r.Fuege(zp);
  // This writer stores at most 10, so the value written and the value read back can differ.
  r.Fuege(Variable<std::int32_t>("Begrenzt", begrenzt, {}, [](std::int32_t w) { return std::min(w, 10); }));
  r.Fuege(Variable<std::optional<bool>>("Frage", frage));
  r.Fuege(Variable<graphics::Color>("Farbe", farbe));
  auto nurLesbar = Variable<double>("Breite", breite);
  // Display name and Name differ on purpose: the row is looked up as "Breite" below but must show
  // "Width".
  nurLesbar->SetDisplayName("Width");
  nurLesbar->SetIsReadOnly(true);
  r.Fuege(nurLesbar);

  auto z = r.Zeile("Zahl");
  auto& feld = static_cast<TextBox&>(*z->EditorElement());
  EXPECT_EQ(feld.Text(), "42");
  // The description doubles as the editor's help text until an error message takes its place.
  EXPECT_EQ(feld.AutomationDaten().HelpText(), "Eine Zahl.");
  r.G->SetSelectedProperty(zp);
  EXPECT_EQ(r.G->Beschreibungsteil()->Text(), "Eine Zahl.");
  // 4x2 und Enter: die Meldung im Feld, sofort angesagt; Escape stellt 42 wieder her.
  ASSERT_TRUE(feld.Focus());
  feld.SetText("4x2");
  r.Tippe(Key::Enter);
  const std::string meldung = "„4x2“ ist kein gültiger Wert.";
  EXPECT_EQ(r.G->Beschreibungsteil()->Text(), meldung);
  EXPECT_EQ(feld.AutomationDaten().HelpText(), meldung);
  ASSERT_FALSE(r.O->Meldungen.empty());
  EXPECT_EQ(r.O->Meldungen.back(), (std::pair<std::string, std::int32_t>{meldung, 2}));
  // The text could not be read, so the writer was never called and the variable keeps 42.
  EXPECT_EQ(*zahl, 42);
  // Escape restores text and description and passes the focus to the grid. The box loses focus on
  // the way, and the empty change list checked further down shows that this commits nothing.
  r.Tippe(Key::Escape);
  EXPECT_EQ(feld.Text(), "42");
  EXPECT_EQ(r.G->Beschreibungsteil()->Text(), "Eine Zahl.");
  EXPECT_TRUE(r.G->HatFokus);
  // Ein gleicher Wert schreibt nichts und meldet nichts.
  feld.SetText(" 42 ");
  r.G->UebernimmText(*z);
  EXPECT_TRUE(r.aenderungen.empty());
  // Ein begrenzender Schreiber: gezeigt und gemeldet wird der zurückgelesene Wert.
  auto b = r.Zeile("Begrenzt");
  // 99 goes to the writer, which stores 10. Both the box and NewValue must then show 10, not the
  // number typed, while OldValue is the 5 from before.
  static_cast<TextBox&>(*b->EditorElement()).SetText("99");
  r.G->UebernimmText(*b);
  EXPECT_EQ(static_cast<TextBox&>(*b->EditorElement()).Text(), "10");
  ASSERT_EQ(r.aenderungen.size(), 1u);
  EXPECT_EQ(std::any_cast<std::int32_t>(r.aenderungen[0].OldValue), 5);
  EXPECT_EQ(std::any_cast<std::int32_t>(r.aenderungen[0].NewValue), 10);
  // Optionales Boolean ohne Wert: ein leeres Kästchen; Anhaken schreibt true.
  auto f = r.Zeile("Frage");
  auto& kasten = static_cast<CheckBox&>(*f->Editor());
  EXPECT_EQ(kasten.IsChecked(), std::optional<bool>(false));
  // Ticking the box writes immediately; no commit call is needed.
  kasten.SetIsChecked(true);
  EXPECT_EQ(*frage, std::optional<bool>(true));
  // Farbe: Feld davor, kurze Form wird achtstellig gezeigt.
  auto c = r.Zeile("Farbe");
  ASSERT_NE(c->Farbfeld(), nullptr);
  auto& hex = static_cast<TextBox&>(*c->EditorElement());
  // Alpha comes first, both in the text and in the Color initialiser: {255, 0, 0, 255} is opaque
  // blue, "#FF0000FF".
  EXPECT_EQ(hex.Text(), "#FF0000FF");
  // Each digit of the short form is doubled and alpha becomes full: "#F00" gives FF, 00, 00 behind
  // an alpha of FF.
  hex.SetText("#F00");
  r.G->UebernimmText(*c);
  EXPECT_EQ(hex.Text(), "#FFFF0000");
  EXPECT_EQ(*farbe, (graphics::Color{255, 255, 0, 0}));
  // Nur lesbar: ein Textblock mit Name und Wert als Name der Barrierefreiheit.
  auto w = r.Zeile("Breite");
  ASSERT_TRUE(w->EditorElement()->TypVon().IstEin(TextBlock::KlassenTyp()));
  // The accessible name uses the display name and the value, as a plain text block has no value of
  // its own to announce.
  EXPECT_EQ(w->EditorElement()->AutomationDaten().Name(), "Width: 100");
  EXPECT_EQ(w->Nameteil()->Text(), "Width");
}

// Wie das Fuzz-Ziel werteleser_fuzz: was gelesen wird, liest sich aus seiner Textform gleich wieder.
TEST(PropertyGrid, TextformLiestSichZurueck) {
  struct Fall {
    const Wertbeschreibung* typ;
    std::string_view text;
  };
  // Picks the edges of each type: the largest float and the smallest above zero, negative zero,
  // NaN and infinity, the largest unsigned 64-bit number, the smallest signed 8-bit one. Others
  // use input forms such as a short colour, an enum given by number, a leading space or capitals.
  const Fall faelle[] = {
      {&BeschreibungVon<float>(), "3.4028235e+38"},
      {&BeschreibungVon<float>(), "1e-45"},
      {&BeschreibungVon<double>(), "-0"},
      {&BeschreibungVon<double>(), "NaN"},
      {&BeschreibungVon<double>(), "Infinity"},
      {&BeschreibungVon<double>(), "0.1"},
      {&BeschreibungVon<std::uint64_t>(), "18446744073709551615"},
      {&BeschreibungVon<std::int8_t>(), "-128"},
      {&BeschreibungVon<graphics::Color>(), "#1234"},
      {&BeschreibungVon<Visibility>(), "2"},
      {&BeschreibungVon<std::optional<std::int32_t>>(), " 7"},
      {&BeschreibungVon<std::string>(), " Rand "},
      {&BeschreibungVon<bool>(), "FALSE"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    std::any wert, wieder;
    ASSERT_TRUE(Werteleser::TryLies(f.text, *f.typ, nullptr, wert));
    // Text gets the type without its optional form, because an optional's value is held as its
    // inner type. Reading uses the full type both times.
    const Wertbeschreibung& grund = f.typ->Zugrunde ? *f.typ->Zugrunde : *f.typ;
    const std::string text = PropertyGrid::Text(wert, &grund);
    ASSERT_TRUE(Werteleser::TryLies(text, *f.typ, nullptr, wieder)) << text;
    // Only the values must agree; the text in between may differ from the input. The comparison
    // goes through Gleich, so NaN has to equal NaN here, which the == operator would deny.
    EXPECT_TRUE(grund.Gleich(wert, wieder)) << text;
  }
  EXPECT_EQ(PropertyGrid::Text(std::any(graphics::Color{255, 255, 0, 0})), "#FFFF0000");
  EXPECT_EQ(PropertyGrid::Text(std::any(0.1)), "0.1");
  // An empty any has an empty text form, and Text also works without being given a type.
  EXPECT_EQ(PropertyGrid::Text(std::any()), "");
}

}  // namespace
}  // namespace velmor::ui::test
