// Die Zahlbox im Testfenster mit ihrer eingebauten Vorlage: Tasten, Rad und Fokus über die
// Eingabeverwaltung, der Rechner als Tabelle.

#include "ui/controls/basic/NumberBox.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "base/Kultur.h"
#include "ui/controls/basic/ButtonBase.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

// Puts a NumberBox and a second TextBox into a test window and records value changes as pairs of
// old and new value. Tests set text with Tippe, commit it with a key or by moving the focus
// through Verlasse, and then read the value, the text or the recorded pairs. Keys go to the
// focused element, so Fokus comes before Taste. The helpers that change focus, keys or text run
// layout afterwards, so that checks see the updated parts.
struct Zahlfeld {
  Ref<StackPanel> W = Neu<StackPanel>();
  test::Testfenster F{W, 400, 200};
  Ref<NumberBox> b = Neu<NumberBox>();
  Ref<TextBox> anderes = Neu<TextBox>();
  std::vector<std::pair<double, double>> wechsel;
  // Declared after b and wechsel because it uses both; being destroyed first, it ends the
  // subscription before the vector goes away.
  base::Abonnement abo = b->ValueChanged().Abonniere([this](NumberBox&, NumberBoxValueChangedEventArgs& e) {
    wechsel.emplace_back(e.AlterWert, e.NeuerWert);
  });

  Zahlfeld() {
    Textanzeige::TrageEin();
    TextElement::SetSchriftbibliothek(*W, test::Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    W->SetWidth(400);
    W->SetHeight(200);
    b->SetWidth(300);
    W->FuegeHinzu(b);
    W->FuegeHinzu(anderes);
    F.Eingabe();
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 400, 200); }
  TextBox& Text() { return *b->GetTemplateChild<TextBox>("PART_Text", true); }
  void Fokus() {
    // The focus goes to the inner text box, since the NumberBox itself is not focusable.
    F.Eingabe().Fokussiere(&Text());
    Ordne();
  }
  void Verlasse() {
    F.Eingabe().Fokussiere(anderes.get());
    Ordne();
  }
  void Taste(Key k) {
    F.Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0));
    F.Sende(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0));
    Ordne();
  }
  void Tippe(const std::string& text) {
    // Replaces the whole text without key events. The value does not follow until Enter or loss of
    // focus commits it.
    Text().SetText(text);
    Ordne();
  }
  Visibility Knoepfe() { return b->GetTemplateChild<UIElement>("PART_Knoepfe", true)->Visibility(); }
};

