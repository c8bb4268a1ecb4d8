/*
 * Implements the column kinds of a data grid: formatted text, hyperlink, check box, drop-down list
 * and template. For display, ErzeugeElement builds a cell element and ZeigeWert fills it for one
 * row, choosing between value, error mark and blank by the Zeilenzustand. For editing, the text
 * and list columns run ErzeugeEditor, ZeigeImEditor, Uebernimm and GibEditorFrei in that order,
 * because the last step discards what Uebernimm compares or reads. The check box column has no
 * editor here and changes its value through Schalte. Reading, formatting and writing of values go
 * through the Zellbindung, while property changes that affect the cells reach the grid through
 * Struktur.
 */
#include "ui/controls/datagrid/DataGridSpaltenarten.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Uri.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

namespace {

// Shown in place of a value when the row is in the Fehler state, so that a failed row differs from
// an empty cell.
constexpr char16_t kStrich[] = u"—";

// Builds the change callback shared by the column properties. The unchecked static_cast requires
// that the property is registered on a class derived from DataGridColumn. A column that belongs to
// no grid yet has nobody to notify, so the change is simply stored.
template <class T>
std::function<void(VelmorObject&, const T&, const T&)> Struktur() {
  return [](VelmorObject& o, const T&, const T&) {
    auto& spalte = static_cast<DataGridColumn&>(o);
    if (auto* gitter = spalte.DataGrid())
      gitter->SpalteGeaendert(spalte, DataGrid::Spaltenaenderung::Struktur);
  };
}

// Treats the space and the range from tab to carriage return as blank, the same set that Getrimmt
// strips. An empty text counts as blank too, because all_of is true for an empty range.
bool Leer(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Returns a view into the caller's memory, not a copy, so the underlying text must outlive the
// result. A text of nothing but blanks shrinks to an empty view.
std::string_view Getrimmt(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r')))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r')))
    t.remove_suffix(1);
  return t;
}

// Gleich ohne Gross- und Kleinschreibung nach den Regeln der Kultur.
bool GleichOhneFall(std::string_view a, std::string_view b, const base::Kultur& kultur) {
  // Two separate indices are needed because equal letters in different case may take a different
  // number of UTF-8 bytes. LiesCodepunkt moves each index on past the code point it read.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (kultur.Klein(base::LiesCodepunkt(a, i)) != kultur.Klein(base::LiesCodepunkt(b, j)))
      return false;
  }
  // Both texts must be used up, otherwise a prefix would match: "Rot" against "Rote" leaves the
  // loop with j still short of the end and yields false.
  return i == a.size() && j == b.size();
}

// Wertgleichheit eines gelesenen Wertes mit einem Listenelement.
bool GleicherWert(const std::any& wert, const ObjektRef& element) {
  // An object reference matches by identity first and then by Equals; two null references are
  // equal, one null is not. An empty value matches a null element, and a string matches a list
  // element holding the same text. A value of another type, such as a number, matches no non-null
  // element.
  if (const auto* obj = std::any_cast<ObjektRef>(&wert)) {
    if (!*obj || !element)
      return !*obj && !element;
    return *obj == element || (*obj)->Equals(*element);
  }
  if (!element)
    return !wert.has_value();
  if (const auto* text = std::any_cast<std::string>(&wert))
    if (const std::string* e = Zeichenkette::TextVon(element.get()))
      return *text == *e;
  return false;
}

// Ein Listenelement als Wert der Bindung: Zeichenketten der Liste gehen an Textbindungen als Text.
std::any ListenWert(const Zellbindung<>& bindung, const ObjektRef& element) {
  // The unpacking depends on the type the binding expects: a text element goes to a std::string
  // binding as a string, but to an object binding as the element itself.
  if (const std::string* text = Zeichenkette::TextVon(element.get()))
    if (*bindung.Werttyp().Typ == typeid(std::string))
      return *text;
  return element;
}

}  // namespace

// ---------------------------------------------------------------- Text

const Typ& DataGridTextColumn::KlassenTyp() {
  static const Typ typ("DataGridTextColumn", &DataGridBoundColumn::KlassenTyp(),
                       &DataGridTextColumn::Einrichten);
  return typ;
}

void DataGridTextColumn::Einrichten() {
  // The callback stores the new format in format_ before it notifies the grid, so a reaction to
  // the notification already finds the new format there.
  FormatProperty = VelmorProperty<>::Register<DataGridTextColumn, std::string>(
      "Format", PropertyMetadata<std::string>{
                    .Changed = [](VelmorObject& o, const std::string& alt, const std::string& neu) {
                      static_cast<DataGridTextColumn&>(o).format_.Setze(neu);
                      Struktur<std::string>()(o, alt, neu);
                    }});
  TextAlignmentProperty = VelmorProperty<>::Register<DataGridTextColumn, text::TextAusrichtung>(
      "TextAlignment",
      PropertyMetadata<text::TextAusrichtung>{.DefaultValue = text::TextAusrichtung::Anfang,
                                              .Changed = Struktur<text::TextAusrichtung>(),
                                              .Validate = [](const text::TextAusrichtung& w) {
                                                // Accepts the enum values 0 to 4; the cast catches
                                                // numbers outside that range that were forced into
                                                // the enum type.
                                                return static_cast<int>(w) >= 0 && static_cast<int>(w) <= 4;
                                              }});
}

