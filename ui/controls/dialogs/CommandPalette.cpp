/*
 * Fuzzy search over a list of commands, shown in an overlay card with a search box above the
 * result rows. Filtere scores the items with Bewerte, sorts them, stores the survivors in
 * gefiltert_ and stellen_, and lets Fuelle rebuild the rows. Those lists, zeilenliste_ and
 * auswahl_ share one index, so they have to change together. Opening and closing run through
 * Oeffne and Schliesse, while waechter_ stops IsOpen from calling back into them. Mouse, keyboard
 * and automation all end in Ausfuehren, which closes the palette before it runs the command.
 */
#include "ui/controls/dialogs/CommandPalette.h"

#include <algorithm>
#include <cmath>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// Hoch and Tief recognise the two halves of a UTF-16 surrogate pair. Positions here count single
// units, so a cut or a highlight could otherwise fall between the halves.
bool Hoch(char16_t z) noexcept {
  return z >= 0xD800 && z <= 0xDBFF;
}
bool Tief(char16_t z) noexcept {
  return z >= 0xDC00 && z <= 0xDFFF;
}

bool BuchstabeOderZiffer(char16_t z) noexcept {
  return base::IstBuchstabe(z) || base::IstZiffer(z);
}

// Die Arbeitsfelder der Bewertung, je Thread wiederverwendet: zwei Zeilen für Punkte und
// Laufbonus, die Rückverweise als ganze Tafel (höchstens 64 × 256).
struct Felder {
  std::vector<std::int32_t> punkteAlt, punkteNeu, laufAlt, laufNeu, zurueck;
  std::u16string muster, text;
  std::vector<std::uint8_t> bonus;
};

// The buffers keep the contents of the previous call on this thread, so Bewerte has to resize and
// refill whatever it reads.
Felder& ArbeitsFelder() {
  thread_local Felder f;
  return f;
}

const PinselRef& Durchsichtig() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{0, 255, 255, 255});
  return pinsel;
}

std::string Utf8(std::u16string_view t) {
  return base::Utf16ZuUtf8(t);
}

}  // namespace

// ---- Bewertung ----

char16_t CommandPalette::Falte(char16_t z) noexcept {
  // Folding maps one unit to exactly one unit, so positions found in the folded text also hold in
  // the original. Surrogate halves stay as they are, as does a character whose lower case would
  // need two units.
  if (z < 0x80)
    return z >= u'A' && z <= u'Z' ? static_cast<char16_t>(z + 32) : z;
  if (Hoch(z) || Tief(z))
    return z;
  const char32_t k = base::KleinEinfach(z);
  return k <= 0xFFFF ? static_cast<char16_t>(k) : z;
}

// Needs j below text.size(). In "openFile" index 4 counts as a start because the capital F follows
// a small letter; in "HTTPServer" the S does not, since P is a capital too.
bool CommandPalette::Wortanfang(std::u16string_view text, std::int32_t j) {
  if (j <= 0)
    return true;
  const char16_t vor = text[static_cast<std::size_t>(j - 1)], hier = text[static_cast<std::size_t>(j)];
  if (!BuchstabeOderZiffer(vor))
    return true;
  return base::KategorieVon(hier) == base::Allgemeinkategorie::Lu &&
         base::KategorieVon(vor) == base::Allgemeinkategorie::Ll;
}

std::u16string_view CommandPalette::Kuerze(std::u16string_view text, std::size_t einheiten) noexcept {
  if (text.size() <= einheiten)
    return text;
  // The length check above guarantees that text[n] exists. With a limit of 4 and a pair at units 3
  // and 4, the result has 3 units.
  std::size_t n = einheiten;
  // Nie die hohe Hälfte eines Paars am Ende lassen.
  if (n > 0 && Hoch(text[n - 1]) && Tief(text[n]))
    --n;
  return text.substr(0, n);
}

