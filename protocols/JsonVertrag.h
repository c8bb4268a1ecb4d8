#pragma once

// JSON-Verträge der Protokolldatensätze: wie ein Wert jeder Art aus Datensatz.h geschrieben und
// gelesen wird, und die Kontexte, die festlegen, welche Typen eine Verbindung kennt.
//
// Schreiben: kompakt; Mitglieder in ihrer Reihenfolge unter ihrem camelCase-Namen; was null ist
// oder als Optionales nichts hält, fällt weg; Zahlen und Wahrheitswerte stehen immer da.
// Lesen: Namen genau nach Groß- und Kleinschreibung; unbekannte Mitglieder werden samt Wert
// übergangen; ein doppeltes Mitglied zählt zuletzt; fehlende Mitglieder behalten den Vorgabewert
// der Struktur; Zahlen nur als JSON-Zahlen, 32-Bit-Ganzzahlen ohne Bruch und Exponent; höchstens
// 64 Ebenen. Jede Abweichung ist ein FormatFehler „JSON: …“, und es entsteht kein halber Datensatz.

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/Utf.h"
#include "protocols/Datensatz.h"

namespace velmor::protocols {

inline constexpr std::size_t kJsonTiefeMax = 64;

namespace detail {

[[noreturn]] void WirfArt(std::string_view name, std::string_view erwartet);
// Prüft, dass der Wert höchstens kJsonTiefeMax Ebenen von Objekten und Feldern hat.
void PruefeTiefe(const base::JsonWert& wert);

template <class R>
struct Namen {
  static constexpr std::size_t kAnzahl =
      boost::mp11::mp_size<boost::describe::describe_members<R, boost::describe::mod_public>>::value;
  std::array<std::string, kAnzahl> json;     // zum Lesen
  std::array<std::string, kAnzahl> kodiert;  // zum Schreiben, samt Anführungszeichen

  Namen() {
    std::size_t i = 0;
    boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>([&](auto d) {
      const std::string_view eigen = EigenerJsonName(static_cast<const R*>(nullptr), d.name);
      json[i] = eigen.empty() ? CamelCase(d.name) : std::string(eigen);
      kodiert[i] = base::KodiereText(json[i]);
      ++i;
    });
  }

