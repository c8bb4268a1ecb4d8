#pragma once

// Die Verbindung des Linux-Hosts zu einem Wayland-Compositor: bindet die Globalen, führt die
// Fenster und Ausgaben mit ihrer Skalierung und ist die Quelle der Anzeige in der Poll-Schleife.
// Vor jedem Poll sendet sie, was anliegt, und bereitet das Lesen nach dem Protokoll von
// libwayland vor (prepare/read), danach liest und verteilt sie, gibt fällige Tastenwiederholungen
// und taktet die Fenster, deren Bild fällig ist. Alles gehört dem UI-Thread; keine Sperre.
//
// Zwischenablage und Ziehen gehen über das Datengerät des Sitzes: gelesen wird aus einer Röhre mit
// Frist, auf dem UI-Thread; geschrieben wird im Hintergrund mit Frist, damit ein Empfänger, der nicht
// liest, die Oberfläche nie anhält.

#include <wayland-client-core.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/core/Cursor.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/LinuxSchleife.h"
#include "ui/hosts/linux/Tastenwiederholung.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/wayland/WaylandBeruehrungen.h"
#include "ui/hosts/linux/wayland/WaylandGlobale.h"
#include "ui/hosts/linux/wayland/WaylandKern.h"
#include "ui/hosts/linux/wayland/WaylandProtokoll.h"
#include "ui/hosts/linux/wayland/WaylandPuffer.h"
#include "ui/hosts/linux/wayland/WaylandRad.h"
#include "ui/hosts/linux/wayland/XkbTastatur.h"

struct wl_cursor_theme;
struct wl_cursor_image;

namespace velmor::ui {

class WaylandFenster;

class WaylandVerbindung final : public ISchleifenQuelle {
 public:
  static constexpr std::size_t kMaxAusgaben = 32;
  static constexpr int kMaxVerteilungen = 1001;
  static constexpr int kMaxWiederholungenJeRunde = 4;
  static constexpr std::int32_t kCursorStandard = 24, kCursorMin = 8, kCursorMax = 256;
  static constexpr std::size_t kMaxZeigerpuffer = 8;

  // Die Anzeige aus WAYLAND_DISPLAY; nichts ohne Anzeige oder ohne wl_compositor, wl_shm und
  // xdg_wm_base. Andere Fehler gehen an den Aufrufer, nachdem alles Geöffnete geschlossen ist.
  static std::unique_ptr<WaylandVerbindung> Verbinde();
  ~WaylandVerbindung() override;
  WaylandVerbindung(const WaylandVerbindung&) = delete;
  WaylandVerbindung& operator=(const WaylandVerbindung&) = delete;

  // ArgumentNullFehler „optionen“; das Fenster trägt sich unter seiner Fläche ein.
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen);
  // Von WaylandFenster::Dispose: trägt aus und vergisst jeden Fokus auf das Fenster.
  void Entferne(WaylandFenster* fenster);
  void Trage(void* flaeche, WaylandFenster* fenster) { fenster_[flaeche] = fenster; }
  std::size_t Fensterzahl() const noexcept { return fenster_.size(); }
  // Das Fenster einer Fläche, oder nullptr.
  WaylandFenster* FensterVon(void* flaeche) const noexcept;

  // ---- ISchleifenQuelle ----
  int Deskriptor() const override;
  int Vorbereiten(std::int64_t jetzt) override;
  void Bereit(bool bereit, std::int64_t jetzt) override;

  // Entsorgt alle Fenster, das Zeigerthema und trennt die Anzeige; ein zweites Mal nichts.
  void Dispose();

  // ---- Registry und Ausgaben ----
  void Global(std::uint32_t name, std::string_view schnittstelle, std::uint32_t version);
  void GlobalEntfernt(std::uint32_t name);
  void AusgabeSkalierung(void* ausgabe, std::int32_t faktor);
  // Die Skalierung einer gebundenen Ausgabe; 1 für eine unbekannte.
  std::int32_t Ausgabeskalierung(void* ausgabe) const noexcept;

