/*
 * Builds the code editor control: registers its properties and class handlers, creates its default
 * template and joins a shared CodeDokument to the parts that display it. A change to the document
 * arrives through the subscription in abo_ at DokumentGeaendert, which first moves the data tied
 * to positions and lines, then tells the view, and raises TextChanged last. In the other direction
 * the view pulls what it draws, such as folds, line states and coloured sections; folds are
 * recomputed only when the text version or the language differs. The template parts are null until
 * OnApplyTemplate has fetched them by name, so code that uses them tests the pointer first, and
 * state set earlier, such as the hint text, is kept in members and applied then.
 */
#include "ui/controls/code/CodeEditor.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeUebersicht.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/Popup.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

// An explicit instantiation generates all ordinary members of both templates for the editor's own
// value types, including those nobody calls here. A value type that lacks something one of these
// members needs therefore fails to compile at this point.
template class VelmorProperty<CodeSpracheRef>;
template class Wertspeicher<CodeSpracheRef>;
template class VelmorProperty<CodeVorschlaegeRef>;
template class Wertspeicher<CodeVorschlaegeRef>;
template class VelmorProperty<CodeParameterhilfeRef>;
template class Wertspeicher<CodeParameterhilfeRef>;
template class VelmorProperty<CodeKurzinfoRef>;
template class Wertspeicher<CodeKurzinfoRef>;
template class VelmorProperty<CodeSuchbereichWert>;
template class Wertspeicher<CodeSuchbereichWert>;

// ---- Schlüssel ----

const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Flaeche = &Klar::Farben::Flaeche;
// These pointers only take the address of keys that live elsewhere, which needs no code at
// startup. They can be read during the construction of other static objects, whatever the order
// between translation units.
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Rand = &Klar::Farben::Rand;
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::TextSekundaer = &Klar::Farben::TextSekundaer;
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Kritisch = &Klar::Farben::Kritisch;
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Warnung = &Klar::Farben::Warnung;
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Hilfsflaeche = &Klar::Farben::ToolTipFlaeche;
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Hilfsrand = &Klar::Farben::ToolTipRand;

// Looks the key up by the numeric value of the kind, so the order of the table must match the
// order of CodeArt; a kind inserted in the middle needs its entry at the same place. The result is
// nullptr for the kind with value 0 and for values beyond the table, and callers must be ready for
// it.
const RessourcenSchluessel<PinselRef>* CodeThemaSchluessel::Art(CodeArt art) noexcept {
  // The length is fixed by kCodeArten: too many entries do not compile, but too few do, and the
  // missing ones at the end are then silently nullptr.
  static const std::array<const RessourcenSchluessel<PinselRef>*, kCodeArten> tabelle = {
      nullptr,
      &ThemeFarben::CodeSchluesselwort,
      &ThemeFarben::CodeBezeichner,
      &ThemeFarben::CodeZeichenkette,
      &ThemeFarben::CodeZahl,
      &ThemeFarben::CodeKommentar,
      &ThemeFarben::CodeOperator,
      &ThemeFarben::CodeTyp,
      &ThemeFarben::CodeFunktion,
      &ThemeFarben::CodeVariable,
      &ThemeFarben::CodeNamensraum,
      &ThemeFarben::CodeEigenschaft,
      &ThemeFarben::CodeParameter,
      &ThemeFarben::CodeKonstante,
      &ThemeFarben::CodeAufzaehlung,
      &ThemeFarben::CodeSchnittstelle,
      &ThemeFarben::CodeStruktur,
      &ThemeFarben::CodeMakro,
  };
  const auto i = static_cast<std::size_t>(art);
  return i < tabelle.size() ? tabelle[i] : nullptr;
}

const RessourcenSchluessel<PinselRef> CodeEditor::KlammerSchluessel("CodeEditor.Klammer");
const RessourcenSchluessel<PinselRef> CodeEditor::AuswahlSchluessel("CodeEditor.Auswahl");
const RessourcenSchluessel<PinselRef> CodeEditor::TrefferSchluessel("CodeEditor.Treffer");

