// Bearbeiten einer Zelle an Ort und Stelle: wer bearbeiten darf, wie ein Bearbeiten beginnt (F2,
// Tippen, Doppelklick), die Ereignisse darum, wie es endet (Enter, Tab, Escape, Fokusverlust, Wechsel
// der aktuellen Zelle, Quelländerungen), wie Fehler gezeigt werden, und das sofortige Schreiben
// ohne Editor (Kästchen, Werte der Barrierefreiheit). Die Generation unterscheidet Bearbeitungen, die
// Version die Zustände des Schreibschutzes: so merkt das Gitter, wenn Handler ein Bearbeiten beenden,
// neu beginnen oder verbieten.

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridCell.h"
#include "ui/controls/datagrid/DataGridRow.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Validation.h"

namespace velmor::ui {

namespace {

// Upper bound for the walk in FokusInnerhalb: an element more than 1023 parents above the focused
// one is no longer found, and the walk ends even if the parent chain should not.
constexpr std::int32_t kMaxFokusSchritte = 1024;
// Counted in char16_t units, not bytes; ZellText cuts longer cell texts to this length.
constexpr std::size_t kZelltextPuffer = 4096;

// True as soon as one bit is shared, so Control+Shift counts as Control and also as Shift. Callers
// that want a key without modifiers must compare with ModifierKeys::None instead.
bool Hat(ModifierKeys m, ModifierKeys t) noexcept {
  return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(t)) != 0;
}

// Meldet den laufenden Fehler an die Senke; false, wenn sie ihn nicht nahm.
bool Gemeldet() {
  return Anwendung::Melde(std::current_exception());
}

// Der Text des laufenden Fehlers.
std::string Meldung(const std::exception_ptr& fehler) {
  // Rethrowing is the only way to look at the type behind an exception_ptr. Whatever does not
  // derive from std::exception gives an empty text, for which Beende puts in a general sentence.
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

// Covers 0 to 31 and 127 to 159, so a tab (9), a carriage return (13) or an escape (27) that
// arrives as typed text does not open an editor.
bool IstSteuerzeichen(std::int32_t z) noexcept {
  return (z >= 0 && z <= 31) || (z >= 127 && z <= 159);
}

// Makes an owning reference from a plain one, so that the object outlives handlers that remove it
// from the grid. The object must already be owned by a shared_ptr, otherwise shared_from_this
// throws.
template <class T>
Ref<T> Halt(T& o) {
  return std::static_pointer_cast<T>(o.shared_from_this());
}

}  // namespace

// Asks the row source itself, so it also works for rows without a DataGridRow. item is filled only
// when the result is true; callers compare it later to notice that the same row number has come to
// hold another element.
bool DataGrid::KannBearbeiten(std::int32_t zeile, DataGridColumn* spalte, ObjektRef& item) {
  item = nullptr;
  try {
    if (!spalte || IsReadOnly() || spalte->IsReadOnly() || spalte->DataGrid() != this ||
        spalte->Visibility() != ui::Visibility::Visible || !gezeigt_ || zeile < 0 ||
        zeile >= gezeigt_->Anzahl() || !spalte->IstBearbeitbar())
      return false;
    ObjektRef element;
    if (gezeigt_->Zustand(zeile, element) != Zeilenzustand::Vorhanden || !element)
      return false;
    item = std::move(element);
    return true;
  } catch (...) {
    // An error in a column or in the source counts as "not editable" once the sink has taken it;
    // if the sink refuses it, it goes on to the caller. The other handlers here that ask Gemeldet
    // follow the same rule.
    if (!Gemeldet())
      throw;
    item = nullptr;
    return false;
  }
}

// Same conditions as KannBearbeiten, but state and element come from the row object at hand
// instead of being fetched from the source again.
bool DataGrid::KannZelleBearbeiten(DataGridRow& zeile, DataGridColumn* spalte) {
  try {
    if (!spalte || IsReadOnly() || spalte->IsReadOnly() || spalte->DataGrid() != this ||
        spalte->Visibility() != ui::Visibility::Visible || !gezeigt_ || zeile.Index() < 0 ||
        zeile.Index() >= gezeigt_->Anzahl() || !spalte->IstBearbeitbar())
      return false;
    return zeile.Zustand() == Zeilenzustand::Vorhanden && zeile.Item();
  } catch (...) {
    if (!Gemeldet())
      throw;
    return false;
  }
}

bool DataGrid::Beginne() {
  return Beginne(nullptr);
}

void DataGrid::BeginneDurchDoppelklick() {
  if (bearbeiteteZeile_ < 0)
    (void)Beginne(nullptr);
}

// Called only after BeginningEdit has gone out without being cancelled, so listeners still get
// their matching end with "not committed". If an edit is open by now, nothing is sent, because
// that edit reports its own end. The constant false lets callers return the call directly.
bool DataGrid::BeginnGescheitert(DataGridColumn& spalte, std::int32_t zeile) {
  if (bearbeiteteZeile_ < 0)
    MeldeEndeDesBearbeitens(spalte, zeile, false);
  return false;
}

void DataGrid::MeldeEndeDesBearbeitens(DataGridColumn& spalte, std::int32_t zeile, bool uebernommen) {
  DataGridCellEditEndingEventArgs args(CellEditEndedEvent, Halt(spalte), zeile, uebernommen);
  RaiseEvent(&args);
}

// getippt is null for F2 and double-click and otherwise holds the typed character. An edit already
// open gives true and leaves the typed text unused. Up to the assignment of bearbeiteteZeile_ any
// step may give up without edit state to undo.
bool DataGrid::Beginne(const std::u16string* getippt) {
  if (bearbeiteteZeile_ >= 0)
    return true;
  // Keeps handlers of BeginningEdit, and those running during an immediate write, from opening an
  // edit inside the one being announced.
  if (meldetBeginn_ || schreibtSofort_)
    return false;
  DataGridColumn* roh = aktuelleSpalte_;
  const std::int32_t zeile = auswahl_->Aktuell();
  if (!roh || zeile < 0 || roh->IstSofortSchalter())
    return false;
  ObjektRef item;
  if (!KannBearbeiten(zeile, roh, item))
    return false;
  Ref<DataGridColumn> spalte = Halt(*roh);
  // editVersion_ grows with each change of write protection and each finished edit. Comparing it
  // after the event also catches a handler that switched protection on and off again, where the
  // final state alone looks unchanged.
  const std::uint32_t version = editVersion_;
  bool gemeldetBeginn = false;
  try {
    DataGridBeginningEditEventArgs args(BeginningEditEvent, spalte, zeile);
    // Must be reset on the throwing path too; left set, it would block all later edits.
    meldetBeginn_ = true;
    try {
      RaiseEvent(&args);
    } catch (...) {
      meldetBeginn_ = false;
      throw;
    }
    meldetBeginn_ = false;
    // Tells the outer catch whether listeners have seen a complete BeginningEdit and so are owed
    // an end event.
    gemeldetBeginn = true;
    if (args.Cancel)
      return false;
    ObjektRef jetzt;
    // The handlers may have moved the current cell, changed protection or altered the rows, so
    // everything is checked anew. If row 5 is still current but now holds another element, jetzt
    // != item ends the attempt.
    if (editVersion_ != version || bearbeiteteZeile_ >= 0 || aktuelleSpalte_ != spalte.get() ||
        auswahl_->Aktuell() != zeile || !KannBearbeiten(zeile, spalte.get(), jetzt) || jetzt != item)
      return BeginnGescheitert(*spalte, zeile);
    // Looked up only after the event, since handlers may have reordered the columns. Scrolling
    // comes before ZelleBei so that the cell can be there to be found.
    const std::int32_t index = spalten_.IndexOf(spalte.get());
    ScrolleZurAktuellen(true);
    DataGridCell* zelle = zeilenbereich_->ZelleBei(zeile, index);
    if (!zelle || bearbeiteteZeile_ >= 0)
      return BeginnGescheitert(*spalte, zeile);
    Ref<UIElement> editor = spalte->ErzeugeEditor();
    if (!editor)
      return BeginnGescheitert(*spalte, zeile);
    // The column may hand out an editor that still sits in another cell; it is taken out there
    // before this cell shows it.
    if (auto* andere = dynamic_cast<DataGridCell*>(editor->VisualParent().get());
        andere && andere->Editor() == editor)
      andere->EntferneEditor();
    // Filled before any edit state is set, so a column that cannot show the value leaves the grid
    // as it was.
    if (!spalte->ZeigeImEditor(*editor, item, getippt))
      return BeginnGescheitert(*spalte, zeile);
    // From here on the edit counts as open. The fields are set together before the editor is shown
    // and focused, because both can run code that reads them.
    bearbeiteteZeile_ = zeile;
    bearbeiteteSpalte_ = spalte;
    bearbeitetesElement_ = item;
    editor_ = editor;
    bearbeiteteZelle_ = Halt(*zelle);
    ++generation_;
    // A reused editor could still carry the error and help text of its last edit.
    Validation::Setze(editor.get(), std::nullopt);
    editor->AutomationDaten().SetHelpText({});
    zelle->ZeigeEditor(editor);
    // After typing, the text is not selected as a whole; otherwise the second keystroke would
    // replace the first.
    FokussiereEditor(getippt == nullptr);
    return true;
  } catch (...) {
    if (!Gemeldet())
      throw;
    if (!gemeldetBeginn)
      return false;
    return BeginnGescheitert(*spalte, zeile);
  }
}

// Climbs from the focused element to its parents, so focus on an inner part of element counts as
// well as focus on element itself.
bool DataGrid::FokusInnerhalb(const UIElement* element) const {
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !element)
    return false;
  std::int32_t schritte = 0;
  for (const Visual* v = eingabe->Fokus(); v && schritte < kMaxFokusSchritte;
       v = v->VisualParent().get(), ++schritte)
    if (v == element)
      return true;
  return false;
}

