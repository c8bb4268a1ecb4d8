/*
 * Runs a link inside text: triggering it announces the navigation, possibly opens the target,
 * calls the click handlers and finally executes the bound command. Errors on the way are collected
 * so that a failing step does not stop the later ones. Whether the link reacts depends on its own
 * switch and on a cached answer from the command, which an observer renews when the command
 * reports a change. Changes that affect the display are passed to the text block at the root of
 * the tree. The observer brings reports from other threads back to the owner's thread.
 */
#include "ui/controls/text/Hyperlink.h"

#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Befehl.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EventManager.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

RequestNavigateEventArgs::RequestNavigateEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, UriRef uri)
    : RoutedEventArgs(ereignis), uri_(std::move(uri)) {
  // Checks the member, since the parameter is already empty after the move.
  if (!uri_)
    throw base::ArgumentNullFehler("uri");
}

const Typ& Hyperlink::KlassenTyp() {
  // Einrichten calls KlassenTyp again, so it may run only once this static object is complete.
  static const Typ t("Hyperlink", &Span::KlassenTyp(), &Hyperlink::Einrichten);
  return t;
}

void Hyperlink::Einrichten() {
  const Typ* t = &KlassenTyp();
  NavigateUriProperty = VelmorProperty<>::Register<Hyperlink, UriRef>(
      "NavigateUri", PropertyMetadata<UriRef>{.Changed = [](VelmorObject& o, const UriRef&, const UriRef&) {
        static_cast<Hyperlink&>(o).Auffrischen();
      }});
  // A new command needs more than a refresh: the observer has to move over to it.
  CommandProperty = VelmorProperty<>::Register<Hyperlink, RelayCommandRef>(
      "Command", PropertyMetadata<RelayCommandRef>{
                     .Changed = [](VelmorObject& o, const RelayCommandRef&, const RelayCommandRef& neu) {
                       static_cast<Hyperlink&>(o).CommandGewechselt(neu);
                     }});
  // The parameter goes into CanExecute, so changing it can enable or disable the link.
  CommandParameterProperty = VelmorProperty<>::Register<Hyperlink, Ref<VelmorObject>>(
      "CommandParameter",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
            static_cast<Hyperlink&>(o).PruefeCommand();
          }});
  IsEnabledProperty = VelmorProperty<>::Register<Hyperlink, bool>(
      "IsEnabled",
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               static_cast<Hyperlink&>(o).Auffrischen();
                             }});
  ToolTipProperty = VelmorProperty<>::Register<Hyperlink, Ref<VelmorObject>>(
      "ToolTip", PropertyMetadata<Ref<VelmorObject>>{
                     .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
                       static_cast<Hyperlink&>(o).Auffrischen();
                     }});
  RequestNavigateEvent =
      EventManager::Register<RequestNavigateEventArgs>("RequestNavigate", RoutingStrategy::Bubble, t);
  ClickEvent = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, t);
}

Hyperlink::~Hyperlink() {
  // Deregisters at once instead of waiting for the observer's destructor, since a callback on
  // another thread may hold the observer a little longer.
  if (beobachter_)
    beobachter_->Loese();
}

void Hyperlink::SetNavigateUri(std::string_view text) {
  SetNavigateUri(std::make_shared<const base::Uri>(base::Uri::Parse(text)));
}

std::uint64_t Hyperlink::AddClick(ClickHandler handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  // Clicks and navigations share one counter, so a number occurs once per link. Each Remove
  // searches its own list, and an unknown number changes nothing.
  klicks_.push_back({naechste_, std::move(handler)});
  return naechste_++;
}

std::uint64_t Hyperlink::AddRequestNavigate(NavigateHandler handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  navigationen_.push_back({naechste_, std::move(handler)});
  return naechste_++;
}

void Hyperlink::RemoveClick(std::uint64_t nummer) {
  std::erase_if(klicks_, [nummer](const Klick& k) { return k.Nummer == nummer; });
}

void Hyperlink::RemoveRequestNavigate(std::uint64_t nummer) {
  std::erase_if(navigationen_, [nummer](const Navigation& n) { return n.Nummer == nummer; });
}

TextBlock* Hyperlink::Block() const {
  // The root is cast only after the type check; a link outside a text block yields null.
  const Ref<VelmorObject> wurzel = Wurzel();
  // Der Block hält seine Inlines: solange der Verweis lebt, lebt auch sein Block.
  return wurzel && wurzel->TypVon().IstEin(TextBlock::KlassenTyp()) ? static_cast<TextBlock*>(wurzel.get())
                                                                    : nullptr;
}

