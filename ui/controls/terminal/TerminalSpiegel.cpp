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

void TerminalSpiegel::UebertrageRueckblick() {
  const auto& liste = emulator_.Rueckblick();
  const int lebend = emulator_.RueckblickLebend();
  const std::uint64_t gesamt = emulator_.RueckblickGesamt();
  const std::uint64_t zurueck = emulator_.RueckblickZurueck();
  const std::uint64_t stand = emulator_.RueckblickStand();
  const std::uint64_t pufferEnde = puffer_.Verworfen() + std::uint64_t(puffer_.RueckblickLebend());
  const int erwartet = std::min(lebend, puffer_.MaxRueckblick());

  // Neu kopiert wird nur, wenn sich der Rückblick des Emulators nicht als Anhängen hinten und
  // Zurückholen vom Ende beschreiben lässt: gelöscht, oder Anhängen und Zurückholen seit dem
  // letzten Mal, deren Reihenfolge offen ist. Sonst behalten die Zeilen des Puffers ihre absoluten
  // Nummern über einen Größenwechsel hinweg (Auswahl und Lage der Ansicht bleiben).
  bool neu = !gefolgt_ || gesamt < rueckblickGesamt_ || zurueck < rueckblickZurueck_;
  std::uint64_t entnommen = 0;
  if (!neu && stand != rueckblickStand_) {
    entnommen = zurueck - rueckblickZurueck_;
    neu = stand - rueckblickStand_ != 1 || entnommen == 0 || gesamt != rueckblickGesamt_;
  }
  if (!neu && entnommen > pufferEnde_)
    neu = true;
  std::uint64_t kopieren = 0;
  if (!neu) {
    // Gültig aus dem letzten Mal sind die Zeilen des Puffers bis zu dessen damaligem Ende ohne
    // die zurückgeholten. Was der Puffer seither selbst verschob (die Ansicht ändert seine Größe
    // vor der des Emulators), wird durch die Zeilen des Emulators ersetzt.
    const std::uint64_t gueltig = std::min(pufferEnde, pufferEnde_ - entnommen);
    const std::uint64_t weg = pufferEnde - gueltig;
    kopieren = (pufferEnde_ - entnommen - gueltig) + (gesamt - rueckblickGesamt_);
    const std::uint64_t bleiben =
        std::uint64_t(puffer_.RueckblickLebend()) - std::min(std::uint64_t(puffer_.RueckblickLebend()), weg);
    // Der Puffer muss danach so viele Zeilen halten wie bei einer vollen Kopie; fehlen ihm ältere,
    // die er vorn nicht nachtragen kann, wird neu kopiert.
    const std::uint64_t danach =
        std::min<std::uint64_t>(bleiben + std::min<std::uint64_t>(kopieren, std::uint64_t(lebend)),
                                std::uint64_t(puffer_.MaxRueckblick()));
    if (kopieren <= std::uint64_t(lebend) && danach != std::uint64_t(erwartet)) {
      neu = true;
    } else {
      puffer_.EntferneRueckblickEnde(
          int(std::min<std::uint64_t>(weg, std::uint64_t(puffer_.RueckblickLebend()))));
      // Mehr Zeilen, als der Rückblick hält, seit dem letzten Mal: die dazwischen sah der Puffer nie.
      if (kopieren > std::uint64_t(lebend)) {
        puffer_.UeberspringeRueckblick(kopieren - std::uint64_t(lebend));
        kopieren = std::uint64_t(lebend);
      }
    }
  }
  if (neu) {
    puffer_.LoescheRueckblick();
    kopieren = std::uint64_t(lebend);
  }
  int anfang = lebend - int(kopieren);
  anfang = std::max(anfang, lebend - puffer_.MaxRueckblick());
  for (int i = std::max(anfang, 0); i < lebend; ++i) {
    const terminal::Zeile& quelle = *liste[std::size_t(emulator_.RueckblickAnfang() + i)];
    auto zeile = std::make_unique<TerminalZeile>(quelle.Breite());
    Kopiere(quelle, *zeile);
    puffer_.HaengeAnRueckblick(std::move(zeile));
  }
  gefolgt_ = true;
  rueckblickGesamt_ = gesamt;
  rueckblickZurueck_ = zurueck;
  rueckblickStand_ = stand;
  pufferEnde_ = puffer_.Verworfen() + std::uint64_t(puffer_.RueckblickLebend());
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
  if (puffer_.Spalten() != emulator_.Spalten() || puffer_.Zeilen() != emulator_.Zeilen())
    puffer_.SetzeGroesse(emulator_.Spalten(), emulator_.Zeilen());
  if (puffer_.MaxRueckblick() != emulator_.MaxRueckblick())
    puffer_.SetzeMaxRueckblick(emulator_.MaxRueckblick());
  puffer_.SetzeBreiteMehrdeutige(emulator_.BreiteMehrdeutige());
  puffer_.WechsleBildschirm(emulator_.AlternativAktiv(), false);
  UebertrageRueckblick();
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
