/*
 * Runs a libwayland server on a thread of its own and lets a test script it from outside. Public
 * methods hand their work to Fuehre, which queues it, wakes the event loop and blocks until Wecker
 * has run it there. In the other direction Verteile receives the client's requests and notes them
 * in Zustand, from which the query methods return copies. While the thread runs, protocol state is
 * touched on it alone, so sperre guards just the queue. BereiteClientVor has to come before the
 * client connects.
 */
#include "Skriptcompositor.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-server.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include "fractional-scale-v1-server-protocol.h"
#include "text-input-unstable-v3-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "xdg-decoration-unstable-v1-server-protocol.h"
#include "xdg-shell-server-protocol.h"

namespace velmor::ui::test {

namespace {

// What the server knows of one wl_surface and the role objects hanging on it. The resource
// pointers become null when the client destroys the objects, but the Flaeche itself lives as long
// as the compositor, so a test can still read the stand of a closed window.
struct Flaeche {
  Flaechenstand stand;
  wl_resource* flaeche = nullptr;
  wl_resource* xdg = nullptr;
  wl_resource* toplevel = nullptr;
  wl_resource* bruchteil = nullptr;
  wl_resource* anhang = nullptr;
  // Tells a commit after attach from one without; anhang alone can't, because it keeps its value
  // past the commit.
  bool angehaengt = false;
  std::int32_t massstab = 1, schaden = 0;
  // Frame callbacks wait in neueRahmen until the next commit moves them to offeneRahmen;
  // RahmenFertig answers just the latter.
  std::vector<wl_resource*> neueRahmen, offeneRahmen;
  // Committed buffers not yet released, oldest first and each at most once.
  std::deque<wl_resource*> belegt;
};

// An offer made by BieteAn. It stays in angebote after the client destroys it, with r null, so its
// number remains valid. With schweigt set, receive gets neither data nor an end of file.
struct Angebot {
  wl_resource* r = nullptr;
  std::map<std::string, std::string> daten;
  bool schweigt = false;
};

// An output or a seat, the two kinds of global that a test can add and remove while running. id
// comes from naechsteId and is not the name in the client's registry; ressourcen holds one entry
// per binding.
struct Global {
  std::uint32_t id;
  wl_global* global;
  bool ausgabe;
  std::int32_t skalierung = 1;
  std::vector<wl_resource*> ressourcen;
};

}  // namespace

struct Skriptcompositor::Zustand {
  Optionen optionen;
  wl_display* anzeige = nullptr;
  wl_event_loop* schleife = nullptr;
  wl_client* client = nullptr;
  // The listener must stay the first member, because the callback casts the wl_listener pointer
  // straight back to Clientwacht.
  struct Clientwacht {
    wl_listener l{};
    Skriptcompositor::Zustand* z = nullptr;
  } clientEnde;
  wl_resource* wmBasis = nullptr;
  std::vector<std::unique_ptr<Flaeche>> flaechen;
  // Windows in the order of their get_toplevel requests; the position is the number tests use.
  // Entries are not removed, so closing window 0 leaves window 1 at index 1.
  std::vector<Flaeche*> fenster;
  std::vector<std::unique_ptr<Global>> globale;
  std::vector<std::uint32_t> pongs;
  std::vector<wl_resource*> zeiger, tastaturen, beruehrungen, texteingaben;
  std::vector<std::pair<std::string, std::string>> anfragen;
  wl_resource* zeigerflaeche = nullptr;
  std::vector<std::unique_ptr<Angebot>> angebote;
  std::vector<wl_resource*> datengeraete, quellen;
  // Write ends taken from receive on silent offers, held open until the destructor so that the
  // client's read finds no end.
  std::vector<int> gehalten;
  std::vector<std::string> fehler;
  std::uint32_t naechsteId = 1, serial = 100;
  int weckfd = -1;
  wl_event_source* weckquelle = nullptr;
  std::mutex sperre;
  std::deque<std::pair<std::function<void()>, std::promise<void>>> arbeiten;
  // Written and read on the server thread, since the destructor sets it through Fuehre; it
  // therefore needs no lock.
  bool ende = false;
  std::thread thread;

