/*
 * Shows the diagnostics of a DiagnosenSammlung as a filtered, sorted table with a count per
 * severity. A change in the collection may arrive on any thread; Auf brings it to the UI thread,
 * SpaeterAsync restarts a pause, and PauseVorbei refreshes once the messages have settled. The
 * scope box and the switches go straight to Aktualisiere through Umgeschaltet. Aktualisiere builds
 * a new list for zeilen_ each time, and the grid's rows share that list and point into it by
 * index. The counters zaehler_ and gemerkt_ tell a finished pause whether a refresh has already
 * happened in the meantime.
 */
#include "studio/app/FehlerListe.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <tuple>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "studio/core/DiagnosenSammlung.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

// Eine schreibgeschützte Textspalte über einem Mitglied des Eintrags.
class FehlerSpalte final : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  // Creates the empty text block that ZeigeWert later fills; ZeigeWert ignores an element of
  // another type.
  Ref<UIElement> ErzeugeElement() override {
    auto text = Neu<TextBlock>();
    text->SetMargin(Thickness{4, 0, 4, 0});
    text->SetVerticalAlignment(VerticalAlignment::Center);
    return text;
  }
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand) override {
    auto* text = dynamic_cast<TextBlock*>(&element);
    const ZellbindungRef bindung = Binding();
    if (!text || !bindung)
      return;
    char16_t* puffer = Zeichenpuffer();
    const std::int32_t n =
        bindung->Formatiere(item, puffer, std::int32_t(kPufferGroesse), "", base::Kultur::Aktuell());
    // A negative count becomes 0, because as std::size_t it would turn into a huge length.
    text->SetText(base::Utf16ZuUtf8(std::u16string_view(puffer, std::size_t(std::max(n, 0)))));
  }
  bool IstBearbeitbar() const override { return false; }
};

const Typ& FehlerSpalte::KlassenTyp() {
  static const Typ t("FehlerSpalte", &DataGridBoundColumn::KlassenTyp());
  return t;
}

// The name serves both as the sort member and as the name of the binding step, and lesen supplies
// the value. The binding is one-way in effect, since the column is read-only and IstBearbeitbar
// says no.
template <class TWert>
Ref<FehlerSpalte> Spalte(const char* name, std::string kopf, double breite,
                         std::function<TWert(FehlerZeile&)> lesen) {
  auto spalte = Neu<FehlerSpalte>();
  spalte->SetHeader(Neu<Zeichenkette>(std::move(kopf)));
  spalte->SetWidth(GridLength(breite, GridUnitType::Pixel));
  spalte->SetSortMemberPath(name);
  spalte->SetIsReadOnly(true);
  std::shared_ptr<const IBindingPath<FehlerZeile, TWert>> pfad =
      BindingPath::Stufe<FehlerZeile, TWert>(name, std::move(lesen));
  spalte->SetBinding(Zellbindung<>::Aus(std::move(pfad), false));
  return spalte;
}

// Der Dateiname: was hinter dem letzten „/“ steht (bei einem Windows-Pfad auch hinter „\“).
std::string Dateiname(const std::string& pfad, bool windows) {
  // Without a separator the whole text is the name; a path ending in a separator gives an empty
  // one.
  const std::size_t schnitt = pfad.find_last_of(windows ? "/\\" : "/");
  return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

// Used for comparing file names without regard to case; the displayed name keeps its spelling.
std::string Gross(std::string_view text) {
  return base::GrossEinfach(text);
}

// Positions count from 0, the table from 1: 41 is shown as 42. The largest value stays as it is,
// because adding to it would overflow.
std::int32_t PlusEins(std::int32_t wert) {
  return wert < INT32_MAX ? wert + 1 : wert;
}

}  // namespace

// ---- Zeilen -----------------------------------------------------------------------------------

const Typ& FehlerZeile::KlassenTyp() {
  static const Typ t("FehlerZeile", &VelmorObject::KlassenTyp());
  return t;
}

