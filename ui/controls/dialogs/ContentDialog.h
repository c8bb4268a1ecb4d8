#pragma once

// Der Dialog im Fenster: eine Karte mit Titel, beliebigem Inhalt und bis zu drei Knöpfen (Primär,
// Sekundär, Schliessen) am unteren Rand, offen als Eintrag der Überlagerungsebene seines
// Besitzers. Ein Knopf erscheint genau dann, wenn sein Text gesetzt ist. Solange der Dialog offen
// ist, nimmt er Enter (Standardknopf), Escape (wie der Schliessknopf) und Tab (der Fokus kreist in
// der Karte).
//
// Schliessen. Die Knopfereignisse und Closing dürfen ablehnen, Closed nicht. ZeigeAsync gibt das
// Ergebnis als Aufgabe zurück; sie endet, nachdem die Karte die Ebene verliess, Closed lief und
// der Fokus zurück ist. Ihre Fortsetzungen laufen nie im Schliessen selbst.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class Button;
class KeyEventArgs;

enum class ContentDialogButton : std::uint8_t { None = 0, Primary = 1, Secondary = 2, Close = 3 };
enum class ContentDialogResult : std::uint8_t { None = 0, Primary = 1, Secondary = 2 };

std::string_view MitgliedsName(ContentDialogButton w) noexcept;
constexpr std::string_view ArtName(ContentDialogButton) noexcept {
  return "ContentDialogButton";
}

extern template class VelmorProperty<ContentDialogButton>;
extern template class Wertspeicher<ContentDialogButton>;

struct ContentDialogButtonClickEventArgs : CancelEventArgs {};

struct ContentDialogClosingEventArgs : CancelEventArgs {
  ContentDialogResult Result = ContentDialogResult::None;
};

struct ContentDialogClosedEventArgs : EventArgs {
  ContentDialogResult Result = ContentDialogResult::None;
};

class ContentDialog : public ContentControl {
  VELMOR_TYP()
 public:
  // Die Karte auf der Ebene: mittig im Fenster, an den Rändern geklemmt.
  class DialogEintrag : public OverlayEintrag {
    VELMOR_TYP()
   public:
    DialogEintrag(const Ref<UIElement>& besitzer, const Ref<ContentDialog>& dialog);
    graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
    void OnBesitzerVerloren() override;

   private:
    Schwach<ContentDialog> dialog_;
  };

  // So tief sucht der Fokuskreis, und so viele Kandidaten nimmt er höchstens.
  static constexpr std::int32_t kMaxTiefe = 1024;
  static constexpr std::size_t kMaxKandidaten = 10000;

  static inline const VelmorProperty<Ref<VelmorObject>>* TitleProperty;
  static inline const VelmorProperty<std::string>* PrimaryButtonTextProperty;
  static inline const VelmorProperty<std::string>* SecondaryButtonTextProperty;
  static inline const VelmorProperty<std::string>* CloseButtonTextProperty;
  static inline const VelmorProperty<ContentDialogButton>* DefaultButtonProperty;
  static inline const VelmorProperty<bool>* IsPrimaryButtonEnabledProperty;
  static inline const VelmorProperty<bool>* IsSecondaryButtonEnabledProperty;

  ContentDialog();
  ~ContentDialog() override;

  Ref<VelmorObject> Title() const { return GetValue(TitleProperty); }
  void SetTitle(const Ref<VelmorObject>& w) { SetValue(TitleProperty, w); }
  void SetTitle(std::string text);
  std::string PrimaryButtonText() const { return GetValue(PrimaryButtonTextProperty); }
  void SetPrimaryButtonText(std::string w) { SetValue(PrimaryButtonTextProperty, std::move(w)); }
  std::string SecondaryButtonText() const { return GetValue(SecondaryButtonTextProperty); }
  void SetSecondaryButtonText(std::string w) { SetValue(SecondaryButtonTextProperty, std::move(w)); }
  std::string CloseButtonText() const { return GetValue(CloseButtonTextProperty); }
  void SetCloseButtonText(std::string w) { SetValue(CloseButtonTextProperty, std::move(w)); }
  ContentDialogButton DefaultButton() const { return GetValue(DefaultButtonProperty); }
  void SetDefaultButton(ContentDialogButton w) { SetValue(DefaultButtonProperty, w); }
  bool IsPrimaryButtonEnabled() const { return GetValue(IsPrimaryButtonEnabledProperty); }
  void SetIsPrimaryButtonEnabled(bool w) { SetValue(IsPrimaryButtonEnabledProperty, w); }
  bool IsSecondaryButtonEnabled() const { return GetValue(IsSecondaryButtonEnabledProperty); }
  void SetIsSecondaryButtonEnabled(bool w) { SetValue(IsSecondaryButtonEnabledProperty, w); }

