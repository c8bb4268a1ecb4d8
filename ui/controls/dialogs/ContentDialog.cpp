/*
 * Shows a dialog centred on the overlay layer of its owner and reports the chosen button through a
 * task. ZeigeAsync hangs the dialog into a fresh layer entry, remembers the previous focus and
 * creates the task source; Schliesse takes all of this down again and completes the task. Clicks,
 * Escape and Enter end up in Knopf, which raises the button's click event before Schliesse raises
 * Closing, so either handler can cancel. Property changes and a newly applied template meet in
 * Aktualisiere, which writes the texts and states into the buttons. Event handlers may close the
 * dialog, so its open state is checked again after them.
 */
#include "ui/controls/dialogs/ContentDialog.h"

#include <algorithm>
#include <utility>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

template class VelmorProperty<ContentDialogButton>;
template class Wertspeicher<ContentDialogButton>;

// A value outside the four members yields an empty view.
std::string_view MitgliedsName(ContentDialogButton w) noexcept {
  switch (w) {
    case ContentDialogButton::None:
      return "None";
    case ContentDialogButton::Primary:
      return "Primary";
    case ContentDialogButton::Secondary:
      return "Secondary";
    case ContentDialogButton::Close:
      return "Close";
  }
  return {};
}

namespace {

// Accepts null, because a button field stays empty until a template has supplied its part.
bool Sichtbar(const Button* b) {
  return b && b->Visibility() == Visibility::Visible;
}

}  // namespace

// ---- Eintrag auf der Ebene ----

