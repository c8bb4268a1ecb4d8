// Das Medienelement über der Medienansicht des Headless-Hosts auf der Uhr des Fensters: bekannte
// und unbekannte Quellen, AutoPlay, Suchen über beide Enden, Geschwindigkeit beim Spielen,
// Wiederholen, das Ende, die Begrenzungen; die Transportleiste mit Zeittext und Regler.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Uri.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/windows/MediaElement.h"
#include "ui/controls/windows/MediaTransportControls.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSystemansicht.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using base::TimeSpan;
using S = MediaElementState;
using Zeilen = std::vector<std::string>;

// Parses a text into a shared, constant address, the form in which SetSource takes it.
UriRef U(const char* text) {
  return std::make_shared<const base::Uri>(base::Uri::Parse(text));
}

const char* Name(S s) {
  // The state's numeric value is the index, so the order of the names has to match the
  // enumeration. A new state needs its name here at the same place, otherwise the log shows wrong
  // names or reads past the end.
  constexpr const char* namen[] = {"Closed", "Opening", "Playing", "Paused", "Stopped", "Failed"};
  return namen[static_cast<int>(s)];
}

// Ein Fenster mit einem Medienelement und einer Transportleiste; die Medienansicht kennt
// "https://medien.example/film" (2 h) und "https://medien.example/kurz" (60 s).
struct Medienfenster {
  HeadlessHost Host;
  Ref<Window> W = Neu<Window>();
  Ref<StackPanel> Stapel = Neu<StackPanel>();
  Ref<MediaElement> M = Neu<MediaElement>();
  Ref<MediaTransportControls> Leiste = Neu<MediaTransportControls>();
  std::shared_ptr<HeadlessFenster> Hf;
  // Log of state changes and media events in a single list, so that the tests can also check the
  // order between the two kinds.
  Zeilen Protokoll;
  std::vector<base::Abonnement> Abos;

  Medienfenster() {
    // Registers the text display before the transport bar, which shows a time text, goes through
    // its first layout.
    Textanzeige::TrageEin();
    // Gives the element a fixed height of its own inside the stack.
    M->SetValue(FrameworkElement::HeightProperty, 100.0);
    Stapel->Children().Add(M);
    Stapel->Children().Add(Leiste);
    Leiste->SetTarget(M);
    W->SetContent(Stapel);
    W->Show(&Host);
    Hf = Host.Fenster().at(0);
    // Subscribed before the first frame and before any source is set, so the tests see every event
    // from "Opening" on.
    Abos.push_back(M->CurrentStateChanged().Abonniere(
        [this](MediaElement& m, EventArgs&) { Protokoll.push_back(Name(m.CurrentState())); }));
    Abos.push_back(
        M->MediaOpened().Abonniere([this](MediaElement&, EventArgs&) { Protokoll.push_back("geöffnet"); }));
    Abos.push_back(
        M->MediaEnded().Abonniere([this](MediaElement&, EventArgs&) { Protokoll.push_back("Ende"); }));
    Abos.push_back(M->MediaFailed().Abonniere(
        [this](MediaElement&, const std::string& t) { Protokoll.push_back("Fehler: " + t); }));
    Bild(16);
    Bild(32);  // die Ansicht entsteht nach dem ersten Layout
  }
  ~Medienfenster() { W->Close(); }

  // Takes an absolute time, not a step. The window's clock and the tick get the same value, since
  // the media view reads its position from that clock: a jump from 100 to 10100 means ten seconds
  // of playback.
  void Bild(std::int64_t zeit) {
    Hf->Uhr = zeit;
    Hf->Takt(zeit);
  }
  // Returns null if the window has no view yet, or if its first view is not a media view.
  std::shared_ptr<HeadlessMedienAnsicht> Ansicht() const {
    return Hf->Systemansichten().empty()
               ? nullptr
               : std::dynamic_pointer_cast<HeadlessMedienAnsicht>(Hf->Systemansichten()[0]);
  }
  // Needs the view that the constructor's two frames created. It has to be called before the frame
  // that opens a source, because an address not listed here ends in Failed.
  void Kenne() {
    Ansicht()->BekannteMedien["https://medien.example/film"] = TimeSpan::FromHours(2);
    Ansicht()->BekannteMedien["https://medien.example/kurz"] = TimeSpan::FromSeconds(60);
  }
  Zeilen Nimm() { return std::exchange(Protokoll, {}); }
};

