/*
 * Shows the breakpoints of a store as an editable table. Aktualisiere copies the store into
 * zeilen_ and into row objects of the same order. An edited cell does not touch its row: it builds
 * a changed copy of the breakpoint and passes it through Schreibe and Aendere to the store. The
 * table shows the new value once Aktualisiere has run again. Selection, double tap and Delete work
 * on indexes into zeilen_, so list and table must be rebuilt together.
 */
#include "studio/app/HaltepunkteFenster.h"

#include "base/Fehler.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

// A path without a slash comes back whole; "/src/main.c" gives "main.c".
std::string Dateiname(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

// Only these six ASCII characters count, whatever the locale; a no-break space in UTF-8 stays part
// of the text.
bool Weiss(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Schreibt über das Fenster der Zeile; ohne Fenster bleibt alles, wie es war.
void Schreibe(HaltepunktZeile& zeile, const core::Haltepunkt& neu) {
  // The row knows its window only weakly; the lock keeps the window alive for the length of the
  // call.
  if (auto fenster = zeile.Fenster())
    fenster->Aendere(zeile.Eintrag(), neu);
}

}  // namespace

std::string HaltepunktEintrag::Ort() const {
  // Lines are stored from zero and shown from one. The widening to 64 bits comes before the
  // addition, so the largest 32-bit line cannot overflow.
  return Dateiname(Haltepunkt.Datei) + ", Zeile " + std::to_string(std::int64_t(Haltepunkt.Zeile) + 1);
}

std::string Druckform(const HaltepunktEintrag& e) {
  const core::Haltepunkt& h = e.Haltepunkt;
  // The line appears here as stored, counted from zero, unlike in Ort. An absent condition, hit
  // count or log message prints the same as an empty one.
  return "HaltepunktEintrag { Haltepunkt = Haltepunkt { Datei = " + h.Datei +
         ", Zeile = " + std::to_string(h.Zeile) + ", Bedingung = " + h.Bedingung.value_or("") +
         ", Trefferzahl = " + h.Trefferzahl.value_or("") + ", Protokoll = " + h.Protokoll.value_or("") +
         ", Aktiv = " + (h.Aktiv ? "True" : "False") + " } }";
}

const Typ& HaltepunktZeile::KlassenTyp() {
  static const Typ t("HaltepunktZeile", &VelmorObject::KlassenTyp());
  return t;
}

bool HaltepunktZeile::Equals(const VelmorObject& anderes) const noexcept {
  // The type is compared first, because the cast below holds only for a HaltepunktZeile. The
  // window is left out, so a rebuilt row equals the old row of an unchanged breakpoint.
  return &anderes.TypVon() == &KlassenTyp() &&
         static_cast<const HaltepunktZeile&>(anderes).eintrag_ == eintrag_;
}

std::size_t HaltepunktZeile::GetHashCode() const noexcept {
  // Equal rows have equal file and line, so they hash alike. Rows that differ only in condition or
  // state share a hash, and Equals tells them apart.
  return std::hash<std::string>()(eintrag_.Haltepunkt.Datei) * 31 + std::size_t(eintrag_.Haltepunkt.Zeile);
}

const Typ& HaltepunkteFenster::KlassenTyp() {
  static const Typ t("HaltepunkteFenster", &DockPane::KlassenTyp());
  return t;
}

HaltepunkteFenster::HaltepunkteFenster(core::Haltepunkte* speicher, Aktion gewaehlt)
    : speicher_(speicher), gewaehlt_(std::move(gewaehlt)) {
  if (!speicher_)
    throw base::ArgumentNullFehler("speicher");
}

// Narrows the range [a, e) from both ends. For "  x > 3 " a stops at 2 and e at 7, which leaves
// the five characters "x > 3"; blanks inside the text stay.
std::optional<std::string> HaltepunkteFenster::Bereinige(std::string_view text) {
  std::size_t a = 0, e = text.size();
  while (a < e && Weiss(text[a]))
    ++a;
  while (e > a && Weiss(text[e - 1]))
    --e;
  if (a == e)
    return std::nullopt;
  return std::string(text.substr(a, e - a));
}

Ref<DataGridTextColumn> HaltepunkteFenster::Text(const std::string& kopf, Lesen lesen, Kopie kopie,
                                                 double breite) {
  auto spalte = Neu<DataGridTextColumn>();
  spalte->SetHeader(Neu<Zeichenkette>(kopf));
  spalte->SetWidth(GridLength(breite, GridUnitType::Pixel));
  spalte->SetSortMemberPath(kopf);
  std::shared_ptr<const IBindingPath<HaltepunktZeile, std::string>> pfad =
      BindingPath::Stufe<HaltepunktZeile, std::string>(
          kopf.c_str(),
          [lesen](HaltepunktZeile& z) { return lesen(z.Eintrag().Haltepunkt).value_or(std::string()); },
          [kopie](HaltepunktZeile& z, const std::string& text) {
            // The copy starts from the row's whole breakpoint, so fields of other columns survive
            // the write.
            Schreibe(z, kopie(z.Eintrag().Haltepunkt, Bereinige(text)));
          });
  spalte->SetBinding(Zellbindung<>::Aus(std::move(pfad), true));
  return spalte;
}

void HaltepunkteFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle(std::string(kTitel));
  // The window owns the table and the table owns its handlers; a strong pointer in them would
  // close a circle and keep the window alive forever.
  const auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());

  tabelle_ = Neu<DataGrid>();
  tabelle_->SetSelectionMode(SelectionMode::Single);
  // Die Zeilen spiegeln einen Speicher: das Gitter selbst legt keine an und entfernt keine.
  tabelle_->SetValue(DataGrid::CanUserDeleteRowsProperty, false);
  tabelle_->SetValue(DataGrid::CanUserAddRowsProperty, false);

  auto aktiv = Neu<DataGridCheckBoxColumn>();
  aktiv->SetHeader(Neu<Zeichenkette>(""));
  aktiv->SetWidth(GridLength(32, GridUnitType::Pixel));
  aktiv->SetSortMemberPath("Aktiv");
  std::shared_ptr<const IBindingPath<HaltepunktZeile, bool>> aktivPfad =
      BindingPath::Stufe<HaltepunktZeile, bool>(
          "Aktiv", [](HaltepunktZeile& z) { return z.Eintrag().Haltepunkt.Aktiv; },
          [](HaltepunktZeile& z, const bool& an) {
            core::Haltepunkt neu = z.Eintrag().Haltepunkt;
            neu.Aktiv = an;
            Schreibe(z, neu);
          });
  aktiv->SetBinding(Zellbindung<>::Aus(std::move(aktivPfad), true));
  tabelle_->Columns().Add(aktiv);

  auto ort = Neu<DataGridTextColumn>();
  ort->SetHeader(Neu<Zeichenkette>("Ort"));
  ort->SetWidth(GridLength(240, GridUnitType::Pixel));
  // The place is derived from file and line, so this column has no setter and its binding is
  // created with false.
  ort->SetIsReadOnly(true);
  ort->SetSortMemberPath("Ort");
  std::shared_ptr<const IBindingPath<HaltepunktZeile, std::string>> ortPfad =
      BindingPath::Stufe<HaltepunktZeile, std::string>("Ort",
                                                       [](HaltepunktZeile& z) { return z.Eintrag().Ort(); });
  ort->SetBinding(Zellbindung<>::Aus(std::move(ortPfad), false));
  tabelle_->Columns().Add(ort);

  tabelle_->Columns().Add(Text(
      "Bedingung", [](const core::Haltepunkt& h) { return h.Bedingung; },
      [](const core::Haltepunkt& h, std::optional<std::string> t) {
        core::Haltepunkt neu = h;
        neu.Bedingung = std::move(t);
        return neu;
      },
      160));
  tabelle_->Columns().Add(Text(
      "Trefferzahl", [](const core::Haltepunkt& h) { return h.Trefferzahl; },
      [](const core::Haltepunkt& h, std::optional<std::string> t) {
        core::Haltepunkt neu = h;
        neu.Trefferzahl = std::move(t);
        return neu;
      },
      160));
  tabelle_->Columns().Add(Text(
      "Protokollmeldung", [](const core::Haltepunkt& h) { return h.Protokoll; },
      [](const core::Haltepunkt& h, std::optional<std::string> t) {
        core::Haltepunkt neu = h;
        neu.Protokoll = std::move(t);
        return neu;
      },
      160));

  tabelle_->AddHandler(UIElement::DoubleTappedEvent,
                       RoutedEventHandler<TappedEventArgs>([schwach](VelmorObject&, TappedEventArgs&) {
                         if (auto selbst = schwach.lock())
                           static_cast<HaltepunkteFenster&>(*selbst).Doppeltipp();
                       }));
  tabelle_->AddHandler(UIElement::KeyDownEvent,
                       RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
                         if (e.Key != Key::Delete)
                           return;
                         // The key counts as handled only if a row was selected; otherwise Delete
                         // travels on to other listeners.
                         if (auto selbst = schwach.lock())
                           if (static_cast<HaltepunkteFenster&>(*selbst).Entferne())
                             e.Handled = true;
                       }));
  SetContent(tabelle_);
  Aktualisiere();
}