  // ---- Sitz und Eingabegeräte ----
  void SitzFaehigkeiten(std::uint32_t faehigkeiten);
  void ZeigerBetreten(std::uint32_t serial, void* flaeche, double x, double y);
  void ZeigerVerlassen();
  void ZeigerBewegt(double x, double y);
  void ZeigerTaste(std::uint32_t serial, std::uint32_t taste, bool gedrueckt);
  void ZeigerAchse(std::uint32_t achse, double wert, bool in120steln);
  void ZeigerRahmen();
  // Der Deskriptor der Tastaturbelegung gehört danach der Verbindung.
  void TastaturBelegung(std::uint32_t format, std::int32_t fd, std::uint32_t groesse);
  void TastaturBetreten(std::uint32_t serial, void* flaeche);
  void TastaturVerlassen();
  void TastaturTaste(std::uint32_t serial, std::uint32_t taste, bool gedrueckt);
  void TastaturModifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet, std::uint32_t gesperrt,
                             std::uint32_t gruppe);
  void TastaturWiederholung(std::int32_t rate, std::int32_t verzoegerung);
  // Eine fällige Wiederholung der gehaltenen Taste (evdev-Code) als Druck mit Wiederholung.
  void WiederholeTaste(std::int32_t taste, std::int64_t jetzt);
  // Ein Tastenereignis an das Fenster mit Tastaturfokus, auf einen Druck mit seinem Text.
  void Taste(std::uint32_t taste, bool gedrueckt, bool wiederholung, std::int64_t zeit);
  enum class Beruehrungsart : std::uint8_t { Ab, Auf, Bewegt };
  void Beruehrung(Beruehrungsart art, void* flaeche, std::int32_t id, double x, double y);
  void BeruehrungAbbruch();

  // ---- Datengerät, Angebote und Quellen ----
  void NeuesAngebot(void* angebot);
  void ZiehenBetreten(std::uint32_t serial, void* flaeche, double x, double y, void* angebot);
  void ZiehenVerlassen();
  void ZiehenBewegt(double x, double y);
  void ZiehenAbgelegt();
  void Auswahl(void* angebot);
  void AngebotTyp(void* angebot, std::string mime);
  void AngebotQuellAktionen(void* angebot, std::uint32_t aktionen);
  // Der Deskriptor gehört danach der Verbindung.
  void QuelleSenden(void* quelle, std::string mime, std::int32_t fd);
  void QuelleAbgebrochen(void* quelle);
  void QuelleFertig(void* quelle);
  void QuelleAktion(void* quelle, std::uint32_t aktion);

  // ---- Texteingabe (text-input v3) ----
  void TextBetreten(void* flaeche);
  void TextVerlassen();
  void TextVorlaeufig(std::optional<std::string> text, std::int32_t cursor);
  void TextUebernehmen(std::optional<std::string> text);
  void TextFertig();
  void WendeTexteingabeAn();

  // ---- Von den Fenstern ----
  void SetzeTexteingabe(WaylandFenster* fenster, const TexteingabeZustand& zustand);
  // Zeigt das Zeigerbild des Fensters gleich, wenn es den Zeiger hat; sonst beim Betreten.
  void SetzeZeiger(WaylandFenster* fenster);
  // Ein Ziehen kann beginnen: Datengerät da und kein eigenes unterwegs.
  bool KannZiehen() const noexcept { return datengeraetVerwaltung_ && datengeraet_ && !ziehQuelle_; }
  bool SchreibeText(std::u16string_view text);
  // Nimmt die Zwischenablage mit Text und weiteren Formaten; nur mit der Serial eines echten
  // Eingabeereignisses, sonst false und nichts ändert sich.
  bool SchreibeFormate(std::optional<std::string_view> text,
                       std::span<const std::pair<std::string, std::optional<std::string>>> formate);
  std::optional<std::string> LeseText();
  // UngueltigeOperationFehler, wenn KannZiehen nicht gilt.
  base::Aufgabe<DragDropEffects> ZieheHinaus(WaylandFenster* fenster, const Ref<DataObject>& daten,
                                             DragDropEffects erlaubt);

  static constexpr std::size_t kMaxAngebote = 16, kMaxTypen = 64;
  static constexpr std::int64_t kMaxLesen = 0x400000, kMaxSchreiben = 0x400000;
  static constexpr std::int64_t kAblageFrist = 2000, kZiehFrist = 1000;
  static constexpr std::int64_t kMaxAblageZeichen = 0x100000;
  // Die Texttypen in der Reihenfolge, in der eine fremde Ablage gelesen wird.
  static constexpr std::string_view kTexttypen[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                                    "TEXT", "STRING"};

  // Die Version, bei der die Verbindung eine Globale höchstens bindet; 0 für Schnittstellen, die
  // sie nicht bindet (genauer Vergleich des Namens).
  static std::uint32_t GewollteVersion(std::string_view schnittstelle) noexcept;
  // Aus XCURSOR_SIZE: ganzzahlig (Leerraum und Vorzeichen erlaubt) auf 8 bis 256, sonst 24.
  static std::int32_t CursorGroesse(const char* wert) noexcept;

  wl_display* Anzeige() const noexcept { return anzeige_; }
  const WaylandKern& Kern() const noexcept { return *kern_; }
  const WaylandProtokoll& Protokoll() const noexcept { return *protokoll_; }
  void* Compositor() const noexcept { return compositor_; }
  void* Shm() const noexcept { return shm_; }
  void* WmBasis() const noexcept { return wmBasis_; }
  void* Dekoration() const noexcept { return dekoration_; }
  void* Viewporter() const noexcept { return viewporter_; }
  void* BruchteilSkalierung() const noexcept { return bruchteilSkalierung_; }
  void* Sitz() const noexcept { return sitz_; }
  std::uint32_t SitzVersion() const noexcept { return sitzVersion_; }
  void* Datengeraet() const noexcept { return datengeraet_; }
  void* TexteingabeObjekt() const noexcept { return texteingabeObjekt_; }
  std::size_t Ausgabenzahl() const noexcept { return ausgaben_.size(); }
  std::int32_t Cursorgroesse() const noexcept { return cursorGroesse_; }
  wl_cursor_theme* CursorThema() const noexcept { return cursorThema_; }
  void* CursorFlaeche() const noexcept { return cursorFlaeche_; }
  Tastenwiederholung& Wiederholung() noexcept { return wiederholung_; }
  WaylandFenster* ZeigerFenster() const noexcept { return zeigerFenster_; }
  WaylandFenster* TastaturFenster() const noexcept { return tastaturFenster_; }
  WaylandFenster* TextFenster() const noexcept { return textFenster_; }
  std::uint32_t LetzteSerial() const noexcept { return letzteSerial_; }
  TextEingabeV3& Texteingabe() noexcept { return texteingabe_; }
  const XkbTastatur& Xkb() const noexcept { return xkb_; }
  ModifierKeys Modifikatoren() const noexcept { return xkb_.Modifikatoren(); }
  std::uint32_t ZeigerSerial() const noexcept { return zeigerSerial_; }
  std::uint32_t KnopfSerial() const noexcept { return knopfSerial_; }
  ZeigerTasten Tasten() const noexcept { return tasten_; }
  std::size_t Zeigerpufferzahl() const noexcept { return zeigerpuffer_.size(); }
  const WaylandPuffer* ZeigerpufferAktiv() const noexcept { return zeigerpufferAktiv_; }
  std::size_t Beruehrungen() const noexcept { return beruehrungen_.Anzahl(); }
  void* Selbst() const noexcept { return selbst_; }
  std::size_t Angebotszahl() const noexcept { return angebote_.size(); }
  const std::vector<std::string>* AngebotTypen(void* angebot) const noexcept {
    const auto it = angebote_.find(angebot);
    return it != angebote_.end() ? &it->second : nullptr;
  }
  void* AuswahlAngebot() const noexcept { return auswahl_; }
  void* AblageQuelle() const noexcept { return ablageQuelle_; }
  const LinuxAblage& Ablage() const noexcept { return ablage_; }
  void* ZiehAngebot() const noexcept { return ziehAngebot_; }
  void* ZiehQuelle() const noexcept { return ziehQuelle_; }
  const Ref<DataObject>& ZiehDaten() const noexcept { return ziehDaten_; }

 private:
  explicit WaylandVerbindung(wl_display* anzeige);
  void* Binde(std::uint32_t name, const wl_interface* schnittstelle, std::uint32_t angeboten,
              std::uint32_t gewollt);
  void Nachbereiten();
  std::vector<std::shared_ptr<IHostWindow>> Fensterkopie() const;
  void EntsorgeFenster();
  // Ein Fenster, das noch eingetragen ist; ein Handler kann Fenster schliessen.
  bool Lebt(WaylandFenster* fenster) const noexcept;
  void Liefere(WaylandFenster* fenster, const EingabeEreignis& e);
  EingabeEreignis Mausereignis(EingabeArt art, ZeigerTasten geaendert, float druck) const;
  void Rolle(const LinuxZeiger::Rad& rad);
  // Der Sitz entzog eine Fähigkeit: Fokus, Knöpfe, Tastenzustand oder Finger des Geräts enden.
  void Entziehe(std::uint32_t faehigkeit);
  void ZeigeZeigerbild(const CursorRef& cursor);
  WaylandPuffer* Zeigerpuffer(const CursorRef& cursor);
  wl_cursor_image* Themenbild(CursorArt art) const;
  std::optional<Bytes> LiesAngebot(void* angebot, const std::string& typ, std::int64_t frist);
  void MeldeZiehen(EingabeArt art, bool mitDaten, double x, double y);
  void BeendeZiehAngebot();
  void SendeZiehdaten(const std::string& typ, std::int32_t fd);
  void BeendeHinaus(DragDropEffects wirkung);
  void* NeueQuelle();

  std::map<void*, WaylandFenster*> fenster_;
  std::map<void*, std::int32_t> ausgaben_;
  WaylandGlobale globale_;
  std::unique_ptr<WaylandKern> kern_;
  const WaylandProtokoll* protokoll_ = nullptr;
  std::vector<std::shared_ptr<IHostWindow>> faellig_;
  Tastenwiederholung wiederholung_;
  TextEingabeV3 texteingabe_;
  LinuxAblage ablage_;
  XkbTastatur xkb_;
  WaylandRad rad_;
  WaylandBeruehrungen beruehrungen_;
  std::map<CursorRef, std::unique_ptr<WaylandPuffer>> zeigerpuffer_;
  WaylandPuffer* zeigerpufferAktiv_ = nullptr;
  void* selbst_ = nullptr;

  wl_display* anzeige_;
  void* registry_ = nullptr;
  void *compositor_ = nullptr, *shm_ = nullptr, *wmBasis_ = nullptr, *dekoration_ = nullptr,
       *viewporter_ = nullptr, *bruchteilSkalierung_ = nullptr, *datengeraetVerwaltung_ = nullptr,
       *texteingabeVerwaltung_ = nullptr, *sitz_ = nullptr;
  std::uint32_t sitzVersion_ = 0;
  void *zeiger_ = nullptr, *tastatur_ = nullptr, *beruehrung_ = nullptr;
  void* datengeraet_ = nullptr;
  void* texteingabeObjekt_ = nullptr;
  wl_cursor_theme* cursorThema_ = nullptr;
  void* cursorFlaeche_ = nullptr;
  std::int32_t cursorGroesse_ = kCursorStandard;

  WaylandFenster *zeigerFenster_ = nullptr, *tastaturFenster_ = nullptr, *textFenster_ = nullptr,
                 *texteingabeFenster_ = nullptr;
  std::optional<TexteingabeZustand> texteingabeZustand_;
  bool texteingabeAngewandt_ = false;
  // knopfSerial_: der letzte Knopfdruck, der Griff, aus dem ein Ziehen beginnt.
  std::uint32_t zeigerSerial_ = 0, tastaturSerial_ = 0, letzteSerial_ = 0, knopfSerial_ = 0;
  double zeigerX_ = 0, zeigerY_ = 0;
  ZeigerTasten tasten_ = ZeigerTasten::Keine;
  bool leseVorbereitet_ = false;

  // Angebote des Compositors mit ihren Typen und den Aktionen ihrer Quelle.
  std::map<void*, std::vector<std::string>> angebote_;
  std::map<void*, std::uint32_t> quellAktionen_;
  void *auswahl_ = nullptr, *ablageQuelle_ = nullptr;
  // Ein Ziehen über einem der Fenster.
  void* ziehAngebot_ = nullptr;
  std::uint32_t ziehSerial_ = 0;
  WaylandFenster* ziehFenster_ = nullptr;
  Ref<DataObject> ziehDaten_;
  std::optional<std::string> ziehTyp_;
  double ziehX_ = 0, ziehY_ = 0;
  // Das eigene Ziehen hinaus.
  void* ziehQuelle_ = nullptr;
  Ref<DataObject> ausgangsDaten_;
  DragDropEffects ausgangsErlaubt_ = DragDropEffects::None;
  std::uint32_t ausgangsAktion_ = 0;
  WaylandFenster* ausgangsFenster_ = nullptr;
  std::optional<base::AufgabenQuelle<DragDropEffects>> ausgangsErgebnis_;
  bool entsorgt_ = false;
};

}  // namespace velmor::ui
