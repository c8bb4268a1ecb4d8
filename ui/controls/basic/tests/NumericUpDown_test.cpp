// Das Zahlenfeld im Testfenster mit seiner eingebauten Vorlage: Tasten, Knöpfe und Fokus über die
// Eingabeverwaltung, die Kulturen als Tabelle, die Rundung gegen printf.

#include "ui/controls/basic/NumericUpDown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/Kultur.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/basic/RepeatButton.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Setzt die aktuelle Kultur für einen Test und stellt die der Umgebung danach wieder her.
struct Kulturwahl {
  // An empty name selects the invariant culture, any other name is looked up with Suche. The
  // culture table below uses this, where its first row is the empty string.
  explicit Kulturwahl(const char* name) {
    base::Kultur::SetzeAktuell(*name ? base::Kultur::Suche(name) : &base::Kultur::Invariant());
  }
  // The constructor does not remember which culture was active before, so two of these must not be
  // nested: the inner one would also undo the choice of the outer one.
  ~Kulturwahl() { base::Kultur::SetzeAktuell(nullptr); }
};

// The order of the members matters. F takes W, and abo subscribes to n and writes to wechsel
// through this. Members are destroyed in reverse, so the subscription ends while wechsel and n
// still exist. As the lambda holds this, a Drehfeld must not be copied or moved.
struct Drehfeld {
  Ref<StackPanel> W = Neu<StackPanel>();
  test::Testfenster F{W, 400, 200};
  Ref<NumericUpDown> n = Neu<NumericUpDown>();
  Ref<TextBox> anderes = Neu<TextBox>();
  std::vector<std::pair<double, double>> wechsel;
  base::Abonnement abo = n->ValueChanged().Abonniere(
      [this](VelmorObject&, const WertGeaendertArgs& e) { wechsel.emplace_back(e.AlterWert, e.NeuerWert); });

  // The font is set on the root W, so the field and the second text box take it from there. The
  // layout pass comes last, after both children are in the tree, so that a test can ask for
  // template parts and positions straight away.
  Drehfeld() {
    Textanzeige::TrageEin();
    TextElement::SetSchriftbibliothek(*W, test::Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    W->SetWidth(400);
    W->SetHeight(200);
    n->SetWidth(200);
    W->FuegeHinzu(n);
    W->FuegeHinzu(anderes);
    F.Eingabe();
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 400, 200); }
  // The result is dereferenced without a check, so Text() and Knopf() may be called only while the
  // template contains the part. VorlageOhneText replaces the template and therefore works with n
  // alone.
  TextBox& Text() { return *n->GetTemplateChild<TextBox>("PART_Text", true); }
  ButtonBase& Knopf(const char* name) { return *n->GetTemplateChild<ButtonBase>(name, true); }
  void Fokus() {
    F.Eingabe().Fokussiere(&Text());
    Ordne();
  }
  // Moving the focus to the second text box is how a test makes the field lose focus, which has to
  // take over the typed text or restore the old one.
  void Verlasse() {
    F.Eingabe().Fokussiere(anderes.get());
    Ordne();
  }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    F.Sende(EingabeEreignis::Taste(true, k, m, false, 0));
    F.Sende(EingabeEreignis::Taste(false, k, m, false, 0));
    Ordne();
  }
  // Replaces the whole text at once instead of sending keys. The value follows when a test then
  // commits with Enter, a step, a change of focus or Uebernimm.
  void Tippe(const std::string& text) {
    Text().SetText(text);
    Ordne();
  }
  // Takes just the size from Endlage, because LocalZuWurzel expects coordinates that start at the
  // element's own corner. The result is in root coordinates, as the pointer events sent to the
  // window need them.
  graphics::Point Mitte(UIElement& e) {
    const graphics::Rect r = e.Endlage();
    return e.LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
  }
};

