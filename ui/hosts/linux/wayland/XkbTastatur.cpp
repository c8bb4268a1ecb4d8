#include "ui/hosts/linux/wayland/XkbTastatur.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "ui/core/Flaggen.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxCursor.h"
#include "ui/hosts/linux/LinuxTasten.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/wayland/Xkb.h"

namespace velmor::ui {

namespace {

// Schliesst beim Verlassen des Blocks, auch wenn ein Fehler weitergeht.
struct Schliesser {
  int fd;
  ~Schliesser() { Libc::Close(fd); }
};

struct Abbildung {
  void* adresse;
  std::size_t laenge;
  ~Abbildung() { Libc::Munmap(adresse, laenge); }
};

// Die Funktionen geben die Länge, die der Text bräuchte; im Puffer stehen höchstens 63 Bytes vor der
// Null.
std::string AusPuffer(const char* puffer, int laenge) {
  if (laenge < 0)
    return {};
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(laenge), XkbTastatur::kTextpuffer - 1);
  return Textumwandlung::AusUtf8(puffer, n, LinuxText::kMaxEinheiten);
}

// libxkbcommon vor 1.7 schreibt durch einen Nullzeiger, wenn in geschweiften Klammern ein Komma
// als erstes steht (key <AC01> { , [ a ] }); gültig ist das nirgends. Gesucht wird wie im Leser von
// xkbcommon: Kommentare (# und //) enden am Zeilenende, Zeichenketten am nächsten " oder dort.
// Auch /* */ zählt als Kommentar: liest xkbcommon es anders, scheitert es schon daran.
bool KommaNachKlammer(const char* text, std::size_t laenge) noexcept {
  char letztes = 0;
  for (std::size_t i = 0; i < laenge; ++i) {
    const char c = text[i];
    const char naechstes = i + 1 < laenge ? text[i + 1] : 0;
    if (c == '"') {
      // Kein Escape von xkbcommon verlängert eine Zeichenkette über ein " hinaus.
      for (++i; i < laenge && text[i] != '"' && text[i] != '\n'; ++i) {
      }
      letztes = c;
    } else if (c == '#' || (c == '/' && naechstes == '/')) {
      while (i < laenge && text[i] != '\n')
        ++i;
    } else if (c == '/' && naechstes == '*') {
      for (i += 2; i < laenge && !(text[i] == '*' && i + 1 < laenge && text[i + 1] == '/'); ++i) {
      }
      ++i;
    } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') {
      if (c == ',' && letztes == '{')
        return true;
      letztes = c;
    }
  }
  return false;
}

}  // namespace

XkbTastatur::~XkbTastatur() {
  Freigeben();
}

void XkbTastatur::TastaturBelegung(std::uint32_t format, int fd, std::uint32_t groesse) {
  const Schliesser schliesser{fd};
  if (ohneXkb || format != static_cast<std::uint32_t>(Xkb::kFormatTextV1))
    return;
  if (groesse < 1 || groesse > kMaxBelegung)
    return;
  // Eine kürzere Datei liesse sich abbilden, aber schon die Suche nach der Null träfe Seiten hinter
  // ihrem Ende.
  struct stat werte {};
  if (Libc::Fstat(fd, &werte) != 0 || werte.st_size < static_cast<off_t>(groesse))
    return;
  void* adresse = Libc::Mmap(nullptr, groesse, PROT_READ, MAP_PRIVATE, fd, 0);
  if (adresse == MAP_FAILED)
    return;
  const Abbildung abbildung{adresse, groesse};
  const char* bytes = static_cast<const char*>(adresse);
  const void* null = std::memchr(bytes, 0, groesse);
  const std::size_t laenge =
      null ? static_cast<std::size_t>(static_cast<const char*>(null) - bytes) : groesse;
  if (KommaNachKlammer(bytes, laenge))
    return;
  try {
    if (!xkbKontext) {
      Xkb::LadeAlle();
      xkbKontext = Xkb::ContextNew(0);
    }
    xkb_keymap* neu = Xkb::KeymapNewFromBuffer(xkbKontext, bytes, laenge, Xkb::kFormatTextV1, 0);
    if (!neu)
      return;
    if (xkbZustand)
      Xkb::StateUnref(std::exchange(xkbZustand, nullptr));
    if (xkbBelegung)
      Xkb::KeymapUnref(std::exchange(xkbBelegung, nullptr));
    xkbBelegung = neu;
    xkbZustand = Xkb::StateNew(neu);
    if (!xkbKomposition) {
      if (xkb_compose_table* tafel = Xkb::ComposeTableNewFromLocale(xkbKontext, Xkb::Gebietsschema(), 0)) {
        xkbKomposition = Xkb::ComposeStateNew(tafel, 0);
        Xkb::ComposeTableUnref(tafel);
      }
    }
  } catch (const BibliothekFehltFehler&) {
    // Ohne die Bibliothek sind die Griffe nicht freizugeben: vergessen genügt.
    ohneXkb = true;
    xkbKontext = nullptr;
    xkbBelegung = nullptr;
    xkbZustand = nullptr;
    xkbKomposition = nullptr;
  }
}

