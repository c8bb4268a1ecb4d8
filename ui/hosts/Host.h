#pragma once

// Die Naht zwischen der Oberfläche und einem Host. Ein Host besitzt die Schleife des UI-Threads,
// erzeugt die Fenster, in die die Oberfläche zeichnet, und meldet das Aussehen des Desktops. Die
// Oberfläche sieht ihn nur als IVelmorHost, ein Fenster nur als IHostWindow mit optionalen
// Diensten; Fensterbindung und Fensterverbindung kennen nichts anderes.
//
// Dienste eines Fensters. Welche es anbietet, beantwortet es an einer Stelle (Angebot); Aufrufer
// fragen mit Biete<I>() und lassen den Dienst aus, wenn er fehlt.
//
// Start. Das Programm erzeugt seine Anwendung (eine VelmorAnwendung) und ruft VelmorApp::Starte mit
// ihr und Hostwahl::Aktuell; der Rückgabewert ist der Exit-Code. Die Hosts liegen in Bibliotheken
// über dieser und tragen sich mit VelmorApp::Registriere ein.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "base/Fehler.h"
#include "graphics/Color.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rect.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/Thickness.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/NativesMenue.h"

namespace velmor::ui {

enum class HostArt : std::int32_t {
  Windows = 0,
  Linux = 1,
  MacOS = 2,
  Browser = 3,
  Android = 4,
  IOS = 5,
  Headless = 6
};
std::string_view Name(HostArt art) noexcept;

// Der Betriebssystemcode der Plattformmerkmale; andere Werte nennen keine Plattform mit Host.
enum class Plattformart : std::int32_t {
  Windows = 1,
  MacOS = 2,
  Linux = 3,
  Android = 5,
  IOS = 6,
  Browser = 7
};

struct PlattformMerkmale {
  std::optional<std::string> Desktop;  // XDG_CURRENT_DESKTOP, sonst DESKTOP_SESSION
  std::optional<std::string> Thema;    // VELMOR_UI_THEME
  Plattformart Plattform = Plattformart::Linux;

  // Liest die Umgebung bei jedem Aufruf neu.
  static PlattformMerkmale Aktuell();
};

class Hostwahl {
 public:
  static constexpr std::size_t kMaxWert = 32;
  Hostwahl() = delete;
  // Nach VELMOR_UI_HOST und der Plattform.
  static std::optional<HostArt> Aktuell();
  static std::optional<HostArt> Waehle(Plattformart plattform, std::optional<std::string_view> wert);
};

// Fehler beim Start: für diese Plattform oder in diesem Bau gibt es keinen Host.
class PlattformNichtUnterstuetztFehler : public base::NichtUnterstuetztFehler {
 public:
  explicit PlattformNichtUnterstuetztFehler(const std::string& meldung)
      : base::NichtUnterstuetztFehler(meldung) {}
  std::string_view TypName() const noexcept override { return "PlattformNichtUnterstuetztFehler"; }
};

struct FensterOptionen {
  static constexpr double kStandardBreite = 800;
  static constexpr double kStandardHoehe = 600;
  static constexpr double kMaxSeite = 100000;

  std::optional<std::string> Titel;
  double Breite = kStandardBreite;
  double Hoehe = kStandardHoehe;
  bool ImTaskleiste = true;

  graphics::Size BegrenzteGroesse() const noexcept {
    return {Begrenze(Breite, kStandardBreite), Begrenze(Hoehe, kStandardHoehe)};
  }
  // NaN und unendlich geben den Ersatz, unter 1 wird 1, über 100000 wird 100000.
  static double Begrenze(double wert, double ersatz) noexcept;

  std::string ToString() const;
  friend bool operator==(const FensterOptionen& a, const FensterOptionen& b) noexcept;
};

enum class FensterAenderungsArt : std::uint8_t {
  Groesse = 0,
  Skalierung = 1,
  Aktiviert = 2,
  Deaktiviert = 3,
  Minimiert = 4,
  Wiederhergestellt = 5,
  Maximiert = 6,
  Geschlossen = 7,
  Einzuege = 8,
  Verborgen = 9,
  Sichtbar = 10,
  Speicherknapp = 11,
  Vollbild = 12,
  Lage = 13,
};
std::string_view Name(FensterAenderungsArt art) noexcept;

// Jede Meldung trägt die Grösse und Skalierung zur Zeit der Meldung, gleich welcher Art.
struct FensterAenderung {
  FensterAenderungsArt Art = FensterAenderungsArt::Groesse;
  graphics::Size Groesse;
  double Skalierung = 1;

