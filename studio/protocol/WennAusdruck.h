#pragma once

// Wenn-Ausdrücke: kurze Bedingungen über den Kontextwerten der IDE, wie Manifeste sie als Text
// tragen ("editorOffen && sprache.definition", "x == 'ja' || !y"). Ein Text wird einmal in einen
// unveränderlichen Baum gelesen und dann beliebig oft gegen eine Nachschlagefunktion ausgewertet.
//
// Grammatik, von lose nach fest: Oder (||), Und (&&), Nicht (!), Vergleich (== und !=, höchstens
// einer je Stufe), Wert (Klammer, 'Text', Wort). Ein Wort ist true, false, eine Zahl (beginnt mit
// Ziffer oder "-": erst 64-Bit-Ganzzahl, sonst endlicher double) oder ein Schlüssel. Texte haben
// keine Fluchtfolgen. Höchstens 512 UTF-16-Einheiten und 16 Stufen aus "!" und "(" zusammen; das
// begrenzt Lesezeit und Rekursion. Stellen in Meldungen zählen UTF-16-Einheiten ab 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmor::studio::protocol {

// Ein Kontextwert: nichts, Wahrheitswert, Text, 64-Bit-Ganzzahl oder double.
using WennWert = std::variant<std::monostate, bool, std::string, std::int64_t, double>;
// Liefert den Wert eines Schlüssels; ein unbekannter Schlüssel ergibt nichts (std::monostate).
using WennNachschlagen = std::function<WennWert(std::string_view schluessel)>;

class WennAusdruck {
 public:
  static constexpr std::size_t kMaxZeichen = 512;
  static constexpr int kMaxTiefe = 16;

  class Knoten {
   public:
    virtual ~Knoten() = default;
    virtual WennWert Wert(const WennNachschlagen& lies) const = 0;
  };
  class Fest;
  class Schluessel;
  class Nicht;
  class Und;
  class Oder;
  class Vergleich;

  // Liest text. Gelingt es: true, ausdruck hält den Baum, meldung ist leer. Sonst false, ausdruck
  // ist leer und meldung der deutsche Satz zum ersten gefundenen Problem. Wirft nie für Inhalte.
  static bool TryLies(std::string_view text, std::optional<WennAusdruck>& ausdruck, std::string& meldung);

  // Die Wahrheit des Baums mit den Werten aus lies; ein leeres lies ergibt ArgumentNullFehler.
  // Was lies wirft, kommt beim Aufrufer an.
  bool Gilt(const WennNachschlagen& lies) const;

  // nichts: nie; Wahrheitswert: er selbst; Text: nicht leer; Zahlen: nicht 0.
  static bool Wahr(const WennWert& wert) noexcept;
  // Gleichheit für == und !=: nichts nur mit nichts, Texte ordinal, Wahrheitswerte untereinander,
  // sonst beide Zahlen als double; jedes andere Paar ist ungleich.
  static bool Gleich(const WennWert& a, const WennWert& b) noexcept;
  // Die Zahl als double; nichts für andere Arten.
  static std::optional<double> Zahl(const WennWert& wert) noexcept;

  // Der unveränderte Quelltext.
  const std::string& ToString() const noexcept { return text_; }
  const Knoten& Wurzel() const noexcept { return *wurzel_; }

 private:
  class Leser;

  WennAusdruck(std::string text, std::shared_ptr<const Knoten> wurzel)
      : text_(std::move(text)), wurzel_(std::move(wurzel)) {}

  std::string text_;
  std::shared_ptr<const Knoten> wurzel_;
};

using WennKnoten = std::shared_ptr<const WennAusdruck::Knoten>;

class WennAusdruck::Fest final : public Knoten {
 public:
  explicit Fest(WennWert wert) : wert_(std::move(wert)) {}
  WennWert Wert(const WennNachschlagen&) const override { return wert_; }
  const WennWert& Konstante() const noexcept { return wert_; }

 private:
  WennWert wert_;
};

class WennAusdruck::Schluessel final : public Knoten {
 public:
  explicit Schluessel(std::string name) : name_(std::move(name)) {}
  WennWert Wert(const WennNachschlagen& lies) const override { return lies(name_); }
  const std::string& Name() const noexcept { return name_; }

 private:
  std::string name_;
};

class WennAusdruck::Nicht final : public Knoten {
 public:
  explicit Nicht(WennKnoten operand) : operand_(std::move(operand)) {}
  WennWert Wert(const WennNachschlagen& lies) const override { return !Wahr(operand_->Wert(lies)); }

 private:
  WennKnoten operand_;
};

class WennAusdruck::Und final : public Knoten {
 public:
  Und(WennKnoten links, WennKnoten rechts) : links_(std::move(links)), rechts_(std::move(rechts)) {}
  WennWert Wert(const WennNachschlagen& lies) const override {
    return Wahr(links_->Wert(lies)) && Wahr(rechts_->Wert(lies));
  }

 private:
  WennKnoten links_;
  WennKnoten rechts_;
};

class WennAusdruck::Oder final : public Knoten {
 public:
  Oder(WennKnoten links, WennKnoten rechts) : links_(std::move(links)), rechts_(std::move(rechts)) {}
  WennWert Wert(const WennNachschlagen& lies) const override {
    return Wahr(links_->Wert(lies)) || Wahr(rechts_->Wert(lies));
  }

 private:
  WennKnoten links_;
  WennKnoten rechts_;
};

class WennAusdruck::Vergleich final : public Knoten {
 public:
  Vergleich(WennKnoten links, WennKnoten rechts, bool gleich)
      : links_(std::move(links)), rechts_(std::move(rechts)), gleich_(gleich) {}
  WennWert Wert(const WennNachschlagen& lies) const override {
    const WennWert a = links_->Wert(lies);
    return Gleich(a, rechts_->Wert(lies)) == gleich_;
  }
  bool PrueftGleichheit() const noexcept { return gleich_; }

 private:
  WennKnoten links_;
  WennKnoten rechts_;
  bool gleich_;
};

}  // namespace velmor::studio::protocol