Ref<UIElement> DataGridTextColumn::ErzeugeElement() {
  auto text = Neu<Zelltext>();
  text->SetValue(Zelltext::TextAlignmentProperty, TextAlignment(), Vorrang::Lokal);
  return text;
}

// Fills the cell text for one row and is also used by the hyperlink column. A present row without
// a binding falls through to the last branch and shows nothing, not the dash, because the dash is
// tied to the Fehler state.
void DataGridTextColumn::ZeigeText(Zelltext& text, const ObjektRef& item, Zeilenzustand zustand) {
  const ZellbindungRef bindung = Binding();
  if (zustand == Zeilenzustand::Vorhanden && bindung) {
    char16_t* puffer = Zeichenpuffer();
    const std::int32_t n = bindung->Formatiere(item, puffer, static_cast<std::int32_t>(kPufferGroesse),
                                               Format(), base::Kultur::Aktuell());
    // The formatter's result is not trusted as a length: a negative number becomes 0 and one
    // beyond the buffer becomes kPufferGroesse, so SetzeText never gets a length outside the
    // buffer.
    text.SetzeText(puffer, std::clamp(n, 0, static_cast<std::int32_t>(kPufferGroesse)));
  } else if (zustand == Zeilenzustand::Fehler) {
    text.SetzeText(kStrich);
  } else {
    text.SetzeText(nullptr, 0);
  }
}

void DataGridTextColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  auto* text = dynamic_cast<Zelltext*>(&element);
  if (!text)
    return;
  // An existing cell element may still carry an older alignment. Comparing first avoids a property
  // write for each cell shown when nothing has changed.
  if (text->TextAlignment() != TextAlignment())
    text->SetValue(Zelltext::TextAlignmentProperty, TextAlignment(), Vorrang::Lokal);
  ZeigeText(*text, item, zustand);
}

// Passes on the formatter's return value unclamped, unlike ZeigeText, so the caller has to handle
// a negative or over-long result. Without a binding the result is 0.
std::int32_t DataGridTextColumn::FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                                                 const base::Kultur& kultur) {
  const ZellbindungRef bindung = Binding();
  return bindung ? bindung->Formatiere(item, ziel, laenge, Format(), kultur) : 0;
}

std::int32_t DataGridTextColumn::FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel,
                                                     std::int32_t laenge, const base::Kultur& kultur,
                                                     std::vector<char16_t>&) {
  // Must come before the raw binding pointer is taken and stay alive until the call returns. This
  // method works on the mirrored binding and format instead of Binding() and Format(), and it
  // holds no reference of its own to the binding.
  const Nutzung nutzung(*this);
  const Zellbindung<>* bindung = BindingSpiegel().get();
  if (!bindung)
    return 0;
  // Eine Kopie: ein Pfad, der Format ändert, darf den Text nicht unter dem Aufruf wegziehen.
  const std::string format = FormatSpiegel();
  return bindung->FormatiereUtf8(item, ziel, laenge, format, kultur);
}

// The text box belongs to the grid rather than to this column, so a column outside a grid has no
// editor. GibEditorFrei has to leave the box clean for its next use.
Ref<UIElement> DataGridTextColumn::ErzeugeEditor() {
  ui::DataGrid* gitter = DataGrid();
  return gitter ? Ref<UIElement>(gitter->TextEditor()) : nullptr;
}

// Loads the value into the text box and remembers it in start_ for the later comparison in
// Uebernimm. A value that cannot be read refuses the edit, so the user never starts from a
// misleading blank. With eingabe, the typed characters replace the old text in the box.
bool DataGridTextColumn::ZeigeImEditor(UIElement& editor, const ObjektRef& item,
                                       const std::u16string* eingabe) {
  auto* feld = dynamic_cast<TextBox*>(&editor);
  const ZellbindungRef bindung = Binding();
  ui::DataGrid* gitter = DataGrid();
  if (!feld || !bindung || !gitter)
    return false;
  std::any wert;
  if (!bindung->Lies(item, wert))
    return false;
  std::span<char16_t> puffer = gitter->EditPuffer();
  std::int32_t n = bindung->Formatiere(item, puffer.data(), static_cast<std::int32_t>(puffer.size()),
                                       Format(), base::Kultur::Aktuell());
  // A result that fills the whole buffer may have been cut off, so the buffer is enlarged once and
  // the value formatted again. The span has to be fetched anew, since the old one may point to
  // memory that growing has replaced.
  if (n >= static_cast<std::int32_t>(puffer.size()) && gitter->WachsePuffer()) {
    puffer = gitter->EditPuffer();
    n = bindung->Formatiere(item, puffer.data(), static_cast<std::int32_t>(puffer.size()), Format(),
                            base::Kultur::Aktuell());
  }
  n = std::clamp(n, 0, static_cast<std::int32_t>(puffer.size()));
  // Over-long values are reported and refused, because editing a shortened text and saving it
  // would lose the rest of the value.
  if (n > kMaxBearbeitbar) {
    Zellbindung<>::Melde(std::make_exception_ptr(
        base::UngueltigeOperationFehler("Der Wert ist länger als " + std::to_string(kMaxBearbeitbar) +
                                        " Zeichen und lässt sich nicht bearbeiten.")));
    return false;
  }
  // Holds the formatted old value even when eingabe fills the box. If the cell shows "12" and the
  // user types 7, start_ is "12" and the box "7", so Uebernimm sees a change; typing "12" again
  // counts as unchanged.
  start_ = base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n)));
  feld->SetValue(TextBoxBase::TextAlignmentProperty, TextAlignment(), Vorrang::Lokal);
  feld->SetValue(TextBox::TextProperty, eingabe ? base::Utf16ZuUtf8(*eingabe) : start_, Vorrang::Lokal);
  return true;
}

