// Die Ansicht des Kalenders: Teile der Vorlage, Monatsblöcke und Zellen, das Auffrischen der
// Zustände und Texte, Titel, Tabstopp, Navigationsknöpfe und die Texte für die Peers.

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/Utf.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/controls/calendar/Monatsblock.h"
#include "ui/controls/calendar/Monatsrechnung.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

namespace {

using monate::Index;

int Monatsindex(base::DateTime d) {
  return Index(d);
}

std::optional<base::DateTime> AusMonatsindex(int index, int tag, base::DateTimeKind art) {
  return monate::Aus(index, tag, art);
}

template <class T>
T Ressource(const FrameworkElement& e, const RessourcenSchluessel<T>& schluessel, T ersatz) {
  // Returns ersatz when the lookup finds nothing, so each caller states its own default and a
  // theme need not define every key.
  T wert{};
  return e.TryFindResource(&schluessel, wert) ? wert : ersatz;
}

// Writes only when the value differs, and accepts null for a part the template does not supply.
// Aktualisiere calls this for the same elements on each refresh, so an unchanged state causes no
// property write.
void Sichtbar(UIElement* e, ui::Visibility v) {
  if (e && e->VisibilityRef() != v)
    e->SetVisibility(v);
}

void Frei(UIElement* e, bool frei) {
  if (e && e->IsEnabled() != frei)
    e->SetValue(UIElement::IsEnabledProperty, frei);
}

void Tabstopp(UIElement* e, bool an) {
  if (e && e->GetValue(UIElement::IsTabStopProperty) != an)
    e->SetValue(UIElement::IsTabStopProperty, an);
}

// Grossbuchstaben nach festen Regeln für Latein mit Latin-1; andere Zeichen bleiben.
void Gross(std::span<char16_t> text) {
  for (char16_t& c : text) {
    // Lower and upper case lie 0x20 apart in both ranges: 0xE4 becomes 0xC4. The division sign
    // 0xF7 sits inside the second range and is left out, otherwise it would turn into the
    // multiplication sign 0xD7.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      c = static_cast<char16_t>(c - 0x20);
    else if (c == 0xFF)
      c = 0x178;
  }
}

// UTF-8 nach UTF-16 in einen festen Puffer, ohne anzulegen; was nicht passt, fällt weg.
struct Utf16Puffer {
  std::array<char16_t, 256> z;
  std::size_t n = 0;
  explicit Utf16Puffer(std::string_view text) : n(base::SchreibeUtf16(text, z)) {}

  std::u16string_view Sicht() const noexcept { return {z.data(), n}; }
};

void SetzeUtf8(Zelltext& t, std::string_view text, bool gross = false) {
  Utf16Puffer p(text);
  // Text longer than 16 code units keeps its case. LiesKopftexte applies the same limit.
  if (gross && p.n <= 16)
    Gross(std::span<char16_t>(p.z.data(), p.n));
  t.SetzeText(p.Sicht());
}

Ref<Zelltext> Zelle() {
  auto t = Neu<Zelltext>();
  t->SetTextAlignment(text::TextAusrichtung::Mitte);
  t->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  t->SetVerticalAlignment(VerticalAlignment::Center);
  return t;
}

}  // namespace

// Converted header texts, read once per refresh by LiesKopftexte and then written to each block,
// so twelve months do not cost twelve resource lookups and conversions.
struct Calendar::Kopftexte {
  // Utf16Puffer has no default constructor, so each of the seven entries is built from empty text
  // here.
  std::array<Utf16Puffer, 7> tage{Utf16Puffer({}), Utf16Puffer({}), Utf16Puffer({}), Utf16Puffer({}),
                                  Utf16Puffer({}), Utf16Puffer({}), Utf16Puffer({})};
  Utf16Puffer woche{{}};
};

// ---- Vorlage ------------------------------------------------------------------------------------

ControlTemplateRef Calendar::StandardVorlage() const {
  // The template is created at the first call and kept for later ones. Its lambda therefore must
  // not capture a particular calendar. The parts registered through k.Teil are fetched again by
  // the same keys in OnApplyTemplate.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto stapel = Neu<StackPanel>();
        auto raster = k.Teil(kRaster, Neu<UniformGrid>());
        // One by one is only the starting size. BaueWeitere sets columns and rows once the number
        // of months is known.
        raster->SetColumns(1);
        raster->SetRows(1);
        auto monat = k.Teil(kMonat, Kalendermonat::BaueBlock(k, true));
        raster->FuegeHinzu(monat);
        stapel->FuegeHinzu(raster);
        auto heute = k.Teil(kHeute, Neu<Kalenderknopf>());
        heute->SetHorizontalAlignment(HorizontalAlignment::Center);
        stapel->FuegeHinzu(heute);
        return stapel;
      });
  return vorlage;
}

// Cuts the links from a block's parts back to this calendar before the block drops them. An
// element that someone else still holds, such as the focused day, then has no calendar to call.
void Calendar::LoeseBlock(Monatsblock& b) {
  for (auto& t : b.tage)
    if (t)
      t->Verbinde(nullptr, 0, 0);
  for (auto& k : b.koepfe)
    if (k)
      k->Verbinde(nullptr, 0);
  if (b.gitter)
    b.gitter->Verbinde(nullptr, 0);
  const auto loese = [this](Button* knopf, void (Calendar::*methode)(VelmorObject&, RoutedEventArgs&)) {
    if (!knopf)
      return;
    knopf->RemoveHandler(ButtonBase::ClickEvent,
                         RoutedEventHandler<RoutedEventArgs>(static_cast<Calendar&>(*this), methode));
    // A template may supply a plain Button, which has a click handler but no Verbinde, hence the
    // type test before the cast.
    if (knopf->TypVon().IstEin(Kalenderknopf::KlassenTyp()))
      static_cast<Kalenderknopf*>(knopf)->Verbinde(nullptr, 0, 0);
  };
  // The handlers name this calendar as their target and are removed only while a shared owner
  // exists. weak_from_this() is expired once the last owner is gone, as it is during destruction.
  if (!weak_from_this().expired()) {
    loese(b.titel.get(), &Calendar::TitelGeklickt);
    loese(b.zurueck.get(), &Calendar::ZurueckGeklickt);
    loese(b.vor.get(), &Calendar::VorGeklickt);
  }
  // Everything in the block is reset except index and monat. MonatsvorlageAngewendet fills the
  // same block again and needs both, and BaueWeitere needs monat to take it out of the panel.
  const int index = b.index;
  Ref<Kalendermonat> monat = std::move(b.monat);
  b = Monatsblock{};
  b.index = index;
  b.monat = std::move(monat);
}