void XkbTastatur::TastaturModifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet,
                                        std::uint32_t gesperrt, std::uint32_t gruppe) {
  if (!xkbZustand)
    return;
  Xkb::StateUpdateMask(xkbZustand, gedrueckt, eingerastet, gesperrt, 0, 0, gruppe);
  const auto aktiv = [this](const char* name) {
    return Xkb::StateModNameIsActive(xkbZustand, name, Xkb::kEffektiv) > 0;
  };
  modifikatoren = LinuxZeiger::Modifikatoren(aktiv(XKB_MOD_NAME_SHIFT), aktiv(XKB_MOD_NAME_CTRL),
                                             aktiv(XKB_MOD_NAME_ALT), aktiv(XKB_MOD_NAME_LOGO));
}

std::uint32_t XkbTastatur::Symbol(std::uint32_t evdev) const {
  return xkbZustand ? Xkb::StateKeyGetOneSym(xkbZustand, evdev + Xkb::kEvdevVersatz) : 0;
}

bool XkbTastatur::Wiederholt(std::uint32_t evdev) const {
  return xkbBelegung && Xkb::KeymapKeyRepeats(xkbBelegung, evdev + Xkb::kEvdevVersatz) != 0;
}

std::string XkbTastatur::TextZurTaste(std::uint32_t code, std::uint32_t symbol) {
  char puffer[kTextpuffer];
  if (xkbKomposition && Xkb::ComposeStateFeed(xkbKomposition, symbol) == Xkb::kAngenommen) {
    switch (Xkb::ComposeStateGetStatus(xkbKomposition)) {
      case Xkb::kKomponierend:
        return {};
      case Xkb::kKomponiert: {
        const int laenge = Xkb::ComposeStateGetUtf8(xkbKomposition, puffer, sizeof puffer);
        Xkb::ComposeStateReset(xkbKomposition);
        return AusPuffer(puffer, laenge);
      }
      case Xkb::kAbgebrochen:
        Xkb::ComposeStateReset(xkbKomposition);
        return {};
      default:
        break;
    }
  }
  if (!xkbZustand)
    return {};
  return AusPuffer(puffer, Xkb::StateKeyGetUtf8(xkbZustand, code, puffer, sizeof puffer));
}

void XkbTastatur::Taste(std::uint32_t evdev, bool gedrueckt, bool wiederholung, std::int64_t zeit,
                        const Ziel& gib, const Folge& folge) {
  const std::uint32_t symbol = Symbol(evdev);
  if (ohneXkb) {
    const ModifierKeys m = LinuxTasten::Modifikator(evdev);
    modifikatoren = gedrueckt ? (modifikatoren | m) : (modifikatoren & ~m);
  }
  Key key = LinuxTasten::AusSymbol(symbol);
  if (key == Key::None)
    key = LinuxTasten::AusEvdev(evdev);
  if (gib)
    gib(EingabeEreignis::Taste(gedrueckt, key, modifikatoren, wiederholung, zeit));
  if (!gedrueckt || !xkbZustand ||
      Hat(modifikatoren, ModifierKeys::Alt | ModifierKeys::Control | ModifierKeys::Windows))
    return;
  const std::string text = TextZurTaste(evdev + Xkb::kEvdevVersatz, symbol);
  if (text.empty())
    return;
  if (Kompositionsfolge* f = folge ? folge() : nullptr)
    f->Uebernimm(text, zeit, wiederholung);
}

void XkbTastatur::Freigeben() {
  if (xkbZustand)
    Xkb::StateUnref(std::exchange(xkbZustand, nullptr));
  if (xkbBelegung)
    Xkb::KeymapUnref(std::exchange(xkbBelegung, nullptr));
  if (xkbKomposition)
    Xkb::ComposeStateUnref(std::exchange(xkbKomposition, nullptr));
  if (xkbKontext)
    Xkb::ContextUnref(std::exchange(xkbKontext, nullptr));
}

}  // namespace velmor::ui
