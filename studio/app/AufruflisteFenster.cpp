/*
 * Turns plain thread and frame values into the items of a picker and a table, and turns selections
 * there back into events. Setze keeps threads_ and zeilen_ in the same order as the items, so a
 * selected index leads straight to its entry. Double tap and Enter go through GewaehlteZeile and
 * Waehle to the frame event; a change in the picker goes through ThreadwahlGeaendert to the thread
 * event. Until NachDemBau has built the controls, Setze and Leere update only the lists.
 */
#include "studio/app/AufruflisteFenster.h"

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/core/BindingPath.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

std::string Dateiname(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

// Picks the separator from the last character of ziel: a space right after the opening brace,
// otherwise a comma. ziel must not be empty, because back() on an empty string is undefined.
void Feld(std::string& ziel, const char* name, const std::string& wert) {
  ziel += ziel.back() == '{' ? " " : ", ";
  ziel += name;
  ziel += " = ";
  ziel += wert;
}

template <class T>
std::string Optional(const std::optional<T>& wert) {
  if (!wert)
    return {};
  // This has to be if constexpr: std::to_string has no overload for std::string, and a plain if
  // would still compile both branches.
  if constexpr (std::is_same_v<T, std::string>)
    return *wert;
  else
    return std::to_string(*wert);
}

}  // namespace

std::string AufrufEintrag::Ort() const {
  // A file takes precedence over a source name. Zeile counts from 0, so 6 is shown as 7; widening
  // to 64 bits first keeps the largest 32-bit value from overflowing.
  if (Rahmen.Datei)
    return Dateiname(*Rahmen.Datei) + ", Zeile " + std::to_string(std::int64_t(Rahmen.Zeile) + 1);
  if (Rahmen.Quellname)
    return *Rahmen.Quellname + " (ohne Datei)";
  return "[Keine Quelle]";
}

std::string Druckform(const core::DebugRahmen& r) {
  std::string t = "DebugRahmen {";
  Feld(t, "Id", std::to_string(r.Id));
  Feld(t, "Name", r.Name);
  Feld(t, "Datei", Optional(r.Datei));
  Feld(t, "Quellreferenz", Optional(r.Quellreferenz));
  Feld(t, "Quellname", Optional(r.Quellname));
  Feld(t, "Zeile", std::to_string(r.Zeile));
  Feld(t, "Spalte", std::to_string(r.Spalte));
  return t + " }";
}

std::string Druckform(const AufrufEintrag& e) {
  std::string t = "AufrufEintrag {";
  Feld(t, "Rahmen", Druckform(e.Rahmen));
  Feld(t, "Pfeil", e.Pfeil);
  return t + " }";
}

const Typ& AufrufZeile::KlassenTyp() {
  static const Typ t("AufrufZeile", &VelmorObject::KlassenTyp());
  return t;
}

bool AufrufZeile::Equals(const VelmorObject& anderes) const noexcept {
  // The type check must come first, because the static_cast is valid only for an AufrufZeile. The
  // class is final, so comparing the exact type misses no subclass.
  return &anderes.TypVon() == &KlassenTyp() && static_cast<const AufrufZeile&>(anderes).eintrag_ == eintrag_;
}

std::size_t AufrufZeile::GetHashCode() const noexcept {
  // Covers only two of the compared fields. Equal rows still hash equally, while rows that differ
  // only in Zeile, for example, share a hash.
  return std::hash<std::int32_t>()(eintrag_.Rahmen.Id) * 31 + std::hash<std::string>()(eintrag_.Pfeil);
}

const Typ& AufruflisteFenster::KlassenTyp() {
  static const Typ t("AufruflisteFenster", &DockPane::KlassenTyp());
  return t;
}

