// Die Anordnung der Werkzeugfenster: die Standardanordnung, das Laden von „anordnung.json“ beim Bau
// des Fensters und das Speichern beim Schliessen.
//
// Die Datei ist Eingabe von aussen: gelesen wird höchstens kMaxAnordnung, eine grössere Datei gilt
// wie eine unlesbare. Was in ihr nicht stimmt (kein JSON, fremdes Format, unsinnige Werte), regelt
// der Andockverwalter selbst; seine Warnungen zeigt das Fenster mit den übrigen Warnungen des
// Ladens. Unbekannte Ids sind kein Schaden: Dokumente eines früheren Laufs und Ansichten entfernter
// Erweiterungen fehlen eben. Eine beschädigte Datei wird beiseitegelegt, bevor das Schliessen eine
// neue schreibt; lässt sie sich nicht beiseitelegen, bleibt sie stehen und wird nicht überschrieben.
// Geschrieben wird atomar, damit ein voller Datenträger beim Schliessen keine halbe Anordnung
// hinterlässt.

#include <sys/stat.h>
#include <iostream>
#include <map>
#include <set>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/HaltepunkteFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/TerminalFenster.h"
#include "studio/app/VariablenFenster.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockSplitPanel.h"
#include "ui/controls/docking/DockTabGroup.h"

namespace velmor::studio::app {

using namespace velmor::ui;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAllgemein = "Allgemein";

void Haenge(const Ref<DockTabGroup>& gruppe, const Ref<DockContent>& inhalt) {
  if (inhalt)
    gruppe->Contents().Add(inhalt);
}

}  // namespace

void Hauptfenster::FuegeAnsichtHinzu(Ref<DockContent> fenster, std::string ort, Ansichtsart art) {
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  ansichten_.push_back({std::move(fenster), std::move(ort), art});
}

std::vector<Ref<DockContent>> Hauptfenster::Werkzeugfenster() const {
  // Erst die Bäume, dann die Markup-Ansichten, jede Art in der Folge ihres Eintrags.
  std::vector<Ref<DockContent>> fenster;
  for (const Ansichtsart art : {Ansichtsart::Baum, Ansichtsart::Markup})
    for (const Ansichtsfenster& a : ansichten_)
      if (a.Art == art)
        fenster.push_back(a.Fenster);
  for (const Ref<DockContent>& f : {Ref<DockContent>(fehlerliste_), Ref<DockContent>(ausgabe_),
                                    Ref<DockContent>(terminal_), Ref<DockContent>(eigenschaften_)})
    if (f)
      fenster.push_back(f);
  for (Ref<DockContent>& f : DebugFenster())
    fenster.push_back(std::move(f));
  return fenster;
}

fs::path Hauptfenster::AnordnungsDatei() const {
  return fs::path(optionen_.Konfiguration) / "anordnung.json";
}

void Hauptfenster::BaueStandardanordnung() {
  Abschnitt("BaueStandardanordnung");
  // Jeder Inhalt verlässt seine Gruppe, auch ein ausgeblendeter oder schwebender. Offene Dokumente
  // kommen danach in ihrer Folge in die neue Dokumentgruppe, damit kein ungesicherter Text
  // verschwindet; was weder Werkzeugfenster noch Dokument ist, kommt nach links.
  andocken_->FahreEin();
  const std::vector<Ref<DockContent>> werkzeuge = Werkzeugfenster();
  const auto istWerkzeug = [&](const DockContent& c) {
    for (const Ref<DockContent>& w : werkzeuge)
      if (w.get() == &c)
        return true;
    return false;
  };
  const Ref<DockDocument> aktiv = andocken_->ActiveDocument();
  std::vector<Ref<DockContent>> dokumente, uebrige;
  for (const Ref<DockContent>& c : andocken_->Contents()) {
    if (!istWerkzeug(*c))
      (c->TypVon().IstEin(DockDocument::KlassenTyp()) ? dokumente : uebrige).push_back(c);
    if (const Ref<DockTabGroup> g = c->Gruppe())
      g->Contents().Remove(c.get());
    else if (c->TypVon().IstEin(DockPane::KlassenTyp()))
      andocken_->AusDemVersteck(static_cast<DockPane&>(*c));
  }

  auto links = Neu<DockTabGroup>();
  auto rechts = Neu<DockTabGroup>();
  auto unten = Neu<DockTabGroup>();
  auto mitte = Neu<DockTabGroup>();
  mitte->SetIsDocumentGroup(true);
  for (const Ref<DockContent>& c : uebrige)
    Haenge(links, c);
  // Beigetragene Ansichten nach dem Ort ihres Beitrags (ordinal); ein Dokumentplatz nur für Bäume.
  for (const Ansichtsart art : {Ansichtsart::Baum, Ansichtsart::Markup})
    for (const Ansichtsfenster& a : ansichten_) {
      if (a.Art != art)
        continue;
      if (a.Ort == "rechts")
        Haenge(rechts, a.Fenster);
      else if (a.Ort == "unten")
        Haenge(unten, a.Fenster);
      else if (a.Ort == "dokument" && art == Ansichtsart::Baum)
        Haenge(mitte, a.Fenster);
      else
        Haenge(links, a.Fenster);
    }
  Haenge(rechts, eigenschaften_);
  Haenge(rechts, aufrufliste_);
  Haenge(rechts, haltepunkteFenster_);
  Haenge(rechts, direkt_);
  Haenge(unten, fehlerliste_);
  Haenge(unten, ausgabe_);
  Haenge(unten, terminal_);
  Haenge(unten, lokal_);
  Haenge(unten, ueberwachen_);
  for (const Ref<DockContent>& c : dokumente)
    Haenge(mitte, c);

  DockSplitPanel::SetLength(links.get(), GridLength(kLinksBreite, GridUnitType::Pixel));
  DockSplitPanel::SetLength(rechts.get(), GridLength(kRechtsBreite, GridUnitType::Pixel));
  DockSplitPanel::SetLength(unten.get(), GridLength(kUntenHoehe, GridUnitType::Pixel));
  auto senkrecht = Neu<DockSplitPanel>();
  senkrecht->SetOrientation(Orientation::Vertical);
  senkrecht->Children().Add(mitte);
  senkrecht->Children().Add(unten);
  auto waagrecht = Neu<DockSplitPanel>();
  waagrecht->SetOrientation(Orientation::Horizontal);
  waagrecht->Children().Add(links);
  waagrecht->Children().Add(senkrecht);
  waagrecht->Children().Add(rechts);
  andocken_->SetRoot(waagrecht);
  if (aktiv && aktiv->Gruppe() == mitte)
    andocken_->Show(aktiv);
}

