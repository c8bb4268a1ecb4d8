#pragma once

// Der Zeilenbereich des Gitters: der selbst rollende Inhalt der Rollansicht seiner Vorlage. Er hält
// Zeilenelemente nur für die Zeilen um das Sichtfeld (die sichtbaren, höchstens 1 000, und je zwei
// darüber und darunter), Zellen nur für die Spalten um den sichtbaren Teil der Zeile (200 Einheiten
// je Seite, dazu eingefrorene, die bearbeitete und noch nicht gemessene automatische Spalten), legt
// Zeilen, die aus dem Bild rollen, zusammengeklappt beiseite (höchstens 8 bleiben) und beantwortet
// jede Frage nach der Lage einer Zeile aus dem Zeilenhöhenindex statt aus Elementen.
//
// Messen: zuerst wendet das Gitter an, was andere Threads gemeldet haben; dann höchstens drei
// Durchgänge, die bei wechselnden Höhen den Versatz an der ersten sichtbaren Zeile (oder am Ende)
// neu verankern, jeder mit höchstens vier Wiederholungen, solange die Quelle während des
// Verwirklichens Änderungen meldet. Eine unendliche Höhe zählt als 1 000 Zeilen. Alles auf dem
// Thread des Gitters.

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/Zeilenhoehen.h"

namespace velmor::ui {

class DataGrid;
class DataGridRow;
class DataGridCell;
class IGemesseneZeile;
class DataGridVerweis;

class DataGridZeilenbereich : public FrameworkElement, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSichtbar = 1000;
  static constexpr std::int32_t kMaxZeilen = kMaxSichtbar + 4;
  static constexpr std::size_t kMaxGeparkt = 8;
  static constexpr double kSpaltenRand = 200;
  static constexpr std::int32_t kMaxDurchgaenge = 3;
  static constexpr std::int32_t kMaxWiederholungen = 4;

  // Zeilen von Anfang bis ausschliesslich Ende.
  struct Bereich {
    std::int32_t Anfang = 0, Ende = 0;
    friend bool operator==(const Bereich&, const Bereich&) = default;
  };

  explicit DataGridZeilenbereich(DataGrid& gitter);
  ~DataGridZeilenbereich() override;

  // Das Gitter trennt beim Abbau: alle Zeilen verlassen den Bereich.
  void Trenne() noexcept;
  DataGrid* Gitter() const noexcept { return gitter_; }

  graphics::Size ExtentSize() const override { return {ausdehnungB_, ausdehnungH_}; }
  graphics::Point Offset() const override { return {versatzX_, versatzY_}; }
  // NaN lässt die Koordinate, wie sie ist.
  void SetOffset(graphics::Point versatz) override;

  // Von der Quelle über das Gitter: welche Zeilen sich wie änderten.
  void Aendere(ZeilenAenderungsArt art, std::int32_t anfang, std::int32_t anzahl);
  // Die Spaltenmenge änderte sich: alle Zeilen verwerfen ihre Zellen.
  void SpaltenNeuAufbauen();
  // Auswahl oder aktuelle Zelle änderten sich.
  void AktualisiereAuswahl();
  void ZeigeAuswahl(DataGridRow& zeile);
  // Zeigt die Werte der verwirklichten Zeile mit diesem Index neu.
  void ZeigeZeileNeu(std::int32_t index);
  // Rollt die Zeile (und mit spalte ab 0 die Spalte) ins Bild.
  void RolleInsBild(std::int32_t zeile, std::int32_t spalte);

  // Ganz sichtbare Zeilen, −1 bei lauter gleich hohen Zeilen.
  std::int32_t GanzSichtbareZeilen() const;
  // Die Zeile unter y (Sichtfeld), −1 ohne.
  std::int32_t ZeileBei(double y) const;
  // Oberkante im Sichtfeld und Höhe.
  std::pair<double, double> ZeileLage(std::int32_t index) const;
  // Die Spalte unter einem x des Inhalts, −1 ohne.
  std::int32_t SpalteBei(double x) const;
  DataGridCell* ZelleBei(std::int32_t index, std::int32_t spalte) const;
  DataGridRow* ZeileZu(std::int32_t index) const;
  double DetailsBreite() const;
  double BildX(std::int32_t spalte) const;
  double Kante(std::int32_t spalte) const;
  double InhaltX(double x) const;
  double ZellenHoehe(std::int32_t zeile, double hoehe) const;
  // Die Höhe der Gruppenköpfe über den Zellen einer verwirklichten Zeile, höchstens hoehe; 0 sonst.
  double KopfHoehe(std::int32_t zeile, double hoehe) const;
  double Gesamthoehe() const;

