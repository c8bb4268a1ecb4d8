// Der Themewechsel eines ganzen Baums mit seinen Abkürzungen gegen die gerade Form: zwei gleiche
// Zufallsbäume aus Knöpfen, Kästchen, Optionsfeldern und Bildlaufleisten (in Rahmen und Stapeln,
// verschoben, verborgen, gesperrt, mit lokalen Werten) in je einem Testfenster, durch dieselben
// Wechsel zwischen hellem, dunklem und Akzentthema und dieselben Zustandsänderungen dazwischen. Nach
// jedem Bild sind die Pixel beider Fenster gleich und gleich einem ganz neu gemalten Bild, und jede
// geprüfte Eigenschaft jedes Visuals hat in beiden Bäumen denselben Wert. Ein Element, das auf den
// Wechsel hin ein Kind verbirgt oder verschiebt, prüft, dass auch der alte Ort neu gemalt wird.
// Rahmen mit eigenen Ressourcen (Pinsel und Masse des Themas überdeckt, ein ungültiges Mass, das die
// Suche überspringt, ein eingebundenes eingefrorenes Wörterbuch), die zwischen zwei Wechseln auch
// geändert werden, prüfen die Suche über die rohen Elternzeiger und das Verzeichnis des Themas.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Uhr.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/RadioButton.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarGlyphe.h"
#include "ui/theme/KlarRand.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::Matrix;

PinselRef Voll(std::uint32_t argb) {
  return std::make_shared<graphics::SolidColorBrush>(Color::FromArgb(
      std::uint8_t(argb >> 24), std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb)));
}

// Verbirgt auf jeden Wechsel hin sein erstes Kind oder zeigt es wieder und schiebt das zweite hin
// und her: der Baum ändert seine Ausdehnung mitten im Wechsel.
class Umschalter : public FrameworkElement {
  VELMOR_TYP()
 public:
  Ref<Border> Erstes = Neu<Border>(), Zweites = Neu<Border>();
  void Baue() {
    Erstes->SetBackground(Voll(0xFFD02020));
    Zweites->SetBackground(Voll(0xFF20A040));
    AddVisualChild(Erstes);
    AddVisualChild(Zweites);
  }

 protected:
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override {
    FrameworkElement::OnThemeChanged(alt, neu);
    Erstes->SetVisibility(neu.Dunkel ? Visibility::Collapsed : Visibility::Visible);
    zug_ = !zug_;
    Zweites->SetRenderTransform(zug_ ? Matrix::CreateTranslation(37, 23) : Matrix::Identity());
  }

 private:
  bool zug_ = false;
};
const Typ& Umschalter::KlassenTyp() {
  static const Typ typ("Umschalter", &FrameworkElement::KlassenTyp());
  return typ;
}

constexpr double kBreite = 360, kHoehe = 260;

std::string FarbText(const PinselRef& p) {
  if (!p)
    return "keiner";
  if (const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(p.get()))
    return std::to_string(v->Color().A) + "," + std::to_string(v->Color().R) + "," +
           std::to_string(v->Color().G) + "," + std::to_string(v->Color().B);
  return "anderer";
}

// Ein Fenster mit einem Zufallsbaum; zwei mit demselben Samen sind gleich gebaut.
struct Fenster {
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Baukasten B{kBreite, kHoehe};
  std::vector<Ref<Control>> Steuer;
  std::vector<Ref<Umschalter>> Schalter;
  std::vector<Ref<Border>> Rahmen;
  // Zuhörer, die AendereBaum an Teile der Vorlagen hängt, und was sie hörten.
  std::vector<std::unique_ptr<IVerwerfbar>> Zuhoerer;
  std::vector<std::string> Gehoert;
  std::mt19937 Zufall;

