#pragma once

// Der Verwalter eines Andockbereichs: ein Baum aus Teilungen (DockSplitPanel), deren Blätter
// Gruppen (DockTabGroup) mit Inhalten sind, dazu die schwebenden Gruppen, die ausgeblendeten
// Werkzeugfenster und der Fensterwechsler auf Strg+Tab. Die Anwendung zeigt jeden Inhalt mit Show,
// verschiebt ihn mit MoveTo und liest den aktiven Inhalt.
//
// Der Baum. Root ist leer, eine Gruppe oder eine Teilung; jedes Kind einer Teilung ist eine Gruppe
// oder eine Teilung. Gelaufen wird nach genauer Klasse (eine Unterklasse zählt nicht) über einen
// Stand der Kinder jeder Teilung. Die Operationen halten drei Regeln: eine neue Teilung bekommt zwei
// Kinder, und bleibt einer Teilung ein Kind, tritt es an ihre Stelle; ein Nachbar in der Richtung
// einer bestehenden Teilung kommt in diese, statt eine neue zu schachteln; wer an die Stelle eines
// anderen tritt, erbt dessen Length und MinLength. Leer gewordene Gruppen bleiben stehen; eine leere
// Dokumentgruppe fällt nur nach MoveTo weg, und nur, wenn eine andere Dokumentgruppe bleibt.
//
// Nichts geht verloren. Show und MoveTo prüfen alles, bevor sie etwas ändern; scheitert trotzdem ein
// späterer Schritt, kommt der Inhalt an seinen alten Platz zurück. Wer die Wurzel vorübergehend
// leert, setzt die Wache WurzelWechsel und nimmt sie auf jedem Weg wieder weg, auch bei Fehlern.
//
// Verweise. Die gemerkten Plätze und die Liste der zuletzt aktiven Inhalte halten schwach: eine
// Gruppe, die den Baum verliess, und ein geschlossenes Dokument leben durch sie nicht weiter.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/controls/text/Inline.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/OverlayEbene.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

enum class DockFloatingWindowMode : std::uint8_t { Inline = 0, Native = 1 };

