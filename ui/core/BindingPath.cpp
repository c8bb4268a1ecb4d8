/*
 * Keeps one subscription on an exchangeable source: Haenge drops the old source before it hooks
 * into the new one, and Dispose ends this for good, so that a later Haenge does nothing.
 */
#include "ui/core/BindingPath.h"

namespace velmor::ui {

BindingPath::StufenAbo::StufenAbo(std::string name, std::function<void()> rueckruf)
    : name_(std::move(name)), rueckruf_(std::move(rueckruf)) {}

void BindingPath::StufenAbo::Loese() {
  eigenschaftsAbo_.Beende();
  sammlungsAbo_.Beende();
  eigenschaftsQuelle_.reset();
  sammlungsQuelle_.reset();
}

void BindingPath::StufenAbo::Haenge(const Beobachtungsquelle& quelle) {
  if (verworfen_)
    return;
  Loese();
  // The handlers capture a bare this; the weak token is tested first, so a call arriving after
  // destruction touches no member.
  std::weak_ptr<bool> lebt = lebt_;
  if (quelle.Sammlung) {
    sammlungsQuelle_ = quelle.Sammlung;
    sammlungsAbo_ = sammlungsQuelle_->CollectionChanged().Abonniere(
        [this, lebt](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
          if (lebt.lock() && !verworfen_ && rueckruf_)
            rueckruf_();
        });
  } else if (quelle.Eigenschaften) {
    eigenschaftsQuelle_ = quelle.Eigenschaften;
    eigenschaftsAbo_ =
        eigenschaftsQuelle_->PropertyChanged().Abonniere([this, lebt](const std::string& name) {
          if (lebt.lock())
            EigenschaftGeaendert(name);
        });
  }
}

// An empty name passes as a change of everything; with name_ "Preis" a report for "Menge" is
// dropped.
void BindingPath::StufenAbo::EigenschaftGeaendert(const std::string& name) {
  if (verworfen_ || (!name.empty() && name != name_))
    return;
  if (rueckruf_)
    rueckruf_();
}

void BindingPath::StufenAbo::Dispose() {
  Loese();
  verworfen_ = true;
}

}  // namespace velmor::ui