// ---- Klasse ----

const Typ& CodeEditor::KlassenTyp() {
  // Einrichten is handed over as a function and itself calls KlassenTyp. It may therefore run only
  // after t is fully constructed, since entering the initialisation of a local static again from
  // within itself is undefined.
  static const Typ t("CodeEditor", &Control::KlassenTyp(), &CodeEditor::Einrichten);
  return t;
}

// Fills the static property members and attaches the class handlers, once for the class and not
// per editor. The callbacks receive the object as VelmorObject and cast it without a check, which
// holds because each property is registered for CodeEditor.
void CodeEditor::Einrichten() {
  TextElement::Bereite();
  // Used by properties that alter the layout of every line. It goes through AnsichtNeu, so setting
  // such a property before the template exists does nothing harmful; there is simply no view yet
  // to refresh.
  auto allesNeu = [](VelmorObject& o) { static_cast<CodeEditor&>(o).AnsichtNeu(); };
  TabSizeProperty = VelmorProperty<>::Register<CodeEditor, std::int32_t>(
      "TabSize",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 4,
          .Changed = [allesNeu](VelmorObject& o, const std::int32_t&, const std::int32_t&) { allesNeu(o); },
          .Coerce = [](VelmorObject&, const std::int32_t& w) { return std::clamp(w, 1, kMaxTabBreite); }});
  // Changing the language does more than repaint: SpracheGeaendert also restarts the highlighting
  // and closes the popups whose content may come from the old language.
  LanguageProperty = VelmorProperty<>::Register<CodeEditor, CodeSpracheRef>(
      "Language", PropertyMetadata<CodeSpracheRef>{
                      .Changed = [](VelmorObject& o, const CodeSpracheRef&, const CodeSpracheRef&) {
                        static_cast<CodeEditor&>(o).SpracheGeaendert();
                      }});
  ShowLineNumbersProperty = VelmorProperty<>::Register<CodeEditor, bool>(
      "ShowLineNumbers", PropertyMetadata<bool>{.DefaultValue = true,
                                                .Changed = [allesNeu](VelmorObject& o, const bool&,
                                                                      const bool&) { allesNeu(o); }});
  ShowGlyphMarginProperty = VelmorProperty<>::Register<CodeEditor, bool>(
      "ShowGlyphMargin", PropertyMetadata<bool>{.Changed = [allesNeu](VelmorObject& o, const bool&,
                                                                      const bool&) { allesNeu(o); }});
  IsReadOnlyProperty = VelmorProperty<>::Register<CodeEditor, bool>("IsReadOnly", PropertyMetadata<bool>{});
  InsertSpacesProperty =
      VelmorProperty<>::Register<CodeEditor, bool>("InsertSpaces", PropertyMetadata<bool>{});
  IsOverwriteModeProperty =
      VelmorProperty<>::Register<CodeEditor, bool>("IsOverwriteMode", PropertyMetadata<bool>{});
  const auto uebersicht = [](VelmorObject& o, const bool&, const bool&) {
    static_cast<CodeEditor&>(o).UebersichtNeu();
  };
  ShowMinimapProperty = VelmorProperty<>::Register<CodeEditor, bool>(
      "ShowMinimap", PropertyMetadata<bool>{.Changed = uebersicht});
  ShowOverviewRulerProperty = VelmorProperty<>::Register<CodeEditor, bool>(
      "ShowOverviewRuler", PropertyMetadata<bool>{.DefaultValue = true, .Changed = uebersicht});
  IsCompletionOnTypingProperty = VelmorProperty<>::Register<CodeEditor, bool>(
      "IsCompletionOnTyping", PropertyMetadata<bool>{.DefaultValue = true});
  // An open list holds entries of the previous provider, so it closes on a change instead of
  // mixing old entries with a new source. The two providers below follow the same rule.
  CompletionProviderProperty = VelmorProperty<>::Register<CodeEditor, CodeVorschlaegeRef>(
      "CompletionProvider",
      PropertyMetadata<CodeVorschlaegeRef>{
          .Changed = [](VelmorObject& o, const CodeVorschlaegeRef&, const CodeVorschlaegeRef&) {
            static_cast<CodeEditor&>(o).CloseCompletion();
          }});
  SignatureProviderProperty = VelmorProperty<>::Register<CodeEditor, CodeParameterhilfeRef>(
      "SignatureProvider",
      PropertyMetadata<CodeParameterhilfeRef>{
          .Changed = [](VelmorObject& o, const CodeParameterhilfeRef&, const CodeParameterhilfeRef&) {
            static_cast<CodeEditor&>(o).CloseParameterHelp();
          }});
  QuickInfoProviderProperty = VelmorProperty<>::Register<CodeEditor, CodeKurzinfoRef>(
      "QuickInfoProvider",
      PropertyMetadata<CodeKurzinfoRef>{
          .Changed = [](VelmorObject& o, const CodeKurzinfoRef&, const CodeKurzinfoRef&) {
            static_cast<CodeEditor&>(o).SchliesseKurzinfo();
          }});

  // The scope is optional, and an empty one passes through coercion untouched. A set one is cut to
  // the text as it stands when the value is coerced.
  FindScopeProperty = VelmorProperty<>::Register<CodeEditor, CodeSuchbereichWert>(
      "FindScope",
      PropertyMetadata<CodeSuchbereichWert>{
          .Changed = [](VelmorObject& o, const CodeSuchbereichWert&,
                        const CodeSuchbereichWert&) { static_cast<CodeEditor&>(o).TrefferGeaendert(); },
          .Coerce = [](VelmorObject& o, const CodeSuchbereichWert& w) -> CodeSuchbereichWert {
            if (!w)
              return w;
            const std::int32_t n = static_cast<CodeEditor&>(o).Document()->Puffer().Laenge();
            // The start is clamped first, so that n - anfang cannot be negative and the second
            // clamp has a valid range. With a text of 100 units, start 90 and length 50 become 90
            // and 10; start 120 and length 5 become 100 and 0.
            const std::int32_t anfang = std::clamp(w->Anfang, 0, n);
            return CodeSuchbereich{anfang, std::clamp(w->Laenge, 0, n - anfang)};
          }});

  const Typ* typ = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  UIElement::IsTabStopProperty->OverrideMetadata(typ, true);
  using Taste = RoutedEventHandler<KeyEventArgs>;
  using Eingabe = RoutedEventHandler<TextInputEventArgs>;
  using Zeiger = RoutedEventHandler<PointerEventArgs>;
  // Die Reihenfolge der Anmeldung ist die, in der die Handler ein Ereignis sehen.
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::HilfsTaste));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::MehrfachTaste));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::BlockTaste));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::Befehlstaste));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::TasteRunter));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, Taste(&CodeEditor::Bearbeitungstaste));
  EventManager::RegisterClassHandler(typ, UIElement::TextInputEvent, Eingabe(&CodeEditor::MehrfachZeichen));
  EventManager::RegisterClassHandler(typ, UIElement::TextInputEvent, Eingabe(&CodeEditor::Zeichen));
  EventManager::RegisterClassHandler(typ, UIElement::TextCompositionEvent,
                                     RoutedEventHandler<TextCompositionEventArgs>(&CodeEditor::Komposition));
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent, Zeiger(&CodeEditor::MehrfachDruck));
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent, Zeiger(&CodeEditor::Gedrueckt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent, Zeiger(&CodeEditor::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent, Zeiger(&CodeEditor::Schwebt), true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerExitedEvent, Zeiger(&CodeEditor::Verlassen),
                                     true);
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent, Zeiger(&CodeEditor::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     Zeiger(&CodeEditor::FangVerloren));
  EventManager::RegisterClassHandler(typ, UIElement::GotFocusEvent,
                                     RoutedEventHandler<RoutedEventArgs>(&CodeEditor::FokusGeaendert));
  EventManager::RegisterClassHandler(typ, UIElement::LostFocusEvent,
                                     RoutedEventHandler<RoutedEventArgs>(&CodeEditor::FokusGeaendert));
}