const Typ& ContentDialog::DialogEintrag::KlassenTyp() {
  static const Typ typ("ContentDialogEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

ContentDialog::DialogEintrag::DialogEintrag(const Ref<UIElement>& besitzer, const Ref<ContentDialog>& dialog)
    : OverlayEintrag(besitzer), dialog_(dialog) {}

// Centres the card: 800 available and a child of 500 give an offset of 150. A child of 900 would
// give -50, which is clamped to 0 so that its top left corner stays on the layer.
graphics::Point ContentDialog::DialogEintrag::Platziere(double breite, double hoehe, double kindBreite,
                                                        double kindHoehe) {
  return {std::max((breite - kindBreite) / 2, 0.0), std::max((hoehe - kindHoehe) / 2, 0.0)};
}

void ContentDialog::DialogEintrag::OnBesitzerVerloren() {
  // Die Ebene schliesst den Eintrag danach selbst; der Dialog endet ohne Frage.
  if (const Ref<ContentDialog> d = dialog_.lock())
    d->Schliesse(ContentDialogResult::None, false);
}

// ---- Klasse ----

const Typ& ContentDialog::KlassenTyp() {
  static const Typ typ("ContentDialog", &ContentControl::KlassenTyp(), &ContentDialog::Einrichten);
  return typ;
}

// Each property registered here reports its change to Aktualisiere, which rewrites all three
// buttons instead of tracking which value changed. A change before the template exists is
// harmless, since Setze skips missing buttons.
void ContentDialog::Einrichten() {
  const auto auffrischen = [](VelmorObject& o) { static_cast<ContentDialog&>(o).Aktualisiere(); };
  TitleProperty = VelmorProperty<>::Register<ContentDialog, Ref<VelmorObject>>(
      "Title", PropertyMetadata<Ref<VelmorObject>>{
                   .Changed = [auffrischen](VelmorObject& o, const Ref<VelmorObject>&,
                                            const Ref<VelmorObject>&) { auffrischen(o); }});
  const auto text = [auffrischen](const char* name) {
    return VelmorProperty<>::Register<ContentDialog, std::string>(
        name,
        PropertyMetadata<std::string>{.Changed = [auffrischen](VelmorObject& o, const std::string&,
                                                               const std::string&) { auffrischen(o); }});
  };
  PrimaryButtonTextProperty = text("PrimaryButtonText");
  SecondaryButtonTextProperty = text("SecondaryButtonText");
  CloseButtonTextProperty = text("CloseButtonText");
  DefaultButtonProperty = VelmorProperty<>::Register<ContentDialog, ContentDialogButton>(
      "DefaultButton",
      PropertyMetadata<ContentDialogButton>{
          .Changed = [auffrischen](VelmorObject& o, const ContentDialogButton&,
                                   const ContentDialogButton&) { auffrischen(o); },
          .Validate = [](const ContentDialogButton& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  const auto schalter = [auffrischen](const char* name) {
    return VelmorProperty<>::Register<ContentDialog, bool>(
        name, PropertyMetadata<bool>{
                  .DefaultValue = true,
                  .Changed = [auffrischen](VelmorObject& o, const bool&, const bool&) { auffrischen(o); }});
  };
  IsPrimaryButtonEnabledProperty = schalter("IsPrimaryButtonEnabled");
  IsSecondaryButtonEnabledProperty = schalter("IsSecondaryButtonEnabled");

  // Escape and Enter are handled on KeyDown and Tab on PreviewKeyDown; both handlers leave an
  // event alone that is already marked Handled.
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&ContentDialog::Taste));
  EventManager::RegisterClassHandler(t, PreviewKeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&ContentDialog::Tab));
}

ContentDialog::ContentDialog() {
  AutomationDaten().SetRolle(AutomationRolle::Dialog);
  // Sammle starts at the dialog itself, so a focusable dialog would become the first stop of its
  // own Tab cycle.
  SetValue(FocusableProperty, false);
}

ContentDialog::~ContentDialog() = default;

// The text is wrapped in an object because Title holds any object; Aktualisiere reads it back
// through TextVon for the automation name.
void ContentDialog::SetTitle(std::string text) {
  SetTitle(Neu<Zeichenkette>(std::move(text)));
}

ControlTemplateRef ContentDialog::StandardVorlage() const {
  // One template serves all dialogs, so the builder captures nothing and brushes are looked up
  // through the control passed to each binding.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<ContentDialog>([](ContentDialog&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto karte = Neu<Border>();
        karte->SetCornerRadius(ui::CornerRadius{8, 8, 8, 8});
        karte->SetBorderThickness(Thickness{1, 1, 1, 1});
        karte->SetValue(MinWidthProperty, 320.0);
        karte->SetValue(MaxWidthProperty, 548.0);
        k.Binde<PinselRef>(
            karte, Border::BackgroundProperty,
            [](Control& c) { return FindeRessource(c, ThemeFarben::DialogFlaeche); }, nullptr);
        k.Binde<PinselRef>(
            karte, Border::BorderBrushProperty,
            [](Control& c) { return FindeRessource(c, ThemeFarben::DialogRand); }, nullptr);

        auto dock = Neu<DockPanel>();
        auto fuss = Neu<Border>();
        DockPanel::SetDock(fuss.get(), Dock::Bottom);
        k.Binde<PinselRef>(
            fuss, Border::BackgroundProperty,
            [](Control& c) { return FindeRessource(c, ThemeFarben::DialogFussFlaeche); }, nullptr);
        auto reihe = Neu<StackPanel>();
        reihe->SetOrientation(Orientation::Horizontal);
        reihe->SetSpacing(8);
        reihe->SetHorizontalAlignment(HorizontalAlignment::Right);
        reihe->SetMargin(Thickness{24, 16, 24, 24});
        // OnApplyTemplate fetches the buttons by these names. Renaming one here alone leaves its
        // field empty, and Setze then passes over that button.
        for (const char* name : {"PART_Primaer", "PART_Sekundaer", "PART_Schliessen"}) {
          auto knopf = k.Teil(name, Neu<Button>());
          knopf->SetValue(MinWidthProperty, 96.0);
          reihe->Children().Add(knopf);
        }
        fuss->SetChild(reihe);
        dock->Children().Add(fuss);

        auto koerper = Neu<StackPanel>();
        koerper->SetMargin(Thickness{24, 24, 24, 24});
        auto titel = k.Teil("PART_Titel", Neu<ContentPresenter>());
        k.Binde(titel, ContentPresenter::ContentProperty, TitleProperty);
        titel->SetMargin(Thickness{0, 0, 0, 12});
        TextElement::SetFontSize(*titel, 20);
        TextElement::SetFontWeight(*titel, 600);
        koerper->Children().Add(titel);
        auto inhalt = Neu<ContentPresenter>();
        k.Binde(inhalt, ContentPresenter::ContentProperty, ContentProperty);
        koerper->Children().Add(inhalt);
        dock->Children().Add(koerper);

        karte->SetChild(dock);
        return karte;
      });
  return vorlage;
}

