/*
 * Implements two small bars over the code editor, one for find and replace and one for jumping to
 * a line, together with the editor methods that create, open and close them. Each bar builds its
 * own fields and holds a plain pointer to the editor, which must outlive it. Clicks, text changes
 * and keys in the search bar end in editor calls such as FindNext or ReplaceAll, after which the
 * term, options and status are brought up to date. Opening one bar closes the other, and both
 * start collapsed.
 */
#include "ui/controls/code/CodeSuchleiste.h"

#include <algorithm>
#include <limits>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

std::string Text(Standardtext t) {
  return std::string(Standardtexte::Text(t));
}

bool Ein(const Ref<ToggleButton>& s) {
  return s && s->IsChecked().value_or(false);
}

// Shift zählt beim Vergleich der Umschalter nicht.
ModifierKeys OhneShift(ModifierKeys m) noexcept {
  // The bytes promote to int, so ~ also sets the high bits; the & with m clears them again. Alt
  // with Shift becomes plain Alt.
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(m) &
                                   ~static_cast<std::uint8_t>(ModifierKeys::Shift));
}

bool Fokussiert(const Ref<TextBox>& feld) {
  return feld && feld->GetValue(UIElement::IsFocusedProperty);
}

// Die Fläche beider Leisten: Rahmen mit Polster 6, Rand 1, Ecken 4, Farben des Themes.
Ref<Border> Flaeche(Control& c, const Ref<UIElement>& inhalt) {
  auto rahmen = Neu<Border>();
  rahmen->SetPadding(Thickness{6, 6, 6, 6});
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  rahmen->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
  PinselRef p;
  if (c.TryFindResource(&Klar::Farben::Flaeche, p) && p)
    rahmen->SetBackground(p);
  else
    rahmen->SetBackground(CodeEditor::Farbe(0xFFF3F3F3));
  p = nullptr;
  if (c.TryFindResource(&Klar::Farben::RandStark, p) && p)
    rahmen->SetBorderBrush(p);
  else
    rahmen->SetBorderBrush(CodeEditor::Farbe(0xFF8A8A8A));
  rahmen->SetChild(inhalt);
  return rahmen;
}

}  // namespace

// ---- Suchleiste ----

const Typ& CodeSuchleiste::KlassenTyp() {
  static const Typ t("CodeSuchleiste", &Control::KlassenTyp());
  return t;
}

CodeSuchleiste::CodeSuchleiste(CodeEditor* editor) : editor_(editor) {
  // Die Knöpfe zeigen Text in ihrem Presenter.
  Textanzeige::TrageEin();
  // The parts are built here and not in the template, so Optionen and the handlers can use them
  // before a template is applied.
  Baue();
  SetHorizontalAlignment(HorizontalAlignment::Right);
  SetVerticalAlignment(VerticalAlignment::Top);
  SetMargin(Thickness{0, 4, 20, 0});
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName("Suche");
}

Ref<ToggleButton> CodeSuchleiste::Schalter(const char* text, std::string_view name) {
  auto s = Neu<ToggleButton>();
  s->SetContent(std::string(text));
  s->SetMargin(Thickness{2, 0, 0, 0});
  s->SetPadding(Thickness{5, 2, 5, 2});
  s->SetValue(FrameworkElement::MinWidthProperty, 0.0);
  s->AutomationDaten().SetName(std::string(name));
  return s;
}

Ref<DockSymbolKnopf> CodeSuchleiste::Knopf(const GeometrieRef& symbol, std::string_view name) {
  return Neu<DockSymbolKnopf>(symbol, std::string(name));
}

