// Die Peers der Farbsteuerelemente an echten Steuerelementen im Fenster mit aktivem Baum: der
// Knopf des Farbwählers, Farbregler, Farbfläche und Farbansicht.

#include <gtest/gtest.h>

#include <thread>

#include "ui/accessibility/peers/Bereichspeers.h"
#include "ui/accessibility/peers/Knopfpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/colour/ColorPicker.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/colour/ColorSpectrum.h"
#include "ui/controls/colour/ColorView.h"
#include "ui/controls/colour/Farbpalette.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;

// Mask of the patterns through which a control can be operated. Comparing Muster & kAktionen for
// equality catches a surplus action as well as an absent one, while patterns outside the mask do
// not matter.
constexpr auto kAktionen =
    M::Invoke | M::Toggle | M::ExpandCollapse | M::SelectionItem | M::Value | M::RangeValue;
// Alpha comes first, then red, green and blue; the button's peer reports this colour as "Rot,
// #FF0000".
const Color kRot{255, 255, 0, 0};

// Obtained by throwing the error itself, so the expectation follows its wording. The argument name
// "value" is part of the text and must match the one the peers use.
const std::string kArgumentNull = Meldung([] { throw base::ArgumentNullFehler("value"); });

struct Farbteile {
  Farbteile() {
    Waehler->SetWidth(80);
    Waehler->SetHeight(24);
    Waehler->SetColor(kRot);
    Regler->SetWidth(120);
    Regler->SetHeight(20);
    // The component decides the slider's range and text: Red gives 0 to 255 and, with kRot, "Rot
    // 255".
    Regler->SetColorComponent(ColorComponent::Red);
    Regler->SetColor(kRot);
    Flaeche->SetWidth(100);
    Flaeche->SetHeight(100);
    Flaeche->SetColor(kRot);
  }
  // The button is a part of the picker and may not exist yet, hence a lookup on each call and a
  // readable error instead of a null access. The tests call it only after the picker has been put
  // into a window.
  Farbknopf& Knopf() const {
    if (!Waehler->Knopfteil())
      throw std::runtime_error("kein Farbknopf");
    return *Waehler->Knopfteil();
  }
  Ref<ColorPicker> Waehler = Neu<ColorPicker>();
  Ref<ColorSlider> Regler = Neu<ColorSlider>();
  Ref<ColorSpectrum> Flaeche = Neu<ColorSpectrum>();
  Ref<ColorView> Ansicht = Neu<ColorView>();
};