// A row shares the list and remembers its place in it instead of copying the entry. The checks
// read the members, since folge has already been moved from, and the null check must precede the
// size check.
FehlerZeile::FehlerZeile(Folge folge, std::size_t index) : folge_(std::move(folge)), index_(index) {
  if (!folge_)
    throw base::ArgumentNullFehler("folge");
  if (index_ >= folge_->size())
    throw base::ArgumentBereichFehler("index", std::to_string(index_));
}

// A row on its own brings a list with just its entry, so it works like the rows of the table.
FehlerZeile::FehlerZeile(FehlerEintrag eintrag)
    : folge_(std::make_shared<const std::vector<FehlerEintrag>>(1, std::move(eintrag))), index_(0) {}

// The exact type is compared first, which is what makes the static_cast valid. Equality goes by
// content, so rows from two different refreshes can be equal.
bool FehlerZeile::Equals(const VelmorObject& anderes) const noexcept {
  if (&anderes.TypVon() != &KlassenTyp())
    return false;
  return static_cast<const FehlerZeile&>(anderes).Eintrag() == Eintrag();
}

// Uses just path, description, line and column. Entries that differ elsewhere, say in Code alone,
// share a hash and are told apart by Equals.
std::size_t FehlerZeile::GetHashCode() const noexcept {
  const FehlerEintrag& e = Eintrag();
  std::size_t h = std::hash<std::string>()(e.Pfad);
  h = h * 31 + std::hash<std::string>()(e.Beschreibung);
  return h * 31 + std::size_t(e.Zeile) * 131 + std::size_t(e.Spalte);
}

// ---- Fenster ----------------------------------------------------------------------------------

const Typ& FehlerListe::KlassenTyp() {
  static const Typ t("FehlerListe", &DockPane::KlassenTyp());
  return t;
}

// The collection is required and not owned; it must live as long as the list still refreshes. The
// other arguments may be empty: without a source of paths its scope shows nothing, without oeffnen
// a double click does nothing, and without a dispatcher everything runs at once and without a
// pause.
FehlerListe::FehlerListe(core::DiagnosenSammlung* sammlung, Pfadliste offeneDateien, AktiverPfad aktiveDatei,
                         Oeffner oeffnen, std::shared_ptr<Dispatcher> dispatcher)
    : sammlung_(sammlung),
      offeneDateien_(std::move(offeneDateien)),
      aktiveDatei_(std::move(aktiveDatei)),
      oeffnen_(std::move(oeffnen)),
      dispatcher_(std::move(dispatcher)) {
  if (!sammlung_)
    throw base::ArgumentNullFehler("sammlung");
}

// Ends both subscriptions before the members are destroyed.
FehlerListe::~FehlerListe() {
  abo_ = {};
  pauseAbo_ = {};
}

