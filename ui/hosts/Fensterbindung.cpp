/*
 * Runs one element tree in one host window: input goes to the EingabeVerwaltung, frame ticks drive
 * the Darstellung, and requests from the tree return to the host as requests for a frame. Verbinde
 * builds and subscribes the parts, BeiBildTakt is the recurring core, and Dispose undoes the
 * wiring, also after a failed Verbinde. The handlers share their state through flags: verworfen_
 * ends the work, verborgen_ suspends drawing, imTakt_ mutes requests raised during a frame, and
 * angehalten_ stops frames for a layout that does not settle. Foreign code called on the way may
 * dispose the binding, so BeiEingabe and BeiBildTakt check verworfen_ more than once.
 */
#include "ui/hosts/Fensterbindung.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

// Führt jeden Schritt aus und merkt den ersten Fehler; die übrigen laufen trotzdem.
class Schritte {
 public:
  template <class F>
  void operator()(F&& schritt) noexcept {
    try {
      schritt();
    } catch (...) {
      if (!erster_)
        erster_ = std::current_exception();
    }
  }
  // Must be called after the last step, otherwise a collected error is lost silently. The exchange
  // empties erster_ first, so the same error is not thrown twice.
  void WirfWennNoetig() {
    if (erster_)
      std::rethrow_exception(std::exchange(erster_, nullptr));
  }

 private:
  std::exception_ptr erster_;
};

// Compares pointers: if someone replaced the service in the slot after Verbinde, platz differs
// from gegeben and the replacement stays. The binding's own reference is dropped either way.
template <class T>
void NimmZurueck(std::shared_ptr<T>& platz, std::shared_ptr<T>& gegeben) noexcept {
  if (gegeben && platz == gegeben)
    platz.reset();
  gegeben.reset();
}

}  // namespace

// Die Handler halten die Bindung für die Dauer ihres Aufrufs; nach ihrem Tod tun sie nichts.
template <class... A>
auto Fensterbindung::Handler(void (Fensterbindung::*methode)(A...)) {
  return [selbst = weak_from_this(), methode](A... a) {
    if (const auto b = selbst.lock())
      ((*b).*methode)(std::forward<A>(a)...);
  };
}

std::shared_ptr<Fensterbindung> Fensterbindung::Erzeuge(const std::shared_ptr<IHostWindow>& fenster,
                                                        const Ref<UIElement>& wurzel,
                                                        std::optional<graphics::Color> hintergrund) {
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  if (!wurzel)
    throw base::ArgumentNullFehler("wurzel");
  auto b = std::make_shared<Fensterbindung>(Bau{}, fenster, wurzel, hintergrund);
  b->Verbinde();
  return b;
}

Fensterbindung::Fensterbindung(Bau, const std::shared_ptr<IHostWindow>& fenster, const Ref<UIElement>& inhalt,
                               std::optional<graphics::Color> hintergrund)
    : fenster_(fenster), inhalt_(inhalt), hintergrund_(hintergrund) {}

// The weak references in the handlers have already expired here, so events raised during this
// teardown no longer reach the binding.
Fensterbindung::~Fensterbindung() {
  try {
    Dispose();
  } catch (...) {
    try {
      SignalArgs::MeldeEinmal(std::current_exception());
    } catch (...) {
      // Ein Destruktor wirft nicht; ein werfender Handler der Fehlersenke geht hier verloren.
    }
  }
}

