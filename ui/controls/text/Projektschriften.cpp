/*
 * Collects font resources from registered modules and feeds them into a font library. Melde and
 * Verbinde may come in either order: whichever comes second finds the other's entry in the shared
 * state and starts LadeIn. LadeIn picks and sorts the matching names, has Lies fetch the bytes
 * under the size limit and hands them to the library. Read errors of the handled kinds end as
 * messages in the library, so one bad resource does not stop the next.
 */
#include "ui/controls/text/Projektschriften.h"

#include <algorithm>
#include <ios>
#include <system_error>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {

std::string Modulname(const IRessourcenModul& modul) {
  std::string name = modul.VollerName();
  return name.empty() ? std::string("?") : name;
}

// Ein Systemfehler der Standardbibliothek trägt englischen Text; gemeldet wird der deutsche zur
// Fehlernummer.
std::string Deutsch(const std::system_error& e) {
  // Only these two categories carry numbers that the error text table understands. A stream
  // failure with io_errc::stream has the value 1, which would read as EPERM, so other categories
  // fall back to EIO.
  if (e.code().category() == std::system_category() || e.code().category() == std::generic_category())
    return base::FehlernummerText(e.code().value());
  return base::FehlernummerText(EIO);
}

// Schliesst den Strom auf jedem Weg, auch wenn Lesen scheitert; ein Fehler beim Schliessen selbst
// geht nur verloren, wenn schon ein anderer unterwegs ist.
class Schliesser {
 public:
  explicit Schliesser(IRessourcenStrom& strom) : strom_(strom) {}
  Schliesser(const Schliesser&) = delete;
  Schliesser& operator=(const Schliesser&) = delete;
  ~Schliesser() noexcept(false) {
    // Compares with the count taken at construction, not with zero: the guard may itself be
    // created while an outer exception unwinds. A higher count means this scope is being left by
    // an exception, and a second throw from the destructor would then end the process.
    if (std::uncaught_exceptions() > ausnahmen_) {
      try {
        strom_.Schliesse();
      } catch (...) {
      }
      return;
    }
    strom_.Schliesse();
  }

 private:
  IRessourcenStrom& strom_;
  const int ausnahmen_ = std::uncaught_exceptions();
};

std::string ZuGross() {
  return "Grösser als " + std::to_string(Projektschriften::kMaxBytes / 1048576) + " MB; übergangen.";
}

}  // namespace

Projektschriften::Zustand& Projektschriften::Z() {
  static Zustand z;
  return z;
}

std::size_t Projektschriften::AnzahlModule() {
  auto& z = Z();
  std::lock_guard lock(z.sperre);
  return z.module.size();
}

void Projektschriften::Verbinde(const std::shared_ptr<text::Schriftbibliothek>& bibliothek) {
  if (!bibliothek)
    throw base::ArgumentNullFehler("bibliothek");
  std::vector<std::shared_ptr<IRessourcenModul>> stand;
  {
    auto& z = Z();
    std::lock_guard lock(z.sperre);
    z.bibliothek = bibliothek;
    stand = z.module;
  }
  // Works on the copied list, whose shared pointers keep the modules alive while foreign code runs
  // without the lock.
  for (const auto& modul : stand)
    LadeIn(modul.get(), bibliothek.get());
}

bool Projektschriften::Melde(std::shared_ptr<IRessourcenModul> modul) {
  if (!modul)
    throw base::ArgumentNullFehler("assembly");
  std::shared_ptr<text::Schriftbibliothek> bibliothek;
  {
    auto& z = Z();
    std::lock_guard lock(z.sperre);
    // Compares pointers, so two module objects with the same name count as two modules.
    if (std::find(z.module.begin(), z.module.end(), modul) != z.module.end())
      return false;
    z.module.push_back(modul);
    // Wer nach dem Schnappschuss von Verbinde kommt, sieht hier schon die Bibliothek und lädt
    // selbst; wer davor kommt, steht im Schnappschuss.
    bibliothek = z.bibliothek;
  }
  if (bibliothek)
    LadeIn(modul.get(), bibliothek.get());
  return true;
}