// Either selects everything, so that the next key replaces the text, or puts the caret at the end
// with an empty selection. The position is counted in UTF-16 units, not in the bytes of the UTF-8
// text: "ä" has two bytes but counts as one.
void DataGridTextColumn::FokussiereEditor(UIElement& editor, bool allesWaehlen) {
  auto* feld = dynamic_cast<TextBox*>(&editor);
  if (!feld) {
    DataGridColumn::FokussiereEditor(editor, allesWaehlen);
    return;
  }
  feld->Focus();
  if (allesWaehlen)
    feld->SelectAll();
  else
    feld->Select(static_cast<int>(base::Utf16Laenge(feld->Text())), 0);
}

// Run this after Uebernimm, not before: once start_ is empty, an untouched text would look changed
// and be written. Emptying the box keeps this cell's text out of the next edit.
void DataGridTextColumn::GibEditorFrei(UIElement& editor) {
  start_.clear();
  if (auto* feld = dynamic_cast<TextBox*>(&editor))
    feld->SetValue(TextBox::TextProperty, std::string(), Vorrang::Lokal);
}

bool DataGridTextColumn::Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) {
  fehler.clear();
  auto* feld = dynamic_cast<TextBox*>(&editor);
  const ZellbindungRef bindung = Binding();
  if (!feld || !bindung) {
    fehler = "Die Zelle lässt sich nicht bearbeiten.";
    return false;
  }
  const std::string text = feld->Text();
  // Unchanged text succeeds without a write. This protects values whose display is shorter than
  // their content: 1.23456 shown as "1.23" would otherwise be rounded just by opening and leaving
  // the cell.
  if (text == start_)
    return true;
  // The text is parsed with the current culture, the same one ZeigeImEditor used to format it, so
  // that separators are read back as they were shown.
  const std::u16string zeichen = base::Utf8ZuUtf16(text);
  return bindung->SchreibeText(item, zeichen.data(), static_cast<std::int32_t>(zeichen.size()),
                               base::Kultur::Aktuell(), fehler);
}

// ---------------------------------------------------------------- Verweis

const graphics::Color DataGridVerweis::kStandardFarbe{255, 0x00, 0x66, 0xCC};

const Typ& DataGridVerweis::KlassenTyp() {
  // RequestNavigate gehört dem Verweis im Text; er muss eingerichtet sein, bevor ein Zellverweis
  // es auslöst.
  static const Typ typ("DataGridVerweis", &FrameworkElement::KlassenTyp(),
                       [] { Hyperlink::KlassenTyp().StelleInitialisiert(); });
  return typ;
}

DataGridVerweis::DataGridVerweis() : text_(Neu<Zelltext>()) {
  SetValue(CursorProperty, Cursors::Von(CursorArt::Hand), Vorrang::Lokal);
}

// Attaches the child after construction, since shared_from_this() cannot be used while a
// constructor runs. The colour is fetched last, once the element is fully set up.
void DataGridVerweis::NachDemBau() {
  FrameworkElement::NachDemBau();
  AddVisualChild(text_);
  NimmFarbe();
}

// Runs after building and again on each resource or theme change. A missing or null theme brush is
// replaced by kStandardFarbe, so the text never keeps a colour from the previous theme. The brush
// is set with theme precedence rather than as a local value.
void DataGridVerweis::NimmFarbe() {
  PinselRef farbe;
  if (!TryFindResource(&ThemeFarben::Verweis, farbe) || !farbe) {
    static const PinselRef ersatz = std::make_shared<graphics::SolidColorBrush>(kStandardFarbe);
    farbe = ersatz;
  }
  text_->SetValue(TextElement::ForegroundProperty, farbe, Vorrang::Theme);
  InvalidateMeasure();
  InvalidateVisual();
}

void DataGridVerweis::OnRessourcenGeaendert() {
  FrameworkElement::OnRessourcenGeaendert();
  NimmFarbe();
}

