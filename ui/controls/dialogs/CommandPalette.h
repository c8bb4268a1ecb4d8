#pragma once

// Die Befehlspalette: ein Suchfeld über der Liste aller ausführbaren Befehle, beim Tippen nach
// einer unscharfen Teilfolge mit Punktzahl gefiltert, die getroffenen Zeichen fett, die zuletzt
// ausgeführten Befehle zuerst. Das Steuerelement selbst ist unsichtbar und steht irgendwo im Baum
// eines Fensters; solange IsOpen gilt, zeigt es seine Karte auf der Überlagerungsebene.
//
// Punktzahl (Bewerte). Muster und Text werden auf 64 und 256 UTF-16-Einheiten gekürzt, nie
// mitten in einem Ersatzpaar. Ein Musterzeichen trifft ein Textzeichen gleicher Faltung (A–Z zu
// a–z, über U+007F die einfache Kleinschreibung). Eine Folge bringt je Zeichen 16 plus einen
// Laufbonus von mindestens 4 (8, wenn sie an einem Wortanfang begann), ein Sprung 13 plus 8 an
// einem Wortanfang; das erste Zeichen 16 plus Wortanfang abzüglich eines Startabzugs (j div 5,
// höchstens 2). Gesucht ist der beste Weg; bei Gleichstand die früheste Stelle.
//
// Besitz. Die Palette hält ihre Karte und die Einträge; der Eintrag der Überlagerungsebene ist je
// Öffnen neu und hält die Karte als Kind, die Palette ihn nur schwach.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/dialogs/CommandPaletteItem.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class KeyEventArgs;
class StackPanel;
class TextBlock;
class TextBox;

class CommandPalette : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMusterEinheiten = 64;
  static constexpr std::size_t kTextEinheiten = 256;
  static constexpr std::size_t kZeilen = 200;
  static constexpr std::size_t kZuletzt = 20;
  static constexpr std::int32_t kSeite = 12;
  static constexpr std::int32_t kKeine = std::numeric_limits<std::int32_t>::min();

  class Karte : public Border {
    VELMOR_TYP()
   public:
    explicit Karte(CommandPalette& palette);
    // Nach dem Bau: Suchfeld, Liste und ihre Handler.
    void Verdrahte();
    void Aktualisiere();
    void Fuelle();
    // Läufe aus dem Text, die getroffenen Stellen fett; ein Ersatzpaar bleibt immer ganz.
    static void Hervorheben(TextBlock& block, std::u16string_view text,
                            const std::vector<std::int32_t>& stellen);
    // Die fetten Strecken [anfang, ende) aus aufsteigenden Stellen.
    static std::vector<std::pair<std::int32_t, std::int32_t>> Strecken(
        std::u16string_view text, const std::vector<std::int32_t>& stellen);
    void Taste(KeyEventArgs& e);

    const Ref<TextBox>& Suchfeld() const noexcept { return suche_; }
    const Ref<StackPanel>& Zeilenpanel() const noexcept { return zeilen_; }
    const Ref<TextBlock>& KeineTreffer() const noexcept { return keine_; }

   private:
    Schwach<CommandPalette> palette_;
    Ref<TextBox> suche_;
    Ref<StackPanel> zeilen_;
    Ref<TextBlock> keine_;
  };

  class Eintrag : public OverlayEintrag {
    VELMOR_TYP()
   public:
    explicit Eintrag(const Ref<CommandPalette>& palette);
    graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
    void OnSchliessenVerlangt() override;

   private:
    Schwach<CommandPalette> palette_;
  };

  static inline const VelmorProperty<bool>* IsOpenProperty;

  CommandPalette();
  ~CommandPalette() override;

  bool IsOpen() const { return GetValue(IsOpenProperty); }
  void SetIsOpen(bool w) { SetValue(IsOpenProperty, w); }
  ObservableCollection& Items() const noexcept { return *items_; }
  std::int32_t SelectedIndex() const noexcept { return auswahl_; }
  void SetSelectedIndex(std::int32_t w);
  base::Abonnierbar<CommandPalette&, CommandPaletteItem&>& ItemInvoked() noexcept { return aufgerufen_; }

  void Oeffne();
  void Schliesse();
  bool Ausfuehren(std::int32_t index);
  void Filtere();
  void Faerbe();

  static std::int32_t Bewerte(std::u16string_view muster, std::u16string_view text,
                              std::vector<std::int32_t>& stellen);
  static std::int32_t Bewerte(std::string_view muster, std::string_view text,
                              std::vector<std::int32_t>& stellen);
  static bool Wortanfang(std::u16string_view text, std::int32_t index);
  // Die Kürzungen der Bewertung: nie mitten in einem Ersatzpaar.
  static std::u16string_view Kuerze(std::u16string_view text, std::size_t einheiten) noexcept;
  static std::u16string_view Suchmuster(std::u16string_view muster) noexcept;
  static char16_t Falte(char16_t z) noexcept;

  const std::vector<Ref<CommandPaletteItem>>& Gefiltert() const noexcept { return gefiltert_; }
  const std::vector<std::vector<std::int32_t>>& Stellen() const noexcept { return stellen_; }
  const std::vector<Ref<CommandPaletteItem>>& Zuletzt() const noexcept { return zuletzt_; }
  const std::vector<Ref<Border>>& Zeilen() const noexcept { return zeilenliste_; }
  const Ref<Karte>& KarteVon() const noexcept { return karte_; }
  Ref<Eintrag> OffenerEintrag() const noexcept { return eintrag_.lock(); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  friend class Karte;
  static void Einrichten();
  void SetzeOffen(bool w);

  Ref<ObservableCollection> items_;
  base::Abonnement itemsAbo_;
  std::vector<Ref<CommandPaletteItem>> zuletzt_;
  std::vector<Ref<CommandPaletteItem>> gefiltert_;
  std::vector<std::vector<std::int32_t>> stellen_;
  std::vector<Ref<Border>> zeilenliste_;
  Ref<Karte> karte_;
  Schwach<Eintrag> eintrag_;
  Schwach<UIElement> fokusVorher_;
  std::int32_t auswahl_ = -1;
  bool waechter_ = false;
  base::Ereignis<CommandPalette&, CommandPaletteItem&> aufgerufen_;
};

}  // namespace velmor::ui
