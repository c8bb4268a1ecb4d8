#pragma once

// Echte Erweiterungsordner mit "erweiterung.json" in einem temporären Ordner, für die Tests des
// Sprachregisters, der Pakete und der Erweiterungsverwaltung.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/TempOrdner.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::core::testhilfe {

// Der Text eines Manifests mit Kennung, Aktivierung (JSON-Liste) und Beiträgen (JSON-Mitglieder).
inline std::string ManifestText(const std::string& id, const std::string& beitraege = "",
                                const std::string& aktivierung = "[]") {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "version": "1.0", "einstieg": "x.dll", )" +
         R"("aktivierung": )" + aktivierung + R"(, "beitraege": {)" + beitraege + "}}";
}

inline void SchreibeDatei(const std::filesystem::path& pfad, const std::string& inhalt) {
  std::filesystem::create_directories(pfad.parent_path());
  std::ofstream(pfad, std::ios::binary) << inhalt;
}

inline std::string Inhalt(const std::filesystem::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// Legt den Ordner an und schreibt das Manifest hinein.
inline std::filesystem::path SchreibeErweiterung(const std::filesystem::path& ordner, const std::string& id,
                                                 const std::string& beitraege = "",
                                                 const std::string& aktivierung = "[]") {
  SchreibeDatei(ordner / "erweiterung.json", ManifestText(id, beitraege, aktivierung));
  return ordner;
}

class Manifeste {
 public:
  // Schreibt ein Manifest in einen eigenen Ordner und liest es, wie die Verwaltung es liest.
  protocol::Manifest Lies(const std::string& id, const std::string& beitraege = "",
                          const std::string& aktivierung = "[]") {
    const auto ordner =
        SchreibeErweiterung(temp_.Pfad() / ("m" + std::to_string(zaehler_++)), id, beitraege, aktivierung);
    auto ergebnis = protocol::ManifestLeser::LiesOrdner(ordner);
    EXPECT_TRUE(ergebnis.Fehler.empty()) << (ergebnis.Fehler.empty() ? "" : ergebnis.Fehler[0]);
    EXPECT_TRUE(ergebnis.Manifest);
    return ergebnis.Manifest.value_or(protocol::Manifest{});
  }
  const std::filesystem::path& Pfad() const { return temp_.Pfad(); }

 private:
  base::TempOrdner temp_;
  int zaehler_ = 0;
};

}  // namespace velmor::studio::core::testhilfe