TEST(NumericUpDown, NeuUndVorlage) {
  // Has to stand before Drehfeld, so that the field is built under this culture and is gone before
  // the culture is reset.
  Kulturwahl k("de-CH");
  Drehfeld d;
  EXPECT_EQ(d.n->TypVon().Name(), "NumericUpDown");
  EXPECT_FALSE(d.n->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(d.n->Value(), 0);
  EXPECT_EQ(d.n->Maximum(), 100);
  EXPECT_EQ(d.n->SmallChange(), 1);
  EXPECT_EQ(d.n->LargeChange(), 10);
  EXPECT_EQ(d.n->Kultur().get(), &base::Kultur::Aktuell());
  EXPECT_EQ(d.Text().Text(), "0");
  EXPECT_EQ(d.n->AutomationDaten().Rolle(), AutomationRolle::Drehfeld);
  // Von links nach rechts: Text, Hoch, Runter; die Knöpfe nehmen keinen Fokus.
  auto& hoch = d.Knopf("PART_Hoch");
  auto& runter = d.Knopf("PART_Runter");
  EXPECT_TRUE(hoch.TypVon().IstEin(RepeatButton::KlassenTyp()));
  EXPECT_LT(d.Mitte(d.Text()).X, d.Mitte(hoch).X);
  EXPECT_LT(d.Mitte(hoch).X, d.Mitte(runter).X);
  EXPECT_FALSE(hoch.GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(runter.GetValue(UIElement::FocusableProperty));
  // Hintergrund und Rahmen gehören dem Feld.
  auto pinsel = std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 1, 2, 3));
  d.n->SetBackground(pinsel);
  d.n->SetBorderThickness(Thickness{3, 3, 3, 3});
  // Both sides are pointers, so this asks for the same brush object and not just for an equal
  // colour.
  EXPECT_EQ(d.Text().Background(), pinsel);
  EXPECT_EQ(d.Text().BorderThickness(), (Thickness{3, 3, 3, 3}));
  // Schritte zwischen 0 und 100.
  d.Fokus();
  d.Taste(Key::Down);
  EXPECT_EQ(d.n->Value(), 0);
  d.Taste(Key::PageUp);
  EXPECT_EQ(d.Text().Text(), "10");
  // The value is already 10 here. Twelve more steps of 10 would lead to 130, so the loop runs well
  // past the limit and must stop at 100.
  for (int i = 0; i < 12; ++i)
    d.Taste(Key::PageUp);
  EXPECT_EQ(d.n->Value(), 100);
  d.Taste(Key::Up);
  EXPECT_EQ(d.n->Value(), 100);
}

TEST(NumericUpDown, KulturenUndUebernehmen) {
  struct Fall {
    const char* kultur;
    const char* anderthalb;  // 1.5 mit zwei Stellen
    const char* getippt;     // 2.5 in der Kultur
    const char* mitGruppe;   // 1000.5 mit Gruppentrenner
    const char* negativ;     // -3.25
  };
  // The cultures differ in two ways that matter here: the decimal sign (point or comma) and the
  // group separator (comma, U+2019 or the narrow space U+202F).
  const Fall faelle[] = {
      {"", "1.50", "2.5", "1,000.5", "-3.25"},
      {"de-CH", "1.50", "2.5", "1\u2019000.5", "-3.25"},
      {"fr-FR", "1,50", "2,5", "1\u202F000,5", "-3,25"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.kultur);
    Kulturwahl k(f.kultur);
    Drehfeld d;
    // The field starts with a lower limit of 0, which would turn the -3.25 typed further down into
    // 0.
    d.n->SetMinimum(-10);
    d.n->SetNachkommastellen(2);
    d.n->SetValue(1.5);
    EXPECT_EQ(d.Text().Text(), f.anderthalb);
    d.Fokus();
    d.Tippe(f.getippt);
    d.Taste(Key::Enter);
    EXPECT_EQ(d.n->Value(), 2.5);
    // Swaps the first digit of the expected text, so "1,50" becomes "2,50". This also shows that
    // the typed "2,5" is written back with two decimals.
    EXPECT_EQ(d.Text().Text(), std::string(f.anderthalb).replace(0, 1, "2"));
    // Ein Gruppentrenner macht den Text ungültig: der alte Wert kehrt zurück.
    d.Tippe(f.mitGruppe);
    EXPECT_FALSE(d.n->Uebernimm());
    EXPECT_EQ(d.n->Value(), 2.5);
    EXPECT_EQ(d.Text().Text(), std::string(f.anderthalb).replace(0, 1, "2"));
    // Leerraum, Vorzeichen und Exponent liest er; begrenzt wird auf den Bereich.
    d.Tippe(std::string(" ") + f.negativ + " ");
    EXPECT_TRUE(d.n->Uebernimm());
    EXPECT_EQ(d.Text().Text(), f.negativ);
    // 1e9 is a readable number, so the call succeeds and the value is cut to the maximum of 100.
    // 1e999 below exceeds the range of double and counts as unreadable: the call fails and 100
    // stays.
    d.Tippe("1e9");
    EXPECT_TRUE(d.n->Uebernimm());
    EXPECT_EQ(d.n->Value(), 100);
    d.Tippe("1e999");
    EXPECT_FALSE(d.n->Uebernimm());
    EXPECT_EQ(d.n->Value(), 100);
  }
}

