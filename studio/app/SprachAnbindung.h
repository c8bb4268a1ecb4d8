#pragma once

// Die Bindung eines offenen Editordokuments an den Sprachserver seiner Sprache. Sie hält die Kopie
// des Servers im Gleichschritt mit dem Editor (öffnen, ändern, speichern, schliessen; Änderungen
// gesammelt hinter einer Pause von 150 ms), färbt den Text mit den semantischen Tokens des Servers
// (Pause 300 ms), zeigt seine Diagnosen im Editor und ist Anbieter der Vorschläge, der
// Parameterhilfe und der Kurzinfo des Editors.
//
// Jede Änderung des Editors geht sofort und in ihrer Folge durch den Spiegel (LspDokument): so
// bezieht sich der Bereich jedes gesammelten Ereignisses auf den Text nach den Ereignissen davor,
// wie das Protokoll es für eine Liste von Änderungen verlangt. Jede Anfrage, die den aktuellen Text
// braucht, sendet die gesammelten Änderungen zuerst (Sende), statt auf die Pause zu warten.
//
// Die Pausen sind Generationszähler: ein Auslöser zählt hoch, wartet auf einem Timer des
// Dispatchers (dessen Uhr Tests lenken) und handelt nur, wenn der Zähler noch gilt.
//
// Threads: alle Mitglieder nur auf dem UI-Thread. Diagnosesammlung und Sprachdienste melden sich
// auch von anderen Threads; ihre Behandler prüfen nur ihr Argument und reichen die Arbeit an Auf.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "protocols/Dokumentsynchronisation.h"
#include "protocols/LspErgebnisse.h"
#include "studio/core/SprachDiagnose.h"
#include "studio/protocol/Manifest.h"
#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeHilfen.h"

namespace velmor::ui {
class Dispatcher;
class DispatcherTimer;
}  // namespace velmor::ui

namespace velmor::studio::core {
class DiagnosenSammlung;
class LspDokument;
class LspKunde;
class SprachDienste;
}  // namespace velmor::studio::core