  // Null for a negative or too large number, which turns a call for an unknown window into one
  // without effect.
  Flaeche* Fenster(std::int32_t i) {
    return i >= 0 && i < static_cast<std::int32_t>(fenster.size()) ? fenster[i] : nullptr;
  }
  Global* Finde(std::uint32_t id) {
    for (auto& g : globale)
      if (g->id == id)
        return g.get();
    return nullptr;
  }
};

namespace {

using Z = Skriptcompositor::Zustand;

int Verteile(const void* impl, void* ziel, std::uint32_t opcode, const wl_message* msg, wl_argument* args);

Flaeche* Von(wl_resource* r) {
  return r ? static_cast<Flaeche*>(wl_resource_get_user_data(r)) : nullptr;
}

// Der laufende Compositor, für die Zerstörungsrückrufe ohne eigene Daten; je Test einer.
Z* aktuell = nullptr;

// Watches a client buffer. libwayland-server creates shm buffers itself, so they don't carry
// Zerstoert as their destructor and need this listener to leave the lists. As in Clientwacht, l
// must come first for the cast.
struct Pufferwacht {
  wl_listener l{};
  Z* z = nullptr;
};

// Removes a dying resource from the places in the state that may hold it. A pointer left behind
// would later be used to send an event to freed memory. Calling it twice for one resource does no
// harm, since the second pass finds nothing.
void EntferneRessource(Z* z, wl_resource* r) {
  for (auto& f : z->flaechen) {
    std::erase(f->belegt, r);
    std::erase(f->neueRahmen, r);
    std::erase(f->offeneRahmen, r);
    if (f->anhang == r)
      f->anhang = nullptr;
    for (wl_resource** p : {&f->flaeche, &f->xdg, &f->toplevel, &f->bruchteil})
      if (*p == r)
        *p = nullptr;
  }
  for (auto& g : z->globale)
    std::erase(g->ressourcen, r);
  if (z->wmBasis == r)
    z->wmBasis = nullptr;
  for (auto* liste :
       {&z->zeiger, &z->tastaturen, &z->beruehrungen, &z->texteingaben, &z->datengeraete, &z->quellen})
    std::erase(*liste, r);
  for (auto& a : z->angebote)
    if (a->r == r)
      a->r = nullptr;
  if (z->zeigerflaeche == r)
    z->zeigerflaeche = nullptr;
}

// Carries out wl_surface.commit. A commit with a buffer appends a copy of its pixels to the stand,
// one without a preceding attach counts as an empty commit, and one after attaching null does
// neither. Then pending damage is reset and pending frame callbacks become open ones, while the
// scale stays for later commits.
void Uebergib(Z* z, Flaeche* f) {
  if (f->angehaengt && f->anhang) {
    wl_shm_buffer* b = wl_shm_buffer_get(f->anhang);
    if (!b) {
      z->fehler.push_back("kein shm-Puffer");
      return;
    }
    Anhang a;
    a.Breite = wl_shm_buffer_get_width(b);
    a.Hoehe = wl_shm_buffer_get_height(b);
    a.Massstab = f->massstab;
    a.Schadenszahl = f->schaden;
    // Both sides must divide evenly by the scale: 101 × 100 at scale 2 leaves 101 % 2 = 1 and
    // fails. The violation is kept for Protokollfehler and also sent as a protocol error, which is
    // fatal to the client's connection.
    if (a.Breite % f->massstab != 0 || a.Hoehe % f->massstab != 0) {
      z->fehler.push_back("Puffer " + std::to_string(a.Breite) + " × " + std::to_string(a.Hoehe) +
                          " bei Massstab " + std::to_string(f->massstab));
      wl_resource_post_error(f->flaeche, WL_SURFACE_ERROR_INVALID_SIZE,
                             "Puffergrösse kein Vielfaches des Massstabs");
      return;
    }
    const std::int32_t schritt = wl_shm_buffer_get_stride(b);
    a.Pixel.resize(static_cast<std::size_t>(a.Breite) * a.Hoehe);
    // The pool is memory shared with the client, which could shrink the file behind it; libwayland
    // catches the resulting SIGBUS only between begin_access and end_access.
    wl_shm_buffer_begin_access(b);
    const auto* daten = static_cast<const std::uint8_t*>(wl_shm_buffer_get_data(b));
    // Copied row by row because the stride may exceed the width. With a width of 100 and a stride
    // of 448, row 1 is read from byte 448 but stored from pixel 100, and the 48 padding bytes are
    // dropped. A pixel is taken to be four bytes.
    for (std::int32_t y = 0; y < a.Hoehe; ++y)
      std::memcpy(a.Pixel.data() + static_cast<std::size_t>(y) * a.Breite,
                  daten + static_cast<std::size_t>(y) * schritt, static_cast<std::size_t>(a.Breite) * 4);
    wl_shm_buffer_end_access(b);
    f->stand.Anhaenge.push_back(std::move(a));
    // A buffer committed again before its release keeps its single place, so GibFrei does not
    // release it twice.
    bool schonBelegt = false;
    for (auto* p : f->belegt)
      schonBelegt |= p == f->anhang;
    if (!schonBelegt) {
      f->belegt.push_back(f->anhang);
      auto* w = new Pufferwacht{};
      w->z = z;
      w->l.notify = [](wl_listener* l, void* daten) {
        auto* w = reinterpret_cast<Pufferwacht*>(l);
        EntferneRessource(w->z, static_cast<wl_resource*>(daten));
        // Unlinking comes before delete, because the link lies inside the object being freed.
        wl_list_remove(&l->link);
        delete w;
      };
      wl_resource_add_destroy_listener(f->anhang, &w->l);
    }
  } else if (!f->angehaengt) {
    ++f->stand.LeereUebergaben;
  }
  f->angehaengt = false;
  f->schaden = 0;
  f->stand.Massstab = f->massstab;
  for (auto* r : f->neueRahmen)
    f->offeneRahmen.push_back(r);
  f->neueRahmen.clear();
}

// The destructor given to resources made here. It also runs while the client is torn down, which
// is why aktuell has to stay set until the display is destroyed.
void Zerstoert(wl_resource* r) {
  if (aktuell)
    EntferneRessource(aktuell, r);
}

// The one dispatcher for the requests of resources created here, used instead of a table of
// handlers per interface. It first creates the new objects a request asks for, then updates the
// state by interface and request name, then logs certain interfaces as text, and destroys the
// resource last. impl is the Zustand passed when the dispatcher was set.
int Verteile(const void* impl, void* ziel, std::uint32_t opcode, const wl_message* msg, wl_argument* args) {
  auto* z = static_cast<Z*>(const_cast<void*>(impl));
  auto* r = static_cast<wl_resource*>(ziel);
  const std::string_view schnittstelle = wl_resource_get_class(r);
  const std::string_view name = msg->name;
  wl_client* client = wl_resource_get_client(r);
  // Neue Objekte entstehen allgemein, mit der Version des Elternobjekts.
  std::vector<wl_resource*> neu;
  int arg = 0;
  // In a signature, digits give the version a request came with and a question mark allows null;
  // neither stands for an argument, so arg must not advance. For "no", as in get_xdg_surface, the
  // new object is args[0] and the surface args[1].
  for (const char* s = msg->signature; *s; ++s) {
    if (*s == '?' || (*s >= '0' && *s <= '9'))
      continue;
    if (*s == 'n') {
      wl_resource* kind =
          wl_resource_create(client, msg->types[arg], wl_resource_get_version(r), args[arg].n);
      // Without a dispatcher the first request on the new object would find no handler. User data
      // starts as null, and the branches below set it where a Flaeche belongs to the object.
      wl_resource_set_dispatcher(kind, &Verteile, z, nullptr, &Zerstoert);
      neu.push_back(kind);
    }
    ++arg;
  }
  // f means something only after the interface has been checked: on a wl_data_offer the same user
  // data is an Angebot, and on many other resources it is null.
  Flaeche* f = Von(r);
  if (schnittstelle == "wl_compositor" && name == "create_surface") {
    z->flaechen.push_back(std::make_unique<Flaeche>());
    Flaeche* nf = z->flaechen.back().get();
    nf->flaeche = neu[0];
    nf->stand.Selbst = neu[0];
    wl_resource_set_user_data(neu[0], nf);
  } else if (schnittstelle == "wl_surface" && f) {
    if (name == "attach") {
      // In a server the object argument points at the wl_object with which a wl_resource begins,
      // hence the detour through void. A null buffer stays null and detaches the content.
      f->anhang = static_cast<wl_resource*>(static_cast<void*>(args[0].o));
      f->angehaengt = true;
    } else if (name == "frame") {
      f->neueRahmen.push_back(neu[0]);
    } else if (name == "commit") {
      Uebergib(z, f);
    } else if (name == "set_buffer_scale") {
      f->massstab = args[0].i;
    } else if (name == "damage_buffer" || name == "damage") {
      ++f->schaden;
    } else if (name == "destroy") {
      f->stand.Zerstoert = true;
    }
  } else if (schnittstelle == "xdg_wm_base") {
    if (name == "get_xdg_surface") {
      Flaeche* g = Von(static_cast<wl_resource*>(static_cast<void*>(args[1].o)));
      g->xdg = neu[0];
      // The xdg_surface shares the Flaeche of its wl_surface, so later requests on either one
      // reach the same state; the toplevel, viewport and other extras below are linked the same
      // way.
      wl_resource_set_user_data(neu[0], g);
    } else if (name == "pong") {
      z->pongs.push_back(args[0].u);
    }
  } else if (schnittstelle == "xdg_surface" && f) {
    if (name == "get_toplevel") {
      f->toplevel = neu[0];
      f->stand.Toplevel = true;
      wl_resource_set_user_data(neu[0], f);
      // A surface becomes a numbered window here, not at create_surface; cursor surfaces therefore
      // take no number.
      z->fenster.push_back(f);
    } else if (name == "ack_configure") {
      f->stand.Bestaetigt.push_back(args[0].u);
    }
  } else if (schnittstelle == "xdg_toplevel" && f) {
    if (name == "set_title")
      f->stand.Titel = args[0].s ? args[0].s : "";
    else if (name == "set_app_id")
      f->stand.AnwendungsId = args[0].s ? args[0].s : "";
    else if (name == "set_parent")
      f->stand.Eltern =
          args[0].o ? Von(static_cast<wl_resource*>(static_cast<void*>(args[0].o)))->flaeche : nullptr;
    // Requests other than title and app id leave their opcode, so set_parent appears both as
    // Eltern and in this list.
    if (name != "set_title" && name != "set_app_id")
      f->stand.Anfragen.push_back(opcode);
  } else if (schnittstelle == "zxdg_decoration_manager_v1" && name == "get_toplevel_decoration") {
    wl_resource_set_user_data(neu[0], Von(static_cast<wl_resource*>(static_cast<void*>(args[1].o))));
  } else if (schnittstelle == "zxdg_toplevel_decoration_v1" && f && name == "set_mode") {
    f->stand.Dekorationsmodus = args[0].u;
  } else if (schnittstelle == "wp_viewporter" && name == "get_viewport") {
    Flaeche* g = Von(static_cast<wl_resource*>(static_cast<void*>(args[1].o)));
    g->stand.HatViewport = true;
    wl_resource_set_user_data(neu[0], g);
  } else if (schnittstelle == "wp_viewport" && f && name == "set_destination") {
    f->stand.ZielBreite = args[0].i;
    f->stand.ZielHoehe = args[1].i;
  } else if (schnittstelle == "wp_fractional_scale_manager_v1" && name == "get_fractional_scale") {
    Flaeche* g = Von(static_cast<wl_resource*>(static_cast<void*>(args[1].o)));
    g->stand.HatBruchteil = true;
    g->bruchteil = neu[0];
    wl_resource_set_user_data(neu[0], g);
  } else if (schnittstelle == "wl_seat") {
    if (name == "get_pointer")
      z->zeiger.push_back(neu[0]);
    else if (name == "get_keyboard")
      z->tastaturen.push_back(neu[0]);
    else if (name == "get_touch")
      z->beruehrungen.push_back(neu[0]);
  } else if (schnittstelle == "zwp_text_input_manager_v3" && name == "get_text_input") {
    z->texteingaben.push_back(neu[0]);
  } else if (schnittstelle == "wl_data_device_manager") {
    if (name == "get_data_device")
      z->datengeraete.push_back(neu[0]);
    else if (name == "create_data_source")
      z->quellen.push_back(neu[0]);
  } else if (schnittstelle == "wl_data_offer" && name == "receive") {
    auto* a = static_cast<Angebot*>(wl_resource_get_user_data(r));
    // The descriptor now belongs to the server, so it must be either kept or closed here; closing
    // it is what tells the reading client that the data has ended.
    const int fd = args[1].h;
    if (a && a->schweigt) {
      z->gehalten.push_back(fd);
    } else {
      // An unknown type writes nothing, and the client reads an empty result.
      if (a)
        if (const auto it = a->daten.find(args[0].s ? args[0].s : ""); it != a->daten.end())
          (void)!write(fd, it->second.data(), it->second.size());
      close(fd);
    }
  }
  // Log for Anfragen: the request name followed by its arguments, separated by spaces. A
  // set_cursor with serial 101, a surface and hotspot 4, 4 becomes "set_cursor 101 Fläche 4 4".
  // Any object that isn't null is written as "Fläche", a data source too, and descriptors and new
  // objects as a question mark.
  if (schnittstelle == "wl_pointer" || schnittstelle == "zwp_text_input_v3" ||
      schnittstelle == "wl_data_offer" || schnittstelle == "wl_data_source" ||
      schnittstelle == "wl_data_device") {
    std::string text(name);
    int i = 0;
    for (const char* s = msg->signature; *s; ++s) {
      if (*s == '?' || (*s >= '0' && *s <= '9'))
        continue;
      text += ' ';
      switch (*s) {
        case 'i':
          text += std::to_string(args[i].i);
          break;
        case 'u':
          text += std::to_string(args[i].u);
          break;
        case 'o':
          text += args[i].o ? "Fläche" : "-";
          break;
        case 's':
          text += args[i].s ? args[i].s : "";
          break;
        default:
          text += '?';
      }
      ++i;
    }
    if (name == "set_cursor")
      z->zeigerflaeche = static_cast<wl_resource*>(static_cast<void*>(args[1].o));
    z->anfragen.emplace_back(schnittstelle, std::move(text));
  }
  // Must stay last, because r is gone afterwards. With a dispatcher of its own the server has to
  // destroy the resource itself; this calls Zerstoert, which clears the remaining pointers to it.
  if (name == "destroy" || name == "release") {
    if (schnittstelle == "wp_fractional_scale_v1" && f)
      f->bruchteil = nullptr;
    if (schnittstelle == "xdg_toplevel" && f)
      f->toplevel = nullptr;
    wl_resource_destroy(r);
  }
  return 0;
}

// Called by libwayland when the client binds a global. Outputs and seats are found again in
// globale by the address of their bind data and get their initial events; for the other globals
// the loop finds no entry and just the resource is created.
void BindeGlobal(wl_client* client, void* daten, std::uint32_t version, std::uint32_t id) {
  auto* paar = static_cast<std::pair<Z*, const wl_interface*>*>(daten);
  Z* z = paar->first;
  wl_resource* r = wl_resource_create(client, paar->second, static_cast<int>(version), id);
  wl_resource_set_dispatcher(r, &Verteile, z, nullptr, &Zerstoert);
  const std::string_view name = paar->second->name;
  if (name == "xdg_wm_base")
    z->wmBasis = r;
  for (auto& g : z->globale)
    if (wl_global_get_user_data(g->global) == daten) {
      g->ressourcen.push_back(r);
      if (g->ausgabe) {
        wl_resource_post_event(r, WL_OUTPUT_GEOMETRY, 0, 0, 300, 200, 0, "Velmor", "Probe", 0);
        wl_resource_post_event(r, WL_OUTPUT_MODE, 3u, 1920, 1080, 60000);
        // wl_output has had scale and done since version 2; an older binding must not receive
        // them.
        if (version >= 2) {
          wl_resource_post_event(r, WL_OUTPUT_SCALE, g->skalierung);
          wl_resource_post_event(r, WL_OUTPUT_DONE);
        }
      } else if (name == "wl_seat") {
        // A new seat announces no devices. The client learns of pointer, keyboard or touch when a
        // test calls SetzeFaehigkeiten.
        wl_resource_post_event(r, WL_SEAT_CAPABILITIES, 0u);
        if (version >= 2)
          wl_resource_post_event(r, WL_SEAT_NAME, "sitz");
      }
    }
}

// Owns the bind data whose raw addresses libwayland keeps. Each pair sits behind a unique_ptr so
// that its address stays the same when the vector grows.
std::vector<std::unique_ptr<std::pair<Z*, const wl_interface*>>>& Bindedaten() {
  static std::vector<std::unique_ptr<std::pair<Z*, const wl_interface*>>> d;
  return d;
}

wl_global* Erzeuge(Z* z, const wl_interface* s, int version) {
  Bindedaten().push_back(std::make_unique<std::pair<Z*, const wl_interface*>>(z, s));
  return wl_global_create(z->anzeige, s, version, Bindedaten().back().get(), &BindeGlobal);
}

// Creates an output or seat and records it under a fresh id. Two outputs and one seat in the
// options get the ids 1, 2 and 3. Everything not marked as an output counts as a seat elsewhere,
// so a third kind would need its own mark.
std::uint32_t NeuesGlobal(Z* z, const wl_interface* s, int version, bool ausgabe, std::int32_t skalierung) {
  auto g = std::make_unique<Global>();
  g->id = z->naechsteId++;
  g->ausgabe = ausgabe;
  g->skalierung = skalierung;
  g->global = Erzeuge(z, s, version);
  z->globale.push_back(std::move(g));
  return z->globale.back()->id;
}

// Ein Sitz über der Version, die libwayland-server kennt: dieselben Nachrichten, eine höhere Zahl.
const wl_interface* Sitzschnittstelle(std::uint32_t version) {
  static wl_interface hoeher = wl_seat_interface;
  if (version <= static_cast<std::uint32_t>(wl_seat_interface.version))
    return &wl_seat_interface;
  // wl_global_create refuses a version above the one in the interface, so the copy carries the
  // requested number. Its name is still wl_seat, and BindeGlobal and Verteile compare names, not
  // addresses.
  hoeher.version = static_cast<int>(version);
  return &hoeher;
}

// Runs the queued work on the server thread whenever weckfd becomes readable. An eventfd adds up
// its writes, so one wake may stand for several jobs and the queue is drained until it is empty.
int Wecker(int fd, std::uint32_t, void* daten) {
  auto* z = static_cast<Z*>(daten);
  std::uint64_t n;
  (void)!read(fd, &n, sizeof n);
  for (;;) {
    std::pair<std::function<void()>, std::promise<void>> a;
    {
      // The lock is held just for taking the job out, so others can queue while it runs.
      std::lock_guard lock(z->sperre);
      if (z->arbeiten.empty())
        break;
      a = std::move(z->arbeiten.front());
      z->arbeiten.pop_front();
    }
    try {
      a.first();
      a.second.set_value();
    } catch (...) {
      // An exception from the job travels through the promise and comes out of fertig.get() in the
      // calling thread instead of ending the server thread.
      a.second.set_exception(std::current_exception());
    }
    // The caller may already be running again at this point: a return from Fuehre means that
    // events were queued, not that they have reached the socket.
    wl_display_flush_clients(z->anzeige);
  }
  return 0;
}

}  // namespace

// Builds display and globals directly, without Fuehre, because the thread starts only at the end.
// The options decide which extensions the client finds.
Skriptcompositor::Skriptcompositor(Optionen optionen) : z_(std::make_unique<Zustand>()) {
  Z* z = z_.get();
  z->optionen = optionen;
  aktuell = z;
  z->anzeige = wl_display_create();
  z->schleife = wl_display_get_event_loop(z->anzeige);
  wl_display_init_shm(z->anzeige);
  // Version 4 is the first in which a wl_surface knows damage_buffer, and surfaces inherit the
  // version of their compositor object.
  Erzeuge(z, &wl_compositor_interface, 4);
  if (!optionen.OhneXdg)
    Erzeuge(z, &xdg_wm_base_interface, 1);
  if (optionen.Viewporter)
    Erzeuge(z, &wp_viewporter_interface, 1);
  if (optionen.Bruchteil)
    Erzeuge(z, &wp_fractional_scale_manager_v1_interface, 1);
  if (optionen.Dekoration)
    Erzeuge(z, &zxdg_decoration_manager_v1_interface, 1);
  if (optionen.Texteingabe)
    Erzeuge(z, &zwp_text_input_manager_v3_interface, 1);
  if (optionen.Datengeraet)
    Erzeuge(z, &wl_data_device_manager_interface, 3);
  for (std::int32_t i = 0; i < optionen.Ausgaben; ++i)
    NeuesGlobal(z, &wl_output_interface, 2, true, 1);
  for (std::int32_t i = 0; i < optionen.Sitze; ++i)
    NeuesGlobal(z, Sitzschnittstelle(optionen.SitzVersion), static_cast<int>(optionen.SitzVersion), false, 1);
  // Non-blocking, so that the read in Wecker can't stall the loop if the counter is already zero.
  z->weckfd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  z->weckquelle = wl_event_loop_add_fd(z->schleife, z->weckfd, WL_EVENT_READABLE, &Wecker, z);
  z->thread = std::thread([z] {
    while (!z->ende) {
      // Waits without a time limit; weckfd or a client socket ends the wait. Sent events are
      // merely buffered, so each pass ends with a flush.
      wl_event_loop_dispatch(z->schleife, -1);
      wl_display_flush_clients(z->anzeige);
    }
  });
}

// The order matters: ende and the client are handled on the server thread, the join makes sure
// nobody uses the display any more, and only then is it destroyed. The bind data goes last because
// the globals point to it until wl_display_destroy.
Skriptcompositor::~Skriptcompositor() {
  Fuehre([this] {
    z_->ende = true;
    // The client goes first, while aktuell still leads Zerstoert to the state.
    if (z_->client)
      wl_client_destroy(std::exchange(z_->client, nullptr));
  });
  z_->thread.join();
  wl_event_source_remove(z_->weckquelle);
  wl_display_destroy(z_->anzeige);
  aktuell = nullptr;
  for (int fd : z_->gehalten)
    close(fd);
  close(z_->weckfd);
  std::erase_if(Bindedaten(), [this](const auto& p) { return p->first == z_.get(); });
}

// Runs a job on the server thread and waits for its end. The wait is what lets callers capture
// local variables by reference and read the results afterwards. It must not be called from a job
// or a request handler, since the server thread would then wait for itself.
void Skriptcompositor::Fuehre(std::function<void()> arbeit) {
  std::future<void> fertig;
  {
    std::lock_guard lock(z_->sperre);
    z_->arbeiten.emplace_back(std::move(arbeit), std::promise<void>());
    // Fetched under the lock, because Wecker may take the entry out of the queue as soon as the
    // lock is released.
    fertig = z_->arbeiten.back().second.get_future();
  }
  const std::uint64_t eins = 1;
  (void)!write(z_->weckfd, &eins, sizeof eins);
  fertig.get();
}

// Connects both ends without a socket file: fds[0] becomes the client on the server side, and
// fds[1] waits in WAYLAND_SOCKET for the next wl_display_connect. libwayland-client removes the
// variable when it takes the descriptor, so each connection needs its own call.
void Skriptcompositor::BereiteClientVor() {
  int fds[2];
  socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
  Fuehre([this, fd = fds[0]] {
    z_->client = wl_client_create(z_->anzeige, fd);
    z_->clientEnde.z = z_.get();
    // Fires however the client ends, through LegeAuf, a protocol error or its own disconnect, so
    // client never points to a freed object. ClientLebt relies on this.
    z_->clientEnde.l.notify = [](wl_listener* l, void*) {
      Z* z = reinterpret_cast<Z::Clientwacht*>(l)->z;
      z->client = nullptr;
      z->wmBasis = nullptr;
    };
    wl_client_add_destroy_listener(z_->client, &z_->clientEnde.l);
  });
  setenv("WAYLAND_SOCKET", std::to_string(fds[1]).c_str(), 1);
}

// Cuts the connection from the server side; the destroy listener then sets client to null.
void Skriptcompositor::LegeAuf() {
  Fuehre([this] {
    if (z_->client)
      wl_client_destroy(z_->client);
  });
}

bool Skriptcompositor::ClientLebt() {
  bool lebt = false;
  Fuehre([&] { lebt = z_->client != nullptr; });
  return lebt;
}

std::uint32_t Skriptcompositor::FuegeAusgabeHinzu(std::int32_t skalierung) {
  std::uint32_t id = 0;
  Fuehre([&] { id = NeuesGlobal(z_.get(), &wl_output_interface, 2, true, skalierung); });
  return id;
}

std::uint32_t Skriptcompositor::FuegeSitzHinzu(std::uint32_t version) {
  std::uint32_t id = 0;
  Fuehre(
      [&] { id = NeuesGlobal(z_.get(), Sitzschnittstelle(version), static_cast<int>(version), false, 1); });
  return id;
}

// The client gets global_remove from its registry, while resources it has already bound live on
// until it destroys them. Afterwards the id is unknown, and Betrete, Verlasse and
// SetzeAusgabeSkalierung do nothing with it.
void Skriptcompositor::EntferneGlobal(std::uint32_t id) {
  Fuehre([&] {
    for (auto it = z_->globale.begin(); it != z_->globale.end(); ++it)
      if ((*it)->id == id) {
        wl_global_destroy((*it)->global);
        z_->globale.erase(it);
        return;
      }
  });
}

void Skriptcompositor::SetzeAusgabeSkalierung(std::uint32_t id, std::int32_t skalierung) {
  Fuehre([&] {
    if (Global* g = z_->Finde(id)) {
      // Kept for later bindings, while the loop informs the present ones; done tells the client
      // that the group of changes is complete.
      g->skalierung = skalierung;
      for (auto* r : g->ressourcen) {
        wl_resource_post_event(r, WL_OUTPUT_SCALE, skalierung);
        wl_resource_post_event(r, WL_OUTPUT_DONE);
      }
    }
  });
}

std::vector<std::uint32_t> Skriptcompositor::Ausgaben() {
  std::vector<std::uint32_t> ids;
  Fuehre([&] {
    for (auto& g : z_->globale)
      if (g->ausgabe)
        ids.push_back(g->id);
  });
  return ids;
}

std::vector<std::uint32_t> Skriptcompositor::Sitze() {
  std::vector<std::uint32_t> ids;
  Fuehre([&] {
    for (auto& g : z_->globale)
      if (!g->ausgabe)
        ids.push_back(g->id);
  });
  return ids;
}

// Counts bindings, not outputs: one output bound twice gives 2, and a removed output no longer
// counts.
std::int32_t Skriptcompositor::GebundeneAusgaben() {
  std::int32_t n = 0;
  Fuehre([&] {
    for (auto& g : z_->globale)
      if (g->ausgabe)
        n += static_cast<std::int32_t>(g->ressourcen.size());
  });
  return n;
}

// Closed windows still count, because fenster never shrinks.
std::int32_t Skriptcompositor::Fensterzahl() {
  std::int32_t n = 0;
  Fuehre([&] { n = static_cast<std::int32_t>(z_->fenster.size()); });
  return n;
}

Flaechenstand Skriptcompositor::Stand(std::int32_t fenster) {
  Flaechenstand s;
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster)) {
      s = f->stand;
      // The two counts are filled in at the moment of the query. Frame callbacks not yet committed
      // are included, although RahmenFertig would not answer them. An unknown window gives an
      // untouched Flaechenstand.
      s.OffeneRahmen = static_cast<std::int32_t>(f->offeneRahmen.size() + f->neueRahmen.size());
      s.BelegtePuffer = static_cast<std::int32_t>(f->belegt.size());
    }
  });
  return s;
}