TEST(Farbpeers, JedesFarbteilBekommtSeinenPeerMitMusterRolleUndWert) {
  Farbteile t;
  Peerfenster f({t.Waehler, t.Regler, t.Flaeche});
  struct Fall {
    const char* Name;
    UIElement* Element;
    // A reference to the class's one type object. The test compares addresses, so a peer of a
    // derived or base class would fail.
    const Typ& Peer;
    BarriereMuster Muster;
    std::string Wert;
    std::string Name_;
  };
  // The picker itself has only the general peer, without actions or a name; everything that can be
  // operated sits on its button.
  const std::vector<Fall> faelle = {
      {"Wähler", t.Waehler.get(), UIElementAutomationPeer::KlassenTyp(), M::Keine, "", ""},
      {"Knopf", &t.Knopf(), ColorPickerAutomationPeer::KlassenTyp(), M::Invoke | M::ExpandCollapse | M::Value,
       "Rot, #FF0000", "Farbe wählen"},
      {"Regler", t.Regler.get(), ColorSliderAutomationPeer::KlassenTyp(), M::RangeValue | M::Value, "Rot 255",
       ""},
      {"Fläche", t.Flaeche.get(), ColorSpectrumAutomationPeer::KlassenTyp(), M::Value, t.Flaeche->Wertetext(),
       ""},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_EQ(&PeerVon(*fall.Element)->TypVon(), &fall.Peer);
    const auto& k = f.Knoten(*fall.Element);
    EXPECT_EQ(k.Muster & kAktionen, fall.Muster);
    EXPECT_EQ(k.Name, fall.Name_);
    // Value and read-only flag are compared only where the Value pattern is expected, which leaves
    // out the picker.
    if (Enthaelt(fall.Muster, M::Value)) {
      EXPECT_EQ(k.Wert, fall.Wert);
      EXPECT_TRUE(k.WertNurLesen);
    }
  }
  // rfind with start position 0 finds the text only at the very beginning, so this is a prefix
  // test; what follows the last comma is left open. Pure red has hue 0 and full saturation and
  // brightness.
  EXPECT_EQ(t.Flaeche->Wertetext().rfind("Farbton 0, Sättigung 100 %, Helligkeit 100 %, ", 0), 0u);
  const auto& knopf = f.Knoten(t.Knopf());
  EXPECT_EQ(knopf.Klappzustand, ExpandCollapseState::Collapsed);
  EXPECT_EQ(knopf.Zustand & AutomationZustand::HatPopup, AutomationZustand::HatPopup);
  EXPECT_EQ(f.Knoten(*t.Regler).Rolle, AutomationRolle::Schieberegler);
  EXPECT_EQ(f.Knoten(*t.Regler).Bereich.Maximum, 255);

  // Die Peers lesen beim Fragen: eine neue Farbe steht im nächsten Stand.
  t.Waehler->SetColor(Color{255, 0, 0, 255});
  t.Regler->SetColor(Color{255, 128, 0, 0});
  EXPECT_EQ(f.Knoten(t.Knopf()).Wert, Farbpalette::Beschreibung(Color{255, 0, 0, 255}));
  EXPECT_EQ(f.Knoten(*t.Regler).Wert, "Rot 128");
  EXPECT_EQ(f.Knoten(*t.Regler).Bereich.Wert, 128);
  // A change of component changes the range as well: the maximum goes from 255 for red to 359 for
  // hue, and the value text begins with the new component's name.
  t.Regler->SetColorComponent(ColorComponent::Hue);
  EXPECT_EQ(f.Knoten(*t.Regler).Bereich.Maximum, 359);
  EXPECT_EQ(f.Knoten(*t.Regler).Wert.rfind("Farbton ", 0), 0u);
}

TEST(Farbpeers, NamenDesKnopfsUndDerAnsicht) {
  struct Fall {
    const char* Waehlername;
    const char* Knopfname;
    const char* Erwartet;
  };
  // The order of precedence for the button's name: the picker's name, then the button's own, then
  // the default. The last case sets both, and the picker wins.
  const std::vector<Fall> faelle = {
      {"", "", "Farbe wählen"},
      {"", "Knopf", "Knopf"},
      {"Vordergrund", "Knopf", "Vordergrund"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Erwartet);
    // New controls for each case, so that no name from the previous one lingers.
    Farbteile t;
    t.Waehler->AutomationDaten().SetName(fall.Waehlername);
    Peerfenster f({t.Waehler});
    t.Knopf().AutomationDaten().SetName(fall.Knopfname);
    EXPECT_EQ(f.Knoten(t.Knopf()).Name, fall.Erwartet);
  }
  // Ein Knopf, dessen Peer vor dem Wähler entstand.
  auto waehler = Neu<ColorPicker>();
  waehler->SetColor(kRot);
  auto knopf = Neu<Farbknopf>();
  // The peer is fetched while the button has no owner yet and is kept across SetzeBesitzer. The
  // same object must then report the colour, so it may not remember the owner from the time it was
  // created.
  const auto spaet = std::dynamic_pointer_cast<IValueProvider>(PeerVon(*knopf));
  ASSERT_TRUE(spaet);
  EXPECT_EQ(spaet->Value(), "");
  knopf->SetzeBesitzer(waehler);
  EXPECT_EQ(spaet->Value(), "Rot, #FF0000");

  auto ansicht = Neu<ColorView>();
  auto benannt = Neu<ColorView>();
  benannt->AutomationDaten().SetName("Hintergrund");
  Peerfenster f({ansicht, benannt});
  EXPECT_EQ(&PeerVon(*ansicht)->TypVon(), &ColorViewAutomationPeer::KlassenTyp());
  EXPECT_EQ(f.Knoten(*ansicht).Name, "Farbe wählen");
  EXPECT_EQ(f.Knoten(*ansicht).Muster & kAktionen, M::Keine);
  EXPECT_EQ(f.Knoten(*benannt).Name, "Hintergrund");
}

