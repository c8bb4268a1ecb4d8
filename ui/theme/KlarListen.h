#pragma once

// Die Stile der listenartigen Steuerelemente im eingebauten Thema: Listen und ihre Einträge,
// Menüleisten, Kontextmenüs und Trennlinien, dazu die Regeln, nach denen eine Zeile ihre Fläche,
// ihre Marke und ihre Textfarbe wählt. Die geteilten Stücke entstehen beim ersten Gebrauch, werden
// nie ersetzt und von allen Themes geteilt; Farben und Masse kommen erst am Element aus dem Theme.
// Flächen gleiten über 83 ms, Text und Marke wechseln sofort.

#include <array>

#include "ui/core/Animation.h"
#include "ui/core/Control.h"
#include "ui/core/Theme.h"

namespace velmor::ui {

class Border;
class FrameworkElement;
class Style;
class VorlagenKontext;

struct KlarListen {
  KlarListen() = delete;

  // Trägt die Stile in dieser Folge in ein Theme im Bau ein: ListBox, ListBoxItem, ComboBox,
  // TreeView, TreeViewItem, TabControl, TabItem, Expander, GroupBox, Menu, ContextMenu, MenuItem,
  // Separator.
  static void Trage(Theme& theme);

  // 83 ms, die Pinsel gemischt.
  static const UebergangRef<PinselRef>& Farbwechsel();
  // IsPointerOver, IsFocused, IsEnabled, IsSelected, IsHighlighted, IsSelected der Baumzeile,
  // IsSubmenuOpen.
  static const std::array<const VelmorProperty<>*, 7>& EintragZustaende();
  // IsEnabled, IsSelected, IsSelected der Baumzeile, Foreground, IsHighlighted.
  static const std::array<const VelmorProperty<>*, 5>& TextZustaende();

  static const ControlTemplateRef& EintragVorlage();
  static const ControlTemplateRef& BaumzeilenVorlage();
  static const ControlTemplateRef& KlappfeldVorlage();
  static const ControlTemplateRef& MenueVorlage();
  static const ControlTemplateRef& ReiterVorlage();
  static const ControlTemplateRef& KartenVorlage();
  static const ControlTemplateRef& GruppenVorlage();
  static const Ref<Style>& ListBoxStil();
  static const Ref<Style>& ListBoxItemStil();
  static const Ref<Style>& ComboBoxStil();
  static const Ref<Style>& TreeViewStil();
  static const Ref<Style>& TreeViewItemStil();
  static const Ref<Style>& MenuItemStil();
  // IsEnabled, IsFocused, IsSubmenuOpen, Role.
  static const std::array<const VelmorProperty<>*, 4>& MenueZustaende();
  // IsPointerOver, IsSelected, IsEnabled.
  static const std::array<const VelmorProperty<>*, 3>& ReiterZustaende();
  static const Ref<Style>& TabControlStil();
  static const Ref<Style>& TabItemStil();
  static const Ref<Style>& ExpanderStil();
  static const Ref<Style>& GroupBoxStil();
  static const Ref<Style>& MenuStil();
  static const Ref<Style>& ContextMenuStil();
  static const Ref<Style>& SeparatorStil();

  // Endlich und nicht negativ.
  static bool Brauchbar(double wert) noexcept;
  // Die Ecken unter dem Schlüssel; fehlt er oder ist eine Ecke unbrauchbar, gelten alle vier
  // Vorgaben. Jede Ecke höchstens 1000.
  static ui::CornerRadius Radius(const Control& c, const RessourcenSchluessel<ui::CornerRadius>& schluessel,
                                 double a, double b, double cc, double d);
  // Dasselbe für Ränder.
  static Thickness Abstand(const Control& c, const RessourcenSchluessel<Thickness>& schluessel, double a,
                           double b, double cc, double d);
  static bool Gewaehlt(const Control& c);
  // Unter dem Zeiger oder, in einer offenen Klappliste, von der Tastatur markiert.
  static bool Hervorgehoben(const Control& c);
  // Gewählt und freigegeben auf einer Fläche in genau der Akzentfarbe.
  static bool AufAkzent(const Control& c);

  // Die Listenzeile um das Zeilenelement der Steuerelementklasse: Fläche, Marke, Zeile, Fokusrahmen.
  static Ref<FrameworkElement> Eintrag(VorlagenKontext& k, const Ref<FrameworkElement>& zeile);
  // Die Baumzeile in der Fläche von Eintrag: Aufklapppfeil 12 × 12 in „Klar.TextSekundaer“, das
  // Kästchen mit Ring auf einer Auswahl in der Akzentfarbe (AufAkzent), Einzug und Inhalt.
  static Ref<FrameworkElement> Baumeintrag(VorlagenKontext& k);
  // Die Klappfläche der Klapplisten und Untermenüs, mindestens breite breit.
  static Ref<Border> Flyout(VorlagenKontext& k, double breite);
  // Das Kombinationsfeld: Fläche, Rand, Box mit Pfeil, Fokusrahmen, Klappliste 4 tiefer.
  static Ref<FrameworkElement> Klappfeld(VorlagenKontext& k);
  // Der Menüeintrag: Fläche mit Haken, Pfeil, Kürzel und Kopf, dazu das Untermenü.
  static Ref<FrameworkElement> MenueEintrag(VorlagenKontext& k);
  // Die Textfarbe eines Menüeintrags: gesperrt, offene Kopfzeile der Leiste, Tastaturfokus, sonst
  // Primärtext.
  static PinselRef MenueTextFarbe(const Control& c);
  // Der Reiter: Fläche, Kopf, Strich an der Kante zum Inhalt, Fokusrahmen. Ohne Strich
  // („Theme.ReiterStrich“ 0) füllt der gewählte Reiter seine Fläche.
  static Ref<FrameworkElement> Reiter(VorlagenKontext& k);
  // Die Reiter stehen links oder rechts.
  static bool Senkrecht(const Control& c);
  // Die Länge des Strichs entlang der Kante: ohne Marke (Breite 0) NaN, der Strich reicht dann
  // über die ganze Kante, sonst „Theme.MarkeHoehe“.
  static double Laenge(const Control& c);
  // Der Expander als Karte: Kopfzeile mit Pfeil rechts, darunter (nach oben aufklappend darüber)
  // die Inhaltsfläche; beide teilen sich die Ecken, zugeklappt trägt die Kopfzeile alle.
  static Ref<FrameworkElement> Karte(VorlagenKontext& k);
};

}  // namespace velmor::ui
