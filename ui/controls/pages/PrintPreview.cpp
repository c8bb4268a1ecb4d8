/*
 * Shows one page of a print job at a time, with a bar for paging, zoom, paper format, orientation
 * and printing. The three properties carry the state: their Coerce functions keep page and zoom in
 * range, and their Changed functions bring the template parts up to date. Choices in the bar go
 * the other way, into the job's page setup, after which the page is fetched anew. The flag
 * abgleich_ separates the two directions, so that filling the bar from the job is not taken for a
 * user's choice. Each part may be missing, and so each access to one checks it first.
 */
#include "ui/controls/pages/PrintPreview.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/LayoutTransformControl.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/WrapPanel.h"

namespace velmor::ui {

template class VelmorProperty<DruckauftragRef>;
template class Wertspeicher<DruckauftragRef>;

namespace {

// The cast is unchecked. It holds because the callbacks using it are registered for PrintPreview
// alone.
PrintPreview& Vorschau(VelmorObject& o) {
  return static_cast<PrintPreview&>(o);
}

std::string Text(Standardtext id) {
  return std::string(Standardtexte::Text(id));
}

// "F0" writes the number without decimals, in the manner of the current culture.
std::string Ganz(std::int32_t n) {
  return base::Kultur::Aktuell().Formatiere(static_cast<double>(n), "F0");
}

std::shared_ptr<graphics::Brush> Schwarz(std::uint8_t alpha) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{alpha, 0, 0, 0});
}

// The button carries only a symbol and no text; OnApplyTemplate gives it the name that assistive
// tools read out.
Ref<Button> Knopf(const Symbole::Geometrie& symbol) {
  auto knopf = Neu<Button>();
  knopf->SetPadding(Thickness{8, 6, 8, 6});
  auto bild = Neu<PathIcon>();
  bild->SetData(symbol);
  bild->SetWidth(12);
  bild->SetHeight(12);
  knopf->SetContent(bild);
  return knopf;
}

}  // namespace

const Typ& PrintPreview::KlassenTyp() {
  // Einrichten fetches this type again through KlassenTyp, which works only once t is fully
  // constructed.
  static const Typ t("PrintPreview", &Control::KlassenTyp(), &PrintPreview::Einrichten);
  return t;
}

void PrintPreview::Einrichten() {
  const Typ* t = &KlassenTyp();
  using P = PrintPreview;
  AuftragProperty = VelmorProperty<>::Register<P, DruckauftragRef>(
      "Auftrag", PropertyMetadata<DruckauftragRef>{
                     .Changed = [](VelmorObject& o, const DruckauftragRef&, const DruckauftragRef&) {
                       Vorschau(o).AuftragGeaendert();
                     }});
  AktuelleSeiteProperty = VelmorProperty<>::Register<P, std::int32_t>(
      "AktuelleSeite",
      PropertyMetadata<std::int32_t>{.DefaultValue = 1,
                                     .Changed = [](VelmorObject& o, const std::int32_t&,
                                                   const std::int32_t&) { Vorschau(o).ZeigeSeite(); },
                                     .Coerce =
                                         [](VelmorObject& o, const std::int32_t& w) {
                                           // The upper limit is read from the job at each
                                           // coercion: with 5 pages 9 becomes 5 and 0 becomes 1.
                                           // The case without pages needs its own branch, because
                                           // std::clamp is undefined when the lower limit exceeds
                                           // the upper one, as in clamp(w, 1, 0).
                                           const DruckauftragRef auftrag = Vorschau(o).Auftrag();
                                           const std::int32_t anzahl = auftrag ? auftrag->Seitenzahl() : 0;
                                           return anzahl < 1 ? 1 : std::clamp(w, 1, anzahl);
                                         }});
  ZoomProperty = VelmorProperty<>::Register<P, double>(
      "Zoom",
      PropertyMetadata<double>{
          .DefaultValue = 1.0,
          .Changed = [](VelmorObject& o, const double&, const double&) { Vorschau(o).ZoomGeaendert(); },
          .Coerce =
              [](VelmorObject&, const double& w) {
                // NaN would pass through std::clamp unchanged, as every comparison with it is
                // false. Infinities also become 1.0 here instead of one of the limits.
                return !std::isfinite(w) ? 1.0 : std::clamp(w, kMinZoom, kMaxZoom);
              }});
  // The preview itself has to be focusable to receive the paging keys handled below.
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(
      t, KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Vorschau(s).TasteRunter(e); }));
}

