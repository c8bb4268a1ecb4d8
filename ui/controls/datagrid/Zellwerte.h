#pragma once

// Was eine Zellbindung je Werttyp braucht: den kurzen Namen für Meldungen, ob der Typ „keinen
// Wert“ tragen kann, den Leser getippter Texte mit seinem Fehlertext, das Schreiben in einen
// UTF-16-Puffer und die Ordnung zum Sortieren. Die Tabelle der lesbaren Typen ist fest: die
// Ganzzahlen von 8 bis 128 Bit, Half, Single, Double, Decimal, Boolean, Char, DateTime,
// DateTimeOffset, DateOnly, TimeOnly, TimeSpan und Guid. Jeder andere Typ hat keinen Leser.
//
// Zahlen lesen mit der Kultur, die der Aufrufer gibt (Vorzeichen, Gruppen- und Dezimaltrenner,
// Exponent); Gleitkommazahlen, die über ihren Bereich hinaus ins Unendliche liefen, gelten als
// ungültig, "∞", "inf" und "infinity" (mit Vorzeichen) dagegen als unendlich.

#include <algorithm>
#include <any>
#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/DateTime.h"
#include "base/Datumswerte.h"
#include "base/Decimal.h"
#include "base/Guid.h"
#include "base/Half.h"
#include "base/Kultur.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/IList.h"

