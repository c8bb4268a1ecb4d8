#pragma once

// C#: Block-, wörtliche und rohe Zeichenketten laufen über Zeilen, Präprozessorzeilen färbt der
// Zerleger ganz, die Löcher interpolierter Zeichenketten zerlegt er nicht. Zustand (untere 8 Bits
// die Art): 0 nichts offen, 1 im Blockkommentar, 2 in einer wörtlichen Zeichenkette, n × 256 + 3 in
// einer rohen Zeichenkette, die mit n Anführungszeichen begann. Vorschläge: alle Schlüsselwörter
// und eingebauten Typen ordinal sortiert, dann die Wörter des Dokuments.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeHilfen.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

class CSharpSprache final : public ICodeSprache, public ICodeVorschlaege {
 public:
  static constexpr std::u16string_view kSchluesselwoerter =
      u"abstract as async await base break case catch checked class const continue default delegate do "
      u"else enum event explicit extern false finally fixed for foreach goto if implicit in init interface "
      u"internal is lock namespace new null operator out override params private protected public readonly "
      u"record ref required return sealed sizeof stackalloc static struct switch this throw true try typeof "
      u"unchecked unsafe using virtual volatile while yield when nameof where global partial get set value "
      u"add remove and or not with scoped file";
  static constexpr std::u16string_view kTypen =
      u"bool byte char decimal double dynamic float int long nint nuint object sbyte short string uint "
      u"ulong ushort var void";
  static constexpr std::u16string_view kOperatoren = u"+-*/%=<>!&|^~?:.,;";
  static constexpr std::u16string_view kZahlSuffixe = u"uUlLfFdDmM";
  // Die meisten öffnenden Anführungszeichen einer rohen Zeichenkette, bei denen n × 256 + 3 noch
  // in 32 Bits passt; längere Folgen zählen als so viele.
  static constexpr std::int32_t kMaxRohAnfuehrer = (INT32_MAX - 3) / 256;

  static const std::shared_ptr<CSharpSprache>& Instanz();
  static const Wortmenge& Schluesselwoerter();
  static const Wortmenge& Typen();
  // Schlüsselwörter und Typen zusammen (UTF-8), die die Dokumentwörter auslassen.
  static const std::set<std::string>& Fest();
  static Wortmenge Menge(std::u16string_view woerter) { return Lexerhilfe::Menge(woerter); }

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  bool IstAusloeser(char16_t) override { return false; }
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                   std::vector<CodeVorschlag>& ziel) override;

  static std::size_t BisBlockEnde(std::u16string_view zeile, std::size_t start, bool& gefunden);
  // Zwei Anführungszeichen hintereinander sind eines; ein einzelnes schliesst.
  static std::size_t WoertlichEnde(std::u16string_view zeile, std::size_t start, bool& gefunden) noexcept;
  // Eine Folge von mindestens n Anführungszeichen schliesst; hinter der ganzen Folge.
  static std::size_t RohEnde(std::u16string_view zeile, std::size_t start, std::int64_t n,
                             bool& gefunden) noexcept;
  static std::size_t StringEnde(std::u16string_view zeile, std::size_t start) noexcept {
    return Lexerhilfe::StringEnde(zeile, start, u'"');
  }
  static std::size_t ZeichenEnde(std::u16string_view zeile, std::size_t start) noexcept {
    return Lexerhilfe::StringEnde(zeile, start, u'\'');
  }
  // Präfix 0x/0b, Bruch, Exponent (das „e“ auch ohne Ziffer dahinter), dann Suffixe.
  static std::size_t Zahl(std::u16string_view zeile, std::size_t start) noexcept;
  // Steht vor der Stelle nur Leerraum?
  static bool ErstesZeichen(std::u16string_view zeile, std::size_t stelle) noexcept;

 private:
  // Die festen Vorschläge, beim ersten Aufruf gebaut.
  std::vector<CodeVorschlag> fest_;
};

}  // namespace velmor::ui
