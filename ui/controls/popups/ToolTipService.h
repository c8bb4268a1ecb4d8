#pragma once

// Hinweise an beliebigen Elementen. Ein Element trägt seinen Hinweis in der angehängten
// Eigenschaft „ToolTip“; je Fenster beobachtet ein Dienst (eine Instanz je Überlagerungsebene,
// beim ersten Gebrauch angelegt) jede Zeigerbewegung. Ruht der Zeiger auf einem Element mit
// Hinweis, öffnet der Dienst nach InitialShowDelay einen Eintrag der Überlagerungsebene neben dem
// Zeiger, schliesst ihn nach ShowDuration wieder, und ein Druck, ein Rad oder eine Taste verbergen
// ihn sofort. Der Tastaturfokus zeigt nie einen Hinweis.
//
// Warten und Zeigen laufen auf dem Bildtakt der Eingabeverwaltung, nur solange ein Hinweis wartet
// oder steht. Wer von einem Hinweis zum nächsten fährt (innerhalb von BetweenShowDelay), sieht
// den nächsten im nächsten Bild. Ein verborgener Hinweis kommt auf demselben Element nicht wieder,
// bis der Zeiger ein anderes erreicht hat.
//
// Die vier Klassenhandler, die den Dienst füttern, liegen an der Fensterwurzel und laufen auch
// für schon behandelte Ereignisse: kein Steuerelement kann sie dem Dienst vorenthalten.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "graphics/Rect.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class Fensterwurzel;
class ToolTip;

class ToolTipService {
 public:
  class Dienst;
  class ToolTipEintrag;

  static constexpr std::int32_t kMaxDauer = 60000;
  static constexpr std::int32_t kMaxSchritte = 1024;
  // Weit genug in der Vergangenheit, dass keine Differenz überläuft.
  static constexpr std::int64_t kFern = -(std::int64_t{1} << 62);
  // Abstand des Hinweises unter und über dem Zeiger.
  static constexpr double kUnter = 20;
  static constexpr double kUeber = 4;

  static inline const VelmorProperty<Ref<VelmorObject>>* ToolTipProperty;
  static inline const VelmorProperty<std::int32_t>* InitialShowDelayProperty;
  static inline const VelmorProperty<std::int32_t>* ShowDurationProperty;
  static inline const VelmorProperty<std::int32_t>* BetweenShowDelayProperty;

  ToolTipService() = delete;

  static const Typ& KlassenTyp();

  // Setzt den Hinweis lokal; ArgumentNullFehler „element“.
  static void SetToolTip(VelmorObject* element, const Ref<VelmorObject>& wert);
  static void SetToolTip(VelmorObject* element, std::string text);
  // Setzt den Hinweis lokal, ohne den Hilfetext nachzuführen: für Elemente, die ihren Hilfetext
  // selbst aus dem Hinweis und mehr bilden (eine Verweisfläche: „Hinweis (Ziel)“).
  static void SetzeOhneHilfetext(VelmorObject* element, const Ref<VelmorObject>& wert);
  // Der wirksame Wert einer der vier Eigenschaften; ArgumentNullFehler „element“.
  template <class T>
  static T Lies(const VelmorObject* element, const VelmorProperty<T>* eigenschaft) {
    if (!element)
      throw base::ArgumentNullFehler("element");
    KlassenTyp().StelleInitialisiert();
    return element->GetValue(eigenschaft);
  }
  // Der Hinweis als Text, wenn er einer ist, sonst leer.
  static std::string LiesText(const VelmorObject* element);

  // Hält den Hilfetext eines Elements mit einem Texthinweis im Schritt.
  static void HilfetextNachfuehren(VelmorObject& element, const Ref<VelmorObject>& alt,
                                   const Ref<VelmorObject>& neu);
  // Der Dienst einer Fensterwurzel (genau dieser Klasse), beim ersten Mal angelegt; sonst keiner.
  static Ref<Dienst> Von(UIElement* wurzel);
  // Der schon bestehende Dienst des Fensters eines Elements; legt keinen an.
  static Ref<Dienst> Bestehender(const Visual* element);
  // Der Zeiger verliess ein Element; zeit ist die des Ereignisses (0: unbekannt).
  static void Verlassen(UIElement& element, std::int64_t zeit = 0);
  // Registriert eine Dauer (0 bis 60000 ms).
  static const VelmorProperty<std::int32_t>* Dauer(std::string_view name, std::int32_t standard);

 private:
  static void Einrichten();
};

class ToolTipService::ToolTipEintrag : public OverlayEintrag {
  VELMOR_TYP()
 public:
  explicit ToolTipEintrag(const Ref<UIElement>& besitzer);

  // Wo der Zeiger stand, als der Hinweis aufging (Wurzelkoordinaten).
  graphics::Point Zeiger;

  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override;
  void OnBesitzerVerloren() override;
};

class ToolTipService::Dienst final : public VelmorObject, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  explicit Dienst(OverlayEbene& ebene);

  void Bewegt(const PointerEventArgs& e);
  // Vergisst das Element, wenn es das Ziel ist. Der Austritt kommt vor der Bewegung, die ihn
  // auslöste: seine Zeit gilt als jetzt, damit das schnelle Wiederzeigen von dort zählt.
  void Verlassen(const UIElement& element, std::int64_t zeit = 0);
  void Verberge();
  void Zeige(UIElement& element, std::int64_t zeit);
  void Melde(UIElement& element);
  UIElement* Finde(Visual* start) const;
  bool Takt(std::int64_t zeit) override;

  // Der Zustand, lesbar für Prüfungen.
  Ref<OverlayEbene> Ebene() const { return ebene_.lock(); }
  const Ref<ToolTip>& EigenerTip() const noexcept { return eigenerTip_; }
  Ref<UIElement> Ziel() const { return ziel_.lock(); }
  const Ref<ToolTipEintrag>& Eintrag() const noexcept { return eintrag_; }
  const Ref<ToolTip>& Gezeigt() const noexcept { return gezeigt_; }
  bool Wartet() const noexcept { return wartet_; }
  bool Taktet() const noexcept { return taktet_; }
  std::int64_t Start() const noexcept { return start_; }
  std::int64_t LetztesVerbergen() const noexcept { return letztesVerbergen_; }

 private:
  void VergissZiel();

  Schwach<OverlayEbene> ebene_;
  Ref<ToolTip> eigenerTip_;
  Schwach<UIElement> ziel_;
  Ref<ToolTipEintrag> eintrag_;
  Ref<ToolTip> gezeigt_;
  std::int64_t start_ = 0;
  std::int64_t jetzt_ = 0;
  std::int64_t letztesVerbergen_ = ToolTipService::kFern;
  bool wartet_ = false;
  bool taktet_ = false;
  graphics::Point zeiger_;
};

}  // namespace velmor::ui
