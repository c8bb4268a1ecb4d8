#pragma once

// Die Daten, an die Markup-Ansichten binden: das Datenobjekt VxamlObjekt (Textschlüssel, ordinal
// verglichen, in der Folge ihres ersten Eintrags), die Datenliste VxamlListe und als Werte nichts
// (der leere std::any), Texte, Wahrheitswerte, Zahlen (int32, int64, double) und diese beiden
// Behälter als std::shared_ptr. VxamlDatenGrenzen sagt, was erlaubt ist; alles andere weist der
// Indexer mit einem ArgumentFehler ab.
//
// Jede Änderung meldet das Objekt mit dem Schlüssel an seine Abonnenten, auch wenn der neue Wert
// dem alten gleicht: Bindungen lesen dann neu, und das Ziel übergeht gleiche Werte selbst.
//
// Threads: die Daten gehören dem UI-Thread ihrer Ansicht; sie sperren nichts.

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"

namespace velmor::ui {

class VxamlObjekt;
class VxamlListe;
using VxamlObjektRef = std::shared_ptr<VxamlObjekt>;
using VxamlListeRef = std::shared_ptr<VxamlListe>;

struct VxamlDatenGrenzen {
  static bool IstErlaubt(const std::any& wert) noexcept;
  // ArgumentFehler „wert“ für jeden anderen Wert.
  static void Pruefe(const std::any& wert);

  // Hilfen für Leser der Werte.
  static const VxamlObjektRef* AlsObjekt(const std::any& wert) noexcept;
  static const VxamlListeRef* AlsListe(const std::any& wert) noexcept;
  // Ein Wert als Text in Bindungen: Texte unverändert, Zahlen kurz und ohne Kultur, „True“/„False“,
  // nichts als leerer Text; Behälter haben keinen Text (false).
  static bool AlsText(const std::any& wert, std::string& text);
};

class VxamlObjekt {
 public:
  static VxamlObjektRef Neu() { return std::make_shared<VxamlObjekt>(); }

  // Der Wert des Schlüssels; ein fehlender gibt nichts.
  const std::any& operator[](std::string_view schluessel) const noexcept;
  // Der Indexer: prüft den Wert, legt ihn ab (ein neuer Schlüssel kommt ans Ende) und meldet ihn.
  void Setze(const std::string& schluessel, std::any wert);
  // Dasselbe für den Schlüssel des Eintrags an der Stelle (in der Folge von Eintraege), ohne ihn zu
  // suchen; ArgumentBereichFehler „stelle“ ausserhalb. Einträge gehen nie verloren und wandern nie,
  // eine Stelle gilt also, solange das Objekt lebt.
  void SetzeAn(std::size_t stelle, std::any wert);
  bool Enthaelt(std::string_view schluessel) const noexcept;
  // Der Wert des Schlüssels, oder keiner, wenn es ihn nicht gibt.
  const std::any* Finde(std::string_view schluessel) const noexcept;
  // Die Stelle des Schlüssels in Eintraege, oder kKeineStelle.
  static constexpr std::size_t kKeineStelle = static_cast<std::size_t>(-1);
  std::size_t Stelle(std::string_view schluessel) const noexcept;
  // Die Einträge in ihrer Folge, ohne Kopie.
  const std::vector<std::pair<std::string, std::any>>& Eintraege() const noexcept { return eintraege_; }
  // Die Schlüssel in der Folge ihres ersten Eintrags.
  std::vector<std::string> Schluessel() const;
  std::size_t Groesse() const noexcept { return eintraege_.size(); }

  // Jede Änderung mit ihrem Schlüssel.
  base::Abonnierbar<const std::string&>& Geaendert() noexcept { return geaendert_; }
  // Nur die Änderungen eines Schlüssels: Bindungen hängen hier, damit eine Änderung nicht jede
  // Bindung an das Objekt weckt.
  base::Abonnierbar<>& GeaendertBei(const std::string& schluessel);

 private:
  struct Streuung {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  // Ein Schlüssel im Index: sein Eintrag (kKeiner, solange nur Beobachter auf ihn warten) und die
  // Beobachter dieses Schlüssels. Ein Suchen je Änderung findet beides.
  static constexpr std::size_t kKeiner = static_cast<std::size_t>(-1);
  struct Platz {
    std::size_t Eintrag = kKeiner;
    std::shared_ptr<base::Ereignis<>> Beobachter;
  };
  void Melde(const std::string& schluessel, std::shared_ptr<base::Ereignis<>> beobachter);

  std::vector<std::pair<std::string, std::any>> eintraege_;
  // Die Beobachter je Eintrag (oder keine), dieselben wie im Index.
  std::vector<std::shared_ptr<base::Ereignis<>>> beobachterAn_;
  std::unordered_map<std::string, Platz, Streuung, std::equal_to<>> index_;
  base::Ereignis<const std::string&> geaendert_;
};

// Was sich an einer Datenliste änderte: ein Wert kam am Index hinzu, wurde dort ersetzt oder
// entfernt, oder die Liste wurde geleert (Index 0).
struct VxamlListenAenderung {
  enum class Art : std::uint8_t { Hinzu, Ersetzt, Entfernt, Geleert };
  Art Was = Art::Hinzu;
  std::size_t Index = 0;
  friend bool operator==(const VxamlListenAenderung&, const VxamlListenAenderung&) = default;
};

class VxamlListe {
 public:
  static VxamlListeRef Neu() { return std::make_shared<VxamlListe>(); }

  std::size_t Groesse() const noexcept { return werte_.size(); }
  // Ausserhalb der Liste nichts.
  const std::any& operator[](std::size_t index) const noexcept;
  // Jede Änderung prüft den Wert wie das Objekt und meldet sich danach mit dem, was sie tat.
  void FuegeAn(std::any wert);
  // Fügt vor dem Index ein; der Index darf die Grösse sein (ans Ende).
  void FuegeEin(std::size_t index, std::any wert);
  void Setze(std::size_t index, std::any wert);
  void Entferne(std::size_t index);
  void Leere();

  base::Abonnierbar<const VxamlListenAenderung&>& Geaendert() noexcept { return geaendert_; }

 private:
  std::vector<std::any> werte_;
  base::Ereignis<const VxamlListenAenderung&> geaendert_;
};

}  // namespace velmor::ui