namespace velmor::ui {

namespace zellwert {

using I128 = __int128;
using U128 = unsigned __int128;

// Die Antwort eines Lesers.
enum class Lesung : std::uint8_t { NichtMeinTyp = 0, Gelesen = 1, Ungueltig = 2 };

// Platz, den Zahlen und GUIDs vor dem Rückfall auf Text bekommen.
inline constexpr std::int32_t kKratzer = 128;

// Kopiert UTF-8 als UTF-16 in ziel, gekürzt auf platz Einheiten, ohne ein Ersatzpaar zu teilen.
std::int32_t KopiereUtf8(std::string_view text, char16_t* ziel, std::int32_t platz) noexcept;
// Derselbe Text wie KopiereUtf8, aber als UTF-8 an ziel gehängt: ungültige Folgen als U+FFFD, nur
// ganze Zeichen, solange sie in platz UTF-16-Einheiten passen. Gibt die Zahl der Einheiten. Gültiger
// Text, der ganz passt, geht in einem Stück hinüber.
std::int32_t HaengeUtf8An(std::string& ziel, std::string_view text, std::int32_t platz);
// Hängt UTF-16 als UTF-8 an; einzelne Ersatzhälften werden U+FFFD (wie base::Utf16ZuUtf8).
void HaengeUtf16An(std::string& ziel, std::u16string_view text);
// ziel = base::BereinigeUtf8(text), ohne Zwischentext und für gültigen Text ohne Dekodieren.
void Bereinige(std::string_view text, std::string& ziel);
// Ob text nur aus Bytes unter 0x80 besteht (acht auf einmal geprüft).
bool IstAscii(std::string_view text) noexcept;
// base::IstLeerraum für ein ASCII-Zeichen: über dem Leerzeichen ist keins Leerraum.
inline bool IstAsciiLeerraum(char c) noexcept {
  return static_cast<unsigned char>(c) <= 0x20 && base::IstLeerraum(static_cast<char32_t>(c));
}
// Ob text die Form [+-]Ziffern hat (Vorzeichen nach Wahl, 1 bis 19 Ziffern): so liest jede Kultur
// eine Ganzzahl gleich. Dann der Betrag und ob ein Minus davor steht.
inline bool LiesZiffern(std::string_view text, std::uint64_t& betrag, bool& negativ) noexcept {
  std::size_t p = 0;
  negativ = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negativ = text[0] == '-';
    p = 1;
  }
  if (text.size() == p || text.size() - p > 19)
    return false;
  std::uint64_t b = 0;
  for (; p < text.size(); ++p) {
    const unsigned z = static_cast<unsigned char>(text[p]) - unsigned{'0'};
    if (z > 9)
      return false;
    b = b * 10 + z;
  }
  betrag = b;
  return true;
}
// Die Feldregel tabulatorgetrennten Texts in UTF-8: Tabulator, LF und CR zwischen a und e werden
// Leerzeichen. In UTF-8 sind diese Bytes nur sie selbst, also gilt das Byte für Byte.
void ErsetzeTrenner(char* a, char* e) noexcept;
// HaengeUtf8An und danach ErsetzeTrenner über dem Angehängten; reiner ASCII-Text geht in einem
// Stück hinüber und wird in einem Durchgang geprüft und ersetzt.
std::int32_t HaengeTabFeldAn(std::string& ziel, std::string_view text, std::int32_t platz);
// Schreibt eine Zahl aus ASCII ('-', '.', Ziffern, 'E', '+', auch "∞" und "NaN") mit den Zeichen
// der Kultur, mit Gruppentrennern im ganzen Teil, wenn gewünscht; -1, wenn sie nicht passt.
std::int32_t SchreibeZahl(std::string_view ascii, bool gruppen, const base::Kultur& kultur, char16_t* ziel,
                          std::int32_t platz) noexcept;

// Eine gelesene Zahlform: Buchstabe (gross) und Stellen (-1 ohne Angabe). "" und "G" sind 'G'.
struct Zahlform {
  char Art = 'G';
  int Stellen = -1;
  bool Klein = false;
};
// Eine unbekannte Form ist ein FormatFehler.
Zahlform LiesForm(std::string_view format);

// Ganzzahlen: der Betrag als 128 Bit ohne Vorzeichen, negativ getrennt.
std::int32_t FormatiereGanzzahl(U128 betrag, bool negativ, int bits, std::string_view format,
                                const base::Kultur& kultur, char16_t* ziel, std::int32_t platz);
std::int32_t FormatiereDouble(double wert, std::string_view format, const base::Kultur& kultur,
                              char16_t* ziel, std::int32_t platz);
std::int32_t FormatiereSingle(float wert, std::string_view format, const base::Kultur& kultur, char16_t* ziel,
                              std::int32_t platz);
std::int32_t FormatiereHalf(base::Half wert, std::string_view format, const base::Kultur& kultur,
                            char16_t* ziel, std::int32_t platz);
std::int32_t FormatiereDecimal(const base::Decimal& wert, std::string_view format, const base::Kultur& kultur,
                               char16_t* ziel, std::int32_t platz);
std::int32_t FormatiereGuid(const base::Guid& wert, std::string_view format, char16_t* ziel,
                            std::int32_t platz);
std::string TextVon(base::DateTime wert, std::string_view format, const base::Kultur& kultur);
std::string TextVon(base::DateOnly wert, std::string_view format, const base::Kultur& kultur);
std::string TextVon(base::TimeOnly wert, std::string_view format, const base::Kultur& kultur);
std::string TextVon(const base::DateTimeOffset& wert, std::string_view format, const base::Kultur& kultur);
std::string TextVon(base::TimeSpan wert, std::string_view format, const base::Kultur& kultur);

// Leser; text ist schon aussen von Leerraum befreit und nicht leer.
Lesung LiesGanzzahl(std::string_view text, const base::Kultur& kultur, I128 min, U128 max, bool vorzeichen,
                    U128& betrag, bool& negativ);
Lesung LiesDouble(std::string_view text, const base::Kultur& kultur, double& wert);
Lesung LiesSingle(std::string_view text, const base::Kultur& kultur, float& wert);
Lesung LiesHalf(std::string_view text, const base::Kultur& kultur, base::Half& wert);
Lesung LiesDecimal(std::string_view text, const base::Kultur& kultur, base::Decimal& wert);
Lesung LiesBoolean(std::string_view text, bool& wert);
Lesung LiesDateTime(std::string_view text, const base::Kultur& kultur, base::DateTime& wert);
Lesung LiesDateOnly(std::string_view text, const base::Kultur& kultur, base::DateOnly& wert);
Lesung LiesTimeOnly(std::string_view text, const base::Kultur& kultur, base::TimeOnly& wert);
Lesung LiesDateTimeOffset(std::string_view text, const base::Kultur& kultur, base::DateTimeOffset& wert);
Lesung LiesTimeSpan(std::string_view text, const base::Kultur& kultur, base::TimeSpan& wert);
Lesung LiesGuid(std::string_view text, base::Guid& wert);

// " ist keine ganze Zahl von {min} bis {max}." mit dem Minuszeichen der Kultur.
std::string GanzzahlFehler(I128 min, U128 max, const base::Kultur& kultur);
// Der kurze Name des Typs eines untypisierten Werts.
std::string NameVon(const std::any& wert);
// Der Name eines C++-Typs ohne Namensraum.
std::string Entwirrt(const std::type_info& typ);

template <class T>
struct IstOptional : std::false_type {};
template <class U>
struct IstOptional<std::optional<U>> : std::true_type {
  using Innen = U;
};
template <class T>
struct IstZeiger : std::false_type {};
template <class U>
struct IstZeiger<std::shared_ptr<U>> : std::true_type {
  using Ziel = U;
};

template <class T>
struct IstObjektZeiger : std::false_type {};
template <class U>
struct IstObjektZeiger<std::shared_ptr<U>> : std::bool_constant<std::is_base_of_v<VelmorObject, U>> {};

// Die Grundform: ein Typ ohne Leser und ohne Span-Form.
template <class T, class = void>
struct Zellwert {
  static std::string Name() {
    if constexpr (IstOptional<T>::value)
      return "Nullable`1";
    else
      return Entwirrt(typeid(T));
  }
  static constexpr bool KannNull = IstOptional<T>::value || IstZeiger<T>::value;
  static constexpr bool Span = false;
  // Vergleiche gelingt für jedes Paar.
  static constexpr bool Geordnet =
      std::is_enum_v<T> || (!IstZeiger<T>::value && std::three_way_comparable<T>);
  static Lesung Lies(std::u16string_view, std::string_view, const base::Kultur&, T&) {
    return Lesung::NichtMeinTyp;
  }
  static std::string Fehlerende(const base::Kultur&) { return " passt nicht zu " + Name() + "."; }
  static std::string Text(const T& wert, std::string_view, const base::Kultur&) {
    if constexpr (IstObjektZeiger<T>::value)
      return wert ? wert->ToString() : std::string();
    else
      return {};
  }
  static bool Vergleiche(const T& a, const T& b, std::int32_t& r) {
    if constexpr (std::is_enum_v<T>) {
      r = a < b ? -1 : (b < a ? 1 : 0);
      return true;
    } else if constexpr (!IstZeiger<T>::value && std::three_way_comparable<T>) {
      const auto o = a <=> b;
      r = o < 0 ? -1 : (o > 0 ? 1 : 0);
      return true;
    } else {
      return false;
    }
  }
};

// Ganzzahlen von 8 bis 128 Bit.
template <class T>
concept Ganz = (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char16_t> &&
                !std::same_as<T, char> && !std::same_as<T, char8_t> && !std::same_as<T, char32_t> &&
                !std::same_as<T, wchar_t>) ||
               std::same_as<T, I128> || std::same_as<T, U128>;

template <class T>
constexpr bool kMitVorzeichen = std::same_as<T, I128> || (!std::same_as<T, U128> && std::is_signed_v<T>);

template <Ganz T>
struct Zellwert<T, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static constexpr int kBits = static_cast<int>(sizeof(T) * 8);
  static constexpr T kMin = kMitVorzeichen<T> ? static_cast<T>(T(1) << (kBits - 1)) : T(0);
  static constexpr T kMax = static_cast<T>(~kMin);
  static std::string Name() {
    if constexpr (kBits == 8)
      return kMitVorzeichen<T> ? "SByte" : "Byte";
    else if constexpr (kBits == 16)
      return kMitVorzeichen<T> ? "Int16" : "UInt16";
    else if constexpr (kBits == 32)
      return kMitVorzeichen<T> ? "Int32" : "UInt32";
    else if constexpr (std::same_as<T, long long> || std::same_as<T, unsigned long long>)
      // Die eigenständigen 64-Bit-Typen neben std::int64_t stehen für die Zeigerbreite.
      return kMitVorzeichen<T> ? "IntPtr" : "UIntPtr";
    else if constexpr (kBits == 64)
      return kMitVorzeichen<T> ? "Int64" : "UInt64";
    else
      return kMitVorzeichen<T> ? "Int128" : "UInt128";
  }
  static Lesung Lies(std::u16string_view, std::string_view text, const base::Kultur& kultur, T& wert) {
    U128 betrag;
    bool negativ;
    const Lesung l = LiesGanzzahl(text, kultur, static_cast<I128>(kMin), static_cast<U128>(kMax),
                                  kMitVorzeichen<T>, betrag, negativ);
    if (l == Lesung::Gelesen)
      wert = negativ ? static_cast<T>(U128(0) - betrag) : static_cast<T>(betrag);
    return l;
  }
  static std::string Fehlerende(const base::Kultur& kultur) {
    return GanzzahlFehler(static_cast<I128>(kMin), static_cast<U128>(kMax), kultur);
  }
  static std::int32_t Formatiere(T wert, std::string_view format, const base::Kultur& kultur, char16_t* ziel,
                                 std::int32_t platz) {
    const bool negativ = kMitVorzeichen<T> && wert < T(0);
    const U128 betrag =
        negativ ? U128(0) - static_cast<U128>(static_cast<I128>(wert)) : static_cast<U128>(wert);
    return FormatiereGanzzahl(betrag, negativ, kBits, format, kultur, ziel, platz);
  }
  static bool Vergleiche(T a, T b, std::int32_t& r) {
    r = a < b ? -1 : (b < a ? 1 : 0);
    return true;
  }
};

