#pragma once

// Die Datenwerte der Markup-Ansichten und der Kontextwerte, die eine Erweiterung setzt, und
// DatenWerte, das sie von und zu rohen JSON-Werten wandelt.
//
// DatenWerte ist das Tor, durch das Daten einer Erweiterung in die IDE kommen; darum begrenzt es,
// was eine Nachricht bauen lassen kann: höchstens kWerteMax Werte (jeder Wert zählt einmal, der
// oberste, jeder Behälter, jedes Element und jeder Mitgliedswert; Namen nicht), höchstens kTiefeMax
// Stufen unter dem obersten Wert (der hat Tiefe 0) und höchstens kBytesMax Bytes JSON-Text für das,
// was die IDE schickt. Lesen wirft nie für schlechte Daten, es füllt einen Fehlerplatz; Schreiben
// wirft ArgumentFehler und hinterlässt nichts.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "protocols/Datensatz.h"

namespace velmor::studio::protocol {

class DatenWert;
using DatenListe = std::vector<DatenWert>;

enum class DatenArt : std::uint8_t { Nichts, Text, Wahrheit, Ganzzahl, Gleitzahl, Liste, Objekt };

// Text auf Datenwerte; Schlüssel vergleichen ordinal, die Einträge zählen in der Folge, in der ihr
// Schlüssel zuerst kam.
class DatenObjekt {
 public:
  using Eintrag = std::pair<std::string, DatenWert>;

  // Ein schon vorhandener Schlüssel behält seinen Platz und bekommt den neuen Wert.
  void Setze(std::string name, DatenWert wert);
  const DatenWert* Finde(std::string_view name) const;
  DatenWert* Finde(std::string_view name);

  std::size_t Groesse() const noexcept;
  bool Leer() const noexcept;
  std::vector<Eintrag>::const_iterator begin() const noexcept;
  std::vector<Eintrag>::const_iterator end() const noexcept;

  friend bool operator==(const DatenObjekt& a, const DatenObjekt& b);

 private:
  std::vector<Eintrag> eintraege_;
  std::unordered_map<std::string, std::size_t> index_;
};

class DatenWert {
 public:
  DatenWert() noexcept = default;
  DatenWert(std::nullptr_t) noexcept {}
  DatenWert(std::string text) : wert_(std::move(text)) {}
  DatenWert(const char* text) : wert_(std::string(text)) {}
  DatenWert(bool wahrheit) noexcept : wert_(wahrheit) {}
  DatenWert(std::int64_t zahl) noexcept : wert_(zahl) {}
  DatenWert(int zahl) noexcept : wert_(std::int64_t{zahl}) {}
  DatenWert(double zahl) noexcept : wert_(zahl) {}
  DatenWert(DatenListe liste) : wert_(std::move(liste)) {}
  DatenWert(DatenObjekt objekt) : wert_(std::move(objekt)) {}

  DatenArt Art() const noexcept { return static_cast<DatenArt>(wert_.index()); }
  bool IstNichts() const noexcept { return wert_.index() == 0; }

  // Die Zugriffe verlangen die passende Art, sonst UngueltigeOperationFehler.
  const std::string& Text() const { return Hole<std::string>("Text"); }
  bool Wahrheit() const { return Hole<bool>("Wahrheitswert"); }
  std::int64_t Ganzzahl() const { return Hole<std::int64_t>("Ganzzahl"); }
  double Gleitzahl() const { return Hole<double>("Gleitkommazahl"); }
  const DatenListe& Liste() const { return Hole<DatenListe>("Liste"); }
  DatenListe& Liste() { return const_cast<DatenListe&>(std::as_const(*this).Liste()); }
  const DatenObjekt& Objekt() const { return Hole<DatenObjekt>("Objekt"); }
  DatenObjekt& Objekt() { return const_cast<DatenObjekt&>(std::as_const(*this).Objekt()); }

  template <class Besucher>
  decltype(auto) Besuche(Besucher&& besucher) const {
    return std::visit(std::forward<Besucher>(besucher), wert_);
  }

  friend bool operator==(const DatenWert& a, const DatenWert& b) { return a.wert_ == b.wert_; }

 private:
  template <class T>
  const T& Hole(std::string_view art) const {
    if (const T* wert = std::get_if<T>(&wert_))
      return *wert;
    WirfArt(art);
  }
  [[noreturn]] static void WirfArt(std::string_view art);