// The document is created in the initialiser list, before any property is touched, because the
// coercion of FindScope and the language callback use it without a null test. An editor thus has a
// document at all times; SetDocument keeps this up by refusing null.
CodeEditor::CodeEditor() : dokument_(std::make_shared<CodeDokument>()) {
  SetValue(FlowDirectionProperty, ui::FlowDirection::LeftToRight, Vorrang::Theme);
  Abonniere();
  SetBorderThickness(Thickness{1, 1, 1, 1});
}

CodeEditor::~CodeEditor() = default;

// The handler captures a bare this, so the subscription in abo_ must not outlive the editor. It is
// bound to the document held in dokument_ at the time of the call, so it has to be renewed
// whenever that pointer changes.
void CodeEditor::Abonniere() {
  abo_ = dokument_->Geaendert.Abonniere(
      [this](const CodeDokument&, const CodeAenderung& aenderung) { DokumentGeaendert(aenderung); });
}

// Swaps the document for another one, which may be shared with other editors. Null throws, and
// setting the current document again is a no-op without TextChanged. The steps that finish work in
// the old text come before the swap, those that read the new text after it.
void CodeEditor::SetDocument(const std::shared_ptr<CodeDokument>& dokument) {
  if (!dokument)
    throw base::ArgumentNullFehler("value");
  PruefeZugriff();
  if (dokument == dokument_)
    return;
  // Eine laufende Komposition endet im alten Dokument; ihre Stellen gelten im neuen nicht.
  UebernimmKomposition();
  // Stellen und Zeilen der Carets und des Blocks gehören zum alten Text.
  EndeMehrfachUndBlock();
  // Ended before the swap: the old document may live on elsewhere, and its later changes must not
  // move folds, marks or colours that now belong to another text.
  abo_.Beende();
  dokument_ = dokument;
  // Highlighting starts over with the new line count before the view is refreshed, because the
  // view asks for colours and line states through the editor.
  hervorhebung_.Setze(Language().get(), dokument_->ZeilenAnzahl());
  Abonniere();
  AnsichtNeu();
  TextChanged.Loese(*this);
}

