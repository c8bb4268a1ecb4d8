// LoadLayout auf beliebigen Texten über einem Andockbereich mit festem Rückruf: Werkzeugfenster
// für die Ids „A“ bis „H“, Dokumente für „a“ bis „h“, sonst nichts. Ein abgelehnter Text lässt den
// Bereich unverändert und trägt genau eine Meldung; ein angenommener ergibt einen Bereich, dessen
// Text sich selbst wieder herstellt (laden und schreiben ändert ihn nicht mehr). Die Lesephase liest
// jeden Text auf beiden Wegen gleich: über die Ereignisse des JSON-Lesers wie über einen JsonWert
// (AnordnungGeradeLaden), mit demselben Plan oder derselben Ablehnung.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/core/Fensterwurzel.h"

namespace {

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;

struct Bereich {
  Ref<DockManager> M = Neu<DockManager>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(M);
  std::map<std::string, Ref<DockContent>> Inhalte;

  Bereich() {
    for (char c = 'A'; c <= 'H'; ++c) {
      auto p = Neu<DockPane>();
      p->SetId(std::string(1, c));
      Inhalte[p->Id()] = p;
      auto d = Neu<DockDocument>();
      d->SetId(std::string(1, static_cast<char>(c - 'A' + 'a')));
      Inhalte[d->Id()] = d;
    }
    Layout();
  }
  void Layout() { LayoutManager::Aktualisiere(W.get(), 1000, 700); }
  Ref<DockContent> Gib(const std::string& id) const {
    const auto it = Inhalte.find(id);
    return it == Inhalte.end() ? nullptr : it->second;
  }
};

// Der Plan in seiner Druckform oder die Meldung der Ablehnung.
std::string Plan(std::string_view text) {
  try {
    return DockManager::LiesPlan(text).ToString();
  } catch (const DockManager::AnordnungsFehler& f) {
    return "abgelehnt: " + std::string(f.Meldung());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  static Bereich b;
  const DockManager::Inhaltsgeber geber = [](const std::string& id) { return b.Gib(id); };
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  AnordnungGeradeLaden(true);
  const std::string gerade = Plan(text);
  AnordnungGeradeLaden(false);
  Pruefe(Plan(text) == gerade);
  const std::string vorher = b.M->SaveLayout();
  const DockLayoutResult r = b.M->LoadLayout(text, geber);
  if (!r.Success) {
    Pruefe(r.Messages.size() == 1 && !r.Messages.front().empty());
    Pruefe(b.M->SaveLayout() == vorher);
    return 0;
  }
  b.Layout();
  const std::string erster = b.M->SaveLayout();
  Pruefe(b.M->LoadLayout(erster, geber).Success);
  b.Layout();
  Pruefe(b.M->SaveLayout() == erster);
  return 0;
}