void FehlerListe::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle(std::string(kTitel));
  const auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());
  // Makes a handler from a member function. It holds the list weakly, because the controls that
  // store it belong to the list.
  const auto mit = [schwach](void (FehlerListe::*was)()) {
    return [schwach, was](VelmorObject&, RoutedEventArgs&) {
      if (auto selbst = schwach.lock())
        (static_cast<FehlerListe&>(*selbst).*was)();
    };
  };

  auto zeile = Neu<StackPanel>();
  zeile->SetOrientation(Orientation::Horizontal);
  bereichswahl_ = Neu<ComboBox>();
  bereichswahl_->SetWidth(200);
  bereichswahl_->SetMargin(Thickness{8, 4, 4, 4});
  // The order has to match kGesamt, kOffene and kAktuelles, since the selected index is compared
  // with these constants.
  for (const char* bereich : {"Gesamte Projektmappe", "Offene Dokumente", "Aktuelles Dokument"})
    bereichswahl_->Items().Add(Neu<Zeichenkette>(bereich));
  // Selected before the handler is attached, so building the window triggers no refresh. The
  // switches below are set in the same order for the same reason.
  bereichswahl_->SetSelectedIndex(kGesamt);
  bereichswahl_->AddHandler(
      Selector::SelectionChangedEvent,
      RoutedEventHandler<SelectionChangedEventArgs>([schwach](VelmorObject&, SelectionChangedEventArgs&) {
        if (auto selbst = schwach.lock())
          static_cast<FehlerListe&>(*selbst).Umgeschaltet();
      }));
  zeile->Children().Add(bereichswahl_);
  // Goes through the addresses of the members, so each switch is created and wired in one place.
  // Both events are needed, because switching off has to refresh as well.
  for (Ref<ToggleButton>* schalter : {&fehlerschalter_, &warnungsschalter_, &meldungsschalter_}) {
    *schalter = Neu<ToggleButton>();
    (*schalter)->SetIsChecked(true);
    (*schalter)->SetMargin(Thickness{4, 4, 4, 4});
    (*schalter)->SetPadding(Thickness{8, 2, 8, 2});
    (*schalter)->AddHandler(ToggleButton::CheckedEvent,
                            RoutedEventHandler<RoutedEventArgs>(mit(&FehlerListe::Umgeschaltet)));
    (*schalter)->AddHandler(ToggleButton::UncheckedEvent,
                            RoutedEventHandler<RoutedEventArgs>(mit(&FehlerListe::Umgeschaltet)));
    zeile->Children().Add(*schalter);
  }

  hinweiszeile_ = Neu<TextBlock>();
  hinweiszeile_->SetMargin(Thickness{6, 2, 6, 2});
  hinweiszeile_->SetVisibility(Visibility::Collapsed);

  tabelle_ = Neu<DataGrid>();
  tabelle_->SetIsReadOnly(true);
  tabelle_->SetSelectionMode(SelectionMode::Single);
  tabelle_->Columns().Add(
      Spalte<std::string>("Symbol", "", 40, [](FehlerZeile& z) { return z.Eintrag().Symbol; }));
  tabelle_->Columns().Add(
      Spalte<std::string>("Code", "Code", 90, [](FehlerZeile& z) { return z.Eintrag().Code; }));
  tabelle_->Columns().Add(Spalte<std::string>("Beschreibung", "Beschreibung", 520,
                                              [](FehlerZeile& z) { return z.Eintrag().Beschreibung; }));
  tabelle_->Columns().Add(
      Spalte<std::string>("Datei", "Datei", 160, [](FehlerZeile& z) { return z.Eintrag().Datei; }));
  tabelle_->Columns().Add(
      Spalte<std::int32_t>("Zeile", "Zeile", 60, [](FehlerZeile& z) { return z.Eintrag().Zeile; }));
  tabelle_->Columns().Add(
      Spalte<std::int32_t>("Spalte", "Spalte", 60, [](FehlerZeile& z) { return z.Eintrag().Spalte; }));
  tabelle_->Columns().Add(
      Spalte<std::string>("Sprache", "Sprache", 110, [](FehlerZeile& z) { return z.Eintrag().Sprache; }));
  tabelle_->AddHandler(UIElement::DoubleTappedEvent,
                       RoutedEventHandler<TappedEventArgs>([schwach](VelmorObject&, TappedEventArgs&) {
                         if (auto selbst = schwach.lock()) {
                           auto& liste = static_cast<FehlerListe&>(*selbst);
                           liste.Oeffne(liste.GewaehlterIndex());
                         }
                       }));
  tabelle_->AddHandler(UIElement::KeyDownEvent,
                       RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
                         if (e.Key != Key::Enter)
                           return;
                         if (auto selbst = schwach.lock()) {
                           auto& liste = static_cast<FehlerListe&>(*selbst);
                           // Marks Enter as handled before opening, so the key is not processed
                           // further as an ordinary grid key.
                           e.Handled = true;
                           liste.Oeffne(liste.GewaehlterIndex());
                         }
                       }));

  auto panel = Neu<DockPanel>();
  DockPanel::SetDock(zeile.get(), Dock::Top);
  DockPanel::SetDock(hinweiszeile_.get(), Dock::Top);
  panel->Children().Add(zeile);
  panel->Children().Add(hinweiszeile_);
  panel->Children().Add(tabelle_);
  SetContent(panel);

  // Jede Meldung, von welchem Thread auch immer, wird zur Pause auf dem UI-Thread.
  const auto schwacheListe =
      std::weak_ptr<FehlerListe>(std::static_pointer_cast<FehlerListe>(shared_from_this()));
  // The queued action holds the list weakly too and locks it again when it runs, so a waiting
  // message does not keep a closed list alive.
  abo_ = sammlung_->Geaendert().Abonniere([schwacheListe](const std::string&) {
    auto liste = schwacheListe.lock();
    if (!liste)
      return;
    liste->Auf([schwacheListe] {
      if (auto l = schwacheListe.lock())
        l->SpaeterAsync();
    });
  });
  // First filling, after subscribing: a change that arrives between the two steps is reported and
  // not lost.
  Aktualisiere();
}

