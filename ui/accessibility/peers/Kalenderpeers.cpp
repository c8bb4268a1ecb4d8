#include "ui/accessibility/peers/Kalenderpeers.h"

#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderzellen.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {

constexpr std::int32_t kSpalten = 7;
constexpr std::int32_t kRasterSpalten = 4;

template <class P>
std::shared_ptr<IAutomationMuster> Selbst(P* peer) {
  return std::static_pointer_cast<P>(peer->shared_from_this());
}

template <class T>
std::weak_ptr<T> Typisiert(T* element) {
  return std::static_pointer_cast<T>(element->shared_from_this());
}

Ref<UIElement> RefVon(UIElement* e) {
  return e ? std::static_pointer_cast<UIElement>(e->shared_from_this()) : nullptr;
}

std::string Text(Standardtext id) {
  return std::string(Standardtexte::Text(id));
}

// Hängt teil mit "; " an, ohne Trenner an einen leeren Text.
void HaengeAn(std::string& ziel, std::string_view teil) {
  if (!ziel.empty())
    ziel += "; ";
  ziel += teil;
}

AutomationZustand OhneAusgewaehlt(AutomationZustand z, bool gewaehlt) {
  z = z & ~AutomationZustand::Ausgewaehlt;
  return gewaehlt ? (z | AutomationZustand::Ausgewaehlt) : z;
}

}  // namespace

// ---- Calendar -----------------------------------------------------------------------------------