  // Die Namen werden einmal je Typ kodiert und danach nur gelesen.
  static const Namen& Von() {
    static const Namen namen;
    return namen;
  }
};

template <class T>
bool Fehlt(const T& wert) {
  if constexpr (std::is_same_v<T, std::optional<RohJson>>) {
    // Ein optionaler roher null würde wieder als „nichts“ gelesen; er fällt darum weg wie nichts.
    return !wert || (wert->HatWert() && wert->Wert().IstNull());
  } else if constexpr (IstOptional<T>::value || IstVerweis<T>::value || IstFeld<T>::value ||
                       std::is_same_v<T, Abbildung>) {
    return !wert;
  } else {
    return false;
  }
}

template <class T>
void SchreibeWert(const T& wert, base::JsonSchreiber& s);

template <class R>
void SchreibeDatensatz(const R& r, base::JsonSchreiber& s) {
  const auto& namen = Namen<R>::Von();
  s.BeginneObjekt();
  std::size_t i = 0;
  boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>([&](auto d) {
    const auto& mitglied = r.*d.pointer;
    using M = std::remove_cvref_t<decltype(mitglied)>;
    if (!Fehlt(mitglied)) {
      s.SchreibeKodiertenNamen(namen.kodiert[i]);
      SchreibeWert(mitglied, s);
    } else if constexpr (IstFeld<M>::value) {
      if (LeerStattFehlend(static_cast<const R*>(nullptr), d.name)) {
        s.SchreibeKodiertenNamen(namen.kodiert[i]);
        s.BeginneFeld();
        s.BeendeFeld();
      }
    }
    ++i;
  });
  s.BeendeObjekt();
}

template <class E>
void SchreibeAufzaehlung(E wert, base::JsonSchreiber& s) {
  if constexpr (AufzaehlungAlsNameFuer(static_cast<const E*>(nullptr))) {
    if (const char* name = boost::describe::enum_to_string(wert, nullptr)) {
      s.SchreibeText(name);
      return;
    }
  }
  s.SchreibeZahl(static_cast<std::int32_t>(wert));
}

template <class T>
void SchreibeWert(const T& wert, base::JsonSchreiber& s) {
  if constexpr (std::is_same_v<T, bool>) {
    s.SchreibeWahrheitswert(wert);
  } else if constexpr (std::is_enum_v<T>) {
    SchreibeAufzaehlung(wert, s);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    s.SchreibeZahl(wert);
  } else if constexpr (std::is_same_v<T, std::string>) {
    s.SchreibeText(wert);
  } else if constexpr (IstOptional<T>::value || IstVerweis<T>::value) {
    if (wert)
      SchreibeWert(*wert, s);
    else
      s.SchreibeNull();
  } else if constexpr (IstFeld<T>::value) {
    if (!wert) {
      s.SchreibeNull();
      return;
    }
    s.BeginneFeld();
    for (const auto& element : wert)
      SchreibeWert(element, s);
    s.BeendeFeld();
  } else if constexpr (std::is_same_v<T, Abbildung>) {
    if (!wert) {
      s.SchreibeNull();
      return;
    }
    s.BeginneObjekt();
    for (const auto& [schluessel, text] : wert) {
      s.SchreibeName(schluessel);
      SchreibeWert(text, s);
    }
    s.BeendeObjekt();
  } else if constexpr (std::is_same_v<T, RohJson>) {
    if (!wert.HatWert())
      throw base::UngueltigeOperationFehler("Ein roher JSON-Wert ohne Inhalt kann nicht geschrieben werden.");
    s.SchreibeWert(wert.Wert());
  } else {
    static_assert(IstDatensatz<T>::value, "Wert einer unbekannten Art");
    SchreibeDatensatz(wert, s);
  }
}

template <class T>
T LiesWert(const base::JsonWert& w, std::string_view name);

template <class R>
R LiesDatensatz(const base::JsonWert& w, std::string_view name) {
  if (!w.IstObjekt())
    WirfArt(name, "ein Objekt");
  const auto& namen = Namen<R>::Von();
  R r{};
  for (const auto& m : w.Mitglieder()) {
    std::size_t i = 0;
    boost::mp11::mp_for_each<boost::describe::describe_members<R, boost::describe::mod_public>>([&](auto d) {
      if (namen.json[i++] == m.name) {
        using M = std::remove_cvref_t<decltype(r.*d.pointer)>;
        r.*d.pointer = LiesWert<M>(m.wert, m.name);
      }
    });
  }
  return r;
}

template <class E>
E LiesAufzaehlung(const base::JsonWert& w, std::string_view name) {
  if (w.IstZahl()) {
    if (auto zahl = w.AlsInt32())
      return static_cast<E>(*zahl);
    WirfArt(name, "eine ganze Zahl im 32-Bit-Bereich");
  }
  if constexpr (AufzaehlungAlsNameFuer(static_cast<const E*>(nullptr))) {
    if (w.IstText()) {
      std::string_view text = w.Inhalt();
      while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
      std::optional<E> gefunden;
      boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!gefunden && base::GleichOhneAsciiFall(text, d.name))
          gefunden = d.value;
      });
      if (gefunden)
        return *gefunden;
      std::int32_t zahl = 0;
      const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
      if (fehler == std::errc() && ende == text.data() + text.size() && !text.empty())
        return static_cast<E>(zahl);
    }
    WirfArt(name, "einen Namen der Aufzählung oder eine ganze Zahl");
  } else {
    WirfArt(name, "eine ganze Zahl im 32-Bit-Bereich");
  }
}

