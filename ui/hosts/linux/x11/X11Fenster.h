#pragma once

// Ein Fenster oberster Ebene des X11-Rückendes. Die Verbindung leitet ihm seine Ereignisse zu; es
// macht daraus Eingabe- und Fensterereignisse, zeigt Pixel über MIT-SHM oder XPutImage und führt
// den EWMH-Zustand. Alle Operationen gehören dem Thread, der das Fenster erzeugte.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/PixelFlaeche.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/portal/Fensterportal.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/XdndFenster.h"

namespace velmor::ui {

// Der Fensterzustand nach EWMH, ohne Xlib-Aufrufe.
class X11Zustand {
 public:
  struct Nachricht {
    bool Hinzu;
    bool Vollbild;
    friend bool operator==(const Nachricht&, const Nachricht&) = default;
  };
  X11Zustand() = delete;
  static WindowState Aus(const Atom* atome, std::size_t anzahl, Atom maxVert, Atom maxHorz, Atom versteckt,
                         Atom vollbild) noexcept;
  static std::vector<Nachricht> Nachrichten(WindowState ziel);
  // Rand links und oben aus _NET_FRAME_EXTENTS, je 0..1000; (0, 0) ohne vier Werte im Format 32.
  static std::pair<std::int32_t, std::int32_t> Rahmen(int format, const long* werte,
                                                      unsigned long anzahl) noexcept;
};

class X11Fenster final : public IHostWindow,
                         public IX11Fensterziel,
                         public IHostTexteingabe,
                         public IHostCursor,
                         public IHostLage,
                         public IHostAblage,
                         public IHostZiehen,
                         public IHostBarriere {
 public:
  static constexpr std::int32_t kMaxPixel = 16384;
  static constexpr long kEreignismaske = 0x62807F;

  X11Fenster(X11Verbindung* verbindung, const FensterOptionen* optionen);
  ~X11Fenster() override;

  // ---- IHostWindow ----
  void Dispose() override;
  graphics::Size Groesse() const override { return {logischeBreite_, logischeHoehe_}; }
  double Skalierung() const override { return skalierung_; }
  void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                     const graphics::PixelFlaeche& flaeche) override;
  // Ohne MIT-SHM wird die Fläche das behaltene Bild, und sie bekommt das vorige; mit MIT-SHM oder bei
  // einer anderen Grösse wie ZeigeBereiche.
  void ZeigeUndTausche(std::span<const graphics::PixelRechteck> bereiche,
                       graphics::PixelFlaeche& flaeche) override;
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
  void Aktiviere() override;
  void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) override { verwaltung_ = verwaltung; }
  void* Angebot(Fensterdienst art) override;

  // ---- Dienste ----
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
  void SetzeCursor(const CursorRef& cursor) override;
  std::optional<graphics::Point> Lage() const override;
  void SetzeLage(double x, double y) override;
  bool SchreibeText(std::u16string_view text) override;
  std::optional<std::string> LeseText() override;
  bool KannZiehen() override { return !entsorgt_; }
  base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten,
                                                  DragDropEffects erlaubt) override;
  XdndFenster& XdndSeite() noexcept { return *xdnd_; }

  // ---- Von der Verbindung ----
  void Verarbeite(XEvent& e) override;
  bool WartetAufTakt() const override { return bildAngefordert_ && gezeigt_ && !entsorgt_; }
  std::int64_t LetzterTakt() const override { return letzterTakt_; }
  void Takte(std::int64_t jetzt) override;

  ::Window FensterId() const noexcept { return fensterId_; }
  // Die Kennung des Fensters für die Dialoge des Desktop-Portals: „x11:“ und die Nummer in Hex.
  std::string Elternkennung() const;
  bool ShmAktiv() const noexcept { return shmAktiv_; }
  bool Entsorgt() const noexcept { return entsorgt_; }
  std::pair<std::int32_t, std::int32_t> Pixelgroesse() const noexcept { return {pixelBreite_, pixelHoehe_}; }
  // Der Baum der Fensterwurzel für die Brücke zur Barrierefreiheit.
  // Zeigt den Baum auch bei der laufenden Brücke zur Hilfstechnik.
  void SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) override;
  const std::shared_ptr<Barrierebaum>& Barriere() const noexcept { return barriere_.Baum(); }
  // Die Lage zum Wurzelfenster in Gerätepixeln: x in den unteren 32 Bit, y in den oberen; 0, wenn
  // das Fenster zu ist.
  std::int64_t Ursprung() const;

 private:
  friend class XdndFenster;
  void PruefeThread() const;
  void Gib(EingabeEreignis e);
  void Melde(FensterAenderungsArt art);
  void Taste(XKeyEvent& e, std::int64_t zeit);
  void Knopf(const XButtonEvent& e, std::int64_t zeit);
  void Stelle(int x, int y);
  void ZeigeRechtecke(std::span<const graphics::PixelRechteck> bereiche,
                      const graphics::PixelFlaeche& flaeche);
  bool Bild(std::int32_t breite, std::int32_t hoehe);
  bool ErzeugeShmBild(std::int32_t breite, std::int32_t hoehe);
  void GibBildFrei();
  void Sende(const std::vector<X11Zustand::Nachricht>& nachrichten);
  void LeseZustand();
  void Schliessen();
  void PruefeLage();

  X11Verbindung* verbindung_;
  EingabeVerwaltung* verwaltung_ = nullptr;
  std::unique_ptr<XdndFenster> xdnd_;
  Display* display_;
  int thread_;
  std::array<std::uint8_t, 256> gedrueckt_{};
  // Das zuletzt gezeigte Bild für Expose.
  std::optional<graphics::PixelFlaeche> flaeche_;
  // Die Fläche, die beim letzten Tausch das vorige Bild bekam; ausserhalb von veraltet_ gleicht sie
  // dem behaltenen Bild.
  static constexpr std::size_t kHoechstensLuecken = 32;
  const graphics::PixelFlaeche* getauscht_ = nullptr;
  // Pixel, die seit dem letzten Tausch ins behaltene Bild kopiert wurden.
  std::int64_t ohneTausch_ = 0;
  std::vector<graphics::PixelRechteck> veraltet_, stuecke_;
  Kompositionsfolge komposition_;
  base::Ereignis<EingabeEreignis&> eingabe_;
  base::Ereignis<FensterAenderung&> geaendert_;
  base::Ereignis<std::int64_t> bildTakt_;
  base::Ereignis<CancelEventArgs&, IHostWindow&> schliessen_;
  GC gc_ = nullptr;
  XIC eingabekontext_ = nullptr;
  XImage* bild_ = nullptr;
  ::Window fensterId_ = 0;
  std::int64_t letzterTakt_ = Taktplan::kNieGetaktet;
  double skalierung_;
  std::int32_t bildBreite_ = 0, bildHoehe_ = 0, pixelBreite_ = 1, pixelHoehe_ = 1;
  bool shmAktiv_ = false, gezeigt_ = false, entsorgt_ = false, eingabeGesperrt_ = false,
       bildAngefordert_ = false;
  bool kennwort_ = false;
  ZeigerTasten gehalteneTasten_ = ZeigerTasten::Keine;
  WindowState gemeldeterZustand_ = WindowState::Normal, gewuenschterZustand_ = WindowState::Normal;
  XShmSegmentInfo shmInfo_{};
  double zeigerX_ = 0, zeigerY_ = 0, logischeBreite_ = 1, logischeHoehe_ = 1;
  bool lageBekannt_ = false;
  AtspiEintrag barriere_;
  double lageX_ = 0, lageY_ = 0;
  Fensterportale portale_;
};

}  // namespace velmor::ui
