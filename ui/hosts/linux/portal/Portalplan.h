#pragma once

// Was die Portaldienste mit dem Desktop-Portal austauschen: Anfragepfade, die Wörterbücher der
// Optionen und die Leser der Antworten. Ein Portal antwortet über das Signal Response auf einem
// Anfragepfad mit dem Körper (u Antwortcode, a{sv} Ergebnisse); alles darin ist fremde Eingabe. Ein
// kaputter Körper ist „kein Ergebnis“ (Code 2), nie ein Fehler der Verbindung.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/linux/dbus/DBusDraht.h"

namespace velmor::ui {

struct Dateiantwort {
  std::uint32_t Code = 2;
  std::vector<std::string> Uris;
};

struct Druckantwort {
  std::uint32_t Code = 2;
  std::optional<std::uint32_t> Token;
};

struct Farbantwort {
  std::uint32_t Code = 2;
  std::optional<graphics::Color> Farbe;
};

class Portalplan {
 public:
  Portalplan() = delete;

  static constexpr std::string_view kBus = "org.freedesktop.portal.Desktop";
  static constexpr std::string_view kPfad = "/org/freedesktop/portal/desktop";
  static constexpr std::string_view kAnfrage = "org.freedesktop.portal.Request";
  static constexpr std::string_view kDateiauswahl = "org.freedesktop.portal.FileChooser";
  static constexpr std::string_view kDruck = "org.freedesktop.portal.Print";
  static constexpr std::string_view kBildschirmfoto = "org.freedesktop.portal.Screenshot";
  static constexpr std::string_view kAntwortSignatur = "ua{sv}";
  static constexpr std::uint32_t kErfolg = 0, kAbgebrochen = 1, kAnderes = 2;
  static constexpr std::size_t kMaxUris = 10000;

  // "/org/freedesktop/portal/desktop/request/1_42/velmor1" für ":1.42" und "velmor1".
  static std::string Anfragepfad(std::string_view eindeutigerName, std::string_view token);
  // Die Regel für AddMatch: nur Response vom Portal auf genau diesem Pfad.
  static std::string Regel(std::string_view anfragepfad);

  // Einträge eines a{sv}, jeder auf 8 Bytes ausgerichtet.
  static void Text(dbus::DBusSchreiber& s, std::string_view schluessel, std::string_view wert);
  static void Wahr(dbus::DBusSchreiber& s, std::string_view schluessel, bool wert);
  static void Zahl(dbus::DBusSchreiber& s, std::string_view schluessel, double wert);
  static void Ganz(dbus::DBusSchreiber& s, std::string_view schluessel, std::uint32_t wert);
  static void Bytes(dbus::DBusSchreiber& s, std::string_view schluessel, dbus::Bytefolge wert);

  static void OptionenOeffnen(dbus::DBusSchreiber& s, std::string_view token,
                              const DateiOeffnenOptionen& optionen, bool ordner);
  static void EinFilter(dbus::DBusSchreiber& s, const Dateityp& typ);
  // "*.Txt" wird "*.[tT][xX][tT]", "*.*" wird "*"; kürzer als zwei Zeichen: ArgumentBereichFehler.
  static std::string Muster(std::string_view muster);

  static void DruckOptionen(dbus::DBusSchreiber& s, std::string_view token,
                            std::optional<std::uint32_t> druckToken);
  static void Papier(dbus::DBusSchreiber& s, const Druckauftrag& auftrag);
  static std::string Papiername(const Seitenformat& format);
  // Millimeter auf zwei Stellen, Hälften zur geraden Ziffer (unter 1e16).
  static double Millimeter(double wert) noexcept;

  static Dateiantwort Antwort(const dbus::DBusNachricht& nachricht);
  static Druckantwort DruckAntwort(const dbus::DBusNachricht& nachricht);
  static Farbantwort FarbAntwort(const dbus::DBusNachricht& nachricht);
  // Datei-URIs mit leerem Rechner oder localhost als volle Pfade, höchstens 10000.
  static std::vector<std::string> Pfade(const std::vector<std::string>& uris);
  // Ein Farbanteil 0..1 als Byte: NaN und unter 0 geben 0, über 1 gibt 255.
  static std::uint8_t Anteil(double wert) noexcept;
};

}  // namespace velmor::ui