// Cuts first and trims afterwards, so leading blanks use up part of the length limit. The result
// is a view into the argument, which has to outlive it.
std::u16string_view CommandPalette::Suchmuster(std::u16string_view muster) noexcept {
  std::u16string_view m = Kuerze(muster, kMusterEinheiten);
  const auto leer = [](char16_t z) { return base::IstLeerraum(z); };
  if (!m.empty() && (leer(m.front()) || leer(m.back()))) {
    while (!m.empty() && leer(m.front()))
      m.remove_prefix(1);
    while (!m.empty() && leer(m.back()))
      m.remove_suffix(1);
  }
  return m;
}

std::int32_t CommandPalette::Bewerte(std::string_view muster, std::string_view text,
                                     std::vector<std::int32_t>& stellen) {
  // The converted strings live until the call returns, which is enough because stellen receives
  // indices and no views. These indices count UTF-16 units, not UTF-8 bytes.
  return Bewerte(base::Utf8ZuUtf16(muster), base::Utf8ZuUtf16(text), stellen);
}

// Returns -1 for no match, 1 with empty stellen for a blank pattern, and otherwise the best score
// with one ascending text position per pattern character. Row i of the table holds, per text
// position j, the best score of a path that places pattern character i exactly at j.
std::int32_t CommandPalette::Bewerte(std::u16string_view musterRoh, std::u16string_view textRoh,
                                     std::vector<std::int32_t>& stellen) {
  stellen.clear();
  const std::u16string_view mu = Suchmuster(musterRoh);
  const std::u16string_view tx = Kuerze(textRoh, kTextEinheiten);
  const auto m = static_cast<std::int32_t>(mu.size()), n = static_cast<std::int32_t>(tx.size());
  if (m == 0)
    return 1;
  if (m > n)
    return -1;

  Felder& f = ArbeitsFelder();
  f.muster.resize(mu.size());
  f.text.resize(tx.size());
  for (std::size_t i = 0; i < mu.size(); ++i)
    f.muster[i] = Falte(mu[i]);
  for (std::size_t j = 0; j < tx.size(); ++j)
    f.text[j] = Falte(tx[j]);

  // Ohne Teilfolge kein Weg: die meisten Einträge scheiden hier aus, ohne eine Tafel zu füllen.
  // Die erste und letzte mögliche Stelle je Musterzeichen begrenzen zugleich die Spalten.
  std::int32_t erste = 0;
  {
    // Takes the earliest fit for each character: "ab" in "cacb" finds a at 1 and b at 3. The first
    // hit becomes erste, and no path can begin before it.
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < m; ++i, ++j) {
      while (j < n && f.text[static_cast<std::size_t>(j)] != f.muster[static_cast<std::size_t>(i)])
        ++j;
      if (j >= n)
        return -1;
      if (i == 0)
        erste = j;
    }
  }

  f.bonus.resize(tx.size());
  for (std::int32_t j = 0; j < n; ++j)
    f.bonus[static_cast<std::size_t>(j)] = Wortanfang(tx, j) ? 8 : 0;

  const auto un = static_cast<std::size_t>(n);
  // kKeine marks a cell that no path reaches. The run bonuses need no such mark, because they are
  // read only where the matching score is set.
  f.punkteAlt.assign(un, kKeine);
  f.punkteNeu.assign(un, kKeine);
  f.laufAlt.assign(un, 0);
  f.laufNeu.assign(un, 0);
  f.zurueck.resize(static_cast<std::size_t>(m) * un);

  std::int32_t* alt = f.punkteAlt.data();
  std::int32_t* neu = f.punkteNeu.data();
  std::int32_t* laufAlt = f.laufAlt.data();
  std::int32_t* laufNeu = f.laufNeu.data();
  const char16_t* t = f.text.data();
  const std::uint8_t* bonus = f.bonus.data();

  for (std::int32_t j = erste; j < n; ++j) {
    if (t[j] != f.muster[0])
      continue;
    const std::int32_t e = bonus[j];
    // A first hit earns 16 plus the word-start bonus, less a small penalty for a late start: 0 for
    // positions 0 to 4, 1 for 5 to 9, 2 from 10 on. Position 0 gives 24; position 7 inside a word
    // gives 15.
    neu[j] = 16 + e - std::min(j, 10) / 5;
    laufNeu[j] = e;
    f.zurueck[static_cast<std::size_t>(j)] = -1;
  }
  std::int32_t anfang = erste;
  for (std::int32_t i = 1; i < m; ++i) {
    // Just the pointers are swapped, not the vectors. The new row still holds scores from two rows
    // back, which have to be cleared before cells are tested against kKeine.
    std::swap(alt, neu);
    std::swap(laufAlt, laufNeu);
    std::fill(neu, neu + n, kKeine);
    const char16_t p = f.muster[static_cast<std::size_t>(i)];
    std::int32_t* zurueck = f.zurueck.data() + static_cast<std::size_t>(i) * un;
    std::int32_t besterSprung = kKeine, sprungStelle = -1;
    std::int32_t naechsterAnfang = n;
    // Vor der ersten belegten Zelle der vorigen Zeile kann nichts treffen.
    for (std::int32_t j = anfang + 1; j < n; ++j) {
      // Keeps a running maximum of the previous row up to j - 2, which spares an inner loop over
      // all possible predecessors. Position j - 1 is left out because it continues a run and is
      // scored separately. The strict comparison keeps the earliest origin on a tie.
      if (j >= 2 && alt[j - 2] > besterSprung) {
        besterSprung = alt[j - 2];
        sprungStelle = j - 2;
      }
      if (t[j] != p)
        continue;
      const std::int32_t e = bonus[j];
      const bool mitSprung = besterSprung != kKeine;
      const bool mitLauf = alt[j - 1] != kKeine;
      if (!mitSprung && !mitLauf)
        continue;
      // A gap costs 3 of the 16 points, whatever its length. For "ac" in "abc" the a scores 24 and
      // the c reaches 24 + 0 + 13 = 37.
      const std::int32_t sprung = mitSprung ? besterSprung + e + 13 : kKeine;
      if (mitLauf) {
        // A run hands its bonus on, at least 4 per character, so a run begun at a word start stays
        // valuable. For "ab" in "ab" the a scores 24 with bonus 8, and the b reaches 24 + 8 + 16 =
        // 48.
        const std::int32_t h = std::max(e, std::max(laufAlt[j - 1], 4));
        const std::int32_t lauf = alt[j - 1] + h + 16;
        // On a tie the run wins, which keeps highlighted characters together.
        if (lauf >= sprung) {
          neu[j] = lauf;
          zurueck[j] = j - 1;
          laufNeu[j] = h;
          naechsterAnfang = std::min(naechsterAnfang, j);
          continue;
        }
      }
      neu[j] = sprung;
      zurueck[j] = sprungStelle;
      laufNeu[j] = e;
      naechsterAnfang = std::min(naechsterAnfang, j);
    }
    if (naechsterAnfang >= n)
      return -1;
    anfang = naechsterAnfang;
  }

  // After the last swap neu points to the row of the last pattern character. The strict comparison
  // picks the leftmost end among equal scores.
  std::int32_t beste = kKeine, stelle = -1;
  for (std::int32_t j = 0; j < n; ++j)
    if (neu[j] > beste) {
      beste = neu[j];
      stelle = j;
    }
  if (stelle < 0)
    return -1;
  stellen.resize(static_cast<std::size_t>(m));
  // Walks the back references from the last pattern character to the first. Row 0 stores -1, but
  // the loop ends before that value is used as an index.
  for (std::int32_t i = m - 1, j = stelle; i >= 0; --i) {
    stellen[static_cast<std::size_t>(i)] = j;
    j = f.zurueck[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)];
  }
  // The lower bound of 1 keeps a match apart from the -1 that means no match.
  return std::max(beste, 1);
}