TEST(NumberBox, Rechner) {
  const base::Kultur& inv = base::Kultur::Invariant();
  const base::Kultur& de = *base::Kultur::Suche("de-DE");
  struct Fall {
    std::string ausdruck;
    std::optional<double> invariant, deutsch;
  };
  // Brackets may nest 63 deep; the 64th level makes the expression invalid. The rows with 63 and
  // 64 minus signs check the same limit for chained signs.
  const std::string tief63 = std::string(63, '(') + "7" + std::string(63, ')');
  const std::string tief64 = std::string(64, '(') + "7" + std::string(64, ')');
  // Starting from one character and adding two at a time, the loop ends at exactly 999 characters:
  // 500 ones, sum 500. Appending "0" turns the last 1 into 10, giving 499 + 10 = 509 at 1000
  // characters. One more blank exceeds the length limit, although it would not change the result.
  std::string lang = "1";
  while (lang.size() < 999)
    lang += "+1";
  const auto nichts = std::nullopt;
  // The table pins down the grammar. A sign binds tighter than the power, so -2^2 is (-2)^2 = 4.
  // Powers group from the right, 2^(3^2) = 512, while division groups from the left, (8/4)/2 = 1.
  // Results that are not finite, such as 1/0 or 10^400, count as no result.
  const Fall faelle[] = {
      {"2*(3+4)", 14, 14},
      {"1+2*3", 7, 7},
      {"10-4-3", 3, 3},
      {"2*3^2", 18, 18},
      {"2^3^2", 512, 512},
      {"-2^2", 4, 4},
      {"2^-1", 0.5, 0.5},
      {"--3", 3, 3},
      {"+-+3", -3, -3},
      {" ( 1 + 2 ) * 3 ", 9, 9},
      {"\u00A01\u20032", nichts, nichts},
      {"8/4/2", 1, 1},
      {"1/0", nichts, nichts},
      {"0/0", nichts, nichts},
      {"1/0-1/0", nichts, nichts},
      {"1.5*2", 3, nichts},
      {"1,5*2", nichts, 3},
      {"1.2.3", nichts, nichts},
      {"1,2,3", nichts, nichts},
      {".5+.5", 1, nichts},
      {"\u0661\u0662+\u0663", 15, 15},  // arabisch-indische Ziffern
      {"\u00B2", nichts, nichts},
      {"1e3", nichts, nichts},
      {"", nichts, nichts},
      {"()", nichts, nichts},
      {"(1", nichts, nichts},
      {"1)", nichts, nichts},
      {"2 3", nichts, nichts},
      {"1+", nichts, nichts},
      {"10^400", nichts, nichts},
      {tief63, 7, 7},
      {tief64, nichts, nichts},
      {std::string(63, '-') + "1", -1, -1},
      {std::string(64, '-') + "1", nichts, nichts},
      {lang, 500, 500},               // 999 Zeichen
      {lang + "0", 509, 509},         // 1000 Zeichen
      {lang + "0 ", nichts, nichts},  // 1001 Zeichen
  };
  for (const Fall& f : faelle) {
    // Shortened because some expressions run to about a thousand characters.
    SCOPED_TRACE(f.ausdruck.substr(0, 40));
    EXPECT_EQ(NumberBox::Rechne(f.ausdruck, &inv), f.invariant);
    EXPECT_EQ(NumberBox::Rechne(f.ausdruck, &de), f.deutsch);
  }
  // A missing culture is a caller error and throws, unlike a bad expression, which yields an empty
  // result.
  EXPECT_THROW(NumberBox::Rechne("1", nullptr), base::ArgumentFehler);
}