// Without a window there is no view to do the work. The calls must be accepted without effect: the
// position stays zero despite SetPosition, the duration is empty and the state remains Closed.
TEST(MediaElement, OhneFensterTutNichts) {
  auto m = Neu<MediaElement>();
  m->SetSource(U("https://medien.example/film"));
  m->Play();
  m->Pause();
  m->Stop();
  m->SetPosition(TimeSpan::FromSeconds(5));
  EXPECT_EQ(m->Position(), TimeSpan());
  EXPECT_FALSE(m->NaturalDuration());
  EXPECT_EQ(m->CurrentState(), S::Closed);
  EXPECT_EQ(m->AutomationDaten().Name(), "Medien");
}

TEST(MediaElement, Begrenzungen) {
  auto m = Neu<MediaElement>();
  // One input is given to both setters; the other two columns are the expected volume and the
  // expected speed.
  struct Fall {
    double Eingabe, Lautstaerke, Rate;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Volume is held within 0 to 1 and speed within 0.1 to 4, so 10 gives 1 and 4. NaN and infinity
  // lead to the defaults 0.5 and 1. The rows share one element, so these rows also show that the
  // preceding value, 0 and 0.1 or 1 and 4, is not kept.
  const Fall faelle[] = {{2, 1, 2},  {-1, 0, 0.1},  {nan, 0.5, 1},  {0, 0, 0.1},
                         {10, 1, 4}, {inf, 0.5, 1}, {0.3, 0.3, 0.3}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Eingabe);
    m->SetVolume(f.Eingabe);
    m->SetSpeedRatio(f.Eingabe);
    EXPECT_EQ(m->Volume(), f.Lautstaerke);
    EXPECT_EQ(m->SpeedRatio(), f.Rate);
  }
}

TEST(MediaElement, BekannteQuelleSpieltSuchtUndEndet) {
  Medienfenster f;
  ASSERT_TRUE(f.Ansicht());
  f.Kenne();
  f.M->SetVolume(0.8);
  // The volume reaches the view at once, without a frame and before any source is set.
  EXPECT_EQ(f.Ansicht()->Lautstaerke, 0.8);
  f.M->SetSource(U("https://medien.example/kurz"));
  // SetSource reports just "Opening". Everything else waits for the next frame.
  EXPECT_EQ(f.Nimm(), (Zeilen{"Opening"}));
  f.Bild(100);  // die Ansicht öffnet; AutoPlay spielt
  // Opening leads to Paused first, then comes the opened event, and only then does AutoPlay start.
  // Playback therefore counts from clock 100.
  EXPECT_EQ(f.Nimm(), (Zeilen{"Paused", "geöffnet", "Playing"}));
  EXPECT_EQ(f.M->NaturalDuration(), TimeSpan::FromSeconds(60));
  // 10100 - 100 = 10 seconds at normal speed.
  f.Bild(10100);
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(10));
  EXPECT_EQ(f.Leiste->Zeittext(), "0:10 / 1:00");
  // Doppelte Geschwindigkeit ab hier.
  f.M->SetSpeedRatio(2);
  // Five more seconds at double speed: 10 + 5 × 2 = 20. The ten seconds already played are not
  // recalculated, otherwise the result would be 30.
  f.Bild(15100);
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(20));
  // Suchen über beide Enden.
  f.M->SetPosition(TimeSpan::FromSeconds(90));
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(60));
  f.M->SetPosition(TimeSpan::FromSeconds(-5));
  EXPECT_EQ(f.M->Position(), TimeSpan());
  f.M->SetPosition(TimeSpan::FromSeconds(50));
  // Drops whatever the seeking may have logged, so that the next check holds just the end of
  // playback.
  f.Nimm();
  f.Bild(20100);  // 50 s + 5 s × 2 = 60 s: das Ende
  EXPECT_EQ(f.Nimm(), (Zeilen{"Stopped", "Ende"}));
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(60));
  // Ohne Takt läuft nichts mehr.
  EXPECT_EQ(EingabeVerwaltung::Von(f.M.get())->TaktTeilnehmerAnzahl(), 0u);
  // Play is accepted again after the end. It is needed here so that the following Stop has a state
  // to change.
  f.M->Play();
  EXPECT_EQ(f.Nimm(), (Zeilen{"Playing"}));
  int stellen = 0;
  auto abo = f.M->PositionChanged().Abonniere([&](MediaElement&, EventArgs&) { ++stellen; });
  // Stop goes back to the beginning and reports this as exactly one change of position, in
  // contrast to the natural end, which leaves the position at 60.
  f.M->Stop();
  EXPECT_EQ(f.Nimm(), (Zeilen{"Stopped"}));
  EXPECT_EQ(stellen, 1);
  EXPECT_EQ(f.M->Position(), TimeSpan());
}