void CodeSuchleiste::Baue() {
  suchfeld_ = Neu<TextBox>();
  suchfeld_->SetWidth(180);
  suchfeld_->AutomationDaten().SetName(Text(Standardtext::Suchen));
  ersatzfeld_ = Neu<TextBox>();
  ersatzfeld_->SetWidth(180);
  ersatzfeld_->AutomationDaten().SetName(Text(Standardtext::Ersetzen));
  status_ = Neu<TextBlock>();
  status_->SetVerticalAlignment(VerticalAlignment::Center);
  status_->SetMargin(Thickness{6, 0, 6, 0});
  status_->SetValue(FrameworkElement::MinWidthProperty, 70.0);
  grossKlein_ = Schalter("Aa", Standardtexte::Text(Standardtext::GrossKleinBeachten));
  wort_ = Schalter("ab", Standardtexte::Text(Standardtext::GanzesWort));
  regex_ = Schalter(".*", Standardtexte::Text(Standardtext::RegulaererAusdruck));
  auswahl_ = Schalter("[ ]", Standardtexte::Text(Standardtext::NurInAuswahl));
  voriger_ = Knopf(Symbole::ChevronOben(), Standardtexte::Text(Standardtext::VorigerTreffer));
  naechster_ = Knopf(Symbole::ChevronUnten(), Standardtexte::Text(Standardtext::NaechsterTreffer));
  schliessen_ = Knopf(Symbole::Schliessen(), Standardtexte::Text(Standardtext::Schliessen));
  ersetzen_ = Neu<Button>();
  ersetzen_->SetContent(Text(Standardtext::Ersetzen));
  ersetzen_->SetMargin(Thickness{6, 0, 0, 0});
  alle_ = Neu<Button>();
  alle_->SetContent(Text(Standardtext::AlleErsetzen));
  alle_->SetMargin(Thickness{6, 0, 0, 0});

  auto zeile1 = Neu<StackPanel>();
  zeile1->SetOrientation(Orientation::Horizontal);
  for (const Ref<UIElement>& e : std::initializer_list<Ref<UIElement>>{
           suchfeld_, status_, voriger_, naechster_, grossKlein_, wort_, regex_, auswahl_, schliessen_})
    zeile1->Children().Add(e);
  ersetzenZeile_ = Neu<StackPanel>();
  ersetzenZeile_->SetOrientation(Orientation::Horizontal);
  ersetzenZeile_->SetMargin(Thickness{0, 4, 0, 0});
  ersetzenZeile_->SetVisibility(Visibility::Collapsed);
  for (const Ref<UIElement>& e : std::initializer_list<Ref<UIElement>>{ersatzfeld_, ersetzen_, alle_})
    ersetzenZeile_->Children().Add(e);
  stapel_ = Neu<StackPanel>();
  stapel_->Children().Add(zeile1);
  stapel_->Children().Add(ersetzenZeile_);

  // Die Handler halten die Leiste nur über ihren Editor: die Teile leben nicht länger als sie.
  CodeSuchleiste* selbst = this;
  voriger_->AddHandler(ButtonBase::ClickEvent,
                       [selbst](VelmorObject&, RoutedEventArgs&) { selbst->Wandere(true); });
  naechster_->AddHandler(ButtonBase::ClickEvent,
                         [selbst](VelmorObject&, RoutedEventArgs&) { selbst->Wandere(false); });
  schliessen_->AddHandler(ButtonBase::ClickEvent,
                          [selbst](VelmorObject&, RoutedEventArgs&) { selbst->editor_->CloseFindBar(); });
  // These switches change what matches and so restart the search; auswahl_ changes where to search
  // and goes through BereichGeschaltet.
  for (const Ref<ToggleButton>& s : {grossKlein_, wort_, regex_})
    s->AddHandler(ButtonBase::ClickEvent, [selbst](VelmorObject&, RoutedEventArgs&) { selbst->Suche(); });
  auswahl_->AddHandler(ButtonBase::ClickEvent,
                       [selbst](VelmorObject&, RoutedEventArgs&) { selbst->BereichGeschaltet(); });
  ersetzen_->AddHandler(ButtonBase::ClickEvent,
                        [selbst](VelmorObject&, RoutedEventArgs&) { selbst->ErsetzeNaechsten(); });
  alle_->AddHandler(ButtonBase::ClickEvent,
                    [selbst](VelmorObject&, RoutedEventArgs&) { selbst->ErsetzeAlle(); });
  suchfeld_->AddHandler(TextBoxBase::TextChangedEvent,
                        [selbst](VelmorObject&, RoutedEventArgs&) { selbst->Suche(); });
  // Registered on the bar itself, so one handler serves the keys of all its parts.
  AddHandler(UIElement::KeyDownEvent, [selbst](VelmorObject&, KeyEventArgs& e) { selbst->Taste(e); });
}

ControlTemplateRef CodeSuchleiste::StandardVorlage() const {
  // One template object serves every search bar, so the lambda must work on its argument and
  // capture no instance.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<CodeSuchleiste>(
      [](CodeSuchleiste& leiste, VorlagenKontext&) -> Ref<FrameworkElement> {
        return Flaeche(leiste, leiste.stapel_);
      });
  return vorlage;
}

