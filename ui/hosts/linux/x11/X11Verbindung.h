#pragma once

// Die Verbindung des X11-Rückendes zum X-Server: alles, was je Anzeige statt je Fenster besteht.
// Die Atome werden einmal beim Start geholt, die Ereignisse in einem einzigen Puffer gelesen und an
// die Fenster verteilt; die Zwischenablage gehört einem verborgenen Hilfsfenster. Alles läuft auf
// dem UI-Thread der Poll-Schleife; geteilt zwischen Threads sind nur die Fehlerbehandler des
// Prozesses (unter einer Sperre) und der Fehlerzähler (atomar).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/hosts/Host.h"
#include "ui/hosts/linux/LinuxSchleife.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/x11/X11Kopf.h"
#include "ui/hosts/linux/x11/X11Zeiger.h"
#include "ui/hosts/linux/x11/Xdnd.h"

namespace velmor::ui {

// Was die Verbindung von einem ihrer Fenster braucht: Ereignisse und Bildtakte.
class IX11Fensterziel {
 public:
  virtual ~IX11Fensterziel() = default;
  virtual void Verarbeite(XEvent& ereignis) = 0;
  // Hat um ein Bild gebeten, ist gezeigt und nicht entsorgt.
  virtual bool WartetAufTakt() const = 0;
  virtual std::int64_t LetzterTakt() const = 0;
  // Löscht die Bitte, merkt jetzt als letzten Takt und löst BildTakt aus.
  virtual void Takte(std::int64_t jetzt) = 0;
  // Entsorgt das Fenster; es trägt sich dabei selbst aus.
  virtual void Dispose() = 0;
};

// Ein Stück der Antwort auf eine Umwandlung der Auswahl, aus dem gelesenen Eigenschaftswert:
// nichts bei INCR oder einem anderen Format als 8, sonst höchstens hoechstens Bytes.
std::optional<Bytes> LeseAuswahlDaten(Atom typ, Atom incr, int format, const unsigned char* daten,
                                      unsigned long elemente, std::size_t hoechstens);
// Die SelectionNotify auf eine Anfrage: Anforderer, Auswahl, Ziel und Zeit der Anfrage, dazu ihre
// Eigenschaft oder, wenn sie keine nennt (veraltete Programme), das Ziel als deren Namen.
XEvent AuswahlAntwort(Display* display, const XSelectionRequestEvent& anfrage);
// Ein Atomname vom Server: bis zum ersten Nullbyte, höchstens 256 Bytes, als UTF-8 gelesen.
std::string LeseAtomName(const char* name);
// Die Ressourcenzeichenkette (höchstens 65536 Bytes bis zum ersten Nullbyte) als Skalierung.
double SkalierungAusRessourcen(const char* ressourcen);

class X11Verbindung final : public ISchleifenQuelle {
 public:
  static constexpr int kMaxEreignisseJeRunde = 10000;
  static constexpr std::size_t kMaxAtomNamen = 4096;
  static constexpr std::size_t kMaxAuswahlBytes = 262144;
  // Grösserer Text geht nach dem INCR-Verfahren des ICCCM hinaus, in Stücken dieser Grösse.
  static constexpr std::size_t kIncrSchwelle = 262144;
  static constexpr std::size_t kIncrStueck = 65536;
  static constexpr std::int64_t kMaxTextEinheiten = 1048576;
  static constexpr int kLeseFrist = 2000;
  static constexpr std::string_view kIoMeldung =
      "Velmor.UI: Die Verbindung zum X-Server ist abgebrochen; der Prozess endet.\n";

  // Die Anzeige aus DISPLAY; nichts, wenn sie nicht erreichbar ist.
  static std::unique_ptr<X11Verbindung> Verbinde();
  ~X11Verbindung() override { Dispose(); }
  X11Verbindung(const X11Verbindung&) = delete;
  X11Verbindung& operator=(const X11Verbindung&) = delete;

  // ArgumentNullFehler „optionen“; das Fenster trägt sich selbst ein.
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen);
  void Trage(::Window id, IX11Fensterziel* fenster) { fenster_[id] = fenster; }
  void Entferne(::Window id) { fenster_.erase(id); }
  std::size_t Fensterzahl() const noexcept { return fenster_.size(); }
  // Das Fenster dieses Prozesses mit der Id, oder nullptr.
  IX11Fensterziel* Suche(::Window id) const;

  Atom HoleAtom(std::string_view name);
  std::optional<std::string> AtomName(Atom atom);
  std::size_t AtomNamenImVorrat() const noexcept { return atomNamen_.size(); }

