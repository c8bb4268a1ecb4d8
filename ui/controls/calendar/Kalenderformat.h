#pragma once

// Die Beschreibung einer Kultur, auf der jedes Datums- und Zeitsteuerelement steht: Monats- und
// Wochentagsnamen in vier Breiten, die Muster für Datum und Zeit, der erste Wochentag, die Regel
// der Wochenzählung und die Kennungen für Vor- und Nachmittag. Unveränderlich und von jedem Thread
// benutzbar. Zehn feste Vorlagen; Aktuell ist die der Sprache der Steuerelementtexte.
//
// Zeichenzahlen (Namen, Muster, Kennungen) zählen UTF-16-Einheiten. Formatiere schreibt UTF-8 in
// einen Puffer des Aufrufers und zählt dort Bytes.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "ui/controls/calendar/Kalendertexte.h"

namespace velmor::ui {

enum class Wochenzaehlung : std::uint8_t { Iso = 0, ErsterTag = 1, ViertageWoche = 2, VolleWoche = 3 };

class Kalenderformat {
 public:
  static constexpr int kMaxName = 32;
  static constexpr int kMaxMuster = 128;
  static constexpr int kMaxKennung = 32;

  // Prüft in dieser Reihenfolge: Name, Sprache, erster Wochentag, Wochenzählung, die sechs
  // Namenslisten, die fünf Muster, die Kennungen.
  Kalenderformat(std::string_view name, std::string_view sprache, std::span<const std::string_view> monate,
                 std::span<const std::string_view> monateKurz, std::span<const std::string_view> wochentage,
                 std::span<const std::string_view> wochentageKurz,
                 std::span<const std::string_view> wochentageKnapp,
                 std::span<const std::string_view> wochentageBuchstabe, int ersterWochentag,
                 Wochenzaehlung wochenzaehlung, std::string_view kurzesDatum, std::string_view langesDatum,
                 std::string_view monatJahr, std::string_view kurzeZeit, std::string_view langeZeit,
                 std::string_view vormittag, std::string_view nachmittag);

  const std::string& Name() const noexcept { return name_; }
  const std::string& Sprache() const noexcept { return sprache_; }
  std::span<const std::string> Monate() const noexcept { return monate_; }
  std::span<const std::string> MonateKurz() const noexcept { return monateKurz_; }
  std::span<const std::string> Wochentage() const noexcept { return wochentage_; }
  std::span<const std::string> WochentageKurz() const noexcept { return wochentageKurz_; }
  std::span<const std::string> WochentageKnapp() const noexcept { return wochentageKnapp_; }
  std::span<const std::string> WochentageBuchstabe() const noexcept { return wochentageBuchstabe_; }
  const std::string& KurzesDatum() const noexcept { return kurzesDatum_; }
  const std::string& LangesDatum() const noexcept { return langesDatum_; }
  const std::string& MonatJahr() const noexcept { return monatJahr_; }
  const std::string& KurzeZeit() const noexcept { return kurzeZeit_; }
  const std::string& LangeZeit() const noexcept { return langeZeit_; }
  const std::string& Vormittag() const noexcept { return vormittag_; }
  const std::string& Nachmittag() const noexcept { return nachmittag_; }
  int ErsterWochentag() const noexcept { return ersterWochentag_; }
  ui::Wochenzaehlung Wochenzaehlung() const noexcept { return wochenzaehlung_; }
  // h (die Stunde im 12-Stunden-Takt) kommt in KurzeZeit ausserhalb von wörtlichem Text vor.
  bool ZwoelfStunden() const noexcept { return zwoelfStunden_; }
  std::string_view WocheKurz() const noexcept { return Kalendertexte::Fuer(sprache_).WocheKurz; }

  // Schreibt das Datum nach dem Muster in ziel; die Zahl der geschriebenen Bytes, oder -1, wenn
  // ziel zu klein war. Legt nichts an.
  int Formatiere(base::DateTime datum, std::string_view muster, std::span<char> ziel,
                 bool volleJahre = false) const noexcept;
  // Dasselbe als Text; ein leeres Muster ergibt den leeren Text. Der Schalter nimmt nur bool an, damit
  // ein Puffer nie stillschweigend als Schalter gelesen wird.
  std::string Formatiere(base::DateTime datum, std::string_view muster) const {
    return FormatiereText(datum, muster, false);
  }
  template <class B>
  requires std::same_as<B, bool> std::string Formatiere(base::DateTime datum, std::string_view muster,
                                                        B volleJahre)
  const { return FormatiereText(datum, muster, volleJahre); }

  // Die Woche des Jahres nach der Wochenzählung dieses Formats; ersterWochentag zählt nur für die
  // Regeln ausser Iso und nur als gültiger Wochentag, sonst gilt ErsterWochentag().
  int Woche(base::DateTime datum, int ersterWochentag) const noexcept;

  static std::span<const Kalenderformat> Vorlagen();
  // Die Vorlage der aktuellen Sprache der Steuerelementtexte.
  static const Kalenderformat& Aktuell();
  // "de", "fr", "it" (genau so geschrieben) geben de-CH, fr-CH, it-CH; alles andere en-CH.
  static const Kalenderformat& StandardFuer(std::string_view sprache);
  // Die Vorlage zu einem Kulturnamen, nie keine.
  static const Kalenderformat& Fuer(std::string_view name);

  // Nach einem Wechsel der Sprache der Steuerelementtexte gerufen. Es gibt nur Hinzufügen: ein
  // Handler mit Ziel fällt weg, sobald das Ziel abgebaut ist (die Liste hält es nicht am Leben);
  // einer ohne Ziel bleibt für die Lebensdauer des Prozesses. Fehler eines Handlers gehen an
  // Anwendung::MeldeAusnahme, die übrigen laufen trotzdem.
  static void BeiAktuellGeaendert(std::function<void()> handler);
  template <class T>
  static void BeiAktuellGeaendert(const std::shared_ptr<T>& ziel, std::function<void(T&)> handler) {
    FuegeHandlerHinzu(ziel, [h = std::move(handler)](void* z) { h(*static_cast<T*>(z)); });
  }

  // Für Tests: löst AktuellGeaendert aus, wie es ein Sprachwechsel täte.
  static void LoeseAktuellGeaendertAus();

 private:
  std::string FormatiereText(base::DateTime datum, std::string_view muster, bool volleJahre) const;
  static void FuegeHandlerHinzu(std::weak_ptr<void> ziel, std::function<void(void*)> handler);

  std::string name_, sprache_;
  std::vector<std::string> monate_, monateKurz_, wochentage_, wochentageKurz_, wochentageKnapp_,
      wochentageBuchstabe_;
  std::string kurzesDatum_, langesDatum_, monatJahr_, kurzeZeit_, langeZeit_, vormittag_, nachmittag_;
  int ersterWochentag_ = 0;
  ui::Wochenzaehlung wochenzaehlung_ = ui::Wochenzaehlung::Iso;
  bool zwoelfStunden_ = false;
};

}  // namespace velmor::ui
