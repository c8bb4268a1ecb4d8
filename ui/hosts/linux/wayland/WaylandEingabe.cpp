// Die Eingabe der Wayland-Verbindung: Sitz, Zeiger, Tastatur, Berührung, Texteingabe und das
// Zeigerbild. Jedes Ereignis trägt die Zeit der eigenen monotonen Uhr, nicht die des Compositors.
// Ein Handler eines Fensters kann Fenster schliessen: geliefert wird deshalb nur an ein Fenster,
// das noch eingetragen ist, und es wird für die Dauer der Lieferung gehalten.

#include <wayland-cursor.h>

#include <string>

#include "ui/core/Cursor.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxCursor.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandPuffer.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/WaylandTexteingabe.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

namespace velmor::ui {

namespace {

constexpr std::uint32_t kHatZeiger = 1, kHatTastatur = 2, kHatBeruehrung = 4;
// wl_seat; release der Geräte gibt es ab Version 3
constexpr std::uint32_t kGetPointer = 0, kGetKeyboard = 1, kGetTouch = 2, kFreigabeAbVersion = 3;
// wl_pointer, wl_keyboard, wl_touch
constexpr std::uint32_t kSetCursor = 0, kPointerRelease = 1, kKeyboardRelease = 0, kTouchRelease = 0;
// wl_surface
constexpr std::uint32_t kAttach = 1, kDamage = 2, kCommit = 6;
// zwp_text_input_v3
constexpr std::uint32_t kEnable = 1, kDisable = 2, kSetContentType = 5, kSetCursorRectangle = 6,
                        kTextCommit = 7;

constexpr std::uint32_t kMaus = 1;
constexpr float kGehalten = 0.5f;

}  // namespace

bool WaylandVerbindung::Lebt(WaylandFenster* fenster) const noexcept {
  if (!fenster)
    return false;
  for (const auto& [flaeche, f] : fenster_)
    if (f == fenster)
      return true;
  return false;
}

void WaylandVerbindung::Liefere(WaylandFenster* fenster, const EingabeEreignis& e) {
  if (!Lebt(fenster))
    return;
  if (auto halt = fenster->weak_from_this().lock())
    fenster->Gib(e);
}

// ---- Sitz ----

void WaylandVerbindung::SitzFaehigkeiten(std::uint32_t faehigkeiten) {
  if (!sitz_)
    return;
  const struct {
    std::uint32_t bit;
    void** geraet;
    std::uint32_t opcode, freigabe;
    const wl_interface* schnittstelle;
    const void* zuhoerer;
  } geraete[] = {
      {kHatZeiger, &zeiger_, kGetPointer, kPointerRelease, kern_->Pointer, WaylandRueckrufe::Zeiger()},
      {kHatTastatur, &tastatur_, kGetKeyboard, kKeyboardRelease, kern_->Keyboard,
       WaylandRueckrufe::Tastatur()},
      {kHatBeruehrung, &beruehrung_, kGetTouch, kTouchRelease, kern_->Touch, WaylandRueckrufe::Beruehrung()},
  };
  for (const auto& g : geraete) {
    if ((faehigkeiten & g.bit) && !*g.geraet) {
      *g.geraet = Wayland::Sende(sitz_, g.opcode, g.schnittstelle, {wa::N()});
      if (*g.geraet)
        Wayland::ProxyAddListener(*g.geraet, g.zuhoerer, selbst_);
    } else if (!(faehigkeiten & g.bit) && *g.geraet) {
      // Ein entzogenes Gerät bekommt nie wieder Ereignisse, auch wenn die Fähigkeit zurückkommt
      // (so wlroots): es wird freigegeben und bei der Rückkehr neu angelegt.
      Entziehe(g.bit);
      if (sitzVersion_ >= kFreigabeAbVersion)
        Wayland::SendeZerstoerend(std::exchange(*g.geraet, nullptr), g.freigabe);
      else
        Wayland::ProxyDestroy(std::exchange(*g.geraet, nullptr));
    }
  }
}

void WaylandVerbindung::Entziehe(std::uint32_t faehigkeit) {
  if (faehigkeit == kHatZeiger) {
    zeigerFenster_ = nullptr;
    tasten_ = ZeigerTasten::Keine;
    rad_ = WaylandRad();
  } else if (faehigkeit == kHatTastatur) {
    TastaturVerlassen();
  } else {
    BeruehrungAbbruch();
  }
}

// ---- Zeiger ----

EingabeEreignis WaylandVerbindung::Mausereignis(EingabeArt art, ZeigerTasten geaendert, float druck) const {
  return EingabeEreignis::Zeiger(art, kMaus, ZeigerArt::Maus, tasten_, geaendert, Modifikatoren(),
                                 Libc::JetztMs(), zeigerX_, zeigerY_, druck);
}

void WaylandVerbindung::ZeigerBetreten(std::uint32_t serial, void* flaeche, double x, double y) {
  zeigerSerial_ = letzteSerial_ = serial;
  zeigerFenster_ = FensterVon(flaeche);
  ZeigeZeigerbild(zeigerFenster_ ? zeigerFenster_->Zeigerbild() : Cursors::Arrow());
  ZeigerBewegt(x, y);
}

void WaylandVerbindung::ZeigerVerlassen() {
  if (zeigerFenster_)
    Liefere(zeigerFenster_, Mausereignis(EingabeArt::ZeigerVerlassen, ZeigerTasten::Keine, kGehalten));
  zeigerFenster_ = nullptr;
}

void WaylandVerbindung::ZeigerBewegt(double x, double y) {
  zeigerX_ = x;
  zeigerY_ = y;
  if (zeigerFenster_)
    Liefere(zeigerFenster_, Mausereignis(EingabeArt::ZeigerBewegt, ZeigerTasten::Keine,
                                         tasten_ != ZeigerTasten::Keine ? kGehalten : 0.0f));
}

void WaylandVerbindung::ZeigerTaste(std::uint32_t serial, std::uint32_t taste, bool gedrueckt) {
  letzteSerial_ = serial;
  if (gedrueckt)
    knopfSerial_ = serial;
  const ZeigerTasten t = LinuxZeiger::TasteAusEvdev(taste);
  if (t == ZeigerTasten::Keine)
    return;
  tasten_ = gedrueckt ? (tasten_ | t) : (tasten_ & ~t);
  if (zeigerFenster_)
    Liefere(zeigerFenster_,
            Mausereignis(gedrueckt ? EingabeArt::ZeigerGedrueckt : EingabeArt::ZeigerLosgelassen, t,
                         tasten_ != ZeigerTasten::Keine ? kGehalten : 0.0f));
}

void WaylandVerbindung::Rolle(const LinuxZeiger::Rad& rad) {
  if (zeigerFenster_)
    Liefere(zeigerFenster_, EingabeEreignis::Rad(kMaus, Modifikatoren(), Libc::JetztMs(), zeigerX_, zeigerY_,
                                                 rad.Dx, rad.Dy));
}

void WaylandVerbindung::ZeigerAchse(std::uint32_t achse, double wert, bool in120steln) {
  if (const auto rad = rad_.Achse(achse, in120steln, wert, sitzVersion_))
    Rolle(*rad);
}

void WaylandVerbindung::ZeigerRahmen() {
  if (const auto rad = rad_.Rahmen())
    Rolle(*rad);
}

// ---- Tastatur ----

void WaylandVerbindung::TastaturBelegung(std::uint32_t format, std::int32_t fd, std::uint32_t groesse) {
  xkb_.TastaturBelegung(format, fd, groesse);
}

void WaylandVerbindung::TastaturBetreten(std::uint32_t serial, void* flaeche) {
  tastaturSerial_ = letzteSerial_ = serial;
  tastaturFenster_ = FensterVon(flaeche);
}

void WaylandVerbindung::TastaturVerlassen() {
  wiederholung_.Halte();
  tastaturFenster_ = nullptr;
  xkb_.Verlassen();
}

void WaylandVerbindung::TastaturTaste(std::uint32_t serial, std::uint32_t taste, bool gedrueckt) {
  letzteSerial_ = serial;
  const std::int64_t jetzt = Libc::JetztMs();
  if (gedrueckt && xkb_.Wiederholt(taste))
    wiederholung_.Beginne(static_cast<std::int32_t>(taste), jetzt);
  else if (!gedrueckt && wiederholung_.naechste != Tastenwiederholung::kNichts &&
           wiederholung_.taste == static_cast<std::int32_t>(taste))
    wiederholung_.Halte();
  Taste(taste, gedrueckt, false, jetzt);
}

void WaylandVerbindung::TastaturModifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet,
                                              std::uint32_t gesperrt, std::uint32_t gruppe) {
  xkb_.TastaturModifikatoren(gedrueckt, eingerastet, gesperrt, gruppe);
}