TEST(Farbpeers, Ablehnungen) {
  Farbteile t;
  Peerfenster f({t.Waehler, t.Regler, t.Flaeche});
  f.Knoten(*t.Waehler);
  // The providers are fetched while the controls are enabled and used again after locking, so the
  // lock has to be checked at the call and not when the pattern is fetched.
  const auto knopfwert = MusterVon<IValueProvider>(t.Knopf(), P::Value);
  const auto reglertext = MusterVon<IValueProvider>(*t.Regler, P::Value);
  const auto reglerbereich = MusterVon<IRangeValueProvider>(*t.Regler, P::RangeValue);
  const auto flaechenwert = MusterVon<IValueProvider>(*t.Flaeche, P::Value);
  const auto klappe = MusterVon<IExpandCollapseProvider>(t.Knopf(), P::ExpandCollapse);
  const auto ausloeser = MusterVon<IInvokeProvider>(t.Knopf(), P::Invoke);
  ASSERT_TRUE(knopfwert && reglertext && reglerbereich && flaechenwert && klappe && ausloeser);
  const std::string knopfNurLesbar =
      "Der Wert des Farbwählers ist nur lesbar; die Farbe setzen die Teile in der Klappe oder Code.";
  const std::string reglerNurLesbar = "Der Text des Farbreglers ist nur lesbar; den Wert setzt RangeValue.";
  const std::string flaecheNurLesbar =
      "Der Text der Farbfläche ist nur lesbar; die Farbe setzen Zeiger, Tastatur oder Code.";
  struct Fall {
    const char* Name;
    std::function<void()> Tu;
    std::string Meldung;
  };
  // Builds the same calls for both rounds; only the expectations for the range differ. A locked
  // slider reports the lock before it looks at the number, even for 256 and NaN. The text cases
  // answer alike in both rounds: first the absent text is refused, then writing as such. NaN needs
  // its own case because every ordinary comparison with it is false, so a check for "too small or
  // too large" would let it through.
  const auto faelle = [&](bool aktiv) {
    const std::string inaktiv = aktiv ? "" : std::string("Wert setzen") + kInaktiv;
    return std::vector<Fall>{
        {"Knopf ohne Text", [&] { knopfwert->SetValue(std::nullopt); }, kArgumentNull},
        {"Knopf mit Text", [&] { knopfwert->SetValue("#00FF00"); }, knopfNurLesbar},
        {"Regler ohne Text", [&] { reglertext->SetValue(std::nullopt); }, kArgumentNull},
        {"Regler mit Text", [&] { reglertext->SetValue("10"); }, reglerNurLesbar},
        {"Fläche ohne Text", [&] { flaechenwert->SetValue(std::nullopt); }, kArgumentNull},
        {"Fläche mit Text", [&] { flaechenwert->SetValue("Blau"); }, flaecheNurLesbar},
        {"Regler über dem Bereich", [&] { reglerbereich->SetValue(256); },
         aktiv ? "Erlaubt ist 0 bis 255." : inaktiv},
        {"Regler NaN", [&] { reglerbereich->SetValue(NAN); }, aktiv ? "Erlaubt ist 0 bis 255." : inaktiv},
        {"Regler im Bereich", [&] { reglerbereich->SetValue(255); }, inaktiv},
    };
  };
  // Enabled first, locked second: the checks after the loop need the controls in the locked state.
  for (const bool aktiv : {true, false}) {
    t.Knopf().SetIsEnabled(aktiv);
    t.Regler->SetIsEnabled(aktiv);
    t.Flaeche->SetIsEnabled(aktiv);
    for (const auto& fall : faelle(aktiv)) {
      SCOPED_TRACE(std::string(fall.Name) + (aktiv ? ", aktiv" : ", gesperrt"));
      EXPECT_EQ(Meldung(fall.Tu), fall.Meldung);
    }
  }
  EXPECT_TRUE(reglerbereich->IsReadOnly());
  EXPECT_EQ(Meldung([&] { ausloeser->Invoke(); }), std::string("Auslösen") + kInaktiv);
  EXPECT_EQ(Meldung([&] { klappe->Expand(); }), std::string("Aufklappen") + kInaktiv);
  EXPECT_FALSE(t.Knopf().IsFlyoutOpen());
  EXPECT_EQ(t.Waehler->Color(), kRot);
  // Holds even though "Regler im Bereich" succeeded in the first round: it set red to 255, the
  // value it already had.
  EXPECT_EQ(t.Regler->Color(), kRot);
}

