/*
 * Loads a picture by opening the file, building a cache key from its metadata and decoding only on
 * a miss. Dekodiere picks the decoder from the leading bytes and hands the pixels on as 32-bit
 * words. Failures of the file system surface as EaFehler, while oversized, unknown or damaged data
 * surfaces as FormatFehler. Nothing is cached unless decoding succeeded.
 */
#include "graphics/Bilddatei.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Dateideskriptor.h"
#include "base/Fehler.h"
#include "graphics/PngDecoder.h"
#include "graphics/PngZeilen.h"

namespace velmor::graphics {

namespace {

// Der kurze Name eines Fehlertyps, für die Meldung über beschädigte Daten.
std::string KurzerTypname(const std::exception& e) {
  if (const auto* f = dynamic_cast<const base::Fehler*>(&e))
    return std::string(f->TypName());
  int status = 0;
  char* lesbar = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && lesbar ? lesbar : typeid(e).name();
  // __cxa_demangle allocates its result with malloc, so it is released with free; after a failure
  // the pointer is null, which free accepts.
  std::free(lesbar);
  // Keeps only what follows the last "::", so "std::out_of_range" becomes "out_of_range".
  if (const auto stelle = name.rfind("::"); stelle != std::string::npos)
    name = name.substr(stelle + 2);
  return name;
}

// 100-Nanosekunden-Schritte seit dem Beginn des Jahres 1.
std::int64_t Zeitmarke(const struct stat& info) {
  constexpr std::int64_t kBisUnixzeit = 621355968000000000;
  // Nanoseconds are cut down to whole steps: a time of 1 s and 250 ns after the Unix epoch adds
  // 10000000 + 2.
  return kBisUnixzeit + std::int64_t(info.st_mtim.tv_sec) * 10000000 + info.st_mtim.tv_nsec / 100;
}

}  // namespace

Bildcache& Bilddatei::GemeinsamerCache() {
  static Bildcache cache(kCacheBudget);
  return cache;
}

std::shared_ptr<const BitmapSource> Bilddatei::Lade(const std::filesystem::path& pfad) {
  return Lade(pfad, GemeinsamerCache(), kDateiMax);
}

std::shared_ptr<const BitmapSource> Bilddatei::Lade(const std::filesystem::path& pfad, Bildcache& cache,
                                                    std::int64_t maxBytes) {
  if (pfad.empty())
    throw base::ArgumentFehler("Der Pfad der Bilddatei ist leer.", "pfad");
  // The normalised absolute path goes into the key, so "a/./b.png" and "a/b.png" share one cache
  // entry.
  const std::filesystem::path absolut = std::filesystem::absolute(pfad).lexically_normal();
  base::Dateideskriptor fd(::open(absolut.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // errno is saved first because the directory query and the string building below may overwrite
    // it.
    const int fehler = errno;
    std::error_code ec;
    if (fehler == ENOENT && !std::filesystem::is_directory(absolut.parent_path(), ec)) {
      // Thrown and caught on the spot because throw_with_nested attaches the exception currently
      // being handled. The caller gets the short "not found" message with the system error nested
      // inside; this form is used only when the parent folder itself cannot be confirmed as a
      // directory.
      try {
        throw base::EaFehler::AusErrno("Die Datei „" + absolut.string() + "“ lässt sich nicht öffnen.",
                                       fehler);
      } catch (...) {
        std::throw_with_nested(base::EaFehler("Bilddatei nicht gefunden: " + pfad.string(), ENOENT));
      }
    }
    throw base::EaFehler::AusErrno("Die Bilddatei „" + pfad.string() + "“ lässt sich nicht öffnen.", fehler);
  }
  ::posix_fadvise(fd.Fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
  struct stat info {};
  // Asking the open descriptor rather than the path ties size and time to the very file that is
  // read, even if the path is replaced meanwhile.
  if (::fstat(fd.Fd(), &info) != 0)
    throw base::EaFehler::AusErrno("Die Bilddatei „" + pfad.string() + "“ lässt sich nicht lesen.");
  // Opening a directory read-only succeeds on Linux, so it has to be turned away here.
  if (S_ISDIR(info.st_mode))
    throw base::EaFehler("„" + pfad.string() + "“ ist ein Ordner, keine Bilddatei.", EISDIR);
  const std::int64_t laenge = info.st_size;
  // Checked before the lookup and the allocation, so a small maxBytes rejects a file even when its
  // bitmap is already cached.
  if (laenge > maxBytes)
    throw base::FormatFehler("Die Bilddatei ist zu gross (" + std::to_string(laenge) + " Bytes, erlaubt " +
                             std::to_string(maxBytes) + ").");
  // Time and length are part of the key: a file whose time or length changes misses the cache and
  // is decoded again, while the old entry stays until it is evicted.
  std::string schluessel =
      "datei:" + absolut.string() + "|" + std::to_string(Zeitmarke(info)) + "|" + std::to_string(laenge);
  if (auto bild = cache.Hole(schluessel))
    return bild;

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(laenge));
  std::size_t gelesen = 0;
  // read may deliver less than requested, so the loop continues at the offset reached. A signal
  // merely repeats the call, and an early end, such as after the file was shortened, is an error
  // instead of a partly filled buffer.
  while (gelesen < bytes.size()) {
    const ssize_t n = ::read(fd.Fd(), bytes.data() + gelesen, bytes.size() - gelesen);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw base::EaFehler::AusErrno("Die Bilddatei „" + pfad.string() + "“ lässt sich nicht lesen.");
    if (n == 0)
      throw base::EaFehler("Die Bilddatei „" + pfad.string() + "“ endet vor ihrer angegebenen Länge.");
    gelesen += static_cast<std::size_t>(n);
  }
  // No cache lock is held while decoding. Two threads missing the same key may both decode; the
  // later Lege replaces the earlier entry, and each caller keeps its own valid bitmap.
  auto bild = Dekodiere(bytes);
  cache.Lege(std::move(schluessel), bild);
  return bild;
}

std::shared_ptr<const BitmapSource> Bilddatei::Dekodiere(std::span<const std::uint8_t> bytes) {
  try {
    if (PngDecoder::IsPng(bytes)) {
      PngWorte bild = PngDecoder::DecodeVormultipliziert(bytes);
      return std::make_shared<const BitmapSource>(bild.Width, bild.Height, std::move(bild.Pixel), 96.0, 96.0);
    }
    if (JpegDecoder::IsJpeg(bytes)) {
      const auto frame = JpegDecoder::ParseFrame(bytes);
      // An empty result from ToWorte selects the longer way through ToImage and AusJpeg.
      if (auto worte = frame.ToWorte())
        return std::make_shared<const BitmapSource>(frame.Width(), frame.Height(), std::move(*worte), 96.0,
                                                    96.0);
      return AusJpeg(frame.ToImage());
    }
  } catch (const base::FormatFehler&) {
    throw;
  } catch (const base::NichtUnterstuetztFehler&) {
    throw;
  } catch (const std::bad_alloc&) {
    // Running out of memory says nothing about the data, so it must not be reported as damage by
    // the handler below.
    throw;
  } catch (const std::exception& e) {
    std::throw_with_nested(base::FormatFehler("Die Bilddaten sind beschädigt (" + KurzerTypname(e) + ")."));
  }
  throw base::FormatFehler("Unbekanntes Bildformat (erwartet PNG oder JPEG).");
}

std::shared_ptr<const BitmapSource> Bilddatei::AusRgba(const RgbaImage& bild) {
  const auto& q = bild.Rgba();
  std::vector<std::uint32_t> pixel(q.size() / 4);
  png::Vormultipliziere(q.data(), pixel.data(), pixel.size());
  return std::make_shared<const BitmapSource>(bild.Width(), bild.Height(), std::move(pixel), 96.0, 96.0);
}

std::shared_ptr<const BitmapSource> Bilddatei::AusJpeg(const DecodedImage& bild) {
  const auto& q = bild.Pixels();
  std::vector<std::uint32_t> pixel(std::size_t(bild.Width()) * bild.Height());
  const auto wort = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
  };
  switch (bild.ColorSpace()) {
    case JpegColorSpace::Gray:
      for (std::size_t i = 0; i < pixel.size(); ++i)
        pixel[i] = wort(q[i], q[i], q[i]);
      break;
    case JpegColorSpace::Rgb:
      png::RgbAlsWorte(q.data(), pixel.data(), pixel.size());
      break;
    case JpegColorSpace::Cmyk:
      for (std::size_t i = 0; i < pixel.size(); ++i) {
        // The samples count as ink, so each is inverted and scaled by the inverted fourth one. For
        // (55, 0, 0, 55) k is 200, red is 200 * 200 / 255 = 156, and green and blue are 200.
        const std::uint32_t k = 255u - q[4 * i + 3];
        pixel[i] = wort((255u - q[4 * i]) * k / 255, (255u - q[4 * i + 1]) * k / 255,
                        (255u - q[4 * i + 2]) * k / 255);
      }
      break;
  }
  return std::make_shared<const BitmapSource>(bild.Width(), bild.Height(), std::move(pixel), 96.0, 96.0);
}

}  // namespace velmor::graphics