namespace {

// Ob eine Warnung des Andockverwalters eine der Ids nennt (sie steht in „…“).
bool NenntId(std::string_view warnung, const std::set<std::string, std::less<>>& ids) {
  constexpr std::string_view kAuf = "„", kZu = "“";
  const std::size_t anfang = warnung.find(kAuf);
  if (anfang == std::string_view::npos)
    return false;
  const std::size_t ende = warnung.find(kZu, anfang + kAuf.size());
  return ende != std::string_view::npos &&
         ids.contains(warnung.substr(anfang + kAuf.size(), ende - anfang - kAuf.size()));
}

}  // namespace

void Hauptfenster::LadeAnordnung() {
  Abschnitt("LadeAnordnung");
  const fs::path datei = AnordnungsDatei();
  bool beschaedigt = false;
  try {
    base::Dateiinhalt inhalt = base::LiesDatei(datei, kMaxAnordnung);
    if (inhalt.zustand == base::Dateiinhalt::Zustand::Fehlt)
      return;
    if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross)
      throw base::EaFehler(datei.string() + " ist grösser als 4 MiB.");
    std::map<std::string, Ref<DockContent>, std::less<>> tafel;
    for (const Ref<DockContent>& w : Werkzeugfenster())
      if (!tafel.emplace(w->Id(), w).second)
        throw base::UngueltigeOperationFehler("Die Id „" + w->Id() + "“ gehört zwei Werkzeugfenstern.");
    std::set<std::string, std::less<>> unbekannt;
    const DockLayoutResult ergebnis =
        andocken_->LoadLayout(inhalt.bytes, [&tafel, &unbekannt](const std::string& id) -> Ref<DockContent> {
          const auto it = tafel.find(id);
          if (it != tafel.end())
            return it->second;
          unbekannt.insert(id);
          return nullptr;
        });
    beschaedigt = !ergebnis.Success;
    for (const std::string& warnung : ergebnis.Messages) {
      if (ergebnis.Success && NenntId(warnung, unbekannt))
        continue;
      ladewarnungen_.push_back(datei.string() + ": " + warnung);
      beschaedigt = true;
    }
  } catch (const base::Fehler& e) {
    ladewarnungen_.push_back(std::string("Die Fensteranordnung liess sich nicht laden: ") + e.what());
    BaueStandardanordnung();
    beschaedigt = true;
  }
  if (beschaedigt)
    BewahreAnordnung(datei);
}

void Hauptfenster::BewahreAnordnung(const fs::path& datei) {
  // Nur eine Datei: was sonst an ihrer Stelle steht (ein Ordner), ersetzt auch das Speichern nicht.
  struct stat info {};
  if (::lstat(datei.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    return;
  try {
    const fs::path bewahrt = base::BewahreAuf(datei, "beschaedigt");
    ladewarnungen_.push_back("Die beschädigte Fensteranordnung ist aufbewahrt als „" + bewahrt.string() +
                             "“; beim Beenden entsteht eine neue.");
  } catch (const base::Fehler& e) {
    anordnungBewahren_ = true;
    ladewarnungen_.push_back(std::string("Die beschädigte Fensteranordnung bleibt stehen und wird nicht "
                                         "überschrieben: ") +
                             e.what());
  }
}

void Hauptfenster::SpeichereAnordnung() {
  Abschnitt("SpeichereAnordnung");
  if (anordnungBewahren_) {
    MeldeBeimSchliessen("Die Fensteranordnung wurde nicht gespeichert: „" + AnordnungsDatei().string() +
                        "“ ist beschädigt und liess sich nicht beiseitelegen.");
    return;
  }
  try {
    base::SchreibeAtomar(AnordnungsDatei(), andocken_->SaveLayout());
  } catch (const base::Fehler& e) {
    MeldeBeimSchliessen(std::string("Die Fensteranordnung liess sich nicht speichern: ") + e.what());
  }
}

void Hauptfenster::MeldeBeimSchliessen(const std::string& zeile) {
  ausgabe_->Schreibe(std::string(kAllgemein), zeile + "\n");
  std::cerr << zeile << '\n';
}

}  // namespace velmor::studio::app