void Fensterbindung::Verbinde() {
  // Der Inhalt wird nur bis hier gehalten: danach hält ihn die Wurzel, bis LoeseInhalt ihn freigibt.
  const Ref<UIElement> inhalt = std::move(inhalt_);
  try {
    // The root comes first because both the input manager and the renderer are built on it.
    wurzel_ = ui::Fensterwurzel::Erzeuge(inhalt);
    eingabe_ = std::make_unique<EingabeVerwaltung>(wurzel_);
    darstellung_ = std::make_unique<ui::Darstellung>(wurzel_, hintergrund_);

    eingabeAbo_ = fenster_->Eingabe().Abonniere(Handler(&Fensterbindung::BeiEingabe));
    aenderungAbo_ = fenster_->Geaendert().Abonniere(Handler(&Fensterbindung::BeiAenderung));
    taktAbo_ = fenster_->BildTakt().Abonniere(Handler(&Fensterbindung::BeiBildTakt));
    bildAbo_ = wurzel_->BildAngefordert().Abonniere(Handler(&Fensterbindung::FordereBildAn));
    taktAngefordertAbo_ = eingabe_->TaktAngefordert().Abonniere(Handler(&Fensterbindung::FordereBildAn));

    // A slot is overwritten only if the host offers the service. Slot and gegeben end up with the
    // same pointer, which NimmZurueck relies on later.
    const auto gib = [](auto dienst, auto& platz, auto& gegeben) {
      if (dienst) {
        platz = dienst;
        gegeben = std::move(dienst);
      }
    };
    gib(fenster_->BieteGeteilt<IHostAblage>(), eingabe_->Zwischenablage, gegeben_.Ablage);
    gib(fenster_->BieteGeteilt<IHostZiehen>(), eingabe_->ZiehenHinaus, gegeben_.Ziehen);
    gib(fenster_->BieteGeteilt<IDateiauswahl>(), eingabe_->Dateiauswahl, gegeben_.Dateiauswahl);
    gib(fenster_->BieteGeteilt<IPipette>(), eingabe_->Pipette, gegeben_.Pipette);
    gib(fenster_->BieteGeteilt<IHostSystemansichten>(), eingabe_->Systemansichten, gegeben_.Systemansichten);
    gib(fenster_->BieteGeteilt<IDruckdienst>(), eingabe_->Druckdienst, gegeben_.Druckdienst);
    // The host receives a raw pointer to an object this binding owns, so it must be withdrawn
    // before eingabe_ dies. Setting the flag first makes Dispose do that even if the call throws.
    gegeben_.Verwaltung = true;
    fenster_->SetzeEingabeverwaltung(eingabe_.get());

    // This lambda and the cursor one below own the host service instead of referring to the
    // binding; ending the subscription in Dispose releases them.
    if (auto t = fenster_->BieteGeteilt<IHostTexteingabe>())
      texteingabeAbo_ = eingabe_->TexteingabeGeaendert().Abonniere(
          [t = std::move(t)](const TexteingabeZustand& z) { t->SetzeTexteingabe(z); });
    if (auto c = fenster_->BieteGeteilt<IHostCursor>())
      cursorAbo_ = eingabe_->CursorGeaendert().Abonniere([c = std::move(c)](const CursorRef& cursor) {
        if (cursor)
          c->SetzeCursor(cursor);
      });
    if (auto* b = fenster_->Biete<IHostBarriere>()) {
      barriereGesetzt_ = true;
      b->SetzeBarriere(Barriere());
    }
    // Insets are taken over before the first frame is requested, so the first layout already
    // respects them.
    if (fenster_->Biete<IHostEinzuege>())
      UebernimmEinzuege();
    eigeneTexteingabeAbo_ =
        eingabe_->TexteingabeGeaendert().Abonniere(Handler(&Fensterbindung::BeiTexteingabe));
    fenster_->FordereBildAn();
  } catch (...) {
    // Alles Begonnene zurück, damit der Inhalt wieder frei ist und das Fenster nichts behält, was
    // gleich stirbt (Dienste der Eingabeverwaltung, ihr Verweis, den Barrierebaum).
    const auto fehler = std::current_exception();
    try {
      Dispose();
    } catch (...) {
      // Der erste Fehler zählt.
    }
    std::rethrow_exception(fehler);
  }
}

