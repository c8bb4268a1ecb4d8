// Von den Koeffizienten zum Bild: Dequantisierung, inverse DCT in einfacher Genauigkeit (die
// gerade Matrixform; die Ergebnisse sind durch diese Arithmetik festgelegt), Hochrechnen der
// Farbanteile mit dem Dreiecksfilter und Farbumwandlung.

#include <algorithm>
#include <cmath>

#include "graphics/JpegIntern.h"

namespace velmor::graphics {

using jpeg::Format;
using jpeg::Nicht;

namespace {

struct Basis {
  float wert[8][8];  // [u][x]
  Basis() {
    const float pi = 3.14159265358979323846f;
    for (int u = 0; u < 8; ++u) {
      const float c = u == 0 ? 0.70710677f : 1.0f;
      for (int x = 0; x < 8; ++x) {
        const float winkel = static_cast<float>(u * (2 * x + 1)) * pi * 0.0625f;
        wert[u][x] = std::cos(winkel) * c * 0.5f;
      }
    }
  }
  static const Basis& Von() {
    static const Basis basis;
    return basis;
  }
};

void Transformiere(const std::int32_t* f, std::uint8_t* aus, int praezision) {
  const auto& b = Basis::Von().wert;
  float t[8][8];
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < 8; ++x) {
      float summe = 0.0f;
      for (int u = 0; u < 8; ++u)
        summe += b[u][x] * static_cast<float>(f[r * 8 + u]);
      t[r][x] = summe;
    }
  const int versatz = 1 << (praezision - 1), hoechster = (1 << praezision) - 1;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      float s = 0.0f;
      for (int v = 0; v < 8; ++v)
        s += b[v][y] * t[v][x];
      int wert = static_cast<int>(std::nearbyint(s)) + versatz;
      wert = wert < 0 ? 0 : wert > hoechster ? hoechster : wert;
      aus[y * 8 + x] = static_cast<std::uint8_t>(wert >> (praezision - 8));
    }
}

std::uint8_t Klemme(float wert) {
  const float gerundet = std::nearbyint(wert);
  return static_cast<std::uint8_t>(gerundet < 0.0f ? 0.0f : gerundet > 255.0f ? 255.0f : gerundet);
}

void YCbCrZuRgb(int y, int cb, int cr, std::uint8_t* rgb) {
  const float yf = static_cast<float>(y), cbs = static_cast<float>(cb - 128),
              crs = static_cast<float>(cr - 128);
  const float rot = yf + 1.402f * crs;
  const float gruen = (yf - 0.344136f * cbs) - 0.714136f * crs;
  const float blau = yf + 1.772f * cbs;
  rgb[0] = Klemme(rot);
  rgb[1] = Klemme(gruen);
  rgb[2] = Klemme(blau);
}

// Rechnet eine Ebene von w × h auf W × H hoch: gleich groß, waagerecht verdoppelt oder in beiden
// Richtungen verdoppelt, mit Gewichten 3/4 und 1/4 und wiederholtem Rand.
std::vector<std::uint8_t> RechneHoch(const std::uint8_t* ebene, int schritt, int w, int h, int zw, int zh) {
  std::vector<std::uint8_t> aus(std::size_t(zw) * zh);
  if (w == zw && h == zh) {
    for (int y = 0; y < zh; ++y)
      std::copy_n(ebene + std::size_t(y) * schritt, zw, aus.data() + std::size_t(y) * zw);
    return aus;
  }
  const bool waagerecht = (zw == 2 * w || zw == 2 * w - 1) && w > 1;
  const bool senkrecht = (zh == 2 * h || zh == 2 * h - 1) && h > 1;
  const auto spalte = [w](int i) { return i < 0 ? 0 : i >= w ? w - 1 : i; };
  const auto zeile = [h](int j) { return j < 0 ? 0 : j >= h ? h - 1 : j; };
  if (waagerecht && h == zh) {
    for (int y = 0; y < zh; ++y) {
      const std::uint8_t* s = ebene + std::size_t(y) * schritt;
      for (int i = 0; i < zw; ++i) {
        const int n = i / 2, m = (i & 1) ? n + 1 : n - 1;
        aus[std::size_t(y) * zw + i] =
            static_cast<std::uint8_t>((3 * s[spalte(n)] + s[spalte(m)] + ((i & 1) ? 2 : 1)) / 4);
      }
    }
    return aus;
  }
  if (waagerecht && senkrecht) {
    std::vector<int> summe(w);
    for (int j = 0; j < zh; ++j) {
      const int nah = j / 2, fern = (j & 1) ? nah + 1 : nah - 1;
      const std::uint8_t* a = ebene + std::size_t(zeile(nah)) * schritt;
      const std::uint8_t* b = ebene + std::size_t(zeile(fern)) * schritt;
      for (int x = 0; x < w; ++x)
        summe[x] = 3 * a[x] + b[x];
      for (int i = 0; i < zw; ++i) {
        const int n = i / 2, m = (i & 1) ? n + 1 : n - 1;
        const int wert = (3 * summe[spalte(n)] + summe[spalte(m)] + ((i & 1) ? 7 : 8)) / 16;
        aus[std::size_t(j) * zw + i] = static_cast<std::uint8_t>(wert > 255 ? 255 : wert);
      }
    }
    return aus;
  }
  Nicht("Eine Komponente von " + std::to_string(w) + "x" + std::to_string(h) + " auf " + std::to_string(zw) +
        "x" + std::to_string(zh) + " hochzurechnen wird nicht unterstuetzt - nur 4:4:4, 4:2:2 und 4:2:0.");
}

}  // namespace