  // Der Stand, wie Zeichnen, Treffertest und Tests ihn lesen.
  const std::vector<Ref<DataGridRow>>& Verwirklicht() const noexcept { return zeilen_; }
  std::size_t Geparkt() const noexcept { return geparkt_.size(); }
  const std::vector<char>& Spaltenfenster() const noexcept { return fenster_; }
  const Zeilenhoehen& Hoehen() const noexcept { return hoehen_; }
  Bereich Auffrischen() const noexcept { return {auffrischenAnfang_, auffrischenEnde_}; }
  std::int32_t ImBildHalten() const noexcept { return halte_; }
  double Zeilenhoehe() const noexcept { return zeilenhoehe_; }
  double Sichthoehe() const noexcept { return sicht_; }
  double InhaltBreite() const noexcept { return inhaltBreite_; }
  double KopfBreite() const noexcept { return kopfBreite_; }
  const Ref<FrameworkElement>& Zeilenkoepfe() const noexcept { return koepfe_; }
  Bereich RealisierBereich(double y, double h) const;

  // Zeigereingabe (DataGridZeilenzeichnen.cpp). Zwei Drücke höchstens 500 ms und je Achse
  // höchstens 4 Einheiten auseinander auf derselben Zelle sind ein Doppelklick.
  static constexpr std::uint32_t kDoppelklickMs = 500;
  static constexpr double kDoppelklickWeg = 4;
  static const graphics::Color kAuswahlFarbe;
  static const graphics::Color kRahmenFarbe;
  // Der Verweis unter dem Zeiger, dessen Text getroffen ist; keiner sonst.
  DataGridVerweis* VerweisUnter(const PointerEventArgs& args) const;
  bool ZiehtAuswahl() const noexcept { return ziehtAuswahl_; }
  bool ZeilenZiehenGespannt() const noexcept { return zeilenZiehen_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  void ZeigerGedrueckt(PointerEventArgs& args);
  void ZeigerBewegt(PointerEventArgs& args);
  void ZeigerLos(PointerEventArgs& args);

  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  struct Lauf {
    Bereich Zeilen;
    std::int32_t Erste = 0;
    double Innen = 0;
    bool AmEnde = false;
  };

  std::int32_t Anzahl() const;
  void Karte();
  bool Variabel() const;
  double MaxY() const;
  Lauf MissLauf();
  void Realisiere(Bereich bereich, Bereich auffrischen);
  void Parke(const Ref<DataGridRow>& zeile);
  Ref<DataGridRow> Hole();
  bool BerechneSpaltenFenster();
  void PruefeZeilenkoepfe();
  void OrdneAn();
  void SchiebeKopfzeile();
  void ZeichneZellen(graphics::DrawingContext& kontext, std::int32_t zeile, double oben, double hoehe,
                     const PinselRef& fuellung);
  void ZeichneAktuelleZelle(graphics::DrawingContext& kontext, const PinselRef& auswahl);
  void HoereAufBewegungen(bool an);
  bool FokusImGitter() const;
  static void EinrichtenEingabe();

  static constexpr std::int32_t kLeerAnfang = std::numeric_limits<std::int32_t>::max();
  static constexpr std::int32_t kLeerEnde = std::numeric_limits<std::int32_t>::min();

  DataGrid* gitter_;
  std::vector<Ref<DataGridRow>> geparkt_;
  std::vector<Ref<DataGridRow>> zeilen_;
  std::vector<Ref<DataGridRow>> naechste_;
  std::vector<IGemesseneZeile*> gemessen_;
  Ref<FrameworkElement> koepfe_;
  std::vector<char> fenster_;
  Zeilenhoehen hoehen_;
  double versatzX_ = 0, versatzY_ = 0;
  double verfuegbar_ = 0, sicht_ = 0;
  double inhaltBreite_ = 0, kopfBreite_ = 0;
  double zeilenhoehe_ = 28;
  double ausdehnungB_ = 0, ausdehnungH_ = 0;
  double frostAlt_ = 0;
  std::int32_t halte_ = -1;
  std::int32_t auffrischenAnfang_ = kLeerAnfang, auffrischenEnde_ = kLeerEnde;
  bool geaendertImLauf_ = false;
  bool variabel_ = false;

  // Zeigergesten.
  std::int64_t druckZeit_ = 0;
  std::int32_t druckZeile_ = -1, druckSpalte_ = -1;
  double druckX_ = 0, druckY_ = 0;
  bool ersterKlick_ = false;
  bool ziehtAuswahl_ = false;
  bool zeilenZiehen_ = false;
  bool hoertBewegungen_ = false;
  std::int32_t ziehZeile_ = -1, ziehSpalte_ = -1;
  std::uint32_t ziehZeiger_ = 0;
  Ref<DataGridVerweis> gedrueckterVerweis_;
  RoutedEventHandler<> bewegt_;
  Ziehbeginn ziehbeginn_;
};

}  // namespace velmor::ui
