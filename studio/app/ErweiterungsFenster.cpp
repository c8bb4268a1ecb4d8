/*
 * Builds the dock document that lists the extensions and turns clicks on it into calls on the main
 * window. Switching, removing and installing share one path: a method asks the Hauptfenster, puts
 * the outcome into the hint line and then runs Aktualisiere. Aktualisiere recomputes zeilen_
 * through the static Baue and makes a new view for every row, so the rows and the children of
 * ansichten_ keep the same order. The main window is held weakly and locked before use; once it is
 * gone, the actions do nothing. NachDemBau has to run before the other methods, because it creates
 * the hint line and the row panel they write to.
 */
#include "studio/app/ErweiterungsFenster.h"

#include <algorithm>
#include <set>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "studio/app/Dialoge.h"
#include "studio/app/Hauptfenster.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/ErweiterungsPaket.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

const Typ& ErweiterungsFenster::KlassenTyp() {
  static const Typ t("ErweiterungsFenster", &DockDocument::KlassenTyp());
  return t;
}

// shared_from_this throws if the main window is not yet owned by a shared_ptr. The controls are
// not built here, because weak_from_this of this object gives nothing usable while its constructor
// runs; NachDemBau does that.
ErweiterungsFenster::ErweiterungsFenster(Hauptfenster& fenster)
    : fenster_(std::static_pointer_cast<Hauptfenster>(fenster.shared_from_this())) {}

namespace {

// The action lives inside the button's handler, so callers should capture weak references in it,
// not an owner of the button.
Ref<Button> Knopf(const std::string& text, std::function<void()> aktion) {
  auto knopf = Neu<Button>();
  knopf->SetContent(text);
  knopf->AddHandler(ButtonBase::ClickEvent,
                    [aktion = std::move(aktion)](VelmorObject&, RoutedEventArgs&) { aktion(); });
  return knopf;
}

}  // namespace

void ErweiterungsFenster::NachDemBau() {
  DockDocument::NachDemBau();
  SetId(std::string(kId));
  SetTitle("Erweiterungen");

  // The buttons below belong to this document. A strong reference in their handlers would close a
  // cycle, and neither side would ever be freed.
  const Schwach<VelmorObject> schwach = weak_from_this();
  // Casting an empty pointer gives an empty pointer, so the handlers need to test only the result.
  const auto selbst = [schwach]() -> Ref<ErweiterungsFenster> {
    return std::static_pointer_cast<ErweiterungsFenster>(schwach.lock());
  };
  auto knoepfe = Neu<StackPanel>();
  knoepfe->SetOrientation(Orientation::Horizontal);
  knoepfe->SetSpacing(8);
  // The returned task is dropped here; InstalliereAsync keeps the document alive by itself while
  // the dialog is open.
  knoepfe->Children().Add(Knopf("Aus Datei installieren…", [selbst] {
    if (const auto f = selbst())
      f->InstalliereAsync(std::nullopt);
  }));
  knoepfe->Children().Add(Knopf("Neu laden", [selbst] {
    if (const auto f = selbst())
      if (const auto h = f->fenster_.lock())
        h->Befehle().AusfuehrenAsync("studio.neuLaden");
  }));

  hinweis_ = Neu<TextBlock>();
  hinweis_->SetMargin(Thickness{0, 4, 0, 4});
  hinweis_->SetTextWrapping(TextWrapping::Wrap);

  ansichten_ = Neu<StackPanel>();
  ansichten_->SetOrientation(Orientation::Vertical);
  ansichten_->SetSpacing(4);

  auto stapel = Neu<StackPanel>();
  stapel->SetOrientation(Orientation::Vertical);
  stapel->SetMargin(Thickness{12, 12, 12, 12});
  stapel->SetSpacing(8);
  stapel->Children().Add(knoepfe);
  stapel->Children().Add(hinweis_);
  stapel->Children().Add(ansichten_);
  auto rollen = Neu<ScrollViewer>();
  rollen->SetContent(stapel);
  SetContent(rollen);
  // Has to come after ansichten_ is created, because the first filling clears and refills that
  // panel.
  Aktualisiere();
}

