#pragma once

// Der Host ohne Anzeige (VELMOR_UI_HOST=headless). Er hat keine eigene Schleife: Starte ruft den
// Start der Anwendung und danach die eingereihte Arbeit des Dispatchers des UI-Threads, höchstens
// 1000 Runden und nur, solange eine Runde Arbeit fand, und kehrt zurück. Bildtakte löst er nie
// selbst aus; Fenster zeichnen, wenn der einbettende Code takten lässt (HeadlessFenster::Takt).
//
// Was ein Desktop liefern würde (Antworten von Dialogen, Verweigerungen, die Höhe einer
// Bildschirmtastatur, eine Uhr für Medien), kommt aus Schaltern und Haken der Fenster; alles, was
// die Oberfläche mit ihnen tut, zeichnen sie auf. Host und Fenster prüfen keine Threads und sperren
// nichts: sie gehören dem Thread, der Starte rief.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/hosts/Host.h"
#include "ui/hosts/TrayIcon.h"

namespace velmor::ui {

class HeadlessFenster;

class HeadlessTaskleiste final : public ITaskleistendienst {
 public:
  // ArgumentNullFehler „symbol“; ein schon gezeigtes Symbol bleibt einmal in der Liste.
  void Zeige(const std::shared_ptr<TrayIcon>& symbol) override;
  void Entferne(const std::shared_ptr<TrayIcon>& symbol) override { (void)EntferneSymbol(symbol); }
  // true, wenn das Symbol gezeigt war.
  bool EntferneSymbol(const std::shared_ptr<TrayIcon>& symbol);

  const std::vector<std::shared_ptr<TrayIcon>>& Symbole() const noexcept { return symbole_; }
  std::int32_t Zeigen() const noexcept { return zeigen_; }

 private:
  std::vector<std::shared_ptr<TrayIcon>> symbole_;
  std::int32_t zeigen_ = 0;
};

class HeadlessHost final : public IVelmorHost {
 public:
  static constexpr std::int32_t kMaxRunden = 1000;

  HeadlessHost();
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Trägt die Fabrik dieses Hosts bei VelmorApp ein.
  static void Registriere();

  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen) override;
  // ArgumentNullFehler „optionen“.
  std::shared_ptr<HeadlessFenster> ErzeugeHeadlessFenster(const FensterOptionen* optionen);
  // Immer derselbe Datensatz: Akzent #FF0078D4, hell, ohne hohen Kontrast, „Segoe UI“.
  SystemDarstellung LeseSystemDarstellung() override { return darstellung_; }
  void Starte(std::function<void()> anwendungsStart) override;

  // Die Fenster, erzeugt und noch nicht verworfen, in der Reihenfolge ihrer Erzeugung.
  const std::vector<std::shared_ptr<HeadlessFenster>>& Fenster() const noexcept { return fenster_; }
  const std::shared_ptr<HeadlessTaskleiste>& Taskleiste() const noexcept { return taskleiste_; }
  // Bekommt jedes neue Fenster.
  std::function<void(HeadlessFenster&)> FensterErzeugt;

 private:
  friend class HeadlessFenster;
  void Vergiss(const HeadlessFenster* fenster) noexcept;

  SystemDarstellung darstellung_;
  std::vector<std::shared_ptr<HeadlessFenster>> fenster_;
  std::shared_ptr<HeadlessTaskleiste> taskleiste_;
};

}  // namespace velmor::ui
