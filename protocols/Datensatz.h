#pragma once

// Protokolldatensätze: unveränderliche Werte, die als JSON-Objekte über die Verbindungen zu
// Sprachservern, Debug-Adaptern und zum Erweiterungshost reisen.
//
// Ein Datensatz ist eine schlichte Struktur, deren Mitglieder in der Reihenfolge des Drahts
// stehen, und wird einmal mit VELMOR_DATENSATZ beschrieben. Aus dieser einen Beschreibung folgen
// Gleichheit, Hash, Druckform und der JSON-Vertrag (JsonVertrag.h). Ein Wertdatensatz
// (VELMOR_WERTDATENSATZ, etwa Position) ist nie null und wird immer geschrieben.
//
// Die Arten der Mitglieder:
//   Textwert             Text oder null
//   std::int32_t, bool   immer vorhanden
//   std::optional<std::int32_t>
//   Verweis<R>           ein Datensatz oder null; vergleicht nach Inhalt
//   R, std::optional<R>  ein Wertdatensatz, optional
//   RohJson              ein roher JSON-Wert, der seine Daten besitzt; vergleicht nach Identität
//   std::optional<RohJson>
//   Feld<T>              ein Feld oder null; vergleicht nach Identität, nicht nach Inhalt
//   Abbildung            Text auf Text (Schlüssel unverändert) oder null; vergleicht nach Identität
//   Aufzählungen         mit VELMOR_AUFZAEHLUNG beschrieben; als Zahl oder (auf Wunsch) als Name
//
// Eine Kopie mit geänderten Mitgliedern ist ein neuer Wert: die Struktur kopieren, ändern.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/JsonWert.h"

namespace velmor::protocols {
inline constexpr std::string_view kNamensraum = "velmor::protocols";
}

namespace velmor::protocols {

using Textwert = std::optional<std::string>;

// Ein Datensatz als Mitglied eines anderen: kann null sein, vergleicht nach Inhalt.
template <class R>
class Verweis {
 public:
  using value_type = R;

  Verweis() noexcept = default;
  Verweis(std::nullptr_t) noexcept {}
  Verweis(R wert) : zeiger_(std::make_shared<const R>(std::move(wert))) {}
  explicit Verweis(std::shared_ptr<const R> zeiger) noexcept : zeiger_(std::move(zeiger)) {}

  explicit operator bool() const noexcept { return zeiger_ != nullptr; }
  const R& operator*() const noexcept { return *zeiger_; }
  const R* operator->() const noexcept { return zeiger_.get(); }
  const R* get() const noexcept { return zeiger_.get(); }

  friend bool operator==(const Verweis& a, const Verweis& b) {
    if (a.zeiger_ == b.zeiger_)
      return true;
    if (!a.zeiger_ || !b.zeiger_)
      return false;
    return *a.zeiger_ == *b.zeiger_;
  }

 private:
  std::shared_ptr<const R> zeiger_;
};

// Ein Feld als Mitglied: kann null sein, vergleicht nach Identität. Zwei aus gleichen Elementen
// getrennt gebaute Felder sind verschieden.
template <class T>
class Feld {
 public:
  Feld() noexcept = default;
  Feld(std::nullptr_t) noexcept {}
  Feld(std::vector<T> elemente) : zeiger_(std::make_shared<const std::vector<T>>(std::move(elemente))) {}
  Feld(std::initializer_list<T> elemente) : Feld(std::vector<T>(elemente)) {}

  explicit operator bool() const noexcept { return zeiger_ != nullptr; }
  std::size_t size() const noexcept { return zeiger_ ? zeiger_->size() : 0; }
  bool empty() const noexcept { return size() == 0; }
  const T& operator[](std::size_t i) const { return (*zeiger_)[i]; }
  auto begin() const noexcept {
    return zeiger_ ? zeiger_->begin() : typename std::vector<T>::const_iterator{};
  }
  auto end() const noexcept { return zeiger_ ? zeiger_->end() : typename std::vector<T>::const_iterator{}; }
  const std::vector<T>* get() const noexcept { return zeiger_.get(); }

