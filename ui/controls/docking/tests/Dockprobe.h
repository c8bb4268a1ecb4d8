#pragma once

// Für die Tests des Andockens: ein Verwalter, der jeden Aufruf protokolliert, eine Wache, die ihn
// für die Dauer eines Tests über den Haken findet, und das eingebaute Thema als Standard.

#include <string>
#include <vector>

#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/Dockverwaltung.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {

inline void MitThema() {
  static const bool einmal = (Klar::SetzeAlsStandard(), true);
  (void)einmal;
}

struct Attrappe : IDockVerwalter {
  std::vector<std::string> Log;
  Ref<DockContent> Aktiv;
  bool Haelt = true;
  // Läuft in Entfernt, bevor protokolliert wird.
  std::function<void(DockContent&, DockTabGroup&)> BeimEntfernen;

  bool Gehoert(const DockContent&) const override { return Haelt; }
  Ref<DockContent> ActiveContent() const override { return Aktiv; }
  void SetActiveContent(const Ref<DockContent>& c) override {
    Aktiv = c;
    Log.push_back("Aktiv " + c->Title());
  }
  void Entfernt(DockContent& c, DockTabGroup& g) override {
    if (BeimEntfernen)
      BeimEntfernen(c, g);
    Log.push_back("Entfernt " + c.Title());
  }
  void MerkeGeschlossen(DockContent& c) override { Log.push_back("Merke " + c.Title()); }
  void VerstecktGeschlossen(DockPane& c) override { Log.push_back("Versteckt " + c.Title()); }
  void AutoHide(DockTabGroup&) override { Log.push_back("AutoHide"); }
  void BeginneZiehen(DockContent& c, PointerEventArgs&) override { Log.push_back("Ziehen " + c.Title()); }
  void TrennerGeaendert() override { Log.push_back("Trenner"); }
  std::vector<std::string> Nimm() { return std::exchange(Log, {}); }
};

// Jedes Element findet für die Lebenszeit der Wache denselben Verwalter.
struct Verwalterwache {
  std::shared_ptr<Attrappe> A = std::make_shared<Attrappe>();
  // Der Haken des echten Verwalters kommt danach zurück.
  Dockverwaltung::Finder Vorher = Dockverwaltung::VonHaken();
  Verwalterwache() {
    Dockverwaltung::VonHaken() = [a = A](const Visual&) -> std::shared_ptr<IDockVerwalter> { return a; };
  }
  ~Verwalterwache() { Dockverwaltung::VonHaken() = std::move(Vorher); }
  Verwalterwache(const Verwalterwache&) = delete;
  Verwalterwache& operator=(const Verwalterwache&) = delete;
};

template <class T = DockPane>
Ref<T> Inhalt(const std::string& titel) {
  auto c = Neu<T>();
  c->SetTitle(titel);
  return c;
}

inline std::string Reihe(const DockTabGroup& g) {
  std::string s;
  for (const Ref<DockContent>& c : g.Contents())
    s += c->Title();
  return s;
}

}  // namespace velmor::ui::test