// Returns the calendar to the state before a template. With bloecke_ empty, Aktualisiere does
// nothing and BlockAnzahl computes its answer from columns and rows instead.
void Calendar::LoeseTeile() {
  for (auto& b : bloecke_) {
    LoeseBlock(*b);
    // LoeseBlock keeps the month control, so its link is cut here, before clear() destroys the
    // block.
    if (b->monat)
      b->monat->Verbinde(nullptr, 0);
  }
  bloecke_.clear();
  for (auto& m : monatsknoepfe_)
    if (m)
      m->Verbinde(nullptr, 0);
  monatsknoepfe_ = {};
  if (monate_)
    monate_->Verbinde(nullptr);
  if (heute_ && !weak_from_this().expired()) {
    heute_->RemoveHandler(
        ButtonBase::ClickEvent,
        RoutedEventHandler<RoutedEventArgs>(static_cast<Calendar&>(*this), &Calendar::HeuteGeklickt));
    if (heute_->TypVon().IstEin(Kalenderknopf::KlassenTyp()))
      static_cast<Kalenderknopf*>(heute_.get())->Verbinde(nullptr, 0, 0);
  }
  monate_.reset();
  raster_.reset();
  monat0_.reset();
  heute_.reset();
  heuteText_.reset();
  heuteEltern_.reset();
  heuteIndex_ = -1;
}

// quelle is the control whose template holds the parts: the calendar itself for block 0, a
// Kalendermonat for the others. Each part is optional; a missing one leaves its references in the
// block null, and the refresh code tests for that.
void Calendar::BaueMonatsteile(Monatsblock& b, Control& quelle, bool) {
  Calendar& selbst = *this;
  b.gitter = quelle.GetTemplateChild<Kalendergitter>(kGitter);
  if (b.gitter)
    b.gitter->Verbinde(this, b.index);
  if (Ref<Panel> tage = quelle.GetTemplateChild<Panel>(kTage)) {
    tage->Children().Clear();
    for (int r = 0; r < 6; ++r) {
      auto zeile = Neu<Kalenderzeile>(r);
      auto woche = Zelle();
      woche->SetVerticalAlignment(VerticalAlignment::Center);
      TextElement::SetFontSize(*woche, 12);
      // Stays collapsed until SetzeWochennummern finds ShowWeekNumbers switched on.
      woche->SetVisibility(Visibility::Collapsed);
      zeile->FuegeHinzu(woche);
      b.wochen[static_cast<std::size_t>(r)] = woche;
      for (int c = 0; c < 7; ++c) {
        auto knopf = Neu<CalendarDayButton>();
        // Cells are numbered row by row, so row 2, column 3 is cell 17. The same number indexes
        // tage and gesperrt and selects the bit in mitDatum.
        knopf->Verbinde(this, b.index, r * 7 + c);
        zeile->FuegeHinzu(knopf);
        b.tage[static_cast<std::size_t>(r * 7 + c)] = knopf;
      }
      tage->FuegeHinzu(zeile);
      b.zeilen[static_cast<std::size_t>(r)] = zeile;
    }
    // Aktualisiere checks this flag on block 0 and does nothing without it, so a template lacking
    // the kTage panel gets no refresh at all.
    b.hatTage = true;
    b.wochenzeilen = tage;
  }
  if (Ref<Panel> kopf = quelle.GetTemplateChild<Panel>(kWochentage)) {
    kopf->Children().Clear();
    b.wochenkopf = Zelle();
    b.wochenkopf->SetVisibility(Visibility::Collapsed);
    kopf->FuegeHinzu(b.wochenkopf);
    for (int c = 0; c < 7; ++c) {
      auto k = Neu<Kalenderkopf>();
      k->Verbinde(this, c);
      auto text = Zelle();
      k->SetChild(text);
      kopf->FuegeHinzu(k);
      b.koepfe[static_cast<std::size_t>(c)] = k;
      b.kopftexte[static_cast<std::size_t>(c)] = text;
    }
  }
  // The roles are 0 for back, 1 for forward, 2 for the title and 3 for today. Navigationsknopf and
  // KnopfName use the same numbers, so a change has to be made in all of them.
  const auto knopf = [&](const char* name, int rolle,
                         void (Calendar::*methode)(VelmorObject&, RoutedEventArgs&)) {
    Ref<Button> k = quelle.GetTemplateChild<Button>(name);
    if (!k)
      return k;
    k->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(selbst, methode));
    if (k->TypVon().IstEin(Kalenderknopf::KlassenTyp()))
      static_cast<Kalenderknopf*>(k.get())->Verbinde(this, rolle, b.index);
    return k;
  };
  b.titel = knopf(kTitel, 2, &Calendar::TitelGeklickt);
  if (b.titel) {
    b.titeltext = Zelle();
    b.titel->SetContent(b.titeltext);
  }
  b.zurueck = knopf(kZurueck, 0, &Calendar::ZurueckGeklickt);
  b.vor = knopf(kVor, 1, &Calendar::VorGeklickt);
}

void Calendar::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // The old parts must be released first: the calls below overwrite the members, and after that
  // the click handlers on the old buttons could no longer be reached.
  LoeseTeile();
  auto b0 = std::make_unique<Monatsblock>();
  // Block 0 takes its parts from the calendar's own template and has to be in bloecke_ before
  // BaueWeitere, which adds further blocks from index 1.
  BaueMonatsteile(*b0, *this, true);
  bloecke_.push_back(std::move(b0));

  monate_ = GetTemplateChild<Kalenderraster>(kMonate);
  if (monate_) {
    monate_->Children().Clear();
    monate_->Verbinde(this);
    for (int i = 0; i < 12; ++i) {
      auto m = Neu<CalendarButton>();
      m->Verbinde(this, i);
      monate_->FuegeHinzu(m);
      monatsknoepfe_[static_cast<std::size_t>(i)] = m;
    }
  }
  raster_ = GetTemplateChild<Panel>(kRaster);
  monat0_ = GetTemplateChild<UIElement>(kMonat);
  heute_ = GetTemplateChild<Button>(kHeute);
  if (heute_) {
    heuteText_ = Zelle();
    heute_->SetContent(heuteText_);
    heute_->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                   static_cast<Calendar&>(*this), &Calendar::HeuteGeklickt));
    if (Ref<Visual> eltern = heute_->VisualParent(); eltern && eltern->TypVon().IstEin(Panel::KlassenTyp())) {
      heuteEltern_ = std::static_pointer_cast<Panel>(eltern);
      // The index is read before the button is removed, because afterwards it has none. From here
      // on ZeigeHeuteknopf alone decides whether the button is in the panel.
      heuteIndex_ = heuteEltern_->Children().IndexOf(heute_.get());
      heuteEltern_->Entferne(heute_);
    }
    if (heute_->TypVon().IstEin(Kalenderknopf::KlassenTyp()))
      static_cast<Kalenderknopf*>(heute_.get())->Verbinde(this, 3, 0);
  }
  BaueWeitere();
  fokusInnen_ = fokusInnen_ || FokusInZellen();
  ZeigeHeuteknopf(ZeigtHeute());
  Aktualisiere();
}

