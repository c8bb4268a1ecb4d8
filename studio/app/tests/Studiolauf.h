#pragma once

// Die IDE im Testprozess auf dem Headless-Host: ein eigener Konfigurationsordner, ein Dispatcher
// des Testthreads, das Anwendungsobjekt mit einer Befehlszeile und das gezeigte Hauptfenster. Der
// Test dreht den Dispatcher (Pumpe, BisFertig) und lässt Bilder laufen (Takt). Am Ende schliesst
// das Fenster, und die Enden laufen bis zu ihren Fristen.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Dateien.h"
#include "base/TempOrdner.h"
#include "base/tests/Umgebung.h"
#include "studio/app/App.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Start.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/Panel.h"

namespace velmor::studio::app::test {

// Die Fehler, die während eines Tests an die Fehlersenke gehen, als Texte.
struct Fehlerprotokoll {
  std::vector<std::string> Texte;
  base::Abonnement abo = ui::Anwendung::UnhandledException().Abonniere(
      [this](ui::UnbehandelteAusnahmeEventArgs& a) { Texte.push_back(Fehlertext(a.Ausnahme)); });
};

class Studiolauf {
 public:
  struct Vorbereitung {
    std::vector<std::string> Argumente;
    bool Zeigen = true;
    // Der Inhalt von „einstellungen.json“ des Benutzers, wenn gesetzt.
    std::optional<std::string> Einstellungen;
    // Das Aussehen des Desktops statt dem des Hosts.
    std::optional<std::optional<ui::SystemDarstellung>> System;
    // Das Programm des Erweiterungs-Hosts statt dem neben dem Testprogramm.
    std::optional<std::string> Hostpfad;
    // Die Wurzeln der Erweiterungsordner statt der beiden üblichen.
    std::optional<std::vector<std::string>> Erweiterungsordner;
    // Läuft vor dem Bau des Fensters mit dem Konfigurationsordner der IDE, der dann besteht.
    std::function<void(const std::filesystem::path& konfiguration)> Vorher;
    // Ändert die Optionen zuletzt, etwa um einen Neustarter zu setzen.
    std::function<void(StudioOptionen&)> Optionen;

    Vorbereitung& Mit(std::vector<std::string> argumente) {
      Argumente = std::move(argumente);
      return *this;
    }
    Vorbereitung& Ungezeigt() {
      Zeigen = false;
      return *this;
    }
    Vorbereitung& Datei(std::optional<std::string> inhalt) {
      Einstellungen = std::move(inhalt);
      return *this;
    }
    Vorbereitung& Host(std::string pfad) {
      Hostpfad = std::move(pfad);
      return *this;
    }
    Vorbereitung& Erweiterungen(std::vector<std::string> ordner) {
      Erweiterungsordner = std::move(ordner);
      return *this;
    }
    Vorbereitung& MitKonfiguration(std::function<void(const std::filesystem::path&)> vorher) {
      Vorher = std::move(vorher);
      return *this;
    }
    Vorbereitung& Aussehen(std::optional<std::optional<ui::SystemDarstellung>> system) {
      System = std::move(system);
      return *this;
    }
  };

