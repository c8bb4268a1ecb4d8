#pragma once

// Ziehen und Ablegen eines X11-Fensters nach XDND 5, auf beiden Seiten.
//
// Als Ziel meldet sich jedes Fenster mit XdndAware an, macht aus den Nachrichten einer Quelle die
// Ablage-Ereignisse seiner Eingabeverwaltung und holt die Daten einmal je Besuch über die
// XdndSelection. Als Quelle besitzt es während eines Ziehens hinaus die XdndSelection, sucht unter
// dem Zeiger ein Ziel (ohne den Zeiger zu fangen: es arbeitet mit den Ereignissen, die es ohnehin
// bekommt), spricht mit ihm und beantwortet seine Datenanfragen, bis der Abwurf endet.
//
// Ein Ziehen zwischen zwei Fenstern dieses Prozesses nimmt das Datenobjekt selbst, ohne Umwandlung.
// Ein Abwurf, den das Ziel nicht binnen 2000 ms mit XdndFinished bestätigt, endet mit None: eine
// Quelle, die verschiebt, löschte sonst Daten, die vielleicht nie ankamen.
//
// Die Direktablage (XdndDirectSave0) nimmt ihren Ordner aus einer Eigenschaft des eigenen Fensters,
// die jedes Programm der Anzeige schreiben kann. Deshalb antwortet die Quelle nur dem Fenster, auf
// das der Abwurf ging, und erst nach dem Abwurf (beim Abwurf wird die Eigenschaft auf den
// vorgeschlagenen Namen zurückgesetzt, ein früher geschriebener Ordner zählt nicht); der Ordner
// zählt nur, wenn er besteht und beschreibbar ist, und die Dateien entstehen darin neu (siehe
// XdndDirektablage). Sonst lautet die Antwort „F“.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Ref.h"
#include "ui/hosts/linux/x11/X11Kopf.h"
#include "ui/hosts/linux/x11/Xdnd.h"

namespace velmor::ui {

class X11Fenster;
class X11Verbindung;
class EingabeVerwaltung;

namespace xdnd_detail {

// Die neueste Bewegung, die auf den Status der vorigen wartet.
struct Offen {
  Time Zeit = 0;
  std::int32_t X = 0, Y = 0;
};
// Ein laufendes Ziehen hinaus.
struct Hinaus {
  Ref<DataObject> Daten;
  std::vector<Atom> Typen;
  base::AufgabenQuelle<DragDropEffects> Abschluss;
  ::Window Ziel = 0;
  std::uint32_t ZielFassung = 0;
  Atom AngenommeneAktion = 0;
  DragDropEffects Erlaubt = DragDropEffects::None;
  bool WartetAufStatus = false;
  bool ZielNimmtAn = false;
  bool Abgeworfen = false;
  std::optional<Offen> OffenePosition;
};

}  // namespace xdnd_detail

class XdndFenster {
 public:
  explicit XdndFenster(X11Fenster& fenster);
  XdndFenster(const XdndFenster&) = delete;
  XdndFenster& operator=(const XdndFenster&) = delete;

  void MeldeXdndAn();
  // Jede ClientMessage des Fensters, die nicht die Bitte ums Schliessen ist.
  void VerarbeiteXdnd(const XClientMessageEvent& e, std::int64_t zeit);
  // Vor jeder anderen Verarbeitung; true, wenn das Ereignis genommen ist.
  bool VerarbeiteHinaus(XEvent& e);
  bool VerarbeiteXdndAnfrage(XEvent& e);

  // ArgumentNullFehler „daten“; UngueltigeOperationFehler, wenn schon hinaus gezogen wird.
  base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>& daten, DragDropEffects erlaubt);
  bool ZiehtHinaus() const noexcept { return hinaus_.has_value(); }
  // Das Fenster geht: ein laufendes Ziehen endet mit None.
  void Beende();

  // Für Tests: die Quelle, über der gerade gezogen wird, und die zuletzt beantwortete Wirkung.
  ::Window Quelle() const noexcept { return quelle_; }
  ::Window HinausZiel() const noexcept { return hinaus_ ? hinaus_->Ziel : 0; }
  std::uint32_t GesendetePositionen() const noexcept { return gesendetePositionen_; }
  bool WartetAufStatus() const noexcept { return hinaus_ && hinaus_->WartetAufStatus; }

 private:
  using Offen = xdnd_detail::Offen;
  using Hinaus = xdnd_detail::Hinaus;

  const Xdnd::Atome& A() const;
  X11Verbindung& Verbindung() const;
  void SendeXdnd(::Window an, Atom typ, const Xdnd::Werte& l);
  Ref<DataObject> HoleXdndDaten(Time zeit);
  std::optional<Bytes> LiesAuswahl(Atom ziel, Time zeit);
  std::vector<Atom> Typliste(::Window quelle);
  void MeldeXdnd(EingabeArt art, Ref<DataObject> daten, DragDropEffects erlaubt, std::int64_t zeit);
  // Das Fenster dieses Prozesses mit einem laufenden Ziehen hinaus, oder nullptr.
  XdndFenster* EigenesFenster(::Window id) const;

  void Bewege(std::int32_t x, std::int32_t y, Time zeit);
  void LasseLos(Time zeit);
  bool WarteAufFertig(::Window ziel, DragDropEffects& wirkung);
  void Ende(DragDropEffects wirkung);
  std::pair<::Window, std::uint32_t> FindeXdndZiel(std::int32_t x, std::int32_t y);
  std::uint32_t XdndFassung(::Window w);
  void BeantworteXdndAnfrage(const XSelectionRequestEvent& anfrage);
  bool BeantworteVersprechen(const XSelectionRequestEvent& anfrage, Atom eigenschaft);
  Bytes LiesTextEigenschaft(Atom eigenschaft);

  X11Fenster& fenster_;
  // Ziel
  ::Window quelle_ = 0;
  std::uint32_t fassung_ = 0;
  std::vector<Atom> typen_;
  Ref<DataObject> daten_;
  bool gemeldet_ = false;
  DragDropEffects wirkung_ = DragDropEffects::None;
  // Quelle
  std::optional<Hinaus> hinaus_;
  std::uint32_t gesendetePositionen_ = 0;
};

}  // namespace velmor::ui