  friend bool operator==(const Feld& a, const Feld& b) noexcept { return a.zeiger_ == b.zeiger_; }

 private:
  std::shared_ptr<const std::vector<T>> zeiger_;
};

// Text auf Text, Einträge in ihrer Reihenfolge; Werte können null sein. Vergleicht nach Identität.
class Abbildung {
 public:
  using Eintrag = std::pair<std::string, Textwert>;

  Abbildung() noexcept = default;
  Abbildung(std::nullptr_t) noexcept {}
  Abbildung(std::vector<Eintrag> eintraege)
      : zeiger_(std::make_shared<const std::vector<Eintrag>>(std::move(eintraege))) {}
  Abbildung(std::initializer_list<Eintrag> eintraege) : Abbildung(std::vector<Eintrag>(eintraege)) {}

  explicit operator bool() const noexcept { return zeiger_ != nullptr; }
  std::size_t size() const noexcept { return zeiger_ ? zeiger_->size() : 0; }
  auto begin() const noexcept { return zeiger_ ? zeiger_->begin() : std::vector<Eintrag>::const_iterator{}; }
  auto end() const noexcept { return zeiger_ ? zeiger_->end() : std::vector<Eintrag>::const_iterator{}; }
  // Der letzte Eintrag dieses Schlüssels.
  const Textwert* Finde(std::string_view schluessel) const noexcept;

  friend bool operator==(const Abbildung& a, const Abbildung& b) noexcept { return a.zeiger_ == b.zeiger_; }

 private:
  std::shared_ptr<const std::vector<Eintrag>> zeiger_;
};

// Ein roher JSON-Wert, den ein Datensatz ungedeutet trägt (Fähigkeiten, Optionen, Einstellungen).
// Er besitzt seine Daten und bleibt gültig, wenn die Nachricht, aus der er kam, längst fort ist;
// geschrieben wird er als derselbe Wert (Reihenfolge, Zahltexte). Zwei rohe Werte sind gleich, wenn
// sie dasselbe gelesene oder gebaute Dokument sind. Ein leerer RohJson hält gar nichts, auch kein null.
class RohJson {
 public:
  RohJson() noexcept = default;
  explicit RohJson(base::JsonWert wert) : wert_(std::make_shared<const base::JsonWert>(std::move(wert))) {}
  explicit RohJson(std::shared_ptr<const base::JsonWert> wert) noexcept : wert_(std::move(wert)) {}
  // Liest JSON-Text streng (64 Ebenen, keine Kommentare); Fehler als FormatFehler.
  static RohJson AusText(std::string_view json);

  bool HatWert() const noexcept { return wert_ != nullptr; }
  // Voraussetzung: HatWert().
  const base::JsonWert& Wert() const noexcept { return *wert_; }
  const std::shared_ptr<const base::JsonWert>& Zeiger() const noexcept { return wert_; }
  // Kompakter JSON-Text; leer, wenn nichts gehalten wird.
  std::string AlsText() const;

  friend bool operator==(const RohJson& a, const RohJson& b) noexcept { return a.wert_ == b.wert_; }

