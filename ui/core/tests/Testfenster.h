#pragma once

// Steht für die Fensterbindung ein, bis es Hosts gibt: abonniert BildAngefordert der Wurzel,
// nimmt je Bild die Teile des Schmutzbereichs, nimmt für jeden (wie die Darstellung des Fensters
// mit einem Pixel Rand je Seite) mit Visual::Zeichne auf, was in ihn malen kann, und spielt die
// Liste mit dem Rasterisierer in eine Pixelfläche. Der Hintergrund ist deckend weiss; das erste Bild malt die
// ganze Fläche. Eingaben gehen wie vom Host als EingabeEreignis an die Eingabeverwaltung der Wurzel, die beim
// ersten Senden entsteht. Mit einer Taktuhr ist ein Bild ein ganzer Rahmen: erst der Bildtakt der
// Eingabeverwaltung zur Zeit der Uhr, dann das Zeichnen, dann das Nachführen der Systemansichten.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Rasterisierer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Uhr.h"
#include "ui/core/Visual.h"

namespace velmor::ui::test {

class Testfenster {
 public:
  static constexpr std::uint32_t kWeiss = 0xFFFFFFFFu;

  Testfenster(Ref<Visual> wurzel, std::int32_t breite, std::int32_t hoehe)
      : wurzel_(std::move(wurzel)),
        flaeche_(breite, hoehe),
        liste_(graphics::DrawingList::CreateReusable()),
        abo_(wurzel_->BildAngefordert().Abonniere([this] { ++Bildanfragen; })) {}

  // Zeichnet ein Bild; das Ergebnis ist das Rechteck um die Teile in ganzen Pixeln (ohne den Rand).
  graphics::PixelRechteck Bild() {
    if (Taktuhr)
      Eingabe().Takt(Taktuhr->Jetzt());
    const graphics::PixelRechteck r = Zeichne();
    if (Taktuhr)
      Eingabe().FuehreSystemansichtenNach();
    return r;
  }

  bool Sende(const EingabeEreignis& e) { return Eingabe().Verarbeite(e); }
  EingabeVerwaltung& Eingabe() {
    if (!eingabe_) {
      if (!wurzel_->TypVon().IstEin(UIElement::KlassenTyp()))
        throw base::UngueltigeOperationFehler("Eingaben brauchen ein Element als Wurzel.");
      eingabe_ = std::make_unique<EingabeVerwaltung>(std::static_pointer_cast<UIElement>(wurzel_));
    }
    return *eingabe_;
  }

  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const { return flaeche_(x, y); }
  const graphics::PixelFlaeche& Flaeche() const noexcept { return flaeche_; }
  const std::shared_ptr<graphics::DrawingList>& Liste() const noexcept { return liste_; }

  // Nicht besessen; muss das Fenster überleben.
  Uhr* Taktuhr = nullptr;
  std::int32_t Bildanfragen = 0;
  std::int32_t Bilder = 0;
  // Nimmt den ganzen Baum auf statt nur der Teilbäume, die ins neu gemalte Rechteck reichen.
  bool Ganz = false;
  // Die im letzten Bild neu gemalten Pixel (Rechtecke über einander doppelt).
  std::int64_t GemaltePixel = 0;

 private:
  graphics::PixelRechteck Zeichne() {
    wurzel_->NimmSchmutzBereiche(teile_);
    GemaltePixel = 0;
    if (erstes_) {
      teile_.assign(1, graphics::Rect{0, 0, double(flaeche_.Breite()), double(flaeche_.Hoehe())});
      erstes_ = false;
    }
    graphics::PixelRechteck umfang;
    bool gemalt = false;
    for (const graphics::Rect& schmutz : teile_) {
      const graphics::PixelRechteck r = InPixel(schmutz, 0);
      if (r.IstLeer())
        continue;
      const graphics::PixelRechteck mitRand = InPixel(schmutz, 1);
      MaleIn(mitRand);
      GemaltePixel += std::int64_t{mitRand.Breite} * mitRand.Hoehe;
      umfang = gemalt ? graphics::PixelRechteck::Umfassend(umfang, r) : r;
      gemalt = true;
    }
    if (gemalt)
      ++Bilder;
    return umfang;
  }

  graphics::PixelRechteck InPixel(const graphics::Rect& schmutz, double rand) const {
    if (schmutz.IsEmpty())
      return {};
    const double x0 = std::floor(schmutz.X) - rand, y0 = std::floor(schmutz.Y) - rand;
    const double x1 = std::ceil(schmutz.Right()) + rand, y1 = std::ceil(schmutz.Bottom()) + rand;
    const auto begrenze = [](double w, std::int32_t hoch) {
      return static_cast<std::int32_t>(std::clamp(w, 0.0, static_cast<double>(hoch)));
    };
    const std::int32_t l = begrenze(x0, flaeche_.Breite()), o = begrenze(y0, flaeche_.Hoehe());
    return graphics::PixelRechteck{l, o, begrenze(x1, flaeche_.Breite()) - l,
                                   begrenze(y1, flaeche_.Hoehe()) - o};
  }

  void MaleIn(const graphics::PixelRechteck& r) {
    // Zeilenweise: Pixel für Pixel las die Schleife das Rechteck nach jedem Schreiben neu (es
    // könnte im selben Speicher liegen).
    for (std::int32_t y = r.Y; y < r.Unten(); ++y)
      std::fill_n(&flaeche_(r.X, y), r.Breite, kWeiss);
    kontext_.Open(liste_);
    if (Ganz)
      wurzel_->Zeichne(&kontext_);
    else
      wurzel_->Zeichne(&kontext_, r, 1.0);
    const auto liste = kontext_.Close();
    raster_.Zeichne(liste.get(), &flaeche_, r, 1.0);
  }

  Ref<Visual> wurzel_;
  graphics::PixelFlaeche flaeche_;
  std::shared_ptr<graphics::DrawingList> liste_;
  graphics::DrawingContext kontext_;
  graphics::Rasterisierer raster_;
  base::Abonnement abo_;
  std::unique_ptr<EingabeVerwaltung> eingabe_;
  std::vector<graphics::Rect> teile_;
  bool erstes_ = true;
};

}  // namespace velmor::ui::test