// The members are set only once the subscription has succeeded: a throw leaves barriere_ empty and
// a later call starts afresh. The Anschluss is kept with the tree because updating and
// deactivating go through the one that created it.
std::shared_ptr<Barrierebaum> Fensterbindung::Barriere() {
  if (verworfen_ || !wurzel_)
    return nullptr;
  if (!barriere_) {
    auto anschluss = Anschluesse::Barriere();
    if (!anschluss)
      return nullptr;
    auto baum = anschluss->Erzeuge(wurzel_);
    if (!baum)
      return nullptr;
    barriereAbo_ =
        anschluss->AktualisierungAngefordert(*baum).Abonniere(Handler(&Fensterbindung::FordereBildAn));
    barriere_ = std::move(baum);
    barriereAnschluss_ = std::move(anschluss);
  }
  return barriere_;
}

// Setting verworfen_ first turns a nested call into a no-op and silences the handlers while the
// steps run. The root, input manager and renderer objects themselves survive until the destructor,
// so a handler still on the stack and the reference-returning getters do not dangle.
void Fensterbindung::Dispose() {
  if (verworfen_)
    return;
  verworfen_ = true;
  Schritte schritt;
  if (eingabe_) {
    // Comes before the subscriptions end, so text input or cursor changes raised by the reset
    // still reach the host.
    schritt([&] { eingabe_->TrenneSystemansichten(); });
    schritt([&] { eingabe_->SetzeZurueck(); });
  }
  for (auto* abo : {&eingabeAbo_, &aenderungAbo_, &taktAbo_, &bildAbo_, &taktAngefordertAbo_,
                    &texteingabeAbo_, &cursorAbo_, &eigeneTexteingabeAbo_})
    abo->Beende();

  // The host lets go of the tree before it is deactivated and released below.
  if (barriereGesetzt_)
    schritt([&] {
      barriereGesetzt_ = false;
      if (auto* b = fenster_->Biete<IHostBarriere>())
        b->SetzeBarriere(nullptr);
    });
  if (barriere_) {
    barriereAbo_.Beende();
    schritt([&] {
      if (barriereAnschluss_->Aktiv(*barriere_))
        barriereAnschluss_->Deaktiviere(*barriere_);
    });
    barriere_.reset();
  }

  if (eingabe_) {
    NimmZurueck(eingabe_->Zwischenablage, gegeben_.Ablage);
    NimmZurueck(eingabe_->ZiehenHinaus, gegeben_.Ziehen);
    NimmZurueck(eingabe_->Dateiauswahl, gegeben_.Dateiauswahl);
    NimmZurueck(eingabe_->Pipette, gegeben_.Pipette);
    NimmZurueck(eingabe_->Systemansichten, gegeben_.Systemansichten);
    NimmZurueck(eingabe_->Druckdienst, gegeben_.Druckdienst);
  }
  if (gegeben_.Verwaltung) {
    gegeben_.Verwaltung = false;
    schritt([&] { fenster_->SetzeEingabeverwaltung(nullptr); });
  }

  if (systemmenue_) {
    const auto menue = std::exchange(systemmenue_, nullptr);
    // Two separate steps, so a failure here does not leave the menu in the host's bar.
    schritt([&] { menueAnschluss_->SetzeImSystem(*menue, false); });
    schritt([&] {
      if (auto* leiste = fenster_->Biete<IMenueleiste>())
        leiste->SetzeMenue(nullptr);
    });
  }

  if (wurzel_)
    schritt([&] { wurzel_->LoeseInhalt(); });
  schritt.WirfWennNoetig();
}

// Requests during a frame are dropped because BeiBildTakt itself decides at its end whether
// another is due. Letting them through would call Weiter() and reset the count of invalid frames,
// so a looping layout could escape the guard.
void Fensterbindung::FordereBildAn() {
  if (imTakt_ || verworfen_ || verborgen_)
    return;
  Weiter();
  fenster_->FordereBildAn();
}

void Fensterbindung::BeiEingabe(EingabeEreignis& e) {
  if (verworfen_)
    return;
  Weiter();
  const bool behandelt = eingabe_->Verarbeite(e);
  // Processing the input may have closed the window.
  if (verworfen_)
    return;
  if (!verborgen_ && (wurzel_->MessungUngueltig() || wurzel_->AnordnungUngueltig()))
    fenster_->FordereBildAn();
  if (e.Art == EingabeArt::Zurueck && !behandelt)
    if (auto* z = fenster_->Biete<IHostZurueck>())
      z->ZurueckUnbehandelt();
}