void ContentDialog::OnApplyTemplate() {
  ContentControl::OnApplyTemplate();
  Verbinde(primaer_, "PART_Primaer", &ContentDialog::PrimaerGeklickt);
  Verbinde(sekundaer_, "PART_Sekundaer", &ContentDialog::SekundaerGeklickt);
  Verbinde(schliessen_, "PART_Schliessen", &ContentDialog::ZuGeklickt);
  // Texts and states set before the template existed reached no button, so they are written once
  // more now.
  Aktualisiere();
}

void ContentDialog::Verbinde(Ref<Button>& teil, const char* name,
                             void (ContentDialog::*handler)(VelmorObject&, RoutedEventArgs&)) {
  // The same handler value serves removal and registration. The old part is released before the
  // field is overwritten; otherwise a button from a replaced template could still trigger this
  // dialog.
  const RoutedEventHandler<RoutedEventArgs> h(*this, handler);
  if (teil)
    teil->RemoveHandler(ButtonBase::ClickEvent, h);
  teil = GetTemplateChild<Button>(name);
  if (teil)
    teil->AddHandler(ButtonBase::ClickEvent, h);
}

// ---- Knöpfe ----

void ContentDialog::Aktualisiere() {
  // A title that is not a plain text yields null here and leaves the automation name empty.
  const std::string* titel = Zeichenkette::TextVon(Title().get());
  AutomationDaten().SetName(titel ? *titel : std::string());
  Setze(primaer_.get(), PrimaryButtonText(), IsPrimaryButtonEnabled(), ContentDialogButton::Primary);
  Setze(sekundaer_.get(), SecondaryButtonText(), IsSecondaryButtonEnabled(), ContentDialogButton::Secondary);
  // Close has no enabling property and is therefore passed as enabled.
  Setze(schliessen_.get(), CloseButtonText(), true, ContentDialogButton::Close);
}

// An empty text hides the button, so an application offers only the buttons it has named.
// Collapsed also takes it out of the Tab cycle, because Sammle skips elements that are not
// visible.
void ContentDialog::Setze(Button* knopf, const std::string& text, bool aktiv, ContentDialogButton art) {
  if (!knopf)
    return;
  knopf->SetContent(text);
  knopf->SetVisibility(text.empty() ? Visibility::Collapsed : Visibility::Visible);
  knopf->SetIsEnabled(aktiv);
  knopf->SetIsDefault(art == DefaultButton());
}

// Returns the button Enter should press, or null if it is hidden or disabled. With DefaultButton
// set to Primary and an empty PrimaryButtonText the result is null, and Taste leaves Enter
// unhandled rather than falling back to another button.
Ref<Button> ContentDialog::Standardknopf() const {
  switch (DefaultButton()) {
    case ContentDialogButton::Primary:
      return Sichtbar(primaer_.get()) && primaer_->IsEnabled() ? primaer_ : nullptr;
    case ContentDialogButton::Secondary:
      return Sichtbar(sekundaer_.get()) && sekundaer_->IsEnabled() ? sekundaer_ : nullptr;
    case ContentDialogButton::Close:
      return Sichtbar(schliessen_.get()) ? schliessen_ : nullptr;
    case ContentDialogButton::None:
      break;
  }
  return nullptr;
}

void ContentDialog::PrimaerGeklickt(VelmorObject&, RoutedEventArgs&) {
  Knopf(primaryClick_, ContentDialogResult::Primary);
}

void ContentDialog::SekundaerGeklickt(VelmorObject&, RoutedEventArgs&) {
  Knopf(secondaryClick_, ContentDialogResult::Secondary);
}

void ContentDialog::ZuGeklickt(VelmorObject&, RoutedEventArgs&) {
  Knopf(closeClick_, ContentDialogResult::None);
}

void ContentDialog::Knopf(base::Ereignis<ContentDialog&, ContentDialogButtonClickEventArgs&>& ereignis,
                          ContentDialogResult ergebnis) {
  // A click handler may drop the last outside reference to the dialog, which is still needed for
  // the closing below.
  const Ref<VelmorObject> halten = shared_from_this();
  ContentDialogButtonClickEventArgs args;
  // The handlers run synchronously and report back through args. Cancel keeps the dialog open and
  // Closing is not raised at all; if a handler has already closed the dialog, Schliesse returns
  // without effect.
  ereignis.Loese(*this, args);
  if (!args.Cancel)
    Schliesse(ergebnis, true);
}

