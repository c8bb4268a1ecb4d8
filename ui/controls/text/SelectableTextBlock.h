#pragma once

// Ein Textblock, dessen Text der Benutzer mit Maus, Finger und Tastatur auswählen und in die
// Zwischenablage kopieren kann, mit einem Kontextmenü aus zwei Einträgen (Kopieren, Alles
// auswählen). Layout, Kürzung, Inlines und Verweise sind die des Textblocks.
//
// Die Auswahl sind zwei UTF-16-Stellen im angezeigten Text des Blocks: bei Inlines im gesammelten
// Text, in einem gekürzten Block im gekürzten Text samt „…“. Der Anfang rückt auf die Graphemgrenze
// an oder vor ihm, das Ende auf die nächste, wenn es in einer Gruppe steht; beide werden in den Text
// geklemmt, nie abgelehnt. Ändert sich der Text (auch durch neues Kürzen nach einem Anordnen),
// werden beide Enden neu auf ihn gezwungen.
//
// SelectionChanged kommt einmal je Änderung: Waehle schreibt beide Enden in einem Zug und meldet
// danach einmal. Meldungen aus Meldungen heraus gehen bis zur Tiefe 16, tiefer meldet nichts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/controls/text/Klickfolge.h"
#include "ui/controls/text/Menuenaht.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class AutomationPeer;

class SelectableTextBlock : public TextBlock {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::int32_t>* SelectionStartProperty;
  static inline const VelmorProperty<std::int32_t>* SelectionEndProperty;
  static inline const VelmorProperty<PinselRef>* SelectionBrushProperty;
  static inline const VelmorProperty<PinselRef>* SelectionForegroundBrushProperty;
  // Vor jedem Kopieren; wer es behandelt, bricht das Kopieren ab.
  static inline const RoutedEvent<RoutedEventArgs>* CopyingToClipboardEvent;

  static constexpr std::int32_t kMaxMeldetiefe = 16;

  using Peerbauer = std::function<Ref<AutomationPeer>(SelectableTextBlock&)>;
  static Peerbauer& PeerHaken();

  SelectableTextBlock();
  void NachDemBau();

  std::int32_t SelectionStart() const { return GetValue(SelectionStartProperty); }
  void SetSelectionStart(std::int32_t w) { SetValue(SelectionStartProperty, w); }
  std::int32_t SelectionEnd() const { return GetValue(SelectionEndProperty); }
  void SetSelectionEnd(std::int32_t w) { SetValue(SelectionEndProperty, w); }
  PinselRef SelectionBrush() const { return GetValue(SelectionBrushProperty); }
  void SetSelectionBrush(const PinselRef& w) { SetValue(SelectionBrushProperty, w); }
  PinselRef SelectionForegroundBrush() const { return GetValue(SelectionForegroundBrushProperty); }
  void SetSelectionForegroundBrush(const PinselRef& w) { SetValue(SelectionForegroundBrushProperty, w); }

  base::Abonnierbar<SelectableTextBlock&, EventArgs&>& SelectionChanged() noexcept {
    return auswahlGeaendert_;
  }

  // Wählt von start bis start + laenge; eine negative Länge zählt als 0, das Ende höchstens INT32_MAX.
  void Select(std::int32_t start, std::int32_t laenge);
  // Setzt Anfang und Ende in einem Zug; meldet höchstens einmal.
  void Waehle(std::int32_t start, std::int32_t ende);
  // Klappt die Auswahl auf SelectionEnd zusammen.
  void ClearSelection();
  void SelectAll();
  bool CanCopy() const { return SelectionStart() != SelectionEnd(); }
  // Kopiert die Auswahl als Text über das Fenster des Blocks; false ohne Auswahl, abgebrochen, ohne
  // Fenster oder wenn die Anwendung einen Fehler der Ablage nahm.
  bool Copy();
  // Die Grenzen des Zeichens an index (für die Barrierefreiheit); leer ohne Layout oder Text.
  graphics::Rect ZeichenRechteck(std::int32_t index) const;

  // Der Text, auf den die Auswahl zeigt, und der gewählte Teil.
  const std::u16string& Auswahltext() const { return Frisch(); }
  std::u16string GewaehlterText() const;
  // Das Kontextmenü über die Naht, oder keines.
  IKontextmenue* Kontextmenue() const noexcept { return menue_.get(); }
  // Ob die Auswahl gerade als aktiv gezeichnet wird (Fokus oder offenes Menü).
  bool AuswahlAktiv() const;
  const std::vector<graphics::Rect>& Auswahlrechtecke() const noexcept { return rechtecke_; }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void InhaltGeaendert() override;

 private:
  static void Einrichten();
  static std::int32_t ZwingeAnfang(VelmorObject& o, const std::int32_t& w);
  static std::int32_t ZwingeEnde(VelmorObject& o, const std::int32_t& w);

  void AuswahlGeaendert();
  void Melde();
  void Auffrischen();
  // Der Text der Auswahl, wenn nötig erst jetzt gesammelt.
  const std::u16string& Frisch() const;
  void BeschrifteMenue();
  void MenueOffen();
  std::int32_t IndexBei(double x, double y) const;
  std::pair<int, int> WortBei(std::int32_t index) const;
  void Gedrueckt(PointerEventArgs& e);
  void Bewegt(PointerEventArgs& e);
  void Losgelassen(PointerEventArgs& e);
  void FangVerloren(PointerEventArgs& e);
  void Taste(KeyEventArgs& e);
  void FokusVerloren(RoutedEventArgs& e);
  bool ZeileVonRechts(std::int32_t index) const;
  bool Gefangen() const noexcept { return gefangen_; }
  void BeendeFang();

  // Die Auswahlrechtecke und wofür sie galten.
  std::vector<graphics::Rect> rechtecke_;
  std::weak_ptr<text::TextLayout> rechteckLayout_;
  std::int32_t rechteckVon_ = -1, rechteckBis_ = -1;
  std::unique_ptr<IKontextmenue> menue_;
  std::size_t kopieren_ = 0, allesAuswaehlen_ = 0;
  mutable std::u16string inhalt_;
  mutable bool veraltet_ = false;
  base::Ereignis<SelectableTextBlock&, EventArgs&> auswahlGeaendert_;
  Klickfolge klicks_;
  std::int32_t klickzahl_ = 0;
  std::int32_t wortAnfang_ = 0, wortEnde_ = 0;
  bool wortModus_ = false;
  std::int32_t meldetiefe_ = 0;
  bool sammelt_ = false;
  bool ausstehend_ = false;
  bool fingerDruck_ = false;
  graphics::Point fingerOrt_;
  bool gefangen_ = false;
  std::uint32_t zeigerId_ = 0;
};

}  // namespace velmor::ui
