/*
 * Ties an application window to a host window: Oeffne has the host create one from the application
 * window's title and wished size, Erzeuge binds the two, and from then on host notifications come
 * out as the connection's own events. Changes pass through BeiAenderung and close requests through
 * BeiAnfrage, while the final close arrives by way of the Fensterbindung. The three handlers share
 * zu_, which silences them once that close has been seen. The application window is held weakly,
 * the host window and the binding strongly.
 */
#include "ui/hosts/FensterVerbindung.h"

#include <cmath>
#include <exception>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/NativesMenue.h"

namespace velmor::ui {

// The lambda captures only a weak reference, so a subscription does not keep the connection alive.
// lock() holds it for one call, so a subscriber may drop the last outside reference meanwhile.
template <class... A>
auto FensterVerbindung::Handler(void (FensterVerbindung::*methode)(A...)) {
  return [selbst = weak_from_this(), methode](A... a) {
    if (const auto v = selbst.lock())
      ((*v).*methode)(std::forward<A>(a)...);
  };
}

std::shared_ptr<FensterVerbindung> FensterVerbindung::Oeffne(
    IVelmorHost* host, const std::shared_ptr<IAnwendungsfenster>& fenster) {
  if (!host)
    throw base::ArgumentNullFehler("host");
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  const graphics::Size wunsch = fenster->Wunschgroesse();
  FensterOptionen optionen;
  optionen.Titel = fenster->Title();
  optionen.Breite = wunsch.Width;
  optionen.Hoehe = wunsch.Height;
  optionen.ImTaskleiste = fenster->ShowInTaskbar();
  const std::shared_ptr<IHostWindow> hostfenster = host->ErzeugeFenster(&optionen);
  if (!hostfenster)
    throw base::UngueltigeOperationFehler("Der Host hat kein Fenster erzeugt.");
  try {
    return Erzeuge(hostfenster, fenster);
  } catch (...) {
    const auto fehler = std::current_exception();
    try {
      hostfenster->Dispose();
    } catch (...) {
      // Der Fehler beim Binden zählt.
    }
    std::rethrow_exception(fehler);
  }
}

std::shared_ptr<FensterVerbindung> FensterVerbindung::Erzeuge(
    const std::shared_ptr<IHostWindow>& hostfenster, const std::shared_ptr<IAnwendungsfenster>& fenster) {
  if (!hostfenster)
    throw base::ArgumentNullFehler("hostfenster");
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  // Construction and wiring are two steps because weak_from_this(), which Handler uses, is still
  // empty inside the constructor.
  auto v = std::make_shared<FensterVerbindung>(Bau{}, hostfenster, fenster);
  v->Verbinde();
  return v;
}

FensterVerbindung::FensterVerbindung(Bau, const std::shared_ptr<IHostWindow>& hostfenster,
                                     const std::shared_ptr<IAnwendungsfenster>& fenster)
    : hostfenster_(hostfenster), fenster_(fenster) {}

FensterVerbindung::~FensterVerbindung() {
  Trenne();
}

void FensterVerbindung::Verbinde() {
  const auto fenster = fenster_.lock();
  // This stays outside the try: if it throws, nothing is subscribed yet and bindung_ is null,
  // while the catch block below dereferences it.
  bindung_ = Fensterbindung::Erzeuge(hostfenster_, fenster->Element(), std::nullopt);
  try {
    aenderungAbo_ = hostfenster_->Geaendert().Abonniere(Handler(&FensterVerbindung::BeiAenderung));
    anfrageAbo_ = hostfenster_->SchliessenAngefragt().Abonniere(Handler(&FensterVerbindung::BeiAnfrage));
    // The close is taken from the binding, not from the host window: the binding raises it after
    // its own Dispose, so listeners meet a binding that is already dismantled.
    geschlossenAbo_ = bindung_->Geschlossen().Abonniere(Handler(&FensterVerbindung::BeiGeschlossen));
    if (auto* menue = hostfenster_->Biete<IHostSystemmenue>()) {
      // Set before the call, so that Trenne also withdraws the source when SetzeSystemmenue throws
      // halfway.
      systemmenueGesetzt_ = true;
      // Schwach: das Host-Fenster darf die Quelle länger halten als das Fenster lebt.
      menue->SetzeSystemmenue([schwach = fenster_]() -> std::vector<NativerMenueeintrag> {
        const auto f = schwach.lock();
        if (!f)
          return {};
        const auto quelle = f->Systemmenue();
        return NativesMenue::Aus(quelle.get());
      });
    }
  } catch (...) {
    const auto fehler = std::current_exception();
    Trenne();
    try {
      bindung_->Dispose();
    } catch (...) {
      // Der erste Fehler zählt.
    }
    std::rethrow_exception(fehler);
  }
}

// Runs after a failed Verbinde, on close and again in the destructor. The menu flag is cleared
// before the attempt, so a host that throws is not asked a second time.
void FensterVerbindung::Trenne() noexcept {
  geschlossenAbo_.Beende();
  if (systemmenueGesetzt_) {
    systemmenueGesetzt_ = false;
    try {
      if (auto* menue = hostfenster_->Biete<IHostSystemmenue>())
        menue->SetzeSystemmenue(nullptr);
    } catch (...) {
      // Ein Host, der das Lösen verweigert, liest danach ein leeres Menü: das Fenster ist fort.
    }
  }
  aenderungAbo_.Beende();
  anfrageAbo_.Beende();
}

void FensterVerbindung::BeiAenderung(FensterAenderung& a) {
  if (zu_)
    return;
  switch (a.Art) {
    case FensterAenderungsArt::Groesse:
      groesseGeaendert_.Loese(a.Groesse.Width, a.Groesse.Height);
      break;
    case FensterAenderungsArt::Aktiviert:
      aktivGeaendert_.Loese(true);
      break;
    case FensterAenderungsArt::Deaktiviert:
      aktivGeaendert_.Loese(false);
      break;
    case FensterAenderungsArt::Minimiert:
      zustandGeaendert_.Loese(WindowState::Minimized);
      break;
    case FensterAenderungsArt::Wiederhergestellt:
      zustandGeaendert_.Loese(WindowState::Normal);
      break;
    case FensterAenderungsArt::Maximiert:
      zustandGeaendert_.Loese(WindowState::Maximized);
      break;
    case FensterAenderungsArt::Vollbild:
      zustandGeaendert_.Loese(WindowState::FullScreen);
      break;
    case FensterAenderungsArt::Lage:
      // The position is queried anew rather than read from the notification; if the host reports
      // none, no event is raised.
      if (const auto p = Lage())
        lageGeaendert_.Loese(p->X, p->Y);
      break;
    default:
      // Skalierung, Einzüge, Sichtbarkeit, Speicher und Schliessen behandelt die Bindung.
      break;
  }
}

void FensterVerbindung::BeiAnfrage(CancelEventArgs& a, IHostWindow&) {
  if (zu_)
    return;
  schliessenAngefragt_.Loese(a);
}

void FensterVerbindung::BeiGeschlossen() {
  if (zu_)
    return;
  // Set before anything is raised, so a listener already reads Offen() as false and a nested close
  // notification ends at the check above.
  zu_ = true;
  Trenne();
  geschlossen_.Loese();
}

std::optional<graphics::Point> FensterVerbindung::Lage() const {
  if (auto* lage = hostfenster_->Biete<IHostLage>())
    return lage->Lage();
  return std::nullopt;
}

void FensterVerbindung::SetzeLage(double x, double y) {
  auto* lage = hostfenster_->Biete<IHostLage>();
  // Offering IHostLage is not enough: its Lage() may still be empty, and the request is then
  // dropped just like one with x = NaN.
  if (!lage || !lage->Lage() || !std::isfinite(x) || !std::isfinite(y))
    return;
  lage->SetzeLage(x, y);
}

void FensterVerbindung::SetzeBesitzer(const FensterVerbindung* besitzer) {
  hostfenster_->SetzeBesitzer(besitzer ? besitzer->hostfenster_ : nullptr);
}

}  // namespace velmor::ui
