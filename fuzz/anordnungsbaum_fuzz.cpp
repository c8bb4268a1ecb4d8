// Aus den Bytes gebaute Andockbereiche: ein Baum aus Teilungen und Gruppen mit Längen, Minimen,
// Inhalten (auch ohne Id) und Wahl, dazu ausgeblendete Gruppen, schwebende Inhalte, geschlossene
// Werkzeugfenster und ein aktiver Inhalt. Der geschriebene Text lädt in den eigenen Bereich ohne
// Warnung; danach, in einen frischen Bereich mit
// neuen Inhalten derselben Ids geladen, gelingt ohne Warnung, und der frische Bereich schreibt
// denselben Text.
//
// Aufbau: je Knoten ein Byte für die Art und weitere für Länge, Minimum, Richtung, Kinder und
// Inhalte; danach Bytes für die Schritte auf dem fertigen Baum. Fehlende Bytes zählen als 0.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/core/Fensterwurzel.h"

namespace {

using namespace velmor;
using namespace velmor::ui;
using fuzzziel::Pruefe;

struct Bytes {
  const std::uint8_t* daten;
  std::size_t groesse;
  std::size_t stelle = 0;
  std::uint8_t Nimm() { return stelle < groesse ? daten[stelle++] : 0; }
};

struct Bereich {
  Ref<DockManager> M = Neu<DockManager>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(M);
  void Layout() { LayoutManager::Aktualisiere(W.get(), 1000, 700); }
};

class Bau {
 public:
  explicit Bau(Bytes& b) : b_(b) {}

  std::map<std::string, bool> Dokumente;  // Id -> ist Dokument
  std::vector<Ref<DockContent>> Alle;

  Ref<DockContent> Inhalt(bool dokument) {
    Ref<DockContent> c = dokument ? Ref<DockContent>(Neu<DockDocument>()) : Ref<DockContent>(Neu<DockPane>());
    // Jeder achte ohne Id: er fällt beim Schreiben heraus.
    if (b_.Nimm() % 8 != 0) {
      c->SetId((dokument ? "d" : "W") + std::to_string(Alle.size()));
      Dokumente[c->Id()] = dokument;
    }
    Alle.push_back(c);
    return c;
  }

  Ref<UIElement> Knoten(int tiefe) {
    const std::uint8_t art = b_.Nimm();
    Ref<UIElement> k;
    if (tiefe < 10 && knoten_ < 200 && art % 3 == 0) {
      auto t = Neu<DockSplitPanel>();
      t->SetOrientation(art & 4 ? Orientation::Vertical : Orientation::Horizontal);
      const int kinder = b_.Nimm() % 4;
      ++knoten_;
      for (int i = 0; i < kinder; ++i)
        t->FuegeHinzu(Knoten(tiefe + 1));
      k = t;
    } else {
      ++knoten_;
      auto g = Neu<DockTabGroup>();
      const bool dokument = art & 8;
      g->SetIsDocumentGroup(dokument);
      const int inhalte = b_.Nimm() % 4;
      for (int i = 0; i < inhalte; ++i)
        g->Contents().Add(Inhalt(dokument));
      if (inhalte > 0)
        g->SetSelectedContent(g->Contents()[b_.Nimm() % inhalte]);
      k = g;
    }
    switch (b_.Nimm() % 3) {
      case 1:
        DockSplitPanel::SetLength(k.get(), GridLength(b_.Nimm() * 4.5, GridUnitType::Pixel));
        break;
      case 2:
        DockSplitPanel::SetLength(k.get(), GridLength((b_.Nimm() % 40 + 1) / 4.0, GridUnitType::Star));
        break;
      default:
        break;
    }
    if (b_.Nimm() & 1)
      DockSplitPanel::SetMinLength(k.get(), b_.Nimm());
    return k;
  }

 private:
  Bytes& b_;
  int knoten_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Bytes b{daten, groesse};
  Bereich alt;
  Bau bau(b);
  alt.M->SetRoot(bau.Knoten(0));
  alt.Layout();
  // Schritte auf dem fertigen Bereich: ausblenden, abheben, schliessen, aktivieren.
  for (int schritt = 0; schritt < 8 && b.stelle < b.groesse; ++schritt) {
    const std::uint8_t was = b.Nimm();
    const Ref<DockContent> c = bau.Alle.empty() ? nullptr : bau.Alle[b.Nimm() % bau.Alle.size()];
    if (!c || !alt.M->Gehoert(*c) || !c->Gruppe())
      continue;
    switch (was % 4) {
      case 0:
        if (!c->Gruppe()->IsDocumentGroup() && !c->Gruppe()->IsFloating())
          alt.M->AutoHide(*c->Gruppe());
        break;
      case 1:
        alt.M->Float(
            c, graphics::Rect{b.Nimm() * 2.0 - 200, b.Nimm() * 1.5, 160.0 + b.Nimm(), 100.0 + b.Nimm()});
        break;
      case 2:
        c->Close();
        break;
      default:
        alt.M->SetActiveContent(c);
        break;
    }
    alt.Layout();
  }
  // In den eigenen Bereich zurückgeladen wird die Anordnung eindeutig: Inhalte ohne Id fallen
  // heraus, und ohne aktiven Inhalt wird der gewählte des Dokumentbereichs aktiv.
  std::map<std::string, Ref<DockContent>> eigene;
  for (const Ref<DockContent>& c : bau.Alle)
    if (!c->Id().empty())
      eigene[c->Id()] = c;
  const DockManager::Inhaltsgeber selbst = [&](const std::string& id) -> Ref<DockContent> {
    const auto it = eigene.find(id);
    Pruefe(it != eigene.end());
    return it->second;
  };
  const DockLayoutResult r0 = alt.M->LoadLayout(alt.M->SaveLayout(), selbst);
  Pruefe(r0.Success && r0.Messages.empty());
  alt.Layout();
  const std::string text = alt.M->SaveLayout();

  Bereich neu;
  neu.Layout();
  std::map<std::string, Ref<DockContent>> frisch;
  const DockManager::Inhaltsgeber geber = [&](const std::string& id) -> Ref<DockContent> {
    const auto it = bau.Dokumente.find(id);
    Pruefe(it != bau.Dokumente.end());
    Ref<DockContent>& c = frisch[id];
    Pruefe(!c);
    c = it->second ? Ref<DockContent>(Neu<DockDocument>()) : Ref<DockContent>(Neu<DockPane>());
    c->SetId(id);
    return c;
  };
  const DockLayoutResult r = neu.M->LoadLayout(text, geber);
  Pruefe(r.Success && r.Messages.empty());
  neu.Layout();
  Pruefe(neu.M->SaveLayout() == text);
  return 0;
}