// False before the switch exists, and also when its state is neither on nor off.
bool FehlerListe::FehlerZeigen() const {
  return fehlerschalter_ && fehlerschalter_->IsChecked() == true;
}
bool FehlerListe::WarnungenZeigen() const {
  return warnungsschalter_ && warnungsschalter_->IsChecked() == true;
}
bool FehlerListe::MeldungenZeigen() const {
  return meldungsschalter_ && meldungsschalter_->IsChecked() == true;
}

std::string FehlerListe::FehlerText(std::int64_t n) {
  return std::to_string(n) + " Fehler";
}
std::string FehlerListe::WarnungenText(std::int64_t n) {
  // The singular is for exactly 1; 0 gives "0 Warnungen".
  return n == 1 ? "1 Warnung" : std::to_string(n) + " Warnungen";
}
std::string FehlerListe::MeldungenText(std::int64_t n) {
  return n == 1 ? "1 Meldung" : std::to_string(n) + " Meldungen";
}

namespace {

// Every severity besides error and warning gets the information sign, which matches the counting
// in Aktualisiere.
const char* Symbol(core::DiagnoseSchwere schwere) {
  switch (schwere) {
    case core::DiagnoseSchwere::Fehler:
      return "✕";
    case core::DiagnoseSchwere::Warnung:
      return "⚠";
    default:
      return "ℹ";
  }
}

// Pfad und Dateiname einer URI.
void SetzeOrt(FehlerEintrag& e, const std::string& uri) {
  // If the URI gives no file path, the URI itself stands in as the path, so the row still has a
  // place to show.
  const std::optional<std::string> pfad = protocols::Dateiuri::Pfad(uri);
  e.Pfad = pfad ? *pfad : uri;
  // Ein Pfad, den eine Datei-URI mit Laufwerk ergab, trennt mit „\“.
  e.Datei = Dateiname(e.Pfad, pfad && e.Pfad.size() > 2 && e.Pfad[1] == ':');
}

// Die zuletzt gelesene URI mit Pfad und Dateiname.
struct LetzteUri {
  // Stays false until a first URI has been read, so the initial state never counts as a match.
  bool Gueltig = false;
  std::string Uri, Pfad, Datei;
};

// Der Eintrag einer Diagnose, deren Texte er übernimmt. Mit letzte wird eine URI, die der vorigen
// Diagnose gleicht, nicht noch einmal gelesen: der Speicher liefert die Diagnosen eines Dokuments
// nacheinander.
FehlerEintrag Baue(core::SprachDiagnose&& d, LetzteUri* letzte) {
  // Empties d as it goes. With letzte, path and file name come from the previous diagnostic when
  // the URI is the same, and otherwise letzte is updated.
  FehlerEintrag e;
  e.Schwere = d.Schwere;
  e.Symbol = Symbol(d.Schwere);
  e.Code = d.Code ? std::move(*d.Code) : std::string();
  e.Beschreibung = std::move(d.Meldung);
  if (letzte && letzte->Gueltig && letzte->Uri == d.Uri) {
    e.Pfad = letzte->Pfad;
    e.Datei = letzte->Datei;
  } else {
    SetzeOrt(e, d.Uri);
    if (letzte)
      *letzte = {true, d.Uri, e.Pfad, e.Datei};
  }
  e.Zeile = PlusEins(d.Bereich.Start.Line);
  e.Spalte = PlusEins(d.Bereich.Start.Character);
  e.Sprache = std::move(d.Sprache);
  // The URI is moved last, because the comparison, SetzeOrt and letzte above still read it.
  e.Ort = protocols::Location{std::move(d.Uri), d.Bereich};
  return e;
}

}  // namespace