TEST(MediaElement, WiederholenBleibtBeimSpielen) {
  Medienfenster f;
  f.Kenne();
  f.M->SetIsLooping(true);
  f.M->SetSource(U("https://medien.example/kurz"));
  f.Bild(100);
  f.Nimm();
  // 70 seconds after the start at 100, reached in a single frame: 70 - 60 = 10. The wrap raises
  // neither a state change nor an end event.
  f.Bild(70100);
  EXPECT_EQ(f.M->CurrentState(), S::Playing);
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(10));
  EXPECT_TRUE(f.Nimm().empty());
}

TEST(MediaElement, UnbekannteQuelleUndOhneAutoPlay) {
  Medienfenster f;
  f.Kenne();
  // This address was not entered by Kenne. SetSource still reports "Opening"; the failure appears
  // with the next frame, first as a state and then as an event with its text.
  f.M->SetSource(U("https://medien.example/gibtsnicht"));
  f.Bild(100);
  EXPECT_EQ(f.Nimm(), (Zeilen{"Opening", "Failed", "Fehler: Das Medium wurde nicht gefunden."}));
  // Play does not lead out of Failed. A new source does, as the next step shows.
  f.M->Play();
  EXPECT_EQ(f.M->CurrentState(), S::Failed);

  f.M->SetAutoPlay(false);
  f.M->SetSource(U("https://medien.example/film"));
  f.Bild(200);
  EXPECT_EQ(f.Nimm(), (Zeilen{"Opening", "Paused", "geöffnet"}));
  // Time passes, but without AutoPlay the opened medium has to stay paused until Play is called.
  f.Bild(5000);
  EXPECT_EQ(f.M->CurrentState(), S::Paused);
  f.M->Play();
  EXPECT_EQ(f.Nimm(), (Zeilen{"Playing"}));
  f.M->Pause();
  EXPECT_EQ(f.Nimm(), (Zeilen{"Paused"}));
  // Source null schliesst.
  f.M->SetSource(nullptr);
  EXPECT_EQ(f.Nimm(), (Zeilen{"Closed"}));
}

