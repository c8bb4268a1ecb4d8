// Vorschlagsliste und Parameterhilfe des Editors: die Popups der Vorlage, Wortgrenzen, Anfragen
// an die Anbieter mit je einer Abbruchquelle als Kennung, Filtern, Tasten, Übernehmen, der Aufruf
// vor dem Caret und der Text der Hilfe.

#include <algorithm>
#include <limits>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/items/AutoCompleteBox.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

using Art = TextPuffer::Schrittart;

namespace {

// Der Vergleichsschlüssel ohne Gross- und Kleinschreibung: Codepunkte in einfacher Grossform.
std::u32string Gross(std::string_view utf8) {
  const std::u16string t = base::Utf8ZuUtf16(utf8);
  std::u32string aus;
  aus.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    char32_t cp = t[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[++i] - 0xDC00);
    aus += base::GrossEinfach(cp);
  }
  return aus;
}

PinselRef Themapinsel(Control& c, const RessourcenSchluessel<PinselRef>* schluessel) {
  PinselRef p;
  try {
    c.TryFindResource(schluessel, p);
  } catch (const UmwandlungsFehler&) {
  }
  return p;
}

}  // namespace

// Die Popups liegen in der Überlagerungsebene ausserhalb des Editors: Schrift und Textfarbe erben
// sie nicht, sie kommen vom Editor.
void CodeEditor::Schrift(VorlagenKontext& k, const Ref<UIElement>& flaeche) {
  k.Binde(flaeche, TextElement::FontFamilyProperty, TextElement::FontFamilyProperty);
  k.Binde(flaeche, TextElement::FontSizeProperty, TextElement::FontSizeProperty);
  k.Binde(flaeche, TextElement::ForegroundProperty, TextElement::ForegroundProperty);
  k.Binde(flaeche, TextElement::SchriftbibliothekProperty, TextElement::SchriftbibliothekProperty);
}

namespace {

// Die Fläche eines Hilfsfensters: Rand 1, Farben des Themes vom Editor, die seinen Wechseln folgen.
Ref<Border> Flaeche(VorlagenKontext& k, Thickness innen) {
  auto rahmen = Neu<Border>();
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  rahmen->SetPadding(innen);
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [](Control& c) { return Themapinsel(c, CodeThemaSchluessel::Hilfsflaeche); }, nullptr);
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [](Control& c) { return Themapinsel(c, CodeThemaSchluessel::Hilfsrand); }, nullptr);
  CodeEditor::Schrift(k, rahmen);
  return rahmen;
}

Ref<Popup> HilfsPopup(VorlagenKontext& k, std::string_view name, const Ref<UIElement>& kind, bool treffbar) {
  auto popup = k.Teil(name, Neu<Popup>());
  popup->SetPlacement(PlacementMode::Absolute);
  popup->SetStaysOpen(true);
  if (!treffbar) {
    popup->SetValue(UIElement::IsHitTestVisibleProperty, false);
    kind->SetValue(UIElement::IsHitTestVisibleProperty, false);
  }
  popup->SetChild(kind);
  return popup;
}

// „{0} von {1}“ mit zwei ganzen Zahlen.
std::string Zaehler(std::string_view muster, std::int32_t a, std::int32_t b) {
  std::string aus;
  for (std::size_t i = 0; i < muster.size(); ++i) {
    if (muster[i] == '{' && i + 2 < muster.size() && muster[i + 2] == '}' &&
        (muster[i + 1] == '0' || muster[i + 1] == '1')) {
      aus += std::to_string(muster[i + 1] == '0' ? a : b);
      i += 2;
    } else {
      aus += muster[i];
    }
  }
  return aus;
}

}  // namespace

void CodeEditor::Reiche(const std::weak_ptr<Dispatcher>& ziel, std::function<void()> aktion) {
  const std::shared_ptr<Dispatcher> d = ziel.lock();
  if (!d)
    return;
  try {
    d->Post(DispatcherPrioritaet::Normal, base::Arbeit(std::move(aktion)));
  } catch (const base::UngueltigeOperationFehler&) {
    // Ein beendeter Dispatcher: die Antwort hat niemanden mehr.
  }
}