template <class T>
constexpr std::int32_t NaNZuerst(T a, T b) noexcept {
  const bool na = a != a, nb = b != b;
  if (na || nb)
    return na == nb ? 0 : (na ? -1 : 1);
  return a < b ? -1 : (b < a ? 1 : 0);
}

template <>
struct Zellwert<double, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Double"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur& k, double& w) {
    return LiesDouble(t, k, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist keine Zahl."; }
  static std::int32_t Formatiere(double w, std::string_view f, const base::Kultur& k, char16_t* z,
                                 std::int32_t p) {
    return FormatiereDouble(w, f, k, z, p);
  }
  static bool Vergleiche(double a, double b, std::int32_t& r) {
    r = NaNZuerst(a, b);
    return true;
  }
};

template <>
struct Zellwert<float, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Single"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur& k, float& w) {
    return LiesSingle(t, k, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist keine Zahl."; }
  static std::int32_t Formatiere(float w, std::string_view f, const base::Kultur& k, char16_t* z,
                                 std::int32_t p) {
    return FormatiereSingle(w, f, k, z, p);
  }
  static bool Vergleiche(float a, float b, std::int32_t& r) {
    r = NaNZuerst(a, b);
    return true;
  }
};

template <>
struct Zellwert<base::Half, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Half"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur& k, base::Half& w) {
    return LiesHalf(t, k, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist keine Zahl."; }
  static std::int32_t Formatiere(base::Half w, std::string_view f, const base::Kultur& k, char16_t* z,
                                 std::int32_t p) {
    return FormatiereHalf(w, f, k, z, p);
  }
  static bool Vergleiche(base::Half a, base::Half b, std::int32_t& r) {
    r = NaNZuerst(a.ZuFloat(), b.ZuFloat());
    return true;
  }
};

