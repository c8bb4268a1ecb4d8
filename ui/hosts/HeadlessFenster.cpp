/*
 * Simulates a window without a display: service calls from the interface leave their traces in
 * public fields, while the embedding code plays the desktop through methods such as Takt, Sende
 * and Melde. Changes of size, state and position are stored before Berichte announces them, so a
 * handler that looks back at the window finds the new values. Dispose sets geschlossen_ for good,
 * and from then on frames, input and change reports are held back. Host and window refer to each
 * other: the host shares ownership of the window, the window holds a bare pointer that is cut by
 * whichever of the two goes first.
 */
#include "ui/hosts/HeadlessFenster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSystemansicht.h"

namespace velmor::ui {

std::string HeadlessDruck::ToString() const {
  // The PDF bytes are represented by their type name alone, so the text stays short for a large
  // document; an empty Auftrag leaves its place blank.
  return std::string("HeadlessDruck { Auftrag = ") + (Auftrag ? "Druckauftrag" : "") +
         ", Pdf = std::vector<std::uint8_t> }";
}

// Bau is private, so creation goes through Neu and std::make_shared. Dispose and FrageSchliessen
// depend on that, because shared_from_this needs an owning shared_ptr.
HeadlessFenster::HeadlessFenster(Bau, HeadlessHost* host, const FensterOptionen& optionen)
    : Titel(optionen.Titel.value_or("")),
      ImTaskleiste(optionen.ImTaskleiste),
      Cursor(Cursors::Arrow()),
      host_(host),
      groesse_(optionen.BegrenzteGroesse()) {}

HeadlessFenster::~HeadlessFenster() = default;

void HeadlessFenster::Berichte(FensterAenderungsArt art) {
  if (geschlossen_)
    return;
  // Subscribers receive this one object by reference, with size and scale as they stand now, after
  // the change.
  FensterAenderung a{art, groesse_, skalierung_};
  geaendert_.Loese(a);
}

// The casts are not decoration: each interface base has its own address inside the object, and
// void* forgets which one was meant. The caller must cast back to exactly the interface that
// belongs to the requested service.
void* HeadlessFenster::Angebot(Fensterdienst art) {
  switch (art) {
    case Fensterdienst::Texteingabe:
      return static_cast<IHostTexteingabe*>(this);
    case Fensterdienst::Cursor:
      return static_cast<IHostCursor*>(this);
    case Fensterdienst::Lage:
      return static_cast<IHostLage*>(this);
    case Fensterdienst::Ablage:
      return static_cast<IHostAblage*>(this);
    case Fensterdienst::Barriere:
      return static_cast<IHostBarriere*>(this);
    case Fensterdienst::Einzuege:
      return static_cast<IHostEinzuege*>(this);
    case Fensterdienst::Zurueck:
      return static_cast<IHostZurueck*>(this);
    case Fensterdienst::Ziehen:
      return static_cast<IHostZiehen*>(this);
    case Fensterdienst::Menueleiste:
      return static_cast<IMenueleiste*>(this);
    case Fensterdienst::Systemansichten:
      return static_cast<IHostSystemansichten*>(this);
    case Fensterdienst::Dateiauswahl:
      return static_cast<IDateiauswahl*>(this);
    case Fensterdienst::Druckdienst:
      return static_cast<IDruckdienst*>(this);
    case Fensterdienst::Pipette:
      return static_cast<IPipette*>(this);
    case Fensterdienst::Systemmenue:
      // Ohne Desktop gibt es kein Systemmenü, das es lesen könnte.
      return nullptr;
  }
  return nullptr;
}

// ---- Fenster ------------------------------------------------------------------------------------

void HeadlessFenster::Dispose() {
  if (geschlossen_)
    return;
  // Der Host hält vielleicht den letzten Verweis; das Fenster lebt bis zum Ende dieses Aufrufs.
  const auto halt = shared_from_this();
  // Set before anything outside is called, so a Geschlossen handler that calls Dispose again
  // returns at the top and the event fires once.
  geschlossen_ = true;
  bildAngefordert_ = false;
  Plan.Zuruecksetzen();
  // Danach kennt das Fenster seinen Host nicht mehr: der darf vor ihm vergehen.
  if (auto* host = std::exchange(host_, nullptr))
    host->Vergiss(this);
  FensterAenderung a{FensterAenderungsArt::Geschlossen, groesse_, skalierung_};
  // Fired directly, since Berichte is already silent at this point.
  geaendert_.Loese(a);
}

void HeadlessFenster::ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                                    const graphics::PixelFlaeche& flaeche) {
  // Wie ein Bildschirm: ein Bild ändert nur seine Bereiche. Eine andere Fläche oder eine neue Grösse
  // wird ganz übernommen, sonst werden nur die Bereiche (im Bild beschnitten) kopiert.
  if (!letzteFlaeche_ || letzteQuelle_ != &flaeche || letzteFlaeche_->Breite() != flaeche.Breite() ||
      letzteFlaeche_->Hoehe() != flaeche.Hoehe()) {
    // The first image lands here too, as does the first one after Verborgen dropped the surface;
    // copying just its regions would have no base to build on.
    letzteFlaeche_ = flaeche;
  } else {
    const std::size_t breite = std::size_t(flaeche.Breite());
    const std::uint32_t* quelle = flaeche.Pixel().data();
    std::uint32_t* ziel = letzteFlaeche_->Pixel().data();
    for (const auto& bereich : bereiche) {
      // Both surfaces have equal dimensions in this branch, so clipping against one keeps the copy
      // inside both buffers.
      const auto r = graphics::PixelRechteck::Schnitt(bereich, flaeche.Gesamt());
      if (r.IstLeer())
        continue;
      for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
        // Rows lie back to back, so the index is y * width + x: on a surface 100 pixels wide, X 10
        // and Y 2 give 210.
        const std::size_t anfang = std::size_t(y) * breite + std::size_t(r.X);
        std::memcpy(ziel + anfang, quelle + anfang, std::size_t(r.Breite) * sizeof(std::uint32_t));
      }
    }
  }
  // Serves as an identity mark for the comparison above and is not dereferenced, so the caller's
  // surface need not outlive this call.
  letzteQuelle_ = &flaeche;
  // Kept as passed, unclipped and with empty regions, even when the whole surface was taken over.
  GezeigteBereiche.assign(bereiche.begin(), bereiche.end());
}