void WaylandVerbindung::TastaturWiederholung(std::int32_t rate, std::int32_t verzoegerung) {
  wiederholung_.Setze(rate, verzoegerung);
}

void WaylandVerbindung::WiederholeTaste(std::int32_t taste, std::int64_t jetzt) {
  Taste(static_cast<std::uint32_t>(taste), true, true, jetzt);
}

void WaylandVerbindung::Taste(std::uint32_t taste, bool gedrueckt, bool wiederholung, std::int64_t zeit) {
  WaylandFenster* fenster = tastaturFenster_;
  if (!fenster || !Lebt(fenster))
    return;
  auto halt = fenster->weak_from_this().lock();
  xkb_.Taste(
      taste, gedrueckt, wiederholung, zeit,
      [this](const EingabeEreignis& e) { Liefere(tastaturFenster_, e); },
      [this]() -> Kompositionsfolge* {
        return Lebt(tastaturFenster_) ? &tastaturFenster_->Komposition() : nullptr;
      });
}

// ---- Berührung ----

void WaylandVerbindung::Beruehrung(Beruehrungsart art, void* flaeche, std::int32_t id, double x, double y) {
  const EingabeArt a = art == Beruehrungsart::Ab    ? EingabeArt::ZeigerGedrueckt
                       : art == Beruehrungsart::Auf ? EingabeArt::ZeigerLosgelassen
                                                    : EingabeArt::ZeigerBewegt;
  beruehrungen_.Beruehrung(a, art == Beruehrungsart::Ab ? FensterVon(flaeche) : nullptr, id, x, y,
                           Modifikatoren(), Libc::JetztMs(),
                           [this](WaylandFenster* f, const EingabeEreignis& e) { Liefere(f, e); });
}