  int Deskriptor() const override;
  int Vorbereiten(std::int64_t jetzt) override;
  void Bereit(bool bereit, std::int64_t jetzt) override;
  void Verteile(XEvent& ereignis);

  // Der Text der Ablage, höchstens kMaxTextEinheiten; war mehr da, geht eine Zeile an die
  // Fehlersenke der Anwendung.
  std::optional<std::string> LeseText();
  std::optional<Bytes> LeseZiel(Atom ziel);
  // Eine Umwandlung der Auswahl in die Eigenschaft des Anforderers: wartet höchstens frist ms auf
  // dessen SelectionNotify (und bei INCR ebenso lange auf jedes Stück), ohne etwas zu verteilen;
  // nichts bei Ablehnung oder einem anderen Format als 8, sonst höchstens hoechstens Bytes.
  std::optional<Bytes> LeseAuswahl(Atom auswahl, Atom ziel, Atom eigenschaft, ::Window anforderer, Time zeit,
                                   std::int64_t frist, std::size_t hoechstens = kMaxAuswahlBytes);
  // Laufende INCR-Übergaben an andere Programme.
  std::size_t Uebergaben() const noexcept { return uebergaben_.size(); }
  bool SchreibeFormate(std::optional<std::string_view> text,
                       std::span<const std::pair<std::string, std::optional<std::string>>> formate);
  void BeantworteAuswahl(const XSelectionRequestEvent& anfrage);

  static bool ShmVorhanden(Display* display);
  static void InstalliereBehandler();
  static void EntferneBehandler();
  static int Fehlerbehandler(Display* display, XErrorEvent* fehler);
  static int IoFehlerbehandler(Display* display);
  static std::int32_t Fehlerzahl() noexcept { return fehlerzahl_.load(std::memory_order_acquire); }
  static int Behandlerzahl();

  void Dispose();

  Display* Anzeige() const noexcept { return display_; }
  ::Window Wurzel() const noexcept { return wurzel_; }
  ::Window Hilfsfenster() const noexcept { return hilfsfenster_; }
  int Bildschirm() const noexcept { return bildschirm_; }
  // Das Visual von Xlib; unqualifiziert träfe der Name je nach Einbindung das Visual des Kerns.
  ::Visual* StandardVisual() const noexcept { return standardVisual_; }
  int Tiefe() const noexcept { return tiefe_; }
  bool ShmErlaubt() const noexcept { return shmVorhanden_; }
  void VerbieteShm() noexcept { shmVorhanden_ = false; }
  double Skalierung() const noexcept { return skalierung_; }
  XIM Eingabemethode() const noexcept { return eingabemethode_; }
  X11Zeiger& Zeiger() noexcept { return zeiger_; }
  const LinuxAblage& Ablage() const noexcept { return ablage_; }

  struct Atome {
    Atom WmProtocols, WmDeleteWindow, NetWmName, NetWmState, NetWmStateMaximizedVert, NetWmStateMaximizedHorz,
        NetWmStateHidden, NetWmStateFullscreen, NetActiveWindow, Utf8String, Clipboard, Targets, Incr,
        TextPlainUtf8, VelmorAuswahl;
    Xdnd::Atome XdndAtome;
    Atom VelmorXdnd;
  };
  const Atome& A() const noexcept { return atome_; }

 private:
  explicit X11Verbindung(Display* display);

  // Eine INCR-Übergabe: das nächste Stück geht, sobald der Anforderer das vorige gelöscht hat.
  struct Uebergabe {
    ::Window anforderer = 0;
    Atom eigenschaft = 0, typ = 0;
    std::shared_ptr<const std::string> daten;
    std::size_t versandt = 0;
    std::int64_t seit = 0;  // letzter Fortschritt, ms
  };
  void SetzeUebergabeFort(const XPropertyEvent& e);
  void VergissAlteUebergaben();

  std::vector<Uebergabe> uebergaben_;
  std::map<::Window, IX11Fensterziel*> fenster_;
  std::vector<IX11Fensterziel*> taktListe_;
  LinuxAblage ablage_;
  std::vector<std::pair<Atom, std::string>> formatAtome_;
  std::unordered_map<Atom, std::string> atomNamen_;
  Display* display_;
  int bildschirm_ = 0;
  ::Window wurzel_ = 0;
  X11Zeiger zeiger_;
  ::Visual* standardVisual_ = nullptr;
  int tiefe_ = 0;
  Atome atome_{};
  double skalierung_ = 1;
  bool shmVorhanden_ = false;
  XIM eingabemethode_ = nullptr;
  ::Window hilfsfenster_ = 0;
  XEvent ereignis_{};

  static std::atomic<std::int32_t> fehlerzahl_;
};

}  // namespace velmor::ui