void DataGrid::FokussiereEditor(bool allesWaehlen) {
  if (!editor_ || !bearbeiteteSpalte_)
    return;
  try {
    bearbeiteteSpalte_->FokussiereEditor(*editor_, allesWaehlen);
    // The editor may not be able to take the focus before it has been laid out. The cell is then
    // marked and arranged again, and EditorNachLayoutFokussieren makes the second attempt. editor_
    // is tested again because focusing can end the edit.
    if (editor_ && !FokusInnerhalb(editor_.get()) && bearbeiteteZelle_) {
      bearbeiteteZelle_->EditorFokussieren = true;
      bearbeiteteZelle_->InvalidateArrange();
    }
  } catch (...) {
    if (!Gemeldet())
      throw;
  }
}

// Ignores cells that are no longer the edited one, and leaves the focus alone if it has already
// arrived.
void DataGrid::EditorNachLayoutFokussieren(DataGridCell& zelle) {
  if (&zelle != bearbeiteteZelle_.get() || !editor_ || FokusInnerhalb(editor_.get()))
    return;
  try {
    bearbeiteteSpalte_->FokussiereEditor(*editor_, false);
  } catch (...) {
    if (!Gemeldet())
      throw;
  }
}

void DataGrid::EditorFokus() {
  if (editor_ && !FokusInnerhalb(editor_.get()))
    FokussiereEditor(false);
}