// ---- Karte ----

const Typ& CommandPalette::Karte::KlassenTyp() {
  static const Typ typ("CommandPaletteKarte", &Border::KlassenTyp());
  return typ;
}

// Requires a palette already owned by a shared pointer, so the card cannot be built in the
// palette's constructor. The back reference is weak because the palette itself holds the card; a
// strong one would keep both alive forever.
CommandPalette::Karte::Karte(CommandPalette& palette)
    : palette_(std::static_pointer_cast<CommandPalette>(palette.shared_from_this())) {
  SetWidth(560);
  SetPadding(Thickness{6, 6, 6, 6});
  SetBorderThickness(Thickness{1, 1, 1, 1});
  SetCornerRadius(ui::CornerRadius{8, 8, 8, 8});
  AutomationDaten().SetRolle(AutomationRolle::Dialog);
}

// Runs once, right after construction, and creates suche_, zeilen_ and keine_, which Aktualisiere
// and Fuelle use without checking.
void CommandPalette::Karte::Verdrahte() {
  auto dock = Neu<DockPanel>();
  suche_ = Neu<TextBox>();
  DockPanel::SetDock(suche_.get(), Dock::Top);
  suche_->SetMargin(Thickness{0, 0, 0, 6});
  dock->Children().Add(suche_);
  auto rollen = Neu<ScrollViewer>();
  rollen->SetValue(MaxHeightProperty, 360.0);
  rollen->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Disabled);
  zeilen_ = Neu<StackPanel>();
  zeilen_->SetOrientation(ui::Orientation::Vertical);
  rollen->SetContent(zeilen_);
  dock->Children().Add(rollen);
  SetChild(dock);

  keine_ = Neu<TextBlock>();
  keine_->SetMargin(Thickness{8, 6, 8, 6});

  const Schwach<CommandPalette> p = palette_;
  suche_->AddHandler(TextBoxBase::TextChangedEvent, [p](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<CommandPalette> palette = p.lock())
      palette->Filtere();
  });
  // The cast relies on the sender being the card on which the handler is registered.
  AddHandler(PreviewKeyDownEvent, [](VelmorObject& s, KeyEventArgs& e) { static_cast<Karte&>(s).Taste(e); });
}

