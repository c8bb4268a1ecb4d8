#pragma once

// Die Peers der Zahlen in Grenzen und der kurzen Texte, die für sie stehen: Schieberegler,
// Bildlaufleisten und Schrittregler, Fortschrittsbalken und -ringe, Zahlenfelder, Sternleisten,
// die Griffe des Bereichsreglers, das Auswahldrehfeld, die drei Arten Teiler und die Farbregler,
// die Farbfläche und die Farbansicht, die Segmentfelder der Datums- und Zeitwahl und ihre Zellen. Sie bieten
// den Bereichswert und, wo ein Text für den Wert steht, den Wert als Text; der Rasterteiler lässt sich
// ausserdem verschieben.
//
// Der Text hat einen eigenen kleinen Anbieter (Textwert), weil beide Schnittstellen ein Value
// haben; er wird bei jeder Frage neu gebaut und hält den Peer nur schwach.

#include <optional>
#include <string>
#include <string_view>

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class BereichsGriff;
class ButtonSpinner;
class ColorSlider;
class ColorSpectrum;
class ColorView;
class DockSplitter;
class DomainUpDown;
class GridSplitter;
class NumericUpDown;
class ProgressBar;
class ProgressRing;
class RangeBase;
class RangeSlider;
class RatingBar;
class Segmentfeld;
class Segmentzelle;
class Splitter;

// Ein Peer, dessen Wert auch als Text gelesen und gesetzt wird.
class ITextwert {
 public:
  virtual ~ITextwert() = default;
  virtual std::string Wertetext() const = 0;
  virtual bool TextNurLesbar() const = 0;
  virtual void SetzeText(std::optional<std::string_view> value) = 0;
};

class RangeBaseAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
  VELMOR_TYP()
 public:
  explicit RangeBaseAutomationPeer(RangeBase* bereich);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override;
  bool IsReadOnly() const override;
  // Ein endlicher Wert in den Grenzen, sonst ArgumentBereichFehler.
  void SetValue(double value) override;

 protected:
  RangeBase& Bereich() const;
};

class ProgressBarAutomationPeer : public RangeBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ProgressBarAutomationPeer(ProgressBar* balken);

  // Kein Bereichswert, solange der Balken unbestimmt läuft.
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  bool IsReadOnly() const override { return true; }
  void SetValue(double value) override;
};

class ProgressRingAutomationPeer : public RangeBaseAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ProgressRingAutomationPeer(ProgressRing* ring);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  bool IsReadOnly() const override { return true; }
  void SetValue(double value) override;
};

class NumericUpDownAutomationPeer : public RangeBaseAutomationPeer, public ITextwert {
  VELMOR_TYP()
 public:
  explicit NumericUpDownAutomationPeer(NumericUpDown* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // In der Anzeigeform des Felds.
  std::string Wertetext() const override;
  bool TextNurLesbar() const override { return IsReadOnly(); }
  // Liest den Text in der Kultur des Felds (sonst der aktuellen) und klemmt ihn in die Grenzen.
  void SetzeText(std::optional<std::string_view> value) override;
};

// Ein Kanal der Farbe als Bereich; der Text mit Einheit ist nur lesbar.
class ColorSliderAutomationPeer : public RangeBaseAutomationPeer, public ITextwert {
  VELMOR_TYP()
 public:
  explicit ColorSliderAutomationPeer(ColorSlider* regler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::string Wertetext() const override;
  bool TextNurLesbar() const override { return true; }
  void SetzeText(std::optional<std::string_view> value) override;
};

// Die Farbe der Fläche als nur lesbarer Text.
class ColorSpectrumAutomationPeer : public UIElementAutomationPeer, public IValueProvider {
  VELMOR_TYP()
 public:
  explicit ColorSpectrumAutomationPeer(ColorSpectrum* flaeche);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  std::string Value() const override;
  bool IsReadOnly() const override { return true; }
  void SetValue(std::optional<std::string_view> value) override;
};

// Die Farbansicht als Gruppe ihrer Teile, ohne gespeicherten Namen „Farbe wählen“.
class ColorViewAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ColorViewAutomationPeer(ColorView* ansicht);

  std::string GetName() const override;
};

// Das Segmentfeld selbst bietet nichts an; es nennt nur die Zelle, die den Fokus hält.
class SegmentfeldPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit SegmentfeldPeer(Segmentfeld* feld);

  // Die Zelle des aktiven Segments, solange das Feld den Tastaturfokus hat.
  Ref<AutomationPeer> GetFokusNachfahre() const override;

 private:
  std::weak_ptr<Segmentfeld> feld_;
};