// ---- Teile der Vorlage ----

void CodeEditor::Hilfsfenster(VorlagenKontext& k, std::vector<Ref<UIElement>>& ziel) {
  auto liste = k.Teil("PART_Vorschlagsliste", Neu<ListBox>());
  liste->SetValue(UIElement::FocusableProperty, false);
  liste->SetBackground(nullptr);
  liste->SetBorderThickness(Thickness{});
  liste->SetValue(FrameworkElement::MaxHeightProperty, 220.0);
  liste->SetValue(FrameworkElement::MinWidthProperty, 180.0);
  auto flaeche = Flaeche(k, Thickness{1, 1, 1, 1});
  flaeche->SetChild(liste);
  ziel.push_back(HilfsPopup(k, "PART_Vorschlaege", flaeche, true));

  auto text = k.Teil("PART_Parameterhilfe", Neu<TextBlock>());
  text->SetMargin(Thickness{4, 2, 4, 2});
  text->SetValue(FrameworkElement::MaxWidthProperty, 600.0);
  text->SetTextWrapping(TextWrapping::Wrap);
  auto flaeche2 = Flaeche(k, Thickness{1, 1, 1, 1});
  flaeche2->SetChild(text);
  ziel.push_back(HilfsPopup(k, "PART_Hilfe", flaeche2, false));
}

void CodeEditor::HilfsfensterAnwenden() {
  CloseCompletion();
  CloseParameterHelp();
  if (liste_) {
    liste_->RemoveHandler(Selector::SelectionChangedEvent, listenHandler_);
    liste_->SetItemsSource(nullptr);
  }
  vorschlaege_ = GetTemplateChild<Popup>("PART_Vorschlaege");
  liste_ = GetTemplateChild<ListBox>("PART_Vorschlagsliste");
  hilfe_ = GetTemplateChild<Popup>("PART_Hilfe");
  parameterhilfe_ = GetTemplateChild<TextBlock>("PART_Parameterhilfe");
  if (liste_) {
    if (!listenQuelle_)
      listenQuelle_ = Neu<Vorschlagsliste>();
    liste_->SetItemsSource(listenQuelle_);
    if (!listenHandler_)
      listenHandler_ = RoutedEventHandler<SelectionChangedEventArgs>(*this, &CodeEditor::ListeGewaehlt);
    liste_->AddHandler(Selector::SelectionChangedEvent, listenHandler_);
  }
}

// ---- Wortgrenzen ----

bool CodeEditor::IstWortzeichen(char16_t c) const {
  const CodeVorschlaegeRef anbieter = CompletionProvider();
  if (!anbieter)
    return ICodeVorschlaege::IstStandardWortzeichen(c);
  try {
    return anbieter->IstWortzeichen(c);
  } catch (...) {
    // Gemeldet zählt das Zeichen als keines eines Worts.
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return false;
  }
}

std::int32_t CodeEditor::WortAnfang(std::int32_t stelle) const {
  const std::u16string_view text = dokument_->Puffer().Text();
  stelle = std::clamp(stelle, 0, static_cast<std::int32_t>(text.size()));
  const std::int32_t anfang = dokument_->ZeilenAnfang(dokument_->ZeileVon(stelle));
  while (stelle > anfang && IstWortzeichen(text[static_cast<std::size_t>(stelle - 1)]))
    --stelle;
  return stelle;
}

std::int32_t CodeEditor::WortEnde(std::int32_t stelle) const {
  const std::u16string_view text = dokument_->Puffer().Text();
  stelle = std::clamp(stelle, 0, static_cast<std::int32_t>(text.size()));
  const std::int32_t ende = dokument_->ZeilenEnde(dokument_->ZeileVon(stelle));
  while (stelle < ende && IstWortzeichen(text[static_cast<std::size_t>(stelle)]))
    ++stelle;
  return stelle;
}

