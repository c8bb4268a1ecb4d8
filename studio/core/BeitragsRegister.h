#pragma once

// Die Beiträge aller Manifeste (zuerst das eingebaute, dann die Erweiterungen): Befehle,
// Menü- und Leisteneinträge, Tastenkürzel, Ansichten, Einstellungen. Fuege meldet Kollisionen als
// Warnungen, die mit der Kennung des Manifests beginnen; die erste Erklärung bleibt. Aus den
// Einträgen baut das Register auf Anfrage, gegen die aktuellen Kontextwerte, Menüs und Leisten.
//
// Menüs: Pfade aus Segmenten mit "/"; das Hauptmenü ist "hauptmenue" mit dreizehn festen Menüs,
// Menüs von Erweiterungen stehen vor "Hilfe". Ein Menü zeigt erst seine Untermenüs (nur die mit
// Einträgen), dann seine Befehle nach Gruppe ("name@rang", ohne Gruppe zuletzt), Rang und Titel
// (nach der Sortierfolge der Sprache des Benutzers), Trenner zwischen den Gruppen, je Befehl ein
// Eintrag. Ein Eintrag, dessen Bedingung nicht gilt, fehlt; einer, dessen Befehl nicht freigegeben
// ist, erscheint gesperrt.
//
// Threads: Fuege, Menue und Leiste laufen auf dem UI-Thread. Gilt und IstFreigegeben kommen auch
// von Pool-Threads (das Prädikat des Befehlsregisters); die gelesenen Bedingungen und die
// erklärten Befehle liegen darum unter Sperren. Jede Bedingung wird einmal gelesen, auch eine, die
// sich nicht lesen lässt (sie gilt nie).

#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "studio/core/BefehlsRegister.h"
#include "studio/core/KontextWerte.h"
#include "studio/core/KuerzelTabelle.h"
#include "studio/core/MenueEintrag.h"
#include "studio/protocol/Manifest.h"
#include "studio/protocol/WennAusdruck.h"

namespace velmor::studio::core {

class BeitragsRegister {
 public:
  static constexpr std::string_view kHauptmenue = "hauptmenue";

  explicit BeitragsRegister(BefehlsRegister& befehle) : befehle_(befehle) {}
  BeitragsRegister(const BeitragsRegister&) = delete;
  BeitragsRegister& operator=(const BeitragsRegister&) = delete;

  // Nimmt die Beiträge des Manifests auf; die Warnungen in der Folge ihres Entstehens.
  std::vector<std::string> Fuege(const protocol::Manifest& manifest);

  // Die Einträge des Menüs an diesem Pfad; "hauptmenue" ergibt die obersten Menüs.
  std::vector<MenueEintrag> Menue(std::string_view ort, const KontextWerte* kontext) const;
  // Ein Menü ohne die Sonderform des Hauptmenüs.
  std::vector<MenueEintrag> Baue(std::string_view ort, const KontextWerte* kontext) const;
  // Die Befehle der Leiste, deren Bedingung gilt, in Folge und ohne Wiederholung.
  std::vector<std::string> Leiste(std::string_view leiste, const KontextWerte* kontext) const;

  // Ohne Bedingung oder ohne Kontext: true; eine Bedingung, die sich nicht lesen lässt: false.
  bool Gilt(const std::optional<std::string>& wenn, const KontextWerte* kontext) const;
  // Ob die Freigabe des erklärten Befehls gilt; ein Befehl ohne Erklärung oder Freigabe ist frei.
  bool IstFreigegeben(std::string_view befehl, const KontextWerte* kontext) const;

  // Die zweiten Segmente von "hauptmenue/…"-Pfaden, die kein festes Menü sind, in Folge.
  std::vector<std::string> EigeneHauptmenues() const;
  std::string BefehlsTitel(std::string_view befehl) const;
  static std::string Titel(std::string_view segment);

  std::optional<protocol::BefehlsBeitrag> Befehl(std::string_view id) const;
  // Ansichten mit der Kennung des Manifests, das sie brachte.
  const std::vector<std::pair<protocol::AnsichtsBeitrag, std::string>>& Ansichten() const noexcept {
    return ansichten_;
  }
  const std::vector<protocol::EinstellungsBeitrag>& Einstellungen() const noexcept { return einstellungen_; }
  KuerzelTabelle& Kuerzel() noexcept { return kuerzel_; }
  const KuerzelTabelle& Kuerzel() const noexcept { return kuerzel_; }

  // Wie oft eine Bedingung gelesen wurde; für Tests des Zwischenspeichers.
  std::size_t GeleseneBedingungen() const;

 private:
  using Gelesen = std::optional<protocol::WennAusdruck>;

  // Die gelesene Bedingung, leer für eine, die sich nicht lesen lässt; die Referenz bleibt gültig.
  const Gelesen& Bedingung(const std::string& wenn) const;
  bool Gilt(const std::string& wenn, const KontextWerte& kontext) const;
  static bool Gilt(const Gelesen* bedingung, const KontextWerte* kontext);

  // Was ein Menüeintrag beim Bauen braucht, einmal nachgeschlagen (nur auf dem UI-Thread). Knoten
  // der Tabellen bleiben, wo sie sind; was noch fehlt, wird beim nächsten Bau wieder gesucht.
  // "name@rang"; ohne name kommt die Gruppe nach allen benannten.
  struct Gruppe {
    std::optional<std::string> name;
    std::int32_t rang = 0;
  };
  static Gruppe LiesGruppe(const std::optional<std::string>& text);

  struct Aufgeloest {
    Gruppe gruppe;
    bool wennGelesen = false;
    const Gelesen* wenn = nullptr;  // nullptr: ohne Bedingung
    const protocol::BefehlsBeitrag* befehl = nullptr;
    bool freigabeGelesen = false;
    const Gelesen* freigabe = nullptr;
    const std::string* kuerzel = nullptr;
  };
  // Ein Menüpfad: die Einträge genau dort und die nächsten Segmente darunter, je in der Folge, in
  // der sie kamen.
  struct Menueknoten {
    std::vector<std::size_t> eintraege;
    std::vector<std::string> unter;
  };
  void Verzeichne(std::size_t eintrag);
  const Aufgeloest& Loese(std::size_t eintrag) const;

  BefehlsRegister& befehle_;

  mutable std::shared_mutex befehlSperre_;
  std::map<std::string, protocol::BefehlsBeitrag, std::less<>> erklaert_;

  std::vector<protocol::MenueBeitrag> menues_;
  mutable std::vector<Aufgeloest> aufgeloest_;
  std::map<std::string, Menueknoten, std::less<>> menueknoten_;
  std::vector<protocol::LeistenBeitrag> leisten_;
  std::vector<std::pair<protocol::AnsichtsBeitrag, std::string>> ansichten_;
  std::vector<protocol::EinstellungsBeitrag> einstellungen_;
  KuerzelTabelle kuerzel_;

  mutable std::shared_mutex bedingungSperre_;
  mutable std::map<std::string, Gelesen, std::less<>> bedingungen_;
};

}  // namespace velmor::studio::core
