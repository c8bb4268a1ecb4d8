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

  // Ein ausgeblendetes Werkzeugfenster an einem Rand.
  struct Versteck {
    Ref<DockPane> Inhalt;
    Dock Seite = Dock::Left;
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
  const Versteck* VersteckVon(const DockPane& inhalt) const;
  void FahreAus(DockPane& inhalt);
  void VerstecktGeschlossen(DockPane& inhalt) override;
  void AutoHide(DockTabGroup& gruppe) override;

  // Schwebende Gruppen in Stapelfolge, die letzte vorn.
  const std::vector<Schwebefenster>& Fensterliste() const noexcept { return fenster_; }
  // Nimmt ein schwebendes Fenster mit seiner Gruppe vorn in die Liste und in die Schwebeebene.
  void FuegeFensterHinzu(const Schwebefenster& fenster);
  void SchliesseFenster(DockTabGroup& gruppe);

  void BeginneZiehen(DockContent& inhalt, PointerEventArgs& druck) override;
  void TrennerGeaendert() override;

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

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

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

  void ZeigerBewegt(PointerEventArgs& e);
  void ZeigerLosgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void TasteGedrueckt(KeyEventArgs& e);
  void VorDruck(PointerEventArgs& e);

  Ref<UIElement> BaueKarte();
  void Faerbe();
  void Spalte(bool oben);
  void Wechsle(bool zuDokumenten);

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
  Ref<FrameworkElement> trennerebene_;
  Ref<FrameworkElement> zielebene_;
  std::int32_t auswahl_ = -1;
};

}  // namespace velmor::ui