CodeSuchOptionen CodeSuchleiste::Optionen() const {
  return CodeSuchOptionen{Ein(grossKlein_), Ein(wort_), Ein(regex_)};
}

bool CodeSuchleiste::InSelection() const {
  return Ein(auswahl_);
}

void CodeSuchleiste::SetInSelection(bool wert) {
  auswahl_->SetIsChecked(wert);
  // Setting the switch alone leaves the editor's scope as it was; this brings it in line, as a
  // click does.
  BereichGeschaltet();
}

bool CodeSuchleiste::ErsetzenSichtbar() const {
  return ersetzenZeile_->Visibility() == Visibility::Visible;
}

void CodeSuchleiste::Oeffne(bool mitErsetzen, const std::optional<std::string>& vorgabe, bool inAuswahl) {
  ersetzenZeile_->SetVisibility(mitErsetzen ? Visibility::Visible : Visibility::Collapsed);
  verlauf_.Stelle = -1;
  auswahl_->SetIsChecked(inAuswahl);
  const TextPuffer& p = editor_->Document()->Puffer();
  // The range is taken from the selection at opening, because Suche later moves the selection.
  if (inAuswahl)
    editor_->SetFindScope(CodeSuchbereich{p.AuswahlAnfang(), p.AuswahlEnde() - p.AuswahlAnfang()});
  else
    editor_->SetFindScope(std::nullopt);
  // Must be set before the field's text changes: SetText below leads to Suche, which starts from
  // here.
  ursprung_ = p.AuswahlAnfang();
  ApplyTemplate();
  suchfeld_->ApplyTemplate();
  // An unchanged text brings no TextChanged, so the search is started directly; otherwise the
  // handler starts it. Without a preset the old term stays in the field and no search runs.
  if (vorgabe) {
    if (suchfeld_->Text() == *vorgabe)
      Suche();
    else
      suchfeld_->SetText(*vorgabe);
  }
  suchfeld_->Focus();
  suchfeld_->SelectAll();
  Aktualisiere();
}

void CodeSuchleiste::Suche() {
  const std::string text = suchfeld_->Text();
  if (!text.empty()) {
    // Goes back to the starting point before each search, so that a growing term is matched from
    // the same place. With ursprung_ at 10, "f" may hit at 12; typing "o" searches for "fo" from
    // 10 again and can keep the hit at 12 instead of running past it.
    editor_->Waehle(ursprung_, ursprung_, true);
    editor_->FindNext(text, Optionen(), false);
  } else {
    editor_->Suchbegriff.clear();
    editor_->Suchoptionen = Optionen();
  }
  Aktualisiere();
}

// Unlike Suche this does not return to ursprung_, so repeated calls walk through the hits. It also
// enters the term in the history, which Suche does not, so half-typed terms stay out of it.
void CodeSuchleiste::Wandere(bool rueckwaerts) {
  const std::string text = suchfeld_->Text();
  if (!text.empty())
    editor_->FindNext(text, Optionen(), rueckwaerts);
  Merke(verlauf_.Suche, text);
  Aktualisiere();
}

void CodeSuchleiste::ErsetzeNaechsten() {
  const std::string text = suchfeld_->Text(), ersatz = ersatzfeld_->Text();
  editor_->ReplaceNext(text, ersatz, Optionen());
  Merke(verlauf_.Suche, text);
  Merke(verlauf_.Ersatz, ersatz);
  Aktualisiere();
}

void CodeSuchleiste::ErsetzeAlle() {
  const std::string text = suchfeld_->Text(), ersatz = ersatzfeld_->Text();
  editor_->ReplaceAll(text, ersatz, Optionen());
  Merke(verlauf_.Suche, text);
  Merke(verlauf_.Ersatz, ersatz);
  Aktualisiere();
}

// Runs when CloseFindBar has hidden the bar; dropping the range keeps later searches from being
// held to it.
void CodeSuchleiste::Geschlossen() {
  auswahl_->SetIsChecked(false);
  editor_->SetFindScope(std::nullopt);
}

void CodeSuchleiste::BereichGeschaltet() {
  if (InSelection()) {
    const CodeDokument& d = *editor_->Document();
    const TextPuffer& p = d.Puffer();
    if (p.HatAuswahl()) {
      editor_->SetFindScope(CodeSuchbereich{p.AuswahlAnfang(), p.AuswahlEnde() - p.AuswahlAnfang()});
    } else {
      // Without a selection the caret's line becomes the range. The pair is start and length: a
      // line from 40 to 55 gives 40 and 15.
      const std::int32_t zeile = d.ZeileVon(p.Caret());
      editor_->SetFindScope(
          CodeSuchbereich{d.ZeilenAnfang(zeile), d.ZeilenEnde(zeile) - d.ZeilenAnfang(zeile)});
    }
  } else {
    editor_->SetFindScope(std::nullopt);
  }
  Aktualisiere();
}

