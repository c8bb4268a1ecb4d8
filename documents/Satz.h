#pragma once

// Gleichheit und Druckform der Wertdatensätze der Seitenkette an einer Stelle: jeder Datensatz
// beschreibt seine Mitglieder mit Boost.Describe, der Rest folgt daraus. Zahlen gleichen sich auch
// als zwei NaN; Listen, Schriften und Bytebereiche gleichen sich nur als dasselbe Objekt, verwiesene
// Datensätze über ihren Inhalt. Die Druckform ist "Name { A = 1, B = True }" mit den Zahlen von
// graphics::Zahltext; null druckt nichts hinter "= ", Listen ihren Elementtyp mit "[]".

#include "graphics/Zahltext.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace velmor::documents {

namespace satz {

template <class T>
struct IstListe : std::false_type {};
template <class E>
struct IstListe<std::shared_ptr<const std::vector<E>>> : std::true_type {};

template <class T>
constexpr bool IstBeschrieben = boost::describe::has_describe_members<T>::value;

// Ein Datensatz mit eigener Druckform (Bytebereiche, Schriften) liefert sie über eine freie
// Funktion SatzText(std::string&, const T&), die per ADL gefunden wird.
template <class T>
concept HatEigenenText = requires(std::string& z, const T& w) {
  SatzText(z, w);
};

template <class T>
bool GleichEines(const T& a, const T& b);

template <class R>
bool Gleich(const R& a, const R& b) {
  bool gleich = true;
  boost::mp11::mp_for_each<
      boost::describe::describe_members<R, boost::describe::mod_public | boost::describe::mod_inherited>>(
      [&](auto d) { gleich = gleich && GleichEines(a.*d.pointer, b.*d.pointer); });
  return gleich;
}

template <class T>
bool GleichEines(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, double>) {
    return graphics::GleichOderNaN(a, b);
  } else if constexpr (IstListe<T>::value) {
    return a == b;
  } else if constexpr (requires { typename T::element_type; }) {
    // Verwiesene Datensätze über ihren Inhalt, alles andere (Schriften) über die Identität.
    using E = std::remove_cv_t<typename T::element_type>;
    if constexpr (IstBeschrieben<E> || requires(const E& x) { x.Gleich(x); }) {
      if (!a || !b)
        return a == b;
      return a == b || *a == *b;
    } else {
      return a == b;
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         a.has_value();
                       }) {
    if (a.has_value() != b.has_value())
      return false;
    return !a.has_value() || GleichEines(*a, *b);
  } else {
    return a == b;
  }
}

template <class T>
void TextEines(std::string& ziel, const T& wert);

template <class R>
void Drucke(std::string& ziel, const R& r, std::string_view name) {
  ziel += name;
  ziel += " {";
  bool erstes = true;
  boost::mp11::mp_for_each<
      boost::describe::describe_members<R, boost::describe::mod_public | boost::describe::mod_inherited>>(
      [&](auto d) {
        ziel += erstes ? " " : ", ";
        erstes = false;
        ziel += d.name;
        ziel += " = ";
        TextEines(ziel, r.*d.pointer);
      });
  ziel += erstes ? "}" : " }";
}

template <class T>
void TextEines(std::string& ziel, const T& wert) {
  if constexpr (HatEigenenText<T>) {
    SatzText(ziel, wert);
  } else if constexpr (requires { wert.Druckform(); }) {
    ziel += wert.Druckform();
  } else if constexpr (std::is_same_v<T, bool>) {
    ziel += graphics::Wahrheitstext(wert);
  } else if constexpr (std::is_same_v<T, double>) {
    ziel += graphics::Zahltext(wert);
  } else if constexpr (std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value) {
    const char* name = boost::describe::enum_to_string(wert, nullptr);
    ziel += name ? std::string(name) : std::to_string(static_cast<std::int64_t>(wert));
  } else if constexpr (std::is_integral_v<T>) {
    ziel += std::to_string(wert);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ziel += wert;
  } else if constexpr (IstListe<T>::value) {
    if (wert) {
      using E = typename T::element_type::value_type;
      if constexpr (std::is_same_v<E, double>)
        ziel += "double[]";
      else if constexpr (requires { typename E::element_type; })
        ziel += std::string(E::element_type::kSatzname) + "[]";
      else
        ziel += std::string(E::kSatzname) + "[]";
    }
  } else if constexpr (requires { typename T::element_type; }) {
    if (wert)
      TextEines(ziel, *wert);
  } else if constexpr (requires { wert.has_value(); }) {
    if (wert)
      TextEines(ziel, *wert);
  } else {
    static_assert(IstBeschrieben<T>, "Mitglied ohne Druckform");
    Drucke(ziel, wert, T::kSatzname);
  }
}

}  // namespace satz

// Die Druckform eines Wertes.
template <class T>
std::string Druckform(const T& wert) {
  std::string ziel;
  satz::TextEines(ziel, wert);
  return ziel;
}

}  // namespace velmor::documents

// Gleichheit und Druckform eines beschriebenen Datensatzes ohne Vererbung.
// In einer geschlossenen Familie (Basis mit virtuellem Gleich und Druckform): die Art selbst
// vergleicht nur mit ihrer genauen Art.
#define VELMOR_SATZART(Typ, Basis)                  \
  bool Gleich(const Basis& anderer) const override; \
  std::string Druckform() const override;           \
  static constexpr std::string_view kSatzname = #Typ;

#define VELMOR_SATZART_DEF(Typ, Basis)                                                 \
  bool Typ::Gleich(const Basis& anderer) const {                                       \
    return typeid(anderer) == typeid(Typ) &&                                           \
           ::velmor::documents::satz::Gleich(*this, static_cast<const Typ&>(anderer)); \
  }                                                                                    \
  std::string Typ::Druckform() const {                                                 \
    std::string ziel;                                                                  \
    ::velmor::documents::satz::Drucke(ziel, *this, kSatzname);                         \
    return ziel;                                                                       \
  }

#define VELMOR_SATZ(Typ, ...)                                        \
  BOOST_DESCRIBE_STRUCT(Typ, (), (__VA_ARGS__))                      \
  inline bool operator==(const Typ& a, const Typ& b) {               \
    return ::velmor::documents::satz::Gleich(a, b);                  \
  }                                                                  \
  inline std::ostream& operator<<(std::ostream& aus, const Typ& w) { \
    return aus << ::velmor::documents::Druckform(w);                 \
  }