PrintPreview::PrintPreview() {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
  AutomationDaten().SetName(Text(Standardtext::Druckvorschau));
}

// Fills the translated pattern by replacing the first {0} with the page and the first {1} with the
// page count. With the pattern "{0} / {1}", page 2 of 5 gives "2 / 5". A placeholder the pattern
// lacks is passed over.
std::string PrintPreview::Seitentext(std::int32_t seite, std::int32_t anzahl) {
  std::string muster = Text(Standardtext::SeiteVon);
  const auto ersetze = [&muster](std::string_view platz, const std::string& wert) {
    if (const auto i = muster.find(platz); i != std::string::npos)
      muster.replace(i, platz.size(), wert);
  };
  ersetze("{0}", Ganz(seite));
  ersetze("{1}", Ganz(anzahl));
  return muster;
}

// Turns the factor into whole percent: 1.25 gives "125 %", and 0.625 gives 62.5 and thus "62 %".
std::string PrintPreview::Zoomtext(double zoom) {
  // nearbyint rundet in der Standardrundung zur geraden Zahl.
  return base::Kultur::Aktuell().Formatiere(std::nearbyint(zoom * 100), "F0") + " %";
}

// ---- Vorlage ------------------------------------------------------------------------------------

Ref<FrameworkElement> PrintPreview::Baue(PrintPreview&, VorlagenKontext& k) {
  // The part names given here are the ones OnApplyTemplate looks up, so both places must change
  // together. No handlers are attached here and the preview argument goes unused, which lets a
  // single template serve all instances.
  auto wurzel = Neu<DockPanel>();
  auto leiste = Neu<WrapPanel>();
  leiste->SetMargin(Thickness{8, 8, 0, 0});
  DockPanel::SetDock(leiste.get(), Dock::Top);
  // Each child brings its gap on the right and below, while the bar has its own on the left and
  // above. The spacing so stays at 8 on all sides, even when the bar wraps into several rows.
  const auto lege = [&leiste](const Ref<FrameworkElement>& kind) {
    kind->SetMargin(Thickness{0, 0, 8, 8});
    leiste->FuegeHinzu(kind);
  };
  lege(k.Teil("PART_Zurueck", Knopf(Symbole::ChevronLinks())));
  auto seitentext = k.Teil("PART_Seitentext", Neu<TextBlock>());
  seitentext->SetVerticalAlignment(VerticalAlignment::Center);
  // The minimum width keeps the buttons behind the text from shifting while the page numbers
  // change in length.
  seitentext->SetValue(FrameworkElement::MinWidthProperty, 90.0);
  lege(seitentext);
  lege(k.Teil("PART_Weiter", Knopf(Symbole::ChevronRechts())));
  lege(k.Teil("PART_Kleiner", Knopf(Symbole::Minus())));
  auto zoomtext = k.Teil("PART_Zoomtext", Neu<TextBlock>());
  zoomtext->SetVerticalAlignment(VerticalAlignment::Center);
  zoomtext->SetValue(FrameworkElement::MinWidthProperty, 44.0);
  lege(zoomtext);
  lege(k.Teil("PART_Groesser", Knopf(Symbole::Plus())));
  auto format = k.Teil("PART_Format", Neu<ComboBox>());
  format->SetValue(FrameworkElement::MinWidthProperty, 96.0);
  lege(format);
  auto quer = k.Teil("PART_Quer", Neu<CheckBox>());
  quer->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
  quer->SetContent(Text(Standardtext::Querformat));
  quer->SetVerticalAlignment(VerticalAlignment::Center);
  lege(quer);
  auto drucken = k.Teil("PART_Drucken", Neu<Button>());
  drucken->SetContent(Text(Standardtext::Drucken));
  drucken->SetPadding(Thickness{12, 6, 12, 6});
  lege(drucken);
  wurzel->FuegeHinzu(leiste);

  // From outside in: grey ground, scrolling, scale, frame, page. The scale sits inside the
  // ScrollViewer, so that the scrollable area follows the zoom.
  auto grund = Neu<Border>();
  grund->SetBackground(Schwarz(24));
  auto rollen = Neu<ScrollViewer>();
  rollen->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
  auto massstab = k.Teil("PART_Massstab", Neu<LayoutTransformControl>());
  auto rahmen = k.Teil("PART_Rahmen", Neu<Border>());
  rahmen->SetMargin(Thickness{16, 16, 16, 16});
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  rahmen->SetBorderBrush(Schwarz(64));
  rahmen->SetHorizontalAlignment(HorizontalAlignment::Center);
  rahmen->SetVerticalAlignment(VerticalAlignment::Top);
  massstab->SetChild(rahmen);
  rollen->SetContent(massstab);
  grund->SetChild(rollen);
  wurzel->FuegeHinzu(grund);
  return wurzel;
}