  Fenster(std::uint32_t samen, bool mitTakt) : Zufall(samen) {
    if (mitTakt) {
      B.Fenster->Taktuhr = &Uhr;
      B.Fenster->Eingabe();
    }
    B.Wurzel->SetTheme(Klar::Hell());
    if (Ganz(3) == 0)
      B.Wurzel->SetRenderTransform(Matrix::CreateTranslation(Ganz(9) - 4, Ganz(9) - 4));
    // Eine kleinere Wurzel: was über sie hinausragt, zeigt das Fenster trotzdem.
    if (samen % 2 == 0) {
      B.Wurzel->SetWidth(kBreite - 80);
      B.Wurzel->SetHeight(kHoehe - 60);
    }
    const int anzahl = 6 + Ganz(14);
    for (int i = 0; i < anzahl; ++i)
      FuegeZufaelligHinzu();
    B.Layout();
  }

  int Ganz(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Zufall); }

  Ref<FrameworkElement> Element(int tiefe) {
    Ref<FrameworkElement> e;
    const int art = tiefe < 2 ? Ganz(9) : Ganz(6);
    switch (art) {
      case 0:
      case 1:
        e = Knopf(Neu<Button>());
        break;
      case 2:
        e = Knopf(Neu<CheckBox>());
        break;
      case 3:
        e = Knopf(Neu<RadioButton>());
        break;
      case 4:
        e = Knopf(Neu<ToggleButton>());
        break;
      case 5: {
        auto l = Neu<ScrollBar>();
        l->SetOrientation(Ganz(2) ? Orientation::Horizontal : Orientation::Vertical);
        l->SetMaximum(100);
        l->SetValue(Ganz(100));
        e = Knopf(l);
        break;
      }
      case 6: {
        auto r = Neu<Border>();
        r->SetBackground(Voll(0xFF000000u | std::uint32_t(Ganz(1 << 24))));
        r->SetPadding(Thickness{3, 3, 3, 3});
        if (Ganz(2))
          Ressourcen(*r);
        r->SetChild(Element(tiefe + 1));
        e = r;
        break;
      }
      case 7: {
        auto s = Neu<StackPanel>();
        s->SetOrientation(Ganz(2) ? Orientation::Horizontal : Orientation::Vertical);
        for (int i = 0, n = 1 + Ganz(3); i < n; ++i) {
          Ref<FrameworkElement> k = Element(tiefe + 1);
          k->SetWidth(16 + Ganz(30));
          k->SetHeight(12 + Ganz(20));
          s->FuegeHinzu(k);
        }
        e = s;
        break;
      }
      default: {
        auto u = Neu<Umschalter>();
        u->Baue();
        Schalter.push_back(u);
        e = u;
      }
    }
    if (Ganz(6) == 0)
      e->SetRenderTransform(Ganz(2) ? Matrix::CreateTranslation(Ganz(21) - 10, Ganz(21) - 10)
                                    : Matrix::CreateScale(0.5 + Ganz(3) * 0.25, 1));
    if (Ganz(10) == 0)
      e->SetVisibility(Ganz(2) ? Visibility::Hidden : Visibility::Collapsed);
    if (Ganz(12) == 0)
      e->SetOpacity(0.5);
    return e;
  }

  Ref<FrameworkElement> Knopf(const Ref<Control>& c) {
    if (Ganz(5) == 0)
      c->SetIsEnabled(false);
    if (Ganz(6) == 0)
      c->SetBackground(Voll(0xFF3050A0));
    if (Ganz(8) == 0)
      TextElement::SetForeground(*c, Voll(0xFF102030));
    if (c->TypVon().IstEin(ToggleButton::KlassenTyp()) && Ganz(2))
      static_cast<ToggleButton&>(*c).SetIsChecked(Ganz(3) == 0 ? std::optional<bool>()
                                                               : std::optional<bool>(true));
    Steuer.push_back(c);
    return c;
  }

  // Eigene Ressourcen eines Rahmens, die Schlüssel des Themas überdecken.
  void Ressourcen(Border& r) {
    ResourceDictionary& d = r.Resources();
    if (Ganz(2))
      d.Setze(&Klar::Farben::Flaeche, Voll(0xFF000000u | std::uint32_t(Ganz(1 << 24))));
    if (Ganz(2))
      d.Setze(&Klar::Farben::Akzent, Voll(0xFF800000u | std::uint32_t(Ganz(1 << 16))));
    if (Ganz(2))
      d.Setze(&ThemeMasse::Eckenradius, CornerRadius{double(Ganz(9)), 2, double(Ganz(9)), 0});
    // Ungültig: die Setter mit Prüfung suchen weiter aussen.
    if (Ganz(2))
      d.Setze(&ThemeMasse::Innenabstand, Thickness{-1, 2, 2, 2});
    if (Ganz(2))
      d.Setze(&ThemeMasse::Leistendicke, 6.0 + Ganz(12));
    if (Ganz(3) == 0) {
      auto eingebunden = std::make_shared<ResourceDictionary>();
      eingebunden->Setze(&Klar::Farben::Rand, Voll(0xFF00A000u | std::uint32_t(Ganz(256))));
      eingebunden->Setze(&Klar::Farben::TextPrimaer, Voll(0xFF0000C0u | std::uint32_t(Ganz(256) << 16)));
      eingebunden->FriereEin();
      d.MergedDictionaries().Add(eingebunden);
    }
    Rahmen.push_back(std::static_pointer_cast<Border>(r.shared_from_this()));
  }

  // Eine Zustandsänderung zwischen zwei Wechseln; beide Fenster ziehen dieselbe.
  void Aendere(int welches, int wie) {
    if (!Rahmen.empty() && wie >= 6) {
      // Ein Wörterbuch ändert sich: der Teilbaum liest seine Ressourcen neu.
      Border& r = *Rahmen[static_cast<std::size_t>(welches) % Rahmen.size()];
      r.Resources().Setze(&Klar::Farben::FlaecheUeber, Voll(wie % 2 ? 0xFF405060 : 0xFF605040));
      r.Resources().Setze(&ThemeMasse::Schaltflaechenhoehe, 20.0 + welches % 7);
      return;
    }
    if (Steuer.empty())
      return;
    Control& c = *Steuer[static_cast<std::size_t>(welches) % Steuer.size()];
    switch (wie % 3) {
      case 0:
        c.SetIsEnabled(!c.IsEnabled());
        break;
      case 1:
        if (c.TypVon().IstEin(ToggleButton::KlassenTyp()))
          static_cast<ToggleButton&>(c).SetIsChecked(
              !static_cast<ToggleButton&>(c).IsChecked().value_or(false));
        break;
      default:
        c.SetBackground(wie % 2 ? Voll(0xFFA0A020) : nullptr);
    }
  }

  // Ein zufälliges Element in zufälliger Grösse und Lage auf der Wurzel.
  void FuegeZufaelligHinzu() {
    Ref<FrameworkElement> e = Element(0);
    const double b = 30 + Ganz(90), h = 20 + Ganz(60);
    e->SetWidth(b);
    e->SetHeight(h);
    Canvas::SetLeft(e.get(), Ganz(int(kBreite - b)));
    Canvas::SetTop(e.get(), Ganz(int(kHoehe - h)));
    B.Wurzel->FuegeHinzu(e);
  }

  // Änderungen am Baum selbst: ein lokaler Vordergrund an einem Teil einer Vorlage, gesetzt oder
  // wieder gelöscht (der Teil erbt dann wieder); ein neuer Zuhörer am Vordergrund eines Teils; ein
  // Steuerelement mehr auf der Wurzel oder eines weniger; ein Text als Inhalt; lokale Werte, die die
  // Bindungen der Vorlage schreiben, an einem Teil überschrieben oder gelöscht (die nächste Runde
  // findet ein anderes oder ein leeres Fach Lokal vor).
  void AendereBaum(int welches, int wie) {
    if (wie == 3) {
      const std::int32_t n = B.Wurzel->Children().Count();
      if (welches % 2 == 0 || n == 0) {
        FuegeZufaelligHinzu();
      } else {
        B.Wurzel->Children().RemoveAt(welches % n);
      }
      return;
    }
    if (Steuer.empty())
      return;
    Control& c = *Steuer[static_cast<std::size_t>(welches) % Steuer.size()];
    if (wie == 4) {
      // Ein Text als Inhalt: sein Textblock zeichnet den geerbten Vordergrund.
      if (c.TypVon().IstEin(ContentControl::KlassenTyp()))
        static_cast<ContentControl&>(c).SetContent(std::string(welches % 2 ? "Ab" : "Wechsel"));
      return;
    }
    std::vector<Visual*> teile;
    const std::function<void(Visual&)> sammle = [&](Visual& v) {
      teile.push_back(&v);
      for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
        sammle(*v.GetVisualChild(i));
    };
    for (std::int32_t i = 0; i < c.KinderAnzahl(); ++i)
      sammle(*c.GetVisualChild(i));
    if (teile.empty())
      return;
    Visual* teil = teile[static_cast<std::size_t>(welches / 3) % teile.size()];
    switch (wie) {
      case 0:
        TextElement::SetForeground(*teil, Voll(0xFF000000u | (std::uint32_t(welches) * 40503u & 0xFFFFFFu)));
        break;
      case 1:
        teil->ClearValue(TextElement::ForegroundProperty);
        break;
      case 5:
        if (teil->TypVon().IstEin(Border::KlassenTyp())) {
          auto& r = static_cast<Border&>(*teil);
          r.SetBackground(Voll(0xFF000000u | (std::uint32_t(welches) * 2654435761u & 0xFFFFFFu)));
          r.SetBorderThickness(Thickness{double(welches % 3), 1, 0, 2});
          r.SetCornerRadius(CornerRadius{double(welches % 5), 0, 1, 0});
        }
        teil->SetOpacity(0.25 + (welches % 3) * 0.25);
        break;
      case 6:
        for (const VelmorProperty<>* e :
             {static_cast<const VelmorProperty<>*>(Border::BackgroundProperty),
              static_cast<const VelmorProperty<>*>(Border::BorderBrushProperty),
              static_cast<const VelmorProperty<>*>(Border::BorderThicknessProperty),
              static_cast<const VelmorProperty<>*>(Border::CornerRadiusProperty),
              static_cast<const VelmorProperty<>*>(Visual::OpacityProperty),
              static_cast<const VelmorProperty<>*>(FrameworkElement::MarginProperty)})
          if (e->IsAttached() || teil->TypVon().IstEin(e->OwnerType()))
            teil->ClearValue(e);
        break;
      default:
        Zuhoerer.push_back(teil->Abonniere(TextElement::ForegroundProperty, [this, teil] {
          Gehoert.push_back(teil->TypVon().Name() + "=" + FarbText(TextElement::GetForeground(*teil)));
        }));
    }
  }

  void Bild(int ms) {
    Uhr.Vergehe(std::chrono::milliseconds(ms));
    B.Layout();
    B.Fenster->Bild();
  }
};