TEST(NumberBox, VorlageUndTeile) {
  Zahlfeld z;
  EXPECT_FALSE(z.b->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(z.b->AutomationDaten().Rolle(), AutomationRolle::Drehfeld);
  // NaN stands for "no number" and goes with an empty text.
  EXPECT_TRUE(std::isnan(z.b->Value()));
  EXPECT_EQ(z.b->Text(), "");
  auto kopf = z.b->GetTemplateChild<TextBlock>("PART_Kopf", true);
  EXPECT_EQ(kopf->Visibility(), Visibility::Collapsed);
  z.b->SetHeader("Breite");
  EXPECT_EQ(kopf->Text(), "Breite");
  EXPECT_EQ(kopf->Visibility(), Visibility::Visible);
  EXPECT_EQ(z.b->AutomationDaten().Name(), "Breite");
  z.b->SetPlaceholderText("Zahl");
  EXPECT_EQ(z.Text().PlaceholderText(), "Zahl");
  auto hoch = z.b->GetTemplateChild<ButtonBase>("PART_Hoch", true);
  EXPECT_FALSE(hoch->GetValue(UIElement::FocusableProperty));
  EXPECT_EQ(hoch->Width(), 28);
  EXPECT_EQ(z.Knoepfe(), Visibility::Collapsed);
  z.b->SetSpinButtonPlacementMode(NumberBoxSpinButtonPlacementMode::Inline);
  EXPECT_EQ(z.Knoepfe(), Visibility::Visible);
  z.b->SetSpinButtonPlacementMode(NumberBoxSpinButtonPlacementMode::Compact);
  EXPECT_EQ(z.Knoepfe(), Visibility::Collapsed);
  z.Fokus();
  EXPECT_EQ(z.Knoepfe(), Visibility::Visible) << "Compact zeigt die Knöpfe mit dem Fokus";
  z.Verlasse();
  EXPECT_EQ(z.Knoepfe(), Visibility::Collapsed);
  // Ein Klick auf einen Drehknopf geht einen Schritt.
  RoutedEventArgs klick(ButtonBase::ClickEvent);
  // The event is raised directly on the part, so this works although the buttons are collapsed at
  // this point. The value is still NaN and the step counts from 0, giving 1.
  hoch->RaiseEvent(&klick);
  EXPECT_EQ(z.b->Value(), 1);
  auto runter = z.b->GetTemplateChild<ButtonBase>("PART_Runter", true);
  RoutedEventArgs klick2(ButtonBase::ClickEvent);
  runter->RaiseEvent(&klick2);
  // Two raises with the same argument object count as two steps: 1, 0, -1.
  runter->RaiseEvent(&klick2);
  EXPECT_EQ(z.b->Value(), -1);
  EXPECT_EQ(z.b->AutomationDaten().HelpText(), "-1");
}

TEST(NumberBox, UebernehmenUndTasten) {
  Zahlfeld z;
  z.Fokus();
  z.Tippe("2.5");
  z.Taste(Key::Enter);
  EXPECT_EQ(z.b->Value(), 2.5);
  z.Tippe("  ");
  z.Taste(Key::Enter);
  EXPECT_TRUE(std::isnan(z.b->Value())) << "ein leerer Text heisst keine Zahl";
  z.Taste(Key::Up);
  EXPECT_EQ(z.b->Value(), 1) << "ein Schritt von NaN geht von 0 aus";
  z.Taste(Key::PageUp);
  // PageUp uses the large step, 10 by default, so 1 becomes 11. Down and PageDown then take away 1
  // and 10 and end at 0.
  EXPECT_EQ(z.b->Value(), 11);
  z.Taste(Key::Down);
  z.Taste(Key::PageDown);
  EXPECT_EQ(z.b->Value(), 0);
  EXPECT_EQ(z.Text().Text(), "0");
  // Ungültiges wird überschrieben, Escape holt den Wert zurück.
  z.Tippe("abc");
  z.Taste(Key::Enter);
  EXPECT_EQ(z.Text().Text(), "0");
  z.Tippe("1,5");
  // Escape discards the uncommitted text and writes the current value back.
  z.Taste(Key::Escape);
  EXPECT_EQ(z.Text().Text(), "0");
  EXPECT_EQ(z.b->Value(), 0);
  // Maximum 10: 15 wird 10.
  z.b->SetMaximum(10);
  z.Tippe("15");
  z.Taste(Key::Enter);
  EXPECT_EQ(z.b->Value(), 10);
  EXPECT_EQ(z.Text().Text(), "10");
  // Mit Disabled bleibt ungültiger Text stehen, und ein Pfeil geht keinen Schritt.
  z.b->SetValidationMode(NumberBoxValidationMode::Disabled);
  z.Tippe("1x");
  z.Taste(Key::Up);
  EXPECT_EQ(z.Text().Text(), "1x");
  EXPECT_EQ(z.b->Value(), 10);
  // Ausdrücke nur mit AcceptsExpression; Verlassen übernimmt.
  z.b->SetValidationMode(NumberBoxValidationMode::InvalidInputOverwritten);
  z.Tippe("2*(1+2)");
  z.Taste(Key::Enter);
  // Without AcceptsExpression the formula is invalid input, so the value stays 10 and the text is
  // overwritten. That is why it has to be typed again below.
  EXPECT_EQ(z.b->Value(), 10);
  z.b->SetAcceptsExpression(true);
  z.Tippe("2*(1+2)");
  z.Verlasse();
  EXPECT_EQ(z.b->Value(), 6);
  EXPECT_EQ(z.Text().Text(), "6");
  ASSERT_FALSE(z.wechsel.empty());
  EXPECT_EQ(z.wechsel.back(), std::make_pair(10.0, 6.0));
}

TEST(NumberBox, GrenzenUndUmlauf) {
  Zahlfeld z;
  z.b->SetMinimum(0);
  z.b->SetMaximum(10);
  z.b->SetIsWrapEnabled(true);
  z.b->SetValue(10);
  // A step past the limit lands on the opposite limit, not on the remainder: 10 + 1 gives 0, and 0
  // - 1 gives 10.
  z.b->Schritt(1);
  EXPECT_EQ(z.b->Value(), 0);
  z.b->Schritt(-1);
  EXPECT_EQ(z.b->Value(), 10);
  // Ein unendlicher Wert bleibt in den Grenzen.
  z.b->SetValue(INFINITY);
  EXPECT_EQ(z.b->Value(), 10);
  z.b->SetValue(-INFINITY);
  EXPECT_EQ(z.b->Value(), 0);
  z.b->SetMinimum(5);
  EXPECT_EQ(z.b->Value(), 5) << "eine neue Grenze begrenzt neu";
  z.b->SetMaximum(2);
  EXPECT_EQ(z.b->Value(), 5) << "Maximum unter Minimum zählt als Minimum";

  Zahlfeld frei;
  frei.b->SetIsWrapEnabled(true);
  frei.b->SetValue(DBL_MAX);
  // The step must be this large: adding 1 to DBL_MAX would be rounded away, whereas 1e300
  // overflows to infinity and so tests the clamp back to DBL_MAX.
  frei.b->Schritt(1e300);
  EXPECT_EQ(frei.b->Value(), DBL_MAX) << "ohne Grenzen kein Umlauf, nur der Anschlag";
  frei.b->SetValue(INFINITY);
  EXPECT_EQ(frei.b->Value(), DBL_MAX);
  frei.b->SetValue(-INFINITY);
  EXPECT_EQ(frei.b->Value(), -DBL_MAX);
  // An infinite Maximum is accepted, yet the value itself stays finite.
  frei.b->SetMaximum(INFINITY);
  frei.b->SetValue(INFINITY);
  EXPECT_EQ(frei.b->Value(), DBL_MAX);

  // Rejected settings throw instead of being corrected: a NaN limit, a negative or infinite step,
  // and an undefined enum value.
  EXPECT_THROW(z.b->SetMinimum(NAN), base::Fehler);
  EXPECT_THROW(z.b->SetSmallChange(-1), base::Fehler);
  EXPECT_THROW(z.b->SetLargeChange(INFINITY), base::Fehler);
  EXPECT_THROW(z.b->SetSpinButtonPlacementMode(static_cast<NumberBoxSpinButtonPlacementMode>(3)),
               base::Fehler);
}

TEST(NumberBox, FormenUndKultur) {
  Zahlfeld z;
  // The current culture is global state. It is reset at the end of the test so that later tests do
  // not format and parse with a decimal comma.
  base::Kultur::SetzeAktuell(base::Kultur::Suche("de-DE"));
  z.b->SetValue(1234.5);
  EXPECT_EQ(z.b->Text(), "1234,5");
  z.b->SetNumberFormat("F2");
  EXPECT_EQ(z.b->Text(), "1234,50");
  z.b->SetNumberFormat("");
  EXPECT_EQ(z.b->NumberFormat(), "G");
  // A try block is used here because the message is checked too: it must quote the rejected
  // format.
  try {
    z.b->SetNumberFormat("N2");
    ADD_FAILURE();
  } catch (const base::Fehler& e) {
    EXPECT_NE(std::string(e.what()).find("„N2“"), std::string::npos) << e.what();
  }
  z.Fokus();
  z.Tippe("2,25");
  z.Taste(Key::Enter);
  EXPECT_EQ(z.b->Value(), 2.25);
  // In this culture the point could be read as a group separator, giving 1000. It is rejected
  // instead, and the value stays 2.25.
  z.Tippe("1.000");
  z.Taste(Key::Enter);
  EXPECT_EQ(z.b->Value(), 2.25) << "kein Gruppentrenner";
  base::Kultur::SetzeAktuell(nullptr);
}

TEST(NumberBox, RadNurMitFokus) {
  Zahlfeld z;
  z.b->SetValue(5);
  const auto rad = [&](double delta) {
    // The wheel event takes window coordinates, so a point inside the text box is converted first.
    const graphics::Point mitte = z.Text().LokalZuWurzel().Transform(20, 10);
    z.F.Sende(EingabeEreignis::Rad(1, ModifierKeys::None, 0, mitte.X, mitte.Y, 0, delta));
    z.Ordne();
  };
  // The pointer is over the box, but without focus the wheel leaves the value alone.
  rad(120);
  EXPECT_EQ(z.b->Value(), 5);
  z.Fokus();
  rad(120);
  EXPECT_EQ(z.b->Value(), 6);
  // The sign of the delta sets the direction and its size is ignored: 120 added one step, and -3
  // takes one away.
  rad(-3);
  EXPECT_EQ(z.b->Value(), 5) << "ein Schritt je Ereignis, wie gross es auch sei";
}

}  // namespace
}  // namespace velmor::ui