// Shows or hides the button by inserting it into its panel or taking it out, not through its
// visibility. Calling it twice with the same value changes nothing in the panel.
void Calendar::ZeigeHeuteknopf(bool zeigen) {
  if (!heute_ || !heuteEltern_)
    return;
  const bool drin = heute_->VisualParent().get() == heuteEltern_.get();
  if (zeigen && !drin) {
    const std::int32_t n = heuteEltern_->Children().Count();
    // The panel may have gained or lost children since the index was stored, so it is limited to
    // the current count. In the standard template the button was child 1; with only the month
    // panel left, it goes in at 1, the end.
    heuteEltern_->FuegeEin(std::clamp<std::int32_t>(heuteIndex_, 0, n), heute_);
  } else if (!zeigen && drin) {
    heuteEltern_->Entferne(heute_);
  }
  // Has to follow the insertion, since AktualisiereHeuteknopf skips a button that has no visual
  // parent.
  if (zeigen)
    AktualisiereHeuteknopf();
}

void Calendar::AktualisiereHeuteknopf() {
  if (heuteText_ && heute_ && heute_->VisualParent()) {
    std::array<char, kHeutePuffer> puffer;
    const int n = HeuteIn(puffer);
    // HeuteIn returns -1 when the buffer is too small; the maximum turns that into empty text.
    SetzeUtf8(*heuteText_, std::string_view(puffer.data(), static_cast<std::size_t>(std::max(n, 0))));
  }
}

// Discards every block except block 0 and builds the rest anew from spalten_ and zeilen_. Block 0
// survives because its parts belong to the calendar's template, which is not applied again here.
void Calendar::BaueWeitere() {
  while (bloecke_.size() > 1) {
    Monatsblock& b = *bloecke_.back();
    LoeseBlock(b);
    if (b.monat) {
      b.monat->Verbinde(nullptr, 0);
      if (raster_)
        raster_->Entferne(b.monat);
    }
    bloecke_.pop_back();
  }
  // Without the kRaster panel there is nowhere to put further months, so the count stays at one
  // whatever was requested. The loop below relies on this when it uses raster_ without a test.
  const int n = raster_ ? std::clamp(spalten_ * zeilen_, 1, kMaxBloecke) : 1;
  std::vector<Kalendermonat*> neue;
  for (int i = 1; i < n; ++i) {
    auto b = std::make_unique<Monatsblock>();
    b->index = i;
    b->monat = Neu<Kalendermonat>();
    b->monat->Verbinde(this, i);
    b->monat->SetMargin(Thickness{6, 6, 6, 6});
    raster_->FuegeHinzu(b->monat);
    neue.push_back(b->monat.get());
    bloecke_.push_back(std::move(b));
  }
  // Columns and rows can be set only on a UniformGrid. Another kind of panel from a custom
  // template arranges the months in its own way.
  if (raster_ && raster_->TypVon().IstEin(UniformGrid::KlassenTyp())) {
    auto* gitter = static_cast<UniformGrid*>(raster_.get());
    gitter->SetColumns(std::max(spalten_, 1));
    gitter->SetRows(std::max(zeilen_, 1));
  }
  // With several months, block 0 gets the same margin of 6 as the added ones, so the gaps match. A
  // single month fills the panel to its edge.
  if (monat0_ && monat0_->TypVon().IstEin(FrameworkElement::KlassenTyp()))
    static_cast<FrameworkElement*>(monat0_.get())
        ->SetMargin(n >= 2 ? Thickness{6, 6, 6, 6} : Thickness{0, 0, 0, 0});
  // Templates are applied last, when all blocks are registered and the grid has its size.
  // MonatsvorlageAngewendet looks a block up in bloecke_ and refreshes the whole calendar, and the
  // refresh needs the final count to know which block is the last.
  for (Kalendermonat* m : neue)
    m->ApplyTemplate();
}

void Calendar::MonatsvorlageAngewendet(Kalendermonat& monat) {
  const int i = monat.Index();
  // Block 0 is filled by OnApplyTemplate, so it is turned away here. The pointer comparison
  // rejects a month control whose index now belongs to a newer one.
  if (i <= 0 || i >= Bloecke() || bloecke_[static_cast<std::size_t>(i)]->monat.get() != &monat)
    return;
  Monatsblock& b = *bloecke_[static_cast<std::size_t>(i)];
  // A month's template can be applied more than once, so the parts of the previous one are
  // released before the new ones are bound.
  LoeseBlock(b);
  BaueMonatsteile(b, monat, false);
  Aktualisiere();
}

void Calendar::SetzeMonate(int spalten, int zeilen) {
  PruefeZugriff();
  spalten = std::clamp(spalten, 1, kMaxBloecke);
  zeilen = std::clamp(zeilen, 1, kMaxBloecke);
  // Shrinks the longer side step by step until the product fits, with ties taken from the rows.
  // With a limit of 12, for instance, 5 by 4 becomes 4 by 4 and then 4 by 3. Both sides are at
  // least 1, so the loop ends.
  while (spalten * zeilen > kMaxBloecke) {
    if (spalten > zeilen)
      --spalten;
    else
      --zeilen;
  }
  if (spalten == spalten_ && zeilen == zeilen_)
    return;
  // Read before BaueWeitere, which may discard the focused cell. The answer is carried over in
  // fokusInnen_, and Aktualisiere then puts the focus back.
  const bool fokus = FokusInZellen();
  spalten_ = spalten;
  zeilen_ = zeilen;
  if (!bloecke_.empty())
    BaueWeitere();
  // A different number of months can call for a different first month, so the display date is
  // worked out again from aktuell_. The year and decade views show one grid whatever the count.
  if (DisplayMode() == CalendarMode::Month)
    SetValue(DisplayDateProperty, ZielAnzeige(aktuell_));
  fokusInnen_ = fokusInnen_ || fokus;
  Aktualisiere();
}

// ---- Zugriff auf die Zellen ---------------------------------------------------------------------

int Calendar::BlockAnzahl() const {
  // Before a template is applied there are no blocks yet, so the count follows from the requested
  // layout. This lets Finde work without any cells.
  return bloecke_.empty() ? std::clamp(spalten_ * zeilen_, 1, kMaxBloecke) : Bloecke();
}

bool Calendar::GesperrtFlagge(int block, int zelle) const {
  // Answers from the flags stored by the last AktualisiereBlock and does not ask the predicate
  // again. A position outside the grid counts as not blocked.
  if (block < 0 || block >= Bloecke() || zelle < 0 || zelle >= kZellen)
    return false;
  return bloecke_[static_cast<std::size_t>(block)]->gesperrt[static_cast<std::size_t>(zelle)];
}

CalendarDayButton* Calendar::Tagesknopf(int block, int zelle) const {
  if (block < 0 || block >= Bloecke() || zelle < 0 || zelle >= kZellen)
    return nullptr;
  return bloecke_[static_cast<std::size_t>(block)]->tage[static_cast<std::size_t>(zelle)].get();
}