void Hyperlink::Auffrischen() {
  if (TextBlock* block = Block())
    block->VerweisGeaendert(*this);
}

bool Hyperlink::Wirksam() const {
  return IsEnabled() && befehlErlaubt_;
}

void Hyperlink::Merke(std::exception_ptr fehler, std::exception_ptr& offen) {
  // Im Abschnitt des Auslösens erkennt die Meldung einen Fehler, den ein Ereignis auf seinem Weg
  // schon gemeldet hat: er erreicht die Anwendung nur einmal.
  const bool genommen =
      SignalArgs::Tiefe() > 0 ? SignalArgs::MeldeEinmal(fehler) : Anwendung::MeldeAusnahme(fehler);
  if (genommen)
    return;
  // Only the first error that nobody took is kept. If two handlers throw A and then B and neither
  // is taken, the caller gets A.
  if (!offen)
    offen = std::move(fehler);
}

void Hyperlink::Loese() {
  if (!Wirksam())
    return;
  // Counts nested calls on this link, as when a click handler triggers it again; the limit stops
  // the recursion before the stack runs out.
  if (tiefe_ >= kMaxTiefe) {
    Anwendung::Melde(std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Ein Handler löst den Hyperlink immer wieder aus (mehr als " + std::to_string(kMaxTiefe) +
        " Stufen); das weitere Auslösen entfällt.")));
    return;
  }
  // Handler dürfen den Verweis aus seinem Block nehmen: er bleibt bis zum Ende der Folge.
  const auto selbst = std::static_pointer_cast<Hyperlink>(shared_from_this());
  // Lowers the depth on every way out, exceptions included.
  struct Stufe {
    std::int32_t& tiefe;
    explicit Stufe(std::int32_t& t) : tiefe(t) { ++tiefe; }
    ~Stufe() { --tiefe; }
  };
  std::exception_ptr offen;
  {
    // Section and depth end with this block, before the collected error is thrown on.
    SignalArgs::Abschnitt abschnitt;
    Stufe stufe(tiefe_);
    // Holds the root itself instead of calling Block: a handler may take the link out of the tree,
    // and the raw block pointer must stay valid until the end.
    const Ref<VelmorObject> wurzel = Wurzel();
    TextBlock* block = wurzel && wurzel->TypVon().IstEin(TextBlock::KlassenTyp())
                           ? static_cast<TextBlock*>(wurzel.get())
                           : nullptr;
    if (const UriRef uri = NavigateUri())
      Navigiere(uri, block, offen);

    RoutedEventArgs klick(ClickEvent);
    klick.Source = selbst;
    // A copy, because handlers may add or remove others while running. One removed now still runs
    // this time, one added now runs from the next time.
    const auto klicks = klicks_;
    for (const auto& k : klicks) {
      try {
        k.Handler(*this, klick);
      } catch (...) {
        Merke(std::current_exception(), offen);
      }
    }

    // Read after the click handlers, so a command they have just set is the one that runs.
    if (const RelayCommandRef befehl = Command()) {
      const Ref<VelmorObject> parameter = CommandParameter();
      try {
        // Asks again rather than relying on the cached answer, which a handler may have made
        // stale. A command still running is not started a second time.
        if (!befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); }))
          befehl->Execute(parameter);
      } catch (...) {
        Merke(std::current_exception(), offen);
      }
    }
  }
  if (offen)
    std::rethrow_exception(offen);
}

// The link's own handlers come first, then the event rises from the block, then the target may be
// opened. All share one args object, so Handled set at any stage prevents the opening, but it does
// not skip the remaining handlers here.
void Hyperlink::Navigiere(const UriRef& uri, TextBlock* block, std::exception_ptr& offen) {
  RequestNavigateEventArgs args(RequestNavigateEvent, uri);
  args.Source = shared_from_this();
  const auto navigationen = navigationen_;
  for (const auto& n : navigationen) {
    try {
      n.Handler(*this, args);
    } catch (...) {
      Merke(std::current_exception(), offen);
    }
  }
  if (block) {
    try {
      block->RaiseEvent(&args);
    } catch (...) {
      Merke(std::current_exception(), offen);
    }
  }
  Oeffne(args, offen);
}

void Hyperlink::Oeffne(RequestNavigateEventArgs& args, std::exception_ptr& offen) {
  // The dereference holds because the args constructor rejects a null target.
  if (args.Handled || !ErlaubtesSchema(*args.Uri()))
    return;
  // Without a registered opener the navigation ends here without an error.
  const Anwendung::UriOeffnerFunktion oeffner = Anwendung::UriOeffner();
  if (!oeffner)
    return;
  try {
    oeffner(*args.Uri());
  } catch (...) {
    Merke(std::current_exception(), offen);
  }
}