void DataGrid::FokusZumEditor() {
  EditorFokus();
}

// The message goes to the visible validation and to the help text for accessibility; both are
// cleared when an edit begins and when it ends.
void DataGrid::ZeigeFehler(UIElement& editor, const std::string& meldung) {
  Validation::Setze(&editor, meldung);
  editor.AutomationDaten().SetHelpText(meldung);
}

bool DataGrid::BeendeBearbeitung() {
  return Beende(true, false);
}

// False means that the commit did not happen: a handler cancelled, the value was refused, or an
// ending was already under way. After a veto or a refused value the editor stays open. With no
// edit open the result is true.
bool DataGrid::Beende(bool uebernehmen, bool ohneZeilenpruefung) {
  if (bearbeiteteZeile_ < 0)
    return true;
  // Reached when a CellEditEnding handler ends the edit itself. A nested commit is refused, while
  // a nested cancel takes effect at once and is noticed by the outer call through generation_.
  if (endet_) {
    if (uebernehmen)
      return false;
    BeendeEndgueltig(false);
    return true;
  }
  Ref<DataGridColumn> spalte = bearbeiteteSpalte_;
  const std::int32_t zeile = bearbeiteteZeile_;
  // A commit becomes a cancel if the column has left the grid, writing is now forbidden, or the
  // row number holds another element. ohneZeilenpruefung skips the last test for callers that know
  // rows have shifted: the number is stale then, but bearbeitetesElement_ is still the right
  // target.
  if (uebernehmen && (spalte->DataGrid() != this || IsReadOnly() || spalte->IsReadOnly() ||
                      (!ohneZeilenpruefung && ZeileBei(zeile) != bearbeitetesElement_)))
    uebernehmen = false;
  const std::uint32_t generation = generation_;
  DataGridCellEditEndingEventArgs args(CellEditEndingEvent, spalte, zeile, uebernehmen);
  endet_ = true;
  try {
    RaiseEvent(&args);
  } catch (...) {
    endet_ = false;
    if (!Gemeldet())
      throw;
  }
  endet_ = false;
  // The handler has already closed this edit. That fulfils a cancel, but not a commit, since
  // nothing was written.
  if (generation != generation_ || bearbeiteteZeile_ < 0)
    return !uebernehmen;
  if (uebernehmen) {
    // Only a commit can be vetoed; on a cancel, Cancel is ignored.
    if (args.Cancel)
      return false;
    std::string fehler;
    bool geschrieben = false;
    // Keeps the editor alive: writing can change the source, and that change can end the edit and
    // empty editor_ before Uebernimm returns.
    Ref<UIElement> editor = editor_;
    try {
      geschrieben = spalte->Uebernimm(*editor, bearbeitetesElement_, fehler);
    } catch (...) {
      const std::exception_ptr f = std::current_exception();
      (void)Anwendung::Melde(f);
      fehler = Meldung(f);
      geschrieben = false;
    }
    // The write itself has closed the edit, so only its success remains to be reported.
    if (generation != generation_ || bearbeiteteZeile_ < 0)
      return geschrieben;
    if (!geschrieben) {
      ZeigeFehler(*editor, fehler.empty() ? std::string("Der Wert lässt sich nicht übernehmen.") : fehler);
      return false;
    }
  }
  BeendeEndgueltig(uebernehmen);
  return true;
}