void HaltepunkteFenster::Aktualisiere() {
  zeilen_.clear();
  for (auto& h : speicher_->Alle())
    zeilen_.push_back({std::move(h)});
  // Before NachDemBau only the list is filled; the table takes it over when it exists.
  if (!tabelle_)
    return;
  const auto fenster = std::static_pointer_cast<HaltepunkteFenster>(shared_from_this());
  std::vector<ObjektRef> elemente;
  elemente.reserve(zeilen_.size());
  for (const auto& z : zeilen_)
    elemente.push_back(Neu<HaltepunktZeile>(z, fenster));
  tabelle_->SetItemsSource(Neu<ObservableCollection>(std::move(elemente)));
}

void HaltepunkteFenster::Aendere(const HaltepunktEintrag& zeile, const core::Haltepunkt& neu) {
  // Leaving a cell without a change would otherwise write the same breakpoint to the store again.
  if (neu == zeile.Haltepunkt)
    return;
  speicher_->Setze(neu);
}

std::int32_t HaltepunkteFenster::GewaehlteZeile() const {
  // Nach einem Klick auf einen Spaltenkopf in der Folge der eigenen Liste, nicht der Sicht.
  const std::int32_t i = tabelle_ ? tabelle_->ErsteGewaehlteBasiszeile() : -1;
  // The range check catches a selection that no longer fits zeilen_; every such case becomes -1,
  // which callers read as no row.
  return i >= 0 && std::size_t(i) < zeilen_.size() ? i : -1;
}

void HaltepunkteFenster::Doppeltipp() {
  const std::int32_t i = GewaehlteZeile();
  if (i < 0 || !gewaehlt_)
    return;
  // A copy, because the callback may lead to Aktualisiere, which clears zeilen_ and would leave a
  // reference dangling.
  const core::Haltepunkt h = zeilen_[std::size_t(i)].Haltepunkt;
  gewaehlt_(h);
}

bool HaltepunkteFenster::Entferne() {
  const std::int32_t i = GewaehlteZeile();
  if (i < 0)
    return false;
  // Copied for the same reason: removing can trigger a rebuild of the list while file and line are
  // still in use.
  const core::Haltepunkt h = zeilen_[std::size_t(i)].Haltepunkt;
  speicher_->Entferne(h.Datei, h.Zeile);
  return true;
}

}  // namespace velmor::studio::app