int Projektschriften::LadeIn(IRessourcenModul* modul, text::Schriftbibliothek* bibliothek) {
  if (!modul)
    throw base::ArgumentNullFehler("assembly");
  if (!bibliothek)
    throw base::ArgumentNullFehler("bibliothek");
  std::vector<std::string> namen;
  try {
    namen = modul->RessourcenNamen();
  } catch (const base::EaFehler& e) {
    bibliothek->Melde(Modulname(*modul),
                      std::string("Die Ressourcen der Assembly sind nicht lesbar: ") + e.what());
    return 0;
  } catch (const base::NichtUnterstuetztFehler& e) {
    bibliothek->Melde(Modulname(*modul),
                      std::string("Die Ressourcen der Assembly sind nicht lesbar: ") + e.what());
    return 0;
  } catch (const std::system_error& e) {
    bibliothek->Melde(Modulname(*modul), "Die Ressourcen der Assembly sind nicht lesbar: " + Deutsch(e));
    return 0;
  }
  // A fixed order makes the cut at kMaxSchriften independent of the order in which the module
  // lists its names.
  std::sort(namen.begin(), namen.end(),
            [](const std::string& a, const std::string& b) { return base::VergleicheUtf16(a, b) < 0; });
  int gelesen = 0, gezaehlt = 0;
  for (const std::string& name : namen) {
    if (name.size() <= 16 || !name.starts_with(kPraefix))
      continue;
    // Counts attempts, not successes: unreadable resources use up the limit too. With 300 matching
    // names, 256 are tried, the 257th triggers one message and the loop ends.
    if (gelesen == kMaxSchriften) {
      bibliothek->Melde(Modulname(*modul), "Mehr als " + std::to_string(kMaxSchriften) +
                                               " Schriften im Projekt; die weiteren werden übergangen.");
      break;
    }
    ++gelesen;
    auto bytes = Lies(*modul, name, *bibliothek);
    if (!bytes)
      continue;
    auto geteilt = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    if (bibliothek->Registriere(std::move(geteilt), name, 0, true) > 0)
      ++gezaehlt;
  }
  return gezaehlt;
}

std::optional<std::vector<std::uint8_t>> Projektschriften::Lies(IRessourcenModul& modul,
                                                                std::string_view name,
                                                                text::Schriftbibliothek& bibliothek) {
  const auto nichtLesbar = [&](std::string_view text) {
    bibliothek.Melde(name, std::string("Nicht lesbar: ") + std::string(text));
    return std::nullopt;
  };
  try {
    std::unique_ptr<IRessourcenStrom> strom = modul.Oeffne(name);
    // A missing resource yields nothing and leaves no message.
    if (!strom)
      return std::nullopt;
    // Declared after strom, so it closes the stream before the stream is destroyed. It sits inside
    // the try, so a failing close becomes a message as well, even after a complete read.
    Schliesser schliesser(*strom);
    const std::optional<std::int64_t> laenge = strom->Laenge();
    // The stated length serves for early refusal and for reserving; the loop below enforces the
    // limit on the bytes that really arrive.
    if (laenge && *laenge > kMaxBytes) {
      bibliothek.Melde(name, ZuGross());
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (laenge && *laenge > 0)
      bytes.reserve(static_cast<std::size_t>(*laenge));
    std::size_t gefuellt = 0;
    for (;;) {
      // Nie über die Grenze hinaus anlegen: ein Stück mehr als erlaubt reicht, um sie zu erkennen.
      const std::size_t rest = static_cast<std::size_t>(kMaxBytes) + 1 - gefuellt;
      // After 819 full pieces 67092480 bytes are in, so rest is 16385 and the last piece shrinks
      // to that. A resource of exactly 64 MB then leaves rest at 1, reads 0 and is accepted; one
      // byte more is refused.
      bytes.resize(gefuellt + std::min(kStueck, rest));
      const std::size_t n =
          strom->Lies(std::span<std::uint8_t>(bytes.data() + gefuellt, bytes.size() - gefuellt));
      if (n == 0)
        break;
      // Capped in case the stream reports more bytes than it was given room for.
      gefuellt += std::min(n, bytes.size() - gefuellt);
      if (gefuellt > static_cast<std::size_t>(kMaxBytes)) {
        // Frees the large buffer before the message goes out.
        bytes.clear();
        bytes.shrink_to_fit();
        bibliothek.Melde(name, ZuGross());
        return std::nullopt;
      }
    }
    // Cuts off the zero-filled tail of the last piece.
    bytes.resize(gefuellt);
    return bytes;
  } catch (const base::EaFehler& e) {
    return nichtLesbar(e.what());
  } catch (const base::NichtUnterstuetztFehler& e) {
    return nichtLesbar(e.what());
  } catch (const std::system_error& e) {
    return nichtLesbar(Deutsch(e));
  }
}

}  // namespace velmor::ui
