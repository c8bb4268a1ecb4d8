/*
 * Registers the properties of dockable windows and carries out their closing. Changes to Title and
 * Id are mirrored into plain fields for access without a copy, and changes to Title and CanClose
 * are also passed on to the group. Close asks the Closing handlers first, then detaches the
 * content from its group or strip, informs the manager and finally raises Closed.
 */
#include "ui/controls/docking/DockContent.h"

#include "ui/controls/docking/DockTabGroup.h"

namespace velmor::ui {

const Typ& DockContent::KlassenTyp() {
  static const Typ t("DockContent", &ContentControl::KlassenTyp(), &DockContent::Einrichten);
  return t;
}
const Typ& DockPane::KlassenTyp() {
  static const Typ t("DockPane", &DockContent::KlassenTyp());
  return t;
}
const Typ& DockDocument::KlassenTyp() {
  static const Typ t("DockDocument", &DockContent::KlassenTyp());
  return t;
}

// Titel und Schliessbarkeit stehen in Reiter und Titelleiste der Gruppe, auch wenn der Inhalt
// nicht gewählt ist.
template <class T>
void DockContent::MeldeGruppe(VelmorObject& o, const T&, const T&) {
  auto& inhalt = static_cast<DockContent&>(o);
  // Counted before the group is told, so a group comparing Anzeigestand during the call already
  // sees the new number. It also counts when there is no group.
  ++inhalt.anzeigestand_;
  if (Ref<DockTabGroup> gruppe = inhalt.Gruppe())
    gruppe->TitelGeaendert(inhalt);
}

void DockContent::Einrichten() {
  // Zeichenketten sind nie leer im Sinn von „null“: der Standardwert ist der leere Text.
  TitleProperty = VelmorProperty<>::Register<DockContent, std::string>(
      "Title", PropertyMetadata<std::string>{
                   .Changed = [](VelmorObject& o, const std::string& alt, const std::string& neu) {
                     // Must precede MeldeGruppe, otherwise the group would read the old title
                     // through TitleRef.
                     static_cast<DockContent&>(o).titel_ = neu;
                     MeldeGruppe(o, alt, neu);
                   }});
  IdProperty = VelmorProperty<>::Register<DockContent, std::string>(
      "Id", PropertyMetadata<std::string>{
                .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                  static_cast<DockContent&>(o).id_ = neu;
                }});
  CanCloseProperty = VelmorProperty<>::Register<DockContent, bool>(
      "CanClose", PropertyMetadata<bool>{.DefaultValue = true, .Changed = &MeldeGruppe<bool>});
}

Ref<AutomationPeer> DockContent::OnCreateAutomationPeer() {
  return Dockverwaltung::Peer(*this, Dockpeer::Inhalt);
}

bool DockContent::Close() {
  PruefeZugriff();
  if (!CanClose())
    return false;
  if (closing_.HatAbonnenten()) {
    CancelEventArgs args;
    closing_.Loese(*this, args);
    if (args.Cancel)
      return false;
  }
  // Der Inhalt kann während der Meldungen fallen gelassen werden; er lebt bis zum Ende.
  const Ref<VelmorObject> halt = shared_from_this();
  // Group and manager are looked up after the Closing handlers, which may have moved the content,
  // and before Remove, which clears the group reference that leads to the manager.
  const Ref<DockTabGroup> gruppe = Gruppe();
  std::shared_ptr<IDockVerwalter> verwalter = gruppe ? Dockverwaltung::Von(*gruppe) : VersteckManager();
  if (gruppe) {
    gruppe->Contents().Remove(this);
  } else if (const std::shared_ptr<IDockVerwalter> versteck = VersteckManager();
             versteck && TypVon().IstEin(DockPane::KlassenTyp())) {
    versteck->VerstecktGeschlossen(static_cast<DockPane&>(*this));
  }
  if (verwalter)
    verwalter->MerkeGeschlossen(*this);
  // Raised last, after the content has been detached and the manager informed.
  if (closed_.HatAbonnenten()) {
    EventArgs args;
    closed_.Loese(*this, args);
  }
  return true;
}

}  // namespace velmor::ui