// Called on each opening, so a changed theme or language shows up the next time the palette opens.
// Brushes are looked up from the palette, not from the card.
void CommandPalette::Karte::Aktualisiere() {
  const Ref<CommandPalette> p = palette_.lock();
  if (!p)
    return;
  SetBackground(FindeRessource(*p, ThemeFarben::KlappknopfKlappeFlaeche));
  SetBorderBrush(FindeRessource(*p, ThemeFarben::KlappknopfKlappeRand));
  suche_->SetPlaceholderText(std::string(Standardtexte::Text(Standardtext::BefehlEingeben)));
  AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Befehlspalette)));
  keine_->SetText(std::string(Standardtexte::Text(Standardtext::KeineTreffer)));
  TextElement::SetForeground(*keine_, FindeRessource(*p, ThemeFarben::TextSekundaer));
}

// Turns ascending positions into half-open ranges: {0, 1, 4} becomes (0, 2) and (4, 5).
std::vector<std::pair<std::int32_t, std::int32_t>> CommandPalette::Karte::Strecken(
    std::u16string_view text, const std::vector<std::int32_t>& stellen) {
  const auto n = static_cast<std::int32_t>(text.size());
  // Zusammenhängende Treffer als Strecken, auf ganze Ersatzpaare verbreitert und verschmolzen.
  std::vector<std::pair<std::int32_t, std::int32_t>> strecken;
  for (std::size_t k = 0; k < stellen.size();) {
    std::int32_t a = stellen[k], b = a + 1;
    ++k;
    while (k < stellen.size() && stellen[k] == b) {
      ++b;
      ++k;
    }
    // Positions outside the text are dropped, which also makes the neighbour accesses below valid.
    if (a < 0 || a >= n)
      continue;
    b = std::min(b, n);
    if (a > 0 && Tief(text[static_cast<std::size_t>(a)]) && Hoch(text[static_cast<std::size_t>(a - 1)]))
      --a;
    if (b < n && Hoch(text[static_cast<std::size_t>(b - 1)]) && Tief(text[static_cast<std::size_t>(b)]))
      ++b;
    // Widening can make neighbours touch. With two pairs at units 0 to 3 and hits at 0 and 2, the
    // ranges become (0, 2) and (2, 4) and merge into (0, 4).
    if (!strecken.empty() && a <= strecken.back().second)
      strecken.back().second = std::max(strecken.back().second, b);
    else
      strecken.emplace_back(a, b);
  }
  return strecken;
}

