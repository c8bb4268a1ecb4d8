// Zwischenablage und Ziehen der Wayland-Verbindung über das Datengerät des Sitzes. Alles, was
// andere Programme anbieten (Typen, Aktionen, Bytes), ist fremde Eingabe: begrenzt, nie ein Fehler.

#include <fcntl.h>

#include <algorithm>
#include <string>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/WaylandZiehen.h"

namespace velmor::ui {

namespace {

using Z = WaylandZiehen;

constexpr std::int32_t kMaus = 1;

bool IstTexttyp(std::string_view typ) {
  return std::find(std::begin(WaylandVerbindung::kTexttypen), std::end(WaylandVerbindung::kTexttypen), typ) !=
         std::end(WaylandVerbindung::kTexttypen);
}

// Schreibt im Hintergrund mit Frist und schliesst fd danach; ohne Bytes gleich geschlossen.
void Ausliefern(std::int32_t fd, Bytes bytes) {
  if (bytes.empty()) {
    Libc::Close(fd);
    return;
  }
  Fremdausgabe::SchreibeUndSchliesseAsync(fd, std::move(bytes));
}

}  // namespace

// ---- Angebote ----

void WaylandVerbindung::NeuesAngebot(void* angebot) {
  if (!angebot || angebote_.contains(angebot))
    return;
  // Über der Grenze bleibt ein Angebot unbeachtet; zerstört, damit sein Proxy nicht bis zum Ende bleibt.
  if (angebote_.size() >= kMaxAngebote) {
    Wayland::SendeZerstoerend(angebot, Z::kAngebotZerstoeren);
    return;
  }
  angebote_.emplace(angebot, std::vector<std::string>{});
  Wayland::ProxyAddListener(angebot, WaylandRueckrufe::Angebot(), selbst_);
}

void WaylandVerbindung::AngebotTyp(void* angebot, std::string mime) {
  const auto it = angebote_.find(angebot);
  if (it != angebote_.end() && it->second.size() < kMaxTypen)
    it->second.push_back(std::move(mime));
}

void WaylandVerbindung::AngebotQuellAktionen(void* angebot, std::uint32_t aktionen) {
  if (angebote_.contains(angebot))
    quellAktionen_[angebot] = aktionen;
}

void WaylandVerbindung::Auswahl(void* angebot) {
  if (auswahl_ && auswahl_ != angebot && auswahl_ != ziehAngebot_) {
    if (const auto it = angebote_.find(auswahl_); it != angebote_.end()) {
      angebote_.erase(it);
      quellAktionen_.erase(auswahl_);
      Wayland::SendeZerstoerend(auswahl_, Z::kAngebotZerstoeren);
    }
  }
  auswahl_ = angebot;
}

std::optional<Bytes> WaylandVerbindung::LiesAngebot(void* angebot, const std::string& typ,
                                                    std::int64_t frist) {
  int fds[2] = {-1, -1};
  if (Libc::Pipe2(fds, O_CLOEXEC) != 0)
    return std::nullopt;
  Wayland::Sende(angebot, Z::kAngebotEmpfangen, nullptr, {wa::S(typ.c_str()), wa::H(fds[1])});
  Libc::Close(fds[1]);
  Wayland::DisplayFlush(anzeige_);
  auto bytes = Libc::LeseMitFrist(fds[0], kMaxLesen, frist);
  Libc::Close(fds[0]);
  return bytes;
}

// ---- Zwischenablage ----

std::optional<std::string> WaylandVerbindung::LeseText() {
  if (ablageQuelle_)
    return ablage_.Text();
  const auto it = auswahl_ ? angebote_.find(auswahl_) : angebote_.end();
  if (it == angebote_.end())
    return std::nullopt;
  for (std::string_view typ : kTexttypen) {
    if (std::find(it->second.begin(), it->second.end(), typ) == it->second.end())
      continue;
    auto bytes = LiesAngebot(auswahl_, std::string(typ), kAblageFrist);
    if (!bytes)
      return std::nullopt;
    const char* p = reinterpret_cast<const char*>(bytes->data());
    const std::size_t n = LinuxText::KuerzeUtf8(p, bytes->size(), kMaxLesen);
    return Textumwandlung::AusUtf8(p, n, kMaxAblageZeichen);
  }
  return std::nullopt;
}

bool WaylandVerbindung::SchreibeText(std::u16string_view text) {
  return SchreibeFormate(base::Utf16ZuUtf8(text), {});
}

void* WaylandVerbindung::NeueQuelle() {
  void* quelle = Wayland::Sende(datengeraetVerwaltung_, Z::kNeueQuelle, kern_->DataSource, {wa::N()});
  if (quelle)
    Wayland::ProxyAddListener(quelle, WaylandRueckrufe::Quelle(), selbst_);
  return quelle;
}

bool WaylandVerbindung::SchreibeFormate(
    std::optional<std::string_view> text,
    std::span<const std::pair<std::string, std::optional<std::string>>> formate) {
  if (!datengeraetVerwaltung_ || !datengeraet_ || letzteSerial_ == 0)
    return false;
  void* quelle = NeueQuelle();
  if (!quelle)
    return false;
  LinuxAblage neu;
  std::optional<std::string> gekuerzt;
  if (text)
    gekuerzt = LinuxText::KuerzeZeichen(*text, kMaxAblageZeichen);
  neu.Setze(std::move(gekuerzt), formate);
  std::vector<std::string> typen(std::begin(kTexttypen), std::end(kTexttypen));
  for (const auto& t : neu.Typen())
    if (std::find(typen.begin(), typen.end(), t) == typen.end())
      typen.push_back(t);
  for (const auto& t : typen)
    Wayland::Sende(quelle, Z::kQuelleAnbieten, nullptr, {wa::S(t.c_str())});
  Wayland::Sende(datengeraet_, Z::kGeraetAuswahl, nullptr, {wa::O(quelle), wa::U(letzteSerial_)});
  if (ablageQuelle_)
    Wayland::SendeZerstoerend(ablageQuelle_, Z::kQuelleZerstoeren);
  ablageQuelle_ = quelle;
  ablage_ = std::move(neu);
  Wayland::DisplayFlush(anzeige_);
  return true;
}

void WaylandVerbindung::QuelleSenden(void* quelle, std::string mime, std::int32_t fd) {
  if (fd < 0)
    return;
  if (quelle && quelle == ziehQuelle_) {
    SendeZiehdaten(mime, fd);
    return;
  }
  Bytes bytes;
  if (quelle && quelle == ablageQuelle_) {
    if (IstTexttyp(mime) && ablage_.Text()) {
      const std::string& text = *ablage_.Text();
      bytes.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(LinuxText::KuerzeUtf8(
                                                    text.data(), text.size(), kMaxSchreiben)));
    } else if (auto b = ablage_.Bytes(mime, kMaxSchreiben)) {
      bytes = std::move(*b);
    }
  }
  // Ein Empfänger, der nicht liest, hält nur den Schreiber im Hintergrund auf, nie die Oberfläche.
  Ausliefern(fd, std::move(bytes));
}