namespace velmor::studio::app {

class SprachAnbindung final : public ui::ICodeVorschlaege,
                              public ui::ICodeParameterhilfe,
                              public ui::ICodeKurzinfo,
                              public std::enable_shared_from_this<SprachAnbindung> {
  struct Schluessel {};

 public:
  static constexpr std::int64_t kSendePauseMs = 150;
  static constexpr std::int64_t kFarbPauseMs = 300;

  // Baut die Bindung und setzt sie in Gang (Spiegel, Sprache, Anbieter, Abos, Öffnen, Diagnosen,
  // Farbpause). Ohne Editor, Dienste, Sammlung oder Dispatcher ArgumentNullFehler.
  static std::shared_ptr<SprachAnbindung> Erzeuge(ui::Ref<ui::CodeEditor> editor, const std::string& pfad,
                                                  protocol::SprachBeitrag sprache,
                                                  std::shared_ptr<core::SprachDienste> dienste,
                                                  core::DiagnosenSammlung* sammlung,
                                                  std::shared_ptr<ui::Dispatcher> dispatcher);
  SprachAnbindung(Schluessel, ui::Ref<ui::CodeEditor> editor, protocol::SprachBeitrag sprache,
                  std::shared_ptr<core::SprachDienste> dienste, core::DiagnosenSammlung* sammlung,
                  std::shared_ptr<ui::Dispatcher> dispatcher);
  SprachAnbindung(const SprachAnbindung&) = delete;
  SprachAnbindung& operator=(const SprachAnbindung&) = delete;
  ~SprachAnbindung() override;

  // Die Syntaxsprache des Editors für eine beigetragene Sprache, oder keine.
  static ui::CodeSpracheRef Hervorhebung(const protocol::SprachBeitrag& sprache);

  // Schwach gehalten: der Editor hält die Bindung als Anbieter.
  ui::Ref<ui::CodeEditor> Editor() const noexcept { return editor_.lock(); }
  const protocol::SprachBeitrag& Sprache() const noexcept { return sprache_; }
  const std::shared_ptr<core::LspDokument>& Dokument() const noexcept { return dokument_; }
  // Der Client der Sprache, wenn ihr Server bereit ist; bei jedem Aufruf neu gefragt.
  std::shared_ptr<core::LspKunde> Kunde() const;
  bool Beendet() const noexcept { return beendet_; }
  // Die gesammelten, noch nicht gesendeten Änderungen.
  std::size_t Ausstehend() const noexcept { return ausstehend_.size(); }
  // Ob eine Anfrage nach Farben unterwegs ist.
  bool FarbenUnterwegs() const noexcept { return farbAbbruch_ != nullptr; }
  // Wie oft eine Farbanfrage geplant wurde; jede Planung ersetzt die vorige.
  std::uint32_t FarbenGeplant() const noexcept { return farbZaehler_; }
  // Wie oft ZeigeDiagnosen dem Editor neue Diagnosen gab.
  std::uint32_t DiagnosenGesetzt() const noexcept { return diagnosenGesetzt_; }

  // Nach dem Schreiben der Datei: sendet die Änderungen, dann "didSave".
  void Gespeichert();
  // Einmal wirksam: sendet die Änderungen, bricht die Farbanfrage ab, löst die Abos, schliesst.
  void Dispose();
  // Schickt die gesammelten Änderungen als ein "didChange"; nichts, wenn keine warten.
  void Sende();
  // Zeigt die Diagnosen der Sammlung für die URI des Spiegels, wenn sie sich geändert haben.
  void ZeigeDiagnosen();

  // ---- Anbieter des Editors -------------------------------------------------------------------
  bool IstAusloeser(char16_t zeichen) override;
  void Vorschlaege(const ui::CodeDokument& dokument, std::int32_t stelle,
                   std::vector<ui::CodeVorschlag>& ziel) override;
  base::Aufgabe<void> VorschlaegeAsync(std::shared_ptr<const ui::CodeDokument> dokument, std::int32_t stelle,
                                       ui::CodeVorschlagsliste ziel, std::stop_token abbruch) override;
  void Signaturen(std::string_view funktion, std::vector<ui::CodeSignatur>& ziel) override;
  base::Aufgabe<std::optional<ui::CodeSignaturHilfe>> SignaturenAsync(
      std::shared_ptr<const ui::CodeDokument> dokument, std::int32_t stelle, std::string funktion,
      std::stop_token abbruch) override;
  base::Aufgabe<std::optional<std::string>> KurzinfoAsync(std::shared_ptr<const ui::CodeDokument> dokument,
                                                          std::int32_t stelle,
                                                          std::stop_token abbruch) override;

  // ---- Abbildungen (rein) ---------------------------------------------------------------------
  static ui::CodeVorschlagArt Art(std::int32_t art) noexcept;
  // Ein Vorschlag des Servers für den Editor; wortanfang ist die Position des Wortanfangs, caretZeile
  // die Zeile des Carets.
  static ui::CodeVorschlag Vorschlag(const protocols::CompletionItem& item, protocols::Position wortanfang,
                                     std::int32_t caretZeile);
  // Die Diagnosen der Sammlung als Diagnosen des Editors über diesem Text.
  static std::vector<ui::CodeDiagnose> Diagnosen(std::u16string_view text,
                                                 std::span<const core::SprachDiagnose> diagnosen);
  static ui::CodeSignaturHilfe Signaturhilfe(const protocols::LspSignaturHilfe& hilfe);
  // Der Wortanfang vor der Stelle nach den Standardwortzeichen.
  static std::int32_t Wortanfang(std::u16string_view text, std::int32_t stelle) noexcept;

  // Führt die Arbeit sofort aus, wenn der Aufrufer auf dem Thread des Dispatchers ist, sonst
  // gepostet mit Vorrang Normal; nach dem Ende des Dispatchers fällt sie weg.
  void Auf(std::function<void()> arbeit);

 private:
  void Starte(const std::string& pfad);
  void Aufgezeichnet(const ui::CodeAenderung& aenderung);
  void SendeSpaeter();
  void FarbenSpaeter();
  static base::Aufgabe<void> FarbenAsync(std::weak_ptr<SprachAnbindung> schwach, std::uint32_t zaehler);

  std::weak_ptr<ui::CodeEditor> editor_;
  protocol::SprachBeitrag sprache_;
  std::shared_ptr<core::SprachDienste> dienste_;
  core::DiagnosenSammlung* sammlung_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::shared_ptr<core::LspDokument> dokument_;
  std::shared_ptr<ui::CodeDokument> codeDokument_;
  std::vector<protocols::TextDocumentContentChangeEvent> ausstehend_;
  std::uint32_t sendeZaehler_ = 0;
  std::uint32_t farbZaehler_ = 0;
  std::uint32_t sendeGemerkt_ = 0;
  std::uint32_t farbGemerkt_ = 0;
  std::unique_ptr<ui::DispatcherTimer> sendeTimer_;
  std::unique_ptr<ui::DispatcherTimer> farbTimer_;
  std::shared_ptr<std::stop_source> farbAbbruch_;
  std::uint32_t diagnosenGesetzt_ = 0;
  bool beendet_ = false;
  base::Abonnement aenderungAbo_, diagnosenAbo_, zustandAbo_, sendeTick_, farbTick_;
};

}  // namespace velmor::studio::app
