#pragma once

// Die Spaltenarten des Datengitters: Text, Verweis, Kästchen, Auswahlliste und Vorlage. Jede legt
// das Anzeigeelement einer Zelle an, zeigt den Wert einer Zeile darin, füllt und übernimmt einen
// Editor, formatiert den Kopiertext, schreibt eingefügten Text und schaltet. Die gebundenen Arten
// lesen und schreiben nur über ihre Zellbindung.
//
// Die Anzeige schreibt in einen Puffer von 4 096 Einheiten je Spalte; das Zeigen eines Wertes legt
// keinen Text je Zelle an. Der Texteditor gehört dem Gitter, der Auswahleditor der Spalte: beide
// entstehen einmal und dienen jeder Bearbeitung.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/Zelltext.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class ComboBox;
class ContentPresenter;

class DataGridTextColumn : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxBearbeitbar = 65536;

  // Leer: ohne Format.
  static inline const VelmorProperty<std::string>* FormatProperty;
  static inline const VelmorProperty<text::TextAusrichtung>* TextAlignmentProperty;

  std::string Format() const { return GetValue(FormatProperty); }
  void SetFormat(std::string w) { SetValue(FormatProperty, std::move(w), Vorrang::Lokal); }
  // Format ohne den Wertspeicher zu fragen. Nur auf dem Thread der Spalte.
  const std::string& FormatSpiegel() const { return format_.Lies(*this, FormatProperty); }
  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung w) { SetValue(TextAlignmentProperty, w, Vorrang::Lokal); }

  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;
  std::int32_t FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                               const base::Kultur& kultur) override;
  std::int32_t FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel, std::int32_t laenge,
                                   const base::Kultur& kultur, std::vector<char16_t>& kratzer) override;
  // FormatiereKopieUtf8 mit der Feldregel tabulatorgetrennten Texts (Tabulator, LF und CR als
  // Leerzeichen) in einem Gang über die Bindung. Gilt nur für diese Art und die Verweisspalte:
  // eine weiter abgeleitete Art könnte FormatiereKopieUtf8 ändern.
  [[gnu::always_inline]] std::int32_t FormatiereTabKopie(const ObjektRef& item, std::string& ziel,
                                                         std::int32_t laenge, const base::Kultur& kultur) {
    const Nutzung nutzung(*this);
    const Zellbindung<>* bindung = BindingSpiegel().get();
    if (!bindung)
      return 0;
    // Wie in FormatiereKopieUtf8 eine Kopie des Formats; ohne Format gibt es nichts wegzuziehen.
    const std::string& gespiegelt = FormatSpiegel();
    if (gespiegelt.empty())
      return bindung->FormatiereTabUtf8(item, ziel, laenge, {}, kultur);
    const std::string format = gespiegelt;
    return bindung->FormatiereTabUtf8(item, ziel, laenge, format, kultur);
  }
  Ref<UIElement> ErzeugeEditor() override;
  bool ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string* eingabe) override;
  void FokussiereEditor(UIElement& editor, bool allesWaehlen) override;
  void GibEditorFrei(UIElement& editor) override;
  bool Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) override;

  // Der Text, mit dem der Editor zuletzt gefüllt wurde.
  const std::string& Starttext() const noexcept { return start_; }

 protected:
  // Zeigt den Wert der Bindung (oder „—“ bei Fehler, leer sonst) im Zellentext.
  void ZeigeText(Zelltext& text, const ObjektRef& item, Zeilenzustand zustand);

 private:
  static void Einrichten();
  std::string start_;
  Spiegel<std::string> format_;
};

// Das Anzeigeelement der Verweisspalte: ein Zellentext mit Unterstrich, der Handzeiger und das Ziel.
class DataGridVerweis : public FrameworkElement {
  VELMOR_TYP()
 public:
  static const graphics::Color kStandardFarbe;

  DataGridVerweis();
  void NachDemBau();

  Zelltext& Text() const noexcept { return *text_; }
  // Das Ziel: eine Adresse, ein Text oder nichts.
  std::any Ziel() const;
  void SetzeZiel(std::any ziel);
  // Das Ziel wird, was bindung jetzt aus item liest, und nichts, wenn das Lesen scheitert (der
  // Fehler geht an die Fehlersenke). Ein Text kommt in einen Puffer, der seinen Platz behält: das
  // Zeigen einer Zeile legt so keine Adresse neu an.
  void LiesZiel(const Zellbindung<>& bindung, const ObjektRef& item);
  // Ob ein Punkt (eigene Koordinaten) den Text trifft.
  bool TrifftText(double x, double y) const;
  // Folgt dem Verweis: kündigt die Adresse mit RequestNavigate an und öffnet sie, wenn kein Handler
  // sie behandelte und sie absolut mit http, https oder mailto ist. Relative Adressen und andere
  // Schemata werden nur angekündigt.
  void Loese();
  // Die Adresse, die Loese ankündigen würde; keine für leere oder unlesbare Ziele.
  UriRef Adresse() const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;