// Works on a copy, since Baue takes the texts out of its argument.
FehlerEintrag FehlerListe::Eintrag(const core::SprachDiagnose& d) {
  return Baue(core::SprachDiagnose(d), nullptr);
}

bool FehlerListe::Vor(const FehlerEintrag& a, const FehlerEintrag& b) {
  if (a.Schwere != b.Schwere)
    return std::int32_t(a.Schwere) < std::int32_t(b.Schwere);
  if (const int c = Gross(a.Datei).compare(Gross(b.Datei)); c != 0)
    return c < 0;
  if (const int c = a.Pfad.compare(b.Pfad); c != 0)
    return c < 0;
  if (a.Zeile != b.Zeile)
    return a.Zeile < b.Zeile;
  return a.Spalte < b.Spalte;
}

// Paths must match exactly. Without an active document the scope kAktuelles is empty, while an
// unknown value, such as -1 for no selection, lets everything through.
bool FehlerListe::ImBereich(const FehlerEintrag& e, std::int32_t bereich,
                            const std::vector<std::string>& offene,
                            const std::optional<std::string>& aktiv) const {
  switch (bereich) {
    case kOffene:
      return std::find(offene.begin(), offene.end(), e.Pfad) != offene.end();
    case kAktuelles:
      return aktiv && *aktiv == e.Pfad;
    default:
      return true;
  }
}

