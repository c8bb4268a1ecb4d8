#pragma once

// Ein Fenster des Headless-Hosts: es bietet jeden optionalen Dienst an, zeichnet auf, was die
// Oberfläche damit tut, und nimmt die Antworten des Desktops aus seinen Schaltern und Haken (die
// Vorgaben: die Ablage nimmt alles, Ziehen geht, Dialoge antworten leer, gedruckt wird nichts, keine
// Bildschirmtastatur). Der einbettende Code lenkt es wie ein Desktop: Takt, Sende, Melde,
// Verschiebe, FrageSchliessen, die Uhr der Medien. Ein geschlossenes Fenster meldet nichts mehr und
// antwortet wie ein geschlossenes. Es prüft keine Threads.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "graphics/PixelFlaeche.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/Tastaturplan.h"

namespace velmor::ui {

class HeadlessHost;
class HeadlessSystemansicht;

// Ein gedruckter Auftrag mit seinem PDF.
struct HeadlessDruck {
  std::shared_ptr<Druckauftrag> Auftrag;
  std::vector<std::uint8_t> Pdf;

  std::string ToString() const;
  friend bool operator==(const HeadlessDruck&, const HeadlessDruck&) = default;
};

class HeadlessFenster final : public IHostWindow,
                              public IHostTexteingabe,
                              public IHostCursor,
                              public IHostLage,
                              public IHostAblage,
                              public IHostBarriere,
                              public IHostEinzuege,
                              public IHostZurueck,
                              public IHostZiehen,
                              public IMenueleiste,
                              public IHostSystemansichten,
                              public IDateiauswahl,
                              public IDruckdienst,
                              public IPipette {
  struct Bau {
    explicit Bau() = default;
  };

 public:
  static constexpr const char* kZiehenVerweigert = "Das System kann das Ziehen nicht beginnen.";
  using Dateianfrage = std::variant<DateiOeffnenOptionen, OrdnerOptionen>;

  // Für HeadlessHost::ErzeugeHeadlessFenster.
  HeadlessFenster(Bau, HeadlessHost* host, const FensterOptionen& optionen);
  ~HeadlessFenster() override;

  // ---- IHostWindow ----
  void Dispose() override;
  graphics::Size Groesse() const override { return groesse_; }
  double Skalierung() const override { return skalierung_; }
  void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                     const graphics::PixelFlaeche& flaeche) override;
  void FordereBildAn() override;
  void Zeige() override { Gezeigt = true; }
  base::Abonnierbar<EingabeEreignis&>& Eingabe() override { return eingabe_; }
  base::Abonnierbar<FensterAenderung&>& Geaendert() override { return geaendert_; }
  base::Abonnierbar<std::int64_t>& BildTakt() override { return bildTakt_; }
  base::Abonnierbar<CancelEventArgs&, IHostWindow&>& SchliessenAngefragt() override {
    return schliessenAngefragt_;
  }
  void SetzeTitel(const std::optional<std::string>& titel) override { Titel = titel.value_or(""); }
  void SetzeGroesse(double breite, double hoehe) override;
  void SetzeZustand(WindowState zustand) override;
  void SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) override { Besitzer = besitzer; }
  void SetzeEingabeGesperrt(bool gesperrt) override { EingabeGesperrt = gesperrt; }
  void Aktiviere() override;
  void* Angebot(Fensterdienst art) override;

  // ---- Lenkung durch den einbettenden Code ----
  // Ein Bildtakt, wenn einer angefordert ist; true, wenn er lief.
  bool Takt(std::int64_t zeit);
  // Eine Eingabe, ausser das Fenster ist zu oder gesperrt.
  void Sende(EingabeEreignis e);
  // Wie vom Desktop gemeldet; passt vorher Zustand, Aktivität und Fläche an.
  void Melde(FensterAenderungsArt art);
  // Wie vom Benutzer verschoben.
  void Verschiebe(double x, double y);
  // Wie ein Klick auf das Schliessfeld; true, wenn das Fenster jetzt zu ist.
  bool FrageSchliessen();
  void SetzeEinzuege(const Thickness& einzuege, const Thickness& tastatur);
  void Protokolliere(const BarriereEreignisse& ereignisse);
  void SetzeSkalierung(double skalierung) { skalierung_ = skalierung; }

  // ---- Dienste ----
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
  // ArgumentNullFehler „cursor“.
  void SetzeCursor(const CursorRef& cursor) override;
  std::optional<graphics::Point> Lage() const override;
  void SetzeLage(double x, double y) override;
  bool SchreibeText(std::u16string_view text) override;
  std::optional<std::string> LeseText() override;
  void SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) override;
  Thickness Einzuege() const override { return einzuege_; }
  Thickness Tastatureinzuege() const override { return tastatureinzuege_; }
  bool ZurueckUnbehandelt() override;
  bool KannZiehen() override { return KannZiehenSchalter; }
  base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten,
                                                  DragDropEffects erlaubt) override;
  bool Verfuegbar() const override { return MenueleisteVerfuegbar; }
  void SetzeMenue(const std::shared_ptr<Menu>& menue) override;
  std::shared_ptr<ISystemansicht> Erzeuge(std::uint8_t art) override;
  bool KannOeffnen() const override { return true; }
  bool KannOrdnerWaehlen() const override { return true; }
  base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen& optionen,
                                                                 std::stop_token abbruch) override;
  base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                        std::stop_token abbruch) override;
  bool KannDrucken() const override { return !geschlossen_; }
  // ArgumentNullFehler „auftrag“.
  base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token abbruch) override;
  bool KannWaehlen() const override { return PipetteVerfuegbar && !geschlossen_; }
  base::Aufgabe<std::optional<graphics::Color>> WaehleAsync(std::stop_token abbruch) override;

  // ---- Aufgezeichnet ----
  // Der Host, der es erzeugte; nichts nach dem Schliessen und wenn der Host verging.
  HeadlessHost* Host() const noexcept { return host_; }
  bool Geschlossen() const noexcept { return geschlossen_; }
  bool Aktiv() const noexcept { return aktiv_; }
  WindowState Zustand() const noexcept { return zustand_; }
  bool BildAngefordert() const noexcept { return bildAngefordert_; }
  const graphics::PixelFlaeche* LetzteFlaeche() const noexcept {
    return letzteFlaeche_ ? &*letzteFlaeche_ : nullptr;
  }
  const std::shared_ptr<Barrierebaum>& Barriere() const noexcept { return barriere_; }
  const std::vector<std::shared_ptr<HeadlessSystemansicht>>& Systemansichten() const noexcept {
    return ansichten_;
  }

  std::string Titel;
  std::shared_ptr<IHostWindow> Besitzer;
  bool ImTaskleiste = true;
  bool Gezeigt = false;
  bool EingabeGesperrt = false;
  std::int32_t Bildanforderungen = 0;
  // Die Bereiche des letzten gezeigten Bildes; ein lange laufendes Fenster sammelt nichts an.
  std::vector<graphics::PixelRechteck> GezeigteBereiche;
  CursorRef Cursor;
  std::int32_t Cursorwechsel = 0;
  TexteingabeZustand Texteingabe;
  std::int32_t Texteingabewechsel = 0;
  Tastaturplan Plan;
  std::optional<std::string> Ablagetext;
  std::map<std::string, std::string> Ablageformate;
  BarriereEreignisse Barriereprotokoll;
  bool ZiehenGestartet = false;
  Ref<DataObject> Ziehdaten;
  DragDropEffects Zieheffekte = DragDropEffects::None;
  // Schliesst der einbettende Code ab; bis dahin läuft das Ziehen.
  std::optional<base::AufgabenQuelle<DragDropEffects>> OffenesZiehen;
  std::int32_t Ziehvorgaenge = 0;
  std::shared_ptr<Menu> Menue;
  std::int32_t Menuewechsel = 0;
  std::vector<Dateianfrage> Dateianfragen;
  std::vector<HeadlessDruck> Drucke;
  std::int32_t Farbanfragen = 0;
  std::int32_t Lagewechsel = 0;
  std::int32_t Zurueckanfragen = 0;
  // Millisekunden; die Zeitquelle der Medienansichten.
  std::int64_t Uhr = 0;

  // ---- Schalter und Haken (ihre Vorgaben ändert in diesem System niemand) ----
  double Tastaturhoehe = 0;
  bool AblageVerweigert = false;
  bool KannZiehenSchalter = true;
  bool ZiehenVerweigert = false;
  bool MenueleisteVerfuegbar = false;
  bool SystemansichtenErlaubt = true;
  bool PipetteVerfuegbar = true;
  std::function<std::vector<std::shared_ptr<Datei>>(const DateiOeffnenOptionen&)> Dateiantwort;
  std::function<std::vector<std::shared_ptr<Ordner>>(const OrdnerOptionen&)> Ordnerantwort;
  std::function<bool(const Druckauftrag&)> Druckbestaetigung;
  std::function<std::optional<graphics::Color>()> Farbantwort;
  std::function<base::Aufgabe<std::optional<graphics::Color>>()> FarbantwortAsync;

 private:
  friend class HeadlessHost;
  friend class HeadlessSystemansicht;
  static std::shared_ptr<HeadlessFenster> Neu(HeadlessHost* host, const FensterOptionen& optionen) {
    return std::make_shared<HeadlessFenster>(Bau{}, host, optionen);
  }
  void Berichte(FensterAenderungsArt art);
  void Vergiss(const HeadlessSystemansicht* ansicht) noexcept;

  HeadlessHost* host_;
  graphics::Size groesse_;
  double skalierung_ = 1;
  std::optional<graphics::Point> lage_ = graphics::Point{0, 0};
  WindowState zustand_ = WindowState::Normal;
  bool aktiv_ = false;
  bool geschlossen_ = false;
  bool bildAngefordert_ = false;
  std::optional<graphics::PixelFlaeche> letzteFlaeche_;
  // Die Fläche, aus der das letzte Bild kam: nur aus derselben werden bloss die Bereiche kopiert.
  const graphics::PixelFlaeche* letzteQuelle_ = nullptr;
  Thickness einzuege_, tastatureinzuege_;
  std::shared_ptr<Barrierebaum> barriere_;
  base::Abonnement barriereAbo_;
  std::vector<std::shared_ptr<HeadlessSystemansicht>> ansichten_;
  base::Ereignis<EingabeEreignis&> eingabe_;
  base::Ereignis<FensterAenderung&> geaendert_;
  base::Ereignis<std::int64_t> bildTakt_;
  base::Ereignis<CancelEventArgs&, IHostWindow&> schliessenAngefragt_;
};

}  // namespace velmor::ui