// Closes without asking anyone and without writing. All state is moved into locals and reset
// before the first outside call, so a nested call returns at once and an end handler finds the
// grid free for a new edit.
void DataGrid::BeendeEndgueltig(bool uebernommen) {
  if (bearbeiteteZeile_ < 0)
    return;
  // Has to be asked while the editor is still in the tree; once removed, it has no path up from
  // the focus.
  const bool fokus = FokusInnerhalb(editor_.get());
  Ref<DataGridColumn> spalte = std::move(bearbeiteteSpalte_);
  const std::int32_t zeile = bearbeiteteZeile_;
  ObjektRef item = std::move(bearbeitetesElement_);
  Ref<UIElement> editor = std::move(editor_);
  Ref<DataGridCell> zelle = std::move(bearbeiteteZelle_);
  bearbeiteteSpalte_ = nullptr;
  bearbeitetesElement_ = nullptr;
  editor_ = nullptr;
  bearbeiteteZelle_ = nullptr;
  bearbeiteteZeile_ = -1;
  // One step per begin and one per end: BearbeitenTaste relies on a plain end adding exactly 1.
  // editVersion_ moves along so that a begin or immediate write still waiting on its handlers
  // notices the end.
  ++generation_;
  ++editVersion_;
  try {
    if (editor) {
      Validation::Setze(editor.get(), std::nullopt);
      editor->AutomationDaten().SetHelpText({});
    }
    // The cell may have been given a different editor meanwhile, which must stay.
    if (zelle && zelle->Editor() == editor)
      zelle->EntferneEditor();
    if (editor)
      spalte->GibEditorFrei(*editor);
    // The grid takes the focus only if the editor had it, so a click into another control is not
    // undone.
    if (fokus)
      Focus();
    zeilenbereich_->ZeigeZeileNeu(zeile);
    MeldeEndeDesBearbeitens(*spalte, zeile, uebernommen);
    NeueZeileBeendet(item, uebernommen);
  } catch (...) {
    if (!Gemeldet())
      throw;
  }
}

// Tries to commit and otherwise discards the value. Called during CellEditEnding, the commit is
// refused and the edit is therefore discarded.
void DataGrid::BearbeitenBeenden(bool ohneZeilenpruefung) {
  if (bearbeiteteZeile_ >= 0 && !Beende(true, ohneZeilenpruefung))
    BeendeEndgueltig(false);
}