// ---- Tasten und Fokus ----

void ContentDialog::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& d = static_cast<ContentDialog&>(sender);
  // Any modifier disqualifies the key, so Shift+Escape or Ctrl+Enter pass through untouched.
  if (!d.IstOffen() || e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  // Escape acts like the Close button even when that button is hidden: its click event is raised
  // and may cancel. The key counts as handled either way.
  if (e.Key == Key::Escape) {
    e.Handled = true;
    d.Knopf(d.closeClick_, ContentDialogResult::None);
    return;
  }
  if (e.Key != Key::Enter)
    return;
  const Ref<Button> standard = d.Standardknopf();
  if (!standard)
    return;
  // In a text box that accepts returns, Enter belongs to the text and must not press the default
  // button.
  if (const VelmorObject* quelle = e.Source.get(); quelle && quelle->TypVon().IstEin(TextBox::KlassenTyp()) &&
                                                   static_cast<const TextBox*>(quelle)->AcceptsReturn())
    return;
  e.Handled = true;
  if (standard->IsEnabled())
    standard->OnClick();
}

void ContentDialog::Tab(VelmorObject& sender, KeyEventArgs& e) {
  auto& d = static_cast<ContentDialog&>(sender);
  if (!d.IstOffen() || e.Handled || e.Key != Key::Tab)
    return;
  // Only Tab and Shift+Tab move the focus; combinations such as Ctrl+Tab stay available to others.
  if (e.Modifikatoren != ModifierKeys::None && e.Modifikatoren != ModifierKeys::Shift)
    return;
  // Set before cycling, so Tab is consumed even if the dialog has no focusable element.
  e.Handled = true;
  d.Kreise(e.Modifikatoren == ModifierKeys::Shift);
}

void ContentDialog::Sammle(Visual& element, std::vector<UIElement*>& kandidaten, std::int32_t tiefe) {
  // Collects in depth-first order, parents before children, which becomes the Tab order. An
  // invisible element cuts off its whole subtree, whereas a disabled or unfocusable one is merely
  // left out and its children are still visited. The limits on count and depth bound the walk; the
  // pointers are raw and hold only while the tree is unchanged.
  if (kandidaten.size() >= kMaxKandidaten || element.Visibility() != Visibility::Visible)
    return;
  if (element.TypVon().IstEin(UIElement::KlassenTyp())) {
    auto& e = static_cast<UIElement&>(element);
    if (e.GetValue(FocusableProperty) && e.IsEnabled())
      kandidaten.push_back(&e);
  }
  if (tiefe >= kMaxTiefe)
    return;
  const std::int32_t n = element.KinderAnzahl();
  for (std::int32_t i = 0; i < n && kandidaten.size() < kMaxKandidaten; ++i)
    if (const Ref<Visual> kind = element.GetVisualChild(i))
      Sammle(*kind, kandidaten, tiefe + 1);
}

void ContentDialog::Kreise(bool rueckwaerts) {
  std::vector<UIElement*> kandidaten;
  Sammle(*this, kandidaten, 0);
  if (kandidaten.empty())
    return;
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  UIElement* fokus = eingabe ? eingabe->Fokus() : nullptr;
  const auto n = kandidaten.size();
  const auto stelle = std::find(kandidaten.begin(), kandidaten.end(), fokus);
  std::size_t ziel;
  // If the focus is unknown or outside the dialog, the cycle enters at the first element, or
  // backwards at the last. ZeigeAsync relies on this to bring the focus into the dialog.
  if (stelle == kandidaten.end())
    ziel = rueckwaerts ? n - 1 : 0;
  else {
    const auto i = static_cast<std::size_t>(stelle - kandidaten.begin());
    // Wraps at both ends. With three candidates, forward from 2 gives 3 % 3 = 0 and backward from
    // 0 gives (0 + 3 - 1) % 3 = 2; adding n first keeps the unsigned value from dropping below
    // zero.
    ziel = rueckwaerts ? (i + n - 1) % n : (i + 1) % n;
  }
  // Die Kandidaten leben im Baum, solange der Weg sie hält; der Fokuswechsel darf ihn ändern.
  const Ref<UIElement> halten = std::static_pointer_cast<UIElement>(kandidaten[ziel]->shared_from_this());
  halten->Focus();
}