::testing::AssertionResult GleichePixel(const graphics::PixelFlaeche& a, const graphics::PixelFlaeche& b) {
  for (std::int32_t y = 0; y < a.Hoehe(); ++y)
    for (std::int32_t x = 0; x < a.Breite(); ++x)
      if (a(x, y) != b(x, y))
        return ::testing::AssertionFailure()
               << "Pixel (" << x << ", " << y << "): " << std::hex << a(x, y) << " gegen " << b(x, y);
  return ::testing::AssertionSuccess();
}

// Derselbe Baum ganz neu gemalt.
::testing::AssertionResult WieNeuGemalt(Fenster& f) {
  Testfenster neu(f.B.Wurzel, static_cast<std::int32_t>(kBreite), static_cast<std::int32_t>(kHoehe));
  neu.Ganz = true;
  neu.Bild();
  return GleichePixel(f.B.Fenster->Flaeche(), neu.Flaeche());
}

// Die Werte, die Stile und Vorlagen schreiben, Visual für Visual; die erste Abweichung.
void VergleicheWerte(const Visual& a, const Visual& b, const std::string& weg, std::string& fehler) {
  if (!fehler.empty())
    return;
  if (&a.TypVon() != &b.TypVon()) {
    fehler = weg + ": " + a.TypVon().Name() + " gegen " + b.TypVon().Name();
    return;
  }
  const auto pruefe = [&](auto* eigenschaft) {
    using T = std::remove_cvref_t<decltype(a.GetValue(eigenschaft))>;
    const T x = a.GetValue(eigenschaft), y = b.GetValue(eigenschaft);
    bool gleich;
    std::string text;
    if constexpr (std::is_same_v<T, PinselRef>) {
      gleich = FarbText(x) == FarbText(y);
      text = FarbText(x) + " gegen " + FarbText(y);
    } else {
      gleich = Wertart<T>::Gleich(x, y);
      text = Wertart<T>::Text(x) + " gegen " + Wertart<T>::Text(y);
    }
    if (!gleich && fehler.empty())
      fehler = weg + " " + a.TypVon().Name() + "." + eigenschaft->Name() + ": " + text;
  };
  pruefe(Border::BackgroundProperty);
  pruefe(Border::BorderBrushProperty);
  pruefe(Border::BorderThicknessProperty);
  pruefe(Border::CornerRadiusProperty);
  pruefe(Control::BackgroundProperty);
  pruefe(Control::BorderBrushProperty);
  pruefe(Control::BorderThicknessProperty);
  pruefe(Control::PaddingProperty);
  pruefe(Control::CornerRadiusProperty);
  pruefe(TextElement::ForegroundProperty);
  pruefe(KlarRand::RandProperty);
  pruefe(KlarRand::UntenProperty);
  pruefe(KlarRand::DickeProperty);
  pruefe(KlarRand::CornerRadiusProperty);
  pruefe(KlarGlyphe::FormProperty);
  pruefe(KlarGlyphe::FuellungProperty);
  pruefe(FrameworkElement::MarginProperty);
  pruefe(FrameworkElement::WidthProperty);
  pruefe(FrameworkElement::HeightProperty);
  pruefe(FrameworkElement::MinHeightProperty);
  pruefe(FrameworkElement::HorizontalAlignmentProperty);
  pruefe(FrameworkElement::VerticalAlignmentProperty);
  pruefe(DockPanel::DockProperty);
  pruefe(Visual::VisibilityProperty);
  pruefe(Visual::OpacityProperty);
  pruefe(Visual::RenderTransformProperty);
  if (a.Lage() != b.Lage() && fehler.empty())
    fehler =
        weg + " " + a.TypVon().Name() + ": Lage " + Druckform(a.Lage()) + " gegen " + Druckform(b.Lage());
  if (a.KinderAnzahl() != b.KinderAnzahl()) {
    if (fehler.empty())
      fehler = weg + ": " + std::to_string(a.KinderAnzahl()) + " gegen " + std::to_string(b.KinderAnzahl()) +
               " Kinder";
    return;
  }
  for (std::int32_t i = 0; i < a.KinderAnzahl(); ++i)
    VergleicheWerte(*a.GetVisualChild(i), *b.GetVisualChild(i), weg + "/" + std::to_string(i), fehler);
}

