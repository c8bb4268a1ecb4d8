// Zeichenketten (OSC, DCS) und Berichte an das Programm. Antworten gehen nur an einen Zuhörer von
// Antwort() und sind reines ASCII; Titel und Verweisziele werden von Steuerzeichen bereinigt und
// gekürzt, damit ein Programm weder die Oberfläche noch den Speicher damit füllen kann.

#include <string>

#include "base/Base64.h"
#include "base/Fehler.h"
#include "base/Uri.h"
#include "base/Utf.h"
#include "terminal/Emulator.h"

namespace velmor::terminal {

namespace {

constexpr std::string_view kSt = "\x1B\\";

// Die Codepunkte eines UTF-16-Texts; der Sammler hält nur ganze Surrogatpaare.
template <class F>
void JederCodepunkt(std::u16string_view text, F&& f) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate followed by a low one is joined, and ++i inside the expression skips the
    // second unit: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The size check must come
    // before the look ahead; a lone surrogate reaches f unchanged.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
    f(c);
  }
}

std::string AlsUtf8(std::u16string_view text) {
  std::string aus;
  JederCodepunkt(text, [&](char32_t c) { base::HaengeUtf8An(aus, c); });
  return aus;
}

}  // namespace

std::string Emulator::Bereinigt(std::u16string_view text, std::size_t maximum) {
  std::string aus;
  std::size_t einheiten = 0;
  JederCodepunkt(text, [&](char32_t c) {
    if (einheiten >= maximum || c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return;
    const std::size_t n = c >= 0x10000 ? 2 : 1;
    // A pair that no longer fits closes the budget for good, so that a shorter character behind it
    // cannot slip in: with maximum 3, the text ab, an emoji and c yields ab, not abc.
    if (einheiten + n > maximum) {
      einheiten = maximum;
      return;
    }
    einheiten += n;
    base::HaengeUtf8An(aus, c);
  });
  return aus;
}

void Emulator::Antworte(std::string text) {
  if (!antwort_.HatAbonnenten())
    return;
  // char may be signed, so the comparison needs the cast to catch bytes from 0x80 up. Each such
  // byte becomes its own question mark.
  for (char& c : text)
    if (static_cast<unsigned char>(c) >= 0x80)
      c = '?';
  Melde(antwort_, text);
}

void Emulator::Osc(std::u16string_view text) {
  const auto semikolon = text.find(u';');
  const std::u16string_view befehl = text.substr(0, semikolon);
  const std::u16string_view argument =
      semikolon == std::u16string_view::npos ? std::u16string_view() : text.substr(semikolon + 1);
  // OSC 8 and 52 carry one more field before their data: for 52;c;DATA the argument is c;DATA, and
  // this leaves DATA.
  auto hinterSemikolon = [](std::u16string_view a) {
    const auto s = a.find(u';');
    return s == std::u16string_view::npos ? std::u16string_view() : a.substr(s + 1);
  };
  if (befehl == u"0" || befehl == u"2") {
    titel_ = Bereinigt(argument, kMaxTitel);
    Melde(titelGeaendert_, titel_);
  } else if (befehl == u"7") {
    const std::string uri = AlsUtf8(argument);
    const auto teile = base::LiesAbsoluteUri(uri);
    if (teile && base::GleichOhneAsciiFall(teile->Schema, "file")) {
      arbeitsordner_ = base::EntschluesseProzent(teile->Pfad);
      Melde(ordnerGeaendert_, arbeitsordner_);
    }
  } else if (befehl == u"8") {
    const std::u16string_view ziel = hinterSemikolon(argument);
    if (ziel.empty()) {
      verweis_ = 0;
    } else if (verweise_.size() < kMaxVerweise) {
      // Numbers start at 1 because 0 means no link: the first target stored sits at index 0 and
      // gets number 1.
      verweise_.push_back(Bereinigt(ziel, kMaxVerweis));
      verweis_ = int(verweise_.size());
    }
  } else if (befehl == u"10" || befehl == u"11") {
    if (argument == u"?")
      Antworte("\x1B]" + std::string(befehl == u"10" ? "10;rgb:cccc/cccc/cccc" : "11;rgb:0000/0000/0000") +
               std::string(kSt));
  } else if (befehl == u"52") {
    const std::u16string_view daten = hinterSemikolon(argument);
    // A query for the clipboard is dropped without a reply, so through this command a program can
    // write it but not read it.
    if (daten == u"?" || !zwischenablage_.HatAbonnenten())
      return;
    std::string text8;
    try {
      text8 = base::BereinigeUtf8(base::DekodiereBase64(AlsUtf8(daten)));
    } catch (const base::FormatFehler&) {
      return;  // kein Base64: die Anfrage gilt nicht
    }
    // Kept apart from the decoding above so that a FormatFehler here means a refusal by the
    // listener, while other exceptions go to MeldeFehler and do not break off the output.
    try {
      zwischenablage_.Loese(text8);
    } catch (const base::FormatFehler&) {
      // Der Zuhörer lehnt den Inhalt ab: die Anfrage gilt nicht.
    } catch (...) {
      MeldeFehler(std::current_exception());
    }
  }
}

// Answers requests for a current setting; an empty wert marks an unknown one and selects the 0
// reply. Values are turned back into the form the program would send: margins 5 and 10 become
// 6;11r, and cursorForm_ 1 becomes 3 when blinking, 4 when steady.
void Emulator::Dcs(std::u16string_view text) {
  if (!text.starts_with(u"$q"))
    return;
  const std::u16string_view pt = text.substr(2);
  std::string wert;
  if (pt == u"r")
    wert = std::to_string(randOben_ + 1) + ";" + std::to_string(randUnten_ + 1) + "r";
  else if (pt == u"m")
    wert = "0m";
  else if (pt == u"\"p")
    wert = "65;1\"p";
  else if (pt == u" q")
    wert = std::to_string(2 * cursorForm_ + (cursorBlinkt_ ? 1 : 2)) + " q";
  if (wert.empty())
    Antworte("\x1BP0$r" + std::string(kSt));
  else
    Antworte("\x1BP1$r" + wert + std::string(kSt));
}

void Emulator::Fensterbefehl() {
  switch (Parameter(0, 0)) {
    case 8: {
      // Rows come first in the sequence, columns first in the notification, and an omitted value
      // falls back to the current size. The wish is only passed on; nothing is resized here.
      const int spalten = Parameter(2, spalten_), zeilen = Parameter(1, zeilen_);
      Melde(groesseAngefragt_, spalten, zeilen);
      break;
    }
    case 18:
    case 19:
      Antworte("\x1B[" + std::string(Parameter(0, 0) == 18 ? "8;" : "9;") + std::to_string(zeilen_) + ";" +
               std::to_string(spalten_) + "t");
      break;
    case 21:
      // The title in the reply is empty, so text set through OSC 0 or 2 does not come back to the
      // program as input.
      Antworte("\x1B]l" + std::string(kSt));
      break;
    default:
      break;
  }
}

void Emulator::Geraeteattribute(char32_t privat) {
  if (privat == U'>')
    Antworte("\x1B[>41;380;0c");
  else if (privat == U'=')
    Antworte("\x1BP!|00000000" + std::string(kSt));
  else
    Antworte("\x1B[?62;1;2;6;22c");
}

void Emulator::Statusbericht(bool privat) {
  const int art = Parameter(0, 0);
  if (privat) {
    if (art == 6)
      Antworte("\x1B[?" + std::to_string(cursorZeile_ + 1) + ";" + std::to_string(cursorSpalte_ + 1) + "R");
    return;
  }
  if (art == 5) {
    Antworte("\x1B[0n");
  } else if (art == 6) {
    // In origin mode the row counts from the upper margin: randOben_ 5 and cursor row 7 report 3,
    // the same number CSI d takes to get back there.
    const int zeile = ursprungsmodus_ ? cursorZeile_ - randOben_ + 1 : cursorZeile_ + 1;
    Antworte("\x1B[" + std::to_string(zeile) + ";" + std::to_string(cursorSpalte_ + 1) + "R");
  }
}

void Emulator::Modusbericht(bool privat) {
  const int modus = anzahl_ > 0 ? parameter_[0] : 0;
  const int wert = privat ? PrivatModusWert(modus) : AnsiModusWert(modus);
  Antworte(std::string(privat ? "\x1B[?" : "\x1B[") + std::to_string(modus) + ";" + std::to_string(wert) +
           "$y");
}

}  // namespace velmor::terminal