void CodeSuchleiste::Merke(std::vector<std::string>& liste, const std::string& text) {
  if (text.empty())
    return;
  // Moves a known term to the front instead of listing it twice: {b, a} with a becomes {a, b}.
  // text must not refer to an element of liste, because erasing and inserting shift the elements;
  // the callers pass copies.
  std::erase(liste, text);
  liste.insert(liste.begin(), text);
  if (liste.size() > kVerlauf)
    liste.pop_back();
  verlauf_.Stelle = -1;
}

// Walks the history, newest at 0, with -1 for no entry; entries equal to the field are skipped so
// that a key press shows something new. With {b, a}, b in the field and position -1, going older
// skips 0 and shows a at 1. Going newer then shows b at 0, and once more gives -1 and an empty
// field.
void CodeSuchleiste::Blaettere(TextBox& feld, const std::vector<std::string>& liste, bool aelter) {
  const std::string jetzt = feld.Text();
  const auto n = static_cast<std::int32_t>(liste.size());
  if (aelter) {
    std::int32_t i = verlauf_.Stelle + 1;
    while (i < n && liste[static_cast<std::size_t>(i)] == jetzt)
      ++i;
    if (i >= n)
      return;
    verlauf_.Stelle = i;
  } else {
    // Both fields share one position, which may lie beyond the end of the shorter list; with
    // position 4 and two entries the walk starts at 1.
    std::int32_t i = std::min(verlauf_.Stelle - 1, n - 1);
    while (i >= 0 && liste[static_cast<std::size_t>(i)] == jetzt)
      --i;
    verlauf_.Stelle = std::max(i, -1);
  }
  // In the search field this runs Suche through TextChanged. Suche leaves the position alone, so
  // browsing can go on from it.
  feld.SetText(verlauf_.Stelle >= 0 ? liste[static_cast<std::size_t>(verlauf_.Stelle)] : std::string());
  feld.SelectAll();
}

void CodeSuchleiste::Aktualisiere() {
  editor_->Suchbegriff = suchfeld_->Text();
  editor_->Suchoptionen = Optionen();
  status_->SetText(editor_->SuchStatus());
  editor_->TrefferGeaendert();
}

// A return inside the switch leaves the key unhandled for other handlers; only a break reaches the
// line that marks it as handled.
void CodeSuchleiste::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  const ModifierKeys m = OhneShift(e.Modifikatoren);
  const bool umsch = Hat(e.Modifikatoren, ModifierKeys::Shift);
  const bool ersetzen = ErsetzenSichtbar();
  switch (e.Key) {
    case Key::Tab:
      // With two fields Tab and Shift+Tab lead to the same place, so Shift is ignored. Without the
      // replace row Tab is not taken.
      if (m != ModifierKeys::None || !ersetzen)
        return;
      if (Fokussiert(suchfeld_))
        ersatzfeld_->Focus();
      else if (Fokussiert(ersatzfeld_))
        suchfeld_->Focus();
      else
        return;
      break;
    case Key::Enter:
      if (m != ModifierKeys::None)
        return;
      if (Fokussiert(ersatzfeld_))
        ErsetzeNaechsten();
      else
        Wandere(umsch);
      break;
    case Key::F3:
      if (m != ModifierKeys::None)
        return;
      Wandere(umsch);
      break;
    case Key::Escape:
      if (m != ModifierKeys::None)
        return;
      editor_->CloseFindBar();
      break;
    case Key::Up:
    case Key::Down:
      if (m != ModifierKeys::Alt)
        return;
      if (Fokussiert(suchfeld_))
        Blaettere(*suchfeld_, verlauf_.Suche, e.Key == Key::Up);
      else if (Fokussiert(ersatzfeld_))
        Blaettere(*ersatzfeld_, verlauf_.Ersatz, e.Key == Key::Up);
      else
        return;
      break;
    case Key::A:
    case Key::R:
      if (m != ModifierKeys::Alt || !ersetzen)
        return;
      if (e.Key == Key::A)
        ErsetzeAlle();
      else
        ErsetzeNaechsten();
      break;
    case Key::L:
      if (m != ModifierKeys::Alt)
        return;
      SetInSelection(!InSelection());
      break;
    default:
      return;
  }
  e.Handled = true;
}