void DataGrid::BearbeitenErzwungenBeenden() {
  BeendeEndgueltig(false);
}

void DataGrid::BearbeitenAbbrechen() {
  BeendeEndgueltig(false);
}

// While CellEditEnding runs, scrolling leaves the edit alone, so that the ending under way decides
// its outcome.
void DataGrid::BearbeitenBeimWegrollen() {
  if (bearbeiteteZeile_ >= 0 && !endet_)
    BearbeitenBeenden(false);
}

// Counted up even when protection is lifted, so that a begin in progress checks its assumptions
// again.
void DataGrid::SchreibschutzGeaendert() {
  ++editVersion_;
  if (IsReadOnly())
    BeendeEndgueltig(false);
  // Zellen und Gitter melden den Schreibschutz; gezeichnet wird dafür nichts neu.
  AutomationBeobachtung::Geaendert(this);
}

void DataGrid::SchreibschutzDerSpalte(DataGridColumn& spalte) {
  ++editVersion_;
  if (&spalte == bearbeiteteSpalte_.get() && spalte.IsReadOnly())
    BeendeEndgueltig(false);
  AutomationBeobachtung::Geaendert(this);
}

void DataGrid::PruefeBearbeitenZelle() {
  if (bearbeiteteZeile_ < 0 || endet_)
    return;
  if (auswahl_->Aktuell() == bearbeiteteZeile_ && aktuelleSpalte_ == bearbeiteteSpalte_.get())
    return;
  BearbeitenBeenden(false);
}

// Decides by position. With row 5 edited, removing 2 rows from index 3 covers 3 and 4: the row
// only moves, and the value is committed without the row check. Removing 3 covers row 5 too, and
// the edit is discarded because its element is gone.
void DataGrid::PruefeBearbeitenNachAenderung(const ZeilenAenderung& aenderung) {
  const std::int32_t z = bearbeiteteZeile_;
  if (z < 0)
    return;
  // 64 bits, so that index plus count cannot overflow; a negative count is treated as an empty
  // range.
  const std::int64_t von = aenderung.Index;
  const std::int64_t bis = von + std::max(aenderung.Anzahl, 0);
  const bool betrifft = z >= von && z < bis;
  switch (aenderung.Art) {
    case ZeilenAenderungsArt::Entfernt:
      if (betrifft)
        BeendeEndgueltig(false);
      else if (von <= z && aenderung.Anzahl > 0)
        BearbeitenBeenden(true);
      return;
    case ZeilenAenderungsArt::Ersetzt:
      if (betrifft)
        BeendeEndgueltig(false);
      return;
    case ZeilenAenderungsArt::Neu:
      BearbeitenBeenden(true);
      return;
    case ZeilenAenderungsArt::Eingefuegt:
      if (von <= z && aenderung.Anzahl > 0)
        BearbeitenBeenden(true);
      return;
    // Loading shifts no row numbers, so the edit goes on.
    case ZeilenAenderungsArt::Geladen:
      return;
  }
}

void DataGrid::BewegeZeile(std::int32_t schritt) {
  const std::int32_t n = ZaehleZeilen();
  const std::int32_t cur = auswahl_->Aktuell();
  if (n <= 0 || cur < 0)
    return;
  // On the last of 10 rows, 9 + 1 is clamped back to 9 and nothing happens; Enter there only
  // commits.
  const std::int32_t ziel = std::clamp(cur + schritt, 0, n - 1);
  if (ziel == cur)
    return;
  SichereSpalte();
  auswahl_->Navigiere(ziel, ModifierKeys::None);
  Auffrischen();
  ScrolleZurAktuellen(true);
}

