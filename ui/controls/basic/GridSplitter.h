#pragma once

// Der Teiler im Tabellenpanel: ein Griff in einer Zelle eines Grid, der die beiden Spalten oder
// Zeilen neben sich ändert, durch Ziehen (direkt oder mit einer Vorschauleiste auf der
// Überlagerungsebene bis zum Loslassen), mit den Pfeiltasten oder über den Bereichswert der
// Barrierefreiheit. Achse und Paar der Definitionen folgen aus ResizeDirection, ResizeBehavior und
// der Ausrichtung; beide bleiben in ihren Grenzen, und die Längen werden als Pixel- oder
// Sternlängen zurückgeschrieben, so dass das Layout des Grid den Rest tut.
//
// Teilung. Ermittle nimmt den Zusammenhang einmal je Ziehen oder Taste: das Elter ist genau ein
// Grid, eine Spur entlang der Achse, beide Nachbarn vorhanden, endliche Grössen. Jeder Haken
// (PruefeVerschiebung) darf das Grid ändern; danach prüft Gehoert, ob beide Definitionen noch dazu
// gehören, sonst ändert der Teiler nichts mehr.
//
// Ziehen. Der Weg seit dem Druck kommt in Wurzelkoordinaten und geht durch die Umkehrung der
// Transformation des Grid zur Wurzel (skaliert, gespiegelt), dann auf DragIncrement gerundet (bei
// Gleichstand zur geraden Zahl).

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "ui/controls/basic/Thumb.h"
#include "ui/core/OverlayEbene.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

class Style;

enum class GridResizeDirection : std::uint8_t { Auto = 0, Columns = 1, Rows = 2 };
enum class GridResizeBehavior : std::uint8_t {
  BasedOnAlignment = 0,
  CurrentAndNext = 1,
  PreviousAndCurrent = 2,
  PreviousAndNext = 3
};