template <>
struct Zellwert<base::Decimal, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Decimal"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur& k, base::Decimal& w) {
    return LiesDecimal(t, k, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist keine Zahl."; }
  static std::int32_t Formatiere(const base::Decimal& w, std::string_view f, const base::Kultur& k,
                                 char16_t* z, std::int32_t p) {
    return FormatiereDecimal(w, f, k, z, p);
  }
  static bool Vergleiche(const base::Decimal& a, const base::Decimal& b, std::int32_t& r) {
    const auto o = a <=> b;
    r = o < 0 ? -1 : (o > 0 ? 1 : 0);
    return true;
  }
};

template <>
struct Zellwert<bool, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = false;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Boolean"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur&, bool& w) {
    return LiesBoolean(t, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist weder True noch False."; }
  static std::string Text(bool w, std::string_view, const base::Kultur&) { return w ? "True" : "False"; }
  static bool Vergleiche(bool a, bool b, std::int32_t& r) {
    r = a == b ? 0 : (a ? 1 : -1);
    return true;
  }
};

// Ein Zeichen ist eine UTF-16-Einheit.
template <>
struct Zellwert<char16_t, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Char"; }
  static Lesung Lies(std::u16string_view t16, std::string_view, const base::Kultur&, char16_t& w) {
    if (t16.size() != 1)
      return Lesung::Ungueltig;
    w = t16[0];
    return Lesung::Gelesen;
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist nicht genau ein Zeichen."; }
  static std::int32_t Formatiere(char16_t w, std::string_view, const base::Kultur&, char16_t* z,
                                 std::int32_t p) {
    if (p < 1)
      return -1;
    z[0] = w;
    return 1;
  }
  static bool Vergleiche(char16_t a, char16_t b, std::int32_t& r) {
    r = a < b ? -1 : (b < a ? 1 : 0);
    return true;
  }
};