  std::string ToString() const;
  friend bool operator==(const FensterAenderung& a, const FensterAenderung& b) noexcept;
};

// Die acht Farben eines Kontrastschemas des Desktops.
struct Systemfarben {
  graphics::Color Fenster, FensterText, Hervorhebung, HervorhebungText, Schaltflaeche, SchaltflaecheText,
      Verweis, TextAus;

  // Nach der Helligkeit des Fensterhintergrunds; Alpha zählt nicht.
  bool IstDunkel() const noexcept;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
  friend bool operator==(const Systemfarben&, const Systemfarben&) noexcept = default;
};

struct SystemDarstellung {
  graphics::Color Akzent;
  bool Dunkel = false;
  bool HoherKontrast = false;
  std::string Systemschrift;
  std::optional<Systemfarben> Kontrastfarben;
  bool BewegungReduziert = false;

  std::string ToString() const;
  friend bool operator==(const SystemDarstellung&, const SystemDarstellung&) noexcept = default;
};

enum class WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2, FullScreen = 3 };

class Barrierebaum;
class EingabeVerwaltung;
class UIElement;

// ---- Optionale Dienste eines Fensters -----------------------------------------------------------

enum class Fensterdienst : std::uint8_t {
  Texteingabe,
  Cursor,
  Lage,
  Ablage,
  Barriere,
  Einzuege,
  Zurueck,
  Systemmenue,
  Ziehen,
  Menueleiste,
  Systemansichten,
  Dateiauswahl,
  Druckdienst,
  Pipette,
};

class IHostTexteingabe {
 public:
  virtual ~IHostTexteingabe() = default;
  virtual void SetzeTexteingabe(const TexteingabeZustand& zustand) = 0;
};

class IHostCursor {
 public:
  virtual ~IHostCursor() = default;
  // Nie leer.
  virtual void SetzeCursor(const CursorRef& cursor) = 0;
};

class IHostLage {
 public:
  virtual ~IHostLage() = default;
  // In logischen Einheiten, wenn der Host sie kennt.
  virtual std::optional<graphics::Point> Lage() const = 0;
  virtual void SetzeLage(double x, double y) = 0;
};

class IHostAblage {
 public:
  virtual ~IHostAblage() = default;
  // false, wenn die Ablage den Text nicht nahm.
  virtual bool SchreibeText(std::u16string_view text) = 0;
  virtual std::optional<std::string> LeseText() = 0;
};

class IHostBarriere {
 public:
  virtual ~IHostBarriere() = default;
  // Der Baum der Fensterwurzel; nichts trennt ihn.
  virtual void SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) = 0;
};

class IHostEinzuege {
 public:
  virtual ~IHostEinzuege() = default;
  virtual Thickness Einzuege() const = 0;
  virtual Thickness Tastatureinzuege() const = 0;
};

class IHostZurueck {
 public:
  virtual ~IHostZurueck() = default;
  // Ein Zurück, das kein Element behandelte; true, wenn das Fenster jetzt zu ist.
  virtual bool ZurueckUnbehandelt() = 0;
};

class IHostSystemmenue {
 public:
  virtual ~IHostSystemmenue() = default;
  // Woher der Host das Systemmenü des Fensters liest; nichts löst es.
  virtual void SetzeSystemmenue(std::function<std::vector<NativerMenueeintrag>()> quelle) = 0;
};

template <class I>
struct FensterdienstVon;
#define VELMOR_FENSTERDIENST(I, A)                         \
  template <>                                              \
  struct FensterdienstVon<I> {                             \
    static constexpr Fensterdienst Art = Fensterdienst::A; \
  };
