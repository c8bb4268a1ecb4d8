#pragma once

// Das Fenster „Erweiterungen“: ein Dokument, das jede gefundene Erweiterung als Zeile zeigt, mit
// einem Kästchen „An“ und für installierte einem Knopf „Entfernen“, dazu „Aus Datei installieren…“
// und „Neu laden“. Schalten, Installieren und Entfernen ändern nur Dateien; sie wirken beim
// nächsten Start, den „Neu laden“ auslöst. Was in diesem Lauf installiert wurde, steht als Zeile
// da, bis die IDE neu startet.
//
// Die Zeilen folgen den Namen in der Sortierfolge der aktuellen Kultur (gleiche Namen in der Folge
// des Findens), danach die in diesem Lauf installierten, die noch keine Zeile haben.
//
// Nur auf dem UI-Thread.

#include <optional>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "protocols/Datensatz.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/protocol/Manifest.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::ui {
class StackPanel;
class TextBlock;
}  // namespace velmor::ui

namespace velmor::studio::core {
class ErweiterungsSchalter;
}  // namespace velmor::studio::core

namespace velmor::studio::app {

class Hauptfenster;

// Der Name dieses Namensraums für die Druckform der Datensätze.
inline constexpr std::string_view kNamensraum = "velmor::studio::app";

// Eine Zeile des Fensters; Mitgeliefert heisst: kam mit der IDE und lässt sich nur ausschalten.
struct ErweiterungsZeile {
  std::string Id;
  std::string Name;
  std::string Version;
  bool Mitgeliefert = false;
  bool An = false;
};
VELMOR_DATENSATZ(ErweiterungsZeile, Id, Name, Version, Mitgeliefert, An)

class ErweiterungsFenster : public ui::DockDocument {
  VELMOR_TYP()
 public:
  static constexpr std::string_view kId = "studio.erweiterungen";
  static constexpr std::string_view kNeuLadenHinweis = "Neu laden, damit die Änderung wirkt.";
  static constexpr std::string_view kDialogtitel = "Erweiterung installieren (.vmstudioext)";

  explicit ErweiterungsFenster(Hauptfenster& fenster);
  void NachDemBau();

  // Baut die Zeilen neu aus den gefundenen und den in diesem Lauf installierten Erweiterungen.
  void Aktualisiere();
  // Schaltet eine Erweiterung für den nächsten Start; der Hinweis sagt, ob es gespeichert ist.
  void Schalte(const std::string& id, bool an);
  void Entferne(const std::string& id);
  // Ohne Pfad fragt es nach einer Datei; ein abgebrochener Dialog tut nichts.
  base::Aufgabe<void> InstalliereAsync(std::optional<std::string> paket);
  void ZeigeHinweis(const std::string& text);

  const std::vector<ErweiterungsZeile>& Zeilen() const noexcept { return zeilen_; }
  std::string Hinweis() const;
  // Die Ansichten der Zeilen, in ihrer Folge.
  const ui::Ref<ui::StackPanel>& Zeilenansichten() const noexcept { return ansichten_; }

  // Die Zeilen der gefundenen Erweiterungen, sortiert nach Namen mit der Sortierfolge der aktuellen
  // Kultur und stabil, dann die der installierten ohne eigene Zeile. benutzer sagt, ob eine
  // Erweiterung installiert (nicht mitgeliefert) ist.
  static std::vector<ErweiterungsZeile> Baue(const std::vector<core::GefundeneErweiterung>& gefunden,
                                             const std::vector<protocol::Manifest>& installiert,
                                             const core::ErweiterungsSchalter* schalter,
                                             const std::function<bool(const protocol::Manifest&)>& benutzer);
  // Der Text einer Zeile: „Name Version  ·  Id  ·  mitgeliefert“ oder „… installiert“.
  static std::string Zeilentext(const ErweiterungsZeile& zeile);

 private:
  ui::Ref<ui::UIElement> Zeilenansicht(const ErweiterungsZeile& zeile);

  std::weak_ptr<Hauptfenster> fenster_;
  std::vector<ErweiterungsZeile> zeilen_;
  ui::Ref<ui::TextBlock> hinweis_;
  ui::Ref<ui::StackPanel> ansichten_;
};

}  // namespace velmor::studio::app