void WaylandVerbindung::BeruehrungAbbruch() {
  beruehrungen_.Abbruch(Modifikatoren(), Libc::JetztMs(),
                        [this](WaylandFenster* f, const EingabeEreignis& e) { Liefere(f, e); });
}

// ---- Texteingabe ----

void WaylandVerbindung::TextBetreten(void* flaeche) {
  textFenster_ = FensterVon(flaeche);
  texteingabeAngewandt_ = false;
  WendeTexteingabeAn();
}

void WaylandVerbindung::TextVerlassen() {
  if (WaylandFenster* f = textFenster_; Lebt(f)) {
    auto halt = f->weak_from_this().lock();
    texteingabe_.Verlassen(&f->Komposition(), Libc::JetztMs());
  }
  textFenster_ = nullptr;
  texteingabeAngewandt_ = false;
}

void WaylandVerbindung::TextVorlaeufig(std::optional<std::string> text, std::int32_t cursor) {
  texteingabe_.vorlaeufig = std::move(text);
  texteingabe_.cursor = cursor;
}

void WaylandVerbindung::TextUebernehmen(std::optional<std::string> text) {
  texteingabe_.uebernommen = std::move(text);
}

void WaylandVerbindung::TextFertig() {
  if (WaylandFenster* f = textFenster_; Lebt(f)) {
    auto halt = f->weak_from_this().lock();
    texteingabe_.Fertig(&f->Komposition(), Libc::JetztMs());
  }
}

void WaylandVerbindung::WendeTexteingabeAn() {
  if (!texteingabeObjekt_)
    return;
  const auto a = WaylandTexteingabe::Plane(textFenster_ && textFenster_ == texteingabeFenster_,
                                           texteingabeZustand_, texteingabeAngewandt_);
  void* t = texteingabeObjekt_;
  if (a.Einschalten)
    Wayland::Sende(t, kEnable, nullptr, {});
  if (a.Inhaltsart)
    Wayland::Sende(t, kSetContentType, nullptr, {wa::U(a.Hinweise), wa::U(a.Zweck)});
  if (a.Rechteck) {
    const auto& r = *a.Rechteck;
    Wayland::Sende(t, kSetCursorRectangle, nullptr, {wa::I(r[0]), wa::I(r[1]), wa::I(r[2]), wa::I(r[3])});
  }
  if (a.Ausschalten)
    Wayland::Sende(t, kDisable, nullptr, {});
  if (a.Uebergeben)
    Wayland::Sende(t, kTextCommit, nullptr, {});
  texteingabeAngewandt_ = a.An;
}