void DataGridVerweis::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  FrameworkElement::OnThemeChanged(alt, neu);
  NimmFarbe();
}

graphics::Size DataGridVerweis::MeasureOverride(double breite, double hoehe) {
  text_->Measure(breite, hoehe);
  return text_->Bedarf();
}

// Gives the text just the space it needs instead of the full cell, because OnRender and TrifftText
// take the text's final rectangle as the extent of the link. With a cell width of 100 and a text
// width of 40, x is 30 when centred, 60 for Rechts or Ende and 0 otherwise. Text wider than the
// cell is limited to the cell width.
graphics::Size DataGridVerweis::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size bedarf = text_->Bedarf();
  const double b = std::min(bedarf.Width, breite), h = std::min(bedarf.Height, hoehe);
  const auto a = text_->TextAlignment();
  double x = 0;
  if (a == text::TextAusrichtung::Mitte)
    x = (breite - b) / 2;
  else if (a == text::TextAusrichtung::Rechts || a == text::TextAusrichtung::Ende)
    x = breite - b;
  text_->Arrange(x, (hoehe - h) / 2, b, h);
  return {breite, hoehe};
}

// Draws the underline one unit high, two units above the bottom of the text: for Y 5 and height 16
// it starts at 19. The negated width test also rejects NaN, which a plain comparison with <= 0
// would let through.
void DataGridVerweis::OnRender(graphics::DrawingContext& kontext) {
  const graphics::Rect r = text_->Endlage();
  if (text_->Zeichen().empty() || !(r.Width > 0))
    return;
  PinselRef farbe = TextElement::GetForeground(*text_);
  if (!farbe) {
    static const PinselRef ersatz = std::make_shared<graphics::SolidColorBrush>(kStandardFarbe);
    farbe = ersatz;
  }
  kontext.DrawRectangle(farbe, nullptr, graphics::Rect{r.X, std::max(0.0, r.Y + r.Height - 2), r.Width, 1});
}

// Limits the hit to the text, so the blank rest of the cell does not count as link. The right and
// bottom edges are excluded, and an empty text is never hit.
bool DataGridVerweis::TrifftText(double x, double y) const {
  if (text_->Zeichen().empty())
    return false;
  const graphics::Rect r = text_->Endlage();
  return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

// The target lives in one of two places: zielText_ counts while zielIstText_ is set, otherwise
// ziel_ does. Every reader must check the flag first, since the other member may still hold the
// target of an earlier row.
std::any DataGridVerweis::Ziel() const {
  if (zielIstText_)
    return zielText_;
  return ziel_;
}

void DataGridVerweis::SetzeZiel(std::any ziel) {
  ziel_ = std::move(ziel);
  zielIstText_ = false;
}

// A failed read clears the target, so that a reused cell cannot navigate to the address of the row
// it showed before.
void DataGridVerweis::LiesZiel(const Zellbindung<>& bindung, const ObjektRef& item) {
  if (!bindung.LiesMitText(item, zielText_, zielIstText_, ziel_)) {
    ziel_.reset();
    zielIstText_ = false;
  }
}

// Turns the target into an address, trying a shared Uri, a plain Uri, a string and finally a text
// object. Null is the answer for a blank text, for one that cannot be parsed and for a target of
// any other type.
UriRef DataGridVerweis::Adresse() const {
  const std::string* text = zielIstText_ ? &zielText_ : nullptr;
  if (!zielIstText_) {
    if (const auto* uri = std::any_cast<UriRef>(&ziel_))
      return *uri;
    if (const auto* uri = std::any_cast<base::Uri>(&ziel_))
      return std::make_shared<const base::Uri>(*uri);
    text = std::any_cast<std::string>(&ziel_);
    if (!text)
      if (const auto* obj = std::any_cast<ObjektRef>(&ziel_))
        text = Zeichenkette::TextVon(obj->get());
  }
  if (!text || Leer(*text))
    return nullptr;
  std::optional<base::Uri> gelesen = base::Uri::Lies(Getrimmt(*text));
  return gelesen ? std::make_shared<const base::Uri>(std::move(*gelesen)) : nullptr;
}

// Raises the navigation event and then hands the same arguments to the opener. Without a usable
// address neither happens.
void DataGridVerweis::Loese() {
  const UriRef uri = Adresse();
  if (!uri)
    return;
  // Keeps an exception from an event handler until the opener has run; it is rethrown at the end,
  // so a failing handler neither skips the opening step nor goes unnoticed.
  std::exception_ptr offen;
  RequestNavigateEventArgs args(Hyperlink::RequestNavigateEvent, uri);
  // Requires the element to be owned by a shared_ptr; otherwise shared_from_this() throws, and
  // here that happens outside the try block.
  args.Source = shared_from_this();
  try {
    RaiseEvent(&args);
  } catch (...) {
    Hyperlink::Merke(std::current_exception(), offen);
  }
  // Nur absolute Adressen mit erlaubtem Schema erreichen den Öffner; alles andere wurde oben nur
  // angekündigt.
  Hyperlink::Oeffne(args, offen);
  if (offen)
    std::rethrow_exception(offen);
}

const Typ& DataGridHyperlinkColumn::KlassenTyp() {
  static const Typ typ("DataGridHyperlinkColumn", &DataGridTextColumn::KlassenTyp(),
                       &DataGridHyperlinkColumn::Einrichten);
  return typ;
}

void DataGridHyperlinkColumn::Einrichten() {
  ContentBindingProperty = VelmorProperty<>::Register<DataGridHyperlinkColumn, ZellbindungRef>(
      "ContentBinding", PropertyMetadata<ZellbindungRef>{.Changed = Struktur<ZellbindungRef>()});
}

Ref<UIElement> DataGridHyperlinkColumn::ErzeugeElement() {
  return Neu<DataGridVerweis>();
}

// Takes the link target from Binding and the visible text from ContentBinding if there is one,
// otherwise from Binding as well. In the Fehler state even a column with ContentBinding goes
// through ZeigeText and shows the dash, while the target is cleared.
void DataGridHyperlinkColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  auto* verweis = dynamic_cast<DataGridVerweis*>(&element);
  if (!verweis)
    return;
  const ZellbindungRef bindung = Binding();
  if (zustand == Zeilenzustand::Vorhanden && bindung)
    verweis->LiesZiel(*bindung, item);
  else
    verweis->SetzeZiel(std::any());
  const ZellbindungRef inhalt = ContentBinding();
  if (zustand == Zeilenzustand::Vorhanden && inhalt) {
    // This buffer is created on first use and kept by the column, so later cells need no new
    // allocation. No format is passed along with it: Format applies to text from Binding, not to
    // text from ContentBinding.
    if (!inhalt_)
      inhalt_ = std::make_unique<char16_t[]>(kPufferGroesse);
    const std::int32_t n = inhalt->Formatiere(item, inhalt_.get(), static_cast<std::int32_t>(kPufferGroesse),
                                              {}, base::Kultur::Aktuell());
    verweis->Text().SetzeText(inhalt_.get(), std::clamp(n, 0, static_cast<std::int32_t>(kPufferGroesse)));
  } else {
    ZeigeText(verweis->Text(), item, zustand);
  }
  if (verweis->Text().TextAlignment() != TextAlignment())
    verweis->Text().SetValue(Zelltext::TextAlignmentProperty, TextAlignment(), Vorrang::Lokal);
  // The underline is drawn by the link element and not by its text child, so a new text or
  // alignment has to trigger a redraw here.
  verweis->InvalidateVisual();
}