  // In der Folge von DatenArt.
  std::variant<std::monostate, std::string, bool, std::int64_t, double, DatenListe, DatenObjekt> wert_;
};

inline std::size_t DatenObjekt::Groesse() const noexcept {
  return eintraege_.size();
}
inline bool DatenObjekt::Leer() const noexcept {
  return eintraege_.empty();
}
inline std::vector<DatenObjekt::Eintrag>::const_iterator DatenObjekt::begin() const noexcept {
  return eintraege_.begin();
}
inline std::vector<DatenObjekt::Eintrag>::const_iterator DatenObjekt::end() const noexcept {
  return eintraege_.end();
}

namespace detail {

template <class T>
struct IstOptionalWert : std::false_type {};
template <class T>
struct IstOptionalWert<std::optional<T>> : std::true_type {};
template <class T>
struct IstVariante : std::false_type {};
template <class... T>
struct IstVariante<std::variant<T...>> : std::true_type {};

template <class T>
concept TextArtig = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>;

template <class T>
concept NamensArt = TextArtig<T> || std::is_same_v<T, protocols::Textwert>;

template <class T>
concept PaarArtig = requires(const T& t) {
  t.first;
  t.second;
}
&&NamensArt<std::remove_cvref_t<decltype(std::declval<const T&>().first)>>;

template <class T>
concept Folge = std::ranges::input_range<const T>;

}  // namespace detail

struct DatenWerte {
  static constexpr std::size_t kWerteMax = 100000;
  static constexpr std::size_t kTiefeMax = 32;
  static constexpr std::size_t kBytesMax = 4194304;
  static constexpr std::size_t kPfadMax = 1024;
  static constexpr std::size_t kPfadNamenMax = 16;
  static constexpr std::size_t kNameMax = 128;

  // Liest einen rohen JSON-Wert in der Tiefe tiefe (Aufrufer: 0) mit einem Zähler für den ganzen
  // Lauf (Aufrufer: 0) und einem Fehlerplatz (Aufrufer: leer). Wirft nicht: ein gefüllter
  // Fehlerplatz heißt, das Ergebnis ist zu verwerfen; nach dem ersten Fehler kehrt jeder weitere
  // Schritt sofort zurück.
  static DatenWert Lies(const protocols::RohJson& element, std::size_t tiefe, std::size_t& anzahl,
                        std::optional<std::string>& fehler);
  static DatenWert Lies(const base::JsonWert& element, std::size_t tiefe, std::size_t& anzahl,
                        std::optional<std::string>& fehler);

  // Der Wert als roher JSON-Wert, der seine Daten besitzt. Neben DatenWert nimmt es Ganzzahlen jeder
  // Breite, float, Texte, Wahrheitswerte, nullptr/monostate/nullopt, std::optional und std::variant
  // solcher Werte, eingebettete rohe JSON-Werte, Folgen von (Name, Wert)-Paaren als Objekt und jede
  // andere Folge als Liste. ArgumentFehler mit Parameter "wert" (oder "e", wenn ein eingebetteter
  // roher Wert schon für sich nicht lesbar ist).
  template <class T>
  static protocols::RohJson ZuJson(const T& wert) {
    base::JsonSchreiber schreiber;
    std::size_t anzahl = 0;
    Schreibe(schreiber, wert, 0, anzahl);
    std::string text = schreiber.Nimm();
    return Fertig(std::move(text));
  }

  // Ein Schritt von ZuJson: schreibt einen Wert, wo der Schreiber einen Wert erwartet.
  template <class T>
  static void Schreibe(base::JsonSchreiber& s, const T& wert, std::size_t tiefe, std::size_t& anzahl) {
    Zaehle(tiefe, anzahl);
    SchreibeForm(s, wert, tiefe, anzahl);
  }
  // Ein eingebetteter roher Wert: erst für sich gelesen (eigene Grenzen), dann an seiner Stelle im
  // Ganzen geschrieben, wo er schon gezählt ist.
  static void Kopiere(base::JsonSchreiber& s, const protocols::RohJson& element, std::size_t tiefe,
                      std::size_t& anzahl);
  static void Kopiere(base::JsonSchreiber& s, const base::JsonWert& element, std::size_t tiefe,
                      std::size_t& anzahl);
  static void SchreibeKopie(base::JsonSchreiber& s, const DatenWert& gelesen,
                            const std::optional<std::string>& fehler, std::size_t tiefe, std::size_t& anzahl);