 private:
  void NimmFarbe();
  Ref<Zelltext> text_;
  std::any ziel_;
  // Ein Text als Ziel steht hier statt in ziel_.
  std::string zielText_;
  bool zielIstText_ = false;
};

class DataGridHyperlinkColumn : public DataGridTextColumn {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ZellbindungRef>* ContentBindingProperty;

  ZellbindungRef ContentBinding() const { return GetValue(ContentBindingProperty); }
  void SetContentBinding(ZellbindungRef w) { SetValue(ContentBindingProperty, std::move(w), Vorrang::Lokal); }

  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;

 private:
  static void Einrichten();
  std::unique_ptr<char16_t[]> inhalt_;
};

// Ein Kästchen nur zum Zeigen: sein Peer ist stumm (keine Rolle, keine Muster), damit Vorleser die
// Zelle sehen, nicht das Kästchen in ihr.
class Anzeigekaestchen : public CheckBox {
  VELMOR_TYP()
 public:
  class StummerPeer;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
};

// Das Anzeigeelement der Kästchenspalte: drei Kästchen (aus, an, unbestimmt), von denen höchstens
// eines sichtbar ist. Nie getroffen, damit Klicks die Zelle und das Gitter erreichen.
class DataGridKaestchen : public FrameworkElement {
  VELMOR_TYP()
 public:
  explicit DataGridKaestchen(bool dreiZustaende);
  void NachDemBau();

  // 0 keins, 1 aus, 2 an, 3 unbestimmt.
  void Zeige(std::int32_t zustand);
  std::int32_t Gezeigt() const noexcept { return gezeigt_; }
  Anzeigekaestchen& Kaestchen(std::int32_t i) const { return *boxen_[static_cast<std::size_t>(i)]; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool HitTestCore(double, double) override { return false; }

 private:
  Ref<Anzeigekaestchen> boxen_[3];
  std::int32_t gezeigt_ = 0;
  bool drei_;
};

class DataGridCheckBoxColumn : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsThreeStateProperty;

  bool IsThreeState() const { return GetValue(IsThreeStateProperty); }
  void SetIsThreeState(bool w) { SetValue(IsThreeStateProperty, w, Vorrang::Lokal); }

  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;
  bool IstSofortSchalter() const override { return true; }
  bool Schalte(const ObjektRef& item, std::string& fehler) override;

 private:
  static void Einrichten();
};

class DataGridComboBoxColumn : public DataGridBoundColumn {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::shared_ptr<IList>>* ItemsSourceProperty;

  std::shared_ptr<IList> ItemsSource() const { return GetValue(ItemsSourceProperty); }
  void SetItemsSource(std::shared_ptr<IList> w) {
    SetValue(ItemsSourceProperty, std::move(w), Vorrang::Lokal);
  }

  // Macht aus einem Listenwert seinen Anzeigetext; ohne sie gilt die eingebaute Form.
  std::function<std::string(const std::any&)> Anzeige;

  // Der Anzeigetext eines Wertes. Ein Fehler geht an die Fehlermeldung der Anwendung; nimmt ein
  // Handler ihn, ist der Text leer, sonst läuft er weiter.
  std::string AnzeigeText(const std::any& wert) const;

  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;
  std::int32_t FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                               const base::Kultur& kultur) override;
  Ref<UIElement> ErzeugeEditor() override;
  bool ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string* eingabe) override;
  void GibEditorFrei(UIElement& editor) override;
  bool Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler) override;
  using DataGridBoundColumn::SchreibeEingefuegt;
  bool SchreibeEingefuegt(const ObjektRef& item, std::string_view text, std::string& fehler) override;

 private:
  static void Einrichten();
  Ref<ComboBox> editor_;
};

class DataGridTemplateColumn : public DataGridColumn {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<DataTemplateRef>* CellTemplateProperty;
  static inline const VelmorProperty<DataTemplateRef>* CellEditingTemplateProperty;

  DataTemplateRef CellTemplate() const { return GetValue(CellTemplateProperty); }
  void SetCellTemplate(DataTemplateRef w) { SetValue(CellTemplateProperty, std::move(w), Vorrang::Lokal); }
  DataTemplateRef CellEditingTemplate() const { return GetValue(CellEditingTemplateProperty); }
  void SetCellEditingTemplate(DataTemplateRef w) {
    SetValue(CellEditingTemplateProperty, std::move(w), Vorrang::Lokal);
  }

  Ref<UIElement> ErzeugeElement() override;
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) override;
  bool IstBearbeitbar() const override { return CellEditingTemplate() != nullptr; }
  bool BestimmtZeilenhoehe() const override { return true; }
  Ref<UIElement> ErzeugeEditor() override;
  bool ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string* eingabe) override;

 private:
  static void Einrichten();
};

}  // namespace velmor::ui
