#pragma once

// Ein neuer, leerer Ordner im temporären Ordner des Systems, der mit dem Objekt wieder verschwindet
// (samt Inhalt). Der Name beginnt mit dem Präfix und endet mit einer eindeutigen Folge.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "base/Fehler.h"

namespace velmor::base {

class TempOrdner {
 public:
  explicit TempOrdner(std::string_view praefix = "velmor") {
    std::string muster =
        (std::filesystem::temp_directory_path() / (std::string(praefix) + "-XXXXXX")).string();
    if (!::mkdtemp(muster.data()))
      throw EaFehler::AusErrno("Ein temporärer Ordner lässt sich nicht anlegen.");
    pfad_ = muster;
  }
  TempOrdner(const TempOrdner&) = delete;
  TempOrdner& operator=(const TempOrdner&) = delete;
  ~TempOrdner() {
    std::error_code ignoriert;
    std::filesystem::remove_all(pfad_, ignoriert);
  }

  const std::filesystem::path& Pfad() const noexcept { return pfad_; }

 private:
  std::filesystem::path pfad_;
};

}  // namespace velmor::base
