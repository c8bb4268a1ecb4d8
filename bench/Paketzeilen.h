#pragma once

// Die installierten Debian-Pakete als Zeilen für Benchmarks des Datengitters: je Paket Name,
// Version, Sektion, Architektur, Grösse, Priorität und Homepage aus dpkg-query, dazu eine Quelle
// über einer festen Zeilenliste und die Zellbindung eines Felds.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Verweisstufe.h"

namespace velmor::bench {

class Paket final : public ui::VelmorObject {
 public:
  std::string Name, Version, Sektion, Architektur, Homepage;
  std::int64_t Groesse = 0;
  // Priorität „required“ oder „important“.
  bool Wichtig = false;
};

// Jedes installierte Paket einmal.
inline std::vector<ui::ObjektRef> Pakete() {
  FILE* ein = ::popen(
      "dpkg-query -W "
      "-f='${Package}\\t${Version}\\t${Section}\\t${Architecture}\\t${Installed-Size}\\t${Priority}\\t${"
      "Homepage}\\n'",
      "r");
  if (!ein)
    throw std::runtime_error("dpkg-query lässt sich nicht starten");
  std::vector<ui::ObjektRef> pakete;
  char zeile[4096];
  while (std::fgets(zeile, sizeof zeile, ein)) {
    std::string z(zeile);
    if (!z.empty() && z.back() == '\n')
      z.pop_back();
    std::vector<std::string> felder;
    std::size_t von = 0;
    for (std::size_t bis; (bis = z.find('\t', von)) != std::string::npos; von = bis + 1)
      felder.push_back(z.substr(von, bis - von));
    felder.push_back(z.substr(von));
    if (felder.size() != 7)
      continue;
    auto p = ui::Neu<Paket>();
    p->Name = felder[0];
    p->Version = felder[1];
    p->Sektion = felder[2];
    p->Architektur = felder[3];
    p->Groesse = std::atoll(felder[4].c_str());
    p->Wichtig = felder[5] == "required" || felder[5] == "important";
    p->Homepage = felder[6];
    pakete.push_back(std::move(p));
  }
  ::pclose(ein);
  if (pakete.empty())
    throw std::runtime_error("dpkg-query nennt keine Pakete");
  return pakete;
}

// Die Pakete reihum wiederholt bis zu der Anzahl Zeilen.
inline std::vector<ui::ObjektRef> Paketzeilen(std::int32_t anzahl) {
  const std::vector<ui::ObjektRef> pakete = Pakete();
  std::vector<ui::ObjektRef> zeilen;
  zeilen.reserve(static_cast<std::size_t>(anzahl));
  for (std::int32_t i = 0; i < anzahl; ++i)
    zeilen.push_back(pakete[static_cast<std::size_t>(i) % pakete.size()]);
  return zeilen;
}

// Eine Quelle über einer festen Zeilenliste, jede Zeile sofort vorhanden.
class Feldquelle final : public ui::Zeilenquelle {
 public:
  explicit Feldquelle(std::vector<ui::ObjektRef> z) : zeilen_(std::move(z)) {}
  std::int32_t Anzahl() override { return static_cast<std::int32_t>(zeilen_.size()); }
  ui::Zeilenzustand Zustand(std::int32_t index, ui::ObjektRef& element) override {
    element = zeilen_[static_cast<std::size_t>(index)];
    return ui::Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}
  const std::vector<ui::ObjektRef>& Alle() const noexcept { return zeilen_; }

 private:
  std::vector<ui::ObjektRef> zeilen_;
};

// Eine Quelle von anzahl Zeilen, die die Pakete im Kreis wiederholt.
class Kreisquelle final : public ui::Zeilenquelle {
 public:
  Kreisquelle(std::vector<ui::ObjektRef> pakete, std::int32_t anzahl)
      : pakete_(std::move(pakete)), anzahl_(anzahl) {}
  std::int32_t Anzahl() override { return anzahl_; }
  ui::Zeilenzustand Zustand(std::int32_t index, ui::ObjektRef& element) override {
    element = pakete_[static_cast<std::size_t>(index) % pakete_.size()];
    return ui::Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t, std::int32_t) override {}
  void Trenne() override {}

 private:
  std::vector<ui::ObjektRef> pakete_;
  std::int32_t anzahl_;
};

// Die Zellbindung an ein Feld des Pakets, lesend und schreibend; jedes Lesen kopiert den Wert.
template <class T>
ui::ZellbindungRef Feld(const char* name, T Paket::*feld) {
  std::shared_ptr<const ui::IBindingPath<Paket, T>> pfad = ui::BindingPath::Stufe<Paket, T>(
      name, [feld](Paket& p) { return p.*feld; }, [feld](Paket& p, const T& w) { p.*feld = w; });
  return ui::Zellbindung<>::Aus(pfad, true);
}

// Dasselbe über einen Verweispfad: Anzeige und Kopie als Text sehen das Feld an, ohne es zu kopieren.
template <class T>
ui::ZellbindungRef FeldVerweis(const char* name, T Paket::*feld) {
  std::shared_ptr<const ui::IBindingPath<Paket, T>> pfad = ui::Verweisstufe<Paket, T>::Aus(
      name, [feld](Paket& p) -> const T& { return p.*feld; }, [feld](Paket& p, const T& w) { p.*feld = w; });
  return ui::Zellbindung<>::Aus(pfad, true);
}

}  // namespace velmor::bench
