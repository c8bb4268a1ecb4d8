/*
 * Drives a sequence of pages by one index and mirrors the state into the parts of a template.
 * Clicks and keys end in GoNext, GoBack, Finish or Cancel; a move goes through Wechsle, which asks
 * PageChanging, sets the index and raises PageChanged. Changes to the page collection arrive
 * through SeiteDazu, SeiteWeg and AllesWeg, which correct the index without those events. State
 * changes converge on Aktualisiere, which rewrites step list, content, texts and buttons from the
 * index, the error and the pages' properties. Until OnApplyTemplate has fetched the parts, only
 * the state changes. The wizard must be owned by a shared pointer, because refreshing calls
 * shared_from_this.
 */
#include "ui/controls/dialogs/Wizard.h"

#include <algorithm>
#include <utility>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/dialogs/WizardStepItem.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// Ein Pinsel des Themas als Vorlagenbindung: nachgeführt, wenn Ressourcen oder Theme wechseln.
void BindePinsel(VorlagenKontext& k, const Ref<UIElement>& ziel, const VelmorProperty<PinselRef>* eigenschaft,
                 const RessourcenSchluessel<PinselRef>& schluessel) {
  // The lambda keeps a reference to the key, not a copy, so the key must outlive the binding; the
  // callers here pass constants from ThemeFarben.
  k.Binde<PinselRef>(
      ziel, eigenschaft, [&schluessel](Control& c) { return FindeRessource(c, schluessel); }, nullptr);
}

std::string Text(Standardtext id) {
  return std::string(Standardtexte::Text(id));
}

}  // namespace

Wizard::Peerbauer& Wizard::PeerHaken() {
  // A local static exists from its first use on, so another library can fill the hook during its
  // own static initialisation.
  static Peerbauer haken;
  return haken;
}

const Typ& Wizard::KlassenTyp() {
  static const Typ typ("Wizard", &Control::KlassenTyp(), &Wizard::Einrichten);
  return typ;
}

void Wizard::Einrichten() {
  ShowStepListProperty = VelmorProperty<>::Register<Wizard, bool>(
      "ShowStepList",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               static_cast<Wizard&>(o).Aktualisiere();
                             }});
  // One registration serves all instances: Taste is static and finds its wizard through the
  // sender.
  EventManager::RegisterClassHandler(&KlassenTyp(), KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Wizard::Taste));
}

