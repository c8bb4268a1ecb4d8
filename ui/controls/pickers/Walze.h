#pragma once

// Eine Walze: ein kurzes senkrechtes Fenster auf eine Liste von Einträgen (Zahlen ab einem ersten
// Wert in Schritten oder feste Texte), begrenzt oder endlos, mit dem gewählten Eintrag in der
// mittleren Zeile auf einem hervorgehobenen Band. Pfeil- und Blättertasten, getippte Ziffern und
// Buchstaben, Rad, Ziehen in ganzen Zeilen und Klicks auf eine Zeile drehen sie; jede Änderung
// schiebt die Zeilen mit einer kurzen Bewegung an ihren Platz, die immer mit Versatz 0 endet.
//
// Die Einträge stehen nach dem Bau fest. Zeilen gibt es nur, solange eine Vorlage mit der
// Zeilenbahn angewendet ist. Alles gehört dem UI-Thread der Walze; GewaehltGeaendert darf von
// jedem Thread abonniert werden.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Walze;
class Zelltext;

// Eine Zeile der Walze; Zeile 0 liegt eine Zeile über dem sichtbaren Fenster, die letzte eine
// darunter.
class Walzenzeile final : public Border {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Walzenzeile&)>;
  static Peerbauer& PeerHaken();

  Walzenzeile(Walze* walze, int index);
  void NachDemBau();

  Walze* Besitzer() const noexcept { return walze_; }
  int Index() const noexcept { return index_; }
  // Abstand des gezeigten Eintrags vom gewählten.
  int Abstand() const noexcept;
  Zelltext* Text() const noexcept { return text_.get(); }
  void Loese() noexcept { walze_ = nullptr; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Walze* walze_;
  int index_;
  Ref<Zelltext> text_;
};

// Legt die Zeilen der Walze beim Versatz ab.
class Walzenbahn final : public Panel {
  VELMOR_TYP()
 public:
  Walze* Besitzer() const noexcept { return walze_; }
  void SetzeWalze(Walze* walze) noexcept { walze_ = walze; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  Walze* walze_ = nullptr;
};

class Walze : public Control {
  VELMOR_TYP()
 public:
  static constexpr int kMaxEintraege = 1000;
  static constexpr int kMaxText = 44;
  static constexpr int kMaxZeilen = 15;
  static constexpr int kMaxTiefe = 8;
  static constexpr int kZugSchwelle = 4;
  static constexpr const char* kBand = "PART_Band";
  static constexpr const char* kZeilen = "PART_Zeilen";

  static inline const VelmorProperty<double>* VersatzProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(Walze&)>;
  static Peerbauer& PeerHaken();

  Walze(int anzahl, bool endlos, int ersterWert, int schritt, bool zweiStellen,
        std::vector<std::string> texte = {});
  ~Walze() override;

  int Gewaehlt() const noexcept { return gewaehlt_; }
  void SetGewaehlt(int index);
  void Drehe(int delta);
  double Versatz() const { return GetValue(VersatzProperty); }

  Waehlerereignis<Walze&>& GewaehltGeaendert() noexcept { return gewaehltGeaendert_; }

  int Anzahl() const noexcept { return anzahl_; }
  bool Endlos() const noexcept { return endlos_; }
  int ErsterWert() const noexcept { return erster_; }
  int Schritt() const noexcept { return schritt_; }
  bool HatTexte() const noexcept { return !texte_.empty(); }
  // Der Wert des gewählten Eintrags (erster Wert + Schritt × Index).
  int GewaehlterWert() const noexcept { return WertVon(gewaehlt_); }
  int WertVon(int index) const noexcept { return erster_ + schritt_ * index; }
  // Der Text eines Eintrags, höchstens 44 Zeichen.
  std::string EintragText(int index) const;
  // Der Eintrag im Abstand vom gewählten, oder -1 ohne Eintrag.
  int EintragIm(int abstand) const noexcept;
  int Normalisiere(int index) const noexcept;

  int SichtbareZeilen() const noexcept { return zeilen_; }
  double Zeilenhoehe() const noexcept { return hoehe_; }
  int ZeilenAnzahl() const noexcept { return gebaut_; }
  Walzenzeile* Zeile(int index) const noexcept {
    return index >= 0 && index < gebaut_ ? zeilenObjekte_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  Border* Band() const noexcept { return band_.get(); }
  Walzenbahn* Bahn() const noexcept { return bahn_.get(); }
  int GetippteZiffern() const noexcept { return ziffern_; }

  // Für die Peers: der Eintrag im Abstand wird gewählt, mit Bewegung.
  void DreheAnimiert(int delta) { Drehe(delta); }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();

  void Waehle(int index, bool animiert);
  void LoeseGewaehltGeaendert();
  void LiesTheme();
  void BaueZeilen();
  void SchreibeZeilen();
  void Faerbe();
  bool IstEintragswert(int wert) const noexcept;
  bool BeginntEintrag(long long p) const noexcept;

  void Taste(KeyEventArgs& e);
  void Zeichen(TextInputEventArgs& e);
  void Ziffer(int k);
  void Buchstabe(char32_t c);
  void Rad(PointerWheelEventArgs& e);
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);

  int anzahl_ = 1;
  bool endlos_ = false;
  int erster_ = 0;
  int schritt_ = 1;
  bool zweiStellen_ = false;
  std::vector<std::string> texte_;
  int gewaehlt_ = 0;
  int zeilen_ = 5;
  double hoehe_ = 32;
  std::array<Ref<Walzenzeile>, kMaxZeilen + 2> zeilenObjekte_{};
  int gebaut_ = 0;
  Ref<Border> band_;
  Ref<Walzenbahn> bahn_;
  int getippt_ = 0;
  int ziffern_ = 0;
  bool zieht_ = false;
  std::uint32_t zeigerId_ = 0;
  double startY_ = 0;
  int schritte_ = 0;
  bool bewegt_ = false;
  int tiefe_ = 0;
  Waehlerereignis<Walze&> gewaehltGeaendert_{true};
};

}  // namespace velmor::ui
