#pragma once

// Ein Fenster oberster Ebene auf Wayland: eine wl_surface mit den Rollen xdg_surface und
// xdg_toplevel, vom Compositor gerahmt, wenn er xdg-decoration bietet, über viewporter und
// fractional-scale skaliert, wenn er beide bietet, und aus höchstens drei Puffern geteilten
// Speichers gefüllt. Der Compositor bestimmt Grösse und Zustand in zwei Schritten (toplevel-,
// dann surface-configure) und gibt den Takt der Bilder mit seinen Frame-Rückrufen vor: höchstens
// ein Bild je Fenster ist unterwegs. Alles gehört dem Thread, der das Fenster erzeugte.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "base/Ereignis.h"
#include "graphics/PixelFlaeche.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/portal/Fensterportal.h"
#include "ui/hosts/linux/wayland/WaylandPuffer.h"

namespace velmor::ui {

class WaylandVerbindung;

class WaylandFenster final : public IHostWindow,
                             public IHostCursor,
                             public IHostTexteingabe,
                             public IHostZiehen,
                             public IHostBarriere,
                             public IHostAblage {
 public:
  static constexpr std::size_t kPuffer = 3;
  static constexpr std::int64_t kMaxTextEinheiten = 4096;
  // Eine Nachricht von libwayland fasst 4096 Bytes; ein Text darüber liesse sich nicht senden.
  static constexpr std::int64_t kMaxTextBytes = 4000;
  static constexpr const char* kAnwendungsId = "velmor-studio";

  // ArgumentNullFehler „optionen“. Das Fenster hat seine Rollen, ist aber noch nicht gezeigt.
  WaylandFenster(WaylandVerbindung* verbindung, const FensterOptionen* optionen);
  ~WaylandFenster() override;

  // ---- IHostWindow ----
  void Dispose() override;
  graphics::Size Groesse() const override { return {logischeBreite_, logischeHoehe_}; }
  double Skalierung() const override { return skalierung_; }
  void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                     const graphics::PixelFlaeche& flaeche) override;
  void FordereBildAn() override;
  void Zeige() override;
  base::Abonnierbar<EingabeEreignis&>& Eingabe() override { return eingabe_; }
  base::Abonnierbar<FensterAenderung&>& Geaendert() override { return geaendert_; }
  base::Abonnierbar<std::int64_t>& BildTakt() override { return bildTakt_; }
  base::Abonnierbar<CancelEventArgs&, IHostWindow&>& SchliessenAngefragt() override { return schliessen_; }
  void SetzeTitel(const std::optional<std::string>& titel) override;
  void SetzeGroesse(double breite, double hoehe) override;
  void SetzeZustand(WindowState zustand) override;
  void SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) override;
  void SetzeEingabeGesperrt(bool gesperrt) override { eingabeGesperrt_ = gesperrt; }
  void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) override { eingabeverwaltung_ = verwaltung; }
  void* Angebot(Fensterdienst art) override;

  // ---- Dienste ----
  void SetzeCursor(const CursorRef& cursor) override;
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
  bool KannZiehen() override;
  base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten,
                                                  DragDropEffects erlaubt) override;
  void SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) override;
  bool SchreibeText(std::u16string_view text) override;
  std::optional<std::string> LeseText() override;

  // ---- Von den Zuhörern und der Verbindung ----
  void ToplevelKonfiguriert(std::int32_t breite, std::int32_t hoehe,
                            std::span<const std::uint32_t> zustaende);
  void Konfiguriert(std::uint32_t serial);
  void SchliessenVerlangt();
  void SetzeSkalierung(double wert, bool bruchteil);
  void BetreteAusgabe(void* ausgabe);
  void VerlasseAusgabe(void* ausgabe);
  // Eine Ausgabe ist fort: sie zählt für dieses Fenster nicht mehr.
  void VergissAusgabe(void* ausgabe) { ausgaben_.erase(ausgabe); }
  void AusgabenGeaendert();
  void RahmenFertig(void* rueckruf);
  bool TaktFaellig() const noexcept {
    return (taktGewollt_ || zeigenAussteht_) && konfiguriert_ && !rahmen_ && !entsorgt_;
  }
  void Takt(std::int64_t jetzt);
  void Gib(const EingabeEreignis& e);

  // Schneidet auf 4096 UTF-16-Einheiten (kein Paar geteilt) und so, dass die Anfrage passt.
  static void SendeText(void* proxy, std::uint32_t opcode, std::string_view text);

  void* Flaeche() const noexcept { return flaeche_; }
  void* Toplevel() const noexcept { return toplevel_; }
  void* Viewport() const noexcept { return viewport_; }
  void* Griff() const noexcept { return griff_; }
  const CursorRef& Zeigerbild() const noexcept { return cursor_; }
  Kompositionsfolge& Komposition() noexcept { return komposition_; }
  EingabeVerwaltung* Eingabeverwaltung() const noexcept { return eingabeverwaltung_; }
  const std::shared_ptr<Barrierebaum>& Barriere() const noexcept { return barriere_.Baum(); }
  bool Entsorgt() const noexcept { return entsorgt_; }
  bool Konfiguriert() const noexcept { return konfiguriert_; }
  bool ZeigenAussteht() const noexcept { return zeigenAussteht_; }
  bool RahmenAussteht() const noexcept { return rahmen_ != nullptr; }
  bool BruchteilAktiv() const noexcept { return bruchteilAktiv_; }
  WindowState GemeldeterZustand() const noexcept { return gemeldet_; }
  std::uint32_t GesendeterPufferMassstab() const noexcept { return gesendeterMassstab_; }
  const std::array<std::unique_ptr<WaylandPuffer>, kPuffer>& Puffer() const noexcept { return puffer_; }

 private:
  void PruefeThread() const;
  void Melde(FensterAenderungsArt art);
  bool ViewportWeg() const noexcept { return bruchteilAktiv_ && viewport_; }
  graphics::Size Begrenzt(double breite, double hoehe) const noexcept;
  WaylandPuffer* FreierPuffer(std::int32_t breite, std::int32_t hoehe);
  void Halte(std::span<const graphics::PixelRechteck> bereiche, const graphics::PixelFlaeche& flaeche);
  void Praesentiere(std::span<const graphics::PixelRechteck> bereiche, const graphics::PixelFlaeche& flaeche);
  void SendeMassstab(std::int32_t breite, std::int32_t hoehe);
  void FordereRahmen();
  void Uebergib();
  WindowState Zustand() const noexcept;

  WaylandVerbindung* verbindung_;
  int thread_;
  void* griff_ = nullptr;
  void *flaeche_ = nullptr, *xdgFlaeche_ = nullptr, *toplevel_ = nullptr, *dekoration_ = nullptr,
       *viewport_ = nullptr, *bruchteil_ = nullptr, *rahmen_ = nullptr;
  std::array<std::unique_ptr<WaylandPuffer>, kPuffer> puffer_;
  // Ein Bild, das noch nicht gezeigt werden konnte; die Fläche der Bindung lebt nicht so lange.
  std::optional<graphics::PixelFlaeche> gehalten_;
  bool gehaltenAktuell_ = false;
  double logischeBreite_ = 1, logischeHoehe_ = 1, skalierung_ = 1;
  std::set<void*> ausgaben_;
  CursorRef cursor_;
  Kompositionsfolge komposition_;
  EingabeVerwaltung* eingabeverwaltung_ = nullptr;
  AtspiEintrag barriere_;
  base::Ereignis<EingabeEreignis&> eingabe_;
  base::Ereignis<FensterAenderung&> geaendert_;
  base::Ereignis<std::int64_t> bildTakt_;
  base::Ereignis<CancelEventArgs&, IHostWindow&> schliessen_;
  // Wayland verrät dem Portal kein Elternfenster: die Kennung ist leer.
  Fensterportale portale_;
  std::int32_t offeneBreite_ = 0, offeneHoehe_ = 0;
  bool offenMax_ = false, offenVoll_ = false, offenAktiv_ = false;
  bool maximiert_ = false, vollbild_ = false, aktiv_ = false;
  WindowState gemeldet_ = WindowState::Normal;
  std::uint32_t gesendeterMassstab_ = 1;
  bool konfiguriert_ = false, taktGewollt_ = false, zeigenAussteht_ = false, bruchteilAktiv_ = false,
       eingabeGesperrt_ = false, entsorgt_ = false;
};

}  // namespace velmor::ui