Wizard::Wizard() {
  SetValue(BorderThicknessProperty, Thickness{1, 1, 1, 1}, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

Wizard::~Wizard() {
  // Die Seiten überleben den Assistenten vielleicht; sie vergessen ihn.
  for (const Ref<WizardPage>& s : pages_.Seiten())
    s->SetzeWizard(nullptr);
}

Ref<AutomationPeer> Wizard::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

// ---- Zustand ----

Ref<WizardPage> Wizard::CurrentPage() const {
  // The index is -1 without pages, and the collection's operator[] throws outside its range, so
  // both bounds are checked first.
  return index_ >= 0 && index_ < pages_.Count() ? pages_[index_] : nullptr;
}

std::int32_t Wizard::Naechste(std::int32_t index) const {
  // Any negative index starts the search at 0. With pages 0, 1 (not included) and 2, Naechste(0)
  // skips 1 and returns 2.
  for (std::int32_t i = std::max(index + 1, 0); i < pages_.Count(); ++i)
    if (pages_[i]->IsIncluded())
      return i;
  return -1;
}

std::int32_t Wizard::Vorige(std::int32_t index) const {
  // An index beyond the end is cut to the page count: with 3 pages, Vorige(10) starts at page 2.
  // The given index itself is not tested.
  for (std::int32_t i = std::min(pages_.Count(), index) - 1; i >= 0; --i)
    if (pages_[i]->IsIncluded())
      return i;
  return -1;
}

bool Wizard::CanGoBack() const {
  return Vorige(index_) >= 0;
}

bool Wizard::IsLastPage() const {
  // Without a current page the answer is false, so an empty wizard does not count as being on its
  // last page.
  return CurrentPage() && Naechste(index_) < 0;
}

// ---- Gehen ----

bool Wizard::GoNext() {
  PruefeZugriff();
  const std::int32_t naechste = Naechste(index_);
  const Ref<WizardPage> seite = CurrentPage();
  // CanGoNext is tested before validation, so a blocked page does not raise Validating at all.
  if (naechste < 0 || !seite || !seite->CanGoNext())
    return false;
  WizardPage::Pruefung p = seite->Pruefe(false);
  if (!p.Ok) {
    // A refusal without a message passes nullopt, which removes the message of an earlier attempt.
    Melde(std::move(p.Fehler));
    return false;
  }
  return Wechsle(naechste);
}

bool Wizard::GoBack() {
  PruefeZugriff();
  const std::int32_t vorige = Vorige(index_);
  // Going back neither validates nor asks CanGoNext, so a user can leave a page that is
  // incomplete.
  return vorige >= 0 && Wechsle(vorige);
}

bool Wizard::GoBackTo(const Ref<WizardPage>& page) {
  if (!page)
    throw base::ArgumentNullFehler("page");
  PruefeZugriff();
  const std::int32_t i = pages_.IndexOf(page.get());
  // Only pages before the current one are accepted. A page of another wizard yields -1 from
  // IndexOf and is refused with false, not an exception; whether the page was visited does not
  // matter.
  if (i < 0 || i >= index_ || !page->IsIncluded())
    return false;
  return Wechsle(i);
}

bool Wizard::Finish() {
  PruefeZugriff();
  const Ref<WizardPage> seite = CurrentPage();
  // Finishing early needs CanFinish, the last page does not; CanGoNext is required in both cases.
  if (!seite || !seite->CanGoNext() || (!IsLastPage() && !seite->CanFinish()))
    return false;
  WizardPage::Pruefung p = seite->Pruefe(true);
  if (!p.Ok) {
    Melde(std::move(p.Fehler));
    return false;
  }
  // The old error is cleared before the event, so handlers of Finished see no leftover message.
  // The index stays where it is.
  Melde(std::nullopt);
  EventArgs leer;
  finished_.Loese(*this, leer);
  return true;
}

bool Wizard::Cancel() {
  PruefeZugriff();
  CancelEventArgs args;
  // Handlers can veto here by setting Cancel; only without a veto does Cancelled follow. Neither
  // outcome changes the index or the error.
  cancelling_.Loese(*this, args);
  if (args.Cancel)
    return false;
  EventArgs leer;
  cancelled_.Loese(*this, leer);
  return true;
}

bool Wizard::Wechsle(std::int32_t index) {
  // Handlers of the events below may drop the last outside reference to the wizard; this one keeps
  // it alive until the method returns.
  const Ref<VelmorObject> halten = shared_from_this();
  WizardPageChangingEventArgs vorher;
  vorher.OldPage = CurrentPage();
  vorher.NewPage = pages_[index];
  pageChanging_.Loese(*this, vorher);
  // A veto leaves before anything was written, so index, error and display stay as they were.
  if (vorher.Cancel)
    return false;
  index_ = index;
  // The error belongs to the page being left and must go before the refresh, which copies it into
  // the error line and the help text.
  fehler_.reset();
  Aktualisiere();
  WizardPageChangedEventArgs nachher;
  nachher.OldPage = std::move(vorher.OldPage);
  // Read again after the refresh, so the event names the page the index points to at that moment.
  nachher.NewPage = CurrentPage();
  pageChanged_.Loese(*this, nachher);
  return true;
}

void Wizard::Melde(std::optional<std::string> text) {
  fehler_ = std::move(text);
  // The refresh comes before the announcement, so the error line already shows the text when it is
  // spoken. An empty text hides the line and is not announced.
  Aktualisiere();
  if (fehler_ && !fehler_->empty())
    AutomationDaten().Melde(*fehler_, AutomationLiveSetting::Assertive);
}

// ---- Index nach Änderungen der Seiten ----

void Wizard::SeiteDazu(std::int32_t index) {
  // Runs after the insertion. The first page becomes current; otherwise an insertion at or before
  // the current page pushes the index along with its page: with index 2, inserting at 1 gives 3,
  // inserting at 3 leaves 2.
  if (index_ < 0)
    index_ = 0;
  else if (index_ >= index)
    ++index_;
  Aktualisiere();
}

void Wizard::SeiteWeg(std::int32_t index, const WizardPage* seite) {
  // Both containers are keyed by address. Without this a new page allocated at the same address
  // would inherit the visited mark and the step item of the removed one.
  besucht_.erase(seite);
  vorrat_.erase(seite);
  // Runs after the removal. Removing an earlier page keeps the current one; removing the current
  // page moves to its predecessor, so 2 becomes 1. At index 0 the index stays and the successor
  // moves up.
  if (index < index_ || (index == index_ && index_ > 0))
    --index_;
  // Removing the only page leaves index 0 with count 0, which becomes -1, the state for no page.
  if (index_ >= pages_.Count())
    index_ = pages_.Count() - 1;
  Aktualisiere();
}

void Wizard::AllesWeg() {
  besucht_.clear();
  vorrat_.clear();
  index_ = -1;
  Aktualisiere();
}

// ---- Auffrischen ----

void Wizard::Aktualisiere() {
  const Ref<WizardPage> seite = CurrentPage();
  if (seite)
    besucht_.insert(seite.get());
  Schritte();
  // An unchanged page is left in place, so a refresh for a title or an error does not detach and
  // reattach its content.
  if (inhalt_ && inhalt_->Child() != seite) {
    // Eine Seite hängt nur an einem Ort; sie kommt aus dem alten Inhalt.
    inhalt_->SetChild(nullptr);
    inhalt_->SetChild(seite);
  }
  if (titel_)
    titel_->SetText(seite ? seite->Title() : std::string());
  if (beschreibung_) {
    const std::string b = seite ? seite->Description() : std::string();
    beschreibung_->SetText(b);
    beschreibung_->SetVisibility(b.empty() ? Visibility::Collapsed : Visibility::Visible);
  }
  const bool letzte = IsLastPage();
  const bool weiterGeht = seite && seite->CanGoNext();
  if (zurueck_) {
    zurueck_->SetContent(Text(Standardtext::Zurueck));
    zurueck_->SetIsEnabled(CanGoBack());
  }
  if (weiter_) {
    // On the last page this button takes over finishing, which is why the separate finish button
    // below is shown only on earlier pages that allow it.
    weiter_->SetContent(Text(letzte ? Standardtext::FertigStellen : Standardtext::Weiter));
    weiter_->SetIsEnabled(weiterGeht);
    weiter_->AutomationDaten().SetHelpText(fehler_.value_or(std::string()));
  }
  if (fertig_) {
    fertig_->SetContent(Text(Standardtext::FertigStellen));
    fertig_->SetVisibility(seite && seite->CanFinish() && !letzte ? Visibility::Visible
                                                                  : Visibility::Collapsed);
    fertig_->SetIsEnabled(weiterGeht);
  }
  if (fehlerText_) {
    const std::string f = fehler_.value_or(std::string());
    fehlerText_->SetText(f);
    fehlerText_->SetVisibility(f.empty() ? Visibility::Collapsed : Visibility::Visible);
  }
  if (abbrechen_)
    abbrechen_->SetContent(Text(Standardtext::Abbrechen));
}

void Wizard::Schritte() {
  // Drops visited marks whose page has left the collection. The pointers are only compared, not
  // followed, and erase supplies the next valid iterator.
  for (auto it = besucht_.begin(); it != besucht_.end();)
    it = pages_.Contains(*it) ? std::next(it) : besucht_.erase(it);
  schritte_.clear();
  const Ref<WizardPage> aktuell = CurrentPage();
  // Throws when no shared pointer owns the wizard yet, so neither this method nor Aktualisiere may
  // run from the constructor.
  const Ref<Wizard> selbst = std::static_pointer_cast<Wizard>(shared_from_this());
  std::int32_t zahl = 0;
  for (const Ref<WizardPage>& seite : pages_.Seiten()) {
    // The current page is listed even when it is not included, so the list always has a current
    // step if there is a current page.
    if (!seite->IsIncluded() && seite != aktuell)
      continue;
    // The lookup creates an empty entry for a new page, filled right after. Reusing items keeps
    // their identity, on which the comparison further down relies.
    Ref<WizardStepItem>& schritt = vorrat_[seite.get()];
    if (!schritt)
      schritt = Neu<WizardStepItem>(selbst, seite);
    // Current wins over visited. After going back from page 2 to page 1, page 2 stays Completed,
    // not Upcoming.
    const WizardStepState zustand = seite == aktuell              ? WizardStepState::Current
                                    : besucht_.count(seite.get()) ? WizardStepState::Completed
                                                                  : WizardStepState::Upcoming;
    // Only listed pages count: with the middle one of three left out, the others get numbers 1 and
    // 2.
    schritt->SetzeNummer(++zahl);
    schritt->SetzeZustand(zustand);
    schritt->Beschrifte();
    schritte_.push_back(schritt);
  }
  // A page that is merely not included keeps its item for when it returns; only pages gone from
  // the collection lose theirs.
  for (auto it = vorrat_.begin(); it != vorrat_.end();)
    it = pages_.Contains(it->first) ? std::next(it) : vorrat_.erase(it);
  if (schritteRahmen_)
    schritteRahmen_->SetVisibility(ShowStepList() ? Visibility::Visible : Visibility::Collapsed);
  if (!schrittliste_)
    return;
  UIElementCollection& kinder = schrittliste_->Children();
  // Compares identity and order, not captions. Differing counts end the loop before its first
  // access, so schritte_ is not read past its end.
  bool gleich = kinder.Count() == static_cast<std::int32_t>(schritte_.size());
  for (std::int32_t i = 0; gleich && i < kinder.Count(); ++i)
    gleich = kinder[i] == schritte_[static_cast<std::size_t>(i)];
  if (gleich)
    return;
  kinder.Clear();
  for (const Ref<WizardStepItem>& s : schritte_)
    kinder.Add(s);
}

// ---- Vorlage, Knöpfe und Tasten ----

ControlTemplateRef Wizard::StandardVorlage() const {
  // The template is built once and shared by all wizards, so the factory captures nothing and
  // reaches the control through the binding callbacks.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Wizard>([](Wizard&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              // A brush set on the control wins; the theme is asked only when it is null.
              const PinselRef eigen = c.Background();
              return eigen ? eigen : FindeRessource(c, ThemeFarben::Flaeche);
            },
            nullptr, Control::BackgroundProperty);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) {
              const PinselRef eigen = c.BorderBrush();
              return eigen ? eigen : FindeRessource(c, ThemeFarben::Rand);
            },
            nullptr, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);

        auto raster = Neu<Grid>();
        // Four rows: header, content, error line, footer. Only the content row is Star and takes
        // the height left over by the others.
        for (const GridLength h :
             {GridLength::Auto(), GridLength::Star(1), GridLength::Auto(), GridLength::Auto()}) {
          auto zeile = Neu<RowDefinition>();
          zeile->SetHeight(h);
          raster->RowDefinitions().Add(zeile);
        }
        for (const GridLength b : {GridLength::Auto(), GridLength::Star(1)}) {
          auto spalte = Neu<ColumnDefinition>();
          spalte->SetWidth(b);
          raster->ColumnDefinitions().Add(spalte);
        }
        const auto lege = [&raster](const Ref<UIElement>& e, std::int32_t zeile, std::int32_t spalte) {
          Grid::SetRow(e.get(), zeile);
          Grid::SetColumn(e.get(), spalte);
          raster->Children().Add(e);
        };

        auto schritte = k.Teil("PART_Schritte", Neu<WizardSchrittliste>());
        schritte->SetWidth(180);
        schritte->SetBorderThickness(Thickness{0, 0, 1, 0});
        BindePinsel(k, schritte, Border::BackgroundProperty, ThemeFarben::FensterHintergrund);
        BindePinsel(k, schritte, Border::BorderBrushProperty, ThemeFarben::Rand);
        schritte->AutomationDaten().SetRolle(AutomationRolle::Liste);
        auto liste = k.Teil("PART_Schrittliste", Neu<StackPanel>());
        liste->SetMargin(Thickness{0, 12, 0, 12});
        schritte->SetChild(liste);
        // The step list covers rows 0 to 2 of the first column; the footer lies in row 3 across
        // both columns.
        Grid::SetRowSpan(schritte.get(), 3);
        lege(schritte, 0, 0);

        auto kopf = Neu<Border>();
        kopf->SetPadding(Thickness{16, 12, 16, 12});
        kopf->SetBorderThickness(Thickness{0, 0, 0, 1});
        BindePinsel(k, kopf, Border::BorderBrushProperty, ThemeFarben::Rand);
        auto kopfStapel = Neu<StackPanel>();
        kopfStapel->SetSpacing(4);
        auto titel = k.Teil("PART_Titel", Neu<TextBlock>());
        TextElement::SetFontWeight(*titel, 600);
        // Scales with the control's font size: 16 gives a title of 20.
        k.Binde<double>(
            titel, TextElement::FontSizeProperty,
            [](Control& c) { return 1.25 * TextElement::GetFontSize(c); }, nullptr,
            TextElement::FontSizeProperty);
        auto beschreibung = k.Teil("PART_Beschreibung", Neu<TextBlock>());
        beschreibung->SetTextWrapping(TextWrapping::Wrap);
        BindePinsel(k, beschreibung, TextElement::ForegroundProperty, ThemeFarben::TextSekundaer);
        kopfStapel->Children().Add(titel);
        kopfStapel->Children().Add(beschreibung);
        kopf->SetChild(kopfStapel);
        lege(kopf, 0, 1);

        auto inhalt = k.Teil("PART_Inhalt", Neu<Border>());
        inhalt->SetPadding(Thickness{16, 16, 16, 16});
        lege(inhalt, 1, 1);

        auto fehler = k.Teil("PART_Fehler", Neu<TextBlock>());
        fehler->SetTextWrapping(TextWrapping::Wrap);
        fehler->SetMargin(Thickness{16, 0, 16, 8});
        BindePinsel(k, fehler, TextElement::ForegroundProperty, ThemeFarben::Kritisch);
        fehler->SetVisibility(Visibility::Collapsed);
        lege(fehler, 2, 1);

        auto fuss = Neu<Border>();
        fuss->SetPadding(Thickness{16, 10, 16, 10});
        fuss->SetBorderThickness(Thickness{0, 1, 0, 0});
        BindePinsel(k, fuss, Border::BackgroundProperty, ThemeFarben::FensterHintergrund);
        BindePinsel(k, fuss, Border::BorderBrushProperty, ThemeFarben::Rand);
        auto reihe = Neu<StackPanel>();
        reihe->SetOrientation(Orientation::Horizontal);
        reihe->SetSpacing(8);
        reihe->SetHorizontalAlignment(HorizontalAlignment::Right);
        std::vector<Ref<Button>> knoepfe;
        // The order sets both the layout and the positions used below: 1 is the next button, 2
        // finish, 3 cancel.
        for (const char* name : {"PART_Zurueck", "PART_Weiter", "PART_Fertig", "PART_Abbrechen"}) {
          auto knopf = k.Teil(name, Neu<Button>());
          knopf->SetValue(MinWidthProperty, 88.0);
          reihe->Children().Add(knopf);
          knoepfe.push_back(knopf);
        }
        knoepfe[1]->SetIsDefault(true);
        knoepfe[2]->SetVisibility(Visibility::Collapsed);
        knoepfe[3]->SetIsCancel(true);
        fuss->SetChild(reihe);
        Grid::SetColumnSpan(fuss.get(), 2);
        lege(fuss, 3, 0);

        rahmen->SetChild(raster);
        return rahmen;
      });
  return vorlage;
}

