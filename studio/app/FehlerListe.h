#pragma once

// Die Fehlerliste: jede Diagnose des Diagnosespeichers als Zeile einer Tabelle, gleich ob ein
// Sprachserver sie meldete oder ein Fehlermuster einer Aufgabe sie fand. Der Benutzer engt die Zeilen
// auf die offenen oder das aktuelle Dokument ein, blendet Fehler, Warnungen oder Meldungen aus und
// öffnet den Ort einer Zeile im Editor.
//
// Jede Auffrischung baut alle Zeilen neu: Bereich, Zählung (ohne die Schalter), Schalter, dann eine
// stabile Ordnung nach Schwere, Dateiname (ordinal ohne Gross- und Kleinschreibung), Pfad, Zeile
// und Spalte. Die gewählte Zeile wird danach über ihre Gleichheit wiedergefunden.
//
// Threads: alles lebt auf dem UI-Thread. Geaendert des Speichers kommt von Lesethreads der
// Sprachserver, aus dem Pool oder vom Aufgabenläufer; der Behandler reicht es nur an den UI-Thread
// weiter. Dort wartet jede Meldung 200 ms auf einem Zeitgeber des Dispatchers (dessen Uhr Tests
// lenken) und frischt nur auf, wenn seither nichts den Zähler weitergestellt hat: eine Flut von
// Meldungen gibt eine Auffrischung nach der letzten, und eine direkte Auffrischung dazwischen lässt
// die wartende fallen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "protocols/Datensatz.h"
#include "protocols/Location.h"
#include "studio/core/SprachDiagnose.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {
class ComboBox;
class DataGrid;
class DispatcherTimer;
class Dispatcher;
class TextBlock;
class ToggleButton;
}  // namespace velmor::ui

namespace velmor::studio::core {
class DiagnosenSammlung;
}

namespace velmor::studio::app {

// Eine Zeile der Fehlerliste: ein unveränderlicher Wert mit Gleichheit über alle Mitglieder.
struct FehlerEintrag {
  core::DiagnoseSchwere Schwere = core::DiagnoseSchwere::Fehler;
  // „✕“ für Fehler, „⚠“ für Warnungen, „ℹ“ für alles andere.
  std::string Symbol;
  std::string Code;
  std::string Beschreibung;
  // Der Dateiname: was im Pfad hinter dem letzten „/“ steht.
  std::string Datei;
  // Der lokale Pfad einer Datei-URI, sonst die URI selbst.
  std::string Pfad;
  // Ab 1; die Spalte in UTF-16-Einheiten.
  std::int32_t Zeile = 1;
  std::int32_t Spalte = 1;
  // Die Quelle im Speicher: die Sprache des Servers oder der Name eines Aufgabenlaufs.
  std::string Sprache;
  protocols::Location Ort;
};
BOOST_DESCRIBE_STRUCT(FehlerEintrag, (),
                      (Schwere, Symbol, Code, Beschreibung, Datei, Pfad, Zeile, Spalte, Sprache, Ort))
constexpr std::string_view DatensatzName(const FehlerEintrag*) {
  return "FehlerEintrag";
}
inline bool operator==(const FehlerEintrag& a, const FehlerEintrag& b) {
  return protocols::detail::DatensatzGleich(a, b);
}
// „FehlerEintrag { Schwere = Fehler, Symbol = ✕, … }“.
inline std::string Druckform(const FehlerEintrag& e) {
  return protocols::Druckform(e);
}
inline std::ostream& operator<<(std::ostream& aus, const FehlerEintrag& e) {
  return aus << Druckform(e);
}

// Eine Zeile als Element der Tabelle: ein Eintrag aus der Zeilenfolge einer Auffrischung, die alle
// Zeilen dieser Auffrischung teilen. Gleich, wenn die Einträge gleich sind.
class FehlerZeile final : public ui::VelmorObject {
  VELMOR_TYP()
 public:
  using Folge = std::shared_ptr<const std::vector<FehlerEintrag>>;
  // Ein Index ausserhalb der Folge ergibt ArgumentBereichFehler („index“).
  FehlerZeile(Folge folge, std::size_t index);
  explicit FehlerZeile(FehlerEintrag eintrag);
  const FehlerEintrag& Eintrag() const noexcept { return (*folge_)[index_]; }

  std::string ToString() const override { return Druckform(Eintrag()); }
  bool Equals(const ui::VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override;

 private:
  Folge folge_;
  std::size_t index_;
};

class FehlerListe : public ui::DockPane {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "studio.fehlerliste";
  static constexpr std::string_view kTitel = "Fehlerliste";
  static constexpr std::int64_t kPauseMs = 200;
  // Die Bereiche in der Folge der Bereichswahl.
  static constexpr std::int32_t kGesamt = 0, kOffene = 1, kAktuelles = 2;

  using Pfadliste = std::function<std::vector<std::string>()>;
  using AktiverPfad = std::function<std::optional<std::string>()>;
  using Oeffner = std::function<void(const FehlerEintrag&)>;

