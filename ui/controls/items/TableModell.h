#pragma once

// Das Modell einer TableView: die Wurzel ist eine beobachtbare Sammlung von Abschnitten, jeder
// Abschnitt eine beobachtbare Sammlung von Zellen mit eigenem Titel, der seine Änderung meldet. Eine
// Zelle trägt ihren Inhalt, ihre eigene Höhe (negativ: automatisch), ob sie bedienbar ist, und was
// ihr Aktivieren tut.

#include <cstdint>
#include <string>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/INotifyPropertyChanged.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {

class TableCell : public VelmorObject {
  VELMOR_TYP()
 public:
  TableCell() = default;
  explicit TableCell(ObjektRef inhalt, double hoehe = -1) : inhalt_(std::move(inhalt)), hoehe_(hoehe) {}

  const ObjektRef& Inhalt() const noexcept { return inhalt_; }
  double Height() const noexcept { return hoehe_; }
  bool IsEnabled() const noexcept { return aktiv_; }
  void SetIsEnabled(bool w) noexcept { aktiv_ = w; }

  // Was Aktivieren tut, gehört der Zelle; sie meldet es ihren Abonnenten.
  void Aktiviere();
  base::Abonnierbar<TableCell&, const EventArgs&>& Activated() noexcept { return aktiviert_; }
  std::string ToString() const override;

 private:
  ObjektRef inhalt_;
  double hoehe_ = -1;
  bool aktiv_ = true;
  base::Ereignis<TableCell&, const EventArgs&> aktiviert_;
};

class TableSection final : public ObservableCollection, public INotifyPropertyChanged {
  VELMOR_TYP()
 public:
  using ObservableCollection::ObservableCollection;
  explicit TableSection(std::string titel) : titel_(std::move(titel)) {}

  const std::string& Title() const noexcept { return titel_; }
  void SetTitle(std::string titel);
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return eigenschaft_; }

 private:
  std::string titel_;
  base::Ereignis<const std::string&> eigenschaft_;
};

class TableRoot final : public ObservableCollection {
  VELMOR_TYP()
 public:
  using ObservableCollection::ObservableCollection;
};

using TableRootRef = Ref<TableRoot>;

extern template class VelmorProperty<TableRootRef>;
extern template class Wertspeicher<TableRootRef>;

}  // namespace velmor::ui