ControlTemplateRef PrintPreview::StandardVorlage() const {
  // Built on first use and then shared by all previews.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<PrintPreview>(&PrintPreview::Baue);
  return vorlage;
}

// Attaches a handler and records it, so that Abmelden can later remove exactly this one. A missing
// part is skipped, which spares the callers a check.
template <class T, class F>
void PrintPreview::Haenge(const Ref<UIElement>& ziel, const RoutedEvent<T>* ereignis, F&& f) {
  if (!ziel)
    return;
  // The same handler object goes to the target and into the record; one built a second time from
  // the function would not be sure to match on removal.
  RoutedEventHandler<T> handler(std::forward<F>(f));
  ziel->AddHandler(static_cast<const RoutedEvent<>*>(ereignis), handler);
  routen_.push_back(Routenhandler{ziel, static_cast<const RoutedEvent<>*>(ereignis), handler});
}

// The record holds its targets weakly: a part that is already gone needs no removal, and the
// record keeps no old template alive.
void PrintPreview::Abmelden() {
  for (const Routenhandler& r : routen_)
    if (const Ref<UIElement> ziel = r.Ziel.lock())
      ziel->RemoveHandler(r.Ereignis, r.Handler);
  routen_.clear();
}

void PrintPreview::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // Must come before the new parts are fetched. If the template is applied again, the old parts
  // would otherwise go on steering this preview.
  Abmelden();
  zurueck_ = GetTemplateChild<Button>("PART_Zurueck");
  weiter_ = GetTemplateChild<Button>("PART_Weiter");
  kleiner_ = GetTemplateChild<Button>("PART_Kleiner");
  groesser_ = GetTemplateChild<Button>("PART_Groesser");
  drucken_ = GetTemplateChild<Button>("PART_Drucken");
  seitentext_ = GetTemplateChild<TextBlock>("PART_Seitentext");
  zoomtext_ = GetTemplateChild<TextBlock>("PART_Zoomtext");
  format_ = GetTemplateChild<ComboBox>("PART_Format");
  quer_ = GetTemplateChild<CheckBox>("PART_Quer");
  rahmen_ = GetTemplateChild<Border>("PART_Rahmen");
  massstab_ = GetTemplateChild<LayoutTransformControl>("PART_Massstab");

  if (zurueck_)
    zurueck_->AutomationDaten().SetName(Text(Standardtext::VorherigeSeite));
  if (weiter_)
    weiter_->AutomationDaten().SetName(Text(Standardtext::NaechsteSeite));
  if (kleiner_)
    kleiner_->AutomationDaten().SetName(Text(Standardtext::Verkleinern));
  if (groesser_)
    groesser_->AutomationDaten().SetName(Text(Standardtext::Vergroessern));
  if (format_) {
    format_->AutomationDaten().SetName(Text(Standardtext::Papierformat));
    // Das Leeren darf keine Wahl an den Auftrag geben.
    abgleich_ = true;
    try {
      format_->Items().Clear();
      for (const Seitenformat& f : Seitenformat::Alle())
        format_->Items().Add(Neu<Zeichenkette>(f.Name));
    } catch (...) {
      // If the flag stayed set after an error, FormatGewaehlt and QuerGewechselt would ignore
      // every later choice.
      abgleich_ = false;
      throw;
    }
    abgleich_ = false;
  }

  // Die Teile halten die Vorschau nur schwach, sonst hielte sie sich über ihre Vorlage selbst.
  const Schwach<PrintPreview> schwach = std::static_pointer_cast<PrintPreview>(shared_from_this());
  // The outer function runs only within this method and may hold schwach by reference; the inner
  // one outlives the method and therefore copies it.
  const auto klick = [this, &schwach](const Ref<Button>& knopf, void (PrintPreview::*handler)()) {
    Haenge(knopf, ButtonBase::ClickEvent, [schwach, handler](VelmorObject&, RoutedEventArgs&) {
      if (const Ref<PrintPreview> v = schwach.lock())
        ((*v).*handler)();
    });
  };
  klick(zurueck_, &PrintPreview::SeiteZurueck);
  klick(weiter_, &PrintPreview::SeiteWeiter);
  klick(kleiner_, &PrintPreview::Kleiner);
  klick(groesser_, &PrintPreview::Groesser);
  klick(drucken_, &PrintPreview::DruckenGeklickt);
  // Routed events can also arrive from elements further inside, so only those raised by the format
  // box itself count.
  Haenge(format_, Selector::SelectionChangedEvent, [schwach](VelmorObject&, SelectionChangedEventArgs& e) {
    const Ref<PrintPreview> v = schwach.lock();
    if (v && e.Source.get() == static_cast<VelmorObject*>(v->format_.get()))
      v->FormatGewaehlt();
  });
  const auto umgeschaltet = [schwach](VelmorObject&, RoutedEventArgs& e) {
    const Ref<PrintPreview> v = schwach.lock();
    if (v && e.Source.get() == static_cast<VelmorObject*>(v->quer_.get()))
      v->QuerGewechselt();
  };
  // Both events lead to the same method, which reads the state from the box rather than from the
  // event.
  Haenge(quer_, ToggleButton::CheckedEvent, umgeschaltet);
  Haenge(quer_, ToggleButton::UncheckedEvent, umgeschaltet);
  // Values set before the template existed found no parts to update, so everything is carried over
  // now. This has to follow the filling of the format list, as AuftragGeaendert selects an entry
  // in it.
  ZoomGeaendert();
  AuftragGeaendert();
}

