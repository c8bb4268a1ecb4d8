#pragma once

// Die Überlagerungsebene eines Fensters und ihre Einträge. Popups, Menüs, Tooltips und was sonst
// über dem ganzen Fenster liegt, leben nicht im Element, das sie öffnet, sondern als je ein
// OverlayEintrag in der Ebene der Fensterwurzel. Der Eintrag erbt von seinem Besitzer (über dessen
// Liste offener Überlagerungen), leitet seine Ereignisse zu ihm, wird nach jedem Anordnen der
// Wurzel platziert und schliesst, wenn sein Besitzer den Baum verlässt.
//
// Besitz. Der Besitzer behält seinen geschlossenen Eintrag; der Eintrag zeigt nur schwach zurück.
// Solange er offen ist, halten ihn die Ebene (als Kind) und die Liste des Besitzers.
//
// Viele Einträge schliessen. SchliesseAlle und TeilbaumEntfernt laufen über einen Stand der
// Einträge: ein Eintrag zu schliessen entfernt seinen Teilbaum und damit die Einträge, die darin
// ihren Besitzer haben (ein Untermenü), so dass ein blosser Index vorbeiliefe. Fehler der Rückrufe
// gehen an die Fehlersenke, die übrigen Einträge schliessen trotzdem, der erste unbehandelte wird
// am Ende geworfen.
//
// Platzieren. PlatziereAlle platziert jeden Eintrag, der seinem Besitzer nicht folgt, bei jedem
// Durchgang; einen, der folgt (FolgtBesitzer), nur, wenn er vorgemerkt ist: beim Öffnen, wenn er
// selbst angeordnet wird (neue Grösse der Ebene, neuer Bedarf des Inhalts), wenn sich Lage,
// Transformation, Sichtbarkeit oder Schreibrichtung seines Besitzers oder eines Vorfahren ändert
// oder der Besitzer in einen neuen Elter kommt (die Anker in Visual.h), und wenn sich die
// Schreibrichtung der Ebene ändert. Was ausserhalb eines Durchgangs der Wurzel vorgemerkt wird,
// fordert einen an. Ein Durchgang platziert höchstens 4 × 256 vorgemerkte Einträge; was danach
// noch vorgemerkt ist, wartet auf den nächsten.

#include <cstdint>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class OverlayEintrag;

class OverlayEbene : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxEintraege = 256;

  static OverlayEbene* Von(const Visual* element);

  void Oeffne(const Ref<OverlayEintrag>& eintrag);
  void Schliesse(const Ref<OverlayEintrag>& eintrag);
  bool SchliesseOberstes();
  void VerliereBesitzer(OverlayEintrag& eintrag);
  void SchliesseAlle();
  void TeilbaumEntfernt(Visual& entfernt);
  void SichtbarkeitGeaendert();
  void PlatziereAlle();
  // Platziert beim nächsten PlatziereAlle jeden Eintrag, auch die ihrem Besitzer folgen.
  void MarkiereAlleVeraltet();
  // Für Visual: merkt die offenen Einträge von besitzer vor, die ihm folgen.
  static void BesitzerVerschoben(Visual& besitzer);

  bool Leert() const noexcept { return leert_; }

 protected:
  using UIElement::SichtbarkeitGeaendert;
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  void KindEntfernt(Visual& kind) override;

 private:
  friend class OverlayEintrag;
  friend class Fensterwurzel;
  static constexpr std::size_t kMaxPlatzierungen = 4 * kMaxEintraege;

  void Zaehle(OverlayEintrag& eintrag, UIElement& besitzer);
  void MerkeVor(OverlayEintrag& eintrag);

  // Die offenen Einträge von oben nach unten, gehalten für einen Durchlauf.
  std::vector<Ref<OverlayEintrag>> Eintraege() const;
  // Verliert jeden Eintrag, dessen Besitzer passt; Fehler wie oben.
  template <class Passt>
  void VerliereAlle(Passt&& passt);

  bool leert_ = false;
  // Gesetzt, solange die Wurzel anordnet und PlatziereAlle noch kommt.
  bool platziertGleich_ = false;
  bool alleVeraltet_ = false;
  // Offene Einträge, die ihrem Besitzer nicht folgen, und davon die, die der Sichtbarkeit folgen.
  std::int32_t stets_ = 0;
  std::int32_t sichtbarStets_ = 0;
  // Jeder Zeiger ist ein Kind dieser Ebene, solange er nicht null ist: KindEntfernt löscht ihn.
  std::vector<OverlayEintrag*> vorgemerkt_;
};

class OverlayEintrag : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit OverlayEintrag(const Ref<UIElement>& besitzer);

  const Ref<UIElement>& Child() const noexcept { return child_; }
  void SetChild(const Ref<UIElement>& kind);
  Ref<UIElement> Besitzer() const { return besitzer_.lock(); }
  // Von jedem Thread abonnierbar; ausgelöst auf dem UI-Thread.
  base::Abonnierbar<OverlayEintrag&>& SchliessenVerlangt() noexcept { return schliessenVerlangt_; }

  Ref<Visual> Durchlass() const { return durchlass_.lock(); }
  void SetDurchlass(const Ref<Visual>& v) { durchlass_ = v; }
  bool Leichtschliessend = false;
  graphics::Point Position;

  // Die Ebene, in der der Eintrag offen ist, oder nullptr.
  OverlayEbene* Ebene() const;
  bool IstOffen() const { return Ebene() != nullptr; }

  // Platziert das Kind in der Grösse des Eintrags, in ungespiegelten Fensterkoordinaten.
  void PlatziereKind();
  bool ImDurchlass(double x, double y) const;

  Ref<VelmorObject> RoutenEltern() const override { return besitzer_.lock(); }

  // Was konkrete Einträge überschreiben.
  virtual graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe);
  virtual void OnSchliessenVerlangt();
  virtual void OnBesitzerVerloren();
  virtual bool FolgtSichtbarkeit() const { return false; }
  // Die Lage hängt nur an Ort, Grösse und Sichtbarkeit des Besitzers im Fenster, an Grösse und
  // Schreibrichtung des Eintrags und am Bedarf des Inhalts: die Ebene platziert den Eintrag nur,
  // wenn sich davon etwas geändert hat. Fest für die Lebenszeit des Eintrags.
  virtual bool FolgtBesitzer() const { return false; }

  // Platziert den Eintrag beim nächsten Durchgang der Ebene neu.
  void MarkiereVeraltet();
  bool Veraltet() const noexcept { return veraltet_; }

 protected:
  bool HitTestCore(double x, double y) override;
  // Leicht schliessend fängt der Eintrag Drücke überall ausser im Durchlass.
  graphics::Rect Trefferbereich() const override { return Ueberall(); }
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  friend class OverlayEbene;
  static void Einrichten();
  static void Ausserhalb(VelmorObject& sender, RoutedEventArgs& e);
  void SchliesseSelbst();

  Ref<UIElement> child_;
  Schwach<UIElement> besitzer_;
  base::Ereignis<OverlayEintrag&> schliessenVerlangt_;
  Schwach<Visual> durchlass_;
  bool veraltet_ = false;
  // Wie die Ebene den offenen Eintrag zählt.
  bool zaehltAnker_ = false;
  bool zaehltStets_ = false;
  bool zaehltSichtbar_ = false;
};

}  // namespace velmor::ui