void Wizard::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // The old parts are emptied while the fields still point to them. Page and step items can hang
  // in only one place, and the refresh at the end puts them into the new parts.
  if (inhalt_)
    inhalt_->SetChild(nullptr);
  if (schrittliste_)
    schrittliste_->Children().Clear();
  Verbinde(zurueck_, "PART_Zurueck", &Wizard::ZurueckGeklickt);
  Verbinde(weiter_, "PART_Weiter", &Wizard::WeiterGeklickt);
  Verbinde(fertig_, "PART_Fertig", &Wizard::FertigGeklickt);
  Verbinde(abbrechen_, "PART_Abbrechen", &Wizard::AbbrechenGeklickt);
  titel_ = GetTemplateChild<TextBlock>("PART_Titel");
  beschreibung_ = GetTemplateChild<TextBlock>("PART_Beschreibung");
  inhalt_ = GetTemplateChild<Border>("PART_Inhalt");
  fehlerText_ = GetTemplateChild<TextBlock>("PART_Fehler");
  schritteRahmen_ = GetTemplateChild<Border>("PART_Schritte");
  schrittliste_ = GetTemplateChild<Panel>("PART_Schrittliste");
  Aktualisiere();
}

void Wizard::Verbinde(Ref<Button>& teil, const char* name,
                      void (Wizard::*handler)(VelmorObject&, RoutedEventArgs&)) {
  const RoutedEventHandler<RoutedEventArgs> h(*this, handler);
  // On a repeated template the old button loses its handler first, so a click on it no longer
  // reaches the wizard. The same object and method build the handler for both removing and adding.
  if (teil)
    teil->RemoveHandler(ButtonBase::ClickEvent, h);
  teil = GetTemplateChild<Button>(name);
  if (teil)
    teil->AddHandler(ButtonBase::ClickEvent, h);
}