void HeadlessFenster::FordereBildAn() {
  if (geschlossen_)
    return;
  // Requests before the next Takt merge into one frame but are counted singly: three calls add 3
  // here and yield one frame.
  ++Bildanforderungen;
  bildAngefordert_ = true;
}

bool HeadlessFenster::Takt(std::int64_t zeit) {
  if (!bildAngefordert_ || geschlossen_)
    return false;
  // Cleared before the handlers run, so a request made while drawing survives for the next Takt.
  // Clearing afterwards would swallow it and stall an animation.
  bildAngefordert_ = false;
  bildTakt_.Loese(zeit);
  return true;
}

// Blocked input is dropped, not queued. Handlers get a reference to this method's own copy, so
// their changes do not reach the caller.
void HeadlessFenster::Sende(EingabeEreignis e) {
  if (!geschlossen_ && !EingabeGesperrt)
    eingabe_.Loese(e);
}

void HeadlessFenster::SetzeGroesse(double breite, double hoehe) {
  // Insets are evaluated against the window size, so resizing can change the effective value while
  // both raw fields stay the same. The old value must be taken before groesse_ changes.
  const auto vorher = Fenstereinzuege::Begrenzt(einzuege_, tastatureinzuege_, groesse_);
  // Uses the same limiting as the options at creation. Groesse is then reported even if the result
  // equals the old size.
  groesse_ = FensterOptionen{std::nullopt, breite, hoehe}.BegrenzteGroesse();
  Berichte(FensterAenderungsArt::Groesse);
  if (Fenstereinzuege::Begrenzt(einzuege_, tastatureinzuege_, groesse_) != vorher)
    Berichte(FensterAenderungsArt::Einzuege);
}