// Jede Änderung des Dokuments, gleich wer sie macht, erreicht die Merkmale in dieser Reihenfolge.
// Färbung, Zeilenmarken, Diagnosen, Suchbereich und Übersicht kommen mit ihren Merkmalen hinzu.
void CodeEditor::DokumentGeaendert(const CodeAenderung& aenderung) {
  // The members called from here on shift stored lines and positions from the old text to the new
  // one. Each must see every change exactly once, as the next change is described relative to the
  // result of this one.
  hervorhebung_.Geaendert(*dokument_, aenderung);
  VerschiebeFaltung(aenderung);
  VerschiebeBereich(aenderung);
  VerschiebeMarken(aenderung);
  VerschiebeFarben(aenderung);
  VerschiebeDiagnosen(aenderung);
  // Eine Änderung von ausserhalb der Carets und des Blocks beendet beide Modi.
  WeitereAufheben();
  // blockSchritt_ marks an edit made by the column block itself, which must survive its own
  // typing. For other edits the block is dropped along with a running drag, and the view is
  // repainted so that the block does not stay visible.
  if (Spaltenblock && !blockSchritt_) {
    Spaltenblock.reset();
    blockZug_ = false;
    if (ansicht_)
      ansicht_->InvalidateVisual();
  }
  // Told only after folds, marks and colours have moved, since the view reads them back from the
  // editor and would otherwise combine new text with old positions.
  if (ansicht_)
    ansicht_->TextGeaendert(aenderung);
  // Änderungen von aussen; die eigenen Schritte führen die Hilfen danach selbst nach.
  if (schrittTiefe_ == 0)
    HilfenNachfuehren();
  UebersichtNeu();
  // Raised last, so that a subscriber who queries the editor from the handler finds its stored
  // positions already adjusted to the new text.
  TextChanged.Loese(*this);
}