// The positions must come from scoring this same text. For "Speichern" with {0, 1} the block gets
// a bold "Sp" followed by a plain "eichern". Since Strecken keeps pairs whole, no piece passed to
// Utf8 splits one.
void CommandPalette::Karte::Hervorheben(TextBlock& block, std::u16string_view text,
                                        const std::vector<std::int32_t>& stellen) {
  const auto n = static_cast<std::int32_t>(text.size());
  const auto strecken = Strecken(text, stellen);
  InlineCollection& inlines = block.Inlines();
  inlines.Clear();
  std::int32_t pos = 0;
  for (const auto& [a, b] : strecken) {
    if (a > pos)
      inlines.Add(
          Neu<Run>(Utf8(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(a - pos)))));
    auto fett = Neu<Bold>();
    fett->SetValue(TextElement::FontWeightProperty, 700);
    fett->Inlines().Add(
        Neu<Run>(Utf8(text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)))));
    inlines.Add(fett);
    pos = b;
  }
  if (pos < n)
    inlines.Add(Neu<Run>(Utf8(text.substr(static_cast<std::size_t>(pos)))));
}

// Expects gefiltert_ and stellen_ to have equal length and order. The handlers capture a row's
// index, not its item, so the rows have to be rebuilt whenever gefiltert_ changes.
void CommandPalette::Karte::Fuelle() {
  const Ref<CommandPalette> p = palette_.lock();
  if (!p)
    return;
  zeilen_->Children().Clear();
  p->zeilenliste_.clear();
  const PinselRef zweitfarbe = FindeRessource(*p, ThemeFarben::TextSekundaer);
  const Schwach<CommandPalette> schwach = p;
  for (std::size_t i = 0; i < p->gefiltert_.size(); ++i) {
    const CommandPaletteItem& eintrag = *p->gefiltert_[i];
    const auto index = static_cast<std::int32_t>(i);
    auto zeile = Neu<Border>();
    zeile->SetPadding(Thickness{8, 4, 8, 4});
    zeile->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});
    auto dock = Neu<DockPanel>();
    if (!eintrag.Shortcut().empty()) {
      auto kuerzel = Neu<TextBlock>();
      kuerzel->SetText(eintrag.Shortcut());
      TextElement::SetForeground(*kuerzel, zweitfarbe);
      kuerzel->SetMargin(Thickness{12, 0, 0, 0});
      DockPanel::SetDock(kuerzel.get(), Dock::Right);
      dock->Children().Add(kuerzel);
    }
    auto titel = Neu<TextBlock>();
    titel->SetTextTrimming(TextTrimming::CharacterEllipsis);
    Hervorheben(*titel, eintrag.Anzeige16(), p->stellen_[i]);
    dock->Children().Add(titel);
    zeile->SetChild(dock);

    ui::AutomationDaten& daten = zeile->AutomationDaten();
    daten.SetRolle(AutomationRolle::Listeneintrag);
    daten.SetName(eintrag.Anzeige());
    daten.SetHelpText(eintrag.Shortcut());
    daten.SetAktionen(AutomationAktionen::Ausloesen);
    daten.SetAktion([schwach, index](AutomationAktionen) {
      if (const Ref<CommandPalette> palette = schwach.lock())
        palette->Ausfuehren(index);
    });
    // Nur die linke Taste führt aus; Finger und Stift zählen als links. Ein rechter oder
    // mittlerer Druck auf eine Zeile soll keinen Befehl starten.
    zeile->AddHandler(PointerPressedEvent, [schwach, index](VelmorObject&, PointerEventArgs& e) {
      const bool links = e.ZeigerArt != ZeigerArt::Maus || e.GeaenderteTaste == ZeigerTasten::Links;
      if (!links)
        return;
      e.Handled = true;
      if (const Ref<CommandPalette> palette = schwach.lock())
        palette->Ausfuehren(index);
    });
    zeile->AddHandler(PointerEnteredEvent, [schwach, index](VelmorObject&, PointerEventArgs&) {
      if (const Ref<CommandPalette> palette = schwach.lock())
        palette->SetSelectedIndex(index);
    });
    zeilen_->Children().Add(zeile);
    p->zeilenliste_.push_back(zeile);
  }
  // The notice for no results is not entered in zeilenliste_, so it can be neither coloured nor
  // selected.
  if (p->gefiltert_.empty())
    zeilen_->Children().Add(keine_);
  p->Faerbe();
}

