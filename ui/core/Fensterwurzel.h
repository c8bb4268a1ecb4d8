#pragma once

// Die Wurzel des Elementbaums eines Fensters. Die Fensterbindung des Hosts legt sie um den Inhalt
// des Fensters, lässt je Bild Layout und Zeichnen an ihr laufen und reicht ihr die Einzüge des
// sicheren Bereichs und der Bildschirmtastatur. Kind 0 ist der Inhalt, Kind 1 die
// Überlagerungsebene darüber (Popups, Menüs, Tooltips).
//
// Einzüge. Die Wurzel nimmt einen Rand um den Inhalt (Aufteilung) und schreibt den Rest als
// Einzuege an den Inhalt. Mit Verschieben behält der Inhalt seine Grösse und rückt nach oben,
// bis das fokussierte Element über der Tastatur steht; mit Verkleinern schrumpft er und das
// Element bittet, ins Bild geholt zu werden. Das Zeigen des Fokus läuft in zwei Schritten:
// FokusZeigen (bei Änderungen, solange eine Tastatur offen ist) wird im Anordnen zu
// FokusAusstehend und erst im Nachlauf verbraucht, wenn der Inhalt seine endgültige Lage hat.
//
// Verweise nach oben und zur Seite sind schwach: die Adornerebenen und der Beobachter der
// Barrierefreiheit.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/FrameworkElement.h"
#include "ui/core/SichererBereich.h"

namespace velmor::ui {

class Dispatcher;
class OverlayEbene;
class AdornerLayer;
class KeyEventArgs;

// Was der Baum der Barrierefreiheit eines Fensters der Wurzel anbietet: die Automation meldet
// Änderungen und Ansagen, solange er aktiv ist.
class IFensterbeobachter {
 public:
  virtual ~IFensterbeobachter() = default;
  virtual bool Aktiv() const = 0;
  virtual void MarkiereGeaendert() = 0;
  // Der Baum gleicht seinen Stand beim nächsten Mal mit den Peers ab.
  virtual void FordereAn() = 0;
  // Höflichkeit 1 (höflich) oder 2 (sofort).
  virtual void NimmMeldung(UIElement& element, const std::string& text, std::int32_t hoeflichkeit) = 0;
};

class Fensterwurzel : public FrameworkElement {
  VELMOR_TYP()
  struct Bau {
    explicit Bau() = default;
  };

 public:
  // Abstand über und unter dem Element, das über der Tastatur gezeigt wird.
  static constexpr double kFokusAbstand = 8;

  struct Teilung {
    Thickness Rand;
    Thickness Einzuege;
    friend bool operator==(const Teilung&, const Teilung&) noexcept = default;
  };

  // Die Tasten eines Fensters als Inhalt (Standard- und Abbruchknopf, Systemmenü): die Schicht der
  // Fenster setzt den Haken beim Start; er bekommt den Inhalt und prüft selbst, ob er ein Fenster ist.
  using Fenstertasten = std::function<void(UIElement& inhalt, KeyEventArgs& e)>;
  static Fenstertasten& FenstertastenHaken();

  static Ref<Fensterwurzel> Erzeuge(const Ref<UIElement>& inhalt);
  Fensterwurzel(Bau, const Ref<UIElement>& inhalt);
  ~Fensterwurzel() override;

  const std::shared_ptr<ui::Dispatcher>& Dispatcher() const noexcept { return dispatcher_; }
  const Ref<UIElement>& Inhalt() const noexcept { return inhalt_; }
  OverlayEbene& Ebene() const noexcept { return *ebene_; }
  const Ref<OverlayEbene>& EbeneRef() const noexcept { return ebene_; }

  void LoeseInhalt();
  void SetzeEinzuege(double sl, double so, double sr, double su, double tl, double to, double tr, double tu);
  Teilung Aufteilung() const;
  void EinzuegeGeaendert();
  void Nachlauf();
  void ZeigeFokusJetzt();
  // Holt das fokussierte Element nach dem nächsten Anordnen ins Bild (die Fensterbindung ruft es,
  // wenn eine Texteingabe beginnt, während eine Bildschirmtastatur offen ist).
  void ZeigeFokusNachAnordnen();

  // Die Adornerebenen, die nach jedem Layout nachgeführt werden wollen.
  void MeldeAdornerEbene(AdornerLayer& ebene);
  std::vector<Ref<AdornerLayer>> AdornerEbenen() const;

  std::shared_ptr<IFensterbeobachter> Beobachter() const { return beobachter_.lock(); }
  void SetzeBeobachter(const std::shared_ptr<IFensterbeobachter>& b);
  // Löscht nur, wenn b noch der Beobachter ist.
  void LoeseBeobachter(const IFensterbeobachter* b);

  double Verschiebung() const noexcept { return verschiebung_; }
  const Thickness& Sicher() const noexcept { return sicher_; }
  const Thickness& Tastatur() const noexcept { return tastatur_; }
  bool FokusZeigen() const noexcept { return fokusZeigen_; }
  bool FokusAusstehend() const noexcept { return fokusAusstehend_; }

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void LayoutNachlauf() override { Nachlauf(); }

 private:
  static void Einrichten();
  static void Schliesstaste(VelmorObject& sender, KeyEventArgs& e);
  static void Zurueck(VelmorObject& sender, RoutedEventArgs& e);
  static void Fenstertaste(VelmorObject& sender, KeyEventArgs& e);
  ui::TastaturAnpassung Modus() const;

  std::vector<Schwach<AdornerLayer>> adornerEbenen_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  Ref<UIElement> inhalt_;
  Ref<OverlayEbene> ebene_;
  std::weak_ptr<IFensterbeobachter> beobachter_;
  double verschiebung_ = 0;
  bool fokusZeigen_ = false;
  bool fokusAusstehend_ = false;
  Thickness sicher_;
  Thickness tastatur_;
  graphics::Size groesse_;
  Thickness rand_;
};

}  // namespace velmor::ui