CalendarButton* Calendar::Monatsknopf(int zelle) const {
  if (zelle < 0 || zelle >= 12)
    return nullptr;
  return monatsknoepfe_[static_cast<std::size_t>(zelle)].get();
}

Zelltext* Calendar::Titelzelle(int block) const {
  return block >= 0 && block < Bloecke() ? bloecke_[static_cast<std::size_t>(block)]->titeltext.get()
                                         : nullptr;
}

Zelltext* Calendar::Kopfzelle(int block, int spalte) const {
  if (block < 0 || block >= Bloecke() || spalte < 0 || spalte >= 7)
    return nullptr;
  return bloecke_[static_cast<std::size_t>(block)]->kopftexte[static_cast<std::size_t>(spalte)].get();
}

Zelltext* Calendar::Wochenzelle(int block, int zeile) const {
  if (block < 0 || block >= Bloecke() || zeile < 0 || zeile >= 6)
    return nullptr;
  return bloecke_[static_cast<std::size_t>(block)]->wochen[static_cast<std::size_t>(zeile)].get();
}

Zelltext* Calendar::Wochenkopf(int block) const {
  return block >= 0 && block < Bloecke() ? bloecke_[static_cast<std::size_t>(block)]->wochenkopf.get()
                                         : nullptr;
}

Button* Calendar::Navigationsknopf(int rolle, int block) const {
  // The today button belongs to the calendar as a whole, so block is ignored for this role.
  if (rolle == 3)
    return heute_.get();
  if (block < 0 || block >= Bloecke())
    return nullptr;
  const Monatsblock& b = *bloecke_[static_cast<std::size_t>(block)];
  return rolle == 0 ? b.zurueck.get() : rolle == 1 ? b.vor.get() : rolle == 2 ? b.titel.get() : nullptr;
}

UIElement* Calendar::Tabelle() const {
  if (DisplayMode() != CalendarMode::Month)
    return monate_.get();
  return bloecke_.empty() ? nullptr : bloecke_[0]->gitter.get();
}

// True only for day, month and year cells of this very calendar. The owner is compared because the
// focus may be in a cell of another calendar; focus on the title or a navigation button does not
// count.
bool Calendar::FokusInZellen() const {
  const EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !eingabe->Fokus())
    return false;
  const UIElement* f = eingabe->Fokus();
  if (f->TypVon().IstEin(CalendarDayButton::KlassenTyp()))
    return static_cast<const CalendarDayButton*>(f)->Besitzer() == this;
  if (f->TypVon().IstEin(CalendarButton::KlassenTyp()))
    return static_cast<const CalendarButton*>(f)->Besitzer() == this;
  return false;
}

// ---- Finden -------------------------------------------------------------------------------------

Calendar::Fund Calendar::Finde(base::DateTime datum, base::DateTime anzeige) const {
  const int n = BlockAnzahl();
  const int d = Monatsindex(datum) - Monatsindex(anzeige);
  // Besides the n months shown, only the one before and the one after can appear, as leading or
  // trailing days. With two months from March on, February gives -1 and May gives 2, which the
  // clamp assigns to blocks 0 and 1.
  if (d < -1 || d > n)
    return {};
  const int block = std::clamp(d, 0, n - 1);
  const auto monat = AusMonatsindex(Monatsindex(anzeige) + block, 1, anzeige.Kind());
  if (!monat)
    return {};
  const Monatsraster raster = Monatsraster::Fuer(*monat, FirstDayOfWeek());
  const int zelle = raster.Zelle(datum.Date());
  // A neighbouring month is only partly visible: the last days of February can stand in the March
  // grid, but the first of February cannot, and then there is no cell.
  if (zelle < 0)
    return {};
  const int eigen = Monatsindex(datum) - Monatsindex(*monat);
  // The same date can fall into the grids of two adjacent blocks, but only its own month shows it.
  // Days before a month count in the first block alone, days after it in the last, just as
  // hatTagIn decides when filling.
  if (eigen == 0 || (eigen < 0 && block == 0) || (eigen > 0 && block == n - 1))
    return {block, zelle};
  return {};
}

// ---- Auffrischen --------------------------------------------------------------------------------

void Calendar::Aktualisiere() {
  if (bloecke_.empty() || !bloecke_[0]->hatTage)
    return;
  // Read before any visibility changes, because hiding the focused cell could move the focus away.
  const bool fokus = FokusInZellen();
  const bool monatsansicht = DisplayMode() == CalendarMode::Month;
  // Hidden keeps the space of the first month's grid, so the calendar holds its size while the
  // twelve cells are shown. The additional months are collapsed and give up their space.
  Sichtbar(bloecke_[0]->gitter.get(), monatsansicht ? Visibility::Visible : Visibility::Hidden);
  for (std::size_t i = 1; i < bloecke_.size(); ++i)
    Sichtbar(bloecke_[i]->monat.get(), monatsansicht ? Visibility::Visible : Visibility::Collapsed);
  Sichtbar(monate_.get(), monatsansicht ? Visibility::Hidden : Visibility::Visible);

  const base::DateTime heute = Heute();
  AktualisiereHeuteknopf();
  // Äussere vor inneren: der Kalender, je Block der Block selbst (dort treffen sich Titel und
  // Raster), die Fläche der Wochenzeilen, dann die Zeilen; das Zwölferraster. Die Zeilen melden
  // so nur einen Schritt weit, und je Block steigt eine Meldung aus dem Raster.
  sammler_.Sammle(*this);
  for (auto& b : bloecke_) {
    // Block 0 has no Kalendermonat in b->monat; its element is the template part monat0_.
    if (UIElement* block = b->index == 0 ? monat0_.get() : b->monat.get())
      sammler_.Sammle(*block);
    if (b->wochenzeilen)
      sammler_.Sammle(*b->wochenzeilen);
    for (auto& z : b->zeilen)
      if (z)
        sammler_.Sammle(*z);
  }
  if (monate_)
    sammler_.Sammle(*monate_);
  // The collected elements have to be released on failure too, otherwise they would stay held back
  // after the exception has gone on to the caller.
  try {
    AktualisiereZellen(monatsansicht, heute);
  } catch (...) {
    sammler_.Gib();
    throw;
  }
  sammler_.Gib();
  AktualisiereNavigation();
  ++auffrischungen_;
  aktuellAufgefrischt_ = aktuell_;
  if (fokus || fokusInnen_) {
    // Cleared before the focus is set, so that a refresh triggered by the focus change does not
    // start the same step again.
    fokusInnen_ = false;
    FokussiereAktuellen();
  }
  // Comes last, so that listeners find cells, navigation and focus in their new state.
  AutomationBeobachtung::Geaendert(this);
}