  // Für Neu<FehlerListe>: der Speicher muss die Liste überleben; ein fehlender Speicher ergibt
  // ArgumentNullFehler („sammlung“). Ohne Dispatcher läuft jede Meldung sofort als Auffrischung.
  FehlerListe(core::DiagnosenSammlung* sammlung, Pfadliste offeneDateien, AktiverPfad aktiveDatei,
              Oeffner oeffnen, std::shared_ptr<ui::Dispatcher> dispatcher);
  ~FehlerListe() override;
  void NachDemBau();

  bool FehlerZeigen() const;
  bool WarnungenZeigen() const;
  bool MeldungenZeigen() const;

  // Baut alles Gezeigte neu.
  void Aktualisiere();
  // Der Index der ersten gewählten Zeile der Tabelle, oder -1.
  std::int32_t GewaehlterIndex() const;
  // Öffnet die Zeile des Index; ausserhalb von Zeilen nichts.
  void Oeffne(std::int32_t index);
  static FehlerEintrag Eintrag(const core::SprachDiagnose& diagnose);

  // Auf dem UI-Thread sofort, sonst gepostet mit Vorrang Normal; nimmt der Dispatcher nichts mehr
  // an, fällt die Aktion weg.
  void Auf(std::function<void()> aktion);
  // Stellt den Zähler weiter, wartet die Pause und frischt auf, wenn er dann noch steht; die Aufgabe
  // endet mit der Pause, ob aufgefrischt wurde oder nicht. Nur auf dem UI-Thread.
  base::Aufgabe<void> SpaeterAsync();

  const std::vector<FehlerEintrag>& Zeilen() const noexcept { return *zeilen_; }
  std::int32_t AnzahlFehler() const noexcept { return anzahlFehler_; }
  std::int32_t AnzahlWarnungen() const noexcept { return anzahlWarnungen_; }
  std::int32_t AnzahlMeldungen() const noexcept { return anzahlMeldungen_; }
  std::uint32_t Zaehler() const noexcept { return zaehler_; }
  // Wie oft Aktualisiere lief.
  std::uint32_t Auffrischungen() const noexcept { return auffrischungen_; }

  const ui::Ref<ui::ComboBox>& Bereichswahl() const noexcept { return bereichswahl_; }
  const ui::Ref<ui::ToggleButton>& Fehlerschalter() const noexcept { return fehlerschalter_; }
  const ui::Ref<ui::ToggleButton>& Warnungsschalter() const noexcept { return warnungsschalter_; }
  const ui::Ref<ui::ToggleButton>& Meldungsschalter() const noexcept { return meldungsschalter_; }
  const ui::Ref<ui::TextBlock>& Hinweiszeile() const noexcept { return hinweiszeile_; }
  const ui::Ref<ui::DataGrid>& Tabelle() const noexcept { return tabelle_; }

  // Die Texte der Schalter für eine Zahl.
  static std::string FehlerText(std::int64_t n);
  static std::string WarnungenText(std::int64_t n);
  static std::string MeldungenText(std::int64_t n);
  // Die Ordnung der Zeilen: true, wenn a vor b steht (ohne den Gleichstand der Speicherfolge).
  static bool Vor(const FehlerEintrag& a, const FehlerEintrag& b);

 private:
  bool ImBereich(const FehlerEintrag& e, std::int32_t bereich, const std::vector<std::string>& offene,
                 const std::optional<std::string>& aktiv) const;
  void Umgeschaltet();
  void PauseVorbei();

  core::DiagnosenSammlung* sammlung_;
  Pfadliste offeneDateien_;
  AktiverPfad aktiveDatei_;
  Oeffner oeffnen_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  base::Abonnement abo_;

  ui::Ref<ui::ComboBox> bereichswahl_;
  ui::Ref<ui::ToggleButton> fehlerschalter_, warnungsschalter_, meldungsschalter_;
  ui::Ref<ui::TextBlock> hinweiszeile_;
  ui::Ref<ui::DataGrid> tabelle_;

  FehlerZeile::Folge zeilen_ = std::make_shared<const std::vector<FehlerEintrag>>();
  std::int32_t anzahlFehler_ = 0, anzahlWarnungen_ = 0, anzahlMeldungen_ = 0;
  std::uint32_t zaehler_ = 0;
  std::uint32_t auffrischungen_ = 0;
  bool aktualisierend_ = false;

  // Die Pause: ein Zeitgeber für alle wartenden Meldungen. Jede stellt ihn neu und merkt den
  // Zählerstand; wer beim Ablauf noch wartet, ist mit der Pause fertig.
  std::unique_ptr<ui::DispatcherTimer> pause_;
  base::Abonnement pauseAbo_;
  std::uint32_t gemerkt_ = 0;
  std::vector<base::AufgabenQuelle<void>> wartende_;
};

}  // namespace velmor::studio::app