 private:
  std::shared_ptr<const base::JsonWert> wert_;
};

// ---- Beschreibung -------------------------------------------------------------------------------

template <class T>
struct IstDatensatz : std::bool_constant<boost::describe::has_describe_members<T>::value> {};

// Wertdatensätze melden sich über IstWertdatensatzFuer (von VELMOR_WERTDATENSATZ geschrieben).
template <class T>
constexpr bool IstWertdatensatzFuer(const T*) {
  return false;
}
template <class T>
inline constexpr bool kIstWertdatensatz = IstWertdatensatzFuer(static_cast<const T*>(nullptr));

// Ein eigener JSON-Name für ein Mitglied; leer heißt: die camelCase-Form des Mitgliedsnamens.
// Ein Datensatz mit abweichenden Namen schreibt eine Überladung für sich.
template <class T>
constexpr std::string_view EigenerJsonName(const T*, std::string_view) {
  return {};
}

// Ein Feld, das auch ohne Wert geschrieben wird, als []: für Mitglieder, deren Fehlen die
// Gegenseite anders deuten darf als eine leere Liste. Der Datensatz schreibt eine Überladung.
template <class T>
constexpr bool LeerStattFehlend(const T*, std::string_view) {
  return false;
}

// Aufzählungen werden als Zahl geschrieben, außer sie melden sich als Name.
template <class E>
constexpr bool AufzaehlungAlsNameFuer(const E*) {
  return false;
}

// Der camelCase-Name eines Mitglieds: führende Großbuchstaben werden klein, bis auf den letzten
// vor einem Kleinbuchstaben ("ProcessId" → "processId", "URLPfad" → "urlPfad", "ID" → "id").
std::string CamelCase(std::string_view name);

namespace detail {

template <class T>
struct IstOptional : std::false_type {};
template <class T>
struct IstOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IstVerweis : std::false_type {};
template <class T>
struct IstVerweis<Verweis<T>> : std::true_type {};
template <class T>
struct IstFeld : std::false_type {};
template <class T>
struct IstFeld<Feld<T>> : std::true_type {};

inline void HasheDazu(std::size_t& h, std::size_t wert) noexcept {
  h ^= wert + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

template <class T>
std::size_t HashEines(const T& wert);

template <class R>
std::size_t DatensatzHash(const R& r) {
  std::size_t h = 0;
  boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>(
      [&](auto d) { HasheDazu(h, HashEines(r.*d.pointer)); });
  return h;
}

template <class T>
std::size_t HashEines(const T& wert) {
  if constexpr (std::is_enum_v<T>) {
    return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(wert));
  } else if constexpr (IstOptional<T>::value) {
    return wert ? HashEines(*wert) + 1 : 0;
  } else if constexpr (IstVerweis<T>::value) {
    return wert ? DatensatzHash(*wert) + 1 : 0;
  } else if constexpr (IstFeld<T>::value) {
    return std::hash<const void*>{}(wert.get());
  } else if constexpr (std::is_same_v<T, RohJson>) {
    return std::hash<const void*>{}(wert.Zeiger().get());
  } else if constexpr (std::is_same_v<T, Abbildung>) {
    return wert ? wert.size() + 1 : 0;
  } else if constexpr (IstDatensatz<T>::value) {
    return DatensatzHash(wert);
  } else {
    return std::hash<T>{}(wert);
  }
}

void DruckeRoh(std::string& ziel, const RohJson& wert);

template <class T>
void DruckeEines(std::string& ziel, const T& wert);

template <class T>
std::string ElementTypName();

template <class R>
void DruckeDatensatz(std::string& ziel, const R& r) {
  ziel += DatensatzName(static_cast<const R*>(nullptr));
  ziel += " {";
  bool erstes = true;
  boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>([&](auto d) {
    ziel += erstes ? " " : ", ";
    erstes = false;
    ziel += d.name;
    ziel += " = ";
    DruckeEines(ziel, r.*d.pointer);
  });
  ziel += erstes ? "}" : " }";
}

template <class T>
std::string ElementTypName() {
  if constexpr (IstOptional<T>::value || IstVerweis<T>::value) {
    return ElementTypName<typename T::value_type>();
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Textwert>) {
    return "std::string";
  } else if constexpr (std::is_same_v<T, RohJson>) {
    return "velmor::protocols::RohJson";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return "std::int32_t";
  } else {
    return std::string(DatensatzQualifiziert(static_cast<const T*>(nullptr)));
  }
}

template <class T>
void DruckeEines(std::string& ziel, const T& wert) {
  if constexpr (std::is_same_v<T, bool>) {
    ziel += wert ? "True" : "False";
  } else if constexpr (std::is_enum_v<T>) {
    const char* name = boost::describe::enum_to_string(wert, nullptr);
    ziel += name ? std::string(name) : std::to_string(static_cast<std::int64_t>(wert));
  } else if constexpr (std::is_integral_v<T>) {
    ziel += std::to_string(wert);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ziel += wert;
  } else if constexpr (IstOptional<T>::value || IstVerweis<T>::value) {
    if (wert)
      DruckeEines(ziel, *wert);
  } else if constexpr (IstFeld<T>::value) {
    if (wert)
      ziel += ElementTypName<std::remove_cvref_t<decltype(wert[0])>>() + "[]";
  } else if constexpr (std::is_same_v<T, Abbildung>) {
    if (wert)
      ziel += "Abbildung";
  } else if constexpr (std::is_same_v<T, RohJson>) {
    DruckeRoh(ziel, wert);
  } else {
    static_assert(IstDatensatz<T>::value, "Mitglied einer unbekannten Art");
    DruckeDatensatz(ziel, wert);
  }
}

template <class R>
bool DatensatzGleich(const R& a, const R& b) {
  bool gleich = true;
  boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>(
      [&](auto d) { gleich = gleich && (a.*d.pointer == b.*d.pointer); });
  return gleich;
}

}  // namespace detail

// Druckform: "Typ { A = 1, B = True }"; null und leere Optionale drucken nichts hinter "= ".
template <class T>
std::string Druckform(const T& wert) {
  std::string ziel;
  detail::DruckeEines(ziel, wert);
  return ziel;
}

// Hash, der zur Gleichheit der Datensätze passt.
struct DatensatzHash {
  template <class R>
  std::size_t operator()(const R& r) const {
    return detail::DatensatzHash(r);
  }
};

}  // namespace velmor::protocols