std::string CodeEditor::Wort() const {
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t caret = p.Caret();
  if (wortAnfang_ < 0 || wortAnfang_ >= caret)
    return {};
  return base::Utf16ZuUtf8(
      p.Text().substr(static_cast<std::size_t>(wortAnfang_), static_cast<std::size_t>(caret - wortAnfang_)));
}

// ---- Lage der Popups ----

void CodeEditor::Positioniere(Popup& popup, std::int32_t stelle, bool oben) {
  if (!ansicht_)
    return;
  stelle = std::clamp(stelle, 0, dokument_->Puffer().Laenge());
  const auto [zeile, spalte] = dokument_->Position(stelle);
  ansicht_->Masse();
  double y = ansicht_->ZeilenY(zeile) - ansicht_->Offset().Y;
  if (!oben)
    y += ansicht_->Zeilenhoehe();
  graphics::Point punkt = ansicht_->LokalZuWurzel().Transform(ansicht_->ZeichenX(zeile, spalte), y);
  if (oben) {
    if (const Ref<UIElement>& kind = popup.Child()) {
      kind->Measure(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
      punkt.Y -= kind->Bedarf().Height;
    }
  }
  popup.SetHorizontalOffset(punkt.X);
  popup.SetVerticalOffset(punkt.Y);
}

// ---- Vorschläge ----

bool CodeEditor::IsCompletionOpen() const {
  return vorschlaege_ && vorschlaege_->IsOpen() && wortAnfang_ >= 0;
}

std::vector<std::string> CodeEditor::CompletionItems() const {
  std::vector<std::string> aus;
  if (!IsCompletionOpen())
    return aus;
  for (const std::int32_t i : gezeigt_)
    aus.push_back(kandidaten_[static_cast<std::size_t>(i)].Text);
  return aus;
}

void CodeEditor::ShowCompletion() {
  PruefeZugriff();
  OeffneVorschlaege(true);
}

void CodeEditor::BrichVorschlagAb() {
  if (Anfrage a = std::move(vorschlagAnfrage_))
    a->request_stop();
  vorschlagAnfrage_.reset();
  anfrageWort_ = -1;
}

void CodeEditor::CloseCompletion() {
  BrichVorschlagAb();
  wortAnfang_ = -1;
  gezeigt_.clear();
  if (vorschlaege_ && vorschlaege_->IsOpen())
    vorschlaege_->SetIsOpen(false);
}

void CodeEditor::OeffneVorschlaege(bool sofortUebernehmen) {
  ICodeVorschlaege* anbieter = WirksameVorschlaege();
  const TextPuffer& p = dokument_->Puffer();
  if (!anbieter || !vorschlaege_ || IsReadOnly() || p.HatAuswahl())
    return;
  // Der Anbieter bleibt am Leben, auch wenn ein Handler ihn während des Aufrufs ersetzt.
  const CodeVorschlaegeRef halt = CompletionProvider();
  const CodeSpracheRef sprache = Language();
  const std::int32_t caret = p.Caret();
  const std::int32_t wort = WortAnfang(caret);
  BrichVorschlagAb();
  auto anfrage = std::make_shared<std::stop_source>();
  auto liste = std::make_shared<std::vector<CodeVorschlag>>();
  base::Aufgabe<void> aufgabe;
  try {
    aufgabe = anbieter->VorschlaegeAsync(dokument_, caret, liste, anfrage->get_token());
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return;
    throw;
  }
  vorschlagAnfrage_ = anfrage;
  anfrageWort_ = wort;
  if (!aufgabe.IstGueltig() || aufgabe.IstFertig()) {
    VorschlaegeDa(aufgabe, liste, wort, anfrage, sofortUebernehmen);
    return;
  }
  Schwach<CodeEditor> selbst = std::static_pointer_cast<CodeEditor>(shared_from_this());
  Nachher(aufgabe, [selbst, liste, wort, anfrage](const base::Aufgabe<void>& fertig) {
    if (Ref<CodeEditor> e = selbst.lock())
      e->VorschlaegeDa(fertig, liste, wort, anfrage, false);
  });
}

void CodeEditor::VorschlaegeDa(const base::Aufgabe<void>& aufgabe, const CodeVorschlagsliste& liste,
                               std::int32_t wortAnfang, const Anfrage& anfrage, bool sofortUebernehmen) {
  if (!anfrage || anfrage != vorschlagAnfrage_)
    return;
  vorschlagAnfrage_.reset();
  anfrageWort_ = -1;
  if (aufgabe.IstGueltig()) {
    if (aufgabe.IstFehlgeschlagen()) {
      Anwendung::MeldeAusnahme(aufgabe.Fehler());
      return;
    }
    if (aufgabe.IstAbgebrochen())
      return;
  }
  if (!vorschlaege_)
    return;
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t caret = p.Caret();
  if (p.HatAuswahl() || caret < wortAnfang || WortAnfang(caret) != wortAnfang)
    return;
  // Die Kandidaten: ohne leere Texte; mit Sortierschlüssel zuerst, nach ihm (UTF-16-Folge), der Rest
  // in der Folge des Anbieters.
  std::vector<std::pair<std::u16string, std::int32_t>> folge;
  kandidaten_.clear();
  if (liste) {
    for (CodeVorschlag& v : *liste)
      if (!v.Text.empty()) {
        folge.emplace_back(v.Sortierung ? base::Utf8ZuUtf16(*v.Sortierung) : std::u16string(),
                           v.Sortierung ? 0 : 1);
        kandidaten_.push_back(std::move(v));
      }
  }
  std::vector<std::int32_t> index(kandidaten_.size());
  for (std::size_t i = 0; i < index.size(); ++i)
    index[i] = static_cast<std::int32_t>(i);
  std::stable_sort(index.begin(), index.end(), [&](std::int32_t a, std::int32_t b) {
    const auto& x = folge[static_cast<std::size_t>(a)];
    const auto& y = folge[static_cast<std::size_t>(b)];
    if (x.second != y.second)
      return x.second < y.second;
    return x.second == 0 && x.first < y.first;
  });
  std::vector<CodeVorschlag> geordnet;
  geordnet.reserve(index.size());
  for (const std::int32_t i : index)
    geordnet.push_back(std::move(kandidaten_[static_cast<std::size_t>(i)]));
  kandidaten_ = std::move(geordnet);
  kandidatObjekte_.clear();
  kandidatSchluessel_.clear();
  for (const CodeVorschlag& v : kandidaten_) {
    kandidatObjekte_.push_back(Neu<Zeichenkette>(v.Text));
    kandidatSchluessel_.push_back(Gross(v.Filter ? *v.Filter : v.Text));
  }
  wortAnfang_ = wortAnfang;
  Filtere();
  if (sofortUebernehmen && IsCompletionOpen() && gezeigt_.size() == 1 && caret > wortAnfang_)
    CommitCompletion();
}

void CodeEditor::Filtere() {
  const std::u32string wort = Gross(Wort());
  gezeigt_.clear();
  const auto n = static_cast<std::int32_t>(kandidatSchluessel_.size());
  for (std::int32_t i = 0; i < n; ++i)
    if (kandidatSchluessel_[static_cast<std::size_t>(i)].starts_with(wort))
      gezeigt_.push_back(i);
  if (!wort.empty())
    for (std::int32_t i = 0; i < n; ++i) {
      const std::u32string& s = kandidatSchluessel_[static_cast<std::size_t>(i)];
      if (!s.starts_with(wort) && s.find(wort) != std::u32string::npos)
        gezeigt_.push_back(i);
    }
  if (gezeigt_.empty()) {
    CloseCompletion();
    return;
  }
  if (listenQuelle_) {
    listenQuelle_->Leere();
    for (const std::int32_t i : gezeigt_)
      listenQuelle_->Fuege(kandidatObjekte_[static_cast<std::size_t>(i)]);
    try {
      listenQuelle_->Melde();
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
  }
  if (!vorschlaege_->IsOpen())
    vorschlaege_->SetIsOpen(true);
  WaehleEintrag(0);
  Positioniere(*vorschlaege_, wortAnfang_, false);
}

void CodeEditor::WaehleEintrag(std::int32_t index) {
  if (!liste_ || index < 0 || index >= static_cast<std::int32_t>(gezeigt_.size()))
    return;
  struct Flagge {
    bool& f;
    ~Flagge() { f = false; }
  } flagge{waehltSelbst_};
  waehltSelbst_ = true;
  liste_->SetSelectedIndex(index);
  liste_->ScrollIntoView(
      kandidatObjekte_[static_cast<std::size_t>(gezeigt_[static_cast<std::size_t>(index)])]);
}

std::int32_t CodeEditor::SelectedCompletionIndex() const {
  if (!vorschlaege_ || !vorschlaege_->IsOpen() || !liste_)
    return -1;
  return std::max(-1, liste_->SelectedIndex());
}

bool CodeEditor::CommitCompletion() {
  const std::int32_t i = SelectedCompletionIndex();
  if (!IsCompletionOpen() || i < 0 || i >= static_cast<std::int32_t>(gezeigt_.size()))
    return false;
  const CodeVorschlag v = kandidaten_[static_cast<std::size_t>(gezeigt_[static_cast<std::size_t>(i)])];
  const std::int32_t anfang = wortAnfang_;
  const std::int32_t ende = std::max(anfang, WortEnde(dokument_->Puffer().Caret()));
  CloseCompletion();
  const std::u16string text = base::Utf8ZuUtf16(v.Einfuegen ? *v.Einfuegen : v.Text);
  return Bearbeite([&] {
    TextPuffer& p = dokument_->Puffer();
    p.Waehle(anfang, ende);
    return p.Ersetze(text, Art::Ersetzung);
  });
}

void CodeEditor::ListeGewaehlt(VelmorObject&, SelectionChangedEventArgs& e) {
  if (waehltSelbst_ || !liste_ || e.Source.get() != liste_.get())
    return;
  if (!IsCompletionOpen() || SelectedCompletionIndex() < 0)
    return;
  CommitCompletion();
  Focus();
}

bool CodeEditor::FokusInListe(const VelmorObject* fokus) const {
  if (!fokus || !vorschlaege_)
    return false;
  const Ref<UIElement>& inhalt = vorschlaege_->Child();
  if (!inhalt)
    return false;
  const auto* v = dynamic_cast<const Visual*>(fokus);
  for (std::int32_t i = 0; v && i <= kFokusTiefe; ++i) {
    if (v == inhalt.get())
      return true;
    v = v->VisualParent().get();
  }
  return false;
}

void CodeEditor::NachZeichen(char16_t zeichen) {
  ICodeVorschlaege* anbieter = WirksameVorschlaege();
  if (!IsCompletionOpen() && anbieter) {
    const CodeVorschlaegeRef halt = CompletionProvider();
    const CodeSpracheRef sprache = Language();
    bool ausloeser = false;
    try {
      ausloeser = anbieter->IstAusloeser(zeichen);
    } catch (...) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
    const std::int32_t caret = dokument_->Puffer().Caret();
    if (ausloeser)
      OeffneVorschlaege(false);
    else if (IsCompletionOnTyping() && IstWortzeichen(zeichen) && !base::IstZiffer(zeichen) &&
             caret - WortAnfang(caret) == 1)
      OeffneVorschlaege(false);
  }
  if (zeichen == u'(')
    ShowParameterHelp();
}

void CodeEditor::HilfenNachfuehren() {
  SchliesseKurzinfo();
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t caret = p.Caret();
  const bool auswahl = p.HatAuswahl();
  if (vorschlagAnfrage_ && !IsCompletionOpen() &&
      (auswahl || caret < anfrageWort_ || WortAnfang(caret) != anfrageWort_))
    BrichVorschlagAb();
  if (IsCompletionOpen()) {
    if (auswahl || caret < wortAnfang_ || WortAnfang(caret) != wortAnfang_)
      CloseCompletion();
    else
      Filtere();
  }
  if (IsParameterHelpOpen()) {
    const CodeAufruf aufruf = Aufruf(caret);
    if (!aufruf.Gefunden) {
      CloseParameterHelp();
    } else if (aufruf.Klammer != hilfeKlammer_) {
      ShowParameterHelp();
    } else if (aufruf.Parameter != aktivParameter_) {
      aktivParameter_ = aufruf.Parameter;
      ZeigeHilfe();
    }
  }
}

// ---- Tasten ----

void CodeEditor::HilfsTaste(VelmorObject& sender, KeyEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.AusLeiste(e))
    return;
  if (editor.Hilfstaste(e))
    e.Handled = true;
}

bool CodeEditor::Hilfstaste(KeyEventArgs& e) {
  const ModifierKeys m = e.Modifikatoren;
  const Key k = e.Key;
  if (k == Key::Space && m == ModifierKeys::Control) {
    ShowCompletion();
    return true;
  }
  if (k == Key::Space && m == (ModifierKeys::Control | ModifierKeys::Shift)) {
    ShowParameterHelp();
    return true;
  }
  if (m != ModifierKeys::None)
    return false;
  // Escape vor der ersten Antwort lässt die Taste durch, verwirft aber die offene Anfrage: eine
  // späte Antwort soll die Liste nicht mehr öffnen.
  if (k == Key::Escape && vorschlagAnfrage_ && !IsCompletionOpen())
    BrichVorschlagAb();
  if (IsCompletionOpen()) {
    const std::int32_t gewaehlt = SelectedCompletionIndex();
    const auto n = static_cast<std::int32_t>(gezeigt_.size());
    const bool hatEintrag = gewaehlt >= 0 && gewaehlt < n;
    switch (k) {
      case Key::Enter:
      case Key::Tab:
        if (!hatEintrag)
          return false;
        if (k == Key::Enter) {
          const CodeVorschlag& v =
              kandidaten_[static_cast<std::size_t>(gezeigt_[static_cast<std::size_t>(gewaehlt)])];
          if ((v.Einfuegen ? *v.Einfuegen : v.Text) == Wort()) {
            CloseCompletion();
            return false;
          }
        }
        CommitCompletion();
        return true;
      case Key::Escape:
        CloseCompletion();
        return true;
      case Key::Up:
      case Key::Down:
      case Key::PageUp:
      case Key::PageDown: {
        const std::int32_t schritt = k == Key::Up       ? -1
                                     : k == Key::Down   ? 1
                                     : k == Key::PageUp ? -kSeite
                                                        : kSeite;
        WaehleEintrag(gewaehlt < 0 ? 0 : std::clamp(gewaehlt + schritt, 0, n - 1));
        return true;
      }
      default:
        break;
    }
  }
  if (k == Key::Escape && IsQuickInfoOpen()) {
    SchliesseKurzinfo();
    return true;
  }
  if (IsParameterHelpOpen()) {
    if (k == Key::Escape) {
      CloseParameterHelp();
      return true;
    }
    const auto n = static_cast<std::int32_t>(signaturen_.size());
    if ((k == Key::Up || k == Key::Down) && n > 1) {
      aktivSignatur_ = (aktivSignatur_ + (k == Key::Up ? n - 1 : 1)) % n;
      ZeigeHilfe();
      return true;
    }
  }
  return false;
}

// ---- Parameterhilfe ----

bool CodeEditor::IsParameterHelpOpen() const {
  return hilfeKlammer_ >= 0 && hilfe_ && hilfe_->IsOpen();
}

CodeAufruf CodeEditor::Aufruf(std::int32_t stelle) {
  CodeAufruf aufruf;
  const std::u16string_view text = dokument_->Puffer().Text();
  stelle = std::clamp(stelle, 0, static_cast<std::int32_t>(text.size()));
  const std::int32_t zeile = dokument_->ZeileVon(stelle);
  std::int32_t tiefe = 0, kommas = 0, zeichen = 0;
  std::vector<CodeAbschnitt> abschnitte;
  for (std::int32_t z = zeile; z >= 0 && z > zeile - kAufrufZeilen; --z) {
    const std::int32_t anfang = dokument_->ZeilenAnfang(z);
    const std::int32_t ende = z == zeile ? stelle : dokument_->ZeilenEnde(z);
    hervorhebung_.Abschnitte(*dokument_, z, abschnitte);
    auto k = static_cast<std::ptrdiff_t>(abschnitte.size()) - 1;
    for (std::int32_t i = ende - 1; i >= anfang; --i) {
      if (++zeichen > kAufrufZeichen)
        return aufruf;
      const std::int32_t spalte = i - anfang;
      while (k >= 0 && abschnitte[static_cast<std::size_t>(k)].Anfang > spalte)
        --k;
      if (k >= 0) {
        const CodeAbschnitt& a = abschnitte[static_cast<std::size_t>(k)];
        if (spalte < std::int64_t(a.Anfang) + a.Laenge &&
            (a.Art == CodeArt::Bezeichner || a.Art == CodeArt::Zeichenkette || a.Art == CodeArt::Kommentar))
          continue;
      }
      const char16_t c = text[static_cast<std::size_t>(i)];
      if (c == u')') {
        ++tiefe;
      } else if (c == u',') {
        if (tiefe == 0)
          ++kommas;
      } else if (c == u';') {
        return aufruf;
      } else if (c == u'(') {
        if (tiefe > 0) {
          --tiefe;
          continue;
        }
        std::int32_t j = i;
        while (j > anfang && (text[static_cast<std::size_t>(j - 1)] == u' ' ||
                              text[static_cast<std::size_t>(j - 1)] == u'\t'))
          --j;
        const std::int32_t nameEnde = j;
        while (j > anfang && ICodeVorschlaege::IstStandardWortzeichen(text[static_cast<std::size_t>(j - 1)]))
          --j;
        if (j < nameEnde) {
          aufruf.Gefunden = true;
          aufruf.Name = base::Utf16ZuUtf8(
              text.substr(static_cast<std::size_t>(j), static_cast<std::size_t>(nameEnde - j)));
          aufruf.Klammer = i;
          aufruf.Parameter = kommas;
          return aufruf;
        }
        // Eine Klammer der Gruppierung: weiter nach aussen.
        kommas = 0;
      }
    }
  }
  return aufruf;
}

void CodeEditor::ShowParameterHelp() {
  PruefeZugriff();
  ICodeParameterhilfe* anbieter = WirksameParameterhilfe();
  const std::int32_t caret = dokument_->Puffer().Caret();
  const CodeAufruf aufruf = anbieter ? Aufruf(caret) : CodeAufruf{};
  if (!anbieter || !aufruf.Gefunden) {
    CloseParameterHelp();
    return;
  }
  if (IsParameterHelpOpen() && aufruf.Klammer == hilfeKlammer_) {
    aktivParameter_ = aufruf.Parameter;
    ZeigeHilfe();
    return;
  }
  if (hilfeAnfrage_ && anfrageKlammer_ == aufruf.Klammer)
    return;
  const CodeParameterhilfeRef halt = SignatureProvider();
  const CodeSpracheRef sprache = Language();
  if (Anfrage a = std::move(hilfeAnfrage_))
    a->request_stop();
  anfrageKlammer_ = -1;
  auto anfrage = std::make_shared<std::stop_source>();
  base::Aufgabe<std::optional<CodeSignaturHilfe>> aufgabe;
  try {
    aufgabe = anbieter->SignaturenAsync(dokument_, caret, aufruf.Name, anfrage->get_token());
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception())) {
      CloseParameterHelp();
      return;
    }
    throw;
  }
  hilfeAnfrage_ = anfrage;
  anfrageKlammer_ = aufruf.Klammer;
  const std::int32_t klammer = aufruf.Klammer;
  if (!aufgabe.IstGueltig() || aufgabe.IstFertig()) {
    SignaturenDa(aufgabe, klammer, anfrage);
    return;
  }
  Schwach<CodeEditor> selbst = std::static_pointer_cast<CodeEditor>(shared_from_this());
  Nachher(aufgabe, [selbst, klammer, anfrage](const base::Aufgabe<std::optional<CodeSignaturHilfe>>& fertig) {
    if (Ref<CodeEditor> e = selbst.lock())
      e->SignaturenDa(fertig, klammer, anfrage);
  });
}