VELMOR_FENSTERDIENST(IHostTexteingabe, Texteingabe)
VELMOR_FENSTERDIENST(IHostCursor, Cursor)
VELMOR_FENSTERDIENST(IHostLage, Lage)
VELMOR_FENSTERDIENST(IHostAblage, Ablage)
VELMOR_FENSTERDIENST(IHostBarriere, Barriere)
VELMOR_FENSTERDIENST(IHostEinzuege, Einzuege)
VELMOR_FENSTERDIENST(IHostZurueck, Zurueck)
VELMOR_FENSTERDIENST(IHostSystemmenue, Systemmenue)
VELMOR_FENSTERDIENST(IHostZiehen, Ziehen)
VELMOR_FENSTERDIENST(IMenueleiste, Menueleiste)
VELMOR_FENSTERDIENST(IHostSystemansichten, Systemansichten)
VELMOR_FENSTERDIENST(IDateiauswahl, Dateiauswahl)
VELMOR_FENSTERDIENST(IDruckdienst, Druckdienst)
VELMOR_FENSTERDIENST(IPipette, Pipette)
#undef VELMOR_FENSTERDIENST

// ---- Fenster und Host ---------------------------------------------------------------------------

// Verwerfen schliesst das Fenster; ein zweites Verwerfen tut nichts. Die Ereignisse lassen sich
// von jedem Thread abonnieren und abbestellen.
class IHostWindow : public IVerwerfbar, public std::enable_shared_from_this<IHostWindow> {
 public:
  virtual graphics::Size Groesse() const = 0;
  virtual double Skalierung() const = 0;
  // Zeigt die Rechtecke (Gerätepixel) der fertigen Fläche.
  virtual void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                             const graphics::PixelFlaeche& flaeche) = 0;
  // Zeigt die Rechtecke wie ZeigeBereiche für einen Aufrufer, der in seine Fläche nur zeichnet, was
  // er gleich danach zeigt. Das Fenster darf dabei die Pixel der Fläche gegen die des Bilds tauschen,
  // das es selbst behält (gleich gross): danach hält die Fläche das vorige Bild, in den Rechtecken
  // also den Stand vor diesem Aufruf. Vor dem Tauschen ergänzt es in der Fläche, was ihr ausserhalb
  // der Rechtecke vom letzten Tausch her fehlt. Ohne eigenes Bild zeigt es nur.
  virtual void ZeigeUndTausche(std::span<const graphics::PixelRechteck> bereiche,
                               graphics::PixelFlaeche& flaeche) {
    ZeigeBereiche(bereiche, flaeche);
  }
  // Mehrere Anforderungen vor dem nächsten Takt geben einen Takt; nichts bei einem zu Fenster.
  virtual void FordereBildAn() = 0;
  virtual void Zeige() = 0;
  virtual base::Abonnierbar<EingabeEreignis&>& Eingabe() = 0;
  virtual base::Abonnierbar<FensterAenderung&>& Geaendert() = 0;
  // Die Zeit in Millisekunden der monotonen Uhr der Hostschleife.
  virtual base::Abonnierbar<std::int64_t>& BildTakt() = 0;
  // Mit dem Argument und dem Fenster selbst: wer Cancel setzt, hält das Fenster offen; sonst
  // verwirft es sich danach.
  virtual base::Abonnierbar<CancelEventArgs&, IHostWindow&>& SchliessenAngefragt() = 0;
  virtual void SetzeTitel(const std::optional<std::string>& titel) = 0;
  // Begrenzt wie FensterOptionen::BegrenzteGroesse.
  virtual void SetzeGroesse(double breite, double hoehe) = 0;
  virtual void SetzeZustand(WindowState zustand) = 0;
  virtual void SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) = 0;
  // Solange gesetzt, liefert das Fenster keine Eingabe (ein modaler Dialog ist offen).
  virtual void SetzeEingabeGesperrt(bool gesperrt) = 0;
  virtual void Aktiviere() {}
  // Fenster, die nach einer Ablage den angenommenen Effekt lesen (Wayland, X11), behalten die
  // Eingabeverwaltung ihrer Bindung; nullptr löst sie wieder. Die anderen brauchen sie nicht.
  virtual void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) { (void)verwaltung; }

  // Der Dienst der Art, oder nichts. Das Ergebnis zeigt auf die Schnittstelle dieser Art.
  virtual void* Angebot(Fensterdienst art) = 0;

  template <class I>
  I* Biete() {
    return static_cast<I*>(Angebot(FensterdienstVon<I>::Art));
  }
  // Für die Dienstplätze der Eingabeverwaltung: ein geteilter Zeiger, der das Fenster mit hält.
  template <class I>
  std::shared_ptr<I> BieteGeteilt() {
    I* dienst = Biete<I>();
    if (!dienst)
      return nullptr;
    return std::shared_ptr<I>(shared_from_this(), dienst);
  }

 protected:
  // Für Angebot: der Zeiger auf die erste der Schnittstellen I..., deren Art art ist, sonst null.
  template <class... I, class T>
  static void* AlsDienst(Fensterdienst art, T* selbst) noexcept {
    void* dienst = nullptr;
    (void)((art == FensterdienstVon<I>::Art && (dienst = static_cast<void*>(static_cast<I*>(selbst)))) ||
           ...);
    return dienst;
  }
};