// ---------------------------------------------------------------- Kästchen

class Anzeigekaestchen::StummerPeer : public UIElementAutomationPeer {
 public:
  using UIElementAutomationPeer::UIElementAutomationPeer;
  // With no role and no pattern, the inner box offers automation clients nothing to operate. It is
  // merely a picture of the value; a change has to go through the column.
  AutomationRolle GetRolle() const override { return AutomationRolle::Keine; }
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface) override { return nullptr; }
};

const Typ& Anzeigekaestchen::KlassenTyp() {
  static const Typ typ("Anzeigekaestchen", &CheckBox::KlassenTyp());
  return typ;
}

Ref<AutomationPeer> Anzeigekaestchen::OnCreateAutomationPeer() {
  return std::make_shared<StummerPeer>(this);
}

const Typ& DataGridKaestchen::KlassenTyp() {
  static const Typ typ("DataGridKaestchen", &FrameworkElement::KlassenTyp());
  return typ;
}

// Creates one box for each state, in the order unchecked, checked, undetermined, all collapsed at
// first. Showing a value then means switching visibility, and no IsChecked value changes after
// construction.
DataGridKaestchen::DataGridKaestchen(bool dreiZustaende) : drei_(dreiZustaende) {
  const std::optional<bool> zustaende[3] = {false, true, std::nullopt};
  for (std::size_t i = 0; i < 3; ++i) {
    auto box = Neu<Anzeigekaestchen>();
    box->SetValue(ToggleButton::IsThreeStateProperty, drei_, Vorrang::Lokal);
    box->SetValue(ToggleButton::IsCheckedProperty, zustaende[i], Vorrang::Lokal);
    box->AutomationDaten().SetRolle(AutomationRolle::Kontrollkaestchen);
    // Together with the focus setting below, this keeps mouse and keyboard away from the boxes, so
    // input cannot flip the picture without changing the bound value.
    box->SetValue(IsHitTestVisibleProperty, false, Vorrang::Lokal);
    box->SetValue(FocusableProperty, false, Vorrang::Lokal);
    box->SetValue(HorizontalAlignmentProperty, HorizontalAlignment::Center, Vorrang::Lokal);
    box->SetValue(VerticalAlignmentProperty, VerticalAlignment::Center, Vorrang::Lokal);
    box->SetValue(VisibilityProperty, Visibility::Collapsed, Vorrang::Lokal);
    boxen_[i] = std::move(box);
  }
}