void Fensterbindung::BeiAenderung(FensterAenderung& a) {
  if (verworfen_)
    return;
  switch (a.Art) {
    case FensterAenderungsArt::Groesse:
    case FensterAenderungsArt::Skalierung:
    case FensterAenderungsArt::Wiederhergestellt:
    case FensterAenderungsArt::Maximiert:
      Weiter();
      if (!verborgen_)
        fenster_->FordereBildAn();
      break;
    case FensterAenderungsArt::Deaktiviert:
      eingabe_->SetzeZurueck();
      break;
    case FensterAenderungsArt::Geschlossen: {
      // The error from Dispose is held back until Geschlossen has been raised; otherwise
      // FensterVerbindung would not learn that the window is gone.
      std::exception_ptr fehler;
      try {
        Dispose();
      } catch (...) {
        fehler = std::current_exception();
      }
      geschlossen_.Loese();
      if (fehler)
        std::rethrow_exception(fehler);
      break;
    }
    case FensterAenderungsArt::Einzuege:
      if (fenster_->Biete<IHostEinzuege>())
        UebernimmEinzuege();
      Weiter();
      if (!verborgen_)
        fenster_->FordereBildAn();
      break;
    case FensterAenderungsArt::Verborgen:
      // The check makes a repeated notification harmless: reset and release happen once per
      // hiding.
      if (!verborgen_) {
        verborgen_ = true;
        eingabe_->SetzeZurueck();
        darstellung_->GibFrei();
      }
      break;
    case FensterAenderungsArt::Sichtbar:
      // Requests were refused while hidden, so one has to be made now or the window would stay
      // without a new frame.
      if (verborgen_) {
        verborgen_ = false;
        Weiter();
        fenster_->FordereBildAn();
      }
      break;
    case FensterAenderungsArt::Speicherknapp:
      if (verborgen_)
        darstellung_->GibFrei();
      else
        darstellung_->Entlaste();
      break;
    case FensterAenderungsArt::Aktiviert:
    case FensterAenderungsArt::Minimiert:
    case FensterAenderungsArt::Vollbild:
    case FensterAenderungsArt::Lage:
      break;
  }
}

void Fensterbindung::UebernimmEinzuege() {
  auto* e = fenster_->Biete<IHostEinzuege>();
  if (!e)
    return;
  // Both sets of insets are limited against the current window size, then passed on as eight
  // values: first the four window insets, then the four keyboard insets.
  const auto b = Fenstereinzuege::Begrenzt(e->Einzuege(), e->Tastatureinzuege(), fenster_->Groesse());
  const Thickness& s = b.Einzuege;
  const Thickness& t = b.Tastatur;
  wurzel_->SetzeEinzuege(s.Left, s.Top, s.Right, s.Bottom, t.Left, t.Top, t.Right, t.Bottom);
}

void Fensterbindung::BeiTexteingabe(const TexteingabeZustand& zustand) {
  if (verworfen_ || !zustand.Aktiv)
    return;
  const Thickness& t = wurzel_->Tastatur();
  // With a keyboard inset of 0, 0, 0, 300 the focus is brought into view; with four zeros there is
  // nothing to make way for.
  if (t.Left == 0 && t.Top == 0 && t.Right == 0 && t.Bottom == 0)
    return;
  // Markiert das Anordnen der Wurzel; das fordert über BildAngefordert ein Bild an.
  wurzel_->ZeigeFokusNachAnordnen();
}

