#pragma once

// Die Portaldienste eines Hostfensters. Jedes Fenster (X11 wie Wayland) bietet Dateiauswahl,
// Druck und Pipette über diese drei Objekte an; sie legen ihren Dienst beim ersten Gebrauch auf
// der geteilten Portalverbindung an und ersetzen ihn, wenn er oder seine Verbindung zu ist. Ohne
// Sitzungsbus gibt es keinen Dienst, und die Aufrufe scheitern mit einem deutschen Satz.

#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

#include "ui/core/IVerwerfbar.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/portal/Portaldienste.h"
#include "ui/hosts/linux/portal/Portalverbindung.h"

namespace velmor::ui {

// Hält den Dienst K eines Fensters.
template <class K>
class Fensterklient {
 public:
  explicit Fensterklient(Elternfenster eltern) : eltern_(std::move(eltern)) {}
  ~Fensterklient() { Dispose(); }

  // Der lebende Dienst, oder ein neuer auf der geteilten Verbindung, oder nichts.
  K* Hole() const {
    if (klient_ && !klient_->Entsorgt() && !klient_->VerbindungZu())
      return klient_.get();
    if (entsorgt_)
      return nullptr;
    auto verbindung = Portalverbindung::Geteilt();
    if (!verbindung || verbindung->Geschlossen())
      return nullptr;
    if (klient_)
      klient_->Dispose();
    klient_ = std::make_shared<K>(std::move(verbindung), eltern_);
    return klient_.get();
  }
  void Dispose() {
    entsorgt_ = true;
    if (auto k = std::move(klient_))
      k->Dispose();
  }

 private:
  Elternfenster eltern_;
  mutable std::shared_ptr<K> klient_;
  bool entsorgt_ = false;
};

class Fensterportal final : public IDateiauswahl, public IVerwerfbar {
 public:
  explicit Fensterportal(Elternfenster eltern) : klient_(std::move(eltern)) {}
  PortalDateiauswahl* Auswahl() const { return klient_.Hole(); }
  bool KannOeffnen() const override { return Auswahl() != nullptr; }
  bool KannOrdnerWaehlen() const override { return Auswahl() != nullptr; }
  base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen& optionen,
                                                                 std::stop_token abbruch) override;
  base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                        std::stop_token abbruch) override;
  void Dispose() override { klient_.Dispose(); }

 private:
  Fensterklient<PortalDateiauswahl> klient_;
};

class Fensterdruck final : public IDruckdienst, public IVerwerfbar {
 public:
  explicit Fensterdruck(Elternfenster eltern) : klient_(std::move(eltern)) {}
  PortalDruck* Druck() const { return klient_.Hole(); }
  bool KannDrucken() const override;
  base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token abbruch) override;
  void Dispose() override { klient_.Dispose(); }

 private:
  Fensterklient<PortalDruck> klient_;
};

class Fensterpipette final : public IPipette, public IVerwerfbar {
 public:
  explicit Fensterpipette(Elternfenster eltern) : klient_(std::move(eltern)) {}
  PortalPipette* Pipette() const { return klient_.Hole(); }
  bool KannWaehlen() const override;
  base::Aufgabe<std::optional<graphics::Color>> WaehleAsync(std::stop_token abbruch) override;
  void Dispose() override { klient_.Dispose(); }

 private:
  Fensterklient<PortalPipette> klient_;
};

// Die drei Portaldienste eines Fensters zusammen, wie Hostfenster sie halten.
struct Fensterportale {
  explicit Fensterportale(const Elternfenster& eltern) : Datei(eltern), Druck(eltern), Pipette(eltern) {}
  void Dispose() {
    Datei.Dispose();
    Druck.Dispose();
    Pipette.Dispose();
  }
  // Für Angebot der Hostfenster: der Dienst, wenn art einer der drei ist, sonst nullptr.
  void* Angebot(Fensterdienst art) noexcept {
    if (art == FensterdienstVon<IDateiauswahl>::Art)
      return static_cast<IDateiauswahl*>(&Datei);
    if (art == FensterdienstVon<IDruckdienst>::Art)
      return static_cast<IDruckdienst*>(&Druck);
    if (art == FensterdienstVon<IPipette>::Art)
      return static_cast<IPipette*>(&Pipette);
    return nullptr;
  }
  Fensterportal Datei;
  Fensterdruck Druck;
  Fensterpipette Pipette;
};

}  // namespace velmor::ui