std::uint32_t Skriptcompositor::Konfiguriere(std::int32_t fenster, std::int32_t breite, std::int32_t hoehe,
                                             std::vector<std::uint32_t> zustaende) {
  std::uint32_t serial = 0;
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    if (!f || !f->toplevel || !f->xdg)
      return;
    wl_array feld;
    wl_array_init(&feld);
    for (std::uint32_t s : zustaende)
      *static_cast<std::uint32_t*>(wl_array_add(&feld, sizeof s)) = s;
    // The size and states take effect only with the xdg_surface configure that follows, so the
    // toplevel event has to go first.
    xdg_toplevel_send_configure(f->toplevel, breite, hoehe, &feld);
    wl_array_release(&feld);
    // The counter is shared with the input events and starts at 100, so the first serial handed
    // out is 101. A test looks for the returned value in Bestaetigt; 0 means that nothing was
    // sent.
    serial = ++z_->serial;
    xdg_surface_send_configure(f->xdg, serial);
  });
  return serial;
}

void Skriptcompositor::Schliesse(std::int32_t fenster) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->toplevel)
      xdg_toplevel_send_close(f->toplevel);
  });
}

// wert counts in 120ths, as the protocol lays down: 180 means a scale of 1.5.
void Skriptcompositor::Bruchteil(std::int32_t fenster, std::uint32_t wert) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->bruchteil)
      wp_fractional_scale_v1_send_preferred_scale(f->bruchteil, wert);
  });
}

