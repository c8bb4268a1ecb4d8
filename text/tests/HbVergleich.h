/*
 * Turns dictionary files into lines of text and fetches the glyphs hb-shape gives for such lines.
 * Wortzeilen reads the file through Lies and NachUtf8 and joins sampled words into UTF-8 lines.
 * HbShape passes lines on through a temporary file and parses the answer into one glyph vector per
 * output line, while Codepunkte turns a line into the code points the shapers of this library
 * take. The functions share no state.
 */
#pragma once

// Gemeinsames der Vergleiche mit hb-shape: Wortzeilen aus Wörterbüchern der Debian-Pakete, hb-shape
// als Kindprozess über eine Textdatei (JSON-Ausgabe, Clusterstufe 0) und Codepunkte aus UTF-8.

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "text/ShapedGlyph.h"

namespace velmor::text::test {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// since the iterator is at its end at once.
inline std::string Lies(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

inline std::string NachUtf8(const std::string& text, const std::string& kodierung) {
  if (kodierung == "UTF-8")
    return text;
  // An encoding iconv does not know gives an empty text, so Wortzeilen then returns no lines.
  iconv_t cd = iconv_open("UTF-8", kodierung.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1))
    return {};
  // A code point takes at most four bytes in UTF-8, so there is room for one per input byte.
  std::string aus(text.size() * 4 + 16, '\0');
  char* ein = const_cast<char*>(text.data());
  std::size_t einRest = text.size(), ausRest = aus.size();
  char* ziel = aus.data();
  iconv(cd, &ein, &einRest, &ziel, &ausRest);
  iconv_close(cd);
  // iconv lowers ausRest by what it writes: 10 input bytes give a buffer of 56, and with 44 left
  // over the result is 12 bytes long.
  aus.resize(aus.size() - ausRest);
  return aus;
}

// Zeilen zu je jeZeile Wörtern aus einem Hunspell-Wörterbuch oder einer Wortliste, gleichmäßig
// über das Wörterbuch verteilt.
inline std::vector<std::string> Wortzeilen(const fs::path& dic, int woerter, int jeZeile = 10) {
  std::string kodierung = "UTF-8";
  fs::path aff = dic;
  aff.replace_extension(".aff");
  if (fs::exists(aff)) {
    std::istringstream a(Lies(aff));
    for (std::string z; std::getline(a, z);)
      if (z.rfind("SET ", 0) == 0) {
        kodierung = z.substr(4);
        // getline cuts only at the line feed, so a carriage return would otherwise stay in the
        // name given to iconv_open.
        while (!kodierung.empty() && (kodierung.back() == '\r' || kodierung.back() == ' '))
          kodierung.pop_back();
      }
  }
  std::istringstream ein(NachUtf8(Lies(dic), kodierung));
  std::vector<std::string> alle;
  for (std::string z; std::getline(ein, z);) {
    // Cuts the Hunspell flags off. Without a slash find returns npos and substr keeps the whole
    // line.
    z = z.substr(0, z.find('/'));
    // Comparing with 0 tests the first character only, which also drops the word count at the head
    // of a .dic file.
    if (z.empty() || z.find_first_of("\t0123456789") == 0)
      continue;
    alle.push_back(z);
  }
  std::vector<std::string> zeilen;
  // 10000 entries and woerter = 1500 give a step of 6 and so 1667 words, slightly more than asked
  // for. With fewer entries than woerter the division gives 0 and max raises it to 1, as the loop
  // would otherwise stand still. woerter must not be 0.
  const std::size_t schritt = std::max<std::size_t>(1, alle.size() / static_cast<std::size_t>(woerter));
  std::string zeile;
  int n = 0;
  for (std::size_t i = 0; i < alle.size(); i += schritt) {
    zeile += (zeile.empty() ? "" : " ") + alle[i];
    if (++n % jeZeile == 0) {
      zeilen.push_back(zeile);
      zeile.clear();
    }
  }
  if (!zeile.empty())
    zeilen.push_back(zeile);
  return zeilen;
}

// hb-shape über alle Zeilen einer Datei; je Zeile das JSON-Feld der Glyphen. Immer mit dem
// OpenType-Former: Schriften mit Graphite-Tabellen (Scheherazade) formte hb-shape sonst mit Graphite.
inline std::vector<std::vector<ShapedGlyph>> HbShape(const fs::path& schrift,
                                                     const std::vector<std::string>& zeilen,
                                                     const std::string& merkmale, bool rtl) {
  const fs::path datei =
      fs::temp_directory_path() / ("formen-vergleich-" + std::to_string(::getpid()) + ".txt");
  {
    // The block ends the stream's life, so the lines are written out before hb-shape opens the
    // file.
    std::ofstream aus(datei);
    for (const std::string& z : zeilen)
      aus << z << '\n';
  }
  const std::string befehl =
      "hb-shape --shapers=ot --output-format=json --no-glyph-names --cluster-level=0 --features=" + merkmale +
      (rtl ? " --direction=rtl" : " --direction=ltr") + " '" + schrift.string() + "' --text-file='" +
      datei.string() + "'";
  std::vector<std::vector<ShapedGlyph>> ergebnis;
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(::popen(befehl.c_str(), "r"), ::pclose);
  if (!rohr)
    return ergebnis;
  std::string alles;
  char puffer[65536];
  for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, rohr.get())) > 0;)
    alles.append(puffer, n);
  // Runs pclose, which waits for the child to end; only then is its input file removed.
  rohr.reset();
  fs::remove(datei);
  std::istringstream ein(alles);
  for (std::string z; std::getline(ein, z);) {
    std::vector<ShapedGlyph> glyphen;
    for (std::size_t p = 0; (p = z.find("{\"g\":", p)) != std::string::npos; ++p) {
      ShapedGlyph g;
      int ay = 0;
      // The keys must come in exactly this order, because sscanf stops at the first mismatch. ay
      // is read but not kept.
      std::sscanf(z.c_str() + p, "{\"g\":%d,\"cl\":%d,\"dx\":%d,\"dy\":%d,\"ax\":%d,\"ay\":%d", &g.Glyph,
                  &g.Cluster, &g.XOffset, &g.YOffset, &g.XAdvance, &ay);
      glyphen.push_back(g);
    }
    ergebnis.push_back(std::move(glyphen));
  }
  return ergebnis;
}

// The loop has no step of its own and ends because LiesCodepunkt moves p forward.
inline std::vector<std::int32_t> Codepunkte(const std::string& utf8) {
  std::vector<std::int32_t> cps;
  for (std::size_t p = 0; p < utf8.size();)
    cps.push_back(static_cast<std::int32_t>(base::LiesCodepunkt(utf8, p)));
  return cps;
}

// Name eines Vergleichsfalls aus Schrift und Texten, nur Buchstaben, Ziffern und '_'.
inline std::string Testname(const std::string& schrift, const std::string& texte) {
  // GoogleTest accepts no dots or hyphens in parameter names: "Ani.ttf" and "indisch" become
  // "Ani_ttf_indisch".
  std::string n = schrift + "_" + texte;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  return n;
}

}  // namespace velmor::text::test