// Beschreibt eine Struktur als Protokolldatensatz. Im Namensraum der Struktur zu verwenden, der
// eine Konstante kNamensraum mit seinem Namen trägt (für die Druckform von Feldern).
#define VELMOR_DATENSATZ(Typ, ...)                                        \
  BOOST_DESCRIBE_STRUCT(Typ, (), (__VA_ARGS__))                           \
  inline bool operator==(const Typ& a, const Typ& b) {                    \
    return ::velmor::protocols::detail::DatensatzGleich(a, b);            \
  }                                                                       \
  inline std::ostream& operator<<(std::ostream& aus, const Typ& wert) {   \
    return aus << ::velmor::protocols::Druckform(wert);                   \
  }                                                                       \
  constexpr std::string_view DatensatzName(const Typ*) {                  \
    return #Typ;                                                          \
  }                                                                       \
  inline std::string_view DatensatzQualifiziert(const Typ*) {             \
    static const std::string name = std::string(kNamensraum) + "::" #Typ; \
    return name;                                                          \
  }

#define VELMOR_WERTDATENSATZ(Typ, ...)              \
  VELMOR_DATENSATZ(Typ, __VA_ARGS__)                \
  constexpr bool IstWertdatensatzFuer(const Typ*) { \
    return true;                                    \
  }

// Beschreibt eine Aufzählung; mit _ALS_NAME wird sie als JSON-Text ihres Namens geschrieben.
#define VELMOR_AUFZAEHLUNG(Typ, ...) BOOST_DESCRIBE_ENUM(Typ, __VA_ARGS__)
#define VELMOR_AUFZAEHLUNG_ALS_NAME(Typ, ...)         \
  BOOST_DESCRIBE_ENUM(Typ, __VA_ARGS__)               \
  constexpr bool AufzaehlungAlsNameFuer(const Typ*) { \
    return true;                                      \
  }
