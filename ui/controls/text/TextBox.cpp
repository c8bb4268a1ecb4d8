/*
 * Keeps a UTF-8 property and the UTF-16 buffer of a text field in step. An edit reaches
 * GleicheEigenschaftAb, which writes the buffer into the property; a property change runs the
 * callback, which drops the cached display text and hands the value to TextGesetzt for the buffer.
 * Both directions first compare through GleichtWert, and that comparison ends the round trip once
 * the two sides agree.
 */
#include "ui/controls/text/TextBox.h"

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

const Typ& TextBox::KlassenTyp() {
  static const Typ t("TextBox", &TextBoxBase::KlassenTyp(), &TextBox::Einrichten);
  return t;
}

TextBox::Peerbauer& TextBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void TextBox::Einrichten() {
  TextProperty = VelmorProperty<>::Register<TextBox, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    auto& box = static_cast<TextBox&>(o);
                    box.anzeige_.reset();
                    box.Ansicht().InvalidateMeasure();
                    box.TextGesetzt(neu);
                  }});
}

TextBox::TextBox() = default;

Ref<AutomationPeer> TextBox::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

std::shared_ptr<const std::u16string> TextBox::AnzeigeText() {
  if (!anzeige_)
    anzeige_ = std::make_shared<const std::u16string>(base::Utf8ZuUtf16(Text()));
  return anzeige_;
}

bool TextBox::PasstZumPuffer(std::string_view text) const noexcept {
  const std::u16string_view puffer = Puffer().Text();
  std::size_t k = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  // ASCII ohne Dekodieren, ein Byte je Einheit: Blöcke zu 16 ohne Verzweigung im Innern, damit
  // lange Texte (Protokolle, Ausgaben) nicht Zeichen für Zeichen vergleichen. Passt ein Block
  // nicht, geht sein Rest Zeichen für Zeichen, damit Text mit vielen Nicht-ASCII-Zeichen nicht an
  // jeder Stelle einen Block versucht.
  constexpr std::size_t kBlock = 16;
  // After a failed block at pos 0 this becomes 16, so the bytes before 16 go singly and the next
  // block attempt waits until then.
  std::size_t naechsterBlock = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // k never passes puffer.size(), because each advance is checked first, so the unsigned
    // subtraction cannot wrap.
    if (pos >= naechsterBlock && text.size() - pos >= kBlock && puffer.size() - k >= kBlock) {
      unsigned abweichung = 0;
      for (std::size_t i = 0; i < kBlock; ++i)
        abweichung |= (bytes[pos + i] & 0x80u) | (unsigned(puffer[k + i]) ^ bytes[pos + i]);
      if (abweichung == 0) {
        pos += kBlock;
        k += kBlock;
        continue;
      }
      naechsterBlock = pos + kBlock;
    }
    if (bytes[pos] < 0x80) {
      if (k >= puffer.size() || puffer[k] != bytes[pos])
        return false;
      ++pos;
      ++k;
      continue;
    }
    const std::size_t von = pos;
    const char32_t cp = base::LiesCodepunkt(text, pos);
    // A replacement character counts only if the text really spells it as EF BF BD; otherwise it
    // came from malformed bytes.
    if (cp == base::kErsatzzeichen && text.substr(von, pos - von) != "\xEF\xBF\xBD")
      return false;
    // Code points above the BMP take two units: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      if (k + 2 > puffer.size() || puffer[k] != static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)) ||
          puffer[k + 1] != static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)))
        return false;
      k += 2;
    } else {
      if (k >= puffer.size() || puffer[k] != static_cast<char16_t>(cp))
        return false;
      ++k;
    }
  }
  return k == puffer.size();
}

std::string TextBox::Wert() const {
  return base::Utf16ZuUtf8(Puffer().Text());
}

void TextBox::UebernimmWert(const std::string& wert) {
  SetzeTextVonAussen(base::Utf8ZuUtf16(wert));
}

void TextBox::GleicheEigenschaftAb() {
  if (GleichtWert(Text()))
    return;
  // Restores the previous value instead of false, so a nested call leaves the outer call's flag
  // set.
  struct Zurueck {
    bool& flagge;
    bool alt;
    ~Zurueck() { flagge = alt; }
  } zurueck{abgleich_, abgleich_};
  abgleich_ = true;
  SetText(Wert());
}

void TextBox::TextGesetzt(const std::string& neu) {
  if (GleichtWert(neu) || tiefe_ >= kMaxTiefe)
    return;
  {
    const int caret = Puffer().Caret();
    ++tiefe_;
    struct Tiefe {
      int& t;
      ~Tiefe() { --t; }
    } tiefe{tiefe_};
    UebernimmWert(neu);
    // Set only when the new value arrives during a buffer-to-property write. The caret is clamped
    // because the text may have shrunk: caret 5 with length 3 becomes 3.
    if (abgleich_)
      Select(std::min(caret, Puffer().Laenge()), 0);
  }
  // The scope above has already lowered tiefe_, so only the outermost call writes back what the
  // buffer actually holds. rueckschrieb_ keeps that write from starting another.
  if (tiefe_ == 0 && !rueckschrieb_ && !GleichtWert(Text())) {
    struct Zurueck {
      bool& flagge;
      ~Zurueck() { flagge = false; }
    } zurueck{rueckschrieb_};
    rueckschrieb_ = true;
    SetText(Wert());
  }
}

}  // namespace velmor::ui