// True means that the edit has dealt with the key, false leaves it to other handling. Combinations
// with Alt are always passed on.
bool DataGrid::BearbeitenTaste(KeyEventArgs& args) {
  const ModifierKeys m = args.Modifikatoren;
  if (Hat(m, ModifierKeys::Alt))
    return false;
  const bool strg = Hat(m, ModifierKeys::Control);
  const bool umschalt = Hat(m, ModifierKeys::Shift);
  switch (args.Key) {
    case Key::Tab: {
      if (strg)
        return false;
      const std::uint32_t generation = generation_;
      if (!Beende(true, false)) {
        EditorFokus();
        return true;
      }
      // Goes on only if exactly this one edit has ended. From generation 7 a plain end leads to 8;
      // if an end handler opened another edit it would be 9, and the current cell must not be
      // moved away from it.
      if (bearbeiteteZeile_ >= 0 || generation_ != generation + 1)
        return false;
      // Without a next cell the value is already committed, but the key stays unhandled so that it
      // can still act outside the grid.
      if (!Tab(umschalt))
        return false;
      args.Handled = true;
      Auffrischen();
      ScrolleZurAktuellen(true);
      return true;
    }
    case Key::Enter: {
      if (strg)
        return false;
      args.Handled = true;
      if (!Beende(true, false)) {
        EditorFokus();
        return true;
      }
      // Moves on only if no end handler has opened a new edit; Shift reverses the direction.
      if (bearbeiteteZeile_ < 0)
        BewegeZeile(umschalt ? -1 : +1);
      return true;
    }
    case Key::Escape:
      if (m != ModifierKeys::None)
        return false;
      args.Handled = true;
      (void)Beende(false, false);
      return true;
    default:
      return false;
  }
}

void DataGrid::ZeichenGetippt(TextInputEventArgs& args) {
  // Only text aimed at the grid itself starts an edit; text from an element inside it has that
  // element as its source.
  if (args.Handled || bearbeiteteZeile_ >= 0 || args.Source.get() != this)
    return;
  const std::int32_t z = args.Zeichen;
  if (IstSteuerzeichen(z) || z == ' ' || z < 0 || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
    return;
  std::u16string text;
  // Splits characters above 0xFFFF into a UTF-16 pair. For 0x1F600, v is 0xF600, which gives
  // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
  if (z > 0xFFFF) {
    const std::int32_t v = z - 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(z));
  }
  if (Beginne(&text))
    args.Handled = true;
}

void DataGrid::FokusVerloren(RoutedEventArgs& args) {
  // Commits only when a TextBox that is itself the editor reports the loss; other kinds of editor
  // stay open. If the value is refused, the edit remains open with its error.
  if (bearbeiteteZeile_ < 0 || endet_ || meldetBeginn_ || !editor_ || args.Source != editor_ ||
      !editor_->TypVon().IstEin(TextBox::KlassenTyp()))
    return;
  (void)Beende(true, false);
}

bool DataGrid::KannAktuelleSchalten() const {
  DataGridColumn* c = aktuelleSpalte_;
  const std::int32_t z = auswahl_->Aktuell();
  if (!c || z < 0 || !c->IstSofortSchalter())
    return false;
  ObjektRef item;
  return const_cast<DataGrid*>(this)->KannBearbeiten(z, c, item);
}

void DataGrid::SchreibeSofort() {
  std::string fehler;
  (void)SchreibeSofort(auswahl_->Aktuell(), aktuelleSpalte_, nullptr, fehler);
}

