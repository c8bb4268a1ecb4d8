#include "ui/controls/terminal/TerminalSpiegel.h"

#include <algorithm>
#include <mutex>

#include "base/Fehler.h"

namespace velmor::ui {

namespace {

terminal::Emulator& Pruefe(terminal::Emulator* e) {
  if (!e)
    throw base::ArgumentNullFehler("emulator");
  return *e;
}
TerminalPuffer& Pruefe(TerminalPuffer* p) {
  if (!p)
    throw base::ArgumentNullFehler("puffer");
  return *p;
}

TerminalZelle AlsZelle(const terminal::Zelle& z) noexcept {
  return TerminalZelle{z.Zeichen, TerminalMerkmal(std::uint16_t(z.Merkmale)),
                       TerminalFarbe(z.Vordergrund.Wert()), TerminalFarbe(z.Hintergrund.Wert()), z.Verweis};
}

}  // namespace

TerminalSpiegel::TerminalSpiegel(terminal::Emulator* emulator, TerminalPuffer* puffer)
    : emulator_(Pruefe(emulator)), puffer_(Pruefe(puffer)) {
  Uebertrage();
}

bool TerminalSpiegel::Kopiere(const terminal::Zeile& quelle, TerminalZeile& ziel) {
  bool geaendert = false;
  if (ziel.Breite() != quelle.Breite()) {
    ziel.SetzeBreite(quelle.Breite());
    geaendert = true;
  }
  for (std::size_t i = 0; i < quelle.Zellen.size(); ++i) {
    const TerminalZelle neu = AlsZelle(quelle.Zellen[i]);
    if (!(ziel.Zellen[i] == neu)) {
      ziel.Zellen[i] = neu;
      geaendert = true;
    }
  }
  if (ziel.Umgebrochen != quelle.Umgebrochen || ziel.Groesse != quelle.Groesse) {
    ziel.Umgebrochen = quelle.Umgebrochen;
    ziel.Groesse = quelle.Groesse;
    geaendert = true;
  }
  const bool quelleLeer = !quelle.Zusaetze || quelle.Zusaetze->empty();
  const bool zielLeer = !ziel.Zusaetze || ziel.Zusaetze->empty();
  if (quelleLeer && zielLeer)
    return geaendert;
  if (!quelleLeer && !zielLeer && *quelle.Zusaetze == *ziel.Zusaetze)
    return geaendert;
  ziel.Zusaetze = quelle.Zusaetze ? std::make_unique<TerminalZeile::Zusatzkarte>(*quelle.Zusaetze) : nullptr;
  return true;
}

void TerminalSpiegel::UebertrageRueckblick(bool groesseGeaendert) {
  const auto& liste = emulator_.Rueckblick();
  const int lebend = emulator_.RueckblickLebend();
  const std::uint64_t gesamt = emulator_.RueckblickGesamt();
  int anfang;
  if (groesseGeaendert || gesamt < rueckblickGesamt_ || emulator_.RueckblickStand() != rueckblickStand_) {
    puffer_.LoescheRueckblick();
    anfang = 0;
  } else {
    const std::uint64_t d = gesamt - rueckblickGesamt_;
    anfang = lebend - int(std::min<std::uint64_t>(std::uint64_t(lebend), d));
    // Mehr Zeilen, als der Rückblick hält, seit dem letzten Mal: die dazwischen sah der Puffer nie.
    if (d > std::uint64_t(lebend))
      puffer_.UeberspringeRueckblick(d - std::uint64_t(lebend));
  }
  anfang = std::max(anfang, lebend - puffer_.MaxRueckblick());
  for (int i = std::max(anfang, 0); i < lebend; ++i) {
    const terminal::Zeile& quelle = *liste[std::size_t(emulator_.RueckblickAnfang() + i)];
    auto zeile = std::make_unique<TerminalZeile>(quelle.Breite());
    Kopiere(quelle, *zeile);
    puffer_.HaengeAnRueckblick(std::move(zeile));
  }
  rueckblickGesamt_ = gesamt;
  rueckblickStand_ = emulator_.RueckblickStand();
}

void TerminalSpiegel::Uebertrage() {
  std::lock_guard emulatorSperre(emulator_.Sperre());
  if (emulator_.Stand() == stand_)
    return;
  stand_ = emulator_.Stand();
  puffer_.Beginne();
  struct Ende {
    TerminalPuffer& p;
    ~Ende() { p.Ende(); }
  } ende{puffer_};
  bool groesse = false;
  if (puffer_.Spalten() != emulator_.Spalten() || puffer_.Zeilen() != emulator_.Zeilen()) {
    puffer_.SetzeGroesse(emulator_.Spalten(), emulator_.Zeilen());
    groesse = true;
  }
  if (puffer_.MaxRueckblick() != emulator_.MaxRueckblick())
    puffer_.SetzeMaxRueckblick(emulator_.MaxRueckblick());
  puffer_.SetzeBreiteMehrdeutige(emulator_.BreiteMehrdeutige());
  puffer_.WechsleBildschirm(emulator_.AlternativAktiv(), false);
  UebertrageRueckblick(groesse);
  const auto& bild = emulator_.Bildschirm();
  for (int i = 0; i < emulator_.Zeilen(); ++i) {
    TerminalZeile& ziel = puffer_.Bildschirmzeile(i);
    if (Kopiere(*bild[std::size_t(i)], ziel))
      puffer_.Markiere(&ziel);
  }
  puffer_.SetzeCursor(emulator_.CursorSpalte(), emulator_.CursorZeile());
  puffer_.SetzeCursorSichtbar(emulator_.CursorSichtbar());
  puffer_.SetzeCursorForm(TerminalCursorForm(std::clamp(emulator_.CursorForm(), 0, 2)));
  puffer_.SetzeCursorBlinkt(emulator_.CursorBlinkt());
  puffer_.Mausmodus = std::uint8_t(emulator_.Mausmodus());
  puffer_.MausSgr = emulator_.MausSgr();
  puffer_.Cursortasten = emulator_.Cursortasten();
  puffer_.Ziffernblock = emulator_.Ziffernblock();
  puffer_.KlammerEinfuegen = emulator_.KlammerEinfuegen();
  puffer_.FokusMelden = emulator_.FokusMelden();
}

void TerminalSpiegel::Schreibe(std::string_view text) {
  emulator_.Schreibe(text);
  Uebertrage();
}

}  // namespace velmor::ui
