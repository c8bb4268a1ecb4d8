#include "ui/controls/basic/Befehlsbeobachter.h"

#include <utility>

#include "ui/core/Befehl.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

Befehlsbeobachter::Befehlsbeobachter(RelayCommandRef befehl, std::int32_t besitzer,
                                     std::function<bool()> pruefe)
    : befehl_(std::move(befehl)),
      dispatcher_(Dispatcher::Aktuell()),
      besitzer_(besitzer),
      pruefe_(std::move(pruefe)) {}

Befehlsbeobachter::~Befehlsbeobachter() {
  Loese();
}

void Befehlsbeobachter::Verbinde() {
  if (nummer_ != 0 || !befehl_)
    return;
  // Der Befehl hält nur einen schwachen Verweis: sonst hielte er Beobachter und Steuerelement.
  nummer_ = befehl_->AddCanExecuteChanged([schwach = weak_from_this()] {
    if (const auto b = schwach.lock())
      b->Geaendert();
  });
}

void Befehlsbeobachter::Loese() {
  if (nummer_ == 0)
    return;
  befehl_->RemoveCanExecuteChanged(std::exchange(nummer_, 0));
}

void Befehlsbeobachter::Geaendert() {
  // CanExecuteChanged darf jeder Thread melden; das Steuerelement ändert sich nur auf seinem.
  if (VelmorObject::AktuellerThread() != besitzer_) {
    if (const auto dispatcher = dispatcher_.lock())
      dispatcher->PostKontext([schwach = weak_from_this()] {
        if (const auto b = schwach.lock())
          b->Geaendert();
      });
    return;
  }
  if (!pruefe_())
    Loese();
}

}  // namespace velmor::ui