constexpr std::string_view ArtName(GridResizeDirection) noexcept {
  return "GridResizeDirection";
}
constexpr std::string_view MitgliedsName(GridResizeDirection w) noexcept {
  constexpr std::string_view namen[] = {"Auto", "Columns", "Rows"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(GridResizeBehavior) noexcept {
  return "GridResizeBehavior";
}
constexpr std::string_view MitgliedsName(GridResizeBehavior w) noexcept {
  constexpr std::string_view namen[] = {"BasedOnAlignment", "CurrentAndNext", "PreviousAndCurrent",
                                        "PreviousAndNext"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<GridResizeDirection>;
extern template class Wertspeicher<GridResizeDirection>;
extern template class VelmorProperty<GridResizeBehavior>;
extern template class Wertspeicher<GridResizeBehavior>;

class GridSplitter : public Thumb {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<GridResizeDirection>* ResizeDirectionProperty;
  static inline const VelmorProperty<GridResizeBehavior>* ResizeBehaviorProperty;
  static inline const VelmorProperty<bool>* ShowsPreviewProperty;
  static inline const VelmorProperty<Ref<ui::Style>>* PreviewStyleProperty;
  static inline const VelmorProperty<double>* DragIncrementProperty;
  static inline const VelmorProperty<double>* KeyboardIncrementProperty;
  static inline const VelmorPropertyKey<bool>* IstSpaltenTeilerPropertyKey;
  static inline const VelmorProperty<bool>* IstSpaltenTeilerProperty;

  // Grau mit halber Deckkraft, wenn weder PreviewStyle noch das Thema etwas geben.
  static constexpr std::uint32_t kVorschaufarbe = 0x80808080u;
  // Um so viel wird die Trefferfläche je Seite höchstens verbreitert.
  static constexpr double kMaxVerbreiterung = 8;

  // Die Leiste der Vorschau: nie fokussierbar, nie getroffen; ihre Vorlage ist ein Rahmen mit
  // ihrem Background.
  class Vorschauleiste : public Control {
    VELMOR_TYP()
   public:
    Vorschauleiste();

   protected:
    ControlTemplateRef StandardVorlage() const override;

   private:
    static void Einrichten();
  };

  // Hält die Leiste an einer festen Stelle der Fensterwurzel.
  class VorschauEintrag : public OverlayEintrag {
    VELMOR_TYP()
   public:
    using OverlayEintrag::OverlayEintrag;
  };

  // Der Zusammenhang eines Ziehens oder einer Taste. Das Grid ist das Elter, das den Teiler hält:
  // nur schwach, sonst hielte ein Ziehen, das nie endet (das Fenster geht mittendrin), beide am
  // Leben.
  struct Teilung {
    Schwach<Grid> Raster;
    Ref<DefinitionBase> Erste, Zweite;
    double Groesse1 = 0, Groesse2 = 0;
    double MinVersatz = 0, MaxVersatz = 0;
    double Obergrenze = std::numeric_limits<double>::infinity();
    bool Spalten = true;
    // 0: beide Stern; 1: Erste wird Pixel; 2: Erste Stern, Zweite wird Pixel.
    std::uint8_t Modus = 0;
    GridLength Laenge1, Laenge2;
  };

  struct Bereich {
    bool Gefunden = false;
    double Wert = 0, Minimum = 0, Maximum = 0;
  };

  using Peerbauer = std::function<Ref<AutomationPeer>(GridSplitter&)>;
  // Der Platz für den Peer mit dem Bereichswert; leer gilt der Peer der Elementbasis.
  static Peerbauer& PeerHaken();

  GridSplitter();
  ~GridSplitter() override;

  GridResizeDirection ResizeDirection() const { return GetValue(ResizeDirectionProperty); }
  void SetResizeDirection(GridResizeDirection w) { SetValue(ResizeDirectionProperty, w); }
  GridResizeBehavior ResizeBehavior() const { return GetValue(ResizeBehaviorProperty); }
  void SetResizeBehavior(GridResizeBehavior w) { SetValue(ResizeBehaviorProperty, w); }
  bool ShowsPreview() const { return GetValue(ShowsPreviewProperty); }
  void SetShowsPreview(bool w) { SetValue(ShowsPreviewProperty, w); }
  Ref<ui::Style> PreviewStyle() const { return GetValue(PreviewStyleProperty); }
  void SetPreviewStyle(const Ref<ui::Style>& w) { SetValue(PreviewStyleProperty, w); }
  double DragIncrement() const { return GetValue(DragIncrementProperty); }
  void SetDragIncrement(double w) { SetValue(DragIncrementProperty, w); }
  double KeyboardIncrement() const { return GetValue(KeyboardIncrementProperty); }
  void SetKeyboardIncrement(double w) { SetValue(KeyboardIncrementProperty, w); }
  bool IstSpaltenTeiler() const { return GetValue(IstSpaltenTeilerProperty); }

  // Gefragt vor jeder Änderung mit der neuen Grösse der ersten Definition; false weist sie ab.
  std::function<bool(double)> PruefeVerschiebung;
  // Nach jeder abgeschlossenen Änderung.
  std::function<void()> Verschoben;

  // Der Bereich für die Barrierefreiheit: die Grösse der ersten Definition und ihre Grenzen.
  Bereich LiesBereich();
  void SetzeBereich(double groesse);

  bool SpaltenRichtung() const;
  GridResizeBehavior WirksamesVerhalten() const;
  bool Ermittle(Teilung& teilung) const;
  bool VorschauIstOffen() const noexcept { return vorschauOffen_; }
  const Ref<VorschauEintrag>& Vorschau() const noexcept { return vorschau_; }
  // Ohne IsEnabled keiner, sonst nach der Achse.
  CursorRef StandardCursor() const override;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static void ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e);
  static void Gezogen(VelmorObject& sender, ZiehArgs& e);
  static void ZiehenEnde(VelmorObject& sender, ZiehArgs& e);
  static void Taste(VelmorObject& sender, KeyEventArgs& e);

  bool SpaltenRichtung(double w, double h) const;
  bool Gehoert() const;
  void Setze(double s1, double s2);
  void Zuruecksetzen();
  void Vergiss();
  bool Verschiebe(double versatz);
  void Bewege(double x);
  bool Erlaubt(double groesse1) const;
  void OeffneVorschau();
  void AktualisiereVorschau();
  void VorschauSchliessen();

  Ref<VorschauEintrag> vorschau_;
  double versatz_ = 0;
  bool aktiv_ = false;
  bool bewegt_ = false;
  bool vorschauOffen_ = false;
  Teilung teilung_;
};

}  // namespace velmor::ui