bool Hyperlink::ErlaubtesSchema(const base::Uri& uri) {
  // Das Schema ist schon klein geschrieben; jedes andere (file, javascript, ftp, ...) öffnet nie.
  const std::string& s = uri.Schema();
  return uri.IstAbsolut() && (s == "http" || s == "https" || s == "mailto");
}

// Builds the address as readable text. A host with non-ASCII letters is replaced by its Punycode
// form, so that similar looking letters become visible: bücher turns into xn--bcher-kva. The text
// changes only if the two forms differ.
std::string Hyperlink::Zieladresse(const base::Uri& uri) {
  std::string text = uri.Text();
  std::string host = uri.Host();
  if (uri.HostArt() == base::UriHostArt::Dns) {
    std::string ascii = uri.PunycodeHost();
    if (ascii != uri.Host()) {
      text = uri.MitHost(ascii).Text();
      host = std::move(ascii);
    }
  }
  // A user part stands before the host and can itself read like one, so the real host is put in
  // front.
  if (uri.HatBenutzer() && uri.HostArt() != base::UriHostArt::Einfach)
    return "Host " + host + ": " + text;
  return text;
}

void Hyperlink::CommandGewechselt(const RelayCommandRef& befehl) {
  // The old observer goes first, otherwise reports from the previous command would still reach
  // this link.
  if (beobachter_) {
    beobachter_->Loese();
    beobachter_.reset();
  }
  if (befehl) {
    beobachter_ =
        std::make_shared<BefehlsBeobachter>(std::static_pointer_cast<Hyperlink>(shared_from_this()), befehl);
    // A separate step after construction, because weak_from_this yields nothing until a shared_ptr
    // owns the observer.
    beobachter_->Verbinde();
  }
  // Also needed without a command: a link the old one had disabled becomes active again.
  PruefeCommand();
}

void Hyperlink::PruefeCommand() {
  bool erlaubt = true;
  if (const RelayCommandRef befehl = Command()) {
    const Ref<VelmorObject> parameter = CommandParameter();
    erlaubt = !befehl->Laeuft() && Befehl::Darf([&] { return befehl->CanExecute(parameter); });
  }
  // The block hears about it only when the answer flips, not on each report from the command.
  if (erlaubt == befehlErlaubt_)
    return;
  befehlErlaubt_ = erlaubt;
  Auffrischen();
}

// Holds the link weakly and the command strongly, so deregistering still works after the link is
// gone. The dispatcher is that of the thread which sets the command.
Hyperlink::BefehlsBeobachter::BefehlsBeobachter(const std::shared_ptr<Hyperlink>& verweis,
                                                RelayCommandRef befehl)
    : verweis_(verweis),
      befehl_(std::move(befehl)),
      dispatcher_(Dispatcher::Aktuell()),
      besitzer_(verweis->Besitzerthread()) {}

Hyperlink::BefehlsBeobachter::~BefehlsBeobachter() {
  Loese();
}

void Hyperlink::BefehlsBeobachter::Verbinde() {
  // A number of 0 means not connected, so calling this again does not register twice.
  if (nummer_ != 0 || !befehl_)
    return;
  // Der Befehl hält den Beobachter nur schwach, sonst hielte ein langlebiger Befehl den Verweis.
  nummer_ = befehl_->AddCanExecuteChanged([schwach = weak_from_this()] {
    if (const auto b = schwach.lock())
      b->Geaendert();
  });
}

void Hyperlink::BefehlsBeobachter::Loese() {
  // The number is reset before the command is called, so a repeated or nested call does nothing.
  if (nummer_ != 0)
    befehl_->RemoveCanExecuteChanged(std::exchange(nummer_, 0));
}

void Hyperlink::BefehlsBeobachter::Geaendert() {
  // A report may come from any thread, but the link is touched on its owner's thread alone. The
  // posted call enters here again and then passes this check; if the dispatcher is gone, the
  // report is dropped.
  if (VelmorObject::AktuellerThread() != besitzer_) {
    if (const auto dispatcher = dispatcher_.lock())
      dispatcher->PostKontext([schwach = weak_from_this()] {
        if (const auto b = schwach.lock())
          b->Geaendert();
      });
    return;
  }
  // If the link no longer exists, the first report afterwards ends the registration.
  if (const auto verweis = verweis_.lock())
    verweis->PruefeCommand();
  else
    Loese();
}

}  // namespace velmor::ui