// ---- Verhalten ----------------------------------------------------------------------------------

void PrintPreview::SeiteZurueck() {
  // No check at the edge: on page 1 the value 0 is asked for, and the coercion turns it back into
  // 1.
  SetAktuelleSeite(AktuelleSeite() - 1);
}

void PrintPreview::SeiteWeiter() {
  SetAktuelleSeite(AktuelleSeite() + 1);
}

void PrintPreview::Kleiner() {
  // The limits are kept by the coercion of Zoom, here as in Groesser.
  SetZoom(Zoom() / kZoomSchritt);
}

void PrintPreview::Groesser() {
  SetZoom(Zoom() * kZoomSchritt);
}

void PrintPreview::TasteRunter(KeyEventArgs& e) {
  // Without a job the keys stay unhandled and travel on to other elements.
  if (!Auftrag() || (e.Key != Key::PageDown && e.Key != Key::PageUp))
    return;
  if (e.Key == Key::PageDown)
    SeiteWeiter();
  else
    SeiteZurueck();
  // Set even on the first or last page, where nothing moves, so that a surrounding element does
  // not scroll at the edge.
  e.Handled = true;
}

void PrintPreview::ZoomGeaendert() {
  const double zoom = Zoom();
  if (massstab_)
    massstab_->SetLayoutTransform(graphics::Matrix::CreateScale(zoom, zoom));
  if (zoomtext_)
    zoomtext_->SetText(Zoomtext(zoom));
  // Reaching or leaving a limit changes which zoom buttons are enabled.
  Knoepfe();
}