// Rebuilds the whole list in steps that depend on their order: remember the selection, read and
// limit to the scope, count, rank the files, filter and sort, then hand the rows to the grid and
// restore the selection.
void FehlerListe::Aktualisiere() {
  // Makes a running pause superfluous. If SpaeterAsync set both counters to 5 and a switch is
  // clicked, zaehler_ becomes 6, and PauseVorbei does not refresh a second time.
  ++zaehler_;
  ++auffrischungen_;

  // Die gewählte Zeile, um sie nachher wiederzufinden.
  std::optional<FehlerEintrag> gewaehlt;
  {
    // The index still belongs to the old zeilen_, so the entry is copied before that list is
    // replaced.
    const std::int32_t i = GewaehlterIndex();
    if (i >= 0 && std::size_t(i) < zeilen_->size())
      gewaehlt = (*zeilen_)[std::size_t(i)];
  }

  // Bereich. Jede Zeile merkt sich ihre Datei (eine Folge von Diagnosen derselben URI); die Ordnung
  // nach Dateiname und Pfad wird je Datei einmal bestimmt, nicht in jedem Vergleich.
  const std::int32_t bereich = bereichswahl_ ? bereichswahl_->SelectedIndex() : kGesamt;
  std::vector<std::string> offene;
  std::optional<std::string> aktiv;
  if (bereich == kOffene && offeneDateien_)
    offene = offeneDateien_();
  if (bereich == kAktuelles && aktiveDatei_)
    aktiv = aktiveDatei_();
  std::vector<FehlerEintrag> imBereich;
  // Runs parallel to imBereich and holds for each row a position in ersteJeDatei. A URI that comes
  // back after another one gets a second position; the equal rank below brings its rows together
  // again.
  std::vector<std::uint32_t> dateiJeZeile;
  std::vector<std::size_t> ersteJeDatei;  // eine Zeile jeder Datei in imBereich
  {
    std::vector<core::SprachDiagnose> alle = sammlung_->Alle();
    imBereich.reserve(alle.size());
    dateiJeZeile.reserve(alle.size());
    LetzteUri letzte;
    bool neueDatei = true;
    for (core::SprachDiagnose& d : alle) {
      // Has to be compared before Baue, which overwrites letzte with the current URI.
      if (!letzte.Gueltig || letzte.Uri != d.Uri)
        neueDatei = true;
      FehlerEintrag e = Baue(std::move(d), &letzte);
      if (!ImBereich(e, bereich, offene, aktiv))
        continue;
      // The mark stays set until an entry passes the scope, so ersteJeDatei always points to a row
      // that was really kept.
      if (neueDatei) {
        ersteJeDatei.push_back(imBereich.size());
        neueDatei = false;
      }
      dateiJeZeile.push_back(std::uint32_t(ersteJeDatei.size() - 1));
      imBereich.push_back(std::move(e));
    }
  }

  // Zählung ohne die Schalter, dann ihre Texte.
  anzahlFehler_ = anzahlWarnungen_ = anzahlMeldungen_ = 0;
  // Counted before the switches apply, so a switch that is off still shows how many rows it hides.
  for (const FehlerEintrag& e : imBereich) {
    if (e.Schwere == core::DiagnoseSchwere::Fehler)
      ++anzahlFehler_;
    else if (e.Schwere == core::DiagnoseSchwere::Warnung)
      ++anzahlWarnungen_;
    else
      ++anzahlMeldungen_;
  }
  if (fehlerschalter_) {
    // While the captions change, aktualisierend_ keeps Umgeschaltet from starting a nested
    // refresh. The assignment yields the member itself, to which f binds, and the destructor
    // resets it even if SetContent throws.
    struct Marke {
      bool& f;
      ~Marke() { f = false; }
    } marke{aktualisierend_ = true};
    fehlerschalter_->SetContent(FehlerText(anzahlFehler_));
    warnungsschalter_->SetContent(WarnungenText(anzahlWarnungen_));
    meldungsschalter_->SetContent(MeldungenText(anzahlMeldungen_));
  }

  // Der Rang jeder Datei nach Dateiname ohne Schreibung, dann Pfad; gleiche teilen ihn.
  std::vector<std::uint32_t> rang(ersteJeDatei.size());
  {
    // The upper-case names are made once per file; in the comparison they would be made again for
    // each pair.
    std::vector<std::string> gross(ersteJeDatei.size());
    for (std::size_t k = 0; k < ersteJeDatei.size(); ++k)
      gross[k] = Gross(imBereich[ersteJeDatei[k]].Datei);
    const auto pfad = [&](std::size_t k) -> const std::string& { return imBereich[ersteJeDatei[k]].Pfad; };
    std::vector<std::size_t> folge(ersteJeDatei.size());
    std::iota(folge.begin(), folge.end(), std::size_t(0));
    const auto kleiner = [&](std::size_t a, std::size_t b) {
      if (const int c = gross[a].compare(gross[b]); c != 0)
        return c < 0;
      return pfad(a) < pfad(b);
    };
    std::sort(folge.begin(), folge.end(), kleiner);
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < folge.size(); ++k) {
      // In sorted order, a neighbour that is not smaller is equal and keeps the rank. The files
      // b.cpp, A.cpp and the same A.cpp again are visited as 1, 2, 0 and get the ranks 1, 0, 0.
      if (k > 0 && kleiner(folge[k - 1], folge[k]))
        ++r;
      rang[folge[k]] = r;
    }
  }

  // Schalter, dann die stabile Ordnung: Schwere, Datei, Zeile, Spalte.
  const bool fehler = FehlerZeigen(), warnungen = WarnungenZeigen(), meldungen = MeldungenZeigen();
  // Sorting moves these few numbers instead of whole entries with their texts. Index leads back to
  // the entry in imBereich.
  struct Schluessel {
    std::int32_t Schwere;
    std::uint32_t Datei;
    std::int32_t Zeile, Spalte;
    std::uint32_t Index;
  };
  std::vector<Schluessel> schluessel;
  schluessel.reserve(imBereich.size());
  for (std::size_t i = 0; i < imBereich.size(); ++i) {
    const FehlerEintrag& e = imBereich[i];
    const bool an = e.Schwere == core::DiagnoseSchwere::Fehler    ? fehler
                    : e.Schwere == core::DiagnoseSchwere::Warnung ? warnungen
                                                                  : meldungen;
    if (an)
      schluessel.push_back(
          {std::int32_t(e.Schwere), rang[dateiJeZeile[i]], e.Zeile, e.Spalte, std::uint32_t(i)});
  }
  // Mit dem Index als letztem Schlüssel ist jede Ordnung stabil.
  std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel& a, const Schluessel& b) {
    return std::tie(a.Schwere, a.Datei, a.Zeile, a.Spalte, a.Index) <
           std::tie(b.Schwere, b.Datei, b.Zeile, b.Spalte, b.Index);
  });
  auto neu = std::make_shared<std::vector<FehlerEintrag>>();
  neu->reserve(schluessel.size());
  // Each index occurs once, so every entry can be moved out. After this, imBereich must not be
  // read again, and the counts and ranks are already done.
  for (const Schluessel& k : schluessel)
    neu->push_back(std::move(imBereich[k.Index]));
  // Set before the rows are made, because they share this list. It is not changed afterwards; rows
  // of an earlier refresh keep their own old list.
  zeilen_ = neu;

  if (tabelle_) {
    std::vector<ObjektRef> elemente;
    elemente.reserve(neu->size());
    for (std::size_t i = 0; i < neu->size(); ++i)
      elemente.push_back(Neu<FehlerZeile>(zeilen_, i));
    tabelle_->SetItemsSource(Neu<ObservableCollection>(std::move(elemente)));
    std::int32_t wieder = -1;
    if (gewaehlt) {
      // The old index means nothing in the new order, so the entry is looked up by content. Among
      // equal entries the first is selected, and if none is left the selection is cleared.
      const auto it = std::find(neu->begin(), neu->end(), *gewaehlt);
      if (it != neu->end())
        wieder = std::int32_t(it - neu->begin());
    }
    if (wieder >= 0)
      tabelle_->Auswahl().Waehle(wieder);
    else
      tabelle_->Auswahl().Leere();
  }

  // Was der Speicher an seinen Grenzen verwarf.
  if (hinweiszeile_) {
    // Asked at every refresh, so the hint disappears again once nothing is cut off.
    const std::int64_t weitere = sammlung_->Gekuerzt();
    if (weitere > 0) {
      hinweiszeile_->SetText("Es werden nicht alle Diagnosen gezeigt (" + std::to_string(weitere) +
                             " weitere).");
      hinweiszeile_->SetVisibility(Visibility::Visible);
    } else {
      hinweiszeile_->SetVisibility(Visibility::Collapsed);
    }
  }
}

