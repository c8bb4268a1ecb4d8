#include "ui/controls/popups/Badge.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/Meldesammler.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/Symbole.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

graphics::Color Farbe(const PinselRef& p) {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return voll ? voll->Color() : graphics::Color{};
}

TEST(InfoBadge, AnzeigeUndGroesse) {
  struct Fall {
    std::int32_t Wert, Hoechst;
    bool Sinnbild;
    std::string Text;
    double Breite, Hoehe;
    std::string Name;
  };
  const Fall faelle[] = {
      {5, 99, false, "5", 16, 16, "5"},        {120, 99, false, "99+", -1, 16, "99+"},
      {100, 100, false, "100", -1, 16, "100"}, {-1, 99, false, "", 8, 8, "Hinweis"},
      {7, 99, true, "", 16, 16, "Hinweis"},
  };
  Klappfenster f;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Text + "/" + std::to_string(fall.Wert));
    auto b = Neu<InfoBadge>();
    b->SetValue(fall.Wert);
    b->SetMaxValue(fall.Hoechst);
    if (fall.Sinnbild)
      b->SetIcon(Symbole::Stern());
    Canvas::SetLeft(b.get(), 10);
    f.Inhalt->FuegeHinzu(b);
    f.Layout();
    EXPECT_EQ(b->Anzeige(), fall.Text);
    EXPECT_EQ(b->IstPunkt(), fall.Wert < 0 && !fall.Sinnbild);
    EXPECT_EQ(b->AutomationDaten().Name(), fall.Name);
    EXPECT_EQ(b->Bedarf().Height, fall.Hoehe);
    if (fall.Breite > 0)
      EXPECT_EQ(b->Bedarf().Width, fall.Breite);
    else
      EXPECT_GT(b->Bedarf().Width, 16);
    f.Inhalt->Children().Remove(b);
  }
  auto b = Neu<InfoBadge>();
  EXPECT_THROW(b->SetMaxValue(0), std::exception);
  EXPECT_THROW(b->SetSeverity(static_cast<InfoBadgeSeverity>(5)), std::exception);
  b->SetSeverity(InfoBadgeSeverity::Critical);
  EXPECT_EQ(b->AutomationDaten().Name(), "Fehler");
}

TEST(InfoBadge, FarbenOhneThema) {
  const std::pair<InfoBadgeSeverity, graphics::Color> faelle[] = {
      {InfoBadgeSeverity::Attention, graphics::Color::FromArgb(255, 0, 95, 184)},
      {InfoBadgeSeverity::Informational, graphics::Color::FromArgb(255, 96, 96, 96)},
      {InfoBadgeSeverity::Success, graphics::Color::FromArgb(255, 15, 123, 15)},
      {InfoBadgeSeverity::Caution, graphics::Color::FromArgb(255, 157, 93, 0)},
      {InfoBadgeSeverity::Critical, graphics::Color::FromArgb(255, 196, 43, 28)},
  };
  auto b = Neu<InfoBadge>();
  for (const auto& [schwere, farbe] : faelle)
    EXPECT_EQ(Farbe(b->Farbe(schwere)), farbe);
  EXPECT_EQ(Farbe(b->Textfarbe()), graphics::Color::FromArgb(255, 255, 255, 255));
}

struct Abzeichenfenster : Klappfenster {
  Ref<StackPanel> Stapel = Neu<StackPanel>();
  Ref<Button> Knopf = Neu<Button>();
  Ref<InfoBadge> Zeichen = Neu<InfoBadge>();

  Abzeichenfenster() {
    Knopf->SetWidth(80);
    Knopf->SetHeight(30);
    Stapel->FuegeHinzu(Knopf);
    Setze(Stapel, 40, 50, 200, 200);
    Zeichen->SetValue(3);
    Badge::SetInhalt(Knopf.get(), Zeichen);
    Layout();
  }
  Ref<Badge::Eintrag> E() const { return Badge::EintragVon(*Knopf); }
};