// Handles just the navigation keys and Enter; other keys return unhandled, so typing still reaches
// the search box. Movement stops at the ends instead of wrapping. With no results a is -1: Enter
// runs nothing and leaves the palette open, yet the key counts as handled.
void CommandPalette::Karte::Taste(KeyEventArgs& e) {
  const Ref<CommandPalette> p = palette_.lock();
  if (e.Handled || !p)
    return;
  const std::int32_t a = p->SelectedIndex();
  switch (e.Key) {
    case Key::Enter:
      p->Ausfuehren(a);
      break;
    case Key::Up:
      p->SetSelectedIndex(std::max(0, a - 1));
      break;
    case Key::Down:
      p->SetSelectedIndex(a + 1);
      break;
    case Key::PageUp:
      p->SetSelectedIndex(std::max(0, a - kSeite));
      break;
    case Key::PageDown:
      p->SetSelectedIndex(a + kSeite);
      break;
    default:
      return;
  }
  e.Handled = true;
}

// ---- Eintrag der Überlagerungsebene ----

const Typ& CommandPalette::Eintrag::KlassenTyp() {
  static const Typ typ("CommandPaletteEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

CommandPalette::Eintrag::Eintrag(const Ref<CommandPalette>& palette)
    : OverlayEintrag(palette), palette_(palette) {
  Leichtschliessend = true;
}

// Centres the card horizontally and places it a tenth of the height from the top, at most 48: a
// height of 300 gives 30, one of 800 gives 48.
graphics::Point CommandPalette::Eintrag::Platziere(double breite, double hoehe, double kindBreite, double) {
  return {(breite - kindBreite) / 2, std::min(hoehe / 10, 48.0)};
}

// A close request from the layer goes through the palette, so that IsOpen and the focus are
// restored as well. The base handling remains for an entry whose palette is gone.
void CommandPalette::Eintrag::OnSchliessenVerlangt() {
  if (const Ref<CommandPalette> p = palette_.lock())
    p->Schliesse();
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

// ---- Palette ----

const Typ& CommandPalette::KlassenTyp() {
  static const Typ typ("CommandPalette", &Control::KlassenTyp(), &CommandPalette::Einrichten);
  return typ;
}

void CommandPalette::Einrichten() {
  // Die Texteigenschaften, an die die Vorlage bindet, gibt es erst nach ihrer Einrichtung.
  TextElement::KlassenTyp().StelleInitialisiert();
  IsOpenProperty = VelmorProperty<>::Register<CommandPalette, bool>(
      "IsOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& p = static_cast<CommandPalette&>(o);
        // Set while SetzeOffen writes the property itself; without this check that write would
        // start another opening or closing.
        if (p.waechter_)
          return;
        if (neu)
          p.Oeffne();
        else
          p.Schliesse();
      }});
}

CommandPalette::CommandPalette() : items_(Neu<ObservableCollection>()) {
  SetValue(FocusableProperty, false);
  itemsAbo_ = items_->CollectionChanged().Abonniere(
      [this](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        // While the card is not on display, changes to the items need no work, because Oeffne
        // filters again anyway.
        if (karte_ && karte_->VisualParent())
          Filtere();
      });
}

CommandPalette::~CommandPalette() = default;

// The palette takes no room in the layout of its parent; its visible part is the card in the
// overlay.
graphics::Size CommandPalette::MeasureOverride(double, double) {
  return {0, 0};
}

graphics::Size CommandPalette::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

// Writes IsOpen without triggering Oeffne or Schliesse. The guard is also cleared when a throw
// escapes the write; otherwise later changes to IsOpen would have no effect.
void CommandPalette::SetzeOffen(bool w) {
  waechter_ = true;
  try {
    SetIsOpen(w);
  } catch (...) {
    waechter_ = false;
    throw;
  }
  waechter_ = false;
}

void CommandPalette::Oeffne() {
  if (eintrag_.lock())
    return;
  OverlayEbene* ebene = OverlayEbene::Von(this);
  // Without an overlay layer nothing can be shown, so IsOpen falls back to false instead of
  // claiming an open palette.
  if (!ebene) {
    SetzeOffen(false);
    return;
  }
  // Has to happen before the search box takes the focus, since Schliesse returns it to the element
  // remembered here.
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this); v && v->Fokus())
    fokusVorher_ = std::static_pointer_cast<UIElement>(v->Fokus()->shared_from_this());
  else
    fokusVorher_.reset();
  if (!karte_) {
    karte_ = Neu<Karte>(*this);
    karte_->Verdrahte();
  }
  karte_->Aktualisiere();
  karte_->Suchfeld()->SetText(std::string());
  const auto selbst = std::static_pointer_cast<CommandPalette>(shared_from_this());
  auto eintrag = Neu<Eintrag>(selbst);
  eintrag->SetChild(karte_);
  eintrag_ = eintrag;
  try {
    ebene->Oeffne(eintrag);
  } catch (...) {
    // Undoes the half-finished opening: the card is released for the next attempt, and the cleared
    // eintrag_ lets Oeffne run again.
    eintrag->SetChild(nullptr);
    eintrag_.reset();
    SetzeOffen(false);
    throw;
  }
  // Called explicitly so that the list is current even if emptying the search box changed nothing.
  Filtere();
  karte_->Suchfeld()->Focus();
}