// The event names an output by the client's own object, so it is sent once for each binding; an
// output the client has not bound causes none.
void Skriptcompositor::Betrete(std::int32_t fenster, std::uint32_t ausgabe) {
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    Global* g = z_->Finde(ausgabe);
    if (f && g && f->flaeche)
      for (auto* r : g->ressourcen)
        wl_surface_send_enter(f->flaeche, r);
  });
}

void Skriptcompositor::Verlasse(std::int32_t fenster, std::uint32_t ausgabe) {
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    Global* g = z_->Finde(ausgabe);
    if (f && g && f->flaeche)
      for (auto* r : g->ressourcen)
        wl_surface_send_leave(f->flaeche, r);
  });
}

void Skriptcompositor::RahmenFertig(std::int32_t fenster) {
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    if (!f)
      return;
    // The list is moved out first, because wl_resource_destroy runs Zerstoert, which erases from
    // offeneRahmen and would otherwise change the vector being walked.
    auto offen = std::move(f->offeneRahmen);
    f->offeneRahmen.clear();
    for (auto* r : offen) {
      wl_callback_send_done(r, 0);
      // done ends the callback for the client, so the server must drop its resource as well.
      wl_resource_destroy(r);
    }
  });
}

// Releases the oldest buffers first and stops early when none are left: 5 requested with 2 in use
// releases 2. The buffer resources remain, and the client may attach them again.
void Skriptcompositor::GibFrei(std::int32_t fenster, std::int32_t anzahl) {
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    while (f && anzahl-- > 0 && !f->belegt.empty()) {
      wl_buffer_send_release(f->belegt.front());
      f->belegt.pop_front();
    }
  });
}