  // Leer (das ganze Objekt) oder 1 bis kPfadNamenMax Namen mit "." dazwischen, zusammen höchstens
  // kPfadMax Zeichen; jeder Name 1 bis kNameMax Zeichen aus ASCII-Buchstaben, Ziffern, "_" und "-",
  // "-" weder am Rand noch doppelt.
  static bool IstPfad(std::string_view pfad) noexcept;
  template <std::same_as<protocols::Textwert> T>
  static bool IstPfad(const T& pfad) noexcept {
    return pfad && IstPfad(std::string_view(*pfad));
  }

  static std::string WerteText();
  static std::string TiefeText();
  static std::string GroesseText();
  static std::string TypText(std::string_view typ);
  static constexpr std::string_view kZahlZuGross = "Die Zahl ist zu gross.";
  static constexpr std::string_view kKeinWert = "Kein JSON-Wert.";

 private:
  static void Zaehle(std::size_t tiefe, std::size_t& anzahl);
  static protocols::RohJson Fertig(std::string text);
  [[noreturn]] static void WirfTyp(std::string_view typ);
  static void SchreibeGleitzahl(base::JsonSchreiber& s, float zahl);

  template <class N>
  static void SchreibeName(base::JsonSchreiber& s, const N& name) {
    if constexpr (std::is_same_v<N, protocols::Textwert>) {
      if (!name)
        throw base::ArgumentNullFehler("Ein Eintrag der Daten hat keinen Namen.", "wert");
      s.SchreibeName(*name);
    } else if constexpr (std::is_pointer_v<std::decay_t<N>>) {
      if (name == nullptr)
        throw base::ArgumentNullFehler("Ein Eintrag der Daten hat keinen Namen.", "wert");
      s.SchreibeName(name);
    } else {
      s.SchreibeName(std::string_view(name));
    }
  }

  template <class T>
  static void SchreibeForm(base::JsonSchreiber& s, const T& wert, std::size_t tiefe, std::size_t& anzahl) {
    if constexpr (std::is_same_v<T, DatenWert>) {
      wert.Besuche([&](const auto& inneres) { SchreibeForm(s, inneres, tiefe, anzahl); });
    } else if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::nullptr_t> ||
                         std::is_same_v<T, std::nullopt_t>) {
      s.SchreibeNull();
    } else if constexpr (detail::IstOptionalWert<T>::value) {
      if (wert)
        SchreibeForm(s, *wert, tiefe, anzahl);
      else
        s.SchreibeNull();
    } else if constexpr (detail::IstVariante<T>::value) {
      std::visit([&](const auto& inneres) { SchreibeForm(s, inneres, tiefe, anzahl); }, wert);
    } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
      if (wert == nullptr)
        s.SchreibeNull();
      else
        s.SchreibeText(wert);
    } else if constexpr (detail::TextArtig<T>) {
      s.SchreibeText(std::string_view(wert));
    } else if constexpr (std::is_same_v<T, bool>) {
      s.SchreibeWahrheitswert(wert);
    } else if constexpr (std::is_integral_v<T> && (std::is_signed_v<T> || sizeof(T) < 8)) {
      s.SchreibeZahl(static_cast<std::int64_t>(wert));
    } else if constexpr (std::is_integral_v<T>) {
      s.SchreibeZahl(static_cast<std::uint64_t>(wert));
    } else if constexpr (std::is_same_v<T, double>) {
      if (!std::isfinite(wert))
        WirfTyp("Double");
      s.SchreibeZahl(wert);
    } else if constexpr (std::is_same_v<T, float>) {
      if (!std::isfinite(wert))
        WirfTyp("Single");
      SchreibeGleitzahl(s, wert);
    } else if constexpr (std::is_same_v<T, protocols::RohJson> || std::is_same_v<T, base::JsonWert>) {
      Kopiere(s, wert, tiefe, anzahl);
    } else if constexpr (detail::Folge<T> && detail::PaarArtig<std::ranges::range_value_t<const T>>) {
      s.BeginneObjekt();
      for (const auto& [name, inneres] : wert) {
        SchreibeName(s, name);
        Schreibe(s, inneres, tiefe + 1, anzahl);
      }
      s.BeendeObjekt();
    } else if constexpr (detail::Folge<T>) {
      s.BeginneFeld();
      for (const auto& inneres : wert)
        Schreibe(s, inneres, tiefe + 1, anzahl);
      s.BeendeFeld();
    } else {
      static_assert(sizeof(T) == 0, "Dieser Typ ist in Daten nicht erlaubt.");
    }
  }
};

}  // namespace velmor::studio::protocol
