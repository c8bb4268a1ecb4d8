#pragma once

// Ein Eingabefeld unter einer Eingabemaske (MaskenPuffer): es zeigt das ganze Muster mit einem
// Platzhalter in jeder freien Eingabestelle, führt jede Änderung selbst über die Maske aus (die
// Prüfung PruefeAenderung wendet sie an und antwortet false), lehnt ab, was die Maske nicht nimmt,
// und meldet jede Ablehnung über MaskInputRejected. Ohne Maske ist es ein TextBox.
//
// Mit Maske trägt Text den Wert nach TextMaskFormat, der Speicher die Anzeige; das Protokoll ist
// aus (Grenze 0), Eingabemethoden sind es auch. Ein Zähler der Neubauten lässt jede Bearbeitung
// fallen, während der ein Handler die Maske wechselte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/controls/text/MaskenPuffer.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textarten.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

enum class InsertKeyMode : std::uint8_t { Default = 0, Insert = 1, Overwrite = 2 };
// Bit 1: freie Eingabestellen zeigen den Platzhalter; Bit 2: wörtliche Stellen gehören dazu.
enum class MaskFormat : std::uint8_t {
  ExcludePromptAndLiterals = 0,
  IncludePrompt = 1,
  IncludeLiterals = 2,
  IncludePromptAndLiterals = 3,
};

std::string_view MitgliedsName(InsertKeyMode w) noexcept;
std::string_view MitgliedsName(MaskFormat w) noexcept;
constexpr std::string_view ArtName(InsertKeyMode) noexcept {
  return "InsertKeyMode";
}
constexpr std::string_view ArtName(MaskFormat) noexcept {
  return "MaskFormat";
}

extern template class VelmorProperty<InsertKeyMode>;
extern template class Wertspeicher<InsertKeyMode>;
extern template class VelmorProperty<MaskFormat>;
extern template class Wertspeicher<MaskFormat>;

struct MaskInputRejectedEventArgs : EventArgs {
  int Position = 0;
  int Hinweis = 0;  // ein MaskenHinweis, immer negativ
};

class MaskedTextBox : public TextBox {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* MaskProperty;
  static inline const VelmorProperty<char16_t>* PromptCharProperty;
  static inline const VelmorProperty<bool>* HidePromptOnLeaveProperty;
  static inline const VelmorProperty<bool>* AllowPromptAsInputProperty;
  static inline const VelmorProperty<bool>* AsciiOnlyProperty;
  static inline const VelmorProperty<bool>* SkipLiteralsProperty;
  static inline const VelmorProperty<bool>* ResetOnPromptProperty;
  static inline const VelmorProperty<bool>* ResetOnSpaceProperty;
  static inline const VelmorProperty<bool>* RejectInputOnFirstFailureProperty;
  static inline const VelmorProperty<ui::InsertKeyMode>* InsertKeyModeProperty;
  static inline const VelmorProperty<MaskFormat>* TextMaskFormatProperty;
  static inline const VelmorProperty<MaskFormat>* CutCopyMaskFormatProperty;
  static inline const VelmorProperty<KulturRef>* KulturProperty;

  static constexpr std::size_t kMaxNeuEinfuegen = 256;
  static constexpr std::size_t kMaxEinfuegen = 1024;

  MaskedTextBox();