void Skriptcompositor::Ping(std::uint32_t serial) {
  Fuehre([&] {
    if (z_->wmBasis)
      xdg_wm_base_send_ping(z_->wmBasis, serial);
  });
}

std::vector<std::uint32_t> Skriptcompositor::Pongs() {
  std::vector<std::uint32_t> p;
  Fuehre([&] { p = z_->pongs; });
  return p;
}

std::vector<std::string> Skriptcompositor::Protokollfehler() {
  std::vector<std::string> f;
  Fuehre([&] { f = z_->fehler; });
  return f;
}

// An empty job: when it returns, the server thread has passed through Wecker once and earlier jobs
// are done.
void Skriptcompositor::Runde() {
  Fuehre([] {});
}

// ---- Eingabe ----

namespace {

// Wayland coordinates carry 8 fractional bits, so 10.5 is sent as 2688 and finer steps than 1/256
// are lost.
wl_fixed_t Fest(double wert) {
  return wl_fixed_from_double(wert);
}

}  // namespace

void Skriptcompositor::SetzeFaehigkeiten(std::uint32_t faehigkeiten) {
  Fuehre([&] {
    for (auto& g : z_->globale)
      if (!g->ausgabe)
        for (auto* r : g->ressourcen)
          wl_seat_send_capabilities(r, faehigkeiten);
  });
}