void DataGridKaestchen::NachDemBau() {
  FrameworkElement::NachDemBau();
  for (const auto& box : boxen_)
    AddVisualChild(box);
}

// State 0 shows no box, and 1, 2 and 3 show the box at index zustand - 1: state 2 makes boxen_[1],
// the checked one, visible. A number outside 0 to 3 is ignored and leaves the last picture
// standing; a repeated state costs no property writes.
void DataGridKaestchen::Zeige(std::int32_t zustand) {
  if (zustand == gezeigt_ || zustand < 0 || zustand > 3)
    return;
  gezeigt_ = zustand;
  for (std::int32_t i = 0; i < 3; ++i)
    boxen_[i]->SetValue(VisibilityProperty, i == zustand - 1 ? Visibility::Visible : Visibility::Collapsed,
                        Vorrang::Lokal);
}

// Asks for the largest width and height among the boxes instead of their sum, because
// ArrangeOverride lays all of them over the same area.
graphics::Size DataGridKaestchen::MeasureOverride(double breite, double hoehe) {
  graphics::Size groesse{0, 0};
  for (const auto& box : boxen_) {
    box->Measure(breite, hoehe);
    groesse.Width = std::max(groesse.Width, box->Bedarf().Width);
    groesse.Height = std::max(groesse.Height, box->Bedarf().Height);
  }
  return groesse;
}

graphics::Size DataGridKaestchen::ArrangeOverride(double breite, double hoehe) {
  for (const auto& box : boxen_)
    box->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

const Typ& DataGridCheckBoxColumn::KlassenTyp() {
  static const Typ typ("DataGridCheckBoxColumn", &DataGridBoundColumn::KlassenTyp(),
                       &DataGridCheckBoxColumn::Einrichten);
  return typ;
}

void DataGridCheckBoxColumn::Einrichten() {
  IsThreeStateProperty = VelmorProperty<>::Register<DataGridCheckBoxColumn, bool>(
      "IsThreeState", PropertyMetadata<bool>{.Changed = Struktur<bool>()});
}

Ref<UIElement> DataGridCheckBoxColumn::ErzeugeElement() {
  // The setting is read once, when the element is built. A later change of IsThreeState does not
  // alter existing cells by itself but is reported to the grid as a structural change.
  return Neu<DataGridKaestchen>(IsThreeState());
}

// An error row and a missing row both end in state 0, an empty cell; there is no dash as in the
// text columns.
void DataGridCheckBoxColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  auto* kaestchen = dynamic_cast<DataGridKaestchen*>(&element);
  if (!kaestchen)
    return;
  const ZellbindungRef bindung = Binding();
  if (zustand == Zeilenzustand::Vorhanden && bindung) {
    kaestchen->Zeige(bindung->LiesKaestchen(item));
  } else {
    kaestchen->Zeige(0);
  }
}

// Moves the value one step on and writes it at once. With three states the order is false, true,
// empty, false; with two it is false, true, false.
bool DataGridCheckBoxColumn::Schalte(const ObjektRef& item, std::string& fehler) {
  fehler.clear();
  const ZellbindungRef bindung = Binding();
  if (!bindung || !bindung->IstWahrheitswert()) {
    fehler = "Der Wert ist kein Wahrheitswert.";
    return false;
  }
  std::any wert;
  if (!bindung->Lies(item, wert)) {
    fehler = "Der Wert liess sich nicht lesen.";
    return false;
  }
  // The empty state needs the consent of both sides: the column must allow it and the bound type
  // must be able to hold null. Otherwise the cycle would try to write an empty value into a plain
  // bool.
  const bool drei = IsThreeState() && bindung->Werttyp().KannNull;
  const bool* jetzt = std::any_cast<bool>(&wert);
  std::any naechster;
  if (jetzt && *jetzt) {
    // With three states nothing is assigned, so naechster stays an empty std::any, which stands
    // for null in the write below.
    if (!drei)
      naechster = false;
  } else if (jetzt) {
    naechster = true;
  } else {
    // Reached when the value read holds no bool, for example null. Three states continue with
    // false and close the cycle; two states go to true, as if the box had been unchecked.
    naechster = !drei;
  }
  return bindung->Schreibe(item, naechster, fehler);
}

// ---------------------------------------------------------------- Auswahlliste

const Typ& DataGridComboBoxColumn::KlassenTyp() {
  static const Typ typ("DataGridComboBoxColumn", &DataGridBoundColumn::KlassenTyp(),
                       &DataGridComboBoxColumn::Einrichten);
  return typ;
}

void DataGridComboBoxColumn::Einrichten() {
  ItemsSourceProperty = VelmorProperty<>::Register<DataGridComboBoxColumn, std::shared_ptr<IList>>(
      "ItemsSource", PropertyMetadata<std::shared_ptr<IList>>{.Changed = Struktur<std::shared_ptr<IList>>()});
}

