/*
 * Stores commands under their ids and runs them. Registriere fills a list and an index into it,
 * both guarded by one lock, and Lauf looks the action up there. The two public ways to run a
 * command share Lauf and differ in whether a failure of the action reaches the caller.
 */
#include "studio/core/BefehlsRegister.h"

#include "base/Fehler.h"

namespace velmor::studio::core {

std::string Druckform(const StudioBefehl& befehl) {
  std::string text = "StudioBefehl { Id = " + befehl.Id + ", Titel = " + befehl.Titel + ", Kategorie = ";
  text += befehl.Kategorie.value_or("");
  text += ", Symbol = ";
  text += befehl.Symbol.value_or("");
  text += ", Ausfuehren = ";
  if (befehl.Ausfuehren)
    text += "BefehlsAktion";
  return text + " }";
}

std::ostream& operator<<(std::ostream& aus, const StudioBefehl& befehl) {
  return aus << Druckform(befehl);
}

std::string BefehlsRegister::UnbekanntText(std::string_view id) {
  return "Der Befehl „" + std::string(id) + "“ ist unbekannt.";
}

bool BefehlsRegister::Registriere(StudioBefehl befehl) {
  // Checks both the pointer and the function behind it, so Lauf can call a registered action
  // without testing it again.
  if (!befehl.Ausfuehren || !*befehl.Ausfuehren)
    throw base::ArgumentNullFehler("befehl");
  std::lock_guard sperre(sperre_);
  // The first registration of an id wins; a later one changes nothing and returns false.
  if (index_.contains(befehl.Id))
    return false;
  // The index stores the position the command is about to get, so this has to come before
  // push_back.
  index_.emplace(befehl.Id, befehle_.size());
  befehle_.push_back(std::move(befehl));
  return true;
}

std::optional<StudioBefehl> BefehlsRegister::Finde(std::string_view id) const {
  std::lock_guard sperre(sperre_);
  const auto it = index_.find(id);
  if (it == index_.end())
    return std::nullopt;
  return befehle_[it->second];
}

std::vector<StudioBefehl> BefehlsRegister::Alle() const {
  std::lock_guard sperre(sperre_);
  return befehle_;
}

void BefehlsRegister::Erlaubt(Praedikat praedikat) {
  // An empty predicate is stored as null, which lifts the restriction.
  auto neu = praedikat ? std::make_shared<const Praedikat>(std::move(praedikat)) : nullptr;
  std::lock_guard sperre(sperre_);
  erlaubt_ = std::move(neu);
}

base::Aufgabe<BefehlsAusgang> BefehlsRegister::Lauf(std::string id, std::vector<std::string> argumente,
                                                    bool weitergeben) {
  // Action and predicate are taken as shared pointers and called without the lock. Both may
  // therefore use the registry themselves, and replacing the predicate meanwhile does not destroy
  // the one in use.
  std::shared_ptr<const BefehlsAktion> aktion;
  std::shared_ptr<const Praedikat> erlaubt;
  {
    std::lock_guard sperre(sperre_);
    if (const auto it = index_.find(id); it != index_.end())
      aktion = befehle_[it->second].Ausfuehren;
    erlaubt = erlaubt_;
  }
  if (!aktion)
    throw base::UngueltigeOperationFehler(UnbekanntText(id));
  if (erlaubt && !(*erlaubt)(id))
    co_return BefehlsAusgang::NichtErlaubt;
  std::exception_ptr fehler;
  try {
    co_await (*aktion)(argumente);
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler) {
    // The event is raised in both modes and before the rethrow, so listeners learn of the failure
    // even when the caller does not.
    fehlgeschlagen_.Loese(id, fehler);
    if (weitergeben)
      std::rethrow_exception(fehler);
  }
  co_return BefehlsAusgang::Gelaufen;
}

base::Aufgabe<BefehlsAusgang> BefehlsRegister::AusfuehrenMitAusgangAsync(std::string id,
                                                                         std::vector<std::string> argumente) {
  return Lauf(std::move(id), std::move(argumente), true);
}

base::Aufgabe<void> BefehlsRegister::AusfuehrenAsync(std::string id, std::vector<std::string> argumente) {
  // A failure of the action and a refusal both go unreported here, but an unknown id still throws.
  co_await Lauf(std::move(id), std::move(argumente), false);
}

}  // namespace velmor::studio::core