// Without text it toggles the cell, with text it writes through the binding. Neither opens an
// editor, but listeners see the same begin, ending and ended events. fehler explains a refusal.
bool DataGrid::SchreibeSofort(std::int32_t zeile, DataGridColumn* roh, const std::u16string* text,
                              std::string& fehler) {
  fehler.clear();
  if (schreibtSofort_ || meldetBeginn_) {
    fehler = "Das Grid ist gerade mit einem anderen Vorgang beschäftigt.";
    return false;
  }
  // An open edit is committed first; if that fails, its unfinished input is not thrown away for
  // this write.
  if (bearbeiteteZeile_ >= 0 && !Beende(true, false)) {
    fehler = "Das Grid bearbeitet gerade eine Zelle, deren Wert sich nicht übernehmen lässt.";
    return false;
  }
  ObjektRef item;
  const bool passt =
      roh && (text ? roh->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()) &&
                         static_cast<DataGridBoundColumn*>(roh)->Binding() && !roh->IstSofortSchalter()
                   : roh->IstSofortSchalter());
  if (!passt || !KannBearbeiten(zeile, roh, item)) {
    fehler = "Die Zelle ist schreibgeschützt.";
    return false;
  }
  Ref<DataGridColumn> spalte = Halt(*roh);
  // The destructor clears schreibtSofort_ on each way out, including exceptions from handlers.
  struct Marke {
    bool& f;
    ~Marke() { f = false; }
  } marke{schreibtSofort_ = true};
  // Read only after the open edit was ended, because that ending itself raises the version.
  const std::uint32_t version = editVersion_;
  const auto nochGleich = [&] {
    ObjektRef jetzt;
    return editVersion_ == version && KannBearbeiten(zeile, spalte.get(), jetzt) && jetzt == item;
  };
  {
    DataGridBeginningEditEventArgs args(BeginningEditEvent, spalte, zeile);
    RaiseEvent(&args);
    if (args.Cancel || !nochGleich()) {
      fehler = "Das Bearbeiten wurde abgelehnt.";
      return false;
    }
  }
  // From here on CellEditEnded is sent on both the normal and the throwing path, with geschrieben
  // telling whether the value arrived.
  bool geschrieben = false;
  try {
    DataGridCellEditEndingEventArgs args(CellEditEndingEvent, spalte, zeile, true);
    RaiseEvent(&args);
    if (args.Cancel || !nochGleich()) {
      fehler = "Das Übernehmen wurde abgelehnt.";
    } else {
      try {
        if (text) {
          const ZellbindungRef bindung = static_cast<DataGridBoundColumn&>(*spalte).Binding();
          geschrieben = bindung->SchreibeText(item, text->data(), static_cast<std::int32_t>(text->size()),
                                              base::Kultur::Aktuell(), fehler);
        } else {
          geschrieben = spalte->Schalte(item, fehler);
        }
      } catch (...) {
        const std::exception_ptr f = std::current_exception();
        (void)Anwendung::Melde(f);
        fehler = Meldung(f);
        geschrieben = false;
      }
      // Also after a failed write, so that the cell shows what the source really holds.
      zeilenbereich_->ZeigeZeileNeu(zeile);
    }
  } catch (...) {
    MeldeEndeDesBearbeitens(*spalte, zeile, geschrieben);
    throw;
  }
  MeldeEndeDesBearbeitens(*spalte, zeile, geschrieben);
  return geschrieben;
}

// Uses the same conditions as the text branch of SchreibeSofort, so the column found is of a kind
// that can be written as text.
DataGridColumn* DataGrid::ErsteTextspalte() {
  for (DataGridColumn* c : SichtbareSpalten())
    if (c->TypVon().IstEin(DataGridBoundColumn::KlassenTyp()) &&
        static_cast<DataGridBoundColumn*>(c)->Binding() && !c->IstSofortSchalter())
      return c;
  return nullptr;
}

std::u16string DataGrid::ZellText(DataGridColumn& spalte, const ObjektRef& item, Zeilenzustand zustand) {
  if (zustand != Zeilenzustand::Vorhanden || spalte.IstSofortSchalter())
    return {};
  try {
    // Allocated on first use and shared by later calls; the returned string is a copy and is not
    // touched by the next one.
    if (zelltextPuffer_.empty())
      zelltextPuffer_.resize(kZelltextPuffer);
    const std::int32_t n =
        spalte.FormatiereKopie(item, zelltextPuffer_.data(),
                               static_cast<std::int32_t>(zelltextPuffer_.size()), base::Kultur::Aktuell());
    // The returned length is limited before it is used: a negative n gives an empty text, and 5000
    // gives the first 4096 units.
    const auto k = static_cast<std::size_t>(std::clamp(n, 0, static_cast<std::int32_t>(kZelltextPuffer)));
    return std::u16string(zelltextPuffer_.data(), k);
  } catch (...) {
    if (!Gemeldet())
      throw;
    return {};
  }
}

// Gives 1 only for kAn; any other state, a missing binding, a row that is not present or another
// kind of column gives 0.
std::int32_t DataGrid::KaestchenUmschaltZustand(DataGridColumn& spalte, const ObjektRef& item,
                                                Zeilenzustand zustand) {
  if (zustand != Zeilenzustand::Vorhanden || !spalte.TypVon().IstEin(DataGridCheckBoxColumn::KlassenTyp()))
    return 0;
  try {
    const ZellbindungRef bindung = static_cast<DataGridCheckBoxColumn&>(spalte).Binding();
    return bindung && bindung->LiesKaestchen(item) == Zellbindung<>::kAn ? 1 : 0;
  } catch (...) {
    if (!Gemeldet())
      throw;
    return 0;
  }
}

}  // namespace velmor::ui