TEST(Badge, FolgtDemKnopfDurchDasLayout) {
  Abzeichenfenster f;
  ASSERT_TRUE(f.E());
  EXPECT_TRUE(f.E()->IstOffen());
  EXPECT_TRUE(f.Knopf->HatBadge);
  auto ecke = [&] {
    const graphics::Rect k = Klappfenster::Kasten(*f.Knopf);
    const graphics::Rect z = Klappfenster::Kasten(*f.Zeichen);
    EXPECT_DOUBLE_EQ(z.X + z.Width / 2, k.X + k.Width);
    EXPECT_DOUBLE_EQ(z.Y + z.Height / 2, k.Y);
  };
  ecke();
  const graphics::Rect vorher = Klappfenster::Kasten(*f.Knopf);
  Canvas::SetLeft(f.Stapel.get(), 100);
  f.Knopf->SetWidth(120);
  f.Layout();
  ecke();
  EXPECT_NE(Klappfenster::Kasten(*f.Knopf).X, vorher.X);
}

TEST(Badge, VerborgenMitDerTafelUndWegMitDemInhalt) {
  Abzeichenfenster f;
  const Ref<Badge::Eintrag> e = f.E();
  f.Stapel->SetVisibility(Visibility::Collapsed);
  f.Layout();
  EXPECT_TRUE(e->IstOffen());
  EXPECT_EQ(e->Visibility(), Visibility::Hidden);
  f.Stapel->SetVisibility(Visibility::Visible);
  f.Layout();
  EXPECT_EQ(e->Visibility(), Visibility::Visible);

  Badge::SetInhalt(f.Knopf.get(), nullptr);
  EXPECT_FALSE(e->IstOffen());
  EXPECT_FALSE(e->Child());
  EXPECT_FALSE(f.E());
  EXPECT_FALSE(f.Knopf->HatBadge);
  EXPECT_THROW(Badge::SetInhalt(nullptr, f.Zeichen), base::ArgumentNullFehler);
}

TEST(Badge, AusserhalbDesFenstersErstBeimAnordnen) {
  Klappfenster f;
  auto knopf = Neu<Button>();
  Badge::SetInhalt(knopf.get(), Neu<InfoBadge>());
  ASSERT_TRUE(Badge::EintragVon(*knopf));
  EXPECT_FALSE(Badge::EintragVon(*knopf)->IstOffen());
  f.Setze(knopf, 10, 10, 50, 20);
  EXPECT_TRUE(Badge::EintragVon(*knopf)->IstOffen());
  // Aus dem Baum und wieder hinein: der Eintrag bleibt und geht neu auf.
  f.Inhalt->Children().Remove(knopf);
  f.Layout();
  EXPECT_FALSE(Badge::EintragVon(*knopf)->IstOffen());
  f.Inhalt->FuegeHinzu(knopf);
  f.Layout();
  EXPECT_TRUE(Badge::EintragVon(*knopf)->IstOffen());
}

// Ein Fenster mit Abzeichen auf drei Ebenen: Tafeln auf der Leinwand, Rahmen in den Tafeln, Kerne
// in den Rahmen, dazu ein Popup, in dessen Inhalt zwei Rahmen mit Abzeichen liegen.
struct Abzeichenbaum : Klappfenster {
  std::vector<Ref<StackPanel>> Tafeln;
  std::vector<Ref<Border>> Rahmen, Kerne;
  std::vector<Ref<FrameworkElement>> Besitzer;
  Ref<OverlayEintrag> Popup;
  Ref<StackPanel> Popupinhalt = Neu<StackPanel>();

  static Ref<Border> Block(double b, double h) {
    auto k = Neu<Border>();
    k->SetWidth(b);
    k->SetHeight(h);
    return k;
  }
  void Zeichen(const Ref<FrameworkElement>& e, std::int32_t wert) {
    auto z = Neu<InfoBadge>();
    z->SetValue(wert);
    Badge::SetInhalt(e.get(), z);
  }

