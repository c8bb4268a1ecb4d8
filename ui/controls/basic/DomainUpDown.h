#pragma once

// Ein Auswahlfeld, das durch eine Liste geht: mit den Drehknöpfen, Hoch und Runter oder dem Rad,
// durch Tippen des Texts eines Elements (oder seines Anfangs) ins Textfeld oder, schreibgeschützt,
// durch den ersten Buchstaben. Elemente sind beliebige Objekte und erscheinen mit ihrer Textform;
// die Liste kann sortiert gehalten werden.
//
// Die Auswahl folgt dem Index und ist zugleich nach Verweis gemerkt: eine Einfügung oder
// Entfernung anderswo verschiebt nur den Index (ohne SelectedItemChanged), nach einem Neuaufbau
// findet das Feld sein Element wieder, erst nach Identität, dann nach Gleichheit. Suchen laufen
// über höchstens 100 000 Elemente.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/INotifyPropertyChanged.h"

namespace velmor::ui {

class ButtonSpinner;
class DomainUpDown;
class SpinEventArgs;
class TextBox;

// Die Elemente eines Auswahlfelds. Jede Änderung meldet "Count" (wenn sich die Zahl ändert),
// "Item[]" und genau eine Sammlungsänderung; während sie meldet, scheitert jede weitere Änderung.
class DomainUpDownItemCollection : public VelmorObject,
                                   public IList,
                                   public INotifyCollectionChanged,
                                   public INotifyPropertyChanged {
  VELMOR_TYP()
 public:
  explicit DomainUpDownItemCollection(DomainUpDown* besitzer) : besitzer_(besitzer) {}

  std::int32_t Count() const override { return static_cast<std::int32_t>(elemente_.size()); }
  ObjektRef Item(std::int32_t index) const override;
  std::int32_t IndexOf(const ObjektRef& element) const override;
  // Fügt am Ende ein (sortiert an seiner Stelle); der Index, an dem das Element steht.
  std::int32_t Add(const ObjektRef& element) override;
  void Insert(std::int32_t index, const ObjektRef& element) override;
  void Remove(const ObjektRef& element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear() override;
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }

  // Ersetzt das Element am Index (Replace).
  void Set(std::int32_t index, const ObjektRef& element);
  void Move(std::int32_t von, std::int32_t nach);
  // Ersetzt alle Elemente auf einmal: eine Meldung Reset.
  void Ersetze(std::vector<ObjektRef> elemente);

  const std::vector<ObjektRef>& Elemente() const noexcept { return elemente_; }
  Meldung& CollectionChanged() override { return geaendert_; }
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return eigenschaft_; }

  // Der Besitzer stirbt vor der Sammlung, wenn jemand sie länger hält.
  void LoeseBesitzer() noexcept { besitzer_ = nullptr; }

 protected:
  // Setzt ein; ein sortierter Besitzer nimmt statt index die Stelle vor dem ersten grösseren Text.
  // Gibt den Index zurück, an dem das Element steht.
  virtual std::int32_t InsertItem(std::int32_t index, const ObjektRef& element);

 private:
  void PruefeWiedereintritt() const;
  void Pruefe(std::int32_t index, std::size_t grenze) const;
  void Melde(bool zahl, const NotifyCollectionChangedEventArgs& args);

  DomainUpDown* besitzer_;
  std::vector<ObjektRef> elemente_;
  Ereignis geaendert_;
  base::Ereignis<const std::string&> eigenschaft_;
  bool meldet_ = false;
};

class DomainUpDown : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSuche = 100000;

  static inline const VelmorProperty<std::int32_t>* SelectedIndexProperty;
  static inline const VelmorProperty<bool>* WrapProperty;
  static inline const VelmorProperty<bool>* SortedProperty;
  static inline const VelmorProperty<bool>* ReadOnlyProperty;

  using Peerbauer = std::function<Ref<AutomationPeer>(DomainUpDown&)>;
  // Eingetragen beim Start von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  DomainUpDown();
  ~DomainUpDown() override;

  std::int32_t SelectedIndex() const { return GetValue(SelectedIndexProperty); }
  void SetSelectedIndex(std::int32_t w) { SetValue(SelectedIndexProperty, w); }
  bool Wrap() const { return GetValue(WrapProperty); }
  void SetWrap(bool w) { SetValue(WrapProperty, w); }
  bool Sorted() const { return GetValue(SortedProperty); }
  void SetSorted(bool w) { SetValue(SortedProperty, w); }
  bool ReadOnly() const { return GetValue(ReadOnlyProperty); }
  void SetReadOnly(bool w) { SetValue(ReadOnlyProperty, w); }

  DomainUpDownItemCollection& Items() const noexcept { return *items_; }
  ObjektRef SelectedItem() const;
  void SetSelectedItem(const ObjektRef& element);
  // Der Text des Textfelds, ohne es der zuletzt gezeigte.
  std::string Text() const;

  base::Abonnierbar<DomainUpDown&, const EventArgs&>& SelectedItemChanged() noexcept { return gewechselt_; }

  void UpButton();
  void DownButton();
  // Übernimmt den getippten Text: true, wenn er das gewählte Element ist oder eines anfängt.
  bool Uebernimm();
  // Der erste Index unter den ersten 100 000, dessen Text mit text beginnt (ohne Beachtung der
  // Gross- und Kleinschreibung); -1 für einen leeren Text oder ohne Treffer.
  std::int32_t Suche(std::string_view text) const;
  // Die Textform eines Elements; leer für keins.
  static std::string Anzeige(const ObjektRef& element);
  // Vergleicht ordinal in UTF-16-Einheiten, jede in ihrer einfachen Grossform (<0, 0, >0).
  static int VergleicheOhneFall(std::string_view a, std::string_view b) noexcept;
  static bool BeginntMitOhneFall(std::string_view text, std::string_view anfang) noexcept;

  static Ref<FrameworkElement> Baue(DomainUpDown& feld, VorlagenKontext* k);
  ControlTemplateRef StandardVorlage() const override;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnApplyTemplate() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  friend class DomainUpDownItemCollection;
  // Sein Setzen des Texts tippt wie der Benutzer ins Textfeld.
  friend class DomainUpDownAutomationPeer;
  static void Einrichten();

  void StelleGewechselt();
  void Zeige();
  void Richtungen();
  std::int32_t SucheGewaehlt() const;
  void Sortiere();
  void EintraegeGeaendert(const NotifyCollectionChangedEventArgs& e);
  void Gedreht(SpinEventArgs& e);
  void TasteRunter(KeyEventArgs& e);
  void Buchstabe(TextInputEventArgs& e);
  void Verlassen(RoutedEventArgs& e);
  void FokusHinein();

  Ref<ButtonSpinner> spinnerTeil_;
  Ref<TextBox> textTeil_;
  std::string gemerkterText_;
  ObjektRef letztesElement_;
  Ref<DomainUpDownItemCollection> items_;
  base::Ereignis<DomainUpDown&, const EventArgs&> gewechselt_;
  bool eintraegeAendern_ = false;
  base::Abonnement itemsAbo_;
};

}  // namespace velmor::ui
