/*
 * Turns single lines of build output into diagnostics with the help of regular expressions.
 * Uebersetze resolves a task's patterns into compiled ones, where a built-in name such as "$tsc"
 * expands to several; Lies then tries them in order and builds the diagnostic from the first
 * usable match. The expressions and Lies are tied together by the group names datei, zeile,
 * spalte, schwere, code and meldung, so renaming a group silently loses its value. The built-in
 * patterns are compiled once and shared.
 */
#include "studio/core/Fehlerleser.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "studio/protocol/AufgabenGrenzen.h"

namespace velmor::studio::core {

namespace {

constexpr std::string_view kMsbuild1 =
    R"re(^\s*(?:\d+>)?(?<datei>[^\s(][^(]*?)\((?<zeile>\d+)(?:,(?<spalte>\d+))?(?:,\d+,\d+)?\)\s*:\s*(?<schwere>error|warning|info|message)\s+(?<code>[A-Za-z]*\d+)\s*:\s*(?<meldung>.*?)(?:\s+\[[^\]]*\])?\s*$)re";
// For lines without a file, such as "MSBUILD : error MSB1009: ...". The datei group is
// deliberately empty: it keeps the tool name from being taken for a path, and Uri answers it with
// an empty string.
constexpr std::string_view kMsbuild2 =
    R"re(^\s*(?:\d+>)?(?<datei>)[A-Za-z][\w.-]*\s*:\s*(?<schwere>error|warning)\s+(?<code>[A-Za-z]+\d+)\s*:\s*(?<meldung>.*?)(?:\s+\[[^\]]*\])?\s*$)re";
// A path may hold one extra colon if a slash or backslash follows, so "C:\x\a.ts:3:7 - error
// TS2322: ..." keeps its drive letter.
constexpr std::string_view kTsc =
    R"re(^\s*(?<datei>[^\s:][^:]*(?::[\\/][^:]*)?):(?<zeile>\d+):(?<spalte>\d+)\s+-\s+(?<schwere>error|warning)\s+(?<code>TS\d+)\s*:\s*(?<meldung>.*)$)re";
constexpr std::string_view kJavac =
    R"re(^\s*(?<datei>[^\s:][^:]*?(?::[\\/][^:]*?)?\.java):(?<zeile>\d+):\s*(?<schwere>error|warning|fehler|warnung)\s*:\s*(?<meldung>.*)$)re";
constexpr std::string_view kMaven =
    R"re(^\s*\[(?<schwere>ERROR|WARNING)\]\s+(?<datei>(?:file:)?[^\[\s][^\[]*?):\[(?<zeile>\d+)(?:,(?<spalte>\d+))?\]\s*(?<meldung>.*)$)re";
constexpr std::string_view kGradle1 =
    R"re(^\s*(?<schwere>e|w):\s+(?<datei>(?:file://)?[^\s:][^:]*?(?::[\\/][^:]*?)?):(?<zeile>\d+):(?<spalte>\d+)\s+(?<meldung>.*)$)re";
constexpr std::string_view kGradle2 =
    R"re(^\s*(?<schwere>e|w):\s+(?<datei>(?:file://)?[^\s:][^:]*?(?::[\\/][^:]*?)?):\s*\((?<zeile>\d+),\s*(?<spalte>\d+)\):\s*(?<meldung>.*)$)re";

constexpr std::string_view kMsbuild[] = {kMsbuild1, kMsbuild2};
constexpr std::string_view kTscListe[] = {kMsbuild1, kTsc};
constexpr std::string_view kJavacListe[] = {kJavac};
constexpr std::string_view kMavenListe[] = {kMaven};
constexpr std::string_view kGradle[] = {kGradle1, kGradle2, kJavac};

struct Eingebaut {
  std::string_view name;
  std::span<const std::string_view> ausdruecke;
};
constexpr Eingebaut kEingebaut[] = {
    {"$msbuild", kMsbuild},  {"$tsc", kTscListe},  {"$javac", kJavacListe},
    {"$maven", kMavenListe}, {"$gradle", kGradle},
};

using Liste = std::vector<std::shared_ptr<const base::Re2Muster>>;

// Einmal übersetzt und von allen Läufen geteilt; gleiche Ausdrücke verschiedener Namen teilen
// sich ein Muster.
const std::map<std::string_view, Liste, std::less<>>& EingebauteMuster() {
  // The function-local static is initialised once even with concurrent callers. The inner map is
  // keyed by expression text, so kMsbuild1 and kJavac, each used by two names, are compiled once:
  // seven compilations serve nine list entries.
  static const auto muster = [] {
    std::map<std::string_view, std::shared_ptr<const base::Re2Muster>> uebersetzt;
    std::map<std::string_view, Liste, std::less<>> namen;
    base::Re2Optionen optionen;
    optionen.ignoriereFall = true;
    for (const auto& e : kEingebaut)
      for (std::string_view a : e.ausdruecke) {
        auto& m = uebersetzt[a];
        if (!m)
          m = std::make_shared<const base::Re2Muster>(a, optionen);
        namen[e.name].push_back(m);
      }
    return namen;
  }();
  return muster;
}

// Schneidet Leerraum (Unicode White_Space) an beiden Enden ab.
std::string_view Beschnitten(std::string_view text) {
  // For "  ab " anfang becomes 2 and ende 4, giving "ab". Text made only of whitespace leaves
  // anfang at the size and ende at 0, which yields the empty view.
  std::size_t anfang = text.size(), ende = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t vor = pos;
    const char32_t cp = base::LiesCodepunkt(text, pos);
    if (!base::IstLeerraum(cp)) {
      anfang = std::min(anfang, vor);
      ende = pos;
    }
  }
  return anfang < ende ? text.substr(anfang, ende - anfang) : std::string_view();
}

bool IstZahlLeerraum(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Eine ganze Zahl mit Leerraum drumherum und Vorzeichen, gekappt auf 0 bis kMaxNummer und ab 0
// gezählt. Was keine solche Zahl ist oder nicht in 32 Bit passt, zählt als 0.
std::int32_t Nummer(std::optional<std::string_view> text) {
  if (!text)
    return 0;
  std::string_view t = *text;
  while (!t.empty() && IstZahlLeerraum(t.front()))
    t.remove_prefix(1);
  while (!t.empty() && IstZahlLeerraum(t.back()))
    t.remove_suffix(1);
  // from_chars accepts neither leading whitespace nor a plus sign, so both are removed beforehand;
  // a second plus makes the text invalid.
  if (!t.empty() && t.front() == '+')
    t.remove_prefix(1);
  if (t.empty() || t.front() == '+')
    return 0;
  std::int32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
  if (fehler != std::errc() || ende != t.data() + t.size())
    wert = 0;
  // "12" becomes 11, while "1", "0" and "-5" all become 0. A number too large for 32 bits arrives
  // here as 0, not as the maximum.
  wert = std::clamp(wert, 0, Fehlerleser::kMaxNummer);
  return wert <= 1 ? 0 : wert - 1;
}

}  // namespace

std::span<const std::string_view> Fehlerleser::Ausdruecke(std::string_view name) {
  for (const auto& e : kEingebaut)
    if (e.name == name)
      return e.ausdruecke;
  return {};
}

// The result keeps the order of the input, which matters because Lies takes the first usable
// match. Entries that are null or lack a Regex are skipped, and every pattern expanded from a
// built-in name inherits the entry's Basisordner.
std::vector<UebersetztesMuster> Fehlerleser::Uebersetze(
    const protocols::Feld<protocols::Verweis<protocol::Fehlermuster>>& muster) {
  std::vector<UebersetztesMuster> ergebnis;
  for (const auto& eintrag : muster) {
    if (!eintrag || !eintrag->Regex)
      continue;
    const std::string& text = *eintrag->Regex;
    const auto& eingebaut = EingebauteMuster();
    if (auto it = eingebaut.find(text); it != eingebaut.end()) {
      for (const auto& m : it->second)
        ergebnis.push_back({m, eintrag->Basisordner});
      continue;
    }
    protocols::Textwert grund;
    if (auto m = protocol::AufgabenGrenzen::Uebersetze(eintrag->Regex, grund)) {
      ergebnis.push_back({std::make_shared<const base::Re2Muster>(std::move(*m)), eintrag->Basisordner});
      continue;
    }
    // An empty or overlong expression is dropped without an error; the length is counted in UTF-16
    // units, not bytes.
    const std::size_t laenge = base::Utf16Laenge(text);
    if (laenge >= 1 && laenge <= protocol::AufgabenGrenzen::kMaxMuster)
      base::Re2Muster{text};  // wirft RE2s Ablehnung als ArgumentFehler
  }
  return ergebnis;
}

// A missing group or an unlisted word counts as an error, which covers "e", "error" and "fehler"
// without naming them.
DiagnoseSchwere Fehlerleser::Schwere(const base::Treffer& treffer, std::string_view zeile) {
  const auto text = treffer.GruppenText(zeile, "schwere");
  if (!text)
    return DiagnoseSchwere::Fehler;
  const std::string gross = base::GrossAscii(*text);
  if (gross == "W" || gross == "WARN" || gross == "WARNING" || gross == "WARNUNG")
    return DiagnoseSchwere::Warnung;
  if (gross == "INFO" || gross == "NOTE" || gross == "MESSAGE")
    return DiagnoseSchwere::Hinweis;
  return DiagnoseSchwere::Fehler;
}

std::string Fehlerleser::Uri(std::string_view datei, std::string_view basisordner) {
  if (datei.empty())
    return {};
  std::string pfad;
  if (datei.size() > 4 && base::GleichOhneAsciiFall(datei.substr(0, 5), "file:")) {
    // A file URI that has no local path is passed on unchanged.
    auto lokal = protocols::Dateiuri::Pfad(datei);
    if (!lokal)
      return std::string(datei);
    pfad = std::move(*lokal);
  } else {
    pfad = datei;
  }
  if (pfad.find('\0') != std::string::npos || basisordner.find('\0') != std::string_view::npos)
    return {};
  // A relative path is joined to the base folder, and a relative base to the current directory:
  // "src/a.ts" with base "sub" in /w becomes /w/sub/src/a.ts. If the current directory cannot be
  // determined, the result is empty.
  if (pfad.front() != '/') {
    std::string voll(basisordner);
    if (voll.empty() || voll.front() != '/') {
      std::error_code fehler;
      const auto aktuell = std::filesystem::current_path(fehler);
      if (fehler)
        return {};
      voll = voll.empty() ? aktuell.string() : aktuell.string() + "/" + voll;
    }
    pfad = voll + "/" + pfad;
  }
  return protocols::Dateiuri::Von(protocols::Dateiuri::Normalisiert(pfad, '/', "/").Pfad);
}

std::optional<SprachDiagnose> Fehlerleser::Lies(std::string_view zeile,
                                                std::span<const UebersetztesMuster> muster,
                                                std::string_view arbeitsordner, std::string_view quelle) {
  if (zeile.empty() || muster.empty())
    return std::nullopt;
  // Cutting first bounds the work per line. The views taken from the match below point into this
  // shortened text and are copied into the diagnostic before returning.
  zeile = base::SchneideUtf16(zeile, kMaxZeile);
  for (const auto& m : muster) {
    // Die meisten Zeilen passen auf kein Muster; ohne Gruppen entscheidet RE2 das viel schneller.
    if (!m.Ausdruck->Trifft(zeile))
      continue;
    const auto treffer = m.Ausdruck->Finde(zeile);
    if (!treffer)
      continue;
    // A pattern without a meldung group uses the whole line as its message. If nothing but
    // whitespace remains, the next pattern gets its turn.
    const std::string_view meldung = Beschnitten(treffer->GruppenText(zeile, "meldung").value_or(zeile));
    if (meldung.empty())
      continue;
    const std::string_view datei = Beschnitten(treffer->GruppenText(zeile, "datei").value_or(""));
    const std::int32_t z = Nummer(treffer->GruppenText(zeile, "zeile"));
    const std::int32_t s = Nummer(treffer->GruppenText(zeile, "spalte"));
    SprachDiagnose d;
    d.Uri = Uri(datei, m.Basisordner ? std::string_view(*m.Basisordner) : arbeitsordner);
    d.Sprache = std::string(quelle);
    // Start and end are equal, so the range marks a position only; a line without numbers points
    // to 0, 0.
    d.Bereich = {{z, s}, {z, s}};
    d.Schwere = Schwere(*treffer, zeile);
    if (auto code = treffer->GruppenText(zeile, "code"); code && !code->empty())
      d.Code = std::string(*code);
    d.Meldung = std::string(meldung);
    return d;
  }
  return std::nullopt;
}

}  // namespace velmor::studio::core