// Schaltet die Abkürzungen für die gerade Form ab.
struct Gerade {
  Gerade() {
    Visual::Meldehalt::SetzeAus(true);
    Animator::SetzeGerade(true);
    FrameworkElement::SetzeGeradeSuche(true);
    ResourceDictionary::SetzeOhneVerzeichnis(true);
  }
  ~Gerade() {
    Visual::Meldehalt::SetzeAus(false);
    Animator::SetzeGerade(false);
    FrameworkElement::SetzeGeradeSuche(false);
    ResourceDictionary::SetzeOhneVerzeichnis(false);
  }
};

// Schreibt jede Meldung der geprüften Eigenschaften jedes Visuals eines Baums mit: Weg, Eigenschaft und
// der neue Wert, in der Folge der Meldungen.
struct Mitschrift {
  std::vector<std::string> Zeilen;
  std::vector<std::unique_ptr<IVerwerfbar>> Abos;

  ~Mitschrift() {
    for (auto& abo : Abos)
      abo->Dispose();
  }

  template <class T>
  void Hoere(Visual& v, const VelmorProperty<T>* eigenschaft, const std::string& weg) {
    if (!eigenschaft->IsAttached() && !v.TypVon().IstEin(eigenschaft->OwnerType()))
      return;
    Abos.push_back(v.Abonniere(eigenschaft, [this, &v, eigenschaft, weg] {
      const T wert = v.GetValue(eigenschaft);
      std::string text;
      if constexpr (std::is_same_v<T, PinselRef>)
        text = FarbText(wert);
      else
        text = Wertart<T>::Text(wert);
      Zeilen.push_back(weg + " " + eigenschaft->Name() + "=" + text);
    }));
  }