void CodeEditor::VerschiebeFaltung(const CodeAenderung& aenderung) {
  // Gefaltete Bereiche bleiben auf ihrer ersten Zeile; wird sie gelöscht, geht die Faltung mit.
  if (GefalteteZeilen.empty() || aenderung.ZeilenDelta == 0)
    return;
  std::set<std::int32_t> neu;
  for (const std::int32_t f : GefalteteZeilen) {
    if (f <= aenderung.ErsteZeile)
      neu.insert(f);
    else if (f + aenderung.ZeilenDelta > aenderung.ErsteZeile)
      neu.insert(f + aenderung.ZeilenDelta);
  }
  GefalteteZeilen = std::move(neu);
}

void CodeEditor::AnsichtNeu() {
  if (ansicht_)
    ansicht_->AllesNeu();
}

// ---- Schrift und Farben ----

std::shared_ptr<text::Schrift> CodeEditor::CodeSchrift() const {
  const std::string familie = TextElement::GetFontFamily(*this);
  const std::int32_t gewicht = TextElement::GetFontWeight(*this);
  const BibliothekRef bibliothek = TextElement::WirksameBibliothek(this);
  if (schrift_ && familie == schriftFamilie_ && gewicht == schriftGewicht_ &&
      bibliothek.get() == schriftBibliothek_)
    return schrift_;
  std::shared_ptr<text::Schrift> schrift;
  if (!familie.empty()) {
    schrift = TextElement::LoeseSchrift(this, familie, gewicht, ui::FontStyle::Normal);
  } else {
    // The first name the library knows wins, so the order of kMonoschriften is an order of
    // preference. Without a library the loop is skipped and the general resolution below decides.
    if (bibliothek)
      for (const char* name : kMonoschriften)
        if ((schrift = bibliothek->Finde(name, gewicht, 5, false)))
          break;
    if (!schrift)
      schrift = TextElement::LoeseSchrift(this, std::string(), gewicht, ui::FontStyle::Normal);
  }
  schrift_ = schrift;
  schriftFamilie_ = familie;
  schriftGewicht_ = gewicht;
  schriftBibliothek_ = bibliothek.get();
  return schrift;
}

// Returns one shared brush per colour value for the whole process. The lock covers lookup and
// creation, so two threads asking for the same new colour get the same brush. Entries are never
// removed, which suits a limited set of colours rather than freely computed ones.
PinselRef CodeEditor::Farbe(std::uint32_t argb) {
  static std::mutex sperre;
  static std::unordered_map<std::uint32_t, PinselRef> pinsel;
  const std::lock_guard<std::mutex> halt(sperre);
  PinselRef& p = pinsel[argb];
  // A new key starts with a null pointer, which is how a first request is recognised. The bytes
  // run from alpha at the top to blue at the bottom: 0xFF4D3B00 gives alpha 0xFF, red 0x4D, green
  // 0x3B and blue 0x00.
  if (!p)
    p = std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(
        static_cast<std::uint8_t>(argb >> 24), static_cast<std::uint8_t>(argb >> 16),
        static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb)));
  return p;
}

// Judges the background by the text colour: bright text means a dark ground. The answer is true
// for white text and false for black. A null brush or one that is not a solid colour counts as a
// light ground.
bool CodeEditor::IstDunkel(const PinselRef& textfarbe) noexcept {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(textfarbe.get());
  if (!voll)
    return false;
  const graphics::Color c = voll->Color();
  // The channels are weighted by perceived brightness, and the weights add up to 1, so the sum
  // stays within 0 to 255. Pure green gives about 182 and counts as bright, pure blue gives about
  // 18 and does not.
  return 0.2126 * c.R + 0.7152 * c.G + 0.0722 * c.B > 128;
}

// ---- Vorlage ----

