#pragma once

// Das Suchfeld: eine Ergänzungsbox mit Lupe, Löschknopf und Vorschlagsliste. Es meldet den Suchtext,
// sobald der Benutzer eine Pause macht (SearchChanged), Enter als abgeschickte Anfrage mit dem
// hervorgehobenen Vorschlag (QuerySubmitted) und das Leeren durch Escape oder den Knopf
// (SearchCleared).

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/items/AutoCompleteBox.h"

namespace velmor::ui {

class Button;

class SearchBoxQuerySubmittedEventArgs : public EventArgs {
 public:
  SearchBoxQuerySubmittedEventArgs(std::string anfrage, ObjektRef vorschlag)
      : Anfrage(std::move(anfrage)), Vorschlag(std::move(vorschlag)) {}
  std::string Anfrage;
  ObjektRef Vorschlag;
};

class SearchBox : public AutoCompleteBox {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxPauseMs = 10000;

  static inline const VelmorProperty<std::int32_t>* SearchDelayProperty;
  static inline const VelmorPropertyKey<bool>* FeldFokussiertPropertyKey;
  static inline const VelmorProperty<bool>* FeldFokussiertProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(SearchBox&)>;
  static Peerbauer& PeerHaken();

  SearchBox();

  std::int32_t SearchDelay() const { return GetValue(SearchDelayProperty); }
  void SetSearchDelay(std::int32_t w) { SetValue(SearchDelayProperty, w); }
  bool FeldFokussiert() const { return GetValue(FeldFokussiertProperty); }

  base::Abonnierbar<SearchBox&, SearchBoxQuerySubmittedEventArgs&>& QuerySubmitted() noexcept {
    return submitted_;
  }
  base::Abonnierbar<SearchBox&>& SearchChanged() noexcept { return changed_; }
  base::Abonnierbar<SearchBox&>& SearchCleared() noexcept { return cleared_; }

  const Ref<Button>& Loeschknopf() const noexcept { return knopf_; }
  const DispatcherTimer* Suchuhr() const noexcept { return uhr_.get(); }

  // Stoppt die Suchuhr, leert den Text und meldet SearchCleared, dann SearchChanged.
  void Leere();

  using Seitenfrage = std::function<bool(Control&)>;
  using Vordergrund = std::function<PinselRef(Control&)>;
  // Baut die Vorlage: Fläche (ohne: ein Rahmen mit den Farben der Box), Lupe links (oder rechts, wenn
  // die Seitenfrage ja sagt), Löschknopf, Feld und Klappteil (ohne: AutoCompleteBox::Klappe).
  static Ref<FrameworkElement> Baue(VorlagenKontext* k, const Ref<Border>& flaeche = nullptr,
                                    const Seitenfrage& rechts = nullptr,
                                    const Vordergrund& vordergrund = nullptr,
                                    const Ref<Popup>& klappe = nullptr);

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  bool VorTaste(KeyEventArgs& e) override;

 private:
  static void Einrichten();
  void TextGeaendert();
  void Abgelaufen();
  void LoeschknopfGeklickt(VelmorObject& sender, RoutedEventArgs& e);
  void FokusNachfuehren();

  Ref<Button> knopf_;
  RoutedEventHandler<RoutedEventArgs> knopfHandler_;
  std::unique_ptr<DispatcherTimer> uhr_;
  base::Abonnement uhrAbo_;
  base::Abonnement textAbo_;
  base::Ereignis<SearchBox&, SearchBoxQuerySubmittedEventArgs&> submitted_;
  base::Ereignis<SearchBox&> changed_;
  base::Ereignis<SearchBox&> cleared_;
};

}  // namespace velmor::ui