TEST(NumericUpDown, VerlassenUndSchrittNachUebernahme) {
  Drehfeld d;
  d.n->SetValue(4);
  d.Fokus();
  d.Tippe("kein Wert");
  d.Verlasse();
  EXPECT_EQ(d.n->Value(), 4);
  EXPECT_EQ(d.Text().Text(), "4");
  d.Fokus();
  d.Tippe("7");
  // The step first commits the pending text, then moves: 4 becomes 7, then 8. In the same way "20"
  // followed by PageDown gives 20 and then 10.
  d.Taste(Key::Up);
  EXPECT_EQ(d.n->Value(), 8);
  d.Tippe("20");
  d.Taste(Key::PageDown);
  EXPECT_EQ(d.n->Value(), 10);
  // Mit Umschalttaste und Escape tut das Feld nichts.
  d.Taste(Key::Up, ModifierKeys::Shift);
  d.Taste(Key::Escape);
  EXPECT_EQ(d.n->Value(), 10);
  d.Tippe("55");
  d.Verlasse();
  EXPECT_EQ(d.n->Value(), 55);
  // A commit and the step after it raise separate events, hence both {4, 7} and {7, 8}. The
  // unreadable text, the shifted key and Escape leave no entry.
  const std::vector<std::pair<double, double>> erwartet{{0, 4}, {4, 7}, {7, 8}, {8, 20}, {20, 10}, {10, 55}};
  EXPECT_EQ(d.wechsel, erwartet);
}

TEST(NumericUpDown, GehaltenerKnopfUeberBilder) {
  Drehfeld d;
  d.Fokus();
  d.Tippe("30");
  // The cast relies on the part being a RepeatButton, which NeuUndVorlage checks.
  auto& hoch = static_cast<RepeatButton&>(d.Knopf("PART_Hoch"));
  hoch.SetDelay(400);
  hoch.SetInterval(50);
  const graphics::Point p = d.Mitte(hoch);
  d.F.Sende(test::Runter(p.X, p.Y));
  EXPECT_EQ(d.n->Value(), 31);  // erst übernommen, dann geschritten
  // The press itself already made one step to 31. Ticks up to 399 lie within the delay of 400,
  // then 400, 450 and 500 add one step each: 34. After the release the tick at 1000 must change
  // nothing.
  for (std::int64_t t : {0, 200, 399, 400, 450, 500})
    d.F.Eingabe().Takt(t);
  EXPECT_EQ(d.n->Value(), 34);
  d.F.Sende(test::Hoch(p.X, p.Y));
  d.F.Eingabe().Takt(1000);
  EXPECT_EQ(d.n->Value(), 34);
  auto& runter = d.Knopf("PART_Runter");
  const graphics::Point q = d.Mitte(runter);
  d.F.Sende(test::Runter(q.X, q.Y));
  d.F.Sende(test::Hoch(q.X, q.Y));
  EXPECT_EQ(d.n->Value(), 33);
  // Der Fokus bleibt im Textfeld.
  EXPECT_TRUE(d.Text().GetValue(UIElement::IsFocusedProperty));
}