void PrintPreview::ZeigeSeite() {
  const DruckauftragRef auftrag = Auftrag();
  // The old page leaves the frame first. The frame is so empty in each case that brings no page,
  // and an element that Seite hands out again is no longer a child when it is set.
  if (rahmen_)
    rahmen_->SetChild(nullptr);
  std::string text;
  if (auftrag) {
    const std::int32_t anzahl = auftrag->Seitenzahl();
    text = Seitentext(AktuelleSeite(), anzahl);
    if (anzahl > 0 && rahmen_) {
      // AktuelleSeite counts from 1, Seite from 0: page 1 is fetched as Seite(0). A null page
      // leaves the frame empty, while the text still names the page.
      if (const Ref<UIElement> seite = auftrag->Seite(AktuelleSeite() - 1)) {
        // The page is announced with the same text that stands in the bar.
        seite->AutomationDaten().SetName(text);
        rahmen_->SetChild(seite);
      }
    }
  }
  if (seitentext_)
    seitentext_->SetText(text);
  Knoepfe();
}

void PrintPreview::AuftragGeaendert() {
  const DruckauftragRef auftrag = Auftrag();
  // Setting the selection and the check mark below raises the same events as a user's choice. The
  // flag makes their handlers return, otherwise the job would be given its own setup back and the
  // page shown additionally.
  abgleich_ = true;
  try {
    if (format_) {
      // Stays -1, that is no selection, without a job or when its format is not in the list.
      std::int32_t index = -1;
      if (auftrag) {
        const Seitenformat gesucht = auftrag->Einrichtung().Format;
        const auto& alle = Seitenformat::Alle();
        for (std::size_t i = 0; i < alle.size(); ++i)
          if (alle[i] == gesucht) {
            index = static_cast<std::int32_t>(i);
            break;
          }
      }
      format_->SetSelectedIndex(index);
    }
    if (quer_)
      quer_->SetIsChecked(auftrag && auftrag->Einrichtung().Quer);
  } catch (...) {
    abgleich_ = false;
    throw;
  }
  abgleich_ = false;
  // Steht die Seite schon auf 1, wird auch der gesetzte Wert 1 (ein begrenzter Wert darunter
  // kehrte sonst mit der nächsten Begrenzung zurück), und die Seite wird gezeigt.
  if (AktuelleSeite() == 1) {
    SetAktuelleSeite(1);
    ZeigeSeite();
  } else {
    // The value really changes here, so the Changed function calls ZeigeSeite; a call of its own
    // would show the page twice.
    SetAktuelleSeite(1);
  }
}

void PrintPreview::FormatGewaehlt() {
  const DruckauftragRef auftrag = Auftrag();
  if (abgleich_ || !auftrag || !format_)
    return;
  const std::int32_t index = format_->SelectedIndex();
  const auto& alle = Seitenformat::Alle();
  // An empty selection reports -1, which must not be used as an index.
  if (index < 0 || static_cast<std::size_t>(index) >= alle.size())
    return;
  // Works on a copy, so that the orientation and the rest of the setup stay as they are and the
  // job receives the change in one step.
  Seiteneinrichtung e = auftrag->Einrichtung();
  e.Format = alle[static_cast<std::size_t>(index)];
  auftrag->SetzeEinrichtung(e);
  NachEinrichtung();
}

void PrintPreview::QuerGewechselt() {
  const DruckauftragRef auftrag = Auftrag();
  if (abgleich_ || !auftrag || !quer_)
    return;
  Seiteneinrichtung e = auftrag->Einrichtung();
  // The comparison with true counts an undetermined state as not checked.
  e.Quer = quer_->IsChecked() == true;
  auftrag->SetzeEinrichtung(e);
  NachEinrichtung();
}