void CommandPalette::Schliesse() {
  const Ref<Eintrag> eintrag = eintrag_.lock();
  if (!eintrag)
    return;
  // Cleared before the layer is called, so a nested Schliesse returns at once. The local reference
  // keeps the entry alive until the end.
  eintrag_.reset();
  if (OverlayEbene* ebene = eintrag->Ebene())
    ebene->Schliesse(eintrag);
  eintrag->SetChild(nullptr);
  // When closing was started by setting IsOpen to false, the property is already right and is not
  // written again.
  if (IsOpen())
    SetzeOffen(false);
  const Ref<UIElement> vorher = fokusVorher_.lock();
  fokusVorher_.reset();
  // An element that has left the visual tree in the meantime does not get the focus back.
  if (vorher && vorher->VisualParent())
    vorher->Focus();
}

void CommandPalette::Filtere() {
  if (!karte_)
    return;
  const std::u16string anfrage = base::Utf8ZuUtf16(karte_->Suchfeld()->Text());
  bool leer = true;
  for (char16_t z : anfrage)
    if (!base::IstLeerraum(z)) {
      leer = false;
      break;
    }
  // One hit with its sort keys: punkte is the score, rang the place among recently run commands (0
  // is the latest), and k the position in items_.
  struct Treffer {
    Ref<CommandPaletteItem> eintrag;
    std::vector<std::int32_t> stellen;
    std::int32_t punkte;
    std::size_t rang;
    std::int32_t k;
  };
  std::vector<Treffer> treffer;
  std::vector<std::int32_t> stellen;
  const std::int32_t n = items_->Count();
  for (std::int32_t k = 0; k < n; ++k) {
    const ObjektRef o = items_->Item(k);
    if (!o || !o->TypVon().IstEin(CommandPaletteItem::KlassenTyp()))
      continue;
    auto eintrag = std::static_pointer_cast<CommandPaletteItem>(o);
    // Commands that cannot run at the moment are left out altogether, not shown as disabled.
    if (!eintrag->KannAusfuehren())
      continue;
    const std::int32_t punkte = Bewerte(anfrage, eintrag->Anzeige16(), stellen);
    if (punkte < 0)
      continue;
    const auto z = std::find(zuletzt_.begin(), zuletzt_.end(), eintrag);
    const std::size_t rang = z == zuletzt_.end() ? std::numeric_limits<std::size_t>::max()
                                                 : static_cast<std::size_t>(z - zuletzt_.begin());
    treffer.push_back({std::move(eintrag), stellen, punkte, rang, k});
  }
  // Higher scores come first, then recently used commands, then list order. A blank query ignores
  // scores, so recent commands lead. As k is unique, the order is fully determined although
  // std::sort is not stable.
  std::sort(treffer.begin(), treffer.end(), [leer](const Treffer& a, const Treffer& b) {
    if (a.punkte != b.punkte && !leer)
      return a.punkte > b.punkte;
    if (a.rang != b.rang)
      return a.rang < b.rang;
    return a.k < b.k;
  });
  // Cutting after the sort keeps the best hits; a limit inside the loop would depend on list
  // order.
  if (treffer.size() > kZeilen)
    treffer.resize(kZeilen);
  gefiltert_.clear();
  stellen_.clear();
  for (Treffer& t : treffer) {
    gefiltert_.push_back(std::move(t.eintrag));
    stellen_.push_back(std::move(t.stellen));
  }
  // Set directly, because SetSelectedIndex would colour the old rows, which Fuelle is about to
  // replace. Fuelle then colours the new ones.
  auswahl_ = gefiltert_.empty() ? -1 : 0;
  karte_->Fuelle();
}