TEST(MediaTransportControls, ZeittexteUndRegler) {
  struct Fall {
    std::int64_t Sekunden;
    const char* Text;
  };
  // Hours appear from 3600 seconds on, and the minutes then get two digits: 3725 = 1 × 3600 + 2 ×
  // 60 + 5 gives "1:02:05", while 75 gives "1:15". Hours are not turned into days, so 90000 gives
  // "25:00:00".
  const Fall faelle[] = {{0, "0:00"},  {75, "1:15"},    {3725, "1:02:05"},  {7200, "2:00:00"},
                         {59, "0:59"}, {3599, "59:59"}, {90000, "25:00:00"}};
  for (const Fall& f : faelle)
    EXPECT_EQ(MediaTransportControls::Zeit(TimeSpan::FromSeconds(f.Sekunden)), f.Text);

  // Ohne Ziel.
  Textanzeige::TrageEin();
  auto leer = Neu<MediaTransportControls>();
  // No window lays this bar out, so the template with slider and buttons has to be applied by
  // hand.
  leer->ApplyTemplate();
  EXPECT_EQ(leer->Zeittext(), "0:00 / 0:00");
  ASSERT_TRUE(leer->Regler());
  // Without a duration the slider keeps a range of 0 to 1 and does not shrink to an empty one.
  EXPECT_EQ(leer->Regler()->Maximum(), 1);
  EXPECT_EQ(leer->Regler()->Value(), 0);
  EXPECT_EQ(leer->Spielknopf()->Content()->ToString(), "\u25B6");
  EXPECT_EQ(leer->Stummknopf()->Content()->ToString(), "\U0001F50A");
  leer->SetStelle(30);  // ohne Ziel nichts
  EXPECT_EQ(leer->Stelle(), 0);

  // Zwei Stunden, bei 1:02:05.
  Medienfenster f;
  f.Kenne();
  f.M->SetSource(U("https://medien.example/film"));
  f.Bild(100);
  // Playback began in the frame at 100, so 3725 seconds later the position is 1:02:05.
  f.Bild(100 + 3725 * 1000);
  EXPECT_EQ(f.Leiste->Zeittext(), "1:02:05 / 2:00:00");
  EXPECT_EQ(f.Leiste->Zeitblock()->Text(), "1:02:05 / 2:00:00");
  // The button shows what a press would do: the pause sign while playing, the play sign when
  // paused or without a target.
  EXPECT_EQ(f.Leiste->Spielknopf()->Content()->ToString(), "\u23F8");
  // The slider counts in seconds: two hours are 7200.
  EXPECT_EQ(f.Leiste->Regler()->Maximum(), 7200);
  EXPECT_EQ(f.Leiste->Regler()->Value(), 3725);
  EXPECT_EQ(f.Leiste->Stelle(), 3725);

  // Die eigenen Nachführungen suchen nie: die Stelle bleibt genau, wo die Ansicht sie hat.
  int gesucht = 0;
  auto abo = f.M->PositionChanged().Abonniere([&](MediaElement&, EventArgs&) { ++gesucht; });
  // Updating the bar writes the slider's value, and a changed slider value normally seeks. This
  // update must not be taken for a user's movement, or playback would be set back by its own
  // display.
  f.Leiste->Aktualisiere();
  EXPECT_EQ(gesucht, 0);
  // Ein bewegter Regler sucht.
  f.Leiste->Regler()->SetValue(600.0);
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(600));
  EXPECT_GE(gesucht, 1);
  // NaN is ignored and leaves the position at 600, whereas a negative value is limited to 0.
  f.Leiste->SetStelle(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(f.M->Position(), TimeSpan::FromSeconds(600));
  f.Leiste->SetStelle(-3);
  EXPECT_EQ(f.M->Position(), TimeSpan());

  // Spielen/Pause und Stumm.
  f.Leiste->SpieleOderPausiere();
  EXPECT_EQ(f.M->CurrentState(), S::Paused);
  EXPECT_EQ(f.Leiste->Spielknopf()->Content()->ToString(), "\u25B6");
  f.Leiste->SchalteStumm();
  EXPECT_TRUE(f.M->IsMuted());
  // Muting through the bar goes by way of the element down to the view.
  EXPECT_TRUE(f.Ansicht()->Stumm);
  EXPECT_EQ(f.Leiste->Stummknopf()->Content()->ToString(), "\U0001F507");
  // Ein anderes Ziel: das alte meldet nichts mehr an die Leiste.
  auto anderes = Neu<MediaElement>();
  // The new target has no window and no medium, so the text falls back to zero. M keeps its view
  // and can still change position, but the bar must no longer react to it.
  f.Leiste->SetTarget(anderes);
  EXPECT_EQ(f.Leiste->Zeittext(), "0:00 / 0:00");
  f.M->SetPosition(TimeSpan::FromSeconds(100));
  EXPECT_EQ(f.Leiste->Zeittext(), "0:00 / 0:00");
}

}  // namespace
}  // namespace velmor::ui
