#pragma once

// Zwischenablage und Ziehen mit anderen Programmen sprechen MIME-Typen (X11 auch UTF8_STRING); die
// Oberfläche hält solche Daten im DataObject unter eigenen Formatnamen. Hier liegt die Übersetzung,
// die Wayland und X11 teilen, dazu das Angebot dieses Prozesses in der Zwischenablage, das
// Ausliefern versprochener Dateien und das Kopieren von Pixeln in die Puffer der Anzeige.
// Alles, was von aussen kommt (URI-Listen, XDS-Adressen, Typen), ist fremde Eingabe: ungültige
// Zeilen fallen weg, Grenzen werden eingehalten, nie ein Fehler.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "graphics/PixelFlaeche.h"
#include "ui/core/DataObject.h"

namespace velmor::ui {

using Bytes = std::vector<std::uint8_t>;

class Ziehformate {
 public:
  Ziehformate() = delete;

  static constexpr std::string_view kUriListe = "text/uri-list";
  static constexpr std::string_view kTextUtf8 = "text/plain;charset=utf-8";
  static constexpr std::string_view kUtf8String = "UTF8_STRING";
  static constexpr std::string_view kText = "text/plain";
  static constexpr std::string_view kHtml = "text/html";
  static constexpr std::string_view Reihenfolge[] = {kUriListe, kTextUtf8, kUtf8String, kText, kHtml};
  static constexpr std::string_view Texttypen[] = {kTextUtf8, kUtf8String, kText};
  static constexpr std::size_t kMaxUriZeilen = 10000;

  using Typen = std::map<std::string, Bytes, std::less<>>;

  static std::vector<std::string> Angeboten(const DataObject& daten);
  static std::optional<std::string> TextVon(const DataObject& daten);
  static std::optional<Bytes> Inhalt(const DataObject& daten, std::string_view typ);
  static std::string DateiAdresse(std::string_view pfad);
  static std::string SchreibeUriListe(std::span<const std::string> adressen);
  // (Dateipfade, andere Adressen).
  static std::pair<std::vector<std::string>, std::vector<std::string>> LiesUriListe(std::string_view text);
  // Der volle Pfad einer Datei-URI ohne Rechner oder mit localhost, oder nichts.
  static std::optional<std::string> DateiPfad(std::string_view uri);
  static DataObject AusTypen(const Typen& typen);
  static std::optional<std::string> Bester(std::span<const std::string> typen);
  // Die Daten eines Abwurfs aus den angebotenen Typen: der beste, bei einer Dateiliste dazu der
  // beste der übrigen; lies holt die Bytes eines Typs (nichts, wenn sie nicht kamen).
  static DataObject Ablagedaten(std::span<const std::string> typen,
                                const std::function<std::optional<Bytes>(const std::string&)>& lies);
  static std::string Utf8(std::span<const std::uint8_t> bytes);
  static std::optional<std::string> XdsZielordner(std::string_view adresse, std::string_view rechnername);
  // Ein Dateiname ohne Trenner und Nullbyte, nicht leer, nicht "." oder "..": er bleibt im Ordner.
  static bool IstSchlichterName(std::string_view name) noexcept;

  // Schreibt die versprochenen Dateien im Hintergrund in einen neuen Zwischenordner und gibt ihre
  // URI-Liste als UTF-8; leer, wenn keine Datei entstand oder das Schreiben scheiterte.
  static base::Aufgabe<Bytes> VersprechenAlsUriListeAsync(const DataObject::Versprechen& versprechen);
};

// Was dieser Prozess ausser dem schlichten Text in der Zwischenablage anbietet.
class LinuxAblage {
 public:
  void Setze(std::optional<std::string> text,
             std::span<const std::pair<std::string, std::optional<std::string>>> formate);
  static std::vector<std::string> TypenVon(std::string_view format);
  std::vector<std::string> Typen() const;
  std::optional<ui::Bytes> Bytes(std::string_view typ, std::int64_t hoechstens) const;
  static ui::Bytes Latin1(std::string_view text);

  const std::optional<std::string>& Text() const noexcept { return text_; }
  const std::vector<std::pair<std::string, std::string>>& Formate() const noexcept { return formate_; }

 private:
  std::optional<std::string> text_;
  std::vector<std::pair<std::string, std::string>> formate_;
};

// Schreibt Bytes in den Deskriptor eines fremden Programms, ohne je den rufenden Thread an einen
// Empfänger zu hängen, der nicht liest: nicht blockierend, gepollt, nach der Frist aufgegeben, und
// der Deskriptor ist danach in jedem Fall geschlossen.
class Fremdausgabe {
 public:
  static constexpr std::int64_t kFrist = 10000;
  // Blockiert höchstens frist Millisekunden; true, wenn alles geschrieben ist. Schliesst fd nicht.
  static bool Schreibe(int fd, std::span<const std::uint8_t> daten, std::int64_t frist = kFrist);
  // Im Hintergrund schreiben und schliessen; kehrt sofort zurück.
  static base::Aufgabe<bool> SchreibeUndSchliesseAsync(int fd, Bytes daten, std::int64_t frist = kFrist);
};

class Versprechenausgabe {
 public:
  static constexpr std::int64_t kHoechstens = 4 << 20;
  // Liefert die URI-Liste der versprochenen Dateien (höchstens hoechstens Bytes) an fd und schliesst
  // ihn, auch wenn das Versprechen scheitert.
  static base::Aufgabe<bool> SchreibeUndSchliesseAsync(const DataObject::Versprechen& versprechen, int fd,
                                                       std::int64_t hoechstens = kHoechstens,
                                                       std::int64_t frist = Fremdausgabe::kFrist);
};

class Pixelkopie {
 public:
  Pixelkopie() = delete;
  // Kopiert den Bereich (geschnitten an Fläche und Ziel) an dieselbe Stelle des Ziels; die Zahl der
  // kopierten Pixel. quelle nullptr ergibt ArgumentNullFehler.
  static std::int64_t Kopiere(const graphics::PixelFlaeche* quelle, graphics::PixelRechteck bereich,
                              std::uint32_t* ziel, std::int64_t zielLaenge, std::int32_t zielBreite,
                              std::int32_t zielHoehe);
  // Wie Kopiere, doch ab kStroemendAb Bytes gehen die Schreibzugriffe am Cache vorbei in den Speicher:
  // für ganze Bilder, die dieses Programm nicht gleich wieder liest. Das Ergebnis ist dasselbe.
  static std::int64_t KopiereStroemend(const graphics::PixelFlaeche* quelle, graphics::PixelRechteck bereich,
                                       std::uint32_t* ziel, std::int64_t zielLaenge, std::int32_t zielBreite,
                                       std::int32_t zielHoehe);
  // Darunter passen auch drei Ziele meist in den Cache, und gewöhnliches Kopieren ist schneller.
  static constexpr std::int64_t kStroemendAb = 4 << 20;
  static graphics::PixelRechteck Huelle(const graphics::PixelRechteck& a,
                                        const graphics::PixelRechteck& b) noexcept;
  // Hängt an aus, was von a ausserhalb aller Rechtecke von weg liegt, als Rechtecke ohne Überlappung.
  static void Ohne(const graphics::PixelRechteck& a, std::span<const graphics::PixelRechteck> weg,
                   std::vector<graphics::PixelRechteck>& aus);
};

}  // namespace velmor::ui