// ---- Sprungleiste ----

const Typ& CodeZeilensprung::KlassenTyp() {
  static const Typ t("CodeZeilensprung", &Control::KlassenTyp());
  return t;
}

CodeZeilensprung::CodeZeilensprung(CodeEditor* editor) : editor_(editor) {
  beschriftung_ = Neu<TextBlock>();
  beschriftung_->SetVerticalAlignment(VerticalAlignment::Center);
  beschriftung_->SetMargin(Thickness{0, 0, 6, 0});
  feld_ = Neu<TextBox>();
  feld_->SetWidth(80);
  feld_->AutomationDaten().SetName(Text(Standardtext::GeheZuZeile));
  stapel_ = Neu<StackPanel>();
  stapel_->SetOrientation(Orientation::Horizontal);
  stapel_->Children().Add(beschriftung_);
  stapel_->Children().Add(feld_);
  SetHorizontalAlignment(HorizontalAlignment::Center);
  SetVerticalAlignment(VerticalAlignment::Top);
  SetMargin(Thickness{0, 4, 0, 0});
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName(Text(Standardtext::GeheZuZeile));
  CodeZeilensprung* selbst = this;
  AddHandler(UIElement::KeyDownEvent, [selbst](VelmorObject&, KeyEventArgs& e) { selbst->Taste(e); });
}

ControlTemplateRef CodeZeilensprung::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<CodeZeilensprung>(
      [](CodeZeilensprung& leiste, VorlagenKontext&) -> Ref<FrameworkElement> {
        return Flaeche(leiste, leiste.stapel_);
      });
  return vorlage;
}

void CodeZeilensprung::Oeffne() {
  const std::string_view muster = Standardtexte::Text(Standardtext::ZeileBis);
  const std::string anzahl = std::to_string(editor_->Document()->ZeilenAnzahl());
  std::string text;
  // Puts the line count in place of each {0}. Near the end substr just gives a shorter view, and i
  // += 2 with the loop's ++i steps over all three characters. Copying single bytes keeps UTF-8
  // intact because the placeholder is ASCII.
  for (std::size_t i = 0; i < muster.size(); ++i) {
    if (muster.substr(i, 3) == "{0}") {
      text += anzahl;
      i += 2;
    } else {
      text += muster[i];
    }
  }
  beschriftung_->SetText(text);
  const CodeDokument& d = *editor_->Document();
  // Lines count from 0 in the document and from 1 in the field; Taste subtracts the 1 again.
  feld_->SetText(std::to_string(d.ZeileVon(d.Puffer().Caret()) + 1));
  ApplyTemplate();
  feld_->ApplyTemplate();
  feld_->Focus();
  feld_->SelectAll();
}

std::optional<std::int64_t> CodeZeilensprung::LiesZahl(std::string_view text) {
  // Leerraum aussen (White_Space), ein Vorzeichen („+“, „-“ oder das Minuszeichen der Kultur),
  // Dezimalziffern; ein Wert über 64 Bit bleibt an der Grenze stehen.
  std::u32string z;
  // Decoding first makes the minus sign U+2212, three bytes in UTF-8, a single element to compare.
  // LiesCodepunkt advances i, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();)
    z += base::LiesCodepunkt(text, i);
  std::size_t a = 0, b = z.size();
  while (a < b && base::IstLeerraum(z[a]))
    ++a;
  while (b > a && base::IstLeerraum(z[b - 1]))
    --b;
  bool negativ = false;
  if (a < b && (z[a] == U'+' || z[a] == U'-' || z[a] == U'\u2212')) {
    negativ = z[a] != U'+';
    ++a;
  }
  if (a >= b)
    return std::nullopt;
  constexpr std::int64_t kGrenze = std::numeric_limits<std::int64_t>::max();
  std::int64_t wert = 0;
  for (std::size_t i = a; i < b; ++i) {
    if (z[i] < U'0' || z[i] > U'9')
      return std::nullopt;
    const int ziffer = static_cast<int>(z[i] - U'0');
    // The test comes before the multiplication, because signed overflow is undefined.
    // 922337203685477580 followed by 7 still fits exactly; followed by 8 it becomes kGrenze, and
    // further digits leave it there. Since wert never exceeds kGrenze, negating it cannot overflow
    // either.
    wert = wert > (kGrenze - ziffer) / 10 ? kGrenze : wert * 10 + ziffer;
  }
  return negativ ? -wert : wert;
}