void Calendar::AktualisiereZellen(bool monatsansicht, base::DateTime heute) {
  if (!monatsansicht) {
    AktualisiereJahre();
    SetzeTitel(*bloecke_[0], DisplayDate(), DisplayMode());
  } else {
    letztesHeute_ = heute;
    // Reset once per refresh and not per block, so a predicate that throws for every day is
    // reported a single time for all months together.
    praedikatGemeldet_ = false;
    std::optional<base::DateTime> hellVon, hellBis;
    // A drag counts as a range only once it has reached a second day. Minimum and maximum make the
    // direction irrelevant: dragging from the 20th back to the 12th highlights 12 to 20.
    if (zugStart_ && zugEnde_ && *zugStart_ != *zugEnde_) {
      hellVon = std::min(*zugStart_, *zugEnde_);
      hellBis = std::max(*zugStart_, *zugEnde_);
    }
    const int n = Bloecke();
    Kopftexte koepfe;
    LiesKopftexte(koepfe);
    for (auto& b : bloecke_)
      AktualisiereBlock(*b, n, heute, hellVon, hellBis, koepfe);
    // Needs the finished cells, since ZielKnopf looks for one that has a date.
    AktualisiereTabStop();
    for (auto& m : monatsknoepfe_)
      Tabstopp(m.get(), false);
  }
}

// Used when the block's month cannot be represented, for instance in a second block after December
// 9999. The stored flags and bits are cleared with the cells, so GesperrtFlagge does not answer
// from the month shown before.
void Calendar::LeereBlock(Monatsblock& b) {
  b.gesperrt.fill(false);
  b.mitDatum = 0;
  b.hatMonat = false;
  for (auto& t : b.tage)
    if (t)
      t->Setze(false, {}, nullptr, false, false, true, false, false, false);
  if (b.titeltext)
    b.titeltext->SetzeText(nullptr, 0);
  SetzeWochennummern(b, false, {});
}

// Fills one month: header and title first, then the 42 cells in ascending order, then the week
// numbers. For each cell it decides whether there is a date, whether it is blocked and how it
// looks, and hands everything to the day button in one call.
void Calendar::AktualisiereBlock(Monatsblock& b, int bloecke, base::DateTime heute,
                                 std::optional<base::DateTime> hellVon, std::optional<base::DateTime> hellBis,
                                 const Kopftexte& koepfe) {
  const base::DateTime anzeige = DisplayDate();
  const auto erster = AusMonatsindex(Monatsindex(anzeige) + b.index, 1, anzeige.Kind());
  if (!erster) {
    LeereBlock(b);
    return;
  }
  b.hatMonat = true;
  b.monatsErster = *erster;
  const Monatsraster raster = Monatsraster::Fuer(*erster, FirstDayOfWeek());
  SetzeWochentage(b, koepfe);
  SetzeTitel(b, *erster, CalendarMode::Month);
  const auto unten = Untergrenze(), oben = Obergrenze();
  const SperrprueferRef pruefer = IstGesperrt();
  const bool hervor = IsTodayHighlighted();
  // Cells from vorlauf up to but not including ende belong to the month. With three leading cells
  // and 30 days, ende is 33, so cells 3 to 32 are the month and 33 to 41 follow it.
  const int vorlauf = raster.Vorlauf(), ende = vorlauf + raster.TageImMonat();
  // Monat und Tag im Monat laufen mit den Zellen mit, statt je Zelle aus der Tageszahl zerlegt zu
  // werden: der Vormonat endet mit Zelle vorlauf - 1, der Folgemonat beginnt mit Zelle ende.
  const int monat = erster->Month();
  const int vormonat = monat == 1 ? 12 : monat - 1, folgemonat = monat == 12 ? 1 : monat + 1;
  // December of the previous year is taken as 31 days directly. All other preceding months lie in
  // the same year, so erster->Year() gives the right length for February as well.
  const int vortage = vormonat == 12 ? 31 : base::DateTime::DaysInMonth(erster->Year(), vormonat);
  // Die Tageszahl läuft mit; ausserhalb der Jahre 1 bis 9999 hat eine Zelle kein Datum.
  static const std::int64_t letzterTag = base::DateTime::TageVon(9999, 12, 31);
  // Liegt keiner von höchstens so vielen gewählten Tagen, wie der Block Zellen hat, in seinen Tagen,
  // fragt keine Zelle die Menge (der Durchgang kostet nicht mehr als die Fragen, die er spart).
  const bool jeZelle = FragenJeZelle();
  bool mitAuswahl = gewaehlt_.Count() > 0;
  if (mitAuswahl && gewaehlt_.Count() <= static_cast<std::size_t>(kZellen) && !jeZelle) {
    // At the edges of the calendar the grid reaches beyond the first or last representable day.
    // Both ends are limited before a DateTime is made from them.
    const std::int64_t von = std::max<std::int64_t>(raster.ErsteZelle(), 0);
    const std::int64_t bis = std::min<std::int64_t>(raster.ErsteZelle() + kZellen - 1, letzterTag);
    mitAuswahl = von <= bis && gewaehlt_.EnthaeltTagIn(base::DateTime(von * base::TimeSpan::TicksPerDay),
                                                       base::DateTime(bis * base::TimeSpan::TicksPerDay));
  }
  // Leading days appear only in the first block and trailing days only in the last; in between,
  // these cells stay empty so that no date is shown twice.
  const auto hatTagIn = [&](int k) {
    const std::int64_t nummer = raster.ErsteZelle() + k;
    return (k >= vorlauf || b.index == 0) && (k < ende || b.index == bloecke - 1) && nummer >= 0 &&
           nummer <= letzterTag;
  };
  // Valid only for a cell where hatTagIn is true, because the day number is turned into ticks
  // without another range check.
  const auto tagIn = [&](int k) {
    return base::DateTime((raster.ErsteZelle() + k) * base::TimeSpan::TicksPerDay, raster.Art());
  };
  // Ein Tag in den Grenzen der Anzeige bekommt seine Zelle.
  const auto angezeigt = [&](base::DateTime tag) {
    return !((unten && tag < *unten) || (oben && tag > *oben));
  };
  const auto bekommtDatum = [&](int k) { return hatTagIn(k) && angezeigt(tagIn(k)); };
  // Die Tage der Zellen steigen: die Sperren rücken im Lauf vor.
  std::size_t sperrlauf = CalendarBlackoutDatesCollection::kNeuerLauf;
  const bool allesVoraus = CalendarDayButton::VollesVorausladen();
  // Text und Darsteller einer Zelle, die ohne Datum war und bleibt, liest das Auffrischen nicht: sie
  // bekommt keinen Text, bleibt verborgen und gesperrt.
  const auto vorab = [&](int k, int stufe) {
    if (const CalendarDayButton* knopf = b.tage[static_cast<std::size_t>(k)].get())
      if (stufe == 0 || allesVoraus || ((b.mitDatum >> k) & 1) != 0 || bekommtDatum(k))
        knopf->LadeVoraus(stufe);
  };
  for (int k = 0; k < kZellen; ++k) {
    CalendarDayButton* knopf = b.tage[static_cast<std::size_t>(k)].get();
    // Each cell is prepared in three stages, one per step of the loop. At cell 10, stage 0 runs
    // for cell 13, stage 1 for 12 and stage 2 for 11, so cell 13 has passed all three by its turn.
    for (int stufe = 0; stufe < 3; ++stufe)
      if (const int voraus = k + 3 - stufe; voraus < kZellen)
        vorab(voraus, stufe);
    bool& gesperrt = b.gesperrt[static_cast<std::size_t>(k)];
    const bool hatTag = hatTagIn(k);
    const base::DateTime tag = hatTag ? tagIn(k) : base::DateTime();
    // A day outside the display bounds is treated like no day at all. Flag and bit are cleared as
    // well, or they would still describe the month shown earlier.
    if (!hatTag || !angezeigt(tag)) {
      gesperrt = false;
      b.mitDatum &= ~(std::uint64_t{1} << k);
      if (knopf)
        knopf->Setze(false, tag, nullptr, false, false, true, false, false, false);
      continue;
    }
    b.mitDatum |= std::uint64_t{1} << k;
    gesperrt = jeZelle ? sperren_.Contains(tag) : sperren_.EnthaeltImLauf(tag, sperrlauf);
    // The predicate is asked only for days that the blackout dates do not already block. If it
    // throws, the day counts as not blocked and the loop goes on, so one failing call does not
    // stop the refresh.
    if (!gesperrt && pruefer && *pruefer) {
      try {
        gesperrt = (*pruefer)(tag);
      } catch (...) {
        gesperrt = false;
        if (!praedikatGemeldet_) {
          praedikatGemeldet_ = true;
          MeldeSicher(std::current_exception());
        }
      }
    }
    // The blocked flag and date bit above are set even without a button, since GesperrtFlagge
    // reads the flag independently of it.
    if (!knopf)
      continue;
    const bool hell = hellVon && tag >= *hellVon && tag <= *hellBis;
    const int zellmonat = k < vorlauf ? vormonat : k < ende ? monat : folgemonat;
    // With vorlauf 3 and a preceding month of 31 days, cells 0 to 2 give 29, 30 and 31, and cell 3
    // gives 1. After the month, cell ende starts again at 1.
    const int tagImMonat = k < vorlauf ? vortage - vorlauf + k + 1
                           : k < ende  ? k - vorlauf + 1
                                       : k - ende + 1;
    knopf->Setze(true, tag, &Zahltext(tagImMonat), hervor && tag == heute,
                 mitAuswahl && gewaehlt_.EnthaeltTag(tag), k < vorlauf || k >= ende, gesperrt, hell,
                 IstFettTag(tag, zellmonat, tagImMonat));
  }
  // Must follow the loop, because the numbers are written only for rows whose buttons already
  // report a date.
  SetzeWochennummern(b, true, *erster);
}