std::int32_t FehlerListe::GewaehlterIndex() const {
  // Die Auswahl des Gitters selbst (sein SelectedIndex folgt ihr erst beim nächsten Quellwechsel),
  // nach einem Klick auf einen Spaltenkopf in der Folge der eigenen Liste, nicht der Sicht.
  return tabelle_ ? tabelle_->ErsteGewaehlteBasiszeile() : -1;
}

// An index of -1, meaning no selection, is ignored, as is one beyond the current list.
void FehlerListe::Oeffne(std::int32_t index) {
  if (index < 0 || std::size_t(index) >= zeilen_->size() || !oeffnen_)
    return;
  // Eine Kopie: das Öffnen kann eine Auffrischung auslösen, die zeilen_ ersetzt.
  const FehlerEintrag eintrag = (*zeilen_)[std::size_t(index)];
  oeffnen_(eintrag);
}

void FehlerListe::Umgeschaltet() {
  if (!aktualisierend_)
    Aktualisiere();
}

// Runs the action directly when the caller is already on the dispatcher's thread or there is none.
// In that case its exceptions reach the caller; the catch below covers just the posting.
void FehlerListe::Auf(std::function<void()> aktion) {
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    aktion();
    return;
  }
  try {
    dispatcher_->Post(DispatcherPrioritaet::Normal, std::move(aktion));
  } catch (const base::UngueltigeOperationFehler&) {
    // Beendet oder voll: die Liste frischt beim nächsten Anlass auf.
  }
}