const Typ& CalendarAutomationPeer::KlassenTyp() {
  static const Typ typ("CalendarAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

CalendarAutomationPeer::CalendarAutomationPeer(Calendar* kalender) : UIElementAutomationPeer(kalender) {}

Calendar& CalendarAutomationPeer::Kalender() const {
  return static_cast<Calendar&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> CalendarAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Selection)
    return Selbst<CalendarAutomationPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string CalendarAutomationPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  return name.empty() ? Kalender().Zeitraum() : name;
}

bool CalendarAutomationPeer::CanSelectMultiple() const {
  const CalendarSelectionMode modus = Kalender().SelectionMode();
  return modus == CalendarSelectionMode::SingleRange || modus == CalendarSelectionMode::MultipleRange;
}

std::vector<Ref<UIElement>> CalendarAutomationPeer::GetSelection() const {
  std::vector<UIElement*> roh;
  Kalender().SammleAuswahl(roh);
  std::vector<Ref<UIElement>> gewaehlt;
  gewaehlt.reserve(roh.size());
  for (UIElement* e : roh)
    gewaehlt.push_back(RefVon(e));
  return gewaehlt;
}

// ---- Raster -------------------------------------------------------------------------------------

const Typ& KalendergitterPeer::KlassenTyp() {
  static const Typ typ("KalendergitterPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

KalendergitterPeer::KalendergitterPeer(UIElement* gitter) : UIElementAutomationPeer(gitter) {}

bool KalendergitterPeer::IstTagesraster() const {
  return Besitzer()->TypVon().IstEin(Kalendergitter::KlassenTyp());
}

std::shared_ptr<IAutomationMuster> KalendergitterPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::Grid || art == PatternInterface::Table)
    return Selbst<KalendergitterPeer>(this);
  return UIElementAutomationPeer::GetPattern(art);
}

std::string KalendergitterPeer::GetName() const {
  std::string name = UIElementAutomationPeer::GetName();
  if (!IstTagesraster())
    return name;
  const auto& gitter = static_cast<const Kalendergitter&>(*Besitzer());
  Calendar* kalender = gitter.Besitzer();
  if (kalender && kalender->Anzahl() > 1)
    return kalender->Monatstitel(gitter.Block());
  return name;
}

std::int32_t KalendergitterPeer::RowCount() const {
  return IstTagesraster() ? 6 : 3;
}

std::int32_t KalendergitterPeer::ColumnCount() const {
  return IstTagesraster() ? kSpalten : kRasterSpalten;
}

// ---- Wochenzeile und Wochentagskopf -------------------------------------------------------------

const Typ& KalenderzeilePeer::KlassenTyp() {
  static const Typ typ("KalenderzeilePeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

KalenderzeilePeer::KalenderzeilePeer(Kalenderzeile* zeile)
    : UIElementAutomationPeer(zeile), zeile_(Typisiert(zeile)) {}

std::int32_t KalenderzeilePeer::GetPositionInSet() const {
  const auto zeile = zeile_.lock();
  return zeile ? zeile->Zeile() + 1 : 0;
}

const Typ& KalenderkopfPeer::KlassenTyp() {
  static const Typ typ("KalenderkopfPeer", &UIElementAutomationPeer::KlassenTyp());
  return typ;
}

KalenderkopfPeer::KalenderkopfPeer(Kalenderkopf* kopf)
    : UIElementAutomationPeer(kopf), kopf_(Typisiert(kopf)) {}

std::string KalenderkopfPeer::GetName() const {
  const auto kopf = kopf_.lock();
  Calendar* kalender = kopf ? kopf->Besitzer() : nullptr;
  if (!kalender)
    return {};
  const auto namen = kalender->Format().Wochentage();
  if (namen.size() < static_cast<std::size_t>(kSpalten))
    return {};
  const int tag = ((kopf->Spalte() + kalender->FirstDayOfWeek()) % kSpalten + kSpalten) % kSpalten;
  return namen[static_cast<std::size_t>(tag)];
}

std::int32_t KalenderkopfPeer::GetPositionInSet() const {
  const auto kopf = kopf_.lock();
  return kopf ? kopf->Spalte() + 1 : 0;
}

// ---- Navigationsknöpfe --------------------------------------------------------------------------

const Typ& KalenderknopfPeer::KlassenTyp() {
  static const Typ typ("KalenderknopfPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

KalenderknopfPeer::KalenderknopfPeer(Kalenderknopf* knopf)
    : ButtonBaseAutomationPeer(knopf), knopf_(Typisiert(knopf)) {}

std::string KalenderknopfPeer::GetName() const {
  const auto knopf = knopf_.lock();
  Calendar* kalender = knopf ? knopf->Besitzer() : nullptr;
  return kalender ? kalender->KnopfName(knopf->Rolle(), knopf->Block()) : ButtonBaseAutomationPeer::GetName();
}

std::string KalenderknopfPeer::GetHelpText() const {
  const auto knopf = knopf_.lock();
  // Rolle 2 ist der Titel, der die Ansicht wechselt.
  return knopf && knopf->Rolle() == 2 ? Text(Standardtext::AnsichtWechseln)
                                      : ButtonBaseAutomationPeer::GetHelpText();
}

// ---- Tagesknopf ---------------------------------------------------------------------------------

const Typ& CalendarDayButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("CalendarDayButtonAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

CalendarDayButtonAutomationPeer::CalendarDayButtonAutomationPeer(CalendarDayButton* knopf)
    : ButtonBaseAutomationPeer(knopf) {}

CalendarDayButton& CalendarDayButtonAutomationPeer::Tag() const {
  return static_cast<CalendarDayButton&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> CalendarDayButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::GridItem || art == PatternInterface::SelectionItem ||
      art == PatternInterface::TableItem)
    return Selbst<CalendarDayButtonAutomationPeer>(this);
  return ButtonBaseAutomationPeer::GetPattern(art);
}

std::string CalendarDayButtonAutomationPeer::GetName() const {
  const auto& tag = Tag();
  Calendar* kalender = tag.Besitzer();
  if (!kalender || !tag.HatDatum())
    return {};
  const Kalenderformat& format = kalender->Format();
  return format.Formatiere(tag.Datum(), format.LangesDatum());
}

std::string CalendarDayButtonAutomationPeer::GetHelpText() const {
  std::string hilfe = ButtonBaseAutomationPeer::GetHelpText();
  const auto& tag = Tag();
  Calendar* kalender = tag.Besitzer();
  if (!kalender || !tag.HatDatum())
    return hilfe;
  if (tag.IsToday())
    HaengeAn(hilfe, Standardtexte::Text(Standardtext::Heute));
  if (tag.IsBlackedOut())
    HaengeAn(hilfe, Standardtexte::Text(Standardtext::NichtVerfuegbar));
  if (kalender->ShowWeekNumbers() && Column() == 0)
    HaengeAn(hilfe, Text(Standardtext::Kalenderwoche) + " " +
                        std::to_string(kalender->Wochennummer(tag.Block(), Row())));
  return hilfe;
}

AutomationZustand CalendarDayButtonAutomationPeer::GetZustand() const {
  const auto& tag = Tag();
  auto z = ButtonBaseAutomationPeer::GetZustand();
  if (tag.IsBlackedOut())
    z = z & ~AutomationZustand::Aktiv;
  return OhneAusgewaehlt(z, tag.IsSelected());
}

std::int32_t CalendarDayButtonAutomationPeer::GetPositionInSet() const {
  return Column() + 1;
}

void CalendarDayButtonAutomationPeer::Invoke() {
  auto& tag = Tag();
  ElementNotEnabledException::WennInaktiv(&tag, Ablehnung::Ausloesen);
  if (!tag.Besitzer() || tag.IsBlackedOut())
    return;
  tag.OnClick();
}

std::int32_t CalendarDayButtonAutomationPeer::Row() const {
  return Tag().Zelle() / kSpalten;
}

std::int32_t CalendarDayButtonAutomationPeer::Column() const {
  return Tag().Zelle() % kSpalten;
}

Ref<UIElement> CalendarDayButtonAutomationPeer::ContainingGrid() const {
  const auto& tag = Tag();
  Calendar* kalender = tag.Besitzer();
  if (!kalender || tag.Block() < 0 || tag.Block() >= kalender->Bloecke())
    return nullptr;
  // Das Tagesraster des Monats liegt über dem Knopf (über seiner Wochenzeile).
  for (Ref<Visual> v = tag.VisualParent(); v; v = v->VisualParent())
    if (v->TypVon().IstEin(Kalendergitter::KlassenTyp())) {
      auto& gitter = static_cast<Kalendergitter&>(*v);
      return gitter.Besitzer() == kalender && gitter.Block() == tag.Block() ? RefVon(&gitter) : nullptr;
    }
  return nullptr;
}

Ref<UIElement> CalendarDayButtonAutomationPeer::SelectionContainer() const {
  return RefVon(Tag().Besitzer());
}

bool CalendarDayButtonAutomationPeer::Pruefe(std::string_view aktion) const {
  const auto& tag = Tag();
  ElementNotEnabledException::WennInaktiv(&tag, aktion);
  if (!tag.HatDatum())
    return false;
  if (tag.IsBlackedOut())
    Ablehnung::Unmoeglich(aktion, Text(Standardtext::NichtVerfuegbar) + ".");
  return true;
}

void CalendarDayButtonAutomationPeer::Select() {
  auto& tag = Tag();
  if (Calendar* kalender = tag.Besitzer(); kalender && Pruefe(Ablehnung::Auswaehlen))
    kalender->PeerWaehle(tag.Datum());
}

void CalendarDayButtonAutomationPeer::AddToSelection() {
  auto& tag = Tag();
  if (Calendar* kalender = tag.Besitzer(); kalender && Pruefe(Ablehnung::ZurAuswahl))
    kalender->PeerFuegeHinzu(tag.Datum());
}

void CalendarDayButtonAutomationPeer::RemoveFromSelection() {
  auto& tag = Tag();
  if (Calendar* kalender = tag.Besitzer(); kalender && Pruefe(Ablehnung::AusAuswahl))
    kalender->PeerEntferne(tag.Datum());
}

// ---- Monats- und Jahreszelle --------------------------------------------------------------------

const Typ& CalendarButtonAutomationPeer::KlassenTyp() {
  static const Typ typ("CalendarButtonAutomationPeer", &ButtonBaseAutomationPeer::KlassenTyp());
  return typ;
}

CalendarButtonAutomationPeer::CalendarButtonAutomationPeer(CalendarButton* knopf)
    : ButtonBaseAutomationPeer(knopf) {}

CalendarButton& CalendarButtonAutomationPeer::Zelle() const {
  return static_cast<CalendarButton&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> CalendarButtonAutomationPeer::GetPattern(PatternInterface art) {
  if (art == PatternInterface::GridItem || art == PatternInterface::TableItem)
    return Selbst<CalendarButtonAutomationPeer>(this);
  return ButtonBaseAutomationPeer::GetPattern(art);
}

std::string CalendarButtonAutomationPeer::GetName() const {
  const auto& zelle = Zelle();
  Calendar* kalender = zelle.Besitzer();
  if (!kalender || !zelle.HatDatum())
    return {};
  const Kalenderformat& format = kalender->Format();
  switch (kalender->DisplayMode()) {
    case CalendarMode::Year:
      return format.Formatiere(zelle.Datum(), format.MonatJahr());
    case CalendarMode::Decade:
      return format.Formatiere(zelle.Datum(), "yyyy");
    case CalendarMode::Month:
      break;
  }
  return {};
}

AutomationZustand CalendarButtonAutomationPeer::GetZustand() const {
  return OhneAusgewaehlt(ButtonBaseAutomationPeer::GetZustand(), Zelle().HasSelectedDays());
}

std::int32_t CalendarButtonAutomationPeer::GetPositionInSet() const {
  return Column() + 1;
}

std::int32_t CalendarButtonAutomationPeer::Row() const {
  return Zelle().Index() / kRasterSpalten;
}

std::int32_t CalendarButtonAutomationPeer::Column() const {
  return Zelle().Index() % kRasterSpalten;
}

Ref<UIElement> CalendarButtonAutomationPeer::ContainingGrid() const {
  Calendar* kalender = Zelle().Besitzer();
  return kalender ? RefVon(kalender->Tabelle()) : nullptr;
}

}  // namespace velmor::ui