void Calendar::SetzeTitel(Monatsblock& b, base::DateTime datum, CalendarMode ansicht) {
  if (!b.titeltext)
    return;
  KalenderformatRef halt = KalenderformatWert();
  const Kalenderformat& format = halt ? *halt : Kalenderformat::Aktuell();
  // Der Titel hängt nur an Format, Datum und Ansicht: sind sie dieselben wie beim letzten
  // Schreiben und hat seither niemand den Text geändert, steht er schon da. Der Block hält das
  // Format fest, damit kein neues an derselben Stelle für das alte gilt.
  Monatsblock::Titelstand& t = b.titelstand;
  if (t.Version == b.titeltext->Textversion() && t.Format == &format && t.Datum.Ticks() == datum.Ticks() &&
      t.Datum.Kind() == datum.Kind() && t.Ansicht == ansicht)
    return;
  std::array<char, kTitelPuffer> puffer;
  const int n = TitelIn(format, datum, ansicht, puffer);
  SetzeUtf8(*b.titeltext, std::string_view(puffer.data(), static_cast<std::size_t>(std::max(n, 0))));
  // The version is read after the text has been written, so a later difference means that
  // something else changed the text. Moving halt into the stand keeps the format object alive
  // whose address is stored next to it.
  t = {b.titeltext->Textversion(), &format, std::move(halt), datum, ansicht};
}

void Calendar::LiesKopftexte(Kopftexte& k) const {
  const Kalenderformat& format = Format();
  const std::int32_t laenge = Ressource(*this, ThemeMasse::KalenderWochentagLaenge, std::int32_t{2});
  const bool gross = Ressource(*this, ThemeMasse::KalenderWochentagGross, false);
  // The theme chooses the length: up to 1 takes the single letters, 2 the two-character names, and
  // anything larger the short names. Without a theme value it is 2.
  const std::span<const std::string> namen = laenge <= 1   ? format.WochentageBuchstabe()
                                             : laenge == 2 ? format.WochentageKnapp()
                                                           : format.WochentageKurz();
  const int erster = FirstDayOfWeek();
  for (int i = 0; i < 7; ++i) {
    Utf16Puffer& p = k.tage[static_cast<std::size_t>(i)];
    // Rotates the names to the first day of the week: with erster at 1, the columns take entries 1
    // to 6 and then 0.
    p = Utf16Puffer(namen[static_cast<std::size_t>((erster + i) % 7)]);
    if (gross && p.n <= 16)
      Gross(std::span<char16_t>(p.z.data(), p.n));
  }
  // Needs both week numbers and the theme's consent. Otherwise the text is empty, while
  // SetzeWochennummern may still show the header cell to keep the columns aligned.
  const bool zeigen = ShowWeekNumbers() && Ressource(*this, ThemeMasse::KalenderWochenKopf, false);
  k.woche = Utf16Puffer(zeigen ? format.WocheKurz() : std::string_view());
}

void Calendar::SetzeWochentage(Monatsblock& b) {
  Kopftexte k;
  LiesKopftexte(k);
  SetzeWochentage(b, k);
}

void Calendar::SetzeWochentage(Monatsblock& b, const Kopftexte& k) {
  for (int i = 0; i < 7; ++i)
    if (Zelltext* t = b.kopftexte[static_cast<std::size_t>(i)].get())
      t->SetzeText(k.tage[static_cast<std::size_t>(i)].Sicht());
  if (b.wochenkopf)
    b.wochenkopf->SetzeText(k.woche.Sicht());
}

void Calendar::SetzeWochennummern(Monatsblock& b, bool hatMonat, base::DateTime monat) {
  const bool an = ShowWeekNumbers();
  const ui::Visibility v = an ? ui::Visibility::Visible : ui::Visibility::Collapsed;
  Sichtbar(b.wochenkopf.get(), v);
  for (int r = 0; r < 6; ++r) {
    Zelltext* zelle = b.wochen[static_cast<std::size_t>(r)].get();
    if (!zelle)
      continue;
    Sichtbar(zelle, v);
    // A collapsed column needs no text. It is written when the numbers are switched on and this
    // method runs again.
    if (!an)
      continue;
    // A row in which no cell has a date gets no number, for example the last row of a month that
    // is not the last block.
    bool datiert = false;
    for (int c = 0; c < 7; ++c)
      if (const auto& t = b.tage[static_cast<std::size_t>(r * 7 + c)]; t && t->HatDatum())
        datiert = true;
    int nummer = 0;
    if (hatMonat && datiert)
      nummer = Monatsraster::Fuer(monat, FirstDayOfWeek()).Wochennummer(r, &Format());
    // Numbers outside 1 to 53 give empty text, and so does the 0 used for a row without dates.
    zelle->SetzeText(nummer >= 1 && nummer <= 53 ? std::u16string_view(Zahltext(nummer))
                                                 : std::u16string_view());
  }
}