void PrintPreview::NachEinrichtung() {
  const DruckauftragRef auftrag = Auftrag();
  // A new setup can change the number of pages. On page 5, when only 3 are left, the page is set
  // to 3 and its Changed function shows it. On page 2 of 3 the number stays, no change is raised,
  // and ZeigeSeite must be called directly because the content was still set anew.
  const std::int32_t anzahl = auftrag ? auftrag->Seitenzahl() : 0;
  // Ohne Seiten gilt Seite 1 (die Begrenzung hielte sonst die alte Seite fest), und gezeigt wird
  // neu, damit der Rahmen leer wird.
  if (anzahl < 1 && AktuelleSeite() != 1)
    SetAktuelleSeite(1);
  else if (AktuelleSeite() <= anzahl || anzahl < 1)
    ZeigeSeite();
  else
    SetAktuelleSeite(anzahl);
}

// The service comes from the input management the preview belongs to. Null covers all cases in
// which printing is impossible: no input management, no service, or one that cannot print.
std::shared_ptr<IDruckdienst> PrintPreview::Druckdienst() const {
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !eingabe->Druckdienst || !eingabe->Druckdienst->KannDrucken())
    return nullptr;
  return eingabe->Druckdienst;
}

// Derives all enabled states afresh from job, page, zoom and running print, so each method that
// changes one of these ends by calling it.
void PrintPreview::Knoepfe() {
  const DruckauftragRef auftrag = Auftrag();
  const bool mitAuftrag = auftrag != nullptr;
  const std::int32_t seite = AktuelleSeite();
  if (zurueck_)
    zurueck_->SetIsEnabled(mitAuftrag && seite > 1);
  if (weiter_)
    weiter_->SetIsEnabled(mitAuftrag && auftrag->Seitenzahl() > seite);
  if (kleiner_)
    kleiner_->SetIsEnabled(Zoom() > kMinZoom);
  if (groesser_)
    groesser_->SetIsEnabled(Zoom() < kMaxZoom);
  // Disabled during a running print as well; Druckdienst is asked last, only when the other
  // conditions hold.
  if (drucken_)
    drucken_->SetIsEnabled(mitAuftrag && !druckt_ && Druckdienst() != nullptr);
  if (format_)
    format_->SetIsEnabled(mitAuftrag);
  if (quer_)
    quer_->SetIsEnabled(mitAuftrag);
}

void PrintPreview::DruckenGeklickt() {
  // Der Klick wartet nicht: die Aufgabe läuft auf dem UI-Thread weiter.
  (void)DruckeAsync();
}

base::Aufgabe<void> PrintPreview::DruckeAsync() {
  // Checks the calling thread before any state is read.
  PruefeZugriff();
  const DruckauftragRef auftrag = Auftrag();
  const std::shared_ptr<IDruckdienst> dienst = Druckdienst();
  // Nothing to print, a print already running or no usable service: the task ends quietly, without
  // an event.
  if (!auftrag || druckt_ || !dienst)
    co_return;
  // Keeps the preview alive across the wait, even if its window drops it meanwhile. Everything
  // after the co_await therefore goes through selbst.
  const Ref<PrintPreview> selbst = std::static_pointer_cast<PrintPreview>(shared_from_this());
  // Set before the wait, so that a second call during it returns at the check above.
  druckt_ = true;
  Knoepfe();
  std::exception_ptr fehler;
  try {
    // The default stop_token belongs to no source and never requests a stop; an abort can only
    // come from the service itself.
    const bool ergebnis = co_await dienst->DruckeAsync(auftrag, std::stop_token());
    // Raised inside the try block and while druckt_ is still set: an exception from a subscriber
    // is treated like a failed print, and a subscriber cannot start the next print directly. An
    // aborted print raises no event and counts as no error.
    selbst->gedruckt_.Loese(*selbst, ergebnis);
  } catch (const base::AbgebrochenFehler&) {
  } catch (...) {
    // Kept instead of handled here, so that the flag and the buttons are reset first, whatever the
    // outcome.
    fehler = std::current_exception();
  }
  selbst->druckt_ = false;
  selbst->Knoepfe();
  // The application is offered the error first; only if it does not take it does the error go into
  // the task, for whoever awaits it.
  if (fehler && !Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

}  // namespace velmor::ui