// A name other than the three compared here gives the number of text inputs.
std::int32_t Skriptcompositor::Geraete(std::string_view schnittstelle) {
  std::int32_t n = 0;
  Fuehre([&] {
    n = static_cast<std::int32_t>(schnittstelle == "wl_pointer"    ? z_->zeiger.size()
                                  : schnittstelle == "wl_keyboard" ? z_->tastaturen.size()
                                  : schnittstelle == "wl_touch"    ? z_->beruehrungen.size()
                                                                   : z_->texteingaben.size());
  });
  return n;
}

void Skriptcompositor::ZeigerBetrete(std::int32_t fenster, double x, double y) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->zeiger)
        wl_pointer_send_enter(r, ++z_->serial, f->flaeche, Fest(x), Fest(y));
  });
}

void Skriptcompositor::ZeigerVerlasse(std::int32_t fenster) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->zeiger)
        wl_pointer_send_leave(r, ++z_->serial, f->flaeche);
  });
}

// The x coordinate swings by one so that successive events differ: x = 10 with anzahl = 3 sends
// 10, 11, 10. They are queued in a single job.
void Skriptcompositor::ZeigerBewege(double x, double y, std::int32_t anzahl) {
  Fuehre([&] {
    for (std::int32_t i = 0; i < anzahl; ++i)
      for (auto* r : z_->zeiger)
        wl_pointer_send_motion(r, 0, Fest(x + i % 2), Fest(y));
  });
}