// Fills the twelve cells with months in the year view and with years in the decade view. It then
// moves the tab stop from the days to one of these cells.
void Calendar::AktualisiereJahre() {
  const base::DateTime anzeige = DisplayDate();
  const auto unten = Untergrenze(), oben = Obergrenze();
  const bool jahr = DisplayMode() == CalendarMode::Year;
  const Kalenderformat& format = Format();
  for (int i = 0; i < 12; ++i) {
    CalendarButton* zelle = monatsknoepfe_[static_cast<std::size_t>(i)].get();
    if (!zelle)
      continue;
    if (jahr) {
      const auto erster = Jahresraster::Fuer(anzeige).Monat(i);
      if (!erster) {
        zelle->Setze(false, {}, {}, false, false, false);
        continue;
      }
      const base::DateTime letzter =
          erster->AddDays(base::DateTime::DaysInMonth(erster->Year(), erster->Month()) - 1);
      // A month is enabled as soon as part of it lies within the bounds. With a lower bound of 15
      // March, March stays enabled because its last day is later. The decade view applies the same
      // test to whole years.
      const bool frei = (!unten || letzter >= *unten) && (!oben || *erster <= *oben);
      const Utf16Puffer text(format.MonateKurz()[static_cast<std::size_t>(i)]);
      zelle->Setze(true, *erster, text.Sicht(), false, gewaehlt_.EnthaeltTagIn(*erster, letzter), frei);
    } else {
      const auto j = Jahrzehntraster::Fuer(anzeige).Jahr(i);
      if (!j) {
        zelle->Setze(false, {}, {}, i == 0 || i == 11, false, false);
        continue;
      }
      const base::DateTime erster = base::DateTime::Aus(*j, 1, 1).MitArt(anzeige.Kind());
      const base::DateTime letzter = base::DateTime::Aus(*j, 12, 31).MitArt(anzeige.Kind());
      const bool frei = (!unten || letzter >= *unten) && (!oben || erster <= *oben);
      std::array<char16_t, 8> ziffern;
      std::size_t n = ziffern.size();
      // Digits are written from the end of the buffer: 2024 fills places 7 down to 4 and leaves n
      // at 4, so the text starts there and is four characters long.
      for (int rest = *j; rest > 0 && n > 0; rest /= 10)
        ziffern[--n] = static_cast<char16_t>(u'0' + rest % 10);
      const std::u16string_view text(ziffern.data() + n, ziffern.size() - n);
      zelle->Setze(true, erster, text, i == 0 || i == 11, gewaehlt_.EnthaeltTagIn(erster, letzter), frei);
    }
  }
  CalendarButton* aktuell = AktuellerMonatsknopf();
  // Exactly one cell takes part in tabbing, or none if AktuellerMonatsknopf finds no enabled one.
  // Every other cell loses its stop in the same pass.
  for (auto& m : monatsknoepfe_)
    Tabstopp(m.get(), m.get() == aktuell);
  LoescheTabStop();
}

CalendarButton* Calendar::AktuellerMonatsknopf() const {
  const base::DateTime anzeige = DisplayDate();
  // In the decade view, cell 0 holds the year before the decade, so 2024 is in cell 5. In the year
  // view, March is in cell 2. If that cell is disabled or empty, the first usable one is taken.
  const int bevorzugt = DisplayMode() == CalendarMode::Year ? anzeige.Month() - 1 : anzeige.Year() % 10 + 1;
  if (CalendarButton* z = Monatsknopf(bevorzugt); z && z->HatDatum() && z->IsEnabled())
    return z;
  for (const auto& m : monatsknoepfe_)
    if (m && m->HatDatum() && m->IsEnabled())
      return m.get();
  return nullptr;
}

CalendarDayButton* Calendar::ZielKnopf() const {
  // If aktuell_ is not on display, the first dated day that is not inactive stands in, so the
  // calendar can still be reached by keyboard.
  if (const Fund f = Finde(aktuell_, DisplayDate()))
    if (CalendarDayButton* k = Tagesknopf(f.Block, f.Zelle); k && k->HatDatum())
      return k;
  for (const auto& b : bloecke_)
    for (const auto& t : b->tage)
      if (t && t->HatDatum() && !t->IsInactive())
        return t.get();
  return nullptr;
}

void Calendar::AktualisiereTabStop() {
  CalendarDayButton* ziel = ZielKnopf();
  // Nur der Kalender schreibt IsTabStop seiner Tagesknöpfe, und jeder entsteht ohne: ausser dem
  // gemerkten trägt keiner einen, die übrigen 503 müssen nicht gelesen werden.
  if (CalendarDayButton* alt = Tagesknopf(tabBlock_, tabZelle_); alt != ziel)
    Tabstopp(alt, false);
  Tabstopp(ziel, true);
  // The position is remembered instead of a pointer, so it can outlast a rebuild: Tagesknopf
  // returns null once the block no longer exists.
  tabBlock_ = ziel ? ziel->Block() : -1;
  tabZelle_ = ziel ? ziel->Zelle() : -1;
}

void Calendar::LoescheTabStop() {
  Tabstopp(Tagesknopf(tabBlock_, tabZelle_), false);
  tabBlock_ = tabZelle_ = -1;
}