void CodeEditor::CloseParameterHelp() {
  if (Anfrage a = std::move(hilfeAnfrage_))
    a->request_stop();
  hilfeAnfrage_.reset();
  anfrageKlammer_ = -1;
  hilfeKlammer_ = -1;
  if (hilfe_ && hilfe_->IsOpen())
    hilfe_->SetIsOpen(false);
}

void CodeEditor::SignaturenDa(const base::Aufgabe<std::optional<CodeSignaturHilfe>>& aufgabe,
                              std::int32_t klammer, const Anfrage& anfrage) {
  if (!anfrage || anfrage != hilfeAnfrage_)
    return;
  hilfeAnfrage_.reset();
  anfrageKlammer_ = -1;
  const std::optional<CodeSignaturHilfe>* antwort = nullptr;
  if (aufgabe.IstGueltig()) {
    if (aufgabe.IstFehlgeschlagen()) {
      Anwendung::MeldeAusnahme(aufgabe.Fehler());
      CloseParameterHelp();
      return;
    }
    if (aufgabe.IstAbgebrochen())
      return;
    antwort = &aufgabe.Ergebnis();
  }
  const CodeAufruf aufruf = Aufruf(dokument_->Puffer().Caret());
  if (!aufruf.Gefunden || aufruf.Klammer != klammer)
    return;
  signaturen_.clear();
  if (antwort && *antwort)
    for (const CodeSignatur& s : (*antwort)->Signaturen) {
      if (static_cast<std::int32_t>(signaturen_.size()) >= kMaxSignaturen)
        break;
      signaturen_.push_back(s);
      if (!signaturen_.back().Parameter)
        signaturen_.back().Parameter = std::make_shared<const std::vector<std::string>>();
    }
  if (signaturen_.empty()) {
    CloseParameterHelp();
    return;
  }
  const auto n = static_cast<std::int32_t>(signaturen_.size());
  aktivSignatur_ = std::clamp((*antwort)->Aktiv, 0, n - 1);
  hilfeKlammer_ = klammer;
  aktivParameter_ = (*antwort)->Parameter < 0 ? aufruf.Parameter : (*antwort)->Parameter;
  ZeigeHilfe();
}

