#pragma once

// Für die Tests des Speicherns und Ladens einer Anordnung: ein Verwalter im Testfenster, dessen
// Inhalte nach ihrer Id entstehen (gross geschrieben ein Werkzeugfenster, sonst ein Dokument),
// und der Rückruf, den LoadLayout fragt.

#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/tests/Dockprobe.h"

namespace velmor::ui::test {

inline std::string Zahl(double w) {
  std::ostringstream s;
  s << w;
  return s.str();
}

struct Anordnungsbereich {
  Baukasten B{1000, 700};
  Ref<DockManager> M = Neu<DockManager>();
  std::map<std::string, Ref<DockContent>> C;
  std::vector<std::string> Gefragt;
  // Der Titel eines neuen Inhalts aus seiner Id.
  std::function<std::string(const std::string&)> Titel = [](const std::string& id) { return id; };

  Anordnungsbereich() {
    MitThema();
    B.Lege(M, 0, 0, 1000, 700);
    B.Layout();
  }

  Ref<DockContent> Von(const std::string& id) {
    if (Ref<DockContent>& c = C[id]; !c) {
      c = std::isupper(static_cast<unsigned char>(id[0])) ? Ref<DockContent>(Inhalt<DockPane>(Titel(id)))
                                                          : Ref<DockContent>(Inhalt<DockDocument>(Titel(id)));
      c->SetId(id);
    }
    return C[id];
  }
  Ref<DockTabGroup> Gruppe(const std::string& id) { return Von(id)->Gruppe(); }

  // „?…“ kennt der Rückruf nicht; „A2“ liefert denselben Inhalt wie „A“; „…~“ einen eigenen Inhalt,
  // der die Id ohne „~“ trägt (ein Zwilling, etwa „b~“ neben „b“).
  DockManager::Inhaltsgeber Geber() {
    return [this](const std::string& id) -> Ref<DockContent> {
      Gefragt.push_back(id);
      if (id.starts_with("?"))
        return nullptr;
      if (id.size() > 1 && id.ends_with("~")) {
        const Ref<DockContent> zwilling = Von(id);
        zwilling->SetId(id.substr(0, id.size() - 1));
        return zwilling;
      }
      return Von(id == "A2" ? "A" : id);
    };
  }
};

}  // namespace velmor::ui::test
