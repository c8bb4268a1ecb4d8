#pragma once

// Schreibt ein PDF-1.4-Dokument Seite für Seite in einen Bytestrom. Jede Seite kommt als
// Zeichenliste mit ihrer Grösse in Punkten; PdfVektor macht daraus den Inhaltstext und fragt den
// Schreiber über IPdfMittel nach Bildern, Zuständen, Schattierungen, Schriften, Glyphen, Masken und
// Gruppen. Die meisten dieser Objekte werden sofort geschrieben; Seiteninhalte, Gruppen und
// Schriften warten bis Schliesse, das jede Schrift auf genau die benutzten Glyphen zuschneidet, die
// Glyphenplatzhalter ersetzt und Seitenbaum, Katalog, Angaben, Querverweistabelle und Trailer
// anhängt. Ein Schreiber gehört einem Thread zur Zeit.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/DrawingCommand.h"
#include "graphics/DrawingList.h"

namespace velmor::documents {

// Die Mittel, die der Inhalt einer Seite braucht; jede Antwort ist ein Name der gemeinsamen
// Ressourcen des Dokuments.
class IPdfMittel {
 public:
  virtual ~IPdfMittel() = default;
  virtual std::string Bild(const std::shared_ptr<const graphics::BitmapSource>& bild) = 0;
  virtual std::string Deckkraft(double fuellung, double strich) = 0;
  virtual std::string Mischmodus(graphics::BlendMode modus) = 0;
  // alpha bekommt den Namen des Zustands mit der Alphamaske oder bleibt leer, wenn jeder Stopp
  // deckt.
  virtual std::string Verlauf(const std::shared_ptr<const graphics::GradientBrush>& pinsel,
                              std::optional<std::string>& alpha) = 0;
  virtual std::string Schrift(const std::shared_ptr<const fonts::TrueTypeFont>& schrift) = 0;
  // text: wofür die Glyphe steht (ihr Cluster), leer, wenn unbekannt; der erste Text einer Glyphe
  // geht in die ToUnicode-Tabelle. passt sagt, ob die Tabelle die Glyphe genau als text liest.
  virtual std::string Glyphe(const std::shared_ptr<const fonts::TrueTypeFont>& schrift, std::uint32_t glyphe,
                             std::string_view text = {}, bool* passt = nullptr) = 0;
  virtual std::string Gitter(const std::shared_ptr<const graphics::MeshGradientBrush>& pinsel) = 0;
  virtual std::string Maske(std::string inhalt, bool luminanz) = 0;
  virtual std::string Gruppe(std::string inhalt) = 0;
};

class PdfSchreiber final : public IPdfMittel {
 public:
  // Mehr Objektnummern gibt ein Dokument nicht aus; darüber scheitert jedes neue Mittel.
  static constexpr std::int64_t kMaxObjekte = 400000;
  // Der Rahmen jeder Gruppe und Maske: gross genug für jede Seite.
  // Beim Schliessen packen so viele Threads die aufgeschobenen Inhalte, je Stapel so viele Ströme
  // (so bleibt höchstens ein Stapel gepackt im Speicher).
  static constexpr std::size_t kMaxPackThreads = 4;
  static constexpr std::size_t kPackStapel = 64;
  static constexpr std::string_view kGrosserRahmen = "[-1000000 -1000000 1000000 1000000]";

  // Kein Ziel ist ein ArgumentNullFehler („ziel“). Schreibt den Kopf sofort; das Ziel wird beim
  // Schliessen geleert, nie geschlossen.
  PdfSchreiber(std::ostream* ziel, std::string_view titel);
  PdfSchreiber(const PdfSchreiber&) = delete;
  PdfSchreiber& operator=(const PdfSchreiber&) = delete;

  // breite und hoehe in Punkten.
  void FuegeVektorSeiteHinzu(const graphics::DrawingList* liste, double breite, double hoehe);
  void Schliesse();