ControlTemplateRef CodeEditor::StandardVorlage() const {
  // One template serves all editors, built on first use. The builder must therefore take the
  // editor from its parameter and capture nothing from the instance that happened to ask first.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<CodeEditor>([](CodeEditor& editor, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              // A background set on the control wins; the theme resource is only the fallback. A
              // resource under the key that cannot be converted to a brush leaves the frame
              // without one instead of letting the exception escape from the binding. The border
              // brush below works the same way.
              if (PinselRef p = c.Background())
                return p;
              PinselRef p;
              try {
                c.TryFindResource(CodeThemaSchluessel::Flaeche, p);
              } catch (const UmwandlungsFehler&) {
              }
              return p;
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) {
              if (PinselRef p = c.BorderBrush())
                return p;
              PinselRef p;
              try {
                c.TryFindResource(CodeThemaSchluessel::Rand, p);
              } catch (const UmwandlungsFehler&) {
              }
              return p;
            },
            nullptr, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        // The PART_ names are the contract with OnApplyTemplate, which fetches the parts by
        // exactly these strings; renaming one means changing both places.
        auto bildlauf = k.Teil("PART_Bildlauf", Neu<ScrollViewer>());
        bildlauf->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
        bildlauf->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
        bildlauf->SetContent(k.Teil("PART_Ansicht", Neu<CodeAnsicht>(&editor)));
        // Die Popups nehmen keinen Platz ein; sie stehen neben dem Bildlauf im selben Gitter, mit
        // den Leisten und der Übersichtsleiste darüber. Die Minimap steht rechts daneben.
        auto gitter = Neu<Grid>();
        gitter->FuegeHinzu(bildlauf);
        gitter->FuegeHinzu(k.Teil("PART_Uebersicht", Neu<CodeUebersichtsleiste>(&editor)));
        std::vector<Ref<UIElement>> fenster;
        Hilfsfenster(k, fenster);
        Kurzinfo(k, fenster);
        for (const Ref<UIElement>& f : fenster)
          gitter->FuegeHinzu(f);
        Leisten(editor, k, *gitter);
        auto minimap = k.Teil("PART_Minimap", Neu<CodeMinimap>(&editor));
        minimap->SetVisibility(editor.ShowMinimap() ? Visibility::Visible : Visibility::Collapsed);
        auto flaeche = Neu<DockPanel>();
        // The order of adding decides the layout: the minimap takes its strip on the right first,
        // so the hint bar spans only the width left of it, and the grid added last gets the
        // remaining area.
        DockPanel::SetDock(minimap.get(), Dock::Right);
        flaeche->Children().Add(minimap);
        // Die Hinweisleiste über dem Text, so breit wie er; ohne Hinweis ausgeblendet.
        auto hinweis = k.Teil("PART_Hinweis", Neu<Border>());
        hinweis->SetPadding(Thickness{8, 4, 8, 4});
        hinweis->SetBorderThickness(Thickness{0, 0, 0, 1});
        auto hinweistext = Neu<TextBlock>();
        hinweistext->SetTextWrapping(TextWrapping::Wrap);
        // The text block must stay the direct child of the bar, because HinweisAnwenden finds it
        // through Child and a cast, and would otherwise leave the text unset without any message.
        hinweis->SetChild(hinweistext);
        hinweis->SetVisibility(Visibility::Collapsed);
        DockPanel::SetDock(hinweis.get(), Dock::Top);
        flaeche->Children().Add(hinweis);
        flaeche->Children().Add(gitter);
        rahmen->SetChild(flaeche);
        return rahmen;
      });
  return vorlage;
}

// A process-wide slot returned by reference, so that other code can install a builder for the
// automation peer. While it is empty, OnCreateAutomationPeer falls back to the peer of Control; a
// builder installed later affects only peers created after that.
CodeEditor::Peerbauer& CodeEditor::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

Ref<AutomationPeer> CodeEditor::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : Control::OnCreateAutomationPeer();
}

