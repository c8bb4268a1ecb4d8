/*
 * Assembles small sfnt fonts in memory, finds installed font files and records glyph outlines as
 * text. The append helpers write big-endian values, the table builders fill fixed layouts with
 * made-up metrics, and BaueSchrift merges these with the caller's tables before SfntWriter lays
 * out the file. A path from FindeSchrift goes to LiesDatei, and the macro turns a failure of
 * either into a skipped test.
 */
#pragma once

// Hilfen der Tests: kleine sfnt-Schriften aus Tabellen bauen und echte Schriften der
// Debian-Pakete zur Laufzeit finden.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/SfntWriter.h"

namespace velmor::fonts::test {

using Puffer = std::vector<std::uint8_t>;

// Appends the low 16 bits, high byte first; anything above is dropped. A negative value comes out
// as two's complement, so -10 gives FF F6.
inline void U16(Puffer& p, int v) {
  p.push_back(static_cast<std::uint8_t>(v >> 8));
  p.push_back(static_cast<std::uint8_t>(v));
}
inline void U32(Puffer& p, std::uint32_t v) {
  U16(p, static_cast<int>(v >> 16));
  U16(p, static_cast<int>(v & 0xFFFF));
}
inline void Bytes(Puffer& p, std::initializer_list<int> b) {
  for (int v : b)
    p.push_back(static_cast<std::uint8_t>(v));
}

// Bytes not written here stay 0, among them the checksum adjustment at offset 8. The bounding box
// has xMin -10 and xMax 900, but yMin and yMax 0.
inline Puffer Head(int unitsPerEm = 1000, int indexToLocFormat = 0) {
  Puffer h(54, 0);
  SchreibeU32(h.data(), 0x00010000);
  SchreibeU32(h.data() + 12, 0x5F0F3CF5);
  SchreibeU16(h.data() + 18, static_cast<std::uint32_t>(unitsPerEm));
  SchreibeU16(h.data() + 36, static_cast<std::uint32_t>(-10) & 0xFFFF);
  SchreibeU16(h.data() + 40, 900);
  SchreibeU16(h.data() + 50, static_cast<std::uint32_t>(indexToLocFormat));
  return h;
}
inline Puffer Hhea(int numberOfHMetrics) {
  Puffer h(36, 0);
  SchreibeU16(h.data() + 4, 800);
  SchreibeU16(h.data() + 6, static_cast<std::uint32_t>(-200) & 0xFFFF);
  SchreibeU16(h.data() + 34, static_cast<std::uint32_t>(numberOfHMetrics));
  return h;
}
inline Puffer Maxp(int glyphen) {
  Puffer m(6, 0);
  SchreibeU32(m.data(), 0x00005000);
  SchreibeU16(m.data() + 4, static_cast<std::uint32_t>(glyphen));
  return m;
}

// Eine Schrift mit head, hhea, maxp und den übrigen Tabellen.
inline Puffer BaueSchrift(const std::map<std::string, Puffer>& weitere, int glyphen = 4, int hMetriken = 1,
                          int unitsPerEm = 1000, int locaFormat = 0) {
  std::map<std::string, Puffer> alle = weitere;
  // emplace leaves an existing key alone, so a head, hhea or maxp supplied in weitere wins over
  // the generated one and the matching parameters have no effect.
  alle.emplace("head", Head(unitsPerEm, locaFormat));
  alle.emplace("hhea", Hhea(hMetriken));
  alle.emplace("maxp", Maxp(glyphen));
  std::vector<SfntTable> liste;
  for (const auto& [tag, daten] : alle)
    liste.push_back({tag, daten});
  return SfntWriter::Write(0x00010000, liste);
}

// glyf und loca (lang) aus den Bytes je Glyphe.
inline std::map<std::string, Puffer> GlyfTabellen(const std::vector<Puffer>& glyphen) {
  Puffer glyf, loca;
  for (const Puffer& g : glyphen) {
    // Each offset is noted before its glyph is appended. Glyphs of 3, 0 and 2 bytes give 0, 4, 4
    // and, with the closing entry after the loop, 6; a glyph's length is the difference to the
    // next offset.
    U32(loca, static_cast<std::uint32_t>(glyf.size()));
    glyf.insert(glyf.end(), g.begin(), g.end());
    if (glyf.size() % 2)
      glyf.push_back(0);
  }
  U32(loca, static_cast<std::uint32_t>(glyf.size()));
  return {{"glyf", glyf}, {"loca", loca}};
}

// An empty file yields an empty buffer; nullopt means only that it could not be opened.
inline std::optional<Puffer> LiesDatei(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein)
    return std::nullopt;
  return Puffer((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

// Sucht eine Datei der Schriftpakete unter den Datenordnern des Systems.
inline std::optional<std::filesystem::path> FindeSchrift(const std::string& name) {
  namespace fs = std::filesystem;
  std::string ordner = "/usr/local/share:/usr/share";
  for (std::size_t anfang = 0; anfang <= ordner.size();) {
    // For the last folder find returns npos and min clamps it to the length. With the 27
    // characters here the ends are 16 and 27, and anfang = 28 then stops the loop.
    const std::size_t ende = std::min(ordner.find(':', anfang), ordner.size());
    const fs::path wurzel = ordner.substr(anfang, ende - anfang);
    anfang = ende + 1;
    std::error_code f;
    for (const char* unter : {"fonts", "fonts-font-awesome"}) {
      if (!fs::is_directory(wurzel / unter, f))
        continue;
      // Errors go into f instead of being thrown: a failing walk ends here and the next folder is
      // tried. The first hit wins, so /usr/local/share takes precedence over /usr/share.
      for (fs::recursive_directory_iterator
               it(wurzel / unter, fs::directory_options::skip_permission_denied, f),
           e;
           !f && it != e; it.increment(f))
        if (it->path().filename() == name)
          return it->path();
    }
  }
  return std::nullopt;
}

}  // namespace velmor::fonts::test

// Lädt eine Paketschrift oder überspringt den Test mit einer klaren Meldung.
#define VELMOR_SCHRIFT_ODER_UEBERSPRINGE(variable, name, paket)                                      \
  ::velmor::fonts::test::Puffer variable;                                                            \
  do {                                                                                               \
    const auto _pfad = ::velmor::fonts::test::FindeSchrift(name);                                    \
    const auto _daten = _pfad ? ::velmor::fonts::test::LiesDatei(*_pfad) : std::nullopt;             \
    if (!_daten)                                                                                     \
      GTEST_SKIP() << "Schrift " name " fehlt (Paket " paket " installieren: tools/einrichten.sh)."; \
    variable = *_daten;                                                                              \
  } while (0)

#include <sstream>

#include "fonts/IGlyphOutlineSink.h"

namespace velmor::fonts::test {

// Schreibt jeden Schritt als Text mit; mit quadratisch = true auch QuadraticTo.
class Aufzeichnung : public IGlyphOutlineSink, public IQuadraticGlyphOutlineSink {
 public:
  std::vector<std::string> schritte;

  void MoveTo(double x, double y) override { Neu("M", {x, y}); }
  void LineTo(double x, double y) override { Neu("L", {x, y}); }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    Neu("C", {x1, y1, x2, y2, x, y});
  }
  void QuadraticTo(double cx, double cy, double x, double y) override { Neu("Q", {cx, cy, x, y}); }
  std::string Text() const {
    std::string t;
    for (const std::string& s : schritte)
      t += (t.empty() ? "" : " ") + s;
    return t;
  }

 private:
  // The stream's default format keeps six significant digits: 10.0 appears as 10 and 0.1234567 as
  // 0.123457. Expected strings must follow that form.
  void Neu(const char* art, std::initializer_list<double> werte) {
    std::ostringstream aus;
    aus << art;
    for (double v : werte)
      aus << ' ' << v;
    schritte.push_back(aus.str());
  }
};

// Nur kubisch.
class KubischeAufzeichnung : public IGlyphOutlineSink {
 public:
  // The wrapper does not itself implement IQuadraticGlyphOutlineSink, so an outline source cannot
  // hand it QuadraticTo steps.
  Aufzeichnung innen;
  void MoveTo(double x, double y) override { innen.MoveTo(x, y); }
  void LineTo(double x, double y) override { innen.LineTo(x, y); }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
    innen.CubicTo(x1, y1, x2, y2, x, y);
  }
  std::string Text() const { return innen.Text(); }
};

}  // namespace velmor::fonts::test
