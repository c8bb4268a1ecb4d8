#pragma once

// Der Spiegel eines offenen Dokuments auf der Seite des Sprachclients: URI, Sprache, Version und
// der ganze Text, so wie der Server ihn nach allen gesendeten Änderungen kennt. Stellen und Längen
// zählen in UTF-16-Einheiten, wie das Protokoll es verlangt; darum hält der Spiegel den Text als
// UTF-16 und rechnet nur für das Senden ganzer Texte nach UTF-8.
//
// Eine Änderung des Editors wird hier zu einem Änderungsereignis mit Bereich. Der Bereich bezieht
// sich auf den Text vor der Änderung und teilt nie ein CR-LF-Paar: ein Server, der Zeilen an CR LF
// trennt, sähe sonst ein einzelnes CR und zählte eine Zeile zu viel. Liegt eine Grenze zwischen CR
// und LF, wird sie um diese eine Einheit verschoben und der gesendete Text um das CR oder LF
// ergänzt; im Ergebnis kommen Spiegel und Server beim selben Text an.
//
// Der Text liegt mit einer Lücke an der letzten Änderung im Speicher: ein Anschlag mitten in
// einem großen Text verschiebt nur die Einheiten zwischen alter und neuer Stelle, nicht den ganzen
// Rest. Die Umrechnungen einer Änderung lesen nur den Teil vor der Lücke.
//
// Threads: der Editor ändert auf dem UI-Thread, und die Ereignisse gehen in der Folge der
// Änderungen hinaus, weil jedes sich auf den Text nach dem vorigen bezieht. Lesen (Text, Item,
// Version) darf jeder Thread: die Sprachdienste schicken "didOpen" nach dem Handschlag vom Pool aus
// und prüfen dort, ob eine Änderung überholt ist. Eine kleine Sperre hält Text und Version dafür
// beieinander.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "protocols/Dokumentsynchronisation.h"

namespace velmor::studio::core {

class LspDokument {
 public:
  // Fehlt eines, ArgumentNullFehler „uri“, „sprache“ oder „text“. Version beginnt bei 1.
  LspDokument(std::optional<std::string> uri, std::optional<std::string> sprache,
              std::optional<std::string> text);
  LspDokument(const LspDokument&) = delete;
  LspDokument& operator=(const LspDokument&) = delete;

  const std::string& Uri() const noexcept { return uri_; }
  const std::string& Sprache() const noexcept { return sprache_; }
  std::int32_t Version() const;
  // Der ganze Text als UTF-8.
  std::string Text() const;
  // Länge in UTF-16-Einheiten.
  std::size_t Laenge() const;

  // Für "textDocument/didOpen".
  protocols::TextDocumentItem Item() const;

  // Ersetzt length Einheiten ab start durch neu und gibt das Ereignis für den Server zurück.
  // start wird an den Text gezogen, eine negative Länge zählt als 0, das Ende höchstens bis ans
  // Textende. Ohne neuen Text ArgumentNullFehler „neu“.
  protocols::TextDocumentContentChangeEvent Aendere(std::int64_t start, std::int64_t laenge,
                                                    const std::optional<std::string>& neu);
  // Ein Ereignis ohne Bereich mit dem ganzen Text, für Server, die nur ganze Texte nehmen.
  protocols::TextDocumentContentChangeEvent Ganz() const;

  // Ob die Stelle zwischen einem CR und dem LF dahinter liegt.
  static bool ImZeilenende(std::u16string_view text, std::size_t stelle) noexcept;

 private:
  const std::string uri_;
  const std::string sprache_;
  mutable std::mutex sperre_;
  // Die Position einer Stelle; zählt ab der gemerkten Zeile, wenn die Stelle nicht davor liegt.
  protocols::Position PositionGesperrt(std::int64_t stelle) const;
  // Merkt sich den Anfang der Zeile, auf der position liegt.
  void MerkeZeileGesperrt(protocols::Position position);

  // Die Einheit an stelle (vor dem Textende).
  char16_t EinheitGesperrt(std::size_t stelle) const noexcept;
  std::size_t LaengeGesperrt() const noexcept { return speicher_.size() - lueckenLaenge_; }
  // Schiebt die Lücke an stelle; davor liegt dann [0, stelle) am Stück.
  void SchiebeLueckeGesperrt(std::size_t stelle);
  // Setzt neu an der Lücke ein; vergrößert den Speicher, wenn sie zu klein ist.
  void SetzeEinGesperrt(std::u16string_view neu);
  // Der Text vor der Lücke.
  std::u16string_view VornGesperrt() const noexcept {
    return std::u16string_view(speicher_).substr(0, luecke_);
  }
  std::u16string GanzerTextGesperrt() const;

  std::int32_t version_ = 1;  // (S)
  // Der Text ist [0, luecke_) und [luecke_ + lueckenLaenge_, size); die Lücke dazwischen ist
  // ungenutzt.
  std::u16string speicher_;        // (S)
  std::size_t luecke_ = 0;         // (S)
  std::size_t lueckenLaenge_ = 0;  // (S)
  // Ein bekannter Zeilenanfang mit seiner Zeilennummer: Tippen ändert den Text hinter ihm, und die
  // Umrechnung des nächsten Bereichs zählt von dort statt vom Anfang eines großen Texts.
  std::int32_t merkZeile_ = 0;  // (S)
  std::size_t merkAnfang_ = 0;  // (S)
};

}  // namespace velmor::studio::core