void Calendar::AktualisiereNavigation() {
  const base::DateTime anzeige = DisplayDate();
  const auto unten = Untergrenze(), oben = Obergrenze();
  const int n = Bloecke();
  bool zurueck = false, vor = false;
  switch (DisplayMode()) {
    case CalendarMode::Year: {
      const int j = anzeige.Year();
      zurueck = j > 1 && (!unten || unten->Year() < j);
      vor = j < 9999 && (!oben || j < oben->Year());
      break;
    }
    case CalendarMode::Decade: {
      // The decade starts at the year ending in 0, so years 1 to 9 give start 0 and there is
      // nothing before them. For 2024, going forward needs an upper bound of 2030 or later.
      const int start = anzeige.Year() - anzeige.Year() % 10;
      zurueck = start > 0 && (!unten || unten->Year() < start);
      vor = start + 10 <= 9999 && (!oben || oben->Year() >= start + 10);
      break;
    }
    case CalendarMode::Month: {
      const int m = Monatsindex(anzeige), letzter = m + n - 1;
      // A month index is twelve times the year plus the month from 0, so January of year 1 is 12
      // and December 9999 is the largest. Going back depends on the first month shown, going
      // forward on the last.
      zurueck = m > 12 && (!unten || Monatsindex(*unten) < m);
      vor = letzter < 9999 * 12 + 11 && (!oben || letzter < Monatsindex(*oben));
      break;
    }
  }
  // The forward button belongs to the last month of the top row: with three columns and two rows
  // it is on block 2. The year and decade views leave only block 0 visible, so it moves there.
  const int vorBlock = DisplayMode() == CalendarMode::Month && n > 1 ? std::min(spalten_, n) - 1 : 0;
  for (const auto& b : bloecke_) {
    if (b->zurueck) {
      // Every block may bring its own buttons, but only one of each kind is shown. The others are
      // hidden rather than collapsed, so they keep their space beside the title.
      Sichtbar(b->zurueck.get(), b->index == 0 ? Visibility::Visible : Visibility::Hidden);
      if (b->index == 0)
        Frei(b->zurueck.get(), zurueck);
    }
    if (b->vor) {
      Sichtbar(b->vor.get(), b->index == vorBlock ? Visibility::Visible : Visibility::Hidden);
      if (b->index == vorBlock)
        Frei(b->vor.get(), vor);
    }
  }
}

// ---- Texte --------------------------------------------------------------------------------------

int Calendar::TitelIn(const Kalenderformat& format, base::DateTime datum, CalendarMode ansicht,
                      std::span<char> ziel) const {
  switch (ansicht) {
    case CalendarMode::Month:
      return format.Formatiere(datum, format.MonatJahr(), ziel);
    case CalendarMode::Year:
      return format.Formatiere(datum, "yyyy", ziel);
    case CalendarMode::Decade: {
      const int start = datum.Year() - datum.Year() % 10;
      // Start and end are limited to years that exist: year 5 gives 1 to 9, and 2024 gives 2020 to
      // 2029.
      const auto r = fmt::format_to_n(ziel.data(), ziel.size(), "{}\u2013{}", std::max(start, 1),
                                      std::min(start + 9, 9999));
      // format_to_n reports the full length even when it had to cut the text, so a larger size
      // means the title did not fit.
      return r.size > ziel.size() ? -1 : static_cast<int>(r.size);
    }
  }
  return -1;
}

std::string Calendar::Titeltext(const Kalenderformat& format, base::DateTime datum,
                                CalendarMode ansicht) const {
  std::array<char, kTitelPuffer> puffer;
  const int n = TitelIn(format, datum, ansicht, puffer);
  return n <= 0 ? std::string() : std::string(puffer.data(), static_cast<std::size_t>(n));
}

// Describes the visible period as one text: the title of the first month and, with several months,
// that of the last after a dash. If the last month cannot be represented, the first title stands
// alone.
std::string Calendar::Zeitraum() const {
  const base::DateTime anzeige = DisplayDate();
  std::string t = Titeltext(Format(), anzeige, DisplayMode());
  if (DisplayMode() == CalendarMode::Month && Bloecke() > 1)
    if (const auto letzter = AusMonatsindex(Monatsindex(anzeige) + Bloecke() - 1, 1, anzeige.Kind())) {
      t += " \u2013 ";
      t += Titeltext(Format(), *letzter, CalendarMode::Month);
    }
  if (t.size() > kZeitraumPuffer)
    t = std::string(base::SchneideUtf16(t, kZeitraumPuffer));
  return t;
}

std::string Calendar::Monatstitel(int block) const {
  // The year and decade views have a single title, so block plays no part there.
  if (DisplayMode() != CalendarMode::Month)
    return Zeitraum();
  const base::DateTime anzeige = DisplayDate();
  const auto monat = AusMonatsindex(Monatsindex(anzeige) + block, 1, anzeige.Kind());
  return monat ? Titeltext(Format(), *monat, CalendarMode::Month) : std::string();
}

int Calendar::HeuteIn(std::span<char> ziel) const {
  const Kalenderformat& f = Format();
  const std::string_view wort = Standardtexte::Text(Standardtext::Heute);
  // The two extra places are for the colon and the space. Without room for the word itself the
  // result is -1, and callers turn that into empty text.
  if (wort.size() + 2 > ziel.size())
    return -1;
  std::copy(wort.begin(), wort.end(), ziel.begin());
  ziel[wort.size()] = ':';
  ziel[wort.size() + 1] = ' ';
  const std::size_t vorn = wort.size() + 2;
  const int n = f.Formatiere(Heute(), f.KurzesDatum(), ziel.subspan(vorn));
  // If the date does not fit, the word with its colon is kept and only the date is missing.
  return n < 0 ? static_cast<int>(vorn) : static_cast<int>(vorn) + n;
}

std::string Calendar::Heutetext() const {
  std::array<char, kHeutePuffer> puffer;
  const int n = HeuteIn(puffer);
  return std::string(puffer.data(), static_cast<std::size_t>(std::max(n, 0)));
}

// The names of the back and forward buttons follow the view, because the same button moves by a
// month, a year or a decade.
std::string Calendar::KnopfName(int rolle, int block) const {
  const CalendarMode m = DisplayMode();
  switch (rolle) {
    case 0:
      return std::string(Standardtexte::Text(m == CalendarMode::Month  ? Standardtext::VorherigerMonat
                                             : m == CalendarMode::Year ? Standardtext::VorherigesJahr
                                                                       : Standardtext::VorherigesJahrzehnt));
    case 1:
      return std::string(Standardtexte::Text(m == CalendarMode::Month  ? Standardtext::NaechsterMonat
                                             : m == CalendarMode::Year ? Standardtext::NaechstesJahr
                                                                       : Standardtext::NaechstesJahrzehnt));
    case 2:
      return Monatstitel(block);
    case 3:
      return Heutetext();
  }
  return {};
}

// Computed from the display date alone, without looking at the cells, so it works before a
// template is applied. It can therefore give a number for a row that SetzeWochennummern leaves
// blank.
int Calendar::Wochennummer(int block, int zeile) const {
  const base::DateTime anzeige = DisplayDate();
  const auto monat = AusMonatsindex(Monatsindex(anzeige) + block, 1, anzeige.Kind());
  if (!monat)
    return 0;
  return Monatsraster::Fuer(*monat, FirstDayOfWeek()).Wochennummer(zeile, &Format());
}

// ---- Thema --------------------------------------------------------------------------------------

void Calendar::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  // Length and case of the weekday names come from theme resources, so only the headers are
  // written again here. In the other views this can wait: the next refresh of the month view reads
  // them anew.
  if (DisplayMode() == CalendarMode::Month)
    for (auto& b : bloecke_)
      SetzeWochentage(*b);
}

void Calendar::OnRessourcenGeaendert() {
  Control::OnRessourcenGeaendert();
  if (DisplayMode() == CalendarMode::Month)
    for (auto& b : bloecke_)
      SetzeWochentage(*b);
}

}  // namespace velmor::ui
