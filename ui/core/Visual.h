#pragma once

// Ein Knoten des visuellen Baums: geordnete Kinder (Index 0 zuerst gezeichnet, das letzte oben),
// ein schwach gehaltener Elter, der Platz im Elter (Lage), Transformation, Deckkraft und
// Beschneidung, die eigene Zeichnung aus OnRender und der Schmutzbereich, den die Wurzel für das
// nächste Bild sammelt.
//
// Kinder. Das Feld der Kinder wird nie geändert, solange ein Stand (NimmKinderStand) ausgegeben
// ist: dann ersetzt die nächste Änderung es durch eine Kopie, und wer den Stand durchläuft, sieht
// das alte Feld unverändert. Stände werden mit Marken gezählt; wer seinen Stand in umgekehrter
// Reihenfolge zurückgibt, lässt den Zähler oben, was nur eine Kopie zu viel kostet.
//
// Spiegelung. Ein Visual ist gespiegelt, wenn seine Schreibrichtung von der seines Elters abweicht;
// es zeichnet dann seinen Inhalt waagerecht umgeklappt in seiner eigenen Breite. LokalZuEltern
// setzt die Spiegelung vor Transformation und Verschiebung; jede Meldung eines alten Orts geht
// durch dieselbe Kette.
//
// Schmutzbereich. Gemeldete Rechtecke wandern durch LokalZuEltern jedes Vorfahren bis zur Wurzel
// (höchstens 1024 Ebenen) und werden dort vereinigt, in den Koordinaten des Elters der Wurzel (für
// ein Fenster: Fensterkoordinaten). Wird der Bereich der Wurzel aus leer nicht leer, löst sie
// BildAngefordert aus; das nächste Mal erst nach NimmSchmutzBereich. Wer einmal
// NimmSchmutzBereiche gerufen hat, bekommt den Bereich ab dann in bis zu kSchmutzTeile Teilen:
// jedes gemeldete Rechteck liegt ganz in einem Teil, und zwei Teile werden eins, sobald das eine
// Rechteck um beide nicht mehr Fläche hat als beide zusammen. Sind alle Teile belegt, geht ein
// neues Rechteck in den Teil auf, der dabei am wenigsten wächst.
//
// Zeichnen (Visual.cpp, VisualZeichnen.cpp). Zeichne nimmt den Teilbaum in einen offenen
// Kontext auf. Die eigene Zeichnung jedes Visuals bleibt zwischengespeichert, bis InvalidateVisual
// oder eine neue Grösse sie verwirft; aufgenommen wird abwechselnd in zwei Listen, und nie in eine,
// die im laufenden Durchgang schon abgespielt wurde: DrawDrawing kopiert Befehle, die noch auf
// die eigenen Geometrien der Liste zeigen.
//
// Ausschnitt. Zeichne mit einem Pixelrechteck nimmt nur Teilbäume auf, die hineinmalen können.
// Dafür merkt sich jedes Visual seine Tinte: die Grenzen dessen, was es samt Kindern höchstens
// bemalt (aus den aufgenommenen Zeichnungen, nicht aus der Lage: Text darf überlaufen), in den
// Koordinaten des Elters, durch Beschneidung, Sichtbarkeit und Deckkraft 0 verengt. Sie gilt, bis
// sich etwas ändert, das sie speist (Zeichnung, Kinder, Lage, Transformation, Sichtbarkeit,
// Deckkraft, Beschneidung, MeldeTeilbaum), und nur für dieselbe Tiefe und Spiegelung. Die
// Schreibrichtung wird je Besuch verglichen; wer DarstellungRechtsNachLinks ändert, meldet das wie
// FrameworkElement mit MeldeTeilbaum, sonst sehen es die Vorfahren nicht. Nur der Besitzerthread
// führt die Tinte.
// Eine Geometrie, die nach der Aufnahme an Ort und Stelle geändert wird, braucht wie bisher
// InvalidateVisual; eine wiederverwendbare Geometrie als Clip verengt die Tinte nicht.
//
// Treffer. Jedes Visual merkt sich seine Trefferhülle: einen Kasten in den Koordinaten des Elters,
// ausserhalb dessen nichts in seinem Teilbaum getroffen werden kann (aus Trefferbereich jedes
// Visuals, durch Transformationen, Spiegelung, Sichtbarkeit, Clip und ClipToBounds; um einen Rand
// geweitet, der die Rundung der Umkehrabbildung deckt). Der Treffertest überspringt ein Kind, dessen
// Hülle den Punkt nicht enthält, mit einem Vergleich, und nimmt für ein Visual mit gültiger Hülle
// deren Umkehrabbildung, statt die Matrix neu umzukehren. Die Hülle gilt bis zu denselben
// Änderungen wie die Tinte, einer neuen Aufnahme und einem VerwirfTrefferbereich, für dieselbe
// Schreibrichtung; IsHitTestVisible und Trefferrahmen::NurInnen verengen sie nicht (ihre
// Änderungen meldet niemand) und werden je Besuch gelesen. Nur der Besitzerthread führt und nutzt
// sie; HitTest bringt sie vor dem Abstieg auf den Stand, was nach einer Änderung nur die Kette der
// verworfenen Visuals und deren Kinder kostet.
//
// Anker. Jedes Visual zählt, wie viele offene Überlagerungen, die ihrem Besitzer folgen, in
// seinem Teilbaum einen Besitzer haben (die Ebene zählt beim Öffnen und Schliessen, Einhängen und
// Aushängen tragen die Zahl des Kinds in die Kette der Vorfahren). Ändert sich bei einem Visual mit
// Ankern die Lage, die Transformation, die Sichtbarkeit oder die Schreibrichtung, oder kommt es in
// einen neuen Elter, so geht AnkerVerschoben nur in die Zweige mit Ankern hinab und merkt deren
// Einträge zum Platzieren vor; ein Baum ohne Anker bezahlt dafür einen Vergleich.

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "graphics/Matrix.h"
#include "graphics/PathGeometry.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rect.h"
#include "graphics/Zeichengrenzen.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FlowDirection.h"
#include "ui/core/Visibility.h"