// Fetches the parts and then brings each up to the state the editor already has, since properties
// and hints may have been set before there were parts to show them.
void CodeEditor::OnApplyTemplate() {
  ansicht_ = GetTemplateChild<CodeAnsicht>("PART_Ansicht");
  bildlauf_ = GetTemplateChild<ScrollViewer>("PART_Bildlauf");
  minimap_ = GetTemplateChild<CodeMinimap>("PART_Minimap");
  uebersicht_ = GetTemplateChild<CodeUebersichtsleiste>("PART_Uebersicht");
  hinweisleiste_ = GetTemplateChild<Border>("PART_Hinweis");
  HinweisAnwenden();
  if (bildlauf_) {
    CodeEditor* selbst = this;
    // Scrolling changes which part of the text is visible without changing the document, so the
    // minimap and the overview bar need this separate trigger.
    bildlauf_->AddHandler(ScrollViewer::ScrollChangedEvent,
                          [selbst](VelmorObject&, ScrollChangedEventArgs&) { selbst->UebersichtNeu(); });
  }
  HilfsfensterAnwenden();
  KurzinfoAnwenden();
  LeistenAnwenden();
  UebersichtNeu();
}

// ---- Hinweisleiste ----

void CodeEditor::SetzeHinweis(std::string text) {
  PruefeZugriff();
  if (text == hinweis_)
    return;
  hinweis_ = std::move(text);
  HinweisAnwenden();
}

void CodeEditor::HinweisAnwenden() {
  if (!hinweisleiste_)
    return;
  auto* text = dynamic_cast<TextBlock*>(hinweisleiste_->Child().get());
  if (text)
    text->SetText(hinweis_);
  // Gelb wie eine Warnung, die nicht stört: hell auf dunklem Grund, dunkel auf hellem.
  const bool dunkel = IstDunkel(TextElement::WirksamerVordergrund(this));
  hinweisleiste_->SetBackground(Farbe(dunkel ? 0xFF4D3B00 : 0xFFFFF4CE));
  hinweisleiste_->SetBorderBrush(Farbe(dunkel ? 0xFF8A6D00 : 0xFFE5C76B));
  hinweisleiste_->SetVisibility(hinweis_.empty() ? Visibility::Collapsed : Visibility::Visible);
}

// ---- Was die Ansicht liest ----