// Not a coroutine: it returns a task that PauseVorbei completes later. With messages at 0 and at
// half of kPauseMs, the pause ends at one and a half times kPauseMs, with one refresh for both
// tasks. Both counters are set equal here, and a later Aktualisiere separates them.
base::Aufgabe<void> FehlerListe::SpaeterAsync() {
  gemerkt_ = ++zaehler_;
  base::AufgabenQuelle<void> fertig;
  // The task has to be taken before fertig is moved into wartende_.
  auto aufgabe = fertig.Aufgabe();
  if (!dispatcher_) {
    // Ohne Dispatcher gibt es keine Pause.
    Aktualisiere();
    fertig.SetzeErgebnis();
    return aufgabe;
  }
  // Timer and subscription are created once and reused; subscribing at every message would call
  // PauseVorbei several times per tick.
  if (!pause_) {
    pause_ = std::make_unique<DispatcherTimer>(dispatcher_, DispatcherPrioritaet::Normal);
    pause_->SetzeInterval(std::chrono::milliseconds(kPauseMs));
    const auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());
    pauseAbo_ = pause_->Tick().Abonniere([schwach](DispatcherTimer& t) {
      // Makes the repeating timer fire once per start, even if the list is already gone.
      t.Stop();
      if (auto selbst = schwach.lock())
        static_cast<FehlerListe&>(*selbst).PauseVorbei();
    });
  }
  wartende_.push_back(std::move(fertig));
  // Neu gestellt: die Pause endet kPauseMs nach der letzten Meldung. Frühere Meldungen hätten nach
  // ihrer eigenen Pause ohnehin aufgegeben, weil diese den Zähler weiterstellte.
  pause_->Stop();
  pause_->Start();
  return aufgabe;
}

void FehlerListe::PauseVorbei() {
  // The waiting tasks are taken out first. Whoever calls SpaeterAsync while they complete enters
  // the emptied list and waits for the next pause, without disturbing the loops below.
  std::vector<base::AufgabenQuelle<void>> fertig = std::move(wartende_);
  wartende_.clear();
  try {
    // Unequal counters mean that a refresh has run since the last message. The tasks are completed
    // anyway, since the table is already up to date.
    if (zaehler_ == gemerkt_)
      Aktualisiere();
  } catch (...) {
    // Waiting callers get the error as well, so none of them waits forever; then it goes on to the
    // timer.
    for (auto& q : fertig)
      q.VersucheSetzeFehler(std::current_exception());
    throw;
  }
  // Completed after the refresh, so whoever waited finds the new rows.
  for (auto& q : fertig)
    q.VersucheSetzeErgebnis();
}

}  // namespace velmor::studio::app