// ---- Zeigen und Schliessen ----

base::Aufgabe<ContentDialogResult> ContentDialog::ZeigeAsync(const Ref<UIElement>& besitzer) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  PruefeZugriff();
  // One dialog object has a single entry and a single task source, so it can be shown only once at
  // a time.
  if (IstOffen())
    throw base::UngueltigeOperationFehler("Der Dialog ist schon offen.");
  OverlayEbene* ebene = OverlayEbene::Von(besitzer.get());
  if (!ebene)
    throw base::UngueltigeOperationFehler("Der Dialog braucht einen Besitzer in einem Fenster.");
  const Ref<ContentDialog> selbst = std::static_pointer_cast<ContentDialog>(shared_from_this());
  auto eintrag = Neu<DialogEintrag>(besitzer, selbst);
  eintrag->SetChild(selbst);
  try {
    ebene->Oeffne(eintrag);
  } catch (...) {
    // On failure the entry lets go of the dialog again, and neither eintrag_ nor the task source
    // has been set yet.
    eintrag->SetChild(nullptr);
    throw;
  }
  eintrag_ = eintrag;
  // The focus must be read before Kreise moves it into the dialog. It is kept weakly, so an
  // element that disappears meanwhile is not held alive.
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(besitzer.get());
  vorherFokus_.reset();
  if (UIElement* f = eingabe ? eingabe->Fokus() : nullptr)
    vorherFokus_ = std::static_pointer_cast<UIElement>(f->shared_from_this());
  ergebnis_.emplace();
  // Fetched before the Opened handlers run: one of them may close the dialog, and Schliesse then
  // empties ergebnis_. The caller still receives the task, already completed.
  base::Aufgabe<ContentDialogResult> aufgabe = ergebnis_->Aufgabe();
  // Die Vorlage entsteht sonst erst beim nächsten Messen; ihre Knöpfe sollen gleich da sein.
  ApplyTemplate();
  EventArgs leer;
  opened_.Loese(*this, leer);
  // An Opened handler may have closed the dialog, in which case the focus must not be pulled into
  // it.
  if (IstOffen())
    Kreise(false);
  return aufgabe;
}

void ContentDialog::Schliesse(ContentDialogResult ergebnis, bool mitClosing) {
  if (!IstOffen())
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  // Without mitClosing nobody can object; the loss of the owner takes this path because the layer
  // entry goes away regardless.
  if (mitClosing) {
    ContentDialogClosingEventArgs args;
    args.Result = ergebnis;
    closing_.Loese(*this, args);
    // A Closing handler may itself have closed the dialog through a nested call; continuing would
    // then raise Closed a second time.
    if (args.Cancel || !IstOffen())
      return;
  }
  const Ref<DialogEintrag> eintrag = eintrag_.lock();
  // Cleared before the layer is called, so that a call coming back from there finds the dialog
  // closed and returns early.
  eintrag_.reset();
  if (OverlayEbene* ebene = eintrag->Ebene())
    ebene->Schliesse(eintrag);
  // Releases the dialog from the entry, so that a later ZeigeAsync can place it in a new one.
  eintrag->SetChild(nullptr);
  // The focus returns only to an element that still exists and still hangs in a tree.
  if (const Ref<UIElement> f = vorherFokus_.lock(); f && f->VisualParent())
    f->Focus();
  vorherFokus_.reset();
  ContentDialogClosedEventArgs args;
  args.Result = ergebnis;
  closed_.Loese(*this, args);
  if (ergebnis_) {
    // Closed handlers have run by now, so code waiting on the task sees a dialog already taken
    // down. The source is moved out and the field emptied first: a continuation that shows the
    // dialog again may then create its own source without this call wiping it.
    base::AufgabenQuelle<ContentDialogResult> quelle = std::move(*ergebnis_);
    ergebnis_.reset();
    quelle.VersucheSetzeErgebnis(ergebnis);
  }
}

}  // namespace velmor::ui