void CodeEditor::ZeigeHilfe() {
  if (!hilfe_ || !parameterhilfe_ || signaturen_.empty())
    return;
  const auto n = static_cast<std::int32_t>(signaturen_.size());
  aktivSignatur_ = std::clamp(aktivSignatur_, 0, n - 1);
  const CodeSignatur& s = signaturen_[static_cast<std::size_t>(aktivSignatur_)];
  InlineCollection& inlines = parameterhilfe_->Inlines();
  inlines.Clear();
  std::string lauf;
  if (n > 1)
    lauf = Zaehler(Standardtexte::Text(Standardtext::TrefferVon), aktivSignatur_ + 1, n) + "  ";
  lauf += s.Name + "(";
  const std::vector<std::string>& parameter = *s.Parameter;
  for (std::size_t i = 0; i < parameter.size(); ++i) {
    if (i > 0)
      lauf += ", ";
    if (static_cast<std::int64_t>(i) == aktivParameter_) {
      inlines.Add(Neu<Run>(lauf));
      lauf.clear();
      auto fett = Neu<Bold>();
      fett->Inlines().Add(Neu<Run>(parameter[i]));
      inlines.Add(fett);
    } else {
      lauf += parameter[i];
    }
  }
  lauf += ")";
  if (s.Beschreibung && !s.Beschreibung->empty())
    lauf += "\n" + *s.Beschreibung;
  inlines.Add(Neu<Run>(lauf));
  if (!hilfe_->IsOpen())
    hilfe_->SetIsOpen(true);
  Positioniere(*hilfe_, hilfeKlammer_ + 1, true);
}

}  // namespace velmor::ui