// Produces the text for a cell, for a list entry and for the comparison when pasting, so all three
// agree. The Anzeige function takes precedence and also receives empty values. Bools become fixed
// words, numbers follow the current culture, and types without a case give an empty text.
std::string DataGridComboBoxColumn::AnzeigeText(const std::any& wert) const {
  try {
    if (Anzeige)
      return Anzeige(wert);
    if (!wert.has_value())
      return {};
    if (const auto* obj = std::any_cast<ObjektRef>(&wert))
      return *obj ? (*obj)->ToString() : std::string();
    if (const auto* text = std::any_cast<std::string>(&wert))
      return *text;
    if (const auto* b = std::any_cast<bool>(&wert))
      return *b ? "True" : "False";
    char16_t puffer[64];
    // Stays at -1 when none of the number types matches, which leads to the empty result below.
    std::int32_t n = -1;
    const base::Kultur& k = base::Kultur::Aktuell();
    if (const auto* i = std::any_cast<std::int32_t>(&wert))
      n = zellwert::Zellwert<std::int32_t>::Formatiere(*i, {}, k, puffer, 64);
    else if (const auto* l = std::any_cast<std::int64_t>(&wert))
      n = zellwert::Zellwert<std::int64_t>::Formatiere(*l, {}, k, puffer, 64);
    else if (const auto* d = std::any_cast<double>(&wert))
      n = zellwert::Zellwert<double>::Formatiere(*d, {}, k, puffer, 64);
    if (n >= 0)
      return base::Utf16ZuUtf8(std::u16string_view(puffer, static_cast<std::size_t>(std::min(n, 64))));
    return {};
  } catch (...) {
    // A failure while making the text is reported to the application. If the report is accepted,
    // the cell stays blank and the others can still be shown; if not, the exception travels on.
    if (!Anwendung::Melde(std::current_exception()))
      throw;
    return {};
  }
}

Ref<UIElement> DataGridComboBoxColumn::ErzeugeElement() {
  return Neu<Zelltext>();
}

// A value that cannot be read leaves the cell blank even though the row is present; the dash
// depends on the row state alone.
void DataGridComboBoxColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  auto* text = dynamic_cast<Zelltext*>(&element);
  if (!text)
    return;
  const ZellbindungRef bindung = Binding();
  std::any wert;
  if (zustand == Zeilenzustand::Vorhanden && bindung && bindung->Lies(item, wert))
    text->SetzeText(base::Utf8ZuUtf16(AnzeigeText(wert)));
  else if (zustand == Zeilenzustand::Fehler)
    text->SetzeText(kStrich);
  else
    text->SetzeText(nullptr, 0);
}

// Copies at most laenge characters without a terminator and returns the count. The passed culture
// has no effect, because AnzeigeText works with the current one. Lengths of 0 or less are turned
// away before the cast to size_t, where a negative number would become huge.
std::int32_t DataGridComboBoxColumn::FormatiereKopie(const ObjektRef& item, char16_t* ziel,
                                                     std::int32_t laenge, const base::Kultur&) {
  const ZellbindungRef bindung = Binding();
  std::any wert;
  if (!bindung || !bindung->Lies(item, wert) || laenge <= 0)
    return 0;
  const std::u16string text = base::Utf8ZuUtf16(AnzeigeText(wert));
  const std::u16string_view teil =
      base::SchneideUtf16(std::u16string_view(text), static_cast<std::size_t>(laenge));
  std::copy(teil.begin(), teil.end(), ziel);
  return static_cast<std::int32_t>(teil.size());
}

Ref<UIElement> DataGridComboBoxColumn::ErzeugeEditor() {
  // The column keeps one combo box and hands it out for every edit, so its contents must be
  // rebuilt in ZeigeImEditor. The minimum height of 0 lets the box fit into a low row.
  if (!editor_) {
    editor_ = Neu<ComboBox>();
    editor_->SetValue(FrameworkElement::MinHeightProperty, 0.0, Vorrang::Lokal);
  }
  return editor_;
}

bool DataGridComboBoxColumn::ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string*) {
  auto* liste = dynamic_cast<ComboBox*>(&editor);
  const ZellbindungRef bindung = Binding();
  std::any wert;
  if (!liste || !bindung || !bindung->Lies(item, wert))
    return false;
  // The entries are rebuilt in the order of ItemsSource with none left out, null elements
  // included, because Uebernimm uses the selected index directly as an index into that list.
  liste->Items().Clear();
  std::int32_t gewaehlt = -1;
  if (const std::shared_ptr<IList> quelle = ItemsSource()) {
    const std::int32_t n = quelle->Count();
    for (std::int32_t i = 0; i < n; ++i) {
      const ObjektRef element = quelle->Item(i);
      liste->Items().Add(Neu<Zeichenkette>(AnzeigeText(element ? std::any(element) : std::any())));
      // The first match wins when the list has duplicates. Without a match the index stays -1, so
      // nothing is selected.
      if (gewaehlt < 0 && GleicherWert(wert, element))
        gewaehlt = i;
    }
  }
  liste->SetSelectedIndex(gewaehlt);
  return true;
}