  std::string Mask() const { return GetValue(MaskProperty); }
  void SetMask(const std::string& w) { SetValue(MaskProperty, w); }
  char16_t PromptChar() const { return GetValue(PromptCharProperty); }
  void SetPromptChar(char16_t w) { SetValue(PromptCharProperty, w); }
  bool HidePromptOnLeave() const { return GetValue(HidePromptOnLeaveProperty); }
  void SetHidePromptOnLeave(bool w) { SetValue(HidePromptOnLeaveProperty, w); }
  bool AllowPromptAsInput() const { return GetValue(AllowPromptAsInputProperty); }
  void SetAllowPromptAsInput(bool w) { SetValue(AllowPromptAsInputProperty, w); }
  bool AsciiOnly() const { return GetValue(AsciiOnlyProperty); }
  void SetAsciiOnly(bool w) { SetValue(AsciiOnlyProperty, w); }
  bool SkipLiterals() const { return GetValue(SkipLiteralsProperty); }
  void SetSkipLiterals(bool w) { SetValue(SkipLiteralsProperty, w); }
  bool ResetOnPrompt() const { return GetValue(ResetOnPromptProperty); }
  void SetResetOnPrompt(bool w) { SetValue(ResetOnPromptProperty, w); }
  bool ResetOnSpace() const { return GetValue(ResetOnSpaceProperty); }
  void SetResetOnSpace(bool w) { SetValue(ResetOnSpaceProperty, w); }
  bool RejectInputOnFirstFailure() const { return GetValue(RejectInputOnFirstFailureProperty); }
  void SetRejectInputOnFirstFailure(bool w) { SetValue(RejectInputOnFirstFailureProperty, w); }
  ui::InsertKeyMode InsertKeyMode() const { return GetValue(InsertKeyModeProperty); }
  void SetInsertKeyMode(ui::InsertKeyMode w) { SetValue(InsertKeyModeProperty, w); }
  MaskFormat TextMaskFormat() const { return GetValue(TextMaskFormatProperty); }
  void SetTextMaskFormat(MaskFormat w) { SetValue(TextMaskFormatProperty, w); }
  MaskFormat CutCopyMaskFormat() const { return GetValue(CutCopyMaskFormatProperty); }
  void SetCutCopyMaskFormat(MaskFormat w) { SetValue(CutCopyMaskFormatProperty, w); }
  KulturRef Kultur() const { return GetValue(KulturProperty); }
  void SetKultur(const KulturRef& w) { SetValue(KulturProperty, w); }

  bool IsOverwriteMode() const noexcept;
  // Die Maske in Kraft, oder keine.
  const MaskenPuffer* Maskenpuffer() const noexcept { return puffer_ ? &*puffer_ : nullptr; }

  base::Abonnierbar<MaskedTextBox&, MaskInputRejectedEventArgs&>& MaskInputRejected() noexcept {
    return abgelehnt_;
  }
  base::Abonnierbar<MaskedTextBox&, EventArgs&>& MaskChanged() noexcept { return maskeGeaendert_; }
  base::Abonnierbar<MaskedTextBox&, EventArgs&>& IsOverwriteModeChanged() noexcept { return modusGeaendert_; }

  // Leer, oder höchstens 256 Zeichen, alle druckbar.
  static bool IstGueltigeMaske(const std::string& maske);

  std::shared_ptr<const std::u16string> AnzeigeText() override;
  bool PruefeAenderung(const Aenderung& aenderung) override;
  std::optional<std::u16string> KopierText(int anfang, int ende) override;
  bool HatGedaempfte() const override { return puffer_.has_value(); }
  bool IstGedaempft(int index) const override;
  bool ProtokollErlaubt() const override { return !puffer_; }
  bool ImeErlaubt() const override { return !puffer_ && !IsReadOnly(); }

  // Was TextBox ruft, wenn Text von aussen gesetzt wird.
  void UebernimmText(const std::string& text);

 protected:
  void UebernimmWert(const std::string& wert) override;
  bool GleichtWert(std::string_view wert) const override;
  std::string Wert() const override;

 private:
  static void Einrichten();

  void Baue();
  void Zeige(int caret);
  std::u16string Anzeige() const;
  void SetzeZeichen(char16_t c);
  void Loesche(bool rueckwaerts, bool ganz);
  void Einfuegen(std::u16string_view text, int start, int laenge);
  void Lehne(int position, MaskenHinweis hinweis);
  void Taste(KeyEventArgs& e);
  void FokusGeaendert();
  void ArtGeaendert(ui::InsertKeyMode alt);
  void OptionenGeaendert();
  bool Modus(ui::InsertKeyMode art) const noexcept;
  bool HatFokus() const;

  std::optional<MaskenPuffer> puffer_;
  std::string wert_;
  std::u16string anzeige_;
  std::shared_ptr<const std::u16string> anzeigeGeteilt_;
  base::Ereignis<MaskedTextBox&, MaskInputRejectedEventArgs&> abgelehnt_;
  base::Ereignis<MaskedTextBox&, EventArgs&> maskeGeaendert_;
  base::Ereignis<MaskedTextBox&, EventArgs&> modusGeaendert_;
  bool ueberschreiben_ = false;
  std::uint64_t neubauten_ = 0;
};

}  // namespace velmor::ui