  Abzeichenbaum() : Klappfenster(600, 400) {
    for (int t = 0; t < 3; ++t) {
      auto tafel = Neu<StackPanel>();
      Canvas::SetLeft(tafel.get(), 20 + 180 * t);
      Canvas::SetTop(tafel.get(), 30);
      for (int r = 0; r < 4; ++r) {
        auto rahmen = Block(60 + 10 * r, 40);
        rahmen->SetMargin(Thickness{4, 4, 4, 4});
        auto kern = Block(20, 10);
        rahmen->SetChild(kern);
        tafel->FuegeHinzu(rahmen);
        Rahmen.push_back(rahmen);
        Kerne.push_back(kern);
        Zeichen(rahmen, r);
        if (r % 2 == 0)
          Zeichen(kern, -1);
        Besitzer.push_back(rahmen);
        Besitzer.push_back(kern);
      }
      Inhalt->FuegeHinzu(tafel);
      Tafeln.push_back(tafel);
      Besitzer.push_back(tafel);
    }
    Zeichen(Tafeln[1], 120);
    for (int i = 0; i < 2; ++i) {
      auto r = Block(50, 20);
      Zeichen(r, 7);
      Popupinhalt->FuegeHinzu(r);
      Besitzer.push_back(r);
    }
    Popup = Neu<OverlayEintrag>(Inhalt);
    Popup->SetChild(Popupinhalt);
    Popup->Position = {300, 250};
    Layout();
    W->Ebene().Oeffne(Popup);
    Layout();
  }

  // Was von jedem Abzeichen zu sehen ist: offen, sichtbar, Lage im Eintrag und im Fenster.
  std::vector<std::string> Stand() const {
    std::vector<std::string> r;
    for (const auto& b : Besitzer) {
      const Ref<Badge::Eintrag> e = Badge::EintragVon(*b);
      if (!e) {
        r.push_back("-");
        continue;
      }
      const Ref<UIElement> z = e->Child();
      const graphics::Rect l = z ? z->Lage() : graphics::Rect{};
      const graphics::Rect k = z ? Klappfenster::Kasten(*z) : graphics::Rect{};
      r.push_back(std::to_string(e->IstOffen()) + " " + std::to_string(static_cast<int>(e->Visibility())) +
                  " " + std::to_string(l.X) + "," + std::to_string(l.Y) + "," + std::to_string(l.Width) +
                  "," + std::to_string(l.Height) + " " + std::to_string(k.X) + "," + std::to_string(k.Y));
    }
    return r;
  }
};