// Empties the box and with it the selection, so Uebernimm must have run before.
void DataGridComboBoxColumn::GibEditorFrei(UIElement& editor) {
  if (auto* liste = dynamic_cast<ComboBox*>(&editor)) {
    liste->SetIsDropDownOpen(false);
    liste->Items().Clear();
  }
}

bool DataGridComboBoxColumn::Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) {
  fehler.clear();
  auto* liste = dynamic_cast<ComboBox*>(&editor);
  const ZellbindungRef bindung = Binding();
  if (!liste || !bindung) {
    fehler = "Die Zelle lässt sich nicht bearbeiten.";
    return false;
  }
  const std::int32_t i = liste->SelectedIndex();
  const std::shared_ptr<IList> quelle = ItemsSource();
  // No selection, no list or an index past the end means there is nothing to write, and the edit
  // still ends successfully. A cell whose value is not in the list therefore keeps it when the
  // user opens and leaves the editor without choosing.
  if (i < 0 || !quelle || i >= quelle->Count())
    return true;
  return bindung->Schreibe(item, ListenWert(*bindung, quelle->Item(i)), fehler);
}

// Accepts pasted text if it names a list entry, ignoring case and outer blanks: " rot " finds
// "Rot", and the first of several equal entries is taken. An empty text writes the empty value
// without a search, while a text of blanks is looked up as an entry with empty display text.
bool DataGridComboBoxColumn::SchreibeEingefuegt(const ObjektRef& item, std::string_view text,
                                                std::string& fehler) {
  fehler.clear();
  const ZellbindungRef bindung = Binding();
  if (!bindung)
    return false;
  if (text.empty())
    return bindung->Schreibe(item, std::any(), fehler);
  const std::string eingabe = base::BereinigeUtf8(text);
  // A view into eingabe, which therefore has to stay alive and unchanged until the search is over.
  const std::string_view gesucht = Getrimmt(eingabe);
  const base::Kultur& kultur = base::Kultur::Aktuell();
  if (const std::shared_ptr<IList> quelle = ItemsSource()) {
    const std::int32_t n = quelle->Count();
    for (std::int32_t i = 0; i < n; ++i) {
      const ObjektRef element = quelle->Item(i);
      if (GleichOhneFall(AnzeigeText(element ? std::any(element) : std::any()), gesucht, kultur))
        return bindung->Schreibe(item, ListenWert(*bindung, element), fehler);
    }
  }
  fehler = "„" + eingabe + "“: kein Eintrag der Liste.";
  return false;
}

// ---------------------------------------------------------------- Vorlage

const Typ& DataGridTemplateColumn::KlassenTyp() {
  static const Typ typ("DataGridTemplateColumn", &DataGridColumn::KlassenTyp(),
                       &DataGridTemplateColumn::Einrichten);
  return typ;
}

void DataGridTemplateColumn::Einrichten() {
  CellTemplateProperty = VelmorProperty<>::Register<DataGridTemplateColumn, DataTemplateRef>(
      "CellTemplate", PropertyMetadata<DataTemplateRef>{.Changed = Struktur<DataTemplateRef>()});
  // Registered without a change callback, unlike CellTemplate: ErzeugeEditor reads this template
  // on each call, so a new one applies from the next editor on, and the cells already displayed do
  // not depend on it.
  CellEditingTemplateProperty =
      VelmorProperty<>::Register<DataGridTemplateColumn, DataTemplateRef>("CellEditingTemplate");
}

Ref<UIElement> DataGridTemplateColumn::ErzeugeElement() {
  auto p = Neu<ContentPresenter>();
  p->SetValue(ContentPresenter::ContentTemplateProperty, CellTemplate(), Vorrang::Lokal);
  return p;
}

// The item itself becomes the content, and the template decides how it looks. For any state but
// Vorhanden the content is set to null, so that a reused cell does not go on showing the previous
// row.
void DataGridTemplateColumn::ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) {
  if (auto* p = dynamic_cast<ContentPresenter*>(&element))
    p->SetValue(ContentPresenter::ContentProperty, zustand == Zeilenzustand::Vorhanden ? item : nullptr,
                Vorrang::Lokal);
}

// Without an editing template there is no editor; CellTemplate is not used as a substitute.
Ref<UIElement> DataGridTemplateColumn::ErzeugeEditor() {
  const DataTemplateRef vorlage = CellEditingTemplate();
  if (!vorlage)
    return nullptr;
  auto p = Neu<ContentPresenter>();
  p->SetValue(ContentPresenter::ContentTemplateProperty, vorlage, Vorrang::Lokal);
  return p;
}

bool DataGridTemplateColumn::ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string*) {
  auto* p = dynamic_cast<ContentPresenter*>(&editor);
  if (!p)
    return false;
  p->SetValue(ContentPresenter::ContentProperty, item, Vorrang::Lokal);
  return true;
}

}  // namespace velmor::ui
