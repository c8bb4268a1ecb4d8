#pragma once

// Absolute URIs nach RFC 3986 zerlegt (Schema, Autorität, Pfad, Abfrage, Fragment) und
// Prozentfolgen entschlüsselt. Geprüft wird nur die Form des Schemas; die Teile kommen so, wie sie
// im Text stehen, und werden erst auf Wunsch entschlüsselt.
//
// Dazu der Wert `Uri` für Verweise aus fremder Hand (Markup, Ansichten von Erweiterungen): eine
// URI-Referenz nach RFC 3986, absolut oder relativ, mit Nicht-ASCII-Zeichen wie in einer IRI. Das
// Lesen zerlegt wie der Ausdruck in Anhang B, prüft dann jedes Zeichen gegen die Grammatik (Schema,
// Port, IP-Literal, Prozentfolgen) und bringt die Teile in die Normalform von Abschnitt 6.2.2:
// Schema und Rechner klein, Prozentfolgen gross geschrieben, nicht reservierte Zeichen
// entschlüsselt, Punktsegmente absoluter Pfade entfernt. Zwei Uri sind gleich, wenn ihre Normalform
// gleich ist; der Text einer Uri liest sich als dieselbe Uri.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmor::base {

struct AbsoluteUri {
  std::string_view Schema;      // ohne ":", wie geschrieben
  bool HatAutoritaet = false;   // "//" folgte dem Schema
  std::string_view Autoritaet;  // Rechner mit Benutzer und Port
  std::string_view Pfad;        // noch verschlüsselt
  std::string_view Abfrage;     // ohne "?"
  std::string_view Fragment;    // ohne "#"
};

// Die Teile einer absoluten URI (sie verweisen in text), oder nichts ohne gültiges Schema.
std::optional<AbsoluteUri> LiesAbsoluteUri(std::string_view text) noexcept;

// Jede Folge von %XX ist eine Folge von UTF-8-Bytes; eine Folge, die kein gültiges UTF-8 ergibt,
// bleibt stehen, wie sie war, so dass kein Ergebnis ungültigen Text trägt.
std::string EntschluesseProzent(std::string_view text);

// Welcher Art der Rechner einer Uri ist: keiner ohne Autorität, ein DNS-Name, eine IPv4- oder eine
// IPv6-Adresse, sonst ein einfacher Name (auch leer).
enum class UriHostArt : std::uint8_t { Keiner = 0, Dns = 1, IPv4 = 2, IPv6 = 3, Einfach = 4 };

class Uri {
 public:
  // Längere Texte liest Uri nicht.
  static constexpr std::size_t kMaxLaenge = 65519;

  // Liest eine URI-Referenz; bei einem Text, der keine ist, nichts und eine deutsche Meldung in
  // fehler.
  static std::optional<Uri> Lies(std::string_view text, std::string* fehler = nullptr);
  // Wie Lies, wirft aber FormatFehler mit der Meldung.
  static Uri Parse(std::string_view text);

  bool IstAbsolut() const noexcept { return !schema_.empty(); }
  const std::string& Schema() const noexcept { return schema_; }
  bool HatAutoritaet() const noexcept { return hatAutoritaet_; }
  bool HatBenutzer() const noexcept { return hatBenutzer_; }
  const std::string& Benutzer() const noexcept { return benutzer_; }
  const std::string& Host() const noexcept { return host_; }
  UriHostArt HostArt() const noexcept { return hostArt_; }
  // Der Port ohne „:“, wie geschrieben; leer ohne.
  const std::string& Port() const noexcept { return port_; }
  const std::string& Pfad() const noexcept { return pfad_; }
  bool HatAbfrage() const noexcept { return hatAbfrage_; }
  const std::string& Abfrage() const noexcept { return abfrage_; }
  bool HatFragment() const noexcept { return hatFragment_; }
  const std::string& Fragment() const noexcept { return fragment_; }

  // Die Normalform als Text.
  std::string Text() const;
  // Der Rechner in ASCII-Form (IDNA für DNS-Namen), sonst der Rechner selbst.
  std::string PunycodeHost() const;
  // Dieselbe Uri mit einem anderen Rechner derselben Art.
  Uri MitHost(std::string host) const;

  friend bool operator==(const Uri&, const Uri&) = default;

 private:
  Uri() = default;

  std::string schema_;
  bool hatAutoritaet_ = false;
  bool hatBenutzer_ = false;
  std::string benutzer_;
  std::string host_;
  UriHostArt hostArt_ = UriHostArt::Keiner;
  std::string port_;
  std::string pfad_;
  bool hatAbfrage_ = false;
  std::string abfrage_;
  bool hatFragment_ = false;
  std::string fragment_;
};

}  // namespace velmor::base
