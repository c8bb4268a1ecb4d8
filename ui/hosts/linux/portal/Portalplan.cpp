/*
 * Translates between the services' own types and the D-Bus bodies of the portal, without keeping
 * any state. On the way out, each dictionary entry is a header from Kopf followed by its value,
 * and these entries belong between a BeginneFeld(8) and its BeendeFeld. On the way in, the three
 * answer readers share one walk over the body and differ only in the lambda that picks out their
 * key. Values from the portal are then bounded or converted before a service sees them.
 */
#include "ui/hosts/linux/portal/Portalplan.h"

#include <fmt/format.h>

#include <cmath>

#include "base/Fehler.h"
#include "base/Zahltext.h"
#include "ui/hosts/linux/Ziehformate.h"

namespace velmor::ui {

using dbus::DBusLeser;
using dbus::DBusSchreiber;

namespace {

// Writes the start of one a{sv} entry: padding to 8, the key, and the signature of the variant.
// The caller must write exactly one value of that type straight afterwards, or the rest of the
// message is misread.
void Kopf(DBusSchreiber& s, std::string_view schluessel, std::string_view signatur) {
  s.Richte(8);
  s.String(schluessel);
  s.Signatur(signatur);
}

// Liest den Körper (u a{sv}): lies(schluessel, signatur, leser) nimmt die Einträge, die es kennt,
// und gibt dann true; alle anderen werden nach Prüfung ihrer Signatur übersprungen. Ein Körper mit
// anderer Signatur oder ein Formatfehler darin ergibt nichts.
template <class F>
std::optional<std::uint32_t> LiesAntwort(const dbus::DBusNachricht& n, F&& lies) {
  if (n.Signatur != Portalplan::kAntwortSignatur)
    return std::nullopt;
  try {
    DBusLeser l = n.Leser();
    const std::uint32_t code = l.UInt32();
    // The end position of the dictionary; every entry read must stay within it.
    const std::uint32_t ende = l.Feld(8);
    while (l.Position() < ende) {
      l.Richte(8);
      const std::string schluessel = l.String();
      const std::string signatur = l.Signatur();
      dbus::DBusSignatur::ValidiereEinen(signatur);
      // The callback may return false only before it has read anything, because skipping starts at
      // the first byte of the value. A known key with an unexpected signature is therefore passed
      // over like an unknown one.
      if (!lies(schluessel, signatur, l)) {
        std::size_t i = 0;
        l.UeberspringeEinen(signatur, i, 2);
      }
    }
    // An entry that runs past the announced end also stops the loop, but leaves the position
    // beyond it. Such a body is rejected as a whole.
    if (l.Position() != ende)
      return std::nullopt;
    return code;
  } catch (const dbus::DBusFormatException&) {
    return std::nullopt;
  }
}

// Das Ergebnis A eines Körpers; ohne lesbaren Körper das leere (Code 2).
template <class A, class F>
A LiesErgebnis(const dbus::DBusNachricht& n, F&& lies) {
  A a;
  const auto code = LiesAntwort(n, [&](const std::string& schluessel, const std::string& signatur,
                                       DBusLeser& l) { return lies(a, schluessel, signatur, l); });
  // Entries may already have been collected when a later one turns out broken. A fresh object is
  // returned so that no half-read list escapes with it.
  if (!code)
    return {};
  a.Code = *code;
  return a;
}

}  // namespace

std::string Portalplan::Anfragepfad(std::string_view eindeutigerName, std::string_view token) {
  std::string pfad(kPfad);
  pfad += "/request/";
  // Only a leading colon is dropped, and dots become underscores, since neither is allowed in an
  // object path. The portal derives the path in the same way, so it can be known before the call
  // is answered.
  if (!eindeutigerName.empty() && eindeutigerName.front() == ':')
    eindeutigerName.remove_prefix(1);
  for (const char c : eindeutigerName)
    pfad += c == '.' ? '_' : c;
  pfad += '/';
  pfad += token;
  return pfad;
}

std::string Portalplan::Regel(std::string_view anfragepfad) {
  // Der Bus löst den bekannten Namen des Portals zu seinem Besitzer auf: Signale anderer
  // Programme auf demselben, vorhersagbaren Pfad erreichen uns gar nicht erst.
  return fmt::format("type='signal',sender='{}',interface='{}',member='Response',path='{}'", kBus, kAnfrage,
                     anfragepfad);
}

void Portalplan::Text(DBusSchreiber& s, std::string_view schluessel, std::string_view wert) {
  Kopf(s, schluessel, "s");
  s.String(wert);
}

void Portalplan::Wahr(DBusSchreiber& s, std::string_view schluessel, bool wert) {
  Kopf(s, schluessel, "b");
  // A D-Bus boolean occupies four bytes and may only hold 0 or 1, hence the 32-bit write.
  s.UInt32(wert ? 1 : 0);
}

void Portalplan::Zahl(DBusSchreiber& s, std::string_view schluessel, double wert) {
  Kopf(s, schluessel, "d");
  s.Double(wert);
}

void Portalplan::Ganz(DBusSchreiber& s, std::string_view schluessel, std::uint32_t wert) {
  Kopf(s, schluessel, "u");
  s.UInt32(wert);
}

void Portalplan::Bytes(DBusSchreiber& s, std::string_view schluessel, dbus::Bytefolge wert) {
  Kopf(s, schluessel, "ay");
  const auto feld = s.BeginneFeld(1);
  s.Bytes(wert);
  s.BeendeFeld(feld);
}

// Writes one (sa(us)) structure. In the inner array, number 0 marks a file pattern and 1 a MIME
// type. Struct elements start on 8 bytes, so each pair is aligned on its own.
void Portalplan::EinFilter(DBusSchreiber& s, const Dateityp& typ) {
  s.Richte(8);
  s.String(typ.Name);
  const auto feld = s.BeginneFeld(8);
  for (const auto& m : typ.Muster) {
    s.Richte(8);
    s.UInt32(0);
    s.String(Muster(m));
  }
  for (const auto& mime : typ.MimeTypen) {
    if (mime == "*/*")
      continue;
    s.Richte(8);
    s.UInt32(1);
    s.String(mime);
  }
  s.BeendeFeld(feld);
}

void Portalplan::OptionenOeffnen(DBusSchreiber& s, std::string_view token,
                                 const DateiOeffnenOptionen& optionen, bool ordner) {
  const auto feld = s.BeginneFeld(8);
  Text(s, "handle_token", token);
  Wahr(s, "modal", true);
  Wahr(s, "multiple", optionen.Mehrfach);
  if (ordner)
    Wahr(s, "directory", true);
  // Null entries are removed first, so that front() below is a real type and no empty "filters"
  // entry is written when nothing remains.
  std::vector<const Dateityp*> typen;
  for (const auto& t : optionen.Dateitypen)
    if (t)
      typen.push_back(t.get());
  if (!typen.empty()) {
    Kopf(s, "filters", "a(sa(us))");
    const auto filter = s.BeginneFeld(8);
    for (const auto* t : typen)
      EinFilter(s, *t);
    s.BeendeFeld(filter);
    // The preselected filter is written by the same function as its twin in the list, so the two
    // are identical, as the portal requires.
    Kopf(s, "current_filter", "(sa(us))");
    EinFilter(s, *typen.front());
  }
  if (optionen.Startpfad) {
    // The folder goes out as bytes because a Linux path need not be valid UTF-8, which a D-Bus
    // string must be. The portal expects a closing zero byte: "/tmp" is sent as five bytes.
    std::vector<std::uint8_t> bytes(optionen.Startpfad->begin(), optionen.Startpfad->end());
    bytes.push_back(0);
    Bytes(s, "current_folder", bytes);
  }
  s.BeendeFeld(feld);
}

std::string Portalplan::Muster(std::string_view muster) {
  if (muster.size() < 2)
    throw base::ArgumentBereichFehler("Ein Dateimuster hat mindestens zwei Zeichen.", "muster");
  if (muster == "*.*")
    return "*";
  // Ein Muster, das nicht mit "*." beginnt (etwa "Makefile"), bleibt ganz; nur seine Buchstaben
  // werden unabhängig von Gross und Klein.
  std::string glob;
  if (muster.starts_with("*.")) {
    glob = "*.";
    muster.remove_prefix(2);
  }
  for (const char c : muster) {
    // Only ASCII letters become a pair. Digits, punctuation and the bytes of UTF-8 characters are
    // copied, so "*.7z" gives "*.7[zZ]".
    const bool klein = c >= 'a' && c <= 'z', gross = c >= 'A' && c <= 'Z';
    if (!klein && !gross) {
      glob += c;
      continue;
    }
    glob += '[';
    // Lower case comes first whichever case was given: both "t" and "T" yield "[tT]".
    glob += static_cast<char>(klein ? c : c - 'A' + 'a');
    glob += static_cast<char>(gross ? c : c - 'a' + 'A');
    glob += ']';
  }
  return glob;
}

void Portalplan::DruckOptionen(DBusSchreiber& s, std::string_view token,
                               std::optional<std::uint32_t> druckToken) {
  const auto feld = s.BeginneFeld(8);
  Text(s, "handle_token", token);
  Wahr(s, "modal", true);
  // Absent when preparing; for Print it holds the number from the first answer.
  if (druckToken)
    Ganz(s, "token", *druckToken);
  s.BeendeFeld(feld);
}

double Portalplan::Millimeter(double wert) noexcept {
  // NaN and infinity pass through unchanged. From 1e16 on, a double has no decimal places left to
  // round.
  if (!std::isfinite(wert) || std::fabs(wert) >= 1e16)
    return wert;
  // nearbyint rundet in der Standardrundung Hälften zur geraden Zahl.
  return std::nearbyint(wert * 100) / 100;
}

std::string Portalplan::Papiername(const Seitenformat& format) {
  struct Name {
    std::string_view format, papier;
  };
  static constexpr Name kNamen[] = {
      {"A3", "iso_a3"}, {"A4", "iso_a4"}, {"A5", "iso_a5"}, {"Letter", "na_letter"}, {"Legal", "na_legal"}};
  // The comparison is exact, so "a4" is not found and falls through to the custom name built from
  // its measurements.
  for (const auto& n : kNamen)
    if (format.Name == n.format)
      return std::string(n.papier);
  return "custom_" + base::KurzeZahl(Millimeter(format.Breite), 2) + "x" +
         base::KurzeZahl(Millimeter(format.Hoehe), 2) + "mm";
}

void Portalplan::Papier(DBusSchreiber& s, const Druckauftrag& auftrag) {
  const Seitenformat format = auftrag.Format();
  const bool quer = auftrag.Quer();
  // Landscape swaps only the written measurements: a format of 210 by 297 goes out as Width 297
  // and Height 210. Papiername still receives the unswapped format, so the paper keeps its name.
  double breite = Millimeter(format.Breite), hoehe = Millimeter(format.Hoehe);
  if (quer)
    std::swap(breite, hoehe);
  const auto feld = s.BeginneFeld(8);
  Text(s, "Name", Papiername(format));
  Text(s, "DisplayName", format.Name);
  Zahl(s, "Width", breite);
  Zahl(s, "Height", hoehe);
  for (const char* rand : {"MarginTop", "MarginBottom", "MarginLeft", "MarginRight"})
    Zahl(s, rand, 0);
  Text(s, "Orientation", quer ? "landscape" : "portrait");
  s.BeendeFeld(feld);
}

Dateiantwort Portalplan::Antwort(const dbus::DBusNachricht& nachricht) {
  return LiesErgebnis<Dateiantwort>(
      nachricht, [](Dateiantwort& a, const std::string& schluessel, const std::string& sig, DBusLeser& l) {
        if (schluessel != "uris" || sig != "as")
          return false;
        const std::uint32_t ende = l.Feld(4);
        while (l.Position() < ende) {
          std::string uri = l.String();
          // Strings above the limit are still read, only not kept. Stopping early would leave the
          // reader in the middle of the array and spoil the entries after it.
          if (a.Uris.size() < kMaxUris)
            a.Uris.push_back(std::move(uri));
        }
        return true;
      });
}

Druckantwort Portalplan::DruckAntwort(const dbus::DBusNachricht& nachricht) {
  return LiesErgebnis<Druckantwort>(
      nachricht, [](Druckantwort& a, const std::string& schluessel, const std::string& sig, DBusLeser& l) {
        if (schluessel != "token" || sig != "u")
          return false;
        a.Token = l.UInt32();
        return true;
      });
}

Farbantwort Portalplan::FarbAntwort(const dbus::DBusNachricht& nachricht) {
  return LiesErgebnis<Farbantwort>(
      nachricht, [](Farbantwort& a, const std::string& schluessel, const std::string& sig, DBusLeser& l) {
        if (schluessel != "color" || sig != "(ddd)")
          return false;
        // A structure starts on 8 bytes. The three reads are separate declarators because those
        // run from left to right; as arguments of one call their order would not be fixed and the
        // channels could be mixed up.
        l.Richte(8);
        const double r = l.Double(), g = l.Double(), b = l.Double();
        a.Farbe = graphics::Color{255, Anteil(r), Anteil(g), Anteil(b)};
        return true;
      });
}

std::vector<std::string> Portalplan::Pfade(const std::vector<std::string>& uris) {
  std::vector<std::string> pfade;
  for (const auto& uri : uris) {
    // The limit counts converted paths, so a URI that yields no path is dropped without using up a
    // place. The order of the rest is kept.
    if (pfade.size() >= kMaxUris)
      break;
    if (auto pfad = Ziehformate::DateiPfad(uri))
      pfade.push_back(std::move(*pfad));
  }
  return pfade;
}

std::uint8_t Portalplan::Anteil(double wert) noexcept {
  // NaN has to be caught here: it fails every comparison, and converting it to an integer is
  // undefined.
  if (std::isnan(wert) || wert < 0)
    return 0;
  if (wert > 1)
    return 255;
  // The value now lies in 0 to 1, so the product fits a byte: 0.5 gives 127.5, which rounds to the
  // even 128, and 1 gives 255.
  return static_cast<std::uint8_t>(std::nearbyint(wert * 255));
}

}  // namespace velmor::ui