DecodedImage::DecodedImage(std::int32_t width, std::int32_t height, JpegColorSpace colorSpace,
                           std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), farbraum_(colorSpace), pixels_(std::move(pixels)) {
  if (width <= 0)
    throw base::ArgumentBereichFehler("width", std::to_string(width));
  if (height <= 0)
    throw base::ArgumentBereichFehler("height", std::to_string(height));
  const int art = static_cast<int>(colorSpace);
  if (art < 0 || art > 2)
    throw base::ArgumentBereichFehler("colorSpace", std::to_string(art));
  const std::int64_t erwartet = std::int64_t(width) * height * ComponentsOf(colorSpace);
  if (static_cast<std::int64_t>(pixels_.size()) != erwartet)
    throw base::ArgumentFehler("Erwartet " + std::to_string(erwartet) + " Sample-Bytes, erhalten " +
                                   std::to_string(pixels_.size()) + ".",
                               "pixels");
}

int DecodedImage::ComponentsOf(JpegColorSpace farbraum) {
  switch (farbraum) {
    case JpegColorSpace::Gray:
      return 1;
    case JpegColorSpace::Rgb:
      return 3;
    case JpegColorSpace::Cmyk:
      return 4;
  }
  throw base::ArgumentBereichFehler("colorSpace", std::to_string(static_cast<int>(farbraum)));
}

void JpegDecoder::JpegFrame::Zustand::Finish(const jpeg::Tabellen& tabellen) {
  for (const auto& k : komponenten)
    if (k.scans == 0)
      Nicht("Die Komponente " + std::to_string(k.id) +
            " wird von keinem Scan uebertragen — das Bild waere flaechig falsch eingefaerbt. Es muss "
            "unveraendert "
            "weiterverwendet werden.");
  for (auto& k : komponenten)
    BereiteVor(k);
  std::int32_t natuerlich[64];
  std::uint8_t samples[64];
  for (auto& k : komponenten) {
    if (!tabellen.quantDa[k.tq])
      Format("Die Quantisierungstabelle " + std::to_string(k.tq) + " fehlt.");
    const auto& q = tabellen.quant[k.tq];
    for (int zeile = 0; zeile < k.blockZeilen; ++zeile)
      for (int spalte = 0; spalte < k.blockeJeZeile; ++spalte) {
        const std::int32_t* b = k.koeffizienten.data() + (std::size_t(zeile) * k.blockeJeZeile + spalte) * 64;
        for (int n = 0; n < 64; ++n)
          natuerlich[jpeg::kZickzack[n]] =
              static_cast<std::int32_t>(static_cast<std::uint32_t>(b[n]) * static_cast<std::uint32_t>(q[n]));
        Transformiere(natuerlich, samples, praezision);
        std::uint8_t* ziel =
            k.ebene.data() + std::size_t(zeile) * 8 * k.schrittweite + std::size_t(spalte) * 8;
        for (int y = 0; y < 8; ++y)
          std::copy_n(samples + y * 8, 8, ziel + std::size_t(y) * k.schrittweite);
      }
    std::vector<std::int32_t>().swap(k.koeffizienten);
  }
}

DecodedImage JpegDecoder::JpegFrame::Zustand::ToImage() const {
  std::vector<std::vector<std::uint8_t>> ebenen;
  for (const auto& k : komponenten)
    ebenen.push_back(RechneHoch(k.ebene.data(), k.schrittweite, k.breite, k.hoehe, x, y));
  const std::size_t pixel = std::size_t(x) * y;
  if (komponenten.size() == 1)
    return DecodedImage(x, y, JpegColorSpace::Gray, std::move(ebenen[0]));
  if (komponenten.size() == 3) {
    std::vector<std::uint8_t> rgb(pixel * 3);
    const bool direkt = adobe == 0 || (adobe == -1 && komponenten[0].id == 'R' && komponenten[1].id == 'G' &&
                                       komponenten[2].id == 'B');
    for (std::size_t p = 0; p < pixel; ++p) {
      if (direkt) {
        rgb[3 * p] = ebenen[0][p], rgb[3 * p + 1] = ebenen[1][p], rgb[3 * p + 2] = ebenen[2][p];
      } else {
        YCbCrZuRgb(ebenen[0][p], ebenen[1][p], ebenen[2][p], &rgb[3 * p]);
      }
    }
    return DecodedImage(x, y, JpegColorSpace::Rgb, std::move(rgb));
  }
  std::vector<std::uint8_t> cmyk(pixel * 4);
  for (std::size_t p = 0; p < pixel; ++p) {
    std::uint8_t* z = &cmyk[4 * p];
    if (adobe == 2) {
      YCbCrZuRgb(ebenen[0][p], ebenen[1][p], ebenen[2][p], z);
      z[3] = static_cast<std::uint8_t>(255 - ebenen[3][p]);
    } else if (adobe != -1) {
      for (int c = 0; c < 4; ++c)
        z[c] = static_cast<std::uint8_t>(255 - ebenen[c][p]);
    } else {
      for (int c = 0; c < 4; ++c)
        z[c] = ebenen[c][p];
    }
  }
  return DecodedImage(x, y, JpegColorSpace::Cmyk, std::move(cmyk));
}

}  // namespace velmor::graphics