// Eine zufällige Änderung an f (Tafeln verschieben, Grössen, Ränder, Transformationen,
// Sichtbarkeit, Werte, Umzüge, Schreibrichtung, Fenstergrösse, das Popup, Abzeichen an und ab; ab
// Art 12 Stellen zwischen den Pixeln, Skalierung und Rundung, die eigenen Grössen eines Abzeichens
// und ein Sammler an einem Abzeichen, während sein Element wandert).
// Dieselbe Folge aus zufall ändert zwei gleich gebaute Bäume gleich; draussen hält die Rahmen, die
// gerade in keiner Tafel hängen.
void Aendere(Abzeichenbaum& f, std::mt19937& zufall, std::vector<Ref<Border>>& draussen, std::size_t art) {
  const auto wahl = [&](std::size_t n) { return static_cast<std::size_t>(zufall() % n); };
  const auto zahl = [&](int a, int b) {
    return static_cast<double>(a + static_cast<int>(zufall() % (b - a + 1)));
  };
  const auto& tafel = f.Tafeln[wahl(f.Tafeln.size())];
  const auto& rahmen = f.Rahmen[wahl(f.Rahmen.size())];
  switch (art) {
    case 0:
      Canvas::SetLeft(tafel.get(), zahl(-40, 560));
      Canvas::SetTop(tafel.get(), zahl(-20, 380));
      break;
    case 1:
      if (wahl(2))
        rahmen->SetWidth(zahl(10, 120));
      else
        rahmen->SetHeight(zahl(10, 60));
      break;
    case 2:
      rahmen->SetMargin(Thickness{zahl(0, 20), zahl(0, 10), 0, 0});
      break;
    case 3:
      tafel->SetRenderTransform(wahl(2) ? graphics::Matrix::CreateTranslation(zahl(-30, 30), zahl(-30, 30))
                                        : graphics::Matrix::CreateScale(zahl(1, 3) / 2, zahl(1, 3) / 2));
      break;
    case 4: {
      const Ref<FrameworkElement> e = f.Besitzer[wahl(f.Besitzer.size())];
      e->SetVisibility(static_cast<Visibility>(wahl(3)));
      break;
    }
    case 5: {
      const Ref<Badge::Eintrag> e = Badge::EintragVon(*f.Besitzer[wahl(f.Besitzer.size())]);
      if (auto* z = e ? dynamic_cast<InfoBadge*>(e->Child().get()) : nullptr)
        z->SetValue(static_cast<std::int32_t>(zahl(-1, 2)) * 60);
      break;
    }
    case 6:
      // Ein Rahmen wandert in eine andere Tafel oder kommt von draussen zurück.
      if (!draussen.empty() && wahl(2)) {
        tafel->FuegeEin(
            static_cast<std::int32_t>(wahl(static_cast<std::size_t>(tafel->Children().Count()) + 1)),
            draussen.back());
        draussen.pop_back();
      } else if (const auto eltern = std::dynamic_pointer_cast<StackPanel>(rahmen->VisualParent())) {
        eltern->Entferne(rahmen);
        if (wahl(2))
          draussen.push_back(rahmen);
        else
          tafel->FuegeHinzu(rahmen);
      }
      break;
    case 7:
      tafel->SetFlowDirection(wahl(2) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
      break;
    case 8:
      f.B = zahl(200, 700);
      f.H = zahl(150, 500);
      break;
    case 9:
      // Das Popup geht zu, auf oder wandert; offen platziert die Ebene jeden Eintrag über den
      // ganzen Stand, zu nur die vorgemerkten.
      if (!f.Popup->IstOffen()) {
        f.W->Ebene().Oeffne(f.Popup);
      } else if (wahl(3) == 0) {
        f.W->Ebene().Schliesse(f.Popup);
      } else {
        f.Popup->Position = {zahl(0, 500), zahl(0, 350)};
        f.W->Ebene().InvalidateArrange();
      }
      break;
    case 10: {
      const Ref<FrameworkElement> e = f.Besitzer[wahl(f.Besitzer.size())];
      if (Badge::GetInhalt(e.get()) && wahl(2))
        Badge::SetInhalt(e.get(), nullptr);
      else
        f.Zeichen(e, static_cast<std::int32_t>(zahl(0, 200)));
      break;
    }
    case 12:
      // Stellen zwischen den Pixeln: die Rundung hängt an der Stelle, nicht nur am Unterschied.
      Canvas::SetLeft(tafel.get(), zahl(-40, 560) + static_cast<double>(wahl(8)) * 0.37);
      Canvas::SetTop(tafel.get(), zahl(-20, 380) + static_cast<double>(wahl(8)) * 0.29);
      break;
    case 13:
      // Skalierung und Rundung erben die Abzeichen über ihre Elemente.
      if (wahl(4) == 0) {
        f.Inhalt->SetValue(UIElement::UseLayoutRoundingProperty,
                           !f.Inhalt->GetValue(UIElement::UseLayoutRoundingProperty));
      } else {
        constexpr double kSkalen[] = {1, 1.25, 1.5, 2, 0.75};
        f.Inhalt->SetValue(UIElement::SkalierungProperty, kSkalen[wahl(std::size(kSkalen))]);
      }
      break;
    case 14:
    case 15: {
      std::vector<Ref<InfoBadge>> zeichen;
      for (const auto& b : f.Besitzer)
        if (const Ref<Badge::Eintrag> e = Badge::EintragVon(*b))
          if (auto z = std::dynamic_pointer_cast<InfoBadge>(e->Child()))
            zeichen.push_back(std::move(z));
      if (zeichen.empty())
        break;
      // Meist eines der ersten drei: so ändert sich an einem Abzeichen öfter mehr als einmal etwas.
      const Ref<InfoBadge> z =
          zeichen[wahl(wahl(4) == 0 ? zeichen.size() : std::min<std::size_t>(zeichen.size(), 3))];
      if (art == 15) {
        // Ein Sammler am Abzeichen hält die Marken seiner Vorlage zurück, während das Element
        // wandert: das Abzeichen selbst bleibt ohne Marke, seine Vorlagenwurzel nicht.
        Meldesammler sammler;
        sammler.Sammle(*z);
        z->SetValue(static_cast<std::int32_t>(zahl(0, 150)));
        Canvas::SetLeft(tafel.get(), zahl(-40, 560));
        LayoutManager::Aktualisiere(f.W.get(), f.B, f.H);
        sammler.Gib();
        break;
      }
      // Die eigenen Grössen des Abzeichens, je mit einer Marke.
      switch (wahl(7)) {
        case 0:
        case 6: {
          // Rand ohne Summe (oder keiner): die Grösse bleibt, nur die Stelle im Platz ändert sich.
          const double l = zahl(-4, 4) / 2, o = zahl(-4, 4) / 3;
          z->SetMargin(wahl(3) == 0 ? Thickness{} : Thickness{l, o, -l, -o});
          break;
        }
        case 1:
          z->SetHorizontalAlignment(static_cast<HorizontalAlignment>(wahl(4)));
          break;
        case 2:
          z->SetVerticalAlignment(static_cast<VerticalAlignment>(wahl(4)));
          break;
        case 3:
          z->SetValue(FrameworkElement::MinWidthProperty, zahl(0, 30) / 2);
          break;
        case 4:
          z->SetWidth(wahl(2) ? std::numeric_limits<double>::quiet_NaN() : zahl(6, 30) / 2);
          break;
        default:
          z->SetValue(UIElement::UseLayoutRoundingProperty, wahl(2) == 0);
          break;
      }
      break;
    }
    default:
      f.Inhalt->SetFlowDirection(f.Inhalt->FlowDirection() == FlowDirection::RightToLeft
                                     ? FlowDirection::LeftToRight
                                     : FlowDirection::RightToLeft);
      break;
  }
}

// Die Ebene platziert Abzeichen nur, wenn ihr Element oder ein Vorfahr sich bewegt hat. Nach jeder
// Änderung aus einer zufälligen Folge liegen sie genau dort, wo sie ein Platzieren aller Einträge
// hinlegt, und jedes Element zählt die offenen Abzeichen in seinem Teilbaum.
TEST(Badge, VorgemerktePlatzierungWieAllesNeu) {
  Abzeichenbaum f;
  std::mt19937 zufall(106);
  std::vector<Ref<Border>> draussen;
  std::vector<std::string> vorher = f.Stand();
  int bewegt = 0;
  for (int schritt = 0; schritt < 400; ++schritt) {
    const auto art = static_cast<std::size_t>(zufall() % 12);
    SCOPED_TRACE("Schritt " + std::to_string(schritt) + ", Art " + std::to_string(art));
    Aendere(f, zufall, draussen, art);
    ASSERT_TRUE(LayoutManager::Aktualisiere(f.W.get(), f.B, f.H));
    const std::vector<std::string> vorgemerkt = f.Stand();
    f.W->Ebene().MarkiereAlleVeraltet();
    f.W->Ebene().PlatziereAlle();
    ASSERT_EQ(vorgemerkt, f.Stand());
    bewegt += vorgemerkt != vorher;
    vorher = vorgemerkt;

    // Die Zahl der Anker jedes Elements: die offenen Abzeichen, deren Element darunter liegt.
    std::vector<const Visual*> knoten{f.W.get(), f.Inhalt.get(), f.Popup.get(), f.Popupinhalt.get()};
    for (const auto& b : f.Besitzer)
      knoten.push_back(b.get());
    for (const Visual* k : knoten) {
      std::int32_t soll = 0;
      for (const auto& b : f.Besitzer) {
        const Ref<Badge::Eintrag> e = Badge::EintragVon(*b);
        if (!e || !e->IstOffen())
          continue;
        for (Ref<Visual> v = b; v; v = v->VisualParent())
          if (v.get() == k) {
            ++soll;
            break;
          }
      }
      ASSERT_EQ(k->AnkerImTeilbaum(), soll);
    }
  }
  EXPECT_GT(bewegt, 200);
}

std::array<std::uint64_t, 4> Bits(const graphics::Rect& r) {
  return {std::bit_cast<std::uint64_t>(r.X), std::bit_cast<std::uint64_t>(r.Y),
          std::bit_cast<std::uint64_t>(r.Width), std::bit_cast<std::uint64_t>(r.Height)};
}

// Jedes Visual beider Bäume in derselben Folge, samt der Ebene mit ihren Einträgen und den Vorlagen:
// Typ, Sichtbarkeit, Lage (Versatz und Grösse), beim Element Endlage, Bedarf und Marken, Bit für Bit.
void VergleicheVisuals(const Visual& a, const Visual& b, const std::string& pfad) {
  ASSERT_EQ(&a.TypVon(), &b.TypVon()) << pfad;
  ASSERT_EQ(a.VisibilityRef(), b.VisibilityRef()) << pfad;
  ASSERT_EQ(Bits(a.Lage()), Bits(b.Lage())) << pfad;
  if (a.TypVon().IstEin(UIElement::KlassenTyp())) {
    const auto& ea = static_cast<const UIElement&>(a);
    const auto& eb = static_cast<const UIElement&>(b);
    ASSERT_EQ(Bits(ea.Endlage()), Bits(eb.Endlage())) << pfad;
    ASSERT_EQ(Bits(graphics::Rect{0, 0, ea.Bedarf().Width, ea.Bedarf().Height}),
              Bits(graphics::Rect{0, 0, eb.Bedarf().Width, eb.Bedarf().Height}))
        << pfad;
    ASSERT_EQ(ea.MessungUngueltig(), eb.MessungUngueltig()) << pfad;
    ASSERT_EQ(ea.AnordnungUngueltig(), eb.AnordnungUngueltig()) << pfad;
  }
  ASSERT_EQ(a.KinderAnzahl(), b.KinderAnzahl()) << pfad;
  for (std::int32_t i = 0; i < a.KinderAnzahl(); ++i) {
    const Ref<Visual> ka = a.GetVisualChild(i), kb = b.GetVisualChild(i);
    ASSERT_EQ(ka == nullptr, kb == nullptr) << pfad << "/" << i;
    if (ka)
      VergleicheVisuals(*ka, *kb, pfad + "/" + std::to_string(i));
    if (::testing::Test::HasFatalFailure())
      return;
  }
}

// Zwei gleich gebaute Bäume, der eine in der schnellen Form, der andere mit schalte(true) in der
// geraden, liegen nach derselben zufälligen Folge gleich: jedes Visual (VergleicheVisuals), die
// Abzeichen, der Schmutzbereich (Bit für Bit), die Bildanfragen, die Teile des Schmutzbereichs und
// die Pixel des nächsten Bilds und die Ankerzahlen. Ein Abzeichen mit grossem Inhalt (mehr Visuals,
// als je Eintrag vorgeholt werden) ist dabei; die Folge nimmt alle Arten von Aendere.
void VergleicheMitGeraderForm(const std::function<void(bool gerade)>& schalte) {
  Abzeichenbaum neu, gerade;
  for (Abzeichenbaum* f : {&neu, &gerade}) {
    auto gross = Neu<StackPanel>();
    for (int i = 0; i < 30; ++i)
      gross->FuegeHinzu(Abzeichenbaum::Block(2, 1));
    Badge::SetInhalt(f->Kerne[1].get(), gross);
    f->Layout();
    f->W->NimmSchmutzBereich();
  }
  // So gross wie das grösste Fenster der Folge (Art 8).
  Testfenster bildNeu(neu.W, 700, 500), bildGerade(gerade.W, 700, 500);
  bildNeu.Bild();
  bildGerade.Bild();
  std::mt19937 zufallNeu(61), zufallGerade(61);
  std::vector<Ref<Border>> draussenNeu, draussenGerade;
  std::vector<std::string> vorher = neu.Stand();
  int bewegt = 0;
  const auto schritt = [&schalte](Abzeichenbaum& f, std::mt19937& zufall, std::vector<Ref<Border>>& draussen,
                                  bool geradeForm) {
    schalte(geradeForm);
    Aendere(f, zufall, draussen, static_cast<std::size_t>(zufall() % 16));
    const bool ruhig = LayoutManager::Aktualisiere(f.W.get(), f.B, f.H);
    schalte(false);
    return ruhig;
  };
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("Schritt " + std::to_string(i));
    ASSERT_TRUE(schritt(neu, zufallNeu, draussenNeu, false));
    ASSERT_TRUE(schritt(gerade, zufallGerade, draussenGerade, true));
    const std::vector<std::string> stand = neu.Stand();
    ASSERT_EQ(stand, gerade.Stand());
    VergleicheVisuals(*neu.W, *gerade.W, "W");
    if (::testing::Test::HasFatalFailure())
      return;
    ASSERT_EQ(Bits(neu.W->SchmutzBereich()), Bits(gerade.W->SchmutzBereich()));
    ASSERT_EQ(bildNeu.Bildanfragen, bildGerade.Bildanfragen);
    const graphics::PixelRechteck gemaltNeu = bildNeu.Bild(), gemaltGerade = bildGerade.Bild();
    ASSERT_EQ(gemaltNeu, gemaltGerade);
    ASSERT_EQ(bildNeu.GemaltePixel, bildGerade.GemaltePixel);
    if (bildNeu.Flaeche().Pixel() != bildGerade.Flaeche().Pixel()) {
      for (std::int32_t y = 0; y < 500; ++y)
        for (std::int32_t x = 0; x < 700; ++x) {
          ASSERT_EQ(bildNeu.Pixel(x, y), bildGerade.Pixel(x, y)) << x << ", " << y;
        }
    }
    for (std::size_t b = 0; b < neu.Besitzer.size(); ++b) {
      ASSERT_EQ(neu.Besitzer[b]->AnkerImTeilbaum(), gerade.Besitzer[b]->AnkerImTeilbaum()) << b;
      // Bit für Bit, nicht nur in den Stellen des Texts.
      const Ref<Badge::Eintrag> en = Badge::EintragVon(*neu.Besitzer[b]);
      const Ref<Badge::Eintrag> eg = Badge::EintragVon(*gerade.Besitzer[b]);
      if (en && eg && en->Child() && eg->Child()) {
        ASSERT_EQ(Bits(en->Child()->Lage()), Bits(eg->Child()->Lage())) << b;
        ASSERT_EQ(en->Visibility(), eg->Visibility()) << b;
      }
    }
    bewegt += stand != vorher;
    vorher = stand;
  }
  EXPECT_GT(bewegt, 200);
}

// Vor dem Platzieren holt die Ebene die Zeilen der vorgemerkten Einträge und ihres Inhalts; die
// gerade Form holt nichts vor.
TEST(Badge, VorholenAendertNichts) {
  VergleicheMitGeraderForm([](bool gerade) { VelmorObject::SetzeOhneVorabladen(gerade); });
}

// Vormerken, Platzieren, die Sichtbarkeit der Vorfahren und das Anordnen des Abzeichens lesen auf dem
// Besitzerthread rohe Zeiger und gemerkte Werte; die gerade Form geht über gehaltene Verweise und
// die Wertspeicher.
TEST(Badge, RoheWegeAendernNichts) {
  VergleicheMitGeraderForm([](bool gerade) { geraderPlatzierweg = gerade; });
}

// Vormerken über die Anker sucht erst alle Besitzer, holt ihre Einträge vor und merkt sie in derselben
// Folge vor; die gerade Form merkt jeden vor, sobald der Gang ihn findet.
TEST(Badge, GestaffeltesVormerkenAendertNichts) {
  VergleicheMitGeraderForm([](bool gerade) { geraderVormerkweg = gerade; });
}

}  // namespace
}  // namespace velmor::ui::test