void CodeEditor::Bereiche() {
  const CodeSpracheRef sprache = Language();
  const std::int64_t version = dokument_->Puffer().Version();
  if (version == faltVersion_ && sprache.get() == faltSprache_)
    return;
  // Recorded before the language is called, so a language that throws is not asked again on every
  // read, but only after the next change of text or language.
  faltVersion_ = version;
  faltSprache_ = sprache.get();
  Faltbereichsliste.clear();
  FaltbareZeilen.clear();
  if (auto* faltung = dynamic_cast<ICodeFaltung*>(sprache.get())) {
    try {
      faltung->Faltbereiche(dokument_.get(), &Faltbereichsliste);
    } catch (...) {
      // A list filled halfway is discarded. If the application accepts the report, the editor goes
      // on without folds for this version; otherwise the same exception continues to the caller.
      Faltbereichsliste.clear();
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
    const std::int32_t zeilen = dokument_->ZeilenAnzahl();
    // A range must span at least two lines and end inside the text. In a document of 10 lines, 3
    // to 3 and 8 to 10 are removed, while 8 to 9 stays.
    std::erase_if(Faltbereichsliste, [&](const CodeFaltbereich& b) {
      return b.ErsteZeile < 0 || b.ErsteZeile >= b.LetzteZeile || b.LetzteZeile >= zeilen;
    });
    // For equal first lines the longer range comes first, because unique keeps the first of each
    // group. From 2 to 5, 4 to 6 and 2 to 9 the sort makes 2 to 9, 2 to 5, 4 to 6, and 2 to 9 and
    // 4 to 6 remain, so each line starts at most one fold.
    std::sort(Faltbereichsliste.begin(), Faltbereichsliste.end(),
              [](const CodeFaltbereich& a, const CodeFaltbereich& b) {
                return a.ErsteZeile != b.ErsteZeile ? a.ErsteZeile < b.ErsteZeile
                                                    : a.LetzteZeile > b.LetzteZeile;
              });
    Faltbereichsliste.erase(std::unique(Faltbereichsliste.begin(), Faltbereichsliste.end(),
                                        [](const CodeFaltbereich& a, const CodeFaltbereich& b) {
                                          return a.ErsteZeile == b.ErsteZeile;
                                        }),
                            Faltbereichsliste.end());
    for (const CodeFaltbereich& b : Faltbereichsliste)
      FaltbareZeilen.insert(b.ErsteZeile);
  }
  // A fold whose line no longer starts a range is forgotten, not merely ignored: it does not
  // return if the range reappears later. Without a language that offers folding, this clears all
  // folds.
  std::erase_if(GefalteteZeilen, [&](std::int32_t z) { return !FaltbareZeilen.contains(z); });
  std::vector<CodeFaltbereich> gefaltet;
  for (const CodeFaltbereich& b : Faltbereichsliste)
    if (GefalteteZeilen.contains(b.ErsteZeile))
      gefaltet.push_back(b);
  Verborgen.Setze(gefaltet);
}

// The highlighter receives the current document with each call here and in the functions below, so
// after SetDocument they read the new text without further wiring.
std::int32_t CodeEditor::ZustandVor(std::int32_t zeile) {
  return hervorhebung_.ZustandVor(*dokument_, zeile);
}

bool CodeEditor::Farbschluessel(std::int32_t zeile, std::u16string& schluessel) const {
  return hervorhebung_.Farbschluessel(*dokument_, zeile, schluessel);
}

void CodeEditor::Abschnitte(std::int32_t zeile, std::vector<CodeAbschnitt>& ziel) {
  hervorhebung_.Abschnitte(*dokument_, zeile, ziel);
}

std::vector<CodeAbschnitt> CodeEditor::GetLineTokens(std::int32_t zeile) {
  std::vector<CodeAbschnitt> ziel;
  hervorhebung_.Abschnitte(*dokument_, zeile, ziel);
  return ziel;
}

// The positions refer to the text as it stands at the call, whose length is passed along. Later
// edits move the colours through VerschiebeFarben until a new set arrives, so tokens computed for
// an older text must not be handed in late.
void CodeEditor::SetSemanticTokens(std::span<const CodeFarbAbschnitt> farben) {
  PruefeZugriff();
  hervorhebung_.SetzeFarben(farben, dokument_->Puffer().Laenge());
  if (ansicht_)
    ansicht_->AllesNeu();
}

void CodeEditor::VerschiebeFarben(const CodeAenderung& aenderung) {
  hervorhebung_.VerschiebeFarben(aenderung);
}

// A provider set on the editor takes precedence; otherwise the language serves if it also
// implements the interface. The result is null if neither applies. The pointer is not owning and
// relies on the property to keep the object alive, so it should not be stored beyond a change of
// provider or language.
ICodeVorschlaege* CodeEditor::WirksameVorschlaege() const {
  if (const CodeVorschlaegeRef gesetzt = CompletionProvider())
    return gesetzt.get();
  return dynamic_cast<ICodeVorschlaege*>(Language().get());
}

ICodeParameterhilfe* CodeEditor::WirksameParameterhilfe() const {
  if (const CodeParameterhilfeRef gesetzt = SignatureProvider())
    return gesetzt.get();
  return dynamic_cast<ICodeParameterhilfe*>(Language().get());
}

// Eine neue Sprache zerlegt von vorn; Vorschlagsliste und Parameterhilfe schliessen.
void CodeEditor::SpracheGeaendert() {
  // Both popups close before the highlighter switches, as their content may come from the old
  // language itself when no separate provider is set. The folds need no step here, because
  // Bereiche notices the different language on its next call.
  CloseCompletion();
  CloseParameterHelp();
  hervorhebung_.Setze(Language().get(), dokument_->ZeilenAnzahl());
  AnsichtNeu();
}

}  // namespace velmor::ui