  void HoereAlles(Visual& v, const std::string& weg) {
    Hoere(v, Border::BackgroundProperty, weg);
    Hoere(v, Border::BorderBrushProperty, weg);
    Hoere(v, Border::CornerRadiusProperty, weg);
    Hoere(v, Control::BackgroundProperty, weg);
    Hoere(v, Control::BorderBrushProperty, weg);
    Hoere(v, Control::BorderThicknessProperty, weg);
    Hoere(v, Control::PaddingProperty, weg);
    Hoere(v, TextElement::ForegroundProperty, weg);
    Hoere(v, KlarRand::RandProperty, weg);
    Hoere(v, KlarRand::UntenProperty, weg);
    Hoere(v, KlarGlyphe::FormProperty, weg);
    Hoere(v, KlarGlyphe::FuellungProperty, weg);
    Hoere(v, FrameworkElement::MarginProperty, weg);
    Hoere(v, FrameworkElement::MinHeightProperty, weg);
    Hoere(v, Visual::VisibilityProperty, weg);
    Hoere(v, Visual::OpacityProperty, weg);
    for (std::int32_t i = 0; i < v.KinderAnzahl(); ++i)
      HoereAlles(*v.GetVisualChild(i), weg + "/" + std::to_string(i));
  }
};

// Die Zahl der Wertspeicher jedes Visuals: Vorabladen legt keinen an.
void VergleicheSpeicher(const Visual& a, const Visual& b, const std::string& weg, std::string& fehler) {
  if (!fehler.empty() || a.KinderAnzahl() != b.KinderAnzahl())
    return;
  if (a.SpeicherAnzahl() != b.SpeicherAnzahl()) {
    fehler = weg + " " + a.TypVon().Name() + ": " + std::to_string(a.SpeicherAnzahl()) + " gegen " +
             std::to_string(b.SpeicherAnzahl()) + " Speicher";
    return;
  }
  for (std::int32_t i = 0; i < a.KinderAnzahl(); ++i)
    VergleicheSpeicher(*a.GetVisualChild(i), *b.GetVisualChild(i), weg + "/" + std::to_string(i), fehler);
}