  base::Abonnierbar<ContentDialog&, ContentDialogButtonClickEventArgs&>& PrimaryButtonClick() noexcept {
    return primaryClick_;
  }
  base::Abonnierbar<ContentDialog&, ContentDialogButtonClickEventArgs&>& SecondaryButtonClick() noexcept {
    return secondaryClick_;
  }
  base::Abonnierbar<ContentDialog&, ContentDialogButtonClickEventArgs&>& CloseButtonClick() noexcept {
    return closeClick_;
  }
  base::Abonnierbar<ContentDialog&, EventArgs&>& Opened() noexcept { return opened_; }
  base::Abonnierbar<ContentDialog&, ContentDialogClosingEventArgs&>& Closing() noexcept { return closing_; }
  base::Abonnierbar<ContentDialog&, ContentDialogClosedEventArgs&>& Closed() noexcept { return closed_; }

  // Öffnet die Karte auf der Ebene des Fensters, in dem der Besitzer liegt, merkt den Fokus, gibt
  // ihn dem ersten Kandidaten der Karte und löst Opened aus. ArgumentNullFehler „besitzer“; ein
  // offener Dialog und ein Besitzer ausserhalb eines Fensters lehnen ab.
  base::Aufgabe<ContentDialogResult> ZeigeAsync(const Ref<UIElement>& besitzer);
  bool IstOffen() const noexcept { return !eintrag_.expired(); }
  Ref<DialogEintrag> Eintrag() const noexcept { return eintrag_.lock(); }

  // Der Weg zu: mit Closing (das ablehnen darf), dann von der Ebene, Fokus zurück, Closed, Ergebnis.
  void Schliesse(ContentDialogResult ergebnis, bool mitClosing);
  // Der Knopf, den Enter drückt, oder keiner.
  Ref<Button> Standardknopf() const;
  // Der Fokus zum nächsten oder vorigen Kandidaten der Karte, im Kreis.
  void Kreise(bool rueckwaerts);
  // Die Kandidaten in Vorordnung: sichtbar, fokussierbar und freigegeben.
  static void Sammle(Visual& element, std::vector<UIElement*>& kandidaten, std::int32_t tiefe);

  const Ref<Button>& PrimaerTeil() const noexcept { return primaer_; }
  const Ref<Button>& SekundaerTeil() const noexcept { return sekundaer_; }
  const Ref<Button>& SchliessenTeil() const noexcept { return schliessen_; }

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  // Der Name für die Barrierefreiheit folgt dem Titel, nicht einem Text als Inhalt.
  void OnContentChanged(const Ref<VelmorObject>&) override {}

 private:
  static void Einrichten();
  static void Taste(VelmorObject& sender, KeyEventArgs& e);
  static void Tab(VelmorObject& sender, KeyEventArgs& e);
  void PrimaerGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void SekundaerGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void ZuGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void Knopf(base::Ereignis<ContentDialog&, ContentDialogButtonClickEventArgs&>& ereignis,
             ContentDialogResult ergebnis);
  void Verbinde(Ref<Button>& teil, const char* name,
                void (ContentDialog::*handler)(VelmorObject&, RoutedEventArgs&));
  void Aktualisiere();
  void Setze(Button* knopf, const std::string& text, bool aktiv, ContentDialogButton art);

  Ref<Button> primaer_, sekundaer_, schliessen_;
  // Schwach: die Ebene hält den offenen Eintrag, der Eintrag die Karte als Kind.
  Schwach<DialogEintrag> eintrag_;
  Schwach<UIElement> vorherFokus_;
  std::optional<base::AufgabenQuelle<ContentDialogResult>> ergebnis_;

  base::Ereignis<ContentDialog&, ContentDialogButtonClickEventArgs&> primaryClick_, secondaryClick_,
      closeClick_;
  base::Ereignis<ContentDialog&, EventArgs&> opened_;
  base::Ereignis<ContentDialog&, ContentDialogClosingEventArgs&> closing_;
  base::Ereignis<ContentDialog&, ContentDialogClosedEventArgs&> closed_;
};

}  // namespace velmor::ui