template <class T>
T LiesWert(const base::JsonWert& w, std::string_view name) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!w.IstWahrheitswert())
      WirfArt(name, "true oder false");
    return w.Wahrheit();
  } else if constexpr (std::is_enum_v<T>) {
    return LiesAufzaehlung<T>(w, name);
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    if (w.IstZahl())
      if (auto zahl = w.AlsInt32())
        return *zahl;
    WirfArt(name, "eine ganze Zahl im 32-Bit-Bereich");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!w.IstText())
      WirfArt(name, "einen Text");
    return w.Inhalt();
  } else if constexpr (std::is_same_v<T, std::optional<RohJson>>) {
    if (w.IstNull())
      return std::nullopt;
    return RohJson(w);
  } else if constexpr (IstOptional<T>::value || IstVerweis<T>::value) {
    if (w.IstNull())
      return T{};
    return T(LiesWert<typename T::value_type>(w, name));
  } else if constexpr (IstFeld<T>::value) {
    if (w.IstNull())
      return T{};
    if (!w.IstFeld())
      WirfArt(name, "ein Feld");
    using E = std::remove_cvref_t<decltype(std::declval<const T&>()[0])>;
    std::vector<E> elemente;
    elemente.reserve(w.Groesse());
    for (const auto& element : w.Elemente())
      elemente.push_back(LiesWert<E>(element, name));
    return T(std::move(elemente));
  } else if constexpr (std::is_same_v<T, Abbildung>) {
    if (w.IstNull())
      return Abbildung{};
    if (!w.IstObjekt())
      WirfArt(name, "ein Objekt");
    std::vector<Abbildung::Eintrag> eintraege;
    eintraege.reserve(w.Groesse());
    for (const auto& m : w.Mitglieder())
      eintraege.emplace_back(m.name, LiesWert<Textwert>(m.wert, m.name));
    return Abbildung(std::move(eintraege));
  } else if constexpr (std::is_same_v<T, RohJson>) {
    return RohJson(w);
  } else {
    static_assert(IstDatensatz<T>::value, "Wert einer unbekannten Art");
    return LiesDatensatz<T>(w, name);
  }
}

}  // namespace detail

// Was ein Vertrag beim Lesen liefert: ein gewöhnlicher Datensatz kann null sein (Verweis), alles
// andere ist der Wert selbst.
template <class T>
using Gelesen = std::conditional_t<IstDatensatz<T>::value && !kIstWertdatensatz<T>, Verweis<T>, T>;

template <class T>
class Vertrag {
 public:
  // Schreibt den Wert an die Stelle des Schreibers, an der ein Wert stehen darf.
  void Schreibe(const T& wert, base::JsonSchreiber& s) const { detail::SchreibeWert(wert, s); }
  // Ein null-Datensatz wird als JSON null geschrieben.
  void Schreibe(const Verweis<T>& wert, base::JsonSchreiber& s) const requires(IstDatensatz<T>::value) {
    detail::SchreibeWert(wert, s);
  }

  Gelesen<T> Lies(const base::JsonWert& wert) const {
    detail::PruefeTiefe(wert);
    return detail::LiesWert<Gelesen<T>>(wert, {});
  }
  // Liest JSON-Text streng (keine Kommentare, keine nachgestellten Kommas, 64 Ebenen).
  Gelesen<T> LiesText(std::string_view json) const {
    base::JsonLeseOptionen optionen;
    optionen.maxTiefe = kJsonTiefeMax;
    return detail::LiesWert<Gelesen<T>>(base::JsonLeser(optionen).Lies(json), {});
  }

  // Kompakter JSON-Text des Werts.
  template <class W>
  std::string AlsText(const W& wert) const {
    base::JsonSchreiber s;
    Schreibe(wert, s);
    return s.Nimm();
  }
  // Der Wert als roher JSON-Wert (so reichen die Debug-Sitzungen Argumente an die Gegenstelle).
  template <class W>
  RohJson AlsRoh(const W& wert) const {
    return RohJson::AusText(AlsText(wert));
  }
};

// Ein JSON-Kontext kennt genau die aufgezählten Typen; nach einem anderen zu fragen ist ein
// Fehler des Aufrufers und fällt schon beim Übersetzen auf. Jeder Vertrag entsteht beim ersten
// Gebrauch und bleibt dann unverändert, von allen Threads zugleich lesbar.
template <class... Typen>
class JsonKontext {
 public:
  template <class T>
  static constexpr bool Kennt = (std::is_same_v<T, Typen> || ...);

  template <class T>
  static const Vertrag<T>& Fuer() {
    static_assert(Kennt<T>, "Der Typ ist diesem JSON-Kontext unbekannt.");
    static const Vertrag<T> vertrag;
    return vertrag;
  }
};

}  // namespace velmor::protocols