TEST(Farbpeers, AktionenUeberDenBaumVonJedemThread) {
  Farbteile t;
  Peerfenster f({t.Waehler, t.Regler, t.Flaeche});
  auto& baum = *f.Fenster.Baum;
  f.Knoten(*t.Waehler);
  const auto knopfId = IdVon(t.Knopf()), reglerId = IdVon(*t.Regler), flaechenId = IdVon(*t.Flaeche);

  EXPECT_TRUE(baum.FuehreAus(knopfId, BarriereAktion::Aufklappen));
  EXPECT_TRUE(t.Knopf().IsFlyoutOpen());
  const auto& offen = f.Knoten(t.Knopf());
  EXPECT_EQ(offen.Klappzustand, ExpandCollapseState::Expanded);
  EXPECT_TRUE(Enthaelt(offen.Zustand, AutomationZustand::Aufgeklappt));
  EXPECT_TRUE(baum.FuehreAus(knopfId, BarriereAktion::Zuklappen));
  EXPECT_FALSE(t.Knopf().IsFlyoutOpen());
  // Texte sind nur lesbar: abgelehnt, nichts ändert sich.
  EXPECT_FALSE(baum.FuehreAus(knopfId, BarriereAktion::WertSetzen, "Blau"));
  // The text "10" is refused although 10 lies within the range; numbers go in through
  // BereichSetzen only.
  EXPECT_FALSE(baum.FuehreAus(reglerId, BarriereAktion::WertSetzen, "10"));
  EXPECT_FALSE(baum.FuehreAus(flaechenId, BarriereAktion::WertSetzen, "Blau"));
  EXPECT_FALSE(baum.FuehreAus(reglerId, BarriereAktion::BereichSetzen, std::nullopt, 300));
  EXPECT_EQ(t.Waehler->Color(), kRot);
  EXPECT_EQ(t.Regler->Color(), kRot);
  EXPECT_TRUE(baum.FuehreAus(reglerId, BarriereAktion::BereichSetzen, std::nullopt, 64));
  // Only the chosen component changes; alpha, green and blue keep their values.
  EXPECT_EQ(t.Regler->Color(), (Color{255, 64, 0, 0}));

  // From a foreign thread, true means only that the action was accepted. The join makes sure both
  // actions have been handed over before the queue is worked off below.
  std::thread([&] {
    EXPECT_TRUE(baum.FuehreAus(reglerId, BarriereAktion::BereichSetzen, std::nullopt, 128));
    EXPECT_TRUE(baum.FuehreAus(knopfId, BarriereAktion::Ausloesen));
  }).join();
  // Still the 64 from before: on this thread the actions above took effect at once, while those
  // from the other thread wait until this one works off its dispatcher queue.
  EXPECT_EQ(t.Regler->Value(), 64);
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(t.Regler->Color(), (Color{255, 128, 0, 0}));
  EXPECT_EQ(f.Knoten(*t.Regler).Wert, "Rot 128");
  // Der Klick des Klappknopfs öffnet seine Klappe.
  EXPECT_TRUE(t.Knopf().IsFlyoutOpen());
}

}  // namespace
}  // namespace velmor::ui::test