// Limits any value to the existing rows, so callers may overshoot: with 5 rows, 9 becomes 4.
// Without rows the result is -1. An unchanged selection causes neither recolouring nor scrolling.
void CommandPalette::SetSelectedIndex(std::int32_t w) {
  const std::int32_t n = static_cast<std::int32_t>(gefiltert_.size());
  const std::int32_t neu = n == 0 ? -1 : std::clamp(w, 0, n - 1);
  if (neu == auswahl_)
    return;
  auswahl_ = neu;
  Faerbe();
  if (neu >= 0 && static_cast<std::size_t>(neu) < zeilenliste_.size())
    zeilenliste_[static_cast<std::size_t>(neu)]->BringIntoView();
}

// Sets brush and automation state for all rows, so the previously selected row is reset without
// having to be remembered.
void CommandPalette::Faerbe() {
  const PinselRef gewaehlt = FindeRessource(*this, ThemeFarben::FlaecheUeber);
  for (std::size_t i = 0; i < zeilenliste_.size(); ++i) {
    Border& zeile = *zeilenliste_[i];
    const bool an = static_cast<std::int32_t>(i) == auswahl_;
    zeile.SetBackground(an ? gewaehlt : Durchsichtig());
    zeile.AutomationDaten().SetzeZustand(AutomationZustand::Ausgewaehlt, an);
  }
}

bool CommandPalette::Ausfuehren(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= gefiltert_.size())
    return false;
  // Held by value, because the command may change the items and a new filter run would then
  // replace gefiltert_. The next reference keeps the palette itself alive if the command drops it.
  const Ref<CommandPaletteItem> eintrag = gefiltert_[static_cast<std::size_t>(index)];
  const Ref<VelmorObject> halten = shared_from_this();
  // Closing comes first, so the command runs with the earlier focus restored and the overlay gone.
  Schliesse();
  // Moves the command to the front without duplicates: from A, B, C, running C gives C, A, B. This
  // happens before the run, so a command that then fails still counts as recent.
  zuletzt_.erase(std::remove(zuletzt_.begin(), zuletzt_.end(), eintrag), zuletzt_.end());
  zuletzt_.insert(zuletzt_.begin(), eintrag);
  if (zuletzt_.size() > kZuletzt)
    zuletzt_.resize(kZuletzt);
  if (!eintrag->Ausfuehren())
    return false;
  // Listeners hear only of commands that reported success.
  aufgerufen_.Loese(*this, *eintrag);
  return true;
}

}  // namespace velmor::ui
