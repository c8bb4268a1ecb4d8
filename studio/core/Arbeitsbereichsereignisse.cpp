/*
 * Finds out which activation events a folder triggers by matching file names against glob
 * patterns. Finde first turns the valid events into compiled expressions, then walks the folder
 * breadth first with a queue. Each match moves an event from the open list to the result, so the
 * open list shrinks as the walk goes on. The walk ends when the queue or the open list is empty or
 * the entry budget is used up.
 */
#include "studio/core/Arbeitsbereichsereignisse.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/Utf.h"
#include "studio/protocol/AufgabenGrenzen.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

namespace {

// An event still waiting for its first match; mitSchraegstrich selects the relative path instead
// of the bare file name as the text to match.
struct Musterplatz {
  std::string ereignis;
  base::Re2Muster ausdruck;
  bool mitSchraegstrich;
};

// A folder waiting to be read. relativ is empty for the workspace itself, which has tiefe 0.
struct Ordnerplatz {
  fs::path pfad;
  std::string relativ;
  std::size_t tiefe;
};

// Was im Ausdruck für sich selbst steht.
bool IstWortzeichen(unsigned char c) noexcept {
  // Bytes from 0x80 up pass unescaped, which keeps multi-byte UTF-8 characters in one piece.
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '/' ||
         c >= 0x80;
}

}  // namespace

std::string Arbeitsbereichsereignisse::AusdruckText(std::string_view muster) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "^";
  for (std::size_t i = 0; i < muster.size();) {
    const unsigned char c = static_cast<unsigned char>(muster[i]);
    if (muster.substr(i, 3) == "**/") {
      text += "(?:.*/)?";
      i += 3;
    } else if (muster.substr(i, 2) == "**") {
      text += ".*";
      i += 2;
    } else if (c == '*') {
      text += "[^/]*";
      ++i;
    } else if (c == '?') {
      text += "[^/]";
      ++i;
    } else {
      if (IstWortzeichen(c)) {
        text += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7F) {
        // Control characters are written as two hex digits, so a line feed becomes "\x0a".
        text += "\\x";
        text += kHex[c >> 4];
        text += kHex[c & 15];
      } else {
        text += '\\';
        text += static_cast<char>(c);
      }
      ++i;
    }
  }
  text += '$';
  return text;
}

base::Re2Muster Arbeitsbereichsereignisse::Ausdruck(std::string_view muster) {
  return base::Re2Muster(AusdruckText(muster));
}

bool Arbeitsbereichsereignisse::IstAusgeschlossen(std::string_view ordnerName) noexcept {
  return std::any_of(kAusgeschlossen.begin(), kAusgeschlossen.end(),
                     [&](std::string_view name) { return base::GleichOhneAsciiFall(name, ordnerName); });
}

std::vector<std::string> Arbeitsbereichsereignisse::Finde(const std::optional<std::string>& ordner,
                                                          const std::vector<std::string>& ereignisse) {
  std::vector<std::string> gefunden;
  std::vector<Musterplatz> offen;
  // The views point into the strings of ereignisse, which stay unchanged for the whole call.
  std::set<std::string_view> gesehen;
  for (const std::string& ereignis : ereignisse) {
    if (!protocol::AufgabenGrenzen::IstArbeitsbereichMuster(ereignis) || !gesehen.insert(ereignis).second)
      continue;
    const std::string_view muster = std::string_view(ereignis).substr(kPraefix.size());
    std::string grund;
    auto ausdruck = base::Re2Muster::Versuche(AusdruckText(muster), {}, grund);
    if (!ausdruck)
      continue;
    offen.push_back({ereignis, std::move(*ausdruck), muster.find('/') != std::string_view::npos});
  }
  std::error_code fehler;
  if (offen.empty() || !ordner || ordner->empty() || !fs::is_directory(*ordner, fehler))
    return gefunden;

  std::deque<Ordnerplatz> schlange;
  schlange.push_back({fs::path(*ordner), std::string(), 0});
  std::size_t gezaehlt = 0;
  while (!schlange.empty() && !offen.empty() && gezaehlt < kMaxEintraege) {
    const Ordnerplatz platz = std::move(schlange.front());
    schlange.pop_front();
    fs::directory_iterator it(platz.pfad, fehler);
    for (; !fehler && it != fs::directory_iterator(); it.increment(fehler)) {
      // The budget is shared by all folders and also counts entries that are skipped below, such
      // as symbolic links.
      if (++gezaehlt > kMaxEintraege || offen.empty())
        break;
      const fs::directory_entry& eintrag = *it;
      std::error_code eintragFehler;
      // Looks at the entry itself without following it, so a link back to a parent folder cannot
      // send the walk in circles.
      const fs::file_status art = eintrag.symlink_status(eintragFehler);
      if (eintragFehler || fs::is_symlink(art))
        continue;
      const std::string name = eintrag.path().filename().string();
      std::string relativ = platz.relativ.empty() ? name : platz.relativ + "/" + name;
      if (fs::is_directory(art)) {
        // The workspace has depth 0, so folders down to depth 4 are queued: "a/b/c/d/x.c" is still
        // found, "a/b/c/d/e/x.c" is not.
        if (platz.tiefe <= kMaxOrdnerTiefe && !IstAusgeschlossen(name))
          schlange.push_back({eintrag.path(), std::move(relativ), platz.tiefe + 1});
      } else if (fs::is_regular_file(art)) {
        // Von hinten, damit das Entfernen die noch zu prüfenden Plätze nicht verschiebt.
        for (std::size_t i = offen.size(); i-- > 0;) {
          if (offen[i].ausdruck.Passt(offen[i].mitSchraegstrich ? std::string_view(relativ) : name)) {
            gefunden.push_back(std::move(offen[i].ereignis));
            offen.erase(offen.begin() + static_cast<std::ptrdiff_t>(i));
          }
        }
      }
    }
    // The error belongs to this folder alone; left set, it would end the loop over the next folder
    // at once.
    fehler.clear();
  }
  return gefunden;
}

}  // namespace velmor::studio::core