void CodeZeilensprung::Taste(KeyEventArgs& e) {
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  if (e.Key == Key::Escape) {
    e.Handled = true;
    editor_->CloseGoToLine(true);
    return;
  }
  if (e.Key != Key::Enter)
    return;
  e.Handled = true;
  const std::optional<std::int64_t> zahl = LiesZahl(feld_->Text());
  // Text that is no number leaves the bar open for correction, though Enter is already consumed.
  if (!zahl)
    return;
  editor_->CloseGoToLine(true);
  // Clamped in 64 bits before narrowing: 0 and negative input give the first line, 5000000000
  // gives the largest int32. The bound is the int32 range, not the line count.
  const std::int64_t zeile = std::clamp<std::int64_t>(*zahl - 1, 0, std::numeric_limits<std::int32_t>::max());
  editor_->GoToLine(static_cast<std::int32_t>(zeile));
}

// ---- Der Editor öffnet und schliesst sie ----

void CodeEditor::Leisten(CodeEditor& editor, VorlagenKontext& k, Grid& gitter) {
  auto suche = k.Teil("PART_Suchleiste", Neu<CodeSuchleiste>(&editor));
  suche->SetVisibility(Visibility::Collapsed);
  auto sprung = k.Teil("PART_Zeilensprung", Neu<CodeZeilensprung>(&editor));
  sprung->SetVisibility(Visibility::Collapsed);
  gitter.FuegeHinzu(suche);
  gitter.FuegeHinzu(sprung);
}

// The names must match those given in Leisten. The methods below test both pointers before use, so
// they do nothing while a part is absent.
void CodeEditor::LeistenAnwenden() {
  suchleiste_ = GetTemplateChild<CodeSuchleiste>("PART_Suchleiste");
  zeilensprung_ = GetTemplateChild<CodeZeilensprung>("PART_Zeilensprung");
}

bool CodeEditor::IsFindBarOpen() const {
  return suchleiste_ && suchleiste_->Visibility() == Visibility::Visible;
}

void CodeEditor::OpenFindBar(bool mitErsetzen) {
  PruefeZugriff();
  if (!suchleiste_)
    return;
  // Passes false because Oeffne moves the focus to the search field, not to the editor.
  CloseGoToLine(false);
  const TextPuffer& p = dokument_->Puffer();
  std::optional<std::string> vorgabe;
  bool inAuswahl = false;
  if (p.HatAuswahl()) {
    const std::u16string_view gewaehlt =
        p.Text().substr(static_cast<std::size_t>(p.AuswahlAnfang()),
                        static_cast<std::size_t>(p.AuswahlEnde() - p.AuswahlAnfang()));
    // A selection within one line becomes the search term; one with a line break becomes the range
    // to search instead.
    if (gewaehlt.find_first_of(u"\r\n") == std::u16string_view::npos)
      vorgabe = base::Utf16ZuUtf8(gewaehlt);
    else
      inAuswahl = true;
  }
  suchleiste_->SetVisibility(Visibility::Visible);
  suchleiste_->Oeffne(mitErsetzen, vorgabe, inAuswahl);
}

void CodeEditor::CloseFindBar() {
  // Does nothing while the bar is closed, so OpenGoToLine can call it at any time without clearing
  // a scope set elsewhere.
  if (!suchleiste_ || suchleiste_->Visibility() != Visibility::Visible)
    return;
  suchleiste_->SetVisibility(Visibility::Collapsed);
  suchleiste_->Geschlossen();
  TrefferGeaendert();
}

void CodeEditor::OpenGoToLine() {
  PruefeZugriff();
  if (!zeilensprung_)
    return;
  CloseFindBar();
  zeilensprung_->SetVisibility(Visibility::Visible);
  zeilensprung_->Oeffne();
}

// fokussieren is true when the user leaves the bar by Enter or Escape, and false when the search
// bar takes over.
void CodeEditor::CloseGoToLine(bool fokussieren) {
  if (!zeilensprung_ || zeilensprung_->Visibility() != Visibility::Visible)
    return;
  zeilensprung_->SetVisibility(Visibility::Collapsed);
  if (fokussieren)
    Focus();
}

}  // namespace velmor::ui