namespace velmor::ui {

class Meldesammler;

class Visual : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<graphics::Matrix>* RenderTransformProperty;
  static inline const VelmorProperty<double>* OpacityProperty;
  static inline const VelmorProperty<Ref<graphics::PathGeometry>>* ClipProperty;
  static inline const VelmorProperty<ui::Visibility>* VisibilityProperty;
  static inline const VelmorProperty<bool>* IsHitTestVisibleProperty;
  static inline const VelmorProperty<bool>* ClipToBoundsProperty;

  // Tiefe, bis zu der Transformationen, Meldungen, Zeichnen und Treffertests hinab- oder
  // hinaufgehen.
  static constexpr std::int32_t kMaxTiefe = 1024;

  Visual();
  ~Visual() override;

  // Kinder.
  void AddVisualChild(const Ref<Visual>& kind);
  void InsertVisualChild(std::int32_t index, const Ref<Visual>& kind);
  void RemoveVisualChild(const Ref<Visual>& kind);
  Ref<Visual> GetVisualChild(std::int32_t index) const;
  std::int32_t KinderAnzahl() const noexcept { return anzahl_; }
  KinderStand NimmKinderStand();
  void GibVererbungsStand(const KinderStand& stand) override;
  void LadeErbenVor() const noexcept override;

  Ref<Visual> VisualParent() const noexcept { return eltern_.lock(); }
  // Derselbe Elter ohne Sperren, nur für den Besitzerthread: er lebt, solange der Aufrufer nichts
  // ausführt, das den Baum ändert.
  Visual* ElterAmOrt() const noexcept { return eltern_.expired() ? nullptr : elternRoh_; }
  // Das oberste Visual über diesem (es selbst ohne Elter), über die rohen Elternzeiger und wie
  // jeder Weg nach oben höchstens kMaxTiefe Schritte weit, sonst nullptr; nur der Besitzerthread.
  const Visual* ObenAmOrt() const noexcept;