template <>
struct Zellwert<base::Guid, void> {
  static constexpr bool KannNull = false;
  static constexpr bool Span = true;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "Guid"; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur&, base::Guid& w) {
    return LiesGuid(t, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return " ist keine gültige GUID."; }
  static std::int32_t Formatiere(const base::Guid& w, std::string_view f, const base::Kultur&, char16_t* z,
                                 std::int32_t p) {
    return FormatiereGuid(w, f, z, p);
  }
  static bool Vergleiche(const base::Guid& a, const base::Guid& b, std::int32_t& r) {
    const auto o = a <=> b;
    r = o < 0 ? -1 : (o > 0 ? 1 : 0);
    return true;
  }
};

// Die Zeitwerte schreiben Text (Muster der Kalenderformate) und lesen über den Datumsleser.
template <class T, const char* kName, const char* kFehler,
          Lesung (*kLies)(std::string_view, const base::Kultur&, T&)>
struct Zeitwert {
  static constexpr bool KannNull = false;
  static constexpr bool Span = false;
  static constexpr bool Geordnet = true;
  static std::string Name() { return kName; }
  static Lesung Lies(std::u16string_view, std::string_view t, const base::Kultur& k, T& w) {
    return kLies(t, k, w);
  }
  static std::string Fehlerende(const base::Kultur&) { return kFehler; }
  static std::string Text(const T& w, std::string_view f, const base::Kultur& k) { return TextVon(w, f, k); }
  static bool Vergleiche(const T& a, const T& b, std::int32_t& r) {
    r = a < b ? -1 : (b < a ? 1 : 0);
    return true;
  }
};

inline constexpr char kDateTime[] = "DateTime";
inline constexpr char kDateTimeOffset[] = "DateTimeOffset";
inline constexpr char kDateOnly[] = "DateOnly";
inline constexpr char kTimeOnly[] = "TimeOnly";
inline constexpr char kTimeSpan[] = "TimeSpan";
inline constexpr char kKeinDatum[] = " ist kein gültiges Datum.";
inline constexpr char kKeineUhrzeit[] = " ist keine gültige Uhrzeit.";
inline constexpr char kKeineZeitspanne[] = " ist keine gültige Zeitspanne.";