constexpr std::string_view ArtName(DockFloatingWindowMode) noexcept {
  return "DockFloatingWindowMode";
}
constexpr std::string_view MitgliedsName(DockFloatingWindowMode w) noexcept {
  constexpr std::string_view namen[] = {"Inline", "Native"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<DockFloatingWindowMode>;
extern template class Wertspeicher<DockFloatingWindowMode>;

class Button;
class Window;
class DockAutoHideTab;
class DockFloatingWindow;
class TextBlock;
class VorlagenKontext;
struct DockLayoutResult;

// Wohin ein gezogener Inhalt oder ein Fenster fällt: in eine Gruppe als Reiter (ohne Seite), neben
// eine Gruppe oder, ohne Gruppe, an eine Seite des Verwalters. Button ist der Führungsknopf, der das
// Ziel wählt, Preview die Fläche, die der Inhalt dort einnähme; beide in Koordinaten des Verwalters.
struct DockDropTarget {
  Ref<DockTabGroup> Group;
  std::optional<Dock> Side;
  graphics::Rect Button;
  graphics::Rect Preview;

  std::string ToString() const;
  friend bool operator==(const DockDropTarget&, const DockDropTarget&) = default;
};

class DockManager : public Control, public IDockVerwalter {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kHoechstePlaetze = 10000;
  static constexpr std::size_t kHoechsteZuletzt = 1000;
  // Die Pixellänge einer neuen Gruppe an einer Seite: links und rechts, oben und unten.
  static constexpr double kSeitenbreite = 250;
  static constexpr double kSeitenhoehe = 160;
  // Die Grösse eines neuen schwebenden Fensters.
  static constexpr double kFensterbreite = 300;
  static constexpr double kFensterhoehe = 200;

  static inline const VelmorProperty<Ref<UIElement>>* RootProperty;
  // Nur ein Inhalt oder nichts; ActiveDocument nur ein Dokument oder nichts.
  static inline const VelmorProperty<Ref<VelmorObject>>* ActiveContentProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* ActiveDocumentProperty;
  static inline const VelmorProperty<DockFloatingWindowMode>* FloatingWindowModeProperty;

  // Die ausgeblendeten Werkzeugfenster einer Gruppe an einem Rand, in Reiterfolge; Platz ist die
  // Gruppe, in die Restore sie zurücklegt, Groesse das Ausmass des ausgefahrenen Fensters.
  struct Versteck {
    std::vector<Ref<DockPane>> Inhalte;
    Ref<DockTabGroup> Platz;
    Ref<DockPane> Gewaehlt;
    double Groesse = 0;
    Dock Seite = Dock::Left;
  };
  // Der Abstand zwischen den Einträgen eines Rands.
  static constexpr double kEintragsluecke = 12;
  // Die kleinste Grösse eines schwebenden Fensters.
  static constexpr double kMindestbreite = 160;
  static constexpr double kMindesthoehe = 100;
  class DockAusklappEbene;
  class DockSchwebeEbene;
  class DockSchwebefenster;
  // So weit wird eine native Fensterlage höchstens gesetzt.
  static constexpr double kLagengrenze = 100000;
  struct Bildschirmlage {
    bool Gefunden = false;
    double X = 0;
    double Y = 0;
  };
  // Eine schwebende Gruppe und das Fenster, das sie trägt.
  struct Schwebefenster {
    Ref<FrameworkElement> Fenster;
    Ref<DockTabGroup> Gruppe;
  };
  // Ein gemerkter Platz eines geschlossenen Werkzeugfensters.
  struct Platz {
    std::string Id;
    Schwach<DockTabGroup> Gruppe;
  };
  class NavigatorEintrag;

  // Der Verwalter eines schwebenden Fensters, eingetragen von den schwebenden Fenstern.
  using Fensterfinder = std::function<Ref<DockManager>(const VelmorObject& fenster)>;
  static Fensterfinder& FensterHaken();

  DockManager();
  // Von Neu gerufen: die Vorlage steht sofort, damit jede Gruppe des Baums ihren Verwalter findet.
  void NachDemBau();

  Ref<UIElement> Root() const { return GetValue(RootProperty); }
  void SetRoot(const Ref<UIElement>& w) { SetValue(RootProperty, w); }
  Ref<DockContent> ActiveContent() const override;
  void SetActiveContent(const Ref<DockContent>& inhalt) override;
  Ref<DockDocument> ActiveDocument() const;
  DockFloatingWindowMode FloatingWindowMode() const { return GetValue(FloatingWindowModeProperty); }
  void SetFloatingWindowMode(DockFloatingWindowMode w) { SetValue(FloatingWindowModeProperty, w); }
  base::Abonnierbar<DockManager&, EventArgs&>& ActiveContentChanged() noexcept { return aktivGeaendert_; }

  // Jede Abfrage läuft frisch über den Baum.
  std::vector<Ref<DockTabGroup>> Groups() const;
  std::vector<Ref<DockContent>> Contents() const;
  Ref<DockTabGroup> DocumentGroup() const;
  Ref<DockContent> Find(std::string_view id) const;
  bool Gehoert(const DockContent& inhalt) const override;
  bool IstGruppe(const DockTabGroup* gruppe) const;

  static Ref<DockManager> Von(const Visual& element);
  Ref<DockSplitPanel> ElternVon(const UIElement* element) const;
  static std::vector<Ref<DockTabGroup>> GruppenIn(const Ref<UIElement>& knoten);
  static std::vector<Ref<DockSplitPanel>> TeilungenIn(const Ref<UIElement>& knoten);
  static std::vector<Ref<DockSplitPanel>> GruppenUndTeilungen(const Ref<UIElement>& knoten) {
    return TeilungenIn(knoten);
  }

  void Show(const Ref<DockContent>& content, std::optional<Dock> seite = std::nullopt);
  void MoveTo(const Ref<DockContent>& content, const Ref<DockTabGroup>& gruppe,
              std::optional<Dock> seite = std::nullopt);
  void AnDieSeite(const Ref<UIElement>& element, Dock seite);
  void Neben(const Ref<UIElement>& ziel, const Ref<UIElement>& neu, Dock seite);
  void Ersetze(const Ref<UIElement>& alt, const Ref<UIElement>& neu, const Ref<DockSplitPanel>& eltern);
  void Entferne(const Ref<UIElement>& element);
  void LeerenDokumentbereichEntfernen(DockTabGroup& alt);

  void Entfernt(DockContent& inhalt, DockTabGroup& gruppe) override;
  void MerkeGeschlossen(DockContent& inhalt) override;
  Ref<DockTabGroup> FruehererPlatz(const DockContent& inhalt) const;
  const std::vector<Platz>& GeschlossenePlaetze() const noexcept { return plaetze_; }
  // Für den Lader gespeicherter Anordnungen: ersetzt die Tafel (höchstens die ersten 10000 Ids).
  void SetzeGeschlossenePlaetze(std::vector<Platz> plaetze);
  void Fokus(const Ref<VelmorObject>& quelle);

  // Ausgeblendete Werkzeugfenster.
  const std::vector<Versteck>& Verstecke() const noexcept { return verstecke_; }
  const Versteck* VersteckVon(const DockContent& inhalt) const;
  void FahreAus(DockPane& inhalt);
  void FahreEin();
  const Ref<DockPane>& GezeigterInhalt() const noexcept { return gezeigt_; }
  void VerstecktGeschlossen(DockPane& inhalt) override;
  void AutoHide(DockTabGroup& gruppe) override;
  void Restore(const Ref<DockPane>& pane);
  void AusDemVersteck(DockPane& pane);
  void RandReiterGeklickt(const Ref<DockPane>& pane);
  Dock NaechsterRand(const DockTabGroup& gruppe) const;
  // Das Rechteck eines Elements in den Koordinaten des Verwalters.
  graphics::Rect LageIn(const Visual& element) const;
  void BaueLeisten();
  const std::vector<Ref<DockAutoHideTab>>& RandReiter() const noexcept { return reiter_; }
  // Die vier Streifen (links, rechts, oben, unten) und die Ausklappebene für die Vorlage.
  static std::vector<Ref<FrameworkElement>> RandVorlage(VorlagenKontext& k);
  const Ref<DockAusklappEbene>& Ausklappebene() const noexcept { return ausklappebene_; }
  const Ref<Border>& Ausklapper() const noexcept { return ausklapper_; }

  // Schwebende Gruppen in Stapelfolge, die letzte vorn.
  const std::vector<Schwebefenster>& Fensterliste() const noexcept { return fenster_; }
  // Nimmt ein schwebendes Fenster mit seiner Gruppe vorn in die Liste und in die Schwebeebene.
  void FuegeFensterHinzu(const Schwebefenster& fenster);
  void SchliesseFenster(DockTabGroup& gruppe);
  Ref<DockFloatingWindow> Float(const Ref<DockContent>& content,
                                std::optional<graphics::Rect> lage = std::nullopt);
  void Redock(const Ref<DockFloatingWindow>& fenster);
  void DockeFenster(const Ref<DockFloatingWindow>& fenster, const DockDropTarget& ziel);
  graphics::Rect SchwebeLageAm(const DockContent& content, double x, double y) const;
  Ref<DockTabGroup> DokumentbereichImBaum();
  void NachVorn(DockFloatingWindow& fenster);
  // Zeigt ein neues schwebendes Fenster; eingebettet als letztes Kind der Schwebeebene.
  void ZeigeFenster(const Ref<DockFloatingWindow>& fenster);
  const Ref<Panel>& Schwebeebene() const noexcept { return schwebeebene_; }

  // Native schwebende Fenster: nur im Modus Native, in einem gezeigten Fenster, dessen Host Lagen
  // meldet.
  Ref<Window> NativesHauptfenster() const;
  Bildschirmlage ManagerAufBildschirm() const;
  graphics::Point AusNativ(const DockFloatingWindow& fenster, double x, double y) const;
  // false, wenn das Fenster eingebettet bleibt (die Wörterbücher passen nicht, oder der Host öffnet
  // kein Fenster).
  bool OeffneNativ(const Ref<DockFloatingWindow>& fenster, const Ref<Window>& hauptfenster);
  void SchliesseNativ(DockFloatingWindow& fenster);
  void HaengeUm();
  // Beginn einer Grössenänderung und eines Fensterzugs; das Ziehen trägt sie ein.
  virtual void BeginneGroesse(DockFloatingWindow& fenster, std::uint8_t kanten, PointerEventArgs& druck);
  virtual void BeginneFensterZug(DockFloatingWindow& fenster, PointerEventArgs& druck);

  void BeginneZiehen(DockContent& inhalt, PointerEventArgs& druck) override;
  void TrennerGeaendert() override;

  // Ziehen (DockZiehen.cpp). Höchstens ein Zug zugleich; er zählt nur Ereignisse seines Zeigers
  // vom Element, das den Fang hält.
  class DockZielEbene;
  class DockTrennerEbene;
  enum ZugArt : std::uint8_t { Inhaltszug = 0, Fensterzug = 1, Groessenzug = 2 };
  class Zug {
   public:
    // Schwach: fängt der Verwalter selbst, hielte er sich sonst am Leben.
    Schwach<UIElement> Faenger;
    Ref<DockContent> Inhalt;
    Ref<DockFloatingWindow> Fenster;
    std::uint32_t ZeigerId = 0;
    std::uint8_t Art = Inhaltszug;
    std::uint8_t Kanten = 0;
    bool Begonnen = false;
    bool AusserhalbLeiste = false;
    graphics::Point Start;
    graphics::Rect Lage;
  };
  // Ab so vielen Pixeln auf einer Achse wird aus dem Druck ein Zug.
  static constexpr double kSchwelle = 4;
  // So weit über und unter der Reiterleiste zählt der Zeiger noch zur Leiste.
  static constexpr double kLeistenband = 20;
  static constexpr double kKnopf = 32;
  const Zug* LaufenderZug() const noexcept { return zieht_ ? &zug_ : nullptr; }
  void ZeigerBewegt(PointerEventArgs& e, VelmorObject& sender);
  void ZeigerLosgelassen(PointerEventArgs& e, VelmorObject& sender);
  void FangVerloren(PointerEventArgs& e, VelmorObject& sender);
  void TasteGedrueckt(KeyEventArgs& e);
  void Beende();
  graphics::Point Punkt(const PointerEventArgs& e, const UIElement& element) const;
  std::vector<DockDropTarget> Ziele(const std::vector<Ref<DockContent>>& inhalte, const DockTabGroup* quelle,
                                    const DockTabGroup* ausgeschlossen, double x, double y) const;
  // Wie oben, in eine wiederverwendete Liste.
  void Ziele(const std::vector<Ref<DockContent>>& inhalte, const DockTabGroup* quelle,
             const DockTabGroup* ausgeschlossen, double x, double y, std::vector<DockDropTarget>& aus) const;
  // Der Index des ersten Ziels, dessen Knopf den Punkt enthält, sonst -1.
  static std::int32_t ZielBei(const std::vector<DockDropTarget>& ziele, double x, double y) noexcept;
  void SetzeZiele(std::vector<DockDropTarget> ziele, std::int32_t gewaehlt);
  const std::vector<DockDropTarget>& AktuelleZiele() const noexcept { return ziele_; }
  const DockDropTarget* GewaehltesZiel() const noexcept {
    return gewaehlt_ >= 0 && static_cast<std::size_t>(gewaehlt_) < ziele_.size()
               ? &ziele_[static_cast<std::size_t>(gewaehlt_)]
               : nullptr;
  }
  bool InLeiste(const DockTabGroup& gruppe, double x, double y) const;
  void Umordnen(DockTabGroup& gruppe, DockContent& content, double x);
  // Wie weit die Mitte (Baum, Schwebe- und Zielebene) gegen den Verwalter verschoben steht, solange
  // ein Streifen links oder oben sichtbar ist.
  graphics::Point Mittelversatz() const;
  const Ref<FrameworkElement>& Zielebene() const noexcept { return zielebene_; }
  const Ref<FrameworkElement>& Trennerebene() const noexcept { return trennerebene_; }

  // Der Fensterwechsler.
  void Merke(const Ref<DockContent>& inhalt);
  std::vector<Ref<DockContent>> Zuletzt() const;
  void ShowNavigator(bool rueckwaerts);
  Ref<DockContent> NavigatorSelection() const;
  void SchliesseNavigator(bool aktivieren);
  bool NavigatorOffen() const;
  const std::vector<Ref<DockContent>>& NavigatorEintraege() const noexcept { return eintraege_; }
  const Ref<OverlayEintrag>& NavigatorKarte() const noexcept { return karte_; }
  void NavigatorTaste(KeyEventArgs& e);
  void NavigatorTasteLos(KeyEventArgs& e);

  // Die gespeicherte Anordnung (DockAnordnung.h).
  struct Knoten;
  struct TeilungsKnoten;
  struct GruppenKnoten;
  struct VersteckPlan;
  struct FensterPlan;
  struct Leseplan;
  class AnordnungsFehler;
  using Inhaltsgeber = std::function<Ref<DockContent>(const std::string& id)>;
  std::string SaveLayout() const;
  DockLayoutResult LoadLayout(std::string_view json, const Inhaltsgeber& inhalt);
  // Die erste Phase von LoadLayout allein; AnordnungsFehler, wenn der Text abgelehnt wird.
  static Leseplan LiesPlan(std::string_view json);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  static void Einrichten();
  void AktivGeaendert(const Ref<DockContent>& a);
  void WurzelGeaendert();
  void SetzeAktiv(const Ref<DockContent>& inhalt);
  void SetzeAktivesDokument(const Ref<DockContent>& inhalt);
  // Die Wurzel vorübergehend leeren, ohne dass der aktive Inhalt verfällt.
  void LoeseWurzel();
  Ref<DockTabGroup> NeueGruppe(bool dokument, std::optional<Dock> seite) const;
  void PruefeNeben(const UIElement* ziel) const;

  void ZugBewegt(const graphics::Point& p);
  void VorDruck(PointerEventArgs& e);
  void RandTeileHolen();
  void AusklappPinGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void AusklappZuGeklickt(VelmorObject& sender, RoutedEventArgs& e);

  Ref<UIElement> BaueKarte();
  void Faerbe();
  void Spalte(bool oben);
  void Wechsle(bool zuDokumenten);
  // Schreiben und Wiederherstellen der Anordnung (DockAnordnung.cpp, DockWiederherstellen.cpp).
  struct Lader;
  // Der Text von SaveLayout, eingerückt oder kompakt, ohne Grenze der Grösse.
  std::string SchreibeAnordnung(bool eingerueckt) const;

  bool wurzelWechsel_ = false;
  std::vector<Platz> plaetze_;
  std::unordered_map<std::string, std::size_t> platzIndex_;
  Ref<Border> wurzelrahmen_;
  base::Ereignis<DockManager&, EventArgs&> aktivGeaendert_;
  std::vector<Schwach<DockContent>> zuletzt_;
  Ref<OverlayEintrag> karte_;
  std::vector<Ref<DockContent>> eintraege_;
  std::vector<Ref<Border>> zeilen_;
  std::vector<Versteck> verstecke_;
  std::vector<Schwebefenster> fenster_;
  Ref<Panel> schwebeebene_;
  std::vector<Ref<DockAutoHideTab>> reiter_;
  Ref<Panel> leisten_[4];
  Ref<DockAusklappEbene> ausklappebene_;
  Ref<Border> ausklapper_;
  Ref<Border> ausklappInhalt_;
  Ref<TextBlock> ausklappTitel_;
  Ref<Button> ausklappPin_;
  Ref<Button> ausklappZu_;
  Ref<DockPane> gezeigt_;
  Ref<FrameworkElement> trennerebene_;
  Ref<FrameworkElement> zielebene_;
  std::int32_t auswahl_ = -1;
  Zug zug_;
  bool zieht_ = false;
  std::vector<DockDropTarget> ziele_;
  std::vector<DockDropTarget> neueZiele_;
  std::vector<Ref<DockContent>> gezogene_;
  std::int32_t gewaehlt_ = -1;
};

}  // namespace velmor::ui