  Studiolauf() : Studiolauf(Vorbereitung()) {}
  explicit Studiolauf(Vorbereitung v)
      : konfiguration_("XDG_CONFIG_HOME", (ordner_.Pfad() / "konfiguration").string()),
        dispatcher_(ui::Dispatcher::Erzeuge()),
        app_(Befehlszeile::Lies(v.Argumente)) {
    RegistriereBibliotheken();
    if (v.Einstellungen) {
      std::filesystem::create_directories(ordner_.Pfad() / "konfiguration" / "velmor-studio");
      base::SchreibeAtomar(ordner_.Pfad() / "konfiguration" / "velmor-studio" / "einstellungen.json",
                           *v.Einstellungen);
    }
    if (v.Vorher) {
      std::filesystem::create_directories(Konfiguration());
      v.Vorher(Konfiguration());
    }
    // Ohne Angabe weder der Host noch die Erweiterungen, die der Bau neben das Testprogramm legt:
    // was ein Lauf sieht, hängt nicht davon ab, was schon gebaut ist.
    app_.Anpassen = [v, ohne = ordner_.Pfad() / "ohne-host"](StudioOptionen& o) {
      if (v.System)
        o.System = *v.System;
      o.Host = v.Hostpfad.value_or((ohne / "host" / "Velmor.Studio.Host").string());
      if (v.Erweiterungsordner)
        o.Erweiterungsordner = *v.Erweiterungsordner;
      else if (!o.Erweiterungsordner.empty())
        o.Erweiterungsordner.front() = (ohne / "erweiterungen").string();
      if (v.Optionen)
        v.Optionen(o);
    };
    const bool zeigen = v.Zeigen;
    app_.BeimStart(host_);
    app_.ErzeugeHauptfenster();
    fenster_ = app_.Fenster();
    if (zeigen)
      fenster_->Show(&host_);
  }
  ~Studiolauf() {
    if (fenster_ && !fenster_->IstGeschlossen())
      fenster_->Close();
    Pumpe();
    // Was ein Test geändert liess, fragt noch einmal; die IDE endet ohne zu speichern.
    if (fenster_ && !fenster_->IstGeschlossen() && Antworte("Nicht speichern"))
      Pumpe();
    if (fenster_) {
      EXPECT_TRUE(fenster_->WarteAufEnden(std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    }
    fenster_.reset();
    dispatcher_->Dispose();
  }

  // Dreht den Dispatcher, bis eine Runde nichts fand.
  void Pumpe() {
    while (dispatcher_->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  // Dreht, bis die Bedingung gilt (höchstens die Frist); true, wenn sie gilt.
  template <class F>
  bool BisFertig(F bedingung, std::chrono::seconds frist = std::chrono::seconds(20)) {
    const auto ende = std::chrono::steady_clock::now() + frist;
    while (!bedingung()) {
      if (std::chrono::steady_clock::now() > ende)
        return false;
      if (dispatcher_->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Bis der aufgeschobene Start ganz gelaufen ist.
  bool Gestartet() {
    return BisFertig(
        [&] { return app_.AufgeschobenerStart().IstGueltig() && app_.AufgeschobenerStart().IstFertig(); });
  }
  std::shared_ptr<ui::HeadlessFenster> Hostfenster() const {
    return std::dynamic_pointer_cast<ui::HeadlessFenster>(fenster_->Verbindung()->Fenster());
  }
  // Bilder, bis keines mehr angefordert ist.
  void Takt() {
    auto hf = Hostfenster();
    for (int i = 0; i < 32 && (i == 0 || hf->BildAngefordert()); ++i) {
      zeit_ += 16;
      hf->Takt(zeit_);
      Pumpe();
    }
  }

  // Eine Taste, gedrückt und losgelassen, dann ein Dreh des Dispatchers.
  void Taste(ui::Key taste, ui::ModifierKeys mod = ui::ModifierKeys::None) {
    auto hf = Hostfenster();
    hf->Sende(ui::EingabeEreignis::Taste(true, taste, mod, false, ++zeit_));
    hf->Sende(ui::EingabeEreignis::Taste(false, taste, mod, false, ++zeit_));
    Pumpe();
  }
  // Ein Ereignis der Maus an einer Stelle des Fensters, dann ein Dreh des Dispatchers. Gedrückt und
  // losgelassen wird die linke Taste.
  void Zeiger(ui::EingabeArt art, double x, double y) {
    const bool unten =
        art == ui::EingabeArt::ZeigerGedrueckt || (art == ui::EingabeArt::ZeigerBewegt && linksUnten_);
    const auto geaendert =
        art == ui::EingabeArt::ZeigerBewegt ? ui::ZeigerTasten::Keine : ui::ZeigerTasten::Links;
    linksUnten_ = unten;
    Hostfenster()->Sende(ui::EingabeEreignis::Zeiger(
        art, 1, ui::ZeigerArt::Maus, unten ? ui::ZeigerTasten::Links : ui::ZeigerTasten::Keine, geaendert,
        ui::ModifierKeys::None, ++zeit_, x, y, 0.5f));
    Pumpe();
  }
  void Klick(double x, double y) {
    Zeiger(ui::EingabeArt::ZeigerBewegt, x, y);
    Zeiger(ui::EingabeArt::ZeigerGedrueckt, x, y);
    Zeiger(ui::EingabeArt::ZeigerLosgelassen, x, y);
  }
  // Getippter Text, Zeichen für Zeichen (ASCII).
  void Tippe(std::string_view text) {
    auto hf = Hostfenster();
    for (char c : text)
      hf->Sende(ui::EingabeEreignis::Text(static_cast<unsigned char>(c), ui::ModifierKeys::None, ++zeit_));
    Pumpe();
  }

  // Der offene Dialog des Hauptfensters (der zuletzt gezeigte), oder keiner.
  ui::Ref<ui::Window> OffenerDialog() const {
    const auto& besessene = fenster_->OwnedWindows();
    for (auto it = besessene.rbegin(); it != besessene.rend(); ++it)
      if ((*it)->IstOffenerDialog())
        return *it;
    return nullptr;
  }
  // Der Text der offenen Meldung und die Texte ihrer Knöpfe; leer ohne Dialog.
  std::string Meldungstext() const {
    const auto d = OffenerDialog();
    const auto* text = d ? Finde<ui::TextBlock>(d->Content().get(), [](auto&) { return true; }) : nullptr;
    return text ? text->Text() : std::string();
  }
  // Drückt im offenen Dialog den Knopf mit dem Text wie ein Benutzer: Fokus, dann die Leertaste.
  // false ohne Dialog oder Knopf.
  bool Antworte(std::string_view knopf) {
    const auto d = OffenerDialog();
    if (!d)
      return false;
    auto hf = std::dynamic_pointer_cast<ui::HeadlessFenster>(d->Verbindung()->Fenster());
    for (int i = 0; i < 8 && (i == 0 || hf->BildAngefordert()); ++i) {
      hf->Takt(zeit_ += 16);
      Pumpe();
    }
    auto* b = Finde<ui::Button>(d->Content().get(), [knopf](const ui::Button& k) {
      const std::string* t = ui::Zeichenkette::TextVon(k.Content().get());
      return t && *t == knopf;
    });
    if (!b || !b->Focus())
      return false;
    hf->Sende(ui::EingabeEreignis::Taste(true, ui::Key::Space, ui::ModifierKeys::None, false, ++zeit_));
    hf->Sende(ui::EingabeEreignis::Taste(false, ui::Key::Space, ui::ModifierKeys::None, false, ++zeit_));
    Pumpe();
    return true;
  }
  // Das erste Element der Art in den Stapeln unter dem Objekt, für das die Bedingung gilt.
  template <class T, class F>
  static T* Finde(ui::VelmorObject* objekt, const F& bedingung) {
    if (auto* t = dynamic_cast<T*>(objekt); t && bedingung(*t))
      return t;
    if (auto* panel = dynamic_cast<ui::Panel*>(objekt))
      for (auto& kind : panel->Children())
        if (auto* t = Finde<T>(&kind, bedingung))
          return t;
    return nullptr;
  }

  App& Anwendung() noexcept { return app_; }
  Hauptfenster& Fenster() const noexcept { return *fenster_; }
  AusgabeFenster& Ausgabe() const noexcept { return *fenster_->Ausgabe(); }
  ui::HeadlessHost& Host() noexcept { return host_; }
  ui::Dispatcher& Dispatcher() noexcept { return *dispatcher_; }
  const std::filesystem::path& Ordner() const noexcept { return ordner_.Pfad(); }
  std::filesystem::path Konfiguration() const { return ordner_.Pfad() / "konfiguration" / "velmor-studio"; }

 private:
  base::TempOrdner ordner_{"studio-app"};
  base::test::Umgebung konfiguration_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  ui::HeadlessHost host_;
  App app_;
  ui::Ref<Hauptfenster> fenster_;
  std::int64_t zeit_ = 0;
  bool linksUnten_ = false;
};

}  // namespace velmor::studio::app::test
