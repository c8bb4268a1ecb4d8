#include "studio/app/Bearbeitungen.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <set>
#include <utility>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/ThreadPool.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Farbtabelle.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::studio::app {

using protocols::TextEdit;
using ui::CodeErsetzung;

namespace {

std::string Dateiname(std::string_view pfad) {
  const auto schnitt = pfad.find_last_of('/');
  return std::string(schnitt == std::string_view::npos ? pfad : pfad.substr(schnitt + 1));
}

std::span<const TextEdit> Liste(const protocols::Feld<TextEdit>& feld) {
  if (const auto* v = feld.get())
    return *v;
  return {};
}

// Dieselben Regeln wie CodeDokument::ErsetzeMehrere, ohne etwas zu ändern: geordnet nach Anfang
// und Ende, jede im Text, keine vor dem Ende der vorigen, das Ergebnis unter der Längengrenze.
bool Passt(std::size_t laenge, const std::vector<CodeErsetzung>& ersetzungen) {
  std::vector<std::size_t> reihe(ersetzungen.size());
  std::iota(reihe.begin(), reihe.end(), std::size_t{0});
  std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
    const auto& a = ersetzungen[x];
    const auto& b = ersetzungen[y];
    return a.Anfang != b.Anfang ? a.Anfang < b.Anfang : a.Ende < b.Ende;
  });
  long long vorigesEnde = 0;
  long long neu = static_cast<long long>(laenge);
  for (std::size_t i : reihe) {
    const auto& a = ersetzungen[i];
    if (a.Anfang < 0 || a.Anfang > a.Ende || a.Ende > static_cast<long long>(laenge) ||
        a.Anfang < vorigesEnde)
      return false;
    vorigesEnde = a.Ende;
    neu += static_cast<long long>(a.Text.size()) - (a.Ende - a.Anfang);
  }
  return neu <= ui::TextPuffer::kHoechstLaenge;
}

struct OffenesPaar {
  ui::Ref<EditorDokument> dokument;
  protocols::Feld<TextEdit> aenderungen;
};

struct DateiPaar {
  std::string pfad;
  protocols::Feld<TextEdit> aenderungen;
};

// Was das Umschreiben einer Datei ergab: geschrieben mit den alten Bytes, oder ein Fehlertext.
struct Umschrieb {
  bool geschrieben = false;
  std::string alt;
  std::string fehler;
};

std::string NichtAenderbar(const std::string& pfad, std::string_view meldung) {
  return Dateiname(pfad) + " liess sich nicht ändern: " + std::string(meldung);
}

// Im Pool: lesen, umrechnen, schreiben. Nur Ein- und Ausgabefehler werden zum Fehlertext.
Umschrieb SchreibeUm(const DateiPaar& datei) {
  Umschrieb ergebnis;
  const std::string& pfad = datei.pfad;
  try {
    // Nur gewöhnliche Dateien: ein Gerät oder eine Pipe ist kein Text, den man zurückschreibt.
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0)
      throw base::EaFehler::AusErrno("Die Datei lässt sich nicht lesen");
    if (!S_ISREG(info.st_mode)) {
      ergebnis.fehler = NichtAenderbar(pfad, "Das ist keine gewöhnliche Datei.");
      return ergebnis;
    }
    auto inhalt = base::LiesDatei(pfad, Bearbeitungen::kMaxBytes);
    if (inhalt.zustand == base::Dateiinhalt::Zustand::Fehlt) {
      ergebnis.fehler = NichtAenderbar(pfad, "Die Datei gibt es nicht.");
      return ergebnis;
    }
    if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross) {
      ergebnis.fehler = NichtAenderbar(pfad, Dateiname(pfad) + " ist grösser als 64 MB.");
      return ergebnis;
    }
    auto gelesen = EditorDokument::Dekodiere(inhalt.bytes);
    if (gelesen.Art != EditorDokument::Sperre::Keine) {
      ergebnis.fehler = gelesen.Art == EditorDokument::Sperre::KeinUtf8
                            ? EditorDokument::KeinUtf8(Dateiname(pfad))
                            : EditorDokument::ZuLang(Dateiname(pfad));
      return ergebnis;
    }
    const bool mitBom = gelesen.MitBom;
    const std::u16string alt = base::Utf8ZuUtf16(gelesen.Text);
    const auto neu = Bearbeitungen::Neu(alt, Liste(datei.aenderungen));
    if (!neu) {
      ergebnis.fehler = NichtAenderbar(pfad, Bearbeitungen::kUeberlappen);
      return ergebnis;
    }
    std::string bytes = mitBom ? std::string(EditorDokument::kBom) : std::string();
    bytes += base::Utf16ZuUtf8(*neu);
    base::SchreibeAtomarFrisch(pfad, bytes);
    ergebnis.geschrieben = true;
    ergebnis.alt = std::move(inhalt.bytes);
  } catch (const base::EaFehler& e) {
    ergebnis.fehler = NichtAenderbar(pfad, e.what());
  }
  return ergebnis;
}