void WaylandVerbindung::SetzeTexteingabe(WaylandFenster* fenster, const TexteingabeZustand& zustand) {
  texteingabeZustand_ = zustand;
  texteingabeFenster_ = fenster;
  WendeTexteingabeAn();
}

// ---- Zeigerbild ----

void WaylandVerbindung::SetzeZeiger(WaylandFenster* fenster) {
  if (fenster && fenster == zeigerFenster_)
    ZeigeZeigerbild(fenster->Zeigerbild());
}

WaylandPuffer* WaylandVerbindung::Zeigerpuffer(const CursorRef& cursor) {
  if (const auto it = zeigerpuffer_.find(cursor); it != zeigerpuffer_.end())
    return it->second.get();
  if (zeigerpuffer_.size() >= kMaxZeigerpuffer)
    std::erase_if(zeigerpuffer_, [this](const auto& p) { return p.second.get() != zeigerpufferAktiv_; });
  const graphics::BitmapSource& bild = *cursor->Bild();
  try {
    auto puffer = std::make_unique<WaylandPuffer>(shm_, *kern_, bild.PixelWidth(), bild.PixelHeight(), true);
    const auto pixel = puffer->Pixel();
    if (!LinuxCursor::Kopiere(bild, pixel.data(), static_cast<std::int64_t>(pixel.size())))
      return nullptr;
    return zeigerpuffer_.emplace(cursor, std::move(puffer)).first->second.get();
  } catch (const std::exception&) {
    // Das Bild der Art aus dem Thema tritt an seine Stelle.
    return nullptr;
  }
}

wl_cursor_image* WaylandVerbindung::Themenbild(CursorArt art) const {
  if (!cursorThema_)
    return nullptr;
  for (const std::string_view name : LinuxCursor::Namen(art)) {
    const std::string n(name);
    if (wl_cursor* c = Wayland::CursorThemeGetCursor(cursorThema_, n.c_str()); c && c->image_count > 0)
      return c->images[0];
  }
  return art == CursorArt::Arrow ? nullptr : Themenbild(CursorArt::Arrow);
}

void WaylandVerbindung::ZeigeZeigerbild(const CursorRef& cursor) {
  if (!zeiger_)
    return;
  const CursorRef& c = cursor ? cursor : Cursors::Arrow();
  if (!c->Bild() && c->Art() == CursorArt::None) {
    Wayland::Sende(zeiger_, kSetCursor, nullptr, {wa::U(zeigerSerial_), wa::O(nullptr), wa::I(0), wa::I(0)});
    return;
  }
  if (!cursorFlaeche_)
    return;
  void* puffer = nullptr;
  std::int32_t breite = 0, hoehe = 0, x = 0, y = 0;
  if (c->Bild()) {
    if (WaylandPuffer* p = Zeigerpuffer(c)) {
      puffer = p->Proxy();
      breite = p->Breite();
      hoehe = p->Hoehe();
      x = c->HotspotX();
      y = c->HotspotY();
      zeigerpufferAktiv_ = p;
    }
  }
  if (!puffer) {
    wl_cursor_image* bild = Themenbild(c->Art());
    if (!bild)
      return;
    puffer = Wayland::CursorImageGetBuffer(bild);
    if (!puffer)
      return;
    breite = static_cast<std::int32_t>(bild->width);
    hoehe = static_cast<std::int32_t>(bild->height);
    x = static_cast<std::int32_t>(bild->hotspot_x);
    y = static_cast<std::int32_t>(bild->hotspot_y);
    zeigerpufferAktiv_ = nullptr;
  }
  Wayland::Sende(cursorFlaeche_, kAttach, nullptr, {wa::O(puffer), wa::I(0), wa::I(0)});
  Wayland::Sende(cursorFlaeche_, kDamage, nullptr, {wa::I(0), wa::I(0), wa::I(breite), wa::I(hoehe)});
  Wayland::Sende(cursorFlaeche_, kCommit, nullptr, {});
  Wayland::Sende(zeiger_, kSetCursor, nullptr,
                 {wa::U(zeigerSerial_), wa::O(cursorFlaeche_), wa::I(x), wa::I(y)});
}

}  // namespace velmor::ui