void Skriptcompositor::ZeigerTaste(std::uint32_t taste, bool gedrueckt) {
  Fuehre([&] {
    for (auto* r : z_->zeiger)
      wl_pointer_send_button(r, ++z_->serial, 0, taste, gedrueckt ? 1u : 0u);
  });
}

void Skriptcompositor::ZeigerAchse(std::uint32_t achse, double wert, bool in120steln) {
  Fuehre([&] {
    for (auto* r : z_->zeiger) {
      // The 120ths are an integer event of newer pointers: there 120 is one wheel notch, a
      // fraction in wert is cut off, and older pointers get nothing.
      if (!in120steln)
        wl_pointer_send_axis(r, 0, achse, Fest(wert));
      else if (wl_resource_get_version(r) >= WL_POINTER_AXIS_VALUE120_SINCE_VERSION)
        wl_pointer_send_axis_value120(r, achse, static_cast<std::int32_t>(wert));
    }
  });
}

void Skriptcompositor::ZeigerRahmen() {
  Fuehre([&] {
    for (auto* r : z_->zeiger)
      if (wl_resource_get_version(r) >= WL_POINTER_FRAME_SINCE_VERSION)
        wl_pointer_send_frame(r);
  });
}

// Format and size are passed on as given, so the announced size may differ from the file's real
// one. Sending duplicates the descriptor; fd stays with the caller.
void Skriptcompositor::Tastaturbelegung(std::uint32_t format, int fd, std::uint32_t groesse) {
  Fuehre([&] {
    for (auto* r : z_->tastaturen)
      wl_keyboard_send_keymap(r, format, fd, groesse);
  });
}

void Skriptcompositor::TastaturBetrete(std::int32_t fenster) {
  Fuehre([&] {
    Flaeche* f = z_->Fenster(fenster);
    if (!f || !f->flaeche)
      return;
    // The empty array says that no key is held on entry. No modifiers event follows by itself; a
    // test sends one with Modifikatoren.
    wl_array feld;
    wl_array_init(&feld);
    for (auto* r : z_->tastaturen)
      wl_keyboard_send_enter(r, ++z_->serial, f->flaeche, &feld);
    wl_array_release(&feld);
  });
}

void Skriptcompositor::TastaturVerlasse(std::int32_t fenster) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->tastaturen)
        wl_keyboard_send_leave(r, ++z_->serial, f->flaeche);
  });
}

// taste is the evdev code as the protocol carries it, without the offset of 8 that xkb keycodes
// have.
void Skriptcompositor::Taste(std::uint32_t taste, bool gedrueckt) {
  Fuehre([&] {
    for (auto* r : z_->tastaturen)
      wl_keyboard_send_key(r, ++z_->serial, 0, taste, gedrueckt ? 1u : 0u);
  });
}

void Skriptcompositor::Modifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet,
                                     std::uint32_t gesperrt, std::uint32_t gruppe) {
  Fuehre([&] {
    for (auto* r : z_->tastaturen)
      wl_keyboard_send_modifiers(r, ++z_->serial, gedrueckt, eingerastet, gesperrt, gruppe);
  });
}

void Skriptcompositor::Tastenwiederholung(std::int32_t rate, std::int32_t verzoegerung) {
  Fuehre([&] {
    for (auto* r : z_->tastaturen)
      if (wl_resource_get_version(r) >= WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION)
        wl_keyboard_send_repeat_info(r, rate, verzoegerung);
  });
}

void Skriptcompositor::Beruehre(std::int32_t fenster, std::int32_t id, double x, double y) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->beruehrungen)
        wl_touch_send_down(r, ++z_->serial, 0, f->flaeche, id, Fest(x), Fest(y));
  });
}

void Skriptcompositor::BeruehrungBewegt(std::int32_t id, double x, double y) {
  Fuehre([&] {
    for (auto* r : z_->beruehrungen)
      wl_touch_send_motion(r, 0, id, Fest(x), Fest(y));
  });
}

void Skriptcompositor::BeruehrungAuf(std::int32_t id) {
  Fuehre([&] {
    for (auto* r : z_->beruehrungen)
      wl_touch_send_up(r, ++z_->serial, 0, id);
  });
}

void Skriptcompositor::BeruehrungAbbruch() {
  Fuehre([&] {
    for (auto* r : z_->beruehrungen)
      wl_touch_send_cancel(r);
  });
}

void Skriptcompositor::TextBetrete(std::int32_t fenster) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->texteingaben)
        zwp_text_input_v3_send_enter(r, f->flaeche);
  });
}

void Skriptcompositor::TextVerlasse(std::int32_t fenster) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* r : z_->texteingaben)
        zwp_text_input_v3_send_leave(r, f->flaeche);
  });
}

// anfang and ende are byte positions in the UTF-8 text, not characters. Like the text from
// TextUebernimm, it takes effect for the client only with the done event from TextFertig.
void Skriptcompositor::TextVorlaeufig(const char* text, std::int32_t anfang, std::int32_t ende) {
  Fuehre([&] {
    for (auto* r : z_->texteingaben)
      zwp_text_input_v3_send_preedit_string(r, text, anfang, ende);
  });
}

void Skriptcompositor::TextUebernimm(const char* text) {
  Fuehre([&] {
    for (auto* r : z_->texteingaben)
      zwp_text_input_v3_send_commit_string(r, text);
  });
}

