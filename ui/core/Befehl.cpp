/*
 * Guards the question whether a command may run, and runs an action that refuses to start again
 * while it is still at work. Errors from check and action go to Anwendung::Melde first and reach
 * the caller only if it does not handle them. Subscribers sit in a list behind an atomic pointer
 * whose entries stay unchanged once published: adding and removing both publish a changed copy
 * through Ersetze, while readers walk the list they loaded.
 */
#include "ui/core/Befehl.h"

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

bool Befehl::Gemeldet(std::exception_ptr fehler) {
  if (Anwendung::Melde(fehler))
    return false;
  std::rethrow_exception(fehler);
}

bool Befehl::Darf(const std::function<bool()>& pruefung) {
  if (!pruefung)
    return true;
  // The dummy argument 0 leads the check through the template, whose catch block ends in Gemeldet.
  return Darf<int>([&pruefung](int) { return pruefung(); }, 0);
}

RelayCommand::RelayCommand(std::function<void()> ausfuehren, std::function<bool()> darf)
    : ausfuehren_(std::move(ausfuehren)), darf_(std::move(darf)) {
  if (!ausfuehren_)
    throw base::ArgumentNullFehler("ausfuehren");
}

RelayCommand::~RelayCommand() {
  // The current list is never part of the retired chain, so no list is deleted twice.
  delete liste_.load();
  for (const Liste* l = abgeloest_.load(); l;) {
    const Liste* weiter = l->Abgeloest;
    delete l;
    l = weiter;
  }
}

bool RelayCommand::CanExecute(const Ref<VelmorObject>&) {
  if (laeuft_)
    return false;
  return Befehl::Darf(darf_);
}

void RelayCommand::Execute(const Ref<VelmorObject>&) {
  if (laeuft_ || !Befehl::Darf(darf_))
    return;
  laeuft_ = true;
  // Clears the flag on every way out, also when the error is rethrown; it is still set while Melde
  // runs.
  struct Ende {
    bool& laeuft;
    ~Ende() { laeuft = false; }
  } ende{laeuft_};
  try {
    ausfuehren_();
  } catch (...) {
    auto fehler = std::current_exception();
    if (!Anwendung::Melde(fehler))
      std::rethrow_exception(fehler);
  }
}

void RelayCommand::Ersetze(
    const std::function<void(const std::vector<Eintrag>&, std::vector<Eintrag>&)>& aendern) {
  static const std::vector<Eintrag> leer;
  const Liste* alt = liste_.load(std::memory_order_acquire);
  auto neu = std::make_unique<Liste>();
  // A failed exchange loads the current list into alt, so each pass starts again from an emptied
  // copy and aendern may run several times.
  for (;;) {
    neu->Eintraege.clear();
    aendern(alt ? alt->Eintraege : leer, neu->Eintraege);
    if (liste_.compare_exchange_weak(alt, neu.get(), std::memory_order_acq_rel, std::memory_order_acquire))
      break;
  }
  neu.release();
  if (!alt)
    return;
  // Die alte Liste auf den Friedhof, ebenfalls ohne Sperre.
  auto* abgeloest = const_cast<Liste*>(alt);
  const Liste* kopf = abgeloest_.load(std::memory_order_relaxed);
  do
    abgeloest->Abgeloest = kopf;
  while (!abgeloest_.compare_exchange_weak(kopf, abgeloest, std::memory_order_release,
                                           std::memory_order_relaxed));
}

std::uint64_t RelayCommand::AddCanExecuteChanged(std::function<void()> handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  // Drawn once, outside the retry loop, so the number returned is the one stored; handler is
  // copied for the same reason.
  const std::uint64_t nummer = naechste_.fetch_add(1, std::memory_order_relaxed);
  Ersetze([&](const std::vector<Eintrag>& alt, std::vector<Eintrag>& neu) {
    neu.reserve(alt.size() + 1);
    neu = alt;
    neu.push_back(Eintrag{nummer, handler});
  });
  return nummer;
}

void RelayCommand::RemoveCanExecuteChanged(std::uint64_t nummer) {
  Ersetze([&](const std::vector<Eintrag>& alt, std::vector<Eintrag>& neu) {
    for (const auto& e : alt)
      if (e.Nummer != nummer)
        neu.push_back(e);
  });
}

// A handler that subscribes or unsubscribes affects only later calls; this pass finishes on the
// list it loaded.
void RelayCommand::MeldeGeaendert() const {
  if (const Liste* l = liste_.load(std::memory_order_acquire))
    for (const auto& e : l->Eintraege)
      e.Handler();
}

std::size_t RelayCommand::Abonnenten() const noexcept {
  const Liste* l = liste_.load(std::memory_order_acquire);
  return l ? l->Eintraege.size() : 0;
}

}  // namespace velmor::ui