// Ein Segment als Drehfeld: seine Zahl in seinen Grenzen und sein Text. Wörtlicher Text hat keine
// Rolle, der Wochentag ist nur Text; beide bieten nichts an. Ohne Feld sind alle Werte 0 und nichts
// lässt sich setzen.
class SegmentzellePeer : public UIElementAutomationPeer, public IRangeValueProvider, public ITextwert {
  VELMOR_TYP()
 public:
  explicit SegmentzellePeer(Segmentzelle* zelle);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override;
  // Nach der Art des Segments; der gespeicherte Name zählt nicht.
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;
  // Aktiviert das Segment im Feld; ohne Feld false.
  bool SetFocus() override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override { return 1; }
  double LargeChange() const override { return 1; }
  bool IsReadOnly() const override;
  // Gerundet (Hälften zur geraden Zahl) und auf 32 Bit begrenzt; NaN und Unendlich ändern nichts.
  void SetValue(double value) override;
  std::string Wertetext() const override;
  bool TextNurLesbar() const override { return IsReadOnly(); }
  // Das Feld liest den Text nach der Art des Segments.
  void SetzeText(std::optional<std::string_view> value) override;

 private:
  Segmentzelle& Zelle() const;
  // Das Feld der Zelle nach der Prüfung, ob es aktiv ist; ohne Feld nichts.
  Segmentfeld* Pruefe() const;
  std::weak_ptr<Segmentzelle> zelle_;
};

class RatingBarAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider, public ITextwert {
  VELMOR_TYP()
 public:
  explicit RatingBarAutomationPeer(RatingBar* leiste);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  double Value() const override;
  double Minimum() const override { return 0; }
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override { return 1; }
  bool IsReadOnly() const override;
  // Als Änderung durch den Benutzer.
  void SetValue(double value) override;
  std::string Wertetext() const override;
  bool TextNurLesbar() const override { return true; }
  void SetzeText(std::optional<std::string_view> value) override;

 private:
  RatingBar& Leiste() const;
};

class RangeSliderAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit RangeSliderAutomationPeer(RangeSlider* regler);
};

class BereichsGriffAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
  VELMOR_TYP()
 public:
  explicit BereichsGriffAutomationPeer(BereichsGriff* griff);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationRolle GetRolle() const override { return AutomationRolle::Schieberegler; }
  // „Untergrenze“ oder „Obergrenze“, mit dem Namen des Reglers davor.
  std::string GetName() const override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override;
  bool IsReadOnly() const override;
  void SetValue(double value) override;

 private:
  // Der Regler des Griffs, wenn er noch lebt; ob der Griff der obere ist.
  Ref<RangeSlider> Regler(bool& oben) const;
};

class ButtonSpinnerAutomationPeer : public UIElementAutomationPeer {
  VELMOR_TYP()
 public:
  explicit ButtonSpinnerAutomationPeer(ButtonSpinner* spinner);
};

class DomainUpDownAutomationPeer : public UIElementAutomationPeer,
                                   public IRangeValueProvider,
                                   public ITextwert {
  VELMOR_TYP()
 public:
  explicit DomainUpDownAutomationPeer(DomainUpDown* feld);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  bool SetFocus() override;
  double Value() const override;
  double Minimum() const override { return 0; }
  double Maximum() const override;
  double SmallChange() const override { return 1; }
  double LargeChange() const override { return 1; }
  bool IsReadOnly() const override;
  // Eine ganze Stelle unter den Einträgen.
  void SetValue(double value) override;
  std::string Wertetext() const override;
  bool TextNurLesbar() const override { return IsReadOnly(); }
  // Der Text wird getippt und übernommen, als hätte der Benutzer ihn eingegeben.
  void SetzeText(std::optional<std::string_view> value) override;

 private:
  DomainUpDown& Feld() const;
};

class GridSplitterAutomationPeer : public UIElementAutomationPeer,
                                   public IRangeValueProvider,
                                   public ITransformProvider {
  VELMOR_TYP()
 public:
  explicit GridSplitterAutomationPeer(GridSplitter* teiler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationOrientation GetOrientation() const override;
  std::string GetName() const override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override { return SmallChange(); }
  bool IsReadOnly() const override;
  void SetValue(double value) override;
  // Legt die vordere Kante des Teilers an die Koordinate der Fensterwurzel, soweit die Grenzen es
  // erlauben.
  void Move(double x, double y) override;

 private:
  GridSplitter& Teiler() const;
};

class SplitterAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
  VELMOR_TYP()
 public:
  explicit SplitterAutomationPeer(Splitter* teiler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationOrientation GetOrientation() const override;
  std::string GetName() const override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override;
  double LargeChange() const override { return SmallChange(); }
  bool IsReadOnly() const override;
  void SetValue(double value) override;

 private:
  Splitter& Teiler() const;
};

class DockSplitterAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
  VELMOR_TYP()
 public:
  static constexpr double kSchritt = 10;

  explicit DockSplitterAutomationPeer(DockSplitter* teiler);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  AutomationOrientation GetOrientation() const override;
  std::string GetName() const override;
  double Value() const override;
  double Minimum() const override;
  double Maximum() const override;
  double SmallChange() const override { return kSchritt; }
  double LargeChange() const override { return kSchritt; }
  bool IsReadOnly() const override;
  void SetValue(double value) override;

 private:
  struct Trenner {
    bool Gefunden = false;
    double Lage = 0, Minimum = 0, Maximum = 0;
  };
  Trenner Lies() const;
  DockSplitter& Teiler() const;
};

}  // namespace velmor::ui