  // Transformationen; lesen geht von jedem Thread.
  virtual bool DarstellungRechtsNachLinks() const { return false; }
  bool Gespiegelt() const;
  bool AufSchirmGespiegelt() const;
  graphics::Matrix LokalZuEltern() const;
  graphics::Matrix LokalZuWurzel() const;
  static graphics::Rect Transformiere(const graphics::Matrix& m, const graphics::Rect& r) noexcept;

  // Layout.
  graphics::Rect Lage() const noexcept { return lage_; }
  void SetzeLage(double x, double y, double breite, double hoehe);

  // Schmutzbereich.
  void InvalidateVisual();
  void MeldeFlaeche();
  void MeldeTeilbaum();
  void MeldeFlaeche(const graphics::Matrix& m, const graphics::Rect& r);
  graphics::Rect NimmSchmutzBereich();
  static constexpr std::int32_t kSchmutzTeile = 8;
  // Wie NimmSchmutzBereich, aber in Teilen (siehe oben); vor dem ersten Aufruf ist der ganze Bereich
  // ein Teil.
  void NimmSchmutzBereiche(std::vector<graphics::Rect>& teile);
  graphics::Rect SchmutzBereich() const noexcept { return schmutz_; }
  graphics::Rect Ausdehnung(std::int32_t tiefe = 0) const;
  // Bildet in der Ausdehnung auch Kinder ohne jede Fläche (einen Punkt, etwa noch nie arrangiert)
  // in den Elter ab, statt sie auszulassen, und MeldeTeilbaum bildet auch eine leere Ausdehnung ab;
  // für den Vergleich in Tests.
  static void SetzeAusdehnungGanz(bool ganz) noexcept;
  // Abonnieren aus jedem Thread; ausgelöst auf dem Thread, der den Bereich meldet.
  base::Abonnierbar<>& BildAngefordert();
  // Ruft die Abonnenten von BildAngefordert; ein unbehandelter Fehler eines Abonnenten verlässt den Aufruf.
  void LoeseBildAnforderung();

  // Zeichnen und Treffer.
  void Zeichne(graphics::DrawingContext* ziel);
  // Wie oben, aber nur, was in bereich malen kann: Gerätepixel, in denen ein Pixel skalierung
  // Einheiten des Elters der Wurzel misst (wie beim Rasterisierer). Ungültige Skalierung: alles.
  void Zeichne(graphics::DrawingContext* ziel, const graphics::PixelRechteck& bereich, double skalierung);
  std::shared_ptr<graphics::DrawingList> EigeneZeichnung(bool gespiegelt);
  Ref<Visual> HitTest(double x, double y);
  bool HatZeichnung() const noexcept { return zeichnung_ != nullptr; }
  // Ob das Visual beim letzten Zeichnen gespiegelt war.
  bool WarGespiegelt() const noexcept { return warGespiegelt_; }

  // Eigenschaften.
  graphics::Matrix RenderTransform() const { return GetValue(RenderTransformProperty); }
  void SetRenderTransform(const graphics::Matrix& m) { SetValue(RenderTransformProperty, m); }
  double Opacity() const { return GetValue(OpacityProperty); }
  void SetOpacity(double w) { SetValue(OpacityProperty, w); }
  Ref<graphics::PathGeometry> Clip() const { return GetValue(ClipProperty); }
  void SetClip(const Ref<graphics::PathGeometry>& g) { SetValue(ClipProperty, g); }
  ui::Visibility Visibility() const { return GetValue(VisibilityProperty); }
  // Die wirksame Sichtbarkeit ohne Nachschlagen, für den Besitzerthread (die Wege über alle Kinder
  // fragen sie bei jedem Kind).
  ui::Visibility VisibilityRef() const {
    return VisibilityProperty->Ueberschreibungen().empty() ? sichtbarkeit_ : Visibility();
  }
  void SetVisibility(ui::Visibility w) { SetValue(VisibilityProperty, w); }
  bool IsHitTestVisible() const { return GetValue(IsHitTestVisibleProperty); }
  void SetIsHitTestVisible(bool w) { SetValue(IsHitTestVisibleProperty, w); }
  bool ClipToBounds() const { return GetValue(ClipToBoundsProperty); }
  void SetClipToBounds(bool w) { SetValue(ClipToBoundsProperty, w); }