Ref<DataGridTextColumn> AufruflisteFenster::Spalte(const std::string& kopf,
                                                   std::function<std::string(const AufrufEintrag&)> wert,
                                                   double breite) {
  auto spalte = Neu<DataGridTextColumn>();
  spalte->SetHeader(Neu<Zeichenkette>(kopf));
  spalte->SetWidth(GridLength(breite, GridUnitType::Pixel));
  spalte->SetIsReadOnly(true);
  // The sort path and the binding step both use this name, so the column without a header still
  // has one.
  const std::string name = kopf.empty() ? "Pfeil" : kopf;
  spalte->SetSortMemberPath(name);
  std::shared_ptr<const IBindingPath<AufrufZeile, std::string>> pfad =
      BindingPath::Stufe<AufrufZeile, std::string>(
          name.c_str(), [wert = std::move(wert)](AufrufZeile& z) { return wert(z.Eintrag()); });
  spalte->SetBinding(Zellbindung<>::Aus(std::move(pfad), false));
  return spalte;
}

void AufruflisteFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle(std::string(kTitel));
  // weak_from_this yields nothing during construction, so the handlers are attached here. They
  // hold the window weakly because it owns the controls they hang on; a strong reference would
  // close a cycle and keep the window alive.
  const auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());

  threadwahl_ = Neu<ComboBox>();
  threadwahl_->SetValue(FrameworkElement::MinWidthProperty, 200.0);
  threadwahl_->SetMargin(Thickness{4, 4, 4, 4});
  threadwahl_->AddHandler(
      Selector::SelectionChangedEvent,
      RoutedEventHandler<SelectionChangedEventArgs>([schwach](VelmorObject&, SelectionChangedEventArgs&) {
        if (auto selbst = schwach.lock())
          static_cast<AufruflisteFenster&>(*selbst).ThreadwahlGeaendert();
      }));

  tabelle_ = Neu<DataGrid>();
  tabelle_->SetIsReadOnly(true);
  tabelle_->SetSelectionMode(SelectionMode::Single);
  tabelle_->Columns().Add(Spalte(
      "", [](const AufrufEintrag& e) { return e.Pfeil; }, 44));
  tabelle_->Columns().Add(Spalte(
      "Name", [](const AufrufEintrag& e) { return e.Rahmen.Name; }, 420));
  tabelle_->Columns().Add(Spalte(
      "Ort", [](const AufrufEintrag& e) { return e.Ort(); }, 220));
  tabelle_->AddHandler(UIElement::DoubleTappedEvent,
                       RoutedEventHandler<TappedEventArgs>([schwach](VelmorObject&, TappedEventArgs&) {
                         if (auto selbst = schwach.lock()) {
                           auto& f = static_cast<AufruflisteFenster&>(*selbst);
                           f.Waehle(f.GewaehlteZeile());
                         }
                       }));
  tabelle_->AddHandler(UIElement::KeyDownEvent,
                       RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
                         if (e.Key != Key::Enter)
                           return;
                         if (auto selbst = schwach.lock()) {
                           auto& f = static_cast<AufruflisteFenster&>(*selbst);
                           e.Handled = true;
                           f.Waehle(f.GewaehlteZeile());
                         }
                       }));

  auto panel = Neu<DockPanel>();
  DockPanel::SetDock(threadwahl_.get(), Dock::Top);
  panel->Children().Add(threadwahl_);
  panel->Children().Add(tabelle_);
  SetContent(panel);
  tabelle_->SetItemsSource(Neu<ObservableCollection>());
}

