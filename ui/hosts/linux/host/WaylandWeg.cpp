/*
 * Wraps a WaylandVerbindung in an adapter that passes each ILinuxAnzeige call straight on, so the
 * host's loop and window code need no Wayland types. Verbinde makes the wrapper; HatRahmen and
 * Verbindung get back through it with a dynamic_cast, so an ILinuxAnzeige of a different class is
 * not recognised.
 */
#include "ui/hosts/linux/host/WaylandWeg.h"

#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

namespace velmor::ui {

namespace {

// Die Wayland-Verbindung, wie der Host eine Anzeige sieht.
class WaylandAnzeige final : public ILinuxAnzeige {
 public:
  // The pointer must not be null: the methods dereference v_ unchecked, and Verbinde returns
  // before it gets here without a connection.
  explicit WaylandAnzeige(std::unique_ptr<WaylandVerbindung> verbindung) : v_(std::move(verbindung)) {}
  int Deskriptor() const override { return v_->Deskriptor(); }
  int Vorbereiten(std::int64_t jetzt) override { return v_->Vorbereiten(jetzt); }
  void Bereit(bool bereit, std::int64_t jetzt) override { v_->Bereit(bereit, jetzt); }
  std::shared_ptr<IHostWindow> ErzeugeFenster(const FensterOptionen* optionen) override {
    return v_->ErzeugeFenster(optionen);
  }
  std::size_t Fensterzahl() const override { return v_->Fensterzahl(); }
  void Dispose() override { v_->Dispose(); }
  WaylandVerbindung& Verbindung() const noexcept { return *v_; }

 private:
  std::unique_ptr<WaylandVerbindung> v_;
};

}  // namespace

std::unique_ptr<ILinuxAnzeige> WaylandWeg::Verbinde() {
  auto v = WaylandVerbindung::Verbinde();
  if (!v)
    return nullptr;
  return std::make_unique<WaylandAnzeige>(std::move(v));
}

bool WaylandWeg::HatRahmen(ILinuxAnzeige& verbindung) {
  const auto* w = dynamic_cast<const WaylandAnzeige*>(&verbindung);
  return w && w->Verbindung().Dekoration() != nullptr;
}

WaylandVerbindung* WaylandWeg::Verbindung(ILinuxAnzeige* anzeige) noexcept {
  // A null anzeige passes through the cast as null. The returned pointer is borrowed and stays
  // valid only as long as the adapter.
  auto* w = dynamic_cast<WaylandAnzeige*>(anzeige);
  return w ? &w->Verbindung() : nullptr;
}

}  // namespace velmor::ui