void WaylandVerbindung::SendeZiehdaten(const std::string& typ, std::int32_t fd) {
  if (ausgangsDaten_) {
    if (const auto* versprechen = ausgangsDaten_->GetVersprechen();
        versprechen && typ == Ziehformate::kUriListe) {
      Versprechenausgabe::SchreibeUndSchliesseAsync(*versprechen, fd, kMaxSchreiben);
      return;
    }
    if (auto b = Ziehformate::Inhalt(*ausgangsDaten_, typ)) {
      if (static_cast<std::int64_t>(b->size()) > kMaxSchreiben)
        b->resize(static_cast<std::size_t>(kMaxSchreiben));
      Ausliefern(fd, std::move(*b));
      return;
    }
  }
  Libc::Close(fd);
}

void WaylandVerbindung::QuelleAbgebrochen(void* quelle) {
  if (!quelle)
    return;
  if (quelle == ziehQuelle_) {
    BeendeHinaus(DragDropEffects::None);
    return;
  }
  Wayland::SendeZerstoerend(quelle, Z::kQuelleZerstoeren);
  if (quelle == ablageQuelle_) {
    ablageQuelle_ = nullptr;
    ablage_.Setze(std::nullopt, {});
  }
}

void WaylandVerbindung::QuelleFertig(void* quelle) {
  if (quelle && quelle == ziehQuelle_)
    BeendeHinaus(ausgangsErlaubt_ & Z::Wirkungen(ausgangsAktion_));
}

void WaylandVerbindung::QuelleAktion(void* quelle, std::uint32_t aktion) {
  if (quelle && quelle == ziehQuelle_)
    ausgangsAktion_ = aktion;
}