void HeadlessFenster::SetzeZustand(WindowState zustand) {
  // The current state and numeric values above 3 are ignored without a report. Melde differs: it
  // reports a state even when it is already set.
  if (zustand == zustand_ || static_cast<std::uint8_t>(zustand) > 3)
    return;
  zustand_ = zustand;
  switch (zustand) {
    case WindowState::Normal:
      Berichte(FensterAenderungsArt::Wiederhergestellt);
      break;
    case WindowState::Minimized:
      Berichte(FensterAenderungsArt::Minimiert);
      break;
    case WindowState::Maximized:
      Berichte(FensterAenderungsArt::Maximiert);
      break;
    case WindowState::FullScreen:
      Berichte(FensterAenderungsArt::Vollbild);
      break;
  }
}

void HeadlessFenster::Aktiviere() {
  // Aktiv wird es erst durch die Meldung, wie bei einem Desktop, der die Aktivierung bestätigt.
  if (!geschlossen_ && !aktiv_)
    Melde(FensterAenderungsArt::Aktiviert);
}

void HeadlessFenster::Melde(FensterAenderungsArt art) {
  // State is adjusted before the report so that handlers see it. Kinds without a case here are
  // merely passed on.
  switch (art) {
    case FensterAenderungsArt::Aktiviert:
      aktiv_ = true;
      break;
    case FensterAenderungsArt::Deaktiviert:
      aktiv_ = false;
      break;
    case FensterAenderungsArt::Minimiert:
      zustand_ = WindowState::Minimized;
      break;
    case FensterAenderungsArt::Wiederhergestellt:
      zustand_ = WindowState::Normal;
      break;
    case FensterAenderungsArt::Maximiert:
      zustand_ = WindowState::Maximized;
      break;
    case FensterAenderungsArt::Vollbild:
      zustand_ = WindowState::FullScreen;
      break;
    case FensterAenderungsArt::Verborgen:
      letzteFlaeche_.reset();
      break;
    default:
      break;
  }
  Berichte(art);
  if (art == FensterAenderungsArt::Verborgen) {
    // Follows the report: a hidden window starts its keyboard plan afresh and loses the keyboard
    // insets. SetzeEinzuege sends a second report if that changes the effective insets.
    Plan.Zuruecksetzen();
    SetzeEinzuege(einzuege_, Thickness{});
  }
}

void HeadlessFenster::Verschiebe(double x, double y) {
  // NaN is unequal to itself; without the extra test, repeating a NaN position would report a move
  // each time.
  const auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (lage_ && gleich(lage_->X, x) && gleich(lage_->Y, y))
    return;
  lage_ = graphics::Point{x, y};
  Berichte(FensterAenderungsArt::Lage);
}

bool HeadlessFenster::FrageSchliessen() {
  if (geschlossen_)
    return true;
  // Hielt nur der Host das Fenster, vergeht es sonst beim Verwerfen mitten in diesem Aufruf.
  const auto halt = shared_from_this();
  CancelEventArgs a;
  schliessenAngefragt_.Loese(a, *this);
  if (!a.Cancel)
    Dispose();
  // Returns the actual state rather than the negated Cancel: a handler may have called Dispose
  // itself and still set Cancel.
  return geschlossen_;
}

void HeadlessFenster::SetzeEinzuege(const Thickness& einzuege, const Thickness& tastatur) {
  // Compares effective insets, not raw ones, so new raw values that come out the same for this
  // size are stored without a report.
  const auto vorher = Fenstereinzuege::Begrenzt(einzuege_, tastatureinzuege_, groesse_);
  einzuege_ = einzuege;
  tastatureinzuege_ = tastatur;
  if (Fenstereinzuege::Begrenzt(einzuege_, tastatureinzuege_, groesse_) != vorher)
    Berichte(FensterAenderungsArt::Einzuege);
}

void HeadlessFenster::Protokolliere(const BarriereEreignisse& ereignisse) {
  Barriereprotokoll.insert(Barriereprotokoll.end(), ereignisse.begin(), ereignisse.end());
}

// ---- Dienste ------------------------------------------------------------------------------------

void HeadlessFenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  Texteingabe = zustand;
  ++Texteingabewechsel;
  // With a height of 0 the plan is not even asked. With 300, the answer Zeigen sets the keyboard
  // insets to 0, 0, 0, 300; other answers leave them as they are.
  if (Tastaturhoehe > 0 && Plan.Melde(zustand) == Tastaturplan::Zeigen)
    SetzeEinzuege(einzuege_, Thickness{0, 0, 0, Tastaturhoehe});
}

void HeadlessFenster::SetzeCursor(const CursorRef& cursor) {
  if (!cursor)
    throw base::ArgumentNullFehler("cursor");
  Cursor = cursor;
  ++Cursorwechsel;
}

std::optional<graphics::Point> HeadlessFenster::Lage() const {
  return lage_;
}

void HeadlessFenster::SetzeLage(double x, double y) {
  // Counts the request even when Verschiebe finds the position unchanged and reports nothing.
  ++Lagewechsel;
  Verschiebe(x, y);
}

bool HeadlessFenster::SchreibeText(std::u16string_view text) {
  // Ein geschlossenes Fenster hat keine Ablage mehr.
  if (AblageVerweigert || geschlossen_)
    return false;
  Ablagetext = base::Utf16ZuUtf8(text);
  // New text replaces the whole clipboard content, so formats of the previous content must not
  // linger beside it.
  Ablageformate.clear();
  return true;
}

std::optional<std::string> HeadlessFenster::LeseText() {
  if (AblageVerweigert || geschlossen_)
    return std::nullopt;
  return Ablagetext;
}

void HeadlessFenster::SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) {
  // Drops the old subscription first, so events of the previous tree no longer reach the log, even
  // if the new tree is null.
  barriereAbo_ = {};
  barriere_ = baum;
  if (!baum)
    return;
  const auto anschluss = Anschluesse::Barriere();
  if (anschluss && anschluss->Ereignisse) {
    // The callback holds the window weakly: a strong pointer would form a cycle, as the window
    // itself owns the subscription.
    std::weak_ptr<IHostWindow> schwach = weak_from_this();
    barriereAbo_ = anschluss->Ereignisse(*baum, [schwach](const BarriereEreignisse& ereignisse) {
      if (auto f = schwach.lock())
        static_cast<HeadlessFenster&>(*f).Protokolliere(ereignisse);
    });
  }
}

bool HeadlessFenster::ZurueckUnbehandelt() {
  ++Zurueckanfragen;
  // An unhandled back request is treated like a click on the close box, so a handler can still
  // cancel it.
  return FrageSchliessen();
}

base::Aufgabe<DragDropEffects> HeadlessFenster::ZieheHinausAsync(const Ref<DataObject>& daten,
                                                                 DragDropEffects erlaubt) {
  // Thrown directly, not delivered through the task, and before anything is recorded.
  if (ZiehenVerweigert)
    throw base::UngueltigeOperationFehler(kZiehenVerweigert);
  ZiehenGestartet = true;
  Ziehdaten = daten;
  Zieheffekte = erlaubt;
  ++Ziehvorgaenge;
  // Creates a fresh source for each drag; its task stays open until the embedding code completes
  // it through this field.
  OffenesZiehen.emplace();
  return OffenesZiehen->Aufgabe();
}

void HeadlessFenster::SetzeMenue(const std::shared_ptr<Menu>& menue) {
  ++Menuewechsel;
  Menue = menue;
}

std::shared_ptr<ISystemansicht> HeadlessFenster::Erzeuge(std::uint8_t art) {
  if (!SystemansichtenErlaubt || geschlossen_)
    return nullptr;
  auto ansicht =
      HeadlessSystemansicht::Erzeuge(std::static_pointer_cast<HeadlessFenster>(shared_from_this()), art);
  // The window owns the view, the view refers back weakly. Dispose of the view takes it out of
  // this list again.
  ansichten_.push_back(ansicht);
  return ansicht;
}

void HeadlessFenster::Vergiss(const HeadlessSystemansicht* ansicht) noexcept {
  std::erase_if(ansichten_, [ansicht](const auto& a) { return a.get() == ansicht; });
}