  // Der Elter, zu dem ein Routed Event weiterläuft.
  virtual Ref<VelmorObject> RoutenEltern() const { return VisualParent(); }

  // Ein Stand der Kinder für einen Durchlauf, zurückgegeben am Ende, auch wenn ein Fehler ihn
  // verlässt. Hält das Feld und damit jedes Kind, bis der Durchlauf fertig ist.
  class Standgriff {
   public:
    explicit Standgriff(Visual& besitzer) : besitzer_(besitzer), stand_(besitzer.NimmKinderStand()) {}
    Standgriff(const Standgriff&) = delete;
    Standgriff& operator=(const Standgriff&) = delete;
    ~Standgriff() {
      if (stand_.Marke != 0)
        besitzer_.GibVererbungsStand(stand_);
    }
    std::int32_t Anzahl() const noexcept { return stand_.Anzahl; }
    Visual* Kind(std::int32_t i) const noexcept {
      return static_cast<Visual*>((*stand_.Liste)[static_cast<std::size_t>(i)].get());
    }

   private:
    Visual& besitzer_;
    KinderStand stand_;
  };

  // Gesetzt von Vorlagen, wenn ihr Steuerelement die Vorlage ablegt; Visual selbst liest es nie.
  bool Abgehaengt = false;

  // Offene Einträge, die ihrem Besitzer folgen, mit Besitzer in diesem Teilbaum (samt sich selbst).
  std::int32_t AnkerImTeilbaum() const noexcept { return ankerImTeilbaum_; }

  // Hält die Schmutzmeldungen des Baums einer Wurzel an, solange ein Zug das Aussehen des ganzen
  // Baums ändert (ein Themewechsel an der Wurzel: jedes Element meldet dabei ohnehin seine Fläche).
  // Statt jede Meldung durch alle Vorfahren zu reichen, merkt sich die Wurzel nur, dass eine kam;
  // Gib meldet dann einmal die ganze Ebene (ein Rechteck, das jedes Fenster deckt; die Darstellung
  // schneidet es auf ihre Fläche). Neu gemalt wird alles: das Bild ist Pixel für Pixel dasselbe.
  // Hält nur an einer Wurzel (ohne Elter), die weder sammelt noch schon hält; Meldungen, die ein
  // sammelnder Vorfahr nimmt oder die aus einem anderen Baum kommen, laufen wie sonst. Besitzerthread.
  class Meldehalt {
   public:
    explicit Meldehalt(Visual& wurzel);
    Meldehalt(const Meldehalt&) = delete;
    Meldehalt& operator=(const Meldehalt&) = delete;
    // Gibt, falls Gib nicht lief; ein Fehler eines Abonnenten von BildAngefordert geht dann verloren.
    ~Meldehalt();
    // Meldet, was angehalten wurde; ein unbehandelter Fehler eines Abonnenten von BildAngefordert
    // verlässt den Aufruf.
    void Gib();
    bool Haelt() const noexcept { return wurzel_ != nullptr; }

    // Schaltet das Anhalten ab (jede Meldung geht wie sonst bis zur Wurzel); für Vergleichstests
    // und Benchmarks.
    static void SetzeAus(bool aus) noexcept;