// ---- Ziehen über einem Fenster ----

void WaylandVerbindung::ZiehenBetreten(std::uint32_t serial, void* flaeche, double x, double y,
                                       void* angebot) {
  BeendeZiehAngebot();
  if (!angebot)
    return;
  ziehAngebot_ = angebot;
  ziehSerial_ = serial;
  ziehFenster_ = FensterVon(flaeche);
  const auto it = angebote_.find(angebot);
  const std::vector<std::string> typen = it != angebote_.end() ? it->second : std::vector<std::string>{};
  ziehTyp_ = Ziehformate::Bester(typen);
  if (ziehQuelle_ && ausgangsDaten_) {
    // Das eigene Ziehen: der Compositor fragte sonst diesen Thread, der hier wartet.
    ziehDaten_ = ausgangsDaten_;
  } else {
    ziehDaten_ = std::make_shared<DataObject>(Ziehformate::Ablagedaten(
        typen, [&](const std::string& typ) { return LiesAngebot(angebot, typ, kZiehFrist); }));
  }
  MeldeZiehen(EingabeArt::AblageDarueber, true, x, y);
}

void WaylandVerbindung::ZiehenBewegt(double x, double y) {
  if (ziehAngebot_)
    MeldeZiehen(EingabeArt::AblageDarueber, false, x, y);
}

void WaylandVerbindung::MeldeZiehen(EingabeArt art, bool mitDaten, double x, double y) {
  if (!ziehFenster_)
    return;
  ziehX_ = x;
  ziehY_ = y;
  void* angebot = ziehAngebot_;
  const auto aktionen = quellAktionen_.find(angebot);
  const DragDropEffects erlaubt =
      aktionen != quellAktionen_.end() ? Z::Wirkungen(aktionen->second) : DragDropEffects::Copy;
  Liefere(ziehFenster_, EingabeEreignis::Ablage(art, mitDaten ? ziehDaten_ : nullptr, erlaubt,
                                                Modifikatoren(), Libc::JetztMs(), x, y));
  // Ein Handler kann das Fenster geschlossen oder das Ziehen beendet haben.
  if (ziehAngebot_ != angebot || !Lebt(ziehFenster_))
    return;
  DragDropEffects angenommen = DragDropEffects::None;
  if (EingabeVerwaltung* v = ziehFenster_->Eingabeverwaltung())
    if (const auto& vorgang = v->ZiehenVomHost())
      angenommen = vorgang->Effekt();
  angenommen = angenommen & erlaubt;
  const std::uint32_t bevorzugt =
      (angenommen & DragDropEffects::Move) != DragDropEffects::None   ? Z::kVerschieben
      : (angenommen & DragDropEffects::Copy) != DragDropEffects::None ? Z::kKopieren
                                                                      : 0;
  if (Wayland::ProxyGetVersion(angebot) >= 3)
    Wayland::Sende(angebot, Z::kAngebotAktionen, nullptr, {wa::U(Z::Aktionen(angenommen)), wa::U(bevorzugt)});
  const bool nimmt = angenommen != DragDropEffects::None && ziehTyp_;
  Wayland::Sende(angebot, Z::kAngebotAnnehmen, nullptr,
                 {wa::U(ziehSerial_), wa::S(nimmt ? ziehTyp_->c_str() : nullptr)});
  Wayland::DisplayFlush(anzeige_);
}

void WaylandVerbindung::ZiehenVerlassen() {
  if (ziehFenster_)
    Liefere(ziehFenster_, EingabeEreignis::Ablage(EingabeArt::AblageVerlassen, nullptr, DragDropEffects::None,
                                                  Modifikatoren(), Libc::JetztMs(), ziehX_, ziehY_));
  BeendeZiehAngebot();
}

void WaylandVerbindung::ZiehenAbgelegt() {
  void* angebot = ziehAngebot_;
  if (angebot && ziehFenster_) {
    const auto aktionen = quellAktionen_.find(angebot);
    const DragDropEffects erlaubt =
        aktionen != quellAktionen_.end() ? Z::Wirkungen(aktionen->second) : DragDropEffects::Copy;
    // Der Vorgang endet mit dem Abwurf und verlässt dabei die Eingabeverwaltung.
    std::shared_ptr<ZiehVorgang> vorgang;
    if (EingabeVerwaltung* v = ziehFenster_->Eingabeverwaltung())
      vorgang = v->ZiehenVomHost();
    Liefere(ziehFenster_, EingabeEreignis::Ablage(EingabeArt::AblageAbgelegt, ziehDaten_, erlaubt,
                                                  Modifikatoren(), Libc::JetztMs(), ziehX_, ziehY_));
    if (ziehAngebot_ == angebot && vorgang && vorgang->Endeffekt() != DragDropEffects::None &&
        Wayland::ProxyGetVersion(angebot) >= 3)
      Wayland::Sende(angebot, Z::kAngebotFertig, nullptr, {});
    Wayland::DisplayFlush(anzeige_);
  }
  BeendeZiehAngebot();
}