  std::string Bild(const std::shared_ptr<const graphics::BitmapSource>& bild) override;
  std::string Deckkraft(double fuellung, double strich) override;
  std::string Mischmodus(graphics::BlendMode modus) override;
  std::string Verlauf(const std::shared_ptr<const graphics::GradientBrush>& pinsel,
                      std::optional<std::string>& alpha) override;
  std::string Schrift(const std::shared_ptr<const fonts::TrueTypeFont>& schrift) override;
  std::string Glyphe(const std::shared_ptr<const fonts::TrueTypeFont>& schrift, std::uint32_t glyphe,
                     std::string_view text = {}, bool* passt = nullptr) override;
  std::string Gitter(const std::shared_ptr<const graphics::MeshGradientBrush>& pinsel) override;
  std::string Maske(std::string inhalt, bool luminanz) override;
  std::string Gruppe(std::string inhalt) override;

  // Bausteine, für Tests sichtbar.
  static std::string Zahl(double x);
  static std::string Text(std::string_view s);
  using Stopp = std::pair<double, graphics::Color>;
  static std::vector<Stopp> Stopps(const graphics::GradientBrush& pinsel);
  enum class Anteil { Farbe, Alpha };
  static std::string Funktion(std::span<const Stopp> stopps, Anteil anteil);
  // Ersetzt jeden Glyphenplatzhalter durch den Hexcode der neuen Glyphe; unbekannte werden 0000.
  static std::string ErsetzePlatzhalter(std::string_view inhalt,
                                        const std::vector<std::map<std::int32_t, std::int32_t>>& abbildungen);
  static std::string Platzhalter(std::int32_t schrift, std::uint32_t glyphe);

  std::int64_t GeschriebeneBytes() const noexcept { return geschrieben_; }

 private:
  struct Schriftsatz {
    std::shared_ptr<const fonts::TrueTypeFont> Font;
    std::set<std::int32_t> Glyphen;
    std::map<std::int32_t, std::string> Texte;
  };
  struct Aufgeschoben {
    std::string Inhalt;
    double Breite = 0, Hoehe = 0;
    std::int32_t Nummer = 0;
    bool Gruppe = false;
  };
  using Namensliste = std::vector<std::pair<std::string, std::int32_t>>;

  std::int32_t Neu();
  void Beginne(std::int32_t n);
  void Schreibe(std::string_view text);
  void Schreibe(std::span<const std::uint8_t> bytes);
  void Objekt(std::int32_t n, std::string_view text);
  void Strom(std::int32_t n, std::string_view woerterbuch, std::span<const std::uint8_t> daten);
  void GepackterStrom(std::int32_t n, std::string_view woerterbuch, std::span<const std::uint8_t> gepackt);
  static void Liste(std::string& ziel, std::string_view schluessel, const Namensliste& eintraege);
  std::int32_t SchriftIndex(const std::shared_ptr<const fonts::TrueTypeFont>& schrift);
  void PruefeMittel() const;
  void SchreibeAufgeschobenes();
  void Leere();
  static bool Enthaelt(const Namensliste& liste, std::string_view name);

  std::ostream* ziel_;
  std::string titel_;
  std::vector<std::int64_t> offsets_{0, 0};
  std::vector<std::int32_t> seiten_;
  Namensliste xobjekte_, zustaende_, schattierungen_;
  std::map<const graphics::BitmapSource*,
           std::pair<std::shared_ptr<const graphics::BitmapSource>, std::string>>
      bilder_;
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> deckkraefte_;
  struct VerlaufEintrag {
    std::shared_ptr<const graphics::GradientBrush> Pinsel;
    std::string Name;
    std::optional<std::string> Alpha;
  };
  std::map<const graphics::GradientBrush*, VerlaufEintrag> verlaeufe_;
  std::map<const graphics::MeshGradientBrush*,
           std::pair<std::shared_ptr<const graphics::MeshGradientBrush>, std::string>>
      gitter_;
  std::vector<Schriftsatz> schriften_;
  std::map<const fonts::TrueTypeFont*, std::int32_t> schriftIndex_;
  std::vector<Aufgeschoben> aufgeschoben_;
  std::int64_t geschrieben_ = 0;
  std::int32_t ressourcen_ = 0;
  bool geschlossen_ = false;
  bool openType_ = false;  // ein Schriftprogramm als OpenType verlangt PDF 1.6
  std::string puffer_;     // Bytes auf dem Weg ins Ziel
  std::vector<std::uint8_t> gepackt_;
};

}  // namespace velmor::documents