class IVelmorHost {
 public:
  virtual ~IVelmorHost() = default;
  // ArgumentNullFehler „optionen“ ohne Optionen.
  virtual std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen) = 0;
  virtual SystemDarstellung LeseSystemDarstellung() = 0;
  // Macht den rufenden Thread zum UI-Thread, ruft den Start darauf und läuft die Schleife, bis sie
  // endet. ArgumentNullFehler „anwendungsStart“ ohne Rückruf.
  virtual void Starte(std::function<void()> anwendungsStart) = 0;
  // Der Linux-Host räumt hier auf; der Headless-Host braucht das nicht.
  virtual void Dispose() {}
};

// Was die Hosts von einem Fenster der Oberfläche brauchen; die Fensterklasse erfüllt es.
class IAnwendungsfenster {
 public:
  virtual ~IAnwendungsfenster() = default;
  // Öffnet beim ersten Mal die Fensterverbindung auf dem Host, danach aktiviert es das Fenster.
  virtual void Show(IVelmorHost& host) = 0;
  // Das Element des Fensters: der Inhalt, um den die Fensterbindung ihre Fensterwurzel legt.
  virtual std::shared_ptr<UIElement> Element() = 0;
  // Width und Height, wo gesetzt (nicht NaN), sonst die Standardgrösse der Fensterart.
  virtual graphics::Size Wunschgroesse() const = 0;
  virtual std::optional<std::string> Title() const = 0;
  virtual bool ShowInTaskbar() const = 0;
  // Das Kontextmenü der Systemmenüpunkte des Fensters, einmal je Fenster erzeugt; nichts ohne.
  virtual std::shared_ptr<IMenueQuelle> Systemmenue() = 0;
};

// Die Basis einer Anwendung der Oberfläche.
class VelmorAnwendung {
 public:
  virtual ~VelmorAnwendung() = default;
  // Einmal auf dem UI-Thread, bevor etwas gezeigt wird.
  virtual void BeimStart(IVelmorHost& host) = 0;
  virtual std::shared_ptr<IAnwendungsfenster> ErzeugeHauptfenster() = 0;
};

class VelmorApp {
 public:
  using Hostfabrik = std::function<std::unique_ptr<IVelmorHost>()>;
  VelmorApp() = delete;

  // Lässt die Anwendung auf dem gewählten Host bis zu ihrem Ende laufen; 0.
  static std::int32_t Starte(VelmorAnwendung* anwendung, std::optional<HostArt> art);
  // Ein eigener Handler der Fehlersenke, höchstens einer; er lässt Handled, wie er es findet.
  static void Verbinde(VelmorAnwendung* anwendung, std::optional<HostArt> art);
  static void Beende();
  static bool Verbunden() noexcept;
  // Der Text des letzten Fehlers, den der eigene Handler sah.
  static std::string LetzterFehler();
  static void Laufe(IVelmorHost& host, VelmorAnwendung& anwendung);
  static void Zeige(IVelmorHost& host, VelmorAnwendung& anwendung);

  // Die Bibliotheken der Hosts tragen ihre Fabrik ein; ohne Fabrik läuft der Host in diesem Bau
  // nicht.
  static void Registriere(HostArt art, Hostfabrik fabrik);
};

}  // namespace velmor::ui

template <>
struct std::hash<velmor::ui::Systemfarben> {
  std::size_t operator()(const velmor::ui::Systemfarben& s) const noexcept { return s.Hash(); }
};