void Skriptcompositor::TextFertig() {
  Fuehre([&] {
    for (auto* r : z_->texteingaben)
      zwp_text_input_v3_send_done(r, ++z_->serial);
  });
}

// Gives the logged requests in the order they arrived. Interfaces that Verteile does not log yield
// an empty list.
std::vector<std::string> Skriptcompositor::Anfragen(std::string_view schnittstelle) {
  std::vector<std::string> a;
  Fuehre([&] {
    for (const auto& [s, text] : z_->anfragen)
      if (s == schnittstelle)
        a.push_back(text);
  });
  return a;
}

// The state of the surface last given to set_cursor; a hidden cursor or a destroyed surface yields
// a default one. Unlike Stand, it does not fill in OffeneRahmen and BelegtePuffer.
Flaechenstand Skriptcompositor::Zeigerflaeche() {
  Flaechenstand s;
  Fuehre([&] {
    if (Flaeche* f = Von(z_->zeigerflaeche))
      s = f->stand;
  });
  return s;
}

// ---- Datengerät ----

std::int32_t Skriptcompositor::BieteAn(std::vector<std::string> typen,
                                       std::map<std::string, std::string> daten, std::uint32_t aktionen,
                                       bool schweigt) {
  std::int32_t nummer = -1;
  Fuehre([&] {
    if (z_->datengeraete.empty())
      return;
    // The newest data device receives the offer; without one the result stays -1.
    wl_resource* geraet = z_->datengeraete.back();
    auto a = std::make_unique<Angebot>();
    a->daten = std::move(daten);
    a->schweigt = schweigt;
    // Id 0 lets the server choose the object id. The Angebot is passed as user data for receive;
    // its address does not change when the unique_ptr later moves into angebote.
    a->r = wl_resource_create(z_->client, &wl_data_offer_interface, wl_resource_get_version(geraet), 0);
    wl_resource_set_dispatcher(a->r, &Verteile, z_.get(), a.get(), &Zerstoert);
    // This event introduces the new object to the client, so it must precede the events sent on
    // the offer itself.
    wl_data_device_send_data_offer(geraet, a->r);
    for (const auto& t : typen)
      wl_data_offer_send_offer(a->r, t.c_str());
    if (aktionen && wl_resource_get_version(a->r) >= 3)
      wl_data_offer_send_source_actions(a->r, aktionen);
    nummer = static_cast<std::int32_t>(z_->angebote.size());
    z_->angebote.push_back(std::move(a));
  });
  return nummer;
}

bool Skriptcompositor::AngebotLebt(std::int32_t angebot) {
  bool lebt = false;
  Fuehre([&] {
    lebt =
        angebot >= 0 && angebot < static_cast<std::int32_t>(z_->angebote.size()) && z_->angebote[angebot]->r;
  });
  return lebt;
}

namespace {
// Null for an unknown number and for an offer the client has destroyed. Auswahl(-1) thus sends an
// empty selection, which clears the clipboard.
wl_resource* AngebotVon(Z* z, std::int32_t angebot) {
  return angebot >= 0 && angebot < static_cast<std::int32_t>(z->angebote.size()) ? z->angebote[angebot]->r
                                                                                 : nullptr;
}
}  // namespace

void Skriptcompositor::Auswahl(std::int32_t angebot) {
  Fuehre([&] {
    for (auto* g : z_->datengeraete)
      wl_data_device_send_selection(g, AngebotVon(z_.get(), angebot));
  });
}

void Skriptcompositor::ZiehenBetrete(std::int32_t fenster, double x, double y, std::int32_t angebot) {
  Fuehre([&] {
    if (Flaeche* f = z_->Fenster(fenster); f && f->flaeche)
      for (auto* g : z_->datengeraete)
        wl_data_device_send_enter(g, ++z_->serial, f->flaeche, Fest(x), Fest(y),
                                  AngebotVon(z_.get(), angebot));
  });
}

void Skriptcompositor::ZiehenBewege(double x, double y) {
  Fuehre([&] {
    for (auto* g : z_->datengeraete)
      wl_data_device_send_motion(g, 0, Fest(x), Fest(y));
  });
}

void Skriptcompositor::ZiehenVerlasse() {
  Fuehre([&] {
    for (auto* g : z_->datengeraete)
      wl_data_device_send_leave(g);
  });
}

void Skriptcompositor::ZiehenAblege() {
  Fuehre([&] {
    for (auto* g : z_->datengeraete)
      wl_data_device_send_drop(g);
  });
}

// Asks the newest data source for its content and returns the read end of a pipe, which the caller
// must close; -1 if there is no source or no pipe.
int Skriptcompositor::FrageQuelle(const std::string& typ) {
  int lesen = -1;
  Fuehre([&] {
    int fds[2];
    if (z_->quellen.empty() || pipe2(fds, O_CLOEXEC) != 0)
      return;
    // libwayland-server dupliziert den Deskriptor beim Senden.
    wl_data_source_send_send(z_->quellen.back(), typ.c_str(), fds[1]);
    // The server's own write end must go, or the reader would never see the end of the data after
    // the client has closed its copy.
    close(fds[1]);
    lesen = fds[0];
  });
  return lesen;
}

// The source stays in quellen until the client destroys it, so Quellenzahl shows whether it
// reacted to the cancellation.
void Skriptcompositor::QuelleAbbrechen() {
  Fuehre([&] {
    if (!z_->quellen.empty())
      wl_data_source_send_cancelled(z_->quellen.back());
  });
}

void Skriptcompositor::QuelleAktion(std::uint32_t aktion) {
  Fuehre([&] {
    if (!z_->quellen.empty())
      wl_data_source_send_action(z_->quellen.back(), aktion);
  });
}

void Skriptcompositor::QuelleFertig() {
  Fuehre([&] {
    if (!z_->quellen.empty()) {
      // The drop has to be reported before the end of the transfer, the order the protocol sets.
      wl_data_source_send_dnd_drop_performed(z_->quellen.back());
      wl_data_source_send_dnd_finished(z_->quellen.back());
    }
  });
}

std::int32_t Skriptcompositor::Quellenzahl() {
  std::int32_t n = 0;
  Fuehre([&] { n = static_cast<std::int32_t>(z_->quellen.size()); });
  return n;
}

}  // namespace velmor::ui::test