template <>
struct Zellwert<base::DateTime, void> : Zeitwert<base::DateTime, kDateTime, kKeinDatum, LiesDateTime> {};
template <>
struct Zellwert<base::DateTimeOffset, void>
    : Zeitwert<base::DateTimeOffset, kDateTimeOffset, kKeinDatum, LiesDateTimeOffset> {};
template <>
struct Zellwert<base::DateOnly, void> : Zeitwert<base::DateOnly, kDateOnly, kKeinDatum, LiesDateOnly> {};
template <>
struct Zellwert<base::TimeOnly, void> : Zeitwert<base::TimeOnly, kTimeOnly, kKeineUhrzeit, LiesTimeOnly> {};
template <>
struct Zellwert<base::TimeSpan, void> : Zeitwert<base::TimeSpan, kTimeSpan, kKeineZeitspanne, LiesTimeSpan> {
};

// Texte: gelesen wird wörtlich (das erledigt die Bindung), verglichen in der Sortierfolge der
// aktuellen Kultur; „kein Wert“ ist der leere Text.
template <>
struct Zellwert<std::string, void> {
  static constexpr bool KannNull = true;
  static constexpr bool Span = false;
  static constexpr bool Geordnet = true;
  static std::string Name() { return "String"; }
  static Lesung Lies(std::u16string_view, std::string_view, const base::Kultur&, std::string&) {
    return Lesung::NichtMeinTyp;
  }
  static std::string Fehlerende(const base::Kultur&) { return " passt nicht zu String."; }
  static std::string Text(const std::string& w, std::string_view, const base::Kultur&) { return w; }
  static bool Vergleiche(const std::string& a, const std::string& b, std::int32_t& r);
};

// Optionale Werte lesen und ordnen wie ihr Grundtyp; keiner steht vor jedem Wert.
template <class U>
struct Zellwert<std::optional<U>, void> {
  static constexpr bool KannNull = true;
  static constexpr bool Span = Zellwert<U>::Span;
  static constexpr bool Geordnet = Zellwert<U>::Geordnet;
  static std::string Name() { return "Nullable`1"; }
  static Lesung Lies(std::u16string_view t16, std::string_view t, const base::Kultur& k,
                     std::optional<U>& w) {
    U innen{};
    const Lesung l = Zellwert<U>::Lies(t16, t, k, innen);
    if (l == Lesung::Gelesen)
      w = std::move(innen);
    return l;
  }
  static std::string Fehlerende(const base::Kultur& k) { return Zellwert<U>::Fehlerende(k); }
  static std::int32_t Formatiere(const std::optional<U>& w, std::string_view f, const base::Kultur& k,
                                 char16_t* z, std::int32_t p) {
    if constexpr (Zellwert<U>::Span)
      return w ? Zellwert<U>::Formatiere(*w, f, k, z, p) : 0;
    else
      return 0;
  }
  static std::string Text(const std::optional<U>& w, std::string_view f, const base::Kultur& k) {
    if constexpr (Zellwert<U>::Span) {
      char16_t puffer[1024];
      const std::int32_t n = w ? Zellwert<U>::Formatiere(*w, f, k, puffer, 1024) : 0;
      return base::Utf16ZuUtf8(std::u16string_view(puffer, static_cast<std::size_t>(std::max(n, 0))));
    } else {
      return w ? Zellwert<U>::Text(*w, f, k) : std::string();
    }
  }
  static bool Vergleiche(const std::optional<U>& a, const std::optional<U>& b, std::int32_t& r) {
    if (!a || !b) {
      r = a ? 1 : (b ? -1 : 0);
      return true;
    }
    return Zellwert<U>::Vergleiche(*a, *b, r);
  }
};

}  // namespace zellwert

}  // namespace velmor::ui