void WaylandVerbindung::BeendeZiehAngebot() {
  if (void* angebot = std::exchange(ziehAngebot_, nullptr)) {
    quellAktionen_.erase(angebot);
    if (const auto it = angebote_.find(angebot); it != angebote_.end()) {
      angebote_.erase(it);
      if (auswahl_ == angebot)
        auswahl_ = nullptr;
      Wayland::SendeZerstoerend(angebot, Z::kAngebotZerstoeren);
    }
  }
  ziehFenster_ = nullptr;
  ziehDaten_ = nullptr;
  ziehTyp_.reset();
}

// ---- Eigenes Ziehen hinaus ----

base::Aufgabe<DragDropEffects> WaylandVerbindung::ZieheHinaus(WaylandFenster* fenster,
                                                              const Ref<DataObject>& daten,
                                                              DragDropEffects erlaubt) {
  if (!KannZiehen())
    throw base::UngueltigeOperationFehler(
        "Ziehen hinaus geht hier nicht (kein Datengerät oder schon ein Ziehen).");
  if (!daten)
    throw base::ArgumentNullFehler("daten");
  void* quelle = NeueQuelle();
  if (!quelle)
    throw base::UngueltigeOperationFehler(
        "Ziehen hinaus geht hier nicht (kein Datengerät oder schon ein Ziehen).");
  for (const auto& t : Ziehformate::Angeboten(*daten))
    Wayland::Sende(quelle, Z::kQuelleAnbieten, nullptr, {wa::S(t.c_str())});
  if (Wayland::ProxyGetVersion(quelle) >= 3)
    Wayland::Sende(quelle, Z::kQuelleAktionen, nullptr, {wa::U(Z::Aktionen(erlaubt))});
  // Compositoren beginnen ein Ziehen nur aus dem Griff eines Knopfdrucks: dessen Serial, nicht die
  // des Betretens.
  Wayland::Sende(datengeraet_, Z::kGeraetZiehen, nullptr,
                 {wa::O(quelle), wa::O(fenster ? fenster->Flaeche() : nullptr), wa::O(nullptr),
                  wa::U(knopfSerial_ ? knopfSerial_ : zeigerSerial_)});
  Wayland::DisplayFlush(anzeige_);
  ausgangsErgebnis_.emplace();
  ziehQuelle_ = quelle;
  ausgangsDaten_ = daten;
  ausgangsErlaubt_ = erlaubt & DragDropEffects::All;
  ausgangsAktion_ = 0;
  ausgangsFenster_ = fenster;
  return ausgangsErgebnis_->Aufgabe();
}

void WaylandVerbindung::BeendeHinaus(DragDropEffects wirkung) {
  if (void* quelle = std::exchange(ziehQuelle_, nullptr))
    Wayland::SendeZerstoerend(quelle, Z::kQuelleZerstoeren);
  ausgangsDaten_ = nullptr;
  WaylandFenster* fenster = std::exchange(ausgangsFenster_, nullptr);
  // Die Quelle schliesst ab, ohne dass eine Fortsetzung hier auf dem Stapel läuft.
  if (auto ergebnis = std::exchange(ausgangsErgebnis_, std::nullopt))
    ergebnis->VersucheSetzeErgebnis(wirkung);
  // Der Compositor hielt den Zeiger während des Ziehens: das Loslassen kam nie an.
  if ((tasten_ & ZeigerTasten::Links) != ZeigerTasten::Keine) {
    tasten_ = tasten_ & ~ZeigerTasten::Links;
    if (fenster)
      Liefere(fenster, EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, kMaus, ZeigerArt::Maus, tasten_,
                                               ZeigerTasten::Links, Modifikatoren(), Libc::JetztMs(),
                                               zeigerX_, zeigerY_, 0.5f));
  }
}

}  // namespace velmor::ui