// Die Marken des Layouts jedes Elements, die erste Abweichung.
void VergleicheMarken(const Visual& a, const Visual& b, const std::string& weg, std::string& fehler) {
  if (!fehler.empty() || a.KinderAnzahl() != b.KinderAnzahl())
    return;
  if (a.TypVon().IstEin(UIElement::KlassenTyp())) {
    const auto& x = static_cast<const UIElement&>(a);
    const auto& y = static_cast<const UIElement&>(b);
    if (x.MessungUngueltig() != y.MessungUngueltig() || x.AnordnungUngueltig() != y.AnordnungUngueltig()) {
      fehler = weg + " " + a.TypVon().Name() + ": Marken " + std::to_string(x.MessungUngueltig()) +
               std::to_string(x.AnordnungUngueltig()) + " gegen " + std::to_string(y.MessungUngueltig()) +
               std::to_string(y.AnordnungUngueltig());
      return;
    }
  }
  for (std::int32_t i = 0; i < a.KinderAnzahl(); ++i)
    VergleicheMarken(*a.GetVisualChild(i), *b.GetVisualChild(i), weg + "/" + std::to_string(i), fehler);
}

// Das Vorabladen der Kontexte und Bindungen vor dem Wechsel jedes Steuerelements und der Kinder in den
// Runden der Vererbung, und in der Runde über die Bindungen das Vorabladen der Ziele mit dem Schreiben
// in den gemerkten Speicher, ändert nichts: zwei gleiche Zufallsbäume, einer ohne jedes Vorabladen und
// mit der Suche nach jedem Speicher, durch dieselben Wechsel und Änderungen (auch
// lokale Vordergründe an Teilen der Vorlagen, neue Zuhörer, Steuerelemente hinzu und weg, Texte als
// Inhalt, gebundene Werte an Teilen überschrieben und gelöscht); nach jedem Wechsel (vor dem Auslegen)
// dieselben Meldungen in derselben Folge, dasselbe bei den neuen Zuhörern, dieselben Werte, dieselben
// Marken des Layouts, dieselbe Zahl der Speicher, derselbe Schmutzbereich und dieselben Bildanfragen.
TEST(Themawechsel, VorabladenAendertWederWerteNochMeldungen) {
  Klar::SetzeAlsStandard();
  Textanzeige::TrageEin();
  const Ref<Theme> themen[] = {Klar::Dunkel(), Klar::Hell(),
                               Klar::Erzeuge(false, Color::FromArgb(0xFF, 0xC0, 0x30, 0x60))};
  const auto ohne = [](auto&& tu) {
    VelmorObject::SetzeOhneVorabladen(true);
    VorlagenKontext::SetzeOhneZielspeicher(true);
    tu();
    VorlagenKontext::SetzeOhneZielspeicher(false);
    VelmorObject::SetzeOhneVorabladen(false);
  };
  for (const bool mitTakt : {false, true}) {
    for (std::uint32_t samen = 11; samen <= 22; ++samen) {
      SCOPED_TRACE("Samen " + std::to_string(samen) + (mitTakt ? " mit Takt" : " ohne Takt"));
      std::unique_ptr<Fenster> a;
      ohne([&] {
        a = std::make_unique<Fenster>(samen, mitTakt);
        a->Bild(0);
      });
      Fenster b(samen, mitTakt);
      b.Bild(0);
      Mitschrift ma, mb;
      ma.HoereAlles(*a->B.Wurzel, "");
      mb.HoereAlles(*b.B.Wurzel, "");
      ASSERT_EQ(ma.Abos.size(), mb.Abos.size());
      std::mt19937 zug(samen * 104729u);
      for (int schritt = 0; schritt < 10; ++schritt) {
        SCOPED_TRACE("Schritt " + std::to_string(schritt));
        const Ref<Theme>& t = themen[zug() % std::size(themen)];
        if (zug() % 3 == 0) {
          const int welches = int(zug() % 64), wie = int(zug() % 8);
          ohne([&] { a->Aendere(welches, wie); });
          b.Aendere(welches, wie);
        }
        if (zug() % 2 == 0) {
          const int welches = int(zug() % 64), wie = int(zug() % 7);
          ohne([&] { a->AendereBaum(welches, wie); });
          b.AendereBaum(welches, wie);
        }
        ohne([&] { a->B.Wurzel->SetTheme(t); });
        b.B.Wurzel->SetTheme(t);
        ASSERT_EQ(ma.Zeilen, mb.Zeilen);
        ASSERT_EQ(a->Gehoert, b.Gehoert);
        std::string fehler;
        VergleicheWerte(*a->B.Wurzel, *b.B.Wurzel, "", fehler);
        VergleicheMarken(*a->B.Wurzel, *b.B.Wurzel, "", fehler);
        VergleicheSpeicher(*a->B.Wurzel, *b.B.Wurzel, "", fehler);
        ASSERT_EQ(fehler, "");
        ASSERT_EQ(a->B.Wurzel->SchmutzBereich(), b.B.Wurzel->SchmutzBereich());
        ASSERT_EQ(a->B.Fenster->Bildanfragen, b.B.Fenster->Bildanfragen);
        ohne([&] { a->Bild(30); });
        b.Bild(30);
        ASSERT_TRUE(GleichePixel(a->B.Fenster->Flaeche(), b.B.Fenster->Flaeche()));
      }
      EXPECT_FALSE(mb.Zeilen.empty());
    }
  }
  Theme::SetzeStandardLieferant(nullptr);
}