   private:
    Ref<Visual> wurzel_;
    graphics::Rect vorher_;  // was Gib meldet, beim Anhalten bestimmt: die ganze Ebene
  };

 protected:
  // Der Ort dieses Visuals im Fenster hat sich geändert: die Einträge seiner Anker neu platzieren.
  void AnkerVerschoben() {
    if (ankerImTeilbaum_ > 0)
      MerkeAnkerVor(0);
  }

  virtual void OnRender(graphics::DrawingContext& kontext);
  virtual void KindEntfernt(Visual& kind);
  // Der Punkt liegt im eigenen Raum.
  virtual bool HitTestCore(double x, double y);
  // Wo HitTestCore höchstens trifft, im eigenen Raum, Ränder eingeschlossen; ein Rechteck mit NaN
  // heisst überall. Ausserhalb fragt der Treffertest HitTestCore nicht mehr. Vorgabe: das eigene
  // Rechteck (0, 0, Breite, Höhe). Wer HitTestCore darüber hinaus treffen lässt, überschreibt dies;
  // hängt der Bereich an mehr als Lage und Zeichnung, meldet eine Änderung VerwirfTrefferbereich.
  virtual graphics::Rect Trefferbereich() const;
  void VerwirfTrefferbereich() noexcept;
  static graphics::Rect Ueberall() noexcept {
    const double n = std::numeric_limits<double>::quiet_NaN();
    return graphics::Rect{n, n, n, n};
  }
  virtual graphics::Rect Zeichenbereich() const;
  virtual void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu);
  virtual void SichtbarWieder();

 private:
  using Kinderfeld = std::vector<Ref<VelmorObject>>;

  static void Einrichten();
  void FuegeEin(std::int32_t index, const Ref<Visual>& kind);
  void Ersetze(std::size_t kapazitaet);
  void SetzeFeld(std::shared_ptr<Kinderfeld> feld) noexcept {
    kinder_ = std::move(feld);
    feld_ = kinder_->data();
  }
  // Im Debug-Bau: feld_ und die Zahl passen zur Liste.
  void PruefeFeld() const noexcept;
  graphics::Matrix ZuEltern(const graphics::Matrix& transform) const {
    return ZuEltern(transform, Gespiegelt());
  }
  graphics::Matrix ZuEltern(const graphics::Matrix& transform, bool gespiegelt) const;
  void TransformGeaendert(const graphics::Matrix& alt);
  graphics::Rect Ausdehnung(std::int32_t tiefe, bool rnl) const;
  graphics::Rect KinderAusdehnung(std::int32_t tiefe, bool rnl) const;
  void MeldeIn(graphics::Rect r);
  // Hält eine Wurzel über diesem Visual (ohne sammelnden Vorfahren dazwischen) die Meldungen an?
  // Dann merkt sie sich, dass eine kam.
  bool Angehalten() noexcept;
  struct SchmutzTeile {
    std::array<graphics::Rect, kSchmutzTeile> Teil{};
    std::int32_t Anzahl = 0;
    void TrageEin(graphics::Rect r) noexcept;
  };
  void WeckeKinder(std::int32_t tiefe);
  // Der Bereich im Gerät und die Abbildung vom Raum des Elters dorthin.
  struct Ausschnitt {
    graphics::Zeichengrenzen::Kasten Bereich;
    graphics::Matrix ZuGeraet;
  };
  void Durchgang(graphics::DrawingContext* ziel, const Ausschnitt* ausschnitt);
  void ZeichneIn(graphics::DrawingContext& ziel, std::int32_t tiefe, bool spiegel, bool elternRnl,
                 const Ausschnitt* ausschnitt);
  void VerwirfTinte() noexcept;
  // Ein Schritt von VerwirfTinte an v; false, wenn dort beides schon verworfen war (darüber dann
  // auch).
  [[gnu::always_inline]] static bool VerwirfTinteAn(Visual& v) noexcept {
    ++v.tinteZaehler_;
    ++v.trefferZaehler_;
    if (!v.tinteGueltig_ && !v.trefferGueltig_)
      return false;
    v.tinteGueltig_ = false;
    v.trefferGueltig_ = false;
    return true;
  }
  // Der Weg von MeldeIn ab eltern (im Schritt n), r in dessen Koordinaten; oben ist das Kind darunter.
  static void MeldeAb(Visual* oben, Visual* eltern, graphics::Rect r, std::int32_t n);
  Ref<Visual> Treffer(std::int32_t tiefe, double x, double y, bool elternRnl, bool huelle);
  void Huelle(std::int32_t tiefe, bool elternRnl);
  bool HuelleGilt(bool rnl, bool elternRnl) const noexcept {
    return trefferGueltig_ && trefferRnl_ == rnl && trefferElternRnl_ == elternRnl;
  }
  bool ElternRechtsNachLinks() const;
  friend class OverlayEbene;
  friend class Meldesammler;
  friend class UIElement;
  friend class FrameworkElement;
  friend class LayoutManager;
  // Zählt eigene Anker um d und trägt d in jeden Vorfahren ein.
  void ZaehleAnker(std::int32_t d);
  void TrageAnkerEin(std::int32_t d);
  void MerkeAnkerVor(std::int32_t tiefe);

  // Was die Wege nach oben (Meldungen, Marken, Richtung, Abbildung in den Elter) je Schritt lesen,
  // steht beisammen am Anfang: ein Schritt lädt so wenige Cachezeilen des Elters statt über das
  // ganze Objekt verstreuter Felder. Die Felder von UIElement und FrameworkElement darunter gehören
  // diesen Klassen; Visual selbst liest sie nicht.
  Schwach<Visual> eltern_;
  // Derselbe Elter ohne Sperren, für die Wege des Besitzerthreads nach oben: er gilt, solange
  // eltern_ nicht abgelaufen ist (der Elter hält dann das Kind und lebt).
  Visual* elternRoh_ = nullptr;
  // Der Sammler, für den dieses Visual gerade sammelt, und sein Platz darin.
  Meldesammler* sammler_ = nullptr;
  std::int32_t sammelPlatz_ = 0;
  // Gesetzt von UIElement: die Marken nach oben fragen so nicht je Schritt den Typ.
  bool istElement_ = false;
  // Die Marken des Layouts (UIElement).
  bool messungUngueltig_ = true;
  bool anordnungUngueltig_ = true;
  // Der wirksame Wert von Visibility, nachgeführt von dessen Änderungsmeldung; gilt, solange keine
  // Klasse einen eigenen Standardwert hat.
  ui::Visibility sichtbarkeit_ = ui::Visibility::Visible;
  // Der wirksame Wert von FlowDirection für den Besitzerthread (FrameworkElement), nachgeführt von
  // dessen Änderungsmeldung (auch der geerbten); gilt, solange keine Klasse einen eigenen
  // Standardwert hat.
  ui::FlowDirection richtung_ = ui::FlowDirection::LeftToRight;
  // Der wirksame Wert von IsEnabled für den Besitzerthread (UIElement), nachgeführt von dessen
  // Änderungsrückruf (auch dem geerbten); gilt, solange keine Klasse einen eigenen Standardwert hat.
  bool frei_ = true;
  mutable bool zuElternGueltig_ = false;
  mutable bool zuElternGespiegelt_ = false;
  // Die Abbildung in den Elter (ZuEltern der Transformation), für den Besitzer gemerkt, bis Lage
  // oder Transformation sich ändern, je Spiegelung; die Meldungen nach oben lesen sie je Schritt.
  mutable graphics::Matrix zuEltern_;

  std::int32_t anzahl_ = 0;
  // Der Anfang des Felds in kinder_ (kinder_->data()), neben der Zahl in derselben Zeile: so kommt
  // LadeErbenVor ohne den Zählblock der Liste an die Zeiger der Kinder, und die Runde des Elters holt
  // das Feld eine Ebene früher (UIElement::NimmVererbungsStand). Das Feld ändert seine Grösse nie;
  // der Zeiger folgt jedem Tausch der Liste (SetzeFeld), PruefeFeld vergleicht ihn im Debug-Bau.
  const Ref<VelmorObject>* feld_ = nullptr;
  std::shared_ptr<Kinderfeld> kinder_;
  // Zwischenspeicher der Zeichnung.
  std::shared_ptr<graphics::DrawingList> zeichnung_;
  std::shared_ptr<graphics::DrawingList> letzteZeichnung_;
  std::shared_ptr<graphics::DrawingList> vorigeZeichnung_;
  Ref<graphics::PathGeometry> rahmenbeschnitt_;
  // Was zeichnung_ bemalt, einmal je Aufnahme bestimmt, wenn ein Ausschnitt es zuerst braucht.
  graphics::Zeichengrenzen zeichnungGrenzen_;
  bool zeichnungGrenzenBekannt_ = false;
  graphics::Zeichengrenzen tinte_;
  std::uint64_t tinteZaehler_ = 0;
  std::int32_t tinteTiefe_ = -1;
  bool tinteGueltig_ = false;
  bool tinteSpiegel_ = false;
  bool tinteElternRnl_ = false;
  bool tinteRnl_ = false;
  bool tinteImBau_ = false;
  // Die Trefferhülle im Raum des Elters und, solange sie gilt, was der Treffertest sonst je Besuch
  // nachschlägt.
  graphics::Zeichengrenzen::Kasten trefferHuelle_;
  graphics::Matrix trefferUmkehr_;
  std::uint64_t trefferZaehler_ = 0;
  bool trefferGueltig_ = false;
  bool trefferRnl_ = false;
  bool trefferElternRnl_ = false;
  bool trefferSichtbar_ = false;
  bool trefferUmkehrbar_ = false;
  bool trefferClip_ = false;
  bool trefferRahmen_ = false;
  std::atomic<base::Ereignis<>*> bildAngefordert_{nullptr};
  std::uint64_t standMarke_ = 0;
  std::uint64_t standZaehler_ = 0;
  std::uint64_t gezeichnetImDurchgang_ = 0;
  std::uint64_t vorigeImDurchgang_ = 0;
  std::int32_t offeneStaende_ = 0;
  bool imRender_ = false;
  bool zeichnungGespiegelt_ = false;
  bool warGespiegelt_ = false;
  graphics::Rect lage_;
  graphics::Rect schmutz_;
  // Nur bei Wurzeln, deren Bereich in Teilen abgeholt wird.
  std::unique_ptr<SchmutzTeile> schmutzTeile_;
  std::int32_t ankerImTeilbaum_ = 0;
  std::int32_t eigeneAnker_ = 0;
  // Ein Meldehalt an dieser Wurzel, und ob seither eine Meldung kam.
  bool meldehalt_ = false;
  bool angehalteneMeldung_ = false;
  // Was das Zeichnen je Besuch aus den Eigenschaften liest, für den Besitzer gemerkt, solange
  // tinteZaehler_ steht (jede Änderung von Sichtbarkeit, Deckkraft, Transformation, Beschneidung
  // und Lage zählt ihn hoch) und die Spiegelung gleich bleibt. Den Clip selbst hält es nicht.
  struct Zeichenstand {
    std::uint64_t Zaehler = 0;
    graphics::Matrix ZuEltern;
    double Deckkraft = 1;
    bool Gueltig = false, Gespiegelt = false, Sichtbar = false, Identitaet = true, MitClip = false,
         Rahmen = false;
  };
  Zeichenstand LiesZeichenstand(bool gespiegelt) const;
  Zeichenstand zeichenstand_;
  // zuEltern_ gemerkt (siehe oben).
  const graphics::Matrix& GemerktZuEltern(bool gespiegelt) const;
};

}  // namespace velmor::ui