// Die geschriebenen Dateien bekommen ihre Bytes zurück, in der Folge des Schreibens; eine Datei,
// die zweimal vorkommt (zwei URIs, ein Pfad), bekommt die zuerst gelesenen. Was sich nicht
// zurückschreiben lässt, hängt an der Meldung.
base::Aufgabe<std::string> StelleZurueck(std::vector<std::pair<std::string, std::string>> geschrieben,
                                         std::string meldung) {
  std::set<std::string> erledigt;
  for (auto& [pfad, alt] : geschrieben) {
    if (!erledigt.insert(pfad).second)
      continue;
    const std::string p = pfad;
    const std::string bytes = std::move(alt);
    auto imPool = base::Starte(base::ThreadPool::Standard(), [p, bytes]() -> std::string {
      try {
        base::SchreibeAtomarFrisch(p, bytes);
      } catch (const base::EaFehler& e) {
        return e.what();
      }
      return {};
    });
    const auto fehler = co_await std::move(imPool);
    if (!fehler.empty())
      meldung += "\n" + fehler;
  }
  co_return meldung;
}

// Prüft jedes offene Dokument gegen seinen jetzigen Text; der erste Fehlertext, oder nichts.
std::optional<std::string> PruefeOffene(const std::vector<OffenesPaar>& offene,
                                        std::vector<std::vector<CodeErsetzung>>& ersetzungen) {
  ersetzungen.clear();
  for (const auto& paar : offene) {
    if (!paar.dokument->Verweigerung().empty())
      return paar.dokument->Verweigerung();
    const auto text = paar.dokument->Editor()->Document()->Text();
    auto bereiche = Bearbeitungen::Bereiche(text, Liste(paar.aenderungen));
    if (!Passt(text.size(), bereiche))
      return "Die Änderungen an " + Dateiname(paar.dokument->Pfad()) + " überlappen sich.";
    ersetzungen.push_back(std::move(bereiche));
  }
  return std::nullopt;
}

}  // namespace

Bearbeitungen::Bearbeitungen(DokumentSuche offenesDokument) : offenesDokument_(std::move(offenesDokument)) {}

std::vector<CodeErsetzung> Bearbeitungen::Bereiche(std::u16string_view text,
                                                   std::span<const TextEdit> aenderungen) {
  const auto anfaenge = Farbtabelle::Zeilenanfaenge(text);
  std::vector<CodeErsetzung> bereiche;
  bereiche.reserve(aenderungen.size());
  for (const auto& a : aenderungen) {
    const int anfang = Farbtabelle::Index(text, anfaenge, a.Range.Start);
    const int ende = std::max(anfang, static_cast<int>(Farbtabelle::Index(text, anfaenge, a.Range.End)));
    bereiche.push_back({anfang, ende, base::Utf8ZuUtf16(a.NewText)});
  }
  return bereiche;
}

std::optional<std::u16string> Bearbeitungen::Neu(std::u16string_view text,
                                                 std::span<const TextEdit> aenderungen) {
  ui::CodeDokument dokument(text);
  if (!dokument.ErsetzeMehrere(Bereiche(text, aenderungen)))
    return std::nullopt;
  return dokument.Text();
}

base::Aufgabe<std::optional<std::string>> Bearbeitungen::AnwendenAsync(
    protocols::LspBearbeitung bearbeitung) {
  if (bearbeitung.Fehler)
    co_return *bearbeitung.Fehler;
  if (bearbeitung.HatDateiOperationen)
    co_return std::string(kDateiOperationen);

  std::vector<OffenesPaar> offene;
  std::vector<DateiPaar> dateien;
  for (const auto& eintrag : bearbeitung.Aenderungen) {
    auto pfad = protocols::Dateiuri::Pfad(eintrag.Uri);
    if (!pfad)
      co_return "Keine Datei: " + eintrag.Uri;
    if (auto dokument = offenesDokument_ ? offenesDokument_(*pfad) : nullptr)
      offene.push_back({std::move(dokument), eintrag.Edits});
    else
      dateien.push_back({std::move(*pfad), eintrag.Edits});
  }

  // Vor jeder Datei: passt jedes offene Dokument? Sonst ändert sich nichts.
  std::vector<std::vector<CodeErsetzung>> ersetzungen;
  if (auto fehler = PruefeOffene(offene, ersetzungen))
    co_return fehler;

  std::stable_sort(dateien.begin(), dateien.end(), [](const DateiPaar& a, const DateiPaar& b) {
    return base::VergleicheUtf16(a.pfad, b.pfad) < 0;
  });
  std::vector<std::pair<std::string, std::string>> geschrieben;
  for (const auto& datei : dateien) {
    // Die Aufgabe benannt vor dem Warten: ein Lambda als Zeitwert im co_await baut GCC 12 doppelt ab.
    auto imPool = base::Starte(base::ThreadPool::Standard(), [datei] { return SchreibeUm(datei); });
    auto umschrieb = co_await std::move(imPool);
    if (!umschrieb.geschrieben)
      co_return co_await StelleZurueck(std::move(geschrieben), std::move(umschrieb.fehler));
    geschrieben.emplace_back(datei.pfad, std::move(umschrieb.alt));
  }

  // Die Dokumente können sich geändert haben, während die Dateien geschrieben wurden: noch einmal
  // prüfen, dann alle in einem Zug ändern, ohne dass dazwischen etwas anderes läuft.
  if (auto fehler = PruefeOffene(offene, ersetzungen))
    co_return co_await StelleZurueck(std::move(geschrieben), std::move(*fehler));
  for (std::size_t i = 0; i < offene.size(); ++i)
    offene[i].dokument->Editor()->Document()->ErsetzeMehrere(ersetzungen[i]);
  co_return std::nullopt;
}

}  // namespace velmor::studio::app