TEST(Themawechsel, AbkuerzungenMalenUndSetzenWieDieGeradeForm) {
  Klar::SetzeAlsStandard();
  const Ref<Theme> themen[] = {Klar::Dunkel(), Klar::Hell(),
                               Klar::Erzeuge(false, Color::FromArgb(0xFF, 0xC0, 0x30, 0x60)),
                               Klar::Erzeuge(true, Color::FromArgb(0xFF, 0x20, 0xB0, 0x90))};
  // Alles am Baum der geraden Form läuft ohne Abkürzungen.
  const auto gerade = [](auto&& tu) {
    Gerade g;
    tu();
  };
  for (const bool mitTakt : {false, true}) {
    for (std::uint32_t samen = 1; samen <= 8; ++samen) {
      SCOPED_TRACE("Samen " + std::to_string(samen) + (mitTakt ? " mit Takt" : " ohne Takt"));
      std::unique_ptr<Fenster> a;
      gerade([&] {
        a = std::make_unique<Fenster>(samen, mitTakt);
        a->Bild(0);
      });
      Fenster b(samen, mitTakt);
      b.Bild(0);
      std::mt19937 zug(samen * 7919u);
      for (int schritt = 0; schritt < 8; ++schritt) {
        SCOPED_TRACE("Schritt " + std::to_string(schritt));
        const Ref<Theme>& t = themen[zug() % std::size(themen)];
        SCOPED_TRACE(t->Name());
        if (zug() % 3 == 0) {
          const int welches = int(zug() % 64), wie = int(zug() % 8);
          gerade([&] { a->Aendere(welches, wie); });
          b.Aendere(welches, wie);
        }
        gerade([&] { a->B.Wurzel->SetTheme(t); });
        b.B.Wurzel->SetTheme(t);
        // Mit Takt laufen die Übergänge über mehrere Bilder aus.
        for (int bild = 0; bild < (mitTakt ? 4 : 1); ++bild) {
          gerade([&] { a->Bild(30); });
          b.Bild(30);
          ASSERT_TRUE(GleichePixel(a->B.Fenster->Flaeche(), b.B.Fenster->Flaeche())) << "Bild " << bild;
          ASSERT_TRUE(WieNeuGemalt(b)) << "Bild " << bild;
          std::string fehler;
          VergleicheWerte(*a->B.Wurzel, *b.B.Wurzel, "", fehler);
          ASSERT_EQ(fehler, "") << "Bild " << bild;
        }
        EXPECT_EQ(a->B.Fenster->Bildanfragen, b.B.Fenster->Bildanfragen);
      }
    }
  }
  Theme::SetzeStandardLieferant(nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
