#include "ui/hosts/TrayIcon.h"

namespace velmor::ui {

namespace {

struct TrayStand {
  std::shared_ptr<ITaskleistendienst> Dienst;
  std::vector<std::shared_ptr<TrayIcon>> Sichtbare;
};

TrayStand& Stand() {
  thread_local TrayStand stand;
  return stand;
}

}  // namespace

const std::shared_ptr<ITaskleistendienst>& TrayIcon::Dienst() noexcept {
  return Stand().Dienst;
}

std::vector<std::shared_ptr<TrayIcon>>& TrayIcon::Sichtbare() {
  return Stand().Sichtbare;
}

void TrayIcon::SetzeDienst(std::shared_ptr<ITaskleistendienst> dienst) {
  auto& stand = Stand();
  if (stand.Dienst == dienst)
    return;
  auto alt = std::exchange(stand.Dienst, std::move(dienst));
  // Eine Kopie: ein Dienst darf beim Zeigen oder Entfernen die Liste ändern.
  const auto symbole = stand.Sichtbare;
  const auto neu = stand.Dienst;
  for (const auto& s : symbole) {
    if (alt)
      alt->Entferne(s);
    if (neu)
      neu->Zeige(s);
  }
}

}  // namespace velmor::ui
