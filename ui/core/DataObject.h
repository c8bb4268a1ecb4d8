#pragma once

// Der Behälter, den Ziehen und Ablegen und die Zwischenablage weiterreichen: je Formatname ein
// Wert, höchstens 64 Formate, Namen nach Bytes verglichen. Die bekannten Formate haben getypte
// Setzer und Leser; jeder andere Name darf jeden Wert tragen (eigene Formate der Listen).
//
// Dateien kommen in zwei Formen: „FileDrop“ als volle Pfade und „Velmor.Dateien“ als
// Dateiobjekte der Hosts, von denen hier nur der lokale Pfad gelesen wird (IDatei).
//
// Ein Datenobjekt ist ein schlichter Wert ohne Sperre: wer es füllt, gibt es erst danach weiter;
// lesen dürfen dann mehrere zugleich.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui {

// Ein Dateiobjekt eines Hosts. Nur Dateien, die es auf der Platte gibt, haben einen lokalen Pfad.
class IDatei {
 public:
  virtual ~IDatei() = default;
  virtual std::optional<std::string> LokalerPfad() const = 0;
};

// Eine Datei, die die Quelle erst auf Verlangen schreibt. Der Host öffnet die Zieldatei selbst
// (exklusiv, ohne Verweisen zu folgen) und reicht den Deskriptor an Schreibe.
struct VersprochenerEintrag {
  std::string Name;
  std::function<void(std::int32_t deskriptor)> Schreibe;
};

class DataObject {
 public:
  static constexpr std::size_t kMaxFormate = 64;

  static constexpr std::string_view FormatText = "Text";
  static constexpr std::string_view FormatDateipfade = "FileDrop";
  static constexpr std::string_view FormatHtml = "text/html";
  static constexpr std::string_view FormatDateien = "Velmor.Dateien";
  static constexpr std::string_view FormatAdressen = "Velmor.Adressen";
  static constexpr std::string_view FormatVersprechen = "Velmor.Versprechen";

  using Dateiliste = std::vector<std::shared_ptr<const IDatei>>;
  using Versprechen = std::vector<VersprochenerEintrag>;

  DataObject() = default;

  // Ein leerer Wert entfernt das Format.
  void SetData(std::string_view format, std::any wert);
  // Der Wert des Formats, oder nullptr.
  const std::any* GetData(std::string_view format) const;
  bool HatFormat(std::string_view format) const { return GetData(format) != nullptr; }
  std::vector<std::string> Formate() const;
  std::size_t Anzahl() const noexcept { return werte_.size(); }

  void SetText(std::string_view text);
  void SetFiles(std::span<const std::string> pfade);
  void SetDateien(const Dateiliste& dateien);
  void SetAdressen(std::span<const std::string> adressen);
  void SetVersprechen(Versprechen eintraege);

  // Ein Wert anderen Typs zählt als fehlend.
  std::optional<std::string> GetText() const;
  // Ohne die Marken der Ziehordner.
  std::vector<std::string> GetFiles() const;
  Dateiliste GetDateien() const;
  std::vector<std::string> GetAdressen() const;
  const Versprechen* GetVersprechen() const;

  // Die Pfade aus „FileDrop“, dann die lokalen Pfade der Dateiobjekte, die dort noch fehlen.
  std::vector<std::string> AlleDateipfade() const;
  // Ob etwas darin ist, das ein anderes Programm versteht; nur solche Daten gehen an den Host.
  bool HatSystemformat() const;

 private:
  template <class T>
  const T* Lies(std::string_view format) const;

  std::map<std::string, std::any, std::less<>> werte_;
};

}  // namespace velmor::ui