std::string ErweiterungsFenster::Hinweis() const {
  return hinweis_->Text();
}

void ErweiterungsFenster::ZeigeHinweis(const std::string& text) {
  hinweis_->SetText(text);
}

// Takes everything it needs as arguments, so the rows can be computed without a window. Without a
// schalter, every extension counts as switched on.
std::vector<ErweiterungsZeile> ErweiterungsFenster::Baue(
    const std::vector<core::GefundeneErweiterung>& gefunden,
    const std::vector<protocol::Manifest>& installiert, const core::ErweiterungsSchalter* schalter,
    const std::function<bool(const protocol::Manifest&)>& benutzer) {
  const auto an = [schalter](const std::string& id) { return !schalter || !schalter->IstAus(id); };
  // Sorts pointers into gefunden, which leaves the caller's list untouched and copies no
  // manifests. They stay valid because gefunden does not change during the call.
  std::vector<const core::GefundeneErweiterung*> folge;
  folge.reserve(gefunden.size());
  for (const auto& g : gefunden)
    folge.push_back(&g);
  const base::Sortierfolge& sortierung = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
  std::stable_sort(folge.begin(), folge.end(), [&sortierung](const auto* a, const auto* b) {
    return sortierung.Vergleiche(a->Manifest.Name, b->Manifest.Name) < 0;
  });
  std::vector<ErweiterungsZeile> zeilen;
  zeilen.reserve(folge.size() + installiert.size());
  std::set<std::string, std::less<>> ids;
  for (const auto* g : folge) {
    const auto& m = g->Manifest;
    zeilen.push_back({m.Id, m.Name, m.Version, !benutzer(m), an(m.Id)});
    ids.insert(m.Id);
  }
  // insert reports true only for an id that has no row yet. With a 1.0 found and a 1.1 and b 2.0
  // installed in this run, the rows are a 1.0 and b 2.0: the found entry wins.
  for (const auto& m : installiert)
    if (ids.insert(m.Id).second)
      zeilen.push_back({m.Id, m.Name, m.Version, false, an(m.Id)});
  return zeilen;
}

std::string ErweiterungsFenster::Zeilentext(const ErweiterungsZeile& zeile) {
  return zeile.Name + " " + zeile.Version + "  ·  " + zeile.Id + "  ·  " +
         (zeile.Mitgeliefert ? "mitgeliefert" : "installiert");
}

// If the main window is gone, the list ends up empty instead of keeping old rows.
void ErweiterungsFenster::Aktualisiere() {
  zeilen_.clear();
  const auto h = fenster_.lock();
  if (h)
    zeilen_ = Baue(h->Verwaltung().Gefunden(), h->Installierte(), h->Schalter(),
                   [&h](const protocol::Manifest& m) { return h->IstBenutzerErweiterung(m); });
  ansichten_->Children().Clear();
  for (const auto& z : zeilen_)
    ansichten_->Children().Add(Zeilenansicht(z));
}

