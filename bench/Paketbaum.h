#pragma once

// Die Dateilisten der installierten Debian-Pakete als Baum: echte Ordner und Dateien für Benchmarks
// von Bäumen. Je Kopie eine Wurzel mit allen Pfaden darunter, jeder Ordner aufgeklappt.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ui/controls/treeview/Baumdaten.h"
#include "ui/core/BindingPath.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::bench {

class Paketeintrag final : public ui::VelmorObject {
 public:
  static const ui::Typ& KlassenTyp() {
    static const ui::Typ typ("Paketeintrag", &ui::VelmorObject::KlassenTyp());
    return typ;
  }
  const ui::Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Paketeintrag(std::string name) : Name(std::move(name)) {}
  std::string ToString() const override { return Name; }

  std::string Name;
  ui::Ref<ui::ObservableCollection> Kinder;
  bool Offen = false;
};

// Die Pfade aller Dateilisten, sortiert und ohne Doppel.
inline const std::vector<std::string>& Paketpfade() {
  static const std::vector<std::string> pfade = [] {
    std::vector<std::string> v;
    std::error_code f;
    for (const auto& e : std::filesystem::directory_iterator("/var/lib/dpkg/info", f)) {
      if (e.path().extension() != ".list")
        continue;
      std::ifstream in(e.path());
      for (std::string zeile; std::getline(in, zeile);)
        if (zeile.size() > 1 && zeile[0] == '/')
          v.push_back(zeile);
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return pfade;
}

// kopien Wurzeln "paket0", "paket1", … mit allen Paketpfaden darunter; knoten zählt die Einträge
// unter den Wurzeln.
inline std::vector<ui::ObjektRef> Paketbaeume(int kopien, std::int64_t& knoten) {
  std::vector<ui::ObjektRef> w;
  for (int kopie = 0; kopie < kopien; ++kopie) {
    auto wurzel = ui::Neu<Paketeintrag>("paket" + std::to_string(kopie));
    std::map<std::string, ui::Ref<Paketeintrag>> ordner{{"", wurzel}};
    std::map<Paketeintrag*, std::vector<ui::ObjektRef>> kinder;
    for (const std::string& pfad : Paketpfade()) {
      const auto schnitt = pfad.rfind('/');
      auto it = ordner.find(pfad.substr(0, schnitt));
      if (it == ordner.end())
        continue;
      auto e = ui::Neu<Paketeintrag>(pfad.substr(schnitt + 1));
      kinder[it->second.get()].push_back(e);
      ordner.emplace(pfad, e);
      ++knoten;
    }
    for (auto& eintrag : kinder) {
      eintrag.first->Kinder = ui::Neu<ui::ObservableCollection>(std::move(eintrag.second));
      eintrag.first->Offen = true;
    }
    w.push_back(wurzel);
  }
  return w;
}

// Kinder und Aufgeklappt der Einträge für Baumansicht und Baumgitter.
inline ui::BaumdatenRef Paketbaumdaten() {
  auto b =
      std::make_shared<ui::Baumdaten<Paketeintrag>>([](Paketeintrag& e) -> ui::ListeRef { return e.Kinder; });
  b->Aufgeklappt = ui::BindingPath::Stufe<Paketeintrag, bool>(
      "Offen", [](Paketeintrag& e) { return e.Offen; }, [](Paketeintrag& e, const bool& w) { e.Offen = w; });
  return b;
}

}  // namespace velmor::bench
