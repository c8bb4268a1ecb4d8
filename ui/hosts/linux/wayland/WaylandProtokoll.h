#pragma once

// Die Beschreibungen der Erweiterungsprotokolle (xdg-shell, xdg-decoration, viewporter,
// fractional-scale, text-input v3). libwayland exportiert nur die des Kernprotokolls; diese hier
// baut das System einmal je Prozess aus einer Tabelle im Programm, in der Form, die libwayland
// liest. Die Tabelle ist der Vertrag mit dem Compositor: Namen, Opcodes und Signaturen bei
// Version 1, Opcode gleich Stelle.

#include <wayland-client-core.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui {

// Eine Anfrage oder ein Ereignis. Typen nennt je Argumentbuchstabe der Signatur die Schnittstelle
// eines Objekts oder einer neuen Kennung, sonst nullptr. Listen vergleichen nach Identität.
struct Nachricht {
  std::string_view Name;
  std::string_view Signatur;
  std::span<const char* const> Typen;

  std::string ToString() const;
  friend bool operator==(const Nachricht& a, const Nachricht& b) noexcept {
    return a.Name == b.Name && a.Signatur == b.Signatur && a.Typen.data() == b.Typen.data() &&
           a.Typen.size() == b.Typen.size();
  }
};

struct Schnittstelle {
  std::string_view Name;
  std::int32_t Version = 1;
  std::span<const Nachricht> Anfragen;
  std::span<const Nachricht> Ereignisse;

  std::string ToString() const;
  friend bool operator==(const Schnittstelle& a, const Schnittstelle& b) noexcept {
    return a.Name == b.Name && a.Version == b.Version && a.Anfragen.data() == b.Anfragen.data() &&
           a.Anfragen.size() == b.Anfragen.size() && a.Ereignisse.data() == b.Ereignisse.data() &&
           a.Ereignisse.size() == b.Ereignisse.size();
  }
};

class WaylandProtokoll {
 public:
  // Name einer Schnittstelle -> ihre Beschreibung oder nullptr (die des Kerns).
  using Kern = std::function<const wl_interface*(std::string_view name)>;

  // Die Tabelle der Erweiterungen.
  static std::span<const Schnittstelle> Tabelle() noexcept;

  // Die Instanz des Prozesses, beim ersten Aufruf unter der Sperre aus kern gebaut; spätere Aufrufe
  // geben dieselbe, gleich welchen kern sie reichen. Sie lebt bis zum Ende des Prozesses.
  static const WaylandProtokoll& Gemeinsam(const Kern& kern);

  // Baut die Beschreibungen der Tabelle. ArgumentNullFehler „kern“; eine Signatur, deren
  // Argumente nicht zu Typen passen, ergibt UngueltigeOperationFehler.
  explicit WaylandProtokoll(const Kern& kern, std::span<const Schnittstelle> tabelle = Tabelle());
  WaylandProtokoll(const WaylandProtokoll&) = delete;
  WaylandProtokoll& operator=(const WaylandProtokoll&) = delete;

  // Die Beschreibung; ein unbekannter Name ergibt ArgumentFehler.
  const wl_interface* operator[](std::string_view name) const;
  const wl_interface* Finde(std::string_view name) const noexcept;
  std::size_t Anzahl() const noexcept { return karte_.size(); }

  // Die Argumentbuchstaben einer Signatur (a f h i n o s u); '?' und Ziffern zählen nicht.
  static std::size_t Argumente(std::string_view signatur) noexcept;

  // max(1, min(angeboten, gewollt, max(beschrieben, 0))), vorzeichenlos verglichen.
  static std::uint32_t BindeVersion(std::uint32_t angeboten, std::uint32_t gewollt,
                                    std::int32_t beschrieben) noexcept;

 private:
  const char* Kopie(std::string_view text);
  const wl_message* Nachrichten(std::span<const Nachricht> liste, const Kern& kern);

  std::map<std::string, wl_interface*, std::less<>> karte_;
  // Der Speicher der Beschreibungen; die gemeinsame Instanz gibt ihn nie frei.
  std::vector<std::unique_ptr<wl_interface>> schnittstellen_;
  std::vector<std::unique_ptr<wl_message[]>> nachrichten_;
  std::vector<std::unique_ptr<const wl_interface*[]>> typen_;
  std::vector<std::unique_ptr<char[]>> texte_;
};

}  // namespace velmor::ui