namespace {

// Nur die erste Antwort, wenn nicht mehrere verlangt waren.
template <class T>
std::vector<T> Auswahl(std::vector<T> liste, bool mehrfach) {
  if (!mehrfach && liste.size() > 1)
    liste.resize(1);
  return liste;
}

}  // namespace

base::Aufgabe<std::vector<std::shared_ptr<Datei>>> HeadlessFenster::OeffneAsync(
    const DateiOeffnenOptionen& optionen, std::stop_token abbruch) {
  using Ergebnis = std::vector<std::shared_ptr<Datei>>;
  // Checked first, so a cancelled request appears neither in Dateianfragen nor at the hook.
  if (abbruch.stop_requested())
    return base::Aufgabe<Ergebnis>::Abgebrochen();
  const auto geprueft = optionen.Geprueft();
  Dateianfragen.emplace_back(geprueft);
  // Without a hook the dialog answers with an empty list. If the hook returns three files and
  // Mehrfach is false, the first remains.
  return base::Aufgabe<Ergebnis>::Fertig(
      Auswahl(Dateiantwort ? Dateiantwort(geprueft) : Ergebnis{}, geprueft.Mehrfach));
}

base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> HeadlessFenster::WaehleOrdnerAsync(
    const OrdnerOptionen& optionen, std::stop_token abbruch) {
  using Ergebnis = std::vector<std::shared_ptr<Ordner>>;
  if (abbruch.stop_requested())
    return base::Aufgabe<Ergebnis>::Abgebrochen();
  const auto geprueft = optionen.Geprueft();
  Dateianfragen.emplace_back(geprueft);
  return base::Aufgabe<Ergebnis>::Fertig(
      Auswahl(Ordnerantwort ? Ordnerantwort(geprueft) : Ergebnis{}, geprueft.Mehrfach));
}

base::Aufgabe<bool> HeadlessFenster::DruckeAsync(std::shared_ptr<Druckauftrag> auftrag,
                                                 std::stop_token abbruch) {
  if (!auftrag)
    throw base::ArgumentNullFehler("auftrag");
  if (abbruch.stop_requested())
    return base::Aufgabe<bool>::Abgebrochen();
  // Closed, without a hook or declined all count as not printed: the task finishes with false, not
  // with an error.
  if (geschlossen_ || !Druckbestaetigung || !Druckbestaetigung(*auftrag))
    return base::Aufgabe<bool>::Fertig(false);
  // Ohne eingetragenen PDF-Schreiber lässt sich nichts drucken.
  const auto anschluss = Anschluesse::Druck();
  if (!anschluss)
    return base::Aufgabe<bool>::Fertig(false);
  HeadlessDruck druck{auftrag, {}};
  try {
    anschluss->SchreibePdf(*auftrag, druck.Pdf, abbruch);
  } catch (...) {
    // Der Fehler des Schreibers kommt beim Aufrufer an, wie bei einem Druck, der später scheitert.
    return base::Aufgabe<bool>::Fehlgeschlagen(std::current_exception());
  }
  // Reached after the PDF was written, so a failed job leaves no entry in Drucke.
  Drucke.push_back(std::move(druck));
  return base::Aufgabe<bool>::Fertig(true);
}

base::Aufgabe<std::optional<graphics::Color>> HeadlessFenster::WaehleAsync(std::stop_token abbruch) {
  using Ergebnis = std::optional<graphics::Color>;
  if (abbruch.stop_requested())
    return base::Aufgabe<Ergebnis>::Abgebrochen();
  if (!KannWaehlen())
    return base::Aufgabe<Ergebnis>::Fertig(std::nullopt);
  // Counts just the requests that reach the hooks, not cancelled or unavailable ones.
  ++Farbanfragen;
  // The asynchronous hook takes precedence; Farbantwort is not consulted when both are set.
  if (FarbantwortAsync)
    return FarbantwortAsync();
  return base::Aufgabe<Ergebnis>::Fertig(Farbantwort ? Farbantwort() : std::nullopt);
}

}  // namespace velmor::ui