bool Wizard::Weiter() {
  // Shared by the next button and Enter. Alt+Right calls GoNext directly instead and so does
  // nothing on the last page.
  return IsLastPage() ? Finish() : GoNext();
}

void Wizard::ZurueckGeklickt(VelmorObject&, RoutedEventArgs&) {
  GoBack();
}

void Wizard::WeiterGeklickt(VelmorObject&, RoutedEventArgs&) {
  Weiter();
}

void Wizard::FertigGeklickt(VelmorObject&, RoutedEventArgs&) {
  Finish();
}

void Wizard::AbbrechenGeklickt(VelmorObject&, RoutedEventArgs&) {
  Cancel();
}

void Wizard::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& w = static_cast<Wizard&>(sender);
  // A control inside the page that already used the key, such as an input field, keeps it.
  if (e.Handled)
    return;
  const ModifierKeys mod = e.Modifikatoren;
  if (e.Key == Key::Enter && mod == ModifierKeys::None) {
    // With the button missing or disabled, Enter stays unhandled and can travel on.
    if (!w.weiter_ || !w.weiter_->IsEnabled())
      return;
    e.Handled = true;
    w.Weiter();
  } else if (e.Key == Key::Escape && mod == ModifierKeys::None) {
    e.Handled = true;
    // Escape counts as handled even if a handler vetoes the cancelling; likewise the Alt keys
    // below when no move is possible.
    w.Cancel();
  } else if (e.Key == Key::Left && mod == ModifierKeys::Alt) {
    e.Handled = true;
    w.GoBack();
  } else if (e.Key == Key::Right && mod == ModifierKeys::Alt) {
    e.Handled = true;
    w.GoNext();
  }
}

}  // namespace velmor::ui