TEST(NumericUpDown, Tastaturart) {
  struct Fall {
    std::int32_t stellen;
    double minimum;
    Tastaturart art;
  };
  // Decimal places decide first: with 3 places the sign makes no difference. With 0 places a
  // negative minimum needs a keyboard with a minus, otherwise digits are enough.
  const Fall faelle[] = {{0, 0, Tastaturart::Ziffern},
                         {0, -1, Tastaturart::Zahl},
                         {3, 0, Tastaturart::Dezimalzahl},
                         {3, -1, Tastaturart::Dezimalzahl}};
  for (const auto& f : faelle) {
    Drehfeld d;
    d.n->SetNachkommastellen(f.stellen);
    d.n->SetMinimum(f.minimum);
    EXPECT_EQ(d.n->Tastatur(), f.art);
    EXPECT_EQ(d.Text().Tastatur(), f.art);
  }
  Drehfeld d;
  // A refused value must leave the property as it was, so 0 is still expected after these calls.
  EXPECT_ANY_THROW(d.n->SetNachkommastellen(16));
  EXPECT_ANY_THROW(d.n->SetNachkommastellen(-1));
  EXPECT_ANY_THROW(d.n->SetKultur(nullptr));
  EXPECT_EQ(d.n->Nachkommastellen(), 0);
}

// Die Festkommaform rundet wie printf: der genaue Binärwert, Hälften zur geraden Ziffer.
TEST(NumericUpDown, RundungAnHaelften) {
  Drehfeld d;
  // The invariant culture writes a decimal point, as the printf result it is compared with does.
  d.n->SetKultur(base::Kultur::Invariant().Geteilt());
  d.n->SetMinimum(-1e6);
  for (int stellen = 0; stellen <= NumericUpDown::kMaxNachkommastellen; ++stellen) {
    d.n->SetNachkommastellen(stellen);
    const double schritt = std::pow(10.0, -stellen);
    for (double basis : {0.0, 1.0, 2.0, -3.0, 12345.0}) {
      for (int k = 0; k < 8; ++k) {
        // Places w half a unit beyond the last shown digit. With 0 places, 2.5 is an exact tie and
        // gives "2", while 3.5 gives "4". With 2 places, 0.005 is stored slightly above the half
        // and gives "0.01". Base -3 with k = 2 gives -0.5, which printf writes as "-0".
        const double w = basis + (k + 0.5) * schritt;
        char erwartet[64];
        std::snprintf(erwartet, sizeof erwartet, "%.*f", stellen, w);
        ASSERT_EQ(d.n->Formatiert(w), erwartet) << "F" << stellen << " " << w;
      }
    }
  }
}

TEST(NumericUpDown, VorlageOhneText) {
  // Created before the field, so that it is in place when the template without its text part is
  // applied.
  Fehlersenke senke;
  Drehfeld d;
  auto vorlage = ControlTemplate::Fuer<NumericUpDown>(
      [](NumericUpDown&, VorlagenKontext&) -> Ref<FrameworkElement> { return Neu<StackPanel>(); });
  d.n->SetTemplate(vorlage);
  d.Ordne();
  // ASSERT and not EXPECT, because the next line reads the first message and needs it to exist.
  ASSERT_EQ(senke.Anzahl(), 1u);
  EXPECT_NE(senke.Meldungen()[0].find("PART_Text"), std::string::npos) << senke.Meldungen()[0];
  EXPECT_FALSE(d.n->Uebernimm());
  // Without a text part there is nothing to commit, yet stepping still works on the value: 0 + 5 =
  // 5.
  d.n->Schritt(5);
  EXPECT_EQ(d.n->Value(), 5);
}

}  // namespace
}  // namespace velmor::ui
