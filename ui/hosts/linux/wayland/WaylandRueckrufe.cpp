/*
 * Supplies the listener tables through which libwayland delivers events. A handler receives the
 * number from WaylandGriff as user data, has Auf resolve it to the connection, window or buffer,
 * and passes the converted arguments to a method there. The xdg_wm_base ping is answered directly
 * on its proxy instead. Each table is an array of function pointers indexed by event opcode, so
 * its order and the parameter types must follow the protocol exactly. The public accessors hand
 * out these arrays for registration, and the conversion helpers bound the strings and arrays that
 * arrive.
 */
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandPuffer.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

namespace velmor::ui {

namespace {

using Fn = void (*)();

using R = WaylandRueckrufe;
using V = WaylandVerbindung;
using W = WaylandFenster;

// The primary template stands for the buffer. A further owner type needs its own specialisation,
// or its handles would be looked up as buffers and find no target.
template <class T>
constexpr WaylandArt kArt = WaylandArt::Puffer;
template <>
constexpr WaylandArt kArt<WaylandVerbindung> = WaylandArt::Verbindung;
template <>
constexpr WaylandArt kArt<WaylandFenster> = WaylandArt::Fenster;

// Schritte 2 bis 5 jedes Rückrufs: Besitzer auflösen, Handler rufen, Fehler behalten. Ein Fenster
// wird für die Dauer des Handlers gehalten: schliesst es sich darin, lebt es bis zum Ende.
template <class T, class F>
void Auf(void* daten, F&& f) noexcept {
  try {
    // The void pointer stored by Neu is cast straight back to T, so Neu must have been given a
    // pointer to exactly that type. A freed handle or one of another kind gives nullptr, and the
    // event is dropped silently.
    auto* ziel = static_cast<T*>(WaylandGriff::Ziel(kArt<T>, daten));
    if (!ziel)
      return;
    if constexpr (std::is_same_v<T, WaylandFenster>) {
      auto halt = ziel->weak_from_this().lock();
      f(*ziel);
    } else {
      f(*ziel);
    }
  } catch (...) {
    // libwayland calls these functions from C code, and they are noexcept. An exception leaving
    // here would end the process, so it is recorded and the event loop goes on.
    Ausnahmefalle::MerkeAktuellen();
  }
}

// Die Ereignisse, die das System nicht braucht.
void Leer0(void*, void*) noexcept {}
// An unused event still needs an entry, because libwayland calls whatever stands at its opcode.
// The parameters must match the event's arguments, since the call goes through a pointer without
// type information.
void Leer1i(void*, void*, std::int32_t) noexcept {}
void Leer1u(void*, void*, std::uint32_t) noexcept {}
void Leer1s(void*, void*, const char*) noexcept {}
void Leer2u(void*, void*, std::uint32_t, std::uint32_t) noexcept {}
void Leer2i(void*, void*, std::int32_t, std::int32_t) noexcept {}
void Leer3i(void*, void*, std::int32_t, std::int32_t, std::int32_t) noexcept {}
void Leer1u1i(void*, void*, std::uint32_t, std::int32_t) noexcept {}
void AusgabeGeometrie(void*, void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      const char*, const char*, std::int32_t) noexcept {}
void AusgabeModus(void*, void*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) noexcept {}

// Casts the handlers to the untyped function pointer that libwayland expects. The compiler
// therefore no longer checks their order or their parameters against the protocol.
template <class... F>
std::array<Fn, sizeof...(F)> Tafel(F... f) noexcept {
  return {reinterpret_cast<Fn>(f)...};
}

// ---- wl_registry ----
void RegistryGlobal(void* d, void*, std::uint32_t name, const char* schnittstelle,
                    std::uint32_t version) noexcept {
  Auf<V>(d, [&](V& v) {
    // An announcement without an interface name is skipped, since nothing could be bound by it.
    if (schnittstelle)
      v.Global(name, R::Text(schnittstelle, R::kNamenBytes), version);
  });
}
void RegistryEntfernt(void* d, void*, std::uint32_t name) noexcept {
  Auf<V>(d, [&](V& v) { v.GlobalEntfernt(name); });
}
const auto kRegistry = Tafel(&RegistryGlobal, &RegistryEntfernt);

// ---- wl_callback ----
void RueckrufFertig(void* d, void* rueckruf, std::uint32_t) noexcept {
  // The proxy is passed along so that the window can tell which of its callbacks has fired.
  Auf<W>(d, [&](W& w) { w.RahmenFertig(rueckruf); });
}
const auto kRueckruf = Tafel(&RueckrufFertig);

// ---- xdg_wm_base: ohne Nutzdaten, die Antwort geht auf demselben Proxy ----
void WmBasePing(void*, void* proxy, std::uint32_t serial) noexcept {
  try {
    // Opcode 3 is pong, the fourth entry of the xdg_wm_base requests. The serial goes back
    // unchanged, because the compositor uses it to match the answer to its ping.
    Wayland::Sende(proxy, 3, nullptr, {wa::U(serial)});
  } catch (...) {
    Ausnahmefalle::MerkeAktuellen();
  }
}
const auto kWmBasis = Tafel(&WmBasePing);

// ---- xdg_surface, xdg_toplevel, wp_fractional_scale_v1, wl_surface ----
void XdgSurfaceKonfiguriert(void* d, void*, std::uint32_t serial) noexcept {
  Auf<W>(d, [&](W& w) { w.Konfiguriert(serial); });
}
const auto kXdgSurface = Tafel(&XdgSurfaceKonfiguriert);

void ToplevelKonfiguriert(void* d, void*, std::int32_t breite, std::int32_t hoehe,
                          wl_array* zustaende) noexcept {
  Auf<W>(d, [&](W& w) {
    // The states are copied into a local array. The span passed on is valid only during the call,
    // so the window must copy whatever it wants to keep.
    std::uint32_t z[R::kMaxZustaende];
    const std::size_t n = R::Zustaende(zustaende, z);
    w.ToplevelKonfiguriert(breite, hoehe, std::span<const std::uint32_t>(z, n));
  });
}
void ToplevelSchliessen(void* d, void*) noexcept {
  Auf<W>(d, [](W& w) { w.SchliessenVerlangt(); });
}
const auto kToplevel = Tafel(&ToplevelKonfiguriert, &ToplevelSchliessen);

void FraktionalSkalierung(void* d, void*, std::uint32_t skalierung) noexcept {
  // The protocol sends the scale in 120ths, so 180 means 1.5. The raw number goes to
  // AusFraktional.
  Auf<W>(d, [&](W& w) { w.SetzeSkalierung(LinuxMass::AusFraktional(skalierung), true); });
}
const auto kBruchteil = Tafel(&FraktionalSkalierung);

void OberflaecheBetreten(void* d, void*, void* ausgabe) noexcept {
  Auf<W>(d, [&](W& w) { w.BetreteAusgabe(ausgabe); });
}
void OberflaecheVerlassen(void* d, void*, void* ausgabe) noexcept {
  Auf<W>(d, [&](W& w) { w.VerlasseAusgabe(ausgabe); });
}
// The last two entries take the preferred buffer scale and transform, which a compositor sends
// from version 6 of wl_surface.
const auto kOberflaeche = Tafel(&OberflaecheBetreten, &OberflaecheVerlassen, &Leer1i, &Leer1u);

// ---- wl_output ----
void AusgabeSkalierung(void* d, void* ausgabe, std::int32_t faktor) noexcept {
  // The handle leads to the connection, not to a single output, so the proxy must say which output
  // changed.
  Auf<V>(d, [&](V& v) { v.AusgabeSkalierung(ausgabe, faktor); });
}
// Order: geometry, mode, done, scale, name, description. The scale handler must stay at index 3.
const auto kAusgabe = Tafel(&AusgabeGeometrie, &AusgabeModus, &Leer0, &AusgabeSkalierung, &Leer1s, &Leer1s);

// ---- wl_seat ----
void SitzFaehigkeiten(void* d, void*, std::uint32_t faehigkeiten) noexcept {
  Auf<V>(d, [&](V& v) { v.SitzFaehigkeiten(faehigkeiten); });
}
const auto kSitz = Tafel(&SitzFaehigkeiten, &Leer1s);

// ---- wl_pointer ----
void ZeigerBetreten(void* d, void*, std::uint32_t serial, void* flaeche, wl_fixed_t x,
                    wl_fixed_t y) noexcept {
  // Coordinates arrive as wl_fixed_t in 1/256 units, so a raw 384 is 1.5. They pass through Fest
  // before the connection sees them as double.
  Auf<V>(d, [&](V& v) { v.ZeigerBetreten(serial, flaeche, R::Fest(x), R::Fest(y)); });
}
void ZeigerVerlassen(void* d, void*, std::uint32_t, void*) noexcept {
  Auf<V>(d, [](V& v) { v.ZeigerVerlassen(); });
}
void ZeigerBewegt(void* d, void*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) noexcept {
  Auf<V>(d, [&](V& v) { v.ZeigerBewegt(R::Fest(x), R::Fest(y)); });
}
void ZeigerTaste(void* d, void*, std::uint32_t serial, std::uint32_t, std::uint32_t taste,
                 std::uint32_t zustand) noexcept {
  // State 1 means pressed and 0 released. The time stamp is not passed on, but the serial is.
  Auf<V>(d, [&](V& v) { v.ZeigerTaste(serial, taste, zustand == 1); });
}
void ZeigerAchse(void* d, void*, std::uint32_t, std::uint32_t achse, wl_fixed_t wert) noexcept {
  // The final false marks a continuous value in surface units, which has to be converted from
  // fixed point.
  Auf<V>(d, [&](V& v) { v.ZeigerAchse(achse, R::Fest(wert), false); });
}
void ZeigerRahmen(void* d, void*) noexcept {
  Auf<V>(d, [](V& v) { v.ZeigerRahmen(); });
}
void ZeigerAchse120(void* d, void*, std::uint32_t achse, std::int32_t wert) noexcept {
  // Here the value is already a whole number in 120ths of a wheel step, so Fest must not be
  // applied. A full step is 120, and a finer wheel may send 30 for a quarter.
  Auf<V>(d, [&](V& v) { v.ZeigerAchse(achse, static_cast<double>(wert), true); });
}
// Axis source, axis stop, the older discrete steps and the relative direction go to empty
// handlers. Value120 must stay at index 9.
const auto kZeiger = Tafel(&ZeigerBetreten, &ZeigerVerlassen, &ZeigerBewegt, &ZeigerTaste, &ZeigerAchse,
                           &ZeigerRahmen, &Leer1u, &Leer2u, &Leer1u1i, &ZeigerAchse120, &Leer2u);

// ---- wl_keyboard ----
void TastaturBelegung(void* d, void*, std::uint32_t format, std::int32_t fd, std::uint32_t groesse) noexcept {
  bool angenommen = false;
  Auf<V>(d, [&](V& v) {
    // Set before the handler is called, so the connection counts as owner of the descriptor from
    // then on, even if it throws. Closing it here as well could hit a descriptor that has already
    // been closed and reused.
    angenommen = true;
    v.TastaturBelegung(format, fd, groesse);
  });
  // Ohne Empfänger gehört der Deskriptor niemandem: schliessen, damit er nicht ausläuft.
  if (!angenommen && fd >= 0)
    Libc::Close(fd);
}
// The array of keys already held down on entry is not passed on.
void TastaturBetreten(void* d, void*, std::uint32_t serial, void* flaeche, wl_array*) noexcept {
  Auf<V>(d, [&](V& v) { v.TastaturBetreten(serial, flaeche); });
}
void TastaturVerlassen(void* d, void*, std::uint32_t, void*) noexcept {
  Auf<V>(d, [](V& v) { v.TastaturVerlassen(); });
}
void TastaturTaste(void* d, void*, std::uint32_t serial, std::uint32_t, std::uint32_t taste,
                   std::uint32_t zustand) noexcept {
  Auf<V>(d, [&](V& v) { v.TastaturTaste(serial, taste, zustand == 1); });
}
void TastaturModifikatoren(void* d, void*, std::uint32_t, std::uint32_t gedrueckt, std::uint32_t eingerastet,
                           std::uint32_t gesperrt, std::uint32_t gruppe) noexcept {
  // The order follows the protocol: depressed, latched, locked, then the layout group. All four
  // are bare numbers, so swapped arguments would compile unnoticed.
  Auf<V>(d, [&](V& v) { v.TastaturModifikatoren(gedrueckt, eingerastet, gesperrt, gruppe); });
}
void TastaturWiederholung(void* d, void*, std::int32_t rate, std::int32_t verzoegerung) noexcept {
  // The protocol gives the rate in keys per second and the delay in milliseconds. A rate of 0
  // means no repeat.
  Auf<V>(d, [&](V& v) { v.TastaturWiederholung(rate, verzoegerung); });
}
const auto kTastatur = Tafel(&TastaturBelegung, &TastaturBetreten, &TastaturVerlassen, &TastaturTaste,
                             &TastaturModifikatoren, &TastaturWiederholung);

// ---- wl_touch ----
void BeruehrungAb(void* d, void*, std::uint32_t, std::uint32_t, void* flaeche, std::int32_t id, wl_fixed_t x,
                  wl_fixed_t y) noexcept {
  Auf<V>(d, [&](V& v) { v.Beruehrung(V::Beruehrungsart::Ab, flaeche, id, R::Fest(x), R::Fest(y)); });
}
void BeruehrungAuf(void* d, void*, std::uint32_t, std::uint32_t, std::int32_t id) noexcept {
  Auf<V>(d, [&](V& v) {
    // The up event carries neither surface nor position. NaN stands in for the coordinates,
    // because 0,0 would be a valid point. It compares unequal even to itself, so the receiver must
    // test for it with isnan or go by the kind of touch.
    v.Beruehrung(V::Beruehrungsart::Auf, nullptr, id, std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::quiet_NaN());
  });
}
void BeruehrungBewegt(void* d, void*, std::uint32_t, std::int32_t id, wl_fixed_t x, wl_fixed_t y) noexcept {
  // Motion names no surface either. The id is what links it to the surface given with the down
  // event.
  Auf<V>(d, [&](V& v) { v.Beruehrung(V::Beruehrungsart::Bewegt, nullptr, id, R::Fest(x), R::Fest(y)); });
}
void BeruehrungAbbruch(void* d, void*) noexcept {
  Auf<V>(d, [](V& v) { v.BeruehrungAbbruch(); });
}
// Frame, shape and orientation go to empty handlers. Cancel is at index 4 and applies to the whole
// touch sequence, which is why it carries no id.
const auto kBeruehrung =
    Tafel(&BeruehrungAb, &BeruehrungAuf, &BeruehrungBewegt, &Leer0, &BeruehrungAbbruch, &Leer3i, &Leer2i);

// ---- wl_data_device ----
void DatenAngebot(void* d, void*, void* angebot) noexcept {
  // The new offer is announced before its types and before the enter or selection event that
  // refers to it, so the connection has to remember the proxy from here on.
  Auf<V>(d, [&](V& v) { v.NeuesAngebot(angebot); });
}
void DatenBetreten(void* d, void*, std::uint32_t serial, void* flaeche, wl_fixed_t x, wl_fixed_t y,
                   void* angebot) noexcept {
  Auf<V>(d, [&](V& v) { v.ZiehenBetreten(serial, flaeche, R::Fest(x), R::Fest(y), angebot); });
}
void DatenVerlassen(void* d, void*) noexcept {
  Auf<V>(d, [](V& v) { v.ZiehenVerlassen(); });
}
void DatenBewegt(void* d, void*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) noexcept {
  Auf<V>(d, [&](V& v) { v.ZiehenBewegt(R::Fest(x), R::Fest(y)); });
}
void DatenAbgelegt(void* d, void*) noexcept {
  Auf<V>(d, [](V& v) { v.ZiehenAbgelegt(); });
}
void DatenAuswahl(void* d, void*, void* angebot) noexcept {
  // A null offer is a regular value here and means that there is no selection any more.
  Auf<V>(d, [&](V& v) { v.Auswahl(angebot); });
}
const auto kDatengeraet =
    Tafel(&DatenAngebot, &DatenBetreten, &DatenVerlassen, &DatenBewegt, &DatenAbgelegt, &DatenAuswahl);

// ---- wl_data_offer ----
void AngebotTyp(void* d, void* angebot, const char* mime) noexcept {
  // Arrives once for each type offered, so the connection has to collect the names per offer.
  Auf<V>(d, [&](V& v) { v.AngebotTyp(angebot, R::Text(mime, R::kNamenBytes)); });
}
void AngebotQuellAktionen(void* d, void* angebot, std::uint32_t aktionen) noexcept {
  Auf<V>(d, [&](V& v) { v.AngebotQuellAktionen(angebot, aktionen); });
}
const auto kAngebot = Tafel(&AngebotTyp, &AngebotQuellAktionen, &Leer1u);

// ---- wl_data_source ----
void QuelleSenden(void* d, void* quelle, const char* mime, std::int32_t fd) noexcept {
  bool angenommen = false;
  Auf<V>(d, [&](V& v) {
    angenommen = true;
    v.QuelleSenden(quelle, R::Text(mime, R::kNamenBytes), fd);
  });
  // As with the keymap, a descriptor without a receiver is closed here. Left open, it would also
  // keep the program at the other end of the pipe waiting for the end of the data.
  if (!angenommen && fd >= 0)
    Libc::Close(fd);
}
void QuelleAbgebrochen(void* d, void* quelle) noexcept {
  Auf<V>(d, [&](V& v) { v.QuelleAbgebrochen(quelle); });
}
void QuelleFertig(void* d, void* quelle) noexcept {
  Auf<V>(d, [&](V& v) { v.QuelleFertig(quelle); });
}
void QuelleAktion(void* d, void* quelle, std::uint32_t aktion) noexcept {
  Auf<V>(d, [&](V& v) { v.QuelleAktion(quelle, aktion); });
}
// The accepted type and the performed drop go to empty handlers. The finished event at index 4 is
// a separate one and reaches the connection.
const auto kQuelle = Tafel(&Leer1s, &QuelleSenden, &QuelleAbgebrochen, &Leer0, &QuelleFertig, &QuelleAktion);

// ---- zwp_text_input_v3 ----
void TextBetreten(void* d, void*, void* flaeche) noexcept {
  Auf<V>(d, [&](V& v) { v.TextBetreten(flaeche); });
}
void TextVerlassen(void* d, void*, void*) noexcept {
  Auf<V>(d, [](V& v) { v.TextVerlassen(); });
}
void TextVorlaeufig(void* d, void*, const char* text, std::int32_t anfang, std::int32_t) noexcept {
  // The cursor start is passed on as the protocol counts it, in bytes of the UTF-8 text, and the
  // cursor end is dropped. A null text stays distinct from an empty one through TextOderNichts.
  Auf<V>(d, [&](V& v) { v.TextVorlaeufig(R::TextOderNichts(text, R::kTextBytes), anfang); });
}
void TextUebernehmen(void* d, void*, const char* text) noexcept {
  Auf<V>(d, [&](V& v) { v.TextUebernehmen(R::TextOderNichts(text, R::kTextBytes)); });
}
void TextFertig(void* d, void*, std::uint32_t) noexcept {
  // By the protocol, preedit and commit text are only pending until this event, which applies them
  // together. The serial is not passed on.
  Auf<V>(d, [](V& v) { v.TextFertig(); });
}
const auto kTexteingabe =
    Tafel(&TextBetreten, &TextVerlassen, &TextVorlaeufig, &TextUebernehmen, &Leer2u, &TextFertig);

// ---- wl_buffer ----
void PufferFrei(void* d, void*) noexcept {
  // The compositor has finished reading, so the pixels may be written again. If the buffer was
  // disposed in the meantime, its handle is gone and nothing happens.
  Auf<WaylandPuffer>(d, [](WaylandPuffer& p) { p.belegt = false; });
}
const auto kPuffer = Tafel(&PufferFrei);

// Pairs each table with its interface name, taking the count from the array itself. When
// libwayland registers a listener it learns no length, so no interface may be bound at a version
// whose events go beyond the end of its table.
const R::Tafel kAlle[] = {
    {"wl_registry", kRegistry.data(), kRegistry.size()},
    {"wl_callback", kRueckruf.data(), kRueckruf.size()},
    {"xdg_wm_base", kWmBasis.data(), kWmBasis.size()},
    {"xdg_surface", kXdgSurface.data(), kXdgSurface.size()},
    {"xdg_toplevel", kToplevel.data(), kToplevel.size()},
    {"wp_fractional_scale_v1", kBruchteil.data(), kBruchteil.size()},
    {"wl_surface", kOberflaeche.data(), kOberflaeche.size()},
    {"wl_output", kAusgabe.data(), kAusgabe.size()},
    {"wl_seat", kSitz.data(), kSitz.size()},
    {"wl_pointer", kZeiger.data(), kZeiger.size()},
    {"wl_keyboard", kTastatur.data(), kTastatur.size()},
    {"wl_touch", kBeruehrung.data(), kBeruehrung.size()},
    {"wl_data_device", kDatengeraet.data(), kDatengeraet.size()},
    {"wl_data_offer", kAngebot.data(), kAngebot.size()},
    {"wl_data_source", kQuelle.data(), kQuelle.size()},
    {"zwp_text_input_v3", kTexteingabe.data(), kTexteingabe.size()},
    {"wl_buffer", kPuffer.data(), kPuffer.size()},
};

}  // namespace

// The limit bounds the search for the end of the string, and kMaxEinheiten is passed as the bound
// for the converted result. Null gives an empty string; where null has a meaning of its own,
// TextOderNichts is the one to use.
std::string WaylandRueckrufe::Text(const char* text, std::int64_t grenze) {
  if (!text)
    return {};
  return Textumwandlung::AusUtf8(text, Textumwandlung::Laenge(text, grenze), kMaxEinheiten);
}

std::optional<std::string> WaylandRueckrufe::TextOderNichts(const char* text, std::int64_t grenze) {
  if (!text)
    return std::nullopt;
  return Text(text, grenze);
}

// Copies at most kMaxZustaende states and returns how many were written. The rest of the target
// keeps its old content, so callers may read only that many entries.
std::size_t WaylandRueckrufe::Zustaende(const wl_array* feld, std::uint32_t (&ziel)[kMaxZustaende]) noexcept {
  if (!feld || !feld->data)
    return 0;
  // The size of a wl_array is in bytes: 12 bytes give 3 states, and 14 also give 3 because an
  // incomplete value at the end is dropped.
  const std::size_t n = std::min(feld->size / 4, kMaxZustaende);
  std::memcpy(ziel, feld->data, n * 4);
  return n;
}

std::span<const WaylandRueckrufe::Tafel> WaylandRueckrufe::Alle() noexcept {
  return kAlle;
}
// libwayland keeps the pointer and does not copy the table, which is why these arrays have static
// lifetime. The user data registered with a table must be a handle of the kind its handlers
// resolve: Verbindung for the registry, Fenster for the callback, Puffer for the buffer. With any
// other kind, Ziel returns nullptr and the events vanish without an error.
const void* WaylandRueckrufe::Registry() noexcept {
  return kRegistry.data();
}
const void* WaylandRueckrufe::Rueckruf() noexcept {
  return kRueckruf.data();
}
// Needs no handle, since the ping handler ignores its user data.
const void* WaylandRueckrufe::WmBasis() noexcept {
  return kWmBasis.data();
}
const void* WaylandRueckrufe::XdgSurface() noexcept {
  return kXdgSurface.data();
}
const void* WaylandRueckrufe::Toplevel() noexcept {
  return kToplevel.data();
}
const void* WaylandRueckrufe::Bruchteil() noexcept {
  return kBruchteil.data();
}
const void* WaylandRueckrufe::Oberflaeche() noexcept {
  return kOberflaeche.data();
}
const void* WaylandRueckrufe::Ausgabe() noexcept {
  return kAusgabe.data();
}
const void* WaylandRueckrufe::Sitz() noexcept {
  return kSitz.data();
}
const void* WaylandRueckrufe::Zeiger() noexcept {
  return kZeiger.data();
}
const void* WaylandRueckrufe::Tastatur() noexcept {
  return kTastatur.data();
}
const void* WaylandRueckrufe::Beruehrung() noexcept {
  return kBeruehrung.data();
}
const void* WaylandRueckrufe::Datengeraet() noexcept {
  return kDatengeraet.data();
}
const void* WaylandRueckrufe::Angebot() noexcept {
  return kAngebot.data();
}
const void* WaylandRueckrufe::Quelle() noexcept {
  return kQuelle.data();
}
const void* WaylandRueckrufe::Texteingabe() noexcept {
  return kTexteingabe.data();
}
// WaylandPuffer registers this with its own handle. Without it belegt would not be cleared when
// the compositor releases the buffer.
const void* WaylandRueckrufe::Puffer() noexcept {
  return kPuffer.data();
}

}  // namespace velmor::ui