void AufruflisteFenster::Setze(std::vector<protocols::DapThread> threads,
                               std::optional<std::int32_t> threadId,
                               const std::vector<core::DebugRahmen>& rahmen,
                               const std::optional<core::DebugRahmen>& gewaehlt) {
  {
    // Die Auswahl meldet ihr eigenes Füllen; das ist keine Wahl des Benutzers.
    setztGerade_ = true;
    // Clears the mark when the block is left, also by an exception. If it stayed set,
    // ThreadwahlGeaendert would swallow the user's later choices.
    struct Zuruecksetzen {
      bool& marke;
      ~Zuruecksetzen() { marke = false; }
    } zurueck{setztGerade_};
    threads_ = std::move(threads);
    std::vector<ObjektRef> texte;
    texte.reserve(threads_.size());
    std::int32_t index = -1;
    for (std::size_t i = 0; i < threads_.size(); ++i) {
      texte.push_back(Neu<Zeichenkette>("[" + std::to_string(threads_[i].Id) + "] " + threads_[i].Name));
      // The first match wins: Ids 4, 7, 7 with threadId 7 give index 1. Without a threadId or a
      // match the index stays -1.
      if (index < 0 && threadId && threads_[i].Id == *threadId)
        index = std::int32_t(i);
    }
    if (threadwahl_) {
      threadwahl_->SetItemsSource(Neu<ObservableCollection>(std::move(texte)));
      threadwahl_->SetSelectedIndex(index);
    }
  }

  zeilen_.clear();
  zeilen_.reserve(rahmen.size());
  std::vector<ObjektRef> elemente;
  elemente.reserve(rahmen.size());
  for (std::size_t i = 0; i < rahmen.size(); ++i) {
    const char* pfeil = "";
    // The top frame keeps its own arrow even when it is the chosen one. For Ids 10, 11, 12 with 11
    // chosen, the arrows are ▶, ➔ and empty; with 10 chosen, only the first row has one.
    if (gewaehlt && rahmen[i].Id == gewaehlt->Id && i > 0)
      pfeil = "➔";
    else if (i == 0)
      pfeil = "▶";
    // Both lists grow in step, so base row i of the table is zeilen_[i], which Waehle relies on.
    // The table element holds its own copy of the entry.
    zeilen_.push_back({rahmen[i], pfeil});
    elemente.push_back(Neu<AufrufZeile>(zeilen_.back()));
  }
  if (tabelle_)
    tabelle_->SetItemsSource(Neu<ObservableCollection>(std::move(elemente)));
}

void AufruflisteFenster::Leere() {
  threads_.clear();
  if (threadwahl_) {
    setztGerade_ = true;
    threadwahl_->SetItemsSource(nullptr);
    setztGerade_ = false;
  }
  zeilen_.clear();
  if (tabelle_)
    tabelle_->SetItemsSource(Neu<ObservableCollection>());
}

void AufruflisteFenster::Waehle(std::int32_t index) {
  // This also catches the -1 that GewaehlteZeile returns when no row is selected. Without
  // subscribers the frame is not even copied.
  if (index < 0 || std::size_t(index) >= zeilen_.size() || !rahmenGewaehlt_.HatAbonnenten())
    return;
  // Eine Kopie: ein Handler darf das Fenster neu füllen.
  const core::DebugRahmen rahmen = zeilen_[std::size_t(index)].Rahmen;
  rahmenGewaehlt_.Loese(rahmen);
}

void AufruflisteFenster::ThreadwahlGeaendert() {
  if (setztGerade_ || !threadwahl_)
    return;
  const std::int32_t i = threadwahl_->SelectedIndex();
  if (i < 0 || std::size_t(i) >= threads_.size() || !threadGewaehlt_.HatAbonnenten())
    return;
  // Reports the thread's Id, not its position: with Ids 4 and 7, choosing the second entry reports
  // 7.
  threadGewaehlt_.Loese(threads_[std::size_t(i)].Id);
}

std::int32_t AufruflisteFenster::GewaehlteZeile() const {
  // Die Auswahl des Gitters selbst (sein SelectedIndex folgt ihr erst beim nächsten Quellwechsel),
  // nach einem Klick auf einen Spaltenkopf in der Folge der eigenen Liste, nicht der Sicht.
  return tabelle_ ? tabelle_->ErsteGewaehlteBasiszeile() : -1;
}

}  // namespace velmor::studio::app