// The handlers copy the id, because zeile refers to an element of zeilen_ that the next
// Aktualisiere destroys.
Ref<UIElement> ErweiterungsFenster::Zeilenansicht(const ErweiterungsZeile& zeile) {
  const Schwach<VelmorObject> schwach = weak_from_this();
  auto panel = Neu<DockPanel>();
  panel->SetMargin(Thickness{0, 2, 0, 2});
  auto kaestchen = Neu<CheckBox>();
  kaestchen->SetContent("An");
  kaestchen->SetMargin(Thickness{0, 0, 8, 0});
  // Set before the handler is attached, so filling a row cannot reach Schalte.
  kaestchen->SetIsChecked(zeile.An);
  // The checkbox stores the handler; a strong reference to itself in there would keep it alive
  // forever.
  const Schwach<CheckBox> schwachesKaestchen = kaestchen;
  kaestchen->AddHandler(ButtonBase::ClickEvent,
                        [schwach, schwachesKaestchen, id = zeile.Id](VelmorObject&, RoutedEventArgs&) {
                          const auto f = std::static_pointer_cast<ErweiterungsFenster>(schwach.lock());
                          const auto k = schwachesKaestchen.lock();
                          if (f && k)
                            f->Schalte(id, k->IsChecked().value_or(false));
                        });
  DockPanel::SetDock(kaestchen.get(), Dock::Left);
  panel->Children().Add(kaestchen);
  // Matches Hauptfenster::EntferneErweiterung, which refuses a found extension that is not the
  // user's own.
  if (!zeile.Mitgeliefert) {
    auto entfernen = Knopf("Entfernen", [schwach, id = zeile.Id] {
      if (const auto f = std::static_pointer_cast<ErweiterungsFenster>(schwach.lock()))
        f->Entferne(id);
    });
    DockPanel::SetDock(entfernen.get(), Dock::Right);
    panel->Children().Add(entfernen);
  }
  auto text = Neu<TextBlock>();
  text->SetText(Zeilentext(zeile));
  text->SetVerticalAlignment(VerticalAlignment::Center);
  panel->Children().Add(text);
  return panel;
}

// Does nothing if the main window or its switch store is missing. The three caught error types
// become a hint; other exceptions go on to the caller.
void ErweiterungsFenster::Schalte(const std::string& id, bool an) {
  const auto h = fenster_.lock();
  if (!h || !h->Schalter())
    return;
  try {
    h->Schalter()->Setze(id, an);
    ZeigeHinweis(std::string(kNeuLadenHinweis));
  } catch (const base::EaFehler& e) {
    ZeigeHinweis(std::string("Die Einstellung liess sich nicht speichern: ") + e.what());
  } catch (const base::UngueltigeOperationFehler& e) {
    ZeigeHinweis(std::string("Die Einstellung liess sich nicht speichern: ") + e.what());
  } catch (const base::ArgumentFehler& e) {
    ZeigeHinweis(std::string("Die Einstellung liess sich nicht speichern: ") + e.what());
  }
  // Also runs after a failed save, so the checkbox shows what the store reports and not what was
  // clicked. It stays last because it drops the row whose handler may be calling, and id can refer
  // to that handler's capture.
  Aktualisiere();
}

void ErweiterungsFenster::Entferne(const std::string& id) {
  const auto h = fenster_.lock();
  if (!h)
    return;
  // On success the main window has also erased its entry in installiert_, so a row that came only
  // from there disappears with the refresh below.
  if (h->EntferneErweiterung(id))
    ZeigeHinweis("„" + id + "“ ist entfernt. " + std::string(kNeuLadenHinweis));
  else
    ZeigeHinweis("„" + id +
                 "“ liess sich nicht entfernen (sie ist geladen): ausschalten, neu laden, dann entfernen.");
  Aktualisiere();
}

base::Aufgabe<void> ErweiterungsFenster::InstalliereAsync(std::optional<std::string> paket) {
  // Keeps the document alive across the co_await, even if it is closed while the dialog is open.
  const Ref<ErweiterungsFenster> halten = std::static_pointer_cast<ErweiterungsFenster>(shared_from_this());
  auto h = fenster_.lock();
  if (!h)
    co_return;
  if (!paket) {
    paket = co_await Dialoge::DateiAsync(h, std::string(kDialogtitel));
    if (!paket)
      co_return;
    h = fenster_.lock();
    if (!h)
      co_return;
  }
  // Installiere also records the manifest in the main window, replacing one with the same id; that
  // is how the refresh below finds the new row. An error takes precedence over a manifest when the
  // hint is chosen.
  const core::PaketErgebnis ergebnis = h->Installiere(*paket);
  if (ergebnis.Fehler)
    ZeigeHinweis(*ergebnis.Fehler);
  else if (ergebnis.Manifest)
    ZeigeHinweis("„" + ergebnis.Manifest->Name + "“ " + ergebnis.Manifest->Version + " ist installiert. " +
                 std::string(kNeuLadenHinweis));
  Aktualisiere();
}

}  // namespace velmor::studio::app