void Fensterbindung::PruefeSystemmenue() {
  auto* leiste = fenster_->Biete<IMenueleiste>();
  if (!leiste || !leiste->Verfuegbar())
    return;
  auto anschluss = Anschluesse::Menue();
  if (!anschluss)
    return;
  auto neu = anschluss->Systemmenue(*wurzel_);
  if (neu == systemmenue_)
    return;
  // The old menu must be released through the Anschluss that installed it, so this precedes the
  // reassignment of menueAnschluss_.
  if (const auto alt = std::exchange(systemmenue_, nullptr))
    menueAnschluss_->SetzeImSystem(*alt, false);
  if (neu) {
    // Recorded before SetzeImSystem, so Dispose can still undo the installation if that call
    // throws.
    systemmenue_ = neu;
    menueAnschluss_ = anschluss;
    anschluss->SetzeImSystem(*neu, true);
  }
  leiste->SetzeMenue(neu);
}

void Fensterbindung::BeiBildTakt(std::int64_t zeit) {
  if (verworfen_ || verborgen_)
    return;
  // Read before tick and drawing, since the layout pass may clear it. It serves below as the sign
  // that the tree changed, so the menu search is skipped in other frames.
  const bool messungWarUngueltig = wurzel_->MessungUngueltig();
  imTakt_ = true;
  bool teilnehmer = false;
  bool gezeigt = false;
  try {
    // The result tells whether a participant wants a further tick; it is used at the very end.
    teilnehmer = eingabe_->Takt(zeit);
    if (verworfen_) {
      // Ein Teilnehmer hat das Fenster geschlossen: nichts mehr zu zeichnen.
      imTakt_ = false;
      return;
    }
    const graphics::Size g = fenster_->Groesse();
    const auto bereiche = darstellung_->Zeichne(g.Width, g.Height, fenster_->Skalierung());
    if (!bereiche.empty()) {
      gezeigt = true;
      // Die Darstellung zeichnet jedes Bild nur in seine Rechtecke.
      fenster_->ZeigeUndTausche(bereiche, *darstellung_->Flaeche());
    }
    eingabe_->FuehreSystemansichtenNach();
  } catch (...) {
    // Without this reset, one exception would leave FordereBildAn muted until a later tick
    // completes.
    imTakt_ = false;
    throw;
  }
  imTakt_ = false;
  // Ein Handler im Takt darf das Fenster geschlossen haben.
  if (verworfen_)
    return;

  if (messungWarUngueltig)
    PruefeSystemmenue();

  if (barriere_ && barriereAnschluss_->Aktiv(*barriere_)) {
    // A rebuild is marked only if something was shown; the update itself runs in each frame while
    // the tree is active.
    if (gezeigt)
      barriereAnschluss_->MarkiereNeubau(*barriere_);
    barriereAnschluss_->Aktualisiere(*barriere_);
  }

  if (darstellung_->LayoutGueltig()) {
    ungueltigeBilder_ = 0;
    gemeldet_ = false;
  } else {
    // Gezählt wird nur bis zwei: mehr braucht die Wache nicht, und so läuft nichts über.
    ungueltigeBilder_ = std::min(ungueltigeBilder_, std::int32_t{1}) + 1;
    if (ungueltigeBilder_ >= 2 && !angehalten_) {
      angehalten_ = true;
      // Weiter() clears angehalten_ but not gemeldet_: input that restarts the frames does not
      // repeat the message. Only a valid layout rearms it.
      if (!gemeldet_) {
        gemeldet_ = true;
        Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler(kLayoutMeldung)));
      }
    }
  }

  if (verworfen_)
    return;
  // Checked before angehalten_, so animations keep ticking even when the layout guard has stopped
  // ordinary frames.
  if (teilnehmer) {
    fenster_->FordereBildAn();
    return;
  }
  if (angehalten_)
    return;
  // Catches what became dirty during the frame, when requests were muted. A remainder 10 wide and
  // 0 high does not count, but an invalid measure or arrange pass does.
  const graphics::Rect rest = wurzel_->SchmutzBereich();
  if ((rest.Width > 0 && rest.Height > 0) || wurzel_->MessungUngueltig() || wurzel_->AnordnungUngueltig())
    fenster_->FordereBildAn();
}

}  // namespace velmor::ui
